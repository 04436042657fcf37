#include "editors/TarvikComboBox.h"
#include "compute/TarvikConvert.h"
#include "editors/TarvikEdit.h"
#include <QLineEdit>

namespace tarvik {

// ============================================================================
// TNuvCustomComboBox

TNuvCustomComboBox::TNuvCustomComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner), fColorSet(std::make_unique<TNuvComboColorSet>())
{
    SetStyle(csDropDown);
    SetWidth(145);
    SetItemHeight(15);
    fColorSet->SetOnChange([this](TObject* Sender) { ColorSetChanged(Sender); });
    fColorSet->SetOnFlatChange([this](TObject* Sender) { ColorSetFlatChanged(Sender); });
    fColorSet->SetOnParentColor([this](TObject* Sender) { ColorSetParentColor(Sender); });
    fOldItemIndex = TCustomComboBox::GetItemIndex();
}

TNuvCustomComboBox::~TNuvCustomComboBox()
{
    BeginDestroy();
    SetUICtrlLink(*this, fUICtrl, nullptr);
    fColorSet->SetOnChange(nullptr);
    fColorSet->SetOnFlatChange(nullptr);
    fColorSet->SetOnParentColor(nullptr);
}

void TNuvCustomComboBox::UpdateColorSet()
{
    ApplyColors(true);
}

void TNuvCustomComboBox::Redraw()
{
    if (fColorSet->GetFlat())
        ApplyColors(true);
    else
        RecreateWnd();
}

void TNuvCustomComboBox::Display()
{
    Invalidate();
}

void TNuvCustomComboBox::EndUpdate()
{
    fInUpdate = false;
    ApplyColors(true);
    Redraw();
}

TNuvBaseEditColorSet* TNuvCustomComboBox::ActiveColorSet() const
{
    if (fUICtrl && fUICtrl->GetColorSet()) return fUICtrl->GetColorSet();
    return fColorSet.get();
}

void TNuvCustomComboBox::SetColorSet(const TNuvComboColorSet* Value)
{
    if (Value && Value != fColorSet.get()) fColorSet->Assign(*Value);
}

bool TNuvCustomComboBox::DecideSpecial()
{
    // Only the special colours follow eutColorSet.
    return DecideSpecialColors(*this, fUICtrl, fUIUsage, *fColorSet, fOnSpecialColor);
}

void TNuvCustomComboBox::SetUICtrl(TNuvUICtrl* Value)
{
    if (!SetUICtrlLink(*this, fUICtrl, Value)) return;
    if (Destroying()) return;
    RecreateWnd();
}

void TNuvCustomComboBox::SetUIUsage(TNuvUIUsageTypes Value)
{
    if (Value == fUIUsage) return;
    fUIUsage = Value;
    RecreateWnd();
}

bool TNuvCustomComboBox::EnterAsTabInForce() const
{
    return UsesUICtrl(fUICtrl, fUIUsage, eutNavigation) ? fUICtrl->GetEnterAsTab() : DefaultEnterAsTab;
}

void TNuvCustomComboBox::SetReadOnly(bool Value)
{
    if (Value == fReadOnly) return;
    fReadOnly = Value;
    // The selection to return to is the one the combo has as it becomes read-only.
    if (Value) fOldItemIndex = TCustomComboBox::GetItemIndex();
    ApplyEditReadOnly();
    SetTabStop(!(Value && NoTabStopOnReadOnlyFor(fUICtrl, fUIUsage)));
    ApplyColors(true);
    Redraw();
}

void TNuvCustomComboBox::ApplyEditReadOnly()
{
    // The edit field of a read-only combo takes no typing, deleting or pasting either.
    if (QLineEdit* edit = lineEdit()) edit->setReadOnly(fReadOnly);
}

void TNuvCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    TCustomComboBox::SetStyle(Value);
    ApplyEditReadOnly();
}

Integer TNuvCustomComboBox::GetItemIndex() const
{
    return TCustomComboBox::GetItemIndex();
}

void TNuvCustomComboBox::SetItemIndex(Integer Value)
{
    if (Value < -1 || Value >= count()) Value = -1;
    if (Value == TCustomComboBox::GetItemIndex()) return;
    TCustomComboBox::SetItemIndex(Value);
    // A selection made by code is the one a read-only combo keeps.
    if (fReadOnly) fOldItemIndex = TCustomComboBox::GetItemIndex();
    if (fItemIndexChange) Change();
}

