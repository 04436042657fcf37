/*
 * Checks the folder helpers: adding and removing a trailing backslash, the folder getters mapped
 * onto Linux locations, macro expansion at the start of a path, fallbacks when system queries
 * answer nothing, the install registry keys with the XML folder, and the theme checks driven by
 * registry keys. The fixture puts HOME inside the temporary registry folder, sets TMPDIR and
 * clears the XDG variables, so every expected path is fixed by the test. TearDown removes any
 * system-query overrides a test installs.
 */
#include "appearance/TarvikFolders.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/SystemInfo.h"
#include "platform/rtl/TestSeams.h"
#include "rtl/SettingsTestHelpers.h"
#include "support/TestSupport.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // HOME lies inside the temporary registry folder, so the getters' answers fall under a
        // path the test controls.
        fHome = fReg.FolderUtf8() + "/home";
        fEnv.Set("HOME", fHome);
        // The trailing slash checks that GetTempFolder trims it before adding a backslash, which
        // gives "/scratch\\".
        fEnv.Set("TMPDIR", "/scratch/");
        // With the XDG variables unset, the getters fall back to the HOME-based ".config" and to
        // the fixed "/etc/xdg" and "/usr/share" folders expected below.
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"}) fEnv.Unset(v);
        fApp = FromUtf8(QCoreApplication::applicationDirPath().toStdString());
        fUser = SysLoginName();
    }
    // Overrides installed by MissingAnswersFallBack would otherwise reach later tests.
    void TearDown() override { SetSysQueryOverrides({}); }
    String H(const std::string& rest) const { return FromUtf8(fHome + rest); }

    TempRegistry fReg;
    EnvGuard fEnv;
    std::string fHome;
    String fApp, fUser;
};

TEST_F(FoldersTest, TrailingBackslashHelpers)
{
    struct Case { const char16_t* in; const char16_t* added; const char16_t* removed; };
    // A backslash is added only when the text doesn't already end in one, and a forward slash
    // doesn't count ("/tmp/" gains one). Only one backslash is removed ("a" plus two backslashes
    // keeps one), and empty text stays empty.
    for (Case c : {Case{u"", u"", u""}, {u"a", u"a\\", u"a"}, {u"a\\", u"a\\", u"a"}, {u"a\\\\", u"a\\\\", u"a\\"},
                   {u"/tmp/", u"/tmp/\\", u"/tmp/"}}) {
        String a = c.in, r = c.in;
        AddTrailingBackslash(a);
        RemoveTrailingBackslash(r);
        EXPECT_EQ(a, c.added) << ToUtf8(c.in);
        EXPECT_EQ(r, c.removed) << ToUtf8(c.in);
    }
    // An existing folder is found even with a trailing backslash, and an empty path is never an
    // existing folder.
    EXPECT_TRUE(FolderExists(fReg.Folder() + u"\\"));
    EXPECT_FALSE(FolderExists(fReg.Folder() + u"\\missing"));
    EXPECT_FALSE(FolderExists(u""));
}

TEST_F(FoldersTest, FolderGettersAnswerWithLinuxFolders)
{
    // Each getter ends its folder with a backslash, while GetSpecialFolder (below) answers without
    // one and gives empty text for an unknown id such as 9999.
    EXPECT_EQ(GetAppDataFolder(), H("/.config\\"));
    EXPECT_EQ(GetDocFolder(), H("/Documents\\"));
    EXPECT_EQ(GetPictureFolder(), H("/Pictures\\"));
    EXPECT_EQ(GetMusicFolder(), H("/Music\\"));
    EXPECT_EQ(GetAllAppDataFolder(), u"/etc/xdg\\");
    EXPECT_EQ(GetAllDocFolder(), u"/usr/share\\");
    EXPECT_EQ(GetAllPictureFolder(), u"/usr/share\\");
    EXPECT_EQ(GetAllMusicFolder(), u"/usr/share\\");
    EXPECT_EQ(GetTempFolder(), u"/scratch\\");
    EXPECT_EQ(GetWindowsFolder(), u"/usr\\");
    EXPECT_EQ(GetSystemFolder(), u"/usr/lib\\");
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL), H("/Documents"));
    EXPECT_EQ(GetSpecialFolder(9999), u"");
    EXPECT_EQ(GetUserLoginName(), fUser);
    // Both version checks report true on this platform.
    EXPECT_TRUE(IsWinXPOrLater());
    EXPECT_TRUE(IsWinVistaOrLater());
}

