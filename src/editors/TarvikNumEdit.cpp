/*
 * Implements the number editors' conversions between window text and stored value, plus the
 * readers they use. Each editor's ConvertText reads the text with ReadWholeNumber or
 * ReadRealNumber into the Int64 or Extended field, and sets fTextReadable from the result;
 * DisplayValue formats the value back only while that flag holds. Otherwise the base leaves the
 * unreadable text for the exit to report. TNuvBaseNumericEdit filters keys, toggles the sign by
 * rewriting the value, regroups thousands and advances focus. Around that work it keeps the
 * editor's own separators and switches in force through TSeparatorScope or TFormatScope. The
 * Assign setters mark the value readable and leave the null state before redisplaying.
 */
#include "editors/TarvikNumEdit.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikMath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik {

namespace {

// AutoAdvanceOnKeyUp intersects Shift with this set, so flags other than Shift, Alt and Ctrl in
// Shift play no part.
constexpr TShiftState KeyboardShifts{ssShift, ssAlt, ssCtrl};

inline bool IsDigit(Char C) { return C >= u'0' && C <= u'9'; }

// Digits behind the first Decimal of Text, not counting the From..From+Skip range.
std::size_t DecimalsBehind(const String& Text, std::size_t Decimal, std::size_t Skip = 0, std::size_t From = 0)
{
    // Example: "12.345", Decimal 2, Skip 1, From 4: the digits at 3 and 5 count and the one at 4
    // is skipped, giving 2.
    std::size_t n = 0;
    for (std::size_t i = Decimal + 1; i < Text.size(); ++i)
        if (IsDigit(Text[i]) && (i < From || i >= From + Skip)) ++n;
    return n;
}

[[noreturn]] void RaiseNotWhole(const String& Text)
{
    // The message quotes the trimmed text, not the raw window text.
    throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidInteger), {TrimText(Text)}));
}

[[noreturn]] void RaiseNotReal(const String& Text)
{
    throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidFloat), {TrimText(Text)}));
}

} // namespace

// ============================================================================
// Readers

bool ReadWholeNumber(StringView Text, Int64& Value)
{
    const String clean = CleanNumberText(Text);
    const TIntScan scan = ScanInt64(clean);
    Value = scan.Value;
    // An incomplete scan gives false while Value keeps the scan's reading; blank text or a lone
    // sign gives true.
    return scan.Complete || clean.empty() || clean == u"+" || clean == u"-";
}

bool ReadRealNumber(StringView Text, Extended& Value)
{
    try {
        // A plain failed TryTextToFloat still counts as readable, with 0; only a thrown
        // EConvertError gives false.
        if (!TryTextToFloat(Text, Value)) Value = 0;
        return true;
    } catch (const EConvertError&) {
        Value = 0;
        return false;
    }
}

void ReadComparisonMark(String& Text, TNuvComparisonType& Type)
{
    // Two-character marks first, so that "<=" is not read as "<".
    static constexpr struct {
        const char16_t* Mark;
        TNuvComparisonType Type;
    } kMarks[] = {{u"<>", ecNotEqual}, {u"<=", ecLessEq}, {u">=", ecGreaterEq},
                  {u"=", ecEqual},     {u">", ecGreater}, {u"<", ecLess}};
    // Text is trimmed before matching and stays trimmed even when no mark matches.
    Text = TrimText(Text);
    for (const auto& m : kMarks) {
        const StringView mark(m.Mark);
        // Example: "<= 5" fails "<>", matches "<=", sets ecLessEq and leaves " 5", with the space
        // still in front.
        if (StringView(Text).substr(0, mark.size()) == mark) {
            Type = m.Type;
            Text.erase(0, mark.size());
            return;
        }
    }
}

const char16_t* ComparisonMarkText(TNuvComparisonType Type)
{
    switch (Type) {
    case ecEqual: return u"= ";
    case ecNotEqual: return u"<> ";
    case ecGreater: return u"> ";
    case ecGreaterEq: return u">= ";
    case ecLess: return u"< ";
    case ecLessEq: return u"<= ";
    }
    // Reached only by a value outside the six listed cases.
    return u"";
}

