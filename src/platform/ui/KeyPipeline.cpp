// TWinControl's key pipeline: Qt key events through CNKeyDown, KeyDown, the default key
// handling, KeyPress per typed character and the default character handling; posted
// characters; Tab handling before Qt moves the focus.
#include "platform/ui/WinControl.h"
#include <QCoreApplication>
#include <QPointer>

namespace tarvik {

namespace {

// Registered once, on first use, and shared by every TCharEvent, so DispatchCustomEvent can tell
// posted characters apart from other custom events.
QEvent::Type CharEventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Carries one character from PostChar until the event loop delivers it to DispatchCustomEvent.
class TCharEvent : public QEvent {
public:
    explicit TCharEvent(Char C) : QEvent(CharEventType()), Key(C) {}
    Char Key;
};

// Some input methods send Backtab without Shift; it means "back" all the same.
void BacktabMeansShift(QKeyEvent* E)
{
    if (E->key() == Qt::Key_Backtab && !E->modifiers().testFlag(Qt::ShiftModifier))
        E->setModifiers(E->modifiers() | Qt::ShiftModifier);
}

} // namespace

// When the original event still maps to Key, a copy keeps its native codes, auto-repeat flag and
// count and only swaps in Text. When there is no event, or KeyDown replaced the key, a fresh event
// is built for Key that holds only the key, the modifiers and Text.
void TWinControl::ForwardKey(QKeyEvent* Event, Word Key, TShiftState Shift, const QString& Text)
{
    if (Event && VirtualKeyFromQt(*Event) == Key) {
        QKeyEvent copy(Event->type(), Event->key(), Event->modifiers(), Event->nativeScanCode(),
                       Event->nativeVirtualKey(), Event->nativeModifiers(), Text, Event->isAutoRepeat(),
                       Event->count());
        QtKeyPress(&copy);
        return;
    }
    QKeyEvent ev = KeyEventForVirtualKey(QEvent::KeyPress, Key, Shift);
    QKeyEvent stripped(QEvent::KeyPress, ev.key(), ev.modifiers(), Text);
    QtKeyPress(&stripped);
}

void TWinControl::DefaultKeyDown(QKeyEvent* Event, Word Key)
{
    // Keys that type a character are handled on the character side.
    if (Event && !KeyCharsFromQt(*Event).empty()) return;
    // Non-typing keys such as arrows or F-keys reach the Qt handling with empty text. A null Event
    // gives an empty shift state.
    ForwardKey(Event, Key, Event ? ShiftStateFromQt(Event->modifiers()) : TShiftState{}, QString());
}

// Turns a character left over by KeyPress back into a Qt key press. Codes 8, 9, 10 and 13 are
// switch cases, so they are matched before the 1..26 range: 3 becomes Ctrl+Key_C (Key_A + 2),
// while 9 stays Tab. Codes 28..31 are dropped. A printable character uses its upper-case form as
// the key code.
void TWinControl::DefaultKeyChar(Char Key)
{
    Qt::Key k = Qt::Key_unknown;
    Qt::KeyboardModifiers m;
    QString text = QString(QChar(Key));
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
            k = static_cast<Qt::Key>(c.toUpper().unicode());
        } else {
            return;
        }
    }
    QKeyEvent ev(QEvent::KeyPress, k, m, text);
    QtKeyPress(&ev);
}

// Any handler may set the key or character to 0 to stop the steps after it, or may destroy the
// control. Because of this, alive and Destroying are checked after every call. A virtual key of 0
// skips only the key steps, so its characters are still typed.
void TWinControl::RunKeyDown(QKeyEvent* E, bool SkipNotification)
{
    QPointer<QWidget> alive(fWidget);
    const TShiftState shift = ShiftStateFromQt(E->modifiers());
    Word key = VirtualKeyFromQt(*E);
    if (key != 0) {
        if (!SkipNotification) {
            CNKeyDown(key, shift);
            if (!alive || Destroying() || key == 0) return;
        }
        KeyDown(key, shift);
        if (!alive || Destroying() || key == 0) return;
        DefaultKeyDown(E, key);
        if (!alive || Destroying()) return;
    }
    for (Char c : KeyCharsFromQt(*E)) {
        Char ch = c;
        KeyPress(ch);
        if (!alive || Destroying()) return;
        if (ch) DefaultKeyChar(ch);
        if (!alive || Destroying()) return;
    }
}

// The event is accepted again after the run because the Qt handling reached through the default
// steps may have ignored it.
void TWinControl::DispatchKeyPress(QKeyEvent* E)
{
    BacktabMeansShift(E);
    E->accept();
    GuardEvent([&] { RunKeyDown(E, false); }, this);
    E->accept();
}

// Only a real release runs KeyUp; auto-repeat releases skip it. Both kinds then reach the Qt
// release handling, unless KeyUp destroyed the control.
void TWinControl::DispatchKeyRelease(QKeyEvent* E)
{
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

// Returns true when the Tab was consumed here and false when Qt should move the focus. Ctrl or Alt
// with Tab is left alone. A control with fWantTabs gets Tab through the whole pipeline. Otherwise
// only CNKeyDown sees it, and the Tab is consumed if CNKeyDown zeroes the key or destroys the
// control.
bool TWinControl::DispatchTabKey(QKeyEvent* E)
{
    BacktabMeansShift(E);
    const int k = E->key();
    if (k != Qt::Key_Tab && k != Qt::Key_Backtab) return false;
    if (E->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (fWantTabs) {
        DispatchKeyPress(E);
        return true;
    }
    Word key = VK_TAB;
    QPointer<QWidget> alive(fWidget);
    GuardEvent([&] { CNKeyDown(key, ShiftStateFromQt(E->modifiers())); }, this);
    if (!alive || key == 0) {
        E->accept();
        return true;
    }
    return false; // Qt moves the focus
}

// Returns false for any other event type, so the caller goes on processing that event.
bool TWinControl::DispatchCustomEvent(QEvent* E)
{
    if (E->type() != CharEventType()) return false;
    Char c = static_cast<TCharEvent*>(E)->Key;
    GuardEvent([&] { PerformChar(c); }, this);
    return true;
}

// The press runs the full pipeline, then KeyUp gets the original key. No Qt release handling runs.
void TWinControl::PerformKey(Word Key, TShiftState Shift)
{
    QPointer<QWidget> alive(fWidget);
    QKeyEvent press = KeyEventForVirtualKey(QEvent::KeyPress, Key, Shift);
    RunKeyDown(&press, false);
    if (!alive || Destroying()) return;
    Word k = Key;
    KeyUp(k, Shift);
}

// A character with no key behind it skips CNKeyDown and KeyDown and runs only KeyPress and the
// default character step.
void TWinControl::PerformChar(Char Key)
{
    QPointer<QWidget> alive(fWidget);
    Char c = Key;
    KeyPress(c);
    if (!alive || Destroying()) return;
    if (c) DefaultKeyChar(c);
}

// The character is handled later, when the event loop delivers the event, not during this call.
void TWinControl::PostChar(Char Key)
{
    QCoreApplication::postEvent(fWidget, new TCharEvent(Key));
}

} // namespace tarvik
