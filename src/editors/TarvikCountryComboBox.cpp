/*
 * Loads the process-wide country table from a data file and lists it in a combo box, sorted by
 * display name. Each item carries its record's table index as its object. The current country is
 * kept in fCurrItem as a table index, not a list position, so it survives a refill of the list.
 * Setting by name or code goes from fCurrItem to the list: ShowCurrentCountry, then ValueNotice. A
 * selection goes the other way, from the item's object to fCurrItem, through SyncCurrentItem.
 */
#include "editors/TarvikCountryComboBox.h"
#include "appearance/TarvikFolders.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include <QComboBox>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace tarvik {

String CountryFileName()
{
    return u"nuvcountry.xml";
}

String InstallCountryFile()
{
    String folder;
    try {
        folder = GetXMLFolder(5);
    } catch (const Exception&) {
        folder.clear(); // an install key that cannot be read names no folder
    }
    if (folder.empty()) folder = ExpandFolderMacros(Msg(TNuvMsg::MacroAppDir) + u"\\");
    AddTrailingBackslash(folder);
    return folder + CountryFileName();
}

bool ReloadCountryTable()
{
    String file = CountryFileName();
    // The current folder's file is tried first, then the install folder's.
    if (!FileExists(file)) file = InstallCountryFile();
    if (!FileExists(file)) return false;
    // The file is read into a separate list, and CountryTable is swapped only after a successful,
    // non-empty read. A failure therefore never leaves the table half-filled.
    TNuvCountryList fresh;
    try {
        LoadCountries(fresh, file);
    } catch (const Exception&) {
        return false; // unreadable: the countries already known stay
    }
    if (fresh.Empty()) return false;
    CountryTable.Swap(fresh);
    return true;
}

// ============================================================================
// TNuvCountryComboBox

TNuvCountryComboBox::TNuvCountryComboBox(TComponent* AOwner) : TNuvCustomComboBox(AOwner)
{
    SetWidth(200);
    // Only an empty table is loaded here; a table already filled (by another combo or by
    // ReloadCountryTable) is shared as it is.
    if (CountryTable.Empty()) {
        const String file = InstallCountryFile();
        try {
            if (FileExists(file)) LoadCountries(CountryTable, file);
        } catch (const Exception&) {
            // An unreadable file leaves the table, and the list, empty.
        }
    }
}

TNuvCountryComboBox::~TNuvCountryComboBox()
{
    BeginDestroy();
}

Integer TNuvCountryComboBox::CurrentIndex() const
{
    // After a reload to a shorter table an old index falls out. For example, fCurrItem 12 with 10
    // records gives -1.
    return fCurrItem >= 0 && fCurrItem < CountryTable.Count() ? fCurrItem : -1;
}

Integer TNuvCountryComboBox::ItemOfElement(Integer Element) const
{
    if (Element < 0) return -1;
    const TStrings* items = GetItems();
    // A linear search by stored table index. It returns -1 for a record that has no item, such as
    // a deleted one.
    for (Integer i = 0, n = items->Count(); i < n; ++i)
        if (reinterpret_cast<std::intptr_t>(items->GetObject(i)) == Element) return i;
    return -1;
}

void TNuvCountryComboBox::FillCountryItems()
{
    struct Entry {
        String Name;
        Integer Element;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(CountryTable.Count()));
    for (Integer i = 0, n = CountryTable.Count(); i < n; ++i)
        if (!CountryTable[i].Deleted) entries.push_back({CountryTable[i].DisplayName, i});
    // The order the sorted list keeps (its own comparison, file order among equals); the
    // list goes in at once rather than name by name.
    TStrings* items = GetItems();
    // The sort uses the list's own CompareStrings, so the order is the one the list would keep.
    // stable_sort leaves equal names in table order.
    std::stable_sort(entries.begin(), entries.end(),
                     [items](const Entry& A, const Entry& B) { return items->CompareStrings(A.Name, B.Name) < 0; });
    QStringList names;
    names.reserve(static_cast<qsizetype>(entries.size()));
    for (const Entry& e : entries) names.append(QString::fromStdU16String(e.Name));
    // Signals are blocked while the items are rebuilt, so no change is reported. The previous
    // blocking state is restored afterwards.
    const bool blocked = blockSignals(true);
    items->Clear();
    insertItems(0, names);
    for (std::size_t i = 0; i < entries.size(); ++i)
        items->PutObject(static_cast<Integer>(i), reinterpret_cast<TObject*>(static_cast<std::intptr_t>(entries[i].Element)));
    setCurrentIndex(-1);
    blockSignals(blocked);
}

void TNuvCountryComboBox::ShowCurrentCountry()
{
    const Integer current = CurrentIndex();
    // A current country that is not listed (deleted) selects nothing and stays current.
    if (IsLoaded()) TNuvCustomComboBox::SetItemIndex(ItemOfElement(current));
    // The text is set even before loading, when no item is selected.
    SetText(current < 0 ? String() : CountryTable[current].DisplayName);
}

void TNuvCountryComboBox::LoadItems()
{
    FillCountryItems();
    ShowCurrentCountry();
}

TNuvCountryRec TNuvCountryComboBox::GetCountry() const
{
    const Integer current = CurrentIndex();
    return current < 0 ? TNuvCountryRec{} : CountryTable[current];
}

String TNuvCountryComboBox::GetDisplayName() const
{
    const Integer current = CurrentIndex();
    return current < 0 ? String() : CountryTable[current].DisplayName;
}

void TNuvCountryComboBox::SetDisplayName(const String& Value)
{
    fCurrItem = CountryIndexByName(CountryTable, Value);
    ShowCurrentCountry();
    ValueNotice();
}

String TNuvCountryComboBox::GetISOA2() const
{
    const Integer current = CurrentIndex();
    return current < 0 ? String() : CountryTable[current].ISOA2;
}

void TNuvCountryComboBox::SetISOA2(const String& Value)
{
    fCurrItem = CountryIndexByISOA2(CountryTable, Value);
    ShowCurrentCountry();
    ValueNotice();
}

void TNuvCountryComboBox::SyncCurrentItem()
{
    const Integer index = GetItemIndex();
    // Maps the list position to the stored table index; no selection gives -1.
    fCurrItem = index < 0 ? -1 : static_cast<Integer>(reinterpret_cast<std::intptr_t>(GetItems()->GetObject(index)));
    ValueNotice();
}

void TNuvCountryComboBox::SetItemIndex(Integer Value)
{
    TNuvCustomComboBox::SetItemIndex(Value);
    SyncCurrentItem();
}

void TNuvCountryComboBox::Change()
{
    // A read-only combo snaps back to its item first; the current country follows it.
    if (!GetReadOnly()) SyncCurrentItem();
    TNuvCustomComboBox::Change();
    // Not while the combo is being destroyed.
    if (GetReadOnly() && !Destroying()) SyncCurrentItem();
}

} // namespace tarvik
