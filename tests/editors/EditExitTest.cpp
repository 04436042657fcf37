// The exit sequence of the converting edits and the plain editor's trimming on exit.
#include "support/ModalAnswerer.h"
#include "EditorsTestUtil.h"
#include "globals/TarvikMessages.h"
#include <QTimer>

namespace tarvik::test {
namespace {

class EditExit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts and number formats in the tables below are English, so the format is
        // set before any editor is built.
        UseEnglishFormat();
        Num = F.Add<TTestNumEdit>(10);
        Other = F.Add<TTarvikEdit>(40);
        // Counts each OnExit call, so a row can expect 0 or 1 completed exits.
        Num->SetOnExit([this](TObject*) { ++Exits; });
        F.Show();
    }
    // Types into the editor from code, then tabs away.
    void EnterAndLeave(const String& Text)
    {
        // Focus comes first so the text is set while the editor is being edited. Clearing the
        // messages afterwards keeps only the boxes raised by the Tab exit.
        F.Focus(Num);
        Num->SetText(Text);
        Messages.Clear();
        EditorForm::Key(VK_TAB);
    }
    GlobalsGuard Guard;
    EditorForm F;
    AnsweredMessages Messages;
    TTestNumEdit* Num = nullptr;
    TTarvikEdit* Other = nullptr;
    int Exits = 0;
};

// One row of the exit table. The fields before the expectations set up the editor and its
// handlers. The rest describe the boxes, focus, events and text after tabbing away.
struct ExitCase {
    const char* Name;
    const char16_t* Typed;
    bool Bounds;
    bool BoundsHandler;
    bool ConvertHandler;
    const char16_t* ExitStartText; // OnExitStart replaces the text with this (null: no handler)
    // When true, the OnExitStart handler clears FurtherChecking. The rows show that this skips
    // both the conversion error and the bounds check.
    bool ExitStartStopsChecks;
    bool IgnoreErrors;
    // expectations
    const char16_t* Message; // shown error box (null: none)
    // True when a failed exit must put the focus back on Num instead of letting it reach Other.
    bool FocusBack;
    bool OnExitFired;
    bool ConvertOK;
    const char16_t* TextAfter;
    const char* HandlerCalls; // "bounds:<text>:<type>;" / "convert:<text>;"
};

// Combining the fixture with the parameter interface gives every row its own fresh form and
// editors through SetUp.
class ExitTable : public EditExit, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTable, Sequence)
{
    const ExitCase& c = GetParam();
    // Collects the handler calls in order as text, compared at the end with the row's
    // HandlerCalls.
    std::string calls;
    Num->SetBoundsEnabled(c.Bounds);
    if (c.BoundsHandler)
        Num->SetOnBoundsError([&](TObject* Sender, const String& Value, TNuvBoundsValidationtype Type) {
            EXPECT_EQ(Sender, Num);
            calls += "bounds:" + ToUtf8(Value) + ":" + std::to_string(Type) + ";";
        });
    if (c.ConvertHandler)
        Num->SetOnConvertError([&](TObject*, const String& Text) { calls += "convert:" + ToUtf8(Text) + ";"; });
    if (c.ExitStartText)
        Num->SetOnExitStart([&](TObject*, String& Text, bool& FurtherChecking) {
            // The exit hands the handler FurtherChecking set to true. The row then decides whether
            // to clear it.
            EXPECT_TRUE(FurtherChecking);
            // Writing to the String& replaces what the exit goes on to check. For example, typed
            // "5" becomes "500" and still fails the upper limit of 100.
            Text = c.ExitStartText;
            if (c.ExitStartStopsChecks) FurtherChecking = false;
        });
    Num->SetIgnoreConvertError(c.IgnoreErrors);

    // The busy cursor is set before the exit so the test can see it swap to the arrow while the
    // bounds box is up and come back afterwards.
    SetScreenCursor(crHourGlass);
    EnterAndLeave(c.Typed);
    // Lets queued work run before focus and cursor are read.
    EditorForm::Settle();
    const TCursor cursorAfter = GetScreenCursor();
    // Restores the arrow so the hourglass does not carry over into later checks.
    SetScreenCursor(crDefault);

