/*
 * Declares the label control: a QLabel joined with a plain TControl, whose setters keep alignment,
 * layout, auto-size and transparency in fields and push them to the widget, while word wrap is
 * read from and written to the QLabel itself.
 */
#pragma once
// The label (QLabel).
#include "platform/ui/Controls.h"
#include <QLabel>

namespace tarvik {

// ============================================================================
// TLabel: a text (QLabel). With AutoSize it takes the size of its caption.

enum TTextLayout : Byte { tlTop, tlCenter, tlBottom };

class TLabel : public TQtControl<QLabel, TControl> {
public:
    explicit TLabel(TComponent* AOwner = nullptr);

    String GetCaption() const;
    void SetCaption(const String& Value);
    TAlignment GetAlignment() const { return fAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout GetLayout() const { return fLayout; }
    void SetLayout(TTextLayout Value);
    bool GetAutoSize() const { return fAutoSize; }
    void SetAutoSize(bool Value);
    bool GetWordWrap() const { return wordWrap(); }
    void SetWordWrap(bool Value);
    bool GetTransparent() const { return fTransparent; }
    void SetTransparent(bool Value);

protected:
    void CMFontChanged() override;
    void ApplyColorToWidget() override;

private:
    void AdjustBounds();
    void ApplyAlignment();

    TAlignment fAlignment = taLeftJustify;
    TTextLayout fLayout = tlTop;
    // On by default, so a new label resizes to each caption it is given.
    bool fAutoSize = true;
    bool fTransparent = false;
};

} // namespace tarvik
