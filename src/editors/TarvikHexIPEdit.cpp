/*
 * Reads and writes one unsigned 32-bit value, shown either as a dotted address or as hexadecimal
 * digits. TNuvLongWordEdit holds the value, its bounds and a flag telling whether the last
 * conversion could read the text. Each editor's ConvertText parses the text, sets that flag and
 * stores the value, and its DisplayValue formats the value back, handing null or unreadable text
 * to the base display. Bounds are kept as numbers but set and read as text through each editor's
 * BoundText and BoundValue.
 */
#include "editors/TarvikHexIPEdit.h"
#include "compute/TarvikConvert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"

#include <algorithm>

namespace tarvik {

namespace {

// Letters A to F count in either case.
inline bool IsHexDigit(Char C)
{
    return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f');
}

// No component (of the four that IPTextToCardinal reads) above 255.
bool ComponentsInRange(StringView S)
{
    for (int i = 0; i < 4; ++i) {
        const auto dot = S.find(u'.');
        if (TextToCardinal(S.substr(0, dot)) > 255) return false;
        if (dot == StringView::npos) break;
        S.remove_prefix(dot + 1);
    }
    return true;
}

} // namespace

bool ReadHexCardinal(StringView Text, Cardinal& Value)
{
    // The tolerant reading is stored before the strict test, so Value holds a number even when the
    // result is false.
    Value = HexTextToCardinal(Text);
    String digits;
    digits.reserve(Text.size());
    // Blanks are dropped anywhere, so "0x 00FF" is tested as "0x00FF".
    for (Char c : Text)
        if (!WhiteSpaceChars.Contains(c)) digits.push_back(c);
    StringView v(digits);
    if (v.size() >= 2 && v[0] == u'0' && (v[1] == u'x' || v[1] == u'X')) v.remove_prefix(2);
    if (!v.empty() && v[0] == u'$') v.remove_prefix(1);
    while (!v.empty() && v[0] == u'0') v.remove_prefix(1);
    return v.size() <= 8 && std::all_of(v.begin(), v.end(), IsHexDigit);
}

// ============================================================================
// TNuvLongWordEdit

Cardinal TNuvLongWordEdit::GetAsLongWord()
{
    // On exit the conversion may raise before the value is returned.
    ConvertText();
    return FLongWord;
}

void TNuvLongWordEdit::SetAsLongWord(Cardinal Value)
{
    FLongWord = Value;
    // A set value is always readable, so DisplayValue formats it rather than keeping an unreadable
    // typed text.
    fTextReadable = true;
    // Leaving the null state shows the value.
    if (GetNull()) SetNull(false);
    else DisplayValue();
}

void TNuvLongWordEdit::CheckBounds()
{
    if (!GetBoundsEnabled()) return;
    // With the default bounds, 0 and 4294967295, no value lies outside.
    const TNuvBoundsValidationtype type = FLongWord < fBoundLower   ? evtBelowLower
                                          : FLongWord > fBoundUpper ? evtAboveUpper
                                                                    : evtNone;
    // The bound is reported in the editor's own form, as an address or as hex digits.
    ReportBoundsError(type, type == evtNone ? String() : BoundText(type == evtBelowLower ? fBoundLower : fBoundUpper));
}

// ============================================================================
// TNuvIPEdit

bool TNuvIPEdit::IsValidChar(Char Key)
{
    if (GetAllowAllChars() || (Key >= u'0' && Key <= u'9')) return true;
    if (Key != u'.') return false;
    // Four components: a fourth dot (outside the selection it would replace) is refused.
    const String text = WindowText();
    const auto start = static_cast<std::size_t>(GetSelStart());
    const auto end = start + static_cast<std::size_t>(GetSelLength());
    std::size_t dots = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == u'.' && (i < start || i >= end)) ++dots;
    return dots < 3;
}

