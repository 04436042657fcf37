// The link roots and what is particular to the plain text link (its Null, its border,
// its trimming editor), driven by a real string grid. The protocol and lifetime cases
// that every link shares are in EditLinkSuiteTest.cpp.
#include "links/nuvlinks.h"
#include "platform/ui/Forms.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tarvik;

namespace {

using Log = std::vector<std::string>;
using test::Settle;

// Records each protocol call together with the editor state the call finds, so the
// order the link relies on (controller before properties, Null before the text) shows.
class RecordingLink : public TTarvikEditLink {
public:
    RecordingLink(TComponent* AOwner, Log& L) : TTarvikEditLink(AOwner), fLog(L) {}

    void CreateEditor(TWinControl* AParent) override
    {
        TTarvikEditLink::CreateEditor(AParent);
        fLog.push_back(std::string("CreateEditor ctrl=") + (GetEdit()->GetUICtrl() == GetUICtrl() ? "link" : "other"));
    }
    void SetProperties() override
    {
        TTarvikEditLink::SetProperties();
        fLog.push_back(std::string("SetProperties null=") + (GetEdit()->GetNull() ? "1" : "0"));
    }
    void SetEditorValue(const String& S) override
    {
        TTarvikEditLink::SetEditorValue(S);
        fLog.push_back("SetEditorValue(" + ToUtf8(S) + ") null=" + (GetEdit()->GetNull() ? "1" : "0"));
    }
    String GetEditorValue() override
    {
        const String v = TTarvikEditLink::GetEditorValue();
        fLog.push_back("GetEditorValue=" + ToUtf8(v));
        return v;
    }
    void DestroyEditor() override
    {
        fLog.push_back("DestroyEditor");
        TTarvikEditLink::DestroyEditor();
    }

private:
    Log& fLog;
};

class LinkTest : public ::testing::Test {
protected:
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
        link = new RecordingLink(form, log);
        link->SetUICtrl(ctrl);
        grid->SetEditLink(link);
        grid->SetOnGetEditorType([](TObject*, Integer ACol, Integer, TEditorType& AEditor) {
            if (ACol >= 2) AEditor = edCustom;
        });
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        grid->setFocus();
    }
    void TearDown() override { delete form; }

    void Click(Integer ACol, Integer ARow)
    {
        test::ClickCell(*grid, ACol, ARow);
        Settle();
    }

    test::GlobalsGuard globals;
    Log log;
    TForm* form = nullptr;
    TNuvUICtrl* ctrl = nullptr;
    TAdvStringGrid* grid = nullptr;
    TTarvikEdit* other = nullptr;
    RecordingLink* link = nullptr;
};

TEST(LinkRoots, StartValuesAndVersion)
{
    TNuvStartEditLink start(nullptr);
    EXPECT_EQ(start.GetUIUsage(), AllUIUsage);
    EXPECT_EQ(start.GetUICtrl(), nullptr);
    EXPECT_TRUE(start.GetWantKeyUpDown());
    EXPECT_TRUE(start.GetWantKeyPriorNext());
    EXPECT_TRUE(start.GetWantKeyHomeEnd());
    EXPECT_FALSE(start.GetWantKeyLeftRight());
    EXPECT_FALSE(start.GetWantKeyReturn());
    EXPECT_FALSE(start.GetWantKeyEscape());
    EXPECT_EQ(start.GetEditStyle(), esInplace);
    EXPECT_EQ(start.GetVersion(), u"v4.2.1");
    start.SetVersion(u"9.9");
    EXPECT_EQ(start.GetVersion(), u"v4.2.1");

    TTarvikEditLink plain(nullptr);
    EXPECT_FALSE(plain.GetNull());
    EXPECT_EQ(plain.GetEditControl(), nullptr);
    EXPECT_EQ(plain.GetVersion(), u"v4.2.1");
    // Without an editor nothing is touched and no text is invented.
    plain.SetEditorValue(u"x");
    plain.DestroyEditor();
    EXPECT_EQ(plain.GetEditorValue(), u"");
}

TEST_F(LinkTest, GridDrivesTheLinkInOrderAndTheEditorIsSetUp)
{
    link->SetNull(true);
    link->SetUIUsage({eutColorSet, eutNavigation});
    grid->SetCells(2, 1, u"<empty>");
    Click(2, 1);
    ASSERT_TRUE(grid->GetEditorMode());
    // Null reaches the editor before the text, so the null display keeps it null.
    EXPECT_EQ(log, (Log{"CreateEditor ctrl=link", "SetProperties null=1", "SetEditorValue(<empty>) null=1"}));

    TTarvikEdit* edit = link->GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(link->GetEditControl(), edit);
    EXPECT_EQ(grid->GetInplaceEditor(), edit);
    EXPECT_EQ(edit->GetOwner(), grid);
    EXPECT_EQ(edit->Widget()->parentWidget(), grid);
    EXPECT_EQ(edit->GetBorderStyle(), bsNone);
    EXPECT_EQ(edit->GetUICtrl(), ctrl);
    EXPECT_EQ(edit->GetUIUsage(), (TNuvUIUsageTypes{eutColorSet, eutNavigation}));
    EXPECT_EQ(QApplication::focusWidget(), edit->Widget());
    // The editor covers the cell less the grid line.
    const TRect cell = grid->CellRect(2, 1);
    EXPECT_EQ(edit->Widget()->geometry(), QRect(cell.Left, cell.Top, cell.Width() - 1, cell.Height() - 1));
    // Without eutBlank_Null the editor's own null string applies.
    EXPECT_TRUE(edit->GetNull());
    EXPECT_EQ(edit->WindowText(), u"<empty>");
}

TEST_F(LinkTest, NullSettingAndCellTextDecideTheReturnedText)
{
    struct Case {
        bool Null;
        const char16_t* CtrlNullStr;
        const char16_t* Cell;
        bool EditorNull;
        const char16_t* Shown;
        const char16_t* Stored;
    };
    const Case cases[] = {
        {true, u"<empty>", u"<empty>", true, u"<empty>", u""},
        {true, u"<empty>", u"abc  ", false, u"abc  ", u"abc"},
        {true, u"<empty>", u"", false, u"", u""},
        {false, u"<empty>", u"<empty>", false, u"<empty>", u"<empty>"},
        {true, u"n/a", u"n/a", true, u"n/a", u""},
        {true, u"n/a", u"<empty>", false, u"<empty>", u"<empty>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(String(c.Cell)) + (c.Null ? " with Null" : " without Null") + " / "
                     + ToUtf8(String(c.CtrlNullStr)));
        ctrl->SetNullStr(c.CtrlNullStr);
        link->SetNull(c.Null);
        grid->SetCells(2, 2, c.Cell);
        ASSERT_TRUE(grid->EditCell(2, 2));
        ASSERT_NE(link->GetEdit(), nullptr);
        EXPECT_EQ(link->GetEdit()->GetNull(), c.EditorNull);
        EXPECT_EQ(link->GetEdit()->WindowText(), c.Shown);
        // Leaving the cell runs the editor's exit (trimming) and stores its text.
        other->SetFocus();
        Settle();
        EXPECT_FALSE(grid->GetEditorMode());
        EXPECT_EQ(grid->GetCells(2, 2), c.Stored);
        grid->setFocus();
        Settle();
    }
}

} // namespace
