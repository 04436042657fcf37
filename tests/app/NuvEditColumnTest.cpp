// The "Nuv Edit" column of the demonstration window, used as a person would: clicks,
// typing and keys through the grid, with the shared controller's look.
#include "app/AppTestUtil.h"
#include "support/TestPaths.h"
#include "app/Main.h"
#include "compute/TarvikCountries.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace tarvik;

namespace {

using test::Settle;

// The "Nuv Edit" column of the second grid.
constexpr Integer kNuvEdit = 2;

class NuvEditColumn : public test::DemoWindowTest {
protected:
    // Every test starts with window 2 already open, so tests use form and grid directly.
    void SetUp() override { OpenWindow(2); }

    // The editor of the edit in progress, as a TTarvikEdit (null when it is another kind).
    TTarvikEdit* Editor() const { return dynamic_cast<TTarvikEdit*>(grid->GetInplaceEditor()); }
};

TEST_F(NuvEditColumn, ControllerAndLinkAreSetUpAsTheWindowDescribes)
{
    TNuvUICtrl* ctrl = form->NuvUICtrl1;
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(form->FindComponent(u"NuvUICtrl1"), ctrl);
    EXPECT_TRUE(ctrl->GetColorSet()->GetFlat());
    EXPECT_TRUE(ctrl->GetColorSet()->GetShowFocus());
    EXPECT_EQ(ctrl->GetColorSet()->GetHotSpecialColor(), clBlack);
    // The controller's stored-settings section and the text it shows for null. Later tests expect
    // that "<empty>" text in the editor.
    EXPECT_EQ(ctrl->GetStoreSection(), u"Defaults");
    EXPECT_EQ(ctrl->GetNullStr(), u"<empty>");
    EXPECT_EQ(ctrl->GetStoreCtrl(), nullptr);
    // Enter-as-Tab, Esc-as-undo and arrows-as-Tab are set on the controller, yet later tests show
    // the grid handling Enter and the arrows first.
    EXPECT_TRUE(ctrl->GetEnterAsTab() && ctrl->GetESCAsUndo() && ctrl->GetArrowsAsTab());
    EXPECT_TRUE(ctrl->GetNoTabStopOnReadOnly() && ctrl->GetAllowKbdNull());
    EXPECT_FALSE(ctrl->GetBlankWhenNull() || ctrl->GetBlankIsNull() || ctrl->GetBlankWhenZero());

    TTarvikEditLink* link = form->TarvikEditLink;
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(form->FindComponent(u"TarvikEditLink"), link);
    EXPECT_EQ(link->GetOwner(), form.get());
    EXPECT_EQ(link->GetUICtrl(), ctrl);
    EXPECT_EQ(link->GetUIUsage(), AllUIUsage);
    EXPECT_TRUE(link->GetWantKeyLeftRight());
    EXPECT_FALSE(link->GetWantKeyUpDown());
    EXPECT_TRUE(link->GetWantKeyHomeEnd());
    EXPECT_FALSE(link->GetWantKeyPriorNext());
    EXPECT_FALSE(link->GetWantKeyReturn());
    EXPECT_FALSE(link->GetWantKeyEscape());
    EXPECT_FALSE(link->GetNull());
    EXPECT_EQ(link->GetEditStyle(), esInplace);
    EXPECT_EQ(link->GetTag(), 0);
    // The version string is compared exactly.
    EXPECT_EQ(link->GetVersion(), u"v4.2.1");
    EXPECT_FALSE(link->IsLoading());
}

TEST_F(NuvEditColumn, ClickTypeAndClickAwayStoresTheTrimmedText)
{
    Click(grid, kNuvEdit, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    TTarvikEdit* edit = Editor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(grid->GetActiveLink(), form->TarvikEditLink);
    EXPECT_EQ(FocusWidget(), edit->Widget());
    // While editing, the editor keeps the typed blanks exactly as typed.
    Type(u"  hello world   ");
    EXPECT_EQ(edit->WindowText(), u"  hello world   ");

    // A QPointer becomes null when its widget is destroyed, which shows the editor widget is freed
    // when the edit ends.
    QPointer<QWidget> gone = edit->Widget();
    // The click goes to column 1, row 3, which ends this edit and starts the grid's own edit
    // there.
    Click(grid, 1, 3);
    // Trailing blanks go on exit; the leading ones stay.
    EXPECT_EQ(grid->GetCells(kNuvEdit, 1), u"  hello world");
    EXPECT_TRUE(gone.isNull());
    // The "Normal" column right after is edited with the grid's own editor.
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(Editor(), nullptr);
    // A QLineEdit here means the grid's built-in editor, not a link's editor.
    EXPECT_NE(dynamic_cast<QLineEdit*>(grid->GetInplaceEditor()), nullptr);
    EXPECT_NE(grid->GetActiveLink(), form->TarvikEditLink);

    // Columns whose link is still missing keep the grid's own editor too.
    Click(grid, 3, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(Editor(), nullptr);
}

TEST_F(NuvEditColumn, TypingOnTheCurrentCellStartsTheEditWithThatCharacter)
{
    grid->SetCells(kNuvEdit, 3, u"old");
    // FocusCell makes the cell current without starting an edit. The assertion then confirms the
    // grid still has the keyboard.
    grid->FocusCell(kNuvEdit, 3);
    ASSERT_EQ(FocusWidget(), grid);
    // This single character starts the edit and is the first character of its text.
    Type(u"n");
    ASSERT_TRUE(grid->GetEditorMode());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(FocusWidget(), Editor()->Widget());
    Type(u"ew");
    // The editor selects its text on entry, so the first character replaces it.
    EXPECT_EQ(Editor()->WindowText(), u"new");
    // Enter reaches the grid before the editor's Enter-as-Tab: the grid advances.
    Key(VK_RETURN);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kNuvEdit, 3), u"new");
    // Enter moves one column right, to column 3, in the same row.
    EXPECT_EQ(grid->GetCol(), kNuvEdit + 1);
    EXPECT_EQ(grid->GetRow(), 3);
    EXPECT_EQ(FocusWidget(), grid);
}

TEST_F(NuvEditColumn, EscapeRestoresTheTextTheCellHadBeforeTheEdit)
{
    // The trailing blank shows that Esc restores the old text exactly, with none of the trimming
    // done on a normal exit.
    grid->SetCells(kNuvEdit, 2, u"old ");
    Click(grid, kNuvEdit, 2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->WindowText(), u"old ");
    Type(u"and new");
    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kNuvEdit, 2), u"old ");
    EXPECT_EQ(grid->GetCol(), kNuvEdit);
    EXPECT_EQ(grid->GetRow(), 2);
    EXPECT_EQ(FocusWidget(), grid);
}

