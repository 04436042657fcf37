/*
 * Tests the appearance controller on its own: its start values, which setters notify linked
 * editors and how, how clients are registered in the notify list, teardown in either order, and
 * how an editor chooses between its own settings and the controller's through its UIUsage groups.
 * FakeClient plays the editor. It links through SetUICtrlLink, counts each notice it answers, and
 * can run test code from UpdateColorSet or Display to throw or to relink in the middle of a walk.
 * The Form fixture builds one controller and four clients of different kinds, all owned by one
 * component, so each test can choose the order of destruction.
 */
#include "appearance/TarvikUICtrl.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

using namespace tarvik;

namespace {

// Stands in for an editor: links to a controller the way the edit controls do and
// records what the controller tells it.
class FakeClient : public TComponent, public INuvUIClient {
public:
    FakeClient(TComponent* AOwner, TNuvUIClientKind Kind, TNuvBlankType DataType = btAll)
        : TComponent(AOwner), fKind(Kind), fDataType(DataType)
    {
    }
    // Unregisters unless a test turns this off, to check that the controller's removal notice
    // alone drops the client.
    ~FakeClient() override
    {
        if (fUICtrl && fUnregisterOnDestroy) fUICtrl->RemoveFromNotifyList(this);
    }

    TNuvUICtrl* GetUICtrl() const { return fUICtrl; }
    void SetUICtrl(TNuvUICtrl* Value) { SetUICtrlLink(*this, fUICtrl, Value); }
    // The groups this client takes from the controller; all groups by default.
    TNuvUIUsageTypes UIUsage = AllUIUsage;
    bool fUnregisterOnDestroy = true;

    // What an editor reads, group by group.
    const TNuvEditColorSet& ActiveColorSet() const
    {
        // SharedColorSet gives the controller's set only when the client is linked and uses the
        // colour group. Otherwise the client's own set is used.
        if (auto* shared = SharedColorSet(fUICtrl, UIUsage)) return *shared;
        return OwnColorSet;
    }
    String NullStr() const { return UsesUICtrl(fUICtrl, UIUsage, eutBlank_Null) ? fUICtrl->GetNullStr() : OwnNullStr; }
    bool BlankWhenNull() const
    {
        // Asks the controller for this client's data type, so the typed blank settings can apply.
        return UsesUICtrl(fUICtrl, UIUsage, eutBlank_Null) ? fUICtrl->BlankWhenNullFor(fDataType) : OwnBlankWhenNull;
    }
    bool EnterAsTab() const
    {
        return UsesUICtrl(fUICtrl, UIUsage, eutNavigation) ? fUICtrl->GetEnterAsTab() : DefaultEnterAsTab;
    }
    // False when there is no link or the format group is not used.
    bool NegAsBrackets() const { return UsesUICtrl(fUICtrl, UIUsage, eutFormat) && fUICtrl->GetNegAsBrackets(); }

    TNuvUIClientKind UIClientKind() const override { return fKind; }
    void UpdateColorSet() override
    {
        ++updates;
        // Recorded at the moment of the notice, so tests can tell whether the shared set was still
        // offered, for example while the controller is being destroyed.
        sawSharedSet = SharedColorSet(fUICtrl, UIUsage) != nullptr;
        // OnUpdate and OnDisplay let a test throw or change links from inside a notice.
        if (OnUpdate) OnUpdate();
    }
    void Redraw() override { ++redraws; }
    void Display() override
    {
        ++displays;
        if (OnDisplay) OnDisplay();
    }

    TNuvEditColorSet OwnColorSet;
    String OwnNullStr = u"own";
    bool OwnBlankWhenNull = false;
    int updates = 0, redraws = 0, displays = 0;
    bool sawSharedSet = false;
    std::function<void()> OnUpdate, OnDisplay;

    void ResetCounts() { updates = redraws = displays = 0; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        // Clears the link when the controller is freed, so the destructor does not unregister from
        // a dead controller.
        if (Operation == opRemove && AComponent == fUICtrl) fUICtrl = nullptr;
        TComponent::Notification(AComponent, Operation);
    }

private:
    TNuvUIClientKind fKind;
    TNuvBlankType fDataType;
    TNuvUICtrl* fUICtrl = nullptr;
};

// A form with one controller and one client of each kind.
struct Form : ::testing::Test {
    // Fields are built in declaration order. The controller therefore exists before each Linked
    // call, and clients register as edit, buttons, combo, panel, the list order the tests index.
    test::GlobalsGuard guard;
    // Owns the controller and every client, so resetting it frees them all.
    std::unique_ptr<TComponent> form = std::make_unique<TComponent>();
    TNuvUICtrl* ctrl = new TNuvUICtrl(form.get());
    FakeClient* edit = Linked(eukEditControl);
    FakeClient* buttons = Linked(eukButtonPanel);
    FakeClient* combo = Linked(eukComboBox);
    FakeClient* panel = Linked(eukPanel);

