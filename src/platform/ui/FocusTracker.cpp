/*
 * Runs Enter and Exit processing for the controls of each top-level window from the application's
 * focusChanged signal. Each window keeps a chain of entered controls; on a focus change, controls
 * no longer around the focus widget are exited innermost first, new ones are entered outermost
 * first, and the window is then told its innermost focused control. An exit may be refused, which
 * keeps the control entered, pulls the focus back and stops the rest. Handlers can move the focus
 * or destroy widgets, so QPointers are rechecked after each call.
 */
#include "platform/ui/FocusTracker.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/WinControl.h"
#include <QApplication>
#include <QTimer>
#include <algorithm>

namespace tarvik {

void TFocusTracker::Ensure()
{
    // The signal is connected once per application object; the QPointer clears when that object is
    // destroyed, so a later QApplication gets its own connection.
    static QPointer<QCoreApplication> connectedTo;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || connectedTo == app) return;
    connectedTo = app;
    QObject::connect(app, &QApplication::focusChanged, app,
                     [](QWidget*, QWidget* now) { GuardEvent([&] { Changed(now); }); });
}

namespace {

bool Inside(const QWidget* W, const QWidget* Container)
{
    // The walk stops at a window, so a control in a separate window parented under Container is
    // not inside it.
    for (; W; W = W->isWindow() ? nullptr : W->parentWidget())
        if (W == Container) return true;
    return false;
}

bool Holds(const std::vector<QPointer<QWidget>>& List, const QWidget* W)
{
    return std::any_of(List.begin(), List.end(), [&](const QPointer<QWidget>& p) { return p.data() == W; });
}

} // namespace

void TFocusTracker::Changed(QWidget* Now)
{
    if (!Now) return; // the window lost activation: its controls keep their state
    QWidget* win = Now->window();
    const Qt::WindowType type = win->windowType();
    // Focus entering a popup or tooltip is ignored, so opening a drop-down list does not exit the
    // control below it.
    if (type == Qt::Popup || type == Qt::ToolTip) return; // drop-down lists and menus

    auto& chains = Chains();
    // Chains of destroyed windows are dropped first, so closed windows do not pile up.
    std::erase_if(chains, [](const WindowChain& c) { return !c.Window; });
    if (!EnteredOf(win)) chains.push_back({win, {}});
    const QPointer<QWidget> window(win);
    auto entered = [&] { return EnteredOf(window); };

    std::vector<QPointer<QWidget>> target; // controls that hold the focus now, outermost first
    for (QWidget* w = Now; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto* c = dynamic_cast<TWinControl*>(w);
        // Only live TWinControls on the parent path count; plain Qt widgets between them are
        // skipped.
        if (c && TControl::IsLive(c)) target.insert(target.begin(), QPointer<QWidget>(w));
    }
    const QPointer<QWidget> now(Now);

    // Exit processing, innermost first.
    for (;;) {
        auto* list = entered();
        if (!list) return;
        // Each pass exits the innermost entered control outside the focus path and reads the chain
        // again, since the exit handler may have changed it.
        auto last = std::find_if(list->rbegin(), list->rend(),
                                 [&](const QPointer<QWidget>& p) { return !Holds(target, p.data()); });
        if (last == list->rend()) break;
        const TExitResult result = ExitOne(window, *last);
        // A refused exit or a destroyed control ends the whole change: no further exits, no enters
        // and no FocusedControlChanged.
        if (result != TExitResult::Done) return;
        if (QApplication::focusWidget() != now.data()) return; // the handler moved the focus on
    }

    // Enter processing, outermost first.
    for (const QPointer<QWidget>& wp : target) {
        auto* list = entered();
        if (!list || !wp) return;
        if (Holds(*list, wp.data())) continue;
        list->push_back(wp);
        auto* c = dynamic_cast<TWinControl*>(wp.data());
        if (!TControl::IsLive(c)) continue;
        if (c->fEntered || c->fExiting) { // the focus came back during its own exit: it never left
            c->fEntered = true;
            continue;
        }
        c->fEntered = true;
        GuardEvent([&] { c->DoEnter(); }, c);
        if (QApplication::focusWidget() != now.data()) return;
    }

    if (window) {
        if (auto* wc = dynamic_cast<TWinControl*>(window.data()); TControl::IsLive(wc)) {
            TWinControl* innermost = nullptr;
            if (!target.empty() && target.back()) innermost = dynamic_cast<TWinControl*>(target.back().data());
            if (!TControl::IsLive(innermost)) innermost = nullptr;
            wc->FocusedControlChanged(innermost);
        }
    }
}

