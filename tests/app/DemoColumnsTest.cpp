// The demonstration window column by column: the controller and the edit links the form
// declares, with their settings; the grids' editor-type callbacks; and one edit in every
// column as a person makes it (click the cell, type, Enter, read the cell), with what every
// column shares: the grid's own editor in "Normal" right after a link column, the null
// text on Ctrl+N and the controller's flat focus frame.
#include "app/AppTestUtil.h"
#include "support/TestPaths.h"
#include "app/Main.h"
#include "compute/TarvikCountries.h"
#include "compute/TarvikDateTime.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/LocaleTranslation.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

using test::Settle;

// The form's controller and edit links, in the order the form declares them.
const char16_t* const kDeclarationOrder[] = {
    u"NuvColorComboBoxEditLink",
    u"NuvFontComboBoxEditLink",
    u"TarvikEditLink",
    u"NuvPosEditLink",
    u"NuvIntEditLink",
    u"NuvFloatEditLink",
    u"NuvPercentEditLink",
    u"NuvIPEditLink",
    u"NuvIntSpinEditLink",
    u"NuvUICtrl1",
    u"NuvLookUpComboBoxEditLink",
    u"NuvYearSpinEditLink",
    u"NuvMonthSpinEditLink",
    u"NuvDOWSpinEditLink",
    u"NuvMonthComboBoxEditLink",
    u"NuvDowComboBoxEditLink",
    u"NuvTZComboBoxEditLink",
    u"NuvDateEditLink",
    u"NuvTimeEditLink",
    u"NuvDateTimeEditLink",
    u"NuvComplexEditLink",
    u"NuvFractEditLink",
    u"NuvCurrencyEditLink",
    u"NuvEMUComboBoxEditLink",
    u"NuvHexEditLink",
    u"NuvCountryComboBoxEditLink",
};

// Each link's own settings, read back through its getters: LR, UD, HE, PN are the
// WantKeyLeftRight, ...UpDown, ...HomeEnd, ...PriorNext keys; Further checks the rest.
struct LinkSettings {
    const char16_t* Name;
    bool LR, UD, HE, PN;
    TNuvUIUsageTypes Usage;
    std::function<void(const TForm1&)> Further;
};

constexpr bool Y = true, n = false;
const TNuvUIUsageTypes kNone{};

