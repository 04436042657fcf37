/*
 * Translates between Qt key events and the platform's virtual-key codes and typed characters,
 * tracks focus per window to raise enter and exit notices, and implements TControl and TWinControl
 * on top of QWidget. Qt overrides call the Dispatch methods, which run each platform hook through
 * GuardEvent and, after any hook that can run user code, check through a QPointer and Destroying()
 * that the control still exists before going on. A process-wide set of live controls is filled by
 * the TControl constructor and emptied by BeginDestroy; focus tracking, colour and font
 * propagation and the parent lookups consult it so they skip controls whose destruction has begun.
 * A key press flows through RunKeyDown: CNKeyDown, KeyDown and the widget's default key handling,
 * then KeyPress and DefaultKeyChar for each character the key types, and DefaultKeyChar rebuilds a
 * Qt key event for the widget's own handling.
 */
#include "platform/ui/Controls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Menus.h"
#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <unordered_set>

namespace tarvik {

// ============================================================================
// Keys

namespace {

// A virtual-key code and whether Shift must be held to type the character on a US layout.
struct UsKey {
    Word Vk;
    bool Shift;
};

// Character -> key on a US keyboard.
bool UsKeyForChar(Char C, UsKey& Out)
{
    // Lowercase letters use the uppercase key code without Shift: 'c' gives {'C', false}.
    if (C >= u'a' && C <= u'z') { Out = {static_cast<Word>(C - u'a' + 'A'), false}; return true; }
    if (C >= u'A' && C <= u'Z') { Out = {static_cast<Word>(C), true}; return true; }
    if (C >= u'0' && C <= u'9') { Out = {static_cast<Word>(C), false}; return true; }
    // Space and punctuation, each with the key that types it and its Shift state; '!' is Shift
    // plus the '1' key.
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
    // Characters found nowhere here, such as accented letters, return false; SendText then sends
    // them as bare text events.
    for (const auto& e : table)
        if (e.c == C) { Out = {e.vk, e.shift}; return true; }
    return false;
}

} // namespace

// Returns 0 when the key has no virtual-key code. Keypad keys are checked first because Qt gives
// keypad digits and operators the same key codes as the main keys and marks them only with
// KeypadModifier.
Word VirtualKeyFromQt(const QKeyEvent& Event)
{
    const int k = Event.key();
    const bool keypad = Event.modifiers().testFlag(Qt::KeypadModifier);
    if (keypad) {
        // Keypad 7 gives VK_NUMPAD0 + 7.
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<Word>(VK_NUMPAD0 + (k - Qt::Key_0));
        switch (k) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Slash: return VK_DIVIDE;
        // Both the keypad period and comma map to VK_DECIMAL, whichever the locale's keypad
        // carries.
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        default: break;
        }
    }
    // Qt's codes for printable ASCII keys are the characters themselves.
    if (k >= 0x20 && k < 0x7F) {
        UsKey u;
        // Qt reports a shifted symbol by its own code, so '!' maps back through UsKeyForChar to
        // the '1' key, and both 'a' and 'A' map to 'A'.
        if (UsKeyForChar(static_cast<Char>(k), u)) return u.Vk;
    }
    // The F-key codes are contiguous on both sides, so F5 gives VK_F1 + 4.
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
    // Qt's Meta key always becomes the left Windows key; QtKeyFromVirtualKey maps both Windows
    // keys to Meta.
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

// Combines keyboard modifiers and held mouse buttons into one set; Meta has no entry and is
// dropped.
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

// Gives the characters a key press types in the platform's convention: control characters are
// computed from key and modifiers instead of taken from Qt's text, and an empty string means the
// key types nothing.
String KeyCharsFromQt(const QKeyEvent& Event)
{
    const int k = Event.key();
    const auto m = Event.modifiers();
    const bool ctrl = m.testFlag(Qt::ControlModifier);
    const bool alt = m.testFlag(Qt::AltModifier);
    const bool shift = m.testFlag(Qt::ShiftModifier);

    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Alt+Enter types nothing; Ctrl+Enter types line feed (10) and plain Enter carriage return
        // (13).
        if (alt && !ctrl) return {};
        return ctrl ? String(1, Char(10)) : String(1, Char(13));
    }
    if (alt && !ctrl) return {}; // Alt combinations are menu keys
    switch (k) {
    case Qt::Key_Escape: return String(1, Char(27));
    // Ctrl+Backspace types 127 instead of backspace (8).
    case Qt::Key_Backspace: return String(1, ctrl ? Char(127) : Char(8));
    case Qt::Key_Tab:
    // Ctrl+Tab types nothing, leaving it to navigation.
    case Qt::Key_Backtab: return ctrl ? String() : String(1, Char(9));
    default: break;
    }
    // Alt without Ctrl has already returned, so this is Ctrl without Alt; Ctrl with Alt falls
    // through to Qt's printable text.
    if (ctrl && !alt) {
        // Ctrl+A gives 1, Ctrl+Z gives 26.
        if (k >= Qt::Key_A && k <= Qt::Key_Z) return String(1, static_cast<Char>(k - Qt::Key_A + 1));
        switch (k) {
        case Qt::Key_BracketLeft: return String(1, Char(27));
        case Qt::Key_Backslash: return String(1, Char(28));
        case Qt::Key_BracketRight: return String(1, Char(29));
        case Qt::Key_AsciiCircum: return String(1, Char(30));
        // Ctrl+6 types 30 only with Shift (the '^' key on a US layout); Ctrl+Shift+Minus likewise
        // gives 31.
        case Qt::Key_6: return shift ? String(1, Char(30)) : String();
        case Qt::Key_Underscore: return String(1, Char(31));
        case Qt::Key_Minus: return shift ? String(1, Char(31)) : String();
        case Qt::Key_Space: return String(1, Char(32));
        // Any other Ctrl combination types nothing.
        default: return {};
        }
    }
    // Printable text only; control characters were computed above.
    String out;
    const QString text = Event.text();
    for (QChar c : text) {
        char16_t u = c.unicode();
        // Drops characters below 32 and 127 from Qt's text, so no control character reaches the
        // result twice.
        if (u >= 32 && u != 127) out.push_back(u);
    }
    return out;
}

