/*
 * Currency editors. TNuvBaseCurrEdit keeps its amount as a float; it formats and reads text under
 * a TLayoutScope, which puts the editor's symbol, formats and separators into the global settings
 * for the scope's lifetime. TNuvCurrencyEdit adds an exact Currency copy and Currency bounds. When
 * no Scale applies, it reads text straight into a Currency. ConvertText is the read path:
 * ConvertExactly first; if that declines, the text is parsed by TextAmount, scaled, range-checked
 * and stored through SetValueNoDisplay and StoreAmount.
 */
#include "editors/TarvikCurrEdit.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikMath.h"
#include "globals/TarvikGlobals2.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include <cmath>
#include <limits>

namespace tarvik {

// ============================================================================
// TNuvBaseCurrEdit

TNuvBaseCurrEdit::TLayoutScope::TLayoutScope(const TNuvBaseCurrEdit& Edit)
    : fSeparators(Edit),
      fSymbol(FormatSettings.CurrencyString,
              Edit.fFormatType == ecfCustom ? Edit.fCurrencyStr : FormatSettings.CurrencyString),
      fFormat(SystemCurrencyFormat, Edit.fFormatType == ecfCustom ? Edit.fCurrencyFormat : SystemCurrencyFormat),
      fNegative(SystemNegativeFormat, Edit.fFormatType == ecfCustom ? Edit.fNegativeFormat : SystemNegativeFormat),
      fShow(ShowCurrencySymbol, Edit.fFormatType != ecfFloat)
{
}

TNuvBaseCurrEdit::TNuvBaseCurrEdit(TComponent* AOwner) : TNuvNumberEntryEdit(AOwner, 2)
{
    SetMaxDecimals(2);
    // The controller's currency blank and null settings apply.
    SetDataType(btCurrency);
    // The custom symbol and formats start as the system ones.
    GetSystemCurrencyFormat(fCurrencyStr, fCurrencyFormat, fNegativeFormat);
}

void TNuvBaseCurrEdit::SetFormatType(TNuvCurrencyFormatType Value)
{
    if (Value == fFormatType) return;
    fFormatType = Value;
    // Any change of format type resets the custom symbol and formats to the system ones, so custom
    // settings do not survive a switch.
    GetSystemCurrencyFormat(fCurrencyStr, fCurrencyFormat, fNegativeFormat);
    DisplayValue();
}

void TNuvBaseCurrEdit::SetCurrencyStr(const String& Value)
{
    // Compared after trimming, so a value that differs only in spaces changes nothing.
    const String text = TrimText(Value);
    if (text == fCurrencyStr) return;
    // Outside ecfCustom the value is ignored; the warning appears only at design time.
    if (fFormatType != ecfCustom) {
        if (IsDesigning()) ShowWarningMsg(Msg(TNuvMsg::CurrencyStrOnlyForCustom));
        return;
    }
    // A symbol the amount could hold could not be told from it when the text is read.
    CheckCurrencySymbol(text, ThousandsInForce(), DecimalInForce());
    fCurrencyStr = text;
    DisplayValue();
}

void TNuvBaseCurrEdit::SetCurrencyFormat(TCurrencyFormatType Value)
{
    if (Value == fCurrencyFormat) return;
    if (fFormatType != ecfCustom) {
        if (IsDesigning()) ShowWarningMsg(Msg(TNuvMsg::CurrencyFormatOnlyForCustom));
        return;
    }
    fCurrencyFormat = Value;
    DisplayValue();
}

void TNuvBaseCurrEdit::SetNegativeFormat(TNegativeFormatType Value)
{
    if (Value == fNegativeFormat) return;
    if (fFormatType != ecfCustom) {
        if (IsDesigning()) ShowWarningMsg(Msg(TNuvMsg::NegativeFormatOnlyForCustom));
        return;
    }
    fNegativeFormat = Value;
    DisplayValue();
}

void TNuvBaseCurrEdit::SetScale(Extended Value)
{
    // The sign is dropped and zero is ignored, so -100 sets 100 and 0 leaves the scale.
    Value = std::fabs(Value);
    if (!FloatIsZero(Value)) ChangeScale(Value);
}

Extended TNuvBaseCurrEdit::GetAsFloat()
{
    // Reads the text first, so an amount still being typed is included; this may throw when
    // CheckforErrors is on.
    ConvertText();
    return fFloat;
}

void TNuvBaseCurrEdit::SetAsFloat(Extended Value)
{
    SetValueNoDisplay(Value);
    DisplayValue();
}

void TNuvBaseCurrEdit::SetValueNoDisplay(Extended X)
{
    // A null editor with an equal amount still goes on, so that it leaves the null state.
    if (X == fFloat && !GetNull()) return;
    StoreAmount(X);
    // Leaving the null state shows the amount.
    SetNull(false);
}

Int64 TNuvBaseCurrEdit::GetAsInt64()
{
    ConvertText();
    // Adds half a unit of the last allowed decimal, then truncates. With MaxDecimals 4, 7.99996
    // gives 8, but 7.5 gives 7.
    const Extended m = std::trunc(std::fabs(fFloat) + 0.5L / std::pow(10.0L, GetMaxDecimals()));
    constexpr Int64 most = std::numeric_limits<Int64>::max();
    // Magnitudes from the Int64 maximum up are clamped to it; the sign is applied afterwards.
    const Int64 whole = m >= 9223372036854775807.0L ? most : static_cast<Int64>(m);
    return FloatSign(fFloat) < 0 ? -whole : whole;
}

void TNuvBaseCurrEdit::SetAsInt64(Int64 Value)
{
    SetAsFloat(static_cast<Extended>(Value));
}

String TNuvBaseCurrEdit::FormatAmountText(Extended X) const
{
    TLayoutScope layout(*this);
    // Zero is blanked only as this editor's BlankWhenZero says.
    TSwitchScope blank(BlankZeroValues, GetBlankWhenZero());
    const Byte decimals = GetDecimalPlaces();
    return GetShowThousandSeparators() ? CurrencyFloatToGroupedText(decimals, X) : CurrencyFloatToText(decimals, X);
}

void TNuvBaseCurrEdit::DisplayValue()
{
    if (GetNull()) {
        // A null editor shows what the base editor shows for null.
        TNuvBaseEdit::DisplayValue();
        return;
    }
    SetText(ShownText());
}

Extended TNuvBaseCurrEdit::TextAmount(const String& Text)
{
    Extended value = 0;
    if (GetOnConvert()) {
        // The handler reads the amount, as the float editors' handler does.
        ReadWithOnConvert(StripCurrencySymbol(Text), value);
        return value;
    }
    // Unreadable text raises only when CheckforErrors is on; otherwise the amount is read as 0.
    if (!ReadCurrencyText(Text, value) && CheckforErrors())
        throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidFloat), {TrimText(Text)}));
    return value;
}

