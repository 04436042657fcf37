#pragma once
// Key simulation for tests and scripted input: key events built as a US keyboard sends
// them, delivered to a widget as the window system would (press, then release).
#include "platform/ui/Keys.h"
#include <QWidget>

namespace tarvik {

// Sends a full key press and release to Target as the keyboard would (US layout).
void SendKeyClick(QWidget* Target, Word Key, TShiftState Shift = {});
// Types each character of Text into Target as key presses.
void SendText(QWidget* Target, StringView Text);
// Where the keyboard goes now: the focus widget of an open popup (drop-down list, menu),
// else the application's focus widget; null when neither exists.
QWidget* KeyboardTarget();

} // namespace tarvik
