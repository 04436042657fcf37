// The named colour tables of the colour pickers and their names in the message table.
#include "globals/TarvikGlobals2.h"
#include "globals/TarvikMessages.h"
#include "support/TestSupport.h"
#include <QColor>
#include <QString>
#include <gtest/gtest.h>

using namespace tarvik;

namespace {

// Red goes in the low byte, then green, then blue; for example, Rgb(255, 128, 128) is 0x8080FF.
constexpr Integer Rgb(int R, int G, int B) { return R | (G << 8) | (B << 16); }

TEST(ColorNames, TablesHoldTheirRowsInListOrder)
{
    struct Row {
        const TNuvNamedColor& Entry;
        const char16_t* Name;
        Integer Color;
    };
    // Sampled rows from each table, picked by index: the first and last rows and some in between.
    const Row rows[] = {
        {StandardColors[0], u"Black", Rgb(0, 0, 0)},
        {StandardColors[4], u"Navy Blue", Rgb(0, 0, 128)},
        {StandardColors[9], u"Red", Rgb(255, 0, 0)},
        {StandardColors[19], u"Medium Grey", Rgb(160, 160, 164)},
        {AdditionalColors[0], u"Pink", Rgb(255, 128, 128)},
        {AdditionalColors[11], u"Tick Green", Rgb(33, 161, 33)},
        {AdditionalColors[33], u"Steel", Rgb(181, 189, 204)},
        {SystemColors[0], u"Desktop Background", NuvSysColor(1)},
        {SystemColors[3], u"Gradient Active Caption", NuvSysColor(27)},
        {SystemColors[28], u"ScrollBar", NuvSysColor(0)},
        {SystemColors[29], u"HotLight", NuvSysColor(26)},
        {SystemColors[30], u"Default", NuvClDefault},
        {SystemColors[31], u"No Colour", NuvClNone},
        {HTMLColors[0], u"Alice Blue (HTML)", Rgb(240, 248, 255)},
        {HTMLColors[66], u"Light Golden Rod (HTML)", Rgb(250, 250, 210)},
        {HTMLColors[84], u"Medium Purple (HTML)", Rgb(147, 112, 216)},
        {HTMLColors[105], u"Pale Violet Red (HTML)", Rgb(216, 112, 147)},
        {HTMLColors[139], u"Yellow Green (HTML)", Rgb(154, 205, 50)},
    };
    // The name and the colour of each row are checked separately, so a row whose colour fails
    // still reports which name it was.
    for (const Row& r : rows) {
        EXPECT_EQ(r.Entry.Name, r.Name);
        EXPECT_EQ(r.Entry.Color, r.Color) << ToUtf8(r.Name);
    }
    EXPECT_EQ(CustomColorCaption, u"Custom Colour ...");
}

// Each HTML row is its keyword's colour: the name without " (HTML)" and blanks, grey
// written gray; two rows keep the suite's own slightly different values.
TEST(ColorNames, HTMLRowsAreTheirKeywordsColours)
{
    // Traced: "Light Golden Rod (HTML)" loses its 7-character suffix, then its blanks and case,
    // giving "lightgoldenrod". That is mapped to "lightgoldenrodyellow", whose colour Rgb(250,
    // 250, 210) matches the row.
    for (const TNuvNamedColor& row : HTMLColors) {
        QString keyword = QString::fromStdU16String(row.Name);
        ASSERT_TRUE(keyword.endsWith(QLatin1String(" (HTML)"))) << keyword.toStdString();
        keyword.chop(7);
        keyword = keyword.remove(u' ').toLower().replace(QLatin1String("grey"), QLatin1String("gray"));
        if (keyword == QLatin1String("lightgoldenrod")) keyword = QStringLiteral("lightgoldenrodyellow");
        const QColor c = QColor::fromString(keyword);
        ASSERT_TRUE(c.isValid()) << keyword.toStdString();
        Integer want = Rgb(c.red(), c.green(), c.blue());
        // These two rows are checked against the table's own values instead of the keyword colour.
        if (keyword == QLatin1String("mediumpurple")) want = Rgb(147, 112, 216);
        if (keyword == QLatin1String("palevioletred")) want = Rgb(216, 112, 147);
        EXPECT_EQ(row.Color, want) << keyword.toStdString();
    }
}

TEST(ColorNames, ATranslatedMessageTableRenamesTheColours)
{
    // The standard colour messages lie in table order from StandardColorName, so +9 is the entry
    // for StandardColors[9]. AdditionalColorNameLast names AdditionalColors[33].
    const auto red = static_cast<TNuvMsg>(static_cast<int>(TNuvMsg::StandardColorName) + 9);
    const auto steel = TNuvMsg::AdditionalColorNameLast;
    EXPECT_EQ(Msg(red), u"Red");
    EXPECT_EQ(Msg(steel), u"Steel");
    SetMsg(red, u"Rot");
    SetMsg(TNuvMsg::CustomColorCaption, u"Andere Farbe ...");
    // LoadColorNames copies the message texts into the tables' names and the custom caption,
    // leaving the colour values as they were.
    LoadColorNames();
    EXPECT_EQ(StandardColors[9].Name, u"Rot");
    EXPECT_EQ(StandardColors[9].Color, Rgb(255, 0, 0));
    EXPECT_EQ(CustomColorCaption, u"Andere Farbe ...");
    // The defaults are put back and reloaded, so later tests see the English names again.
    SetMsg(red, DefaultMsg(red));
    SetMsg(TNuvMsg::CustomColorCaption, DefaultMsg(TNuvMsg::CustomColorCaption));
    LoadColorNames();
    EXPECT_EQ(StandardColors[9].Name, u"Red");
    // The entries around the colour blocks keep their own texts.
    EXPECT_EQ(Msg(TNuvMsg::DenominatorZero), u"Denominator cannot be 0");
    EXPECT_EQ(Msg(TNuvMsg::DefaultRegPath), u"\\Software\\Nuv Consultancy");
}

} // namespace
