/*
 * Maps the runtime's colours, fonts, pens, brushes, canvas and bitmaps onto Qt. System colours
 * resolve through the application palette, or a built-in fallback when no GUI application exists;
 * fonts, pens and brushes hold plain values and call their OnChange handler only when a setter or
 * Assign changes something. TCanvas draws through a QPainter it is given or one it opens itself on
 * a paint device, and its drawing calls check Ready first, so nothing is drawn without an active
 * painter. TBitmap keeps an ARGB32 QImage with a canvas on it, and each read of the image first
 * releases that canvas's own painter so that what was drawn is finished.
 */
#include "platform/ui/Graphics.h"
#include "platform/rtl/Exceptions.h"
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <map>
#include <mutex>

// The layer's resources live in a static library, where nothing registers them until
// their initialiser is called; it has to be named outside any namespace.
static void RegisterUiResources()
{
    Q_INIT_RESOURCE(TarvikGlyphs);
}

namespace tarvik {

// -- Colours

namespace {

// One palette lookup per system colour: the group and role read from the application palette, or
// Fallback when no GUI application exists.
struct SysColorRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
    TColor Fallback; // classic value when there is no application palette
};

// System colour index -> palette entry.
const SysColorRole kSysColors[31] = {
    {QPalette::Active, QPalette::Button, RGB(200, 200, 200)},          // 0 scroll bar
    {QPalette::Active, QPalette::Dark, RGB(0, 0, 0)},                  // 1 desktop
    {QPalette::Active, QPalette::Highlight, RGB(153, 180, 209)},       // 2 active caption
    {QPalette::Active, QPalette::Mid, RGB(191, 205, 219)},             // 3 inactive caption
    {QPalette::Active, QPalette::Window, RGB(240, 240, 240)},          // 4 menu
    {QPalette::Active, QPalette::Base, RGB(255, 255, 255)},            // 5 window
    {QPalette::Active, QPalette::Shadow, RGB(100, 100, 100)},          // 6 window frame
    {QPalette::Active, QPalette::WindowText, RGB(0, 0, 0)},            // 7 menu text
    {QPalette::Active, QPalette::Text, RGB(0, 0, 0)},                  // 8 window text
    {QPalette::Active, QPalette::HighlightedText, RGB(0, 0, 0)},       // 9 caption text
    {QPalette::Active, QPalette::Window, RGB(180, 180, 180)},          // 10 active border
    {QPalette::Active, QPalette::Window, RGB(244, 247, 252)},          // 11 inactive border
    {QPalette::Active, QPalette::Mid, RGB(171, 171, 171)},             // 12 app workspace
    {QPalette::Active, QPalette::Highlight, RGB(0, 120, 215)},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText, RGB(255, 255, 255)}, // 14 highlight text
    {QPalette::Active, QPalette::Button, RGB(240, 240, 240)},          // 15 button face
    {QPalette::Active, QPalette::Dark, RGB(160, 160, 160)},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text, RGB(109, 109, 109)},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText, RGB(0, 0, 0)},            // 18 button text
    {QPalette::Disabled, QPalette::WindowText, RGB(0, 0, 0)},          // 19 inactive caption text
    {QPalette::Active, QPalette::Light, RGB(255, 255, 255)},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow, RGB(105, 105, 105)},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight, RGB(227, 227, 227)},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText, RGB(0, 0, 0)},           // 23 info text
    {QPalette::Active, QPalette::ToolTipBase, RGB(255, 255, 225)},     // 24 info background
    {QPalette::Active, QPalette::Button, RGB(240, 240, 240)},          // 25 (unused)
    {QPalette::Active, QPalette::Link, RGB(0, 102, 204)},              // 26 hot light
    {QPalette::Active, QPalette::Highlight, RGB(185, 209, 234)},       // 27 gradient active caption
    {QPalette::Active, QPalette::Midlight, RGB(215, 228, 242)},        // 28 gradient inactive caption
    {QPalette::Active, QPalette::Highlight, RGB(0, 120, 215)},         // 29 menu highlight
    {QPalette::Active, QPalette::Window, RGB(240, 240, 240)},          // 30 menu bar
};

} // namespace

