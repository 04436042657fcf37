/*
 * Checks the EMU currency tables and their two lookups. Code lookup is case-blind but exact, name
 * lookup returns the first row containing the text, and index 0, whose code is empty, is what both
 * return when nothing matches.
 */
#include "compute/TarvikCurrency.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using namespace tarvik;

TEST(Currency, IndexOfCode)
{
    const struct {
        const char16_t* Text;
        Integer Expected;
    } cases[] = {
        {u"dem", 5}, {u"ATS", 1}, {u"grd", 12}, {u"EUR", 0}, {u" DEM", 0}, {u"DEM ", 0}, {u"", 0},
    };
    // Codes padded with a blank do not match, so the lookup trims nothing.
    for (const auto& c : cases) EXPECT_EQ(EMUIndexOfCode(c.Text), c.Expected) << ToUtf8(c.Text);
    // Rows run from 1 to EMUCurrencyCount, and each code must find its own row.
    for (Integer i = 1; i <= EMUCurrencyCount; ++i) EXPECT_EQ(EMUIndexOfCode(EMUCurrencyCodes[i]), i);
}

TEST(Currency, IndexOfNameFindsTheFirstRowContainingTheText)
{
    const struct {
        const char16_t* Text;
        Integer Expected;
    } cases[] = {
        {u"franc", 2},          // Belgium before France and Luxembourg
        {u"mark", 3},           // Finland's Markka before the Deutsche Mark
        {u"DEUTSCHE", 5},
        {u"netherlands, guilder", 9},
        {u"Drachmes", 12},
        {u"Dollar", 0},
        {u"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(EMUIndexOfName(c.Text), c.Expected) << ToUtf8(c.Text);
}

TEST(Currency, Rates)
{
    // Belgium and Luxembourg share one conversion rate.
    EXPECT_EQ(EMUEuroRates[2], EMUEuroRates[8]); // Belgium and Luxembourg
    EXPECT_EQ(EMUEuroRates[5], 1.95583L);
    EXPECT_EQ(EMUEuroRates[7], 1936.27L);
    EXPECT_EQ(EMUEuroRates[6], 0.787564L);
    EXPECT_EQ(EMUCurrencyCodes[9], u"NLG");
    EXPECT_EQ(EMUCurrencyNames[5], u"German, Mark (Deutsche Mark)");
    EXPECT_EQ(EMUCurrencyCodes[0], u"");
}
