#pragma once
// String lists with attached objects, text-file load and save, and owned collections.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"
#include <functional>
#include <string>
#include <vector>

namespace tarvik {

// Text comparison by the user's locale rules (collation order, case folding).
int LocaleCompareText(StringView A, StringView B); // ignores case
int LocaleCompareStr(StringView A, StringView B);  // respects case
bool LocaleSameText(StringView A, StringView B);

// Encoding of a text file. A file without a byte-order mark is read as UTF-8; when it
// is not valid UTF-8 it is read byte for byte as Latin-1, so saving it again gives back
// the same bytes.
enum TTextEncoding : Byte { teUTF8, teUTF8BOM, teUTF16LE, teUTF16BE, teLatin1 };

// Whole-file text I/O shared by string lists and settings files. Paths are the suite's
// path texts ("\" counts as "/", see Paths.h). Failures raise EInOutError naming the
// file. WriteTextFile replaces the file atomically.
// Reading decides the encoding once; writing keeps it wherever the bytes read back as
// the same text, so an entry nobody changed survives a load, edit, save and load.
// Where they would not, the text is written as UTF-8 instead: Latin-1 text holding a
// character above U+00FF, or whose bytes would pass for UTF-8 or start like a
// byte-order mark; and text starting with U+FEFF gets a byte-order mark in front.
// Encoding tells what was written.
String ReadTextFile(const String& FileName, TTextEncoding& Encoding);
void WriteTextFile(const String& FileName, StringView Text, TTextEncoding& Encoding);
String DecodeText(std::string_view Bytes, TTextEncoding& Encoding);
std::string EncodeText(StringView Text, TTextEncoding& Encoding);
// An existing regular file (not a folder).
bool FileExists(const String& FileName);
String LocalPath(const std::string& Utf8Path);

// Splits on CR LF, LF or CR; a final line break does not start another line.
std::vector<String> SplitLines(StringView Text);

// Runs Body between List.BeginUpdate() and List.EndUpdate(); the update also ends when
// Body throws. Not a destructor: EndUpdate raises change events, whose handlers may throw.
template <typename TList, typename TBody>
void WithinUpdate(TList& List, TBody&& Body)
{
    List.BeginUpdate();
    try {
        Body();
    } catch (...) {
        List.EndUpdate();
        throw;
    }
    List.EndUpdate();
}

// Raises EListError "List index out of bounds (<Index>)".
[[noreturn]] void RaiseListIndexError(Integer Index);

// An ordered list of texts, each with an attached object (not owned unless a derived
// list says so). Indexes count from 0; an index outside the list raises EListError.
class TStrings : public TPersistent {
public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    // -- storage, supplied by the concrete list
    virtual Integer GetCount() const = 0;
    virtual String Get(Integer Index) const = 0;
    virtual TObject* GetObject(Integer Index) const;
    virtual void Put(Integer Index, const String& S);
    virtual void PutObject(Integer Index, TObject* AObject);
    virtual void InsertObject(Integer Index, const String& S, TObject* AObject) = 0;
    virtual void Delete(Integer Index) = 0;
    virtual void Clear() = 0;

    Integer Count() const { return GetCount(); }
    String Strings(Integer Index) const { return Get(Index); }
    TObject* Objects(Integer Index) const { return GetObject(Index); }
    String operator[](Integer Index) const { return Get(Index); }

    virtual Integer Add(const String& S);
    virtual Integer AddObject(const String& S, TObject* AObject);
    Integer AddPair(const String& Name, const String& Value);
    void Append(const String& S) { Add(S); }
    virtual void AddStrings(const TStrings& Strings);
    void AddStrings(const std::vector<String>& Strings);
    void Insert(Integer Index, const String& S) { InsertObject(Index, S, nullptr); }
    virtual void Exchange(Integer Index1, Integer Index2);
    virtual void Move(Integer CurIndex, Integer NewIndex);

    // Searches compare with CompareStrings: case-insensitive unless a list says otherwise.
    virtual Integer IndexOf(const String& S) const;
    Integer IndexOfObject(const TObject* AObject) const;
    Integer IndexOfName(const String& Name) const;

