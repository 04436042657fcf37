#pragma once
// Enumerations, flag sets, callback types and process-wide defaults shared by the
// whole suite. The variables are read at the moment they are needed, so an
// application that changes one affects what is created or converted afterwards.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"
#include <functional>

namespace tarvik {

enum TNuvRegIniType : Byte { eriNeither, eriRegistry, eriIniFile, eriBufferedIniFile };
enum TNuvComplexType : Byte { ectXY, ectPolar };
enum TNuvFractionDisplay : Byte { eftExpr, eftFloat };
enum TNuv2DigitYr : Byte { edyNone, edyCutOff, edyHistoric };
enum TNuvBoundsValidationtype : Byte { evtNone, evtBelowLower, evtAboveUpper };
enum TNuvDateFormatType : Byte { edfShortDate, edfLongDate, edfCustom };
enum TNuvTimeFormatType : Byte { etfShortTime, etfLongTime, etfCustom };
enum TNuvMonthFormatType : Byte { emfNumeric, emfShortMonth, emfLongMonth };
enum TNuvDOWFormatType : Byte { edfNumeric, edfShortDOW, edfLongDOW };
enum TNuvCurrencyFormatType : Byte { ecfFloat, ecfSystem, ecfCustom };
enum TNuvLabelStyle : Byte { elsNormal, elsRaised, elsSunken };
enum TNuvGroupFrameStyle : Byte { egfsNone, egfsNormal, egfsSimple, egfsRound };
enum TNuvSeparatorStyle : Byte { essNone, essExit, essAuto };
enum TNuvUIUsageType : Byte { eutColorSet, eutBlank_Null, eutNavigation, eutFormat };
enum TNuvSpecialColorType : Byte { escNone, escEvent, escPopup, escAutoPopup };
enum TNuvBlankType : Byte { btAll, btDate, btCurrency };
enum TNuvComparisonType : Byte { ecEqual, ecNotEqual, ecGreater, ecGreaterEq, ecLess, ecLessEq };
enum TNuvDevice : Byte { edScreen, edPrinter };
enum TNuvFontPitch : Byte { efpFixed, efpVariable, efpDefault };
enum TNuvFontType : Byte { eftDevice, eftRaster, eftTrueType, eftOther };
enum TNuvFontFamily : Byte { effDecorative, effUnknown, effModern, effRoman, effScript, effSwiss };
enum TCurrencyFormatType : Byte { cftSymVal, cftValSym, cftSymSpaceVal, cftValSpaceSym };
enum TNegativeFormatType : Byte { nftBrackets, nftFront, nftBack, nftFrontAfter, nftBackBefore };

using TNuvUIUsageTypes = TSet<TNuvUIUsageType>;
using TNuvDevices = TSet<TNuvDevice>;
using TNuvFontPitches = TSet<TNuvFontPitch>;
using TNuvFontTypes = TSet<TNuvFontType>;

inline constexpr TNuvUIUsageTypes AllUIUsage = TNuvUIUsageTypes::FromMask(15);
inline constexpr TNuvDevices AllDevices = TNuvDevices::FromMask(3);
inline constexpr TNuvFontPitches AllFontPitches = TNuvFontPitches::FromMask(7);
inline constexpr TNuvFontTypes AllFontTypes = TNuvFontTypes::FromMask(15);

// Callbacks: the raising control first; in-out arguments by reference.
using TNuvBoundsValidationEvent =
    std::function<void(TObject* Sender, const String& Value, TNuvBoundsValidationtype ErrType)>;
using TNuvChangeEvent = std::function<void(TObject* Sender, Cardinal ElementNo)>;
using TNuvConvertFloatEvent = std::function<void(TObject* Sender, const String& Text, Extended& Value)>;
using TNuvExitStartEvent = std::function<void(TObject* Sender, String& Text, bool& FurtherChecking)>;
using TNuvConvertErrorEvent = std::function<void(TObject* Sender, const String& Text)>;
using TNuvConvertEvent = std::function<void(TObject* Sender, String& Text)>;
using TNuvSpecialColorEvent = std::function<void(TObject* Sender, bool& UseSpecialColor)>;

// -- Complex numbers and mixed fractions
// Values of the complex and fraction editors; the arithmetic lives in
// compute/TarvikComplex.h and compute/TarvikFractions.h.
struct TNuvComplex {
    Extended Real = 0;
    Extended Imaginary = 0;
};

// (WholePart + Numerator / Denominator), negated when Negative. The denominator is 0
// only after inverting a zero value; the default is a positive 0/1.
struct TNuvMixedFraction {
    Cardinal WholePart = 0;
    Cardinal Numerator = 0;
    Cardinal Denominator = 1;
    bool Negative = false;
};

// Process-wide defaults and conversion switches.
extern TNuvRegIniType DefaultRegIniType;
extern String DefaultRegPath;
extern String DefaultRegSection;
extern String DefaultIniFile;
extern String DefaultIniSection;
extern String DefaultNullStr;
extern bool DefaultEnterAsTab;
extern bool DefaultESCAsUndo;
extern bool DefaultArrowsAsTab;
extern bool DefaultNoTabStopOnReadOnly;
extern bool ResetModifiedOnEnter;
extern bool ShowPlusSign;
extern bool BlankZeroValues;
extern bool RaiseDateTimeErrors;
extern bool RaiseFloatErrors;
extern bool CheckIPComponents;
extern TNuv2DigitYr TwoDigitYearMode;
extern Word TwoDigitYearCutOff;
extern TCharSet WordSeparatorChars;
extern TCharSet WhiteSpaceChars;
extern Extended FloatTolerance;
extern Extended PiValue;
extern Extended TwoPiValue;
extern Extended HalfPiValue;
extern Extended Int64Span;

// Modal message boxes with one OK button; the arrow cursor is shown meanwhile and the
// previous cursor restored afterwards, also when showing the box fails.
void ShowWarningMsg(const String& Msg);
void ShowErrorMsg(const String& Msg);

} // namespace tarvik
