/*
 * Converts platform folder queries into the suite's folder form, expands folder and user-name
 * macros in text, and reads install and theme settings through TRegistry. GetSpecialFolder maps
 * each CSIDL number to a platform folder, and Getter adds the trailing backslash the public folder
 * getters promise. ExpandFolderMacros replaces at most one leading folder macro and then always
 * passes the result through ExpandUserMacro. Macro spellings, registry keys and value names all
 * come from Msg, so an empty message turns that macro or lookup off.
 */
#include "appearance/TarvikFolders.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/SystemInfo.h"
#include <array>

namespace tarvik {

namespace {

// Only ASCII letters are folded; every other character must match exactly.
Char AsciiUpper(Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c; }

bool StartsWithNoCase(StringView text, StringView prefix, std::size_t at = 0)
{
    // A prefix that would run past the end of the text cannot match. An empty prefix matches at
    // any position inside the text.
    if (text.size() < at + prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (AsciiUpper(text[at + i]) != AsciiUpper(prefix[i])) return false;
    return true;
}

// A Linux folder in the form the folder getters give: without its own trailing "/",
// ending with "\". Only absolute paths count as an answer.
String AsFolder(String path)
{
    // Empty or relative answers become the empty string. Trailing slashes go first, so "/home/u//"
    // becomes "/home/u\", and the root "/" becomes a lone "\".
    if (path.empty() || path.front() != u'/') return {};
    while (path.size() > 1 && path.back() == u'/') path.pop_back();
    if (path == u"/") path.clear();
    path += u'\\';
    return path;
}

// The program's folder without a trailing separator.
String AppFolder()
{
    String d = SysAppFolder();
    // The root folder counts as no folder.
    return d == u"/" ? String() : d;
}

} // namespace

void AddTrailingBackslash(String& Path)
{
    // Adds at most one backslash, and an empty path stays empty.
    if (!Path.empty() && Path.back() != u'\\') Path += u'\\';
}

void RemoveTrailingBackslash(String& Path)
{
    if (!Path.empty() && Path.back() == u'\\') Path.pop_back();
}

bool FolderExists(const String& Path) { return DirectoryExists(LinuxPath(Path)); }

String GetSystemFolder() { return AsFolder(SysSystemFolder()); }
String GetWindowsFolder() { return AsFolder(SysOSFolder()); }
String GetTempFolder() { return AsFolder(SysTempFolder()); }
String GetUserLoginName() { return SysLoginName(); }

String GetSpecialFolder(Integer Csidl)
{
    String path;
    // Any number not listed returns empty. Desktop and desktop directory share one folder, as do
    // the four common document and media folders.
    switch (Csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: path = SysUserDir(udDesktop); break;
    case CSIDL_PERSONAL: path = SysUserDir(udDocuments); break;
    case CSIDL_MYMUSIC: path = SysUserDir(udMusic); break;
    case CSIDL_MYVIDEO: path = SysUserDir(udVideos); break;
    case CSIDL_MYPICTURES: path = SysUserDir(udPictures); break;
    case CSIDL_TEMPLATES: path = SysUserDir(udTemplates); break;
    case CSIDL_APPDATA: path = SysConfigHome(); break;
    case CSIDL_LOCAL_APPDATA: path = SysDataHome(); break;
    case CSIDL_PROFILE: path = SysHomeFolder(); break;
    case CSIDL_COMMON_APPDATA: path = SysSharedConfigFolder(); break;
    case CSIDL_COMMON_DOCUMENTS:
    case CSIDL_COMMON_MUSIC:
    case CSIDL_COMMON_PICTURES:
    case CSIDL_COMMON_VIDEO: path = SysSharedDataFolder(); break;
    case CSIDL_WINDOWS: path = SysOSFolder(); break;
    case CSIDL_SYSTEM: path = SysSystemFolder(); break;
    default: return {};
    }
    // Like the shell's answer without a folder separator, a relative answer is none.
    if (path.empty() || path.front() != u'/') return {};
    while (path.size() > 1 && path.back() == u'/') path.pop_back();
    // Unlike AsFolder, this keeps the root "/" and adds no backslash.
    return path;
}

namespace {
String Getter(Integer Csidl)
{
    String f = GetSpecialFolder(Csidl);
    // An empty answer stays empty, so callers can still detect that no folder was found.
    AddTrailingBackslash(f);
    return f;
}
} // namespace

String GetAppDataFolder() { return Getter(CSIDL_APPDATA); }
String GetAllAppDataFolder() { return Getter(CSIDL_COMMON_APPDATA); }
String GetDocFolder() { return Getter(CSIDL_PERSONAL); }
String GetAllDocFolder() { return Getter(CSIDL_COMMON_DOCUMENTS); }
String GetPictureFolder() { return Getter(CSIDL_MYPICTURES); }
String GetAllPictureFolder() { return Getter(CSIDL_COMMON_PICTURES); }
String GetMusicFolder() { return Getter(CSIDL_MYMUSIC); }
String GetAllMusicFolder() { return Getter(CSIDL_COMMON_MUSIC); }

String ExpandUserMacro(const String& Text)
{
    const String& macro = Msg(TNuvMsg::MacroUser);
    // This guard is required, because an empty macro matches at every position and the loop would
    // never advance i.
    if (macro.empty()) return Text;
    String name = GetUserLoginName();
    if (name.empty()) name = Msg(TNuvMsg::DefaultUserName);
    String out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size();) {
        // The match is case-insensitive at every position, so every occurrence is replaced.
        if (StartsWithNoCase(Text, macro, i)) {
            out += name; // inserted text is not scanned again
            i += macro.size();
        } else {
            out += Text[i++];
        }
    }
    return out;
}

String ExpandFolderMacros(const String& Text)
{
    if (Text.empty()) return {};
    String result = Text;
    // Folder macros count only at the very start of the text.
    if (Text.front() == u'%') {
        using Getter_t = String (*)();
        struct Macro {
            TNuvMsg Id;
            Getter_t Folder; // none: the program's folder
        };
        static const std::array<Macro, 12> macros = {{
            {TNuvMsg::MacroAppDir, nullptr},
            {TNuvMsg::MacroAppDataDir, GetAppDataFolder},
            {TNuvMsg::MacroAllAppDataDir, GetAllAppDataFolder},
            {TNuvMsg::MacroDocDir, GetDocFolder},
            {TNuvMsg::MacroAllDocDir, GetAllDocFolder},
            {TNuvMsg::MacroPictureDir, GetPictureFolder},
            {TNuvMsg::MacroAllPictureDir, GetAllPictureFolder},
            {TNuvMsg::MacroMusicDir, GetMusicFolder},
            {TNuvMsg::MacroAllMusicDir, GetAllMusicFolder},
            {TNuvMsg::MacroTempDir, GetTempFolder},
            {TNuvMsg::MacroWinDir, GetWindowsFolder},
            {TNuvMsg::MacroSysDir, GetSystemFolder},
        }};
        const String d = AppFolder();
        // The first macro in table order that prefixes the text wins. A macro that is a prefix of
        // a later one hides it.
        for (const Macro& m : macros) {
            const String& name = Msg(m.Id);
            if (name.empty() || !StartsWithNoCase(Text, name)) continue;
            String folder = d;
            // The entry for the program's folder has no getter. A getter that answers empty also
            // falls back to the program's folder.
            if (m.Folder) {
                folder = m.Folder();
                RemoveTrailingBackslash(folder);
                if (folder.empty()) folder = d;
            }
            // The text after the macro is kept exactly as written, including any separator that
            // starts it.
            result = folder + Text.substr(name.size());
            break;
        }
    }
    // The user macro is expanded in the whole result, including the substituted folder.
    return ExpandUserMacro(result);
}

String GetInstallRegKey(Integer Version)
{
    // Versions 2 to 5 each have their own key. Any other number, such as 0, 1 or 6, gets the plain
    // key.
    switch (Version) {
    case 2: return Msg(TNuvMsg::InstallRegKey2);
    case 3: return Msg(TNuvMsg::InstallRegKey3);
    case 4: return Msg(TNuvMsg::InstallRegKey4);
    case 5: return Msg(TNuvMsg::InstallRegKey5);
    default: return Msg(TNuvMsg::InstallRegKey);
    }
}

String GetXMLFolder(Integer Version)
{
    TRegistry reg;
    try {
        // The true argument lets the key be created when it is missing.
        if (!reg.OpenKey(GetInstallRegKey(Version), true)) return {};
    } catch (const EInOutError&) {
        return {}; // an unreadable registry file: the key does not open
    }
    String dir = reg.ReadString(Msg(TNuvMsg::XMLDirValue));
    // An empty value stays empty, with no backslash added.
    if (!dir.empty()) AddTrailingBackslash(dir);
    try {
        reg.CloseKey();
    } catch (const EInOutError&) {
        // Only the new empty key could not be kept; the answer stands.
    }
    return dir;
}

// Both checks are constant, so ThemesActive never stops at its version check.
bool IsWinXPOrLater() { return true; }
bool IsWinVistaOrLater() { return true; }

bool ThemesActive(const String& Name)
{
    if (!IsWinXPOrLater()) return false;
    TRegistry reg;
    bool opened = false;
    try {
        opened = reg.OpenKeyReadOnly(Msg(TNuvMsg::ThemeManagerKey));
    } catch (const EInOutError&) {
        opened = false; // an unreadable registry file: the key does not open
    }
    if (!opened) return false;
    // Any stored text other than "0" counts as active, including an empty read.
    bool active = reg.ReadString(Msg(TNuvMsg::ThemeActiveValue)) != u"0";
    if (active && !Name.empty() && reg.OpenKeyReadOnly(Msg(TNuvMsg::AppCompatLayersKey))) {
        // If the program's compatibility-layer entry contains the text that disables themes,
        // themes are off for that program. The search is case-sensitive.
        if (reg.ReadString(Name).find(Msg(TNuvMsg::DisableThemes)) != String::npos) active = false;
    }
    return active;
}

} // namespace tarvik
