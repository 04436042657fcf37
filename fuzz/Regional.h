/*
 * Builds, once, a fixed list of TFormatSettings records that the fuzz targets pick from by index.
 * MakeRegionalRecords fills each record field by field. Some records start from the English US
 * settings and the others from a default-constructed record, so any field a record does not set
 * keeps that starting value. RegionalRecords keeps the list in a function-local static and hands
 * out a reference to it, so every caller sees the same records in the same order.
 */
#pragma once
// Regional records made by hand for the date and time targets: day-first, month-first
// and year-first orders, ".", ",", "-" and "/" as date separators, and month and day
// names in several languages and scripts. Every short date holds a four-digit year, so
// what the writers produce names one day only. New records go at the end, so that the
// record byte of a stored input keeps naming the same record.
#include "platform/rtl/FormatSettings.h"
#include <vector>

namespace tarvik::fuzz {

inline std::vector<TFormatSettings> MakeRegionalRecords()
{
    std::vector<TFormatSettings> all;
    all.push_back(EnglishUSFormatSettings()); // m/d/yyyy, 12-hour

    TFormatSettings de;
    de.DecimalSeparator = u',';
    de.ThousandSeparator = u'.';
    de.DateSeparator = u'.';
    de.ShortDateFormat = u"dd.mm.yyyy";
    de.LongDateFormat = u"dddd, d. mmmm yyyy";
    de.ShortTimeFormat = u"hh:nn";
    de.LongTimeFormat = u"hh:nn:ss";
    // No morning or afternoon markers; the time formats carry no ampm part either.
    de.TimeAMString = de.TimePMString = u"";
    de.LongMonthNames = {u"Januar", u"Februar", u"M\u00E4rz", u"April", u"Mai", u"Juni",
                         u"Juli", u"August", u"September", u"Oktober", u"November", u"Dezember"};
    de.ShortMonthNames = {u"Jan", u"Feb", u"M\u00E4r", u"Apr", u"Mai", u"Jun",
                          u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
    de.LongDayNames = {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"};
    de.ShortDayNames = {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"};
    all.push_back(de);

    TFormatSettings sv; // year first with "-"
    sv.DecimalSeparator = u',';
    // The thousand separator is a no-break space, which differs from both the "," decimal
    // separator and the "-" date separator.
    sv.ThousandSeparator = u'\u00A0';
    sv.DateSeparator = u'-';
    sv.ShortDateFormat = u"yyyy-mm-dd";
    sv.LongDateFormat = u"dddd d mmmm yyyy";
    sv.ShortTimeFormat = u"hh:nn";
    sv.LongTimeFormat = u"hh:nn:ss";
    sv.TimeAMString = u"fm";
    sv.TimePMString = u"em";
    sv.LongMonthNames = {u"januari", u"februari", u"mars", u"april", u"maj", u"juni",
                         u"juli", u"augusti", u"september", u"oktober", u"november", u"december"};
    sv.ShortMonthNames = {u"jan", u"feb", u"mar", u"apr", u"maj", u"jun",
                          u"jul", u"aug", u"sep", u"okt", u"nov", u"dec"};
    sv.LongDayNames = {u"s\u00F6ndag", u"m\u00E5ndag", u"tisdag", u"onsdag", u"torsdag", u"fredag", u"l\u00F6rdag"};
    sv.ShortDayNames = {u"s\u00F6n", u"m\u00E5n", u"tis", u"ons", u"tor", u"fre", u"l\u00F6r"};
    all.push_back(sv);

    TFormatSettings cs; // one name is the start of another (June, July)
    cs.DecimalSeparator = u',';
    cs.ThousandSeparator = u'\u00A0';
    cs.DateSeparator = u'.';
    // Single d, m and h give fields without leading zeros, so 5 March 2024 is written "5.3.2024"
    // and hours below ten take one digit.
    cs.ShortDateFormat = u"d.m.yyyy";
    cs.LongDateFormat = u"dddd d. mmmm yyyy";
    cs.ShortTimeFormat = u"h:nn";
    cs.LongTimeFormat = u"h:nn:ss";
    // Both markers end in ".", the same character as this record's date separator.
    cs.TimeAMString = u"dop.";
    cs.TimePMString = u"odp.";
    cs.LongMonthNames = {u"leden", u"\u00FAnor", u"b\u0159ezen", u"duben", u"kv\u011Bten", u"\u010Derven",
                         u"\u010Dervenec", u"srpen", u"z\u00E1\u0159\u00ED", u"\u0159\u00EDjen", u"listopad", u"prosinec"};
    cs.ShortMonthNames = {u"led", u"\u00FAno", u"b\u0159e", u"dub", u"kv\u011B", u"\u010Dvn",
                          u"\u010Dvc", u"srp", u"z\u00E1\u0159", u"\u0159\u00EDj", u"lis", u"pro"};
    cs.LongDayNames = {u"ned\u011Ble", u"pond\u011Bl\u00ED", u"\u00FAter\u00FD", u"st\u0159eda",
                       u"\u010Dtvrtek", u"p\u00E1tek", u"sobota"};
    cs.ShortDayNames = {u"ne", u"po", u"\u00FAt", u"st", u"\u010Dt", u"p\u00E1", u"so"};
    all.push_back(cs);

    TFormatSettings fr; // "," as the date separator
    // Here "." is the decimal separator and "," the date separator, the reverse of the de record.
    fr.DecimalSeparator = u'.';
    fr.ThousandSeparator = u'\u202F';
    fr.DateSeparator = u',';
    fr.ShortDateFormat = u"dd,mm,yyyy";
    fr.LongDateFormat = u"dddd d mmmm yyyy";
    fr.ShortTimeFormat = u"hh:nn";
    fr.LongTimeFormat = u"hh:nn:ss";
    fr.TimeAMString = u"AM";
    fr.TimePMString = u"PM";
    fr.LongMonthNames = {u"janvier", u"f\u00E9vrier", u"mars", u"avril", u"mai", u"juin",
                         u"juillet", u"ao\u00FBt", u"septembre", u"octobre", u"novembre", u"d\u00E9cembre"};
    // The short names for March, May, June and August equal the long ones; the others are
    // abbreviations ending in ".".
    fr.ShortMonthNames = {u"janv.", u"f\u00E9vr.", u"mars", u"avr.", u"mai", u"juin",
                          u"juil.", u"ao\u00FBt", u"sept.", u"oct.", u"nov.", u"d\u00E9c."};
    fr.LongDayNames = {u"dimanche", u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi"};
    fr.ShortDayNames = {u"dim.", u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam."};
    all.push_back(fr);

    TFormatSettings ru;
    ru.DecimalSeparator = u',';
    ru.ThousandSeparator = u'\u00A0';
    ru.DateSeparator = u'.';
    ru.ShortDateFormat = u"dd.mm.yyyy";
    ru.LongDateFormat = u"d mmmm yyyy";
    ru.ShortTimeFormat = u"h:nn";
    ru.LongTimeFormat = u"h:nn:ss";
    ru.TimeAMString = ru.TimePMString = u"";
    ru.LongMonthNames = {u"\u044F\u043D\u0432\u0430\u0440\u044C", u"\u0444\u0435\u0432\u0440\u0430\u043B\u044C",
                         u"\u043C\u0430\u0440\u0442", u"\u0430\u043F\u0440\u0435\u043B\u044C", u"\u043C\u0430\u0439",
                         u"\u0438\u044E\u043D\u044C", u"\u0438\u044E\u043B\u044C", u"\u0430\u0432\u0433\u0443\u0441\u0442",
                         u"\u0441\u0435\u043D\u0442\u044F\u0431\u0440\u044C", u"\u043E\u043A\u0442\u044F\u0431\u0440\u044C",
                         u"\u043D\u043E\u044F\u0431\u0440\u044C", u"\u0434\u0435\u043A\u0430\u0431\u0440\u044C"};
    ru.ShortMonthNames = {u"\u044F\u043D\u0432", u"\u0444\u0435\u0432", u"\u043C\u0430\u0440", u"\u0430\u043F\u0440",
                          u"\u043C\u0430\u0439", u"\u0438\u044E\u043D", u"\u0438\u044E\u043B", u"\u0430\u0432\u0433",
                          u"\u0441\u0435\u043D", u"\u043E\u043A\u0442", u"\u043D\u043E\u044F", u"\u0434\u0435\u043A"};
    ru.LongDayNames = {u"\u0432\u043E\u0441\u043A\u0440\u0435\u0441\u0435\u043D\u044C\u0435",
                       u"\u043F\u043E\u043D\u0435\u0434\u0435\u043B\u044C\u043D\u0438\u043A",
                       u"\u0432\u0442\u043E\u0440\u043D\u0438\u043A", u"\u0441\u0440\u0435\u0434\u0430",
                       u"\u0447\u0435\u0442\u0432\u0435\u0440\u0433", u"\u043F\u044F\u0442\u043D\u0438\u0446\u0430",
                       u"\u0441\u0443\u0431\u0431\u043E\u0442\u0430"};
    ru.ShortDayNames = {u"\u0432\u0441", u"\u043F\u043D", u"\u0432\u0442", u"\u0441\u0440",
                        u"\u0447\u0442", u"\u043F\u0442", u"\u0441\u0431"};
    all.push_back(ru);

    TFormatSettings zh; // year first, markers in front of the time; 一月 lies inside 十一月
    // Decimal and thousand separators are not set here, so this record keeps those of a
    // default-constructed TFormatSettings.
    zh.DateSeparator = u'/';
    zh.ShortDateFormat = u"yyyy/m/d";
    zh.LongDateFormat = u"yyyy mmmm d dddd";
    // The ampm part stands before the hour, so the morning or afternoon marker is written ahead of
    // the time.
    zh.ShortTimeFormat = u"ampmh:nn";
    zh.LongTimeFormat = u"ampmh:nn:ss";
    zh.TimeAMString = u"\u4E0A\u5348";
    zh.TimePMString = u"\u4E0B\u5348";
    // Entries 10 and 11 are two characters: entry 9 followed by entry 0 or entry 1. Since all long
    // names share the same suffix, the long names of months 1 and 2 are the ends of those of
    // months 11 and 12.
    const char16_t* digits[] = {u"\u4E00", u"\u4E8C", u"\u4E09", u"\u56DB", u"\u4E94", u"\u516D",
                                u"\u4E03", u"\u516B", u"\u4E5D", u"\u5341", u"\u5341\u4E00", u"\u5341\u4E8C"};
    for (int m = 0; m < 12; ++m) {
        zh.LongMonthNames[m] = String(digits[m]) + u"\u6708";
        // Short names are ASCII digits before the same suffix. For m below 9 it is one digit, '1'
        // + m, so m = 0 gives "1". From m = 9 on it is "1" followed by '0' + m - 9, so m = 9 gives
        // "10" and m = 11 gives "12".
        zh.ShortMonthNames[m] = (m < 9 ? String(1, static_cast<Char>(u'1' + m)) : String(u"1") + static_cast<Char>(u'0' + m - 9)) + u"\u6708";
    }
    // Entries 1 to 6 equal entries 0 to 5 of the digits list; only entry 0, for the first day name
    // (Sunday, as in the other records), differs.
    const char16_t* days[] = {u"\u65E5", u"\u4E00", u"\u4E8C", u"\u4E09", u"\u56DB", u"\u4E94", u"\u516D"};
    for (int d = 0; d < 7; ++d) {
        // Long day names put a two-character prefix before the day, short names a one-character
        // one.
        zh.LongDayNames[d] = String(u"\u661F\u671F") + days[d];
        zh.ShortDayNames[d] = String(u"\u5468") + days[d];
    }
    all.push_back(zh);

    // Copying the English US record keeps its separators and its month and day names; only the
    // date and time formats and the markers change.
    TFormatSettings gb = EnglishUSFormatSettings(); // English names, day first
    gb.ShortDateFormat = u"dd/mm/yyyy";
    gb.LongDateFormat = u"dddd, d mmmm yyyy";
    gb.ShortTimeFormat = u"hh:nn";
    gb.LongTimeFormat = u"hh:nn:ss";
    // Lower-case markers, unlike the upper-case AM and PM of the fr record.
    gb.TimeAMString = u"am";
    gb.TimePMString = u"pm";
    all.push_back(gb);

    TFormatSettings nl; // short weekday names inside month names (ma, maart)
    nl.DecimalSeparator = u',';
    nl.ThousandSeparator = u'.';
    nl.DateSeparator = u'-';
    nl.ShortDateFormat = u"dd-mm-yyyy";
    nl.LongDateFormat = u"dddd d mmmm yyyy";
    nl.ShortTimeFormat = u"hh:nn";
    nl.LongTimeFormat = u"hh:nn:ss";
    nl.TimeAMString = u"a.m.";
    nl.TimePMString = u"p.m.";
    nl.LongMonthNames = {u"januari", u"februari", u"maart", u"april", u"mei", u"juni",
                         u"juli", u"augustus", u"september", u"oktober", u"november", u"december"};
    // As in fr, most short month names end in "."; "mei" equals its long name.
    nl.ShortMonthNames = {u"jan.", u"feb.", u"mrt.", u"apr.", u"mei", u"jun.",
                          u"jul.", u"aug.", u"sep.", u"okt.", u"nov.", u"dec."};
    nl.LongDayNames = {u"zondag", u"maandag", u"dinsdag", u"woensdag", u"donderdag", u"vrijdag", u"zaterdag"};
    nl.ShortDayNames = {u"zo", u"ma", u"di", u"wo", u"do", u"vr", u"za"};
    all.push_back(nl);
    return all;
}

inline const std::vector<TFormatSettings>& RegionalRecords()
{
    // Initialised on the first call only; later calls return the same vector, so an index into it
    // names the same record for the whole run.
    static const std::vector<TFormatSettings> all = MakeRegionalRecords();
    return all;
}

} // namespace tarvik::fuzz
