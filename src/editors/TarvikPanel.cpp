/*
 * Routes Tab among the parts of composite editors and implements two panel bases. TNuvCustomPanel
 * clears ParentFont only for a font set on the panel itself, asks each child edit whether its exit
 * would accept, and at entry evaluates its face value. TNuvCustomBtnPanel forwards an edit-like
 * interface to the edit named by InnerEdit(), giving a neutral result when there is none. It
 * raises its sign, null and colour-set notifications only outside loading.
 */
#include "editors/TarvikPanel.h"
#include "editors/TarvikEdit.h"
#include <algorithm>

namespace tarvik {

void RoutePartKeyDown(const TKeyEvent& OnKeyDown, std::initializer_list<TWinControl*> Parts, TObject* Sender,
                      Word& Key, TShiftState Shift)
{
    // Tab counts only without Ctrl and Alt; Shift reverses the direction.
    const bool tab = Key == VK_TAB && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    if (tab) {
        const bool back = Shift.Contains(ssShift);
        // The sender is looked up among Parts by pointer; an unknown sender skips the move inside
        // the panel.
        const auto at = std::find(Parts.begin(), Parts.end(), dynamic_cast<TWinControl*>(Sender));
        if (at != Parts.end()) {
            // The next part in the direction of the Tab that can take the focus.
            const auto index = at - Parts.begin();
            const auto count = static_cast<std::ptrdiff_t>(Parts.size());
            // The walk stops at either end without wrapping and skips null parts and parts that
            // cannot take the focus. For example, with parts {a, b, c} and a disabled, Shift+Tab
            // from b tries index 0, then ends at -1 and falls through to OnKeyDown.
            for (auto i = back ? index - 1 : index + 1; i >= 0 && i < count; back ? --i : ++i) {
                TWinControl* to = Parts.begin()[i];
                if (to && to->CanFocus()) {
                    // The key is zeroed so the part does not also act on the Tab it passed on.
                    Key = 0;
                    to->SetFocus();
                    return;
                }
            }
        }
    }
    if (OnKeyDown) OnKeyDown(Sender, Key, Shift);
    // OnKeyDown may consume the Tab by zeroing Key. If it is still a Tab, it is cleared and the
    // focus moves on from the part in the Tab's direction.
    if (tab && Key == VK_TAB) {
        Key = 0;
        if (auto* part = dynamic_cast<TWinControl*>(Sender)) FocusNextControl(*part, Shift.Contains(ssShift));
    }
}

// ============================================================================
// TNuvCustomPanel

TNuvCustomPanel::TNuvCustomPanel(TComponent* AOwner) : TNuvPlaced<TCustomPanel>(AOwner)
{
    SetCaption(u" ");
}

TNuvCustomPanel::~TNuvCustomPanel()
{
    BeginDestroy();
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
    // During a parent font change, the flag held by CMParentFontChanged's scope keeps ParentFont
    // on; a change made directly switches it off.
    if (!fInParentFontChange) SetParentFont(false);
}

bool TNuvCustomPanel::FaceAcceptable()
{
    const auto parts = findChildren<QWidget*>();
    // Non-edit children and edits that are not live count as acceptable, so a panel without such
    // children is acceptable (all_of on an empty range is true).
    return std::all_of(parts.begin(), parts.end(), [](QWidget* W) {
        auto* part = dynamic_cast<TNuvCustomEdit*>(W);
        return !part || !TControl::IsLive(part) || part->ExitWouldAccept();
    });
}

void TNuvCustomPanel::DoEnter()
{
    TNuvPlaced<TCustomPanel>::DoEnter();
    // The result is discarded, and the call is made for what evaluating the face value stores. Any
    // exception is swallowed so that entering the panel goes on.
    try {
        (void)FaceValue();
    } catch (...) {
    }
}

void TNuvCustomPanel::DoExit()
{
    TNuvPlaced<TCustomPanel>::DoExit();
    ReportFocusLeft();
}

// ============================================================================
// TNuvCustomBtnPanel

template class TNuvUIClient<TNuvCustomPanel>;

TNuvCustomBtnPanel::TNuvCustomBtnPanel(TComponent* AOwner) : TNuvUIClient<TNuvCustomPanel>(AOwner) {}

TNuvCustomBtnPanel::~TNuvCustomBtnPanel()
{
    BeginDestroy();
}

Integer TNuvCustomBtnPanel::GetSelLength()
{
    // Without an inner edit, the selection reads as empty at position 0.
    return InnerEdit() ? InnerEdit()->GetSelLength() : 0;
}

Integer TNuvCustomBtnPanel::GetSelStart()
{
    return InnerEdit() ? InnerEdit()->GetSelStart() : 0;
}

void TNuvCustomBtnPanel::SetSelLength(Integer Value)
{
    if (InnerEdit()) InnerEdit()->SetSelLength(Value);
}

void TNuvCustomBtnPanel::SetSelStart(Integer Value)
{
    if (InnerEdit()) InnerEdit()->SetSelStart(Value);
}

String TNuvCustomBtnPanel::GetSelText()
{
    return InnerEdit() ? InnerEdit()->GetSelText() : String();
}

void TNuvCustomBtnPanel::SetSelText(const String& Value)
{
    if (InnerEdit()) InnerEdit()->SetSelText(Value);
}

bool TNuvCustomBtnPanel::GetModified()
{
    return InnerEdit() && InnerEdit()->GetModified();
}

void TNuvCustomBtnPanel::SetModified(bool Value)
{
    if (InnerEdit()) InnerEdit()->SetModified(Value);
}

String TNuvCustomBtnPanel::GetText()
{
    return InnerEdit() ? InnerEdit()->GetText() : GetCaption();
}

void TNuvCustomBtnPanel::SetText(const String& Value)
{
    if (InnerEdit())
        InnerEdit()->SetText(Value);
    else
        SetCaption(Value);
}

TNuvEditColorSet* TNuvCustomBtnPanel::GetColorSet()
{
    // Returns null without an inner edit, so callers must check the result.
    return InnerEdit() ? InnerEdit()->GetColorSet() : nullptr;
}

void TNuvCustomBtnPanel::SetColorSet(const TNuvEditColorSet* Value)
{
    if (InnerEdit()) InnerEdit()->SetColorSet(Value);
}

void TNuvCustomBtnPanel::ColorSetChanged()
{
    // Notifications are suppressed while the component is loading.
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

void TNuvCustomBtnPanel::Redraw()
{
    if (InnerEdit()) InnerEdit()->Redraw();
}

void TNuvCustomBtnPanel::Clear()
{
    if (InnerEdit()) InnerEdit()->Clear();
}

void TNuvCustomBtnPanel::ClearSelection()
{
    if (InnerEdit()) InnerEdit()->ClearSelection();
}

void TNuvCustomBtnPanel::CopyToClipboard()
{
    if (InnerEdit()) InnerEdit()->CopyToClipboard();
}

void TNuvCustomBtnPanel::CutToClipboard()
{
    if (InnerEdit()) InnerEdit()->CutToClipboard();
}

void TNuvCustomBtnPanel::PasteFromClipboard()
{
    if (InnerEdit()) InnerEdit()->PasteFromClipboard();
}

void TNuvCustomBtnPanel::Undo()
{
    if (InnerEdit()) InnerEdit()->Undo();
}

void TNuvCustomBtnPanel::ClearUndo()
{
    if (InnerEdit()) InnerEdit()->ClearUndo();
}

Integer TNuvCustomBtnPanel::GetSelTextBuf(Char* Buffer, Integer BufSize)
{
    // A null buffer or a non-positive size copies nothing and writes no terminator.
    if (!Buffer || BufSize <= 0) return 0;
    const String sel = GetSelText();
    // For example, BufSize 4 with the selection "hello" copies "hel", writes 0 at index 3 and
    // returns 3.
    const Integer n = std::min<Integer>(static_cast<Integer>(sel.size()), BufSize - 1);
    std::copy_n(sel.data(), n, Buffer);
    Buffer[n] = 0;
    return n;
}

void TNuvCustomBtnPanel::SelectAll()
{
    if (InnerEdit()) InnerEdit()->SelectAll();
}

void TNuvCustomBtnPanel::SetSelTextBuf(const Char* Buffer)
{
    // A null buffer replaces the selection with empty text.
    SetSelText(Buffer ? String(Buffer) : String());
}

void TNuvCustomBtnPanel::CNKeyDown(Word& Key, TShiftState Shift)
{
    if (fOnCNKeyDown) fOnCNKeyDown(this, Key, Shift);
    // OnCNKeyDown runs first and can stop the base handling by zeroing Key.
    if (Key != 0) TNuvCustomPanel::CNKeyDown(Key, Shift);
}

} // namespace tarvik