std::vector<LinkSettings> SettingsTable()
{
    return {
        {u"NuvColorComboBoxEditLink", n, n, n, n, kNone,
         [](const TForm1& f) {
             const auto& l = *f.NuvColorComboBoxEditLink;
             EXPECT_FALSE(l.GetShowSystemColors() || l.GetShowAdditionalColors() || l.GetShowCustomColor());
             EXPECT_EQ(l.GetPreviewBoxWidth(), 0);
         }},
        {u"NuvFontComboBoxEditLink", n, n, n, n, kNone, {}},
        {u"TarvikEditLink", Y, n, Y, n, AllUIUsage, [](const TForm1& f) { EXPECT_FALSE(f.TarvikEditLink->GetNull()); }},
        {u"NuvPosEditLink", Y, n, Y, n, AllUIUsage,
         [](const TForm1& f) {
             const auto& l = *f.NuvPosEditLink;
             EXPECT_FALSE(l.GetNull() || l.GetCustomSeparators() || l.GetShowThousandSeparators());
             EXPECT_EQ(l.GetCustomThousands(), 0);
         }},
        {u"NuvIntEditLink", Y, n, Y, n, AllUIUsage,
         [](const TForm1& f) {
             const auto& l = *f.NuvIntEditLink;
             EXPECT_FALSE(l.GetNull() || l.GetCustomSeparators() || l.GetShowThousandSeparators());
             EXPECT_EQ(l.GetCustomThousands(), 0);
         }},
        {u"NuvFloatEditLink", Y, n, Y, n, AllUIUsage,
         [](const TForm1& f) {
             const auto& l = *f.NuvFloatEditLink;
             EXPECT_FALSE(l.GetNull() || l.GetCustomSeparators() || l.GetShowThousandSeparators());
             EXPECT_EQ(l.GetCustomThousands(), 0);
             EXPECT_EQ(l.GetDecimalPlaces(), 4);
             EXPECT_TRUE(l.GetTrimTrailingZeroes());
         }},
        {u"NuvPercentEditLink", Y, n, Y, n, AllUIUsage,
         [](const TForm1& f) {
             const auto& l = *f.NuvPercentEditLink;
             EXPECT_FALSE(l.GetNull() || l.GetCustomSeparators() || l.GetShowThousandSeparators() || l.GetShowPercent());
             EXPECT_EQ(l.GetCustomThousands(), 0);
             EXPECT_EQ(l.GetCustomDecimal(), 0);
             EXPECT_EQ(l.GetDecimalPlaces(), 2);
         }},
        {u"NuvIPEditLink", Y, n, Y, n, AllUIUsage,
         [](const TForm1& f) { EXPECT_FALSE(f.NuvIPEditLink->GetNull() || f.NuvIPEditLink->GetBoundsEnabled()); }},
        {u"NuvIntSpinEditLink", Y, Y, Y, n, AllUIUsage, [](const TForm1& f) { EXPECT_FALSE(f.NuvIntSpinEditLink->GetNull() || f.NuvIntSpinEditLink->GetShowThousandSeparators()); }},
        {u"NuvLookUpComboBoxEditLink", n, Y, Y, Y, AllUIUsage,
         [](const TForm1& f) {
             EXPECT_EQ(f.NuvLookUpComboBoxEditLink->GetDropDownCount(), 0);
             EXPECT_EQ(f.NuvLookUpComboBoxEditLink->GetItems()->Count(), 0);
         }},
        {u"NuvYearSpinEditLink", n, Y, Y, Y, AllUIUsage, [](const TForm1& f) { EXPECT_FALSE(f.NuvYearSpinEditLink->GetNull()); EXPECT_EQ(f.NuvYearSpinEditLink->GetYearCutOff(), 0); }},
        {u"NuvMonthSpinEditLink", n, Y, Y, Y, AllUIUsage, [](const TForm1& f) { EXPECT_FALSE(f.NuvMonthSpinEditLink->GetNull()); EXPECT_EQ(f.NuvMonthSpinEditLink->GetMonth(), 2); }},
        {u"NuvDOWSpinEditLink", n, Y, Y, Y, AllUIUsage, [](const TForm1& f) { EXPECT_FALSE(f.NuvDOWSpinEditLink->GetNull()); EXPECT_EQ(f.NuvDOWSpinEditLink->GetDOW(), 5); }},
        {u"NuvMonthComboBoxEditLink", n, Y, Y, Y, AllUIUsage,
         [](const TForm1& f) { EXPECT_EQ(f.NuvMonthComboBoxEditLink->GetMonth(), 2); }},
        {u"NuvDowComboBoxEditLink", n, Y, Y, Y, AllUIUsage,
         [](const TForm1& f) { EXPECT_EQ(f.NuvDowComboBoxEditLink->GetDOW(), 5); }},
        {u"NuvTZComboBoxEditLink", n, Y, Y, Y, AllUIUsage, {}},
        {u"NuvDateEditLink", n, Y, Y, Y, AllUIUsage,
         [](const TForm1& f) {
             const auto& l = *f.NuvDateEditLink;
             EXPECT_FALSE(l.GetNull() || l.GetBoundsYearEnabled() || l.GetBoundsEnabled());
             EXPECT_EQ(l.GetBoundLowerYear(), 0);
             EXPECT_EQ(l.GetBoundUpperYear(), 0);
             EXPECT_EQ(l.GetFormatDateType(), edfShortDate);
         }},
        {u"NuvTimeEditLink", n, Y, Y, Y, AllUIUsage,
         [](const TForm1& f) {
             EXPECT_FALSE(f.NuvTimeEditLink->GetNull() || f.NuvTimeEditLink->GetBoundsEnabled());
             EXPECT_EQ(f.NuvTimeEditLink->GetFormatTimeType(), etfShortTime);
         }},
        {u"NuvDateTimeEditLink", n, Y, Y, Y, AllUIUsage,
         [](const TForm1& f) {
             const auto& l = *f.NuvDateTimeEditLink;
             EXPECT_FALSE(l.GetNull());
             EXPECT_EQ(l.GetFormatDateType(), edfShortDate);
             EXPECT_EQ(l.GetFormatTimeType(), etfShortTime);
             EXPECT_EQ((std::vector<Word>{l.GetDay(), l.GetMonth(), l.GetYear(), l.GetHour(), l.GetMinute(),
                                          l.GetSecond(), l.GetMillisecond()}),
                       (std::vector<Word>{24, 2, 2005, 14, 52, 51, 141}));
         }},
        {u"NuvComplexEditLink", n, Y, Y, Y, AllUIUsage, [](const TForm1& f) { EXPECT_FALSE(f.NuvComplexEditLink->GetNull()); EXPECT_EQ(f.NuvComplexEditLink->GetDecimalPlaces(), 0); }},
        {u"NuvFractEditLink", n, Y, Y, Y, AllUIUsage, [](const TForm1& f) { const auto& l = *f.NuvFractEditLink; EXPECT_FALSE(l.GetNull() || l.GetTrimTrailingZeroes() || l.GetBoundsEnabled()); EXPECT_EQ(l.GetBoundLower(), 0); EXPECT_EQ(l.GetBoundUpper(), 0); EXPECT_EQ(l.GetDecimalPlaces(), 4); EXPECT_EQ(l.GetDecimalsFract(), 9); }},
        {u"NuvCurrencyEditLink", n, Y, Y, Y, AllUIUsage, [](const TForm1& f) { const auto& l = *f.NuvCurrencyEditLink; EXPECT_FALSE(l.GetNull() || l.GetBoundsEnabled() || l.GetCustomSeparators() || l.GetShowThousandSeparators()); EXPECT_EQ(l.GetBoundLower(), 0); EXPECT_EQ(l.GetBoundUpper(), 0); EXPECT_EQ(l.GetCustomDecimal(), 0); EXPECT_EQ(l.GetCustomThousands(), 0); EXPECT_EQ(l.GetDecimalPlaces(), 2); EXPECT_EQ(l.GetFormatType(), ecfSystem); }},
        {u"NuvEMUComboBoxEditLink", n, Y, Y, Y, AllUIUsage, {}},
        {u"NuvHexEditLink", n, Y, Y, Y, AllUIUsage,
         [](const TForm1& f) { EXPECT_FALSE(f.NuvHexEditLink->GetNull() || f.NuvHexEditLink->GetBoundsEnabled()); }},
        {u"NuvCountryComboBoxEditLink", n, Y, Y, Y, AllUIUsage, {}},
    };
}

