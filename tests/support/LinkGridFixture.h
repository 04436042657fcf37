#pragma once
// A shown form with a string grid whose columns 2 and 3 edit through the link under test
// (wrapped to record the grid's calls), and another editor to click into, which ends an
// edit the way a person does.
#include "editors/EditorsTestUtil.h"
#include "links/nuvlinks.h"
#include "platform/ui/Forms.h"
#include "support/RecordingLink.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace tarvik::test {

template <class TLink>
class LinkGridFixture : public ::testing::Test {
public: // the ending-path helpers drive the fixture from outside

    using Link = RecordingLink<TLink>;

    void SetUp() override
    {
        form = new TForm(nullptr);
        form->resize(480, 260);
        ctrl = new TNuvUICtrl(form);
        grid = new TAdvStringGrid(form);
        grid->SetParent(form);
        grid->SetBounds(8, 8, 400, 160);
        grid->SetColCount(4);
        grid->SetRowCount(4);
        grid->SetOptions(grid->GetOptions() | TGridOptions{goEditing});
        grid->GetMouseActions()->SetDirectEdit(true);
        other = new TTarvikEdit(form);
        other->SetParent(form);
        other->SetBounds(8, 200, 100, 20);
        link = new Link(form, log);
        link->SetUICtrl(ctrl);
        grid->SetEditLink(link);
        grid->SetOnGetEditorType([](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol >= 2) AEditor = edCustom;
        });
        form->show();
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(form);
        QT_WARNING_POP
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        grid->setFocus();
    }
    void TearDown() override { delete form; }

    // A click on a cell: with direct editing it starts the edit there.
    void Click(Integer ACol, Integer ARow)
    {
        ClickCell(*grid, ACol, ARow);
        Settle();
    }
    // A click into the other editor: the focus leaves the grid's editor.
    void ClickAway()
    {
        QTest::mouseClick(other->Widget(), Qt::LeftButton);
        Settle();
    }
    static void Key(Word VK, TShiftState Shift = {}) { EditorForm::Key(VK, Shift); }
    static void Type(const String& Text) { EditorForm::Type(Text); }
    QWidget* EditWidget() const { return link && link->GetEdit() ? link->GetEdit()->Widget() : nullptr; }

    GlobalsGuard globals;
    Log log;
    TForm* form = nullptr;
    TNuvUICtrl* ctrl = nullptr;
    TAdvStringGrid* grid = nullptr;
    TTarvikEdit* other = nullptr;
    Link* link = nullptr;
};

} // namespace tarvik::test
