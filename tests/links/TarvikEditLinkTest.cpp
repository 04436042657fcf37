// The link roots and the plain text link, driven by a real string grid.
#include "links/nuvlinks.h"
#include "platform/ui/Forms.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

using Log = std::vector<std::string>;
using test::Settle;

// Records each protocol call together with the editor state the call finds, so the
// order the link relies on (controller before properties, Null before the text) shows.
class RecordingLink : public TTarvikEditLink {
public:
    RecordingLink(TComponent* AOwner, Log& L) : TTarvikEditLink(AOwner), fLog(L) {}

    void CreateEditor(TWinControl* AParent) override
    {
        TTarvikEditLink::CreateEditor(AParent);
        fLog.push_back(std::string("CreateEditor ctrl=") + (GetEdit()->GetUICtrl() == GetUICtrl() ? "link" : "other"));
    }
    void SetProperties() override
    {
        TTarvikEditLink::SetProperties();
        fLog.push_back(std::string("SetProperties null=") + (GetEdit()->GetNull() ? "1" : "0"));
    }
    void SetEditorValue(const String& S) override
    {
        TTarvikEditLink::SetEditorValue(S);
        fLog.push_back("SetEditorValue(" + ToUtf8(S) + ") null=" + (GetEdit()->GetNull() ? "1" : "0"));
    }
    String GetEditorValue() override
    {
        const String v = TTarvikEditLink::GetEditorValue();
        fLog.push_back("GetEditorValue=" + ToUtf8(v));
        return v;
    }
    void DestroyEditor() override
    {
        fLog.push_back("DestroyEditor");
        TTarvikEditLink::DestroyEditor();
    }

private:
    Log& fLog;
};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(nullptr);
        form->resize(480, 260);
        ctrl = new TNuvUICtrl(form);
        grid = new TAdvStringGrid(form);
        grid->SetParent(form);
        grid->SetBounds(8, 8, 400, 160);
        grid->SetColCount(4);
        grid->SetRowCount(4);
        grid->SetOptions(grid->GetOptions() | TGridOptions{goEditing});
        grid->GetMouseActions()->SetDirectEdit(true);
        other = new TTarvikEdit(form);
        other->SetParent(form);
        other->SetBounds(8, 200, 100, 20);
        link = new RecordingLink(form, log);
        link->SetUICtrl(ctrl);
        grid->SetEditLink(link);
        grid->SetOnGetEditorType([](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol >= 2) AEditor = edCustom;
        });
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        grid->setFocus();
    }
    void TearDown() override { delete form; }

    void Click(Integer ACol, Integer ARow)
    {
        test::ClickCell(*grid, ACol, ARow);
        Settle();
    }
    QWidget* EditWidget() const { return link->GetEdit() ? link->GetEdit()->Widget() : nullptr; }

    test::GlobalsGuard globals;
    Log log;
    TForm* form = nullptr;
    TNuvUICtrl* ctrl = nullptr;
    TAdvStringGrid* grid = nullptr;
    TTarvikEdit* other = nullptr;
    RecordingLink* link = nullptr;
};

TEST(LinkRoots, StartValuesAndVersion)
{
    TNuvStartEditLink start(nullptr);
    EXPECT_EQ(start.GetUIUsage(), AllUIUsage);
    EXPECT_EQ(start.GetUICtrl(), nullptr);
    EXPECT_TRUE(start.GetWantKeyUpDown());
    EXPECT_TRUE(start.GetWantKeyPriorNext());
    EXPECT_TRUE(start.GetWantKeyHomeEnd());
    EXPECT_FALSE(start.GetWantKeyLeftRight());
    EXPECT_FALSE(start.GetWantKeyReturn());
    EXPECT_FALSE(start.GetWantKeyEscape());
    EXPECT_EQ(start.GetEditStyle(), esInplace);
    EXPECT_EQ(start.GetVersion(), u"v4.2.1");
    start.SetVersion(u"9.9");
    EXPECT_EQ(start.GetVersion(), u"v4.2.1");

    TTarvikEditLink plain(nullptr);
    EXPECT_FALSE(plain.GetNull());
    EXPECT_EQ(plain.GetEditControl(), nullptr);
    EXPECT_EQ(plain.GetVersion(), u"v4.2.1");
    // Without an editor nothing is touched and no text is invented.
    plain.SetEditorValue(u"x");
    plain.DestroyEditor();
    EXPECT_EQ(plain.GetEditorValue(), u"");
}

