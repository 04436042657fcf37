/*
 * Reads and edits settings files by keeping each file as a list of parsed lines. Only entries and
 * headers that were changed are rebuilt when saving; comments, blank lines and unrecognised text
 * are written back as read. TIniData parses, searches, edits and serializes those lines.
 * TTextIniFile routes every call through Data() and calls Changed() only after an edit that
 * altered something. TIniFile reloads whenever the file's stamp differs and saves after every
 * change; TMemIniFile loads once and saves only from UpdateFile. Names are compared folded, and
 * the first matching entry wins.
 */
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextEscapes.h"
#include <vector>

namespace tarvik {

namespace {

using detail::Fold;
using detail::HexValue;
using detail::MustEscape;

// An empty value stays bare. Leading or trailing whitespace forces quotes, because reading trims
// unquoted values. A leading quote also forces them, or reading would take it as quoting.
bool NeedsQuotes(StringView v)
{
    if (v.empty()) return false;
    if (TrimView(v).size() != v.size() || v.front() == u'"') return true;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (MustEscape(v, i)) return true;
    return false;
}

String EncodeValue(StringView v)
{
    if (!NeedsQuotes(v)) return String(v);
    String out = u"\"";
    detail::AppendEscaped(out, v, true);
    out += u'"';
    return out;
}

// Unknown escapes are kept as they stand, so a hand-written quoted path loses nothing
// but the escapes listed in the header.
String DecodeValue(StringView raw)
{
    StringView v = TrimView(raw);
    // Unquoted text comes back trimmed; a lone quote character is too short to be quoted and stays
    // as it is.
    if (v.size() < 2 || v.front() != u'"' || v.back() != u'"') return String(v);
    v = v.substr(1, v.size() - 2);
    String out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        Char c = v[i];
        // A backslash at the very end of the quoted text is kept literally.
        if (c != u'\\' || i + 1 >= v.size()) {
            out += c;
            continue;
        }
        Char n = v[i + 1];
        switch (n) {
        case u'\\': out += u'\\'; ++i; break;
        case u'"': out += u'"'; ++i; break;
        case u'n': out += u'\n'; ++i; break;
        case u'r': out += u'\r'; ++i; break;
        case u't': out += u'\t'; ++i; break;
        case u'u': {
            int code = 0;
            bool ok = i + 5 < v.size();
            for (std::size_t k = 2; ok && k < 6; ++k) {
                int h = HexValue(v[i + k]);
                if (h < 0) ok = false;
                else code = code * 16 + h;
            }
            if (ok) {
                out += static_cast<Char>(code);
                i += 5;
            } else {
                // Only the backslash is copied here; the 'u' and whatever follows are copied by
                // the next iterations.
                out += c;
            }
            break;
        }
        // An unknown escape keeps its backslash, and the next character is copied on the next
        // pass, so \q stays \q.
        default: out += c; break;
        }
    }
    return out;
}

String Printable(StringView s)
{
    String out;
    // Used only in error messages, where each character that would need an escape shows as '?'.
    for (std::size_t i = 0; i < s.size(); ++i) out += MustEscape(s, i) ? u'?' : s[i];
    return out;
}

// Names are written as they stand, so they may hold nothing that needs an escape.
bool ValidKey(StringView key)
{
    if (key.empty()) return false;
    // A leading '[' would read back as a header and ';' or '#' as a comment; an '=' would split
    // the key.
    if (key.front() == u'[' || key.front() == u';' || key.front() == u'#') return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (key[i] == u'=' || MustEscape(key, i)) return false;
    return true;
}

bool ValidSection(StringView section)
{
    // An empty section name passes this check.
    for (std::size_t i = 0; i < section.size(); ++i)
        if (MustEscape(section, i)) return false;
    return true;
}

// Decimal, or hexadecimal after "$" / "0x"; hexadecimal may use all 32 bits.
bool ParseInteger(StringView text, Integer& value)
{
    StringView s = TrimView(text);
    // The runtime reader also takes a bare "x" as a hexadecimal prefix; a settings
    // file never did.
    std::size_t i = !s.empty() && (s[0] == u'-' || s[0] == u'+') ? 1 : 0;
    // After an optional sign, a leading x or X is refused before the general reader sees it.
    // "0x1F" and "$1F" still reach TryStrToInt.
    if (i < s.size() && (s[i] == u'x' || s[i] == u'X')) return false;
    return TryStrToInt(s, value);
}

} // namespace

