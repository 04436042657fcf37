// The year, month and weekday edits, the date and time edits and the date-time
// composite, typed into as a person does, with a fixed clock (Wednesday 15 June 2011,
// 10:00) and fixed regional settings.
#include "support/ModalAnswerer.h"
#include "EditorsTestUtil.h"
#include "compute/TarvikDateTime.h"
#include "editors/TarvikDateTimeEdit.h"
#include "platform/rtl/LocaleTranslation.h"
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

namespace tarvik::test {
namespace {

TDateTime D(Integer Y, Integer M, Integer Dd) { return EncodeDate(Y, M, Dd); }

// The message of the error F raises, or empty text when it raises none.
template <class Fn>
String ErrorOf(Fn f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return String();
}
TDateTime T(Integer H, Integer M, Integer S = 0, Integer Ms = 0) { return EncodeTime(H, M, S, Ms); }
// Equal to the millisecond (clock steps add fractions of a day).
bool SameTime(TDateTime A, TDateTime B) { return std::fabs(A - B) < 1e-9; }

// Day-month-year settings with '/' as the English ones name months and days.
void UseDayFirst()
{
    UseEnglishFormat();
    FormatSettings.ShortDateFormat = u"dd/mm/yyyy";
    FormatSettings.LongDateFormat = u"dddd d mmmm yyyy";
    FormatSettings.ShortTimeFormat = u"hh:nn";
    FormatSettings.LongTimeFormat = u"hh:nn:ss";
}

// A shown form with the editor under test and another editor to leave it for.
class DateEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseDayFirst();
        TwoDigitYearMode = edyCutOff;
        TwoDigitYearCutOff = 1920;
        Other = F.Add<TTarvikEdit>(200);
    }
    template <class TEditor>
    TEditor* Make()
    {
        auto* e = F.Add<TEditor>(10);
        F.Show();
        return e;
    }
    // Selects the whole text and types over it.
    void TypeInto(TWinControl* E, const String& Text)
    {
        F.Focus(E);
        EditorForm::Key('A', {ssCtrl});
        EditorForm::Key(VK_DELETE);
        EditorForm::Type(Text);
    }
    void TypeAndLeave(TWinControl* E, const String& Text)
    {
        TypeInto(E, Text);
        Messages.Clear();
        F.Focus(Other);
    }
    std::vector<String> Shown() const { return Messages.Texts(); }

    GlobalsGuard Guard;
    TScopedClock Clock{EncodeDateTime(2011, 6, 15, 10, 0, 0, 0)};
    EditorForm F;
    AnsweredMessages Messages;
    TTarvikEdit* Other = nullptr;
};

// ============================================================================
// Year, month and weekday edits

struct YearCase {
    TNuv2DigitYr Mode;
    Word CutOff;
    const char16_t* Typed;
    Word WhileTyping, AfterLeaving;
};

TEST_F(DateEdits, YearWidensTwoDigitYearsByItsOwnRuleWhenLeft)
{
    const YearCase cases[] = {
        {edyCutOff, 1920, u"19", 19, 2019},  {edyCutOff, 1920, u"20", 20, 1920},
        {edyCutOff, 1900, u"11", 11, 1911},  {edyHistoric, 0, u"11", 11, 2011},
        {edyHistoric, 0, u"12", 12, 1912},   {edyNone, 0, u"11", 11, 11},
        {edyCutOff, 1920, u"1999", 1999, 1999}, {edyCutOff, 0, u"5", 5, 1905},
    };
    auto* y = Make<TNuvYearEdit>();
    EXPECT_EQ(y->GetYear(), 2011);
    EXPECT_EQ(y->GetWidth(), 46);
    for (const YearCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Typed));
        y->SetYearDigitType(c.Mode);
        y->SetYearCutOff(c.CutOff);
        TypeInto(y, c.Typed);
        EXPECT_EQ(y->GetYear(), c.WhileTyping);
        F.Focus(Other);
        EXPECT_EQ(y->GetYear(), c.AfterLeaving);
    }
    // Only digits go in; a year 0 shows blank when zero values do.
    TypeInto(y, u"2a0b");
    EXPECT_EQ(y->WindowText(), u"20");
    y->SetYearDigitType(edyNone);
    y->SetBlankWhenZero(true);
    y->SetYear(0);
    EXPECT_EQ(y->WindowText(), u"");
    EXPECT_TRUE(y->IsLeapYear() == LeapYear(0));
}

