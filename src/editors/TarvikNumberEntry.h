#pragma once
// What every editor that takes a typed number shares, the number editors
// (TarvikNumEdit.h) and the money editors (TarvikCurrEdit.h) alike: the editor's own
// separators and the scope that puts them in force, thousands regrouped while typing,
// decimal places, scale, full accuracy and the bounds check of the exit.
#include "editors/TarvikEdit.h"

#include <limits>

namespace tarvik {

// An editor's own separator with CustomSeparators (a custom character 0 means "not
// set"), else the locale's.
inline Char SeparatorInForce(bool Custom, Char Own, Char Locale)
{
    return Custom && Own ? Own : Locale;
}

// The separator swap: the process-wide thousands and decimal separators set to an
// editor's own for one scope (restored also when an error passes through).
class TNuvSeparatorSwap {
public:
    TNuvSeparatorSwap(Char Thousands, Char Decimal);

private:
    TSwitchScope<Char> fThousands, fDecimal;
};

// Text as typed with its thousands regrouped (separators in force): the separators
// removed and put back between the groups in front of the decimal separator, as
// InsertThousandSeparators does. Without Trim the blanks and other characters at either
// end stay (a blank just typed in front of a currency symbol is kept).
String RegroupedNumberText(StringView Text, bool Lakh, bool Trim);

// ============================================================================
// TNuvNumberEntryEdit: the common base of TNuvBaseNumericEdit and TNuvBaseCurrEdit.
// The real-value options (scale, full accuracy, real bounds) are protected here: each
// editor that offers them publishes them, with its own rule where one differs.
class TNuvNumberEntryEdit : public TNuvBaseEdit {
public:
    TNuvNumberEntryEdit(TComponent* AOwner, Byte Decimals);

    TNuvSeparatorStyle GetThousandSeparators() const { return fThousandSeparators; }
    void SetThousandSeparators(TNuvSeparatorStyle Value);
    // Grouping on (essExit) or off; reading tells whether any grouping is on.
    bool GetShowThousandSeparators() const { return fThousandSeparators != essNone; }
    void SetShowThousandSeparators(bool Value);
    bool GetCustomSeparators() const { return fCustomSeparators; }
    virtual void SetCustomSeparators(bool Value);
    Char GetCustomThousands() const { return fCustomThousands; }
    virtual void SetCustomThousands(Char Value);
    Char GetCustomDecimal() const { return fCustomDecimal; }
    virtual void SetCustomDecimal(Char Value);
    // The separators in force: the editor's own with CustomSeparators, else the locale's.
    Char ThousandsInForce() const;
    Char DecimalInForce() const;

    // More than MaxDecimals is refused with a message (only the money editors set one).
    Byte GetDecimalPlaces() const { return fDecimals; }
    void SetDecimalPlaces(Byte Value);

    // Regroups the thousands of the text as typed (ThousandSeparators essAuto); each
    // editor keeps the caret in its own way.
    virtual void RegroupText() = 0;

protected:
    // The process-wide separators set to the ones in force, for one scope.
    class TSeparatorScope : public TNuvSeparatorSwap {
    public:
        explicit TSeparatorScope(const TNuvNumberEntryEdit& Edit);
    };

    // The text before the last key went down (or at entry) tells KeyUp whether to regroup.
    void KeyDown(Word& Key, TShiftState Shift) override;
    // OnKeyUp and the regrouping; no auto advance of the plain editor.
    void KeyUp(Word& Key, TShiftState Shift) override;
    void DoEnter() override;
    void WMPaste() override;

    // The start of every key filter of these editors: OnKeyPress, then the keypad
    // decimal key made the decimal separator in force. Returns that separator.
    Char StartKeyPress(Char& Key);
    // Room for a typed sign or separator: null becomes empty text, else the selection
    // goes.
    void ClearNullOrSelection();

    Byte GetMaxDecimals() const { return fMaxDecimals; }
    void SetMaxDecimals(Byte Value) { fMaxDecimals = Value; }

    // Shown value = stored value ÷ Scale.
    Extended GetScale() const { return fScale; }
    // Stores a new Scale (a magnitude the editor has already checked) and redisplays.
    void ChangeScale(Extended Value);
    // The stored value X as shown: X ÷ Scale, 0 when Scale counts as zero.
    Extended Unscaled(Extended X) const;

    // Keep the stored value while the text still shows it; switching it off converts the
    // text again.
    bool GetFullAccuracy() const { return fFullAccuracy; }
    void SetFullAccuracy(bool Value);

    Extended GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(Extended Value) { fBoundLower = Value; }
    Extended GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(Extended Value) { fBoundUpper = Value; }

    // Replaces the built-in reading of the text with the caller's.
    const TNuvConvertFloatEvent& GetOnConvert() const { return fOnConvert; }
    void SetOnConvert(TNuvConvertFloatEvent Value) { fOnConvert = std::move(Value); }
    // Value as OnConvert reads it from Text. An error the callback raises counts on exit
    // only: while typing Value is 0 and the result false.
    bool ReadWithOnConvert(const String& Text, Extended& Value);

    // The bounds check of the exit (with BoundsEnabled) on Value; a violation is reported
    // with BoundText of the bound it passes.
    template <class T, class F>
    void CheckBoundsOf(const T& Value, const T& Lower, const T& Upper, F BoundText)
    {
        if (!GetBoundsEnabled()) return;
        const TNuvBoundsValidationtype type = Value < Lower       ? evtBelowLower
                                              : !(Value <= Upper) ? evtAboveUpper
                                                                  : evtNone;
        ReportBoundsError(type, type == evtNone ? String() : BoundText(type == evtBelowLower ? Lower : Upper));
    }

private:
    // Regroups after a change of the text from Before, when grouping while typing.
    void RegroupIfChanged(const String& Before);

    TNuvSeparatorStyle fThousandSeparators = essNone;
    bool fCustomSeparators = false;
    Char fCustomThousands = 0;
    Char fCustomDecimal = 0;
    Byte fDecimals = 0;
    Byte fMaxDecimals = std::numeric_limits<Byte>::max();
    Extended fScale = 1.0L;
    bool fFullAccuracy = false;
    Extended fBoundLower = 0;
    Extended fBoundUpper = 0;
    TNuvConvertFloatEvent fOnConvert;
    String fHoldText;
};

} // namespace tarvik
