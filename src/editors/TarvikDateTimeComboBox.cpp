/*
 * Implements pickers for a month, a weekday and a time zone on top of TNuvCustomComboBox. The
 * month and weekday pickers keep a number together with its short and long names (StoreMonth,
 * StoreDOW). Once the list is loaded, they read the selected item back into that number, and they
 * show text in the chosen format. The time-zone picker holds an index into a zone table (fZones)
 * and resolves it through Current(). It fills its list from display names that NamesOf caches for
 * the table last asked for. Setters select, show the result and call ValueNotice, while Change
 * reads the user's selection back before the base class notifies.
 */
#include "editors/TarvikDateTimeComboBox.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikDateTime.h"
#include "editors/TarvikCalendarEdit.h"
#include <QStringList>
#include <algorithm>

namespace tarvik {

namespace {

// The number a text of digits only names, else 0.
Word TypedNumber(const String& Text)
{
    // The text is trimmed, and anything longer than 4 characters or with a non-digit gives 0, so
    // the result is at most 9999. For example, " 07 " gives 7, "13" gives 13 (callers check the
    // range) and "12345" or "May" give 0.
    const String t = TrimText(Text);
    if (t.empty() || t.size() > 4 || !IsDigitText(t)) return 0;
    return TextToWord(t);
}

// The display names of a zone table, as the list takes them and upper-cased for the
// searches, kept for the table last asked for: every picker of the shared table fills
// its list from the same strings and finds a cell's zone without upper-casing them all.
struct TZoneNames {
    // A weak pointer, so the cache never keeps a dropped table alive. Once the table is gone,
    // lock() gives null and the next call rebuilds.
    std::weak_ptr<const TNuvTimeZoneArray> Of;
    QStringList Items;
    std::vector<String> Upper;
};

const TZoneNames& NamesOf(const std::shared_ptr<const TNuvTimeZoneArray>& Zones)
{
    // There is a single cache for the whole program. Pickers that alternate between two different
    // tables rebuild it on each switch.
    static TZoneNames names;
    // A table other than the cached one (or an expired one) refills both lists in table order, so
    // index i in Items and Upper is zone i.
    if (names.Of.lock() != Zones) {
        names.Items.clear();
        names.Upper.clear();
        names.Items.reserve(static_cast<qsizetype>(Zones->size()));
        names.Upper.reserve(Zones->size());
        for (const TNuvTimeZoneInfo& z : *Zones) {
            names.Items.append(QString::fromStdU16String(z.DisplayName));
            names.Upper.push_back(LocaleUpperText(z.DisplayName));
        }
        // Recorded only after both lists are full, so the cache names the table its strings came
        // from.
        names.Of = Zones;
    }
    return names;
}

// The display name without its "(UTC+01:00) " offset.
StringView PlaceOf(StringView DisplayName)
{
    // The first ") " is used, and only names that start with '('; any other name comes back
    // unchanged.
    const std::size_t close = DisplayName.find(u") ");
    return DisplayName.size() > 0 && DisplayName[0] == u'(' && close != StringView::npos
               ? DisplayName.substr(close + 2)
               : DisplayName;
}

} // namespace

// ============================================================================
// TNuvMonthComboBox

TNuvMonthComboBox::TNuvMonthComboBox(TComponent* AOwner) : TNuvCustomComboBox(AOwner)
{
    // Twelve rows, so the whole year drops down without scrolling.
    SetDropDownCount(12);
    // Before any list is loaded, the picker shows the current month.
    StoreMonth(ThisMonth());
    ShowValue();
}

void TNuvMonthComboBox::StoreMonth(Word Value)
{
    fMonth = Value;
    fMonthShort = ShortMonthName(Value);
    fMonthLong = LongMonthName(Value);
}

void TNuvMonthComboBox::ShowValue()
{
    switch (fMonthFormat) {
    case emfShortMonth: SetText(fMonthShort); break;
    case emfLongMonth: SetText(fMonthLong); break;
    // The numeric format shows month 0 as empty text rather than "0".
    case emfNumeric: SetText(fMonth == 0 ? String() : IntToText(fMonth)); break;
    }
}

Word TNuvMonthComboBox::GetMonth()
{
    // Once loaded, the selected item is the value: item 0 is January, and no selection (-1) gives
    // month 0.
    if (IsLoaded()) StoreMonth(static_cast<Word>(GetItemIndex() + 1));
    return fMonth;
}

void TNuvMonthComboBox::SetMonth(Word Value)
{
    // The comparison uses GetMonth, which first syncs from the list. An unchanged value returns
    // without any notice.
    if (Value == GetMonth()) return;
    // A value above 12 stores nothing, yet the text is shown again and ValueNotice still fires. 0
    // is stored and clears the selection.
    if (Value <= 12) {
        StoreMonth(Value);
        // Integer before subtracting, so month 0 gives item -1 instead of wrapping around.
        SetItemIndex(Integer(Value) - 1);
    }
    ShowValue();
    ValueNotice();
}

String TNuvMonthComboBox::GetMonthShort()
{
    // Refreshes the stored names from the list before they are returned.
    GetMonth();
    return fMonthShort;
}

void TNuvMonthComboBox::SetMonthShort(const String& Value)
{
    SetMonth(MonthFromName(Value));
}

String TNuvMonthComboBox::GetMonthLong()
{
    GetMonth();
    return fMonthLong;
}

void TNuvMonthComboBox::SetMonthLong(const String& Value)
{
    SetMonth(MonthFromName(Value));
}

void TNuvMonthComboBox::SetMonthFormat(TNuvMonthFormatType Value)
{
    if (Value == fMonthFormat) return;
    fMonthFormat = Value;
    // When loaded, LoadItems rebuilds the list in the new format and reselects. Otherwise only the
    // text changes.
    if (IsLoaded())
        LoadItems();
    else
        ShowValue();
}

void TNuvMonthComboBox::Today()
{
    SetMonth(ThisMonth());
}

void TNuvMonthComboBox::LoadItems()
{
    TStrings* items = GetItems();
    // Items are added 1..12, so item m-1 always holds month m in every format; GetMonth and Change
    // rely on this.
    items->Clear();
    for (Integer m = 1; m <= 12; ++m) {
        switch (fMonthFormat) {
        case emfNumeric: items->Add(IntToText(m)); break;
        case emfShortMonth: items->Add(ShortMonthName(m)); break;
        case emfLongMonth: items->Add(LongMonthName(m)); break;
        }
    }
    ShowValue();
    // Reselects after the rebuild. Month 0 gives -1, so nothing is selected.
    SetItemIndex(Integer(fMonth) - 1);
}

void TNuvMonthComboBox::Change()
{
    // The new selection is stored before the base Change runs, so its handlers read the new month.
    StoreMonth(static_cast<Word>(GetItemIndex() + 1));
    TNuvCustomComboBox::Change();
}

Integer TNuvMonthComboBox::ItemOfText(const String& Text)
{
    const Word typed = TypedNumber(Text);
    // This applies only when the list holds exactly 12 items. For example, "3" picks item 2
    // (March) whatever the format, and other text falls through to the base lookup.
    if (typed >= 1 && typed <= 12 && GetItems()->Count() == 12) return typed - 1;
    return TNuvCustomComboBox::ItemOfText(Text);
}

// ============================================================================
// TNuvDOWComboBox

TNuvDOWComboBox::TNuvDOWComboBox(TComponent* AOwner) : TNuvCustomComboBox(AOwner)
{
    // Seven rows, so the whole week drops down without scrolling.
    SetDropDownCount(7);
    StoreDOW(ThisDayOfWeek());
    ShowValue();
}

void TNuvDOWComboBox::StoreDOW(Word Value)
{
    fDOW = Value;
    // The name functions take the Sunday-first number, so an ISO number is converted first. 0
    // (none) stays 0.
    const Integer platform = Value == 0 ? 0 : fISO8601 ? IsoToDayOfWeek(Value) : Value;
    fDOWShort = ShortDayName(platform);
    fDOWLong = LongDayName(platform);
}

void TNuvDOWComboBox::ShowValue()
{
    switch (fDOWFormat) {
    case edfShortDOW: SetText(fDOWShort); break;
    case edfLongDOW: SetText(fDOWLong); break;
    case edfNumeric: SetText(fDOW == 0 ? String() : IntToText(fDOW)); break;
    }
}

Word TNuvDOWComboBox::DOWOfName(const String& Text) const
{
    const Word d = DayOfWeekFromName(Text);
    // A name is matched in the Sunday-first numbering and converted to ISO when fISO8601 is set. 0
    // (no match) is left as 0.
    return d != 0 && fISO8601 ? DayOfWeekToIso(d) : d;
}

Word TNuvDOWComboBox::GetDOW()
{
    if (IsLoaded()) StoreDOW(static_cast<Word>(GetItemIndex() + 1));
    return fDOW;
}

void TNuvDOWComboBox::SetDOW(Word Value)
{
    if (Value == GetDOW()) return;
    if (Value <= 7) {
        StoreDOW(Value);
        SetItemIndex(Integer(Value) - 1);
    }
    ShowValue();
    ValueNotice();
}

String TNuvDOWComboBox::GetDOWShort()
{
    GetDOW();
    return fDOWShort;
}

void TNuvDOWComboBox::SetDOWShort(const String& Value)
{
    SetDOW(DOWOfName(Value));
}

String TNuvDOWComboBox::GetDOWLong()
{
    GetDOW();
    return fDOWLong;
}

void TNuvDOWComboBox::SetDOWLong(const String& Value)
{
    SetDOW(DOWOfName(Value));
}

void TNuvDOWComboBox::SetDOWFormat(TNuvDOWFormatType Value)
{
    if (Value == fDOWFormat) return;
    fDOWFormat = Value;
    if (IsLoaded())
        LoadItems();
    else
        ShowValue();
}

void TNuvDOWComboBox::SetISO8601(bool Value)
{
    if (Value == fISO8601) return;
    // Syncs fDOW from the list first. The same number is then stored again under the new
    // numbering, so 1 changes from Sunday to Monday.
    GetDOW();
    fISO8601 = Value;
    StoreDOW(fDOW);
    if (IsLoaded())
        LoadItems();
    else
        ShowValue();
}

void TNuvDOWComboBox::Today()
{
    SetDOW(fISO8601 ? ThisIsoDayOfWeek() : ThisDayOfWeek());
}

void TNuvDOWComboBox::LoadItems()
{
    TStrings* items = GetItems();
    items->Clear();
    // Named lists follow the numbering: Monday first with ISO8601.
    for (Integer i = 1; i <= 7; ++i) {
        // Only named lists reorder; a numeric list reads 1..7 in both numberings. Item i-1 always
        // holds number i, so GetItemIndex()+1 is fDOW.
        const Integer d = fISO8601 && fDOWFormat != edfNumeric ? IsoToDayOfWeek(i) : i;
        switch (fDOWFormat) {
        case edfNumeric: items->Add(IntToText(d)); break;
        case edfShortDOW: items->Add(ShortDayName(d)); break;
        case edfLongDOW: items->Add(LongDayName(d)); break;
        }
    }
    ShowValue();
    SetItemIndex(Integer(fDOW) - 1);
}

void TNuvDOWComboBox::Change()
{
    // The weekday is stored before the base Change notifies, so handlers see the new one.
    StoreDOW(static_cast<Word>(GetItemIndex() + 1));
    TNuvCustomComboBox::Change();
}

Integer TNuvDOWComboBox::ItemOfText(const String& Text)
{
    const Word typed = TypedNumber(Text);
    // This applies only to a full 7-item list. For example, "2" picks item 1 whatever the format
    // or numbering.
    if (typed >= 1 && typed <= 7 && GetItems()->Count() == 7) return typed - 1;
    return TNuvCustomComboBox::ItemOfText(Text);
}

// ============================================================================
// TNuvTZComboBox

TNuvTZComboBox::TNuvTZComboBox(TComponent* AOwner) : TNuvCustomComboBox(AOwner), fZones(SharedTimeZones())
{
    // Starts with no zone selected (fCurrItem -1) and with the shared table.
    SetWidth(200);
}

const TNuvTimeZoneInfo* TNuvTZComboBox::Current() const
{
    // An index of -1, or one past the end of the table, means no zone, so every getter returns
    // empty text, 0 or false.
    if (fCurrItem < 0 || fCurrItem >= static_cast<Integer>(fZones->size())) return nullptr;
    return &(*fZones)[static_cast<std::size_t>(fCurrItem)];
}

String TNuvTZComboBox::GetDisplayName() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z ? z->DisplayName : String();
}

