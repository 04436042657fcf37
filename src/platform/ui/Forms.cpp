/*
 * Implements forms, the application object and the screen on top of Qt widgets. A TForm turns Qt's
 * show, hide and close events into its OnShow, OnHide, OnCloseQuery and OnClose callbacks, each
 * run through GuardEvent so that an exception is reported instead of escaping into Qt; OnCreate
 * and OnDestroy run at most once, guarded by fCreated and fDestroyed. ShowModal spins a local
 * event loop until fModalResult is set, the form hides or is freed, or the application terminates;
 * hiding or closing turns an unset result into mrCancel. TApplication owns the forms, runs the
 * loop and sends exceptions to OnException or an error box, while TScreen lists the forms alive.
 */
#include "platform/ui/Forms.h"
#include "platform/ui/FocusTracker.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/UiDialogs.h"
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstdio>

namespace tarvik {

// ============================================================================
// Exception guard

void HandleGuardedException(std::exception_ptr Error, TObject* Sender) noexcept
{
    // The function is noexcept, so anything that still escapes HandleException is caught here and
    // only noted on stderr; a throw out of a noexcept function would end the process.
    try {
        Application->HandleException(Sender, Error);
    } catch (...) {
        std::fputs("Unhandled error while reporting an error\n", stderr);
    }
}

// ============================================================================
// TForm

TForm::TForm(TComponent* AOwner) : TQtControl<QWidget>(AOwner)
{
    setWindowFlags(Qt::Window);
    // Closing must not delete the widget: whether a form is freed is decided in closeEvent from
    // the close action, through deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    InitColor(clBtnFace, false);
    InitParentFont(false);
    InitTabStop(false);
    // The form stays in Screen's list until its destructor removes it.
    Screen->AddForm(this);
}

TForm::~TForm()
{
    // BeginDestroy comes first so that, through Destroying(), the show, hide and close handlers
    // stop running the form's callbacks while the form is torn down.
    BeginDestroy();
    BeforeDestruction();
    Screen->RemoveForm(this);
    // A modal loop still waiting on this form reads mrCancel rather than mrNone.
    if (fInModal) fModalResult = mrCancel;
}

void TForm::AfterConstruction()
{
    if (fCreated) return;
    // The flag is set before OnCreate runs, so a show started from inside OnCreate, or a later
    // first show, does not run it a second time, even when OnCreate failed.
    fCreated = true;
    // OnCreate runs from CreateForm and from the first show: a failure is shown like any
    // other event's, and the form stays usable.
    GuardEvent(
        [&] {
            // A loading state begun in the derived constructor ends here, so every component's
            // Loaded runs before OnCreate.
            if (IsLoading()) EndLoading();
            DoCreate();
        },
        this);
}

void TForm::BeforeDestruction()
{
    if (fDestroyed) return;
    // Run calls this before deleting a form and the destructor calls it again; the flag keeps
    // OnDestroy to one run.
    fDestroyed = true;
    // OnDestroy only runs for a form whose creation stage ran.
    if (fCreated) GuardEvent([&] { DoDestroy(); }, this);
}

void TForm::DoCreate()
{
    if (fOnCreate) fOnCreate(this);
}

void TForm::DoDestroy()
{
    if (fOnDestroy) fOnDestroy(this);
}

void TForm::DoShow()
{
    if (fOnShow) fOnShow(this);
}

void TForm::DoHide()
{
    if (fOnHide) fOnHide(this);
}

bool TForm::CloseQuery()
{
    // The handler may clear canClose; without a handler the form may close.
    bool canClose = true;
    if (fOnCloseQuery) fOnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction& Action)
{
    if (fOnClose) fOnClose(this, Action);
}

String TForm::GetCaption() const
{
    return windowTitle().toStdU16String();
}

void TForm::SetCaption(const String& Value)
{
    setWindowTitle(QString::fromStdU16String(Value));
}

void TForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (Value == fBorderStyle) return;
    fBorderStyle = Value;
    Qt::WindowFlags flags = Qt::Window;
    switch (Value) {
    // bsNone keeps a sizeable top-level window and only drops the frame; bsSingle and bsDialog
    // replace the window type with a fixed-size dialog.
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsSingle:
    case bsDialog: flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool; break;
    case bsSizeable: break;
    }
    // Changing a widget's window flags hides it in Qt, so a form that was showing is shown again.
    bool shown = isVisible();
    setWindowFlags(flags);
    if (shown) show();
}

