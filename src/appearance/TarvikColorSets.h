#pragma once
// Colour sets: how an editor looks in each state (read-write, read-only, focused, hot,
// disabled; normal and special variant; positive and negative numbers), its frame, and
// the drawing of the flat frame. A set raises change notifications that its owner turns
// into a repaint; the controller's complete set is shared by many editors.
#include "appearance/TarvikLookState.h"
#include "globals/TarvikGlobals2.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Classes.h"
#include "platform/ui/Graphics.h"
#include <span>

namespace tarvik {

class TCanvas;
class TControl;

// A colour value that means "not set": the computation keeps the colour it had.
// clDefault means "the suite default": the matching field of ColorSetDefaults.
static_assert(clNone == 0x1FFFFFFF && clDefault == 0x20000000);

// Font style as stored in the defaults and the settings store (bold 1, italic 2,
// underline 4, strike-out 8).
inline TFontStyles FontStylesFromMask(Integer Mask) { return TFontStyles::FromMask(static_cast<unsigned>(Mask) & 15u); }
inline Integer FontStylesToMask(TFontStyles Styles) { return static_cast<Integer>(Styles.Mask() & 15u); }

// What the combo frame needs to know of the platform's combo-box style: a simple combo
// has no drop-down button.
enum TNuvComboFrameStyle : Byte { ecsDropDown, ecsSimple };

class TNuvColorSet;

// How a field's value is held as an integer, which is also how the settings store keeps
// it: Booleans as 0 or 1 (stored as Booleans), colours as their signed value, frame sizes
// as 1 or 2, font styles as their bit mask, enumerations as their ordinal.
enum TNuvColorSetFieldType : Byte { ecfBoolean, ecfInteger, ecfFrameSize, ecfFontStyle, ecfOrdinal };

// One property of a colour-set level, described once. Each level lists its own in a
// table, which gives them their start values, copies them in Assign and names their
// settings keys. The functions take a set of the level whose table holds the row (or
// of a descendant).
struct TNuvColorSetField {
    static constexpr TNuvMsg NoKey = TNuvMsg::Count_;

    const char* Name;  // the property, as its getter and setter spell it
    TNuvMsg Key;       // its settings key, or NoKey when it is not stored
    TNuvColorSetFieldType Type;
    // The start value as Get gives it, read from the default variable at the call.
    Integer (*Default)();
    Integer (*Get)(const TNuvColorSet& ColorSet);
    // Through the property's setter: compares first, notifies once. An ordinal outside
    // its enumeration is no value of it and changes nothing.
    void (*Set)(TNuvColorSet& ColorSet, Integer Value);
    // Quietly, as loading defaults does: no notification, Set_Defaults untouched; a
    // frame size is clamped to 1..2.
    void (*Put)(TNuvColorSet& ColorSet, Integer Value);
    // Quietly, as Assign does.
    void (*Copy)(TNuvColorSet& Dest, const TNuvColorSet& Source);

    bool Stored() const { return Key != NoKey; }
};
using TNuvColorSetFields = std::span<const TNuvColorSetField>;

class TNuvColorSet : public TPersistent {
public:
    TNuvColorSet();
    ~TNuvColorSet() override = default;
    TNuvColorSet(const TNuvColorSet&) = delete;
    TNuvColorSet& operator=(const TNuvColorSet&) = delete;

    void Assign(const TPersistent& Source) override;

    bool GetFlat() const { return fFlat; }
    virtual void SetFlat(bool Value);
    bool GetHotTracking() const { return fHotTracking; }
    void SetHotTracking(bool Value) { Update(fHotTracking, Value, false); }
    bool GetShowFocus() const { return fShowFocus; }
    void SetShowFocus(bool Value) { Update(fShowFocus, Value, false); }
    // Reading tells whether the set still holds its defaults; writing true resets them.
    bool GetSet_Defaults() const { return fColor_Defaults; }
    void SetSet_Defaults(bool Value);
    Integer GetBorderSize() const { return fBorderSize; }
    void SetBorderSize(Integer Value) { Update(fBorderSize, ClampFrameSize(Value), false); }
    TColor GetBorderColor() const { return fBorderColor; }
    void SetBorderColor(TColor Value) { Update(fBorderColor, Value, false); }
    TColor GetBorderFocusColor() const { return fBorderFocusColor; }
    void SetBorderFocusColor(TColor Value) { Update(fBorderFocusColor, Value, false); }
    TColor GetBorderHotColor() const { return fBorderHotColor; }
    void SetBorderHotColor(TColor Value) { Update(fBorderHotColor, Value, false); }
    TColor GetBorderDisabledColor() const { return fBorderDisabledColor; }
    void SetBorderDisabledColor(TColor Value) { Update(fBorderDisabledColor, Value, false); }

