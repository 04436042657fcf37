#pragma once
// The string grid of the platform (TAdvStringGrid), which edits its cells through edit
// links (EditLink.h). The grid is a Qt table view over a string model: the fixed row and column
// are the view's headers, every other cell is a model item. Editing is driven by the grid
// itself, not by Qt's delegate editors, so the call order of an edit link is exactly
// the one the links rely on (see TEditLink). The grid is one host of the links
// (EditLinkHost.h); an item delegate of any Qt view is another.
#include "platform/ui/Controls.h"
#include "platform/ui/EditLink.h"
#include "platform/ui/EditLinkHost.h"
#include "platform/ui/RetiredEditors.h"
#include <QPointer>
#include <QTableView>
#include <memory>
#include <vector>

class QStyleOptionViewItem;

namespace tarvik {

class TAdvStringGrid;

enum TGridOption : Byte {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
    goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
    goAlwaysShowEditor, goThumbTracking
};
using TGridOptions = TSet<TGridOption>;

// Editor kinds of the grid pack. Only the two used here exist: edNormal (the grid's own
// text editor) and edCustom (the grid's EditLink); the ordinal of edCustom is the pack's.
enum TEditorType : Byte { edNormal = 0, edCustom = 25 };

enum TScrollStyle : Byte { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TGridLook : Byte { glStandard, glSoft, glClassic, glTMS, glXP };

using TGetEditorTypeEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor)>;
using TGetEditorPropEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, TEditLink* AEditLink)>;

// ============================================================================
// Nested settings of the grid.
class TGridMouseActions : public TPersistent {
public:
    // A click on a data cell starts editing at once.
    bool GetDirectEdit() const { return fDirectEdit; }
    void SetDirectEdit(bool Value) { fDirectEdit = Value; }
    void Assign(const TPersistent& Source) override;

private:
    bool fDirectEdit = false;
};

class TGridNavigation : public TPersistent {
public:
    // Enter that ends an edit moves to the next cell (left to right, then down).
    bool GetAdvanceOnEnter() const { return fAdvanceOnEnter; }
    void SetAdvanceOnEnter(bool Value) { fAdvanceOnEnter = Value; }
    void Assign(const TPersistent& Source) override;

private:
    bool fAdvanceOnEnter = false;
};

// ============================================================================
// A string grid: ColCount x RowCount cells addressed (column, row) from 0, of which the
// first FixedRows rows and FixedCols columns (0 or 1 each) are fixed headers that are
// never edited. Cells hold text only.
class TAdvStringGrid : public TQtControl<QTableView>, public TEditLinkHost {
public:
    explicit TAdvStringGrid(TComponent* AOwner);
    ~TAdvStringGrid() override;

    // -- dimensions; every count and index error raises EInvalidOperation or EListError
    Integer GetColCount() const { return static_cast<Integer>(fColWidths.size()); }
    void SetColCount(Integer Value);
    Integer GetRowCount() const { return static_cast<Integer>(fRowHeights.size()); }
    void SetRowCount(Integer Value);
    Integer GetFixedCols() const { return fFixedCols; }
    void SetFixedCols(Integer Value);
    Integer GetFixedRows() const { return fFixedRows; }
    void SetFixedRows(Integer Value);

    // -- sizes in pixels; setting a default resets every column or row to it
    Integer GetDefaultColWidth() const { return fDefaultColWidth; }
    void SetDefaultColWidth(Integer Value);
    Integer GetDefaultRowHeight() const { return fDefaultRowHeight; }
    void SetDefaultRowHeight(Integer Value);
    Integer GetColWidths(Integer Index) const;
    void SetColWidths(Integer Index, Integer Value);
    Integer GetRowHeights(Integer Index) const;
    void SetRowHeights(Integer Index, Integer Value);
    // Width of the fixed column (column 0).
    Integer GetFixedColWidth() const { return fFixedCols > 0 ? GetColWidths(0) : 0; }
    void SetFixedColWidth(Integer Value);
    Integer GetGridLineWidth() const override { return 1; }

    // -- cell texts
    const String& GetCells(Integer ACol, Integer ARow) const;
    void SetCells(Integer ACol, Integer ARow, const String& Value);
    const String& Cells(Integer ACol, Integer ARow) const { return GetCells(ACol, ARow); }

    // -- the current cell (grid coordinates)
    Integer GetCol() const;
    void SetCol(Integer Value);
    Integer GetRow() const;
    void SetRow(Integer Value);
    void FocusCell(Integer ACol, Integer ARow);
    // The cell's rectangle in the grid's own coordinates (grid line included).
    TRect CellRect(Integer ACol, Integer ARow) const;
    // The data cell at a point of the grid, as (column, row); false outside data cells.
    bool MouseToCell(TPoint P, Integer& ACol, Integer& ARow) const;

