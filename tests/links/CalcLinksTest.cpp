// The calculation links and the euro-currency picker's link: what each hands to its
// editor, and that what the complex link writes into a cell it reads back, in every
// display, for negative and fractional parts, under US and German settings.
#include "support/ModalAnswerer.h"
#include "LinkTestUtil.h"
#include "compute/TarvikComplex.h"
#include "platform/rtl/LocaleTranslation.h"
#include <QLocale>
#include <cmath>
#include <limits>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A link driven by hand, outside a grid: its editor lives on a form.
template <class TLink>
struct HandDriven {
    // The Setup callback runs before CreateEditor and SetProperties, so any setting made in it is
    // already on the link when SetProperties hands settings to the new editor; the
    // HandsItsSettings tests depend on this order.
    explicit HandDriven(std::function<void(TLink&)> Setup = nullptr)
    {
        Link = new TLink(&Form);
        if (Setup) Setup(*Link);
        Link->CreateEditor(&Form);
        Link->SetProperties();
    }
    // Form is declared before Link, so it exists when the constructor body passes its address to
    // the link and to CreateEditor.
    TForm Form{nullptr};
    TLink* Link = nullptr;
};

// Replaces the global FormatSettings with the de_DE ones, so ',' becomes the decimal separator.
// DeriveCurrencyLayouts runs afterwards so that the currency layouts are built from these new
// settings.
void UseGerman()
{
    FormatSettings = FormatSettingsFromLocale(QLocale(QStringLiteral("de_DE")));
    DeriveCurrencyLayouts();
}

// The values mix signs, a zero part, very small and very large parts, values that need 20
// significant digits, and the long double extremes (max and denorm_min). The round trip below
// compares them exactly, so text that lost precision would fail here.
const TNuvComplex kValues[] = {{3, 4},      {-1.5L, -2.25L},   {0.1L, -0.7L},          {-0.0001L, 1e-7L},
                               {1e20L, -3}, {12345.678L, 0.5L}, {0, -1234567.890625L},
                               // Values that need more than 18 digits: 1/3 and the double 0.1 need 20.
                               {1.0L / 3, 0.1},
                               {std::numeric_limits<long double>::max(),
                                -std::numeric_limits<long double>::denorm_min()}};

// ============================================================================
// Complex link

TEST(ComplexLink, WhatItWritesItReadsBackExactly)
{
    GlobalsGuard guard;
    // A new HandDriven is built on every pass, after the locale is chosen, so each editor is
    // created under the settings it is checked with.
    for (bool german : {false, true}) {
        SCOPED_TRACE(german ? "de_DE" : "en_US");
        if (german) UseGerman();
        else UseEnglishFormat();
        HandDriven<TNuvComplexEditLink> h;
        TNuvComplexEditLink& link = *h.Link;
        // The display mode changes only how the editor shows the number. The text written by the
        // link must be the same in both modes.
        for (TNuvComplexType display : {ectXY, ectPolar}) {
            link.GetEdit()->SetComplexDisplay(display);
            for (const TNuvComplex& z : kValues) {
                // Each value is written as a cell, read into the editor, and checked two ways: the
                // editor's number must equal z, and the text the link writes back must equal the
                // original cell text character for character.
                const String written = ComplexToCellText(z);
                SCOPED_TRACE(ToUtf8(written));
                link.SetEditorValue(written);
                EXPECT_TRUE(ComplexEqual(link.GetEdit()->GetAsComplex(), z));
                EXPECT_EQ(link.GetEditorValue(), written);
            }
        }
    }
}

