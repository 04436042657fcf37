/*
 * Turns an INI accessor into a list of sections, each holding its keys and values in the order the
 * accessor lists them. On the way it checks that the listing calls agree with the lookup calls.
 * CheckSameModel then compares two such lists and fails with both shown when they differ.
 */
#pragma once
// What an INI-style accessor shows through its reading calls, in its order: sections,
// their keys and values. Two models are equal when a reader sees the same settings.
#include "FuzzSupport.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include <utility>
#include <vector>

namespace tarvik::fuzz {

struct TIniSection {
    String Name;
    std::vector<std::pair<String, String>> Entries;
    bool operator==(const TIniSection&) const = default;
};
using TIniModel = std::vector<TIniSection>;

inline TIniModel ReadModel(TCustomIniFile& ini)
{
    TIniModel model;
    TStringList sections, keys, values;
    ini.ReadSections(sections);
    for (Integer s = 0; s < sections.Count(); ++s) {
        TIniSection section{sections[s], {}};
        ini.ReadSection(section.Name, keys);
        ini.ReadSectionValues(section.Name, values);
        CheckEqual(values.Count(), keys.Count(), "ReadSectionValues and ReadSection of " + Show(section.Name));
        for (Integer k = 0; k < keys.Count(); ++k) {
            // A missing key would give this default. The ReadSectionValues check below would then
            // fail unless the stored value really is that text.
            String value = ini.ReadString(section.Name, keys[k], u"\uFFFF-missing");
            Check(ini.ValueExists(section.Name, keys[k]), "a listed key does not exist: " + Show(keys[k]));
            // Line k of ReadSectionValues must pair with key k of ReadSection: key "a" with value
            // "1" must be listed as "a=1".
            CheckEqual(values[k], keys[k] + u"=" + value, "ReadSectionValues line");
            section.Entries.emplace_back(keys[k], value);
        }
        Check(ini.SectionExists(section.Name), "a listed section does not exist: " + Show(section.Name));
        model.push_back(std::move(section));
    }
    return model;
}

inline std::string Show(const TIniModel& m)
{
    std::string out;
    for (const TIniSection& s : m) {
        out += "[" + Show(s.Name) + "]";
        for (const auto& [k, v] : s.Entries) out += " " + Show(k) + "=" + Show(v);
        out += "; ";
    }
    return out;
}

inline void CheckSameModel(const TIniModel& got, const TIniModel& want, const std::string& what)
{
    // The defaulted equality compares names and entries in order, so the same settings listed in
    // another order count as different.
    if (got == want) return;
    Fail(what + "\n  got:  " + Show(got) + "\n  want: " + Show(want));
}

} // namespace tarvik::fuzz
