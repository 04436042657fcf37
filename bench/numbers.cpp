// Number text conversions against the standard library on the same inputs, in one run.
// After the usual table it prints each routine's time per item divided by the time of
// its reference (lower is better; the aim is 2 or less against from_chars / to_chars).
// On a busy machine run it with --benchmark_repetitions=5: the ratios then use medians.
#include "compute/TarvikConvert.h"
#include "platform/rtl/FormatSettings.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

// Each timed iteration converts all kCount inputs, and SetItemsProcessed multiplies by the same
// count, so items per second counts single conversions.
constexpr int kCount = 256;

// The same numbers in every form a routine needs: ASCII for the standard library, String for the
// suite's readers, and parsed values for the writers.
struct Inputs {
    std::vector<std::string> IntAscii, FloatAscii;
    std::vector<String> IntText, FloatText;
    std::vector<long double> Values;
    std::vector<long long> Ints;
};

// Editor-sized numbers: up to 12 integer digits, up to 6 decimals, some negative.
const Inputs& Data()
{
    // Built on the first call only; each benchmark calls Data() before its loop, so the
    // construction is never timed.
    static const Inputs in = [] {
        Inputs d;
        // A fixed seed gives every run and every benchmark the same 256 numbers, which the ratios
        // rely on.
        std::mt19937_64 rng(20240601);
        for (int i = 0; i < kCount; ++i) {
            // The modulo gives up to 12 digits; the right shift of 0 to 35 bits spreads the
            // lengths, for example 999999999999 >> 20 is 953674, and a shift of 35 leaves at most
            // 29.
            const long long whole = static_cast<long long>(rng() % 1000000000000ull) >> (rng() % 36);
            const bool neg = rng() % 4 == 0;
            const std::string si = (neg ? "-" : "") + std::to_string(whole);
            // From 0 to 6 decimals; with 0 the float text is the integer text.
            const int decimals = static_cast<int>(rng() % 7);
            std::string sf = si;
            if (decimals) {
                std::string frac = std::to_string(rng() % 1000000);
                // Padded to six digits so the cut keeps place value: 4217 becomes "004217", and 3
                // decimals then append ".004".
                frac.insert(0, 6 - frac.size(), '0');
                sf += "." + frac.substr(0, static_cast<std::size_t>(decimals));
            }
            d.IntAscii.push_back(si);
            d.FloatAscii.push_back(sf);
            // The suite's text is built from the same ASCII, so both sides parse identical digits.
            d.IntText.push_back(FromUtf8(si));
            d.FloatText.push_back(FromUtf8(sf));
            // The writers format the value the float text parses to, so both directions work on
            // the same numbers.
            d.Values.push_back(std::strtold(sf.c_str(), nullptr));
            d.Ints.push_back(neg ? -whole : whole);
        }
        return d;
    }();
    return in;
}

// Fixes the format globals the suite routines read; only the suite benchmarks call it, each before
// its loop.
void Setup()
{
    FormatSettings = EnglishUSFormatSettings();
    ShowPlusSign = false;
    BlankZeroValues = false;
    RaiseFloatErrors = false;
}

// ---- text to integer

void BM_TextToInt64(benchmark::State& state)
{
    Setup();
    const auto& in = Data();
    for (auto _ : state)
        for (const String& s : in.IntText) benchmark::DoNotOptimize(TextToInt64(s));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TextToInt64);