// One column: where it is, its header, the link that serves it (none: the grid's own text
// editor), what a person types there ({Key} names a key), the cell text after Enter, and
// what Ctrl+N then Enter leaves in the cell: nothing for an editor with a null value, the
// lowest value for a spinner (it corrects an empty field into its range), and nullptr
// for a picker, which has no null value and keeps its pick.
struct ColumnCase {
    int Grid;
    Integer Col;
    const char16_t* Header;
    const char16_t* Link;
    const char16_t* Keys;
    const char16_t* Cell;
    const char16_t* AfterNull;
};

// Every column from 1 on, in the US regional settings.
const ColumnCase kColumns[] = {
    {1, 1, u"Normal", nullptr, u"plain text", u"plain text", nullptr},
    {1, 2, u"IntSpin", u"NuvIntSpinEditLink", u"{All}42", u"42", u"0"},
    {1, 3, u"YearSpin", u"NuvYearSpinEditLink", u"{All}1999", u"1999", u"1900"},
    {1, 4, u"MonthSpin", u"NuvMonthSpinEditLink", u"{Up}", u"Feb", u"Jan"},
    {1, 5, u"DOWSpin", u"NuvDOWSpinEditLink", u"{All}mon", u"Mon", u"Sun"},
    {1, 6, u"MonthCombo", u"NuvMonthComboBoxEditLink", u"{Down}", u"March", nullptr},
    {1, 7, u"DOWCombo", u"NuvDowComboBoxEditLink", u"{All}2", u"Monday", nullptr},
    {1, 8, u"TZCombo", u"NuvTZComboBoxEditLink", u"asia/tokyo", u"(UTC+09:00) Asia/Tokyo", nullptr},
    {1, 9, u"EMUCombo", u"NuvEMUComboBoxEditLink", u"FRF", u"FRF", nullptr},
    {1, 10, u"CountryCombo", u"NuvCountryComboBoxEditLink", u"Swit", u"Switzerland", nullptr},
    {2, 1, u"Normal", nullptr, u"12", u"12", nullptr},
    {2, 2, u"Nuv Edit", u"TarvikEditLink", u"  hello world   ", u"  hello world", u""},
    {2, 3, u"Pos Edit", u"NuvPosEditLink", u"1a2-3", u"123", u""},
    {2, 4, u"Int Edit", u"NuvIntEditLink", u"1,234,567{Home}-", u"-1234567", u""},
    {2, 5, u"Float Edit", u"NuvFloatEditLink", u"2.71828", u"2.7183", u""},
    {2, 6, u"Percent Edit", u"NuvPercentEditLink", u"12.5", u"12.50%", u""},
    {2, 7, u"IP Edit", u"NuvIPEditLink", u"10.1", u"10.1.0.0", u""},
    {2, 8, u"Font combo", u"NuvFontComboBoxEditLink", u"Liberation", u"Liberation Mono", nullptr},
    {2, 9, u"Color combo", u"NuvColorComboBoxEditLink", u"Fu", u"Fuchsia", nullptr},
    {2, 10, u"HexEdit", u"NuvHexEditLink", u"fff", u"00000FFF", u""},
    {2, 11, u"Lookup Edit", u"NuvLookUpComboBoxEditLink", u"free text", u"free text", nullptr},
    {3, 1, u"Normal", nullptr, u"x", u"x", nullptr},
    {3, 2, u"Date Edit", u"NuvDateEditLink", u"12-31-99", u"12/31/1999", u""},
    {3, 3, u"Time Edit", u"NuvTimeEditLink", u"1430", u"2:30 PM", u""},
    {3, 4, u"Date/Time Edit", u"NuvDateTimeEditLink", u"{All}dec 31 1999{Tab}2359", u"12/31/1999 11:59:00 PM", u""},
    {3, 5, u"Complex Edit", u"NuvComplexEditLink", u"3{Tab}4", u"3 + i4", u""},
    {3, 6, u"Currency Edit", u"NuvCurrencyEditLink", u"12.5", u"$12.50", u""},
    {3, 7, u"FractEdit", u"NuvFractEditLink", u"2.375", u"2 3/8", u""},
};

