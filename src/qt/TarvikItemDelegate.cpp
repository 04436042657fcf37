#include "qt/TarvikItemDelegate.h"

#include <QMetaProperty>
#include "platform/rtl/Exceptions.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FocusTracker.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace tarvik {

namespace {

// W is Control or lies inside it; a drop-down list counts as inside the editor that
// opened it (its window's parent is that editor).
bool WidgetInside(const QWidget* W, const QWidget* Control)
{
    if (!Control) return false;
    for (; W; W = W->parentWidget())
        if (W == Control) return true;
    return false;
}

bool FocusInside(const QWidget* Control)
{
    return WidgetInside(QApplication::focusWidget(), Control);
}

QAbstractItemView* ViewOf(const QStyleOptionViewItem& Option, QWidget* Parent)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(Option.widget))) return view;
    for (QWidget* w = Parent; w; w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) return view;
    return nullptr;
}

bool MovesInView(Word Key)
{
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: return true;
    default: return false;
    }
}

} // namespace

// Receives the removal notices of the links the delegate knows.
class TNuvItemDelegate::TLinkWatch final : public TComponent {
public:
    explicit TLinkWatch(TNuvItemDelegate& Delegate) : fDelegate(Delegate) {}

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent) fDelegate.LinkGone(AComponent);
    }

private:
    TNuvItemDelegate& fDelegate;
};

TNuvItemDelegate::TNuvItemDelegate(QObject* Parent)
    : QStyledItemDelegate(Parent), fWatch(std::make_unique<TLinkWatch>(*this))
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* Now) { GuardEvent([&] { FocusChanged(Now); }); });
}

TNuvItemDelegate::~TNuvItemDelegate()
{
    if (fSession.Active()) fRetired.Add(fSession.Link, fSession.Control);
    fSession = TSession{};
    fRetired.FreeQuietly();
}

// -- links

TEditLink* TNuvItemDelegate::GetColumnLink(int Column) const
{
    const auto it = fColumnLinks.find(Column);
    return it == fColumnLinks.end() ? nullptr : it->second;
}

void TNuvItemDelegate::SetColumnLink(int Column, TEditLink* Link)
{
    if (!Link) {
        fColumnLinks.erase(Column);
        return;
    }
    fColumnLinks[Column] = Link;
    fWatch->FreeNotification(Link);
}

TEditLink* TNuvItemDelegate::LinkFor(const QModelIndex& Index) const
{
    if (!Index.isValid()) return nullptr;
    if (fOnLinkForIndex)
        if (TEditLink* link = fOnLinkForIndex(Index)) return link;
    return GetColumnLink(Index.column());
}

QModelIndex TNuvItemDelegate::GetEditIndex() const
{
    return fSession.Active() ? QModelIndex(fSession.Index) : QModelIndex();
}

void TNuvItemDelegate::LinkGone(TComponent* Link)
{
    const auto gone = [Link](const TEditLink* L) { return L && static_cast<const TComponent*>(L) == Link; };
    std::erase_if(fColumnLinks, [&](const auto& Entry) { return gone(Entry.second); });
    // Editors of a link that is going away may still call it back (keys, exit): they go
    // too, and an edit in progress is dropped.
    std::vector<QPointer<QWidget>> orphans;
    QPointer<QAbstractItemView> view = fSession.View;
    if (gone(fSession.Link)) {
        orphans.push_back(fSession.Control);
        fSession = TSession{};
    }
    for (QPointer<QWidget>& w : fRetired.TakeEditorsOf(gone)) orphans.push_back(w);
    bool hadFocus = false;
    for (QPointer<QWidget>& w : orphans) {
        if (!w) continue;
        hadFocus = hadFocus || FocusInside(w);
        delete w.data(); // first: a focus change would run its exit processing
    }
    if (hadFocus && view && view->isEnabled() && view->isVisible()) view->setFocus(Qt::OtherFocusReason);
}

// -- host side

TEditLink* TNuvItemDelegate::GetActiveLink() const
{
    return fSession.Link;
}

void TNuvItemDelegate::TakeFocusFromEditor()
{
    if (fSession.View && fSession.View->isEnabled() && fSession.View->isVisible())
        fSession.View->setFocus(Qt::OtherFocusReason);
}

void TNuvItemDelegate::HideInplaceEdit()
{
    // Our own exit processing is running: whoever started it ends the edit.
    if (!fSession.Active() || fSession.Exiting) return;
    CommitEdit(NoHint);
}