// ============================================================================
// TNuvBaseNumericEdit

TNuvBaseNumericEdit::TFormatScope::TFormatScope(const TNuvBaseNumericEdit& Edit)
    : TSeparatorScope(Edit), fBlankZero(BlankZeroValues, Edit.GetBlankWhenZero()),
      fPlusSign(ShowPlusSign, Edit.GetShowPosSign())
{
}

TNuvBaseNumericEdit::TNuvBaseNumericEdit(TComponent* AOwner, Byte Decimals) : TNuvNumberEntryEdit(AOwner, Decimals) {}

void TNuvBaseNumericEdit::SetShowPosSign(bool Value)
{
    // Unchanged values skip the redisplay; the same pattern holds in the other display setters.
    if (Value == fShowPosSign) return;
    fShowPosSign = Value;
    DisplayValue();
}

void TNuvBaseNumericEdit::SetZeroPad(bool Value)
{
    if (Value == fZeroPad) return;
    fZeroPad = Value;
    DisplayValue();
}

void TNuvBaseNumericEdit::SetLakhFormatting(bool Value)
{
    if (Value == fLakhFormatting) return;
    fLakhFormatting = Value;
    DisplayValue();
}

void TNuvBaseNumericEdit::SetAutoAdvDecimals(bool Value)
{
    // No early return and no redisplay; turning it off leaves AutoAdvance as it was.
    fAutoAdvDecimals = Value;
    if (Value) SetAutoAdvance(true);
}

void TNuvBaseNumericEdit::SetTrimTrailingZeroes(bool Value)
{
    if (Value == fTrimTrailingZeroes) return;
    fTrimTrailingZeroes = Value;
    DisplayValue();
}

Extended TNuvBaseNumericEdit::GetAsFloat()
{
    ConvertText();
    return fFloatValue;
}

void TNuvBaseNumericEdit::SetAsFloat(Extended Value)
{
    AssignFloat(Value);
}

void TNuvBaseNumericEdit::AssignInt(Int64 Value)
{
    fIntValue = Value;
    // Marked readable so that DisplayValue formats the new value instead of keeping text an
    // earlier conversion could not read.
    fTextReadable = true;
    // Leaving the null state shows the value.
    if (GetNull()) SetNull(false);
    else DisplayValue();
}

void TNuvBaseNumericEdit::AssignFloat(Extended Value)
{
    fFloatValue = Value;
    fTextReadable = true;
    if (GetNull()) SetNull(false);
    else DisplayValue();
}

String TNuvBaseNumericEdit::ZeroFilled(const String& Text, bool SignShown) const
{
    const Integer max = GetMaxLength();
    // Without ZeroPad or a positive MaxLength the text is returned untouched.
    if (!fZeroPad || max <= 0) return Text;
    // Example: MaxLength 6 and a shown sign pad "42" to 5 characters, "00042", so the sign in
    // front makes 6.
    return PadLeftText(Text, u'0', SignShown ? max - 1 : max);
}

bool TNuvBaseNumericEdit::FullAccuracyShown() const
{
    // All four must hold: full accuracy on, its edit mode on, editable, and focused.
    return GetFullAccuracy() && fFullAccuracyEdit && !GetReadOnly() && Focused();
}

void TNuvBaseNumericEdit::CheckRealBounds()
{
    // The lambda formats a bound for the error message at DecimalPlaces, with the editor's
    // separators in force.
    CheckBoundsOf(fFloatValue, GetBoundLower(), GetBoundUpper(), [this](Extended Bound) {
        TSeparatorScope separators(*this);
        return FloatToFixedText(Bound, GetDecimalPlaces());
    });
}

