// The number columns of the demonstration window's second grid ("Pos Edit", "Int Edit",
// "Float Edit", "Percent Edit", "IP Edit", "HexEdit"), used as a person would: clicks,
// typing, pastes and the keys that end an edit, in a US and a German locale.
#include "app/AppTestUtil.h"
#include "support/TestPaths.h"
#include "app/Main.h"
#include "editors/NumEditTestUtil.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace tarvik;

namespace {

using test::Settle;

// Column indices in the second grid. The first test checks each one against its header text in row
// 0, so a moved column fails there first.
constexpr Integer kPos = 3, kInt = 4, kFloat = 5, kPercent = 6, kIP = 7, kHex = 10;

class NumberColumns : public test::DemoWindowTest {
protected:
    // Every test starts in the US format. A German case must switch the format before it calls
    // OpenWindow, because the window is made in whatever format is in force then.
    void SetUp() override { test::UseEnglishFormat(); }
    // The window of the second grid, made once the locale of the test is in force.
    void OpenWindow() { DemoWindowTest::OpenWindow(2); }

    // Returns null while no edit is open, or when the grid uses an editor that is not a
    // TNuvBaseEdit, so callers assert non-null before they use it.
    TNuvBaseEdit* Editor() const { return dynamic_cast<TNuvBaseEdit*>(grid->GetInplaceEditor()); }
};

TEST_F(NumberColumns, LinksAreSetUpAsTheWindowDescribes)
{
    OpenWindow();
    // The four bools are the expected WantKey flags. Only the hex row differs: it takes Up/Down
    // and PageUp/PageDown but not Left/Right.
    struct Column {
        Integer Col;
        const char16_t* Header;
        TNuvStartNEditLink* Link;
        const char16_t* Name;
        bool LeftRight, UpDown, HomeEnd, PriorNext;
    };
    const Column columns[] = {
        {kPos, u"Pos Edit", form->NuvPosEditLink, u"NuvPosEditLink", true, false, true, false},
        {kInt, u"Int Edit", form->NuvIntEditLink, u"NuvIntEditLink", true, false, true, false},
        {kFloat, u"Float Edit", form->NuvFloatEditLink, u"NuvFloatEditLink", true, false, true, false},
        {kPercent, u"Percent Edit", form->NuvPercentEditLink, u"NuvPercentEditLink", true, false, true, false},
        {kIP, u"IP Edit", form->NuvIPEditLink, u"NuvIPEditLink", true, false, true, false},
        {kHex, u"HexEdit", form->NuvHexEditLink, u"NuvHexEditLink", false, true, true, true},
    };
    // Each pass ends by clicking column 1, so the next column starts with no edit open.
    for (const Column& c : columns) {
        SCOPED_TRACE(ToUtf8(c.Name));
        ASSERT_NE(c.Link, nullptr);
        EXPECT_EQ(grid->GetCells(c.Col, 0), c.Header);
        EXPECT_EQ(form->FindComponent(c.Name), c.Link);
        EXPECT_EQ(c.Link->GetUICtrl(), form->NuvUICtrl1);
        EXPECT_EQ(c.Link->GetUIUsage(), AllUIUsage);
        EXPECT_EQ(c.Link->GetWantKeyLeftRight(), c.LeftRight);
        EXPECT_EQ(c.Link->GetWantKeyUpDown(), c.UpDown);
        EXPECT_EQ(c.Link->GetWantKeyHomeEnd(), c.HomeEnd);
        EXPECT_EQ(c.Link->GetWantKeyPriorNext(), c.PriorNext);
        // No link keeps Return or Escape for itself, so these keys always reach the grid and end
        // or cancel the edit.
        EXPECT_FALSE(c.Link->GetWantKeyReturn() || c.Link->GetWantKeyEscape());
        EXPECT_FALSE(c.Link->GetNull());
        // Row 1 is the first data row. The click must make this link the grid's active one and
        // produce a number editor.
        Click(c.Col, 1);
        EXPECT_EQ(grid->GetActiveLink(), c.Link);
        ASSERT_NE(Editor(), nullptr);
        Click(1, 1);
    }
    // These per-link format settings explain the typing table below, for example 4 decimal places
    // with zeroes trimmed for the float column and 2 for percent.
    EXPECT_EQ(form->NuvFloatEditLink->GetDecimalPlaces(), 4);
    EXPECT_TRUE(form->NuvFloatEditLink->GetTrimTrailingZeroes());
    EXPECT_EQ(form->NuvPercentEditLink->GetDecimalPlaces(), 2);
    EXPECT_FALSE(form->NuvPosEditLink->GetShowThousandSeparators());
    EXPECT_EQ(form->NuvIntEditLink->GetCustomThousands(), 0);
    EXPECT_FALSE(form->NuvIPEditLink->GetBoundsEnabled() || form->NuvHexEditLink->GetBoundsEnabled());
}

// Typing into a cell, then leaving it with Down (to the next control): the exit sequence
// runs first, so the cell gets the editor's formatted text; a value the editor refuses
// keeps the edit open with its message, and Esc then gives the cell its text back.
struct TypeCase {
    const char* Name;
    // One of the k column constants.
    Integer Col;
    bool German;
    // Seeded into row 2 before the click, so the editor opens on it. It is also what the cell must
    // still hold after a refused value.
    const char16_t* Before; // the cell's text
    const char16_t* Keys;
    // This is the cell's text after Down ends the edit, not after a click.
    const char16_t* Cell;    // after the click (null: the edit stays open)
    const char16_t* Message; // shown when the edit stays open
};

// Runs TypeAndLeave once for each row of kTypeCases.
class NumberColumnTyping : public NumberColumns, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(NumberColumnTyping, TypeAndLeave)
{
    const TypeCase& c = GetParam();
    // German cases use a comma as the decimal separator and a dot for thousands, as "1.234,50"
    // becoming "1234,5" below requires.
    if (c.German) test::UseEnglishFormat(u',', u'.');
    OpenWindow();
    grid->SetCells(c.Col, 2, c.Before);
    Click(c.Col, 2);
    ASSERT_NE(Editor(), nullptr);
    // TypeScript takes braced key names such as {End} as well as plain characters.
    test::TypeScript(c.Keys);
    Key(VK_DOWN);
    // Accepted branch: no message, the edit is closed, focus moves on to the next control
    // (AdvStringGrid3), and the cell holds the formatted text.
    if (c.Cell) {
        EXPECT_EQ(Shown(), std::vector<String>{});
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(FocusWidget(), form->AdvStringGrid3);
        EXPECT_EQ(grid->GetCells(c.Col, 2), String(c.Cell));
        return;
    }
    // Refused branch: exactly one message, and focus stays in the editor.
    EXPECT_EQ(Shown(), std::vector<String>{c.Message});
    ASSERT_TRUE(grid->GetEditorMode());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(FocusWidget(), Editor()->Widget());
    EXPECT_EQ(grid->GetCells(c.Col, 2), String(c.Before));
    // Esc cancels the refused edit. The cell keeps Before and focus returns to the grid itself.
    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(c.Col, 2), String(c.Before));
    EXPECT_EQ(FocusWidget(), grid);
}

