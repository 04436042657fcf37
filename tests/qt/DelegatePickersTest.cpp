// The pickers in a Qt item view through the delegate: a key typed on a cell that is not
// being edited starts the edit and replaces what the picker shows, and Tab in the open
// list takes the marked item and ends the edit as Tab in the closed box does.
#include "DelegateTestUtil.h"
#include "links/nuvlinks_dates.h"
#include "links/nuvlinks_lists.h"
#include <QAbstractItemView>

namespace tarvik::test {
namespace {

template <class TLink>
class PickerCell : public DelegateFixture<TLink> {
protected:
    void SetUp() override
    {
        UseEnglishFormat();
        DelegateFixture<TLink>::SetUp();
    }
    // A cell made current without an edit, as the arrows leave it.
    void MakeCurrent(int Row, int Column)
    {
        this->view->setCurrentIndex(this->At(Row, Column));
        Settle();
        if (this->Editing()) this->Key(VK_ESCAPE); // the current-cell trigger opened one
        ASSERT_FALSE(this->Editing());
    }
    // A key at a time, each to whatever has the keyboard then.
    void TypeEach(const String& Text)
    {
        for (Char c : Text) this->Type(String(1, c));
    }
};

using MonthCell = PickerCell<TNuvMonthComboBoxEditLink>;
using LookUpCell = PickerCell<TNuvLookUpComboBoxEditLink>;
using ColorCell = PickerCell<TNuvColorComboBoxEditLink>;

TEST_F(MonthCell, TypingOnACellThatIsNotBeingEditedReplacesTheMonthShown)
{
    SetText(1, 1, u"March");
    MakeCurrent(1, 1);
    TypeEach(u"Jun");
    ASSERT_TRUE(Editing());
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetText(), u"June");
    Key(VK_RETURN);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Text(1, 1), u"June");
}

TEST_F(LookUpCell, TypingOnACellThatIsNotBeingEditedReplacesItsText)
{
    link->GetItems()->SetText(u"Alpha\nBeta");
    SetText(1, 1, u"old");
    MakeCurrent(1, 1);
    TypeEach(u"new");
    ASSERT_TRUE(Editing());
    Key(VK_RETURN);
    EXPECT_EQ(Text(1, 1), u"new");

    // A listed name typed in another letter case is written in the list's spelling.
    MakeCurrent(1, 2);
    TypeEach(u"beta");
    ASSERT_TRUE(Editing());
    Key(VK_RETURN);
    EXPECT_EQ(Text(1, 2), u"Beta");
}

TEST_F(ColorCell, TabInTheOpenListTakesTheMarkedItemAndMovesOn)
{
    SetText(1, 1, u"Red");
    Click(1, 1);
    ASSERT_TRUE(Editing());
    TNuvColorComboBox* combo = link->GetEdit();
    ASSERT_NE(combo, nullptr);
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
    Settle();
    ASSERT_TRUE(combo->GetDroppedDown());
    Key(VK_DOWN);
    Key(VK_TAB);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Text(1, 1), u"Lime");
    // The view moves on to the next cell, whose edit the current-cell trigger starts.
    EXPECT_EQ(delegate->GetEditIndex(), At(1, 2));
}

} // namespace
} // namespace tarvik::test
