/*
 * Tests TRegistry, which keeps a key tree in a text file of registry-export form (bracketed
 * HKEY_CURRENT_USER key headers, then "name"=value lines) inside the folder chosen by
 * SetRegistryFolder. It also tests TRegistryIniFile, which maps ini sections onto subkeys. The
 * fixture's TempRegistry gives each test a fresh folder. Its Reload drops the in-memory tree, so a
 * test usually writes through one TRegistry, reloads, and reads through another to prove that the
 * data survived the file. The tests also cover tolerant parsing of damaged files, saves through a
 * temporary file and rename with injected faults, permission errors, folder selection from the
 * environment, and the read-only local-machine root.
 */
#include "platform/rtl/Registry.h"
#include "platform/rtl/Strings.h"
#include "rtl/SettingsTestHelpers.h"
#include "support/TestSupport.h"
#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tarvik;
using namespace tarvik::test;
using namespace std::string_literals;

namespace {

// The fixture member is rebuilt for each test. Its destructor clears the save-fault hook and the
// folder override, so no test leaks those into the next.
class RegistryTest : public ::testing::Test {
protected:
    TempRegistry fReg;
};

TEST_F(RegistryTest, ValuesOfEveryTypeSurviveTheFile)
{
    const Byte tzi[5] = {0x2c, 0x01, 0x00, 0xff, 0x7f};
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\Software\\Nuv Consultancy\\Defaults", true));
        reg.WriteString(u"NullStr", u"<empty>");
        reg.WriteInteger(u"Count", -2);
        reg.WriteBinaryData(u"TZI", tzi, 5);
        reg.WriteString(u"", u"unnamed");
        ASSERT_TRUE(reg.CreateKey(u"\\Software\\Empty"));
        // CloseKey is where changes are written; the later tests show that save errors surface
        // here.
        reg.CloseKey();
    }
    // Without Reload the reads below could be answered from memory instead of the file.
    fReg.Reload();

    TRegistry reg;
    // Key and value names match regardless of case. GetCurrentPath still returns the stored
    // spelling, without the leading backslash.
    ASSERT_TRUE(reg.OpenKey(u"\\software\\NUV CONSULTANCY\\defaults", false));
    EXPECT_EQ(reg.GetCurrentPath(), u"Software\\Nuv Consultancy\\Defaults");
    EXPECT_EQ(reg.ReadString(u"nullstr"), u"<empty>");
    EXPECT_EQ(reg.ReadInteger(u"Count"), -2);
    EXPECT_EQ(reg.GetDataType(u"TZI"), rdBinary);
    Byte back[44] = {};
    // The return value is the number of bytes copied (5), not the size of the larger buffer.
    EXPECT_EQ(reg.ReadBinaryData(u"TZI", back, 44), 5);
    EXPECT_EQ(std::vector<Byte>(back, back + 5), std::vector<Byte>(tzi, tzi + 5));
    EXPECT_EQ(reg.ReadString(u""), u"unnamed");
    EXPECT_EQ(reg.ReadString(u"Missing"), u"");
    // 16 equals the 7 UTF-16 units of "<empty>" plus a terminator, at 2 bytes each.
    EXPECT_EQ(reg.GetDataSize(u"NullStr"), 16);
    // Value names come back in the order they were written, and the unnamed value appears as an
    // empty name.
    EXPECT_EQ(reg.ValueNames(), (std::vector<String>{u"NullStr", u"Count", u"TZI", u""}));
    EXPECT_TRUE(reg.KeyExists(u"\\Software\\Empty"));

    ASSERT_TRUE(reg.OpenKey(u"\\Software", false));
    TStringList names;
    reg.GetKeyNames(names);
    // Empty was created after Nuv Consultancy but is listed first, so subkeys come back in name
    // order.
    EXPECT_EQ(names.ToVector(), (std::vector<String>{u"Empty", u"Nuv Consultancy"}));
}

