#pragma once
// Replaceable user-interface services of the runtime: the modal message box, the
// message beep and the screen cursor. Without a user interface the message box writes
// to standard error and the beep is silent; the Qt layer installs a real box and the
// application's bell, tests install recorders so nothing ever blocks or rings.
#include "platform/rtl/Types.h"
#include <functional>

namespace tarvik {

enum TMsgDlgType : Byte { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

using TMessageBoxService = std::function<void(TMsgDlgType kind, const String& text)>;

// Installs a service and returns the previous one; an empty function restores the
// default: the platform's box (below) where there is one, else standard error.
TMessageBoxService SetMessageBoxService(TMessageBoxService service);
void ShowMessageBox(TMsgDlgType kind, const String& text);
// The box of the user-interface layer, shown while no other service is installed. That
// layer registers it as soon as it is used, so every program with widgets tells the
// person, with or without a set-up call.
void SetPlatformMessageBox(TMessageBoxService service);

// The sound of a message-box kind, as a key that is refused sounds it. The Qt layer has
// one bell for every kind.
constexpr Cardinal MB_OK = 0x00;
constexpr Cardinal MB_ICONHAND = 0x10;
constexpr Cardinal MB_ICONQUESTION = 0x20;
constexpr Cardinal MB_ICONEXCLAMATION = 0x30;
constexpr Cardinal MB_ICONASTERISK = 0x40;
constexpr Cardinal MB_ICONERROR = MB_ICONHAND;
constexpr Cardinal MB_ICONSTOP = MB_ICONHAND;
constexpr Cardinal MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr Cardinal MB_ICONINFORMATION = MB_ICONASTERISK;

using TMessageBeepService = std::function<void(Cardinal type)>;

// Installs a service and returns the previous one; an empty function restores the
// default: the platform's bell where there is one, else silence.
TMessageBeepService SetMessageBeepService(TMessageBeepService service);
void MessageBeep(Cardinal type);
void SetPlatformMessageBeep(TMessageBeepService service);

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
