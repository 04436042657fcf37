/*
 * Tests TNuvXML, which holds a document as a list of lines and searches and edits it by line
 * index, along with the EncodeXMLText and DecodeXMLText helpers used for values. The XMLFile
 * fixture writes given bytes to a temporary file and opens a document on it. Searches start at the
 * current line and report the start and end lines of a tag. GetFirstValue reads a one-line value
 * within a line range, and the Put calls insert indented lines at the current line. The file on
 * disk is left as it is until SaveFile, or a SetFileName asked to save, writes it.
 */
#include "compute/TarvikXML.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Exceptions.h"
#include "support/TempFiles.h"
#include "support/TestSupport.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace tarvik;

namespace {

class XMLFile : public ::testing::Test, public test::TempFiles {
protected:
    // A document on a file that holds Text.
    std::unique_ptr<TNuvXML> Doc(const QByteArray& Text)
    {
        // Each call writes the same path, so a later Doc overwrites the file of an earlier one.
        String path = PathOf("doc.xml");
        WriteBytes(path, Text);
        return std::make_unique<TNuvXML>(path);
    }
};

} // namespace

TEST(XMLText, EncodeEscapesMarkupControlsAndHighCharacters)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    // <, >, &, double quotes, control characters and non-ASCII characters become decimal
    // references, while an apostrophe and "~" stay. A character outside the BMP becomes one
    // reference, not two surrogates.
    for (const Case& c : {Case{u"a<b", u"a&#60;b"}, Case{u"\"x\" & 'y' >", u"&#34;x&#34; &#38; 'y' &#62;"},
                          Case{u"caf\u00E9 \u00A0", u"caf&#233; &#160;"}, Case{u"\u20AC\u0142", u"&#8364;&#322;"},
                          Case{u"a\nb\tc", u"a&#10;b&#9;c"}, Case{u"\U0001F600", u"&#128512;"},
                          Case{u"plain ~", u"plain ~"}}) {
        EXPECT_EQ(EncodeXMLText(c.in), c.out) << ToUtf8(c.in);
        // Each encoded form must decode back to its input.
        EXPECT_EQ(DecodeXMLText(c.out), c.in) << ToUtf8(c.out);
    }
}

TEST(XMLText, EncodeIgnoresThePlusSignSwitch)
{
    // The guard restores the global switch after the test.
    test::GlobalsGuard guard;
    ShowPlusSign = true;
    EXPECT_EQ(EncodeXMLText(u"\u00E9<"), u"&#233;&#60;");
}

TEST(XMLText, DecodeReferencesEntitiesAndMalformedInput)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    // Hex references and the five named entities decode, but &nbsp; stays. Malformed "&#"
    // references lose the "&#" and keep what follows, an out-of-range code becomes U+FFFD, and a
    // lone "&" is kept.
    for (const Case& c : {
             Case{u"&#233;t&#xE9;", u"\u00E9t\u00E9"},
             Case{u"&#8364;", u"\u20AC"}, // every code comes back, not only those below 256
             Case{u"&#38;#60;", u"&#60;"}, // one pass: a decoded "&" never starts a new reference
             Case{u"&amp;&lt;&gt;&quot;&apos;&nbsp;", u"&<>\"'&nbsp;"},
             Case{u"a&#b", u"ab"}, Case{u"a&#;b", u"a;b"}, Case{u"a&#12", u"a12"}, Case{u"x&#", u"x"},
             Case{u"&#99999999999;", u"\uFFFD"}, Case{u"&", u"&"},
         }) {
        EXPECT_EQ(DecodeXMLText(c.in), c.out) << ToUtf8(c.in);
    }
}