// Text containing line breaks, quotes, backslashes, controls or a lone surrogate must not split a
// line or start a new key header. Each text must round-trip both as a value and inside a value
// name.
TEST_F(RegistryTest, AwkwardTextsCannotForgeKeysOrValues)
{
    const std::vector<String> texts = {
        u"line one\nline two",
        u"\n[HKEY_CURRENT_USER\\Forged]\n\"Evil\"=\"1\"",
        u"quote \" and backslash \\ and C:\\temp\\new",
        u"\r\t\x01\x7f\u2028 controls",
        u"  padded  ",
        u"Ünïcödé € 𝄞",
        String(1, static_cast<Char>(0xD800)) + u"lone half",
        u"",
    };
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\Texts", true));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            reg.WriteString(u"v" + FromUtf8(std::to_string(i)), texts[i]);
            // Appending =\"name\" puts an equals sign and quotes into the value name itself, so
            // names need the same escaping as values.
            reg.WriteString(texts[i] + u"=\"name\"", u"as name");
        }
        reg.CloseKey();
    }
    // The file spells escapes with lower-case hexadecimal digits.
    EXPECT_NE(ReadRaw(fReg.FileUtf8()).find("\\ud800lone half"), std::string::npos);
    fReg.Reload();

    TRegistry reg;
    // Had the injected header text been parsed, this key would exist.
    EXPECT_FALSE(reg.KeyExists(u"\\Forged"));
    ASSERT_TRUE(reg.OpenKeyReadOnly(u"\\Texts"));
    // Exactly two values per text shows that no text was split into extra entries.
    EXPECT_EQ(reg.ValueNames().size(), texts.size() * 2);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reg.ReadString(u"v" + FromUtf8(std::to_string(i))), texts[i]);
        EXPECT_EQ(reg.ReadString(texts[i] + u"=\"name\""), u"as name");
    }
}

// A path starting with a backslash is resolved from the root; any other path is resolved below the
// current key.
TEST_F(RegistryTest, PathsResolveFromTheRootOrTheCurrentKey)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\A", true));
    ASSERT_TRUE(reg.OpenKey(u"B\\C", true));
    EXPECT_EQ(reg.GetCurrentPath(), u"Software\\A\\B\\C");
    EXPECT_TRUE(reg.KeyExists(u"\\Software\\A\\B"));
    // B is checked relative to the current key C, under which it does not exist.
    EXPECT_FALSE(reg.KeyExists(u"B"));
    EXPECT_FALSE(reg.OpenKey(u"\\Software\\Missing", false));
    EXPECT_EQ(reg.GetCurrentPath(), u"Software\\A\\B\\C"); // a failed open keeps the key
    // Names with control characters are refused. The next two lines set the length limit: 255
    // units are accepted and 256 are not.
    EXPECT_FALSE(reg.OpenKey(u"\\Bad\x01Name", true));
    EXPECT_FALSE(reg.OpenKey(u"\\" + String(256, u'x'), true));
    EXPECT_TRUE(reg.OpenKey(u"\\" + String(255, u'x'), true));
    reg.CloseKey();
    EXPECT_EQ(reg.GetCurrentPath(), u"");
}

// A read of the wrong type throws. ReadInteger on a missing value also throws, unlike ReadString,
// which returned an empty string above.
TEST_F(RegistryTest, WrongTypesAndReadOnlyKeysRaiseRegistryErrors)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\K", true));
    reg.WriteInteger(u"Int", 7);
    reg.WriteString(u"Str", u"x");
    Byte big[8] = {};
    reg.WriteBinaryData(u"Bin", big, 8);
    Byte small[4];
    EXPECT_THROW(reg.ReadString(u"Int"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(u"Str"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(u"Missing"), ERegistryException);
    // Asking for 4 bytes of an 8-byte value throws rather than truncating.
    EXPECT_THROW(reg.ReadBinaryData(u"Bin", small, 4), ERegistryException);
    EXPECT_THROW(reg.ReadBinaryData(u"Missing", small, 4), ERegistryException);

    // After OpenKeyReadOnly, writes throw but DeleteValue just reports false, and the value is
    // left intact.
    ASSERT_TRUE(reg.OpenKeyReadOnly(u"\\K"));
    EXPECT_THROW(reg.WriteString(u"Str", u"y"), ERegistryException);
    EXPECT_FALSE(reg.DeleteValue(u"Str"));
    EXPECT_EQ(reg.ReadString(u"Str"), u"x");

    // The two instances see one shared tree, so deleting the key through reg invalidates other's
    // open key.
    TRegistry other;
    ASSERT_TRUE(other.OpenKey(u"\\K", false));
    ASSERT_TRUE(reg.DeleteKey(u"\\K"));
    EXPECT_THROW(other.WriteString(u"Str", u"z"), ERegistryException);
    EXPECT_FALSE(other.ValueExists(u"Str"));
}

TEST_F(RegistryTest, DeleteKeyTakesTheWholeSubtree)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\A\\B\\C", true));
    reg.WriteString(u"x", u"1");
    ASSERT_TRUE(reg.OpenKey(u"\\A", false));
    reg.WriteString(u"y", u"2");
    EXPECT_TRUE(reg.HasSubKeys());
    // A relative name deletes B together with C and its values. A second delete of the same key
    // returns false.
    EXPECT_TRUE(reg.DeleteKey(u"B"));
    EXPECT_FALSE(reg.DeleteKey(u"B"));
    EXPECT_FALSE(reg.KeyExists(u"\\A\\B\\C"));
    EXPECT_TRUE(reg.DeleteValue(u"y"));
    EXPECT_FALSE(reg.DeleteValue(u"y"));
    reg.CloseKey();
    // The reload shows that the deletions were saved, not just applied in memory.
    fReg.Reload();
    EXPECT_TRUE(reg.KeyExists(u"\\A"));
    EXPECT_FALSE(reg.KeyExists(u"\\A\\B"));
}

