#pragma once
// The editors of edits that have ended, waiting to be freed. An editor may still be inside
// its own key or exit handling when its edit ends, so an edit host frees it from the event
// loop (or sooner, when its next edit starts), and only while its link has made no newer
// one: a link holds one editor at a time.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace tarvik {

class TEditLink;
class TObject;

class TRetiredEditors {
public:
    // Context runs the queued free and cancels it when it goes: the host that holds this
    // queue. Sender is what an error of a link's DestroyEditor is reported against.
    TRetiredEditors(QObject* Context, TObject* Sender);
    ~TRetiredEditors();
    TRetiredEditors(const TRetiredEditors&) = delete;
    TRetiredEditors& operator=(const TRetiredEditors&) = delete;

    // Queues Link's editor Control for freeing from the event loop.
    void Add(TEditLink* Link, QWidget* Control);
    // Frees the queued editors now; an error is shown, and the others are freed still.
    void FreeNow();
    // Frees the queued editors reporting nothing: for a host's destructor.
    void FreeQuietly() noexcept;
    bool Holds(const QObject* Control) const;
    // Takes the editors of the links Gone picks out of the queue (their links are going
    // away and can free nothing) and returns them.
    std::vector<QPointer<QWidget>> TakeEditorsOf(const std::function<bool(TEditLink*)>& Gone);

private:
    struct TEntry {
        TEditLink* Link;
        QPointer<QWidget> Control;
    };
    static void Free(const TEntry& Entry);

    QObject* fContext;
    TObject* fSender;
    std::vector<TEntry> fEntries;
    bool fQueued = false;
};

} // namespace tarvik
