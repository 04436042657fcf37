#pragma once
// Forms (top-level windows), the application object and the screen.
#include "platform/ui/Controls.h"
#include <QWidget>
#include <exception>
#include <vector>

class QApplication;

namespace tarvik {

enum TPosition : Byte {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter
};
enum TCloseAction : Byte { caNone, caHide, caFree, caMinimize };
enum TModalResult : Integer { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// A top-level window. Its Qt parent is none; its owner (usually Application) destroys
// it. Width/Height and ClientWidth/ClientHeight both give the client area.
//
// Building a form in code: create the child controls in the derived constructor (owned
// by the form, parented to it or to a panel) and set the callbacks there. OnCreate runs
// from AfterConstruction, which CreateForm calls, or on first show otherwise. A derived
// form that wants the platform's loading state calls BeginLoading() first in its
// constructor; AfterConstruction then ends it (Loaded on every component) before
// OnCreate. An exception from OnCreate (or from Loaded) is shown through
// Application->HandleException; CreateForm and Show never raise it. OnDestroy runs from
// BeforeDestruction (called by the application before it
// frees a form, else by the destructor).
class TForm : public TQtControl<QWidget> {
public:
    explicit TForm(TComponent* AOwner = nullptr);
    ~TForm() override;

    void AfterConstruction();
    void BeforeDestruction();

    String GetCaption() const;
    void SetCaption(const String& Value);
    TPosition GetPosition() const { return fPosition; }
    void SetPosition(TPosition Value) { fPosition = Value; }
    TFormBorderStyle GetBorderStyle() const { return fBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);

    // The focused control of the form (or the one to focus when it is shown).
    TWinControl* GetActiveControl() const;
    void SetActiveControl(TWinControl* Value);

    // "Focus the next/previous control" (WM_NEXTDLGCTL with wParam 0 = next, 1 = previous).
    void NextDlgCtl(bool Previous) { SelectNext(GetActiveControl(), !Previous, true); }

    void Close();
    // Shows the form modally and returns its ModalResult.
    Integer ShowModal();
    Integer GetModalResult() const { return fModalResult; }
    void SetModalResult(Integer Value);
    bool Active() const;

    const TNotifyEvent& GetOnCreate() const { return fOnCreate; }
    void SetOnCreate(TNotifyEvent Value) { fOnCreate = std::move(Value); }
    const TNotifyEvent& GetOnDestroy() const { return fOnDestroy; }
    void SetOnDestroy(TNotifyEvent Value) { fOnDestroy = std::move(Value); }
    const TNotifyEvent& GetOnShow() const { return fOnShow; }
    void SetOnShow(TNotifyEvent Value) { fOnShow = std::move(Value); }
    const TNotifyEvent& GetOnHide() const { return fOnHide; }
    void SetOnHide(TNotifyEvent Value) { fOnHide = std::move(Value); }
    const TCloseEvent& GetOnClose() const { return fOnClose; }
    void SetOnClose(TCloseEvent Value) { fOnClose = std::move(Value); }
    const TCloseQueryEvent& GetOnCloseQuery() const { return fOnCloseQuery; }
    void SetOnCloseQuery(TCloseQueryEvent Value) { fOnCloseQuery = std::move(Value); }

    void FocusedControlChanged(TWinControl* Control) override;
    void SetParent(QWidget* AParent) override;

protected:
    // A click on the form's background leaves the focus where it is.
    Qt::FocusPolicy TabStopPolicy(bool TabStop) const override { return TabStop ? Qt::TabFocus : Qt::NoFocus; }
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual bool CloseQuery();
    virtual void DoClose(TCloseAction& Action);

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void PlaceWindow();
    // Moves the window so that its frame lies on the screen's free area where it can.
    void KeepOnScreen();

    TPosition fPosition = poDesigned;
    TFormBorderStyle fBorderStyle = bsSizeable;
    QPointer<QWidget> fActiveControl;
    Integer fModalResult = mrNone;
    bool fCreated = false;
    bool fDestroyed = false;
    bool fPlaced = false;
    bool fInModal = false;
    TNotifyEvent fOnCreate, fOnDestroy, fOnShow, fOnHide;
    TCloseEvent fOnClose;
    TCloseQueryEvent fOnCloseQuery;
};

// The form that holds Control (its window), or null.
TForm* GetParentForm(const TControl* Control);

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception_ptr& Error)>;

// The application: owns the forms created through CreateForm, runs the event loop and
// shows unhandled exceptions.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Installs the Qt message box and the screen cursor as the runtime's services. The
    // QApplication must exist (or use the overload, which creates one when needed).
    void Initialize();
    void Initialize(int& argc, char** argv);

    // Creates a form owned by the application; the first becomes the main form.
    template <class T>
    void CreateForm(T*& Reference)
    {
        Reference = new T(this);
        if (!fMainForm) fMainForm = Reference;
        Reference->AfterConstruction();
    }
    TForm* GetMainForm() const { return fMainForm; }

    // Shows the main form and runs the event loop until it closes; then frees the forms
    // and the QApplication that Initialize(argc, argv) made, if it made one.
    void Run();
    void Terminate();
    bool Terminated() const { return fTerminated; }
    void ProcessMessages();

    // Shows the exception in flight (call from a catch block) or the one given: through
    // OnException when assigned, else as an error box with its message. Never throws.
    void HandleException(TObject* Sender);
    void HandleException(TObject* Sender, const std::exception_ptr& Error);
    void ShowException(const std::exception_ptr& Error);
    // The message shown for an exception.
    static String ExceptionMessage(const std::exception_ptr& Error);

    const TExceptionEvent& GetOnException() const { return fOnException; }
    void SetOnException(TExceptionEvent Value) { fOnException = std::move(Value); }
    const String& GetTitle() const { return fTitle; }
    void SetTitle(const String& Value) { fTitle = Value; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TForm* fMainForm = nullptr;
    bool fTerminated = false;
    bool fInHandler = false;
    String fTitle;
    TExceptionEvent fOnException;
    std::unique_ptr<QApplication> fOwnApp;
};

// The screen: cursor, size and the live forms.
class TScreen : public TComponent {
public:
    TScreen();

    // crDefault shows each control's own cursor; anything else overrides them all.
    TCursor GetCursor() const { return fCursor; }
    void SetCursor(TCursor Value);
    Integer GetWidth() const;
    Integer GetHeight() const;
    Integer GetPixelsPerInch() const { return ScreenPixelsPerInch; }
    TForm* GetActiveForm() const;
    TWinControl* GetActiveControl() const;
    Integer FormCount() const;
    TForm* Forms(Integer Index) const;

    // Called by forms as they come and go.
    void AddForm(TForm* Form);
    void RemoveForm(TForm* Form);

private:
    TCursor fCursor = crDefault;
    bool fOverridden = false;
    std::vector<TForm*> fForms;
};

// Global access: `Application->Run()`, `Screen->SetCursor(crHourGlass)`. Both objects are
// created on first use and live until the process ends.
struct TApplicationRef {
    TApplication* operator->() const { return get(); }
    operator TApplication*() const { return get(); }
    TApplication* get() const;
};
struct TScreenRef {
    TScreen* operator->() const { return get(); }
    operator TScreen*() const { return get(); }
    TScreen* get() const;
};
inline constexpr TApplicationRef Application{};
inline constexpr TScreenRef Screen{};

} // namespace tarvik
