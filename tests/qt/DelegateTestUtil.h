#pragma once
// A plain Qt window for the item delegate's tests: a QTableView over a QStandardItemModel
// whose columns 1 and 2 edit through the link under test (wrapped to record the protocol
// calls), and a QLineEdit outside the view to click into. Nothing of the suite's forms.
#include "links/LinkTestUtil.h"
#include "qt/TarvikItemDelegate.h"
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace tarvik::test {

template <class TLink>
class DelegateFixture : public ::testing::Test {
public:
    using Link = RecordingLink<TLink>;

    void SetUp() override
    {
        window = new QWidget;
        window->resize(560, 300);
        model = new QStandardItemModel(4, 4, window);
        view = new QTableView(window);
        view->setGeometry(8, 8, 540, 180);
        view->setModel(model);
        view->setColumnWidth(0, 60);
        view->setColumnWidth(1, 200);
        view->setColumnWidth(2, 160);
        view->verticalHeader()->setDefaultSectionSize(26);
        delegate = new TNuvItemDelegate(view);
        view->setItemDelegate(delegate);
        ctrl = new TNuvUICtrl(&owner);
        link = new Link(&owner, log);
        link->SetUICtrl(ctrl);
        delegate->SetColumnLink(1, link);
        delegate->SetColumnLink(2, link);
        other = new QLineEdit(window);
        other->setGeometry(8, 220, 120, 24);
        window->show();
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        view->setFocus(); // the first cell becomes current, before it could start an edit
        Settle();
        view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    }
    void TearDown() override
    {
        delete window;
        Settle();
    }

    QModelIndex At(int Row, int Column) const { return model->index(Row, Column); }
    void SetText(int Row, int Column, const String& Text)
    {
        model->setData(At(Row, Column), QString::fromStdU16String(Text), Qt::EditRole);
    }
    String Text(int Row, int Column) const
    {
        return model->data(At(Row, Column), Qt::EditRole).toString().toStdU16String();
    }
    // A click in the middle of a cell: a cell that becomes current starts editing.
    void Click(int Row, int Column)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(At(Row, Column)).center());
        Settle();
    }
    // A click into the line edit outside the view.
    void ClickAway()
    {
        QTest::mouseClick(other, Qt::LeftButton);
        Settle();
    }
    static void Key(Word VK, TShiftState Shift = {}) { EditorForm::Key(VK, Shift); }
    static void Type(const String& Text) { EditorForm::Type(Text); }
    bool Editing() const { return delegate->GetActiveLink() != nullptr; }
    QWidget* EditWidget() const { return link && link->GetEdit() ? link->GetEdit()->Widget() : nullptr; }
    bool EditorHasFocus() const
    {
        QWidget* e = EditWidget();
        for (QWidget* w = QApplication::focusWidget(); w && e; w = w->parentWidget())
            if (w == e) return true;
        return false;
    }

    GlobalsGuard globals;
    Log log;
    TComponent owner{nullptr}; // the links and the controller; after the window goes
    QWidget* window = nullptr;
    QStandardItemModel* model = nullptr;
    QTableView* view = nullptr;
    TNuvItemDelegate* delegate = nullptr;
    TNuvUICtrl* ctrl = nullptr;
    Link* link = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace tarvik::test
