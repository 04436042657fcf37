// The number spinner's rules: steps and page steps, wrap or clamp, the keys, the
// buttons and their repeat while held (paced by a hand-driven clock), correction of
// typed text on leaving, the bounds, and the spinner in a plain Qt layout.
#include "support/ModalAnswerer.h"
#include "EditorsTestUtil.h"
#include "ManualRepeatClock.h"
#include "appearance/TarvikUICtrl.h"
#include "editors/TarvikSpinEdit.h"
#include "platform/rtl/SysUtils.h"
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <limits>

namespace tarvik::test {
namespace {

// The extremes of Integer; the unbounded cases use them to step across the ends of the type itself
// rather than across a set range.
constexpr Integer kMaxInt = std::numeric_limits<Integer>::max();
constexpr Integer kMinInt = std::numeric_limits<Integer>::min();

// A left press on a button, held until Release; the pointer can slide off and back.
void Press(QWidget* Button)
{
    // The press lands on the button's centre so the button takes it as its own; Release uses the
    // same point so it sees the release over itself.
    QTest::mousePress(Button, Qt::LeftButton, {}, Button->rect().center());
}
void Release(QWidget* Button)
{
    QTest::mouseRelease(Button, Qt::LeftButton, {}, Button->rect().center());
}
// The event carries no changing button but reports the left one as held, so the button treats it
// as a drag while pressed; a point outside its rect, such as (-30, -30), takes the pointer off it.
void SlideHeld(QWidget* Button, QPoint To)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(To), Button->mapToGlobal(QPointF(To)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Button, &move);
}

// Three editors are added in order, the spinner between two plain edits, so Tab and arrows-as-Tab
// have a neighbour on each side to land on; the spinner has the focus when each test starts, so
// keys sent by EditorForm::Key reach its field. Members are destroyed in reverse order of
// declaration, so the form goes before the clock, the answerer and the guard.
class SpinFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseEnglishFormat();
        Before = f.Add<TTarvikEdit>(10);
        Spin = f.Add<TNuvIntSpinEdit>(40);
        After = f.Add<TTarvikEdit>(70);
        f.Show();
        f.Focus(Spin);
    }
    QWidget* Up() const { return Spin->UpBtn()->Widget(); }
    QWidget* Down() const { return Spin->DownBtn()->Widget(); }
    // The text the field shows, which can differ from GetText: a null spinner shows "<empty>"
    // while GetText is empty.
    String Shown() const { return Spin->ValueEdit()->WindowText(); }

    GlobalsGuard globals;
    AnsweredMessages messages;
    ManualRepeatClock clock;
    EditorForm f;
    TTarvikEdit* Before = nullptr;
    TNuvIntSpinEdit* Spin = nullptr;
    TTarvikEdit* After = nullptr;
};

// ============================================================================
// Steps: one script of keys and clicks, the value after each.

struct StepCase {
    const char* Name;
    // Min and Max are not applied when Unbounded is set; the test calls SetUnbounded instead.
    Integer Min, Max, Step, PageStep;
    bool Wrap, Unbounded;
    Integer Start;
    // u up key, d down key, U up button, D down button, p/n page up/down, P/N with Ctrl
    const char* Script;
    // One expected value per script character, checked in order.
    std::vector<Integer> After;
};

class SpinSteps : public SpinFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpinSteps, KeysAndButtons)
{
    const StepCase& c = GetParam();
    if (c.Unbounded) {
        Spin->SetUnbounded(true);
    } else {
        Spin->SetMax(c.Max);
        Spin->SetMin(c.Min);
    }
    Spin->SetStep(c.Step);
    Spin->SetPageStep(c.PageStep);
    Spin->SetWrap(c.Wrap);
    // Start is set after the bounds, so the default range cannot clamp it first; NegativeRange's
    // -11 would become 0 under 0..100. The assert stops the case if Start was clamped anyway,
    // because every later value counts from it.
    Spin->SetValue(c.Start);
    ASSERT_EQ(Spin->GetValue(), c.Start);
    std::vector<Integer> seen;
    for (const char* s = c.Script; *s; ++s) {
        switch (*s) {
        case 'u': EditorForm::Key(VK_UP); break;
        case 'd': EditorForm::Key(VK_DOWN); break;
        case 'U': QTest::mouseClick(Up(), Qt::LeftButton); break;
        case 'D': QTest::mouseClick(Down(), Qt::LeftButton); break;
        case 'p': EditorForm::Key(VK_PRIOR); break;
        case 'n': EditorForm::Key(VK_NEXT); break;
        case 'P': EditorForm::Key(VK_PRIOR, {ssCtrl}); break;
        case 'N': EditorForm::Key(VK_NEXT, {ssCtrl}); break;
        }
        // The value and the field's text are checked after each step, so the field must keep pace
        // with GetValue.
        seen.push_back(Spin->GetValue());
        EXPECT_EQ(Shown(), IntToStr(seen.back()));
    }
    EXPECT_EQ(seen, c.After);
    // Stepping never moves the focus.
    EXPECT_EQ(EditorForm::Focused(), Spin->ValueEdit());
}

