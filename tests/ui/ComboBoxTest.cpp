// The combo box as a person uses it: picking from the list, then typing into the edit
// part (the selection follows the text), inline completion, the search of the list
// styles, the list that drops down and closes by itself, and the hint of an empty box.
#include "UiTestUtil.h"
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <string>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Combo = F.Add<TComboBox>(10, 10);
        Combo->GetItems()->SetText(u"one\ntwo\nthree\nfour\nhalf");
        Combo->SetOnChange([this](TObject*) { IndexAtChange.push_back(Combo->GetItemIndex()); });
        Combo->SetOnSelect([this](TObject*) { ++Selects; });
        Other = F.Add<TEdit>(10, 200);
        F.Show();
        Combo->SetFocus();
        Settle();
    }

    // Opens the list with a click on the arrow, then clicks the item.
    void Pick(Integer Index)
    {
        QTest::mouseClick(Combo, Qt::LeftButton, {}, QPoint(Combo->width() - 6, Combo->height() / 2));
        Settle();
        ASSERT_TRUE(Combo->GetDroppedDown());
        QAbstractItemView* list = Combo->view();
        const QPoint at = list->visualRect(list->model()->index(Index, 0)).center();
        // Qt takes a release soon after the opening click as part of it unless the
        // mouse moved on to the list.
        QTest::mouseMove(list->viewport(), at + QPoint(1, 1));
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        Settle();
    }
    QString Selected() const { return Combo->lineEdit()->selectedText(); }

    ShownForm F;
    TComboBox* Combo = nullptr;
    TEdit* Other = nullptr;
    std::vector<Integer> IndexAtChange;
    int Selects = 0;
};

} // namespace

TEST_F(ComboTest, TypingMovesTheSelectionWithTheText)
{
    Combo->SetAutoComplete(false);
    Pick(1);
    EXPECT_FALSE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->GetItemIndex(), 1);
    EXPECT_EQ(Combo->GetText(), u"two");

    PressKey('A', {ssCtrl});
    TypeKeys(u"four");
    EXPECT_EQ(Combo->GetText(), u"four");
    EXPECT_EQ(Combo->GetItemIndex(), 3); // the text is an item: that item is selected
    TypeKeys(u"x");
    EXPECT_EQ(Combo->GetItemIndex(), -1); // no item: no selection
    EXPECT_EQ(IndexAtChange.back(), -1);  // and OnChange already sees it
    PressKey(VK_BACK);
    EXPECT_EQ(Combo->GetItemIndex(), 3);

    PressKey('A', {ssCtrl});
    TypeKeys(u"HALF");
    EXPECT_EQ(Combo->GetItemIndex(), 4); // the items are found whatever the case
    EXPECT_EQ(Combo->GetText(), u"HALF"); // and the typed text stays as typed

    // The arrow keys move on from the item the text selected, not the one picked.
    PressKey('A', {ssCtrl});
    TypeKeys(u"zz");
    PressKey(VK_DOWN);
    EXPECT_EQ(Combo->GetItemIndex(), 0);
    EXPECT_EQ(Combo->GetText(), u"one");
}

TEST_F(ComboTest, AutoCompleteCompletesTheTypedPrefixInline)
{
    EXPECT_TRUE(Combo->GetAutoComplete());
    struct Case {
        const char16_t* Typed;
        const char16_t* Text;
        const char* Completion; // the selected part the next key replaces
        Integer Index;
    } cases[] = {
        {u"t", u"two", "wo", 1},       {u"th", u"three", "ree", 2}, {u"TH", u"THree", "ree", 2},
        {u"thx", u"thx", "", -1},      {u"f", u"four", "our", 3},   {u"ha", u"half", "lf", 4},
        {u"four", u"four", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.Typed));
        PressKey('A', {ssCtrl});
        PressKey(VK_DELETE);
        TypeKeys(c.Typed);
        EXPECT_EQ(Combo->GetText(), c.Text);
        EXPECT_EQ(Selected().toStdString(), c.Completion);
        EXPECT_EQ(Combo->GetItemIndex(), c.Index);
    }

    // Backspace takes the completion away and does not complete again.
    PressKey('A', {ssCtrl});
    TypeKeys(u"t");
    PressKey(VK_BACK);
    EXPECT_EQ(Combo->GetText(), u"t");
    EXPECT_EQ(Combo->GetItemIndex(), -1);

    Combo->SetAutoComplete(false);
    PressKey('A', {ssCtrl});
    TypeKeys(u"t");
    EXPECT_EQ(Combo->GetText(), u"t");
    EXPECT_EQ(Combo->GetItemIndex(), -1);
}

