// The string grid and its in-place editing protocol with edit links.
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "support/ModalAnswerer.h"
#include "support/RecordingLink.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

using test::Log;
using test::Settle;

using QtEdit = TQtControl<QLineEdit>;
using TPanel = TQtControl<QFrame>;
using TButton = TQtControl<QToolButton>;

// The link the grid tests drive. Simple mode: one edit whose OnExit ends the edit, as the
// suite's links do. Composite mode: a panel holding an edit and a button, with no exit
// wiring, so only the grid notices the focus leaving the panel.
class TestEditLink : public TEditLink {
public:
    using TEditLink::TEditLink;

    // Read only inside CreateEditor, so changing it while an edit is open affects only the next
    // editor.
    bool Composite = false;
    // When set, SetEditorValue throws before the edit is touched, so starting an edit fails in the
    // middle of the protocol and the grid has to clean up.
    bool FailOnLoad = false;
    QtEdit* Edit = nullptr;     // the text part of the editor made last
    TButton* Button = nullptr; // composite only
    TWinControl* Control = nullptr;
    // Captured before the base SetRect runs, so it holds exactly the rectangle the grid asked for,
    // not the widget's final geometry.
    TRect LastRect;
    // Null means typed characters are not logged; RecordingLink points it at its own protocol log,
    // so characters appear in order among the protocol calls.
    Log* Keys = nullptr; // where the characters the edit receives are written

    // The panel in composite mode and the edit in simple mode; null before CreateEditor and after
    // DestroyEditor.
    TWinControl* GetEditControl() override { return Control; }

    // The base class runs first, then the widgets are built. Key-down events from the edit are
    // routed to EditKeyDown in both modes, so the link's want-key switches decide which keys end
    // the edit. The control starts with zero size and gets its place only from SetRect.
    void CreateEditor(TWinControl* AParent) override
    {
        TEditLink::CreateEditor(AParent);
        auto keys = [this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); };
        if (Composite) {
            auto* panel = new TPanel(AParent);
            Edit = new QtEdit(panel);
            Button = new TButton(panel);
            Edit->SetParent(panel);
            Button->SetParent(panel);
            Edit->SetBounds(0, 0, 40, 18);
            Button->SetBounds(42, 0, 16, 18);
            // Qt hands focus given to the panel on to the edit, which is why the tests find the
            // edit, not the panel, as the focus widget after the grid focuses the editor.
            panel->setFocusProxy(Edit);
            Control = panel;
        } else {
            Edit = new QtEdit(AParent);
            // Leaving the edit ends the edit through the link itself; composite mode has no such
            // wiring and relies on the grid noticing focus leaving the panel.
            Edit->SetOnExit([this](TObject*) { HideEditor(); });
            Control = Edit;
        }
        Edit->SetOnKeyDown(keys);
        Edit->SetOnKeyPress([this](TObject*, Char& Key) {
            if (Keys) Keys->push_back("KeyPress(" + ToUtf8(String(1, Key)) + ")");
        });
        Control->SetBounds(0, 0, 0, 0);
        Control->SetParent(AParent->Widget());
    }
    // Deleting the top widget also deletes its Qt children, so in composite mode the edit and
    // button go with the panel. The pointers are cleared so tests can check Control for null after
    // the grid tears the editor down.
    void DestroyEditor() override
    {
        delete Control->Widget();
        Control = nullptr;
        Edit = nullptr;
        Button = nullptr;
        TEditLink::DestroyEditor();
    }
    void SetRect(TRect R) override
    {
        LastRect = R;
        TEditLink::SetRect(R);
    }
    void SetEditorValue(const String& S) override
    {
        // The message quotes the cell text loaded into the editor, e.g. "'abc' is not a valid
        // integer value" for a cell holding abc.
        if (FailOnLoad) throw EConvertError(u"'" + S + u"' is not a valid integer value");
        Edit->setText(QString::fromStdU16String(S));
    }
    String GetEditorValue() override { return Edit->text().toStdU16String(); }
};