    // Each receives the colour set as Sender.
    TNotifyEvent GetOnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }
    TNotifyEvent GetOnFlatChange() const { return fOnFlatChange; }
    void SetOnFlatChange(TNotifyEvent Value) { fOnFlatChange = std::move(Value); }
    TNotifyEvent GetOnParentColor() const { return fOnParentColor; }
    void SetOnParentColor(TNotifyEvent Value) { fOnParentColor = std::move(Value); }
    TNotifyEvent GetOnParentFont() const { return fOnParentFont; }
    void SetOnParentFont(TNotifyEvent Value) { fOnParentFont = std::move(Value); }

    virtual void DoChange();
    virtual void DoFlatChange();
    virtual void DoParentColor();
    virtual void DoParentFont();
    // Silences change notifications until EndUpdate, which raises one change and one
    // flat change. Not nested.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    // Loads every level's defaults and raises one change and one flat change.
    virtual void SetColor_Defaults();

    TColor GetFrameColor(const TNuvLookState& Look) const;
    TColor GetFocusFrameColor() const;

    // The fields this level adds; Fields gives those of every level up to this one,
    // the root's first.
    static TNuvColorSetFields OwnFields();
    static TNuvColorSetFields Fields();

protected:
    // The defaults of this level after those of its base, in the order of construction.
    virtual void LoadDefaults();
    // Compare first; a new value marks the set as changed from its defaults and raises
    // exactly one change (or flat change).
    template <typename T>
    void Update(T& Field, const T& Value, bool FlatChange)
    {
        if (Field == Value) return;
        Field = Value;
        fColor_Defaults = false;
        if (FlatChange) DoFlatChange(); else DoChange();
    }
    static Integer ClampFrameSize(Integer Value) { return Value < 1 ? 1 : (Value > 2 ? 2 : Value); }
    // A clDefault value stands for the default; a default that is itself a marker
    // counts as not set.
    static TColor Resolve(TColor Value, TColor Default)
    {
        if (Value != clDefault) return Value;
        return Default == clDefault ? clNone : Default;
    }
    // Colour computations keep Target when the resolved value is clNone.
    static void Apply(TColor& Target, TColor Value, TColor Default)
    {
        TColor c = Resolve(Value, Default);
        if (c != clNone) Target = c;
    }
    void SetXPThemesCombosField(bool Value) { Update(fXPThemesCombos, Value, true); }
    // Quietly, field by field.
    void LoadFieldDefaults(TNuvColorSetFields Table);
    void CopyFields(TNuvColorSetFields Table, const TNuvColorSet& Source);
    // The own fields of Level, when Source is a Level (or a descendant).
    template <class Level>
    void AssignLevel(const TPersistent& Source)
    {
        if (auto* src = dynamic_cast<const Level*>(&Source)) CopyFields(Level::OwnFields(), *src);
    }

    bool fUpdating = false;
    Integer fBorderSize = 1;
    TColor fBorderColor = clNone, fBorderFocusColor = clNone, fBorderHotColor = clNone,
           fBorderDisabledColor = clNone;
    bool fFlat = false, fShowFocus = false, fHotTracking = false, fColor_Defaults = false;
    TNotifyEvent fOnChange, fOnFlatChange, fOnParentColor, fOnParentFont;
    // The drop-down list colours and XPThemesCombos mean the same in the combo set and
    // the complete set, which take them from each other; they are held here.
    bool fXPThemesCombos = false;
    TColor fListColor = clNone, fListFontColor = clNone, fListHighlightColor = clNone,
           fListHighlightFontColor = clNone;
};

class TNuvBaseStartEditColorSet : public TNuvColorSet {
public:
    TNuvBaseStartEditColorSet();
    void Assign(const TPersistent& Source) override;
    static TNuvColorSetFields OwnFields();
    static TNuvColorSetFields Fields();

