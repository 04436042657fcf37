/*
 * Implements the single-line editor hierarchy: focus stepping, the root editor's controller-linked
 * display properties and enter/exit bookkeeping, the null state and key conventions of
 * TNuvCustomEdit, the trimming exit of TTarvikEdit and the converting exit of TNuvBaseEdit. Text
 * set through SetText is kept in fStrValue, converted by ConvertText and shown again by
 * DisplayValue. The converting exit syncs the stored text, runs OnExitStart, converts strictly,
 * redisplays and checks bounds; a failure calls FocusBack, which hands over to FocusBackOn.
 * ExitWouldAccept reruns the same steps with fProbingExit set, so FocusBack does nothing and the
 * bounds checks record fProbeRefused instead of reporting.
 */
#include "editors/TarvikEdit.h"
#include "compute/TarvikConvert.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Dialogs.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"
#include <QPointer>
#include <QTimer>

namespace tarvik {

namespace {
// Shift, Ctrl and Alt only (the mouse buttons do not count as shift keys).
constexpr TShiftState KeyboardShifts{ssShift, ssAlt, ssCtrl};
} // namespace

namespace {

// The next (or previous) widget that takes the Tab key in From's window, as Qt's own
// Tab handling finds it; parts and holders of From's own editor are passed over.
QWidget* NextInFocusChain(QWidget* From, bool Forward)
{
    // Walks Qt's circular focus chain from From. The result is nullptr when the walk comes back to
    // From or the chain ends, so it cannot loop forever.
    QWidget* window = From->window();
    QWidget* w = From;
    for (;;) {
        w = Forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == From) return nullptr;
        if (w->window() != window || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (!w->isVisibleTo(window) || !w->isEnabled()) continue;
        // Skipping ancestors and descendants keeps the walk from landing on an inner part of From
        // or on a container that holds it.
        if (From->isAncestorOf(w) || w->isAncestorOf(From)) continue;
        return w;
    }
}

} // namespace

// When the parent window found is From itself there is nothing to step to. Inside a TForm the
// form's own tab order is used, moving forward unless Previous is set.
void FocusNextControl(TWinControl& From, bool Previous)
{
    TWinControl* host = GetParentWindow(&From);
    if (host == &From) return;
    if (dynamic_cast<TForm*>(host)) {
        host->SelectNext(&From, !Previous, true);
        return;
    }
    // Outside the suite's forms (a QWidget, QDialog or QMainWindow layout) Qt's focus
    // chain decides, as the Tab key would.
    if (QWidget* next = NextInFocusChain(From.Widget(), !Previous))
        next->setFocus(Previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// A control being destroyed is left alone, because the deferred step below must not reach it.
// RefuseExit is called before any focus change.
void FocusBackOn(TWinControl& Control)
{
    if (Control.Destroying()) return;
    Control.RefuseExit();
    QWidget* w = Control.Widget();
    if (Control.CanFocus() && !Control.Focused()) w->setFocus(Qt::OtherFocusReason);
    // The focus change that triggered the exit may still be on its way (a click being
    // delivered, a window being activated after a message box): take the focus again
    // once it has settled.
    QPointer<QWidget> guard(w);
    // The QPointer clears itself if the widget is deleted before the timer fires. Giving w as the
    // timer's context also drops the call when w is destroyed; Destroying covers a control that is
    // still being torn down.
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

// ============================================================================
// TNuvCustomStartEdit

template class TNuvUIClient<TCustomEdit>;
// Explicit instantiation definitions that match the extern template declarations at the end of the
// header.
template class TNuvColoredClient<TCustomEdit, TNuvEditColorSet, TNuvEditColorSet>;

TNuvCustomStartEdit::TNuvCustomStartEdit(TComponent* AOwner) : Base(AOwner)
{
    // The own null string starts at DefaultNullStr, which StoreNullStr compares against.
    fNullStr = DefaultNullStr;
}

TNuvCustomStartEdit::~TNuvCustomStartEdit()
{
    // Called first in the destructor, before any base class destructor runs.
    BeginDestroy();
}

bool TNuvCustomStartEdit::UsesSharedColorSet() const
{
    return SharedColorSet(GetUICtrl(), GetUIUsage()) != nullptr;
}

TNuvEditColorSet* TNuvCustomStartEdit::ActiveColorSet() const
{
    // A colour set shared by the controller wins over the editor's own set, which is used only
    // when SharedColorSet gives nullptr.
    if (TNuvCompleteColorSet* shared = SharedColorSet(GetUICtrl(), GetUIUsage())) return shared;
    return GetColorSet();
}

bool TNuvCustomStartEdit::StoreNullStr() const
{
    // Stored only when it differs from the default and can be shown at all. With BlankWhenNull the
    // null display is empty, so the string is not stored.
    return fNullStr != DefaultNullStr && !fBlankWhenNull;
}

void TNuvCustomStartEdit::UICtrlChanged()
{
    // A controller change can alter how the window must be created and the navigation settings, so
    // the window is recreated and the read-only TabStop rule applied again.
    RecreateWnd();
    ApplyTabStopRule();
}

void TNuvCustomStartEdit::UIUsageChanged()
{
    RecreateWnd();
    ApplyTabStopRule();
    // Unlike UICtrlChanged, this also redisplays, because the usage decides whether the null
    // string and blank options come from the controller.
    DisplayValue();
}

String TNuvCustomStartEdit::GetNullStr() const
{
    // SetNullStr writes only fNullStr. While eutBlank_Null is in use it therefore changes nothing
    // that is shown.
    if (UsesCtrl(eutBlank_Null)) return GetUICtrl()->GetNullStr();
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
    // The controller answers per data type, so editors of different fDataType can blank
    // differently under one controller.
    if (UsesCtrl(eutBlank_Null)) return GetUICtrl()->BlankWhenNullFor(fDataType);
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
    if (UsesCtrl(eutBlank_Null)) return GetUICtrl()->BlankWhenZeroFor(fDataType);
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
    // Compared with the virtual GetAutoSize, so an override decides what counts as no change.
    if (Value == GetAutoSize()) return;
    // Back to a single line first, so the automatic height is a single line's.
    if (Value && fMultiLine) {
        fMultiLine = false;
        RecreateWnd();
    }
    TCustomEdit::SetAutoSize(Value);
    Invalidate();
}

void TNuvCustomStartEdit::SetMultiLine(bool Value)
{
    if (Value == fMultiLine) return;
    fMultiLine = Value;
    // AutoSize and MultiLine exclude each other. fMultiLine is set first, so this
    // SetAutoSize(false) never takes SetAutoSize's multi-line branch.
    if (Value) SetAutoSize(false);
    RecreateWnd();
}

void TNuvCustomStartEdit::SetSign(Integer Sign)
{
    if (Sign == fSign) return;
    fSign = Sign;
    // SignChanged runs only on a real change of sign.
    SignChanged();
}

TNuvLookState TNuvCustomStartEdit::LookState()
{
    // Enabled, read-only, edit focus, hover, special state and sign together pick the colours the
    // colour set gives.
    return {GetEnabled(), GetReadOnly(), IsEditFocused(), IsMouseOver(), DecideSpecial(), fSign};
}

void TNuvCustomStartEdit::StateColors(const TNuvEditColorSet& Set, const TNuvLookState& Look, TColor& Color,
                                      TColor& FontColor, TFontStyles& FontStyle) const
{
    Set.GetNumericColorStates(Look, Color, FontColor, FontStyle);
}

void TNuvCustomStartEdit::PaintFrame(const TNuvEditColorSet& Set, const TNuvLookState& Look)
{
    Set.FlattenControl(*this, Look, GetColor(), GetFont()->GetColor(), GetFont()->GetStyle());
}

void TNuvCustomStartEdit::ApplyTabStopRule()
{
    // Acts only on a read-only editor under the controller's navigation settings; in every other
    // case TabStop is left as it is.
    if (!UsesCtrl(eutNavigation) || !GetReadOnly()) return;
    SetTabStop(!GetUICtrl()->GetNoTabStopOnReadOnly());
}

void TNuvCustomStartEdit::FocusBack()
{
    // While the exit is only being probed, nothing may move the focus or mark it refused.
    // fFocusReturned tells DoExit to keep the focused look.
    if (fProbingExit) return;
    fFocusReturned = true;
    FocusBackOn(*this);
}

void TNuvCustomStartEdit::DoEnter()
{
    fFocusReturned = false;
    // The entry text is what DoExit compares with to decide whether the editor was modified.
    fEnterText = TCustomEdit::GetText();
    SetEditFocused(true);
    if (ResetModifiedOnEnter) SetModified(false);
    ApplyColors(true);
    // AutoSelect, then OnEnter.
    TCustomEdit::DoEnter();
}

void TNuvCustomStartEdit::DoExit()
{
    // A failed exit that put the focus back leaves the editor focused, also while a
    // message box has the focus and until the window is active again.
    SetEditFocused(fFocusReturned);
    // Both flags are reset on every exit, so the next entry starts clean and the next first left
    // click can select all again.
    fFocusReturned = false;
    fFirstMouseUp = false;
    ApplyColors(true);
    // Read-only editors are never marked modified by an exit, even when code changed their text.
    if (!GetReadOnly() && TCustomEdit::GetText() != fEnterText) SetModified(true);
    // OnExit last: its handler may end the edit and free the editor.
    TCustomEdit::DoExit();
}

void TNuvCustomStartEdit::AfterContextPopup()
{
    TCustomEdit::AfterContextPopup();
    // The editor's own callback runs after the platform's context-menu handling.
    if (fAfterContextMenu) fAfterContextMenu(this);
}

void TNuvCustomStartEdit::CMFontChanged()
{
    TCustomEdit::CMFontChanged();
    // The colour set may set the font colour and style, so they are applied again after any font
    // change.
    ApplyColors(true);
}

// ============================================================================
// TNuvCustomEdit

TNuvCustomEdit::TNuvCustomEdit(TComponent* AOwner) : TNuvCustomStartEdit(AOwner) {}

bool TNuvCustomEdit::EnterAsTabInForce() const
{
    // Enter-as-Tab and the two settings below it come from the controller only when eutNavigation
    // is in use; otherwise the global defaults apply.
    return UsesCtrl(eutNavigation) ? GetUICtrl()->GetEnterAsTab() : DefaultEnterAsTab;
}

bool TNuvCustomEdit::ESCAsUndoInForce() const
{
    return UsesCtrl(eutNavigation) ? GetUICtrl()->GetESCAsUndo() : DefaultESCAsUndo;
}

bool TNuvCustomEdit::ArrowsAsTabInForce() const
{
    // An editor that steps its value with the arrows never gives Up and Down away as Tab.
    if (fArrowsStepValue) return false;
    return UsesCtrl(eutNavigation) ? GetUICtrl()->GetArrowsAsTab() : DefaultArrowsAsTab;
}

bool TNuvCustomEdit::NoTabStopOnReadOnlyInForce() const
{
    return NoTabStopOnReadOnlyFor(GetUICtrl(), GetUIUsage());
}

String TNuvCustomEdit::GetText() const
{
    // The window text is always cached, even while null. GetText then returns empty, although the
    // window may be showing the null string.
    fStrValue = TCustomEdit::GetText();
    if (fNull) return String();
    return fStrValue;
}

void TNuvCustomEdit::SetText(const String& Value)
{
    // Blanking a non-null editor under BlankIsNull makes it null and shows the null display
    // instead of storing an empty text.
    if (GetBlankIsNull() && Value.empty() && !fNull) {
        SetNull(true);
        DisplayValue();
        return;
    }
    bool leftNull = false;
    // Decides whether the new text ends the null state. With BlankWhenNull only an empty text
    // stays null; otherwise only text equal to the null string does. Example: null string "n/a",
    // SetText("12") leaves null and sets leftNull.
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
    // Conversion and redisplay happen only for new text or when leaving null, but ValueNotice is
    // sent on every call.
    if (changed || leftNull) {
        fStrValue = Value;
        ConvertText();
        if (!fNoDisplayUpdate) DisplayValue();
    }
    ValueNotice();
}

void TNuvCustomEdit::SetNull(bool Value)
{
    // Order: mark modified if editable, redisplay, notify listeners, then OnNullChange last.
    if (Value == fNull) return;
    fNull = Value;
    if (!GetReadOnly()) SetModified(true);
    DisplayValue();
    ValueNotice();
    if (fOnNullChange) fOnNullChange(this);
}

bool TNuvCustomEdit::GetBlankIsNull() const
{
    if (UsesCtrl(eutBlank_Null)) return GetUICtrl()->BlankIsNullFor(GetDataType());
    return fBlankIsNull;
}

bool TNuvCustomEdit::GetAllowKbdNull() const
{
    if (UsesCtrl(eutBlank_Null)) return GetUICtrl()->GetAllowKbdNull();
    return fAllowKbdNull;
}

void TNuvCustomEdit::SetReadOnly(bool Value)
{
    if (Value == GetReadOnly()) return;
    TCustomEdit::SetReadOnly(Value);
    // Read-only with the no-tab-stop rule in force removes the tab stop. Clearing read-only always
    // restores it.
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
    // The window text can be the non-empty null string, so fNull is checked as well.
    return TCustomEdit::GetText().empty() || fNull;
}

void TNuvCustomEdit::Clear()
{
    TCustomEdit::Clear();
    fStrValue.clear();
    // fNull is written directly, so no OnNullChange is fired, nothing is marked modified and
    // nothing is redisplayed.
    fNull = false;
    ValueNotice();
}

bool TNuvCustomEdit::IsValidChar(Char Key)
{
    // Only control codes (below 32) are refused here; converting editors narrow the set.
    return Key >= 32;
}

void TNuvCustomEdit::FilterKey(Char& Key)
{
    FilterKeyWith(Key, true);
}

void TNuvCustomEdit::FilterKeyWith(Char& Key, bool TestChars)
{
    // Codes 13 (Enter), 27 (Escape), 14 and 1 get their own handling before the generic checks.
    // Setting Key to 0 swallows the key.
    switch (Key) {
    case 13:
        // In a multi-line editor Enter stays a line break.
        if (GetMultiLine()) return;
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
        // Keyboard null needs both the permission and an editable editor. OnNull fires after
        // SetNull has already fired OnNullChange.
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
    // A read-only editor swallows printable characters but lets control codes through.
    if (GetReadOnly()) {
        if (Key >= 32) Key = 0;
        return;
    }
    if (Key < 32) return;
    if (TestChars && !IsValidChar(Key)) {
        Key = 0;
        return;
    }
    // SetNull(false) notifies and marks modified. Clear then removes the null string, so the typed
    // character lands in an empty editor.
    if (fNull) {
        // The typed character replaces the null display.
        SetNull(false);
        Clear();
    }
}

void TNuvCustomEdit::DisplayValue()
{
    // The base display shows only the null state; a non-null text is left as it stands.
    if (!fNull) return;
    TCustomEdit::SetText(GetBlankWhenNull() ? String() : GetNullStr());
}

void TNuvCustomEdit::CreateParams(TCreateParams& Params)
{
    TNuvCustomStartEdit::CreateParams(Params);
    // A password character takes precedence, so a password editor is never made multi-line here.
    if (GetPasswordChar() != 0)
        Params.Style &= ~ES_AUTOHSCROLL;
    else if (GetMultiLine())
        Params.Style |= ES_MULTILINE;
}

void TNuvCustomEdit::CNKeyDown(Word& Key, TShiftState Shift)
{
    // The OnCNKeyDown handler sees the key first and can stop the base handling by setting Key to
    // 0.
    if (fOnCNKeyDown) fOnCNKeyDown(this, Key, Shift);
    if (Key != 0) TNuvCustomStartEdit::CNKeyDown(Key, Shift);
}

void TNuvCustomEdit::KeyDown(Word& Key, TShiftState Shift)
{
    // Only Shift, Alt and Ctrl count. Mouse buttons held during the key do not make it a shifted
    // key.
    const TShiftState keys = Shift & KeyboardShifts;
    const bool noShift = keys.Empty();
    if (noShift) {
        // Delete is swallowed when read-only. The keypad decimal sets a mark that the numeric
        // filters take with TakeNumPadPressed.
        if (Key == VK_DELETE && GetReadOnly()) Key = 0;
        else if (Key == VK_DECIMAL && fNumPadDecimal) fNumPadPressed = true;
    }
    // Exactly Shift+Insert is swallowed while read-only; other shift combinations pass.
    if (keys == TShiftState{ssShift} && Key == VK_INSERT && GetReadOnly()) Key = 0;
    // Up and Down act as Shift+Tab and Tab. The return skips the base handling, since the exit may
    // have freed the editor.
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
    // Auto-advance fires when the text length reaches MaxLength exactly. Example: MaxLength 4, the
    // fourth character is typed, the key comes up, and the focus moves on. A null editor counts as
    // length 0.
    if (max <= 0 || static_cast<Integer>(GetText().size()) != max) return;
    // Key codes below 32 and the navigation keys listed below are not counted as typing, so they
    // never advance the focus.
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
    // Only the first left button release after entry can select all. The flag is reset in DoExit.
    if (Button != mbLeft || FirstMouseUpDone()) return;
    SetFirstMouseUpDone(true);
    if (GetAutoSelectClick()) SelectAll();
}

void TNuvCustomEdit::WMPaste()
{
    if (GetReadOnly()) return;
    // A null editor is emptied directly, without SetNull, so no null notification or redisplay
    // happens.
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
    // Trims the text GetText gives, which is empty while null. The case forms below all start from
    // this trimmed text.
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
    // Trailing trimming is on by default; leading trimming and proper case are opt-in. A null
    // editor skips all of it.
    if (!GetNull()) {
        const String current = GetText();
        String s = current;
        if (fTrimTrailing) s = TrimRight(s);
        if (fTrimLeading) s = TrimLeft(s);
        if (fProperAdjust) s = ProperCaseText(s);
        if (s != current) {
            SetText(s);
            if (!GetReadOnly()) SetModified(true);
        }
        // Reached when the text was already empty or was trimmed to empty. Example: current "   "
        // trims to "", SetText("") makes it null with notification, and this branch is skipped. An
        // unchanged empty text goes null here quietly instead.
        if (GetBlankIsNull() && s.empty() && !GetNull()) {
            SetNullQuietly(true);
            SetText(GetBlankWhenNull() ? String() : GetNullStr());
        }
    }
    // The base exit, which fires OnExit, runs last.
    TNuvCustomEdit::DoExit();
}

// ============================================================================
// TNuvBaseEdit

TNuvBaseEdit::TNuvBaseEdit(TComponent* AOwner) : TNuvCustomEdit(AOwner)
{
    // The default width of every converting editor.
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
    // Redisplaying keeps the shown text in step with the new length limit.
    DisplayValue();
}

void TNuvBaseEdit::DisplayValue()
{
    // Displaying through SetText runs conversion on the shown text. The null branch keeps the null
    // state, because SetText treats the null display as staying null.
    if (!GetNull())
        SetText(GetText());
    else
        SetText(GetBlankWhenNull() ? String() : GetNullStr());
}

void TNuvBaseEdit::SignChanged()
{
    // OnSignChange is held back while loading, but the colours follow the sign always, since the
    // sign is part of LookState.
    if (!IsLoading() && fOnSignChange) fOnSignChange(this);
    ApplyColors(true);
}

void TNuvBaseEdit::CheckBounds()
{
    if (!fBoundsValidation) return;
    if (ProbingExit()) {
        // During a probe the check only records a refusal, and only when no handler is assigned to
        // make the decision.
        fProbeRefused = !fOnBoundsError;
        return;
    }
    if (fOnBoundsError) {
        // The handler gets the type left by the last ReportBoundsError call.
        fOnBoundsError(this, GetText(), fBoundsValidationtype);
        return;
    }
    ShowErrorMsg(Msg(TNuvMsg::ValueNotAcceptable));
    FocusBack();
}

bool TNuvBaseEdit::ReportBoundsError(TNuvBoundsValidationtype Type, const String& BoundText)
{
    if (ProbingExit()) {
        // A handler decides for itself; the message refuses.
        fProbeRefused = Type != evtNone && !fOnBoundsError;
        return Type != evtNone;
    }
    // The type is recorded even for evtNone, so GetBoundsValidationType reflects the latest check.
    fBoundsValidationtype = Type;
    if (Type == evtNone) return false;
    if (fOnBoundsError) {
        fOnBoundsError(this, GetText(), Type);
        return true;
    }
    const TNuvMsg id = Type == evtBelowLower ? TNuvMsg::BelowLowerLimit : TNuvMsg::AboveUpperLimit;
    ShowErrorMsg(Msg(id) + BoundText);
    FocusBack();
    return true;
}

void TNuvBaseEdit::Change()
{
    // Every text change converts, except while loading, so the value follows typing in tolerant
    // mode.
    if (!IsLoading()) ConvertText();
    TNuvCustomEdit::Change();
}

void TNuvBaseEdit::KeyPress(Char& Key)
{
    TNuvCustomStartEdit::KeyPress(Key); // OnKeyPress
    // AllowAllChars lets every printable character through, so IsValidChar is not consulted.
    if (Key != 0) FilterKeyWith(Key, !fAllowAllChars);
}

bool TNuvBaseEdit::AcceptsText(const String&)
{
    return true;
}

void TNuvBaseEdit::WMPaste()
{
    if (GetReadOnly()) return;
    if (fAllowAllChars) {
        TNuvCustomEdit::WMPaste();
        return;
    }
    String pasted = PasteSourceText().toStdU16String();
    // Only the first line is pasted: everything from the first CR or LF on is cut. An empty
    // trimmed result pastes nothing and does not beep.
    if (const auto br = pasted.find_first_of(u"\r\n"); br != String::npos) pasted.erase(br);
    pasted = TrimText(pasted);
    if (pasted.empty()) return;
    // The text the paste would leave: the selection replaced (a null display goes whole).
    const String current = GetNull() ? String() : WindowText();
    const auto start = static_cast<std::size_t>(GetNull() ? 0 : GetSelStart());
    const auto length = static_cast<std::size_t>(GetNull() ? 0 : GetSelLength());
    // Example: window "1234", selection start 1, length 2, paste "9" gives "194". In a null editor
    // the paste replaces everything.
    const String result = current.substr(0, start) + pasted + current.substr(start + length);
    const Integer max = GetMaxLength();
    // The length rule also passes a paste that does not make the text longer, even when the text
    // already exceeds MaxLength.
    bool accepted = max <= 0 || result.size() <= static_cast<std::size_t>(max) || result.size() <= current.size();
    for (std::size_t i = 0; accepted && i < pasted.size(); ++i) accepted = IsValidChar(pasted[i]);
    if (!accepted || !AcceptsText(result)) {
        MessageBeep(MB_OK);
        return;
    }
    // This is the virtual Clear, which leaves null quietly.
    if (GetNull()) Clear(); // no null notification, as for any paste
    SetModified(true);
    // Inserting over the selection produces exactly the result that was checked.
    SetSelText(pasted);
}

void TNuvBaseEdit::DoEnter()
{
    TNuvCustomEdit::DoEnter();
    // fConvertOK stays false until an exit completes, including when an error leaves DoExit.
    fConvertOK = false;
    fEnteredNull = GetNull();
    // The value to report while what is typed cannot be kept.
    try {
        (void)FaceValue();
    } catch (...) {
    }
}

bool TNuvBaseEdit::ExitWouldAccept()
{
    // Null, ignored errors, a nested probe and blank-as-null all count as acceptable without
    // converting.
    if (ProbingExit() || fIgnoreConvertError || GetNull()) return true;
    if (GetBlankIsNull() && WindowText().empty()) return true;
    // The trial stores values on its way; whoever listens hears only the end result.
    TValueScope hold(*this);
    // The switch is restored even when ConvertText throws.
    TSwitchScope probing(fProbingExit, true);
    // The window text is copied into the stored text first, so the conversion parses what is typed
    // now.
    SyncStoredText();
    bool accepted = true;
    try {
        TSwitchScope strict(fCheckforErrors, true);
        ConvertText();
    } catch (...) {
        accepted = false;
    }
    // fProbeRefused is reset before CheckBounds, because only ReportBoundsError or the base
    // CheckBounds set it during a probe.
    if (accepted && (fBoundsValidation || fYearValidation)) {
        fProbeRefused = false;
        CheckBounds();
        accepted = !fProbeRefused;
    }
    // Back to the reading that typing leaves.
    try {
        // A tolerant conversion leaves the value as typing would have left it after the strict
        // run, whether or not that run threw.
        ConvertText();
    } catch (...) {
    }
    return accepted;
}

void TNuvBaseEdit::DoExit()
{
    // The OnExitStart handler may rewrite the text and may clear furtherChecking to skip the
    // strict conversion and the bounds check.
    bool furtherChecking = true;
    // The stored text follows the window, also when ConvertText does not read it.
    SyncStoredText();
    if (fOnExitStart) {
        String text = StrValue();
        fOnExitStart(this, text, furtherChecking);
        SetText(text);
    }
    // An empty text is no number: null with BlankIsNull, and null again in an editor
    // that came null (what was typed and then erased changes nothing).
    if ((GetBlankIsNull() || fEnteredNull) && GetText().empty()) SetNullQuietly(true);
    if (!fIgnoreConvertError) {
        try {
            TSwitchScope strict(fCheckforErrors, furtherChecking);
            ConvertText();
        } catch (...) {
            // Without a handler the error leaves the exit; the platform shows it and
            // the failed exit keeps the focus on the editor.
            if (!fOnConvertError) throw;
            fOnConvertError(this, GetText());
            FocusBack();
            return;
        }
        // After a successful strict conversion the text is shown again in the editor's own format.
        DisplayValue();
        if ((fBoundsValidation || fYearValidation) && furtherChecking) CheckBounds();
    }
    fConvertOK = true;
    TNuvCustomEdit::DoExit();
}

} // namespace tarvik
