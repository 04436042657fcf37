#pragma once
// The single-line editors' framework: state colours and the flat frame through a colour
// set, the link to the shared UI controller, the null state, keyboard conventions,
// read-only rules and the exit sequence (conversion, error reporting, bounds check) that
// every converting editor builds on.
#include "appearance/TarvikColorSets.h"
#include "appearance/TarvikUICtrl.h"
#include "globals/TarvikGlobals.h"
#include "platform/ui/StdCtrls.h"
#include <memory>

namespace tarvik {

// "Focus the next (or previous) control" of the window that holds From.
void FocusNextControl(TWinControl& From, bool Previous);

// Puts the focus back on Control after a failed exit: at once, and once more from the
// event loop, so that the focus change in progress cannot take it away again.
void FocusBackOn(TWinControl& Control);

// Whether Control shows its special colours now, by the special colour type of the set
// in force: the controller's set (whose OnSpecialColor decides) while Control takes its
// colours from UICtrl, else OwnSet (OnSpecialColor decides).
bool DecideSpecialColors(TControl& Control, TNuvUICtrl* UICtrl, TNuvUIUsageTypes UIUsage,
                         const TNuvBaseStartEditColorSet& OwnSet, const TNuvSpecialColorEvent& OnSpecialColor);

// The background the state colours start from: Own, or Parent (when there is one) where
// Set has no read-write colour, as if ParentColor went off and on again.
inline TColor StateStartColor(const TNuvBaseStartEditColorSet& Set, TColor Own, TColor Parent)
{
    return Set.GetRWColor() == clNone && Parent != clNone ? Parent : Own;
}

// Puts computed state colours on Control. This also runs inside paints: an unchanged
// colour is ignored by SetColor, so nothing is touched (and ParentColor stays on).
void ApplyStateColors(TControl& Control, TColor Color, TColor FontColor, TFontStyles FontStyle);

// Whether a read-only control leaves the tab order: the controller's setting while
// Control takes its navigation from UICtrl, else the global default.
bool NoTabStopOnReadOnlyFor(const TNuvUICtrl* UICtrl, TNuvUIUsageTypes UIUsage);

// ============================================================================
// TNuvCustomStartEdit: the root of every single-line editor.
class TNuvCustomStartEdit : public TCustomEdit, public INuvUIClient {
public:
    explicit TNuvCustomStartEdit(TComponent* AOwner = nullptr);
    ~TNuvCustomStartEdit() override;

    // -- controller notices (INuvUIClient)
    TNuvUIClientKind UIClientKind() const override { return eukEditControl; }
    void UpdateColorSet() override;
    void Redraw() override;
    void Display() override;

    void BeginUpdate() { fInUpdate = true; }
    void EndUpdate();
    bool InUpdate() const { return fInUpdate; }
    // Whether the special colours apply now.
    bool DecideSpecial();
    bool StoreNullStr() const;

    // The editor's own colour set; setting copies the given one.
    TNuvEditColorSet* GetColorSet() const { return fColorSet.get(); }
    void SetColorSet(const TNuvEditColorSet* Value);
    // The set in force: the controller's while it supplies the colours, else the own set.
    TNuvEditColorSet* ActiveColorSet() const;
    // True while the controller's set is the one in force.
    bool UsesSharedColorSet() const;

    TNuvUICtrl* GetUICtrl() const { return fUICtrl; }
    virtual void SetUICtrl(TNuvUICtrl* Value);
    TNuvUIUsageTypes GetUIUsage() const { return fUIUsage; }
    virtual void SetUIUsage(TNuvUIUsageTypes Value);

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

    // Right = Left + Width, Bottom = Top + Height; setting them moves, never resizes.
    virtual void SetRight(Integer Value);
    virtual Integer GetRight() const;
    virtual void SetBottom(Integer Value);
    virtual Integer GetBottom() const;

    String GetVersion() const { return u"5.6.1"; }
    void SetVersion(const String&) {}

    Integer GetSign() const { return fSign; }
    virtual void SetSign(Integer Sign);
    TNuvBlankType GetDataType() const { return fDataType; }
    // The state the colours follow.
    bool IsEditFocused() const { return fFocused; }
    bool IsMouseOver() const { return fMouseOver; }
    const String& GetEnterText() const { return fEnterText; }

    // Enter and exit processing; OnEnter and OnExit are fired here, last.
    void DoEnter() override;
    void DoExit() override;

    // Computes the state colours and applies them (and the flat frame).
    void ApplyColors(bool Invalidate);
    // Puts the focus back on the editor after a failed exit.
    void FocusBack();

    // -- callbacks (OnEnter, OnExit and OnMouseEnter are the platform's)
    const TNotifyEvent& GetOnColorSetChange() const { return fOnColorSetChange; }
    void SetOnColorSetChange(TNotifyEvent Value) { fOnColorSetChange = std::move(Value); }
    const TNotifyEvent& GetOnMouseExit() const { return GetOnMouseLeave(); }
    void SetOnMouseExit(TNotifyEvent Value) { SetOnMouseLeave(std::move(Value)); }
    const TNotifyEvent& GetAfterContextMenu() const { return fAfterContextMenu; }
    void SetAfterContextMenu(TNotifyEvent Value) { fAfterContextMenu = std::move(Value); }
    const TNuvSpecialColorEvent& GetOnSpecialColor() const { return fOnSpecialColor; }
    void SetOnSpecialColor(TNuvSpecialColorEvent Value) { fOnSpecialColor = std::move(Value); }

