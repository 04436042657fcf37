#include "appearance/TarvikColorSets.h"
#include "appearance/TarvikFolders.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <QStyle>

namespace tarvik {

namespace {
const TNuvColorSetDefaults& Def() { return ColorSetDefaults; }
TFontStyles Style(Byte Mask) { return FontStylesFromMask(Mask); }

// The frame painters borrow the canvas of a paint in progress; its pen and brush are
// given back as they were, also when drawing fails.
class TCanvasToolsKeeper {
public:
    explicit TCanvasToolsKeeper(TCanvas& Canvas) : fCanvas(Canvas)
    {
        fPen.Assign(*Canvas.GetPen());
        fBrush.Assign(*Canvas.GetBrush());
    }
    ~TCanvasToolsKeeper()
    {
        fCanvas.SetPen(&fPen);
        fCanvas.SetBrush(&fBrush);
    }
    TCanvasToolsKeeper(const TCanvasToolsKeeper&) = delete;
    TCanvasToolsKeeper& operator=(const TCanvasToolsKeeper&) = delete;

private:
    TCanvas& fCanvas;
    TPen fPen;
    TBrush fBrush;
};

void FrameWith(TCanvas& Canvas, const TRect& R, TColor Color)
{
    Canvas.GetBrush()->SetStyle(bsSolid);
    Canvas.GetBrush()->SetColor(Color);
    Canvas.FrameRect(R);
}

// The frame of one or two lines (Size), from the outside in; R ends inside it.
void FrameBorder(TCanvas& Canvas, TRect& R, TColor Color, Integer Size)
{
    FrameWith(Canvas, R, Color);
    InflateRect(R, -1, -1);
    if (Size == 2) {
        FrameWith(Canvas, R, Color);
        InflateRect(R, -1, -1);
    }
}

// Width of a vertical scroll bar, which is also the width of a combo's drop-down button.
Integer VScrollBarWidth()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        if (QStyle* style = QApplication::style()) return style->pixelMetric(QStyle::PM_ScrollBarExtent);
    return 16;
}

TRect WindowRect(const TControl& Control)
{
    return Rect(0, 0, Control.GetWidth(), Control.GetHeight());
}
} // namespace

// ---------------------------------------------------------------------------------------
// TNuvColorSet

TNuvColorSet::TNuvColorSet()
{
    // A new set raises nothing: each level loads its own defaults as it is built.
    fUpdating = true;
    LoadOwnDefaults();
    fColor_Defaults = true;
    fUpdating = false;
}

void TNuvColorSet::LoadOwnDefaults()
{
    fFlat = Def().Flat;
    fHotTracking = Def().HotTracking;
    fShowFocus = Def().ShowFocus;
    fBorderSize = ClampFrameSize(Def().BorderSize);
    fBorderColor = Def().BorderColor;
    fBorderFocusColor = Def().BorderFocusColor;
    fBorderHotColor = Def().BorderHotColor;
    fBorderDisabledColor = Def().BorderDisabledColor;
}

void TNuvColorSet::LoadDefaults()
{
    LoadOwnDefaults();
}

void TNuvColorSet::SetColor_Defaults()
{
    LoadDefaults();
    fColor_Defaults = true;
    DoFlatChange();
}

void TNuvColorSet::SetSet_Defaults(bool Value)
{
    fColor_Defaults = Value;
    if (Value) SetColor_Defaults();
}

void TNuvColorSet::Assign(const TPersistent& Source)
{
    auto* src = dynamic_cast<const TNuvColorSet*>(&Source);
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    fFlat = src->fFlat;
    fHotTracking = src->fHotTracking;
    fShowFocus = src->fShowFocus;
    fBorderSize = src->fBorderSize;
    fBorderColor = src->fBorderColor;
    fBorderFocusColor = src->fBorderFocusColor;
    fBorderHotColor = src->fBorderHotColor;
    fBorderDisabledColor = src->fBorderDisabledColor;
    fColor_Defaults = false;
    DoFlatChange();
}

void TNuvColorSet::SetFlat(bool Value)
{
    Update(fFlat, Value, true);
}

void TNuvColorSet::DoChange()
{
    if (!fUpdating && fOnChange) fOnChange(this);
}