    TNuvSpecialColorType GetSpecialColorType() const { return fSpecialColorType; }
    void SetSpecialColorType(TNuvSpecialColorType Value) { Update(fSpecialColorType, Value, false); }
    TColor GetRWColor() const { return fRWColor; }
    void SetRWColor(TColor Value) { Update(fRWColor, Value, false); }
    TColor GetROColor() const { return fROColor; }
    void SetROColor(TColor Value) { Update(fROColor, Value, false); }
    TColor GetFocusColor() const { return fFocusColor; }
    void SetFocusColor(TColor Value) { Update(fFocusColor, Value, false); }
    TColor GetHotColor() const { return fHotColor; }
    void SetHotColor(TColor Value) { Update(fHotColor, Value, false); }
    TColor GetDisabledColor() const { return fDisabledColor; }
    void SetDisabledColor(TColor Value) { Update(fDisabledColor, Value, false); }
    TColor GetRWSpecialColor() const { return fRWSpecialColor; }
    void SetRWSpecialColor(TColor Value) { Update(fRWSpecialColor, Value, false); }
    TColor GetROSpecialColor() const { return fROSpecialColor; }
    void SetROSpecialColor(TColor Value) { Update(fROSpecialColor, Value, false); }
    TColor GetFocusSpecialColor() const { return fFocusSpecialColor; }
    void SetFocusSpecialColor(TColor Value) { Update(fFocusSpecialColor, Value, false); }
    TColor GetHotSpecialColor() const { return fHotSpecialColor; }
    void SetHotSpecialColor(TColor Value) { Update(fHotSpecialColor, Value, false); }

    // The background for the state; EditColor comes in as the colour in use and is kept
    // where the set holds clNone.
    void GetEditColor(const TNuvLookState& Look, TColor& EditColor) const;

protected:
    TNuvSpecialColorType fSpecialColorType = escNone;
    TColor fRWColor = clNone, fROColor = clNone, fFocusColor = clNone, fHotColor = clNone,
           fDisabledColor = clNone;
    TColor fRWSpecialColor = clNone, fROSpecialColor = clNone, fFocusSpecialColor = clNone,
           fHotSpecialColor = clNone;
    void LoadDefaults() override;
};

class TNuvBaseEditColorSet : public TNuvBaseStartEditColorSet {
public:
    TNuvBaseEditColorSet();
    void Assign(const TPersistent& Source) override;
    static TNuvColorSetFields OwnFields();
    static TNuvColorSetFields Fields();

    TColor GetRWFontColor() const { return fRWFontColor; }
    void SetRWFontColor(TColor Value) { Update(fRWFontColor, Value, false); }
    TColor GetROFontColor() const { return fROFontColor; }
    void SetROFontColor(TColor Value) { Update(fROFontColor, Value, false); }
    TColor GetFocusFontColor() const { return fFocusFontColor; }
    void SetFocusFontColor(TColor Value) { Update(fFocusFontColor, Value, false); }
    TColor GetHotFontColor() const { return fHotFontColor; }
    void SetHotFontColor(TColor Value) { Update(fHotFontColor, Value, false); }
    TColor GetRWSpecialFontColor() const { return fRWSpecialFontColor; }
    void SetRWSpecialFontColor(TColor Value) { Update(fRWSpecialFontColor, Value, false); }
    TColor GetROSpecialFontColor() const { return fROSpecialFontColor; }
    void SetROSpecialFontColor(TColor Value) { Update(fROSpecialFontColor, Value, false); }
    TColor GetFocusSpecialFontColor() const { return fFocusSpecialFontColor; }
    void SetFocusSpecialFontColor(TColor Value) { Update(fFocusSpecialFontColor, Value, false); }
    TColor GetHotSpecialFontColor() const { return fHotSpecialFontColor; }
    void SetHotSpecialFontColor(TColor Value) { Update(fHotSpecialFontColor, Value, false); }
    TFontStyles GetRWFontStyle() const { return fRWFontStyle; }
    void SetRWFontStyle(TFontStyles Value) { Update(fRWFontStyle, Value, false); }
    TFontStyles GetROFontStyle() const { return fROFontStyle; }
    void SetROFontStyle(TFontStyles Value) { Update(fROFontStyle, Value, false); }
    TFontStyles GetFocusFontStyle() const { return fFocusFontStyle; }
    void SetFocusFontStyle(TFontStyles Value) { Update(fFocusFontStyle, Value, false); }
    TFontStyles GetHotFontStyle() const { return fHotFontStyle; }
    void SetHotFontStyle(TFontStyles Value) { Update(fHotFontStyle, Value, false); }
    TFontStyles GetRWSpecialFontStyle() const { return fRWSpecialFontStyle; }
    void SetRWSpecialFontStyle(TFontStyles Value) { Update(fRWSpecialFontStyle, Value, false); }
    TFontStyles GetROSpecialFontStyle() const { return fROSpecialFontStyle; }
    void SetROSpecialFontStyle(TFontStyles Value) { Update(fROSpecialFontStyle, Value, false); }
    TFontStyles GetFocusSpecialFontStyle() const { return fFocusSpecialFontStyle; }
    void SetFocusSpecialFontStyle(TFontStyles Value) { Update(fFocusSpecialFontStyle, Value, false); }
    TFontStyles GetHotSpecialFontStyle() const { return fHotSpecialFontStyle; }
    void SetHotSpecialFontStyle(TFontStyles Value) { Update(fHotSpecialFontStyle, Value, false); }

