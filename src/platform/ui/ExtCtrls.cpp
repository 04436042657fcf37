/*
 * Draws the panel and keeps its properties. Paint nests frames by letting each Frame3D call shrink
 * the rectangle: outer bevel, then a border in the panel colour, then inner bevel, with the
 * caption in what is left. Most setters store a changed value and repaint; the border style
 * recreates the window, because CreateParams turns it into WS_BORDER and CreateWnd turns that into
 * a plain one-pixel box.
 */
#include "platform/ui/ExtCtrls.h"

namespace tarvik {

void Frame3D(TCanvas& Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width)
{
    TPen* pen = Canvas.GetPen();
    // The pen is saved and restored around the drawing so the caller's pen settings survive a
    // Frame3D call.
    TColor oldColor = pen->GetColor();
    Integer oldWidth = pen->GetWidth();
    TPenStyle oldStyle = pen->GetStyle();
    pen->SetWidth(1);
    pen->SetStyle(psSolid);
    // The loop stops once the rectangle is empty, so a width beyond half the rectangle draws no
    // more rings; a 4x4 rectangle with Width 3 gets two rings and ends 0x0.
    for (Integer i = 0; i < Width && !Rect.IsEmpty(); ++i) {
        // top and left, then bottom and right (corners to the bottom-right colour)
        pen->SetColor(TopColor);
        Canvas.MoveTo(Rect.Left, Rect.Bottom - 1);
        Canvas.LineTo(Rect.Left, Rect.Top);
        Canvas.LineTo(Rect.Right - 1, Rect.Top);
        pen->SetColor(BottomColor);
        Canvas.MoveTo(Rect.Right - 1, Rect.Top);
        Canvas.LineTo(Rect.Right - 1, Rect.Bottom - 1);
        Canvas.LineTo(Rect.Left - 1, Rect.Bottom - 1);
        InflateRect(Rect, -1, -1);
    }
    pen->SetColor(oldColor);
    pen->SetWidth(oldWidth);
    pen->SetStyle(oldStyle);
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TQtControl<TValueFrame>(AOwner)
{
    setFrameStyle(QFrame::NoFrame);
    setAutoFillBackground(true);
    InitColor(clBtnFace, false);
    InitTabStop(false);
    resize(185, 41);
}

TCustomPanel::~TCustomPanel()
{
    BeginDestroy();
}

void TCustomPanel::SetCaption(const String& Value)
{
    if (Value == fCaption) return;
    fCaption = Value;
    Invalidate();
    ValueNotice();
}

QVariant TCustomPanel::FaceValue()
{
    return QString::fromStdU16String(fCaption);
}

void TCustomPanel::SetFaceValue(const QVariant& Value)
{
    // A null value empties the caption instead of storing a null.
    SetCaption(IsNullValue(Value) ? String() : Value.toString().toStdU16String());
}

void TCustomPanel::SetFaceNull(bool Value)
{
    if (Value) SetCaption(String());
}

void TCustomPanel::SetBevelInner(TBevelCut Value)
{
    if (Value == fBevelInner) return;
    fBevelInner = Value;
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value)
{
    if (Value == fBevelOuter) return;
    fBevelOuter = Value;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(TBevelWidth Value)
{
    // Out-of-range widths are clamped before the comparison, so 0 stores 1 here and a negative
    // border width stores 0.
    if (Value < 1) Value = 1;
    if (Value == fBevelWidth) return;
    fBevelWidth = Value;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(Integer Value)
{
    if (Value < 0) Value = 0;
    if (Value == fBorderWidth) return;
    fBorderWidth = Value;
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value)
{
    if (Value == fBorderStyle) return;
    fBorderStyle = Value;
    // The border only takes effect through CreateParams and CreateWnd, so a change rebuilds the
    // window instead of repainting.
    RecreateWnd();
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    if (Value == fAlignment) return;
    fAlignment = Value;
    Invalidate();
}

void TCustomPanel::CreateParams(TCreateParams& Params)
{
    TQtControl<TValueFrame>::CreateParams(Params);
    if (fBorderStyle == bsSingle) Params.Style |= WS_BORDER;
}

void TCustomPanel::CreateWnd(const TCreateParams& Params)
{
    if (Params.Style & WS_BORDER) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void TCustomPanel::Paint(TCanvas& Canvas)
{
    TRect r = TRect::FromQRect(contentsRect());
    auto colors = [](TBevelCut Cut, TColor& Top, TColor& Bottom) {
        Top = Cut == bvLowered ? clBtnShadow : clBtnHighlight;
        Bottom = Cut == bvLowered ? clBtnHighlight : clBtnShadow;
    };
    TColor top, bottom;
    if (fBevelOuter != bvNone) {
        colors(fBevelOuter, top, bottom);
        // A bvSpace bevel fills its width in the panel colour, a gap with no visible edge.
        if (fBevelOuter == bvSpace) top = bottom = GetColor();
        Frame3D(Canvas, r, top, bottom, fBevelWidth);
    }
    Frame3D(Canvas, r, GetColor(), GetColor(), fBorderWidth);
    if (fBevelInner != bvNone) {
        colors(fBevelInner, top, bottom);
        if (fBevelInner == bvSpace) top = bottom = GetColor();
        Frame3D(Canvas, r, top, bottom, fBevelWidth);
    }
    if (fCaption.empty()) return;
    Canvas.GetBrush()->SetStyle(bsClear);
    Integer w = Canvas.TextWidth(fCaption);
    Integer h = Canvas.TextHeight(fCaption);
    // x is the left edge, the right edge less the text width, or centred: with r.Left 2, r.Width()
    // 100 and text width 40 the centred caption starts at 32; y is always centred.
    Integer x = fAlignment == taLeftJustify ? r.Left : fAlignment == taRightJustify ? r.Right - w : r.Left + (r.Width() - w) / 2;
    Integer y = r.Top + (r.Height() - h) / 2;
    Canvas.TextRect(r, x, y, fCaption);
}

} // namespace tarvik