void TNuvColorSet::DoFlatChange()
{
    DoChange();
    if (!fUpdating && fOnFlatChange) fOnFlatChange(this);
}

void TNuvColorSet::DoParentColor()
{
    if (fOnParentColor) fOnParentColor(this);
}

void TNuvColorSet::DoParentFont()
{
    if (fOnParentFont) fOnParentFont(this);
}

void TNuvColorSet::BeginUpdate()
{
    fUpdating = true;
}

void TNuvColorSet::EndUpdate()
{
    fUpdating = false;
    DoFlatChange();
}

TColor TNuvColorSet::GetFrameColor(bool ReadOnly, bool Enabled, bool Focused, bool Hot) const
{
    TColor base = Resolve(fBorderColor, Def().BorderColor);
    if (base == clNone) base = Resolve(fBorderFocusColor, Def().BorderFocusColor);
    if (base == clNone) base = clWindowFrame;

    auto orBase = [base](TColor c) { return c == clNone ? base : c; };
    if (!Enabled) return orBase(Resolve(fBorderDisabledColor, Def().BorderDisabledColor));
    if (ReadOnly) return base;
    if (Focused && fShowFocus) return orBase(Resolve(fBorderFocusColor, Def().BorderFocusColor));
    if (Hot && fHotTracking) return orBase(Resolve(fBorderHotColor, Def().BorderHotColor));
    return base;
}

void TNuvColorSet::LoadListDefaults()
{
    fListColor = Def().ListColor;
    fListFontColor = Def().ListFontColor;
    fListHighlightColor = Def().ListHighlightColor;
    fListHighlightFontColor = Def().ListHighlightFontColor;
    fXPThemesCombos = Def().XPThemesCombos;
}

void TNuvColorSet::AssignListColors(const TPersistent& Source)
{
    const TNuvColorSet* src = dynamic_cast<const TNuvComboColorSet*>(&Source);
    if (!src) src = dynamic_cast<const TNuvCompleteColorSet*>(&Source);
    if (!src) return;
    fListColor = src->fListColor;
    fListFontColor = src->fListFontColor;
    fListHighlightColor = src->fListHighlightColor;
    fListHighlightFontColor = src->fListHighlightFontColor;
    fXPThemesCombos = src->fXPThemesCombos;
}

TColor TNuvColorSet::GetFocusFrameColor() const
{
    TColor c = Resolve(fBorderFocusColor, Def().BorderFocusColor);
    if (c == clNone) c = Resolve(fBorderColor, Def().BorderColor);
    return c == clNone ? clWindowFrame : c;
}

// ---------------------------------------------------------------------------------------
// TNuvBaseStartEditColorSet

TNuvBaseStartEditColorSet::TNuvBaseStartEditColorSet()
{
    LoadOwnDefaults();
}

void TNuvBaseStartEditColorSet::LoadOwnDefaults()
{
    fSpecialColorType = escNone;
    fRWColor = fRWSpecialColor = Def().RWColor;
    fROColor = fROSpecialColor = Def().ROColor;
    fFocusColor = fFocusSpecialColor = Def().FocusColor;
    fHotColor = fHotSpecialColor = Def().HotColor;
    fDisabledColor = Def().DisabledColor;
}

void TNuvBaseStartEditColorSet::LoadDefaults()
{
    TNuvColorSet::LoadDefaults();
    LoadOwnDefaults();
}

void TNuvBaseStartEditColorSet::Assign(const TPersistent& Source)
{
    if (auto* src = dynamic_cast<const TNuvBaseStartEditColorSet*>(&Source)) {
        fSpecialColorType = src->fSpecialColorType;
        fRWColor = src->fRWColor;
        fROColor = src->fROColor;
        fFocusColor = src->fFocusColor;
        fHotColor = src->fHotColor;
        fDisabledColor = src->fDisabledColor;
        fRWSpecialColor = src->fRWSpecialColor;
        fROSpecialColor = src->fROSpecialColor;
        fFocusSpecialColor = src->fFocusSpecialColor;
        fHotSpecialColor = src->fHotSpecialColor;
    }
    TNuvColorSet::Assign(Source);
}

