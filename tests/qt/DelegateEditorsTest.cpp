// The delegate with the editors that are more than one line edit: dates under fixed
// regional settings, a drop-down list, composite panels whose focus moves inside, the
// link picked per cell, and links or views that go away in the middle of an edit.
#include "support/ModalAnswerer.h"
#include "DelegateTestUtil.h"
#include "compute/TarvikDateTime.h"
#include "platform/rtl/DateUtils.h"
#include <QAbstractItemView>
#include <QDate>
#include <QPointer>
#include <QSignalSpy>
#include <QTreeView>

namespace tarvik::test {
namespace {

// English (United States) settings and a fixed clock, as the date link tests have them.
template <class TLink>
class DatedFixture : public DelegateFixture<TLink> {
protected:
    void SetUp() override
    {
        UseEnglishFormat();
        DelegateFixture<TLink>::SetUp();
    }
    TScopedClock clock{EncodeDateTime(2011, 6, 15, 10, 0, 0, 0)};
};

using DateCell = DatedFixture<TNuvDateEditLink>;

TEST_F(DateCell, ADateIsWrittenInTheRegionalFormAndABadOneKeepsTheEditorOpen)
{
    AnsweredMessages messages;
    SetText(1, 1, u"6/15/2011");
    Click(1, 1);
    ASSERT_TRUE(Editing());
    link->GetEdit()->SelectAll();
    Type(u"7/4/2012");
    Key(VK_TAB);
    EXPECT_EQ(Text(1, 1), u"7/4/2012");
    EXPECT_EQ(delegate->GetEditIndex(), At(1, 2)); // Tab edits the next cell

    // No such date: the editor says so, keeps the focus, and the model its text.
    SetText(2, 1, u"6/15/2011");
    Click(2, 1);
    ASSERT_EQ(delegate->GetEditIndex(), At(2, 1));
    link->GetEdit()->SelectAll();
    Type(u"13/45/2011");
    Key(VK_RETURN);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Kind, mtError);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(QApplication::focusWidget(), EditWidget());
    EXPECT_EQ(Text(2, 1), u"6/15/2011");
    // A click elsewhere is refused the same way, once more.
    ClickAway();
    EXPECT_EQ(messages.Messages().size(), 2u);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Text(2, 1), u"6/15/2011");
    Key(VK_ESCAPE);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Text(2, 1), u"6/15/2011");
    EXPECT_EQ(messages.Messages().size(), 2u);
}

// A model of typed values keeps its types: a QDate goes into the editor through its
// value property and comes back a QDate; null comes back as an empty value.
TEST_F(DateCell, ATypedDateCrossesAsADate)
{
    model->setData(At(1, 1), QDate(2011, 6, 15), Qt::EditRole);
    Click(1, 1);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(EditWidget()->property("value").toDate(), QDate(2011, 6, 15));
    link->GetEdit()->SelectAll();
    Type(u"7/4/2012");
    Key(VK_RETURN);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(model->data(At(1, 1), Qt::EditRole), QVariant(QDate(2012, 7, 4)));

    Click(2, 1);
    Key(VK_ESCAPE);
    Click(1, 1);
    ASSERT_TRUE(Editing());
    Key('N', {ssCtrl});
    Key(VK_RETURN);
    EXPECT_FALSE(model->data(At(1, 1), Qt::EditRole).isValid());
}

// A drop-down list: the focus goes to the list and back without ending the edit.
using MonthPicker = DatedFixture<TNuvMonthComboBoxEditLink>;

TEST_F(MonthPicker, PickingFromTheOpenListThenEnterWritesTheMonth)
{
    SetText(1, 1, u"March");
    Click(1, 1);
    ASSERT_TRUE(Editing());
    TNuvMonthComboBox* combo = link->GetEdit();
    ASSERT_NE(combo, nullptr);
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
    Settle();
    ASSERT_TRUE(combo->GetDroppedDown());
    EXPECT_TRUE(Editing());
    QAbstractItemView* list = combo->view();
    const QPoint at = list->visualRect(list->model()->index(6, 0)).center();
    QTest::mouseMove(list->viewport(), at + QPoint(1, 1));
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    Settle();
    EXPECT_FALSE(combo->GetDroppedDown());
    ASSERT_TRUE(Editing());
    EXPECT_EQ(combo->GetText(), u"July");
    EXPECT_EQ(Text(1, 1), u"March");
    EXPECT_TRUE(EditorHasFocus());
    Key(VK_RETURN);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Text(1, 1), u"July");
}

