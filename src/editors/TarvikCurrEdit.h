#pragma once
// The money editors: TNuvBaseCurrEdit keeps an amount and shows it with a currency symbol,
// a negative layout and optional grouping; TNuvCurrencyEdit also keeps it as a Currency
// (a 64-bit count of ten-thousandths) and checks its bounds in that type. Every printable
// character may be typed (the text may hold the symbol); the symbol is taken out again
// when the text is read. The currency text routines and the Currency type live in
// compute/TarvikCurrency.h; what these editors share with the number editors is
// TNuvNumberEntryEdit.
#include "compute/TarvikCurrency.h"
#include "editors/TarvikNumEdit.h" // units that use both editors include this one only
#include "editors/TarvikNumberEntry.h"

namespace tarvik {

// ============================================================================
// TNuvBaseCurrEdit
class TNuvBaseCurrEdit : public TNuvNumberEntryEdit {
public:
    explicit TNuvBaseCurrEdit(TComponent* AOwner = nullptr);

    // Where the symbol and the minus come from: none and the locale's minus (ecfFloat),
    // the locale's layout (ecfSystem), or CurrencyStr, CurrencyFormat and NegativeFormat
    // (ecfCustom). Setting it takes the locale's layout into those three again.
    TNuvCurrencyFormatType GetFormatType() const { return fFormatType; }
    void SetFormatType(TNuvCurrencyFormatType Value);
    // The own layout; changed only with ecfCustom (a warning at design time, ignored at
    // run time otherwise). CurrencyStr is trimmed; one that an amount could hold (a
    // digit, a sign, a bracket, or separators alone) raises EInvalidOperation.
    const String& GetCurrencyStr() const { return fCurrencyStr; }
    void SetCurrencyStr(const String& Value);
    TCurrencyFormatType GetCurrencyFormat() const { return fCurrencyFormat; }
    void SetCurrencyFormat(TCurrencyFormatType Value);
    TNegativeFormatType GetNegativeFormat() const { return fNegativeFormat; }
    void SetNegativeFormat(TNegativeFormatType Value);

    // DecimalPlaces: at most MaxDecimals (2 here, 4 in TNuvCurrencyEdit); more is refused
    // with a message.
    using TNuvNumberEntryEdit::GetMaxDecimals;
    // Shown amount = AsFloat ÷ Scale. Takes the magnitude; one that counts as zero is
    // ignored.
    using TNuvNumberEntryEdit::GetScale;
    void SetScale(Extended Value);
    // Keep the stored amount while the text still shows it; switching it off reads the
    // text again.
    using TNuvNumberEntryEdit::GetFullAccuracy;
    using TNuvNumberEntryEdit::SetFullAccuracy;

    // TNuvCurrencyEdit keeps the bounds as Currency too.
    using TNuvNumberEntryEdit::GetBoundLower;
    using TNuvNumberEntryEdit::GetBoundUpper;
    virtual void SetBoundLower(Extended Value) { TNuvNumberEntryEdit::SetBoundLower(Value); }
    virtual void SetBoundUpper(Extended Value) { TNuvNumberEntryEdit::SetBoundUpper(Value); }

    // The stored amount (text read first); setting it redisplays.
    virtual Extended GetAsFloat();
    virtual void SetAsFloat(Extended Value);
    // The whole amount, cut toward zero (an amount within half a unit of the last of
    // MaxDecimals below a whole number counts as that number).
    Int64 GetAsInt64();
    void SetAsInt64(Int64 Value);

    // Replaces the reading of the text; it receives the text without the currency symbol.
    using TNuvNumberEntryEdit::GetOnConvert;
    using TNuvNumberEntryEdit::SetOnConvert;

    // The text of an amount X (shown amount, not scaled) as DisplayValue writes it.
    String FormatAmountText(Extended X) const;

    void DisplayValue() override;
    void ConvertText() override;
    // The bounds on the amount (TNuvBaseEdit would refuse every value).
    void CheckBounds() override;
    // Regroups the thousands of the text as typed; the caret keeps its distance from the
    // end and nothing is selected.
    void RegroupText() override;

protected:
    // The currency layout of FormatType, and the separators, for one scope.
    class TLayoutScope {
    public:
        explicit TLayoutScope(const TNuvBaseCurrEdit& Edit);

    private:
        TSeparatorScope fSeparators;
        TSwitchScope<String> fSymbol;
        TSwitchScope<TCurrencyFormatType> fFormat;
        TSwitchScope<TNegativeFormatType> fNegative;
        TSwitchScope<bool> fShow;
    };

    // Stores X (scaled) when it differs or the editor is null, and leaves the null state.
    void SetValueNoDisplay(Extended X);
    // Stores X (scaled), the null state untouched.
    virtual void StoreAmount(Extended X) { fFloat = X; }
    // Reads and stores the text's amount exactly where the editor keeps it as a Currency;
    // false leaves the text to the Extended reading (no OnConvert here).
    virtual bool ConvertExactly(const String& Text) { return false; }
    // The text DisplayValue shows for the amount (not null).
    virtual String ShownText() const { return FormatAmountText(ShownAmount()); }
    // On exit: whether the amount X (scaled) can be kept; the currency editor refuses
    // one outside the Currency range.
    virtual bool AmountFits(Extended X) const { return true; }
    Extended StoredFloat() const { return fFloat; }
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

    // The shown amount: the stored one ÷ Scale (0 when Scale counts as zero).
    Extended ShownAmount() const { return Unscaled(fFloat); }

    void KeyPress(Char& Key) override;
    bool AcceptsText(const String& Text) override;

private:
    // Whether the text, its currency text taken out, holds a decimal separator.
    bool HoldsDecimal(const String& Text) const;
    // The text's amount: OnConvert's or the built-in reading (strict on exit).
    Extended TextAmount(const String& Text);

    TCurrencyFormatType fCurrencyFormat = cftSymVal;
    String fCurrencyStr;
    Extended fFloat = 0;
    TNuvCurrencyFormatType fFormatType = ecfFloat;
    TNegativeFormatType fNegativeFormat = nftFront;
};

// ============================================================================
// TNuvCurrencyEdit: the amount also as a Currency, with Currency bounds. Leaving with an
// amount outside the Currency range is refused with a message.
class TNuvCurrencyEdit : public TNuvBaseCurrEdit {
public:
    explicit TNuvCurrencyEdit(TComponent* AOwner = nullptr);

    Currency GetAsCurrency();
    void SetAsCurrency(Currency Value);
    // The shown amount (AsFloat ÷ Scale) as a Currency.
    Currency GetAsScaledCurrency() const;
    void SetAsScaledCurrency(Currency Value);

    // The bounds are kept as Currency too (clamped to its range).
    void SetBoundLower(Extended Value) override;
    void SetBoundUpper(Extended Value) override;
    Currency GetCurrencyBoundLower() const { return fBoundLower; }
    Currency GetCurrencyBoundUpper() const { return fBoundUpper; }

    void CheckBounds() override;

protected:
    void StoreAmount(Extended X) override;
    bool AmountFits(Extended X) const override;
    // Without a Scale the text is read to the last unit over the whole range, and the
    // amount is shown from the Currency when that is what the editor holds.
    bool ConvertExactly(const String& Text) override;
    String ShownText() const override;
    QVariant QtValue() override;

private:
    // Whether the Currency is the amount itself (Scale 1, AsFloat its nearest value).
    bool HoldsCurrencyAmount() const;
    void StoreCurrency(Currency C);

    Currency fBoundLower;
    Currency fBoundUpper;
    Currency fCurrency;
};

} // namespace tarvik