void TNuvItemDelegate::EndEditByKey(Word Key, TShiftState Shift)
{
    if (!fSession.Active()) return;
    if (Key == VK_ESCAPE) {
        DiscardEdit(RevertModelCache);
        return;
    }
    EndEditHint hint = NoHint;
    if (Key == VK_TAB) hint = Shift.Contains(ssShift) ? EditPreviousItem : EditNextItem;
    else if (Key == VK_RETURN) hint = SubmitModelCache;
    QPointer<QAbstractItemView> view = fSession.View;
    if (!CommitEdit(hint) || !view || !MovesInView(Key)) return;
    // The current cell moves as the key moves it in the view.
    QKeyEvent press(QEvent::KeyPress, QtKeyFromVirtualKey(Key), QtModifiersFromShift(Shift));
    QCoreApplication::sendEvent(view, &press);
}

// -- start

bool TNuvItemDelegate::IsSessionEditor(const QWidget* Editor) const
{
    return Editor && fSession.Active() && fSession.Control == Editor;
}

QWidget* TNuvItemDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                                        const QModelIndex& Index) const
{
    auto* self = const_cast<TNuvItemDelegate*>(this);
    QWidget* editor = nullptr;
    bool linked = true;
    GuardEvent([&] {
        TEditLink* link = LinkFor(Index);
        if (!link) linked = false;
        else if (!fSession.Held) editor = self->StartEdit(*link, Parent, Option, Index);
        // A refused edit is on its way back to its cell: nothing else starts meanwhile.
        else if (Index == QModelIndex(fSession.Index)) editor = self->TakeBackHeld();
    });
    return linked ? editor : QStyledItemDelegate::createEditor(Parent, Option, Index);
}

QWidget* TNuvItemDelegate::StartEdit(TEditLink& Link, QWidget* Parent, const QStyleOptionViewItem& Option,
                                     const QModelIndex& Index)
{
    if (fSession.Starting || fSession.Ending) return nullptr;
    if (fSession.Active() && !CommitEdit(NoHint)) return nullptr;
    // Editors of earlier edits are left to the event loop: this start may come from
    // inside the key handling of the editor it replaces (Tab to the next cell).

    fSession = TSession{};
    fSession.Link = &Link;
    fSession.View = ViewOf(Option, Parent);
    fSession.Index = Index;
    fSession.Starting = true;
    fSession.Serial = ++fSerial;
    fWatch->FreeNotification(&Link);
    AttachLink(Link, Index.column(), Index.row(), Index.data(Qt::EditRole).toString().toStdU16String());
    try {
        // No owner: the link frees its editor, or the view's viewport does when it goes.
        Link.CreateEditor(nullptr);
        TWinControl* ctl = Link.GetEditControl();
        if (!ctl) throw EInvalidOperation(u"The edit link created no editor");
        ctl->SetParent(Parent);
        fSession.Control = ctl->Widget();
        fSession.Rect = Option.rect;
        Link.SetRect(TRect::FromQRect(Option.rect));
        Link.SetVisible(true);
        QStyleOptionViewItem cell = Option;
        initStyleOption(&cell, Index);
        const QColor back =
            cell.backgroundBrush.style() != Qt::NoBrush ? cell.backgroundBrush.color() : cell.palette.color(QPalette::Base);
        TFont font;
        font.AssignQFont(cell.font);
        Link.SetCellProps(QColorToColor(back), &font);
        Link.SetProperties();
        const QVariant data = Index.data(Qt::EditRole);
        const QMetaProperty value = fSession.Control->metaObject()->userProperty();
        fSession.Typed = data.isValid() && data.userType() != QMetaType::QString && value.isValid();
        if (fSession.Typed)
            value.write(fSession.Control, data);
        else
            Link.SetEditorValue(Link.GetOriginalText());
        if (!Link.GetEditControl() || Link.GetEditControl()->Widget() != fSession.Control)
            throw EInvalidOperation(u"The edit link replaced its editor");
    } catch (...) {
        AbortStart();
        throw;
    }
    fSession.Starting = false;
    fSession.Focusing = true;
    if (fSession.View) {
        QWidget* viewport = fSession.View->viewport();
        const bool known = std::any_of(fViewports.begin(), fViewports.end(),
                                       [&](const QPointer<QWidget>& V) { return V == viewport; });
        if (!known) {
            fViewports.erase(std::remove(fViewports.begin(), fViewports.end(), nullptr), fViewports.end());
            fViewports.push_back(viewport);
            viewport->installEventFilter(this);
        }
        QWidget* window = fSession.View->window();
        if (std::none_of(fWindows.begin(), fWindows.end(), [&](const QPointer<QWidget>& W) { return W == window; })) {
            std::erase(fWindows, nullptr);
            fWindows.push_back(window);
            window->installEventFilter(this);
        }
    }
    // The view shows and focuses the editor once this returns; the link focuses it after
    // that, so the focus does not move from a part of a composite editor to the whole.
    const unsigned serial = fSession.Serial;
    QMetaObject::invokeMethod(
        this, [this, serial] { GuardEvent([&] { FocusEditor(serial); }); }, Qt::QueuedConnection);
    return fSession.Control;
}

