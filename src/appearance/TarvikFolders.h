#pragma once
// Folder macros and system queries: questions about the machine and the user, and the
// expansion of folder macros ("%AppDir%\tarvik.ini") into real paths.
//
// Path texts keep "\" as the separator that these functions add: every folder getter
// ends with "\" (the system folders of Linux below it, e.g. "/home/ann/Documents\"), and
// an expanded "%AppDir%\tarvik.ini" reads "/opt/app\tarvik.ini". LinuxPath (platform/
// rtl/Paths.h) turns such a text into the Linux path where a file is opened.
//
// Linux answers for the Windows folders:
//   %USER%            login name of the user the program runs as
//   %APPDIR%          folder of the program file
//   %APPDATADIR%      $XDG_CONFIG_HOME (~/.config)        %ALLAPPDATADIR%  /etc/xdg
//   %DOCDIR%          XDG documents folder (~/Documents)  %ALLDOCDIR%      /usr/share
//   %PICTUREDIR%      XDG pictures folder (~/Pictures)    %ALLPICTUREDIR%  /usr/share
//   %MUSICDIR%        XDG music folder (~/Music)          %ALLMUSICDIR%    /usr/share
//   %TEMPDIR%         $TMPDIR, else /tmp
//   %WINDIR%          /usr      (the operating system's own tree)
//   %SYSDIR%          /usr/lib  (its shared libraries)
// The all-users folders are the first system-wide XDG folders ($XDG_CONFIG_DIRS,
// $XDG_DATA_DIRS) when those variables are set.
#include "platform/rtl/Types.h"

namespace tarvik {

// Shell folder numbers understood by GetSpecialFolder.
inline constexpr Integer CSIDL_DESKTOP = 0;
inline constexpr Integer CSIDL_PERSONAL = 5;
inline constexpr Integer CSIDL_MYMUSIC = 13;
inline constexpr Integer CSIDL_MYVIDEO = 14;
inline constexpr Integer CSIDL_DESKTOPDIRECTORY = 16;
inline constexpr Integer CSIDL_TEMPLATES = 21;
inline constexpr Integer CSIDL_APPDATA = 26;
inline constexpr Integer CSIDL_LOCAL_APPDATA = 28;
inline constexpr Integer CSIDL_COMMON_APPDATA = 35;
inline constexpr Integer CSIDL_WINDOWS = 36;
inline constexpr Integer CSIDL_SYSTEM = 37;
inline constexpr Integer CSIDL_MYPICTURES = 39;
inline constexpr Integer CSIDL_PROFILE = 40;
inline constexpr Integer CSIDL_COMMON_DOCUMENTS = 46;
inline constexpr Integer CSIDL_COMMON_MUSIC = 53;
inline constexpr Integer CSIDL_COMMON_PICTURES = 54;
inline constexpr Integer CSIDL_COMMON_VIDEO = 55;

// Appends "\" unless the text is empty or already ends with "\".
void AddTrailingBackslash(String& Path);
// Removes one final "\" if there is one.
void RemoveTrailingBackslash(String& Path);
// True when the path names an existing directory.
bool FolderExists(const String& Path);

// The system folder and the operating-system folder, ending with "\".
String GetSystemFolder();
String GetWindowsFolder();
// The temporary folder, ending with "\" (as Windows gives it).
String GetTempFolder();
// The login name, or empty text when it cannot be found.
String GetUserLoginName();
// The folder for a CSIDL number, or empty text for a number without a Linux answer.
String GetSpecialFolder(Integer Csidl);

// The folders behind the macros, each ending with "\" (empty when unknown).
String GetAppDataFolder();
String GetAllAppDataFolder();
String GetDocFolder();
String GetAllDocFolder();
String GetPictureFolder();
String GetAllPictureFolder();
String GetMusicFolder();
String GetAllMusicFolder();

// Every "%USER%" (any letter case) replaced by the login name, or by "nuv" when the
// name cannot be found.
String ExpandUserMacro(const String& Text);
// A leading folder macro replaced by its folder, then ExpandUserMacro.
String ExpandFolderMacros(const String& Text);

// Registry path of the suite's install key for a major version.
String GetInstallRegKey(Integer Version);
// The install key's "XMLDir" folder with a trailing "\", or empty text. Creates the
// key when it is missing.
String GetXMLFolder(Integer Version);

// Always true on Linux: every supported desktop draws themed controls.
bool IsWinXPOrLater();
bool IsWinVistaOrLater();
// The theme switch kept in the registry store (ThemeManager "ThemeActive", and the
// per-program "DISABLETHEMES" layer when Name is given).
bool ThemesActive(const String& Name);

} // namespace tarvik
