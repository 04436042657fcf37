// The editors outside the suite's forms: in a plain QWidget or QDialog layout the
// navigation keys follow Qt's focus chain; and an editor can keep Up/Down for itself
// while the controller's navigation group is in force.
#include "EditorsTestUtil.h"
#include "appearance/TarvikUICtrl.h"
#include "editors/TarvikComboBox.h"
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace tarvik::test {
namespace {

// Before, Editor, After in a vertical layout of a plain Qt window.
template <class TWindow, class TEditor>
struct PlainWindow {
    PlainWindow()
    {
        auto* layout = new QVBoxLayout(&Window);
        // Created in tab order: Qt's focus chain follows the order widgets join the window.
        Before = new QLineEdit(&Window);
        Editor = new TEditor(nullptr);
        Editor->SetParent(&Window);
        After = new QLineEdit(&Window);
        layout->addWidget(Before);
        layout->addWidget(Editor->Widget());
        layout->addWidget(After);
        Window.show();
        QApplication::setActiveWindow(&Window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Editor->SetFocus();
        Settle();
    }
    TWindow Window;
    QLineEdit* Before = nullptr;
    TEditor* Editor = nullptr; // the window's Qt child: it goes with the window
    QLineEdit* After = nullptr;
};

struct NavCase {
    const char* Name;
    Word Key;
    bool InDialog;
    bool ToAfter; // else to Before
};

class PlainNavigation : public ::testing::TestWithParam<NavCase> {};

TEST_P(PlainNavigation, KeysMoveAlongQtsFocusChain)
{
    GlobalsGuard guard;
    DefaultEnterAsTab = DefaultArrowsAsTab = true;
    const NavCase& c = GetParam();
    auto run = [&](auto& w) {
        ASSERT_EQ(QApplication::focusWidget(), w.Editor->Widget());
        EditorForm::Key(c.Key);
        EXPECT_EQ(QApplication::focusWidget(), c.ToAfter ? w.After : w.Before);
    };
    if (c.InDialog) {
        PlainWindow<QDialog, TTarvikEdit> w;
        run(w);
    } else {
        PlainWindow<QWidget, TTarvikEdit> w;
        run(w);
    }
}

const NavCase kNavCases[] = {
    {"EnterAsTab", VK_RETURN, false, true},
    {"ArrowDown", VK_DOWN, false, true},
    {"ArrowUp", VK_UP, false, false},
    {"EnterAsTabInDialog", VK_RETURN, true, true},
    {"ArrowUpInDialog", VK_UP, true, false},
};
INSTANTIATE_TEST_SUITE_P(Plain, PlainNavigation, ::testing::ValuesIn(kNavCases),
                         [](const ::testing::TestParamInfo<NavCase>& i) { return std::string(i.param.Name); });

TEST(PlainLayout, AutoAdvanceAndComboEnterMoveOn)
{
    GlobalsGuard guard;
    {
        PlainWindow<QWidget, TTarvikEdit> w;
        w.Editor->SetAutoAdvance(true);
        w.Editor->SetMaxLength(3);
        EditorForm::Type(u"abc");
        EXPECT_EQ(w.Editor->GetText(), u"abc");
        EXPECT_EQ(QApplication::focusWidget(), w.After);
    }
    {
        DefaultEnterAsTab = true;
        PlainWindow<QWidget, TNuvLookUpComboBox> w;
        ASSERT_TRUE(w.Editor->Widget()->isAncestorOf(QApplication::focusWidget())
                    || QApplication::focusWidget() == w.Editor->Widget());
        EditorForm::Key(VK_RETURN);
        EXPECT_EQ(QApplication::focusWidget(), w.After);
    }
}

TEST(ArrowsStepValue, UpDownStayWithTheEditorWhateverTheController)
{
    GlobalsGuard guard;
    EditorForm f;
    auto* ctrl = new TNuvUICtrl(f.Form);
    ctrl->SetArrowsAsTab(true);
    auto* prev = f.Add<TTarvikEdit>(10);
    auto* edit = f.Add<TTarvikEdit>(40);
    auto* next = f.Add<TTarvikEdit>(70);
    edit->SetUICtrl(ctrl);
    f.Show();

    edit->SetArrowsStepValue(true);
    f.Focus(edit);
    EditorForm::Key(VK_DOWN);
    EditorForm::Key(VK_UP);
    EXPECT_EQ(EditorForm::Focused(), edit);
    EXPECT_FALSE(edit->ArrowsAsTabInForce());

    edit->SetArrowsStepValue(false);
    EditorForm::Key(VK_DOWN);
    EXPECT_EQ(EditorForm::Focused(), next);
    f.Focus(edit);
    EditorForm::Key(VK_UP);
    EXPECT_EQ(EditorForm::Focused(), prev);
}

} // namespace
} // namespace tarvik::test
