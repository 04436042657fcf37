/*
 * Checks the process-wide settings as they stand at start-up: default strings, switches, the
 * two-digit year rule and the pi constants. It also checks the word-separator and white-space
 * sets, and the mapping from a locale's negative-currency code to a negative format. The
 * message-box helpers must show the default cursor while open and restore the previous one
 * afterwards, even when showing the box throws. The message table must let an entry be replaced
 * and put back to its default.
 */
#include "globals/TarvikGlobals.h"
#include "globals/TarvikGlobals2.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace tarvik;

TEST(Globals, StartValues)
{
    EXPECT_EQ(DefaultNullStr, u"<empty>");
    EXPECT_EQ(DefaultRegPath, u"\\Software\\Nuv Consultancy");
    EXPECT_EQ(DefaultIniFile, u"%AppDir%\\tarvik.ini");
    EXPECT_EQ(DefaultIniSection, u"Defaults");
    EXPECT_EQ(DefaultRegIniType, eriNeither);
    EXPECT_TRUE(DefaultEnterAsTab && DefaultESCAsUndo && DefaultArrowsAsTab && DefaultNoTabStopOnReadOnly);
    EXPECT_TRUE(RaiseDateTimeErrors && CheckIPComponents && ResetModifiedOnEnter);
    EXPECT_FALSE(ShowPlusSign || BlankZeroValues || RaiseFloatErrors);
    EXPECT_EQ(TwoDigitYearMode, edyCutOff);
    EXPECT_EQ(TwoDigitYearCutOff, 1920);
    EXPECT_EQ(AllUIUsage.Mask(), 15u);
}

TEST(Globals, PiConstantsCarryTheProcessorMantissa)
{
    // 3.14159265358979323830: one unit in the last place below the nearest extended pi.
    EXPECT_EQ(PiValue, 0xC.90FDAA22168C234p-2L);
    EXPECT_LT(PiValue, 3.14159265358979323846264338327950288L);
    EXPECT_EQ(TwoPiValue, 2 * PiValue);
    EXPECT_EQ(HalfPiValue, PiValue / 2);
    EXPECT_EQ(Int64Span, std::ldexp(1.0L, 63));
    EXPECT_GT(FloatTolerance, 0.0L);
    // As a double, FloatTolerance becomes the smallest positive subnormal.
    EXPECT_EQ(static_cast<double>(FloatTolerance), 5.0E-324);
}

TEST(Globals, CharacterSets)
{
    for (Char c : {u' ', u'-', u'@', u'9', u'[', u'_', u'{', u'\x89', u'\x8B', u'\x91', u'\x99', u'\x9B', u'\xAB', u'\xBB'})
        EXPECT_TRUE(WordSeparatorChars.Contains(c)) << int(c);
    for (Char c : {u'A', u'`', u'\x8A', u'\x8C', u'\xE9', u'\x100'})
        EXPECT_FALSE(WordSeparatorChars.Contains(c)) << int(c);
    EXPECT_TRUE(WhiteSpaceChars.Contains(u' '));
    EXPECT_FALSE(WhiteSpaceChars.Contains(u'!'));
}

TEST(Globals2, NegativeCurrencyLayoutMapping)
{
    const TNegativeFormatType expected[16] = {nftBrackets, nftFront, nftFrontAfter, nftBack, nftBrackets, nftFront,
                                              nftBackBefore, nftBack, nftFront, nftFront, nftBack, nftBack,
                                              nftFrontAfter, nftBackBefore, nftBrackets, nftBrackets};
    // Codes 0 to 15 map through the table; anything outside that range, above or below, falls back
    // to nftFront.
    for (int n = 0; n < 16; ++n) EXPECT_EQ(NegativeFormatOfLocale(n), expected[n]) << n;
    EXPECT_EQ(NegativeFormatOfLocale(16), nftFront);
    EXPECT_EQ(NegativeFormatOfLocale(-1), nftFront);
}

TEST(Globals2, StartUpDerivesCurrencyLayoutFromLocale)
{
    test::GlobalsGuard guard;
    // InitGlobals2 reads both layouts from whatever FormatSettings holds.
    InitGlobals2();
    EXPECT_EQ(SystemCurrencyFormat, static_cast<TCurrencyFormatType>(FormatSettings.CurrencyFormat));
    EXPECT_EQ(SystemNegativeFormat, NegativeFormatOfLocale(FormatSettings.NegCurrFormat));
}

// Fixed English, whatever the locale loaded into FormatSettings.
TEST(Globals2, EnglishNameTables)
{
    EXPECT_EQ(EnglishDayNames.front(), u"Sunday");
    EXPECT_EQ(EnglishDayNames.back(), u"Saturday");
    EXPECT_EQ(EnglishMonthNames.front(), u"January");
    EXPECT_EQ(EnglishMonthNames[8], u"September");
    EXPECT_EQ(EnglishMonthNames.back(), u"December");
}

TEST(MessageBoxes, ShowArrowCursorAndRestoreIt)
{
    test::MessageRecorder rec;
    SetScreenCursor(crHourGlass);
    ShowErrorMsg(u"bad");
    ShowWarningMsg(u"careful");
    ASSERT_EQ(rec.Messages().size(), 2u);
    EXPECT_EQ(rec.Messages()[0].Kind, mtError);
    EXPECT_EQ(rec.Messages()[0].Text, u"bad");
    // The cursor changes to the default while each box is shown, and the hourglass comes back
    // afterwards.
    EXPECT_EQ(rec.Messages()[0].CursorWhileShown, crDefault);
    EXPECT_EQ(rec.Messages()[1].Kind, mtWarning);
    EXPECT_EQ(GetScreenCursor(), crHourGlass);
    SetScreenCursor(crDefault);
}

TEST(MessageBoxes, CursorRestoredWhenTheBoxFails)
{
    // The replaced box service throws. The exception reaches the caller while the cursor is still
    // restored, and the previous service is put back for later tests.
    auto prev = SetMessageBoxService([](TMsgDlgType, const String&) { throw Exception(u"no display"); });
    SetScreenCursor(crHourGlass);
    EXPECT_THROW(ShowErrorMsg(u"x"), Exception);
    EXPECT_EQ(GetScreenCursor(), crHourGlass);
    SetScreenCursor(crDefault);
    SetMessageBoxService(prev);
}

TEST(MessageTable, TranslationReplacesAnEntry)
{
    const String old = Msg(TNuvMsg::InvalidValue);
    SetMsg(TNuvMsg::InvalidValue, u"Ongeldige waarde");
    EXPECT_EQ(Msg(TNuvMsg::InvalidValue), u"Ongeldige waarde");
    // Writing the saved text back makes the entry equal its default again.
    SetMsg(TNuvMsg::InvalidValue, old);
    EXPECT_EQ(Msg(TNuvMsg::InvalidValue), DefaultMsg(TNuvMsg::InvalidValue));
}
