/*
 * Implements the message recorder, which swaps in services that store message boxes and beeps
 * instead of showing them, and the globals guard, which copies every process-wide setting when
 * built and writes each back when destroyed. Both hold what was in force before them, so nested
 * instances put things back as they were only when destroyed in the reverse order of their
 * creation. UseEnglishFormat changes the format settings that a guard would restore.
 */
#include "support/TestSupport.h"

namespace tarvik::test {

MessageRecorder::MessageRecorder()
{
    // Each message keeps the screen cursor in force at the moment the box would have appeared.
    fPrevious = SetMessageBoxService([this](TMsgDlgType kind, const String& text) {
        fMessages.push_back({kind, text, GetScreenCursor()});
    });
    fPreviousBeep = SetMessageBeepService([this](Cardinal type) { fBeeps.push_back(type); });
}

MessageRecorder::~MessageRecorder()
{
    // Restored in the reverse order of installing, so the services undo their swaps in a nested
    // order.
    SetMessageBeepService(fPreviousBeep);
    SetMessageBoxService(fPrevious);
}

void MessageRecorder::InstallGlobal()
{
    // A function-local static is built on the first call and kept until the program exits, so any
    // later call installs nothing more.
    static MessageRecorder global;
}

GlobalsGuard::GlobalsGuard()
    : fFormat(FormatSettings), fShowPlusSign(ShowPlusSign), fBlankZeroValues(BlankZeroValues),
      fRaiseDateTimeErrors(RaiseDateTimeErrors), fRaiseFloatErrors(RaiseFloatErrors),
      fCheckIPComponents(CheckIPComponents), fEnterAsTab(DefaultEnterAsTab), fESCAsUndo(DefaultESCAsUndo),
      fArrowsAsTab(DefaultArrowsAsTab), fNoTabStopOnReadOnly(DefaultNoTabStopOnReadOnly),
      fResetModifiedOnEnter(ResetModifiedOnEnter), fTwoDigitYearMode(TwoDigitYearMode),
      fTwoDigitYearCutOff(TwoDigitYearCutOff), fFloatTolerance(FloatTolerance), fNullStr(DefaultNullStr),
      fRegPath(DefaultRegPath), fRegSection(DefaultRegSection), fIniFile(DefaultIniFile),
      fIniSection(DefaultIniSection), fRegIniType(DefaultRegIniType), fCurrencyFormat(SystemCurrencyFormat),
      fNegativeFormat(SystemNegativeFormat), fShowCurrencySymbol(ShowCurrencySymbol)
{
}

GlobalsGuard::~GlobalsGuard()
{
    FormatSettings = fFormat;
    ShowPlusSign = fShowPlusSign;
    BlankZeroValues = fBlankZeroValues;
    RaiseDateTimeErrors = fRaiseDateTimeErrors;
    RaiseFloatErrors = fRaiseFloatErrors;
    CheckIPComponents = fCheckIPComponents;
    DefaultEnterAsTab = fEnterAsTab;
    DefaultESCAsUndo = fESCAsUndo;
    DefaultArrowsAsTab = fArrowsAsTab;
    DefaultNoTabStopOnReadOnly = fNoTabStopOnReadOnly;
    ResetModifiedOnEnter = fResetModifiedOnEnter;
    TwoDigitYearMode = fTwoDigitYearMode;
    TwoDigitYearCutOff = fTwoDigitYearCutOff;
    FloatTolerance = fFloatTolerance;
    DefaultNullStr = fNullStr;
    DefaultRegPath = fRegPath;
    DefaultRegSection = fRegSection;
    DefaultIniFile = fIniFile;
    DefaultIniSection = fIniSection;
    DefaultRegIniType = fRegIniType;
    SystemCurrencyFormat = fCurrencyFormat;
    SystemNegativeFormat = fNegativeFormat;
    ShowCurrencySymbol = fShowCurrencySymbol;
}

void UseEnglishFormat(Char decimal, Char thousand)
{
    FormatSettings = EnglishUSFormatSettings();
    FormatSettings.DecimalSeparator = decimal;
    FormatSettings.ThousandSeparator = thousand;
    // Runs after the separators are set, since the currency layouts follow the format record.
    DeriveCurrencyLayouts();
}

} // namespace tarvik::test
