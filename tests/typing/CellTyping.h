#pragma once
// Typing into cells: the checks shared by the hosts of the links, the demonstration
// window's grids and an item view through the item delegate.
#include "TypingRun.h"
#include "qt/TarvikItemDelegate.h"
#include "support/TestPaths.h"
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvik::test::typing {

// A cell of the column under test, as its host counts it.
struct Cell {
    int Col, Row;
    bool operator==(const Cell&) const = default;
};

inline std::string Name(const Cell& C)
{
    return "(" + std::to_string(C.Col) + "," + std::to_string(C.Row) + ")";
}

class CellRun : public TypingRun {
public:
    using TypingRun::TypingRun;

protected:
    // -- the host
    // The cells of the column under test.
    virtual std::vector<Cell> Cells() const = 0;
    virtual String Text(const Cell& C) const = 0;
    virtual void SetText(const Cell& C, const String& Text) = 0;
    virtual void ClickOn(const Cell& C) = 0;
    // A click that opens the cell's edit, as the checks open it.
    virtual void OpenByClick(const Cell& C) { ClickOn(C); }
    // The link of the edit open anywhere in the window, and the text of its cell.
    virtual TEditLink* AnyEdit() const = 0;
    virtual String EditedText() const = 0;
    // The link of the edit open in the host of the column (the grid, the view).
    virtual TEditLink* HostEdit() const { return AnyEdit(); }
    // The keyboard is on a cell of the column that is not being edited, or away from the host.
    virtual bool KeyboardOnColumn() const = 0;
    virtual bool KeyboardAway() const = 0;

    // The edit of a cell under test, when one is open.
    TEditLink* ColumnEdit() const
    {
        TEditLink* link = HostEdit();
        if (!link) return nullptr;
        const Cell at{link->GetEditCol(), link->GetEditRow()};
        for (const Cell& c : Cells())
            if (c == at) return link;
        return nullptr;
    }
    static Cell Where(const TEditLink& Link) { return {Link.GetEditCol(), Link.GetEditRow()}; }

    void OpenCells(Generator& Gen, const Vocabulary& Vocab)
    {
        fEndings.clear();
        fChecking = false;
        fInitial.clear();
        for (const Cell& c : Cells()) {
            SetText(c, startText ? *startText : Gen.Pick(Vocab.Samples));
            fInitial.push_back(Text(c));
        }
    }

    Moment Now() override
    {
        Moment m;
        m.Editing = ColumnEdit() != nullptr;
        m.ListOpen = OpenList() != nullptr;
        m.OnColumn = !AnyEdit() && KeyboardOnColumn();
        m.Elsewhere = KeyboardAway();
        return m;
    }

    QWidget* OpenEditor() override
    {
        TEditLink* link = AnyEdit();
        TWinControl* e = link ? link->GetEditControl() : nullptr;
        return e ? e->Widget() : nullptr;
    }

    void Before() override
    {
        fBefore.clear();
        for (const Cell& c : Cells()) fBefore.push_back(Text(c));
        fEdit.reset();
        fShownBefore.reset();
        fListWasOpen = OpenList() != nullptr;
        fListMarked = fListWasOpen && OpenList()->selectionModel() && OpenList()->selectionModel()->hasSelection();
        fBoxAt.reset();
        if (TEditLink* link = ColumnEdit()) {
            fEdit = Where(*link);
            fOriginal = link->GetOriginalText();
            if (QWidget* e = OpenEditor()) fShownBefore = TypedText(e);
        }
        fTyped.Take(OpenEditor());
        fPickerShown.reset();
        if (ColumnEdit() && IsPicker(column.What)) fPickerShown = ShownText(OpenEditor());
    }

    // What was typed into an editor of one line (the picker's text, the spin's field),
    // as typing it again would give it; none for composites, or while the editor shows
    // its null text (no typing gives that).
    static std::optional<String> TypedText(QWidget* Editor)
    {
        if (auto* combo = qobject_cast<QComboBox*>(Editor)) return combo->currentText().toStdU16String();
        const std::vector<QWidget*> lines = LineEdits(Editor);
        if (lines.size() != 1) return std::nullopt;
        if (auto* e = dynamic_cast<TNuvCustomEdit*>(lines.front()); e && e->GetNull()) return std::nullopt;
        return LineText(lines.front());
    }

    void OnBox() override
    {
        if (fChecking) return; // the final checks count the messages themselves
        TEditLink* link = AnyEdit();
        if (!link) {
            Fail("a message came up while no edit was open");
            return;
        }
        fBoxAt = Where(*link);
        fBoxLink = link;
        fBoxOriginal = link->GetOriginalText();
        const String now = EditedText();
        if (now != fBoxOriginal)
            Fail("behind the message the cell " + Name(*fBoxAt) + " holds " + Utf8(now) + ", not " +
                 Utf8(fBoxOriginal) + " as when the edit started");
    }

    void After(const Action& A, int Boxes) override
    {
        const std::string where = " after " + ToText(A);
        if (Boxes > 0 && fBoxAt) {
            TEditLink* link = AnyEdit();
            if (link != fBoxLink || Where(*link) != *fBoxAt) {
                Fail("the refused edit did not go on" + where);
            } else {
                if (EditedText() != fBoxOriginal)
                    Fail("after the message the cell holds " + Utf8(EditedText()) + ", not " + Utf8(fBoxOriginal) +
                         where);
                QWidget* e = OpenEditor();
                QWidget* f = QApplication::focusWidget();
                if (!e || !f || !(f == e || e->isAncestorOf(f))) Fail("after the message the keyboard is not in the editor" + where);
                if (const std::string changed = fTyped.Kept(); !changed.empty())
                    Fail("after the message the editor shows " + changed + where);
            }
            if (Boxes > 1) Fail("one refusal showed " + std::to_string(Boxes) + " messages" + where);
        }
        // Nothing is written while the edit is open.
        if (TEditLink* link = ColumnEdit(); link && Text(Where(*link)) != link->GetOriginalText())
            Fail("the open edit's cell holds " + Utf8(Text(Where(*link))) + ", not " +
                 Utf8(link->GetOriginalText()) + where);
        const TEditLink* now = ColumnEdit();
        const bool ended = fEdit && (!now || Where(*now) != *fEdit);
        const std::vector<Cell> cells = Cells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (ended && cells[i] == *fEdit) continue;
            if (Text(cells[i]) != fBefore[i])
                Fail("cell " + Name(cells[i]) + " changed from " + Utf8(fBefore[i]) + " to " + Utf8(Text(cells[i])) +
                     " though no edit of it ended" + where);
        }
        if (!ended || Boxes > 0) return;
        const String stored = Text(*fEdit);
        if (A.Kind == Act::Key && A.VK == VK_ESCAPE) {
            if (stored != fOriginal)
                Fail("Esc stored " + Utf8(stored) + " in " + Name(*fEdit) + " (it held " + Utf8(fOriginal) + ")");
            return;
        }
        if (fPickerShown) {
            if (fListWasOpen && !fListMarked && A.Kind == Act::Key && stored != *fPickerShown && stored != fOriginal)
                Fail(ToText(A) + " on a list with no entry marked stored " + Utf8(stored) + ", the picker showed " +
                     Utf8(*fPickerShown));
            else if (!fPickerShown->empty() && stored.empty())
                Fail(ToText(A) + " stored nothing from the picker showing " + Utf8(*fPickerShown) + ", without a word");
        }
        // (A key on an open list picks the item it points at: what the line showed is not
        // what the person chose.)
        if (fShownBefore && !fListWasOpen) fEndings.push_back({*fEdit, fOriginal, *fShownBefore, stored, ToText(A)});
    }

    // Ends the sequence: the list closed, the edit ended plainly, a refused one given up.
    void EndWith(const Action& Ending)
    {
        for (int i = 0; i < 2 && OpenList() && failures.empty(); ++i) Perform(KeyAction("esc"));
        if (!failures.empty()) return;
        if (AnyEdit()) {
            Perform(Ending);
            for (int i = 0; i < 2 && OpenList() && failures.empty(); ++i) Perform(KeyAction("esc"));
        }
        for (int i = 0; i < 3 && AnyEdit() && failures.empty(); ++i) {
            QWidget* f = QApplication::focusWidget();
            QWidget* e = OpenEditor();
            if (!f || !e || !(f == e || e->isAncestorOf(f))) {
                Fail("an edit is open but the keyboard is not in its editor");
                return;
            }
            Perform(KeyAction("esc"));
        }
        if (failures.empty() && AnyEdit()) Fail("Esc did not end the edit");
    }

    void Final() override
    {
        fChecking = true;
        const std::vector<Cell> cells = Cells();
        for (std::size_t i = 0; i < cells.size() && failures.empty(); ++i) {
            const String stored = Text(cells[i]);
            if (stored == fInitial[i]) continue;
            ReadsBack(cells[i], stored, "cell " + Name(cells[i]) + " holds " + Utf8(stored));
        }
        // Each ending stored what the text it showed gives when typed afresh over the same
        // cell text and ended with Enter: how the text came about (keys, pastes, spin
        // buttons, list clicks) and how the edit ended do not count.
        for (const Ending& e : fEndings) {
            if (!failures.empty()) break;
            if (e.Shown == e.Stored) continue;
            const String keep = Text(e.At);
            SetText(e.At, e.Original);
            const std::size_t before = shown.size();
            OpenByClick(e.At);
            if (ColumnEdit() && Where(*ColumnEdit()) == e.At) {
                PressKey(u'A', {ssCtrl});
                if (e.Shown.empty()) {
                    PressKey(VK_DELETE);
                    // Deleting the null text leaves the editor null: an empty field is
                    // one emptied of what was typed.
                    if (!ShownText(OpenEditor()).empty()) {
                        Hands::Type(u"1");
                        PressKey(u'A', {ssCtrl});
                        PressKey(VK_DELETE);
                    }
                } else {
                    Hands::Type(e.Shown);
                }
                if (OpenList()) PressKey(VK_ESCAPE);
                PressKey(VK_RETURN);
            }
            const String fresh = Text(e.At);
            const std::string what = e.How + " stored " + Utf8(e.Stored) + " from " + Utf8(e.Shown);
            if (shown.size() != before)
                Fail(what + " without a word, which a fresh edit refuses");
            else if (fresh != e.Stored)
                Fail(what + ", a fresh edit stores " + Utf8(fresh));
            if (AnyEdit()) PressKey(VK_ESCAPE);
            SetText(e.At, keep);
        }
    }

    // Opening the cell again and pressing Enter changes nothing and shows nothing.
    void ReadsBack(const Cell& At, const String& Stored, const std::string& What)
    {
        const std::size_t before = shown.size();
        OpenByClick(At);
        if (!ColumnEdit() || Where(*ColumnEdit()) != At) {
            Fail(What + ": a click did not open its edit");
            return;
        }
        const bool showsValue = ShowsAValue(OpenEditor());
        PressKey(VK_RETURN);
        if (shown.size() != before) Fail(What + ", which Enter in a fresh edit refuses");
        if (AnyEdit()) {
            Fail(What + ": Enter did not end its fresh edit");
            PressKey(VK_ESCAPE);
            return;
        }
        const String fresh = Text(At);
        if (fresh == Stored) return;
        // An empty cell may open on the column's start value (the date and time, the
        // complex number, the month... the link holds), which Enter then takes: what the
        // editor showed is what was stored.
        if (Stored.empty() && showsValue) return;
        Fail(What + ", which a fresh edit turns into " + Utf8(fresh));
    }

    std::string Trace() override
    {
        std::string r;
        for (const Cell& c : Cells()) r += "[" + Utf8(Text(c)) + "]";
        if (TEditLink* link = AnyEdit()) {
            r += " editing " + Name(Where(*link));
            if (QWidget* e = OpenEditor()) r += " shows [" + Utf8(ShownText(e)) + "]";
        }
        if (QAbstractItemView* list = OpenList())
            r += " list open at row " + std::to_string(list->currentIndex().row()) +
                 (list->selectionModel() && list->selectionModel()->hasSelection() ? " (selected)" : "");
        QWidget* f = QApplication::focusWidget();
        r += " focus " + (f ? std::string(f->metaObject()->className()) : std::string("none"));
        return r;
    }

private:
    struct Ending {
        Cell At;
        String Original, Shown, Stored;
        std::string How;
    };

    std::vector<String> fInitial, fBefore;
    std::optional<Cell> fEdit;
    String fOriginal;
    std::optional<String> fShownBefore, fPickerShown;
    LineTexts fTyped;
    std::optional<Cell> fBoxAt;
    TEditLink* fBoxLink = nullptr;
    String fBoxOriginal;
    std::vector<Ending> fEndings;
    bool fChecking = false;
    bool fListWasOpen = false, fListMarked = false;
};

