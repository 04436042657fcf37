/*
 * Keeps an XML data file as a list of text lines and reads and writes it by literal tag search
 * rather than by parsing. EncodeXMLText escapes value text into decimal character references, and
 * DecodeXMLText turns references and the five predefined entities back into UTF-16 text. TNuvXML
 * loads the lines in SetFileName, finds an element with GetNextTokenRange from CurrentLine on,
 * reads it with GetFirstValue or deletes it with RemoveTokenRange, and writes with the Put
 * methods, each inserting at CurrentLine and moving past it. InitializeFile leaves CurrentLine on
 * the closing root tag, so later writes land inside the root.
 */
#include "compute/TarvikXML.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include <algorithm>

namespace tarvik {

// Shared by every document; a change affects only lines written after it, not lines already in a
// document.
Byte XMLIndentWidth = 3;

namespace {

// For example, '<' (60) becomes "&#60;".
void AppendReference(String& Out, char32_t Code)
{
    // Plain decimal: the process-wide sign switch must not leak into stored files.
    Out += u"&#";
    Out += IntToStr(static_cast<Int64>(Code));
    Out += u';';
}

// For example, U+1F600 minus 0x10000 is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 +
// 0x200 = 0xDE00.
void AppendCodePoint(String& Out, char32_t Code)
{
    // Covers the 0x110000 marker that ParseReference gives for an oversized number.
    if (Code > 0x10FFFF) {
        Out += u'\uFFFD';
    } else if (Code >= 0x10000) {
        Code -= 0x10000;
        Out += static_cast<Char>(0xD800 + (Code >> 10));
        Out += static_cast<Char>(0xDC00 + (Code & 0x3FF));
    } else {
        Out += static_cast<Char>(Code); // a lone surrogate comes back as it was written
    }
}

int DigitValue(Char c, bool Hex)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (Hex && c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (Hex && c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// A well-formed "&#...;" at Text[At]: its code and the index after the ";".
bool ParseReference(StringView Text, std::size_t At, char32_t& Code, std::size_t& Next)
{
    // Skips the "&#" that the caller has already seen; an "x" or "X" right after it selects
    // hexadecimal.
    std::size_t j = At + 2;
    bool hex = j < Text.size() && (Text[j] == u'x' || Text[j] == u'X');
    if (hex) ++j;
    const unsigned base = hex ? 16 : 10;
    std::size_t digits = 0;
    unsigned long long v = 0;
    for (; j < Text.size(); ++j) {
        int d = DigitValue(Text[j], hex);
        if (d < 0) break;
        // Once v passes 0x10FFFF it stops growing, so a long digit run cannot overflow, yet its
        // digits are still counted and consumed.
        if (v <= 0x10FFFF) v = v * base + static_cast<unsigned>(d); // beyond that it stays too large
        ++digits;
    }
    // A reference needs at least one digit and a closing ";", so "&#x;" and "&#12" are both
    // rejected.
    if (digits == 0 || j >= Text.size() || Text[j] != u';') return false;
    // For example, "&#99999999;" yields 0x110000 and decodes to U+FFFD.
    Code = v > 0x10FFFF ? 0x110000 : static_cast<char32_t>(v);
    Next = j + 1;
    return true;
}

} // namespace

String EncodeXMLText(StringView Value)
{
    String out;
    out.reserve(Value.size());
    for (std::size_t i = 0; i < Value.size(); ++i) {
        Char c = Value[i];
        // Tab and line breaks count as control characters here, and surrogates fall in the range
        // from 160 up; codes 127 to 159 are written as they are.
        if (c == u'"' || c == u'&' || c == u'<' || c == u'>' || c < 32 || c >= 160) {
            char32_t code = c;
            // Only a high surrogate directly followed by a low one is joined, e.g. D83D DE00 gives
            // "&#128512;"; a lone surrogate gets a reference of its own.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < Value.size() && Value[i + 1] >= 0xDC00 && Value[i + 1] < 0xE000) {
                code = 0x10000 + ((c - 0xD800u) << 10) + (Value[i + 1] - 0xDC00u);
                ++i;
            }
            AppendReference(out, code);
        } else {
            out += c;
        }
    }
    return out;
}

String DecodeXMLText(StringView Text)
{
    // Checked in this order against the text at each "&" that is not followed by "#".
    static constexpr struct {
        StringView Name;
        Char Ch;
    } entities[] = {{u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};

    String out;
    out.reserve(Text.size());
    std::size_t i = 0;
    while (i < Text.size()) {
        if (Text[i] != u'&') {
            out += Text[i++];
            continue;
        }
        if (i + 1 < Text.size() && Text[i + 1] == u'#') {
            char32_t code;
            std::size_t next;
            if (ParseReference(Text, i, code, next)) {
                AppendCodePoint(out, code);
                i = next;
            } else {
                // For example, "&#a" decodes to "a".
                i += 2; // not a reference: only the "&#" goes
            }
            continue;
        }
        bool matched = false;
        for (const auto& e : entities) {
            // Near the end of Text the substring is shorter than the name and cannot match, so a
            // trailing "&" is kept as it is.
            if (Text.substr(i, e.Name.size()) == e.Name) {
                out += e.Ch;
                i += e.Name.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += Text[i++];
    }
    return out;
}

// No previous name exists yet, so nothing is saved; CurrentLine starts at 0.
TNuvXML::TNuvXML(const String& FName)
{
    SetFileName(FName, false);
    MoveToStart();
}

void TNuvXML::SetFileName(const String& FName, bool Save)
{
    // Saving comes first, because it writes under fFName, which is replaced below.
    if (Save) SaveFile();
    // Anything at the path counts as existing, so a folder gives a read error rather
    // than a silently empty document.
    bool exists = !FName.empty() && (FileExists(FName) || DirectoryExists(FName));
    // When nothing is at FName, the current lines are kept.
    if (exists) {
        TStringList loaded;
        loaded.LoadFromFile(FName); // raises before anything here changes
        fTS.Assign(loaded);
    }
    fNewFile = !exists;
    fFName = FName;
}

void TNuvXML::SaveFile()
{
    if (!fFName.empty()) fTS.SaveToFile(fFName);
}

void TNuvXML::InitializeFile()
{
    fTS.BeginUpdate();
    fTS.Clear();
    fTS.Add(u"<?xml version=\"1.0\"?>");
    fTS.Add(String());
    fTS.Add(u"<Root_Element>");
    fTS.Add(u"</Root_Element>");
    fTS.EndUpdate();
    fCurrentLine = 3;
}

void TNuvXML::MoveToStart()
{
    fCurrentLine = 0;
    fCurrentPos = 0;
}

void TNuvXML::GetNextTokenRange(const String& Token, Integer& StartLine, Integer& EndLine) const
{
    StartLine = -1;
    EndLine = -1;
    const String startTag = u"<" + Token + u">";
    const String endTag = u"</" + Token + u">";
    const Integer count = fTS.Count();
    std::size_t a = String::npos;
    // A negative CurrentLine is searched from 0. Values written by PutValue hold "<" only as
    // "&#60;", so a tag found here is never inside a value.
    for (Integer i = std::max(fCurrentLine, 0); i < count; ++i) {
        a = fTS.Get(i).find(startTag);
        if (a != String::npos) {
            StartLine = i;
            break;
        }
    }
    if (StartLine < 0) return;
    for (Integer i = StartLine; i < count; ++i) {
        // On the start line only an end tag after the start tag closes it.
        std::size_t from = i == StartLine ? a + startTag.size() : 0;
        if (fTS.Get(i).find(endTag, from) != String::npos) {
            EndLine = i;
            return;
        }
    }
}

String TNuvXML::GetFirstValue(const String& Token, Integer StartLine, Integer EndLine) const
{
    if (EndLine < StartLine) return String();
    const String startTag = u"<" + Token + u">";
    const String endTag = u"</" + Token + u">";
    // EndLine past the last line is clamped, so the range from GetNextTokenRange can be passed on
    // unchanged.
    const Integer last = std::min(EndLine, fTS.Count() - 1);
    for (Integer i = std::max(StartLine, 0); i <= last; ++i) {
        const String line = fTS.Get(i);
        std::size_t a = line.find(startTag);
        if (a == String::npos) continue;
        // The value counts only when it closes on the same line.
        std::size_t from = a + startTag.size();
        std::size_t b = line.find(endTag, from);
        // For example, a "<Group>" tag on a line of its own gives an empty value even when a later
        // line closes it.
        if (b == String::npos) return String();
        return DecodeXMLText(StringView(line).substr(from, b - from));
    }
    return String();
}

void TNuvXML::RemoveTokenRange(const String& Token, Integer StartLine, Integer EndLine)
{
    // A range holding -1 from a failed GetNextTokenRange does nothing; CurrentLine is not moved by
    // the deletion.
    if (StartLine < 0 || EndLine < StartLine || EndLine >= fTS.Count()) return;
    fTS.BeginUpdate();
    // Deleting from the last line backwards keeps the indices still to be deleted valid.
    for (Integer i = EndLine; i >= StartLine; --i) fTS.Delete(i);
    fTS.EndUpdate();
}

void TNuvXML::PutLine(const String& Line)
{
    fTS.Insert(fCurrentLine, Line);
    ++fCurrentLine;
}

void TNuvXML::PutStartToken(const String& Token, Byte IndentLevel)
{
    // For example, indent level 2 with the width of 3 gives 6 leading spaces.
    PutLine(String(static_cast<std::size_t>(XMLIndentWidth) * IndentLevel, u' ') + u"<" + Token + u">");
}

void TNuvXML::PutEndToken(const String& Token, Byte IndentLevel)
{
    PutLine(String(static_cast<std::size_t>(XMLIndentWidth) * IndentLevel, u' ') + u"</" + Token + u">");
}

void TNuvXML::PutValue(const String& Token, const String& Value, Byte IndentLevel)
{
    // For example, Value "a<b" is written as "<Name>a&#60;b</Name>".
    PutLine(String(static_cast<std::size_t>(XMLIndentWidth) * IndentLevel, u' ') + u"<" + Token + u">"
            + EncodeXMLText(Value) + u"</" + Token + u">");
}

} // namespace tarvik