void TNuvBaseCurrEdit::ConvertText()
{
    if (GetNull()) {
        // Reading a null editor stores 0.
        StoreAmount(0);
    } else {
        TLayoutScope layout(*this);
        // The symbol is taken out in TextAmount (own one with ecfCustom).
        const String text = GetText();
        // Takes the float path when a handler exists or the exact read declines.
        if (GetOnConvert() || !ConvertExactly(text)) {
            const Extended value = TextAmount(text);
            // The text is in unscaled units. For example, "1.50" with Scale 100 stores 150.
            const Extended scaled = value * GetScale();
            if (CheckforErrors() && !AmountFits(scaled))
                throw EConvertError(Format(Msg(TNuvMsg::CurrencyOutOfRange), {TrimText(text)}));
            if (!GetFullAccuracy()) {
                SetValueNoDisplay(scaled);
            } else {
                // Text that still shows the stored amount keeps it whole.
                TSwitchScope noSymbol(ShowCurrencySymbol, false);
                const Byte decimals = GetDecimalPlaces();
                // Both sides are compared as text at the shown decimals, without the symbol. With
                // 2 decimals, a stored 1.23456 shows "1.23"; leaving "1.23" keeps 1.23456.
                if (CurrencyFloatToText(decimals, value) != CurrencyFloatToText(decimals, ShownAmount()))
                    SetValueNoDisplay(scaled);
            }
        }
    }
    // The sign follows the stored amount after every read.
    SetSign(FloatSign(fFloat));
}

