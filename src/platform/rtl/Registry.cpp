/*
 * Keeps a registry-style tree of keys and values in memory, one tree per file, and reads and
 * writes it as text laid out like an exported registry file. A Hive owns one file's tree. It
 * reparses the file when the file's stamp changes and no change is pending, and it writes a
 * changed tree back when it is saved or destroyed. HiveFor picks the user or machine hive on every
 * call, replacing it when the file it should use has changed. Each TRegistry operation finds its
 * node again from a stored list of level names. TRegistryIniFile maps sections and entries onto
 * subkeys and values below one key through its own TRegistry.
 */
#include "platform/rtl/Registry.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SystemInfo.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextEscapes.h"
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace tarvik {

namespace {

// Upper bound used by ValidKeyName for each level name of a key path; a name of exactly 255
// characters is still accepted.
constexpr std::size_t MaxKeyNameLength = 255;

using detail::Fold;
using detail::HexValue;
using detail::MustEscape;

// Lowercase digits indexed by a nibble value, so binary data is written as two lowercase hex
// digits per byte.
const char* Hex = "0123456789abcdef";

// Wraps s in double quotes, with the escaping done by AppendEscaped, and converts the result to
// UTF-8 for the file text; Unquote is the reader for this form.
std::string Quote(StringView s)
{
    String out = u"\"";
    detail::AppendEscaped(out, s, false);
    out += u'"';
    return ToUtf8(out);
}

// Reads a quoted text starting at s[pos] == '"'; pos ends after the closing quote.
bool Unquote(StringView s, std::size_t& pos, String& out)
{
    // Example: for the line "ab"=x with pos 0, out becomes ab and pos becomes 4, pointing at the
    // equals sign.
    if (pos >= s.size() || s[pos] != u'"') return false;
    out.clear();
    for (std::size_t i = pos + 1; i < s.size(); ++i) {
        Char c = s[i];
        if (c == u'"') {
            pos = i + 1;
            return true;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash as the last character cannot start a complete escape, so the text is
        // rejected.
        if (++i >= s.size()) return false;
        switch (s[i]) {
        case u'\\': out += u'\\'; break;
        case u'"': out += u'"'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        case u'u': {
            // All four hex digits must lie before the end of s, at s[i+1] to s[i+4].
            if (i + 4 >= s.size()) return false;
            int code = 0;
            for (std::size_t k = 1; k <= 4; ++k) {
                int h = HexValue(s[i + k]);
                if (h < 0) return false;
                code = code * 16 + h;
            }
            // Four hex digits give at most 0xFFFF, which fits one Char; the i += 4 below and the
            // loop's ++i together step past the last digit.
            out += static_cast<Char>(code);
            i += 4;
            break;
        }
        default: return false;
        }
    }
    // Reaching the end without a closing quote means the text is unterminated and is rejected.
    return false;
}

// Key names are written into [..] lines without escaping, so a level is accepted only when it is 1
// to 255 characters long and no character of it is flagged by MustEscape.
bool ValidKeyName(StringView name)
{
    if (name.empty() || name.size() > MaxKeyNameLength) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (MustEscape(name, i)) return false;
    return true;
}

std::vector<String> SplitKey(StringView key)
{
    std::vector<String> parts;
    std::size_t start = 0;
    // The <= lets the text after the last backslash form a final part.
    while (start <= key.size()) {
        auto bs = key.find(u'\\', start);
        StringView part = key.substr(start, bs == StringView::npos ? StringView::npos : bs - start);
        if (!part.empty()) parts.emplace_back(part);
        if (bs == StringView::npos) break;
        start = bs + 1;
    }
    return parts;
}

// Inverse of SplitKey for non-empty parts; the result has no leading backslash.
String JoinKey(const std::vector<String>& parts)
{
    String out;
    for (const String& p : parts) {
        if (!out.empty()) out += u'\\';
        out += p;
    }
    return out;
}

} // namespace

namespace detail {

// One named value. type selects which of text, bytes or number holds the data; the writers clear
// the other fields that could still hold data.
struct RegValue {
    // Spelling as first stored, used when writing the file and listing names.
    String name;
    // Folded form of name, the key used for every case-insensitive lookup.
    String folded;
    TRegDataType type = rdString;
    String text;
    std::vector<Byte> bytes;
    std::uint32_t number = 0;
};

// One key. It owns its subkeys through unique_ptr, so erasing a map entry drops the whole subtree.
struct RegNode {
    String name;
    // std::map order gives the alphabetical enumeration of subkeys, by folded name.
    std::map<String, std::unique_ptr<RegNode>> subkeys; // by folded name
    // Values keep creation order, and lookup is a linear search on the folded name.
    std::vector<RegValue> values;

    RegNode* Sub(const String& n)
    {
        auto it = subkeys.find(Fold(n));
        return it == subkeys.end() ? nullptr : it->second.get();
    }
    // Creates the subkey only when no case variant exists. Otherwise it returns the existing node
    // and keeps its first spelling.
    RegNode* AddSub(const String& n)
    {
        auto& slot = subkeys[Fold(n)];
        if (!slot) {
            slot = std::make_unique<RegNode>();
            slot->name = n;
        }
        return slot.get();
    }
    RegValue* Value(const String& n)
    {
        String f = Fold(n);
        for (RegValue& v : values)
            if (v.folded == f) return &v;
        return nullptr;
    }
    // Returns the existing value, keeping its stored spelling, or appends a new one with that
    // name. The returned reference lives only until the next value is appended to this node.
    RegValue& SetValue(const String& n)
    {
        if (RegValue* v = Value(n)) return *v;
        values.push_back(RegValue{});
        values.back().name = n;
        values.back().folded = Fold(n);
        return values.back();
    }
};

} // namespace detail

namespace {

using detail::RegNode;
using detail::RegValue;

// The in-memory tree of one registry file, together with the file's name, root key name, read-only
// flag, dirty flag and last seen file stamp.
class Hive {
public:
    Hive(String file, String rootName, bool readOnly)
        : fFile(std::move(file)), fRootName(std::move(rootName)), fReadOnly(readOnly)
    {
    }
    // Saving here is what writes pending changes when a hive is replaced by HiveFor, reset by
    // SetRegistryFolder, or destroyed at process exit.
    ~Hive()
    {
        try {
            Save();
        } catch (...) {
            // Leaving the process or switching folders: nobody is left to tell.
        }
    }

    const String& File() const { return fFile; }
    bool ReadOnly() const { return fReadOnly; }
    RegNode& Root() { return fRoot; }
    void Touch() { fDirty = true; }

    // Reads the file when it was never read or another program replaced it.
    void Refresh()
    {
        // A hive without a file, such as a machine hive with no file found, stays an empty tree
        // that is never read or saved.
        if (fFile.empty()) {
            fLoaded = true;
            return;
        }
        // Pending changes of this process win over outside edits, so a dirty tree is never reread,
        // and an unchanged stamp means nothing needs reading.
        if (fLoaded && (fDirty || GetFileStamp(fFile) == fStamp)) return;
        // The stamp is taken before reading, so a replacement during the read shows as a changed
        // stamp and causes another read on the next call.
        TFileStamp before = GetFileStamp(fFile);
        std::string bytes;
        RegNode fresh;
        // A missing or unreadable file yields an empty tree, which replaces whatever was held
        // before.
        if (ReadWholeFile(fFile, bytes)) {
            // An editor may have put a byte-order mark in front of the first key.
            std::string_view text = bytes;
            // The three bytes are the UTF-8 encoding of the byte-order mark.
            if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
            Parse(FromUtf8(text), fresh);
        }
        fRoot = std::move(fresh);
        fStamp = before;
        fLoaded = true;
    }

    // Writes only a dirty, writable hive that has a file name. A failed folder creation throws
    // EInOutError and leaves the tree dirty.
    void Save()
    {
        if (!fDirty || fReadOnly || fFile.empty()) return;
        auto slash = fFile.rfind(u'/');
        // slash > 0 skips a file directly below "/", whose folder always exists.
        if (slash != String::npos && slash > 0 && !ForceDirectories(fFile.substr(0, slash)))
            throw EInOutError(u"Cannot create the folder of the registry file '" + fFile + u"'");
        std::string text = "; Tarvik settings registry. One [key] line per key, one \"value\"=data line per value.\n";
        Write(fRoot, fRootName, text, true);
        SaveFileAtomically(fFile, text);
        fDirty = false;
        // Recording the stamp of our own write keeps Refresh from rereading it as an outside
        // change.
        fStamp = GetFileStamp(fFile);
    }

private:
    // Serialises node and then its subtree depth first. path is the full key path, starting with
    // the root name, exactly as the [..] line shows it.
    void Write(const RegNode& node, const String& path, std::string& out, bool isRoot)
    {
        // The root gets a key line only when it holds values; every other key gets one even when
        // empty, which is how empty keys survive a save.
        if (!isRoot || !node.values.empty()) {
            out += "\n[" + ToUtf8(path) + "]\n";
            for (const RegValue& v : node.values) {
                // The unnamed value, with an empty name, is written as @.
                out += v.name.empty() ? std::string("@") : Quote(v.name);
                out += '=';
                switch (v.type) {
                case rdInteger: {
                    char buf[16];
                    // Always eight digits, for example 31 becomes dword:0000001f.
                    std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(v.number));
                    out += buf;
                    break;
                }
                case rdBinary:
                    out += "hex:";
                    for (std::size_t i = 0; i < v.bytes.size(); ++i) {
                        if (i) out += ',';
                        out += Hex[v.bytes[i] >> 4];
                        out += Hex[v.bytes[i] & 0xF];
                    }
                    break;
                case rdExpandString: out += "expand:" + Quote(v.text); break;
                default: out += Quote(v.text); break;
                }
                out += '\n';
            }
        }
        // Children follow in folded-name order, and each path uses the stored spelling joined with
        // a backslash.
        for (const auto& [folded, child] : node.subkeys) Write(*child, path + u"\\" + child->name, out, false);
    }

    // Lines that do not parse are skipped; values under a key line that does not parse
    // are skipped with it.
    void Parse(StringView text, RegNode& root)
    {
        // The key that value lines below it belong to; null while they must be skipped.
        RegNode* current = nullptr;
        for (const String& rawLine : SplitLines(text)) {
            StringView line = rawLine;
            while (!line.empty() && line.back() <= 32) line.remove_suffix(1);
            while (!line.empty() && line.front() <= 32 && line.front() != 0) line.remove_prefix(1);
            // Lines starting with ; or # are comments and are lost on the next save, since Write
            // emits only its own header line.
            if (line.empty() || line.front() == u';' || line.front() == u'#') continue;
            if (line.front() == u'[') {
                // current is reset before any check, so values below a malformed key line are
                // skipped instead of landing in the previous key.
                current = nullptr;
                if (line.back() != u']') continue;
                std::vector<String> parts = SplitKey(line.substr(1, line.size() - 2));
                // Sections for another root, such as HKEY_LOCAL_MACHINE in a user file, are
                // ignored; the root name is compared case-insensitively.
                if (parts.empty() || Fold(parts.front()) != Fold(fRootName)) continue;
                current = &root;
                // A line naming only the root, like [HKEY_CURRENT_USER], selects the root itself.
                // Any invalid level drops the whole section.
                for (std::size_t i = 1; i < parts.size() && current; ++i)
                    current = ValidKeyName(parts[i]) ? current->AddSub(parts[i]) : nullptr;
                continue;
            }
            if (!current) continue;
            String name;
            std::size_t pos = 0;
            // @ gives the empty name of the unnamed value; a quoted empty name "" gives the same
            // value.
            if (line.front() == u'@') pos = 1;
            else if (!Unquote(line, pos, name)) continue;
            while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
            if (pos >= line.size() || line[pos] != u'=') continue;
            ++pos;
            while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
            StringView data = line.substr(pos);
            // Data is parsed into a temporary, so a line with bad data creates no value. A
            // repeated name overwrites the earlier data and keeps the first spelling.
            RegValue v;
            if (!ParseData(data, v)) continue;
            RegValue& slot = current->SetValue(name);
            slot.type = v.type;
            slot.text = std::move(v.text);
            slot.bytes = std::move(v.bytes);
            slot.number = v.number;
        }
    }

    static bool StartsWith(StringView s, StringView prefix)
    {
        return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
    }

    // Fills v from the text after the equals sign. It returns false on any malformed data, and the
    // caller then discards v.
    static bool ParseData(StringView data, RegValue& v)
    {
        std::size_t pos = 0;
        if (!data.empty() && data.front() == u'"') {
            v.type = rdString;
            // Text after the closing quote makes the line invalid.
            return Unquote(data, pos, v.text) && pos == data.size();
        }
        if (StartsWith(data, u"expand:")) {
            pos = 7;
            v.type = rdExpandString;
            return Unquote(data, pos, v.text) && pos == data.size();
        }
        if (StartsWith(data, u"dword:")) {
            StringView digits = data.substr(6);
            // One to eight digits always fit in 32 bits, so the accumulation below cannot
            // overflow.
            if (digits.empty() || digits.size() > 8) return false;
            std::uint32_t n = 0;
            for (Char c : digits) {
                int h = HexValue(c);
                if (h < 0) return false;
                n = n * 16 + static_cast<unsigned>(h);
            }
            v.type = rdInteger;
            v.number = n;
            return true;
        }
        // Digits pair into bytes; commas and spaces may only stand between bytes. For example,
        // hex:2c,01 gives the bytes 0x2c and 0x01, and hex: alone gives empty data.
        if (StartsWith(data, u"hex:")) {
            v.type = rdBinary;
            StringView rest = data.substr(4);
            int high = -1;
            for (Char c : rest) {
                if (c == u',' || c == u' ') {
                    // A separator between the two digits of one byte is rejected.
                    if (high >= 0) return false;
                    continue;
                }
                int h = HexValue(c);
                if (h < 0) return false;
                if (high < 0) high = h;
                else {
                    v.bytes.push_back(static_cast<Byte>(high * 16 + h));
                    high = -1;
                }
            }
            // An odd number of digits leaves half a byte and is rejected.
            return high < 0;
        }
        return false;
    }

    String fFile;
    String fRootName;
    bool fReadOnly;
    RegNode fRoot;
    // False until the first Refresh; it forces that first read whatever the stamp says.
    bool fLoaded = false;
    // Set by Touch before or at each change; while set, Refresh keeps the tree and Save writes it.
    bool fDirty = false;
    TFileStamp fStamp;
};

// Folder set by SetRegistryFolder. It is a function-local static, so it is constructed on first
// use.
std::optional<String>& FolderOverride()
{
    static std::optional<String> folder;
    return folder;
}

// Current user hive, created lazily by HiveFor. Destroying it at exit runs the Hive destructor,
// which saves.
std::unique_ptr<Hive>& UserHiveSlot()
{
    static std::unique_ptr<Hive> hive;
    return hive;
}

std::unique_ptr<Hive>& MachineHiveSlot()
{
    static std::unique_ptr<Hive> hive;
    return hive;
}

// True when a folder was set or TARVIK_CONFIG_DIR is non-empty; an empty variable counts as unset.
bool ExplicitFolder()
{
    if (FolderOverride()) return true;
    const char* env = std::getenv("TARVIK_CONFIG_DIR");
    return env && *env;
}

String MachineFileName()
{
    // With an explicit folder the machine file sits beside the user file, so a test folder
    // isolates both roots.
    if (ExplicitFolder()) return GetRegistryFolder() + u"/system-registry.txt";
    for (const String& dir : SysConfigDirs()) {
        String f = dir + u"/tarvik/registry.txt";
        if (RegularFileExists(f)) return f;
    }
    // No file found gives an empty name, which HiveFor turns into a file-less, empty, read-only
    // hive.
    return {};
}

// The hive for a root, switched over when the file it should use has changed.
Hive* HiveFor(HKEY root)
{
    bool user = root == HKEY_CURRENT_USER;
    // Only the two known roots have hives; callers treat null as failure.
    if (!user && root != HKEY_LOCAL_MACHINE) return nullptr;
    String file = user ? GetRegistryFileName() : MachineFileName();
    if (user && file.empty()) throw EInOutError(u"Cannot find the registry folder: no home folder is known");
    auto& slot = user ? UserHiveSlot() : MachineHiveSlot();
    // The file name is recomputed on every call, so a changed folder or environment switches
    // hives.
    if (!slot || slot->File() != file) {
        // Resetting first lets the old hive save its pending changes before its replacement reads
        // anything.
        slot.reset();
        slot = std::make_unique<Hive>(file, user ? u"HKEY_CURRENT_USER" : u"HKEY_LOCAL_MACHINE", !user);
    }
    // Every operation goes through here, so each one sees outside replacements of the file unless
    // changes are pending.
    slot->Refresh();
    return slot.get();
}

// Follows existing subkeys only and never creates any. An empty path gives the root, and any
// missing level gives null.
RegNode* Walk(RegNode& root, const std::vector<String>& path)
{
    RegNode* node = &root;
    for (const String& p : path) {
        node = node->Sub(p);
        if (!node) return nullptr;
    }
    return node;
}

[[noreturn]] void SetDataFailed(const String& name, const char16_t* why)
{
    throw ERegistryException(u"Failed to set data for '" + name + u"': " + why);
}

[[noreturn]] void InvalidType(const String& name)
{
    throw ERegistryException(u"Invalid data type for '" + name + u"'");
}

} // namespace

// -- folder ---------------------------------------------------------------------------

void SetRegistryFolder(const String& Folder)
{
    // The reset runs the Hive destructor, which saves and swallows any write error; the next
    // HiveFor call opens hives for the new folder.
    UserHiveSlot().reset(); // saves pending changes, best effort
    MachineHiveSlot().reset();
    // An empty Folder clears the override, so the environment decides again.
    if (Folder.empty()) FolderOverride().reset();
    else FolderOverride() = LinuxPath(Folder);
}

String GetRegistryFolder()
{
    if (FolderOverride()) return *FolderOverride();
    // Order of precedence: the set folder, then a non-empty TARVIK_CONFIG_DIR, then the user
    // config home with tarvik appended. An empty config home gives an empty result.
    if (const char* env = std::getenv("TARVIK_CONFIG_DIR"); env && *env) return FromUtf8(env);
    String config = SysConfigHome();
    return config.empty() ? String() : config + u"/tarvik";
}

String GetRegistryFileName()
{
    String folder = GetRegistryFolder();
    // An empty folder gives an empty name, which HiveFor reports as an EInOutError. Trailing
    // slashes are trimmed below, but a lone "/" is kept.
    if (folder.empty()) return {};
    while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
    return JoinPath(folder, u"registry.txt");
}

void FlushRegistry()
{
    // Only the user hive is saved, because the machine hive is read-only.
    if (UserHiveSlot()) UserHiveSlot()->Save();
}

// -- TRegistry ------------------------------------------------------------------------

TRegistry::TRegistry() = default;

TRegistry::~TRegistry()
{
    try {
        // CloseKey also flushes, so pending user changes are written here.
        CloseKey();
    } catch (...) {
        // A destructor cannot report; call CloseKey or Flush to see write errors.
    }
}

void TRegistry::SetRootKey(HKEY Value)
{
    // Setting the same root keeps the open key.
    if (Value == fRootKey) return;
    CloseKey();
    fRootKey = Value;
}

// Joins the stored spellings, so the path shows the case the key was created with.
String TRegistry::GetCurrentPath() const { return fOpen ? JoinKey(fPath) : String(); }

std::vector<String> TRegistry::Target(const String& Key) const
{
    std::vector<String> path;
    // A leading backslash or no open key starts from the root. For example, with Software open,
    // A\B gives {Software, A, B} while \A gives {A}, and an empty Key gives the open key's path.
    if ((Key.empty() || Key.front() != u'\\') && fOpen) path = fPath;
    for (String& p : SplitKey(Key)) path.push_back(std::move(p));
    return path;
}

bool TRegistry::Open(const String& Key, bool CanCreate, bool ReadOnly)
{
    Hive* hive = HiveFor(fRootKey);
    if (!hive) return false;
    // On failure fPath and fOpen are untouched, so the previously open key stays current.
    std::vector<String> path = Target(Key);
    RegNode* node = &hive->Root();
    std::vector<String> actual;
    for (const String& p : path) {
        RegNode* next = node->Sub(p);
        if (!next) {
            // Missing levels are created only for a writable open on a writable hive and with a
            // valid name.
            if (!CanCreate || ReadOnly || hive->ReadOnly() || !ValidKeyName(p)) return false;
            next = node->AddSub(p);
            hive->Touch();
        }
        // The stored spelling is recorded, not the spelling the caller used.
        actual.push_back(next->name);
        node = next;
    }
    fPath = std::move(actual);
    fOpen = true;
    // Writes through a read-only open, or to the read-only machine root, are later refused by
    // WritableNode and DeleteValue.
    fReadOnly = ReadOnly || hive->ReadOnly();
    return true;
}

bool TRegistry::OpenKey(const String& Key, bool CanCreate) { return Open(Key, CanCreate, false); }
bool TRegistry::OpenKeyReadOnly(const String& Key) { return Open(Key, false, true); }

bool TRegistry::CreateKey(const String& Key)
{
    Hive* hive = HiveFor(fRootKey);
    // The open key and path are left as they were; only the tree changes.
    if (!hive || hive->ReadOnly()) return false;
    RegNode* node = &hive->Root();
    for (const String& p : Target(Key)) {
        RegNode* next = node->Sub(p);
        if (!next) {
            if (!ValidKeyName(p)) return false;
            next = node->AddSub(p);
            hive->Touch();
        }
        node = next;
    }
    return true;
}

void TRegistry::CloseKey()
{
    // State is cleared before Flush, so a throwing Flush still leaves the key closed.
    fOpen = false;
    fReadOnly = false;
    fPath.clear();
    Flush();
}

void TRegistry::Flush()
{
    // Only the user root has a file this process writes.
    if (fRootKey == HKEY_CURRENT_USER) FlushRegistry();
}

bool TRegistry::KeyExists(const String& Key)
{
    Hive* hive = HiveFor(fRootKey);
    return hive && Walk(hive->Root(), Target(Key));
}

bool TRegistry::DeleteKey(const String& Key)
{
    Hive* hive = HiveFor(fRootKey);
    if (!hive || hive->ReadOnly()) return false;
    std::vector<String> path = Target(Key);
    // The root itself cannot be deleted; this covers "\" and an empty Key with no key open.
    if (path.empty()) return false;
    String last = path.back();
    path.pop_back();
    RegNode* parent = Walk(hive->Root(), path);
    // Erasing the unique_ptr drops the whole subtree. Other TRegistry objects still holding a path
    // into it then get null from CurrentNode.
    if (!parent || parent->subkeys.erase(Fold(last)) == 0) return false;
    hive->Touch();
    return true;
}

// Pointers into the tree do not survive a reread or a deletion, so the node is found again from
// the stored path on each call.
detail::RegNode* TRegistry::CurrentNode()
{
    Hive* hive = HiveFor(fRootKey);
    return hive ? Walk(hive->Root(), fOpen ? fPath : std::vector<String>{}) : nullptr;
}

// Throws ERegistryException instead of returning null. Touch marks the hive dirty before the
// caller writes, which also keeps Refresh from replacing the tree.
detail::RegNode* TRegistry::WritableNode(const String& Name)
{
    Hive* hive = HiveFor(fRootKey);
    if (!hive) SetDataFailed(Name, u"no such root key");
    if (fReadOnly || hive->ReadOnly()) SetDataFailed(Name, u"the key is open for reading only");
    RegNode* node = Walk(hive->Root(), fOpen ? fPath : std::vector<String>{});
    if (!node) SetDataFailed(Name, u"the key no longer exists");
    hive->Touch();
    return node;
}

detail::RegValue* TRegistry::FindValue(const String& Name)
{
    RegNode* node = CurrentNode();
    return node ? node->Value(Name) : nullptr;
}

bool TRegistry::ValueExists(const String& Name)
{
    return FindValue(Name) != nullptr;
}

bool TRegistry::HasSubKeys()
{
    RegNode* node = CurrentNode();
    return node && !node->subkeys.empty();
}

TRegDataType TRegistry::GetDataType(const String& Name)
{
    RegValue* v = FindValue(Name);
    return v ? v->type : rdUnknown;
}

// Example: a string value holding abc gives (3 + 1) * 2 = 8 bytes.
Integer TRegistry::GetDataSize(const String& Name)
{
    RegValue* v = FindValue(Name);
    if (!v) return -1;
    switch (v->type) {
    case rdInteger: return 4;
    case rdBinary: return static_cast<Integer>(v->bytes.size());
    default: return static_cast<Integer>((v->text.size() + 1) * 2);
    }
}

String TRegistry::ReadString(const String& Name)
{
    RegValue* v = FindValue(Name);
    // A missing value reads as empty text, while a missing integer or binary value throws.
    if (!v) return {};
    if (v->type != rdString && v->type != rdExpandString) InvalidType(Name);
    return v->text;
}

void TRegistry::WriteString(const String& Name, const String& Value)
{
    RegValue& v = WritableNode(Name)->SetValue(Name);
    v.type = rdString;
    v.text = Value;
    v.bytes.clear();
}

void TRegistry::WriteExpandString(const String& Name, const String& Value)
{
    RegValue& v = WritableNode(Name)->SetValue(Name);
    v.type = rdExpandString;
    v.text = Value;
    v.bytes.clear();
}

Integer TRegistry::ReadInteger(const String& Name)
{
    RegValue* v = FindValue(Name);
    if (!v || v->type != rdInteger) InvalidType(Name);
    return static_cast<Integer>(v->number);
}

void TRegistry::WriteInteger(const String& Name, Integer Value)
{
    RegValue& v = WritableNode(Name)->SetValue(Name);
    v.type = rdInteger;
    // The conversion wraps negative numbers, so -1 is stored as dword:ffffffff.
    v.number = static_cast<std::uint32_t>(Value);
    v.text.clear();
    v.bytes.clear();
}

Integer TRegistry::ReadBinaryData(const String& Name, void* Buffer, Integer BufSize)
{
    RegValue* v = FindValue(Name);
    if (!v || v->type != rdBinary) InvalidType(Name);
    // A negative BufSize is rejected before the comparison with the data size.
    if (BufSize < 0 || v->bytes.size() > static_cast<std::size_t>(BufSize))
        throw ERegistryException(u"Failed to get data for '" + Name + u"': the buffer is too small");
    // Empty data copies nothing, so Buffer may be null then.
    if (!v->bytes.empty()) std::memcpy(Buffer, v->bytes.data(), v->bytes.size());
    return static_cast<Integer>(v->bytes.size());
}

void TRegistry::WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize)
{
    // The buffer is checked before WritableNode, so an invalid buffer leaves the hive clean; a
    // null Buffer is accepted only with size 0.
    if (BufSize < 0 || (BufSize > 0 && !Buffer)) SetDataFailed(Name, u"invalid buffer");
    RegValue& v = WritableNode(Name)->SetValue(Name);
    v.type = rdBinary;
    const auto* p = static_cast<const Byte*>(Buffer);
    v.bytes.assign(p, p + BufSize);
    v.text.clear();
}

