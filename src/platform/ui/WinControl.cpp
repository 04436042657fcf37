/*
 * Implements the focus-holding control on top of Qt. A tab stop maps to a Qt focus policy. Tab
 * order is read and changed by walking and relinking the parent's Qt focus chain. Child
 * enumeration, focus queries and focus moves work over Qt widgets, and key and focus events reach
 * the stored callbacks. The style bits are built once, when a parent is first set, and reapplied
 * by RecreateWnd. Focus in and out record the Qt reason around WMSetFocus and WMKillFocus, which
 * run under GuardEvent.
 */
#include "platform/ui/WinControl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/FocusTracker.h"
#include "platform/ui/UiDialogs.h"
#include <QApplication>
#include <algorithm>
#include <utility>

namespace tarvik {

TWinControl::TWinControl(TComponent* AOwner, QWidget* Self) : TControl(AOwner, Self)
{
    TFocusTracker::Ensure();
    RegisterPlatformDialogs();
    // StrongFocus matches the default fTabStop of true.
    fWidget->setFocusPolicy(Qt::StrongFocus);
}

TWinControl::~TWinControl() = default;

Qt::FocusPolicy TWinControl::TabStopPolicy(bool TabStop) const
{
    // Without a tab stop the widget still takes the focus by click, but Tab passes it by.
    return TabStop ? Qt::StrongFocus : Qt::ClickFocus;
}

void TWinControl::ApplyFocusPolicy()
{
    fWidget->setFocusPolicy(TabStopPolicy(fTabStop));
}

void TWinControl::InitTabStop(bool Value)
{
    // Unlike SetTabStop, this applies the policy even when the value is unchanged.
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
    std::vector<QWidget*> out;
    QWidget* parent = W->parentWidget();
    if (!parent) return out;
    QWidget* x = parent;
    // The guard bounds the walk in case the chain never returns to the parent.
    for (int guard = 0; guard < 100000; ++guard) {
        x = x->nextInFocusChain();
        if (!x || x == parent) break;
        // Only direct children that are TWinControls count; deeper widgets and plain Qt widgets
        // are skipped.
        if (x->parentWidget() == parent && dynamic_cast<TWinControl*>(x)) out.push_back(x);
    }
    return out;
}

} // namespace

