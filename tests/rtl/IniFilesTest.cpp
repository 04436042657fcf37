/*
 * Checks the settings-file accessors against real files in a temporary folder. Most tests run
 * twice through the parameter: once on TIniFile, which goes to the file on every call, and once on
 * TMemIniFile, which loads when built and writes only on UpdateFile. Done lets one test body serve
 * both. They cover case-insensitive names, integer parsing and the escaping of awkward values.
 * They also cover refused names, keeping untouched lines and encodings, failed save steps and
 * errors for unusable paths.
 */
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "rtl/SettingsTestHelpers.h"
#include "support/TestSupport.h"
#include <QDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using namespace tarvik;
using namespace tarvik::test;
using namespace std::string_literals;

namespace {

// Chooses which accessor Open builds for the current instance.
enum IniKind { ikPlain, ikBuffered };

class IniFilesTest : public ::testing::TestWithParam<IniKind> {
protected:
    // Clears any save fault hook, so a failure injected by one test cannot reach the next.
    void TearDown() override { SetSaveFaultHook({}); }

    // Each test instance has its own temporary folder, so files never carry over between cases.
    std::string Path() const { return fDir.path().toStdString() + "/settings.ini"; }
    String File() const { return FromUtf8(Path()); }
    std::unique_ptr<TCustomIniFile> Open() const
    {
        if (GetParam() == ikPlain) return std::make_unique<TIniFile>(File());
        return std::make_unique<TMemIniFile>(File());
    }
    // Saves what a buffered accessor holds; the plain one has already written.
    static void Done(TCustomIniFile& ini) { ini.UpdateFile(); }
    // Hidden entries are counted too, so a leftover temporary file of any name shows up.
    int FilesInFolder() const { return static_cast<int>(QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden).size()); }

    QTemporaryDir fDir;
};

TEST_P(IniFilesTest, ReadsWritesAndListsSections)
{
    {
        auto ini = Open();
        ini->WriteString(u"Defaults", u"NullStr", u"<empty>");
        ini->WriteInteger(u"Defaults", u"Count", -12);
        ini->WriteBool(u"Defaults", u"Flat", true);
        ini->WriteString(u"Other", u"Path", u"C:\\temp\\new");
        // Section and key names match regardless of case. This replaces the earlier value, while
        // the names keep the spelling they were first written with.
        ini->WriteString(u"defaults", u"NULLSTR", u"<none>"); // same entry, other case
        Done(*ini);
    }
    auto ini = Open();
    // Blanks around the section name are ignored on lookup.
    EXPECT_EQ(ini->ReadString(u" Defaults ", u"nullstr", u"?"), u"<none>");
    EXPECT_EQ(ini->ReadString(u"Defaults", u"Missing", u"?"), u"?");
    EXPECT_EQ(ini->ReadInteger(u"Defaults", u"Count", 0), -12);
    EXPECT_TRUE(ini->ReadBool(u"Defaults", u"Flat", false));
    EXPECT_EQ(ini->ReadString(u"Other", u"Path", u""), u"C:\\temp\\new");

    TStringList list;
    ini->ReadSections(list);
    EXPECT_EQ(list.ToVector(), (std::vector<String>{u"Defaults", u"Other"}));
    ini->ReadSection(u"Defaults", list);
    EXPECT_EQ(list.ToVector(), (std::vector<String>{u"NullStr", u"Count", u"Flat"}));
    ini->ReadSectionValues(u"Defaults", list);
    // true is written as 1.
    EXPECT_EQ(list.ToVector(), (std::vector<String>{u"NullStr=<none>", u"Count=-12", u"Flat=1"}));

    EXPECT_TRUE(ini->SectionExists(u"other"));
    EXPECT_TRUE(ini->ValueExists(u"Defaults", u"Flat"));
    ini->DeleteKey(u"Defaults", u"Flat");
    EXPECT_FALSE(ini->ValueExists(u"Defaults", u"Flat"));
    ini->EraseSection(u"Other");
    EXPECT_FALSE(ini->SectionExists(u"Other"));
    Done(*ini);
    // Deleting a key and erasing a section remove their lines from the saved file.
    EXPECT_EQ(ReadRaw(Path()), "[Defaults]\nNullStr=<none>\nCount=-12\n");
}