void TNuvIPEdit::ConvertText()
{
    Cardinal value = 0;
    bool readable = true;
    if (!GetNull()) {
        const String text = GetText();
        // Components above 255 are an error only on exit; the exit sequence reports it
        // (to OnConvertError or as an error box) and keeps the text as typed.
        if (CheckforErrors()) {
            // On exit the component check is on for this reading, so a component above 255 stops
            // the conversion here and no value is stored.
            TSwitchScope check(CheckIPComponents, true);
            value = IPTextToCardinal(text);
        } else {
            // While typing the check is off, so the reading yields a value, and ComponentsInRange
            // records whether the text may be redisplayed or must stay as typed.
            TSwitchScope check(CheckIPComponents, false);
            value = IPTextToCardinal(text);
            readable = ComponentsInRange(text);
        }
    }
    // The flag is set before the value so the next DisplayValue sees both together.
    SetTextReadable(readable);
    SetLongWord(value);
}

void TNuvIPEdit::DisplayValue()
{
    if (GetNull() || !TextReadable()) {
        TNuvLongWordEdit::DisplayValue();
        return;
    }
    SetText(GetBlankWhenZero() && LongWord() == 0 ? String() : CardinalToIPText(LongWord()));
}

bool TNuvIPEdit::AcceptsText(const String& Text)
{
    // Only the dot count is judged here: text with a fourth dot is refused.
    return std::count(Text.begin(), Text.end(), u'.') <= 3;
}

String TNuvIPEdit::BoundText(Cardinal Value) const
{
    return CardinalToIPText(Value);
}

Cardinal TNuvIPEdit::BoundValue(const String& Text) const
{
    return IPTextToCardinal(Text);
}

// ============================================================================
// TNuvHexEdit

TNuvHexEdit::TNuvHexEdit(TComponent* AOwner) : TNuvLongWordEdit(AOwner)
{
    // Eight hex digits hold exactly 32 bits.
    TCustomEdit::SetMaxLength(8);
}

void TNuvHexEdit::SetZeroPad(bool Value)
{
    if (Value == fZeroPad) return;
    fZeroPad = Value;
    DisplayValue();
}

bool TNuvHexEdit::IsValidChar(Char Key)
{
    return GetAllowAllChars() || IsHexDigit(Key);
}

void TNuvHexEdit::ConvertText()
{
    Cardinal value = 0;
    bool readable = true;
    if (!GetNull()) {
        const String text = GetText();
        // Strict on exit: more than 32 bits is reported, not cut to its low bits.
        readable = ReadHexCardinal(text, value);
        // While typing, an unreadable text only clears the flag, so the text stays as typed until
        // exit.
        if (!readable && CheckforErrors())
            throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidInteger), {TrimText(text)}));
    }
    SetTextReadable(readable);
    SetLongWord(value);
}

void TNuvHexEdit::DisplayValue()
{
    if (GetNull() || !TextReadable()) {
        TNuvLongWordEdit::DisplayValue();
        return;
    }
    const Cardinal value = LongWord();
    String text;
    if (!(GetBlankWhenZero() && value == 0)) {
        // The zero case was already decided by the editor's own setting, so blanking is off while
        // the digits are made.
        TSwitchScope noBlank(BlankZeroValues, false);
        text = Int64ToHexText(value);
        // Filled to MaxLength, never cut: a value wider than MaxLength shows all its digits.
        const Integer max = GetMaxLength();
        // With MaxLength 8, the value 0xFF shows as "000000FF".
        if (fZeroPad && max > 0) text = PadLeftText(text, u'0', max);
    }
    SetText(text);
}

bool TNuvHexEdit::AcceptsText(const String& Text)
{
    Cardinal value = 0;
    // The value read is discarded: only whether the text fits 32 bits as hex digits matters.
    return ReadHexCardinal(Text, value);
}

String TNuvHexEdit::BoundText(Cardinal Value) const
{
    TSwitchScope noBlank(BlankZeroValues, false);
    // Bounds always show eight digits, whatever ZeroPad and MaxLength are: 255 becomes "000000FF".
    return Int64ToZeroHexText(Value, 8);
}

Cardinal TNuvHexEdit::BoundValue(const String& Text) const
{
    // The tolerant reader is used, with no 32-bit test.
    return HexTextToCardinal(Text);
}

} // namespace tarvik
