// The hexadecimal and IP editors: display, keys and leaving, bounds, text from code,
// pastes.
#include "NumEditTestUtil.h"
#include "platform/rtl/Exceptions.h"
#include <QClipboard>
#include <QGuiApplication>

namespace tarvik::test {
namespace {

// Names each instance after its row's Name field, so a failing case is reported by name.
template <class T>
std::string CaseName(const ::testing::TestParamInfo<T>& I)
{
    return I.param.Name;
}

// Setup runs before SetAsLongWord, so settings such as ZeroPad or MaxLength already shape the
// first display of V.
template <class T>
EditorMaker Value(Cardinal V, std::function<void(T&)> Setup = nullptr)
{
    return Make<T>([=](T& e) {
        if (Setup) Setup(e);
        e.SetAsLongWord(V);
    });
}

// ============================================================================
// Display

struct DisplayCase {
    const char* Name;
    EditorMaker Maker;
    const char16_t* Shown;
};

// Open receives the row's maker, and Edit then points to the editor it built.
class HexIPDisplay : public NumEditFixture, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(HexIPDisplay, ValueShownInTheEditorsForm)
{
    const DisplayCase& c = GetParam();
    Open(c.Maker);
    EXPECT_EQ(Edit->WindowText(), String(c.Shown));
}

// 0xC0A80101 splits into the bytes C0, A8, 01, 01, highest first, which gives 192.168.1.1. By
// default the hex editor pads 255 to eight digits, 000000FF. A MaxLength of 4 pads 65535 to FFFF
// but still shows all five digits of 0x12345.
const DisplayCase kDisplayCases[] = {
    {"HexDefaults", Value<TNuvHexEdit>(255), u"000000FF"},
    {"HexWithoutZeroPad", Value<TNuvHexEdit>(255, [](TNuvHexEdit& e) { e.SetZeroPad(false); }), u"FF"},
    {"HexMaxLength4", Value<TNuvHexEdit>(65535, [](TNuvHexEdit& e) { e.SetMaxLength(4); }), u"FFFF"},
    {"HexWiderThanMaxLengthNotCut", Value<TNuvHexEdit>(0x12345, [](TNuvHexEdit& e) { e.SetMaxLength(4); }),
     u"12345"},
    {"HexBlankWhenZero", Value<TNuvHexEdit>(0, [](TNuvHexEdit& e) { e.SetBlankWhenZero(true); }), u""},
    {"IPZero", Value<TNuvIPEdit>(0), u"0.0.0.0"},
    {"IPBlankWhenZero", Value<TNuvIPEdit>(0, [](TNuvIPEdit& e) { e.SetBlankWhenZero(true); }), u""},
    {"IPAddress", Value<TNuvIPEdit>(0xC0A80101u), u"192.168.1.1"},
    {"IPHighestAddress", Value<TNuvIPEdit>(0xFFFFFFFFu), u"255.255.255.255"},
};
INSTANTIATE_TEST_SUITE_P(HexIP, HexIPDisplay, ::testing::ValuesIn(kDisplayCases), CaseName<DisplayCase>);

// ============================================================================
// Keys and leaving

struct ExitCase {
    const char* Name;
    EditorMaker Maker;
    const char16_t* Keys;
    const char16_t* Typed;
    const char16_t* Message; // null: none, and the focus moves on
    const char16_t* TextAfter;
    Cardinal ValueAfter;
};

class HexIPExit : public NumEditFixture, public ::testing::WithParamInterface<ExitCase> {};

// Typed is checked before Tab, and TextAfter and ValueAfter after it. A row with a Message expects
// that one message and the focus kept in the editor.
TEST_P(HexIPExit, TypeThenLeave)
{
    const ExitCase& c = GetParam();
    Open(c.Maker);
    Edit->SelectAll();
    TypeScript(c.Keys);
    EXPECT_EQ(Edit->WindowText(), String(c.Typed));
    EditorForm::Key(VK_TAB);
    EditorForm::Settle();
    EXPECT_EQ(Shown(), c.Message ? std::vector<String>{c.Message} : std::vector<String>{});
    // The cast gives both arms of the conditional one pointer type, so they can be compared with
    // Focused().
    EXPECT_EQ(EditorForm::Focused(), c.Message ? static_cast<TWinControl*>(Edit) : Other);
    EXPECT_EQ(Edit->WindowText(), String(c.TextAfter));
    // Both editors are read through TNuvLongWordEdit, so one check serves hex and IP rows alike.
    EXPECT_EQ(dynamic_cast<TNuvLongWordEdit&>(*Edit).GetAsLongWord(), c.ValueAfter);
    EXPECT_TRUE(CheckIPComponents); // the process's switch, put back
}

// The bounds are given as text, and the messages quote them padded to eight digits: "10" becomes
// 00000010.
auto HexBounds = [](TNuvHexEdit& e) {
    e.SetBoundsEnabled(true);
    e.SetBoundLower(u"10");
    e.SetBoundUpper(u"000000FF");
};
auto IPBounds = [](TNuvIPEdit& e) {
    e.SetBoundsEnabled(true);
    e.SetBoundLower(u"10.0.0.0");
    e.SetBoundUpper(u"10.255.255.255");
};
constexpr const char16_t* kComponentError = u"IP Address Components must be between 0 and 255";

const ExitCase kExitCases[] = {
    {"HexLowerCase", Make<TNuvHexEdit>(), u"ff", u"ff", nullptr, u"000000FF", 255},
    {"HexOnlyHexDigits", Make<TNuvHexEdit>(), u"1g-zA", u"1A", nullptr, u"0000001A", 26},
    {"HexOddLength", Make<TNuvHexEdit>(), u"fff", u"fff", nullptr, u"00000FFF", 0xFFF},
    {"HexMaxLengthStopsTyping", Make<TNuvHexEdit>(), u"123456789", u"12345678", nullptr, u"12345678", 0x12345678},
    {"HexPast32Bits", Make<TNuvHexEdit>([](TNuvHexEdit& e) { e.SetMaxLength(0); }), u"1FFFFFFFF", u"1FFFFFFFF",
     u"'1FFFFFFFF' is not a valid integer value", u"1FFFFFFFF", 0xFFFFFFFFu},
    {"HexAboveUpper", Make<TNuvHexEdit>(HexBounds), u"100", u"100",
     u"Your entered Value is above the acceptable limit of 000000FF", u"00000100", 256},
    {"HexBelowLower", Make<TNuvHexEdit>(HexBounds), u"f", u"f",
     u"Your entered Value is below the acceptable limit of 00000010", u"0000000F", 15},
    {"IPAddress", Make<TNuvIPEdit>(), u"10.0.0.1", u"10.0.0.1", nullptr, u"10.0.0.1", 167772161},
    {"IPMissingComponentsAreZero", Make<TNuvIPEdit>(), u"10.0.0", u"10.0.0", nullptr, u"10.0.0.0", 167772160},
    {"IPFourthDotRefused", Make<TNuvIPEdit>(), u"1.2.3.4.5", u"1.2.3.45", nullptr, u"1.2.3.45", 0x0102032D},
    {"IPLettersRefused", Make<TNuvIPEdit>(), u"1a.2", u"1.2", nullptr, u"1.2.0.0", 0x01020000},
    {"IPComponentAbove255", Make<TNuvIPEdit>(), u"10.0.0.300", u"10.0.0.300", kComponentError, u"10.0.0.300", 0},
    {"IPFirstComponentAbove255", Make<TNuvIPEdit>(), u"256.1.1.1", u"256.1.1.1", kComponentError, u"256.1.1.1",
     0x00010101},
    {"IPHugeComponent", Make<TNuvIPEdit>(), u"99999999999999999999", u"99999999999999999999", kComponentError,
     u"99999999999999999999", 0},
    {"IPBelowLower", Make<TNuvIPEdit>(IPBounds), u"9.255.255.255", u"9.255.255.255",
     u"Your entered Value is below the acceptable limit of 10.0.0.0", u"9.255.255.255", 0x09FFFFFF},
    {"IPWithinBounds", Make<TNuvIPEdit>(IPBounds), u"10.1.2.3", u"10.1.2.3", nullptr, u"10.1.2.3", 0x0A010203},
};
INSTANTIATE_TEST_SUITE_P(HexIP, HexIPExit, ::testing::ValuesIn(kExitCases), CaseName<ExitCase>);

// With an OnConvertError handler, the bad text goes to the handler instead of a shown message. The
// exit still fails: the focus and the text stay, and GetConvertOK reads false.
TEST_F(NumEditFixture, IPComponentErrorToItsHandlerKeepsTheTextAndTheFocus)
{
    std::vector<String> handled;
    Open(Make<TNuvIPEdit>([&](TNuvIPEdit& e) {
        e.SetOnConvertError([&](TObject*, const String& Text) { handled.push_back(Text); });
    }));
    // The braced name in the script is the Tab key, typed after the address.
    TypeScript(u"10.0.0.300{Tab}");
    EditorForm::Settle();
    EXPECT_EQ(handled, std::vector<String>{u"10.0.0.300"});
    EXPECT_TRUE(Messages.Messages().empty());
    EXPECT_EQ(EditorForm::Focused(), Edit);
    EXPECT_EQ(Edit->WindowText(), u"10.0.0.300");
    EXPECT_FALSE(Edit->GetConvertOK());
}

TEST_F(NumEditFixture, BoundsReadAsText)
{
    Open(Make<TNuvIPEdit>());
    auto& ip = As<TNuvIPEdit>(Edit);
    EXPECT_EQ(ip.GetBoundLower(), u"0.0.0.0");
    EXPECT_EQ(ip.GetBoundUpper(), u"255.255.255.255");
    // A bound with a component past 255 throws EMathError, and the old upper bound stays.
    EXPECT_THROW(ip.SetBoundUpper(u"10.0.0.300"), EMathError);
    EXPECT_EQ(ip.GetBoundUpper(), u"255.255.255.255");
    auto* hex = F.Add<TNuvHexEdit>(100);
    EXPECT_EQ(hex->GetBoundLower(), u"00000000");
    EXPECT_EQ(hex->GetBoundUpper(), u"FFFFFFFF");
    BlankZeroValues = true; // a bound is a number, never blanks
    EXPECT_EQ(hex->GetBoundLower(), u"00000000");
}

// Text from code (the grid's cell): read at once when it can be, kept for the exit to
// report when it cannot.
struct LoadCase {
    const char* Name;
    EditorMaker Maker;
    const char16_t* Text;
    const char16_t* Shown;
    const char16_t* Message;
};

class HexIPLoad : public NumEditFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(HexIPLoad, TextFromCodeShownOrKeptForTheExit)
{
    const LoadCase& c = GetParam();
    Open(c.Maker);
    // SetText stands for text from code: readable text is reformatted at once, and unreadable text
    // waits for Tab to report it.
    Edit->SetText(c.Text);
    EXPECT_EQ(Edit->WindowText(), String(c.Shown));
    EditorForm::Key(VK_TAB);
    EditorForm::Settle();
    EXPECT_EQ(Shown(), c.Message ? std::vector<String>{c.Message} : std::vector<String>{});
}

// " 0x1f 2a " loses its prefix and blanks, leaving 1F2A, which is padded to eight digits.
// "1FFFFFFFF" needs 33 bits and "-FF" carries a sign, so both stay as given until leaving reports
// them.
const LoadCase kLoadCases[] = {
    {"HexPrefixAndBlanks", Make<TNuvHexEdit>(), u" 0x1f 2a ", u"00001F2A", nullptr},
    {"HexPast32Bits", Make<TNuvHexEdit>(), u"1FFFFFFFF", u"1FFFFFFFF", u"'1FFFFFFFF' is not a valid integer value"},
    {"HexNotHex", Make<TNuvHexEdit>(), u"-FF", u"-FF", u"'-FF' is not a valid integer value"},
    {"IPBlanksAroundComponents", Make<TNuvIPEdit>(), u" 10 . 0 . 0 . 1 ", u"10.0.0.1", nullptr},
    {"IPComponentAbove255", Make<TNuvIPEdit>(), u"256.1.1.1", u"256.1.1.1", kComponentError},
};
INSTANTIATE_TEST_SUITE_P(HexIP, HexIPLoad, ::testing::ValuesIn(kLoadCases), CaseName<LoadCase>);

// ============================================================================
// Paste

struct PasteCase {
    const char* Name;
    EditorMaker Maker;
    const char* Clipboard;
    const char16_t* Text;
    bool Refused;
};

class HexIPPaste : public NumEditFixture, public ::testing::WithParamInterface<PasteCase> {};

// A paste goes in whole or not at all; a refused one leaves the text as it was and beeps exactly
// once.
TEST_P(HexIPPaste, PasteGoesInWholeOrNotAtAll)
{
    const PasteCase& c = GetParam();
    Open(c.Maker);
    Edit->SelectAll();
    // The clipboard is set through Qt before Ctrl+V reaches the focused editor, over the selected
    // text.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.Clipboard));
    EditorForm::Key('V', {ssCtrl});
    EXPECT_EQ(Edit->WindowText(), String(c.Text));
    EXPECT_EQ(Messages.Beeps().size(), c.Refused ? 1u : 0u);
}

// Unlike text from code, a paste of "0x1F" is refused. Nine digits exceed the default eight, and a
// fifth IP component is refused. A refused paste leaves the value 1, shown as 00000001 or 0.0.0.1.
const PasteCase kPasteCases[] = {
    {"HexDigits", Value<TNuvHexEdit>(1), "00ff00FF", u"00ff00FF", false},
    {"HexLongerThanMaxLength", Value<TNuvHexEdit>(1), "123456789", u"00000001", true},
    {"HexPrefixRefused", Value<TNuvHexEdit>(1), "0x1F", u"00000001", true},
    {"IPAddress", Value<TNuvIPEdit>(1), "192.168.0.1", u"192.168.0.1", false},
    {"IPFiveComponentsRefused", Value<TNuvIPEdit>(1), "10.0.0.1.5", u"0.0.0.1", true},
};
INSTANTIATE_TEST_SUITE_P(HexIP, HexIPPaste, ::testing::ValuesIn(kPasteCases), CaseName<PasteCase>);

} // namespace
} // namespace tarvik::test
