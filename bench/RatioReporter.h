#pragma once
// Console reporter that also keeps each benchmark's CPU time per iteration (in the
// benchmark's own time unit), for the ratios a benchmark program prints after its table
// (CPU time: the machine may be shared, and both sides of a ratio run single-threaded). With
// --benchmark_repetitions the median stands for the benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // "BM_Name", or "BM_Name/arg" for a benchmark with arguments.
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                fTimes[name] = r.GetAdjustedCPUTime();
                fRealTimes[name] = r.GetAdjustedRealTime();
                fMedian[name] = true;
            } else if (r.run_type == Run::RT_Iteration && !fMedian[name]) {
                fTimes[name] = r.GetAdjustedCPUTime();
                fRealTimes[name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 for a benchmark that did not run.
    double CpuTime(const std::string& name) const
    {
        const auto it = fTimes.find(name);
        return it == fTimes.end() ? 0 : it->second;
    }

    // One line "suite / reference ratio"; nothing when either did not run.
    void PrintRatio(const char* suite, const char* reference) const
    {
        const double a = CpuTime(suite), b = CpuTime(reference);
        if (a <= 0 || b <= 0) return;
        std::printf("  %-22s / %-28s %6.2f\n", suite, reference, a / b);
    }

    // The same with wall-clock time: for benchmarks that time other processes (manual
    // time), where this process's CPU time says nothing.
    double RealTime(const std::string& name) const
    {
        const auto it = fRealTimes.find(name);
        return it == fRealTimes.end() ? 0 : it->second;
    }
    void PrintRealTimeRatio(const char* suite, const char* reference) const
    {
        const double a = RealTime(suite), b = RealTime(reference);
        if (a <= 0 || b <= 0) return;
        std::printf("  %-22s / %-28s %6.2f\n", suite, reference, a / b);
    }

private:
    std::map<std::string, double> fTimes;
    std::map<std::string, double> fRealTimes;
    std::map<std::string, bool> fMedian;
};
