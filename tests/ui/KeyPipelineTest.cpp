// The key pipeline: Qt key events become virtual-key codes and typed characters, pass
// the key-down notification, KeyDown, KeyPress and KeyUp, and can be swallowed at each
// step; the edit's default handling then types, deletes, pastes and cuts.
#include "UiTestUtil.h"
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Lines in the order the pipeline steps run.
struct KeyLog {
    std::vector<std::string> Lines;
    void Add(const std::string& S) { Lines.push_back(S); }
};

// At least two uppercase hex digits, e.g. 14 gives 0E and 0x5A gives 5A; wider values print all
// their digits.
std::string Hex(unsigned V)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", V);
    return buf;
}

// Letters always come in the order S, C, A, whatever order the keys were pressed in, so Ctrl+Shift
// prints SC.
std::string ShiftText(TShiftState S)
{
    std::string out;
    if (S.Contains(ssShift)) out += "S";
    if (S.Contains(ssCtrl)) out += "C";
    if (S.Contains(ssAlt)) out += "A";
    return out;
}

// Logs each step of the key pipeline and can swallow a key at a chosen step by setting it to zero.
// The zero defaults let every key through, since zeroing a zero key changes nothing.
class ProbeEdit : public TEdit {
public:
    using TEdit::TEdit;
    KeyLog Log;
    Word SwallowNotification = 0; // key swallowed in CNKeyDown
    Word SwallowKeyDown = 0;      // key swallowed in KeyDown
    Char SwallowChar = 0;         // character swallowed in KeyPress
    // ReplaceFrom turns into ReplaceTo in KeyPress, after the swallow check.
    Char ReplaceFrom = 0, ReplaceTo = 0;
    bool RefusePaste = false, RefuseCut = false;
    // Counted on every route, including refused ones, so tests can tell a refusal from a paste
    // that never reached the hook.
    int Pastes = 0, Cuts = 0;

protected:
    // The base is not called here; the key arrives before KeyDown, and zeroing it stops both
    // KeyDown and the character.
    void CNKeyDown(Word& Key, TShiftState Shift) override
    {
        Log.Add("cn " + Hex(Key) + ShiftText(Shift));
        if (Key == SwallowNotification) Key = 0;
    }
    void KeyDown(Word& Key, TShiftState Shift) override
    {
        Log.Add("down " + Hex(Key) + ShiftText(Shift));
        if (Key == SwallowKeyDown) Key = 0;
        // The base gets the possibly zeroed key, so a swallowed key gets no default handling, e.g.
        // a swallowed Delete leaves the text unchanged.
        TEdit::KeyDown(Key, Shift);
    }
    void KeyPress(Char& Key) override
    {
        Log.Add("press " + Hex(Key));
        if (Key == SwallowChar) Key = 0;
        // Only a character that was not swallowed is replaced, and ReplaceFrom 0 never matches a
        // real character.
        if (Key && Key == ReplaceFrom) Key = ReplaceTo;
        TEdit::KeyPress(Key);
    }
    void KeyUp(Word& Key, TShiftState Shift) override
    {
        Log.Add("up " + Hex(Key));
        TEdit::KeyUp(Key, Shift);
    }
    void WMPaste() override
    {
        ++Pastes;
        if (!RefusePaste) TEdit::WMPaste();
    }
    void WMCut() override
    {
        ++Cuts;
        if (!RefuseCut) TEdit::WMCut();
    }
};

// The probe edit is added first and focused, the plain edit second, so Tab moves focus from one to
// the other. The log is cleared after focusing so only the test's own keys appear.
class KeyPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Edit = F.Add<ProbeEdit>(10, 10);
        Other = F.Add<TEdit>(10, 50);
        F.Show();
        Edit->SetFocus();
        Edit->Log.Lines.clear();
    }
    ShownForm F;
    ProbeEdit* Edit = nullptr;
    TEdit* Other = nullptr;
};

// One platform key event. Expected lines read cn, down, each press and up, each with the virtual
// key or character in hex; up lines carry no shift letters because ProbeEdit's KeyUp omits them.
struct KeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    const char16_t* Text;              // what the platform sends along
    std::vector<std::string> Expected; // notification, KeyDown, each KeyPress, KeyUp
};