void TNuvBaseNumericEdit::KeyPress(Char& Key)
{
    // The scope spans the whole handler, so StartKeyPress's decimal and every WindowText lookup
    // use the editor's separators.
    TSeparatorScope separators(*this);
    const Char decimal = StartKeyPress(Key);
    // A read-only editor changes nothing: FilterKey swallows the key.
    if (Key >= 32 && !GetAllowAllChars() && !GetReadOnly() && IsValidChar(Key)) {
        if ((Key == u'+' || Key == u'-') && fUseSignToggling) {
            ToggleSign(Key);
        } else if (Key == decimal) {
            ClearNullOrSelection();
            // One decimal separator.
            if (WindowText().find(decimal) != String::npos) Key = 0;
        } else if (IsDigit(Key) && fForceDecimals) {
            // No digit beyond DecimalPlaces behind the separator (a selection there is
            // replaced by the key, so its digits do not count).
            const String text = WindowText();
            const auto p = text.find(decimal);
            const auto start = static_cast<std::size_t>(GetSelStart());
            // Only digits typed behind the separator are limited. Example: DecimalPlaces 2,
            // "1.23", caret 4 with no selection counts 2 and drops the key; with the "3" selected
            // (start 3, length 1) it counts 1 and the key replaces it.
            if (p != String::npos && start > p &&
                DecimalsBehind(text, p, static_cast<std::size_t>(GetSelLength()), start) >= GetDecimalPlaces())
                Key = 0;
        }
        // The sign stays in front of the number: a character typed at the very start,
        // before a sign, goes behind it ("-", Home, "46" is -46, never "46-", which the
        // readers take for 46 or refuse).
        if (Key != 0 && Key != u'+' && Key != u'-' && GetSelStart() == 0 && GetSelLength() == 0 && !GetNull()) {
            const String text = WindowText();
            if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) SetSelStart(1);
        }
    }
    // Every key still set, including those of a read-only editor or with AllowAllChars, ends in
    // FilterKey.
    if (Key != 0) FilterKey(Key);
}

void TNuvBaseNumericEdit::ToggleSign(Char& Key)
{
    const bool minus = Key == u'-';
    // The null state or selection is cleared and Modified set even when the key is dropped below.
    ClearNullOrSelection();
    SetModified(true);
    // No digit yet (nothing, or only a percent sign or a separator): the sign is typed
    // in front, over a sign typed before, so the digits typed next follow it. "-" starts
    // a negative number; "+" is typed only where it is shown.
    const String text = WindowText();
    if (std::none_of(text.begin(), text.end(), [](Char C) { return IsDigit(C); })) {
        if (!minus && !fShowPosSign) Key = 0;
        if (!text.empty()) {
            SetSelStart(0);
            // A leading sign is selected so the typed sign overwrites it; otherwise the caret goes
            // to 0 with nothing selected.
            SetSelLength(text[0] == u'-' || text[0] == u'+' ? 1 : 0);
        }
        return;
    }
    ConvertText();
    // Text that is no number is left for the exit to report.
    if (!fTextReadable) {
        // Key cleared so the sign is not typed into the unreadable text either.
        Key = 0;
        return;
    }
    // Negating the lowest Int64 would overflow, so that value becomes the largest one,
    // 9223372036854775807, instead.
    constexpr Int64 most = std::numeric_limits<Int64>::max();
    if (minus) {
        // Both fields are flipped because the subclasses keep their value in one or the other;
        // zero stays zero under either key.
        if (fIntValue > 0) fIntValue = -fIntValue;
        if (fFloatValue > 0) fFloatValue = -fFloatValue;
    } else {
        if (fIntValue < 0) fIntValue = fIntValue < -most ? most : -fIntValue;
        fFloatValue = std::fabs(fFloatValue);
    }
    // The sign never reaches the text as a key: DisplayValue rewrites the text from the flipped
    // value.
    Key = 0;
    DisplayValue();
}

void TNuvBaseNumericEdit::KeyUp(Word& Key, TShiftState Shift)
{
    // The auto advance below replaces the plain editor's.
    TNuvNumberEntryEdit::KeyUp(Key, Shift);
    AutoAdvanceOnKeyUp(Key, Shift);
}

