// The font lists of the machine and the list objects that fill and draw the font and
// colour pickers' items.
#include "EditorsTestUtil.h"
#include "editors/TarvikFontList.h"
#include "editors/TarvikListObjects.h"
#include "globals/TarvikGlobals2.h"
#include "support/FakeColorDialog.h"
#include <QImage>
#include <QPainter>
#include <array>
#include <set>

namespace tarvik::test {
namespace {

// Builds a font record with only the face name, pitch-and-family byte and character set filled in.
// The other fields keep whatever the record's default construction gives them, which is enough for
// the list code these tests drive.
TEnumLogFontExW FontRecord(const String& Face, Byte PitchAndFamily, Byte CharSet = ANSI_CHARSET_ID)
{
    TEnumLogFontExW elf;
    SetRecordText(elf.elfLogFont.lfFaceName, Face);
    elf.elfLogFont.lfPitchAndFamily = PitchAndFamily;
    elf.elfLogFont.lfCharSet = CharSet;
    return elf;
}

// -- Font items and lists

TEST(FontList, AFontReportedOncePerCharacterSetIsHeldOnce)
{
    TNuvFontList list;
    const TTextMetricW tm;
    // The first report of a family returns the new item. A second report of the same name with
    // another character set returns nullptr and adds nothing, so the list keeps one entry per
    // family name.
    EXPECT_NE(AddEnumeratedFont(list, FontRecord(u"Courier", FIXED_PITCH | FF_MODERN, ANSI_CHARSET_ID), tm,
                                TRUETYPE_FONTTYPE),
              nullptr);
    EXPECT_EQ(AddEnumeratedFont(list, FontRecord(u"Courier", FIXED_PITCH | FF_MODERN, 204), tm, TRUETYPE_FONTTYPE),
              nullptr);
    // The return value is not needed here. The raster Script font becomes the second entry, which
    // is why Count is 2 and FontIndex(u"Script") is 1.
    AddEnumeratedFont(list, FontRecord(u"Script", VARIABLE_PITCH | FF_SCRIPT), tm, RASTER_FONTTYPE);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->GetEnumLogFontEx().elfLogFont.lfCharSet, ANSI_CHARSET_ID); // the first report stays
    EXPECT_EQ(list.FontIndex(u"Script"), 1);
    EXPECT_EQ(list.FontIndex(u"script"), -1); // exact, case-sensitive
    EXPECT_TRUE(list.IsFontListed(u"Courier"));
    EXPECT_FALSE(list.IsFontListed(u"Courier New"));
    // An index past the end raises EListError rather than returning a null item, so callers must
    // stay within Count().
    EXPECT_THROW(list.Items(2), EListError);

    // A family name longer than the record's face name is kept whole.
    const String longName = u"Noto Sans Canadian Aboriginal Syllabics";
    // The trailing argument passes the family name separately from the record. The item keeps it
    // whole, while the record's face name holds only its first 31 characters, as the substr check
    // below shows. It lands at index 2, after Courier and Script.
    TNuvFontItem* item = AddEnumeratedFont(list, FontRecord(longName, VARIABLE_PITCH), tm, TRUETYPE_FONTTYPE, longName);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetFontName(), longName);
    EXPECT_EQ(RecordText(item->GetEnumLogFontEx().elfLogFont.lfFaceName), longName.substr(0, 31));
    EXPECT_EQ(list.FontIndex(longName), 2);
}