TEST_P(IniFilesTest, IntegersAcceptDecimalAndHexAndRejectTheRest)
{
    // Values may be decimal or hex with 0x or $, with a sign just before the number and blanks
    // around it. An empty prefix, junk after the digits, an x without 0, a value past 32 bits or a
    // blank after the sign all give the default 7. 0xFFFFFFFF fits in 32 bits and reads as -1,
    // while decimal 2147483648 is past the signed range.
    WriteRaw(Path(), "[S]\na=0x1F\nb=$ff\nc=  42  \nd=0x\ne=2147483648\nf=-2147483648\ng=12abc\nh=0xFFFFFFFF\ni=yes\n"
                     "j=x1F\nk=-X1F\nl=+$10\nm=-0x10\nn=\t+5\t\no=- 5\n");
    auto ini = Open();
    struct Case { const char16_t* key; Integer want; };
    for (Case c : {Case{u"a", 31}, {u"b", 255}, {u"c", 42}, {u"d", 7}, {u"e", 7}, {u"f", -2147483647 - 1},
                   {u"g", 7}, {u"h", -1}, {u"missing", 7}, {u"j", 7}, {u"k", 7}, {u"l", 16}, {u"m", -16},
                   {u"n", 5}, {u"o", 7}}) {
        EXPECT_EQ(ini->ReadInteger(u"S", c.key, 7), c.want) << ToUtf8(c.key);
    }
    EXPECT_TRUE(ini->ReadBool(u"S", u"i", true));   // not a number: the default
    // "yes" is not a number, so the result follows the default either way.
    EXPECT_FALSE(ini->ReadBool(u"S", u"i", false));
}

TEST_P(IniFilesTest, AwkwardValuesRoundTripOnTheirOwnLine)
{
    // Values with line breaks, forged section lines, quotes, edge blanks, control characters and a
    // lone surrogate are escaped on write, so each stays on one line and reads back unchanged.
    const std::vector<String> values = {
        u"line one\nline two",
        u"x\n[Forged]\nEvil=1",
        u"\r\n[Forged2]",
        u"  padded  ",
        u"\"quoted\"",
        u"\"",
        u"tab\there",
        u"C:\\temp\\new\\",
        u"=;#[",
        u"",
        u"line\u2028separator\x01\x7f",
        u"Ünïcödé € 𝄞",
        String(1, static_cast<Char>(0xDC00)) + u"lone half",
    };
    {
        auto ini = Open();
        for (std::size_t i = 0; i < values.size(); ++i)
            ini->WriteString(u"S", u"k" + FromUtf8(std::to_string(i)), values[i]);
        Done(*ini);
    }
    TMemIniFile back(File());
    TStringList sections, keys;
    back.ReadSections(sections);
    EXPECT_EQ(sections.ToVector(), std::vector<String>{u"S"});
    back.ReadSection(u"S", keys);
    EXPECT_EQ(keys.Count(), static_cast<Integer>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.ReadString(u"S", u"k" + FromUtf8(std::to_string(i)), u"?"), values[i]) << i;
    // One line per entry plus the section line: nothing leaked onto a line of its own.
    std::string raw = ReadRaw(Path());
    // The lone surrogate is written as an escape.
    EXPECT_NE(raw.find("\\uDC00lone half"), std::string::npos); // upper-case hexadecimal digits
    // 13 values plus the [S] line give exactly 14 line breaks.
    EXPECT_EQ(std::count(raw.begin(), raw.end(), '\n'), static_cast<long>(values.size() + 1));
}

