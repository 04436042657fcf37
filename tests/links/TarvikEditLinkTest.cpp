// The link roots and what is particular to the plain text link (its Null, its border,
// its trimming editor), driven by a real string grid. The protocol and lifetime cases
// that every link shares are in EditLinkSuiteTest.cpp.
#include "links/nuvlinks.h"
#include "support/LinkGridFixture.h"
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <string>

using namespace tarvik;

namespace {

using test::Log;
using test::Settle;

// Each call is noted with the editor state it left, so the order the link relies on
// (controller before properties, Null before the text) shows.
class LinkTest : public test::LinkGridFixture<TTarvikEditLink> {
protected:
    void SetUp() override
    {
        LinkGridFixture::SetUp();
        using test::LinkCall;
        link->RecordOnly({LinkCall::CreateEditor, LinkCall::SetProperties, LinkCall::SetEditorValue,
                          LinkCall::GetEditorValue, LinkCall::DestroyEditor});
        link->Note = [this](LinkCall Call) -> std::string {
            switch (Call) {
            case LinkCall::CreateEditor:
                return std::string("ctrl=") + (link->GetEdit()->GetUICtrl() == link->GetUICtrl() ? "link" : "other");
            case LinkCall::SetProperties:
            case LinkCall::SetEditorValue: return std::string("null=") + (link->GetEdit()->GetNull() ? "1" : "0");
            default: return {};
            }
        };
    }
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