void TNuvBaseCurrEdit::CheckBounds()
{
    // Bound texts for the message are formatted with blank-zero off, so a zero bound still shows a
    // number.
    CheckBoundsOf(fFloat, GetBoundLower(), GetBoundUpper(), [this](Extended Bound) {
        TLayoutScope layout(*this);
        TSwitchScope blank(BlankZeroValues, false);
        return CurrencyFloatToText(GetDecimalPlaces(), Bound);
    });
}

bool TNuvBaseCurrEdit::HoldsDecimal(const String& Text) const
{
    TLayoutScope layout(*this);
    // Uses the decimal separator of the editor's own layout.
    return RemoveCurrencyText(Text).find(FormatSettings.DecimalSeparator) != String::npos;
}

void TNuvBaseCurrEdit::KeyPress(Char& Key)
{
    const Char decimal = StartKeyPress(Key);
    if (Key == decimal && !GetAllowAllChars() && !GetReadOnly()) {
        // A selection that the key will replace is cleared first, so a separator inside it does
        // not count.
        ClearNullOrSelection();
        // One decimal separator.
        if (HoldsDecimal(WindowText())) {
            Key = 0;
            MessageBeep(MB_OK);
        }
    }
    // A key of 0 was refused above and is not passed on.
    if (Key != 0) FilterKey(Key);
}

bool TNuvBaseCurrEdit::AcceptsText(const String& Text)
{
    // A paste may not bring a second decimal separator either.
    TLayoutScope layout(*this);
    const String amount = RemoveCurrencyText(Text);
    const Char decimal = FormatSettings.DecimalSeparator;
    const auto first = amount.find(decimal);
    // Accepts text with at most one separator; "1.2.3" is refused.
    return first == String::npos || amount.find(decimal, first + 1) == String::npos;
}

void TNuvBaseCurrEdit::RegroupText()
{
    TSeparatorScope separators(*this);
    const String text = WindowText();
    const String grouped = RegroupedNumberText(text, false, false);
    const std::size_t caret = std::min(static_cast<std::size_t>(GetSelStart()), text.size());
    // The caret keeps its distance from the end. For example, "12345" with the caret before the
    // "5" (fromEnd 1) becomes "12,345" with the caret again before the "5".
    const std::size_t fromEnd = text.size() - caret;
    if (grouped != text) SetText(grouped);
    SetSelLength(0);
    // Clamped to 0 if the regrouped text is shorter than that distance.
    SetSelStart(static_cast<Integer>(grouped.size() >= fromEnd ? grouped.size() - fromEnd : 0));
}

// ============================================================================
// TNuvCurrencyEdit

TNuvCurrencyEdit::TNuvCurrencyEdit(TComponent* AOwner) : TNuvBaseCurrEdit(AOwner)
{
    // The Currency editor allows four decimals and shows its initial amount at once.
    SetMaxDecimals(4);
    DisplayValue();
}

Currency TNuvCurrencyEdit::GetAsCurrency()
{
    ConvertText();
    return fCurrency;
}

void TNuvCurrencyEdit::SetAsCurrency(Currency Value)
{
    // It returns early only when the Currency, the float made from it and the non-null state all
    // already match.
    if (Value == fCurrency && StoredFloat() == CurrencyValueToFloat(Value) && !GetNull()) return;
    StoreCurrency(Value);
    if (GetNull()) SetNull(false); // shows the amount
    else DisplayValue();
}

Currency TNuvCurrencyEdit::GetAsScaledCurrency() const
{
    // Scale 1 returns the exact Currency; Scale 0 gives zero; any other Scale divides the float.
    if (GetScale() == 1) return fCurrency;
    return FloatIsZero(GetScale()) ? Currency{} : FloatToCurrency(StoredFloat() / GetScale());
}

void TNuvCurrencyEdit::SetAsScaledCurrency(Currency Value)
{
    // Without a Scale the amount is the Currency itself, kept exact.
    if (GetScale() == 1) {
        SetAsCurrency(Value);
        return;
    }
    // For example, 2.50 with Scale 100 stores 250.
    const Extended x = CurrencyValueToFloat(Value) * GetScale();
    if (x != StoredFloat() || GetNull()) SetAsFloat(x);
}

