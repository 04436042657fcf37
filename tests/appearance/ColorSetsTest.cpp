/*
 * Tests the colour-set classes through their getters and setters. They cover start values taken
 * from ColorSetDefaults, setters that compare before they notify, clamped frame sizes, and
 * LineEdit pulling Flat along. They also cover BeginUpdate/EndUpdate batching, resets that read
 * the current defaults, and Assign between kinds of set. The last group checks how a TNuvLookState
 * picks the frame, edit, font and number colours. DefaultsGuard undoes any test's edits to the
 * global defaults, and Counter tallies the notifications one set raises, so each expectation on a
 * count is read straight off it.
 */
#include "appearance/TarvikColorSets.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

// Colours are written as 0xBBGGRR, so Red is 0x0000FF and Blue is 0xFF0000.
constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Black = 0, White = 0xFFFFFF;
constexpr TColor Grey = 0x808080, Cyan = 0xFFFF00, Navy = 0x800000;

// Restores the process-wide colour-set defaults.
struct DefaultsGuard {
    TNuvColorSetDefaults saved = ColorSetDefaults;
    ~DefaultsGuard() { ColorSetDefaults = saved; }
};

// Counts the notifications of one set.
struct Counter {
    int changes = 0, flatChanges = 0;
    // The last object passed to OnChange, checked to be the set itself.
    TObject* sender = nullptr;
    explicit Counter(TNuvColorSet& set)
    {
        set.SetOnChange([this](TObject* s) { ++changes; sender = s; });
        set.SetOnFlatChange([this](TObject*) { ++flatChanges; });
    }
};

TFontStyles Bold() { return TFontStyles{fsBold}; }
TFontStyles Italic() { return TFontStyles{fsItalic}; }

} // namespace

TEST(ColorSets, StartValuesFollowTheDefaults)
{
    TNuvCompleteColorSet set;
    // A default-built defaults struct, not the global one, used to check that its system-colour
    // fields equal the ui layer's constants.
    const TNuvColorSetDefaults d;
    EXPECT_TRUE(set.GetSet_Defaults());
    EXPECT_FALSE(set.GetFlat() || set.GetShowFocus() || set.GetHotTracking() || set.GetLineEdit());
    EXPECT_TRUE(set.GetFlatBtns());
    EXPECT_EQ(set.GetBorderSize(), 1);
    EXPECT_EQ(set.GetBorderColor(), clWindowFrame);
    EXPECT_EQ(set.GetBorderFocusColor(), clHighlight);
    EXPECT_EQ(set.GetBorderDisabledColor(), clWindow);
    EXPECT_EQ(set.GetRWColor(), clWindow);
    EXPECT_EQ(set.GetROColor(), 0xFFFFF0);   // RGB(240, 255, 255)
    EXPECT_EQ(set.GetFocusColor(), 0x80FFFF); // RGB(255, 255, 128)
    EXPECT_EQ(set.GetHotColor(), 0x00FFFF);   // RGB(255, 255, 0)
    // With no write of its own, the special hot colour starts as the hot colour.
    EXPECT_EQ(set.GetHotSpecialColor(), set.GetHotColor());
    EXPECT_EQ(set.GetDisabledColor(), clBtnFace);
    EXPECT_EQ(set.GetROSpecialFontColor(), clWindowText);
    EXPECT_EQ(set.GetNumPosFontColor(), Navy);
    EXPECT_EQ(set.GetNumNegFontColor(), Red);
    EXPECT_TRUE(set.GetNumNegFontStyle().Empty());
    EXPECT_EQ(set.GetSpecialColorType(), escNone);
    EXPECT_EQ(set.GetListHighlightFontColor(), clHighlightText);
    EXPECT_EQ(set.GetHeadingDisabledBkColor(), clBtnFace);
    EXPECT_EQ(set.GetGroupFrameStyle(), egfsNormal);
    EXPECT_EQ(set.GetGroupFrameWidth(), 1);
    EXPECT_EQ(set.GetItemStyle(), elsNormal);
    // The globals spell the system colours without the ui layer; they must agree.
    EXPECT_EQ(d.Window, clWindow);
    EXPECT_EQ(d.WindowFrame, clWindowFrame);
    EXPECT_EQ(d.WindowText, clWindowText);
    EXPECT_EQ(d.Highlight, clHighlight);
    EXPECT_EQ(d.HighlightText, clHighlightText);
    EXPECT_EQ(d.BtnFace, clBtnFace);

    TNuvComboColorSet combo;
    EXPECT_EQ(combo.GetListColor(), clWindow);
    EXPECT_FALSE(combo.GetXPThemesCombos());
}

