// The font, colour and country pickers on a form, used with keys and from code.
#include "EditorsTestUtil.h"
#include "appearance/TarvikFolders.h"
#include "editors/TarvikColorComboBox.h"
#include "editors/TarvikCountryComboBox.h"
#include "editors/TarvikFontComboBox.h"
#include "globals/TarvikGlobals2.h"
#include "rtl/SettingsTestHelpers.h"
#include "support/FakeColorDialog.h"
#include "support/TempFiles.h"
#include <QDialog>
#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace tarvik::test {
namespace {

// Paints item Index of a picker as its list does, onto an image.
QImage PaintItem(TCustomComboBox& Box, Integer Index, TOwnerDrawState State = {}, int Width = 150)
{
    QImage img(Width, Box.GetItemHeight(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    Box.PaintItem(&p, QRect(0, 0, img.width(), img.height()), Index, State);
    p.end();
    return img;
}

// -- Font combo

class FontCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        First = F.Add<TTarvikEdit>(10);
        Box = F.Add<TNuvFontComboBox>(40);
        Box->SetOnChange([this](TObject*) { ++Changes; });
        F.Show();
    }
    Integer IndexOf(const String& Name) const { return Box->GetItems()->IndexOf(Name); }

    GlobalsGuard Guard;
    EditorForm F;
    TTarvikEdit* First = nullptr;
    TNuvFontComboBox* Box = nullptr;
    int Changes = 0;
};

TEST_F(FontCombo, ListsTheMachinesFamiliesSortedOnceItHasAParent)
{
    TNuvFontComboBox orphan(nullptr);
    EXPECT_EQ(orphan.GetItems()->Count(), 0);
    EXPECT_EQ(orphan.GetStyle(), csOwnerDrawFixed);
    EXPECT_TRUE(orphan.GetSorted());
    EXPECT_EQ(orphan.GetWidth(), 150);
    EXPECT_EQ(orphan.GetItemHeight(), 17);
    EXPECT_EQ(orphan.GetFontSample(), u"AaBb");
    EXPECT_EQ(orphan.GetShowBoxWidth(), 40);
    EXPECT_TRUE(orphan.GetShowBox() && orphan.GetShowBoxBorder());
    EXPECT_FALSE(orphan.GetShowStyledText());
    EXPECT_EQ(orphan.GetSelectedFont(), u"");

    const TStrings& items = *Box->GetItems();
    EXPECT_EQ(items.Count(), ScreenFontList().Count());
    for (Integer i = 1; i < items.Count(); ++i) EXPECT_LE(items.CompareStrings(items.Get(i - 1), items.Get(i)), 0);
    for (const char16_t* name : {u"DejaVu Sans", u"DejaVu Sans Mono", u"DejaVu Serif", u"Liberation Sans",
                                 u"Liberation Serif", u"Liberation Mono"})
        EXPECT_GE(IndexOf(name), 0) << ToUtf8(name);
    EXPECT_EQ(Box->GetItemIndex(), -1);
}

TEST_F(FontCombo, SelectedFontTakesOnlyAListedName)
{
    Box->SetSelectedFont(u"DejaVu Serif");
    EXPECT_EQ(Box->GetSelectedFont(), u"DejaVu Serif");
    EXPECT_EQ(Box->GetItemIndex(), IndexOf(u"DejaVu Serif"));
    for (const char16_t* name : {u"No Such Font", u"dejavu sans", u""}) {
        Box->SetSelectedFont(name);
        EXPECT_EQ(Box->GetSelectedFont(), u"DejaVu Serif") << ToUtf8(name);
        EXPECT_EQ(Box->GetText(), u"DejaVu Serif");
    }
    EXPECT_EQ(Changes, 0);

    // Filtered out: TrueType fonts leave, and the selection with them.
    Box->SetFontTypes({eftRaster, eftDevice, eftOther});
    EXPECT_EQ(Box->GetSelectedFont(), u"");
    EXPECT_EQ(Box->GetItemIndex(), -1);
    EXPECT_EQ(IndexOf(u"DejaVu Serif"), -1);
    Box->SetFontTypes(AllFontTypes);
    Box->SetFontPitches({efpFixed});
    EXPECT_EQ(IndexOf(u"DejaVu Serif"), -1);
    EXPECT_GE(IndexOf(u"Liberation Mono"), 0);
    Box->SetSelectedFont(u"DejaVu Serif"); // filtered out: ignored
    EXPECT_EQ(Box->GetSelectedFont(), u"");
}

TEST_F(FontCombo, TypingPicksAFontAndSelectedFontFollows)
{
    F.Focus(Box);
    EditorForm::Type(u"Liberation");
    EXPECT_EQ(Box->GetText(), u"Liberation Mono");
    EXPECT_EQ(Box->GetSelectedFont(), u"Liberation Mono");
    EXPECT_GE(Changes, 1);

    // Read-only: the user's pick snaps back, SelectedFont stays, OnChange still comes.
    Box->SetReadOnly(true);
    const int before = Changes;
    Box->showPopup();
    const int other = IndexOf(u"DejaVu Serif");
    Box->QComboBox::setCurrentIndex(other);
    emit Box->activated(other);
    Box->hidePopup();
    EXPECT_EQ(Box->GetText(), u"Liberation Mono");
    EXPECT_EQ(Box->GetSelectedFont(), u"Liberation Mono");
    EXPECT_EQ(Changes, before + 1);
}

TEST_F(FontCombo, ItemsShowTheSampleInTheirFontAndTheListColours)
{
    const Integer serif = IndexOf(u"DejaVu Serif"), mono = IndexOf(u"Liberation Mono");
    const QImage a = PaintItem(*Box, serif), b = PaintItem(*Box, mono);
    EXPECT_NE(a.copy(0, 0, 40, a.height()), b.copy(0, 0, 40, b.height()));
    const QColor list = ColorToQColor(ColorToRGB(clWindow));
    const QColor highlight = ColorToQColor(ColorToRGB(clHighlight));
    EXPECT_EQ(a.pixelColor(a.width() - 2, 1), list);

    // A selected item takes the highlight colours, also on a read-only combo.
    Box->SetReadOnly(true);
    const QImage sel = PaintItem(*Box, serif, {odSelected});
    EXPECT_EQ(sel.pixelColor(sel.width() - 2, 1), highlight);
    const QImage ro = PaintItem(*Box, serif);
    EXPECT_EQ(ro.pixelColor(ro.width() - 2, 1), QColor(240, 255, 255));
    Box->SetReadOnly(false);

    // Without the box the name starts at the left edge.
    auto firstInk = [](const QImage& Img) {
        for (int x = 0; x < Img.width(); ++x)
            for (int y = 0; y < Img.height(); ++y)
                if (Img.pixelColor(x, y).lightness() < 100) return x;
        return -1;
    };
    const int withBox = firstInk(PaintItem(*Box, serif));
    Box->SetShowBox(false);
    const int without = firstInk(PaintItem(*Box, serif));
    EXPECT_GE(withBox, 1);
    EXPECT_LT(without, 6);
    EXPECT_EQ(Box->GetShowBoxWidth(), 0);
}

// In a box narrower than its names the open list has room for the sample box and the
// longest name; the items' drawing alone knows that width.
TEST_F(FontCombo, TheOpenListShowsTheLongestNameWhole)
{
    Box->SetWidth(70);
    const QFontMetrics metrics(Box->GetFont()->ToQFont());
    int longest = 0;
    for (Integer i = 0; i < Box->GetItems()->Count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(QString::fromStdU16String(Box->GetItems()->Get(i))));
    ASSERT_GT(Box->GetShowBoxWidth() + longest, 70);
    Box->showPopup();
    Settle();
    EXPECT_GE(Box->view()->viewport()->width(), Box->GetShowBoxWidth() + longest);
    Box->hidePopup();
}

// -- Colour combo

class ColorCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        CustomColorList->Clear();
        First = F.Add<TTarvikEdit>(10);
        Box = F.Add<TNuvColorComboBox>(40);
        Box->SetOnChange([this](TObject*) { ++Changes; });
        F.Show();
    }
    void TearDown() override { CustomColorList->Clear(); }
    Integer Last() const { return Box->GetItems()->Count() - 1; }
    // The user picks item Index from the open list.
    void Pick(Integer Index)
    {
        Box->showPopup();
        Box->QComboBox::setCurrentIndex(Index);
        emit Box->activated(Index);
        Box->hidePopup();
        Settle();
    }

    GlobalsGuard Guard;
    FakeColorDialog Dialog{3}; // its answer comes back as ColorD
    EditorForm F;
    TTarvikEdit* First = nullptr;
    TNuvColorComboBox* Box = nullptr;
    int Changes = 0;
};