void TNuvCustomComboBox::SetFont(const TFont* Value)
{
    TCustomComboBox::SetFont(Value);
    ApplyColors(true);
}

void TNuvCustomComboBox::SetRight(Integer Value)
{
    if (Value != GetRight()) SetLeft(Value - GetWidth());
}

Integer TNuvCustomComboBox::GetRight() const
{
    return GetLeft() + GetWidth();
}

void TNuvCustomComboBox::SetBottom(Integer Value)
{
    if (Value != GetBottom()) SetTop(Value - GetHeight());
}

Integer TNuvCustomComboBox::GetBottom() const
{
    return GetTop() + GetHeight();
}

String TNuvCustomComboBox::TrimmedText() const
{
    return TrimText(GetText());
}

String TNuvCustomComboBox::LowerText() const
{
    return LocaleLowerText(TrimmedText());
}

String TNuvCustomComboBox::UpperText() const
{
    return LocaleUpperText(TrimmedText());
}

String TNuvCustomComboBox::ProperText() const
{
    return ProperCaseText(TrimmedText());
}

void TNuvCustomComboBox::ColorSetChanged(TObject*)
{
    if (!IsLoading() && fOnColorSetChange) fOnColorSetChange(this);
    ApplyColors(true);
}

void TNuvCustomComboBox::ColorSetFlatChanged(TObject*)
{
    Redraw();
}

void TNuvCustomComboBox::ColorSetParentColor(TObject*)
{
    if (IsDesigning() || IsLoading()) return;
    SetParentColor(false);
    SetParentColor(true);
}

void TNuvCustomComboBox::ColorSetParentFont(TObject*)
{
    if (IsDesigning() || IsLoading()) return;
    SetParentFont(true);
}

void TNuvCustomComboBox::FilterKey(Char& Key)
{
    if (Key == 13 && EnterAsTabInForce()) {
        Key = 0;
        FocusNextControl(*this, false);
        return;
    }
    if (Key < 32) return;
    if (fReadOnly || !IsValidChar(Key)) Key = 0;
}

void TNuvCustomComboBox::KeyPress(Char& Key)
{
    TCustomComboBox::KeyPress(Key); // OnKeyPress
    if (Key != 0) FilterKey(Key);
}

void TNuvCustomComboBox::LoadItemsOnce()
{
    if (fLoaded) return;
    fLoaded = true;
    LoadItems();
    fOldItemIndex = TCustomComboBox::GetItemIndex();
}

void TNuvCustomComboBox::Loaded()
{
    TCustomComboBox::Loaded();
    LoadItemsOnce();
}

void TNuvCustomComboBox::SetParent(QWidget* AParent)
{
    TCustomComboBox::SetParent(AParent);
    if (AParent && !IsLoading() && !Destroying()) LoadItemsOnce();
}

void TNuvCustomComboBox::Change()
{
    // A read-only combo keeps its selection, and still reports the attempt.
    if (fReadOnly) TCustomComboBox::SetItemIndex(fOldItemIndex);
    TCustomComboBox::Change();
}

void TNuvCustomComboBox::DropDown()
{
    fOldItemIndex = TCustomComboBox::GetItemIndex();
    TCustomComboBox::DropDown();
}

void TNuvCustomComboBox::ApplyColors(bool Invalidate)
{
    if (fInUpdate || fApplyingColors || Destroying()) return;
    TFlagScope applying(fApplyingColors);

    const TNuvBaseEditColorSet* set = ActiveColorSet();
    TColor color = StateStartColor(*set, GetColor(), ParentColorValue());
    TColor fontColor = GetFont()->GetColor();
    TFontStyles fontStyle = GetFont()->GetStyle();
    const bool special = DecideSpecial();
    set->GetColorStates(GetEnabled(), fReadOnly, fFocused, fMouseOver, special, color, fontColor, fontStyle);
    ApplyStateColors(*this, color, fontColor, fontStyle);
    if (set->GetFlat()) {
        const bool design = IsDesigning();
        set->FlattenComboControl(*this, GetStyle() == csSimple ? ecsSimple : ecsDropDown, fReadOnly, GetEnabled(),
                                 design ? false : fFocused, design ? false : fMouseOver, GetColor(),
                                 GetFont()->GetColor(), GetFont()->GetStyle());
    }
    if (Invalidate) this->Invalidate();
}

void TNuvCustomComboBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State)
{
    TCanvas* canvas = GetCanvas();
    if (!GetEnabled()) {
        canvas->GetFont()->SetColor(clInactiveCaption);
    } else {
        const bool listItem = !State.Contains(odComboBoxEdit);
        const bool marked = State.Contains(odFocused) || State.Contains(odSelected);
        if ((listItem && marked) || !fReadOnly) {
            TColor color, fontColor, highlight, highlightFont;
            if (fUICtrl && fUICtrl->GetColorSet()) {
                const TNuvCompleteColorSet* s = fUICtrl->GetColorSet();
                color = s->GetListColor();
                fontColor = s->GetListFontColor();
                highlight = s->GetListHighlightColor();
                highlightFont = s->GetListHighlightFontColor();
            } else {
                color = fColorSet->GetListColor();
                fontColor = fColorSet->GetListFontColor();
                highlight = fColorSet->GetListHighlightColor();
                highlightFont = fColorSet->GetListHighlightFontColor();
            }
            const TNuvColorSetDefaults& def = ColorSetDefaults;
            auto resolve = [](TColor Value, TColor Default) { return Value == clDefault ? Default : Value; };
            TColor brush = marked ? resolve(highlight, def.ListHighlightColor) : resolve(color, def.ListColor);
            TColor text = marked ? resolve(highlightFont, def.ListHighlightFontColor)
                                 : resolve(fontColor, def.ListFontColor);
            // A colour left unset keeps what the canvas came with.
            if (text != clNone) canvas->GetFont()->SetColor(text);
            if (brush != clNone) canvas->GetBrush()->SetColor(brush);
        }
    }
    TCustomComboBox::DrawItem(Index, Rect, State);
}

void TNuvCustomComboBox::DoEnter()
{
    fFocused = true;
    ApplyColors(true);
    Refresh();
    TCustomComboBox::DoEnter(); // OnEnter
}

void TNuvCustomComboBox::DoExit()
{
    fFocused = false;
    ApplyColors(true);
    TCustomComboBox::DoExit(); // OnExit
}

void TNuvCustomComboBox::CMMouseEnter()
{
    fMouseOver = true;
    if (ActiveColorSet()->GetHotTracking()) ApplyColors(true);
    TCustomComboBox::CMMouseEnter();
}

void TNuvCustomComboBox::CMMouseLeave()
{
    fMouseOver = false;
    if (ActiveColorSet()->GetHotTracking()) ApplyColors(true);
    TCustomComboBox::CMMouseLeave();
}

void TNuvCustomComboBox::CMEnabledChanged()
{
    TCustomComboBox::CMEnabledChanged();
    ApplyColors(true);
}

void TNuvCustomComboBox::CMFontChanged()
{
    TCustomComboBox::CMFontChanged();
    if (fApplyingColors) return;
    ApplyColors(true);
    Redraw();
}

void TNuvCustomComboBox::WMNCPaint(TCanvas& Canvas)
{
    TCustomComboBox::WMNCPaint(Canvas);
    ApplyColors(false);
}

void TNuvCustomComboBox::CreateWnd(const TCreateParams& Params)
{
    TCustomComboBox::CreateWnd(Params);
    ApplyEditReadOnly();
    ApplyColors(false);
}

void TNuvCustomComboBox::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomComboBox::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == fUICtrl) SetUICtrl(nullptr);
}

// ============================================================================
// TNuvLookUpComboBox

TNuvLookUpComboBox::TNuvLookUpComboBox(TComponent* AOwner)
    : TNuvCustomComboBox(AOwner), fValues(std::make_unique<TStringList>())
{
}

TNuvLookUpComboBox::~TNuvLookUpComboBox()
{
    BeginDestroy();
}

void TNuvLookUpComboBox::SetValues(const TStrings* Value)
{
    if (Value && Value != fValues.get()) fValues->Assign(*Value);
}

void TNuvLookUpComboBox::SetAsItem(const String& Value)
{
    if (Value == GetText()) return;
    SetItemIndex(GetItems()->IndexOf(Value));
    // A text that is not in the list is still shown.
    SetText(Value);
}

String TNuvLookUpComboBox::GetAsValue() const
{
    const Integer index = GetItemIndex();
    if (index == -1 || index >= fValues->Count()) return String();
    return fValues->Get(index);
}

void TNuvLookUpComboBox::SetAsValue(const String& Value)
{
    if (Value == GetAsValue()) return;
    SetItemIndex(fValues->IndexOf(Value));
}

void TNuvLookUpComboBox::Clear()
{
    fValues->Clear();
    TNuvCustomComboBox::Clear();
}

} // namespace tarvik