TEST_F(FoldersTest, FolderMacrosExpandOnlyAtTheStart)
{
    struct Case { String in; String want; };
    // Macro names ignore case and expand only at the start of the text, except %USER%, which
    // expands anywhere and as often as it occurs. Unknown names, a macro after other text and an
    // unclosed macro stay literal, and "%APPDIR%%USER%" gives the program folder followed directly
    // by the login name.
    const std::vector<Case> cases = {
        {u"", u""},
        {u"%AppDir%\\tarvik.ini", fApp + u"\\tarvik.ini"},
        {u"%appdir%\\tarvik.ini", fApp + u"\\tarvik.ini"},
        {u"%APPDATADIR%", H("/.config")},
        {u"%DocDir%\\Sub\\f.ini", H("/Documents") + u"\\Sub\\f.ini"},
        {u"%ALLAPPDATADIR%\\a.ini", u"/etc/xdg\\a.ini"},
        {u"%TEMPDIR%\\t.ini", u"/scratch\\t.ini"},
        {u"%WINDIR%\\win.ini", u"/usr\\win.ini"},
        {u"%SYSDIR%", u"/usr/lib"},
        {u"%APPDIR%%USER%", fApp + fUser},
        {u"/data/%User%/x.ini", u"/data/" + fUser + u"/x.ini"},
        {u"%USER%\\%user%", fUser + u"\\" + fUser},
        {u"%UNKNOWN%\\x.ini", u"%UNKNOWN%\\x.ini"},
        {u"x%APPDIR%", u"x%APPDIR%"},
        {u"%APPDIR", u"%APPDIR"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandFolderMacros(c.in), c.want) << ToUtf8(c.in);
}

TEST_F(FoldersTest, MissingAnswersFallBack)
{
    // Both queries answer empty text: the login name is empty, and ExpandUserMacro then puts the
    // fixed name seen in the expected text in place of each %USER%, whatever its case.
    SetSysQueryOverrides({[] { return String(); }, [](TUserDir) { return String(); }});
    EXPECT_EQ(GetUserLoginName(), u"");
    EXPECT_EQ(ExpandUserMacro(u"a%USER%b%user%"), u"anuvbnuv");
    // A user's name that looks like the macro is not expanded again.
    SetSysQueryOverrides({[] { return String(u"%USER%"); }, {}});
    EXPECT_EQ(ExpandUserMacro(u"%USER%-%USER%"), u"%USER%-%USER%");
    // Without a documents folder the program's folder stands in.
    SetSysQueryOverrides({{}, [](TUserDir) { return String(); }});
    EXPECT_EQ(GetDocFolder(), u"");
    EXPECT_EQ(ExpandFolderMacros(u"%DOCDIR%\\f.ini"), fApp + u"\\f.ini");
}

TEST_F(FoldersTest, InstallKeysAndTheXmlFolder)
{
    // Versions 2 and 5 get a numbered key, while 1 and 6 fall back to the unnumbered key.
    EXPECT_EQ(GetInstallRegKey(2), u"\\Software\\Nuv Consultancy\\Tarvik2\\Install");
    EXPECT_EQ(GetInstallRegKey(5), u"\\Software\\Nuv Consultancy\\Tarvik5\\Install");
    EXPECT_EQ(GetInstallRegKey(1), u"\\Software\\Nuv Consultancy\\Tarvik\\Install");
    EXPECT_EQ(GetInstallRegKey(6), u"\\Software\\Nuv Consultancy\\Tarvik\\Install");

    // A machine without the key: the empty key is created (and kept), the answer empty.
    EXPECT_EQ(GetXMLFolder(5), u"");
    // The registry is read from its file again, so this TRegistry sees the key that GetXMLFolder
    // wrote.
    fReg.Reload();
    TRegistry reg;
    EXPECT_TRUE(reg.KeyExists(u"\\Software\\Nuv Consultancy\\Tarvik5\\Install"));
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\Nuv Consultancy\\Tarvik5\\Install", false));
    reg.WriteString(u"XMLDir", u"/opt/tarvik/data");
    reg.CloseKey();
    // The stored folder comes back with a trailing backslash, and each version has its own key, so
    // version 4 still answers empty.
    EXPECT_EQ(GetXMLFolder(5), u"/opt/tarvik/data\\");
    EXPECT_EQ(GetXMLFolder(4), u"");

    ASSERT_TRUE(reg.OpenKey(u"\\Software\\Nuv Consultancy\\Tarvik3\\Install", true));
    // An integer under XMLDir can't be read as text, and GetXMLFolder passes the
    // ERegistryException on rather than answering empty.
    reg.WriteInteger(u"XMLDir", 1);
    reg.CloseKey();
    EXPECT_THROW(GetXMLFolder(3), ERegistryException);
}

TEST_F(FoldersTest, UnusableRegistryGivesNoFolderAndNoThemes)
{
    // A regular file named "plain" makes "plain/sub" impossible to create as a folder.
    WriteRaw(fReg.FolderUtf8() + "/plain", "x");
    SetRegistryFolder(fReg.Folder() + u"/plain/sub"); // can never be written
    EXPECT_EQ(GetXMLFolder(5), u"");
    SetRegistryFolder(fReg.Folder());
    // A directory standing where the registry file should be makes the file unreadable, yet
    // GetXMLFolder still answers empty and ThemesActive false.
    ASSERT_TRUE(ForceDirectories(FromUtf8(fReg.FileUtf8()))); // cannot be read
    fReg.Reload();
    EXPECT_EQ(GetXMLFolder(5), u"");
    EXPECT_FALSE(ThemesActive(u""));
}

TEST_F(FoldersTest, ThemesFollowTheThemeKeys)
{
    // The key paths come from the message table rather than literals in the test.
    const String manager = Msg(TNuvMsg::ThemeManagerKey);
    const String layers = Msg(TNuvMsg::AppCompatLayersKey);
    EXPECT_FALSE(ThemesActive(u"")); // no ThemeManager key
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(manager, true));
    reg.CloseKey();
    // A ThemeManager key with no ThemeActive value already counts as active.
    EXPECT_TRUE(ThemesActive(u"")); // key without a value counts as active

    struct Case { const char16_t* active; const char16_t* layer; bool want; };
    // A ThemeActive of "0" turns themes off whatever the layer says. An upper-case DISABLETHEMES
    // word in the program's layer value turns them off for that path even among other flags, while
    // a lower-case one does not. An empty path checks only ThemeActive.
    for (Case c : {Case{u"0", nullptr, false}, {u"1", nullptr, true}, {u"1", u"DISABLETHEMES", false},
                   {u"1", u"~ HIGHDPIAWARE DISABLETHEMES", false}, {u"1", u"disablethemes", true},
                   {u"0", u"", false}}) {
        ASSERT_TRUE(reg.OpenKey(manager, false));
        reg.WriteString(u"ThemeActive", c.active);
        ASSERT_TRUE(reg.OpenKey(layers, true));
        // The value is deleted when the case has no layer, so an earlier case's layer doesn't
        // carry over.
        if (c.layer) reg.WriteString(u"/opt/app/demo", c.layer);
        else reg.DeleteValue(u"/opt/app/demo");
        reg.CloseKey();
        EXPECT_EQ(ThemesActive(u"/opt/app/demo"), c.want) << ToUtf8(c.active) << " " << (c.layer ? ToUtf8(c.layer) : "-");
        EXPECT_EQ(ThemesActive(u""), String(c.active) != u"0");
    }
}

} // namespace
