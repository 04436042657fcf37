#pragma once
// The registry store: a tree of keys holding named string, integer and binary values,
// in the manner of the Windows registry, kept for the current user in a text file.
//
// HKEY_CURRENT_USER lives in "registry.txt" in the registry folder: the folder set with
// SetRegistryFolder, else $TARVIK_CONFIG_DIR, else $XDG_CONFIG_HOME/tarvik, else
// ~/.config/tarvik. HKEY_LOCAL_MACHINE is read-only: "system-registry.txt" in the
// registry folder when a folder was set or $TARVIK_CONFIG_DIR is given, else the first
// "tarvik/registry.txt" found in $XDG_CONFIG_DIRS (default /etc/xdg); without such a
// file it holds no keys.
//
// File format (the layout of exported Windows registry files, so it reads familiar):
//   ; comment lines and blank lines
//   [HKEY_CURRENT_USER\Software\Nuv Consultancy\Defaults]
//   "NullStr"="<empty>"            string; \\ \" \n \r \t \uXXXX escapes inside quotes
//   "Count"=dword:0000001f         32-bit integer in hexadecimal
//   "TZI"=hex:2c,01,00,00          binary data
//   @="..."                        the key's unnamed value
// Every key has its own "[...]" line, so empty keys are kept. Lines that do not parse
// are skipped when reading (and dropped at the next save).
//
// All TRegistry objects of the process share one in-memory tree per file, so they see
// each other's changes at once. Changes reach the file when a TRegistry closes its key
// (CloseKey, destruction, another OpenKey) or on Flush / FlushRegistry, written
// atomically (see SaveFileAtomically): an interrupted save leaves the previous file.
// Before use the tree is read again when another program replaced the file and no
// change of this process is pending. Key and value names compare without regard to
// letter case; subkeys enumerate in alphabetical order, values in creation order.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Types.h"
#include <cstdint>
#include <vector>

namespace tarvik {

class TStrings;
namespace detail {
struct RegNode;
struct RegValue;
} // namespace detail

// A value of the wrong type, a missing integer or binary value, a write through a key
// opened read-only or below the read-only root, or a key that has been deleted.
// A registry file that cannot be read or written raises EInOutError instead.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

using HKEY = std::uintptr_t;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

enum TRegDataType : Byte { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// Points the registry at another folder (tests, portable installs); empty text returns
// to the environment's choice. Pending changes are written to the old file first
// (best effort).
void SetRegistryFolder(const String& Folder);
// The folder in use and the current user's registry file in it.
String GetRegistryFolder();
String GetRegistryFileName();
// Writes pending changes of the current user's tree; EInOutError when that fails.
void FlushRegistry();

class TRegistry : public TObject {
public:
    TRegistry();
    ~TRegistry() override;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Changing the root closes the current key. Default HKEY_CURRENT_USER.
    HKEY GetRootKey() const { return fRootKey; }
    void SetRootKey(HKEY Value);
    // Path of the open key below the root, without a leading "\"; empty at the root.
    String GetCurrentPath() const;
    bool HasCurrentKey() const { return fOpen; }

    // A Key starting with "\" is taken from the root, any other below the current key;
    // "\" separates the levels. OpenKey makes the key current; with CanCreate missing
    // levels are created. False when the key does not exist (and may not or cannot be
    // created: an empty level name, a control character, over 255 characters, or a
    // read-only root). OpenKeyReadOnly opens an existing key for reading only.
    bool OpenKey(const String& Key, bool CanCreate);
    bool OpenKeyReadOnly(const String& Key);
    bool CreateKey(const String& Key);
    // Writes pending changes (EInOutError when that fails) and returns to the root.
    void CloseKey();
    bool KeyExists(const String& Key);
    // Removes the key with all its subkeys and values; false when it does not exist.
    bool DeleteKey(const String& Key);

    bool ValueExists(const String& Name);
    bool HasSubKeys();
    TRegDataType GetDataType(const String& Name);
    // Size in bytes as Windows counts it (strings in UTF-16 with the final NUL), or -1.
    Integer GetDataSize(const String& Name);

    // Empty text when the value is missing; ERegistryException for a non-string value.
    String ReadString(const String& Name);
    void WriteString(const String& Name, const String& Value);
    void WriteExpandString(const String& Name, const String& Value);
    // ERegistryException when the value is missing or not an integer.
    Integer ReadInteger(const String& Name);
    void WriteInteger(const String& Name, Integer Value);
    bool ReadBool(const String& Name) { return ReadInteger(Name) != 0; }
    void WriteBool(const String& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }
    // Copies the binary value into Buffer and returns its size; ERegistryException when
    // the value is missing, not binary or larger than BufSize.
    Integer ReadBinaryData(const String& Name, void* Buffer, Integer BufSize);
    void WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize);
    bool DeleteValue(const String& Name);

    // Names of the current key's subkeys / values (the list is cleared first).
    void GetKeyNames(TStrings& Strings);
    void GetValueNames(TStrings& Strings);
    std::vector<String> KeyNames();
    std::vector<String> ValueNames();

    // Writes pending changes now (EInOutError when that fails).
    void Flush();

private:
    bool Open(const String& Key, bool CanCreate, bool ReadOnly);
    std::vector<String> Target(const String& Key) const;
    detail::RegNode* CurrentNode();
    detail::RegNode* WritableNode(const String& Name);
    detail::RegValue* FindValue(const String& Name);

    HKEY fRootKey = HKEY_CURRENT_USER;
    std::vector<String> fPath;
    bool fOpen = false;
    bool fReadOnly = false;
};

// The INI interface over a registry key: FileName is a key path below HKEY_CURRENT_USER
// (created when missing; ERegistryException when it cannot be), each section a subkey,
// each entry a value. Strings are written as string values; ReadString of a value of
// another type raises ERegistryException. WriteInteger and WriteBool store integers;
// ReadInteger and ReadBool accept integers and numeric strings, and give the default
// for any other value, as the INI files do for text that is no number. Changes reach the file
// on UpdateFile and when the object is destroyed.
class TRegistryIniFile : public TCustomIniFile {
public:
    explicit TRegistryIniFile(const String& FileName);
    ~TRegistryIniFile() override;

    String ReadString(const String& Section, const String& Ident, const String& Default) override;
    void WriteString(const String& Section, const String& Ident, const String& Value) override;
    Integer ReadInteger(const String& Section, const String& Ident, Integer Default) override;
    void WriteInteger(const String& Section, const String& Ident, Integer Value) override;
    void ReadSection(const String& Section, TStrings& Strings) override;
    void ReadSections(TStrings& Strings) override;
    void ReadSectionValues(const String& Section, TStrings& Strings) override;
    void EraseSection(const String& Section) override;
    void DeleteKey(const String& Section, const String& Ident) override;
    bool SectionExists(const String& Section) override;
    bool ValueExists(const String& Section, const String& Ident) override;
    void UpdateFile() override;

    TRegistry& RegIniFile() { return fRegistry; }

private:
    String SectionPath(const String& Section) const;
    // Opens (creating) the section's key; ERegistryException when it cannot be.
    void OpenForWriting(const String& Section);
    String fBase;
    TRegistry fRegistry;
};

} // namespace tarvik