TEST(ColorSets, EverySetterComparesFirstAndRaisesOnce)
{
    // flat records whether the setter is also expected to raise a flat change.
    struct Case {
        const char* name;
        std::function<void(TNuvCompleteColorSet&)> set;
        bool flat;
    };
    // Of these, only Flat, FlatBtns and XPThemesCombos touch the flat look.
    const std::vector<Case> cases = {
        {"Flat", [](auto& s) { s.SetFlat(true); }, true},
        {"FlatBtns", [](auto& s) { s.SetFlatBtns(false); }, true},
        {"XPThemesCombos", [](auto& s) { s.SetXPThemesCombos(true); }, true},
        {"HotTracking", [](auto& s) { s.SetHotTracking(true); }, false},
        {"ShowFocus", [](auto& s) { s.SetShowFocus(true); }, false},
        {"BorderSize", [](auto& s) { s.SetBorderSize(2); }, false},
        {"BorderHotColor", [](auto& s) { s.SetBorderHotColor(Red); }, false},
        {"SpecialColorType", [](auto& s) { s.SetSpecialColorType(escEvent); }, false},
        {"ROSpecialColor", [](auto& s) { s.SetROSpecialColor(Red); }, false},
        {"HotFontColor", [](auto& s) { s.SetHotFontColor(Red); }, false},
        {"FocusSpecialFontStyle", [](auto& s) { s.SetFocusSpecialFontStyle(TFontStyles{fsBold}); }, false},
        {"NumDiff", [](auto& s) { s.SetNumDiff(true); }, false},
        {"NumNegFontStyle", [](auto& s) { s.SetNumNegFontStyle(TFontStyles{fsItalic}); }, false},
        {"ListColor", [](auto& s) { s.SetListColor(Red); }, false},
        {"BoxFrameSize", [](auto& s) { s.SetBoxFrameSize(2); }, false},
        {"MarkHotColor", [](auto& s) { s.SetMarkHotColor(Red); }, false},
        {"HeadingStyle", [](auto& s) { s.SetHeadingStyle(elsSunken); }, false},
        {"GroupFrameStyle", [](auto& s) { s.SetGroupFrameStyle(egfsRound); }, false},
        {"GroupFrameWidth", [](auto& s) { s.SetGroupFrameWidth(3); }, false},
        {"LineDisabledColor", [](auto& s) { s.SetLineDisabledColor(Red); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNuvCompleteColorSet set;
        Counter n(set);
        // The first write changes a default value, so exactly one change is expected.
        c.set(set);
        EXPECT_EQ(n.changes, 1);
        EXPECT_EQ(n.flatChanges, c.flat ? 1 : 0);
        EXPECT_EQ(n.sender, &set);
        EXPECT_FALSE(set.GetSet_Defaults());
        c.set(set); // the same value again
        EXPECT_EQ(n.changes, 1);
        EXPECT_EQ(n.flatChanges, c.flat ? 1 : 0);
    }
}

TEST(ColorSets, FrameSizesAreClampedToOneOrTwo)
{
    TNuvCompleteColorSet set;
    Counter n(set);
    set.SetBorderSize(0);
    EXPECT_EQ(set.GetBorderSize(), 1);
    // 7 goes to 2 (change 1), -5 goes to 1 (change 2) and 99 goes to 2 (change 3), giving the 3
    // counted below.
    EXPECT_EQ(n.changes, 0); // clamps to the current value
    set.SetBorderSize(7);
    EXPECT_EQ(set.GetBorderSize(), 2);
    set.SetBorderSize(-5);
    EXPECT_EQ(set.GetBorderSize(), 1);
    set.SetBoxFrameSize(99);
    EXPECT_EQ(set.GetBoxFrameSize(), 2);
    EXPECT_EQ(n.changes, 3);
}

TEST(ColorSets, LineEditImpliesFlat)
{
    TNuvEditColorSet set;
    Counter n(set);
    // LineEdit switches Flat on too, yet only one change and one flat change are raised for both.
    set.SetLineEdit(true);
    EXPECT_TRUE(set.GetFlat());
    EXPECT_EQ(n.changes, 1);
    EXPECT_EQ(n.flatChanges, 1);
    // Turning Flat off also turns LineEdit off.
    set.SetFlat(false);
    EXPECT_FALSE(set.GetLineEdit());
    EXPECT_EQ(n.changes, 2);
    EXPECT_EQ(n.flatChanges, 2);
    // Flat alone leaves the line look off.
    set.SetFlat(true);
    EXPECT_FALSE(set.GetLineEdit());
}

TEST(ColorSets, UpdateBracketSilencesChangesAndEndsWithOneNotice)
{
    TNuvCompleteColorSet set;
    Counter n(set);
    set.BeginUpdate();
    // Twenty writes alternate the colour, and none of them may notify inside the bracket.
    for (int i = 0; i < 20; ++i) set.SetRWColor(i % 2 ? Red : Blue);
    set.SetFlat(true);
    EXPECT_EQ(n.changes, 0);
    EXPECT_EQ(n.flatChanges, 0);
    set.EndUpdate();
    EXPECT_EQ(n.changes, 1);
    EXPECT_EQ(n.flatChanges, 1);
    // Not nested: one EndUpdate ends any number of BeginUpdate calls.
    set.BeginUpdate();
    set.BeginUpdate();
    set.EndUpdate();
    set.SetRWColor(Green);
    EXPECT_EQ(n.changes, 3);
}

TEST(ColorSets, ParentNoticesAreRaisedEvenWhileUpdating)
{
    TNuvEditColorSet set;
    int color = 0, font = 0;
    set.SetOnParentColor([&](TObject*) { ++color; });
    set.SetOnParentFont([&](TObject*) { ++font; });
    set.BeginUpdate();
    // BeginUpdate does not hold these back, and no EndUpdate is needed for them to arrive.
    set.DoParentColor();
    set.DoParentFont();
    EXPECT_EQ(color, 1);
    EXPECT_EQ(font, 1);
}

TEST(ColorSets, ResettingToDefaultsReadsTheCurrentDefaults)
{
    DefaultsGuard guard;
    TNuvCompleteColorSet set;
    set.SetFlat(true);
    set.SetRWColor(Red);
    set.SetHeadingColor(Red);
    ColorSetDefaults.RWColor = Green; // existing sets keep their values...
    EXPECT_EQ(set.GetRWColor(), Red);

    Counter n(set);
    set.SetSet_Defaults(true); // ...until they are reset
    EXPECT_TRUE(set.GetSet_Defaults());
    EXPECT_FALSE(set.GetFlat());
    EXPECT_EQ(set.GetRWColor(), Green);
    // RWSpecialColor has no value of its own here, so after the reset it follows the RWColor
    // default, Green.
    EXPECT_EQ(set.GetRWSpecialColor(), Green);
    // HeadingColor was Red and resets to its own default, clWindowText.
    EXPECT_EQ(set.GetHeadingColor(), clWindowText);
    EXPECT_EQ(n.changes, 1);
    EXPECT_EQ(n.flatChanges, 1);

    // Clearing the flag keeps the values the reset gave.
    set.SetSet_Defaults(false);
    EXPECT_FALSE(set.GetSet_Defaults());
    EXPECT_EQ(set.GetRWColor(), Green);

    ColorSetDefaults.BorderSize = 9; // a bad default is clamped like a property value
    TNuvColorSet fresh;
    EXPECT_EQ(fresh.GetBorderSize(), 2);

    // The line-only look is always flat, also when only LineEdit defaults to on.
    ColorSetDefaults.LineEdit = true;
    TNuvEditColorSet lined;
    EXPECT_TRUE(lined.GetFlat());
    lined.SetFlat(false);
    bool flatWhenTold = false;
    int told = 0;
    // The handler reads Flat at the moment of the notice, so it proves Flat is already on when the
    // flat change is told.
    lined.SetOnFlatChange([&](TObject*) {
        ++told;
        flatWhenTold = lined.GetFlat();
    });
    // Both LineEdit and Flat move, yet the flat change is told only once.
    lined.SetSet_Defaults(true);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(flatWhenTold);
    EXPECT_TRUE(lined.GetLineEdit());
}

TEST(ColorSets, ResettingAnyKindOfSetTellsOnceChangeThenFlat)
{
    // Checks that a reset tells the change before the flat change, and that inside an update
    // bracket the reset stays silent until EndUpdate sends both in the same order.
    auto check = [](TNuvColorSet& set, const char* kind) {
        std::vector<std::string> told;
        set.SetOnChange([&](TObject*) { told.push_back("change"); });
        set.SetOnFlatChange([&](TObject*) { told.push_back("flat"); });
        set.SetSet_Defaults(true);
        EXPECT_EQ(told, (std::vector<std::string>{"change", "flat"})) << kind;
        told.clear();
        set.BeginUpdate();
        set.SetSet_Defaults(true);
        EXPECT_TRUE(told.empty()) << kind;
        set.EndUpdate();
        EXPECT_EQ(told, (std::vector<std::string>{"change", "flat"})) << kind;
    };
    TNuvColorSet root;
    TNuvBaseStartEditColorSet start;
    TNuvBaseEditColorSet base;
    TNuvEditColorSet edit;
    TNuvComboColorSet combo;
    TNuvCompleteColorSet complete;
    check(root, "root");
    check(start, "start");
    check(base, "base");
    check(edit, "edit");
    check(combo, "combo");
    check(complete, "complete");
}

TEST(ColorSets, AssignCopiesWhatBothSidesShareWithOneNotice)
{
    TNuvCompleteColorSet src;
    src.SetFlat(true);
    src.SetBorderSize(2);
    src.SetBorderColor(Red);
    src.SetHotSpecialColor(Black);
    src.SetROFontStyle(Bold());
    src.SetNumDiff(true);
    src.SetListColor(Green);
    src.SetXPThemesCombos(true);
    src.SetHeadingBkColor(Blue);
    src.SetGroupFrameStyle(egfsRound);

    TNuvCompleteColorSet dst;
    // Attached after the source is filled, so it counts only what dst raises.
    Counter n(dst);
    dst.Assign(src);
    EXPECT_EQ(n.changes, 1);
    EXPECT_EQ(n.flatChanges, 1);
    EXPECT_FALSE(dst.GetSet_Defaults());
    EXPECT_TRUE(dst.GetFlat());
    EXPECT_EQ(dst.GetBorderSize(), 2);
    EXPECT_EQ(dst.GetBorderColor(), Red);
    EXPECT_EQ(dst.GetHotSpecialColor(), Black);
    EXPECT_EQ(dst.GetROFontStyle(), Bold());
    EXPECT_TRUE(dst.GetNumDiff());
    EXPECT_EQ(dst.GetListColor(), Green);
    EXPECT_TRUE(dst.GetXPThemesCombos());
    EXPECT_EQ(dst.GetHeadingBkColor(), Blue);
    EXPECT_EQ(dst.GetGroupFrameStyle(), egfsRound);

    // Across the tree: a combo set takes the shared part and the list colours of a
    // complete set, and the other way round.
    TNuvComboColorSet combo;
    combo.Assign(src);
    EXPECT_TRUE(combo.GetFlat());
    EXPECT_EQ(combo.GetHotSpecialColor(), Black);
    EXPECT_EQ(combo.GetListColor(), Green);
    EXPECT_TRUE(combo.GetXPThemesCombos());
    combo.SetListFontColor(Cyan);
    TNuvCompleteColorSet back;
    back.Assign(combo);
    EXPECT_EQ(back.GetListFontColor(), Cyan);
    EXPECT_FALSE(back.GetNumDiff()); // a combo set has no number colours: left alone

    // A plain set carries only the frame part.
    TNuvColorSet frame;
    frame.SetBorderHotColor(Grey);
    TNuvEditColorSet edit;
    edit.SetRWColor(Red);
    edit.Assign(frame);
    EXPECT_EQ(edit.GetBorderHotColor(), Grey);
    // RWColor is not part of a plain set, so the edit set keeps its own value.
    EXPECT_EQ(edit.GetRWColor(), Red);
}

TEST(ColorSets, AssignFromAnUnrelatedObjectFails)
{
    // A TPersistent that is no colour set.
    struct Other : TPersistent {};
    TNuvEditColorSet set;
    Counter n(set);
    // The throw comes before any change: no notice, and the defaults flag is still true.
    EXPECT_THROW(set.Assign(Other{}), EConvertError);
    EXPECT_EQ(n.changes, 0);
    EXPECT_TRUE(set.GetSet_Defaults());
}

TEST(ColorSets, FrameColorByState)
{
    TNuvColorSet set;
    set.SetBorderColor(Grey);
    set.SetBorderFocusColor(Blue);
    set.SetBorderHotColor(Green);
    set.SetBorderDisabledColor(Red);
    set.SetShowFocus(true);
    set.SetHotTracking(true);
    // The table order is read-only, enabled, focused, hot; the look states are built with
    // designated initialisers, so fields not named keep their defaults.
    struct Case { bool ro, enabled, focused, hot; TColor expected; };
    const Case cases[] = {
        {false, true, false, false, Grey},
        {false, false, true, true, Red},   // disabled wins over everything
        {true, true, true, true, Grey},    // read-only shows the plain frame
        {false, true, true, true, Blue},   // focus before hot
        {false, true, false, true, Green},
    };
    for (const Case& c : cases) {
        const TNuvLookState look{.Enabled = c.enabled, .ReadOnly = c.ro, .Focused = c.focused, .Hot = c.hot};
        EXPECT_EQ(set.GetFrameColor(look), c.expected) << c.ro << c.enabled << c.focused << c.hot;
    }

    set.SetShowFocus(false);
    set.SetHotTracking(false);
    // This gives Grey, not the disabled Red, so a TNuvLookState built without .Enabled counts as
    // enabled.
    EXPECT_EQ(set.GetFrameColor(TNuvLookState{.Focused = true, .Hot = true}), Grey);

    // Missing state colours fall back to the plain frame.
    set.SetShowFocus(true);
    set.SetBorderHotColor(clNone);
    set.SetBorderDisabledColor(clNone);
    set.SetHotTracking(true);
    EXPECT_EQ(set.GetFrameColor(TNuvLookState{.Hot = true}), Grey);
    EXPECT_EQ(set.GetFrameColor(TNuvLookState{.Enabled = false}), Grey);

    // Without a plain frame colour the focus colour serves, and without both the
    // window-frame colour.
    set.SetBorderColor(clNone);
    EXPECT_EQ(set.GetFrameColor(TNuvLookState{}), Blue);
    EXPECT_EQ(set.GetFocusFrameColor(), Blue);
    set.SetBorderFocusColor(clNone);
    // The window-frame fallback also wins when focused, because the focus colour is clNone too.
    EXPECT_EQ(set.GetFrameColor(TNuvLookState{}), clWindowFrame);
    EXPECT_EQ(set.GetFrameColor(TNuvLookState{.Focused = true}), clWindowFrame);
    EXPECT_EQ(set.GetFocusFrameColor(), clWindowFrame);
}

TEST(ColorSets, DefaultColoursAreResolvedLive)
{
    DefaultsGuard guard;
    TNuvEditColorSet set;
    // clDefault is a marker that is looked up in ColorSetDefaults at query time, so defaults
    // changed after the setter still show.
    set.SetBorderColor(clDefault);
    set.SetFocusColor(clDefault);
    set.SetShowFocus(true);
    ColorSetDefaults.BorderColor = Cyan;
    ColorSetDefaults.FocusColor = Grey;
    EXPECT_EQ(set.GetFrameColor(TNuvLookState{}), Cyan);
    TColor c = White;
    set.GetEditColor(TNuvLookState{.Focused = true}, c);
    EXPECT_EQ(c, Grey);
    // A default that is itself a marker counts as not set.
    ColorSetDefaults.FocusColor = clDefault;
    set.SetRWColor(Red);
    c = White;
    set.GetEditColor(TNuvLookState{.Focused = true}, c);
    // The focus colour resolves to nothing, so the focused look falls back to the read-write
    // colour, Red.
    EXPECT_EQ(c, Red);
}

// The table shows the order disabled, then read-only, then focus, then hot, then read-write.
// Special picks the special variant of each colour, and a missing special hot colour falls back to
// the special read-write colour.
TEST(ColorSets, EditColorByStateAndVariant)
{
    TNuvBaseStartEditColorSet set;
    set.SetRWColor(White);
    set.SetROColor(Grey);
    set.SetFocusColor(Cyan);
    set.SetHotColor(Green);
    set.SetDisabledColor(Red);
    set.SetRWSpecialColor(Navy);
    set.SetROSpecialColor(Blue);
    set.SetFocusSpecialColor(Black);
    set.SetHotSpecialColor(clNone);
    set.SetShowFocus(true);
    set.SetHotTracking(true);
    struct Case { bool ro, enabled, focused, hot, special; TColor expected; };
    const Case cases[] = {
        {false, true, false, false, false, White},
        {false, false, true, false, false, Red},  // disabled even when focused
        {false, false, false, false, true, Red},  // one disabled colour for both variants
        {true, true, false, true, false, Grey},   // read-only before hot
        {true, true, true, false, true, Blue},
        {false, true, true, true, false, Cyan},
        {false, true, true, false, true, Black},
        {false, true, false, true, false, Green},
        {false, true, false, true, true, Navy},   // no special hot colour: the special base
        {false, true, false, false, true, Navy},
    };
    for (const Case& c : cases) {
        // Preset, so a result the call leaves untouched would show as 0x123456.
        TColor color = 0x123456;
        set.GetEditColor({.Enabled = c.enabled, .ReadOnly = c.ro, .Focused = c.focused, .Hot = c.hot, .Special = c.special},
                         color);
        EXPECT_EQ(color, c.expected) << c.ro << c.enabled << c.focused << c.hot << c.special;
    }
    // Without ShowFocus / HotTracking those states look like read-write.
    set.SetShowFocus(false);
    set.SetHotTracking(false);
    TColor color = 0;
    set.GetEditColor(TNuvLookState{.Focused = true, .Hot = true}, color);
    EXPECT_EQ(color, White);
    // Nothing set: the caller's colour stays.
    set.SetRWColor(clNone);
    color = 0x123456;
    set.GetEditColor(TNuvLookState{}, color);
    EXPECT_EQ(color, 0x123456);
}

TEST(ColorSets, ColourStatesPickFontColourAndStyle)
{
    TNuvBaseEditColorSet set;
    set.SetRWFontColor(Black);
    set.SetROFontColor(Grey);
    set.SetFocusFontColor(Blue);
    set.SetHotFontColor(Green);
    set.SetRWFontStyle(TFontStyles{});
    set.SetROFontStyle(Italic());
    set.SetFocusFontStyle(Bold());
    set.SetHotFontStyle(TFontStyles{fsUnderline});
    set.SetFocusSpecialFontColor(Red);
    set.SetFocusSpecialFontStyle(TFontStyles{fsStrikeOut});
    set.SetShowFocus(true);
    set.SetHotTracking(true);
    // Here the order is enabled, read-only, focus, hot, special, unlike the other tables.
    struct Case { bool enabled, ro, focus, hot, special; TColor font; TFontStyles style; };
    // The style handed in; a disabled state must return it and White unchanged.
    const TFontStyles passed{fsBold, fsItalic};
    const Case cases[] = {
        {true, false, false, false, false, Black, TFontStyles{}},
        {true, true, true, true, false, Grey, Italic()},
        {true, false, true, true, false, Blue, Bold()},
        {true, false, true, false, true, Red, TFontStyles{fsStrikeOut}},
        {true, false, false, true, false, Green, TFontStyles{fsUnderline}},
        {false, false, true, false, false, White, passed}, // disabled keeps the font as passed
    };
    for (const Case& c : cases) {
        TColor color = 0, font = White;
        TFontStyles style = passed;
        set.GetColorStates({.Enabled = c.enabled, .ReadOnly = c.ro, .Focused = c.focus, .Hot = c.hot, .Special = c.special},
                           color, font, style);
        EXPECT_EQ(font, c.font) << c.enabled << c.ro << c.focus << c.hot << c.special;
        EXPECT_EQ(style, c.style) << c.enabled << c.ro << c.focus << c.hot << c.special;
    }
    // Read-only without its own font colour takes the read-write one.
    set.SetROFontColor(clNone);
    set.SetRWFontColor(Red);
    TColor color = 0, font = White;
    TFontStyles style;
    set.GetColorStates(TNuvLookState{.ReadOnly = true}, color, font, style);
    EXPECT_EQ(font, Red);
    // ...and with neither, the caller's colour stays; the style is still replaced.
    set.SetRWFontColor(clNone);
    font = White;
    style = Bold();
    set.GetColorStates(TNuvLookState{.ReadOnly = true}, color, font, style);
    EXPECT_EQ(font, White);
    EXPECT_EQ(style, Italic());
}

TEST(ColorSets, NumberColoursFollowTheSignOnlyWithNumDiff)
{
    TNuvEditColorSet set;
    set.SetRWFontColor(Black);
    set.SetNumNegFontColor(Red);
    set.SetNumNegFontStyle(Bold());
    set.SetNumPosFontColor(Blue);
    set.SetNumPosFontStyle(Italic());
    // Returns the font colour the call picks for a sign and copies out the style if asked; a sign
    // of 0 counts as neither positive nor negative.
    auto fontFor = [&](Integer sign, TFontStyles* styleOut = nullptr) {
        TColor color = 0, font = White;
        TFontStyles style;
        set.GetNumericColorStates(TNuvLookState{.Sign = sign}, color, font, style);
        if (styleOut) *styleOut = style;
        return font;
    };
    // Without NumDiff the sign is ignored and the read-write font colour is used.
    for (Integer sign : {-1, 0, 1}) EXPECT_EQ(fontFor(sign), Black) << sign;

    set.SetNumDiff(true);
    TFontStyles style;
    EXPECT_EQ(fontFor(-5, &style), Red);
    EXPECT_EQ(style, Bold());
    // 0 keeps the read-write colour, Black, and an empty style.
    EXPECT_EQ(fontFor(0, &style), Black);
    EXPECT_TRUE(style.Empty());
    EXPECT_EQ(fontFor(1, &style), Blue);
    EXPECT_EQ(style, Italic());
    set.SetNumPosFontColor(clNone); // no colour: the state's font colour stays
    EXPECT_EQ(fontFor(1, &style), Black);
    EXPECT_EQ(style, Italic());
}