TEST(FontList, TypePitchAndFamilyFollowTheReportedBits)
{
    // Each row pairs the reported type bits and pitch-and-family byte with the enums the item
    // should derive from them.
    struct Case {
        Integer TypeBits;
        TNuvFontType Type;
        Byte PitchAndFamily;
        TNuvFontPitch Pitch;
        TNuvFontFamily Family;
    };
    // Only a single known type bit maps to Raster, Device or TrueType. Combined bits, zero and the
    // unknown bit 8 all give eftOther. A pitch value of 3 falls back to efpDefault. FF_DONTCARE,
    // and bytes carrying bits outside the known family values such as 0x60 or 0x14, give
    // effUnknown.
    const Case cases[] = {
        {RASTER_FONTTYPE, eftRaster, FIXED_PITCH | FF_MODERN, efpFixed, effModern},
        {DEVICE_FONTTYPE, eftDevice, VARIABLE_PITCH | FF_ROMAN, efpVariable, effRoman},
        {TRUETYPE_FONTTYPE, eftTrueType, DEFAULT_PITCH | FF_SWISS, efpDefault, effSwiss},
        {TRUETYPE_FONTTYPE | DEVICE_FONTTYPE, eftOther, 3 | FF_SCRIPT, efpDefault, effScript},
        {0, eftOther, VARIABLE_PITCH | FF_DECORATIVE, efpVariable, effDecorative},
        {8, eftOther, VARIABLE_PITCH | FF_DONTCARE, efpVariable, effUnknown},
        {RASTER_FONTTYPE, eftRaster, VARIABLE_PITCH | 0x60, efpVariable, effUnknown},
        {RASTER_FONTTYPE, eftRaster, VARIABLE_PITCH | 0x14, efpVariable, effUnknown},
    };
    for (const Case& c : cases) {
        // Combines both inputs into one traced number: type bits times 256 plus the byte. Because
        // the byte stays below 256, each row reports a distinct value.
        SCOPED_TRACE(c.TypeBits * 256 + c.PitchAndFamily);
        TNuvFontItem item;
        item.SetFontTypeInt(c.TypeBits);
        item.SetEnumLogFontEx(FontRecord(u"Face", c.PitchAndFamily));
        EXPECT_EQ(item.GetFontName(), u"Face");
        EXPECT_EQ(item.GetFontType(), c.Type);
        EXPECT_EQ(item.GetFontPitch(), c.Pitch);
        EXPECT_EQ(item.GetFontFamily(), c.Family);
    }
}