void TForm::SetParent(QWidget* AParent)
{
    if (AParent) {
        TWinControl::SetParent(AParent);
        return;
    }
    // A form that loses its parent becomes a top-level window again at the position it had.
    if (parentWidget()) {
        QPoint pos = this->pos();
        QWidget::setParent(nullptr, Qt::Window);
        move(pos);
    }
}

TWinControl* TForm::GetActiveControl() const
{
    return dynamic_cast<TWinControl*>(fActiveControl.data());
}

void TForm::SetActiveControl(TWinControl* Value)
{
    if (!Value) {
        fActiveControl = nullptr;
        return;
    }
    // Kept as a QPointer to the widget, so a control freed later reads back as null from
    // GetActiveControl.
    fActiveControl = Value->Widget();
    if (isVisible() && Value->CanFocus()) Value->SetFocus();
    else Value->Widget()->setFocus(Qt::OtherFocusReason); // taken when the form shows
}

void TForm::FocusedControlChanged(TWinControl* Control)
{
    // The form itself taking the focus does not overwrite the remembered control.
    if (Control && Control != this) fActiveControl = Control->Widget();
}

bool TForm::Active() const
{
    return isActiveWindow();
}

void TForm::PlaceWindow()
{
    // Placement happens on the first show only; later shows keep where the window was moved to.
    if (fPlaced) return;
    fPlaced = true;
    QRect area;
    switch (fPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        // For poOwnerFormCenter the owner must itself be a form; when there is no such form, or it
        // is this form, the primary screen's free area is used instead.
        TForm* other = fPosition == poMainFormCenter ? Application->GetMainForm() : dynamic_cast<TForm*>(GetOwner());
        if (other && other != this) area = other->frameGeometry();
        else if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
        break;
    }
    default: break;
    }
    // Example: a free area of 1920×1040 at the origin has centre (959, 519), so a 400×300 form
    // moves to (759, 369). Positions without a case leave area invalid and the form where it is.
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
    KeepOnScreen();
}

void TForm::KeepOnScreen()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s || isMaximized() || isFullScreen()) return;
    const QRect avail = s->availableGeometry();
    QRect frame = frameGeometry();
    // Before the first show the window system may not have framed the window yet: allow
    // for a title bar above the client area.
    if (frame == geometry()) frame.setTop(frame.top() - style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    // A window designed for a larger screen moves up and left as far as it hangs over the
    // edge, but never past the top-left corner of the screen's free area.
    const int dx = std::max(0, std::min(frame.right() - avail.right(), frame.left() - avail.left()));
    const int dy = std::max(0, std::min(frame.bottom() - avail.bottom(), frame.top() - avail.top()));
    if (dx || dy) move(pos() - QPoint(dx, dy));
}

void TForm::showEvent(QShowEvent* e)
{
    TQtControl<QWidget>::showEvent(e);
    if (Destroying()) return;
    GuardEvent(
        [&] {
            // A form not made through CreateForm gets its OnCreate here, before placement and
            // OnShow.
            AfterConstruction();
            PlaceWindow();
            DoShow();
        },
        this);
}

void TForm::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (Destroying()) return;
    GuardEvent([&] { DoHide(); }, this);
    // A modal form hidden without a result ends its ShowModal with mrCancel.
    if (fInModal && fModalResult == mrNone) fModalResult = mrCancel;
}

