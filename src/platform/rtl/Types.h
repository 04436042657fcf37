#pragma once
// Basic value types of the runtime layer: UTF-16 text, fixed-width numbers, the
// date-time value and a small set type over enumerations.
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvik {

using Char = char16_t;
using String = std::u16string;
using StringView = std::u16string_view;

using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using Word = std::uint16_t;
using Byte = std::uint8_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using Extended = long double;

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;
using TDate = double;
using TTime = double;

// A set over an enumeration: bit n stands for the value with ordinal n.
template <typename E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values)
    {
        for (E v : values) fMask |= Bit(v);
    }
    static constexpr TSet FromMask(std::uint64_t mask)
    {
        TSet s;
        s.fMask = mask;
        return s;
    }
    constexpr std::uint64_t Mask() const { return fMask; }
    constexpr bool Contains(E v) const { return (fMask & Bit(v)) != 0; }
    constexpr bool Empty() const { return fMask == 0; }
    constexpr TSet& Include(E v) { fMask |= Bit(v); return *this; }
    constexpr TSet& Exclude(E v) { fMask &= ~Bit(v); return *this; }
    constexpr TSet operator|(TSet o) const { return FromMask(fMask | o.fMask); }
    constexpr TSet operator&(TSet o) const { return FromMask(fMask & o.fMask); }
    constexpr TSet operator-(TSet o) const { return FromMask(fMask & ~o.fMask); }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint64_t Bit(E v) { return std::uint64_t{1} << static_cast<unsigned>(v); }
    std::uint64_t fMask = 0;
};

// A set of 8-bit character codes; characters above 255 are never members.
class TCharSet {
public:
    TCharSet() = default;
    TCharSet(std::initializer_list<std::pair<int, int>> ranges)
    {
        for (auto [lo, hi] : ranges) AddRange(lo, hi);
    }
    TCharSet& AddRange(int lo, int hi)
    {
        for (int c = lo; c <= hi && c < 256; ++c) fBits.set(static_cast<std::size_t>(c));
        return *this;
    }
    TCharSet& Add(Char c)
    {
        if (c < 256) fBits.set(c);
        return *this;
    }
    bool Contains(Char c) const { return c < 256 && fBits.test(c); }
    bool Empty() const { return fBits.none(); }
    bool operator==(const TCharSet&) const = default;

private:
    std::bitset<256> fBits;
};

// UTF-8 <-> UTF-16 for the edges of the system (files, std::exception::what, Qt).
// Malformed input either way becomes U+FFFD, so the output is always well formed:
// invalid UTF-8 (overlong forms, surrogates, code points past U+10FFFF, a cut
// sequence) gives U+FFFD as Qt's decoder does, and everything valid after it is kept;
// a UTF-16 half without its partner gives one U+FFFD.
String FromUtf8(std::string_view text);
std::string ToUtf8(StringView text);

} // namespace tarvik
