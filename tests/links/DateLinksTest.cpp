// The date, time and date-time links and the month, weekday and time-zone picker links:
// what each writes into a cell reads back, in every locale Qt knows where it matters.
#include "support/ModalAnswerer.h"
#include "LinkTestUtil.h"
#include "compute/TarvikDateTime.h"
#include "platform/rtl/LocaleTranslation.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

using namespace tarvik;
using namespace tarvik::test;

namespace {

TDateTime DT(Integer Y, Integer Mo, Integer D, Integer H, Integer Mi, Integer S, Integer Ms = 0)
{
    return EncodeDateTime(Y, Mo, D, H, Mi, S, Ms);
}

// A link driven by hand, outside a grid: its editor lives on a form.
template <class TLink>
struct HandDriven {
    HandDriven()
    {
        Link = new TLink(&Form);
        Link->CreateEditor(&Form);
        Link->SetProperties();
    }
    TForm Form{nullptr};
    TLink* Link = nullptr;
};

// Every locale: the date-time link writes the regional default text (which in 203 of
// Qt's locales is longer than 19 code units) and reads that whole text back to the same
// value, so a cell edited and left unchanged keeps its text.
TEST(DateTimeLinkLocales, WhatTheLinkWritesItReadsBack)
{
    GlobalsGuard guard;
    TScopedClock clock(DT(2011, 6, 15, 10, 0, 0));
    HandDriven<TNuvDateTimeEditLink> h;
    const TDateTime values[] = {DT(2005, 2, 24, 14, 52, 51), DT(2024, 12, 31, 0, 0, 0), DT(5, 3, 1, 0, 30, 1),
                                DT(9999, 12, 31, 23, 59, 59), DT(2011, 10, 9, 9, 5, 7)};
    std::vector<std::string> failures;
    int longer = 0;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        FormatSettings = FormatSettingsFromLocale(locale);
        if (DateTimeToStr(values[0]).size() > 19) ++longer;
        for (TDateTime v : values) {
            const String written = DateTimeToStr(v);
            std::string outcome;
            try {
                h.Link->SetEditorValue(written);
                const String back = h.Link->GetEditorValue();
                if (back == written && h.Link->GetEdit()->GetAsDateTime() == v) continue;
                outcome = "comes back as \"" + ToUtf8(back) + "\"";
            } catch (const Exception& e) {
                outcome = "raises " + ToUtf8(e.Message());
            }
            failures.push_back(locale.name().toStdString() + ": \"" + ToUtf8(written) + "\" " + outcome);
            break;
        }
    }
    std::string report;
    for (std::size_t i = 0; i < failures.size() && i < 20; ++i) report += failures[i] + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " locales do not round-trip, among them:\n" << report;
    EXPECT_GT(longer, 100); // the texts a 19-unit cut would have broken
}

TEST(DateTimeLink, ReadsTheWholeCellTextAndStartsOnItsOwnValueWhenEmpty)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    TScopedClock clock(DT(2011, 6, 15, 10, 0, 0));
    HandDriven<TNuvDateTimeEditLink> h;
    TNuvDateTimeEditLink& link = *h.Link;
    // The link starts on the clock; the demo's values replace it.
    EXPECT_EQ(link.GetYear(), 2011);
    EXPECT_EQ(link.GetHour(), 10);
    link.SetDay(24);
    link.SetMonth(2);
    link.SetYear(2005);
    link.SetHour(14);
    link.SetMinute(52);
    link.SetSecond(51);
    link.SetMillisecond(141);
    link.SetProperties();
    link.SetEditorValue(u"");
    EXPECT_EQ(link.GetEdit()->GetAsDateTime(), DT(2005, 2, 24, 14, 52, 51, 141));
    EXPECT_EQ(link.GetEditorValue(), u"2/24/2005 2:52:51 PM");
    // 20 code units: the PM is the 20th and decides the hour.
    link.SetEditorValue(u"2/24/2005 2:52:51 PM");
    EXPECT_EQ(link.GetEdit()->GetAsDateTime(), DT(2005, 2, 24, 14, 52, 51));
    // Midnight is written without a time.
    link.SetEditorValue(u"12/31/2024");
    EXPECT_EQ(link.GetEditorValue(), u"12/31/2024");
    // A null editor holds no date: the cell becomes empty, not 30 December 1899.
    link.GetEdit()->SetNull(true);
    EXPECT_EQ(link.GetEditorValue(), u"");
    // Text that names no date and time is refused by name.
    try {
        link.SetEditorValue(u"not a date");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"'not a date' is not a valid date and time");
    }
}

