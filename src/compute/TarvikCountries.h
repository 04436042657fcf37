#pragma once
// The process-wide country table, read from the XML data file that ships beside the
// program ("nuvcountry.xml"), and the lookups on it.
#include "platform/rtl/Types.h"
#include <vector>

namespace tarvik {

struct TNuvCountryRec {
    String ISOA2;       // two-letter code
    String DisplayName; // name shown in lists
    String ISOA3;       // three-letter code
    Word ISOCode = 0;   // numeric code
    String FormalName;
    String Capital;
    Int64 Population = 0;
    Word PhCode = 0; // international dialling code
    double Area = 0;
    bool Deleted = false; // hidden from lists

    bool operator==(const TNuvCountryRec&) const = default;
};

// A growable array of records, indexed from 0.
class TNuvCountryList {
public:
    Integer Count() const { return static_cast<Integer>(fItems.size()); }
    bool Empty() const { return fItems.empty(); }
    // Raise EListError for an index outside the list.
    TNuvCountryRec& Items(Integer Index);
    const TNuvCountryRec& Items(Integer Index) const;
    TNuvCountryRec& operator[](Integer Index) { return Items(Index); }
    const TNuvCountryRec& operator[](Integer Index) const { return Items(Index); }
    Integer Add(const TNuvCountryRec& Rec);
    void Delete(Integer Index);
    void Clear() { fItems.clear(); }
    void Swap(TNuvCountryList& Other) noexcept { fItems.swap(Other.fItems); }

    auto begin() { return fItems.begin(); }
    auto end() { return fItems.end(); }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

private:
    std::vector<TNuvCountryRec> fItems;
};

// Empty at start-up; filled by whichever loader runs first.
extern TNuvCountryList CountryTable;

// Replaces List's contents with the records of the file FName, in file order. A missing
// file gives an empty list; a file that cannot be read raises EInOutError and leaves List
// as it was. Numbers in the file are plain ("17100715", "41850.5"), whatever the locale.
void LoadCountries(TNuvCountryList& List, const String& FName);

// Index of the first record whose DisplayName (ISOA2) equals the text, ignoring case by
// the user's locale rules; -1 when there is none.
Integer CountryIndexByName(const TNuvCountryList& List, StringView Name);
Integer CountryIndexByISOA2(const TNuvCountryList& List, StringView Code);

} // namespace tarvik
