// The picker columns of the demonstration window ("Font combo", "Color combo" and
// "Lookup Edit" of the second grid, "CountryCombo" of the first), used as a person does:
// clicks on cells, on the drop-down arrow and in the open list, typing and ending keys.
// Each open drop-down is rendered into the build's artifacts folder.
#include "app/AppTestUtil.h"
#include "app/Main.h"
#include "compute/TarvikCountries.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace tarvik;

namespace {

using test::Settle;

// Demo columns.
constexpr Integer kMonth = 6;    // grid 1
constexpr Integer kDOW = 7;      // grid 1
constexpr Integer kTZ = 8;       // grid 1
constexpr Integer kEMU = 9;      // grid 1
constexpr Integer kCountry = 10; // grid 1
constexpr Integer kFont = 8;     // grid 2
constexpr Integer kColor = 9;    // grid 2
constexpr Integer kLookup = 11;  // grid 2

class PickerColumns : public test::DemoWindowTest {
protected:
    void SetUp() override { OpenDemoIn({}); }

    // The window, started in Dir (an empty folder, unless a test puts a data file in one).
    void OpenDemoIn(const QString& Dir)
    {
        OpenWindow(2, Dir);
        grid1 = Grid(1);
        grid2 = Grid(2);
    }

    template <class T>
    static T* Editor(TAdvStringGrid* G)
    {
        return dynamic_cast<T*>(G->GetInplaceEditor());
    }
    // A click on the picker's drop-down arrow opens its list.
    static void OpenList(TCustomComboBox* Combo)
    {
        QTest::mouseClick(Combo->Widget(), Qt::LeftButton, {}, QPoint(Combo->width() - 6, Combo->height() / 2));
        Settle();
        // The list takes clicks only once the press that opened it counts as over.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    }
    static QRect ItemRect(TCustomComboBox* Combo, Integer Index)
    {
        QAbstractItemView* view = Combo->view();
        const QModelIndex mi = Combo->model()->index(Index, Combo->modelColumn());
        view->scrollTo(mi);
        return view->visualRect(mi);
    }
    // A click on an item of the open list.
    static void ClickItem(TCustomComboBox* Combo, const String& Text)
    {
        const Integer index = Combo->GetItems()->IndexOf(Text);
        ASSERT_GE(index, 0) << ToUtf8(Text);
        QTest::mouseClick(Combo->view()->viewport(), Qt::LeftButton, {}, ItemRect(Combo, index).center());
        Settle();
    }
    // A click on the "Normal" column ends the edit as clicking away does.
    static void ClickAway(TAdvStringGrid* G) { Click(G, 1, 5); }
    // Text typed a key at a time, each key to whatever has the keyboard then (the first
    // one may start an edit, which takes the keyboard from the grid).
    static void TypeEach(const String& Text)
    {
        for (Char c : Text) Type(String(1, c));
    }

    // The window with the open list drawn over it, as the screen shows them.
    void SaveOpenDropDown(const char* Name) const
    {
        const QImage window = form->grab().toImage();
        const QRect windowRect(form->mapToGlobal(QPoint(0, 0)), form->size());
        QRect all = windowRect;
        QWidget* popup = QApplication::activePopupWidget();
        QRect popupRect;
        if (popup) {
            popupRect = QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
            all = all.united(popupRect);
        }
        QImage shot(all.size(), QImage::Format_RGB32);
        shot.fill(Qt::darkGray);
        QPainter p(&shot);
        p.drawImage(windowRect.topLeft() - all.topLeft(), window);
        if (popup) p.drawPixmap(popupRect.topLeft() - all.topLeft(), popup->grab());
        p.end();
        const QString dir = test::BuildPath(QStringLiteral("artifacts"));
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(dir + u'/' + QString::fromLatin1(Name)));
    }

