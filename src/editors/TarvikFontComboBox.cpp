/*
 * Keeps the combo box's items and its SelectedFont in step through the owned TNuvFontListObject,
 * which holds the filters, the selected name and the drawing options, and fills the items. Filter
 * setters refill the list, while display setters only repaint. Every selection change, from code
 * through SetItemIndex or from the user through Change, copies the selected item's text back into
 * SelectedFont via SyncSelectedFont. While the component is loading, refilling is held off, and
 * Loaded fills the list once and then resolves the stored name.
 */
#include "editors/TarvikFontComboBox.h"

namespace tarvik {

TNuvFontComboBox::TNuvFontComboBox(TComponent* AOwner)
    : TNuvCustomComboBox(AOwner), fFontSelObj(std::make_unique<TNuvFontListObject>(GetItems(), this))
{
    SetStyle(csOwnerDrawFixed);
    SetSorted(true);
    // The list object is told its items are sorted too, matching the combo's own sorted list.
    fFontSelObj->SetSortedItems(true);
    SetWidth(150);
    SetItemHeight(17);
}

TNuvFontComboBox::~TNuvFontComboBox()
{
    // Entering the destroying state lets SetParent and Change, which test Destroying(), skip their
    // refill and sync during teardown.
    BeginDestroy();
}

void TNuvFontComboBox::Repaint()
{
    if (!IsLoading()) Invalidate();
}

Integer TNuvFontComboBox::ExactIndexOf(const String& Name) const
{
    const TStrings* items = GetItems();
    // The comparison is exact and case-sensitive, and the scan is linear, so of two equal names
    // the first one wins.
    for (Integer i = 0, n = items->Count(); i < n; ++i)
        if (items->Get(i) == Name) return i;
    return -1;
}

void TNuvFontComboBox::RefreshFontItems()
{
    fFontSelObj->PopulateComboBox();
    // For example, a SelectedFont of "Foo" that a new pitch filter drops gives -1, which clears
    // the name and selects nothing.
    const Integer index = GetSelectedFont().empty() ? -1 : ExactIndexOf(GetSelectedFont());
    if (index < 0) fFontSelObj->SetSelectedFont(String());
    // SetItemIndex syncs SelectedFont again from the selected item's text.
    SetItemIndex(index);
}

void TNuvFontComboBox::Loaded()
{
    TNuvCustomComboBox::Loaded();
    // Filling is held off while loading, so it happens here once all stored properties are in; the
    // base SetItemIndex is called so that SyncSelectedFont does not overwrite a kept unlisted name
    // with an empty one.
    fFontSelObj->PopulateComboBox();
    // A stored name that is not installed selects nothing but is kept.
    TNuvCustomComboBox::SetItemIndex(GetSelectedFont().empty() ? -1 : ExactIndexOf(GetSelectedFont()));
}

void TNuvFontComboBox::SetItemIndex(Integer Value)
{
    TNuvCustomComboBox::SetItemIndex(Value);
    SyncSelectedFont();
}

void TNuvFontComboBox::SetParent(QWidget* AParent)
{
    TNuvCustomComboBox::SetParent(AParent);
    if (AParent && !IsLoading() && !Destroying()) RefreshFontItems();
}

void TNuvFontComboBox::SetDevices(TNuvDevices Value)
{
    if (Value == GetDevices()) return;
    fFontSelObj->SetDevices(Value);
    if (!IsLoading()) RefreshFontItems();
}

void TNuvFontComboBox::SetFontTypes(TNuvFontTypes Value)
{
    if (Value == GetFontTypes()) return;
    fFontSelObj->SetFontTypes(Value);
    if (!IsLoading()) RefreshFontItems();
}

void TNuvFontComboBox::SetFontPitches(TNuvFontPitches Value)
{
    if (Value == GetFontPitches()) return;
    fFontSelObj->SetFontPitches(Value);
    if (!IsLoading()) RefreshFontItems();
}

void TNuvFontComboBox::SetSelectedFont(const String& Value)
{
    if (Value == GetSelectedFont()) return;
    // The list may not be filled yet, so the name is stored unchecked and Loaded resolves it.
    if (IsLoading()) {
        fFontSelObj->SetSelectedFont(Value);
        ValueNotice();
        return;
    }
    const Integer index = ExactIndexOf(Value);
    if (index < 0) return;
    fFontSelObj->SetSelectedFont(Value);
    // The item's text equals Value here, so the sync inside SetItemIndex keeps the name.
    SetItemIndex(index);
}

void TNuvFontComboBox::SetFontSample(const String& Value)
{
    if (Value == GetFontSample()) return;
    fFontSelObj->SetFontSample(Value);
    Repaint();
}

void TNuvFontComboBox::SetShowBoxWidth(Integer Value)
{
    if (Value == GetShowBoxWidth()) return;
    fFontSelObj->SetShowBoxWidth(Value);
    Repaint();
}

void TNuvFontComboBox::SetShowBoxBorder(bool Value)
{
    if (Value == GetShowBoxBorder()) return;
    fFontSelObj->SetShowBoxBorder(Value);
    Repaint();
}

void TNuvFontComboBox::SetShowBox(bool Value)
{
    if (Value == GetShowBox()) return;
    fFontSelObj->SetShowBox(Value);
    Repaint();
}

void TNuvFontComboBox::SetShowStyledText(bool Value)
{
    if (Value == GetShowStyledText()) return;
    fFontSelObj->SetShowStyledText(Value);
    Repaint();
}

void TNuvFontComboBox::SyncSelectedFont()
{
    const Integer index = GetItemIndex();
    // An index of -1 means there is no selection, and the name is cleared.
    fFontSelObj->SetSelectedFont(index >= 0 ? GetItems()->Get(index) : String());
    ValueNotice();
}

void TNuvFontComboBox::Change()
{
    // A read-only combo snaps back to its item first; SelectedFont follows what stays.
    if (!GetReadOnly()) SyncSelectedFont();
    TNuvCustomComboBox::Change();
    if (GetReadOnly() && !Destroying()) SyncSelectedFont();
}

void TNuvFontComboBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State)
{
    TCanvas& canvas = *GetCanvas();
    // The background covers the full rectangle; DrawBox then paints the sample box, and the base
    // draws the text in rest as DrawBox leaves it.
    DrawPickerItemBackground(canvas, *GetColorSet(), GetReadOnly(), *GetFont(), Rect, State);
    TRect rest = Rect;
    fFontSelObj->DrawBox(canvas, Index, rest, State);
    TNuvCustomComboBox::DrawItem(Index, rest, State);
}

} // namespace tarvik
