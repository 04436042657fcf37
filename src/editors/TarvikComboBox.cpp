/*
 * Implements the drop-down picker base and its lookup variant. Read-only is kept by remembering a
 * selection index, fOldItemIndex, whenever the selection is set legitimately: on becoming
 * read-only, when code sets the index, after items load and when the list opens. Change then puts
 * that index back before it reports. Key presses go first to the OnKeyPress handler, then
 * FilterKey turns Enter into focus movement and drops characters. On exit, a list-only picker
 * either snaps its text to the entry it names or shows an error and takes the focus back. The
 * lookup combo reads and sets its value through a second string list, indexed like Items.
 */
#include "editors/TarvikComboBox.h"
#include "compute/TarvikConvert.h"
#include "editors/TarvikEdit.h"
#include "globals/TarvikGlobals.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Format.h"
#include <QLineEdit>

namespace tarvik {

// ============================================================================
// TNuvCustomComboBox

template class TNuvUIClient<TCustomComboBox>;
// Explicit instantiations that pair with the extern template declarations in the header, so other
// units use these instead of instantiating their own.
template class TNuvColoredClient<TCustomComboBox, TNuvComboColorSet, TNuvBaseEditColorSet>;

TNuvCustomComboBox::TNuvCustomComboBox(TComponent* AOwner) : Base(AOwner)
{
    // Inside the constructor this resolves to the own SetStyle, so the edit field's read-only
    // setting is applied from the start; fReadOnly is still false here.
    SetStyle(csDropDown);
    SetWidth(145);
    SetItemHeight(15);
    fOldItemIndex = TCustomComboBox::GetItemIndex();
}

TNuvCustomComboBox::~TNuvCustomComboBox()
{
    // Marks the object as destroying before the base destructors run, so a SetParent during
    // teardown does not load items.
    BeginDestroy();
}

void TNuvCustomComboBox::UpdateEnded()
{
    ApplyColors(true);
    Redraw();
}

TNuvBaseEditColorSet* TNuvCustomComboBox::ActiveColorSet() const
{
    // The controller's colour set wins whenever there is one; the own set is used only without a
    // controller or when the controller has none.
    if (GetUICtrl() && GetUICtrl()->GetColorSet()) return GetUICtrl()->GetColorSet();
    return GetColorSet();
}

bool TNuvCustomComboBox::EnterAsTabInForce() const
{
    return UsesCtrl(eutNavigation) ? GetUICtrl()->GetEnterAsTab() : DefaultEnterAsTab;
}

void TNuvCustomComboBox::SetReadOnly(bool Value)
{
    // Setting the same value again changes nothing, so colours and tab stop are not reapplied.
    if (Value == fReadOnly) return;
    fReadOnly = Value;
    // The selection to return to is the one the combo has as it becomes read-only.
    if (Value) fOldItemIndex = TCustomComboBox::GetItemIndex();
    ApplyEditReadOnly();
    // The tab stop is dropped only when the picker is read-only and the controller and usage call
    // for it; turning read-only off always restores the tab stop.
    SetTabStop(!(Value && NoTabStopOnReadOnlyFor(GetUICtrl(), GetUIUsage())));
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
    // Any index outside the list becomes -1, meaning no selection. For example, 5 with three items
    // gives -1, and so does -3.
    if (Value < -1 || Value >= count()) Value = -1;
    // An unchanged index raises no Change.
    if (Value == TCustomComboBox::GetItemIndex()) return;
    TCustomComboBox::SetItemIndex(Value);
    // A selection made by code is the one a read-only combo keeps.
    if (fReadOnly) fOldItemIndex = TCustomComboBox::GetItemIndex();
    // fOldItemIndex was updated first, so Change keeps the new index instead of reverting it; the
    // event fires only when fItemIndexChange is on.
    if (fItemIndexChange) Change();
}

void TNuvCustomComboBox::SetFont(const TFont* Value)
{
    TCustomComboBox::SetFont(Value);
    ApplyColors(true);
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

void TNuvCustomComboBox::FilterKey(Char& Key)
{
    // Key 13 is Enter. It is zeroed so no later handling sees it, and focus moves as Tab would.
    if (Key == 13 && EnterAsTabInForce()) {
        Key = 0;
        FocusNextControl(*this, false);
        return;
    }
    // Control characters below 32, such as Backspace, are left to the edit field, whose own
    // read-only setting governs them.
    if (Key < 32) return;
    if (fReadOnly || !IsValidChar(Key)) Key = 0;
}

void TNuvCustomComboBox::KeyPress(Char& Key)
{
    // The user's handler runs first and can swallow a key by zeroing it, in which case no
    // filtering happens.
    TCustomComboBox::KeyPress(Key); // OnKeyPress
    if (Key != 0) FilterKey(Key);
}

void TNuvCustomComboBox::LoadItemsOnce()
{
    // Loaded and SetParent can both get here; the flag lets LoadItems run once only.
    if (fLoaded) return;
    fLoaded = true;
    LoadItems();
    // The freshly loaded list's selection becomes the one a read-only picker returns to.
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
    // While streaming, Loaded does the loading instead; while destroying, nothing is loaded.
    if (AParent && !IsLoading() && !Destroying()) LoadItemsOnce();
}

void TNuvCustomComboBox::Change()
{
    // A read-only combo keeps its selection, and still reports the attempt.
    if (fReadOnly) TCustomComboBox::SetItemIndex(fOldItemIndex);
    // The index is restored before the base reports, so handlers of the change already see the
    // kept selection.
    TCustomComboBox::Change();
}

void TNuvCustomComboBox::DropDown()
{
    // Opening the list records the current selection, so a pick made in a read-only picker is
    // undone back to it.
    fOldItemIndex = TCustomComboBox::GetItemIndex();
    TCustomComboBox::DropDown();
}

TNuvLookState TNuvCustomComboBox::LookState()
{
    return {GetEnabled(), fReadOnly, IsEditFocused(), IsMouseOver(), DecideSpecial(), 0};
}

void TNuvCustomComboBox::StateColors(const TNuvBaseEditColorSet& Set, const TNuvLookState& Look, TColor& Color,
                                     TColor& FontColor, TFontStyles& FontStyle) const
{
    Set.GetColorStates(Look, Color, FontColor, FontStyle);
}

void TNuvCustomComboBox::PaintFrame(const TNuvBaseEditColorSet& Set, const TNuvLookState& Look)
{
    // csSimple draws the simple frame; every other style gets the drop-down frame.
    Set.FlattenComboControl(*this, GetStyle() == csSimple ? ecsSimple : ecsDropDown, Look, GetColor(),
                            GetFont()->GetColor(), GetFont()->GetStyle());
}

void TNuvCustomComboBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State)
{
    TCanvas* canvas = GetCanvas();
    // A disabled picker changes only the font colour; the brush stays as given.
    if (!GetEnabled()) {
        canvas->GetFont()->SetColor(clInactiveCaption);
    } else {
        const bool listItem = !State.Contains(odComboBoxEdit);
        const bool marked = State.Contains(odFocused) || State.Contains(odSelected);
        // List colours are used when the picker is editable, or for a highlighted row of the open
        // list. The edit part and unmarked rows of a read-only picker keep the canvas colours.
        if ((listItem && marked) || !fReadOnly) {
            TColor color, fontColor, highlight, highlightFont;
            if (GetUICtrl() && GetUICtrl()->GetColorSet()) {
                const TNuvCompleteColorSet* s = GetUICtrl()->GetColorSet();
                color = s->GetListColor();
                fontColor = s->GetListFontColor();
                highlight = s->GetListHighlightColor();
                highlightFont = s->GetListHighlightFontColor();
            } else {
                const TNuvComboColorSet& s = OwnColorSet();
                color = s.GetListColor();
                fontColor = s.GetListFontColor();
                highlight = s.GetListHighlightColor();
                highlightFont = s.GetListHighlightFontColor();
            }
            const TNuvColorSetDefaults& def = ColorSetDefaults;
            auto resolve = [](TColor Value, TColor Default) { return Value == clDefault ? Default : Value; };
            // clDefault falls back to the defaults. For example, a marked row with highlight
            // clDefault is painted in def.ListHighlightColor.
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
    // The entry text lets TypedTextNamesNoEntry tell a typed text from one the picker already had.
    fEnterText = GetText();
    fEnterValue = QtValue();
    SetEditFocused(true);
    ApplyColors(true);
    Refresh();
    TCustomComboBox::DoEnter(); // OnEnter
}

void TNuvCustomComboBox::DoExit()
{
    bool refused = false;
    if (ListOnly() && !fReadOnly && isEditable() && !TrimmedText().empty()) {
        // A selected item wins. Otherwise the text is looked up by exact match or unique prefix.
        const Integer index = GetItemIndex() >= 0 ? GetItemIndex() : ItemOfText(GetText());
        if (index >= 0) {
            // The entry the text names, shown in the list's spelling.
            if (index != GetItemIndex()) {
                // Change is called here so the pick is reported whether or not fItemIndexChange is
                // on.
                SetItemIndex(index);
                Change();
            }
            const String entry = GetItems()->Get(index);
            // The typed spelling is replaced by the item's own. For example, "jan" completing to
            // "January" shows "January".
            if (GetText() != entry) SetText(entry);
        } else if (TypedTextNamesNoEntry()) {
            // A refused exit keeps the edit-focused look below.
            refused = true;
            ShowErrorMsg(Format(Msg(TNuvMsg::NotInList), {TrimmedText()}));
            FocusBackOn(*this);
        }
    }
    // A refused exit leaves the picker focused, also while the message has the focus.
    SetEditFocused(refused);
    ApplyColors(true);
    TCustomComboBox::DoExit(); // OnExit
}

Integer TNuvCustomComboBox::ItemOfText(const String& Text)
{
    // Any other picker selects only the item the text is, blanks and all.
    if (!ListOnly()) return TCustomComboBox::ItemOfText(Text);
    // A trimmed exact match comes first, then a unique prefix. With "March" and "May", "ma" gives
    // -1 while "mar" gives March.
    const Integer exact = TCustomComboBox::ItemOfText(TrimText(Text));
    return exact >= 0 ? exact : OnlyItemStartingWith(Text);
}

Integer TNuvCustomComboBox::OnlyItemStartingWith(const String& Text) const
{
    const QString start = QString::fromStdU16String(TrimText(Text));
    // An empty prefix would match every item, so it matches none.
    if (start.isEmpty()) return -1;
    const TStrings& items = *GetItems();
    Integer found = -1;
    for (Integer i = 0; i < items.Count(); ++i) {
        if (!QString::fromStdU16String(items.Get(i)).startsWith(start, Qt::CaseInsensitive)) continue;
        // A second match makes the prefix ambiguous, so the search ends with -1.
        if (found >= 0) return -1;
        found = i;
    }
    return found;
}

bool TNuvCustomComboBox::TypedTextNamesNoEntry()
{
    // A selected item or a picker that does not restrict to its list leaves nothing to refuse.
    if (!ListOnly() || fReadOnly || !isEditable() || GetItemIndex() >= 0) return false;
    const String text = TrimmedText();
    // A text the picker came with (a cell's own text) is not the user's to answer for.
    if (text.empty() || text == TrimText(fEnterText)) return false;
    return ItemOfText(text) < 0;
}

void TNuvCustomComboBox::CMFontChanged()
{
    TCustomComboBox::CMFontChanged();
    // ApplyColors itself changes the font, which would bring the code back here; the check stops
    // that loop.
    if (ApplyingColors()) return;
    ApplyColors(true);
    Redraw();
}

void TNuvCustomComboBox::CreateWnd(const TCreateParams& Params)
{
    Base::CreateWnd(Params);
    // Read-only is applied again to the edit field of the window just created.
    ApplyEditReadOnly();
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
    // A null list or the own list is ignored; otherwise the strings are copied in.
    if (Value && Value != fValues.get()) fValues->Assign(*Value);
}

void TNuvLookUpComboBox::SetAsItem(const String& Value)
{
    if (Value == GetText()) return;
    // Text not in Items gives -1, which clears the selection before the text is set.
    SetItemIndex(GetItems()->IndexOf(Value));
    // A text that is not in the list is still shown.
    SetText(Value);
}

String TNuvLookUpComboBox::GetAsValue() const
{
    const Integer index = GetItemIndex();
    // An index past the end of the value list gives an empty value, since the two lists can differ
    // in length.
    if (index == -1 || index >= fValues->Count()) return String();
    return fValues->Get(index);
}

void TNuvLookUpComboBox::SetAsValue(const String& Value)
{
    if (Value == GetAsValue()) return;
    // A value not in the list gives -1, which selects nothing.
    SetItemIndex(fValues->IndexOf(Value));
}

void TNuvLookUpComboBox::Clear()
{
    // The values are cleared together with the items so the two lists stay paired.
    fValues->Clear();
    TNuvCustomComboBox::Clear();
}

} // namespace tarvik