// -- the parsed file ------------------------------------------------------------------

struct TIniLine {
    // lkOther covers comments, blank lines, and any line that is neither a closed header nor a
    // valid key=value.
    enum Kind : Byte { lkOther, lkSection, lkEntry };
    Kind kind = lkOther;
    String raw;     // the line as read (written back unless regenerated)
    String name;    // section name or key, as written
    String folded;  // name for comparisons
    String value;   // decoded value of an entry
    // False for a header whose name holds a character needing an escape; it still ends the section
    // before it.
    bool valid = true; // a section name that writing would accept
    // When set, Serialize rebuilds the line from name and value instead of writing raw.
    bool regenerate = false;
};

struct TIniData {
    std::vector<TIniLine> lines;
    TTextEncoding encoding = teUTF8;
    // Taken from the first line ending of the parsed text and used for every line on save.
    String lineBreak = u"\n";
    bool loaded = false;
    // Set by TMemIniFile's Changed and cleared on load and save.
    bool modified = false;
    // The file's stamp at the last load or save; TIniFile compares it with the file on disk.
    TFileStamp stamp;

    void Parse(StringView text);
    std::string Serialize();
    void Load(const String& fileName);
    // Writes the file and notes it as the state on disk.
    void Save(const String& fileName);

    // Index of the first entry Ident in a section called Section.
    std::ptrdiff_t FindEntry(const String& section, const String& ident) const;
    String Read(const String& section, const String& ident, const String& fallback) const
    {
        auto at = FindEntry(section, ident);
        return at >= 0 ? lines[static_cast<std::size_t>(at)].value : fallback;
    }
    bool HasSection(const String& section) const;
    bool Write(const String& section, const String& ident, const String& value);
    bool Erase(const String& section);
    bool Delete(const String& section, const String& ident);
    std::vector<const TIniLine*> Entries(const String& section) const;
    std::vector<String> Sections() const;
};

void TIniData::Parse(StringView text)
{
    lines.clear();
    auto nl = text.find(u'\n');
    // Only the first newline decides; text with no newline is saved with "\n".
    lineBreak = (nl != StringView::npos && nl > 0 && text[nl - 1] == u'\r') ? u"\r\n" : u"\n";
    for (String& rawLine : SplitLines(text)) {
        TIniLine line;
        line.raw = std::move(rawLine);
        StringView t = TrimView(line.raw);
        if (t.empty() || t.front() == u';' || t.front() == u'#') {
            // comment or blank
        } else if (t.front() == u'[') {
            // The name runs to the last ']', so "[a]b]" names "a]b"; a '[' with no ']' stays
            // lkOther.
            auto close = t.rfind(u']');
            if (close != StringView::npos && close > 0) {
                line.kind = TIniLine::lkSection;
                line.name = String(TrimView(t.substr(1, close - 1)));
                // A name no write would accept still ends the section before it, but
                // is neither listed nor found.
                line.valid = ValidSection(line.name);
                line.folded = Fold(line.name);
            }
        } else if (auto eq = t.find(u'='); eq != StringView::npos) {
            StringView key = TrimView(t.substr(0, eq));
            // Keys that writing refuses are not keys for reading either.
            if (ValidKey(key)) {
                line.kind = TIniLine::lkEntry;
                line.name = String(key);
                line.folded = Fold(key);
                line.value = DecodeValue(t.substr(eq + 1));
            }
        }
        lines.push_back(std::move(line));
    }
}