    // Background, font colour and font style for the state. Colours come in as the ones
    // in use and stay where the set holds clNone; a disabled control keeps its font.
    void GetColorStates(const TNuvLookState& Look, TColor& Color, TColor& FontColor, TFontStyles& FontStyle) const;

    // Draws the flat frame of a combo box over the whole control: at once when a paint
    // of the control is in progress (its frame hook), else by asking for a repaint,
    // whose frame hook is expected to call this again. Color is the background.
    void FlattenComboControl(TControl& Control, TNuvComboFrameStyle Style, const TNuvLookState& Look, TColor Color,
                             TColor FontColor, TFontStyles FontStyle) const;
    // The drawing itself, into Canvas whose window rectangle is Window (top-left 0,0).
    void FlattenComboControl(TCanvas& Canvas, const TRect& Window, TNuvComboFrameStyle Style,
                             const TNuvLookState& Look, TColor Color, TColor FontColor, TFontStyles FontStyle) const;

protected:
    TColor fRWFontColor = clNone, fROFontColor = clNone, fFocusFontColor = clNone, fHotFontColor = clNone;
    TColor fRWSpecialFontColor = clNone, fROSpecialFontColor = clNone, fFocusSpecialFontColor = clNone,
           fHotSpecialFontColor = clNone;
    TFontStyles fRWFontStyle, fROFontStyle, fFocusFontStyle, fHotFontStyle;
    TFontStyles fRWSpecialFontStyle, fROSpecialFontStyle, fFocusSpecialFontStyle, fHotSpecialFontStyle;
    void LoadDefaults() override;
};

class TNuvEditColorSet : public TNuvBaseEditColorSet {
public:
    TNuvEditColorSet();
    void Assign(const TPersistent& Source) override;
    static TNuvColorSetFields OwnFields();
    static TNuvColorSetFields Fields();
    // Switching the flat look off also ends the line-only look.
    void SetFlat(bool Value) override;

    bool GetNumDiff() const { return fNumDiff; }
    void SetNumDiff(bool Value) { Update(fNumDiff, Value, false); }
    bool GetLineEdit() const { return fLineEdit; }
    // Switching the line-only look on also makes the set flat.
    void SetLineEdit(bool Value);
    bool GetFlatBtns() const { return fFlatBtns; }
    virtual void SetFlatBtns(bool Value) { Update(fFlatBtns, Value, true); }
    TColor GetNumPosFontColor() const { return fNumPosFontColor; }
    void SetNumPosFontColor(TColor Value) { Update(fNumPosFontColor, Value, false); }
    TColor GetNumNegFontColor() const { return fNumNegFontColor; }
    void SetNumNegFontColor(TColor Value) { Update(fNumNegFontColor, Value, false); }
    TFontStyles GetNumPosFontStyle() const { return fNumPosFontStyle; }
    void SetNumPosFontStyle(TFontStyles Value) { Update(fNumPosFontStyle, Value, false); }
    TFontStyles GetNumNegFontStyle() const { return fNumNegFontStyle; }
    void SetNumNegFontStyle(TFontStyles Value) { Update(fNumNegFontStyle, Value, false); }

    // GetColorStates, then (only with NumDiff) the number colours for a negative or
    // positive Look.Sign; zero changes nothing more.
    void GetNumericColorStates(const TNuvLookState& Look, TColor& Color, TColor& FontColor,
                               TFontStyles& FontStyle) const;