TEST_F(ComboTest, ListStylesSearchWithTheKeysTypedWithinTheDelay)
{
    Combo->SetStyle(csDropDownList);
    EXPECT_EQ(Combo->GetAutoCompleteDelay(), 500);
    PressKey(VK_SPACE); // opens the list when no search is going on
    EXPECT_TRUE(Combo->GetDroppedDown());
    PressKey(VK_ESCAPE);
    ASSERT_FALSE(Combo->GetDroppedDown());

    // Keys typed within the delay extend the search.
    Combo->SetAutoCompleteDelay(60000);
    TypeKeys(u"th");
    EXPECT_EQ(Combo->GetText(), u"three");
    EXPECT_EQ(Selects, 2); // "t" chose two, "th" three
    TypeKeys(u" "); // part of the search now: no item starts with "th "
    EXPECT_FALSE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->GetText(), u"three");

    // After the delay every key starts a new search.
    Combo->SetAutoCompleteDelay(0);
    TypeKeys(u"t");
    EXPECT_EQ(Combo->GetText(), u"two");
    TypeKeys(u"h");
    EXPECT_EQ(Combo->GetText(), u"half");
    TypeKeys(u"x"); // nothing starts with it: the selection stays
    EXPECT_EQ(Combo->GetText(), u"half");

    // Without AutoComplete each key goes on to the next item starting with it.
    Combo->SetAutoComplete(false);
    Combo->SetAutoCompleteDelay(60000);
    TypeKeys(u"tt");
    EXPECT_EQ(Combo->GetText(), u"three");
    TypeKeys(u"t");
    EXPECT_EQ(Combo->GetText(), u"two");
    EXPECT_EQ(IndexAtChange, (std::vector<Integer>{1, 2, 1, 4, 1, 2, 1}));
}

TEST_F(ComboTest, AutoDropDownOpensTheListAndTypingGoesOnInTheEditPart)
{
    TypeKeys(u"o");
    EXPECT_FALSE(Combo->GetDroppedDown()); // off by default

    PressKey('A', {ssCtrl});
    PressKey(VK_DELETE);
    Combo->SetAutoDropDown(true);
    TypeKeys(u"t");
    ASSERT_TRUE(Combo->GetDroppedDown());
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Combo->GetText(), u"two");
    // The open list has the keyboard; the characters still reach the edit part, and the
    // list follows.
    TypeKeys(u"h");
    EXPECT_TRUE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->GetText(), u"three");
    EXPECT_EQ(Combo->GetItemIndex(), 2);
    EXPECT_EQ(Combo->view()->currentIndex().row(), 2);
    SaveArtifact(QApplication::activePopupWidget()->grab(), "combo-auto-drop-down.png");
    PressKey(VK_BACK);
    EXPECT_EQ(Combo->GetText(), u"th");
    EXPECT_EQ(Combo->GetItemIndex(), -1);

    // Enter in the list chooses the item under the cursor and closes the list.
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_FALSE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->GetText(), u"four");
    EXPECT_EQ(Combo->GetItemIndex(), 3);
}

