#pragma once
// Controls that exist and are not being destroyed. Qt may deliver events (focus, child
// removal) to a control while its destructor chain runs; the registry lets every entry
// point tell without touching the half-destroyed object: it is asked with the pointer
// alone, which is never dereferenced.

namespace tarvik {

class TControl;

void RegisterLiveControl(const TControl* Control);
// Called as destruction begins (the first destructor of the chain to run).
void UnregisterLiveControl(const TControl* Control);
bool IsLiveControl(const TControl* Control);

} // namespace tarvik