// A step that would pass a bound stops on it, and only a step taken from the bound itself wraps.
// For example, 98 + 7 gives 100, not a wrap; the next up gives 0, then 7. The page keys behave the
// same way: 95 + 10 gives 100, then 0. Ctrl with Page Down (N) goes straight to Min, so PageKeys
// ends at 0.
const StepCase kStepCases[] = {
    {"UpAtMaxStays", 0, 100, 1, 10, false, false, 100, "uU", {100, 100}},
    {"UpAtMaxWraps", 0, 100, 1, 10, true, false, 100, "uU", {0, 1}},
    {"DownAtMinWraps", 0, 100, 1, 10, true, false, 0, "dD", {100, 99}},
    {"Step7StopsAtTheBoundThenWraps", 0, 100, 7, 10, true, false, 98, "uuu", {100, 0, 7}},
    {"Step7WithoutWrapStays", 0, 100, 7, 10, false, false, 98, "uu", {100, 100}},
    {"PageKeys", 0, 100, 1, 10, false, false, 50, "ppppnN", {60, 70, 80, 90, 80, 0}},
    {"PageUpWrapsOnlyFromTheEnd", 0, 100, 1, 10, true, false, 95, "pp", {100, 0}},
    {"CtrlPageUpGoesToMax", -20, 20, 1, 10, false, false, 3, "P", {20}},
    {"NegativeRange", -20, -10, 3, 10, false, false, -11, "udd", {-10, -13, -16}},
    {"UnboundedTopStays", 0, 0, 1, 10, false, true, kMaxInt, "uU", {kMaxInt, kMaxInt}},
    {"UnboundedTopWraps", 0, 0, 1, 10, true, true, kMaxInt, "u", {kMinInt}},
    {"UnboundedBottomWraps", 0, 0, 1, 10, true, true, kMinInt, "D", {kMaxInt}},
};
// The generator names each case by its Name field, giving test names such as
// Spin/SpinSteps.KeysAndButtons/UpAtMaxWraps.
INSTANTIATE_TEST_SUITE_P(Spin, SpinSteps, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.Name); });

// ============================================================================
// What leaving makes of typed text: no error, the value corrected into the bounds.

struct LeaveCase {
    const char* Name;
    Integer Min, Max;
    const char16_t* Typed;
    const char16_t* Shown;
};

class SpinLeave : public SpinFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SpinLeave, CorrectsIntoTheBounds)
{
    const LeaveCase& c = GetParam();
    Spin->SetMax(c.Max);
    Spin->SetMin(c.Min);
    // Ctrl+A followed by Delete empties the field, so the typed text does not join the "0" already
    // there.
    EditorForm::Key('A', {ssCtrl});
    EditorForm::Key(VK_DELETE);
    EditorForm::Type(c.Typed);
    // Tab leaves the field for After, and the correction is checked only after the focus has left.
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(EditorForm::Focused(), After);
    EXPECT_EQ(Shown(), c.Shown);
    // The correction raises no message box at all.
    EXPECT_TRUE(messages.Messages().empty());
}

