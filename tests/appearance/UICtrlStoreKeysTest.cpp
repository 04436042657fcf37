// Every settings key of the controller, one by one, on each medium of the settings store:
// the key texts, the order they are written and read in, how each value is kept, and a
// round trip of every key through a fresh store into a fresh controller.
#include "appearance/TarvikStoreCtrl.h"
#include "appearance/TarvikUICtrl.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "rtl/SettingsTestHelpers.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// A colour that is not From: a plain RGB value for even rows, a system colour (stored as a
// negative number) for odd ones.
TColor OtherColor(int Row, TColor From)
{
    // The RGB parts are used only on even rows. For example, row 0 gives (1,255,0) and row 4 gives
    // (9,251,12).
    const TColor rgb = static_cast<TColor>(RGB(Row * 2 + 1, 255 - Row, Row * 3 % 256));
    // The high bit is set and the low part is Row % 24 + 1, so odd rows get 1 to 24 there. For
    // example, row 5 gives 6.
    const TColor system = static_cast<TColor>(0x80000000u | static_cast<unsigned>(Row % 24 + 1));
    const TColor pick = Row % 2 ? system : rgb;
    // When the pick equals the current value, the fixed RGB(1,2,3) is returned instead.
    return pick == From ? static_cast<TColor>(RGB(1, 2, 3)) : pick;
}

// Picks a font style other than From. It is built from a mask in 1 to 15, so it is never the empty
// style. Row 14 gives mask 15 and row 15 gives mask 1. When that mask gives From, mask 15 is used.
TFontStyles OtherStyle(int Row, TFontStyles From)
{
    TFontStyles pick = FontStylesFromMask(Row % 15 + 1);
    return pick == From ? FontStylesFromMask(15) : pick;
}

// Booleans are expected in the store as the text "1" or "0", so Stored values compare directly
// with what the medium holds.
String Flag(bool Value)
{
    return Value ? u"1" : u"0";
}

// Colours, sizes, enum values and style masks are all compared as decimal text.
String Number(Integer Value)
{
    return IntToStr(Value);
}

// Indexes the usage array in WriteOrder, so the order of these four values must match
// eutBlank_Null, eutNavigation, eutColorSet, eutFormat there.
enum TGroup : Byte { gBlankNull, gNavigation, gColorSet, gFormat };

// One key: its text, its group, a setter that moves the property away from the value it
// has (Row makes values differ between keys), and the property as the store keeps it.
struct KeyRow {
    // The exact key text written to the medium. ReadOrder and the tests also search for keys by
    // this text.
    const char16_t* Key;
    TGroup Group;
    // Must give a value different from the one the controller had; the round-trip test asserts
    // this for every key.
    void (*Change)(TNuvUICtrl& Ctrl, int Row);
    // Returns the value as text, in the form the medium holds it. This one form serves to compare
    // controllers with each other and with raw entries.
    String (*Stored)(const TNuvUICtrl& Ctrl);
};

