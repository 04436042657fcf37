// The demonstration window as built in code, rendered headless, and the display check
// of the program entry.
#include "app/DisplayCheck.h"
#include "support/TestPaths.h"
#include "app/AppTestUtil.h"
#include "app/FirstPaint.h"
#include "app/Main.h"
#include "compute/TarvikCountries.h"
#include "platform/rtl/LocaleTranslation.h"
#include "ui/UiTestUtil.h"
#include "platform/ui/KeySimulation.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvik;
using test::CreateDemoForm;
using test::InFolder;

namespace {

// Expected design of one grid. ColWidths and Headers are indexed by grid column, with the fixed
// column 0 included, so their sizes must equal the grid's column count.
struct GridLayout {
    const char* Name;
    Integer Left, Top, Width, Height, TabOrder;
    std::vector<Integer> ColWidths;
    std::vector<String> Headers;
};

// The three grids in tab order. Column 0 is the 32-wide fixed column with an empty corner header.
// The first grid's widths sum to 755, within its 760 width; the second's sum to 757 against 761.
const GridLayout kGrids[] = {
    // "TZCombo" is 116 wide, not 123: so every column of the first grid shows.
    {"AdvStringGrid1", 8, 8, 760, 173, 0, {32, 62, 60, 57, 60, 60, 70, 70, 116, 72, 96},
     {u"", u"Normal", u"IntSpin", u"YearSpin", u"MonthSpin", u"DOWSpin", u"MonthCombo", u"DOWCombo", u"TZCombo",
      u"EMUCombo", u"CountryCombo"}},
    {"AdvStringGrid2", 7, 196, 761, 155, 1, {32, 60, 60, 60, 41, 60, 64, 60, 70, 91, 60, 99},
     {u"", u"Normal", u"Nuv Edit", u"Pos Edit", u"Int Edit", u"Float Edit", u"Percent Edit", u"IP Edit",
      u"Font combo", u"Color combo", u"HexEdit", u"Lookup Edit"}},
    {"AdvStringGrid3", 7, 361, 761, 155, 2, {32, 60, 60, 60, 180, 114, 76, 64},
     {u"", u"Normal", u"Date Edit", u"Time Edit", u"Date/Time Edit", u"Complex Edit", u"Currency Edit",
      u"FractEdit"}},
};

// Checks the caption, position, size and fonts of the window, then every grid against its entry in
// kGrids.
TEST(DemoWindow, CaptionGeometryAndGridsAsDescribed)
{
    // The form is built in an empty temporary folder, so anything it would read from the current
    // folder is absent.
    QTemporaryDir empty;
    InFolder folder(empty.path());
    auto form = CreateDemoForm();
    EXPECT_EQ(form->GetCaption(), u"TAdvStringGrid with Tarvik inplace editors v5.6.1");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TAdvStringGrid with Tarvik inplace editors v5.6.1"));
    EXPECT_EQ(form->GetClientWidth(), 770);
    EXPECT_EQ(form->GetClientHeight(), 520);
    EXPECT_EQ(form->GetLeft(), 159);
    EXPECT_EQ(form->GetTop(), 218);
    EXPECT_EQ(form->GetColor(), clBtnFace);
    EXPECT_EQ(form->GetFont()->GetName(), u"MS Sans Serif");
    EXPECT_EQ(form->GetFont()->GetHeight(), -11);
    EXPECT_FALSE(form->IsLoading());

    // The grids as the widget tree holds them, in tab order.
    const auto grids = form->findChildren<TAdvStringGrid*>(QString(), Qt::FindDirectChildrenOnly);
    // This is an assertion because the loop below indexes fields and kGrids by position and needs
    // exactly three direct-child grids.
    ASSERT_EQ(grids.size(), 3);
    const TAdvStringGrid* fields[] = {form->AdvStringGrid1, form->AdvStringGrid2, form->AdvStringGrid3};
    for (std::size_t i = 0; i < 3; ++i) {
        const GridLayout& want = kGrids[i];
        SCOPED_TRACE(want.Name);
        const TAdvStringGrid* g = fields[i];
        // QList<TAdvStringGrid*>::contains takes a pointer to non-const, hence the const_cast.
        ASSERT_TRUE(grids.contains(const_cast<TAdvStringGrid*>(g)));
        EXPECT_EQ(g->GetName(), FromUtf8(want.Name));
        EXPECT_EQ(form->FindComponent(FromUtf8(want.Name)), g);
        EXPECT_EQ(g->GetBoundsRect(), Bounds(want.Left, want.Top, want.Width, want.Height));
        EXPECT_EQ(g->GetTabOrder(), want.TabOrder);
        // The assertion stops this grid before ColWidths and Headers are indexed by column; a
        // count mismatch would read past their ends.
        ASSERT_EQ(g->GetColCount(), static_cast<Integer>(want.ColWidths.size()));
        EXPECT_EQ(g->GetRowCount(), 6);
        EXPECT_EQ(g->GetFixedCols(), 1);
        EXPECT_EQ(g->GetFixedRows(), 1);
        EXPECT_EQ(g->GetFixedColWidth(), 32);
        EXPECT_EQ(g->GetDefaultRowHeight(), 21);
        EXPECT_EQ(g->GetRowHeights(0), 21);
        // Only the header row has the default height of 21; data rows 1 to 5 are 23.
        for (Integer r = 1; r < 6; ++r) EXPECT_EQ(g->GetRowHeights(r), 23);
        for (Integer c = 0; c < g->GetColCount(); ++c) {
            EXPECT_EQ(g->GetColWidths(c), want.ColWidths[static_cast<std::size_t>(c)]) << "column " << c;
            EXPECT_EQ(g->Cells(c, 0), want.Headers[static_cast<std::size_t>(c)]) << "column " << c;
            // Every data cell starts empty.
            for (Integer r = 1; r < 6; ++r) EXPECT_EQ(g->Cells(c, r), u"");
        }
        // Headers as the view shows them.
        for (Integer c = 1; c < g->GetColCount(); ++c) {
            // The fixed column is the vertical header and not a model column, so grid column c is
            // header section c-1. For example, "Normal" is grid column 1 and section 0.
            EXPECT_EQ(g->model()->headerData(c - 1, Qt::Horizontal).toString().toStdU16String(),
                      want.Headers[static_cast<std::size_t>(c)]);
            EXPECT_EQ(g->horizontalHeader()->sectionSize(c - 1), want.ColWidths[static_cast<std::size_t>(c)]);
        }
        EXPECT_EQ(g->horizontalHeader()->height(), 21);
        // The vertical header takes the fixed column's width of 32.
        EXPECT_EQ(g->verticalHeader()->width(), 32);
        EXPECT_EQ(g->GetOptions(), (TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                                 goRangeSelect, goColSizing, goEditing}));
        EXPECT_TRUE(g->GetMouseActions()->GetDirectEdit());
        EXPECT_TRUE(g->GetNavigation()->GetAdvanceOnEnter());
        EXPECT_EQ(g->GetScrollBars(), ssBoth);
        EXPECT_FALSE(g->GetWordWrap());
        EXPECT_EQ(g->GetFloatFormat(), u"%.2f");
        EXPECT_EQ(g->GetFont()->GetName(), u"Tahoma");
        EXPECT_EQ(g->GetFont()->GetHeight(), -11);
        EXPECT_EQ(g->GetFixedFont()->GetName(), u"MS Sans Serif");
        EXPECT_EQ(g->GetActiveCellFont()->GetStyle(), TFontStyles{fsBold});
        EXPECT_EQ(g->GetActiveCellColor(), RGB(182, 202, 234));
        EXPECT_EQ(g->GetHintColor(), clYellow);
        EXPECT_EQ(g->GetLook(), glTMS);
        // The editor-type handler must be assigned, because it is what gives each column its own
        // inplace editor.
        EXPECT_TRUE(static_cast<bool>(g->GetOnGetEditorType()));
    }
}

