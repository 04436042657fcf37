// The controller's link to a settings store, and loading and saving its settings.
#include "appearance/TarvikStoreCtrl.h"
#include "appearance/TarvikUICtrl.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/Strings.h"
#include "rtl/SettingsTestHelpers.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Counts what a linked editor hears.
class Listener : public TComponent, public INuvUIClient {
public:
    // Links to Ctrl through the shared helper, so the controller sends it its notices.
    explicit Listener(TNuvUICtrl* Ctrl) { SetUICtrlLink(*this, fCtrl, Ctrl); }
    ~Listener() override
    {
        // Unregisters only while still linked. Notification clears fCtrl when the controller goes
        // first, so a freed controller is never touched.
        if (fCtrl) fCtrl->RemoveFromNotifyList(this);
    }
    TNuvUIClientKind UIClientKind() const override { return eukEditControl; }
    void UpdateColorSet() override { ++updates; }
    void Redraw() override { ++redraws; }
    void Display() override { ++displays; }
    // Counts of UpdateColorSet, Redraw and Display, which the tests read after a load.
    int updates = 0, redraws = 0, displays = 0;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        if (Operation == opRemove && AComponent == fCtrl) fCtrl = nullptr;
        TComponent::Notification(AComponent, Operation);
    }

private:
    TNuvUICtrl* fCtrl = nullptr;
};

class UICtrlStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseEnglishFormat();
        fEnv.Set("TMPDIR", fReg.FolderUtf8());
        store.SetRegIniType(eriIniFile);
        store.SetIniFile(u"%TEMPDIR%\\ui.ini");
        // Every test here starts with an ini-file store linked to ctrl. TMPDIR puts its file in
        // the temporary folder.
        ctrl.SetStoreCtrl(&store);
    }
    // The file as another program would read it.
    std::unique_ptr<TMemIniFile> File() const
    {
        // A new reader on each call, so it shows what is on disk at that moment.
        return std::make_unique<TMemIniFile>(FromUtf8(fReg.FolderUtf8() + "/ui.ini"));
    }
    std::vector<String> Keys(const String& Section) const
    {
        TStringList keys;
        File()->ReadSection(Section, keys);
        std::vector<String> out;
        for (Integer i = 0; i < keys.Count(); ++i) out.push_back(keys.Strings(i));
        return out;
    }

    GlobalsGuard fGlobals;
    TempRegistry fReg;
    EnvGuard fEnv;
    // Declared before ctrl, so ctrl is destroyed first while the store still exists.
    TNuvStoreCtrl store;
    TNuvUICtrl ctrl;
};

} // namespace

TEST(UICtrlStoreLink, LinksAreKeptOnBothSidesAndClearedByWhicheverGoesFirst)
{
    auto first = std::make_unique<TNuvStoreCtrl>();
    auto second = std::make_unique<TNuvStoreCtrl>();
    auto ctrl = std::make_unique<TNuvUICtrl>();
    ctrl->SetStoreCtrl(first.get());
    // Setting the same store again does not register the controller twice.
    ctrl->SetStoreCtrl(first.get());
    EXPECT_EQ(first->NotifyCount(), 1);
    ctrl->SetStoreCtrl(second.get());
    // Switching stores unregisters the controller from the old one.
    EXPECT_EQ(first->NotifyCount(), 0);
    EXPECT_EQ(second->NotifyCount(), 1);

    second.reset(); // the store goes first
    // Destroying the store clears the controller's link to it.
    EXPECT_EQ(ctrl->GetStoreCtrl(), nullptr);
    ctrl->LoadFromStore(); // no store: nothing happens
    ctrl->SaveToStore();

    ctrl->SetStoreCtrl(first.get());
    ctrl.reset(); // the controller goes first
    // Destroying the controller takes it off the store's list, so the store's load below has no
    // controller to load.
    EXPECT_EQ(first->NotifyCount(), 0);
    first->LoadFromStore();
}

