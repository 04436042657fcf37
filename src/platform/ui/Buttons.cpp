#include "platform/ui/Buttons.h"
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
        if (!Destroying()) GuardEvent([&] { TControl::Click(); }, this);
    });
}

TSpeedButton::~TSpeedButton()
{
    BeginDestroy();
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

void TSpeedButton::GlyphChanged()
{
    if (fGlyph->Empty()) {
        setIcon(QIcon());
        return;
    }
    // The bottom-left pixel's colour is the glyph's background.
    TBitmap copy;
    copy.Assign(*fGlyph);
    copy.SetTransparent(true);
    QImage img = copy.MaskedImage();
    setIconSize(img.size());
    setIcon(QIcon(QPixmap::fromImage(img)));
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
    setToolButtonStyle(Value.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::SetGroupIndex(Integer Value)
{
    fGroupIndex = Value;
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
    setAutoRepeatDelay(static_cast<int>(fRepeatInterval));
    setAutoRepeatInterval(static_cast<int>(fRepeatInterval));
}

void TSpeedButton::SetRepeatInterval(Cardinal Value)
{
    if (Value < 1) Value = 1;
    fRepeatInterval = Value;
    setAutoRepeatDelay(static_cast<int>(Value));
    setAutoRepeatInterval(static_cast<int>(Value));
}

} // namespace tarvik