TEST(FontList, FamilyClassComesFromTheFontsOwnClassification)
{
    // FontFamilyClass reads an optional panose array, an IBM class byte and a fixed-pitch flag,
    // and returns an FF_ family value.
    struct Case {
        const char* Name;
        std::array<Byte, 10> Panose;
        bool HasPanose;
        Byte IBMClass;
        bool Fixed;
        Byte Want;
    };
    // Going by the case names, a usable panose decides the class, even against the IBM class, as
    // in "monospaced by panose" with IBM class 8. An all-zero panose, or none at all, falls back
    // to the IBM class. A set fixed flag gives FF_MODERN even when nothing else is known, and with
    // no information at all the result is FF_DONTCARE.
    const Case cases[] = {
        {"sans text", {2, 11, 6, 3, 3, 8, 4, 2, 2, 4}, true, 8, false, FF_SWISS},
        {"serif text", {2, 6, 6, 3, 5, 6, 5, 2, 2, 4}, true, 1, false, FF_ROMAN},
        {"monospaced by panose", {2, 11, 6, 9, 3, 8, 4, 2, 2, 4}, true, 8, false, FF_MODERN},
        {"fixed pitch", {2, 7, 3, 9, 2, 2, 5, 2, 4, 4}, true, 0, true, FF_MODERN},
        {"hand-written", {3, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true, 10, false, FF_SCRIPT},
        {"decorative", {4, 2, 2, 2, 2, 2, 2, 2, 2, 2}, true, 0, false, FF_DECORATIVE},
        {"symbol", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 12, false, FF_DECORATIVE},
        {"flared sans", {2, 14, 5, 2, 5, 3, 6, 2, 2, 4}, true, 0, false, FF_SWISS},
        {"no panose, IBM serif", {}, false, 4, false, FF_ROMAN},
        {"panose any, IBM sans", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 8, false, FF_SWISS},
        {"panose any, IBM script", {}, false, 10, false, FF_SCRIPT},
        {"nothing known", {}, false, 0, false, FF_DONTCARE},
        {"nothing known, fixed", {}, false, 0, true, FF_MODERN},
    };
    // A null pointer stands for no panose at all, which is a different input from the all-zero
    // array of the "panose any" case.
    for (const Case& c : cases)
        EXPECT_EQ(FontFamilyClass(c.HasPanose ? c.Panose.data() : nullptr, c.IBMClass, c.Fixed), c.Want) << c.Name;
}

// The families the project's font packages install, as this machine reports them.
TEST(FontList, ScreenListHoldsTheMachinesFamiliesOnce)
{
    // ScreenFontList hands out a reference to one process-wide list, and the address comparison
    // below checks that a second call returns the same object.
    const TNuvFontList& screen = ScreenFontList();
    ASSERT_GT(screen.Count(), 0);
    EXPECT_EQ(&ScreenFontList(), &screen); // filled once per process
    // A failed set insertion means a family name occurs twice, and the message names it.
    std::set<String> names;
    for (Integer i = 0; i < screen.Count(); ++i)
        EXPECT_TRUE(names.insert(screen.Items(i)->GetFontName()).second) << ToUtf8(screen.Items(i)->GetFontName());

    struct Want {
        const char16_t* Name;
        TNuvFontPitch Pitch;
        TNuvFontFamily Family;
    };
    const Want wants[] = {
        {u"DejaVu Sans", efpVariable, effSwiss},       {u"DejaVu Serif", efpVariable, effRoman},
        {u"DejaVu Sans Mono", efpFixed, effModern},    {u"Liberation Sans", efpVariable, effSwiss},
        {u"Liberation Serif", efpVariable, effRoman},  {u"Liberation Mono", efpFixed, effModern},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(ToUtf8(w.Name));
        // A negative index means the family is missing. The ASSERT stops this row before Items(i)
        // would throw.
        const Integer i = screen.FontIndex(w.Name);
        ASSERT_GE(i, 0);
        const TNuvFontItem& item = *screen.Items(i);
        EXPECT_EQ(item.GetFontType(), eftTrueType);
        EXPECT_EQ(item.GetFontPitch(), w.Pitch);
        EXPECT_EQ(item.GetFontFamily(), w.Family);
        // The filled text metric must be self-consistent: ascent plus descent equals the height.
        // Its family nibble must match the log font's, its TrueType flag must be set, and the
        // style name must not be empty.
        const TTextMetricW& tm = item.GetTextMetric();
        EXPECT_GT(tm.tmHeight, 0);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, item.GetEnumLogFontEx().elfLogFont.lfPitchAndFamily & 0xF0);
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0, true);
        EXPECT_EQ(RecordText(item.GetEnumLogFontEx().elfStyle).empty(), false);
    }

    // Generic names that only stand for another family are no fonts of their own.
    for (const char16_t* generic : {u"Sans Serif", u"Serif", u"Monospace"})
        EXPECT_EQ(screen.FontIndex(generic), -1) << ToUtf8(generic);

    // Qt prints with the display's fonts: the printer holds the same families.
    const TNuvFontList& printer = PrinterFontList();
    // With equal counts and every printer name found in the screen list, which holds each name
    // once, the printer list names the same families.
    ASSERT_EQ(printer.Count(), screen.Count());
    for (Integer i = 0; i < printer.Count(); ++i) EXPECT_TRUE(screen.IsFontListed(printer.Items(i)->GetFontName()));
}

// -- List objects

// The process-wide font lists with test fonts added for one test.
class FontListObject : public ::testing::Test {
protected:
    // Copies both process-wide lists before adding test fonts to the lists themselves. That way
    // TNuvFontListObject, which reads those lists, sees the test fonts. TearDown assigns the
    // copies back so later tests see the machine's lists unchanged.
    void SetUp() override
    {
        fScreen.Assign(ScreenFontList());
        fPrinter.Assign(PrinterFontList());
        // The fonts below pass a default text metric. Only their names, pitch and type bits matter
        // to the filters tested here.
        const TTextMetricW tm;
        // Both lists: an outline font that is also a device font (counts as other).
        AddEnumeratedFont(ScreenFontList(), FontRecord(u"Zz Device Outline", VARIABLE_PITCH), tm,
                          TRUETYPE_FONTTYPE | DEVICE_FONTTYPE);
        AddEnumeratedFont(PrinterFontList(), FontRecord(u"Zz Device Outline", VARIABLE_PITCH), tm,
                          TRUETYPE_FONTTYPE | DEVICE_FONTTYPE);
        // The printer alone: a resident fixed-pitch font.
        AddEnumeratedFont(PrinterFontList(), FontRecord(u"Zz Printer Only", FIXED_PITCH), tm, DEVICE_FONTTYPE);
    }
    void TearDown() override
    {
        ScreenFontList().Assign(fScreen);
        PrinterFontList().Assign(fPrinter);
    }
    static std::vector<String> Names(const TStrings& Items) { return Items.ToVector(); }
    // Counts exact, case-sensitive matches; each comparison adds 0 or 1.
    static Integer Occurrences(const TStrings& Items, const String& Name)
    {
        Integer n = 0;
        for (Integer i = 0; i < Items.Count(); ++i) n += Items.Get(i) == Name;
        return n;
    }