TEST_F(DateEdits, YearBoundsShowTheBoundAndKeepTheFocus)
{
    auto* y = Make<TNuvYearEdit>();
    y->SetBoundLowerYear(1900);
    y->SetBoundUpperYear(65535); // a bound past 9999 is just a number
    y->SetBoundsEnabled(true);
    TypeAndLeave(y, u"1850");
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is below the acceptable limit of 1900"});
    EXPECT_EQ(EditorForm::Focused(), y);
    TypeAndLeave(y, u"65535");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(EditorForm::Focused(), Other);
}

struct NameCase {
    const char16_t* Typed;
    Word Value;
    const char16_t* ShownAfterLeaving; // with the short-name format
};

TEST_F(DateEdits, MonthReadsNumbersAndNameStarts)
{
    const NameCase cases[] = {
        {u"13", 12, u"Dec"}, {u"Ju", 6, u"Jun"}, {u"X", 0, u""}, {u"3", 3, u"Mar"}, {u"sept", 9, u"Sep"},
        {u"", 0, u""},
    };
    auto* m = Make<TNuvMonthEdit>();
    EXPECT_EQ(m->GetMonth(), 6);
    EXPECT_EQ(m->WindowText(), u"6");
    m->SetMonthFormat(emfShortMonth);
    for (const NameCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Typed));
        TypeInto(m, c.Typed);
        EXPECT_EQ(m->GetMonth(), c.Value);
        F.Focus(Other);
        EXPECT_EQ(m->WindowText(), c.ShownAfterLeaving);
        EXPECT_TRUE(Messages.Messages().empty()); // no conversion error, ever
    }
    m->SetMonth(4);
    m->SetMonth(13); // ignored
    EXPECT_EQ(m->GetMonth(), 4);
    m->SetMonthLong(u"March");
    EXPECT_EQ(m->GetMonth(), 3);
    EXPECT_EQ(m->GetMonthLong(), u"March");
    m->SetMonthShort(u"nothing");
    EXPECT_EQ(m->GetMonth(), 0);
    EXPECT_EQ(m->GetMonthShort(), u"");
}

TEST_F(DateEdits, WeekdayNumberingFollowsISO8601)
{
    auto* d = Make<TNuvDOWEdit>();
    EXPECT_EQ(d->GetDOW(), 4); // a Wednesday, Sunday = 1
    TypeInto(d, u"1");
    EXPECT_EQ(d->GetDOWLong(), u"Sunday");
    // The same text 1 means Monday in ISO numbering.
    d->SetISO8601(true);
    EXPECT_EQ(d->GetDOW(), 1);
    EXPECT_EQ(d->GetDOWLong(), u"Monday");
    // With names shown, switching keeps the weekday and changes its number.
    d->SetISO8601(false);
    d->SetDOWFormat(edfShortDOW);
    d->SetDOW(1);
    EXPECT_EQ(d->WindowText(), u"Sun");
    d->SetISO8601(true);
    EXPECT_EQ(d->GetDOW(), 7);
    EXPECT_EQ(d->WindowText(), u"Sun");
    // Names that name nothing, and empty text, read as 0 without error.
    for (const char16_t* typed : {u"xyz", u""}) {
        TypeAndLeave(d, typed);
        EXPECT_EQ(d->GetDOW(), 0);
        EXPECT_TRUE(Messages.Messages().empty());
    }
    d->SetDOWLong(u"nothing");
    EXPECT_EQ(d->GetDOW(), 0);
    // Today on a Sunday.
    TScopedClock sunday(EncodeDateTime(2011, 6, 19, 12, 0, 0, 0));
    d->Today();
    EXPECT_EQ(d->GetDOW(), 7);
    d->SetISO8601(false);
    d->Today();
    EXPECT_EQ(d->GetDOW(), 1);
}

// ============================================================================
// Date edit

struct TypedDate {
    const char16_t* Typed;
    TDateTime Value;
};

