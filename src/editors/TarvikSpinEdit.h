#pragma once
// The spin edits: an edit field with an up and a down arrow button at its right edge.
// Clicking or holding an arrow, or pressing the arrow and page keys, steps the value
// between a minimum and a maximum, optionally wrapping around.
//   TNuvSpinPanel      the shape every spinner shares (the field, the two buttons, the
//                      layout, the keys, the forwarded edit interface); the field and
//                      the value are the derived editor's
//   TNuvBaseSpinEdit   a whole-number spinner over a TNuvIntEdit
//   TNuvIntSpinEdit    the published integer spin edit
// The year, month and weekday spinners (TarvikDateTimeSpinEdit) are built on the same
// shape.
#include "editors/TarvikButtons.h"
#include "editors/TarvikNumEdit.h"
#include "editors/TarvikPanel.h"

namespace tarvik {

// One step of a spinner: Value + Delta, computed in 64 bits. Past Max it gives Max, or
// Min when Wrap is on and Value already stood at Max; below Min the mirror image. So a
// value short of a bound first stops there and wraps only on the next step.
Int64 SpinStep(Int64 Value, Int64 Delta, Int64 Min, Int64 Max, bool Wrap);

// ============================================================================
// TNuvSpinPanel: a button panel that owns one edit field and two repeating arrow
// buttons. The field gets the keys first; Up and Down click the buttons, Page Up and
// Page Down step by PageStep, Ctrl+Page Up and Ctrl+Page Down go to the ends. While
// Arrows is on the field keeps Up and Down for stepping whatever the navigation
// settings say (its ArrowsStepValue). The panel itself takes no focus: it hands a focus
// it receives to the field.
class TNuvSpinPanel : public TNuvCustomBtnPanel {
public:
    explicit TNuvSpinPanel(TComponent* AOwner = nullptr);
    ~TNuvSpinPanel() override;

    TNuvCustomEdit* InnerEdit() const override { return fField; }
    TNuvSpeedBtn* UpBtn() const { return fUpBtn; }
    TNuvSpeedBtn* DownBtn() const { return fDownBtn; }

    // -- stepping
    Integer GetStep() const { return fStep; }
    void SetStep(Integer Value) { fStep = Value; }
    Integer GetPageStep() const { return fPageStep; }
    void SetPageStep(Integer Value) { fPageStep = Value; }
    bool GetWrap() const { return fWrap; }
    void SetWrap(bool Value) { fWrap = Value; }
    // Repeat interval of both buttons, in milliseconds.
    Cardinal GetInterval() const { return fInterval; }
    void SetInterval(Cardinal Value);
    bool GetArrows() const { return fArrows; }
    void SetArrows(bool Value);
    // Typing into the field; the arrows step either way.
    bool GetEditorEnabled() const { return fEditorEnabled; }
    void SetEditorEnabled(bool Value) { fEditorEnabled = Value; }
    // The click of the up button (Sender: the button): nothing when ReadOnly; else
    // OnUpClick, one Step up, OnAfterUpClick. StepDown mirrors it.
    void StepUp(TObject* Sender);
    void StepDown(TObject* Sender);

    // -- kept here and passed on to the field
    TAlignment GetAlignment() const { return fAlignment; }
    void SetAlignment(TAlignment Value);
    bool GetReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool Value);
    bool GetTabStop() const { return fTabStop; }
    void SetTabStop(bool Value);
    bool GetNull() const { return fNull; }
    void SetNull(bool Value);
    bool GetStoreValue() const { return fStoreValue; }
    void SetStoreValue(bool Value) { fStoreValue = Value; }
    bool ValueStored() const { return fStoreValue; }
    // The panel takes the field's height.
    bool GetAutoSize() const { return fAutoSize; }
    void SetAutoSize(bool Value);

    // -- read from and written to the field
    bool GetBlankWhenZero() const { return fField->GetBlankWhenZero(); }
    void SetBlankWhenZero(bool Value) { fField->SetBlankWhenZero(Value); }
    bool GetBlankWhenNull() const { return fField->GetBlankWhenNull(); }
    void SetBlankWhenNull(bool Value) { fField->SetBlankWhenNull(Value); }
    bool GetBlankIsNull() const { return fField->GetBlankIsNull(); }
    void SetBlankIsNull(bool Value) { fField->SetBlankIsNull(Value); }
    bool GetAllowKbdNull() const { return fField->GetAllowKbdNull(); }
    void SetAllowKbdNull(bool Value) { fField->SetAllowKbdNull(Value); }
    bool GetAutoSelect() const { return fField->GetAutoSelect(); }
    void SetAutoSelect(bool Value) { fField->SetAutoSelect(Value); }
    bool GetAutoSelectClick() const { return fField->GetAutoSelectClick(); }
    void SetAutoSelectClick(bool Value) { fField->SetAutoSelectClick(Value); }
    String GetNullStr() const { return fField->GetNullStr(); }
    void SetNullStr(const String& Value) { fField->SetNullStr(Value); }
    bool StoreNullStr() const { return fField->StoreNullStr(); }
    String GetAsString() { return GetText(); }
    void SetAsString(const String& Value) { SetText(Value); }
    bool IsClear() const { return fField->IsClear(); }
    void SelectNone() { fField->SelectNone(); }
    // True when the field has the focus.
    bool Focused() const { return fField && fField->Focused(); }

