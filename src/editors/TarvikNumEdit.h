#pragma once
// The number editors: whole numbers (TNuvPosEdit, TNuvIntEdit), real numbers
// (TNuvPosFloatEdit, TNuvFloatEdit) and percentages (TNuvPercentEdit). Their base filters
// the keys of a number, toggles the sign with "+" and "-", keeps one decimal separator,
// groups thousands while typing and puts the editor's own separators and sign switches in
// force around every conversion (the part they share with the money editors is
// TNuvNumberEntryEdit).
#include "editors/TarvikNumberEntry.h"

namespace tarvik {

// -- readers behind the editors' conversions (they read the separators in force)

// A whole number with optional sign and thousands separators. Value is the tolerant
// reading (the numeric prefix; 0 for none); the result tells whether the text is such a
// number within the 64-bit range. Blank text or a lone sign counts as 0.
bool ReadWholeNumber(StringView Text, Int64& Value);
// A real number as TextToFloat reads it. Value is the tolerant reading; the result tells
// whether the text is a number (blank text, lone signs and separators count as 0).
bool ReadRealNumber(StringView Text, Extended& Value);
// Removes a leading comparison mark ("<>", "<=", ">=", "=", ">", "<") from the trimmed
// Text and sets Type; without a mark Text and Type stay as they are.
void ReadComparisonMark(String& Text, TNuvComparisonType& Type);
// "= ", "<> ", "> ", ">= ", "< ", "<= ".
const char16_t* ComparisonMarkText(TNuvComparisonType Type);

// ============================================================================
// TNuvBaseNumericEdit: keys, sign, separators and value fields of the number editors.
class TNuvBaseNumericEdit : public TNuvNumberEntryEdit {
public:
    // Decimals: DecimalPlaces of the editors that show decimals.
    explicit TNuvBaseNumericEdit(TComponent* AOwner = nullptr, Byte Decimals = 0);

    bool GetShowPosSign() const { return fShowPosSign; }
    void SetShowPosSign(bool Value);
    bool GetUseSignToggling() const { return fUseSignToggling; }
    void SetUseSignToggling(bool Value) { fUseSignToggling = Value; }
    bool GetZeroPad() const { return fZeroPad; }
    void SetZeroPad(bool Value);
    bool GetAllowThouSepInput() const { return fAllowThouSepInput; }
    void SetAllowThouSepInput(bool Value) { fAllowThouSepInput = Value; }
    bool GetLakhFormatting() const { return fLakhFormatting; }
    void SetLakhFormatting(bool Value);
    bool GetAllowDecSepInput() const { return fAllowDecSepInput; }
    void SetAllowDecSepInput(bool Value) { fAllowDecSepInput = Value; }
    // Only the editors that take negative numbers look at it.
    bool GetAllowNegInput() const { return fAllowNegInput; }
    void SetAllowNegInput(bool Value) { fAllowNegInput = Value; }
    bool GetForceDecimals() const { return fForceDecimals; }
    void SetForceDecimals(bool Value) { fForceDecimals = Value; }
    bool GetAutoAdvDecimals() const { return fAutoAdvDecimals; }
    // On also turns AutoAdvance on.
    void SetAutoAdvDecimals(bool Value);

    // The stored value, converted from the text first.
    virtual Extended GetAsFloat();
    virtual void SetAsFloat(Extended Value);

    // Regroups the thousands of the text as typed, the caret kept behind the same digit.
    void RegroupText() override;

protected:
    // The separators, and the zero-blank and plus-sign switches set to BlankWhenZero and
    // ShowPosSign, for one formatting scope.
    class TFormatScope : public TSeparatorScope {
    public:
        explicit TFormatScope(const TNuvBaseNumericEdit& Edit);

    private:
        TSwitchScope<bool> fBlankZero, fPlusSign;
    };