void TNuvBaseStartEditColorSet::GetEditColor(bool ReadOnly, bool Enabled, bool Focused, bool Hot, bool Special,
                                             TColor& EditColor) const
{
    Apply(EditColor, Special ? fRWSpecialColor : fRWColor, Def().RWColor);

    if (!Enabled)
        Apply(EditColor, fDisabledColor, Def().DisabledColor);
    else if (ReadOnly)
        Apply(EditColor, Special ? fROSpecialColor : fROColor, Def().ROColor);
    else if (Focused && fShowFocus)
        Apply(EditColor, Special ? fFocusSpecialColor : fFocusColor, Def().FocusColor);
    else if (Hot && fHotTracking)
        Apply(EditColor, Special ? fHotSpecialColor : fHotColor, Def().HotColor);
}

// ---------------------------------------------------------------------------------------
// TNuvBaseEditColorSet

TNuvBaseEditColorSet::TNuvBaseEditColorSet()
{
    LoadOwnDefaults();
}

void TNuvBaseEditColorSet::LoadOwnDefaults()
{
    fRWFontColor = fRWSpecialFontColor = Def().RWFontColor;
    fROFontColor = fROSpecialFontColor = Def().ROFontColor;
    fFocusFontColor = fFocusSpecialFontColor = Def().FocusFontColor;
    fHotFontColor = fHotSpecialFontColor = Def().HotFontColor;
    fRWFontStyle = fRWSpecialFontStyle = Style(Def().RWFontStyle);
    fROFontStyle = fROSpecialFontStyle = Style(Def().ROFontStyle);
    fFocusFontStyle = fFocusSpecialFontStyle = Style(Def().FocusFontStyle);
    fHotFontStyle = fHotSpecialFontStyle = Style(Def().HotFontStyle);
}

void TNuvBaseEditColorSet::LoadDefaults()
{
    TNuvBaseStartEditColorSet::LoadDefaults();
    LoadOwnDefaults();
}

void TNuvBaseEditColorSet::Assign(const TPersistent& Source)
{
    if (auto* src = dynamic_cast<const TNuvBaseEditColorSet*>(&Source)) {
        fRWFontColor = src->fRWFontColor;
        fROFontColor = src->fROFontColor;
        fFocusFontColor = src->fFocusFontColor;
        fHotFontColor = src->fHotFontColor;
        fRWSpecialFontColor = src->fRWSpecialFontColor;
        fROSpecialFontColor = src->fROSpecialFontColor;
        fFocusSpecialFontColor = src->fFocusSpecialFontColor;
        fHotSpecialFontColor = src->fHotSpecialFontColor;
        fRWFontStyle = src->fRWFontStyle;
        fROFontStyle = src->fROFontStyle;
        fFocusFontStyle = src->fFocusFontStyle;
        fHotFontStyle = src->fHotFontStyle;
        fRWSpecialFontStyle = src->fRWSpecialFontStyle;
        fROSpecialFontStyle = src->fROSpecialFontStyle;
        fFocusSpecialFontStyle = src->fFocusSpecialFontStyle;
        fHotSpecialFontStyle = src->fHotSpecialFontStyle;
    }
    TNuvBaseStartEditColorSet::Assign(Source);
}

void TNuvBaseEditColorSet::GetColorStates(bool Enabled, bool ReadOnly, bool InFocus, bool Hot, bool Special,
                                          TColor& Color, TColor& FontColor, TFontStyles& FontStyle) const
{
    GetEditColor(ReadOnly, Enabled, InFocus, Hot, Special, Color);
    if (!Enabled) return;

    const TColor rw = Special ? fRWSpecialFontColor : fRWFontColor;
    if (ReadOnly) {
        TColor c = Resolve(Special ? fROSpecialFontColor : fROFontColor, Def().ROFontColor);
        // Without a read-only font colour the read-write one is used.
        if (c == clNone) c = Resolve(rw, Def().RWFontColor);
        if (c != clNone) FontColor = c;
        FontStyle = Special ? fROSpecialFontStyle : fROFontStyle;
    } else if (InFocus && fShowFocus) {
        Apply(FontColor, Special ? fFocusSpecialFontColor : fFocusFontColor, Def().FocusFontColor);
        FontStyle = Special ? fFocusSpecialFontStyle : fFocusFontStyle;
    } else if (Hot && fHotTracking) {
        Apply(FontColor, Special ? fHotSpecialFontColor : fHotFontColor, Def().HotFontColor);
        FontStyle = Special ? fHotSpecialFontStyle : fHotFontStyle;
    } else {
        Apply(FontColor, rw, Def().RWFontColor);
        FontStyle = Special ? fRWSpecialFontStyle : fRWFontStyle;
    }
}

