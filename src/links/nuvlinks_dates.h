#pragma once
// The links of the date and time editors, of the year, month and weekday spinners and of
// the month, weekday and time-zone pickers. The date and time links exchange the
// editor's text (read leniently, shown in the editor's form); the date-time link writes
// the regional default date-time text and reads it whole; the year spinner's link the
// year as decimal text; the month and weekday spinners' links and the pickers the
// selected entry's name.
#include "editors/TarvikDateTimeComboBox.h"
#include "editors/TarvikDateTimeEdit.h"
#include "editors/TarvikDateTimeSpinEdit.h"
#include "links/NuvEditorLink.h"
#include "links/nuvlinks_edits.h"

namespace tarvik {

// Compiled once, in nuvlinks_dates.cpp.
extern template class TNuvEditorLink<TNuvDateEdit>;
extern template class TNuvEditorLink<TNuvTimeEdit>;
extern template class TNuvEditorLink<TNuvDateTimeEdit>;
extern template class TNuvEditorLink<TNuvMonthComboBox, TNuvStartEditLink>;
extern template class TNuvEditorLink<TNuvDOWComboBox, TNuvStartEditLink>;
extern template class TNuvEditorLink<TNuvTZComboBox, TNuvStartEditLink>;
extern template class TNuvEditorLink<TNuvYearSpinEdit>;
extern template class TNuvEditorLink<TNuvMonthSpinEdit>;
extern template class TNuvEditorLink<TNuvDOWSpinEdit>;

// ============================================================================
// TNuvDateEditLink: the cell text is the date editor's text. The bounds and the display
// form go to each editor after the null state and the controller.
class TNuvDateEditLink : public TNuvEditorLink<TNuvDateEdit> {
public:
    using TNuvEditorLink::TNuvEditorLink;

    // Year bounds are 16-bit in the editor: values outside 0..65535 reach it clamped.
    Integer GetBoundLowerYear() const { return fBoundLowerYear; }
    void SetBoundLowerYear(Integer Value) { fBoundLowerYear = Value; }
    Integer GetBoundUpperYear() const { return fBoundUpperYear; }
    void SetBoundUpperYear(Integer Value) { fBoundUpperYear = Value; }
    bool GetBoundsYearEnabled() const { return fBoundsYearEnabled; }
    void SetBoundsYearEnabled(bool Value) { fBoundsYearEnabled = Value; }
    bool GetBoundsEnabled() const { return fBoundsEnabled; }
    void SetBoundsEnabled(bool Value) { fBoundsEnabled = Value; }
    TDateTime GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(TDateTime Value) { fBoundLower = Value; }
    TDateTime GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(TDateTime Value) { fBoundUpper = Value; }
    TNuvDateFormatType GetFormatDateType() const { return fFormatDateType; }
    void SetFormatDateType(TNuvDateFormatType Value) { fFormatDateType = Value; }
    const String& GetFormatDate() const { return fFormatDate; }
    void SetFormatDate(const String& Value) { fFormatDate = Value; }

protected:
    void ApplySettings(TNuvDateEdit& Edit) override;

private:
    Integer fBoundLowerYear = 0;
    Integer fBoundUpperYear = 0;
    bool fBoundsYearEnabled = false;
    bool fBoundsEnabled = false;
    TDateTime fBoundLower = 0;
    TDateTime fBoundUpper = 0;
    TNuvDateFormatType fFormatDateType = edfShortDate;
    String fFormatDate;
};

// ============================================================================
// TNuvTimeEditLink: the cell text is the time editor's text.
class TNuvTimeEditLink : public TNuvEditorLink<TNuvTimeEdit> {
public:
    using TNuvEditorLink::TNuvEditorLink;

