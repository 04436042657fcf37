#pragma once
// Keys in the platform's terms: virtual-key codes and shift states, and their translation
// from and to Qt key events. The characters a key types are computed from key and
// modifiers (US layout), never taken from Qt's text for control characters.
#include "platform/rtl/Types.h"
#include <QEvent>
#include <QKeyEvent>

namespace tarvik {

// -- Virtual-key codes

constexpr Word VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04;
constexpr Word VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14;
constexpr Word VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23;
constexpr Word VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;
constexpr Word VK_SELECT = 0x29, VK_PRINT = 0x2A, VK_EXECUTE = 0x2B, VK_SNAPSHOT = 0x2C;
constexpr Word VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F;
constexpr Word VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D;
constexpr Word VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD3 = 0x63, VK_NUMPAD4 = 0x64;
constexpr Word VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67, VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69;
constexpr Word VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D;
constexpr Word VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F;
constexpr Word VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75;
constexpr Word VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;
constexpr Word VK_F24 = 0x87;
constexpr Word VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;
constexpr Word VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD;
constexpr Word VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB;
constexpr Word VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE;

enum TShiftStateFlag : Byte { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

// -- Keys: Qt to the platform, and back

// Virtual-key code of a Qt key event; 0 when the key has none.
Word VirtualKeyFromQt(const QKeyEvent& Event);
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton);
// The characters a key press types, computed from key and modifiers: Ctrl+A..Z give
// 1..26, Enter 13 (Ctrl+Enter 10), Esc 27, Backspace 8 (Ctrl+Backspace 127), Tab 9;
// arrows, function keys and Alt combinations type nothing. Qt's text is used only for
// printable characters.
String KeyCharsFromQt(const QKeyEvent& Event);
// Qt key and modifiers for a virtual-key code (US layout).
Qt::Key QtKeyFromVirtualKey(Word Key);
Qt::KeyboardModifiers QtModifiersFromShift(TShiftState Shift);
// The key that types C on a US keyboard (Shift tells whether it needs Shift); false when
// no key types it.
bool VirtualKeyForChar(Char C, Word& Key, bool& Shift);
// A Qt key event for a virtual key as a US keyboard produces it (key, keypad and
// modifiers, and the text Qt would attach).
QKeyEvent KeyEventForVirtualKey(QEvent::Type Type, Word Key, TShiftState Shift);

} // namespace tarvik