TEST_F(DateEdits, DateReadsWhatPeopleTypeInDayFirstOrder)
{
    const TypedDate cases[] = {
        {u"31-12-99", D(1999, 12, 31)}, {u"311299", D(1999, 12, 31)}, {u"31 dec", D(2011, 12, 31)},
        {u"2512", D(2011, 12, 25)},     {u"today", D(2011, 6, 15)},   {u"TODAY", D(2011, 6, 15)},
        {u"+3", D(2011, 6, 18)},        {u"-1", D(2011, 6, 14)},      {u"5 March 2011", D(2011, 3, 5)},
        {u"25", D(2011, 6, 25)},        {u"1 1 20", D(1920, 1, 1)},
    };
    auto* e = Make<TNuvDateEdit>();
    EXPECT_EQ(e->GetWidth(), 100);
    EXPECT_EQ(e->GetDate(), D(2011, 6, 15));
    EXPECT_EQ(e->WindowText(), u"15/06/2011");
    for (const TypedDate& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Typed));
        TypeAndLeave(e, c.Typed);
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(e->GetDate(), c.Value);
        EXPECT_EQ(e->WindowText(), DateToStr(c.Value));
    }
    // A date without a year never lies ahead with ImplyHistoric.
    e->SetImplyHistoric(true);
    TypeAndLeave(e, u"2512");
    EXPECT_EQ(e->GetDate(), D(2010, 12, 25));
    // Fields follow the date.
    EXPECT_EQ(e->GetYear(), 2010);
    EXPECT_EQ(e->GetMonth(), 12);
    EXPECT_EQ(e->GetDay(), 25);
    EXPECT_EQ(e->GetDOW(), DayOfWeek(D(2010, 12, 25)));
    EXPECT_EQ(e->GetLongMonth(), u"December");
    EXPECT_EQ(e->GetShortDOW(), u"Sat");
}

TEST_F(DateEdits, DateThatIsNoDateKeepsTheFocusWithTheMessage)
{
    const char16_t* bad[] = {u"31/02/2001", u"99/99/99", u"0/0/0", u"1234567890123456789012345678901234567890",
                             u"+99999999", u"hello"};
    auto* e = Make<TNuvDateEdit>();
    for (const char16_t* typed : bad) {
        SCOPED_TRACE(ToUtf8(typed));
        TypeInto(e, typed);
        // While typing the value reads as 0, without a message.
        EXPECT_EQ(e->GetDate(), 0);
        EXPECT_TRUE(Shown().empty());
        F.Focus(Other);
        EXPECT_EQ(Shown(), std::vector<String>{u"Invalid Date " + String(typed)});
        EXPECT_EQ(EditorForm::Focused(), e);
        EXPECT_EQ(e->WindowText(), typed);
        Messages.Clear();
    }
    // With a handler the handler gets it instead of the box.
    String handled;
    e->SetOnConvertError([&](TObject*, const String& Text) { handled = Text; });
    F.Focus(Other);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(handled, u"hello");
    EXPECT_EQ(EditorForm::Focused(), e);
}

// Text set from outside (a cell, a form) that reads as no date or time stays as it is
// instead of showing 0 as a date or a time; leaving reports it. A value set replaces it,
// also one equal to the 0 the text reads as.
TEST_F(DateEdits, TextSetThatIsNoDateOrTimeIsKeptForTheExitToReport)
{
    auto* date = Make<TNuvDateEdit>();
    auto* time = F.Add<TNuvTimeEdit>(40);
    F.Show();
    date->SetText(u"n/a");
    time->SetText(u"n/a");
    EXPECT_EQ(date->WindowText(), u"n/a");
    EXPECT_EQ(time->WindowText(), u"n/a");
    EXPECT_EQ(date->GetDate(), 0);
    date->SetFormatType(edfLongDate);
    EXPECT_EQ(date->WindowText(), u"n/a");
    for (TNuvBaseEdit* e : {static_cast<TNuvBaseEdit*>(date), static_cast<TNuvBaseEdit*>(time)}) {
        F.Focus(e);
        Messages.Clear();
        F.Focus(Other);
        EXPECT_EQ(Shown(), std::vector<String>{String(e == date ? u"Invalid Date n/a" : u"Invalid Time n/a")});
        EXPECT_EQ(EditorForm::Focused(), e);
        EXPECT_EQ(e->WindowText(), u"n/a");
        // A value set replaces the text, also the 0 it reads as.
        if (e == date) date->SetDate(0);
        else time->SetTime(0);
    }
    EXPECT_EQ(date->WindowText(), u"Saturday 30 December 1899");
    EXPECT_EQ(time->WindowText(), u"00:00");
    time->SetText(u"later");
    time->SetHour(0);
    EXPECT_EQ(time->WindowText(), u"00:00");
}

