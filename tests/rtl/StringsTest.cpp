/*
 * Exercises the string list, its text encodings and the item collection through Google Test cases.
 * The cases build lists and drive them through inserts, sorting, name=value lookup, delimited and
 * line-broken text, change notifications, object ownership and file round trips, then check the
 * resulting texts, objects and thrown error types. File cases use a fixture that mixes in
 * temporary-file helpers, so raw bytes can be written with one call and loaded back through the
 * list. Collection cases use a small item type that carries a name and copies it on assignment, so
 * copies can be told apart from the originals by pointer while their names match.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "support/TempFiles.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tarvik;

namespace {

// Flattens a list to a vector of its texts, so whole contents compare in one expectation and print
// in full on failure.
std::vector<String> Lines(const TStrings& L) { return L.ToVector(); }

// Keeps a live-instance count in an int owned by the caller: construction adds one and destruction
// takes one away, so a test can see exactly when a list frees an owned object. The referenced
// counter must outlive every instance.
struct Counted : TObject {
    explicit Counted(int& alive) : fAlive(alive) { ++fAlive; }
    ~Counted() override { --fAlive; }
    int& fAlive;
};

// The TEST_F cases below reach PathOf, WriteBytes, ReadBytes and fDir through this fixture's
// temporary-file base.
class StringsFile : public ::testing::Test, public test::TempFiles {};

} // namespace

TEST(StringList, AddInsertDeleteAndObjects)
{
    TStringList L;
    TObject a, b;
    EXPECT_EQ(L.Add(u"one"), 0);
    EXPECT_EQ(L.AddObject(u"two", &a), 1);
    // Inserting at 0 shifts one and two to indexes 1 and 2; inserting at index 3, equal to the
    // count, appends.
    L.InsertObject(0, u"zero", &b);
    L.Insert(3, u"three");
    EXPECT_EQ(Lines(L), (std::vector<String>{u"zero", u"one", u"two", u"three"}));
    EXPECT_EQ(L.Objects(0), &b);
    EXPECT_EQ(L.IndexOfObject(&a), 2);
    L.Put(2, u"TWO");
    EXPECT_EQ(L.Objects(2), &a); // replacing the text keeps the object
    // Move(3, 0) brings three to the front, giving three, zero, one, TWO; Exchange(1, 2) then
    // swaps zero and one.
    L.Move(3, 0);
    L.Exchange(1, 2);
    EXPECT_EQ(Lines(L), (std::vector<String>{u"three", u"one", u"zero", u"TWO"}));
    L.Delete(0);
    EXPECT_EQ(L.Count(), 3);
    // With three items left, valid indexes are 0 to 2. Insert also accepts the count (3), so 4 is
    // the first bad insert position, while Delete stops at count minus one.
    for (int bad : {-1, 3}) EXPECT_THROW(L.Get(bad), EListError) << bad;
    EXPECT_THROW(L.Insert(4, u"x"), EListError);
    EXPECT_THROW(L.Delete(3), EListError);
    L.Clear();
    EXPECT_EQ(L.Count(), 0);
}

TEST(StringList, IndexOfIgnoresCaseUnlessAsked)
{
    TStringList L;
    L.AddStrings(std::vector<String>{u"Alpha", u"beta", u"Gamma"});
    // Lookup ignores case by default, so BETA finds beta at index 1.
    EXPECT_EQ(L.IndexOf(u"BETA"), 1);
    EXPECT_EQ(L.IndexOf(u"delta"), -1);
    L.SetCaseSensitive(true);
    EXPECT_EQ(L.IndexOf(u"BETA"), -1);
    EXPECT_EQ(L.IndexOf(u"beta"), 1);
    // Case folding reaches beyond ASCII: accented capitals match their small forms, but an
    // unaccented spelling does not match an accented one.
    EXPECT_TRUE(LocaleSameText(u"\u00C9t\u00E9", u"\u00E9T\u00C9"));
    EXPECT_FALSE(LocaleSameText(u"ete", u"\u00E9t\u00E9"));
    // A leading U+FEFF is a character of the text, not a byte-order mark to drop.
    EXPECT_FALSE(LocaleSameText(u"\uFEFFbeta", u"beta"));
}

TEST(StringList, SortedListWithDuplicateRules)
{
    struct Case {
        TDuplicates dup;
        std::vector<String> expected;
        bool throws;
    };
    // Each rule runs on a fresh sorted list holding apple, Banana and cherry before BANANA
    // arrives. Ignore drops the newcomer silently, accept keeps both spellings, and error raises
    // and leaves the list as it was.
    for (const Case& c : {Case{dupIgnore, {u"apple", u"Banana", u"cherry"}, false},
                          Case{dupAccept, {u"apple", u"Banana", u"BANANA", u"cherry"}, false},
                          Case{dupError, {u"apple", u"Banana", u"cherry"}, true}}) {
        TStringList L;
        L.SetSorted(true);
        L.SetDuplicates(c.dup);
        L.Add(u"cherry");
        L.Add(u"Banana");
        L.Add(u"apple");
        if (c.throws) {
            EXPECT_THROW(L.Add(u"BANANA"), EListError);
        } else {
            // Add on a sorted list returns the position the text ended at. Both Banana spellings
            // have six characters, so this only proves the index holds one of them.
            Integer at = L.Add(u"BANANA");
            EXPECT_EQ(L.Get(at).size(), 6u);
        }
        EXPECT_EQ(Lines(L), c.expected) << int(c.dup);
        Integer idx = -1;
        // When the text is absent, Find still sets idx to the insertion point. Blueberry sorts
        // after every banana and before cherry, so idx is 2, or 3 when the accepted duplicate adds
        // an entry.
        EXPECT_TRUE(L.Find(u"banana", idx));
        EXPECT_EQ(idx, 1);
        EXPECT_FALSE(L.Find(u"blueberry", idx));
        EXPECT_EQ(idx, c.dup == dupAccept ? 3 : 2);
        // A sorted list refuses positional insert and replace, since either could break the order.
        EXPECT_THROW(L.Insert(0, u"x"), EListError);
        EXPECT_THROW(L.Put(0, u"x"), EListError);
    }
}

TEST(StringList, SortingKeepsObjectsWithTheirTexts)
{
    TStringList L;
    TObject o[3];
    L.AddObject(u"c", &o[0]);
    L.AddObject(u"A", &o[1]);
    L.AddObject(u"b", &o[2]);
    // Turning sorting on reorders the existing entries in place without regard to case (A before
    // b), and each object moves with its text.
    L.SetSorted(true);
    EXPECT_EQ(Lines(L), (std::vector<String>{u"A", u"b", u"c"}));
    EXPECT_EQ(L.Objects(0), &o[1]);
    EXPECT_EQ(L.Objects(2), &o[0]);
    // Sorting is switched off before CustomSort. The comparator negates CompareStrings, which
    // gives descending order.
    L.SetSorted(false);
    L.CustomSort([](const TStringList& l, Integer a, Integer b) { return -l.CompareStrings(l.Get(a), l.Get(b)); });
    EXPECT_EQ(Lines(L), (std::vector<String>{u"c", u"b", u"A"}));
}

TEST(StringList, NameValueLines)
{
    TStringList L;
    // Each line splits at its first '=', so url keeps a=b as its value, and novalue has neither a
    // name nor a value.
    L.SetText(u"Color=red\nsize=10\nnovalue\nurl=a=b\n");
    EXPECT_EQ(L.Values(u"COLOR"), u"red");
    EXPECT_EQ(L.Values(u"url"), u"a=b");
    EXPECT_EQ(L.Values(u"novalue"), u"");
    EXPECT_EQ(L.IndexOfName(u"Size"), 1);
    EXPECT_EQ(L.Names(2), u"");
    EXPECT_EQ(L.ValueFromIndex(3), u"a=b");
    // SetValues replaces an existing value in place (size), appends a new name=value line at the
    // end (new), and an empty value removes the line (color).
    L.SetValues(u"size", u"12");
    L.SetValues(u"new", u"1");
    L.SetValues(u"color", u"");
    EXPECT_EQ(Lines(L), (std::vector<String>{u"size=12", u"novalue", u"url=a=b", u"new=1"}));
}

TEST(StringList, TextAcceptsEveryLineBreak)
{
    struct Case {
        const char16_t* text;
        std::vector<String> lines;
    };
    // CR LF, a lone CR and a lone LF each end a line. A final break adds no empty line, while LF
    // followed by CR LF counts as two breaks and leaves an empty line between a and b.
    for (const Case& c : {Case{u"", {}}, Case{u"a", {u"a"}}, Case{u"a\r\nb\r\n", {u"a", u"b"}},
                          Case{u"a\rb\nc", {u"a", u"b", u"c"}}, Case{u"\n\n", {u"", u""}},
                          Case{u"a\n\r\nb", {u"a", u"", u"b"}}}) {
        TStringList L;
        L.SetText(c.text);
        EXPECT_EQ(Lines(L), c.lines) << ToUtf8(c.text);
    }
    TStringList L;
    L.AddStrings(std::vector<String>{u"x", u"y"});
    // GetText ends every line, including the last, with the line break, which is LF until changed.
    EXPECT_EQ(L.GetText(), u"x\ny\n");
    L.SetLineBreak(u"\r\n");
    EXPECT_EQ(L.GetText(), u"x\r\ny\r\n");
}

TEST(StringList, CommaTextRoundTrip)
{
    struct Case {
        std::vector<String> items;
        const char16_t* text;
    };
    // Items holding blanks, the delimiter or quotes are wrapped in double quotes, with inner
    // quotes doubled. An empty middle item stays bare between commas, a lone empty item is written
    // as two quotes, and an empty list gives empty text.
    for (const Case& c : {Case{{u"a", u"b c", u"d,e", u"say \"hi\""}, u"a,\"b c\",\"d,e\",\"say \"\"hi\"\"\""},
                          Case{{u"a", u"", u"b"}, u"a,,b"}, Case{{u""}, u"\"\""}, Case{{}, u""}}) {
        TStringList L;
        L.AddStrings(c.items);
        EXPECT_EQ(L.GetCommaText(), c.text);
        TStringList back;
        back.SetCommaText(c.text);
        EXPECT_EQ(Lines(back), c.items) << ToUtf8(c.text);
    }
    // While blanks delimit, an empty item is quoted, or reading would skip it.
    for (const std::vector<String>& items : {std::vector<String>{u"a", u"", u"b"}, std::vector<String>{u"", u"a", u""}}) {
        TStringList blank;
        blank.SetDelimiter(u' ');
        blank.AddStrings(items);
        TStringList back;
        back.SetDelimiter(u' ');
        back.SetDelimitedText(blank.GetDelimitedText());
        EXPECT_EQ(Lines(back), items) << ToUtf8(blank.GetDelimitedText());
    }
    TStringList L;
    // Without strict delimiting, blanks also separate items and surrounding blanks are dropped, so
    // "one two" gives two items.
    L.SetCommaText(u" one two ,three");
    EXPECT_EQ(Lines(L), (std::vector<String>{u"one", u"two", u"three"}));
    // Strict delimiting keeps blanks inside items; only the chosen delimiter splits.
    L.SetStrictDelimiter(true);
    L.SetDelimiter(u';');
    L.SetDelimitedText(u"one two;three");
    EXPECT_EQ(Lines(L), (std::vector<String>{u"one two", u"three"}));
}

TEST(StringList, ChangeEventsFireOncePerUpdate)
{
    TStringList L;
    int changing = 0, changed = 0;
    // OnChanging receives the list itself as its sender.
    L.SetOnChanging([&](TObject* s) { EXPECT_EQ(s, &L); ++changing; });
    L.SetOnChange([&](TObject*) { ++changed; });
    L.Add(u"a");
    EXPECT_EQ(changed, 1);
    // Inside BeginUpdate/EndUpdate no OnChange fires. EndUpdate delivers a single event for the
    // three edits, so both counters reach 2: one for the lone Add and one for the batch.
    L.BeginUpdate();
    L.Add(u"b");
    L.Add(u"c");
    L.Delete(0);
    EXPECT_EQ(changed, 1);
    L.EndUpdate();
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(changing, 2);
    // SetText replaces the contents as one update, so OnChange fires once rather than once per
    // line.
    L.SetText(u"x\ny");
    EXPECT_EQ(changed, 3);
}

TEST(StringList, OwnedObjectsAreFreed)
{
    int alive = 0;
    {
        // Built with true, the list owns its objects and frees them on delete, on replacement and
        // on its own destruction.
        TStringList L(true);
        L.AddObject(u"a", new Counted(alive));
        L.AddObject(u"b", new Counted(alive));
        L.AddObject(u"c", new Counted(alive));
        L.Delete(0);
        EXPECT_EQ(alive, 2);
        // PutObject frees the object it replaces, so the count stays at 2 even though a new object
        // was just made.
        L.PutObject(0, new Counted(alive));
        EXPECT_EQ(alive, 2);
    }
    // Leaving the scope destroyed the list and, with it, both remaining objects.
    EXPECT_EQ(alive, 0);
    // A default-built list does not own its objects, so Clear leaves kept alive; kept is freed
    // only when the test's scope ends.
    TStringList notOwning;
    Counted kept(alive);
    notOwning.AddObject(u"k", &kept);
    notOwning.Clear();
    EXPECT_EQ(alive, 1);
}

TEST(StringList, AssignCopiesTextsAndObjects)
{
    TStringList a, b;
    TObject o;
    a.AddObject(u"x", &o);
    a.Add(u"y");
    b.Add(u"old");
    // Assign discards b's old entry and copies a's texts along with the same object pointers.
    b.Assign(a);
    EXPECT_TRUE(b.Equals(a));
    EXPECT_EQ(b.Objects(0), &o);
    // Self-assignment must leave the list intact rather than clearing it before copying.
    b.Assign(b);
    EXPECT_EQ(b.Count(), 2);
    a.AddStrings(a); // adding a list to itself doubles it
    EXPECT_EQ(a.Count(), 4);
}

TEST_F(StringsFile, LoadDetectsEncodingAndSaveKeepsIt)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        TTextEncoding enc;
    };
    // Each sample is written as raw bytes. The explicit length of 22 keeps the embedded zero bytes
    // of the UTF-16 samples.
    const Case cases[] = {
        {"plain", QByteArray("caf\xC3\xA9\r\nline2"), teUTF8},
        {"bom8", QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\r\nline2\r\n"), teUTF8BOM},
        {"le", QByteArray("\xFF\xFE" "c\0a\0f\0\xE9\0\n\0l\0i\0n\0e\0" "2\0", 22), teUTF16LE},
        {"be", QByteArray("\xFE\xFF" "\0c\0a\0f\0\xE9\0\r\0l\0i\0n\0e\0" "2", 22), teUTF16BE},
        {"latin1", QByteArray("caf\xE9\nline2\n"), teLatin1},
    };
    for (const Case& c : cases) {
        String path = PathOf(c.name);
        WriteBytes(path, c.bytes);
        TStringList L;
        // Loading detects the encoding from the bytes and splits on any line break, so every
        // sample yields the same two lines.
        L.LoadFromFile(path);
        EXPECT_EQ(L.GetEncoding(), c.enc) << c.name;
        EXPECT_EQ(Lines(L), (std::vector<String>{u"caf\u00E9", u"line2"})) << c.name;
        L.Add(u"more");
        // Saving writes in the encoding detected at load, which the reload confirms along with the
        // added third line.
        L.SaveToFile(path);
        TStringList back;
        back.LoadFromFile(path);
        EXPECT_EQ(back.GetEncoding(), c.enc) << c.name;
        EXPECT_EQ(back.Count(), 3) << c.name;
    }
}

TEST(TextEncoding, WhatIsWrittenReadsBackAsTheSameText)
{
    struct Case {
        const char16_t* text;
        TTextEncoding asked, written;
    };
    const Case cases[] = {
        {u"caf\u00E9", teLatin1, teLatin1},
        {u"plain", teLatin1, teLatin1},
        {u"caf\u00C3\u00A9", teLatin1, teUTF8},   // its Latin-1 bytes pass for UTF-8
        {u"\u00D8\u0080", teLatin1, teUTF8},       // would read back as U+0600
        {u"\u00FF\u00FEab", teLatin1, teUTF8},     // would read as a UTF-16 mark
        {u"\u00EF\u00BB\u00BFx", teLatin1, teUTF8}, // would read as a UTF-8 mark
        {u"\u20AC", teLatin1, teUTF8},             // Latin-1 cannot hold it
        {u"\uFEFFx", teUTF8, teUTF8BOM},           // a leading U+FEFF needs a mark before it
        {u"\uFEFFx", teUTF8BOM, teUTF8BOM},
        {u"\uFEFFx", teUTF16LE, teUTF16LE},
        {u"x\uFEFF", teUTF8, teUTF8},
        {u"", teLatin1, teLatin1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        TTextEncoding enc = c.asked;
        const std::string bytes = EncodeText(c.text, enc);
        EXPECT_EQ(enc, c.written);
        TTextEncoding read = teLatin1;
        EXPECT_EQ(DecodeText(bytes, read), c.text);
    }
}

TEST(TextEncoding, Utf8DecodingGivesWellFormedTextAndLosesNothingValid)
{
    struct Case {
        std::string bytes;
        String text;
    };
    const Case cases[] = {
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},         // a surrogate is no character
        {"\xF5\x8D\x8D\x8D", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\xC0\x80", u"\uFFFD\uFFFD"},                   // overlong NUL
        {"ab\xE2w", u"ab\uFFFDw"},                       // a cut sequence keeps what follows
        {"caf\xE9\"", u"caf\uFFFD\""},
        {"\xF0\x9F\x98\x80!", u"\U0001F600!"},
        {"\xEF\xBB\xBFx", u"\uFEFFx"},                   // text here, not a file's mark
        {std::string("a\0b", 3), String(u"a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.bytes;
}

TEST_F(StringsFile, SaveChoosesUtf8WhenNeeded)
{
    String path = PathOf("new.txt");
    TStringList L;
    L.Add(u"\u20AC 5");
    L.SaveToFile(path);
    EXPECT_EQ(ReadBytes(path), QByteArray("\xE2\x82\xAC 5\n"));
    L.SetEncoding(teLatin1); // cannot hold the euro sign, so nothing may be lost
    L.SaveToFile(path);
    EXPECT_EQ(L.GetEncoding(), teUTF8);
    EXPECT_EQ(ReadBytes(path), QByteArray("\xE2\x82\xAC 5\n"));
}

TEST_F(StringsFile, LoneUtf16HalfDoesNotTurnTheFileIntoLatin1)
{
    String path = PathOf("half.txt");
    TStringList L;
    L.Add(u"caf\u00E9");
    L.Add(String(u"x") + static_cast<Char>(0xD800) + u"y");
    L.SaveToFile(path);
    TStringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.GetEncoding(), teUTF8);
    EXPECT_EQ(Lines(back), (std::vector<String>{u"caf\u00E9", u"x\uFFFDy"}));
}

TEST_F(StringsFile, FileErrorsNameTheFile)
{
    TStringList L;
    L.Add(u"kept");
    String missing = PathOf("missing.txt");
    try {
        L.LoadFromFile(missing);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find(missing), String::npos) << e.what();
    }
    EXPECT_EQ(L.Count(), 1); // a failed load leaves the list alone
    EXPECT_THROW(L.LoadFromFile(FromUtf8(fDir.path().toStdString())), EInOutError);
    EXPECT_THROW(L.SaveToFile(PathOf("no/such/folder/x.txt")), EInOutError);
    EXPECT_THROW(L.LoadFromFile(String()), EInOutError);
    EXPECT_FALSE(FileExists(missing));
}

// -- collections

namespace {
// A collection item carrying a Name. Its Assign copies the Name from another TNamedItem and passes
// any other source to the base, so Collection.Assign yields separate items with matching names.
struct TNamedItem : TCollectionItem {
    using TCollectionItem::TCollectionItem;
    String Name;
    void Assign(const TPersistent& Source) override
    {
        if (auto s = dynamic_cast<const TNamedItem*>(&Source)) Name = s->Name;
        else TCollectionItem::Assign(Source);
    }
};
} // namespace

TEST(Collection, ItemsKnowTheirIndexAndAreOwned)
{
    TCollectionOf<TNamedItem> c;
    int changes = 0;
    c.SetOnChange([&](TObject*) { ++changes; });
    c.Add()->Name = u"a";
    c.Add()->Name = u"c";
    // Insert(1) places a new item between a and c.
    c.Insert(1)->Name = u"b";
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Items(1)->Name, u"b");
    EXPECT_EQ(c.Items(2)->GetIndex(), 2);
    // FindItemID maps an item's ID back to that same item.
    EXPECT_EQ(c.FindItemID(c.Items(2)->GetID()), c.Items(2));
    // SetIndex moves c to the front and renumbers the rest, giving c, a, b.
    c.Items(2)->SetIndex(0);
    EXPECT_EQ(c.Items(0)->Name, u"c");
    delete c.Items(1); // an item deleted directly leaves its collection
    EXPECT_EQ(c.Count(), 2);
    c.Delete(0);
    EXPECT_EQ(c.Items(0)->Name, u"b");
    // Only b remains, so index 1 is past the end; Insert accepts positions only up to the count,
    // so 5 fails.
    EXPECT_THROW(c.Items(1), EListError);
    EXPECT_THROW(c.Insert(5), EListError);
    EXPECT_GT(changes, 0);

    TCollectionOf<TNamedItem> copy;
    copy.Add()->Name = u"gone";
    // Assign clears the target first, dropping gone, then makes new items copied from the source,
    // so the pointers differ while the names match.
    copy.Assign(c);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Items(0)->Name, u"b");
    EXPECT_NE(copy.Items(0), c.Items(0));
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, UpdateBlockNotifiesOnce)
{
    TCollectionOf<TNamedItem> c;
    int changes = 0;
    c.SetOnChange([&](TObject*) { ++changes; });
    // Five adds and one delete inside the block produce a single change notification at EndUpdate.
    c.BeginUpdate();
    for (int i = 0; i < 5; ++i) c.Add();
    c.Delete(0);
    c.EndUpdate();
    EXPECT_EQ(changes, 1);
    // A string list is not a collection, so assigning one raises a conversion error.
    EXPECT_THROW(c.Assign(TStringList()), EConvertError);
}

TEST(Collection, FactoryThatMakesNoItemIsAnError)
{
    // A factory that returns nullptr makes Add and Insert fail with EInvalidOperation. The update
    // counter must be back at zero after each failure, and a failed Assign leaves no items behind.
    TCollection none([](TCollection*) -> TCollectionItem* { return nullptr; });
    EXPECT_THROW(none.Add(), EInvalidOperation);
    EXPECT_THROW(none.Insert(0), EInvalidOperation);
    EXPECT_EQ(none.UpdateCount(), 0);
    TCollectionOf<TNamedItem> source;
    source.Add();
    EXPECT_THROW(none.Assign(source), EInvalidOperation);
    EXPECT_EQ(none.Count(), 0);
}
