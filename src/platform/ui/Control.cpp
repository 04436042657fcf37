/*
 * Connects the control model to its Qt widget. Geometry, visibility, enabling, cursor and hint are
 * read from and written to the widget. Colour and font can follow the parent control and are
 * passed on to child controls, using the registry of live controls so a control being destroyed is
 * skipped. Qt mouse, paint and context-menu events become MouseDown/MouseUp/Click, Paint and the
 * popup handlers. Each handler runs inside GuardEvent, and the dispatcher checks afterwards that
 * the widget still exists, because a handler may destroy the control.
 */
#include "platform/ui/Control.h"
#include "platform/ui/LiveControls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/WinControl.h"
#include <QApplication>
#include <QPainter>
#include <QPointer>

namespace tarvik {

// Each TCursor maps to one Qt shape: crHourGlass and crSQLWait share the wait cursor, crNoDrop and
// crNo share the forbidden one, and any unlisted value gives the arrow.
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

bool TControl::IsLive(const TControl* Control)
{
    return IsLiveControl(Control);
}

// Registering first makes IsLive true for the whole lifetime, and the OnChange hook routes every
// later font change through FontChanged.
TControl::TControl(TComponent* AOwner, QWidget* Self) : TComponent(AOwner), fWidget(Self), fFont(std::make_unique<TFont>())
{
    RegisterLiveControl(this);
    fFont->SetOnChange([this](TObject*) { FontChanged(); });
    fWidget->setFont(fFont->ToQFont());
}

// After BeginDestroy, IsLive is false for this control, so children reading the parent colour or
// font, NotifyChildren and queued popup callbacks leave it alone. The font hook is cleared so a
// font change during teardown does not call back into the control.
TControl::~TControl()
{
    BeginDestroy();
    if (fPopupMenu) fPopupMenu->RemoveFreeNotification(this);
    fFont->SetOnChange(nullptr);
}

void TControl::BeginDestroy()
{
    UnregisterLiveControl(this);
}

// Unlike SetColor, this neither notifies children nor runs CMColorChanged. With ParentColor, the
// parent's colour wins unless it is clNone, in which case Value stays.
void TControl::InitColor(TColor Value, bool ParentColor)
{
    fColor = Value;
    fParentColor = ParentColor;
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
void TControl::SetLeft(Integer Value) { SetBounds(Value, GetTop(), GetWidth(), GetHeight()); }
void TControl::SetTop(Integer Value) { SetBounds(GetLeft(), Value, GetWidth(), GetHeight()); }
void TControl::SetWidth(Integer Value) { SetBounds(GetLeft(), GetTop(), Value, GetHeight()); }
void TControl::SetHeight(Integer Value) { SetBounds(GetLeft(), GetTop(), GetWidth(), Value); }

// Negative sizes clamp to 0, so SetWidth(-5) gives width 0. An unchanged rectangle returns early,
// so no move or resize events are sent.
void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    if (AWidth < 0) AWidth = 0;
    if (AHeight < 0) AHeight = 0;
    QRect r(ALeft, ATop, AWidth, AHeight);
    if (fWidget->geometry() == r) return;
    fWidget->setGeometry(r);
}

TRect TControl::GetBoundsRect() const
{
    return Bounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

Integer TControl::GetClientWidth() const { return fWidget->contentsRect().width(); }
Integer TControl::GetClientHeight() const { return fWidget->contentsRect().height(); }

// Keeps the frame size constant: with width 100 and client width 96, SetClientWidth(50) sets width
// 54.
void TControl::SetClientWidth(Integer Value)
{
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
    return dynamic_cast<TWinControl*>(fWidget->parentWidget());
}

// The flag stops the re-entry that setParent would cause through QtParentChanged. The saved
// position is restored after reparenting, and visibility is reapplied. With a new parent,
// ParentColor and ParentFont take the parent's values again.
void TControl::SetParent(QWidget* AParent)
{
    if (fInSetParent) return;
    TFlagScope inSetParent(fInSetParent);
    if (fWidget->parentWidget() != AParent) {
        QPoint pos = fWidget->pos();
        fWidget->setParent(AParent);
        fWidget->move(pos);
    }
    if (AParent) {
        if (fVisible) fWidget->setVisible(true);
        if (fParentColor) CMParentColorChanged();
        if (fParentFont) CMParentFontChanged();
    }
}

// Mirrors reparenting done directly on the Qt widget into SetParent. It is ignored while SetParent
// is itself reparenting.
void TControl::QtParentChanged()
{
    if (fInSetParent) return;
    GuardEvent([&] { SetParent(fWidget->parentWidget()); }, this);
}

// Returns early only when both the flag and the widget's visibility relative to its parent already
// match. A parentless non-window control only records fVisible to be shown, and SetParent shows it
// once it gets a parent.
void TControl::SetVisible(bool Value)
{
    if (fVisible == Value && fWidget->isVisibleTo(fWidget->parentWidget() ? fWidget->parentWidget() : fWidget) == Value)
        return;
    fVisible = Value;
    // A control without a parent has no window of its own (forms handle themselves).
    if (fWidget->parentWidget() || fWidget->windowType() == Qt::Window || !Value) fWidget->setVisible(Value);
}

bool TControl::IsShowing() const
{
    return fWidget->isVisible();
}

// WA_ForceDisabled is the widget's own setting, so a control inside a disabled parent still
// reports enabled.
bool TControl::GetEnabled() const
{
    return !fWidget->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::SetEnabled(bool Value)
{
    if (GetEnabled() == Value) return;
    fWidget->setEnabled(Value);
    CMEnabledChanged();
}

// A colour with no valid QColor leaves the palette alone. The update is skipped when the Active
// and Disabled entries of the role already hold the colour as a set brush, which avoids needless
// palette-change events.
void TControl::ApplyColorToWidget()
{
    QColor c = ColorToQColor(fColor);
    if (!c.isValid()) return;
    QPalette pal = fWidget->palette();
    QPalette::ColorRole role = ColorRole();
    if (pal.color(QPalette::Active, role) == c && pal.color(QPalette::Disabled, role) == c
        && pal.isBrushSet(QPalette::Active, role))
        return;
    pal.setColor(role, c);
    fWidget->setPalette(pal);
}

// The font colour goes to the Text, WindowText and ButtonText roles of the Active and Inactive
// groups only, so the Disabled group keeps its greyed look. The palette is rewritten only when
// some entry differs or is unset.
void TControl::ApplyFontToWidget()
{
    QFont qf = fFont->ToQFont();
    if (!(fWidget->font() == qf)) fWidget->setFont(qf);
    QColor c = ColorToQColor(fFont->GetColor());
    if (!c.isValid()) return;
    QPalette pal = fWidget->palette();
    bool changed = false;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            if (pal.color(g, r) != c || !pal.isBrushSet(g, r)) {
                pal.setColor(g, r, c);
                changed = true;
            }
    if (changed) fWidget->setPalette(pal);
}

// An explicit colour ends ParentColor. Children that follow their parent's colour are updated
// after the widget.
void TControl::SetColor(TColor Value)
{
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
    if (Value) CMParentColorChanged();
}

// clNone means no colour to take. A non-control parent gives the colour of its widget's background
// role.
TColor TControl::ParentColorValue() const
{
    QWidget* p = fWidget->parentWidget();
    if (!p) return clNone;
    // A parent control being destroyed (its owned components are told on the way) has
    // no colour to give.
    if (auto* pc = dynamic_cast<TControl*>(p)) return IsLive(pc) ? pc->GetColor() : clNone;
    return QColorToColor(p->palette().color(p->backgroundRole()));
}

void TControl::CMParentColorChanged()
{
    if (!fParentColor) return;
    TColor c = ParentColorValue();
    if (c == clNone || c == fColor) return;
    fColor = c;
    ApplyColorToWidget();
    NotifyChildren(true, false);
    CMColorChanged();
}

// For a control parent, the whole font is copied, colour included. For a plain Qt parent, this
// control's own font is kept as the base and only the Qt font is laid over it, so the font colour
// is kept.
bool TControl::ParentFontValue(TFont& Font) const
{
    QWidget* p = fWidget->parentWidget();
    if (!p) return false;
    if (auto* pc = dynamic_cast<TControl*>(p)) {
        if (!IsLive(pc)) return false; // going away: nothing to follow
        Font.Assign(*pc->GetFont());
        return true;
    }
    Font.Assign(*fFont);
    Font.AssignQFont(p->font());
    return true;
}

void TControl::SetFont(const TFont* Value)
{
    if (Value) fFont->Assign(*Value);
}

void TControl::SetParentFont(bool Value)
{
    if (Value == fParentFont) return;
    fParentFont = Value;
    if (Value) CMParentFontChanged();
}

// fInParentFont tells FontChanged, which the Assign triggers through OnChange, that this change
// keeps ParentFont. Any other font change clears it.
void TControl::CMParentFontChanged()
{
    if (!fParentFont) return;
    TFont f;
    if (!ParentFontValue(f)) return;
    TFlagScope inParentFont(fInParentFont);
    fFont->Assign(f);
}

// During destruction the font still reaches the widget, but children and CMFontChanged are not
// told.
void TControl::FontChanged()
{
    if (!fInParentFont) fParentFont = false;
    ApplyFontToWidget();
    if (Destroying()) return;
    NotifyChildren(false, true);
    CMFontChanged();
}

// Walks the widget's direct children. Non-control children and controls already being destroyed
// are skipped; each of the others re-reads what changed.
void TControl::NotifyChildren(bool ColorChanged, bool FontChangedToo)
{
    for (QObject* o : fWidget->children()) {
        auto* c = dynamic_cast<TControl*>(o);
        if (!IsLive(c)) continue;
        if (ColorChanged) c->CMParentColorChanged();
        if (FontChangedToo) c->CMParentFontChanged();
    }
}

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
    if (fPopupMenu) fPopupMenu->RemoveFreeNotification(this);
    fPopupMenu = Value;
    if (fPopupMenu) fPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fPopupMenu) fPopupMenu = nullptr;
}

// With ShowHint off the tooltip is empty but fHint is kept, so SetShowHint(true) brings it back.
void TControl::SetHint(const String& Value)
{
    fHint = Value;
    fWidget->setToolTip(fShowHint ? QString::fromStdU16String(fHint) : QString());
}

void TControl::SetShowHint(bool Value)
{
    fShowHint = Value;
    SetHint(fHint);
}

void TControl::SetCursor(TCursor Value)
{
    fCursor = Value;
    if (Value == crDefault)
        fWidget->unsetCursor();
    else
        fWidget->setCursor(CursorToQt(Value));
}

// Invalidate queues a paint; Repaint and Update both paint immediately.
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

// OnContextPopup runs first and may claim the event. Otherwise an AutoPopup menu opens at the
// click's screen position with this control as its PopupComponent.
void TControl::DoContextPopup(TPoint MousePos, bool& Handled)
{
    if (fOnContextPopup) fOnContextPopup(this, MousePos, Handled);
    if (Handled) return;
    if (fPopupMenu && fPopupMenu->GetAutoPopup()) {
        TPoint p = ClientToScreen(MousePos);
        fPopupMenu->SetPopupComponent(this);
        fPopupMenu->Popup(p.X, p.Y);
        Handled = true;
    }
}

namespace {

// Only the left, right and middle buttons map. The dispatchers drop events from any other button.
bool MouseButtonOf(Qt::MouseButton B, TMouseButton& Out)
{
    switch (B) {
    case Qt::LeftButton: Out = mbLeft; return true;
    case Qt::RightButton: Out = mbRight; return true;
    case Qt::MiddleButton: Out = mbMiddle; return true;
    default: return false;
    }
}

} // namespace

// fMousePressed records a left press in this control, so that the matching release can decide on
// Click.
void TControl::DispatchMousePress(QMouseEvent* E)
{
    TMouseButton b;
    if (!MouseButtonOf(E->button(), b)) return;
    if (b == mbLeft) fMousePressed = true;
    QPoint p = E->position().toPoint();
    GuardEvent([&] { MouseDown(b, ShiftStateFromQt(E->modifiers(), E->buttons()), p.x(), p.y()); }, this);
}

// The QPointer detects a widget destroyed by OnMouseUp. Click needs an earlier left press, a
// release inside the widget and ClickOnMouseUp; a press that drags out and releases at (-3, 10)
// gives no Click.
void TControl::DispatchMouseRelease(QMouseEvent* E)
{
    TMouseButton b;
    if (!MouseButtonOf(E->button(), b)) return;
    QPoint p = E->position().toPoint();
    QPointer<QWidget> alive(fWidget);
    GuardEvent([&] { MouseUp(b, ShiftStateFromQt(E->modifiers(), E->buttons()), p.x(), p.y()); }, this);
    if (!alive || Destroying()) return;
    bool click = b == mbLeft && fMousePressed && fWidget->rect().contains(p) && ClickOnMouseUp();
    if (b == mbLeft) fMousePressed = false;
    if (click) GuardEvent([&] { Click(); }, this);
}

// The double-click becomes a MouseDown with ssDouble, followed by DblClick. Setting fMousePressed
// lets the release that follows also produce a Click.
void TControl::DispatchMouseDoubleClick(QMouseEvent* E)
{
    TMouseButton b;
    if (!MouseButtonOf(E->button(), b)) return;
    QPoint p = E->position().toPoint();
    QPointer<QWidget> alive(fWidget);
    TShiftState s = ShiftStateFromQt(E->modifiers(), E->buttons());
    s.Include(ssDouble);
    if (b == mbLeft) fMousePressed = true;
    GuardEvent([&] { MouseDown(b, s, p.x(), p.y()); }, this);
    if (!alive || Destroying()) return;
    if (b == mbLeft) GuardEvent([&] { DblClick(); }, this);
}

void TControl::DispatchMouseMove(QMouseEvent* E)
{
    QPoint p = E->position().toPoint();
    GuardEvent([&] { MouseMove(ShiftStateFromQt(E->modifiers(), E->buttons()), p.x(), p.y()); }, this);
}

// The flag prevents a second enter without a leave. At design time the state is still tracked but
// no handler runs.
void TControl::DispatchEnter()
{
    if (fMouseInControl) return;
    fMouseInControl = true;
    if (IsDesigning()) return;
    GuardEvent([&] { CMMouseEnter(); }, this);
}

void TControl::DispatchLeave()
{
    if (!fMouseInControl) return;
    fMouseInControl = false;
    if (IsDesigning()) return;
    GuardEvent([&] { CMMouseLeave(); }, this);
}

// Device allows painting onto a widget other than fWidget. fPaintCanvas points at this stack
// canvas only for the duration of the call; Reset clears it on every exit. Pass selects the client
// paint, the frame paint or both.
void TControl::DispatchPaint(QPaintEvent*, QWidget* Device, TPaintPass Pass)
{
    QPainter painter(Device ? Device : fWidget);
    TCanvas canvas(&painter);
    canvas.SetFont(fFont.get());
    canvas.GetBrush()->SetColor(fColor);
    fPaintCanvas = &canvas;
    struct Reset {
        TCanvas*& p;
        ~Reset() { p = nullptr; }
    } reset{fPaintCanvas};
    if (Pass != TPaintPass::Frame) GuardEvent([&] { Paint(canvas); }, this);
    if (Pass != TPaintPass::Client) GuardEvent([&] { WMNCPaint(canvas); }, this);
}

void TControl::DispatchResize()
{
    GuardEvent([&] { Resize(); }, this);
}

void TControl::DispatchChange(QEvent*) {}

namespace {

// Watches the popup a context-menu request opened and, once it has hidden, runs the
// control's AfterContextPopup from the event loop: Qt hides a menu before it runs the
// chosen command, which then runs first. A popup destroyed without hiding counts too.
class TContextPopupWatch final : public QObject {
public:
    // Parented to the popup, the watch is destroyed with it, and its destructor then runs Finish,
    // which covers a popup destroyed without being hidden.
    TContextPopupWatch(QWidget* Popup, TControl* Control) : QObject(Popup), fControl(Control)
    {
        Popup->installEventFilter(this);
    }
    ~TContextPopupWatch() override { Finish(); }

protected:
    // Returning false lets the popup handle its own Hide. deleteLater removes the watch after the
    // event has been delivered.
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Hide && Watched == parent()) {
            Finish();
            deleteLater();
        }
        return false;
    }

private:
    // fDone makes the callback fire at most once. Queuing it lets the chosen menu command run
    // first, and the liveness check inside covers a control freed in the meantime.
    void Finish()
    {
        if (fDone) return;
        fDone = true;
        TControl* control = fControl;
        if (!TControl::IsLive(control)) return;
        // The control's widget is the context: the call is dropped if the control goes first.
        QMetaObject::invokeMethod(
            control->Widget(), [control] { if (TControl::IsLive(control)) control->DispatchAfterContextPopup(); },
            Qt::QueuedConnection);
    }

