#pragma once
// The single-line editors' framework: state colours and the flat frame through a colour
// set, the link to the shared UI controller, the null state, keyboard conventions,
// read-only rules and the exit sequence (conversion, error reporting, bounds check) that
// every converting editor builds on.
#include "editors/TarvikUIClient.h"
#include "platform/ui/StdCtrls.h"

namespace tarvik {

// "Focus the next (or previous) control" of the window that holds From: the form's tab
// order in a TForm, Qt's focus chain in any other window.
void FocusNextControl(TWinControl& From, bool Previous);

// Puts the focus back on Control after a failed exit: at once, and once more from the
// event loop, so that the focus change in progress cannot take it away again.
void FocusBackOn(TWinControl& Control);

// Sets a process-wide switch (a conversion option, a separator) for one scope and puts
// the old value back when the scope ends, also when an error passes through.
template <class T>
class TSwitchScope {
public:
    TSwitchScope(T& Switch, T Value) : fSwitch(Switch), fSaved(Switch) { fSwitch = Value; }
    ~TSwitchScope() { fSwitch = fSaved; }
    TSwitchScope(const TSwitchScope&) = delete;
    TSwitchScope& operator=(const TSwitchScope&) = delete;

private:
    T& fSwitch;
    T fSaved;
};

// ============================================================================
// TNuvCustomStartEdit: the root of every single-line editor.
class TNuvCustomStartEdit : public TNuvColoredClient<TCustomEdit, TNuvEditColorSet, TNuvEditColorSet> {
    using Base = TNuvColoredClient<TCustomEdit, TNuvEditColorSet, TNuvEditColorSet>;

public:
    explicit TNuvCustomStartEdit(TComponent* AOwner = nullptr);
    ~TNuvCustomStartEdit() override;

    // -- controller notices (INuvUIClient)
    TNuvUIClientKind UIClientKind() const override { return eukEditControl; }
    void Display() override { DisplayValue(); }

    bool StoreNullStr() const;
    // The set in force: the controller's while it supplies the colours, else the own set.
    TNuvEditColorSet* ActiveColorSet() const override;
    // True while the controller's set is the one in force.
    bool UsesSharedColorSet() const;

    // The null string in force (the controller's with eutBlank_Null, else the own one).
    String GetNullStr() const;
    void SetNullStr(const String& Value);
    // The own null string, whatever is in force.
    const String& OwnNullStr() const { return fNullStr; }

    virtual bool GetBlankWhenNull() const;
    virtual void SetBlankWhenNull(bool Value);
    virtual bool GetBlankWhenZero() const;
    virtual void SetBlankWhenZero(bool Value);

    virtual bool GetAutoSize() const { return TCustomEdit::GetAutoSize(); }
    void SetAutoSize(bool Value) override;
    bool GetMultiLine() const { return fMultiLine; }
    virtual void SetMultiLine(bool Value);

    Integer GetSign() const { return fSign; }
    virtual void SetSign(Integer Sign);
    TNuvBlankType GetDataType() const { return fDataType; }
    const String& GetEnterText() const { return fEnterText; }

    // Enter and exit processing; OnEnter and OnExit are fired here, last.
    void DoEnter() override;
    void DoExit() override;

    // Puts the focus back on the editor after a failed exit (and marks the exit refused);
    // does nothing while the exit is only being tried out (ProbingExit).
    void FocusBack();
    // True while the exit's checks run silently to learn whether it would keep the text.
    bool ProbingExit() const { return fProbingExit; }

    // -- callbacks (OnEnter, OnExit and OnMouseEnter are the platform's)
    const TNotifyEvent& GetAfterContextMenu() const { return fAfterContextMenu; }
    void SetAfterContextMenu(TNotifyEvent Value) { fAfterContextMenu = std::move(Value); }

    // Shows the value as text; converting editors override it.
    virtual void DisplayValue() {}
    virtual void SignChanged() {}

    void CMFontChanged() override;

protected:
    TNuvLookState LookState() override;
    void StateColors(const TNuvEditColorSet& Set, const TNuvLookState& Look, TColor& Color, TColor& FontColor,
                     TFontStyles& FontStyle) const override;
    void PaintFrame(const TNuvEditColorSet& Set, const TNuvLookState& Look) override;
    void UICtrlChanged() override;
    void UIUsageChanged() override;
    // After the context menu closed (or at once when none showed).
    void AfterContextPopup() override;

