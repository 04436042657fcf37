/*
 * Translates between Qt key events and the virtual-key codes, shift states and characters the
 * control layer uses, assuming a US keyboard layout. VirtualKeyFromQt and KeyCharsFromQt split an
 * incoming Qt event into its key and the characters it types. KeyEventForVirtualKey goes the other
 * way for simulated input, using QtKeyFromVirtualKey and QtModifiersFromShift. UsKeyForChar and
 * UsCharForKey are the two directions of one layout and must agree.
 */
#include "platform/ui/Keys.h"

namespace tarvik {

namespace {

// A virtual key, plus whether Shift is needed to type the character with it.
struct UsKey {
    Word Vk;
    bool Shift;
};

// Character -> key on a US keyboard.
bool UsKeyForChar(Char C, UsKey& Out)
{
    // A lower-case letter maps to its letter key without Shift, e.g. 'c' gives 'C'. Capitals use
    // the same key with Shift.
    if (C >= u'a' && C <= u'z') { Out = {static_cast<Word>(C - u'a' + 'A'), false}; return true; }
    if (C >= u'A' && C <= u'Z') { Out = {static_cast<Word>(C), true}; return true; }
    if (C >= u'0' && C <= u'9') { Out = {static_cast<Word>(C), false}; return true; }
    // Punctuation is found by a linear search. Any character not found, including every non-ASCII
    // one, returns false.
    static const struct { Char c; Word vk; bool shift; } table[] = {
        {u' ', VK_SPACE, false}, {u'!', '1', true}, {u'@', '2', true}, {u'#', '3', true}, {u'$', '4', true},
        {u'%', '5', true}, {u'^', '6', true}, {u'&', '7', true}, {u'*', '8', true}, {u'(', '9', true},
        {u')', '0', true}, {u';', VK_OEM_1, false}, {u':', VK_OEM_1, true}, {u'=', VK_OEM_PLUS, false},
        {u'+', VK_OEM_PLUS, true}, {u',', VK_OEM_COMMA, false}, {u'<', VK_OEM_COMMA, true},
        {u'-', VK_OEM_MINUS, false}, {u'_', VK_OEM_MINUS, true}, {u'.', VK_OEM_PERIOD, false},
        {u'>', VK_OEM_PERIOD, true}, {u'/', VK_OEM_2, false}, {u'?', VK_OEM_2, true}, {u'`', VK_OEM_3, false},
        {u'~', VK_OEM_3, true}, {u'[', VK_OEM_4, false}, {u'{', VK_OEM_4, true}, {u'\\', VK_OEM_5, false},
        {u'|', VK_OEM_5, true}, {u']', VK_OEM_6, false}, {u'}', VK_OEM_6, true}, {u'\'', VK_OEM_7, false},
        {u'"', VK_OEM_7, true},
    };
    for (const auto& e : table)
        if (e.c == C) { Out = {e.vk, e.shift}; return true; }
    return false;
}

} // namespace

// Keypad keys are checked first because Qt reports them with the same codes as the main keyboard
// plus KeypadModifier: keypad 7 is Key_7 and becomes VK_NUMPAD0 + 7. Keypad Enter is not in that
// switch and falls through to VK_RETURN.
Word VirtualKeyFromQt(const QKeyEvent& Event)
{
    const int k = Event.key();
    const bool keypad = Event.modifiers().testFlag(Qt::KeypadModifier);
    if (keypad) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<Word>(VK_NUMPAD0 + (k - Qt::Key_0));
        switch (k) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Slash: return VK_DIVIDE;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        default: break;
        }
    }
    // Qt's codes for printable ASCII keys are the characters themselves.
    if (k >= 0x20 && k < 0x7F) {
        UsKey u;
        // A shifted symbol maps to the key that types it: '!' gives '1'. Shift then shows only in
        // the modifiers.
        if (UsKeyForChar(static_cast<Char>(k), u)) return u.Vk;
    }
    // F1..F24 run in the same order in both schemes, so an offset maps them.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<Word>(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print:
    case Qt::Key_SysReq: return VK_SNAPSHOT;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    default: break;
    }
    // Letters of other alphabets: no virtual-key code of their own.
    return 0;
}

// Mouse buttons are folded into the same set. Meta and the keypad flag have no member here.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons)
{
    TShiftState s;
    if (Modifiers.testFlag(Qt::ShiftModifier)) s.Include(ssShift);
    if (Modifiers.testFlag(Qt::ControlModifier)) s.Include(ssCtrl);
    if (Modifiers.testFlag(Qt::AltModifier)) s.Include(ssAlt);
    if (Buttons.testFlag(Qt::LeftButton)) s.Include(ssLeft);
    if (Buttons.testFlag(Qt::RightButton)) s.Include(ssRight);
    if (Buttons.testFlag(Qt::MiddleButton)) s.Include(ssMiddle);
    return s;
}

