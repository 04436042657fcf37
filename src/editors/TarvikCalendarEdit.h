#pragma once
// The editors of one calendar number: a year (two-digit years widened by the editor's
// own rule), a month and a weekday (numbers or regional names). The date editor builds
// on the year editor; the spin editors use the month and weekday editors as their field.
#include "editors/TarvikEdit.h"

namespace tarvik {

// The text an editor last wrote for its value. Reading that text back could lose what
// the display form leaves out (the seconds of a short time, the year of a pattern
// without one) or pick another entry of a name list in which one name starts another,
// so an editor keeps its value while its text is still the one it wrote. Empty text is
// never marked: it has readings of its own (blank as zero or null).
class TNuvShownText {
public:
    void Mark(const String& Text)
    {
        fText = Text;
        fValid = !Text.empty();
    }
    void Forget() { fValid = false; }
    bool Holds(const String& Text) const { return fValid && Text == fText; }

private:
    String fText;
    bool fValid = false;
};

// ============================================================================
// TNuvYearEdit: a year typed as digits. The text is read as it is typed; a year below
// 100 is widened when it is shown (on leaving, or when set), so typing 11 holds 11 until
// the editor is left and then shows 2011 (edyCutOff, cut-off 1920).
class TNuvYearEdit : public TNuvBaseEdit {
public:
    explicit TNuvYearEdit(TComponent* AOwner = nullptr);

    // Reading runs the conversion first, so it reflects the typed text.
    virtual Word GetYear();
    // Any 16-bit value; makes the editor non-null and shows the value.
    virtual void SetYear(Word Value);
    virtual void Today();
    // Of the stored year, without reading the text first.
    bool IsLeapYear() const;

    Word GetBoundLowerYear() const { return fBoundLowerYear; }
    void SetBoundLowerYear(Word Value) { fBoundLowerYear = Value; }
    Word GetBoundUpperYear() const { return fBoundUpperYear; }
    void SetBoundUpperYear(Word Value) { fBoundUpperYear = Value; }
    Word GetYearCutOff() const { return fYearCutOff; }
    void SetYearCutOff(Word Value);
    TNuv2DigitYr GetYearDigitType() const { return fYearDigitType; }
    void SetYearDigitType(TNuv2DigitYr Value);

    bool IsValidChar(Char Key) override;
    void ConvertText() override;
    void DisplayValue() override;
    void CheckBounds() override;

protected:
    // The date editor keeps its year here, decoded from its date.
    Word StoredYear() const { return fYear; }
    void StoreYear(Word Value) { fYear = Value; }
    // Value widened to four digits by the editor's rule (values from 100 on unchanged).
    Word WidenedYear(Word Value) const;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    Word fBoundLowerYear;
    Word fBoundUpperYear;
    Word fYear;
    Word fYearCutOff;
    TNuv2DigitYr fYearDigitType;
};

// ============================================================================
// TNuvMonthEdit: a month 1..12 (0 for none), typed as a number or as the start of a
// regional month name, shown as a number or as the short or long name.
class TNuvMonthEdit : public TNuvBaseEdit {
public:
    explicit TNuvMonthEdit(TComponent* AOwner = nullptr);

    Word GetMonth();
    // Values above 12 are ignored.
    void SetMonth(Word Value);
    // The regional names of the month (empty for 0); writing selects the month the
    // text names (0 when none).
    String GetMonthShort();
    void SetMonthShort(const String& Value);
    String GetMonthLong();
    void SetMonthLong(const String& Value);
    TNuvMonthFormatType GetMonthFormat() const { return fMonthFormat; }
    void SetMonthFormat(TNuvMonthFormatType Value);
    Word GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(Word Value) { fBoundLower = Value; }
    Word GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(Word Value) { fBoundUpper = Value; }
    void Today();

    void ConvertText() override;
    void DisplayValue() override;
    void CheckBounds() override;

protected:
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    void StoreMonth(Word Value);

    Word fBoundLower;
    Word fBoundUpper;
    Word fMonth = 0;
    TNuvMonthFormatType fMonthFormat = emfNumeric;
    String fMonthShort, fMonthLong;
    TNuvShownText fShown;
};

// ============================================================================
// TNuvDOWEdit: a weekday 1..7 (0 for none), 1 = Sunday, or 1 = Monday with ISO8601;
// typed as a number or the start of a regional weekday name.
class TNuvDOWEdit : public TNuvBaseEdit {
public:
    explicit TNuvDOWEdit(TComponent* AOwner = nullptr);

    Byte GetDOW();
    // Values above 7 are ignored.
    void SetDOW(Byte Value);
    String GetDOWShort();
    void SetDOWShort(const String& Value);
    String GetDOWLong();
    void SetDOWLong(const String& Value);
    TNuvDOWFormatType GetDOWFormat() const { return fDOWFormat; }
    void SetDOWFormat(TNuvDOWFormatType Value);
    bool GetISO8601() const { return fISO8601; }
    // The typed text is read again in the new numbering.
    void SetISO8601(bool Value);
    Word GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(Word Value) { fBoundLower = Value; }
    Word GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(Word Value) { fBoundUpper = Value; }
    void Today();

    void ConvertText() override;
    void DisplayValue() override;
    void CheckBounds() override;

protected:
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    void StoreDOW(Byte Value);
    // The weekday a name denotes, in the editor's numbering (0 for none).
    Byte DOWOfName(const String& Text) const;

    Word fBoundLower;
    Word fBoundUpper;
    Byte fDOW = 0;
    TNuvDOWFormatType fDOWFormat = edfNumeric;
    String fDOWShort, fDOWLong;
    bool fISO8601 = false;
    TNuvShownText fShown;
};

// The regional short and long names of a month (1..12) and of a weekday in platform
// numbering (1 = Sunday); empty outside the range.
String ShortMonthName(Integer Month);
String LongMonthName(Integer Month);
String ShortDayName(Integer DayOfWeek);
String LongDayName(Integer DayOfWeek);

} // namespace tarvik
