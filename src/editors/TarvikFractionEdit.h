#pragma once
// TNuvFractEdit: a number typed as a mixed fraction ("2 3/8", "-1/4", "5") or as a
// decimal number ("2.375"). Three views of the value are kept in step: the fraction,
// the floating-point value and the fraction's text (the expression, shown as typed).
// The editor shows the expression or the decimal number.
#include "editors/TarvikEdit.h"

namespace tarvik {

class TNuvFractEdit : public TNuvBaseEdit {
public:
    explicit TNuvFractEdit(TComponent* AOwner = nullptr);

    // -- the value (each read converts the text first; each write that changes the value,
    // or is made to a null editor, leaves the null state and redisplays)
    Extended GetAsFloat();
    void SetAsFloat(Extended Value);
    String GetAsExpr();
    // A text with a zero denominator raises "Denominator cannot be 0"; nothing changes.
    void SetAsExpr(const String& Value);
    TNuvMixedFraction GetAsFraction();
    // A fraction with denominator 0 raises "Denominator cannot be 0"; nothing changes.
    void SetAsFraction(const TNuvMixedFraction& Value);

    // Fraction arithmetic on the value (the routines' errors pass on; the value then stays).
    void Add(const TNuvMixedFraction& F);
    void Subtract(const TNuvMixedFraction& F);
    void Multiply(const TNuvMixedFraction& F);
    void Divide(const TNuvMixedFraction& F);
    void Invert();
    void Reduce();

    // -- settings
    bool GetTrimTrailingZeroes() const { return fTrimTrailingZeroes; }
    void SetTrimTrailingZeroes(bool Value);
    bool GetFullAccuracy() const { return fFullAccuracy; }
    void SetFullAccuracy(bool Value);
    TNuvFractionDisplay GetFractionDisplay() const { return fFractionDisplay; }
    void SetFractionDisplay(TNuvFractionDisplay Value);
    Byte GetDecimalPlaces() const { return fDecimals; }
    void SetDecimalPlaces(Byte Value);
    // Decimal places kept when a decimal number becomes a fraction (at most 9 count).
    Byte GetDecimalsFract() const { return fDecimalsFract; }
    void SetDecimalsFract(Byte Value);
    bool GetAllowNegInput() const { return fAllowNegInput; }
    void SetAllowNegInput(bool Value) { fAllowNegInput = Value; }
    Extended GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(Extended Value) { fBoundLower = Value; }
    Extended GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(Extended Value) { fBoundUpper = Value; }

    bool IsValidChar(Char Key) override;
    // Tolerant while typing (text that is no fraction reads as 0); strict on exit: a text
    // that does not say a fraction or a number within the fields' 32-bit range, or that
    // has a zero denominator, raises the matching error.
    void ConvertText() override;
    void DisplayValue() override;
    void CheckBounds() override;

protected:
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    void UpdateFromFloat();
    void UpdateFromFraction();
    void UpdateFromExpression();
    // The views are set: leave the null state (which shows them) or show them.
    void Shown();
    // Reads a typed fraction (ConvertText); Text is the expression.
    void ReadFraction(const String& Text);
    // Reads a typed decimal number (ConvertText).
    void ReadDecimal(const String& Text);

    Extended fBoundLower = 0;
    Extended fBoundUpper = 0;
    Byte fDecimals = 4;
    Byte fDecimalsFract = 9;
    Extended fFloatValue = 0;
    TNuvMixedFraction FFraction;
    String FExpression = u"0";
    bool fFullAccuracy = true;
    TNuvFractionDisplay fFractionDisplay = eftExpr;
    bool fTrimTrailingZeroes = false;
    bool fAllowNegInput = true;
};

} // namespace tarvik