// Both IP rows that go above 255 expect this same message.
constexpr const char16_t* kIPError = u"IP Address Components must be between 0 and 255";

// Worked cases: "3.10" trims to "3.1" and "2.71828" rounds to "2.7183" (4 places); the 'e' of
// "1e4000" is refused, leaving "14000"; "12.5" becomes "12.50%"; "fff" pads to eight hex digits as
// "00000FFF" and a ninth digit is dropped; 4294967296 is 2^32, still accepted; 9223372036854775808
// is one past the int64 maximum and is refused.
const TypeCase kTypeCases[] = {
    {"PosDigitsOnly", kPos, false, u"", u"1a2-3", u"123", nullptr},
    {"PosPastCardinal", kPos, false, u"", u"4294967296", u"4294967296", nullptr},
    {"IntSignToggles", kInt, false, u"25", u"{End}-", u"-25", nullptr},
    {"IntThousandsTyped", kInt, false, u"", u"1,234,567", u"1234567", nullptr},
    {"IntGermanThousands", kInt, true, u"", u"1.234,", u"1234", nullptr},
    {"IntLoneSign", kInt, false, u"7", u"-", u"0", nullptr},
    {"IntThirtyDigits", kInt, false, u"5", u"123456789012345678901234567890", nullptr,
     u"'123456789012345678901234567890' is not a valid integer value"},
    {"IntPastInt64", kInt, false, u"5", u"9223372036854775808", nullptr,
     u"'9223372036854775808' is not a valid integer value"},
    {"FloatTrimsToDecimalPlaces", kFloat, false, u"", u"3.10", u"3.1", nullptr},
    {"FloatRounds", kFloat, false, u"", u"2.71828", u"2.7183", nullptr},
    {"FloatOnlyNumberCharacters", kFloat, false, u"", u"1e4000", u"14000", nullptr},
    {"FloatOneDecimalSeparator", kFloat, false, u"", u"1..5.2", u"1.52", nullptr},
    {"FloatUSThousands", kFloat, false, u"", u"1,234.5", u"1234.5", nullptr},
    {"FloatGerman", kFloat, true, u"", u"1.234,50", u"1234,5", nullptr},
    {"FloatGermanNegative", kFloat, true, u"", u"-0,25", u"-0,25", nullptr},
    {"FloatLoneSeparator", kFloat, false, u"9", u".", u"0", nullptr},
    {"FloatThirtyDigits", kFloat, false, u"", u"123456789012345678901234567890", u"1.23456789012345679E29", nullptr},
    {"PercentShowsItsSign", kPercent, false, u"", u"12.5", u"12.50%", nullptr},
    {"PercentGerman", kPercent, true, u"", u"12,5%", u"12,50%", nullptr},
    {"IPAddress", kIP, false, u"", u"192.168.1.1", u"192.168.1.1", nullptr},
    {"IPShort", kIP, false, u"", u"10.1", u"10.1.0.0", nullptr},
    {"IPComponentAbove255", kIP, false, u"10.0.0.1", u"256.1.1.1", nullptr, kIPError},
    {"IPFourthDotRefused", kIP, false, u"", u"1.2.3.4.5", u"1.2.3.45", nullptr},
    {"HexOddLength", kHex, false, u"", u"fff", u"00000FFF", nullptr},
    {"HexOnlyHexDigits", kHex, false, u"", u"c0ffee!xyz", u"00C0FFEE", nullptr},
    {"HexNineDigitsStopAtEight", kHex, false, u"", u"123456789", u"12345678", nullptr},
};
// Each instance is named by its case's Name, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Demo, NumberColumnTyping, ::testing::ValuesIn(kTypeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& i) { return std::string(i.param.Name); });

