#pragma once
// A hand-driven clock for the repeat of held spin buttons: while it exists, every button
// created paces its repeat by it, and time passes only when the test advances it.
#include "editors/TarvikButtons.h"
#include <algorithm>
#include <memory>
#include <vector>

namespace tarvik::test {

class ManualRepeatClock {
public:
    ManualRepeatClock()
    {
        fPrevious = SetRepeatTickerFactory([this] { return std::make_unique<Ticker>(*this); });
    }
    ~ManualRepeatClock()
    {
        SetRepeatTickerFactory(fPrevious);
        for (Ticker* t : fTickers) t->fClock = nullptr;
    }
    ManualRepeatClock(const ManualRepeatClock&) = delete;
    ManualRepeatClock& operator=(const ManualRepeatClock&) = delete;

    // Lets Ms milliseconds pass, one at a time: each running ticker ticks whenever a
    // whole interval has passed since it started or last ticked.
    void Advance(Cardinal Ms)
    {
        for (Cardinal i = 0; i < Ms; ++i) {
            const std::vector<Ticker*> running = fTickers;
            for (Ticker* t : running) {
                // A tick may stop or free another ticker (or its own).
                if (std::find(fTickers.begin(), fTickers.end(), t) == fTickers.end() || !t->fActive) continue;
                if (++t->fElapsed < t->fInterval) continue;
                t->fElapsed = 0;
                if (t->OnTick) t->OnTick();
            }
        }
    }
    // How many tickers are running now.
    int Running() const
    {
        return static_cast<int>(std::count_if(fTickers.begin(), fTickers.end(), [](Ticker* t) { return t->fActive; }));
    }

private:
    class Ticker : public TRepeatTicker {
    public:
        explicit Ticker(ManualRepeatClock& Clock) : fClock(&Clock) { Clock.fTickers.push_back(this); }
        ~Ticker() override
        {
            if (fClock) std::erase(fClock->fTickers, this);
        }
        void Start(Cardinal Interval) override
        {
            fInterval = std::max<Cardinal>(Interval, 1);
            fElapsed = 0;
            fActive = true;
        }
        void Stop() override { fActive = false; }
        bool Active() const override { return fActive; }

        ManualRepeatClock* fClock;
        Cardinal fInterval = 1;
        Cardinal fElapsed = 0;
        bool fActive = false;
    };

    std::vector<Ticker*> fTickers;
    TRepeatTickerFactory fPrevious;
};

} // namespace tarvik::test