std::vector<QPointer<QWidget>>* TFocusTracker::EnteredOf(const QWidget* Window)
{
    if (!Window) return nullptr;
    for (auto& c : Chains())
        if (c.Window == Window) {
            std::erase_if(c.Entered, [](const QPointer<QWidget>& p) { return !p; });
            return &c.Entered;
        }
    return nullptr;
}

TFocusTracker::TExitResult TFocusTracker::ExitOne(const QPointer<QWidget>& Window, QPointer<QWidget> Control)
{
    // The control leaves the chain before its handler runs, so a nested focus change cannot exit
    // it twice.
    if (auto* list = EnteredOf(Window)) std::erase(*list, Control);
    auto* c = dynamic_cast<TWinControl*>(Control.data());
    if (!TControl::IsLive(c) || !c->fEntered) return TExitResult::Done;
    c->fEntered = false;
    // When TakeDiscardedExit reports true, the control is dropped without running DoExit.
    if (c->TakeDiscardedExit()) return TExitResult::Done;
    c->fExiting = true;
    c->fExitRefused = false;
    const bool ok = GuardEvent([&] { c->DoExit(); }, c);
    if (!Control || !TControl::IsLive(c)) return TExitResult::Gone;
    c->fExiting = false;
    // An exception from DoExit counts as a refusal, like a handler setting fExitRefused.
    if (!ok) c->fExitRefused = true;
    if (!c->fExitRefused) return TExitResult::Done;
    // A refused exit keeps the control entered and the focus on it. When no window is
    // active (a modal box just closed and the window manager has yet to activate ours),
    // setFocus makes it the window's focus child, which gets the focus on activation.
    c->fEntered = true;
    if (auto* list = EnteredOf(Window); list && !Holds(*list, Control.data())) list->push_back(Control);
    if (QApplication::focusWidget() != Control.data() && c->CanFocus()) Control->setFocus(Qt::OtherFocusReason);
    return Control ? TExitResult::Refused : TExitResult::Gone;
}

bool TFocusTracker::LeaveInside(QWidget* Container, bool WithContainer)
{
    if (!Container) return true;
    const QPointer<QWidget> box(Container);
    const QPointer<QWidget> window(Container->window());
    // Exits entered controls inside Container innermost first, Container itself only with
    // WithContainer; false as soon as one refuses, true once none remain or Container or its
    // window is gone; a destroyed control counts as exited.
    for (;;) {
        if (!box) return true;
        auto* list = EnteredOf(window);
        if (!list) return true;
        auto last = std::find_if(list->rbegin(), list->rend(),
                                 [&](const QPointer<QWidget>& p) {
                                     return Inside(p.data(), box.data()) && (WithContainer || p != box);
                                 });
        if (last == list->rend()) return true;
        if (ExitOne(window, *last) == TExitResult::Refused) return false;
    }
}

bool TFocusTracker::ExitPending(const QWidget* Container)
{
    if (!Container) return false;
    // Every window's chain is searched, not only Container's: true while any live control inside
    // Container is still entered.
    for (const auto& chain : Chains())
        for (const QPointer<QWidget>& p : chain.Entered) {
            auto* c = dynamic_cast<TWinControl*>(p.data());
            if (c && TControl::IsLive(c) && c->fEntered && Inside(p.data(), Container)) return true;
        }
    return false;
}

bool TFocusTracker::RefusalPending(const QWidget* Window)
{
    auto* list = EnteredOf(Window);
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [](const QPointer<QWidget>& p) {
        auto* c = dynamic_cast<TWinControl*>(p.data());
        return c && TControl::IsLive(c) && c->fEntered && c->fExitRefused;
    });
}

bool TFocusTracker::AskAgainAfterExit(const QWidget* Container, QObject* Context, std::function<void()> Again)
{
    if (!ExitRunning(Container)) return false;
    // While an exit runs inside Container the retry is queued after kExitPollMs on Context, which
    // drops it if Context is destroyed, and the caller gets true.
    QTimer::singleShot(kExitPollMs, Context, std::move(Again));
    return true;
}

bool TFocusTracker::ExitRunning(const QWidget* Container)
{
    if (!Container) return false;
    const auto busy = [](const QWidget* W) {
        auto* c = dynamic_cast<const TWinControl*>(W);
        return c && TControl::IsLive(c) && c->fExiting;
    };
    if (busy(Container)) return true;
    // findChildren searches recursively, so descendants at any depth count.
    const auto inside = Container->findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(), busy);
}

} // namespace tarvik
