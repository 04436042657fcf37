// A grid with link columns at 1 000, 10 000 and 100 000 rows: opening it (the grid made,
// its rows sized, the window shown and painted), scrolling to the last row, and a full
// edit of a cell there through a link (TNuvFloatEditLink). Scrolling and editing must not
// cost more with more rows: no editor and no link work per row. After the table come the
// times per size and the 100 000 / 1 000 ratios. Runs offscreen.
#include "appearance/TarvikUICtrl.h"
#include "links/nuvlinks.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/KeySimulation.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace tarvik;

namespace {

void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

constexpr Integer kFloatCol = 2, kDateCol = 3, kHexCol = 4;

// The window of a grid of Rows data rows, as the demo sets its grids up: one fixed row and
// column, row heights set one by one, link columns for floats, dates and hexadecimals.
struct BigGrid {
    explicit BigGrid(Integer Rows)
    {
        form = std::make_unique<TForm>(nullptr);
        form->resize(500, 300);
        ctrl = new TNuvUICtrl(form.get());
        floats = new TNuvFloatEditLink(form.get());
        dates = new TNuvDateEditLink(form.get());
        hexes = new TNuvHexEditLink(form.get());
        floats->SetTrimTrailingZeroes(true); // as in the demo: "7", not "7.0000"
        for (TNuvStartEditLink* l : {static_cast<TNuvStartEditLink*>(floats), static_cast<TNuvStartEditLink*>(dates),
                                     static_cast<TNuvStartEditLink*>(hexes)})
            l->SetUICtrl(ctrl);
        grid = new TAdvStringGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 480, 280);
        grid->SetColCount(5);
        grid->SetRowCount(Rows + 1);
        grid->SetDefaultRowHeight(21);
        for (Integer r = 1; r <= Rows; ++r) grid->SetRowHeights(r, 23);
        grid->SetOptions(grid->GetOptions() | TGridOptions{goEditing});
        grid->SetOnGetEditorType([this](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            TEditLink* link = ACol == kFloatCol ? static_cast<TEditLink*>(floats)
                              : ACol == kDateCol ? static_cast<TEditLink*>(dates)
                              : ACol == kHexCol  ? static_cast<TEditLink*>(hexes)
                                                 : nullptr;
            if (!link) return;
            grid->SetEditLink(link);
            AEditor = edCustom;
        });
        form->show();
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(form.get());
        QT_WARNING_POP
        for (int i = 0; i < 5; ++i) Settle();
        grid->setFocus();
        grid->repaint(); // the first frame, painted now
    }
    std::unique_ptr<TForm> form;
    TNuvUICtrl* ctrl = nullptr;
    TNuvFloatEditLink* floats = nullptr;
    TNuvDateEditLink* dates = nullptr;
    TNuvHexEditLink* hexes = nullptr;
    TAdvStringGrid* grid = nullptr;
};

void BM_GridOpen(benchmark::State& state)
{
    const auto rows = static_cast<Integer>(state.range(0));
    for (auto _ : state) {
        BigGrid g(rows);
        benchmark::DoNotOptimize(g.grid->GetRowCount());
        state.PauseTiming();
        {
            BigGrid gone = std::move(g);
        }
        Settle();
        state.ResumeTiming();
    }
}

void BM_GridScrollToEnd(benchmark::State& state)
{
    const auto rows = static_cast<Integer>(state.range(0));
    BigGrid g(rows);
    for (auto _ : state) {
        g.grid->FocusCell(1, rows);
        g.grid->repaint();
        state.PauseTiming();
        g.grid->FocusCell(1, 1);
        g.grid->repaint();
        state.ResumeTiming();
    }
    if (g.grid->GetRow() != 1) state.SkipWithError("the grid did not move");
}

void BM_GridEditAtEnd(benchmark::State& state)
{
    FormatSettings = EnglishUSFormatSettings();
    const auto rows = static_cast<Integer>(state.range(0));
    BigGrid g(rows);
    g.grid->FocusCell(kFloatCol, rows);
    g.grid->repaint();
    for (auto _ : state) {
        g.grid->EditCell(kFloatCol, rows);
        SendText(QApplication::focusWidget(), u"7");
        SendKeyClick(QApplication::focusWidget(), VK_RETURN);
        Settle();
        g.grid->repaint();
    }
    if (g.grid->GetCells(kFloatCol, rows) != u"7") {
        const std::string cell = ToUtf8(g.grid->GetCells(kFloatCol, rows));
        state.SkipWithError(("the edit went wrong: the cell holds '" + cell + "'").c_str());
    }
}

} // namespace

BENCHMARK(BM_GridOpen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScrollToEnd)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridEditAtEnd)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(
        argc, argv, {},
        [](const RatioReporter& reporter) {
            std::printf("\nTimes per size (CPU, ms):\n");
            for (const char* name : {"BM_GridOpen", "BM_GridScrollToEnd", "BM_GridEditAtEnd"}) {
                std::printf("  %-20s", name);
                for (const char* rows : {"1000", "10000", "100000"})
                    std::printf("  %7s rows %9.3f", rows, reporter.CpuTime(std::string(name) + "/" + rows) / 1e3);
                std::printf("\n");
            }
            std::printf("\nRatios, 100 000 rows / 1 000 rows (1 means no growth with the row count):\n");
            for (const char* name : {"BM_GridOpen", "BM_GridScrollToEnd", "BM_GridEditAtEnd"})
                reporter.PrintRatio((std::string(name) + "/100000").c_str(), (std::string(name) + "/1000").c_str());
        });
}
