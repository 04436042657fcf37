/*
 * Implements the year spinner and the month and weekday spinners built on one 1..Last base. The
 * year spinner widens one- or two-digit numbers typed into its field to four-digit years and
 * writes them back before the base reads and clamps the value. The month and weekday spinners read
 * a named field, force whatever it holds into 1..Last, and write corrections back so the field and
 * the value agree.
 */
#include "editors/TarvikDateTimeSpinEdit.h"
#include "compute/TarvikDateTime.h"

namespace tarvik {

// ============================================================================
// TNuvYearSpinEdit

TNuvYearSpinEdit::TNuvYearSpinEdit(TComponent* AOwner)
    : TNuvBaseSpinEdit(AOwner), fYearCutOff(TwoDigitYearCutOff), fYearDigitType(TwoDigitYearMode)
{
    StoreBounds(1900, 2100);
    // Like its month and weekday siblings it starts on the current year.
    SetValue(ThisYear());
}

Integer TNuvYearSpinEdit::WidenedYear(Integer Value) const
{
    // Negative numbers and years from 100 on pass through unchanged; only 0..99 are widened.
    if (Value < 0 || Value >= 100) return Value;
    switch (fYearDigitType) {
    // With cut-off 1920, 11 gives 1911, which is below the cut-off, so the result is 2011; 30
    // gives 1930, which is kept.
    case edyCutOff: return 1900 + Value < fYearCutOff ? 2000 + Value : 1900 + Value;
    // A two-digit year whose 20xx form lies after the current year goes to the 1900s; otherwise it
    // goes to the 2000s.
    case edyHistoric: return ThisYear() < 2000 + Value ? 1900 + Value : 2000 + Value;
    case edyNone: break;
    }
    return Value;
}

Integer TNuvYearSpinEdit::GetValue()
{
    // A typed one- or two-digit year means the year the rule makes of it.
    TNuvIntEdit* field = ValueEdit();
    if (!field->IsClear()) {
        const Int64 typed = field->GetAsInt64();
        // The widening is written into the field itself, so the base's read and clamp see the
        // four-digit year.
        if (typed >= 0 && typed < 100) {
            const Integer wide = WidenedYear(static_cast<Integer>(typed));
            if (wide != typed) field->SetAsInt64(wide);
        }
    }
    return TNuvBaseSpinEdit::GetValue();
}

void TNuvYearSpinEdit::SetYear(Word Value)
{
    if (Value == GetValue()) return;
    SetValue(WidenedYear(Value));
}

void TNuvYearSpinEdit::SetYearCutOff(Word Value)
{
    if (Value == fYearCutOff) return;
    fYearCutOff = Value;
    // Re-reading and re-widening applies the new cut-off to the shown value at once.
    SetValue(WidenedYear(GetValue()));
}

void TNuvYearSpinEdit::SetYearDigitType(TNuv2DigitYr Value)
{
    if (Value == fYearDigitType) return;
    fYearDigitType = Value;
    SetValue(WidenedYear(GetValue()));
}

void TNuvYearSpinEdit::Today()
{
    SetYear(ThisYear());
}

// ============================================================================
// TNuvCalendarSpinEdit

TNuvCalendarSpinEdit::TNuvCalendarSpinEdit(TComponent* AOwner, Integer Last) : TNuvSpinPanel(AOwner), fLast(Last)
{
    // With wrap on, stepping past Last restarts at 1; a page step moves three places.
    SetPageStep(3);
    SetWrap(true);
}

// ============================================================================
// TNuvMonthSpinEdit

TNuvMonthSpinEdit::TNuvMonthSpinEdit(TComponent* AOwner)
    : TNuvCalendarSpinEdit(AOwner, 12), fValueEdit(new TNuvMonthEdit(this))
{
    InitField(fValueEdit, 81);
    // Names, although the field alone would show numbers.
    fValueEdit->SetMonthFormat(emfShortMonth);
}

Word TNuvMonthSpinEdit::GetMonth()
{
    const Word read = fValueEdit->GetMonth();
    // An unreadable field reads 0, which becomes 1 and is written back.
    const Word month = InRange(read);
    if (month != read) fValueEdit->SetMonth(month);
    return month;
}

void TNuvMonthSpinEdit::SetMonth(Word Value)
{
    const Word month = InRange(Value);
    if (fValueEdit->GetMonth() != month) fValueEdit->SetMonth(month);
}

// ============================================================================
// TNuvDOWSpinEdit

TNuvDOWSpinEdit::TNuvDOWSpinEdit(TComponent* AOwner)
    : TNuvCalendarSpinEdit(AOwner, 7), fValueEdit(new TNuvDOWEdit(this))
{
    InitField(fValueEdit, 81);
    fValueEdit->SetDOWFormat(edfShortDOW);
}

Word TNuvDOWSpinEdit::GetDOW()
{
    const Word read = fValueEdit->GetDOW();
    const Word day = InRange(read);
    // Here day is within 1..7, so it fits the field's Byte setter.
    if (day != read) fValueEdit->SetDOW(static_cast<Byte>(day));
    return day;
}

void TNuvDOWSpinEdit::SetDOW(Word Value)
{
    const Word day = InRange(Value);
    if (fValueEdit->GetDOW() != day) fValueEdit->SetDOW(static_cast<Byte>(day));
}

} // namespace tarvik
