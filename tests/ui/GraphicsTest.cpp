// Colour values and their Qt mapping, fonts, and the canvas drawing into an image.
#include "UiTestUtil.h"
#include "support/TestPaths.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Graphics.h"
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tarvik;

// A TColor keeps red in its low byte: RGB(1, 2, 3) is 0x030201, clRed is 0x0000FF and clNavy, blue
// 128, is 0x800000.
TEST(Colors, ValuesMapToRgbAndThePalette)
{
    EXPECT_EQ(RGB(1, 2, 3), 0x030201);
    EXPECT_EQ(clRed, 0x0000FF);
    EXPECT_EQ(clNavy, 0x800000);
    EXPECT_EQ(clBtnFace, static_cast<TColor>(0xFF00000F));
    // System colours have 0xFF in the top byte, as clBtnFace shows. clNone and clDefault are
    // special values, but not system colours.
    EXPECT_TRUE(IsSystemColor(clWindow));
    EXPECT_FALSE(IsSystemColor(clNone));
    EXPECT_FALSE(IsSystemColor(clDefault));

    // ColorToRGB returns plain colours and clNone unchanged, and resolves system colours from the
    // application palette. The table gives the group and role for each; clGrayText is the only one
    // read from the Disabled group.
    EXPECT_EQ(ColorToRGB(clSkyBlue), clSkyBlue);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    const QPalette pal = QGuiApplication::palette();
    const struct {
        TColor Color;
        QPalette::ColorGroup Group;
        QPalette::ColorRole Role;
    } system[] = {
        {clWindow, QPalette::Active, QPalette::Base},
        {clWindowText, QPalette::Active, QPalette::Text},
        {clBtnFace, QPalette::Active, QPalette::Button},
        {clBtnShadow, QPalette::Active, QPalette::Dark},
        {clBtnHighlight, QPalette::Active, QPalette::Light},
        {clHighlight, QPalette::Active, QPalette::Highlight},
        {clHighlightText, QPalette::Active, QPalette::HighlightedText},
        {clGrayText, QPalette::Disabled, QPalette::Text},
        {clInfoBk, QPalette::Active, QPalette::ToolTipBase},
        {cl3DDkShadow, QPalette::Active, QPalette::Shadow},
        {cl3DLight, QPalette::Active, QPalette::Midlight},
    };
    for (const auto& s : system) {
        SCOPED_TRACE(s.Color);
        EXPECT_EQ(ColorToRGB(s.Color), QColorToColor(pal.color(s.Group, s.Role)));
        // ColorToQColor must give the same palette colour as ColorToRGB.
        EXPECT_EQ(QColorToColor(ColorToQColor(s.Color)), QColorToColor(pal.color(s.Group, s.Role)));
    }

    EXPECT_EQ(ColorToQColor(RGB(10, 20, 30)), QColor(10, 20, 30));
    EXPECT_EQ(QColorToColor(QColor(10, 20, 30)), RGB(10, 20, 30));
    // clNone becomes a fully transparent colour and clDefault an invalid one, so the two stay
    // distinct in Qt.
    EXPECT_EQ(ColorToQColor(clNone).alpha(), 0);
    EXPECT_FALSE(ColorToQColor(clDefault).isValid());
}

TEST(Fonts, SizeAndHeightAndOneNoticePerChange)
{
    TFont font;
    int changes = 0;
    font.SetOnChange([&](TObject*) { ++changes; });
    font.SetSize(8);
    // The expected pairs fit points × 96 / 72 in pixels, with height negative: 8 × 96 / 72 = 10.67
    // rounds to 11, and 16 × 72 / 96 = 12.
    EXPECT_EQ(font.GetHeight(), -11);
    font.SetHeight(-16);
    EXPECT_EQ(font.GetSize(), 12);
    font.SetStyle({fsBold, fsUnderline});
    font.SetStyle({fsBold, fsUnderline});
    font.SetColor(clRed);
    // The test expects three notices from these five setter calls; the repeated SetStyle with an
    // equal set is one call that adds none.
    EXPECT_EQ(changes, 3);
    // The two styles occupy bits 0 and 2 of the mask: 1 + 4 = 5.
    EXPECT_EQ(font.GetStyle().Mask(), 5u);

    QFont q = font.ToQFont();
    // The absolute value of the height becomes the pixel size: -16 gives 16.
    EXPECT_EQ(q.pixelSize(), 16);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.italic());

    TFont copy;
    copy.SetOnChange([&](TObject*) { ++changes; });
    copy.Assign(font);
    copy.Assign(font); // equal: no notice
    // The first Assign changes copy and raises its notice once. The second finds them equal and
    // adds nothing, taking the count from 3 to 4.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(copy.SameAs(font));
}

