/*
 * Applies the label's properties to its QLabel: caption, word wrap, auto-size and font changes
 * resize it through AdjustBounds, alignment and layout become one Qt alignment, and transparency
 * switches background filling.
 */
#include "platform/ui/Label.h"

namespace tarvik {

TLabel::TLabel(TComponent* AOwner) : TQtControl<QLabel, TControl>(AOwner)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    ApplyAlignment();
    resize(65, 13);
}

String TLabel::GetCaption() const
{
    return text().toStdU16String();
}

void TLabel::SetCaption(const String& Value)
{
    QString q = QString::fromStdU16String(Value);
    // An unchanged caption returns early, so it neither resets the text nor resizes the label.
    if (q == text()) return;
    setText(q);
    AdjustBounds();
}

void TLabel::ApplyAlignment()
{
    // The horizontal and vertical parts are combined: taCenter with tlBottom gives AlignHCenter |
    // AlignBottom.
    Qt::Alignment a = fAlignment == taRightJustify ? Qt::AlignRight : fAlignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    a |= fLayout == tlCenter ? Qt::AlignVCenter : fLayout == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    setAlignment(a);
}

void TLabel::SetAlignment(TAlignment Value)
{
    if (Value == fAlignment) return;
    fAlignment = Value;
    ApplyAlignment();
}

void TLabel::SetLayout(TTextLayout Value)
{
    if (Value == fLayout) return;
    fLayout = Value;
    ApplyAlignment();
}

void TLabel::SetAutoSize(bool Value)
{
    if (Value == fAutoSize) return;
    fAutoSize = Value;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool Value)
{
    setWordWrap(Value);
    AdjustBounds();
}

void TLabel::SetTransparent(bool Value)
{
    if (Value == fTransparent) return;
    fTransparent = Value;
    // Without background filling, the parent shows through.
    setAutoFillBackground(!Value);
    update();
}

void TLabel::AdjustBounds()
{
    if (!fAutoSize) return;
    QSize s = sizeHint();
    // A word-wrapped label keeps its width and takes only the hinted height.
    if (wordWrap()) s.setWidth(width());
    resize(s);
}

void TLabel::CMFontChanged()
{
    TQtControl<QLabel, TControl>::CMFontChanged();
    AdjustBounds();
}

void TLabel::ApplyColorToWidget()
{
    TQtControl<QLabel, TControl>::ApplyColorToWidget();
    // Reapplied after the base so that the Transparent setting holds.
    setAutoFillBackground(!fTransparent);
}

} // namespace tarvik
