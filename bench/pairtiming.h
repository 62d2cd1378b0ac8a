#pragma once

// Times the program's code and its plain reference in interleaved rounds, so that both see the
// same machine: each round runs one then the other for about the same CPU time; the figures are
// the medians over the rounds. CPU time of the thread, so that other work on the machine counts less.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench {

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds per call of f, over n calls.
template <typename F>
double PerCall(F &f, long n)
{
    const double start = ThreadSeconds();
    for (long i = 0; i < n; ++i)
        f();
    return (ThreadSeconds() - start) / double(n);
}

struct Pair {
    double Ours = 0;      // seconds per call, median
    double Reference = 0; // seconds per call, median
    double Ratio = 0;     // median of the rounds' ratios
};

template <typename A, typename B>
Pair TimePair(A ours, B reference, int rounds = 15, double secondsPerSide = 0.05)
{
    // How many calls fill the time of one side of a round.
    const auto calls = [secondsPerSide](auto &f) {
        long n = 1;
        while (PerCall(f, n) * double(n) < secondsPerSide / 10)
            n *= 2;
        return std::max(1L, long(secondsPerSide / PerCall(f, n)));
    };
    const long n = calls(ours), m = calls(reference);
    std::vector<double> a, b, ratio;
    for (int r = 0; r < rounds; ++r) {
        a.push_back(PerCall(ours, n));
        b.push_back(PerCall(reference, m));
        ratio.push_back(a.back() / b.back());
    }
    return {Median(a), Median(b), Median(ratio)};
}

// One line: what, its time, the reference's, the ratio and the goal.
inline void PrintPair(const char *what, const char *referenceWhat, const Pair &pair, double scale, const char *unit,
                      double goal)
{
    std::printf("%-34s %10.3f %s\n%-34s %10.3f %s\n%-34s %10.2f   (goal <= %.1f: %s)\n", what, pair.Ours * scale, unit,
                referenceWhat, pair.Reference * scale, unit, "ratio", pair.Ratio, goal,
                pair.Ratio <= goal ? "met" : "not met");
}

} // namespace bench