// Every protocol call recorded, GetEditorValue without its value; the characters the
// edit receives go to the same log.
class RecordingLink : public test::RecordingLink<TestEditLink> {
public:
    // ShowValue off logs GetEditorValue without its text, so expected logs do not depend on what
    // was typed; Keys shares the same log so KeyPress entries interleave with protocol calls.
    RecordingLink(TComponent* AOwner, Log& L) : test::RecordingLink<TestEditLink>(AOwner, L)
    {
        ShowValue = false;
        Keys = &L;
    }
};

// Expected order when an edit starts on a custom cell holding abc. GetEditorProp is written by the
// fixture's OnGetEditorProp handler, not by the link, so its position shows when the grid fires
// that event relative to the link calls.
const Log kStart = {"CreateEditor", "SetRect",         "SetVisible(1)", "SetCellProps",
                    "SetProperties", "GetEditorProp", "SetEditorValue(abc)", "SetFocus(1)"};

class GridTest : public ::testing::Test {
protected:
    // A 5x4 grid with editing, click-to-edit and advance-on-Enter. Columns 2 and above use
    // edCustom and so the link, column 1 keeps the grid's own editor and column 0 is fixed. The
    // second edit is the control after the grid for focus-moving tests.
    void SetUp() override
    {
        form = shown.Form;
        form->resize(620, 300);
        grid = new TAdvStringGrid(form);
        grid->SetParent(form);
        grid->SetBounds(8, 8, 600, 200);
        grid->SetColCount(5);
        grid->SetRowCount(4);
        grid->SetOptions(grid->GetOptions() | TGridOptions{goEditing});
        grid->GetMouseActions()->SetDirectEdit(true);
        grid->GetNavigation()->SetAdvanceOnEnter(true);
        other = new QtEdit(form);
        other->SetParent(form);
        other->SetBounds(8, 220, 100, 20);
        link = new RecordingLink(form, log);
        grid->SetEditLink(link);
        grid->SetOnGetEditorType([](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol >= 2) AEditor = edCustom;
        });
        grid->SetOnGetEditorProp([this](TObject*, Integer, Integer, TEditLink*) { log.push_back("GetEditorProp"); });
        shown.Show();
        // Focus checks in every test need the window active; an ASSERT here stops only SetUp, so
        // the test body still runs and its own checks then fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        grid->setFocus();
    }

    void Click(Integer ACol, Integer ARow) { test::ClickCell(*grid, ACol, ARow); }
    // Entries from index From to the end; From is always a log size taken earlier, so it is never
    // past the end.
    Log Since(std::size_t From) const { return Log(log.begin() + static_cast<std::ptrdiff_t>(From), log.end()); }

    Log log;
    test::ShownForm shown; // after the log: the form and the link it owns go first
    TForm* form = nullptr;
    TAdvStringGrid* grid = nullptr;
    QtEdit* other = nullptr;
    RecordingLink* link = nullptr;
};

TEST_F(GridTest, ClickRunsTheProtocolInOrderAndEnterStoresTheValue)
{
    grid->SetCells(2, 1, u"abc");
    Click(2, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(log, kStart);
    EXPECT_EQ(grid->GetActiveLink(), link);
    EXPECT_EQ(link->GetGrid(), grid);
    EXPECT_EQ(link->GetEditCol(), 2);
    EXPECT_EQ(link->GetEditRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), link->Edit);

    // The editor covers the cell less the grid line.
    const TRect cell = grid->CellRect(2, 1);
    // The link receives the full cell rectangle; the one-pixel trim for the grid line shows only
    // in the widget geometry below.
    EXPECT_EQ(link->LastRect, cell);
    EXPECT_EQ(link->Edit->geometry(), QRect(cell.Left, cell.Top, cell.Width() - 1, cell.Height() - 1));

    // QPointer turns null once the widget is deleted, which lets the test see when the editor is
    // actually freed.
    QPointer<QWidget> editor = link->Edit;
    SendText(link->Edit, u"x");
    // Taken just before Enter so Since(mark) shows only the calls that Enter causes.
    const std::size_t mark = log.size();
    SendKeyClick(link->Edit, VK_RETURN);
    // DestroyEditor is not yet logged here: the editor is still inside its own key handling when
    // the edit ends.
    EXPECT_EQ(Since(mark), (Log{"GetEditorValue", "SetVisible(0)"}));
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"abcx");
    EXPECT_TRUE(grid->hasFocus());
    // Enter stored abc plus the typed x, then advanced from column 2 to column 3 on the same row.
    EXPECT_EQ(grid->GetCol(), 3); // advance on Enter
    EXPECT_EQ(grid->GetRow(), 1);

    Settle(); // the editor is freed once its key handling has returned
    EXPECT_EQ(Since(mark), (Log{"GetEditorValue", "SetVisible(0)", "DestroyEditor"}));
    EXPECT_TRUE(editor.isNull());
}