    // TabStop of a read-only editor by the controller's navigation settings.
    void ApplyTabStopRule();
    void SetDataType(TNuvBlankType Value) { fDataType = Value; }

    bool FirstMouseUpDone() const { return fFirstMouseUp; }
    void SetFirstMouseUpDone(bool Value) { fFirstMouseUp = Value; }
    bool GetAutoSelectClickField() const { return fAutoSelectClick; }
    void SetAutoSelectClickField(bool Value) { fAutoSelectClick = Value; }

private:
    Integer fSign = 0;
    bool fBlankWhenNull = false;
    bool fBlankWhenZero = false;
    String fNullStr;
    String fEnterText;
    TNotifyEvent fAfterContextMenu;
    bool fMultiLine = false;
    bool fFirstMouseUp = false;
    bool fAutoSelectClick = false;
    TNuvBlankType fDataType = btAll;
    bool fFocusReturned = false;

protected:
    bool fProbingExit = false;
};

// ============================================================================
// TNuvCustomEdit: null state, keyboard conventions, read-only rules, text and value hooks.
class TNuvCustomEdit : public TNuvCustomStartEdit {
public:
    explicit TNuvCustomEdit(TComponent* AOwner = nullptr);

    // -- text: GetText is empty while null; the window text is WindowText.
    String GetText() const override;
    void SetText(const String& Value) override;
    String GetAsString() const { return GetText(); }
    void SetAsString(const String& Value) { SetText(Value); }
    String WindowText() const { return TCustomEdit::GetText(); }

    bool GetNull() const { return fNull; }
    virtual void SetNull(bool Value);
    virtual bool GetBlankIsNull() const;
    virtual void SetBlankIsNull(bool Value) { fBlankIsNull = Value; }
    virtual bool GetAllowKbdNull() const;
    virtual void SetAllowKbdNull(bool Value) { fAllowKbdNull = Value; }

    void SetReadOnly(bool Value) override;
    bool GetAutoSelectClick() const { return GetAutoSelectClickField(); }
    virtual void SetAutoSelectClick(bool Value) { SetAutoSelectClickField(Value); }
    bool GetAutoAdvance() const { return fAutoAdvance; }
    void SetAutoAdvance(bool Value) { fAutoAdvance = Value; }
    bool GetNumPadDecimal() const { return fNumPadDecimal; }
    void SetNumPadDecimal(bool Value) { fNumPadDecimal = Value; }
    bool GetStoreValue() const { return fStoreValue; }
    void SetStoreValue(bool Value) { fStoreValue = Value; }
    bool ValueStored() const { return fStoreValue; }

    // Up and Down belong to the editor itself (a spin edit steps its value with them):
    // arrows-as-Tab is off for this editor whatever the controller or the defaults say.
    bool GetArrowsStepValue() const { return fArrowsStepValue; }
    void SetArrowsStepValue(bool Value) { fArrowsStepValue = Value; }

    void SelectNone();
    // Empty window text or null.
    bool IsClear() const;
    // Empties the text and leaves the null state without notification.
    void Clear() override;

    // -- hooks of the converting editors (see TNuvBaseEdit)
    virtual bool IsValidChar(Char Key);
    virtual void FilterKey(Char& Key);
    virtual void ConvertText() {}
    void DisplayValue() override;

    const TNotifyEvent& GetOnNull() const { return fOnNull; }
    void SetOnNull(TNotifyEvent Value) { fOnNull = std::move(Value); }
    const TNotifyEvent& GetOnNullChange() const { return fOnNullChange; }
    void SetOnNullChange(TNotifyEvent Value) { fOnNullChange = std::move(Value); }
    const TKeyEvent& GetOnCNKeyDown() const { return fOnCNKeyDown; }
    void SetOnCNKeyDown(TKeyEvent Value) { fOnCNKeyDown = std::move(Value); }

    // -- the value face (ValueFace.h; each kind's value in TarvikQtValue.h): the null
    // state, and empty text while BlankIsNull, is the invalid QVariant.
    // A text the exit would refuse gives the last value the editor held that it would
    // keep (at entry, or set from code), never a value made up from that text.
    QVariant FaceValue() override;
    void SetFaceValue(const QVariant& Value) override;
    void SetFaceNull(bool Value) override;
    bool FaceAcceptable() override { return ExitWouldAccept(); }
    // Whether the exit processing, run now, would keep what the editor holds: the text
    // converts and lies within the bounds. Nothing is shown, stored or focused. The base
    // accepts any text.
    virtual bool ExitWouldAccept() { return true; }