TEST_F(DateEdits, EachDateEditReadsTwoDigitYearsByItsOwnRule)
{
    auto* a = Make<TNuvDateEdit>();
    auto* b = F.Add<TNuvDateEdit>(40);
    a->SetYearDigitType(edyNone);
    b->SetYearDigitType(edyCutOff);
    b->SetYearCutOff(1950);
    TypeAndLeave(a, u"1/1/45");
    TypeAndLeave(b, u"1/1/45");
    EXPECT_EQ(a->GetYear(), 1945 + (1945 < 2011 - 50 ? 100 : 0)); // the runtime's century window
    EXPECT_EQ(b->GetYear(), 2045);
    EXPECT_EQ(TwoDigitYearMode, edyCutOff);
    EXPECT_EQ(TwoDigitYearCutOff, 1920);
}

TEST_F(DateEdits, DateFormsAndPatterns)
{
    auto* e = Make<TNuvDateEdit>();
    e->SetDate(D(2011, 3, 5));
    // A long form typed is read in the long pattern's order.
    e->SetFormatType(edfLongDate);
    EXPECT_EQ(e->WindowText(), u"Saturday 5 March 2011");
    TypeAndLeave(e, u"Monday 7 March 2011");
    EXPECT_EQ(e->GetDate(), D(2011, 3, 7));
    // Format is the caller's only with edfCustom.
    e->SetFormat(u"yyyy-mm-dd");
    EXPECT_EQ(e->GetFormat(), FormatSettings.LongDateFormat);
    e->SetFormatType(edfCustom);
    e->SetFormat(u"yyyy-mm-dd");
    EXPECT_EQ(e->WindowText(), u"2011-03-07");
    TypeAndLeave(e, u"2012-1-2");
    EXPECT_EQ(e->GetDate(), D(2012, 1, 2));
    // A pattern without a year keeps the year of the value it shows.
    e->SetFormat(u"d mmm");
    e->SetDate(D(2005, 2, 24));
    EXPECT_EQ(e->WindowText(), u"24 Feb");
    F.Focus(e);
    F.Focus(Other);
    EXPECT_EQ(e->GetDate(), D(2005, 2, 24));
    // An empty pattern and one of literals only: tolerant both ways.
    for (const char16_t* pattern : {u"", u"'no date'"}) {
        SCOPED_TRACE(ToUtf8(pattern));
        e->SetFormat(pattern);
        e->SetDate(D(2005, 2, 24));
        F.Focus(e);
        F.Focus(Other);
        EXPECT_EQ(e->GetDate(), D(2005, 2, 24));
        EXPECT_TRUE(Shown().empty());
        TypeAndLeave(e, u"25/12/2011");
        EXPECT_EQ(EditorForm::Focused(), Other);
        EXPECT_EQ(e->GetDate(), D(2011, 12, 25));
    }
}

TEST_F(DateEdits, DateFieldsAndSteps)
{
    auto* e = Make<TNuvDateEdit>();
    e->SetDate(D(2011, 2, 10));
    e->SetDay(31); // February has no 31st
    EXPECT_EQ(e->GetDate(), D(2011, 2, 1));
    EXPECT_EQ(ErrorOf([&] { e->SetMonth(13); }), u"Invalid argument to date encode");
    EXPECT_EQ(e->GetDate(), D(2011, 2, 1));
    EXPECT_EQ(ErrorOf([&] { e->SetDate(3e6); }), u"Invalid Date/Time");
    EXPECT_EQ(e->GetDate(), D(2011, 2, 1));
    e->SetDate(D(2011, 1, 31));
    e->AddMonths(1);
    EXPECT_EQ(e->WindowText(), u"28/02/2011");
    e->SubtractYears(1);
    e->AddDays(1);
    EXPECT_EQ(e->GetDate(), D(2010, 3, 1));
    e->SetAsDateTime(D(2011, 6, 15) + T(18, 0));
    EXPECT_EQ(e->GetDate(), D(2011, 6, 15));
    // Emptied text reads as 0 but stays empty: leaving it invents no date. A value set
    // by code shows, 0 included.
    TypeAndLeave(e, u"");
    EXPECT_EQ(e->WindowText(), u"");
    EXPECT_EQ(e->GetDate(), 0);
    e->SetDate(0);
    EXPECT_EQ(e->WindowText(), u"30/12/1899");
    e->SetDate(D(2011, 6, 15));
    // Writing the value it has does nothing; while null it leaves the null state.
    int changes = 0;
    e->SetOnChange([&](TObject*) { ++changes; });
    e->SetDate(D(2011, 6, 15));
    EXPECT_EQ(changes, 0);
    e->SetNull(true);
    e->SetDate(D(2011, 6, 15));
    EXPECT_FALSE(e->GetNull());
    EXPECT_EQ(e->WindowText(), u"15/06/2011");
}