TEST_P(IniFilesTest, NamesThatWouldBreakTheFileAreRefused)
{
    auto ini = Open();
    // Names containing '=' or a line break, names starting with '[' or ';', blank names and names
    // with a lone surrogate are refused with EInOutError.
    for (const char16_t* key : {u"a=b", u"two\nlines", u"[Section]", u";comment", u"", u"   ", u"half\xD800",
                                u"\xDC00half"})
        EXPECT_THROW(ini->WriteString(u"S", key, u"v"), EInOutError) << ToUtf8(key);
    EXPECT_THROW(ini->WriteString(u"two\nlines", u"k", u"v"), EInOutError);
    EXPECT_THROW(ini->WriteString(u"half\xD800", u"k", u"v"), EInOutError);
    EXPECT_EQ(ini->ReadString(u"S", u"a=b", u"default"), u"default");
    Done(*ini);
    // Every write was refused, so no file is created.
    EXPECT_FALSE(RegularFileExists(File()));

    // Reading agrees: names that no write accepts are neither listed nor found, and a
    // bad section line still ends the section before it.
    WriteRaw(Path(), "[S]\na\x01" "b=1\nok=2\n[T\x01x]\nk=3\n"s);
    // The raw file holds a key and a section name that contain a control character.
    auto again = Open();
    TStringList list;
    again->ReadSection(u"S", list);
    EXPECT_EQ(list.ToVector(), std::vector<String>{u"ok"});
    again->ReadSections(list);
    EXPECT_EQ(list.ToVector(), std::vector<String>{u"S"});
    EXPECT_EQ(again->ReadString(u"S", u"a\x01" u"b", u"?"), u"?");
    // The malformed [T...] line still closes [S], so k=3 belongs to no section that can be
    // reached.
    EXPECT_EQ(again->ReadString(u"S", u"k", u"?"), u"?");
    EXPECT_EQ(again->ReadString(u"T\x01x", u"k", u"?"), u"?");
    EXPECT_FALSE(again->SectionExists(u"T\x01x"));
}

TEST_P(IniFilesTest, UntouchedEntriesSurviveAnEditOfTheFile)
{
    struct Case {
        const char* name;
        std::string bytes;
        String a; // the untouched entry
    };
    const Case cases[] = {
        // Latin-1 only because of b: without it the bytes would pass for UTF-8.
        {"latin1", "[s]\na=caf\xC3\xA9\nb=\xFF\n"s, u"caf\u00C3\u00A9"},
        {"latin1 mark", "[s]\na=\xFF\xFEx\nb=\xFF\n"s, u"\u00FF\u00FEx"}, // starts like a UTF-16 mark
        {"bad utf8 after a mark", "\xEF\xBB\xBF[s]\na=ab\xE2w\xED\xA0\x80\nb=1\n"s, u"ab\uFFFDw\uFFFD\uFFFD\uFFFD"},
    };
    // Each file is read in the encoding it was found to use and is written back in that same form.
    // In the third case, the \xE2 cut short by 'w' becomes one U+FFFD, and the encoded surrogate
    // \xED\xA0\x80 becomes three.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(Path(), c.bytes);
        {
            auto ini = Open();
            EXPECT_EQ(ini->ReadString(u"s", u"a", u"?"), c.a);
            ini->DeleteKey(u"s", u"b");
            Done(*ini);
        }
        // The first save is the reference: adding c later must change nothing else in the file.
        const std::string saved = ReadRaw(Path());
        {
            auto ini = Open();
            EXPECT_EQ(ini->ReadString(u"s", u"a", u"?"), c.a);
            ini->WriteString(u"s", u"c", u"new");
            Done(*ini);
        }
        auto ini = Open();
        EXPECT_EQ(ini->ReadString(u"s", u"a", u"?"), c.a);
        // Once saved, the file keeps its form: the next save changes only the new line.
        EXPECT_EQ(ReadRaw(Path()), saved + "c=new\n");
    }
}

// Lines outside any section, without '=', with an empty key or with an unclosed header are skipped
// on read but kept unchanged on save.
TEST_P(IniFilesTest, GarbageLinesAreIgnoredAndKept)
{
    const std::string garbage =
        "orphan=before any section\n"
        "; a comment\n"
        "[Good]\n"
        "key = value with spaces  \n"
        "no equals sign here\n"
        "=no key\n"
        "[unterminated section\n"
        "\xff\xfe\x00\x01 binary junk\n"
        "key=second occurrence\n"
        "# another comment\n"
        "[Good]\n"
        "more=1\n"s;
    WriteRaw(Path(), garbage);
    auto ini = Open();
    // Blanks around the value are trimmed, and the first of two equal keys wins.
    EXPECT_EQ(ini->ReadString(u"Good", u"key", u"?"), u"value with spaces");
    EXPECT_EQ(ini->ReadString(u"Good", u"more", u"?"), u"1");
    // An entry before any section cannot be reached, not even with an empty section name.
    EXPECT_EQ(ini->ReadString(u"", u"orphan", u"?"), u"?");
    TStringList list;
    ini->ReadSection(u"Good", list);
    // A repeated key and a repeated section are listed once.
    EXPECT_EQ(list.ToVector(), (std::vector<String>{u"key", u"more"}));
    ini->ReadSections(list);
    EXPECT_EQ(list.ToVector(), std::vector<String>{u"Good"});

    ini->WriteString(u"Good", u"new", u"2");
    Done(*ini);
    std::string raw = ReadRaw(Path());
    EXPECT_NE(raw.find("; a comment\n"), std::string::npos);
    EXPECT_NE(raw.find("no equals sign here\n"), std::string::npos);
    // The new key goes right after the last entry of the first [Good] block, ahead of the comment
    // that follows it.
    EXPECT_NE(raw.find("key=second occurrence\nnew=2\n"), std::string::npos) << raw;
}

