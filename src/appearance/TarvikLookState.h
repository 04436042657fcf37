#pragma once
// The state a control is drawn in; the colour sets turn it into colours and a frame.
#include "platform/rtl/Types.h"

namespace tarvik {

struct TNuvLookState {
    bool Enabled = true;
    bool ReadOnly = false;
    bool Focused = false;
    bool Hot = false;      // the mouse is over the control
    bool Special = false;  // the special colours apply
    Integer Sign = 0;      // -1, 0 or +1: the sign of a number editor's value
};

} // namespace tarvik
