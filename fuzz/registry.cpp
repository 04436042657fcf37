// The registry text file (platform/rtl/Registry.h): a fuzzed file is walked key by key
// and value by value, every value written again, the file saved and read again and
// compared; fuzzed texts are written as values, value names and key names and must read
// back; the INI adapter reads every value of a key without raising.
#include "FuzzSupport.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/Strings.h"
#include <map>
#include <vector>

using namespace tarvik;
using namespace tarvik::fuzz;

namespace {

// One registry value as read. Its type decides which of Text, Number or Bytes is filled, and the
// others keep their defaults, so the defaulted == compares two readings of the same value field by
// field.
struct TValue {
    String Name;
    TRegDataType Type = rdUnknown;
    String Text;
    Integer Number = 0;
    std::vector<Byte> Bytes;
    bool operator==(const TValue&) const = default;
};
using TTree = std::map<String, std::vector<TValue>>; // key path -> values in order

// Walks the tree depth first. Each key is opened by its full path from the root, the empty path
// being the root itself. Its values are recorded in listing order, and then each subkey is walked
// in turn.
void Walk(TRegistry& reg, const String& path, TTree& tree, int depth)
{
    // Nesting of 200 levels or more counts as a failure.
    Check(depth < 200, "registry keys nested beyond any file line");
    Check(reg.OpenKeyReadOnly(u"\\" + path), "a listed key cannot be opened: " + Show(path));
    // tree[path] makes an entry even for a key with no values, so keys without values take part in
    // the comparison too.
    std::vector<TValue>& values = tree[path];
    for (const String& name : reg.ValueNames()) {
        TValue v;
        v.Name = name;
        v.Type = reg.GetDataType(name);
        // For a binary value this size is the buffer length, and ReadBinaryData must then report
        // exactly that many bytes.
        Integer size = reg.GetDataSize(name);
        Check(size >= 0, "a listed value has no size: " + Show(name));
        switch (v.Type) {
        case rdString:
        case rdExpandString: v.Text = reg.ReadString(name); break;
        case rdInteger: v.Number = reg.ReadInteger(name); break;
        case rdBinary:
            v.Bytes.resize(static_cast<std::size_t>(size));
            CheckEqual(reg.ReadBinaryData(name, v.Bytes.data(), size), size, "ReadBinaryData size");
            break;
        // Only string, expand-string, integer and binary values are expected in a listing.
        default: Fail("a listed value of unknown type: " + Show(name));
        }
        values.push_back(std::move(v));
    }
    // The subkey list is kept in a local vector because each recursive call opens another key on
    // the same reg.
    std::vector<String> subkeys = reg.KeyNames();
    // At the root the child path is just the name, "A"; deeper down it becomes "A\\B".
    for (const String& sub : subkeys) Walk(reg, path.empty() ? sub : path + u"\\" + sub, tree, depth + 1);
}

TTree ReadTree()
{
    TRegistry reg;
    TTree tree;
    Walk(reg, String(), tree, 0);
    return tree;
}

std::string ShowTree(const TTree& tree)
{
    std::string out;
    for (const auto& [path, values] : tree) {
        out += "[" + fuzz::Show(path) + "]";
        for (const TValue& v : values)
            out += " " + fuzz::Show(v.Name) + ":" + std::to_string(v.Type) + "=" + fuzz::Show(v.Text) + "/" +
                   std::to_string(v.Number) + "/" + std::to_string(v.Bytes.size());
        out += "; ";
    }
    return out;
}

// Writes every read value back into its key with the writer for its type. The key is opened
// without creating it, because every path was just read from the file.
void Rewrite(const TTree& tree)
{
    TRegistry reg;
    for (const auto& [path, values] : tree) {
        Check(reg.OpenKey(u"\\" + path, false), "a read key cannot be opened for writing: " + Show(path));
        for (const TValue& v : values) {
            // Each value is deleted before it is written, so what gets saved is the writers'
            // output rather than the loaded text.
            reg.DeleteValue(v.Name);
            switch (v.Type) {
            case rdString: reg.WriteString(v.Name, v.Text); break;
            case rdExpandString: reg.WriteExpandString(v.Name, v.Text); break;
            case rdInteger: reg.WriteInteger(v.Name, v.Number); break;
            default: reg.WriteBinaryData(v.Name, v.Bytes.data(), static_cast<Integer>(v.Bytes.size())); break;
            }
        }
    }
    MustWork("CloseKey", [&] { reg.CloseKey(); });
}

// Drops the in-memory tree, so that the next access reads the file.
void Reload() { SetRegistryFolder(FromUtf8(ScratchFolder())); }

// The order matters here. The file is written and reloaded so the first read sees it, and the
// values are then written back and flushed to disk. A second reload drops the tree held in memory,
// so the second read comes from the saved file.
void LoadedFile(const std::string& bytes)
{
    WriteScratchFile("registry.txt", bytes);
    Reload();
    TTree tree = ReadTree();
    Rewrite(tree);
    MustWork("FlushRegistry", [] { FlushRegistry(); });
    Reload();
    TTree back = ReadTree();
    if (back != tree) Fail("registry values written again, saved and read again\n  got:  " + ShowTree(back) + "\n  want: " + ShowTree(tree));

    // The INI adapter's typed reads give the value or the default, as INI files do.
    TRegistryIniFile ini(u"\\Software\\Fuzz");
    // Reads every key of every section with the defaults 7 and true. MustWork only requires that
    // no read raises.
    TStringList sections, keys;
    ini.ReadSections(sections);
    for (Integer s = 0; s < sections.Count(); ++s) {
        ini.ReadSection(sections[s], keys);
        for (Integer k = 0; k < keys.Count(); ++k) {
            MustWork("TRegistryIniFile::ReadInteger of " + Show(keys[k]), [&] { return ini.ReadInteger(sections[s], keys[k], 7); });
            MustWork("TRegistryIniFile::ReadBool of " + Show(keys[k]), [&] { return ini.ReadBool(sections[s], keys[k], true); });
        }
    }
}

// Starts from no file. "After" checks that a fuzzed value does not damage the value written after
// it.
void WrittenText(const String& text)
{
    RemoveScratchFile("registry.txt");
    Reload();
    bool keyTaken = false;
    {
        TRegistry reg;
        Check(reg.OpenKey(u"\\Software\\Fuzz", true), "cannot create a key");
        reg.WriteString(u"Value", text);
        reg.WriteString(text, u"named");
        reg.WriteString(u"After", u"end");
        // keyTaken is false when a key named by the text cannot be made, and then the inner value
        // is not checked.
        keyTaken = reg.OpenKey(text, true);
        if (keyTaken) reg.WriteString(u"Inner", text);
        MustWork("CloseKey", [&] { reg.CloseKey(); });
    }
    // Reloading between writing and reading makes the checks read the saved file rather than the
    // tree held in memory.
    Reload();
    TRegistry reg;
    Check(reg.OpenKeyReadOnly(u"\\Software\\Fuzz"), "the written key is gone");
    CheckEqual(reg.ReadString(u"Value"), text, "string value written to the registry file and read again");
    CheckEqual(reg.ReadString(text), String(u"named"), "value named " + Show(text) + " written and read again");
    CheckEqual(reg.ReadString(u"After"), String(u"end"), "the value after a fuzzed value");
    if (keyTaken) {
        Check(reg.OpenKeyReadOnly(text), "key " + Show(text) + " written and not found again");
        CheckEqual(reg.ReadString(u"Inner"), text, "value in key " + Show(text));
    }
}

} // namespace

// The whole input is used twice: as the registry file's bytes, and through ForBothTexts as texts
// to write.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Guarded([&] { LoadedFile(bytes); });
    ForBothTexts(data, size, WrittenText);
    return 0;
}