    // "name=value" lines (the separator is NameValueSeparator).
    String Names(Integer Index) const;
    String ValueFromIndex(Integer Index) const;
    void SetValueFromIndex(Integer Index, const String& Value);
    String Values(const String& Name) const;
    // An empty value removes the line; an unknown name appends one.
    void SetValues(const String& Name, const String& Value);
    Char GetNameValueSeparator() const { return fNameValueSeparator; }
    void SetNameValueSeparator(Char Value) { fNameValueSeparator = Value; }

    // Every line followed by LineBreak; setting splits on CR LF, LF and CR.
    virtual String GetText() const;
    virtual void SetText(StringView Value);
    const String& GetLineBreak() const { return fLineBreak; }
    void SetLineBreak(const String& Value) { fLineBreak = Value; }

    // Delimited form: an item holding a blank, control character, the delimiter or the
    // quote is quoted, with inner quotes doubled; so is an empty item that would vanish
    // (a lone one, or any while a blank delimits). Unless StrictDelimiter, blanks outside
    // quotes also separate items when reading.
    String GetDelimitedText() const;
    void SetDelimitedText(StringView Value);
    String GetCommaText() const;
    void SetCommaText(StringView Value);
    Char GetDelimiter() const { return fDelimiter; }
    void SetDelimiter(Char Value) { fDelimiter = Value; }
    Char GetQuoteChar() const { return fQuoteChar; }
    void SetQuoteChar(Char Value) { fQuoteChar = Value; }
    bool GetStrictDelimiter() const { return fStrictDelimiter; }
    void SetStrictDelimiter(bool Value) { fStrictDelimiter = Value; }

    void BeginUpdate();
    void EndUpdate();
    Integer UpdateCount() const { return fUpdateCount; }

    void Assign(const TPersistent& Source) override;
    bool Equals(const TStrings& Other) const;
    std::vector<String> ToVector() const;

    // Reading takes the encoding from the byte-order mark; saving writes in the encoding
    // last read (UTF-8 without a mark for a list never loaded). Errors raise EInOutError.
    void LoadFromFile(const String& FileName);
    void LoadFromFile(const std::string& FileName) { LoadFromFile(LocalPath(FileName)); }
    void SaveToFile(const String& FileName) const;
    void SaveToFile(const std::string& FileName) const { SaveToFile(LocalPath(FileName)); }
    TTextEncoding GetEncoding() const { return fEncoding; }
    void SetEncoding(TTextEncoding Value) { fEncoding = Value; }

    // <0, 0, >0 like a three-way comparison.
    virtual int CompareStrings(StringView A, StringView B) const;

protected:
    // Called when updating starts (true) and ends (false).
    virtual void SetUpdateState(bool Updating) {}
    [[noreturn]] void Error(const char* What) const;
    void CheckIndex(Integer Index, bool AllowCount = false) const;

private:
    String DelimitedText(Char Delimiter, Char Quote) const;
    void SetDelimited(StringView Value, Char Delimiter, Char Quote);

    Integer fUpdateCount = 0;
    Char fNameValueSeparator = u'=';
    Char fDelimiter = u',';
    Char fQuoteChar = u'"';
    bool fStrictDelimiter = false;
    String fLineBreak = u"\n";
    mutable TTextEncoding fEncoding = teUTF8;
};

enum TDuplicates : Byte { dupIgnore, dupAccept, dupError };

class TStringList;
using TStringListSortCompare = std::function<int(const TStringList& List, Integer Index1, Integer Index2)>;

class TStringList : public TStrings {
public:
    TStringList() = default;
    explicit TStringList(bool OwnsObjects) : fOwnsObjects(OwnsObjects) {}
    ~TStringList() override;

    Integer GetCount() const override { return static_cast<Integer>(fList.size()); }
    String Get(Integer Index) const override;
    TObject* GetObject(Integer Index) const override;
    void Put(Integer Index, const String& S) override;
    void PutObject(Integer Index, TObject* AObject) override;
    void InsertObject(Integer Index, const String& S, TObject* AObject) override;
    void Delete(Integer Index) override;
    void Clear() override;
    Integer AddObject(const String& S, TObject* AObject) override;
    void Exchange(Integer Index1, Integer Index2) override;
    void Move(Integer CurIndex, Integer NewIndex) override;
    Integer IndexOf(const String& S) const override;
    int CompareStrings(StringView A, StringView B) const override;

