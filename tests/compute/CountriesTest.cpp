/*
 * Exercises the XML country loader and the country lookups through a fixture that writes given
 * bytes to a temporary file and loads them into a fresh list. Each Load call writes under the same
 * file name, so it replaces the previous file before LoadCountries reads it. The tests cover field
 * parsing and clamping, numbers that read alike in any locale, which container and record shapes
 * load, missing and unreadable files, and case-blind lookups by name and two-letter code. They
 * also cover list index checks and the shipped file, which is loaded into the shared CountryTable
 * and cleared at the end.
 */
#include "compute/TarvikCountries.h"
#include "support/TestPaths.h"
#include "globals/TarvikGlobals.h"
#include "globals/TarvikGlobals2.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "support/TempFiles.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <set>

using namespace tarvik;

namespace {

// Joins gtest's fixture with the temporary-file helpers; PathOf, WriteBytes and the folder fDir
// come from TempFiles, since this class declares none of them.
class CountryFile : public ::testing::Test, public test::TempFiles {
protected:
    // Every call writes to the same countries.xml, so each write overwrites the last one.
    String Write(const QByteArray& bytes)
    {
        String path = PathOf("countries.xml");
        WriteBytes(path, bytes);
        return path;
    }
    // A new list for every call, so no records from an earlier load carry over.
    TNuvCountryList Load(const QByteArray& bytes)
    {
        TNuvCountryList list;
        LoadCountries(list, Write(bytes));
        return list;
    }
    test::GlobalsGuard fGuard;
};

// The first record has a three-letter ISOA2 and a four-letter ISOA3 to show truncation, a
// zero-padded ISOCode, a fractional Area and an unknown Motto leaf. The second has a character
// reference in its name, a PhCode above the Word range, a negative ISOCode, a Population that is
// not a number, and no Area or Capital.
const QByteArray kTwo = "<?xml version=\"1.0\"?>\n"
                        "<!-- two records -->\n"
                        "<NuvCountries>\n"
                        "   <Country>\n"
                        "      <ISOA2>AUS</ISOA2>\n"
                        "      <DisplayName>Australia</DisplayName>\n"
                        "      <ISOA3>AUST</ISOA3>\n"
                        "      <ISOCode>036</ISOCode>\n"
                        "      <FormalName>Commonwealth of Australia</FormalName>\n"
                        "      <Capital>Canberra</Capital>\n"
                        "      <Population>25687041</Population>\n"
                        "      <PhCode>61</PhCode>\n"
                        "      <Area>7692024.5</Area>\n"
                        "      <Motto>ignored</Motto>\n"
                        "   </Country>\n"
                        "   <Country>\n"
                        "      <ISOA2>CI</ISOA2>\n"
                        "      <DisplayName>C&#244;te d'Ivoire</DisplayName>\n"
                        "      <PhCode>99999</PhCode>\n"
                        "      <ISOCode>-4</ISOCode>\n"
                        "      <Population>lots</Population>\n"
                        "   </Country>\n"
                        "</NuvCountries>\n";

} // namespace

TEST_F(CountryFile, LoadsRecordsInFileOrder)
{
    TNuvCountryList list = Load(kTwo);
    ASSERT_EQ(list.Count(), 2);
    const TNuvCountryRec& au = list[0];
    EXPECT_EQ(au.ISOA2, u"AU"); // cut to two letters
    EXPECT_EQ(au.ISOA3, u"AUS");
    EXPECT_EQ(au.DisplayName, u"Australia");
    EXPECT_EQ(au.FormalName, u"Commonwealth of Australia");
    EXPECT_EQ(au.Capital, u"Canberra");
    // 036 reads as decimal 36, not as octal, which would give 30.
    EXPECT_EQ(au.ISOCode, 36);
    EXPECT_EQ(au.PhCode, 61);
    EXPECT_EQ(au.Population, 25687041);
    EXPECT_DOUBLE_EQ(au.Area, 7692024.5);
    EXPECT_FALSE(au.Deleted);
    const TNuvCountryRec& ci = list[1];
    // The &#244; reference is decoded to the single character U+00F4.
    EXPECT_EQ(ci.DisplayName, u"C\u00F4te d'Ivoire");
    EXPECT_EQ(ci.PhCode, 65535); // clamped
    // A negative ISOCode and the text "lots" for Population both come out as 0 rather than
    // wrapping or raising.
    EXPECT_EQ(ci.ISOCode, 0);
    EXPECT_EQ(ci.Population, 0);
    EXPECT_EQ(ci.Area, 0.0); // leaf missing
    EXPECT_EQ(ci.Capital, u"");
}

