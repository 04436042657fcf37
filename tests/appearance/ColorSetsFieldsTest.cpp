// The colour sets' field tables: every field's start value, its copy in Assign and its
// trip through the settings store, walked over the tables so that no field is missed.
#include "appearance/TarvikColorSets.h"
#include "appearance/TarvikStoreCtrl.h"
#include "appearance/TarvikUICtrl.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "rtl/SettingsTestHelpers.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Copies the process-wide ColorSetDefaults when built and writes the copy back when destroyed, so
// a test that edits the defaults leaves later tests the values it found.
struct DefaultsGuard {
    TNuvColorSetDefaults saved = ColorSetDefaults;
    ~DefaultsGuard() { ColorSetDefaults = saved; }
};

// Hooks both notifications of one set and counts them; the handlers capture this, so the Counter
// must stay where it was built for as long as the set can raise a notice.
struct Counter {
    int changes = 0, flatChanges = 0;
    explicit Counter(TNuvColorSet& set)
    {
        set.SetOnChange([this](TObject*) { ++changes; });
        set.SetOnFlatChange([this](TObject*) { ++flatChanges; });
    }
};

// A value of the field's kind other than its start value, different from row to row
// where the kind allows, so that a value copied into the wrong field shows.
Integer OtherValue(const TNuvColorSetField& F, Integer Index)
{
    // Worked values: a boolean with start 0 gives 1; a frame size of 1 gives 2 and of 2 gives 1,
    // staying in the clamped range; a font style with start 0 in row 3 gives (0+1+3)%16 = 4, and
    // the added 1 to 15 can never wrap back to the start for starts 0 to 15; an ordinal at 0 gives
    // 1, else 0.
    const Integer d = F.Default();
    switch (F.Type) {
    case ecfBoolean: return d ? 0 : 1;
    case ecfFrameSize: return d == 1 ? 2 : 1;
    case ecfFontStyle: return (d + 1 + Index % 15) % 16;
    case ecfOrdinal: return d == 0 ? 1 : 0;
    case ecfInteger: break;
    }
    // Integer fields, the colours, land here: row 2 gives 0x100000 + 2 * 0x0101 = 0x100202, so no
    // two rows share a value.
    return 0x100000 + Index * 0x0101;
}

// Sets every field of the table through its setter to its other value.
void SetAllToOtherValues(TNuvColorSet& Set, TNuvColorSetFields Fields)
{
    // Goes through Set, not Put, so the setters' own checks and notices apply, and passes the row
    // index so each colour differs.
    for (size_t i = 0; i < Fields.size(); ++i) Fields[i].Set(Set, OtherValue(Fields[i], static_cast<Integer>(i)));
}

// Linear search by name; an absent name throws std::runtime_error, which the table test uses to
// prove a field is missing from a table.
const TNuvColorSetField& FieldNamed(TNuvColorSetFields Fields, const std::string& Name)
{
    auto it = std::ranges::find_if(Fields, [&](const TNuvColorSetField& f) { return f.Name == Name; });
    if (it == Fields.end()) throw std::runtime_error("no field " + Name);
    return *it;
}

// Kind is only a label in the failure message, naming which level of set went wrong.
void ExpectDefaults(const TNuvColorSet& Set, TNuvColorSetFields Fields, const char* Kind)
{
    for (const TNuvColorSetField& f : Fields) EXPECT_EQ(f.Get(Set), f.Default()) << Kind << ' ' << f.Name;
}

} // namespace

