/*
 * Shows platform message boxes, plays the beep and runs the colour dialog, all through replaceable
 * services. RegisterPlatformDialogs sets the Qt message box and beep as runtime defaults.
 * InstallUiServices also installs them as active services and routes cursor reads and writes to
 * Screen. TColorDialog keeps custom colours as text lines. Execute parses them into 16 slots,
 * passes them with the current colour to the installed colour service, and writes them back only
 * when the user confirms.
 */
#include "platform/ui/UiDialogs.h"
#include "platform/ui/Forms.h"
#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <cstdio>

namespace tarvik {

void QtMessageBox(TMsgDlgType Kind, const String& Text)
{
    // Without a QApplication (for example a console run), the text goes to stderr and nothing
    // modal is shown.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", ToUtf8(Text).c_str());
        return;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (Kind) {
    case mtWarning: icon = QMessageBox::Warning; break;
    case mtError: icon = QMessageBox::Critical; break;
    case mtInformation: icon = QMessageBox::Information; break;
    case mtConfirmation: icon = QMessageBox::Question; break;
    case mtCustom: break;
    }
    String title = Application->GetTitle();
    // An empty application title falls back to Qt's application name.
    if (title.empty()) title = QCoreApplication::applicationName().toStdU16String();
    QMessageBox box(icon, QString::fromStdU16String(title), QString::fromStdU16String(Text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

namespace {

void QtBeep(Cardinal)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

} // namespace

void RegisterPlatformDialogs()
{
    // The static local runs its initialiser only once, so repeated calls from every windowed
    // control register just once.
    static const bool registered = [] {
        SetPlatformMessageBox(QtMessageBox);
        SetPlatformMessageBeep(QtBeep);
        return true;
    }();
    (void)registered;
}

void InstallUiServices()
{
    RegisterPlatformDialogs();
    SetMessageBoxService(QtMessageBox);
    SetMessageBeepService(QtBeep);
    TCursorService cursor;
    cursor.Get = [] { return Screen->GetCursor(); };
    cursor.Set = [](TCursor c) { Screen->SetCursor(c); };
    SetCursorService(std::move(cursor));
}

// -- Colour dialog

namespace {

bool QtColorDialog(TColor& Color, std::array<TColor, 16>& Custom)
{
    // Empty slots (clNone) are shown to Qt as white.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, Custom[i] == clNone ? QColor(Qt::white) : ColorToQColor(Custom[i]));
    QColor chosen = QColorDialog::getColor(ColorToQColor(Color), QApplication::activeWindow());
    // An invalid colour means the user cancelled, so Color and Custom stay as they were.
    if (!chosen.isValid()) return false;
    Color = QColorToColor(chosen);
    for (int i = 0; i < 16; ++i) Custom[i] = QColorToColor(QColorDialog::customColor(i));
    return true;
}

TColorDialogService& DialogService()
{
    // A function-local static, so the default QtColorDialog exists before any caller can replace
    // it.
    static TColorDialogService service = QtColorDialog;
    return service;
}

} // namespace

TColorDialogService SetColorDialogService(TColorDialogService Service)
{
    TColorDialogService old = std::move(DialogService());
    // An empty function restores QtColorDialog instead of leaving no service to call.
    DialogService() = Service ? std::move(Service) : TColorDialogService(QtColorDialog);
    return old;
}

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner), fCustomColors(std::make_unique<TStringList>()) {}

void TColorDialog::SetCustomColors(const TStrings* Value)
{
    if (Value) fCustomColors->Assign(*Value);
    else fCustomColors->Clear();
}

std::array<TColor, 16> TColorDialog::ParseCustomColors(const TStrings& Lines)
{
    std::array<TColor, 16> out;
    out.fill(clNone);
    for (Integer i = 0; i < Lines.Count(); ++i) {
        String name = Lines.Names(i);
        // Only six-character names "Color?" or "color?" qualify. For example, "ColorC" maps to
        // slot 2, and a later line for the same slot overwrites an earlier one.
        if (name.size() != 6 || (name.compare(0, 5, u"Color") != 0 && name.compare(0, 5, u"color") != 0)) continue;
        Char letter = name[5];
        int slot = letter >= u'A' && letter <= u'P' ? letter - u'A' : letter >= u'a' && letter <= u'p' ? letter - u'a' : -1;
        if (slot < 0) continue;
        String value = Lines.ValueFromIndex(i);
        // One to six hex digits, right-aligned. For example, "FF8000" gives R 255, G 128, B 0,
        // while "FF" gives R 0, G 0, B 255.
        if (value.empty() || value.size() > 6) continue;
        Cardinal rgb = 0;
        bool ok = true;
        for (Char c : value) {
            int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
            if (d < 0) { ok = false; break; }
            rgb = rgb * 16 + static_cast<Cardinal>(d);
        }
        if (!ok) continue;
        out[static_cast<std::size_t>(slot)] = RGB(static_cast<Byte>(rgb >> 16), static_cast<Byte>(rgb >> 8), static_cast<Byte>(rgb));
    }
    return out;
}

void TColorDialog::FormatCustomColors(const std::array<TColor, 16>& Colors, TStrings& Lines)
{
    static const char16_t hex[] = u"0123456789ABCDEF";
    Lines.BeginUpdate();
    Lines.Clear();
    for (int i = 0; i < 16; ++i) {
        // Empty slots are written as white, so after a round trip every slot is filled, the empty
        // ones with "FFFFFF".
        TColor c = Colors[static_cast<std::size_t>(i)] == clNone ? clWhite : ColorToRGB(Colors[static_cast<std::size_t>(i)]);
        Byte parts[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
        String line = u"Color";
        line.push_back(static_cast<Char>(u'A' + i));
        line.push_back(u'=');
        for (Byte b : parts) {
            line.push_back(hex[b >> 4]);
            line.push_back(hex[b & 15]);
        }
        Lines.Add(line);
    }
    Lines.EndUpdate();
}

bool TColorDialog::Execute()
{
    // Works on copies, so a cancelled dialog leaves fColor and the custom-colour lines unchanged.
    TColor color = fColor;
    std::array<TColor, 16> custom = ParseCustomColors(*fCustomColors);
    if (!DialogService()(color, custom)) return false;
    fColor = color;
    FormatCustomColors(custom, *fCustomColors);
    return true;
}

} // namespace tarvik
