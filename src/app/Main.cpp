/*
 * Builds the demo window: three grids whose columns open inplace editor links, kept in step with
 * the window's size. The constructor sets the form's properties and makes the grids through
 * MakeGrid, which records each grid's design bounds. It then calls MakeLinks, which creates every
 * edit link and the TNuvUICtrl they share. When a grid asks which editor a cell uses, its
 * GetEditorType handler goes through BindColumn, and ColumnLink picks the link by column.
 * resizeEvent drives FollowWindow, which derives every grid's bounds from the recorded design
 * bounds. FormCreate, run as the OnCreate handler, loads the country table from nuvcountry.xml.
 */
#include "app/Main.h"
#include "compute/TarvikCountries.h"
#include "platform/ui/EventGuard.h"
#include <algorithm>

namespace tarvik {

// Starts null, and nothing in this file assigns it.
TForm1* Form1 = nullptr;

namespace {

// The client size the window is designed for.
constexpr Integer kDesignClientWidth = 770;
// FollowWindow measures the change in size from these two values, so at 770 by 520 every grid sits
// exactly at its design bounds.
constexpr Integer kDesignClientHeight = 520;
// The first grid's "TZCombo" column is 7 pixels narrower than designed (123): so the
// first grid's columns fit inside its frame and every header shows without a scroll bar.
constexpr Integer kTZComboWidth = 116;
// A grid shrinks no further than its header row and one data row.
constexpr Integer kMinGridHeight = 48;

// Every font in the window shares this colour and charset; only the name, height and style differ.
TFont MakeFont(const String& Name, Integer Height, TFontStyles Style = {})
{
    TFont f;
    f.SetName(Name);
    f.SetHeight(Height);
    f.SetColor(clWindowText);
    f.SetCharset(DEFAULT_CHARSET);
    f.SetStyle(Style);
    return f;
}

} // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner)
{
    BeginLoading();
    SetName(u"Form1");
    SetLeft(159);
    SetTop(218);
    SetClientWidth(kDesignClientWidth);
    SetClientHeight(kDesignClientHeight);
    SetCaption(u"TAdvStringGrid with Tarvik inplace editors v5.6.1");
    SetColor(clBtnFace);
    const TFont formFont = MakeFont(u"MS Sans Serif", -11);
    SetFont(&formFont);
    // FormCreate does not run here; it runs later, when the form raises its create event.
    SetOnCreate([this](TObject* Sender) { FormCreate(Sender); });

    // The column count is the length of the width list: 11 columns here, with column 0 as the
    // fixed column and an empty header.
    AdvStringGrid1 = MakeGrid(u"AdvStringGrid1", 8, 8, 760, 173, 0,
                              {32, 62, 60, 57, 60, 60, 70, 70, kTZComboWidth, 72, 96},
                              {u"", u"Normal", u"IntSpin", u"YearSpin", u"MonthSpin", u"DOWSpin", u"MonthCombo",
                               u"DOWCombo", u"TZCombo", u"EMUCombo", u"CountryCombo"});
    // Each grid's handler ignores Sender and forwards to the grid-specific method, which binds the
    // column's link.
    AdvStringGrid1->SetOnGetEditorType([this](TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor) {
        AdvStringGrid1GetEditorType(Sender, ACol, ARow, AEditor);
    });
    AdvStringGrid2 = MakeGrid(u"AdvStringGrid2", 7, 196, 761, 155, 1,
                              {32, 60, 60, 60, 41, 60, 64, 60, 70, 91, 60, 99},
                              {u"", u"Normal", u"Nuv Edit", u"Pos Edit", u"Int Edit", u"Float Edit", u"Percent Edit",
                               u"IP Edit", u"Font combo", u"Color combo", u"HexEdit", u"Lookup Edit"});
    AdvStringGrid2->SetOnGetEditorType([this](TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor) {
        AdvStringGrid2GetEditorType(Sender, ACol, ARow, AEditor);
    });
    AdvStringGrid3 = MakeGrid(u"AdvStringGrid3", 7, 361, 761, 155, 2, {32, 60, 60, 60, 180, 114, 76, 64},
                              {u"", u"Normal", u"Date Edit", u"Time Edit", u"Date/Time Edit", u"Complex Edit",
                               u"Currency Edit", u"FractEdit"});
    AdvStringGrid3->SetOnGetEditorType([this](TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor) {
        AdvStringGrid3GetEditorType(Sender, ACol, ARow, AEditor);
    });
    // The links must exist before any cell is edited, because ColumnLink reads these members only
    // when a grid asks for an editor.
    MakeLinks();
    // The grids follow the window from here on (see resizeEvent); never smaller than this.
    setMinimumSize(300, 200);
}

// Creates the controller that every link gets at the end of MakeLinks; it is called from MakeLinks
// at its place in the declaration order.
void TForm1::MakeUICtrl()
{
    NuvUICtrl1 = new TNuvUICtrl(this);
    NuvUICtrl1->SetName(u"NuvUICtrl1");
    NuvUICtrl1->GetColorSet()->SetFlat(true);
    NuvUICtrl1->GetColorSet()->SetShowFocus(true);
    NuvUICtrl1->GetColorSet()->SetHotSpecialColor(clBlack);
    NuvUICtrl1->SetStoreSection(u"Defaults");
    NuvUICtrl1->SetNullStr(u"<empty>");
}

void TForm1::MakeLinks()
{
    // The components are made in the order the form declares them. The controller comes
    // after the first links, so, as when a form description is read, the links' reference
    // to it is resolved once every component exists (at the end).
    std::vector<TNuvStartEditLink*> linked;
    // Settings every link of the window shares.
    auto common = [&linked](TNuvStartEditLink* Link, const String& Name, bool LeftRight, bool UpDown,
                            bool HomeEnd, bool PriorNext) {
        Link->SetName(Name);
        Link->SetTag(0);
        Link->SetEditStyle(esInplace);
        Link->SetAutoPopupWidth(false);
        Link->SetPopupWidth(0);
        Link->SetPopupHeight(0);
        Link->SetWantKeyReturn(false);
        Link->SetWantKeyEscape(false);
        Link->SetWantKeyLeftRight(LeftRight);
        Link->SetWantKeyUpDown(UpDown);
        Link->SetWantKeyHomeEnd(HomeEnd);
        Link->SetWantKeyPriorNext(PriorNext);
        // Each link is recorded so that the controller can be attached once every component
        // exists.
        linked.push_back(Link);
        Link->SetUIUsage(AllUIUsage);
    };

    NuvColorComboBoxEditLink = new TNuvColorComboBoxEditLink(this);
    common(NuvColorComboBoxEditLink, u"NuvColorComboBoxEditLink", false, false, false, false);
    // This replaces the AllUIUsage that common just set, leaving the colour combo with an empty
    // usage set; the font combo below gets the same treatment.
    NuvColorComboBoxEditLink->SetUIUsage({});
    NuvColorComboBoxEditLink->SetShowSystemColors(false);
    NuvColorComboBoxEditLink->SetShowAdditionalColors(false);
    NuvColorComboBoxEditLink->SetShowCustomColor(false);
    NuvColorComboBoxEditLink->SetPreviewBoxWidth(0);

    NuvFontComboBoxEditLink = new TNuvFontComboBoxEditLink(this);
    common(NuvFontComboBoxEditLink, u"NuvFontComboBoxEditLink", false, false, false, false);
    NuvFontComboBoxEditLink->SetUIUsage({});

    TarvikEditLink = new TTarvikEditLink(this);
    common(TarvikEditLink, u"TarvikEditLink", true, false, true, false);
    TarvikEditLink->SetNull(false);

    NuvPosEditLink = new TNuvPosEditLink(this);
    common(NuvPosEditLink, u"NuvPosEditLink", true, false, true, false);
    NuvPosEditLink->SetNull(false);
    NuvPosEditLink->SetCustomSeparators(false);
    NuvPosEditLink->SetCustomThousands(0);
    NuvPosEditLink->SetShowThousandSeparators(false);

    NuvIntEditLink = new TNuvIntEditLink(this);
    common(NuvIntEditLink, u"NuvIntEditLink", true, false, true, false);
    NuvIntEditLink->SetNull(false);
    NuvIntEditLink->SetCustomSeparators(false);
    NuvIntEditLink->SetCustomThousands(0);
    NuvIntEditLink->SetShowThousandSeparators(false);

    NuvFloatEditLink = new TNuvFloatEditLink(this);
    common(NuvFloatEditLink, u"NuvFloatEditLink", true, false, true, false);
    NuvFloatEditLink->SetNull(false);
    NuvFloatEditLink->SetCustomSeparators(false);
    NuvFloatEditLink->SetCustomThousands(0);
    NuvFloatEditLink->SetDecimalPlaces(4);
    NuvFloatEditLink->SetShowThousandSeparators(false);
    NuvFloatEditLink->SetTrimTrailingZeroes(true);

    NuvPercentEditLink = new TNuvPercentEditLink(this);
    common(NuvPercentEditLink, u"NuvPercentEditLink", true, false, true, false);
    NuvPercentEditLink->SetNull(false);
    NuvPercentEditLink->SetCustomSeparators(false);
    NuvPercentEditLink->SetCustomThousands(0);
    NuvPercentEditLink->SetDecimalPlaces(2);
    NuvPercentEditLink->SetCustomDecimal(0);
    NuvPercentEditLink->SetShowThousandSeparators(false);
    NuvPercentEditLink->SetShowPercent(false);

    NuvIPEditLink = new TNuvIPEditLink(this);
    common(NuvIPEditLink, u"NuvIPEditLink", true, false, true, false);
    NuvIPEditLink->SetNull(false);
    NuvIPEditLink->SetBoundsEnabled(false);

    NuvIntSpinEditLink = new TNuvIntSpinEditLink(this);
    common(NuvIntSpinEditLink, u"NuvIntSpinEditLink", true, true, true, false);
    NuvIntSpinEditLink->SetNull(false);
    NuvIntSpinEditLink->SetShowThousandSeparators(false);

    // The controller is made here, between the spin and lookup links, to keep the declaration
    // order. NuvUICtrl1 is therefore still unset for the links made above until the loop at the
    // end.
    MakeUICtrl();

    NuvLookUpComboBoxEditLink = new TNuvLookUpComboBoxEditLink(this);
    common(NuvLookUpComboBoxEditLink, u"NuvLookUpComboBoxEditLink", false, true, true, true);
    NuvLookUpComboBoxEditLink->SetDropDownCount(0);
    NuvLookUpComboBoxEditLink->GetItems()->Clear();

    NuvYearSpinEditLink = new TNuvYearSpinEditLink(this);
    common(NuvYearSpinEditLink, u"NuvYearSpinEditLink", false, true, true, true);
    NuvYearSpinEditLink->SetNull(false);
    NuvYearSpinEditLink->SetYearCutOff(0);

    NuvMonthSpinEditLink = new TNuvMonthSpinEditLink(this);
    common(NuvMonthSpinEditLink, u"NuvMonthSpinEditLink", false, true, true, true);
    NuvMonthSpinEditLink->SetNull(false);
    NuvMonthSpinEditLink->SetMonth(2);

    NuvDOWSpinEditLink = new TNuvDOWSpinEditLink(this);
    common(NuvDOWSpinEditLink, u"NuvDOWSpinEditLink", false, true, true, true);
    NuvDOWSpinEditLink->SetNull(false);
    NuvDOWSpinEditLink->SetDOW(5);

    NuvMonthComboBoxEditLink = new TNuvMonthComboBoxEditLink(this);
    common(NuvMonthComboBoxEditLink, u"NuvMonthComboBoxEditLink", false, true, true, true);
    NuvMonthComboBoxEditLink->SetMonth(2);

    NuvDowComboBoxEditLink = new TNuvDowComboBoxEditLink(this);
    common(NuvDowComboBoxEditLink, u"NuvDowComboBoxEditLink", false, true, true, true);
    NuvDowComboBoxEditLink->SetDOW(5);

    NuvTZComboBoxEditLink = new TNuvTZComboBoxEditLink(this);
    common(NuvTZComboBoxEditLink, u"NuvTZComboBoxEditLink", false, true, true, true);

    NuvDateEditLink = new TNuvDateEditLink(this);
    common(NuvDateEditLink, u"NuvDateEditLink", false, true, true, true);
    NuvDateEditLink->SetNull(false);
    NuvDateEditLink->SetBoundLowerYear(0);
    NuvDateEditLink->SetBoundUpperYear(0);
    NuvDateEditLink->SetBoundsYearEnabled(false);
    NuvDateEditLink->SetBoundsEnabled(false);
    NuvDateEditLink->SetFormatDateType(edfShortDate);

    NuvTimeEditLink = new TNuvTimeEditLink(this);
    common(NuvTimeEditLink, u"NuvTimeEditLink", false, true, true, true);
    NuvTimeEditLink->SetNull(false);
    NuvTimeEditLink->SetBoundsEnabled(false);
    NuvTimeEditLink->SetFormatTimeType(etfShortTime);

    NuvDateTimeEditLink = new TNuvDateTimeEditLink(this);
    common(NuvDateTimeEditLink, u"NuvDateTimeEditLink", false, true, true, true);
    NuvDateTimeEditLink->SetNull(false);
    NuvDateTimeEditLink->SetFormatDateType(edfShortDate);
    NuvDateTimeEditLink->SetFormatTimeType(etfShortTime);
    NuvDateTimeEditLink->SetDay(24);
    NuvDateTimeEditLink->SetMonth(2);
    NuvDateTimeEditLink->SetYear(2005);
    NuvDateTimeEditLink->SetHour(14);
    NuvDateTimeEditLink->SetMinute(52);
    NuvDateTimeEditLink->SetSecond(51);
    NuvDateTimeEditLink->SetMillisecond(141);

    NuvComplexEditLink = new TNuvComplexEditLink(this);
    common(NuvComplexEditLink, u"NuvComplexEditLink", false, true, true, true);
    NuvComplexEditLink->SetNull(false);
    NuvComplexEditLink->SetDecimalPlaces(0);

    NuvFractEditLink = new TNuvFractEditLink(this);
    common(NuvFractEditLink, u"NuvFractEditLink", false, true, true, true);
    NuvFractEditLink->SetNull(false);
    NuvFractEditLink->SetTrimTrailingZeroes(false);
    NuvFractEditLink->SetBoundLower(0);
    NuvFractEditLink->SetBoundUpper(0);
    NuvFractEditLink->SetDecimalPlaces(4);
    NuvFractEditLink->SetDecimalsFract(9);
    NuvFractEditLink->SetBoundsEnabled(false);

    NuvCurrencyEditLink = new TNuvCurrencyEditLink(this);
    common(NuvCurrencyEditLink, u"NuvCurrencyEditLink", false, true, true, true);
    NuvCurrencyEditLink->SetNull(false);
    NuvCurrencyEditLink->SetBoundsEnabled(false);
    NuvCurrencyEditLink->SetBoundLower(0);
    NuvCurrencyEditLink->SetBoundUpper(0);
    NuvCurrencyEditLink->SetCustomSeparators(false);
    NuvCurrencyEditLink->SetCustomDecimal(0);
    NuvCurrencyEditLink->SetCustomThousands(0);
    NuvCurrencyEditLink->SetDecimalPlaces(2);
    NuvCurrencyEditLink->SetShowThousandSeparators(false);
    NuvCurrencyEditLink->SetFormatType(ecfSystem);

    NuvEMUComboBoxEditLink = new TNuvEMUComboBoxEditLink(this);
    common(NuvEMUComboBoxEditLink, u"NuvEMUComboBoxEditLink", false, true, true, true);

    NuvHexEditLink = new TNuvHexEditLink(this);
    common(NuvHexEditLink, u"NuvHexEditLink", false, true, true, true);
    NuvHexEditLink->SetNull(false);
    NuvHexEditLink->SetBoundsEnabled(false);

    NuvCountryComboBoxEditLink = new TNuvCountryComboBoxEditLink(this);
    common(NuvCountryComboBoxEditLink, u"NuvCountryComboBoxEditLink", false, true, true, true);

    // By now MakeUICtrl has run, so every link made through common gets the same non-null
    // controller.
    for (TNuvStartEditLink* link : linked) link->SetUICtrl(NuvUICtrl1);
}

// Creates a grid and appends its design bounds to fDesignBounds. FollowWindow shares height
// changes in this call order, so the grids must be made from top to bottom.
TAdvStringGrid* TForm1::MakeGrid(const String& Name, Integer Left, Integer Top, Integer Width, Integer Height,
                                 Integer TabOrder, const std::vector<Integer>& ColWidths,
                                 const std::vector<String>& Headers)
{
    auto* g = new TAdvStringGrid(this);
    g->SetName(Name);
    g->SetParent(this);
    g->SetBounds(Left, Top, Width, Height);
    fDesignBounds.push_back({g, Bounds(Left, Top, Width, Height)});
    g->SetTabOrder(TabOrder);
    g->SetColCount(static_cast<Integer>(ColWidths.size()));
    // Six rows: the fixed header row at the default height of 21 and five data rows of 23 pixels.
    g->SetRowCount(6);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->SetDefaultRowHeight(21);
    for (Integer r = 1; r < 6; ++r) g->SetRowHeights(r, 23);
    for (std::size_t c = 0; c < ColWidths.size(); ++c) g->SetColWidths(static_cast<Integer>(c), ColWidths[c]);
    // This repeats the 32 already given to column 0, so the fixed column keeps that width.
    g->SetFixedColWidth(32);
    g->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColSizing, goEditing});
    g->GetMouseActions()->SetDirectEdit(true);
    g->GetNavigation()->SetAdvanceOnEnter(true);
    g->SetScrollBars(ssBoth);
    g->SetWordWrap(false);
    g->SetFloatFormat(u"%.2f");
    const TFont cellFont = MakeFont(u"Tahoma", -11);
    g->SetFont(&cellFont);
    const TFont fixedFont = MakeFont(u"MS Sans Serif", -11);
    g->SetFixedFont(&fixedFont);
    const TFont activeFont = MakeFont(u"MS Sans Serif", -11, {fsBold});
    g->SetActiveCellFont(&activeFont);
    g->SetActiveCellColor(RGB(182, 202, 234));
    g->SetHintColor(clYellow);
    g->SetLook(glTMS);
    // Headers go into row 0; each list here has exactly as many entries as its width list.
    for (std::size_t c = 0; c < Headers.size(); ++c) g->SetCells(static_cast<Integer>(c), 0, Headers[c]);
    return g;
}