namespace {

// Character a US keyboard types for a key, or 0.
Char UsCharForKey(Word Vk, bool Shift)
{
    // Inverse of UsKeyForChar: 'A' unshifted gives 'a', shifted gives 'A'.
    if (Vk >= 'A' && Vk <= 'Z') return Shift ? Char(Vk) : Char(Vk - 'A' + u'a');
    if (Vk >= '0' && Vk <= '9') {
        static const char16_t shifted[] = u")!@#$%^&*(";
        // Indexed by digit: Shift with '1' gives '!', with '0' gives ')'.
        return Shift ? shifted[Vk - '0'] : Char(Vk);
    }
    // Keypad digits type the same digit with or without Shift.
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

bool IsKeypadKey(Word Vk)
{
    // Covers the keypad digits and operators as one contiguous code range up to VK_DIVIDE.
    return (Vk >= VK_NUMPAD0 && Vk <= VK_DIVIDE);
}

// A Qt key event for a virtual key as a US keyboard would produce it.
QKeyEvent MakeKeyEvent(QEvent::Type Type, Word Vk, TShiftState Shift)
{
    // Builds the event the way Qt would deliver it, so VirtualKeyFromQt and KeyCharsFromQt give
    // back the same key and characters for it.
    Qt::Key key = QtKeyFromVirtualKey(Vk);
    Qt::KeyboardModifiers mods = QtModifiersFromShift(Shift);
    // Without KeypadModifier the keypad keys would map back to the main-row codes.
    if (IsKeypadKey(Vk)) mods |= Qt::KeypadModifier;
    // Qt reports Shift+Tab as Backtab.
    if (Vk == VK_TAB && Shift.Contains(ssShift)) key = Qt::Key_Backtab;
    QString text;
    Char c = UsCharForKey(Vk, Shift.Contains(ssShift));
    // Text is set only when no Ctrl or Alt is held; the Ctrl+letter case below is the only
    // exception.
    if (c && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
        text = QString(QChar(c));
        // For punctuation keys the Qt key becomes the typed symbol: VK_OEM_2 with Shift gives key
        // '?' and text "?".
        if (!IsKeypadKey(Vk) && Vk >= VK_OEM_1) key = static_cast<Qt::Key>(c); // Qt reports the symbol
        // Shifted digits too: Shift with '1' gives key '!'.
        if (Shift.Contains(ssShift) && Vk >= '0' && Vk <= '9') key = static_cast<Qt::Key>(c);
    } else if (c && Shift.Contains(ssCtrl) && Vk >= 'A' && Vk <= 'Z') {
        text = QString(QChar(Vk - 'A' + 'a')); // what QTest sends; never trusted
    }
    // These keys always carry their control character as text, whatever the modifiers.
    switch (Vk) {
    case VK_RETURN: text = QStringLiteral("\r"); break;
    case VK_TAB: text = QStringLiteral("\t"); break;
    case VK_BACK: text = QStringLiteral("\b"); break;
    case VK_ESCAPE: text = QString(QChar(27)); break;
    default: break;
    }
    return QKeyEvent(Type, key, mods, text);
}

} // namespace

// Letters and digits share codes with Qt. Keypad digits map to the main-row Qt digits, so the
// keypad distinction must travel in KeypadModifier, as MakeKeyEvent adds it.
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
    // VK_OEM_MINUS and VK_SUBTRACT both become Key_Minus, as the period and decimal keys both
    // become Key_Period; only the keypad modifier tells them apart.
    case VK_OEM_MINUS: return Qt::Key_Minus;
    case VK_OEM_PERIOD: return Qt::Key_Period;
    case VK_OEM_2: return Qt::Key_Slash;
    case VK_OEM_3: return Qt::Key_QuoteLeft;
    case VK_OEM_4: return Qt::Key_BracketLeft;
    case VK_OEM_5: return Qt::Key_Backslash;
    case VK_OEM_6: return Qt::Key_BracketRight;
    case VK_OEM_7: return Qt::Key_Apostrophe;
    // Codes with no case give Key_unknown.
    default: return Qt::Key_unknown;
    }
}

// Only Shift, Ctrl and Alt map; mouse-button members of the set are ignored.
Qt::KeyboardModifiers QtModifiersFromShift(TShiftState Shift)
{
    Qt::KeyboardModifiers m;
    if (Shift.Contains(ssShift)) m |= Qt::ShiftModifier;
    if (Shift.Contains(ssCtrl)) m |= Qt::ControlModifier;
    if (Shift.Contains(ssAlt)) m |= Qt::AltModifier;
    return m;
}

// Sends the press and then the release synchronously to the target.
void SendKeyClick(QWidget* Target, Word Key, TShiftState Shift)
{
    if (!Target) return;
    // The press handler may delete the target; the QPointer then turns null and the release is
    // skipped.
    QPointer<QWidget> t(Target);
    QKeyEvent press = MakeKeyEvent(QEvent::KeyPress, Key, Shift);
    QCoreApplication::sendEvent(Target, &press);
    if (!t) return;
    QKeyEvent release = MakeKeyEvent(QEvent::KeyRelease, Key, Shift);
    QCoreApplication::sendEvent(t, &release);
}

// Sends one key click per character, in order.
void SendText(QWidget* Target, StringView Text)
{
    QPointer<QWidget> t(Target);
    for (Char c : Text) {
        // Checked before each character because a handler of the previous one may have deleted the
        // target.
        if (!t) return;
        UsKey k;
        // Characters typeable on a US keyboard go as full key clicks with Shift when needed;
        // others go as Key_unknown events whose text is the character.
        if (UsKeyForChar(c, k)) {
            SendKeyClick(t, k.Vk, k.Shift ? TShiftState{ssShift} : TShiftState{});
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
            QCoreApplication::sendEvent(t, &press);
            if (!t) return;
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
            QCoreApplication::sendEvent(t, &release);
        }
    }
}

