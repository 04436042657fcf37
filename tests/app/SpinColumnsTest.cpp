// The spinner columns of the demonstration window's first grid ("IntSpin", "YearSpin",
// "MonthSpin", "DOWSpin"), used as a person would: clicks on cells and on the spin
// buttons (held ones paced by a hand-driven clock), typing, and every key that ends an
// edit, with fixed regional settings.
#include "app/AppTestUtil.h"
#include "app/Main.h"
#include "compute/TarvikDateTime.h"
#include "editors/ManualRepeatClock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/LocaleTranslation.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace tarvik;

namespace {

using test::Settle;

constexpr Integer kIntSpin = 2, kYear = 3, kMonth = 4, kDOW = 5; // first grid

using test::UseLocale;

class SpinColumns : public test::DemoWindowTest {
protected:
    void SetUp() override { UseLocale("en_US"); }
    // The window of the first grid, made once the locale of the test is in force.
    void OpenWindow() { DemoWindowTest::OpenWindow(1); }

    // Clicks the cell and types over what its spinner shows.
    void TypeInto(Integer ACol, Integer ARow, const String& Text)
    {
        Click(ACol, ARow);
        Key('A', {ssCtrl});
        Key(VK_DELETE);
        Type(Text);
    }
    // The spinner of the edit in progress, and its field's text.
    TNuvSpinPanel* Spinner() const { return dynamic_cast<TNuvSpinPanel*>(grid->GetInplaceEditor()); }
    String Field() const { return Spinner() ? Spinner()->InnerEdit()->WindowText() : u"(no editor)"; }

    TScopedClock clock{EncodeDateTime(2011, 6, 15, 10, 0, 0, 0)};
    test::ManualRepeatClock repeat;
};

TEST_F(SpinColumns, LinksAreSetUpAsTheWindowDescribes)
{
    OpenWindow();
    struct Column {
        Integer Col;
        const char16_t* Header;
        TNuvStartNEditLink* Link;
        const char16_t* Name;
        bool LeftRight, UpDown, HomeEnd, PriorNext;
    };
    const Column columns[] = {
        {kIntSpin, u"IntSpin", form->NuvIntSpinEditLink, u"NuvIntSpinEditLink", true, true, true, false},
        {kYear, u"YearSpin", form->NuvYearSpinEditLink, u"NuvYearSpinEditLink", false, true, true, true},
        {kMonth, u"MonthSpin", form->NuvMonthSpinEditLink, u"NuvMonthSpinEditLink", false, true, true, true},
        {kDOW, u"DOWSpin", form->NuvDOWSpinEditLink, u"NuvDOWSpinEditLink", false, true, true, true},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(ToUtf8(c.Name));
        ASSERT_NE(c.Link, nullptr);
        EXPECT_EQ(grid->GetCells(c.Col, 0), c.Header);
        EXPECT_EQ(form->FindComponent(c.Name), c.Link);
        EXPECT_EQ(c.Link->GetUICtrl(), form->NuvUICtrl1);
        EXPECT_EQ(c.Link->GetUIUsage(), AllUIUsage);
        EXPECT_EQ(c.Link->GetWantKeyLeftRight(), c.LeftRight);
        EXPECT_EQ(c.Link->GetWantKeyUpDown(), c.UpDown);
        EXPECT_EQ(c.Link->GetWantKeyHomeEnd(), c.HomeEnd);
        EXPECT_EQ(c.Link->GetWantKeyPriorNext(), c.PriorNext);
        EXPECT_FALSE(c.Link->GetWantKeyReturn() || c.Link->GetWantKeyEscape());
        EXPECT_EQ(c.Link->GetEditStyle(), esInplace);
        EXPECT_FALSE(c.Link->GetNull());
        Click(c.Col, 1);
        EXPECT_EQ(grid->GetActiveLink(), c.Link);
        ASSERT_NE(Spinner(), nullptr);
        // The controller's look: its null text and flat frame.
        EXPECT_EQ(Spinner()->GetNullStr(), u"<empty>");
        EXPECT_EQ(QApplication::focusWidget(), Spinner()->InnerEdit()->Widget());
        Key(VK_ESCAPE);
    }
    EXPECT_FALSE(form->NuvIntSpinEditLink->GetShowThousandSeparators());
    EXPECT_EQ(form->NuvYearSpinEditLink->GetYearCutOff(), 0);
    EXPECT_EQ(form->NuvMonthSpinEditLink->GetMonth(), 2);
    EXPECT_EQ(form->NuvDOWSpinEditLink->GetDOW(), 5);
}

TEST_F(SpinColumns, UpAndDownStepTheIntSpinValueAndStayInTheCell)
{
    OpenWindow();
    grid->SetCells(kIntSpin, 2, u"41");
    Click(kIntSpin, 2);
    ASSERT_NE(Spinner(), nullptr);
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_DOWN);
    EXPECT_EQ(Field(), u"42");
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetRow(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Spinner()->InnerEdit()->Widget());
    // Left and Right belong to the field; Page Up ends this column's edit (without a
    // step) and the grid moves as it does for that key.
    Key(VK_LEFT);
    EXPECT_TRUE(grid->GetEditorMode());
    Key(VK_PRIOR);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kIntSpin, 2), u"42");

    // The year, month and weekday columns take the page keys for stepping.
    grid->SetCells(kYear, 2, u"1999");
    Click(kYear, 2);
    Key(VK_PRIOR);
    Key(VK_UP);
    EXPECT_EQ(Field(), u"2010");
    Key(VK_NEXT, {ssCtrl});
    EXPECT_EQ(Field(), u"1900");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kYear, 2), u"1900");
}