// Names must be unique across the whole table, but keys are only collected for stored fields, so
// unstored ones may share or lack a key.
TEST(ColorSetFields, TablesNameEveryFieldOnceWithItsOwnKey)
{
    const TNuvColorSetFields all = TNuvCompleteColorSet::Fields();
    std::set<std::string> names;
    std::set<TNuvMsg> keys;
    for (const TNuvColorSetField& f : all) {
        EXPECT_TRUE(names.insert(f.Name).second) << f.Name;
        if (f.Stored()) {
            EXPECT_TRUE(keys.insert(f.Key).second) << f.Name;
        }
    }
    // Every key of the colour group in the store; the special colour type and the
    // three line colours are not stored.
    EXPECT_EQ(keys.size(), 80u);
    // 84 fields are the 80 stored keys plus the 4 unstored fields checked below.
    EXPECT_EQ(all.size(), 84u);
    for (const char* unstored : {"SpecialColorType", "LineColor", "LineHotColor", "LineDisabledColor"})
        EXPECT_FALSE(FieldNamed(all, unstored).Stored()) << unstored;
    // A field's Key is a message id; Msg turns it into the text written to the store.
    EXPECT_EQ(Msg(FieldNamed(all, "HeadingFocusBkColor").Key), u"Heading Focus Background Color");
    EXPECT_EQ(Msg(FieldNamed(all, "XPThemesCombos").Key), u"XP Theme for Combos");

    // Each level lists its base's fields first; the combo set shares the list colours
    // with the complete set, not the number colours.
    const TNuvColorSetFields combo = TNuvComboColorSet::Fields();
    const TNuvColorSetFields edit = TNuvEditColorSet::Fields();
    // The combo table is the base edit table plus five fields of its own.
    ASSERT_EQ(combo.size(), TNuvBaseEditColorSet::Fields().size() + 5);
    // The edit table must be a prefix of the complete table, compared by name text, which is what
    // "lists its base's fields first" means in table order.
    EXPECT_TRUE(std::equal(edit.begin(), edit.end(), all.begin(),
                           [](const auto& a, const auto& b) { return std::string(a.Name) == b.Name; }));
    for (const char* name : {"ListColor", "ListHighlightFontColor", "XPThemesCombos"})
        EXPECT_NO_THROW(FieldNamed(combo, name)) << name;
    // NumDiff belongs to the number colours, which the combo set does not carry.
    EXPECT_THROW(FieldNamed(combo, "NumDiff"), std::runtime_error);
}

TEST(ColorSetFields, EverySetStartsAtItsTableDefaultsAndResetsToThem)
{
    ExpectDefaults(TNuvColorSet(), TNuvColorSet::Fields(), "root");
    ExpectDefaults(TNuvBaseStartEditColorSet(), TNuvBaseStartEditColorSet::Fields(), "start");
    ExpectDefaults(TNuvBaseEditColorSet(), TNuvBaseEditColorSet::Fields(), "base");
    ExpectDefaults(TNuvEditColorSet(), TNuvEditColorSet::Fields(), "edit");
    ExpectDefaults(TNuvComboColorSet(), TNuvComboColorSet::Fields(), "combo");
    ExpectDefaults(TNuvCompleteColorSet(), TNuvCompleteColorSet::Fields(), "complete");

    // The defaults are read when a set is built or reset, from every level.
    DefaultsGuard guard;
    // The writes reach several tables at once; every field of a set built after them must read its
    // new default.
    ColorSetDefaults.ShowFocus = true;
    ColorSetDefaults.BorderSize = 2;
    ColorSetDefaults.HotColor = 0x123456;
    ColorSetDefaults.ROFontStyle = 6;
    ColorSetDefaults.NumNegFontColor = 0x654321;
    ColorSetDefaults.ListHighlightColor = 0x0A0B0C;
    ColorSetDefaults.ItemStyle = elsSunken;
    ColorSetDefaults.LineHotColor = 0x030201;
    const TNuvColorSetFields all = TNuvCompleteColorSet::Fields();
    TNuvCompleteColorSet set;
    ExpectDefaults(set, all, "new");
    // HotSpecialColor is not written here yet reads 0x123456, so its start value follows
    // HotColor's default.
    EXPECT_EQ(set.GetHotSpecialColor(), 0x123456);
    // The integer stored as ROFontStyle comes back from the getter as the font style set below.
    EXPECT_EQ(set.GetROSpecialFontStyle(), (TFontStyles{fsItalic, fsUnderline}));
    EXPECT_EQ(set.GetItemStyle(), elsSunken);

    // Every field is moved off its default first, so a reset that skipped any single field would
    // show in the check after it.
    SetAllToOtherValues(set, all);
    for (const TNuvColorSetField& f : all) ASSERT_NE(f.Get(set), f.Default()) << f.Name;
    // Attached only after the setters above, so their notices are not counted.
    Counter n(set);
    // One reset touches all 84 fields yet is expected to raise exactly one change and one flat
    // change.
    set.SetSet_Defaults(true);
    ExpectDefaults(set, all, "reset");
    EXPECT_TRUE(set.GetSet_Defaults());
    EXPECT_EQ(n.changes, 1);
    EXPECT_EQ(n.flatChanges, 1);
}

