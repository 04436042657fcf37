// The grid protocol and the editor's lifetime, run for every link type. A new link joins
// by giving its LinkCase and adding one line to LinkTypes (LinkCases.h).
#include "LinkCases.h"
#include "LinkTestUtil.h"
#include <QPointer>

using namespace tarvik;
using namespace tarvik::test;

namespace {

template <class TLink>
class EditLinkSuite : public LinkGridFixture<TLink> {
protected:
    using Case = LinkCase<TLink>;
    CaseWorld<Case> world;
};
TYPED_TEST_SUITE(EditLinkSuite, LinkTypes);

// The whole of one edit: the grid's calls in order, the editor as the link set it up,
// and the changed value back in the cell.
TYPED_TEST(EditLinkSuite, HostDrivesOneEditInOrder)
{
    using Case = typename TestFixture::Case;
    this->link->SetUIUsage({eutColorSet, eutNavigation});
    this->grid->SetCells(2, 1, Case::Sample);
    this->Click(2, 1);
    ASSERT_TRUE(this->grid->GetEditorMode());
    const std::string sample = ToUtf8(String(Case::Sample));
    EXPECT_EQ(this->log, (Log{"CreateEditor", "SetRect", "SetVisible(1)", "SetCellProps", "SetProperties",
                              "SetEditorValue(" + sample + ")", "SetFocus(1)"}));

    auto* edit = this->link->GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(this->link->GetEditControl(), edit);
    EXPECT_EQ(this->grid->GetInplaceEditor(), edit);
    EXPECT_EQ(edit->GetOwner(), this->grid);
    EXPECT_EQ(edit->Widget()->parentWidget(), this->grid);
    EXPECT_EQ(edit->GetUICtrl(), this->ctrl);
    EXPECT_EQ(edit->GetUIUsage(), (TNuvUIUsageTypes{eutColorSet, eutNavigation}));
    EXPECT_TRUE(edit->ContainsFocus());
    EXPECT_EQ(this->ctrl->NotifyCount(), ClientsOf<Case>());
    // On the cell (a link may give its editor another height, a drop-down's list).
    const TRect cell = this->grid->CellRect(2, 1);
    const QRect placed = edit->Widget()->geometry();
    EXPECT_EQ(placed.topLeft(), QPoint(cell.Left, cell.Top));
    EXPECT_EQ(placed.width(), cell.Width() - this->grid->GetGridLineWidth());

    Case::Change();
    this->ClickAway();
    EXPECT_FALSE(this->grid->GetEditorMode());
    EXPECT_EQ(this->grid->GetCells(2, 1), Case::Changed);
    // The value is read, then the editor goes; nothing else reads or frees after that.
    Log ending;
    for (const std::string& call : Log(this->log.begin() + 7, this->log.end()))
        if (call.rfind("GetEditorValue", 0) == 0 || call == "DestroyEditor") ending.push_back(call);
    EXPECT_EQ(ending, (Log{"GetEditorValue=" + ToUtf8(String(Case::Changed)), "DestroyEditor"}));
    EXPECT_EQ(this->link->GetEdit(), nullptr);
    EXPECT_EQ(this->ctrl->NotifyCount(), 0);
}

TYPED_TEST(EditLinkSuite, TwoSuccessiveEditsMakeTwoEditorsAndEachValueReachesItsCell)
{
    using Case = typename TestFixture::Case;
    this->grid->SetCells(2, 1, Case::Sample);
    this->grid->SetCells(2, 2, Case::Sample);
    this->Click(2, 1);
    QPointer<QWidget> first = this->EditWidget();
    ASSERT_TRUE(first);
    Case::Change();
    this->Click(2, 2); // leaves the first editor: its exit ends the edit
    EXPECT_EQ(this->grid->GetCells(2, 1), Case::Changed);
    ASSERT_TRUE(this->grid->GetEditorMode());
    QPointer<QWidget> second = this->EditWidget();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first.isNull()); // the host destroyed it before the next edit began
    this->ClickAway();
    EXPECT_EQ(this->grid->GetCells(2, 1), Case::Changed);
    EXPECT_EQ(this->grid->GetCells(2, 2), Case::Sample);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(this->link->GetEdit(), nullptr);
    EXPECT_EQ(this->ctrl->NotifyCount(), 0); // no editor is left linked to the controller
}

TYPED_TEST(EditLinkSuite, EscRestoresTheCell)
{
    using Case = typename TestFixture::Case;
    this->grid->SetCells(3, 2, Case::Sample);
    this->Click(3, 2);
    ASSERT_TRUE(this->grid->GetEditorMode());
    Case::Change();
    this->Key(VK_ESCAPE);
    EXPECT_FALSE(this->grid->GetEditorMode());
    EXPECT_EQ(this->grid->GetCells(3, 2), Case::Sample);
    EXPECT_TRUE(this->grid->hasFocus());
}