    TAdvStringGrid* grid1 = nullptr;
    TAdvStringGrid* grid2 = nullptr;
};

// Whether an image has dark (written) pixels in the columns [Left, Right).
bool HasInk(const QImage& Img, int Left, int Right)
{
    for (int x = Left; x < Right && x < Img.width(); ++x)
        for (int y = 2; y < Img.height() - 2; ++y)
            if (Img.pixelColor(x, y).lightness() < 110) return true;
    return false;
}

TEST_F(PickerColumns, LinksAndColumnsAreSetUpAsTheWindowDescribes)
{
    struct Row {
        TNuvStartEditLink* Link;
        const char16_t* Name;
        TAdvStringGrid* Grid;
        Integer Col;
        bool LR, UD, HE, PN;
        TNuvUIUsageTypes Usage;
    };
    const Row rows[] = {
        {form->NuvColorComboBoxEditLink, u"NuvColorComboBoxEditLink", grid2, kColor, false, false, false, false, {}},
        {form->NuvFontComboBoxEditLink, u"NuvFontComboBoxEditLink", grid2, kFont, false, false, false, false, {}},
        {form->NuvLookUpComboBoxEditLink, u"NuvLookUpComboBoxEditLink", grid2, kLookup, false, true, true, true,
         AllUIUsage},
        {form->NuvCountryComboBoxEditLink, u"NuvCountryComboBoxEditLink", grid1, kCountry, false, true, true, true,
         AllUIUsage},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(ToUtf8(r.Name));
        ASSERT_NE(r.Link, nullptr);
        EXPECT_EQ(form->FindComponent(r.Name), r.Link);
        EXPECT_EQ(r.Link->GetOwner(), form.get());
        EXPECT_EQ(r.Link->GetUICtrl(), form->NuvUICtrl1);
        EXPECT_EQ(r.Link->GetUIUsage(), r.Usage);
        EXPECT_EQ(r.Link->GetWantKeyLeftRight(), r.LR);
        EXPECT_EQ(r.Link->GetWantKeyUpDown(), r.UD);
        EXPECT_EQ(r.Link->GetWantKeyHomeEnd(), r.HE);
        EXPECT_EQ(r.Link->GetWantKeyPriorNext(), r.PN);
        EXPECT_FALSE(r.Link->GetWantKeyReturn() || r.Link->GetWantKeyEscape() || r.Link->GetAutoPopupWidth());
        EXPECT_EQ(r.Link->GetEditStyle(), esInplace);
        EXPECT_EQ(r.Link->GetTag(), 0);
        EXPECT_EQ(r.Link->GetPopupWidth(), 0);
        EXPECT_EQ(r.Link->GetPopupHeight(), 0);
        EXPECT_EQ(r.Link->GetVersion(), u"v4.2.1");
        // The column's editor-type callback hands the grid this link.
        TEditorType kind = edNormal;
        r.Grid->GetOnGetEditorType()(r.Grid, r.Col, 3, kind);
        EXPECT_EQ(kind, edCustom);
        EXPECT_EQ(r.Grid->GetEditLink(), r.Link);
    }
    EXPECT_FALSE(form->NuvColorComboBoxEditLink->GetShowSystemColors());
    EXPECT_FALSE(form->NuvColorComboBoxEditLink->GetShowAdditionalColors());
    EXPECT_FALSE(form->NuvColorComboBoxEditLink->GetShowCustomColor());
    EXPECT_EQ(form->NuvColorComboBoxEditLink->GetPreviewBoxWidth(), 0);
    EXPECT_EQ(form->NuvLookUpComboBoxEditLink->GetDropDownCount(), 0);
    EXPECT_EQ(form->NuvLookUpComboBoxEditLink->GetItems()->Count(), 0);
}

// Each picker opens on the cell's value; a change undone with Esc leaves the cell as it was.
TEST_F(PickerColumns, EachPickerOpensOnTheCellsValueAndEscRestoresIt)
{
    struct Case {
        const char* Name;
        TAdvStringGrid* Grid;
        Integer Col;
        const char16_t* Cell;
        const char16_t* Shown;
        bool Listed;
        void (*Change)();
    };
    const Case cases[] = {
        {"font", grid2, kFont, u"Liberation Serif", u"Liberation Serif", true, [] { Type(u"DejaVu"); }},
        {"colour", grid2, kColor, u"Teal", u"Teal", true, [] { Type(u"Ye"); }},
        {"country", grid1, kCountry, u"france", u"France", true, [] { Key(VK_DOWN); }},
        {"lookup", grid2, kLookup, u"anything", u"anything", false, [] { Type(u"more"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Grid->SetCells(c.Col, 2, c.Cell);
        c.Grid->setFocus();
        Click(c.Grid, c.Col, 2);
        auto* combo = Editor<TNuvCustomComboBox>(c.Grid);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), combo->Widget());
        EXPECT_EQ(combo->GetText(), c.Shown);
        EXPECT_EQ(combo->GetItemIndex() >= 0, c.Listed);
        // The picker keeps the cell's height; its list opens below it.
        EXPECT_EQ(combo->GetHeight(), c.Grid->CellRect(c.Col, 2).Height() - 1);
        c.Change();
        EXPECT_NE(combo->GetText(), c.Shown);
        Key(VK_ESCAPE);
        EXPECT_FALSE(c.Grid->GetEditorMode());
        EXPECT_EQ(c.Grid->GetCells(c.Col, 2), c.Cell);
        EXPECT_EQ(QApplication::focusWidget(), c.Grid);
    }
}

// A click on the arrow opens the list on the cell's item; a click on another item picks
// it; clicking away stores it. Each open list is rendered to the artifacts folder.
TEST_F(PickerColumns, ClickingAnItemInTheOpenListPicksIt)
{
    struct Case {
        const char* Name;
        TAdvStringGrid* Grid;
        Integer Col;
        const char16_t* Cell;
        const char16_t* Pick;
        const char* Shot;
    };
    const Case cases[] = {
        {"font", grid2, kFont, u"DejaVu Sans", u"Liberation Serif", "picker-font-open.png"},
        {"colour", grid2, kColor, u"Red", u"Lime", "picker-color-open.png"},
        {"country", grid1, kCountry, u"Germany", u"Iceland", "picker-country-open.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Grid->SetCells(c.Col, 3, c.Cell);
        Click(c.Grid, c.Col, 3);
        auto* combo = Editor<TNuvCustomComboBox>(c.Grid);
        ASSERT_NE(combo, nullptr);
        OpenList(combo);
        ASSERT_TRUE(combo->GetDroppedDown());
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(combo->view()->currentIndex().row(), combo->GetItems()->IndexOf(c.Cell));
        SaveOpenDropDown(c.Shot);
        ClickItem(combo, c.Pick);
        EXPECT_FALSE(combo->GetDroppedDown());
        EXPECT_EQ(combo->GetText(), c.Pick);
        EXPECT_TRUE(c.Grid->GetEditorMode());
        ClickAway(c.Grid);
        EXPECT_EQ(c.Grid->GetCells(c.Col, 3), c.Pick);
        Key(VK_ESCAPE);
    }
}

// The lookup column's link gives no items: its list opens empty, and typed text is kept.
TEST_F(PickerColumns, LookupColumnOpensAnEmptyListAndKeepsTypedText)
{
    Click(grid2, kLookup, 1);
    auto* combo = Editor<TNuvLookUpComboBox>(grid2);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetItems()->Count(), 0);
    OpenList(combo);
    SaveOpenDropDown("picker-lookup-open.png");
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    Settle();
    EXPECT_TRUE(grid2->GetEditorMode());
    combo->SetFocus();
    Settle();
    Type(u"free text");
    Key(VK_RETURN);
    EXPECT_FALSE(grid2->GetEditorMode());
    EXPECT_EQ(grid2->GetCells(kLookup, 1), u"free text");
}

// The value picked by typing reaches the cell on every way of ending the edit; the grid
// then moves as the key says.
TEST_F(PickerColumns, EveryWayOfEndingTheEditStoresThePick)
{
    struct Ending {
        const char* Name;
        Word Key; // 0: a click on another cell
        Integer Col, Row; // the grid's current cell afterwards (Col -1: the grid's own column)
        bool LeavesGrid;
    };
    // The font and colour columns end on every arrow; the grid moves with it.
    const Ending endings[] = {
        {"Enter", VK_RETURN, +1, 0, false}, {"Tab", VK_TAB, 0, 0, true},   {"Down", VK_DOWN, 0, +1, false},
        {"Up", VK_UP, 0, -1, false},        {"Right", VK_RIGHT, +1, 0, false}, {"Left", VK_LEFT, -1, 0, false},
        {"click", 0, 0, 0, false},
    };
    struct Column {
        const char* Name;
        Integer Col;
        const char16_t* Typed;
        const char16_t* Picked;
    };
    const Column columns[] = {
        {"font", kFont, u"Liberation", u"Liberation Mono"},
        {"colour", kColor, u"Fu", u"Fuchsia"},
    };
    for (const Column& col : columns) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(col.Name) + " " + e.Name);
            grid2->SetCells(col.Col, 3, u"");
            grid2->setFocus();
            Click(grid2, col.Col, 3);
            ASSERT_NE(Editor<TNuvCustomComboBox>(grid2), nullptr);
            Type(col.Typed);
            EXPECT_EQ(Editor<TNuvCustomComboBox>(grid2)->GetText(), col.Picked);
            if (e.Key) Key(e.Key);
            else ClickAway(grid2);
            EXPECT_EQ(grid2->GetCells(col.Col, 3), col.Picked);
            if (e.Key == 0) {
                EXPECT_TRUE(grid2->GetEditorMode()); // the "Normal" cell's own editor
                Key(VK_ESCAPE);
                continue;
            }
            EXPECT_FALSE(grid2->GetEditorMode());
            if (e.LeavesGrid) {
                EXPECT_EQ(QApplication::focusWidget(), form->AdvStringGrid3);
            } else {
                EXPECT_EQ(QApplication::focusWidget(), grid2);
                EXPECT_EQ(grid2->GetCol(), col.Col + e.Col);
                EXPECT_EQ(grid2->GetRow(), 3 + e.Row);
            }
        }
    }

    // The country column keeps Up and Down for its list; Left, Right, Enter and Tab end.
    // It is the grid's last column: Enter goes on to the next row's first cell.
    struct CountryEnding {
        const char* Name;
        Word Key; // 0: a click on another cell
        Integer Col, Row; // the grid's current cell afterwards; Col -1: the focus left the grid
    };
    const CountryEnding countryEndings[] = {
        {"Enter", VK_RETURN, 1, 3}, {"Tab", VK_TAB, -1, 0}, {"Left", VK_LEFT, kCountry - 1, 2}, {"click", 0, 0, 0},
    };
    for (const CountryEnding& e : countryEndings) {
        SCOPED_TRACE(std::string("country ") + e.Name);
        grid1->SetCells(kCountry, 2, u"Germany");
        grid1->setFocus();
        Click(grid1, kCountry, 2);
        ASSERT_NE(Editor<TNuvCountryComboBox>(grid1), nullptr);
        Key(VK_DOWN);
        Key(VK_DOWN);
        EXPECT_EQ(Editor<TNuvCountryComboBox>(grid1)->GetText(), u"Gibraltar");
        EXPECT_TRUE(grid1->GetEditorMode());
        if (e.Key) Key(e.Key);
        else ClickAway(grid1);
        EXPECT_EQ(grid1->GetCells(kCountry, 2), u"Gibraltar");
        if (e.Key == 0) {
            Key(VK_ESCAPE);
            continue;
        }
        EXPECT_FALSE(grid1->GetEditorMode());
        if (e.Col < 0) {
            EXPECT_NE(QApplication::focusWidget(), grid1);
        } else {
            EXPECT_EQ(grid1->GetCol(), e.Col);
            EXPECT_EQ(grid1->GetRow(), e.Row);
        }
    }
}