    TControl* const fControl;
    bool fDone = false;
};

} // namespace

// Recording the active popup beforehand separates a popup newly opened by the handler or OwnMenu
// from one that was already showing. OwnMenu runs only when OnContextPopup and the PopupMenu left
// the event unhandled.
void TControl::DispatchContextMenu(QContextMenuEvent* E, const std::function<void()>& OwnMenu)
{
    QPointer<QWidget> alive(fWidget);
    const QPointer<QWidget> before(QApplication::activePopupWidget());
    bool handled = false;
    QPoint p = E->pos();
    GuardEvent([&] { DoContextPopup({p.x(), p.y()}, handled); }, this);
    if (!alive || Destroying()) return;
    if (!handled) {
        OwnMenu();
        if (!alive || Destroying()) return;
    }
    // If a new popup is still visible, AfterContextPopup waits for it to hide; otherwise, for
    // example when no menu opened or it has already closed, it runs at once.
    QWidget* popup = QApplication::activePopupWidget();
    if (popup && popup != before.data() && popup->isVisible()) new TContextPopupWatch(popup, this);
    else DispatchAfterContextPopup();
}

void TControl::DispatchAfterContextPopup()
{
    GuardEvent([&] { AfterContextPopup(); }, this);
}

} // namespace tarvik
