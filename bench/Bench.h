#pragma once

#include <chrono>
#include <functional>
#include <vector>

struct Benchmark
{
    const char* name;
    std::function<void()> run;
};

/** Every benchmark of the program, in the order they run. */
std::vector<Benchmark>& benchmarks();

/** Adds a benchmark at start-up. */
struct RegisterBenchmark
{
    RegisterBenchmark (const char* name, std::function<void()> run)
    {
        benchmarks().push_back ({ name, std::move (run) });
    }
};

inline double secondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}
