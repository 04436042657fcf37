// What the number, hex and IP links hand to their editors, beyond the typed suite's
// protocol cases.
#include "support/ModalAnswerer.h"
#include "LinkTestUtil.h"

using namespace tarvik;
using namespace tarvik::test;

namespace {

using FloatLink = LinkGridFixture<TNuvFloatEditLink>;

TEST_F(FloatLink, SettingsReachTheEditorAndShapeTheCellText)
{
    UseEnglishFormat();
    link->SetDecimalPlaces(258); // a byte in the editor: 2
    link->SetTrimTrailingZeroes(true);
    link->SetShowThousandSeparators(true);
    link->SetCustomSeparators(true);
    link->SetCustomThousands(u'\'');
    grid->SetCells(2, 1, u"1234567.5");
    Click(2, 1);
    TNuvFloatEdit* edit = link->GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetDecimalPlaces(), 2);
    EXPECT_TRUE(edit->GetTrimTrailingZeroes());
    EXPECT_EQ(edit->GetThousandSeparators(), essExit);
    EXPECT_EQ(edit->WindowText(), u"1'234'567.5");
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 1), u"1'234'567.5");
}

using PercentLink = LinkGridFixture<TNuvPercentEditLink>;

TEST_F(PercentLink, EveryEditorShowsThePercentSign)
{
    UseEnglishFormat();
    link->SetShowPercent(false);
    grid->SetCells(2, 1, u"7");
    Click(2, 1);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_TRUE(link->GetShowPercent());
    EXPECT_EQ(link->GetEdit()->WindowText(), u"7.00%");
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 1), u"7.00%");
}

using IPLink = LinkGridFixture<TNuvIPEditLink>;

TEST_F(IPLink, OutsideTheBoundsTheEditStaysOpenWithTheMessage)
{
    AnsweredMessages messages;
    link->SetBoundLower(u"10.0.0.0");
    link->SetBoundUpper(u"10.255.255.255");
    link->SetBoundsEnabled(true);
    Click(2, 1);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetBoundUpper(), u"10.255.255.255");
    Type(u"11.0.0.1");
    ClickAway();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text, u"Your entered Value is above the acceptable limit of 10.255.255.255");
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_TRUE(link->GetEdit()->ContainsFocus());
    // Within them the edit ends with the address.
    link->GetEdit()->SelectAll();
    Type(u"10.1.2.3");
    ClickAway();
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"10.1.2.3");
}

// A click on another cell of the grid moves the focus there first; when the exit refuses
// the value and takes the focus back, the click starts no other edit, so the refused
// value is not stored and the message shows once.
TEST_F(IPLink, ClickOnAnotherCellLeavesARefusedValueInTheEditor)
{
    AnsweredMessages messages;
    link->SetBoundUpper(u"10.255.255.255");
    link->SetBoundsEnabled(true);
    grid->SetCells(2, 1, u"10.0.0.1");
    Click(2, 1);
    Type(u"11.0.0.1");
    Click(3, 2);
    EXPECT_EQ(messages.Messages().size(), 1u);
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(link->GetEditCol(), 2);
    EXPECT_TRUE(link->GetEdit()->ContainsFocus());
    EXPECT_EQ(grid->GetCells(2, 1), u"10.0.0.1");
    // Corrected, the next click ends it and starts the other edit.
    link->GetEdit()->SelectAll();
    Type(u"10.0.0.2");
    Click(3, 2);
    EXPECT_EQ(grid->GetCells(2, 1), u"10.0.0.2");
    EXPECT_EQ(link->GetEditCol(), 3);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

} // namespace