void TForm1::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    // Layout is skipped while the form is being destroyed, and otherwise runs through GuardEvent
    // with this form.
    if (!Destroying()) GuardEvent([this] { FollowWindow(); }, this);
}

// Example with the design heights 173, 155 and 155 (483 in all) and a window 100 pixels taller.
// Running shares are 100*173/483=35, 100*328/483=67 and 100*483/483=100, so the grids gain 35, 32
// and 33. Grid 2 moves from top 196 to 231 and grid 3 from 361 to 428, which keeps the 15-pixel
// gaps.
void TForm1::FollowWindow()
{
    // Each grid keeps its side margins; height gained or lost is shared among the grids
    // in proportion to their design heights. At the design size this is the design layout.
    const Integer dw = width() - kDesignClientWidth;
    const Integer dh = height() - kDesignClientHeight;
    Integer totalHeight = 0;
    for (const TDesignBounds& d : fDesignBounds) totalHeight += d.Bounds.Height();
    // With no recorded grids there is nothing to share, and the division below would be by zero.
    if (totalHeight == 0) return;
    Integer shifted = 0, given = 0, heightSoFar = 0;
    for (const TDesignBounds& d : fDesignBounds) {
        if (!d.Grid) continue;
        heightSoFar += d.Bounds.Height();
        // Rounded on the running sum, so the shares add up to dh exactly.
        const Integer share = static_cast<Integer>(static_cast<long long>(dh) * heightSoFar / totalHeight) - given;
        given += share;
        // Width follows the window one for one but never drops below 1 pixel; height never drops
        // below kMinGridHeight.
        d.Grid->SetBounds(d.Bounds.Left, d.Bounds.Top + shifted, std::max<Integer>(1, d.Bounds.Width() + dw),
                          std::max<Integer>(kMinGridHeight, d.Bounds.Height() + share));
        shifted += share;
    }
}

