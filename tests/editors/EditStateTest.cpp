// Null state, state colours by UIUsage, the controller link and the flat frame.
#include "EditorsTestUtil.h"
#include "appearance/TarvikUICtrl.h"
#include "editors/TarvikComboBox.h"
#include "editors/TarvikPanel.h"
#include <QImage>

namespace tarvik::test {
namespace {

// ---------------------------------------------------------------------------------
// Null state

class NullState : public ::testing::Test {
protected:
    // Edit is the plain editor and Num the converting one. NullChanges counts OnNullChange of Edit
    // only.
    void SetUp() override
    {
        Edit = F.Add<TTarvikEdit>(10);
        Num = F.Add<TTestNumEdit>(40);
        Ctrl = new TNuvUICtrl(F.Form);
        Edit->SetOnNullChange([this](TObject*) { ++NullChanges; });
        F.Show();
    }
    GlobalsGuard Guard;
    EditorForm F;
    TTarvikEdit* Edit = nullptr;
    TTestNumEdit* Num = nullptr;
    TNuvUICtrl* Ctrl = nullptr;
    int NullChanges = 0;
};

// Ctrl+N shows "<empty>", while GetText, GetAsString and IsClear all treat the editor as empty.
// One notice fires. BlankWhenNull and NullStr change the display at once.
TEST_F(NullState, CtrlNShowsNullStringAndTextReadsEmpty)
{
    Edit->SetText(u"abc");
    F.Focus(Edit);
    EditorForm::Key('N', {ssCtrl});
    EXPECT_TRUE(Edit->GetNull());
    EXPECT_EQ(Edit->WindowText(), u"<empty>");
    EXPECT_EQ(Edit->GetText(), u"");
    EXPECT_EQ(Edit->GetAsString(), u"");
    EXPECT_TRUE(Edit->IsClear());
    EXPECT_EQ(NullChanges, 1);

    Edit->SetBlankWhenNull(true); // redisplays at once
    EXPECT_EQ(Edit->WindowText(), u"");
    Edit->SetBlankWhenNull(false);
    Edit->SetNullStr(u"(none)");
    EXPECT_EQ(Edit->WindowText(), u"(none)");
}

// Typing at the end of the null display gives "q" rather than the null text followed by "q". The
// null state ends with one notice.
TEST_F(NullState, TypingReplacesNullDisplay)
{
    Edit->SetNull(true);
    NullChanges = 0;
    F.Focus(Edit);
    EditorForm::Key(VK_END);
    EditorForm::Type(u"q");
    EXPECT_FALSE(Edit->GetNull());
    EXPECT_EQ(Edit->GetText(), u"q");
    EXPECT_EQ(NullChanges, 1);
}

// SetText compares the new text with the current null display. With BlankWhenNull off, "<empty>"
// means null and "" does not. With it on, the reverse holds.
TEST_F(NullState, SetTextDecidesNullByNullDisplay)
{
    struct Case {
        bool BlankWhenNull;
        const char16_t* Text;
        bool NullAfter;
    } cases[] = {
        {false, u"<empty>", true},
        {false, u"", false},
        {false, u"x", false},
        {true, u"", true},
        {true, u"<empty>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Text));
        Edit->SetBlankWhenNull(c.BlankWhenNull);
        // Each case starts from the null state, so the assignment alone decides the result.
        Edit->SetNull(true);
        Edit->SetText(c.Text);
        EXPECT_EQ(Edit->GetNull(), c.NullAfter);
        EXPECT_EQ(Edit->GetText(), c.NullAfter ? String() : String(c.Text));
    }
}

TEST_F(NullState, BlankIsNullAndControllerGroups)
{
    Edit->SetText(u"x");
    Edit->SetBlankIsNull(true);
    Edit->SetText(u"");
    EXPECT_TRUE(Edit->GetNull());

    // With eutBlank_Null the controller's settings count, typed blank groups included.
    Edit->SetNull(false);
    // Once linked, the controller's settings count: its BlankIsNull false overrides the editor's
    // own true, so "" is no longer null.
    Edit->SetUICtrl(Ctrl);
    Ctrl->SetNullStr(u"--");
    Ctrl->SetBlankIsNull(false);
    Edit->SetText(u"x");
    Edit->SetText(u"");
    EXPECT_FALSE(Edit->GetNull());
    Edit->SetNull(true);
    EXPECT_EQ(Edit->WindowText(), u"--");
    Ctrl->SetBlankWhenNull(true); // the controller redisplays its editors
    EXPECT_EQ(Edit->WindowText(), u"");
    Ctrl->SetBlankWhenNull(false);
    EXPECT_EQ(Edit->WindowText(), u"--");

    // Typed blank groups: a date editor follows the date triple, a plain one the general.
    class TDateLikeEdit : public TTarvikEdit {
    public:
        explicit TDateLikeEdit(TComponent* AOwner) : TTarvikEdit(AOwner) { SetDataType(btDate); }
    };
    auto* date = new TDateLikeEdit(F.Form);
    date->SetUICtrl(Ctrl);
    date->SetNull(true);
    // With typed groups on, the date editor follows DateBlankWhenNull and shows blank, while the
    // plain editor keeps the general "--".
    Ctrl->SetUseTypesInBlanks(true);
    Ctrl->SetDateBlankWhenNull(true);
    EXPECT_EQ(date->WindowText(), u"");
    EXPECT_EQ(Edit->WindowText(), u"--");
    Ctrl->SetDateBlankIsNull(true);
    date->SetNull(false);
    date->SetText(u"");
    EXPECT_TRUE(date->GetNull());
    // Turning typed groups off returns the date editor to the general settings.
    Ctrl->SetUseTypesInBlanks(false);
    EXPECT_EQ(date->WindowText(), u"--");

    // Dropping eutBlank_Null from the usage brings back the editor's own "<empty>".
    Edit->SetUIUsage(TNuvUIUsageTypes{eutColorSet}); // own settings again, redisplayed
    EXPECT_EQ(Edit->WindowText(), u"<empty>");
}

TEST_F(NullState, ConvertingEditorRedisplaysNullAndReadsEmpty)
{
    // SetText on the converting editor shows "007" as "7". Setting null shows "<empty>" and gives
    // Value 0. Clear empties the text without making it null.
    Num->SetText(u"007"); // converted and shown in the editor's format at once
    EXPECT_EQ(Num->WindowText(), u"7");
    EXPECT_EQ(Num->Value, 7);
    Num->SetText(u"12");
    Num->SetNull(true);
    EXPECT_EQ(Num->WindowText(), u"<empty>");
    EXPECT_EQ(Num->GetText(), u"");
    EXPECT_EQ(Num->Value, 0);
    Num->SetText(u"34");
    EXPECT_FALSE(Num->GetNull());
    EXPECT_EQ(Num->Value, 34);
    Num->Clear();
    EXPECT_FALSE(Num->GetNull());
    EXPECT_EQ(Num->WindowText(), u"");
}

TEST(EditMisc, PositionHelpersAndContextMenuNotice)
{
    GlobalsGuard guard;
    EditorForm f;
    auto* e = f.Add<TTarvikEdit>(10, 30);
    f.Show();
    e->SetWidth(80);
    // Setting the right edge moves the editor: 100 - 80 gives left 20.
    e->SetRight(100);
    EXPECT_EQ(e->GetLeft(), 20);
    EXPECT_EQ(e->GetWidth(), 80);
    const Integer height = e->GetHeight();
    // Setting the bottom moves the editor instead of resizing it. Bottom + 7 takes top from 10 to
    // 17 and keeps the height.
    e->SetBottom(e->GetBottom() + 7);
    EXPECT_EQ(e->GetTop(), 17);
    EXPECT_EQ(e->GetHeight(), height);

    int after = 0;
    // Adds 1 only when the sender is this editor.
    e->SetAfterContextMenu([&](TObject* s) { after += s == e; });
    // The edit's own menu: AfterContextMenu waits until it has closed.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), e->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(e, &menu);
    EditorForm::Settle();
    QWidget* popup = QApplication::activePopupWidget();
    // The editor's own menu is now the active popup, and AfterContextMenu has not fired yet.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(after, 0);
    popup->close();
    EditorForm::Settle();
    EXPECT_EQ(after, 1);
    // A handler that takes the request shows no menu: AfterContextMenu follows at once.
    e->SetOnContextPopup([](TObject*, TPoint, bool& Handled) { Handled = true; });
    QApplication::sendEvent(e, &menu);
    EditorForm::Settle();
    EXPECT_EQ(after, 2);
}

TEST(NullStr, StoredOnlyWhenOwnAndShown)
{
    GlobalsGuard guard;
    TTarvikEdit e;
    // NullStr is stored only when it is the editor's own value and is actually shown, that is,
    // when BlankWhenNull is off.
    EXPECT_FALSE(e.StoreNullStr());
    e.SetNullStr(u"n/a");
    EXPECT_TRUE(e.StoreNullStr());
    e.SetBlankWhenNull(true);
    EXPECT_FALSE(e.StoreNullStr());
    // A new default is taken by editors created afterwards.
    DefaultNullStr = u"nil";
    TTarvikEdit later;
    EXPECT_EQ(later.GetNullStr(), u"nil");
    EXPECT_EQ(e.GetVersion(), u"5.6.1");
}

// ---------------------------------------------------------------------------------
// Colours by UIUsage

constexpr TColor kOwnRW = RGB(200, 10, 10), kCtrlRW = RGB(10, 10, 200);
constexpr TColor kOwnFocus = RGB(10, 200, 10), kCtrlFocus = RGB(200, 200, 10);

class Colours : public ::testing::Test {
protected:
    void SetUp() override
    {
        Edit = F.Add<TTarvikEdit>(10);
        Other = F.Add<TTarvikEdit>(40);
        Combo = F.Add<TNuvLookUpComboBox>(70);
        Ctrl = new TNuvUICtrl(F.Form);
        Edit->GetColorSet()->SetRWColor(kOwnRW);
        Edit->GetColorSet()->SetFocusColor(kOwnFocus);
        Edit->GetColorSet()->SetShowFocus(true);
        Combo->GetColorSet()->SetRWColor(kOwnRW);
        Ctrl->GetColorSet()->SetRWColor(kCtrlRW);
        Ctrl->GetColorSet()->SetFocusColor(kCtrlFocus);
        Ctrl->GetColorSet()->SetShowFocus(true);
        F.Show();
    }
    GlobalsGuard Guard;
    EditorForm F;
    TTarvikEdit *Edit = nullptr, *Other = nullptr;
    TNuvLookUpComboBox* Combo = nullptr;
    TNuvUICtrl* Ctrl = nullptr;
};

// An unlinked editor uses its own set. A linked one uses the controller's set only while
// eutColorSet is in its usage. The focus colour follows the same choice.
TEST_F(Colours, ChoiceBySetInForce)
{
    struct Case {
        const char* Name;
        bool Linked;
        TNuvUIUsageTypes Usage;
        bool Focused;
        TColor Expected;
    } cases[] = {
        {"OwnSet", false, AllUIUsage, false, kOwnRW},
        {"OwnSetFocused", false, AllUIUsage, true, kOwnFocus},
        {"ControllerSet", true, AllUIUsage, false, kCtrlRW},
        {"ControllerSetFocused", true, AllUIUsage, true, kCtrlFocus},
        {"LinkedWithoutColorSetGroup", true, TNuvUIUsageTypes{eutNavigation}, false, kOwnRW},
        {"LinkedWithoutColorSetGroupFocused", true, TNuvUIUsageTypes{eutNavigation}, true, kOwnFocus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Edit->SetUICtrl(c.Linked ? Ctrl : nullptr);
        Edit->SetUIUsage(c.Usage);
        // The focus is set last so each case's colour reflects its final link and usage.
        F.Focus(c.Focused ? static_cast<TWinControl*>(Edit) : Other);
        EXPECT_EQ(Edit->IsEditFocused(), c.Focused);
        EXPECT_EQ(Edit->GetColor(), c.Expected);
    }
}

TEST_F(Colours, OwnSetChangesIgnoredWhileControllerSupplies)
{
    F.Focus(Other);
    int ownChanges = 0;
    Edit->SetOnColorSetChange([&](TObject*) { ++ownChanges; });
    Edit->SetUICtrl(Ctrl);
    // A change to the own set still fires OnColorSetChange, but the shown colour stays the
    // controller's. Changes on the controller show at once.
    Edit->GetColorSet()->SetRWColor(RGB(1, 2, 3));
    EXPECT_EQ(ownChanges, 1);
    EXPECT_EQ(Edit->GetColor(), kCtrlRW);
    Ctrl->GetColorSet()->SetRWColor(RGB(4, 5, 6)); // live from the controller
    EXPECT_EQ(Edit->GetColor(), RGB(4, 5, 6));
    Edit->SetUIUsage(TNuvUIUsageTypes{eutBlank_Null});
    // Without eutColorSet, the editor switches back to its own set, including the change made
    // while linked.
    EXPECT_EQ(Edit->GetColor(), RGB(1, 2, 3));
}

TEST_F(Colours, ComboTakesControllerSetEvenWithoutTheGroup)
{
    // The combo takes the controller's set even with an empty usage, and unlinking returns it to
    // its own.
    Combo->SetUICtrl(Ctrl);
    Combo->SetUIUsage(TNuvUIUsageTypes{});
    EXPECT_EQ(Combo->GetColor(), kCtrlRW);
    Combo->SetUICtrl(nullptr);
    EXPECT_EQ(Combo->GetColor(), kOwnRW);
}

TEST_F(Colours, ReadOnlyDisabledAndHot)
{
    TNuvEditColorSet* set = Edit->GetColorSet();
    set->SetROColor(RGB(1, 1, 1));
    set->SetDisabledColor(RGB(2, 2, 2));
    set->SetHotColor(RGB(3, 3, 3));
    set->SetHotTracking(true);
    F.Focus(Other);
    Edit->SetReadOnly(true);
    EXPECT_EQ(Edit->GetColor(), RGB(1, 1, 1));
    Edit->SetReadOnly(false);
    Edit->SetEnabled(false);
    EXPECT_EQ(Edit->GetColor(), RGB(2, 2, 2));
    Edit->SetEnabled(true);
    EXPECT_EQ(Edit->GetColor(), kOwnRW);

    int enters = 0, exits = 0;
    Edit->SetOnMouseEnter([&](TObject* s) { enters += s == Edit; });
    Edit->SetOnMouseExit([&](TObject* s) { exits += s == Edit; });
    // The mouse notices are called directly. Hot tracking then shows the hot colour, and each
    // notice reaches its handler once.
    Edit->CMMouseEnter();
    EXPECT_TRUE(Edit->IsMouseOver());
    EXPECT_EQ(Edit->GetColor(), RGB(3, 3, 3));
    Edit->CMMouseLeave();
    EXPECT_EQ(Edit->GetColor(), kOwnRW);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(Colours, SpecialColoursByEventOfTheSetInForce)
{
    Edit->GetColorSet()->SetSpecialColorType(escEvent);
    Edit->GetColorSet()->SetRWSpecialColor(RGB(9, 9, 9));
    // The handler is asked with Use false and sets it to true, so RWSpecialColor is shown.
    Edit->SetOnSpecialColor([](TObject*, bool& Use) {
        EXPECT_FALSE(Use);
        Use = true;
    });
    F.Focus(Other);
    Edit->UpdateColorSet();
    EXPECT_EQ(Edit->GetColor(), RGB(9, 9, 9));

    // With the controller's set in force, the controller answers.
    Ctrl->GetColorSet()->SetSpecialColorType(escEvent);
    Ctrl->GetColorSet()->SetRWSpecialColor(RGB(8, 8, 8));
    TObject* asked = nullptr;
    // With the controller's set in force, linking asks the controller's handler with the editor as
    // sender. Use false leaves the controller's RW colour.
    Ctrl->SetOnSpecialColor([&](TObject* Sender, bool& Use) {
        asked = Sender;
        Use = false;
    });
    Edit->SetUICtrl(Ctrl);
    EXPECT_EQ(asked, Edit);
    EXPECT_EQ(Edit->GetColor(), kCtrlRW);
}

TEST_F(Colours, SignChoosesNumberFontColours)
{
    auto* num = F.Add<TTestNumEdit>(100);
    // With NumDiff on, the font colour follows the sign of the value.
    num->GetColorSet()->SetNumDiff(true);
    num->GetColorSet()->SetNumNegFontColor(RGB(250, 0, 0));
    num->GetColorSet()->SetNumPosFontColor(RGB(0, 0, 250));
    num->SetText(u"-3");
    EXPECT_EQ(num->GetFont()->GetColor(), RGB(250, 0, 0));
    num->SetText(u"3");
    EXPECT_EQ(num->GetFont()->GetColor(), RGB(0, 0, 250));
}

TEST_F(Colours, PaintingSettlesWithParentColourAndFlatFrame)
{
    // Colours are re-applied inside every paint: a state colour over a parent-coloured
    // background must not keep scheduling paints.
    class TPaintCounter : public QObject {
    public:
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++Paints;
            return false;
        }
    } counter;
    TNuvEditColorSet* set = Edit->GetColorSet();
    // The colour clNone, a flat frame, hot tracking, focus and mouse-over are combined, so the
    // colours re-applied inside each paint cover every state at once.
    set->SetRWColor(clNone);
    set->SetFlat(true);
    set->SetHotTracking(true);
    F.Focus(Edit);
    Edit->CMMouseEnter();
    // Under a window manager the window reaches the screen a moment after it is shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Edit->window()));
    EditorForm::Settle();
    Edit->installEventFilter(&counter);
    Edit->update();
    // Waits up to about a second for the first paint. The extra event rounds then let any repeated
    // paints show up in the count.
    for (int i = 0; i < 100 && counter.Paints == 0; ++i) QTest::qWait(10);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    Edit->removeEventFilter(&counter);
    EXPECT_GE(counter.Paints, 1);
    // One update should give only a few paints, not a stream that keeps going.
    EXPECT_LE(counter.Paints, 3);
    EXPECT_EQ(Edit->GetColor(), kOwnFocus);
}

// ---------------------------------------------------------------------------------
// Controller link

TEST(ControllerLink, RemovalInBothOrders)
{
    GlobalsGuard guard;
    for (bool ctrlFirst : {true, false}) {
        SCOPED_TRACE(ctrlFirst ? "controller first" : "controls first");
        EditorForm f;
        auto* ctrl = new TNuvUICtrl(f.Form);
        auto* edit = f.Add<TTarvikEdit>(10);
        auto* combo = f.Add<TNuvLookUpComboBox>(40);
        auto* panel = f.Add<TNuvCustomBtnPanel>(70);
        edit->GetColorSet()->SetRWColor(kOwnRW);
        ctrl->GetColorSet()->SetRWColor(kCtrlRW);
        edit->SetUICtrl(ctrl);
        combo->SetUICtrl(ctrl);
        panel->SetUICtrl(ctrl);
        // Linking twice to the same controller registers the editor once, so the count is 3.
        edit->SetUICtrl(ctrl); // registers once
        f.Show();
        ASSERT_EQ(ctrl->NotifyCount(), 3);
        EXPECT_EQ(edit->GetColor(), kCtrlRW);
        if (ctrlFirst) {
            // Deleting the controller unlinks all three controls, and the editor falls back to its
            // own set. Redraw and Settle then run with no controller.
            delete ctrl;
            EXPECT_EQ(edit->GetUICtrl(), nullptr);
            EXPECT_EQ(combo->GetUICtrl(), nullptr);
            EXPECT_EQ(panel->GetUICtrl(), nullptr);
            EXPECT_EQ(edit->GetColor(), kOwnRW); // back to the own set
            edit->Redraw();
            EditorForm::Settle();
        } else {
            // Deleting each control removes its registration: 3, then 1, then 0.
            delete edit;
            delete combo;
            EXPECT_EQ(ctrl->NotifyCount(), 1);
            delete panel;
            EXPECT_EQ(ctrl->NotifyCount(), 0);
            // A flat change with no registered controls runs with nobody to notify.
            ctrl->GetColorSet()->SetFlat(true); // nobody left to tell
        }
    }
}

TEST(ControllerLink, RelinkMovesRegistration)
{
    TNuvUICtrl a, b;
    TTarvikEdit e;
    // Relinking moves the single registration from a to b, and nullptr removes it.
    e.SetUICtrl(&a);
    e.SetUICtrl(&b);
    EXPECT_EQ(a.NotifyCount(), 0);
    EXPECT_EQ(b.NotifyCount(), 1);
    e.SetUICtrl(nullptr);
    EXPECT_EQ(b.NotifyCount(), 0);
}

// ---------------------------------------------------------------------------------
// Flat frame

bool FrameHas(QWidget* W, TColor Color)
{
    // Grabs the widget as an image and compares the leftmost pixel at half height with the colour.
    const QImage img = W->grab().toImage();
    const QColor c = ColorToQColor(Color);
    // Left edge, half way down.
    return img.pixelColor(0, img.height() / 2).rgb() == c.rgb();
}

TEST(FlatFrame, DrawnFromTheSetInForceAndFocusColour)
{
    GlobalsGuard guard;
    EditorForm f;
    auto* edit = f.Add<TTarvikEdit>(10);
    auto* other = f.Add<TTarvikEdit>(40);
    auto* combo = f.Add<TNuvLookUpComboBox>(70);
    auto* lines = f.Add<TTarvikEdit>(100);
    lines->SetMultiLine(true);
    lines->SetHeight(60);
    auto* ctrl = new TNuvUICtrl(f.Form);
    f.Show();
    const TColor frame = RGB(255, 0, 0), focusFrame = RGB(0, 160, 0);
    f.Focus(other);
    // Before its set is flat, the editor shows no frame in the border colour.
    EXPECT_FALSE(FrameHas(edit, frame));

    TNuvEditColorSet* own = edit->GetColorSet();
    own->SetBorderColor(frame);
    own->SetBorderFocusColor(focusFrame);
    own->SetShowFocus(true);
    own->SetFlat(true);
    // Lets the repaint happen before the image is grabbed.
    EditorForm::Settle();
    EXPECT_TRUE(FrameHas(edit, frame));
    f.Focus(edit);
    // While focused, the frame takes the border focus colour, because ShowFocus is on.
    EXPECT_TRUE(FrameHas(edit, focusFrame));
    f.Focus(other);
    EXPECT_TRUE(FrameHas(edit, frame));
    // A multi-line editor shows the frame around its text area.
    TNuvEditColorSet* linesSet = lines->GetColorSet();
    linesSet->SetBorderFocusColor(focusFrame);
    linesSet->SetShowFocus(true);
    linesSet->SetFlat(true);
    // A multi-line editor also shows its focus frame at the left edge.
    f.Focus(lines);
    EXPECT_TRUE(FrameHas(lines, focusFrame));

    // The controller's flat set, through the controller's flat notice.
    const TColor ctrlFrame = RGB(0, 0, 255);
    ctrl->GetColorSet()->SetBorderColor(ctrlFrame);
    edit->SetUICtrl(ctrl);
    combo->SetUICtrl(ctrl);
    // Linking alone draws no controller frame. It appears only when the controller's set turns
    // flat.
    EXPECT_FALSE(FrameHas(edit, ctrlFrame));
    ctrl->GetColorSet()->SetFlat(true);
    EditorForm::Settle();
    EXPECT_TRUE(FrameHas(edit, ctrlFrame));
    EXPECT_TRUE(FrameHas(combo, ctrlFrame));
    ctrl->GetColorSet()->SetFlat(false);
    EditorForm::Settle();
    // Turning the controller's flat setting off removes the frame from the combo as well.
    EXPECT_FALSE(FrameHas(combo, ctrlFrame));
}

} // namespace
} // namespace tarvik::test