TEST_F(DateEdits, FileTimeZeroShowsBlankAndReadsBackAs1601)
{
    auto* e = Make<TNuvDateEdit>();
    e->SetBlankWhenFileTimeIsZero(true);
    e->SetAsFileTime(TFileTime{});
    EXPECT_EQ(e->WindowText(), u"");
    EXPECT_EQ(e->GetDate(), FileTimeZeroDate);
    EXPECT_EQ(e->GetYear(), 1601);
    EXPECT_TRUE(e->GetAsFileTime().IsZero());
    e->SetBlankWhenZero(true);
    EXPECT_FALSE(e->GetBlankWhenFileTimeIsZero());
}

TEST_F(DateEdits, DateAndYearBoundsExcludeEachOther)
{
    auto* e = Make<TNuvDateEdit>();
    e->SetBoundLower(D(2011, 1, 1));
    e->SetBoundUpper(D(2011, 12, 31));
    e->SetBoundLowerYear(2000);
    e->SetBoundUpperYear(2005);
    e->SetBoundsEnabled(true);
    TypeAndLeave(e, u"1/1/2012");
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is above the acceptable limit of 31/12/2011"});
    EXPECT_EQ(EditorForm::Focused(), e);

    e->SetBoundsYearEnable(true);
    EXPECT_FALSE(e->GetBoundsEnabled());
    TypeAndLeave(e, u"1/1/1999");
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is below the acceptable limit of 2000"});
    e->SetBoundsEnabled(true);
    EXPECT_FALSE(e->GetBoundsYearEnable());

    // A bound past the calendar: every date is below it, and the message still says which.
    e->SetBoundLower(3e6);
    TypeAndLeave(e, u"1/6/2011");
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is below the acceptable limit of 3000000"});
}

// ============================================================================
// Time edit

TEST_F(DateEdits, TimeReadsTypedTimesAndWrapsItsSteps)
{
    auto* t = Make<TNuvTimeEdit>();
    EXPECT_EQ(t->GetWidth(), 70);
    EXPECT_EQ(t->GetTime(), T(10, 0));
    EXPECT_EQ(t->WindowText(), u"10:00");
    // 25:61 and 25:00 read as 0 while typing; leaving names the text.
    for (const char16_t* bad : {u"25:61", u"25:00"}) {
        TypeInto(t, bad);
        EXPECT_EQ(t->GetTime(), 0);
        F.Focus(Other);
        EXPECT_EQ(Shown(), std::vector<String>{u"Invalid Time " + String(bad)});
        EXPECT_EQ(EditorForm::Focused(), t);
        Messages.Clear();
    }
    TypeAndLeave(t, u"0930");
    EXPECT_EQ(t->GetTime(), T(9, 30));
    TypeAndLeave(t, u"");
    EXPECT_EQ(t->WindowText(), u"");
    EXPECT_EQ(t->GetTime(), 0);
    // Letters only with NumericOnly off; then the first letter of a marker will do.
    TypeInto(t, u"9:30 p");
    EXPECT_EQ(t->WindowText(), u"9:30");
    t->SetNumericOnly(false);
    t->SetAMPMAllowFirst(true);
    TypeAndLeave(t, u"9:30 p");
    EXPECT_EQ(t->GetTime(), T(21, 30));

    t->SetTime(T(23, 0));
    t->AddHours(2);
    EXPECT_EQ(t->WindowText(), u"01:00");
    t->SetTime(T(0, 10));
    t->SubtractMinutes(30);
    EXPECT_EQ(t->WindowText(), u"23:40");
    EXPECT_EQ(ErrorOf([&] { t->SetHour(24); }), u"Invalid Time");
    EXPECT_EQ(t->GetHour(), 23);
}