std::string TIniData::Serialize()
{
    String text;
    for (const TIniLine& line : lines) {
        if (!line.regenerate) text += line.raw;
        else if (line.kind == TIniLine::lkSection) text += u"[" + line.name + u"]";
        else text += line.name + u"=" + EncodeValue(line.value);
        text += lineBreak;
    }
    // Saved in the encoding noted on load.
    return EncodeText(text, encoding);
}

void TIniData::Load(const String& fileName)
{
    // The stamp is taken before reading, so a write that lands during the read leaves the stored
    // stamp different from the file.
    TFileStamp before = GetFileStamp(fileName);
    std::string bytes;
    lines.clear();
    encoding = teUTF8;
    // An unreadable or missing file loads as empty but still counts as loaded. The encoding is
    // reset first, so such a file is later saved as UTF-8.
    if (ReadWholeFile(fileName, bytes)) Parse(DecodeText(bytes, encoding));
    stamp = before;
    loaded = true;
    modified = false;
}

void TIniData::Save(const String& fileName)
{
    SaveFileAtomically(fileName, Serialize());
    stamp = GetFileStamp(fileName);
    modified = false;
}

std::ptrdiff_t TIniData::FindEntry(const String& section, const String& ident) const
{
    String fs = Fold(TrimView(section)), fk = Fold(TrimView(ident));
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TIniLine& l = lines[i];
        // A later header with the same name resumes matching, so duplicate sections are searched
        // in file order.
        if (l.kind == TIniLine::lkSection) inSection = l.valid && l.folded == fs;
        else if (inSection && l.kind == TIniLine::lkEntry && l.folded == fk)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

bool TIniData::HasSection(const String& section) const
{
    String fs = Fold(TrimView(section));
    for (const TIniLine& l : lines)
        if (l.kind == TIniLine::lkSection && l.valid && l.folded == fs) return true;
    return false;
}

bool TIniData::Write(const String& section, const String& ident, const String& value)
{
    auto at = FindEntry(section, ident);
    if (at >= 0) {
        TIniLine& l = lines[static_cast<std::size_t>(at)];
        // An equal value is no change, so no save or modified mark follows.
        if (l.value == value) return false;
        l.value = value;
        l.regenerate = true;
        return true;
    }
    TIniLine entry;
    entry.kind = TIniLine::lkEntry;
    entry.name = String(TrimView(ident));
    entry.folded = Fold(entry.name);
    entry.value = value;
    entry.regenerate = true;

    // After the last entry of the first section of that name.
    String fs = Fold(TrimView(section));
    std::ptrdiff_t header = -1, last = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TIniLine& l = lines[i];
        if (l.kind == TIniLine::lkSection) {
            // The search stops at the header after the first match; later duplicates of the
            // section never take the new entry.
            if (header >= 0) break;
            // last starts at the header, so an empty section gets the entry directly below it.
            // Comments after the last entry stay after the new one.
            if (l.valid && l.folded == fs) header = last = static_cast<std::ptrdiff_t>(i);
        } else if (header >= 0 && l.kind == TIniLine::lkEntry) {
            last = static_cast<std::ptrdiff_t>(i);
        }
    }
    if (header >= 0) {
        lines.insert(lines.begin() + last + 1, std::move(entry));
        return true;
    }
    // A blank separator is added unless the file is empty or already ends in a blank line as read.
    if (!lines.empty() && (lines.back().regenerate || !TrimView(lines.back().raw).empty()))
        lines.push_back(TIniLine{});
    TIniLine head;
    head.kind = TIniLine::lkSection;
    head.name = String(TrimView(section));
    head.folded = fs;
    head.regenerate = true;
    lines.push_back(std::move(head));
    lines.push_back(std::move(entry));
    return true;
}

