/*
 * Delivers synthetic keyboard input at once through QCoreApplication::sendEvent. Each key is a
 * press followed by a release built by KeyEventForVirtualKey, and text is sent one character at a
 * time. A QPointer guards every send because a handler may delete the target, and input stops once
 * the target is gone.
 */
#include "platform/ui/KeySimulation.h"
#include <QApplication>
#include <QPointer>

namespace tarvik {

QWidget* KeyboardTarget()
{
    // An open popup (a drop-down list, a menu) takes the keyboard from the window.
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

void SendKeyClick(QWidget* Target, Word Key, TShiftState Shift)
{
    if (!Target) return;
    QPointer<QWidget> t(Target);
    QKeyEvent press = KeyEventForVirtualKey(QEvent::KeyPress, Key, Shift);
    QCoreApplication::sendEvent(Target, &press);
    if (!t) return;
    QKeyEvent release = KeyEventForVirtualKey(QEvent::KeyRelease, Key, Shift);
    QCoreApplication::sendEvent(t, &release);
}

void SendText(QWidget* Target, StringView Text)
{
    QPointer<QWidget> t(Target);
    for (Char c : Text) {
        if (!t) return;
        Word key = 0;
        bool shift = false;
        if (VirtualKeyForChar(c, key, shift)) {
            SendKeyClick(t, key, shift ? TShiftState{ssShift} : TShiftState{});
        } else {
            // A character with no US key goes out as Qt::Key_unknown carrying only its text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
            QCoreApplication::sendEvent(t, &press);
            if (!t) return;
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
            QCoreApplication::sendEvent(t, &release);
        }
    }
}

} // namespace tarvik