// The picture of the README: the window with sample values and the "Date Edit" editor
// open in a cell. docs/demo-window.png is a copy of it (scripts/refresh-screenshot.sh).
TEST(DemoWindow, RendersHeadlessToAPicture)
{
    // The guard is held for the whole test around the change to the global FormatSettings on the
    // next line.
    test::GlobalsGuard globals;
    // A fixed en_US locale makes the sample dates, times and currency below read the same on any
    // machine.
    FormatSettings = FormatSettingsFromLocale(QLocale(QStringLiteral("en_US")));
    QTemporaryDir empty;
    InFolder folder(empty.path());
    auto form = CreateDemoForm();
    // Sample values for data row 1, each in the column whose header names its editor. For example,
    // AdvStringGrid1 column 8 ("TZCombo") gets a time zone.
    const struct {
        TAdvStringGrid* Grid;
        Integer Col, Row;
        const char16_t* Text;
    } samples[] = {
        {form->AdvStringGrid1, 1, 1, u"Welcome"},   {form->AdvStringGrid1, 6, 1, u"March"},
        {form->AdvStringGrid1, 7, 1, u"Monday"},    {form->AdvStringGrid1, 8, 1, u"(UTC+01:00) Europe/Paris"},
        {form->AdvStringGrid1, 10, 1, u"France"},   {form->AdvStringGrid2, 1, 1, u"typed text"},
        {form->AdvStringGrid2, 2, 1, u"Tarvik"},    {form->AdvStringGrid2, 3, 1, u"123"},
        {form->AdvStringGrid2, 4, 1, u"-42"},       {form->AdvStringGrid2, 5, 1, u"3.1416"},
        {form->AdvStringGrid2, 6, 1, u"12.50%"},    {form->AdvStringGrid2, 7, 1, u"192.168.1.1"},
        {form->AdvStringGrid2, 8, 1, u"DejaVu Sans"}, {form->AdvStringGrid2, 9, 1, u"Teal"},
        {form->AdvStringGrid2, 10, 1, u"00C0FFEE"}, {form->AdvStringGrid3, 2, 1, u"12/31/1999"},
        {form->AdvStringGrid3, 3, 1, u"2:30 PM"},   {form->AdvStringGrid3, 4, 1, u"2/24/2005 2:52:51 PM"},
        {form->AdvStringGrid1, 2, 1, u"42"},        {form->AdvStringGrid1, 3, 1, u"2011"},
        {form->AdvStringGrid1, 4, 1, u"Jun"},       {form->AdvStringGrid1, 5, 1, u"Wed"},
        {form->AdvStringGrid1, 9, 1, u"FRF"},       {form->AdvStringGrid3, 5, 1, u"3 + i4"},
        {form->AdvStringGrid3, 6, 1, u"$1,234.50"}, {form->AdvStringGrid3, 7, 1, u"2 3/8"},
    };
    // SetCells takes the column first, then the row.
    for (const auto& s : samples) s.Grid->SetCells(s.Col, s.Row, s.Text);
    form->show();
    // The window must be active so that the click and the typed keys below reach it.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->AdvStringGrid3->setFocus();
    // Column 2, row 2 of the third grid is the "Date Edit" column. With direct edit on, the click
    // opens its editor, and the assertion confirms that the date link is the one open before
    // typing.
    test::ClickCell(*form->AdvStringGrid3, 2, 2);
    test::Settle();
    ASSERT_EQ(form->AdvStringGrid3->GetActiveLink(), form->NuvDateEditLink);
    // The typed date stays in the open editor, so it shows in the picture.
    test::TypeKeys(u"6/15/2011");
    const QPixmap shot = form->grab();
    // Dividing by the device pixel ratio compares logical size, so the 770x520 client size holds
    // on high-DPI screens too.
    EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(770, 520));
    EXPECT_TRUE(test::SaveArtifact(shot, "demo-window.png"));

    // The fixed column and header are painted in the button face, data cells in white.
    const QImage img = shot.toImage();
    // visualRect is in viewport coordinates. It is mapped to the grid and then to the form, whose
    // coordinates the grab uses. Model index (2,3) is grid cell column 4, row 3: an empty,
    // unfocused cell.
    const QPoint dataCell = form->AdvStringGrid1->mapTo(form.get(),
        form->AdvStringGrid1->viewport()->mapTo(form->AdvStringGrid1,
            form->AdvStringGrid1->visualRect(form->AdvStringGrid1->model()->index(2, 3)).center()));
    EXPECT_EQ(img.pixelColor(dataCell), QColor(Qt::white));

    // The README's copy is a picture of this window: refreshed when the window's size changes.
    const QImage readme(test::SourcePath(QStringLiteral("docs/demo-window.png")));
    // The README picture must have the same pixel size as this grab.
    EXPECT_EQ(readme.size(), img.size()) << "run scripts/refresh-screenshot.sh";
}