TEST(Fonts, ClassicUiFacesWithoutALocalMatchUseLiberationSans)
{
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "Liberation Sans is not installed";
    TFont font;
    for (const char16_t* face : {u"MS Sans Serif", u"tahoma", u"MS Shell Dlg 2", u"Segoe UI"}) {
        font.SetName(face);
        // A face counts as installed without regard to case ("tahoma"). Classic faces that are not
        // installed map to Liberation Sans in the Qt font only.
        const QString expected = installed.contains(QString::fromUtf16(face), Qt::CaseInsensitive)
                                     ? QString::fromUtf16(face)
                                     : QStringLiteral("Liberation Sans");
        EXPECT_EQ(font.ToQFont().family(), expected) << ToUtf8(face);
        EXPECT_EQ(font.GetName(), face); // the name stays as set
    }
    // Names outside the classic list reach the Qt font unchanged.
    for (const char16_t* face : {u"DejaVu Sans", u"Courier New", u"Verdana"}) {
        font.SetName(face);
        EXPECT_EQ(font.ToQFont().family(), QString::fromUtf16(face)) << ToUtf8(face);
    }
}

namespace {

class CanvasTest : public ::testing::Test {
protected:
    // A white 20×20 image with a painter kept open; the canvas draws through that painter.
    CanvasTest() : Image(20, 20, QImage::Format_ARGB32)
    {
        Image.fill(Qt::white);
        Painter = std::make_unique<QPainter>(&Image);
        Canvas = std::make_unique<TCanvas>(Painter.get());
    }
    TColor Pixel(int X, int Y)
    {
        // Ending the painter makes sure its drawing is in the image before a pixel is read, and
        // begin resumes drawing for the next step.
        Painter->end();
        TColor c = QColorToColor(Image.pixelColor(X, Y));
        Painter->begin(&Image);
        return c;
    }
    QImage Image;
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<TCanvas> Canvas;
};

} // namespace

TEST_F(CanvasTest, RectanglesExcludeTheirRightAndBottomEdges)
{
    Canvas->GetBrush()->SetColor(clRed);
    // FillRect covers columns and rows 2 to 4; 5 is outside.
    Canvas->FillRect(Rect(2, 2, 5, 5));
    Canvas->GetBrush()->SetColor(clBlue);
    // The frame covers the edge pixels 10 and 14 and leaves the inside, such as 12, untouched.
    Canvas->FrameRect(Rect(10, 10, 15, 15));
    Canvas->GetBrush()->SetStyle(bsClear);
    Canvas->FillRect(Rect(0, 15, 20, 20)); // a clear brush fills nothing
    EXPECT_EQ(Pixel(2, 2), clRed);
    EXPECT_EQ(Pixel(4, 4), clRed);
    EXPECT_EQ(Pixel(5, 5), clWhite);
    EXPECT_EQ(Pixel(10, 10), clBlue);
    EXPECT_EQ(Pixel(14, 14), clBlue);
    EXPECT_EQ(Pixel(12, 12), clWhite);
    EXPECT_EQ(Pixel(15, 15), clWhite);
    EXPECT_EQ(Pixel(0, 17), clWhite);
}

TEST_F(CanvasTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    Canvas->GetPen()->SetColor(clBlack);
    Canvas->GetBrush()->SetColor(clYellow);
    // The pen outlines 0 to 4 and the brush fills inside, so (2, 2) is yellow and (5, 5) is
    // untouched.
    Canvas->Rectangle(0, 0, 5, 5);
    EXPECT_EQ(Pixel(0, 0), clBlack);
    EXPECT_EQ(Pixel(4, 4), clBlack);
    EXPECT_EQ(Pixel(2, 2), clYellow);
    EXPECT_EQ(Pixel(5, 5), clWhite);
    // A two-pixel pen with a clear brush puts outline pixels at (10, 0) and (11, 1), while (12, 2)
    // inside stays white.
    Canvas->GetPen()->SetWidth(2);
    Canvas->GetBrush()->SetStyle(bsClear);
    Canvas->Rectangle(Rect(10, 0, 16, 6));
    EXPECT_EQ(Pixel(11, 1), clBlack);
    EXPECT_EQ(Pixel(12, 2), clWhite);
}