bool TRegistry::DeleteValue(const String& Name)
{
    Hive* hive = HiveFor(fRootKey);
    if (!hive || hive->ReadOnly() || fReadOnly) return false;
    RegNode* node = CurrentNode();
    if (!node) return false;
    String f = Fold(Name);
    for (auto it = node->values.begin(); it != node->values.end(); ++it) {
        if (it->folded == f) {
            // vector erase keeps the other values in creation order.
            node->values.erase(it);
            hive->Touch();
            return true;
        }
    }
    return false;
}

std::vector<String> TRegistry::KeyNames()
{
    std::vector<String> out;
    // Names come in folded-name order and with their stored spellings.
    if (RegNode* node = CurrentNode())
        for (const auto& [folded, child] : node->subkeys) out.push_back(child->name);
    return out;
}

std::vector<String> TRegistry::ValueNames()
{
    std::vector<String> out;
    if (RegNode* node = CurrentNode())
        for (const RegValue& v : node->values) out.push_back(v.name);
    return out;
}

void TRegistry::GetKeyNames(TStrings& Strings)
{
    std::vector<String> names = KeyNames();
    Strings.Clear();
    Strings.AddStrings(names);
}

void TRegistry::GetValueNames(TStrings& Strings)
{
    std::vector<String> names = ValueNames();
    Strings.Clear();
    Strings.AddStrings(names);
}