TEST(ColorSetFields, EveryTableSetterComparesFirstAndRaisesOneChange)
{
    const TNuvColorSetFields all = TNuvCompleteColorSet::Fields();
    for (size_t i = 0; i < all.size(); ++i) {
        const TNuvColorSetField& f = all[i];
        SCOPED_TRACE(f.Name);
        // A fresh set per field, so one field's notice cannot hide another's.
        TNuvCompleteColorSet set;
        Counter n(set);
        // Writing the current value back must raise nothing.
        f.Set(set, f.Get(set));
        EXPECT_EQ(n.changes, 0);
        const Integer other = OtherValue(f, static_cast<Integer>(i));
        f.Set(set, other);
        EXPECT_EQ(f.Get(set), other);
        EXPECT_EQ(n.changes, 1); // a flat change is one change too
        // At most one, since only fields that affect the flat look raise a flat change.
        EXPECT_LE(n.flatChanges, 1);
        // Any real change clears the defaults flag.
        EXPECT_FALSE(set.GetSet_Defaults());
        // The same other value again: the count must stay at 1.
        f.Set(set, other);
        EXPECT_EQ(n.changes, 1);

        // Putting a value (as loading defaults does) is quiet.
        TNuvCompleteColorSet quiet;
        Counter q(quiet);
        f.Put(quiet, other);
        EXPECT_EQ(f.Get(quiet), other);
        EXPECT_EQ(q.changes, 0);
        // Put also leaves the defaults flag as it was, which is true for a new set.
        EXPECT_TRUE(quiet.GetSet_Defaults());
    }

    // An ordinal that names no value, and a size out of range, as a store might hold them.
    TNuvCompleteColorSet set;
    Counter n(set);
    // 3 names no style and -1 is out of range: both writes are dropped, the values stay at normal
    // and no change is counted.
    FieldNamed(all, "HeadingStyle").Set(set, 3);
    FieldNamed(all, "GroupFrameStyle").Set(set, -1);
    EXPECT_EQ(set.GetHeadingStyle(), elsNormal);
    EXPECT_EQ(set.GetGroupFrameStyle(), egfsNormal);
    EXPECT_EQ(n.changes, 0);
    // 9 is clamped to 2 through Set, and 0 to 1 through Put, so Put clamps as Set does.
    FieldNamed(all, "BoxFrameSize").Set(set, 9);
    FieldNamed(all, "BorderSize").Put(set, 0);
    EXPECT_EQ(set.GetBoxFrameSize(), 2);
    EXPECT_EQ(set.GetBorderSize(), 1);
}

TEST(ColorSetFields, AssignCopiesEveryFieldBothSetsHold)
{
    const TNuvColorSetFields all = TNuvCompleteColorSet::Fields();
    TNuvCompleteColorSet src;
    SetAllToOtherValues(src, all);

    // dst starts at its defaults, so every field the Assign copies changes, yet one change and one
    // flat change are expected in all.
    TNuvCompleteColorSet dst;
    Counter n(dst);
    dst.Assign(src);
    for (const TNuvColorSetField& f : all) EXPECT_EQ(f.Get(dst), f.Get(src)) << f.Name;
    EXPECT_EQ(n.changes, 1);
    EXPECT_EQ(n.flatChanges, 1);
    EXPECT_FALSE(dst.GetSet_Defaults());

    // Across the tree each side takes what it holds and leaves the rest.
    TNuvComboColorSet combo;
    combo.Assign(src);
    for (const TNuvColorSetField& f : TNuvComboColorSet::Fields()) EXPECT_EQ(f.Get(combo), f.Get(src)) << f.Name;
    TNuvComboColorSet otherCombo;
    SetAllToOtherValues(otherCombo, TNuvComboColorSet::Fields());
    TNuvCompleteColorSet fromCombo;
    // A complete set filled from a combo set: fields the combo lacks must keep their defaults,
    // matched by name below.
    fromCombo.Assign(otherCombo);
    const TNuvColorSetFields comboFields = TNuvComboColorSet::Fields();
    for (const TNuvColorSetField& f : all) {
        const bool shared = std::ranges::any_of(comboFields, [&](const auto& c) { return std::string(c.Name) == f.Name; });
        if (shared)
            EXPECT_EQ(f.Get(fromCombo), f.Get(otherCombo)) << f.Name;
        else
            EXPECT_EQ(f.Get(fromCombo), f.Default()) << f.Name;
    }
    // The edit table is a prefix of the complete table, so every edit field should be copied.
    TNuvEditColorSet edit;
    edit.Assign(src);
    for (const TNuvColorSetField& f : TNuvEditColorSet::Fields()) EXPECT_EQ(f.Get(edit), f.Get(src)) << f.Name;
}