// Flags toggle, so a second call restores them. G chooses the group because controller flags span
// three groups.
#define UI_FLAG(K, P, G)                                                                                  \
    KeyRow{K, G, [](TNuvUICtrl& c, int) { c.Set##P(!c.Get##P()); },                                         \
           [](const TNuvUICtrl& c) { return Flag(c.Get##P()); }}
// Colour-set flags toggle through the controller's shared colour set, and all of them belong to
// the colour-set group.
#define CS_FLAG(K, P)                                                                                     \
    KeyRow{K, gColorSet, [](TNuvUICtrl& c, int) { c.GetColorSet()->Set##P(!c.GetColorSet()->Get##P()); },   \
           [](const TNuvUICtrl& c) { return Flag(c.GetColorSet()->Get##P()); }}
// Passes the row, so OtherColor gives neighbouring keys different colours.
#define CS_COLOR(K, P)                                                                                    \
    KeyRow{K, gColorSet,                                                                                  \
           [](TNuvUICtrl& c, int r) { c.GetColorSet()->Set##P(OtherColor(r, c.GetColorSet()->Get##P())); }, \
           [](const TNuvUICtrl& c) { return Number(c.GetColorSet()->Get##P()); }}
// Styles are kept as their mask number.
#define CS_STYLE(K, P)                                                                                    \
    KeyRow{K, gColorSet,                                                                                  \
           [](TNuvUICtrl& c, int r) { c.GetColorSet()->Set##P(OtherStyle(r, c.GetColorSet()->Get##P())); }, \
           [](const TNuvUICtrl& c) { return Number(FontStylesToMask(c.GetColorSet()->Get##P())); }}
// Frame sizes are 1 or 2.
#define CS_SIZE(K, P)                                                                                     \
    KeyRow{K, gColorSet, [](TNuvUICtrl& c, int) { c.GetColorSet()->Set##P(3 - c.GetColorSet()->Get##P()); }, \
           [](const TNuvUICtrl& c) { return Number(c.GetColorSet()->Get##P()); }}

// Every key, in the order SaveToStore writes them.
const std::vector<KeyRow>& Keys()
{
    // A function-local static, so each KeyRow keeps one address for the whole run. WriteOrder and
    // ReadOrder hand out pointers into it, and the group test compares those pointers by address.
    static const std::vector<KeyRow> keys = {
        KeyRow{u"NullStr", gBlankNull, [](TNuvUICtrl& c, int) { c.SetNullStr(u" nichts · \"leer\" "); },
               [](const TNuvUICtrl& c) { return c.GetNullStr(); }},
        UI_FLAG(u"AllowKbdNull", AllowKbdNull, gBlankNull),
        UI_FLAG(u"CurrUseTypesInBlanks", UseTypesInBlanks, gBlankNull),
        UI_FLAG(u"BlankWhenNull", BlankWhenNull, gBlankNull),
        UI_FLAG(u"BlankWhenZero", BlankWhenZero, gBlankNull),
        UI_FLAG(u"BlankIsNull", BlankIsNull, gBlankNull),
        UI_FLAG(u"DateBlankWhenNull", DateBlankWhenNull, gBlankNull),
        UI_FLAG(u"DateBlankWhenZero", DateBlankWhenZero, gBlankNull),
        UI_FLAG(u"DateBlankIsNull", DateBlankIsNull, gBlankNull),
        UI_FLAG(u"CurrBlankWhenNull", CurrBlankWhenNull, gBlankNull),
        UI_FLAG(u"CurrBlankWhenZero", CurrBlankWhenZero, gBlankNull),
        UI_FLAG(u"CurrBlankIsNull", CurrBlankIsNull, gBlankNull),
        UI_FLAG(u"Enter As Tab", EnterAsTab, gNavigation),
        UI_FLAG(u"ESC As Undo", ESCAsUndo, gNavigation),
        UI_FLAG(u"Arrows As Tab", ArrowsAsTab, gNavigation),
        UI_FLAG(u"No Tab on RO", NoTabStopOnReadOnly, gNavigation),
        CS_FLAG(u"Flat", Flat),
        CS_FLAG(u"ShowFocus", ShowFocus),
        CS_FLAG(u"HotTracking", HotTracking),
        CS_SIZE(u"Border Size", BorderSize),
        CS_COLOR(u"Border Color", BorderColor),
        CS_COLOR(u"Border Focus Color", BorderFocusColor),
        CS_COLOR(u"Border Hot Color", BorderHotColor),
        CS_COLOR(u"Border Disabled Color", BorderDisabledColor),
        CS_FLAG(u"FlatBtns", FlatBtns),
        CS_FLAG(u"LineEdit", LineEdit),
        CS_FLAG(u"NumDiff", NumDiff),
        CS_COLOR(u"Disabled Color", DisabledColor),
        CS_COLOR(u"RW Color", RWColor),
        CS_COLOR(u"RO Color", ROColor),
        CS_COLOR(u"Focus Color", FocusColor),
        CS_COLOR(u"Hot Color", HotColor),
        CS_COLOR(u"RW Font Color", RWFontColor),
        CS_COLOR(u"RO Font Color", ROFontColor),
        CS_COLOR(u"Focus Font Color", FocusFontColor),
        CS_COLOR(u"Hot Font Color", HotFontColor),
        CS_STYLE(u"RW Font Style", RWFontStyle),
        CS_STYLE(u"RO Font Style", ROFontStyle),
        CS_STYLE(u"Focus Font Style", FocusFontStyle),
        CS_STYLE(u"Hot Font Style", HotFontStyle),
        CS_COLOR(u"List Color", ListColor),
        CS_COLOR(u"List Font Color", ListFontColor),
        CS_COLOR(u"List Highlight Color", ListHighlightColor),
        CS_COLOR(u"List Highlight Font Color", ListHighlightFontColor),
        CS_COLOR(u"Special RW Color", RWSpecialColor),
        CS_COLOR(u"Special RO Color", ROSpecialColor),
        CS_COLOR(u"Special Focus Color", FocusSpecialColor),
        CS_COLOR(u"Special Hot Color", HotSpecialColor),
        CS_COLOR(u"Special RW Font Color", RWSpecialFontColor),
        CS_COLOR(u"Special RO Font Color", ROSpecialFontColor),
        CS_COLOR(u"Special Focus Font Color", FocusSpecialFontColor),
        CS_COLOR(u"Special Hot Font Color", HotSpecialFontColor),
        CS_STYLE(u"Special RW Font Style", RWSpecialFontStyle),
        CS_STYLE(u"Special RO Font Style", ROSpecialFontStyle),
        CS_STYLE(u"Special Focus Font Style", FocusSpecialFontStyle),
        CS_STYLE(u"Special Hot Font Style", HotSpecialFontStyle),
        CS_FLAG(u"XP Theme for Combos", XPThemesCombos),
        CS_COLOR(u"Number Positive Font Color", NumPosFontColor),
        CS_COLOR(u"Number Negative Font Color", NumNegFontColor),
        CS_STYLE(u"Number Positive Font Style", NumPosFontStyle),
        CS_STYLE(u"Number Negative Font Style", NumNegFontStyle),
        CS_SIZE(u"Box Frame Size", BoxFrameSize),
        CS_COLOR(u"Box Frame Color", BoxFrameColor),
        CS_COLOR(u"Box Frame Focus Color", BoxFrameFocusColor),
        CS_COLOR(u"Box Frame Hot Color", BoxFrameHotColor),
        CS_COLOR(u"Box Frame Disabled Color", BoxFrameDisabledColor),
        CS_COLOR(u"Box Null Color", BoxNullColor),
        CS_COLOR(u"Item RW Color", ItemRWColor),
        CS_COLOR(u"Item RO Color", ItemROColor),
        CS_COLOR(u"Item Focus Color", ItemFocusColor),
        CS_COLOR(u"Item Hot Color", ItemHotColor),
        CS_COLOR(u"Item Disabled Color", ItemDisabledColor),
        CS_COLOR(u"Mark RW Color", MarkRWColor),
        CS_COLOR(u"Mark RO Color", MarkROColor),
        CS_COLOR(u"Mark Focus Color", MarkFocusColor),
        CS_COLOR(u"Mark Hot Color", MarkHotColor),
        CS_COLOR(u"Mark Disabled Color", MarkDisabledColor),
        CS_STYLE(u"Item RW Font Style", ItemRWFontStyle),
        CS_STYLE(u"Item RO Font Style", ItemROFontStyle),
        CS_STYLE(u"Item Focus Font Style", ItemFocusFontStyle),
        CS_STYLE(u"Item Hot Font Style", ItemHotFontStyle),
        KeyRow{u"Item Style", gColorSet,
               [](TNuvUICtrl& c, int) {
                   // Sunken becomes raised and any other style becomes sunken, so the value always
                   // changes.
                   c.GetColorSet()->SetItemStyle(c.GetColorSet()->GetItemStyle() == elsSunken ? elsRaised : elsSunken);
               },
               [](const TNuvUICtrl& c) { return Number(c.GetColorSet()->GetItemStyle()); }},
        CS_COLOR(u"Heading Color", HeadingColor),
        CS_COLOR(u"Heading Focus Color", HeadingFocusColor),
        CS_COLOR(u"Heading Hot Color", HeadingHotColor),
        CS_COLOR(u"Heading Disabled Color", HeadingDisabledColor),
        CS_COLOR(u"Heading Background Color", HeadingBkColor),
        CS_COLOR(u"Heading Focus Background Color", HeadingFocusBkColor),
        CS_COLOR(u"Heading Hot Background Color", HeadingHotBkColor),
        CS_COLOR(u"Heading Disabled Background Color", HeadingDisabledBkColor),
        CS_STYLE(u"Heading Font Style", HeadingFontStyle),
        CS_STYLE(u"Heading Focus Font Style", HeadingFocusFontStyle),
        CS_STYLE(u"Heading Hot Font Style", HeadingHotFontStyle),
        KeyRow{u"Heading Style", gColorSet,
               [](TNuvUICtrl& c, int) {
                   // The same toggle, with raised as the pivot.
                   c.GetColorSet()->SetHeadingStyle(c.GetColorSet()->GetHeadingStyle() == elsRaised ? elsSunken
                                                                                                   : elsRaised);
               },
               [](const TNuvUICtrl& c) { return Number(c.GetColorSet()->GetHeadingStyle()); }},
        KeyRow{u"Frame Style", gColorSet,
               [](TNuvUICtrl& c, int) {
                   // The same toggle, with round as the pivot.
                   c.GetColorSet()->SetGroupFrameStyle(c.GetColorSet()->GetGroupFrameStyle() == egfsRound ? egfsNormal
                                                                                                         : egfsRound);
               },
               [](const TNuvUICtrl& c) { return Number(c.GetColorSet()->GetGroupFrameStyle()); }},
        KeyRow{u"Frame Width", gColorSet,
               [](TNuvUICtrl& c, int) { c.GetColorSet()->SetGroupFrameWidth(c.GetColorSet()->GetGroupFrameWidth() + 2); },
               [](const TNuvUICtrl& c) { return Number(c.GetColorSet()->GetGroupFrameWidth()); }},
        UI_FLAG(u"NegAsBrackets", NegAsBrackets, gFormat),
    };
    return keys;
}

#undef UI_FLAG
#undef CS_FLAG
#undef CS_COLOR
#undef CS_STYLE
#undef CS_SIZE

// Gathers the key texts in the order of Rows, which is the form compared against the names a
// medium holds.
std::vector<String> KeyTexts(const std::vector<const KeyRow*>& Rows)
{
    std::vector<String> out;
    for (const KeyRow* r : Rows) out.push_back(r->Key);
    return out;
}

// Write order with the two keys LoadFromStore reads elsewhere moved: the types switch
// last among the blank keys, the disabled colour after the hot colour.
std::vector<const KeyRow*> ReadOrder()
{
    // Starts from write order, as pointers into Keys().
    std::vector<const KeyRow*> rows;
    for (const KeyRow& r : Keys()) rows.push_back(&r);
    // Both keys must be present in rows, or an end iterator is dereferenced.
    auto moveAfter = [&rows](const String& Key, const String& After) {
        auto it = std::ranges::find_if(rows, [&](const KeyRow* r) { return r->Key == Key; });
        const KeyRow* row = *it;
        // After the erase, the target is searched for again and the row goes just after it. For
        // example, CurrUseTypesInBlanks leaves index 2, CurrBlankIsNull slides from 11 to 10, and
        // the moved key lands at 11, just before "Enter As Tab".
        rows.erase(it);
        rows.insert(std::ranges::find_if(rows, [&](const KeyRow* r) { return r->Key == After; }) + 1, row);
    };
    moveAfter(u"CurrUseTypesInBlanks", u"CurrBlankIsNull");
    // "Disabled Color" leaves its place after NumDiff and lands between "Hot Color" and "RW Font
    // Color".
    moveAfter(u"Disabled Color", u"Hot Color");
    return rows;
}

// With the default argument every group is taken, and the result is Keys() order itself. With
// fewer groups the same order is kept and the other keys are dropped.
std::vector<const KeyRow*> WriteOrder(TNuvUIUsageTypes Groups = AllUIUsage)
{
    // The positions must follow the TGroup values, since r.Group indexes this array directly.
    static const TNuvUIUsageType usage[] = {eutBlank_Null, eutNavigation, eutColorSet, eutFormat};
    std::vector<const KeyRow*> rows;
    for (const KeyRow& r : Keys())
        if (Groups.Contains(usage[r.Group])) rows.push_back(&r);
    return rows;
}

// Moves every key of Ctrl away from the value it has.
void ChangeAll(TNuvUICtrl& Ctrl)
{
    // Each key gets its own row number, so colour and style values differ from key to key. A value
    // read under the wrong key then shows up as a mismatch.
    int row = 0;
    for (const KeyRow& r : Keys()) r.Change(Ctrl, row++);
    // Not kept in the store: these must come back at their start values.
    Ctrl.GetColorSet()->SetLineColor(clRed);
    Ctrl.GetColorSet()->SetLineHotColor(clLime);
    Ctrl.GetColorSet()->SetLineDisabledColor(clBlue);
}

// Each test runs once for each medium named in the instantiation below.
class UICtrlStoreKeys : public ::testing::TestWithParam<TNuvRegIniType> {
protected:
    void SetUp() override
    {
        UseEnglishFormat();
        // Entries reads keys.ini from fReg's folder. That relies on the store's %TEMPDIR% path
        // resolving through this variable to the same folder.
        fEnv.Set("TMPDIR", fReg.FolderUtf8());
    }
    // Both sections get a name no controller uses. The tests can then tell that the controller
    // writes under its own StoreSection and that the store's sections are the same again
    // afterwards.
    std::unique_ptr<TNuvStoreCtrl> Store(TNuvRegIniType Type) const
    {
        auto store = std::make_unique<TNuvStoreCtrl>();
        store->SetRegIniType(Type);
        store->SetIniFile(u"%TEMPDIR%\\keys.ini");
        store->SetIniSection(u"Store's own");
        store->SetRegSection(u"Store's own");
        return store;
    }
    std::unique_ptr<TNuvStoreCtrl> Store() const { return Store(GetParam()); }
    // The section's entries as the medium holds them, in the medium's order.
    std::vector<std::pair<String, String>> Entries(const String& Section) const
    {
        std::vector<std::pair<String, String>> out;
        TStringList names;
        // For the registry, the section is a key below a fixed Software path, and its values come
        // in whatever order the registry lists them.
        if (GetParam() == eriRegistry) {
            fReg.Reload();
            TRegistry reg;
            // A missing key gives an empty list rather than a failure, which the "Store's own"
            // check relies on.
            if (!reg.OpenKeyReadOnly(u"\\Software\\Nuv Consultancy\\" + Section)) return out;
            reg.GetValueNames(names);
            for (Integer i = 0; i < names.Count(); ++i) out.emplace_back(names.Strings(i), reg.ReadString(names.Strings(i)));
            return out;
        }
        // A new TMemIniFile on each call reads what is on disk now, so a buffered store's writes
        // show only once its file is written.
        TMemIniFile ini(FromUtf8(fReg.FolderUtf8() + "/keys.ini"));
        ini.ReadSection(Section, names);
        for (Integer i = 0; i < names.Count(); ++i)
            out.emplace_back(names.Strings(i), ini.ReadString(Section, names.Strings(i), u"<missing>"));
        return out;
    }

    // Members are destroyed in reverse order: the environment variable goes back first, then the
    // temporary registry, then the globals.
    GlobalsGuard fGlobals;
    TempRegistry fReg;
    EnvGuard fEnv;
};

// Every key is set away from its start value, saved, and loaded through a new store into a
// new controller; the medium holds exactly the keys, each as its type is kept.
TEST_P(UICtrlStoreKeys, EveryKeyMakesTheRoundTrip)
{
    // Never changed, so it holds the start values to compare against.
    TNuvUICtrl fresh;
    TNuvUICtrl source;
    source.SetStoreSection(u"Round trip");
    ChangeAll(source);
    // Without this guard, a key left at its start value would hide a load that skipped it.
    for (const KeyRow& r : Keys()) ASSERT_NE(r.Stored(source), r.Stored(fresh)) << ToUtf8(r.Key) << " kept its start value";
    {
        auto store = Store();
        source.SetStoreCtrl(store.get());
        source.SaveToStore();
        // SaveToStore must close the storage and put back the store's own sections before it
        // returns.
        EXPECT_FALSE(store->GetOpened());
        EXPECT_EQ(store->GetIniSection(), u"Store's own");
        EXPECT_EQ(store->GetRegSection(), u"Store's own");
        source.SetStoreCtrl(nullptr);
    } // a buffered file reaches the disk here

    const auto entries = Entries(u"Round trip");
    std::vector<String> names, wanted = KeyTexts(WriteOrder());
    for (const auto& [name, value] : entries) names.push_back(name);
    if (GetParam() == eriRegistry) {
        // The registry keeps its values by name, not in the order written.
        std::ranges::sort(names);
        std::ranges::sort(wanted);
    }
    // The names must match exactly: no key missing and none extra, and for the ini media they must
    // also be in write order.
    EXPECT_EQ(names, wanted);
    for (const KeyRow& r : Keys()) {
        auto it = std::ranges::find_if(entries, [&](const auto& e) { return e.first == r.Key; });
        // Keys absent from the medium already fail the names check, so only the keys present are
        // compared by value.
        if (it != entries.end()) EXPECT_EQ(it->second, r.Stored(source)) << ToUtf8(r.Key);
    }
    // Nothing may land in the store's own section, which shows that the controller's StoreSection
    // was used.
    EXPECT_TRUE(Entries(u"Store's own").empty());

    // A new store and a new controller, so nothing carries over in memory from the first pair.
    auto store = Store();
    TNuvUICtrl loaded;
    loaded.SetStoreSection(u"Round trip");
    loaded.SetStoreCtrl(store.get());
    loaded.LoadFromStore();
    for (const KeyRow& r : Keys()) EXPECT_EQ(r.Stored(loaded), r.Stored(source)) << ToUtf8(r.Key);
    // ChangeAll changed the line colours, but they are not stored, so the loaded values must equal
    // the start values.
    EXPECT_EQ(loaded.GetColorSet()->GetLineColor(), fresh.GetColorSet()->GetLineColor());
    EXPECT_EQ(loaded.GetColorSet()->GetLineHotColor(), fresh.GetColorSet()->GetLineHotColor());
    EXPECT_EQ(loaded.GetColorSet()->GetLineDisabledColor(), fresh.GetColorSet()->GetLineDisabledColor());
    // Loading also leaves the store closed, with its own section back.
    EXPECT_FALSE(store->GetOpened());
    EXPECT_EQ(store->GetIniSection(), u"Store's own");
}

// Each group alone: only its keys are written, and only its keys are read.
TEST_P(UICtrlStoreKeys, StoreOptionsChooseTheGroups)
{
    // Same order as the usage array in WriteOrder.
    const TNuvUIUsageType groups[] = {eutBlank_Null, eutNavigation, eutColorSet, eutFormat};
    {
        // Fills the controller's default section with every changed key. The loads in the loop
        // read from it.
        TNuvUICtrl all;
        ChangeAll(all);
        auto store = Store();
        all.SetStoreCtrl(store.get());
        all.SaveToStore();
        all.SetStoreCtrl(nullptr);
    }
    TNuvUICtrl source;
    ChangeAll(source);
    for (TNuvUIUsageType g : groups) {
        SCOPED_TRACE(static_cast<int>(g));
        // One group per pass, so each pass writes and reads only that group.
        const TNuvUIUsageTypes only{g};
        {
            auto store = Store();
            source.SetStoreSection(u"Only");
            source.SetStoreOptions(only);
            source.SetStoreCtrl(store.get());
            // DeleteKey works on the store's own section, so it is pointed at "Only" to clear what
            // the previous pass wrote. It is set back before the save.
            store->SetIniSection(u"Only");
            store->SetRegSection(u"Only");
            store->OpenStorage();
            for (const auto& [name, value] : Entries(u"Only")) store->DeleteKey(name);
            store->CloseStorage();
            store->SetIniSection(u"Store's own");
            store->SetRegSection(u"Store's own");
            source.SaveToStore();
            source.SetStoreCtrl(nullptr);
        }
        std::vector<String> names;
        for (const auto& [name, value] : Entries(u"Only")) names.push_back(name);
        // The group's keys in write order. For the registry, both lists are sorted below.
        std::vector<String> wanted = KeyTexts(WriteOrder(only));
        if (GetParam() == eriRegistry) {
            std::ranges::sort(names);
            std::ranges::sort(wanted);
        }
        EXPECT_EQ(names, wanted);

        // Loading the full section with one group takes that group only.
        auto store = Store();
        TNuvUICtrl fresh, loaded;
        // Keeps the default StoreSection, so it reads the full section written at the start but
        // may take only the chosen group.
        loaded.SetStoreOptions(only);
        loaded.SetStoreCtrl(store.get());
        loaded.LoadFromStore();
        const std::vector<const KeyRow*> inGroup = WriteOrder(only);
        for (const KeyRow& r : Keys()) {
            // Compares by address, which works because WriteOrder returns pointers into the same
            // static table.
            const bool read = std::ranges::find(inGroup, &r) != inGroup.end();
            // Keys outside the group must keep the start values of a fresh controller.
            EXPECT_EQ(r.Stored(loaded), read ? r.Stored(source) : r.Stored(fresh)) << ToUtf8(r.Key);
        }
    }
}

// The lambda gives each medium a readable test name, and any other value is named BufferedIniFile.
INSTANTIATE_TEST_SUITE_P(Media, UICtrlStoreKeys, ::testing::Values(eriIniFile, eriBufferedIniFile, eriRegistry),
                         [](const auto& info) {
                             switch (info.param) {
                             case eriRegistry: return "Registry";
                             case eriIniFile: return "IniFile";
                             default: return "BufferedIniFile";
                             }
                         });

// The order of reading, seen from outside: a value the registry medium cannot read as text
// stops a load, and what was read before it stays applied. Breaking each key in turn
// shows which keys come before it.
TEST(UICtrlStoreReadOrder, KeysAreReadInTheirOrderWithTwoMoved)
{
    GlobalsGuard globals;
    UseEnglishFormat();
    TempRegistry reg;
    TNuvUICtrl fresh, source;
    ChangeAll(source);
    const std::vector<const KeyRow*> order = ReadOrder();
    // Indexed by how many keys were applied before the failure, so each slot should be filled
    // exactly once.
    std::vector<String> observed(order.size());
    for (const KeyRow* broken : order) {
        {
            TRegistry r;
            // The section is rebuilt for each broken key, so no integer value from an earlier pass
            // remains.
            r.DeleteKey(u"\\Software\\Nuv Consultancy\\Defaults");
            ASSERT_TRUE(r.OpenKey(u"\\Software\\Nuv Consultancy\\Defaults", true));
            // Every other key gets source's value, so any key read before the broken one ends up
            // equal to source.
            for (const KeyRow& k : Keys()) {
                if (&k == broken) r.WriteInteger(k.Key, 1); // not text: the store cannot read it
                else r.WriteString(k.Key, k.Stored(source));
            }
            r.CloseKey();
        }
        // A store with its default sections, so loaded reads the key written above.
        TNuvStoreCtrl store;
        store.SetRegIniType(eriRegistry);
        TNuvUICtrl loaded;
        loaded.SetStoreCtrl(&store);
        EXPECT_THROW(loaded.LoadFromStore(), ERegistryException) << ToUtf8(broken->Key);
        EXPECT_FALSE(store.GetOpened());
        // The keys already applied are the ones read before the broken one.
        std::size_t before = 0;
        for (const KeyRow& k : Keys())
            if (k.Stored(loaded) == k.Stored(source)) ++before;
        // Guards the write into observed. A count equal to the size would mean the broken key was
        // never read.
        ASSERT_LT(before, observed.size()) << ToUtf8(broken->Key);
        observed[before] = broken->Key;
    }
    EXPECT_EQ(observed, KeyTexts(order));
    // The two exceptions to write order, spelled out.
    auto at = [&](const String& Key) { return std::ranges::find(observed, Key) - observed.begin(); };
    EXPECT_EQ(at(u"CurrUseTypesInBlanks"), at(u"CurrBlankIsNull") + 1);
    // Also checks the key that follows each moved one, so each moved key sits right before the
    // next group or the next colour.
    EXPECT_EQ(at(u"Enter As Tab"), at(u"CurrUseTypesInBlanks") + 1);
    EXPECT_EQ(at(u"Disabled Color"), at(u"Hot Color") + 1);
    EXPECT_EQ(at(u"RW Font Color"), at(u"Disabled Color") + 1);
}

} // namespace
