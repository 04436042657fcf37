// What the lookup, font, colour and country links add to the shared protocol: the
// settings they hand over (or keep), the cell texts that name no item, and the country
// file read again at every edit.
#include "LinkTestUtil.h"
#include "compute/TarvikCountries.h"
#include "support/TempFiles.h"
#include <QDir>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class LookUpLinkGrid : public LinkGridFixture<TNuvLookUpComboBoxEditLink> {};
class FontLinkGrid : public LinkGridFixture<TNuvFontComboBoxEditLink> {};
class ColorLinkGrid : public LinkGridFixture<TNuvColorComboBoxEditLink> {};

// The list shows as many rows as fit in the height the link gives its picker, below the
// box itself (which keeps the cell's height).
Integer RowsFor(const TCustomComboBox& Picker, Integer Height)
{
    return (Height - Picker.GetHeight()) / Picker.GetItemHeight();
}

TEST_F(LookUpLinkGrid, EachComboGetsACopyOfTheLinksItems)
{
    EXPECT_EQ(link->GetDropDownCount(), 8);
    link->SetDropDownCount(3);
    link->GetItems()->Add(u"alpha");
    link->GetItems()->Add(u"beta");
    grid->SetCells(2, 1, u"beta");
    Click(2, 1);
    TNuvLookUpComboBox* combo = link->GetEdit();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetItems()->ToVector(), (std::vector<String>{u"alpha", u"beta"}));
    EXPECT_EQ(combo->GetItemIndex(), 1);
    EXPECT_EQ(combo->GetHeight(), grid->CellRect(2, 1).Height() - 1);
    EXPECT_EQ(combo->GetDropDownCount(), RowsFor(*combo, 100)); // not the link's 3
    link->GetItems()->Add(u"gamma");
    EXPECT_EQ(combo->GetItems()->Count(), 2);

    // A listed name in another letter case is written in the list's spelling.
    Key(VK_ESCAPE);
    grid->SetCells(2, 3, u"ALPHA");
    Click(2, 3);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetItemIndex(), 0);
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 3), u"alpha");

    // A text that is not in the list is shown and written back as it is.
    grid->SetCells(2, 2, u"omega");
    Click(2, 2);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetText(), u"omega");
    EXPECT_EQ(link->GetEdit()->GetItemIndex(), -1);
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 2), u"omega");
}

TEST_F(FontLinkGrid, ACellNamingNoFontKeepsItsTextAndAListedNameTakesTheListsSpelling)
{
    grid->SetCells(2, 1, u"No Such Font");
    Click(2, 1);
    TNuvFontComboBox* combo = link->GetEdit();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetItemIndex(), -1);
    EXPECT_EQ(combo->GetDropDownCount(), RowsFor(*combo, 100));
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 1), u"No Such Font");

    // Another letter case of a listed name selects it; the cell is written in the list's
    // spelling, unless Esc undoes the edit.
    grid->SetCells(2, 2, u"dejavu serif");
    Click(2, 2);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetText(), u"DejaVu Serif");
    Key(VK_ESCAPE);
    EXPECT_EQ(grid->GetCells(2, 2), u"dejavu serif");
    Click(2, 2);
    ASSERT_NE(link->GetEdit(), nullptr);
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 2), u"DejaVu Serif");
    Click(2, 2);
    ASSERT_NE(link->GetEdit(), nullptr);
    Type(u"Liberation");
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 2), u"Liberation Mono");

    // An empty cell: a pick undone with Esc leaves it empty.
    Click(2, 3);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetItemIndex(), -1);
    Type(u"Liberation");
    EXPECT_EQ(link->GetEdit()->GetText(), u"Liberation Mono");
    Key(VK_ESCAPE);
    EXPECT_EQ(grid->GetCells(2, 3), u"");
}

