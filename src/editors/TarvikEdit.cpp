#include "editors/TarvikEdit.h"
#include "compute/TarvikConvert.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Menus.h"
#include <QPointer>
#include <QTimer>

namespace tarvik {

namespace {
// Shift, Ctrl and Alt only (the mouse buttons do not count as shift keys).
constexpr TShiftState KeyboardShifts{ssShift, ssAlt, ssCtrl};
} // namespace

void FocusNextControl(TWinControl& From, bool Previous)
{
    TWinControl* host = GetParentWindow(&From);
    if (!host || host == &From) return;
    host->SelectNext(&From, !Previous, true);
}

void FocusBackOn(TWinControl& Control)
{
    if (Control.Destroying()) return;
    QWidget* w = Control.Widget();
    if (Control.CanFocus() && !Control.Focused()) w->setFocus(Qt::OtherFocusReason);
    // The focus change that triggered the exit may still be on its way (a click being
    // delivered, a window being activated after a message box): take the focus again
    // once it has settled.
    QPointer<QWidget> guard(w);
    TWinControl* control = &Control;
    QTimer::singleShot(0, w, [guard, control] {
        if (!guard || control->Destroying()) return;
        GuardEvent(
            [&] {
                if (control->CanFocus() && !control->Focused()) control->SetFocus();
            },
            control);
    });
}

bool DecideSpecialColors(TControl& Control, TNuvUICtrl* UICtrl, TNuvUIUsageTypes UIUsage,
                         const TNuvBaseStartEditColorSet& OwnSet, const TNuvSpecialColorEvent& OnSpecialColor)
{
    TNuvCompleteColorSet* shared = SharedColorSet(UICtrl, UIUsage);
    const TNuvBaseStartEditColorSet& set = shared ? *shared : OwnSet;
    switch (set.GetSpecialColorType()) {
    case escEvent: {
        if (shared) return UICtrl->DecideSpecial(&Control);
        bool use = false;
        if (OnSpecialColor) OnSpecialColor(&Control, use);
        return use;
    }
    case escPopup: return Control.GetPopupMenu() != nullptr;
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

// ============================================================================
// TNuvCustomStartEdit

TNuvCustomStartEdit::TNuvCustomStartEdit(TComponent* AOwner)
    : TCustomEdit(AOwner), fColorSet(std::make_unique<TNuvEditColorSet>())
{
    fColorSet->SetOnChange([this](TObject* Sender) { ColorSetChanged(Sender); });
    fColorSet->SetOnFlatChange([this](TObject* Sender) { ColorSetFlatChanged(Sender); });
    fColorSet->SetOnParentColor([this](TObject* Sender) { ColorSetParentColor(Sender); });
    fColorSet->SetOnParentFont([this](TObject* Sender) { ColorSetParentFont(Sender); });
    fNullStr = DefaultNullStr;
}

TNuvCustomStartEdit::~TNuvCustomStartEdit()
{
    BeginDestroy();
    SetUICtrlLink(*this, fUICtrl, nullptr);
    fColorSet->SetOnChange(nullptr);
    fColorSet->SetOnFlatChange(nullptr);
    fColorSet->SetOnParentColor(nullptr);
    fColorSet->SetOnParentFont(nullptr);
}

void TNuvCustomStartEdit::UpdateColorSet()
{
    ApplyColors(true);
}

void TNuvCustomStartEdit::Redraw()
{
    // The own set decides, whichever set is in force.
    if (fColorSet->GetFlat())
        ApplyColors(true);
    else
        RecreateWnd();
}

void TNuvCustomStartEdit::Display()
{
    DisplayValue();
}

void TNuvCustomStartEdit::EndUpdate()
{
    fInUpdate = false;
    ApplyColors(true);
}

bool TNuvCustomStartEdit::UsesSharedColorSet() const
{
    return SharedColorSet(fUICtrl, fUIUsage) != nullptr;
}

TNuvEditColorSet* TNuvCustomStartEdit::ActiveColorSet() const
{
    if (TNuvCompleteColorSet* shared = SharedColorSet(fUICtrl, fUIUsage)) return shared;
    return fColorSet.get();
}

void TNuvCustomStartEdit::SetColorSet(const TNuvEditColorSet* Value)
{
    if (Value && Value != fColorSet.get()) fColorSet->Assign(*Value);
}

bool TNuvCustomStartEdit::DecideSpecial()
{
    return DecideSpecialColors(*this, fUICtrl, fUIUsage, *fColorSet, fOnSpecialColor);
}

bool TNuvCustomStartEdit::StoreNullStr() const
{
    return fNullStr != DefaultNullStr && !fBlankWhenNull;
}

void TNuvCustomStartEdit::SetUICtrl(TNuvUICtrl* Value)
{
    if (!SetUICtrlLink(*this, fUICtrl, Value)) return;
    if (Destroying()) return;
    RecreateWnd();
    ApplyTabStopRule();
}

void TNuvCustomStartEdit::SetUIUsage(TNuvUIUsageTypes Value)
{
    if (Value == fUIUsage) return;
    fUIUsage = Value;
    RecreateWnd();
    ApplyTabStopRule();
    DisplayValue();
}

String TNuvCustomStartEdit::GetNullStr() const
{
    if (UsesCtrl(eutBlank_Null)) return fUICtrl->GetNullStr();
    return fNullStr;
}

void TNuvCustomStartEdit::SetNullStr(const String& Value)
{
    if (Value == fNullStr) return;
    fNullStr = Value;
    DisplayValue();
}

bool TNuvCustomStartEdit::GetBlankWhenNull() const
{
    if (UsesCtrl(eutBlank_Null)) return fUICtrl->BlankWhenNullFor(fDataType);
    return fBlankWhenNull;
}

void TNuvCustomStartEdit::SetBlankWhenNull(bool Value)
{
    if (Value == fBlankWhenNull) return;
    fBlankWhenNull = Value;
    DisplayValue();
}

bool TNuvCustomStartEdit::GetBlankWhenZero() const
{
    if (UsesCtrl(eutBlank_Null)) return fUICtrl->BlankWhenZeroFor(fDataType);
    return fBlankWhenZero;
}

void TNuvCustomStartEdit::SetBlankWhenZero(bool Value)
{
    if (Value == fBlankWhenZero) return;
    fBlankWhenZero = Value;
    DisplayValue();
}

void TNuvCustomStartEdit::SetAutoSize(bool Value)
{
    if (Value == GetAutoSize()) return;
    TCustomEdit::SetAutoSize(Value);
    if (Value && fMultiLine) {
        fMultiLine = false;
        RecreateWnd();
    }
    Invalidate();
}

void TNuvCustomStartEdit::SetMultiLine(bool Value)
{
    if (Value == fMultiLine) return;
    fMultiLine = Value;
    if (Value) SetAutoSize(false);
    RecreateWnd();
}

void TNuvCustomStartEdit::SetRight(Integer Value)
{
    if (Value != GetRight()) SetLeft(Value - GetWidth());
}

Integer TNuvCustomStartEdit::GetRight() const
{
    return GetLeft() + GetWidth();
}

void TNuvCustomStartEdit::SetBottom(Integer Value)
{
    if (Value != GetBottom()) SetTop(Value - GetHeight());
}

Integer TNuvCustomStartEdit::GetBottom() const
{
    return GetTop() + GetHeight();
}

void TNuvCustomStartEdit::SetSign(Integer Sign)
{
    if (Sign == fSign) return;
    fSign = Sign;
    SignChanged();
}

void TNuvCustomStartEdit::ColorSetChanged(TObject*)
{
    if (!IsLoading() && fOnColorSetChange) fOnColorSetChange(this);
    ApplyColors(true);
}

void TNuvCustomStartEdit::ColorSetFlatChanged(TObject*)
{
    Redraw();
}

void TNuvCustomStartEdit::ColorSetParentColor(TObject*)
{
    if (IsDesigning() || IsLoading()) return;
    SetParentColor(false);
    SetParentColor(true);
}

void TNuvCustomStartEdit::ColorSetParentFont(TObject*)
{
    if (IsDesigning() || IsLoading()) return;
    SetParentFont(true);
}

void TNuvCustomStartEdit::ApplyColors(bool Invalidate)
{
    if (fInUpdate || fApplyingColors || Destroying()) return;
    TFlagScope applying(fApplyingColors);

    const TNuvEditColorSet* set = ActiveColorSet();
    TColor color = StateStartColor(*set, GetColor(), ParentColorValue());
    TColor fontColor = GetFont()->GetColor();
    TFontStyles fontStyle = GetFont()->GetStyle();
    const bool special = DecideSpecial();
    set->GetNumericColorStates(GetEnabled(), GetReadOnly(), fFocused, fMouseOver, special, fSign, color, fontColor,
                               fontStyle);
    ApplyStateColors(*this, color, fontColor, fontStyle);
    if (set->GetFlat()) PaintFlatFrame();
    if (Invalidate) this->Invalidate();
}

void TNuvCustomStartEdit::PaintFlatFrame()
{
    const TNuvEditColorSet* set = ActiveColorSet();
    const bool design = IsDesigning();
    set->FlattenControl(*this, GetReadOnly(), GetEnabled(), design ? false : fFocused, design ? false : fMouseOver,
                        GetColor(), GetFont()->GetColor(), GetFont()->GetStyle());
}

void TNuvCustomStartEdit::ApplyTabStopRule()
{
    if (!UsesCtrl(eutNavigation) || !GetReadOnly()) return;
    SetTabStop(!fUICtrl->GetNoTabStopOnReadOnly());
}

void TNuvCustomStartEdit::FocusBack()
{
    fFocusReturned = true;
    FocusBackOn(*this);
}

void TNuvCustomStartEdit::DoEnter()
{
    fFocusReturned = false;
    fEnterText = TCustomEdit::GetText();
    fFocused = true;
    if (ResetModifiedOnEnter) SetModified(false);
    ApplyColors(true);
    // AutoSelect, then OnEnter.
    TCustomEdit::DoEnter();
}

void TNuvCustomStartEdit::DoExit()
{
    // A failed exit that put the focus back leaves the editor focused.
    fFocused = fFocusReturned && Focused();
    fFocusReturned = false;
    fFirstMouseUp = false;
    ApplyColors(true);
    if (!GetReadOnly() && TCustomEdit::GetText() != fEnterText) SetModified(true);
    // OnExit last: its handler may end the edit and free the editor.
    TCustomEdit::DoExit();
}

void TNuvCustomStartEdit::CMMouseEnter()
{
    fMouseOver = true;
    if (ActiveColorSet()->GetHotTracking()) ApplyColors(true);
    TCustomEdit::CMMouseEnter();
}

void TNuvCustomStartEdit::CMMouseLeave()
{
    fMouseOver = false;
    if (ActiveColorSet()->GetHotTracking()) ApplyColors(true);
    TCustomEdit::CMMouseLeave();
}

void TNuvCustomStartEdit::DoContextPopup(TPoint MousePos, bool& Handled)
{
    TCustomEdit::DoContextPopup(MousePos, Handled);
    if (fAfterContextMenu) fAfterContextMenu(this);
}

void TNuvCustomStartEdit::WMNCPaint(TCanvas& Canvas)
{
    TCustomEdit::WMNCPaint(Canvas);
    ApplyColors(false);
}

void TNuvCustomStartEdit::CreateWnd(const TCreateParams& Params)
{
    TCustomEdit::CreateWnd(Params);
    ApplyColors(false);
}

void TNuvCustomStartEdit::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomEdit::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == fUICtrl) SetUICtrl(nullptr);
}

// ============================================================================
// TNuvCustomEdit

TNuvCustomEdit::TNuvCustomEdit(TComponent* AOwner) : TNuvCustomStartEdit(AOwner) {}

bool TNuvCustomEdit::EnterAsTabInForce() const
{
    return UsesCtrl(eutNavigation) ? fUICtrl->GetEnterAsTab() : DefaultEnterAsTab;
}

bool TNuvCustomEdit::ESCAsUndoInForce() const
{
    return UsesCtrl(eutNavigation) ? fUICtrl->GetESCAsUndo() : DefaultESCAsUndo;
}

bool TNuvCustomEdit::ArrowsAsTabInForce() const
{
    return UsesCtrl(eutNavigation) ? fUICtrl->GetArrowsAsTab() : DefaultArrowsAsTab;
}

bool TNuvCustomEdit::NoTabStopOnReadOnlyInForce() const
{
    return NoTabStopOnReadOnlyFor(fUICtrl, fUIUsage);
}

String TNuvCustomEdit::GetText() const
{
    fStrValue = TCustomEdit::GetText();
    if (fNull) return String();
    return fStrValue;
}

void TNuvCustomEdit::SetText(const String& Value)
{
    if (GetBlankIsNull() && Value.empty() && !fNull) {
        SetNull(true);
        DisplayValue();
        return;
    }
    bool leftNull = false;
    if (fNull) {
        if (GetBlankWhenNull())
            SetNull(Value.empty());
        else
            SetNull(Value == GetNullStr());
        leftNull = !fNull;
    }
    // Compared before the window changes: the change processing that follows may
    // already have read the new text into the stored one.
    const bool changed = Value != fStrValue;
    TCustomEdit::SetText(Value);
    if (changed || leftNull) {
        fStrValue = Value;
        ConvertText();
        if (!fNoDisplayUpdate) DisplayValue();
    }
}

void TNuvCustomEdit::SetNull(bool Value)
{
    if (Value == fNull) return;
    fNull = Value;
    if (!GetReadOnly()) SetModified(true);
    DisplayValue();
    if (fOnNullChange) fOnNullChange(this);
}

bool TNuvCustomEdit::GetBlankIsNull() const
{
    if (UsesCtrl(eutBlank_Null)) return fUICtrl->BlankIsNullFor(fDataType);
    return fBlankIsNull;
}

bool TNuvCustomEdit::GetAllowKbdNull() const
{
    if (UsesCtrl(eutBlank_Null)) return fUICtrl->GetAllowKbdNull();
    return fAllowKbdNull;
}

void TNuvCustomEdit::SetReadOnly(bool Value)
{
    if (Value == GetReadOnly()) return;
    TCustomEdit::SetReadOnly(Value);
    SetTabStop(!(Value && NoTabStopOnReadOnlyInForce()));
    ApplyColors(true);
    Invalidate();
}

void TNuvCustomEdit::SelectNone()
{
    SetSelLength(0);
    SetSelStart(0);
}

bool TNuvCustomEdit::IsClear() const
{
    return TCustomEdit::GetText().empty() || fNull;
}

void TNuvCustomEdit::Clear()
{
    TCustomEdit::Clear();
    fStrValue.clear();
    fNull = false;
}

bool TNuvCustomEdit::IsValidChar(Char Key)
{
    return Key >= 32;
}

void TNuvCustomEdit::FilterKey(Char& Key)
{
    FilterKeyWith(Key, true);
}

void TNuvCustomEdit::FilterKeyWith(Char& Key, bool TestChars)
{
    switch (Key) {
    case 13:
        if (fMultiLine) return;
        Key = 0;
        // The focus moves last: the exit it starts may free the editor.
        if (EnterAsTabInForce()) FocusNextControl(*this, false);
        return;
    case 27:
        if (ESCAsUndoInForce()) {
            Key = 0;
            Undo();
        }
        return;
    case 14:
        if (GetAllowKbdNull() && !GetReadOnly()) {
            Key = 0;
            SetNull(true);
            if (fOnNull) fOnNull(this);
        }
        return;
    case 1:
        SelectAll();
        Key = 0;
        return;
    default: break;
    }
    if (GetReadOnly()) {
        if (Key >= 32) Key = 0;
        return;
    }
    if (Key < 32) return;
    if (TestChars && !IsValidChar(Key)) {
        Key = 0;
        return;
    }
    if (fNull) {
        // The typed character replaces the null display.
        SetNull(false);
        Clear();
    }
}

void TNuvCustomEdit::DisplayValue()
{
    if (!fNull) return;
    TCustomEdit::SetText(GetBlankWhenNull() ? String() : GetNullStr());
}

void TNuvCustomEdit::CreateParams(TCreateParams& Params)
{
    TNuvCustomStartEdit::CreateParams(Params);
    if (GetPasswordChar() != 0)
        Params.Style &= ~ES_AUTOHSCROLL;
    else if (fMultiLine)
        Params.Style |= ES_MULTILINE;
}

void TNuvCustomEdit::CNKeyDown(Word& Key, TShiftState Shift)
{
    if (fOnCNKeyDown) fOnCNKeyDown(this, Key, Shift);
    if (Key != 0) TNuvCustomStartEdit::CNKeyDown(Key, Shift);
}

void TNuvCustomEdit::KeyDown(Word& Key, TShiftState Shift)
{
    const TShiftState keys = Shift & KeyboardShifts;
    const bool noShift = keys.Empty();
    if (noShift) {
        if (Key == VK_DELETE && GetReadOnly()) Key = 0;
        else if (Key == VK_DECIMAL && fNumPadDecimal) fNumPadPressed = true;
    }
    if (keys == TShiftState{ssShift} && Key == VK_INSERT && GetReadOnly()) Key = 0;
    if (noShift && (Key == VK_UP || Key == VK_DOWN) && ArrowsAsTabInForce()) {
        const bool previous = Key == VK_UP;
        Key = 0;
        FocusNextControl(*this, previous);
        return;
    }
    if (Key != 0) TNuvCustomStartEdit::KeyDown(Key, Shift);
}

void TNuvCustomEdit::KeyPress(Char& Key)
{
    TNuvCustomStartEdit::KeyPress(Key); // OnKeyPress
    if (Key != 0) FilterKey(Key);
}

void TNuvCustomEdit::KeyUp(Word& Key, TShiftState Shift)
{
    TNuvCustomStartEdit::KeyUp(Key, Shift);
    if (IsLoading() || !fAutoAdvance) return;
    if ((Shift & KeyboardShifts) == TShiftState{ssAlt}) return;
    const Integer max = TCustomEdit::GetMaxLength();
    if (max <= 0 || static_cast<Integer>(GetText().size()) != max) return;
    if (Key < 32) return;
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END: return;
    default: break;
    }
    Key = 0;
    FocusNextControl(*this, false);
}

void TNuvCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TNuvCustomStartEdit::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || fFirstMouseUp) return;
    fFirstMouseUp = true;
    if (fAutoSelectClick) SelectAll();
}

void TNuvCustomEdit::CMEnabledChanged()
{
    TNuvCustomStartEdit::CMEnabledChanged();
    ApplyColors(true);
}

void TNuvCustomEdit::CMFontChanged()
{
    TNuvCustomStartEdit::CMFontChanged();
    ApplyColors(true);
}

void TNuvCustomEdit::WMPaste()
{
    if (GetReadOnly()) return;
    if (fNull) {
        // Pasting replaces the null display; no null notification.
        TCustomEdit::Clear();
        fStrValue.clear();
        fNull = false;
    }
    SetModified(true);
    TNuvCustomStartEdit::WMPaste();
}

void TNuvCustomEdit::WMCut()
{
    if (GetReadOnly()) return;
    SetModified(true);
    TNuvCustomStartEdit::WMCut();
}

// ============================================================================
// TTarvikEdit

TTarvikEdit::TTarvikEdit(TComponent* AOwner) : TNuvCustomEdit(AOwner) {}

String TTarvikEdit::TrimmedText() const
{
    return TrimText(GetText());
}

String TTarvikEdit::LowerText() const
{
    return LocaleLowerText(TrimmedText());
}