TEST_P(IniFilesTest, FailedSaveLeavesTheOldFile)
{
    {
        auto ini = Open();
        ini->WriteString(u"S", u"k", u"old");
        Done(*ini);
    }
    const std::string before = ReadRaw(Path());
    // Each save step is failed in turn: the hook returns false for the chosen step, and that step
    // then fails.
    for (TSaveStep step : {ssCreateTemp, ssWrite, ssSync, ssRename}) {
        SCOPED_TRACE(static_cast<int>(step));
        auto ini = Open();
        SetSaveFaultHook([step](TSaveStep s) { return s != step; });
        EXPECT_THROW({
            ini->WriteString(u"S", u"k", u"new");
            Done(*ini);
        }, EInOutError);
        SetSaveFaultHook({});
        EXPECT_EQ(ReadRaw(Path()), before);
        EXPECT_EQ(FilesInFolder(), 1); // no temporary file left behind
        // The accessor is still usable and consistent afterwards.
        EXPECT_NO_THROW(Done(*ini));
        // The plain accessor's failed write is gone, while the buffered one still holds "new" and
        // the retried UpdateFile writes it.
        EXPECT_EQ(TMemIniFile(File()).ReadString(u"S", u"k", u"?"), GetParam() == ikPlain ? u"old" : u"new");
        // Puts "old" back before the next step.
        TIniFile(File()).WriteString(u"S", u"k", u"old");
    }
}

TEST_P(IniFilesTest, StaleTemporaryFileIsNeverRead)
{
    WriteRaw(Path(), "[S]\nk=old\n");
    // A half-written file named like a leftover temporary sits beside the target; it must neither
    // be read nor survive in place of the saved content.
    WriteRaw(Path() + ".tmp-Xy12Zz", "[S]\nk=half wri");
    auto ini = Open();
    EXPECT_EQ(ini->ReadString(u"S", u"k", u"?"), u"old");
    ini->WriteString(u"S", u"k", u"new");
    Done(*ini);
    EXPECT_EQ(ReadRaw(Path()), "[S]\nk=new\n");
}

TEST_P(IniFilesTest, UnusablePlacesGiveClearErrors)
{
    // Below a plain file no folder can exist, whoever runs the test.
    WriteRaw(Path(), "x");
    // A path under a regular file, where no folder can be created.
    String below = File() + u"/sub.ini";
    std::unique_ptr<TCustomIniFile> ini;
    if (GetParam() == ikPlain) ini = std::make_unique<TIniFile>(below);
    else ini = std::make_unique<TMemIniFile>(below);
    // A file that cannot exist reads as defaults, and writing must throw with the path in the
    // message.
    EXPECT_EQ(ini->ReadString(u"S", u"k", u"?"), u"?");
    try {
        ini->WriteString(u"S", u"k", u"v");
        Done(*ini);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find(below), String::npos) << ToUtf8(e.Message());
    }

    // A directory where the file should be cannot be read as an empty file.
    String dir = FromUtf8(fDir.path().toStdString() + "/adir.ini");
    ASSERT_TRUE(CreateDirectory(dir));
    // The plain accessor fails on its first read; the buffered one fails while loading in its
    // constructor.
    if (GetParam() == ikPlain) {
        TIniFile plain(dir);
        EXPECT_THROW(plain.ReadString(u"S", u"k", u""), EInOutError);
    } else {
        EXPECT_THROW(TMemIniFile{dir}, EInOutError);
    }
}