TEST_F(PickerColumns, TypingOnAPickerCellStartsTheEditWithThatCharacter)
{
    grid2->FocusCell(kColor, 4);
    ASSERT_EQ(QApplication::focusWidget(), grid2);
    Type(u"O");
    ASSERT_TRUE(grid2->GetEditorMode());
    auto* combo = Editor<TNuvColorComboBox>(grid2);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetText(), u"Olive");
    Key(VK_RETURN);
    EXPECT_EQ(grid2->GetCells(kColor, 4), u"Olive");
}

// A key typed on a cell that is not being edited starts the edit and replaces what the
// picker shows; the keys after it complete the name as usual.
TEST_F(PickerColumns, TypingOnACellThatIsNotBeingEditedReplacesWhatThePickerShows)
{
    test::UseLocale("en_US");
    struct Case {
        const char* Name;
        TAdvStringGrid* Grid;
        Integer Col;
        const char16_t* Cell; // "" opens on the link's value: February, Thursday
        const char16_t* Typed;
        const char16_t* Stored;
    };
    const Case cases[] = {
        {"country", grid1, kCountry, u"Germany", u"Fra", u"France"},
        {"currency", grid1, kEMU, u"DEM", u"FR", u"FRF"},
        {"month", grid1, kMonth, u"", u"Jun", u"June"},
        {"weekday", grid1, kDOW, u"Monday", u"Fri", u"Friday"},
        {"time zone", grid1, kTZ, u"(UTC+09:00) Asia/Tokyo", u"(UTC+09:00) Asia/Seo", u"(UTC+09:00) Asia/Seoul"},
        {"font", grid2, kFont, u"DejaVu Sans", u"Liberation Se", u"Liberation Serif"},
        {"colour", grid2, kColor, u"Red", u"Ye", u"Yellow"},
        {"lookup", grid2, kLookup, u"old", u"new", u"new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Grid->SetCells(c.Col, 4, c.Cell);
        c.Grid->setFocus();
        c.Grid->FocusCell(c.Col, 4);
        Settle();
        ASSERT_FALSE(c.Grid->GetEditorMode());
        TypeEach(c.Typed);
        ASSERT_TRUE(c.Grid->GetEditorMode());
        auto* combo = Editor<TNuvCustomComboBox>(c.Grid);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), combo->Widget());
        EXPECT_EQ(combo->GetText(), c.Stored);
        Key(VK_RETURN);
        EXPECT_FALSE(c.Grid->GetEditorMode());
        EXPECT_EQ(c.Grid->GetCells(c.Col, 4), c.Stored);
    }
}

