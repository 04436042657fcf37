#pragma once
// The date and the time editor: free typing read by the forgiving date and time readers
// (compute/TarvikDateTime.h), shown in the regional short or long form or a pattern of
// the caller's, checked against bounds when the editor is left.
#include "editors/TarvikCalendarEdit.h"
#include "platform/rtl/DateUtils.h"

namespace tarvik {

// The value of 1 January 1601 00:00, the zero FILETIME.
inline constexpr TDateTime FileTimeZeroDate = -109205.0;

// ============================================================================
// TNuvDateEdit: one date. Digits, separators, month and weekday names, "+n" and "-n"
// days from today and the word for today may be typed; on leaving, text that names no
// date raises "Invalid Date <text>" and keeps the focus in the editor. Such text reads as
// 0 until then, but is never replaced by the display of that 0: text set from outside
// (a cell written under other regional settings) stays for the exit to report.
class TNuvDateEdit : public TNuvYearEdit {
public:
    explicit TNuvDateEdit(TComponent* AOwner = nullptr);

    // Readers run the conversion first, so they reflect the typed text. Writers of a
    // new value (or while null) make the editor non-null and show the value; a value
    // outside years 1..9999 raises "Invalid Date/Time" and changes nothing.
    TDateTime GetDate();
    void SetDate(TDateTime Value);
    // The whole-day part is stored.
    TDateTime GetAsDateTime() { return GetDate(); }
    void SetAsDateTime(TDateTime Value);
    TDateTime GetAsFloat() { return GetDate(); }
    void SetAsFloat(TDateTime Value) { SetAsDateTime(Value); }
    TFileTime GetAsFileTime();
    void SetAsFileTime(const TFileTime& Value);

    // A day the month does not have gives the first of that month; a month outside
    // 1..12 raises "Invalid argument to date encode" and changes nothing.
    Word GetDay();
    void SetDay(Word Value);
    Word GetMonth();
    void SetMonth(Word Value);
    Word GetYear() override;
    void SetYear(Word Value) override;
    void Today() override;

    // Calendar steps; the null state is not touched.
    void AddDays(Integer N);
    void AddWeeks(Integer N);
    void AddMonths(Integer N);
    void AddQuarters(Integer N);
    void AddSemesters(Integer N);
    void AddYears(Integer N);
    void SubtractDays(Integer N);
    void SubtractWeeks(Integer N);
    void SubtractMonths(Integer N);
    void SubtractQuarters(Integer N);
    void SubtractSemesters(Integer N);
    void SubtractYears(Integer N);

    // 1 = Sunday; ISO: 1 = Monday.
    Word GetDOW();
    Word GetISO_DOW();
    String GetShortMonth();
    String GetLongMonth();
    String GetShortDOW();
    String GetLongDOW();

    TNuvDateFormatType GetFormatType() const { return fFormatType; }
    void SetFormatType(TNuvDateFormatType Value);
    // The pattern in force: the regional short or long date, or the caller's.
    String GetFormat() const;
    // Taken only with edfCustom.
    void SetFormat(const String& Value);

    TDateTime GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(TDateTime Value) { fBoundLower = Value; }
    TDateTime GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(TDateTime Value) { fBoundUpper = Value; }
    // Date bounds and year bounds exclude each other: switching one on switches the
    // other off.
    void SetBoundsEnabled(bool Value) override;
    bool GetBoundsYearEnable() const { return GetYearValidation(); }
    void SetBoundsYearEnable(bool Value);

    bool GetImplyHistoric() const { return fImplyHistoric; }
    void SetImplyHistoric(bool Value) { fImplyHistoric = Value; }
    // Dates up to 1 January 1601 show as empty text, and empty text reads as that day.
    // Excludes BlankWhenZero.
    bool GetBlankWhenFileTimeIsZero() const { return fBlankWhenFileTimeIsZero; }
    void SetBlankWhenFileTimeIsZero(bool Value);
    void SetBlankWhenZero(bool Value) override;

    // May rewrite the text before each conversion.
    const TNuvConvertEvent& GetOnBeforeConvert() const { return fOnBeforeConvert; }
    void SetOnBeforeConvert(TNuvConvertEvent Value) { fOnBeforeConvert = std::move(Value); }

