/*
 * Turns the suite's path texts into Linux paths, checks and creates folders, reads whole files and
 * replaces a file's contents through a temporary file, fsync, rename and a final fsync of the
 * folder. One process-wide hook, swapped by SetSaveFaultHook, can refuse any step of a save. A
 * refused step fails the way the system call itself would, with a chosen errno. Every failure
 * raises EInOutError with the action, the file and the strerror text.
 */
#include "platform/rtl/Paths.h"
#include "platform/rtl/TestSeams.h"
#include "platform/rtl/Exceptions.h"
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

TSaveFaultHook& FaultHook()
{
    static TSaveFaultHook hook;
    return hook;
}

// An empty hook allows every step; otherwise the hook's answer decides, and false makes the step
// fail as if its system call had.
bool StepAllowed(TSaveStep step)
{
    return !FaultHook() || FaultHook()(step);
}

[[noreturn]] void Fail(const char* what, const std::string& file, int err)
{
    std::string text = std::string(what) + " '" + file + "': " + std::strerror(err);
    throw EInOutError(FromUtf8(text));
}

std::string FolderOf(const std::string& file)
{
    // A name without a slash lies in the current folder, and "/x" lies in the root, so it gives
    // "/" rather than an empty string.
    auto slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return file.substr(0, slash);
}

// The permissions a newly created file gets from the process's umask. Reading the mask
// needs setting it; /proc tells it without that race where available.
mode_t NewFileMode()
{
    // Used when /proc cannot be read; 022 gives 0644, and a mask of 027 read from /proc gives
    // 0640.
    mode_t mask = 022;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "Umask:", 6) == 0) {
                // The number after "Umask:" is octal; strtoul skips the blank before it.
                mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
                break;
            }
        }
        std::fclose(f);
    }
    return 0666 & ~mask;
}

// Follows a symbolic link at the end of the path so that the link survives the rename.
std::string ResolveTarget(const std::string& file)
{
    struct stat st {};
    if (lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char buf[PATH_MAX];
        if (realpath(file.c_str(), buf)) return buf;
        // A dangling link: write where it points.
        ssize_t n = readlink(file.c_str(), buf, sizeof buf - 1);
        if (n > 0) {
            std::string target(buf, static_cast<std::size_t>(n));
            // A relative target counts from the link's own folder: a link /etc/app.ini pointing to
            // "../x.ini" gives "/etc/../x.ini".
            if (target[0] != '/') target = FolderOf(file) + "/" + target;
            return target;
        }
    }
    return file;
}

} // namespace

namespace {
template <typename TString, typename TView>
TString JoinPathOf(TView Folder, TView Name)
{
    // For the root folder the prefix is empty, so "/" and "a" give "/a", not "//a".
    TString out(Folder.size() == 1 && Folder[0] == '/' ? TView() : Folder);
    out += '/';
    out += Name;
    return out;
}
} // namespace

String JoinPath(StringView Folder, StringView Name) { return JoinPathOf<String>(Folder, Name); }
std::string JoinPath(std::string_view Folder, std::string_view Name) { return JoinPathOf<std::string>(Folder, Name); }

String LinuxPath(StringView Path)
{
    String out(Path);
    for (Char& c : out)
        if (c == u'\\') c = u'/';
    return out;
}

std::string NativePath(StringView Path)
{
    return ToUtf8(LinuxPath(Path));
}

