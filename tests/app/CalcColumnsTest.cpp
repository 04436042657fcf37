// The demo's calculation columns ("Complex Edit", "Currency Edit", "FractEdit" of the
// third grid) and its euro-currency picker ("EMUCombo" of the first), used as a person
// does: clicks, typing and the keys that end an edit, under US and German settings.
#include "app/AppTestUtil.h"
#include "app/Main.h"
#include "compute/TarvikComplex.h"
#include "editors/NumEditTestUtil.h"
#include "platform/rtl/LocaleTranslation.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

using namespace tarvik;

namespace {

using test::Settle;

constexpr Integer kComplex = 5, kCurrency = 6, kFract = 7; // third grid
constexpr Integer kEMU = 9;                                 // first grid

using test::UseLocale;

class CalcColumns : public test::DemoWindowTest {
protected:
    void SetUp() override
    {
        UseLocale("en_US");
        OpenWindow(3);
    }

    // Clicks the cell and types over what its editor (or the part with the focus) shows.
    void EditCell(Integer ACol, Integer ARow, const String& Keys)
    {
        Click(ACol, ARow);
        Key('A', {ssCtrl});
        test::TypeScript(Keys);
    }
    TNuvComplexEdit* Complex() const { return dynamic_cast<TNuvComplexEdit*>(grid->GetInplaceEditor()); }
};

TEST_F(CalcColumns, LinksAreSetUpAsTheWindowDescribes)
{
    struct Want {
        const char16_t* Name;
        TNuvStartEditLink* Link;
        TAdvStringGrid* Grid;
        Integer Col;
        const char16_t* Header;
    };
    const Want links[] = {
        {u"NuvComplexEditLink", form->NuvComplexEditLink, grid, kComplex, u"Complex Edit"},
        {u"NuvCurrencyEditLink", form->NuvCurrencyEditLink, grid, kCurrency, u"Currency Edit"},
        {u"NuvFractEditLink", form->NuvFractEditLink, grid, kFract, u"FractEdit"},
        {u"NuvEMUComboBoxEditLink", form->NuvEMUComboBoxEditLink, form->AdvStringGrid1, kEMU, u"EMUCombo"},
    };
    for (const Want& w : links) {
        SCOPED_TRACE(ToUtf8(w.Name));
        ASSERT_NE(w.Link, nullptr);
        EXPECT_EQ(form->FindComponent(w.Name), w.Link);
        EXPECT_EQ(w.Grid->GetCells(w.Col, 0), w.Header);
        EXPECT_EQ(w.Link->GetUICtrl(), form->NuvUICtrl1);
        EXPECT_EQ(w.Link->GetUIUsage(), AllUIUsage);
        EXPECT_FALSE(w.Link->GetWantKeyLeftRight());
        EXPECT_TRUE(w.Link->GetWantKeyUpDown() && w.Link->GetWantKeyHomeEnd() && w.Link->GetWantKeyPriorNext());
        EXPECT_FALSE(w.Link->GetWantKeyReturn() || w.Link->GetWantKeyEscape());
        EXPECT_EQ(w.Link->GetEditStyle(), esInplace);
        if (auto* n = dynamic_cast<TNuvStartNEditLink*>(w.Link)) EXPECT_FALSE(n->GetNull());
        Click(w.Grid, w.Col, 1);
        EXPECT_EQ(w.Grid->GetActiveLink(), w.Link);
        EXPECT_NE(w.Grid->GetInplaceEditor(), nullptr);
        Key(VK_ESCAPE);
    }
    EXPECT_EQ(form->NuvComplexEditLink->GetDecimalPlaces(), 0);
    const TNuvFractEditLink& f = *form->NuvFractEditLink;
    EXPECT_FALSE(f.GetTrimTrailingZeroes() || f.GetBoundsEnabled());
    EXPECT_EQ(f.GetBoundLower(), 0);
    EXPECT_EQ(f.GetBoundUpper(), 0);
    EXPECT_EQ(f.GetDecimalPlaces(), 4);
    EXPECT_EQ(f.GetDecimalsFract(), 9);
    const TNuvCurrencyEditLink& c = *form->NuvCurrencyEditLink;
    EXPECT_FALSE(c.GetBoundsEnabled() || c.GetCustomSeparators() || c.GetShowThousandSeparators());
    EXPECT_EQ(c.GetBoundLower(), 0);
    EXPECT_EQ(c.GetBoundUpper(), 0);
    EXPECT_EQ(c.GetCustomDecimal(), 0);
    EXPECT_EQ(c.GetCustomThousands(), 0);
    EXPECT_EQ(c.GetDecimalPlaces(), 2);
    EXPECT_EQ(c.GetFormatType(), ecfSystem);
}

// Every way of ending an edit stores the text as the editor formats it.
struct EndingPath {
    const char* Name;
    Word Key; // 0: a click on another cell
    bool MovesInside; // from the first number of the complex editor it goes to the second
};

const EndingPath kPaths[] = {
    {"Enter", VK_RETURN, false}, {"Tab", VK_TAB, true}, {"Left", VK_LEFT, false},
    {"DownAsTab", VK_DOWN, true}, {"ClickElsewhere", 0, false},
};

TEST_F(CalcColumns, EveryEndingPathStoresTheFormattedText)
{
    struct Column {
        Integer Col;
        const char16_t* Keys;
        const char16_t* Cell;
    };
    const Column columns[] = {
        {kCurrency, u"1234.5", u"$1234.50"},
        {kFract, u"2.375", u"2 3/8"},
        // The demo's complex link shows no decimals: what is shown is what is stored.
        {kComplex, u"2.4", u"2 + i0"},
    };
    for (const Column& c : columns) {
        for (const EndingPath& p : kPaths) {
            SCOPED_TRACE(std::to_string(c.Col) + " " + p.Name);
            grid->SetCells(c.Col, 2, u"");
            EditCell(c.Col, 2, c.Keys);
            // The complex editor is left from its second number.
            if (c.Col == kComplex && p.MovesInside) {
                Key(p.Key);
                EXPECT_TRUE(grid->GetEditorMode());
            }
            if (p.Key) {
                Key(p.Key);
                EXPECT_FALSE(grid->GetEditorMode());
            } else {
                // The click starts the edit of the clicked cell.
                Click(1, 4);
                EXPECT_EQ(dynamic_cast<TNuvStartEditLink*>(grid->GetActiveLink()), nullptr);
                Key(VK_ESCAPE);
            }
            EXPECT_EQ(Shown(), std::vector<String>{});
            EXPECT_EQ(grid->GetCells(c.Col, 2), c.Cell);
        }
    }
}

// Typing in each column's own form, under US and German settings: the cell gets the text
// the editor shows; a value it refuses keeps the edit open with the editor's message, and
// Esc gives the cell its text back.
struct TypeCase {
    const char* Name;
    const char* Locale;
    Integer Col;
    const char16_t* Before;  // the cell's text
    const char16_t* Keys;    // typed over the editor's text
    const char16_t* Cell;    // after leaving (null: the edit stays open)
    const char16_t* Message; // when it stays open
};

class CalcTyping : public CalcColumns, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(CalcTyping, TypeAndLeave)
{
    const TypeCase& c = GetParam();
    UseLocale(c.Locale);
    grid->SetCells(c.Col, 3, c.Before);
    EditCell(c.Col, 3, c.Keys);
    QWidget* editor = FocusWidget();
    Key(VK_RETURN);
    if (c.Cell) {
        EXPECT_EQ(Shown(), std::vector<String>{});
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(c.Col, 3), String(c.Cell));
        return;
    }
    EXPECT_EQ(Shown(), std::vector<String>{c.Message});
    ASSERT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(FocusWidget(), editor);
    EXPECT_EQ(grid->GetCells(c.Col, 3), String(c.Before));
    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(c.Col, 3), String(c.Before));
    EXPECT_EQ(FocusWidget(), grid);
}