    FakeClient* Linked(TNuvUIClientKind kind, TNuvBlankType type = btAll)
    {
        auto* c = new FakeClient(form.get(), kind, type);
        c->SetUICtrl(ctrl);
        return c;
    }
    void ResetCounts()
    {
        for (FakeClient* c : {edit, buttons, combo, panel}) c->ResetCounts();
    }
};

} // namespace

TEST(UICtrl, StartValues)
{
    test::GlobalsGuard guard;
    // Globals set before construction become the new controller's start values.
    DefaultNullStr = u"(none)";
    DefaultIniSection = u"Mine";
    TNuvUICtrl ctrl;
    EXPECT_EQ(ctrl.GetNullStr(), u"(none)");
    EXPECT_EQ(ctrl.GetStoreSection(), u"Mine");
    EXPECT_EQ(ctrl.GetStoreOptions(), AllUIUsage);
    EXPECT_EQ(ctrl.GetStoreCtrl(), nullptr);
    EXPECT_TRUE(ctrl.GetAllowKbdNull() && ctrl.GetEnterAsTab() && ctrl.GetESCAsUndo() && ctrl.GetArrowsAsTab()
                && ctrl.GetNoTabStopOnReadOnly());
    EXPECT_FALSE(ctrl.GetUseTypesInBlanks() || ctrl.GetBlankWhenNull() || ctrl.GetBlankWhenZero()
                 || ctrl.GetBlankIsNull() || ctrl.GetDateBlankWhenNull() || ctrl.GetDateBlankWhenZero()
                 || ctrl.GetDateBlankIsNull() || ctrl.GetCurrBlankWhenNull() || ctrl.GetCurrBlankWhenZero()
                 || ctrl.GetCurrBlankIsNull() || ctrl.GetNegAsBrackets());
    ASSERT_NE(ctrl.GetColorSet(), nullptr);
    EXPECT_TRUE(ctrl.GetColorSet()->GetSet_Defaults());
    EXPECT_EQ(ctrl.GetVersion(), u"5.6.1");
    // Version is read-only, and setting it is ignored.
    ctrl.SetVersion(u"1.0");
    EXPECT_EQ(ctrl.GetVersion(), u"5.6.1");
    EXPECT_EQ(ctrl.NotifyCount(), 0);
}

