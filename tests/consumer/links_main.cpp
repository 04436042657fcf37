// Builds against the top of the installed library stack (links, editors, appearance,
// the Qt control layer), so their exported Qt dependencies resolve for a consumer.
#include "appearance/TarvikUICtrl.h"
#include "links/nuvlinks.h"
#include <iostream>

int main()
{
    using namespace tarvik;
    TComponent owner(nullptr);
    auto* ctrl = new TNuvUICtrl(&owner);
    auto* link = new TTarvikEditLink(&owner);
    link->SetUICtrl(ctrl);
    std::cout << ToUtf8(link->GetVersion()) << '\n';
    return 0;
}