TEST(LinkRoots, ControllerFreedFirstIsDropped)
{
    TComponent owner;
    auto* ctrl = new TNuvUICtrl(&owner);
    auto* link = new TTarvikEditLink(&owner);
    link->SetUICtrl(ctrl);
    delete ctrl;
    EXPECT_EQ(link->GetUICtrl(), nullptr);

    TForm form;
    auto* grid = new TAdvStringGrid(&form);
    link->CreateEditor(grid);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetUICtrl(), nullptr);
    link->DestroyEditor();
}

TEST_F(LinkTest, GridDrivesTheLinkInOrderAndTheEditorIsSetUp)
{
    link->SetNull(true);
    link->SetUIUsage({eutColorSet, eutNavigation});
    grid->SetCells(2, 1, u"<empty>");
    Click(2, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    // Null reaches the editor before the text, so the null display keeps it null.
    EXPECT_EQ(log, (Log{"CreateEditor ctrl=link", "SetProperties null=1", "SetEditorValue(<empty>) null=1"}));

    TTarvikEdit* edit = link->GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(link->GetEditControl(), edit);
    EXPECT_EQ(grid->GetInplaceEditor(), edit);
    EXPECT_EQ(edit->GetOwner(), grid);
    EXPECT_EQ(edit->Widget()->parentWidget(), grid);
    EXPECT_EQ(edit->GetBorderStyle(), bsNone);
    EXPECT_EQ(edit->GetUICtrl(), ctrl);
    EXPECT_EQ(edit->GetUIUsage(), (TNuvUIUsageTypes{eutColorSet, eutNavigation}));
    EXPECT_EQ(QApplication::focusWidget(), edit->Widget());
    // The editor covers the cell less the grid line.
    const TRect cell = grid->CellRect(2, 1);
    EXPECT_EQ(edit->Widget()->geometry(), QRect(cell.Left, cell.Top, cell.Width() - 1, cell.Height() - 1));
    // Without eutBlank_Null the editor's own null string applies.
    EXPECT_TRUE(edit->GetNull());
    EXPECT_EQ(edit->WindowText(), u"<empty>");
}

TEST_F(LinkTest, NullSettingAndCellTextDecideTheReturnedText)
{
    struct Case {
        bool Null;
        const char16_t* CtrlNullStr;
        const char16_t* Cell;
        bool EditorNull;
        const char16_t* Shown;
        const char16_t* Stored;
    };
    const Case cases[] = {
        {true, u"<empty>", u"<empty>", true, u"<empty>", u""},
        {true, u"<empty>", u"abc  ", false, u"abc  ", u"abc"},
        {true, u"<empty>", u"", false, u"", u""},
        {false, u"<empty>", u"<empty>", false, u"<empty>", u"<empty>"},
        {true, u"n/a", u"n/a", true, u"n/a", u""},
        {true, u"n/a", u"<empty>", false, u"<empty>", u"<empty>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(String(c.Cell)) + (c.Null ? " with Null" : " without Null") + " / "
                     + ToUtf8(String(c.CtrlNullStr)));
        ctrl->SetNullStr(c.CtrlNullStr);
        link->SetNull(c.Null);
        grid->SetCells(2, 2, c.Cell);
        ASSERT_TRUE(grid->EditCell(2, 2));
        ASSERT_NE(link->GetEdit(), nullptr);
        EXPECT_EQ(link->GetEdit()->GetNull(), c.EditorNull);
        EXPECT_EQ(link->GetEdit()->WindowText(), c.Shown);
        // Leaving the cell runs the editor's exit (trimming) and stores its text.
        other->SetFocus();
        Settle();
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(2, 2), c.Stored);
        grid->setFocus();
        Settle();
    }
}

TEST_F(LinkTest, TwoSuccessiveEditsMakeTwoEditorsAndEachValueReachesItsCell)
{
    Click(2, 1);
    QPointer<QWidget> first = EditWidget();
    ASSERT_TRUE(first);
    SendText(first, u"one ");
    Click(2, 2); // leaves the first editor: its exit ends the edit
    EXPECT_EQ(grid->GetCells(2, 1), u"one");
    ASSERT_TRUE(grid->GetEditorMode());
    QPointer<QWidget> second = EditWidget();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first.isNull()); // the host destroyed it before the next edit began
    SendText(second, u"two");
    other->SetFocus();
    Settle();
    EXPECT_EQ(grid->GetCells(2, 1), u"one");
    EXPECT_EQ(grid->GetCells(2, 2), u"two");
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(link->GetEdit(), nullptr);
    EXPECT_EQ(ctrl->NotifyCount(), 0); // no editor is left linked to the controller
    const Log tail(log.end() - 2, log.end());
    EXPECT_EQ(tail, (Log{"GetEditorValue=two", "DestroyEditor"}));
}