    // Navigation settings in force (the controller's with eutNavigation, else the globals).
    bool EnterAsTabInForce() const;
    bool ESCAsUndoInForce() const;
    bool ArrowsAsTabInForce() const;
    bool NoTabStopOnReadOnlyInForce() const;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CNKeyDown(Word& Key, TShiftState Shift) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void WMPaste() override;
    void WMCut() override;

    // The value while not null: the text here, the typed value of a converting editor.
    virtual QVariant QtValue();
    // Takes a value that is not null; false when the editor cannot take it (it then
    // stays as it is).
    virtual bool SetQtValue(const QVariant& Value);

    // -- named operations of the converting editors
    // The key-press filter; with TestChars false every printable character is accepted.
    void FilterKeyWith(Char& Key, bool TestChars);
    // The stored text: the last text set, or read from the window by GetText.
    const String& StrValue() const { return fStrValue; }
    // Reads the window text into the stored text (GetText does it as it reads).
    void SyncStoredText() const { fStrValue = TCustomEdit::GetText(); }
    // Enters or leaves the null state without notification or redisplay.
    void SetNullQuietly(bool Value) { fNull = Value; }
    // While set, SetText stores and converts the text but does not redisplay it (a
    // regrouping in progress keeps the text it is building).
    bool NoDisplayUpdate() const { return fNoDisplayUpdate; }
    bool& NoDisplayUpdateFlag() { return fNoDisplayUpdate; }
    // The keypad decimal key was just pressed (with NumPadDecimal); the numeric key
    // filters consume the mark.
    bool TakeNumPadPressed() { return std::exchange(fNumPadPressed, false); }

private:
    bool fAllowKbdNull = true;
    bool fBlankIsNull = false;
    bool fNull = false;
    bool fStoreValue = true;
    bool fNumPadDecimal = false;
    bool fAutoAdvance = false;
    bool fArrowsStepValue = false;
    TNotifyEvent fOnNull, fOnNullChange;
    TKeyEvent fOnCNKeyDown;
    bool fNumPadPressed = false;
    bool fNoDisplayUpdate = false;
    mutable String fStrValue;

protected:
    QVariant fAcceptedValue; // the face value last seen acceptable
};

// ============================================================================
// TTarvikEdit: the plain text editor; trims (and optionally proper-cases) on exit.
class TTarvikEdit : public TNuvCustomEdit {
public:
    explicit TTarvikEdit(TComponent* AOwner = nullptr);

    bool GetProperAdjust() const { return fProperAdjust; }
    void SetProperAdjust(bool Value) { fProperAdjust = Value; }
    bool GetTrimTrailing() const { return fTrimTrailing; }
    void SetTrimTrailing(bool Value) { fTrimTrailing = Value; }
    bool GetTrimLeading() const { return fTrimLeading; }
    void SetTrimLeading(bool Value) { fTrimLeading = Value; }

    // The text without leading and trailing code units of 32 or less, and its case forms.
    String TrimmedText() const;
    String LowerText() const;
    String UpperText() const;
    String ProperText() const;

    void DoExit() override;

protected:
    // The text as leaving keeps it.
    QVariant QtValue() override;

private:
    bool fProperAdjust = false;
    bool fTrimTrailing = true;
    bool fTrimLeading = false;
};

// ============================================================================
// TNuvBaseEdit: the base of every converting editor.
//
// A converting editor holds a typed value beside its text and supplies four hooks, in the
// spirit of Qt's QValidator and QAbstractSpinBox:
//   IsValidChar(Key)   which characters may be typed (validate, one key at a time);
//   ConvertText()      text to value (valueFromText): parse StrValue() into the value and
//                      SetSign; tolerant (a default value) unless CheckforErrors(), when
//                      bad text raises the editor's EConvertError;
//   DisplayValue()     value to text (textFromValue): when not null, SetText the value in
//                      the editor's format (SetText converts it back, so the value is
//                      what the text shows); when null, the base display;
//   CheckBounds()      the range check of the exit sequence: find the violation and hand
//                      it to ReportBoundsError.
// The exit sequence (DoExit) runs OnExitStart (a fixup the caller may supply), converts in
// strict mode, redisplays and checks the bounds; a failure keeps the focus in the editor.
class TNuvBaseEdit : public TNuvCustomEdit {
public:
    explicit TNuvBaseEdit(TComponent* AOwner = nullptr);

