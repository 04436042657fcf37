// What the template decides per link: who gets the link's Null, which editors lose their
// border in the cell, and that a link's own creation step and settings reach each editor.
#include "support/ModalAnswerer.h"
#include "LinkTestUtil.h"
#include <QPointer>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// The Null goes only where the link has one and the editor can take it.
static_assert(TTarvikEditLink::CanHandNull && TTarvikEditLink::IsTextEditor);
static_assert(!TTestNumEditLink::CanHandNull && TTestNumEditLink::IsTextEditor);
static_assert(!TTestPickLink::CanHandNull && !TTestPickLink::IsTextEditor);
static_assert(TNuvEditorLink<TTestNumEdit, TNuvStartNEditLink>::CanHandNull);

// A text link whose editor has a null state but which keeps its Null to itself, as the
// integer spin, date-time, fraction, month and weekday links do.
class TKeepsNullLink : public TNuvEditorLink<TTarvikEdit> {
public:
    using TNuvEditorLink::TNuvEditorLink;

protected:
    bool HandsNull() const override { return false; }
};

class EditorLinkTemplate : public LinkGridFixture<TTestNumEditLink> {};

TEST_F(EditorLinkTemplate, OwnCreationStepAndSettingsReachEachNewEditor)
{
    link->SetBoundsEnabled(true);
    link->SetBoundUpper(500);
    grid->SetCells(2, 1, u"42");
    Click(2, 1);
    TTestNumEdit* edit = link->GetEdit();
    ASSERT_NE(edit, nullptr);
    QPointer<QWidget> first = edit->Widget();
    EXPECT_EQ(edit->GetMaxLength(), 6);
    EXPECT_EQ(edit->GetBorderStyle(), bsNone);
    EXPECT_TRUE(edit->GetBoundsEnabled());
    EXPECT_EQ(edit->Upper, 500);
    EXPECT_EQ(edit->Value, 42); // loaded as text and converted by the editor

    // Changed settings reach the next edit's editor.
    link->SetBoundUpper(100);
    Click(2, 2);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(link->GetEdit()->Upper, 100);
}

TEST_F(EditorLinkTemplate, ABoundsErrorOnLeavingKeepsTheEditOpen)
{
    AnsweredMessages messages;
    link->SetBoundsEnabled(true);
    grid->SetCells(2, 1, u"42");
    Click(2, 1);
    QPointer<QWidget> edit = EditWidget();
    ASSERT_TRUE(edit);
    Key(VK_END);
    Type(u"7"); // 427, above the editor's upper bound 100
    ClickAway();
    // One message, and the edit goes on in the same editor with the cell untouched.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text, u"Your entered Value is above the acceptable limit of 100");
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"42");
    ASSERT_TRUE(edit);
    EXPECT_EQ(QApplication::focusWidget(), edit.data());

    // Put right, the same editor's value reaches the cell.
    Key(VK_BACK);
    Key(VK_BACK);
    Type(u"9");
    ClickAway();
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"49");
}

TEST(EditorLinkNull, ALinkThatKeepsItsNullLeavesTheEditorsOwn)
{
    struct Case {
        bool KeepsNull;
        bool EditorNull;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.KeepsNull ? "keeps its Null" : "hands its Null");
        TForm form;
        auto* grid = new TAdvStringGrid(&form);
        TNuvStartNEditLink* link = c.KeepsNull ? static_cast<TNuvStartNEditLink*>(new TKeepsNullLink(&form))
                                               : new TTarvikEditLink(&form);
        link->SetNull(true);
        link->CreateEditor(grid);
        link->SetProperties();
        auto* edit = dynamic_cast<TTarvikEdit*>(link->GetEditControl());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetNull(), c.EditorNull);
    }
}

TEST(EditorLinkPicker, ItExchangesThePickersTextItself)
{
    TForm form;
    auto* grid = new TAdvStringGrid(&form);
    TTestPickLink link(&form);
    // No editor yet: nothing is touched and the cell keeps its text.
    link.SetEditorValue(u"one");
    EXPECT_EQ(link.GetEditorValue(), u"");
    link.CreateEditor(grid);
    link.SetProperties();
    TNuvLookUpComboBox* pick = link.GetEdit();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->GetItems()->GetCount(), 2);
    link.SetEditorValue(u"two");
    EXPECT_EQ(pick->GetItemIndex(), 1);
    EXPECT_EQ(link.GetEditorValue(), u"two");
}

} // namespace
