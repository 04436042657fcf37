// Reading dates: the forgiving reader on a mix of typed forms, against the strict
// runtime reader on canonical text and Qt's reader with a fixed format, in one run.
#include "compute/TarvikDateTime.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "RatioReporter.h"

#include <QDate>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using namespace tarvik;

namespace {

// Sets the shared format globals every suite reader here consults, each time a benchmark starts,
// so the outcome does not depend on which benchmark ran before or what it changed.
void UseDayMonthYear()
{
    // US settings with only the date order and separator replaced, so "07/04/1976" reads as 7
    // April.
    FormatSettings = EnglishUSFormatSettings();
    FormatSettings.ShortDateFormat = u"dd/mm/yyyy";
    FormatSettings.DateSeparator = u'/';
    RaiseDateTimeErrors = true;
    TwoDigitYearMode = edyCutOff;
    // The canonical list pairs two-digit years with this cut-off: "25-12-19" with 2019, "1 1 20"
    // with 1920 and "251299" with 1999.
    TwoDigitYearCutOff = 1920;
}

// What users type into a date cell; every one reads as a date.
const std::vector<String>& TypedForms()
{
    static const std::vector<String> forms{
        u"25/12/2005", u"25122005", u"5 Mar 2011", u"25-12-19",   u"Saturday, 5 March 2011",
        u"2512",       u"1 1 20",   u"251299",     u"31.01.2011", u"7/4/1976",
    };
    return forms;
}

// The dates of TypedForms, index for index, spelled dd/mm/yyyy so that the strict reader and Qt's
// fixed format accept every entry; the typed "2512" stands for 25/12/2011 here.
const std::vector<String>& CanonicalForms()
{
    static const std::vector<String> forms{
        u"25/12/2005", u"25/12/2005", u"05/03/2011", u"25/12/2019", u"05/03/2011",
        u"25/12/2011", u"01/01/1920", u"25/12/1999", u"31/01/2011", u"07/04/1976",
    };
    return forms;
}

void BM_TextToDate_TypedMix(benchmark::State& state)
{
    UseDayMonthYear();
    const auto& forms = TypedForms();
    // One string per iteration, cycling: with ten forms i runs 0 to 9 and then wraps to 0, so the
    // time is an average over the whole mix.
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToDate(forms[i], false));
        if (++i == forms.size()) i = 0;
    }
}

// The same with a fixed clock: the share of the time spent asking the system clock.
void BM_TextToDate_TypedMix_FixedClock(benchmark::State& state)
{
    UseDayMonthYear();
    // Lives until the function returns, so it is in force for every read in the loop.
    TScopedClock clock(EncodeDate(2011, 6, 15));
    const auto& forms = TypedForms();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToDate(forms[i], false));
        if (++i == forms.size()) i = 0;
    }
}

void BM_TextToDate_Canonical(benchmark::State& state)
{
    UseDayMonthYear();
    const auto& forms = CanonicalForms();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToDate(forms[i], false));
        if (++i == forms.size()) i = 0;
    }
}

void BM_StrToDate_Canonical(benchmark::State& state)
{
    UseDayMonthYear();
    const auto& forms = CanonicalForms();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrToDate(forms[i]));
        if (++i == forms.size()) i = 0;
    }
}

// No UseDayMonthYear here: Qt gets its format as an argument. The strings are converted to QString
// before the loop, so only the parse is timed.
void BM_QDate_FromStringFormat(benchmark::State& state)
{
    std::vector<QString> forms;
    for (const String& s : CanonicalForms())
        forms.push_back(QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())));
    // Qt writes the month as MM; this is the same layout as the dd/mm/yyyy the suite readers use.
    const QString format = QStringLiteral("dd/MM/yyyy");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QDate::fromString(forms[i], format));
        if (++i == forms.size()) i = 0;
    }
}

// main looks the results up by these function names, so a rename has to be made there too.
BENCHMARK(BM_TextToDate_TypedMix);
BENCHMARK(BM_TextToDate_TypedMix_FixedClock);
BENCHMARK(BM_TextToDate_Canonical);
BENCHMARK(BM_StrToDate_Canonical);
BENCHMARK(BM_QDate_FromStringFormat);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CpuTime gives 0 for a benchmark left out by a filter, and the ratio lambda then prints no
    // line for it.
    const double qt = reporter.CpuTime("BM_QDate_FromStringFormat");
    const double strict = reporter.CpuTime("BM_StrToDate_Canonical");
    // Prints this benchmark's CPU time divided by the reference: 150 ns against 100 ns prints
    // 1.50.
    auto ratio = [&](const char* name, double reference) {
        const double t = reporter.CpuTime(name);
        if (t > 0 && reference > 0) std::printf("  %-36s %6.2f\n", name, t / reference);
    };
    std::printf("\nCPU time per date relative to Qt's QDate::fromString(text, \"dd/MM/yyyy\") (< 1 is faster):\n");
    ratio("BM_TextToDate_TypedMix", qt);
    ratio("BM_TextToDate_TypedMix_FixedClock", qt);
    ratio("BM_TextToDate_Canonical", qt);
    ratio("BM_StrToDate_Canonical", qt);
    std::printf("Relative to the strict reader StrToDate on canonical text:\n");
    ratio("BM_TextToDate_TypedMix", strict);
    ratio("BM_TextToDate_Canonical", strict);
    ratio("BM_QDate_FromStringFormat", strict);
    benchmark::Shutdown();
    return 0;
}