TEST_F(GridTest, TypedCharacterStartsTheEditAndReachesTheEditor)
{
    grid->SetCells(2, 1, u"abc");
    grid->FocusCell(2, 1);
    SendKeyClick(grid, 'Q');
    ASSERT_TRUE(grid->GetEditorMode());
    // The key was sent without Shift, so the recorded start character is lowercase q, not Q.
    EXPECT_EQ(grid->GetEditStartChar(), u'q');
    EXPECT_EQ(log, kStart); // the character is posted after the focus
    Settle();
    Log expected = kStart;
    expected.push_back("KeyPress(q)");
    EXPECT_EQ(log, expected);
    // The posted character arrives after the cell text was loaded, so it is appended: abc becomes
    // abcq.
    EXPECT_EQ(link->Edit->text(), QStringLiteral("abcq"));
}

TEST_F(GridTest, EscapeReloadsTheOriginalTextAndKeepsTheCell)
{
    grid->SetCells(3, 2, u"old");
    // EditCell starts the edit from code and returns true once the editor is open.
    ASSERT_TRUE(grid->EditCell(3, 2));
    SendText(link->Edit, u"new");
    EXPECT_EQ(link->Edit->text(), QStringLiteral("oldnew"));
    const std::size_t mark = log.size();
    // Esc reloads the text saved when the edit began, so SetEditorValue(old) replaces oldnew in
    // the editor before it is hidden.
    SendKeyClick(link->Edit, VK_ESCAPE);
    // The cell keeps its text: the editor's value is not asked for.
    EXPECT_EQ(Since(mark), (Log{"SetEditorValue(old)", "SetVisible(0)"}));
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(3, 2), u"old");
    EXPECT_EQ(grid->GetCol(), 3); // Esc does not move
    EXPECT_EQ(grid->GetRow(), 2);
}

TEST_F(GridTest, OwnEditorServesNormalColumnsEvenWithALinkAssigned)
{
    grid->SetCells(1, 1, u"start");
    Click(1, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_NE(grid->GetActiveLink(), link);
    // Column 1 keeps the grid's own editor, so the link is never called; the grid may or may not
    // fire its OnGetEditorProp event for its own editor, so either log is accepted.
    EXPECT_TRUE(log.empty() || log == Log{"GetEditorProp"});
    auto* edit = dynamic_cast<QLineEdit*>(grid->GetInplaceEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("start"));
    EXPECT_EQ(QApplication::focusWidget(), edit);

    edit->selectAll();
    SendText(grid->GetInplaceEditor()->Widget(), u"hello");
    SendKeyClick(grid->GetInplaceEditor()->Widget(), VK_RETURN);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(1, 1), u"hello");
    // Enter advanced from column 1 to column 2.
    EXPECT_EQ(grid->GetCol(), 2);

    // Typing on the grid replaces the cell's text; Enter at the row's end wraps.
    grid->SetOnGetEditorType(nullptr);
    // With the editor-type handler cleared, column 4 uses the grid's own editor too.
    grid->SetCells(4, 1, u"zzz");
    grid->FocusCell(4, 1);
    SendText(grid, u"7");
    Settle();
    ASSERT_TRUE(grid->GetEditorMode());
    SendKeyClick(grid->GetInplaceEditor()->Widget(), VK_RETURN);
    EXPECT_EQ(grid->GetCells(4, 1), u"7");
    // Column 4 is the last of five, so Enter wraps to column 1, the first non-fixed column, on the
    // next row.
    EXPECT_EQ(grid->GetCol(), 1);
    EXPECT_EQ(grid->GetRow(), 2);

    // Esc in the own editor keeps the cell.
    grid->FocusCell(1, 3);
    // Cell (1,3) is empty; after typing x, Esc must restore the empty text.
    SendText(grid, u"x");
    Settle();
    SendKeyClick(grid->GetInplaceEditor()->Widget(), VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(1, 3), u"");
}

