/*
 * Joins a date part and a time part side by side in a panel, sized from fDateWidth, fGap and
 * fTimeWidth. The panel receives each part's change, key, exit, null and colour-set events. It
 * re-raises them through its own handlers, which keeps the two parts in one null state (fNull),
 * with fUpdating stopping its own part updates from coming back as user actions. Value getters
 * join the date and time parts, and setters split a value into them. Most settings are written to
 * both parts and read back from the date part.
 */
#include "editors/TarvikDateTimeEdit.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikDateTime.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include <cmath>

namespace tarvik {

namespace {
// Starting height of both parts and the panel, before Layout or auto-size replaces it.
constexpr Integer kPartHeight = 21;
} // namespace

// ============================================================================
// TNuvBaseDateTimeEdit

TNuvBaseDateTimeEdit::TNuvBaseDateTimeEdit(TComponent* AOwner) : Base(AOwner)
{
    fDateEdit = new TNuvDateEdit(this);
    fDateEdit->SetParent(this);
    fDateEdit->SetParentFont(true);
    fDateEdit->SetBounds(0, 0, fDateWidth, kPartHeight);
    fDateEdit->SetAlignment(taLeftJustify);
    fDateEdit->SetTabOrder(0);

    fTimeEdit = new TNuvTimeEdit(this);
    fTimeEdit->SetParent(this);
    fTimeEdit->SetParentFont(true);
    // The time part begins after the date part and the gap, and takes tab order 1 so Tab runs date
    // then time.
    fTimeEdit->SetBounds(fDateWidth + fGap, 0, fTimeWidth, kPartHeight);
    fTimeEdit->SetAlignment(taLeftJustify);
    fTimeEdit->SetTabOrder(1);
    // Both parts use the date part's special-colour handler.
    fTimeEdit->SetOnSpecialColor(fDateEdit->GetOnSpecialColor());

    for (TNuvCustomEdit* part : {static_cast<TNuvCustomEdit*>(fDateEdit), static_cast<TNuvCustomEdit*>(fTimeEdit)}) {
        // These handlers capture this; the destructor clears them through Unbind before the parts
        // are deleted.
        part->SetOnChange([this](TObject* Sender) { PartChange(Sender); });
        part->SetOnKeyUp([this](TObject* Sender, Word& Key, TShiftState Shift) { PartKeyUp(Sender, Key, Shift); });
        part->SetOnKeyDown([this](TObject* Sender, Word& Key, TShiftState Shift) { PartKeyDown(Sender, Key, Shift); });
        part->SetOnNullChange([this](TObject* Sender) { PartNullChange(Sender); });
        // Tab is the composite's: it moves between the parts (PartKeyDown).
        part->SetWantTabs(true);
    }
    fDateEdit->SetOnExit([this](TObject* Sender) { DateExit(Sender); });
    fTimeEdit->SetOnExit([this](TObject* Sender) { TimeExit(Sender); });
    // Only the user's edits: what code writes into the time part is no typed time.
    QObject::connect(fTimeEdit, &QLineEdit::textEdited, this, [this](const QString&) { fTimeTyped = true; });
    // Colour-set changes of the date part are the only ones followed; ColorSetOfDateChanged copies
    // them to the time part.
    fDateEdit->SetOnColorSetChange([this](TObject* Sender) { ColorSetOfDateChanged(Sender); });

    SetHeight(kPartHeight);
    SetWidth(fDateWidth + fTimeWidth + fGap);
    SetBevelOuter(bvNone);
    // The panel itself takes no tab stop; focus lands on the parts.
    TNuvCustomPanel::SetTabStop(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // A new editor is not null and starts at TodayDate() and the value of Time().
    fDateEdit->SetDate(TodayDate());
    fTimeEdit->SetAsTime(tarvik::Time());
}

TNuvBaseDateTimeEdit::~TNuvBaseDateTimeEdit()
{
    // Marks destruction first, so Layout and SetUICtrl, which check Destroying(), leave the parts
    // alone from here on.
    BeginDestroy();
    Unbind(fTimeEdit);
    Unbind(fDateEdit);
    // Handlers are cleared before deleting, and each field is nulled before its part is freed. Any
    // notice or Notification during the delete then finds the field already null.
    delete std::exchange(fTimeEdit, nullptr);
    delete std::exchange(fDateEdit, nullptr);
}

void TNuvBaseDateTimeEdit::Unbind(TNuvCustomEdit* Part)
{
    // A part already freed elsewhere (its field nulled by Notification) is skipped.
    if (!Part) return;
    Part->SetOnChange(nullptr);
    Part->SetOnKeyUp(nullptr);
    Part->SetOnKeyDown(nullptr);
    Part->SetOnExit(nullptr);
    Part->SetOnColorSetChange(nullptr);
    Part->SetOnNullChange(nullptr);
}

void TNuvBaseDateTimeEdit::Notification(TComponent* AComponent, TOperation Operation)
{
    Base::Notification(AComponent, Operation);
    if (Operation != opRemove || !AComponent) return;
    // A part freed by someone else is never touched again.
    if (AComponent == static_cast<TComponent*>(fDateEdit)) fDateEdit = nullptr;
    if (AComponent == static_cast<TComponent*>(fTimeEdit)) fTimeEdit = nullptr;
}

// -- layout

void TNuvBaseDateTimeEdit::Layout()
{
    // fInLayout stops re-entry, because resizing the panel here can call Resize and so Layout
    // again. Missing parts or destruction skip the whole layout.
    if (fInLayout || !fDateEdit || !fTimeEdit || Destroying()) return;
    TFlagScope busy(fInLayout);
    // For example, with date width 80, gap 4 and time width 60, the client width is 144, the time
    // part starts at x 84, and both parts take the client height.
    SetClientWidth(fDateWidth + fGap + fTimeWidth);
    if (fAutoSize) SetHeight(fDateEdit->GetHeight());
    const Integer h = GetClientHeight();
    fDateEdit->SetBounds(0, 0, fDateWidth, h);
    fTimeEdit->SetBounds(fDateWidth + fGap, 0, fTimeWidth, h);
}

void TNuvBaseDateTimeEdit::Resize()
{
    Layout();
    Base::Resize();
}

void TNuvBaseDateTimeEdit::Loaded()
{
    Base::Loaded();
    Layout();
}

void TNuvBaseDateTimeEdit::SetDateWidth(Integer Value)
{
    if (Value == fDateWidth) return;
    // The width grows by the change alone: date width 80 to 100 widens the panel by 20, and keeps
    // any extra width it had. updateGeometry lets layouts read the new sizeHint.
    const Integer delta = Value - fDateWidth;
    fDateWidth = Value;
    SetWidth(GetWidth() + delta);
    updateGeometry();
    Layout();
}

void TNuvBaseDateTimeEdit::SetTimeWidth(Integer Value)
{
    if (Value == fTimeWidth) return;
    const Integer delta = Value - fTimeWidth;
    fTimeWidth = Value;
    SetWidth(GetWidth() + delta);
    updateGeometry();
    Layout();
}

void TNuvBaseDateTimeEdit::SetGap(Integer Value)
{
    if (Value == fGap) return;
    const Integer delta = Value - fGap;
    fGap = Value;
    SetWidth(GetWidth() + delta);
    updateGeometry();
    Layout();
}

void TNuvBaseDateTimeEdit::SetAutoSize(bool Value)
{
    if (Value == fAutoSize) return;
    fAutoSize = Value;
    fDateEdit->SetAutoSize(Value);
    fTimeEdit->SetAutoSize(Value);
    FontChanged();
}

void TNuvBaseDateTimeEdit::FontChanged()
{
    Base::FontChanged();
    if (!fDateEdit || !fTimeEdit) return;
    // The parts take the composite's font again.
    for (TNuvCustomEdit* part : {static_cast<TNuvCustomEdit*>(fDateEdit), static_cast<TNuvCustomEdit*>(fTimeEdit)}) {
        part->SetParentFont(false);
        part->SetParentFont(true);
    }
    // With auto-size on, the panel height follows the date part's height under the new font.
    if (fAutoSize) SetHeight(fDateEdit->GetHeight());
}

QSize TNuvBaseDateTimeEdit::sizeHint() const
{
    // The hint width always equals the parts' widths plus the gap; the height comes from the date
    // part only when auto-sizing.
    const Integer h = fAutoSize && fDateEdit ? fDateEdit->GetHeight() : GetHeight();
    return QSize(fDateWidth + fGap + fTimeWidth, h);
}

// -- focus and keys

bool TNuvBaseDateTimeEdit::Focused() const
{
    return (fDateEdit && fDateEdit->Focused()) || (fTimeEdit && fTimeEdit->Focused());
}

void TNuvBaseDateTimeEdit::SetFocus()
{
    // Focus goes to the date part when it can take it; otherwise the panel itself is focused.
    if (fDateEdit && fDateEdit->CanFocus())
        fDateEdit->SetFocus();
    else
        Base::SetFocus();
}

void TNuvBaseDateTimeEdit::WMSetFocus()
{
    Base::WMSetFocus();
    if (fDateEdit && fDateEdit->CanFocus()) fDateEdit->Widget()->setFocus(Qt::OtherFocusReason);
}

void TNuvBaseDateTimeEdit::DoEnter()
{
    // Clears the mark on entry, so DoExit counts only times typed during this visit.
    fTimeTyped = false;
    Base::DoEnter();
}

bool TNuvBaseDateTimeEdit::DateEmptied() const
{
    // Returns false when the editor is already null or has no date part. With a blank-when-zero
    // option, blank text stands for a zero date, not for an emptied one.
    if (fNull || !fDateEdit) return false;
    // Emptied with blank-is-null, the part went null quietly on its own exit.
    if (fDateEdit->GetNull()) return true;
    if (fDateEdit->GetBlankWhenFileTimeIsZero() || fDateEdit->GetBlankWhenZero()) return false;
    return TrimText(fDateEdit->WindowText()).empty();
}

void TNuvBaseDateTimeEdit::DoExit()
{
    // Applies only when the date was emptied during the visit; otherwise the exit goes ahead
    // unchanged.
    if (fTimeEdit && DateEmptied()) {
        if (fTimeTyped && !TrimText(fTimeEdit->WindowText()).empty()) {
            // A time typed to no date: refused like a date that is no date, and the
            // panel is not left (no OnExit).
            FocusBackOn(*fDateEdit);
            // Without a date-error handler this throws. With one, the handler gets the date part
            // and its text. In both cases Base::DoExit is never reached.
            if (!fOnDateConvertError) throw EConvertError(Msg(TNuvMsg::InvalidDate));
            fOnDateConvertError(fDateEdit, fDateEdit->GetText());
            return;
        }
        // Emptied: no date and time at all.
        SetNull(true);
        // The null event is not raised while loading.
        if (!IsLoading() && fOnNullChange) fOnNullChange(this);
    }
    Base::DoExit();
}

void TNuvBaseDateTimeEdit::PartKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    RoutePartKeyDown(GetOnKeyDown(), {fDateEdit, fTimeEdit}, Sender, Key, Shift);
}

void TNuvBaseDateTimeEdit::PartKeyUp(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (const TKeyEvent& handler = GetOnKeyUp()) handler(Sender, Key, Shift);
}

void TNuvBaseDateTimeEdit::PartChange(TObject* Sender)
{
    // A paste into a null part leaves the part's null state without a notice.
    if (fNull && !fUpdating)
        if (auto* part = dynamic_cast<TNuvCustomEdit*>(Sender); part && !part->GetNull()) LeaveNullFrom(part);
    ValueNotice();
    // The handler gets 0 when the date part changed and 1 otherwise, that is, for the time part.
    if (fOnChange) fOnChange(this, Sender == fDateEdit ? 0 : 1);
}

void TNuvBaseDateTimeEdit::DateExit(TObject* Sender)
{
    if (fOnDateExit) fOnDateExit(Sender);
}

void TNuvBaseDateTimeEdit::TimeExit(TObject* Sender)
{
    if (fOnTimeExit) fOnTimeExit(Sender);
}

void TNuvBaseDateTimeEdit::ColorSetOfDateChanged(TObject*)
{
    // The time part copies the date part's colour set even while loading, but no event fires then.
    if (!IsLoading() && fOnColorSetChange) fOnColorSetChange(this);
    if (fDateEdit && fTimeEdit) fTimeEdit->SetColorSet(fDateEdit->GetColorSet());
}

// -- null

void TNuvBaseDateTimeEdit::PartNullChange(TObject* Sender)
{
    // fUpdating is set while the panel itself sets the parts' null state, so those calls do not
    // come back here as user changes.
    if (fUpdating || !fDateEdit || !fTimeEdit) return;
    // A key typed into a part of a null editor: what is typed is the value.
    if (fNull)
        if (auto* part = dynamic_cast<TNuvCustomEdit*>(Sender); part && !part->GetNull()) {
            LeaveNullFrom(part);
            return;
        }
    // The editor is null when either part is null. For example, a date part going null makes the
    // panel null and sets the time part null too.
    const bool null = fDateEdit->GetNull() || fTimeEdit->GetNull();
    if (null == fNull) return;
    fNull = null;
    {
        TFlagScope updating(fUpdating);
        fDateEdit->SetNull(null);
        fTimeEdit->SetNull(null);
    }
    ValueNotice();
    if (!IsLoading() && fOnNullChange) fOnNullChange(this);
}

void TNuvBaseDateTimeEdit::LeaveNullFrom(TNuvCustomEdit* Part)
{
    TNuvCustomEdit* other = Part == fDateEdit ? static_cast<TNuvCustomEdit*>(fTimeEdit) : fDateEdit;
    // Only the two parts are handled. other is used only after this check.
    if (Part != fDateEdit && Part != fTimeEdit) return;
    fNull = false;
    {
        TFlagScope updating(fUpdating);
        other->SetNull(false);
        // Empty, not the 0 it holds: nothing was typed there.
        other->Clear();
    }
    // A key typed into the time part counts as a typed time, so DoExit refuses it when there is no
    // date.
    if (Part == fTimeEdit) fTimeTyped = true;
    ValueNotice();
    if (!IsLoading() && fOnNullChange) fOnNullChange(this);
}

void TNuvBaseDateTimeEdit::SetNull(bool Value)
{
    // Changes both parts and calls ValueNotice, but never raises OnNullChange; callers that need
    // the event raise it themselves, as DoExit does.
    if (Value == fNull) return;
    fNull = Value;
    {
        TFlagScope updating(fUpdating);
        fDateEdit->SetNull(Value);
        fTimeEdit->SetNull(Value);
    }
    ValueNotice();
}

String TNuvBaseDateTimeEdit::GetNullStr() const
{
    // Both parts get the same text in SetNullStr, so the date part answers for both.
    return fDateEdit->GetNullStr();
}

void TNuvBaseDateTimeEdit::SetNullStr(const String& Value)
{
    // Guarded, so the parts' reaction to the new text is not taken as a null change.
    TFlagScope updating(fUpdating);
    fDateEdit->SetNullStr(Value);
    fTimeEdit->SetNullStr(Value);
}

// -- value
//
// A date-time value before 30 December 1899 keeps its time of day as the magnitude of
// its fraction (-1.25 is 29 December 1899 06:00): the time part always holds a time of
// day from 0 to 1, and the sign of the date decides how the two join.

TDateTime TNuvBaseDateTimeEdit::GetAsDateTime()
{
    const TDateTime date = fDateEdit->GetDate();
    const TDateTime time = fTimeEdit->GetAsTime();
    // Before 30 December 1899 the time is subtracted. For example, date -1 and time 0.25 give
    // -1.25, while date 2 and time 0.5 give 2.5.
    return date < 0 ? date - time : date + time;
}

void TNuvBaseDateTimeEdit::SetAsDateTime(TDateTime Value)
{
    // One change, made in both parts.
    TValueScope scope(*this);
    // With blank-when-file-time-is-zero, any value not above FileTimeZeroDate (a NaN too, since
    // the test is negated) becomes FileTimeZeroDate.
    if (fDateEdit->GetBlankWhenFileTimeIsZero() && !(Value > FileTimeZeroDate)) Value = FileTimeZeroDate;
    if (!fNull && GetAsDateTime() == Value) return;
    SetNull(false);
    // std::trunc cuts toward zero, so -1.25 gives date -1 and 2.5 gives date 2. The time part then
    // receives the whole value.
    fDateEdit->SetDate(std::trunc(Value));
    fTimeEdit->SetAsDateTime(Value);
}

TFileTime TNuvBaseDateTimeEdit::GetAsFileTime()
{
    return DateToFileTime(GetAsDateTime());
}

void TNuvBaseDateTimeEdit::SetAsFileTime(const TFileTime& Value)
{
    // Takes the same steps as SetAsDateTime, on the file time converted to a date-time.
    const TDateTime v = FileTimeToDate(Value);
    if (!fNull && GetAsDateTime() == v) return;
    SetNull(false);
    fDateEdit->SetDate(std::trunc(v));
    fTimeEdit->SetAsDateTime(v);
}

// Each field setter: nothing for the current value of a non-null editor; otherwise the
// editor leaves null and the part takes the field (its errors pass on).
#define NUV_PART_FIELD(Name, Part)                                                                                    \
    Word TNuvBaseDateTimeEdit::Get##Name() { return Part->Get##Name(); }                                              \
    void TNuvBaseDateTimeEdit::Set##Name(Word Value)                                                                  \
    {                                                                                                                 \
        if (!fNull && Part->Get##Name() == Value) return;                                                             \
        SetNull(false);                                                                                               \
        Part->Set##Name(Value);                                                                                       \
    }

// Year, month and day go to the date part; hour, minute, second and millisecond go to the time
// part.
NUV_PART_FIELD(Year, fDateEdit)
NUV_PART_FIELD(Month, fDateEdit)
NUV_PART_FIELD(Day, fDateEdit)
NUV_PART_FIELD(Hour, fTimeEdit)
NUV_PART_FIELD(Minute, fTimeEdit)
NUV_PART_FIELD(Second, fTimeEdit)
NUV_PART_FIELD(Millisecond, fTimeEdit)
#undef NUV_PART_FIELD

Word TNuvBaseDateTimeEdit::GetDOW()
{
    // Weekday and month names are read from the date part alone.
    return fDateEdit->GetDOW();
}

Word TNuvBaseDateTimeEdit::GetISO_DOW()
{
    return fDateEdit->GetISO_DOW();
}

String TNuvBaseDateTimeEdit::GetShortMonth()
{
    return fDateEdit->GetShortMonth();
}

String TNuvBaseDateTimeEdit::GetLongMonth()
{
    return fDateEdit->GetLongMonth();
}

String TNuvBaseDateTimeEdit::GetShortDOW()
{
    return fDateEdit->GetShortDOW();
}

String TNuvBaseDateTimeEdit::GetLongDOW()
{
    return fDateEdit->GetLongDOW();
}

String TNuvBaseDateTimeEdit::DateStr() const
{
    return TrimText(fDateEdit->GetText());
}

String TNuvBaseDateTimeEdit::TimeStr() const
{
    return TrimText(fTimeEdit->GetText());
}

String TNuvBaseDateTimeEdit::DateTimeStr() const
{
    // Trimmed after joining, so an empty time leaves the date with no trailing space, and both
    // empty give empty text.
    return TrimText(DateStr() + u" " + TimeStr());
}

void TNuvBaseDateTimeEdit::Now()
{
    // The editor leaves null first, then each part takes today and the current time.
    SetNull(false);
    fDateEdit->Today();
    fTimeEdit->Now();
}

void TNuvBaseDateTimeEdit::Clear()
{
    fDateEdit->Clear();
    fTimeEdit->Clear();
}

void TNuvBaseDateTimeEdit::Redraw()
{
    fDateEdit->Redraw();
    fTimeEdit->Redraw();
}

bool TNuvBaseDateTimeEdit::GetConvertOK() const
{
    // The result is true only when both parts converted their text.
    return fDateEdit->GetConvertOK() && fTimeEdit->GetConvertOK();
}

// Calendar steps move the date part alone and leave the time of day unchanged.
void TNuvBaseDateTimeEdit::AddDays(Integer N) { fDateEdit->AddDays(N); }
void TNuvBaseDateTimeEdit::AddWeeks(Integer N) { fDateEdit->AddWeeks(N); }
void TNuvBaseDateTimeEdit::AddMonths(Integer N) { fDateEdit->AddMonths(N); }
void TNuvBaseDateTimeEdit::AddQuarters(Integer N) { fDateEdit->AddQuarters(N); }
void TNuvBaseDateTimeEdit::AddSemesters(Integer N) { fDateEdit->AddSemesters(N); }
void TNuvBaseDateTimeEdit::AddYears(Integer N) { fDateEdit->AddYears(N); }
void TNuvBaseDateTimeEdit::SubtractDays(Integer N) { fDateEdit->SubtractDays(N); }
void TNuvBaseDateTimeEdit::SubtractWeeks(Integer N) { fDateEdit->SubtractWeeks(N); }
void TNuvBaseDateTimeEdit::SubtractMonths(Integer N) { fDateEdit->SubtractMonths(N); }
void TNuvBaseDateTimeEdit::SubtractQuarters(Integer N) { fDateEdit->SubtractQuarters(N); }
void TNuvBaseDateTimeEdit::SubtractSemesters(Integer N) { fDateEdit->SubtractSemesters(N); }
void TNuvBaseDateTimeEdit::SubtractYears(Integer N) { fDateEdit->SubtractYears(N); }
// Hour, minute and second steps go through the whole value, so the date can roll over. For
// example, 23:30 plus 1 hour is 00:30 on the next day.
void TNuvBaseDateTimeEdit::AddHours(Extended N) { SetAsDateTime(DateAddHours(GetAsDateTime(), N)); }
void TNuvBaseDateTimeEdit::AddMinutes(Extended N) { SetAsDateTime(DateAddMinutes(GetAsDateTime(), N)); }
void TNuvBaseDateTimeEdit::AddSeconds(Extended N) { SetAsDateTime(DateAddSeconds(GetAsDateTime(), N)); }
void TNuvBaseDateTimeEdit::SubtractHours(Extended N) { SetAsDateTime(DateSubtractHours(GetAsDateTime(), N)); }
void TNuvBaseDateTimeEdit::SubtractMinutes(Extended N) { SetAsDateTime(DateSubtractMinutes(GetAsDateTime(), N)); }
void TNuvBaseDateTimeEdit::SubtractSeconds(Extended N) { SetAsDateTime(DateSubtractSeconds(GetAsDateTime(), N)); }

// -- forwarded settings

void TNuvBaseDateTimeEdit::SetAlignment(TAlignment Value)
{
    if (Value == fAlignment) return;
    fAlignment = Value;
    // The value is kept in the panel's own field and written to both parts; an unchanged value
    // skips the parts.
    fDateEdit->SetAlignment(Value);
    fTimeEdit->SetAlignment(Value);
}

void TNuvBaseDateTimeEdit::SetReadOnly(bool Value)
{
    if (Value == fReadOnly) return;
    fReadOnly = Value;
    fDateEdit->SetReadOnly(Value);
    fTimeEdit->SetReadOnly(Value);
}

void TNuvBaseDateTimeEdit::SetTabStop(bool Value)
{
    if (Value == fTabStop) return;
    fTabStop = Value;
    fDateEdit->SetTabStop(Value);
    fTimeEdit->SetTabStop(Value);
}

void TNuvBaseDateTimeEdit::SetIgnoreConvertError(bool Value)
{
    if (Value == fIgnoreConvertError) return;
    fIgnoreConvertError = Value;
    fDateEdit->SetIgnoreConvertError(Value);
    fTimeEdit->SetIgnoreConvertError(Value);
}

// Read from the date part and written to both parts, with no field of the panel's own.
bool TNuvBaseDateTimeEdit::GetBlankWhenZero() const { return fDateEdit->GetBlankWhenZero(); }
void TNuvBaseDateTimeEdit::SetBlankWhenZero(bool Value)
{
    fDateEdit->SetBlankWhenZero(Value);
    fTimeEdit->SetBlankWhenZero(Value);
}

bool TNuvBaseDateTimeEdit::GetBlankWhenNull() const { return fDateEdit->GetBlankWhenNull(); }
void TNuvBaseDateTimeEdit::SetBlankWhenNull(bool Value)
{
    fDateEdit->SetBlankWhenNull(Value);
    fTimeEdit->SetBlankWhenNull(Value);
}

bool TNuvBaseDateTimeEdit::GetAllowKbdNull() const { return fDateEdit->GetAllowKbdNull(); }
void TNuvBaseDateTimeEdit::SetAllowKbdNull(bool Value)
{
    fDateEdit->SetAllowKbdNull(Value);
    fTimeEdit->SetAllowKbdNull(Value);
}

bool TNuvBaseDateTimeEdit::GetAutoSelect() const { return fDateEdit->GetAutoSelect(); }
void TNuvBaseDateTimeEdit::SetAutoSelect(bool Value)
{
    fDateEdit->SetAutoSelect(Value);
    fTimeEdit->SetAutoSelect(Value);
}

bool TNuvBaseDateTimeEdit::GetAutoSelectClick() const { return fDateEdit->GetAutoSelectClick(); }
void TNuvBaseDateTimeEdit::SetAutoSelectClick(bool Value)
{
    fDateEdit->SetAutoSelectClick(Value);
    fTimeEdit->SetAutoSelectClick(Value);
}

bool TNuvBaseDateTimeEdit::GetBlankWhenFileTimeIsZero() const { return fDateEdit->GetBlankWhenFileTimeIsZero(); }
void TNuvBaseDateTimeEdit::SetBlankWhenFileTimeIsZero(bool Value)
{
    fDateEdit->SetBlankWhenFileTimeIsZero(Value);
    // Switching it on also blanks a zero time part. Switching it off leaves the time part's
    // setting as it was.
    if (Value) fTimeEdit->SetBlankWhenZero(true);
}

TNuvDateFormatType TNuvBaseDateTimeEdit::GetFormatDateType() const { return fDateEdit->GetFormatType(); }
void TNuvBaseDateTimeEdit::SetFormatDateType(TNuvDateFormatType Value) { fDateEdit->SetFormatType(Value); }
String TNuvBaseDateTimeEdit::GetFormatDate() const { return fDateEdit->GetFormat(); }
void TNuvBaseDateTimeEdit::SetFormatDate(const String& Value) { fDateEdit->SetFormat(Value); }
TNuvTimeFormatType TNuvBaseDateTimeEdit::GetFormatTimeType() const { return fTimeEdit->GetFormatType(); }
void TNuvBaseDateTimeEdit::SetFormatTimeType(TNuvTimeFormatType Value) { fTimeEdit->SetFormatType(Value); }
String TNuvBaseDateTimeEdit::GetFormatTime() const { return fTimeEdit->GetFormat(); }
void TNuvBaseDateTimeEdit::SetFormatTime(const String& Value) { fTimeEdit->SetFormat(Value); }
bool TNuvBaseDateTimeEdit::GetNumericTimeOnly() const { return fTimeEdit->GetNumericOnly(); }
void TNuvBaseDateTimeEdit::SetNumericTimeOnly(bool Value) { fTimeEdit->SetNumericOnly(Value); }
bool TNuvBaseDateTimeEdit::GetAMPMAllowFirst() const { return fTimeEdit->GetAMPMAllowFirst(); }
void TNuvBaseDateTimeEdit::SetAMPMAllowFirst(bool Value) { fTimeEdit->SetAMPMAllowFirst(Value); }

TNuvEditColorSet* TNuvBaseDateTimeEdit::GetColorSet() const
{
    return fDateEdit->GetColorSet();
}

void TNuvBaseDateTimeEdit::SetColorSet(const TNuvEditColorSet* Value)
{
    // The time part follows through the date part's colour-set notice.
    fDateEdit->SetColorSet(Value);
}

bool TNuvBaseDateTimeEdit::GetEnabled() const
{
    return fDateEdit->GetEnabled();
}

void TNuvBaseDateTimeEdit::SetEnabled(bool Value)
{
    fDateEdit->SetEnabled(Value);
    fTimeEdit->SetEnabled(Value);
    // CMEnabledChanged is called after both parts have the new state.
    CMEnabledChanged();
}

void TNuvBaseDateTimeEdit::SetUICtrl(TNuvUICtrl* Value)
{
    Base::SetUICtrl(Value);
    // During destruction the parts are left alone.
    if (Destroying()) return;
    // Each part gets the value the base stored, as GetUICtrl returns it.
    fDateEdit->SetUICtrl(GetUICtrl());
    fTimeEdit->SetUICtrl(GetUICtrl());
}

void TNuvBaseDateTimeEdit::SetUIUsage(TNuvUIUsageTypes Value)
{
    Base::SetUIUsage(Value);
    fDateEdit->SetUIUsage(Value);
    fTimeEdit->SetUIUsage(Value);
}

void TNuvBaseDateTimeEdit::SetOnNull(TNotifyEvent Value)
{
    // Kept in the panel's field and given to both parts: the date part gets a copy, and the time
    // part gets the moved value.
    fOnNull = Value;
    fDateEdit->SetOnNull(Value);
    fTimeEdit->SetOnNull(std::move(Value));
}

void TNuvBaseDateTimeEdit::SetOnDateConvertError(TNuvConvertErrorEvent Value)
{
    fOnDateConvertError = Value;
    fDateEdit->SetOnConvertError(std::move(Value));
}

void TNuvBaseDateTimeEdit::SetOnTimeConvertError(TNuvConvertErrorEvent Value)
{
    fOnTimeConvertError = Value;
    fTimeEdit->SetOnConvertError(std::move(Value));
}

void TNuvBaseDateTimeEdit::SetOnDateExitStart(TNuvExitStartEvent Value)
{
    fOnDateExitStart = Value;
    fDateEdit->SetOnExitStart(std::move(Value));
}

void TNuvBaseDateTimeEdit::SetOnTimeExitStart(TNuvExitStartEvent Value)
{
    fOnTimeExitStart = Value;
    fTimeEdit->SetOnExitStart(std::move(Value));
}

void TNuvBaseDateTimeEdit::SetOnSpecialColor(TNuvSpecialColorEvent Value)
{
    // Only the parts hold this handler; the panel keeps no field for it.
    fDateEdit->SetOnSpecialColor(Value);
    fTimeEdit->SetOnSpecialColor(std::move(Value));
}

// ============================================================================
// TNuvDateTimeEdit

void TNuvDateTimeEdit::SetOnKeyPress(TKeyPressEvent Value)
{
    // Key presses go to the two parts only, while the click and mouse setters below also set the
    // panel's own handler.
    DateEdit()->SetOnKeyPress(Value);
    TimeEdit()->SetOnKeyPress(std::move(Value));
}

void TNuvDateTimeEdit::SetOnClick(TNotifyEvent Value)
{
    DateEdit()->SetOnClick(Value);
    TimeEdit()->SetOnClick(Value);
    TNuvBaseDateTimeEdit::SetOnClick(std::move(Value));
}

void TNuvDateTimeEdit::SetOnDblClick(TNotifyEvent Value)
{
    DateEdit()->SetOnDblClick(Value);
    TimeEdit()->SetOnDblClick(Value);
    TNuvBaseDateTimeEdit::SetOnDblClick(std::move(Value));
}

void TNuvDateTimeEdit::SetOnMouseDown(TMouseEvent Value)
{
    DateEdit()->SetOnMouseDown(Value);
    TimeEdit()->SetOnMouseDown(Value);
    TNuvBaseDateTimeEdit::SetOnMouseDown(std::move(Value));
}

void TNuvDateTimeEdit::SetOnMouseUp(TMouseEvent Value)
{
    DateEdit()->SetOnMouseUp(Value);
    TimeEdit()->SetOnMouseUp(Value);
    TNuvBaseDateTimeEdit::SetOnMouseUp(std::move(Value));
}

void TNuvDateTimeEdit::SetOnMouseMove(TMouseMoveEvent Value)
{
    DateEdit()->SetOnMouseMove(Value);
    TimeEdit()->SetOnMouseMove(Value);
    TNuvBaseDateTimeEdit::SetOnMouseMove(std::move(Value));
}

} // namespace tarvik
