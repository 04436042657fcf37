#pragma once
// The spin buttons: TNuvSpeedBtn, a speed button that repeats its click while it is held
// down, the loaders of the shipped arrow glyphs, and the replaceable source of the
// repeat's ticks.
#include "editors/TarvikUIClient.h"
#include "platform/ui/Buttons.h"
#include <functional>
#include <memory>

namespace tarvik {

// Fill Bitmap from the program's bitmap resources "UPGLYPH" and "DOWNGLYPH" (9 x 7, a
// black triangle on white).
void LoadUpGlyph(TBitmap& Bitmap);
void LoadDownGlyph(TBitmap& Bitmap);

// ============================================================================
// What paces a held button: once started, OnTick runs every Interval milliseconds until
// Stop. The program's ticker is a QTimer; a test puts in one that it advances by hand.
class TRepeatTicker {
public:
    virtual ~TRepeatTicker() = default;
    // (Re)starts the ticks; the first comes Interval milliseconds from now.
    virtual void Start(Cardinal Interval) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;

    std::function<void()> OnTick;
};

using TRepeatTickerFactory = std::function<std::unique_ptr<TRepeatTicker>()>;

// Makes the ticker of each button created from now on; an empty factory brings back the
// QTimer one. Returns the factory it replaces.
TRepeatTickerFactory SetRepeatTickerFactory(TRepeatTickerFactory Factory);
std::unique_ptr<TRepeatTicker> NewRepeatTicker();

// ============================================================================
// TNuvSpeedBtn: a speed button that, when Repeatable, clicks as soon as it is pressed
// and then once every Interval milliseconds while it stays pressed with the pointer on
// it; releasing it ends the repeat without a further click, so a short press is exactly
// one click. A button that is not repeatable clicks on release, as any speed button.
class TNuvSpeedBtn : public TNuvPlaced<TSpeedButton> {
public:
    explicit TNuvSpeedBtn(TComponent* AOwner = nullptr);
    ~TNuvSpeedBtn() override;

    Cardinal GetInterval() const { return fInterval; }
    // A running repeat goes on at the new pace.
    void SetInterval(Cardinal Value);
    bool GetRepeatable() const { return fRepeatable; }
    void SetRepeatable(bool Value);
    // True from the press of a repeatable button to its release.
    bool Repeating() const { return fRepeating; }

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void ButtonClicked() override;
    void CMEnabledChanged() override;
    void hideEvent(QHideEvent* e) override;

private:
    void StopRepeat();
    void Tick();

    Cardinal fInterval = 400;
    bool fRepeatable = false;
    bool fRepeating = false;
    std::unique_ptr<TRepeatTicker> fTicker;
};

} // namespace tarvik
