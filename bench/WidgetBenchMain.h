#pragma once
// The main program every widget benchmark shares: offscreen unless a platform is chosen,
// one QApplication, the benchmarks run through a RatioReporter. Before runs once the
// command line is read (benchmarks registered at run time, a line about the machine);
// After prints what follows the table (ratios, times per size).
#include "RatioReporter.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& Before,
                               const std::function<void(const RatioReporter&)>& After)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (Before) Before();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (After) After(reporter);
    benchmark::Shutdown();
    return 0;
}
