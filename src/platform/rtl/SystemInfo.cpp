/*
 * Answers questions about the user and the machine from environment variables, the password
 * database, the user-dirs.dirs file, /proc/self/exe and uname. The helpers work in UTF-8
 * std::string, and each public function converts to String with FromUtf8 only at the end. The home
 * folder is $HOME when it is absolute, else the password entry's folder, else empty; every path
 * built below home is then empty too rather than relative. SysLoginName and SysUserDir first
 * consult a shared override record, which SetSysQueryOverrides swaps.
 */
#include "platform/rtl/SystemInfo.h"
#include "platform/rtl/TestSeams.h"
#include "platform/rtl/Paths.h"
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>

namespace tarvik {

namespace {

// A function-local static, so the record exists on first use in any order of static
// initialisation; SysLoginName, SysUserDir and SetSysQueryOverrides all share it.
TSysQueryOverrides& Overrides()
{
    static TSysQueryOverrides o;
    return o;
}

// An unset variable and one set to empty both come back as empty text, and every caller treats
// them alike as absent.
std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool IsAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

// A lone "/" is kept: "/" stays "/", while "/home/a//" becomes "/home/a".
std::string StripSlash(std::string p)
{
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The password database entry of the effective user.
bool PasswdEntry(std::string& name, std::string& home)
{
    // When sysconf reports no limit (-1), 16384 bytes are used; a buffer that is too small makes
    // getpwuid_r fail, and the function then returns false.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buf(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    struct passwd pw {};
    struct passwd* result = nullptr;
    // Fails both on an error and when the uid has no entry, which leaves result null.
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &result) != 0 || !result) return false;
    name = pw.pw_name ? pw.pw_name : "";
    home = pw.pw_dir ? pw.pw_dir : "";
    return true;
}

// A relative or empty $HOME such as "home/a" is passed over for the password entry; the login name
// it also yields is discarded.
std::string HomeUtf8()
{
    std::string home = Env("HOME");
    if (IsAbsolute(home)) return StripSlash(home);
    std::string name;
    if (PasswdEntry(name, home) && IsAbsolute(home)) return StripSlash(home);
    return {};
}

// With HOME=/home/a, BelowHome(".config") gives "/home/a/.config"; without a home folder it gives
// empty text, never a relative path.
std::string BelowHome(const char* rel)
{
    std::string home = HomeUtf8();
    return home.empty() ? std::string() : JoinPath(home, rel);
}

// Splits a colon list, dropping empty and relative parts, and falls back to the defaults only when
// no absolute part is left: "/opt/share::rel:/usr/share/" gives {"/opt/share", "/usr/share"}.
std::vector<String> DirList(const char* var, std::initializer_list<const char*> defaults)
{
    std::vector<String> out;
    std::string v = Env(var);
    std::size_t start = 0;
    while (start <= v.size() && !v.empty()) {
        auto colon = v.find(':', start);
        std::string part = v.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (IsAbsolute(part)) out.push_back(FromUtf8(StripSlash(part)));
        // A part with no colon after it is the last one; a trailing colon leaves an empty last
        // part, which IsAbsolute rejects.
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (out.empty())
        for (const char* d : defaults) out.push_back(FromUtf8(d));
    return out;
}

// Both switches name every TUserDir; the final empty return is reached only for a value outside
// the enum.
const char* UserDirKey(TUserDir dir)
{
    switch (dir) {
    case udDesktop: return "XDG_DESKTOP_DIR";
    case udDocuments: return "XDG_DOCUMENTS_DIR";
    case udDownload: return "XDG_DOWNLOAD_DIR";
    case udMusic: return "XDG_MUSIC_DIR";
    case udPictures: return "XDG_PICTURES_DIR";
    case udVideos: return "XDG_VIDEOS_DIR";
    case udTemplates: return "XDG_TEMPLATES_DIR";
    case udPublicShare: return "XDG_PUBLICSHARE_DIR";
    }
    return "";
}

const char* UserDirDefault(TUserDir dir)
{
    switch (dir) {
    case udDesktop: return "Desktop";
    case udDocuments: return "Documents";
    case udDownload: return "Downloads";
    case udMusic: return "Music";
    case udPictures: return "Pictures";
    case udVideos: return "Videos";
    case udTemplates: return "Templates";
    case udPublicShare: return "Public";
    }
    return "";
}

// One entry of user-dirs.dirs: NAME="$HOME/sub" or NAME="/absolute", shell-quoted.
bool UserDirFromFile(TUserDir dir, std::string& path)
{
    // The file is read afresh on every call. A line whose key matches but whose value is unquoted
    // or relative is skipped, and the search goes on to later lines.
    std::string bytes;
    String file = SysConfigHome();
    if (file.empty()) return false;
    file += u"/user-dirs.dirs";
    try {
        if (!ReadWholeFile(file, bytes)) return false;
    } catch (...) {
        return false; // an unreadable list counts as no list
    }
    const std::string key = UserDirKey(dir);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        auto end = bytes.find('\n', pos);
        std::string line = bytes.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? bytes.size() : end + 1;
        auto b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] == '#') continue;
        line = line.substr(b);
        // The key must be followed at once by "=", so "XDG_MUSIC_DIR_X=..." and "XDG_MUSIC_DIR
        // =..." do not match.
        if (line.compare(0, key.size(), key) != 0 || line.size() <= key.size() || line[key.size()] != '=') continue;
        std::string v = line.substr(key.size() + 1);
        while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t')) v.pop_back();
        if (v.size() < 2 || v.front() != '"' || v.back() != '"') continue;
        v = v.substr(1, v.size() - 2);
        std::string unq;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] == '\\' && i + 1 < v.size()) ++i;
            unq += v[i];
        }
        // Expands "$HOME" only as a whole first component: "$HOME/Music/" gives rest "/Music" and
        // then JoinPath(home, "Music"), "$HOME" or "$HOME/" gives home itself, and "$HOMEX/a" is
        // treated as a relative path.
        if (unq.compare(0, 5, "$HOME") == 0 && (unq.size() == 5 || unq[5] == '/')) {
            std::string home = HomeUtf8();
            // Without a home folder the entry cannot be resolved, so the caller falls back to
            // BelowHome, which is empty as well.
            if (home.empty()) return false;
            std::string rest = StripSlash(unq.substr(5));
            path = (rest.empty() || rest == "/") ? home : JoinPath(home, std::string_view(rest).substr(1));
            return true;
        }
        if (IsAbsolute(unq)) {
            path = StripSlash(unq);
            return true;
        }
    }
    return false;
}

} // namespace