bool TIniData::Erase(const String& section)
{
    String fs = Fold(TrimView(section));
    bool changed = false, inSection = false;
    std::vector<TIniLine> kept;
    kept.reserve(lines.size());
    // The blank lines that separated the erased section from its neighbours collapse
    // into those that followed it.
    auto isBlank = [](const TIniLine& l) { return !l.regenerate && l.kind == TIniLine::lkOther && TrimView(l.raw).empty(); };
    std::size_t trailingBlanks = 0;
    for (TIniLine& l : lines) {
        if (l.kind == TIniLine::lkSection) {
            bool match = l.valid && l.folded == fs;
            // Entering a matching section drops the blank lines kept just before it.
            if (match && !inSection)
                while (!kept.empty() && isBlank(kept.back())) kept.pop_back();
            // Leaving it restores as many blanks as the erased section ended with. For example, in
            // "[z]", "", "[a]", "x=1", "", "[b]", erasing a leaves "[z]", "", "[b]". A matching
            // section at the end of the file leaves no trailing blanks.
            if (!match && inSection)
                kept.insert(kept.end(), trailingBlanks, TIniLine{});
            // Every section of that name is erased, duplicates included.
            inSection = match;
            trailingBlanks = 0;
        }
        if (inSection) {
            changed = true;
            // Any non-blank line inside the section resets the count, so only its final run of
            // blanks is restored.
            trailingBlanks = isBlank(l) ? trailingBlanks + 1 : 0;
        } else {
            kept.push_back(std::move(l));
        }
    }
    lines = std::move(kept);
    return changed;
}

bool TIniData::Delete(const String& section, const String& ident)
{
    bool changed = false;
    // The search restarts after each removal, so every duplicate of the key in every same-named
    // section goes.
    for (auto at = FindEntry(section, ident); at >= 0; at = FindEntry(section, ident)) {
        lines.erase(lines.begin() + at);
        changed = true;
    }
    return changed;
}

std::vector<const TIniLine*> TIniData::Entries(const String& section) const
{
    String fs = Fold(TrimView(section));
    std::vector<const TIniLine*> out;
    std::vector<String> seen;
    bool inSection = false;
    for (const TIniLine& l : lines) {
        if (l.kind == TIniLine::lkSection) inSection = l.valid && l.folded == fs;
        else if (inSection && l.kind == TIniLine::lkEntry) {
            bool dup = false;
            // Only the first spelling of a repeated key is listed, matching the entry that Read
            // returns.
            for (const String& s : seen) dup = dup || s == l.folded;
            if (!dup) {
                seen.push_back(l.folded);
                out.push_back(&l);
            }
        }
    }
    return out;
}

std::vector<String> TIniData::Sections() const
{
    std::vector<String> out, seen;
    for (const TIniLine& l : lines) {
        // Headers that fail the name check are neither listed nor counted as duplicates.
        if (l.kind != TIniLine::lkSection || !l.valid) continue;
        bool dup = false;
        for (const String& s : seen) dup = dup || s == l.folded;
        if (!dup) {
            seen.push_back(l.folded);
            out.push_back(l.name);
        }
    }
    return out;
}

namespace {

void CheckNames(const String& file, const String& section, const String& ident)
{
    // The section is checked as given, the key after trimming, because Write trims the key it
    // stores.
    if (!ValidSection(section))
        throw EInOutError(u"Invalid section name '" + Printable(section) + u"' for file '" + file + u"'");
    if (!ValidKey(TrimView(ident)))
        throw EInOutError(u"Invalid key name '" + Printable(ident) + u"' for file '" + file + u"'");
}

void FillKeys(const TIniData& d, const String& section, TStrings& out)
{
    WithinUpdate(out, [&] {
        out.Clear();
        // The list is cleared first, so it holds only this section's keys, in file order.
        for (const TIniLine* l : d.Entries(section)) out.Add(l->name);
    });
}

void FillSections(const TIniData& d, TStrings& out)
{
    WithinUpdate(out, [&] {
        out.Clear();
        for (const String& s : d.Sections()) out.Add(s);
    });
}

void FillValues(const TIniData& d, const String& section, TStrings& out)
{
    WithinUpdate(out, [&] {
        out.Clear();
        for (const TIniLine* l : d.Entries(section)) out.Add(l->name + u"=" + l->value);
    });
}

} // namespace

