#pragma once
// Whether the program can open a window at all. Qt aborts the process when its platform
// plugin cannot connect to a display, so the program asks first and explains instead.
#include <functional>
#include <string>

namespace tarvik {

struct TDisplayEnvironment {
    std::string QtPlatform;     // QT_QPA_PLATFORM
    std::string Display;        // DISPLAY
    std::string WaylandDisplay; // WAYLAND_DISPLAY
    std::string RuntimeDir;     // XDG_RUNTIME_DIR
    std::string SessionType;    // XDG_SESSION_TYPE
    // A local socket path accepts connections (Abstract: Linux abstract namespace).
    std::function<bool(const std::string& Path, bool Abstract)> SocketReachable;
    // A Qt platform plugin of that name (xcb, wayland, offscreen...) is installed.
    std::function<bool(const std::string& Name)> PluginInstalled;
};

struct TDisplayChoice {
    bool Usable = false;
    // The platform to ask Qt for when QT_QPA_PLATFORM is not set (empty: Qt's choice).
    std::string Platform;
    // Why no window can be opened.
    std::string Problem;
};

TDisplayChoice ChooseDisplay(const TDisplayEnvironment& Env);
// The process's environment, sockets and installed plugins.
TDisplayEnvironment CurrentDisplayEnvironment();

} // namespace tarvik
