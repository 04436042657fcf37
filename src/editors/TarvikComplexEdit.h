#pragma once
// TNuvComplexEdit: one complex number on a borderless panel that reads like the pair
// "(3.0000, 4.0000)": a "(" label, a number edit, a "," label, a second number edit and a
// ")" label. The two numbers are the real and imaginary parts (ectXY) or the modulus and
// the argument (ectPolar).
#include "editors/TarvikNumEdit.h"
#include "editors/TarvikPanel.h"
#include "platform/ui/Label.h"

namespace tarvik {

// Tab and Shift+Tab move between the two numbers; a key-down of either number is
// reported through the panel's own OnKeyDown (and OnKeyUp, OnKeyPress), with the number
// edit as sender; the panel's OnExit fires only when the focus leaves the whole panel,
// after the number's own exit processing succeeded.
//
// Leaving a number the user changed stores it, as the number then shows it: in ectXY
// display as the real or imaginary part; in ectPolar display a changed modulus or
// argument gives the value through the polar conversion (the other of the two kept at
// full precision) and both numbers show it again. A number left as it was shown changes
// nothing, so passing through does not move the value by the rounding of the display.
//
// Typing into a number of a null editor makes the value what is typed there; the other
// number starts from 0.
class TNuvComplexEdit : public TNuvUIClient<TNuvCustomPanel> {
    using Base = TNuvUIClient<TNuvCustomPanel>;

public:
    explicit TNuvComplexEdit(TComponent* AOwner = nullptr);
    ~TNuvComplexEdit() override;

    TNuvFloatEdit* RealEdit() const { return fRealEdit; }
    TNuvFloatEdit* ImaginaryEdit() const { return fImaginaryEdit; }
    TLabel* LeftBracketLabel() const { return fLeftBracketLabel; }
    TLabel* CommaLabel() const { return fCommaLabel; }
    TLabel* RightBracketLabel() const { return fRightBracketLabel; }

    // -- the value
    const TNuvComplex& GetAsComplex() const { return fComplex; }
    // The current value of a non-null editor changes nothing; any other value is stored,
    // the editor leaves the null state and both numbers show it.
    void SetAsComplex(const TNuvComplex& Value);
    // The stored parts (the number edits are not read).
    Extended GetRealPortion() const { return fComplex.Real; }
    void SetRealPortion(Extended Value);
    Extended GetImaginaryPortion() const { return fComplex.Imaginary; }
    void SetImaginaryPortion(Extended Value);
    // The modulus and the argument; setting either keeps the other.
    Extended GetAbsoluteValue() const;
    void SetAbsoluteValue(Extended Value);
    Extended GetAmplitude() const;
    void SetAmplitude(Extended Value);
    TNuvComplexType GetComplexDisplay() const { return fComplexDisplay; }
    void SetComplexDisplay(TNuvComplexType Value);

    String XYStr() const;
    String PairStr() const;
    String PolarPairStr() const;
    // Arithmetic on the value (Null untouched); Divide by zero raises "Complex Division by
    // Zero" and leaves the value.
    void Add(const TNuvComplex& Z);
    void Subtract(const TNuvComplex& Z);
    void Multiply(const TNuvComplex& Z);
    void Divide(const TNuvComplex& Z);
    void Conjugate();
    void Zero();
    void Unity();
    void ImaginaryUnit();

    // -- null: either number null makes the value null
    bool GetNull() const { return fNull; }
    void SetNull(bool Value);
    String GetNullStr() const;
    void SetNullStr(const String& Value);
    virtual void SignChanged() {}
    virtual void NullChanged();

    // -- settings kept here and copied to both numbers
    Byte GetDecimalPlaces() const { return fDecimals; }
    void SetDecimalPlaces(Byte Value);
    TAlignment GetAlignment() const { return fAlignment; }
    void SetAlignment(TAlignment Value);
    bool GetReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool Value);
    bool GetTabStop() const { return fTabStop; }
    void SetTabStop(bool Value);
    bool GetShowBrackets() const { return fShowBrackets; }
    void SetShowBrackets(bool Value);
    bool GetAutoSize() const { return fAutoSize; }
    void SetAutoSize(bool Value);
    bool GetStoreValue() const { return fStoreValue; }
    void SetStoreValue(bool Value) { fStoreValue = Value; }
    bool ValueStored() const { return fStoreValue; }