// The controller and setting groups an editor of the suite took from its link.
std::pair<TNuvUICtrl*, TNuvUIUsageTypes> EditorsController(TWinControl* Editor)
{
    if (auto* e = dynamic_cast<TNuvCustomStartEdit*>(Editor)) return {e->GetUICtrl(), e->GetUIUsage()};
    if (auto* c = dynamic_cast<TNuvCustomComboBox*>(Editor)) return {c->GetUICtrl(), c->GetUIUsage()};
    if (auto* p = dynamic_cast<TNuvUIClient<TNuvCustomPanel>*>(Editor)) return {p->GetUICtrl(), p->GetUIUsage()};
    return {nullptr, {}};
}

// Types a script: text, with {All} (Ctrl+A), {Home}, {End}, {Up}, {Down}, {Tab} as keys.
void TypeScript(const String& Script)
{
    for (std::size_t i = 0; i < Script.size(); ++i) {
        if (Script[i] != u'{') {
            const std::size_t next = Script.find(u'{', i);
            test::TypeKeys(Script.substr(i, next == String::npos ? String::npos : next - i));
            if (next == String::npos) return;
            i = next - 1;
            continue;
        }
        const std::size_t end = Script.find(u'}', i);
        const String name = Script.substr(i + 1, end - i - 1);
        i = end;
        if (name == u"All") test::PressKey('A', {ssCtrl});
        else if (name == u"Home") test::PressKey(VK_HOME);
        else if (name == u"End") test::PressKey(VK_END);
        else if (name == u"Up") test::PressKey(VK_UP);
        else if (name == u"Down") test::PressKey(VK_DOWN);
        else if (name == u"Tab") test::PressKey(VK_TAB);
        else ADD_FAILURE() << "unknown key " << ToUtf8(name);
    }
}