// Values with no case fall back to the arrow cursor; SetCursor handles crDefault itself. crSize
// equals crSizeAll, so both reach the same case.
Qt::CursorShape CursorToQt(TCursor Cursor)
{
    switch (Cursor) {
    case crNone: return Qt::BlankCursor;
    case crArrow: return Qt::ArrowCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// ============================================================================
// Focus tracking: enter and exit processing per window.

class TFocusTracker {
public:
    // Connects Changed to the application's focusChanged signal once per application instance.
    static void Ensure();
    // Runs exit notices and then enter notices for one focus change.
    static void Changed(QWidget* Now);

private:
    // For one top-level window, the windowed controls currently marked entered.
    struct WindowChain {
        QPointer<QWidget> Window;
        std::vector<QPointer<QWidget>> Entered; // outermost first
    };
    // A function-local static, created on first use.
    static std::vector<WindowChain>& Chains()
    {
        static std::vector<WindowChain> chains;
        return chains;
    }
};

void TFocusTracker::Ensure()
{
    // Remembers the connected application, so a later new application instance is connected again.
    static QPointer<QCoreApplication> connectedTo;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a QApplication there is no focus signal and no tracking.
    if (!app || connectedTo == app) return;
    connectedTo = app;
    // Changed runs through GuardEvent, as each platform hook here does.
    QObject::connect(app, &QApplication::focusChanged, app,
                     [](QWidget*, QWidget* now) { GuardEvent([&] { Changed(now); }); });
}

namespace {

bool Holds(const std::vector<QPointer<QWidget>>& List, const QWidget* W)
{
    // Compares raw pointers; a cleared QPointer in the list matches only a null W.
    return std::any_of(List.begin(), List.end(), [&](const QPointer<QWidget>& p) { return p.data() == W; });
}

} // namespace

void TFocusTracker::Changed(QWidget* Now)
{
    if (!Now) return; // the window lost activation: its controls keep their state
    QWidget* win = Now->window();
    const Qt::WindowType type = win->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip) return; // drop-down lists and menus

    auto& chains = Chains();
    // Drops chains whose windows are gone.
    chains.erase(std::remove_if(chains.begin(), chains.end(), [](const WindowChain& c) { return !c.Window; }),
                 chains.end());
    auto it = std::find_if(chains.begin(), chains.end(), [&](const WindowChain& c) { return c.Window == win; });
    // The first focus change in a window starts it with an empty chain.
    if (it == chains.end()) {
        chains.push_back({win, {}});
        it = chains.end() - 1;
    }
    const QPointer<QWidget> window(win);
    // Looks the chain up again at every use: a handler can move the focus, which re-enters Changed
    // and may add or erase chains, so a pointer kept across a handler could be stale. Null once
    // the window is gone.
    auto entered = [&]() -> std::vector<QPointer<QWidget>>* {
        for (auto& c : Chains())
            if (c.Window == window) return &c.Entered;
        return nullptr;
    };

    std::vector<QPointer<QWidget>> target; // controls that hold the focus now, outermost first
    // Walks from the focused widget up to its window, keeping live windowed controls; inserting at
    // the front keeps them outermost first. Focus in an edit on a panel on a form gives form,
    // panel, edit.
    for (QWidget* w = Now; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto* c = dynamic_cast<TWinControl*>(w);
        if (c && TControl::IsLive(c)) target.insert(target.begin(), QPointer<QWidget>(w));
    }
    const QPointer<QWidget> now(Now);

    // Exit processing, innermost first.
    for (;;) {
        // Each pass exits one control: the innermost entered one that no longer holds the focus.
        auto* list = entered();
        if (!list) return;
        list->erase(std::remove_if(list->begin(), list->end(), [](const QPointer<QWidget>& p) { return !p; }),
                    list->end());
        auto last = std::find_if(list->rbegin(), list->rend(),
                                 [&](const QPointer<QWidget>& p) { return !Holds(target, p.data()); });
        // Every entered control still holds the focus: exit processing is done.
        if (last == list->rend()) break;
        QPointer<QWidget> wp = *last;
        // Removed before DoExit runs, so a re-entrant Changed does not exit it a second time.
        list->erase(std::next(last).base());
        auto* c = dynamic_cast<TWinControl*>(wp.data());
        // A control not marked entered leaves the chain without a notice.
        if (!TControl::IsLive(c) || !c->fEntered) continue;
        c->fEntered = false;
        // fExiting marks the exit in progress; the enter loop reads it when the focus comes back
        // during the handler.
        c->fExiting = true;
        bool ok = GuardEvent([&] { c->DoExit(); }, c);
        // The handler destroyed the window or the control: nothing more to do.
        if (!wp || !TControl::IsLive(c)) return;
        if (!ok) {
            // A failed exit keeps the focus on the control.
            c->fEntered = true;
            if (auto* l = entered(); l && !Holds(*l, wp.data())) l->push_back(wp);
            // setFocus here re-enters Changed, which sees the control as entered again.
            if (QApplication::focusWidget() != wp.data() && c->CanFocus()) wp->setFocus(Qt::OtherFocusReason);
            // Reset only if the widget survived the focus move.
            if (wp) c->fExiting = false;
            return;
        }
        c->fExiting = false;
        if (QApplication::focusWidget() != now.data()) return; // the handler moved the focus on
    }

    // Enter processing, outermost first.
    for (const QPointer<QWidget>& wp : target) {
        // Fetched again after each handler for the reason given above.
        auto* list = entered();
        if (!list || !wp) return;
        // Controls entered earlier and still holding the focus, such as the form, get no second
        // notice.
        if (Holds(*list, wp.data())) continue;
        list->push_back(wp);
        auto* c = dynamic_cast<TWinControl*>(wp.data());
        if (!TControl::IsLive(c)) continue;
        if (c->fEntered || c->fExiting) { // the focus came back during its own exit: it never left
            c->fEntered = true;
            continue;
        }
        c->fEntered = true;
        // Runs outermost first: form, then panel, then edit.
        GuardEvent([&] { c->DoEnter(); }, c);
        // A handler moved the focus on; the change it caused processes the rest.
        if (QApplication::focusWidget() != now.data()) return;
    }

    // The window's own control learns the innermost control holding the focus, or null when none
    // is live.
    if (window) {
        if (auto* wc = dynamic_cast<TWinControl*>(window.data()); TControl::IsLive(wc)) {
            TWinControl* innermost = nullptr;
            if (!target.empty() && target.back()) innermost = dynamic_cast<TWinControl*>(target.back().data());
            if (!TControl::IsLive(innermost)) innermost = nullptr;
            wc->FocusedControlChanged(innermost);
        }
    }
}

// ============================================================================
// TControl

namespace {

// Controls that exist and are not being destroyed. Qt may deliver events (focus, child
// removal) to a control while its destructor chain runs; the registry lets every entry
// point tell without touching the half-destroyed object.
std::unordered_set<const TControl*>& LiveControls()
{
    // Function-local static, created on first use.
    static std::unordered_set<const TControl*> live;
    return live;
}

} // namespace

bool TControl::IsLive(const TControl* Control)
{
    return Control && LiveControls().count(Control) != 0;
}

// Registered as live before anything else, so notices reaching it during construction are
// processed.
TControl::TControl(TComponent* AOwner, QWidget* Self) : TComponent(AOwner), fWidget(Self), fFont(std::make_unique<TFont>())
{
    LiveControls().insert(this);
    fFont->SetOnChange([this](TObject*) { FontChanged(); });
    // The widget starts with the control's font before any parent font is applied.
    fWidget->setFont(fFont->ToQFont());
}

TControl::~TControl()
{
    // Marks the control not live first, so Qt events delivered during the rest of destruction are
    // passed to Qt only.
    BeginDestroy();
    if (fPopupMenu) fPopupMenu->RemoveFreeNotification(this);
    // The font outlives this body until members are destroyed; clearing the callback keeps it from
    // calling FontChanged on a half-destroyed control.
    fFont->SetOnChange(nullptr);
}

void TControl::BeginDestroy()
{
    // Derived destructors may call it earlier; erasing an absent entry does nothing, so repeated
    // calls are harmless.
    LiveControls().erase(this);
}

void TControl::InitColor(TColor Value, bool ParentColor)
{
    fColor = Value;
    fParentColor = ParentColor;
    // With ParentColor the parent's colour wins when there is one; clNone means no parent colour
    // and keeps Value.
    if (ParentColor) {
        TColor pc = ParentColorValue();
        if (pc != clNone) fColor = pc;
    }
    ApplyColorToWidget();
}

Integer TControl::GetLeft() const { return fWidget->x(); }
Integer TControl::GetTop() const { return fWidget->y(); }
Integer TControl::GetWidth() const { return fWidget->width(); }
Integer TControl::GetHeight() const { return fWidget->height(); }
// Each single-side setter goes through the virtual SetBounds with the other three current values,
// so overrides see every change.
void TControl::SetLeft(Integer Value) { SetBounds(Value, GetTop(), GetWidth(), GetHeight()); }
void TControl::SetTop(Integer Value) { SetBounds(GetLeft(), Value, GetWidth(), GetHeight()); }
void TControl::SetWidth(Integer Value) { SetBounds(GetLeft(), GetTop(), Value, GetHeight()); }
void TControl::SetHeight(Integer Value) { SetBounds(GetLeft(), GetTop(), GetWidth(), Value); }

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // Negative sizes clamp to zero: SetBounds(10, 10, -5, 20) gives a 0 by 20 widget.
    if (AWidth < 0) AWidth = 0;
    if (AHeight < 0) AHeight = 0;
    QRect r(ALeft, ATop, AWidth, AHeight);
    // Unchanged geometry returns early, so Qt sends no move or resize event.
    if (fWidget->geometry() == r) return;
    fWidget->setGeometry(r);
}

