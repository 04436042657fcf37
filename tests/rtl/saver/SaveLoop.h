#pragma once
// Settings written in generations, shared by the crash-safety tests and the child
// program that they kill (tests/rtl/saver): one generation replaces every setting, so a
// reader can tell a whole generation from a mix of two.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"
#include <string>

namespace tarvik::saveloop {

// The plain INI file writes every change at once, so one generation is one big value
// beside settings that never change; the buffered file and the registry save a whole
// generation of many values at once.
enum TKind { kIni, kMemIni, kRegistry };

inline const char* KindName(TKind kind) { return kind == kIni ? "ini" : kind == kMemIni ? "memini" : "registry"; }
inline bool KindFromName(const std::string& name, TKind& kind)
{
    for (TKind k : {kIni, kMemIni, kRegistry})
        if (name == KindName(k)) {
            kind = k;
            return true;
        }
    return false;
}

constexpr int ValueCount = 60;
inline const String Section = u"Data";
inline const String RegistryKey = u"\\Software\\Tarvik Crash\\Data";

// Even and odd generations hold different texts of different lengths.
inline String Value(int parity, int index, int length)
{
    String v = u"g" + IntToStr(parity) + u"-" + IntToStr(index) + u":";
    const char16_t* fill = parity ? u"odd \u00E9 text, " : u"even text \u20AC; ";
    while (static_cast<int>(v.size()) < length + parity * 37) v += fill;
    return v;
}
inline String Name(int index) { return u"Key" + IntToStr(index); }

// The file the test points at: the INI file itself, or the registry's folder.
inline void UseRegistryFolder(const String& folder) { SetRegistryFolder(folder); }

// Writes generation g (its parity decides the contents); valueLength sets the size.
inline void SaveGeneration(TKind kind, const String& file, int g, int valueLength)
{
    const int parity = g % 2;
    if (kind == kIni) {
        TIniFile ini(file);
        if (g == 0)
            for (int i = 0; i < ValueCount; ++i) ini.WriteString(Section, Name(i), Value(0, i, 20));
        String blob;
        for (int i = 0; i < ValueCount; ++i) blob += Value(parity, i, valueLength) + u"|";
        ini.WriteString(u"Blob", u"Value", blob);
    } else if (kind == kMemIni) {
        TMemIniFile ini(file);
        for (int i = 0; i < ValueCount; ++i) ini.WriteString(Section, Name(i), Value(parity, i, valueLength));
        ini.UpdateFile();
    } else {
        TRegistry reg;
        if (!reg.OpenKey(RegistryKey, true)) throw EInOutError(u"cannot open the registry key");
        for (int i = 0; i < ValueCount; ++i) reg.WriteString(Name(i), Value(parity, i, valueLength));
        reg.CloseKey(); // writes the file
    }
}

// Everything a reader sees, as one text; a file that does not parse raises.
inline String Snapshot(TKind kind, const String& file)
{
    String out;
    if (kind == kRegistry) {
        TRegistry reg;
        if (!reg.OpenKeyReadOnly(RegistryKey)) return u"<no key>";
        for (const String& name : reg.ValueNames()) out += name + u"=" + reg.ReadString(name) + u"\n";
        return out;
    }
    TMemIniFile ini(file);
    TStringList sections, values;
    ini.ReadSections(sections);
    for (Integer s = 0; s < sections.Count(); ++s) {
        out += u"[" + sections[s] + u"]\n";
        ini.ReadSectionValues(sections[s], values);
        out += values.GetText();
    }
    return out;
}

} // namespace tarvik::saveloop
