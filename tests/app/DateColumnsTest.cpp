// The demo's date columns ("Date Edit", "Time Edit", "Date/Time Edit" of the third grid)
// and its month, weekday and time-zone pickers ("MonthCombo", "DOWCombo", "TZCombo" of
// the first), used as a person does: clicks, typing and keys, with the clock fixed at
// Wednesday 15 June 2011 10:00 and fixed regional settings.
#include "app/AppTestUtil.h"
#include "app/Main.h"
#include "compute/TarvikDateTime.h"
#include "platform/rtl/LocaleTranslation.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <tuple>

using namespace tarvik;

namespace {

using test::Settle;

constexpr Integer kDate = 2, kTime = 3, kDateTime = 4;       // third grid
constexpr Integer kMonth = 6, kDOW = 7, kTZ = 8;              // first grid

using test::UseLocale;

class DateColumns : public test::DemoWindowTest {
protected:
    void SetUp() override
    {
        UseLocale("en_US");
        OpenWindow(3);
    }

    // Clicks the cell and types over what its editor shows.
    void EditCell(TAdvStringGrid* G, Integer ACol, Integer ARow, const String& Text)
    {
        Click(G, ACol, ARow);
        Key('A', {ssCtrl});
        Key(VK_DELETE);
        Type(Text);
    }

    TScopedClock clock{EncodeDateTime(2011, 6, 15, 10, 0, 0, 0)};
};

TEST_F(DateColumns, LinksAreSetUpAsTheWindowDescribes)
{
    struct Want {
        const char16_t* Name;
        TNuvStartEditLink* Link;
        TAdvStringGrid* Grid;
        Integer Col;
    };
    const Want links[] = {
        {u"NuvMonthComboBoxEditLink", form->NuvMonthComboBoxEditLink, form->AdvStringGrid1, kMonth},
        {u"NuvDowComboBoxEditLink", form->NuvDowComboBoxEditLink, form->AdvStringGrid1, kDOW},
        {u"NuvTZComboBoxEditLink", form->NuvTZComboBoxEditLink, form->AdvStringGrid1, kTZ},
        {u"NuvDateEditLink", form->NuvDateEditLink, form->AdvStringGrid3, kDate},
        {u"NuvTimeEditLink", form->NuvTimeEditLink, form->AdvStringGrid3, kTime},
        {u"NuvDateTimeEditLink", form->NuvDateTimeEditLink, form->AdvStringGrid3, kDateTime},
    };
    for (const Want& w : links) {
        SCOPED_TRACE(ToUtf8(w.Name));
        ASSERT_NE(w.Link, nullptr);
        EXPECT_EQ(form->FindComponent(w.Name), w.Link);
        EXPECT_EQ(w.Link->GetUICtrl(), form->NuvUICtrl1);
        EXPECT_EQ(w.Link->GetUIUsage(), AllUIUsage);
        EXPECT_FALSE(w.Link->GetWantKeyLeftRight());
        EXPECT_TRUE(w.Link->GetWantKeyUpDown() && w.Link->GetWantKeyHomeEnd() && w.Link->GetWantKeyPriorNext());
        EXPECT_FALSE(w.Link->GetWantKeyReturn() || w.Link->GetWantKeyEscape());
        EXPECT_EQ(w.Link->GetEditStyle(), esInplace);
        Click(w.Grid, w.Col, 1);
        EXPECT_EQ(w.Grid->GetActiveLink(), w.Link);
        Key(VK_ESCAPE);
    }
    EXPECT_EQ(form->NuvMonthComboBoxEditLink->GetMonth(), 2);
    EXPECT_EQ(form->NuvDowComboBoxEditLink->GetDOW(), 5);
    EXPECT_FALSE(form->NuvDateEditLink->GetNull() || form->NuvDateEditLink->GetBoundsEnabled()
                 || form->NuvDateEditLink->GetBoundsYearEnabled());
    EXPECT_EQ(form->NuvDateEditLink->GetFormatDateType(), edfShortDate);
    EXPECT_EQ(form->NuvTimeEditLink->GetFormatTimeType(), etfShortTime);
    const TNuvDateTimeEditLink& dt = *form->NuvDateTimeEditLink;
    EXPECT_EQ((std::vector<Word>{dt.GetDay(), dt.GetMonth(), dt.GetYear(), dt.GetHour(), dt.GetMinute(),
                                 dt.GetSecond(), dt.GetMillisecond()}),
              (std::vector<Word>{24, 2, 2005, 14, 52, 51, 141}));
}

struct TypedDate {
    const char* Locale;
    const char16_t* Typed;
    const char16_t* Cell;
};

TEST_F(DateColumns, DateEditTakesWhatPeopleTypeAndStoresTheRegionalShortDate)
{
    const TypedDate cases[] = {
        // month first
        {"en_US", u"12-31-99", u"12/31/1999"},
        {"en_US", u"123199", u"12/31/1999"},
        {"en_US", u"dec 31", u"12/31/2011"},
        {"en_US", u"dec 31 1999", u"12/31/1999"},
        {"en_US", u"today", u"6/15/2011"},
        {"en_US", u"+3", u"6/18/2011"},
        // day first
        {"nl_NL", u"31-12-99", u"31-12-1999"},
        {"nl_NL", u"311299", u"31-12-1999"},
        {"nl_NL", u"31 dec", u"31-12-2011"},
        {"nl_NL", u"31 december 1999", u"31-12-1999"},
        {"nl_NL", u"today", u"15-06-2011"},
        {"de_DE", u"31.12.99", u"31.12.1999"},
        {"de_DE", u"31 dez", u"31.12.2011"},
        {"de_DE", u"+3", u"18.06.2011"},
    };
    TAdvStringGrid* grid = form->AdvStringGrid3;
    Integer row = 1;
    for (const TypedDate& c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + ToUtf8(c.Typed));
        UseLocale(c.Locale);
        EditCell(grid, kDate, row, c.Typed);
        Key(VK_RETURN);
        EXPECT_TRUE(Shown().empty());
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(kDate, row), c.Cell);
        row = row % 5 + 1;
    }
}