TEST_F(ComboTest, AutoCloseUpClosesTheListWhenTheKeyboardChoosesAnItem)
{
    // Off: the open list stays open while typing and arrows only move its cursor.
    PressKey(VK_F4);
    ASSERT_TRUE(Combo->GetDroppedDown());
    TypeKeys(u"t");
    EXPECT_TRUE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->GetItemIndex(), 1);
    PressKey(VK_DOWN);
    EXPECT_TRUE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->GetItemIndex(), 1);
    PressKey(VK_ESCAPE);
    ASSERT_FALSE(Combo->GetDroppedDown());

    // On: typing that selects an item closes the list, and so does an arrow key, which
    // chooses the next item.
    Combo->SetAutoCloseUp(true);
    PressKey('A', {ssCtrl});
    PressKey(VK_DELETE);
    PressKey(VK_F4);
    ASSERT_TRUE(Combo->GetDroppedDown());
    TypeKeys(u"x");
    EXPECT_TRUE(Combo->GetDroppedDown()); // nothing chosen yet
    PressKey(VK_BACK);
    TypeKeys(u"t");
    EXPECT_FALSE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->GetItemIndex(), 1);
    EXPECT_EQ(Combo->GetText(), u"two");

    const int selects = Selects;
    PressKey(VK_F4);
    ASSERT_TRUE(Combo->GetDroppedDown());
    PressKey(VK_DOWN);
    EXPECT_FALSE(Combo->GetDroppedDown());
    EXPECT_EQ(Combo->GetItemIndex(), 2);
    EXPECT_EQ(Combo->GetText(), u"three");
    EXPECT_EQ(Selects, selects + 1);
}

TEST_F(ComboTest, TextHintShowsInTheEmptyBoxOfEveryStyle)
{
    EXPECT_EQ(Combo->GetTextHint(), u"");
    Combo->SetTextHint(u"Pick a number");
    EXPECT_EQ(Combo->lineEdit()->placeholderText(), QStringLiteral("Pick a number"));
    SaveArtifact(Combo->grab(), "combo-text-hint.png");
    const QImage withHint = Combo->grab().toImage();
    Combo->SetTextHint(u"");
    EXPECT_NE(Combo->grab().toImage(), withHint); // the hint is drawn

    Combo->SetTextHint(u"Pick a number");
    Combo->SetStyle(csDropDownList);
    EXPECT_EQ(Combo->placeholderText(), QStringLiteral("Pick a number"));
    Combo->SetStyle(csDropDown); // a new edit part gets it too
    EXPECT_EQ(Combo->lineEdit()->placeholderText(), QStringLiteral("Pick a number"));
    TypeKeys(u"o");
    EXPECT_EQ(Combo->GetText(), u"one");
}

// A focused combo switched to a list style (as a picker takes its style right after it is
// made and focused) keeps the focus once its former edit field is gone: Enter and
// typing still reach it.
TEST_F(ComboTest, SwitchingToAListStyleKeepsTheFocus)
{
    std::vector<Word> keysDown;
    Combo->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) { keysDown.push_back(Key); });
    Combo->SetAutoCompleteDelay(0);
    for (TComboBoxStyle style : {csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable}) {
        SCOPED_TRACE(static_cast<int>(style));
        Combo->SetStyle(csDropDown);
        Combo->SetItemIndex(0);
        Combo->SetFocus();
        Settle();
        Combo->SetStyle(style);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), Combo);
        keysDown.clear();
        PressKey(VK_RETURN);
        EXPECT_EQ(keysDown, std::vector<Word>{VK_RETURN});
        TypeKeys(u"f");
        EXPECT_EQ(Combo->GetText(), u"four");
    }
}

// The focus given from code or by the keyboard selects the whole text, so typing
// replaces it; a click into the edit field places the caret instead.
TEST_F(ComboTest, FocusThatIsNoClickSelectsTheWholeText)
{
    Combo->SetItemIndex(2);
    Other->SetFocus();
    Settle();
    Combo->SetFocus();
    Settle();
    EXPECT_EQ(Selected(), QStringLiteral("three"));
    TypeKeys(u"f");
    EXPECT_EQ(Combo->GetText(), u"four");
    EXPECT_EQ(Combo->GetItemIndex(), 3);

    Other->SetFocus();
    Settle();
    QLineEdit* edit = Combo->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 2, edit->height() / 2));
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), Combo);
    EXPECT_EQ(Selected(), QString());
    TypeKeys(u"s");
    EXPECT_EQ(Combo->GetText(), u"fours");
}