TEST_F(GridTest, FixedCellsAndGridWithoutEditingAreNotEditable)
{
    // Column 0 and row 0 are fixed, so each of these cells is refused.
    EXPECT_FALSE(grid->EditCell(0, 1));
    EXPECT_FALSE(grid->EditCell(2, 0));
    EXPECT_FALSE(grid->EditCell(0, 0));
    // The horizontal header displays the fixed row, so clicking it must not open an editor.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(grid->GetEditorMode());

    grid->SetOptions(grid->GetOptions() - TGridOptions{goEditing});
    Click(2, 1);
    SendText(grid, u"a");
    EXPECT_FALSE(grid->GetEditorMode());
    // With goEditing off the link is never consulted at all, not even for CreateEditor.
    EXPECT_TRUE(log.empty());
}

// The link's switch for a key (a plain function: GCC's sanitizer misreads calls through
// member-function pointers held in a table).
using TWantSetter = void (*)(TEditLink&, bool);

// One key to test. A null Want means the link has no switch for that key. EndsWhenNotWanted false
// means the key never ends the edit, whatever its switch says.
struct KeyCase {
    const char* Name;
    Word Key;
    TWantSetter Want;
    bool EndsWhenNotWanted;
};

void WantReturn(TEditLink& L, bool V) { L.SetWantKeyReturn(V); }
void WantEscape(TEditLink& L, bool V) { L.SetWantKeyEscape(V); }
void WantUpDown(TEditLink& L, bool V) { L.SetWantKeyUpDown(V); }
void WantLeftRight(TEditLink& L, bool V) { L.SetWantKeyLeftRight(V); }
void WantPriorNext(TEditLink& L, bool V) { L.SetWantKeyPriorNext(V); }
void WantHomeEnd(TEditLink& L, bool V) { L.SetWantKeyHomeEnd(V); }

TEST_F(GridTest, WantKeyRulesDecideWhichKeysEndTheEdit)
{
    // Home and End share a switch, yet only End ends an unwanted edit; Tab and Delete have no
    // switch and are tested only as not wanted.
    const KeyCase cases[] = {
        {"Tab", VK_TAB, nullptr, true},
        {"Enter", VK_RETURN, WantReturn, true},
        {"Esc", VK_ESCAPE, WantEscape, true},
        {"Up", VK_UP, WantUpDown, true},
        {"Down", VK_DOWN, WantUpDown, true},
        {"Left", VK_LEFT, WantLeftRight, true},
        {"Right", VK_RIGHT, WantLeftRight, true},
        {"PageUp", VK_PRIOR, WantPriorNext, true},
        {"PageDown", VK_NEXT, WantPriorNext, true},
        {"End", VK_END, WantHomeEnd, true},
        {"Home", VK_HOME, WantHomeEnd, false},
        {"Delete", VK_DELETE, nullptr, false},
    };
    for (const KeyCase& c : cases) {
        for (bool wanted : {false, true}) {
            if (!c.Want && wanted) continue;
            SCOPED_TRACE(std::string(c.Name) + (wanted ? " wanted" : " not wanted"));
            // Every switch is turned off first so a switch set in an earlier iteration cannot
            // change this case.
            for (TWantSetter off : {WantReturn, WantEscape, WantUpDown, WantLeftRight, WantPriorNext, WantHomeEnd})
                off(*link, false);
            if (c.Want) c.Want(*link, wanted);
            grid->SetCells(2, 2, u"v");
            ASSERT_TRUE(grid->EditCell(2, 2));
            SendKeyClick(link->Edit, c.Key);
            // For example Enter not wanted ends the edit, Enter wanted keeps it open, and Home
            // keeps it open either way.
            const bool ends = c.EndsWhenNotWanted && !wanted;
            EXPECT_EQ(grid->GetEditorMode(), !ends);
            // Closes whatever edit the key left open, so each iteration starts from the same
            // state.
            grid->HideInplaceEdit();
            EXPECT_FALSE(grid->GetEditorMode());
            // Nothing was typed, so even an edit ended by Enter stores back the same v.
            EXPECT_EQ(grid->GetCells(2, 2), u"v");
            // Lets the deferred editor free run and restores focus, which Tab moves away, before
            // the next case.
            Settle();
            grid->setFocus();
        }
    }
}