TEST_F(CanvasTest, LinesLeaveOutTheirEndPoint)
{
    Canvas->GetPen()->SetColor(clGreen);
    Canvas->MoveTo(0, 18);
    // The line covers x = 0 to 4 and leaves out its end point 5, and the pen position moves to
    // that end point.
    Canvas->LineTo(5, 18);
    EXPECT_EQ(Pixel(0, 18), clGreen);
    EXPECT_EQ(Pixel(4, 18), clGreen);
    EXPECT_EQ(Pixel(5, 18), clWhite);
    EXPECT_EQ(Canvas->GetPenPos(), Point(5, 18));
    // The next line starts at (5, 18) and includes it, then stops short of (5, 12).
    Canvas->LineTo(5, 12); // upwards
    EXPECT_EQ(Pixel(5, 18), clGreen);
    EXPECT_EQ(Pixel(5, 13), clGreen);
    EXPECT_EQ(Pixel(5, 12), clWhite);
    // Each segment follows the same rule, so only the final point (13, 3) is left out.
    Canvas->Polyline({Point(10, 0), Point(10, 3), Point(13, 3)});
    EXPECT_EQ(Pixel(10, 0), clGreen);
    EXPECT_EQ(Pixel(12, 3), clGreen);
    EXPECT_EQ(Pixel(13, 3), clWhite);
}

TEST_F(CanvasTest, TextUsesTheFontColourAndAnOpaqueBrushBackground)
{
    Canvas->GetFont()->SetColor(clBlack);
    Canvas->GetFont()->SetHeight(-12);
    const String text = u"HH";
    const Integer w = Canvas->TextWidth(text), h = Canvas->TextHeight(text);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    Canvas->GetBrush()->SetColor(clAqua);
    // An opaque brush fills the text's box behind the glyphs. Within the measured w × h box
    // starting at (1, 1) the test expects some dark glyph pixels and some pure aqua, while the far
    // corner stays white.
    Canvas->TextOut(1, 1, text);
    Painter->end();
    int dark = 0, aqua = 0;
    // The loops stop at the image's 20-pixel edge, whatever the measured size.
    for (int y = 1; y < 1 + h && y < 20; ++y)
        for (int x = 1; x < 1 + w && x < 20; ++x) {
            QColor c = Image.pixelColor(x, y);
            if (c.lightness() < 80) ++dark;
            if (QColorToColor(c) == clAqua) ++aqua;
        }
    EXPECT_GT(dark, 0);
    EXPECT_GT(aqua, 0);
    EXPECT_EQ(QColorToColor(Image.pixelColor(19, 19)), clWhite);
}

TEST_F(CanvasTest, TextRectClipsToItsRectangle)
{
    Canvas->GetBrush()->SetColor(clLime);
    // The text is wider than the 6-pixel rectangle. Only columns 0 to 5 are drawn, with the
    // background filled to the full height.
    Canvas->TextRect(Rect(0, 0, 6, 20), 0, 0, u"WWWWWWWW");
    EXPECT_EQ(Pixel(5, 19), clLime);
    EXPECT_EQ(Pixel(7, 2), clWhite);
    EXPECT_EQ(Pixel(15, 5), clWhite);
}

TEST(Bitmaps, DrawingTransparencyAndResources)
{
    TBitmap bmp;
    bmp.SetSize(4, 3);
    bmp.GetCanvas()->GetBrush()->SetColor(clWhite);
    bmp.GetCanvas()->FillRect(Rect(0, 0, 4, 3));
    bmp.GetCanvas()->SetPixel(1, 1, clBlack);
    EXPECT_EQ(bmp.GetPixel(1, 1), clBlack);
    EXPECT_EQ(bmp.GetPixel(0, 2), clWhite);

    QImage target(6, 6, QImage::Format_ARGB32);
    target.fill(QColor(255, 0, 0));
    {
        QPainter p(&target);
        TCanvas c(&p);
        // The bottom-left pixel (0, 2) is white, so white is left out. Drawn at (1, 1), bitmap
        // pixel (1, 1) lands black at (2, 2), and the white (0, 0) leaves the target's red at (1,
        // 1).
        bmp.SetTransparent(true); // the bottom-left colour (white) is left out
        c.Draw(1, 1, bmp);
    }
    EXPECT_EQ(QColorToColor(target.pixelColor(2, 2)), clBlack);
    EXPECT_EQ(QColorToColor(target.pixelColor(1, 1)), clRed);

    TBitmap missing;
    // A failed load raises EResNotFound and leaves the bitmap empty.
    EXPECT_THROW(missing.LoadFromResourceName(u"NOSUCHGLYPH"), EResNotFound);
    EXPECT_TRUE(missing.Empty());
}

