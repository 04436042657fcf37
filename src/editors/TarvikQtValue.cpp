// The value face of every editor, kind by kind (the table is in TarvikQtValue.h).
#include "editors/TarvikQtValue.h"
#include "compute/TarvikComplex.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikCurrency.h"
#include "compute/TarvikFractions.h"
#include "editors/TarvikColorComboBox.h"
#include "editors/TarvikComplexEdit.h"
#include "editors/TarvikCountryComboBox.h"
#include "editors/TarvikCurrComboBox.h"
#include "editors/TarvikCurrEdit.h"
#include "editors/TarvikDateTimeComboBox.h"
#include "editors/TarvikDateTimeEdit.h"
#include "editors/TarvikDateTimeSpinEdit.h"
#include "editors/TarvikFontComboBox.h"
#include "editors/TarvikFractionEdit.h"
#include "editors/TarvikHexIPEdit.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include <QDateTime>
#include <QPointF>
#include <QtDebug>
#include <cmath>
#include <limits>

namespace tarvik {

// ============================================================================
// Conversions

namespace {

// 30 December 1899, day 0 of TDateTime.
const QDate DayZero(1899, 12, 30);
// Scale between TDateTime's day fraction and QTime's milliseconds since midnight: 24 × 60 × 60 ×
// 1000.
constexpr qint64 kMSecsPerDay = 86400000;

// Every text-valued QtValue below converts the suite's UTF-16 String through here.
QString ToQString(const String& S)
{
    return QString::fromStdU16String(S);
}

// Only a QString or QByteArray counts as text here, so a number never matches a name. On false,
// Text is left as it was.
bool TextOfVariant(const QVariant& Value, String& Text)
{
    if (Value.typeId() != QMetaType::QString && Value.typeId() != QMetaType::QByteArray) return false;
    Text = Value.toString().toStdU16String();
    return true;
}

// A whole number within [Min, Max].
bool WholeInRange(const QVariant& Value, Int64 Min, Int64 Max, Int64& Whole)
{
    // Both ends are inclusive. A value that is not whole (null, a fraction, non-numeric text)
    // fails before the range is checked. A whole number out of range returns false but has already
    // been written to Whole.
    return WholeOfVariant(Value, Whole) && Whole >= Min && Whole <= Max;
}

// Four components 0..255 of one to three digits each.
bool ReadDottedAddress(const QString& Text, Cardinal& Address)
{
    // Trims only the whole text, not the single parts, so "1. 2.3.4" fails the digit check. Empty
    // parts ("1..2.3") and signs are refused as well.
    const QStringList parts = Text.trimmed().split(u'.');
    if (parts.size() != 4) return false;
    Cardinal value = 0;
    for (const QString& p : parts) {
        if (p.isEmpty() || p.size() > 3) return false;
        for (QChar c : p)
            if (c < u'0' || c > u'9') return false;
        // At most three plain digits, so toUInt cannot fail here. "256" passes the length check
        // and is caught by the range check below.
        const uint n = p.toUInt();
        if (n > 255) return false;
        value = (value << 8) | n;
    }
    // Address is written only once all four parts have passed.
    Address = value;
    return true;
}

} // namespace

QDate DateToQDate(TDateTime Value)
{
    Word y = 0, m = 0, d = 0;
    // DateOf drops the time part. A day that TryDecodeDate refuses gives a default, invalid QDate,
    // which callers read as null.
    if (!TryDecodeDate(DateOf(Value), y, m, d)) return {};
    return QDate(y, m, d);
}

QTime TimeToQTime(TDateTime Value)
{
    if (!std::isfinite(Value)) return {};
    // Takes the magnitude so that values before day zero still give their time: -1.25 gives the
    // fraction 0.25, which is 06:00.
    const double fraction = std::fabs(Value - std::trunc(Value));
    // Rounding a fraction just below 1 could reach a whole day, 86,400,000 ms, which is no time of
    // day. The min keeps the result at 23:59:59.999.
    const qint64 ms = std::min<qint64>(std::llround(fraction * kMSecsPerDay), kMSecsPerDay - 1);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

bool QDateToDate(const QDate& Date, TDateTime& Value)
{
    // An invalid QDate stops the test before encoding. TryEncodeDate decides which years it can
    // hold.
    return Date.isValid() && TryEncodeDate(Date.year(), Date.month(), Date.day(), Value);
}

TDateTime QTimeToTime(const QTime& Time)
{
    // For example, 12:00 is 43,200,000 ms, and 43,200,000 / 86,400,000 = 0.5.
    return static_cast<TDateTime>(Time.msecsSinceStartOfDay()) / kMSecsPerDay;
}

bool WholeOfVariant(const QVariant& Value, Int64& Whole)
{
    // A null variant is never a number, whatever its type.
    if (IsNullValue(Value)) return false;
    switch (Value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
        // All signed and unsigned types up to 32 bits widen into Int64 without loss.
        Whole = Value.toLongLong();
        return true;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar: Whole = Value.toLongLong(); return true;
    case QMetaType::ULongLong: {
        const qulonglong u = Value.toULongLong();
        // A 64-bit unsigned value above Int64's maximum is refused instead of wrapping to a
        // negative number.
        if (u > static_cast<qulonglong>(std::numeric_limits<Int64>::max())) return false;
        Whole = static_cast<Int64>(u);
        return true;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = Value.toDouble();
        // Only a number without a fraction, within the 64-bit range.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return false;
        // The cast is exact because d is whole and inside the range. The upper bound is exclusive
        // because 2^63 itself does not fit.
        Whole = static_cast<Int64>(d);
        return true;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // Parses base 10, with spaces around the number allowed. Text such as "12.0" or "1e3"
        // fails here, so text with a decimal point is not a whole number.
        const qlonglong n = Value.toString().trimmed().toLongLong(&ok);
        if (ok) Whole = n;
        return ok;
    }
    // Any other type (bool, date, colour) says no number.
    default: return false;
    }
}

bool RealOfVariant(const QVariant& Value, double& Real)
{
    if (IsNullValue(Value)) return false;
    Int64 whole = 0;
    if (Value.typeId() == QMetaType::QString || Value.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        // Non-finite results from text such as "inf" or "nan" are refused below, like non-finite
        // doubles.
        const double d = Value.toString().trimmed().toDouble(&ok); // C locale: "12.5"
        if (!ok || !std::isfinite(d)) return false;
        Real = d;
        return true;
    }
    if (Value.typeId() == QMetaType::Double || Value.typeId() == QMetaType::Float) {
        const double d = Value.toDouble();
        if (!std::isfinite(d)) return false;
        Real = d;
        return true;
    }
    // All other types fall back to whole numbers. An Int64 above 2^53 loses low bits when it
    // becomes a double.
    if (!WholeOfVariant(Value, whole)) return false;
    Real = static_cast<double>(whole);
    return true;
}

bool DateOfVariant(const QVariant& Value, QDate& Date)
{
    if (IsNullValue(Value)) return false;
    switch (Value.typeId()) {
    case QMetaType::QDate: Date = Value.toDate(); break;
    // The QDateTime is turned into local time before its date is taken, so an instant late in the
    // day in UTC can fall on the next local day.
    case QMetaType::QDateTime: Date = Value.toDateTime().toLocalTime().date(); break;
    // Only an ISO date in text form (yyyy-MM-dd) is read. Unlike the number readers, a QByteArray
    // is refused here.
    case QMetaType::QString: Date = QDate::fromString(Value.toString().trimmed(), Qt::ISODate); break;
    default: return false;
    }
    return Date.isValid();
}

bool TimeOfVariant(const QVariant& Value, QTime& Time)
{
    if (IsNullValue(Value)) return false;
    switch (Value.typeId()) {
    case QMetaType::QTime: Time = Value.toTime(); break;
    // As for the date, the time of day is read in local time.
    case QMetaType::QDateTime: Time = Value.toDateTime().toLocalTime().time(); break;
    // ISODateWithMs takes hh:mm, hh:mm:ss and hh:mm:ss.zzz.
    case QMetaType::QString: Time = QTime::fromString(Value.toString().trimmed(), Qt::ISODateWithMs); break;
    default: return false;
    }
    return Time.isValid();
}

bool DateTimeOfVariant(const QVariant& Value, QDateTime& DateTime)
{
    if (IsNullValue(Value)) return false;
    switch (Value.typeId()) {
    case QMetaType::QDateTime: DateTime = Value.toDateTime().toLocalTime(); break;
    // A bare date becomes its local midnight.
    case QMetaType::QDate: DateTime = Value.toDate().startOfDay(); break;
    case QMetaType::QString: DateTime = QDateTime::fromString(Value.toString().trimmed(), Qt::ISODateWithMs); break;
    default: return false;
    }
    return DateTime.isValid();
}

bool ComplexOfVariant(const QVariant& Value, std::complex<double>& Z)
{
    if (IsNullValue(Value)) return false;
    // Matches only when the variant holds exactly the registered std::complex<double> type.
    if (Value.metaType() == QMetaType::fromType<std::complex<double>>()) {
        Z = Value.value<std::complex<double>>();
    } else if (Value.typeId() == QMetaType::QPointF || Value.typeId() == QMetaType::QPoint) {
        // A point maps x to the real part and y to the imaginary part.
        const QPointF p = Value.toPointF();
        Z = {p.x(), p.y()};
    } else {
        return false;
    }
    // Z may already have been written when a non-finite part makes this return false.
    return std::isfinite(Z.real()) && std::isfinite(Z.imag());
}

void WarnValueRefused(const char* Editor, const QVariant& Value)
{
    // QVariant's debug output shows the type as well as the value, so the log tells which kind was
    // refused.
    qWarning().nospace() << Editor << " cannot take the value " << Value << "; it is null now";
}

// ============================================================================
// Text editors

QVariant TNuvCustomEdit::FaceValue()
{
    // With BlankIsNull, leaving makes empty text null: it is null already.
    if (GetNull() || (GetBlankIsNull() && WindowText().empty())) fAcceptedValue = QVariant();
    else if (ExitWouldAccept()) fAcceptedValue = QtValue();
    // fAcceptedValue is updated only when leaving would accept the text. Otherwise the last
    // accepted value is returned, so a mapper never commits text that the exit will refuse.
    return fAcceptedValue;
}

void TNuvCustomEdit::SetFaceValue(const QVariant& Value)
{
    // A null write also clears the cached accepted value, so no older value comes back from
    // FaceValue.
    if (IsNullValue(Value)) {
        SetNull(true);
        fAcceptedValue = QVariant();
        return;
    }
    if (SetQtValue(Value)) {
        // The value was taken, but it is cached only if leaving would accept the text as it now
        // stands. Otherwise the cache becomes null.
        fAcceptedValue = ExitWouldAccept() ? QtValue() : QVariant();
        return;
    }
    // Never the value of whatever was shown before.
    WarnValueRefused("TNuvCustomEdit", Value);
    SetNull(true);
}

void TNuvCustomEdit::SetFaceNull(bool Value)
{
    SetNull(Value);
}

QVariant TNuvCustomEdit::QtValue()
{
    // The raw text, untrimmed. TTarvikEdit overrides this with the text as leaving keeps it.
    return ToQString(GetText());
}

bool TNuvCustomEdit::SetQtValue(const QVariant& Value)
{
    // canConvert<QString> accepts numbers and many other types too, so a number written here shows
    // as its text.
    if (!Value.canConvert<QString>()) return false;
    const String text = Value.toString().toStdU16String();
    // Out of the null state first: the null display must not swallow a text that
    // equals it.
    SetNull(false);
    SetText(text);
    return true;
}

QVariant TTarvikEdit::QtValue()
{
    String s = GetText();
    // Right trim, left trim, then proper case. BlankIsNull is tested afterwards, so with both
    // trims on, "   " reads as null and "  ab  " reads as "ab".
    if (fTrimTrailing) s = TrimRight(s);
    if (fTrimLeading) s = TrimLeft(s);
    if (fProperAdjust) s = ProperCaseText(s);
    if (GetBlankIsNull() && s.empty()) return {};
    return ToQString(s);
}

// ============================================================================
// Numbers

QVariant TNuvPosEdit::QtValue()
{
    // qlonglong carries the full Int64 range without narrowing.
    return QVariant::fromValue<qlonglong>(GetAsInt64());
}

bool TNuvPosEdit::SetQtValue(const QVariant& Value)
{
    Int64 v = 0;
    // Refuses fractions and non-numbers. No range check is made here: any Int64 goes to
    // SetAsInt64.
    if (!WholeOfVariant(Value, v)) return false;
    SetAsInt64(v);
    return true;
}

QVariant TNuvPosFloatEdit::QtValue()
{
    // GetAsFloat's value is narrowed to double for the QVariant.
    return static_cast<double>(GetAsFloat());
}

bool TNuvPosFloatEdit::SetQtValue(const QVariant& Value)
{
    double v = 0;
    if (!RealOfVariant(Value, v)) return false;
    SetAsFloat(v);
    return true;
}

QVariant TNuvPercentEdit::QtValue()
{
    return static_cast<double>(GetAsFloat());
}

bool TNuvPercentEdit::SetQtValue(const QVariant& Value)
{
    double v = 0;
    if (!RealOfVariant(Value, v)) return false;
    SetAsFloat(v);
    return true;
}

QVariant TNuvHexEdit::QtValue()
{
    // A Cardinal, 0..4294967295, fits into qlonglong with no sign change.
    return QVariant::fromValue<qlonglong>(GetAsLongWord());
}

bool TNuvHexEdit::SetQtValue(const QVariant& Value)
{
    Int64 v = 0;
    // Negative numbers and anything above 32 bits are refused instead of being truncated.
    if (!WholeInRange(Value, 0, std::numeric_limits<Cardinal>::max(), v)) return false;
    SetAsLongWord(static_cast<Cardinal>(v));
    return true;
}

QVariant TNuvIPEdit::QtValue()
{
    return ToQString(CardinalToIPText(GetAsLongWord()));
}

bool TNuvIPEdit::SetQtValue(const QVariant& Value)
{
    Cardinal address = 0;
    Int64 v = 0;
    // A QString has to be a dotted address. Any other type, a QByteArray with digits included, has
    // to be a whole number in 0..4294967295.
    if (Value.typeId() == QMetaType::QString) {
        if (!ReadDottedAddress(Value.toString(), address)) return false;
    } else if (WholeInRange(Value, 0, std::numeric_limits<Cardinal>::max(), v)) {
        address = static_cast<Cardinal>(v);
    } else {
        return false;
    }
    SetAsLongWord(address);
    return true;
}

QVariant TNuvBaseCurrEdit::QtValue()
{
    return static_cast<double>(GetAsFloat());
}

bool TNuvBaseCurrEdit::SetQtValue(const QVariant& Value)
{
    double v = 0;
    if (!RealOfVariant(Value, v)) return false;
    Currency c;
    // The amount must be one the editor can keep as a Currency.
    if (!TryFloatToCurrency(v, c)) return false;
    // Stores the amount after its round trip through Currency, so the editor holds what a Currency
    // keeps: 1.23456 becomes 1.2346.
    SetAsFloat(CurrencyValueToFloat(c));
    return true;
}

QVariant TNuvCurrencyEdit::QtValue()
{
    // Reads the Currency itself rather than AsFloat, so the double comes from the four-decimal
    // amount.
    return static_cast<double>(CurrencyValueToFloat(GetAsCurrency()));
}

QVariant TNuvFractEdit::QtValue()
{
    // Returned as text so that fractions such as 1/3 stay exact.
    return ToQString(GetAsExpr());
}

bool TNuvFractEdit::SetQtValue(const QVariant& Value)
{
    String text;
    if (TextOfVariant(Value, text)) {
        TNuvMixedFraction f;
        // The trimmed text is first tried as a strict mixed fraction ("2 3/8"). If it matches, the
        // text itself, not f, becomes the expression.
        if (ReadMixedFractionStrict(TrimText(text), f) == TFractionTextCheck::Ok) {
            SetAsExpr(TrimText(text));
            return true;
        }
    }
    // A number, also one written as text ("2.375").
    double v = 0;
    // Text that is not a fraction falls through to RealOfVariant, which reads "2.375" as a number.
    // Text that is neither is refused.
    if (!RealOfVariant(Value, v)) return false;
    SetAsFloat(v);
    return true;
}

// ============================================================================
// Calendar numbers, dates and times

QVariant TNuvYearEdit::QtValue()
{
    // The Word year is widened to int.
    return static_cast<int>(GetYear());
}

bool TNuvYearEdit::SetQtValue(const QVariant& Value)
{
    Int64 v = 0;
    // Only the Word range, 0..65535, is checked here. Any finer limit is left to SetYear.
    if (!WholeInRange(Value, 0, std::numeric_limits<Word>::max(), v)) return false;
    SetYear(static_cast<Word>(v));
    return true;
}

QVariant TNuvMonthEdit::QtValue()
{
    return static_cast<int>(GetMonth());
}

bool TNuvMonthEdit::SetQtValue(const QVariant& Value)
{
    Int64 v = 0;
    // 0 is allowed and gives the editor's no-month state. The month picker below takes only 1..12.
    if (!WholeInRange(Value, 0, 12, v)) return false;
    SetMonth(static_cast<Word>(v));
    return true;
}

QVariant TNuvDOWEdit::QtValue()
{
    return static_cast<int>(GetDOW());
}

bool TNuvDOWEdit::SetQtValue(const QVariant& Value)
{
    Int64 v = 0;
    // As for the month, 0 gives the no-weekday state.
    if (!WholeInRange(Value, 0, 7, v)) return false;
    SetDOW(static_cast<Byte>(v));
    return true;
}

QVariant TNuvDateEdit::QtValue()
{
    const QDate date = DateToQDate(GetDate());
    // A stored date that DateToQDate cannot express reads as null rather than as an invalid QDate.
    if (!date.isValid()) return {};
    return date;
}

bool TNuvDateEdit::SetQtValue(const QVariant& Value)
{
    QDate date;
    TDateTime v = 0;
    // Both steps must succeed. An ISO text that names a day that does not exist fails the first,
    // and a year TryEncodeDate cannot hold fails the second.
    if (!DateOfVariant(Value, date) || !QDateToDate(date, v)) return false;
    SetDate(v);
    return true;
}

QVariant TNuvTimeEdit::QtValue()
{
    const QTime time = TimeToQTime(GetTime());
    if (!time.isValid()) return {};
    return time;
}

bool TNuvTimeEdit::SetQtValue(const QVariant& Value)
{
    QTime time;
    if (!TimeOfVariant(Value, time)) return false;
    // Only the time of day is stored, so a written QDateTime contributes just its local time.
    SetTime(QTimeToTime(time));
    return true;
}

QVariant TNuvBaseDateTimeEdit::FaceValue()
{
    // The lambda builds the value from the two sub-editors. A missing sub-editor also gives null.
    return AcceptedFaceValue([&]() -> QVariant {
        // An emptied date part is no date: leaving makes the editor null.
        if (fNull || !fDateEdit || !fTimeEdit || DateEmptied()) return {};
        const QDate date = DateToQDate(fDateEdit->GetDate());
        const QTime time = TimeToQTime(fTimeEdit->GetTime());
        if (!date.isValid() || !time.isValid()) return {};
        // Combines the two parts into a local QDateTime. If either part is invalid, the value is
        // null rather than half a value.
        return QDateTime(date, time);
    });
}

// A null editor is exempt, so an emptied date with a typed time then counts as null rather than
// being refused.
bool TNuvBaseDateTimeEdit::FaceAcceptable()
{
    // A time typed to no date is refused on leaving.
    return TNuvCustomPanel::FaceAcceptable() && !(DateEmptied() && fTimeTyped && !fNull);
}

void TNuvBaseDateTimeEdit::SetFaceValue(const QVariant& Value)
{
    if (IsNullValue(Value)) {
        SetNull(true);
        return;
    }
    QDateTime dt;
    TDateTime date = 0;
    if (!DateTimeOfVariant(Value, dt) || !QDateToDate(dt.date(), date)) {
        WarnValueRefused("TNuvDateTimeEdit", Value);
        SetNull(true);
        return;
    }
    const TDateTime time = QTimeToTime(dt.time());
    // Before day zero the whole-day part counts down while the time is kept as a magnitude, so the
    // time is subtracted: day -1 at 06:00 gives -1.25, which TimeToQTime reads back as 06:00. Day
    // 0 takes the + branch.
    SetAsDateTime(date < 0 ? date - time : date + time);
}

void TNuvBaseDateTimeEdit::SetFaceNull(bool Value)
{
    SetNull(Value);
}

// ============================================================================
// Spinners

QVariant TNuvSpinPanel::FaceValue()
{
    return AcceptedFaceValue([&]() -> QVariant {
        if (fNull || !fField) return {};
        // CorrectedSpinValue clamps the typed number without writing it back, so a mapper that
        // submits during typing gets the value already inside the range.
        return SpinQtValue(CorrectedSpinValue());
    });
}

void TNuvSpinPanel::SetFaceValue(const QVariant& Value)
{
    if (IsNullValue(Value)) {
        SetNull(true);
        return;
    }
    Int64 v = 0;
    // A panel without a field cannot take any value, so it is made null.
    if (!WholeOfVariant(Value, v) || !fField) {
        WarnValueRefused("TNuvSpinPanel", Value);
        SetNull(true);
        return;
    }
    // The panel leaves null before the number is set, so that the number is shown. ToValue then
    // clamps the number into SpinMin..SpinMax, so a value out of range is corrected, not refused.
    SetNull(false);
    ToValue(v);
}

void TNuvSpinPanel::SetFaceNull(bool Value)
{
    SetNull(Value);
}

Int64 TNuvBaseSpinEdit::CorrectedSpinValue()
{
    // A read without a side effect, unlike GetValue, which writes the clamped number back to the
    // field.
    return std::clamp(fValueEdit->GetAsInt64(), fMin, fMax);
}

Int64 TNuvYearSpinEdit::CorrectedSpinValue()
{
    TNuvIntEdit* field = ValueEdit();
    Int64 year = field->GetAsInt64();
    // Entries 0..99 are treated as short years and widened. An empty field is never widened, and
    // the year is clamped after widening.
    if (!field->IsClear() && year >= 0 && year < 100) year = WidenedYear(static_cast<Integer>(year));
    return std::clamp<Int64>(year, GetMin(), GetMax());
}

// ============================================================================
// The complex editor

TNuvComplex TNuvComplexEdit::TypedComplex() const
{
    // Without both part editors, the stored value stands.
    if (!fRealEdit || !fImaginaryEdit) return fComplex;
    // A number shown as it was displayed stands for the stored part (at full precision).
    const bool realTyped = !fRealEdit->GetNull() && ShownText(fRealEdit) != fShownReal;
    const bool imaginaryTyped = !fImaginaryEdit->GetNull() && ShownText(fImaginaryEdit) != fShownImaginary;
    if (!realTyped && !imaginaryTyped) return fComplex;
    // In x/y display each typed part replaces only its own component.
    if (fComplexDisplay == ectXY) {
        TNuvComplex z = fComplex;
        if (realTyped) z.Real = fRealEdit->GetAsFloat();
        if (imaginaryTyped) z.Imaginary = fImaginaryEdit->GetAsFloat();
        return z;
    }
    // Otherwise the display is polar: the real field holds the modulus and the imaginary field the
    // argument. The untyped one comes from the stored value. For example, stored 3+4i with the
    // modulus typed as 10 and the argument unchanged gives 6+8i.
    const Extended modulus = realTyped ? fRealEdit->GetAsFloat() : ComplexModulus(fComplex);
    const Extended argument = imaginaryTyped ? fImaginaryEdit->GetAsFloat() : ComplexArgument(fComplex);
    return PolarToComplex(modulus, argument);
}

QVariant TNuvComplexEdit::FaceValue()
{
    return AcceptedFaceValue([&]() -> QVariant {
        if (fNull) return {};
        const TNuvComplex z = TypedComplex();
        // The Extended parts are narrowed to double.
        return QVariant::fromValue(
            std::complex<double>(static_cast<double>(z.Real), static_cast<double>(z.Imaginary)));
    });
}

void TNuvComplexEdit::SetFaceValue(const QVariant& Value)
{
    if (IsNullValue(Value)) {
        SetNull(true);
        return;
    }
    std::complex<double> z;
    if (!ComplexOfVariant(Value, z)) {
        WarnValueRefused("TNuvComplexEdit", Value);
        SetNull(true);
        return;
    }
    SetAsComplex(TNuvComplex{z.real(), z.imag()});
}

void TNuvComplexEdit::SetFaceNull(bool Value)
{
    SetNull(Value);
}

// ============================================================================
// Pickers

void TNuvCustomComboBox::SetFaceValue(const QVariant& Value)
{
    if (IsNullValue(Value)) {
        // A picker's null is the state with no choice.
        ClearChoice();
        return;
    }
    // A value that is refused does not leave the old choice showing: it clears the choice as well.
    if (SetQtValue(Value)) return;
    WarnValueRefused("TNuvCustomComboBox", Value);
    ClearChoice();
}

QVariant TNuvCustomComboBox::FaceValue()
{
    // (Qt's delegate commits on the focus leaving, before the exit refuses the text.)
    if (TypedTextNamesNoEntry()) return fEnterValue;
    return QtValue();
}

void TNuvCustomComboBox::SetFaceNull(bool Value)
{
    // Leaving the null state has no choice to go back to.
    if (Value) ClearChoice();
}

QVariant TNuvCustomComboBox::QtValue()
{
    const String text = GetText();
    // Null only when no item is selected and the text is empty. Typed text with no item still
    // counts as a value.
    if (GetItemIndex() < 0 && text.empty()) return {};
    return ToQString(text);
}

bool TNuvCustomComboBox::SetQtValue(const QVariant& Value)
{
    // Any type that converts to a string is taken as text. Matching the text to an item is left to
    // SetText.
    if (!Value.canConvert<QString>()) return false;
    SetText(Value.toString().toStdU16String());
    return true;
}

void TNuvCustomComboBox::ClearChoice()
{
    SetItemIndex(-1);
    // The text is cleared only when the box is editable.
    if (isEditable()) SetText(String());
}

QVariant TNuvLookUpComboBox::QtValue()
{
    // Without values each item is its own value, and so is any text.
    if (fValues->Count() == 0) return TNuvCustomComboBox::QtValue();
    // With values, no selection means null, even when text has been typed.
    if (GetItemIndex() < 0) return {};
    return ToQString(GetAsValue());
}

bool TNuvLookUpComboBox::SetQtValue(const QVariant& Value)
{
    if (fValues->Count() == 0) return TNuvCustomComboBox::SetQtValue(Value);
    String text;
    // Must be text, and an exact member of fValues. Any other name is refused.
    if (!TextOfVariant(Value, text) || fValues->IndexOf(text) < 0) return false;
    SetAsValue(text);
    return true;
}

QVariant TNuvFontComboBox::QtValue()
{
    // An empty SelectedFont means no choice, which is null.
    if (GetSelectedFont().empty()) return {};
    return ToQString(GetSelectedFont());
}

bool TNuvFontComboBox::SetQtValue(const QVariant& Value)
{
    String text;
    // The family must be one that ExactIndexOf finds among the items.
    if (!TextOfVariant(Value, text) || ExactIndexOf(text) < 0) return false;
    SetSelectedFont(text);
    return true;
}

QVariant TNuvColorComboBox::QtValue()
{
    const TColor color = GetSelectColor();
    // clNone is the no-choice state. ColorToRGB resolves a system colour to its current RGB before
    // the conversion.
    if (color == clNone) return {};
    return ColorToQColor(ColorToRGB(color));
}

bool TNuvColorComboBox::SetQtValue(const QVariant& Value)
{
    // canConvert<QColor> also admits strings, such as colour names or "#rrggbb". One that names no
    // colour converts to an invalid QColor and is refused below.
    if (IsNullValue(Value) || !Value.canConvert<QColor>()) return false;
    const QColor color = Value.value<QColor>();
    if (!color.isValid()) return false;
    SetSelectColor(QColorToColor(color));
    return true;
}

void TNuvColorComboBox::ClearChoice()
{
    SetItemIndex(-1);
    // The selection object is cleared too, so that GetSelectColor reads clNone. ValueNotice then
    // reports the change.
    fColorSelObject->SetSelectColor(clNone);
    ValueNotice();
}

QVariant TNuvCountryComboBox::QtValue()
{
    // A negative element number means no country is chosen.
    if (GetElementNo() < 0) return {};
    return ToQString(GetISOA2());
}

bool TNuvCountryComboBox::SetQtValue(const QVariant& Value)
{
    String text;
    if (!TextOfVariant(Value, text)) return false;
    // The code is applied first. Success is judged by whether an element is selected afterwards.
    SetISOA2(text);
    return GetElementNo() >= 0;
}

QVariant TNuvMonthComboBox::QtValue()
{
    const Word month = GetMonth();
    // Month 0 is the no-choice state.
    if (month == 0) return {};
    return static_cast<int>(month);
}

bool TNuvMonthComboBox::SetQtValue(const QVariant& Value)
{
    Int64 v = 0;
    // Only a real month, 1..12, is taken. Clearing goes through ClearChoice.
    if (!WholeInRange(Value, 1, 12, v)) return false;
    SetMonth(static_cast<Word>(v));
    return true;
}

void TNuvMonthComboBox::ClearChoice()
{
    SetMonth(0);
}

QVariant TNuvDOWComboBox::QtValue()
{
    const Word day = GetDOW();
    // Weekday 0 is the no-choice state.
    if (day == 0) return {};
    return static_cast<int>(day);
}

bool TNuvDOWComboBox::SetQtValue(const QVariant& Value)
{
    Int64 v = 0;
    // Only 1..7 is taken, in the editor's numbering.
    if (!WholeInRange(Value, 1, 7, v)) return false;
    SetDOW(static_cast<Word>(v));
    return true;
}

void TNuvDOWComboBox::ClearChoice()
{
    SetDOW(0);
}

QVariant TNuvTZComboBox::QtValue()
{
    // With no current zone, the value is null.
    if (!Current()) return {};
    return ToQString(GetKeyName());
}

bool TNuvTZComboBox::SetQtValue(const QVariant& Value)
{
    String text;
    if (!TextOfVariant(Value, text)) return false;
    // The zone is looked up by its key name in fZones. A negative index means the name is unknown.
    const Integer index = TimeZoneIndexOfKeyName(*fZones, text);
    if (index < 0) return false;
    SelectZone(index);
    return true;
}

void TNuvTZComboBox::ClearChoice()
{
    SelectZone(-1);
}

QVariant TNuvEMUComboBox::QtValue()
{
    const Byte emu = GetEMU();
    // 0 is the no-choice state. Any other value indexes EMUCurrencyCodes directly.
    if (emu == 0) return {};
    return ToQString(EMUCurrencyCodes[emu]);
}

bool TNuvEMUComboBox::SetQtValue(const QVariant& Value)
{
    String text;
    if (!TextOfVariant(Value, text)) return false;
    // The text is trimmed first. An index of 0 or below is refused, so the no-choice entry can
    // never be written as a value.
    const Integer index = EMUIndexOfCode(TrimText(text));
    if (index <= 0) return false;
    SetEMU(static_cast<Byte>(index));
    return true;
}

void TNuvEMUComboBox::ClearChoice()
{
    SetEMU(0);
}

} // namespace tarvik
