#pragma once
// The settings store: one place to keep settings, either a key of the registry store
// or an INI file, chosen by RegIniType. Values of every type are kept as text under one
// current section, so the same keys work in both media. UI controllers linked to the
// store (TNuvUICtrl::SetStoreCtrl) load or save all their settings through
// LoadFromStore / SaveToStore.
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"
#include <memory>
#include <vector>

namespace tarvik {

class TCustomIniFile;
class TRegistryIniFile;
class TNuvUICtrl;

class TNuvStoreCtrl : public TComponent {
public:
    explicit TNuvStoreCtrl(TComponent* AOwner = nullptr);
    // Writes a buffered INI file and closes the medium; a failure is shown through the
    // application's error handling, as a destructor cannot pass it on.
    ~TNuvStoreCtrl() override;

    // Persisted properties. The setters only store the value: an open medium keeps its
    // section until it is opened again.
    const String& GetIniFile() const { return fIniFile; }
    void SetIniFile(const String& Value) { fIniFile = Value; }
    const String& GetIniSection() const { return fIniSection; }
    void SetIniSection(const String& Value) { fIniSection = Value; }
    TNuvRegIniType GetRegIniType() const { return fRegIniType; }
    void SetRegIniType(TNuvRegIniType Value) { fRegIniType = Value; }
    const String& GetRegPath() const { return fRegPath; }
    void SetRegPath(const String& Value) { fRegPath = Value; }
    const String& GetRegSection() const { return fRegSection; }
    void SetRegSection(const String& Value) { fRegSection = Value; }
    String GetVersion() const { return u"5.6.1"; }
    void SetVersion(const String&) {}

    // Whether a medium is open, and the (expanded) section in use while it is.
    bool GetOpened() const { return fOpened; }
    const String& GetSection() const { return fSection; }

    // Links a UI controller (anything else is ignored); unlinks its first occurrence.
    void AddToNotifyList(TComponent* Value);
    void RemoveFromNotifyList(TComponent* Value);
    int NotifyCount() const { return static_cast<int>(fNotifyList.size()); }
    // Make every linked controller load or save its settings, in link order.
    void LoadFromStore();
    void SaveToStore();

    String ExpandIniFile() const;
    String ExpandRegPath() const;
    String ExpandIniSection() const;
    String ExpandRegSection() const;

    void OpenStorage();
    void CloseStorage();

    // Every read and write opens the medium first when it is not open (or was opened
    // for another RegIniType) and leaves it open. Without a medium (eriNeither, or an
    // empty path or section) ReadString gives empty text and ReadBoolean false, the
    // other reads give Default, and writes do nothing.
    String ReadString(const String& Ident, const String& Default);
    void WriteString(const String& Ident, const String& Value);
    bool ReadBoolean(const String& Ident, bool Default);
    void WriteBoolean(const String& Ident, bool Value);
    bool ReadBool(const String& Ident, bool Default) { return ReadBoolean(Ident, Default); }
    void WriteBool(const String& Ident, bool Value) { WriteBoolean(Ident, Value); }
    Integer ReadInteger(const String& Ident, Integer Default);
    void WriteInteger(const String& Ident, Integer Value);
    double ReadFloat(const String& Ident, double Default);
    void WriteFloat(const String& Ident, double Value, Byte DP);
    Integer ReadColor(const String& Ident, Integer Default) { return ReadInteger(Ident, Default); }
    void WriteColor(const String& Ident, Integer Value) { WriteInteger(Ident, Value); }
    TDateTime ReadDate(const String& Ident, TDateTime Default);
    TDateTime ReadDate(const String& Ident, const String& DateFormat, TDateTime Default);
    void WriteDate(const String& Ident, TDateTime Value);
    void WriteDate(const String& Ident, const String& DateFormat, TDateTime Value);
    TDateTime ReadTime(const String& Ident, TDateTime Default);
    void WriteTime(const String& Ident, TDateTime Value);
    void WriteTime(const String& Ident, const String& TimeFormat, TDateTime Value);
    // Exchange the shared CustomColorList with the keys "CustomColour 0" to "... 15".
    void ReadCustomColors();
    void WriteCustomColors();
    // Removes one entry of the current section.
    void DeleteKey(const String& Ident);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    struct TNotifyEntry {
        TComponent* Component;
        TNuvUICtrl* Ctrl;
    };
    // The open medium for the current RegIniType (opening it when needed), or none.
    TCustomIniFile* Medium();
    void ReleaseIni();

    std::vector<TNotifyEntry> fNotifyList;
    TNuvRegIniType fRegIniType = eriNeither;
    String fRegPath;
    String fRegSection;
    String fIniFile;
    String fIniSection;
    std::unique_ptr<TRegistryIniFile> fReg;
    std::unique_ptr<TCustomIniFile> fIni;
    bool fIniBuffered = false;
    bool fOpened = false;
    TNuvRegIniType fOpenedType = eriNeither;
    String fSection;
};

} // namespace tarvik
