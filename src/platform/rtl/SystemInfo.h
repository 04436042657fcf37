#pragma once
// Questions about the user and the machine, answered the way Linux desktops answer them
// (XDG base directories, xdg-user-dirs, TMPDIR, the password database). Folders come
// back as absolute Linux paths without a trailing "/" unless stated; empty text means
// the system could not tell.
#include "platform/rtl/Types.h"
#include <vector>

namespace tarvik {

// Login name of the user the process runs as (password database, else $LOGNAME or
// $USER); empty when none can be found.
String SysLoginName();

// $HOME when it is an absolute path, else the password database's home folder.
String SysHomeFolder();

// XDG base directories: $XDG_CONFIG_HOME (else ~/.config), $XDG_DATA_HOME (else
// ~/.local/share), $XDG_CONFIG_DIRS (else /etc/xdg), $XDG_DATA_DIRS (else
// /usr/local/share and /usr/share). Relative entries are ignored, as the XDG rules say.
String SysConfigHome();
String SysDataHome();
std::vector<String> SysConfigDirs();
std::vector<String> SysDataDirs();
// The first system-wide configuration folder (normally /etc/xdg) and the system-wide
// data folder (the first of $XDG_DATA_DIRS when set, else /usr/share).
String SysSharedConfigFolder();
String SysSharedDataFolder();

// The user's well-known folders from $XDG_CONFIG_HOME/user-dirs.dirs; when an entry is
// missing, the usual English name below the home folder (~/Documents, ...).
enum TUserDir : Byte { udDesktop, udDocuments, udDownload, udMusic, udPictures, udVideos, udTemplates, udPublicShare };
String SysUserDir(TUserDir Dir);

// $TMPDIR when it names an absolute path, else "/tmp/"; always ends with "/".
String SysTempFolder();

// The running program's file and folder (from /proc/self/exe); the folder has no
// trailing "/" except for "/" itself. Empty when unknown.
String SysAppFileName();
String SysAppFolder();

// Closest counterparts of the Windows folder and the Windows system folder: the
// operating system's own tree and its shared libraries.
String SysOSFolder();     // "/usr"
String SysSystemFolder(); // "/usr/lib"

// The kernel's release as major and minor number (uname), e.g. 6 and 1.
struct TSysVersion {
    Integer Major = 0;
    Integer Minor = 0;
    String Release;
};
TSysVersion SysVersion();

} // namespace tarvik
