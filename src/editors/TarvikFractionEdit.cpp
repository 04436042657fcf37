/*
 * Keeps one number in three views: the mixed fraction FFraction, the float fFloatValue and the
 * expression text FExpression. Whichever view is set, the UpdateFrom helpers rebuild the other two
 * from it. Each getter first runs ConvertText, which reads the editor's text as a fraction when it
 * has no decimal separator and as a decimal number otherwise. That reading is tolerant while
 * typing and strict when CheckforErrors holds. Setters change the views and then call Shown, while
 * DisplayValue writes either the expression or the float formatted to fDecimals places. The
 * arithmetic methods read the current fraction, compute with the fraction routines and store the
 * result through SetAsFraction.
 */
#include "editors/TarvikFractionEdit.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikFractions.h"
#include "compute/TarvikMath.h"
#include "editors/TarvikNumEdit.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include <cmath>
#include <cstdint>

namespace tarvik {

namespace {

// Shared by SetAsFraction and the strict reading in ReadFraction, so both report a zero
// denominator with the same math error and message.
[[noreturn]] void RaiseZeroDenominator()
{
    throw EMathError(Msg(TNuvMsg::DenominatorZero));
}

} // namespace

TNuvFractEdit::TNuvFractEdit(TComponent* AOwner) : TNuvBaseEdit(AOwner)
{
    // Inside the constructor this runs the class's own DisplayValue, so the text starts from the
    // initial views (expression "0", value 0), or from the base display when the editor is null.
    DisplayValue();
}

// -- the three views

void TNuvFractEdit::UpdateFromFloat()
{
    // The float is the source here: its fractional part becomes a fraction keeping fDecimalsFract
    // places, and the expression is rebuilt from that fraction, so the expression never keeps a
    // typed decimal form.
    FFraction = FloatToMixedFraction(fDecimalsFract, fFloatValue);
    FExpression = MixedFractionToText(FFraction);
}

void TNuvFractEdit::UpdateFromFraction()
{
    // The fraction is the source here: both the float and the text derive from it.
    fFloatValue = MixedFractionToFloat(FFraction);
    FExpression = MixedFractionToText(FFraction);
}

void TNuvFractEdit::UpdateFromExpression()
{
    // This may throw, for example on a zero denominator; the fraction is assigned before the
    // float, and the tolerant branch of ReadFraction catches EMathError from here.
    FFraction = TextToMixedFraction(FExpression);
    fFloatValue = MixedFractionToFloat(FFraction);
}

void TNuvFractEdit::Shown()
{
    // Each branch puts the new views on screen once; DisplayValue runs only when the editor was
    // not null.
    if (GetNull()) SetNull(false);
    else DisplayValue();
}

// -- value

Extended TNuvFractEdit::GetAsFloat()
{
    // Converting first makes the result follow what is typed now, not the last stored view; on
    // exit the conversion may raise instead.
    ConvertText();
    return fFloatValue;
}

void TNuvFractEdit::SetAsFloat(Extended Value)
{
    // The null test lets a null editor that already holds the same number go through, so any set
    // ends the null state.
    if (Value == fFloatValue && !GetNull()) return;
    fFloatValue = Value;
    UpdateFromFloat();
    Shown();
}

String TNuvFractEdit::GetAsExpr()
{
    ConvertText();
    return FExpression;
}

void TNuvFractEdit::SetAsExpr(const String& Value)
{
    // The comparison is by text, so "2/4" differs from a stored "1/2" and is kept as typed.
    if (Value == FExpression && !GetNull()) return;
    // Read first, so that a text that raises changes nothing.
    const TNuvMixedFraction f = TextToMixedFraction(Value);
    FExpression = Value;
    FFraction = f;
    fFloatValue = MixedFractionToFloat(f);
    Shown();
}

TNuvMixedFraction TNuvFractEdit::GetAsFraction()
{
    ConvertText();
    return FFraction;
}

void TNuvFractEdit::SetAsFraction(const TNuvMixedFraction& Value)
{
    if (!MixedFractionsDiffer(Value, FFraction, true) && !GetNull()) return;
    // A denominator of 0 (the inverse of zero) stands for no number the views can share.
    if (Value.Denominator == 0) RaiseZeroDenominator();
    // The fraction is stored only after the check, so a rejected fraction leaves all three views
    // as they were.
    FFraction = Value;
    UpdateFromFraction();
    Shown();
}

void TNuvFractEdit::Add(const TNuvMixedFraction& F)
{
    // GetAsFraction converts the typed text first, so the arithmetic works on what the editor
    // shows.
    SetAsFraction(AddMixedFractions(GetAsFraction(), F));
}

void TNuvFractEdit::Subtract(const TNuvMixedFraction& F)
{
    SetAsFraction(SubtractMixedFractions(GetAsFraction(), F));
}

void TNuvFractEdit::Multiply(const TNuvMixedFraction& F)
{
    SetAsFraction(MultiplyMixedFractions(GetAsFraction(), F));
}

void TNuvFractEdit::Divide(const TNuvMixedFraction& F)
{
    SetAsFraction(DivideMixedFractions(GetAsFraction(), F));
}

void TNuvFractEdit::Invert()
{
    SetAsFraction(InvertMixedFraction(GetAsFraction()));
}

void TNuvFractEdit::Reduce()
{
    SetAsFraction(ReduceMixedFraction(GetAsFraction()));
}

// -- settings

void TNuvFractEdit::SetTrimTrailingZeroes(bool Value)
{
    if (Value == fTrimTrailingZeroes) return;
    fTrimTrailingZeroes = Value;
    DisplayValue();
}

void TNuvFractEdit::SetFullAccuracy(bool Value)
{
    if (Value == fFullAccuracy) return;
    fFullAccuracy = Value;
    // Switching full accuracy off reconverts the text, so the float drops to what the displayed
    // digits say; switching it on changes nothing until the next conversion.
    if (!Value) ConvertText();
}

void TNuvFractEdit::SetFractionDisplay(TNuvFractionDisplay Value)
{
    if (Value == fFractionDisplay) return;
    fFractionDisplay = Value;
    DisplayValue();
}

void TNuvFractEdit::SetDecimalPlaces(Byte Value)
{
    if (Value == fDecimals) return;
    fDecimals = Value;
    DisplayValue();
}

void TNuvFractEdit::SetDecimalsFract(Byte Value)
{
    if (Value == fDecimalsFract) return;
    fDecimalsFract = Value;
    // The fraction depends on fDecimalsFract, so it is rebuilt from the float before the
    // redisplay.
    UpdateFromFloat();
    DisplayValue();
}

// -- hooks

bool TNuvFractEdit::IsValidChar(Char Key)
{
    if (GetAllowAllChars()) return true;
    // A space separates the whole part from the fraction ("2 3/8") and "/" writes the fraction; a
    // minus sign passes only when fAllowNegInput is set.
    if ((Key >= u'0' && Key <= u'9') || Key == u' ' || Key == u'+' || Key == u'/') return true;
    if (Key == FormatSettings.ThousandSeparator || Key == FormatSettings.DecimalSeparator) return true;
    return Key == u'-' && fAllowNegInput;
}

void TNuvFractEdit::ReadFraction(const String& Text)
{
    if (!CheckforErrors()) {
        // While typing a text on its way to a fraction ("1/0" before "1/08") reads as 0.
        FExpression = Text;
        try {
            UpdateFromExpression();
        } catch (const EMathError&) {
            // The views fall back to an empty fraction and 0, while FExpression keeps the partial
            // text the user is still typing.
            FFraction = TNuvMixedFraction{};
            fFloatValue = 0;
        }
        return;
    }
    // On exit nothing is stored that the text does not say.
    TNuvMixedFraction f;
    // The views are assigned only after Ok, so each error case leaves all three as they were.
    switch (ReadMixedFractionStrict(Text, f)) {
    case TFractionTextCheck::Ok: break;
    case TFractionTextCheck::Malformed:
        throw EConvertError(Format(Msg(TNuvMsg::InvalidFraction), {TrimText(Text)}));
    case TFractionTextCheck::OutOfRange:
        throw EConvertError(Format(Msg(TNuvMsg::FractionOutOfRange), {TrimText(Text)}));
    // RaiseZeroDenominator never returns, so this case needs no break.
    case TFractionTextCheck::ZeroDenominator: RaiseZeroDenominator();
    }
    FExpression = Text;
    FFraction = f;
    fFloatValue = MixedFractionToFloat(f);
}

void TNuvFractEdit::ReadDecimal(const String& Text)
{
    // A value set through AsFloat keeps its full precision while its display is untouched.
    if (fFullAccuracy && fFractionDisplay == eftFloat) {
        // BlankZeroValues follows the editor's BlankWhenZero for this block, so the text compared
        // against is the one DisplayValue would have produced for the float.
        TSwitchScope blank(BlankZeroValues, GetBlankWhenZero());
        const String shown = fTrimTrailingZeroes ? FloatToTrimmedText(fFloatValue, fDecimals)
                                                 : FloatToFixedText(fFloatValue, fDecimals);
        // A text identical to the display is untouched; reading it again would round the float to
        // fDecimals places. With 4 places, 1/3 shows as "0.3333" and keeps its full value instead
        // of becoming 0.3333.
        if (Text == shown) {
            UpdateFromFloat();
            return;
        }
    }
    // The same test against the fixed format, whatever the display mode and trimming.
    if (fFullAccuracy && Text == FloatToFixedText(fFloatValue, fDecimals)) {
        UpdateFromFloat();
        return;
    }
    Extended value = 0;
    // While typing nothing raises, and value is stored as ReadRealNumber leaves it, starting from
    // 0.
    const bool readable = ReadRealNumber(Text, value);
    if (CheckforErrors()) {
        if (!readable) throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidFloat), {TrimText(Text)}));
        // The fraction's whole part is a 32-bit field: a larger number has no fraction.
        if (!(std::fabs(value) < 4294967296.0L))
            throw EConvertError(Format(Msg(TNuvMsg::FractionOutOfRange), {TrimText(Text)}));
    }
    fFloatValue = value;
    UpdateFromFloat();
}

