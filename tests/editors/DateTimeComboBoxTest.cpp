// The month, weekday and time-zone pickers, with a fixed clock (Wednesday 15 June 2011),
// English names and, for the time zones, a fixed table.
#include "support/ModalAnswerer.h"
#include "EditorsTestUtil.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikDateTime.h"
#include "editors/TarvikDateTimeComboBox.h"
#include <QAbstractItemView>

namespace tarvik::test {
namespace {

std::vector<String> ItemsOf(const TCustomComboBox& C)
{
    std::vector<String> r;
    for (Integer i = 0; i < C.GetItems()->Count(); ++i) r.push_back(C.GetItems()->Get(i));
    return r;
}

class DatePickers : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseEnglishFormat();
        Other = F.Add<TTarvikEdit>(200);
    }
    template <class T>
    T* Make()
    {
        // Showing the form is what leaves the picker loaded in the first test. A picker built
        // without a form, as in the second test, starts unloaded.
        auto* c = F.Add<T>(10);
        F.Show();
        return c;
    }
    // Types into the picker's edit field over its text, then leaves it.
    void TypeAndLeave(TWinControl* C, const String& Text)
    {
        F.Focus(C);
        // Ctrl+A followed by Delete clears any existing text, so the typed text replaces the value
        // instead of being appended to it.
        EditorForm::Key('A', {ssCtrl});
        EditorForm::Key(VK_DELETE);
        EditorForm::Type(Text);
        // Moving the focus to Other is what makes the picker read its typed text. Before this, a
        // typed 3 has not yet become March.
        F.Focus(Other);
    }

    // Guard is declared first, so it is built before the clock, form and messages and destroyed
    // after them.
    GlobalsGuard Guard;
    // Every default value comes from this clock. Today is month 6 and weekday 4, since
    // Sunday-first numbering counts Sunday 1 through Wednesday 4.
    TScopedClock Clock{EncodeDateTime(2011, 6, 15, 10, 0, 0, 0)};
    EditorForm F;
    AnsweredMessages Messages;
    TTarvikEdit* Other = nullptr;
};

TEST_F(DatePickers, MonthPickerListsNamesAndTakesATypedNumber)
{
    auto* m = Make<TNuvMonthComboBox>();
    EXPECT_TRUE(m->IsLoaded());
    EXPECT_EQ(m->GetText(), u"June");
    EXPECT_EQ(m->GetMonth(), 6);
    // There is one drop-down row per month, so the whole year shows without scrolling.
    EXPECT_EQ(m->GetDropDownCount(), 12);
    EXPECT_EQ(ItemsOf(*m).front(), u"January");
    EXPECT_EQ(ItemsOf(*m).size(), 12u);

    TypeAndLeave(m, u"3");
    EXPECT_EQ(m->GetMonth(), 3);
    EXPECT_EQ(m->GetText(), u"March");
    // A number past December, and a word, select nothing new.
    for (const char16_t* typed : {u"13", u"word"}) {
        TypeAndLeave(m, typed);
        EXPECT_EQ(m->GetMonth(), 0) << ToUtf8(typed);
        EXPECT_EQ(m->GetMonthLong(), u"");
    }
    m->SetMonth(4);
    // An out-of-range set is dropped and the month stays 4. Typing 13, by contrast, gives 0.
    m->SetMonth(13); // ignored
    EXPECT_EQ(m->GetMonth(), 4);
    // The short name is matched without regard to case, so "sep" selects September.
    m->SetMonthShort(u"sep");
    EXPECT_EQ(m->GetMonthLong(), u"September");

    // Switching to numeric rebuilds the items as 1 to 12. The selected month survives the switch
    // and now shows as "9".
    m->SetMonthFormat(emfNumeric);
    EXPECT_EQ(ItemsOf(*m).front(), u"1");
    EXPECT_EQ(ItemsOf(*m).back(), u"12");
    EXPECT_EQ(m->GetText(), u"9");
    EXPECT_EQ(m->GetMonth(), 9);
    m->Today();
    EXPECT_EQ(m->GetText(), u"6");
}

TEST_F(DatePickers, MonthPickerBeforeItsListIsLoadedKeepsTheValue)
{
    // With no parent, the list is never loaded. The value and its text still follow SetMonth and
    // the format.
    TNuvMonthComboBox m(nullptr);
    EXPECT_FALSE(m.IsLoaded());
    m.SetMonth(2);
    EXPECT_EQ(m.GetMonth(), 2);
    EXPECT_EQ(m.GetText(), u"February");
    m.SetMonthFormat(emfShortMonth);
    EXPECT_EQ(m.GetText(), u"Feb");
    m.LoadItemsOnce();
    // The item index is the month minus one, so February lands on index 1.
    EXPECT_EQ(m.GetItemIndex(), 1);
}

