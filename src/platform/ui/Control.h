#pragma once
// TControl, the base of every control of the layer. A control is a QWidget (so it sits in
// any Qt layout) and a TComponent (its owner decides its lifetime; the Qt parent only
// places it). Either side may delete it first. Mouse, paint, resize and context-menu
// events arrive as the platform's virtual operations and notices.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Dialogs.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Keys.h"
#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tarvik {

enum TMouseButton : Byte { mbLeft, mbRight, mbMiddle };

// -- Cursors beyond the runtime's four

constexpr TCursor crNone = -1, crCross = -3, crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9, crUpArrow = -10, crDrag = -12, crNoDrop = -13, crHSplit = -14;
constexpr TCursor crVSplit = -15, crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19;
constexpr TCursor crHelp = -20, crHandPoint = -21, crSizeAll = -22, crSize = -22;
Qt::CursorShape CursorToQt(TCursor Cursor);

// -- Shared enumerations of the controls

enum TAlignment : Byte { taLeftJustify, taRightJustify, taCenter };
enum TFormBorderStyle : Byte { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle; // controls use bsNone and bsSingle
enum TEditCharCase : Byte { ecNormal, ecUpperCase, ecLowerCase };

// -- Callback types of every control

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

class TPopupMenu;
class TWinControl;

// ============================================================================
// TControl: properties and hooks shared by every control of the layer.
class TControl : public TComponent {
public:
    TControl(TComponent* AOwner, QWidget* Self);
    ~TControl() override;

    // The Qt side of the control.
    QWidget* Widget() const { return fWidget; }

    // -- position and size (relative to the Qt parent)
    Integer GetLeft() const;
    void SetLeft(Integer Value);
    Integer GetTop() const;
    void SetTop(Integer Value);
    Integer GetWidth() const;
    void SetWidth(Integer Value);
    Integer GetHeight() const;
    void SetHeight(Integer Value);
    virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
    TRect GetBoundsRect() const;
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    Integer GetClientWidth() const;
    void SetClientWidth(Integer Value);
    Integer GetClientHeight() const;
    void SetClientHeight(Integer Value);
    TRect GetClientRect() const;
    TPoint ClientToScreen(TPoint P) const;
    TPoint ScreenToClient(TPoint P) const;

    // -- parent: the Qt parent widget. Setting it places the control (and shows it when
    // Visible); derived controls extend the setter. Placing the widget through a Qt
    // layout also runs the setter.
    QWidget* GetParent() const;
    virtual void SetParent(QWidget* AParent);
    // The parent when it is a windowed control of this layer.
    TWinControl* GetParentControl() const;