String TTarvikEdit::UpperText() const
{
    return LocaleUpperText(TrimmedText());
}

String TTarvikEdit::ProperText() const
{
    return ProperCaseText(TrimmedText());
}

void TTarvikEdit::DoExit()
{
    if (!fNull) {
        const String current = GetText();
        String s = current;
        if (fTrimTrailing) s = TrimRight(s);
        if (fTrimLeading) s = TrimLeft(s);
        if (fProperAdjust) s = ProperCaseText(s);
        if (s != current) {
            SetText(s);
            if (!GetReadOnly()) SetModified(true);
        }
        if (GetBlankIsNull() && s.empty() && !fNull) {
            fNull = true;
            SetText(GetBlankWhenNull() ? String() : GetNullStr());
        }
    }
    TNuvCustomEdit::DoExit();
}

// ============================================================================
// TNuvBaseEdit

TNuvBaseEdit::TNuvBaseEdit(TComponent* AOwner) : TNuvCustomEdit(AOwner)
{
    SetWidth(81);
}

Integer TNuvBaseEdit::GetMaxLength() const
{
    return TCustomEdit::GetMaxLength();
}

void TNuvBaseEdit::SetMaxLength(Integer Value)
{
    if (Value == TCustomEdit::GetMaxLength()) return;
    TCustomEdit::SetMaxLength(Value);
    DisplayValue();
}

