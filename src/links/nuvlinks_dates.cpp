/*
 * Compiles the date and time link template instances once and implements how each link hands its
 * settings to a new editor and exchanges the cell text with it. ApplySettings copies the link's
 * stored values onto the editor, squeezing Integer settings into 16 bits through WordBound. The
 * month and weekday CreateEditor overrides let the template build the editor, then set the link's
 * month or weekday again. GetEditorValue falls back to the original cell text when there is no
 * editor; SetEditorValue either skips empty text or swaps it for the January or Sunday name. The
 * date-time link also splits the cell width between its date and time parts.
 */
#include "links/nuvlinks_dates.h"
#include "compute/TarvikDateTime.h"
#include <algorithm>

namespace tarvik {

template class TNuvEditorLink<TNuvDateEdit>;
template class TNuvEditorLink<TNuvTimeEdit>;
template class TNuvEditorLink<TNuvDateTimeEdit>;
template class TNuvEditorLink<TNuvMonthComboBox, TNuvStartEditLink>;
template class TNuvEditorLink<TNuvDOWComboBox, TNuvStartEditLink>;
template class TNuvEditorLink<TNuvTZComboBox, TNuvStartEditLink>;
template class TNuvEditorLink<TNuvYearSpinEdit>;
template class TNuvEditorLink<TNuvMonthSpinEdit>;
template class TNuvEditorLink<TNuvDOWSpinEdit>;

namespace {

// Clamps before the cast so the value cannot wrap: -5 becomes 0 and 70000 becomes 65535.
Word WordBound(Integer Value)
{
    return static_cast<Word>(std::clamp<Integer>(Value, 0, 65535));
}

// The weekday as the picker takes it; one outside 0..7 is one the picker ignores.
Word PickerDOW(Integer Value)
{
    return static_cast<Word>(Value >= 0 && Value <= 7 ? Value : 8);
}

} // namespace

// ============================================================================
// TNuvDateEditLink

void TNuvDateEditLink::ApplySettings(TNuvDateEdit& Edit)
{
    Edit.SetBoundLowerYear(WordBound(fBoundLowerYear));
    Edit.SetBoundUpperYear(WordBound(fBoundUpperYear));
    Edit.SetBoundLower(fBoundLower);
    Edit.SetBoundUpper(fBoundUpper);
    Edit.SetBoundsEnabled(fBoundsEnabled);
    Edit.SetBoundsYearEnable(fBoundsYearEnabled);
    Edit.SetFormatType(fFormatDateType);
    Edit.SetFormat(fFormatDate);
}

// ============================================================================
// TNuvTimeEditLink

void TNuvTimeEditLink::ApplySettings(TNuvTimeEdit& Edit)
{
    Edit.SetBoundLower(fBoundLower);
    Edit.SetBoundUpper(fBoundUpper);
    Edit.SetBoundsEnabled(fBoundsEnabled);
    Edit.SetFormatType(fFormatTimeType);
    Edit.SetFormat(fFormatTime);
}

// ============================================================================
// TNuvDateTimeEditLink

TNuvDateTimeEditLink::TNuvDateTimeEditLink(TComponent* AOwner) : TNuvEditorLink(AOwner)
{
    // The date and time are read once, here, so every later editor gets this moment unless the
    // setters change it.
    DecodeDateWord(TodayDate(), fYear, fMonth, fDay);
    DecodeTime(tarvik::Time(), fHour, fMinute, fSecond, fMillisecond);
}

void TNuvDateTimeEditLink::ApplySettings(TNuvDateTimeEdit& Edit)
{
    Edit.SetFormatDateType(fFormatDateType);
    Edit.SetFormatTimeType(fFormatTimeType);
    Edit.SetFormatDate(fFormatDate);
    Edit.SetFormatTime(fFormatTime);
    // The first day of the month first, so that no month or year refuses the day.
    Edit.SetDay(1);
    Edit.SetMonth(fMonth);
    Edit.SetYear(fYear);
    // Example: with the editor on 31 January and the link on 29 February 2024, the steps run day
    // 1, February, 2024, then day 29.
    Edit.SetDay(fDay);
    Edit.SetHour(fHour);
    Edit.SetMinute(fMinute);
    Edit.SetSecond(fSecond);
    Edit.SetMillisecond(fMillisecond);
}

void TNuvDateTimeEditLink::SetRect(TRect R)
{
    TNuvEditorLink::SetRect(R);
    if (!fEdit) return;
    // The parts share the cell, so the editor covers it as every cell editor does.
    const Integer width = R.Width() - (GetHost() ? GetHost()->GetGridLineWidth() : 1);
    const Integer room = std::max<Integer>(width - fEdit->GetGap(), 0);
    // Example: a cell 201 wide with a grid line of 1 and a gap of 4 leaves room 196, split 98 and
    // 98; a room of 197 gives the date 99 and the time 98. A gap wider than the cell leaves both
    // parts 0 wide.
    const Integer date = (room + 1) / 2;
    fEdit->SetDateWidth(date);
    fEdit->SetTimeWidth(room - date);
}

String TNuvDateTimeEditLink::GetEditorValue()
{
    // With no editor, the cell gets back the text it had, so nothing changes.
    if (!fEdit) return GetOriginalText();
    // A null editor holds no date and time: the cell is left empty.
    if (fEdit->GetNull()) return String();
    // Written in the regional default form, which SetEditorValue reads back whole with
    // StrToDateTime.
    return DateTimeToStr(fEdit->GetAsDateTime());
}

void TNuvDateTimeEditLink::SetEditorValue(const String& S)
{
    // An empty cell keeps the link's own date and time. The whole text is read: the
    // regional default form may be longer than 19 characters ("2/24/2005 2:52:51 PM").
    if (!fEdit || S.empty()) return;
    fEdit->SetAsDateTime(StrToDateTime(S));
}

// ============================================================================
// TNuvYearSpinEditLink

void TNuvYearSpinEditLink::ApplySettings(TNuvYearSpinEdit& Edit)
{
    Edit.SetYearCutOff(WordBound(fYearCutOff));
}

void TNuvYearSpinEditLink::SetEditorNumber(TNuvYearSpinEdit& Edit, Integer Value)
{
    // The spin base passes 0 for an empty cell; a value outside 0..65535 is clamped first.
    Edit.SetYear(WordBound(Value));
}

// ============================================================================
// TNuvMonthSpinEditLink

TNuvMonthSpinEditLink::TNuvMonthSpinEditLink(TComponent* AOwner) : TNuvEditorLink(AOwner), fMonth(ThisMonth()) {}

void TNuvMonthSpinEditLink::CreateEditor(TWinControl* AParent)
{
    // The template builds the editor first, and only then is the link's Month set, so the editor
    // shows it until SetEditorValue loads the cell.
    TNuvEditorLink::CreateEditor(AParent);
    if (fEdit) fEdit->SetMonth(fMonth);
}

String TNuvMonthSpinEditLink::GetEditorValue()
{
    return fEdit ? fEdit->GetMonthShort() : GetOriginalText();
}

void TNuvMonthSpinEditLink::SetEditorValue(const String& S)
{
    if (!fEdit) return;
    // Empty text is swapped for January's regional name, so an empty cell opens on January
    // whatever Month the editor was showing.
    fEdit->SetMonthShort(S.empty() ? EmptyCellMonthName() : S);
    // A text that names no month shows the January it will be stored as.
    fEdit->GetMonth();
}

// ============================================================================
// TNuvDOWSpinEditLink

TNuvDOWSpinEditLink::TNuvDOWSpinEditLink(TComponent* AOwner) : TNuvEditorLink(AOwner), fDOW(ThisDayOfWeek()) {}

void TNuvDOWSpinEditLink::CreateEditor(TWinControl* AParent)
{
    TNuvEditorLink::CreateEditor(AParent);
    // The link's DOW is applied again once the template has built the editor, as the month links
    // do with their Month.
    if (fEdit) ApplySettings(*fEdit);
}

void TNuvDOWSpinEditLink::ApplySettings(TNuvDOWSpinEdit& Edit)
{
    // Clamped rather than checked: a DOW of -1 reaches the editor as 0.
    Edit.SetDOW(WordBound(fDOW));
}

String TNuvDOWSpinEditLink::GetEditorValue()
{
    return fEdit ? fEdit->GetDOWShort() : GetOriginalText();
}

void TNuvDOWSpinEditLink::SetEditorValue(const String& S)
{
    if (!fEdit) return;
    // Empty text becomes Sunday's regional name.
    fEdit->SetDOWShort(S.empty() ? EmptyCellDOWName() : S);
    // A text that names no weekday shows the Sunday it will be stored as.
    fEdit->GetDOW();
}

// ============================================================================
// TNuvMonthComboBoxEditLink

TNuvMonthComboBoxEditLink::TNuvMonthComboBoxEditLink(TComponent* AOwner)
    : TNuvEditorLink(AOwner), fMonth(ThisMonth())
{
}

void TNuvMonthComboBoxEditLink::SetupEditor(TNuvMonthComboBox& Edit)
{
    // Each new picker starts on its first entry; CreateEditor then moves it to the link's Month.
    Edit.SetItemIndex(0);
}

void TNuvMonthComboBoxEditLink::CreateEditor(TWinControl* AParent)
{
    TNuvEditorLink::CreateEditor(AParent);
    if (fEdit) fEdit->SetMonth(fMonth);
}

void TNuvMonthComboBoxEditLink::ApplySettings(TNuvMonthComboBox& Edit)
{
    Edit.SetMonth(fMonth);
}

String TNuvMonthComboBoxEditLink::GetEditorValue()
{
    return fEdit ? fEdit->GetMonthLong() : GetOriginalText();
}

void TNuvMonthComboBoxEditLink::SetEditorValue(const String& S)
{
    // Empty text is skipped, so the picker stays on the Month that CreateEditor set.
    if (fEdit && !S.empty()) fEdit->SetMonthLong(S);
}

// ============================================================================
// TNuvDowComboBoxEditLink

TNuvDowComboBoxEditLink::TNuvDowComboBoxEditLink(TComponent* AOwner)
    : TNuvEditorLink(AOwner), fDOW(ThisDayOfWeek())
{
}

void TNuvDowComboBoxEditLink::SetupEditor(TNuvDOWComboBox& Edit)
{
    Edit.SetItemIndex(0);
}

void TNuvDowComboBoxEditLink::CreateEditor(TWinControl* AParent)
{
    TNuvEditorLink::CreateEditor(AParent);
    // Example: a DOW of 3 is passed as 3, while 12 or -1 becomes 8.
    if (fEdit) fEdit->SetDOW(PickerDOW(fDOW));
}

void TNuvDowComboBoxEditLink::ApplySettings(TNuvDOWComboBox& Edit)
{
    Edit.SetDOW(PickerDOW(fDOW));
}

String TNuvDowComboBoxEditLink::GetEditorValue()
{
    return fEdit ? fEdit->GetDOWLong() : GetOriginalText();
}

void TNuvDowComboBoxEditLink::SetEditorValue(const String& S)
{
    // Empty text is skipped, so the picker keeps the link's DOW.
    if (fEdit && !S.empty()) fEdit->SetDOWLong(S);
}

// ============================================================================
// TNuvTZComboBoxEditLink

String TNuvTZComboBoxEditLink::GetEditorValue()
{
    if (!fEdit) return GetOriginalText();
    // A negative index means no zone is selected, and the cell is then written empty.
    const Integer index = fEdit->GetItemIndex();
    return index < 0 ? String() : fEdit->GetItems()->Get(index);
}

void TNuvTZComboBoxEditLink::SetEditorValue(const String& S)
{
    if (fEdit && !S.empty()) fEdit->SetDisplayName(S);
}

// ============================================================================

String EmptyCellMonthName()
{
    const String& name = FormatSettings.ShortMonthNames[0];
    // Falls back to the long January name when the locale has no short one.
    return name.empty() ? FormatSettings.LongMonthNames[0] : name;
}

String EmptyCellDOWName()
{
    const String& name = FormatSettings.ShortDayNames[0];
    // The same fallback, for Sunday.
    return name.empty() ? FormatSettings.LongDayNames[0] : name;
}

} // namespace tarvik