TEST_F(DateEdits, TimeKeepsTheSecondsItsShortFormLeavesOut)
{
    auto* t = Make<TNuvTimeEdit>();
    t->SetTime(T(14, 52, 51, 141));
    EXPECT_EQ(t->WindowText(), u"14:52");
    F.Focus(t);
    F.Focus(Other);
    EXPECT_EQ(t->GetTime(), T(14, 52, 51, 141));
    EXPECT_EQ(t->GetSecond(), 51);
    // Once typed over, what is typed counts, also when the old text comes back.
    TypeInto(t, u"14:53");
    t->SetText(u"14:52");
    EXPECT_EQ(t->GetTime(), T(14, 52));
    TypeAndLeave(t, u"14:53");
    EXPECT_EQ(t->GetTime(), T(14, 53));
    // A date-time value keeps its time of day, also before 30 December 1899.
    t->SetAsDateTime(-1.25);
    EXPECT_EQ(t->GetTime(), 0.25);
}

TEST_F(DateEdits, TimeBoundsAndFormats)
{
    auto* t = Make<TNuvTimeEdit>();
    t->SetBoundLower(0.25);
    t->SetBoundUpper(0.75);
    t->SetBoundsEnabled(true);
    TypeAndLeave(t, u"19:00");
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is above the acceptable limit of 18:00"});
    TypeAndLeave(t, u"5:00");
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is below the acceptable limit of 6:00"});
    TypeAndLeave(t, u"12:00");
    EXPECT_TRUE(Shown().empty());

    t->SetFormat(u"h.nn"); // not custom: changes nothing
    EXPECT_EQ(t->WindowText(), u"12:00");
    t->SetFormatType(etfLongTime);
    EXPECT_EQ(t->WindowText(), u"12:00:00");
    t->SetFormatType(etfCustom);
    for (const char16_t* pattern : {u"", u"'noon-ish'", u"h.nn"}) {
        t->SetFormat(pattern);
        F.Focus(t);
        F.Focus(Other);
        EXPECT_TRUE(Shown().empty()) << ToUtf8(pattern);
        EXPECT_EQ(t->GetTime(), T(12, 0));
    }
    EXPECT_EQ(t->WindowText(), u"12.00");
}

// ============================================================================
// Date-time composite

class DateTimeComposite : public DateEdits {
protected:
    void SetUp() override
    {
        DateEdits::SetUp();
        C = Make<TNuvDateTimeEdit>();
    }
    TNuvDateTimeEdit* C = nullptr;
};

TEST_F(DateTimeComposite, LaysOutTwoPartsAndHoldsNow)
{
    EXPECT_EQ(C->GetWidth(), 147);
    EXPECT_EQ(C->DateEdit()->GetLeft(), 0);
    EXPECT_EQ(C->DateEdit()->GetWidth(), 71);
    EXPECT_EQ(C->TimeEdit()->GetLeft(), 76);
    EXPECT_EQ(C->TimeEdit()->GetRight(), 147);
    EXPECT_EQ(C->GetHeight(), C->DateEdit()->GetHeight());
    EXPECT_EQ(C->GetAsDateTime(), D(2011, 6, 15) + T(10, 0));
    C->SetGap(10);
    EXPECT_EQ(C->GetWidth(), 152);
    EXPECT_EQ(C->TimeEdit()->GetLeft(), 81);
    C->SetDateWidth(100);
    EXPECT_EQ(C->GetWidth(), 181);
    EXPECT_EQ(C->TimeEdit()->GetLeft(), 110);
    EXPECT_TRUE(C->GetTabStop()); // the parts' tab stop; the panel itself takes none
    EXPECT_EQ(C->Widget()->focusPolicy(), Qt::NoFocus);
}

TEST_F(DateTimeComposite, ValueSettersAndSteps)
{
    int changes = 0;
    C->SetOnChange([&](TObject*, Cardinal) { ++changes; });
    const TDateTime v = D(2011, 6, 15) + T(23, 30);
    C->SetAsDateTime(v);
    changes = 0;
    C->SetAsDateTime(v);
    EXPECT_EQ(changes, 0);
    C->SetNull(true);
    C->SetAsDateTime(v);
    EXPECT_FALSE(C->GetNull());

    C->AddHours(1);
    EXPECT_TRUE(SameTime(C->GetAsDateTime(), D(2011, 6, 16) + T(0, 30)));
    EXPECT_EQ(C->TimeEdit()->WindowText(), u"00:30");
    C->AddDays(1);
    EXPECT_TRUE(SameTime(C->GetAsDateTime(), D(2011, 6, 17) + T(0, 30)));
    EXPECT_EQ(C->GetLongMonth(), u"June");
    EXPECT_EQ(C->GetShortMonth(), u"Jun");
    EXPECT_EQ(C->DateTimeStr(), u"17/06/2011 00:30");
    C->TimeEdit()->SetBlankWhenZero(true);
    C->SetHour(0);
    C->SetMinute(0);
    EXPECT_EQ(C->DateTimeStr(), u"17/06/2011");
    // Before 30 December 1899 the time of day is the fraction's magnitude.
    C->SetAsDateTime(-1.25);
    EXPECT_EQ(C->GetAsDateTime(), -1.25);
    EXPECT_EQ(C->DateEdit()->WindowText(), u"29/12/1899");
    EXPECT_EQ(C->TimeEdit()->WindowText(), u"06:00");
    // The zero FILETIME stands for every date up to 1601.
    C->SetBlankWhenFileTimeIsZero(true);
    C->SetAsDateTime(-200000);
    EXPECT_EQ(C->GetAsDateTime(), FileTimeZeroDate);
    EXPECT_EQ(C->DateEdit()->WindowText(), u"");
}