const TypeCase kTypeCases[] = {
    // Currency: the locale's symbol, placement and minus.
    {"CurrencyUS", "en_US", kCurrency, u"", u"12.5", u"$12.50", nullptr},
    {"CurrencyUSSymbolTyped", "en_US", kCurrency, u"", u"$1,234.567", u"$1234.57", nullptr},
    {"CurrencyUSNegative", "en_US", kCurrency, u"", u"-3", u"($3.00)", nullptr},
    {"CurrencyUSTrailingMinus", "en_US", kCurrency, u"($5.00)", u"5-", u"($5.00)", nullptr},
    {"CurrencyUSBrackets", "en_US", kCurrency, u"", u"($1,000)", u"($1000.00)", nullptr},
    {"CurrencyGerman", "de_DE", kCurrency, u"", u"1.234,5", u"1234,50 €", nullptr},
    {"CurrencyGermanSymbolTyped", "de_DE", kCurrency, u"", u"12,5 €", u"12,50 €", nullptr},
    {"CurrencyGermanNegative", "de_DE", kCurrency, u"", u"-3", u"-3,00 €", nullptr},
    {"CurrencySecondSeparatorRefused", "en_US", kCurrency, u"", u"1.2.3", u"$1.23", nullptr},
    {"CurrencyNotAnAmount", "en_US", kCurrency, u"$1.00", u"12abc", nullptr,
     u"'12abc' is not a valid floating point value"},
    {"CurrencyPastTheRange", "en_US", kCurrency, u"$1.00", u"99999999999999999999", nullptr,
     u"'99999999999999999999' is outside the range of a currency amount"},
    {"CurrencyBracketsWithoutDigits", "en_US", kCurrency, u"$1.00", u"(,)", u"$0.00", nullptr},
    // Fractions.
    {"FractMixed", "en_US", kFract, u"", u"2 3/8", u"2 3/8", nullptr},
    {"FractAsTyped", "en_US", kFract, u"", u"1 2/4", u"1 2/4", nullptr},
    {"FractNegative", "en_US", kFract, u"", u"-1/4", u"-1/4", nullptr},
    {"FractDecimal", "en_US", kFract, u"", u"2.375", u"2 3/8", nullptr},
    {"FractGermanDecimal", "de_DE", kFract, u"", u"0,75", u"3/4", nullptr},
    {"FractZeroDenominator", "en_US", kFract, u"1/2", u"1/0", nullptr, u"Denominator cannot be 0"},
    {"FractMixedZeroDenominator", "en_US", kFract, u"1/2", u"2 3/0", nullptr, u"Denominator cannot be 0"},
    {"FractNegativeDenominator", "en_US", kFract, u"1/2", u"3/-4", nullptr, u"'3/-4' is not a valid fraction"},
    {"FractPast32Bits", "en_US", kFract, u"1/2", u"4294967296/3", nullptr,
     u"'4294967296/3' is outside the range of a fraction"},
    {"FractDecimalPast32Bits", "en_US", kFract, u"1/2", u"9999999999.5", nullptr,
     u"'9999999999.5' is outside the range of a fraction"},
    // Complex: the first number typed, Tab to the second; no decimals in the demo.
    {"ComplexBoth", "en_US", kComplex, u"", u"5{Tab}{All}-7", u"5 + i-7", nullptr},
    {"ComplexRounded", "en_US", kComplex, u"", u"1.5{Tab}{All}-2.4", u"2 + i-2", nullptr},
    {"ComplexGerman", "de_DE", kComplex, u"1 + i1", u"-3{Tab}{All}12", u"-3 + i12", nullptr},
    {"ComplexKeepsTheOtherNumber", "en_US", kComplex, u"1.5:-2.25", u"4", u"4 + i-2.25", nullptr},
    // Nothing typed: the numbers keep their values, not the rounded ones they show.
    {"ComplexUntouched", "en_US", kComplex, u"1.5 + i-2", u"", u"1.5 + i-2", nullptr},
    {"ComplexUntouchedGerman", "de_DE", kComplex, u"1,5 + i-2,25", u"", u"1,5 + i-2,25", nullptr},
    {"ComplexPassedThrough", "en_US", kComplex, u"0.4 + i2.5", u"{Tab}", u"0.4 + i2.5", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Demo, CalcTyping, ::testing::ValuesIn(kTypeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& i) { return std::string(i.param.Name); });

TEST_F(CalcColumns, CurrencyColumnTakesACustomCurrencyTextAndItsBounds)
{
    TNuvCurrencyEditLink* link = form->NuvCurrencyEditLink;
    link->SetFormatType(ecfCustom);
    link->SetCurrencyStr(u"EUR");
    EditCell(kCurrency, 1, u"eur 7.5");
    Key(VK_RETURN);
    EXPECT_EQ(grid->GetCells(kCurrency, 1), u"EUR7.50");
    // Opened again it reads its own text back.
    Click(kCurrency, 1);
    EXPECT_EQ(dynamic_cast<TNuvBaseEdit*>(grid->GetInplaceEditor())->WindowText(), u"EUR7.50");
    test::SaveArtifact(form->grab(), "demo-currency-edit.png");
    Key(VK_ESCAPE);

    link->SetBoundLower(-10);
    link->SetBoundUpper(100);
    link->SetBoundsEnabled(true);
    EditCell(kCurrency, 2, u"100.01");
    Key(VK_TAB);
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is above the acceptable limit of EUR100.00"});
    EXPECT_TRUE(grid->GetEditorMode());
    messages.Clear();
    Key('A', {ssCtrl});
    Type(u"100");
    Key(VK_TAB);
    EXPECT_EQ(Shown(), std::vector<String>{});
    EXPECT_EQ(grid->GetCells(kCurrency, 2), u"EUR100.00");
}

TEST_F(CalcColumns, FractionColumnOpensEmptyCellsOnZeroAndChecksItsBounds)
{
    Click(kFract, 4);
    auto* edit = dynamic_cast<TNuvFractEdit*>(grid->GetInplaceEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->WindowText(), u"0");
    Click(1, 4);
    EXPECT_EQ(grid->GetCells(kFract, 4), u"0");
    // A cell the editor wrote opens on it and, left alone, stays.
    grid->SetCells(kFract, 4, u"2 3/8");
    Click(kFract, 4);
    test::SaveArtifact(form->grab(), "demo-fraction-edit.png");
    Click(1, 4);
    EXPECT_EQ(grid->GetCells(kFract, 4), u"2 3/8");

    form->NuvFractEditLink->SetBoundUpper(10);
    form->NuvFractEditLink->SetBoundsEnabled(true);
    EditCell(kFract, 5, u"10 1/2");
    Click(1, 5);
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is above the acceptable limit of 10.0000"});
    EXPECT_TRUE(grid->GetEditorMode());
    Key(VK_ESCAPE);
    EXPECT_EQ(grid->GetCells(kFract, 5), u"");
}

TEST_F(CalcColumns, ComplexColumnMovesBetweenItsNumbersAndCommitsBothOnLeaving)
{
    grid->SetCells(kComplex, 1, u"");
    Click(kComplex, 1);
    TNuvComplexEdit* edit = Complex();
    ASSERT_NE(edit, nullptr);
    // An empty cell opens on the link's portions.
    EXPECT_EQ(edit->RealEdit()->WindowText(), u"0");
    EXPECT_EQ(edit->ImaginaryEdit()->WindowText(), u"0");
    EXPECT_EQ(FocusWidget(), edit->RealEdit()->Widget());
    // The editor covers the cell.
    EXPECT_EQ(edit->Widget()->width(), grid->CellRect(kComplex, 1).Width() - 1);
    Key('A', {ssCtrl});
    Type(u"3");
    Key(VK_TAB);
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(FocusWidget(), edit->ImaginaryEdit()->Widget());
    Key('A', {ssCtrl});
    Type(u"4");
    Key(VK_TAB, {ssShift});
    EXPECT_TRUE(grid->GetEditorMode());
    EXPECT_EQ(FocusWidget(), edit->RealEdit()->Widget());
    test::SaveArtifact(form->grab(), "demo-complex-edit.png");
    Click(1, 1);
    // The grid's own editor, in the clicked cell.
    EXPECT_EQ(dynamic_cast<TNuvStartEditLink*>(grid->GetActiveLink()), nullptr);
    Key(VK_ESCAPE);
    EXPECT_EQ(grid->GetCells(kComplex, 1), u"3 + i4");

    // Opened again it shows both numbers; Esc after a change keeps the cell.
    Click(kComplex, 1);
    edit = Complex();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->RealEdit()->WindowText(), u"3");
    EXPECT_EQ(edit->ImaginaryEdit()->WindowText(), u"4");
    Key('A', {ssCtrl});
    Type(u"9");
    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
    EXPECT_EQ(grid->GetCells(kComplex, 1), u"3 + i4");
}