void TNuvBaseEdit::DisplayValue()
{
    if (!fNull)
        SetText(GetText());
    else
        SetText(GetBlankWhenNull() ? String() : GetNullStr());
}

void TNuvBaseEdit::SignChanged()
{
    if (!IsLoading() && fOnSignChange) fOnSignChange(this);
    ApplyColors(true);
}

void TNuvBaseEdit::CheckBounds()
{
    if (!fBoundsValidation) return;
    if (fOnBoundsError) {
        fOnBoundsError(this, GetText(), fBoundsValidationtype);
        return;
    }
    ShowErrorMsg(Msg(TNuvMsg::ValueNotAcceptable));
    FocusBack();
}

void TNuvBaseEdit::ReportBoundsError(const String& BoundText)
{
    if (fBoundsValidationtype == evtNone) return;
    if (fOnBoundsError) {
        fOnBoundsError(this, GetText(), fBoundsValidationtype);
        return;
    }
    const TNuvMsg id = fBoundsValidationtype == evtBelowLower ? TNuvMsg::BelowLowerLimit : TNuvMsg::AboveUpperLimit;
    ShowErrorMsg(Msg(id) + BoundText);
    FocusBack();
}

void TNuvBaseEdit::Change()
{
    if (!IsLoading()) ConvertText();
    TNuvCustomEdit::Change();
}