TEST_F(NuvEditColumn, UpAndDownMoveTheFocusAndStoreTheText)
{
    // Down: next control of the window after the grid; Up: the grid itself.
    struct Case {
        Word Key;
        Integer Row;
        TAdvStringGrid* Focus;
    };
    // Down from row 2 moves focus to AdvStringGrid3. Up from row 4 moves it to AdvStringGrid2.
    const Case cases[] = {{VK_DOWN, 2, form->AdvStringGrid3}, {VK_UP, 4, form->AdvStringGrid2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key == VK_DOWN ? "Down" : "Up");
        // The previous pass moved focus out of this grid, so it is brought back before the click.
        grid->setFocus();
        Click(grid, kNuvEdit, c.Row);
        ASSERT_NE(Editor(), nullptr);
        // The two trailing blanks are trimmed when the edit ends, so "moved" is stored.
        Type(u"moved  ");
        Key(c.Key);
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(kNuvEdit, c.Row), u"moved");
        EXPECT_EQ(FocusWidget(), c.Focus);
        // The key moved the focus, not the grid's current cell.
        EXPECT_EQ(grid->GetCol(), kNuvEdit);
        EXPECT_EQ(grid->GetRow(), c.Row);
    }
}

TEST_F(NuvEditColumn, CaretKeysStayInTheEditorAndTabLeavesTheGrid)
{
    grid->SetCells(kNuvEdit, 5, u"abcdef");
    Click(grid, kNuvEdit, 5);
    TTarvikEdit* edit = Editor();
    ASSERT_NE(edit, nullptr);
    // Trace: Home puts the caret at 0, two Rights move it to 2, Left back to 1, so "X" lands after
    // 'a'.
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_LEFT);
    Type(u"X");
    EXPECT_EQ(edit->WindowText(), u"aXbcdef");
    Key(VK_END);
    Type(u"!");
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(edit->WindowText(), u"aXbcdef!");
    // Tab ends the edit, stores the text and moves focus to the next control, AdvStringGrid3.
    Key(VK_TAB);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kNuvEdit, 5), u"aXbcdef!");
    EXPECT_EQ(FocusWidget(), form->AdvStringGrid3);
}

TEST_F(NuvEditColumn, EmptyMarkerWithNullOnLeavesAnEmptyCell)
{
    // The link is null before the click, so the editor starts in the null state and shows the
    // controller's null text.
    form->TarvikEditLink->SetNull(true);
    grid->SetCells(kNuvEdit, 3, u"<empty>");
    Click(grid, kNuvEdit, 3);
    TTarvikEdit* edit = Editor();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->GetNull());
    EXPECT_EQ(edit->WindowText(), u"<empty>");
    Click(grid, 1, 1);
    // On leaving, the null state is stored as an empty cell, not as the "<empty>" text.
    EXPECT_EQ(grid->GetCells(kNuvEdit, 3), u"");

    // Any other text leaves the null state at once.
    grid->SetCells(kNuvEdit, 4, u"real");
    Click(grid, kNuvEdit, 4);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_FALSE(Editor()->GetNull());
    Click(grid, 1, 1);
    EXPECT_EQ(grid->GetCells(kNuvEdit, 4), u"real");
}