TEST_F(DatePickers, WeekdayPickerFollowsTheNumbering)
{
    auto* d = Make<TNuvDOWComboBox>();
    EXPECT_EQ(d->GetText(), u"Wednesday");
    EXPECT_EQ(d->GetDOW(), 4);
    EXPECT_EQ(d->GetDropDownCount(), 7);
    EXPECT_EQ(ItemsOf(*d).front(), u"Sunday");

    d->SetDOWFormat(edfShortDOW);
    // ISO numbering starts at Monday = 1. Keeping the number 4 therefore moves the selection from
    // Wednesday to Thursday.
    d->SetISO8601(true);
    // The number stays: 4 is Thursday now.
    EXPECT_EQ(d->GetDOW(), 4);
    EXPECT_EQ(d->GetText(), u"Thu");
    EXPECT_EQ(ItemsOf(*d), (std::vector<String>{u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"}));
    // In the ISO list the weekday is the index plus one, so index 6 is Sunday, weekday 7.
    d->SetItemIndex(6);
    EXPECT_EQ(d->GetDOW(), 7);
    EXPECT_EQ(d->GetDOWLong(), u"Sunday");
    d->SetDOWFormat(edfNumeric);
    EXPECT_EQ(ItemsOf(*d).front(), u"1");
    // ISO is still on here, so a typed 2 means Tuesday.
    TypeAndLeave(d, u"2");
    EXPECT_EQ(d->GetDOWLong(), u"Tuesday");

    // A text that names no weekday gives 0 and empty text in either numbering.
    for (bool iso : {true, false}) {
        d->SetISO8601(iso);
        d->SetDOWFormat(edfLongDOW);
        d->SetDOW(3);
        d->SetDOWLong(u"nothing");
        EXPECT_EQ(d->GetDOW(), 0);
        EXPECT_EQ(d->GetText(), u"");
    }
    // The loop ended with ISO off. In Sunday-first numbering Saturday is 7, and Today then gives
    // Wednesday's 4.
    d->SetDOWShort(u"sat");
    EXPECT_EQ(d->GetDOW(), 7);
    d->Today();
    EXPECT_EQ(d->GetDOW(), 4);
}

// ============================================================================
// Time zones from a fixed table.

TTimeZoneRecord Zone(const char16_t* Id, Integer Bias, const char16_t* Std, bool Dst)
{
    TTimeZoneRecord r;
    r.Id = Id;
    // Flipping the bias's sign gives the offset used in the display name. Bias 300 gives
    // "(GMT-05:00)", and Bias -540 gives "(GMT+09:00)".
    const Integer off = -Bias;
    r.DisplayName = (off < 0 ? u"(GMT-" : u"(GMT+") + IntToZeroText(std::abs(off) / 60, 2) + u":" +
                    IntToZeroText(std::abs(off) % 60, 2) + u") " + String(Id);
    r.Bias = Bias;
    r.StandardName = Std;
    r.DaylightName = String(Std) + u" (daylight)";
    // Zones without daylight saving keep their default dates. The picker reports those dates as
    // "N/A", as the Tokyo case shows.
    if (Dst) {
        // The first time-zone test reads these back as the last Sunday of October at 03:00:00 and
        // of March at 02:00:00.
        r.StandardDate = {0, 10, 0, 5, 3, 0, 0, 0};
        r.DaylightDate = {0, 3, 0, 5, 2, 0, 0, 0};
        r.DaylightBias = -60;
    }
    return r;
}

class TimeZonePicker : public DatePickers {
protected:
    void SetUp() override
    {
        DatePickers::SetUp();
        fTable = {Zone(u"Europe/Amsterdam", -60, u"W. Europe Standard Time", true),
                  Zone(u"Asia/Tokyo", -540, u"Tokyo Standard Time", false),
                  Zone(u"America/New_York", 300, u"Eastern Standard Time", true),
                  Zone(u"Etc/UTC", 0, u"UTC", false)};
        // This replaces the zone source with two callbacks. The first returns the fixed table and
        // counts each call in Loads. The second reports Tokyo as the current zone. The old source
        // is kept for TearDown.
        fPrevious = SetTimeZoneSource({[this] {
                                           ++Loads;
                                           return fTable;
                                       },
                                       [] { return TCurrentTimeZone{u"Asia/Tokyo", -540, u"Tokyo Standard Time"}; }});
    }
    // Restoring the saved source keeps this table from leaking into later tests.
    void TearDown() override { SetTimeZoneSource(fPrevious); }

    int Loads = 0;
    std::vector<TTimeZoneRecord> fTable;
    TTimeZoneSource fPrevious;
};

TEST_F(TimeZonePicker, ListsTheZonesWestToEastAndSelectsByName)
{
    auto* z = Make<TNuvTZComboBox>();
    EXPECT_EQ(z->GetWidth(), 200);
    // The items are ordered by offset from west to east, not in the table's order.
    EXPECT_EQ(ItemsOf(*z), (std::vector<String>{u"(GMT-05:00) America/New_York", u"(GMT+00:00) Etc/UTC",
                                               u"(GMT+01:00) Europe/Amsterdam", u"(GMT+09:00) Asia/Tokyo"}));
    // Unlike the month and weekday pickers, the zone picker starts with nothing selected and with
    // zeroed values.
    EXPECT_EQ(z->GetItemIndex(), -1);
    EXPECT_EQ(z->GetText(), u"");
    EXPECT_EQ(z->GetBIAS(), 0);
    EXPECT_EQ(z->GetStandardDate(), u"");

    // The display name matches regardless of case and selects the zone at index 2.
    z->SetDisplayName(u"(gmt+01:00) EUROPE/AMSTERDAM");
    EXPECT_EQ(z->GetItemIndex(), 2);
    EXPECT_EQ(z->GetText(), u"(GMT+01:00) Europe/Amsterdam");
    EXPECT_EQ(z->GetKeyName(), u"Europe/Amsterdam");
    EXPECT_EQ(z->GetBIAS(), -60);
    EXPECT_EQ(z->GetDaylightBIAS(), -60);
    EXPECT_TRUE(z->GetUseDaylightTime());
    EXPECT_EQ(z->GetStandardDate(), u"Last Sunday of October at 03:00:00");
    EXPECT_EQ(z->GetDaylightDate(), u"Last Sunday of March at 02:00:00");
    EXPECT_EQ(z->GetAsTimeZoneInfo().StandardName, u"W. Europe Standard Time");

    // Selecting by standard name works the same way. Tokyo has no daylight dates, so both dates
    // read "N/A".
    z->SetStandardName(u"tokyo standard time");
    EXPECT_EQ(z->GetStandardDate(), u"N/A");
    EXPECT_EQ(z->GetDaylightDate(), u"N/A");

    // A name that matches nothing clears the selection, and every derived value returns to empty
    // or zero.
    z->SetDisplayName(u"nowhere");
    EXPECT_EQ(z->GetItemIndex(), -1);
    EXPECT_EQ(z->GetText(), u"");
    EXPECT_EQ(z->GetBIAS(), 0);
    EXPECT_EQ(z->GetStandardDate(), u"");
    EXPECT_EQ(z->GetStandardSystemTime(), TSystemTime{});
}

TEST_F(TimeZonePicker, TypingANameSelectsTheZone)
{
    auto* z = Make<TNuvTZComboBox>();
    // The whole display name, the id or the place alone, in any case.
    const std::pair<const char16_t*, Integer> typed[] = {
        {u"(GMT+09:00) Asia/Tokyo", 3}, {u"america/new_york", 0}, {u"Etc/UTC", 1}, {u"nowhere", -1}};
    // Both the widget's current index and the picker's item index must agree after the focus
    // leaves.
    for (const auto& [text, index] : typed) {
        TypeAndLeave(z, text);
        EXPECT_EQ(z->CurrentIndex(), index) << ToUtf8(text);
        EXPECT_EQ(z->GetItemIndex(), index) << ToUtf8(text);
    }
}

TEST_F(TimeZonePicker, GMTStrUseLocalAndTheSharedTable)
{
    auto* z = Make<TNuvTZComboBox>();
    z->SetDisplayName(u"(GMT+01:00) Europe/Amsterdam");
    // The new prefix replaces "GMT" in every item, and the selection is kept.
    z->SetGMTStr(u"UTC");
    EXPECT_EQ(z->GetItemIndex(), 2);
    EXPECT_EQ(z->GetText(), u"(UTC+01:00) Europe/Amsterdam");
    EXPECT_EQ(ItemsOf(*z).front(), u"(UTC-05:00) America/New_York");

    // UseLocal takes the zone from the fake source's second callback. Turning it off keeps that
    // selection.
    z->SetUseLocal(true);
    EXPECT_EQ(z->GetKeyName(), u"Asia/Tokyo");
    z->SetUseLocal(false);
    EXPECT_EQ(z->GetKeyName(), u"Asia/Tokyo");

    // Every picker lists the one table, read from the system once.
    const int loads = Loads;
    TNuvTZComboBox second(nullptr);
    TNuvTZComboBox third(nullptr);
    // The same address for both pickers shows that they share one table, and Loads shows that
    // building them did not read the source again.
    EXPECT_EQ(&second.Zones(), &third.Zones());
    EXPECT_EQ(Loads, loads);
    // A new year of the clock has rules of its own: the table is read again.
    TScopedClock nextYear(EncodeDateTime(2012, 1, 2, 10, 0, 0, 0));
    TNuvTZComboBox fourth(nullptr);
    EXPECT_NE(&fourth.Zones(), &third.Zones());
    EXPECT_EQ(Loads, loads + 1);
}

} // namespace
} // namespace tarvik::test