// Empty text corrects to Min, so 0 or 5 here. Text past the range clamps to the nearer bound, even
// when it overflows Integer: 4294967301 becomes kMaxInt. Letters are refused while typing, so
// "a1b2" arrives as "12".
const LeaveCase kLeaveCases[] = {
    {"AboveMax", 0, 100, u"250", u"100"},
    {"BelowMin", 0, 100, u"-5", u"0"},
    {"Inside", 0, 100, u"042", u"42"},
    {"Empty", 0, 100, u"", u"0"},
    {"EmptyBelowMin", 5, 100, u"", u"5"},
    {"ThirtyDigits", 0, 100, u"123456789012345678901234567890", u"100"},
    {"PastInt32", kMinInt, kMaxInt, u"4294967301", u"2147483647"},
    {"PastInt32Negative", kMinInt, kMaxInt, u"-4294967301", u"-2147483648"},
    {"LettersAreNotTyped", 0, 100, u"a1b2", u"12"},
};
INSTANTIATE_TEST_SUITE_P(Spin, SpinLeave, ::testing::ValuesIn(kLeaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase>& i) { return std::string(i.param.Name); });

// ============================================================================

TEST_F(SpinFixture, ANewSpinnerAndItsParts)
{
    auto* fresh = f.Add<TNuvIntSpinEdit>(100);
    // The default width is 87; since the field is 71 wide and the buttons start at x = 71, the
    // buttons are 16 wide.
    EXPECT_EQ(fresh->GetWidth(), 87);
    EXPECT_EQ(fresh->GetMin(), 0);
    EXPECT_EQ(fresh->GetMax(), 100);
    EXPECT_EQ(fresh->GetStep(), 1);
    EXPECT_EQ(fresh->GetPageStep(), 10);
    EXPECT_FALSE(fresh->GetWrap());
    EXPECT_EQ(fresh->GetInterval(), 400u);
    EXPECT_EQ(fresh->GetText(), u"0");
    EXPECT_EQ(fresh->GetVersion(), u"5.6.1");
    // The field fills the panel left of the buttons, which share its height.
    const Integer h = fresh->GetHeight();
    EXPECT_EQ(h, fresh->ValueEdit()->GetHeight());
    EXPECT_EQ(fresh->ValueEdit()->GetWidth(), 71);
    EXPECT_EQ(fresh->ValueEdit()->GetAlignment(), taRightJustify);
    EXPECT_EQ(fresh->UpBtn()->GetLeft(), 71);
    EXPECT_EQ(fresh->UpBtn()->GetHeight() + fresh->DownBtn()->GetHeight(), h);
    EXPECT_EQ(fresh->DownBtn()->GetTop(), fresh->UpBtn()->GetHeight());
    // The down button sits directly under the up button and takes h / 2, so the up button takes
    // the rest; for an odd h, the extra pixel goes to the up button.
    EXPECT_EQ(fresh->DownBtn()->GetHeight(), h / 2);
    EXPECT_FALSE(fresh->UpBtn()->icon().isNull());
    EXPECT_FALSE(fresh->DownBtn()->icon().isNull());
    // The icon takes the double-density glyph on high-density screens.
    EXPECT_EQ(fresh->UpBtn()->icon().pixmap(QSize(9, 7), 2.0).size(), QSize(18, 14));
    EXPECT_TRUE(fresh->UpBtn()->GetRepeatable());
    // The buttons never take the focus, so clicking them leaves it in the field, as the step test
    // expects.
    EXPECT_EQ(fresh->UpBtn()->focusPolicy(), Qt::NoFocus);
    // Wider: the field takes the room.
    fresh->SetWidth(120);
    // At 120 wide, the field grows to 104, which is 120 minus the same 16 for the buttons.
    EXPECT_EQ(fresh->ValueEdit()->GetWidth(), 104);
    EXPECT_EQ(fresh->DownBtn()->GetLeft(), 104);

    // A picture of spinners as they look, flat buttons and raised.
    auto* raised = f.Add<TNuvIntSpinEdit>(130);
    raised->GetColorSet()->SetFlatBtns(false);
    raised->SetMin(-100);
    raised->SetValue(-42);
    // The focus goes back to Spin before the grab, so the picture shows the fixture's spinner
    // focused.
    f.Focus(Spin);
    SaveArtifact(f.Form->grab(), "spin-edits.png");
}