TEST_F(NuvEditColumn, CtrlNShowsTheNullTextAndLeavesAnEmptyCell)
{
    grid->SetCells(kNuvEdit, 1, u"abc");
    Click(grid, kNuvEdit, 1);
    TTarvikEdit* edit = Editor();
    ASSERT_NE(edit, nullptr);
    // Ctrl+N is accepted because the controller allows keyboard null. The edit stays open
    // afterwards.
    Key('N', {ssCtrl});
    EXPECT_TRUE(edit->GetNull());
    EXPECT_EQ(edit->WindowText(), u"<empty>");
    EXPECT_TRUE(grid->GetEditorMode());
    Click(grid, 1, 2);
    EXPECT_EQ(grid->GetCells(kNuvEdit, 1), u"");

    // Typing into the null display replaces it.
    Click(grid, kNuvEdit, 2);
    ASSERT_NE(Editor(), nullptr);
    Key('N', {ssCtrl});
    // One typed character clears the null state and replaces the null text.
    Type(u"z");
    EXPECT_FALSE(Editor()->GetNull());
    EXPECT_EQ(Editor()->WindowText(), u"z");
    Click(grid, 1, 2);
    EXPECT_EQ(grid->GetCells(kNuvEdit, 2), u"z");
}

TEST_F(NuvEditColumn, ClosingTheWindowInTheMiddleOfAnEditFreesEverything)
{
    Click(grid, kNuvEdit, 1);
    ASSERT_NE(Editor(), nullptr);
    QPointer<QWidget> edit = Editor()->Widget();
    Type(u"unsaved");
    // Destroying the window ends the edit with unsaved text still in it.
    form.reset();
    // Settle lets pending deferred deletions run before the pointer is checked.
    Settle();
    EXPECT_TRUE(edit.isNull());
}

TEST_F(NuvEditColumn, EditorShowsTheControllersFlatFrameAndFocusColours)
{
    Click(grid, kNuvEdit, 2);
    TTarvikEdit* edit = Editor();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->IsEditFocused());
    EXPECT_TRUE(edit->UsesSharedColorSet());
    // The editor fills the cell less the grid line.
    const TRect cell = grid->CellRect(kNuvEdit, 2);
    // The editor is one pixel narrower and shorter than the cell's rectangle.
    EXPECT_EQ(edit->Widget()->geometry(), QRect(cell.Left, cell.Top, cell.Width() - 1, cell.Height() - 1));

    const QColor focusFrame = ColorToQColor(ColorToRGB(clHighlight));
    const QColor plainFrame = ColorToQColor(ColorToRGB(clWindowFrame));
    const QColor focusBack = ColorToQColor(RGB(255, 255, 128));
    // The two frame colours must differ, otherwise the ShowFocus check at the end could not tell
    // them apart.
    ASSERT_NE(focusFrame, plainFrame);

    // Returns the corner colour only when all eight border samples match it. Otherwise it returns
    // an invalid QColor, so a mixed frame fails the comparison.
    auto frameOf = [&](const QImage& Img) {
        const int w = Img.width(), h = Img.height();
        // Corners and mid-points of all four edges, then the inner ring in the background.
        for (QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0),
                         QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
            if (Img.pixelColor(p) != Img.pixelColor(0, 0)) return QColor();
        return Img.pixelColor(0, 0);
    };
    QImage shot = edit->Widget()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    ASSERT_EQ(shot.size(), edit->Widget()->size());
    const QString dir = test::BuildPath(QStringLiteral("artifacts"));
    QDir().mkpath(dir);
    shot.save(dir + QStringLiteral("/nuv-edit-focused.png"));
    // Typing happens before the second grab, so the focused look is checked after input as well.
    SendText(edit->Widget(), u"typed");
    form->grab().save(dir + QStringLiteral("/demo-nuv-edit.png"));
    shot = edit->Widget()->grab().toImage();
    EXPECT_EQ(frameOf(shot), focusFrame);
    // One pixel inside the frame, at the left middle, is already background.
    EXPECT_EQ(shot.pixelColor(1, shot.height() / 2), focusBack);
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, 1), focusBack);
    EXPECT_EQ(edit->GetColor(), RGB(255, 255, 128));

    // The editor reads the controller live: without ShowFocus the focused editor shows the
    // plain frame and the read-write background.
    form->NuvUICtrl1->GetColorSet()->SetShowFocus(false);
    // Settle lets the editor repaint before it is grabbed again.
    Settle();
    ASSERT_TRUE(edit->IsEditFocused());
    shot = edit->Widget()->grab().toImage();
    EXPECT_EQ(frameOf(shot), plainFrame);
    EXPECT_EQ(shot.pixelColor(1, shot.height() / 2), ColorToQColor(ColorToRGB(clWindow)));
}

} // namespace
