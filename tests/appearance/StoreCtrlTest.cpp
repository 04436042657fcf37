/*
 * Tests the settings store controller on three media (registry, plain INI file and buffered INI
 * file), covering how each value type becomes text and comes back, how integers are parsed, the
 * custom-colour keys, behaviour with no medium, %USER% expansion, when section, medium and file
 * changes take effect, how errors reach the caller, and how linked UI controllers are notified.
 * The fixture points TMPDIR into the temporary registry folder, so INI paths written with
 * %TEMPDIR% land there. It also sets English date formats and empties the global custom-colour
 * list before and after each test. A parameterised subclass runs the medium tests once per medium.
 */
#include "appearance/TarvikStoreCtrl.h"
#include "appearance/TarvikUICtrl.h"
#include "globals/TarvikGlobals2.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SystemInfo.h"
#include "platform/rtl/TestSeams.h"
#include "rtl/SettingsTestHelpers.h"
#include "support/TestSupport.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Records the store's calls instead of loading or saving anything.
class TRecordingUICtrl : public TNuvUICtrl {
public:
    // Only a reference to the log is kept, so the log must outlive the controller.
    TRecordingUICtrl(std::vector<std::string>& Log, std::string Name) : fLog(Log), fName(std::move(Name)) {}
    // Both overrides only record the name, so the order in which the store calls its controllers
    // can be checked.
    void LoadFromStore() override { fLog.push_back("load " + fName); }
    void SaveToStore() override { fLog.push_back("save " + fName); }

private:
    std::vector<std::string>& fLog;
    std::string fName;
};

class StoreCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected date and time texts below assume this English format.
        UseEnglishFormat();
        fEnv.Set("TMPDIR", fReg.FolderUtf8());
        // CustomColorList is global, so it is cleared on both ends to keep each colour test
        // independent.
        CustomColorList->Clear();
    }
    void TearDown() override { CustomColorList->Clear(); }

    // An INI store on a file in the temporary folder.
    std::unique_ptr<TNuvStoreCtrl> IniStore(TNuvRegIniType Type, const String& Name = u"tarvik.ini")
    {
        // The path starts with %TEMPDIR%, which expands to the fixture's TMPDIR, and Name may hold
        // backslash-separated subfolders.
        auto store = std::make_unique<TNuvStoreCtrl>();
        store->SetRegIniType(Type);
        store->SetIniFile(u"%TEMPDIR%\\" + Name);
        return store;
    }
    // Gives the Linux form of the same file, so tests can read it directly without the store.
    std::string IniPath(const std::string& Name = "tarvik.ini") const { return fReg.FolderUtf8() + "/" + Name; }

    GlobalsGuard fGlobals;
    TempRegistry fReg;
    EnvGuard fEnv;
};

TEST_F(StoreCtrlTest, NewStoresTakeTheCurrentDefaults)
{
    // This store is built before the defaults change and keeps the old path and type, which shows
    // the defaults are copied at construction.
    TNuvStoreCtrl before;
    DefaultRegPath = u"\\Software\\Elsewhere";
    DefaultRegIniType = eriIniFile;
    TNuvStoreCtrl after;
    EXPECT_EQ(before.GetRegPath(), u"\\Software\\Nuv Consultancy");
    EXPECT_EQ(before.GetRegIniType(), eriNeither);
    EXPECT_EQ(after.GetRegPath(), u"\\Software\\Elsewhere");
    EXPECT_EQ(after.GetRegIniType(), eriIniFile);
    EXPECT_EQ(after.GetIniFile(), u"%AppDir%\\tarvik.ini");
    EXPECT_EQ(after.GetIniSection(), u"Defaults");
    EXPECT_EQ(after.GetRegSection(), u"Defaults");
    // SetVersion has no effect here, and the version stays "5.6.1".
    after.SetVersion(u"1.0");
    EXPECT_EQ(after.GetVersion(), u"5.6.1");
    // A fresh INI store means "tarvik.ini" beside the program, section Defaults.
    EXPECT_EQ(LinuxPath(after.ExpandIniFile()),
              FromUtf8(QCoreApplication::applicationDirPath().toStdString()) + u"/tarvik.ini");
}

