#pragma once
// One case per link type, shared by every host's typed suite (the grid's here, the item
// delegate's in tests/qt): a new link joins by giving its LinkCase and one line in
// LinkTypes.
#include "LinkTestUtil.h"
#include "support/FixedZones.h"
#include <vector>

namespace tarvik::test {

// What each link type brings to the suite: a cell text that the link loads and writes
// back unchanged, keys that change it once loaded (the caret is wherever the editor
// puts it), and the cell text they give. The texts are ones the editor's exit
// processing leaves as they stand, so the cases hold whichever way the edit ends.
template <class TLink>
struct LinkCase;

template <>
struct LinkCase<TTarvikEditLink> {
    static constexpr const char16_t* Sample = u"abc";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"d");
    }
    static constexpr const char16_t* Changed = u"abcd";
};

template <>
struct LinkCase<TTestNumEditLink> {
    static constexpr const char16_t* Sample = u"42";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"x7"); // the x is filtered out
    }
    static constexpr const char16_t* Changed = u"427";
};

template <>
struct LinkCase<TTestPickLink> {
    static constexpr const char16_t* Sample = u"two";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"s");
    }
    static constexpr const char16_t* Changed = u"twos";
};

// The converting links: each editor's own format in and out.
template <>
struct LinkCase<TNuvPosEditLink> {
    static constexpr const char16_t* Sample = u"42";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"x-7"); // neither x nor - is a positive number's
    }
    static constexpr const char16_t* Changed = u"427";
};

template <>
struct LinkCase<TNuvIntEditLink> {
    static constexpr const char16_t* Sample = u"-42";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"7");
    }
    static constexpr const char16_t* Changed = u"-427";
};

template <>
struct LinkCase<TNuvFloatEditLink> {
    static constexpr const char16_t* Sample = u"1.5000";
    static void Change()
    {
        EditorForm::Key(VK_HOME);
        EditorForm::Type(u"2.");
    }
    static constexpr const char16_t* Changed = u"21.5000";
};

template <>
struct LinkCase<TNuvPercentEditLink> {
    static constexpr const char16_t* Sample = u"12.50%";
    static void Change()
    {
        EditorForm::Key(VK_HOME);
        EditorForm::Type(u"3");
    }
    static constexpr const char16_t* Changed = u"312.50%";
};

template <>
struct LinkCase<TNuvIPEditLink> {
    static constexpr const char16_t* Sample = u"10.0.0.1";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u".0"); // a fourth dot is refused
    }
    static constexpr const char16_t* Changed = u"10.0.0.10";
};

template <>
struct LinkCase<TNuvHexEditLink> {
    static constexpr const char16_t* Sample = u"000000FF";
    static void Change()
    {
        EditorForm::Key(VK_HOME);
        EditorForm::Key(VK_DELETE);
        EditorForm::Type(u"A");
    }
    static constexpr const char16_t* Changed = u"A00000FF";
};

template <>
struct LinkCase<TNuvLookUpComboBoxEditLink> {
    static constexpr const char16_t* Sample = u"abc";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"d");
    }
    static constexpr const char16_t* Changed = u"abcd";
};

// Families the project's font packages install; typing searches the sorted list.
template <>
struct LinkCase<TNuvFontComboBoxEditLink> {
    static constexpr const char16_t* Sample = u"DejaVu Sans";
    static void Change() { EditorForm::Type(u"Liberation"); }
    static constexpr const char16_t* Changed = u"Liberation Mono";
};

template <>
struct LinkCase<TNuvColorComboBoxEditLink> {
    static constexpr const char16_t* Sample = u"Red";
    static void Change() { EditorForm::Type(u"Yel"); }
    static constexpr const char16_t* Changed = u"Yellow";
};

// The country file installed beside the test programs, sorted by name.
template <>
struct LinkCase<TNuvCountryComboBoxEditLink> {
    static constexpr const char16_t* Sample = u"Germany";
    static void Change() { EditorForm::Key(VK_DOWN); }
    static constexpr const char16_t* Changed = u"Ghana";
};

// The date and time links: English settings, so that the samples are what the editors
// write; the time-zone link lists a fixed table.
struct EnglishWorld {
    EnglishWorld() { UseEnglishFormat(); }
};

template <>
struct LinkCase<TNuvDateEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"6/15/2011";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Key(VK_BACK);
        EditorForm::Type(u"2");
    }
    static constexpr const char16_t* Changed = u"6/15/2012";
};

template <>
struct LinkCase<TNuvTimeEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"2:30 PM";
    static void Change()
    {
        EditorForm::Key(VK_HOME);
        EditorForm::Type(u"1x"); // the x is filtered out
    }
    static constexpr const char16_t* Changed = u"12:30 PM";
};

template <>
struct LinkCase<TNuvDateTimeEditLink> {
    using World = EnglishWorld;
    static constexpr int Clients = 3; // the panel and its two parts
    static constexpr const char16_t* Sample = u"6/15/2011 2:30:15 PM";
    static void Change()
    {
        // In the date part, which has the focus.
        EditorForm::Key(VK_END);
        EditorForm::Key(VK_BACK);
        EditorForm::Type(u"2");
    }
    static constexpr const char16_t* Changed = u"6/15/2012 2:30:15 PM";
};

