#pragma once
// List objects: attached to the item list of an owner-drawn combo box, a list object
// fills that list (PopulateComboBox) and draws the small sample box at the left of each
// item (DrawBox). The colour list holds colour names with the colour as each item's
// object; the font list holds font family names, filtered by device, type and pitch.
#include "appearance/TarvikColorSets.h"
#include "editors/TarvikFontList.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiDialogs.h"
#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;

namespace tarvik {

// A colour held as an item's object, and back.
inline TObject* ColorToObject(TColor Color)
{
    return reinterpret_cast<TObject*>(static_cast<std::uintptr_t>(static_cast<Cardinal>(Color)));
}
inline TColor ObjectToColor(const TObject* Object)
{
    return static_cast<TColor>(static_cast<Cardinal>(reinterpret_cast<std::uintptr_t>(Object)));
}

// Fills an owner-drawn picker item with the colours it starts from, taken from the
// combo's own Set: the list highlight for a marked item (focused or selected), the
// read-only colour with ControlFont's colour on a read-only combo, else the list colours.
// The canvas keeps them for the box and the text.
void DrawPickerItemBackground(TCanvas& Canvas, const TNuvComboColorSet& Set, bool ReadOnly, const TFont& ControlFont,
                              const TRect& Rect, TOwnerDrawState State);

// ============================================================================
// TNuvGenListObject
class TNuvGenListObject : public TObject {
public:
    // Items is the combo box's item list (not owned). Combo, when given, is the combo
    // that holds it: long lists are then put into it in one step.
    explicit TNuvGenListObject(TStrings* Items, QComboBox* Combo = nullptr);
    ~TNuvGenListObject() override;
    TNuvGenListObject(const TNuvGenListObject&) = delete;
    TNuvGenListObject& operator=(const TNuvGenListObject&) = delete;

    TStrings* GetItems() const { return fItems; }
    Integer GetShowBoxWidth() const { return fShowBoxWidth; }
    void SetShowBoxWidth(Integer Value) { fShowBoxWidth = Value; }
    bool GetShowBoxBorder() const { return fShowBoxBorder; }
    void SetShowBoxBorder(bool Value) { fShowBoxBorder = Value; }
    bool GetShowStyledText() const { return fShowStyledText; }
    void SetShowStyledText(bool Value) { fShowStyledText = Value; }

    // -- virtual operations, in their order
    // Prepares Canvas to write item Index (nothing here).
    virtual void ApplyItemFont(TCanvas& Canvas, Integer Index) {}
    // False sets the width to 0; true gives a box of 40 when there is none.
    virtual void SetShowBox(bool Value);
    virtual bool GetShowBox() const { return fShowBoxWidth > 0; }
    virtual void InitDefaults();
    virtual void ReleaseResources() {}
    virtual void PopulateComboBox();
    // The box frame, from (Rect.Left + 1, Rect.Top + 1) to (ShowBoxWidth, Rect.Bottom - 1):
    // the box ends at ShowBoxWidth, whatever the item's left edge.
    virtual void DrawBoxOutLine(TCanvas& Canvas, Integer Index, const TRect& Rect, TOwnerDrawState State);
    // Draws the box of item Index and moves Rect.Left past it.
    virtual void DrawBox(TCanvas& Canvas, Integer Index, TRect& Rect, TOwnerDrawState State);
    // The width item Index needs from the list's left edge: its box, then its name as
    // the combo writes it (in Font, with ApplyItemFont's changes).
    Integer ItemWidth(const TFont& Font, Integer Index);

protected:
    // Replaces the items with Names; with Sorted they go in the order the sorted list
    // keeps (its own comparison, equal names in the given order).
    void SetItemNames(std::vector<StringView> Names, bool Sorted);

    TStrings* fItems;
    QComboBox* fCombo;
    Integer fShowBoxWidth = 40;
    bool fShowBoxBorder = true;
    bool fShowStyledText = false;
};

// ============================================================================
// TNuvColorListObject: colour names, the colour as each item's object; the last entry
// (ShowCustomColor) stands for any other colour, chosen in the colour dialog.
class TNuvColorListObject : public TNuvGenListObject {
public:
    explicit TNuvColorListObject(TStrings* Items, QComboBox* Combo = nullptr);
    ~TNuvColorListObject() override;