// Control characters are derived from the key and modifiers: Enter gives 13, or 10 with Ctrl,
// Ctrl+Backspace gives 127, and Ctrl+letter gives its code. Qt's own text is used only on the
// plain printable path at the end.
String KeyCharsFromQt(const QKeyEvent& Event)
{
    const int k = Event.key();
    const auto m = Event.modifiers();
    const bool ctrl = m.testFlag(Qt::ControlModifier);
    const bool alt = m.testFlag(Qt::AltModifier);
    const bool shift = m.testFlag(Qt::ShiftModifier);

    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (alt && !ctrl) return {};
        return ctrl ? String(1, Char(10)) : String(1, Char(13));
    }
    // Ctrl+Alt together passes this test and the Ctrl block below, so its printable text is kept.
    if (alt && !ctrl) return {}; // Alt combinations are menu keys
    switch (k) {
    case Qt::Key_Escape: return String(1, Char(27));
    case Qt::Key_Backspace: return String(1, ctrl ? Char(127) : Char(8));
    case Qt::Key_Tab:
    // Ctrl+Tab types nothing and is left to key handling.
    case Qt::Key_Backtab: return ctrl ? String() : String(1, Char(9));
    default: break;
    }
    if (ctrl && !alt) {
        // Example: Ctrl+C gives Key_C - Key_A + 1 = 3.
        if (k >= Qt::Key_A && k <= Qt::Key_Z) return String(1, static_cast<Char>(k - Qt::Key_A + 1));
        switch (k) {
        case Qt::Key_BracketLeft: return String(1, Char(27));
        case Qt::Key_Backslash: return String(1, Char(28));
        case Qt::Key_BracketRight: return String(1, Char(29));
        case Qt::Key_AsciiCircum: return String(1, Char(30));
        // Ctrl+6 gives 30 only with Shift, as Ctrl+^. Ctrl+Shift+Minus gives 31 the same way, as
        // Ctrl+_.
        case Qt::Key_6: return shift ? String(1, Char(30)) : String();
        case Qt::Key_Underscore: return String(1, Char(31));
        case Qt::Key_Minus: return shift ? String(1, Char(31)) : String();
        case Qt::Key_Space: return String(1, Char(32));
        default: return {};
        }
    }
    // Printable text only; control characters were computed above.
    String out;
    const QString text = Event.text();
    for (QChar c : text) {
        char16_t u = c.unicode();
        // Drops control characters and DEL that the platform may put into the text.
        if (u >= 32 && u != 127) out.push_back(u);
    }
    return out;
}

namespace {

// Character a US keyboard types for a key, or 0.
Char UsCharForKey(Word Vk, bool Shift)
{
    // A shifted digit is looked up by position: Shift+'2' gives shifted[2], which is '@'.
    if (Vk >= 'A' && Vk <= 'Z') return Shift ? Char(Vk) : Char(Vk - 'A' + u'a');
    if (Vk >= '0' && Vk <= '9') {
        static const char16_t shifted[] = u")!@#$%^&*(";
        return Shift ? shifted[Vk - '0'] : Char(Vk);
    }
    // Keypad digits ignore Shift.
    if (Vk >= VK_NUMPAD0 && Vk <= VK_NUMPAD9) return Char(u'0' + (Vk - VK_NUMPAD0));
    switch (Vk) {
    case VK_SPACE: return u' ';
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DIVIDE: return u'/';
    case VK_DECIMAL: return u'.';
    case VK_OEM_1: return Shift ? u':' : u';';
    case VK_OEM_PLUS: return Shift ? u'+' : u'=';
    case VK_OEM_COMMA: return Shift ? u'<' : u',';
    case VK_OEM_MINUS: return Shift ? u'_' : u'-';
    case VK_OEM_PERIOD: return Shift ? u'>' : u'.';
    case VK_OEM_2: return Shift ? u'?' : u'/';
    case VK_OEM_3: return Shift ? u'~' : u'`';
    case VK_OEM_4: return Shift ? u'{' : u'[';
    case VK_OEM_5: return Shift ? u'|' : u'\\';
    case VK_OEM_6: return Shift ? u'}' : u']';
    case VK_OEM_7: return Shift ? u'"' : u'\'';
    default: return 0;
    }
}

// Every code from VK_NUMPAD0 to VK_DIVIDE counts as a keypad key, so keypad operators get
// KeypadModifier as well as the digits.
bool IsKeypadKey(Word Vk)
{
    return (Vk >= VK_NUMPAD0 && Vk <= VK_DIVIDE);
}

} // namespace

// Returns false and leaves Key and Shift untouched for any character a US keyboard does not type.
bool VirtualKeyForChar(Char C, Word& Key, bool& Shift)
{
    UsKey k;
    if (!UsKeyForChar(C, k)) return false;
    Key = k.Vk;
    Shift = k.Shift;
    return true;
}