// Only lines under a well-formed HKEY_CURRENT_USER header are kept. This excludes an orphan value,
// an unterminated string, bad hex, a dword over eight digits, an unknown type, an empty name and
// binary junk. Values under an unknown hive or an unclosed header are dropped rather than attached
// to the previous key.
TEST_F(RegistryTest, GarbageInTheFileIsSkipped)
{
    WriteRaw(fReg.FileUtf8(),
             "\"Orphan\"=\"before any key\"\n"
             "garbage line without meaning\n"
             "[HKEY_CURRENT_USER\\Good]\n"
             "\"Name\"=\"value\"\n"
             "\"Broken\"=\"no closing quote\n"
             "\"BadHex\"=hex:1,2,zz\n"
             "\"BadDword\"=dword:123456789\n"
             "\"Unknown\"=qword:1\n"
             "=\"no name\"\n"
             "\xff\xfe\x00\x01 binary junk\n"
             "[HKEY_SOMEONE_ELSE\\Other]\n"
             "\"Lost\"=\"1\"\n"
             "[HKEY_CURRENT_USER\\Unclosed\n"
             "\"Lost2\"=\"1\"\n"
             "[HKEY_CURRENT_USER\\Good\\Sub]\n"
             "  \"Spaced\" = dword:0000000a  \r\n"s);
    fReg.Reload();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(u"\\Good"));
    EXPECT_EQ(reg.ValueNames(), std::vector<String>{u"Name"});
    EXPECT_EQ(reg.ReadString(u"Name"), u"value");
    EXPECT_EQ(reg.KeyNames(), std::vector<String>{u"Sub"});
    ASSERT_TRUE(reg.OpenKeyReadOnly(u"Sub"));
    EXPECT_EQ(reg.ReadInteger(u"Spaced"), 10);
    EXPECT_FALSE(reg.KeyExists(u"\\Other"));
    EXPECT_FALSE(reg.KeyExists(u"\\Unclosed"));
}

// The byte-order mark is skipped, and each byte that is not valid UTF-8 becomes U+FFFD. The last
// line still counts even without a line break.
TEST_F(RegistryTest, HandEditedFileKeepsEveryValueItHolds)
{
    // An editor's byte-order mark, bytes that are not UTF-8 and no final line break.
    WriteRaw(fReg.FileUtf8(), "\xEF\xBB\xBF[HKEY_CURRENT_USER\\Edited]\n"
                              "\"a\"=\"ab\xE2w\"\n"
                              "\"v\"=\"caf\xE9\""s);
    fReg.Reload();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(u"\\Edited"));
    EXPECT_EQ(reg.ValueNames(), (std::vector<String>{u"a", u"v"}));
    EXPECT_EQ(reg.ReadString(u"a"), u"ab\uFFFDw");
    EXPECT_EQ(reg.ReadString(u"v"), u"caf\uFFFD");
}

TEST_F(RegistryTest, StaleTemporaryFileDoesNotMatter)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\K", true));
        reg.WriteString(u"v", u"old");
    }
    // What a save interrupted before its rename leaves behind.
    WriteRaw(fReg.FileUtf8() + ".tmp-AbCdEf", "[HKEY_CURRENT_USER\\K]\n\"v\"=\"half writ");
    fReg.Reload();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\K", false));
    EXPECT_EQ(reg.ReadString(u"v"), u"old");
    reg.WriteString(u"v", u"new");
    reg.CloseKey();
    fReg.Reload();
    ASSERT_TRUE(reg.OpenKey(u"\\K", false));
    EXPECT_EQ(reg.ReadString(u"v"), u"new");
}