void TNuvCurrencyEdit::SetBoundLower(Extended Value)
{
    TNuvBaseCurrEdit::SetBoundLower(Value);
    // Currency copies of the bounds, which CheckBounds compares against.
    fBoundLower = FloatToCurrency(Value);
}

void TNuvCurrencyEdit::SetBoundUpper(Extended Value)
{
    TNuvBaseCurrEdit::SetBoundUpper(Value);
    fBoundUpper = FloatToCurrency(Value);
}

void TNuvCurrencyEdit::StoreAmount(Extended X)
{
    // While typing an amount past the range is held at its end; leaving refuses it.
    fCurrency = FloatToCurrency(X);
    TNuvBaseCurrEdit::StoreAmount(X);
}

bool TNuvCurrencyEdit::AmountFits(Extended X) const
{
    Currency c;
    // An amount fits when it converts to a Currency without overflow.
    return TryFloatToCurrency(X, c);
}

bool TNuvCurrencyEdit::HoldsCurrencyAmount() const
{
    // False when a Scale applies or the float differs from the Currency, for example after
    // SetAsFloat(0.123456) rounds the Currency. The float then decides the shown text.
    return GetScale() == 1 && StoredFloat() == CurrencyValueToFloat(fCurrency);
}

void TNuvCurrencyEdit::StoreCurrency(Currency C)
{
    TNuvBaseCurrEdit::StoreAmount(CurrencyValueToFloat(C));
    fCurrency = C; // exact, whatever the division made of it
}

bool TNuvCurrencyEdit::ConvertExactly(const String& Text)
{
    // With a Scale the stored amount is a product of floats anyway.
    if (GetScale() != 1) return false;
    Currency amount;
    switch (ReadCurrencyTextExact(Text, amount)) {
    case TCurrencyTextCheck::Ok: break;
    case TCurrencyTextCheck::Malformed:
        if (CheckforErrors()) throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidFloat), {TrimText(Text)}));
        return false; // read as 0 while typing
    case TCurrencyTextCheck::OutOfRange:
        if (CheckforErrors()) throw EConvertError(Format(Msg(TNuvMsg::CurrencyOutOfRange), {TrimText(Text)}));
        return false; // held at the end of the range while typing
    }
    if (GetFullAccuracy()) {
        // Text that still shows the stored amount keeps it whole.
        TSwitchScope noSymbol(ShowCurrencySymbol, false);
        const Byte decimals = GetDecimalPlaces();
        // The shown amount comes from the Currency when it holds the amount, else from the float.
        const String shown = HoldsCurrencyAmount() ? CurrencyValueToText(decimals, fCurrency, false)
                                                   : CurrencyFloatToText(decimals, StoredFloat());
        if (CurrencyValueToText(decimals, amount, false) == shown) return true;
    }
    // An unchanged amount stores nothing, but still returns true so the float path is skipped.
    if (amount == fCurrency && HoldsCurrencyAmount() && !GetNull()) return true;
    StoreCurrency(amount);
    // A typed amount takes the editor out of the null state.
    SetNull(false);
    return true;
}

String TNuvCurrencyEdit::ShownText() const
{
    // Falls back to the float's text when the Currency does not hold the amount.
    if (!HoldsCurrencyAmount()) return TNuvBaseCurrEdit::ShownText();
    TLayoutScope layout(*this);
    TSwitchScope blank(BlankZeroValues, GetBlankWhenZero());
    // Grouped unless ThousandSeparators is essNone.
    return CurrencyValueToText(GetDecimalPlaces(), fCurrency, GetThousandSeparators() != essNone);
}

void TNuvCurrencyEdit::CheckBounds()
{
    // Bounds are checked on the exact Currency against the Currency copies of the bounds.
    CheckBoundsOf(fCurrency, fBoundLower, fBoundUpper, [this](Currency Bound) {
        TLayoutScope layout(*this);
        TSwitchScope blank(BlankZeroValues, false);
        return CurrencyToText(GetDecimalPlaces(), Bound);
    });
}

} // namespace tarvik