TEST_F(DateTimeComposite, CtrlNInEitherPartMakesTheWholeValueNull)
{
    int nullChanges = 0;
    C->SetOnNullChange([&](TObject* Sender) {
        EXPECT_EQ(Sender, C);
        ++nullChanges;
    });
    F.Focus(C->TimeEdit());
    EditorForm::Key('N', {ssCtrl});
    EXPECT_TRUE(C->GetNull());
    EXPECT_EQ(nullChanges, 1);
    EXPECT_EQ(C->DateEdit()->WindowText(), u"<empty>");
    EXPECT_EQ(C->TimeEdit()->WindowText(), u"<empty>");
    C->Now();
    EXPECT_FALSE(C->GetNull());
    EXPECT_FALSE(C->DateEdit()->GetNull() || C->TimeEdit()->GetNull());
}

// Typing after Ctrl+N: the value is what is typed. The part typed into leaves the null
// state and takes the whole value with it; the other part is left empty.
TEST_F(DateTimeComposite, TypingAfterCtrlNIsTheValue)
{
    int nullChanges = 0;
    C->SetOnNullChange([&](TObject*) { ++nullChanges; });
    F.Focus(C->DateEdit());
    EditorForm::Key('N', {ssCtrl});
    ASSERT_TRUE(C->GetNull());
    EditorForm::Type(u"25/12/2011");
    EXPECT_FALSE(C->GetNull());
    EXPECT_FALSE(C->DateEdit()->GetNull() || C->TimeEdit()->GetNull());
    EXPECT_EQ(nullChanges, 2);
    EXPECT_EQ(C->DateEdit()->WindowText(), u"25/12/2011");
    EXPECT_EQ(C->TimeEdit()->WindowText(), u"");
    F.Focus(Other);
    EXPECT_FALSE(C->GetNull());
    EXPECT_EQ(C->GetAsDateTime(), D(2011, 12, 25));
}

// Leaving the panel with the date part emptied: with the time as it was, or emptied
// too, the value is null; with a time typed there is no date to put it on, so the exit
// is refused ("Invalid Date", or the date part's conversion-error handler) and the date
// part gets the focus back.
TEST_F(DateTimeComposite, AnEmptiedDateIsNullUnlessATimeWasTyped)
{
    int exits = 0;
    C->SetOnExit([&](TObject*) { ++exits; });
    C->SetAsDateTime(D(2011, 6, 15) + T(14, 30));
    TypeAndLeave(C->DateEdit(), u"");
    EXPECT_TRUE(C->GetNull());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(Shown().empty());

    C->SetAsDateTime(D(2011, 6, 15) + T(14, 30));
    TypeInto(C->DateEdit(), u"");
    TypeInto(C->TimeEdit(), u"");
    F.Focus(Other);
    EXPECT_TRUE(C->GetNull());

    C->SetAsDateTime(D(2011, 6, 15) + T(14, 30));
    TypeInto(C->TimeEdit(), u"1645");
    TypeAndLeave(C->DateEdit(), u"");
    EXPECT_EQ(Shown(), std::vector<String>{u"Invalid Date"});
    EXPECT_EQ(EditorForm::Focused(), C->DateEdit());
    EXPECT_FALSE(C->GetNull());
    EXPECT_EQ(exits, 2);
    String handled = u"none";
    C->SetOnDateConvertError([&](TObject* Sender, const String& Text) {
        EXPECT_EQ(Sender, C->DateEdit());
        handled = Text;
    });
    Messages.Clear();
    F.Focus(Other);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(handled, u"");
    EXPECT_EQ(EditorForm::Focused(), C->DateEdit());
    EXPECT_EQ(exits, 2);
    // A date typed, the time goes with it.
    TypeAndLeave(C->DateEdit(), u"1/7/2011");
    EXPECT_EQ(C->GetAsDateTime(), D(2011, 7, 1) + T(16, 45));
    EXPECT_EQ(exits, 3);
}