void TForm::closeEvent(QCloseEvent* e)
{
    // During teardown the close goes through untouched and no callback runs.
    if (Destroying()) {
        QWidget::closeEvent(e);
        return;
    }
    bool accept = false;
    bool freeIt = false;
    GuardEvent(
        [&] {
            // The control being edited is left first: a value it refuses keeps the window
            // open, with the control and what was typed.
            if (!TFocusTracker::LeaveInside(this, false)) return;
            if (!CloseQuery()) return;
            // The main form frees by default, any other form hides.
            TCloseAction action = (Application->GetMainForm() == this) ? caFree : caHide;
            DoClose(action);
            switch (action) {
            case caNone: return;
            case caHide: accept = true; break;
            // The main form is not deleted here: Terminate ends the event loop and Run frees it
            // with the other forms.
            case caFree: accept = true; freeIt = Application->GetMainForm() != this; break;
            case caMinimize: showMinimized(); return;
            }
        },
        this);
    // An exception from any step leaves accept false, so the window stays open.
    if (!accept) {
        e->ignore();
        return;
    }
    e->accept();
    if (fInModal && fModalResult == mrNone) fModalResult = mrCancel;
    if (Application->GetMainForm() == this) Application->Terminate();
    // deleteLater, because the form is still inside its own event handler.
    if (freeIt) deleteLater();
}

void TForm::Close()
{
    QWidget::close();
}

void TForm::SetModalResult(Integer Value)
{
    fModalResult = Value;
    // Hiding ends the ShowModal loop, which checks both the result and visibility; outside a modal
    // run the value is only stored.
    if (fInModal && Value != mrNone) hide();
}

Integer TForm::ShowModal()
{
    if (fInModal || isVisible()) throw EInvalidOperation(u"Cannot make a visible window modal");
    fModalResult = mrNone;
    fInModal = true;
    // Detects that the form was freed during the loop (for example by a caFree close), after which
    // no member may be touched.
    QPointer<QWidget> alive(this);
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    while (alive && fModalResult == mrNone && isVisible() && !Application->Terminated())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (!alive) return mrCancel;
    fInModal = false;
    setWindowModality(Qt::NonModal);
    if (isVisible()) hide();
    return fModalResult;
}

TForm* GetParentForm(const TControl* Control)
{
    if (!Control) return nullptr;
    // The top-level widget holding the control; null when that window is not a TForm.
    return dynamic_cast<TForm*>(Control->Widget()->window());
}

// ============================================================================
// TApplication

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    // Without a Qt application the forms can no longer be destroyed safely.
    if (!QCoreApplication::instance())
        while (ComponentCount() > 0) RemoveComponent(Components(ComponentCount() - 1));
}

void TApplication::Initialize()
{
    // The quit setting applies only when the Qt application is a QApplication.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(true);
    InstallUiServices();
}

void TApplication::Initialize(int& argc, char** argv)
{
    // QApplication keeps referring to argc and argv, which must stay valid while fOwnApp lives.
    if (!QCoreApplication::instance()) fOwnApp = std::make_unique<QApplication>(argc, argv);
    Initialize();
}

void TApplication::Run()
{
    fTerminated = false;
    if (fMainForm && !fMainForm->IsShowing()) fMainForm->Show();
    // No main form means no event loop; a Terminate during the main form's first show skips the
    // loop as well.
    if (QCoreApplication::instance() && fMainForm && !fTerminated) QCoreApplication::exec();
    fTerminated = true;
    // The application owns its forms; free them while Qt is still there.
    while (ComponentCount() > 0) {
        TComponent* c = Components(ComponentCount() - 1);
        // OnDestroy runs while the other forms and Qt still exist; the destructor then skips it
        // through fDestroyed. Forms are freed from the last component to the first.
        if (auto* f = dynamic_cast<TForm*>(c)) f->BeforeDestruction();
        delete c;
    }
    fMainForm = nullptr;
    // The Qt application made by Initialize ends with the loop, as it would in a main()
    // scope: its platform layer then releases what it holds (fontconfig's configuration
    // among them) instead of leaving it to the process's end.
    fOwnApp.reset();
}