void BM_FromCharsInt64(benchmark::State& state)
{
    const auto& in = Data();
    for (auto _ : state)
        for (const std::string& s : in.IntAscii) {
            long long v = 0;
            std::from_chars(s.data(), s.data() + s.size(), v);
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FromCharsInt64);

// ---- text to floating point

void BM_TextToFloat(benchmark::State& state)
{
    Setup();
    const auto& in = Data();
    for (auto _ : state)
        for (const String& s : in.FloatText) benchmark::DoNotOptimize(TextToFloat(s));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TextToFloat);

void BM_FromCharsDouble(benchmark::State& state)
{
    const auto& in = Data();
    for (auto _ : state)
        for (const std::string& s : in.FloatAscii) {
            double v = 0;
            std::from_chars(s.data(), s.data() + s.size(), v);
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FromCharsDouble);

void BM_FromCharsLongDouble(benchmark::State& state)
{
    const auto& in = Data();
    for (auto _ : state)
        for (const std::string& s : in.FloatAscii) {
            long double v = 0;
            std::from_chars(s.data(), s.data() + s.size(), v);
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FromCharsLongDouble);

// strtold takes the NUL-terminated c_str() rather than the pointer pair from_chars takes.
void BM_Strtold(benchmark::State& state)
{
    const auto& in = Data();
    for (auto _ : state)
        for (const std::string& s : in.FloatAscii) benchmark::DoNotOptimize(std::strtold(s.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Strtold);

// ---- integer to text

void BM_Int64ToText(benchmark::State& state)
{
    Setup();
    const auto& in = Data();
    for (auto _ : state)
        for (long long v : in.Ints) benchmark::DoNotOptimize(Int64ToText(v));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Int64ToText);

void BM_ToCharsInt64(benchmark::State& state)
{
    const auto& in = Data();
    // 24 bytes hold any long long: at most 19 digits plus a sign.
    char buf[24];
    for (auto _ : state)
        for (long long v : in.Ints) {
            auto r = std::to_chars(buf, buf + sizeof buf, v);
            // Keeping the end pointer and clobbering memory stops the compiler from dropping the
            // digits written into buf as unused.
            benchmark::DoNotOptimize(r.ptr);
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ToCharsInt64);

// ---- floating point to fixed text, two decimals

void BM_FloatToFixedText(benchmark::State& state)
{
    Setup();
    const auto& in = Data();
    for (auto _ : state)
        for (long double v : in.Values) benchmark::DoNotOptimize(FloatToFixedText(v, 2));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FloatToFixedText);

void BM_ToCharsFixedDouble(benchmark::State& state)
{
    const auto& in = Data();
    // A value under 10^12 with two decimals takes under 20 characters, well within 64 bytes.
    char buf[64];
    for (auto _ : state)
        for (long double v : in.Values) {
            // The double path, to compare with the long double one below; the cast drops long
            // double precision before formatting.
            auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 2);
            benchmark::DoNotOptimize(r.ptr);
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ToCharsFixedDouble);

void BM_ToCharsFixedLongDouble(benchmark::State& state)
{
    const auto& in = Data();
    char buf[64];
    for (auto _ : state)
        for (long double v : in.Values) {
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
            benchmark::DoNotOptimize(r.ptr);
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ToCharsFixedLongDouble);

void BM_SnprintfFixedLongDouble(benchmark::State& state)
{
    const auto& in = Data();
    char buf[64];
    for (auto _ : state)
        for (long double v : in.Values) {
            // The C formatting reference for long double; its return value, the written length, is
            // what is kept alive.
            benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.2Lf", v));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SnprintfFixedLongDouble);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    // Each pair prints only if both sides ran, so a --benchmark_filter that drops one side just
    // leaves its line out.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (suite time / reference time, same inputs):\n");
    reporter.PrintRatio("BM_TextToInt64", "BM_FromCharsInt64");
    reporter.PrintRatio("BM_TextToFloat", "BM_FromCharsDouble");
    // TextToFloat is set against three references: from_chars into double and into long double,
    // and strtold.
    reporter.PrintRatio("BM_TextToFloat", "BM_FromCharsLongDouble");
    reporter.PrintRatio("BM_TextToFloat", "BM_Strtold");
    reporter.PrintRatio("BM_Int64ToText", "BM_ToCharsInt64");
    // Likewise FloatToFixedText against to_chars for double and for long double, and against
    // snprintf.
    reporter.PrintRatio("BM_FloatToFixedText", "BM_ToCharsFixedDouble");
    reporter.PrintRatio("BM_FloatToFixedText", "BM_ToCharsFixedLongDouble");
    reporter.PrintRatio("BM_FloatToFixedText", "BM_SnprintfFixedLongDouble");
    benchmark::Shutdown();
    return 0;
}
