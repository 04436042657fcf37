#pragma once
// The editors' values as Qt sees them. Every editor has the properties of its Qt face
// (platform/ui/ValueFace.h): "value" (QVariant, the USER property, so QDataWidgetMapper
// and the item delegates bind it), "null" (bool), and the signals valueChanged(QVariant)
// and nullChanged(bool), emitted once per real change of the value.
//
// The value of each kind of editor, when it is not null:
//
//   editor                      value type              value
//   --------------------------  ----------------------  -------------------------------------
//   TTarvikEdit                 QString                 the text as leaving will keep it
//                                                       (trimmed, proper-cased as set)
//   TNuvPosEdit, TNuvIntEdit    qlonglong               AsInt64
//   TNuvPosFloatEdit,
//   TNuvFloatEdit               double                  AsFloat (not divided by Scale)
//   TNuvPercentEdit             double                  AsFloat: the fraction (0.125 for
//                                                       12.5 %) while Scaled, else as shown
//   TNuvHexEdit                 qlonglong               AsLongWord, 0..4294967295
//   TNuvIPEdit                  QString                 the dotted address, "192.168.1.1"
//   TNuvCurrencyEdit            double                  AsCurrency (four decimals); a double
//                                                       holds every amount below 10^11 to the
//                                                       last decimal
//   TNuvFractEdit               QString                 AsExpr, the fraction ("2 3/8",
//                                                       "-1/3"): a double would lose 1/3
//   TNuvComplexEdit             std::complex<double>    AsComplex as leaving the numbers
//                                                       will store it
//   TNuvYearEdit                int                     the year
//   TNuvMonthEdit               int                     the month 1..12 (0: the text names
//                                                       no month)
//   TNuvDOWEdit                 int                     the weekday 1..7 in the editor's
//                                                       numbering (ISO8601: 1 = Monday;
//                                                       0: the text names none)
//   TNuvDateEdit                QDate                   the date
//   TNuvTimeEdit                QTime                   the time of day, to the millisecond
//   TNuvDateTimeEdit            QDateTime               local time (Qt::LocalTime)
//   TNuvIntSpinEdit             qlonglong               Value
//   TNuvYearSpinEdit            int                     the year
//   TNuvMonthSpinEdit           int                     the month 1..12
//   TNuvDOWSpinEdit             int                     the weekday 1..7
//   TNuvLookUpComboBox          QString                 AsValue of the selected item
//   TNuvFontComboBox            QString                 SelectedFont, the family name
//   TNuvColorComboBox           QColor                  SelectColor (a system colour as its
//                                                       current RGB)
//   TNuvCountryComboBox         QString                 the ISO 3166 two-letter code ("DE")
//   TNuvMonthComboBox           int                     the month 1..12
//   TNuvDOWComboBox             int                     the weekday 1..7 (ISO8601 as above)
//   TNuvTZComboBox              QString                 KeyName, the zone's id
//   TNuvEMUComboBox             QString                 the currency's code ("DEM")
//
// Null is the invalid QVariant. A text editor is null in its null state, and also with
// BlankIsNull while its text is empty (as leaving makes it); the spin and composite
// editors in their null state; a picker while it shows no choice (the colour picker:
// SelectColor clNone). Writing an invalid or null QVariant makes any of them null.
//
// Writing takes the type above, and what converts to it: whole numbers and numbers
// without a fraction for the whole-number kinds, any number for the real kinds, text in
// the value's own form (the IP address, the fraction, a colour name or "#rrggbb", ISO
// dates and times); the complex editor also takes a QPointF (x real, y imaginary), the
// date-time editor a QDate (midnight); a QDateTime in UTC or another offset is converted to
// local time first. The spin editors correct a value into their range. A value an
// editor cannot take (the wrong type, out of its range, a name no item carries) makes it
// null, with a warning on Qt's log: it never goes on showing the value it had, which a
// mapper would then write into the next record. Writing from code works on a read-only
// editor, as the editors' own setters do.
//
// The value reads what the editor holds now, typed text included, so a mapper that
// submits while the editor still has the focus gets what was typed.
#include "platform/rtl/Types.h"
#include <QDate>
#include <QTime>
#include <QVariant>
#include <complex>

namespace tarvik {

// -- conversions between the suite's types and Qt's

// The whole-day part of a date-time value as a date; invalid outside years 1..9999.
QDate DateToQDate(TDateTime Value);
// The time-of-day part (its magnitude, for values before 30 December 1899), to the
// millisecond; 23:59:59.999 at most.
QTime TimeToQTime(TDateTime Value);
// False for an invalid date or one outside years 1..9999.
bool QDateToDate(const QDate& Date, TDateTime& Value);
TDateTime QTimeToTime(const QTime& Time);

// What a written value says, for the kinds above; false when it says nothing of that
// kind.
bool WholeOfVariant(const QVariant& Value, Int64& Whole);
bool RealOfVariant(const QVariant& Value, double& Real);
bool DateOfVariant(const QVariant& Value, QDate& Date);
bool TimeOfVariant(const QVariant& Value, QTime& Time);
bool DateTimeOfVariant(const QVariant& Value, QDateTime& DateTime);
bool ComplexOfVariant(const QVariant& Value, std::complex<double>& Z);

// Logs that Editor could not take Value.
void WarnValueRefused(const char* Editor, const QVariant& Value);

} // namespace tarvik