    bool GetBoundsEnabled() const { return fBoundsEnabled; }
    void SetBoundsEnabled(bool Value) { fBoundsEnabled = Value; }
    TDateTime GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(TDateTime Value) { fBoundLower = Value; }
    TDateTime GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(TDateTime Value) { fBoundUpper = Value; }
    TNuvTimeFormatType GetFormatTimeType() const { return fFormatTimeType; }
    void SetFormatTimeType(TNuvTimeFormatType Value) { fFormatTimeType = Value; }
    const String& GetFormatTime() const { return fFormatTime; }
    void SetFormatTime(const String& Value) { fFormatTime = Value; }

protected:
    void ApplySettings(TNuvTimeEdit& Edit) override;

private:
    bool fBoundsEnabled = false;
    TDateTime fBoundLower = 0;
    TDateTime fBoundUpper = 0;
    TNuvTimeFormatType fFormatTimeType = etfShortTime;
    String fFormatTime;
};

// ============================================================================
// TNuvDateTimeEditLink: the date-time composite in a cell. Each edit starts on the
// link's own date and time; a non-empty cell replaces them with the date and time its
// text names (the whole text, as the regional default date-time form writes it; text
// that names none raises "'<text>' is not a valid date and time" and the edit does not
// start). The cell gets the value back in that form, and the empty text while the
// editor is null. The link's Null is not handed to the editor. The two parts share the
// cell's width.
class TNuvDateTimeEditLink : public TNuvEditorLink<TNuvDateTimeEdit> {
public:
    // Starts on today's date and the current time of day.
    explicit TNuvDateTimeEditLink(TComponent* AOwner);

    TNuvDateFormatType GetFormatDateType() const { return fFormatDateType; }
    void SetFormatDateType(TNuvDateFormatType Value) { fFormatDateType = Value; }
    TNuvTimeFormatType GetFormatTimeType() const { return fFormatTimeType; }
    void SetFormatTimeType(TNuvTimeFormatType Value) { fFormatTimeType = Value; }
    const String& GetFormatDate() const { return fFormatDate; }
    void SetFormatDate(const String& Value) { fFormatDate = Value; }
    const String& GetFormatTime() const { return fFormatTime; }
    void SetFormatTime(const String& Value) { fFormatTime = Value; }
    Word GetYear() const { return fYear; }
    void SetYear(Word Value) { fYear = Value; }
    Word GetMonth() const { return fMonth; }
    void SetMonth(Word Value) { fMonth = Value; }
    Word GetDay() const { return fDay; }
    void SetDay(Word Value) { fDay = Value; }
    Word GetHour() const { return fHour; }
    void SetHour(Word Value) { fHour = Value; }
    Word GetMinute() const { return fMinute; }
    void SetMinute(Word Value) { fMinute = Value; }
    Word GetSecond() const { return fSecond; }
    void SetSecond(Word Value) { fSecond = Value; }
    Word GetMillisecond() const { return fMillisecond; }
    void SetMillisecond(Word Value) { fMillisecond = Value; }

    void SetRect(TRect R) override;
    String GetEditorValue() override;
    void SetEditorValue(const String& S) override;

protected:
    void ApplySettings(TNuvDateTimeEdit& Edit) override;
    bool HandsNull() const override { return false; }

private:
    TNuvDateFormatType fFormatDateType = edfShortDate;
    TNuvTimeFormatType fFormatTimeType = etfShortTime;
    String fFormatDate, fFormatTime;
    Word fYear = 0, fMonth = 0, fDay = 0, fHour = 0, fMinute = 0, fSecond = 0, fMillisecond = 0;
};

// ============================================================================
// TNuvYearSpinEditLink: the cell holds the year as decimal text. An empty cell is year
// 0, which the spinner widens and clamps (1900 with YearCutOff 0). The link's Null and
// then its YearCutOff go to each editor.
class TNuvYearSpinEditLink : public TNuvBaseSpinEditLink<TNuvYearSpinEdit> {
public:
    using TNuvBaseSpinEditLink::TNuvBaseSpinEditLink;

    // Values outside 0..65535 reach the editor clamped.
    Integer GetYearCutOff() const { return fYearCutOff; }
    void SetYearCutOff(Integer Value) { fYearCutOff = Value; }

protected:
    void ApplySettings(TNuvYearSpinEdit& Edit) override;
    Integer EditorNumber(TNuvYearSpinEdit& Edit) override { return Edit.GetYear(); }
    void SetEditorNumber(TNuvYearSpinEdit& Edit, Integer Value) override;

private:
    Integer fYearCutOff = TwoDigitYearCutOff;
};

// TNuvMonthSpinEditLink: the cell holds the regional short month name. An empty cell
// opens on January whatever the link's Month (which each new editor shows until the
// cell is loaded); a text that names no month opens on January as well. The link's
// Null is not handed over.
class TNuvMonthSpinEditLink : public TNuvEditorLink<TNuvMonthSpinEdit> {
public:
    // Starts on the current month.
    explicit TNuvMonthSpinEditLink(TComponent* AOwner);