// Builds the event Qt would deliver. Shift+'1' gives text "!" and key '!', not Key_1. Shift+Tab
// becomes Key_Backtab. Text is set only when neither Ctrl nor Alt is held, apart from Ctrl+letter.
QKeyEvent KeyEventForVirtualKey(QEvent::Type Type, Word Vk, TShiftState Shift)
{
    Qt::Key key = QtKeyFromVirtualKey(Vk);
    Qt::KeyboardModifiers mods = QtModifiersFromShift(Shift);
    if (IsKeypadKey(Vk)) mods |= Qt::KeypadModifier;
    if (Vk == VK_TAB && Shift.Contains(ssShift)) key = Qt::Key_Backtab;
    QString text;
    Char c = UsCharForKey(Vk, Shift.Contains(ssShift));
    if (c && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
        text = QString(QChar(c));
        // For punctuation keys Qt reports the symbol typed, so Shift+VK_OEM_2 gives key '?'
        // instead of Key_Slash. The comparison relies on the OEM codes lying above the letters and
        // digits.
        if (!IsKeypadKey(Vk) && Vk >= VK_OEM_1) key = static_cast<Qt::Key>(c); // Qt reports the symbol
        if (Shift.Contains(ssShift) && Vk >= '0' && Vk <= '9') key = static_cast<Qt::Key>(c);
    } else if (c && Shift.Contains(ssCtrl) && Vk >= 'A' && Vk <= 'Z') {
        text = QString(QChar(Vk - 'A' + 'a')); // what QTest sends; never trusted
    }
    // These fixed texts override any text set above, whatever modifiers are held.
    switch (Vk) {
    case VK_RETURN: text = QStringLiteral("\r"); break;
    case VK_TAB: text = QStringLiteral("\t"); break;
    case VK_BACK: text = QStringLiteral("\b"); break;
    case VK_ESCAPE: text = QString(QChar(27)); break;
    default: break;
    }
    return QKeyEvent(Type, key, mods, text);
}

// Letters and digits share their codes. Keypad digits come back as plain digits here, and
// KeyEventForVirtualKey adds KeypadModifier again. Codes not listed give Qt::Key_unknown.
Qt::Key QtKeyFromVirtualKey(Word Key)
{
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) return static_cast<Qt::Key>(Key);
    if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return static_cast<Qt::Key>(Qt::Key_0 + (Key - VK_NUMPAD0));
    if (Key >= VK_F1 && Key <= VK_F24) return static_cast<Qt::Key>(Qt::Key_F1 + (Key - VK_F1));
    switch (Key) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_CLEAR: return Qt::Key_Clear;
    case VK_RETURN: return Qt::Key_Return;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_PAUSE: return Qt::Key_Pause;
    case VK_CAPITAL: return Qt::Key_CapsLock;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_SNAPSHOT: return Qt::Key_Print;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_HELP: return Qt::Key_Help;
    case VK_LWIN:
    case VK_RWIN: return Qt::Key_Meta;
    case VK_APPS: return Qt::Key_Menu;
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    case VK_ADD: return Qt::Key_Plus;
    case VK_SUBTRACT: return Qt::Key_Minus;
    case VK_DIVIDE: return Qt::Key_Slash;
    case VK_DECIMAL: return Qt::Key_Period;
    case VK_NUMLOCK: return Qt::Key_NumLock;
    case VK_SCROLL: return Qt::Key_ScrollLock;
    case VK_OEM_1: return Qt::Key_Semicolon;
    case VK_OEM_PLUS: return Qt::Key_Equal;
    case VK_OEM_COMMA: return Qt::Key_Comma;
    case VK_OEM_MINUS: return Qt::Key_Minus;
    case VK_OEM_PERIOD: return Qt::Key_Period;
    case VK_OEM_2: return Qt::Key_Slash;
    case VK_OEM_3: return Qt::Key_QuoteLeft;
    case VK_OEM_4: return Qt::Key_BracketLeft;
    case VK_OEM_5: return Qt::Key_Backslash;
    case VK_OEM_6: return Qt::Key_BracketRight;
    case VK_OEM_7: return Qt::Key_Apostrophe;
    default: return Qt::Key_unknown;
    }
}

// Only Shift, Ctrl and Alt carry over; mouse buttons in Shift are dropped.
Qt::KeyboardModifiers QtModifiersFromShift(TShiftState Shift)
{
    Qt::KeyboardModifiers m;
    if (Shift.Contains(ssShift)) m |= Qt::ShiftModifier;
    if (Shift.Contains(ssCtrl)) m |= Qt::ControlModifier;
    if (Shift.Contains(ssAlt)) m |= Qt::AltModifier;
    return m;
}

} // namespace tarvik