template <>
struct LinkCase<TNuvMonthComboBoxEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"March";
    static void Change() { EditorForm::Key(VK_DOWN); }
    static constexpr const char16_t* Changed = u"April";
};

template <>
struct LinkCase<TNuvDowComboBoxEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"Monday";
    static void Change() { EditorForm::Key(VK_DOWN); }
    static constexpr const char16_t* Changed = u"Tuesday";
};

template <>
struct LinkCase<TNuvTZComboBoxEditLink> {
    using World = ZoneTable;
    static constexpr const char16_t* Sample = u"(GMT+01:00) Amsterdam";
    static void Change() { EditorForm::Key(VK_DOWN); } // the next zone east
    static constexpr const char16_t* Changed = u"(GMT+09:00) Tokyo";
};

// The spin links: Up steps the value; the panel and its field are both on the
// controller's list.
template <>
struct LinkCase<TNuvIntSpinEditLink> {
    static constexpr int Clients = 2;
    static constexpr const char16_t* Sample = u"42";
    static void Change() { EditorForm::Key(VK_UP); }
    static constexpr const char16_t* Changed = u"43";
};

template <>
struct LinkCase<TNuvYearSpinEditLink> {
    static constexpr int Clients = 2;
    static constexpr const char16_t* Sample = u"1999";
    static void Change() { EditorForm::Key(VK_UP); }
    static constexpr const char16_t* Changed = u"2000";
};

template <>
struct LinkCase<TNuvMonthSpinEditLink> {
    using World = EnglishWorld;
    static constexpr int Clients = 2;
    static constexpr const char16_t* Sample = u"Mar";
    static void Change() { EditorForm::Key(VK_UP); }
    static constexpr const char16_t* Changed = u"Apr";
};

template <>
struct LinkCase<TNuvDOWSpinEditLink> {
    using World = EnglishWorld;
    static constexpr int Clients = 2;
    static constexpr const char16_t* Sample = u"Mon";
    static void Change() { EditorForm::Key(VK_DOWN); }
    static constexpr const char16_t* Changed = u"Sun";
};

// The calculation links and the euro-currency picker's link.
template <>
struct LinkCase<TNuvCurrencyEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"1.50";
    static void Change()
    {
        EditorForm::Key(VK_HOME);
        EditorForm::Type(u"2");
    }
    static constexpr const char16_t* Changed = u"21.50";
};

template <>
struct LinkCase<TNuvComplexEditLink> {
    using World = EnglishWorld;
    static constexpr int Clients = 3; // the panel and its two numbers
    static constexpr const char16_t* Sample = u"1.5 + i-2";
    static void Change()
    {
        // In the first number, which has the focus.
        EditorForm::Key(VK_HOME);
        EditorForm::Type(u"1");
    }
    static constexpr const char16_t* Changed = u"11.5 + i-2";
};

template <>
struct LinkCase<TNuvFractEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"2 3/8";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"1");
    }
    static constexpr const char16_t* Changed = u"2 3/81";
};

template <>
struct LinkCase<TNuvEMUComboBoxEditLink> {
    static constexpr const char16_t* Sample = u"FRF";
    static void Change() { EditorForm::Key(VK_DOWN); }
    static constexpr const char16_t* Changed = u"DEM";
};

using LinkTypes = ::testing::Types<TTarvikEditLink, TTestNumEditLink, TTestPickLink, TNuvPosEditLink, TNuvIntEditLink,
                                   TNuvFloatEditLink, TNuvPercentEditLink, TNuvIPEditLink, TNuvHexEditLink,
                                   TNuvLookUpComboBoxEditLink, TNuvFontComboBoxEditLink, TNuvColorComboBoxEditLink,
                                   TNuvCountryComboBoxEditLink, TNuvDateEditLink, TNuvTimeEditLink,
                                   TNuvDateTimeEditLink, TNuvMonthComboBoxEditLink, TNuvDowComboBoxEditLink,
                                   TNuvTZComboBoxEditLink, TNuvIntSpinEditLink, TNuvYearSpinEditLink,
                                   TNuvMonthSpinEditLink, TNuvDOWSpinEditLink, TNuvCurrencyEditLink,
                                   TNuvComplexEditLink, TNuvFractEditLink, TNuvEMUComboBoxEditLink>;

// What a case fixes for its tests (settings, a table), from before the set-up to after
// the tear-down.
template <class Case>
struct CaseWorld {};
template <class Case>
    requires requires { typename Case::World; }
struct CaseWorld<Case> : Case::World {};

// How many entries one editor of the case puts on the controller's list.
template <class Case>
constexpr int ClientsOf()
{
    if constexpr (requires { Case::Clients; })
        return Case::Clients;
    else
        return 1;
}

} // namespace tarvik::test
