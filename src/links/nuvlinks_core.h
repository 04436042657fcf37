#pragma once
// The roots of every edit link: what a link hands to each editor it creates (the shared
// controller and the UIUsage flags, the null state) and the editor life-cycle steps that
// do not depend on the editor's type. TNuvEditorLink (NuvEditorLink.h) builds on them.
#include "appearance/TarvikUICtrl.h"
#include "platform/ui/EditLink.h"

namespace tarvik {

// ============================================================================
// TNuvStartEditLink: the root of every link. It hands the shared controller and the
// UIUsage flags to each editor it creates; the editor reads the settings from the
// controller live, so the link copies nothing.
class TNuvStartEditLink : public TEditLink {
public:
    // UIUsage starts with all four groups; Up/Down, Page Up/Down and Home/End are kept
    // for the editor, Left/Right, Enter and Esc end the edit.
    explicit TNuvStartEditLink(TComponent* AOwner);
    ~TNuvStartEditLink() override;

    TNuvUICtrl* GetUICtrl() const { return fUICtrl; }
    // A controller freed before the link is dropped through its removal notice, so the
    // next editor never receives a dangling controller.
    void SetUICtrl(TNuvUICtrl* Value);
    TNuvUIUsageTypes GetUIUsage() const { return fUIUsage; }
    void SetUIUsage(TNuvUIUsageTypes Value) { fUIUsage = Value; }

    String GetVersion() const { return u"v4.2.1"; }
    void SetVersion(const String&) {}

    // The editor's OnExit: its exit processing has run, so the edit ends with its value,
    // unless that processing failed and took the focus back. Only the link's current
    // editor ends the edit.
    void EditorExit(TObject* Sender);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Wires a new editor into the cell: key-downs to EditKeyDown, exit to EditorExit,
    // zero bounds, the grid as Qt parent, and a removal notice to the link so that an
    // editor freed by someone else (its owner, the grid) is never touched again.
    void HookEditor(TWinControl& Editor, TWinControl* AParent);
    // Frees an editor of this link at once. Its callbacks are cut first, so nothing it
    // does while going away (losing the focus) reaches the link or the grid.
    void FreeEditor(TWinControl* Editor);
    // Retires an editor that an earlier edit left behind: cut off, hidden, and freed
    // from the event loop (it may still be inside its own key or exit handling).
    void RetireEditor(TWinControl* Editor);

    TNuvUICtrl* fUICtrl = nullptr;
    TNuvUIUsageTypes fUIUsage;

private:
    void Unhook(TWinControl* Editor);
};

// ============================================================================
// TNuvStartNEditLink: the root of the links whose editors have a null state.
class TNuvStartNEditLink : public TNuvStartEditLink {
public:
    explicit TNuvStartNEditLink(TComponent* AOwner);

    // The null state each new editor gets before the cell text is loaded.
    bool GetNull() const { return fNull; }
    void SetNull(bool Value) { fNull = Value; }

protected:
    bool fNull = false;
};

} // namespace tarvik
