/*
 * Keeps the runtime's message texts in a table indexed by TRtlMsg, filled on first use from the
 * built-in English texts of DefaultRtlMsg. RtlMsg reads an entry and SetRtlMsg replaces it, so a
 * text set once is what every later RtlMsg call returns.
 */
#include "platform/rtl/RtlConsts.h"
#include <array>

namespace tarvik {

const char16_t* DefaultRtlMsg(TRtlMsg id)
{
    switch (id) {
    case TRtlMsg::InvalidInteger: return u"'%s' is not a valid integer value";
    case TRtlMsg::InvalidFloat: return u"'%s' is not a valid floating point value";
    // -- dates and times
    case TRtlMsg::InvalidDate: return u"'%s' is not a valid date";
    case TRtlMsg::InvalidTime: return u"'%s' is not a valid time";
    case TRtlMsg::InvalidDateTime: return u"'%s' is not a valid date and time";
    case TRtlMsg::DateEncodeError: return u"Invalid argument to date encode";
    case TRtlMsg::TimeEncodeError: return u"Invalid argument to time encode";
    case TRtlMsg::Count_: break;
    }
    // Count_ and any value outside the enum get an empty text here.
    return u"";
}

namespace {
constexpr std::size_t kCount = static_cast<std::size_t>(TRtlMsg::Count_);

std::array<String, kCount>& Table()
{
    // Built on the first call of Table, so every entry holds its default before the first read or
    // replacement.
    static auto table = [] {
        std::array<String, kCount> t;
        for (std::size_t i = 0; i < kCount; ++i) t[i] = DefaultRtlMsg(static_cast<TRtlMsg>(i));
        return t;
    }();
    return table;
}
} // namespace

const String& RtlMsg(TRtlMsg id)
{
    static const String none;
    const auto i = static_cast<std::size_t>(id);
    // An id at or past Count_ gets a shared empty text instead of reading outside the table.
    return i < kCount ? Table()[i] : none;
}

void SetRtlMsg(TRtlMsg id, String text)
{
    const auto i = static_cast<std::size_t>(id);
    if (i < kCount) Table()[i] = std::move(text);
}

} // namespace tarvik
