/*
 * Implements three editors that each hold one calendar number (a year, a month and a weekday),
 * plus lookups of the regional month and day names. Each editor keeps its number in a field.
 * ConvertText reads the typed text into that field and DisplayValue writes the field back as text;
 * the getters run ConvertText first, so they see what was typed. The month and weekday editors
 * keep both regional names in step with their number, and they remember the text they last wrote
 * so that a shown name is not parsed again. CheckBounds compares the stored number with the bounds
 * and reports which side it falls outside.
 */
#include "editors/TarvikCalendarEdit.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikDateTime.h"

namespace tarvik {

namespace {

// A bound as the bounds messages show it: always a number, also when zero values are
// shown blank.
String BoundText(Integer Bound)
{
    // Blank-zero display is off only for this scope, so a bound of 0 appears as "0" in a message
    // rather than as nothing.
    TSwitchScope blank(BlankZeroValues, false);
    return IntToText(Bound);
}

template <std::size_t N>
String NameAt(const std::array<String, N>& Names, Integer Index)
{
    // The index is 1-based, so 1 reads Names[0] and 12 reads Names[11]. Zero, negatives and
    // anything above N give an empty string, which is why the value 0 has no names.
    return Index >= 1 && Index <= static_cast<Integer>(N) ? Names[static_cast<std::size_t>(Index - 1)] : String();
}

} // namespace

String ShortMonthName(Integer Month)
{
    return NameAt(FormatSettings.ShortMonthNames, Month);
}

String LongMonthName(Integer Month)
{
    return NameAt(FormatSettings.LongMonthNames, Month);
}

String ShortDayName(Integer DayOfWeek)
{
    return NameAt(FormatSettings.ShortDayNames, DayOfWeek);
}

String LongDayName(Integer DayOfWeek)
{
    return NameAt(FormatSettings.LongDayNames, DayOfWeek);
}

// ============================================================================
// TNuvYearEdit

TNuvYearEdit::TNuvYearEdit(TComponent* AOwner)
    : TNuvBaseEdit(AOwner), fBoundLowerYear(ThisYear()), fBoundUpperYear(ThisYear()), fYear(ThisYear()),
      fYearCutOff(TwoDigitYearCutOff), fYearDigitType(TwoDigitYearMode)
{
    SetDataType(btDate);
    SetWidth(46);
    // The bounds start at the current year too, so with bounds enabled only that year passes until
    // the bounds are set.
    DisplayValue();
}

Word TNuvYearEdit::GetYear()
{
    ConvertText();
    return fYear;
}

void TNuvYearEdit::SetYear(Word Value)
{
    // A null editor is always updated, so setting the year it already holds still clears the null
    // state.
    if (Value == fYear && !GetNull()) return;
    fYear = Value;
    SetNull(false);
    DisplayValue();
}

void TNuvYearEdit::Today()
{
    SetYear(ThisYear());
}

bool TNuvYearEdit::IsLeapYear() const
{
    return LeapYear(fYear);
}

void TNuvYearEdit::SetYearCutOff(Word Value)
{
    if (Value == fYearCutOff) return;
    fYearCutOff = Value;
    DisplayValue();
}

void TNuvYearEdit::SetYearDigitType(TNuv2DigitYr Value)
{
    if (Value == fYearDigitType) return;
    fYearDigitType = Value;
    DisplayValue();
}

bool TNuvYearEdit::IsValidChar(Char Key)
{
    return Key >= u'0' && Key <= u'9';
}

void TNuvYearEdit::ConvertText()
{
    // The text is read as typed, with no widening, so "11" stays 11 until DisplayValue runs. A
    // null editor reads as 0.
    fYear = GetNull() ? 0 : TextToWord(GetText());
}

Word TNuvYearEdit::WidenedYear(Word Value) const
{
    if (Value >= 100) return Value;
    switch (fYearDigitType) {
    // Example with a cut-off of 1920: for 11, 1911 is below 1920, so the result is 2011; for 50,
    // 1950 is not below, so the result is 1950.
    case edyCutOff: return static_cast<Word>(1900 + Value < fYearCutOff ? 2000 + Value : 1900 + Value);
    // Takes the 2000s reading unless it lies after the current year, in which case the 1900s
    // reading is used instead.
    case edyHistoric: return static_cast<Word>(ThisYear() < 2000 + Value ? 1900 + Value : 2000 + Value);
    case edyNone: break;
    }
    return Value;
}

void TNuvYearEdit::DisplayValue()
{
    if (GetNull()) {
        TNuvBaseEdit::DisplayValue();
        return;
    }
    // The widened value is written back into fYear, so once shown the stored year itself has four
    // digits; with edyNone a two-digit year stays as typed.
    fYear = WidenedYear(fYear);
    String text;
    {
        TSwitchScope blank(BlankZeroValues, GetBlankWhenZero());
        text = IntToText(fYear);
    }
    SetText(text);
}

void TNuvYearEdit::CheckBounds()
{
    if (!GetBoundsEnabled()) return;
    // Exactly one report is made per check. When the year is inside the bounds, the report is
    // evtNone with empty text, which clears an earlier error.
    if (fYear < fBoundLowerYear)
        ReportBoundsError(evtBelowLower, BoundText(fBoundLowerYear));
    else if (fYear > fBoundUpperYear)
        ReportBoundsError(evtAboveUpper, BoundText(fBoundUpperYear));
    else
        ReportBoundsError(evtNone, String());
}

// ============================================================================
// TNuvMonthEdit

TNuvMonthEdit::TNuvMonthEdit(TComponent* AOwner)
    : TNuvBaseEdit(AOwner), fBoundLower(ThisMonth()), fBoundUpper(ThisMonth())
{
    SetDataType(btDate);
    SetWidth(46);
    // The names must be filled before DisplayValue, because the name formats show them directly.
    StoreMonth(ThisMonth());
    DisplayValue();
}

void TNuvMonthEdit::StoreMonth(Word Value)
{
    // The number and both names change together; for 0 both names come out empty because NameAt
    // finds no entry.
    fMonth = Value;
    fMonthShort = ShortMonthName(Value);
    fMonthLong = LongMonthName(Value);
}

Word TNuvMonthEdit::GetMonth()
{
    ConvertText();
    return fMonth;
}

void TNuvMonthEdit::SetMonth(Word Value)
{
    if (Value > 12 || (Value == fMonth && !GetNull())) return;
    StoreMonth(Value);
    SetNull(false);
    DisplayValue();
}

String TNuvMonthEdit::GetMonthShort()
{
    ConvertText();
    return fMonthShort;
}

void TNuvMonthEdit::SetMonthShort(const String& Value)
{
    // A text that names no month gives 0, so the editor becomes non-null and holds no month.
    SetMonth(MonthFromName(Value));
}

String TNuvMonthEdit::GetMonthLong()
{
    ConvertText();
    return fMonthLong;
}

void TNuvMonthEdit::SetMonthLong(const String& Value)
{
    SetMonth(MonthFromName(Value));
}

void TNuvMonthEdit::SetMonthFormat(TNuvMonthFormatType Value)
{
    if (Value == fMonthFormat) return;
    fMonthFormat = Value;
    DisplayValue();
}

void TNuvMonthEdit::Today()
{
    SetMonth(ThisMonth());
}

void TNuvMonthEdit::ConvertText()
{
    if (GetNull()) {
        StoreMonth(0);
        return;
    }
    const String text = GetText();
    // While the text is still the one DisplayValue wrote, the stored month stands. Reading a shown
    // name again could pick a longer name that starts with it.
    if (fShown.Holds(text)) return;
    // Another text: from now on the value is what it says.
    fShown.Forget();
    Word m = TextToWord(text);
    // A number above 12 is capped, so "15" gives 12. A text that reads as 0 is looked up as the
    // start of a month name and stays 0 if it names none.
    if (m > 12) m = 12;
    if (m == 0) m = MonthFromName(text);
    StoreMonth(m);
}

void TNuvMonthEdit::DisplayValue()
{
    if (GetNull()) {
        TNuvBaseEdit::DisplayValue();
        return;
    }
    String text;
    switch (fMonthFormat) {
    case emfShortMonth: text = fMonthShort; break;
    case emfLongMonth: text = fMonthLong; break;
    case emfNumeric: {
        TSwitchScope blank(BlankZeroValues, GetBlankWhenZero());
        text = IntToText(fMonth);
        break;
    }
    }
    // Lets ConvertText keep fMonth while this text stays unchanged; an empty text (a blank zero)
    // is not recorded and is read normally.
    fShown.Mark(text);
    SetText(text);
}

void TNuvMonthEdit::CheckBounds()
{
    if (!GetBoundsEnabled()) return;
    if (fMonth < fBoundLower)
        ReportBoundsError(evtBelowLower, BoundText(fBoundLower));
    else if (fMonth > fBoundUpper)
        ReportBoundsError(evtAboveUpper, BoundText(fBoundUpper));
    else
        ReportBoundsError(evtNone, String());
}

// ============================================================================
// TNuvDOWEdit

TNuvDOWEdit::TNuvDOWEdit(TComponent* AOwner)
    : TNuvBaseEdit(AOwner), fBoundLower(ThisDayOfWeek()), fBoundUpper(ThisDayOfWeek())
{
    SetDataType(btDate);
    SetWidth(46);
    StoreDOW(static_cast<Byte>(ThisDayOfWeek()));
    DisplayValue();
}

void TNuvDOWEdit::StoreDOW(Byte Value)
{
    fDOW = Value;
    // The name tables use platform numbering (1 = Sunday), so an ISO number is converted first; 0
    // stays 0, which leaves both names empty.
    const Integer platform = Value == 0 ? 0 : fISO8601 ? IsoToDayOfWeek(Value) : Value;
    fDOWShort = ShortDayName(platform);
    fDOWLong = LongDayName(platform);
}

Byte TNuvDOWEdit::DOWOfName(const String& Text) const
{
    const Word d = DayOfWeekFromName(Text);
    if (d == 0) return 0;
    // DayOfWeekFromName gives the platform number; in ISO mode it is converted, so Sunday,
    // platform 1, becomes 7.
    return static_cast<Byte>(fISO8601 ? DayOfWeekToIso(d) : d);
}

Byte TNuvDOWEdit::GetDOW()
{
    ConvertText();
    return fDOW;
}

void TNuvDOWEdit::SetDOW(Byte Value)
{
    if (Value > 7 || (Value == fDOW && !GetNull())) return;
    StoreDOW(Value);
    SetNull(false);
    DisplayValue();
}

String TNuvDOWEdit::GetDOWShort()
{
    ConvertText();
    return fDOWShort;
}

void TNuvDOWEdit::SetDOWShort(const String& Value)
{
    SetDOW(DOWOfName(Value));
}

String TNuvDOWEdit::GetDOWLong()
{
    ConvertText();
    return fDOWLong;
}

void TNuvDOWEdit::SetDOWLong(const String& Value)
{
    SetDOW(DOWOfName(Value));
}

void TNuvDOWEdit::SetDOWFormat(TNuvDOWFormatType Value)
{
    if (Value == fDOWFormat) return;
    fDOWFormat = Value;
    DisplayValue();
}

void TNuvDOWEdit::SetISO8601(bool Value)
{
    if (Value == fISO8601) return;
    fISO8601 = Value;
    // The text means something else in the other numbering: read it again.
    fShown.Forget();
    // Example: the numeric text "1" meant Sunday before the switch and now reads as Monday; a
    // shown name is looked up again and gets its number in the new scheme.
    ConvertText();
    DisplayValue();
}

void TNuvDOWEdit::Today()
{
    SetDOW(static_cast<Byte>(fISO8601 ? ThisIsoDayOfWeek() : ThisDayOfWeek()));
}

void TNuvDOWEdit::ConvertText()
{
    if (GetNull()) {
        StoreDOW(0);
        return;
    }
    const String text = GetText();
    if (fShown.Holds(text)) return;
    // Another text: from now on the value is what it says.
    fShown.Forget();
    Byte d = static_cast<Byte>(TextToWord(text) & 0xFF);
    // A number above 7 is capped at 7, and a text that reads as 0 is looked up as a weekday name.
    if (d > 7) d = 7;
    if (d == 0) d = DOWOfName(text);
    StoreDOW(d);
}

void TNuvDOWEdit::DisplayValue()
{
    if (GetNull()) {
        TNuvBaseEdit::DisplayValue();
        return;
    }
    String text;
    switch (fDOWFormat) {
    case edfShortDOW: text = fDOWShort; break;
    case edfLongDOW: text = fDOWLong; break;
    case edfNumeric: {
        TSwitchScope blank(BlankZeroValues, GetBlankWhenZero());
        text = IntToText(fDOW);
        break;
    }
    }
    fShown.Mark(text);
    SetText(text);
}

void TNuvDOWEdit::CheckBounds()
{
    if (!GetBoundsEnabled()) return;
    if (fDOW < fBoundLower)
        ReportBoundsError(evtBelowLower, BoundText(fBoundLower));
    else if (fDOW > fBoundUpper)
        ReportBoundsError(evtAboveUpper, BoundText(fBoundUpper));
    else
        ReportBoundsError(evtNone, String());
}

} // namespace tarvik
