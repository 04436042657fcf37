#pragma once
// File-system helpers for settings files: the one place where a path text of the suite
// becomes a Linux path, and the crash-safe replacement of a file's contents.
#include "platform/rtl/Types.h"
#include <string>
#include <string_view>

namespace tarvik {

// Path texts of the suite keep "\" as the folder separator wherever the suite adds one
// (for example "%AppDir%\tarvik.ini" expands to "/opt/app\tarvik.ini"). The file system
// sees every "\" as "/". Call this only where a file or folder is actually touched.
String LinuxPath(StringView Path);
// The same as a UTF-8 byte string for the system calls.
std::string NativePath(StringView Path);

// Folder + "/" + Name, where the root folder "/" gives "/Name". Folder has no
// trailing "/" of its own.
String JoinPath(StringView Folder, StringView Name);
std::string JoinPath(std::string_view Folder, std::string_view Name);

// True when Path names an existing directory (symbolic links followed).
bool DirectoryExists(StringView Path);
// True when Path names an existing regular file (symbolic links followed).
bool RegularFileExists(StringView Path);
// Creates one directory level; true when it exists afterwards.
bool CreateDirectory(StringView Path);
// Creates the directory and any missing parents; true when it exists afterwards.
bool ForceDirectories(StringView Path);

// Reads a whole file. Returns false when the file does not exist; raises EInOutError
// naming the file when it exists but cannot be read (permissions, a directory, I/O).
bool ReadWholeFile(StringView FileName, std::string& Bytes);

// Replaces the contents of FileName so that an interruption at any moment leaves either
// the complete old contents or the complete new ones: the data goes to a temporary file
// in the same folder, is flushed to the disk, and is renamed over the old file. A
// symbolic link is followed, so the file it points to is replaced and the link stays.
// The old file's permissions are kept; a new file gets the usual ones. Failures raise
// EInOutError naming the file; the temporary file is removed and the old one untouched.
void SaveFileAtomically(StringView FileName, std::string_view Bytes);

// Identity of a file's current contents, to notice that another program replaced it.
struct TFileStamp {
    bool Exists = false;
    std::int64_t ModifiedNs = 0;
    std::int64_t Size = 0;
    std::uint64_t Inode = 0;
    bool operator==(const TFileStamp&) const = default;
};
TFileStamp GetFileStamp(StringView FileName);

} // namespace tarvik
