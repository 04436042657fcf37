#pragma once
// The panel: a container with bevels and a caption.
#include "platform/ui/Controls.h"
#include "platform/ui/ValueFace.h"
#include <QFrame>

namespace tarvik {

enum TBevelCut : Byte { bvNone, bvLowered, bvRaised, bvSpace };
using TBevelWidth = Integer;

// Draws a 3D frame of Width pixels inside Rect (top-left in TopColor, bottom-right in
// BottomColor) and shrinks Rect by it.
void Frame3D(TCanvas& Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width);

// A panel (QFrame): Color clBtnFace, raised outer bevel, centred caption, no tab stop.
class TCustomPanel : public TQtControl<TValueFrame> {
public:
    explicit TCustomPanel(TComponent* AOwner = nullptr);
    ~TCustomPanel() override;

    String GetCaption() const { return fCaption; }
    void SetCaption(const String& Value);
    TBevelCut GetBevelInner() const { return fBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut GetBevelOuter() const { return fBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    TBevelWidth GetBevelWidth() const { return fBevelWidth; }
    void SetBevelWidth(TBevelWidth Value);
    Integer GetBorderWidth() const { return fBorderWidth; }
    void SetBorderWidth(Integer Value);
    TBorderStyle GetBorderStyle() const { return fBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TAlignment GetAlignment() const { return fAlignment; }
    void SetAlignment(TAlignment Value);
    bool GetFullRepaint() const { return fFullRepaint; }
    void SetFullRepaint(bool Value) { fFullRepaint = Value; }
    bool GetParentBackground() const { return fParentBackground; }
    void SetParentBackground(bool Value) { fParentBackground = Value; }

    // -- the value face (ValueFace.h): the caption as a QString; a panel is never null
    // (null empties the caption).
    QVariant FaceValue() override;
    void SetFaceValue(const QVariant& Value) override;
    void SetFaceNull(bool Value) override;

protected:
    bool FaceLive() const override { return !Destroying(); }
    // Draws the bevels and the caption.
    void Paint(TCanvas& Canvas) override;
    void CreateWnd(const TCreateParams& Params) override;
    void CreateParams(TCreateParams& Params) override;
    Qt::FocusPolicy TabStopPolicy(bool TabStop) const override { return TabStop ? Qt::StrongFocus : Qt::NoFocus; }

private:
    String fCaption;
    TBevelCut fBevelInner = bvNone;
    TBevelCut fBevelOuter = bvRaised;
    TBevelWidth fBevelWidth = 1;
    Integer fBorderWidth = 0;
    TBorderStyle fBorderStyle = bsNone;
    TAlignment fAlignment = taCenter;
    bool fFullRepaint = true;
    bool fParentBackground = true;
};

class TPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
};

} // namespace tarvik
