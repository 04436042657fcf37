/*
 * A string grid built on a QTableView. A table model holds every cell, fixed ones included, and
 * shows the fixed row and the fixed column as the view's two headers. A delegate paints the data
 * cells. Column widths and row heights are kept in the grid's own lists and pushed into the header
 * sections by ApplyLayout and ApplySize; fSyncingSizes is set meanwhile, so the headers' resize
 * signals only write back sizes a person drags. In-cell editing is a session in fSession:
 * StartEdit opens it through an edit link (the built-in text link or a custom one), EndEdit or
 * CommitEdit closes it, and a closed editor goes to fRetired until the next start or the grid's
 * destruction. Focus leaving the editor is caught from the application's focusChanged signal and
 * decided in a queued call, which checks the session's serial so that it acts only on the edit it
 * was queued for.
 */
#include "platform/ui/Grids.h"
#include "platform/ui/FocusTracker.h"
#include "platform/rtl/Exceptions.h"
#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace tarvik {

namespace {

// The grid's String is UTF-16, so it converts directly to a QString.
QString ToQ(const String& S)
{
    return QString::fromStdU16String(S);
}

// W is Control or lies inside it; popups (drop-down lists) count as inside the widget
// that opened them.
bool WidgetInside(const QWidget* W, const QWidget* Control)
{
    // With no Control nothing is inside it; otherwise the walk up the parent chain starts at W
    // itself, so W == Control counts.
    if (!Control) return false;
    for (; W; W = W->parentWidget())
        if (W == Control) return true;
    return false;
}

// The grid's own text editor.
class TGridInplaceEdit final : public TQtControl<QLineEdit> {
public:
    // A frameless line edit for the cell. ColorRole below sends the colour it is given to the
    // palette's Base role, the background of a text field.
    explicit TGridInplaceEdit(TComponent* AOwner) : TQtControl<QLineEdit>(AOwner)
    {
        setFrame(false);
        InitColor(clWindow, false);
    }

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
};

// Qt paints the corner above the fixed column as a lone header section, which leaves out
// the line that parts it from the first column header. Painted here as the first section
// of the header row, it has that line.
class TCornerPainter final : public QObject {
public:
    // The filter object is a child of the corner widget, so it is deleted together with it.
    explicit TCornerPainter(QWidget* Corner) : QObject(Corner) { Corner->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // Other events pass through untouched; returning true after painting keeps the button's
        // own paint from running over this one.
        if (Event->type() != QEvent::Paint) return false;
        auto* corner = static_cast<QWidget*>(Watched);
        QStyleOptionHeader opt;
        opt.initFrom(corner);
        opt.rect = corner->rect();
        opt.orientation = Qt::Horizontal;
        opt.position = QStyleOptionHeader::Beginning;
        QStylePainter painter(corner);
        painter.drawControl(QStyle::CE_Header, opt);
        return true;
    }
};

} // namespace

// ============================================================================
// Nested settings

void TGridMouseActions::Assign(const TPersistent& Source)
{
    // Only the DirectEdit setting is carried over; a source of any other type goes to
    // TPersistent::Assign.
    if (auto* s = dynamic_cast<const TGridMouseActions*>(&Source)) {
        fDirectEdit = s->fDirectEdit;
        return;
    }
    TPersistent::Assign(Source);
}

void TGridNavigation::Assign(const TPersistent& Source)
{
    if (auto* s = dynamic_cast<const TGridNavigation*>(&Source)) {
        fAdvanceOnEnter = s->fAdvanceOnEnter;
        return;
    }
    TPersistent::Assign(Source);
}

// ============================================================================
// The string model: all cells, fixed ones included; the fixed row and column are the
// view's header data.

class TAdvStringGrid::TModel final : public QAbstractTableModel {
public:
    // Parented to the grid, so Qt deletes the model with it.
    explicit TModel(TAdvStringGrid* Grid) : QAbstractTableModel(Grid) {}

    // Every row holds exactly Cols strings: SetColCount resizes all rows and SetRowCount adds rows
    // of Cols entries.
    std::vector<std::vector<String>> Cells; // [row][column]
    Integer Cols = 0;
    Integer FixedCols = 0;
    Integer FixedRows = 0;

    Integer Rows() const { return static_cast<Integer>(Cells.size()); }

    // A flat table: only the invisible root has rows, and the fixed rows are not model rows.
    // Example: 5 grid rows with 1 fixed give 4 model rows.
    int rowCount(const QModelIndex& Parent) const override
    {
        return Parent.isValid() ? 0 : std::max(0, Rows() - FixedRows);
    }
    int columnCount(const QModelIndex& Parent) const override
    {
        return Parent.isValid() ? 0 : std::max(0, Cols - FixedCols);
    }
    // A model index is shifted by the fixed counts into Cells. Example: with one fixed row and
    // column, model cell (0,0) is Cells[1][1].
    QVariant data(const QModelIndex& Index, int Role) const override
    {
        if (!Index.isValid() || (Role != Qt::DisplayRole && Role != Qt::EditRole)) return {};
        return ToQ(Cells[static_cast<std::size_t>(Index.row() + FixedRows)]
                        [static_cast<std::size_t>(Index.column() + FixedCols)]);
    }
    // Horizontal section s shows Cells[0][s+FixedCols] when there is a fixed row, and vertical
    // section s shows Cells[s+FixedRows][0] when there is a fixed column; anything else has no
    // header text.
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override
    {
        if (Role != Qt::DisplayRole) return {};
        if (Orientation == Qt::Horizontal) {
            if (FixedRows == 0 || Section < 0 || Section + FixedCols >= Cols) return {};
            return ToQ(Cells[0][static_cast<std::size_t>(Section + FixedCols)]);
        }
        if (FixedCols == 0 || Section < 0 || Section + FixedRows >= Rows()) return {};
        return ToQ(Cells[static_cast<std::size_t>(Section + FixedRows)][0]);
    }
    // No editable flag: editing is started by the grid itself, never by the view.
    Qt::ItemFlags flags(const QModelIndex& Index) const override
    {
        return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // A structural change runs inside a model reset, so the view drops every index and reads the
    // shape again; Change must leave Cells consistent with Cols.
    template <class F>
    void Reshape(F&& Change)
    {
        beginResetModel();
        Change();
        endResetModel();
    }

    // Maps a grid cell to the notice the view needs. A fixed-row cell is a horizontal header
    // section and a fixed-column cell a vertical one; the corner cell emits nothing, since no
    // header shows it. Example: ACol 3, ARow 0, FixedCols 1 gives horizontal section 2.
    void CellChanged(Integer ACol, Integer ARow)
    {
        if (ARow < FixedRows && ACol >= FixedCols) {
            emit headerDataChanged(Qt::Horizontal, ACol - FixedCols, ACol - FixedCols);
        } else if (ACol < FixedCols && ARow >= FixedRows) {
            emit headerDataChanged(Qt::Vertical, ARow - FixedRows, ARow - FixedRows);
        } else if (ACol >= FixedCols && ARow >= FixedRows) {
            QModelIndex i = index(ARow - FixedRows, ACol - FixedCols);
            emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
        }
    }
};

// Paints the data cells the classic way; editors are the grid's business, not Qt's.
class TAdvStringGrid::TDelegate final : public QStyledItemDelegate {
public:
    explicit TDelegate(TAdvStringGrid* Grid) : QStyledItemDelegate(Grid), fGrid(Grid) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // Runs inside GuardEvent with the grid, like the other Qt callbacks here.
        GuardEvent(
            [&] {
                Integer c = 0, r = 0;
                if (fGrid->CellOf(Index, c, r)) fGrid->DrawCell(Painter, Option, c, r);
            },
            fGrid);
    }
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Returning no editor means Qt never opens one of its own, whatever triggers it.
        return nullptr;
    }

