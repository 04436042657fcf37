// The flat frames, painted through the canvas into an image.
#include "appearance/TarvikColorSets.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Registry.h"
#include "platform/ui/ExtCtrls.h"
#include "rtl/SettingsTestHelpers.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QStyle>

using namespace tarvik;

namespace {

constexpr TColor Paper = RGB(0, 0, 255); // what was there before
constexpr TColor Frame = RGB(255, 0, 0);
constexpr TColor Back = RGB(0, 255, 0);
constexpr TColor Off = RGB(128, 128, 128);
// W and H are the picture size; W / 2 and H / 2 pick points in the middle of an edge.
constexpr int W = 60, H = 22;

// An RGB32 image pre-filled with Paper, so any pixel the painter leaves alone reads back as Paper
// through At.
struct Picture {
    QImage image{W, H, QImage::Format_RGB32};
    Picture() { image.fill(ColorToQColor(Paper)); }
    TColor At(int x, int y) const { return QColorToColor(QColor(image.pixel(x, y))); }
};

// Turns on the flat look with distinct enabled and disabled frame colours, and returns the set so
// a call can be chained, as the line-edit test does.
TNuvEditColorSet& Framed(TNuvEditColorSet& set)
{
    set.SetFlat(true);
    set.SetBorderColor(Frame);
    set.SetBorderDisabledColor(Off);
    return set;
}

// Paints the frame over the whole picture with Back as the background colour, then releases the
// canvas before the picture is read.
void DrawEdit(const TNuvEditColorSet& set, Picture& p, bool enabled = true)
{
    TCanvas canvas(&p.image);
    set.FlattenControl(canvas, Rect(0, 0, W, H), TNuvLookState{.Enabled = enabled}, Back, clBlack, {});
    canvas.Release();
}

} // namespace

// Size 1: frame on the outer ring, Back on ring 1, Paper from ring 2. Size 2: frame on rings 0 and
// 1, Back on ring 2, Paper from ring 3.
TEST(ColorSetFrames, EditFrameIsOneOrTwoPixelsInsideABackgroundRing)
{
    TNuvEditColorSet set;
    Framed(set);
    Picture one;
    DrawEdit(set, one);
    for (auto [x, y] : {std::pair{0, 0}, {W - 1, H - 1}, {W / 2, 0}, {0, H / 2}, {W - 1, H / 2}})
        EXPECT_EQ(one.At(x, y), Frame) << x << "," << y;
    EXPECT_EQ(one.At(1, 1), Back);
    EXPECT_EQ(one.At(W / 2, H - 2), Back);
    EXPECT_EQ(one.At(2, 2), Paper); // the inside is the edit's own business

    set.SetBorderSize(2);
    Picture two;
    DrawEdit(set, two);
    EXPECT_EQ(two.At(1, 1), Frame);
    EXPECT_EQ(two.At(W - 2, H / 2), Frame);
    EXPECT_EQ(two.At(2, 2), Back);
    EXPECT_EQ(two.At(3, 3), Paper);

    Picture disabled;
    // Disabled, the outer ring takes BorderDisabledColor instead of BorderColor.
    DrawEdit(set, disabled, false);
    EXPECT_EQ(disabled.At(0, 0), Off);
}

// Only the bottom row gets the frame colour; the top, the sides and ring 2 take Back, and Paper
// starts at ring 3.
TEST(ColorSetFrames, LineEditDrawsOnlyTheBottomLine)
{
    TNuvEditColorSet set;
    Framed(set).SetLineEdit(true);
    Picture p;
    DrawEdit(set, p);
    for (int x : {0, W / 2, W - 1}) EXPECT_EQ(p.At(x, H - 1), Frame) << x;
    EXPECT_EQ(p.At(0, 0), Back);
    EXPECT_EQ(p.At(W / 2, 0), Back);
    EXPECT_EQ(p.At(W - 1, H / 2), Back);
    EXPECT_EQ(p.At(2, 2), Back);
    EXPECT_EQ(p.At(3, 3), Paper);
}

