#pragma once
// The side of an in-place edit that drives an edit link: the string grid (Grids.h) or an
// item delegate of any Qt item view. A link reaches its host only through this, so one
// link edits in either without knowing which.
#include "platform/rtl/Types.h"
#include "platform/ui/Keys.h"
#include <memory>

namespace tarvik {

class TEditLink;
class TWinControl;

class TEditLinkHost {
public:
    TEditLinkHost();
    virtual ~TEditLinkHost();
    TEditLinkHost(const TEditLinkHost&) = delete;
    TEditLinkHost& operator=(const TEditLinkHost&) = delete;

    // The link driving the edit in progress, else null.
    virtual TEditLink* GetActiveLink() const = 0;
    // Ends the edit because of an ending key (the link's EditKeyDown), then moves as
    // that key does. Esc discards what the editor holds; every other key first runs the
    // editor's exit processing, and a failed exit keeps the edit open.
    virtual void EndEditByKey(Word Key, TShiftState Shift) = 0;
    // Ends the edit in progress keeping the editor's value (the link's HideEditor).
    virtual void HideInplaceEdit() = 0;
    // The line between cells that an editor placed on a cell rectangle leaves free.
    virtual Integer GetGridLineWidth() const = 0;
    // The character whose typing started the edit in progress (0 when none).
    virtual Char GetEditStartChar() const = 0;
    // Takes the focus from the editor back to the host (the link's SetFocus(false)).
    virtual void TakeFocusFromEditor() = 0;

protected:
    // Makes this host Link's host for an edit of (ACol, ARow), whose text was Text.
    void AttachLink(TEditLink& Link, Integer ACol, Integer ARow, const String& Text);
    // Ends the Tab routing that the link's SetFocus set up on Control (null: the control
    // is gone, nothing to give back).
    static void ReleaseLinkTabs(TEditLink& Link, TWinControl* Control);

private:
    friend class TEditLink;
    // Expires with the host: a link never calls a host that is gone.
    std::shared_ptr<int> fAlive = std::make_shared<int>(0);
};

} // namespace tarvik
