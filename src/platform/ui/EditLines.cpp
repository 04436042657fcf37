#include "platform/ui/EditLines.h"
#include "platform/ui/StdCtrls.h"
#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tarvik {

TEditLines::TEditLines(TCustomEdit* Edit) : QPlainTextEdit(static_cast<QWidget*>(Edit)), fEdit(Edit)
{
    setFrameShape(QFrame::NoFrame);
    // Clicks give the focus to the edit (the first focusable parent), never to the view.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    // Dropped text would bypass the edit's limits; paste goes through its hooks instead.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Colours and font come from the edit.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    show();
}

bool TEditLines::EditAlive() const
{
    return TControl::IsLive(fEdit);
}

QString TEditLines::NormalizeBreaks(QString Value)
{
    Value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Value.replace(QChar(u'\r'), QChar(u'\n'));
    return Value;
}

namespace {

// The document's paragraph and line separators as '\n'.
QString WithPlainBreaks(QString Value)
{
    for (QChar& c : Value)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QChar(u'\n');
    return Value;
}

} // namespace

QString TEditLines::Text() const
{
    // toPlainText would turn non-breaking spaces into spaces.
    return WithPlainBreaks(document()->toRawText());
}

void TEditLines::SetText(const QString& Value)
{
    setPlainText(NormalizeBreaks(Value));
}

int TEditLines::CaretPosition() const
{
    return textCursor().position();
}

int TEditLines::SelectionStart() const
{
    const QTextCursor c = textCursor();
    return c.hasSelection() ? c.selectionStart() : -1;
}

QString TEditLines::SelectedText() const
{
    return WithPlainBreaks(textCursor().selectedText());
}

void TEditLines::SetSelection(int Anchor, int Position)
{
    const int n = document()->characterCount() - 1; // without the final paragraph mark
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(Anchor, 0, n));
    c.setPosition(std::clamp(Position, 0, n), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TEditLines::Insert(const QString& Value)
{
    QTextCursor c = textCursor();
    c.insertText(NormalizeBreaks(Value));
    setTextCursor(c);
    ensureCursorVisible();
}

void TEditLines::DeleteSelection()
{
    QTextCursor c = textCursor();
    c.removeSelectedText();
    setTextCursor(c);
}

void TEditLines::Backspace()
{
    QTextCursor c = textCursor();
    c.deletePreviousChar();
    setTextCursor(c);
    ensureCursorVisible();
}

void TEditLines::Deselect()
{
    QTextCursor c = textCursor();
    c.clearSelection();
    setTextCursor(c);
}

int TEditLines::PositionAt(const QPoint& EditPoint) const
{
    const QPoint p = viewport()->mapFrom(static_cast<const QWidget*>(fEdit), EditPoint);
    return cursorForPosition(p).position();
}

void TEditLines::PlaceIn(const QRect& Client)
{
    if (geometry() != Client) setGeometry(Client);
}

void TEditLines::SetAlignment(Qt::Alignment Value)
{
    QTextOption option = document()->defaultTextOption();
    if (option.alignment() == Value) return;
    option.setAlignment(Value);
    document()->setDefaultTextOption(option);
}

void TEditLines::SetFocused(bool Focused, Qt::FocusReason Reason)
{
    // The view shows its caret and active selection while the edit has the focus.
    QFocusEvent e(Focused ? QEvent::FocusIn : QEvent::FocusOut, Reason);
    if (Focused) QPlainTextEdit::focusInEvent(&e);
    else QPlainTextEdit::focusOutEvent(&e);
}

QMouseEvent TEditLines::ForEdit(const QMouseEvent& e) const
{
    const QPointF local = viewport()->mapTo(static_cast<const QWidget*>(fEdit), e.position().toPoint());
    return QMouseEvent(e.type(), local, e.scenePosition(), e.globalPosition(), e.button(), e.buttons(), e.modifiers(),
                       e.pointingDevice());
}

template <class Dispatch>
void TEditLines::PassOn(QMouseEvent* e, Dispatch&& ToEdit)
{
    // The view ignores buttons it has no use for; Qt would then deliver the event to the
    // edit as well, and the edit's hooks would see it twice.
    e->accept();
    if (!EditAlive()) return;
    QMouseEvent m = ForEdit(*e);
    ToEdit(&m);
}

void TEditLines::mousePressEvent(QMouseEvent* e)
{
    QPlainTextEdit::mousePressEvent(e);
    PassOn(e, [this](QMouseEvent* m) { fEdit->DispatchMousePress(m); });
}

void TEditLines::mouseReleaseEvent(QMouseEvent* e)
{
    // Middle-click paste goes through the edit's paste hook.
    if (!EditAlive() || !fEdit->MiddleClickPaste(ForEdit(*e))) QPlainTextEdit::mouseReleaseEvent(e);
    PassOn(e, [this](QMouseEvent* m) { fEdit->DispatchMouseRelease(m); });
}

void TEditLines::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    PassOn(e, [this](QMouseEvent* m) { fEdit->DispatchMouseDoubleClick(m); });
}

void TEditLines::mouseMoveEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseMoveEvent(e);
    PassOn(e, [this](QMouseEvent* m) { fEdit->DispatchMouseMove(m); });
}

void TEditLines::contextMenuEvent(QContextMenuEvent* e)
{
    if (!EditAlive()) return;
    const QPoint local = viewport()->mapTo(static_cast<QWidget*>(fEdit), e->pos());
    QContextMenuEvent m(e->reason(), local, e->globalPos(), e->modifiers());
    fEdit->ShowContextMenu(&m);
    e->setAccepted(m.isAccepted());
}

void TEditLines::keyPressEvent(QKeyEvent* e)
{
    // Keys sent to the view itself take the edit's pipeline like every other key.
    if (EditAlive()) QCoreApplication::sendEvent(static_cast<QWidget*>(fEdit), e);
}

void TEditLines::inputMethodEvent(QInputMethodEvent* e)
{
    if (EditAlive()) QCoreApplication::sendEvent(static_cast<QWidget*>(fEdit), e);
}

} // namespace tarvik
