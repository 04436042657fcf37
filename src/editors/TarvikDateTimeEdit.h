#pragma once
// The date and time editors: this header gathers them.
//   TarvikCalendarEdit   TNuvYearEdit, TNuvMonthEdit, TNuvDOWEdit (one calendar number)
//   TarvikDateEdit       TNuvDateEdit, TNuvTimeEdit
//   here                 TNuvBaseDateTimeEdit / TNuvDateTimeEdit, a date part and a time
//                        part side by side on a borderless panel, edited as one value
#include "editors/TarvikCalendarEdit.h"
#include "editors/TarvikDateEdit.h"
#include "editors/TarvikPanel.h"

namespace tarvik {

// ============================================================================
// TNuvBaseDateTimeEdit: one date-time value in two parts. Tab and Shift+Tab move between
// the parts; a key-down of either part is reported through the panel's own OnKeyDown
// (and OnKeyUp), with the part as sender; the panel's OnExit fires only when the focus
// leaves the whole panel, after the part's own exit processing succeeded. Making either
// part null makes the whole value null; typing into a part of a null editor makes the
// value what is typed there, the other part left empty (an empty time is midnight).
//
// Leaving the panel with the date part emptied (and no zero-blanking that gives empty
// text a date of its own) makes the value null when the time part is empty too or was
// not typed into; a time typed to no date is refused with "Invalid Date" (or goes to
// OnDateConvertError) and the focus goes back to the date part: no date is made up.
class TNuvBaseDateTimeEdit : public TNuvUIClient<TNuvCustomPanel> {
    using Base = TNuvUIClient<TNuvCustomPanel>;

public:
    explicit TNuvBaseDateTimeEdit(TComponent* AOwner = nullptr);
    ~TNuvBaseDateTimeEdit() override;

    TNuvDateEdit* DateEdit() const { return fDateEdit; }
    TNuvTimeEdit* TimeEdit() const { return fTimeEdit; }

    // -- the value: the date part's date plus the time part's time of day. Setting the
    // current value to a non-null editor does nothing; any other makes it non-null.
    TDateTime GetAsDateTime();
    void SetAsDateTime(TDateTime Value);
    TFileTime GetAsFileTime();
    void SetAsFileTime(const TFileTime& Value);
    Word GetYear();
    void SetYear(Word Value);
    Word GetMonth();
    void SetMonth(Word Value);
    Word GetDay();
    void SetDay(Word Value);
    Word GetHour();
    void SetHour(Word Value);
    Word GetMinute();
    void SetMinute(Word Value);
    Word GetSecond();
    void SetSecond(Word Value);
    Word GetMillisecond();
    void SetMillisecond(Word Value);
    Word GetDOW();
    Word GetISO_DOW();
    String GetShortMonth();
    String GetLongMonth();
    String GetShortDOW();
    String GetLongDOW();
    // The parts' texts, trimmed; DateTimeStr joins them with one blank (none when the
    // time part is empty).
    String DateStr() const;
    String TimeStr() const;
    String DateTimeStr() const;
    void Now();
    void Clear();
    void Redraw() override;
    bool GetConvertOK() const;

    // Calendar steps of the date part (the time is untouched), and clock steps that move
    // the date when the time passes midnight.
    void AddDays(Integer N);
    void AddWeeks(Integer N);
    void AddMonths(Integer N);
    void AddQuarters(Integer N);
    void AddSemesters(Integer N);
    void AddYears(Integer N);
    void SubtractDays(Integer N);
    void SubtractWeeks(Integer N);
    void SubtractMonths(Integer N);
    void SubtractQuarters(Integer N);
    void SubtractSemesters(Integer N);
    void SubtractYears(Integer N);
    void AddHours(Extended N);
    void AddMinutes(Extended N);
    void AddSeconds(Extended N);
    void SubtractHours(Extended N);
    void SubtractMinutes(Extended N);
    void SubtractSeconds(Extended N);

    // -- null state
    bool GetNull() const { return fNull; }
    void SetNull(bool Value);
    String GetNullStr() const;
    void SetNullStr(const String& Value);

    // -- layout
    Integer GetDateWidth() const { return fDateWidth; }
    void SetDateWidth(Integer Value);
    Integer GetTimeWidth() const { return fTimeWidth; }
    void SetTimeWidth(Integer Value);
    Integer GetGap() const { return fGap; }
    void SetGap(Integer Value);
    bool GetAutoSize() const { return fAutoSize; }
    void SetAutoSize(bool Value);

    // -- settings kept here and copied to both parts
    TAlignment GetAlignment() const { return fAlignment; }
    void SetAlignment(TAlignment Value);
    bool GetReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool Value);
    bool GetTabStop() const { return fTabStop; }
    void SetTabStop(bool Value);
    bool GetIgnoreConvertError() const { return fIgnoreConvertError; }
    void SetIgnoreConvertError(bool Value);
    bool GetStoreValue() const { return fStoreValue; }
    void SetStoreValue(bool Value) { fStoreValue = Value; }
    bool ValueStored() const { return fStoreValue; }