Integer TWinControl::GetTabOrder() const
{
    auto list = TabSiblings(fWidget);
    auto it = std::find(list.begin(), list.end(), fWidget);
    // -1 when the widget is not among its siblings, for example when it has no parent.
    return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

void TWinControl::SetTabOrder(Integer Value)
{
    QWidget* parent = fWidget->parentWidget();
    if (!parent) return;
    auto list = TabSiblings(fWidget);
    list.erase(std::remove(list.begin(), list.end(), fWidget), list.end());
    // Clamped into range: with three other siblings, Value 7 becomes 3, the last place.
    if (Value < 0) Value = 0;
    if (Value > static_cast<Integer>(list.size())) Value = static_cast<Integer>(list.size());
    list.insert(list.begin() + Value, fWidget);

    // The new chain for the parent's subtree: each sibling followed by its own
    // descendants in their present order.
    std::vector<std::vector<QWidget*>> groups(list.size());
    QWidget* x = parent;
    for (int guard = 0; guard < 100000; ++guard) {
        x = x->nextInFocusChain();
        if (!x || x == parent) break;
        // Each descendant joins the first listed sibling that contains it; widgets under no listed
        // sibling get no group and are not relinked.
        for (std::size_t g = 0; g < list.size(); ++g)
            if (list[g] != x && list[g]->isAncestorOf(x)) {
                groups[g].push_back(x);
                break;
            }
    }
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
    // Example: siblings A, B, C with A holding a1; SetTabOrder(2) on A links parent, B, C, A, a1.
    QWidget::setTabOrder(parent, chain.front());
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    for (auto& [w, policy] : saved)
        if (policy == Qt::NoFocus) w->setFocusPolicy(policy);
    // A second pass catches policies that the first pass changed through focus proxies.
    for (auto& [w, policy] : saved)
        if (policy != Qt::NoFocus && w->focusPolicy() != policy) w->setFocusPolicy(policy);
}

bool TWinControl::CanFocus() const
{
    // isVisible is true only when every ancestor is shown too.
    return fWidget->isVisible() && fWidget->isEnabled();
}

bool TWinControl::Focused() const
{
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
    if (!CanFocus()) throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
    QWidget* win = fWidget->window();
    // Qt applies setFocus only in the active window, and activateWindow may take effect later, so
    // the window is also made active within Qt at once.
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
    // Only direct children that are TControls count, in the same order Controls uses, so index i
    // matches.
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
    // Any Index below 0 or at least ControlCount ends here.
    throw EListError(u"Control index out of bounds");
}

bool TWinControl::ContainsControl(const TControl* Control) const
{
    if (!Control) return false;
    // The walk starts at the control's own widget, so ContainsControl(this) is true.
    for (QWidget* w = Control->Widget(); w; w = w->parentWidget())
        if (w == fWidget) return true;
    return false;
}

QWidget* TWinControl::FindNextWidget(QWidget* Current, bool GoForward, bool CheckTabStop) const
{
    QWidget* start = Current ? Current : fWidget;
    QWidget* w = start;
    // With CheckTabStop a click-only widget (TabStop off) is skipped; without it a widget that
    // takes only tab focus is skipped.
    const Qt::FocusPolicy need = CheckTabStop ? Qt::TabFocus : Qt::ClickFocus;
    for (int guard = 0; guard < 100000; ++guard) {
        w = GoForward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Coming back to start ends the search, so start is never returned and null means no
        // candidate qualified.
        if (!w || w == start) break;
        if (w == fWidget || !fWidget->isAncestorOf(w)) continue;
        // A widget with a focus proxy is skipped.
        if (!w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
        if ((w->focusPolicy() & need) != need) continue;
        return w;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    QWidget* from = CurControl ? CurControl->Widget() : QApplication::focusWidget();
    // A start outside this control is ignored, so the search begins at this widget.
    if (from && !fWidget->isAncestorOf(from)) from = nullptr;
    QWidget* next = FindNextWidget(from, GoForward, CheckTabStop);
    if (!next) return;
    if (!next->window()->isActiveWindow()) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(next->window());
        QT_WARNING_POP
    }
    next->setFocus(GoForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    // The style is rebuilt from scratch from the current state on each call.
    Params.Style = WS_CHILD;
    if (fTabStop) Params.Style |= WS_TABSTOP;
    if (GetVisible()) Params.Style |= WS_VISIBLE;
    if (!GetEnabled()) Params.Style |= WS_DISABLED;
}

void TWinControl::HandleNeeded()
{
    if (!fWndCreated) RecreateWnd();
}

void TWinControl::SetParent(QWidget* AParent)
{
    TControl::SetParent(AParent);
    if (AParent) HandleNeeded();
}

void TWinControl::RecreateWnd()
{
    // Set first, so that a HandleNeeded call made during CreateWnd does not start a second
    // creation.
    fWndCreated = true;
    TCreateParams params;
    CreateParams(params);
    CreateWnd(params);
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

void TWinControl::DispatchFocusIn(QFocusEvent* E)
{
    // Stored before WMSetFocus so that it can already read LastFocusReason.
    fLastFocusReason = E->reason();
    GuardEvent([&] { WMSetFocus(); }, this);
}

void TWinControl::DispatchFocusOut(QFocusEvent* E)
{
    GuardEvent([&] { WMKillFocus(); }, this);
    // Reset only after WMKillFocus has run, so it still sees the reason the focus arrived with.
    fLastFocusReason = Qt::OtherFocusReason;
}

TWinControl* GetParentWindow(const TControl* Control)
{
    if (!Control) return nullptr;
    // Null when the top-level window is not a TWinControl.
    return dynamic_cast<TWinControl*>(Control->Widget()->window());
}

bool TWinControl::TakeDiscardedExit()
{
    // Only the control's own mark is used up; marks on enclosing controls within the same window
    // are read and left set.
    if (std::exchange(fDiscardExit, false)) return true;
    for (QWidget* w = Widget()->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* c = dynamic_cast<TWinControl*>(w); c && TControl::IsLive(c) && c->fDiscardExit) return true;
    return false;
}

} // namespace tarvik