TEST_F(DateColumns, WrongInputGetsAClearMessageAndTheEditStaysOpen)
{
    struct Bad {
        Integer Col;
        const char16_t* Typed;
        const char16_t* Message;
    };
    const String forty(40, u'7');
    const Bad cases[] = {
        {kDate, u"2/31/2001", u"Invalid Date 2/31/2001"},
        {kDate, u"99/99/99", u"Invalid Date 99/99/99"},
        {kDate, u"0/0/0", u"Invalid Date 0/0/0"},
        {kDate, forty.c_str(), nullptr},
        {kTime, u"25:61", u"Invalid Time 25:61"},
        {kTime, u"2561", u"Invalid Time 2561"},
    };
    TAdvStringGrid* grid = form->AdvStringGrid3;
    for (const Bad& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Typed));
        grid->SetCells(c.Col, 2, u"");
        EditCell(grid, c.Col, 2, c.Typed);
        QWidget* editor = FocusWidget();
        messages.Clear();
        Click(grid, 1, 1); // away
        const String message = c.Message ? String(c.Message) : u"Invalid Date " + String(c.Typed);
        EXPECT_EQ(Shown(), std::vector<String>{message});
        EXPECT_TRUE(grid->GetEditorMode());
        EXPECT_EQ(FocusWidget(), editor);
        // Esc gives up: the cell keeps what it had.
        Key(VK_ESCAPE);
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(c.Col, 2), u"");
    }
}