namespace {

// Routes two separate UI controllers through one ini-file store, so a value the loader reads can
// only have come through the file.
class ColorSetFieldsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TMPDIR is pointed at the temp folder because Keys() reads the ini file from that folder,
        // so the store's %TEMPDIR% path must land there.
        fEnv.Set("TMPDIR", fReg.FolderUtf8());
        store.SetRegIniType(eriIniFile);
        store.SetIniFile(u"%TEMPDIR%\\fields.ini");
        store.SetIniSection(u"Defaults");
        saver.SetStoreCtrl(&store);
        loader.SetStoreCtrl(&store);
        // Only the colour-set usage is stored, so the section holds only colour keys, which the
        // key count below relies on.
        saver.SetStoreOptions(TNuvUIUsageTypes{eutColorSet});
        loader.SetStoreOptions(TNuvUIUsageTypes{eutColorSet});
    }
    // Reads the section's key names back in file order, through a separate TMemIniFile on the same
    // file.
    std::vector<String> Keys() const
    {
        TMemIniFile file(FromUtf8(fReg.FolderUtf8() + "/fields.ini"));
        TStringList keys;
        file.ReadSection(u"Defaults", keys);
        std::vector<String> out;
        for (Integer i = 0; i < keys.Count(); ++i) out.push_back(keys.Strings(i));
        return out;
    }

    // The guards are declared first, so they are built before the store and controllers and torn
    // down after them.
    GlobalsGuard fGlobals;
    TempRegistry fReg;
    EnvGuard fEnv;
    TNuvStoreCtrl store;
    TNuvUICtrl saver, loader;
};

} // namespace

TEST_F(ColorSetFieldsStore, EveryStoredFieldComesBackFromTheStore)
{
    const TNuvColorSetFields all = TNuvCompleteColorSet::Fields();
    // Every field is moved off its default, so a stored field that the loader leaves at its
    // default shows.
    SetAllToOtherValues(*saver.GetColorSet(), all);
    saver.SaveToStore();
    loader.LoadFromStore();
    const TNuvCompleteColorSet& saved = *saver.GetColorSet();
    const TNuvCompleteColorSet& loaded = *loader.GetColorSet();
    // Unstored fields never reach the file, so the loader must still hold their defaults.
    for (const TNuvColorSetField& f : all) {
        if (f.Stored())
            EXPECT_EQ(f.Get(loaded), f.Get(saved)) << f.Name;
        else
            EXPECT_EQ(f.Get(loaded), f.Default()) << f.Name;
    }

    // Written in the store's order, where the levels interleave.
    const std::vector<String> keys = Keys();
    // 80 is the number of stored keys counted in the table test.
    ASSERT_EQ(keys.size(), 80u);
    // Position of a key in the file; a missing key gives keys.size(), which breaks any adjacency
    // check it takes part in.
    auto at = [&](const String& k) { return std::ranges::find(keys, k) - keys.begin(); };
    const std::vector<std::vector<String>> runs = {
        {u"Flat", u"ShowFocus", u"HotTracking", u"Border Size"},
        {u"Border Disabled Color", u"FlatBtns", u"LineEdit", u"NumDiff", u"Disabled Color", u"RW Color"},
        {u"Hot Font Style", u"List Color"},
        {u"List Highlight Font Color", u"Special RW Color"},
        {u"Special Hot Font Style", u"XP Theme for Combos", u"Number Positive Font Color"},
        {u"Number Negative Font Style", u"Box Frame Size"},
        {u"Item Hot Font Style", u"Item Style", u"Heading Color"},
        {u"Heading Hot Font Style", u"Heading Style", u"Frame Style", u"Frame Width"},
    };
    // Only the order inside each run is checked, each key directly after the one before it; the
    // runs' order among themselves is not.
    for (const auto& run : runs)
        for (size_t i = 1; i < run.size(); ++i)
            EXPECT_EQ(at(run[i]), at(run[i - 1]) + 1) << ToUtf8(run[i - 1]) << " then " << ToUtf8(run[i]);
    EXPECT_EQ(keys.front(), u"Flat");
    EXPECT_EQ(keys.back(), u"Frame Width");
}