TRect TControl::GetBoundsRect() const
{
    return Bounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

// The client size is the contents rectangle, without the widget's contents margins.
Integer TControl::GetClientWidth() const { return fWidget->contentsRect().width(); }
Integer TControl::GetClientHeight() const { return fWidget->contentsRect().height(); }

void TControl::SetClientWidth(Integer Value)
{
    // Adds the frame to the requested client size: width 100 with client 96, then
    // SetClientWidth(200) sets width 204.
    SetWidth(Value + (GetWidth() - GetClientWidth()));
}

void TControl::SetClientHeight(Integer Value)
{
    SetHeight(Value + (GetHeight() - GetClientHeight()));
}

TRect TControl::GetClientRect() const
{
    return Rect(0, 0, GetClientWidth(), GetClientHeight());
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    // Maps from the widget's own coordinates.
    QPoint q = fWidget->mapToGlobal(QPoint(P.X, P.Y));
    return {q.x(), q.y()};
}

TPoint TControl::ScreenToClient(TPoint P) const
{
    QPoint q = fWidget->mapFromGlobal(QPoint(P.X, P.Y));
    return {q.x(), q.y()};
}

QWidget* TControl::GetParent() const
{
    return fWidget->parentWidget();
}

TWinControl* TControl::GetParentControl() const
{
    // Null when there is no parent or the parent is not a windowed control.
    return dynamic_cast<TWinControl*>(fWidget->parentWidget());
}

void TControl::SetParent(QWidget* AParent)
{
    // Qt's setParent raises a parent-change event that calls QtParentChanged and so this setter
    // again; the flag, held by TFlagScope for this call, stops that recursion.
    if (fInSetParent) return;
    TFlagScope inSetParent(fInSetParent);
    if (fWidget->parentWidget() != AParent) {
        // The position is reapplied after reparenting.
        QPoint pos = fWidget->pos();
        fWidget->setParent(AParent);
        fWidget->move(pos);
    }
    if (AParent) {
        // Qt hides a widget when it changes parent, so a visible control is shown again.
        if (fVisible) fWidget->setVisible(true);
        // The new parent's colour and font are taken again when the control follows them.
        if (fParentColor) CMParentColorChanged();
        if (fParentFont) CMParentFontChanged();
    }
}

// Runs for parent changes made outside SetParent, such as by a layout; the echo of SetParent's own
// setParent stops at the flag.
void TControl::QtParentChanged()
{
    if (fInSetParent) return;
    GuardEvent([&] { SetParent(fWidget->parentWidget()); }, this);
}

void TControl::SetVisible(bool Value)
{
    // Returns only when both the flag and the widget's visibility, relative to its parent or
    // itself when it has none, already match Value.
    if (fVisible == Value && fWidget->isVisibleTo(fWidget->parentWidget() ? fWidget->parentWidget() : fWidget) == Value)
        return;
    fVisible = Value;
    // A control without a parent has no window of its own (forms handle themselves).
    if (fWidget->parentWidget() || fWidget->windowType() == Qt::Window || !Value) fWidget->setVisible(Value);
}

bool TControl::IsShowing() const
{
    // QWidget::isVisible is true only when the widget and all its ancestors are shown.
    return fWidget->isVisible();
}

bool TControl::GetEnabled() const
{
    // WA_ForceDisabled is set only by disabling this widget itself, so a control inside a disabled
    // parent still reports enabled.
    return !fWidget->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool Value)
{
    // No change means no notice.
    if (GetEnabled() == Value) return;
    fWidget->setEnabled(Value);
    CMEnabledChanged();
}

void TControl::ApplyColorToWidget()
{
    QColor c = ColorToQColor(fColor);
    // A colour with no Qt equivalent leaves the palette as it is.
    if (!c.isValid()) return;
    QPalette pal = fWidget->palette();
    QPalette::ColorRole role = ColorRole();
    // Skips setPalette when the role already holds the colour in the active and disabled groups
    // and is set on this widget, avoiding a palette change event.
    if (pal.color(QPalette::Active, role) == c && pal.color(QPalette::Disabled, role) == c
        && pal.isBrushSet(QPalette::Active, role))
        return;
    pal.setColor(role, c);
    fWidget->setPalette(pal);
}

void TControl::ApplyFontToWidget()
{
    // The font goes to the widget first, then its colour to the text roles.
    QFont qf = fFont->ToQFont();
    if (!(fWidget->font() == qf)) fWidget->setFont(qf);
    QColor c = ColorToQColor(fFont->GetColor());
    if (!c.isValid()) return;
    QPalette pal = fWidget->palette();
    bool changed = false;
    // Only the active and inactive groups change, so disabled text keeps the style's disabled
    // colour.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            if (pal.color(g, r) != c || !pal.isBrushSet(g, r)) {
                pal.setColor(g, r, c);
                changed = true;
            }
    if (changed) fWidget->setPalette(pal);
}

void TControl::SetColor(TColor Value)
{
    // Any different value ends the parent link, then children that follow this control update
    // before CMColorChanged runs.
    if (Value == fColor) return;
    fColor = Value;
    fParentColor = false;
    ApplyColorToWidget();
    NotifyChildren(true, false);
    CMColorChanged();
}

void TControl::SetParentColor(bool Value)
{
    if (Value == fParentColor) return;
    fParentColor = Value;
    // Turning ParentColor on takes the parent's colour at once; turning it off keeps the current
    // colour.
    if (Value) CMParentColorChanged();
}

