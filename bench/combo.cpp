// Creating a combo box of each style against a QComboBox set up the same way, in one
// run: the combo is made, given its style, placed on a window and destroyed. The Qt
// reference of an editable style is an editable QComboBox, that of a list style a plain
// one, and that of an owner-drawn style one with an item delegate of its own. A second
// pair opens and closes the list of a csDropDownList combo once after creating it, so
// that work moved from creating to opening shows. After the table come the ratios
// (lower is better). On a busy machine run it with --benchmark_repetitions=5.
#include "platform/ui/ComboBox.h"
#include "WidgetBenchMain.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace tarvik;

namespace {

struct StyleCase {
    TComboBoxStyle Style;
    const char* Name;
};

constexpr StyleCase kStyles[] = {
    {csDropDown, "csDropDown"},
    {csSimple, "csSimple"},
    {csDropDownList, "csDropDownList"},
    {csOwnerDrawFixed, "csOwnerDrawFixed"},
    {csOwnerDrawVariable, "csOwnerDrawVariable"},
};

bool Editable(TComboBoxStyle S) { return S == csDropDown || S == csSimple; }
bool OwnerDrawn(TComboBoxStyle S) { return S == csOwnerDrawFixed || S == csOwnerDrawVariable; }

// What an owner-drawn QComboBox draws its items with.
class PlainDelegate : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        Painter->drawText(Option.rect, Index.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, 15}; }
};

TCustomComboBox* MakeSuiteCombo(QWidget& Host, TComboBoxStyle Style)
{
    auto* combo = new TComboBox(nullptr);
    combo->SetStyle(Style);
    combo->SetParent(&Host);
    return combo;
}

QComboBox* MakeQtCombo(QWidget& Host, TComboBoxStyle Style)
{
    auto* combo = new QComboBox(&Host);
    if (Editable(Style)) combo->setEditable(true);
    if (OwnerDrawn(Style)) combo->setItemDelegate(new PlainDelegate(combo));
    return combo;
}

void CreateSuite(benchmark::State& state, TComboBoxStyle Style)
{
    QWidget host;
    for (auto _ : state) {
        TCustomComboBox* combo = MakeSuiteCombo(host, Style);
        benchmark::DoNotOptimize(combo);
        delete combo;
    }
}

void CreateQt(benchmark::State& state, TComboBoxStyle Style)
{
    QWidget host;
    for (auto _ : state) {
        QComboBox* combo = MakeQtCombo(host, Style);
        benchmark::DoNotOptimize(combo);
        delete combo;
    }
}

// Created, then its list opened and closed once.
template <class Combo>
void OpenOnce(benchmark::State& state, Combo* (*Make)(QWidget&, TComboBoxStyle))
{
    QWidget host;
    host.resize(300, 200);
    host.show();
    for (auto _ : state) {
        Combo* combo = Make(host, csDropDownList);
        combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        combo->show();
        combo->showPopup();
        combo->hidePopup();
        delete combo;
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(
        argc, argv, [] {
            for (const StyleCase& c : kStyles) {
                const TComboBoxStyle style = c.Style;
                benchmark::RegisterBenchmark((std::string("TComboBox_Create_") + c.Name).c_str(),
                                             [style](benchmark::State& s) { CreateSuite(s, style); });
                benchmark::RegisterBenchmark((std::string("QComboBox_Create_") + c.Name).c_str(),
                                             [style](benchmark::State& s) { CreateQt(s, style); });
            }
            benchmark::RegisterBenchmark("TComboBox_CreateOpen_csDropDownList",
                                         [](benchmark::State& s) { OpenOnce<TCustomComboBox>(s, MakeSuiteCombo); });
            benchmark::RegisterBenchmark("QComboBox_CreateOpen_csDropDownList",
                                         [](benchmark::State& s) { OpenOnce<QComboBox>(s, MakeQtCombo); });
        },
        [](const RatioReporter& reporter) {
            std::printf("\nRatios (suite time / reference time):\n");
            for (const StyleCase& c : kStyles)
                reporter.PrintRatio((std::string("TComboBox_Create_") + c.Name).c_str(),
                                    (std::string("QComboBox_Create_") + c.Name).c_str());
            reporter.PrintRatio("TComboBox_CreateOpen_csDropDownList", "QComboBox_CreateOpen_csDropDownList");
        });
}
