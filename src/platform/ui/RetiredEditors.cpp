/*
 * Frees retired editors after the event loop turns: Add queues entries and posts one FreeNow
 * through the context object, FreeNow frees each entry whose exit handling is over and retries the
 * rest on a timer, and FreeQuietly frees everything at once without reporting. fQueued keeps at
 * most one call pending.
 */
#include "platform/ui/RetiredEditors.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FocusTracker.h"
#include <QTimer>
#include "platform/ui/EditLink.h"
#include <algorithm>
#include <utility>

namespace tarvik {

TRetiredEditors::TRetiredEditors(QObject* Context, TObject* Sender)
    : fContext(Context), fSender(Sender)
{
}

TRetiredEditors::~TRetiredEditors()
{
    FreeQuietly();
}

void TRetiredEditors::Add(TEditLink* Link, QWidget* Control)
{
    fEntries.push_back({Link, Control});
    // Later Adds while a free is pending only append; the pending FreeNow takes them too.
    if (std::exchange(fQueued, true)) return;
    QMetaObject::invokeMethod(
        fContext,
        [this] {
            // Cleared first so that FreeNow can queue a retry for busy editors.
            fQueued = false;
            FreeNow();
        },
        Qt::QueuedConnection);
}

void TRetiredEditors::Free(const TEntry& Entry)
{
    if (!Entry.Link || !Entry.Control) return;
    TWinControl* c = Entry.Link->GetEditControl();
    // Only the link's current editor is destroyed: if the link has made a newer one, or the widget
    // is already gone, the entry is dropped.
    if (c && c->Widget() == Entry.Control.data()) Entry.Link->DestroyEditor();
}

void TRetiredEditors::FreeNow()
{
    std::vector<TEntry> entries;
    // Swapping first lets entries added while freeing wait for the next pass instead of changing
    // this loop.
    entries.swap(fEntries);
    std::vector<TEntry> busy;
    for (const TEntry& e : entries) {
        // An editor whose exit processing is still running (a message box of it may be
        // what runs this event loop) goes once that is over.
        if (TFocusTracker::ExitRunning(e.Control)) busy.push_back(e);
        else GuardEvent([&] { Free(e); }, fSender);
    }
    if (busy.empty()) return;
    fEntries.insert(fEntries.end(), busy.begin(), busy.end());
    if (std::exchange(fQueued, true)) return;
    QTimer::singleShot(TFocusTracker::kExitPollMs, fContext, [this] {
        fQueued = false;
        FreeNow();
    });
}

void TRetiredEditors::FreeQuietly() noexcept
{
    std::vector<TEntry> entries;
    entries.swap(fEntries);
    for (const TEntry& e : entries) {
        try {
            Free(e);
        } catch (...) {
            // nothing can be reported while the host goes
        }
    }
}

bool TRetiredEditors::Holds(const QObject* Control) const
{
    return std::any_of(fEntries.begin(), fEntries.end(), [&](const TEntry& E) { return E.Control == Control; });
}

std::vector<QPointer<QWidget>> TRetiredEditors::TakeEditorsOf(const std::function<bool(TEditLink*)>& Gone)
{
    std::vector<QPointer<QWidget>> taken;
    for (auto it = fEntries.begin(); it != fEntries.end();) {
        if (Gone(it->Link)) {
            taken.push_back(it->Control);
            it = fEntries.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

} // namespace tarvik
