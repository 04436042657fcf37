/*
 * Implements the date and time editors. Each keeps a decoded value (the date with its year, month
 * and day, or the time with its hour, minute, second and millisecond) beside the text: ConvertText
 * reads the text into the value, and DisplayValue writes the value back. Getters convert first, so
 * they reflect what was typed. Setters go through ChangeDate or ChangeTime, which store the value,
 * clear the empty and unreadable flags, leave the null state and redisplay; the calendar and clock
 * steps store and redisplay without touching the null state. fShown remembers the text last
 * displayed, so that text is not read again, and fTextReadable keeps unreadable text on screen
 * until the exit reports it.
 */
#include "editors/TarvikDateEdit.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikDateTime.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include <cmath>

namespace tarvik {

namespace {

// A bound as the bounds messages show it. A date bound outside the calendar has no date
// text: it shows as its day count rather than as nothing.
String DateBoundText(TDateTime Bound)
{
    // BlankZeroValues is off so that a bound of day 0 still shows as a date. RaiseDateTimeErrors
    // is off so that a bound outside the calendar yields empty text instead of raising; the return
    // then shows that bound as its number.
    TSwitchScope blank(BlankZeroValues, false);
    TSwitchScope raise(RaiseDateTimeErrors, false);
    const String text = DateToText(Bound);
    return text.empty() ? FloatToTrimmedText(Bound, 4) : text;
}

String YearBoundText(Word Bound)
{
    // Without this, a year bound of 0 would print as empty text in the message.
    TSwitchScope blank(BlankZeroValues, false);
    return IntToText(Bound);
}

String TimeBoundText(TDateTime Bound)
{
    TSwitchScope blank(BlankZeroValues, false);
    TSwitchScope raise(RaiseDateTimeErrors, false);
    return TimeToShortText(Bound);
}

// The time of day a value holds (before 30 December 1899 the magnitude of its fraction).
TDateTime TimeOfDay(TDateTime Value)
{
    // A NaN or infinite value has no time of day and gives midnight.
    if (!std::isfinite(Value)) return 0;
    // For example, -1.25 gives -1.25 - (-1) = -0.25, whose magnitude 0.25 is 06:00; 45000.5 gives
    // 0.5, which is 12:00.
    return std::fabs(Value - std::trunc(Value));
}

} // namespace

// ============================================================================
// TNuvDateEdit

TNuvDateEdit::TNuvDateEdit(TComponent* AOwner)
    : TNuvYearEdit(AOwner), fBoundLower(TodayDate()), fBoundUpper(TodayDate()),
      fFormat(FormatSettings.ShortDateFormat)
{
    SetWidth(100);
    // The date must be stored before DisplayValue, which formats fDate; with both bounds at today,
    // enabling bounds admits only today until they are set.
    StoreDate(TodayDate());
    DisplayValue();
}

void TNuvDateEdit::StoreDate(TDateTime Value)
{
    Word y, m, d;
    // Decoding comes before any field is assigned, so a value that cannot be decoded raises and
    // leaves the editor unchanged.
    DecodeDateWord(Value, y, m, d);
    fDate = Value;
    StoreYear(y);
    fMonth = m;
    fDay = d;
}

void TNuvDateEdit::ChangeDate(TDateTime Value)
{
    // The value is skipped only when that same date is already on screen. While the editor is
    // null, shows empty text or keeps unreadable text, the same value still goes through so the
    // text is rewritten.
    if (Value == fDate && ShowsDate()) return;
    StoreDate(Value);
    // Both flags are cleared before DisplayValue, which shows nothing new while fTextReadable is
    // false and shows empty text while fFromEmpty is true.
    fFromEmpty = false;
    fTextReadable = true;
    SetNull(false);
    DisplayValue();
}

void TNuvDateEdit::StepTo(TDateTime Value)
{
    // Steps start from the stored fDate; the text is not read first.
    StoreDate(Value);
    fFromEmpty = false;
    fTextReadable = true;
    DisplayValue();
}

TDateTime TNuvDateEdit::GetDate()
{
    // Reading the text first means a half-typed date returns 0 while typing, and raises once
    // errors are checked.
    ConvertText();
    return fDate;
}

void TNuvDateEdit::SetDate(TDateTime Value)
{
    ChangeDate(Value);
}

void TNuvDateEdit::SetAsDateTime(TDateTime Value)
{
    // The value is cut toward zero, so 45000.75 stores 45000 and -1.5 stores -1.
    ChangeDate(std::trunc(Value));
}

TFileTime TNuvDateEdit::GetAsFileTime()
{
    return DateToFileTime(GetDate());
}

void TNuvDateEdit::SetAsFileTime(const TFileTime& Value)
{
    ChangeDate(std::trunc(FileTimeToDate(Value)));
}

TDateTime TNuvDateEdit::DateOfFields(Word Year, Word Month, Word Day)
{
    try {
        return EncodeDateWord(Year, Month, Day);
    } catch (const Exception&) {
        // For example, 2023, 2, 30 fails and gives 1 February 2023. A month outside 1..12 fails
        // here too, and that exception reaches the caller.
        return EncodeDateWord(Year, Month, 1);
    }
}

Word TNuvDateEdit::GetDay()
{
    ConvertText();
    return fDay;
}

void TNuvDateEdit::SetDay(Word Value)
{
    // The check compares only the field, so setting the day already shown does nothing even when
    // the other fields differ from the ones in use.
    if (Value == fDay && ShowsDate()) return;
    ChangeDate(DateOfFields(StoredYear(), fMonth, Value));
}

Word TNuvDateEdit::GetMonth()
{
    ConvertText();
    return fMonth;
}

void TNuvDateEdit::SetMonth(Word Value)
{
    if (Value == fMonth && ShowsDate()) return;
    ChangeDate(DateOfFields(StoredYear(), Value, fDay));
}

Word TNuvDateEdit::GetYear()
{
    ConvertText();
    return StoredYear();
}

void TNuvDateEdit::SetYear(Word Value)
{
    if (Value == StoredYear() && ShowsDate()) return;
    ChangeDate(DateOfFields(Value, fMonth, fDay));
}

void TNuvDateEdit::Today()
{
    SetDate(TodayDate());
}

void TNuvDateEdit::AddDays(Integer N)
{
    StepTo(DateAddDays(fDate, N));
}

void TNuvDateEdit::AddWeeks(Integer N)
{
    StepTo(DateAddWeeks(fDate, N));
}

void TNuvDateEdit::AddMonths(Integer N)
{
    StepTo(DateAddMonths(fDate, N));
}

void TNuvDateEdit::AddQuarters(Integer N)
{
    StepTo(DateAddQuarters(fDate, N));
}

void TNuvDateEdit::AddSemesters(Integer N)
{
    StepTo(DateAddSemesters(fDate, N));
}

void TNuvDateEdit::AddYears(Integer N)
{
    StepTo(DateAddYears(fDate, N));
}

void TNuvDateEdit::SubtractDays(Integer N)
{
    StepTo(DateSubtractDays(fDate, N));
}

void TNuvDateEdit::SubtractWeeks(Integer N)
{
    StepTo(DateSubtractWeeks(fDate, N));
}

void TNuvDateEdit::SubtractMonths(Integer N)
{
    StepTo(DateSubtractMonths(fDate, N));
}

void TNuvDateEdit::SubtractQuarters(Integer N)
{
    StepTo(DateSubtractQuarters(fDate, N));
}

void TNuvDateEdit::SubtractSemesters(Integer N)
{
    StepTo(DateSubtractSemesters(fDate, N));
}

void TNuvDateEdit::SubtractYears(Integer N)
{
    StepTo(DateSubtractYears(fDate, N));
}

Word TNuvDateEdit::GetDOW()
{
    return DayOfWeek(GetDate());
}

Word TNuvDateEdit::GetISO_DOW()
{
    return IsoDayOfWeek(GetDate());
}

String TNuvDateEdit::GetShortMonth()
{
    return ShortMonthName(GetMonth());
}

String TNuvDateEdit::GetLongMonth()
{
    return LongMonthName(GetMonth());
}

String TNuvDateEdit::GetShortDOW()
{
    return ShortDayName(GetDOW());
}

String TNuvDateEdit::GetLongDOW()
{
    return LongDayName(GetDOW());
}

void TNuvDateEdit::SetFormatType(TNuvDateFormatType Value)
{
    if (Value == fFormatType) return;
    fFormatType = Value;
    // The regional pattern is copied into fFormat, so a later switch to edfCustom starts from the
    // pattern last in force.
    if (Value == edfShortDate) fFormat = FormatSettings.ShortDateFormat;
    if (Value == edfLongDate) fFormat = FormatSettings.LongDateFormat;
    DisplayValue();
}

String TNuvDateEdit::GetFormat() const
{
    // For the regional types the pattern is read from FormatSettings on each call, so a change of
    // regional settings shows at the next display.
    switch (fFormatType) {
    case edfShortDate: return FormatSettings.ShortDateFormat;
    case edfLongDate: return FormatSettings.LongDateFormat;
    case edfCustom: break;
    }
    return fFormat;
}

void TNuvDateEdit::SetFormat(const String& Value)
{
    if (fFormatType != edfCustom) {
        if (IsDesigning()) ShowWarningMsg(Msg(TNuvMsg::FormatOnlyForCustom));
        return;
    }
    if (Value == fFormat) return;
    fFormat = Value;
    DisplayValue();
}

void TNuvDateEdit::SetBoundsEnabled(bool Value)
{
    // Year validation is switched off before the date bounds go on; CheckBounds tests year
    // validation first and would otherwise skip the date bounds.
    if (Value) SetYearValidation(false);
    TNuvYearEdit::SetBoundsEnabled(Value);
}

void TNuvDateEdit::SetBoundsYearEnable(bool Value)
{
    // Only switching on clears the date bounds; switching year validation off leaves the date
    // bounds as they are.
    if (Value) TNuvYearEdit::SetBoundsEnabled(false);
    SetYearValidation(Value);
}

void TNuvDateEdit::SetBlankWhenFileTimeIsZero(bool Value)
{
    if (Value == fBlankWhenFileTimeIsZero) return;
    fBlankWhenFileTimeIsZero = Value;
    // The two blanking modes exclude each other; switching this one off does not switch
    // BlankWhenZero back on.
    if (Value) TNuvYearEdit::SetBlankWhenZero(false);
    DisplayValue();
}

void TNuvDateEdit::SetBlankWhenZero(bool Value)
{
    if (Value) fBlankWhenFileTimeIsZero = false;
    TNuvYearEdit::SetBlankWhenZero(Value);
}

bool TNuvDateEdit::IsValidChar(Char Key)
{
    // Names and words are typed too.
    return Key >= 32;
}

TDateTime TNuvDateEdit::ReadText(const String& Text)
{
    switch (fFormatType) {
    case edfShortDate: return TextToDate(Text, fImplyHistoric);
    case edfLongDate: return TextToDateFmt(Text, FormatSettings.LongDateFormat);
    case edfCustom: break;
    }
    // An empty pattern writes the default form, whose date is the regional short date:
    // it reads in that order too.
    return TextToDateFmt(Text, fFormat.empty() ? StringView(FormatSettings.ShortDateFormat) : StringView(fFormat));
}

void TNuvDateEdit::ConvertText()
{
    // A null editor reads as day 0 and counts as readable, so leaving the null state shows a date
    // again.
    if (GetNull()) {
        StoreDate(0);
        fTextReadable = true;
        return;
    }
    String text = GetText();
    // The text is still what DisplayValue wrote, so the stored date stays and is not re-read from
    // its own formatting.
    if (fShown.Holds(text)) return;
    // Another text: from now on the value is what it says.
    fShown.Forget();
    // The event receives the text before the empty check, so it can turn blank text into a date or
    // a date into blank text.
    if (fOnBeforeConvert) fOnBeforeConvert(this, text);
    fTextReadable = true;
    // Blanks alone name no date either: they are empty text, not day 0.
    const bool empty = TrimText(text).empty();
    if (empty && fBlankWhenFileTimeIsZero) {
        // FileTimeZeroDate is the value the display blanks, so the empty cell stays empty.
        StoreDate(FileTimeZeroDate);
        return;
    }
    if (empty) {
        StoreDate(0);
        // With BlankWhenZero, day 0 already displays as empty, so the flag is needed only without
        // it.
        fFromEmpty = !GetBlankWhenZero();
        return;
    }
    fFromEmpty = false;
    TDateTime value = 0;
    {
        // The year editor's two-digit year mode and cut-off apply only to this reading; the scopes
        // restore the global settings afterwards, even when the read throws.
        TSwitchScope mode(TwoDigitYearMode, GetYearDigitType());
        TSwitchScope cutOff(TwoDigitYearCutOff, GetYearCutOff());
        // Read strictly also while typing: the readers' tolerant 0 would look like the
        // date 0 and be shown as such.
        TSwitchScope raise(RaiseDateTimeErrors, true);
        Word y, m, d;
        try {
            value = ReadText(text);
            // What the readers give lies in the calendar; anything else is no date.
            if (!TryDecodeDate(value, y, m, d)) throw EConvertError(Msg(TNuvMsg::InvalidDate));
        } catch (const Exception&) {
            fTextReadable = false;
            // fTextReadable is false before either branch, so DisplayValue keeps the text on
            // screen in both cases.
            if (!CheckforErrors()) {
                // While typing, a half-typed date reads as 0; the text stays as it is.
                StoreDate(0);
                return;
            }
            // The focus returns to the editor before the raise, so the user can correct the text
            // the message quotes.
            FocusBack();
            throw EConvertError(Msg(TNuvMsg::InvalidDate) + u" " + text);
        }
    }
    StoreDate(value);
}

void TNuvDateEdit::DisplayValue()
{
    if (GetNull()) {
        TNuvBaseEdit::DisplayValue();
        return;
    }
    // Text that names no date is left for the exit to report.
    if (!fTextReadable) return;
    String text;
    // For example, with BlankWhenFileTimeIsZero and fDate = -109205 (or earlier), the text stays
    // empty.
    if (!fFromEmpty && !(fBlankWhenFileTimeIsZero && fDate <= FileTimeZeroDate)) {
        // With BlankWhenZero set, date 0 formats as empty text; with date errors off, the
        // formatters do not raise for an out-of-calendar date.
        TSwitchScope blank(BlankZeroValues, GetBlankWhenZero());
        TSwitchScope raise(RaiseDateTimeErrors, false);
        try {
            switch (fFormatType) {
            case edfShortDate: text = DateToText(fDate); break;
            case edfLongDate: text = DateToTextFmt(FormatSettings.LongDateFormat, fDate); break;
            case edfCustom: text = DateToTextFmt(fFormat, fDate); break;
            }
        } catch (...) {
            FocusBack();
            throw;
        }
    }
    // Marking the text lets the next ConvertText recognise its own display and keep fDate.
    fShown.Mark(text);
    SetText(text);
}

void TNuvDateEdit::CheckBounds()
{
    // Year validation takes precedence; it clears the report itself when the year is inside its
    // bounds.
    if (GetYearValidation()) {
        const Word year = StoredYear();
        if (year < GetBoundLowerYear())
            ReportBoundsError(evtBelowLower, YearBoundText(GetBoundLowerYear()));
        else if (year > GetBoundUpperYear())
            ReportBoundsError(evtAboveUpper, YearBoundText(GetBoundUpperYear()));
        else
            ReportBoundsError(evtNone, String());
        return;
    }
    if (!GetBoundsEnabled()) return;
    // The negated form makes a value that compares false with everything, such as NaN, count as
    // below the lower bound.
    if (!(fDate >= fBoundLower))
        ReportBoundsError(evtBelowLower, DateBoundText(fBoundLower));
    else if (fDate > fBoundUpper)
        ReportBoundsError(evtAboveUpper, DateBoundText(fBoundUpper));
    else
        ReportBoundsError(evtNone, String());
}

// ============================================================================
// TNuvTimeEdit

TNuvTimeEdit::TNuvTimeEdit(TComponent* AOwner)
    : TNuvBaseEdit(AOwner), fBoundLower(tarvik::Time()), fBoundUpper(fBoundLower),
      fFormat(FormatSettings.ShortTimeFormat)
{
    SetDataType(btDate);
    SetWidth(70);
    // fBoundLower holds the current time, so the editor starts at now, and both bounds admit only
    // that moment.
    StoreTime(fBoundLower);
    DisplayValue();
}

void TNuvTimeEdit::StoreTime(TDateTime Value)
{
    Word h, m, s, ms;
    // The checked decode raises before any field changes, so a value outside a day leaves the
    // editor as it was.
    DecodeTimeChecked(Value, h, m, s, ms);
    fTime = Value;
    fHour = h;
    fMinute = m;
    fSecond = s;
    fMillisecond = ms;
}

void TNuvTimeEdit::ChangeTime(TDateTime Value)
{
    // As in the date editor, the same time is stored and shown again while null, empty-derived or
    // unreadable.
    if (Value == fTime && ShowsTime()) return;
    StoreTime(Value);
    fFromEmpty = false;
    fTextReadable = true;
    SetNull(false);
    DisplayValue();
}

void TNuvTimeEdit::ChangeParts(Word Hour, Word Minute, Word Second, Word MSec)
{
    // A part out of range, such as hour 24, makes the encode raise before anything changes.
    ChangeTime(EncodeTimeChecked(Hour, Minute, Second, MSec));
}

TDateTime TNuvTimeEdit::GetTime()
{
    ConvertText();
    return fTime;
}

void TNuvTimeEdit::SetTime(TDateTime Value)
{
    ChangeTime(Value);
}

void TNuvTimeEdit::SetAsDateTime(TDateTime Value)
{
    // The time of day of the value is stored, so its date part is dropped.
    ChangeTime(TimeOfDay(Value));
}

Word TNuvTimeEdit::GetHour()
{
    ConvertText();
    return fHour;
}

void TNuvTimeEdit::SetHour(Word Value)
{
    if (Value == fHour && ShowsTime()) return;
    ChangeParts(Value, fMinute, fSecond, fMillisecond);
}

Word TNuvTimeEdit::GetMinute()
{
    ConvertText();
    return fMinute;
}

void TNuvTimeEdit::SetMinute(Word Value)
{
    if (Value == fMinute && ShowsTime()) return;
    ChangeParts(fHour, Value, fSecond, fMillisecond);
}

Word TNuvTimeEdit::GetSecond()
{
    ConvertText();
    return fSecond;
}

void TNuvTimeEdit::SetSecond(Word Value)
{
    if (Value == fSecond && ShowsTime()) return;
    ChangeParts(fHour, fMinute, Value, fMillisecond);
}

Word TNuvTimeEdit::GetMillisecond()
{
    ConvertText();
    return fMillisecond;
}

void TNuvTimeEdit::SetMillisecond(Word Value)
{
    if (Value == fMillisecond && ShowsTime()) return;
    ChangeParts(fHour, fMinute, fSecond, Value);
}

void TNuvTimeEdit::Now()
{
    SetTime(tarvik::Time());
}

void TNuvTimeEdit::Step(TDateTime Value)
{
    // The time wraps past midnight either way.
    if (Value < 0) Value = Value - std::trunc(Value) + 1;
    // For example, -1.2 has become -1.2 + 1 + 1 = 0.8, and 1.3 becomes 0.3. Exactly -1.0 becomes 1
    // above and 0 here, so the stored value always stays in 0 <= t < 1.
    if (Value >= 1) Value = Value - std::trunc(Value);
    StoreTime(Value);
    fFromEmpty = false;
    fTextReadable = true;
    DisplayValue();
}

void TNuvTimeEdit::AddHours(Extended N)
{
    Step(DateAddHours(fTime, N));
}

void TNuvTimeEdit::AddMinutes(Extended N)
{
    Step(DateAddMinutes(fTime, N));
}

void TNuvTimeEdit::AddSeconds(Extended N)
{
    Step(DateAddSeconds(fTime, N));
}

void TNuvTimeEdit::SubtractHours(Extended N)
{
    Step(DateSubtractHours(fTime, N));
}

void TNuvTimeEdit::SubtractMinutes(Extended N)
{
    Step(DateSubtractMinutes(fTime, N));
}

void TNuvTimeEdit::SubtractSeconds(Extended N)
{
    Step(DateSubtractSeconds(fTime, N));
}

void TNuvTimeEdit::SetFormatType(TNuvTimeFormatType Value)
{
    if (Value == fFormatType) return;
    fFormatType = Value;
    if (Value == etfShortTime) fFormat = FormatSettings.ShortTimeFormat;
    if (Value == etfLongTime) fFormat = FormatSettings.LongTimeFormat;
    DisplayValue();
}

String TNuvTimeEdit::GetFormat() const
{
    switch (fFormatType) {
    case etfShortTime: return FormatSettings.ShortTimeFormat;
    case etfLongTime: return FormatSettings.LongTimeFormat;
    case etfCustom: break;
    }
    return fFormat;
}

void TNuvTimeEdit::SetFormat(const String& Value)
{
    if (fFormatType != etfCustom) {
        if (IsDesigning()) ShowWarningMsg(Msg(TNuvMsg::FormatOnlyForCustom));
        return;
    }
    if (Value == fFormat) return;
    fFormat = Value;
    DisplayValue();
}

bool TNuvTimeEdit::IsValidChar(Char Key)
{
    // With NumericOnly off, every printable character is accepted, so am/pm markers can be typed.
    if (!fNumericOnly) return Key >= 32;
    return (Key >= u'0' && Key <= u'9') || Key == u':' || Key == FormatSettings.TimeSeparator ||
           Key == FormatSettings.DecimalSeparator;
}

void TNuvTimeEdit::ConvertText()
{
    const String text = GetText();
    fTextReadable = true;
    // Unlike the date editor, null and blank text are handled before the fShown check. fFromEmpty
    // is set only when the editor is not null and BlankWhenZero is off.
    if (GetNull() || TrimText(text).empty()) {
        StoreTime(0);
        fFromEmpty = !GetNull() && !GetBlankWhenZero();
        return;
    }
    fFromEmpty = false;
    if (fShown.Holds(text)) return;
    // Another text: from now on the value is what it says.
    fShown.Forget();
    TDateTime value = 0;
    {
        // Strict also while typing, so that no text passes for midnight.
        TSwitchScope raise(RaiseDateTimeErrors, true);
        try {
            // The AMPMAllowFirst setting decides whether a lone first letter counts as an am/pm
            // marker.
            value = TextToTime(text, fAMPMAllowFirst);
        } catch (const Exception&) {
            fTextReadable = false;
            if (!CheckforErrors()) {
                StoreTime(0);
                return;
            }
            FocusBack();
            throw EConvertError(Msg(TNuvMsg::InvalidTime) + u" " + text);
        }
    }
    // Text that also names a day keeps only its time of day, so fTime stays below 1.
    StoreTime(TimeOfDay(value));
}

void TNuvTimeEdit::DisplayValue()
{
    if (GetNull()) {
        TNuvBaseEdit::DisplayValue();
        return;
    }
    if (!fTextReadable) return;
    String text;
    if (!fFromEmpty) {
        TSwitchScope blank(BlankZeroValues, GetBlankWhenZero());
        try {
            // GetFormat reads the regional pattern live. Date errors are not switched off here, so
            // a formatting failure raises after returning the focus.
            text = TimeToTextFmt(GetFormat(), fTime);
        } catch (...) {
            FocusBack();
            throw;
        }
    }
    fShown.Mark(text);
    SetText(text);
}

void TNuvTimeEdit::CheckBounds()
{
    if (!GetBoundsEnabled()) return;
    // As for dates, the negated comparison makes NaN report as below the lower bound. A lower
    // bound above the upper one reports every time as below.
    if (!(fTime >= fBoundLower))
        ReportBoundsError(evtBelowLower, TimeBoundText(fBoundLower));
    else if (fTime > fBoundUpper)
        ReportBoundsError(evtAboveUpper, TimeBoundText(fBoundUpper));
    else
        ReportBoundsError(evtNone, String());
}

} // namespace tarvik
