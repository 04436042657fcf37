/*
 * Routes message boxes, beeps and screen-cursor calls through replaceable std::function services
 * kept in function-local statics. For the box and the beep, an installed service takes precedence
 * over the one the platform layer registered. With neither, the box prints to standard error and
 * the beep does nothing. The cursor service never holds an empty Get or Set: it falls back to one
 * that only remembers the value in gCursor. Each Set...Service call returns the service it
 * replaced, so a caller can put it back afterwards.
 */
#include "platform/rtl/Dialogs.h"
#include <cstdio>
#include <utility>

namespace tarvik {
namespace {

void StandardErrorBox(TMsgDlgType kind, const String& text)
{
    static const char* const kinds[] = {"Warning", "Error", "Information", "Confirmation", "Message"};
    // A kind above mtCustom is clamped to the last label, so the table is never read past its end.
    std::fprintf(stderr, "%s: %s\n", kinds[kind <= mtCustom ? kind : mtCustom], ToUtf8(text).c_str());
}

// Installed services; empty while the default serves.
TMessageBoxService& BoxService()
{
    static TMessageBoxService service;
    return service;
}

TMessageBoxService& PlatformBox()
{
    static TMessageBoxService service;
    return service;
}

TMessageBeepService& BeepService()
{
    static TMessageBeepService service;
    return service;
}

TMessageBeepService& PlatformBeep()
{
    static TMessageBeepService service;
    return service;
}

TCursor gCursor = crDefault;

// Only remembers the cursor; the widget layer installs a service that shows it.
TCursorService StandardCursor() { return {[] { return gCursor; }, [](TCursor c) { gCursor = c; }}; }

TCursorService& CursorService()
{
    static TCursorService service = StandardCursor();
    return service;
}

} // namespace

TMessageBoxService SetMessageBoxService(TMessageBoxService service)
{
    // std::exchange installs the new service and hands back the old one; passing an empty function
    // makes the platform box serve again.
    return std::exchange(BoxService(), std::move(service));
}

void ShowMessageBox(TMsgDlgType kind, const String& text)
{
    // A copy: the service may replace itself while its box is up.
    const TMessageBoxService service = BoxService() ? BoxService() : PlatformBox();
    if (service) service(kind, text);
    else StandardErrorBox(kind, text);
}

void SetPlatformMessageBox(TMessageBoxService service)
{
    PlatformBox() = std::move(service);
}

TMessageBeepService SetMessageBeepService(TMessageBeepService service)
{
    return std::exchange(BeepService(), std::move(service));
}

void SetPlatformMessageBeep(TMessageBeepService service)
{
    PlatformBeep() = std::move(service);
}

void MessageBeep(Cardinal type)
{
    // Copied for the same reason as the box service; with no service at all the call is silent.
    const TMessageBeepService service = BeepService() ? BeepService() : PlatformBeep();
    if (service) service(type);
}

TCursorService SetCursorService(TCursorService service)
{
    // Copied before replacing, so the caller receives the service that was active.
    TCursorService old = CursorService();
    // Get and Set are called without checks, so a service missing either half is replaced by the
    // remembering default.
    if (service.Get && service.Set)
        CursorService() = std::move(service);
    else
        CursorService() = StandardCursor();
    return old;
}

TCursor GetScreenCursor()
{
    return CursorService().Get();
}

void SetScreenCursor(TCursor cursor)
{
    CursorService().Set(cursor);
}

} // namespace tarvik
