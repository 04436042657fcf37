// Keyboard conventions of the edits: Enter/Esc/arrows as navigation, Ctrl+N, Ctrl+A,
// read-only rules, auto-advance, paste and cut.
#include "EditorsTestUtil.h"
#include "appearance/TarvikUICtrl.h"
#include <QClipboard>
#include <QGuiApplication>

namespace tarvik::test {
namespace {

// Three plain editors stacked at tops 10, 40 and 70. In the table, Enter and Down move focus from
// Edit to Next, and Up moves it to Prev. The controller exists but is linked only where a row
// asks.
class EditKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseEnglishFormat();
        Prev = F.Add<TTarvikEdit>(10);
        Edit = F.Add<TTarvikEdit>(40);
        Next = F.Add<TTarvikEdit>(70);
        Ctrl = new TNuvUICtrl(F.Form);
        F.Show();
    }
    GlobalsGuard Guard;
    EditorForm F;
    TTarvikEdit *Prev = nullptr, *Edit = nullptr, *Next = nullptr;
    TNuvUICtrl* Ctrl = nullptr;
};

// Names the editor expected to hold the focus after the key.
enum Where { wPrev, wEdit, wNext };

struct KeyCase {
    const char* Name;
    Word Key;
    TShiftState Shift;
    bool UseCtrl;          // linked to the controller with all groups
    bool CtrlNav;          // the controller's four navigation switches
    bool GlobalNav;        // the four navigation globals
    bool ReadOnly;
    Where FocusAfter;
    const char16_t* TextAfter; // editor text after the key (start text "abc", all selected)
    bool NullAfter;
};

class EditKeyTable : public EditKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeyTable, KeyEffect)
{
    const KeyCase& c = GetParam();
    // The chained assignment sets all three navigation globals to the row's value.
    DefaultEnterAsTab = DefaultESCAsUndo = DefaultArrowsAsTab = c.GlobalNav;
    // The controller switches are set even when it is not linked. EnterGlobalOff, with CtrlNav
    // true but no link, shows they then have no effect.
    Ctrl->SetEnterAsTab(c.CtrlNav);
    Ctrl->SetESCAsUndo(c.CtrlNav);
    Ctrl->SetArrowsAsTab(c.CtrlNav);
    if (c.UseCtrl) Edit->SetUICtrl(Ctrl);
    Edit->SetText(u"abc");
    // Read-only is set after the text so every row starts from "abc".
    Edit->SetReadOnly(c.ReadOnly);
    F.Focus(Edit);
    Edit->SelectAll();
    // Esc rows first type "x" so there is a change to undo. The ASSERT stops the row if typing did
    // not replace the selection.
    if (c.Key == VK_ESCAPE) { // something to undo
        EditorForm::Type(u"x");
        ASSERT_EQ(Edit->GetText(), u"x");
    }

    EditorForm::Key(c.Key, c.Shift);

    // Maps the row's Where value to the editor that should hold the focus.
    TWinControl* expected = c.FocusAfter == wPrev ? Prev : c.FocusAfter == wNext ? Next : Edit;
    EXPECT_EQ(EditorForm::Focused(), expected);
    EXPECT_EQ(Edit->WindowText(), String(c.TextAfter));
    EXPECT_EQ(Edit->GetNull(), c.NullAfter);
}