TEST_F(ColorCombo, ListsTheTablesSwitchedOn)
{
    EXPECT_EQ(Box->GetStyle(), csOwnerDrawFixed);
    EXPECT_EQ(Box->GetWidth(), 150);
    EXPECT_EQ(Box->GetItems()->Count(), 87);
    EXPECT_EQ(Box->GetItemIndex(), 0); // black, the start colour
    EXPECT_EQ(Box->GetText(), u"Black");
    Box->SetShowHTMLColors(true);
    EXPECT_EQ(Box->GetItems()->Count(), 227);
    Box->SetShowSystemColors(false);
    Box->SetShowAdditionalColors(false);
    Box->SetShowCustomColor(false);
    EXPECT_EQ(Box->GetItems()->Count(), 160);
    EXPECT_EQ(Box->GetText(), u"Black");
}

TEST_F(ColorCombo, SelectColorPicksTheFirstItemCarryingIt)
{
    Box->SetShowHTMLColors(true);
    Box->SetSelectColor(clRed);
    EXPECT_EQ(Box->GetText(), u"Red"); // not "Red (HTML)"
    Box->SetSelectColor(RGB(255, 99, 71));
    EXPECT_EQ(Box->GetText(), u"Tomato (HTML)");

    // A colour of no table: the custom entry, whose box shows it.
    Box->SetSelectColor(RGB(1, 2, 3));
    EXPECT_EQ(Box->GetItemIndex(), Last());
    EXPECT_EQ(Box->GetText(), u"Custom Colour ...");
    EXPECT_EQ(Box->ColorListObject()->ItemColor(Last()), RGB(1, 2, 3));
    const QImage custom = PaintItem(*Box, Last());
    EXPECT_EQ(custom.pixelColor(20, custom.height() / 2), QColor(1, 2, 3));
    EXPECT_EQ(Dialog.Calls, 0);
    EXPECT_EQ(Changes, 0);

    // Without the custom entry nothing carries it: no selection, and no table entry takes it.
    Box->SetShowCustomColor(false);
    const Integer count = Box->GetItems()->Count();
    const TColor lastBefore = Box->ColorListObject()->ItemColor(count - 1);
    Box->SetSelectColor(RGB(4, 5, 6));
    EXPECT_EQ(Box->GetSelectColor(), RGB(4, 5, 6));
    EXPECT_EQ(Box->GetItemIndex(), -1);
    EXPECT_EQ(Box->ColorListObject()->ItemColor(count - 1), lastBefore);
    EXPECT_EQ(Box->GetItems()->Get(count - 1), u"No Colour");
    EXPECT_EQ(Box->ColorListObject()->IndexOfColor(RGB(4, 5, 6)), -1);
    Box->SetSelectColor(clLime);
    EXPECT_EQ(Box->GetText(), u"Lime");
}

