#pragma once
// TWinControl, a control that can hold the focus and receives the keyboard, and the
// window style it is created with.
#include "platform/ui/Control.h"
#include <QFocusEvent>
#include <QKeyEvent>

namespace tarvik {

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

// -- Callback types of the keyboard

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;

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
    // Called during DoExit: the control refuses to be left (its value was refused and
    // the person told why). The control stays entered and gets the focus back, however
    // the exit came about; where the focus happens to be meanwhile (a modal box, no
    // active window) decides nothing.
    void RefuseExit() { fExitRefused = true; }
    // Whether the last exit processing was refused (read while OnExit runs, or after).
    bool ExitRefused() const { return fExitRefused; }
    // The next time the focus leaves this control, its exit processing and that of the
    // controls inside it is skipped: an edit being discarded leaves without converting
    // or checking what it holds.
    void DiscardExit() { fDiscardExit = true; }
    // Takes back a DiscardExit that has not been used up.
    void KeepExit() { fDiscardExit = false; }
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
    // Whether this exit is to be skipped (DiscardExit here or on a control around it);
    // a control's own mark is used up by its exit.
    bool TakeDiscardedExit();

    bool fTabStop = true;
    bool fWantTabs = false;
    bool fEntered = false;
    bool fExiting = false;
    bool fDiscardExit = false;
    bool fExitRefused = false;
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

} // namespace tarvik
