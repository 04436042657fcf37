// The start-up benchmark's reference: a plain Qt program with one window of the demo's
// size holding three QTableWidgets of the demo's grids' sizes, columns and headers.
// Under TARVIK_CLOSE_AFTER_FIRST_PAINT it reports its first paint and closes, as the demo does.
#include "app/FirstPaint.h"
#include <QApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <cstdlib>
#include <vector>

namespace {

struct Table {
    QRect Bounds;
    std::vector<int> Widths; // the fixed column first
    QStringList Headers;     // the data columns'
};

QTableWidget* MakeTable(QWidget* Window, const Table& T)
{
    auto* t = new QTableWidget(5, static_cast<int>(T.Widths.size()) - 1, Window);
    t->setGeometry(T.Bounds);
    t->setHorizontalHeaderLabels(T.Headers);
    t->verticalHeader()->setFixedWidth(T.Widths[0]);
    t->horizontalHeader()->setFixedHeight(21);
    for (int c = 1; c < static_cast<int>(T.Widths.size()); ++c) t->setColumnWidth(c - 1, T.Widths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < 5; ++r) t->setRowHeight(r, 23);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    t->setFont(f);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("TAdvStringGrid with Tarvik inplace editors v5.6.1"));
    window.setGeometry(159, 218, 770, 520);
    MakeTable(&window, {QRect(8, 8, 760, 173),
                        {32, 62, 60, 57, 60, 60, 70, 70, 116, 72, 96},
                        {"Normal", "IntSpin", "YearSpin", "MonthSpin", "DOWSpin", "MonthCombo", "DOWCombo", "TZCombo",
                         "EMUCombo", "CountryCombo"}});
    MakeTable(&window, {QRect(7, 196, 761, 155),
                        {32, 60, 60, 60, 41, 60, 64, 60, 70, 91, 60, 99},
                        {"Normal", "Nuv Edit", "Pos Edit", "Int Edit", "Float Edit", "Percent Edit", "IP Edit",
                         "Font combo", "Color combo", "HexEdit", "Lookup Edit"}});
    MakeTable(&window, {QRect(7, 361, 761, 155),
                        {32, 60, 60, 60, 180, 114, 76, 64},
                        {"Normal", "Date Edit", "Time Edit", "Date/Time Edit", "Complex Edit", "Currency Edit",
                         "FractEdit"}});
    if (std::getenv(tarvik::kFirstPaintVariable)) new tarvik::TFirstPaintProbe(&window);
    window.show();
    return app.exec();
}