TColor ColorToRGB(TColor Color)
{
    if (!IsSystemColor(Color)) return Color;
    // The low byte picks the table entry: a system colour with low byte 15 reads the Active Button
    // role, and any index past the table's 31 entries gives black.
    unsigned index = static_cast<unsigned>(Color) & 0xFFu;
    if (index > 30) return clBlack;
    const SysColorRole& entry = kSysColors[index];
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return entry.Fallback;
    return QColorToColor(QGuiApplication::palette().color(entry.Group, entry.Role));
}

QColor ColorToQColor(TColor Color)
{
    // clNone becomes fully transparent and clDefault an invalid QColor, which Qt treats as "no
    // colour set".
    if (Color == clNone) return QColor(Qt::transparent);
    if (Color == clDefault) return QColor();
    TColor rgb = ColorToRGB(Color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor QColorToColor(const QColor& Color)
{
    // Converted to RGB first, so colours in other specs give their RGB value; alpha is dropped.
    QColor c = Color.toRgb();
    return RGB(static_cast<Byte>(c.red()), static_cast<Byte>(c.green()), static_cast<Byte>(c.blue()));
}

// -- Fonts

namespace {

String DefaultFontName()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::font().family().toStdU16String();
    // Without a GUI application there is no application font to ask.
    return u"Sans Serif";
}

// The classic Windows UI faces are rarely installed elsewhere; fontconfig then picks its
// default sans face, which is wider, and fixed-width layouts (grid headers, captions)
// clip. Liberation Sans has Arial's metrics, the closest common match. Verdana is left
// alone: the default sans face (Vera-derived) already has its proportions.
QString QtFamilyFor(const String& Name)
{
    static const char16_t* const kClassicUiFaces[] = {
        u"MS Sans Serif", u"Microsoft Sans Serif", u"MS Shell Dlg", u"MS Shell Dlg 2", u"Tahoma", u"Segoe UI",
    };
    QString name = QString::fromStdU16String(Name);
    bool classic = false;
    // Case-insensitive, so "tahoma" counts as a classic face too.
    for (const char16_t* face : kClassicUiFaces)
        if (name.compare(QString::fromUtf16(face), Qt::CaseInsensitive) == 0) classic = true;
    // Any other name, or the absence of a GUI application, passes the name through unchanged and
    // skips the font database.
    if (!classic || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return name;

    // The installed families do not change while the program runs.
    static std::mutex lock;
    static std::map<QString, QString> resolved;
    std::lock_guard<std::mutex> guard(lock);
    // Cached under the lower-case name behind a mutex. Example: "Tahoma" absent but the fallback
    // installed gives the fallback, cached as "tahoma"; when neither is installed the name is kept
    // and cached as is.
    const QString key = name.toLower();
    auto it = resolved.find(key);
    if (it != resolved.end()) return it->second;
    const QStringList installed = QFontDatabase::families();
    const QString fallback = QStringLiteral("Liberation Sans");
    QString family = name;
    if (!installed.contains(name, Qt::CaseInsensitive) && installed.contains(fallback, Qt::CaseInsensitive))
        family = fallback;
    resolved.emplace(key, family);
    return family;
}

Integer MulDivRound(Integer A, Integer B, Integer C)
{
    // Computed in double and rounded half away from zero. Example at 96 pixels per inch: height
    // -13 gives -13·72/96 = -9.75, rounded to -10, so GetSize returns 10.
    return static_cast<Integer>(std::lround(static_cast<double>(A) * B / C));
}

} // namespace

TFont::TFont() : fName(DefaultFontName()) {}

// Copies the values but not the OnChange handler, so a copy never notifies the original's owner.
TFont::TFont(const TFont& Other)
    : TPersistent(), fName(Other.fName), fHeight(Other.fHeight), fColor(Other.fColor), fStyle(Other.fStyle),
      fPitch(Other.fPitch), fCharset(Other.fCharset)
{
}

TFont& TFont::operator=(const TFont& Other)
{
    // Goes through Assign, so this font keeps its own handler and notifies it once when something
    // differs.
    Assign(Other);
    return *this;
}

void TFont::Changed()
{
    if (fOnChange) fOnChange(this);
}

void TFont::SetName(const String& Value)
{
    // An empty name is ignored and the old face stays.
    if (Value.empty() || Value == fName) return;
    fName = Value;
    Changed();
}

void TFont::SetHeight(Integer Value)
{
    if (Value == fHeight) return;
    fHeight = Value;
    Changed();
}

Integer TFont::GetSize() const
{
    return -MulDivRound(fHeight, 72, ScreenPixelsPerInch);
}

void TFont::SetSize(Integer Value)
{
    // Example at 96 pixels per inch: size 8 gives 8·96/72 = 10.67, rounded to 11, so the height
    // becomes -11.
    SetHeight(-MulDivRound(Value, ScreenPixelsPerInch, 72));
}

void TFont::SetColor(TColor Value)
{
    if (Value == fColor) return;
    fColor = Value;
    Changed();
}

void TFont::SetStyle(TFontStyles Value)
{
    if (Value == fStyle) return;
    fStyle = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value)
{
    if (Value == fPitch) return;
    fPitch = Value;
    Changed();
}

void TFont::SetCharset(TFontCharset Value)
{
    if (Value == fCharset) return;
    fCharset = Value;
    Changed();
}

bool TFont::SameAs(const TFont& Other) const
{
    return fName == Other.fName && fHeight == Other.fHeight && fColor == Other.fColor && fStyle == Other.fStyle
           && fPitch == Other.fPitch && fCharset == Other.fCharset;
}

void TFont::Assign(const TPersistent& Source)
{
    if (auto* f = dynamic_cast<const TFont*>(&Source)) {
        // Self-assignment or equal values change nothing and raise no notification; otherwise all
        // fields change with one Changed call.
        if (f == this || SameAs(*f)) return;
        fName = f->fName;
        fHeight = f->fHeight;
        fColor = f->fColor;
        fStyle = f->fStyle;
        fPitch = f->fPitch;
        fCharset = f->fCharset;
        Changed();
        return;
    }
    // Other source types go to the base class's handling.
    TPersistent::Assign(Source);
}

QFont TFont::ToQFont() const
{
    QFont f(QtFamilyFor(fName));
    // The sign of the height is dropped: -12 and 12 both give a 12-pixel font, and 0 leaves Qt's
    // default size.
    Integer px = fHeight < 0 ? -fHeight : fHeight;
    if (px > 0) f.setPixelSize(px);
    f.setBold(fStyle.Contains(fsBold));
    f.setItalic(fStyle.Contains(fsItalic));
    f.setUnderline(fStyle.Contains(fsUnderline));
    f.setStrikeOut(fStyle.Contains(fsStrikeOut));
    if (fPitch == fpFixed) f.setFixedPitch(true);
    return f;
}

void TFont::AssignQFont(const QFont& Font)
{
    // Built on a copy and applied through Assign, so colour, pitch and charset stay, and the
    // handler fires once or, when nothing differs, not at all.
    TFont f(*this);
    f.fName = Font.family().toStdU16String();
    // A pixel size wins; otherwise the point size is converted, 9 points at 96 pixels per inch
    // giving a height of -12.
    if (Font.pixelSize() > 0)
        f.fHeight = -Font.pixelSize();
    else if (Font.pointSizeF() > 0)
        f.fHeight = -static_cast<Integer>(std::lround(Font.pointSizeF() * ScreenPixelsPerInch / 72.0));
    TFontStyles s;
    if (Font.bold()) s.Include(fsBold);
    if (Font.italic()) s.Include(fsItalic);
    if (Font.underline()) s.Include(fsUnderline);
    if (Font.strikeOut()) s.Include(fsStrikeOut);
    f.fStyle = s;
    Assign(f);
}

// -- Pens and brushes

void TPen::Changed()
{
    if (fOnChange) fOnChange(this);
}

void TPen::SetColor(TColor Value)
{
    if (Value == fColor) return;
    fColor = Value;
    Changed();
}

void TPen::SetWidth(Integer Value)
{
    // Zero or negative widths become 1.
    if (Value < 1) Value = 1;
    if (Value == fWidth) return;
    fWidth = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value)
{
    if (Value == fStyle) return;
    fStyle = Value;
    Changed();
}

void TPen::Assign(const TPersistent& Source)
{
    if (auto* p = dynamic_cast<const TPen*>(&Source)) {
        if (p == this || (p->fColor == fColor && p->fWidth == fWidth && p->fStyle == fStyle)) return;
        fColor = p->fColor;
        fWidth = p->fWidth;
        fStyle = p->fStyle;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::Changed()
{
    if (fOnChange) fOnChange(this);
}

void TBrush::SetColor(TColor Value)
{
    // Choosing a colour for a clear brush makes it solid, as on the platform.
    if (Value == fColor && fStyle != bsClear) return;
    fColor = Value;
    if (fStyle == bsClear) fStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (Value == fStyle) return;
    fStyle = Value;
    Changed();
}

void TBrush::Assign(const TPersistent& Source)
{
    if (auto* b = dynamic_cast<const TBrush*>(&Source)) {
        // Equal colour and style, or self-assignment, leave the brush untouched and silent.
        if (b == this || (b->fColor == fColor && b->fStyle == fStyle)) return;
        fColor = b->fColor;
        fStyle = b->fStyle;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

// -- Canvas

namespace {

Qt::BrushStyle QtBrushStyle(TBrushStyle S)
{
    // Values outside the switch draw solid.
    switch (S) {
    case bsSolid: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

Qt::PenStyle QtPenStyle(TPenStyle S)
{
    switch (S) {
    case psSolid:
    // Inside-frame pens are drawn as plain solid lines.
    case psInsideFrame: return Qt::SolidLine;
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

} // namespace

// Every canvas has its own font, pen and brush, whether or not it can draw yet.
TCanvas::TCanvas() : fFont(std::make_unique<TFont>()), fPen(std::make_unique<TPen>()), fBrush(std::make_unique<TBrush>()) {}

TCanvas::TCanvas(QPainter* Painter) : TCanvas()
{
    // A borrowed painter: the canvas never ends it, and Release leaves it as it is.
    fPainter = Painter;
}

TCanvas::TCanvas(QPaintDevice* Device) : TCanvas()
{
    // Only the device is kept; Ready opens a painter on it at the first drawing call.
    fDevice = Device;
}

TCanvas::~TCanvas()
{
    Release();
}

void TCanvas::Attach(QPainter* Painter)
{
    // A painter the canvas opened itself is ended before the borrowed one takes over.
    Release();
    fDevice = nullptr;
    fPainter = Painter;
}

void TCanvas::Release()
{
    // Only the canvas's own painter is ended; clearing fPainter lets the next Ready open a fresh
    // one on fDevice.
    if (fOwnPainter) {
        fOwnPainter->end();
        fOwnPainter.reset();
        fPainter = nullptr;
    }
}

bool TCanvas::HandleAllocated() const
{
    return fPainter && fPainter->isActive();
}

bool TCanvas::Ready()
{
    // A borrowed painter that is no longer active gives false, and so does a device the painter
    // cannot begin on.
    if (fPainter && fPainter->isActive()) return true;
    if (!fPainter && fDevice) {
        fOwnPainter = std::make_unique<QPainter>();
        if (!fOwnPainter->begin(fDevice)) {
            fOwnPainter.reset();
            return false;
        }
        fPainter = fOwnPainter.get();
        return true;
    }
    return false;
}

QPainter* TCanvas::Painter()
{
    return Ready() ? fPainter : nullptr;
}

TRect TCanvas::GetClipRect()
{
    if (!Ready()) return {};
    // The clip's bounding box, widened to whole pixels; without clipping the whole device, and an
    // empty rectangle when nothing can draw.
    if (fPainter->hasClipping()) return TRect::FromQRect(fPainter->clipBoundingRect().toAlignedRect());
    QPaintDevice* d = fPainter->device();
    return d ? Rect(0, 0, d->width(), d->height()) : TRect{};
}

void TCanvas::FillBand(Integer X, Integer Y, Integer W, Integer H, TColor Color)
{
    // Callers must have checked Ready: the painter is used without a check; empty bands draw
    // nothing.
    if (W <= 0 || H <= 0) return;
    fPainter->fillRect(QRect(X, Y, W, H), ColorToQColor(Color));
}

void TCanvas::Segment(TPoint A, TPoint B)
{
    // Solid horizontal and vertical lines are filled as bands for exact pixels; the end point is
    // never drawn. Example: (10, 5) to (20, 5) with width 3 fills x 10 to 19 and y 4 to 6, while
    // (20, 5) to (10, 5) fills x 11 to 20.
    if (fPen->GetStyle() == psClear || A == B) return;
    Integer w = fPen->GetWidth();
    Integer off = w / 2;
    bool solid = fPen->GetStyle() == psSolid || fPen->GetStyle() == psInsideFrame;
    if (solid && A.Y == B.Y) {
        Integer x1 = A.X < B.X ? A.X : B.X + 1;
        Integer x2 = A.X < B.X ? B.X : A.X + 1; // exclusive end point
        FillBand(x1, A.Y - off, x2 - x1, w, fPen->GetColor());
        return;
    }
    if (solid && A.X == B.X) {
        Integer y1 = A.Y < B.Y ? A.Y : B.Y + 1;
        Integer y2 = A.Y < B.Y ? B.Y : A.Y + 1;
        FillBand(A.X - off, y1, w, y2 - y1, fPen->GetColor());
        return;
    }
    // Other lines go through Qt with flat caps, the painter's state restored afterwards.
    QPen pen(ColorToQColor(fPen->GetColor()), w, QtPenStyle(fPen->GetStyle()), Qt::FlatCap);
    fPainter->save();
    fPainter->setPen(pen);
    fPainter->setBrush(Qt::NoBrush);
    fPainter->drawLine(A.X, A.Y, B.X, B.Y);
    fPainter->restore();
}

void TCanvas::LineTo(Integer X, Integer Y)
{
    if (Ready()) Segment(fPenPos, {X, Y});
    // The pen position moves even when nothing could be drawn.
    fPenPos = {X, Y};
}

void TCanvas::Polyline(const std::vector<TPoint>& Points)
{
    if (!Ready()) return;
    // Fewer than two points draw nothing, and the pen position does not move.
    for (std::size_t i = 1; i < Points.size(); ++i) Segment(Points[i - 1], Points[i]);
}

void TCanvas::FillRect(const TRect& R)
{
    if (!Ready() || R.IsEmpty() || fBrush->GetStyle() == bsClear) return;
    // Filled with the brush's colour and hatch pattern; a clear brush fills nothing.
    fPainter->fillRect(R.ToQRect(), QBrush(ColorToQColor(fBrush->GetColor()), QtBrushStyle(fBrush->GetStyle())));
}

void TCanvas::FrameRect(const TRect& R)
{
    // A one-pixel frame in the brush colour inside R, whose Right and Bottom are exclusive.
    if (!Ready() || R.IsEmpty() || fBrush->GetStyle() == bsClear) return;
    TColor c = fBrush->GetColor();
    FillBand(R.Left, R.Top, R.Width(), 1, c);
    FillBand(R.Left, R.Bottom - 1, R.Width(), 1, c);
    FillBand(R.Left, R.Top, 1, R.Height(), c);
    FillBand(R.Right - 1, R.Top, 1, R.Height(), c);
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    if (!Ready()) return;
    TRect r = Rect(X1, Y1, X2, Y2);
    if (r.IsEmpty()) return;
    // The inside is filled with the brush first, then the border drawn over it.
    FillRect(r);
    if (fPen->GetStyle() == psClear) return;
    Integer w = fPen->GetWidth();
    // Solid borders lie inside the rectangle, width pixels thick. Example: Rectangle(0, 0, 10, 10)
    // with width 2 paints rows 0–1 and 8–9 and columns 0–1 and 8–9.
    if (fPen->GetStyle() == psSolid || fPen->GetStyle() == psInsideFrame) {
        TColor c = fPen->GetColor();
        FillBand(r.Left, r.Top, r.Width(), w, c);
        FillBand(r.Left, r.Bottom - w, r.Width(), w, c);
        FillBand(r.Left, r.Top, w, r.Height(), c);
        FillBand(r.Right - w, r.Top, w, r.Height(), c);
        return;
    }
    fPainter->save();
    // Patterned borders use a one-pixel cosmetic pen, whatever the pen width.
    fPainter->setPen(QPen(ColorToQColor(fPen->GetColor()), 0, QtPenStyle(fPen->GetStyle())));
    fPainter->setBrush(Qt::NoBrush);
    fPainter->drawRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    fPainter->restore();
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    if (!Ready()) return;
    fPainter->save();
    fPainter->setPen(fPen->GetStyle() == psClear ? QPen(Qt::NoPen)
                                                  : QPen(ColorToQColor(fPen->GetColor()), fPen->GetWidth(),
                                                         QtPenStyle(fPen->GetStyle())));
    fPainter->setBrush(QBrush(ColorToQColor(fBrush->GetColor()), QtBrushStyle(fBrush->GetStyle())));
    // The bounding rectangle's right and bottom edges are exclusive, hence the one-pixel
    // reduction.
    fPainter->drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
    fPainter->restore();
}

void TCanvas::DrawFocusRect(const TRect& R)
{
    if (!Ready() || R.IsEmpty()) return;
    fPainter->save();
    // A dotted cosmetic frame in the window text colour, inside R.
    QPen pen(ColorToQColor(clWindowText), 0, Qt::DotLine);
    fPainter->setPen(pen);
    fPainter->setBrush(Qt::NoBrush);
    fPainter->drawRect(R.Left, R.Top, R.Width() - 1, R.Height() - 1);
    fPainter->restore();
}

void TCanvas::ApplyFont()
{
    // Callers must have a ready painter; text is drawn with the pen set to the font's colour.
    fPainter->setFont(fFont->ToQFont());
    fPainter->setPen(ColorToQColor(fFont->GetColor()));
}

void TCanvas::TextOut(Integer X, Integer Y, const String& Text)
{
    if (!Ready()) return;
    fPainter->save();
    ApplyFont();
    QString t = QString::fromStdU16String(Text);
    QFontMetrics fm(fPainter->font());
    if (fBrush->GetStyle() != bsClear)
        fPainter->fillRect(QRect(X, Y, fm.horizontalAdvance(t), fm.height()), ColorToQColor(fBrush->GetColor()));
    // Y is the top of the text, so the baseline lies one ascent lower; the background covers the
    // text's advance width and line height.
    fPainter->drawText(X, Y + fm.ascent(), t);
    fPainter->restore();
    // The pen position moves to the end of the text, ready for the next TextOut.
    fPenPos = {X + fm.horizontalAdvance(t), Y};
}

void TCanvas::TextRect(const TRect& R, Integer X, Integer Y, const String& Text)
{
    if (!Ready() || R.IsEmpty()) return;
    fPainter->save();
    // The clip is intersected with any clip already set, and the whole of R is filled, not only
    // the text.
    fPainter->setClipRect(R.ToQRect(), Qt::IntersectClip);
    if (fBrush->GetStyle() != bsClear) fPainter->fillRect(R.ToQRect(), ColorToQColor(fBrush->GetColor()));
    ApplyFont();
    QFontMetrics fm(fPainter->font());
    fPainter->drawText(X, Y + fm.ascent(), QString::fromStdU16String(Text));
    fPainter->restore();
}

Integer TCanvas::TextWidth(const String& Text) const
{
    // Measured from the font alone, so it works without a painter.
    QFontMetrics fm(fFont->ToQFont());
    return fm.horizontalAdvance(QString::fromStdU16String(Text));
}

Integer TCanvas::TextHeight(const String& Text) const
{
    QFontMetrics fm(fFont->ToQFont());
    return fm.height();
}

void TCanvas::Draw(Integer X, Integer Y, const TBitmap& Bitmap)
{
    if (!Ready() || Bitmap.Empty()) return;
    // The masked image, so the bitmap's transparent colour is left out.
    fPainter->drawImage(QPoint(X, Y), Bitmap.MaskedImage());
}

void TCanvas::StretchDraw(const TRect& R, const TBitmap& Bitmap)
{
    if (!Ready() || Bitmap.Empty() || R.IsEmpty()) return;
    fPainter->drawImage(R.ToQRect(), Bitmap.MaskedImage());
}

TColor TCanvas::GetPixel(Integer X, Integer Y)
{
    if (!Ready()) return clNone;
    QPaintDevice* d = fPainter->device();
    // Pixels can only be read back when the painter draws on a QImage; any other device, or a
    // point outside the image, gives clNone.
    if (auto* img = dynamic_cast<QImage*>(d)) {
        if (!img->rect().contains(X, Y)) return clNone;
        return QColorToColor(img->pixelColor(X, Y));
    }
    return clNone;
}

void TCanvas::SetPixel(Integer X, Integer Y, TColor Color)
{
    if (!Ready()) return;
    fPainter->fillRect(QRect(X, Y, 1, 1), ColorToQColor(Color));
}

// -- Bitmap

TBitmap::TBitmap() = default;

TBitmap::~TBitmap()
{
    // The canvas goes first, so its own painter ends before the image it paints on is destroyed.
    fCanvas.reset();
}

void TBitmap::FlushCanvas() const
{
    // Ending the canvas's own painter finishes what was drawn into fImage; the next drawing call
    // opens a new one.
    if (fCanvas) fCanvas->Release();
}

void TBitmap::Changed()
{
    if (fOnChange) fOnChange(this);
}

void TBitmap::SetSize(Integer Width, Integer Height)
{
    // Negative sizes count as 0.
    if (Width < 0) Width = 0;
    if (Height < 0) Height = 0;
    if (Width == GetWidth() && Height == GetHeight()) return;
    FlushCanvas();
    // The old picture keeps its top-left corner: a larger bitmap is padded with white, a smaller
    // one cropped.
    QImage img(Width, Height, QImage::Format_ARGB32);
    img.fill(Qt::white);
    if (!fImage.isNull()) {
        QPainter p(&img);
        p.drawImage(0, 0, fImage);
    }
    fImage = img;
    Changed();
}

TColor TBitmap::GetTransparentColor() const
{
    if (fTransparentColor != clDefault) return fTransparentColor;
    if (Empty()) return clNone;
    // Without a colour set, the bottom-left pixel is used, (0, 15) for a bitmap 16 pixels high; an
    // empty bitmap has none.
    return GetPixel(0, GetHeight() - 1);
}

void TBitmap::SetImage(const QImage& Image)
{
    FlushCanvas();
    // Always ARGB32, which the scan-line masking in MaskedImage assumes.
    fImage = Image.convertToFormat(QImage::Format_ARGB32);
    Changed();
}

void TBitmap::LoadFromResourceName(const String& Name)
{
    // A function-local static, so the resources are registered at most once.
    static const bool registered = (RegisterUiResources(), true);
    (void)registered;
    QString base = QStringLiteral(":/") + QString::fromStdU16String(Name);
    // Tries the bare name, then .bmp, then .png; a file that exists but does not load lets the
    // next name be tried.
    for (const QString& path : {base, base + QStringLiteral(".bmp"), base + QStringLiteral(".png")}) {
        if (!QFile::exists(path)) continue;
        QImage img(path);
        if (!img.isNull()) {
            SetImage(img);
            return;
        }
    }
    throw EResNotFound(u"Resource " + Name + u" not found");
}

void TBitmap::LoadFromFile(const String& FileName)
{
    QImage img(QString::fromStdU16String(FileName));
    if (img.isNull()) throw EInOutError(u"Cannot load the picture " + FileName);
    SetImage(img);
}

void TBitmap::Assign(const TPersistent& Source)
{
    if (auto* b = dynamic_cast<const TBitmap*>(&Source)) {
        if (b == this) return;
        // Transparency settings are copied along with the image.
        fTransparent = b->fTransparent;
        fTransparentColor = b->fTransparentColor;
        SetImage(b->Image());
        return;
    }
    TPersistent::Assign(Source);
}

TCanvas* TBitmap::GetCanvas()
{
    // The canvas is made once on fImage; its painter opens only when something is drawn.
    if (!fCanvas) fCanvas = std::make_unique<TCanvas>(static_cast<QPaintDevice*>(&fImage));
    return fCanvas.get();
}

TColor TBitmap::GetPixel(Integer X, Integer Y) const
{
    FlushCanvas();
    if (!fImage.rect().contains(X, Y)) return clNone;
    return QColorToColor(fImage.pixelColor(X, Y));
}

const QImage& TBitmap::Image() const
{
    FlushCanvas();
    return fImage;
}

QImage TBitmap::MaskedImage() const
{
    FlushCanvas();
    if (!fTransparent || fImage.isNull()) return fImage;
    QImage img = fImage.convertToFormat(QImage::Format_ARGB32);
    TColor tc = GetTransparentColor();
    // Compared on RGB alone: every pixel with the key's colour becomes fully transparent, whatever
    // its alpha was.
    QRgb key = ColorToQColor(tc).rgb() & 0xFFFFFFu;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
    }
    return img;
}

} // namespace tarvik