    // Reads the up button; writes both buttons and the field.
    bool GetEnabled() const;
    void SetEnabled(bool Value) override;
    void SetUICtrl(TNuvUICtrl* Value) override;
    void SetUIUsage(TNuvUIUsageTypes Value) override;
    // Flat buttons as the colour set in use says (the controller's when one with a
    // colour set is linked, else the field's own), then the field redraws.
    void Redraw() override;
    void ColorSetChanged() override;
    void NullChanged() override;
    // The focus goes to the field.
    void SetFocus() override;
    // In a Qt layout the spinner keeps its own size.
    QSize sizeHint() const override;

    // -- the value face (ValueFace.h; the kinds in TarvikQtValue.h): the value as the
    // spinner corrects it, invalid while null; a value written is corrected into range.
    QVariant FaceValue() override;
    void SetFaceValue(const QVariant& Value) override;
    void SetFaceNull(bool Value) override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // -- callbacks
    const TNotifyEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }
    const TNotifyEvent& GetOnUpClick() const { return fOnUpClick; }
    void SetOnUpClick(TNotifyEvent Value) { fOnUpClick = std::move(Value); }
    const TNotifyEvent& GetOnDownClick() const { return fOnDownClick; }
    void SetOnDownClick(TNotifyEvent Value) { fOnDownClick = std::move(Value); }
    const TNotifyEvent& GetOnAfterUpClick() const { return fOnAfterUpClick; }
    void SetOnAfterUpClick(TNotifyEvent Value) { fOnAfterUpClick = std::move(Value); }
    const TNotifyEvent& GetOnAfterDownClick() const { return fOnAfterDownClick; }
    void SetOnAfterDownClick(TNotifyEvent Value) { fOnAfterDownClick = std::move(Value); }
    // The field's Ctrl+N null request.
    const TNotifyEvent& GetOnNull() const { return fOnNull; }
    void SetOnNull(TNotifyEvent Value) { fOnNull = std::move(Value); }
    void SetOnSpecialColor(TNuvSpecialColorEvent Value);
    // On the panel and the field (read from the field).
    const TNotifyEvent& GetOnClick() const { return fField->GetOnClick(); }
    void SetOnClick(TNotifyEvent Value);
    const TNotifyEvent& GetOnDblClick() const { return fField->GetOnDblClick(); }
    void SetOnDblClick(TNotifyEvent Value);
    const TMouseEvent& GetOnMouseDown() const { return fField->GetOnMouseDown(); }
    void SetOnMouseDown(TMouseEvent Value);
    const TMouseEvent& GetOnMouseUp() const { return fField->GetOnMouseUp(); }
    void SetOnMouseUp(TMouseEvent Value);
    // On the panel, the field and both buttons.
    void SetOnMouseMove(TMouseMoveEvent Value);
    // On the field only.
    const TKeyEvent& GetOnKeyUp() const { return fField->GetOnKeyUp(); }
    void SetOnKeyUp(TKeyEvent Value) { fField->SetOnKeyUp(std::move(Value)); }

protected:
    // Creates-time wiring of the field the derived editor made (owned by the panel):
    // placed at the left, Width wide, right-justified, its callbacks bound here.
    void InitField(TNuvBaseEdit* Field, Integer Width);

    // -- the value, as the derived editor holds it
    // The value, corrected into [SpinMin, SpinMax] (the correction is written back).
    virtual Int64 SpinValue() = 0;
    // Shows V (within the bounds) in the field.
    virtual void SetSpinValue(Int64 V) = 0;
    virtual Int64 SpinMin() const = 0;
    virtual Int64 SpinMax() const = 0;
    // Whether a step first focuses the field (the number spinners do).
    virtual bool StepsTakeFocus() const { return false; }
    // The value SpinValue would give, without writing its correction back.
    virtual Int64 CorrectedSpinValue() = 0;
    // A spinner's value as Qt sees it (a qlonglong here).
    virtual QVariant SpinQtValue(Int64 V) const { return QVariant::fromValue<qlonglong>(V); }

    // The field got or lost the focus. Leaving corrects the value into range.
    virtual void EditEnter(TObject* Sender);
    virtual void EditExit(TObject* Sender);
    // The field's key-down and key-press.
    virtual void EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    virtual void EditKeyPress(TObject* Sender, Char& Key);

    void Resize() override;
    void Loaded() override;
    void FontChanged() override;
    void WMSetFocus() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void Layout();
    void Step(TObject* Sender, bool Up, Int64 Delta);
    void ToValue(Int64 V);
    void Unbind();

    TAlignment fAlignment = taRightJustify;
    bool fArrows = true;
    bool fEditorEnabled = true;
    Cardinal fInterval = 400;
    bool fNull = false;
    Integer fPageStep = 10;
    bool fReadOnly = false;
    bool fTabStop = true;
    Integer fStep = 1;
    bool fWrap = false;
    bool fStoreValue = true;
    bool fAutoSize = true;
    bool fInLayout = false;
    TNotifyEvent fOnChange, fOnDownClick, fOnNull, fOnUpClick, fOnAfterUpClick, fOnAfterDownClick;
    TNuvBaseEdit* fField = nullptr;
    TNuvSpeedBtn* fUpBtn = nullptr;
    TNuvSpeedBtn* fDownBtn = nullptr;
};