    Integer GetMaxLength() const override;
    void SetMaxLength(Integer Value) override;

    bool GetBoundsEnabled() const { return fBoundsValidation; }
    virtual void SetBoundsEnabled(bool Value) { fBoundsValidation = Value; }
    bool GetAllowAllChars() const { return fAllowAllChars; }
    virtual void SetAllowAllChars(bool Value) { fAllowAllChars = Value; }
    bool GetConvertOK() const { return fConvertOK; }
    bool GetIgnoreConvertError() const { return fIgnoreConvertError; }
    void SetIgnoreConvertError(bool Value) { fIgnoreConvertError = Value; }
    bool GetYearValidation() const { return fYearValidation; }
    void SetYearValidation(bool Value) { fYearValidation = Value; }
    TNuvBoundsValidationtype GetBoundsValidationType() const { return fBoundsValidationtype; }
    // True only while the exit sequence converts: ConvertText must then raise on bad text.
    bool CheckforErrors() const { return fCheckforErrors; }

    const TNuvBoundsValidationEvent& GetOnBoundsError() const { return fOnBoundsError; }
    void SetOnBoundsError(TNuvBoundsValidationEvent Value) { fOnBoundsError = std::move(Value); }
    const TNotifyEvent& GetOnSignChange() const { return fOnSignChange; }
    void SetOnSignChange(TNotifyEvent Value) { fOnSignChange = std::move(Value); }
    const TNuvConvertErrorEvent& GetOnConvertError() const { return fOnConvertError; }
    void SetOnConvertError(TNuvConvertErrorEvent Value) { fOnConvertError = std::move(Value); }
    const TNuvExitStartEvent& GetOnExitStart() const { return fOnExitStart; }
    void SetOnExitStart(TNuvExitStartEvent Value) { fOnExitStart = std::move(Value); }

    void DisplayValue() override;
    void SignChanged() override;
    // The bounds check of the exit sequence (only with BoundsEnabled or year validation).
    // The base knows no value: with BoundsEnabled it reports "not acceptable".
    virtual void CheckBounds();

    void DoEnter() override;
    void DoExit() override;
    // The exit's conversion (with errors) and bounds check, tried silently.
    bool ExitWouldAccept() override;

protected:
    void Change() override;
    void KeyPress(Char& Key) override;
    // A paste goes in whole or not at all: the clipboard's first line, trimmed, is inserted
    // only when IsValidChar accepts each of its characters, it fits MaxLength and
    // AcceptsText accepts the text it would leave; otherwise nothing changes and the bell
    // sounds. With AllowAllChars the paste is the plain edit's.
    void WMPaste() override;
    // Whether the editor can read Text, the text a paste would leave (the base: any).
    virtual bool AcceptsText(const String& Text);
    // Records the outcome of a bounds check; a violation (Type not evtNone) goes to
    // OnBoundsError when assigned, else to the below/above message followed by BoundText,
    // and the focus goes back to the editor. True when Type is a violation.
    bool ReportBoundsError(TNuvBoundsValidationtype Type, const String& BoundText);

private:
    TNuvBoundsValidationEvent fOnBoundsError;
    TNotifyEvent fOnSignChange;
    bool fBoundsValidation = false;
    TNuvBoundsValidationtype fBoundsValidationtype = evtNone;
    bool fCheckforErrors = false;
    bool fConvertOK = true;
    bool fIgnoreConvertError = false;
    bool fYearValidation = false;
    TNuvConvertErrorEvent fOnConvertError;
    TNuvExitStartEvent fOnExitStart;
    bool fAllowAllChars = false;
    bool fProbeRefused = false;
    // Null when the focus came: emptied again, the editor goes back to null.
    bool fEnteredNull = false;
};

extern template class TNuvUIClient<TCustomEdit>;
extern template class TNuvColoredClient<TCustomEdit, TNuvEditColorSet, TNuvEditColorSet>;

} // namespace tarvik