    bool GetVisible() const { return fVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every parent shown.
    bool IsShowing() const;

    bool GetEnabled() const;
    virtual void SetEnabled(bool Value);

    // -- colour and font; ParentColor/ParentFont take them from the parent and follow it.
    // Setting a different Color or any font attribute ends the link to the parent.
    TColor GetColor() const { return fColor; }
    void SetColor(TColor Value);
    bool GetParentColor() const { return fParentColor; }
    void SetParentColor(bool Value);
    // The control listens to its font's OnChange; do not replace that callback, override
    // CMFontChanged instead (it runs after every font change).
    TFont* GetFont() const { return fFont.get(); }
    virtual void SetFont(const TFont* Value);
    bool GetParentFont() const { return fParentFont; }
    void SetParentFont(bool Value);

    TPopupMenu* GetPopupMenu() const { return fPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    const String& GetHint() const { return fHint; }
    void SetHint(const String& Value);
    bool GetShowHint() const { return fShowHint; }
    void SetShowHint(bool Value);
    TCursor GetCursor() const { return fCursor; }
    void SetCursor(TCursor Value);

    void Invalidate();
    void Repaint();
    void Refresh() { Repaint(); }
    void Update();
    void BringToFront();
    void SendToBack();

    // -- callbacks
    const TNotifyEvent& GetOnClick() const { return fOnClick; }
    void SetOnClick(TNotifyEvent Value) { fOnClick = std::move(Value); }
    const TNotifyEvent& GetOnDblClick() const { return fOnDblClick; }
    void SetOnDblClick(TNotifyEvent Value) { fOnDblClick = std::move(Value); }
    const TMouseEvent& GetOnMouseDown() const { return fOnMouseDown; }
    void SetOnMouseDown(TMouseEvent Value) { fOnMouseDown = std::move(Value); }
    const TMouseEvent& GetOnMouseUp() const { return fOnMouseUp; }
    void SetOnMouseUp(TMouseEvent Value) { fOnMouseUp = std::move(Value); }
    const TMouseMoveEvent& GetOnMouseMove() const { return fOnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent Value) { fOnMouseMove = std::move(Value); }
    const TNotifyEvent& GetOnMouseEnter() const { return fOnMouseEnter; }
    void SetOnMouseEnter(TNotifyEvent Value) { fOnMouseEnter = std::move(Value); }
    const TNotifyEvent& GetOnMouseLeave() const { return fOnMouseLeave; }
    void SetOnMouseLeave(TNotifyEvent Value) { fOnMouseLeave = std::move(Value); }
    const TNotifyEvent& GetOnResize() const { return fOnResize; }
    void SetOnResize(TNotifyEvent Value) { fOnResize = std::move(Value); }
    const TContextPopupEvent& GetOnContextPopup() const { return fOnContextPopup; }
    void SetOnContextPopup(TContextPopupEvent Value) { fOnContextPopup = std::move(Value); }

    // -- notices (the platform's CM_ messages); public so composites can send them
    virtual void CMEnabledChanged();
    virtual void CMFontChanged();
    virtual void CMColorChanged();
    virtual void CMMouseEnter();
    virtual void CMMouseLeave();
    // The parent's colour or font changed (or the parent itself did).
    virtual void CMParentColorChanged();
    virtual void CMParentFontChanged();

    // Mouse over the control (between CMMouseEnter and CMMouseLeave).
    bool MouseInControl() const { return fMouseInControl; }

    // True once destruction began; Qt events are then passed to Qt only.
    bool Destroying() const { return !IsLive(this); }
    // Whether Control is a control that exists and is not being destroyed. Safe on a
    // pointer to a control whose destruction is under way (it is not dereferenced).
    static bool IsLive(const TControl* Control);

    // -- Qt glue: called by the Qt overrides (TQtControl); not for general use.
    void DispatchMousePress(QMouseEvent* E);
    void DispatchMouseRelease(QMouseEvent* E);
    void DispatchMouseDoubleClick(QMouseEvent* E);
    void DispatchMouseMove(QMouseEvent* E);
    void DispatchEnter();
    void DispatchLeave();
    // Which hooks a paint runs: a scroll area paints its client (Paint) on the viewport
    // and its frame (WMNCPaint) on the widget itself.
    enum class TPaintPass : Byte { All, Client, Frame };
    void DispatchPaint(QPaintEvent* E, QWidget* Device = nullptr, TPaintPass Pass = TPaintPass::All);
    void DispatchResize();
    void DispatchChange(QEvent* E);
    // A context-menu request: DoContextPopup, then (unless it handled the request)
    // OwnMenu, the Qt widget's own menu; then AfterContextPopup, once the menu that
    // showed has closed.
    void DispatchContextMenu(QContextMenuEvent* E, const std::function<void()>& OwnMenu);
    void DispatchAfterContextPopup();
    void BeginDestroy();

    // The canvas of the paint in progress (inside Paint/WMNCPaint), else null. Frame
    // painters use it; outside a paint they ask for a repaint instead.
    TCanvas* GetPaintCanvas() const { return fPaintCanvas; }

protected:
    // -- dynamic operations, in the platform's style
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
    virtual void Resize();
    // Context-menu request (WM_CONTEXTMENU): the base asks OnContextPopup, then shows
    // PopupMenu when it has AutoPopup. Set Handled to refuse or to claim the request;
    // unhandled requests get the Qt widget's own menu.
    virtual void DoContextPopup(TPoint MousePos, bool& Handled);
    // The context-menu request is over: the menu it showed (PopupMenu, the control's own
    // menu, or one an OnContextPopup handler opened) has closed and the command chosen
    // from it has run; straight after DoContextPopup when no menu showed. Runs once per
    // request, from the event loop after the menu closed.
    virtual void AfterContextPopup() {}
    // Drawing after the Qt widget painted itself: first Paint (the control's own
    // content), then WMNCPaint (frames drawn over the whole widget, window coordinates).
    // On a scroll area Paint draws on the viewport (viewport coordinates) and WMNCPaint
    // on the widget under the viewport, so only its frame area shows.
    virtual void Paint(TCanvas& Canvas) {}
    virtual void WMNCPaint(TCanvas& Canvas) {}
    // Whether a left mouse-up inside the control raises Click.
    virtual bool ClickOnMouseUp() const { return true; }

    // Qt palette role that carries the control's Color (Base for edits, Window for
    // panels and forms, Button for buttons).
    virtual QPalette::ColorRole ColorRole() const { return QPalette::Window; }
    virtual void ApplyColorToWidget();
    virtual void ApplyFontToWidget();
    // The Qt parent changed behind our back (layouts): run the parent setter.
    void QtParentChanged();

    void Notification(TComponent* AComponent, TOperation Operation) override;
    void FontChanged();
    TColor ParentColorValue() const;
    bool ParentFontValue(TFont& Font) const;
    void NotifyChildren(bool ColorChanged, bool FontChanged);

    QWidget* const fWidget;

private:
    std::unique_ptr<TFont> fFont;
    TColor fColor = clBtnFace;
    bool fParentColor = true;
    bool fParentFont = true;
    bool fVisible = true;
    bool fShowHint = false;
    bool fMouseInControl = false;
    bool fInParentFont = false;
    bool fInSetParent = false;
    bool fMousePressed = false;
    TPopupMenu* fPopupMenu = nullptr;
    String fHint;
    TCursor fCursor = crDefault;
    TCanvas* fPaintCanvas = nullptr;
    TNotifyEvent fOnClick, fOnDblClick, fOnMouseEnter, fOnMouseLeave, fOnResize;
    TMouseEvent fOnMouseDown, fOnMouseUp;
    TMouseMoveEvent fOnMouseMove;
    TContextPopupEvent fOnContextPopup;

protected:
    // Start colour for controls whose ParentColor starts false.
    void InitColor(TColor Value, bool ParentColor);
    void InitParentFont(bool ParentFont) { fParentFont = ParentFont; }
};

} // namespace tarvik