TEST_F(Form, DisplaySettersCompareFirstAndNotifyOnce)
{
    struct Case {
        const char* name;
        std::function<void(TNuvUICtrl&, bool)> set;
    };
    const std::vector<Case> cases = {
        {"UseTypesInBlanks", [](auto& c, bool v) { c.SetUseTypesInBlanks(v); }},
        {"BlankWhenNull", [](auto& c, bool v) { c.SetBlankWhenNull(v); }},
        {"BlankWhenZero", [](auto& c, bool v) { c.SetBlankWhenZero(v); }},
        {"DateBlankWhenNull", [](auto& c, bool v) { c.SetDateBlankWhenNull(v); }},
        {"DateBlankWhenZero", [](auto& c, bool v) { c.SetDateBlankWhenZero(v); }},
        {"CurrBlankWhenNull", [](auto& c, bool v) { c.SetCurrBlankWhenNull(v); }},
        {"CurrBlankWhenZero", [](auto& c, bool v) { c.SetCurrBlankWhenZero(v); }},
        {"NegAsBrackets", [](auto& c, bool v) { c.SetNegAsBrackets(v); }},
        {"NullStr", [](auto& c, bool v) { c.SetNullStr(v ? u"n/a" : u"<empty>"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCounts();
        // Setting the start value must not notify anyone.
        c.set(*ctrl, false); // the start value
        EXPECT_EQ(edit->displays + combo->displays, 0);
        c.set(*ctrl, true);
        // A real change sends one Display to edit controls and combos only, with no update and no
        // redraw.
        EXPECT_EQ(edit->displays, 1);
        EXPECT_EQ(combo->displays, 1);
        EXPECT_EQ(buttons->displays + panel->displays, 0);
        EXPECT_EQ(edit->updates + edit->redraws, 0);
        // Setting the same value again sends no further Display.
        c.set(*ctrl, true);
        EXPECT_EQ(edit->displays, 1);
        // Back to the start value, so the next case starts from it.
        c.set(*ctrl, false);
    }
}

TEST_F(Form, PlainSettersNeverNotify)
{
    ctrl->SetBlankIsNull(true);
    ctrl->SetDateBlankIsNull(true);
    ctrl->SetCurrBlankIsNull(true);
    ctrl->SetAllowKbdNull(false);
    ctrl->SetEnterAsTab(false);
    ctrl->SetESCAsUndo(false);
    ctrl->SetArrowsAsTab(false);
    ctrl->SetNoTabStopOnReadOnly(false);
    ctrl->SetStoreSection(u"Other");
    ctrl->SetStoreOptions(TNuvUIUsageTypes{eutFormat});
    // None of these settings changes what an editor shows, so no client hears anything.
    for (FakeClient* c : {edit, buttons, combo, panel}) EXPECT_EQ(c->displays + c->updates + c->redraws, 0);
    EXPECT_TRUE(ctrl->GetBlankIsNull() && ctrl->GetDateBlankIsNull() && ctrl->GetCurrBlankIsNull());
    EXPECT_FALSE(ctrl->GetEnterAsTab() || ctrl->GetArrowsAsTab() || ctrl->GetESCAsUndo());
    EXPECT_EQ(ctrl->GetStoreSection(), u"Other");
}

TEST_F(Form, ColourChangesReachEachKindAsTheTableSays)
{
    int setChanges = 0;
    TObject* sender = nullptr;
    ctrl->SetOnColorSetChange([&](TObject* s) { ++setChanges; sender = s; });

    // A plain colour change fires OnColorSetChange with the controller as sender and updates only
    // edit controls and combos.
    ctrl->GetColorSet()->SetRWColor(0x0000FF); // a colour: update only
    EXPECT_EQ(setChanges, 1);
    EXPECT_EQ(sender, ctrl);
    EXPECT_EQ(edit->updates, 1);
    EXPECT_EQ(combo->updates, 1);
    EXPECT_TRUE(edit->sawSharedSet);
    EXPECT_EQ(buttons->updates + buttons->redraws + panel->updates + panel->redraws, 0);
    EXPECT_EQ(edit->redraws + combo->redraws, 0);

    ResetCounts();
    // The flat look also redraws. Button panels are redrawn without an update, and panels get
    // nothing.
    ctrl->GetColorSet()->SetFlat(true); // the flat look: update and redraw
    EXPECT_EQ(setChanges, 2);
    EXPECT_EQ(edit->updates, 1);
    EXPECT_EQ(edit->redraws, 1);
    EXPECT_EQ(combo->redraws, 1);
    EXPECT_EQ(buttons->redraws, 1);
    EXPECT_EQ(buttons->updates, 0);
    EXPECT_EQ(panel->updates + panel->redraws + panel->displays, 0);

    // Copying a whole set in is one change.
    ResetCounts();
    TNuvCompleteColorSet other;
    other.SetHotSpecialColor(0);
    // Copying a set in replaces the values and notifies as one change.
    ctrl->SetColorSet(other);
    EXPECT_EQ(ctrl->GetColorSet()->GetHotSpecialColor(), 0);
    EXPECT_EQ(edit->updates, 1);
    EXPECT_EQ(edit->redraws, 1);
}

TEST_F(Form, NoColourSetNoticeWhileLoading)
{
    int setChanges = 0;
    ctrl->SetOnColorSetChange([&](TObject*) { ++setChanges; });
    // While the owner is loading, the change event is held back, but clients are still updated.
    form->BeginLoading();
    ctrl->GetColorSet()->SetROColor(0x00FF00);
    EXPECT_EQ(setChanges, 0);
    EXPECT_EQ(edit->updates, 1); // the editors still follow
    form->EndLoading();
    ctrl->GetColorSet()->SetROColor(0x0000FF);
    EXPECT_EQ(setChanges, 1);
}

TEST_F(Form, RegistrationAcceptsClientsOnceInOrder)
{
    ASSERT_EQ(ctrl->NotifyCount(), 4);
    EXPECT_EQ(ctrl->NotifyControl(0), edit);
    EXPECT_EQ(ctrl->NotifyControl(3), panel);
    // An index past the end gives null rather than failing.
    EXPECT_EQ(ctrl->NotifyControl(4), nullptr);

    auto* plain = new TComponent(form.get()); // not a control the controller serves
    // Components that are not clients, null and clients already listed are all ignored.
    ctrl->AddToNotifyList(plain);
    ctrl->AddToNotifyList(nullptr);
    ctrl->AddToNotifyList(edit); // already there
    EXPECT_EQ(ctrl->NotifyCount(), 4);

    ctrl->RemoveFromNotifyList(plain); // absent: nothing happens
    ctrl->RemoveFromNotifyList(buttons);
    EXPECT_EQ(ctrl->NotifyCount(), 3);
    // Removal keeps the order of the rest, so combo moves from index 2 to 1.
    EXPECT_EQ(ctrl->NotifyControl(1), combo);

    // Moving a client to another controller leaves the first one.
    TNuvUICtrl second(form.get());
    // Linking to another controller first unregisters from the old one.
    edit->SetUICtrl(&second);
    EXPECT_EQ(ctrl->NotifyCount(), 2);
    EXPECT_EQ(second.NotifyCount(), 1);
    ctrl->SetBlankWhenNull(true);
    // The old controller no longer reaches the edit.
    EXPECT_EQ(edit->displays, 0);
    edit->SetUICtrl(nullptr);
    EXPECT_EQ(second.NotifyCount(), 0);
}

TEST_F(Form, ClientDestroyedFirstLeavesTheList)
{
    delete edit;
    edit = nullptr;
    // Deleting a client unregisters it.
    EXPECT_EQ(ctrl->NotifyCount(), 3);
    // A control that forgets to unregister is dropped through its removal notice.
    combo->fUnregisterOnDestroy = false;
    delete combo;
    combo = nullptr;
    EXPECT_EQ(ctrl->NotifyCount(), 2);
    // Only the two live clients hear the change, and buttons get their redraw.
    ctrl->GetColorSet()->SetFlat(true); // must not reach the dead clients
    EXPECT_EQ(buttons->redraws, 1);
}

TEST_F(Form, ControllerDestroyedFirstSendsEditorsBackToTheirOwnSets)
{
    edit->sawSharedSet = true;
    // Deleting the controller sends one update to the colour-using kinds, with the shared set
    // already gone, and clears each client's link.
    delete ctrl;
    ctrl = nullptr;
    for (FakeClient* c : {edit, combo}) {
        EXPECT_EQ(c->updates, 1);
        EXPECT_FALSE(c->sawSharedSet);
    }
    EXPECT_EQ(buttons->updates + panel->updates, 0);
    for (FakeClient* c : {edit, buttons, combo, panel}) EXPECT_EQ(c->GetUICtrl(), nullptr);
    EXPECT_EQ(&edit->ActiveColorSet(), &edit->OwnColorSet);
    // Clearing a link that is already cleared must do nothing.
    edit->SetUICtrl(nullptr); // nothing left to unregister from
}

TEST_F(Form, AFailingEditorDoesNotStopTheControllersDestruction)
{
    test::MessageRecorder boxes;
    // Makes edit's update throw while the controller is being destroyed.
    edit->OnUpdate = [] { throw EInvalidOperation(u"cannot repaint"); };
    delete ctrl;
    ctrl = nullptr;
    // The error surfaces as one message and teardown goes on, clearing every link.
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].Text, u"cannot repaint");
    for (FakeClient* c : {edit, buttons, combo, panel}) EXPECT_EQ(c->GetUICtrl(), nullptr);
}

TEST_F(Form, ControllerOwnedByTheFormGoesWithIt)
{
    // The owner frees its children in its own order. The test passes if this finishes.
    form.reset(); // the owner frees everything in whatever order
    SUCCEED();
}

TEST_F(Form, ClientsThatLeaveDuringAWalkAreSkipped)
{
    // The edit's redisplay unlinks the combo and destroys the button panel.
    edit->OnDisplay = [&] {
        combo->SetUICtrl(nullptr);
        delete buttons;
        buttons = nullptr;
    };
    // Registered after the others, so the walk reaches it after the clients that were removed.
    auto* late = Linked(eukEditControl);
    ctrl->SetNullStr(u"-");
    EXPECT_EQ(edit->displays, 1);
    // combo was unlinked during the walk before its turn came, so it was skipped.
    EXPECT_EQ(combo->displays, 0);
    EXPECT_EQ(late->displays, 1);
    // Registering during a walk takes effect from the next walk.
    FakeClient* newcomer = nullptr;
    edit->OnDisplay = [&] {
        if (!newcomer) newcomer = Linked(eukComboBox);
    };
    ctrl->SetNullStr(u"--");
    ASSERT_NE(newcomer, nullptr);
    // A client added during a walk is not visited by that walk.
    EXPECT_EQ(newcomer->displays, 0);
    ctrl->SetNullStr(u"---");
    EXPECT_EQ(newcomer->displays, 1);
}

TEST_F(Form, UIUsageDecidesWhichGroupsComeFromTheController)
{
    ctrl->SetNullStr(u"nil");
    ctrl->SetBlankWhenNull(true);
    ctrl->SetEnterAsTab(false);
    ctrl->SetNegAsBrackets(true);
    ctrl->GetColorSet()->SetRWColor(0x00FF00);
    // The process-wide default, used when navigation is not taken from the controller.
    DefaultEnterAsTab = true;

    EXPECT_EQ(&edit->ActiveColorSet(), ctrl->GetColorSet());
    EXPECT_EQ(edit->NullStr(), u"nil");
    EXPECT_TRUE(edit->BlankWhenNull());
    EXPECT_FALSE(edit->EnterAsTab());
    EXPECT_TRUE(edit->NegAsBrackets());

    // With only navigation, the colours, blank settings and format come from the edit itself.
    edit->UIUsage = TNuvUIUsageTypes{eutNavigation};
    EXPECT_EQ(&edit->ActiveColorSet(), &edit->OwnColorSet);
    EXPECT_EQ(edit->NullStr(), u"own");
    EXPECT_FALSE(edit->BlankWhenNull());
    EXPECT_FALSE(edit->EnterAsTab());
    EXPECT_FALSE(edit->NegAsBrackets());

    edit->UIUsage = TNuvUIUsageTypes{eutColorSet, eutBlank_Null, eutFormat};
    EXPECT_TRUE(edit->EnterAsTab()); // the process-wide default
    EXPECT_EQ(edit->ActiveColorSet().GetRWColor(), 0x00FF00);

    // The controller still notifies the edit; the edit decides what to read.
    edit->UIUsage = TNuvUIUsageTypes{};
    // The edit still hears the update, but without the colour group the shared set is not offered.
    ctrl->GetColorSet()->SetRWColor(0x0000FF);
    EXPECT_EQ(edit->updates, 2);
    EXPECT_FALSE(edit->sawSharedSet);
}

TEST_F(Form, TypedBlankSettingsApplyOnlyWithUseTypesInBlanks)
{
    FakeClient* date = Linked(eukEditControl, btDate);
    FakeClient* money = Linked(eukEditControl, btCurrency);
    ctrl->SetBlankWhenNull(false);
    ctrl->SetDateBlankWhenNull(true);
    ctrl->SetCurrBlankWhenNull(true);
    // Without UseTypesInBlanks, the general BlankWhenNull, which is false, applies to every type.
    EXPECT_FALSE(date->BlankWhenNull());
    EXPECT_FALSE(money->BlankWhenNull());

    ctrl->SetUseTypesInBlanks(true);
    EXPECT_TRUE(date->BlankWhenNull());
    EXPECT_TRUE(money->BlankWhenNull());
    // The untyped edit still follows the general setting.
    EXPECT_FALSE(edit->BlankWhenNull());

    struct Case { TNuvBlankType type; bool zero, isNull; };
    ctrl->SetBlankWhenZero(true);
    ctrl->SetDateBlankIsNull(true);
    ctrl->SetCurrBlankWhenZero(false);
    // With types on, btAll uses the general settings and dates and currency use their own. So only
    // btAll blanks zero, and only dates treat blank as null.
    for (Case c : {Case{btAll, true, false}, Case{btDate, false, true}, Case{btCurrency, false, false}}) {
        EXPECT_EQ(ctrl->BlankWhenZeroFor(c.type), c.zero) << int(c.type);
        EXPECT_EQ(ctrl->BlankIsNullFor(c.type), c.isNull) << int(c.type);
    }
}

TEST(UICtrl, SpecialColourQuestionGoesToTheHandler)
{
    TNuvUICtrl ctrl;
    TObject asker;
    // Without a handler the answer is no.
    EXPECT_FALSE(ctrl.DecideSpecial(&asker));
    TObject* seen = nullptr;
    ctrl.SetOnSpecialColor([&](TObject* Sender, bool& Use) {
        seen = Sender;
        EXPECT_FALSE(Use); // preset to no
        Use = true;
    });
    // The handler's Use becomes the answer.
    EXPECT_TRUE(ctrl.DecideSpecial(&asker));
    EXPECT_EQ(seen, &asker);
}