    // -- settings of the parts (read from the date part, written to both)
    bool GetBlankWhenZero() const;
    void SetBlankWhenZero(bool Value);
    bool GetBlankWhenNull() const;
    void SetBlankWhenNull(bool Value);
    bool GetAllowKbdNull() const;
    void SetAllowKbdNull(bool Value);
    bool GetAutoSelect() const;
    void SetAutoSelect(bool Value);
    bool GetAutoSelectClick() const;
    void SetAutoSelectClick(bool Value);
    // The date part's; switching it on also blanks a zero time.
    bool GetBlankWhenFileTimeIsZero() const;
    void SetBlankWhenFileTimeIsZero(bool Value);
    TNuvDateFormatType GetFormatDateType() const;
    void SetFormatDateType(TNuvDateFormatType Value);
    String GetFormatDate() const;
    void SetFormatDate(const String& Value);
    TNuvTimeFormatType GetFormatTimeType() const;
    void SetFormatTimeType(TNuvTimeFormatType Value);
    String GetFormatTime() const;
    void SetFormatTime(const String& Value);
    bool GetNumericTimeOnly() const;
    void SetNumericTimeOnly(bool Value);
    bool GetAMPMAllowFirst() const;
    void SetAMPMAllowFirst(bool Value);
    // The date part's colour set; the time part follows it.
    TNuvEditColorSet* GetColorSet() const;
    void SetColorSet(const TNuvEditColorSet* Value);
    bool GetEnabled() const;
    void SetEnabled(bool Value) override;
    void SetUICtrl(TNuvUICtrl* Value) override;
    void SetUIUsage(TNuvUIUsageTypes Value) override;

    // True when either part has the focus.
    bool Focused() const;
    // In a Qt layout the composite keeps its own size: the parts' widths and the date
    // part's height.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The focus goes to the date part.
    void SetFocus() override;

    // -- the value face (ValueFace.h): a QDateTime in local time; invalid while null.
    QVariant FaceValue() override;
    void SetFaceValue(const QVariant& Value) override;
    bool FaceAcceptable() override;
    void SetFaceNull(bool Value) override;

    // -- callbacks
    const TNuvChangeEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNuvChangeEvent Value) { fOnChange = std::move(Value); }
    const TNotifyEvent& GetOnDateExit() const { return fOnDateExit; }
    void SetOnDateExit(TNotifyEvent Value) { fOnDateExit = std::move(Value); }
    const TNotifyEvent& GetOnTimeExit() const { return fOnTimeExit; }
    void SetOnTimeExit(TNotifyEvent Value) { fOnTimeExit = std::move(Value); }
    const TNotifyEvent& GetOnNullChange() const { return fOnNullChange; }
    void SetOnNullChange(TNotifyEvent Value) { fOnNullChange = std::move(Value); }
    // Set on both parts as well.
    const TNotifyEvent& GetOnNull() const { return fOnNull; }
    void SetOnNull(TNotifyEvent Value);
    const TNuvConvertErrorEvent& GetOnDateConvertError() const { return fOnDateConvertError; }
    void SetOnDateConvertError(TNuvConvertErrorEvent Value);
    const TNuvConvertErrorEvent& GetOnTimeConvertError() const { return fOnTimeConvertError; }
    void SetOnTimeConvertError(TNuvConvertErrorEvent Value);
    const TNuvExitStartEvent& GetOnDateExitStart() const { return fOnDateExitStart; }
    void SetOnDateExitStart(TNuvExitStartEvent Value);
    const TNuvExitStartEvent& GetOnTimeExitStart() const { return fOnTimeExitStart; }
    void SetOnTimeExitStart(TNuvExitStartEvent Value);
    void SetOnSpecialColor(TNuvSpecialColorEvent Value);

protected:
    void Loaded() override;
    void Resize() override;
    void FontChanged() override;
    void WMSetFocus() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DoEnter() override;
    void DoExit() override;

    // Part events.
    virtual void PartKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    virtual void PartKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    virtual void PartChange(TObject* Sender);
    virtual void DateExit(TObject* Sender);
    virtual void TimeExit(TObject* Sender);
    virtual void PartNullChange(TObject* Sender);

private:
    void ColorSetOfDateChanged(TObject* Sender);
    void Layout();
    void Unbind(TNuvCustomEdit* Part);
    // Typed (a key or a paste) into Part of a null editor: the editor leaves the null
    // state and the other part is emptied.
    void LeaveNullFrom(TNuvCustomEdit* Part);
    // The date part shows no date: blank text that no blanking setting reads as a date,
    // or the null state blank-is-null gave it on its own exit.
    bool DateEmptied() const;

    TAlignment fAlignment = taLeftJustify;
    Integer fDateWidth = 71;
    Integer fGap = 5;
    bool fIgnoreConvertError = false;
    bool fReadOnly = false;
    bool fTabStop = true;
    Integer fTimeWidth = 71;
    bool fStoreValue = true;
    bool fAutoSize = true;
    bool fUpdating = false;
    bool fNull = false;
    bool fInLayout = false;
    // The time part was edited by the user since the focus entered the panel.
    bool fTimeTyped = false;
    TNuvChangeEvent fOnChange;
    TNuvConvertErrorEvent fOnDateConvertError, fOnTimeConvertError;
    TNuvExitStartEvent fOnDateExitStart, fOnTimeExitStart;
    TNotifyEvent fOnNull, fOnDateExit, fOnTimeExit, fOnNullChange;
    TNuvDateEdit* fDateEdit = nullptr;
    TNuvTimeEdit* fTimeEdit = nullptr;
};

// ============================================================================
// TNuvDateTimeEdit: the form of the composite that the date-time link puts in a cell.
// OnKeyPress goes to both parts; the mouse callbacks to both parts and the panel.
class TNuvDateTimeEdit : public TNuvBaseDateTimeEdit {
public:
    using TNuvBaseDateTimeEdit::TNuvBaseDateTimeEdit;

    void SetOnKeyPress(TKeyPressEvent Value);
    void SetOnClick(TNotifyEvent Value);
    void SetOnDblClick(TNotifyEvent Value);
    void SetOnMouseDown(TMouseEvent Value);
    void SetOnMouseUp(TMouseEvent Value);
    void SetOnMouseMove(TMouseMoveEvent Value);
};

} // namespace tarvik