TColor TControl::ParentColorValue() const
{
    QWidget* p = fWidget->parentWidget();
    if (!p) return clNone;
    // A parent control being destroyed (its owned components are told on the way) has
    // no colour to give.
    if (auto* pc = dynamic_cast<TControl*>(p)) return IsLive(pc) ? pc->GetColor() : clNone;
    // A plain Qt parent gives the colour of its background role.
    return QColorToColor(p->palette().color(p->backgroundRole()));
}

void TControl::CMParentColorChanged()
{
    if (!fParentColor) return;
    TColor c = ParentColorValue();
    // An unchanged colour stops here, so propagation ends at the first level that does not change.
    if (c == clNone || c == fColor) return;
    fColor = c;
    ApplyColorToWidget();
    NotifyChildren(true, false);
    CMColorChanged();
}

bool TControl::ParentFontValue(TFont& Font) const
{
    QWidget* p = fWidget->parentWidget();
    // False with no parent or a parent being destroyed; the control's font then stays as it is.
    if (!p) return false;
    if (auto* pc = dynamic_cast<TControl*>(p)) {
        if (!IsLive(pc)) return false; // going away: nothing to follow
        Font.Assign(*pc->GetFont());
        return true;
    }
    // A plain Qt parent: the control's own font supplies what a QFont does not carry, then the
    // parent's QFont is applied over it.
    Font.Assign(*fFont);
    Font.AssignQFont(p->font());
    return true;
}

void TControl::SetFont(const TFont* Value)
{
    // A null font is ignored. Assign raises OnChange and so FontChanged, which ends the ParentFont
    // link.
    if (Value) fFont->Assign(*Value);
}

void TControl::SetParentFont(bool Value)
{
    if (Value == fParentFont) return;
    fParentFont = Value;
    // Turning ParentFont on copies the parent's font at once.
    if (Value) CMParentFontChanged();
}

void TControl::CMParentFontChanged()
{
    if (!fParentFont) return;
    TFont f;
    if (!ParentFontValue(f)) return;
    // The flag is held during Assign so FontChanged, run from OnChange, keeps fParentFont true.
    TFlagScope inParentFont(fInParentFont);
    fFont->Assign(f);
}

void TControl::FontChanged()
{
    // Any font change not made by CMParentFontChanged ends the link to the parent.
    if (!fInParentFont) fParentFont = false;
    ApplyFontToWidget();
    // During destruction the widget still gets the font, but children and CMFontChanged are not
    // told.
    if (Destroying()) return;
    NotifyChildren(false, true);
    CMFontChanged();
}

void TControl::NotifyChildren(bool ColorChanged, bool FontChangedToo)
{
    // Only direct children; each passes the notice on through its own setters. children() includes
    // non-widget objects, which the cast filters out.
    for (QObject* o : fWidget->children()) {
        auto* c = dynamic_cast<TControl*>(o);
        if (!IsLive(c)) continue;
        if (ColorChanged) c->CMParentColorChanged();
        if (FontChangedToo) c->CMParentFontChanged();
    }
}

// The base repaints on enabled and colour changes; the font notice does nothing by default.
void TControl::CMEnabledChanged() { Invalidate(); }
void TControl::CMFontChanged() {}
void TControl::CMColorChanged() { Invalidate(); }

void TControl::CMMouseEnter()
{
    if (fOnMouseEnter) fOnMouseEnter(this);
}

void TControl::CMMouseLeave()
{
    if (fOnMouseLeave) fOnMouseLeave(this);
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    if (Value == fPopupMenu) return;
    // FreeNotification makes the menu's destruction reach Notification, which clears the pointer.
    if (fPopupMenu) fPopupMenu->RemoveFreeNotification(this);
    fPopupMenu = Value;
    if (fPopupMenu) fPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // The popup menu is going away: forget it.
    if (Operation == opRemove && AComponent == fPopupMenu) fPopupMenu = nullptr;
}

void TControl::SetHint(const String& Value)
{
    fHint = Value;
    // The text is kept even while ShowHint is off, so turning ShowHint on later shows it.
    fWidget->setToolTip(fShowHint ? QString::fromStdU16String(fHint) : QString());
}

void TControl::SetShowHint(bool Value)
{
    fShowHint = Value;
    // Reapplies the stored hint with the new flag.
    SetHint(fHint);
}

void TControl::SetCursor(TCursor Value)
{
    fCursor = Value;
    // crDefault unsets the widget's cursor, so the parent's cursor shows.
    if (Value == crDefault)
        fWidget->unsetCursor();
    else
        fWidget->setCursor(CursorToQt(Value));
}

// Invalidate schedules a paint; Repaint and Update both paint at once.
void TControl::Invalidate() { fWidget->update(); }
void TControl::Repaint() { fWidget->repaint(); }
void TControl::Update() { fWidget->repaint(); }
void TControl::BringToFront() { fWidget->raise(); }
void TControl::SendToBack() { fWidget->lower(); }

void TControl::Click()
{
    if (fOnClick) fOnClick(this);
}

void TControl::DblClick()
{
    if (fOnDblClick) fOnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (fOnMouseDown) fOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (fOnMouseUp) fOnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    if (fOnMouseMove) fOnMouseMove(this, Shift, X, Y);
}

void TControl::Resize()
{
    if (fOnResize) fOnResize(this);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled)
{
    // The handler runs first and can claim the request through Handled.
    if (fOnContextPopup) fOnContextPopup(this, MousePos, Handled);
    if (Handled) return;
    if (fPopupMenu && fPopupMenu->GetAutoPopup()) {
        // The mouse position is in control coordinates; the menu needs screen coordinates.
        TPoint p = ClientToScreen(MousePos);
        fPopupMenu->SetPopupComponent(this);
        fPopupMenu->Popup(p.X, p.Y);
        Handled = true;
    }
}

namespace {

bool MouseButtonOf(Qt::MouseButton B, TMouseButton& Out)
{
    // Buttons other than these three are ignored by every Dispatch method below.
    switch (B) {
    case Qt::LeftButton: Out = mbLeft; return true;
    case Qt::RightButton: Out = mbRight; return true;
    case Qt::MiddleButton: Out = mbMiddle; return true;
    default: return false;
    }
}

} // namespace

void TControl::DispatchMousePress(QMouseEvent* E)
{
    TMouseButton b;
    if (!MouseButtonOf(E->button(), b)) return;
    // Records that a left press started in this control, one condition for Click on release.
    if (b == mbLeft) fMousePressed = true;
    QPoint p = E->position().toPoint();
    // Positions are widget coordinates rounded to whole pixels.
    GuardEvent([&] { MouseDown(b, ShiftStateFromQt(E->modifiers(), E->buttons()), p.x(), p.y()); }, this);
}