bool DirectoryExists(StringView Path)
{
    if (Path.empty()) return false;
    struct stat st {};
    return stat(NativePath(Path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RegularFileExists(StringView Path)
{
    if (Path.empty()) return false;
    struct stat st {};
    return stat(NativePath(Path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CreateDirectory(StringView Path)
{
    if (Path.empty()) return false;
    std::string p = NativePath(Path);
    // mkdir also fails when the name exists, so success then depends on the name being a directory
    // and not a file.
    if (mkdir(p.c_str(), 0777) == 0) return true;
    return DirectoryExists(Path);
}

bool ForceDirectories(StringView Path)
{
    if (Path.empty()) return false;
    std::string p = NativePath(Path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    // Trailing slashes are gone, so rfind finds the parent's separator: "/a/b/" checks "/a/b",
    // then the parent "/a". A slash at position 0 means the parent is the root, which is never
    // created.
    if (DirectoryExists(FromUtf8(p))) return true;
    auto slash = p.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (!ForceDirectories(FromUtf8(p.substr(0, slash)))) return false;
    }
    return CreateDirectory(FromUtf8(p));
}

bool ReadWholeFile(StringView FileName, std::string& Bytes)
{
    Bytes.clear();
    std::string name = NativePath(FileName);
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file, or a path through something that is not a folder: nothing to read.
        if (errno == ENOENT || errno == ENOTDIR) return false;
        Fail("Cannot read file", name, errno);
    }
    struct stat st {};
    // Opening a directory read-only succeeds, so it is caught here and reported as EISDIR.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        Fail("Cannot read file", name, EISDIR);
    }
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            close(fd);
            Fail("Cannot read file", name, err);
        }
        if (n == 0) break;
        Bytes.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return true;
}

void SaveFileAtomically(StringView FileName, std::string_view Bytes)
{
    if (FileName.empty()) throw EInOutError(u"Cannot write file: no file name given");
    // The link is resolved first, so the temporary file lies beside the real file and the rename
    // replaces that file, not the link.
    const std::string target = ResolveTarget(NativePath(FileName));
    const std::string folder = FolderOf(target);

    struct stat old {};
    bool hadOld = stat(target.c_str(), &old) == 0;
    if (hadOld && S_ISDIR(old.st_mode)) Fail("Cannot write file", target, EISDIR);

    // mkstemp needs the six trailing X. Keeping the file in the target's folder keeps the rename
    // within one file system.
    std::string temp = target + ".tmp-XXXXXX";
    int fd = StepAllowed(ssCreateTemp) ? mkstemp(temp.data()) : (errno = EACCES, -1);
    if (fd < 0) Fail("Cannot write file", target, errno);

    auto abandon = [&](int err) {
        close(fd);
        unlink(temp.c_str());
        Fail("Cannot write file", target, err);
    };

    // The mode is set before any data is written. 07777 keeps the setuid, setgid and sticky bits
    // along with the permissions.
    fchmod(fd, hadOld ? (old.st_mode & 07777) : NewFileMode());

    if (!StepAllowed(ssWrite)) abandon(ENOSPC);
    const char* p = Bytes.data();
    std::size_t left = Bytes.size();
    // write may take fewer bytes than asked, so the loop carries on from where it stopped.
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (!StepAllowed(ssSync)) abandon(EIO);
    // The data reaches the disk before the rename, so the new name never points at contents that
    // are not yet stored.
    if (fsync(fd) != 0) abandon(errno);
    // close has already released the descriptor even when it fails, so abandon, which would close
    // it again, is not used here.
    if (close(fd) != 0) {
        int err = errno;
        unlink(temp.c_str());
        Fail("Cannot write file", target, err);
    }
    const bool renameAllowed = StepAllowed(ssRename);
    if (!renameAllowed || rename(temp.c_str(), target.c_str()) != 0) {
        int err = renameAllowed ? errno : EACCES;
        unlink(temp.c_str());
        Fail("Cannot write file", target, err);
    }
    // Make the rename itself durable; a failure here no longer endangers either version.
    int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
}

TFileStamp GetFileStamp(StringView FileName)
{
    TFileStamp s;
    struct stat st {};
    if (FileName.empty() || stat(NativePath(FileName).c_str(), &st) != 0) return s;
    s.Exists = true;
    // Seconds times 10^9 plus nanoseconds: 2 s and 5 ns give 2000000005.
    s.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.Size = static_cast<std::int64_t>(st.st_size);
    s.Inode = static_cast<std::uint64_t>(st.st_ino);
    return s;
}

TSaveFaultHook SetSaveFaultHook(TSaveFaultHook Hook)
{
    // The previous hook is handed back so a test can put it back when it is done.
    TSaveFaultHook previous = std::move(FaultHook());
    FaultHook() = std::move(Hook);
    return previous;
}

} // namespace tarvik
