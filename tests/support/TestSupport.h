#pragma once
// Helpers shared by the tests of every layer.
#include "globals/TarvikGlobals.h"
#include "globals/TarvikGlobals2.h"
#include "platform/rtl/Dialogs.h"
#include "platform/rtl/FormatSettings.h"
#include <ostream>
#include <string>
#include <vector>

namespace tarvik {
// Lets gtest print UTF-16 text in failure messages.
inline void PrintTo(const String& s, std::ostream* os) { *os << '"' << ToUtf8(s) << '"'; }
} // namespace tarvik

namespace tarvik::test {

// Records message boxes instead of showing them, and message beeps (their types)
// instead of sounding them.
struct ShownMessage {
    TMsgDlgType Kind;
    String Text;
    TCursor CursorWhileShown;
};

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    const std::vector<ShownMessage>& Messages() const { return fMessages; }
    // The texts of the messages shown, in order.
    std::vector<String> Texts() const
    {
        std::vector<String> r;
        for (const ShownMessage& m : fMessages) r.push_back(m.Text);
        return r;
    }
    const std::vector<Cardinal>& Beeps() const { return fBeeps; }
    void Clear()
    {
        fMessages.clear();
        fBeeps.clear();
    }
    // Installed for the whole test run by the test main.
    static void InstallGlobal();

private:
    std::vector<ShownMessage> fMessages;
    std::vector<Cardinal> fBeeps;
    TMessageBoxService fPrevious;
    TMessageBeepService fPreviousBeep;
};

// Restores FormatSettings and every process-wide switch when it goes out of scope.
class GlobalsGuard {
public:
    GlobalsGuard();
    ~GlobalsGuard();

private:
    TFormatSettings fFormat;
    bool fShowPlusSign, fBlankZeroValues, fRaiseDateTimeErrors, fRaiseFloatErrors, fCheckIPComponents;
    bool fEnterAsTab, fESCAsUndo, fArrowsAsTab, fNoTabStopOnReadOnly, fResetModifiedOnEnter;
    TNuv2DigitYr fTwoDigitYearMode;
    Word fTwoDigitYearCutOff;
    Extended fFloatTolerance;
    String fNullStr, fRegPath, fRegSection, fIniFile, fIniSection;
    TNuvRegIniType fRegIniType;
    TCurrencyFormatType fCurrencyFormat;
    TNegativeFormatType fNegativeFormat;
    bool fShowCurrencySymbol;
};

// English (United States) settings with explicit separators, as most tests want them;
// the currency layouts follow the record ("$1.10", "($1.10)").
void UseEnglishFormat(Char decimal = u'.', Char thousand = u',');

} // namespace tarvik::test