void TControl::DispatchMouseRelease(QMouseEvent* E)
{
    TMouseButton b;
    if (!MouseButtonOf(E->button(), b)) return;
    QPoint p = E->position().toPoint();
    // The MouseUp handler may delete the widget.
    QPointer<QWidget> alive(fWidget);
    GuardEvent([&] { MouseUp(b, ShiftStateFromQt(E->modifiers(), E->buttons()), p.x(), p.y()); }, this);
    if (!alive || Destroying()) return;
    // Click needs a left press that began here, a release inside the widget and ClickOnMouseUp. On
    // a 100 by 20 control, press at (5, 5) and release at (-3, 5) raises no Click.
    bool click = b == mbLeft && fMousePressed && fWidget->rect().contains(p) && ClickOnMouseUp();
    // Cleared after each left release, whether or not Click ran.
    if (b == mbLeft) fMousePressed = false;
    if (click) GuardEvent([&] { Click(); }, this);
}

void TControl::DispatchMouseDoubleClick(QMouseEvent* E)
{
    TMouseButton b;
    if (!MouseButtonOf(E->button(), b)) return;
    QPoint p = E->position().toPoint();
    QPointer<QWidget> alive(fWidget);
    TShiftState s = ShiftStateFromQt(E->modifiers(), E->buttons());
    // The double click counts as a MouseDown with ssDouble; with fMousePressed set, the release
    // that follows raises Click too.
    s.Include(ssDouble);
    if (b == mbLeft) fMousePressed = true;
    GuardEvent([&] { MouseDown(b, s, p.x(), p.y()); }, this);
    if (!alive || Destroying()) return;
    // DblClick runs for the left button only.
    if (b == mbLeft) GuardEvent([&] { DblClick(); }, this);
}

void TControl::DispatchMouseMove(QMouseEvent* E)
{
    QPoint p = E->position().toPoint();
    GuardEvent([&] { MouseMove(ShiftStateFromQt(E->modifiers(), E->buttons()), p.x(), p.y()); }, this);
}

void TControl::DispatchEnter()
{
    if (fMouseInControl) return;
    // The flag changes even when IsDesigning() is true; only the notice is skipped.
    fMouseInControl = true;
    if (IsDesigning()) return;
    GuardEvent([&] { CMMouseEnter(); }, this);
}

void TControl::DispatchLeave()
{
    if (!fMouseInControl) return;
    // Like DispatchEnter: a leave without an enter does nothing.
    fMouseInControl = false;
    if (IsDesigning()) return;
    GuardEvent([&] { CMMouseLeave(); }, this);
}

void TControl::DispatchPaint(QPaintEvent*, QWidget* Device, TPaintPass Pass)
{
    // Device is the viewport in a scroll area's client pass; otherwise the painter draws on the
    // widget.
    QPainter painter(Device ? Device : fWidget);
    TCanvas canvas(&painter);
    // The canvas starts with the control's font and its Color as brush colour.
    canvas.SetFont(fFont.get());
    canvas.GetBrush()->SetColor(fColor);
    // Exposed through GetPaintCanvas for this paint only; Reset clears it on leaving, also when a
    // hook throws.
    fPaintCanvas = &canvas;
    struct Reset {
        TCanvas*& p;
        ~Reset() { p = nullptr; }
    } reset{fPaintCanvas};
    // The Frame pass skips Paint and the Client pass skips WMNCPaint; All runs Paint first, then
    // WMNCPaint.
    if (Pass != TPaintPass::Frame) GuardEvent([&] { Paint(canvas); }, this);
    if (Pass != TPaintPass::Client) GuardEvent([&] { WMNCPaint(canvas); }, this);
}

void TControl::DispatchResize()
{
    GuardEvent([&] { Resize(); }, this);
}

// Base: no change handling.
void TControl::DispatchChange(QEvent*) {}

bool TControl::DispatchContextMenu(QContextMenuEvent* E)
{
    // Starts false, so the result is false unless DoContextPopup claimed the request; the position
    // is in widget coordinates.
    bool handled = false;
    QPoint p = E->pos();
    GuardEvent([&] { DoContextPopup({p.x(), p.y()}, handled); }, this);
    return handled;
}

// ============================================================================
// TWinControl

namespace {

QEvent::Type CharEventType()
{
    // Registered once; every call returns the same type.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Carries a character posted by PostChar; DispatchCustomEvent recognises it by its type.
class TCharEvent : public QEvent {
public:
    explicit TCharEvent(Char C) : QEvent(CharEventType()), Key(C) {}
    Char Key;
};

} // namespace

TWinControl::TWinControl(TComponent* AOwner, QWidget* Self) : TControl(AOwner, Self)
{
    // Every windowed control makes sure focus tracking is connected.
    TFocusTracker::Ensure();
    // Starts as a tab stop; InitTabStop or SetTabStop can change it.
    fWidget->setFocusPolicy(Qt::StrongFocus);
}

TWinControl::~TWinControl() = default;

Qt::FocusPolicy TWinControl::TabStopPolicy(bool TabStop) const
{
    // A tab stop takes Tab and click focus; otherwise click focus only, so Tab skips it.
    return TabStop ? Qt::StrongFocus : Qt::ClickFocus;
}

void TWinControl::ApplyFocusPolicy()
{
    fWidget->setFocusPolicy(TabStopPolicy(fTabStop));
}

void TWinControl::InitTabStop(bool Value)
{
    // Applies the policy even when the value is unchanged, unlike SetTabStop.
    fTabStop = Value;
    ApplyFocusPolicy();
}

void TWinControl::SetTabStop(bool Value)
{
    if (Value == fTabStop) return;
    fTabStop = Value;
    ApplyFocusPolicy();
}

namespace {

// Sibling windowed controls in focus-chain order.
std::vector<QWidget*> TabSiblings(QWidget* W)
{
    // Walks Qt's focus chain from the parent until it wraps, keeping direct children that are
    // windowed controls; the guard bounds the walk at 100000 steps.
    std::vector<QWidget*> out;
    QWidget* parent = W->parentWidget();
    if (!parent) return out;
    QWidget* x = parent;
    for (int guard = 0; guard < 100000; ++guard) {
        x = x->nextInFocusChain();
        if (!x || x == parent) break;
        if (x->parentWidget() == parent && dynamic_cast<TWinControl*>(x)) out.push_back(x);
    }
    return out;
}

} // namespace

Integer TWinControl::GetTabOrder() const
{
    auto list = TabSiblings(fWidget);
    auto it = std::find(list.begin(), list.end(), fWidget);
    // -1 when there is no parent or the widget is not in the chain.
    return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

void TWinControl::SetTabOrder(Integer Value)
{
    QWidget* parent = fWidget->parentWidget();
    if (!parent) return;
    auto list = TabSiblings(fWidget);
    list.erase(std::remove(list.begin(), list.end(), fWidget), list.end());
    if (Value < 0) Value = 0;
    // Clamped into range: with three other siblings, 7 becomes 3, the last place.
    if (Value > static_cast<Integer>(list.size())) Value = static_cast<Integer>(list.size());
    list.insert(list.begin() + Value, fWidget);

    // The new chain for the parent's subtree: each sibling followed by its own
    // descendants in their present order.
    std::vector<std::vector<QWidget*>> groups(list.size());
    QWidget* x = parent;
    for (int guard = 0; guard < 100000; ++guard) {
        x = x->nextInFocusChain();
        if (!x || x == parent) break;
        for (std::size_t g = 0; g < list.size(); ++g)
            if (list[g] != x && list[g]->isAncestorOf(x)) {
                groups[g].push_back(x);
                break;
            }
    }
    // The chain runs sibling, its descendants, next sibling, and so on.
    std::vector<QWidget*> chain;
    for (std::size_t g = 0; g < list.size(); ++g) {
        chain.push_back(list[g]);
        chain.insert(chain.end(), groups[g].begin(), groups[g].end());
    }
    // Qt ignores widgets that take no focus when it links them: those take click focus
    // while the chain is rebuilt. A widget passes its policy on to its focus proxy (a
    // view's viewport to the view), so every policy is restored as it was, the
    // no-focus ones first.
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> saved;
    for (QWidget* w : chain) saved.emplace_back(w, w->focusPolicy());
    saved.emplace_back(parent, parent->focusPolicy());
    for (auto& [w, policy] : saved)
        if (policy == Qt::NoFocus) w->setFocusPolicy(Qt::ClickFocus);
    // Links the parent to the first widget, then each neighbouring pair.
    QWidget::setTabOrder(parent, chain.front());
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    for (auto& [w, policy] : saved)
        if (policy == Qt::NoFocus) w->setFocusPolicy(policy);
    for (auto& [w, policy] : saved)
        if (policy != Qt::NoFocus && w->focusPolicy() != policy) w->setFocusPolicy(policy);
}

bool TWinControl::CanFocus() const
{
    // Both checks include ancestors: a control on a hidden or disabled parent cannot take focus.
    return fWidget->isVisible() && fWidget->isEnabled();
}

bool TWinControl::Focused() const
{
    // Only the exact widget; ContainsFocus also counts descendants.
    return QApplication::focusWidget() == fWidget;
}

bool TWinControl::ContainsFocus() const
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == fWidget) return true;
    return false;
}

