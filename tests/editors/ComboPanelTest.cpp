// The combo base, the lookup combo and the panel bases.
#include "support/ModalAnswerer.h"
#include "EditorsTestUtil.h"
#include "appearance/TarvikFolders.h"
#include "appearance/TarvikUICtrl.h"
#include "editors/TarvikComboBox.h"
#include "editors/TarvikPanel.h"
#include "globals/TarvikMessages.h"
#include "platform/ui/Menus.h"
#include "rtl/SettingsTestHelpers.h"
#include <QPainter>

namespace tarvik::test {
namespace {

// Counts LoadItems calls so each test can see when the base class decides to load the list; every
// load appends the same three items, so a count of 3 also points to a single load.
class TCountingCombo : public TNuvLookUpComboBox {
public:
    using TNuvLookUpComboBox::TNuvLookUpComboBox;
    int Loads = 0;
    void LoadItems() override
    {
        ++Loads;
        GetItems()->Add(u"one");
        GetItems()->Add(u"two");
        GetItems()->Add(u"three");
    }
};

// Fixture with an edit above and below the combo, so Enter and Tab have a next control and focus
// can leave the box. Guard is declared before F, so it is built first and destroyed last, around
// the form's whole life.
class Combo : public ::testing::Test {
protected:
    void SetUp() override
    {
        First = F.Add<TTarvikEdit>(10);
        Box = F.Add<TCountingCombo>(40);
        Last = F.Add<TTarvikEdit>(70);
        Box->SetOnChange([this](TObject*) { ++Changes; });
        F.Show();
    }
    GlobalsGuard Guard;
    EditorForm F;
    TTarvikEdit *First = nullptr, *Last = nullptr;
    TCountingCombo* Box = nullptr;
    int Changes = 0;
};

TEST_F(Combo, ItemsLoadOnceOnParentAndAfterLoading)
{
    EXPECT_EQ(Box->Loads, 1);
    EXPECT_EQ(Box->GetItems()->Count(), 3);
    // Taking the box off its parent and giving it back does not reload the items, so Loads stays
    // 1.
    Box->SetParent(nullptr);
    Box->SetParent(F.Form);
    EXPECT_EQ(Box->Loads, 1);

    // Built while loading: items come when loading ends.
    auto* loading = new TCountingCombo(F.Form);
    // Between BeginLoading and EndLoading, getting a parent loads nothing; EndLoading does the
    // single load, so Loads goes from 0 to 1.
    loading->BeginLoading();
    loading->SetParent(F.Form);
    EXPECT_EQ(loading->Loads, 0);
    loading->EndLoading();
    EXPECT_EQ(loading->Loads, 1);
    EXPECT_TRUE(loading->IsLoaded());
    EXPECT_EQ(loading->GetVersion(), u"5.6.1");
}

TEST_F(Combo, ReadOnlySnapsBackAndStillReportsChange)
{
    Box->SetItemIndex(1);
    Box->SetReadOnly(true);
    F.Focus(Box);
    // The user opens the list and picks another item.
    Box->showPopup();
    // The qualified call goes straight to Qt's setter, and activated is emitted by hand, as a
    // user's pick in the open list would do; the read-only box must go back to index 1 yet still
    // count one change.
    Box->QComboBox::setCurrentIndex(2);
    emit Box->activated(2);
    Box->hidePopup();
    EXPECT_EQ(Box->GetItemIndex(), 1);
    EXPECT_EQ(Changes, 1);
    // Arrow keys and typing do not move it either.
    EditorForm::Key(VK_DOWN);
    EXPECT_EQ(Box->GetItemIndex(), 1);
    // Typing "t" and then Backspace leave the text "two", so neither key changes the read-only
    // box's text.
    EditorForm::Type(u"t");
    EditorForm::Key(VK_BACK);
    EXPECT_EQ(Box->GetText(), u"two");
    // Code may still select.
    Box->SetItemIndex(0);
    EditorForm::Key(VK_DOWN);
    EXPECT_EQ(Box->GetItemIndex(), 0);
}

TEST_F(Combo, ItemIndexFromCodeFiresChangeOnlyWithItemIndexChange)
{
    // Selection from code fires OnChange only after SetItemIndexChange(true), and then only when
    // the index really changes: picking 2 twice gives one change.
    Box->SetItemIndex(1);
    EXPECT_EQ(Changes, 0);
    Box->SetItemIndexChange(true);
    Box->SetItemIndex(2);
    EXPECT_EQ(Changes, 1);
    Box->SetItemIndex(2);
    EXPECT_EQ(Changes, 1);
}

TEST_F(Combo, LookUpPairsItemsWithValues)
{
    TStringList values;
    values.Add(u"v1");
    values.Add(u"v2"); // shorter than the items
    Box->SetValues(&values);
    // The count stays 2 after this Add, so the box keeps its own copy of the values rather than
    // the list passed in.
    values.Add(u"not copied");
    EXPECT_EQ(Box->GetValues()->Count(), 2);

    // Each case writes AsItem or AsValue, then checks the index, the item text and the paired
    // value. "three" sits at index 2 but only two values exist, so its value is empty. The AsValue
    // cases select index 2 first, so a value that is not found visibly resets the index to -1 and
    // the text to empty.
    struct Case {
        const char* Name;
        const char16_t* AsItem;  // written first when set
        const char16_t* AsValue; // written when set
        Integer Index;
        const char16_t* Text;
        const char16_t* Value;
    } cases[] = {
        {"ItemInList", u"two", nullptr, 1, u"two", u"v2"},
        {"ItemNotInList", u"four", nullptr, -1, u"four", u""},
        {"ItemPastValues", u"three", nullptr, 2, u"three", u""},
        {"ValueInList", nullptr, u"v1", 0, u"one", u"v1"},
        {"ValueNotInList", nullptr, u"zz", -1, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.AsItem) Box->SetAsItem(c.AsItem);
        if (c.AsValue) {
            Box->SetItemIndex(2);
            Box->SetAsValue(c.AsValue);
        }
        EXPECT_EQ(Box->GetItemIndex(), c.Index);
        EXPECT_EQ(Box->GetAsItem(), String(c.Text));
        EXPECT_EQ(Box->GetAsValue(), String(c.Value));
    }
    Box->Clear();
    EXPECT_EQ(Box->GetValues()->Count(), 0);
    EXPECT_EQ(Box->GetItems()->Count(), 0);
}

TEST_F(Combo, EnterAsTabAndValidChars)
{
    // Moves says whether Return goes on to Last. Linked with all usage, the controller's
    // EnterAsTab (false) wins over the global true; with only eutColorSet the controller has no
    // say in navigation, so the global decides and focus moves.
    struct Case {
        const char* Name;
        bool Linked;
        TNuvUIUsageTypes Usage;
        bool CtrlEnterAsTab;
        bool GlobalEnterAsTab;
        bool Moves;
    } cases[] = {
        {"Global", false, AllUIUsage, false, true, true},
        {"GlobalOff", false, AllUIUsage, true, false, false},
        {"Controller", true, AllUIUsage, false, true, false},
        {"ControllerWithoutNavigationGroup", true, TNuvUIUsageTypes{eutColorSet}, false, true, true},
    };
    auto* ctrl = new TNuvUICtrl(F.Form);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ctrl->SetEnterAsTab(c.CtrlEnterAsTab);
        DefaultEnterAsTab = c.GlobalEnterAsTab;
        Box->SetUICtrl(c.Linked ? ctrl : nullptr);
        Box->SetUIUsage(c.Usage);
        F.Focus(Box);
        EditorForm::Key(VK_RETURN);
        EXPECT_EQ(EditorForm::Focused(), c.Moves ? static_cast<TWinControl*>(Last) : Box);
    }
    // A writable combo takes printable characters (as typed: no completion).
    F.Focus(Box);
    // Completion is off so that the typed "tw" is not filled out to "two".
    Box->SetAutoComplete(false);
    Box->SetText(String());
    EditorForm::Type(u"tw");
    EXPECT_EQ(Box->GetText(), u"tw");
}

TEST_F(Combo, ReadOnlyTabStopAndTextForms)
{
    // Read-only drops the tab stop only while DefaultNoTabStopOnReadOnly is on; leaving read-only
    // brings it back, and with the global off a read-only box keeps it.
    DefaultNoTabStopOnReadOnly = true;
    Box->SetReadOnly(true);
    EXPECT_FALSE(Box->GetTabStop());
    Box->SetReadOnly(false);
    EXPECT_TRUE(Box->GetTabStop());
    DefaultNoTabStopOnReadOnly = false;
    Box->SetReadOnly(true);
    EXPECT_TRUE(Box->GetTabStop());

    // The leading and trailing spaces and the mixed case show each form: ProperText capitalises
    // each word's first letter and lowers the rest, so "WORLD" becomes "World".
    Box->SetAsItem(u"  hello WORLD ");
    EXPECT_EQ(Box->TrimmedText(), u"hello WORLD");
    EXPECT_EQ(Box->UpperText(), u"HELLO WORLD");
    EXPECT_EQ(Box->LowerText(), u"hello world");
    EXPECT_EQ(Box->ProperText(), u"Hello World");
}

TEST_F(Combo, EnterAndExitFireOwnCallbacksAndFocusColours)
{
    Box->GetColorSet()->SetShowFocus(true);
    Box->GetColorSet()->SetFocusColor(RGB(1, 2, 3));
    int enters = 0, exits = 0;
    Box->SetOnEnter([&](TObject*) { ++enters; });
    Box->SetOnExit([&](TObject*) { ++exits; });
    F.Focus(Box);
    EXPECT_TRUE(Box->IsEditFocused());
    // With ShowFocus on, the focus colour shows only while the box has focus; one enter and one
    // exit fire each callback once.
    EXPECT_EQ(Box->GetColor(), RGB(1, 2, 3));
    F.Focus(Last);
    EXPECT_FALSE(Box->IsEditFocused());
    EXPECT_NE(Box->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(Combo, ListItemColoursFromTheSetInForce)
{
    TCanvas* canvas = Box->GetCanvas();
    Box->GetColorSet()->SetListColor(RGB(1, 1, 1));
    Box->GetColorSet()->SetListFontColor(RGB(2, 2, 2));
    Box->GetColorSet()->SetListHighlightColor(RGB(3, 3, 3));
    Box->GetColorSet()->SetListHighlightFontColor(RGB(4, 4, 4));
    QImage img(100, 20, QImage::Format_RGB32);
    QPainter painter(&img);
    auto draw = [&](TOwnerDrawState state) {
        Box->PaintItem(&painter, QRect(0, 0, 100, 20), 0, state);
    };
    TColor font = clNone, brush = clNone;
    // The handler records the canvas's font and brush colours at the moment PaintItem calls it,
    // which is how the test sees the colours chosen for an item.
    Box->SetOnDrawItem([&](TWinControl*, Integer, const TRect&, TOwnerDrawState) {
        font = canvas->GetFont()->GetColor();
        brush = canvas->GetBrush()->GetColor();
    });
    Box->SetStyle(csOwnerDrawFixed);
    draw({});
    EXPECT_EQ(brush, RGB(1, 1, 1));
    EXPECT_EQ(font, RGB(2, 2, 2));
    // A selected item takes the highlight pair: brush 3,3,3 and font 4,4,4.
    draw({odSelected});
    EXPECT_EQ(brush, RGB(3, 3, 3));
    EXPECT_EQ(font, RGB(4, 4, 4));

    auto* ctrl = new TNuvUICtrl(F.Form);
    ctrl->GetColorSet()->SetListColor(RGB(5, 5, 5));
    Box->SetUICtrl(ctrl);
    Box->SetUIUsage(TNuvUIUsageTypes{});
    draw({});
    EXPECT_EQ(brush, RGB(5, 5, 5));

    Box->SetEnabled(false);
    draw({});
    EXPECT_EQ(font, clInactiveCaption);
    painter.end();
}

TEST_F(Combo, SpecialColoursByPopupMenuOrEvent)
{
    // escAutoPopup needs a popup menu whose AutoPopup is on: no menu, or one with it off, gives
    // false. escPopup, set below, gives true with the same menu even with AutoPopup off.
    Box->GetColorSet()->SetSpecialColorType(escAutoPopup);
    EXPECT_FALSE(Box->DecideSpecial());
    auto* menu = new TPopupMenu(F.Form);
    menu->SetAutoPopup(false);
    Box->SetPopupMenu(menu);
    EXPECT_FALSE(Box->DecideSpecial());
    menu->SetAutoPopup(true);
    EXPECT_TRUE(Box->DecideSpecial());
    Box->GetColorSet()->SetSpecialColorType(escPopup);
    menu->SetAutoPopup(false);
    EXPECT_TRUE(Box->DecideSpecial());

    // escEvent leaves the choice to OnSpecialColor, which is passed the box as Sender and sets
    // Use.
    Box->GetColorSet()->SetSpecialColorType(escEvent);
    EXPECT_FALSE(Box->DecideSpecial()); // no handler
    TObject* asked = nullptr;
    Box->SetOnSpecialColor([&](TObject* Sender, bool& Use) {
        asked = Sender;
        Use = true;
    });
    EXPECT_TRUE(Box->DecideSpecial());
    EXPECT_EQ(asked, Box);

    // With the controller's set in force, its type and its handler decide.
    auto* ctrl = new TNuvUICtrl(F.Form);
    // The box's usage still includes eutColorSet here, so the controller's type and handler
    // decide: its handler answers false, and escNone on the controller also gives false.
    ctrl->GetColorSet()->SetSpecialColorType(escEvent);
    asked = nullptr;
    ctrl->SetOnSpecialColor([&](TObject* Sender, bool& Use) {
        asked = Sender;
        Use = false;
    });
    Box->SetUICtrl(ctrl);
    EXPECT_FALSE(Box->DecideSpecial());
    EXPECT_EQ(asked, Box);
    ctrl->GetColorSet()->SetSpecialColorType(escNone);
    EXPECT_FALSE(Box->DecideSpecial());
    // Without eutColorSet the own set decides again.
    Box->SetUIUsage(TNuvUIUsageTypes{});
    EXPECT_TRUE(Box->DecideSpecial());
    // The handlers capture this test's locals; teardown repaints must not call them.
    Box->SetOnSpecialColor(nullptr);
    ctrl->SetOnSpecialColor(nullptr);
}

TEST_F(Combo, ThemeSettingOfTheWrongTypeDrawsTheFlatFrameWithoutAnErrorBox)
{
    // The theme flag is written as an integer into a temporary registry, a type ThemesActive does
    // not accept, so the direct call and the painting path meet the same bad value.
    TempRegistry registry;
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(Msg(TNuvMsg::ThemeManagerKey), true));
        reg.WriteInteger(Msg(TNuvMsg::ThemeActiveValue), 1);
    }
    EXPECT_THROW(ThemesActive(u""), ERegistryException); // a direct caller still hears of it

    Box->GetColorSet()->SetBorderColor(RGB(255, 0, 0));
    Box->GetColorSet()->SetXPThemesCombos(true);
    Box->GetColorSet()->SetFlat(true);
    // Records any message box raised while the box paints; grab() runs the paint that looks at the
    // theme setting.
    AnsweredMessages messages;
    const QImage shot = Box->grab().toImage();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(QColorToColor(QColor(shot.pixel(0, 0))), RGB(255, 0, 0)); // drawn as not themed
}

// ---------------------------------------------------------------------------------
// Panels

TEST(Panels, CaptionPositionAndHooks)
{
    GlobalsGuard guard;
    EditorForm f;
    auto* panel = f.Add<TNuvCustomBtnPanel>(10, 20);
    f.Show();
    EXPECT_EQ(panel->GetCaption(), u" ");
    EXPECT_EQ(panel->GetText(), u" ");
    panel->SetWidth(80);
    const Integer width = panel->GetWidth();
    // SetRight moves the panel and keeps its width: width 80 from left 20 gives right 100, so
    // SetRight(100) changes nothing, while SetRight(200) gives left 200 - 80 = 120. SetBottom
    // likewise moves the top from 10 to 15.
    panel->SetRight(panel->GetRight());
    EXPECT_EQ(panel->GetLeft(), 20);
    panel->SetRight(100);
    EXPECT_EQ(panel->GetLeft(), 20);
    EXPECT_EQ(panel->GetRight(), 100);
    panel->SetRight(200);
    EXPECT_EQ(panel->GetLeft(), 120);
    EXPECT_EQ(panel->GetWidth(), width);
    panel->SetBottom(panel->GetTop() + panel->GetHeight() + 5);
    EXPECT_EQ(panel->GetTop(), 15);

    EXPECT_EQ(panel->GetSelLength(), 0);
    EXPECT_EQ(panel->GetColorSet(), nullptr);
    EXPECT_FALSE(panel->GetModified());
    EXPECT_EQ(panel->GetVersion(), u"5.6.1");

    int cnKeys = 0;
    // The handler zeroes Key; one press of 'A' while the panel has focus reaches it exactly once.
    panel->SetOnCNKeyDown([&](TObject*, Word& Key, TShiftState) {
        ++cnKeys;
        Key = 0;
    });
    panel->SetTabStop(true);
    f.Focus(panel);
    EditorForm::Key('A');
    EXPECT_EQ(cnKeys, 1);

    // A font of its own switches ParentFont off; the parent's font keeps it on.
    EXPECT_TRUE(panel->GetParentFont());
    TFont font;
    font.SetSize(20);
    f.Form->SetFont(&font);
    EXPECT_TRUE(panel->GetParentFont());
    EXPECT_EQ(panel->GetFont()->GetSize(), 20);
    font.SetSize(9);
    panel->SetFont(&font);
    EXPECT_FALSE(panel->GetParentFont());
}

TEST(Panels, ButtonPanelGetsRedrawOnFlatChangeOnly)
{
    // Counts Redraw calls so the test can tell which controller changes repaint the panel: a
    // colour change (RWColor) does not, a Flat change does once.
    class TRedrawPanel : public TNuvCustomBtnPanel {
    public:
        using TNuvCustomBtnPanel::TNuvCustomBtnPanel;
        int Redraws = 0;
        void Redraw() override { ++Redraws; }
    };
    TNuvUICtrl ctrl;
    TRedrawPanel panel;
    panel.SetUICtrl(&ctrl);
    ctrl.GetColorSet()->SetRWColor(RGB(1, 1, 1));
    EXPECT_EQ(panel.Redraws, 0);
    ctrl.GetColorSet()->SetFlat(true);
    EXPECT_EQ(panel.Redraws, 1);
    // NotifyCount 0 shows the controller no longer counts the panel among those it notifies;
    // panel, declared after ctrl, is destroyed first.
    panel.SetUICtrl(nullptr);
    EXPECT_EQ(ctrl.NotifyCount(), 0);
}

} // namespace
} // namespace tarvik::test
