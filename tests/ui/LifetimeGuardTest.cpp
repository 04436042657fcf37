// Owner and Qt parent may delete a control in either order; exceptions thrown by
// handlers reach Application->HandleException instead of Qt.
#include "UiTestUtil.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tarvik;
using namespace tarvik::test;

// The edit has two holders: the owner and its Qt parent, `host`. Deleting the owner must also take
// the edit out of `host`'s children. Otherwise the stack `QWidget` would delete the already freed
// edit again when the test ends.
TEST(ControlLifetime, OwnerDeletesFirstAndLeavesTheQtParent)
{
    auto* owner = new TComponent(nullptr);
    QWidget host;
    auto* edit = new TEdit(owner);
    edit->SetParent(&host);
    QPointer<QWidget> watch(edit);
    // One child confirms that `SetParent` made the edit a real Qt child of `host` before the owner
    // goes.
    ASSERT_EQ(host.children().size(), 1);
    delete owner;
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(host.children().isEmpty());
}

// Deleting `host` deletes the panel and, through it, the nested edit. The owner's count must fall
// from 2 to 0 so that its own destructor at scope end finds nothing to delete.
TEST(ControlLifetime, QtParentDeletesFirstAndTheOwnerForgetsTheControl)
{
    TComponent owner(nullptr);
    auto* host = new QWidget;
    auto* panel = new TPanel(&owner);
    panel->SetParent(host);
    auto* edit = new TEdit(&owner);
    edit->SetParent(panel);
    ASSERT_EQ(owner.ComponentCount(), 2);
    delete host;
    EXPECT_EQ(owner.ComponentCount(), 0);
}

// The inner block destroys the form while the edit has the focus. If `OnExit` ran during that
// teardown, `exits` would be 1 and the thrown `Exception` would show up in the recorder.
TEST(ControlLifetime, AFormWithAFocusedEditorDiesQuietly)
{
    MessageRecorder recorder;
    int exits = 0;
    {
        ShownForm f;
        auto* panel = f.Add<TPanel>(0, 0);
        auto* edit = f.Add<TEdit>(5, 5, panel);
        edit->SetOnExit([&](TObject*) {
            ++exits;
            throw Exception(u"must not run");
        });
        f.Show();
        edit->SetFocus();
    }
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(recorder.Messages().empty());
}

// Deleting the menu must clear the edit's reference, so `GetPopupMenu` returns null rather than
// the freed pointer.
TEST(ControlLifetime, RemovedPopupMenuIsForgotten)
{
    TComponent owner(nullptr);
    auto* edit = new TEdit(&owner);
    auto* menu = new TPopupMenu(&owner);
    edit->SetPopupMenu(menu);
    EXPECT_EQ(edit->GetPopupMenu(), menu);
    delete menu;
    EXPECT_EQ(edit->GetPopupMenu(), nullptr);
}

namespace {

// `Throw` starts false, so the panel paints normally when the form is first shown. It only fails
// once the test sets the flag.
class ThrowingPanel : public TPanel {
public:
    using TPanel::TPanel;
    bool Throw = false;

protected:
    void Paint(TCanvas& Canvas) override
    {
        TPanel::Paint(Canvas);
        if (Throw) throw std::runtime_error("paint failed");
    }
};

} // namespace