TEST(ComplexLink, NotANumberAndInfinitiesReadBackAsWritten)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    HandDriven<TNuvComplexEditLink> h;
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    // Each value pairs a NaN or an infinity with another non-finite or finite part, so both parts
    // go through the special-value path.
    const TNuvComplex values[] = {{std::nanl(""), inf}, {-inf, std::nanl("")}, {-inf, -2.5L}};
    for (const TNuvComplex& z : values) {
        const String written = ComplexToCellText(z);
        SCOPED_TRACE(ToUtf8(written));
        ASSERT_NO_THROW(h.Link->SetEditorValue(written));
        const TNuvComplex back = h.Link->GetEdit()->GetAsComplex();
        // NaN never compares equal to itself, so a NaN part only has to read back as some NaN.
        // Every other part must match exactly. The cast to double lets gtest print the value it
        // got.
        for (auto [got, want] : {std::pair{back.Real, z.Real}, std::pair{back.Imaginary, z.Imaginary}})
            EXPECT_TRUE(std::isnan(want) ? std::isnan(got) : got == want) << static_cast<double>(got);
        EXPECT_EQ(h.Link->GetEditorValue(), written);
    }
}

TEST(ComplexLink, ReadsTheOlderFormsAndLeavesOtherTextToItsPortions)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    HandDriven<TNuvComplexEditLink> h([](TNuvComplexEditLink& l) {
        l.SetRealPortion(7);
        l.SetImaginaryPortion(-8);
    });
    TNuvComplexEditLink& link = *h.Link;
    // The portions set in Setup give the starting text. The imaginary sign is written after the
    // "i", so -8 appears as "i-8".
    EXPECT_EQ(link.GetEditorValue(), u"7 + i-8");
    const struct {
        const char16_t* Cell;
        const char16_t* Written;
    } cases[] = {
        {u"1.5:-2", u"1.5 + i-2"},      {u" 1.5 : -2 ", u"1.5 + i-2"},   {u"3 + i4", u"3 + i4"},
        {u"3.00 - i4.00", u"3 + i-4"},  {u"-1e-7+i2", u"-1E-7 + i2"},   {u"1E+5 + i-0.5", u"100000 + i-0.5"},
        {u"(,)", u"100000 + i-0.5"},     {u"hello", u"100000 + i-0.5"}, // neither form: nothing changes
    };
    // The cases run in order and share one link. "(,)" and "hello" expect the text left by the
    // previous case, which shows that text in neither form changes nothing. "3.00 - i4.00" shows
    // that a minus before the i negates the imaginary part.
    for (const auto& c : cases) {
        link.SetEditorValue(c.Cell);
        EXPECT_EQ(link.GetEditorValue(), c.Written) << ToUtf8(c.Cell);
    }
    // An empty cell keeps the link's portions (a new editor starts on them).
    HandDriven<TNuvComplexEditLink> fresh;
    fresh.Link->SetEditorValue(u"");
    EXPECT_EQ(fresh.Link->GetEditorValue(), u"0 + i0");

    // German: "," is the decimal separator; the older form reads too.
    UseGerman();
    link.SetEditorValue(u"1,5:-2");
    EXPECT_EQ(link.GetEditorValue(), u"1,5 + i-2");

    // A null editor holds no number: the cell is left empty.
    link.GetEdit()->SetNull(true);
    EXPECT_EQ(link.GetEditorValue(), u"");
}

TEST(ComplexLink, ACellWhoseNumbersDoNotReadIsRefusedByName)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    HandDriven<TNuvComplexEditLink> h;
    // Each message quotes the first piece that does not read. "1 + i" has an empty imaginary
    // piece. "1,5:2" fails under US settings because ',' is not the decimal separator there.
    const struct {
        const char16_t* Cell;
        const char16_t* Message;
    } cases[] = {
        {u"a:b", u"'a' is not a valid floating point value"},
        {u":", u"'' is not a valid floating point value"},
        {u"1:x", u"'x' is not a valid floating point value"},
        {u"1 + i", u"'' is not a valid floating point value"},
        {u"1,5:2", u"'1,5' is not a valid floating point value"},
    };
    // A known value is set first. After every refusal the value must still be there, even for
    // "1:x", where the real part alone would have read.
    h.Link->SetEditorValue(u"2 + i3");
    for (const auto& c : cases) {
        try {
            h.Link->SetEditorValue(c.Cell);
            ADD_FAILURE() << "no error for " << ToUtf8(c.Cell);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        // Neither number was taken.
        EXPECT_EQ(h.Link->GetEditorValue(), u"2 + i3");
    }
}

