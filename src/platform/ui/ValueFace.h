#pragma once
// The face a control shows to Qt's property system, so that QDataWidgetMapper, item
// delegates and Designer bind it as they bind Qt's own widgets:
//   value         (QVariant, the USER property) the control's value; an invalid QVariant
//                 while the control is null. Writing an invalid or null QVariant
//                 (QVariant::isNull(): also the empty QVariant of a type that item
//                 delegates write for a missing model value) makes the control null.
//   null          (bool) whether the value is null.
//   valueChanged  once per real change of the value, whatever made it (typing, a pick,
//                 a write from code); never for a write that leaves the value as it was.
//   nullChanged   likewise for the null state.
// Templates cannot carry Q_OBJECT, so each Qt base of the controls (QLineEdit, the combo
// box's QComboBox, QFrame) gets one Q_OBJECT class that declares the properties and the
// signals and forwards to TValueFace, the small interface the controls implement: here
// TValueLineEdit and TValueFrame, in ComboBox.h TValueComboBox (over the combo box's Qt
// base).
// The plain controls of this layer answer with their text; the suite's editors answer
// with their typed value.
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <utility>
#include <vector>

namespace tarvik {

// Whether Value stands for "no value".
inline bool IsNullValue(const QVariant& Value)
{
    return !Value.isValid() || Value.isNull();
}

// ============================================================================
// TValueFace: the interface behind the properties, and the change bookkeeping.
//
// Change notices: a control calls ValueNotice() wherever its value or null state may
// have changed (more often than needed does no harm). While anyone listens to the
// signals, a notice compares the value with the one last reported and signals a
// difference. A notice inside an open TValueScope waits for the outermost scope to end:
// every input event a control receives (and each of its parents that has a face) is one
// scope, as is every property write, so one key press or one write signals once however
// many steps it takes.
class TValueFace {
public:
    TValueFace(const TValueFace&) = delete;
    TValueFace& operator=(const TValueFace&) = delete;

    // The value as Qt sees it: an invalid QVariant while null.
    virtual QVariant FaceValue() = 0;
    // Takes Value (IsNullValue: the null state). A value a control cannot take never
    // leaves the one shown before: the suite's editors become null.
    virtual void SetFaceValue(const QVariant& Value) = 0;
    // Enters or leaves the null state (a control that cannot be null clears on true).
    virtual void SetFaceNull(bool Value) = 0;
    // Whether leaving the control now would keep what it holds: its text reads as a
    // value within its bounds. Asked silently (no message, no focus change). Line edits
    // answer Qt's hasAcceptableInput() with it, so Qt's own delegates (and so
    // QDataWidgetMapper) never take a value the control is going to refuse.
    virtual bool FaceAcceptable() { return true; }

    // The value or the null state may have changed.
    void ValueNotice();

    // Holds the notices of a change made in steps until the outermost scope ends; the
    // control outlives it.
    class TValueScope {
    public:
        explicit TValueScope(TValueFace& Face) : fFace(Face) { ++fFace.fDepth; }
        ~TValueScope() { fFace.LeaveScope(); }
        TValueScope(const TValueScope&) = delete;
        TValueScope& operator=(const TValueScope&) = delete;

    private:
        TValueFace& fFace;
    };

protected:
    TValueFace() = default;
    ~TValueFace() = default;

    // False once the control's destruction began: it takes no more notices.
    virtual bool FaceLive() const { return true; }

    // -- for the Q_OBJECT faces: the property accessors (no exception leaves them; an
    // error of the control is shown as the platform shows errors)
    QVariant ReadValue() noexcept;
    void WriteValue(const QVariant& Value) noexcept;
    bool ReadNull() noexcept;
    void WriteNull(bool Value) noexcept;
    // A receiver connected to one of the signals: the reported value starts from here.
    void Listening() noexcept;
    // The scopes of one input event (keys, mouse buttons, wheel, drop): the face's own
    // and those of its parents that have a face (a composite's value follows its
    // parts). Any of them may be destroyed by the event; those left settle at the end.
    class TEventScopes {
    public:
        TEventScopes(QWidget* Self, const QEvent& E);
        ~TEventScopes();
        TEventScopes(const TEventScopes&) = delete;
        TEventScopes& operator=(const TEventScopes&) = delete;

    private:
        std::vector<QPointer<QWidget>> fEntered; // innermost first
    };

private:
    virtual QWidget* FaceWidget() = 0;
    // Whether anyone listens to valueChanged or nullChanged.
    virtual bool FaceListened() const = 0;
    virtual void EmitFaceSignals(bool ValueChanged, const QVariant& Value, bool NullChanged, bool Null) = 0;

    void LeaveScope();
    void Settle();

    class TReading {
    public:
        explicit TReading(TValueFace& Face) : fFace(Face), fWas(std::exchange(Face.fReading, true)) {}
        ~TReading() { fFace.fReading = fWas; }

    private:
        TValueFace& fFace;
        bool fWas;
    };

    QVariant fReported;
    bool fReportedNull = true;
    bool fKnown = false;
    int fDepth = 0;
    bool fDirty = false;
    bool fReading = false;
};

// ============================================================================
// The Q_OBJECT faces over QLineEdit and QFrame.

class TValueLineEdit : public QLineEdit, public TValueFace {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(bool null READ isNull WRITE setNull NOTIFY nullChanged)

public:
    explicit TValueLineEdit(QWidget* Parent = nullptr);

    QVariant value() { return ReadValue(); }
    void setValue(const QVariant& Value) { WriteValue(Value); }
    bool isNull() { return ReadNull(); }
    void setNull(bool Value) { WriteNull(Value); }

signals:
    void valueChanged(const QVariant& value);
    void nullChanged(bool null);

protected:
    bool event(QEvent* e) override;
    void connectNotify(const QMetaMethod& Signal) override;

private:
    class TAcceptance;
    QWidget* FaceWidget() override { return this; }
    bool FaceListened() const override;
    void EmitFaceSignals(bool ValueChanged, const QVariant& Value, bool NullChanged, bool Null) override;

    int fOwnEvents = 0; // depth of the events this control is handling itself
};

// A composite (a panel of parts) takes no focus of its own: its parts have it. So that
// an event filter on it (an item delegate, QDataWidgetMapper) learns that the focus
// left the composite, as it would from a single widget, the composite calls
// ReportFocusLeft once the focus left it as a whole and its exit processing is done:
// the filters then see a FocusOut event, which the frame itself ignores.
class TValueFrame : public QFrame, public TValueFace {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(bool null READ isNull WRITE setNull NOTIFY nullChanged)

public:
    explicit TValueFrame(QWidget* Parent = nullptr) : QFrame(Parent) {}

    QVariant value() { return ReadValue(); }
    void setValue(const QVariant& Value) { WriteValue(Value); }
    bool isNull() { return ReadNull(); }
    void setNull(bool Value) { WriteNull(Value); }

signals:
    void valueChanged(const QVariant& value);
    void nullChanged(bool null);

protected:
    bool event(QEvent* e) override;
    void connectNotify(const QMetaMethod& Signal) override;
    void ReportFocusLeft();

private:
    QWidget* FaceWidget() override { return this; }
    bool FaceListened() const override;
    void EmitFaceSignals(bool ValueChanged, const QVariant& Value, bool NullChanged, bool Null) override;

    bool fReportingFocusLeft = false;
};

} // namespace tarvik