// The text the focused part of an editor shows.
String ShownText()
{
    QWidget* w = QApplication::focusWidget();
    for (; w; w = w->parentWidget()) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdU16String();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdU16String();
    }
    return u"<no editor>";
}

// The colour of a one-pixel frame around the whole picture, or none when its edges differ.
QColor FrameColour(const QImage& Img)
{
    const int w = Img.width(), h = Img.height();
    if (w < 3 || h < 3) return {};
    for (QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0),
                     QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
        if (Img.pixelColor(p) != Img.pixelColor(0, 0)) return {};
    return Img.pixelColor(0, 0);
}

class DemoColumns : public test::DemoWindowTest {
protected:
    void SetUp() override
    {
        test::UseLocale("en_US");
        // The country column needs the table the program loads from its folder.
        OpenWindow(0, test::BuildPath(QStringLiteral("bin")));
    }

    TEditLink* Link(const ColumnCase& C) const
    {
        return C.Link ? dynamic_cast<TEditLink*>(form->FindComponent(C.Link)) : nullptr;
    }
    // Clicks a cell of a grid that has the focus, as a person does.
    void Click(TAdvStringGrid* G, Integer ACol, Integer ARow)
    {
        if (!G->hasFocus() && !G->isAncestorOf(QApplication::focusWidget())) {
            G->setFocus();
            Settle();
        }
        test::ClickCell(*G, ACol, ARow);
        Settle();
    }
    // True when the edit in progress uses the grid's own text editor.
    static bool GridsOwnEditor(TAdvStringGrid* G)
    {
        TEditLink* active = G->GetActiveLink();
        return G->GetEditorMode() && active && active->GetOwner() == nullptr
               && qobject_cast<QLineEdit*>(G->GetInplaceEditor()->Widget()) != nullptr;
    }

    TScopedClock clock{EncodeDateTime(2011, 6, 15, 10, 0, 0, 0)};
};

