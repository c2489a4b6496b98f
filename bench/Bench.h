#pragma once

#include <algorithm>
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

/** The value below which p percent of the values lie (the median at 50); 0 for none. */
inline double percentile (std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;

    std::sort (values.begin(), values.end());
    return values[(size_t) std::min ((double) values.size() - 1, p / 100.0 * (double) values.size())];
}