    // The string list the list object under test fills, fresh for each test.
    TStringList items;

private:
    TNuvFontList fScreen, fPrinter;
};

TEST_F(FontListObject, FiltersByDeviceTypeAndPitch)
{
    // The object starts with every device, type and pitch allowed, "AaBb" as sample text and a
    // 40-pixel box.
    TNuvFontListObject obj(&items);
    EXPECT_EQ(obj.GetDevices(), AllDevices);
    EXPECT_EQ(obj.GetFontTypes(), AllFontTypes);
    EXPECT_EQ(obj.GetFontPitches(), AllFontPitches);
    EXPECT_EQ(obj.GetFontSample(), u"AaBb");
    EXPECT_EQ(obj.GetShowBoxWidth(), 40);

    obj.PopulateComboBox();
    // Names in both lists once; the printer's own ones after the screen's.
    EXPECT_EQ(Occurrences(items, u"Zz Device Outline"), 1);
    EXPECT_EQ(Occurrences(items, u"DejaVu Sans"), 1);
    EXPECT_EQ(items.Get(items.Count() - 1), u"Zz Printer Only");
    // Zz Device Outline is already in the screen list, so only Zz Printer Only adds to the screen
    // count. This rests on the printer list otherwise holding the screen's families, as the
    // previous test checks.
    EXPECT_EQ(items.Count(), ScreenFontList().Count() + 1);

    struct Case {
        const char* Name;
        TNuvDevices Devices;
        TNuvFontTypes Types;
        TNuvFontPitches Pitches;
        std::vector<const char16_t*> In, Out;
    };
    // A TrueType-plus-device font counts as eftOther, so leaving eftOther out drops Zz Device
    // Outline. A single device limits the names to that device's list, and an empty device set
    // lists nothing.
    const std::vector<Case> cases = {
        {"no other type", AllDevices, {eftTrueType, eftRaster, eftDevice}, AllFontPitches,
         {u"DejaVu Sans", u"Zz Printer Only"}, {u"Zz Device Outline"}},
        {"screen only", {edScreen}, AllFontTypes, AllFontPitches, {u"Zz Device Outline", u"Liberation Mono"},
         {u"Zz Printer Only"}},
        {"printer devices only", {edPrinter}, {eftDevice}, AllFontPitches, {u"Zz Printer Only"},
         {u"DejaVu Sans", u"Zz Device Outline"}},
        {"fixed pitch", AllDevices, AllFontTypes, {efpFixed},
         {u"DejaVu Sans Mono", u"Liberation Mono", u"Zz Printer Only"}, {u"DejaVu Sans", u"Zz Device Outline"}},
        {"no device", {}, AllFontTypes, AllFontPitches, {}, {u"DejaVu Sans"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        obj.SetDevices(c.Devices);
        obj.SetFontTypes(c.Types);
        obj.SetFontPitches(c.Pitches);
        // Each pass refills the items. The checks for exactly one occurrence show that a repeat
        // call replaces the list rather than appending to it.
        obj.PopulateComboBox();
        for (const char16_t* n : c.In) EXPECT_EQ(Occurrences(items, n), 1) << ToUtf8(n);
        for (const char16_t* n : c.Out) EXPECT_EQ(Occurrences(items, n), 0) << ToUtf8(n);
    }
}

TEST(ListObject, ShowBoxSwitchesTheBoxWidth)
{
    TStringList items;
    TNuvGenListObject obj(&items);
    struct Step {
        Integer WidthBefore;
        bool Show;
        Integer WidthAfter;
    };
    // SetShowBox(false) zeroes the width. SetShowBox(true) keeps a positive width but puts back 40
    // when the width is 0, and GetShowBox is true exactly when the width is positive.
    const Step steps[] = {{40, false, 0}, {0, true, 40}, {25, true, 25}, {25, false, 0}, {0, false, 0}, {55, true, 55}};
    for (const Step& s : steps) {
        obj.SetShowBoxWidth(s.WidthBefore);
        obj.SetShowBox(s.Show);
        EXPECT_EQ(obj.GetShowBoxWidth(), s.WidthAfter);
        EXPECT_EQ(obj.GetShowBox(), s.WidthAfter > 0);
    }
    // Off and on again: the standard box, whatever the width was.
    obj.SetShowBoxWidth(17);
    obj.SetShowBox(false);
    obj.SetShowBox(true);
    // Turning the box off sets the width from 17 to 0, so turning it on again finds 0 and restores
    // 40.
    EXPECT_EQ(obj.GetShowBoxWidth(), 40);
}

TEST(ColorListObject, PopulatesTheTablesSwitchedOn)
{
    TStringList items;
    TNuvColorListObject obj(&items);
    struct Case {
        bool Html, Additional, System, Custom;
        Integer Count;
    };
    // The counts give the table sizes. With everything off the list holds the 20 standard colours.
    // HTML alone gives 160, so HTML adds 140. Additional plus custom gives 55 and all but HTML
    // gives 87, so system adds 32. Additional holds 34 (Pink at 160, Desktop Background at 194)
    // and the custom entry is 1, for 20+140+34+32+1 = 227.
    const Case cases[] = {
        {false, true, true, true, 87}, {true, true, true, true, 227}, {false, false, false, false, 20},
        {true, false, false, false, 160}, {false, true, false, true, 55},
    };
    for (const Case& c : cases) {
        obj.SetShowHTMLColors(c.Html);
        obj.SetShowAdditionalColors(c.Additional);
        obj.SetShowSystemColors(c.System);
        obj.SetShowCustomColor(c.Custom);
        obj.PopulateComboBox();
        EXPECT_EQ(items.Count(), c.Count);
    }
    // Standard, HTML, additional, system, custom.
    obj.SetShowHTMLColors(true);
    obj.SetShowAdditionalColors(true);
    obj.SetShowSystemColors(true);
    obj.SetShowCustomColor(true);
    obj.PopulateComboBox();
    // Entries follow the order standard 0–19, HTML 20–159, additional 160–193, system 194–225,
    // then the custom entry at 226.
    EXPECT_EQ(items.Get(0), u"Black");
    EXPECT_EQ(items.Get(20), u"Alice Blue (HTML)");
    EXPECT_EQ(items.Get(160), u"Pink");
    EXPECT_EQ(items.Get(194), u"Desktop Background");
    EXPECT_EQ(items.Get(226), u"Custom Colour ...");
    // Index 9 is the standard Red; later tests draw this item. The last two system entries map to
    // clDefault and clNone.
    EXPECT_EQ(obj.ItemColor(9), clRed);
    EXPECT_EQ(obj.ItemColor(225), clNone);
    EXPECT_EQ(obj.ItemColor(224), clDefault);
    EXPECT_EQ(obj.ItemColor(205), clWindow);
}

TEST(ColorListObject, TheCustomEntryCarriesAnUnlistedSelectColor)
{
    TStringList items;
    TNuvColorListObject obj(&items);
    obj.SetSelectColor(clRed);
    obj.PopulateComboBox();
    // The select colour red is already listed, so the custom entry carries clBlack and
    // IndexOfColor finds red at its own index 9.
    EXPECT_EQ(obj.ItemColor(items.Count() - 1), clBlack); // red is listed: nothing extra
    EXPECT_EQ(obj.IndexOfColor(clRed), 9);

    obj.SetSelectColor(RGB(1, 2, 3));
    obj.PopulateComboBox();
    // An unlisted select colour is carried by the custom entry, so IndexOfColor resolves it to the
    // last item.
    EXPECT_EQ(obj.ItemColor(items.Count() - 1), RGB(1, 2, 3));
    EXPECT_EQ(obj.IndexOfColor(RGB(1, 2, 3)), items.Count() - 1);
}

TEST(ColorListObject, DialogRunsOnlyForTheCustomEntry)
{
    // The fake records how it was called (Calls, Shown, ShownCustom) and returns Answer when
    // Confirm is set.
    FakeColorDialog dialog;
    TStringList items;
    TNuvColorListObject obj(&items);
    ASSERT_NE(obj.ColorDialog(), nullptr);
    // The object owns a colour dialog, set up with full open, solid colour and any colour options.
    EXPECT_EQ(obj.ColorDialog()->GetOptions(), (TColorDialogOptions{cdFullOpen, cdSolidColor, cdAnyColor}));
    obj.SetSelectColor(clRed);

    obj.SetShowCustomColor(false);
    obj.PopulateComboBox();
    // Without the custom entry ExecDialog returns false and never opens the dialog.
    EXPECT_FALSE(obj.ExecDialog());
    EXPECT_EQ(dialog.Calls, 0);
    EXPECT_EQ(obj.GetSelectColor(), clRed);

    obj.SetShowCustomColor(true);
    obj.PopulateComboBox();
    dialog.Confirm = false;
    // A declined dialog is shown with the current select colour and leaves that colour unchanged.
    EXPECT_FALSE(obj.ExecDialog());
    EXPECT_EQ(dialog.Calls, 1);
    EXPECT_EQ(dialog.Shown, clRed);
    EXPECT_EQ(obj.GetSelectColor(), clRed);

    dialog.Confirm = true;
    // A confirmed dialog makes its answer the select colour and puts it on the custom entry.
    EXPECT_TRUE(obj.ExecDialog());
    EXPECT_EQ(obj.GetSelectColor(), dialog.Answer);
    EXPECT_EQ(obj.ItemColor(items.Count() - 1), dialog.Answer);

    // The custom colours go in from the list and come back from the dialog.
    TStringList custom;
    // The hex digits are read in pairs as red, green, blue: FF8000 becomes RGB(255, 128, 0) in
    // slot B, index 1. Slot A, not given, reaches the dialog as clNone.
    custom.Add(u"ColorB=FF8000");
    EXPECT_TRUE(obj.ExecDialogEnh(custom));
    EXPECT_EQ(dialog.ShownCustom[1], RGB(255, 128, 0));
    EXPECT_EQ(dialog.ShownCustom[0], clNone);
    // Afterwards the list holds all 16 slots, written back from the dialog's custom colours. Slot
    // A now holds what the fake returned, and slot B keeps its value.
    ASSERT_EQ(custom.Count(), 16);
    EXPECT_EQ(custom.Get(0), u"ColorA=0C2238");
    EXPECT_EQ(custom.Get(1), u"ColorB=FF8000");
}

// -- Drawing: the item rectangle of a list, drawn through a canvas onto an image.

class ItemPicture {
public:
    // Members are initialized in declaration order, not initializer order. The image must come
    // before the painter opened on it, and the painter before the canvas that draws through it, so
    // the field order below must stay as it is.
    explicit ItemPicture(Integer Width = 150, Integer Height = 17)
        : Image(White(Width, Height)), fPainter(&Image), Canvas(&fPainter)
    {
        Canvas.GetBrush()->SetColor(clWhite);
        Canvas.GetFont()->SetColor(clBlack);
    }
    TRect Rect() const { return Bounds(0, 0, Image.width(), Image.height()); }
    QColor At(int X, int Y) const { return Image.pixelColor(X, Y); }
    // Copies the columns Left up to but not including Right, at full height.
    QImage Region(int Left, int Right) const { return Image.copy(Left, 0, Right - Left, Image.height()); }
    // Ends painting so that pixel reads see everything drawn. Each test calls this before At or
    // Region.
    void End() { fPainter.end(); }

    QImage Image;

    static QImage White(Integer Width, Integer Height)
    {
        QImage img(Width, Height, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    }

private:
    QPainter fPainter;

public:
    TCanvas Canvas;
};

TEST(ColorListObject, DrawsAFramedColourBoxAndMovesTheTextPastIt)
{
    TStringList items;
    TNuvColorListObject obj(&items);
    obj.PopulateComboBox();
    struct Case {
        const char* Name;
        bool Border, Selected, OnColour;
        QColor Frame, Inside, Beyond;
    };
    const QColor red(255, 0, 0), white(255, 255, 255);
    // System colours go through ColorToRGB to get the concrete RGB the drawing produced.
    const QColor windowText = ColorToQColor(ColorToRGB(clWindowText));
    const QColor window = ColorToQColor(ColorToRGB(clWindow));
    // With a border the frame pixel is the window text colour, or the window colour on a selected
    // item. Without one the box is all item colour. Text on colour also fills the text area beyond
    // the box with the item colour and leaves the brush set to it.
    const Case cases[] = {
        {"framed", true, false, false, windowText, red, white},
        {"framed, selected", true, true, false, window, red, white},
        {"no frame", false, false, false, red, red, white},
        {"text on colour", true, false, true, windowText, red, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        obj.SetShowBoxBorder(c.Border);
        obj.SetTextOnColorBackground(c.OnColour);
        ItemPicture pic;
        TRect r = pic.Rect();
        TOwnerDrawState state;
        if (c.Selected) state.Include(odSelected);
        // After drawing, DrawBox moves r.Left past the 40-pixel box, so the caller writes the text
        // from there.
        obj.DrawBox(pic.Canvas, 9, r, state); // "Red"
        EXPECT_EQ(r.Left, 40);
        EXPECT_EQ(ColorToQColor(pic.Canvas.GetBrush()->GetColor()), c.OnColour ? red : white);
        pic.End();
        EXPECT_EQ(pic.At(1, 8), c.Frame);
        EXPECT_EQ(pic.At(20, 8), c.Inside);
        EXPECT_EQ(pic.At(38, 8), c.Inside);
        EXPECT_EQ(pic.At(100, 8), c.Beyond);
    }
}

// Renders the font box of one family.
QImage FontBox(const String& Family, bool StyledText = false)
{
    TStringList items;
    items.Add(Family);
    TNuvFontListObject obj(&items);
    obj.SetShowStyledText(StyledText);
    ItemPicture pic;
    pic.Canvas.GetFont()->SetName(u"DejaVu Sans");
    pic.Canvas.GetFont()->SetHeight(-11);
    TRect r = pic.Rect();
    obj.DrawBox(pic.Canvas, 0, r, {});
    EXPECT_EQ(r.Left, 40);
    // The canvas writes the name in its own font again, unless the text is styled.
    EXPECT_EQ(pic.Canvas.GetFont()->GetName(), StyledText ? Family : u"DejaVu Sans");
    pic.End();
    return pic.Region(0, 40);
}

TEST(FontBoxDrawing, SampleIsDrawnInTheItemsOwnFont)
{
    // Different families give different boxes. Styled text changes only the font left on the
    // canvas, not the box itself.
    const QImage serif = FontBox(u"DejaVu Serif"), mono = FontBox(u"Liberation Mono"), sans = FontBox(u"DejaVu Sans");
    EXPECT_NE(serif, mono);
    EXPECT_NE(serif, sans);
    EXPECT_NE(mono, sans);
    EXPECT_EQ(serif, FontBox(u"DejaVu Serif", true));
    // Something was written inside the frame.
    bool ink = false;
    // Scans inside the frame for any dark pixel, with lightness below 128, as evidence that the
    // sample was drawn.
    for (int x = 3; x < 38 && !ink; ++x)
        for (int y = 3; y < 14 && !ink; ++y) ink = serif.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(ink);

    // Without a box nothing is drawn and the text starts at the left edge; a styled
    // text still gets the item's font.
    TStringList items;
    items.Add(u"DejaVu Serif");
    TNuvFontListObject obj(&items);
    obj.SetShowBox(false);
    obj.SetShowStyledText(true);
    ItemPicture pic;
    TRect r = pic.Rect();
    obj.DrawBox(pic.Canvas, 0, r, {});
    // With the box off, DrawBox leaves r.Left at 0 and draws nothing, so row 8 stays white across
    // the whole width.
    EXPECT_EQ(r.Left, 0);
    EXPECT_EQ(pic.Canvas.GetFont()->GetName(), u"DejaVu Serif");
    pic.End();
    for (int x = 0; x < pic.Image.width(); ++x) ASSERT_EQ(pic.At(x, 8), QColor(Qt::white));
}

} // namespace
} // namespace tarvik::test