// Enter and Tab in the open list choose the item under its cursor, close the list and go
// on as in the closed box: Enter's key-down is seen, Tab moves the focus on.
TEST_F(ComboTest, EnterAndTabInTheOpenListChooseTheMarkedItemAndGoOn)
{
    std::vector<Word> keysDown;
    Combo->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) { keysDown.push_back(Key); });
    for (TComboBoxStyle style : {csDropDown, csOwnerDrawFixed}) {
        for (Word key : {Word(VK_RETURN), Word(VK_TAB)}) {
            SCOPED_TRACE(std::to_string(style) + " " + std::to_string(key));
            Combo->SetStyle(style);
            Combo->SetItemIndex(0);
            Combo->SetFocus();
            Settle();
            PressKey(VK_F4);
            ASSERT_TRUE(Combo->GetDroppedDown());
            PressKey(VK_DOWN);
            keysDown.clear();
            const int selects = Selects;
            PressKey(key);
            EXPECT_FALSE(Combo->GetDroppedDown());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(Combo->GetItemIndex(), 1);
            EXPECT_EQ(Combo->GetText(), u"two");
            EXPECT_EQ(Selects, selects + 1);
            // As in the closed box: a box that takes no Tabs leaves them to the focus chain.
            if (key == VK_TAB) {
                EXPECT_EQ(QApplication::focusWidget(), Other);
            } else {
                EXPECT_EQ(keysDown, std::vector<Word>{key});
                EXPECT_EQ(QApplication::focusWidget(), Combo);
            }
        }
    }
}

namespace {

constexpr TComboBoxStyle kAllStyles[] = {csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable};

const char* StyleName(TComboBoxStyle Style)
{
    static const char* const names[] = {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                        "csOwnerDrawVariable"};
    return names[Style];
}

// A focused combo with a list longer than it shows at once.
class ComboListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Combo = F.Add<TComboBox>(10, 10);
        for (int i = 1; i <= 30; ++i) Combo->GetItems()->Add(u"Item " + QString::number(i).toStdU16String());
        Combo->SetItemIndex(0);
        F.Show();
        Combo->SetFocus();
        Settle();
    }

    // Opens the list with a click on the arrow; the open list's window.
    QWidget* ClickOpen()
    {
        QTest::mouseClick(Combo, Qt::LeftButton, {}, QPoint(Combo->width() - 6, Combo->height() / 2));
        Settle();
        return Combo->GetDroppedDown() ? QApplication::activePopupWidget() : nullptr;
    }
    double VisibleRows() const
    {
        QAbstractItemView* list = Combo->view();
        return list->viewport()->height() / double(list->visualRect(list->model()->index(0, 0)).height());
    }

    ShownForm F;
    TComboBox* Combo = nullptr;
};

// Pixels of a picture for which Pick is true.
template <class Pred>
int CountPixels(const QImage& Image, Pred Pick)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) n += Pick(Image.pixelColor(x, y)) ? 1 : 0;
    return n;
}
bool Yellowish(const QColor& C) { return C.red() > 200 && C.green() > 200 && C.blue() < 160; }
bool Reddish(const QColor& C) { return C.red() > 180 && C.green() < 100 && C.blue() < 100; }

} // namespace

// DropDownCount holds for every style: Qt's Fusion style would show the list of a list
// style as a menu as tall as the screen.
TEST_F(ComboListTest, TheOpenListShowsDropDownCountRowsInEveryStyle)
{
    Combo->SetDropDownCount(8);
    for (TComboBoxStyle style : kAllStyles) {
        SCOPED_TRACE(StyleName(style));
        Combo->SetStyle(style);
        QWidget* popup = ClickOpen();
        ASSERT_NE(popup, nullptr);
        EXPECT_NEAR(VisibleRows(), 8, 0.5);
        PressKey(VK_ESCAPE);
        ASSERT_FALSE(Combo->GetDroppedDown());
    }
    Combo->SetStyle(csDropDownList);
    Combo->SetDropDownCount(12);
    ASSERT_NE(ClickOpen(), nullptr);
    EXPECT_NEAR(VisibleRows(), 12, 0.5);
    PressKey(VK_ESCAPE);
}