String TNuvTZComboBox::GetKeyName() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z ? z->KeyName : String();
}

String TNuvTZComboBox::GetStandardName() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z ? z->StandardName : String();
}

String TNuvTZComboBox::GetDaylightName() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z ? z->DaylightName : String();
}

Integer TNuvTZComboBox::GetBIAS() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z ? z->Bias : 0;
}

Integer TNuvTZComboBox::GetStandardBIAS() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z ? z->StandardBias : 0;
}

Integer TNuvTZComboBox::GetDaylightBIAS() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z ? z->DaylightBias : 0;
}

bool TNuvTZComboBox::GetUseDaylightTime() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z && z->UseDaylightTime;
}

String TNuvTZComboBox::GetStandardDate() const
{
    const TNuvTimeZoneInfo* z = Current();
    if (!z) return String();
    // A selected zone without daylight time gives "N/A", while no zone gives empty text.
    return z->UseDaylightTime ? TransitionDateToText(z->StandardDate) : String(u"N/A");
}

String TNuvTZComboBox::GetDaylightDate() const
{
    const TNuvTimeZoneInfo* z = Current();
    if (!z) return String();
    return z->UseDaylightTime ? TransitionDateToText(z->DaylightDate) : String(u"N/A");
}

TNuvTimeZoneInfo TNuvTZComboBox::GetAsTimeZoneInfo() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z ? *z : TNuvTimeZoneInfo{};
}

