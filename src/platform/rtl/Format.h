#pragma once
// printf-style message formatting for message-table texts: each %s or %d takes the
// next argument as text; %% gives a single percent sign.
#include "platform/rtl/Types.h"
#include <initializer_list>

namespace tarvik {

String Format(StringView pattern, std::initializer_list<StringView> args);

} // namespace tarvik
