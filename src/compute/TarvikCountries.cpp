#include "compute/TarvikCountries.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikXML.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace tarvik {

TNuvCountryList CountryTable;

namespace {

void CheckIndex(Integer Index, Integer Count)
{
    if (Index < 0 || Index >= Count)
        throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

// The data file is the same in every locale: "." before decimals, no grouping. The
// conversions read the process-wide separators and raise switch, so they are set for
// the load and put back afterwards, also when an error passes through.
class FileNumberFormat {
public:
    FileNumberFormat()
        : fDecimal(FormatSettings.DecimalSeparator), fThousand(FormatSettings.ThousandSeparator),
          fRaise(RaiseFloatErrors)
    {
        FormatSettings.DecimalSeparator = u'.';
        FormatSettings.ThousandSeparator = u',';
        RaiseFloatErrors = false;
    }
    ~FileNumberFormat()
    {
        FormatSettings.DecimalSeparator = fDecimal;
        FormatSettings.ThousandSeparator = fThousand;
        RaiseFloatErrors = fRaise;
    }
    FileNumberFormat(const FileNumberFormat&) = delete;
    FileNumberFormat& operator=(const FileNumberFormat&) = delete;

private:
    Char fDecimal, fThousand;
    bool fRaise;
};

} // namespace

TNuvCountryRec& TNuvCountryList::Items(Integer Index)
{
    CheckIndex(Index, Count());
    return fItems[static_cast<std::size_t>(Index)];
}

const TNuvCountryRec& TNuvCountryList::Items(Integer Index) const
{
    CheckIndex(Index, Count());
    return fItems[static_cast<std::size_t>(Index)];
}

Integer TNuvCountryList::Add(const TNuvCountryRec& Rec)
{
    fItems.push_back(Rec);
    return Count() - 1;
}

void TNuvCountryList::Delete(Integer Index)
{
    CheckIndex(Index, Count());
    fItems.erase(fItems.begin() + Index);
}

void LoadCountries(TNuvCountryList& List, const String& FName)
{
    TNuvCountryList loaded;
    {
        TNuvXML xml(FName);
        FileNumberFormat numbers;
        Integer rootStart, rootEnd;
        xml.GetNextTokenRange(u"NuvCountries", rootStart, rootEnd);
        if (rootStart >= 0 && rootEnd >= 0) {
            xml.SetCurrentLine(rootStart);
            for (;;) {
                Integer s, e;
                xml.GetNextTokenRange(u"Country", s, e);
                if (s < rootStart || e > rootEnd || e < s) break;
                // The next search starts on this record's end line, where the next
                // record may begin; a record on one line is passed, or the search would
                // find it again forever.
                xml.SetCurrentLine(e == s ? e + 1 : e);
                TNuvCountryRec rec;
                auto leaf = [&](const char16_t* token) { return xml.GetFirstValue(token, s, e); };
                rec.ISOA2 = leaf(u"ISOA2").substr(0, 2);
                rec.DisplayName = leaf(u"DisplayName");
                rec.ISOA3 = leaf(u"ISOA3").substr(0, 3);
                rec.FormalName = leaf(u"FormalName");
                rec.Capital = leaf(u"Capital");
                rec.ISOCode = TextToWord(leaf(u"ISOCode"));
                rec.PhCode = TextToWord(leaf(u"PhCode"));
                rec.Population = TextToInt64(leaf(u"Population"));
                rec.Area = static_cast<double>(TextToFloat(leaf(u"Area")));
                loaded.Add(rec);
            }
        }
    }
    List.Swap(loaded);
}

Integer CountryIndexByName(const TNuvCountryList& List, StringView Name)
{
    for (Integer i = 0; i < List.Count(); ++i)
        if (LocaleSameText(List[i].DisplayName, Name)) return i;
    return -1;
}

Integer CountryIndexByISOA2(const TNuvCountryList& List, StringView Code)
{
    for (Integer i = 0; i < List.Count(); ++i)
        if (LocaleSameText(List[i].ISOA2, Code)) return i;
    return -1;
}

} // namespace tarvik
