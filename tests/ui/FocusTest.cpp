// Enter and exit processing: the order of DoExit and DoEnter as the focus moves, through
// containers, across windows, and when an exit fails or takes the focus back.
#include "support/ModalAnswerer.h"
#include "UiTestUtil.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ExtCtrls.h"
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

using Log = std::vector<std::string>;

// Builds a form holding E1, a panel with E2 inside it, and E3, added in that order. Their tab
// orders on the form are E1 = 0, panel = 1 and E3 = 2. Watch logs each enter and exit by name into
// Events.
class FocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        E1 = F.Add<TEdit>(10, 10);
        Panel = F.Add<TPanel>(10, 40);
        E2 = F.Add<TEdit>(5, 5, Panel);
        E3 = F.Add<TEdit>(10, 100);
        Watch(E1, "e1");
        Watch(Panel, "panel");
        Watch(E2, "e2");
        Watch(E3, "e3");
        F.Show();
    }
    void Watch(TWinControl* C, const std::string& Name)
    {
        // Name is captured by value because the parameter is a reference that ends when Watch
        // returns.
        C->SetOnEnter([this, Name](TObject*) { Events.push_back("enter " + Name); });
        C->SetOnExit([this, Name](TObject*) { Events.push_back("exit " + Name); });
    }
    ShownForm F;
    TEdit *E1 = nullptr, *E2 = nullptr, *E3 = nullptr;
    TPanel* Panel = nullptr;
    Log Events;
};

} // namespace

TEST_F(FocusTest, ExitsRunInnermostFirstThenEntersOutermostFirst)
{
    E1->SetFocus();
    E2->SetFocus();
    E3->SetFocus();
    E3->SetFocus(); // already focused: nothing
    // Moving into the panel's edit enters the panel before E2. Leaving for E3 exits E2 before the
    // panel, after which the panel no longer counts as entered.
    EXPECT_EQ(Events, (Log{"enter e1", "exit e1", "enter panel", "enter e2", "exit e2", "exit panel", "enter e3"}));
    EXPECT_TRUE(E3->Entered());
    EXPECT_FALSE(Panel->Entered());
    EXPECT_EQ(F.Form->GetActiveControl(), E3);
}

TEST_F(FocusTest, ClicksAndTabsRunTheSameSequence)
{
    E1->SetFocus();
    // A mouse click and Shift+Tab run the same exit and enter sequence as SetFocus.
    QTest::mouseClick(E3, Qt::LeftButton);
    EXPECT_TRUE(E3->Focused());
    QTest::keyPress(E3, Qt::Key_Tab, Qt::ShiftModifier); // back to the panel's edit
    EXPECT_TRUE(E2->Focused());
    EXPECT_EQ(Events, (Log{"enter e1", "exit e1", "enter e3", "exit e3", "enter panel", "enter e2"}));
}

TEST_F(FocusTest, SwitchingWindowsRunsNeitherExitNorEnter)
{
    E1->SetFocus();
    TForm other(nullptr);
    auto* foreign = new TEdit(&other);
    foreign->SetParent(&other);
    other.Show();
    foreign->SetFocus();
    E1->SetFocus(); // back to the first window, same control
    // Moving to another window and back to the same control logs nothing beyond the first enter,
    // and E1 stays entered throughout.
    EXPECT_EQ(Events, (Log{"enter e1"}));
    EXPECT_TRUE(E1->Entered());
}

TEST_F(FocusTest, AFailedExitShowsTheErrorAndKeepsTheFocus)
{
    AnsweredMessages recorder;
    E1->SetFocus();
    E1->SetOnExit([&](TObject*) {
        Events.push_back("exit e1");
        // An exception thrown in OnExit is reported as an mtError message carrying its text. The
        // move is then abandoned: E1 keeps the focus and E3 gets no enter.
        throw EConvertError(u"'x' is not a valid number");
    });
    E3->SetFocus();
    Settle(); // the window is active again after the box
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].Kind, mtError);
    EXPECT_EQ(recorder.Messages()[0].Text, u"'x' is not a valid number");
    EXPECT_TRUE(E1->Focused());
    EXPECT_TRUE(E1->Entered());
    EXPECT_EQ(Events, (Log{"enter e1", "exit e1"}));
}