private:
    TAdvStringGrid* fGrid;
};

// The link behind edNormal: the grid's own text editor.
class TAdvStringGrid::TTextEditLink final : public TEditLink {
public:
    // The link has no owner. It asks to keep Left/Right and Home/End, so those keys work inside
    // the text rather than being handed back to the grid.
    TTextEditLink() : TEditLink(nullptr)
    {
        SetWantKeyLeftRight(true);
        SetWantKeyHomeEnd(true);
    }

    TWinControl* GetEditControl() override { return fEdit.data(); }

    // Keys go to the link's EditKeyDown, and leaving the editor hides it. The bounds stay at zero
    // until the grid calls SetRect.
    void CreateEditor(TWinControl* AParent) override
    {
        auto* edit = new TGridInplaceEdit(AParent);
        fEdit = edit;
        edit->SetOnKeyDown([this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); });
        edit->SetOnExit([this](TObject*) { HideEditor(); });
        edit->SetBounds(0, 0, 0, 0);
        edit->SetParent(AParent->Widget());
    }
    void DestroyEditor() override
    {
        // fEdit is a QPointer, so an editor already deleted elsewhere (Notification deletes
        // orphaned editors) reads as null here and the delete does nothing.
        delete fEdit.data();
        fEdit = nullptr;
    }
    void SetCellProps(TColor AColor, TFont* AFont) override
    {
        if (!fEdit) return;
        fEdit->SetColor(AColor);
        fEdit->SetFont(AFont);
    }
    // With no editor the value is an empty string.
    String GetEditorValue() override { return fEdit ? fEdit->text().toStdU16String() : String(); }
    void SetEditorValue(const String& S) override
    {
        if (fEdit) fEdit->setText(ToQ(S));
    }
    void SetFocus(bool Value) override
    {
        TEditLink::SetFocus(Value);
        if (!Value || !fEdit) return;
        // A typed character replaces the text; a click keeps it with the caret at the end.
        if (GetHost() && GetHost()->GetEditStartChar())
            fEdit->selectAll();
        else
            fEdit->end(false);
    }

private:
    QPointer<TGridInplaceEdit> fEdit;
};

// ============================================================================
// TAdvStringGrid

TAdvStringGrid::TAdvStringGrid(TComponent* AOwner)
    : TQtControl<QTableView>(AOwner), fModel(new TModel(this)), fDelegate(new TDelegate(this)),
      fTextLink(std::make_unique<TTextEditLink>()), fMouseActions(std::make_unique<TGridMouseActions>()),
      fNavigation(std::make_unique<TGridNavigation>()), fFixedFont(std::make_unique<TFont>()),
      fActiveCellFont(std::make_unique<TFont>())
{
    // Default options: all four kinds of grid line and range selection.
    fOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    setModel(fModel);
    setItemDelegate(fDelegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    // Qt's grid is off because DrawCell paints the lines itself.
    setShowGrid(false);
    setCornerButtonEnabled(false);
    // The view's corner button is taken as its first direct QAbstractButton child; TCornerPainter
    // then paints it like the first header section.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        fCorner = corner;
        new TCornerPainter(corner);
    }
    setWordWrap(false);
    // Vertical scrolling moves by whole rows, horizontal scrolling by pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        // A minimum of 1 lets very narrow sizes through. Unclickable sections keep a header click
        // from selecting a whole row or column.
        h->setMinimumSectionSize(1);
        h->setHighlightSections(false);
        h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        h->setSectionsClickable(false);
    }
    horizontalHeader()->setDefaultSectionSize(fDefaultColWidth);
    verticalHeader()->setDefaultSectionSize(fDefaultRowHeight);
    InitColor(clWindow, false);

    // Starts as 5 by 5 cells, with the fixed counts taken from the members' start values.
    fModel->Reshape([&] {
        fModel->Cols = 5;
        fModel->FixedCols = fFixedCols;
        fModel->FixedRows = fFixedRows;
        fModel->Cells.assign(5, std::vector<String>(5));
    });
    fColWidths.assign(5, fDefaultColWidth);
    fRowHeights.assign(5, fDefaultRowHeight);

    // A section dragged by a person is written back to its grid column: header section 0 is grid
    // column fFixedCols. Example: fFixedCols 1 and Section 2 store into fColWidths[3]. While the
    // grid resizes sections itself, fSyncingSizes makes this a no-op.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int Section, int, int Size) {
        GuardEvent(
            [&] {
                if (fSyncingSizes) return;
                const std::size_t i = static_cast<std::size_t>(Section + fFixedCols);
                if (i < fColWidths.size()) fColWidths[i] = Size;
                PlaceEditor();
            },
            this);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int Section, int, int Size) {
        GuardEvent(
            [&] {
                if (fSyncingSizes) return;
                const std::size_t i = static_cast<std::size_t>(Section + fFixedRows);
                if (i < fRowHeights.size()) fRowHeights[i] = Size;
                PlaceEditor();
            },
            this);
    });
    fFixedFont->SetOnChange([this](TObject*) { ApplyFixedFont(); });
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Ignored without a session, during a start or an end, when the focus stays inside the
        // editor, or when it moved to another window.
        fFocusConnection = connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
            GuardEvent(
                [&] {
                    if (!fSession.Active || fSession.Starting || fSession.Ending || !Now) return;
                    if (WidgetInside(Now, fSession.Control) || Now->window() != window()) return;
                    // Decide once the focus change has settled: the editor's own exit
                    // processing may end the edit itself or take the focus back.
                    const unsigned serial = fSession.Serial;
                    // The serial captured here lets FocusLeftEditor ignore the call if this edit
                    // has ended and another has begun by the time it runs.
                    QMetaObject::invokeMethod(
                        this, [this, serial] { GuardEvent([&] { FocusLeftEditor(serial); }, this); },
                        Qt::QueuedConnection);
                },
                this);
        });
    }
    // Options, header font and layout are applied before the first data cell is made current.
    ApplyOptions();
    ApplyFixedFont();
    ApplyLayout();
    FocusCell(fFixedCols, fFixedRows);
}