// The registry store keeps the default path and section, which is the key Stored opens.
class StoreMediaTest : public StoreCtrlTest, public ::testing::WithParamInterface<TNuvRegIniType> {
protected:
    std::unique_ptr<TNuvStoreCtrl> Store()
    {
        if (GetParam() != eriRegistry) return IniStore(GetParam());
        auto store = std::make_unique<TNuvStoreCtrl>();
        store->SetRegIniType(eriRegistry);
        return store;
    }
    // The stored text of an entry, read straight from the medium.
    String Stored(const String& Key)
    {
        if (GetParam() == eriRegistry) {
            TRegistry reg;
            return reg.OpenKeyReadOnly(u"\\Software\\Nuv Consultancy\\Defaults") ? reg.ReadString(Key) : u"<none>";
        }
        return TMemIniFile(FromUtf8(IniPath())).ReadString(u"Defaults", Key, u"<none>");
    }
};

TEST_P(StoreMediaTest, EveryTypeIsStoredAsTextAndReadBack)
{
    // Neither display flag may change the stored text: zero stays "0" and -42 gains no plus sign.
    BlankZeroValues = true; // must not turn a stored zero into a blank
    ShowPlusSign = true;
    {
        auto store = Store();
        // A value holding a newline and a bracketed line must come back unchanged and must not
        // create a section; the section check below proves the second point.
        store->WriteString(u"NullStr", u"<none>\n[Forged]");
        store->WriteBoolean(u"Flat", true);
        store->WriteBool(u"Hot", false);
        store->WriteInteger(u"Size", 0);
        store->WriteInteger(u"Neg", -42);
        // The smallest 32-bit integer has to survive as a colour.
        store->WriteColor(u"Color", -2147483647 - 1);
        // With 3 digits, 2.5 is stored as "2.5", without trailing zeros.
        store->WriteFloat(u"Float", 2.5, 3);
        // Day serial 40000 is stored as "7/6/2009" in the English format and as "2009-07-06" with
        // the given format. Time 0.75 becomes "18:00" and 0.5 becomes "12:00:00" with seconds.
        store->WriteDate(u"Date", 40000.0);
        store->WriteDate(u"IsoDate", u"yyyy-mm-dd", 40000.0);
        store->WriteTime(u"Time", 0.75);
        store->WriteTime(u"LongTime", u"hh:nn:ss", 0.5);
        // Closing writes everything out, so Stored can read the medium directly.
        store->CloseStorage();
    }
    EXPECT_EQ(Stored(u"Flat"), u"1");
    EXPECT_EQ(Stored(u"Hot"), u"0");
    EXPECT_EQ(Stored(u"Size"), u"0");
    EXPECT_EQ(Stored(u"Neg"), u"-42");
    EXPECT_EQ(Stored(u"Float"), u"2.5");
    EXPECT_EQ(Stored(u"Date"), u"7/6/2009");
    EXPECT_EQ(Stored(u"IsoDate"), u"2009-07-06");
    EXPECT_EQ(Stored(u"Time"), u"18:00");
    EXPECT_EQ(Stored(u"LongTime"), u"12:00:00");

    // The registry is read from its file again, so the reads come from what was saved and not from
    // memory.
    fReg.Reload();
    auto store = Store();
    EXPECT_EQ(store->ReadString(u"NullStr", u""), u"<none>\n[Forged]");
    EXPECT_TRUE(store->ReadBoolean(u"Flat", false));
    EXPECT_FALSE(store->ReadBool(u"Hot", true));
    EXPECT_EQ(store->ReadInteger(u"Size", 7), 0);
    EXPECT_EQ(store->ReadInteger(u"Neg", 7), -42);
    EXPECT_EQ(store->ReadColor(u"Color", 7), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(store->ReadFloat(u"Float", 0), 2.5);
    EXPECT_DOUBLE_EQ(store->ReadDate(u"Date", 0), 40000.0);
    EXPECT_DOUBLE_EQ(store->ReadDate(u"IsoDate", u"yyyy-mm-dd", 0), 40000.0);
    EXPECT_NEAR(store->ReadTime(u"Time", 0), 0.75, 1e-9);
    EXPECT_EQ(store->ReadString(u"Missing", u"dflt"), u"dflt");
    EXPECT_TRUE(store->ReadBoolean(u"Missing", true));
    EXPECT_DOUBLE_EQ(store->ReadFloat(u"Missing", 1.25), 1.25);
    EXPECT_DOUBLE_EQ(store->ReadDate(u"Missing", 123.0), 123.0);
    // Only Defaults exists, so the bracketed text inside NullStr never became a section.
    TStringList sections;
    if (GetParam() != eriRegistry) {
        TMemIniFile(FromUtf8(IniPath())).ReadSections(sections);
        EXPECT_EQ(sections.ToVector(), std::vector<String>{u"Defaults"});
    }
    // After DeleteKey the default comes back.
    store->DeleteKey(u"Neg");
    EXPECT_EQ(store->ReadInteger(u"Neg", 7), 7);
}

TEST_P(StoreMediaTest, IntegersAcceptHexAndRejectOutOfRange)
{
    auto store = Store();
    struct Case { const char16_t* text; Integer want; };
    // Hex with "0x", "0X" or "$", a sign before hex, surrounding spaces and a thousands separator
    // are accepted. Out-of-range text such as "2147483648" or "0xFFFFFFFF", trailing letters, a
    // bare prefix and empty text give the default 5, while "-2147483648" is still in range.
    for (Case c : {Case{u"0x1F", 31}, {u"0X10", 16}, {u"0x", 5}, {u"$ff", 255}, {u"2147483648", 5},
                   {u"-2147483648", -2147483647 - 1}, {u"1,234", 1234}, {u" 12 ", 12}, {u"12abc", 5},
                   {u"", 5}, {u" 0x1F", 31}, {u"-0x10", -16}, {u"0xFFFFFFFF", 5}, {u"$1F", 31}, {u"abc", 5},
                   {u"0", 0}}) {
        store->WriteString(u"K", c.text);
        EXPECT_EQ(store->ReadInteger(u"K", 5), c.want) << ToUtf8(c.text);
        // Booleans read the same numbers: a number gives "not zero", anything else the default.
        const bool number = c.want != 5;
        EXPECT_EQ(store->ReadBoolean(u"K", false), number && c.want != 0) << ToUtf8(c.text);
        EXPECT_EQ(store->ReadBoolean(u"K", true), !number || c.want != 0) << ToUtf8(c.text);
    }
    // A boolean is stored as 1. "yes" is not a number, so the default comes back, while "-3" is
    // not zero and reads as true.
    store->WriteBoolean(u"B", true);
    EXPECT_EQ(store->ReadInteger(u"B", 5), 1);
    store->WriteString(u"B", u"yes");
    EXPECT_TRUE(store->ReadBoolean(u"B", true));
    EXPECT_FALSE(store->ReadBoolean(u"B", false));
    store->WriteString(u"B", u"-3");
    EXPECT_TRUE(store->ReadBoolean(u"B", false));
}

TEST_P(StoreMediaTest, CustomColoursUseSixteenKeys)
{
    auto store = Store();
    // Three entries go to keys "CustomColour 0" to "CustomColour 2", and no key is written past
    // the list's count.
    CustomColorList->SetCommaText(u"ColorA=FFFFFF,ColorB=F0F0F0,ColorC=000080");
    store->WriteCustomColors();
    EXPECT_EQ(store->ReadString(u"CustomColour 2", u""), u"ColorC=000080");
    EXPECT_EQ(store->ReadString(u"CustomColour 3", u"<missing>"), u"<missing>");

    // Deleting key 1 leaves a gap. The read drops the stale entry and skips the missing key,
    // leaving A and C.
    store->DeleteKey(u"CustomColour 1");
    CustomColorList->Add(u"stale");
    store->ReadCustomColors();
    EXPECT_EQ(CustomColorList->ToVector(), (std::vector<String>{u"ColorA=FFFFFF", u"ColorC=000080"}));

    CustomColorList->Clear();
    // Of the 20 entries only the first 16 are written, to keys 0 to 15.
    for (int i = 0; i < 20; ++i) CustomColorList->Add(u"C" + FromUtf8(std::to_string(i)));
    store->WriteCustomColors();
    EXPECT_EQ(store->ReadString(u"CustomColour 15", u""), u"C15");
    EXPECT_EQ(store->ReadString(u"CustomColour 16", u"<missing>"), u"<missing>");
}

// Each instance is named after its medium.
INSTANTIATE_TEST_SUITE_P(Media, StoreMediaTest, ::testing::Values(eriRegistry, eriIniFile, eriBufferedIniFile),
                         [](const auto& info) {
                             switch (info.param) {
                             case eriRegistry: return "Registry";
                             case eriIniFile: return "IniFile";
                             default: return "BufferedIniFile";
                             }
                         });

TEST_F(StoreCtrlTest, WithoutAMediumNothingIsReadOrWritten)
{
    // With no medium, ReadString answers empty text and not its default, and ReadBoolean answers
    // false even when the default is true. The number, date and time reads give their defaults,
    // and writes, deletes and colour calls leave the store closed with an empty colour list.
    TNuvStoreCtrl store; // eriNeither
    EXPECT_EQ(store.ReadString(u"NullStr", u"<empty>"), u"");
    EXPECT_FALSE(store.ReadBoolean(u"Flat", true));
    EXPECT_EQ(store.ReadInteger(u"Size", 3), 3);
    EXPECT_EQ(store.ReadColor(u"Color", 4), 4);
    EXPECT_DOUBLE_EQ(store.ReadFloat(u"F", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(store.ReadDate(u"D", 2.0), 2.0);
    EXPECT_DOUBLE_EQ(store.ReadTime(u"T", 0.25), 0.25);
    store.WriteString(u"NullStr", u"x");
    store.DeleteKey(u"NullStr");
    CustomColorList->Add(u"ColorA=FFFFFF");
    store.WriteCustomColors();
    store.ReadCustomColors();
    EXPECT_EQ(CustomColorList->Count(), 0);
    EXPECT_FALSE(store.GetOpened());

    // An empty path or section leaves a medium closed in the same way.
    auto ini = IniStore(eriIniFile);
    // An empty section behaves like no medium: reads answer empty, and neither an INI file nor a
    // registry file is created.
    ini->SetIniSection(u"");
    ini->WriteString(u"k", u"v");
    EXPECT_EQ(ini->ReadString(u"k", u"d"), u"");
    EXPECT_FALSE(ini->GetOpened());
    EXPECT_FALSE(RegularFileExists(FromUtf8(IniPath())));
    EXPECT_FALSE(RegularFileExists(GetRegistryFileName()));
}

TEST_F(StoreCtrlTest, SectionsAndPathsExpandTheUserMacro)
{
    auto store = IniStore(eriIniFile);
    // %USER% in the section is expanded when the medium opens, and GetSection shows the expanded
    // name.
    store->SetIniSection(u"User %USER%");
    store->WriteString(u"k", u"v");
    EXPECT_EQ(store->GetSection(), u"User " + SysLoginName());
    EXPECT_EQ(TMemIniFile(FromUtf8(IniPath())).ReadString(u"User " + SysLoginName(), u"k", u""), u"v");

    TNuvStoreCtrl reg;
    reg.SetRegIniType(eriRegistry);
    // %USER% in the registry path expands too, so the key is created under the login name.
    reg.SetRegPath(u"\\Software\\%USER%");
    reg.SetRegSection(u"S");
    reg.WriteString(u"k", u"v");
    reg.CloseStorage();
    TRegistry check;
    EXPECT_TRUE(check.KeyExists(u"\\Software\\" + SysLoginName() + u"\\S"));
}

TEST_F(StoreCtrlTest, SectionChangesTakeEffectAtTheNextOpen)
{
    // After SetIniSection, writes still go to Defaults until OpenStorage reopens the medium. The
    // buffered file is written only when the store is destroyed, and then it holds both sections.
    auto store = IniStore(eriBufferedIniFile);
    store->WriteString(u"k", u"first");
    store->SetIniSection(u"Other");
    store->WriteString(u"k", u"still Defaults");
    EXPECT_EQ(store->GetSection(), u"Defaults");
    store->OpenStorage();
    store->WriteString(u"k", u"in Other");
    EXPECT_FALSE(RegularFileExists(FromUtf8(IniPath()))); // buffered: nothing written yet
    store.reset();
    TMemIniFile back(FromUtf8(IniPath()));
    EXPECT_EQ(back.ReadString(u"Defaults", u"k", u""), u"still Defaults");
    EXPECT_EQ(back.ReadString(u"Other", u"k", u""), u"in Other");
}

TEST_F(StoreCtrlTest, PlainFilesAreWrittenAtOnceAndClosedAfterUse)
{
    // A plain INI store opens on first use and writes each value at once, and CloseStorage then
    // closes it.
    auto store = IniStore(eriIniFile);
    store->WriteString(u"k", u"v");
    EXPECT_TRUE(store->GetOpened());
    EXPECT_EQ(TMemIniFile(FromUtf8(IniPath())).ReadString(u"Defaults", u"k", u""), u"v");
    store->CloseStorage();
    EXPECT_FALSE(store->GetOpened());
}

TEST_F(StoreCtrlTest, SwitchingMediaOrFilesNeverDropsBufferedChanges)
{
    // Switching to the plain medium first writes out the buffered value. Changing the file and
    // reopening does the same for the first file, so each file keeps its own value.
    auto store = IniStore(eriBufferedIniFile);
    store->WriteString(u"k", u"buffered");
    store->SetRegIniType(eriIniFile); // the next access opens the plain medium
    store->WriteString(u"j", u"plain");
    EXPECT_EQ(TMemIniFile(FromUtf8(IniPath())).ReadString(u"Defaults", u"k", u""), u"buffered");

    store->SetRegIniType(eriBufferedIniFile);
    store->WriteString(u"k", u"to first file");
    store->SetIniFile(u"%TEMPDIR%\\second.ini");
    store->OpenStorage();
    store->WriteString(u"k", u"to second file");
    store.reset();
    EXPECT_EQ(TMemIniFile(FromUtf8(IniPath())).ReadString(u"Defaults", u"k", u""), u"to first file");
    EXPECT_EQ(TMemIniFile(FromUtf8(IniPath("second.ini"))).ReadString(u"Defaults", u"k", u""), u"to second file");
}

TEST_F(StoreCtrlTest, MissingFolderIsCreatedOneLevelDeep)
{
    // One missing folder level is created. With two missing levels the write throws EInOutError.
    auto store = IniStore(eriIniFile, u"newdir\\s.ini");
    store->WriteString(u"k", u"v");
    EXPECT_TRUE(RegularFileExists(FromUtf8(IniPath("newdir/s.ini"))));

    auto deep = IniStore(eriIniFile, u"a\\b\\s.ini");
    EXPECT_THROW(deep->WriteString(u"k", u"v"), EInOutError);
}

TEST_F(StoreCtrlTest, MediumErrorsReachTheCaller)
{
    // With the registry folder unusable the write is held until CloseStorage, which throws
    // EInOutError and still leaves the store closed. The folder is restored so later steps work.
    WriteRaw(fReg.FolderUtf8() + "/plain", "x");
    SetRegistryFolder(fReg.Folder() + u"/plain/sub");
    TNuvStoreCtrl reg;
    reg.SetRegIniType(eriRegistry);
    reg.WriteString(u"k", u"v");
    EXPECT_THROW(reg.CloseStorage(), EInOutError);
    EXPECT_FALSE(reg.GetOpened());
    SetRegistryFolder(fReg.Folder());

    // An INI path under "plain", which is a regular file, makes the write throw at once.
    auto ini = IniStore(eriIniFile, u"plain\\s.ini");
    EXPECT_THROW(ini->WriteString(u"k", u"v"), EInOutError);
}

TEST_F(StoreCtrlTest, AFailedWriteOnDestructionIsShownNotThrown)
{
    // The hook makes saving fail during destruction. The failure is shown as exactly one error
    // message naming the file rather than thrown, and the hook is removed afterwards so later
    // saves aren't affected.
    MessageRecorder recorder;
    {
        auto store = IniStore(eriBufferedIniFile);
        store->WriteString(u"k", u"v");
        SetSaveFaultHook([](TSaveStep s) { return s != ssRename; });
    }
    SetSaveFaultHook({});
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].Kind, mtError);
    EXPECT_NE(recorder.Messages()[0].Text.find(u"tarvik.ini"), String::npos);
}

TEST_F(StoreCtrlTest, LinkedControllersLoadAndSaveInOrder)
{
    std::vector<std::string> log;
    auto store = std::make_unique<TNuvStoreCtrl>();
    auto a = std::make_unique<TRecordingUICtrl>(log, "a");
    auto b = std::make_unique<TRecordingUICtrl>(log, "b");
    TComponent notACtrl;
    // Controllers register through SetStoreCtrl. Of the two direct additions, the non-controller
    // and the null pointer, neither is counted, which gives a count of 2.
    a->SetStoreCtrl(store.get());
    b->SetStoreCtrl(store.get());
    store->AddToNotifyList(&notACtrl);
    store->AddToNotifyList(nullptr);
    EXPECT_EQ(store->NotifyCount(), 2);

    // Loading and saving call the controllers in the order they were registered.
    store->LoadFromStore();
    store->SaveToStore();
    EXPECT_EQ(log, (std::vector<std::string>{"load a", "load b", "save a", "save b"}));

    // Destroying a controller removes it from the store's list, and SetStoreCtrl(nullptr) removes
    // one explicitly.
    a.reset(); // a dying controller leaves the list
    log.clear();
    store->SaveToStore();
    EXPECT_EQ(log, std::vector<std::string>{"save b"});
    b->SetStoreCtrl(nullptr);
    EXPECT_EQ(store->NotifyCount(), 0);

    b->SetStoreCtrl(store.get());
    // Destroying the store clears the pointer in each controller still linked to it.
    store.reset(); // a dying store is dropped by its controllers
    EXPECT_EQ(b->GetStoreCtrl(), nullptr);
}

} // namespace