namespace {

// The rows of a glyph, black as '#' and white as '.'.
std::vector<std::string> Rows(const TBitmap& Glyph)
{
    std::vector<std::string> rows;
    for (Integer y = 0; y < Glyph.GetHeight(); ++y) {
        std::string row;
        for (Integer x = 0; x < Glyph.GetWidth(); ++x) {
            const TColor c = Glyph.GetPixel(x, y);
            // Any colour other than pure black or white shows as '?', so blended pixels stand out
            // in a mismatch.
            row += c == clBlack ? '#' : (c == clWhite ? '.' : '?');
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(Bitmaps, SpinGlyphsAreShippedResources)
{
    TBitmap up, down;
    up.LoadFromResourceName(u"UPGLYPH");
    down.LoadFromResourceName(u"DOWNGLYPH");
    const std::vector<std::string> upRows = {
        ".........", ".........", "....#....", "...###...", "..#####..", ".#######.", ".........",
    };
    EXPECT_EQ(Rows(up), upRows);
    // The down glyph is the up glyph with its rows in reverse order.
    EXPECT_EQ(Rows(down), std::vector<std::string>(upRows.rbegin(), upRows.rend()));

    // The @2x variants for high-density screens cover the same box at twice the size.
    TBitmap up2, down2;
    up2.LoadFromResourceName(u"UPGLYPH@2x");
    down2.LoadFromResourceName(u"DOWNGLYPH@2x");
    ASSERT_EQ(up2.GetWidth(), 18);
    ASSERT_EQ(up2.GetHeight(), 14);
    for (Integer y = 0; y < 14; ++y)
        for (Integer x = 0; x < 18; ++x) {
            // At twice the size, the drawn area lies in x 2 to 15 and y 4 to 11, and everything
            // outside it is white. The down glyph mirrors the up glyph row by row through 13 - y.
            const bool inBox = x >= 2 && x < 16 && y >= 4 && y < 12;
            if (!inBox) {
                EXPECT_EQ(up2.GetPixel(x, y), clWhite) << x << ',' << y;
            }
            EXPECT_EQ(down2.GetPixel(x, 13 - y), up2.GetPixel(x, y)) << x << ',' << y;
        }
    // The tip is at (8, 4) and the base corners at (2, 11) and (15, 11).
    EXPECT_EQ(up2.GetPixel(8, 4), clBlack);
    EXPECT_EQ(up2.GetPixel(2, 11), clBlack);
    EXPECT_EQ(up2.GetPixel(15, 11), clBlack);

    // A name that is no resource leaves a loaded bitmap as it was.
    try {
        up.LoadFromResourceName(u"SIDEGLYPH");
        ADD_FAILURE() << "no error";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), u"Resource SIDEGLYPH not found");
    }
    EXPECT_EQ(Rows(up), upRows);
    EXPECT_THROW(up.LoadFromResourceName(u""), EResNotFound);

    // Drawn eight times as large, and on spin buttons as the spin edits place them.
    TForm form(nullptr);
    form.SetBounds(0, 0, 80, 40);
    auto* upBtn = new TSpeedButton(&form);
    auto* downBtn = new TSpeedButton(&form);
    upBtn->SetParent(&form);
    downBtn->SetParent(&form);
    // The buttons are stacked 11 + 10 = 21 pixels high, which is the 16×21 area grabbed below.
    upBtn->SetBounds(0, 0, 16, 11);
    downBtn->SetBounds(0, 11, 16, 10);
    upBtn->SetGlyph(&up);
    downBtn->SetGlyph(&down);
    const QPixmap buttons = form.grab(QRect(0, 0, 16, 21));

    // Each 9×7 glyph is drawn eight times as large, at 72×56, 82 pixels apart from x = 10. The @2x
    // glyphs are scaled into the same box, and the buttons are drawn at twice their size, 32×42.
    QImage sheet(4 * 9 * 8 + 60, 14 * 8 + 20, QImage::Format_ARGB32);
    sheet.fill(QColor(128, 128, 128));
    {
        QPainter p(&sheet);
        p.drawImage(QRect(10, 10, 72, 56), up.Image());
        p.drawImage(QRect(92, 10, 72, 56), down.Image());
        p.drawImage(QRect(174, 10, 72, 56), up2.Image());
        p.drawImage(QRect(256, 10, 72, 56), down2.Image());
        p.drawPixmap(QRect(10, 76, 32, 42), buttons);
    }
    const QString dir = test::BuildPath(QStringLiteral("artifacts"));
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(sheet.save(dir + QStringLiteral("/spin-glyphs.png")));
}