TAdvStringGrid::~TAdvStringGrid()
{
    // Disconnected first, so focus changes during teardown queue no calls on a half-destroyed
    // grid.
    QObject::disconnect(fFocusConnection);
    BeginDestroy();
    // An open editor is not committed: its link and control join the retired ones and are freed
    // through FreeQuietly.
    if (fSession.Active && fSession.Link) fRetired.Add(fSession.Link, fSession.Control);
    fSession = TSession{};
    fRetired.FreeQuietly();
}

// -- dimensions

void TAdvStringGrid::SetColCount(Integer Value)
{
    // The fixed column count is clamped to Value-1 so that at least one data column remains.
    // Example: fFixedCols 1 and Value 1 give 0 fixed columns. The edit is ended first because its
    // cell may disappear.
    if (Value < 1) throw EInvalidOperation(u"Grid column count must be at least 1");
    if (Value == GetColCount()) return;
    HideInplaceEdit();
    const Integer fixed = std::min(fFixedCols, Value - 1);
    fModel->Reshape([&] {
        for (auto& row : fModel->Cells) row.resize(static_cast<std::size_t>(Value));
        fModel->Cols = Value;
        fModel->FixedCols = fixed;
    });
    fFixedCols = fixed;
    // New columns take the default width, and the current cell returns to the first data cell.
    fColWidths.resize(static_cast<std::size_t>(Value), fDefaultColWidth);
    ApplyLayout();
    FocusCell(fFixedCols, fFixedRows);
}

void TAdvStringGrid::SetRowCount(Integer Value)
{
    if (Value < 1) throw EInvalidOperation(u"Grid row count must be at least 1");
    if (Value == GetRowCount()) return;
    HideInplaceEdit();
    const Integer fixed = std::min(fFixedRows, Value - 1);
    fModel->Reshape([&] {
        // New rows get Cols empty cells; removed rows drop their text.
        fModel->Cells.resize(static_cast<std::size_t>(Value), std::vector<String>(static_cast<std::size_t>(fModel->Cols)));
        fModel->FixedRows = fixed;
    });
    fFixedRows = fixed;
    fRowHeights.resize(static_cast<std::size_t>(Value), fDefaultRowHeight);
    ApplyLayout();
    FocusCell(fFixedCols, fFixedRows);
}

void TAdvStringGrid::SetFixedCols(Integer Value)
{
    // Only 0 or 1 fixed columns are supported, and they must leave at least one data column.
    if (Value < 0 || Value > 1) throw EInvalidOperation(u"The grid supports 0 or 1 fixed columns");
    if (Value >= GetColCount()) throw EInvalidOperation(u"Fixed column count must be less than column count");
    if (Value == fFixedCols) return;
    HideInplaceEdit();
    fModel->Reshape([&] { fModel->FixedCols = Value; });
    fFixedCols = Value;
    ApplyLayout();
    FocusCell(fFixedCols, fFixedRows);
}

void TAdvStringGrid::SetFixedRows(Integer Value)
{
    if (Value < 0 || Value > 1) throw EInvalidOperation(u"The grid supports 0 or 1 fixed rows");
    if (Value >= GetRowCount()) throw EInvalidOperation(u"Fixed row count must be less than row count");
    if (Value == fFixedRows) return;
    HideInplaceEdit();
    fModel->Reshape([&] { fModel->FixedRows = Value; });
    fFixedRows = Value;
    ApplyLayout();
    FocusCell(fFixedCols, fFixedRows);
}

// -- sizes

void TAdvStringGrid::SetDefaultColWidth(Integer Value)
{
    // Resets every column, the fixed one included. The header default is kept at 1 or more even
    // when the stored widths are 0.
    if (Value < 0) throw EInvalidOperation(u"Grid column width must not be negative");
    fDefaultColWidth = Value;
    std::fill(fColWidths.begin(), fColWidths.end(), Value);
    horizontalHeader()->setDefaultSectionSize(std::max(1, Value));
    ApplyLayout();
}

void TAdvStringGrid::SetDefaultRowHeight(Integer Value)
{
    if (Value < 0) throw EInvalidOperation(u"Grid row height must not be negative");
    fDefaultRowHeight = Value;
    std::fill(fRowHeights.begin(), fRowHeights.end(), Value);
    verticalHeader()->setDefaultSectionSize(std::max(1, Value));
    ApplyLayout();
}

Integer TAdvStringGrid::GetColWidths(Integer Index) const
{
    // Index counts the fixed column: 0 is the fixed column when there is one.
    if (Index < 0 || Index >= GetColCount()) throw EListError(u"Grid index out of range");
    return fColWidths[static_cast<std::size_t>(Index)];
}

void TAdvStringGrid::SetColWidths(Integer Index, Integer Value)
{
    if (Index < 0 || Index >= GetColCount()) throw EListError(u"Grid index out of range");
    if (Value < 0) throw EInvalidOperation(u"Grid column width must not be negative");
    fColWidths[static_cast<std::size_t>(Index)] = Value;
    ApplySize(Qt::Horizontal, Index);
}

Integer TAdvStringGrid::GetRowHeights(Integer Index) const
{
    if (Index < 0 || Index >= GetRowCount()) throw EListError(u"Grid index out of range");
    return fRowHeights[static_cast<std::size_t>(Index)];
}

void TAdvStringGrid::SetRowHeights(Integer Index, Integer Value)
{
    if (Index < 0 || Index >= GetRowCount()) throw EListError(u"Grid index out of range");
    if (Value < 0) throw EInvalidOperation(u"Grid row height must not be negative");
    fRowHeights[static_cast<std::size_t>(Index)] = Value;
    ApplySize(Qt::Vertical, Index);
}

void TAdvStringGrid::SetFixedColWidth(Integer Value)
{
    // Without a fixed column nothing changes.
    if (fFixedCols > 0) SetColWidths(0, Value);
}