    void KeyPress(Char& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void DoEnter() override;
    bool AcceptsText(const String& Text) override;

    // Whether Key is a separator that may be typed (thousands with AllowThouSepInput,
    // decimal with AllowDecSepInput), for IsValidChar.
    bool IsThousandsKey(Char Key) const { return fAllowThouSepInput && Key == ThousandsInForce(); }
    bool IsDecimalKey(Char Key) const { return fAllowDecSepInput && Key == DecimalInForce(); }
    // Whether Text can be converted without error (separators in force).
    virtual bool CanConvert(const String& Text) { return true; }

    // The value fields; Set...Value stores quietly (a conversion), Assign... is the value
    // setters' rule: store, leave the null state, redisplay.
    Int64 IntValue() const { return fIntValue; }
    void SetIntValue(Int64 Value) { fIntValue = Value; }
    Extended FloatValue() const { return fFloatValue; }
    void SetFloatValue(Extended Value) { fFloatValue = Value; }
    void AssignInt(Int64 Value);
    void AssignFloat(Extended Value);
    // Whether the last conversion could read the text. Text it could not read is left as
    // it stands by DisplayValue (the exit then reports it) until a value is set.
    bool TextReadable() const { return fTextReadable; }
    void SetTextReadable(bool Value) { fTextReadable = Value; }

    // Digits, decimals or grouping of a value without its sign, filled with "0" to
    // MaxLength (one less when a sign is shown) when ZeroPad is on.
    String ZeroFilled(const String& Text, bool SignShown) const;

    // -- the real-number options of the real and percentage editors, which publish them
    // together with FullAccuracy and the real bounds
    bool GetFullAccuracyEdit() const { return fFullAccuracyEdit; }
    void SetFullAccuracyEdit(bool Value) { fFullAccuracyEdit = Value; }
    bool GetTrimTrailingZeroes() const { return fTrimTrailingZeroes; }
    void SetTrimTrailingZeroes(bool Value);
    // Full precision is shown while the editor is being edited.
    bool FullAccuracyShown() const;
    // Decimals and trimming of the display: 18 and trimmed while full precision is shown.
    Byte DisplayDecimals() const { return FullAccuracyShown() ? 18 : GetDecimalPlaces(); }
    bool DisplayTrimmed() const { return FullAccuracyShown() || fTrimTrailingZeroes; }
    // The bounds check of the real and percentage editors on the stored value.
    void CheckRealBounds();

private:
    // "+" or "-" with sign toggling: the sign of the whole value; Key is cleared when it
    // is not to be typed.
    void ToggleSign(Char& Key);
    void AutoAdvanceOnKeyUp(Word& Key, TShiftState Shift);

    Extended fFloatValue = 0;
    Int64 fIntValue = 0;
    bool fShowPosSign = false;
    bool fUseSignToggling = true;
    bool fZeroPad = false;
    bool fAllowThouSepInput = true;
    bool fLakhFormatting = false;
    bool fAllowDecSepInput = true;
    bool fAllowNegInput = true;
    bool fForceDecimals = false;
    bool fAutoAdvDecimals = false;
    bool fFullAccuracyEdit = false;
    bool fTrimTrailingZeroes = false;
    bool fTextReadable = true;
};

// ============================================================================
// TNuvPosEdit: whole numbers from 0 up; the worked example of a converting editor.
// The four hooks are all it adds to its base:
//   IsValidChar   digits, "+" and the thousands separator;
//   ConvertText   the text as a whole number (tolerant while typing, strict on exit);
//   DisplayValue  the value grouped, signed and zero-filled as the settings say (text
//                 that is no number stays as it is, for the exit to report);
//   CheckBounds   BoundLower..BoundUpper, reported through ReportBoundsError.
class TNuvPosEdit : public TNuvBaseNumericEdit {
public:
    explicit TNuvPosEdit(TComponent* AOwner = nullptr);

    // The low 32 bits of the value (signed, unsigned); setting extends them.
    Integer GetAsInteger();
    void SetAsInteger(Integer Value);
    Cardinal GetAsLongWord();
    void SetAsLongWord(Cardinal Value);
    Int64 GetAsInt64();
    void SetAsInt64(Int64 Value);
    Integer GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(Integer Value) { fBoundLower = Value; }
    Integer GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(Integer Value) { fBoundUpper = Value; }

    bool IsValidChar(Char Key) override;
    void ConvertText() override;
    void DisplayValue() override;
    void CheckBounds() override;

protected:
    bool CanConvert(const String& Text) override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    Integer fBoundLower = 0;
    Integer fBoundUpper = 0;
};

// ============================================================================
// TNuvIntEdit: whole numbers of either sign.
class TNuvIntEdit : public TNuvPosEdit {
public:
    using TNuvPosEdit::TNuvPosEdit;

    bool IsValidChar(Char Key) override;
};

// ============================================================================
// TNuvPosFloatEdit: real numbers from 0 up, with decimals, scale, comparison marks and
// full-precision editing.
class TNuvPosFloatEdit : public TNuvBaseNumericEdit {
public:
    explicit TNuvPosFloatEdit(TComponent* AOwner = nullptr);