// Each save step is failed in turn. The hook returns false only for the chosen step.
TEST_F(RegistryTest, FailedSaveKeepsTheOldFileAndReportsIt)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\K", true));
        reg.WriteString(u"v", u"old");
    }
    const std::string before = ReadRaw(fReg.FileUtf8());
    for (TSaveStep step : {ssCreateTemp, ssWrite, ssSync, ssRename}) {
        SCOPED_TRACE(static_cast<int>(step));
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\K", false));
        reg.WriteString(u"v", u"new");
        SetSaveFaultHook([step](TSaveStep s) { return s != step; });
        try {
            reg.CloseKey();
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            // The error message must name the registry file.
            EXPECT_NE(e.Message().find(FromUtf8(fReg.FileUtf8())), String::npos) << ToUtf8(e.Message());
        }
        SetSaveFaultHook({});
        EXPECT_EQ(ReadRaw(fReg.FileUtf8()), before);
        // A single file in the folder means the failed save left no temporary file behind.
        EXPECT_EQ(QDir(QString::fromStdString(fReg.FolderUtf8())).entryList(QDir::Files | QDir::Hidden).size(), 1);
        ASSERT_TRUE(reg.OpenKey(u"\\K", false));
        reg.WriteString(u"v", u"old"); // back to the saved state for the next round
        reg.CloseKey();
    }
}

// With the folder unusable, OpenKey still succeeds because the tree is in memory; the failure
// appears when CloseKey saves.
TEST_F(RegistryTest, UnusableFoldersGiveClearErrors)
{
    // A folder below a plain file can never be created, whoever runs the test.
    WriteRaw(fReg.FolderUtf8() + "/plain", "x");
    SetRegistryFolder(fReg.Folder() + u"/plain/sub");
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\K", true));
        reg.WriteString(u"v", u"1");
        EXPECT_THROW(reg.CloseKey(), EInOutError);
    }
    // The registry file is a directory: reading it fails loudly, not as an empty tree.
    SetRegistryFolder(fReg.Folder());
    // Creating a directory at the file's path makes reading the registry fail with EInOutError.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(fReg.FileUtf8())));
    fReg.Reload();
    TRegistry reg;
    EXPECT_THROW(reg.OpenKey(u"\\K", true), EInOutError);
}

TEST_F(RegistryTest, UnreadableAndReadOnlyFilesWhenPermissionsApply)
{
    // Root ignores permission bits, so the checks below would not fail as expected.
    if (PermissionsIgnored()) GTEST_SKIP() << "permission bits do not bind this user";
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\K", true));
        reg.WriteString(u"v", u"old");
    }
    // A read-only folder (0500) prevents the save from creating its files, so the write fails.
    chmod(fReg.FolderUtf8().c_str(), 0500);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\K", false));
        reg.WriteString(u"v", u"new");
        EXPECT_THROW(reg.CloseKey(), EInOutError);
    }
    chmod(fReg.FolderUtf8().c_str(), 0700);
    // An unreadable file (0000) makes the next load throw instead of yielding an empty tree.
    chmod(fReg.FileUtf8().c_str(), 0000);
    fReg.Reload();
    TRegistry reg;
    EXPECT_THROW(reg.OpenKey(u"\\K", false), EInOutError);
    // Restores read and write permission on the file before the fixture removes the folder.
    chmod(fReg.FileUtf8().c_str(), 0600);
}

TEST_F(RegistryTest, ChangesOfAnotherProgramAreSeen)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\K", true));
        reg.WriteString(u"v", u"mine");
    }
    WriteRaw(fReg.FileUtf8() + ".new", "[HKEY_CURRENT_USER\\K]\n\"v\"=\"theirs\"\n");
    // No Reload is called, so the registry must detect on its own that the file was replaced.
    ASSERT_EQ(std::rename((fReg.FileUtf8() + ".new").c_str(), fReg.FileUtf8().c_str()), 0);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\K", false));
    EXPECT_EQ(reg.ReadString(u"v"), u"theirs");
}

// The folder is chosen in this order: TARVIK_CONFIG_DIR, then XDG_CONFIG_HOME/tarvik, then
// HOME/.config/tarvik. Passing an empty String clears the explicit override, and EnvGuard restores
// every variable it changed.
TEST_F(RegistryTest, FolderComesFromOverrideEnvironmentOrXdg)
{
    EnvGuard env;
    SetRegistryFolder(String());
    env.Set("TARVIK_CONFIG_DIR", fReg.FolderUtf8() + "/env");
    EXPECT_EQ(GetRegistryFileName(), FromUtf8(fReg.FolderUtf8() + "/env/registry.txt"));
    env.Unset("TARVIK_CONFIG_DIR");
    env.Set("XDG_CONFIG_HOME", fReg.FolderUtf8() + "/xdg");
    EXPECT_EQ(GetRegistryFileName(), FromUtf8(fReg.FolderUtf8() + "/xdg/tarvik/registry.txt"));
    env.Unset("XDG_CONFIG_HOME");
    env.Set("HOME", fReg.FolderUtf8() + "/home");
    EXPECT_EQ(GetRegistryFileName(), FromUtf8(fReg.FolderUtf8() + "/home/.config/tarvik/registry.txt"));

    // A first save creates the folder.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\K", true));
    reg.CloseKey();
    EXPECT_TRUE(RegularFileExists(GetRegistryFileName()));
    // An explicit folder given with a backslash comes back with a forward slash.
    SetRegistryFolder(fReg.Folder() + u"\\set");
    EXPECT_EQ(GetRegistryFileName(), FromUtf8(fReg.FolderUtf8() + "/set/registry.txt"));
}