// 258 is 256 + 2, and only its low 8 bits reach the editor, giving 2 places. The link's Null is
// not handed on, so the editor is not null and shows both portions with two decimals.
TEST(ComplexLink, HandsItsSettingsButNotItsNull)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    HandDriven<TNuvComplexEditLink> h([](TNuvComplexEditLink& l) {
        l.SetDecimalPlaces(258); // low 8 bits: 2
        l.SetRealPortion(1.25);
        l.SetImaginaryPortion(-0.5);
        l.SetNull(true);
    });
    TNuvComplexEdit* e = h.Link->GetEdit();
    EXPECT_EQ(e->GetDecimalPlaces(), 2);
    EXPECT_FALSE(e->GetNull());
    EXPECT_EQ(e->RealEdit()->WindowText(), u"1.25");
    EXPECT_EQ(e->ImaginaryEdit()->WindowText(), u"-0.50");
}

// Through a grid, with real keys: a cell the link wrote, opened and left in either display,
// keeps its text; a changed number goes in.
class ComplexLinkGrid : public LinkGridFixture<TNuvComplexEditLink> {
protected:
    // Collects the messages raised during a test, so the test can check them instead of having
    // them block.
    AnsweredMessages messages;
};

TEST_F(ComplexLinkGrid, OpenedAndLeftInEitherDisplayTheCellKeepsItsValue)
{
    for (bool german : {false, true}) {
        if (german) UseGerman();
        else UseEnglishFormat();
        for (TNuvComplexType display : {ectXY, ectPolar}) {
            // Values within the four decimals the editor shows.
            for (const TNuvComplex& z : {TNuvComplex{3, 4}, TNuvComplex{-1.5L, -2.25L}, TNuvComplex{0.1L, -0.7L},
                                         TNuvComplex{-0.0001L, 0}}) {
                const String cell = ComplexToCellText(z);
                SCOPED_TRACE(std::string(german ? "de " : "us ") + (display == ectXY ? "xy " : "polar ") + ToUtf8(cell));
                grid->SetCells(2, 1, cell);
                Click(2, 1);
                ASSERT_NE(link->GetEdit(), nullptr);
                link->GetEdit()->SetComplexDisplay(display);
                // Through both numbers and out.
                Key(VK_TAB);
                EXPECT_EQ(QApplication::focusWidget(), link->GetEdit()->ImaginaryEdit()->Widget());
                ClickAway();
                EXPECT_FALSE(grid->GetEditorMode());
                EXPECT_EQ(grid->GetCells(2, 1), cell);
            }
        }
    }
    // Checked once, after every locale, display and value: opening and leaving a cell must never
    // raise a message.
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ComplexLinkGrid, TabCrossesToTheSecondNumberAndLeavingStoresBoth)
{
    UseGerman();
    grid->SetCells(2, 1, u"1,5 + i-2");
    Click(2, 1);
    TNuvComplexEdit* e = link->GetEdit();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), e->RealEdit()->Widget());
    // The editor shows four decimals, so "1,5" opens as "1,5000". Ctrl+A before each Type replaces
    // the whole number.
    EXPECT_EQ(e->RealEdit()->WindowText(), u"1,5000");
    Key('A', {ssCtrl});
    Type(u"-0,25");
    Key(VK_TAB);
    EXPECT_TRUE(grid->GetEditorMode());
    Key('A', {ssCtrl});
    Type(u"3");
    // Shift+Tab goes back to the real number. The two Tabs that follow pass the imaginary number
    // and then leave the editor, and leaving stores both typed numbers.
    Key(VK_TAB, {ssShift});
    EXPECT_EQ(QApplication::focusWidget(), e->RealEdit()->Widget());
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(2, 1), u"-0,25 + i3");

    // A cell whose numbers do not read: the message, and no edit.
    grid->SetCells(3, 1, u"x:y");
    messages.Clear();
    Click(3, 1);
    EXPECT_FALSE(grid->GetEditorMode());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Text, u"'x' is not a valid floating point value");
    EXPECT_EQ(grid->GetCells(3, 1), u"x:y");
}

// ============================================================================
// Currency link

