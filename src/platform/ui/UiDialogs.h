#pragma once
// Modal dialogs of the platform: the message box behind the runtime's message-box
// service, and the colour dialog with its custom-colour list. Both run through
// replaceable services, so tests install recorders and nothing modal ever blocks them.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Dialogs.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Graphics.h"
#include <array>
#include <functional>

namespace tarvik {

// Shows a modal Qt message box with one OK button and the icon of the kind.
void QtMessageBox(TMsgDlgType Kind, const String& Text);
// Installs QtMessageBox as the runtime's message-box service and the screen as its
// cursor service (TApplication::Initialize calls it).
void InstallUiServices();
// Makes QtMessageBox and the application's bell the runtime's defaults, under whatever
// service is installed; every windowed control calls it, so a program that never calls
// TApplication::Initialize still shows its messages.
void RegisterPlatformDialogs();

// -- Colour dialog

enum TColorDialogOption : Byte { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = TSet<TColorDialogOption>;

// The dialog proper: starts on Color with the 16 custom colours (clNone for an empty
// slot); returns true and updates both when the user confirms.
using TColorDialogService = std::function<bool(TColor& Color, std::array<TColor, 16>& CustomColors)>;
// Installs a service and returns the previous one; an empty function restores QColorDialog.
TColorDialogService SetColorDialogService(TColorDialogService Service);

// The platform colour dialog. CustomColors holds lines "ColorA=RRGGBB" .. "ColorP=RRGGBB"
// (hexadecimal red, green, blue); missing or unreadable lines leave their slot empty.
// After a confirmed Execute all 16 lines are written, an empty slot as "FFFFFF".
class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* AOwner = nullptr);

    TColor GetColor() const { return fColor; }
    void SetColor(TColor Value) { fColor = Value; }
    TStrings* GetCustomColors() const { return fCustomColors.get(); }
    void SetCustomColors(const TStrings* Value);
    TColorDialogOptions GetOptions() const { return fOptions; }
    void SetOptions(TColorDialogOptions Value) { fOptions = Value; }

    virtual bool Execute();

    static std::array<TColor, 16> ParseCustomColors(const TStrings& Lines);
    static void FormatCustomColors(const std::array<TColor, 16>& Colors, TStrings& Lines);

private:
    TColor fColor = clBlack;
    std::unique_ptr<TStringList> fCustomColors;
    TColorDialogOptions fOptions;
};

} // namespace tarvik