    bool IsValidChar(Char Key) override;
    void ConvertText() override;
    void DisplayValue() override;
    void CheckBounds() override;

protected:
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    // Stores a value after decoding it (a value that cannot be decoded raises first).
    void StoreDate(TDateTime Value);
    // Whether the text shows the stored date (so setting that date again changes nothing).
    bool ShowsDate() const { return !GetNull() && !fFromEmpty && fTextReadable; }
    void ChangeDate(TDateTime Value);
    // A calendar step: the new date shown, the null state untouched.
    void StepTo(TDateTime Value);
    // A new date from fields; a day past the month's end gives the first of the month.
    static TDateTime DateOfFields(Word Year, Word Month, Word Day);
    TDateTime ReadText(const String& Text);

    bool fBlankWhenFileTimeIsZero = false;
    TDateTime fBoundLower;
    TDateTime fBoundUpper;
    Word fDay = 0;
    TDateTime fDate = 0;
    String fFormat;
    TNuvDateFormatType fFormatType = edfShortDate;
    Word fMonth = 0;
    bool fImplyHistoric = false;
    TNuvConvertEvent fOnBeforeConvert;
    TNuvShownText fShown;
    // The value was read from empty text: it reads as 0 and shows as empty text, so an
    // empty cell left alone stays empty.
    bool fFromEmpty = false;
    // The text names a date (false: it read as 0 and is left as it is).
    bool fTextReadable = true;
};

// ============================================================================
// TNuvTimeEdit: one time of day (a fraction of a day, 0 <= t < 1). Text that names no
// time is kept as it is until the exit reports it, as in the date editor.
class TNuvTimeEdit : public TNuvBaseEdit {
public:
    explicit TNuvTimeEdit(TComponent* AOwner = nullptr);

    TDateTime GetTime();
    void SetTime(TDateTime Value);
    TDateTime GetAsTime() { return GetTime(); }
    void SetAsTime(TDateTime Value) { SetTime(Value); }
    // Writing keeps the time of day of the value (for a value before 30 December 1899,
    // the magnitude of its fraction, as the calendar encoding has it).
    TDateTime GetAsDateTime() { return GetTime(); }
    void SetAsDateTime(TDateTime Value);
    TDateTime GetAsFloat() { return GetTime(); }
    void SetAsFloat(TDateTime Value) { SetAsDateTime(Value); }

    // A part out of range raises "Invalid Time" and changes nothing.
    Word GetHour();
    void SetHour(Word Value);
    Word GetMinute();
    void SetMinute(Word Value);
    Word GetSecond();
    void SetSecond(Word Value);
    Word GetMillisecond();
    void SetMillisecond(Word Value);
    void Now();

    // The time wraps past midnight; the day is not tracked.
    void AddHours(Extended N);
    void AddMinutes(Extended N);
    void AddSeconds(Extended N);
    void SubtractHours(Extended N);
    void SubtractMinutes(Extended N);
    void SubtractSeconds(Extended N);

    TNuvTimeFormatType GetFormatType() const { return fFormatType; }
    void SetFormatType(TNuvTimeFormatType Value);
    String GetFormat() const;
    void SetFormat(const String& Value);

    TDateTime GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(TDateTime Value) { fBoundLower = Value; }
    TDateTime GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(TDateTime Value) { fBoundUpper = Value; }
    // Only digits, ':', the time separator and the decimal separator may be typed.
    bool GetNumericOnly() const { return fNumericOnly; }
    void SetNumericOnly(bool Value) { fNumericOnly = Value; }
    // The first letter of an am/pm marker counts as the marker.
    bool GetAMPMAllowFirst() const { return fAMPMAllowFirst; }
    void SetAMPMAllowFirst(bool Value) { fAMPMAllowFirst = Value; }

    bool IsValidChar(Char Key) override;
    void ConvertText() override;
    void DisplayValue() override;
    void CheckBounds() override;

protected:
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    void StoreTime(TDateTime Value);
    bool ShowsTime() const { return !GetNull() && !fFromEmpty && fTextReadable; }
    void ChangeTime(TDateTime Value);
    void ChangeParts(Word Hour, Word Minute, Word Second, Word MSec);
    void Step(TDateTime Value);

    TDateTime fBoundLower;
    TDateTime fBoundUpper;
    String fFormat;
    TNuvTimeFormatType fFormatType = etfShortTime;
    Word fHour = 0, fMillisecond = 0, fMinute = 0;
    bool fNumericOnly = true;
    Word fSecond = 0;
    TDateTime fTime = 0;
    bool fAMPMAllowFirst = false;
    TNuvShownText fShown;
    bool fFromEmpty = false;
    bool fTextReadable = true;
};

} // namespace tarvik