TEST(EventGuard, HandlerExceptionsReachTheErrorBoxNotQt)
{
    MessageRecorder recorder;
    ShownForm f;
    auto* edit = f.Add<TEdit>(10, 10);
    auto* panel = f.Add<ThrowingPanel>(10, 50);
    f.Show();
    edit->SetFocus();
    // The handlers are installed after `SetFocus`, so the focus change itself raises nothing.
    edit->SetOnKeyDown([](TObject*, Word& Key, TShiftState) {
        if (Key == 'X') throw EConvertError(u"'x' is not a valid integer value");
    });
    edit->SetOnChange([](TObject*) { throw std::runtime_error("change failed"); });
    edit->SetOnClick([](TObject*) { throw 42; });

    // `Qt::Key_X` reaches `OnKeyDown` as key code `'X'`, so its handler throws.
    QTest::keyClick(edit, Qt::Key_X);
    // `'Y'` passes `OnKeyDown` and is typed, then `OnChange` throws.
    QTest::keyClick(edit, Qt::Key_Y); // OnChange throws after the text changed
    QTest::mouseClick(edit, Qt::LeftButton);
    panel->Throw = true;
    panel->Repaint();
    panel->grab();

    // Expected order: key, change, click (`throw 42` carries no message, so "Unknown error") and
    // paint. At least four are expected, since `Repaint` and `grab` may each paint the failing
    // panel.
    ASSERT_GE(recorder.Messages().size(), 4u);
    EXPECT_EQ(recorder.Messages()[0].Text, u"'x' is not a valid integer value");
    EXPECT_EQ(recorder.Messages()[0].Kind, mtError);
    EXPECT_EQ(recorder.Messages()[1].Text, u"change failed");
    EXPECT_EQ(recorder.Messages()[2].Text, u"Unknown error");
    EXPECT_EQ(recorder.Messages()[3].Text, u"paint failed");
    // The key that failed in KeyDown typed nothing; the next one did.
    EXPECT_EQ(edit->GetText(), u"y");
}

// The first exception goes only to `OnException`. On the second, the handler itself throws, so the
// box shows "second" and nothing else.
TEST(EventGuard, OnExceptionReplacesTheBoxAndAFailingHandlerFallsBack)
{
    MessageRecorder recorder;
    std::vector<String> seen;
    Application->SetOnException([&](TObject* Sender, const std::exception_ptr& E) {
        seen.push_back(TApplication::ExceptionMessage(E));
        if (seen.size() == 2) throw std::runtime_error("handler broke");
    });
    // `GuardEvent` returns true when the callable finishes without throwing, as the last check
    // shows.
    GuardEvent([] { throw Exception(u"first"); });
    GuardEvent([] { throw Exception(u"second"); });
    Application->SetOnException(nullptr);
    EXPECT_EQ(seen, (std::vector<String>{u"first", u"second"}));
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].Text, u"second");
    EXPECT_TRUE(GuardEvent([] {}));
}

namespace {

class FailingCreateForm : public TForm {
public:
    explicit FailingCreateForm(TComponent* AOwner) : TForm(AOwner)
    {
        SetOnCreate([](TObject*) { throw Exception(u"create failed"); });
        SetOnShow([this](TObject*) { ++Shows; });
    }
    int Shows = 0;
};

} // namespace

TEST(EventGuard, OnCreateFailureIsShownAndTheFormStaysUsable)
{
    MessageRecorder recorder;
    std::vector<TObject*> senders;
    Application->SetOnException([&](TObject* Sender, const std::exception_ptr& E) {
        senders.push_back(Sender);
        std::rethrow_exception(E); // handler fails: falls back to the box
    });
    FailingCreateForm* viaCreateForm = nullptr;
    // `CreateForm` fills the pointer passed by reference and swallows the `OnCreate` failure. It
    // reports the failure with the new form as `Sender`, and the rethrowing handler sends it on to
    // the box.
    EXPECT_NO_THROW(Application->CreateForm(viaCreateForm));
    Application->SetOnException(nullptr);
    ASSERT_NE(viaCreateForm, nullptr);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], static_cast<TObject*>(viaCreateForm));
    delete viaCreateForm;

    // Created on first show: the show itself still completes.
    auto* shown = new FailingCreateForm(nullptr);
    // A form built directly runs `OnCreate` on its first `Show`; that failure is the second
    // message, yet `OnShow` still fires once.
    EXPECT_NO_THROW(shown->Show());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->Shows, 1);
    delete shown;

    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[0].Text, u"create failed");
    EXPECT_EQ(recorder.Messages()[1].Text, u"create failed");
}