// ============================================================================
// The demonstration window: one link column of its three grids.
class DemoRun : public CellRun {
public:
    using CellRun::CellRun;

protected:
    Geometry Geo() const override
    {
        static constexpr int columns[] = {11, 12, 8};
        return {{static_cast<int>(column.Col)}, 1, std::min<int>(column.Col + 1, columns[column.Grid - 1] - 1), 1, 5};
    }

    void Open(Generator& Gen, const Vocabulary& Vocab) override
    {
        // The country file beside the test programs: the country column has its list.
        fFolder.emplace(BuildPath(QStringLiteral("bin")));
        form = CreateDemoForm();
        form->SetLeft(0);
        form->SetTop(0);
        grid = Grid(column.Grid);
        form->show();
        QApplication::setActiveWindow(form.get());
        if (!QTest::qWaitForWindowActive(form.get())) Fail("the window did not become active");
        grid->setFocus();
        Settle();
        OpenCells(Gen, Vocab);
    }

    void Close() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        form.reset();
        grid = nullptr;
        fFolder.reset();
        Settle();
    }

    TAdvStringGrid* Grid(int Number) const
    {
        return Number == 1 ? form->AdvStringGrid1 : Number == 2 ? form->AdvStringGrid2 : form->AdvStringGrid3;
    }
    TAdvStringGrid* EditingGrid() const
    {
        for (int g = 1; g <= 3; ++g)
            if (Grid(g)->GetEditorMode()) return Grid(g);
        return nullptr;
    }

    std::vector<Cell> Cells() const override
    {
        std::vector<Cell> r;
        for (int row = 1; row <= 5; ++row) r.push_back({static_cast<int>(column.Col), row});
        return r;
    }
    String Text(const Cell& C) const override { return grid->GetCells(C.Col, C.Row); }
    void SetText(const Cell& C, const String& Text) override { grid->SetCells(C.Col, C.Row, Text); }
    void ClickOn(const Cell& C) override { Hands::ClickCell(*grid, C.Col, C.Row); }
    TEditLink* AnyEdit() const override
    {
        TAdvStringGrid* g = EditingGrid();
        return g ? g->GetActiveLink() : nullptr;
    }
    TEditLink* HostEdit() const override { return grid->GetActiveLink(); }
    String EditedText() const override
    {
        TAdvStringGrid* g = EditingGrid();
        TEditLink* link = g ? g->GetActiveLink() : nullptr;
        return link ? g->GetCells(link->GetEditCol(), link->GetEditRow()) : String();
    }
    bool KeyboardOnColumn() const override
    {
        return QApplication::focusWidget() == grid && grid->GetCol() == column.Col;
    }
    bool KeyboardAway() const override
    {
        QWidget* f = QApplication::focusWidget();
        return !f || !(f == grid || grid->isAncestorOf(f));
    }

    void Click(const Action& A) override
    {
        if (A.Kind == Act::Away) {
            // The first cell of the next grid.
            Hands::ClickCell(*Grid(column.Grid % 3 + 1), 1, 1);
        } else if (A.Kind == Act::Click) {
            Hands::ClickCell(*grid, A.A, A.B);
        }
    }

    void End(Generator& Gen) override
    {
        // A click ends it on the "Normal" column, whose own editor Esc then closes.
        const Action ending = Gen.Ending();
        EndWith(ending.Kind == Act::Click ? Do(Act::Click, 1, ending.B) : ending);
    }

    std::unique_ptr<TForm1> form;
    TAdvStringGrid* grid = nullptr;

