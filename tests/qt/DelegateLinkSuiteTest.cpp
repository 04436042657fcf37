// Every link kind edits a cell of a plain QTableView through the delegate: the grid's
// protocol in order, the change written back as the model's edit text, Esc keeping it.
#include "DelegateTestUtil.h"
#include "links/LinkCases.h"
#include <QPointer>

using namespace tarvik;
using namespace tarvik::test;

namespace {

template <class TLink>
class DelegateLinkSuite : public DelegateFixture<TLink> {
protected:
    using Case = LinkCase<TLink>;
    CaseWorld<Case> world;
};
TYPED_TEST_SUITE(DelegateLinkSuite, LinkTypes);

TYPED_TEST(DelegateLinkSuite, EditsTheCellAndEnterWritesTheChange)
{
    using Case = typename TestFixture::Case;
    this->link->SetUIUsage({eutColorSet, eutNavigation});
    this->SetText(1, 1, Case::Sample);
    this->Click(1, 1);
    ASSERT_TRUE(this->Editing());
    const std::string sample = ToUtf8(String(Case::Sample));
    EXPECT_EQ(this->log, (Log{"CreateEditor", "SetRect", "SetVisible(1)", "SetCellProps", "SetProperties",
                              "SetEditorValue(" + sample + ")", "SetFocus(1)"}));
    auto* edit = this->link->GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Widget()->parentWidget(), this->view->viewport());
    EXPECT_EQ(edit->GetUICtrl(), this->ctrl);
    EXPECT_TRUE(this->EditorHasFocus());
    // On the cell (a link may give its editor another height, a drop-down's list).
    const QRect cell = this->view->visualRect(this->At(1, 1));
    EXPECT_EQ(edit->Widget()->geometry().topLeft(), cell.topLeft());
    EXPECT_EQ(edit->Widget()->width(), cell.width());

    Case::Change();
    EXPECT_EQ(this->Text(1, 1), Case::Sample); // nothing is written while the edit goes on
    this->Key(VK_RETURN);
    EXPECT_FALSE(this->Editing());
    EXPECT_EQ(this->Text(1, 1), Case::Changed);
    EXPECT_EQ(this->link->GetEdit(), nullptr); // destroyed from the event loop
    EXPECT_EQ(this->ctrl->NotifyCount(), 0);
    EXPECT_TRUE(this->view->hasFocus());
    Log ending;
    for (const std::string& call : Log(this->log.begin() + 7, this->log.end()))
        if (call.rfind("GetEditorValue", 0) == 0 || call == "DestroyEditor") ending.push_back(call);
    EXPECT_EQ(ending, (Log{"GetEditorValue=" + ToUtf8(String(Case::Changed)), "DestroyEditor"}));

    // Esc: the model keeps its text.
    this->SetText(2, 2, Case::Sample);
    this->Click(2, 2);
    ASSERT_TRUE(this->Editing());
    Case::Change();
    this->Key(VK_ESCAPE);
    EXPECT_FALSE(this->Editing());
    EXPECT_EQ(this->Text(2, 2), Case::Sample);
    EXPECT_EQ(this->link->GetEdit(), nullptr);
}

} // namespace