TEST_F(XMLFile, SearchesFindLiteralTagsOnly)
{
    // Line indexes: 1 is <Root>, 2 holds both A tags, 3 is Country, 4 and 5 hold the Split value,
    // 6 is Empty, 7 is the lowercase a, 8 is </Root>.
    auto x = Doc("<?xml version=\"1.0\"?>\n"
                 "<Root>\n"
                 "   <A>x</A><A>y</A>\n"
                 "   <Country id=\"1\">\n"
                 "   <Split>one\n"
                 "two</Split>\n"
                 "   <Empty></Empty>\n"
                 "   <a>lower</a>\n"
                 "</Root>\n");
    Integer s, e;
    x->GetNextTokenRange(u"Root", s, e);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 8);
    EXPECT_EQ(x->GetFirstValue(u"A", s, e), u"x");
    x->GetNextTokenRange(u"Country", s, e);
    EXPECT_EQ(s, -1); // a tag with attributes is another tag
    EXPECT_EQ(e, -1);
    x->GetNextTokenRange(u"Split", s, e);
    EXPECT_EQ(s, 4);
    EXPECT_EQ(e, 5);
    EXPECT_EQ(x->GetFirstValue(u"Split", 0, 8), u""); // the value must close on its line
    EXPECT_EQ(x->GetFirstValue(u"Empty", 0, 8), u"");
    EXPECT_EQ(x->GetFirstValue(u"A", 0, 1), u"");    // outside the range
    EXPECT_EQ(x->GetFirstValue(u"A", 5, 2), u"");    // end before start
    EXPECT_EQ(x->GetFirstValue(u"A", -5, 99), u"x"); // a range beyond the document is cut to it
    // Tag names are case-sensitive, so <a> is a tag of its own.
    EXPECT_EQ(x->GetFirstValue(u"a", 0, 8), u"lower");
    x->SetCurrentLine(3);
    x->GetNextTokenRange(u"A", s, e);
    EXPECT_EQ(s, -1); // searches start at the current line
    // The search did not move the current line.
    EXPECT_EQ(x->GetCurrentLine(), 3);
    // A negative current line searches from the start.
    x->SetCurrentLine(-7);
    x->GetNextTokenRange(u"A", s, e);
    EXPECT_EQ(s, 2);
}

TEST_F(XMLFile, EndTagBeforeTheStartTagDoesNotClose)
{
    auto x = Doc("</B><B>v</B>\n<C>\n</C>\n</C><C>\n");
    Integer s, e;
    x->GetNextTokenRange(u"B", s, e);
    // The leading </B> is skipped because it comes before <B>; the closing tag later on the same
    // line gives an end of 0.
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(x->GetFirstValue(u"B", 0, 0), u"v");
    x->SetCurrentLine(3);
    x->GetNextTokenRange(u"C", s, e);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(e, -1);
}

TEST_F(XMLFile, WritingBuildsIndentedLinesThatReadBack)
{
    String path = PathOf("new.xml");
    TNuvXML x(path);
    EXPECT_TRUE(x.GetNewFile());
    EXPECT_EQ(x.GetFileName(), path);
    // InitializeFile lays down the declaration, a blank line and the opening and closing root
    // lines. The current line is left at 3, between the root lines, where the Put calls insert.
    x.InitializeFile();
    EXPECT_EQ(x.GetCurrentLine(), 3);
    x.PutStartToken(u"List", 1);
    // Values are encoded, and lines are indented three spaces per level.
    x.PutValue(u"Name", u"a<b", 2);
    x.PutValue(u"City", u"Chi\u0219in\u0103u", 2);
    x.PutValue(u"Note", u"two\nlines", 2);
    x.PutEndToken(u"List", 1);
    EXPECT_EQ(x.Lines().ToVector(),
              (std::vector<String>{u"<?xml version=\"1.0\"?>", u"", u"<Root_Element>", u"   <List>",
                                   u"      <Name>a&#60;b</Name>", u"      <City>Chi&#537;in&#259;u</City>",
                                   u"      <Note>two&#10;lines</Note>", u"   </List>", u"</Root_Element>"}));
    EXPECT_FALSE(QFile::exists(QString::fromStdU16String(path))); // nothing is written until saved
    x.SaveFile();

    TNuvXML back(path);
    EXPECT_FALSE(back.GetNewFile());
    Integer s, e;
    back.GetNextTokenRange(u"List", s, e);
    EXPECT_EQ(back.GetFirstValue(u"Name", s, e), u"a<b");
    EXPECT_EQ(back.GetFirstValue(u"City", s, e), u"Chi\u0219in\u0103u");
    EXPECT_EQ(back.GetFirstValue(u"Note", s, e), u"two\nlines");

    {
        test::GlobalsGuard guard;
        // The width is read when a line is put: level 2 at width 2 gives four spaces, and
        // restoring 3 afterwards does not change that line.
        XMLIndentWidth = 2;
        back.MoveToStart();
        back.PutValue(u"T", u"v", 2);
        XMLIndentWidth = 3;
    }
    EXPECT_EQ(back.Lines().Get(0), u"    <T>v</T>");
}

