#pragma once
// Settings files of the classic "[section]" / "key=value" form: a plain accessor that
// writes every change through to the file at once, and a buffered one that reads the
// whole file when created and writes it on UpdateFile. Both replace the file atomically
// (see SaveFileAtomically), keep lines they do not understand (comments, stray text)
// and ignore such lines when reading.
//
// Names: sections and keys are compared without regard to letter case and with their
// surrounding blanks dropped. A key may not be empty, contain "=", a control character
// or a UTF-16 half without its partner, or start with "[", ";" or "#"; a section may
// not contain a control character or such a half. Such names raise EInOutError on
// writing; on reading they are neither listed nor found (a section line with such a
// name still ends the section before it).
//
// Values: a value stays on its one line. A value that holds a line break or another
// control character, that starts or ends with a blank, or that starts with a double
// quote is written in double quotes with backslash escapes (\\ \" \n \r \t \uXXXX);
// a value read back in double quotes has the quotes removed and the escapes decoded.
// So no text can start another key or section in the file, and every text, including
// one with line breaks or a "[" after a line break, reads back exactly as written.
// Any other value is written as it is, so paths with backslashes stay readable.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"
#include <memory>

namespace tarvik {

class TStrings;
struct TIniData;

// Common interface of the INI-style accessors (files and the registry adapter).
class TCustomIniFile : public TObject {
public:
    explicit TCustomIniFile(String FileName);
    ~TCustomIniFile() override;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const String& GetFileName() const { return fFileName; }

    // The text of the entry, or Default when it is missing.
    virtual String ReadString(const String& Section, const String& Ident, const String& Default) = 0;
    virtual void WriteString(const String& Section, const String& Ident, const String& Value) = 0;
    // Decimal, or hexadecimal after "$" or "0x"; Default when missing, not wholly a
    // number or outside the signed 32-bit range.
    virtual Integer ReadInteger(const String& Section, const String& Ident, Integer Default);
    virtual void WriteInteger(const String& Section, const String& Ident, Integer Value);
    // Any whole number, non-zero meaning true; written as "1" or "0".
    virtual bool ReadBool(const String& Section, const String& Ident, bool Default);
    virtual void WriteBool(const String& Section, const String& Ident, bool Value);

    // Keys of a section, in file order.
    virtual void ReadSection(const String& Section, TStrings& Strings) = 0;
    // Names of all sections, in file order.
    virtual void ReadSections(TStrings& Strings) = 0;
    // "key=value" for every key of a section.
    virtual void ReadSectionValues(const String& Section, TStrings& Strings) = 0;
    virtual void EraseSection(const String& Section) = 0;
    virtual void DeleteKey(const String& Section, const String& Ident) = 0;
    virtual bool SectionExists(const String& Section) = 0;
    virtual bool ValueExists(const String& Section, const String& Ident) = 0;
    // Writes pending changes to the medium.
    virtual void UpdateFile() = 0;

protected:
    String fFileName;
};

// The common ground of the two file accessors: one parsed copy of the file, read and
// changed the same way. They differ in where the copy comes from (Data) and what
// follows a change (Changed).
class TTextIniFile : public TCustomIniFile {
public:
    ~TTextIniFile() override;

    String ReadString(const String& Section, const String& Ident, const String& Default) override;
    void WriteString(const String& Section, const String& Ident, const String& Value) override;
    void ReadSection(const String& Section, TStrings& Strings) override;
    void ReadSections(TStrings& Strings) override;
    void ReadSectionValues(const String& Section, TStrings& Strings) override;
    void EraseSection(const String& Section) override;
    void DeleteKey(const String& Section, const String& Ident) override;
    bool SectionExists(const String& Section) override;
    bool ValueExists(const String& Section, const String& Ident) override;

protected:
    explicit TTextIniFile(const String& FileName);
    virtual TIniData& Data() = 0;
    virtual void Changed() = 0;

    std::unique_ptr<TIniData> fData;
};

// Reads the file at every access (when another program changed it) and writes every
// change at once. A file that exists but cannot be read raises EInOutError rather than
// reading as empty, so a later write can never replace contents it did not see.
class TIniFile : public TTextIniFile {
public:
    explicit TIniFile(const String& FileName);
    ~TIniFile() override;

    // Nothing is pending: every change is already in the file.
    void UpdateFile() override {}

protected:
    TIniData& Data() override;
    void Changed() override;
};

// Reads the whole file when created (a missing file reads as empty; an unreadable one
// raises EInOutError) and keeps every change in memory. UpdateFile writes the file when
// anything changed since it was read or last written. The destructor does not write.
class TMemIniFile : public TTextIniFile {
public:
    explicit TMemIniFile(const String& FileName);
    ~TMemIniFile() override;

    void UpdateFile() override;

    // Forgets every section (written by the next UpdateFile).
    void Clear();
    // Points the accessor at another file; with Reload its contents replace the memory.
    void Rename(const String& FileName, bool Reload);
    bool Modified() const;

protected:
    TIniData& Data() override;
    void Changed() override;
};

} // namespace tarvik