void TNuvBaseNumericEdit::AutoAdvanceOnKeyUp(Word& Key, TShiftState Shift)
{
    if (IsLoading() || !GetAutoAdvance() || Key < 32) return;
    // With Alt held alone among Shift, Alt and Ctrl, the focus does not advance.
    if ((Shift & KeyboardShifts) == TShiftState{ssAlt}) return;
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    // These navigation keys have codes of 32 or more, so the check above lets them through and
    // they need this case.
    case VK_END: return;
    default: break;
    }
    const String text = GetText();
    const Integer max = GetMaxLength();
    // Full when the text has exactly MaxLength characters.
    bool full = max > 0 && text.size() == static_cast<std::size_t>(max);
    if (!full && fAutoAdvDecimals) {
        // The separator in force, the editor's own one included.
        const auto p = text.find(DecimalInForce());
        // Example: DecimalPlaces 2 and "3.14": separator at 1, 4 - 1 - 1 = 2 digits behind, so the
        // field is full.
        full = p != String::npos && text.size() - p - 1 >= GetDecimalPlaces();
    }
    if (!full) return;
    // Key cleared before moving focus, so the released key is not handled further.
    Key = 0;
    FocusNextControl(*this, false);
}

void TNuvBaseNumericEdit::RegroupText()
{
    TSeparatorScope separators(*this);
    const Char sep = FormatSettings.ThousandSeparator;
    const String text = WindowText();
    // Empty text, or text of only separators, is left as it is.
    if (RemoveCharFromText(text, sep).empty()) return;
    const String grouped = RegroupedNumberText(text, fLakhFormatting, true);
    // The caret stays behind the same digit: count what stands in front of it.
    const std::size_t caret = std::min(static_cast<std::size_t>(GetSelStart()), text.size());
    // Example with "," as separator: "1234" with the caret at 4 counts 4 digits in front; in
    // "1,234" the walk below passes 4 non-separators and stops at 5, behind the "4".
    std::size_t before = 0;
    for (std::size_t i = 0; i < caret; ++i)
        if (text[i] != sep) ++before;
    // SetText only when grouping changed the text; the caret is set either way.
    if (grouped != text) SetText(grouped);
    std::size_t pos = 0;
    for (std::size_t n = 0; pos < grouped.size() && n < before; ++pos)
        if (grouped[pos] != sep) ++n;
    SetSelStart(static_cast<Integer>(pos));
}

void TNuvBaseNumericEdit::DoEnter()
{
    // Full precision while editing.
    if (FullAccuracyShown()) DisplayValue();
    TNuvNumberEntryEdit::DoEnter();
}

bool TNuvBaseNumericEdit::AcceptsText(const String& Text)
{
    TSeparatorScope separators(*this);
    const auto p = Text.find(FormatSettings.DecimalSeparator);
    if (p != String::npos) {
        // Example: ForceDecimals, DecimalPlaces 2: "1.234" has 3 decimals and is refused.
        if (fForceDecimals && DecimalsBehind(Text, p) > GetDecimalPlaces()) return false;
        // A thousands separator behind the decimal one is a number written for another
        // locale ("1,234.5" pasted where "," is the decimal separator).
        if (Text.find(FormatSettings.ThousandSeparator, p) != String::npos) return false;
    }
    // The subclass's reader has the last word.
    return CanConvert(Text);
}

// ============================================================================
// TNuvPosEdit

TNuvPosEdit::TNuvPosEdit(TComponent* AOwner) : TNuvBaseNumericEdit(AOwner) {}

Integer TNuvPosEdit::GetAsInteger()
{
    ConvertText();
    // Only the low 32 bits are kept: 4294967301 comes back as 5.
    return static_cast<Integer>(static_cast<Cardinal>(IntValue()));
}

void TNuvPosEdit::SetAsInteger(Integer Value)
{
    AssignInt(Value);
}

Cardinal TNuvPosEdit::GetAsLongWord()
{
    ConvertText();
    return static_cast<Cardinal>(IntValue());
}

void TNuvPosEdit::SetAsLongWord(Cardinal Value)
{
    AssignInt(static_cast<Int64>(Value));
}

Int64 TNuvPosEdit::GetAsInt64()
{
    ConvertText();
    return IntValue();
}

void TNuvPosEdit::SetAsInt64(Int64 Value)
{
    AssignInt(Value);
}

bool TNuvPosEdit::IsValidChar(Char Key)
{
    // No "-" here; TNuvIntEdit adds it for AllowNegInput.
    return GetAllowAllChars() || IsDigit(Key) || Key == u'+' || IsThousandsKey(Key);
}