// Text already in a cell is read leniently when the edit starts: shown in the editor's
// format, or kept as it is when it is no number, so that leaving reports it.
TEST_F(NumberColumns, CellTextTheEditorCannotReadIsReportedOnLeaving)
{
    OpenWindow();
    // Row 1 holds text the editor can read and show in its own format. Row 2 holds text it keeps
    // unchanged.
    grid->SetCells(kFloat, 1, u"1e4000");
    grid->SetCells(kFloat, 2, u"1e5000");
    Click(kFloat, 1);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->WindowText(), u"1E4000");
    Click(1, 1);
    // Leaving stores the reformatted "1E4000" and shows no message.
    EXPECT_EQ(grid->GetCells(kFloat, 1), u"1E4000");
    EXPECT_EQ(Shown(), std::vector<String>{});

    Click(kFloat, 2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->WindowText(), u"1e5000");
    // The unread text is checked only when the edit ends, so the message comes on Down, not on
    // entry.
    Key(VK_DOWN);
    EXPECT_EQ(Shown(), std::vector<String>{u"'1e5000' is not a valid floating point value"});
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(FocusWidget(), Editor()->Widget());
    EXPECT_EQ(grid->GetCells(kFloat, 2), u"1e5000");
    // Corrected, it goes in.
    Editor()->SelectAll();
    Type(u"5");
    Key(VK_DOWN);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kFloat, 2), u"5");
}

TEST_F(NumberColumns, PasteIsFilteredOrRefusedNeverHalfApplied)
{
    OpenWindow();
    grid->SetCells(kInt, 1, u"12");
    Click(kInt, 1);
    ASSERT_NE(Editor(), nullptr);
    // The caret goes to the end so an accepted paste is appended, not inserted before "12".
    Key(VK_END);
    QGuiApplication::clipboard()->setText(QStringLiteral("34abc"));
    // "34abc" contains letters, so the whole paste is refused: the text stays "12" and one beep
    // sounds.
    Key('V', {ssCtrl});
    EXPECT_EQ(Editor()->WindowText(), u"12");
    EXPECT_EQ(messages.Beeps().size(), 1u);
    // Surrounding blanks and the line break are removed, leaving "34", which is appended: "1234".
    QGuiApplication::clipboard()->setText(QStringLiteral("  34\r\n"));
    Key('V', {ssCtrl});
    EXPECT_EQ(Editor()->WindowText(), u"1234");
    Click(1, 1);
    EXPECT_EQ(grid->GetCells(kInt, 1), u"1234");

    // The hex editor never cuts a paste to its eight digits.
    Click(kHex, 1);
    ASSERT_NE(Editor(), nullptr);
    // Kept to show that the refused paste changes nothing at all.
    const String before = Editor()->WindowText();
    QGuiApplication::clipboard()->setText(QStringLiteral("123456789"));
    Key('V', {ssCtrl});
    EXPECT_EQ(Editor()->WindowText(), before);
    // Two beeps in total: the first from the "34abc" paste, the second because nine digits exceed
    // the hex editor's eight.
    EXPECT_EQ(messages.Beeps().size(), 2u);
}

