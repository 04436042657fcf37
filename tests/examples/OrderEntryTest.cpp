// The order-entry example as a person uses it: the form shows the table's current order,
// a value typed in the form reaches the table, a value typed in a table cell reaches the
// form, and both keep the model's types.
#include "support/ModalAnswerer.h"
#include "support/TestPaths.h"
#include "OrderEntryWindow.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"

#include <QDataWidgetMapper>
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

class OrderEntry : public ::testing::Test {
protected:
    // The format is fixed before the window is built. The window is then shown and made active so
    // that keys and focus changes reach it.
    void SetUp() override
    {
        FormatSettings = EnglishUSFormatSettings();
        window = std::make_unique<TOrderEntryWindow>();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Settle();
    }
    // The window is destroyed, and pending events are allowed to run before the next test starts.
    void TearDown() override
    {
        window.reset();
        Settle();
    }
    QVariant Data(int Row, TOrderEntryWindow::Column C) const
    {
        // EditRole returns the stored value with its model type, not the text the table displays.
        return window->Model()->data(window->Model()->index(Row, C), Qt::EditRole);
    }
    QString Shown(TOrderEntryWindow::Column C) const
    {
        // Line edits report their text; any other editor is read through its currentText property.
        QWidget* w = window->FormEditor(C);
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        return w->property("currentText").toString();
    }
    // A double click edits the cell, as in any Qt table.
    void EditCell(int Row, TOrderEntryWindow::Column C)
    {
        QTableView* t = window->Table();
        const QPoint at = t->visualRect(t->model()->index(Row, C)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
        Settle();
    }

    GlobalsGuard globals;
    AnsweredMessages messages;
    std::unique_ptr<TOrderEntryWindow> window;
};

TEST_F(OrderEntry, TheFormShowsTheCurrentOrderAndFollowsTheTable)
{
    EXPECT_EQ(Shown(TOrderEntryWindow::Quantity), QStringLiteral("12"));
    EXPECT_EQ(Shown(TOrderEntryWindow::Terminal), QStringLiteral("10.0.4.21"));
    EXPECT_EQ(window->FormEditor(TOrderEntryWindow::OrderDate)->property("value").toDate(), QDate(2026, 11, 2));
    window->Table()->setFocus();
    // Making row 2 the table's current row moves the mapper to it, and the form's editors follow.
    window->Table()->setCurrentIndex(window->Model()->index(2, TOrderEntryWindow::Quantity));
    Settle();
    EXPECT_EQ(window->Mapper()->currentIndex(), 2);
    EXPECT_EQ(Shown(TOrderEntryWindow::Quantity), QStringLiteral("40"));
    EXPECT_EQ(Shown(TOrderEntryWindow::Country), QStringLiteral("Japan"));
}

TEST_F(OrderEntry, TypingInTheFormReachesTheTableTyped)
{
    QWidget* quantity = window->FormEditor(TOrderEntryWindow::Quantity);
    quantity->setFocus();
    Settle();
    // Ctrl+A selects the old quantity, so "250" replaces it rather than joining it.
    PressKey('A', {ssCtrl});
    TypeKeys(u"250");
    PressKey(VK_TAB); // the focus leaves: the mapper submits
    // The model stores the quantity as a qlonglong, not as text.
    EXPECT_EQ(Data(0, TOrderEntryWindow::Quantity), QVariant(qlonglong(250)));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(OrderEntry, TypingInATableCellReachesTheFormTyped)
{
    window->Table()->setFocus();
    EditCell(1, TOrderEntryWindow::Price);
    PressKey('A', {ssCtrl});
    TypeKeys(u"99.5");
    // Return commits the cell. The mapper has followed to row 1, and the form shows the price in
    // currency format.
    PressKey(VK_RETURN);
    EXPECT_EQ(Data(1, TOrderEntryWindow::Price).toDouble(), 99.5);
    EXPECT_EQ(window->Mapper()->currentIndex(), 1);
    EXPECT_EQ(Shown(TOrderEntryWindow::Price), QStringLiteral("$99.50"));
}

// The README's picture of the example.
TEST_F(OrderEntry, RendersHeadlessToAPicture)
{
    const QPixmap shot = window->grab();
    EXPECT_TRUE(SaveArtifact(shot, "order-entry.png"));
    const QImage readme(SourcePath(QStringLiteral("docs/order-entry.png")));
    // Only the size is compared with the stored picture, not the pixels.
    EXPECT_EQ(readme.size(), shot.toImage().size()) << "run scripts/refresh-screenshot.sh";
}

} // namespace