// Ctrl+N in the second number, then a number typed: that number is the value, the first
// one starts from 0.
TEST_F(CalcColumns, ComplexColumnTakesWhatIsTypedAfterCtrlN)
{
    grid->SetCells(kComplex, 2, u"1.5 + i-2");
    Click(kComplex, 2);
    ASSERT_NE(Complex(), nullptr);
    Key(VK_TAB);
    Key('N', {ssCtrl});
    EXPECT_EQ(Complex()->RealEdit()->WindowText(), u"<empty>");
    Type(u"9");
    EXPECT_EQ(Complex()->RealEdit()->WindowText(), u"0");
    Click(1, 2);
    Key(VK_ESCAPE);
    EXPECT_EQ(Shown(), std::vector<String>{});
    EXPECT_EQ(grid->GetCells(kComplex, 2), u"0 + i9");
}

TEST_F(CalcColumns, ComplexCellsThatAreNoNumberPairs)
{
    // ":" with no numbers: the edit does not start and the message names the text.
    for (const char16_t* cell : {u"a:b", u":"}) {
        SCOPED_TRACE(ToUtf8(cell));
        grid->SetCells(kComplex, 2, cell);
        messages.Clear();
        Click(kComplex, 2);
        EXPECT_FALSE(grid->GetEditorMode());
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_NE(Shown()[0].find(u"is not a valid floating point value"), String::npos);
        EXPECT_EQ(grid->GetCells(kComplex, 2), cell);
    }
    // Text in neither form opens on the link's portions; Esc keeps it, leaving stores them.
    messages.Clear();
    grid->SetCells(kComplex, 3, u"(,)");
    Click(kComplex, 3);
    ASSERT_NE(Complex(), nullptr);
    Key(VK_ESCAPE);
    EXPECT_EQ(grid->GetCells(kComplex, 3), u"(,)");
    Click(kComplex, 3);
    Click(1, 3);
    EXPECT_EQ(grid->GetCells(kComplex, 3), u"0 + i0");
    EXPECT_EQ(Shown(), std::vector<String>{});
}

