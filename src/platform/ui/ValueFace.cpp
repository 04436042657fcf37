#include "platform/ui/ValueFace.h"
#include "platform/ui/ComboBox.h"
#include "platform/rtl/Classes.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FocusTracker.h"
#include <QApplication>
#include <QMetaMethod>
#include <QValidator>
#include <utility>

namespace tarvik {

namespace {

// Same type and same value; all invalid values are the same.
bool SameValue(const QVariant& A, const QVariant& B)
{
    if (A.isValid() != B.isValid()) return false;
    return !A.isValid() || (A.metaType() == B.metaType() && A == B);
}

TObject* SenderOf(QWidget* W)
{
    return dynamic_cast<TObject*>(W);
}

bool ChangingEvent(const QEvent& E)
{
    switch (E.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

} // namespace

// ============================================================================
// TValueFace

void TValueFace::ValueNotice()
{
    // Reading a value may convert and store it: that is no change.
    if (fReading) return;
    if (fDepth > 0) {
        fDirty = true;
        return;
    }
    Settle();
}

void TValueFace::LeaveScope()
{
    if (--fDepth == 0 && std::exchange(fDirty, false)) Settle();
}

void TValueFace::Settle()
{
    if (!FaceListened() || !FaceLive()) {
        // Nobody listens: the value reported starts anew with the next listener.
        fKnown = false;
        return;
    }
    QVariant value;
    try {
        TReading reading(*this);
        value = FaceValue();
    } catch (...) {
        return; // a value that cannot be read now is reported when it can
    }
    const bool null = !value.isValid();
    if (!fKnown) {
        fReported = value;
        fReportedNull = null;
        fKnown = true;
        return;
    }
    const bool valueChanged = !SameValue(value, fReported);
    const bool nullChanged = null != fReportedNull;
    if (!valueChanged && !nullChanged) return;
    // Reported before the signals go out: a receiver that changes the value again gets
    // its own signal.
    fReported = value;
    fReportedNull = null;
    QWidget* self = FaceWidget();
    GuardEvent([&] { EmitFaceSignals(valueChanged, value, nullChanged, null); }, SenderOf(self));
}

void TValueFace::Listening() noexcept
{
    if (!FaceLive()) return;
    try {
        TReading reading(*this);
        fReported = FaceValue();
        fReportedNull = !fReported.isValid();
        fKnown = true;
    } catch (...) {
        fKnown = false;
    }
}

QVariant TValueFace::ReadValue() noexcept
{
    QVariant value;
    if (FaceLive())
        GuardEvent(
            [&] {
                TReading reading(*this);
                value = FaceValue();
            },
            SenderOf(FaceWidget()));
    return value;
}

void TValueFace::WriteValue(const QVariant& Value) noexcept
{
    if (!FaceLive()) return;
    QWidget* self = FaceWidget();
    QPointer<QWidget> alive(self);
    ++fDepth;
    GuardEvent(
        [&] {
            SetFaceValue(Value);
            ValueNotice();
        },
        SenderOf(self));
    if (alive) LeaveScope();
}

bool TValueFace::ReadNull() noexcept
{
    return !ReadValue().isValid();
}

void TValueFace::WriteNull(bool Value) noexcept
{
    if (!FaceLive()) return;
    QWidget* self = FaceWidget();
    QPointer<QWidget> alive(self);
    ++fDepth;
    GuardEvent(
        [&] {
            SetFaceNull(Value);
            ValueNotice();
        },
        SenderOf(self));
    if (alive) LeaveScope();
}

TValueFace::TEventScopes::TEventScopes(QWidget* Self, const QEvent& E)
{
    if (!ChangingEvent(E)) return;
    for (QWidget* w = Self; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto* face = dynamic_cast<TValueFace*>(w)) {
            ++face->fDepth;
            fEntered.emplace_back(w);
        }
    }
}

TValueFace::TEventScopes::~TEventScopes()
{
    for (const QPointer<QWidget>& w : fEntered)
        if (auto* face = dynamic_cast<TValueFace*>(w.data())) face->LeaveScope();
}

// ============================================================================
// The Q_OBJECT faces

namespace {

template <class Face>
bool IsFaceSignal(const QMetaMethod& Signal)
{
    return Signal == QMetaMethod::fromSignal(&Face::valueChanged) || Signal == QMetaMethod::fromSignal(&Face::nullChanged);
}

template <class Face>
void Emit(Face& F, bool ValueChanged, const QVariant& Value, bool NullChanged, bool Null)
{
    QPointer<Face> alive(&F);
    if (ValueChanged) emit F.valueChanged(Value);
    if (NullChanged && alive) emit F.nullChanged(Null);
}

} // namespace

// -- TValueLineEdit

// Qt's view of whether the text is acceptable, from the control's own rule. It never
// answers Invalid, so no keystroke is refused by it: typing is the control's business.
// fixup is Qt's "this text is being committed and is not acceptable": from a delegate's
// Enter or Tab (the focus still in the control, the control not handling the key
// itself), the person is told why as when leaving, and the control keeps the focus.
class TValueLineEdit::TAcceptance final : public QValidator {
public:
    explicit TAcceptance(TValueLineEdit& Edit) : QValidator(&Edit), fEdit(Edit) {}