// Each grid shows every column at the design size: no column is cut and no scroll bar
// appears. The header row parts its corner from the first header by the same line as
// between two headers.
TEST(DemoWindow, EveryHeaderShowsInFullWithItsDividingLines)
{
    QTemporaryDir empty;
    InFolder folder(empty.path());
    auto form = CreateDemoForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    test::Settle();
    for (TAdvStringGrid* g : {form->AdvStringGrid1, form->AdvStringGrid2, form->AdvStringGrid3}) {
        SCOPED_TRACE(ToUtf8(g->GetName()));
        // Header length is the sum of all section widths; staying within the viewport means every
        // column is visible.
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width());
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(g->verticalScrollBar()->isVisible());
        const TRect last = g->CellRect(g->GetColCount() - 1, 0);
        // QRect::right() is the last pixel inside, so +1 gives the edge one past it, which is how
        // Right is compared here.
        EXPECT_LE(last.Right, g->viewport()->geometry().right() + 1);

        const QImage img = g->grab().toImage();
        const TRect corner = g->CellRect(0, 0), first = g->CellRect(1, 0);
        // The sample row is the vertical middle of the header row.
        const int y = corner.Top + corner.Height() / 2;
        // The line at the right edge of the corner, and the one between "Normal" and the next.
        const QColor cornerLine = img.pixelColor(corner.Right - 1, y);
        const QColor headerLine = img.pixelColor(first.Right - 1, y);
        EXPECT_EQ(cornerLine, headerLine);
        // The line must differ from the corner's middle fill, so the equality above is between
        // visible lines and not two patches of background.
        EXPECT_NE(cornerLine, img.pixelColor(corner.Left + corner.Width() / 2, y));
    }
}