TEST_F(LinkTest, DestroyEditorFreesTheEditorAndUnlinksItFromTheController)
{
    ASSERT_TRUE(grid->EditCell(3, 1));
    QPointer<QWidget> edit = EditWidget();
    ASSERT_TRUE(edit);
    EXPECT_EQ(ctrl->NotifyCount(), 1);
    grid->HideInplaceEdit();
    EXPECT_TRUE(edit); // freed from the event loop, not inside the ending edit
    Settle();
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(link->GetEditControl(), nullptr);
    EXPECT_EQ(ctrl->NotifyCount(), 0);
    link->DestroyEditor(); // again: nothing left to free
    EXPECT_EQ(link->GetEditControl(), nullptr);
}

TEST_F(LinkTest, EditorFreedByItsOwnerIsForgottenAndNeverTouchedAgain)
{
    // A host that keeps editors (never calls DestroyEditor) leaves them to the grid.
    grid->SetCells(2, 3, u"kept");
    ASSERT_TRUE(grid->EditCell(2, 3));
    TTarvikEdit* edit = link->GetEdit();
    ASSERT_NE(edit, nullptr);
    delete edit; // as the grid does when it goes: the removal notice arrives late
    EXPECT_EQ(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEditControl(), nullptr);
    // The edit ends without an editor: the cell keeps its text.
    grid->HideInplaceEdit();
    EXPECT_EQ(grid->GetCells(2, 3), u"kept");
    link->DestroyEditor();
    Settle();

    // The controller's removal notice after the editor is gone touches nothing.
    ASSERT_TRUE(grid->EditCell(2, 1));
    grid->HideInplaceEdit();
    Settle();
    EXPECT_EQ(link->GetEdit(), nullptr);
    delete ctrl;
    ctrl = nullptr;
    EXPECT_EQ(link->GetUICtrl(), nullptr);
}

TEST_F(LinkTest, EditorLeftFromAnEarlierEditIsRetiredByTheNextOne)
{
    // A host following the keep-the-editor protocol: CreateEditor twice, no DestroyEditor.
    link->CreateEditor(grid);
    QPointer<QWidget> first = EditWidget();
    TTarvikEdit* firstEdit = link->GetEdit();
    ASSERT_TRUE(first);
    link->CreateEditor(grid);
    TTarvikEdit* secondEdit = link->GetEdit();
    ASSERT_NE(secondEdit, firstEdit);
    EXPECT_FALSE(first->isVisible());
    // The retired editor no longer reaches the link.
    EXPECT_FALSE(firstEdit->GetOnExit());
    EXPECT_FALSE(firstEdit->GetOnKeyDown());
    // Freed once the event loop is back at its own level.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // Its late removal notice left the newer editor in place.
    EXPECT_EQ(link->GetEdit(), secondEdit);
    link->DestroyEditor();
    EXPECT_EQ(link->GetEdit(), nullptr);
}

TEST_F(LinkTest, OnlyTheCurrentEditorEndsTheEdit)
{
    ASSERT_TRUE(grid->EditCell(2, 1));
    TTarvikEdit stranger(nullptr);
    link->EditorExit(&stranger);
    EXPECT_TRUE(grid->GetEditorMode());
    link->EditorExit(link->GetEdit());
    EXPECT_FALSE(grid->GetEditorMode());
}

TEST_F(LinkTest, LinkFreedDuringAnEditTakesItsEditorAlong)
{
    grid->SetCells(2, 1, u"before");
    ASSERT_TRUE(grid->EditCell(2, 1));
    QPointer<QWidget> edit = EditWidget();
    SendText(edit, u"x");
    delete link;
    link = nullptr;
    EXPECT_TRUE(edit.isNull());
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetEditLink(), nullptr);
    EXPECT_EQ(grid->GetCells(2, 1), u"before"); // a dropped edit stores nothing
    Settle();
}

} // namespace
