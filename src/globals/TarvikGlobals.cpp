#include "globals/TarvikGlobals.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Dialogs.h"
#include <numbers>

namespace tarvik {

TNuvRegIniType DefaultRegIniType = eriNeither;
String DefaultRegPath = Msg(TNuvMsg::DefaultRegPath);
String DefaultRegSection = Msg(TNuvMsg::DefaultSection);
String DefaultIniFile = Msg(TNuvMsg::DefaultIniFile);
String DefaultIniSection = Msg(TNuvMsg::DefaultSection);
String DefaultNullStr = Msg(TNuvMsg::NullStr);
bool DefaultEnterAsTab = true;
bool DefaultESCAsUndo = true;
bool DefaultArrowsAsTab = true;
bool DefaultNoTabStopOnReadOnly = true;
bool ResetModifiedOnEnter = true;
bool ShowPlusSign = false;
bool BlankZeroValues = false;
bool RaiseDateTimeErrors = true;
bool RaiseFloatErrors = false;
bool CheckIPComponents = true;
TNuv2DigitYr TwoDigitYearMode = edyCutOff;
Word TwoDigitYearCutOff = 1920;
TCharSet WordSeparatorChars{{0, 64}, {91, 95}, {123, 137}, {139, 139}, {145, 153}, {155, 155}, {171, 171}, {187, 187}};
TCharSet WhiteSpaceChars{{0, 32}};
// The nearest extended value to 5.0E-324 (a double denormal, exact in extended).
Extended FloatTolerance = 5.0E-324L;
// Pi with the 64-bit mantissa C90FDAA22168C234: one unit in the last place below the
// nearest extended value, as the processor's own constant loads it.
Extended PiValue = 0xC.90FDAA22168C234p-2L;
Extended TwoPiValue = 0xC.90FDAA22168C234p-1L;
Extended HalfPiValue = 0xC.90FDAA22168C234p-3L;
Extended Int64Span = 9223372036854775808.0L;

namespace {
void ShowBox(TMsgDlgType kind, const String& text)
{
    const TCursor saved = GetScreenCursor();
    SetScreenCursor(crDefault);
    try {
        ShowMessageBox(kind, text);
    } catch (...) {
        SetScreenCursor(saved);
        throw;
    }
    SetScreenCursor(saved);
}
} // namespace

void ShowWarningMsg(const String& Msg)
{
    ShowBox(mtWarning, Msg);
}

void ShowErrorMsg(const String& Msg)
{
    ShowBox(mtError, Msg);
}

} // namespace tarvik
