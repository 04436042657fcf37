#pragma once
// The runtime's own messages. A translation replaces entries here (SetRtlMsg) and
// nowhere else; the suite's texts live in its own table one layer up.
#include "platform/rtl/Types.h"

namespace tarvik {

enum class TRtlMsg : Word {
    InvalidInteger,   // %s: the rejected text
    InvalidFloat,     // %s: the rejected text
    // -- dates and times
    InvalidDate,      // %s: the rejected text
    InvalidTime,      // %s: the rejected text
    InvalidDateTime,  // %s: the rejected text or value
    DateEncodeError,
    TimeEncodeError,
    Count_
};

// The current (possibly translated) text of an entry.
const String& RtlMsg(TRtlMsg id);
// Replaces an entry's text, e.g. with a translation.
void SetRtlMsg(TRtlMsg id, String text);
// The built-in English text of an entry.
const char16_t* DefaultRtlMsg(TRtlMsg id);

} // namespace tarvik
