// Opening a time-zone picker, against Qt's own combo box of the zone ids, in one run.
// The suite builds the zone table (the system's zones with their transition rules of
// the year) once per process and shares it; every later picker fills its list from it.
//   BM_TZPicker_Open        a TNuvTZComboBox made, given a parent (which loads its list)
//                           and freed, after the first
//   BM_TZCell_Open          the same through the "TZCombo" link, as a grid cell opens it:
//                           CreateEditor, SetProperties, SetEditorValue, DestroyEditor
//   BM_QComboBox_ZoneIds    a QComboBox filled from QTimeZone::availableTimeZoneIds()
//   BM_QComboBox_ZoneIds_Editable  the same combo with an edit field, as the picker has
//                           (names are typed into it): Qt's own cost of that field
//   BM_TZTable_Build        what the first picker of a year pays: the table read anew
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include "WidgetBenchMain.h"
#include "compute/TarvikTimeZones.h"
#include "editors/TarvikDateTimeComboBox.h"
#include "links/nuvlinks_dates.h"
#include "platform/rtl/TimeZoneSource.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QComboBox>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace tarvik;

namespace {

QWidget& Parent()
{
    static QWidget parent;
    return parent;
}

void BM_TZPicker_Open(benchmark::State& state)
{
    SharedTimeZones(); // the first picker of the process built it
    for (auto _ : state) {
        auto* picker = new TNuvTZComboBox(nullptr);
        picker->SetParent(&Parent());
        benchmark::DoNotOptimize(picker->count());
        delete picker;
    }
}

void BM_TZCell_Open(benchmark::State& state)
{
    SharedTimeZones();
    TForm form(nullptr);
    TNuvTZComboBoxEditLink link(&form);
    const String cell = u"(UTC+09:00) Asia/Tokyo";
    for (auto _ : state) {
        link.CreateEditor(&form);
        link.SetProperties();
        link.SetEditorValue(cell);
        benchmark::DoNotOptimize(link.GetEdit()->GetItemIndex());
        link.DestroyEditor();
    }
}

void FillFromZoneIds(benchmark::State& state, bool Editable)
{
    for (auto _ : state) {
        auto* combo = new QComboBox(&Parent());
        combo->setEditable(Editable);
        QStringList names;
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) names.append(QString::fromUtf8(id));
        combo->addItems(names);
        benchmark::DoNotOptimize(combo->count());
        delete combo;
    }
}

void BM_QComboBox_ZoneIds(benchmark::State& state)
{
    FillFromZoneIds(state, false);
}

void BM_QComboBox_ZoneIds_Editable(benchmark::State& state)
{
    FillFromZoneIds(state, true);
}

void BM_TZTable_Build(benchmark::State& state)
{
    for (auto _ : state) {
        SetTimeZoneSource({}); // the system's source again: a table of its own
        benchmark::DoNotOptimize(SharedTimeZones()->size());
    }
}

BENCHMARK(BM_TZPicker_Open)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TZCell_Open)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QComboBox_ZoneIds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QComboBox_ZoneIds_Editable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TZTable_Build)->Unit(benchmark::kMicrosecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(
        argc, argv, {},
        [](const RatioReporter& reporter) {
            std::printf("\nCPU time relative to a QComboBox of QTimeZone::availableTimeZoneIds() (< 1 is faster):\n");
            reporter.PrintRatio("BM_TZPicker_Open", "BM_QComboBox_ZoneIds");
            reporter.PrintRatio("BM_TZCell_Open", "BM_QComboBox_ZoneIds");
            reporter.PrintRatio("BM_TZTable_Build", "BM_QComboBox_ZoneIds");
            std::printf("Relative to the same combo with an edit field, as the picker is:\n");
            reporter.PrintRatio("BM_TZPicker_Open", "BM_QComboBox_ZoneIds_Editable");
            reporter.PrintRatio("BM_TZCell_Open", "BM_QComboBox_ZoneIds_Editable");
        });
}