// -- TRegistryIniFile -----------------------------------------------------------------

TRegistryIniFile::TRegistryIniFile(const String& FileName) : TCustomIniFile(FileName)
{
    fBase = u"\\" + JoinKey(SplitKey(FileName));
    // Opened with CanCreate under the default HKEY_CURRENT_USER; an invalid level name makes
    // construction throw.
    if (!fRegistry.OpenKey(fBase, true))
        throw ERegistryException(u"Cannot open the registry key '" + FileName + u"'");
}

TRegistryIniFile::~TRegistryIniFile() = default;

String TRegistryIniFile::SectionPath(const String& Section) const
{
    String rel = JoinKey(SplitKey(Section));
    // An empty or all-separator section names the base key itself.
    return rel.empty() ? fBase : fBase + u"\\" + rel;
}

void TRegistryIniFile::OpenForWriting(const String& Section)
{
    String path = SectionPath(Section);
    if (!fRegistry.OpenKey(path, true)) throw ERegistryException(u"Cannot create the registry key '" + path + u"'");
}

String TRegistryIniFile::ReadString(const String& Section, const String& Ident, const String& Default)
{
    // A missing section or value gives Default without creating anything. The key stays open
    // read-only until the next write reopens it through OpenForWriting.
    if (!fRegistry.OpenKeyReadOnly(SectionPath(Section)) || !fRegistry.ValueExists(Ident)) return Default;
    return fRegistry.ReadString(Ident);
}

