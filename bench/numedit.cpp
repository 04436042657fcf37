// One typed digit in a number editor, against Qt's own pair in the same run: a
// TNuvFloatEdit grouping while typing (key filter, regrouping, caret, conversion, the
// grouped text shown) and a QLineEdit with a QDoubleValidator, each given the same key
// press and release at the end of a 12-digit value. Prints the time ratio afterwards
// (the aim is 2 or less). Runs offscreen; on a busy machine use
// --benchmark_repetitions=5 so the ratio uses medians.
#include "editors/TarvikNumEdit.h"
#include "platform/ui/KeySimulation.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Controls.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace tarvik;

namespace {

constexpr const char16_t* kGrouped = u"123,456,789,012";

void BM_NuvFloatEditDigit(benchmark::State& state)
{
    FormatSettings = EnglishUSFormatSettings();
    auto edit = std::make_unique<TNuvFloatEdit>(nullptr);
    edit->SetThousandSeparators(essAuto);
    edit->SetTrimTrailingZeroes(true);
    QWidget* w = edit->Widget();
    for (auto _ : state) {
        state.PauseTiming();
        edit->SetText(kGrouped);
        edit->SetSelStart(static_cast<Integer>(std::char_traits<char16_t>::length(kGrouped)));
        state.ResumeTiming();
        SendKeyClick(w, '3');
    }
    // The keystroke did all its work: regrouped, caret at the end, value converted.
    if (edit->WindowText() != u"1,234,567,890,123" || edit->GetSelStart() != 17 ||
        edit->GetAsFloat() != 1234567890123.0L)
        state.SkipWithError("the digit was not typed as expected");
}
BENCHMARK(BM_NuvFloatEditDigit);

void BM_QLineEditDoubleValidatorDigit(benchmark::State& state)
{
    QLineEdit edit;
    QDoubleValidator validator;
    validator.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    validator.setDecimals(4);
    edit.setValidator(&validator);
    const QString text = QString::fromStdU16String(kGrouped);
    for (auto _ : state) {
        state.PauseTiming();
        edit.setText(text);
        edit.setCursorPosition(static_cast<int>(text.size()));
        state.ResumeTiming();
        SendKeyClick(&edit, '3');
    }
    if (edit.text() != QStringLiteral("123,456,789,0123")) state.SkipWithError("the digit was not typed as expected");
}
BENCHMARK(BM_QLineEditDoubleValidatorDigit);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(
        argc, argv, {},
        [](const RatioReporter& reporter) {
            std::printf("\nRatio (suite time / reference time, same keystroke):\n");
            reporter.PrintRatio("BM_NuvFloatEditDigit", "BM_QLineEditDoubleValidatorDigit");
        });
}
