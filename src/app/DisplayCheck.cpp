/*
 * Decides whether the program can open a window, and on which Qt platform, from a snapshot of the
 * environment instead of letting Qt try and abort. CurrentDisplayEnvironment fills the snapshot
 * from environment variables and plugs in the real probes: a Unix socket connect and a search for
 * plugin files. ChooseDisplay then reads only the snapshot, so a caller can pass its own probes.
 * An explicit QT_QPA_PLATFORM list is tried entry by entry. Otherwise Wayland wins in a Wayland
 * session, then X, then Wayland in any session.
 */
#include "app/DisplayCheck.h"
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvik {

namespace {

std::string Env(const char* Name)
{
    const char* v = std::getenv(Name);
    // An unset variable and an empty one both come back empty, and every check below treats empty
    // as absent.
    return v ? std::string(v) : std::string();
}

bool ConnectUnix(const std::string& Path, bool Abstract)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::size_t offset = Abstract ? 1 : 0;
    // The >= keeps one byte of sun_path spare, so a filesystem path keeps the terminating zero
    // that addr{} already holds; the abstract form spends its first byte on the leading zero.
    if (Path.empty() || Path.size() + offset >= sizeof(addr.sun_path)) return false;
    std::memcpy(addr.sun_path + offset, Path.data(), Path.size());
    // A filesystem path's length counts its terminator; an abstract name counts its leading zero
    // but no terminator. For "/tmp/.X11-unix/X0" (17 characters), that is offsetof + 0 + 17 + 1.
    const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + Path.size()
                                                 + (Abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A successful connect only proves that a server listens, and the socket is closed either way.
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0;
    ::close(fd);
    return ok;
}

bool PluginFileExists(const std::string& Name)
{
    QStringList dirs;
    // QT_PLUGIN_PATH folders are searched before Qt's own plugin path; empty entries such as those
    // from "a::b" are dropped.
    for (const QString& d : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        dirs << d;
    dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    const QString stem = QStringLiteral("libq") + QString::fromStdString(Name);
    bool anyDir = false;
    for (const QString& d : dirs) {
        QDir platforms(d + QStringLiteral("/platforms"));
        if (!platforms.exists()) continue;
        anyDir = true;
        // For Name "xcb" the pattern is "libqxcb*.so". A platforms folder that exists without a
        // match does not end the search, because a later folder may hold the plugin.
        if (!platforms.entryList({stem + QStringLiteral("*.so")}, QDir::Files).isEmpty()) return true;
    }
    return !anyDir; // no plugin folder to look in: let Qt decide
}

// DISPLAY as host:number[.screen]; true when a local server answers or the host is remote.
bool XReachable(const TDisplayEnvironment& E)
{
    if (E.Display.empty()) return false;
    // The last colon splits host from number: "localhost:10.0" gives host "localhost" and number
    // "10", and ":0" gives an empty host and "0".
    const std::size_t colon = E.Display.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = E.Display.substr(0, colon);
    std::string number = E.Display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    if (!host.empty() && host != "unix") return true; // a remote server cannot be probed cheaply
    const std::string path = "/tmp/.X11-unix/X" + number;
    // A local X server can listen on a filesystem socket, an abstract one of the same name, or
    // both, and either answer counts. Without a probe the server counts as unreachable.
    return E.SocketReachable && (E.SocketReachable(path, false) || E.SocketReachable(path, true));
}

bool WaylandReachable(const TDisplayEnvironment& E)
{
    if (E.WaylandDisplay.empty()) return false;
    std::string path = E.WaylandDisplay;
    // A relative name such as "wayland-0" lies in XDG_RUNTIME_DIR, so without that folder it
    // cannot be found.
    if (path.front() != '/') {
        if (E.RuntimeDir.empty()) return false;
        path = E.RuntimeDir + "/" + path;
    }
    return E.SocketReachable && E.SocketReachable(path, false);
}

bool Installed(const TDisplayEnvironment& E, const std::string& Name)
{
    // Without a plugin probe, every plugin counts as installed.
    return !E.PluginInstalled || E.PluginInstalled(Name);
}

} // namespace

TDisplayChoice ChooseDisplay(const TDisplayEnvironment& E)
{
    TDisplayChoice c;
    // Both answers are worked out once and serve the QT_QPA_PLATFORM path as well as the default
    // order.
    const bool x = XReachable(E) && Installed(E, "xcb");
    const bool wl = WaylandReachable(E) && Installed(E, "wayland");
    if (!E.QtPlatform.empty()) {
        // A list of platforms separated by ';', each optionally followed by ":options".
        std::size_t start = 0;
        // The <= lets the last entry be read when no ';' follows it. A trailing ';' yields an
        // empty name, which never matches.
        while (start <= E.QtPlatform.size()) {
            const std::size_t end = std::min(E.QtPlatform.find(';', start), E.QtPlatform.size());
            std::string name = E.QtPlatform.substr(start, end - start);
            name = name.substr(0, name.find(':'));
            // "xcb" needs a reachable X server and its plugin. Any name beginning with "wayland",
            // such as "wayland-egl", needs Wayland. Other names, such as "offscreen", need only
            // their plugin. Platform stays empty so that Qt reads the variable itself.
            if (name == "xcb" ? x : name.rfind("wayland", 0) == 0 ? wl : (!name.empty() && Installed(E, name))) {
                c.Usable = true;
                return c;
            }
            start = end + 1;
        }
        c.Problem = "the display platform QT_QPA_PLATFORM=\"" + E.QtPlatform
                    + "\" is not available (no display server reachable or the platform plugin is missing)";
        return c;
    }
    // Wayland is chosen first only when the session says it is Wayland; otherwise a reachable X
    // server is preferred, and Wayland is the fallback.
    if (wl && E.SessionType == "wayland") {
        c.Usable = true;
        c.Platform = "wayland";
    } else if (x) {
        c.Usable = true;
        c.Platform = "xcb";
    } else if (wl) {
        c.Usable = true;
        c.Platform = "wayland";
    } else {
        c.Problem = "no display available: set DISPLAY or WAYLAND_DISPLAY to a running display server "
                    "(without one, run it under a virtual display: xvfb-run -a bash scripts/demo.sh)";
    }
    return c;
}

TDisplayEnvironment CurrentDisplayEnvironment()
{
    TDisplayEnvironment e;
    e.QtPlatform = Env("QT_QPA_PLATFORM");
    e.Display = Env("DISPLAY");
    e.WaylandDisplay = Env("WAYLAND_DISPLAY");
    e.RuntimeDir = Env("XDG_RUNTIME_DIR");
    e.SessionType = Env("XDG_SESSION_TYPE");
    // The real probes. A test can replace them to describe any machine without sockets or plugin
    // files.
    e.SocketReachable = ConnectUnix;
    e.PluginInstalled = PluginFileExists;
    return e;
}

} // namespace tarvik