TEST_F(FocusTest, TakingTheFocusBackDuringExitIsNotANewEnter)
{
    E1->SetFocus();
    bool refuse = true;
    E1->SetOnExit([&](TObject*) {
        Events.push_back("exit e1");
        // Taking the focus back inside the exit keeps E1 focused without a new "enter e1". The
        // second attempt, with refuse off, goes through as a normal move.
        if (refuse) E1->SetFocus();
    });
    E2->SetFocus();
    EXPECT_TRUE(E1->Focused());
    refuse = false;
    E2->SetFocus();
    EXPECT_EQ(Events, (Log{"enter e1", "exit e1", "exit e1", "enter panel", "enter e2"}));
}

TEST_F(FocusTest, SelectNextFollowsTabOrderSkipsNonTabStopsAndWraps)
{
    E2->SetTabStop(false);
    E1->SetFocus();
    // SelectNext from E1, going forward and checking tab stops, skips E2 (TabStop is off) and
    // lands on E3.
    F.Form->SelectNext(E1, true, true);
    EXPECT_TRUE(E3->Focused());
    F.Form->NextDlgCtl(false); // next after the last wraps to the first
    EXPECT_TRUE(E1->Focused());
    F.Form->NextDlgCtl(true); // previous
    EXPECT_TRUE(E3->Focused());
    F.Form->SelectNext(E3, false, false); // without the tab-stop check the panel's edit counts
    EXPECT_TRUE(E2->Focused());
    // Tab order can be changed.
    EXPECT_EQ(E3->GetTabOrder(), 2);
    // Moving E3 to 0 shifts the others up: E1 becomes 1 and the panel 2.
    E3->SetTabOrder(0);
    EXPECT_EQ(E3->GetTabOrder(), 0);
    EXPECT_EQ(E1->GetTabOrder(), 1);
    E3->SetFocus();
    F.Form->NextDlgCtl(false);
    EXPECT_TRUE(E1->Focused());
    // A container moves with its children.
    E2->SetTabStop(true);
    // After this the order is panel 0, E3 1, E1 2. The next control after E1, the last, wraps to
    // the panel's E2, and after E2 comes E3.
    Panel->SetTabOrder(0);
    EXPECT_EQ(Panel->GetTabOrder(), 0);
    E1->SetFocus();
    F.Form->NextDlgCtl(false); // wraps to the panel's edit, now first
    EXPECT_TRUE(E2->Focused());
    F.Form->NextDlgCtl(false);
    EXPECT_TRUE(E3->Focused());
}

TEST_F(FocusTest, FocusNeedsAVisibleEnabledControl)
{
    E3->SetEnabled(false);
    EXPECT_FALSE(E3->CanFocus());
    EXPECT_THROW(E3->SetFocus(), EInvalidOperation);
    E3->SetEnabled(true);
    E3->SetVisible(false);
    EXPECT_THROW(E3->SetFocus(), EInvalidOperation);
    E3->SetVisible(true);
    E3->SetFocus();
    EXPECT_TRUE(E3->Focused());
    EXPECT_TRUE(F.Form->ContainsFocus());
}

TEST_F(FocusTest, AutoSelectSelectsOnKeyboardEntryOnly)
{
    E3->SetText(u"value");
    E1->SetFocus();
    // Tab goes from E1 to the panel's E2 and then to E3. Entering by keyboard selects all five
    // characters of "value".
    QTest::keyPress(E1, Qt::Key_Tab);
    QTest::keyPress(E2, Qt::Key_Tab);
    ASSERT_TRUE(E3->Focused());
    EXPECT_EQ(E3->GetSelLength(), 5);

    E3->SetAutoSelect(false);
    E1->SetFocus();
    E3->SetFocus();
    EXPECT_EQ(E3->GetSelLength(), 0);
}