void TWinControl::SetFocus()
{
    // Throws for hidden or disabled controls.
    if (!CanFocus()) throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
    QWidget* win = fWidget->window();
    // Activates the window first, so the focus moves now rather than when the window is next
    // activated.
    if (!win->isActiveWindow()) {
        win->activateWindow();
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(win);
        QT_WARNING_POP
    }
    fWidget->setFocus(Qt::OtherFocusReason);
}

Integer TWinControl::ControlCount() const
{
    Integer n = 0;
    // Counts direct children that are controls, live or not; Controls walks the same order, so
    // indices agree.
    for (QObject* o : fWidget->children())
        if (dynamic_cast<TControl*>(o)) ++n;
    return n;
}

TControl* TWinControl::Controls(Integer Index) const
{
    Integer n = 0;
    for (QObject* o : fWidget->children())
        if (auto* c = dynamic_cast<TControl*>(o)) {
            if (n == Index) return c;
            ++n;
        }
    // Any index outside 0 to ControlCount() - 1 throws, -1 included.
    throw EListError(u"Control index out of bounds");
}

bool TWinControl::ContainsControl(const TControl* Control) const
{
    if (!Control) return false;
    // True for the control itself and any descendant at any depth.
    for (QWidget* w = Control->Widget(); w; w = w->parentWidget())
        if (w == fWidget) return true;
    return false;
}