    using TNuvBaseNumericEdit::GetBoundLower;
    using TNuvBaseNumericEdit::GetBoundUpper;
    using TNuvBaseNumericEdit::GetFullAccuracy;
    using TNuvBaseNumericEdit::GetFullAccuracyEdit;
    using TNuvBaseNumericEdit::GetTrimTrailingZeroes;
    using TNuvBaseNumericEdit::SetBoundLower;
    using TNuvBaseNumericEdit::SetBoundUpper;
    using TNuvBaseNumericEdit::SetFullAccuracy;
    using TNuvBaseNumericEdit::SetFullAccuracyEdit;
    using TNuvBaseNumericEdit::SetTrimTrailingZeroes;

    bool GetShowComparisonType() const { return fShowComparisonType; }
    void SetShowComparisonType(bool Value);
    TNuvComparisonType GetComparisonType() const { return fComparisonType; }
    void SetComparisonType(TNuvComparisonType Value);
    // The text shows AsScaledFloat = AsFloat / Scale. Setting Scale takes its magnitude;
    // one that counts as zero becomes 1.
    using TNuvBaseNumericEdit::GetScale;
    void SetScale(Extended Value);
    Extended GetAsScaledFloat() const;
    void SetAsScaledFloat(Extended Value);
    using TNuvBaseNumericEdit::GetOnConvert;
    using TNuvBaseNumericEdit::SetOnConvert;

    // The display text of X (a scaled value) in the editor's format.
    String FormatValueText(Extended X) const;

    bool IsValidChar(Char Key) override;
    void ConvertText() override;
    void DisplayValue() override;
    void CheckBounds() override { CheckRealBounds(); }

protected:
    bool CanConvert(const String& Text) override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;
    // Negatives in brackets; only the signed editor offers it.
    virtual bool NegAsBracketsInForce() const { return false; }

private:
    // The value of the text without its comparison mark: OnConvert's, or the built-in
    // reading (strict on exit).
    Extended TextValue(const String& Text);

    bool fShowComparisonType = false;
    TNuvComparisonType fComparisonType = ecEqual;
};

// ============================================================================
// TNuvFloatEdit: real numbers of either sign, negatives optionally in brackets.
class TNuvFloatEdit : public TNuvPosFloatEdit {
public:
    using TNuvPosFloatEdit::TNuvPosFloatEdit;

    // The controller's setting when the editor uses its format group.
    bool GetNegAsBrackets() const;
    void SetNegAsBrackets(bool Value);

    bool IsValidChar(Char Key) override;

protected:
    bool NegAsBracketsInForce() const override { return GetNegAsBrackets(); }

private:
    bool fNegAsBrackets = false;
};

// ============================================================================
// TNuvPercentEdit: a percentage as shown (12.5 for 12.5 %); AsFloat is the fraction
// (0.125) while Scaled is on.
class TNuvPercentEdit : public TNuvBaseNumericEdit {
public:
    explicit TNuvPercentEdit(TComponent* AOwner = nullptr);

    using TNuvBaseNumericEdit::GetBoundLower;
    using TNuvBaseNumericEdit::GetBoundUpper;
    using TNuvBaseNumericEdit::GetFullAccuracy;
    using TNuvBaseNumericEdit::GetFullAccuracyEdit;
    using TNuvBaseNumericEdit::GetTrimTrailingZeroes;
    using TNuvBaseNumericEdit::SetBoundLower;
    using TNuvBaseNumericEdit::SetBoundUpper;
    using TNuvBaseNumericEdit::SetFullAccuracy;
    using TNuvBaseNumericEdit::SetFullAccuracyEdit;
    using TNuvBaseNumericEdit::SetTrimTrailingZeroes;

    bool GetScaled() const { return fScaled; }
    // Rescales the stored value (x 100 on, / 100 off) and redisplays.
    void SetScaled(bool Value);
    bool GetShowPercent() const { return fShowPercent; }
    void SetShowPercent(bool Value);
    Extended GetAsPercentage();
    void SetAsPercentage(Extended Value);
    Extended GetAsFloat() override;
    void SetAsFloat(Extended Value) override;

    // The display text of the percentage X.
    String FormatValueText(Extended X) const;

    bool IsValidChar(Char Key) override;
    void ConvertText() override;
    void DisplayValue() override;
    void CheckBounds() override { CheckRealBounds(); }

protected:
    bool CanConvert(const String& Text) override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    bool fScaled = true;
    bool fShowPercent = false;
};

} // namespace tarvik
