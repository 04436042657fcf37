/*
 * Implements the colour combo box by handing the colour list, the selected colour and the drawing
 * of colour boxes to a TNuvColorListObject built over the combo's own items. Selection flows both
 * ways: a change of the chosen item updates SelectColor, and SetSelectColor picks the item that
 * carries its colour or else the last, custom entry. Choosing that last entry by hand opens the
 * colour dialog, and a raised fHideDialog keeps selections made from code from opening it.
 * Switching a colour table rebuilds the list, except while loading, when Loaded does the rebuild.
 */
#include "editors/TarvikColorComboBox.h"
#include "globals/TarvikGlobals2.h"

namespace tarvik {

TNuvColorComboBox::TNuvColorComboBox(TComponent* AOwner)
    : TNuvCustomComboBox(AOwner), fColorSelObject(std::make_unique<TNuvColorListObject>(GetItems(), this))
{
    fColorSelObject->SetShowSystemColors(true);
    fColorSelObject->SetShowAdditionalColors(true);
    fColorSelObject->SetShowCustomColor(true);
    fColorSelObject->SetShowHTMLColors(false);
    fColorSelObject->SetShowBoxWidth(40);
    // The owner-drawn fixed style makes the combo call DrawItem for every item.
    SetStyle(csOwnerDrawFixed);
    SetWidth(150);
}

TNuvColorComboBox::~TNuvColorComboBox()
{
    BeginDestroy();
}

void TNuvColorComboBox::Repaint()
{
    if (!IsLoading()) Invalidate();
}

void TNuvColorComboBox::SelectColorItem(TColor Color)
{
    // A selection made here never opens the dialog.
    TFlagScope hide(fHideDialog);
    const Integer index = fColorSelObject->IndexOfColor(Color);
    // When no item carries Color and there is no custom entry, index is -1, so nothing is selected
    // and SelectColor keeps the colour.
    if (index >= 0 || !GetShowCustomColor())
        SetItemIndex(index);
    else
        SetItemIndex(GetItems()->Count() - 1);
}

void TNuvColorComboBox::SetItemIndex(Integer Value)
{
    // The raised flag stops any Change that the base selection triggers from opening the dialog;
    // SyncSelectColor then takes the new item's colour.
    TFlagScope hide(fHideDialog);
    TNuvCustomComboBox::SetItemIndex(Value);
    SyncSelectColor();
}

void TNuvColorComboBox::RefreshColorItems()
{
    fColorSelObject->PopulateComboBox();
    TFlagScope hide(fHideDialog);
    // PopulateComboBox replaces the items, so the selection is found again from SelectColor.
    SetItemIndex(fColorSelObject->IndexOfColor(GetSelectColor()));
}

void TNuvColorComboBox::Loaded()
{
    TNuvCustomComboBox::Loaded();
    // TableSwitched skips rebuilding while loading, so the list is built here once all properties
    // have been read.
    RefreshColorItems();
}

void TNuvColorComboBox::SetParent(QWidget* AParent)
{
    TNuvCustomComboBox::SetParent(AParent);
    if (AParent && !IsLoading() && !Destroying()) RefreshColorItems();
}

void TNuvColorComboBox::SetSelectColor(TColor Value)
{
    if (Value == GetSelectColor()) return;
    fColorSelObject->SetSelectColor(Value);
    // Only the custom entry stands for any colour: without it no entry is rewritten.
    TStrings* items = GetItems();
    // The last item is the custom entry; once it carries Value, selecting it shows that colour.
    if (GetShowCustomColor() && items->Count() > 0) items->PutObject(items->Count() - 1, ColorToObject(Value));
    SelectColorItem(Value);
    ValueNotice();
}

void TNuvColorComboBox::TableSwitched()
{
    if (!IsLoading()) RefreshColorItems();
}

void TNuvColorComboBox::SetShowSystemColors(bool Value)
{
    if (Value == GetShowSystemColors()) return;
    fColorSelObject->SetShowSystemColors(Value);
    TableSwitched();
}

void TNuvColorComboBox::SetShowAdditionalColors(bool Value)
{
    if (Value == GetShowAdditionalColors()) return;
    fColorSelObject->SetShowAdditionalColors(Value);
    TableSwitched();
}

void TNuvColorComboBox::SetShowHTMLColors(bool Value)
{
    if (Value == GetShowHTMLColors()) return;
    fColorSelObject->SetShowHTMLColors(Value);
    TableSwitched();
}

void TNuvColorComboBox::SetShowCustomColor(bool Value)
{
    if (Value == GetShowCustomColor()) return;
    fColorSelObject->SetShowCustomColor(Value);
    TableSwitched();
}

void TNuvColorComboBox::SetShowBoxWidth(Integer Value)
{
    if (Value == GetShowBoxWidth()) return;
    fColorSelObject->SetShowBoxWidth(Value);
    Repaint();
}

void TNuvColorComboBox::SetShowBoxBorder(bool Value)
{
    if (Value == GetShowBoxBorder()) return;
    fColorSelObject->SetShowBoxBorder(Value);
    Repaint();
}

void TNuvColorComboBox::SetShowBox(bool Value)
{
    if (Value == GetShowBox()) return;
    fColorSelObject->SetShowBox(Value);
    Repaint();
}

void TNuvColorComboBox::SetTextOnColorBackground(bool Value)
{
    if (Value == GetTextOnColorBackground()) return;
    fColorSelObject->SetTextOnColorBackground(Value);
    Repaint();
}

void TNuvColorComboBox::SetShowStyledText(bool Value)
{
    if (Value == GetShowStyledText()) return;
    fColorSelObject->SetShowStyledText(Value);
    Repaint();
}

void TNuvColorComboBox::SyncSelectColor()
{
    const Integer index = GetItemIndex();
    // With no item selected, SelectColor keeps its last colour; the value notice is sent either
    // way.
    if (index >= 0) fColorSelObject->SetSelectColor(fColorSelObject->ItemColor(index));
    ValueNotice();
}

bool TNuvColorComboBox::ExecuteDialog()
{
    const TColor before = GetSelectColor();
    if (!GetReadOnly() && !fHideDialog && fColorSelObject->ExecDialogEnh(*CustomColorList)) {
        {
            TFlagScope hide(fHideDialog);
            // The flag is raised so that the change this selection causes does not open the dialog
            // a second time.
            SetItemIndex(GetItems()->Count() - 1);
        }
        // Inside the change processing the combo's own OnChange follows anyway.
        if (GetSelectColor() != before && !fInChange && GetOnChange()) GetOnChange()(this);
        return true;
    }
    // When the dialog is cancelled or not opened, SelectColor goes back to the colour of the item
    // still selected.
    SyncSelectColor();
    return false;
}

void TNuvColorComboBox::Change()
{
    // Tells ExecuteDialog that the base Change below fires OnChange, so it must not fire it too.
    TFlagScope inChange(fInChange);
    // A read-only combo snaps back to its item first; SelectColor follows what stays.
    if (!GetReadOnly()) {
        const Integer index = GetItemIndex();
        // The last item is the custom entry: choosing it opens the dialog instead of taking the
        // entry's colour directly.
        if (index >= 0 && index == GetItems()->Count() - 1)
            ExecuteDialog();
        else if (index >= 0)
            fColorSelObject->SetSelectColor(fColorSelObject->ItemColor(index));
    }
    TNuvCustomComboBox::Change();
    if (GetReadOnly() && !Destroying()) SyncSelectColor();
}

void TNuvColorComboBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State)
{
    // Without a box this only applies the styled text or the colour background.
    TCanvas& canvas = *GetCanvas();
    TRect rest = Rect;
    // The background is painted first over the whole item, so the box and the text are drawn on
    // top of it.
    DrawPickerItemBackground(canvas, *GetColorSet(), GetReadOnly(), *GetFont(), Rect, State);
    fColorSelObject->DrawBox(canvas, Index, rest, State);
    // Names written in their colour, or on it, keep the colours the list object chose.
    if (GetShowStyledText() || GetTextOnColorBackground())
        TCustomComboBox::DrawItem(Index, rest, State);
    else
        TNuvCustomComboBox::DrawItem(Index, rest, State);
}

} // namespace tarvik
