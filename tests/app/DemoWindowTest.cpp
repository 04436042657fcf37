// The demonstration window as built in code, rendered headless, and the display check
// of the program entry.
#include "app/DisplayCheck.h"
#include "app/AppTestUtil.h"
#include "app/Main.h"
#include "compute/TarvikCountries.h"
#include "platform/ui/KeySimulation.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvik;
using test::CreateDemoForm;
using test::InFolder;

namespace {

struct GridLayout {
    const char* Name;
    Integer Left, Top, Width, Height, TabOrder;
    std::vector<Integer> ColWidths;
    std::vector<String> Headers;
};

const GridLayout kGrids[] = {
    {"AdvStringGrid1", 8, 8, 760, 173, 0, {32, 62, 60, 57, 60, 60, 70, 70, 123, 72, 96},
     {u"", u"Normal", u"IntSpin", u"YearSpin", u"MonthSpin", u"DOWSpin", u"MonthCombo", u"DOWCombo", u"TZCombo",
      u"EMUCombo", u"CountryCombo"}},
    {"AdvStringGrid2", 7, 196, 761, 155, 1, {32, 60, 60, 60, 41, 60, 64, 60, 70, 91, 60, 99},
     {u"", u"Normal", u"Nuv Edit", u"Pos Edit", u"Int Edit", u"Float Edit", u"Percent Edit", u"IP Edit",
      u"Font combo", u"Color combo", u"HexEdit", u"Lookup Edit"}},
    {"AdvStringGrid3", 7, 361, 761, 155, 2, {32, 60, 60, 60, 180, 114, 76, 64},
     {u"", u"Normal", u"Date Edit", u"Time Edit", u"Date/Time Edit", u"Complex Edit", u"Currency Edit",
      u"FractEdit"}},
};

TEST(DemoWindow, CaptionGeometryAndGridsAsDescribed)
{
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
    ASSERT_EQ(grids.size(), 3);
    const TAdvStringGrid* fields[] = {form->AdvStringGrid1, form->AdvStringGrid2, form->AdvStringGrid3};
    for (std::size_t i = 0; i < 3; ++i) {
        const GridLayout& want = kGrids[i];
        SCOPED_TRACE(want.Name);
        const TAdvStringGrid* g = fields[i];
        ASSERT_TRUE(grids.contains(const_cast<TAdvStringGrid*>(g)));
        EXPECT_EQ(g->GetName(), FromUtf8(want.Name));
        EXPECT_EQ(form->FindComponent(FromUtf8(want.Name)), g);
        EXPECT_EQ(g->GetBoundsRect(), Bounds(want.Left, want.Top, want.Width, want.Height));
        EXPECT_EQ(g->GetTabOrder(), want.TabOrder);
        ASSERT_EQ(g->GetColCount(), static_cast<Integer>(want.ColWidths.size()));
        EXPECT_EQ(g->GetRowCount(), 6);
        EXPECT_EQ(g->GetFixedCols(), 1);
        EXPECT_EQ(g->GetFixedRows(), 1);
        EXPECT_EQ(g->GetFixedColWidth(), 32);
        EXPECT_EQ(g->GetDefaultRowHeight(), 21);
        EXPECT_EQ(g->GetRowHeights(0), 21);
        for (Integer r = 1; r < 6; ++r) EXPECT_EQ(g->GetRowHeights(r), 23);
        for (Integer c = 0; c < g->GetColCount(); ++c) {
            EXPECT_EQ(g->GetColWidths(c), want.ColWidths[static_cast<std::size_t>(c)]) << "column " << c;
            EXPECT_EQ(g->Cells(c, 0), want.Headers[static_cast<std::size_t>(c)]) << "column " << c;
            for (Integer r = 1; r < 6; ++r) EXPECT_EQ(g->Cells(c, r), u"");
        }
        // Headers as the view shows them.
        for (Integer c = 1; c < g->GetColCount(); ++c) {
            EXPECT_EQ(g->model()->headerData(c - 1, Qt::Horizontal).toString().toStdU16String(),
                      want.Headers[static_cast<std::size_t>(c)]);
            EXPECT_EQ(g->horizontalHeader()->sectionSize(c - 1), want.ColWidths[static_cast<std::size_t>(c)]);
        }
        EXPECT_EQ(g->horizontalHeader()->height(), 21);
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
        EXPECT_TRUE(static_cast<bool>(g->GetOnGetEditorType()));
    }
}

TEST(DemoWindow, RendersHeadlessToAPicture)
{
    QTemporaryDir empty;
    InFolder folder(empty.path());
    auto form = CreateDemoForm();
    form->AdvStringGrid2->SetCells(1, 1, u"typed text");
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QPixmap shot = form->grab();
    EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(770, 520));
    const QString dir = QStringLiteral(TARVIK_BINARY_DIR "/artifacts");
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/demo-window.png")));

    // The fixed column and header are painted in the button face, data cells in white.
    const QImage img = shot.toImage();
    const QPoint dataCell = form->AdvStringGrid1->mapTo(form.get(),
        form->AdvStringGrid1->viewport()->mapTo(form->AdvStringGrid1,
            form->AdvStringGrid1->visualRect(form->AdvStringGrid1->model()->index(2, 3)).center()));
    EXPECT_EQ(img.pixelColor(dataCell), QColor(Qt::white));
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
        EXPECT_FALSE(g->EditCell(0, 1));
        EXPECT_FALSE(g->EditCell(1, 0));
        // A click starts the edit at once.
        const QRect cell = g->visualRect(g->model()->index(0, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(g->GetEditorMode());
        EXPECT_EQ(g->GetEditLink(), nullptr);
        auto* edit = dynamic_cast<QLineEdit*>(g->GetInplaceEditor());
        ASSERT_NE(edit, nullptr);
        SendText(edit, u"12");
        SendKeyClick(edit, VK_RETURN);
        EXPECT_EQ(g->Cells(1, 1), u"12");
        EXPECT_EQ(g->GetCol(), 2);
        QCoreApplication::processEvents();
    }
}

TEST(DemoWindow, FormCreateLoadsTheCountryTableFromTheCurrentFolder)
{
    {
        InFolder folder(QStringLiteral(TARVIK_BINARY_DIR "/bin"));
        ASSERT_TRUE(QFile::exists(QStringLiteral("nuvcountry.xml")));
        auto form = CreateDemoForm();
        EXPECT_GT(CountryTable.Count(), 100);
    }
    {
        QTemporaryDir empty;
        InFolder folder(empty.path());
        auto form = CreateDemoForm(); // no file: the window still opens, the table is empty
        EXPECT_EQ(CountryTable.Count(), 0);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
}

// -- the program's display check

struct DisplayCase {
    const char* Name;
    TDisplayEnvironment Env;
    bool Usable;
    const char* Platform;
};

TEST(DisplayCheck, ChoosesAReachablePlatformOrExplains)
{
    auto sockets = [](const std::string& Path, bool) {
        return Path == "/tmp/.X11-unix/X0" || Path == "/run/user/1/wayland-0";
    };
    auto plugins = [](const std::string& Name) { return Name != "wayland" && Name != "eglfs"; };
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
        EXPECT_EQ(d.Problem.empty(), c.Usable);
    }
}

} // namespace