TEST(CurrencyLink, ACurrencyTextReachesTheEditorWithACustomFormat)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    HandDriven<TNuvCurrencyEditLink> h([](TNuvCurrencyEditLink& l) {
        l.SetFormatType(ecfCustom);
        l.SetCurrencyStr(u"EUR");
    });
    TNuvCurrencyEdit* e = h.Link->GetEdit();
    EXPECT_EQ(e->GetFormatType(), ecfCustom);
    EXPECT_EQ(e->GetCurrencyStr(), u"EUR");
    // The lowercase "eur" is still read as the currency text. DisplayValue reformats the editor
    // before the text is read back, giving the custom layout "EUR12.50".
    h.Link->SetEditorValue(u"eur 12.5");
    EXPECT_EQ(e->GetAsFloat(), 12.5L);
    e->DisplayValue();
    EXPECT_EQ(h.Link->GetEditorValue(), u"EUR12.50");

    // With the locale's layout the text is the locale's; no message at run time.
    AnsweredMessages messages;
    // With the system format the locale's currency text ("$" under en_US) replaces the link's
    // "EUR", and no message is raised.
    HandDriven<TNuvCurrencyEditLink> system([](TNuvCurrencyEditLink& l) {
        l.SetFormatType(ecfSystem);
        l.SetCurrencyStr(u"EUR");
    });
    EXPECT_EQ(system.Link->GetEdit()->GetCurrencyStr(), u"$");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(CurrencyLink, ACurrencyTextTheAmountCouldHoldIsRefused)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    // This link is built without an editor, so only the link's own setter is checked. After each
    // refusal the currency text is still empty.
    TForm form(nullptr);
    auto* link = new TNuvCurrencyEditLink(&form);
    link->SetFormatType(ecfCustom);
    for (const char16_t* text : {u"-", u"0", u"US$1", u"(", u"+", u".", u","}) {
        try {
            link->SetCurrencyStr(text);
            ADD_FAILURE() << "taken: " << ToUtf8(text);
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), u"'" + String(text) + u"' cannot be a currency text: a digit, sign or bracket "
                                                          u"in it, or separators alone, would read as part of the amount");
        }
        EXPECT_EQ(link->GetCurrencyStr(), u"");
    }
    // The link's own separators count.
    link->SetCustomSeparators(true);
    link->SetCustomDecimal(u'\'');
    EXPECT_THROW(link->SetCurrencyStr(u"'"), EInvalidOperation);
    link->SetCurrencyStr(u"Fr.");
    EXPECT_EQ(link->GetCurrencyStr(), u"Fr.");
}

TEST(CurrencyLink, TheCellAmountReachesTheEditorToItsLastUnit)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    HandDriven<TNuvCurrencyEditLink> h([](TNuvCurrencyEditLink& l) {
        l.SetFormatType(ecfSystem);
        l.SetDecimalPlaces(4);
    });
    TNuvCurrencyEdit* e = h.Link->GetEdit();
    // Raw is the amount scaled by 10^4: "$922337203685477.5807" becomes 9223372036854775807, which
    // is INT64_MAX. A negative amount is written in brackets. Each amount must reach the editor
    // and come back to its last unit.
    const struct {
        const char16_t* Cell;
        Int64 Raw;
    } cases[] = {
        {u"$562949953421312.0007", 5629499534213120007},
        {u"$922337203685477.5807", INT64_MAX},
        {u"($922337203685477.5808)", INT64_MIN},
    };
    for (const auto& c : cases) {
        h.Link->SetEditorValue(c.Cell);
        EXPECT_EQ(e->GetAsCurrency().Raw, c.Raw) << ToUtf8(c.Cell);
        EXPECT_EQ(h.Link->GetEditorValue(), c.Cell);
    }
}