void TNuvItemDelegate::AbortStart()
{
    const TSession s = fSession;
    fSession = TSession{};
    if (!s.Link) return;
    if (s.Control && FocusInside(s.Control) && s.View) s.View->setFocus(Qt::OtherFocusReason);
    // The start's own error is the one reported; clean-up errors are dropped.
    try {
        if (s.Link->GetEditControl()) s.Link->SetVisible(false);
    } catch (...) {
    }
    try {
        if (s.Link->GetEditControl()) s.Link->DestroyEditor();
    } catch (...) {
    }
    ReleaseLinkTabs(*s.Link, nullptr);
}

void TNuvItemDelegate::FocusEditor(unsigned Serial)
{
    if (!fSession.Active() || fSession.Serial != Serial || !fSession.Focusing) return;
    fSession.Focusing = false;
    try {
        fSession.Link->SetFocus(true);
    } catch (...) {
        EndEdit(NoHint, true);
        throw;
    }
}

void TNuvItemDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const
{
    // A link's editor was loaded when it was created.
    if (IsSessionEditor(Editor)) return;
    QStyledItemDelegate::setEditorData(Editor, Index);
}

void TNuvItemDelegate::updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                                            const QModelIndex& Index) const
{
    if (!IsSessionEditor(Editor)) {
        QStyledItemDelegate::updateEditorGeometry(Editor, Option, Index);
        return;
    }
    // The view places a new editor once more, and all of them whenever it lays out: the
    // link hears only of a cell that moved.
    if (fSession.Starting || fSession.Ending || Option.rect == fSession.Rect) return;
    auto* self = const_cast<TNuvItemDelegate*>(this);
    self->fSession.Rect = Option.rect;
    GuardEvent([&] { fSession.Link->SetRect(TRect::FromQRect(Option.rect)); });
}

// -- value

void TNuvItemDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const
{
    if (!IsSessionEditor(Editor)) {
        QStyledItemDelegate::setModelData(Editor, Model, Index);
        return;
    }
    auto* self = const_cast<TNuvItemDelegate*>(this);
    if (!GuardEvent([&] { self->WriteValue(Model, Index); }) && fSession.Active()) self->fSession.WriteFailed = true;
}

void TNuvItemDelegate::WriteValue(QAbstractItemModel* Model, const QModelIndex& Index)
{
    if (!fSession.Committing) {
        // Asked by the view itself (its current cell moved from code), which closes the
        // editor next: the exit processing first.
        const unsigned serial = fSession.Serial;
        const bool exited = RunExit();
        if (!fSession.Active() || fSession.Serial != serial) return;
        if (!exited) {
            HoldEdit();
            return;
        }
    }
    if (fSession.Typed && fSession.Control) {
        Model->setData(Index, fSession.Control->metaObject()->userProperty().read(fSession.Control), Qt::EditRole);
        return;
    }
    const String text = fSession.Link->GetEditorValue();
    Model->setData(Index, QString::fromStdU16String(text), Qt::EditRole);
}

bool TNuvItemDelegate::RunExit()
{
    QPointer<QWidget> ctl = fSession.Control;
    if (!ctl) return true;
    const unsigned serial = fSession.Serial;
    fSession.Exiting = true;
    // Judged by the editor's own state, not by where the focus is: a modal box may hold
    // it, or no window at all until the window manager activates ours again.
    const bool exited = TFocusTracker::LeaveInside(ctl);
    if (fSession.Active() && fSession.Serial == serial) fSession.Exiting = false;
    return exited;
}

bool TNuvItemDelegate::CommitEdit(EndEditHint Hint)
{
    if (!fSession.Active()) return true;
    if (fSession.Starting || fSession.Ending) return false;
    const unsigned serial = fSession.Serial;
    const bool exited = RunExit();
    if (!fSession.Active() || fSession.Serial != serial) return true;
    if (!exited) return false;
    EndEdit(Hint, false);
    return !fSession.Active() || fSession.Serial != serial;
}