TEST_F(ColorCombo, PickingTheCustomEntryOpensTheDialog)
{
    Box->SetSelectColor(clRed);
    F.Focus(Box);

    // Confirmed: the entry carries the colour, the shared custom colours keep it.
    Pick(Last());
    EXPECT_EQ(Dialog.Calls, 1);
    EXPECT_EQ(Dialog.Shown, clRed);
    EXPECT_EQ(Box->GetSelectColor(), Dialog.Answer);
    EXPECT_EQ(Box->GetItemIndex(), Last());
    EXPECT_EQ(Box->ColorListObject()->ItemColor(Last()), Dialog.Answer);
    EXPECT_EQ(Changes, 1); // once, though the colour changed inside the change
    ASSERT_EQ(CustomColorList->Count(), 16);
    EXPECT_EQ(CustomColorList->Get(3), u"ColorD=0C2238");

    // Cancelled: SelectColor is the entry's colour as it was.
    Pick(9);
    EXPECT_EQ(Box->GetSelectColor(), clRed);
    Dialog.Confirm = false;
    Pick(Last());
    EXPECT_EQ(Dialog.Calls, 2);
    EXPECT_EQ(Box->GetSelectColor(), Dialog.Answer);

    // Read-only: no dialog, the selection snaps back and its colour stays.
    Dialog.Confirm = true;
    Pick(9);
    Box->SetReadOnly(true);
    Pick(Last());
    EXPECT_EQ(Dialog.Calls, 2);
    EXPECT_EQ(Box->GetItemIndex(), 9);
    EXPECT_EQ(Box->GetSelectColor(), clRed);
}

