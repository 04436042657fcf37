/*
 * Provides locale-aware text comparison, whole-file text reading and writing with encoding
 * detection, and the string list and collection classes. TStrings builds its searches, name=value
 * access, text and delimited forms and file I/O only on the storage virtuals (GetCount, Get,
 * GetObject, Put, InsertObject, Delete, Clear), which TStringList supplies over a vector of
 * text/object pairs that can be sorted and can own its objects. Batch operations run inside
 * WithinUpdate, so change events fire once per outermost update. A TCollection holds heap items
 * that add and remove themselves through InsertItem and RemoveItem, so deleting an item is enough
 * to take it out.
 */
#include "platform/rtl/Strings.h"
#include "platform/rtl/Exceptions.h"
#include <QCollator>
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include <QLocale>
#include <QString>
#include <algorithm>
#include <typeinfo>
#include <utility>

namespace tarvik {

// ---------------------------------------------------------------------------------------
// Locale comparison

namespace {

// Both collators are built once, on first call, from the system locale of that moment, and are
// reused for every later comparison.
const QCollator& Collator(bool CaseSensitive)
{
    static const QCollator sensitive = [] {
        QCollator c(QLocale::system());
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static const QCollator insensitive = [] {
        QCollator c(QLocale::system());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return CaseSensitive ? sensitive : insensitive;
}

// Folds any collator result into -1, 0 or 1; e.g. 17 becomes 1.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

int LocaleCompareText(StringView A, StringView B)
{
    // Views, not QString copies: this runs for every step of a sorted-list search.
    int r = Collator(false).compare(QStringView(A), QStringView(B));
    // A collator may call texts equal that differ in more than case; those must still
    // order consistently, or sorted lists and their searches would disagree.
    if (r == 0) r = QStringView(A).compare(QStringView(B), Qt::CaseInsensitive);
    return Sign(r);
}

int LocaleCompareStr(StringView A, StringView B)
{
    // Case-sensitive collation with a plain code-unit comparison as tie-break, so texts the
    // collator finds equal but that differ still get one fixed order.
    int r = Collator(true).compare(QStringView(A), QStringView(B));
    if (r == 0) r = A.compare(B);
    return Sign(r);
}

bool LocaleSameText(StringView A, StringView B) { return LocaleCompareText(A, B) == 0; }

// ---------------------------------------------------------------------------------------
// Text files

namespace {

bool IsValidUtf8(std::string_view b)
{
    // Strict check: lead bytes C0, C1, F5 to FF, stray continuation bytes and cut-off sequences
    // fail at once; after decoding, 3-byte forms below U+0800 or in D800 to DFFF and 4-byte forms
    // below U+10000 or above U+10FFFF fail. E.g. E0 80 80 decodes to 0, below 0x800, so it is
    // rejected.
    std::size_t i = 0;
    while (i < b.size()) {
        unsigned char c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) { ++i; continue; }
        std::size_t len;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > b.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(b[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

// Pairs bytes into 16-bit code units in the given order without checking surrogates, so a
// surrogate pair passes through as two units; e.g. little-endian 41 00 gives U+0041.
String DecodeUtf16(std::string_view b, bool BigEndian)
{
    String out;
    out.reserve(b.size() / 2 + 1);
    std::size_t i = 0;
    for (; i + 1 < b.size(); i += 2) {
        unsigned hi = static_cast<unsigned char>(b[BigEndian ? i : i + 1]);
        unsigned lo = static_cast<unsigned char>(b[BigEndian ? i + 1 : i]);
        out.push_back(static_cast<Char>((hi << 8) | lo));
    }
    if (i < b.size()) out.push_back(u'\uFFFD'); // a dangling odd byte
    return out;
}

} // namespace

String LocalPath(const std::string& Utf8Path) { return FromUtf8(Utf8Path); }

bool FileExists(const String& FileName) { return RegularFileExists(FileName); }

// Marks are tested first and are not part of the returned text; only mark-free bytes are tried as
// UTF-8, and anything else maps byte for byte to U+0000 to U+00FF, so decoding never fails.
String DecodeText(std::string_view Bytes, TTextEncoding& Encoding)
{
    auto starts = [&](std::string_view mark) { return Bytes.substr(0, mark.size()) == mark; };
    if (starts("\xEF\xBB\xBF")) {
        Encoding = teUTF8BOM;
        return FromUtf8(Bytes.substr(3));
    }
    if (starts("\xFF\xFE")) {
        Encoding = teUTF16LE;
        return DecodeUtf16(Bytes.substr(2), false);
    }
    if (starts("\xFE\xFF")) {
        Encoding = teUTF16BE;
        return DecodeUtf16(Bytes.substr(2), true);
    }
    if (IsValidUtf8(Bytes)) {
        Encoding = teUTF8;
        return FromUtf8(Bytes);
    }
    // Every byte is a Latin-1 character; e.g. a lone E9 becomes U+00E9.
    Encoding = teLatin1;
    String out(Bytes.size(), u'\0');
    for (std::size_t i = 0; i < Bytes.size(); ++i) out[i] = static_cast<unsigned char>(Bytes[i]);
    return out;
}

namespace {

bool StartsWithByteOrderMark(std::string_view b)
{
    return b.starts_with("\xEF\xBB\xBF") || b.starts_with("\xFF\xFE") || b.starts_with("\xFE\xFF");
}

// Whether DecodeText takes these Latin-1 bytes back as the same text: not when they
// start like a byte-order mark, nor when they pass for UTF-8 with a byte above 127.
bool ReadsBackAsLatin1(std::string_view b)
{
    if (StartsWithByteOrderMark(b)) return false;
    // Pure ASCII reads back unchanged even though DecodeText will call it UTF-8; otherwise the
    // bytes must fail the UTF-8 check: C3 A9, written for U+00C3 U+00A9, passes it and would come
    // back as U+00E9.
    return std::all_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
           !IsValidUtf8(b);
}

} // namespace

// Encoding is in and out: it names the wanted encoding and is set to teUTF8 or teUTF8BOM whenever
// the text goes out as UTF-8 instead; UTF-16 and teUTF8BOM requests are always kept, and any other
// value falls through to UTF-8.
std::string EncodeText(StringView Text, TTextEncoding& Encoding)
{
    std::string out;
    switch (Encoding) {
    case teUTF16LE:
    case teUTF16BE: {
        bool be = Encoding == teUTF16BE;
        out.reserve(2 + Text.size() * 2);
        // The mark goes first and each code unit follows as two bytes, so a leading U+FEFF in the
        // text survives as text.
        out += be ? "\xFE\xFF" : "\xFF\xFE";
        for (Char c : Text) {
            char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
            out.push_back(be ? hi : lo);
            out.push_back(be ? lo : hi);
        }
        return out;
    }
    case teLatin1:
        // Every code unit must be below 256, since each becomes exactly one byte.
        if (std::all_of(Text.begin(), Text.end(), [](Char c) { return c < 256; })) {
            out.reserve(Text.size());
            for (Char c : Text) out.push_back(static_cast<char>(c));
            if (ReadsBackAsLatin1(out)) return out;
        }
        // Latin-1 would lose characters, or the next read would take the bytes for
        // UTF-8 or a byte-order mark and change text nobody touched.
        break;
    case teUTF8BOM:
        return "\xEF\xBB\xBF" + ToUtf8(Text);
    case teUTF8:
    default:
        break;
    }
    // A leading U+FEFF without a mark in front would be taken for the mark itself.
    if (!Text.empty() && Text.front() == u'\uFEFF') {
        Encoding = teUTF8BOM;
        return "\xEF\xBB\xBF" + ToUtf8(Text);
    }
    Encoding = teUTF8;
    return ToUtf8(Text);
}

String ReadTextFile(const String& FileName, TTextEncoding& Encoding)
{
    if (FileName.empty()) throw EInOutError(u"Cannot open file: no file name given");
    // Any false return from ReadWholeFile raises this one EInOutError, naming the path in its
    // LinuxPath form.
    std::string bytes;
    if (!ReadWholeFile(FileName, bytes))
        throw EInOutError(u"Cannot open file '" + LinuxPath(FileName) + u"': No such file or directory");
    return DecodeText(bytes, Encoding);
}

void WriteTextFile(const String& FileName, StringView Text, TTextEncoding& Encoding)
{
    if (FileName.empty()) throw EInOutError(u"Cannot create file: no file name given");
    // Works on a copy so the caller's Encoding changes only once the file is saved; if saving
    // throws, it still names the encoding asked for.
    TTextEncoding enc = Encoding;
    std::string bytes = EncodeText(Text, enc);
    // Replaced as a whole, so a failure never leaves a half-written file.
    SaveFileAtomically(FileName, bytes);
    Encoding = enc;
}

std::vector<String> SplitLines(StringView Text)
{
    // E.g. a CR LF b CR c LF gives a, b, c, since CR LF counts as one break; a LF LF b gives a, an
    // empty line, b; empty text gives no lines.
    std::vector<String> lines;
    std::size_t start = 0, i = 0;
    while (i < Text.size()) {
        Char c = Text[i];
        if (c == u'\r' || c == u'\n') {
            lines.emplace_back(Text.substr(start, i - start));
            if (c == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // Text after the last break, if any, is the last line.
    if (start < Text.size()) lines.emplace_back(Text.substr(start));
    return lines;
}

// ---------------------------------------------------------------------------------------
// TStrings

void RaiseListIndexError(Integer Index)
{
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

void TStrings::Error(const char* What) const { throw EListError(FromUtf8(What)); }

void TStrings::CheckIndex(Integer Index, bool AllowCount) const
{
    // Valid indexes run 0 to Count-1, or 0 to Count with AllowCount for insertion; e.g. with 3
    // lines, 3 passes only when inserting.
    if (Index < 0 || Index > GetCount() || (Index == GetCount() && !AllowCount))
        RaiseListIndexError(Index);
}

TObject* TStrings::GetObject(Integer Index) const
{
    // The base list stores no objects: it checks the index and reports null, and PutObject
    // likewise only checks.
    CheckIndex(Index);
    return nullptr;
}

void TStrings::Put(Integer Index, const String& S)
{
    // Replacing is delete plus insert at the same place, keeping the line's object, so a derived
    // list only has to supply Delete and InsertObject; the update bracket makes it one change.
    TObject* obj = GetObject(Index);
    WithinUpdate(*this, [&] {
        Delete(Index);
        InsertObject(Index, S, obj);
    });
}

void TStrings::PutObject(Integer Index, TObject* AObject) { CheckIndex(Index); }

Integer TStrings::Add(const String& S) { return AddObject(S, nullptr); }

Integer TStrings::AddObject(const String& S, TObject* AObject)
{
    // Appends at the current end and reports that index.
    Integer at = GetCount();
    InsertObject(at, S, AObject);
    return at;
}

Integer TStrings::AddPair(const String& Name, const String& Value)
{
    // No check for an existing name: two lines can share a name, and Values then finds the first.
    return Add(Name + fNameValueSeparator + Value);
}

void TStrings::AddStrings(const TStrings& Strings)
{
    // Copy first: Strings may be this list.
    std::vector<std::pair<String, TObject*>> items;
    items.reserve(static_cast<std::size_t>(Strings.GetCount()));
    // Objects are carried over as pointers, so both lists then refer to the same objects.
    for (Integer i = 0; i < Strings.GetCount(); ++i) items.emplace_back(Strings.Get(i), Strings.GetObject(i));
    WithinUpdate(*this, [&] {
        for (auto& [s, o] : items) AddObject(s, o);
    });
}

void TStrings::AddStrings(const std::vector<String>& Strings)
{
    WithinUpdate(*this, [&] {
        for (const String& s : Strings) Add(s);
    });
}

void TStrings::Exchange(Integer Index1, Integer Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    if (Index1 == Index2) return;
    WithinUpdate(*this, [&] {
        String s1 = Get(Index1), s2 = Get(Index2);
        TObject* o1 = GetObject(Index1);
        TObject* o2 = GetObject(Index2);
        // Put keeps each slot's old object, so PutObject is needed afterwards to move the objects
        // along with their texts.
        Put(Index1, s2);
        PutObject(Index1, o2);
        Put(Index2, s1);
        PutObject(Index2, o1);
    });
}

void TStrings::Move(Integer CurIndex, Integer NewIndex)
{
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex == NewIndex) return;
    WithinUpdate(*this, [&] {
        String s = Get(CurIndex);
        TObject* o = GetObject(CurIndex);
        PutObject(CurIndex, nullptr);
        Delete(CurIndex);
        InsertObject(NewIndex, s, o);
    });
}

// Case-insensitive locale order; TStringList overrides this to honour CaseSensitive, and every
// search here goes through it.
int TStrings::CompareStrings(StringView A, StringView B) const { return LocaleCompareText(A, B); }

Integer TStrings::IndexOf(const String& S) const
{
    // Linear scan returning the first match, or -1.
    for (Integer i = 0, n = GetCount(); i < n; ++i)
        if (CompareStrings(Get(i), S) == 0) return i;
    return -1;
}

Integer TStrings::IndexOfObject(const TObject* AObject) const
{
    for (Integer i = 0, n = GetCount(); i < n; ++i)
        if (GetObject(i) == AObject) return i;
    return -1;
}

Integer TStrings::IndexOfName(const String& Name) const
{
    for (Integer i = 0, n = GetCount(); i < n; ++i) {
        String s = Get(i);
        // Only lines holding the separator count; the name is the text before its first
        // occurrence, compared with CompareStrings, so by default Key matches a line KEY=1.
        auto p = s.find(fNameValueSeparator);
        if (p != String::npos && CompareStrings(StringView(s).substr(0, p), Name) == 0) return i;
    }
    return -1;
}

String TStrings::Names(Integer Index) const
{
    String s = Get(Index);
    // Splits at the first separator: for a=b=c the name is a and the value b=c; a line without a
    // separator has neither.
    auto p = s.find(fNameValueSeparator);
    return p == String::npos ? String() : s.substr(0, p);
}

String TStrings::ValueFromIndex(Integer Index) const
{
    String s = Get(Index);
    auto p = s.find(fNameValueSeparator);
    return p == String::npos ? String() : s.substr(p + 1);
}

void TStrings::SetValueFromIndex(Integer Index, const String& Value)
{
    // An empty value removes the line, as SetValues does.
    if (Value.empty()) {
        Delete(Index);
        return;
    }
    Put(Index, Names(Index) + fNameValueSeparator + Value);
}

String TStrings::Values(const String& Name) const
{
    Integer i = IndexOfName(Name);
    return i < 0 ? String() : ValueFromIndex(i);
}

void TStrings::SetValues(const String& Name, const String& Value)
{
    Integer i = IndexOfName(Name);
    if (Value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i < 0) {
        Add(Name + fNameValueSeparator + Value);
    } else {
        // The line is rewritten with Name as passed, so the stored name takes the caller's case:
        // with Key=1, SetValues(KEY, 2) leaves KEY=2.
        Put(i, Name + fNameValueSeparator + Value);
    }
}

String TStrings::GetText() const
{
    String out;
    // Every line is followed by LineBreak, the last one too, which SplitLines drops again: a, b
    // give a LF b LF and read back as a, b; an empty list gives empty text.
    for (Integer i = 0, n = GetCount(); i < n; ++i) {
        out += Get(i);
        out += fLineBreak;
    }
    return out;
}

void TStrings::SetText(StringView Value)
{
    // Splitting happens before Clear, and the clear and refill run as one update, so listeners see
    // a single change.
    std::vector<String> lines = SplitLines(Value);
    WithinUpdate(*this, [&] {
        Clear();
        for (String& s : lines) Add(s);
    });
}

String TStrings::GetDelimitedText() const { return DelimitedText(fDelimiter, fQuoteChar); }

void TStrings::SetDelimitedText(StringView Value) { SetDelimited(Value, fDelimiter, fQuoteChar); }

String TStrings::DelimitedText(Char Delim, Char Quote) const
{
    String out;
    for (Integer i = 0, n = GetCount(); i < n; ++i) {
        String s = Get(i);
        // An empty item alone, or between blanks that separate items anyway, would
        // vanish when read back; quoted it survives.
        bool quote = s.empty() && (n == 1 || (!fStrictDelimiter && Delim <= u' '));
        for (Char c : s)
            if (c == Quote || c == Delim || (!fStrictDelimiter && c <= u' ') || c < u' ') quote = true;
        if (i > 0) out += Delim;
        if (quote) {
            out += Quote;
            for (Char c : s) {
                // Inner quotes are doubled: say"hi is written as "say""hi".
                if (c == Quote) out += Quote;
                out += c;
            }
            out += Quote;
        } else {
            out += s;
        }
    }
    return out;
}

void TStrings::SetDelimited(StringView Value, Char Delim, Char Quote)
{
    // Parses into a local vector and only then clears and refills, so the list is replaced in one
    // update. E.g. with the defaults, a, "b""c" , gives a, then b"c, then an empty item for the
    // trailing comma.
    std::vector<String> items;
    // NUL is never a blank, and with StrictDelimiter no character is.
    auto isBlank = [&](Char c) { return !fStrictDelimiter && c > 0 && c <= u' '; };
    std::size_t i = 0, n = Value.size();
    while (i < n && isBlank(Value[i])) ++i;
    while (i < n) {
        String item;
        if (Value[i] == Quote) {
            ++i;
            while (i < n) {
                if (Value[i] == Quote) {
                    // A doubled quote inside quotes stands for one quote character; any other
                    // quote closes the item, and an unclosed quote takes everything to the end.
                    if (i + 1 < n && Value[i + 1] == Quote) {
                        item += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += Value[i++];
            }
            // Text glued to the closing quote belongs to the item.
            while (i < n && Value[i] != Delim && !isBlank(Value[i])) item += Value[i++];
        } else {
            while (i < n && Value[i] != Delim && !isBlank(Value[i])) item += Value[i++];
        }
        items.push_back(std::move(item));
        while (i < n && isBlank(Value[i])) ++i;
        if (i < n && Value[i] == Delim) {
            ++i;
            while (i < n && isBlank(Value[i])) ++i;
            if (i >= n) items.emplace_back(); // a trailing delimiter ends with an empty item
        }
    }
    WithinUpdate(*this, [&] {
        Clear();
        for (String& s : items) Add(s);
    });
}

// CommaText always uses comma and double quote, whatever Delimiter and QuoteChar say, but still
// follows StrictDelimiter.
String TStrings::GetCommaText() const { return DelimitedText(u',', u'"'); }

void TStrings::SetCommaText(StringView Value) { SetDelimited(Value, u',', u'"'); }

void TStrings::BeginUpdate()
{
    // Only the outermost BeginUpdate calls SetUpdateState; nested pairs just count.
    if (fUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, and only the last one calls
    // SetUpdateState.
    if (fUpdateCount > 0 && --fUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent& Source)
{
    // Copies settings and lines from another string list, with objects shared by pointer rather
    // than copied; anything that is not a TStrings goes to TPersistent::Assign.
    if (auto src = dynamic_cast<const TStrings*>(&Source)) {
        // Assigning a list to itself would clear it before copying, so it does nothing.
        if (src == this) return;
        WithinUpdate(*this, [&] {
            Clear();
            fNameValueSeparator = src->fNameValueSeparator;
            fDelimiter = src->fDelimiter;
            fQuoteChar = src->fQuoteChar;
            fStrictDelimiter = src->fStrictDelimiter;
            fLineBreak = src->fLineBreak;
            fEncoding = src->fEncoding;
            AddStrings(*src);
        });
        return;
    }
    TPersistent::Assign(Source);
}

bool TStrings::Equals(const TStrings& Other) const
{
    if (GetCount() != Other.GetCount()) return false;
    for (Integer i = 0, n = GetCount(); i < n; ++i)
        if (Get(i) != Other.Get(i)) return false;
    return true;
}

std::vector<String> TStrings::ToVector() const
{
    std::vector<String> out;
    out.reserve(static_cast<std::size_t>(GetCount()));
    for (Integer i = 0, n = GetCount(); i < n; ++i) out.push_back(Get(i));
    return out;
}

void TStrings::LoadFromFile(const String& FileName)
{
    TTextEncoding enc = teUTF8;
    // ReadTextFile throws before SetText runs, so a failed read leaves lines and encoding as they
    // were; DecodeText overwrites the initial teUTF8 in every case.
    String text = ReadTextFile(FileName, enc);
    SetText(text);
    fEncoding = enc;
}

void TStrings::SaveToFile(const String& FileName) const
{
    TTextEncoding enc = fEncoding;
    WriteTextFile(FileName, GetText(), enc);
    // Records the encoding actually written, e.g. Latin-1 that had to become UTF-8; fEncoding is
    // mutable so this const method can do that.
    fEncoding = enc;
}

// ---------------------------------------------------------------------------------------
// TStringList

TStringList::~TStringList()
{
    // Events are dropped first so no handler runs on a list being destroyed; then owned objects
    // are freed, each slot nulled before its delete.
    fOnChange = nullptr;
    fOnChanging = nullptr;
    if (fOwnsObjects)
        for (Item& it : fList) FreeObject(std::exchange(it.Obj, nullptr));
}

void TStringList::FreeObject(TObject* AObject)
{
    if (fOwnsObjects) delete AObject;
}

void TStringList::Changed()
{
    // Inside an update nothing fires here; SetUpdateState fires OnChanging at its start and
    // OnChange at its end instead, so a batch gives one pair of events.
    if (UpdateCount() == 0 && fOnChange) fOnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && fOnChanging) fOnChanging(this);
}

void TStringList::SetUpdateState(bool Updating)
{
    if (Updating) {
        if (fOnChanging) fOnChanging(this);
    } else {
        if (fOnChange) fOnChange(this);
    }
}

String TStringList::Get(Integer Index) const
{
    CheckIndex(Index);
    return fList[static_cast<std::size_t>(Index)].S;
}

TObject* TStringList::GetObject(Integer Index) const
{
    CheckIndex(Index);
    return fList[static_cast<std::size_t>(Index)].Obj;
}

void TStringList::Put(Integer Index, const String& S)
{
    // A sorted list's text cannot be replaced in place, since that could break the order Find
    // relies on; its objects can be, through PutObject.
    if (fSorted) Error("Operation not allowed on sorted list");
    CheckIndex(Index);
    Changing();
    fList[static_cast<std::size_t>(Index)].S = S;
    Changed();
}

void TStringList::PutObject(Integer Index, TObject* AObject)
{
    CheckIndex(Index);
    Changing();
    TObject*& slot = fList[static_cast<std::size_t>(Index)].Obj;
    // The old object is freed only when it differs from the new one and the list owns objects, so
    // storing the same pointer again keeps it alive.
    if (slot != AObject) FreeObject(std::exchange(slot, AObject));
    Changed();
}

void TStringList::InsertItem(Integer Index, const String& S, TObject* AObject)
{
    Changing();
    // No checks here: callers validate the index or get it from Find.
    fList.insert(fList.begin() + Index, Item{S, AObject});
    Changed();
}

void TStringList::InsertObject(Integer Index, const String& S, TObject* AObject)
{
    // A sorted list takes new lines only through Add and AddObject, which choose the place.
    if (fSorted) Error("Operation not allowed on sorted list");
    CheckIndex(Index, true);
    InsertItem(Index, S, AObject);
}

Integer TStringList::AddObject(const String& S, TObject* AObject)
{
    Integer at;
    if (!fSorted) {
        at = GetCount();
    } else if (Find(S, at)) {
        // The existing line's index is returned, and neither S nor AObject is stored.
        if (fDuplicates == dupIgnore) return at;
        // Error throws, so nothing is added.
        if (fDuplicates == dupError) Error("String list does not allow duplicates");
        // dupAccept: after the equal ones, so equal texts keep the order they came in
        while (at < GetCount() && CompareStrings(fList[static_cast<std::size_t>(at)].S, S) == 0) ++at;
    }
    InsertItem(at, S, AObject);
    return at;
}

void TStringList::Delete(Integer Index)
{
    CheckIndex(Index);
    Changing();
    TObject* obj = fList[static_cast<std::size_t>(Index)].Obj;
    // The item leaves the vector before its object is freed, so that object's destructor never
    // finds it in the list.
    fList.erase(fList.begin() + Index);
    FreeObject(obj);
    Changed();
}

void TStringList::Clear()
{
    if (fList.empty()) return;
    Changing();
    std::vector<Item> old;
    // Swapping out first leaves the list empty before any object is freed, so code reached from a
    // destructor sees an empty list.
    old.swap(fList);
    for (Item& it : old) FreeObject(it.Obj);
    Changed();
}

void TStringList::Exchange(Integer Index1, Integer Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    if (Index1 == Index2) return;
    Changing();
    // Allowed even on a sorted list; text and object move together and nothing is freed.
    std::swap(fList[static_cast<std::size_t>(Index1)], fList[static_cast<std::size_t>(Index2)]);
    Changed();
}

void TStringList::Move(Integer CurIndex, Integer NewIndex)
{
    if (fSorted) Error("Operation not allowed on sorted list");
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex == NewIndex) return;
    Changing();
    Item it = std::move(fList[static_cast<std::size_t>(CurIndex)]);
    fList.erase(fList.begin() + CurIndex);
    // NewIndex is the position after removal: moving index 0 of a, b, c to 2 gives b, c, a.
    fList.insert(fList.begin() + NewIndex, std::move(it));
    Changed();
}

int TStringList::CompareStrings(StringView A, StringView B) const
{
    // Case sensitivity is chosen per list; both comparisons break collator ties, so Sort and Find
    // agree on one order.
    return fCaseSensitive ? LocaleCompareStr(A, B) : LocaleCompareText(A, B);
}

bool TStringList::Find(const String& S, Integer& Index) const
{
    // A lower-bound search: on a match it keeps looking left, so Index ends at the first equal
    // line. E.g. a, b, b, c and b: mid 1 matches, hi 0; mid 0 is smaller, lo 1; Index 1. An empty
    // list gives 0 and false. Only meaningful while the list is sorted by this CompareStrings.
    Integer lo = 0, hi = GetCount() - 1;
    bool found = false;
    while (lo <= hi) {
        Integer mid = lo + (hi - lo) / 2;
        int c = CompareStrings(fList[static_cast<std::size_t>(mid)].S, S);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) found = true;
        }
    }
    Index = lo;
    return found;
}

Integer TStringList::IndexOf(const String& S) const
{
    // Unsorted lists fall back to the linear scan; sorted ones use Find's binary search.
    if (!fSorted) return TStrings::IndexOf(S);
    Integer at;
    return Find(S, at) ? at : -1;
}

void TStringList::Sort()
{
    CustomSort([](const TStringList& L, Integer a, Integer b) {
        return L.CompareStrings(L.fList[static_cast<std::size_t>(a)].S, L.fList[static_cast<std::size_t>(b)].S);
    });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare)
{
    // Lists of 0 or 1 item are left alone, without change events.
    if (fList.size() < 2) return;
    Changing();
    // Sort positions, so Compare sees the list as it stands.
    std::vector<Integer> order(fList.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<Integer>(i);
    // stable_sort keeps equal lines in their current order.
    std::stable_sort(order.begin(), order.end(), [&](Integer a, Integer b) { return Compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(fList.size());
    // Items are moved, not copied, into the new order; objects stay attached and nothing is freed.
    for (Integer i : order) sorted.push_back(std::move(fList[static_cast<std::size_t>(i)]));
    fList.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (fSorted == Value) return;
    // Sorting happens before the flag is set; switching sorting off keeps the current order.
    if (Value) Sort();
    fSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (fCaseSensitive == Value) return;
    fCaseSensitive = Value;
    // The order depends on case sensitivity, so a sorted list is sorted again to keep Find valid.
    if (fSorted) Sort();
}

// ---------------------------------------------------------------------------------------
// Collections

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

TCollectionItem::~TCollectionItem()
{
    // A deleted item takes itself out of its collection; Delete, Clear and the collection's
    // destructor rely on this.
    if (fCollection) fCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    if (fCollection == Value) return;
    // Leaving the old collection and joining the new one gives the item a fresh ID there; with
    // Value null the item ends up in no collection.
    if (fCollection) fCollection->RemoveItem(this);
    if (Value) Value->InsertItem(this);
}

Integer TCollectionItem::GetIndex() const
{
    // Linear search through the collection; -1 when the item belongs to none.
    if (!fCollection) return -1;
    auto& items = fCollection->fItems;
    auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : static_cast<Integer>(it - items.begin());
}

void TCollectionItem::SetIndex(Integer Value)
{
    Integer cur = GetIndex();
    // An item outside any collection ignores SetIndex; the target must be an existing position, 0
    // to Count-1, or EListError is raised.
    if (cur < 0 || Value == cur) return;
    auto& items = fCollection->fItems;
    if (Value < 0 || Value >= static_cast<Integer>(items.size())) RaiseListIndexError(Value);
    items.erase(items.begin() + cur);
    items.insert(items.begin() + Value, this);
    // Reported as a change of all items, since the positions of others shifted.
    Changed(true);
}

// The C++ type name as std::type_info gives it, whose form depends on the compiler.
String TCollectionItem::GetDisplayName() const { return FromUtf8(typeid(*this).name()); }

void TCollectionItem::Changed(bool AllItems)
{
    if (fCollection) fCollection->ItemChanged(AllItems ? nullptr : this);
}

TCollection::TCollection(TItemFactory ItemFactory) : fItemFactory(std::move(ItemFactory)) {}

TCollection::~TCollection()
{
    fOnChange = nullptr;
    // Each delete runs the item's destructor, which removes that item from fItems through
    // RemoveItem, so the loop ends once every item is gone.
    fUpdateCount = 1; // no notifications while going away
    while (!fItems.empty()) delete fItems.back();
}

TCollectionItem* TCollection::GetItem(Integer Index) const
{
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
    return fItems[static_cast<std::size_t>(Index)];
}

void TCollection::SetItem(Integer Index, const TCollectionItem& Value) { GetItem(Index)->Assign(Value); }

TCollectionItem* TCollection::FindItemID(Integer ID) const
{
    for (TCollectionItem* it : fItems)
        if (it->fID == ID) return it;
    return nullptr;
}

TCollectionItem* TCollection::Add()
{
    if (!fItemFactory) throw EInvalidOperation(u"The collection has no item class");
    // The factory normally constructs the item with this collection, and the item's constructor
    // then registers it through SetCollection and InsertItem.
    TCollectionItem* item = fItemFactory(this);
    // Callers (Insert, Assign, user code) use the new item at once.
    if (!item) throw EInvalidOperation(u"The collection's item class made no item");
    // A factory that did not hand the item to us still gets it owned here.
    if (item->fCollection != this) item->SetCollection(this);
    return item;
}

TCollectionItem* TCollection::Insert(Integer Index)
{
    // Index may equal Count to append; the new item is appended, then moved into place, and the
    // update bracket turns both steps into one change notice.
    if (Index < 0 || Index > Count()) RaiseListIndexError(Index);
    TCollectionItem* item = nullptr;
    WithinUpdate(*this, [&] {
        item = Add();
        item->SetIndex(Index);
    });
    return item;
}

void TCollection::Delete(Integer Index)
{
    TCollectionItem* item = GetItem(Index);
    // Derived collections see cnDeleting before the item's destructor triggers cnExtracting
    // through RemoveItem.
    Notify(item, cnDeleting);
    delete item; // removes itself
}

void TCollection::Clear()
{
    if (fItems.empty()) return;
    WithinUpdate(*this, [&] {
        // Deleting from the back avoids shifting the vector; each delete takes that item out of
        // fItems, and the update gives one change at the end.
        while (!fItems.empty()) {
            Notify(fItems.back(), cnDeleting);
            delete fItems.back();
        }
    });
}

void TCollection::Exchange(Integer Index1, Integer Index2)
{
    // Called only for their bounds checks.
    GetItem(Index1);
    GetItem(Index2);
    std::swap(fItems[static_cast<std::size_t>(Index1)], fItems[static_cast<std::size_t>(Index2)]);
    Changed();
}

void TCollection::BeginUpdate() { ++fUpdateCount; }

void TCollection::EndUpdate()
{
    // Reaching zero always reports one change of the whole collection, even if nothing changed
    // inside it.
    if (fUpdateCount > 0 && --fUpdateCount == 0) Changed();
}

void TCollection::Changed()
{
    // Silent inside an update; EndUpdate reports instead.
    if (fUpdateCount == 0) Update(nullptr);
}

void TCollection::ItemChanged(TCollectionItem* Item)
{
    if (fUpdateCount == 0) Update(Item);
}

void TCollection::Update(TCollectionItem* Item)
{
    // The base ignores which item changed and only fires OnChange.
    if (fOnChange) fOnChange(this);
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    fItems.push_back(Item);
    Item->fCollection = this;
    // IDs count up per collection from 0 in the order items join.
    Item->fID = fNextID++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    Notify(Item, cnExtracting);
    auto it = std::find(fItems.begin(), fItems.end(), Item);
    // An item not found in the list still has its collection pointer cleared.
    if (it != fItems.end()) fItems.erase(it);
    Item->fCollection = nullptr;
    Changed();
}

void TCollection::Assign(const TPersistent& Source)
{
    if (auto src = dynamic_cast<const TCollection*>(&Source)) {
        if (src == this) return;
        WithinUpdate(*this, [&] {
            Clear();
            // Items are rebuilt through the factory and then take the source items' state through
            // Assign, so they get new IDs here.
            for (TCollectionItem* it : src->fItems) Add()->Assign(*it);
        });
        return;
    }
    TPersistent::Assign(Source);
}

} // namespace tarvik