void TNuvFractEdit::ConvertText()
{
    if (GetNull()) {
        // A null editor reads as zero in all three views.
        FExpression.assign(1, u'0'); // not = u"0": GCC 12 warns falsely there
        fFloatValue = 0;
        FFraction = TNuvMixedFraction{};
        return;
    }
    const String text = GetText();
    // Either case runs. For example, "2 3/8" has no decimal separator and goes to ReadFraction,
    // while "2.375" goes to ReadDecimal.
    if (text.find(FormatSettings.DecimalSeparator) == String::npos)
        ReadFraction(text);
    else
        ReadDecimal(text);
    // The sign comes from the float, so "-1/4" reports as negative.
    SetSign(FloatSign(fFloatValue));
}

void TNuvFractEdit::DisplayValue()
{
    if (GetNull()) {
        TNuvBaseEdit::DisplayValue();
        return;
    }
    String text;
    {
        TSwitchScope blank(BlankZeroValues, GetBlankWhenZero());
        // A zero fraction under blanking gives an empty text in both display modes.
        if (BlankZeroValues && IsZeroMixedFraction(FFraction))
            text.clear();
        else if (fFractionDisplay == eftExpr)
            text = FExpression;
        else
            text = fTrimTrailingZeroes ? FloatToTrimmedText(fFloatValue, fDecimals)
                                       : FloatToFixedText(fFloatValue, fDecimals);
    }
    SetText(text);
}

void TNuvFractEdit::CheckBounds()
{
    if (!GetBoundsEnabled()) return;
    // The negated test also flags a NaN value, which compares false both ways, as above the upper
    // bound.
    const TNuvBoundsValidationtype type = fFloatValue < fBoundLower        ? evtBelowLower
                                          : !(fFloatValue <= fBoundUpper) ? evtAboveUpper
                                                                          : evtNone;
    String bound;
    // The bound is written with fDecimals places; it stays empty when in range, and
    // ReportBoundsError is called for evtNone too.
    if (type != evtNone) bound = FloatToFixedText(type == evtBelowLower ? fBoundLower : fBoundUpper, fDecimals);
    ReportBoundsError(type, bound);
}

} // namespace tarvik
