// INI files (platform/rtl/IniFiles.h), plain and buffered: a fuzzed file is read through
// every reading call, written key by key into a new file and read again, edited in place
// and read again; fuzzed texts are written as values and names and must read back.
#include "IniModel.h"
#include "platform/rtl/SysUtils.h"
#include <memory>

using namespace tarvik;
using namespace tarvik::fuzz;

namespace {

String ScratchPath(const char* name) { return FromUtf8(ScratchFolder() + "/" + name); }

// Every key and section a reader lists can be written, and reads back the same.
void CopyIntoNewFile(const TIniModel& model)
{
    RemoveScratchFile("copy.ini");
    {
        TMemIniFile out(ScratchPath("copy.ini"));
        for (const TIniSection& s : model)
            for (const auto& entry : s.Entries)
                MustWork("WriteString of the listed key " + Show(entry.first) + " in section " + Show(s.Name),
                         [&] { out.WriteString(s.Name, entry.first, entry.second); });
        MustWork("UpdateFile", [&] { out.UpdateFile(); });
    }
    TIniModel withKeys;
    for (const TIniSection& s : model)
        if (!s.Entries.empty()) withKeys.push_back(s);
    TMemIniFile back(ScratchPath("copy.ini"));
    CheckSameModel(ReadModel(back), withKeys, "settings copied into a new INI file and read again");
}

// Deleting one key in place (the Pick-th of the file, counting round) leaves every other
// setting as it was read.
void EditInPlace(const String& file, const TIniModel& model, bool buffered, unsigned pick)
{
    std::vector<std::pair<std::size_t, std::size_t>> entries;
    for (std::size_t s = 0; s < model.size(); ++s)
        for (std::size_t e = 0; e < model[s].Entries.size(); ++e) entries.emplace_back(s, e);
    if (entries.empty()) return;
    auto [s, e] = entries[pick % entries.size()];
    TIniModel expected = model;
    const String section = model[s].Name, key = model[s].Entries[e].first;
    expected[s].Entries.erase(expected[s].Entries.begin() + static_cast<std::ptrdiff_t>(e));
    if (buffered) {
        TMemIniFile ini(file);
        ini.DeleteKey(section, key);
        MustWork("UpdateFile", [&] { ini.UpdateFile(); });
    } else {
        TIniFile ini(file);
        MustWork("DeleteKey", [&] { ini.DeleteKey(section, key); });
    }
    TMemIniFile back(file);
    CheckSameModel(ReadModel(back), expected,
                   std::string(buffered ? "TMemIniFile" : "TIniFile") + ": key " + Show(key) + " deleted, file saved and read again");
}

void LoadedFile(const std::string& bytes, bool buffered, unsigned pick)
{
    String file = FromUtf8(WriteScratchFile("input.ini", bytes));
    TIniModel model;
    {
        TMemIniFile mem(file);
        model = ReadModel(mem);
    }
    {
        TIniFile plain(file);
        CheckSameModel(ReadModel(plain), model, "TIniFile and TMemIniFile read the same file");
    }
    CopyIntoNewFile(model);
    EditInPlace(file, model, buffered, pick);
}

// A fuzzed text as a value, a key and a section.
void WrittenText(const String& text)
{
    String file = ScratchPath("text.ini");
    RemoveScratchFile("text.ini");
    bool keyTaken = false, sectionTaken = false;
    {
        TIniFile ini(file);
        MustWork("WriteString of a value", [&] { ini.WriteString(u"Fuzz", u"Value", text); });
        MustWork("WriteString of a second value", [&] { ini.WriteString(u"Fuzz", u"After", u"end"); });
        keyTaken = Guarded([&] { ini.WriteString(u"Keys", text, u"k"); });
        sectionTaken = Guarded([&] { ini.WriteString(text, u"Key", u"s"); });
    }
    String key(TrimView(text)), section(TrimView(text));
    for (bool buffered : {false, true}) {
        std::unique_ptr<TCustomIniFile> ini;
        if (buffered) ini = std::make_unique<TMemIniFile>(file);
        else ini = std::make_unique<TIniFile>(file);
        CheckEqual(ini->ReadString(u"Fuzz", u"Value", u"?"), text, "value written to an INI file and read again");
        CheckEqual(ini->ReadString(u"Fuzz", u"After", u"?"), String(u"end"), "the value after a fuzzed value");
        if (keyTaken) CheckEqual(ini->ReadString(u"Keys", key, u"?"), String(u"k"), "key " + Show(key) + " written and read again");
        if (sectionTaken)
            CheckEqual(ini->ReadString(section, u"Key", u"?"), String(u"s"), "section " + Show(section) + " written and read again");
        ReadModel(*ini);
    }
}

} // namespace

// Input: a byte choosing the accessor that edits (bit 0) and the key it deletes, then
// the file's bytes (also read as texts to write).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TInputReader in(data, size);
    std::uint8_t control = in.Byte();
    bool buffered = control & 1;
    std::string bytes(reinterpret_cast<const char*>(in.Rest()), in.RestSize());
    Guarded([&] { LoadedFile(bytes, buffered, control >> 1); });
    ForBothTexts(in.Rest(), in.RestSize(), WrittenText);
    return 0;
}
