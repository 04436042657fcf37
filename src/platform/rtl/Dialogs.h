#pragma once
// Replaceable user-interface services of the runtime: the modal message box and the
// screen cursor. Without a user interface the message box writes to standard error;
// the Qt layer installs a real box, tests install a recorder so nothing ever blocks.
#include "platform/rtl/Types.h"
#include <functional>

namespace tarvik {

enum TMsgDlgType : Byte { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

using TMessageBoxService = std::function<void(TMsgDlgType kind, const String& text)>;

// Installs a service and returns the previous one; an empty function restores the default.
TMessageBoxService SetMessageBoxService(TMessageBoxService service);
void ShowMessageBox(TMsgDlgType kind, const String& text);

// Screen cursor: crDefault is the arrow; the Qt layer maps these to real cursors.
using TCursor = Integer;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;

struct TCursorService {
    std::function<TCursor()> Get;
    std::function<void(TCursor)> Set;
};
TCursorService SetCursorService(TCursorService service);
TCursor GetScreenCursor();
void SetScreenCursor(TCursor cursor);

} // namespace tarvik