void TNuvPosEdit::ConvertText()
{
    Int64 value = 0;
    // Readable by default, so a null editor stores 0 as a readable value.
    SetTextReadable(true);
    if (!GetNull()) {
        TSeparatorScope separators(*this);
        const String text = GetText();
        // Strict only on exit: a number that does not fit, or stray signs, is reported
        // rather than stored as some other value.
        const bool readable = ReadWholeNumber(text, value);
        if (!readable && CheckforErrors()) RaiseNotWhole(text);
        SetTextReadable(readable);
    }
    SetIntValue(value);
    // The sign follows the stored value, including the 0 of a null editor.
    SetSign(Int64Sign(value));
}

void TNuvPosEdit::DisplayValue()
{
    // Null or unreadable text is left to the base's display.
    if (GetNull() || !TextReadable()) {
        TNuvBaseNumericEdit::DisplayValue();
        return;
    }
    String text;
    {
        TFormatScope format(*this);
        const Int64 value = IntValue();
        text = GetShowThousandSeparators() ? Int64ToGroupedText(value, GetLakhFormatting()) : Int64ToText(value);
        // Example: -42, ZeroPad, MaxLength 5: "-" + "0042" gives "-0042". The first character is
        // taken as the sign for a negative value, or for a positive one with ShowPosSign. Zero
        // never has a sign: "00000".
        const bool signShown = value < 0 || (value > 0 && GetShowPosSign());
        if (!text.empty()) text = signShown ? text.substr(0, 1) + ZeroFilled(text.substr(1), true) : ZeroFilled(text, false);
    }
    SetText(text);
}

void TNuvPosEdit::CheckBounds()
{
    // The Integer bounds are widened to Int64 for the check.
    CheckBoundsOf<Int64>(IntValue(), fBoundLower, fBoundUpper, Int64ToText);
}

bool TNuvPosEdit::CanConvert(const String& Text)
{
    Int64 value = 0;
    return ReadWholeNumber(Text, value);
}

// ============================================================================
// TNuvIntEdit

bool TNuvIntEdit::IsValidChar(Char Key)
{
    // "-" is accepted only with AllowNegInput.
    return TNuvPosEdit::IsValidChar(Key) || (Key == u'-' && GetAllowNegInput());
}

// ============================================================================
// TNuvPosFloatEdit

TNuvPosFloatEdit::TNuvPosFloatEdit(TComponent* AOwner) : TNuvBaseNumericEdit(AOwner, 4) {}

void TNuvPosFloatEdit::SetShowComparisonType(bool Value)
{
    if (Value == fShowComparisonType) return;
    fShowComparisonType = Value;
    DisplayValue();
}

void TNuvPosFloatEdit::SetComparisonType(TNuvComparisonType Value)
{
    if (Value == fComparisonType) return;
    fComparisonType = Value;
    DisplayValue();
}

void TNuvPosFloatEdit::SetScale(Extended Value)
{
    // Example: -0.5 becomes 0.5; 0, or any magnitude under FloatTolerance, becomes 1.
    Value = std::fabs(Value);
    ChangeScale(Value < FloatTolerance ? 1.0L : Value);
}

Extended TNuvPosFloatEdit::GetAsScaledFloat() const
{
    return Unscaled(FloatValue());
}

void TNuvPosFloatEdit::SetAsScaledFloat(Extended Value)
{
    // Example: Scale 1000 and 2.5 store 2500.
    AssignFloat(Value * GetScale());
}

