#pragma once
// TNuvItemDelegate: edits the cells of any Qt item view (QTableView, QTreeView, QListView
// over any model) with the suite's edit links, the way the string grid does. A column
// (or a predicate over the index) names the link; the link creates its editor in the
// cell, the cell's Qt::EditRole text goes in and the editor's text comes back.
//
// The grid's protocol, mapped onto Qt's editor calls:
//   createEditor          CreateEditor, SetRect, SetVisible(true), SetCellProps,
//                         SetProperties, SetEditorValue(cell text); SetFocus(true)
//                         follows once the view has shown and focused the editor
//   updateEditorGeometry  SetRect
//   setModelData          GetEditorValue, after the editor's exit processing
//   destroyEditor         SetVisible(false), DestroyEditor from the event loop
// setEditorData loads nothing: the editor is loaded once, so a model change during the
// edit never overwrites what the user typed.
//
// A cell whose Qt::EditRole data is text crosses as text. A cell that holds a typed value
// (a number, a QDate, a QColor...: anything but a QString) crosses through the editor's
// value property instead (its USER property, typed as the model holds it; invalid for
// null), so a model of typed values keeps its types, as with Qt's own delegate.
//
// Ending an edit: Enter, Tab, Shift+Tab, an arrow or page key the link does not want,
// and the focus leaving the whole editor (a click on another cell or another widget) run
// the editor's exit processing first and then write the value; when the exit fails (a
// conversion or bounds error: the editor shows its message and takes the focus back) the
// edit goes on and nothing is written. Esc discards. Keys the link wants stay with the
// editor, and the focus moving inside the editor or into its drop-down list ends nothing.
// Tab and Shift+Tab go on to the next or previous cell as Qt's own editors do; Enter
// keeps the current cell; an arrow moves the current cell as the key does in the view.
// When the view itself takes the value (its current cell moved from code) the exit runs
// first too; a refused value is not written, and once the view is done the current cell
// goes back and the same editor, with what was typed, edits it again.
//
// One link edit runs at a time: an edit that starts elsewhere first ends the open one.
// Links are not owned; a link freed while the delegate knows it is dropped (its editor
// goes with it). Cells without a link get Qt's own editors, untouched.
#include "platform/ui/EditLinkHost.h"
#include "platform/ui/EditLink.h"
#include "platform/ui/RetiredEditors.h"
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QStyledItemDelegate>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAbstractItemView;

namespace tarvik {

// Picks the link for one cell (by row, role data, type...); null leaves the cell to the
// link of its column.
using TLinkForIndexEvent = std::function<TEditLink*(const QModelIndex& Index)>;

class TNuvItemDelegate : public QStyledItemDelegate, public TEditLinkHost {
public:
    explicit TNuvItemDelegate(QObject* Parent = nullptr);
    ~TNuvItemDelegate() override;

    // The link editing Column's cells (null: Qt's own editor).
    TEditLink* GetColumnLink(int Column) const;
    void SetColumnLink(int Column, TEditLink* Link);
    // Asked first for each cell that starts an edit.
    const TLinkForIndexEvent& GetOnLinkForIndex() const { return fOnLinkForIndex; }
    void SetOnLinkForIndex(TLinkForIndexEvent Value) { fOnLinkForIndex = std::move(Value); }
    // The link that edits Index, null when none does.
    TEditLink* LinkFor(const QModelIndex& Index) const;

    // The cell of the link edit in progress, else an invalid index.
    QModelIndex GetEditIndex() const;

    // -- the host side of the links
    TEditLink* GetActiveLink() const override;
    void EndEditByKey(Word Key, TShiftState Shift) override;
    void HideInplaceEdit() override;
    // Qt's cell rectangles already leave out the grid line.
    Integer GetGridLineWidth() const override { return 0; }
    // The view hands the key that started an edit to the editor itself.
    Char GetEditStartChar() const override { return 0; }
    void TakeFocusFromEditor() override;

    // -- Qt's editor calls
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;
    void updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const override;
    void destroyEditor(QWidget* Editor, const QModelIndex& Index) const override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    class TLinkWatch;

    struct TSession {
        TEditLink* Link = nullptr;
        QPointer<QWidget> Control; // the link's edit control: the view's editor
        QPointer<QAbstractItemView> View;
        QPersistentModelIndex Index;
        QRect Rect; // where the editor was placed last
        bool Starting = false;  // inside createEditor
        bool Focusing = false;  // the view is still to show the editor; SetFocus(true) follows
        bool StartKeyPassed = false;
        bool Ending = false;
        bool Exiting = false;   // our own exit processing runs: the link's HideEditor waits for it
        bool Committing = false; // setModelData may take the value as it stands
        bool WriteFailed = false;
        bool Dropped = false;   // the value was refused when the view asked for it: nothing is written
        bool Held = false;      // ...and the view took the editor away: it is kept to be given back
        bool Typed = false;     // the cell holds a typed value: it crosses through the value property
        unsigned Serial = 0;
        bool Active() const { return Link != nullptr; }
    };
    bool IsSessionEditor(const QWidget* Editor) const;
    // Starts the link's edit of Index: the editor, created, placed and loaded.
    QWidget* StartEdit(TEditLink& Link, QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index);
    void AbortStart();
    void FocusEditor(unsigned Serial);
    void WriteValue(QAbstractItemModel* Model, const QModelIndex& Index);
    // Moves the focus out of the editor, which runs its exit processing; false when the
    // exit failed and the editor took the focus back.
    bool RunExit();
    // Runs the exit processing, then ends the edit with the value; false when the edit goes on.
    bool CommitEdit(EndEditHint Hint);
    void EndEdit(EndEditHint Hint, bool Discard);
    // Ends the edit without its exit processing and writes nothing.
    void DiscardEdit(EndEditHint Hint);
    // The view moved its current cell under an editor whose value was refused: the editor
    // is kept as it is and given back at its cell once the view is done.
    void HoldEdit();
    void GiveBack(unsigned Serial);
    QWidget* TakeBackHeld();
    void ReleaseEditor(QWidget* Editor);
    void FocusChanged(QWidget* Now);
    void FocusLeftEditor(unsigned Serial);
    bool FilterViewport(QWidget* Viewport, QEvent* Event);
    bool FilterEditor(QEvent* Event);
    void LinkGone(TComponent* Link);

    std::map<int, TEditLink*> fColumnLinks;
    TLinkForIndexEvent fOnLinkForIndex;
    std::unique_ptr<TLinkWatch> fWatch;
    TSession fSession;
    unsigned fSerial = 0;
    TRetiredEditors fRetired{this, nullptr};
    std::vector<QPointer<QWidget>> fViewports;
    std::vector<QPointer<QWidget>> fWindows; // closing one ends its edit first
    bool fPressRefused = false;
};

} // namespace tarvik