TEST_F(GridTest, EndingKeysMoveAsTheGridDoes)
{
    struct Move {
        Word Key;
        Integer Col, Row;
    };
    // Each move starts from cell (2,2): Down and Up change the row by one, Left and Right the
    // column by one, and End goes to column 4, the last.
    const Move moves[] = {{VK_DOWN, 2, 3}, {VK_UP, 2, 1}, {VK_LEFT, 1, 2}, {VK_RIGHT, 3, 2}, {VK_END, 4, 2}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.Key);
        ASSERT_TRUE(grid->EditCell(2, 2));
        SendKeyClick(link->Edit, m.Key);
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCol(), m.Col);
        EXPECT_EQ(grid->GetRow(), m.Row);
        // Lets the previous editor be freed before the next EditCell builds a new one.
        Settle();
    }
    // Tab without goTabs leaves the grid for the next control; with goTabs it moves on.
    ASSERT_TRUE(grid->EditCell(2, 2));
    SendText(link->Edit, u"t");
    SendKeyClick(link->Edit, VK_TAB);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 2), u"t");
    // The typed t is stored first, then focus lands on the control after the grid.
    EXPECT_EQ(QApplication::focusWidget(), other);
    Settle();
    grid->setFocus();
    grid->SetOptions(grid->GetOptions() | TGridOptions{goTabs});
    ASSERT_TRUE(grid->EditCell(2, 2));
    SendKeyClick(link->Edit, VK_TAB);
    EXPECT_EQ(grid->GetCol(), 3);
    EXPECT_TRUE(grid->hasFocus());
    // Shift+Tab sent to the grid itself, with no editor open, steps back from column 3 to column
    // 2.
    SendKeyClick(grid, VK_TAB, {ssShift});
    EXPECT_EQ(grid->GetCol(), 2);
}

TEST_F(GridTest, NextAndPreviousControlFromTheEditorAreTheGridsNeighbours)
{
    grid->SetCells(2, 1, u"abc");
    ASSERT_TRUE(grid->EditCell(2, 1));
    SendText(link->Edit, u"+");
    // The editor is a child of the grid, yet stepping forward skips the grid and lands on the next
    // control; the edit ends with abc+ stored.
    form->SelectNext(link->Edit, true, true); // what an editor's Enter-as-Tab does
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"abc+");
    Settle();

    ASSERT_TRUE(grid->EditCell(2, 2));
    // Stepping backward from the editor lands on the grid itself and also ends the edit.
    form->SelectNext(link->Edit, false, true);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_FALSE(grid->GetEditorMode());
}

TEST_F(GridTest, FocusLeavingTheWholeCompositePanelEndsTheEdit)
{
    // Set before the click, since the flag is read only when the editor is built.
    link->Composite = true;
    grid->SetCells(2, 1, u"abc");
    Click(2, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(QApplication::focusWidget(), link->Edit);
    SendText(link->Edit, u"d");

    // Inside the panel: the edit goes on.
    link->Button->setFocus(Qt::TabFocusReason);
    // Focus changes arrive as events, so they are processed before the edit state is checked.
    Settle();
    EXPECT_TRUE(grid->GetEditorMode());
    link->Edit->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_TRUE(grid->GetEditorMode());

    // Out of the panel: the value is stored and the editor goes.
    const std::size_t mark = log.size();
    // The panel has no exit handler, so only the grid's own focus tracking can end this edit.
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), other);
    Settle();
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"abcd");
    // Unlike Enter, the editor is already freed once events have settled after focus left.
    EXPECT_EQ(Since(mark), (Log{"GetEditorValue", "SetVisible(0)", "DestroyEditor"}));
    EXPECT_EQ(QApplication::focusWidget(), other); // the grid does not take the focus back
}