TYPED_TEST(EditLinkSuite, DestroyEditorFreesTheEditorAndUnlinksItFromTheController)
{
    ASSERT_TRUE(this->grid->EditCell(3, 1));
    QPointer<QWidget> edit = this->EditWidget();
    ASSERT_TRUE(edit);
    EXPECT_EQ(this->ctrl->NotifyCount(), ClientsOf<typename TestFixture::Case>());
    this->grid->HideInplaceEdit();
    EXPECT_TRUE(edit); // freed from the event loop, not inside the ending edit
    Settle();
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(this->link->GetEditControl(), nullptr);
    EXPECT_EQ(this->ctrl->NotifyCount(), 0);
    this->link->DestroyEditor(); // again: nothing left to free
    EXPECT_EQ(this->link->GetEditControl(), nullptr);
}

TYPED_TEST(EditLinkSuite, EditorFreedByItsOwnerIsForgottenAndNeverTouchedAgain)
{
    using Case = typename TestFixture::Case;
    // A host that keeps editors (never calls DestroyEditor) leaves them to the grid.
    this->grid->SetCells(2, 3, Case::Sample);
    ASSERT_TRUE(this->grid->EditCell(2, 3));
    auto* edit = this->link->GetEdit();
    ASSERT_NE(edit, nullptr);
    delete edit; // as the grid does when it goes: the removal notice arrives late
    EXPECT_EQ(this->link->GetEdit(), nullptr);
    EXPECT_EQ(this->link->GetEditControl(), nullptr);
    // The edit ends without an editor: the cell keeps its text.
    this->grid->HideInplaceEdit();
    EXPECT_EQ(this->grid->GetCells(2, 3), Case::Sample);
    this->link->DestroyEditor();
    Settle();

    // The controller's removal notice after the editor is gone touches nothing.
    ASSERT_TRUE(this->grid->EditCell(2, 1));
    this->grid->HideInplaceEdit();
    Settle();
    EXPECT_EQ(this->link->GetEdit(), nullptr);
    delete this->ctrl;
    this->ctrl = nullptr;
    EXPECT_EQ(this->link->GetUICtrl(), nullptr);
}

TYPED_TEST(EditLinkSuite, EditorLeftFromAnEarlierEditIsRetiredByTheNextOne)
{
    // A host following the keep-the-editor protocol: CreateEditor twice, no DestroyEditor.
    this->link->CreateEditor(this->grid);
    QPointer<QWidget> first = this->EditWidget();
    auto* firstEdit = this->link->GetEdit();
    ASSERT_TRUE(first);
    this->link->CreateEditor(this->grid);
    auto* secondEdit = this->link->GetEdit();
    ASSERT_NE(secondEdit, firstEdit);
    EXPECT_FALSE(first->isVisible());
    // The retired editor no longer reaches the link.
    EXPECT_FALSE(firstEdit->GetOnExit());
    EXPECT_FALSE(firstEdit->GetOnKeyDown());
    // Freed once the event loop is back at its own level.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // Its late removal notice left the newer editor in place.
    EXPECT_EQ(this->link->GetEdit(), secondEdit);
    this->link->DestroyEditor();
    EXPECT_EQ(this->link->GetEdit(), nullptr);
}

TYPED_TEST(EditLinkSuite, OnlyTheCurrentEditorEndsTheEditOnceTheFocusLeftIt)
{
    ASSERT_TRUE(this->grid->EditCell(2, 1));
    auto* edit = this->link->GetEdit();
    ASSERT_NE(edit, nullptr);
    // An exit the editor refused (it keeps the edit, whoever holds the focus) ends nothing.
    edit->RefuseExit();
    this->link->EditorExit(edit);
    EXPECT_TRUE(this->grid->GetEditorMode());
    // The focus leaves, its OnExit held back: the calls below are the only exits.
    edit->SetOnExit(nullptr);
    this->other->SetFocus();
    ASSERT_FALSE(edit->ContainsFocus());
    TTarvikEdit stranger(nullptr);
    this->link->EditorExit(&stranger);
    EXPECT_TRUE(this->grid->GetEditorMode());
    this->link->EditorExit(edit);
    EXPECT_FALSE(this->grid->GetEditorMode());
}

TYPED_TEST(EditLinkSuite, LinkFreedDuringAnEditTakesItsEditorAlong)
{
    using Case = typename TestFixture::Case;
    this->grid->SetCells(2, 1, Case::Sample);
    this->Click(2, 1);
    QPointer<QWidget> edit = this->EditWidget();
    ASSERT_TRUE(edit);
    Case::Change();
    delete this->link;
    this->link = nullptr;
    EXPECT_TRUE(edit.isNull());
    EXPECT_FALSE(this->grid->GetEditorMode());
    EXPECT_EQ(this->grid->GetEditLink(), nullptr);
    EXPECT_EQ(this->grid->GetCells(2, 1), Case::Sample); // a dropped edit stores nothing
    Settle();
}

TYPED_TEST(EditLinkSuite, ControllerFreedFirstIsDropped)
{
    using Case = typename TestFixture::Case;
    delete this->ctrl;
    this->ctrl = nullptr;
    EXPECT_EQ(this->link->GetUICtrl(), nullptr);
    // The next editor gets no controller and edits as usual.
    this->grid->SetCells(2, 2, Case::Sample);
    this->Click(2, 2);
    ASSERT_NE(this->link->GetEdit(), nullptr);
    EXPECT_EQ(this->link->GetEdit()->GetUICtrl(), nullptr);
    Case::Change();
    this->ClickAway();
    EXPECT_EQ(this->grid->GetCells(2, 2), Case::Changed);
}

} // namespace