TEST_F(ColorCombo, ExecuteDialogReportsAConfirmedColour)
{
    Box->SetSelectColor(clBlue);
    EXPECT_TRUE(Box->ExecuteDialog());
    EXPECT_EQ(Box->GetSelectColor(), Dialog.Answer);
    EXPECT_EQ(Box->GetItemIndex(), Last());
    EXPECT_EQ(Changes, 1);
    Dialog.Confirm = false;
    EXPECT_FALSE(Box->ExecuteDialog());
    EXPECT_EQ(Changes, 1);
    Box->SetShowCustomColor(false);
    Dialog.Confirm = true;
    EXPECT_FALSE(Box->ExecuteDialog());
    EXPECT_EQ(Dialog.Calls, 2);
}

TEST_F(ColorCombo, TypingPicksAColourByName)
{
    F.Focus(Box);
    EditorForm::Type(u"Yel");
    EXPECT_EQ(Box->GetText(), u"Yellow");
    EXPECT_EQ(Box->GetSelectColor(), clYellow);
    EXPECT_EQ(Dialog.Calls, 0);
}

TEST_F(ColorCombo, ItemsShowTheirColourBoxAndName)
{
    Box->SetSelectColor(clYellow);
    const QImage img = PaintItem(*Box, Box->GetItemIndex());
    EXPECT_EQ(img.pixelColor(20, img.height() / 2), QColor(255, 255, 0));
    bool ink = false; // the name, right of the box
    for (int x = 42; x < img.width() && !ink; ++x)
        for (int y = 2; y < img.height() - 2 && !ink; ++y) ink = img.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(ink);
    // Styled text writes the name in its colour; text on colour fills the item.
    Box->SetTextOnColorBackground(true);
    const QImage onColour = PaintItem(*Box, Box->GetItemIndex());
    EXPECT_EQ(onColour.pixelColor(onColour.width() - 2, 1), QColor(255, 255, 0));
    Box->SetTextOnColorBackground(false);
    Box->SetShowBox(false);
    Box->SetShowStyledText(true);
    Box->SetSelectColor(clRed);
    const QImage styled = PaintItem(*Box, Box->GetItemIndex());
    bool red = false;
    for (int x = 0; x < styled.width() && !red; ++x)
        for (int y = 0; y < styled.height() && !red; ++y) {
            const QColor c = styled.pixelColor(x, y);
            red = c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_TRUE(red);
    // The markers have no colour to write in: their names stay readable.
    for (const char16_t* marker : {u"Default", u"No Colour"}) {
        const QImage img = PaintItem(*Box, Box->GetItems()->IndexOf(marker));
        bool ink = false;
        for (int x = 0; x < img.width() && !ink; ++x)
            for (int y = 0; y < img.height() && !ink; ++y) ink = img.pixelColor(x, y).lightness() < 100;
        EXPECT_TRUE(ink) << ToUtf8(marker);
    }
}

// A selection made from code carries the picker's value along, without side effects.
TEST(Pickers, ASelectionFromCodeCarriesTheValue)
{
    GlobalsGuard guard;
    FakeColorDialog dialog;
    EditorForm F;
    auto* font = F.Add<TNuvFontComboBox>(10);
    auto* color = F.Add<TNuvColorComboBox>(40);
    F.Show();
    font->SetItemIndex(font->GetItems()->IndexOf(u"DejaVu Serif"));
    EXPECT_EQ(font->GetSelectedFont(), u"DejaVu Serif");
    font->SetItemIndex(-1);
    EXPECT_EQ(font->GetSelectedFont(), u"");
    color->SetItemIndex(9);
    EXPECT_EQ(color->GetSelectColor(), clRed);
    color->SetItemIndexChange(true);
    color->SetItemIndex(color->GetItems()->Count() - 1); // the custom entry: no dialog from code
    EXPECT_EQ(dialog.Calls, 0);
    EXPECT_EQ(color->GetSelectColor(), color->ColorListObject()->ItemColor(color->GetItemIndex()));
}

// A list-style picker given the focus as soon as it exists (as a grid does with the
// editor it creates) keeps it once the event loop has run.
TEST(ListPickers, KeepTheFocusTheyAreGivenAtOnce)
{
    GlobalsGuard guard;
    EditorForm F;
    F.Add<TTarvikEdit>(10);
    F.Show();
    auto check = [&](TNuvCustomComboBox* Box) {
        Box->SetFocus();
        ASSERT_EQ(QApplication::focusWidget(), Box->Widget());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), Box->Widget());
    };
    check(F.Add<TNuvFontComboBox>(40));
    check(F.Add<TNuvColorComboBox>(70));
}

