/*
 * Holds the single list that every benchmark registration appends to at start-up.
 */
#include "Bench.h"

std::vector<Benchmark>& benchmarks()
{
    // A function-local static is built at first call, so registrations in other files' static
    // initialisers find it ready whatever their order.
    static std::vector<Benchmark> all;
    return all;
}
