#include "links/nuvlinks_core.h"

namespace tarvik {

// ============================================================================
// TNuvStartEditLink

TNuvStartEditLink::TNuvStartEditLink(TComponent* AOwner) : TEditLink(AOwner)
{
    fUIUsage = AllUIUsage;
    SetWantKeyUpDown(true);
    SetWantKeyPriorNext(true);
    SetWantKeyHomeEnd(true);
}

TNuvStartEditLink::~TNuvStartEditLink()
{
    SetUICtrlLink(*this, fUICtrl, nullptr);
}

// The link is no UI client, so the controller only exchanges removal notices with it.
void TNuvStartEditLink::SetUICtrl(TNuvUICtrl* Value)
{
    SetUICtrlLink(*this, fUICtrl, Value);
}

void TNuvStartEditLink::EditorExit(TObject* Sender)
{
    TWinControl* edit = GetEditControl();
    if (Sender && Sender != static_cast<TObject*>(edit)) return;
    // An exit that was refused (a bounds error) keeps the editor: the edit goes on there,
    // as after a conversion error, and nothing is stored. Asked of the editor, not of the
    // focus: a message box, or a window not yet active again, may hold that.
    if (edit && edit->ExitRefused()) return;
    HideEditor();
}

void TNuvStartEditLink::Notification(TComponent* AComponent, TOperation Operation)
{
    TEditLink::Notification(AComponent, Operation);
    // Only the pointer is compared: the controller is half destroyed by now.
    if (Operation == opRemove && AComponent && AComponent == static_cast<TComponent*>(fUICtrl)) fUICtrl = nullptr;
}

void TNuvStartEditLink::HookEditor(TWinControl& Editor, TWinControl* AParent)
{
    Editor.SetOnKeyDown([this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); });
    Editor.SetOnExit([this](TObject* Sender) { EditorExit(Sender); });
    Editor.SetBounds(0, 0, 0, 0);
    Editor.SetParent(AParent ? AParent->Widget() : nullptr);
    Editor.FreeNotification(this);
}

void TNuvStartEditLink::Unhook(TWinControl* Editor)
{
    Editor->SetOnKeyDown(nullptr);
    Editor->SetOnExit(nullptr);
    RemoveFreeNotification(Editor);
}

void TNuvStartEditLink::FreeEditor(TWinControl* Editor)
{
    if (!Editor || Editor->Destroying()) return;
    Unhook(Editor);
    delete Editor;
}

void TNuvStartEditLink::RetireEditor(TWinControl* Editor)
{
    if (!Editor || Editor->Destroying()) return;
    Unhook(Editor);
    Editor->SetVisible(false);
    // Qt drops the deferred deletion if the owner (the grid) frees the editor first.
    Editor->Widget()->deleteLater();
}

// ============================================================================
// TNuvStartNEditLink

TNuvStartNEditLink::TNuvStartNEditLink(TComponent* AOwner) : TNuvStartEditLink(AOwner)
{
    fNull = false;
}

} // namespace tarvik
