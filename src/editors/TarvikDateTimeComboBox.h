#pragma once
// Pickers of a month, a weekday and a time zone. The month and weekday pickers list
// numbers or regional names; the time-zone picker lists the system's zones west to east
// by display name, from a table built once and shared by every picker.
#include "compute/TarvikTimeZones.h"
#include "editors/TarvikComboBox.h"
#include <memory>

namespace tarvik {

// ============================================================================
// TNuvMonthComboBox: its value is the month 1..12 (0 for none). Once the list is loaded
// the value is the selected item; before that, the stored month.
class TNuvMonthComboBox : public TNuvCustomComboBox {
public:
    explicit TNuvMonthComboBox(TComponent* AOwner = nullptr);

    Word GetMonth();
    // Values above 12 are ignored (the text is shown again).
    void SetMonth(Word Value);
    String GetMonthShort();
    // Selects the month the text names (none when it names none).
    void SetMonthShort(const String& Value);
    String GetMonthLong();
    void SetMonthLong(const String& Value);
    TNuvMonthFormatType GetMonthFormat() const { return fMonthFormat; }
    void SetMonthFormat(TNuvMonthFormatType Value);
    void Today();

    void LoadItems() override;
    bool ListOnly() const override { return true; }

protected:
    // A typed number 1..12 names its month.
    Integer ItemOfText(const String& Text) override;
    void Change() override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;
    void ClearChoice() override;

private:
    void StoreMonth(Word Value);
    void ShowValue();

    Word fMonth = 0;
    TNuvMonthFormatType fMonthFormat = emfLongMonth;
    String fMonthShort, fMonthLong;
};

// ============================================================================
// TNuvDOWComboBox: its value is the weekday 1..7 (0 for none), 1 = Sunday, or 1 = Monday
// with ISO8601 (the named list then runs Monday to Sunday).
class TNuvDOWComboBox : public TNuvCustomComboBox {
public:
    explicit TNuvDOWComboBox(TComponent* AOwner = nullptr);

    Word GetDOW();
    // Values above 7 are ignored.
    void SetDOW(Word Value);
    String GetDOWShort();
    // A text that names no weekday selects none.
    void SetDOWShort(const String& Value);
    String GetDOWLong();
    void SetDOWLong(const String& Value);
    TNuvDOWFormatType GetDOWFormat() const { return fDOWFormat; }
    void SetDOWFormat(TNuvDOWFormatType Value);
    bool GetISO8601() const { return fISO8601; }
    // The number stays; it names another weekday in the new numbering.
    void SetISO8601(bool Value);
    void Today();

    void LoadItems() override;
    bool ListOnly() const override { return true; }

protected:
    // A typed number 1..7 names its weekday.
    Integer ItemOfText(const String& Text) override;
    void Change() override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;
    void ClearChoice() override;

private:
    void StoreDOW(Word Value);
    void ShowValue();
    Word DOWOfName(const String& Text) const;

    Word fDOW = 0;
    TNuvDOWFormatType fDOWFormat = edfLongDOW;
    String fDOWShort, fDOWLong;
    bool fISO8601 = false;
};

// ============================================================================
// TNuvTZComboBox: the selected zone (none at first) and its fields.
class TNuvTZComboBox : public TNuvCustomComboBox {
public:
    explicit TNuvTZComboBox(TComponent* AOwner = nullptr);

    // The fields of the selected zone; empty text, 0 or false when none.
    String GetDisplayName() const;
    String GetKeyName() const;
    String GetStandardName() const;
    String GetDaylightName() const;
    Integer GetBIAS() const;
    Integer GetStandardBIAS() const;
    Integer GetDaylightBIAS() const;
    bool GetUseDaylightTime() const;
    // The daylight-saving changes as text; "N/A" for a zone without them.
    String GetStandardDate() const;
    String GetDaylightDate() const;
    TNuvTimeZoneInfo GetAsTimeZoneInfo() const;
    TSystemTime GetStandardSystemTime() const;
    TSystemTime GetDaylightSystemTime() const;
    // Select the first zone whose field equals the text ignoring case, or none.
    void SetDisplayName(const String& Value);
    void SetKeyName(const String& Value);
    void SetStandardName(const String& Value);
    void SetDaylightName(const String& Value);

    // Switching it on selects the system's zone (none when it is not listed).
    bool GetUseLocal() const { return fUseLocal; }
    void SetUseLocal(bool Value);
    // Replaces "GMT" in the display names.
    const String& GetGMTStr() const { return fGMTStr; }
    void SetGMTStr(const String& Value);

    // The zones listed, west to east.
    const TNuvTimeZoneArray& Zones() const { return *fZones; }
    Integer CurrentIndex() const { return fCurrItem; }

    void LoadItems() override;
    bool ListOnly() const override { return true; }

protected:
    // Typed text that is no display name may name a zone by its id ("Asia/Tokyo") or by
    // its display name without the offset.
    Integer ItemOfText(const String& Text) override;
    void Change() override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;
    void ClearChoice() override;

private:
    const TNuvTimeZoneInfo* Current() const;
    void SelectZone(Integer Index);
    void ShowCurrent();
    void ReloadZones();

    std::shared_ptr<const TNuvTimeZoneArray> fZones;
    Integer fCurrItem = -1;
    bool fUseLocal = false;
    String fGMTStr = u"GMT";
};

} // namespace tarvik
