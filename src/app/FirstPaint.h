#pragma once
// A window that reports its first paint and then closes, as a person closing it would:
// the start-up benchmark times programs with it, and a test checks that closing the demo
// leaves a clean exit. Needs nothing but Qt, so a plain Qt program can use it too.
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace tarvik {

// The environment variable that asks a program for the report.
inline constexpr const char* kFirstPaintVariable = "TARVIK_CLOSE_AFTER_FIRST_PAINT";

// Once Window has painted (the whole window, flushed), writes one line on standard output
//   first-paint <monotonic clock in ns> frame <x> <y> <w> <h> screen <x> <y> <w> <h>
// (the window's frame and the free area of its screen) and closes the window.
class TFirstPaintProbe final : public QObject {
public:
    explicit TFirstPaintProbe(QWidget* Window) : QObject(Window), fWindow(Window) { Window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == fWindow && Event->type() == QEvent::Paint && !fSeen) {
            fSeen = true;
            // Queued: runs once this paint, the children's and the flush are done.
            QMetaObject::invokeMethod(this, [this] { Report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const QRect f = fWindow->frameGeometry();
        QScreen* s = fWindow->screen() ? fWindow->screen() : QGuiApplication::primaryScreen();
        const QRect a = s ? s->availableGeometry() : QRect();
        std::printf("first-paint %lld frame %d %d %d %d screen %d %d %d %d\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, f.x(), f.y(), f.width(),
                    f.height(), a.x(), a.y(), a.width(), a.height());
        std::fflush(stdout);
        fWindow->close();
    }

    QWidget* fWindow;
    bool fSeen = false;
};

} // namespace tarvik