// A composite: Tab moves between its parts, which ends nothing; leaving the whole does.
using DateTimeCell = DatedFixture<TNuvDateTimeEditLink>;

TEST_F(DateTimeCell, TheFocusMovesBetweenThePartsAndLeavingTheWholeWritesTheValue)
{
    SetText(0, 1, u"6/14/2011 9:00:00 AM");
    SetText(0, 2, u"6/14/2011");
    SetText(1, 1, u"6/15/2011 2:30:15 PM");
    Click(1, 1);
    ASSERT_TRUE(Editing());
    TNuvDateTimeEdit* edit = link->GetEdit();
    ASSERT_NE(edit, nullptr);
    QWidget* datePart = QApplication::focusWidget();
    ASSERT_TRUE(EditorHasFocus());
    ASSERT_NE(datePart, EditWidget());
    Key(VK_TAB);
    ASSERT_TRUE(Editing());
    ASSERT_TRUE(EditorHasFocus());
    EXPECT_NE(QApplication::focusWidget(), datePart); // the time part
    Key(VK_HOME);
    Type(u"1");
    EXPECT_EQ(Text(1, 1), u"6/15/2011 2:30:15 PM");
    SaveArtifact(window->grab(), "item-delegate-datetime.png");
    Click(2, 2);
    EXPECT_EQ(Text(1, 1), u"6/15/2011 12:30:00 PM"); // the time part shows no seconds
    EXPECT_EQ(delegate->GetEditIndex(), At(2, 2));
}

TEST_F(DateTimeCell, TheKeyThatStartsTheEditReachesThePartWithTheFocus)
{
    SetText(1, 1, u"6/15/2011 2:30:15 PM");
    view->setCurrentIndex(At(1, 1));
    Settle();
    Key(VK_ESCAPE); // the current-cell trigger opened one: a key starts the next
    ASSERT_FALSE(Editing());
    Type(u"7");
    ASSERT_TRUE(Editing());
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->DateEdit()->WindowText(), u"7");
    Key(VK_ESCAPE);
    EXPECT_EQ(Text(1, 1), u"6/15/2011 2:30:15 PM");
}

// A spin button takes no focus: clicking it goes on with the edit.
using SpinCell = DelegateFixture<TNuvIntSpinEditLink>;

TEST_F(SpinCell, ClicksOnTheSpinButtonsStayInsideTheEdit)
{
    SetText(1, 1, u"42");
    Click(1, 1);
    ASSERT_TRUE(Editing());
    TNuvIntSpinEdit* spin = link->GetEdit();
    ASSERT_NE(spin, nullptr);
    QTest::mouseClick(spin->UpBtn()->Widget(), Qt::LeftButton);
    Settle();
    QTest::mouseClick(spin->UpBtn()->Widget(), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(Editing());
    EXPECT_TRUE(EditorHasFocus());
    EXPECT_EQ(Text(1, 1), u"42");
    ClickAway();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Text(1, 1), u"44");
}

// -- the link per cell
using PickedLink = DelegateFixture<TTarvikEditLink>;

TEST_F(PickedLink, APredicateChoosesTheLinkAndCellsWithoutOneGetQtsEditor)
{
    auto* numbers = new TNuvIntEditLink(&owner);
    delegate->SetOnLinkForIndex([numbers](const QModelIndex& Index) -> TEditLink* {
        return Index.row() == 3 ? numbers : nullptr;
    });
    EXPECT_EQ(delegate->LinkFor(At(3, 3)), numbers);
    EXPECT_EQ(delegate->LinkFor(At(1, 1)), link);
    EXPECT_EQ(delegate->LinkFor(At(1, 3)), nullptr);
    Click(3, 3);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(delegate->GetActiveLink(), numbers);
    Type(u"1x2");
    Key(VK_RETURN);
    EXPECT_EQ(Text(3, 3), u"12");
    // Column 3 of another row: Qt's own editor.
    Click(1, 3);
    EXPECT_FALSE(Editing());
    auto* qtEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(qtEditor, nullptr);
    qtEditor->setText(QStringLiteral("1x2"));
    Key(VK_RETURN);
    EXPECT_EQ(Text(1, 3), u"1x2");
}

