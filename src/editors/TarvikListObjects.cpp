/*
 * Supplies item lists and owner-drawn painting for picker combos: a base that reserves a box at
 * each item's left, a colour picker with swatches and a dialog for a custom entry, and a font
 * picker with a sample text. For one item, DrawPickerItemBackground fills the rectangle with
 * colours chosen from the combo's colour set and the item's state. DrawBox then paints the box,
 * moves Rect.Left past it and applies the item's font for the name. Names go into fItems one by
 * one, or through SetItemNames in one batch into the QComboBox's model when a combo is given. Each
 * constructor calls its own InitDefaults by qualified name, so each level sets its own defaults.
 */
#include "editors/TarvikListObjects.h"
#include "globals/TarvikGlobals2.h"
#include <QComboBox>
#include <QStringList>
#include <algorithm>

namespace tarvik {

namespace {

// The colours an owner-drawn picker item starts from, from the combo's own set: the list
// highlight for the marked item, the read-only colour on a read-only combo, else the list
// colours. Unset (clDefault) entries take the suite's defaults.
void ChooseItemColors(TCanvas& Canvas, const TNuvComboColorSet& Set, bool ReadOnly, const TFont& ControlFont,
                      TOwnerDrawState State)
{
    const TNuvColorSetDefaults& def = ColorSetDefaults;
    auto resolve = [](TColor Value, TColor Default) { return Value == clDefault ? Default : Value; };
    TColor brush, text;
    // A focused or selected item takes the highlight colours, even on a read-only combo.
    if (State.Contains(odFocused) || State.Contains(odSelected)) {
        text = resolve(Set.GetListHighlightFontColor(), def.ListHighlightFontColor);
        brush = resolve(Set.GetListHighlightColor(), def.ListHighlightColor);
    } else if (ReadOnly) {
        // On a read-only combo the text keeps the control's own font colour rather than a colour
        // from the set.
        text = ControlFont.GetColor();
        brush = resolve(Set.GetROColor(), def.ROColor);
    } else {
        text = resolve(Set.GetListFontColor(), def.ListFontColor);
        brush = resolve(Set.GetListColor(), def.ListColor);
    }
    Canvas.GetFont()->SetColor(text);
    Canvas.GetBrush()->SetColor(brush);
}

} // namespace

void DrawPickerItemBackground(TCanvas& Canvas, const TNuvComboColorSet& Set, bool ReadOnly, const TFont& ControlFont,
                              const TRect& Rect, TOwnerDrawState State)
{
    ChooseItemColors(Canvas, Set, ReadOnly, ControlFont, State);
    Canvas.FillRect(Rect);
}

// ============================================================================
// TNuvGenListObject

TNuvGenListObject::TNuvGenListObject(TStrings* Items, QComboBox* Combo) : fItems(Items), fCombo(Combo)
{
    // Calls made during construction never reach a subclass override; the qualified name makes
    // that plain. Each subclass constructor then runs its own InitDefaults, which calls this one
    // again.
    TNuvGenListObject::InitDefaults();
}

TNuvGenListObject::~TNuvGenListObject() = default;

void TNuvGenListObject::SetShowBox(bool Value)
{
    // A width of 0 is how the box is switched off here. Switching it on restores 40 only when no
    // width is set, so a nonzero width already set is kept.
    if (!Value)
        fShowBoxWidth = 0;
    else if (fShowBoxWidth == 0)
        fShowBoxWidth = 40;
}

void TNuvGenListObject::InitDefaults()
{
    fShowBoxWidth = 40;
    fShowStyledText = false;
    fShowBoxBorder = true;
}

void TNuvGenListObject::PopulateComboBox()
{
    // The base has no names of its own: populating only empties the list.
    if (fItems) fItems->Clear();
}

void TNuvGenListObject::DrawBoxOutLine(TCanvas& Canvas, Integer, const TRect& Rect, TOwnerDrawState State)
{
    // The outline's right edge is the absolute x fShowBoxWidth, not an offset from Rect.Left; a
    // selected item gets the window colour so the outline shows on the highlight.
    if (!fShowBoxBorder || !GetShowBox()) return;
    Canvas.GetPen()->SetColor(State.Contains(odSelected) ? clWindow : clWindowText);
    Canvas.Rectangle(Rect.Left + 1, Rect.Top + 1, fShowBoxWidth, Rect.Bottom - 1);
}

void TNuvGenListObject::DrawBox(TCanvas& Canvas, Integer Index, TRect& Rect, TOwnerDrawState)
{
    // Rect is moved past the box so the caller writes the name after it, in the font ApplyItemFont
    // sets.
    if (fShowBoxWidth > 0) Rect.Left += fShowBoxWidth;
    ApplyItemFont(Canvas, Index);
}

Integer TNuvGenListObject::ItemWidth(const TFont& Font, Integer Index)
{
    // An index outside the list measures 0.
    if (Index < 0 || Index >= fItems->Count()) return 0;
    // A scratch canvas with the combo's font, restyled for the item, measures the name as it will
    // be drawn. With a box of 40 and a name 60 wide the result is 104.
    TCanvas canvas;
    canvas.GetFont()->Assign(Font);
    ApplyItemFont(canvas, Index);
    // The box ends at ShowBoxWidth; the combo writes the name two pixels past it.
    return std::max<Integer>(fShowBoxWidth, 0) + canvas.TextWidth(fItems->Get(Index)) + 4;
}

void TNuvGenListObject::SetItemNames(std::vector<StringView> Names, bool Sorted)
{
    if (!fItems) return;
    if (Sorted) {
        // The place the sorted list's own insertion would give each name.
        std::stable_sort(Names.begin(), Names.end(),
                         [this](StringView A, StringView B) { return fItems->CompareStrings(A, B) < 0; });
    }
    if (!fCombo) {
        // Without a combo each name is added separately, inside one update bracket.
        fItems->BeginUpdate();
        fItems->Clear();
        for (StringView n : Names) fItems->Add(String(n));
        fItems->EndUpdate();
        return;
    }
    // One insertion into the combo's model instead of one per name.
    QStringList list;
    list.reserve(static_cast<qsizetype>(Names.size()));
    // The view's UTF-16 units are taken directly with its length, so no terminating character is
    // needed.
    for (StringView n : Names) list.append(QString(reinterpret_cast<const QChar*>(n.data()), static_cast<qsizetype>(n.size())));
    fItems->Clear();
    // The earlier blocking state is restored afterwards rather than cleared, so a caller that had
    // signals blocked keeps them blocked.
    const bool blockedBefore = fCombo->blockSignals(true);
    fCombo->insertItems(0, list);
    // The platform's lists start with nothing selected; Qt selects the first item.
    fCombo->setCurrentIndex(-1);
    fCombo->blockSignals(blockedBefore);
}

// ============================================================================
// TNuvColorListObject

TNuvColorListObject::TNuvColorListObject(TStrings* Items, QComboBox* Combo) : TNuvGenListObject(Items, Combo)
{
    TNuvColorListObject::InitDefaults();
}

TNuvColorListObject::~TNuvColorListObject()
{
    // The qualified call runs this class's own release even while the object is being destroyed.
    TNuvColorListObject::ReleaseResources();
}

void TNuvColorListObject::InitDefaults()
{
    TNuvGenListObject::InitDefaults();
    // The dialog is created once; a repeated InitDefaults reuses it and only resets its options.
    if (!fColorSelDialog) fColorSelDialog = std::make_unique<TColorDialog>();
    fColorSelDialog->SetOptions({cdFullOpen, cdSolidColor, cdAnyColor});
    fSelectColor = clBlack;
    fShowAdditionalColors = true;
    fShowSystemColors = true;
    fShowCustomColor = true;
    fTextOnColorBackground = false;
    fShowHTMLColors = false;
}

void TNuvColorListObject::ReleaseResources()
{
    fColorSelDialog.reset();
}

void TNuvColorListObject::ApplyItemFont(TCanvas& Canvas, Integer Index)
{
    // Only styled text writes each name in its own colour.
    if (!fShowStyledText || Index < 0 || Index >= fItems->Count()) return;
    // "Default" and "No Colour" have no colour to write in: their names keep the usual one.
    const TColor color = ItemColor(Index);
    if (color != clNone && color != clDefault) Canvas.GetFont()->SetColor(color);
}

Integer TNuvColorListObject::IndexOfColor(TColor Color) const
{
    // A linear search in list order: a colour listed twice gives its first index, and an unlisted
    // one gives -1.
    for (Integer i = 0, n = fItems->Count(); i < n; ++i)
        if (ItemColor(i) == Color) return i;
    return -1;
}

void TNuvColorListObject::PopulateComboBox()
{
    fItems->BeginUpdate();
    fItems->Clear();
    // A generic lambda, so each colour table can be added whatever its container type.
    auto add = [this](const auto& Table) {
        for (const TNuvNamedColor& row : Table) fItems->AddObject(row.Name, ColorToObject(row.Color));
    };
    // The custom entry is added last, which RunDialog relies on when it updates the last item.
    add(StandardColors);
    if (fShowHTMLColors) add(HTMLColors);
    if (fShowAdditionalColors) add(AdditionalColors);
    if (fShowSystemColors) add(SystemColors);
    if (fShowCustomColor) {
        // The custom entry carries the selected colour when no named entry does.
        const bool listed = IndexOfColor(fSelectColor) >= 0;
        fItems->AddObject(CustomColorCaption, ColorToObject(listed ? clBlack : fSelectColor));
    }
    fItems->EndUpdate();
}

void TNuvColorListObject::DrawBox(TCanvas& Canvas, Integer Index, TRect& Rect, TOwnerDrawState State)
{
    if (Index < 0 || Index >= fItems->Count()) return;
    TBrush* brush = Canvas.GetBrush();
    // The brush colour is remembered so the name can be written on the item's normal background.
    const TColor remembered = brush->GetColor();
    // "Default" has no colour of its own to show: its box stays empty, as "No Colour".
    const TColor color = ItemColor(Index);
    brush->SetColor(color == clDefault ? clNone : color);
    try {
        // With text on the colour background the whole item is filled with the colour, and the
        // brush is left that way for the name.
        if (fTextOnColorBackground) Canvas.FillRect(Rect);
        DrawBoxOutLine(Canvas, Index, Rect, State);
        if (GetShowBox()) {
            // The swatch sits 2 pixels inside the outline when there is a border, 1 without.
            if (fShowBoxBorder)
                Canvas.FillRect(tarvik::Rect(Rect.Left + 2, Rect.Top + 2, fShowBoxWidth - 1, Rect.Bottom - 2));
            else
                Canvas.FillRect(tarvik::Rect(Rect.Left + 1, Rect.Top + 1, fShowBoxWidth - 1, Rect.Bottom - 1));
        }
    } catch (...) {
        // The brush is restored before rethrowing, so a failed draw leaves the remembered colour
        // and not the swatch.
        if (!fTextOnColorBackground) brush->SetColor(remembered);
        throw;
    }
    // The name goes on the item's normal background, or on its colour.
    if (!fTextOnColorBackground) brush->SetColor(remembered);
    TNuvGenListObject::DrawBox(Canvas, Index, Rect, State);
}

bool TNuvColorListObject::RunDialog(TStrings* CustomColors)
{
    // Without the custom entry there is no item to receive a chosen colour, so no dialog runs.
    if (!fShowCustomColor || !fColorSelDialog) return false;
    fColorSelDialog->SetColor(fSelectColor);
    if (CustomColors) fColorSelDialog->SetCustomColors(CustomColors);
    if (!fColorSelDialog->Execute()) return false;
    fSelectColor = fColorSelDialog->GetColor();
    // The last item is the custom entry, as PopulateComboBox adds it last while fShowCustomColor
    // is set.
    if (fItems->Count() > 0) fItems->PutObject(fItems->Count() - 1, ColorToObject(fSelectColor));
    // The dialog's custom colours are copied back to the caller's list.
    if (CustomColors) CustomColors->Assign(*fColorSelDialog->GetCustomColors());
    return true;
}

bool TNuvColorListObject::ExecDialog()
{
    return RunDialog(nullptr);
}

bool TNuvColorListObject::ExecDialogEnh(TStrings& CustomColors)
{
    return RunDialog(&CustomColors);
}

// ============================================================================
// TNuvFontListObject

TNuvFontListObject::TNuvFontListObject(TStrings* Items, QComboBox* Combo) : TNuvGenListObject(Items, Combo)
{
    TNuvFontListObject::InitDefaults();
}

void TNuvFontListObject::InitDefaults()
{
    TNuvGenListObject::InitDefaults();
    fDevices = AllDevices;
    fFontTypes = AllFontTypes;
    fSelectedFont.clear();
    fFontSample = u"AaBb";
    fFontPitches = AllFontPitches;
}

void TNuvFontListObject::ApplyItemFont(TCanvas& Canvas, Integer Index)
{
    // With styled text each name is drawn in the font it names.
    if (fShowStyledText && Index >= 0 && Index < fItems->Count()) Canvas.GetFont()->SetName(fItems->Get(Index));
}

void TNuvFontListObject::PopulateComboBox()
{
    // Views of the names in the process-wide lists, which stay as they are meanwhile.
    std::vector<StringView> names;
    // The screen's names as the item list tells names apart (ignoring letter case): the
    // printer's fonts do not repeat them.
    std::vector<StringView> taken;
    // A font is listed only when both its pitch and its type are among those chosen.
    auto passes = [this](const TNuvFontItem& Item) {
        return fFontPitches.Contains(Item.GetFontPitch()) && fFontTypes.Contains(Item.GetFontType());
    };
    if (fDevices.Contains(edScreen)) {
        const TNuvFontList& screen = ScreenFontList();
        for (Integer i = 0, n = screen.Count(); i < n; ++i) {
            const TNuvFontItem& item = *screen.Items(i);
            if (!passes(item)) continue;
            names.push_back(item.GetFontName());
            taken.push_back(item.GetFoldedName());
        }
    }
    if (fDevices.Contains(edPrinter)) {
        // The screen names are sorted once; later printer names are appended after screenNames
        // unsorted and checked by linear search.
        std::sort(taken.begin(), taken.end());
        const std::size_t screenNames = taken.size();
        const TNuvFontList& printer = PrinterFontList();
        for (Integer i = 0, n = printer.Count(); i < n; ++i) {
            const TNuvFontItem& item = *printer.Items(i);
            // The binary search covers only the sorted screen part.
            if (!passes(item) || std::binary_search(taken.begin(), taken.begin() + screenNames, item.GetFoldedName()))
                continue;
            // A printer font listed twice is held once too.
            if (std::find(taken.begin() + screenNames, taken.end(), item.GetFoldedName()) != taken.end()) continue;
            names.push_back(item.GetFontName());
            taken.push_back(item.GetFoldedName());
        }
    }
    // The views point into the process-wide font lists; SetItemNames copies them into the item
    // list or the combo.
    SetItemNames(std::move(names), fSortedItems);
}

void TNuvFontListObject::DrawBox(TCanvas& Canvas, Integer Index, TRect& Rect, TOwnerDrawState State)
{
    if (Index < 0 || Index >= fItems->Count()) return;
    if (GetShowBox()) {
        DrawBoxOutLine(Canvas, Index, Rect, State);
        TFont* font = Canvas.GetFont();
        // The canvas font name is remembered and put back on both paths, so the sample's font does
        // not stay for the next item.
        const String remembered = font->GetName();
        font->SetName(fItems->Get(Index));
        try {
            if (fShowBoxBorder)
                Canvas.TextRect(tarvik::Rect(Rect.Left + 2, Rect.Top + 2, fShowBoxWidth - 1, Rect.Bottom - 2),
                                Rect.Left + 2, Rect.Top + 2, fFontSample);
            else
                Canvas.TextRect(tarvik::Rect(Rect.Left + 1, Rect.Top + 1, fShowBoxWidth, Rect.Bottom - 1),
                                Rect.Left + 1, Rect.Top + 1, fFontSample);
        } catch (...) {
            font->SetName(remembered);
            throw;
        }
        font->SetName(remembered);
    }
    TNuvGenListObject::DrawBox(Canvas, Index, Rect, State);
}

} // namespace tarvik