void TApplication::Terminate()
{
    fTerminated = true;
    // Also ends any ShowModal loop, since those check Terminated.
    if (QCoreApplication::instance()) QCoreApplication::quit();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Clears the main form when it leaves the application, so GetMainForm never returns a freed
    // form.
    if (Operation == opRemove && AComponent == fMainForm) fMainForm = nullptr;
}

String TApplication::ExceptionMessage(const std::exception_ptr& Error)
{
    if (!Error) return {};
    try {
        // Rethrowing is the only way to learn the stored exception's type; a null pointer gives an
        // empty message.
        std::rethrow_exception(Error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return FromUtf8(e.what());
    } catch (...) {
        return u"Unknown error";
    }
}

void TApplication::ShowException(const std::exception_ptr& Error)
{
    String text = ExceptionMessage(Error);
    try {
        ShowMessageBox(mtError, text);
    } catch (...) {
        // When the box itself fails (for example without a GUI), the message still reaches stderr.
        std::fprintf(stderr, "Error: %s\n", ToUtf8(text).c_str());
    }
}

void TApplication::HandleException(TObject* Sender)
{
    HandleException(Sender, std::current_exception());
}

void TApplication::HandleException(TObject* Sender, const std::exception_ptr& Error)
{
    if (!Error) return;
    // fInHandler stops recursion: an exception reported from inside OnException goes straight to
    // the error box, and an OnException that throws leaves the original error to the box as well.
    if (fOnException && !fInHandler) {
        fInHandler = true;
        bool ok = true;
        try {
            fOnException(Sender, Error);
        } catch (...) {
            ok = false;
        }
        fInHandler = false;
        if (ok) return;
    }
    ShowException(Error);
}

TApplication* TApplicationRef::get() const
{
    // Lives until the process ends; Run frees the forms while Qt is still there.
    static TApplication* app = new TApplication();
    return app;
}

// ============================================================================
// TScreen

TScreen::TScreen() = default;

void TScreen::SetCursor(TCursor Value)
{
    if (Value == fCursor) return;
    fCursor = Value;
    // Without a GUI application the value is only stored.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    // Qt keeps override cursors on a stack; fOverridden keeps at most one entry of this screen on
    // it, which later values replace and crDefault pops.
    if (Value == crDefault) {
        if (fOverridden) QGuiApplication::restoreOverrideCursor();
        fOverridden = false;
    } else if (fOverridden) {
        QGuiApplication::changeOverrideCursor(QCursor(CursorToQt(Value)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(CursorToQt(Value)));
        fOverridden = true;
    }
}

Integer TScreen::GetWidth() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    // The primary screen's full geometry, or 0 when there is no screen.
    return s ? s->geometry().width() : 0;
}

Integer TScreen::GetHeight() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

TForm* TScreen::GetActiveForm() const
{
    return dynamic_cast<TForm*>(QApplication::activeWindow());
}

TWinControl* TScreen::GetActiveControl() const
{
    // Walks up from the focused widget, so a focused inner Qt child maps to the control that
    // contains it; null when nothing has the focus.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* c = dynamic_cast<TWinControl*>(w)) return c;
    return nullptr;
}

Integer TScreen::FormCount() const
{
    return static_cast<Integer>(fForms.size());
}

TForm* TScreen::Forms(Integer Index) const
{
    if (Index < 0 || Index >= FormCount()) throw EListError(u"Form index out of bounds");
    return fForms[static_cast<std::size_t>(Index)];
}

void TScreen::AddForm(TForm* Form)
{
    fForms.push_back(Form);
}

void TScreen::RemoveForm(TForm* Form)
{
    // Removes every occurrence; a form not in the list leaves it unchanged.
    fForms.erase(std::remove(fForms.begin(), fForms.end(), Form), fForms.end());
}

TScreen* TScreenRef::get() const
{
    static TScreen* screen = new TScreen();
    return screen;
}

} // namespace tarvik
