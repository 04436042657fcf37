#pragma once
// Seams through which the tests make the system misbehave or answer for another user.
// Built into the library but not installed with it: no program has a use for them.
#include "platform/rtl/SystemInfo.h"
#include "platform/rtl/Types.h"
#include <functional>

namespace tarvik {

// The hook is asked before each step of SaveFileAtomically; answering false
// makes that step fail as if the system had refused it. Returns the previous hook; an
// empty function removes it.
enum TSaveStep : Byte { ssCreateTemp, ssWrite, ssSync, ssRename };
using TSaveFaultHook = std::function<bool(TSaveStep Step)>;
TSaveFaultHook SetSaveFaultHook(TSaveFaultHook Hook);

// When set, these replace the system's answer of SysLoginName and
// SysUserDir (an empty function asks the system). Returns the previous overrides.
struct TSysQueryOverrides {
    std::function<String()> LoginName;
    std::function<String(TUserDir Dir)> UserDir;
};
TSysQueryOverrides SetSysQueryOverrides(TSysQueryOverrides Overrides);

} // namespace tarvik
