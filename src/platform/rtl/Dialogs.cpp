#include "platform/rtl/Dialogs.h"
#include <cstdio>

namespace tarvik {
namespace {

void StandardErrorBox(TMsgDlgType kind, const String& text)
{
    static const char* const kinds[] = {"Warning", "Error", "Information", "Confirmation", "Message"};
    std::fprintf(stderr, "%s: %s\n", kinds[kind <= mtCustom ? kind : mtCustom], ToUtf8(text).c_str());
}

TMessageBoxService& BoxService()
{
    static TMessageBoxService service = StandardErrorBox;
    return service;
}

void SilentBeep(Cardinal) {}

TMessageBeepService& BeepService()
{
    static TMessageBeepService service = SilentBeep;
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
    TMessageBoxService old = std::move(BoxService());
    BoxService() = service ? std::move(service) : TMessageBoxService(StandardErrorBox);
    return old;
}

void ShowMessageBox(TMsgDlgType kind, const String& text)
{
    BoxService()(kind, text);
}

TMessageBeepService SetMessageBeepService(TMessageBeepService service)
{
    TMessageBeepService old = std::move(BeepService());
    BeepService() = service ? std::move(service) : TMessageBeepService(SilentBeep);
    return old;
}

void MessageBeep(Cardinal type)
{
    BeepService()(type);
}

TCursorService SetCursorService(TCursorService service)
{
    TCursorService old = CursorService();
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