TEST(DateEditLink, HandsItsSettingsToTheEditor)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    HandDriven<TNuvDateEditLink> h;
    TNuvDateEditLink& link = *h.Link;
    // Year bounds beyond the editor's 16 bits reach it clamped, not wrapped round.
    link.SetBoundLowerYear(-5);
    link.SetBoundUpperYear(70000);
    link.SetBoundsEnabled(true);
    link.SetBoundsYearEnabled(true);
    link.SetFormatDateType(edfCustom);
    link.SetFormatDate(u"yyyy-mm-dd");
    link.SetNull(true);
    link.SetProperties();
    TNuvDateEdit* e = link.GetEdit();
    EXPECT_EQ(e->GetBoundLowerYear(), 0);
    EXPECT_EQ(e->GetBoundUpperYear(), 65535);
    EXPECT_TRUE(e->GetBoundsYearEnable());
    EXPECT_FALSE(e->GetBoundsEnabled());
    EXPECT_EQ(e->GetFormat(), u"yyyy-mm-dd");
    EXPECT_TRUE(e->GetNull());
    link.SetEditorValue(u"2011-3-5");
    EXPECT_EQ(link.GetEditorValue(), u"2011-03-05");
}

// Empty month and weekday cells open on January and Sunday in every locale: the regional
// short names of those two always read back as them.
TEST(EmptyCellNames, NameJanuaryAndSundayInEveryLocale)
{
    GlobalsGuard guard;
    std::vector<std::string> failures;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        FormatSettings = FormatSettingsFromLocale(locale);
        if (MonthFromName(EmptyCellMonthName()) != 1 || DayOfWeekFromName(EmptyCellDOWName()) != 1)
            failures.push_back(locale.name().toStdString() + ": " + ToUtf8(EmptyCellMonthName()) + " / " +
                               ToUtf8(EmptyCellDOWName()));
    }
    EXPECT_TRUE(failures.empty()) << failures.front();
    // "jan" and "zo", the names the links were written with, name nothing in many of them.
    FormatSettings = FormatSettingsFromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DayOfWeekFromName(u"zo"), 0);
    FormatSettings = FormatSettingsFromLocale(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(MonthFromName(u"jan"), 0);
}

TEST(PickerLinks, EmptyCellsOpenOnTheLinksValueInEveryLanguage)
{
    GlobalsGuard guard;
    TScopedClock clock(DT(2011, 6, 15, 10, 0, 0));
    for (QLocale locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                           QLocale(QLocale::Japanese, QLocale::Japan)}) {
        SCOPED_TRACE(locale.name().toStdString());
        FormatSettings = FormatSettingsFromLocale(locale);
        HandDriven<TNuvMonthComboBoxEditLink> month;
        month.Link->SetMonth(2);
        month.Link->SetProperties();
        month.Link->SetEditorValue(u"");
        EXPECT_EQ(month.Link->GetEditorValue(), FormatSettings.LongMonthNames[1]);
        // A cell written in this language opens on its month.
        month.Link->SetEditorValue(FormatSettings.LongMonthNames[10]);
        EXPECT_EQ(month.Link->GetEdit()->GetMonth(), 11);

        HandDriven<TNuvDowComboBoxEditLink> dow;
        dow.Link->SetDOW(5);
        dow.Link->SetProperties();
        dow.Link->SetEditorValue(u"");
        EXPECT_EQ(dow.Link->GetEditorValue(), FormatSettings.LongDayNames[4]); // Thursday
        dow.Link->SetEditorValue(FormatSettings.LongDayNames[0]);
        EXPECT_EQ(dow.Link->GetEdit()->GetDOW(), 1);
    }
}

// ============================================================================
// The date-time link in a grid: its two parts and the grid's ending keys.