TEST_F(UICtrlStore, SavingOnlyNavigationWritesFourKeysIntoTheControllersSection)
{
    ctrl.SetStoreOptions(TNuvUIUsageTypes{eutNavigation});
    ctrl.SetStoreSection(u"Mine");
    // The start value is true, so "0" in the file shows the value came from the controller.
    ctrl.SetArrowsAsTab(false);
    store.SetIniSection(u"Theirs");
    store.SetRegSection(u"Registry");
    ctrl.SaveToStore();

    // Only the navigation keys are written, in write order, under the controller's StoreSection
    // rather than the store's section.
    EXPECT_EQ(Keys(u"Mine"), (std::vector<String>{u"Enter As Tab", u"ESC As Undo", u"Arrows As Tab", u"No Tab on RO"}));
    EXPECT_EQ(File()->ReadString(u"Mine", u"Arrows As Tab", u"?"), u"0");
    EXPECT_EQ(File()->ReadString(u"Mine", u"Enter As Tab", u"?"), u"1");
    EXPECT_FALSE(File()->SectionExists(u"Theirs"));
    EXPECT_EQ(store.GetIniSection(), u"Theirs");
    EXPECT_EQ(store.GetRegSection(), u"Registry");
    EXPECT_FALSE(store.GetOpened());
}