    // Draws the flat (or line-only) frame of an edit; see FlattenComboControl.
    void FlattenControl(TControl& Control, const TNuvLookState& Look, TColor Color, TColor FontColor,
                        TFontStyles FontStyle) const;
    void FlattenControl(TCanvas& Canvas, const TRect& Window, const TNuvLookState& Look, TColor Color,
                        TColor FontColor, TFontStyles FontStyle) const;

protected:
    bool fNumDiff = false, fLineEdit = false, fFlatBtns = true;
    TColor fNumPosFontColor = clNone, fNumNegFontColor = clNone;
    TFontStyles fNumPosFontStyle, fNumNegFontStyle;
    void LoadDefaults() override;

private:
    void LoadOwnDefaults();
};

class TNuvComboColorSet : public TNuvBaseEditColorSet {
public:
    TNuvComboColorSet();
    void Assign(const TPersistent& Source) override;
    static TNuvColorSetFields OwnFields();
    static TNuvColorSetFields Fields();

    TColor GetListColor() const { return fListColor; }
    void SetListColor(TColor Value) { Update(fListColor, Value, false); }
    TColor GetListFontColor() const { return fListFontColor; }
    void SetListFontColor(TColor Value) { Update(fListFontColor, Value, false); }
    TColor GetListHighlightColor() const { return fListHighlightColor; }
    void SetListHighlightColor(TColor Value) { Update(fListHighlightColor, Value, false); }
    TColor GetListHighlightFontColor() const { return fListHighlightFontColor; }
    void SetListHighlightFontColor(TColor Value) { Update(fListHighlightFontColor, Value, false); }
    bool GetXPThemesCombos() const { return fXPThemesCombos; }
    void SetXPThemesCombos(bool Value) { SetXPThemesCombosField(Value); }

protected:
    void LoadDefaults() override;
};

class TNuvCompleteColorSet : public TNuvEditColorSet {
public:
    TNuvCompleteColorSet();
    void Assign(const TPersistent& Source) override;
    static TNuvColorSetFields OwnFields();
    static TNuvColorSetFields Fields();

    TColor GetListColor() const { return fListColor; }
    void SetListColor(TColor Value) { Update(fListColor, Value, false); }
    TColor GetListFontColor() const { return fListFontColor; }
    void SetListFontColor(TColor Value) { Update(fListFontColor, Value, false); }
    TColor GetListHighlightColor() const { return fListHighlightColor; }
    void SetListHighlightColor(TColor Value) { Update(fListHighlightColor, Value, false); }
    TColor GetListHighlightFontColor() const { return fListHighlightFontColor; }
    void SetListHighlightFontColor(TColor Value) { Update(fListHighlightFontColor, Value, false); }
    bool GetXPThemesCombos() const { return fXPThemesCombos; }
    virtual void SetXPThemesCombos(bool Value) { SetXPThemesCombosField(Value); }
    TNuvGroupFrameStyle GetGroupFrameStyle() const { return fGroupFrameStyle; }
    virtual void SetGroupFrameStyle(TNuvGroupFrameStyle Value) { Update(fGroupFrameStyle, Value, false); }
    Integer GetGroupFrameWidth() const { return fGroupFrameWidth; }
    virtual void SetGroupFrameWidth(Integer Value) { Update(fGroupFrameWidth, Value, false); }

    Integer GetBoxFrameSize() const { return fBoxFrameSize; }
    void SetBoxFrameSize(Integer Value) { Update(fBoxFrameSize, ClampFrameSize(Value), false); }