    // -- options and appearance
    TGridOptions GetOptions() const { return fOptions; }
    void SetOptions(TGridOptions Value);
    TGridMouseActions* GetMouseActions() const { return fMouseActions.get(); }
    TGridNavigation* GetNavigation() const { return fNavigation.get(); }
    TScrollStyle GetScrollBars() const { return fScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool GetWordWrap() const { return fWordWrap; }
    void SetWordWrap(bool Value);
    const String& GetFloatFormat() const { return fFloatFormat; }
    void SetFloatFormat(const String& Value) { fFloatFormat = Value; }
    TFont* GetFixedFont() const { return fFixedFont.get(); }
    void SetFixedFont(const TFont* Value);
    TColor GetFixedColor() const { return fFixedColor; }
    void SetFixedColor(TColor Value);
    TFont* GetActiveCellFont() const { return fActiveCellFont.get(); }
    void SetActiveCellFont(const TFont* Value);
    TColor GetActiveCellColor() const { return fActiveCellColor; }
    // The current cell is painted in this colour and font.
    void SetActiveCellColor(TColor Value);
    TColor GetHintColor() const { return fHintColor; }
    void SetHintColor(TColor Value) { fHintColor = Value; }
    TGridLook GetLook() const { return fLook; }
    void SetLook(TGridLook Value) { fLook = Value; }

    // -- editing
    TEditLink* GetEditLink() const { return fEditLink; }
    void SetEditLink(TEditLink* Value);
    const TGetEditorTypeEvent& GetOnGetEditorType() const { return fOnGetEditorType; }
    void SetOnGetEditorType(TGetEditorTypeEvent Value) { fOnGetEditorType = std::move(Value); }
    const TGetEditorPropEvent& GetOnGetEditorProp() const { return fOnGetEditorProp; }
    void SetOnGetEditorProp(TGetEditorPropEvent Value) { fOnGetEditorProp = std::move(Value); }

    // True while a cell is being edited.
    bool GetEditorMode() const { return fSession.Active; }
    // True starts editing the current cell; false ends the edit, keeping the value.
    void SetEditorMode(bool Value);
    void ShowInplaceEdit() { SetEditorMode(true); }
    void HideInplaceEdit() override;
    // Starts editing a data cell as a click would; false when the cell is not editable.
    bool EditCell(Integer ACol, Integer ARow);
    // The edit control of the edit in progress, else null.
    TWinControl* GetInplaceEditor() const;
    // The link driving the edit in progress (the grid's own for edNormal), else null.
    TEditLink* GetActiveLink() const override { return fSession.Active ? fSession.Link : nullptr; }
    // The character whose typing started the edit in progress (0 when none).
    Char GetEditStartChar() const override { return fSession.StartChar; }
    // Whether the cell may be edited: goEditing set and a data cell.
    bool CanEditCell(Integer ACol, Integer ARow) const;

    // Paints one data cell; called by the grid's item delegate.
    void DrawCell(QPainter* Painter, const QStyleOptionViewItem& Option, Integer ACol, Integer ARow) const;

    // -- grid-internal glue
    // Ends the edit because of an ending key, then moves as that key does. Esc ends it
    // without checking what the editor holds, and the cell keeps the text it had; every
    // other key first runs the editor's exit processing, and a failed exit keeps the
    // edit open.
    void EndEditByKey(Word Key, TShiftState Shift) override;
    void TakeFocusFromEditor() override;
    // Ends the edit in progress the way leaving the editor does: its exit processing
    // runs first, then its value becomes the cell text. False when the exit failed and
    // the edit goes on.
    bool CommitEdit();
    void keyboardSearch(const QString&) override {}

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateEditorGeometries() override;

private:
    class TModel;
    class TDelegate;
    class TTextEditLink;

    struct TSession {
        bool Active = false;
        bool Starting = false;
        bool Ending = false;
        Integer Col = -1;
        Integer Row = -1;
        Char StartChar = 0;
        TEditLink* Link = nullptr;
        QPointer<QWidget> Control;
        unsigned Serial = 0;
    };
    void CheckCell(Integer ACol, Integer ARow) const;
    void ResizeCells();
    void ApplyLayout();
    // Applies the stored size of one column or row (grid index) to the view.
    void ApplySize(Qt::Orientation Orientation, Integer Index);
    void SizesApplied();
    void ApplyOptions();
    void ApplyFixedFont();
    QModelIndex IndexOf(Integer ACol, Integer ARow) const;
    bool CellOf(const QModelIndex& Index, Integer& ACol, Integer& ARow) const;

    bool StartEdit(Integer ACol, Integer ARow, Char Typed);
    void AbortStart();
    // Stores the editor's value and hides the editor; the grid takes the focus back when
    // the focus is still inside the editor. Discard keeps the text the cell had instead:
    // a link that leaves its editor as it is for an empty cell (it opens on a value of
    // its own) cannot give that empty text back.
    void EndEdit(bool Discard = false);
    void PlaceEditor();
    TRect EditorRect(QWidget* Control) const;
    bool InsideEditor(QWidget* W) const;
    void FocusLeftEditor(unsigned Serial);
    void Navigate(Word Key, TShiftState Shift);
    void MoveToNeighbour(bool Forward);
    void SelectNextControl(bool Forward);

    TModel* fModel;
    TDelegate* fDelegate;
    std::unique_ptr<TTextEditLink> fTextLink;
    std::unique_ptr<TGridMouseActions> fMouseActions;
    std::unique_ptr<TGridNavigation> fNavigation;
    std::unique_ptr<TFont> fFixedFont;
    std::unique_ptr<TFont> fActiveCellFont;
    std::vector<Integer> fColWidths;
    std::vector<Integer> fRowHeights;
    Integer fFixedCols = 1;
    Integer fFixedRows = 1;
    Integer fDefaultColWidth = 64;
    Integer fDefaultRowHeight = 24;
    TGridOptions fOptions;
    TScrollStyle fScrollBars = ssBoth;
    bool fWordWrap = false;
    String fFloatFormat;
    TColor fFixedColor = clBtnFace;
    TColor fActiveCellColor = clHighlight;
    TColor fHintColor = clInfoBk;
    TGridLook fLook = glStandard;
    TEditLink* fEditLink = nullptr;
    TGetEditorTypeEvent fOnGetEditorType;
    TGetEditorPropEvent fOnGetEditorProp;

    TSession fSession;
    unsigned fSerial = 0;
    TRetiredEditors fRetired{this, this};
    bool fSyncingSizes = false;
    QModelIndex fPressIndex;
    bool fPressWasCurrent = false;
    bool fPressRefused = false;
    QMetaObject::Connection fFocusConnection;
    QPointer<QWidget> fCorner;
};

} // namespace tarvik