TSystemTime TNuvTZComboBox::GetStandardSystemTime() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z ? z->StandardDate : TSystemTime{};
}

TSystemTime TNuvTZComboBox::GetDaylightSystemTime() const
{
    const TNuvTimeZoneInfo* z = Current();
    return z ? z->DaylightDate : TSystemTime{};
}

void TNuvTZComboBox::SetDisplayName(const String& Value)
{
    // As TimeZoneIndexOfDisplayName finds it, with the names upper-cased once per table.
    const std::vector<String>& upper = NamesOf(fZones).Upper;
    // The wanted text is upper-cased once and compared with the cached upper-case names. std::find
    // gives the first match; a miss selects none (-1).
    const auto it = std::find(upper.begin(), upper.end(), LocaleUpperText(Value));
    SelectZone(it == upper.end() ? -1 : static_cast<Integer>(it - upper.begin()));
}

void TNuvTZComboBox::SetKeyName(const String& Value)
{
    SelectZone(TimeZoneIndexOfKeyName(*fZones, Value));
}

void TNuvTZComboBox::SetStandardName(const String& Value)
{
    SelectZone(TimeZoneIndexOfStandardName(*fZones, Value));
}

void TNuvTZComboBox::SetDaylightName(const String& Value)
{
    SelectZone(TimeZoneIndexOfDaylightName(*fZones, Value));
}