// A picker in a plain Qt window: given a parent it fills its list, and Tab and typing
// work as in any Qt layout.
TEST(PickerInPlainLayout, ColourComboFillsItselfAndTakesKeys)
{
    GlobalsGuard guard;
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    // Created in tab order: Qt's focus chain follows the order widgets join the window.
    auto* before = new QLineEdit(&window);
    auto* box = new TNuvColorComboBox(nullptr);
    box->SetParent(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(box->Widget());
    layout->addWidget(after);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(box->GetItems()->Count(), 87);
    box->SetFocus();
    Settle();
    EditorForm::Type(u"Na");
    EXPECT_EQ(box->GetText(), u"Navy Blue");
    EXPECT_EQ(box->GetSelectColor(), RGB(0, 0, 128));
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

// -- Country combo

constexpr const char* kCountries = R"(<?xml version="1.0"?>
<NuvCountries>
   <Country>
      <ISOA2>NL</ISOA2>
      <DisplayName>Netherlands</DisplayName>
   </Country>
   <Country>
      <ISOA2>AT</ISOA2>
      <DisplayName>Austria</DisplayName>
   </Country>
   <Country>
      <ISOA2>ZW</ISOA2>
      <DisplayName>Zimbabwe</DisplayName>
      <Capital>Harare</Capital>
   </Country>
   <Country>
      <ISOA2>BE</ISOA2>
      <DisplayName>Belgium</DisplayName>
   </Country>
</NuvCountries>
)";

// A private registry (so the install key is ours) and a folder for data files; the
// country table is emptied before and after.
class CountryCombo : public ::testing::Test, protected TempFiles {
protected:
    void SetUp() override { CountryTable.Clear(); }
    void TearDown() override { CountryTable.Clear(); }
    // Points the install key at Folder.
    void InstallFolder(const String& Folder)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(GetInstallRegKey(5), true));
        reg.WriteString(u"XMLDir", Folder);
        reg.CloseKey();
    }
    TNuvCountryComboBox* Make()
    {
        auto* box = F.Add<TNuvCountryComboBox>(40);
        F.Show();
        return box;
    }

    GlobalsGuard Guard;
    TempRegistry Registry;
    EditorForm F;
};