void TNuvBaseEditColorSet::FlattenComboControl(TControl& Control, TNuvComboFrameStyle Style, bool ReadOnly,
                                               bool Enabled, bool Focused, bool Hot, TColor Color, TColor FontColor,
                                               TFontStyles FontStyle) const
{
    if (TCanvas* canvas = Control.GetPaintCanvas())
        FlattenComboControl(*canvas, WindowRect(Control), Style, ReadOnly, Enabled, Focused, Hot, Color, FontColor,
                            FontStyle);
    else
        Control.Invalidate();
}

void TNuvBaseEditColorSet::FlattenComboControl(TCanvas& Canvas, const TRect& Window, TNuvComboFrameStyle Style,
                                               bool ReadOnly, bool Enabled, bool Focused, bool Hot, TColor Color,
                                               TColor FontColor, TFontStyles FontStyle) const
{
    // The themed frame of the platform stays when the set asks for it. This runs in the
    // frame hook of every paint: unreadable theme settings count as not themed instead
    // of raising an error box on each repaint.
    if (fXPThemesCombos) {
        bool themed = false;
        try {
            themed = ThemesActive(String());
        } catch (const Exception&) {
            themed = false;
        }
        if (themed) return;
    }

    TCanvasToolsKeeper keep(Canvas);
    const TColor frame = GetFrameColor(ReadOnly, Enabled, Focused, Hot);
    const Integer w = VScrollBarWidth();
    TRect r = Window;
    if (Style != ecsSimple) {
        // Flatten the drop-down button's raised edge.
        TRect b = Rect(r.Right - w - 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
        for (int i = 0; i < 3; ++i) {
            if (i > 0) InflateRect(b, -1, -1);
            FrameWith(Canvas, b, clBtnFace);
        }
    }
    FrameBorder(Canvas, r, frame, fBorderSize);
    FrameWith(Canvas, r, Color);
    // The line between the text and the button.
    InflateRect(r, 2, 2);
    r.Right -= w + 2;
    FrameWith(Canvas, r, frame);
}

// ---------------------------------------------------------------------------------------
// TNuvEditColorSet

TNuvEditColorSet::TNuvEditColorSet()
{
    LoadOwnDefaults();
}

void TNuvEditColorSet::LoadOwnDefaults()
{
    fNumDiff = Def().NumDiff;
    fLineEdit = Def().LineEdit;
    fFlatBtns = Def().FlatBtns;
    fNumPosFontColor = Def().NumPosFontColor;
    fNumNegFontColor = Def().NumNegFontColor;
    fNumPosFontStyle = Style(Def().NumPosFontStyle);
    fNumNegFontStyle = Style(Def().NumNegFontStyle);
    // The line-only look is a kind of flat look.
    if (fLineEdit) fFlat = true;
}

void TNuvEditColorSet::LoadDefaults()
{
    TNuvBaseEditColorSet::LoadDefaults();
    LoadOwnDefaults();
}

void TNuvEditColorSet::Assign(const TPersistent& Source)
{
    if (auto* src = dynamic_cast<const TNuvEditColorSet*>(&Source)) {
        fNumDiff = src->fNumDiff;
        fLineEdit = src->fLineEdit;
        fFlatBtns = src->fFlatBtns;
        fNumPosFontColor = src->fNumPosFontColor;
        fNumNegFontColor = src->fNumNegFontColor;
        fNumPosFontStyle = src->fNumPosFontStyle;
        fNumNegFontStyle = src->fNumNegFontStyle;
    }
    TNuvBaseEditColorSet::Assign(Source);
}

void TNuvEditColorSet::SetFlat(bool Value)
{
    if (fFlat == Value) return;
    fFlat = Value;
    if (!Value) fLineEdit = false;
    fColor_Defaults = false;
    DoFlatChange();
}

void TNuvEditColorSet::SetLineEdit(bool Value)
{
    if (fLineEdit == Value) return;
    fLineEdit = Value;
    if (Value) fFlat = true;
    fColor_Defaults = false;
    DoFlatChange();
}

void TNuvEditColorSet::GetNumericColorStates(bool Enabled, bool ReadOnly, bool InFocus, bool Hot, bool Special,
                                             Integer Sign, TColor& Color, TColor& FontColor,
                                             TFontStyles& FontStyle) const
{
    GetColorStates(Enabled, ReadOnly, InFocus, Hot, Special, Color, FontColor, FontStyle);
    if (!fNumDiff || Sign == 0) return;
    if (Sign < 0) {
        Apply(FontColor, fNumNegFontColor, Def().NumNegFontColor);
        FontStyle = fNumNegFontStyle;
    } else {
        Apply(FontColor, fNumPosFontColor, Def().NumPosFontColor);
        FontStyle = fNumPosFontStyle;
    }
}

void TNuvEditColorSet::FlattenControl(TControl& Control, bool ReadOnly, bool Enabled, bool Focused, bool Hot,
                                      TColor Color, TColor FontColor, TFontStyles FontStyle) const
{
    if (TCanvas* canvas = Control.GetPaintCanvas())
        FlattenControl(*canvas, WindowRect(Control), ReadOnly, Enabled, Focused, Hot, Color, FontColor, FontStyle);
    else
        Control.Invalidate();
}

void TNuvEditColorSet::FlattenControl(TCanvas& Canvas, const TRect& Window, bool ReadOnly, bool Enabled,
                                      bool Focused, bool Hot, TColor Color, TColor FontColor,
                                      TFontStyles FontStyle) const
{
    TCanvasToolsKeeper keep(Canvas);
    const TColor frame = GetFrameColor(ReadOnly, Enabled, Focused, Hot);
    TRect r = Window;
    if (fLineEdit) {
        // Only a line under the text: the edge is painted over in the background.
        FrameWith(Canvas, r, Color);
        InflateRect(r, -1, -1);
        FrameWith(Canvas, r, Color);
        InflateRect(r, -1, -1);
        Canvas.GetPen()->SetStyle(psSolid);
        Canvas.GetPen()->SetColor(frame);
        Canvas.GetPen()->SetWidth(fBorderSize);
        Canvas.MoveTo(r.Left - 2, r.Bottom + 1);
        Canvas.LineTo(r.Right + 2, r.Bottom + 1);
        r.Bottom -= 1;
    } else {
        FrameBorder(Canvas, r, frame, fBorderSize);
    }
    FrameWith(Canvas, r, Color);
}

// ---------------------------------------------------------------------------------------
// TNuvComboColorSet

TNuvComboColorSet::TNuvComboColorSet()
{
    LoadOwnDefaults();
}

void TNuvComboColorSet::LoadOwnDefaults()
{
    LoadListDefaults();
}

void TNuvComboColorSet::LoadDefaults()
{
    TNuvBaseEditColorSet::LoadDefaults();
    LoadOwnDefaults();
}

void TNuvComboColorSet::Assign(const TPersistent& Source)
{
    AssignListColors(Source);
    TNuvBaseEditColorSet::Assign(Source);
}

// ---------------------------------------------------------------------------------------
// TNuvCompleteColorSet

TNuvCompleteColorSet::TNuvCompleteColorSet()
{
    LoadOwnDefaults();
}

void TNuvCompleteColorSet::LoadOwnDefaults()
{
    const auto& d = Def();
    LoadListDefaults();
    fBoxFrameSize = ClampFrameSize(d.BoxFrameSize);
    fBoxFrameColor = d.BoxFrameColor;
    fBoxFrameFocusColor = d.BoxFrameFocusColor;
    fBoxFrameHotColor = d.BoxFrameHotColor;
    fBoxFrameDisabledColor = d.BoxFrameDisabledColor;
    fBoxNullColor = d.BoxNullColor;
    fItemRWColor = d.ItemRWColor;
    fItemROColor = d.ItemROColor;
    fItemFocusColor = d.ItemFocusColor;
    fItemHotColor = d.ItemHotColor;
    fItemDisabledColor = d.ItemDisabledColor;
    fMarkRWColor = d.MarkRWColor;
    fMarkROColor = d.MarkROColor;
    fMarkFocusColor = d.MarkFocusColor;
    fMarkHotColor = d.MarkHotColor;
    fMarkDisabledColor = d.MarkDisabledColor;
    fItemRWFontStyle = Style(d.ItemRWFontStyle);
    fItemROFontStyle = Style(d.ItemROFontStyle);
    fItemFocusFontStyle = Style(d.ItemFocusFontStyle);
    fItemHotFontStyle = Style(d.ItemHotFontStyle);
    fItemStyle = d.ItemStyle;
    fHeadingStyle = d.HeadingStyle;
    fHeadingColor = d.HeadingColor;
    fHeadingFocusColor = d.HeadingFocusColor;
    fHeadingHotColor = d.HeadingHotColor;
    fHeadingDisabledColor = d.HeadingDisabledColor;
    fHeadingBkColor = d.HeadingBkColor;
    fHeadingFocusBkColor = d.HeadingFocusBkColor;
    fHeadingHotBkColor = d.HeadingHotBkColor;
    fHeadingDisabledBkColor = d.HeadingDisabledBkColor;
    fHeadingFontStyle = Style(d.HeadingFontStyle);
    fHeadingFocusFontStyle = Style(d.HeadingFocusFontStyle);
    fHeadingHotFontStyle = Style(d.HeadingHotFontStyle);
    fGroupFrameStyle = egfsNormal;
    fGroupFrameWidth = 1;
    fLineColor = d.LineColor;
    fLineHotColor = d.LineHotColor;
    fLineDisabledColor = d.LineDisabledColor;
}

void TNuvCompleteColorSet::LoadDefaults()
{
    TNuvEditColorSet::LoadDefaults();
    LoadOwnDefaults();
}

void TNuvCompleteColorSet::Assign(const TPersistent& Source)
{
    AssignListColors(Source);
    if (auto* src = dynamic_cast<const TNuvCompleteColorSet*>(&Source)) {
        fBoxFrameSize = src->fBoxFrameSize;
        fBoxFrameColor = src->fBoxFrameColor;
        fBoxFrameFocusColor = src->fBoxFrameFocusColor;
        fBoxFrameHotColor = src->fBoxFrameHotColor;
        fBoxFrameDisabledColor = src->fBoxFrameDisabledColor;
        fBoxNullColor = src->fBoxNullColor;
        fItemRWColor = src->fItemRWColor;
        fItemROColor = src->fItemROColor;
        fItemFocusColor = src->fItemFocusColor;
        fItemHotColor = src->fItemHotColor;
        fItemDisabledColor = src->fItemDisabledColor;
        fMarkRWColor = src->fMarkRWColor;
        fMarkROColor = src->fMarkROColor;
        fMarkFocusColor = src->fMarkFocusColor;
        fMarkHotColor = src->fMarkHotColor;
        fMarkDisabledColor = src->fMarkDisabledColor;
        fItemRWFontStyle = src->fItemRWFontStyle;
        fItemROFontStyle = src->fItemROFontStyle;
        fItemFocusFontStyle = src->fItemFocusFontStyle;
        fItemHotFontStyle = src->fItemHotFontStyle;
        fItemStyle = src->fItemStyle;
        fHeadingStyle = src->fHeadingStyle;
        fHeadingColor = src->fHeadingColor;
        fHeadingFocusColor = src->fHeadingFocusColor;
        fHeadingHotColor = src->fHeadingHotColor;
        fHeadingDisabledColor = src->fHeadingDisabledColor;
        fHeadingBkColor = src->fHeadingBkColor;
        fHeadingFocusBkColor = src->fHeadingFocusBkColor;
        fHeadingHotBkColor = src->fHeadingHotBkColor;
        fHeadingDisabledBkColor = src->fHeadingDisabledBkColor;
        fHeadingFontStyle = src->fHeadingFontStyle;
        fHeadingFocusFontStyle = src->fHeadingFocusFontStyle;
        fHeadingHotFontStyle = src->fHeadingHotFontStyle;
        fGroupFrameStyle = src->fGroupFrameStyle;
        fGroupFrameWidth = src->fGroupFrameWidth;
        fLineColor = src->fLineColor;
        fLineHotColor = src->fLineHotColor;
        fLineDisabledColor = src->fLineDisabledColor;
    }
    TNuvEditColorSet::Assign(Source);
}

} // namespace tarvik