    State validate(QString& Input, int&) const override
    {
        if (Input != fEdit.text()) return Intermediate; // a change on its way in: not judged
        bool acceptable = true;
        GuardEvent([&] { acceptable = fEdit.FaceAcceptable(); }, SenderOf(&fEdit));
        return acceptable ? Acceptable : Intermediate;
    }

    void fixup(QString&) const override
    {
        if (fEdit.fOwnEvents > 0 || QApplication::focusWidget() != &fEdit) return;
        GuardEvent([&] { TFocusTracker::LeaveInside(&fEdit); }, SenderOf(&fEdit));
    }

private:
    TValueLineEdit& fEdit;
};

TValueLineEdit::TValueLineEdit(QWidget* Parent) : QLineEdit(Parent)
{
    setValidator(new TAcceptance(*this));
}

bool TValueLineEdit::event(QEvent* e)
{
    TEventScopes scopes(this, *e);
    ++fOwnEvents;
    struct Leave {
        QPointer<TValueLineEdit> Self;
        ~Leave()
        {
            if (Self) --Self->fOwnEvents;
        }
    } leave{this};
    return QLineEdit::event(e);
}

void TValueLineEdit::connectNotify(const QMetaMethod& Signal)
{
    QLineEdit::connectNotify(Signal);
    if (IsFaceSignal<TValueLineEdit>(Signal)) Listening();
}

bool TValueLineEdit::FaceListened() const
{
    static const QMetaMethod value = QMetaMethod::fromSignal(&TValueLineEdit::valueChanged);
    static const QMetaMethod null = QMetaMethod::fromSignal(&TValueLineEdit::nullChanged);
    return isSignalConnected(value) || isSignalConnected(null);
}

void TValueLineEdit::EmitFaceSignals(bool ValueChanged, const QVariant& Value, bool NullChanged, bool Null)
{
    Emit(*this, ValueChanged, Value, NullChanged, Null);
}

// -- TValueComboBox

TValueComboBox::TValueComboBox(QWidget* Parent) : detail::TQtComboBox(Parent)
{
    fIndexNotice = connect(this, &QComboBox::currentIndexChanged, this, [this](int) { ValueNotice(); });
    fTextNotice = connect(this, &QComboBox::editTextChanged, this, [this](const QString&) { ValueNotice(); });
}

TValueComboBox::~TValueComboBox()
{
    // The control below is gone: no notice may reach it while QComboBox is taken down.
    disconnect(fIndexNotice);
    disconnect(fTextNotice);
}

bool TValueComboBox::event(QEvent* e)
{
    TEventScopes scopes(this, *e);
    return detail::TQtComboBox::event(e);
}

void TValueComboBox::connectNotify(const QMetaMethod& Signal)
{
    detail::TQtComboBox::connectNotify(Signal);
    if (IsFaceSignal<TValueComboBox>(Signal)) Listening();
}

bool TValueComboBox::FaceListened() const
{
    static const QMetaMethod value = QMetaMethod::fromSignal(&TValueComboBox::valueChanged);
    static const QMetaMethod null = QMetaMethod::fromSignal(&TValueComboBox::nullChanged);
    return isSignalConnected(value) || isSignalConnected(null);
}

void TValueComboBox::EmitFaceSignals(bool ValueChanged, const QVariant& Value, bool NullChanged, bool Null)
{
    Emit(*this, ValueChanged, Value, NullChanged, Null);
}

// -- TValueFrame

bool TValueFrame::event(QEvent* e)
{
    if (fReportingFocusLeft && e->type() == QEvent::FocusOut) return true;
    TEventScopes scopes(this, *e);
    return QFrame::event(e);
}

void TValueFrame::connectNotify(const QMetaMethod& Signal)
{
    QFrame::connectNotify(Signal);
    if (IsFaceSignal<TValueFrame>(Signal)) Listening();
}

void TValueFrame::ReportFocusLeft()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus))) return; // it came back
    if (TFocusTracker::ExitPending(this)) return; // a part refused to be left
    QPointer<QWidget> alive(this);
    fReportingFocusLeft = true;
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(this, &out);
    if (alive) fReportingFocusLeft = false;
}

bool TValueFrame::FaceListened() const
{
    static const QMetaMethod value = QMetaMethod::fromSignal(&TValueFrame::valueChanged);
    static const QMetaMethod null = QMetaMethod::fromSignal(&TValueFrame::nullChanged);
    return isSignalConnected(value) || isSignalConnected(null);
}

void TValueFrame::EmitFaceSignals(bool ValueChanged, const QVariant& Value, bool NullChanged, bool Null)
{
    Emit(*this, ValueChanged, Value, NullChanged, Null);
}

} // namespace tarvik