TEST(CurrencyLink, HandsItsSettingsToTheEditor)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    HandDriven<TNuvCurrencyEditLink> h([](TNuvCurrencyEditLink& l) {
        l.SetBoundLower(-5);
        l.SetBoundUpper(100);
        l.SetBoundsEnabled(true);
        l.SetCustomSeparators(true);
        l.SetCustomDecimal(u',');
        l.SetCustomThousands(u'.');
        // 259 is 256 + 3, and only the low 8 bits reach the editor, giving 3. The upper bound of
        // 100 appears in the editor as Raw 1000000, the same ×10^4 scaling.
        l.SetDecimalPlaces(259); // low 8 bits: 3
        l.SetShowThousandSeparators(true);
        l.SetNull(true);
    });
    TNuvCurrencyEdit* e = h.Link->GetEdit();
    EXPECT_EQ(e->GetBoundLower(), -5);
    EXPECT_EQ(e->GetCurrencyBoundUpper().Raw, 1000000);
    EXPECT_TRUE(e->GetBoundsEnabled());
    EXPECT_EQ(e->DecimalInForce(), u',');
    EXPECT_EQ(e->ThousandsInForce(), u'.');
    EXPECT_EQ(e->GetDecimalPlaces(), 3);
    EXPECT_FALSE(e->GetShowThousandSeparators()); // kept with the link
    EXPECT_TRUE(e->GetNull());                    // the converting links hand their Null
}

// ============================================================================
// Fraction link

TEST(FractLink, HandsItsSettingsButNotItsNullAndKeepsTheEditorsBorder)
{
    // Unlike the currency link, this link does not hand its Null to the editor. The editor also
    // keeps its single border.
    GlobalsGuard guard;
    UseEnglishFormat();
    HandDriven<TNuvFractEditLink> h([](TNuvFractEditLink& l) {
        l.SetTrimTrailingZeroes(true);
        l.SetBoundLower(-2);
        l.SetBoundUpper(3);
        l.SetBoundsEnabled(true);
        l.SetDecimalPlaces(2);
        l.SetDecimalsFract(3);
        l.SetNull(true);
    });
    TNuvFractEdit* e = h.Link->GetEdit();
    EXPECT_TRUE(e->GetTrimTrailingZeroes());
    EXPECT_EQ(e->GetBoundLower(), -2);
    EXPECT_EQ(e->GetBoundUpper(), 3);
    EXPECT_TRUE(e->GetBoundsEnabled());
    EXPECT_EQ(e->GetDecimalPlaces(), 2);
    EXPECT_EQ(e->GetDecimalsFract(), 3);
    EXPECT_FALSE(e->GetNull());
    EXPECT_EQ(e->GetBorderStyle(), bsSingle);
    // An empty cell leaves the editor on 0; a cell text is converted at once.
    h.Link->SetEditorValue(u"");
    EXPECT_EQ(h.Link->GetEditorValue(), u"0");
    h.Link->SetEditorValue(u"0.125");
    EXPECT_EQ(h.Link->GetEditorValue(), u"1/8");
}

// ============================================================================
// Euro-currency picker link

TEST(EMULink, ACodeInAnyCaseOpensOnItsCurrencyAndTheCodeIsWrittenBack)
{
    GlobalsGuard guard;
    HandDriven<TNuvEMUComboBoxEditLink> h;
    TNuvEMUComboBoxEditLink& link = *h.Link;
    // The picker's list is loaded as soon as the editor is created.
    EXPECT_TRUE(link.GetEdit()->IsLoaded());
    const struct {
        const char16_t* Cell;
        const char16_t* Written;
    } cases[] = {{u"FRF", u"FRF"}, {u"frf", u"FRF"}, {u"XYZ", u""}, {u"GRD", u"GRD"}};
    for (const auto& c : cases) {
        link.SetEditorValue(c.Cell);
        EXPECT_EQ(link.GetEditorValue(), c.Written) << ToUtf8(c.Cell);
    }
    // Whatever the picker shows, the code is written.
    link.GetEdit()->SetEMUFormat(eefLongEMU);
    EXPECT_EQ(link.GetEdit()->GetText(), u"Greece, Drachmes");
    EXPECT_EQ(link.GetEditorValue(), u"GRD");
    EXPECT_EQ(link.GetEdit()->GetEMUFormat(), eefShortEMU);
    // An empty cell opens on none.
    HandDriven<TNuvEMUComboBoxEditLink> fresh;
    fresh.Link->SetEditorValue(u"");
    EXPECT_EQ(fresh.Link->GetEditorValue(), u"");
}

} // namespace
