#pragma once
// The country picker: the countries of the process-wide CountryTable by display name,
// sorted, each item carrying its record's index in the table. It tells which country is
// current: its record, index, display name and two-letter code.
#include "compute/TarvikCountries.h"
#include "editors/TarvikComboBox.h"

namespace tarvik {

// The data file's name, as the program looks for it in the current folder.
String CountryFileName();
// The data file in the install folder: the folder the install key names ("XMLDir"),
// else the program's own folder, where the file is installed beside it.
String InstallCountryFile();
// Reads the country table again, from the current folder's data file, else the install
// folder's. A file that is missing, cannot be read or holds no country leaves the table
// as it is: false then.
bool ReloadCountryTable();

class TNuvCountryComboBox : public TNuvCustomComboBox {
public:
    // With an empty country table, loads it from the install folder's data file.
    explicit TNuvCountryComboBox(TComponent* AOwner = nullptr);
    ~TNuvCountryComboBox() override;

    // Fills the list from the country table and selects the current country.
    void LoadItems() override;
    // A selection made from code: the current country follows it too.
    void SetItemIndex(Integer Value) override;

    // The current country's index in CountryTable, -1 for none.
    Integer GetElementNo() const { return CurrentIndex(); }
    // A copy of the current record; an empty record when there is none.
    TNuvCountryRec GetCountry() const;
    String GetDisplayName() const;
    // Makes the country of that name (any letter case) current; none when no record
    // has it, which empties the text.
    void SetDisplayName(const String& Value);
    String GetISOA2() const;
    void SetISOA2(const String& Value);

    bool ListOnly() const override { return true; }

protected:
    void Change() override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    // fCurrItem when it still names a record of the table (which may have been reloaded).
    Integer CurrentIndex() const;
    Integer ItemOfElement(Integer Element) const;
    void FillCountryItems();
    void ShowCurrentCountry();
    void SyncCurrentItem();

    Integer fCurrItem = -1;
};

} // namespace tarvik