// A box narrower than its entries opens a list in which the longest entry reads whole,
// in every text style (an owner-drawn list's entries have no width but the box's); a
// list of short entries stays as wide as the box, and no list is wider than the screen.
TEST_F(ComboListTest, TheOpenListIsAsWideAsItsLongestEntry)
{
    Combo->SetWidth(60);
    const String longEntry = u"(UTC+10:00) Australia/Melbourne and a little more";
    Combo->GetItems()->Add(longEntry);
    const int textWidth = QFontMetrics(Combo->view()->font()).horizontalAdvance(QString::fromStdU16String(longEntry));
    for (TComboBoxStyle style : {csDropDown, csSimple, csDropDownList}) {
        SCOPED_TRACE(StyleName(style));
        Combo->SetStyle(style);
        QWidget* popup = ClickOpen();
        ASSERT_NE(popup, nullptr);
        EXPECT_GT(Combo->view()->viewport()->width(), textWidth);
        PressKey(VK_ESCAPE);
    }
    Combo->GetItems()->Add(String(2000, u'W'));
    QWidget* popup = ClickOpen();
    ASSERT_NE(popup, nullptr);
    EXPECT_LE(popup->width(), Combo->screen()->availableGeometry().width());
    PressKey(VK_ESCAPE);

    Combo->GetItems()->Clear();
    Combo->GetItems()->Add(u"a");
    Combo->SetWidth(200);
    popup = ClickOpen();
    ASSERT_NE(popup, nullptr);
    EXPECT_LE(Combo->view()->minimumWidth(), Combo->width());
    PressKey(VK_ESCAPE);
}

// The open list keeps the list look, background and scroll bar, whatever colours the
// closed box shows (here a focus colour).
TEST_F(ComboListTest, TheOpenListKeepsTheListColoursWhateverTheBoxShows)
{
    Combo->SetColor(clYellow);
    Combo->GetFont()->SetColor(clRed);
    const QColor listColor = ColorToQColor(clWindow);
    for (TComboBoxStyle style : {csDropDown, csDropDownList, csOwnerDrawFixed}) {
        SCOPED_TRACE(StyleName(style));
        Combo->SetStyle(style);
        Settle();
        EXPECT_GT(CountPixels(Combo->grab().toImage(), Yellowish), 0); // the box keeps its colour
        QWidget* popup = ClickOpen();
        ASSERT_NE(popup, nullptr);
        const QImage shot = popup->grab().toImage();
        // The window with the open list where it shows, over it.
        QPixmap window = F.Form->grab();
        QPainter(&window).drawPixmap(F.Form->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        SaveArtifact(window, (std::string("combo-list-colours-") + StyleName(style) + ".png").c_str());
        EXPECT_EQ(CountPixels(shot, Yellowish), 0);
        EXPECT_EQ(CountPixels(shot, Reddish), 0);
        // An item that is neither current nor under the mouse shows the window colour.
        QAbstractItemView* list = Combo->view();
        const QRect row = list->visualRect(list->model()->index(3, 0));
        const QPoint at = list->viewport()->mapTo(popup, QPoint(row.right() - 3, row.center().y()));
        EXPECT_EQ(shot.pixelColor(at), listColor);
        PressKey(VK_ESCAPE);
        ASSERT_FALSE(Combo->GetDroppedDown());
    }
}

// A font given to a combo before it first shows or opens reaches its size and its list,
// in an edit style and a list style.
TEST(ComboFont, AFontGivenBeforeTheBoxShowsReachesItsSizeAndItsList)
{
    for (TComboBoxStyle style : {csDropDown, csDropDownList}) {
        SCOPED_TRACE(StyleName(style));
        ShownForm F;
        auto* plain = F.Add<TComboBox>(10, 10);
        auto* big = F.Add<TComboBox>(10, 100);
        for (TComboBox* c : {plain, big}) {
            c->SetStyle(style);
            c->GetItems()->SetText(u"one\ntwo\nthree");
        }
        big->GetFont()->SetSize(24);
        F.Show();
        EXPECT_GT(big->sizeHint().height(), plain->sizeHint().height() + 10);
        big->SetFocus();
        QTest::mouseClick(big, Qt::LeftButton, {}, QPoint(big->width() - 6, big->height() / 2));
        Settle();
        ASSERT_TRUE(big->GetDroppedDown());
        QAbstractItemView* list = big->view();
        EXPECT_EQ(list->font(), big->font());
        EXPECT_GT(list->visualRect(list->model()->index(0, 0)).height(), 30);
        PressKey(VK_ESCAPE);
    }
}