TEST_F(CalcColumns, EMUColumnStoresTheChosenCode)
{
    TAdvStringGrid* g1 = form->AdvStringGrid1;
    g1->setFocus();
    // A code opens on its currency; Down picks the next.
    g1->SetCells(kEMU, 1, u"frf");
    Click(g1, kEMU, 1);
    auto* combo = dynamic_cast<TNuvEMUComboBox*>(g1->GetInplaceEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetEMU(), 4);
    EXPECT_EQ(combo->GetText(), u"FRF");
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(g1->GetEditorMode());
    EXPECT_EQ(g1->GetCells(kEMU, 1), u"DEM");
    // Typed, or chosen in the open list.
    Click(g1, kEMU, 2);
    Type(u"nl");
    Click(g1, 1, 2);
    EXPECT_EQ(g1->GetCells(kEMU, 2), u"NLG");
    Click(g1, kEMU, 3);
    combo = dynamic_cast<TNuvEMUComboBox*>(g1->GetInplaceEditor());
    ASSERT_NE(combo, nullptr);
    combo->SetDroppedDown(true);
    Settle();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    test::SaveArtifact(combo->view()->window()->grab(), "demo-emu-dropdown.png");
    // The row below the list's current one (the first, when the list marks none).
    const Integer picked = std::max(0, combo->view()->currentIndex().row() + 1);
    Key(VK_DOWN);
    Key(VK_RETURN);
    Key(VK_TAB);
    EXPECT_EQ(g1->GetCells(kEMU, 3), EMUCurrencyCodes[static_cast<std::size_t>(picked) + 1]);
    // Esc keeps the cell; a cell that names no currency is left empty.
    Click(g1, kEMU, 1);
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_EQ(g1->GetCells(kEMU, 1), u"DEM");
    g1->SetCells(kEMU, 4, u"XYZ");
    Click(g1, kEMU, 4);
    Click(g1, 1, 4);
    EXPECT_EQ(g1->GetCells(kEMU, 4), u"");
}

} // namespace
