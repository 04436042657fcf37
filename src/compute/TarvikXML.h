#pragma once
// A small line-oriented reader and writer for simple XML data files: the document is a
// list of lines, an element is found by its literal start and end tags, and a value is
// the text between both tags on one line. Enough for files whose leaf elements each sit
// on one line and whose container tags stand on lines of their own; not a general parser.
#include "platform/rtl/Strings.h"
#include "platform/rtl/Types.h"

namespace tarvik {

// Spaces per indent level of written lines.
extern Byte XMLIndentWidth;

// Writes ", &, <, >, every control character and every character from code 160 up as a
// decimal character reference ("&#60;"); a surrogate pair becomes one reference.
String EncodeXMLText(StringView Value);
// Turns decimal ("&#233;") and hexadecimal ("&#xE9;") character references and the five
// predefined entities back into characters, in one pass from left to right. An "&#" that
// does not start a well-formed reference is dropped and the text after it kept.
String DecodeXMLText(StringView Text);

class TNuvXML : public TObject {
public:
    // A missing file gives an empty document (NewFile); an unreadable one raises EInOutError.
    explicit TNuvXML(const String& FName);
    ~TNuvXML() override = default;
    TNuvXML(const TNuvXML&) = delete;
    TNuvXML& operator=(const TNuvXML&) = delete;

    const String& GetFileName() const { return fFName; }
    bool GetNewFile() const { return fNewFile; }
    Integer GetCurrentLine() const { return fCurrentLine; }
    void SetCurrentLine(Integer Value) { fCurrentLine = Value; }
    Integer GetCurrentPos() const { return fCurrentPos; }
    void SetCurrentPos(Integer Value) { fCurrentPos = Value; }
    // The document, one entry per line.
    const TStrings& Lines() const { return fTS; }

    // With Save, the document is first written under the previous name. The document is
    // replaced by FName's lines when that file exists and kept as it is otherwise. On a
    // read error nothing changes.
    void SetFileName(const String& FName, bool Save);
    void SaveFile();
    void InitializeFile();
    void MoveToStart();

    // From CurrentLine on: the first line holding <Token> and the first line from there
    // holding </Token> (after the start tag on its own line); -1 for what is not found.
    void GetNextTokenRange(const String& Token, Integer& StartLine, Integer& EndLine) const;
    // The decoded text between <Token> and </Token> on the first line of the range that
    // holds the start tag; empty when the end tag is not on that same line.
    String GetFirstValue(const String& Token, Integer StartLine, Integer EndLine) const;
    void RemoveTokenRange(const String& Token, Integer StartLine, Integer EndLine);

    // Each inserts one line at CurrentLine and moves CurrentLine past it.
    void PutStartToken(const String& Token, Byte IndentLevel);
    void PutEndToken(const String& Token, Byte IndentLevel);
    void PutValue(const String& Token, const String& Value, Byte IndentLevel);

private:
    void PutLine(const String& Line);

    String fFName;
    bool fNewFile = false;
    TStringList fTS;
    Integer fCurrentLine = 0;
    Integer fCurrentPos = 0;
};

} // namespace tarvik
