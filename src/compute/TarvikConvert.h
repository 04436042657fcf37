#pragma once
// Number text conversions and the small text helpers behind every editor. Parsing is
// tolerant unless a raise switch asks otherwise.
//
// Each conversion that depends on regional settings or switches comes in two forms. The
// short form reads the process-wide FormatSettings and switches at the moment of the
// call, so it belongs to the thread that owns them (the user-interface thread). The form
// that takes a TFormatSettings (and, where switches matter, a TConvertOptions) reads only
// its arguments, constant tables and the message table (set once, at start-up): it may
// run on any thread, with settings of its own, while another thread changes the
// process-wide ones. The short form is the long one
// called with FormatSettings and TConvertOptions::Current().
#include "globals/TarvikGlobals.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"

namespace tarvik {

// The switches one conversion goes by, handed to it in a record rather than read from
// the process-wide variables of the same names (globals/TarvikGlobals.h, and the currency
// layout of globals/TarvikGlobals2.h). The member defaults are the suite's start values,
// so a default-constructed record never depends on what another thread set.
struct TConvertOptions {
    bool ShowPlusSign = false;
    bool BlankZeroValues = false;
    bool RaiseFloatErrors = false;
    bool RaiseDateTimeErrors = true;
    bool CheckIPComponents = true;
    TNuv2DigitYr TwoDigitYearMode = edyCutOff;
    Word TwoDigitYearCutOff = 1920;
    Extended FloatTolerance = 5.0E-324L;
    // Where the currency routines (compute/TarvikCurrency.h) put the symbol and the minus,
    // and whether they write the symbol at all; SetCurrencyLayout takes the first two
    // from a TFormatSettings.
    TCurrencyFormatType CurrencyFormat = cftSymVal;
    TNegativeFormatType NegativeFormat = nftFront;
    bool ShowCurrencySymbol = false;

    // The process-wide switches as they stand now. Read them on the thread that changes
    // them, then hand the record to a worker.
    static TConvertOptions Current();