TEST_F(SpinColumns, ClickingAndHoldingASpinButtonStepsAndRepeats)
{
    OpenWindow();
    grid->SetCells(kIntSpin, 1, u"10");
    Click(kIntSpin, 1);
    ASSERT_NE(Spinner(), nullptr);
    QWidget* up = Spinner()->UpBtn()->Widget();
    QWidget* down = Spinner()->DownBtn()->Widget();
    EXPECT_TRUE(up->isVisible());
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(Field(), u"11");
    QTest::mousePress(down, Qt::LeftButton, {}, down->rect().center());
    EXPECT_EQ(Field(), u"10");
    repeat.Advance(1000); // two more at 400 and 800 ms
    EXPECT_EQ(Field(), u"8");
    QTest::mouseRelease(down, Qt::LeftButton, {}, down->rect().center());
    repeat.Advance(1000);
    EXPECT_EQ(Field(), u"8");
    // The buttons take no focus: the edit goes on in the cell.
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(QApplication::focusWidget(), Spinner()->InnerEdit()->Widget());
    test::SaveArtifact(form->grab(), "spin-columns.png");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kIntSpin, 1), u"8");

    // Held on the weekday spinner, the steps wrap around the week.
    grid->SetCells(kDOW, 1, u"Fri");
    Click(kDOW, 1);
    ASSERT_NE(Spinner(), nullptr);
    up = Spinner()->UpBtn()->Widget();
    QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
    repeat.Advance(1200);
    QTest::mouseRelease(up, Qt::LeftButton, {}, up->rect().center());
    EXPECT_EQ(Field(), u"Tue"); // Sat at the press, then Sun, Mon, Tue
    Key(VK_TAB);
    EXPECT_EQ(grid->GetCells(kDOW, 1), u"Tue");
}

TEST_F(SpinColumns, SpinnersWrapAndTakeTypedNames)
{
    OpenWindow();
    grid->SetCells(kMonth, 1, u"Dec");
    Click(kMonth, 1);
    Key(VK_UP);
    EXPECT_EQ(Field(), u"Jan");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kMonth, 1), u"Jan");

    TypeInto(kMonth, 2, u"sept");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kMonth, 2), u"Sep");
    TypeInto(kMonth, 3, u"13");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kMonth, 3), u"Dec");

    grid->SetCells(kDOW, 1, u"Sun");
    Click(kDOW, 1);
    Key(VK_DOWN);
    EXPECT_EQ(Field(), u"Sat");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kDOW, 1), u"Sat");
    TypeInto(kDOW, 2, u"wed");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kDOW, 2), u"Wed");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SpinColumns, NamesFollowTheRegionalSettings)
{
    UseLocale("nl_NL");
    OpenWindow();
    TypeInto(kMonth, 1, u"maa");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kMonth, 1), FormatSettings.ShortMonthNames[2]);
    TypeInto(kDOW, 1, u"zo");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kDOW, 1), FormatSettings.ShortDayNames[0]);
    // What a cell holds reads back as the same month.
    Click(kMonth, 1);
    Key(VK_UP);
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kMonth, 1), FormatSettings.ShortMonthNames[3]);
}

// Empty cells open on a value of the column's own and store it when left.
TEST_F(SpinColumns, EmptyCellsOpenOnTheirStartValue)
{
    OpenWindow();
    struct Case {
        Integer Col;
        const char16_t* Opens;
    };
    for (const Case& c : {Case{kIntSpin, u"0"}, Case{kYear, u"1900"}, Case{kMonth, u"Jan"}, Case{kDOW, u"Sun"}}) {
        SCOPED_TRACE(c.Col);
        Click(c.Col, 4);
        EXPECT_EQ(Field(), c.Opens);
        Click(1, 4); // leaves by a click on another cell, which edits that one
        EXPECT_EQ(Spinner(), nullptr);
        Key(VK_ESCAPE);
        EXPECT_EQ(grid->GetCells(c.Col, 4), c.Opens);
    }
}

