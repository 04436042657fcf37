#include "editors/TarvikButtons.h"
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace tarvik {

void LoadUpGlyph(TBitmap& Bitmap)
{
    Bitmap.LoadFromResourceName(u"UPGLYPH");
}

void LoadDownGlyph(TBitmap& Bitmap)
{
    Bitmap.LoadFromResourceName(u"DOWNGLYPH");
}

// ============================================================================
// Tickers

namespace {

class TTimerTicker : public TRepeatTicker {
public:
    TTimerTicker()
    {
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            if (OnTick) OnTick();
        });
    }
    void Start(Cardinal Interval) override { fTimer.start(static_cast<int>(std::min<Cardinal>(Interval, 0x7FFFFFFF))); }
    void Stop() override { fTimer.stop(); }
    bool Active() const override { return fTimer.isActive(); }

private:
    QTimer fTimer;
};

TRepeatTickerFactory& TickerFactory()
{
    static TRepeatTickerFactory factory;
    return factory;
}

} // namespace

TRepeatTickerFactory SetRepeatTickerFactory(TRepeatTickerFactory Factory)
{
    return std::exchange(TickerFactory(), std::move(Factory));
}

std::unique_ptr<TRepeatTicker> NewRepeatTicker()
{
    if (const TRepeatTickerFactory& factory = TickerFactory())
        if (auto ticker = factory()) return ticker;
    return std::make_unique<TTimerTicker>();
}

// ============================================================================
// TNuvSpeedBtn

TNuvSpeedBtn::TNuvSpeedBtn(TComponent* AOwner) : TNuvPlaced<TSpeedButton>(AOwner), fTicker(NewRepeatTicker())
{
    fTicker->OnTick = [this] { Tick(); };
}

TNuvSpeedBtn::~TNuvSpeedBtn()
{
    BeginDestroy();
    fTicker->Stop();
    fTicker->OnTick = nullptr;
}

void TNuvSpeedBtn::SetInterval(Cardinal Value)
{
    if (Value < 1) Value = 1;
    if (Value == fInterval) return;
    fInterval = Value;
    if (fRepeating) fTicker->Start(fInterval);
}

void TNuvSpeedBtn::SetRepeatable(bool Value)
{
    if (Value == fRepeatable) return;
    fRepeatable = Value;
    if (!Value) StopRepeat();
}

void TNuvSpeedBtn::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TNuvPlaced<TSpeedButton>::MouseDown(Button, Shift, X, Y);
    // A double click arrives as a second press of its own (already under way here).
    if (Button != mbLeft || !fRepeatable || fRepeating || Destroying() || !isDown()) return;
    fRepeating = true;
    QPointer<QWidget> alive(this);
    Click();
    if (!alive || Destroying() || !fRepeating) return;
    fTicker->Start(fInterval);
}

void TNuvSpeedBtn::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft) StopRepeat();
    TNuvPlaced<TSpeedButton>::MouseUp(Button, Shift, X, Y);
}

void TNuvSpeedBtn::ButtonClicked()
{
    // The release of a repeating press: its click came at the press.
    if (fRepeating) return;
    TNuvPlaced<TSpeedButton>::ButtonClicked();
}

void TNuvSpeedBtn::CMEnabledChanged()
{
    if (!isEnabled()) StopRepeat();
    TNuvPlaced<TSpeedButton>::CMEnabledChanged();
}

void TNuvSpeedBtn::hideEvent(QHideEvent* e)
{
    StopRepeat();
    TNuvPlaced<TSpeedButton>::hideEvent(e);
}

void TNuvSpeedBtn::StopRepeat()
{
    fRepeating = false;
    fTicker->Stop();
}

void TNuvSpeedBtn::Tick()
{
    if (!fRepeating || Destroying()) {
        fTicker->Stop();
        return;
    }
    // A modal window that came up (a message) took the mouse: its release never
    // reaches the button, so the repeat ends here.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window()) {
        StopRepeat();
        setDown(false);
        return;
    }
    // Only while the button is drawn pressed: the pointer has not slid off it.
    if (isDown()) GuardEvent([&] { Click(); }, this);
}

} // namespace tarvik
