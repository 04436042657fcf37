// Every way an edit ends with a commit runs the editor's exit processing before the cell
// takes the value; a failed exit keeps the edit open with the focus in the editor; Esc
// discards.
#include "LinkTestUtil.h"
#include "support/Ending.h"
#include "support/ModalAnswerer.h"
#include <tuple>

namespace tarvik::test {
namespace {

// Ends the edit in progress on cell (2, 1) the way E does.
template <class Fixture>
void EndBy(Fixture& F, Ending E)
{
    switch (E) {
    case Ending::Enter: F.Key(VK_RETURN); break;
    case Ending::Tab: F.Key(VK_TAB); break;
    case Ending::ShiftTab: F.Key(VK_TAB, {ssShift}); break;
    case Ending::ArrowToGrid: // the link leaves Up/Down to the grid
    case Ending::ArrowsAsTab: F.Key(VK_DOWN); break;
    case Ending::OtherCell: F.Click(3, 2); break;
    case Ending::OutsideGrid: F.ClickAway(); break;
    default: ADD_FAILURE() << "not a way out of a grid edit: " << Name(E); break;
    }
}

// The arrow paths: either the grid ends the edit on Down, or the editor moves on by
// itself (the controller's arrows-as-Tab).
template <class Fixture>
void PrepareFor(Fixture& F, Ending E)
{
    F.link->SetWantKeyUpDown(E != Ending::ArrowToGrid && E != Ending::ArrowsAsTab);
    F.ctrl->SetArrowsAsTab(E == Ending::ArrowsAsTab);
}

class PlainEnding : public LinkGridFixture<TTarvikEditLink>, public ::testing::WithParamInterface<Ending> {};

TEST_P(PlainEnding, StoresTheTextTheExitLeaves)
{
    PrepareFor(*this, GetParam());
    Click(2, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    Type(u"abc  ");
    EndBy(*this, GetParam());
    // A click on another cell goes on editing there.
    EXPECT_EQ(grid->GetEditorMode(), GetParam() == Ending::OtherCell);
    EXPECT_NE(grid->GetActiveLink() ? link->GetEditCol() : 0, 2);
    // The plain editor trims trailing blanks on exit: the cell gets what the exit left.
    EXPECT_EQ(grid->Cells(2, 1), u"abc");
}

// Each path with the real message box, answered with Enter or with a click on its button.
class FailedEnding : public LinkGridFixture<TTestNumEditLink>,
                     public ::testing::WithParamInterface<std::tuple<Ending, ModalAnswerer::Answer>> {};

TEST_P(FailedEnding, KeepsTheEditOpenWithOneMessage)
{
    const Ending ending = std::get<0>(GetParam());
    ModalAnswerer boxes(std::get<1>(GetParam()));
    PrepareFor(*this, ending);
    link->SetBoundsEnabled(true);
    grid->SetCells(2, 1, u"7");
    Click(2, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    link->GetEdit()->SelectAll();
    Type(u"150");
    String shownBehindTheBox;
    boxes.SetOnShown([&](QWidget*) { shownBehindTheBox = grid->Cells(2, 1); });
    EndBy(*this, ending);
    Settle();

    ASSERT_EQ(boxes.Answered(), 1);
    EXPECT_EQ(boxes.Texts()[0], "Your entered Value is above the acceptable limit of 100");
    EXPECT_EQ(shownBehindTheBox, u"7");
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(QApplication::focusWidget(), EditWidget());
    EXPECT_EQ(link->GetEdit()->GetText(), u"150");
    EXPECT_EQ(grid->Cells(2, 1), u"7");
    EXPECT_EQ(grid->Cells(3, 2), u"");
    EXPECT_EQ(link->GetEditCol(), 2);

    // Put right, the same ending stores the value.
    link->GetEdit()->SelectAll();
    Type(u"42");
    EndBy(*this, ending);
    EXPECT_EQ(grid->GetEditorMode(), ending == Ending::OtherCell);
    EXPECT_EQ(grid->Cells(2, 1), u"42");
    EXPECT_EQ(boxes.Answered(), 1);
}

const Ending kEndings[] = {Ending::Enter,       Ending::Tab,       Ending::ShiftTab,   Ending::ArrowToGrid,
                           Ending::ArrowsAsTab, Ending::OtherCell, Ending::OutsideGrid};
INSTANTIATE_TEST_SUITE_P(Paths, PlainEnding, ::testing::ValuesIn(kEndings), EndingName);
INSTANTIATE_TEST_SUITE_P(Paths, FailedEnding,
                         ::testing::Combine(::testing::ValuesIn(kEndings),
                                            ::testing::Values(ModalAnswerer::Answer::PressEnter,
                                                              ModalAnswerer::Answer::ClickDefaultButton)),
                         [](const auto& I) {
                             return std::string(Name(std::get<0>(I.param))) +
                                    (std::get<1>(I.param) == ModalAnswerer::Answer::PressEnter ? "_Enter" : "_Click");
                         });

using ConvertingEnding = LinkGridFixture<TTestNumEditLink>;

TEST_F(ConvertingEnding, AConversionErrorKeepsTheEditOpenAndEscDiscards)
{
    ModalAnswerer boxes;
    grid->SetCells(2, 1, u"7");
    Click(2, 1);
    link->GetEdit()->SelectAll();
    Type(u"1-2");
    Key(VK_RETURN);
    Settle();
    ASSERT_EQ(boxes.Answered(), 1);
    EXPECT_EQ(boxes.Texts()[0], "'1-2' is not a valid whole number");
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(QApplication::focusWidget(), EditWidget());

    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->Cells(2, 1), u"7");
    EXPECT_EQ(boxes.Answered(), 1);
}

TEST_F(ConvertingEnding, EscDiscardsWithoutCheckingWhatTheCellHeld)
{
    AnsweredMessages messages;
    link->SetBoundsEnabled(true);
    grid->SetCells(2, 1, u"500"); // out of bounds already
    Click(2, 1);
    Type(u"9");
    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->Cells(2, 1), u"500");
    EXPECT_TRUE(messages.Messages().empty());
}

} // namespace
} // namespace tarvik::test