TEST_F(SpinFixture, BoundsSettersMoveTheValueAndEachOther)
{
    // Traced: the value is 80; Max 50 clamps it to 50. Min 60 drags Max up to 60 and the value
    // with it. Max -10 drags Min down to -10, leaving the one-value range -10..-10, so
    // SetValue(500) clamps to -10.
    Spin->SetValue(80);
    Spin->SetMax(50);
    EXPECT_EQ(Shown(), u"50");
    Spin->SetMin(60); // above Max: Max follows, the value rises
    EXPECT_EQ(Spin->GetMax(), 60);
    EXPECT_EQ(Spin->GetValue(), 60);
    Spin->SetMax(-10); // below Min: Min follows, the value drops
    EXPECT_EQ(Spin->GetMin(), -10);
    EXPECT_EQ(Spin->GetValue(), -10);
    Spin->SetValue(500);
    EXPECT_EQ(Spin->GetValue(), -10);

    Spin->SetUnbounded(true);
    EXPECT_EQ(Spin->GetMin(), kMinInt);
    EXPECT_EQ(Spin->GetMax(), kMaxInt);
    // Setting Max to kMaxInt keeps the spinner unbounded, while any other Max such as 1000 clears
    // the flag.
    Spin->SetMax(kMaxInt);
    EXPECT_TRUE(Spin->GetUnbounded());
    Spin->SetMax(1000);
    EXPECT_FALSE(Spin->GetUnbounded());
}

TEST_F(SpinFixture, ClickCallbacksInOrderWithTheButtonAsSender)
{
    std::vector<std::string> calls;
    // The callbacks check that the sender is the matching button; the after-down one records
    // without checking.
    Spin->SetOnUpClick([&](TObject* S) { calls.push_back(S == Spin->UpBtn() ? "up:" + Utf8(Shown()) : "?"); });
    Spin->SetOnAfterUpClick([&](TObject* S) { calls.push_back(S == Spin->UpBtn() ? "afterup:" + Utf8(Shown()) : "?"); });
    Spin->SetOnDownClick([&](TObject* S) { calls.push_back(S == Spin->DownBtn() ? "down:" + Utf8(Shown()) : "?"); });
    Spin->SetOnAfterDownClick([&](TObject*) { calls.push_back("afterdown:" + Utf8(Shown())); });
    int changes = 0;
    Spin->SetOnChange([&](TObject* S) { changes += S == Spin; });
    EditorForm::Key(VK_UP);
    QTest::mouseClick(Down(), Qt::LeftButton);
    // The up key fires OnUpClick before the step (0) and OnAfterUpClick after it (1), just as the
    // click does; OnChange fires once per step with the spinner as sender.
    EXPECT_EQ(calls, (std::vector<std::string>{"up:0", "afterup:1", "down:1", "afterdown:0"}));
    EXPECT_EQ(changes, 2);
}

TEST_F(SpinFixture, ReadOnlyAndEditorEnabled)
{
    Spin->SetValue(5);
    // With the editor disabled, typed characters are dropped but the arrow keys still step the
    // value.
    Spin->SetEditorEnabled(false);
    EditorForm::Key(VK_END);
    EditorForm::Type(u"7x-");
    EXPECT_EQ(Shown(), u"5");
    EditorForm::Key(VK_UP);
    EXPECT_EQ(Shown(), u"6"); // the arrows still step

    int keyDowns = 0;
    Spin->SetOnKeyDown([&](TObject*, Word&, TShiftState) { ++keyDowns; });
    // Read-only blocks both the keys and the button, and OnKeyDown is not called at all while it
    // is set; turning it off brings back both the step and the event.
    Spin->SetReadOnly(true);
    EXPECT_TRUE(Spin->ValueEdit()->GetReadOnly());
    for (Word k : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT}) EditorForm::Key(k);
    QTest::mouseClick(Up(), Qt::LeftButton);
    EXPECT_EQ(Shown(), u"6");
    EXPECT_EQ(keyDowns, 0);
    Spin->SetReadOnly(false);
    EditorForm::Key(VK_UP);
    EXPECT_EQ(keyDowns, 1);
    EXPECT_EQ(Shown(), u"7");
}

TEST_F(SpinFixture, DisabledSpinnerTakesNoClicks)
{
    Spin->SetEnabled(false);
    EXPECT_FALSE(Spin->GetEnabled());
    EXPECT_FALSE(Spin->ValueEdit()->GetEnabled());
    // While the spinner is disabled, a button click changes nothing; the same click after
    // re-enabling steps once.
    QTest::mouseClick(Up(), Qt::LeftButton);
    EXPECT_EQ(Spin->GetValue(), 0);
    Spin->SetEnabled(true);
    QTest::mouseClick(Up(), Qt::LeftButton);
    EXPECT_EQ(Spin->GetValue(), 1);
}