TEST_F(DateTimeComposite, TabMovesBetweenThePartsAndTheExitComesWhenThePanelIsLeft)
{
    std::vector<std::string> events;
    std::vector<Cardinal> changed;
    C->SetOnKeyDown([&](TObject* Sender, Word& Key, TShiftState) {
        events.push_back((Sender == C->DateEdit() ? "date key " : "time key ") + std::to_string(Key));
    });
    C->SetOnChange([&](TObject*, Cardinal Element) { changed.push_back(Element); });
    C->SetOnDateExit([&](TObject*) { events.push_back("date exit"); });
    C->SetOnTimeExit([&](TObject*) { events.push_back("time exit"); });
    C->SetOnExit([&](TObject* Sender) {
        EXPECT_EQ(Sender, C);
        events.push_back("exit");
    });
    C->SetFocus();
    EditorForm::Settle();
    ASSERT_EQ(EditorForm::Focused(), C->DateEdit());
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(EditorForm::Focused(), C->TimeEdit());
    EditorForm::Key(VK_TAB, {ssShift});
    EXPECT_EQ(EditorForm::Focused(), C->DateEdit());
    // Moving between the parts is no key the panel reports, and no exit of the panel.
    EXPECT_EQ(events, (std::vector<std::string>{"date exit", "time exit"}));
    events.clear();
    EditorForm::Key(VK_HOME);
    EditorForm::Key(VK_DELETE); // 5/06/2011
    EditorForm::Key(VK_TAB);
    EditorForm::Type(u"1"); // the time part's text is selected on entry: 1 o'clock
    EditorForm::Key(VK_TAB); // out of the panel
    EXPECT_EQ(events, (std::vector<std::string>{"date key 36", "date key 46", "date exit", "time key 49",
                                                "time key 9", "time exit", "exit"}));
    EXPECT_EQ(EditorForm::Focused(), Other);
    EXPECT_EQ(C->GetAsDateTime(), D(2011, 6, 5) + T(1, 0));
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.front(), 0u);
    EXPECT_EQ(changed.back(), 1u);
}

TEST_F(DateTimeComposite, AnImpossibleDateKeepsTheFocusInItsPartAndThePanelOpen)
{
    int exits = 0;
    C->SetOnExit([&](TObject*) { ++exits; });
    TypeInto(C->DateEdit(), u"31/02/2001");
    Messages.Clear();
    F.Focus(Other);
    EXPECT_EQ(Shown(), std::vector<String>{u"Invalid Date 31/02/2001"});
    EXPECT_EQ(EditorForm::Focused(), C->DateEdit());
    EXPECT_EQ(exits, 0);
}

TEST(DateTimeInPlainLayout, TypesAndTabsThroughAPlainQWidget)
{
    GlobalsGuard guard;
    UseDayFirst();
    TScopedClock clock(EncodeDateTime(2011, 6, 15, 10, 0, 0, 0));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* edit = new TNuvDateTimeEdit(nullptr);
    edit->SetParent(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(edit->Widget());
    layout->addWidget(after);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->SetFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), edit->DateEdit()->Widget());
    EditorForm::Key('A', {ssCtrl});
    EditorForm::Type(u"2512");
    EditorForm::Key(VK_TAB);
    ASSERT_EQ(QApplication::focusWidget(), edit->TimeEdit()->Widget());
    EditorForm::Key('A', {ssCtrl});
    EditorForm::Type(u"1830");
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(edit->GetAsDateTime(), D(2011, 12, 25) + T(18, 30));
    EXPECT_EQ(edit->DateTimeStr(), u"25/12/2011 18:30");
    SaveArtifact(window.grab(), "datetime-plain-layout.png");
    // And back: Shift+Tab from the next widget lands in the time part.
    ASSERT_EQ(QApplication::focusWidget(), after);
    EditorForm::Key(VK_TAB, {ssShift});
    EXPECT_EQ(QApplication::focusWidget(), edit->TimeEdit()->Widget());
}

} // namespace
} // namespace tarvik::test