    Word GetMonth() const { return fMonth; }
    void SetMonth(Word Value) { fMonth = Value; }

    void CreateEditor(TWinControl* AParent) override;
    String GetEditorValue() override;
    void SetEditorValue(const String& S) override;

protected:
    void SetupEditor(TNuvMonthSpinEdit& Edit) override { Edit.SetHeight(0); }
    void ApplySettings(TNuvMonthSpinEdit& Edit) override { Edit.SetMonth(fMonth); }
    bool HandsNull() const override { return false; }

private:
    Word fMonth;
};

// TNuvDOWSpinEditLink: the same with the regional short weekday name; an empty cell
// opens on Sunday. DOW counts 1 = Sunday.
class TNuvDOWSpinEditLink : public TNuvEditorLink<TNuvDOWSpinEdit> {
public:
    // Starts on today's weekday.
    explicit TNuvDOWSpinEditLink(TComponent* AOwner);

    Integer GetDOW() const { return fDOW; }
    void SetDOW(Integer Value) { fDOW = Value; }

    void CreateEditor(TWinControl* AParent) override;
    String GetEditorValue() override;
    void SetEditorValue(const String& S) override;

protected:
    void SetupEditor(TNuvDOWSpinEdit& Edit) override { Edit.SetHeight(0); }
    void ApplySettings(TNuvDOWSpinEdit& Edit) override;
    bool HandsNull() const override { return false; }

private:
    Integer fDOW;
};

// ============================================================================
// The picker links: no Null; each edit selects the cell's entry.

// TNuvMonthComboBoxEditLink: the cell holds the long month name. An empty cell opens
// on the link's Month.
class TNuvMonthComboBoxEditLink : public TNuvEditorLink<TNuvMonthComboBox, TNuvStartEditLink> {
public:
    // Starts on the current month.
    explicit TNuvMonthComboBoxEditLink(TComponent* AOwner);

    Word GetMonth() const { return fMonth; }
    void SetMonth(Word Value) { fMonth = Value; }

    void CreateEditor(TWinControl* AParent) override;
    String GetEditorValue() override;
    void SetEditorValue(const String& S) override;

protected:
    void SetupEditor(TNuvMonthComboBox& Edit) override;
    void ApplySettings(TNuvMonthComboBox& Edit) override;

private:
    Word fMonth;
};

// TNuvDowComboBoxEditLink: the cell holds the long weekday name. An empty cell opens on
// the link's DOW (1 = Sunday).
class TNuvDowComboBoxEditLink : public TNuvEditorLink<TNuvDOWComboBox, TNuvStartEditLink> {
public:
    // Starts on today's weekday.
    explicit TNuvDowComboBoxEditLink(TComponent* AOwner);

    Integer GetDOW() const { return fDOW; }
    void SetDOW(Integer Value) { fDOW = Value; }

    void CreateEditor(TWinControl* AParent) override;
    String GetEditorValue() override;
    void SetEditorValue(const String& S) override;

protected:
    void SetupEditor(TNuvDOWComboBox& Edit) override;
    void ApplySettings(TNuvDOWComboBox& Edit) override;

private:
    Integer fDOW;
};

// TNuvTZComboBoxEditLink: the cell holds the zone's display name; a name that matches
// no zone leaves none selected, and the cell is then written empty.
class TNuvTZComboBoxEditLink : public TNuvEditorLink<TNuvTZComboBox, TNuvStartEditLink> {
public:
    using TNuvEditorLink::TNuvEditorLink;

    String GetEditorValue() override;
    void SetEditorValue(const String& S) override;
};

// What an empty month or weekday cell opens on, in every locale: January and Sunday,
// named by their regional short names (which always read back as that month and day).
String EmptyCellMonthName();
String EmptyCellDOWName();

} // namespace tarvik