// With a picker's list open, Enter, Tab and Shift+Tab take the item under the list's
// cursor and end the edit; the grid moves on as the key says with the list closed.
TEST_F(PickerColumns, EnterTabAndShiftTabInAnOpenListTakeTheMarkedItemAndMoveOn)
{
    test::UseLocale("en_US");
    struct Case {
        const char* Name;
        TAdvStringGrid* Grid;
        Integer Col;
        const char16_t* Cell;
        Word Key;
        TShiftState Shift;
        const char16_t* Stored; // the item below the cell's
        QWidget* Focus;         // afterwards; null: the grid, one cell on
    };
    const Case cases[] = {
        {"font Tab", grid2, kFont, u"Liberation Mono", VK_TAB, {}, u"Liberation Sans", form->AdvStringGrid3},
        {"colour Shift+Tab", grid2, kColor, u"Red", VK_TAB, {ssShift}, u"Lime", grid1},
        {"colour Enter", grid2, kColor, u"Red", VK_RETURN, {}, u"Lime", nullptr},
        {"country Tab", grid1, kCountry, u"Germany", VK_TAB, {}, u"Ghana", grid2},
        {"month Shift+Tab", grid1, kMonth, u"March", VK_TAB, {ssShift}, u"April", form->AdvStringGrid3},
        {"currency Enter", grid1, kEMU, u"DEM", VK_RETURN, {}, u"IEP", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Grid->SetCells(c.Col, 2, c.Cell);
        c.Grid->setFocus();
        Click(c.Grid, c.Col, 2);
        auto* combo = Editor<TNuvCustomComboBox>(c.Grid);
        ASSERT_NE(combo, nullptr);
        OpenList(combo);
        ASSERT_TRUE(combo->GetDroppedDown());
        Key(VK_DOWN);
        ASSERT_TRUE(combo->GetDroppedDown());
        Key(c.Key, c.Shift);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(c.Grid->GetEditorMode());
        EXPECT_EQ(c.Grid->GetCells(c.Col, 2), c.Stored);
        if (c.Focus) {
            EXPECT_EQ(QApplication::focusWidget(), c.Focus);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), c.Grid);
            EXPECT_EQ(c.Grid->GetCol(), c.Col + 1);
        }
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (c.Grid->GetEditorMode()) Key(VK_ESCAPE);
    }
}