TEST_P(IniFilesTest, UnreadableFileIsAnErrorNotAnEmptyFile)
{
    // Skipped where the process can read any file whatever its mode.
    if (PermissionsIgnored()) GTEST_SKIP() << "permission bits do not bind this user";
    WriteRaw(Path(), "[S]\nk=keep me\n");
    // Mode 0000 makes the file unreadable. The write must throw rather than treat the file as
    // empty and overwrite it.
    chmod(Path().c_str(), 0000);
    if (GetParam() == ikPlain) {
        TIniFile ini(File());
        EXPECT_THROW(ini.WriteString(u"S", u"other", u"v"), EInOutError);
    } else {
        EXPECT_THROW(TMemIniFile{File()}, EInOutError);
    }
    // Restores access so the content can be checked and the folder removed.
    chmod(Path().c_str(), 0600);
    EXPECT_EQ(ReadRaw(Path()), "[S]\nk=keep me\n");
}

// Names the two instances Plain and Buffered in test output.
INSTANTIATE_TEST_SUITE_P(Both, IniFilesTest, ::testing::Values(ikPlain, ikBuffered),
                         [](const auto& info) { return info.param == ikPlain ? "Plain" : "Buffered"; });

// TIniFile keeps no copy: each write reaches the file at once, and each read sees what another
// accessor wrote.
TEST(IniFileTest, PlainFileWritesThroughAndSeesOtherWriters)
{
    QTemporaryDir dir;
    String file = FromUtf8(dir.path().toStdString() + "/a.ini");
    TIniFile ini(file);
    ini.WriteString(u"S", u"k", u"1");
    EXPECT_EQ(TMemIniFile(file).ReadString(u"S", u"k", u"?"), u"1");
    TIniFile other(file);
    other.WriteString(u"S", u"k", u"2");
    EXPECT_EQ(ini.ReadString(u"S", u"k", u"?"), u"2");
}

TEST(IniFileTest, BufferedFileWritesOnlyOnUpdateAndOnlyWhenChanged)
{
    QTemporaryDir dir;
    String file = FromUtf8(dir.path().toStdString() + "/b.ini");
    {
        TMemIniFile ini(file);
        ini.ReadString(u"S", u"k", u"");
        ini.UpdateFile();
        // UpdateFile writes only when Modified is set, and it clears that flag after saving.
        EXPECT_FALSE(RegularFileExists(file)); // nothing changed, nothing written
        ini.WriteString(u"S", u"k", u"1");
        EXPECT_TRUE(ini.Modified());
        EXPECT_FALSE(RegularFileExists(file));
        ini.UpdateFile();
        EXPECT_FALSE(ini.Modified());
        ini.WriteString(u"S", u"k", u"2");
    } // destroyed without UpdateFile: the change is dropped
    // Only the first UpdateFile reached the file.
    EXPECT_EQ(TMemIniFile(file).ReadString(u"S", u"k", u"?"), u"1");
}

TEST(IniFileTest, CrLfFilesKeepTheirLineBreaks)
{
    QTemporaryDir dir;
    std::string path = dir.path().toStdString() + "/c.ini";
    WriteRaw(path, "[S]\r\nk=1\r\n");
    TIniFile ini(FromUtf8(path));
    ini.WriteString(u"S", u"j", u"2");
    // The added line uses the file's own \r\n endings.
    EXPECT_EQ(ReadRaw(path), "[S]\r\nk=1\r\nj=2\r\n");
}

TEST(PathsTest, BackslashesBecomeSlashesAndLinksSurviveSaving)
{
    // LinuxPath turns backslashes into slashes, which is how the save below reaches link.ini.
    EXPECT_EQ(LinuxPath(u"/opt/app\\tarvik.ini"), u"/opt/app/tarvik.ini");
    QTemporaryDir dir;
    std::string real = dir.path().toStdString() + "/real.ini";
    std::string link = dir.path().toStdString() + "/link.ini";
    WriteRaw(real, "old");
    chmod(real.c_str(), 0640);
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    // Saving through a symbolic link must write its target, keep the link itself and keep the
    // target's 0640 mode.
    SaveFileAtomically(FromUtf8(dir.path().toStdString() + "\\link.ini"), "new");
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadRaw(real), "new");
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

} // namespace
