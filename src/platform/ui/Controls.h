#pragma once
// The control layer's base classes. A control is a QWidget (so it sits in any Qt layout)
// and a TComponent (its owner decides its lifetime; the Qt parent only places it). Either
// side may delete it first. Qt events arrive at the control as the platform's messages
// and virtual operations: keys as virtual-key codes and typed characters, focus changes
// as enter and exit processing, mouse and paint hooks. Every Qt override runs its body
// in an exception guard (EventGuard.h), so no exception unwinds through Qt.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Dialogs.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Graphics.h"
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace tarvik {

// -- Virtual-key codes

constexpr Word VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04;
constexpr Word VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14;
constexpr Word VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23;
constexpr Word VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;
constexpr Word VK_SELECT = 0x29, VK_PRINT = 0x2A, VK_EXECUTE = 0x2B, VK_SNAPSHOT = 0x2C;
constexpr Word VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F;
constexpr Word VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D;
constexpr Word VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD3 = 0x63, VK_NUMPAD4 = 0x64;
constexpr Word VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67, VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69;
constexpr Word VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D;
constexpr Word VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F;
constexpr Word VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75;
constexpr Word VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;
constexpr Word VK_F24 = 0x87;
constexpr Word VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;
constexpr Word VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD;
constexpr Word VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB;
constexpr Word VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE;

enum TShiftStateFlag : Byte { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

enum TMouseButton : Byte { mbLeft, mbRight, mbMiddle };

// -- Window styles (what "re-create the window" applies; see TWinControl::CreateParams)

constexpr Cardinal WS_TABSTOP = 0x00010000, WS_BORDER = 0x00800000, WS_DISABLED = 0x08000000;
constexpr Cardinal WS_VISIBLE = 0x10000000, WS_CHILD = 0x40000000;
constexpr Cardinal WS_EX_CLIENTEDGE = 0x00000200;
constexpr Cardinal ES_LEFT = 0x0000, ES_CENTER = 0x0001, ES_RIGHT = 0x0002, ES_MULTILINE = 0x0004;
constexpr Cardinal ES_UPPERCASE = 0x0008, ES_LOWERCASE = 0x0010, ES_PASSWORD = 0x0020;
constexpr Cardinal ES_AUTOVSCROLL = 0x0040, ES_AUTOHSCROLL = 0x0080, ES_NOHIDESEL = 0x0100;
constexpr Cardinal ES_READONLY = 0x0800, ES_WANTRETURN = 0x1000, ES_NUMBER = 0x2000;

struct TCreateParams {
    Cardinal Style = 0;
    Cardinal ExStyle = 0;
};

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

// -- Callback types

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// -- Keys: Qt to the platform, and the reverse for simulation

// Virtual-key code of a Qt key event; 0 when the key has none.
Word VirtualKeyFromQt(const QKeyEvent& Event);
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton);
// The characters a key press types, computed from key and modifiers: Ctrl+A..Z give
// 1..26, Enter 13 (Ctrl+Enter 10), Esc 27, Backspace 8 (Ctrl+Backspace 127), Tab 9;
// arrows, function keys and Alt combinations type nothing. Qt's text is used only for
// printable characters.
String KeyCharsFromQt(const QKeyEvent& Event);
// Qt key and modifiers for a virtual-key code (US layout).
Qt::Key QtKeyFromVirtualKey(Word Key);
Qt::KeyboardModifiers QtModifiersFromShift(TShiftState Shift);
// Sends a full key press and release to Target as the keyboard would (US layout).
void SendKeyClick(QWidget* Target, Word Key, TShiftState Shift = {});
// Types each character of Text into Target as key presses.
void SendText(QWidget* Target, StringView Text);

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
    // True when the control handled the request (the Qt base is then not called).
    bool DispatchContextMenu(QContextMenuEvent* E);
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

// ============================================================================
// TWinControl: a control that can hold the focus and receives the keyboard.
//
// Key pipeline for every key press: CNKeyDown (the key-down notification, sees every
// key first, including Tab) -> KeyDown -> the platform's default key handling -> for
// each typed character KeyPress -> the platform's default character handling. Setting
// Key to 0 in CNKeyDown or KeyDown swallows the key (no default handling, no
// character); setting the character to 0 in KeyPress swallows it. Key release: KeyUp.
//
// Focus: when the focus moves between controls of one window, DoExit runs on each
// control that no longer contains the focus (innermost first), then DoEnter on each that
// newly does (outermost first). Switching windows runs neither. An exception from DoExit
// is shown through Application->HandleException and the focus goes back to the control.
class TWinControl : public TControl {
public:
    TWinControl(TComponent* AOwner, QWidget* Self);
    ~TWinControl() override;

    bool GetTabStop() const { return fTabStop; }
    void SetTabStop(bool Value);
    Integer GetTabOrder() const;
    void SetTabOrder(Integer Value);
    // Tab and Shift+Tab go through the key pipeline instead of moving the focus.
    bool GetWantTabs() const { return fWantTabs; }
    void SetWantTabs(bool Value) { fWantTabs = Value; }

    bool CanFocus() const;
    // True when this control has the focus itself.
    bool Focused() const;
    // True when the focus is on this control or inside it.
    bool ContainsFocus() const;
    // Focuses the control (activating its window); raises EInvalidOperation when it is
    // disabled or invisible.
    virtual void SetFocus();

    // Child controls of this layer, in Qt child order.
    Integer ControlCount() const;
    TControl* Controls(Integer Index) const;
    bool ContainsControl(const TControl* Control) const;

    // Moves the focus to the next (or previous) control in tab order after CurControl
    // (the focused control when null), wrapping around; with CheckTabStop only controls
    // whose TabStop is set. This is "focus the next/previous control" (WM_NEXTDLGCTL).
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    QWidget* FindNextWidget(QWidget* Current, bool GoForward, bool CheckTabStop) const;

    // "Re-create the window": re-applies the style (CreateParams), colours and font,
    // then repaints.
    void RecreateWnd();
    // Applies the window style once, when the control first gets a parent or shows
    // (the platform creates its window then).
    void HandleNeeded();
    void SetParent(QWidget* AParent) override;
    QWidget* Handle() const { return fWidget; }
    bool HandleAllocated() const { return true; }

    // Runs a key through the pipeline as if typed (key-down, characters, key-up).
    void PerformKey(Word Key, TShiftState Shift = {});
    // WM_CHAR: runs KeyPress and the default character handling for one character now.
    void PerformChar(Char Key);
    // Posts WM_CHAR: the character is handled from the event loop (editing started by
    // typing). Safe if the control is destroyed before then.
    void PostChar(Char Key);

    const TNotifyEvent& GetOnEnter() const { return fOnEnter; }
    void SetOnEnter(TNotifyEvent Value) { fOnEnter = std::move(Value); }
    const TNotifyEvent& GetOnExit() const { return fOnExit; }
    void SetOnExit(TNotifyEvent Value) { fOnExit = std::move(Value); }
    const TKeyEvent& GetOnKeyDown() const { return fOnKeyDown; }
    void SetOnKeyDown(TKeyEvent Value) { fOnKeyDown = std::move(Value); }
    const TKeyPressEvent& GetOnKeyPress() const { return fOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent Value) { fOnKeyPress = std::move(Value); }
    const TKeyEvent& GetOnKeyUp() const { return fOnKeyUp; }
    void SetOnKeyUp(TKeyEvent Value) { fOnKeyUp = std::move(Value); }

    // True between DoEnter and DoExit.
    bool Entered() const { return fEntered; }
    // How the last focus arrived (Qt reason); lets enter processing tell clicks apart.
    Qt::FocusReason LastFocusReason() const { return fLastFocusReason; }

    // -- Qt glue (TQtControl)
    void DispatchKeyPress(QKeyEvent* E);
    void DispatchKeyRelease(QKeyEvent* E);
    // Tab/Backtab arrive here first; true when the event was consumed.
    bool DispatchTabKey(QKeyEvent* E);
    bool DispatchCustomEvent(QEvent* E);
    void DispatchFocusIn(QFocusEvent* E);
    void DispatchFocusOut(QFocusEvent* E);

    // Called on the window's control when the focused control of the window changed.
    virtual void FocusedControlChanged(TWinControl* Control) {}

    // Enter and exit processing (public so that the focus tracker can run them).
    virtual void DoEnter();
    virtual void DoExit();

protected:
    virtual void CNKeyDown(Word& Key, TShiftState Shift) {}
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyPress(Char& Key);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    // The platform's handling of a key-down that was not swallowed (caret moves,
    // Delete, Shift+Insert...). Event is the original Qt event; Key the final code.
    virtual void DefaultKeyDown(QKeyEvent* Event, Word Key);
    // The platform's handling of a typed character that was not swallowed.
    virtual void DefaultKeyChar(Char Key);
    // The focus message itself (WM_SETFOCUS / WM_KILLFOCUS), before enter/exit.
    virtual void WMSetFocus() {}
    virtual void WMKillFocus() {}

    virtual void CreateParams(TCreateParams& Params);
    // Applies Params to the Qt widget; the base applies WS_BORDER-independent state only.
    virtual void CreateWnd(const TCreateParams& Params) {}

    // Reach the Qt base class (implemented by TQtControl).
    virtual void QtKeyPress(QKeyEvent* E) = 0;
    virtual void QtKeyRelease(QKeyEvent* E) = 0;
    void ForwardKey(QKeyEvent* Event, Word Key, TShiftState Shift, const QString& Text);
    void ApplyFocusPolicy();
    virtual Qt::FocusPolicy TabStopPolicy(bool TabStop) const;

private:
    friend class TFocusTracker;
    void RunKeyDown(QKeyEvent* E, bool SkipNotification);

    bool fTabStop = true;
    bool fWantTabs = false;
    bool fEntered = false;
    bool fExiting = false;
    bool fWndCreated = false;
    Qt::FocusReason fLastFocusReason = Qt::OtherFocusReason;
    TNotifyEvent fOnEnter, fOnExit;
    TKeyEvent fOnKeyDown, fOnKeyUp;
    TKeyPressEvent fOnKeyPress;

protected:
    void InitTabStop(bool Value);
};

// The form (or other window) that holds a control, as a windowed control; null when
// the control is not in a window of this layer.
TWinControl* GetParentWindow(const TControl* Control);

// ============================================================================
// Qt glue: one class per Qt widget type, joining the Qt base (first, destroyed last) and
// the control base (second, destroyed first), and routing Qt's virtual handlers to the
// control's dispatchers.
template <class QBase, class CBase = TWinControl>
class TQtControl : public QBase, public CBase {
public:
    explicit TQtControl(TComponent* AOwner) : QBase(nullptr), CBase(AOwner, static_cast<QWidget*>(this)) {}
    ~TQtControl() override { this->BeginDestroy(); }

protected:
    // Whether destruction began. Qt may deliver events while the control base is being
    // torn down, so this asks the registry through the pointer alone, without a member
    // call on the half-destroyed base.
    bool Gone() const { return !TControl::IsLive(static_cast<const CBase*>(this)); }

    static constexpr bool IsWin = std::is_base_of_v<TWinControl, CBase>;
    // Scroll areas get their content's paint events from the viewport.
    static constexpr bool IsScrollArea = std::is_base_of_v<QAbstractScrollArea, QBase>;

    bool event(QEvent* e) override
    {
        if constexpr (IsScrollArea) {
            // The widget's own paint (frame, scroll-bar corner) bypasses paintEvent.
            if (e->type() == QEvent::Paint && !Gone()) {
                bool r = QBase::event(e);
                if (!Gone()) this->DispatchPaint(static_cast<QPaintEvent*>(e), this, TControl::TPaintPass::Frame);
                return r;
            }
        }
        if (!Gone()) {
            if constexpr (IsWin) {
                if (e->type() == QEvent::KeyPress && this->DispatchTabKey(static_cast<QKeyEvent*>(e))) return true;
                if (e->type() >= QEvent::User && this->DispatchCustomEvent(e)) return true;
            }
            if (e->type() == QEvent::ParentChange) {
                bool r = QBase::event(e);
                this->QtParentChanged();
                return r;
            }
        }
        return QBase::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if constexpr (IsWin) {
            if (!Gone()) { this->DispatchKeyPress(e); return; }
        }
        QBase::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if constexpr (IsWin) {
            if (!Gone()) { this->DispatchKeyRelease(e); return; }
        }
        QBase::keyReleaseEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QBase::focusInEvent(e);
        if constexpr (IsWin) {
            if (!Gone()) this->DispatchFocusIn(e);
        }
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QBase::focusOutEvent(e);
        if constexpr (IsWin) {
            if (!Gone()) this->DispatchFocusOut(e);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        QBase::mousePressEvent(e);
        if (!Gone()) this->DispatchMousePress(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QBase::mouseReleaseEvent(e);
        if (!Gone()) this->DispatchMouseRelease(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QBase::mouseDoubleClickEvent(e);
        if (!Gone()) this->DispatchMouseDoubleClick(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        QBase::mouseMoveEvent(e);
        if (!Gone()) this->DispatchMouseMove(e);
    }
    void enterEvent(QEnterEvent* e) override
    {
        QBase::enterEvent(e);
        if (!Gone()) this->DispatchEnter();
    }
    void leaveEvent(QEvent* e) override
    {
        QBase::leaveEvent(e);
        if (!Gone()) this->DispatchLeave();
    }
    void paintEvent(QPaintEvent* e) override
    {
        QBase::paintEvent(e);
        if (Gone()) return;
        if constexpr (IsScrollArea) this->DispatchPaint(e, this->viewport(), TControl::TPaintPass::Client);
        else this->DispatchPaint(e);
    }
    void showEvent(QShowEvent* e) override
    {
        QBase::showEvent(e);
        if constexpr (IsWin) {
            if (!Gone()) this->HandleNeeded();
        }
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QBase::resizeEvent(e);
        if (!Gone()) this->DispatchResize();
    }
    void changeEvent(QEvent* e) override
    {
        QBase::changeEvent(e);
        if (!Gone()) this->DispatchChange(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (!Gone() && this->DispatchContextMenu(e)) return;
        QBase::contextMenuEvent(e);
    }

    // TWinControl's way back to the Qt base.
    void QtKeyPress(QKeyEvent* e)
    {
        QBase::keyPressEvent(e);
    }
    void QtKeyRelease(QKeyEvent* e)
    {
        QBase::keyReleaseEvent(e);
    }
};

} // namespace tarvik
