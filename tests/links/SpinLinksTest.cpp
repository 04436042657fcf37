// What the spin links hand to their editors and take from them, beyond the typed suite's
// protocol cases: the number spinners' cell text, a cell that holds no integer, and the
// empty month and weekday cells in locales whose names start in other ways.
#include "support/ModalAnswerer.h"
#include "LinkTestUtil.h"
#include "platform/rtl/LocaleTranslation.h"
#include <QLocale>

using namespace tarvik;
using namespace tarvik::test;

namespace {

using IntSpinLink = LinkGridFixture<TNuvIntSpinEditLink>;

TEST_F(IntSpinLink, TheEditorBlendsIntoTheCellAndTheCellGetsPlainDecimals)
{
    UseEnglishFormat();
    link->SetNull(true); // not handed over
    link->SetShowThousandSeparators(true);
    grid->SetCells(2, 1, u"99");
    Click(2, 1);
    TNuvIntSpinEdit* edit = link->GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->GetNull());
    const TNuvEditColorSet* own = edit->GetColorSet();
    EXPECT_TRUE(own->GetFlat());
    for (TColor c : {own->GetRWColor(), own->GetROColor(), own->GetFocusColor(), own->GetBorderColor(),
                     own->GetBorderFocusColor()})
        EXPECT_EQ(c, clWindow);
    EXPECT_TRUE(edit->GetShowThousandSeparators());
    EXPECT_EQ(QApplication::focusWidget(), edit->ValueEdit()->Widget());
    // The bounds are the spinner's own (0..100): a step from 99 stops at 100.
    Key(VK_UP);
    Key(VK_UP);
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 1), u"100");

    edit = nullptr;
    grid->SetCells(2, 2, u"");
    Click(2, 2);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->ValueEdit()->WindowText(), u"0");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(2, 2), u"0");
}

TEST_F(IntSpinLink, ACellThatHoldsNoIntegerIsReportedAndKept)
{
    AnsweredMessages messages;
    struct Case {
        const char16_t* Cell;
        const char16_t* Message;
    };
    const Case cases[] = {
        {u"abc", u"'abc' is not a valid integer value"},
        {u"12.5", u"'12.5' is not a valid integer value"},
        {u"99999999999", u"'99999999999' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.Cell));
        messages.Clear();
        grid->SetCells(2, 1, c.Cell);
        Click(2, 1);
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(link->GetEdit(), nullptr);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].Text, c.Message);
        EXPECT_EQ(grid->GetCells(2, 1), c.Cell);
        EXPECT_TRUE(grid->hasFocus());
    }
    // Typing on such a cell is refused the same way.
    messages.Clear();
    SendText(grid->Widget(), u"5");
    Settle();
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(messages.Messages().size(), 1u);
    // The next cell edits as usual.
    Click(2, 2);
    EXPECT_TRUE(grid->GetEditorMode());
}

using YearSpinLink = LinkGridFixture<TNuvYearSpinEditLink>;

TEST_F(YearSpinLink, YearCutOffReachesTheEditorAndAnEmptyCellIsYearZero)
{
    link->SetYearCutOff(0);
    Click(2, 1);
    TNuvYearSpinEdit* edit = link->GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetYearCutOff(), 0);
    EXPECT_EQ(edit->ValueEdit()->WindowText(), u"1900");
    EditorForm::Key('A', {ssCtrl});
    Type(u"42");
    Key(VK_TAB);
    EXPECT_EQ(grid->GetCells(2, 1), u"1942");
}

// An empty month or weekday cell opens on January and Sunday whatever the regional
// names look like, and the short name the cell then gets reads back as the same.
template <class TLink>
class EmptyCalendarCell : public LinkGridFixture<TLink>, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        FormatSettings = FormatSettingsFromLocale(QLocale(QString::fromLatin1(GetParam())));
        LinkGridFixture<TLink>::SetUp();
    }
};

using EmptyMonthCell = EmptyCalendarCell<TNuvMonthSpinEditLink>;
using EmptyDOWCell = EmptyCalendarCell<TNuvDOWSpinEditLink>;

TEST_P(EmptyMonthCell, OpensOnJanuaryAndStoresItsShortName)
{
    link->SetMonth(7);
    Click(2, 1);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetMonth(), 1);
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 1), FormatSettings.ShortMonthNames[0]);
    Click(2, 1);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetMonth(), 1);
}

TEST_P(EmptyDOWCell, OpensOnSundayAndStoresItsShortName)
{
    link->SetDOW(4);
    Click(2, 1);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetDOW(), 1);
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 1), FormatSettings.ShortDayNames[0]);
    Click(2, 1);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetDOW(), 1);
}

const char* const kLocales[] = {"en_US", "nl_NL", "de_DE", "fr_FR", "fi_FI", "ru_RU", "ja_JP", "ar_EG"};
INSTANTIATE_TEST_SUITE_P(Locales, EmptyMonthCell, ::testing::ValuesIn(kLocales));
INSTANTIATE_TEST_SUITE_P(Locales, EmptyDOWCell, ::testing::ValuesIn(kLocales));

} // namespace