TEST_F(ColorLinkGrid, TheLinksOwnSettingsStayWithTheLink)
{
    EXPECT_TRUE(link->GetShowSystemColors() && link->GetShowAdditionalColors() && link->GetShowCustomColor());
    EXPECT_EQ(link->GetPreviewBoxWidth(), 40);
    link->SetShowSystemColors(false);
    link->SetShowAdditionalColors(false);
    link->SetShowCustomColor(false);
    link->SetPreviewBoxWidth(0);
    grid->SetCells(3, 1, u"Window Background");
    Click(3, 1);
    TNuvColorComboBox* combo = link->GetEdit();
    ASSERT_NE(combo, nullptr);
    // The picker keeps its own defaults.
    EXPECT_EQ(combo->GetItems()->Count(), 87);
    EXPECT_EQ(combo->GetShowBoxWidth(), 40);
    EXPECT_EQ(combo->GetText(), u"Window Background");
    EXPECT_EQ(combo->GetSelectColor(), clWindow);
    Type(u"Aq");
    ClickAway();
    EXPECT_EQ(grid->GetCells(3, 1), u"Aqua");
}

// -- Country: the data file of the current folder, read at each edit.
class CountryLinkGrid : public LinkGridFixture<TNuvCountryComboBoxEditLink> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fFolder.isValid());
        fOld = QDir::currentPath();
        QDir::setCurrent(fFolder.path());
        CountryTable.Clear();
        LinkGridFixture::SetUp();
    }
    void TearDown() override
    {
        LinkGridFixture::TearDown();
        QDir::setCurrent(fOld);
        CountryTable.Clear();
    }
    static void WriteCountries(std::initializer_list<const char*> Names)
    {
        QByteArray xml = "<NuvCountries>\n";
        for (const char* n : Names)
            xml += QByteArray("<Country>\n<DisplayName>") + n + "</DisplayName>\n</Country>\n";
        xml += "</NuvCountries>\n";
        TempFiles::WriteBytes(u"nuvcountry.xml", xml);
    }

private:
    QTemporaryDir fFolder;
    QString fOld;
};

TEST_F(CountryLinkGrid, EachEditReadsTheFileAgainAndKeepsTheTableWhenItHoldsNothing)
{
    WriteCountries({"Chile", "Peru", "Brazil"});
    grid->SetCells(2, 1, u"peru");
    Click(2, 1);
    TNuvCountryComboBox* combo = link->GetEdit();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetItems()->ToVector(), (std::vector<String>{u"Brazil", u"Chile", u"Peru"}));
    EXPECT_EQ(combo->GetText(), u"Peru");
    EXPECT_EQ(combo->GetElementNo(), 1);
    EXPECT_EQ(combo->GetDropDownCount(), RowsFor(*combo, 200));
    Key(VK_UP);
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 1), u"Chile");

    // Changed on disk: the next edit lists the new contents.
    WriteCountries({"Chile", "Peru", "Brazil", "Argentina"});
    Click(2, 2);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetItems()->Get(0), u"Argentina");
    ClickAway();

    // Emptied: the countries read last stay.
    TempFiles::WriteBytes(u"nuvcountry.xml", "");
    Click(2, 3);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetItems()->Count(), 4);
    ClickAway();

    // Gone from the current folder: the data file installed beside the program.
    QFile::remove(QStringLiteral("nuvcountry.xml"));
    Click(2, 3);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_GT(link->GetEdit()->GetItems()->Count(), 240);
    ClickAway();
}

TEST_F(CountryLinkGrid, ANameTheTableDoesNotKnowStaysUnlessTheUserChangesIt)
{
    WriteCountries({"Chile", "Peru"});
    grid->SetCells(2, 1, u"Atlantis");
    Click(2, 1);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetText(), u"Atlantis");
    EXPECT_EQ(link->GetEdit()->GetItemIndex(), -1);
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 1), u"Atlantis");

    // An empty cell left without a choice stays empty.
    Click(2, 2);
    ASSERT_NE(link->GetEdit(), nullptr);
    ClickAway();
    EXPECT_EQ(grid->GetCells(2, 2), u"");
}

} // namespace