// A cell left on a listed name is written in the list's spelling, whatever the letter
// case the cell or the typing gave it; Esc still keeps the cell as it was.
TEST_F(PickerColumns, LeavingOnAListedNameWritesTheListsSpelling)
{
    test::UseLocale("en_US");
    form->NuvLookUpComboBoxEditLink->GetItems()->SetText(u"Alpha\nBeta");
    struct Case {
        const char* Name;
        TAdvStringGrid* Grid;
        Integer Col;
        const char16_t* Cell;
        const char16_t* Typed; // after a click on the cell; null: nothing typed
        const char16_t* Stored;
    };
    const Case cases[] = {
        {"colour", grid2, kColor, u"teal", nullptr, u"Teal"},
        {"colour typed", grid2, kColor, u"teal", u"teal", u"Teal"},
        {"font", grid2, kFont, u"dejavu serif", nullptr, u"DejaVu Serif"},
        {"lookup", grid2, kLookup, u"ALPHA", nullptr, u"Alpha"},
        {"lookup typed", grid2, kLookup, u"", u"beta", u"Beta"},
        {"lookup unlisted", grid2, kLookup, u"", u"gamma", u"gamma"},
        {"country", grid1, kCountry, u"france", nullptr, u"France"},
        {"country typed", grid1, kCountry, u"france", u"france", u"France"},
        {"month", grid1, kMonth, u"june", u"june", u"June"},
        {"weekday", grid1, kDOW, u"", u"friday", u"Friday"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Grid->SetCells(c.Col, 3, c.Cell);
        c.Grid->setFocus();
        Click(c.Grid, c.Col, 3);
        ASSERT_NE(Editor<TNuvCustomComboBox>(c.Grid), nullptr);
        if (c.Typed) Type(c.Typed);
        Key(VK_ESCAPE);
        EXPECT_EQ(c.Grid->GetCells(c.Col, 3), c.Cell);
        Click(c.Grid, c.Col, 3);
        ASSERT_NE(Editor<TNuvCustomComboBox>(c.Grid), nullptr);
        if (c.Typed) Type(c.Typed);
        Key(VK_RETURN);
        EXPECT_FALSE(c.Grid->GetEditorMode());
        EXPECT_EQ(c.Grid->GetCells(c.Col, 3), c.Stored);
    }
}

// Typing into the country column completes the name from the list.
TEST_F(PickerColumns, TypingCompletesACountryName) // needs: platform combo auto-complete
{
    Click(grid1, kCountry, 1);
    auto* combo = Editor<TNuvCountryComboBox>(grid1);
    ASSERT_NE(combo, nullptr);
    Type(u"Swit");
    EXPECT_EQ(combo->GetText(), u"Switzerland");
    Key(VK_RETURN);
    EXPECT_EQ(grid1->GetCells(kCountry, 1), u"Switzerland");

    // A typed text that names no country is refused with a message: the cell keeps its
    // country and the edit stays open with the text; Esc gives it up.
    grid1->SetCells(kCountry, 2, u"Chile");
    Click(grid1, kCountry, 2);
    ASSERT_NE(Editor<TNuvCountryComboBox>(grid1), nullptr);
    Key(VK_END);
    Type(u"x");
    Key(VK_RETURN);
    EXPECT_EQ(Shown(), std::vector<String>{u"'Chilex' is not in the list"});
    EXPECT_TRUE(grid1->GetEditorMode());
    EXPECT_EQ(Editor<TNuvCountryComboBox>(grid1)->GetText(), u"Chilex");
    EXPECT_EQ(grid1->GetCells(kCountry, 2), u"Chile");
    // The only country starting with what is typed is taken (the completion deleted).
    Key('A', {ssCtrl});
    Type(u"Chil");
    Key(VK_DELETE);
    EXPECT_EQ(Editor<TNuvCountryComboBox>(grid1)->GetText(), u"Chil");
    Key(VK_RETURN);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_FALSE(grid1->GetEditorMode());
    EXPECT_EQ(grid1->GetCells(kCountry, 2), u"Chile");
}

TEST_F(PickerColumns, FontColumnListsTheMachinesFamiliesEachInItsOwnFace)
{
    Click(grid2, kFont, 1);
    auto* combo = Editor<TNuvFontComboBox>(grid2);
    ASSERT_NE(combo, nullptr);
    const TStrings& items = *combo->GetItems();
    EXPECT_EQ(items.Count(), ScreenFontList().Count());
    for (const char16_t* family : {u"DejaVu Sans", u"DejaVu Sans Mono", u"DejaVu Serif", u"Liberation Sans",
                                   u"Liberation Serif", u"Liberation Mono"})
        EXPECT_GE(items.IndexOf(family), 0) << ToUtf8(family);
    for (Integer i = 1; i < items.Count(); ++i) EXPECT_LE(items.CompareStrings(items.Get(i - 1), items.Get(i)), 0);
    // The controller's colours come in without the rest of its settings.
    EXPECT_EQ(combo->GetUIUsage(), TNuvUIUsageTypes{});
    EXPECT_EQ(combo->ActiveColorSet(), form->NuvUICtrl1->GetColorSet());

    OpenList(combo);
    // Rows as the open list draws them: the sample box differs with the family.
    auto row = [&](const char16_t* Family) {
        const QRect r = ItemRect(combo, items.IndexOf(Family));
        return combo->view()->viewport()->grab(r).toImage();
    };
    const QImage serif = row(u"DejaVu Serif"), mono = row(u"Liberation Mono"), sans = row(u"DejaVu Sans");
    EXPECT_TRUE(HasInk(serif, 3, 38));
    EXPECT_TRUE(HasInk(serif, 42, serif.width()));
    EXPECT_NE(serif.copy(0, 0, 40, serif.height()), mono.copy(0, 0, 40, mono.height()));
    EXPECT_NE(serif.copy(0, 0, 40, serif.height()), sans.copy(0, 0, 40, sans.height()));
    Key(VK_ESCAPE); // closes the list
    EXPECT_FALSE(combo->GetDroppedDown());
    EXPECT_TRUE(grid2->GetEditorMode());
}

TEST_F(PickerColumns, ColorColumnShowsColourBoxesWithNames)
{
    Click(grid2, kColor, 1);
    auto* combo = Editor<TNuvColorComboBox>(grid2);
    ASSERT_NE(combo, nullptr);
    // The link's own settings stay with it: the picker lists every table but HTML.
    EXPECT_EQ(combo->GetItems()->Count(), 87);
    OpenList(combo);
    struct Row {
        const char16_t* Name;
        QColor Box;
    };
    const Row rows[] = {{u"Red", QColor(255, 0, 0)}, {u"Lime", QColor(0, 255, 0)}, {u"Navy Blue", QColor(0, 0, 128)},
                        {u"Steel", QColor(181, 189, 204)}};
    for (const Row& r : rows) {
        SCOPED_TRACE(ToUtf8(r.Name));
        const QRect rect = ItemRect(combo, combo->GetItems()->IndexOf(r.Name));
        const QImage img = combo->view()->viewport()->grab(rect).toImage();
        EXPECT_EQ(img.pixelColor(20, img.height() / 2), r.Box);
        EXPECT_TRUE(HasInk(img, 42, img.width())); // the name
    }
}

TEST_F(PickerColumns, CountryColumnListsTheCountriesSortedByName)
{
    grid1->SetCells(kCountry, 1, u"Japan");
    Click(grid1, kCountry, 1);
    auto* combo = Editor<TNuvCountryComboBox>(grid1);
    ASSERT_NE(combo, nullptr);
    const TStrings& items = *combo->GetItems();
    EXPECT_GT(items.Count(), 240);
    EXPECT_LT(items.Count(), 260);
    for (Integer i = 1; i < items.Count(); ++i) EXPECT_LE(items.CompareStrings(items.Get(i - 1), items.Get(i)), 0);
    EXPECT_EQ(items.Get(0), u"Afghanistan");
    // The selected item still knows its record's place in the file.
    EXPECT_EQ(combo->GetElementNo(), CountryIndexByName(CountryTable, u"Japan"));
    EXPECT_EQ(combo->GetISOA2(), u"JP");
    EXPECT_EQ(combo->GetDropDownCount(), (200 - combo->GetHeight()) / combo->GetItemHeight());
}

// -- Bad input

TEST_F(PickerColumns, NamesThatNoListHoldsStayInTheirCells)
{
    test::MessageRecorder messages;
    struct Case {
        Integer Col;
        const char16_t* Cell;
    };
    for (const Case& c : {Case{kFont, u"Comic Nonexistent"}, Case{kColor, u"Octarine"}, Case{kFont, u"  "}}) {
        SCOPED_TRACE(ToUtf8(c.Cell));
        grid2->SetCells(c.Col, 5, c.Cell);
        Click(grid2, c.Col, 5);
        auto* combo = Editor<TNuvCustomComboBox>(grid2);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetItemIndex(), -1);
        Key(VK_RETURN);
        EXPECT_EQ(grid2->GetCells(c.Col, 5), c.Cell);
    }
    grid1->SetCells(kCountry, 5, u"Atlantis");
    Click(grid1, kCountry, 5);
    ASSERT_NE(Editor<TNuvCountryComboBox>(grid1), nullptr);
    Key(VK_TAB);
    EXPECT_EQ(grid1->GetCells(kCountry, 5), u"Atlantis");
    EXPECT_TRUE(messages.Messages().empty());
}