    if (c.Message) {
        ASSERT_EQ(Messages.Messages().size(), 1u);
        EXPECT_EQ(Messages.Messages()[0].Kind, mtError);
        EXPECT_EQ(Messages.Messages()[0].Text, String(c.Message));
        // The cursor check applies only to bounds boxes. rfind(..., 0) == 0 is a prefix test for
        // "Your entered", and rows with a convert handler are excluded.
        if (c.Bounds && !c.ConvertHandler && String(c.Message).rfind(u"Your entered", 0) == 0) {
            // The bounds box shows the arrow, and the busy cursor comes back after it.
            EXPECT_EQ(Messages.Messages()[0].CursorWhileShown, crDefault);
            EXPECT_EQ(cursorAfter, crHourGlass);
        }
    } else {
        // gtest builds the streamed text only when the assertion fails, that is, when the list is
        // not empty, so element 0 exists then.
        EXPECT_TRUE(Messages.Messages().empty()) << ToUtf8(Messages.Messages()[0].Text);
    }
    // The cast gives both arms of ?: the common type TWinControl*.
    EXPECT_EQ(EditorForm::Focused(), c.FocusBack ? static_cast<TWinControl*>(Num) : Other);
    EXPECT_EQ(Exits, c.OnExitFired ? 1 : 0);
    EXPECT_EQ(Num->GetConvertOK(), c.ConvertOK);
    EXPECT_EQ(Num->WindowText(), String(c.TextAfter));
    EXPECT_EQ(calls, c.HandlerCalls);
    // Every row, whether it failed or not, must leave no pending error to report.
    EXPECT_FALSE(Num->CheckforErrors());
    // Focus back means focused again in every sense: the focus colours apply.
    EXPECT_EQ(Num->IsEditFocused(), c.FocusBack);
}

// A bounds failure still fires OnExit and keeps ConvertOK true, but puts the focus back (for
// example "150" against the limit of 100). A conversion failure such as "12x" fires no OnExit and
// leaves ConvertOK false.
const ExitCase kExitCases[] = {
    // name, typed, bounds, boundsHandler, convertHandler, exitStart, stops, ignore,
    //   message, focusBack, onExit, convertOK, textAfter, calls
    {"PlainValueRedisplayed", u"007", true, false, false, nullptr, false, false,
     nullptr, false, true, true, u"7", ""},
    {"AboveUpperShowsMessage", u"150", true, false, false, nullptr, false, false,
     u"Your entered Value is above the acceptable limit of 100", true, true, true, u"150", ""},
    {"BelowLowerShowsMessage", u"-5", true, false, false, nullptr, false, false,
     u"Your entered Value is below the acceptable limit of 0", true, true, true, u"-5", ""},
    {"BoundsOffNoCheck", u"150", false, false, false, nullptr, false, false,
     nullptr, false, true, true, u"150", ""},
    {"BoundsHandlerReplacesMessage", u"150", true, true, false, nullptr, false, false,
     nullptr, false, true, true, u"150", "bounds:150:2;"},
    {"ConvertErrorToErrorBox", u"12x", true, false, false, nullptr, false, false,
     u"'12x' is not a valid whole number", true, false, false, u"12x", ""},
    {"ConvertErrorToHandler", u"12x", true, false, true, nullptr, false, false,
     nullptr, true, false, false, u"12x", "convert:12x;"},
    {"ExitStartRewritesText", u"12x", true, false, false, u"042", false, false,
     nullptr, false, true, true, u"42", ""},
    {"ExitStartRewriteStillChecked", u"5", true, false, false, u"500", false, false,
     u"Your entered Value is above the acceptable limit of 100", true, true, true, u"500", ""},
    {"FurtherCheckingFalseRelaxes", u"12x", true, false, false, u"12x", true, false,
     nullptr, false, true, true, u"12x", ""},
    {"FurtherCheckingFalseSkipsBounds", u"150", true, false, false, u"150", true, false,
     nullptr, false, true, true, u"150", ""},
    {"IgnoreConvertError", u"12x", true, false, false, nullptr, false, true,
     nullptr, false, true, true, u"12x", ""},
};