void TNuvBaseEdit::KeyPress(Char& Key)
{
    TNuvCustomStartEdit::KeyPress(Key); // OnKeyPress
    if (Key != 0) FilterKeyWith(Key, !fAllowAllChars);
}

void TNuvBaseEdit::DoEnter()
{
    TNuvCustomEdit::DoEnter();
    fConvertOK = false;
}

void TNuvBaseEdit::DoExit()
{
    bool furtherChecking = true;
    // The stored text follows the window, also when ConvertText does not read it.
    GetText();
    if (fOnExitStart) {
        String text = fStrValue;
        fOnExitStart(this, text, furtherChecking);
        SetText(text);
    }
    if (GetBlankIsNull() && GetText().empty()) fNull = true;
    if (!fIgnoreConvertError) {
        fCheckforErrors = furtherChecking;
        try {
            ConvertText();
        } catch (...) {
            fCheckforErrors = false;
            if (!fOnConvertError) throw;
            fOnConvertError(this, GetText());
            FocusBack();
            return;
        }
        fCheckforErrors = false;
        DisplayValue();
        if ((fBoundsValidation || fYearValidation) && furtherChecking) CheckBounds();
    }
    fConvertOK = true;
    TNuvCustomEdit::DoExit();
}

} // namespace tarvik
