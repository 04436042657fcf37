// The pickers against Qt's own widgets, in one run: filling a font combo box
// (TNuvFontComboBox, from the process-wide font lists, against QFontComboBox, from Qt's
// font database), and opening a "CountryCombo" cell of a grid (the country file read
// again and the sorted list built) against opening a cell with the grid's own text
// editor. After the table come the ratios (lower is better; the aim for the font combo
// is 1 or less). On a busy machine run it with --benchmark_repetitions=5.
#include "editors/TarvikFontComboBox.h"
#include "editors/TarvikFontList.h"
#include "links/nuvlinks.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace tarvik;

namespace {

void Settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// -- Font combo: a new combo placed on a window fills its list.

void BM_NuvFontComboBox_Fill(benchmark::State& state)
{
    QWidget host;
    ScreenFontList(); // enumerated once per process, before any combo
    for (auto _ : state) {
        TNuvFontComboBox combo(nullptr);
        combo.SetParent(&host);
        benchmark::DoNotOptimize(combo.GetItems()->Count());
        combo.SetParent(nullptr);
    }
}

void BM_QFontComboBox_Fill(benchmark::State& state)
{
    QWidget host;
    for (auto _ : state) {
        QFontComboBox combo(&host);
        benchmark::DoNotOptimize(combo.count());
    }
}

// -- The same combos filled again (the filters changed).

void BM_NuvFontComboBox_Refill(benchmark::State& state)
{
    QWidget host;
    TNuvFontComboBox combo(nullptr);
    combo.SetParent(&host);
    bool fixed = false;
    for (auto _ : state) {
        fixed = !fixed;
        combo.SetFontPitches(fixed ? TNuvFontPitches{efpVariable, efpDefault} : AllFontPitches);
        benchmark::DoNotOptimize(combo.GetItems()->Count());
    }
    combo.SetParent(nullptr);
}

void BM_QFontComboBox_Refill(benchmark::State& state)
{
    QWidget host;
    QFontComboBox combo(&host);
    bool fixed = false;
    for (auto _ : state) {
        fixed = !fixed;
        combo.setFontFilters(fixed ? QFontComboBox::ProportionalFonts : QFontComboBox::AllFonts);
        benchmark::DoNotOptimize(combo.count());
    }
}

// The one-time enumeration of the machine's fonts, for the record.
void BM_EnumScreenFonts(benchmark::State& state)
{
    for (auto _ : state) {
        TNuvFontList list;
        EnumScreenFonts(list);
        benchmark::DoNotOptimize(list.Count());
    }
}

// -- Opening a cell: the edit starts, the editor is made and filled, the edit ends and
// the editor goes.

struct GridWindow {
    GridWindow()
    {
        form = std::make_unique<TForm>(nullptr);
        form->resize(400, 200);
        grid = new TAdvStringGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 380, 180);
        grid->SetColCount(3);
        grid->SetRowCount(4);
        grid->SetOptions(grid->GetOptions() | TGridOptions{goEditing});
        link = new TNuvCountryComboBoxEditLink(form.get());
        grid->SetEditLink(link);
        grid->SetOnGetEditorType([](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol == 2) AEditor = edCustom;
        });
        grid->SetCells(2, 1, u"Germany");
        grid->SetCells(1, 1, u"Germany");
        form->show();
        Settle();
    }
    void Open(Integer ACol)
    {
        grid->EditCell(ACol, 1);
        grid->HideInplaceEdit();
        Settle();
    }
    std::unique_ptr<TForm> form;
    TAdvStringGrid* grid = nullptr;
    TNuvCountryComboBoxEditLink* link = nullptr;
};

void BM_OpenCountryComboCell(benchmark::State& state)
{
    GridWindow w;
    for (auto _ : state) w.Open(2);
    if (w.grid->GetCells(2, 1) != u"Germany") state.SkipWithError("the cell changed");
}

void BM_OpenTextCell(benchmark::State& state)
{
    GridWindow w;
    for (auto _ : state) w.Open(1);
}

} // namespace

BENCHMARK(BM_NuvFontComboBox_Fill);
BENCHMARK(BM_QFontComboBox_Fill);
BENCHMARK(BM_NuvFontComboBox_Refill);
BENCHMARK(BM_QFontComboBox_Refill);
BENCHMARK(BM_EnumScreenFonts);
BENCHMARK(BM_OpenCountryComboCell);
BENCHMARK(BM_OpenTextCell);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(
        argc, argv, [] {
            std::printf("Font families on this machine: %d\n", static_cast<int>(QFontDatabase::families().size()));
        },
        [](const RatioReporter& reporter) {
            std::printf("\nRatios (suite time / reference time):\n");
            reporter.PrintRatio("BM_NuvFontComboBox_Fill", "BM_QFontComboBox_Fill");
            reporter.PrintRatio("BM_NuvFontComboBox_Refill", "BM_QFontComboBox_Refill");
            reporter.PrintRatio("BM_OpenCountryComboCell", "BM_OpenTextCell");
        });
}
