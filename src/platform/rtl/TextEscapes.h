#pragma once
// Pieces shared by the runtime's own text stores (settings files, the registry file).
// Internal to the runtime: only its .cpp files include this.
#include "platform/rtl/Types.h"
#include <cstddef>

namespace tarvik::detail {

// The form in which names compare without regard to letter case.
String Fold(StringView s);

// Control characters, line separators and UTF-16 halves without their partner: none of
// them may stand as they are on a one-line entry of a text file.
bool MustEscape(StringView s, std::size_t i) noexcept;

// Value of a hexadecimal digit (either case), or -1.
constexpr int HexValue(Char c) noexcept
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Appends s with \\ \" \n \r \t escapes and \uXXXX for the rest that MustEscape names.
// UpperHex picks the case of the hexadecimal digits, which each file keeps as it was.
void AppendEscaped(String& Out, StringView s, bool UpperHex);

} // namespace tarvik::detail
