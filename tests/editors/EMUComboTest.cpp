// The euro-currency picker: its value as an index, a code, a name and a rate, the three
// ways of listing, and choosing with the keyboard and the list.
#include "EditorsTestUtil.h"
#include "editors/TarvikCurrComboBox.h"
#include <QAbstractItemView>

namespace tarvik::test {
namespace {

// Tests a picker holding one of 12 euro currencies numbered from 1, with 0 meaning none and, in
// each case checked, an item index one below that number. Setters by number, code, name and rate
// run in sequence, each read back through every getter; the listing format decides whether items
// and text show numbers, codes or names; and typing, arrow keys and the open list change the
// choice. SetUp adds the picker and a second edit to a shown form.
class EMUCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        Combo = F.Add<TNuvEMUComboBox>(10);
        Other = F.Add<TTarvikEdit>(60);
        F.Show();
    }
    // Copies the list's items in order so tests can compare them as a vector.
    std::vector<String> Items() const
    {
        std::vector<String> out;
        for (Integer i = 0; i < Combo->GetItems()->Count(); ++i) out.push_back(Combo->GetItems()->Get(i));
        return out;
    }

    GlobalsGuard Guard;
    EditorForm F;
    TNuvEMUComboBox* Combo = nullptr;
    TTarvikEdit* Other = nullptr;
};

TEST_F(EMUCombo, ValueAsIndexCodeNameAndRate)
{
    // A new picker holds none.
    EXPECT_EQ(Combo->GetEMU(), 0);
    EXPECT_EQ(Combo->GetEMUShort(), u"");
    EXPECT_EQ(Combo->GetEMULong(), u"");
    EXPECT_EQ(Combo->GetEMURate(), 0);
    EXPECT_EQ(Combo->GetItemIndex(), -1);
    EXPECT_EQ(Combo->GetItems()->Count(), 12);

    // Cases run in order on one picker, each starting from the state the last left: "frf" matches
    // a code in any case; "Franc" gives Belgium (2), listed before France (4); 13 lies outside
    // 1..12 and keeps Belgium; a rate write changes nothing; an unknown code clears to none;
    // "deutsche" matches inside the German name.
    const struct {
        std::function<void()> Set;
        Byte EMU;
        const char16_t* Short;
        const char16_t* Long;
        Extended Rate;
    } cases[] = {
        {[&] { Combo->SetEMUShort(u"frf"); }, 4, u"FRF", u"France, Franc", 6.55957L},
        {[&] { Combo->SetEMULong(u"Franc"); }, 2, u"BEF", u"Belgium, Franc", 40.3399L},
        {[&] { Combo->SetEMU(13); }, 2, u"BEF", u"Belgium, Franc", 40.3399L}, // kept
        {[&] { Combo->SetEMU(12); }, 12, u"GRD", u"Greece, Drachmes", 340.75L},
        {[&] { Combo->SetEMURate(1); }, 12, u"GRD", u"Greece, Drachmes", 340.75L},
        {[&] { Combo->SetEMUShort(u"USD"); }, 0, u"", u"", 0},
        {[&] { Combo->SetEMULong(u"deutsche"); }, 5, u"DEM", u"German, Mark (Deutsche Mark)", 1.95583L},
    };
    for (const auto& c : cases) {
        c.Set();
        EXPECT_EQ(Combo->GetEMU(), c.EMU);
        EXPECT_EQ(Combo->GetEMUShort(), c.Short);
        EXPECT_EQ(Combo->GetEMULong(), c.Long);
        EXPECT_EQ(Combo->GetEMURate(), c.Rate);
        EXPECT_EQ(Combo->GetItemIndex(), Integer(c.EMU) - 1);
        // In the default format the text shows the code.
        EXPECT_EQ(Combo->GetText(), c.Short);
    }
}

TEST_F(EMUCombo, ListsNumbersCodesOrNames)
{
    Combo->SetEMU(4);
    // The default listing shows codes, ATS first.
    EXPECT_EQ(Items().front(), u"ATS");
    Combo->SetEMUFormat(eefNumeric);
    EXPECT_EQ(Items().size(), 12u);
    EXPECT_EQ(Items().front(), u"1");
    EXPECT_EQ(Items().back(), u"12");
    EXPECT_EQ(Combo->GetText(), u"4");
    EXPECT_EQ(Combo->GetEMU(), 4);
    Combo->SetEMUFormat(eefLongEMU);
    EXPECT_EQ(Items()[1], u"Belgium, Franc");
    EXPECT_EQ(Combo->GetText(), u"France, Franc");
    // Before the list is loaded the text follows the form as well.
    auto* fresh = new TNuvEMUComboBox(F.Form);
    fresh->SetEMU(5);
    fresh->SetEMUFormat(eefNumeric);
    EXPECT_EQ(fresh->GetText(), u"5");
    EXPECT_FALSE(fresh->IsLoaded());
}

TEST_F(EMUCombo, ChosenWithTheKeyboardAndTheList)
{
    F.Focus(Combo);
    // Typing "de" selects DEM, number 5, and down moves on to the next currency.
    EditorForm::Type(u"de");
    EXPECT_EQ(Combo->GetEMU(), 5);
    EditorForm::Key(VK_DOWN);
    EXPECT_EQ(Combo->GetEMU(), 6);
    EXPECT_EQ(Combo->GetEMUShort(), u"IEP");
    Combo->SetDroppedDown(true);
    // Lets the opened list paint before its window is saved as an image.
    Settle();
    SaveArtifact(Combo->view()->window()->grab(), "emu-combo-dropdown.png");
    // Keys now go to the open list, so down moves one item and Return takes it as the value.
    PressKey(VK_DOWN); // in the open list
    PressKey(VK_RETURN);
    EXPECT_EQ(Combo->GetEMU(), 7);
    EXPECT_EQ(Combo->GetEMULong(), u"Italy, Lira");
}

} // namespace
} // namespace tarvik::test
