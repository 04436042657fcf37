#pragma once
// Qt glue: one class per Qt widget type, joining the Qt base (first, destroyed last) and
// the control base (second, destroyed first), and routing Qt's virtual handlers to the
// control's dispatchers.
#include "platform/ui/WinControl.h"
#include <QAbstractScrollArea>
#include <QEnterEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <type_traits>

namespace tarvik {

namespace detail {

// The two bases; a windowed control also gets its way back to the Qt base's key handling
// (TWinControl's QtKeyPress and QtKeyRelease), which a plain control does not have.
template <class QBase, class CBase, bool Win = std::is_base_of_v<TWinControl, CBase>>
class TQtControlBase : public QBase, public CBase {
public:
    explicit TQtControlBase(TComponent* AOwner) : QBase(nullptr), CBase(AOwner, static_cast<QWidget*>(this)) {}
};

template <class QBase, class CBase>
class TQtControlBase<QBase, CBase, true> : public QBase, public CBase {
public:
    explicit TQtControlBase(TComponent* AOwner) : QBase(nullptr), CBase(AOwner, static_cast<QWidget*>(this)) {}

protected:
    void QtKeyPress(QKeyEvent* e) override { QBase::keyPressEvent(e); }
    void QtKeyRelease(QKeyEvent* e) override { QBase::keyReleaseEvent(e); }
};

} // namespace detail

template <class QBase, class CBase = TWinControl>
class TQtControl : public detail::TQtControlBase<QBase, CBase> {
public:
    explicit TQtControl(TComponent* AOwner) : detail::TQtControlBase<QBase, CBase>(AOwner) {}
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
        if (Gone()) QBase::contextMenuEvent(e);
        else this->DispatchContextMenu(e, [this, e] { QBase::contextMenuEvent(e); });
    }
};

} // namespace tarvik