QWidget* TWinControl::FindNextWidget(QWidget* Current, bool GoForward, bool CheckTabStop) const
{
    // With no Current the walk starts at this control.
    QWidget* start = Current ? Current : fWidget;
    QWidget* w = start;
    const Qt::FocusPolicy need = CheckTabStop ? Qt::TabFocus : Qt::ClickFocus;
    for (int guard = 0; guard < 100000; ++guard) {
        w = GoForward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Stops after a full loop back to the start.
        if (!w || w == start) break;
        if (w == fWidget || !fWidget->isAncestorOf(w)) continue;
        // Only visible, enabled descendants without a focus proxy qualify.
        if (!w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
        // Both bits must be present: a click-focus-only widget fails when CheckTabStop asks for
        // TabFocus; StrongFocus contains both.
        if ((w->focusPolicy() & need) != need) continue;
        return w;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    QWidget* from = CurControl ? CurControl->Widget() : QApplication::focusWidget();
    // A starting point outside this control is ignored and the walk starts from the control
    // itself.
    if (from && !fWidget->isAncestorOf(from)) from = nullptr;
    QWidget* next = FindNextWidget(from, GoForward, CheckTabStop);
    if (!next) return;
    if (!next->window()->isActiveWindow()) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(next->window());
        QT_WARNING_POP
    }
    // The reason tells the new widget whether it was reached forward or backward.
    next->setFocus(GoForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    // Style bits follow TabStop, visibility and the enabled state.
    Params.Style = WS_CHILD;
    if (fTabStop) Params.Style |= WS_TABSTOP;
    if (GetVisible()) Params.Style |= WS_VISIBLE;
    if (!GetEnabled()) Params.Style |= WS_DISABLED;
}

void TWinControl::HandleNeeded()
{
    // RecreateWnd runs only the first time, which SetParent triggers when a parent is set.
    if (!fWndCreated) RecreateWnd();
}

void TWinControl::SetParent(QWidget* AParent)
{
    TControl::SetParent(AParent);
    if (AParent) HandleNeeded();
}

void TWinControl::RecreateWnd()
{
    // Set before CreateWnd, so a HandleNeeded reached from inside does not run it again.
    fWndCreated = true;
    TCreateParams params;
    CreateParams(params);
    CreateWnd(params);
    // Colour and font are applied again after CreateWnd.
    ApplyColorToWidget();
    ApplyFontToWidget();
    Invalidate();
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift)
{
    if (fOnKeyDown) fOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key)
{
    if (fOnKeyPress) fOnKeyPress(this, Key);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift)
{
    if (fOnKeyUp) fOnKeyUp(this, Key, Shift);
}

void TWinControl::DoEnter()
{
    if (fOnEnter) fOnEnter(this);
}

void TWinControl::DoExit()
{
    if (fOnExit) fOnExit(this);
}

void TWinControl::ForwardKey(QKeyEvent* Event, Word Key, TShiftState Shift, const QString& Text)
{
    // When the event still matches Key, a copy keeps its native data and gets the new Text;
    // otherwise an event is built from Key. A handler that changed VK_RETURN to VK_TAB gets a
    // built Tab press.
    if (Event && VirtualKeyFromQt(*Event) == Key) {
        QKeyEvent copy(Event->type(), Event->key(), Event->modifiers(), Event->nativeScanCode(),
                       Event->nativeVirtualKey(), Event->nativeModifiers(), Text, Event->isAutoRepeat(),
                       Event->count());
        QtKeyPress(&copy);
        return;
    }
    QKeyEvent ev = MakeKeyEvent(QEvent::KeyPress, Key, Shift);
    QKeyEvent stripped(QEvent::KeyPress, ev.key(), ev.modifiers(), Text);
    QtKeyPress(&stripped);
}

void TWinControl::DefaultKeyDown(QKeyEvent* Event, Word Key)
{
    // Keys that type a character are handled on the character side.
    if (Event && !KeyCharsFromQt(*Event).empty()) return;
    // Shift state comes from the keyboard modifiers only.
    ForwardKey(Event, Key, Event ? ShiftStateFromQt(Event->modifiers()) : TShiftState{}, QString());
}

void TWinControl::DefaultKeyChar(Char Key)
{
    Qt::Key k = Qt::Key_unknown;
    Qt::KeyboardModifiers m;
    QString text = QString(QChar(Key));
    // Control characters become keys: 3 gives Ctrl+C, 13 Return, 10 Ctrl+Return; 'a' gives Key_A
    // with text "a". Zero and 28 to 31 are dropped.
    switch (Key) {
    case 8: k = Qt::Key_Backspace; break;
    case 9: k = Qt::Key_Tab; break;
    case 10: k = Qt::Key_Return; m = Qt::ControlModifier; break;
    case 13: k = Qt::Key_Return; break;
    case 27: k = Qt::Key_Escape; break;
    case 127: k = Qt::Key_Backspace; m = Qt::ControlModifier; break;
    default:
        if (Key >= 1 && Key <= 26) {
            k = static_cast<Qt::Key>(Qt::Key_A + Key - 1);
            m = Qt::ControlModifier;
        } else if (Key >= 32) {
            QChar c(Key);
            // Qt key codes for letters are uppercase.
            k = static_cast<Qt::Key>(c.toUpper().unicode());
        } else {
            return;
        }
    }
    QKeyEvent ev(QEvent::KeyPress, k, m, text);
    QtKeyPress(&ev);
}

void TWinControl::RunKeyDown(QKeyEvent* E, bool SkipNotification)
{
    QPointer<QWidget> alive(fWidget);
    const TShiftState shift = ShiftStateFromQt(E->modifiers());
    Word key = VirtualKeyFromQt(*E);
    // Keys without a code, such as letters of other alphabets, skip the key side and go straight
    // to their characters.
    if (key != 0) {
        if (!SkipNotification) {
            CNKeyDown(key, shift);
            // A handler that zeroes key ends processing, characters included.
            if (!alive || Destroying() || key == 0) return;
        }
        KeyDown(key, shift);
        if (!alive || Destroying() || key == 0) return;
        DefaultKeyDown(E, key);
        if (!alive || Destroying()) return;
    }
    for (Char c : KeyCharsFromQt(*E)) {
        Char ch = c;
        // KeyPress may change the character or zero it; zero skips the default handling.
        KeyPress(ch);
        if (!alive || Destroying()) return;
        if (ch) DefaultKeyChar(ch);
        if (!alive || Destroying()) return;
    }
}

void TWinControl::DispatchKeyPress(QKeyEvent* E)
{
    // Accepted before and after the hooks, so the event does not pass to the parent whatever the
    // default handling set.
    E->accept();
    GuardEvent([&] { RunKeyDown(E, false); }, this);
    E->accept();
}

void TWinControl::DispatchKeyRelease(QKeyEvent* E)
{
    // Autorepeat releases skip KeyUp but still reach Qt's handling.
    if (!E->isAutoRepeat()) {
        QPointer<QWidget> alive(fWidget);
        GuardEvent(
            [&] {
                Word key = VirtualKeyFromQt(*E);
                if (key) KeyUp(key, ShiftStateFromQt(E->modifiers()));
            },
            this);
        if (!alive || Destroying()) return;
    }
    QtKeyRelease(E);
    E->accept();
}

bool TWinControl::DispatchTabKey(QKeyEvent* E)
{
    const int k = E->key();
    // Returns true when the key was consumed; Ctrl and Alt combinations are left to Qt.
    if (k != Qt::Key_Tab && k != Qt::Key_Backtab) return false;
    if (E->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // With WantTabs, Tab is an ordinary key for the control.
    if (fWantTabs) {
        DispatchKeyPress(E);
        return true;
    }
    Word key = VK_TAB;
    QPointer<QWidget> alive(fWidget);
    GuardEvent([&] { CNKeyDown(key, ShiftStateFromQt(E->modifiers())); }, this);
    // CNKeyDown zeroed the key, or the control is gone: the focus stays where it is.
    if (!alive || key == 0) {
        E->accept();
        return true;
    }
    return false; // Qt moves the focus
}

bool TWinControl::DispatchCustomEvent(QEvent* E)
{
    // True only for the posted character event.
    if (E->type() != CharEventType()) return false;
    Char c = static_cast<TCharEvent*>(E)->Key;
    GuardEvent([&] { PerformChar(c); }, this);
    return true;
}

void TWinControl::DispatchFocusIn(QFocusEvent* E)
{
    // The reason is readable during WMSetFocus and reset after focus leaves.
    fLastFocusReason = E->reason();
    GuardEvent([&] { WMSetFocus(); }, this);
}

void TWinControl::DispatchFocusOut(QFocusEvent* E)
{
    GuardEvent([&] { WMKillFocus(); }, this);
    fLastFocusReason = Qt::OtherFocusReason;
}

void TWinControl::PerformKey(Word Key, TShiftState Shift)
{
    QPointer<QWidget> alive(fWidget);
    QKeyEvent press = MakeKeyEvent(QEvent::KeyPress, Key, Shift);
    // The simulated press takes the same path as a real one, then KeyUp runs; Qt gets no release.
    RunKeyDown(&press, false);
    if (!alive || Destroying()) return;
    Word k = Key;
    KeyUp(k, Shift);
}

void TWinControl::PerformChar(Char Key)
{
    QPointer<QWidget> alive(fWidget);
    Char c = Key;
    // KeyPress may change or zero the character; zero skips the default handling.
    KeyPress(c);
    if (!alive || Destroying()) return;
    if (c) DefaultKeyChar(c);
}

void TWinControl::PostChar(Char Key)
{
    // Queued; the event loop later delivers it to DispatchCustomEvent, which runs PerformChar. Qt
    // owns the posted event.
    QCoreApplication::postEvent(fWidget, new TCharEvent(Key));
}

TWinControl* GetParentWindow(const TControl* Control)
{
    if (!Control) return nullptr;
    // The control of the top-level window, or null when that window is not a windowed control.
    return dynamic_cast<TWinControl*>(Control->Widget()->window());
}

} // namespace tarvik