TEST_F(CountryCombo, ListsTheTableSortedAndKnowsEachRecordsPlace)
{
    WriteBytes(PathOf("nuvcountry.xml"), kCountries);
    InstallFolder(FromUtf8(fDir.path().toStdString()));
    TNuvCountryComboBox* box = Make();
    ASSERT_EQ(CountryTable.Count(), 4); // loaded from the install folder
    EXPECT_EQ(box->GetWidth(), 200);
    EXPECT_EQ(box->GetItems()->ToVector(), (std::vector<String>{u"Austria", u"Belgium", u"Netherlands", u"Zimbabwe"}));
    EXPECT_EQ(box->GetElementNo(), -1);
    EXPECT_EQ(box->GetCountry(), TNuvCountryRec{});

    struct Case {
        const char* Name;
        bool ByCode;
        const char16_t* Value;
        Integer Element;
        const char16_t* Text;
        Integer Item;
    };
    const Case cases[] = {
        {"name", false, u"Zimbabwe", 2, u"Zimbabwe", 3},
        {"name in lower case", false, u"belgium", 3, u"Belgium", 1},
        {"unknown name", false, u"Atlantis", -1, u"", -1},
        {"code", true, u"nl", 0, u"Netherlands", 2},
        {"unknown code", true, u"XX", -1, u"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.ByCode) box->SetISOA2(c.Value);
        else box->SetDisplayName(c.Value);
        EXPECT_EQ(box->GetElementNo(), c.Element);
        EXPECT_EQ(box->GetText(), c.Text);
        EXPECT_EQ(box->GetItemIndex(), c.Item);
        EXPECT_EQ(box->GetDisplayName(), c.Element < 0 ? u"" : String(c.Text));
    }
    box->SetDisplayName(u"Zimbabwe");
    EXPECT_EQ(box->GetCountry().Capital, u"Harare");
    EXPECT_EQ(box->GetISOA2(), u"ZW");

    // The user picks from the list: the current country follows.
    F.Focus(box);
    box->showPopup();
    box->QComboBox::setCurrentIndex(0);
    emit box->activated(0);
    box->hidePopup();
    EXPECT_EQ(box->GetElementNo(), 1);
    EXPECT_EQ(box->GetISOA2(), u"AT");
}

TEST_F(CountryCombo, DeletedRecordIsNotListedButCanBeCurrent)
{
    WriteBytes(PathOf("nuvcountry.xml"), kCountries);
    LoadCountries(CountryTable, PathOf("nuvcountry.xml"));
    CountryTable[0].Deleted = true;
    TNuvCountryComboBox* box = Make();
    EXPECT_EQ(box->GetItems()->Count(), 3);
    EXPECT_EQ(box->GetItems()->IndexOf(u"Netherlands"), -1);
    box->SetISOA2(u"NL");
    EXPECT_EQ(box->GetElementNo(), 0);
    EXPECT_EQ(box->GetText(), u"Netherlands");
    EXPECT_EQ(box->GetItemIndex(), -1);

    // A current country set before the list exists is selected once it is filled.
    TNuvCountryComboBox early(nullptr);
    early.SetDisplayName(u"Belgium");
    EXPECT_EQ(early.GetText(), u"Belgium");
    early.SetParent(F.Form);
    EXPECT_EQ(early.GetItemIndex(), early.GetItems()->IndexOf(u"Belgium"));
    early.SetParent(nullptr);
}

TEST_F(CountryCombo, InstallFolderDefaultsToTheProgramsFolder)
{
    // No install key: the data file installed beside the program.
    TNuvCountryComboBox* box = Make();
    EXPECT_GT(CountryTable.Count(), 240);
    EXPECT_EQ(box->GetItems()->Count(), CountryTable.Count());
    EXPECT_EQ(box->GetItems()->Get(0), u"Afghanistan");
    EXPECT_EQ(QFileInfo(QString::fromStdU16String(LinuxPath(InstallCountryFile()))).absolutePath(),
              QCoreApplication::applicationDirPath());
}

TEST_F(CountryCombo, MissingEmptyOrBrokenFilesGiveAnEmptyListQuietly)
{
    struct Case {
        const char* Name;
        const char* Content; // null: no file; "DIR": a folder in its place
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not xml", "\x01\x02 garbage \xff\xfe"},
        {"no container", "<Country><ISOA2>NL</ISOA2></Country>"},
        {"unreadable", "DIR"},
    };
    MessageRecorder messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFiles folder;
        const String file = folder.PathOf("nuvcountry.xml");
        if (c.Content && std::string(c.Content) == "DIR") ASSERT_TRUE(ForceDirectories(file));
        else if (c.Content) WriteBytes(file, c.Content);
        InstallFolder(folder.PathOf(""));
        CountryTable.Clear();
        auto* box = new TNuvCountryComboBox(F.Form);
        box->SetParent(F.Form);
        EXPECT_EQ(box->GetItems()->Count(), 0);
        EXPECT_EQ(box->GetElementNo(), -1);
        box->SetDisplayName(u"Austria");
        EXPECT_EQ(box->GetElementNo(), -1);
        delete box;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(CountryCombo, ReloadKeepsTheTableWhenTheFileHasNothingAndNeverWritesIt)
{
    const String good = PathOf("good.xml");
    WriteBytes(good, kCountries);
    LoadCountries(CountryTable, good);
    ASSERT_EQ(CountryTable.Count(), 4);

    TempFiles cwdFolder;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(QString::fromStdU16String(cwdFolder.PathOf("")));
    InstallFolder(PathOf("")); // the install folder holds no "nuvcountry.xml"
    struct Case {
        const char* Name;
        const char* Content;
        bool Reloaded;
        Integer Count;
    };
    const Case cases[] = {
        {"missing everywhere", nullptr, false, 4},
        {"empty", "", false, 4},
        {"malformed", "<NuvCountries><Country>", false, 4},
        {"two countries", "<NuvCountries>\n<Country>\n<ISOA2>FR</ISOA2>\n<DisplayName>France</DisplayName>\n"
                          "</Country>\n<Country>\n<DisplayName>Spain</DisplayName>\n</Country>\n</NuvCountries>\n",
         true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const String file = cwdFolder.PathOf("nuvcountry.xml");
        if (c.Content) WriteBytes(file, c.Content);
        const QByteArray before = c.Content ? ReadBytes(file) : QByteArray();
        EXPECT_EQ(ReloadCountryTable(), c.Reloaded);
        EXPECT_EQ(CountryTable.Count(), c.Count);
        if (c.Content) {
            EXPECT_EQ(ReadBytes(file), before);
        }
    }
    QDir::setCurrent(oldDir);
}

} // namespace
} // namespace tarvik::test