void TNuvItemDelegate::EndEdit(EndEditHint Hint, bool Discard)
{
    if (!fSession.Active() || fSession.Starting || fSession.Ending) return;
    const unsigned serial = fSession.Serial;
    QPointer<QWidget> ctl = fSession.Control;
    QPointer<QAbstractItemView> view = fSession.View;
    fSession.Ending = true;
    if (!Discard && !fSession.Dropped) {
        fSession.Committing = true;
        fSession.WriteFailed = false;
        emit commitData(ctl);
        if (!fSession.Active() || fSession.Serial != serial) return;
        fSession.Committing = false;
        if (fSession.WriteFailed) {
            // The value could not be taken: the edit goes on in the editor.
            fSession.Ending = false;
            if (ctl && !FocusInside(ctl) && ctl->isVisible()) ctl->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Take the focus before the editor hides, or Qt hands it to the next control. Hidden
    // before the view closes it: the view first delivers what is queued for the editor,
    // which may be the editor taking the focus back after an exit that failed earlier.
    if (ctl && view && FocusInside(ctl)) view->setFocus(Qt::OtherFocusReason);
    if (ctl) ctl->hide();
    emit closeEditor(ctl, Hint);
    // A view that did not know the editor let it be: it goes all the same.
    if (ctl && fSession.Active() && fSession.Serial == serial) ReleaseEditor(ctl);
}

void TNuvItemDelegate::HoldEdit()
{
    fSession.Dropped = true;
    fSession.Held = true;
    // The view takes the focus from the editor next: that is not the person leaving it.
    if (auto* c = dynamic_cast<TWinControl*>(fSession.Control.data())) c->DiscardExit();
    const unsigned serial = fSession.Serial;
    QMetaObject::invokeMethod(
        this, [this, serial] { GuardEvent([&] { GiveBack(serial); }); }, Qt::QueuedConnection);
}

void TNuvItemDelegate::GiveBack(unsigned Serial)
{
    if (!fSession.Active() || fSession.Serial != Serial || !fSession.Held) return;
    QPointer<QAbstractItemView> view = fSession.View;
    const QModelIndex at = fSession.Index;
    if (view && at.isValid() && fSession.Control) {
        view->setCurrentIndex(at);
        if (fSession.Active() && fSession.Serial == Serial && fSession.Held) view->edit(at);
    }
    // The view would not take it back (no longer editable there, or gone): it goes.
    if (fSession.Active() && fSession.Serial == Serial && fSession.Held) {
        QPointer<QWidget> ctl = fSession.Control;
        fSession.Held = false;
        if (ctl) ReleaseEditor(ctl);
    }
}

QWidget* TNuvItemDelegate::TakeBackHeld()
{
    fSession.Held = false;
    fSession.Dropped = false;
    fSession.Focusing = true;
    // Leaving it later is the person leaving it: its exit runs then.
    if (auto* c = dynamic_cast<TWinControl*>(fSession.Control.data())) c->KeepExit();
    fSession.StartKeyPassed = true;
    const unsigned serial = fSession.Serial;
    QMetaObject::invokeMethod(
        this, [this, serial] { GuardEvent([&] { FocusEditor(serial); }); }, Qt::QueuedConnection);
    return fSession.Control;
}

void TNuvItemDelegate::DiscardEdit(EndEditHint Hint)
{
    // What the editor holds is neither converted nor checked.
    if (auto* c = dynamic_cast<TWinControl*>(fSession.Control.data()); c && TFocusTracker::ExitPending(fSession.Control))
        c->DiscardExit();
    EndEdit(Hint, true);
}

// -- end

void TNuvItemDelegate::destroyEditor(QWidget* Editor, const QModelIndex& Index) const
{
    auto* self = const_cast<TNuvItemDelegate*>(this);
    if (IsSessionEditor(Editor)) {
        if (fSession.Held) Editor->hide(); // kept for its cell
        else GuardEvent([&] { self->ReleaseEditor(Editor); });
        return;
    }
    if (!fRetired.Holds(Editor)) QStyledItemDelegate::destroyEditor(Editor, Index);
}

void TNuvItemDelegate::ReleaseEditor(QWidget* Editor)
{
    if (!IsSessionEditor(Editor)) return;
    const TSession s = fSession;
    fSession = TSession{};
    TEditLink* link = s.Link;
    QPointer<QWidget> ctl = Editor;
    fRetired.Add(link, ctl);
    TWinControl* c = link->GetEditControl();
    if (c && c->Widget() == ctl.data()) link->SetVisible(false);
    ReleaseLinkTabs(*link, dynamic_cast<TWinControl*>(ctl.data()));
}

// -- focus and events

void TNuvItemDelegate::FocusChanged(QWidget* Now)
{
    if (!fSession.Active() || fSession.Starting || fSession.Ending || !Now) return;
    QWidget* ctl = fSession.Control;
    if (!ctl || WidgetInside(Now, ctl) || Now->window() != ctl->window()) return;
    // Decide once the focus change has settled: the editor's exit processing may end the
    // edit itself (its OnExit) or take the focus back.
    const unsigned serial = fSession.Serial;
    QMetaObject::invokeMethod(
        this, [this, serial] { GuardEvent([&] { FocusLeftEditor(serial); }); }, Qt::QueuedConnection);
}

void TNuvItemDelegate::FocusLeftEditor(unsigned Serial)
{
    if (!fSession.Active() || fSession.Serial != Serial || fSession.Starting || fSession.Ending) return;
    QWidget* f = QApplication::focusWidget();
    QWidget* ctl = fSession.Control;
    if (!f || !ctl || WidgetInside(f, ctl) || f->window() != ctl->window()) return;
    // Its exit is still deciding (its message box is up): ask again once it has.
    if (TFocusTracker::AskAgainAfterExit(ctl, this, [this, Serial] { GuardEvent([&] { FocusLeftEditor(Serial); }); }))
        return;
    // The editor refused to be left and is getting the focus back.
    if (TFocusTracker::ExitPending(ctl)) return;
    CommitEdit(NoHint);
}

bool TNuvItemDelegate::eventFilter(QObject* Watched, QEvent* Event)
{
    const bool viewport = std::any_of(fViewports.begin(), fViewports.end(),
                                      [&](const QPointer<QWidget>& V) { return V == Watched; });
    bool handled = false;
    if (viewport) {
        GuardEvent([&] { handled = FilterViewport(static_cast<QWidget*>(Watched), Event); });
        return handled;
    }
    const bool window = std::any_of(fWindows.begin(), fWindows.end(),
                                    [&](const QPointer<QWidget>& W) { return W == Watched; });
    if (window && Event->type() == QEvent::Close && fSession.Active() && fSession.Control
        && Watched == fSession.Control->window()) {
        // The window closes with an edit open: the edit ends as when the person leaves
        // it, and a value the editor refuses keeps the window open.
        bool ended = true;
        GuardEvent([&] { ended = CommitEdit(NoHint); });
        if (!ended) {
            Event->ignore();
            return true;
        }
        return false;
    }
    if (fSession.Active() && Watched == fSession.Control) {
        GuardEvent([&] { handled = FilterEditor(Event); });
        return handled;
    }
    // A view's window is no editor (Qt's filter would take its hiding for a dialog
    // editor closing, and tell every view to commit it); a link's editor the edit is
    // done with is nobody's business now.
    if (window || fRetired.Holds(Watched)) return false;
    return QStyledItemDelegate::eventFilter(Watched, Event);
}

// Events of the view's viewport while a link's editor holds the focus.
bool TNuvItemDelegate::FilterViewport(QWidget* Viewport, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The editor passed the key on: a key the link wants stays with the editor, and
        // the link has handled every key that ends the edit.
        if (!fSession.Active() || !FocusInside(fSession.Control)) return false;
        Event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The press took the focus to the view first, which ran the editor's exit; when
        // that failed the focus is back in the editor, and the click must not move on.
        fPressRefused = (fSession.Active() && TFocusTracker::ExitPending(fSession.Control))
                        || TFocusTracker::RefusalPending(Viewport->window());
        if (fPressRefused) Event->accept();
        return fPressRefused;
    case QEvent::MouseButtonRelease:
        if (!std::exchange(fPressRefused, false)) return false;
        Event->accept();
        return true;
    default: return false;
    }
}

// Events of a link's editor, before the editor sees them. The editor and its link handle
// keys and focus themselves, so Qt's own editor handling (Tab, Enter, Esc, focus out)
// stays out; only the key that started the edit is passed on to the part of a composite
// editor that has the focus (the view sends it to the editor as a whole).
bool TNuvItemDelegate::FilterEditor(QEvent* Event)
{
    if (Event->type() != QEvent::KeyPress || !fSession.Focusing || fSession.StartKeyPassed) return false;
    QWidget* ctl = fSession.Control;
    QWidget* f = QApplication::focusWidget();
    if (!f || f == ctl || !WidgetInside(f, ctl)) return false;
    fSession.StartKeyPassed = true; // once: a key the part passes back up is the editor's
    QCoreApplication::sendEvent(f, Event);
    return true;
}

} // namespace tarvik