// -- TCustomIniFile -----------------------------------------------------------------

TCustomIniFile::TCustomIniFile(String FileName) : fFileName(std::move(FileName)) {}
TCustomIniFile::~TCustomIniFile() = default;

Integer TCustomIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default)
{
    Integer v = 0;
    // Text that is not an integer, or a missing key, yields Default.
    return ParseInteger(ReadString(Section, Ident, String()), v) ? v : Default;
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value)
{
    WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default)
{
    // Any nonzero integer reads as true; text such as "true" is not an integer and gives Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? u"1" : u"0");
}

// -- TTextIniFile ---------------------------------------------------------------------

TTextIniFile::TTextIniFile(const String& FileName)
    : TCustomIniFile(FileName), fData(std::make_unique<TIniData>())
{
}

TTextIniFile::~TTextIniFile() = default;

String TTextIniFile::ReadString(const String& Section, const String& Ident, const String& Default)
{
    return Data().Read(Section, Ident, Default);
}

void TTextIniFile::WriteString(const String& Section, const String& Ident, const String& Value)
{
    // Names are checked only when writing; reading with an unacceptable name simply finds nothing,
    // since parsing never creates such keys.
    CheckNames(fFileName, Section, Ident);
    if (Data().Write(Section, Ident, Value)) Changed();
}

void TTextIniFile::ReadSection(const String& Section, TStrings& Strings) { FillKeys(Data(), Section, Strings); }
void TTextIniFile::ReadSections(TStrings& Strings) { FillSections(Data(), Strings); }
void TTextIniFile::ReadSectionValues(const String& Section, TStrings& Strings)
{
    FillValues(Data(), Section, Strings);
}

void TTextIniFile::EraseSection(const String& Section)
{
    if (Data().Erase(Section)) Changed();
}

void TTextIniFile::DeleteKey(const String& Section, const String& Ident)
{
    if (Data().Delete(Section, Ident)) Changed();
}

bool TTextIniFile::SectionExists(const String& Section) { return Data().HasSection(Section); }
bool TTextIniFile::ValueExists(const String& Section, const String& Ident)
{
    return Data().FindEntry(Section, Ident) >= 0;
}

// -- TIniFile -------------------------------------------------------------------------

TIniFile::TIniFile(const String& FileName) : TTextIniFile(FileName) {}

TIniFile::~TIniFile() = default;

TIniData& TIniFile::Data()
{
    // The file is loaded on first use and again whenever its stamp changes, so changes made to the
    // file by others are picked up.
    if (!fData->loaded || GetFileStamp(fFileName) != fData->stamp) fData->Load(fFileName);
    return *fData;
}

void TIniFile::Changed()
{
    try {
        // Each change rewrites the whole file at once.
        fData->Save(fFileName);
    } catch (...) {
        // The memory no longer matches the file: read it again next time.
        fData->loaded = false;
        throw;
    }
}

// -- TMemIniFile ----------------------------------------------------------------------

TMemIniFile::TMemIniFile(const String& FileName) : TTextIniFile(FileName) { fData->Load(fFileName); }

TMemIniFile::~TMemIniFile() = default;

TIniData& TMemIniFile::Data() { return *fData; }

void TMemIniFile::Changed() { fData->modified = true; }

void TMemIniFile::UpdateFile()
{
    // Nothing is written when no edit has been made since the last load or save.
    if (fData->modified) fData->Save(fFileName);
}

void TMemIniFile::Clear()
{
    // Clearing an already empty list does not mark it modified.
    if (!fData->lines.empty()) fData->modified = true;
    fData->lines.clear();
}

void TMemIniFile::Rename(const String& FileName, bool Reload)
{
    fFileName = FileName;
    // Reloading discards unsaved edits; otherwise the contents are marked modified so that
    // UpdateFile writes them under the new name.
    if (Reload) fData->Load(fFileName);
    else fData->modified = true;
}

bool TMemIniFile::Modified() const { return fData->modified; }

} // namespace tarvik