class DateTimeLinkGrid : public LinkGridFixture<TNuvDateTimeEditLink> {
protected:
    void SetUp() override
    {
        UseEnglishFormat();
        LinkGridFixture::SetUp();
    }
    TScopedClock clock{DT(2011, 6, 15, 10, 0, 0)};
    AnsweredMessages messages;
};

TEST_F(DateTimeLinkGrid, TabCrossesToTheTimePartThenEndsTheEdit)
{
    grid->SetCells(2, 1, u"6/15/2011 2:30:15 PM");
    Click(2, 1);
    TNuvDateTimeEdit* edit = link->GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), edit->DateEdit()->Widget());
    // The parts share the cell.
    EXPECT_EQ(edit->Widget()->width(), grid->CellRect(2, 1).Width() - 1);
    Key(VK_TAB);
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(QApplication::focusWidget(), edit->TimeEdit()->Widget());
    Type(u"1645"); // selected on entry: replaced
    Key(VK_TAB, {ssShift});
    EXPECT_EQ(QApplication::focusWidget(), edit->DateEdit()->Widget());
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"6/15/2011 4:45:00 PM");
}

TEST_F(DateTimeLinkGrid, AnImpossibleDateKeepsTheEditOpenAndACellThatIsNoDateIsRefused)
{
    Click(2, 2);
    ASSERT_NE(link->GetEdit(), nullptr);
    EditorForm::Key('A', {ssCtrl});
    Type(u"2/31/2011");
    messages.Clear();
    ClickAway();
    EXPECT_TRUE(grid->GetEditorMode());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text, u"Invalid Date 2/31/2011");
    EXPECT_EQ(QApplication::focusWidget(), link->GetEdit()->DateEdit()->Widget());
    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 2), u"");

    // A cell that names no date and time: the message, and no edit.
    grid->SetCells(3, 1, u"tomorrow-ish");
    messages.Clear();
    Click(3, 1);
    EXPECT_FALSE(grid->GetEditorMode());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text, u"'tomorrow-ish' is not a valid date and time");
    EXPECT_EQ(grid->GetCells(3, 1), u"tomorrow-ish");
}

TEST_F(DateTimeLinkGrid, AnEmptiedDateLeavesTheCellEmptyUnlessATimeWasTyped)
{
    const String cell = u"6/15/2011 2:30:15 PM";
    // The date part emptied, the time left as it is, or both emptied: the cell empties.
    for (bool timeToo : {false, true}) {
        SCOPED_TRACE(timeToo ? "both" : "date");
        grid->SetCells(2, 1, cell);
        Click(2, 1);
        ASSERT_NE(link->GetEdit(), nullptr);
        Key('A', {ssCtrl});
        Key(VK_DELETE);
        if (timeToo) {
            Key(VK_TAB);
            Key(VK_DELETE); // the time part's text is selected on entry
            Key(VK_TAB, {ssShift});
        }
        Key(VK_RETURN);
        EXPECT_TRUE(messages.Texts().empty());
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(2, 1), u"");
    }

    // A time typed to no date names no date and time: refused, the date part keeps the
    // focus, and a date typed then goes in with the time.
    grid->SetCells(2, 1, cell);
    Click(2, 1);
    Key('A', {ssCtrl});
    Key(VK_DELETE);
    Key(VK_TAB);
    Type(u"1645");
    Key(VK_RETURN);
    EXPECT_EQ(messages.Texts(), std::vector<String>{u"Invalid Date"});
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(QApplication::focusWidget(), link->GetEdit()->DateEdit()->Widget());
    EXPECT_EQ(grid->GetCells(2, 1), cell);
    Type(u"6/20/2011");
    Key(VK_RETURN);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"6/20/2011 4:45:00 PM");
    // Esc after the refusal keeps the cell.
    messages.Clear();
    Click(2, 1);
    Key('A', {ssCtrl});
    Key(VK_DELETE);
    Key(VK_TAB);
    Type(u"1");
    ClickAway();
    EXPECT_EQ(messages.Texts(), std::vector<String>{u"Invalid Date"});
    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"6/20/2011 4:45:00 PM");
}

