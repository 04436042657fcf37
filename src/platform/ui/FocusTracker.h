#pragma once
// Enter and exit processing per window. Qt reports each focus change once for the whole
// application; the tracker keeps, for every window, the chain of windowed controls that
// currently contain the focus, and on a change runs DoExit on the controls the focus left
// (innermost first) and DoEnter on those it reached (outermost first). Switching windows
// or opening a popup runs neither. A failed DoExit puts the focus back on its control.
//
// Whether an exit succeeded is read from the controls' entered state, never from where
// the focus is: while a modal box is up, or until a window manager has activated the
// window again, the application has no focus widget at all.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace tarvik {

class TFocusTracker {
public:
    // Connects to the application's focus notices once per QApplication.
    static void Ensure();
    static void Changed(QWidget* Now);

    // Runs the exit processing of every control at or inside Container that still
    // counts as entered, innermost first, as if the focus had left Container; the focus
    // itself does not move. False when one refused: it stays entered with those around
    // it, and the focus goes back to it (at once, or when its window is active again).
    // Without WithContainer only the controls inside it are left (a window that closes).
    static bool LeaveInside(QWidget* Container, bool WithContainer = true);
    // True while a control at or inside Container counts as entered: its exit has not
    // run, or it refused.
    static bool ExitPending(const QWidget* Container);
    // True while a control of Window refused its last exit and still holds on: a click
    // that tried to take the focus from it must not act either.
    static bool RefusalPending(const QWidget* Window);
    // True while a control at or inside Container is in the middle of its exit
    // processing (which may be showing a message box): it must not be freed yet.
    static bool ExitRunning(const QWidget* Container);
    // While such an exit runs (the person has yet to answer its message box), Again runs
    // on Context a moment later and the answer is true; false when none runs: go on.
    static bool AskAgainAfterExit(const QWidget* Container, QObject* Context, std::function<void()> Again);
    // How long "a moment" is: how often a host looks whether an exit has decided.
    static constexpr int kExitPollMs = 20;

private:
    enum class TExitResult { Done, Refused, Gone };
    // Takes Control out of Window's chain and runs its exit processing.
    static TExitResult ExitOne(const QPointer<QWidget>& Window, QPointer<QWidget> Control);
    static std::vector<QPointer<QWidget>>* EnteredOf(const QWidget* Window);

    struct WindowChain {
        QPointer<QWidget> Window;
        std::vector<QPointer<QWidget>> Entered; // outermost first
    };
    static std::vector<WindowChain>& Chains()
    {
        static std::vector<WindowChain> chains;
        return chains;
    }
};

} // namespace tarvik