// ============================================================================
// TNuvBaseSpinEdit: a whole-number spinner between Min and Max (32-bit values, held in
// 64 bits so that steps are compared without overflow). Typed text that is no number,
// or a number beyond the bounds, is corrected into them when the field is left or the
// value is read; no error is raised.
class TNuvBaseSpinEdit : public TNuvSpinPanel {
public:
    explicit TNuvBaseSpinEdit(TComponent* AOwner = nullptr);

    TNuvIntEdit* ValueEdit() const { return fValueEdit; }

    // The field's number clamped to [Min, Max]; a clamped number is written back.
    virtual Integer GetValue();
    // Clamped to [Min, Max]; the field changes only when its number differs.
    void SetValue(Integer Value);

    Integer GetMax() const { return static_cast<Integer>(fMax); }
    // A maximum below the value lowers the value, one below Min moves Min along.
    virtual void SetMax(Integer Value);
    Integer GetMin() const { return static_cast<Integer>(fMin); }
    // A minimum above the value raises the value, one above Max moves Max along.
    virtual void SetMin(Integer Value);

    Integer GetMaxLength() const { return fValueEdit->GetMaxLength(); }
    void SetMaxLength(Integer Value) { fValueEdit->SetMaxLength(Value); }
    bool GetZeroPad() const { return fValueEdit->GetZeroPad(); }
    void SetZeroPad(bool Value) { fValueEdit->SetZeroPad(Value); }
    TNuvSeparatorStyle GetThousandSeparators() const { return fValueEdit->GetThousandSeparators(); }
    void SetThousandSeparators(TNuvSeparatorStyle Value) { fValueEdit->SetThousandSeparators(Value); }
    bool GetShowThousandSeparators() const { return fValueEdit->GetShowThousandSeparators(); }
    void SetShowThousandSeparators(bool Value) { fValueEdit->SetShowThousandSeparators(Value); }
    bool GetLakhFormatting() const { return fValueEdit->GetLakhFormatting(); }
    void SetLakhFormatting(bool Value) { fValueEdit->SetLakhFormatting(Value); }

protected:
    Int64 SpinValue() override { return GetValue(); }
    void SetSpinValue(Int64 V) override;
    Int64 SpinMin() const override { return fMin; }
    Int64 SpinMax() const override { return fMax; }
    bool StepsTakeFocus() const override { return true; }
    Int64 CorrectedSpinValue() override;
    // The corrected value is shown in the field's format (grouping, padding).
    void EditExit(TObject* Sender) override;
    // The bounds without the value's adjustment.
    void StoreBounds(Int64 Min, Int64 Max)
    {
        fMin = Min;
        fMax = Max;
    }

private:
    TNuvIntEdit* fValueEdit;
    Int64 fMax = 100;
    Int64 fMin = 0;
};

// ============================================================================
// TNuvIntSpinEdit: the integer spin edit, bounds 0..100 to start with.
class TNuvIntSpinEdit : public TNuvBaseSpinEdit {
public:
    using TNuvBaseSpinEdit::TNuvBaseSpinEdit;

    Integer GetAsInteger() { return GetValue(); }
    void SetAsInteger(Integer Value) { SetValue(Value); }
    // A bound other than the type's own end ends Unbounded.
    void SetMax(Integer Value) override;
    void SetMin(Integer Value) override;
    bool GetUnbounded() const { return fUnbounded; }
    // On: the bounds become the whole 32-bit range (the value is not redisplayed). Off
    // only clears the flag.
    void SetUnbounded(bool Value);

    const TNotifyEvent& GetOnSignChange() const { return TNuvCustomBtnPanel::GetOnSignChange(); }
    void SetOnSignChange(TNotifyEvent Value) { TNuvCustomBtnPanel::SetOnSignChange(std::move(Value)); }

private:
    bool fUnbounded = false;
};

} // namespace tarvik
