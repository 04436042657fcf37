// The complex link in a grid with the demo's setting of no decimals, typed into as a
// person does: a number nobody typed keeps its full value, whatever its display rounds
// it to, and what is typed after Ctrl+N is what the cell gets.
#include "support/ModalAnswerer.h"
#include "LinkTestUtil.h"
#include "editors/NumEditTestUtil.h"
#include "platform/rtl/LocaleTranslation.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// TypeScript's keys, and {CtrlN} for Ctrl+N.
void RunKeys(const String& Script)
{
    const String ctrlN = u"{CtrlN}";
    std::size_t from = 0;
    for (std::size_t at; (at = Script.find(ctrlN, from)) != String::npos; from = at + ctrlN.size()) {
        TypeScript(Script.substr(from, at - from));
        EditorForm::Key('N', {ssCtrl});
    }
    TypeScript(Script.substr(from));
}

struct TypingCase {
    const char* Name;
    const char* Locale;
    const char16_t* Cell;
    const char16_t* Keys; // in the editor, from its first number
    bool Click;           // leave with a click elsewhere (else Enter)
    const char16_t* Want;
};
void PrintTo(const TypingCase& C, std::ostream* Os) { *Os << C.Name; }

class ComplexLinkTyping : public LinkGridFixture<TNuvComplexEditLink>,
                          public ::testing::WithParamInterface<TypingCase> {
protected:
    void SetUp() override
    {
        LinkGridFixture::SetUp();
        link->SetDecimalPlaces(0);
    }
    AnsweredMessages messages;
};

TEST_P(ComplexLinkTyping, TheCellGetsWhatWasTypedAndKeepsWhatWasNot)
{
    const TypingCase& c = GetParam();
    FormatSettings = FormatSettingsFromLocale(QLocale(QString::fromLatin1(c.Locale)));
    grid->SetCells(2, 1, c.Cell);
    Click(2, 1);
    ASSERT_NE(link->GetEdit(), nullptr);
    RunKeys(c.Keys);
    if (c.Click) ClickAway();
    else Key(VK_RETURN);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), String(c.Want));
    EXPECT_EQ(messages.Texts(), std::vector<String>{});
}

const TypingCase kCases[] = {
    // Nothing typed: the cell keeps its value, in the number left and the one passed.
    {"Untouched", "en_US", u"1.5 + i-2", u"", false, u"1.5 + i-2"},
    {"UntouchedGerman", "de_DE", u"1,5 + i-2,25", u"", false, u"1,5 + i-2,25"},
    {"PassedThroughBoth", "en_US", u"1.5 + i-2.25", u"{Tab}", true, u"1.5 + i-2.25"},
    {"OtherNumberTyped", "en_US", u"1.5 + i-2.25", u"{Tab}{All}7", false, u"1.5 + i7"},
    // A typed number is taken as the editor shows it, also where that reads as before.
    {"TypedRounds", "en_US", u"1.5 + i-2", u"{All}1.75", false, u"2 + i-2"},
    {"TypedRoundsToTheShownText", "en_US", u"2.25 + i0", u"{All}1.75", false, u"2 + i0"},
    // After Ctrl+N the typed number is the value; the other number starts from 0.
    {"CtrlNThenSecondNumber", "en_US", u"1.5 + i-2", u"{Tab}{CtrlN}9", true, u"0 + i9"},
    {"CtrlNThenFirstNumber", "en_US", u"1.5 + i-2", u"{CtrlN}4", false, u"4 + i0"},
    {"CtrlNThenTheOldShownText", "en_US", u"1.5 + i-2.25", u"{Tab}{CtrlN}-2", true, u"0 + i-2"},
    {"CtrlNAlone", "en_US", u"1.5 + i-2", u"{CtrlN}", false, u""},
};
INSTANTIATE_TEST_SUITE_P(Grid, ComplexLinkTyping, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TypingCase>& i) { return std::string(i.param.Name); });

// A paste after Ctrl+N leaves the null state without the notice a typed key gives: the
// pasted number is the value all the same.
using ComplexLinkPaste = LinkGridFixture<TNuvComplexEditLink>;

TEST_F(ComplexLinkPaste, APasteAfterCtrlNIsTheValue)
{
    UseEnglishFormat();
    link->SetDecimalPlaces(0);
    grid->SetCells(2, 1, u"1.5 + i-2");
    Click(2, 1);
    ASSERT_NE(link->GetEdit(), nullptr);
    Key(VK_TAB);
    Key('N', {ssCtrl});
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    Key('V', {ssCtrl});
    EXPECT_FALSE(link->GetEdit()->GetNull());
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 1), u"0 + i12");
}

} // namespace