    // Binary search of a sorted list: true when found; Index is the first match or the
    // place where S would go.
    virtual bool Find(const String& S, Integer& Index) const;
    virtual void Sort();
    void CustomSort(const TStringListSortCompare& Compare);

    bool GetSorted() const { return fSorted; }
    void SetSorted(bool Value);
    TDuplicates GetDuplicates() const { return fDuplicates; }
    void SetDuplicates(TDuplicates Value) { fDuplicates = Value; }
    bool GetCaseSensitive() const { return fCaseSensitive; }
    void SetCaseSensitive(bool Value);
    bool GetOwnsObjects() const { return fOwnsObjects; }
    void SetOwnsObjects(bool Value) { fOwnsObjects = Value; }

    const TNotifyEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }
    const TNotifyEvent& GetOnChanging() const { return fOnChanging; }
    void SetOnChanging(TNotifyEvent Value) { fOnChanging = std::move(Value); }

protected:
    void SetUpdateState(bool Updating) override;
    virtual void Changed();
    virtual void Changing();

private:
    struct Item {
        String S;
        TObject* Obj = nullptr;
    };
    void InsertItem(Integer Index, const String& S, TObject* AObject);
    void FreeObject(TObject* AObject);

    std::vector<Item> fList;
    bool fSorted = false;
    bool fCaseSensitive = false;
    bool fOwnsObjects = false;
    TDuplicates fDuplicates = dupIgnore;
    TNotifyEvent fOnChange;
    TNotifyEvent fOnChanging;
};

// -- Collections: a list that owns its items; an item knows its collection and index.

class TCollection;

class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* Collection);
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* GetCollection() const { return fCollection; }
    // Moves the item to another collection (or none, then the caller owns it).
    virtual void SetCollection(TCollection* Value);
    Integer GetIndex() const;
    virtual void SetIndex(Integer Value);
    Integer GetID() const { return fID; }
    virtual String GetDisplayName() const;

protected:
    // Tells the collection that this item (or, with AllItems, every item) changed.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* fCollection = nullptr;
    Integer fID = 0;
};

enum TCollectionNotification : Byte { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
public:
    using TItemFactory = std::function<TCollectionItem*(TCollection* Collection)>;
    template <typename T>
    static TItemFactory ItemClass()
    {
        return [](TCollection* c) -> TCollectionItem* { return new T(c); };
    }

    explicit TCollection(TItemFactory ItemFactory);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    Integer Count() const { return static_cast<Integer>(fItems.size()); }
    Integer GetCount() const { return Count(); }
    TCollectionItem* Items(Integer Index) const { return GetItem(Index); }
    TCollectionItem* GetItem(Integer Index) const;
    // Assigns Value's state to the item at Index.
    void SetItem(Integer Index, const TCollectionItem& Value);
    TCollectionItem* FindItemID(Integer ID) const;

    // A new item from the item factory; EInvalidOperation when there is no factory or it
    // makes no item.
    TCollectionItem* Add();
    TCollectionItem* Insert(Integer Index);
    void Delete(Integer Index);
    void Clear();
    void Exchange(Integer Index1, Integer Index2);

    void BeginUpdate();
    void EndUpdate();
    Integer UpdateCount() const { return fUpdateCount; }

    // Rebuilds this collection as a copy of Source, item by item through Assign.
    void Assign(const TPersistent& Source) override;

    const TNotifyEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }

protected:
    // Item is the changed item, or null when the collection as a whole changed.
    virtual void Update(TCollectionItem* Item);
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action) {}
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);
    void ItemChanged(TCollectionItem* Item);

    TItemFactory fItemFactory;
    std::vector<TCollectionItem*> fItems;
    Integer fNextID = 0;
    Integer fUpdateCount = 0;
    TNotifyEvent fOnChange;
};

// A collection of one item type with typed access.
template <typename T>
class TCollectionOf : public TCollection {
public:
    TCollectionOf() : TCollection(ItemClass<T>()) {}
    T* Add() { return static_cast<T*>(TCollection::Add()); }
    T* Insert(Integer Index) { return static_cast<T*>(TCollection::Insert(Index)); }
    T* Items(Integer Index) const { return static_cast<T*>(TCollection::GetItem(Index)); }
};

} // namespace tarvik