TEST_F(NumberColumns, ArrowsLeaveTheEditWithTheFormattedText)
{
    OpenWindow();
    // Down: the next control after the grid; Up: the grid.
    Click(kFloat, 3);
    Type(u"3.10");
    Key(VK_DOWN);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kFloat, 3), u"3.1");
    EXPECT_EQ(FocusWidget(), form->AdvStringGrid3);

    // The Down above moved focus to AdvStringGrid3, so focus goes back to the grid before the next
    // click.
    grid->setFocus();
    Click(kPercent, 3);
    Type(u"7");
    // Up also ends the edit. The percent column formats "7" as "7.00%" with its 2 decimal places.
    Key(VK_UP);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kPercent, 3), u"7.00%");
    // Left and Right stay in the editor.
    Click(kIP, 3);
    Type(u"10.0.0.5");
    Key(VK_LEFT);
    Type(u"1");
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(Editor()->WindowText(), u"10.0.0.15");
}

TEST_F(NumberColumns, EnterAndTabStoreTheFormattedText)
{
    OpenWindow();
    Click(kFloat, 4);
    Type(u"3.10");
    Key(VK_RETURN);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kFloat, 4), u"3.1");

    Click(kHex, 4);
    Type(u"ff");
    // Tab ends the hex edit, and "ff" is padded to eight digits.
    Key(VK_TAB);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kHex, 4), u"000000FF");
}

TEST_F(NumberColumns, ClickOnAnotherCellWithABadValueKeepsTheEditOpen)
{
    OpenWindow();
    grid->SetCells(kInt, 5, u"7");
    Click(kInt, 5);
    // Thirty digits are too many for an integer, so the value is refused when the edit ends.
    Type(u"123456789012345678901234567890");
    // The click on another cell is refused like a key would be: the edit stays open and the cell
    // keeps "7".
    Click(1, 5);
    EXPECT_EQ(Shown(), std::vector<String>{u"'123456789012345678901234567890' is not a valid integer value"});
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(FocusWidget(), Editor()->Widget());
    EXPECT_EQ(grid->GetCells(kInt, 5), u"7");
}

TEST_F(NumberColumns, EnterOnABadValueKeepsTheEditOpen)
{
    OpenWindow();
    grid->SetCells(kIP, 5, u"10.0.0.1");
    Click(kIP, 5);
    // 300 is above 255, so Enter is refused with the IP message.
    Type(u"300.0.0.1");
    Key(VK_RETURN);
    EXPECT_EQ(Shown(), std::vector<String>{kIPError});
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kIP, 5), u"10.0.0.1");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(FocusWidget(), Editor()->Widget());
    Key(VK_ESCAPE);
    EXPECT_EQ(grid->GetCells(kIP, 5), u"10.0.0.1");
}

TEST_F(NumberColumns, NumberEditorShowsTheControllersLook)
{
    OpenWindow();
    grid->SetCells(kInt, 2, u"-42");
    Click(kInt, 2);
    TNuvBaseEdit* edit = Editor();
    ASSERT_NE(edit, nullptr);
    // The editor takes its colours from the controller's shared colour set.
    EXPECT_TRUE(edit->UsesSharedColorSet());
    // "-42" is read with a negative sign.
    EXPECT_EQ(edit->GetSign(), -1);
    // Ctrl+N: the controller's null text; the cell is left empty.
    Key('N', {ssCtrl});
    EXPECT_EQ(edit->WindowText(), u"<empty>");
    // The screenshot goes to the build's artifacts folder and is only saved, never compared.
    const QString dir = test::BuildPath(QStringLiteral("artifacts"));
    QDir().mkpath(dir);
    Click(kFloat, 2);
    Type(u"-1234.5");
    // The screenshot is taken while the float editor is open with "-1234.5" typed in.
    form->grab().save(dir + QStringLiteral("/demo-number-columns.png"));
    Click(1, 1);
    // The integer cell that was set to null by Ctrl+N is stored empty.
    EXPECT_EQ(grid->GetCells(kInt, 2), u"");
    EXPECT_EQ(grid->GetCells(kFloat, 2), u"-1234.5");
}

} // namespace