void TAdvStringGrid::ApplyLayout()
{
    {
        // The flag is set only inside this block, so SizesApplied below runs with it cleared.
        TFlagScope syncing(fSyncingSizes);
        QHeaderView* hh = horizontalHeader();
        QHeaderView* vh = verticalHeader();
        // A fixed row is the horizontal header, so its height is that header's height; a fixed
        // column is the vertical header's width. Data sections are then sized with the fixed
        // offset.
        hh->setVisible(fFixedRows > 0);
        vh->setVisible(fFixedCols > 0);
        if (fFixedRows > 0) hh->setFixedHeight(fRowHeights[0]);
        if (fFixedCols > 0) vh->setFixedWidth(fColWidths[0]);
        for (Integer c = fFixedCols; c < GetColCount(); ++c)
            hh->resizeSection(c - fFixedCols, fColWidths[static_cast<std::size_t>(c)]);
        for (Integer r = fFixedRows; r < GetRowCount(); ++r)
            vh->resizeSection(r - fFixedRows, fRowHeights[static_cast<std::size_t>(r)]);
    }
    SizesApplied();
}

void TAdvStringGrid::ApplySize(Qt::Orientation Orientation, Integer Index)
{
    // One column or row: a grid of many rows whose heights are set one by one must not
    // lay out all of them each time.
    {
        TFlagScope syncing(fSyncingSizes);
        const bool columns = Orientation == Qt::Horizontal;
        // An index below the fixed count changes header thickness, not a section. Example for
        // columns with 1 fixed: Index 0 sets the vertical header's width, Index 3 resizes section
        // 2.
        const Integer fixed = columns ? fFixedCols : fFixedRows;
        const Integer size = (columns ? fColWidths : fRowHeights)[static_cast<std::size_t>(Index)];
        if (Index >= fixed) {
            QHeaderView* header = columns ? horizontalHeader() : verticalHeader();
            // A header that repaints finds the section's position after every resize, which
            // costs a pass over all sections; a hidden grid is painted whole when shown.
            const bool quiet = !isVisible() && header->updatesEnabled();
            if (quiet) header->setUpdatesEnabled(false);
            header->resizeSection(Index - fixed, size);
            if (quiet) header->setUpdatesEnabled(true);
        } else if (columns)
            verticalHeader()->setFixedWidth(size);
        else
            horizontalHeader()->setFixedHeight(size);
    }
    SizesApplied();
}

void TAdvStringGrid::SizesApplied()
{
    // A hidden grid is laid out when it is shown: a grid whose rows are sized one by one
    // before it shows must not lay out its scroll bars once per row.
    if (!isVisible()) return;
    // Recomputes scroll bars and header geometry, repaints, and moves any open editor to its
    // cell's new place.
    updateGeometries();
    viewport()->update();
    PlaceEditor();
}

// -- cells

void TAdvStringGrid::CheckCell(Integer ACol, Integer ARow) const
{
    // Every grid coordinate counts the fixed row and column.
    if (ACol < 0 || ACol >= GetColCount() || ARow < 0 || ARow >= GetRowCount())
        throw EListError(u"Grid index out of range");
}

const String& TAdvStringGrid::GetCells(Integer ACol, Integer ARow) const
{
    CheckCell(ACol, ARow);
    // The reference points into Cells and is invalidated by any change of shape.
    return fModel->Cells[static_cast<std::size_t>(ARow)][static_cast<std::size_t>(ACol)];
}

void TAdvStringGrid::SetCells(Integer ACol, Integer ARow, const String& Value)
{
    CheckCell(ACol, ARow);
    String& cell = fModel->Cells[static_cast<std::size_t>(ARow)][static_cast<std::size_t>(ACol)];
    // An unchanged value emits nothing, so the view does no repaint.
    if (cell == Value) return;
    cell = Value;
    fModel->CellChanged(ACol, ARow);
}

QModelIndex TAdvStringGrid::IndexOf(Integer ACol, Integer ARow) const
{
    // A fixed cell gives negative model coordinates, for which the table model returns an invalid
    // index.
    return fModel->index(ARow - fFixedRows, ACol - fFixedCols);
}

bool TAdvStringGrid::CellOf(const QModelIndex& Index, Integer& ACol, Integer& ARow) const
{
    // Indexes of other models are rejected and leave ACol and ARow untouched.
    if (!Index.isValid() || Index.model() != fModel) return false;
    ACol = Index.column() + fFixedCols;
    ARow = Index.row() + fFixedRows;
    return true;
}

// -- current cell

Integer TAdvStringGrid::GetCol() const
{
    // With no current index this reports the first data cell.
    Integer c = fFixedCols, r = fFixedRows;
    CellOf(currentIndex(), c, r);
    return c;
}

Integer TAdvStringGrid::GetRow() const
{
    Integer c = fFixedCols, r = fFixedRows;
    CellOf(currentIndex(), c, r);
    return r;
}

void TAdvStringGrid::SetCol(Integer Value)
{
    FocusCell(Value, GetRow());
}

void TAdvStringGrid::SetRow(Integer Value)
{
    FocusCell(GetCol(), Value);
}