    TColor GetSelectColor() const { return fSelectColor; }
    void SetSelectColor(TColor Value) { fSelectColor = Value; }
    bool GetShowAdditionalColors() const { return fShowAdditionalColors; }
    void SetShowAdditionalColors(bool Value) { fShowAdditionalColors = Value; }
    bool GetShowSystemColors() const { return fShowSystemColors; }
    void SetShowSystemColors(bool Value) { fShowSystemColors = Value; }
    bool GetShowCustomColor() const { return fShowCustomColor; }
    void SetShowCustomColor(bool Value) { fShowCustomColor = Value; }
    bool GetTextOnColorBackground() const { return fTextOnColorBackground; }
    void SetTextOnColorBackground(bool Value) { fTextOnColorBackground = Value; }
    bool GetShowHTMLColors() const { return fShowHTMLColors; }
    void SetShowHTMLColors(bool Value) { fShowHTMLColors = Value; }

    // The colour item Index carries.
    TColor ItemColor(Integer Index) const { return ObjectToColor(fItems->GetObject(Index)); }
    // The first item carrying Color, -1 when none.
    Integer IndexOfColor(TColor Color) const;
    // The dialog the custom entry opens.
    TColorDialog* ColorDialog() const { return fColorSelDialog.get(); }

    void ApplyItemFont(TCanvas& Canvas, Integer Index) override;
    void InitDefaults() override;
    void ReleaseResources() override;
    void PopulateComboBox() override;
    void DrawBox(TCanvas& Canvas, Integer Index, TRect& Rect, TOwnerDrawState State) override;

    // Opens the colour dialog on SelectColor (only with ShowCustomColor); a confirmed
    // colour becomes SelectColor and the custom entry's colour. True when confirmed.
    bool ExecDialog();
    // The same, the dialog's custom colours taken from CustomColors (the dialog's
    // "ColorA=RRGGBB" lines) and, when confirmed, written back to it.
    bool ExecDialogEnh(TStrings& CustomColors);

private:
    bool RunDialog(TStrings* CustomColors);

    TColor fSelectColor = clBlack;
    bool fShowAdditionalColors = true;
    bool fShowSystemColors = true;
    std::unique_ptr<TColorDialog> fColorSelDialog;
    bool fShowCustomColor = true;
    bool fTextOnColorBackground = false;
    bool fShowHTMLColors = false;
};

// ============================================================================
// TNuvFontListObject: the font family names of the process-wide font lists that pass
// the device, type and pitch filters; the box shows FontSample in the item's font.
class TNuvFontListObject : public TNuvGenListObject {
public:
    explicit TNuvFontListObject(TStrings* Items, QComboBox* Combo = nullptr);

    TNuvDevices GetDevices() const { return fDevices; }
    void SetDevices(TNuvDevices Value) { fDevices = Value; }
    TNuvFontTypes GetFontTypes() const { return fFontTypes; }
    void SetFontTypes(TNuvFontTypes Value) { fFontTypes = Value; }
    const String& GetSelectedFont() const { return fSelectedFont; }
    void SetSelectedFont(const String& Value) { fSelectedFont = Value; }
    const String& GetFontSample() const { return fFontSample; }
    void SetFontSample(const String& Value) { fFontSample = Value; }
    TNuvFontPitches GetFontPitches() const { return fFontPitches; }
    void SetFontPitches(TNuvFontPitches Value) { fFontPitches = Value; }

    // Whether the list sorts itself: the names then go in sorted, in one step.
    void SetSortedItems(bool Value) { fSortedItems = Value; }

    void ApplyItemFont(TCanvas& Canvas, Integer Index) override;
    void InitDefaults() override;
    void PopulateComboBox() override;
    // With a box, the sample in the item's font; without one, only the styled text
    // (the name in its own font, with ShowStyledText).
    void DrawBox(TCanvas& Canvas, Integer Index, TRect& Rect, TOwnerDrawState State) override;

private:
    TNuvDevices fDevices = AllDevices;
    TNuvFontTypes fFontTypes = AllFontTypes;
    String fSelectedFont;
    String fFontSample = u"AaBb";
    TNuvFontPitches fFontPitches = AllFontPitches;
    bool fSortedItems = false;
};

} // namespace tarvik