TEST_F(DemoColumns, TheFormDeclaresTheControllerAndLinksWithTheirSettings)
{
    // In declaration order, under their names, owned by the form (the grids aside).
    std::vector<String> declared(std::begin(kDeclarationOrder), std::end(kDeclarationOrder)), owned;
    for (Integer i = 0; i < form->ComponentCount(); ++i) {
        TComponent* c = form->Components(i);
        if (!dynamic_cast<TAdvStringGrid*>(c)) owned.push_back(c->GetName());
    }
    EXPECT_EQ(owned, declared);

    const TNuvUICtrl* ctrl = form->NuvUICtrl1;
    ASSERT_EQ(form->FindComponent(u"NuvUICtrl1"), ctrl);
    EXPECT_TRUE(ctrl->GetColorSet()->GetFlat() && ctrl->GetColorSet()->GetShowFocus());
    EXPECT_EQ(ctrl->GetColorSet()->GetHotSpecialColor(), clBlack);
    EXPECT_EQ(ctrl->GetStoreSection(), u"Defaults");
    EXPECT_EQ(ctrl->GetNullStr(), u"<empty>");
    EXPECT_EQ(ctrl->GetStoreCtrl(), nullptr);
    EXPECT_TRUE(ctrl->GetEnterAsTab() && ctrl->GetESCAsUndo() && ctrl->GetArrowsAsTab()
                && ctrl->GetNoTabStopOnReadOnly() && ctrl->GetAllowKbdNull());
    EXPECT_FALSE(ctrl->GetUseTypesInBlanks() || ctrl->GetBlankWhenNull() || ctrl->GetBlankIsNull()
                 || ctrl->GetBlankWhenZero() || ctrl->GetDateBlankWhenNull() || ctrl->GetDateBlankIsNull()
                 || ctrl->GetDateBlankWhenZero() || ctrl->GetCurrBlankWhenNull() || ctrl->GetCurrBlankIsNull()
                 || ctrl->GetCurrBlankWhenZero() || ctrl->GetNegAsBrackets());

    for (const LinkSettings& s : SettingsTable()) {
        SCOPED_TRACE(ToUtf8(s.Name));
        auto* link = dynamic_cast<TNuvStartEditLink*>(form->FindComponent(s.Name));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetOwner(), form.get());
        EXPECT_EQ(link->GetTag(), 0);
        EXPECT_EQ(link->GetEditStyle(), esInplace);
        EXPECT_FALSE(link->GetAutoPopupWidth());
        EXPECT_EQ(link->GetPopupWidth(), 0);
        EXPECT_EQ(link->GetPopupHeight(), 0);
        EXPECT_FALSE(link->GetWantKeyReturn() || link->GetWantKeyEscape());
        EXPECT_EQ(link->GetUICtrl(), ctrl);
        EXPECT_EQ(link->GetVersion(), u"v4.2.1");
        EXPECT_FALSE(link->IsLoading());
        EXPECT_EQ(link->GetWantKeyLeftRight(), s.LR);
        EXPECT_EQ(link->GetWantKeyUpDown(), s.UD);
        EXPECT_EQ(link->GetWantKeyHomeEnd(), s.HE);
        EXPECT_EQ(link->GetWantKeyPriorNext(), s.PN);
        EXPECT_EQ(link->GetUIUsage(), s.Usage);
        if (s.Further) s.Further(*form);
    }
}

// The callbacks pick the link by the column alone: every row, the header row included,
// gives the same answer; "Normal" and the fixed column change nothing.
TEST_F(DemoColumns, EditorTypeCallbacksDispatchByColumnAlone)
{
    TEditLink* marker = form->TarvikEditLink;
    for (int g = 1; g <= 3; ++g) {
        TAdvStringGrid* grid = Grid(g);
        for (Integer col = 0; col < grid->GetColCount(); ++col) {
            const ColumnCase* column = nullptr;
            for (const ColumnCase& c : kColumns)
                if (c.Grid == g && c.Col == col) column = &c;
            for (Integer row = 0; row < grid->GetRowCount(); ++row) {
                SCOPED_TRACE("grid " + std::to_string(g) + " column " + std::to_string(col) + " row "
                             + std::to_string(row));
                grid->SetEditLink(marker);
                TEditorType kind = edNormal;
                grid->GetOnGetEditorType()(grid, col, row, kind);
                TEditLink* want = column ? Link(*column) : nullptr;
                EXPECT_EQ(kind, want ? edCustom : edNormal);
                EXPECT_EQ(grid->GetEditLink(), want ? want : marker);
            }
        }
        grid->SetEditLink(nullptr);
    }
}

