// The editors as a form made in Qt Designer holds them: each made from its Qt parent
// alone, as the code uic generates makes it, with a class name of its own (the one the
// form stores), and freed with its parent; the catalogue the Designer plugin reads; and
// a form compiled by uic, filled in with keys.
#include "designer/EditorCases.h"
#include "designer/TarvikFormWidgets.h"
#include "designer/TarvikWidgetCatalog.h"
#include "globals/TarvikMessages.h"
#include "ui/UiTestUtil.h"
#include "ui_OrderForm.h"
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <memory>

namespace tarvik::test {
namespace {

const designer::TEditorWidget* RowOfClass(const char* ClassName)
{
    for (const designer::TEditorWidget& row : designer::EditorWidgets())
        if (std::string_view(row.ClassName) == ClassName) return &row;
    return nullptr;
}

const EditorCase* CaseOf(const char* Editor)
{
    for (const EditorCase& c : kEditorCases)
        if (std::string_view(c.Editor) == Editor) return &c;
    return nullptr;
}

// Whether C and everything it owns, all the way down, is marked as being designed.
bool AllDesigning(const TComponent& C)
{
    if (!C.IsDesigning()) return false;
    for (int i = 0; i < C.ComponentCount(); ++i)
        if (!AllDesigning(*C.Components(i))) return false;
    return true;
}

template <class T>
class FormWidget : public ::testing::Test {};

using AllFormWidgets = ::testing::Types<
    designer::TTarvikEdit, designer::TNuvPosEdit, designer::TNuvIntEdit, designer::TNuvPosFloatEdit,
    designer::TNuvFloatEdit, designer::TNuvPercentEdit, designer::TNuvHexEdit, designer::TNuvIPEdit,
    designer::TNuvIntSpinEdit, designer::TNuvCurrencyEdit, designer::TNuvComplexEdit, designer::TNuvFractEdit,
    designer::TNuvYearEdit, designer::TNuvMonthEdit, designer::TNuvDOWEdit, designer::TNuvDateEdit,
    designer::TNuvTimeEdit, designer::TNuvDateTimeEdit, designer::TNuvYearSpinEdit,
    designer::TNuvMonthSpinEdit, designer::TNuvDOWSpinEdit, designer::TNuvLookUpComboBox,
    designer::TNuvFontComboBox, designer::TNuvColorComboBox, designer::TNuvCountryComboBox,
    designer::TNuvMonthComboBox, designer::TNuvDOWComboBox, designer::TNuvTZComboBox,
    designer::TNuvEMUComboBox>;

struct ClassNames {
    template <class T>
    static std::string GetName(int)
    {
        return std::string(T::staticMetaObject.className()).substr(std::string_view("tarvik::designer::").size());
    }
};
TYPED_TEST_SUITE(FormWidget, AllFormWidgets, ClassNames);

TYPED_TEST(FormWidget, IsMadeFromItsQtParentAndFreedWithIt)
{
    auto form = std::make_unique<QWidget>();
    auto* editor = new TypeParam(form.get()); // what generated code does
    QPointer<QWidget> widget = editor;
    EXPECT_EQ(editor->parentWidget(), form.get());
    EXPECT_EQ(editor->GetParent(), form.get());
    EXPECT_EQ(editor->GetOwner(), nullptr);
    EXPECT_FALSE(editor->IsDesigning());

    // The form stores the class name of the widget's meta-object: this class, which the
    // catalogue offers.
    const designer::TEditorWidget* row = RowOfClass(editor->metaObject()->className());
    ASSERT_NE(row, nullptr) << editor->metaObject()->className() << " is not offered";
    const EditorCase* c = CaseOf(row->Editor);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(IsNewEditor(*c, editor));
    if constexpr (requires { editor->GetNull(); }) {
        EXPECT_FALSE(editor->GetNull());
    }

    form.reset();
    EXPECT_TRUE(widget.isNull());
}

TYPED_TEST(FormWidget, DeletedBeforeItsParentLeavesTheParentWhole)
{
    QWidget form;
    auto* editor = new TypeParam(&form);
    delete editor;
    EXPECT_TRUE(form.findChildren<QWidget*>().isEmpty());
}

TEST(DesignerCatalogue, EachRowMakesItsClassMarkedAsDesignedOnlyWhenAsked)
{
    for (const designer::TEditorWidget& row : designer::EditorWidgets()) {
        SCOPED_TRACE(row.Editor);
        QWidget form;
        for (bool designing : {false, true}) {
            std::unique_ptr<TControl> editor(row.Create(&form, designing));
            ASSERT_NE(editor, nullptr);
            EXPECT_STREQ(editor->Widget()->metaObject()->className(), row.ClassName);
            EXPECT_EQ(editor->GetParent(), &form);
            EXPECT_EQ(editor->IsDesigning(), designing);
            if (designing) {
                EXPECT_TRUE(AllDesigning(*editor)) << "a part of the editor is live";
            }
        }
    }
}

// An editor being designed warns about a setting that will not take; at run time the
// same setting is ignored without a word.
TEST(DesignerCatalogue, DesignedEditorWarnsAboutASettingThatDoesNotTake)
{
    const designer::TEditorWidget* row = RowOfClass("tarvik::designer::TNuvCurrencyEdit");
    ASSERT_NE(row, nullptr);
    for (bool designing : {false, true}) {
        MessageRecorder messages;
        QWidget form;
        std::unique_ptr<TControl> control(row->Create(&form, designing));
        auto& edit = dynamic_cast<tarvik::TNuvCurrencyEdit&>(*control);
        ASSERT_NE(edit.GetFormatType(), ecfCustom);
        edit.SetCurrencyStr(u"XYZ");
        if (designing) {
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].Text, Msg(TNuvMsg::CurrencyStrOnlyForCustom));
        } else {
            EXPECT_TRUE(messages.Messages().empty());
        }
    }
}

// A form made in Designer and compiled by uic: the generated code places the editors in
// the dialog's layout, and they take input as in any window.
TEST(DesignedForm, GeneratedCodeBuildsAWorkingForm)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    auto dialog = std::make_unique<QDialog>();
    Ui::OrderForm ui;
    ui.setupUi(dialog.get());
    QPointer<QWidget> amount = ui.amount, quantity = ui.quantity, month = ui.month;
    for (QWidget* w : {amount.data(), quantity.data(), month.data()}) {
        EXPECT_EQ(w->parentWidget(), dialog.get());
        EXPECT_GE(dialog->layout()->indexOf(w), 0);
    }
    EXPECT_EQ(ui.amount->toolTip(), u"Amount to pay");
    EXPECT_EQ(ui.month->count(), 12);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));

    QTest::mouseClick(ui.amount, Qt::LeftButton);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), ui.amount);
    TypeKeys(u"1234.5");
    PressKey(VK_TAB);
    EXPECT_EQ(ui.amount->GetAsFloat(), 1234.5L);
    ASSERT_TRUE(ui.quantity->ContainsFocus()) << "Tab did not reach the next editor of the form";
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(ui.quantity->GetAsInteger(), 2);

    dialog.reset();
    EXPECT_TRUE(amount.isNull() && quantity.isNull() && month.isNull());
}

} // namespace
} // namespace tarvik::test