String TNuvPosFloatEdit::FormatValueText(Extended X) const
{
    TFormatScope format(*this);
    const Byte decimals = DisplayDecimals();
    const bool trimmed = DisplayTrimmed();
    const bool lakh = GetLakhFormatting();
    const Extended magnitude = std::fabs(X);
    String text;
    {
        // The magnitude only: the sign is placed below, outside any zero filling.
        TSwitchScope noPlus(ShowPlusSign, false);
        if (GetShowThousandSeparators())
            text = trimmed ? FloatToTrimmedGroupedText(magnitude, decimals, lakh)
                           : FloatToGroupedText(magnitude, decimals, lakh);
        else
            text = trimmed ? FloatToTrimmedText(magnitude, decimals) : FloatToFixedText(magnitude, decimals);
    }
    // With BlankWhenZero in force the format yields empty text for zero, and it stays empty: no
    // sign, filling or mark.
    if (GetBlankWhenZero() && text.empty()) return text;
    const bool negative = X < 0;
    const bool plus = X > 0 && GetShowPosSign();
    // Filling comes before the sign. Example: -3.5, 2 decimals, MaxLength 7: "3.50" becomes
    // "003.50", then "-003.50", or "(003.50)" with brackets.
    text = ZeroFilled(text, negative || plus);
    if (negative) text = NegAsBracketsInForce() ? u"(" + text + u")" : u"-" + text;
    else if (plus) text.insert(0, 1, u'+');
    // The mark goes in front of the sign, as in ">= -3.50".
    if (fShowComparisonType) text.insert(0, ComparisonMarkText(fComparisonType));
    return text;
}

bool TNuvPosFloatEdit::IsValidChar(Char Key)
{
    if (GetAllowAllChars() || IsDigit(Key) || Key == u'+' || IsThousandsKey(Key) || IsDecimalKey(Key)) return true;
    // The comparison characters are accepted only while marks are shown.
    return fShowComparisonType && (Key == u'<' || Key == u'=' || Key == u'>');
}

Extended TNuvPosFloatEdit::TextValue(const String& Text)
{
    Extended value = 0;
    // This path never raises. It only clears readability; ConvertText has set it to true
    // beforehand.
    if (GetOnConvert()) {
        // While typing, text the callback refuses is just not readable yet.
        if (!ReadWithOnConvert(Text, value)) SetTextReadable(false);
        return value;
    }
    const bool readable = ReadRealNumber(Text, value);
    if (!readable && CheckforErrors()) RaiseNotReal(Text);
    SetTextReadable(readable);
    return value;
}

void TNuvPosFloatEdit::ConvertText()
{
    // entered keeps the mark for comparing with the shown text; text loses it for reading.
    const String entered = TrimText(GetText());
    String text = entered;
    // The typed mark becomes the editor's comparison type directly.
    if (fShowComparisonType) ReadComparisonMark(text, fComparisonType);
    TSeparatorScope separators(*this);
    SetTextReadable(true);
    if (GetNull()) {
        SetFloatValue(0);
    } else if (!GetFullAccuracy()) {
        // The text holds the scaled value, so the stored value is the reading times Scale.
        SetFloatValue(TextValue(text) * GetScale());
    } else {
        // Text that still shows the stored value keeps it at full precision.
        const String shown = TrimText(FormatValueText(GetAsScaledFloat()));
        if (GetOnConvert()) {
            const Extended value = TextValue(text);
            if (TrimText(FormatValueText(value)) != shown) SetFloatValue(value * GetScale());
        } else if (entered != shown) {
            SetFloatValue(TextValue(text) * GetScale());
        }
    }
    // The sign comes from the stored value, whichever branch ran.
    SetSign(FloatSign(FloatValue()));
}

void TNuvPosFloatEdit::DisplayValue()
{
    if (GetNull() || !TextReadable()) {
        TNuvBaseNumericEdit::DisplayValue();
        return;
    }
    SetText(FormatValueText(GetAsScaledFloat()));
}

bool TNuvPosFloatEdit::CanConvert(const String& Text)
{
    // With OnConvert any text is accepted here; the callback reads it in ConvertText.
    if (GetOnConvert()) return true;
    String text = Text;
    // A local copy, so checking text does not change the editor's comparison type.
    TNuvComparisonType type = fComparisonType;
    if (fShowComparisonType) ReadComparisonMark(text, type);
    Extended value = 0;
    return ReadRealNumber(text, value);
}

// ============================================================================
// TNuvFloatEdit

bool TNuvFloatEdit::GetNegAsBrackets() const
{
    if (UsesCtrl(eutFormat)) return GetUICtrl()->GetNegAsBrackets();
    return fNegAsBrackets;
}

void TNuvFloatEdit::SetNegAsBrackets(bool Value)
{
    if (Value == fNegAsBrackets) return;
    fNegAsBrackets = Value;
    DisplayValue();
}