    // -- settings of the numbers (read from the first, written to both)
    bool GetBlankWhenZero() const;
    void SetBlankWhenZero(bool Value);
    bool GetBlankWhenNull() const;
    void SetBlankWhenNull(bool Value);
    bool GetBlankIsNull() const;
    void SetBlankIsNull(bool Value);
    bool GetAllowKbdNull() const;
    void SetAllowKbdNull(bool Value);
    bool GetAutoSelect() const;
    void SetAutoSelect(bool Value);
    bool GetAutoSelectClick() const;
    void SetAutoSelectClick(bool Value);
    bool GetFullAccuracy() const;
    void SetFullAccuracy(bool Value);
    bool GetFullAccuracyEdit() const;
    void SetFullAccuracyEdit(bool Value);
    bool GetTrimTrailingZeroes() const;
    void SetTrimTrailingZeroes(bool Value);
    // The first number's colour set; the second follows it.
    virtual TNuvEditColorSet* GetColorSet() const;
    virtual void SetColorSet(const TNuvEditColorSet* Value);
    bool GetEnabled() const;
    void SetEnabled(bool Value) override;
    void SetUICtrl(TNuvUICtrl* Value) override;
    void SetUIUsage(TNuvUIUsageTypes Value) override;
    void SetOnSpecialColor(TNuvSpecialColorEvent Value);

    // True when either number has the focus.
    bool Focused() const;
    void Redraw() override;
    void Clear();
    // In a Qt layout: the designed width and the numbers' height.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The focus goes to the first number.
    void SetFocus() override;

    // -- the value face (ValueFace.h): AsComplex as leaving the numbers will store it,
    // a std::complex<double>; invalid while null.
    QVariant FaceValue() override;
    void SetFaceValue(const QVariant& Value) override;
    void SetFaceNull(bool Value) override;
    // The value the numbers stand for now: the stored one, with a number the user
    // changed read as leaving it would.
    TNuvComplex TypedComplex() const;

    // -- callbacks; ElementNo is 0 for the first number, 1 for the second
    const TNuvChangeEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNuvChangeEvent Value) { fOnChange = std::move(Value); }
    const TNotifyEvent& GetOnNull() const { return fOnNull; }
    // Set on both numbers as well.
    void SetOnNull(TNotifyEvent Value);
    const TNotifyEvent& GetOnNullChange() const { return fOnNullChange; }
    void SetOnNullChange(TNotifyEvent Value) { fOnNullChange = std::move(Value); }
    const TNotifyEvent& GetOnSignChange() const { return fOnSignChange; }
    void SetOnSignChange(TNotifyEvent Value) { fOnSignChange = std::move(Value); }

protected:
    void Loaded() override;
    void Resize() override;
    void FontChanged() override;
    void WMSetFocus() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    virtual void PartExit(TObject* Sender);
    virtual void PartChange(TObject* Sender);
    virtual void PartColorSetChange(TObject* Sender);

private:
    void CreateParts();
    void Unbind(TNuvFloatEdit* Part);
    // Both numbers show the value (parts or polar form) unless the editor is null.
    void DisplayParts();
    void Layout();
    // What the number shows now (for the comparison with what the editor showed).
    static String ShownText(const TNuvFloatEdit* Part);
    // Whether the user changed the number Part (one of the two, just left): the text it
    // was left with is not the one the editor showed, and its number is not the one
    // shown (a full-precision edit shows more digits of the same number).
    bool NumberChanged(TNuvFloatEdit* Part) const;
    // Typed (a key or a paste) into Part of a null editor: the editor leaves the null
    // state with the value 0, which the other number shows.
    void LeaveNullFrom(TNuvFloatEdit* Part);

    TAlignment fAlignment = taRightJustify;
    Byte fDecimals = 4;
    TNuvComplex fComplex;
    TNuvComplexType fComplexDisplay = ectXY;
    bool fNull = false;
    bool fShowBrackets = true;
    bool fReadOnly = false;
    bool fTabStop = true;
    bool fStoreValue = true;
    bool fAutoSize = true;
    bool fUpdating = false;
    bool fInLayout = false;
    TNuvChangeEvent fOnChange;
    TNotifyEvent fOnNull, fOnNullChange, fOnSignChange;
    TLabel* fCommaLabel = nullptr;
    TNuvFloatEdit* fImaginaryEdit = nullptr;
    TLabel* fLeftBracketLabel = nullptr;
    TNuvFloatEdit* fRealEdit = nullptr;
    TLabel* fRightBracketLabel = nullptr;
    // What each number showed for the value last displayed (a number left with another
    // text was changed by the user).
    String fShownReal, fShownImaginary;
};

} // namespace tarvik
