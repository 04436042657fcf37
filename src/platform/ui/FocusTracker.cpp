#include "platform/ui/FocusTracker.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/WinControl.h"
#include <QApplication>
#include <algorithm>

namespace tarvik {

void TFocusTracker::Ensure()
{
    static QPointer<QCoreApplication> connectedTo;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || connectedTo == app) return;
    connectedTo = app;
    QObject::connect(app, &QApplication::focusChanged, app,
                     [](QWidget*, QWidget* now) { GuardEvent([&] { Changed(now); }); });
}

namespace {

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
    if (type == Qt::Popup || type == Qt::ToolTip) return; // drop-down lists and menus

    auto& chains = Chains();
    chains.erase(std::remove_if(chains.begin(), chains.end(), [](const WindowChain& c) { return !c.Window; }),
                 chains.end());
    auto it = std::find_if(chains.begin(), chains.end(), [&](const WindowChain& c) { return c.Window == win; });
    if (it == chains.end()) {
        chains.push_back({win, {}});
        it = chains.end() - 1;
    }
    const QPointer<QWidget> window(win);
    auto entered = [&]() -> std::vector<QPointer<QWidget>>* {
        for (auto& c : Chains())
            if (c.Window == window) return &c.Entered;
        return nullptr;
    };

    std::vector<QPointer<QWidget>> target; // controls that hold the focus now, outermost first
    for (QWidget* w = Now; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto* c = dynamic_cast<TWinControl*>(w);
        if (c && TControl::IsLive(c)) target.insert(target.begin(), QPointer<QWidget>(w));
    }
    const QPointer<QWidget> now(Now);

    // Exit processing, innermost first.
    for (;;) {
        auto* list = entered();
        if (!list) return;
        list->erase(std::remove_if(list->begin(), list->end(), [](const QPointer<QWidget>& p) { return !p; }),
                    list->end());
        auto last = std::find_if(list->rbegin(), list->rend(),
                                 [&](const QPointer<QWidget>& p) { return !Holds(target, p.data()); });
        if (last == list->rend()) break;
        QPointer<QWidget> wp = *last;
        list->erase(std::next(last).base());
        auto* c = dynamic_cast<TWinControl*>(wp.data());
        if (!TControl::IsLive(c) || !c->fEntered) continue;
        c->fEntered = false;
        if (c->TakeDiscardedExit()) continue;
        c->fExiting = true;
        bool ok = GuardEvent([&] { c->DoExit(); }, c);
        if (!wp || !TControl::IsLive(c)) return;
        if (!ok) {
            // A failed exit keeps the focus on the control.
            c->fEntered = true;
            if (auto* l = entered(); l && !Holds(*l, wp.data())) l->push_back(wp);
            if (QApplication::focusWidget() != wp.data() && c->CanFocus()) wp->setFocus(Qt::OtherFocusReason);
            if (wp) c->fExiting = false;
            return;
        }
        c->fExiting = false;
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

} // namespace tarvik