void TNuvTZComboBox::SelectZone(Integer Index)
{
    // The index is stored unchecked; Current() treats any out-of-range index as none. The notice
    // fires even when the zone is unchanged.
    fCurrItem = Index;
    ShowCurrent();
    ValueNotice();
}

void TNuvTZComboBox::ShowCurrent()
{
    // The list is touched only once loaded, and an out-of-range index clears its selection.
    if (IsLoaded()) SetItemIndex(Current() ? fCurrItem : -1);
    SetText(GetDisplayName());
}

void TNuvTZComboBox::SetUseLocal(bool Value)
{
    if (Value == fUseLocal) return;
    fUseLocal = Value;
    // Switching off keeps whatever zone is selected.
    if (Value) SelectZone(CurrentTimeZoneIndex(*fZones));
}

void TNuvTZComboBox::SetGMTStr(const String& Value)
{
    if (Value == fGMTStr) return;
    fGMTStr = Value;
    ReloadZones();
}

void TNuvTZComboBox::ReloadZones()
{
    std::shared_ptr<const TNuvTimeZoneArray> zones = SharedTimeZones();
    // Only a text other than "GMT" copies the table. The copy belongs to this picker, so the
    // shared table stays untouched, and only the first "GMT" in each name is replaced.
    if (fGMTStr != u"GMT") {
        auto renamed = std::make_shared<TNuvTimeZoneArray>(*zones);
        for (TNuvTimeZoneInfo& z : *renamed) {
            const std::size_t pos = z.DisplayName.find(u"GMT");
            if (pos != String::npos) z.DisplayName.replace(pos, 3, fGMTStr);
        }
        zones = std::move(renamed);
    }
    // fCurrItem is kept: the copy lists the zones in the same order, so the index still names the
    // same zone.
    fZones = std::move(zones);
    if (IsLoaded())
        LoadItems();
    else
        ShowCurrent();
}

void TNuvTZComboBox::LoadItems()
{
    GetItems()->Clear();
    // One call for the whole list; Qt selects the first item put into an empty list,
    // the picker selects the current zone instead.
    addItems(NamesOf(fZones).Items);
    // Undoes Qt's automatic pick of the first item before ShowCurrent selects the stored zone.
    setCurrentIndex(-1);
    ShowCurrent();
}

void TNuvTZComboBox::Change()
{
    // Takes the user's row as the zone; -1 means none.
    fCurrItem = GetItemIndex();
    TNuvCustomComboBox::Change();
}

Integer TNuvTZComboBox::ItemOfText(const String& Text)
{
    const String text = TrimText(Text);
    // Empty text, or a list not filled from this table, goes straight to the base lookup.
    if (text.empty() || GetItems()->Count() != static_cast<Integer>(fZones->size()))
        return TNuvCustomComboBox::ItemOfText(Text);
    // Tries the key name first, then the display name without its offset, comparing both sides
    // upper-cased. The first zone that matches wins.
    Integer index = TimeZoneIndexOfKeyName(*fZones, text);
    if (index < 0) {
        const String wanted = LocaleUpperText(text);
        for (std::size_t i = 0; i < fZones->size() && index < 0; ++i)
            if (LocaleUpperText(PlaceOf((*fZones)[i].DisplayName)) == wanted) index = static_cast<Integer>(i);
    }
    return index >= 0 ? index : TNuvCustomComboBox::ItemOfText(Text);
}

} // namespace tarvik