// HKEY_LOCAL_MACHINE is read from system-registry.txt in the same folder. Creating keys fails,
// writes throw, and DeleteKey returns false.
TEST_F(RegistryTest, LocalMachineIsReadOnly)
{
    WriteRaw(fReg.FolderUtf8() + "/system-registry.txt",
             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zones\\UTC]\n\"Display\"=\"(UTC) Coordinated Universal Time\"\n");
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.OpenKey(u"\\SOFTWARE\\New", true));
    ASSERT_TRUE(reg.OpenKey(u"\\SOFTWARE\\Zones", false));
    EXPECT_EQ(reg.KeyNames(), std::vector<String>{u"UTC"});
    ASSERT_TRUE(reg.OpenKeyReadOnly(u"UTC"));
    EXPECT_EQ(reg.ReadString(u"Display"), u"(UTC) Coordinated Universal Time");
    EXPECT_THROW(reg.WriteString(u"Display", u"x"), ERegistryException);
    EXPECT_FALSE(reg.DeleteKey(u"\\SOFTWARE"));
}

TEST_F(RegistryTest, IniAdapterMapsSectionsToSubkeys)
{
    {
        // Each section becomes a subkey of the given path, and UpdateFile writes the changes out.
        TRegistryIniFile ini(u"\\Software\\Nuv Consultancy");
        ini.WriteString(u"Defaults", u"NullStr", u"<none>");
        ini.WriteString(u"Defaults", u"Hex", u"0x1F");
        ini.WriteInteger(u"Other", u"Count", 12);
        ini.WriteBool(u"Other", u"Flag", true);
        ini.UpdateFile();
    }
    fReg.Reload();
    TRegistryIniFile ini(u"\\Software\\Nuv Consultancy");
    EXPECT_EQ(ini.ReadString(u"defaults", u"nullstr", u"?"), u"<none>");
    EXPECT_EQ(ini.ReadString(u"Defaults", u"Missing", u"?"), u"?");
    EXPECT_EQ(ini.ReadString(u"Nowhere", u"NullStr", u"?"), u"?");
    // The text "0x1F" is parsed as a hexadecimal integer, giving 31.
    EXPECT_EQ(ini.ReadInteger(u"Defaults", u"Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger(u"Other", u"Count", 0), 12);
    EXPECT_TRUE(ini.ReadBool(u"Other", u"Flag", false));
    // A string read of an integer value throws instead of returning the default.
    EXPECT_THROW(ini.ReadString(u"Other", u"Count", u""), ERegistryException);
    {
        // Binary data is no number: the typed reads give their default, as for text.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\Software\\Nuv Consultancy\\Other", false));
        const Byte data[2] = {1, 2};
        reg.WriteBinaryData(u"Blob", data, 2);
    }
    // Binary data and non-numeric text give the caller's default for the typed reads.
    EXPECT_EQ(ini.ReadInteger(u"Other", u"Blob", 42), 42);
    EXPECT_TRUE(ini.ReadBool(u"Other", u"Blob", true));
    EXPECT_EQ(ini.ReadInteger(u"Defaults", u"NullStr", 42), 42);

    TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(list.ToVector(), (std::vector<String>{u"Defaults", u"Other"}));
    ini.ReadSectionValues(u"Defaults", list);
    // Section values come back as name=value pairs in the order they were written.
    EXPECT_EQ(list.ToVector(), (std::vector<String>{u"NullStr=<none>", u"Hex=0x1F"}));
    EXPECT_TRUE(ini.ValueExists(u"Other", u"Flag"));
    ini.DeleteKey(u"Other", u"Flag");
    EXPECT_FALSE(ini.ValueExists(u"Other", u"Flag"));
    ini.EraseSection(u"Other");
    EXPECT_FALSE(ini.SectionExists(u"Other"));
    EXPECT_TRUE(ini.SectionExists(u"Defaults"));
}

} // namespace