private:
    std::optional<InFolder> fFolder;
};

// ============================================================================
// A Qt table view over a standard item model, columns 1 and 2 edited through the link
// (the demo window's, set up as the window sets it up), column 0 by Qt's own editor, and
// a line edit below the view to click into.
class DelegateRun : public CellRun {
public:
    using CellRun::CellRun;

protected:
    Geometry Geo() const override { return {{1, 2}, 0, 2, 0, 4}; }

    void Open(Generator& Gen, const Vocabulary& Vocab) override
    {
        fFolder.emplace(BuildPath(QStringLiteral("bin")));
        fForm = CreateDemoForm(); // the links, never shown
        fWindow = std::make_unique<QWidget>();
        fWindow->move(0, 0);
        fWindow->resize(640, 300);
        auto* layout = new QVBoxLayout(fWindow.get());
        fModel = new QStandardItemModel(5, 3, fWindow.get());
        fView = new QTableView(fWindow.get());
        fView->setModel(fModel);
        fView->setColumnWidth(0, 80);
        fView->setColumnWidth(1, 220);
        fView->setColumnWidth(2, 220);
        fDelegate = new TNuvItemDelegate(fView);
        fView->setItemDelegate(fDelegate);
        fLink = column.Link(*fForm);
        fDelegate->SetColumnLink(1, fLink);
        fDelegate->SetColumnLink(2, fLink);
        fOther = new QLineEdit(fWindow.get());
        layout->addWidget(fView);
        layout->addWidget(fOther);
        for (int r = 0; r < 5; ++r) fModel->setData(fModel->index(r, 0), QStringLiteral("plain"));
        fWindow->show();
        QApplication::setActiveWindow(fWindow.get());
        if (!QTest::qWaitForWindowActive(fWindow.get())) Fail("the window did not become active");
        fView->setFocus(); // the first cell becomes current before it could start an edit
        Settle();
        fView->setEditTriggers(QAbstractItemView::AllEditTriggers);
        OpenCells(Gen, Vocab);
    }