void TRegistryIniFile::WriteString(const String& Section, const String& Ident, const String& Value)
{
    OpenForWriting(Section);
    fRegistry.WriteString(Ident, Value);
}

Integer TRegistryIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default)
{
    if (!fRegistry.OpenKeyReadOnly(SectionPath(Section)) || !fRegistry.ValueExists(Ident)) return Default;
    switch (fRegistry.GetDataType(Ident)) {
    case rdInteger: return fRegistry.ReadInteger(Ident);
    case rdString:
    // Numeric parsing of string values is left to the base class.
    case rdExpandString: return TCustomIniFile::ReadInteger(Section, Ident, Default);
    default: return Default; // binary data is no number, as unreadable text is none
    }
}

void TRegistryIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value)
{
    OpenForWriting(Section);
    fRegistry.WriteInteger(Ident, Value);
}

void TRegistryIniFile::ReadSection(const String& Section, TStrings& Strings)
{
    Strings.Clear();
    if (fRegistry.OpenKeyReadOnly(SectionPath(Section))) fRegistry.GetValueNames(Strings);
}

void TRegistryIniFile::ReadSections(TStrings& Strings)
{
    Strings.Clear();
    if (fRegistry.OpenKeyReadOnly(fBase)) fRegistry.GetKeyNames(Strings);
}

