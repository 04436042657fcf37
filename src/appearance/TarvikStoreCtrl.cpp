#include "appearance/TarvikStoreCtrl.h"
#include "appearance/TarvikFolders.h"
#include "appearance/TarvikUICtrl.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikDateTime.h"
#include "globals/TarvikGlobals2.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/EventGuard.h"
#include <algorithm>

namespace tarvik {

namespace {

// Stored numbers must read back as the same numbers: a zero written as blank text (or
// a "+" sign) would come back as the default, so the display switches are off while a
// value is turned into text.
class TPlainNumbers {
public:
    TPlainNumbers() : fPlus(ShowPlusSign), fBlank(BlankZeroValues)
    {
        ShowPlusSign = false;
        BlankZeroValues = false;
    }
    ~TPlainNumbers()
    {
        ShowPlusSign = fPlus;
        BlankZeroValues = fBlank;
    }
    TPlainNumbers(const TPlainNumbers&) = delete;
    TPlainNumbers& operator=(const TPlainNumbers&) = delete;

private:
    bool fPlus, fBlank;
};

// The text Make gives with the display switches off.
template <typename TMake>
String PlainText(TMake Make)
{
    TPlainNumbers plain;
    return Make();
}

String CustomColourKey(int Index)
{
    return Msg(TNuvMsg::CustomColourKey) + FromUtf8(std::to_string(Index));
}

} // namespace

TNuvStoreCtrl::TNuvStoreCtrl(TComponent* AOwner) : TComponent(AOwner)
{
    fIniFile = DefaultIniFile;
    fIniSection = DefaultIniSection;
    fRegIniType = DefaultRegIniType;
    fRegPath = DefaultRegPath;
    fRegSection = DefaultRegSection;
}

TNuvStoreCtrl::~TNuvStoreCtrl()
{
    GuardEvent([this] {
        if (fIni) fIni->UpdateFile();
    }, this);
    GuardEvent([this] { CloseStorage(); }, this);
    ReleaseIni();
    fNotifyList.clear();
}

// -- linked controllers ---------------------------------------------------------------

void TNuvStoreCtrl::AddToNotifyList(TComponent* Value)
{
    auto* ctrl = dynamic_cast<TNuvUICtrl*>(Value);
    if (!ctrl) return;
    fNotifyList.push_back({Value, ctrl});
    // Whichever goes first, the other hears of it.
    Value->FreeNotification(this);
}

void TNuvStoreCtrl::RemoveFromNotifyList(TComponent* Value)
{
    auto it = std::find_if(fNotifyList.begin(), fNotifyList.end(),
                           [Value](const TNotifyEntry& e) { return e.Component == Value; });
    if (it != fNotifyList.end()) fNotifyList.erase(it);
}

void TNuvStoreCtrl::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove) {
        // Only the pointer is compared: the component is already half destroyed.
        fNotifyList.erase(std::remove_if(fNotifyList.begin(), fNotifyList.end(),
                                         [AComponent](const TNotifyEntry& e) { return e.Component == AComponent; }),
                          fNotifyList.end());
    }
    TComponent::Notification(AComponent, Operation);
}

// A controller may unlink itself (or go away) while the others load or save.
void TNuvStoreCtrl::LoadFromStore()
{
    ForEachStillListed(fNotifyList, &TNotifyEntry::Component, [](const TNotifyEntry& e) { e.Ctrl->LoadFromStore(); });
}

void TNuvStoreCtrl::SaveToStore()
{
    ForEachStillListed(fNotifyList, &TNotifyEntry::Component, [](const TNotifyEntry& e) { e.Ctrl->SaveToStore(); });
}

// -- names ----------------------------------------------------------------------------

String TNuvStoreCtrl::ExpandIniFile() const { return ExpandFolderMacros(fIniFile); }
String TNuvStoreCtrl::ExpandRegPath() const { return ExpandFolderMacros(fRegPath); }
String TNuvStoreCtrl::ExpandIniSection() const { return ExpandUserMacro(fIniSection); }
String TNuvStoreCtrl::ExpandRegSection() const { return ExpandUserMacro(fRegSection); }

// -- opening and closing --------------------------------------------------------------

void TNuvStoreCtrl::ReleaseIni()
{
    fIni.reset();
    fIniBuffered = false;
}

void TNuvStoreCtrl::OpenStorage()
{
    CloseStorage();
    switch (fRegIniType) {
    case eriRegistry:
        if (fRegPath.empty() || fRegSection.empty()) return;
        fReg = std::make_unique<TRegistryIniFile>(ExpandUserMacro(fRegPath));
        fSection = ExpandUserMacro(fRegSection);
        break;
    case eriIniFile:
    case eriBufferedIniFile: {
        if (fIniFile.empty() || fIniSection.empty()) return;
        const String f = ExpandFolderMacros(fIniFile);
        // The folder part, up to the last separator ("\" of the macros or "/" of Linux).
        auto sep = f.find_last_of(u"\\/");
        // One level; an existing folder is fine, and a failure shows on writing.
        if (sep != String::npos && sep > 0) CreateDirectory(LinuxPath(f.substr(0, sep + 1)));
        const String file = LinuxPath(f);
        const bool buffered = fRegIniType == eriBufferedIniFile;
        // A buffered file is kept in memory across opens; another kind or another file
        // replaces it, after its changes have been written.
        if (fIni && (!buffered || !fIniBuffered || fIni->GetFileName() != file)) {
            std::unique_ptr<TCustomIniFile> old = std::move(fIni);
            ReleaseIni();
            old->UpdateFile();
        }
        if (!fIni) {
            if (buffered) fIni = std::make_unique<TMemIniFile>(file);
            else fIni = std::make_unique<TIniFile>(file);
            fIniBuffered = buffered;
        }
        fSection = ExpandUserMacro(fIniSection);
        break;
    }
    case eriNeither:
    default:
        return;
    }
    fOpened = true;
    fOpenedType = fRegIniType;
}

