#pragma once
// Colours, fonts, pens, brushes, rectangles, bitmaps and the canvas that the controls
// draw with. A colour is a platform colour value: RGB with red in the low byte, a system
// colour (0xFF000000 + the system colour index, so negative as a signed value, resolved
// through the Qt palette), or one of the markers clNone and clDefault.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace tarvik {

// -- Colours

using TColor = Integer;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor SystemColor(Byte Index) { return static_cast<TColor>(0xFF000000u | Index); }
constexpr bool IsSystemColor(TColor Color) { return Color < 0; }

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// Markers: not set, and "take the default".
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor RGB(Byte R, Byte G, Byte B)
{
    return static_cast<TColor>(R | (G << 8) | (static_cast<Cardinal>(B) << 16));
}
constexpr Byte GetRValue(TColor C) { return static_cast<Byte>(C & 0xFF); }
constexpr Byte GetGValue(TColor C) { return static_cast<Byte>((C >> 8) & 0xFF); }
constexpr Byte GetBValue(TColor C) { return static_cast<Byte>((C >> 16) & 0xFF); }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clOlive = RGB(128, 128, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clAqua = RGB(0, 255, 255);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clLtGray = clSilver;
constexpr TColor clDkGray = clGray;
constexpr TColor clMoneyGreen = RGB(192, 220, 192);
constexpr TColor clSkyBlue = RGB(166, 202, 240);
constexpr TColor clCream = RGB(255, 251, 240);
constexpr TColor clMedGray = RGB(160, 160, 164);

// A system colour becomes its current RGB value from the application palette; every
// other value (including clNone and clDefault) is returned unchanged.
TColor ColorToRGB(TColor Color);
// clNone gives a transparent colour, clDefault an invalid QColor (the caller's default).
QColor ColorToQColor(TColor Color);
// The RGB value of a Qt colour (alpha ignored).
TColor QColorToColor(const QColor& Color);

// -- Fonts

enum TFontStyle : Byte { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch : Byte { fpDefault, fpVariable, fpFixed };
using TFontCharset = Byte;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;

// Logical pixels per inch used to convert between Size (points) and Height (pixels).
constexpr Integer ScreenPixelsPerInch = 96;

// A font description. Height is in pixels (negative: character height without internal
// leading, the usual form); Size is in points; setting one changes the other. Every
// change raises OnChange once.
class TFont : public TPersistent {
public:
    TFont();
    TFont(const TFont& Other);
    TFont& operator=(const TFont& Other);

    const String& GetName() const { return fName; }
    void SetName(const String& Value);
    Integer GetHeight() const { return fHeight; }
    void SetHeight(Integer Value);
    Integer GetSize() const;
    void SetSize(Integer Value);
    TColor GetColor() const { return fColor; }
    void SetColor(TColor Value);
    TFontStyles GetStyle() const { return fStyle; }
    void SetStyle(TFontStyles Value);
    TFontPitch GetPitch() const { return fPitch; }
    void SetPitch(TFontPitch Value);
    TFontCharset GetCharset() const { return fCharset; }
    void SetCharset(TFontCharset Value);

    const TNotifyEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }

    // Copies every attribute but not OnChange; raises one change when anything differs.
    void Assign(const TPersistent& Source) override;
    bool SameAs(const TFont& Other) const;

    QFont ToQFont() const;
    // Takes name, size and style from a Qt font (the colour stays).
    void AssignQFont(const QFont& Font);

protected:
    virtual void Changed();

private:
    String fName;
    Integer fHeight = -11;
    TColor fColor = clWindowText;
    TFontStyles fStyle;
    TFontPitch fPitch = fpDefault;
    TFontCharset fCharset = DEFAULT_CHARSET;
    TNotifyEvent fOnChange;
};

// -- Pens and brushes

enum TPenStyle : Byte { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen : public TPersistent {
public:
    TColor GetColor() const { return fColor; }
    void SetColor(TColor Value);
    Integer GetWidth() const { return fWidth; }
    void SetWidth(Integer Value);
    TPenStyle GetStyle() const { return fStyle; }
    void SetStyle(TPenStyle Value);
    const TNotifyEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }
    void Assign(const TPersistent& Source) override;

private:
    void Changed();
    TColor fColor = clBlack;
    Integer fWidth = 1;
    TPenStyle fStyle = psSolid;
    TNotifyEvent fOnChange;
};

enum TBrushStyle : Byte { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TPersistent {
public:
    TColor GetColor() const { return fColor; }
    void SetColor(TColor Value);
    TBrushStyle GetStyle() const { return fStyle; }
    void SetStyle(TBrushStyle Value);
    const TNotifyEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }
    void Assign(const TPersistent& Source) override;

private:
    void Changed();
    TColor fColor = clWhite;
    TBrushStyle fStyle = bsSolid;
    TNotifyEvent fOnChange;
};

// -- Points and rectangles (Right and Bottom are exclusive, as on the platform)

struct TPoint {
    Integer X = 0;
    Integer Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
    Integer Width() const { return Right - Left; }
    Integer Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect FromQRect(const QRect& R) { return {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()}; }
    bool operator==(const TRect&) const = default;
};

constexpr TPoint Point(Integer X, Integer Y) { return {X, Y}; }
constexpr TRect Rect(Integer Left, Integer Top, Integer Right, Integer Bottom) { return {Left, Top, Right, Bottom}; }
constexpr TRect Bounds(Integer Left, Integer Top, Integer Width, Integer Height)
{
    return {Left, Top, Left + Width, Top + Height};
}
// Grows (positive) or shrinks (negative) every side.
inline void InflateRect(TRect& R, Integer DX, Integer DY)
{
    R.Left -= DX; R.Right += DX; R.Top -= DY; R.Bottom += DY;
}
inline void OffsetRect(TRect& R, Integer DX, Integer DY)
{
    R.Left += DX; R.Right += DX; R.Top += DY; R.Bottom += DY;
}

// State flags of an owner-drawn list item.
enum TOwnerDrawStateFlag : Byte {
    odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive,
    odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;

class TBitmap;

// -- Canvas: platform-style drawing over a QPainter. Coordinates are pixels with the
// top-left corner at 0,0; rectangles exclude their right and bottom edges, and LineTo
// does not draw its end point. Text is drawn in Font with its top-left corner at the
// given point; a solid brush fills the text background (a clear brush leaves it).
class TCanvas : public TPersistent {
public:
    // Draws nowhere until attached (drawing calls are then ignored).
    TCanvas();
    // Draws through a painter owned by the caller.
    explicit TCanvas(QPainter* Painter);
    // Opens its own painter on the device when first needed; Release closes it.
    explicit TCanvas(QPaintDevice* Device);
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void Attach(QPainter* Painter);
    void Release();
    bool HandleAllocated() const;
    QPainter* Painter();

    TFont* GetFont() const { return fFont.get(); }
    void SetFont(const TFont* Value) { if (Value) fFont->Assign(*Value); }
    TPen* GetPen() const { return fPen.get(); }
    void SetPen(const TPen* Value) { if (Value) fPen->Assign(*Value); }
    TBrush* GetBrush() const { return fBrush.get(); }
    void SetBrush(const TBrush* Value) { if (Value) fBrush->Assign(*Value); }
    TPoint GetPenPos() const { return fPenPos; }
    void SetPenPos(TPoint Value) { fPenPos = Value; }
    TRect GetClipRect();

    void MoveTo(Integer X, Integer Y) { fPenPos = {X, Y}; }
    void LineTo(Integer X, Integer Y);
    void Polyline(const std::vector<TPoint>& Points);
    void FillRect(const TRect& R);
    void FrameRect(const TRect& R);
    void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
    void DrawFocusRect(const TRect& R);
    void TextOut(Integer X, Integer Y, const String& Text);
    // Draws Text at X, Y clipped to R; a solid brush fills R first.
    void TextRect(const TRect& R, Integer X, Integer Y, const String& Text);
    Integer TextWidth(const String& Text) const;
    Integer TextHeight(const String& Text) const;
    void Draw(Integer X, Integer Y, const TBitmap& Bitmap);
    void StretchDraw(const TRect& R, const TBitmap& Bitmap);
    TColor GetPixel(Integer X, Integer Y);
    void SetPixel(Integer X, Integer Y, TColor Color);

private:
    bool Ready();
    void ApplyFont();
    void FillBand(Integer X, Integer Y, Integer W, Integer H, TColor Color);
    void Segment(TPoint A, TPoint B);

    std::unique_ptr<TFont> fFont;
    std::unique_ptr<TPen> fPen;
    std::unique_ptr<TBrush> fBrush;
    QPainter* fPainter = nullptr;
    std::unique_ptr<QPainter> fOwnPainter;
    QPaintDevice* fDevice = nullptr;
    TPoint fPenPos;
};

// A resource of the program that is not there ("Resource %s not found").
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// -- Bitmap: an image with its own canvas. A transparent bitmap is drawn without the
// pixels of its transparent colour (by default the colour of its bottom-left pixel).
class TBitmap : public TPersistent {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    Integer GetWidth() const { return fImage.width(); }
    void SetWidth(Integer Value) { SetSize(Value, GetHeight()); }
    Integer GetHeight() const { return fImage.height(); }
    void SetHeight(Integer Value) { SetSize(GetWidth(), Value); }
    void SetSize(Integer Width, Integer Height);
    bool Empty() const { return fImage.isNull(); }

    bool GetTransparent() const { return fTransparent; }
    void SetTransparent(bool Value) { fTransparent = Value; }
    // clDefault (the start value) means the bottom-left pixel's colour.
    TColor GetTransparentColor() const;
    void SetTransparentColor(TColor Value) { fTransparentColor = Value; }

    // Loads a bitmap resource of the program (a Qt resource ":/<Name>", also tried with
    // ".bmp" and ".png"), such as the spin glyphs "UPGLYPH" and "DOWNGLYPH" this layer
    // ships; raises EResNotFound when there is none, leaving the bitmap as it was.
    void LoadFromResourceName(const String& Name);
    void LoadFromFile(const String& FileName);
    void Assign(const TPersistent& Source) override;

    TCanvas* GetCanvas();
    TColor GetPixel(Integer X, Integer Y) const;
    // The image as last drawn (the canvas is flushed first).
    const QImage& Image() const;
    void SetImage(const QImage& Image);
    // The image with transparency applied.
    QImage MaskedImage() const;

    const TNotifyEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }

private:
    void Changed();
    void FlushCanvas() const;

    mutable QImage fImage;
    std::unique_ptr<TCanvas> fCanvas;
    bool fTransparent = false;
    TColor fTransparentColor = clDefault;
    TNotifyEvent fOnChange;
};

} // namespace tarvik
