#pragma once
// Shared pieces of the link tests: a shown form with a string grid whose columns 2 and 3
// edit through the link under test, a wrapper that records the grid's protocol calls,
// and two test-only links over other editor types that prove the template serves more
// than the plain text editor.
#include "editors/EditorsTestUtil.h"
#include "editors/TarvikComboBox.h"
#include "links/nuvlinks.h"
#include "platform/ui/Forms.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarvik::test {

using Log = std::vector<std::string>;

// Records each protocol call the grid makes on the link, so the order shows.
template <class TLink>
class RecordingLink : public TLink {
public:
    RecordingLink(TComponent* AOwner, Log& L) : TLink(AOwner), fLog(L) {}

    void CreateEditor(TWinControl* AParent) override
    {
        fLog.push_back("CreateEditor");
        TLink::CreateEditor(AParent);
    }
    void SetRect(TRect R) override
    {
        fLog.push_back("SetRect");
        TLink::SetRect(R);
    }
    void SetVisible(bool Value) override
    {
        fLog.push_back(Value ? "SetVisible(1)" : "SetVisible(0)");
        TLink::SetVisible(Value);
    }
    void SetCellProps(TColor AColor, TFont* AFont) override
    {
        fLog.push_back("SetCellProps");
        TLink::SetCellProps(AColor, AFont);
    }
    void SetProperties() override
    {
        fLog.push_back("SetProperties");
        TLink::SetProperties();
    }
    void SetEditorValue(const String& S) override
    {
        fLog.push_back("SetEditorValue(" + ToUtf8(S) + ")");
        TLink::SetEditorValue(S);
    }
    void SetFocus(bool Value) override
    {
        fLog.push_back(Value ? "SetFocus(1)" : "SetFocus(0)");
        TLink::SetFocus(Value);
    }
    String GetEditorValue() override
    {
        const String v = TLink::GetEditorValue();
        fLog.push_back("GetEditorValue=" + ToUtf8(v));
        return v;
    }
    void DestroyEditor() override
    {
        fLog.push_back("DestroyEditor");
        TLink::DestroyEditor();
    }

private:
    Log& fLog;
};

// A link written as the converting links are: a text editor of the converting family
// (so the template exchanges its Text), no Null (root TNuvStartEditLink), one creation
// step and settings of its own.
class TTestNumEditLink : public TNuvEditorLink<TTestNumEdit, TNuvStartEditLink> {
public:
    using TNuvEditorLink::TNuvEditorLink;

    bool GetBoundsEnabled() const { return fBoundsEnabled; }
    void SetBoundsEnabled(bool Value) { fBoundsEnabled = Value; }
    Integer GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(Integer Value) { fBoundUpper = Value; }

protected:
    void SetupEditor(TTestNumEdit& Edit) override { Edit.SetMaxLength(6); }
    void ApplySettings(TTestNumEdit& Edit) override
    {
        Edit.Upper = fBoundUpper;
        Edit.SetBoundsEnabled(fBoundsEnabled);
    }

private:
    bool fBoundsEnabled = false;
    Integer fBoundUpper = 100;
};

// A link written as the picker links are: a drop-down (no text editor, so it exchanges
// the cell text itself), no Null, its item list handed to each new picker.
class TTestPickLink : public TNuvEditorLink<TNuvLookUpComboBox, TNuvStartEditLink> {
public:
    explicit TTestPickLink(TComponent* AOwner) : TNuvEditorLink(AOwner)
    {
        fItems.Add(u"one");
        fItems.Add(u"two");
    }

    TStringList* GetItems() { return &fItems; }

    String GetEditorValue() override { return fEdit ? fEdit->GetAsItem() : GetOriginalText(); }
    void SetEditorValue(const String& S) override
    {
        if (fEdit) fEdit->SetAsItem(S);
    }

protected:
    void ApplySettings(TNuvLookUpComboBox& Edit) override { Edit.SetItems(&fItems); }

private:
    TStringList fItems;
};

// A shown form with a grid (columns 2 and 3 edit through the link) and another editor
// to click into, which ends an edit the way a person does.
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