// Names each instance after the row, e.g. Exit/ExitTable.Sequence/AboveUpperShowsMessage.
INSTANTIATE_TEST_SUITE_P(Exit, ExitTable, ::testing::ValuesIn(kExitCases),
                         [](const ::testing::TestParamInfo<ExitCase>& i) { return std::string(i.param.Name); });

// ConvertOK becomes true once an exit completes, and entering the editor again resets it to false.
TEST_F(EditExit, ConvertOKFalseFromEntryUntilACompletedExit)
{
    EnterAndLeave(u"5");
    EXPECT_TRUE(Num->GetConvertOK());
    F.Focus(Num);
    EXPECT_FALSE(Num->GetConvertOK());
}

TEST_F(EditExit, FocusPutBackSurvivesAQueuedFocusChange)
{
    // Someone queues a move to the other editor while the exit fails: the editor still
    // ends up with the focus.
    Num->SetBoundsEnabled(true);
    bool queued = false;
    Num->SetOnExitStart([&](TObject*, String&, bool&) {
        // The flag limits the handler to one queued move, so refocusing after the failed exit does
        // not queue another.
        if (queued) return;
        queued = true;
        // singleShot with 0 delay runs the move after the current event handling, that is, after
        // the exit has already failed. Other serves as the context object.
        QTimer::singleShot(0, Other, [this] { Other->setFocus(Qt::OtherFocusReason); });
    });
    EnterAndLeave(u"150");
    // Runs the queued move. The editor must still hold the focus afterwards.
    EditorForm::Settle();
    EXPECT_EQ(EditorForm::Focused(), Num);
    EXPECT_TRUE(Num->IsEditFocused());
    EXPECT_FALSE(Messages.Messages().empty());
}

// Emptying the text does not make the editor null while it is being edited. Only the exit does
// that. Afterwards the display shows "<empty>" while GetText reads "".
TEST_F(EditExit, BlankIsNullMakesEmptyTextNullOnExit)
{
    Num->SetBlankIsNull(true);
    F.Focus(Num);
    Num->SetText(u"5");
    Num->SelectAll();
    EditorForm::Key(VK_DELETE);
    EXPECT_FALSE(Num->GetNull());
    EditorForm::Key(VK_TAB);
    EXPECT_TRUE(Num->GetNull());
    EXPECT_EQ(Num->WindowText(), u"<empty>");
    EXPECT_EQ(Num->GetText(), u"");
}

// Entry resets Modified, and an exit with no change leaves it false. A change made through SetText
// counts too. With ResetModifiedOnEnter off, entry keeps the flag.
TEST_F(EditExit, ModifiedFollowsEntryTextAndResetOnEntry)
{
    F.Focus(Other);
    Num->SetText(u"5");
    Num->SetModified(true);
    F.Focus(Num);
    EXPECT_FALSE(Num->GetModified()); // entry resets it
    EditorForm::Key(VK_TAB);
    EXPECT_FALSE(Num->GetModified());

    F.Focus(Num);
    Num->SetText(u"6"); // a change from code counts too
    EditorForm::Key(VK_TAB);
    EXPECT_TRUE(Num->GetModified());

    ResetModifiedOnEnter = false;
    F.Focus(Num);
    EXPECT_TRUE(Num->GetModified());
}

// Typing "-4" sets the sign to -1 and fires OnSignChange once. "x" is refused until
// SetAllowAllChars. After that, the unconvertible text gives Value 0 and sign 0 with no error box.
TEST_F(EditExit, SignChangeFiresAndTypingConvertsWithoutErrors)
{
    int signChanges = 0;
    Num->SetOnSignChange([&](TObject*) { ++signChanges; });
    F.Focus(Num);
    EditorForm::Type(u"-4");
    EXPECT_EQ(Num->GetSign(), -1);
    EXPECT_EQ(Num->Value, -4);
    EXPECT_EQ(signChanges, 1);
    Num->SelectAll();
    EditorForm::Type(u"x"); // refused by IsValidChar
    EXPECT_EQ(Num->WindowText(), u"-4");
    Num->SetAllowAllChars(true);
    EditorForm::Type(u"x");
    EXPECT_EQ(Num->WindowText(), u"x");
    EXPECT_EQ(Num->Value, 0); // no error while typing
    EXPECT_EQ(Num->GetSign(), 0);
}