TEST_F(XMLFile, RemoveTokenRangeChecksItsBounds)
{
    auto x = Doc("a\nb\nc\nd\n");
    struct Case {
        Integer s, e;
        std::vector<String> left;
    };
    // Lines s..e are removed inclusively when both lie inside the document and s <= e, e.g. 1..2
    // leaves a and d. An end of 4, past the last line, a negative start or a reversed range
    // removes nothing.
    for (const Case& c : {Case{1, 2, {u"a", u"d"}}, Case{2, 4, {u"a", u"b", u"c", u"d"}}, Case{-1, 1, {u"a", u"b", u"c", u"d"}},
                          Case{2, 1, {u"a", u"b", u"c", u"d"}}, Case{0, 3, {}}}) {
        // Setting the same name without saving rereads the four lines from the file.
        x->SetFileName(x->GetFileName(), false); // reload the four lines
        x->RemoveTokenRange(u"ignored", c.s, c.e);
        EXPECT_EQ(x->Lines().ToVector(), c.left) << c.s << ".." << c.e;
    }
}

TEST_F(XMLFile, SetFileNameKeepsTheDocumentForAMissingFileAndCanSaveFirst)
{
    String first = PathOf("first.xml");
    auto x = Doc("<A>1</A>\n");
    // first.xml does not exist, so the document becomes new but keeps its lines.
    x->SetFileName(first, false);
    EXPECT_TRUE(x->GetNewFile());
    EXPECT_EQ(x->GetFirstValue(u"A", 0, 0), u"1"); // a missing file keeps the lines
    x->SetCurrentLine(1);
    x->PutValue(u"B", u"2", 0);
    x->SetFileName(PathOf("other.xml"), true); // saves under first.xml before switching
    // The saved file holds the lines, each ended by "\n".
    EXPECT_EQ(ReadBytes(first), QByteArray("<A>1</A>\n<B>2</B>\n"));
}

TEST_F(XMLFile, SaveKeepsTheEncodingItWasReadWith)
{
    String path = PathOf("le.xml");
    // A UTF-16 little-endian file with a byte order mark and a CR LF line end.
    WriteBytes(path, QByteArray("\xFF\xFE<\0A\0>\0\xE9\0<\0/\0A\0>\0\r\0\n\0", 22));
    TNuvXML x(path);
    EXPECT_EQ(x.GetFirstValue(u"A", 0, 0), u"\u00E9");
    x.SaveFile();
    QByteArray saved = ReadBytes(path);
    // The save writes the same mark and encoding back.
    EXPECT_TRUE(saved.startsWith(QByteArray("\xFF\xFE<\0A\0", 6)));
}

TEST_F(XMLFile, BadFilesGiveEmptyResultsOrAClearError)
{
    // Binary data: no tags, so nothing is found; no crash.
    QByteArray junk;
    // Bytes from (i * 7919) & 0xFF contain no complete tag to find.
    for (int i = 0; i < 4096; ++i) junk.append(static_cast<char>((i * 7919) & 0xFF));
    auto x = Doc(junk);
    Integer s, e;
    x->GetNextTokenRange(u"Country", s, e);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(x->GetFirstValue(u"Country", 0, x->Lines().Count()), u"");

    // A folder cannot be read as a document.
    String folder = FromUtf8(fDir.path().toStdString());
    try {
        TNuvXML bad(folder);
        FAIL() << "no error";
    } catch (const EInOutError& err) {
        // The error message names the path that failed.
        EXPECT_NE(err.Message().find(folder), String::npos);
    }

    // A failed switch leaves the document as it was.
    auto y = Doc("<A>1</A>\n");
    String before = y->GetFileName();
    // The failed switch keeps the old name and the one line.
    EXPECT_THROW(y->SetFileName(folder, false), EInOutError);
    EXPECT_EQ(y->GetFileName(), before);
    EXPECT_EQ(y->Lines().Count(), 1);
}
