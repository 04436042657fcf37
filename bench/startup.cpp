// Start-up of the demo program, from process start to the first painted frame of its
// window, against a plain Qt program showing three QTableWidgets of the same sizes in one
// window (tarvik-three-tables). Both programs run as child processes under the offscreen
// platform; each writes the moment of its first paint and closes (app/FirstPaint.h). The
// time is wall-clock time, start of the child to that moment; the ratio follows the
// table (the aim is 1.5 or less). On a busy machine use --benchmark_repetitions=5.
#include "app/FirstPaint.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Runs Program in its own folder (where the demo finds its country file) and returns the
// nanoseconds from the start of the child to its first paint; -1 when it did not report.
long long TimeToFirstPaint(const std::string& Program)
{
    int out[2];
    if (pipe(out) != 0) return -1;
    const std::string folder = Program.substr(0, Program.rfind('/'));
    const long long start = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv(tarvik::kFirstPaintVariable, "1", 1);
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(Program.c_str(), Program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long painted = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    if (std::sscanf(text.c_str(), "first-paint %lld", &painted) != 1) return -1;
    return painted - start;
}

void RunProgram(benchmark::State& state, const char* Program)
{
    for (auto _ : state) {
        const long long ns = TimeToFirstPaint(Program);
        if (ns < 0) {
            state.SkipWithError("the program did not report its first paint");
            return;
        }
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
    }
}

void BM_TarvikDemo_FirstPaint(benchmark::State& state)
{
    RunProgram(state, TARVIK_DEMO_PROGRAM);
}

void BM_ThreeQTableWidgets_FirstPaint(benchmark::State& state)
{
    RunProgram(state, TARVIK_THREE_TABLES_PROGRAM);
}

} // namespace

// A warm-up run of each program first, so both find their files in the page cache.
BENCHMARK(BM_ThreeQTableWidgets_FirstPaint)->Name("warm-up")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TarvikDemo_FirstPaint)->Name("warm-up")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TarvikDemo_FirstPaint)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeQTableWidgets_FirstPaint)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatio (suite time / reference time, wall clock):\n");
    reporter.PrintRealTimeRatio("BM_TarvikDemo_FirstPaint", "BM_ThreeQTableWidgets_FirstPaint");
    benchmark::Shutdown();
    return 0;
}
