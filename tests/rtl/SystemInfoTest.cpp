/*
 * Tests the XDG-style folder lookups, the temporary folder, and the program and user queries
 * against a controlled environment. Before each test, the fixture points HOME at a fresh temporary
 * path and unsets the XDG and TMPDIR variables, so every result starts from the defaults. Tests
 * change variables only through the environment guard.
 */
#include "platform/rtl/SystemInfo.h"
#include "platform/rtl/TestSeams.h"
#include "rtl/SettingsTestHelpers.h"
#include "support/TestSupport.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <pwd.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The home folder does not exist until a test creates it; the plain lookups only build
        // paths from it.
        fHome = fDir.path().toStdString() + "/home";
        fEnv.Set("HOME", fHome);
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "TMPDIR"})
            fEnv.Unset(v);
    }
    String H(const std::string& rest) const { return FromUtf8(fHome + rest); }

    QTemporaryDir fDir;
    std::string fHome;
    EnvGuard fEnv;
};

TEST_F(SystemInfoTest, XdgBaseDirectoriesFollowTheEnvironment)
{
    EXPECT_EQ(SysHomeFolder(), H(""));
    EXPECT_EQ(SysConfigHome(), H("/.config"));
    EXPECT_EQ(SysDataHome(), H("/.local/share"));
    EXPECT_EQ(SysConfigDirs(), std::vector<String>{u"/etc/xdg"});
    EXPECT_EQ(SysDataDirs(), (std::vector<String>{u"/usr/local/share", u"/usr/share"}));
    EXPECT_EQ(SysSharedConfigFolder(), u"/etc/xdg");
    EXPECT_EQ(SysSharedDataFolder(), u"/usr/share");

    // Relative entries are ignored: a relative XDG_DATA_HOME falls back to its default, and rel is
    // dropped from the list. Trailing slashes are removed.
    fEnv.Set("XDG_CONFIG_HOME", "/cfg/");
    fEnv.Set("XDG_DATA_HOME", "relative/ignored");
    fEnv.Set("XDG_CONFIG_DIRS", "rel:/opt/xdg/:/etc/xdg");
    fEnv.Set("XDG_DATA_DIRS", "/opt/share");
    EXPECT_EQ(SysConfigHome(), u"/cfg");
    EXPECT_EQ(SysDataHome(), H("/.local/share"));
    EXPECT_EQ(SysConfigDirs(), (std::vector<String>{u"/opt/xdg", u"/etc/xdg"}));
    EXPECT_EQ(SysSharedConfigFolder(), u"/opt/xdg");
    EXPECT_EQ(SysSharedDataFolder(), u"/opt/share");

    fEnv.Set("HOME", "/");
    fEnv.Unset("XDG_CONFIG_HOME");
    EXPECT_EQ(SysConfigHome(), u"/.config"); // the root folder adds no second slash
}

TEST_F(SystemInfoTest, UserDirsComeFromTheUserDirsFile)
{
    EXPECT_EQ(SysUserDir(udDocuments), H("/Documents"));
    ASSERT_TRUE(ForceDirectories(H("/.config")));
    // Entries are quoted, may start with $HOME and escape quotes with a backslash; a line without
    // '=' is skipped.
    WriteRaw(fHome + "/.config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\n"
             "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
             "XDG_MUSIC_DIR=\"/srv/music/\"\n"
             "XDG_PICTURES_DIR=\"$HOME/\"\n"
             "XDG_VIDEOS_DIR=\"relative/path\"\n"
             "XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"\"\n"
             "garbage line\n");
    EXPECT_EQ(SysUserDir(udDocuments), H("/Dokumente"));
    EXPECT_EQ(SysUserDir(udMusic), u"/srv/music");
    EXPECT_EQ(SysUserDir(udPictures), H(""));         // a disabled entry means the home folder
    EXPECT_EQ(SysUserDir(udVideos), H("/Videos"));    // unusable entry: the usual name
    EXPECT_EQ(SysUserDir(udDesktop), H("/My \"Desk\""));
    EXPECT_EQ(SysUserDir(udDownload), H("/Downloads"));
}

TEST_F(SystemInfoTest, TempFolderAlwaysEndsWithASlash)
{
    struct Case { const char* tmpdir; const char16_t* want; };
    for (Case c : {Case{nullptr, u"/tmp/"}, {"/var/tmp", u"/var/tmp/"}, {"/scratch/", u"/scratch/"},
                   {"relative", u"/tmp/"}, {"", u"/tmp/"}}) {
        // A relative or empty TMPDIR is ignored in favour of /tmp/.
        if (c.tmpdir) fEnv.Set("TMPDIR", c.tmpdir);
        else fEnv.Unset("TMPDIR");
        EXPECT_EQ(SysTempFolder(), c.want) << (c.tmpdir ? c.tmpdir : "(unset)");
    }
}

TEST_F(SystemInfoTest, ProgramUserAndSystemQueries)
{
    EXPECT_EQ(SysAppFolder(), FromUtf8(QCoreApplication::applicationDirPath().toStdString()));
    EXPECT_EQ(SysAppFileName(), FromUtf8(QCoreApplication::applicationFilePath().toStdString()));

    struct passwd* pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(SysLoginName(), FromUtf8(pw->pw_name));
    // The overrides replace the login-name and user-folder queries. The returned previous set is
    // reinstated afterwards, so later tests see the real values again.
    TSysQueryOverrides previous = SetSysQueryOverrides({[] { return String(u"tester"); },
                                                        [](TUserDir) { return String(); }});
    EXPECT_EQ(SysLoginName(), u"tester");
    EXPECT_EQ(SysUserDir(udMusic), u"");
    SetSysQueryOverrides(previous);
    EXPECT_EQ(SysLoginName(), FromUtf8(pw->pw_name));

    EXPECT_EQ(SysOSFolder(), u"/usr");
    EXPECT_EQ(SysSystemFolder(), u"/usr/lib");
    TSysVersion v = SysVersion();
    EXPECT_GT(v.Major, 0);
    EXPECT_FALSE(v.Release.empty());
}

} // namespace