// A linked controller's switches win over the globals in both directions. Shift or Ctrl with an
// arrow never moves. Read-only refuses edits and Ctrl+N, but Enter still moves.
const KeyCase kKeyCases[] = {
    // name, key, shift, ctrl, ctrlNav, globalNav, readOnly, focus, text, null
    {"EnterGlobalOn", VK_RETURN, {}, false, false, true, false, wNext, u"abc", false},
    {"EnterGlobalOff", VK_RETURN, {}, false, true, false, false, wEdit, u"abc", false},
    {"EnterCtrlOnOverridesGlobal", VK_RETURN, {}, true, true, false, false, wNext, u"abc", false},
    {"EnterCtrlOffOverridesGlobal", VK_RETURN, {}, true, false, true, false, wEdit, u"abc", false},
    {"EnterReadOnlyStillMoves", VK_RETURN, {}, false, false, true, true, wNext, u"abc", false},
    {"DownGlobalOn", VK_DOWN, {}, false, false, true, false, wNext, u"abc", false},
    {"UpGlobalOn", VK_UP, {}, false, false, true, false, wPrev, u"abc", false},
    {"UpGlobalOff", VK_UP, {}, false, true, false, false, wEdit, u"abc", false},
    {"DownCtrlOn", VK_DOWN, {}, true, true, false, false, wNext, u"abc", false},
    {"DownCtrlOff", VK_DOWN, {}, true, false, true, false, wEdit, u"abc", false},
    {"ShiftDownIsNoTab", VK_DOWN, {ssShift}, false, false, true, false, wEdit, u"abc", false},
    {"CtrlUpIsNoTab", VK_UP, {ssCtrl}, false, false, true, false, wEdit, u"abc", false},
    {"EscUndoes", VK_ESCAPE, {}, false, false, true, false, wEdit, u"abc", false},
    {"EscWithoutUndo", VK_ESCAPE, {}, false, true, false, false, wEdit, u"x", false},
    {"EscCtrlUndoes", VK_ESCAPE, {}, true, true, false, false, wEdit, u"abc", false},
    {"CtrlNMakesNull", 'N', {ssCtrl}, false, false, true, false, wEdit, u"<empty>", true},
    {"CtrlNReadOnlyRefused", 'N', {ssCtrl}, false, false, true, true, wEdit, u"abc", false},
    {"LetterReplacesSelection", 'Q', {}, false, false, true, false, wEdit, u"q", false},
    {"LetterReadOnlyRefused", 'Q', {}, false, false, true, true, wEdit, u"abc", false},
    {"DeleteReadOnlyRefused", VK_DELETE, {}, false, false, true, true, wEdit, u"abc", false},
    {"DeleteWritable", VK_DELETE, {}, false, false, true, false, wEdit, u"", false},
    {"BackspaceReadOnlyRefused", VK_BACK, {}, false, false, true, true, wEdit, u"abc", false},
};

INSTANTIATE_TEST_SUITE_P(Keys, EditKeyTable, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.Name); });

// With the controller's AllowKbdNull off, Ctrl+N does nothing and fires no event. When it is on,
// OnNullChange fires before OnNull.
TEST_F(EditKeys, CtrlNFollowsControllerAllowKbdNullAndFiresNullChangeThenNull)
{
    std::string order;
    Edit->SetOnNullChange([&](TObject*) { order += "change;"; });
    Edit->SetOnNull([&](TObject*) { order += "null;"; });
    Edit->SetText(u"abc");
    Edit->SetUICtrl(Ctrl);
    Ctrl->SetAllowKbdNull(false);
    F.Focus(Edit);
    EditorForm::Key('N', {ssCtrl});
    EXPECT_FALSE(Edit->GetNull());
    EXPECT_EQ(order, "");

    Ctrl->SetAllowKbdNull(true);
    EditorForm::Key('N', {ssCtrl});
    EXPECT_TRUE(Edit->GetNull());
    EXPECT_EQ(order, "change;null;");
    // Without eutBlank_Null the own switch counts.
    Edit->SetNull(false);
    Edit->SetUIUsage(TNuvUIUsageTypes{eutColorSet});
    Ctrl->SetAllowKbdNull(false);
    Edit->SetAllowKbdNull(true);
    EditorForm::Key('N', {ssCtrl});
    EXPECT_TRUE(Edit->GetNull());
}

// Ctrl+A selects the whole text from caret position 2 and leaves the text unchanged.
TEST_F(EditKeys, CtrlASelectsAll)
{
    Edit->SetText(u"hello");
    F.Focus(Edit);
    Edit->SetSelStart(2);
    EditorForm::Key('A', {ssCtrl});
    EXPECT_EQ(Edit->GetSelText(), u"hello");
    EXPECT_EQ(Edit->WindowText(), u"hello");
}

