// The demo window with the real message box: a value an editor refuses is never stored,
// whichever way the person tries to leave the cell. The box is answered as a person
// answers it (Enter, or a click on OK); the cell keeps its text, the editor keeps the
// focus and what was typed, and the current cell stays where it was.
#include "app/AppTestUtil.h"
#include "support/Ending.h"
#include "support/ModalAnswerer.h"
#include <tuple>

using namespace tarvik;

namespace {

using test::ModalAnswerer;
using test::Settle;

using test::Ending;

struct Refused {
    const char* Name;
    int Grid;
    Integer Col;
    const char16_t* Typed;
    const char* Message; // how the message begins
};

const Refused kRefused[] = {
    {"Date", 3, 2, u"99/99/2025", "Invalid Date 99/99/2025"},
    {"Time", 3, 3, u"25:99", "Invalid Time 25:99"},
    {"IP", 2, 7, u"300.1.1.1", "IP Address Components must be between 0 and 255"},
    {"Fraction", 3, 7, u"1/0", "Denominator cannot be 0"},
};

class RefusedInTheDemo : public test::DemoWindowTest,
                         public ::testing::WithParamInterface<std::tuple<Refused, Ending, ModalAnswerer::Answer>> {
protected:
    void SetUp() override
    {
        test::UseLocale("en_US");
        OpenWindow(std::get<0>(GetParam()).Grid);
    }
};

TEST_P(RefusedInTheDemo, TheCellKeepsItsTextAndTheEditGoesOn)
{
    const auto& [c, ending, answer] = GetParam();
    ModalAnswerer& boxes = messages.Answerer();
    boxes.SetAnswer(answer);
    grid->SetCells(c.Col, 2, u"");
    Click(c.Col, 2);
    ASSERT_TRUE(grid->GetEditorMode());
    Key('A', {ssCtrl});
    Key(VK_DELETE);
    Type(c.Typed);
    QWidget* editor = FocusWidget();
    String behindTheBox = u"(no box)";
    boxes.SetOnShown([&](QWidget*) { behindTheBox = grid->GetCells(c.Col, 2); });

    switch (ending) {
    case Ending::Enter: Key(VK_RETURN); break;
    case Ending::Tab: Key(VK_TAB); break;
    case Ending::ShiftTab: Key(VK_TAB, {ssShift}); break;
    case Ending::OtherCell: Click(c.Col + (c.Col > 2 ? -1 : 1), 3); break;
    case Ending::OtherGrid: Click(Grid(c.Grid == 3 ? 2 : 3), 1, 1); break;
    default: ADD_FAILURE() << "not a way out of a demo cell: " << Name(ending); break;
    }
    Settle();

    ASSERT_EQ(boxes.Answered(), 1);
    EXPECT_TRUE(boxes.Texts()[0].startsWith(QString::fromLatin1(c.Message))) << boxes.Texts()[0].toStdString();
    EXPECT_EQ(behindTheBox, u"");
    EXPECT_EQ(grid->GetCells(c.Col, 2), u"");
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCol(), c.Col);
    EXPECT_EQ(grid->GetRow(), 2);
    EXPECT_EQ(FocusWidget(), editor);

    // Esc gives up: the cell keeps what it had, and no further box shows.
    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(c.Col, 2), u"");
    EXPECT_EQ(boxes.Answered(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, RefusedInTheDemo,
    ::testing::Combine(::testing::ValuesIn(kRefused),
                       ::testing::Values(Ending::Enter, Ending::Tab, Ending::ShiftTab, Ending::OtherCell, Ending::OtherGrid),
                       ::testing::Values(ModalAnswerer::Answer::PressEnter, ModalAnswerer::Answer::ClickDefaultButton)),
    [](const auto& I) {
        return std::string(std::get<0>(I.param).Name) + "_" + Name(std::get<1>(I.param)) +
               (std::get<2>(I.param) == ModalAnswerer::Answer::PressEnter ? "_Enter" : "_Click");
    });

class RefusedOnClose : public test::DemoWindowTest {};

// Closing the window with a refused value in an editor: the person is told, the window
// stays open with the edit; put right, closing stores it.
TEST_F(RefusedOnClose, TheWindowStaysOpenWithTheEdit)
{
    test::UseLocale("en_US");
    OpenWindow(3);
    ModalAnswerer& boxes = messages.Answerer();
    grid->SetCells(2, 2, u"");
    Click(2, 2);
    Type(u"2/31/2001");
    EXPECT_FALSE(form->close());
    Settle();
    EXPECT_EQ(boxes.Answered(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 2), u"");

    Key('A', {ssCtrl});
    Type(u"2/3/2001");
    form->SetOnClose([](TObject*, TCloseAction& Action) { Action = caHide; });
    EXPECT_TRUE(form->close());
    Settle();
    EXPECT_EQ(grid->GetCells(2, 2), u"2/3/2001");
    EXPECT_EQ(boxes.Answered(), 1);
}

} // namespace
