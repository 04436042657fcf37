/*
 * Keeps the live control addresses in one function-local static set, so the set exists before any
 * control registers.
 */
#include "platform/ui/LiveControls.h"
#include <unordered_set>

namespace tarvik {

namespace {

std::unordered_set<const TControl*>& LiveControls()
{
    static std::unordered_set<const TControl*> live;
    return live;
}

} // namespace

void RegisterLiveControl(const TControl* Control)
{
    LiveControls().insert(Control);
}

void UnregisterLiveControl(const TControl* Control)
{
    LiveControls().erase(Control);
}

bool IsLiveControl(const TControl* Control)
{
    // A null pointer is never live.
    return Control && LiveControls().count(Control) != 0;
}

} // namespace tarvik
