#include "editors/TarvikPanel.h"
#include "editors/TarvikEdit.h"

namespace tarvik {

// ============================================================================
// TNuvCustomPanel

TNuvCustomPanel::TNuvCustomPanel(TComponent* AOwner) : TCustomPanel(AOwner)
{
    SetCaption(u" ");
}

TNuvCustomPanel::~TNuvCustomPanel()
{
    BeginDestroy();
}

void TNuvCustomPanel::SetRight(Integer Value)
{
    if (Value != GetRight()) SetLeft(Value - GetWidth());
}

Integer TNuvCustomPanel::GetRight() const
{
    return GetLeft() + GetWidth();
}

void TNuvCustomPanel::SetBottom(Integer Value)
{
    if (Value != GetBottom()) SetTop(Value - GetHeight());
}

Integer TNuvCustomPanel::GetBottom() const
{
    return GetTop() + GetHeight();
}

void TNuvCustomPanel::CMFontChanged()
{
    TCustomPanel::CMFontChanged();
    FontChanged();
}

void TNuvCustomPanel::CMParentFontChanged()
{
    // A font taken from the parent keeps ParentFont on.
    TFlagScope inChange(fInParentFontChange);
    TCustomPanel::CMParentFontChanged();
}

void TNuvCustomPanel::FontChanged()
{
    if (!fInParentFontChange) SetParentFont(false);
}

// ============================================================================
// TNuvCustomBtnPanel

TNuvCustomBtnPanel::TNuvCustomBtnPanel(TComponent* AOwner) : TNuvCustomPanel(AOwner) {}

TNuvCustomBtnPanel::~TNuvCustomBtnPanel()
{
    BeginDestroy();
    SetUICtrlLink(*this, fUICtrl, nullptr);
}

void TNuvCustomBtnPanel::SetUICtrl(TNuvUICtrl* Value)
{
    SetUICtrlLink(*this, fUICtrl, Value);
}

void TNuvCustomBtnPanel::ColorSetChanged()
{
    if (!IsLoading() && fOnColorSetChange) fOnColorSetChange(this);
}

void TNuvCustomBtnPanel::SignChanged()
{
    if (!IsLoading() && fOnSignChange) fOnSignChange(this);
}

void TNuvCustomBtnPanel::NullChanged()
{
    if (!IsLoading() && fOnNullChange) fOnNullChange(this);
}

void TNuvCustomBtnPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TNuvCustomPanel::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == fUICtrl) SetUICtrl(nullptr);
}

void TNuvCustomBtnPanel::CNKeyDown(Word& Key, TShiftState Shift)
{
    if (fOnCNKeyDown) fOnCNKeyDown(this, Key, Shift);
    if (Key != 0) TNuvCustomPanel::CNKeyDown(Key, Shift);
}

} // namespace tarvik
