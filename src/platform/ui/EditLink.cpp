/*
 * Gives the link's default behaviour and the host-side bookkeeping that binds a link to one edit.
 * AttachLink records the cell, its original text and a weak token of the host's lifetime, so
 * GetHost turns null once the host is destroyed and each method here checks it before calling the
 * host. The editor hooks are empty and GetEditControl returns null, so the control-driven methods
 * do nothing until a subclass supplies a control.
 */
#include "platform/ui/EditLink.h"
#include "platform/ui/Grids.h"
#include <utility>

namespace tarvik {

// ============================================================================
// TEditLink

TEditLink::TEditLink(TComponent* AOwner) : TComponent(AOwner) {}

TEditLink::~TEditLink() = default;

TAdvStringGrid* TEditLink::GetGrid() const
{
    return dynamic_cast<TAdvStringGrid*>(GetHost());
}

void TEditLink::EditKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TEditLinkHost* host = GetHost();
    // Key-downs are acted on only while this link drives the host's edit, so a leftover editor
    // cannot end another edit.
    if (!host || host->GetActiveLink() != this) return;
    bool ends = false;
    switch (Key) {
    case VK_TAB: ends = true; break;
    case VK_RETURN: ends = !fWantKeyReturn; break;
    case VK_ESCAPE: ends = !fWantKeyEscape; break;
    case VK_UP:
    case VK_DOWN: ends = !fWantKeyUpDown; break;
    case VK_LEFT:
    case VK_RIGHT: ends = !fWantKeyLeftRight; break;
    case VK_PRIOR:
    case VK_NEXT: ends = !fWantKeyPriorNext; break;
    case VK_END: ends = !fWantKeyHomeEnd; break;
    default: break; // Home never ends an edit
    }
    if (!ends) return;
    // The key is copied and then zeroed, so the editor swallows it while the host still learns
    // which key ended the edit; Esc reloads the original text first so the value read at the end
    // is the cell's unchanged text.
    const Word key = Key;
    Key = 0;
    if (key == VK_ESCAPE) SetEditorValue(fOriginalText);
    host->EndEditByKey(key, Shift);
}

TWinControl* TEditLink::GetEditControl()
{
    return nullptr;
}

void TEditLink::CreateEditor(TWinControl*) {}

void TEditLink::DestroyEditor() {}

void TEditLink::SetFocus(bool Value)
{
    TWinControl* c = GetEditControl();
    if (!c) return;
    if (Value) {
        c->SetVisible(true);
        c->SetEnabled(true);
        // The grid must see Tab at the editor's key-down to end the edit.
        if (!fRouted) {
            // Only the first SetFocus of an edit records the control's own WantTabs, so a repeated
            // call cannot replace it with the forced true that ReleaseLinkTabs would then restore.
            fHadWantTabs = c->GetWantTabs();
            fRouted = true;
        }
        c->SetWantTabs(true);
        if (c->CanFocus()) c->SetFocus();
    } else if (TEditLinkHost* host = GetHost(); host && c->ContainsFocus()) {
        host->TakeFocusFromEditor();
    }
}

void TEditLink::SetRect(TRect R)
{
    TWinControl* c = GetEditControl();
    if (!c) return;
    TEditLinkHost* host = GetHost();
    const Integer line = host ? host->GetGridLineWidth() : 1;
    c->SetBounds(R.Left, R.Top, R.Width() - line, R.Height() - line);
}

void TEditLink::SetVisible(bool Value)
{
    if (TWinControl* c = GetEditControl()) c->SetVisible(Value);
}

void TEditLink::SetProperties() {}

void TEditLink::SetCellProps(TColor, TFont*) {}

String TEditLink::GetEditorValue()
{
    return String();
}

void TEditLink::SetEditorValue(const String&) {}

void TEditLink::HideEditor()
{
    TEditLinkHost* host = GetHost();
    if (host && host->GetActiveLink() == this) host->HideInplaceEdit();
}

// ============================================================================
// TEditLinkHost

TEditLinkHost::TEditLinkHost() = default;

TEditLinkHost::~TEditLinkHost() = default;

void TEditLinkHost::AttachLink(TEditLink& Link, Integer ACol, Integer ARow, const String& Text)
{
    Link.fHost = this;
    Link.fHostAlive = fAlive;
    Link.fEditCol = ACol;
    Link.fEditRow = ARow;
    Link.fOriginalText = Text;
    Link.fRouted = false;
}

void TEditLinkHost::ReleaseLinkTabs(TEditLink& Link, TWinControl* Control)
{
    if (!std::exchange(Link.fRouted, false)) return;
    if (Control) Control->SetWantTabs(Link.fHadWantTabs);
}

} // namespace tarvik