    virtual void ColorSetChanged(TObject* Sender);
    virtual void ColorSetFlatChanged(TObject* Sender);
    virtual void ColorSetParentColor(TObject* Sender);
    virtual void ColorSetParentFont(TObject* Sender);
    // Shows the value as text; converting editors override it.
    virtual void DisplayValue() {}
    virtual void SignChanged() {}

    void CMMouseEnter() override;
    void CMMouseLeave() override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateWnd(const TCreateParams& Params) override;
    void DoContextPopup(TPoint MousePos, bool& Handled) override;
    // The frame is drawn over the control after Qt painted it.
    void WMNCPaint(TCanvas& Canvas) override;

    void PaintFlatFrame();
    // TabStop of a read-only editor by the controller's navigation settings.
    void ApplyTabStopRule();
    void SetDataType(TNuvBlankType Value) { fDataType = Value; }
    // True when the group comes from the controller.
    bool UsesCtrl(TNuvUIUsageType Group) const { return UsesUICtrl(fUICtrl, fUIUsage, Group); }

    std::unique_ptr<TNuvEditColorSet> fColorSet;
    TNuvUICtrl* fUICtrl = nullptr;
    TNuvUIUsageTypes fUIUsage = AllUIUsage;
    Integer fSign = 0;
    bool fInUpdate = false;
    bool fBlankWhenNull = false;
    bool fBlankWhenZero = false;
    String fNullStr;
    String fEnterText;
    TNotifyEvent fOnColorSetChange, fAfterContextMenu;
    TNuvSpecialColorEvent fOnSpecialColor;
    bool fMultiLine = false;
    bool fFocused = false;
    bool fFirstMouseUp = false;
    bool fAutoSelectClick = false;
    bool fMouseOver = false;
    TNuvBlankType fDataType = btAll;

private:
    bool fApplyingColors = false;
    bool fFocusReturned = false;
};

// ============================================================================
// TNuvCustomEdit: null state, keyboard conventions, read-only rules, text and value hooks.
class TNuvCustomEdit : public TNuvCustomStartEdit {
public:
    explicit TNuvCustomEdit(TComponent* AOwner = nullptr);

    // -- text: GetText is empty while null; the window text is WindowText.
    virtual String GetText() const;
    virtual void SetText(const String& Value);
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
    bool GetAutoSelectClick() const { return fAutoSelectClick; }
    virtual void SetAutoSelectClick(bool Value) { fAutoSelectClick = Value; }
    bool GetAutoAdvance() const { return fAutoAdvance; }
    void SetAutoAdvance(bool Value) { fAutoAdvance = Value; }
    bool GetNumPadDecimal() const { return fNumPadDecimal; }
    void SetNumPadDecimal(bool Value) { fNumPadDecimal = Value; }
    bool GetStoreValue() const { return fStoreValue; }
    void SetStoreValue(bool Value) { fStoreValue = Value; }
    bool ValueStored() const { return fStoreValue; }

    void SelectNone();
    // Empty window text or null.
    bool IsClear() const;
    // Empties the text and leaves the null state without notification.
    void Clear();

    // -- hooks of the converting editors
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

    // Navigation settings in force (the controller's with eutNavigation, else the globals).
    bool EnterAsTabInForce() const;
    bool ESCAsUndoInForce() const;
    bool ArrowsAsTabInForce() const;
    bool NoTabStopOnReadOnlyInForce() const;

    void CMEnabledChanged() override;
    void CMFontChanged() override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CNKeyDown(Word& Key, TShiftState Shift) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void WMPaste() override;
    void WMCut() override;

    // The key-press filter; with TestChars false every printable character is accepted.
    void FilterKeyWith(Char& Key, bool TestChars);
    // The stored text (the last text set or read).
    const String& StrValue() const { return fStrValue; }

    bool fAllowKbdNull = true;
    bool fBlankIsNull = false;
    bool fNull = false;
    bool fStoreValue = true;
    bool fNumPadDecimal = false;
    bool fAutoAdvance = false;
    TNotifyEvent fOnNull, fOnNullChange;
    TKeyEvent fOnCNKeyDown;
    bool fNumPadPressed = false;
    bool fNoDisplayUpdate = false;
    mutable String fStrValue;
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
    bool fProperAdjust = false;
    bool fTrimTrailing = true;
    bool fTrimLeading = false;
};

// ============================================================================
// TNuvBaseEdit: the base of every converting editor.
class TNuvBaseEdit : public TNuvCustomEdit {
public:
    explicit TNuvBaseEdit(TComponent* AOwner = nullptr);

    Integer GetMaxLength() const;
    void SetMaxLength(Integer Value);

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
    // The bounds check of the exit sequence; converting editors set
    // fBoundsValidationtype and report through ReportBoundsError.
    virtual void CheckBounds();

    void DoEnter() override;
    void DoExit() override;

protected:
    void Change() override;
    void KeyPress(Char& Key) override;
    // Reports a violation found by CheckBounds (fBoundsValidationtype not evtNone):
    // OnBoundsError when assigned, else the below/above message followed by BoundText,
    // and the focus goes back to the editor.
    void ReportBoundsError(const String& BoundText);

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
};

} // namespace tarvik