// Sends one key press and release as the platform delivers them.
void SendPlatformKey(QWidget* W, Qt::Key Key, Qt::KeyboardModifiers Mods, const char16_t* Text)
{
    // Sent straight to the widget, so the modifier keys are not pressed on their own as QTest
    // does.
    const QString text = QString::fromUtf16(Text);
    QKeyEvent press(QEvent::KeyPress, Key, Mods, text);
    QCoreApplication::sendEvent(W, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Mods, text);
    QCoreApplication::sendEvent(W, &release);
}

} // namespace

TEST_F(KeyPipelineTest, QtKeysBecomeVirtualKeysAndComputedCharacters)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, keypad = Qt::KeypadModifier;
    // Ctrl plus a letter gives the letter's place in the alphabet: N gives 0E, A gives 01, Z gives
    // 1A. Keys with no text, Alt+letter and Delete's DEL text give no press line. A keypad 7
    // reports key 67 but types 37. The accented letter has no virtual key, so only its character
    // is logged.
    const std::vector<KeyCase> cases = {
        {"letter", Qt::Key_A, none, u"a", {"cn 41", "down 41", "press 61", "up 41"}},
        {"shifted letter", Qt::Key_A, shift, u"A", {"cn 41S", "down 41S", "press 41", "up 41"}},
        // X11 sends U+000E with Ctrl+N, QTest sends "n": both give 14
        {"Ctrl+N (X11)", Qt::Key_N, ctrl, u"\x0e", {"cn 4EC", "down 4EC", "press 0E", "up 4E"}},
        {"Ctrl+N (QTest)", Qt::Key_N, ctrl, u"n", {"cn 4EC", "down 4EC", "press 0E", "up 4E"}},
        {"Ctrl+A", Qt::Key_A, ctrl, u"a", {"cn 41C", "down 41C", "press 01", "up 41"}},
        {"Ctrl+Shift+Z", Qt::Key_Z, ctrl | shift, u"Z", {"cn 5ASC", "down 5ASC", "press 1A", "up 5A"}},
        {"Enter", Qt::Key_Return, none, u"\r", {"cn 0D", "down 0D", "press 0D", "up 0D"}},
        {"keypad Enter", Qt::Key_Enter, keypad, u"\r", {"cn 0D", "down 0D", "press 0D", "up 0D"}},
        {"Ctrl+Enter", Qt::Key_Return, ctrl, u"\r", {"cn 0DC", "down 0DC", "press 0A", "up 0D"}},
        {"Esc", Qt::Key_Escape, none, u"\x1b", {"cn 1B", "down 1B", "press 1B", "up 1B"}},
        {"Backspace", Qt::Key_Backspace, none, u"\b", {"cn 08", "down 08", "press 08", "up 08"}},
        {"Up", Qt::Key_Up, none, u"", {"cn 26", "down 26", "up 26"}},
        {"Down", Qt::Key_Down, none, u"", {"cn 28", "down 28", "up 28"}},
        {"Left", Qt::Key_Left, none, u"", {"cn 25", "down 25", "up 25"}},
        {"Right", Qt::Key_Right, none, u"", {"cn 27", "down 27", "up 27"}},
        {"Page Up", Qt::Key_PageUp, none, u"", {"cn 21", "down 21", "up 21"}},
        {"Ctrl+Page Down", Qt::Key_PageDown, ctrl, u"", {"cn 22C", "down 22C", "up 22"}},
        {"Home", Qt::Key_Home, none, u"", {"cn 24", "down 24", "up 24"}},
        {"End", Qt::Key_End, none, u"", {"cn 23", "down 23", "up 23"}},
        {"Insert", Qt::Key_Insert, none, u"", {"cn 2D", "down 2D", "up 2D"}},
        // some platforms send DEL as the text of the Delete key
        {"Delete", Qt::Key_Delete, none, u"\x7f", {"cn 2E", "down 2E", "up 2E"}},
        {"F1", Qt::Key_F1, none, u"", {"cn 70", "down 70", "up 70"}},
        {"F12", Qt::Key_F12, none, u"", {"cn 7B", "down 7B", "up 7B"}},
        {"digit", Qt::Key_7, none, u"7", {"cn 37", "down 37", "press 37", "up 37"}},
        {"keypad digit", Qt::Key_7, keypad, u"7", {"cn 67", "down 67", "press 37", "up 67"}},
        {"keypad decimal", Qt::Key_Period, keypad, u".", {"cn 6E", "down 6E", "press 2E", "up 6E"}},
        {"keypad minus", Qt::Key_Minus, keypad, u"-", {"cn 6D", "down 6D", "press 2D", "up 6D"}},
        {"shifted digit", Qt::Key_Exclam, shift, u"!", {"cn 31S", "down 31S", "press 21", "up 31"}},
        {"comma", Qt::Key_Comma, none, u",", {"cn BC", "down BC", "press 2C", "up BC"}},
        {"Alt+letter types nothing", Qt::Key_A, Qt::AltModifier, u"a", {"cn 41A", "down 41A", "up 41"}},
        {"Space", Qt::Key_Space, none, u" ", {"cn 20", "down 20", "press 20", "up 20"}},
        {"other alphabet", Qt::Key_Eacute, none, u"\u00e9", {"press E9"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared per case so each comparison covers exactly one press and release.
        Edit->Log.Lines.clear();
        SendPlatformKey(Edit, c.Key, c.Mods, c.Text);
        EXPECT_EQ(Edit->Log.Lines, c.Expected);
    }
}

TEST_F(KeyPipelineTest, QTestKeysGoThroughTheSamePipeline)
{
    // QTest also presses the modifier keys themselves, as a keyboard does.
    QTest::keyClick(Edit, Qt::Key_N, Qt::ControlModifier);
    // The Control key itself (11) arrives first, already with C, and is released last.
    EXPECT_EQ(Edit->Log.Lines, (std::vector<std::string>{"cn 11C", "down 11C", "cn 4EC", "down 4EC", "press 0E", "up 4E", "up 11"}));
    Edit->Log.Lines.clear();
    // SendKeyClick takes a virtual key and a shift state and yields the same lines as a platform
    // Shift+A.
    SendKeyClick(Edit, 'A', {ssShift});
    EXPECT_EQ(Edit->Log.Lines, (std::vector<std::string>{"cn 41S", "down 41S", "press 41", "up 41"}));
}

TEST_F(KeyPipelineTest, ShiftedSymbolsReportTheirKey)
{
    // The key is reported as 1 (31) with Shift, while the typed character is ! (21).
    SendKeyClick(Edit, '1', {ssShift});
    EXPECT_EQ(Edit->Log.Lines, (std::vector<std::string>{"cn 31S", "down 31S", "press 21", "up 31"}));
    EXPECT_EQ(Edit->GetText(), u"!");
}

TEST_F(KeyPipelineTest, SwallowingStopsTheRestOfThePipeline)
{
    // In the notification: no KeyDown, no character.
    Edit->SwallowNotification = 'A';
    QTest::keyClick(Edit, Qt::Key_A);
    // Swallowed in the notification, A gets no KeyDown and no character, but its KeyUp still
    // arrives.
    EXPECT_EQ(Edit->Log.Lines, (std::vector<std::string>{"cn 41", "up 41"}));
    EXPECT_EQ(Edit->GetText(), u"");

    // In KeyDown: no default handling and no character.
    Edit->Log.Lines.clear();
    Edit->SwallowKeyDown = 'B';
    QTest::keyClick(Edit, Qt::Key_B);
    EXPECT_EQ(Edit->Log.Lines, (std::vector<std::string>{"cn 42", "down 42", "up 42"}));
    EXPECT_EQ(Edit->GetText(), u"");

    Edit->SetText(u"abc");
    Edit->SetSelStart(1);
    // Delete has no character, so swallowing its KeyDown is what stops the edit deleting b.
    Edit->SwallowKeyDown = VK_DELETE;
    QTest::keyClick(Edit, Qt::Key_Delete);
    EXPECT_EQ(Edit->GetText(), u"abc");

    // In KeyPress: the character is not typed; a replaced character is typed instead.
    Edit->SetText(u"");
    Edit->SwallowChar = u'c';
    Edit->ReplaceFrom = u'd';
    Edit->ReplaceTo = u'X';
    // c is swallowed and d becomes X, so only X is typed.
    QTest::keyClicks(Edit, "cd");
    EXPECT_EQ(Edit->GetText(), u"X");
}

TEST_F(KeyPipelineTest, PublicCallbacksSeeKeysAndCanSwallowThem)
{
    std::vector<std::string> seen;
    // Zeroing Delete in the public handler keeps the text; Delete gives no press line either way.
    Edit->SetOnKeyDown([&](TObject* s, Word& k, TShiftState) {
        EXPECT_EQ(s, Edit);
        seen.push_back("down " + Hex(k));
        if (k == VK_DELETE) k = 0;
    });
    Edit->SetOnKeyPress([&](TObject*, Char& k) {
        seen.push_back("press " + Hex(k));
        if (k == u'q') k = 0;
    });
    Edit->SetOnKeyUp([&](TObject*, Word& k, TShiftState) { seen.push_back("up " + Hex(k)); });
    Edit->SetText(u"xy");
    Edit->SetSelStart(0);
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClick(Edit, Qt::Key_Q);
    // Q reports key 51 on the way down and the typed lowercase q (71), which the press handler
    // swallows.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 2E", "up 2E", "down 51", "press 71", "up 51"}));
    EXPECT_EQ(Edit->GetText(), u"xy");
}

TEST_F(KeyPipelineTest, TabMovesTheFocusUnlessTheControlWantsIt)
{
    // Only the press is sent, so no up line is expected.
    QTest::keyPress(Edit, Qt::Key_Tab);
    // The notification sees Tab; KeyDown does not, the focus moves on.
    EXPECT_EQ(Edit->Log.Lines, (std::vector<std::string>{"cn 09"}));
    EXPECT_TRUE(Other->Focused());

    Edit->SetFocus();
    Edit->Log.Lines.clear();
    Edit->SetWantTabs(true);
    QTest::keyClick(Edit, Qt::Key_Tab);
    EXPECT_EQ(Edit->Log.Lines, (std::vector<std::string>{"cn 09", "down 09", "press 09", "up 09"}));
    EXPECT_TRUE(Edit->Focused());

    // Swallowed in the notification, Tab moves nothing.
    Edit->SetWantTabs(false);
    // Tabs are no longer wanted, so without this swallow the key would move focus again.
    Edit->SwallowNotification = VK_TAB;
    QTest::keyClick(Edit, Qt::Key_Tab);
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(KeyPipelineTest, PostedAndPerformedCharactersSkipTheKeyDown)
{
    // A posted character is queued: the text stays empty until events are processed.
    Edit->PostChar(u'z');
    EXPECT_EQ(Edit->GetText(), u"");
    QApplication::processEvents();
    EXPECT_EQ(Edit->GetText(), u"z");
    Edit->PerformChar(u'w');
    EXPECT_EQ(Edit->GetText(), u"zw");
    // Neither route produces notification, KeyDown or KeyUp lines, only KeyPress.
    EXPECT_EQ(Edit->Log.Lines, (std::vector<std::string>{"press 7A", "press 77"}));

    // A character posted to a control that is gone by then is dropped.
    auto* doomed = F.Add<TEdit>(10, 90);
    // Deleting the control before the queue runs must drop the character instead of delivering it.
    doomed->PostChar(u'x');
    delete doomed;
    QApplication::processEvents();

    // Runs Backspace through the edit's default handling, removing w from zw.
    Edit->PerformKey(VK_BACK);
    EXPECT_EQ(Edit->GetText(), u"z");
}

TEST_F(KeyPipelineTest, EditDefaultHandlingTypesDeletesAndMovesTheCaret)
{
    // hello, then Backspace gives hell, and Home with Delete leaves ell.
    QTest::keyClicks(Edit, "hello");
    EXPECT_EQ(Edit->GetText(), u"hello");
    EXPECT_TRUE(Edit->GetModified());
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QTest::keyClick(Edit, Qt::Key_Home);
    QTest::keyClick(Edit, Qt::Key_Delete);
    EXPECT_EQ(Edit->GetText(), u"ell");
    // Shift+End from the start selects all three characters.
    QTest::keyClick(Edit, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Edit->GetSelStart(), 0);
    EXPECT_EQ(Edit->GetSelLength(), 3);
    QTest::keyClick(Edit, Qt::Key_Right);
    QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Edit->GetSelText(), u"ell");
    // Typing over the selection made by Ctrl+A replaces ell with x; Ctrl+Z undoes that.
    QTest::keyClick(Edit, Qt::Key_X);
    EXPECT_EQ(Edit->GetText(), u"x");
    QTest::keyClick(Edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit->GetText(), u"ell");
    // Enter and Esc type nothing into a single-line edit.
    QTest::keyClick(Edit, Qt::Key_Return);
    QTest::keyClick(Edit, Qt::Key_Escape);
    EXPECT_EQ(Edit->GetText(), u"ell");
}

TEST_F(KeyPipelineTest, PasteAndCutRunThroughTheirHooksFromEveryRoute)
{
    // Ctrl+V and Shift+Insert both go through WMPaste and each insert PQ after ab.
    QGuiApplication::clipboard()->setText(QStringLiteral("PQ"));
    Edit->SetText(u"ab");
    Edit->SetSelStart(2);
    QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Edit->Pastes, 2);
    EXPECT_EQ(Edit->GetText(), u"abPQPQ");

    Edit->RefusePaste = true;
    QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
    Edit->PasteFromClipboard();
    // Key and code routes both reach the hook while refused, so the count goes from 2 to 4 and the
    // text stays.
    EXPECT_EQ(Edit->Pastes, 4);
    EXPECT_EQ(Edit->GetText(), u"abPQPQ");

    Edit->SelectAll();
    Edit->RefuseCut = true;
    QTest::keyClick(Edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(Edit, Qt::Key_Delete, Qt::ShiftModifier);
    // Ctrl+X and Shift+Delete both go through WMCut; refused, they leave the text in place.
    EXPECT_EQ(Edit->Cuts, 2);
    EXPECT_EQ(Edit->GetText(), u"abPQPQ");
    Edit->RefuseCut = false;
    // Allowed again, the cut empties the edit and puts the whole text on the clipboard.
    Edit->CutToClipboard();
    EXPECT_EQ(Edit->GetText(), u"");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abPQPQ"));
}

TEST_F(KeyPipelineTest, EditLimitsApplyToTypingButNotToSetText)
{
    // Typing abcd stops at three characters.
    Edit->SetMaxLength(3);
    QTest::keyClicks(Edit, "abcd");
    EXPECT_EQ(Edit->GetText(), u"abc");
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
    Edit->SetSelStart(1);
    Edit->SetSelLength(1);
    // The selected b is replaced and only X fits within three characters, giving aXc.
    Edit->PasteFromClipboard(); // room for one character
    EXPECT_EQ(Edit->GetText(), u"aXc");
    Edit->SetText(u"longer than three");
    EXPECT_EQ(Edit->GetText(), u"longer than three");

    // With limit 0 the edit accepts any length; SetText already ignored the limit above.
    Edit->SetMaxLength(0);
    Edit->SetText(u"");
    // Unlike the length limit, upper case applies to both typing and SetText.
    Edit->SetCharCase(ecUpperCase);
    QTest::keyClicks(Edit, "ab");
    EXPECT_EQ(Edit->GetText(), u"AB");
    Edit->SetText(u"low");
    EXPECT_EQ(Edit->GetText(), u"LOW");

    Edit->SetCharCase(ecNormal);
    Edit->SetText(u"");
    Edit->SetNumbersOnly(true);
    QTest::keyClicks(Edit, "1a2");
    EXPECT_EQ(Edit->GetText(), u"12");

    Edit->SetNumbersOnly(false);
    Edit->SetReadOnly(true);
    Edit->SetModified(false);
    // Read-only blocks typing, Backspace and paste, and Modified stays false.
    QTest::keyClicks(Edit, "zz");
    QTest::keyClick(Edit, Qt::Key_Backspace);
    Edit->PasteFromClipboard();
    EXPECT_EQ(Edit->GetText(), u"12");
    EXPECT_FALSE(Edit->GetModified());
    // Code may still replace the selection of a read-only edit.
    Edit->SelectAll();
    Edit->SetSelText(u"9");
    EXPECT_EQ(Edit->GetText(), u"9");
}

TEST_F(KeyPipelineTest, ModifiedFollowsTheUserNotTheCode)
{
    // Text set from code does not mark the edit as modified.
    Edit->SetModified(false);
    Edit->SetText(u"from code");
    EXPECT_FALSE(Edit->GetModified());
    int changes = 0;
    Edit->SetOnChange([&](TObject*) { ++changes; });
    // Only the first call changes the text; setting the same text again fires no change.
    Edit->SetText(u"again");
    Edit->SetText(u"again"); // same text: no change
    // The user's Backspace gives the second change and sets Modified.
    QTest::keyClick(Edit, Qt::Key_Backspace);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Edit->GetModified());
}