void TAdvStringGrid::FocusCell(Integer ACol, Integer ARow)
{
    if (ACol < fFixedCols || ARow < fFixedRows || ACol >= GetColCount() || ARow >= GetRowCount()) {
        if (ACol == fFixedCols && ARow == fFixedRows) return; // no data cells at all
        throw EListError(u"Grid index out of range");
    }
    const QModelIndex i = IndexOf(ACol, ARow);
    // Only a different cell replaces the selection; the same cell keeps any range selection and is
    // just scrolled into view.
    if (currentIndex() != i) selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

// The result is in the grid widget's coordinates. Data cells come from the header's viewport
// positions, which turn negative once scrolled off. Example: viewport x 30 and section position 60
// give x 90. A fixed cell sits on its header, or just outside the viewport when that header is
// hidden.
TRect TAdvStringGrid::CellRect(Integer ACol, Integer ARow) const
{
    CheckCell(ACol, ARow);
    const QHeaderView* hh = horizontalHeader();
    const QHeaderView* vh = verticalHeader();
    const QRect vp = viewport()->geometry();
    Integer x, w, y, h;
    if (ACol < fFixedCols) {
        x = vh->isVisible() ? vh->geometry().x() : vp.x() - fColWidths[0];
        w = fColWidths[static_cast<std::size_t>(ACol)];
    } else {
        x = vp.x() + hh->sectionViewportPosition(ACol - fFixedCols);
        w = hh->sectionSize(ACol - fFixedCols);
    }
    if (ARow < fFixedRows) {
        y = hh->isVisible() ? hh->geometry().y() : vp.y() - fRowHeights[0];
        h = fRowHeights[static_cast<std::size_t>(ARow)];
    } else {
        y = vp.y() + vh->sectionViewportPosition(ARow - fFixedRows);
        h = vh->sectionSize(ARow - fFixedRows);
    }
    return Bounds(x, y, w, h);
}

bool TAdvStringGrid::MouseToCell(TPoint P, Integer& ACol, Integer& ARow) const
{
    // P is in grid coordinates. Points outside the viewport, including on the headers, give false,
    // so fixed cells are never reported.
    const QPoint vp = viewport()->mapFrom(this, QPoint(P.X, P.Y));
    if (!viewport()->rect().contains(vp)) return false;
    return CellOf(indexAt(vp), ACol, ARow);
}

// -- options and appearance

void TAdvStringGrid::SetOptions(TGridOptions Value)
{
    if (Value == fOptions) return;
    // Clearing goEditing ends an open edit through EndEdit, which keeps the editor's text rather
    // than discarding it.
    const bool editingOff = fOptions.Contains(goEditing) && !Value.Contains(goEditing);
    fOptions = Value;
    if (editingOff) HideInplaceEdit();
    ApplyOptions();
}

void TAdvStringGrid::ApplyOptions()
{
    // Each option maps onto one Qt setting: tabs, interactive sizing, movable sections, contiguous
    // or single selection, and selection by row or by item.
    SetWantTabs(fOptions.Contains(goTabs));
    horizontalHeader()->setSectionResizeMode(fOptions.Contains(goColSizing) ? QHeaderView::Interactive
                                                                            : QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(fOptions.Contains(goRowSizing) ? QHeaderView::Interactive
                                                                          : QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(fOptions.Contains(goColMoving));
    verticalHeader()->setSectionsMovable(fOptions.Contains(goRowMoving));
    setSelectionMode(fOptions.Contains(goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                      : QAbstractItemView::SingleSelection);
    setSelectionBehavior(fOptions.Contains(goRowSelect) ? QAbstractItemView::SelectRows
                                                        : QAbstractItemView::SelectItems);
    viewport()->update();
}

void TAdvStringGrid::SetScrollBars(TScrollStyle Value)
{
    fScrollBars = Value;
    // Each direction is shown as needed or turned off for good.
    const bool h = Value == ssHorizontal || Value == ssBoth;
    const bool v = Value == ssVertical || Value == ssBoth;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TAdvStringGrid::SetWordWrap(bool Value)
{
    fWordWrap = Value;
    setWordWrap(Value);
    viewport()->update();
}

void TAdvStringGrid::SetFixedFont(const TFont* Value)
{
    if (Value) fFixedFont->Assign(*Value);
}

void TAdvStringGrid::SetFixedColor(TColor Value)
{
    if (Value == fFixedColor) return;
    fFixedColor = Value;
    ApplyFixedFont();
}

void TAdvStringGrid::SetActiveCellFont(const TFont* Value)
{
    if (Value) fActiveCellFont->Assign(*Value);
    viewport()->update();
}

void TAdvStringGrid::SetActiveCellColor(TColor Value)
{
    if (Value == fActiveCellColor) return;
    fActiveCellColor = Value;
    viewport()->update();
}

void TAdvStringGrid::ApplyFixedFont()
{
    // An invalid QColor (clDefault) leaves that palette role as it was. The corner may be missing,
    // in which case it is skipped.
    const QFont f = fFixedFont->ToQFont();
    const QColor text = ColorToQColor(fFixedFont->GetColor());
    const QColor face = ColorToQColor(fFixedColor);
    for (QWidget* h : {static_cast<QWidget*>(horizontalHeader()), static_cast<QWidget*>(verticalHeader()), fCorner.data()}) {
        if (!h) continue;
        h->setFont(f);
        QPalette pal = h->palette();
        if (text.isValid()) {
            pal.setColor(QPalette::ButtonText, text);
            pal.setColor(QPalette::WindowText, text);
        }
        if (face.isValid()) {
            pal.setColor(QPalette::Button, face);
            pal.setColor(QPalette::Window, face);
        }
        h->setPalette(pal);
    }
}

void TAdvStringGrid::DrawCell(QPainter* Painter, const QStyleOptionViewItem& Option, Integer ACol,
                              Integer ARow) const
{
    const QRect r = Option.rect;
    const bool vert = fOptions.Contains(goVertLine);
    const bool horz = fOptions.Contains(goHorzLine);
    // inner leaves out the last pixel column and row when those lines are on, so the fill does not
    // cover them.
    const QRect inner = r.adjusted(0, 0, vert ? -1 : 0, horz ? -1 : 0);
    const bool current = IndexOf(ACol, ARow) == currentIndex();
    const bool selected = Option.state & QStyle::State_Selected;
    // A selected cell is highlighted unless it is the current one, and even then with
    // goDrawFocusSelected or goRowSelect. Example: the current cell of a single selection is not
    // highlighted, so it takes the active-cell colours.
    const bool highlight = selected && (!current || fOptions.Contains(goDrawFocusSelected)
                                        || fOptions.Contains(goRowSelect));
    // The current cell shows in the active-cell colour and font, so that a person sees
    // where typing goes (the dotted frame alone is easily missed).
    const bool active = current && !highlight;
    const QPalette& pal = palette();
    QColor back = ColorToQColor(GetColor());
    QColor text = ColorToQColor(GetFont()->GetColor());
    if (highlight) {
        back = pal.color(QPalette::Highlight);
        text = pal.color(QPalette::HighlightedText);
    } else if (active) {
        const QColor activeBack = ColorToQColor(fActiveCellColor);
        const QColor activeText = ColorToQColor(fActiveCellFont->GetColor());
        if (activeBack.isValid()) back = activeBack;
        if (activeText.isValid()) text = activeText;
    }
    // Colours that resolve to invalid (clDefault) fall back to the palette's Base and Text.
    if (!back.isValid()) back = pal.color(QPalette::Base);
    if (!text.isValid()) text = pal.color(QPalette::Text);

    // Saved and restored so that the clip does not reach the grid lines drawn after it.
    Painter->save();
    Painter->fillRect(inner, back);
    Painter->setClipRect(inner);
    Painter->setFont(active ? fActiveCellFont->ToQFont() : font());
    Painter->setPen(text);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | (fWordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    // The text is inset 2 pixels on each side and drawn on one line unless word wrap is on.
    Painter->drawText(inner.adjusted(2, 0, -2, 0), flags, ToQ(GetCells(ACol, ARow)));
    // The dotted frame shows only while the grid itself has the focus.
    if (current && hasFocus()) {
        QPen pen(text);
        pen.setStyle(Qt::DotLine);
        Painter->setPen(pen);
        Painter->drawRect(inner.adjusted(0, 0, -1, -1));
    }
    Painter->restore();
    // Lines are drawn in silver over the cell's last pixel column and row; QRect::right() and
    // bottom() are the last pixels inside r.
    const QColor line = ColorToQColor(clSilver);
    if (vert) Painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
    if (horz) Painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
}

// -- editing

void TAdvStringGrid::SetEditLink(TEditLink* Value)
{
    if (Value == fEditLink) return;
    fEditLink = Value;
    // With a free notification, Notification clears fEditLink when the link is destroyed.
    if (Value) FreeNotification(Value);
}

bool TAdvStringGrid::CanEditCell(Integer ACol, Integer ARow) const
{
    // Only data cells inside the grid are editable, and only with goEditing.
    return fOptions.Contains(goEditing) && ACol >= fFixedCols && ARow >= fFixedRows && ACol < GetColCount()
           && ARow < GetRowCount();
}

void TAdvStringGrid::SetEditorMode(bool Value)
{
    if (Value)
        StartEdit(GetCol(), GetRow(), 0);
    else
        EndEdit();
}

void TAdvStringGrid::HideInplaceEdit()
{
    EndEdit();
}

bool TAdvStringGrid::EditCell(Integer ACol, Integer ARow)
{
    CheckCell(ACol, ARow);
    return StartEdit(ACol, ARow, 0);
}

TWinControl* TAdvStringGrid::GetInplaceEditor() const
{
    if (!fSession.Active || !fSession.Control) return nullptr;
    return dynamic_cast<TWinControl*>(fSession.Control.data());
}

bool TAdvStringGrid::InsideEditor(QWidget* W) const
{
    return fSession.Active && WidgetInside(W, fSession.Control);
}

bool TAdvStringGrid::StartEdit(Integer ACol, Integer ARow, Char Typed)
{
    // No edit starts while one is starting or ending. Asking again for the cell already being
    // edited succeeds at once; any other open edit must commit first, and a refused commit refuses
    // this start.
    if (!CanEditCell(ACol, ARow) || fSession.Starting || fSession.Ending) return false;
    if (fSession.Active) {
        if (fSession.Col == ACol && fSession.Row == ARow) return true;
        if (!CommitEdit()) return false;
    }
    // Editors retired by earlier edits are freed, and the pending item layout runs now so that
    // CellRect below sees current geometry.
    fRetired.FreeNow();
    executeDelayedItemsLayout();
    FocusCell(ACol, ARow);

    // The OnGetEditorType handler may change the kind; edCustom with no link set still uses the
    // text link.
    TEditorType kind = edNormal;
    if (fOnGetEditorType) fOnGetEditorType(this, ACol, ARow, kind);
    TEditLink* link = fTextLink.get();
    if (kind == edCustom && fEditLink) link = fEditLink;

    // The session is filled before the link is touched, so that callbacks during creation see
    // Starting and the focus handler ignores them.
    fSession = TSession{};
    fSession.Active = true;
    fSession.Starting = true;
    fSession.Col = ACol;
    fSession.Row = ARow;
    fSession.StartChar = Typed;
    fSession.Link = link;
    fSession.Serial = ++fSerial;
    // Order matters here: create, place in tab order, size, show, apply cell colours and
    // properties, let OnGetEditorProp adjust the link, load the original text, then focus.
    AttachLink(*link, ACol, ARow, GetCells(ACol, ARow));
    try {
        link->CreateEditor(this);
        TWinControl* ctl = link->GetEditControl();
        if (!ctl) throw EInvalidOperation(u"The edit link created no editor");
        fSession.Control = ctl->Widget();
        // In tab order the editor follows the grid, so "next control" from the editor
        // is the grid's next control and "previous" the grid itself.
        if (ctl->Widget()->window() == window()) QWidget::setTabOrder(this, ctl->Widget());
        link->SetRect(EditorRect(ctl->Widget()));
        link->SetVisible(true);
        link->SetCellProps(GetColor(), GetFont());
        link->SetProperties();
        if (fOnGetEditorProp) fOnGetEditorProp(this, ACol, ARow, link);
        link->SetEditorValue(link->GetOriginalText());
        link->SetFocus(true);
        // Read again after focusing, because the link may have replaced its control.
        ctl = link->GetEditControl();
        if (!ctl) throw EInvalidOperation(u"The edit link lost its editor");
        fSession.Control = ctl->Widget();
        // A typed character is posted to whichever part of the editor has the focus; the text
        // editor has already selected its text, so the character replaces it.
        if (Typed) {
            // The character goes to the part of the editor that has the focus.
            TWinControl* target = ctl;
            QWidget* f = QApplication::focusWidget();
            if (f && WidgetInside(f, ctl->Widget()))
                if (auto* w = dynamic_cast<TWinControl*>(f)) target = w;
            target->PostChar(Typed);
        }
    } catch (...) {
        // On any failure the half-made editor is taken down and the error is passed on.
        AbortStart();
        throw;
    }
    // Starting is cleared only after a complete start.
    fSession.Starting = false;
    viewport()->update();
    return true;
}

void TAdvStringGrid::AbortStart()
{
    // The session is cleared first, so calls made while cleaning up find no edit.
    const TSession s = fSession;
    fSession = TSession{};
    TEditLink* link = s.Link;
    if (!link) return;
    if (s.Control && WidgetInside(QApplication::focusWidget(), s.Control) && CanFocus())
        setFocus(Qt::OtherFocusReason);
    // The start's own error is the one reported; clean-up errors are dropped.
    try {
        if (link->GetEditControl()) link->SetVisible(false);
    } catch (...) {
    }
    try {
        if (link->GetEditControl()) link->DestroyEditor();
    } catch (...) {
    }
    ReleaseLinkTabs(*link, nullptr);
}

void TAdvStringGrid::EndEdit(bool Discard)
{
    // A call during a start or an end, or with no session, does nothing.
    if (!fSession.Active || fSession.Starting || fSession.Ending) return;
    fSession.Ending = true;
    TEditLink* link = fSession.Link;
    // Discard keeps the original text. If reading the editor's value throws, the session stays
    // open.
    String text = link->GetOriginalText();
    try {
        if (!Discard) text = link->GetEditorValue();
    } catch (...) {
        fSession.Ending = false;
        throw;
    }
    // The session is cleared before SetCells, so anything that reacts to the cell change sees no
    // edit.
    const TSession s = fSession;
    fSession = TSession{};
    SetCells(s.Col, s.Row, text);

    QPointer<QWidget> ctl = s.Control;
    // Take the focus before hiding, or Qt hands it to the next control of the window.
    if (ctl && WidgetInside(QApplication::focusWidget(), ctl) && CanFocus()) setFocus(Qt::OtherFocusReason);
    // The control is not deleted here: it waits in fRetired until the next StartEdit or the grid's
    // destruction.
    fRetired.Add(link, ctl);
    if (ctl && link->GetEditControl()) link->SetVisible(false);
    ReleaseLinkTabs(*link, dynamic_cast<TWinControl*>(ctl.data()));
    // Checked again after hiding and releasing the tabs, in case the focus came back into the
    // editor meanwhile.
    if (ctl && WidgetInside(QApplication::focusWidget(), ctl) && CanFocus()) setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

bool TAdvStringGrid::CommitEdit()
{
    // Nothing open counts as committed; an edit that is starting or ending cannot commit.
    if (!fSession.Active) return true;
    if (fSession.Starting || fSession.Ending) return false;
    const unsigned serial = fSession.Serial;
    QPointer<QWidget> ctl = fSession.Control;
    // The editor's exit processing (conversion, checks, OnExit) runs before anything
    // reads its value; an editor that is content ends the edit itself. A refused exit
    // keeps the edit open in the editor, wherever the focus is meanwhile (a modal box
    // may have it).
    if (ctl && !TFocusTracker::LeaveInside(ctl)) return false;
    // The exit processing may have ended this edit, or started another; either way it counts as
    // done.
    if (!fSession.Active || fSession.Serial != serial) return true;
    EndEdit();
    // Returns whether the session is closed after EndEdit.
    return !fSession.Active;
}

void TAdvStringGrid::EndEditByKey(Word Key, TShiftState Shift)
{
    if (!fSession.Active) return;
    // Escape ends without keeping the editor's text. Any other key commits, and a refused commit
    // keeps the edit without moving.
    if (Key == VK_ESCAPE) {
        // Discarded: what the editor holds is neither converted nor checked.
        if (auto* c = dynamic_cast<TWinControl*>(fSession.Control.data())) c->DiscardExit();
        EndEdit(true);
    } else if (!CommitEdit()) {
        return;
    }
    // The grid moves on only once the edit is closed.
    if (fSession.Active) return;
    Navigate(Key, Shift);
}

void TAdvStringGrid::TakeFocusFromEditor()
{
    if (CanFocus()) setFocus(Qt::OtherFocusReason);
}

void TAdvStringGrid::FocusLeftEditor(unsigned Serial)
{
    // All checks repeat because the state may have changed while the call was queued.
    if (!fSession.Active || fSession.Serial != Serial || fSession.Starting || fSession.Ending) return;
    QWidget* f = QApplication::focusWidget();
    if (!f || WidgetInside(f, fSession.Control) || f->window() != window()) return;
    // Its exit is still deciding (its message box is up): ask again once it has.
    if (TFocusTracker::AskAgainAfterExit(fSession.Control, this,
                                         [this, Serial] { GuardEvent([&] { FocusLeftEditor(Serial); }); }))
        return;
    // The editor refused to be left and is getting the focus back.
    if (TFocusTracker::ExitPending(fSession.Control)) return;
    // A failed end passes the error on after putting the focus back in the editor, if it is still
    // open and visible.
    try {
        EndEdit();
    } catch (...) {
        // The value could not be taken: the edit goes on in the editor.
        if (fSession.Active && fSession.Control && fSession.Control->isVisible())
            fSession.Control->setFocus(Qt::OtherFocusReason);
        throw;
    }
}

TRect TAdvStringGrid::EditorRect(QWidget* Control) const
{
    if (!fSession.Active) return TRect{};
    // The cell rectangle is clipped to the viewport. A cell scrolled fully out becomes a zero-size
    // rectangle at its clipped corner.
    QRect r = CellRect(fSession.Col, fSession.Row).ToQRect().intersected(viewport()->geometry());
    if (r.isEmpty()) r = QRect(r.topLeft(), QSize(0, 0));
    QWidget* parent = Control ? Control->parentWidget() : nullptr;
    // An editor parented elsewhere gets the position mapped through global coordinates into its
    // parent.
    if (parent && parent != this) r.moveTopLeft(parent->mapFromGlobal(mapToGlobal(r.topLeft())));
    return TRect::FromQRect(r);
}

void TAdvStringGrid::PlaceEditor()
{
    // No placing during a start or an end, or without a control; StartEdit places the editor
    // itself.
    if (!fSession.Active || fSession.Starting || fSession.Ending || !fSession.Control) return;
    fSession.Link->SetRect(EditorRect(fSession.Control));
}

void TAdvStringGrid::Navigate(Word Key, TShiftState Shift)
{
    const bool back = Shift.Contains(ssShift);
    switch (Key) {
    case VK_RETURN:
        // Enter moves only with AdvanceOnEnter. Tab moves within the grid with goTabs, and
        // otherwise to the next control; Shift reverses the direction.
        if (fNavigation->GetAdvanceOnEnter()) MoveToNeighbour(true);
        return;
    case VK_TAB:
        if (fOptions.Contains(goTabs))
            MoveToNeighbour(!back);
        else
            SelectNextControl(!back);
        return;
    case VK_ESCAPE: return;
    default: break;
    }
    CursorAction action;
    switch (Key) {
    case VK_UP: action = MoveUp; break;
    case VK_DOWN: action = MoveDown; break;
    case VK_LEFT: action = MoveLeft; break;
    case VK_RIGHT: action = MoveRight; break;
    case VK_PRIOR: action = MovePageUp; break;
    case VK_NEXT: action = MovePageDown; break;
    case VK_HOME: action = MoveHome; break;
    case VK_END: action = MoveEnd; break;
    default: return;
    }
    // Arrow, page, Home and End keys go to QTableView::moveCursor; only Ctrl is passed as a
    // modifier.
    const QModelIndex next = moveCursor(action, QtModifiersFromShift(Shift) & Qt::ControlModifier);
    if (next.isValid()) {
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
        scrollTo(next);
    }
}

void TAdvStringGrid::MoveToNeighbour(bool Forward)
{
    // Steps across the data columns and wraps to the next or previous row; past the last or first
    // data cell nothing moves. Example: 5 columns with 1 fixed, forward from (4,2) goes to (1,3).
    Integer c = GetCol(), r = GetRow();
    if (Forward) {
        if (++c >= GetColCount()) {
            c = fFixedCols;
            if (++r >= GetRowCount()) return;
        }
    } else {
        if (--c < fFixedCols) {
            c = GetColCount() - 1;
            if (--r < fFixedRows) return;
        }
    }
    FocusCell(c, r);
}

void TAdvStringGrid::SelectNextControl(bool Forward)
{
    // The parent window picks the next control when there is one; otherwise Qt's focus chain does.
    TWinControl* win = GetParentWindow(this);
    if (win && win != static_cast<TWinControl*>(this))
        win->SelectNext(this, Forward, true);
    else
        focusNextPrevChild(Forward);
}

// -- keys, mouse and Qt hooks

void TAdvStringGrid::KeyDown(Word& Key, TShiftState Shift)
{
    // The inherited handling runs first; a Key it sets to 0 is not handled again here.
    TWinControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    const bool plain = !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    if (Key == VK_TAB && plain && fOptions.Contains(goTabs)) {
        Key = 0;
        MoveToNeighbour(!Shift.Contains(ssShift));
        return;
    }
    // F2 or Enter without Ctrl or Alt opens the editor on the current cell with its text kept.
    if ((Key == VK_F2 || Key == VK_RETURN) && plain && !fSession.Active && CanEditCell(GetCol(), GetRow())) {
        Key = 0;
        StartEdit(GetCol(), GetRow(), 0);
    }
}

void TAdvStringGrid::KeyPress(Char& Key)
{
    TWinControl::KeyPress(Key);
    // Control characters and DEL never start an edit; a printable key starts one seeded with that
    // character and is consumed.
    if (Key < 32 || Key == 127 || fSession.Active) return;
    if (!CanEditCell(GetCol(), GetRow())) return;
    const Char typed = Key;
    Key = 0;
    StartEdit(GetCol(), GetRow(), typed);
}

void TAdvStringGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    TQtControl<QTableView>::Notification(AComponent, Operation);
    if (Operation != opRemove || !AComponent) return;
    if (fEditLink && AComponent == static_cast<TComponent*>(fEditLink)) fEditLink = nullptr;
    // Editors of a link that is going away still call it back (keys, exit): they go too,
    // and an edit in progress is dropped.
    std::vector<QPointer<QWidget>> orphans;
    // An open edit through the departing link is dropped without writing its text.
    if (fSession.Active && AComponent == static_cast<TComponent*>(fSession.Link)) {
        orphans.push_back(fSession.Control);
        fSession = TSession{};
    }
    for (QPointer<QWidget>& w :
         fRetired.TakeEditorsOf([&](TEditLink* L) { return AComponent == static_cast<TComponent*>(L); }))
        orphans.push_back(w);
    bool hadFocus = false;
    // Each editor is deleted before the focus moves, remembering whether one of them had it.
    for (QPointer<QWidget>& w : orphans) {
        if (!w) continue;
        hadFocus = hadFocus || WidgetInside(QApplication::focusWidget(), w);
        delete w.data(); // first: a focus change would run its exit processing
    }
    // Not while the owner (the form) is being torn down: its controls are half gone.
    const bool ownerGoing = GetOwner() && GetOwner()->IsDestroying();
    if (hadFocus && !ownerGoing && !Destroying() && CanFocus()) setFocus(Qt::OtherFocusReason);
}

void TAdvStringGrid::Loaded()
{
    // Sizes set while loading are applied once loading is done.
    TQtControl<QTableView>::Loaded();
    ApplyLayout();
}

void TAdvStringGrid::mousePressEvent(QMouseEvent* e)
{
    // The press gave the grid the focus, which ran the editor's exit processing; when
    // that failed the focus is back in the editor and the click must not move on.
    fPressRefused = (fSession.Active && TFocusTracker::ExitPending(fSession.Control))
                    || TFocusTracker::RefusalPending(window());
    if (fPressRefused) {
        e->accept();
        return;
    }
    GuardEvent(
        [&] {
            // The pressed cell, and whether it was already current, decide on release whether a
            // click starts an edit.
            fPressIndex = indexAt(e->position().toPoint());
            fPressWasCurrent = fPressIndex.isValid() && fPressIndex == currentIndex();
        },
        this);
    TQtControl<QTableView>::mousePressEvent(e);
}

void TAdvStringGrid::mouseReleaseEvent(QMouseEvent* e)
{
    // A refused press also swallows its release, and the flag is reset for the next press.
    if (std::exchange(fPressRefused, false)) {
        e->accept();
        return;
    }
    TQtControl<QTableView>::mouseReleaseEvent(e);
    if (Destroying()) return;
    GuardEvent(
        [&] {
            const QModelIndex at = indexAt(e->position().toPoint());
            const QModelIndex pressed = fPressIndex;
            fPressIndex = QModelIndex();
            if (e->button() != Qt::LeftButton || (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
                return;
            // Only a plain left click that is released on the cell it pressed counts.
            if (!at.isValid() || at != pressed) return;
            // Without DirectEdit, the first click makes a cell current and a second click on it
            // edits.
            if (!fMouseActions->GetDirectEdit() && !fPressWasCurrent) return;
            Integer c = 0, r = 0;
            if (CellOf(at, c, r)) StartEdit(c, r, 0);
        },
        this);
}

void TAdvStringGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    if ((fSession.Active && TFocusTracker::ExitPending(fSession.Control)) || TFocusTracker::RefusalPending(window())) {
        // The flag also swallows the release that follows this refused double-click.
        fPressRefused = true;
        e->accept();
        return;
    }
    TQtControl<QTableView>::mouseDoubleClickEvent(e);
    if (Destroying()) return;
    GuardEvent(
        [&] {
            if (e->button() != Qt::LeftButton) return;
            Integer c = 0, r = 0;
            if (CellOf(indexAt(e->position().toPoint()), c, r)) StartEdit(c, r, 0);
        },
        this);
}

void TAdvStringGrid::resizeEvent(QResizeEvent* e)
{
    TQtControl<QTableView>::resizeEvent(e);
    // The editor follows the cell on resize, on scrolling and on view geometry changes; a grid
    // being destroyed skips this.
    if (!Destroying()) GuardEvent([&] { PlaceEditor(); }, this);
}

void TAdvStringGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (!Destroying()) GuardEvent([&] { PlaceEditor(); }, this);
}

void TAdvStringGrid::updateEditorGeometries()
{
    QTableView::updateEditorGeometries();
    if (!Destroying()) GuardEvent([&] { PlaceEditor(); }, this);
}

} // namespace tarvik