TEST_F(DateColumns, BoundsPastTheCalendarAndOddPatternsNeverBreakTheEdit)
{
    TAdvStringGrid* grid = form->AdvStringGrid3;
    TNuvDateEditLink* link = form->NuvDateEditLink;
    // Every date lies below a lower bound past the year 9999; the message says so.
    link->SetBoundLower(3e6);
    link->SetBoundUpper(4e6);
    link->SetBoundsEnabled(true);
    EditCell(grid, kDate, 1, u"6/1/2011");
    Click(grid, 1, 1);
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is below the acceptable limit of 3000000"});
    Key(VK_ESCAPE);
    messages.Clear();
    // Year bounds past the editor's range are clamped: 1900 to 65535 lets 2011 through.
    link->SetBoundLowerYear(1900);
    link->SetBoundUpperYear(100000);
    link->SetBoundsYearEnabled(true);
    EditCell(grid, kDate, 1, u"6/1/2011");
    Click(grid, 1, 1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(grid->GetCells(kDate, 1), u"6/1/2011");
    Key(VK_ESCAPE);

    // An empty pattern writes the default date-time form; one of literals only writes
    // its literals, and reads what is typed all the same.
    link->SetBoundsYearEnabled(false);
    link->SetBoundsEnabled(false);
    link->SetFormatDateType(edfCustom);
    const std::pair<const char16_t*, const char16_t*> patterns[] = {{u"", u"6/2/2011"}, {u"'no date'", u"no date"}};
    for (const auto& [pattern, cell] : patterns) {
        SCOPED_TRACE(ToUtf8(pattern));
        link->SetFormatDate(pattern);
        EditCell(grid, kDate, 2, u"6/2/2011");
        Click(grid, 1, 1);
        EXPECT_TRUE(Shown().empty()) << ToUtf8(Shown().front());
        EXPECT_EQ(grid->GetCells(kDate, 2), cell);
        // The cell opens again and is left as it is.
        Click(grid, kDate, 2);
        Click(grid, 1, 1);
        EXPECT_EQ(grid->GetCells(kDate, 2), cell);
        Key(VK_ESCAPE);
    }
}

// Text the editors cannot read (a word, a date written under other regional settings)
// is neither read as 30 December 1899 or midnight nor rewritten: leaving reports it and
// keeps the edit open, Esc leaves the cell as it was.
TEST_F(DateColumns, CellTextTheEditorsCannotReadIsReportedAndKept)
{
    TAdvStringGrid* grid = form->AdvStringGrid3;
    UseLocale("de_DE");
    EditCell(grid, kDate, 1, u"31.12.2011");
    Key(VK_RETURN);
    ASSERT_EQ(grid->GetCells(kDate, 1), u"31.12.2011");
    UseLocale("en_US");
    grid->SetCells(kDate, 2, u"n/a");
    grid->SetCells(kTime, 1, u"n/a");
    const std::tuple<Integer, Integer, const char16_t*, const char16_t*> cells[] = {
        {kDate, 1, u"31.12.2011", u"Invalid Date 31.12.2011"},
        {kDate, 2, u"n/a", u"Invalid Date n/a"},
        {kTime, 1, u"n/a", u"Invalid Time n/a"},
    };
    for (const auto& [col, row, cell, message] : cells) {
        SCOPED_TRACE(ToUtf8(cell));
        Click(grid, col, row);
        QWidget* editor = FocusWidget();
        messages.Clear();
        Key(VK_RETURN);
        EXPECT_EQ(Shown(), std::vector<String>{message});
        EXPECT_TRUE(grid->GetEditorMode());
        EXPECT_EQ(FocusWidget(), editor);
        EXPECT_EQ(grid->GetCells(col, row), cell);
        Key(VK_ESCAPE);
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(col, row), cell);
    }
}

TEST_F(DateColumns, TimeEditStoresTheRegionalShortTime)
{
    TAdvStringGrid* grid = form->AdvStringGrid3;
    EditCell(grid, kTime, 1, u"1430");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kTime, 1), u"2:30 PM");
    UseLocale("de_DE");
    EditCell(grid, kTime, 2, u"0905");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kTime, 2), u"09:05");
    // An empty cell left alone stays empty.
    Click(grid, kTime, 3);
    Click(grid, 1, 3);
    EXPECT_EQ(grid->GetCells(kTime, 3), u"");
}