void TRegistryIniFile::ReadSectionValues(const String& Section, TStrings& Strings)
{
    Strings.Clear();
    if (!fRegistry.OpenKeyReadOnly(SectionPath(Section))) return;
    for (const String& name : fRegistry.ValueNames()) {
        String text;
        switch (fRegistry.GetDataType(name)) {
        case rdString:
        case rdExpandString: text = fRegistry.ReadString(name); break;
        case rdInteger: text = IntToStr(fRegistry.ReadInteger(name)); break;
        // Binary values are skipped, since they have no text form here.
        default: continue;
        }
        Strings.Add(name + u"=" + text);
    }
}

void TRegistryIniFile::EraseSection(const String& Section)
{
    // The result is ignored, so erasing a missing section does nothing.
    fRegistry.DeleteKey(SectionPath(Section));
}

void TRegistryIniFile::DeleteKey(const String& Section, const String& Ident)
{
    // Opening without CanCreate means a missing section creates no key.
    if (fRegistry.OpenKey(SectionPath(Section), false)) fRegistry.DeleteValue(Ident);
}

bool TRegistryIniFile::SectionExists(const String& Section) { return fRegistry.KeyExists(SectionPath(Section)); }

bool TRegistryIniFile::ValueExists(const String& Section, const String& Ident)
{
    return fRegistry.OpenKeyReadOnly(SectionPath(Section)) && fRegistry.ValueExists(Ident);
}

// Writes pending changes of the user tree and raises EInOutError when that fails.
void TRegistryIniFile::UpdateFile() { fRegistry.Flush(); }

} // namespace tarvik
