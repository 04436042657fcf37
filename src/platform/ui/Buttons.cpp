/*
 * Implements the speed button on top of QToolButton. The owned glyph bitmap reports its changes to
 * GlyphChanged, which rebuilds the icon from a masked copy, or clears the icon when the glyph is
 * empty. Qt's clicked signal reaches ButtonClicked through GuardEvent, but only while the button
 * is not being destroyed. A non-zero group index makes the button checkable, and the repeat
 * interval sets both the auto-repeat delay and its period.
 */
#include "platform/ui/Buttons.h"
#include <QFile>
#include <QIcon>
#include <QPixmap>

namespace tarvik {

TSpeedButton::TSpeedButton(TComponent* AOwner) : TQtControl<QToolButton, TControl>(AOwner), fGlyph(std::make_unique<TBitmap>())
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    InitColor(clBtnFace, false);
    resize(23, 22);
    fGlyph->SetOnChange([this](TObject*) { GlyphChanged(); });
    QObject::connect(this, &QToolButton::clicked, this, [this](bool) {
        if (!Destroying()) GuardEvent([&] { ButtonClicked(); }, this);
    });
}

TSpeedButton::~TSpeedButton()
{
    BeginDestroy();
    // fGlyph is destroyed after this body runs, so its change callback is unhooked here to keep it
    // from calling back into a dying button.
    fGlyph->SetOnChange(nullptr);
}

void TSpeedButton::Click()
{
    TControl::Click();
}

void TSpeedButton::SetGlyph(const TBitmap* Value)
{
    if (Value) fGlyph->Assign(*Value);
    else fGlyph->SetImage(QImage());
}

namespace {

// Image with its bottom-left pixel's colour (the glyph's background) transparent.
QImage MaskedGlyph(const QImage& Image)
{
    TBitmap copy;
    copy.SetImage(Image);
    copy.SetTransparent(true);
    return copy.MaskedImage();
}

} // namespace

void TSpeedButton::GlyphChanged()
{
    if (fGlyph->Empty()) {
        setIcon(QIcon());
        return;
    }
    // The glyph's own transparent colour, by default its bottom-left pixel's.
    TBitmap copy;
    // The masking works on a copy, so fGlyph's own transparency setting is left as it was.
    copy.Assign(*fGlyph);
    copy.SetTransparent(true);
    SetGlyphIcon(copy.MaskedImage(), QImage());
}

void TSpeedButton::SetGlyphIcon(const QImage& Masked, const QImage& Masked2x)
{
    QIcon icon(QPixmap::fromImage(Masked));
    if (!Masked2x.isNull()) {
        QPixmap dense = QPixmap::fromImage(Masked2x);
        dense.setDevicePixelRatio(2.0);
        icon.addPixmap(dense);
    }
    // The icon size comes from the single-density image, so a pixmap with device pixel ratio 2
    // shows at the same logical size.
    setIconSize(Masked.size());
    setIcon(icon);
}

void TSpeedButton::LoadGlyphFromResource(const String& Name)
{
    fGlyph->LoadFromResourceName(Name);
    const QString dense = QStringLiteral(":/") + QString::fromStdU16String(Name) + QStringLiteral("@2x.png");
    if (!QFile::exists(dense)) return;
    TBitmap copy;
    copy.Assign(*fGlyph);
    copy.SetTransparent(true);
    SetGlyphIcon(copy.MaskedImage(), MaskedGlyph(QImage(dense)));
}

void TSpeedButton::SetFlat(bool Value)
{
    setAutoRaise(Value);
}

String TSpeedButton::GetCaption() const
{
    return text().toStdU16String();
}

void TSpeedButton::SetCaption(const String& Value)
{
    setText(QString::fromStdU16String(Value));
    // An empty caption switches the button back to showing the icon only.
    setToolButtonStyle(Value.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::SetGroupIndex(Integer Value)
{
    fGroupIndex = Value;
    // A group index of 0 makes a plain button, and SetDown then uses setDown rather than
    // setChecked.
    setCheckable(Value != 0);
}

void TSpeedButton::SetDown(bool Value)
{
    if (isCheckable()) setChecked(Value);
    else setDown(Value);
}

void TSpeedButton::SetAutoRepeat(bool Value)
{
    setAutoRepeat(Value);
    // The first delay and each later repeat both use fRepeatInterval, which is 400 ms unless it
    // has been set.
    setAutoRepeatDelay(static_cast<int>(fRepeatInterval));
    setAutoRepeatInterval(static_cast<int>(fRepeatInterval));
}

void TSpeedButton::SetRepeatInterval(Cardinal Value)
{
    // An interval of 0 is raised to 1 ms.
    if (Value < 1) Value = 1;
    fRepeatInterval = Value;
    setAutoRepeatDelay(static_cast<int>(Value));
    setAutoRepeatInterval(static_cast<int>(Value));
}

} // namespace tarvik