// In a multi-line editor, Enter breaks the line even with DefaultEnterAsTab on. Leaving turns
// "ab\ncd \n" into "ab\ncd". Switching AutoSize on turns MultiLine off, and Enter moves on again.
TEST_F(EditKeys, EnterInMultiLineEditorBreaksTheLineEvenWithEnterAsTab)
{
    DefaultEnterAsTab = true;
    Edit->SetMultiLine(true);
    EXPECT_FALSE(Edit->GetAutoSize());
    Edit->SetHeight(60);
    F.Focus(Edit);
    EditorForm::Type(u"ab");
    EditorForm::Key(VK_RETURN);
    EditorForm::Type(u"cd ");
    EditorForm::Key(VK_RETURN);
    EXPECT_EQ(EditorForm::Focused(), Edit);
    EXPECT_EQ(Edit->GetText(), u"ab\ncd \n");
    // Leaving trims the trailing blanks and line breaks only.
    F.Focus(Next);
    EXPECT_EQ(Edit->GetText(), u"ab\ncd");

    Edit->SetAutoSize(true);
    EXPECT_FALSE(Edit->GetMultiLine());
    EXPECT_EQ(Edit->GetText(), u"ab\ncd");
    F.Focus(Edit);
    EditorForm::Key(VK_RETURN);
    EXPECT_EQ(EditorForm::Focused(), Next);
}

// With MaxLength 3, typing "ab", moving left and typing "c" gives "acb". Reaching full length
// moves the focus to Next. Caret keys and Alt combinations do not advance.
TEST_F(EditKeys, AutoAdvanceAtMaxLength)
{
    Edit->SetAutoAdvance(true);
    Edit->SetMaxLength(3);
    F.Focus(Edit);
    EditorForm::Type(u"ab");
    EXPECT_EQ(EditorForm::Focused(), Edit);
    EditorForm::Key(VK_LEFT); // caret keys at full length never advance
    EditorForm::Type(u"c");
    EXPECT_EQ(Edit->WindowText(), u"acb");
    EXPECT_EQ(EditorForm::Focused(), Next);

    F.Focus(Edit);
    EditorForm::Key(VK_RIGHT);
    EditorForm::Key(VK_HOME);
    EXPECT_EQ(EditorForm::Focused(), Edit);
    EditorForm::Key('D', {ssAlt}); // Alt alone never advances
    EXPECT_EQ(EditorForm::Focused(), Edit);
}

// DefaultNoTabStopOnReadOnly decides the tab stop when the read-only state is set. Linking a
// controller applies the controller's rule, but only while the navigation group is in the usage.
TEST_F(EditKeys, ReadOnlyTabStopRule)
{
    DefaultNoTabStopOnReadOnly = true;
    Edit->SetReadOnly(true);
    EXPECT_FALSE(Edit->GetTabStop());
    Edit->SetReadOnly(false);
    EXPECT_TRUE(Edit->GetTabStop());

    DefaultNoTabStopOnReadOnly = false;
    Edit->SetReadOnly(true);
    EXPECT_TRUE(Edit->GetTabStop());

    // Linking a controller re-applies its rule to the read-only editor.
    Ctrl->SetNoTabStopOnReadOnly(true);
    Edit->SetUICtrl(Ctrl);
    EXPECT_FALSE(Edit->GetTabStop());
    Edit->SetUIUsage(TNuvUIUsageTypes{eutColorSet}); // no navigation group: left alone
    EXPECT_FALSE(Edit->GetTabStop());
    Ctrl->SetNoTabStopOnReadOnly(false);
    Edit->SetUIUsage(AllUIUsage);
    EXPECT_TRUE(Edit->GetTabStop());
    // A read-only editor out of the tab order is skipped by Enter-as-Tab.
    Ctrl->SetNoTabStopOnReadOnly(true);
    // Turning read-only off and on again applies the controller's rule with read-only true, which
    // removes the tab stop.
    Edit->SetReadOnly(false);
    Edit->SetReadOnly(true);
    F.Focus(Prev);
    // Edit is out of the tab order, so Enter from Prev lands on Next.
    EditorForm::Key(VK_RETURN);
    EXPECT_EQ(EditorForm::Focused(), Next);
}