// The current cell shows in the grid's active-cell colour, other cells in white.
TEST(DemoWindow, TheCurrentCellShowsInTheActiveCellColour)
{
    QTemporaryDir empty;
    InFolder folder(empty.path());
    auto form = CreateDemoForm();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TAdvStringGrid* g = form->AdvStringGrid2;
    g->setFocus();
    // This is column 4 ("Int Edit"), row 3 of the second grid.
    g->FocusCell(4, 3);
    test::Settle();
    const QImage img = g->grab().toImage();
    // Samples a pixel 4 px in from the right and 3 px down from the top, inside the grid lines.
    // The cells are empty, so the pixel shows the fill colour.
    auto inside = [&](Integer ACol, Integer ARow) {
        const TRect r = g->CellRect(ACol, ARow);
        return img.pixelColor(r.Right - 4, r.Top + 3);
    };
    // This is the same colour the first test reads from GetActiveCellColor. The checks after it
    // take a neighbour in the same row and a distant cell.
    EXPECT_EQ(inside(4, 3), ColorToQColor(RGB(182, 202, 234)));
    EXPECT_EQ(inside(5, 3), QColor(Qt::white));
    EXPECT_EQ(inside(1, 1), QColor(Qt::white));
    // Unlike the README picture, the save result is not checked here.
    test::SaveArtifact(QPixmap::fromImage(img), "demo-current-cell.png");
}

// The grids follow the window: side margins kept, height shared in proportion; the
// design size gives the design layout again.
TEST(DemoWindow, GridsFollowTheWindowAndComeBackToTheDesign)
{
    QTemporaryDir empty;
    InFolder folder(empty.path());
    auto form = CreateDemoForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TAdvStringGrid* grids[] = {form->AdvStringGrid1, form->AdvStringGrid2, form->AdvStringGrid3};
    // The same bounds as in kGrids.
    const TRect design[] = {Bounds(8, 8, 760, 173), Bounds(7, 196, 761, 155), Bounds(7, 361, 761, 155)};
    struct Size {
        int W, H;
    };
    // Grows the window, shrinks it, then returns to the design size, so the check after the loop
    // sees the design layout again.
    for (Size s : {Size{1000, 810}, Size{640, 400}, Size{770, 520}}) {
        SCOPED_TRACE(std::to_string(s.W) + "x" + std::to_string(s.H));
        form->SetClientWidth(s.W);
        form->SetClientHeight(s.H);
        test::Settle();
        // Growth relative to the 770x520 design client area.
        const int dw = s.W - 770, dh = s.H - 520;
        int shifted = 0;
        for (int i = 0; i < 3; ++i) {
            const TRect r = grids[i]->GetBoundsRect();
            EXPECT_EQ(r.Left, design[i].Left);
            EXPECT_EQ(r.Width(), design[i].Width() + dw);
            EXPECT_EQ(r.Top, design[i].Top + shifted);
            // 483 is 173+155+155, the sum of the design heights, and each grid grows by its share
            // of dh. At 1000x810, dh is 290: the first grid grows by about 103.9 and the others by
            // about 93.1 each. One pixel of rounding is allowed.
            EXPECT_NEAR(r.Height() - design[i].Height(), dh * design[i].Height() / 483.0, 1.0);
            // Each grid moves down by the total growth of the grids above it, which keeps the gaps
            // between grids fixed.
            shifted += r.Height() - design[i].Height();
        }
        // The bottom margin stays as designed.
        EXPECT_EQ(grids[2]->GetBoundsRect().Bottom, s.H - 4);
    }
    // Back at 770x520, the bounds must match exactly, with no rounding left over from the earlier
    // sizes.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grids[i]->GetBoundsRect(), design[i]);
}

