#pragma once
// Three fixed time zones in place of the machine's, while in scope: the tests of the
// time-zone picker then read the same list everywhere.
#include "platform/rtl/TimeZoneSource.h"
#include <vector>

namespace tarvik::test {

struct ZoneTable {
    ZoneTable()
    {
        auto zone = [](const char16_t* Id, const char16_t* Name, Integer Bias) {
            TTimeZoneRecord r;
            r.Id = Id;
            r.DisplayName = Name;
            r.Bias = Bias;
            return r;
        };
        const std::vector<TTimeZoneRecord> table{zone(u"Asia/Tokyo", u"(GMT+09:00) Tokyo", -540),
                                                 zone(u"Europe/Amsterdam", u"(GMT+01:00) Amsterdam", -60),
                                                 zone(u"America/New_York", u"(GMT-05:00) New York", 300)};
        Previous = SetTimeZoneSource({[table] { return table; }, {}});
    }
    ~ZoneTable() { SetTimeZoneSource(Previous); }
    ZoneTable(const ZoneTable&) = delete;
    ZoneTable& operator=(const ZoneTable&) = delete;
    TTimeZoneSource Previous;
};

} // namespace tarvik::test