bool TNuvFloatEdit::IsValidChar(Char Key)
{
    if (TNuvPosFloatEdit::IsValidChar(Key)) return true;
    if (!GetAllowNegInput()) return false;
    // Brackets are accepted only when negatives are allowed and shown in brackets.
    return Key == u'-' || (GetNegAsBrackets() && (Key == u'(' || Key == u')'));
}

// ============================================================================
// TNuvPercentEdit

TNuvPercentEdit::TNuvPercentEdit(TComponent* AOwner) : TNuvBaseNumericEdit(AOwner, 2) {}

void TNuvPercentEdit::SetScaled(bool Value)
{
    if (Value == fScaled) return;
    fScaled = Value;
    // Example: turning Scaled off turns 12.5 into 0.125; turning it on turns 0.125 into 12.5.
    SetFloatValue(Value ? FloatValue() * 100 : FloatValue() / 100);
    DisplayValue();
}

void TNuvPercentEdit::SetShowPercent(bool Value)
{
    if (Value == fShowPercent) return;
    fShowPercent = Value;
    DisplayValue();
}

Extended TNuvPercentEdit::GetAsPercentage()
{
    ConvertText();
    return FloatValue();
}

void TNuvPercentEdit::SetAsPercentage(Extended Value)
{
    AssignFloat(Value);
}

Extended TNuvPercentEdit::GetAsFloat()
{
    ConvertText();
    // Example: 12.5 shown with Scaled on gives 0.125.
    return fScaled ? FloatValue() / 100 : FloatValue();
}

void TNuvPercentEdit::SetAsFloat(Extended Value)
{
    AssignFloat(fScaled ? Value * 100 : Value);
}

String TNuvPercentEdit::FormatValueText(Extended X) const
{
    TFormatScope format(*this);
    const Byte decimals = DisplayDecimals();
    const bool trimmed = DisplayTrimmed();
    const bool lakh = GetLakhFormatting();
    String text;
    if (GetShowThousandSeparators())
        text = trimmed ? FloatToTrimmedGroupedText(X, decimals, lakh) : FloatToGroupedText(X, decimals, lakh);
    else
        text = trimmed ? FloatToTrimmedText(X, decimals) : FloatToFixedText(X, decimals);
    if (GetBlankWhenZero() && text.empty()) return text;
    // The "%" is appended before filling, so it counts toward MaxLength.
    if (fShowPercent) text.push_back(u'%');
    const bool signShown = !text.empty() && (text[0] == u'-' || text[0] == u'+');
    // Unlike the real editor, the sign stays in the formatted text and is split off here. Example:
    // MaxLength 8: "-5.00%" becomes "-" + "005.00%".
    return signShown ? text.substr(0, 1) + ZeroFilled(text.substr(1), true) : ZeroFilled(text, false);
}

bool TNuvPercentEdit::IsValidChar(Char Key)
{
    return GetAllowAllChars() || IsDigit(Key) || Key == u'+' || Key == u'%' || (Key == u'-' && GetAllowNegInput()) ||
           IsThousandsKey(Key) || IsDecimalKey(Key);
}

void TNuvPercentEdit::ConvertText()
{
    SetTextReadable(true);
    if (GetNull()) {
        SetFloatValue(0);
    } else {
        TSeparatorScope separators(*this);
        const String text = TrimText(GetText());
        // Text that still shows the stored value keeps it at full precision.
        if (!GetFullAccuracy() || text != TrimText(FormatValueText(FloatValue()))) {
            Extended value = 0;
            const bool readable = ReadRealNumber(text, value);
            if (!readable && CheckforErrors()) RaiseNotReal(text);
            SetTextReadable(readable);
            SetFloatValue(value);
        }
    }
    SetSign(FloatSign(FloatValue()));
}

void TNuvPercentEdit::DisplayValue()
{
    if (GetNull() || !TextReadable()) {
        TNuvBaseNumericEdit::DisplayValue();
        return;
    }
    SetText(FormatValueText(FloatValue()));
}

bool TNuvPercentEdit::CanConvert(const String& Text)
{
    Extended value = 0;
    // The reading is the same as in ConvertText, without raising.
    return ReadRealNumber(Text, value);
}

} // namespace tarvik
