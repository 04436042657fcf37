#pragma once
// The speed button: a flat-capable button with a glyph that takes no focus.
#include "platform/ui/Controls.h"
#include <QToolButton>

namespace tarvik {

// A speed button (QToolButton). The glyph's bottom-left pixel colour is transparent.
// With AutoRepeat, holding the button down clicks once every RepeatInterval
// milliseconds, plus the ordinary click on release; each click runs Click (OnClick).
class TSpeedButton : public TQtControl<QToolButton, TControl> {
public:
    explicit TSpeedButton(TComponent* AOwner = nullptr);
    ~TSpeedButton() override;

    TBitmap* GetGlyph() const { return fGlyph.get(); }
    void SetGlyph(const TBitmap* Value);
    // Loads the glyph from the bitmap resource Name (TBitmap::LoadFromResourceName); the
    // icon also takes the resource's "@2x" variant, when there is one, for high-density
    // screens.
    void LoadGlyphFromResource(const String& Name);
    bool GetFlat() const { return autoRaise(); }
    void SetFlat(bool Value);
    String GetCaption() const;
    void SetCaption(const String& Value);
    bool GetDown() const { return isChecked() || isDown(); }
    void SetDown(bool Value);
    Integer GetGroupIndex() const { return fGroupIndex; }
    void SetGroupIndex(Integer Value);
    bool GetAllowAllUp() const { return fAllowAllUp; }
    void SetAllowAllUp(bool Value) { fAllowAllUp = Value; }
    Integer GetNumGlyphs() const { return fNumGlyphs; }
    void SetNumGlyphs(Integer Value) { fNumGlyphs = Value < 1 ? 1 : Value; }

    bool GetAutoRepeat() const { return autoRepeat(); }
    void SetAutoRepeat(bool Value);
    Cardinal GetRepeatInterval() const { return fRepeatInterval; }
    void SetRepeatInterval(Cardinal Value);

    // Clicks the button from code (one OnClick).
    void Click() override;

protected:
    bool ClickOnMouseUp() const override { return false; }
    // The Qt button was clicked (released over it, or an auto-repeat); runs Click.
    virtual void ButtonClicked() { Click(); }
    QPalette::ColorRole ColorRole() const override { return QPalette::Button; }

private:
    void GlyphChanged();
    // The icon of a masked glyph, with its masked double-density variant when given.
    void SetGlyphIcon(const QImage& Masked, const QImage& Masked2x);

    std::unique_ptr<TBitmap> fGlyph;
    Integer fGroupIndex = 0;
    Integer fNumGlyphs = 1;
    bool fAllowAllUp = false;
    Cardinal fRepeatInterval = 400;
};

} // namespace tarvik