TEST_F(EditKeys, PasteAndCutRefusedWhenReadOnly)
{
    // The clipboard holds text, so a refused paste would be visible as a change.
    QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
    Edit->SetText(u"abc");
    Edit->SetReadOnly(true);
    F.Focus(Edit);
    Edit->SelectAll();
    // Ctrl+V, Shift+Ins, Ctrl+X and Shift+Del are all refused while read-only, so neither the text
    // nor Modified changes.
    EditorForm::Key('V', {ssCtrl});
    EditorForm::Key(VK_INSERT, {ssShift});
    EditorForm::Key('X', {ssCtrl});
    EditorForm::Key(VK_DELETE, {ssShift});
    EXPECT_EQ(Edit->WindowText(), u"abc");
    EXPECT_FALSE(Edit->GetModified());

    Edit->SetReadOnly(false);
    Edit->SelectAll();
    EditorForm::Key('X', {ssCtrl});
    EXPECT_EQ(Edit->WindowText(), u"");
    EXPECT_TRUE(Edit->GetModified());
}

TEST_F(EditKeys, PasteIntoNullEditorReplacesNullDisplayWithoutNotice)
{
    int nullChanges = 0;
    Edit->SetOnNullChange([&](TObject*) { ++nullChanges; });
    Edit->SetNull(true);
    // Zeroed after SetNull so only the paste is measured. The paste clears the null state without
    // a notice.
    nullChanges = 0;
    F.Focus(Edit);
    Edit->SetModified(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    EditorForm::Key('V', {ssCtrl});
    EXPECT_FALSE(Edit->GetNull());
    EXPECT_EQ(Edit->GetText(), u"pasted");
    EXPECT_TRUE(Edit->GetModified());
    EXPECT_EQ(nullChanges, 0);
}

// OnKeyPress rewrites each 'a' to 'b' before it is inserted. OnCNKeyDown setting Key to 0 stops
// Down before the arrows-as-tab rule can move the focus.
TEST_F(EditKeys, OnKeyPressSeesKeysFirstAndOnCNKeyDownCanSwallow)
{
    Edit->SetOnKeyPress([](TObject*, Char& Key) {
        if (Key == u'a') Key = u'b';
    });
    Edit->SetOnCNKeyDown([](TObject*, Word& Key, TShiftState) {
        if (Key == VK_DOWN) Key = 0;
    });
    F.Focus(Edit);
    Edit->SelectAll();
    EditorForm::Type(u"aa");
    EXPECT_EQ(Edit->WindowText(), u"bb");
    EditorForm::Key(VK_DOWN); // swallowed before the arrows-as-tab rule
    EXPECT_EQ(EditorForm::Focused(), Edit);
}

TEST_F(EditKeys, AutoSelectClickSelectsOnFirstClickOnly)
{
    Edit->SetText(u"hello");
    Edit->SetAutoSelectClick(true);
    F.Focus(Prev);
    QPoint p(5, Edit->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, p, Edit->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit, &press);
    // Focus arrives by mouse between press and release, as in a real click into an unfocused
    // editor.
    Edit->setFocus(Qt::MouseFocusReason);
    EditorForm::Settle();
    QMouseEvent release(QEvent::MouseButtonRelease, p, Edit->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Edit, &release);
    // The first release after gaining focus selects the whole text.
    EXPECT_EQ(Edit->GetSelText(), u"hello");
    Edit->SelectNone();
    QMouseEvent release2(QEvent::MouseButtonRelease, p, Edit->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
    // A second release, now that the editor is already focused, leaves the selection empty.
    QApplication::sendEvent(Edit, &release2);
    EXPECT_EQ(Edit->GetSelText(), u"");
}

} // namespace
} // namespace tarvik::test