    void Close() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        fWindow.reset();
        Settle();
        fForm.reset();
        fFolder.reset();
        Settle();
    }

    std::vector<Cell> Cells() const override
    {
        std::vector<Cell> r;
        for (int col = 1; col <= 2; ++col)
            for (int row = 0; row < 5; ++row) r.push_back({col, row});
        return r;
    }
    String Text(const Cell& C) const override
    {
        return fModel->data(fModel->index(C.Row, C.Col), Qt::EditRole).toString().toStdU16String();
    }
    void SetText(const Cell& C, const String& Text) override
    {
        fModel->setData(fModel->index(C.Row, C.Col), QString::fromStdU16String(Text), Qt::EditRole);
    }
    void ClickOn(const Cell& C) override
    {
        Hands::Click(fView->viewport(), fView->visualRect(fModel->index(C.Row, C.Col)).center());
    }
    // A click on the current cell opens its edit a moment later (Qt tells it from the
    // first click of a double click): the person waits for it.
    void OpenByClick(const Cell& C) override
    {
        ClickOn(C);
        if (!AnyEdit()) QTest::qWaitFor([this] { return AnyEdit() != nullptr; }, 2000);
        Settle();
    }
    TEditLink* AnyEdit() const override { return fDelegate->GetActiveLink(); }
    String EditedText() const override
    {
        const QModelIndex at = fDelegate->GetEditIndex();
        return at.isValid() ? at.data(Qt::EditRole).toString().toStdU16String() : String();
    }
    bool KeyboardOnColumn() const override
    {
        return QApplication::focusWidget() == fView && fView->currentIndex().column() >= 1;
    }
    bool KeyboardAway() const override
    {
        QWidget* f = QApplication::focusWidget();
        return !f || !(f == fView || fView->isAncestorOf(f));
    }

    void Click(const Action& A) override
    {
        if (A.Kind == Act::Away) {
            Hands::Click(fOther, fOther->rect().center());
        } else if (A.Kind == Act::Click) {
            // On the current cell the edit opens a moment later: the person waits for it,
            // so that what follows goes to the same place in every run.
            const bool current = fView->currentIndex() == fModel->index(A.B, A.A) && !AnyEdit();
            ClickOn({A.A, A.B});
            if (current) QTest::qWait(Hands::kInterval + 40);
        }
    }

    void End(Generator& Gen) override
    {
        // A click ends it on the first column, whose Qt editor Esc then closes.
        const Action ending = Gen.Ending();
        EndWith(ending.Kind == Act::Click ? Do(Act::Click, 0, ending.B) : ending);
        if (failures.empty() && qobject_cast<QLineEdit*>(QApplication::focusWidget()) &&
            QApplication::focusWidget() != fOther)
            PressKey(VK_ESCAPE);
    }

private:
    std::optional<InFolder> fFolder;
    std::unique_ptr<TForm1> fForm;
    std::unique_ptr<QWidget> fWindow;
    QStandardItemModel* fModel = nullptr;
    QTableView* fView = nullptr;
    TNuvItemDelegate* fDelegate = nullptr;
    TEditLink* fLink = nullptr;
    QLineEdit* fOther = nullptr;
};

} // namespace tarvik::test::typing