// Every way out of the cell but Esc runs the spinner's exit first, so the cell gets the
// corrected value.
struct EndingCase {
    const char* Name;
    Integer Col;
    const char16_t* Typed;
    Word Key; // 0: a click on a "Normal" cell; 1: a click into another grid
    TShiftState Shift;
    const char16_t* Cell;
};

class SpinEnding : public SpinColumns, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(SpinEnding, StoresTheCorrectedValue)
{
    const EndingCase& c = GetParam();
    OpenWindow();
    TypeInto(c.Col, 2, c.Typed);
    ASSERT_TRUE(grid->GetEditorMode());
    if (c.Key == 0) {
        Click(1, 1);
    } else if (c.Key == 1) {
        test::ClickCell(*form->AdvStringGrid2, 1, 1);
        Settle();
    } else {
        Key(c.Key, c.Shift);
    }
    EXPECT_EQ(Spinner(), nullptr); // no spinner edit goes on (a clicked cell may edit)
    EXPECT_EQ(grid->GetCells(c.Col, 2), c.Cell);
    EXPECT_TRUE(messages.Messages().empty());
}

const EndingCase kEndings[] = {
    {"IntEnter", kIntSpin, u"250", VK_RETURN, {}, u"100"},
    {"IntTab", kIntSpin, u"-5", VK_TAB, {}, u"0"},
    {"IntShiftTab", kIntSpin, u"77", VK_TAB, {ssShift}, u"77"},
    {"IntPageDown", kIntSpin, u"123456789012345678901234567890", VK_NEXT, {}, u"100"},
    {"IntClickOnACell", kIntSpin, u"007", 0, {}, u"7"},
    {"IntClickIntoAnotherGrid", kIntSpin, u"55", 1, {}, u"55"},
    {"YearEnter", kYear, u"11", VK_RETURN, {}, u"1911"},
    {"YearLeft", kYear, u"2200", VK_LEFT, {}, u"2100"},
    {"YearClick", kYear, u"1850", 0, {}, u"1900"},
    {"MonthRight", kMonth, u"ap", VK_RIGHT, {}, u"Apr"},
    {"MonthTab", kMonth, u"nothing", VK_TAB, {}, u"Jan"},
    {"MonthClickIntoAnotherGrid", kMonth, u"7", 1, {}, u"Jul"},
    {"DOWLeft", kDOW, u"th", VK_LEFT, {}, u"Thu"},
    {"DOWEnter", kDOW, u"8", VK_RETURN, {}, u"Sat"},
    {"DOWClick", kDOW, u"", 0, {}, u"Sun"},
};
INSTANTIATE_TEST_SUITE_P(Spin, SpinEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingCase>& i) { return std::string(i.param.Name); });

TEST_F(SpinColumns, EscRestoresTheCell)
{
    OpenWindow();
    struct Case {
        Integer Col;
        const char16_t* Cell;
    };
    for (const Case& c : {Case{kIntSpin, u"7"}, Case{kYear, u"1999"}, Case{kMonth, u"Mar"}, Case{kDOW, u"Mon"},
                          Case{kMonth, u""}}) {
        SCOPED_TRACE(ToUtf8(c.Cell));
        grid->SetCells(c.Col, 3, c.Cell);
        Click(c.Col, 3);
        ASSERT_TRUE(grid->GetEditorMode());
        Key(VK_UP);
        Key(VK_UP);
        Key(VK_ESCAPE);
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(c.Col, 3), c.Cell);
        EXPECT_TRUE(grid->hasFocus());
    }
}

// A cell that holds no integer cannot be loaded into the number spinners: the user sees
// the platform's conversion message, the edit does not start and the cell keeps its
// text. Month and weekday cells are read tolerantly: a name of no month opens on January.
TEST_F(SpinColumns, BadCellTextIsReportedOrReadTolerantly)
{
    OpenWindow();
    grid->SetCells(kIntSpin, 1, u"twelve");
    Click(kIntSpin, 1);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(Shown(), std::vector<String>{u"'twelve' is not a valid integer value"});
    EXPECT_EQ(grid->GetCells(kIntSpin, 1), u"twelve");

    messages.Clear();
    grid->SetCells(kYear, 1, u"19x9");
    Click(kYear, 1);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(Shown(), std::vector<String>{u"'19x9' is not a valid integer value"});

    messages.Clear();
    grid->SetCells(kMonth, 1, u"Smarch");
    Click(kMonth, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(Field(), u"Jan");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kMonth, 1), u"Jan");
    EXPECT_TRUE(messages.Messages().empty());
    // The grid goes on working after a refused start.
    grid->SetCells(kIntSpin, 2, u"3");
    Click(kIntSpin, 2);
    Key(VK_UP);
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kIntSpin, 2), u"4");
}

} // namespace
