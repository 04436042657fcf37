#pragma once
// The text area of a multi-line edit. A TCustomEdit is a QLineEdit, which holds one line;
// when its window style asks for several lines, the edit places this plain-text view over
// its own client area and keeps its text there. The view never takes the focus: the edit
// keeps it, so its key pipeline, enter/exit processing and the focus tracking work as for
// a single-line edit, and the keys the edit does not handle itself are handed to the view.
// Mouse input lands on the view, which positions the caret and passes the events on to
// the edit's mouse hooks in the edit's coordinates.
#include <QPlainTextEdit>

namespace tarvik {

class TCustomEdit;

class TEditLines final : public QPlainTextEdit {
public:
    explicit TEditLines(TCustomEdit* Edit);

    // The text with '\n' between lines (non-breaking spaces and other characters kept).
    QString Text() const;
    // Replaces the whole text; CR LF and lone CR become '\n'.
    void SetText(const QString& Value);
    static QString NormalizeBreaks(QString Value);

    int CaretPosition() const;
    // The selection's first position, or -1 without a selection.
    int SelectionStart() const;
    QString SelectedText() const;
    bool HasSelectedText() const { return textCursor().hasSelection(); }
    void SetSelection(int Anchor, int Position);
    // Replaces the selection (or inserts at the caret).
    void Insert(const QString& Value);
    void DeleteSelection();
    void Backspace();
    void Deselect();
    int PositionAt(const QPoint& EditPoint) const;

    // Follows the edit's frame, alignment and focus.
    void PlaceIn(const QRect& Client);
    void SetAlignment(Qt::Alignment Value);
    void SetFocused(bool Focused, Qt::FocusReason Reason);
    // Runs a key through the view's own editing (caret moves, deletes, page keys).
    void EditKey(QKeyEvent* Event) { QPlainTextEdit::keyPressEvent(Event); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    bool EditAlive() const;
    // The event with its position in the edit's coordinates.
    QMouseEvent ForEdit(const QMouseEvent& e) const;
    // Hands a mouse event the view has seen to one of the edit's mouse dispatchers.
    template <class Dispatch>
    void PassOn(QMouseEvent* e, Dispatch&& ToEdit);

    TCustomEdit* const fEdit;
};

} // namespace tarvik
