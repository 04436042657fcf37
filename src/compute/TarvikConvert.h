#pragma once
// Number text conversions and the small text helpers behind every editor. Parsing is
// tolerant unless a raise switch asks otherwise; formatting reads the process-wide
// separators and switches at the moment of the call.
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Types.h"

namespace tarvik {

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
String CleanNumberText(StringView S);
// Removes brackets and leading/trailing minus signs; Negative tells whether any was found.
String StripNegativeMarks(StringView S, bool& Negative);
// Removes every character with a code of 32 or below from both ends.
String TrimText(StringView S);

// -- parsing
Int64 TextToInt64(StringView S);
Integer TextToInteger(StringView S);
Integer TextToIntegerDef(StringView S, Integer Default);
Cardinal TextToCardinal(StringView S);
Word TextToWord(StringView S);
Byte TextToByte(StringView S);
Cardinal HexTextToCardinal(StringView S);
Cardinal IPTextToCardinal(StringView S);

bool TryTextToFloat(StringView S, Extended& Value);
Extended TextToFloat(StringView S);
Extended TextToFloatDef(StringView S, Extended Default);
double TextToDoubleDef(StringView S, double Default);

// -- formatting
String IntToText(Integer Value);
String Int64ToText(Int64 Value);
String Int64ToGroupedText(Int64 Value, bool Lakh);
String IntToZeroText(Integer Value, Byte Width);
String Int64ToHexText(Int64 Value);
String Int64ToZeroHexText(Int64 Value, Byte Width);
String FloatToFixedText(Extended Value, Byte Decimals);
String FloatToTrimmedText(Extended Value, Byte Decimals);
String FloatToGroupedText(Extended Value, Byte Decimals, bool Lakh);
String FloatToTrimmedGroupedText(Extended Value, Byte Decimals, bool Lakh);
String InsertThousandSeparators(StringView S, bool Lakh);
String GroupDigits(StringView S, bool Lakh);
String CardinalToIPText(Cardinal Value);

} // namespace tarvik