TEST_F(UICtrlStore, EverythingSavedComesBackInAnotherController)
{
    TNuvCompleteColorSet& cs = *ctrl.GetColorSet();
    ctrl.SetNullStr(u"nothing");
    ctrl.SetUseTypesInBlanks(true);
    ctrl.SetCurrBlankIsNull(true);
    ctrl.SetESCAsUndo(false);
    ctrl.SetNegAsBrackets(true);
    cs.SetFlat(true);
    cs.SetLineEdit(true);
    cs.SetBorderSize(2);
    cs.SetBorderFocusColor(clNone);
    cs.SetHotSpecialColor(clBlack);
    cs.SetDisabledColor(clGray);
    cs.SetRWFontStyle(TFontStyles{fsBold, fsUnderline});
    cs.SetXPThemesCombos(true);
    cs.SetNumNegFontColor(clMaroon);
    cs.SetHeadingHotBkColor(clYellow);
    cs.SetHeadingStyle(elsRaised);
    cs.SetGroupFrameStyle(egfsRound);
    cs.SetGroupFrameWidth(3);
    cs.SetLineColor(clRed); // the line colours are not kept
    ctrl.SaveToStore();

    // Colours are their signed values, styles their bit masks, the store's own sections
    // the controller's StoreSection.
    auto file = File();
    // Unchanged keys are written too, with their start values.
    EXPECT_EQ(file->ReadString(u"Defaults", u"Border Color", u""), u"-16777210"); // clWindowFrame
    EXPECT_EQ(file->ReadString(u"Defaults", u"Border Focus Color", u""), u"536870911"); // clNone
    EXPECT_EQ(file->ReadString(u"Defaults", u"RW Font Style", u""), u"5");
    EXPECT_EQ(file->ReadString(u"Defaults", u"Frame Style", u""), u"3");
    EXPECT_EQ(file->ReadString(u"Defaults", u"NullStr", u""), u"nothing");
    // 12 blank and null keys, 4 navigation keys, 80 colour-set keys and 1 format key, matching the
    // groups of the key table.
    EXPECT_EQ(Keys(u"Defaults").size(), 12u + 4u + 80u + 1u);

    TNuvUICtrl other;
    other.SetStoreCtrl(&store);
    other.LoadFromStore();
    const TNuvCompleteColorSet& o = *other.GetColorSet();
    EXPECT_EQ(other.GetNullStr(), u"nothing");
    EXPECT_TRUE(other.GetUseTypesInBlanks());
    EXPECT_TRUE(other.GetCurrBlankIsNull());
    EXPECT_FALSE(other.GetESCAsUndo());
    EXPECT_TRUE(other.GetNegAsBrackets());
    EXPECT_TRUE(o.GetFlat() && o.GetLineEdit() && o.GetXPThemesCombos());
    EXPECT_EQ(o.GetBorderSize(), 2);
    EXPECT_EQ(o.GetBorderFocusColor(), clNone);
    EXPECT_EQ(o.GetHotSpecialColor(), clBlack);
    EXPECT_EQ(o.GetDisabledColor(), clGray);
    EXPECT_EQ(o.GetRWFontStyle(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(o.GetNumNegFontColor(), clMaroon);
    EXPECT_EQ(o.GetHeadingHotBkColor(), clYellow);
    EXPECT_EQ(o.GetHeadingStyle(), elsRaised);
    EXPECT_EQ(o.GetGroupFrameStyle(), egfsRound);
    EXPECT_EQ(o.GetGroupFrameWidth(), 3);
    // The line colour was set to clRed but is not stored, so other keeps the start value.
    EXPECT_EQ(o.GetLineColor(), clWindowText);
}

TEST_F(UICtrlStore, LoadingFromAnEmptySectionChangesNothingButStillRefreshesEditors)
{
    ctrl.SetStoreSection(u"Empty");
    ctrl.SetEnterAsTab(false);
    ctrl.GetColorSet()->SetRWColor(clAqua);
    Listener editor(&ctrl);
    ctrl.LoadFromStore();
    EXPECT_FALSE(ctrl.GetEnterAsTab());
    // The start value, since nothing in the section changes it.
    EXPECT_TRUE(ctrl.GetArrowsAsTab());
    EXPECT_EQ(ctrl.GetNullStr(), u"<empty>");
    EXPECT_EQ(ctrl.GetColorSet()->GetRWColor(), clAqua);
    // A load ends with one colour-set update and one redraw to each linked editor, even when
    // nothing was read.
    EXPECT_EQ(editor.updates, 1);
    EXPECT_EQ(editor.redraws, 1);
    EXPECT_EQ(editor.displays, 0); // loaded blank settings are not announced

    // A store without a medium has nothing to give either (its reads would answer false
    // and empty text).
    store.SetRegIniType(eriNeither);
    ctrl.LoadFromStore();
    EXPECT_TRUE(ctrl.GetArrowsAsTab());
    EXPECT_EQ(ctrl.GetNullStr(), u"<empty>");
    EXPECT_TRUE(ctrl.GetColorSet()->GetFlatBtns());
    // The second load sends another update even though nothing was read.
    EXPECT_EQ(editor.updates, 2);
}

TEST_F(UICtrlStore, StoreLoadsEveryLinkedControllerFromItsOwnSection)
{
    {
        TMemIniFile ini(FromUtf8(fReg.FolderUtf8() + "/ui.ini"));
        ini.WriteString(u"A", u"NullStr", u"from A");
        ini.WriteString(u"B", u"NullStr", u"from B");
        ini.WriteString(u"B", u"RW Color", u"0x0000FF");
        // Writes the file before the store opens it, so the store reads these entries.
        ini.UpdateFile();
    }
    TNuvUICtrl b;
    b.SetStoreCtrl(&store);
    ctrl.SetStoreSection(u"A");
    b.SetStoreSection(u"B");
    // The store drives the load, and each linked controller reads its own StoreSection.
    store.LoadFromStore();
    EXPECT_EQ(ctrl.GetNullStr(), u"from A");
    EXPECT_EQ(b.GetNullStr(), u"from B");
    // The hex text is read as a colour, here clRed.
    EXPECT_EQ(b.GetColorSet()->GetRWColor(), clRed);
    // The store's section is back once every controller has been visited.
    EXPECT_EQ(store.GetIniSection(), u"Defaults");
}

TEST_F(UICtrlStore, AFailedLoadKeepsWhatWasReadAndCleansUp)
{
    store.SetRegIniType(eriRegistry);
    ctrl.SetStoreSection(u"Broken");
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\Software\\Nuv Consultancy\\Broken", true));
        reg.WriteString(u"Flat", u"1");
        reg.WriteInteger(u"Hot Color", 5); // not text: the store cannot read it
        reg.WriteString(u"Hot Font Color", u"255");
    }
    Listener editor(&ctrl);
    // Read order puts "Flat" before "Hot Color" and "Hot Font Color" after it. The exception
    // therefore leaves Flat applied and the font colour at its start value.
    EXPECT_THROW(ctrl.LoadFromStore(), ERegistryException);
    EXPECT_TRUE(ctrl.GetColorSet()->GetFlat());
    EXPECT_EQ(ctrl.GetColorSet()->GetHotFontColor(), clWindowText);
    // The store is closed and its section restored even though the load threw.
    EXPECT_FALSE(store.GetOpened());
    EXPECT_EQ(store.GetRegSection(), u"Defaults");
    EXPECT_EQ(editor.redraws, 2); // Flat itself, then the end of the load
}