TEST_F(GridTest, ClickingAnotherCellEndsTheEditThroughTheEditorsExit)
{
    grid->SetCells(2, 1, u"abc");
    Click(2, 1);
    // The first editor is tracked to show it is freed before the second cell's editor exists.
    QPointer<QWidget> first = link->Edit;
    SendText(link->Edit, u"1");
    Click(3, 2);
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"abc1");
    QPointer<QWidget> second = link->Edit;
    // Clicking the second cell ended the first edit through the edit's OnExit and stored abc1,
    // then a new editor was built for (3,2).
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first.isNull()); // freed before the next editor was made
    SendText(link->Edit, u"2");
    // Cell (3,2) started empty, so only the typed 2 is stored when focus leaves.
    other->setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_EQ(grid->GetCells(3, 2), u"2");
    EXPECT_TRUE(second.isNull());
    // Every editor built was also destroyed: one each for the two cells.
    const auto creates = std::count(log.begin(), log.end(), "CreateEditor");
    const auto destroys = std::count(log.begin(), log.end(), "DestroyEditor");
    EXPECT_EQ(creates, 2);
    EXPECT_EQ(destroys, 2);
}

TEST_F(GridTest, AFailedStartIsReportedAndLeavesNoEditorBehind)
{
    // Records the message boxes shown while it exists, so the test can check the reported error.
    test::AnsweredMessages boxes;
    link->FailOnLoad = true;
    grid->SetCells(2, 1, u"abc");
    Click(2, 1); // a click is a Qt event: the error goes to the error box
    test::Settle(); // the window is active again after the box
    EXPECT_FALSE(grid->GetEditorMode());
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].Text, u"'abc' is not a valid integer value");
    // The failed start still ran DestroyEditor, so no widget is left behind and the cell keeps
    // abc.
    EXPECT_EQ(link->Control, nullptr);
    EXPECT_EQ(log.back(), "DestroyEditor");
    EXPECT_EQ(grid->GetCells(2, 1), u"abc");
    EXPECT_TRUE(grid->hasFocus());
    // Called from code, the error reaches the caller.
    EXPECT_THROW(grid->EditCell(2, 1), EConvertError);
    EXPECT_FALSE(grid->GetEditorMode());
}

TEST_F(GridTest, LinkOrGridFreedMidEditLeavesNoDanglingReference)
{
    Click(2, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    // Deleting the link while editing ends the edit and clears the grid's reference to it.
    delete link;
    link = nullptr;
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetEditLink(), nullptr);
    Settle();
    Click(2, 2); // edCustom without a link falls back to the grid's own editor
    EXPECT_TRUE(grid->GetEditorMode());
    grid->HideInplaceEdit();

    Log other_log;
    // Owned by the form like the first link; it records into a log local to the test.
    auto* second = new RecordingLink(form, other_log);
    grid->SetEditLink(second);
    ASSERT_TRUE(grid->EditCell(3, 1));
    // Deleting the grid mid-edit detaches the link and destroys its editor; the pointer is cleared
    // so nothing later touches the freed grid.
    delete grid;
    grid = nullptr;
    EXPECT_EQ(second->GetGrid(), nullptr);
    EXPECT_EQ(other_log.back(), "DestroyEditor");
    EXPECT_EQ(second->Control, nullptr);
}

TEST_F(GridTest, EditorFollowsItsCellWhenColumnsChange)
{
    ASSERT_TRUE(grid->EditCell(3, 1));
    // Widening column 1 shifts column 3 right, and the grid passes the new rectangle to the open
    // editor through SetRect.
    grid->SetColWidths(1, 90);
    const TRect cell = grid->CellRect(3, 1);
    EXPECT_EQ(link->LastRect, cell);
    EXPECT_EQ(link->Edit->geometry().x(), cell.Left);
}

