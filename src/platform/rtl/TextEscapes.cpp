#include "platform/rtl/TextEscapes.h"
#include <QString>

namespace tarvik::detail {

String Fold(StringView s)
{
    // Goes through QString and back, so the result is a new UTF-16 string.
    return QStringView(s.data(), static_cast<qsizetype>(s.size())).toString().toCaseFolded().toStdU16String();
}

bool MustEscape(StringView s, std::size_t i) noexcept
{
    auto high = [](Char c) { return c >= 0xD800 && c <= 0xDBFF; };
    auto low = [](Char c) { return c >= 0xDC00 && c <= 0xDFFF; };
    Char c = s[i];
    if (c < 32 || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029) return true;
    // A high surrogate passes only when a low one follows, and a low one only when a high one
    // precedes, so valid pairs pass whole.
    if (high(c)) return i + 1 >= s.size() || !low(s[i + 1]);
    if (low(c)) return i == 0 || !high(s[i - 1]);
    return false;
}

void AppendEscaped(String& Out, StringView s, bool UpperHex)
{
    const char16_t* digits = UpperHex ? u"0123456789ABCDEF" : u"0123456789abcdef";
    for (std::size_t i = 0; i < s.size(); ++i) {
        const Char c = s[i];
        switch (c) {
        case u'\\': Out += u"\\\\"; break;
        case u'"': Out += u"\\\""; break;
        case u'\n': Out += u"\\n"; break;
        case u'\r': Out += u"\\r"; break;
        case u'\t': Out += u"\\t"; break;
        default:
            if (MustEscape(s, i)) {
                Out += u"\\u";
                // Four hexadecimal digits, most significant first: 0x1F gives "001F" and 0x2028
                // gives "2028".
                for (int shift = 12; shift >= 0; shift -= 4) Out += digits[(c >> shift) & 0xF];
            } else {
                Out += c;
            }
        }
    }
}

} // namespace tarvik::detail