    bool operator==(const TConvertOptions&) const = default;
};

// -- character and text helpers (positions count from 1; 0 means not found)
Char UpCaseChar(Char Ch);
String UpperText(StringView S);
String LocaleUpperText(StringView S);
String LocaleLowerText(StringView S);
String ProperCaseText(StringView S);
Integer CharPosFrom(Char Ch, StringView S, Integer Start);
Integer CharPosNth(Char Ch, StringView S, Integer N, Integer Start);
String RepeatChar(Char Ch, Integer N);
String BlankText(Integer N);
String LeftText(StringView S, Integer N);
String RightText(StringView S, Integer N);
String TextAfterPos(StringView S, Integer N);
String TextBeforeChar(StringView S, Char Ch, Integer Start);
String TextAfterChar(StringView S, Char Ch);
String PadLeftText(StringView S, Char Ch, Integer N);
String StripTrailingChar(StringView S, Char Ch);
String ReplaceCharInText(StringView S, Char FromCh, Char ToCh);
String RemoveCharFromText(StringView S, Char Ch);
String RemoveCharsFromText(StringView S, const TCharSet& Set);
bool ConsistsOfChars(StringView S, const TCharSet& Set);
bool IsDigitText(StringView S);
String RemoveThousandSeparators(StringView S);
String RemoveThousandSeparators(StringView S, const TFormatSettings& Settings);
String CleanNumberText(StringView S);
String CleanNumberText(StringView S, const TFormatSettings& Settings);
// Removes brackets and leading/trailing minus signs; Negative tells whether any was found.
String StripNegativeMarks(StringView S, bool& Negative);
// Removes every character with a code of 32 or below from both ends.
String TrimText(StringView S);

// -- parsing (the thousands separator is skipped, the decimal separator read)
Int64 TextToInt64(StringView S);
Int64 TextToInt64(StringView S, const TFormatSettings& Settings);
Integer TextToInteger(StringView S);
Integer TextToInteger(StringView S, const TFormatSettings& Settings);
Integer TextToIntegerDef(StringView S, Integer Default);
Integer TextToIntegerDef(StringView S, Integer Default, const TFormatSettings& Settings);
Cardinal TextToCardinal(StringView S);
Cardinal TextToCardinal(StringView S, const TFormatSettings& Settings);
Word TextToWord(StringView S);
Word TextToWord(StringView S, const TFormatSettings& Settings);
Byte TextToByte(StringView S);
Byte TextToByte(StringView S, const TFormatSettings& Settings);
// Reads no regional setting.
Cardinal HexTextToCardinal(StringView S);
// Options: CheckIPComponents.
Cardinal IPTextToCardinal(StringView S);
Cardinal IPTextToCardinal(StringView S, const TFormatSettings& Settings, const TConvertOptions& Options = {});

bool TryTextToFloat(StringView S, Extended& Value);
bool TryTextToFloat(StringView S, Extended& Value, const TFormatSettings& Settings);
// Options: RaiseFloatErrors.
Extended TextToFloat(StringView S);
Extended TextToFloat(StringView S, const TFormatSettings& Settings, const TConvertOptions& Options = {});
Extended TextToFloatDef(StringView S, Extended Default);
Extended TextToFloatDef(StringView S, Extended Default, const TFormatSettings& Settings,
                        const TConvertOptions& Options = {});
double TextToDoubleDef(StringView S, double Default);
double TextToDoubleDef(StringView S, double Default, const TFormatSettings& Settings,
                       const TConvertOptions& Options = {});

// -- formatting. Options: ShowPlusSign, BlankZeroValues (and FloatTolerance, below which
// a float counts as zero). The integer writers read no regional setting, so their second
// form takes the options alone.
String IntToText(Integer Value);
// Writes any Int64: the second form of Int64ToText as well, which stays a single
// function so that it can be handed on as a callback.
String IntToText(Int64 Value, const TConvertOptions& Options);
String Int64ToText(Int64 Value);
String Int64ToGroupedText(Int64 Value, bool Lakh);
String Int64ToGroupedText(Int64 Value, bool Lakh, const TFormatSettings& Settings, const TConvertOptions& Options = {});
String IntToZeroText(Integer Value, Byte Width);
String IntToZeroText(Integer Value, Byte Width, const TConvertOptions& Options);
String Int64ToHexText(Int64 Value);
String Int64ToHexText(Int64 Value, const TConvertOptions& Options);
String Int64ToZeroHexText(Int64 Value, Byte Width);
String Int64ToZeroHexText(Int64 Value, Byte Width, const TConvertOptions& Options);
String FloatToFixedText(Extended Value, Byte Decimals);
String FloatToFixedText(Extended Value, Byte Decimals, const TFormatSettings& Settings,
                        const TConvertOptions& Options = {});
String FloatToTrimmedText(Extended Value, Byte Decimals);
String FloatToTrimmedText(Extended Value, Byte Decimals, const TFormatSettings& Settings,
                          const TConvertOptions& Options = {});
String FloatToGroupedText(Extended Value, Byte Decimals, bool Lakh);
String FloatToGroupedText(Extended Value, Byte Decimals, bool Lakh, const TFormatSettings& Settings,
                          const TConvertOptions& Options = {});
String FloatToTrimmedGroupedText(Extended Value, Byte Decimals, bool Lakh);
String FloatToTrimmedGroupedText(Extended Value, Byte Decimals, bool Lakh, const TFormatSettings& Settings,
                                 const TConvertOptions& Options = {});
String InsertThousandSeparators(StringView S, bool Lakh);
String InsertThousandSeparators(StringView S, bool Lakh, const TFormatSettings& Settings);
String GroupDigits(StringView S, bool Lakh);
String GroupDigits(StringView S, bool Lakh, const TFormatSettings& Settings);
// Reads no regional setting and no switch.
String CardinalToIPText(Cardinal Value);

} // namespace tarvik