struct TrimCase {
    const char* Name;
    const char16_t* Text;
    bool TrimLeading;
    bool TrimTrailing;
    bool Proper;
    const char16_t* After;
    bool Modified;
};

class TrimTable : public ::testing::TestWithParam<TrimCase> {};

// The text is set while the other editor has the focus. Entering and leaving then runs the exit's
// trimming and proper-casing. Modified is true only when the exit changed the text.
TEST_P(TrimTable, OnExit)
{
    const TrimCase& c = GetParam();
    GlobalsGuard guard;
    EditorForm f;
    auto* e = f.Add<TTarvikEdit>(10);
    auto* other = f.Add<TTarvikEdit>(40);
    f.Show();
    e->SetTrimLeading(c.TrimLeading);
    e->SetTrimTrailing(c.TrimTrailing);
    e->SetProperAdjust(c.Proper);
    f.Focus(other);
    e->SetText(c.Text);
    f.Focus(e);
    f.Focus(other);
    EXPECT_EQ(e->GetText(), String(c.After));
    EXPECT_EQ(e->GetModified(), c.Modified);
}

// With only trailing trimming on, "  abc  " becomes "  abc". The NothingToDo row shows that an
// unchanged text leaves Modified false.
const TrimCase kTrimCases[] = {
    {"DefaultKeepsLeading", u"  abc  ", false, true, false, u"  abc", true},
    {"BothSides", u"  abc  ", true, true, false, u"abc", true},
    {"NoTrimming", u"  abc  ", false, false, false, u"  abc  ", false},
    {"ProperCase", u"hello world", false, true, true, u"Hello World", true},
    {"NothingToDo", u"abc", false, true, false, u"abc", false},
};

INSTANTIATE_TEST_SUITE_P(Trim, TrimTable, ::testing::ValuesIn(kTrimCases),
                         [](const ::testing::TestParamInfo<TrimCase>& i) { return std::string(i.param.Name); });

TEST(TarvikEditExit, BlankIsNullOnExit)
{
    GlobalsGuard guard;
    EditorForm f;
    auto* e = f.Add<TTarvikEdit>(10);
    auto* other = f.Add<TTarvikEdit>(40);
    f.Show();
    int nullChanges = 0;
    e->SetOnNullChange([&](TObject*) { ++nullChanges; });
    e->SetBlankIsNull(true);

    // Blanks trimmed away: the empty text makes it null.
    f.Focus(other);
    // Trailing trimming turns the three blanks into an empty text, which BlankIsNull makes null on
    // exit.
    e->SetText(u"   ");
    f.Focus(e);
    f.Focus(other);
    EXPECT_TRUE(e->GetNull());
    EXPECT_EQ(e->WindowText(), u"<empty>");

    // Emptied by the user: null on exit, set directly without a notice.
    e->SetText(u"ab");
    f.Focus(e);
    e->SelectAll();
    EditorForm::Key(VK_DELETE);
    EXPECT_FALSE(e->GetNull());
    // Zeroed before leaving so the count measures only the exit, which sets null without firing
    // OnNullChange.
    nullChanges = 0;
    f.Focus(other);
    EXPECT_TRUE(e->GetNull());
    EXPECT_EQ(e->WindowText(), u"<empty>");
    EXPECT_EQ(nullChanges, 0);
}

// The text forms work without a form: TrimmedText strips both ends, and ProperText capitalises
// each word.
TEST(TarvikEditText, CaseForms)
{
    TTarvikEdit e;
    e.SetText(u"  hello WORLD ");
    EXPECT_EQ(e.TrimmedText(), u"hello WORLD");
    EXPECT_EQ(e.LowerText(), u"hello world");
    EXPECT_EQ(e.UpperText(), u"HELLO WORLD");
    EXPECT_EQ(e.ProperText(), u"Hello World");
}

} // namespace
} // namespace tarvik::test