TEST_F(DateColumns, DateTimeEditOpensOnTheLinksValueAndRoundTrips)
{
    TAdvStringGrid* grid = form->AdvStringGrid3;
    for (const char* locale : {"en_US", "de_DE", "nl_NL", "ja_JP", "ar_EG"}) {
        SCOPED_TRACE(locale);
        UseLocale(locale);
        grid->SetCells(kDateTime, 1, u"");
        Click(grid, kDateTime, 1);
        auto* edit = dynamic_cast<TNuvDateTimeEdit*>(grid->GetInplaceEditor());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetAsDateTime(), EncodeDateTime(2005, 2, 24, 14, 52, 51, 141));
        EXPECT_EQ(FocusWidget(), edit->DateEdit()->Widget());
        Click(grid, 1, 1);
        const String written = DateTimeToStr(EncodeDateTime(2005, 2, 24, 14, 52, 51, 0));
        EXPECT_EQ(grid->GetCells(kDateTime, 1), written);
        // Opened and left as it is, the cell keeps its text.
        Click(grid, kDateTime, 1);
        Click(grid, 1, 1);
        EXPECT_EQ(grid->GetCells(kDateTime, 1), written);
    }
}

TEST_F(DateColumns, DateTimeEditTakesBothPartsAndLeavesTheGridOnTab)
{
    TAdvStringGrid* grid = form->AdvStringGrid3;
    Click(grid, kDateTime, 2);
    auto* edit = dynamic_cast<TNuvDateTimeEdit*>(grid->GetInplaceEditor());
    ASSERT_NE(edit, nullptr);
    // The parts share the cell.
    EXPECT_EQ(edit->Widget()->width(), grid->CellRect(kDateTime, 2).Width() - 1);
    Key('A', {ssCtrl});
    Type(u"dec 31 1999");
    Key(VK_TAB);
    EXPECT_EQ(FocusWidget(), edit->TimeEdit()->Widget());
    Type(u"2359");
    test::SaveArtifact(form->grab(), "demo-datetime-edit.png");
    Key(VK_TAB);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kDateTime, 2), u"12/31/1999 11:59:00 PM");
    // Ctrl+N empties the value: the cell is left empty.
    Click(grid, kDateTime, 2);
    Key('N', {ssCtrl});
    Click(grid, 1, 2);
    EXPECT_EQ(grid->GetCells(kDateTime, 2), u"");
}

// The date part emptied: the cell is left empty, never 30 December 1899. Ctrl+N and a
// date typed: that date.
TEST_F(DateColumns, DateTimeEditEmptiedOrTypedAfterCtrlN)
{
    TAdvStringGrid* grid = form->AdvStringGrid3;
    grid->SetCells(kDateTime, 3, u"2/24/2005 2:52:51 PM");
    Click(grid, kDateTime, 3);
    Key('A', {ssCtrl});
    Key(VK_DELETE);
    Key(VK_RETURN);
    EXPECT_EQ(Shown(), std::vector<String>{});
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kDateTime, 3), u"");

    Click(grid, kDateTime, 3);
    Key('N', {ssCtrl});
    Type(u"12/31/1999");
    Key(VK_RETURN);
    EXPECT_EQ(Shown(), std::vector<String>{});
    EXPECT_EQ(grid->GetCells(kDateTime, 3), u"12/31/1999");
}