TEST_F(SpinFixture, NullReadsAsZeroAndAStepLeavesIt)
{
    Spin->SetMin(3);
    Spin->SetNull(true);
    EXPECT_TRUE(Spin->ValueEdit()->GetNull());
    EXPECT_EQ(Shown(), u"<empty>");
    EXPECT_EQ(Spin->GetText(), u"");
    // Traced: null reads 0, the step first clamps that to Min 3, and the up step then gives 4,
    // which also clears the null state.
    QTest::mouseClick(Up(), Qt::LeftButton); // null reads 0, clamped to 3, then one up
    EXPECT_FALSE(Spin->GetNull());
    EXPECT_EQ(Shown(), u"4");
    // Ctrl+N from the keyboard: the panel mirrors the field.
    int nullChanges = 0;
    Spin->SetOnNullChange([&](TObject*) { ++nullChanges; });
    // Ctrl+N reaches the field, and the spinner reports the null state and fires OnNullChange
    // exactly once.
    EditorForm::Key('N', {ssCtrl});
    EXPECT_TRUE(Spin->GetNull());
    EXPECT_EQ(nullChanges, 1);
}

// ============================================================================
// Held buttons: the press clicks, then one click per Interval while the button stays
// pressed with the pointer on it, none after release.

TEST_F(SpinFixture, HoldingAButtonRepeatsAtItsInterval)
{
    Press(Up());
    EXPECT_EQ(Spin->GetValue(), 1); // the press itself
    // With the default interval of 400, nothing repeats at 399 ms and the first repeat comes at
    // 400. The next 1200 ms give three more, for 5 in all.
    clock.Advance(399);
    EXPECT_EQ(Spin->GetValue(), 1);
    clock.Advance(1);
    EXPECT_EQ(Spin->GetValue(), 2);
    clock.Advance(1200);
    EXPECT_EQ(Spin->GetValue(), 5);
    Release(Up());
    EXPECT_EQ(Spin->GetValue(), 5); // no click of its own on release
    clock.Advance(2000);
    EXPECT_EQ(Spin->GetValue(), 5);
    // After release, no repeat timer is left running on the clock.
    EXPECT_EQ(clock.Running(), 0);

    // A shorter interval, held on the down button; sliding off pauses the repeat.
    Spin->SetInterval(100);
    EXPECT_EQ(Spin->DownBtn()->GetInterval(), 100u);
    Press(Down());
    // The value is 5; the press gives 4, and repeats at 100 and 200 ms give 2.
    clock.Advance(250);
    EXPECT_EQ(Spin->GetValue(), 2);
    // Sliding off releases the button's down look, and no repeats come while the pointer is away,
    // even over 500 ms.
    SlideHeld(Down(), QPoint(-30, -30));
    EXPECT_FALSE(Spin->DownBtn()->isDown());
    clock.Advance(500);
    EXPECT_EQ(Spin->GetValue(), 2);
    SlideHeld(Down(), Down()->rect().center());
    // Back on the button, one more repeat comes within 100 ms.
    clock.Advance(100);
    EXPECT_EQ(Spin->GetValue(), 1);
    Release(Down());
    EXPECT_EQ(Spin->GetValue(), 1);
    EXPECT_FALSE(Spin->DownBtn()->Repeating());
}