// The window starts in a folder whose data file is missing, empty, malformed or not a
// file at all: the first three are taken quietly, the last is reported; the country
// column lists the countries of the installed data file either way, and the file in the
// folder is never written.
TEST_F(PickerColumns, ABadCountryFileInTheCurrentFolderIsTolerated)
{
    CloseWindow();
    struct Case {
        const char* Name;
        const char* Content; // null: no file; "DIR": a folder of that name
        std::size_t Messages;
    };
    const Case cases[] = {
        {"missing", nullptr, 0},
        {"empty", "", 0},
        {"malformed", "<NuvCountries>\n<Country>\n<DisplayName>Nowhere", 0},
        {"not a file", "DIR", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::MessageRecorder messages;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("nuvcountry.xml"));
        const bool isFile = c.Content && std::string(c.Content) != "DIR";
        if (isFile) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.Content);
        } else if (c.Content) {
            ASSERT_TRUE(QDir().mkpath(file));
        }
        OpenDemoIn(folder.path());
        EXPECT_EQ(messages.Messages().size(), c.Messages);
        grid1->setFocus();
        Click(grid1, kCountry, 1);
        auto* combo = Editor<TNuvCountryComboBox>(grid1);
        ASSERT_NE(combo, nullptr);
        EXPECT_GT(combo->GetItems()->Count(), 240);
        Type(u"");
        Key(VK_DOWN);
        Key(VK_TAB);
        EXPECT_EQ(grid1->GetCells(kCountry, 1), u"Afghanistan");
        if (isFile) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray(c.Content));
        }
        CloseWindow();
    }
}

} // namespace