// After Ctrl+N the editor holds what is typed next: a date alone is that day (midnight,
// written without a time); a time alone has no date and is refused.
TEST_F(DateTimeLinkGrid, TypingAfterCtrlNIsTheValue)
{
    grid->SetCells(2, 1, u"6/15/2011 2:30:15 PM");
    Click(2, 1);
    ASSERT_NE(link->GetEdit(), nullptr);
    Key('N', {ssCtrl});
    EXPECT_TRUE(link->GetEdit()->GetNull());
    Type(u"12/31/1999");
    EXPECT_FALSE(link->GetEdit()->GetNull());
    EXPECT_EQ(link->GetEdit()->TimeEdit()->WindowText(), u"");
    Key(VK_RETURN);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(grid->GetCells(2, 1), u"12/31/1999");

    Click(2, 1);
    Key(VK_TAB);
    Key('N', {ssCtrl});
    Type(u"0930");
    EXPECT_EQ(link->GetEdit()->DateEdit()->WindowText(), u"");
    Key(VK_RETURN);
    EXPECT_EQ(messages.Texts(), std::vector<String>{u"Invalid Date"});
    EXPECT_TRUE(grid->GetEditorMode());
    Type(u"1/2/2000");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(2, 1), u"1/2/2000 9:30:00 AM");

    // A paste leaves the null state as typing does.
    messages.Clear();
    Click(2, 1);
    Key('N', {ssCtrl});
    QGuiApplication::clipboard()->setText(QStringLiteral("3/4/2005"));
    Key('V', {ssCtrl});
    Key(VK_RETURN);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(grid->GetCells(2, 1), u"3/4/2005");
}

// ============================================================================
// The date and the time link: a cell text the editor cannot read (another word, a date
// written under other regional settings) is neither read as 0 nor rewritten. The editor
// shows it as it is; leaving reports it and keeps the edit open; Esc keeps the cell.

template <class TLink>
class UnreadableCell : public LinkGridFixture<TLink> {
protected:
    void SetUp() override
    {
        UseEnglishFormat();
        LinkGridFixture<TLink>::SetUp();
    }
    void ReportedAndKept(const String& Cell, const String& Message)
    {
        SCOPED_TRACE(ToUtf8(Cell));
        auto& f = *this;
        f.grid->SetCells(2, 1, Cell);
        f.Click(2, 1);
        ASSERT_NE(f.link->GetEdit(), nullptr);
        EXPECT_EQ(f.link->GetEdit()->WindowText(), Cell);
        messages.Clear();
        f.Key(VK_RETURN);
        EXPECT_EQ(messages.Texts(), std::vector<String>{Message});
        ASSERT_TRUE(f.grid->GetEditorMode());
        EXPECT_EQ(QApplication::focusWidget(), f.link->GetEdit()->Widget());
        EXPECT_EQ(f.grid->GetCells(2, 1), Cell);
        f.Key(VK_ESCAPE);
        EXPECT_FALSE(f.grid->GetEditorMode());
        EXPECT_EQ(f.grid->GetCells(2, 1), Cell);
    }
    TScopedClock clock{DT(2011, 6, 15, 10, 0, 0)};
    AnsweredMessages messages;
};

using UnreadableDateCell = UnreadableCell<TNuvDateEditLink>;
using UnreadableTimeCell = UnreadableCell<TNuvTimeEditLink>;

TEST_F(UnreadableDateCell, IsReportedOnLeavingAndKept)
{
    for (const char16_t* cell : {u"n/a", u"31/12/2011", u"31.12.2011", u"soon"})
        ReportedAndKept(cell, u"Invalid Date " + String(cell));
    // Corrected, it goes in; a readable cell opened and left keeps its date.
    grid->SetCells(2, 1, u"n/a");
    Click(2, 1);
    Key('A', {ssCtrl});
    Type(u"12/31/2011");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(2, 1), u"12/31/2011");
    Click(2, 1);
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(2, 1), u"12/31/2011");
}

TEST_F(UnreadableTimeCell, IsReportedOnLeavingAndKept)
{
    for (const char16_t* cell : {u"n/a", u"25:99", u"half past two"})
        ReportedAndKept(cell, u"Invalid Time " + String(cell));
    grid->SetCells(2, 1, u"2:30 PM");
    Click(2, 1);
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(2, 1), u"2:30 PM");
}

} // namespace
