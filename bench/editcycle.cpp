// One full in-place edit of a grid cell, against Qt's own in the same run: the editor is
// made and loaded with the cell's text, one character is typed, Enter commits the edit and
// the editor is destroyed. Through TTarvikEditLink and TNuvFloatEditLink in a
// TAdvStringGrid (with the demo's controller: flat, focus frame), and through a
// QTableWidget with Qt's default QStyledItemDelegate (a QLineEdit). The ratios follow the
// table (the aim is 1.5 or less). Runs offscreen; on a busy machine use
// --benchmark_repetitions=5 so the ratios use medians.
#include "appearance/TarvikUICtrl.h"
#include "links/nuvlinks.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/KeySimulation.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace tarvik;

namespace {

// Runs the queued work of an ended edit: the deferred destruction of its editor.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Activate(QWidget* Window)
{
    Window->show();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(Window);
    QT_WARNING_POP
    for (int i = 0; i < 5; ++i) Settle();
}

// A shown window with a grid whose column 2 edits through Link.
struct GridWindow {
    explicit GridWindow(TNuvStartEditLink* (*MakeLink)(TComponent*))
    {
        form = std::make_unique<TForm>(nullptr);
        form->resize(400, 200);
        ctrl = new TNuvUICtrl(form.get());
        ctrl->GetColorSet()->SetFlat(true);
        ctrl->GetColorSet()->SetShowFocus(true);
        link = MakeLink(form.get());
        link->SetUICtrl(ctrl);
        grid = new TAdvStringGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 380, 180);
        grid->SetColCount(3);
        grid->SetRowCount(4);
        grid->SetOptions(grid->GetOptions() | TGridOptions{goEditing});
        grid->SetOnGetEditorType([this](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol != 2) return;
            grid->SetEditLink(link);
            AEditor = edCustom;
        });
        Activate(form.get());
        grid->setFocus();
    }
    // Click-less start (as a click does), one key, Enter, the editor gone.
    void Cycle(Char Typed)
    {
        grid->EditCell(2, 1);
        SendText(QApplication::focusWidget(), StringView(&Typed, 1));
        SendKeyClick(QApplication::focusWidget(), VK_RETURN);
        Settle();
    }
    std::unique_ptr<TForm> form;
    TNuvUICtrl* ctrl = nullptr;
    TNuvStartEditLink* link = nullptr;
    TAdvStringGrid* grid = nullptr;
};

void BM_TarvikEditLink_EditCycle(benchmark::State& state)
{
    GridWindow w([](TComponent* Owner) -> TNuvStartEditLink* { return new TTarvikEditLink(Owner); });
    w.grid->SetCells(2, 1, u"abc");
    for (auto _ : state) w.Cycle(u'x');
    // The editor selects its text on entry: the typed character replaced it.
    if (w.grid->GetCells(2, 1) != u"x" || w.grid->GetEditorMode()) state.SkipWithError("the edit went wrong");
}

void BM_NuvFloatEditLink_EditCycle(benchmark::State& state)
{
    FormatSettings = EnglishUSFormatSettings();
    GridWindow w([](TComponent* Owner) -> TNuvStartEditLink* {
        auto* l = new TNuvFloatEditLink(Owner);
        l->SetDecimalPlaces(4);
        l->SetTrimTrailingZeroes(true);
        return l;
    });
    w.grid->SetCells(2, 1, u"1.5");
    for (auto _ : state) w.Cycle(u'7');
    if (w.grid->GetCells(2, 1) != u"7" || w.grid->GetEditorMode()) state.SkipWithError("the edit went wrong");
}

void BM_QTableWidget_EditCycle(benchmark::State& state)
{
    QWidget window;
    window.resize(400, 200);
    QTableWidget table(3, 2, &window);
    table.setGeometry(0, 0, 380, 180);
    table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("abc")));
    Activate(&window);
    table.setFocus();
    const QModelIndex cell = table.model()->index(0, 1);
    for (auto _ : state) {
        table.setCurrentIndex(cell);
        table.edit(cell);
        SendText(QApplication::focusWidget(), u"x");
        SendKeyClick(QApplication::focusWidget(), VK_RETURN);
        Settle();
    }
    if (table.item(0, 1)->text() != QStringLiteral("x") || table.isPersistentEditorOpen(cell)
        || QApplication::focusWidget() != &table)
        state.SkipWithError("the edit went wrong");
}

} // namespace

BENCHMARK(BM_TarvikEditLink_EditCycle);
BENCHMARK(BM_NuvFloatEditLink_EditCycle);
BENCHMARK(BM_QTableWidget_EditCycle);

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(
        argc, argv, {},
        [](const RatioReporter& reporter) {
            std::printf("\nRatios (suite time / reference time):\n");
            reporter.PrintRatio("BM_TarvikEditLink_EditCycle", "BM_QTableWidget_EditCycle");
            reporter.PrintRatio("BM_NuvFloatEditLink_EditCycle", "BM_QTableWidget_EditCycle");
        });
}