TEST(ColorSetFrames, ComboFrameFlattensTheButton)
{
    TNuvComboColorSet set;
    set.SetFlat(true);
    set.SetBorderColor(Frame);
    // The button's width is taken from the style's scroll-bar extent, and the assert keeps it and
    // its rings inside the picture.
    const int button = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ASSERT_LT(button + 8, W);
    // clBtnFace is resolved to RGB so it can be compared with a pixel.
    const TColor face = ColorToRGB(clBtnFace);

    auto draw = [&](TNuvComboFrameStyle style) {
        Picture p;
        TCanvas canvas(&p.image);
        canvas.GetBrush()->SetColor(clAqua);
        set.FlattenComboControl(canvas, Rect(0, 0, W, H), style, TNuvLookState{}, Back, clBlack, {});
        EXPECT_EQ(canvas.GetBrush()->GetColor(), clAqua); // the caller's brush comes back
        canvas.Release();
        return p;
    };
    Picture drop = draw(ecsDropDown);
    EXPECT_EQ(drop.At(0, 0), Frame);
    EXPECT_EQ(drop.At(W - 1, H - 1), Frame);
    EXPECT_EQ(drop.At(1, H / 2), Back);
    // With a 16-pixel button this is x = 60 - 16 - 2 = 42.
    EXPECT_EQ(drop.At(W - button - 2, H / 2), Frame); // the line before the button
    EXPECT_EQ(drop.At(W - 3, H / 2), face);           // the button's edge, three rings deep
    EXPECT_EQ(drop.At(W - 5, H / 2), face);
    EXPECT_EQ(drop.At(W - 6, H / 2), Paper);

    // The simple style has no button, so nothing is painted at W - 3.
    Picture simple = draw(ecsSimple);
    EXPECT_EQ(simple.At(0, 0), Frame);
    EXPECT_EQ(simple.At(W - 3, H / 2), Paper);
}

TEST(ColorSetFrames, ThemedCombosKeepThePlatformFrameWhileThemesAreOn)
{
    // The theme check reads the registry, so it runs against a temporary one.
    test::TempRegistry registry;

    TNuvComboColorSet set;
    set.SetBorderColor(Frame);
    set.SetXPThemesCombos(true);
    auto corner = [&] {
        Picture p;
        TCanvas canvas(&p.image);
        set.FlattenComboControl(canvas, Rect(0, 0, W, H), ecsDropDown, TNuvLookState{}, Back, clBlack, {});
        canvas.Release();
        return p.At(0, 0);
    };
    EXPECT_EQ(corner(), Frame); // no theme settings at all: not themed

    {
        TRegistry reg;
        // Written in an inner block, so this TRegistry is closed before the next draw.
        ASSERT_TRUE(reg.OpenKey(Msg(TNuvMsg::ThemeManagerKey), true));
        reg.WriteString(Msg(TNuvMsg::ThemeActiveValue), u"1");
    }
    // With themes switched on and XPThemesCombos set, the painter leaves the corner alone, so it
    // stays Paper.
    EXPECT_EQ(corner(), Paper);
    set.SetXPThemesCombos(false);
    EXPECT_EQ(corner(), Frame);
}

namespace {
// A control that draws the flat frame from its frame hook, as the editors do.
class FramedPanel : public TCustomPanel {
public:
    explicit FramedPanel(const TNuvEditColorSet& Set) : fSet(Set) {}
    int framesPainted = 0;

protected:
    // Counts each call of the frame hook and paints the flat frame onto the panel itself.
    void WMNCPaint(TCanvas& Canvas) override
    {
        ++framesPainted;
        fSet.FlattenControl(*this, TNuvLookState{}, Back, clBlack, {});
    }

private:
    // Only a reference is held, so the set must outlive the panel.
    const TNuvEditColorSet& fSet;
};
} // namespace

TEST(ColorSetFrames, ControlFramesArePaintedFromThePaintHook)
{
    TNuvEditColorSet set;
    Framed(set);
    FramedPanel panel(set);
    panel.SetBounds(0, 0, W, H);
    // Outside a paint the painter only asks for one.
    set.FlattenControl(panel, TNuvLookState{}, Back, clBlack, {});
    EXPECT_EQ(panel.framesPainted, 0);

    // Grabbing the widget makes it paint, which runs the frame hook at least once.
    QImage shot = panel.Widget()->grab().toImage();
    EXPECT_GE(panel.framesPainted, 1);
    ASSERT_EQ(shot.width(), W);
    EXPECT_EQ(QColorToColor(QColor(shot.pixel(0, 0))), Frame);
    EXPECT_EQ(QColorToColor(QColor(shot.pixel(W - 1, H / 2))), Frame);
    EXPECT_EQ(QColorToColor(QColor(shot.pixel(1, H / 2))), Back);
}