// The delegate watches the view's window (closing it ends the edit first); hiding that
// window is no editor closing, and nothing is committed for it.
TEST_F(PickedLink, HidingTheWindowAfterAnEditCommitsNothing)
{
    Click(1, 1);
    ASSERT_TRUE(Editing());
    Type(u"abc");
    Key(VK_RETURN);
    ASSERT_FALSE(Editing());
    QSignalSpy commits(delegate, &QAbstractItemDelegate::commitData);
    QSignalSpy closes(delegate, &QAbstractItemDelegate::closeEditor);
    window->hide();
    Settle();
    EXPECT_EQ(commits.count(), 0);
    EXPECT_EQ(closes.count(), 0);
}

// Not only tables: a tree view's cells edit the same way.
TEST(DelegateInATree, EditsAChildRowsCell)
{
    GlobalsGuard globals;
    TComponent owner(nullptr);
    auto* link = new TNuvIntEditLink(&owner);
    QWidget window;
    window.resize(300, 200);
    QStandardItemModel model(0, 2);
    auto* parent = new QStandardItem(QStringLiteral("order"));
    parent->appendRow({new QStandardItem(QStringLiteral("line")), new QStandardItem(QStringLiteral("12"))});
    model.appendRow({parent, new QStandardItem});
    QTreeView tree(&window);
    tree.setGeometry(0, 0, 300, 200);
    tree.setModel(&model);
    tree.expandAll();
    TNuvItemDelegate delegate;
    delegate.SetColumnLink(1, link);
    tree.setItemDelegate(&delegate);
    window.show();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&window);
    QT_WARNING_POP
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QModelIndex cell = model.index(0, 1, model.index(0, 0));
    tree.setFocus();
    Settle();
    tree.setEditTriggers(QAbstractItemView::AllEditTriggers);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(cell).center());
    Settle();
    ASSERT_EQ(delegate.GetEditIndex(), cell);
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->Widget()->geometry().topLeft(), tree.visualRect(cell).topLeft());
    EditorForm::Key(VK_END);
    EditorForm::Type(u"3x");
    EditorForm::Key(VK_RETURN);
    EXPECT_EQ(model.data(cell, Qt::EditRole).toString(), QStringLiteral("123"));
    EXPECT_FALSE(delegate.GetActiveLink());
}

// -- lifetimes
using Lifetime = DelegateFixture<TTarvikEditLink>;

TEST_F(Lifetime, ALinkFreedDuringTheEditTakesItsEditorAlongAndIsForgotten)
{
    SetText(1, 1, u"abc");
    Click(1, 1);
    QPointer<QWidget> edit = EditWidget();
    ASSERT_TRUE(edit);
    Type(u"x");
    delete link;
    link = nullptr;
    EXPECT_TRUE(edit.isNull());
    EXPECT_FALSE(Editing());
    EXPECT_EQ(delegate->GetColumnLink(1), nullptr);
    EXPECT_EQ(Text(1, 1), u"abc"); // a dropped edit writes nothing
    Settle();
    Click(2, 1); // the column has Qt's editor now
    EXPECT_FALSE(Editing());
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
}

TEST_F(Lifetime, AViewFreedDuringTheEditLeavesTheLinkWithoutHostOrEditor)
{
    SetText(1, 1, u"abc");
    Click(1, 1);
    ASSERT_TRUE(Editing());
    ASSERT_EQ(link->GetHost(), delegate);
    delete window;
    window = nullptr;
    Settle();
    EXPECT_EQ(link->GetHost(), nullptr);
    EXPECT_EQ(link->GetEdit(), nullptr);
    EXPECT_EQ(ctrl->NotifyCount(), 0);
}

} // namespace
} // namespace tarvik::test