// One edit per column: click the cell, type, Enter, read the cell. Enter moves on to the
// next cell, and from the last column to the first of the next row. Then the "Normal"
// column, right after the link column, opens the grid's own editor.
TEST_F(DemoColumns, EachColumnEditsAsAPersonDoes)
{
    constexpr Integer row = 2;
    for (const ColumnCase& c : kColumns) {
        SCOPED_TRACE(ToUtf8(c.Header));
        TAdvStringGrid* grid = Grid(c.Grid);
        EXPECT_EQ(grid->GetCells(c.Col, 0), c.Header);
        messages.Clear();
        Click(grid, c.Col, row);
        ASSERT_TRUE(grid->GetEditorMode());
        if (c.Link) {
            ASSERT_NE(Link(c), nullptr);
            EXPECT_EQ(grid->GetActiveLink(), Link(c));
        } else {
            EXPECT_TRUE(GridsOwnEditor(grid));
        }
        TypeScript(c.Keys);
        test::PressKey(VK_RETURN);
        EXPECT_EQ(Shown(), std::vector<String>{});
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(c.Col, row), c.Cell);
        const bool last = c.Col == grid->GetColCount() - 1;
        EXPECT_EQ(grid->GetCol(), last ? 1 : c.Col + 1);
        EXPECT_EQ(grid->GetRow(), last ? row + 1 : row);

        if (!c.Link) continue;
        Click(grid, 1, 4);
        EXPECT_TRUE(GridsOwnEditor(grid));
        test::PressKey(VK_ESCAPE);
        EXPECT_FALSE(grid->GetEditorMode());
    }
}

// Every link's editor takes the controller and the setting groups its link names, and
// shows the controller's flat frame in its focus colour: the font and colour pickers too,
// whose empty groups keep the rest of the controller away (the picker base takes the
// colour set whenever a controller is set). Ctrl+N shows the controller's null text and
// leaves the cell empty; a picker has no null value and keeps its pick.
TEST_F(DemoColumns, LinkColumnsShareTheControllersNullTextAndFocusFrame)
{
    const QColor focusFrame = ColorToQColor(ColorToRGB(clHighlight));
    constexpr Integer row = 3;
    for (const ColumnCase& c : kColumns) {
        if (!c.Link) continue;
        SCOPED_TRACE(ToUtf8(c.Header));
        TAdvStringGrid* grid = Grid(c.Grid);
        Click(grid, c.Col, row);
        auto* link = dynamic_cast<TNuvStartEditLink*>(Link(c));
        ASSERT_NE(link, nullptr);
        ASSERT_EQ(grid->GetActiveLink(), link);
        const auto [ctrl, usage] = EditorsController(grid->GetInplaceEditor());
        EXPECT_EQ(ctrl, form->NuvUICtrl1);
        EXPECT_EQ(usage, link->GetUIUsage());
        TypeScript(c.Keys);
        ASSERT_EQ(grid->GetActiveLink(), link);
        QWidget* editor = grid->GetInplaceEditor()->Widget();
        // The frame of the editor, or of its focused part for an editor of several parts.
        QColor frame = FrameColour(editor->grab().toImage());
        if (!frame.isValid() && QApplication::focusWidget())
            frame = FrameColour(QApplication::focusWidget()->grab().toImage());
        EXPECT_EQ(frame, focusFrame);

        const String typed = ShownText();
        test::PressKey('N', {ssCtrl});
        EXPECT_EQ(ShownText(), c.AfterNull ? u"<empty>" : typed);
        test::PressKey(VK_RETURN);
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(c.Col, row), c.AfterNull ? String(c.AfterNull) : String(c.Cell));
    }
}

// The "Lookup Edit" column's link gives no items: its list is empty, dropped down or not,
// and what is typed goes in as it is (the per-column table).
TEST_F(DemoColumns, TheLookupColumnsListIsEmpty)
{
    TAdvStringGrid* grid = form->AdvStringGrid2;
    Click(grid, 11, 1);
    auto* combo = dynamic_cast<TNuvLookUpComboBox*>(grid->GetInplaceEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetItems()->Count(), 0);
    test::PressKey(VK_DOWN, {ssAlt});
    EXPECT_EQ(combo->view()->model()->rowCount(), 0);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    Settle();
    EXPECT_TRUE(grid->GetEditorMode());
    test::PressKey(VK_ESCAPE);
    EXPECT_FALSE(grid->GetEditorMode());
}

} // namespace