void TForm1::FormCreate(TObject*)
{
    // Fills CountryTable, replacing nothing made in the constructor.
    LoadCountries(CountryTable, u"nuvcountry.xml");
}

// Maps a column to its link by following the headers: for example, column 8 of the first grid
// ("TZCombo") gives the time zone combo link. Column 0, the "Normal" column 1 and any unlisted
// column give nullptr.
TEditLink* TForm1::ColumnLink(const TAdvStringGrid* Grid, Integer ACol) const
{
    if (Grid == AdvStringGrid1) {
        switch (ACol) {
        case 2: return NuvIntSpinEditLink;
        case 3: return NuvYearSpinEditLink;
        case 4: return NuvMonthSpinEditLink;
        case 5: return NuvDOWSpinEditLink;
        case 6: return NuvMonthComboBoxEditLink;
        case 7: return NuvDowComboBoxEditLink;
        case 8: return NuvTZComboBoxEditLink;
        case 9: return NuvEMUComboBoxEditLink;
        case 10: return NuvCountryComboBoxEditLink;
        default: return nullptr;
        }
    }
    if (Grid == AdvStringGrid3) {
        switch (ACol) {
        case 2: return NuvDateEditLink;
        case 3: return NuvTimeEditLink;
        case 4: return NuvDateTimeEditLink;
        case 5: return NuvComplexEditLink;
        case 6: return NuvCurrencyEditLink;
        case 7: return NuvFractEditLink;
        default: return nullptr;
        }
    }
    if (Grid == AdvStringGrid2) {
        switch (ACol) {
        case 2: return TarvikEditLink;
        case 3: return NuvPosEditLink;
        case 4: return NuvIntEditLink;
        case 5: return NuvFloatEditLink;
        case 6: return NuvPercentEditLink;
        case 7: return NuvIPEditLink;
        case 8: return NuvFontComboBoxEditLink;
        case 9: return NuvColorComboBoxEditLink;
        case 10: return NuvHexEditLink;
        case 11: return NuvLookUpComboBoxEditLink;
        default: return nullptr;
        }
    }
    return nullptr;
}

void TForm1::BindColumn(TAdvStringGrid* Grid, Integer ACol, TEditorType& AEditor) const
{
    TEditLink* link = ColumnLink(Grid, ACol);
    // Without a link, AEditor keeps whatever value the grid passed in, so that cell uses the
    // grid's own editor.
    if (!link) return;
    Grid->SetEditLink(link);
    // edCustom makes the grid use the link just set on it, so the two assignments must stay
    // together.
    AEditor = edCustom;
}

// The row is ignored: every data row of a column uses the same editor.
void TForm1::AdvStringGrid1GetEditorType(TObject*, Integer ACol, Integer, TEditorType& AEditor)
{
    BindColumn(AdvStringGrid1, ACol, AEditor);
}

void TForm1::AdvStringGrid2GetEditorType(TObject*, Integer ACol, Integer, TEditorType& AEditor)
{
    BindColumn(AdvStringGrid2, ACol, AEditor);
}

void TForm1::AdvStringGrid3GetEditorType(TObject*, Integer ACol, Integer, TEditorType& AEditor)
{
    BindColumn(AdvStringGrid3, ACol, AEditor);
}

} // namespace tarvik