    // Held, assigned and stored for group controls; the editors here do not draw with them.
#define TARVIK_COMPLETE_COLOR(Name)                                    \
    TColor Get##Name() const { return f##Name; }                       \
    void Set##Name(TColor Value) { Update(f##Name, Value, false); }
#define TARVIK_COMPLETE_STYLE(Name)                                    \
    TFontStyles Get##Name() const { return f##Name; }                  \
    void Set##Name(TFontStyles Value) { Update(f##Name, Value, false); }
    TARVIK_COMPLETE_COLOR(BoxFrameColor)
    TARVIK_COMPLETE_COLOR(BoxFrameFocusColor)
    TARVIK_COMPLETE_COLOR(BoxFrameHotColor)
    TARVIK_COMPLETE_COLOR(BoxFrameDisabledColor)
    TARVIK_COMPLETE_COLOR(BoxNullColor)
    TARVIK_COMPLETE_COLOR(ItemRWColor)
    TARVIK_COMPLETE_COLOR(ItemROColor)
    TARVIK_COMPLETE_COLOR(ItemFocusColor)
    TARVIK_COMPLETE_COLOR(ItemHotColor)
    TARVIK_COMPLETE_COLOR(ItemDisabledColor)
    TARVIK_COMPLETE_COLOR(MarkRWColor)
    TARVIK_COMPLETE_COLOR(MarkROColor)
    TARVIK_COMPLETE_COLOR(MarkFocusColor)
    TARVIK_COMPLETE_COLOR(MarkHotColor)
    TARVIK_COMPLETE_COLOR(MarkDisabledColor)
    TARVIK_COMPLETE_STYLE(ItemRWFontStyle)
    TARVIK_COMPLETE_STYLE(ItemROFontStyle)
    TARVIK_COMPLETE_STYLE(ItemFocusFontStyle)
    TARVIK_COMPLETE_STYLE(ItemHotFontStyle)
    TARVIK_COMPLETE_COLOR(HeadingColor)
    TARVIK_COMPLETE_COLOR(HeadingFocusColor)
    TARVIK_COMPLETE_COLOR(HeadingHotColor)
    TARVIK_COMPLETE_COLOR(HeadingDisabledColor)
    TARVIK_COMPLETE_COLOR(HeadingBkColor)
    TARVIK_COMPLETE_COLOR(HeadingFocusBkColor)
    TARVIK_COMPLETE_COLOR(HeadingHotBkColor)
    TARVIK_COMPLETE_COLOR(HeadingDisabledBkColor)
    TARVIK_COMPLETE_STYLE(HeadingFontStyle)
    TARVIK_COMPLETE_STYLE(HeadingFocusFontStyle)
    TARVIK_COMPLETE_STYLE(HeadingHotFontStyle)
    TARVIK_COMPLETE_COLOR(LineColor)
    TARVIK_COMPLETE_COLOR(LineHotColor)
    TARVIK_COMPLETE_COLOR(LineDisabledColor)
#undef TARVIK_COMPLETE_COLOR
#undef TARVIK_COMPLETE_STYLE
    TNuvLabelStyle GetItemStyle() const { return fItemStyle; }
    void SetItemStyle(TNuvLabelStyle Value) { Update(fItemStyle, Value, false); }
    TNuvLabelStyle GetHeadingStyle() const { return fHeadingStyle; }
    void SetHeadingStyle(TNuvLabelStyle Value) { Update(fHeadingStyle, Value, false); }

protected:
    Integer fBoxFrameSize = 1;
    TColor fBoxFrameColor = clNone, fBoxFrameFocusColor = clNone, fBoxFrameHotColor = clNone,
           fBoxFrameDisabledColor = clNone, fBoxNullColor = clNone;
    TColor fItemRWColor = clNone, fItemROColor = clNone, fItemFocusColor = clNone, fItemHotColor = clNone,
           fItemDisabledColor = clNone;
    TColor fMarkRWColor = clNone, fMarkROColor = clNone, fMarkFocusColor = clNone, fMarkHotColor = clNone,
           fMarkDisabledColor = clNone;
    TFontStyles fItemRWFontStyle, fItemROFontStyle, fItemFocusFontStyle, fItemHotFontStyle;
    TNuvLabelStyle fItemStyle = elsNormal, fHeadingStyle = elsNormal;
    TColor fHeadingColor = clNone, fHeadingFocusColor = clNone, fHeadingHotColor = clNone,
           fHeadingDisabledColor = clNone;
    TColor fHeadingBkColor = clNone, fHeadingFocusBkColor = clNone, fHeadingHotBkColor = clNone,
           fHeadingDisabledBkColor = clNone;
    TFontStyles fHeadingFontStyle, fHeadingFocusFontStyle, fHeadingHotFontStyle;
    TNuvGroupFrameStyle fGroupFrameStyle = egfsNormal;
    Integer fGroupFrameWidth = 1;
    TColor fLineColor = clNone, fLineHotColor = clNone, fLineDisabledColor = clNone;
    void LoadDefaults() override;
};

} // namespace tarvik