// -- layout and cells

TEST(GridLayout, SizesHeadersAndCells)
{
    // A standalone form that is never shown; the layout values are checked without any events.
    TForm form(nullptr);
    auto* grid = new TAdvStringGrid(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 400, 200);
    grid->SetColCount(4);
    grid->SetRowCount(3);
    grid->SetDefaultRowHeight(21);
    EXPECT_EQ(grid->GetRowHeights(2), 21);
    grid->SetRowHeights(1, 23);
    grid->SetColWidths(0, 32);
    grid->SetColWidths(2, 77);
    grid->SetCells(1, 0, u"Normal");
    grid->SetCells(0, 2, u"row 2");
    grid->SetCells(3, 2, u"x");

    EXPECT_EQ(grid->GetColCount(), 4);
    // Column 0 is fixed, so its width also becomes the width of the vertical header.
    EXPECT_EQ(grid->GetFixedColWidth(), 32);
    EXPECT_EQ(grid->verticalHeader()->width(), 32);
    EXPECT_EQ(grid->horizontalHeader()->height(), 21);
    // Header and model indices are grid indices less one fixed column or row: section 1 is grid
    // column 2, section 0 is grid row 1.
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), 77);
    EXPECT_EQ(grid->verticalHeader()->sectionSize(0), 23);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Normal"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("row 2"));
    // Model row 1, column 2 is grid cell (3,2), holding x.
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QStringLiteral("x"));
    EXPECT_EQ(grid->Cells(3, 2), u"x");
    // The full column width, unlike the editor's geometry, which is one pixel narrower.
    EXPECT_EQ(grid->CellRect(2, 1).Width(), 77);

    // Growing keeps the texts; new columns take the default width.
    grid->SetColCount(6);
    EXPECT_EQ(grid->Cells(3, 2), u"x");
    EXPECT_EQ(grid->GetColWidths(5), grid->GetDefaultColWidth());
    EXPECT_EQ(grid->GetColWidths(2), 77);

    // Indices are checked: column 6 is past the six columns, row -1 is negative, column 9 has no
    // width to set.
    EXPECT_THROW(grid->GetCells(6, 0), EListError);
    EXPECT_THROW(grid->SetCells(0, -1, u"a"), EListError);
    EXPECT_THROW(grid->SetColWidths(9, 10), EListError);
    // Both invalid settings are rejected with EInvalidOperation, as the test requires.
    EXPECT_THROW(grid->SetColCount(0), EInvalidOperation);
    EXPECT_THROW(grid->SetFixedCols(2), EInvalidOperation);
    // Shrinking to one column lowers the fixed columns to 0 and hides the vertical header.
    grid->SetColCount(1);
    EXPECT_EQ(grid->GetFixedCols(), 0);
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
}

TEST(EditLinkDefaults, PersistedSettings)
{
    TEditLink link(nullptr);
    // A link made without an owner or grid, checked for its defaults before any use.
    EXPECT_EQ(link.GetEditStyle(), esInplace);
    EXPECT_EQ(link.GetPopupLeft(), -1);
    EXPECT_EQ(link.GetPopupTop(), -1);
    EXPECT_EQ(link.GetPopupWidth(), 0);
    EXPECT_EQ(link.GetPopupHeight(), 0);
    EXPECT_FALSE(link.GetAutoPopupWidth());
    EXPECT_FALSE(link.GetWantKeyLeftRight() || link.GetWantKeyUpDown() || link.GetWantKeyHomeEnd()
                 || link.GetWantKeyPriorNext() || link.GetWantKeyReturn() || link.GetWantKeyEscape());
    EXPECT_EQ(link.GetTag(), 0);
    EXPECT_EQ(link.GetEditControl(), nullptr);
    EXPECT_EQ(link.GetEditorValue(), u"");
    // Pins edCustom's numeric value, so any reordering of the enum fails here.
    EXPECT_EQ(static_cast<int>(edCustom), 25);
    link.HideEditor(); // no grid: nothing happens
}

} // namespace
