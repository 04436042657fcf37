#pragma once
// The calendar spinners: a year spinner (a whole-number spin edit for years, two-digit
// years widened to four), and month and weekday spinners whose field shows and takes a
// number or a regional name and whose steps wrap around by default (December up gives
// January).
#include "editors/TarvikCalendarEdit.h"
#include "editors/TarvikSpinEdit.h"
#include <algorithm>

namespace tarvik {

// ============================================================================
// TNuvYearSpinEdit: years between Min 1900 and Max 2100. A field number below 100 is
// widened by the spinner's two-digit-year rule whenever the value is read (leaving the
// field, a step, the page keys), then clamped; so typing 11 and pressing Up gives 2012
// (edyCutOff, cut-off 1920).
class TNuvYearSpinEdit : public TNuvBaseSpinEdit {
public:
    explicit TNuvYearSpinEdit(TComponent* AOwner = nullptr);

    Integer GetValue() override;
    Word GetYear() { return static_cast<Word>(GetValue()); }
    // Widened, then clamped; nothing when Value is the current year.
    void SetYear(Word Value);
    Word GetYearCutOff() const { return fYearCutOff; }
    void SetYearCutOff(Word Value);
    TNuv2DigitYr GetYearDigitType() const { return fYearDigitType; }
    void SetYearDigitType(TNuv2DigitYr Value);
    void Today();

    // Value widened to four digits by the spinner's rule (from 100 on unchanged).
    Integer WidenedYear(Integer Value) const;

protected:
    Int64 CorrectedSpinValue() override;
    QVariant SpinQtValue(Int64 V) const override { return static_cast<int>(V); }

private:
    Word fYearCutOff;
    TNuv2DigitYr fYearDigitType;
};

// ============================================================================
// TNuvCalendarSpinEdit: the month and weekday spinners' shared part, counting 1..Last.
// Wrap is on and PageStep 3; the field is 81 pixels wide, the spinner 97. Stepping does
// not move the focus.
class TNuvCalendarSpinEdit : public TNuvSpinPanel {
public:
    TNuvCalendarSpinEdit(TComponent* AOwner, Integer Last);

protected:
    Int64 SpinMin() const override { return 1; }
    Int64 SpinMax() const override { return fLast; }
    // Into 1..Last: none (0) gives 1, above Last gives Last.
    Word InRange(Integer Value) const { return static_cast<Word>(std::clamp<Integer>(Value, 1, fLast)); }
    QVariant SpinQtValue(Int64 V) const override { return static_cast<int>(V); }

private:
    Integer fLast;
};

// ============================================================================
// TNuvMonthSpinEdit: a month 1..12, shown by default as its regional short name.
class TNuvMonthSpinEdit : public TNuvCalendarSpinEdit {
public:
    explicit TNuvMonthSpinEdit(TComponent* AOwner = nullptr);

    TNuvMonthEdit* ValueEdit() const { return fValueEdit; }

    // The field's month; none (unreadable text) is corrected to 1 and written back.
    Word GetMonth();
    // 0 gives 1, above 12 gives 12; the field changes only when its month differs.
    void SetMonth(Word Value);
    TNuvMonthFormatType GetMonthFormat() const { return fValueEdit->GetMonthFormat(); }
    void SetMonthFormat(TNuvMonthFormatType Value) { fValueEdit->SetMonthFormat(Value); }
    // The field's names; writing selects the month the text names (a text that names
    // none leaves the field at 0 until the month is read).
    String GetMonthShort() { return fValueEdit->GetMonthShort(); }
    void SetMonthShort(const String& Value) { fValueEdit->SetMonthShort(Value); }
    String GetMonthLong() { return fValueEdit->GetMonthLong(); }
    void SetMonthLong(const String& Value) { fValueEdit->SetMonthLong(Value); }
    void Today() { fValueEdit->Today(); }

protected:
    Int64 SpinValue() override { return GetMonth(); }
    Int64 CorrectedSpinValue() override { return InRange(fValueEdit->GetMonth()); }
    void SetSpinValue(Int64 V) override { fValueEdit->SetMonth(static_cast<Word>(V)); }

private:
    TNuvMonthEdit* fValueEdit;
};

// ============================================================================
// TNuvDOWSpinEdit: a weekday 1..7 in the field's numbering (1 = Sunday, or 1 = Monday
// with ISO8601), shown by default as its regional short name.
class TNuvDOWSpinEdit : public TNuvCalendarSpinEdit {
public:
    explicit TNuvDOWSpinEdit(TComponent* AOwner = nullptr);

    TNuvDOWEdit* ValueEdit() const { return fValueEdit; }

    Word GetDOW();
    void SetDOW(Word Value);
    TNuvDOWFormatType GetDOWFormat() const { return fValueEdit->GetDOWFormat(); }
    void SetDOWFormat(TNuvDOWFormatType Value) { fValueEdit->SetDOWFormat(Value); }
    String GetDOWShort() { return fValueEdit->GetDOWShort(); }
    void SetDOWShort(const String& Value) { fValueEdit->SetDOWShort(Value); }
    String GetDOWLong() { return fValueEdit->GetDOWLong(); }
    void SetDOWLong(const String& Value) { fValueEdit->SetDOWLong(Value); }
    bool GetISO8601() const { return fValueEdit->GetISO8601(); }
    void SetISO8601(bool Value) { fValueEdit->SetISO8601(Value); }
    void Today() { fValueEdit->Today(); }

protected:
    Int64 SpinValue() override { return GetDOW(); }
    Int64 CorrectedSpinValue() override { return InRange(fValueEdit->GetDOW()); }
    void SetSpinValue(Int64 V) override { fValueEdit->SetDOW(static_cast<Byte>(V)); }

private:
    TNuvDOWEdit* fValueEdit;
};

} // namespace tarvik