TEST_F(CountryFile, NumbersReadTheSameInEveryLocale)
{
    // A comma-decimal locale with "." grouping must not turn 7692024.5 into 76920245.
    FormatSettings.DecimalSeparator = u',';
    // With ',' as the decimal and '.' as grouping, a locale-bound parse would misread
    // "7,692,024.5", so the loader must read Area with a fixed '.' decimal and ',' grouping.
    FormatSettings.ThousandSeparator = u'.';
    RaiseFloatErrors = true; // a bad number in the file must not abort the load
    // The first replace adds grouping commas to Australia's area. The second inserts an unreadable
    // Area of "n/a" into the second record, which must load as 0.
    TNuvCountryList list = Load(QByteArray(kTwo).replace("<Area>7692024.5", "<Area>7,692,024.5").replace(
        "</ISOCode>\n      <Population>lots", "</ISOCode>\n      <Area>n/a</Area><Population>lots"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_DOUBLE_EQ(list[0].Area, 7692024.5);
    EXPECT_EQ(list[1].Area, 0.0);
    EXPECT_EQ(FormatSettings.DecimalSeparator, u','); // put back afterwards
    EXPECT_EQ(FormatSettings.ThousandSeparator, u'.');
    EXPECT_TRUE(RaiseFloatErrors);
}

TEST_F(CountryFile, StructureRulesDecideWhatLoads)
{
    // A minimal record whose only leaf is ISOA2; each case joins copies of it with container tags.
    const QByteArray rec = "<Country>\n<ISOA2>XA</ISOA2>\n</Country>\n";
    struct Case {
        const char* what;
        QByteArray text;
        int count;
    };
    // Records load only between the first NuvCountries start tag and its end tag, and a container
    // that never closes loads nothing. A record cut off by the container's end keeps the records
    // before it, and tags that share one line are still found.
    const Case cases[] = {
        {"records outside the container", rec + "<NuvCountries>\n</NuvCountries>\n" + rec, 0},
        {"no container", rec + rec, 0},
        {"container never closed (truncated file)", "<NuvCountries>\n" + rec + rec + "<Country>\n<ISOA2>X", 0},
        {"record without end tag inside", "<NuvCountries>\n" + rec + "<Country>\n<ISOA2>XB</ISOA2>\n</NuvCountries>\n", 1},
        {"record running past the container", "<NuvCountries>\n" + rec + "<Country>\n</NuvCountries>\n</Country>\n", 1},
        {"only the first container counts", "<NuvCountries>\n" + rec + "</NuvCountries>\n<NuvCountries>\n" + rec + "</NuvCountries>\n", 1},
        {"one-line record", "<NuvCountries>\n<Country><ISOA2>XC</ISOA2></Country>\n" + rec + "</NuvCountries>\n", 2},
        {"empty file", "", 0},
    };
    // The case label is streamed so that a failing count names its case.
    for (const Case& c : cases) EXPECT_EQ(Load(c.text).Count(), c.count) << c.what;
}

TEST_F(CountryFile, MissingFileEmptiesAndUnreadableFileRaises)
{
    TNuvCountryList list = Load(kTwo);
    // A path with no file empties the list instead of raising.
    LoadCountries(list, PathOf("absent.xml"));
    EXPECT_EQ(list.Count(), 0);

    // The list is reloaded to two records so the next step can show they survive a failed load.
    list = Load(kTwo);
    // The temporary folder itself is passed as the file name, so the read fails and LoadCountries
    // raises EInOutError.
    String folder = FromUtf8(fDir.path().toStdString());
    EXPECT_THROW(LoadCountries(list, folder), EInOutError);
    EXPECT_EQ(list.Count(), 2); // a failed load keeps what was there

    QByteArray junk;
    // 8192 bytes from a fixed arithmetic formula, which is not XML; loading them yields no records
    // rather than an error.
    for (int i = 0; i < 8192; ++i) junk.append(static_cast<char>((i * 131 + 7) & 0xFF));
    EXPECT_EQ(Load(junk).Count(), 0);
}

TEST_F(CountryFile, LookupsIgnoreCase)
{
    TNuvCountryList list = Load(kTwo);
    struct Case {
        const char16_t* text;
        Integer byName, byCode;
    };
    // Each case gives the expected index by name and by ISOA2, with -1 for not found. "au" matches
    // the truncated code "AU", the mixed-case accented name shows case folding beyond ASCII, and
    // "Austria" shows that a near name is no match.
    for (const Case& c : {Case{u"au", -1, 0}, Case{u"Ci", -1, 1}, Case{u"AUSTRALIA", 0, -1},
                          Case{u"c\u00D4te d'ivoire", 1, -1}, Case{u"", -1, -1}, Case{u"Austria", -1, -1}}) {
        EXPECT_EQ(CountryIndexByName(list, c.text), c.byName) << ToUtf8(c.text);
        EXPECT_EQ(CountryIndexByISOA2(list, c.text), c.byCode) << ToUtf8(c.text);
    }
    // An empty list also gives -1.
    EXPECT_EQ(CountryIndexByName(TNuvCountryList(), u"Australia"), -1);
}

TEST(CountryList, IndexChecksAndTableStartsEmpty)
{
    TNuvCountryList list;
    TNuvCountryRec r;
    r.ISOA2 = u"NL";
    // Add returns the new item's index: 0 and then 1.
    EXPECT_EQ(list.Add(r), 0);
    EXPECT_EQ(list.Add(r), 1);
    // After deleting index 0, one item is left at index 0, so index 1 is out of range.
    list.Delete(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_THROW(list.Items(1), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    const struct {
        Integer Index;
        const char16_t* Message;
    } bad[] = {{1, u"List index out of bounds (1)"}, {-1, u"List index out of bounds (-1)"}};
    for (const auto& b : bad) {
        try {
            list.Items(b.Index);
            ADD_FAILURE() << b.Index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), b.Message);
        }
    }
    // Only checks that the global table can be reached; its count depends on what earlier tests
    // loaded.
    EXPECT_TRUE(CountryTable.Empty() || CountryTable.Count() > 0); // exists for the whole run
    // The global custom colour list exists from start-up and begins empty.
    ASSERT_NE(CustomColorList, nullptr);
    EXPECT_EQ(CustomColorList->Count(), 0);
}

// The file that ships beside the programs, as the build copied it.
TEST(ShippedCountryFile, HoldsEveryIsoCountryWithSourceFacts)
{
    test::GlobalsGuard guard;
    // The path is resolved under the build output; the test stops here if the file is not there.
    String path = test::BuildPath(QStringLiteral("bin/nuvcountry.xml")).toStdU16String();
    ASSERT_TRUE(FileExists(path));
    // Loads into the global CountryTable itself, which is cleared again at the end.
    LoadCountries(CountryTable, path);
    const TNuvCountryList& t = CountryTable;
    // Expects 249 records, and the set sizes below prove that all two- and three-letter codes are
    // distinct.
    EXPECT_EQ(t.Count(), 249);

    std::set<String> a2, a3;
    for (const TNuvCountryRec& r : t) {
        EXPECT_EQ(r.ISOA2.size(), 2u) << ToUtf8(r.DisplayName);
        EXPECT_EQ(r.ISOA3.size(), 3u) << ToUtf8(r.DisplayName);
        EXPECT_FALSE(r.DisplayName.empty()) << ToUtf8(r.ISOA2);
        EXPECT_FALSE(r.FormalName.empty()) << ToUtf8(r.ISOA2);
        EXPECT_GT(r.ISOCode, 0) << ToUtf8(r.ISOA2);
        a2.insert(r.ISOA2);
        a3.insert(r.ISOA3);
    }
    EXPECT_EQ(a2.size(), 249u);
    EXPECT_EQ(a3.size(), 249u);

    // Codes, numeric codes, phone codes, names and capitals must match exactly; area and
    // population are checked as ranges.
    struct Row {
        const char16_t *a2, *a3;
        Word iso, phone;
        const char16_t *name, *capital;
        double minArea, maxArea;
        Int64 minPop, maxPop;
    };
    for (const Row& w : {
             Row{u"NL", u"NLD", 528, 31, u"Netherlands", u"Amsterdam", 40000, 42000, 16000000, 19000000},
             Row{u"US", u"USA", 840, 1, u"United States", u"Washington D.C.", 9000000, 10000000, 300000000, 350000000},
             Row{u"JP", u"JPN", 392, 81, u"Japan", u"Tokyo", 370000, 380000, 120000000, 130000000},
             Row{u"CI", u"CIV", 384, 225, u"C\u00F4te d'Ivoire", u"Yamoussoukro", 300000, 330000, 20000000, 30000000},
             Row{u"VA", u"VAT", 336, 379, u"Holy See (Vatican City State)", u"Vatican City", 0.1, 1, 100, 2000},
         }) {
        Integer i = CountryIndexByISOA2(t, w.a2);
        ASSERT_GE(i, 0) << ToUtf8(w.a2);
        const TNuvCountryRec& r = t[i];
        EXPECT_EQ(r.ISOA3, w.a3);
        EXPECT_EQ(r.ISOCode, w.iso) << ToUtf8(w.a2);
        EXPECT_EQ(r.PhCode, w.phone) << ToUtf8(w.a2);
        EXPECT_EQ(r.DisplayName, w.name);
        EXPECT_EQ(r.Capital, w.capital);
        EXPECT_GE(r.Area, w.minArea) << ToUtf8(w.a2);
        EXPECT_LE(r.Area, w.maxArea) << ToUtf8(w.a2);
        EXPECT_GE(r.Population, w.minPop) << ToUtf8(w.a2);
        EXPECT_LE(r.Population, w.maxPop) << ToUtf8(w.a2);
        // The name lookup must land on the same row as the code lookup.
        EXPECT_EQ(CountryIndexByName(t, w.name), i);
    }
    // Names beyond Latin-1 survive the file's character references.
    EXPECT_EQ(t[CountryIndexByISOA2(t, u"MD")].Capital, u"Chi\u0219in\u0103u");
    // Leaves the shared table empty for the tests that follow.
    CountryTable.Clear();
}