TEST_F(DateColumns, MonthAndWeekdayPickersOpenOnTheLinksValueAndStoreTheLongName)
{
    TAdvStringGrid* grid = form->AdvStringGrid1;
    for (const char* locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        UseLocale(locale);
        const Integer row = locale[0] == 'e' ? 1 : 2;
        Click(grid, kMonth, row);
        auto* month = dynamic_cast<TNuvMonthComboBox*>(grid->GetInplaceEditor());
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->GetMonth(), 2);
        Key(VK_DOWN);
        Click(grid, 1, row);
        EXPECT_EQ(grid->GetCells(kMonth, row), FormatSettings.LongMonthNames[2]);

        Click(grid, kDOW, row);
        auto* dow = dynamic_cast<TNuvDOWComboBox*>(grid->GetInplaceEditor());
        ASSERT_NE(dow, nullptr);
        EXPECT_EQ(dow->GetText(), FormatSettings.LongDayNames[4]); // Thursday
        Key('A', {ssCtrl});
        Type(u"2"); // a typed number selects its weekday when left
        Click(grid, 1, row);
        EXPECT_EQ(grid->GetCells(kDOW, row), FormatSettings.LongDayNames[1]);
    }
    // A stored name opens on its entry; Esc on an empty cell leaves it empty.
    UseLocale("en_US");
    grid->SetCells(kMonth, 3, u"November");
    Click(grid, kMonth, 3);
    EXPECT_EQ(dynamic_cast<TNuvMonthComboBox*>(grid->GetInplaceEditor())->GetMonth(), 11);
    Key(VK_ESCAPE);
    Click(grid, kMonth, 4);
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_EQ(grid->GetCells(kMonth, 4), u"");
}

TEST_F(DateColumns, TZComboListsTheSystemsZonesWestToEastAndStoresTheDisplayName)
{
    TAdvStringGrid* grid = form->AdvStringGrid1;
    Click(grid, kTZ, 1);
    auto* tz = dynamic_cast<TNuvTZComboBox*>(grid->GetInplaceEditor());
    ASSERT_NE(tz, nullptr);
    const TNuvTimeZoneArray& zones = tz->Zones();
    ASSERT_GT(zones.size(), 100u);
    ASSERT_EQ(tz->GetItems()->Count(), static_cast<Integer>(zones.size()));
    for (std::size_t i = 1; i < zones.size(); ++i) EXPECT_GE(zones[i - 1].Bias, zones[i].Bias) << i;
    EXPECT_EQ(tz->GetItems()->Get(0), zones[0].DisplayName);
    EXPECT_EQ(tz->GetItemIndex(), -1); // an empty cell selects no zone

    // Typing a zone's name selects it; the cell gets its display name.
    const Integer tokyo = TimeZoneIndexOfKeyName(zones, u"Asia/Tokyo");
    ASSERT_GE(tokyo, 0);
    const String tokyoName = zones[static_cast<std::size_t>(tokyo)].DisplayName;
    Type(u"asia/tokyo");
    Click(grid, 1, 1);
    EXPECT_EQ(grid->GetCells(kTZ, 1), tokyoName);
    EXPECT_EQ(tokyoName, u"(UTC+09:00) Asia/Tokyo");

    // Reopened, the cell's zone is selected; the list drops down on it.
    Click(grid, kTZ, 1);
    tz = dynamic_cast<TNuvTZComboBox*>(grid->GetInplaceEditor());
    ASSERT_NE(tz, nullptr);
    EXPECT_EQ(tz->GetItemIndex(), tokyo);
    EXPECT_EQ(tz->GetKeyName(), u"Asia/Tokyo");
    EXPECT_EQ(tz->GetBIAS(), -540);
    tz->SetDroppedDown(true);
    Settle();
    test::SaveArtifact(tz->view()->window()->grab(), "demo-tz-dropdown.png");
    Key(VK_DOWN);
    Key(VK_RETURN);
    Click(grid, 1, 2);
    EXPECT_EQ(grid->GetCells(kTZ, 1), zones[static_cast<std::size_t>(tokyo) + 1].DisplayName);

    // A name that is no zone leaves the cell empty.
    grid->SetCells(kTZ, 3, u"Atlantis");
    Click(grid, kTZ, 3);
    Click(grid, 1, 3);
    EXPECT_EQ(grid->GetCells(kTZ, 3), u"");
}

} // namespace