TEST(SpeedBtn, ARepeatableButtonClicksOnceOnAShortPressAndAPlainOneOnRelease)
{
    ManualRepeatClock clock;
    EditorForm f;
    auto* btn = f.Add<TNuvSpeedBtn>(10);
    int clicks = 0;
    btn->SetOnClick([&](TObject*) { ++clicks; });
    f.Show();
    // A button that does not repeat clicks only on release, however long it is held.
    EXPECT_FALSE(btn->GetRepeatable());
    EXPECT_EQ(btn->GetInterval(), 400u);
    Press(btn);
    clock.Advance(1000);
    EXPECT_EQ(clicks, 0);
    Release(btn);
    EXPECT_EQ(clicks, 1);

    btn->SetRepeatable(true);
    clicks = 0;
    // Once repeatable, the button clicks on the press, so a full click still counts one.
    QTest::mouseClick(btn, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // A double click as the window system sends it: press, release, double-click press,
    // release. Both presses click.
    QTest::mouseClick(btn, Qt::LeftButton);
    const QPointF at = btn->rect().center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, btn->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(btn, &dbl);
    Release(btn);
    // The double-click press counts as a press, and the releases add nothing, giving two more
    // clicks for a total of 3.
    EXPECT_EQ(clicks, 3);
    // A repeat that a disabled button cannot go on with ends.
    Press(btn);
    btn->SetEnabled(false);
    clock.Advance(1000);
    EXPECT_EQ(clicks, 4);
    EXPECT_FALSE(btn->Repeating());

    // SetVersion has no effect; the version stays fixed.
    btn->SetVersion(u"1.0");
    EXPECT_EQ(btn->GetVersion(), u"5.6.1");
    // SetRight moves Left so that the right edge lands at 100.
    btn->SetRight(100);
    EXPECT_EQ(btn->GetLeft(), 100 - btn->GetWidth());
}

// ============================================================================
// Navigation: while Arrows is on Up and Down step whatever arrows-as-Tab says, and the
// process-wide default is left alone.

TEST_F(SpinFixture, ArrowsStepEvenWhenTheyAreTabsElsewhere)
{
    auto* ctrl = new TNuvUICtrl(f.Form);
    // Both the spinner's controller and the process default ask for arrows as Tab. Even so, up,
    // up, down steps to 1 and keeps the focus in the field.
    ctrl->SetArrowsAsTab(true);
    Spin->SetUICtrl(ctrl);
    DefaultArrowsAsTab = true;
    EditorForm::Key(VK_UP);
    EditorForm::Key(VK_UP);
    EditorForm::Key(VK_DOWN);
    EXPECT_EQ(Spin->GetValue(), 1);
    EXPECT_EQ(EditorForm::Focused(), Spin->ValueEdit());
    EXPECT_TRUE(DefaultArrowsAsTab);
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(EditorForm::Focused(), After);
    EXPECT_TRUE(DefaultArrowsAsTab);

    // Arrows off: the controller's arrows-as-Tab moves on.
    Spin->SetArrows(false);
    f.Focus(Spin);
    EditorForm::Key(VK_UP);
    EXPECT_EQ(EditorForm::Focused(), Before);
    EXPECT_EQ(Spin->GetValue(), 1);
    f.Focus(Spin);
    EditorForm::Key(VK_TAB, {ssShift});
    EXPECT_EQ(EditorForm::Focused(), Before);
}

TEST(PlainLayout, SpinEditStepsWithItsKeysInAQWidget)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    ManualRepeatClock clock;
    DefaultArrowsAsTab = true;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    // Created without an owner and then given the window as parent, so the spinner's widget sits
    // in a plain QVBoxLayout.
    auto* spin = new TNuvIntSpinEdit(nullptr);
    spin->SetParent(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(spin->Widget());
    layout->addWidget(after);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The layout gives the spinner its own size.
    EXPECT_EQ(spin->Widget()->size(), QSize(87, spin->ValueEdit()->GetHeight()));
    spin->SetFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), spin->ValueEdit()->Widget());
    // Traced: up, up gives 2, Page Up adds 10 for 12, and down gives 11.
    EditorForm::Key(VK_UP);
    EditorForm::Key(VK_UP);
    EditorForm::Key(VK_PRIOR);
    EXPECT_EQ(spin->GetValue(), 12);
    EditorForm::Key(VK_DOWN);
    EXPECT_EQ(spin->ValueEdit()->WindowText(), u"11");
    // The press steps to 12 and the repeat at 400 ms to 13; the release adds nothing.
    Press(spin->UpBtn());
    clock.Advance(400);
    Release(spin->UpBtn());
    EXPECT_EQ(spin->GetValue(), 13);
    // Tab leaves for the plain QLineEdit after the spinner, with arrows-as-Tab on.
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(QApplication::focusWidget(), after);
    SaveArtifact(window.grab(), "spin-plain-layout.png");
}

} // namespace
} // namespace tarvik::test