TEST(DemoWindow, NormalColumnUsesTheGridsOwnEditorAndFixedCellsStayFixed)
{
    QTemporaryDir empty;
    InFolder folder(empty.path());
    auto form = CreateDemoForm();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (TAdvStringGrid* g : {form->AdvStringGrid1, form->AdvStringGrid2, form->AdvStringGrid3}) {
        SCOPED_TRACE(ToUtf8(g->GetName()));
        // Neither a fixed column nor a fixed row can be edited.
        EXPECT_FALSE(g->EditCell(0, 1));
        EXPECT_FALSE(g->EditCell(1, 0));
        // A click starts the edit at once.
        const QRect cell = g->visualRect(g->model()->index(0, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(g->GetEditorMode());
        // No edit link is open: this column uses the grid's own line edit.
        EXPECT_EQ(g->GetEditLink(), nullptr);
        auto* edit = dynamic_cast<QLineEdit*>(g->GetInplaceEditor());
        ASSERT_NE(edit, nullptr);
        SendText(edit, u"12");
        // Return stores "12" in the cell, and advance-on-enter moves the current column from 1 to
        // 2.
        SendKeyClick(edit, VK_RETURN);
        EXPECT_EQ(g->Cells(1, 1), u"12");
        EXPECT_EQ(g->GetCol(), 2);
        // Lets pending events run before the next grid is clicked.
        QCoreApplication::processEvents();
    }
}

TEST(DemoWindow, FormCreateLoadsTheCountryTableFromTheCurrentFolder)
{
    {
        // The build's bin folder holds nuvcountry.xml, so creating the form fills the global
        // CountryTable.
        InFolder folder(test::BuildPath(QStringLiteral("bin")));
        ASSERT_TRUE(QFile::exists(QStringLiteral("nuvcountry.xml")));
        auto form = CreateDemoForm();
        EXPECT_GT(CountryTable.Count(), 100);
    }
    {
        QTemporaryDir empty;
        InFolder folder(empty.path());
        // The count falls to 0 even though the block before it filled the table, so each load
        // replaces the global table instead of adding to it.
        auto form = CreateDemoForm(); // no file: the window still opens, the table is empty
        EXPECT_EQ(CountryTable.Count(), 0);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
}

// -- the program itself

// The program on a screen of a given size, closed once its window has painted: it exits
// with code 0 and writes nothing on standard error; its window lies on the screen.
TEST(DemoProgram, FitsTheScreenAndClosesCleanly)
{
    struct Screen {
        int W, H;
    };
    for (Screen s : {Screen{1366, 768}, Screen{1024, 600}}) {
        SCOPED_TRACE(std::to_string(s.W) + "x" + std::to_string(s.H));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The offscreen platform reads this file: one screen at 0,0 of the given size, 96 dpi and
        // a pixel ratio of 1.
        config.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,
                                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(s.W)
                         .arg(s.H)
                         .toUtf8());
        config.close();
        // A session has a runtime folder; without one Qt itself complains on standard error.
        QDir(dir.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Every run uses the offscreen platform with the screen described above, whatever display
        // the test machine has.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
        // With this variable set, the program prints a first-paint report and closes, so the
        // process ends without input.
        env.insert(QString::fromLatin1(kFirstPaintVariable), QStringLiteral("1"));
        demo.setProcessEnvironment(env);
        demo.setWorkingDirectory(test::BuildPath(QStringLiteral("bin")));
        demo.start(QStringLiteral(TARVIK_DEMO_PROGRAM), {});
        // This is an assertion because everything after it reads a finished process. The limit is
        // 60 seconds.
        ASSERT_TRUE(demo.waitForFinished(60000));
        EXPECT_EQ(demo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(demo.exitCode(), 0);
        EXPECT_EQ(demo.readAllStandardError().toStdString(), "");

        // The report has 12 space-separated words. Word 0 is "first-paint", words 3 to 6 are the
        // frame's x, y, width and height, and words 8 to 11 are the screen's. The other words are
        // not read.
        const QStringList report = QString::fromUtf8(demo.readAllStandardOutput()).trimmed().split(u' ');
        ASSERT_EQ(report.size(), 12) << report.join(u' ').toStdString();
        ASSERT_EQ(report[0], QStringLiteral("first-paint"));
        const QRect frame(report[3].toInt(), report[4].toInt(), report[5].toInt(), report[6].toInt());
        const QRect screen(report[8].toInt(), report[9].toInt(), report[10].toInt(), report[11].toInt());
        EXPECT_EQ(screen, QRect(0, 0, s.W, s.H));
        // On the 1024x600 screen, a window at its design top of 218 with a 520 client height would
        // pass the bottom, so containment there needs the program to place it elsewhere.
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        // Where it fits, the window is where it was designed.
        if (s.H >= 768) {
            // The test takes the frame's top-left to lie 2 px above and to the left of the design
            // position 159,218.
            EXPECT_EQ(frame.topLeft() + QPoint(2, 2), QPoint(159, 218));
        }
    }
}

// -- the program's display check

struct DisplayCase {
    // Name of the case, shown by SCOPED_TRACE.
    const char* Name;
    TDisplayEnvironment Env;
    // Whether ChooseDisplay should find a display.
    bool Usable;
    // Expected chosen platform. It is empty where none is set, or where the case names a platform
    // itself.
    const char* Platform;
};

TEST(DisplayCheck, ChoosesAReachablePlatformOrExplains)
{
    // Only the socket of X display 0 and wayland-0 under the runtime folder answer, so ":0" is
    // reachable and ":7" is not. The second argument is ignored.
    auto sockets = [](const std::string& Path, bool) {
        return Path == "/tmp/.X11-unix/X0" || Path == "/run/user/1/wayland-0";
    };
    // Every platform plugin counts as installed except wayland and eglfs.
    auto plugins = [](const std::string& Name) { return Name != "wayland" && Name != "eglfs"; };
    // Builds a case with the runtime folder /run/user/1, where the wayland-0 socket answers.
    auto env = [&](std::string Qpa, std::string Display, std::string Wayland, std::string Session = "") {
        TDisplayEnvironment e;
        e.QtPlatform = std::move(Qpa);
        e.Display = std::move(Display);
        e.WaylandDisplay = std::move(Wayland);
        e.RuntimeDir = "/run/user/1";
        e.SessionType = std::move(Session);
        e.SocketReachable = sockets;
        e.PluginInstalled = plugins;
        return e;
    };
    // The cases include a remote X host that counts as usable without a socket check, and a
    // Wayland session that falls back to X when DISPLAY is set. They also cover a platform list
    // whose uninstalled eglfs is passed over for offscreen.
    const DisplayCase cases[] = {
        {"nothing set", env("", "", ""), false, ""},
        {"local X server", env("", ":0", ""), true, "xcb"},
        {"X screen suffix", env("", ":0.0", ""), true, "xcb"},
        {"dead X display", env("", ":7", ""), false, ""},
        {"remote X host trusted", env("", "remotehost:10.0", ""), true, "xcb"},
        {"wayland without its plugin", env("", "", "wayland-0", "wayland"), false, ""},
        {"wayland session falls back to X", env("", ":0", "wayland-0", "wayland"), true, "xcb"},
        {"offscreen asked for", env("offscreen", "", ""), true, ""},
        {"xcb asked for, no server", env("xcb", "", ""), false, ""},
        {"list with a usable entry", env("eglfs;offscreen", "", ""), true, ""},
        {"xcb with options", env("xcb:nograb", ":0", ""), true, ""},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDisplayChoice d = ChooseDisplay(c.Env);
        EXPECT_EQ(d.Usable, c.Usable);
        EXPECT_EQ(d.Platform, c.Platform);
        // A problem text is given exactly when no usable display is found.
        EXPECT_EQ(d.Problem.empty(), c.Usable);
    }
}

} // namespace