String SysLoginName()
{
    if (Overrides().LoginName) return Overrides().LoginName();
    std::string name, home;
    // The environment is asked only when there is no password entry or its name is empty.
    if (PasswdEntry(name, home) && !name.empty()) return FromUtf8(name);
    for (const char* var : {"LOGNAME", "USER"}) {
        std::string v = Env(var);
        if (!v.empty()) return FromUtf8(v);
    }
    return {};
}

String SysHomeFolder() { return FromUtf8(HomeUtf8()); }

String SysConfigHome()
{
    std::string v = Env("XDG_CONFIG_HOME");
    if (IsAbsolute(v)) return FromUtf8(StripSlash(v));
    return FromUtf8(BelowHome(".config"));
}

String SysDataHome()
{
    std::string v = Env("XDG_DATA_HOME");
    if (IsAbsolute(v)) return FromUtf8(StripSlash(v));
    return FromUtf8(BelowHome(".local/share"));
}

std::vector<String> SysConfigDirs() { return DirList("XDG_CONFIG_DIRS", {"/etc/xdg"}); }
std::vector<String> SysDataDirs() { return DirList("XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"}); }

// DirList is always given a default, so front never runs on an empty vector.
String SysSharedConfigFolder() { return SysConfigDirs().front(); }

String SysSharedDataFolder()
{
    // Without XDG_DATA_DIRS the distribution's tree is meant, not the local one.
    return DirList("XDG_DATA_DIRS", {"/usr/share"}).front();
}

String SysUserDir(TUserDir Dir)
{
    if (Overrides().UserDir) return Overrides().UserDir(Dir);
    std::string path;
    if (UserDirFromFile(Dir, path)) return FromUtf8(path);
    // With no usable entry for udDownload and home /home/a this gives "/home/a/Downloads"; without
    // a home folder it gives empty text.
    return FromUtf8(BelowHome(UserDirDefault(Dir)));
}

String SysTempFolder()
{
    std::string t = Env("TMPDIR");
    // An empty or relative TMPDIR is replaced; "/var/tmp" then gets its "/" from the next line,
    // while "/var/tmp/" is kept unchanged.
    if (!IsAbsolute(t)) t = "/tmp/";
    if (t.back() != '/') t += '/';
    return FromUtf8(t);
}

String SysAppFileName()
{
    char buf[PATH_MAX];
    // readlink writes no terminator, so the text is built from the returned length; -1 or 0 gives
    // empty text.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return FromUtf8(std::string(buf, static_cast<std::size_t>(n)));
}

String SysAppFolder()
{
    String file = SysAppFileName();
    // "/usr/bin/app" gives "/usr/bin" and "/app" gives "/"; a name without "/", including the
    // empty one, gives empty text.
    auto slash = file.rfind(u'/');
    if (slash == String::npos) return {};
    return slash == 0 ? String(u"/") : file.substr(0, slash);
}

String SysOSFolder() { return u"/usr"; }
String SysSystemFolder() { return u"/usr/lib"; }

TSysVersion SysVersion()
{
    TSysVersion v;
    struct utsname u {};
    // If uname fails, Major and Minor stay 0 and Release stays empty.
    if (uname(&u) != 0) return v;
    v.Release = FromUtf8(u.release);
    std::string r = u.release;
    std::size_t i = 0;
    auto number = [&](Integer& out) {
        long long n = 0;
        bool any = false;
        // Stops once n reaches 100000, so the value stays within Integer; the digits left over are
        // not consumed. A release starting with a non-digit gives 0.
        while (i < r.size() && r[i] >= '0' && r[i] <= '9' && n < 100000) {
            n = n * 10 + (r[i++] - '0');
            any = true;
        }
        out = any ? static_cast<Integer>(n) : 0;
    };
    number(v.Major);
    // "6.1.0-13" gives Major 6 and Minor 1; Minor is read only when a "." directly follows the
    // major digits, so "6-rc1" leaves it 0.
    if (i < r.size() && r[i] == '.') {
        ++i;
        number(v.Minor);
    }
    return v;
}

TSysQueryOverrides SetSysQueryOverrides(TSysQueryOverrides Value)
{
    // The current overrides are moved out before the new ones go in, so passing the returned
    // record back restores the earlier state.
    TSysQueryOverrides previous = std::move(Overrides());
    Overrides() = std::move(Value);
    return previous;
}

} // namespace tarvik