void TNuvStoreCtrl::CloseStorage()
{
    fOpened = false;
    std::unique_ptr<TRegistryIniFile> reg = std::move(fReg);
    if (!fIniBuffered) ReleaseIni();
    // Pending registry changes reach the file now, so a failure is reported here.
    if (reg) reg->UpdateFile();
}

TCustomIniFile* TNuvStoreCtrl::Medium()
{
    if (!fOpened || fOpenedType != fRegIniType) OpenStorage();
    if (!fOpened) return nullptr;
    if (fRegIniType == eriRegistry) return fReg.get();
    return fIni.get();
}

// -- values ---------------------------------------------------------------------------

String TNuvStoreCtrl::ReadString(const String& Ident, const String& Default)
{
    TCustomIniFile* m = Medium();
    return m ? m->ReadString(fSection, Ident, Default) : String();
}

void TNuvStoreCtrl::WriteString(const String& Ident, const String& Value)
{
    if (TCustomIniFile* m = Medium()) m->WriteString(fSection, Ident, Value);
}

bool TNuvStoreCtrl::ReadBoolean(const String& Ident, bool Default)
{
    TCustomIniFile* m = Medium();
    if (!m) return false;
    return TextToIntegerDef(m->ReadString(fSection, Ident, String()), Default ? 1 : 0) != 0;
}

void TNuvStoreCtrl::WriteBoolean(const String& Ident, bool Value)
{
    WriteString(Ident, Value ? u"1" : u"0");
}

Integer TNuvStoreCtrl::ReadInteger(const String& Ident, Integer Default)
{
    TCustomIniFile* m = Medium();
    if (!m) return Default;
    // "0x1F" and "$1F" read as hexadecimal; text that is not wholly a number in the
    // signed 32-bit range gives the default.
    return TextToIntegerDef(m->ReadString(fSection, Ident, String()), Default);
}

void TNuvStoreCtrl::WriteInteger(const String& Ident, Integer Value)
{
    WriteString(Ident, PlainText([&] { return IntToText(Value); }));
}

double TNuvStoreCtrl::ReadFloat(const String& Ident, double Default)
{
    TCustomIniFile* m = Medium();
    if (!m) return Default;
    return TextToDoubleDef(m->ReadString(fSection, Ident, String()), Default);
}

void TNuvStoreCtrl::WriteFloat(const String& Ident, double Value, Byte DP)
{
    WriteString(Ident, PlainText([&] { return FloatToTrimmedText(Value, DP); }));
}

TDateTime TNuvStoreCtrl::ReadDate(const String& Ident, TDateTime Default)
{
    TCustomIniFile* m = Medium();
    if (!m) return Default;
    return TextToDateDef(m->ReadString(fSection, Ident, String()), Default);
}

TDateTime TNuvStoreCtrl::ReadDate(const String& Ident, const String& DateFormat, TDateTime Default)
{
    TCustomIniFile* m = Medium();
    if (!m) return Default;
    return TextToDateFmtDef(m->ReadString(fSection, Ident, String()), DateFormat, Default);
}

void TNuvStoreCtrl::WriteDate(const String& Ident, TDateTime Value)
{
    WriteString(Ident, PlainText([&] { return DateToText(Value); }));
}

void TNuvStoreCtrl::WriteDate(const String& Ident, const String& DateFormat, TDateTime Value)
{
    WriteString(Ident, PlainText([&] { return DateToTextFmt(DateFormat, Value); }));
}

TDateTime TNuvStoreCtrl::ReadTime(const String& Ident, TDateTime Default)
{
    TCustomIniFile* m = Medium();
    if (!m) return Default;
    return TextToTimeDef(m->ReadString(fSection, Ident, String()), false, Default);
}

void TNuvStoreCtrl::WriteTime(const String& Ident, TDateTime Value)
{
    WriteString(Ident, PlainText([&] { return TimeToShortText(Value); }));
}

void TNuvStoreCtrl::WriteTime(const String& Ident, const String& TimeFormat, TDateTime Value)
{
    WriteString(Ident, PlainText([&] { return TimeToTextFmt(TimeFormat, Value); }));
}

void TNuvStoreCtrl::ReadCustomColors()
{
    CustomColorList->Clear();
    if (!Medium()) return;
    for (int i = 0; i < 16; ++i) {
        String text = ReadString(CustomColourKey(i), String());
        if (!text.empty()) CustomColorList->Add(text);
    }
}

void TNuvStoreCtrl::WriteCustomColors()
{
    if (!Medium()) return;
    const int count = std::min(CustomColorList->Count(), 16);
    for (int i = 0; i < count; ++i) WriteString(CustomColourKey(i), CustomColorList->Strings(i));
}

void TNuvStoreCtrl::DeleteKey(const String& Ident)
{
    if (TCustomIniFile* m = Medium()) m->DeleteKey(fSection, Ident);
}

} // namespace tarvik
