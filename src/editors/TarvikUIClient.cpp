/*
 * Implements the shared helpers around the appearance controller: whether special colours apply,
 * putting state colours on a control, and whether a read-only control leaves the tab order. The
 * two deciders use the controller's setting when the control takes that group from it, else the
 * control's own set or the global default.
 */
#include "editors/TarvikUIClient.h"
#include "platform/ui/Menus.h"

namespace tarvik {

bool DecideSpecialColors(TControl& Control, TNuvUICtrl* UICtrl, TNuvUIUsageTypes UIUsage,
                         const TNuvBaseStartEditColorSet& OwnSet, const TNuvSpecialColorEvent& OnSpecialColor)
{
    TNuvCompleteColorSet* shared = SharedColorSet(UICtrl, UIUsage);
    // A shared set from the controller wins over OwnSet whenever SharedColorSet returns one.
    const TNuvBaseStartEditColorSet& set = shared ? *shared : OwnSet;
    switch (set.GetSpecialColorType()) {
    case escEvent: {
        if (shared) return UICtrl->DecideSpecial(&Control);
        // With no handler assigned the answer stays false.
        bool use = false;
        if (OnSpecialColor) OnSpecialColor(&Control, use);
        return use;
    }
    case escPopup: return Control.GetPopupMenu() != nullptr;
    // A null popup menu gives false before GetAutoPopup is called.
    case escAutoPopup: return Control.GetPopupMenu() != nullptr && Control.GetPopupMenu()->GetAutoPopup();
    case escNone:
    default: return false;
    }
}

void ApplyStateColors(TControl& Control, TColor Color, TColor FontColor, TFontStyles FontStyle)
{
    Control.SetColor(Color);
    Control.GetFont()->SetColor(FontColor);
    Control.GetFont()->SetStyle(FontStyle);
}

bool NoTabStopOnReadOnlyFor(const TNuvUICtrl* UICtrl, TNuvUIUsageTypes UIUsage)
{
    return UsesUICtrl(UICtrl, UIUsage, eutNavigation) ? UICtrl->GetNoTabStopOnReadOnly() : DefaultNoTabStopOnReadOnly;
}

} // namespace tarvik
