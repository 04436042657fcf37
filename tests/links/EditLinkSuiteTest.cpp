// The grid protocol and the editor's lifetime, run for every link type. A new link joins
// by giving its LinkCase and adding one line to LinkTypes.
#include "LinkTestUtil.h"
#include "platform/rtl/TimeZoneSource.h"
#include <QPointer>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// What each link type brings to the suite: a cell text that the link loads and writes
// back unchanged, keys that change it once loaded (the caret is wherever the editor
// puts it), and the cell text they give. The texts are ones the editor's exit
// processing leaves as they stand, so the cases hold whichever way the edit ends.
template <class TLink>
struct LinkCase;

template <>
struct LinkCase<TTarvikEditLink> {
    static constexpr const char16_t* Sample = u"abc";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"d");
    }
    static constexpr const char16_t* Changed = u"abcd";
};

template <>
struct LinkCase<TTestNumEditLink> {
    static constexpr const char16_t* Sample = u"42";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"x7"); // the x is filtered out
    }
    static constexpr const char16_t* Changed = u"427";
};

template <>
struct LinkCase<TTestPickLink> {
    static constexpr const char16_t* Sample = u"two";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"s");
    }
    static constexpr const char16_t* Changed = u"twos";
};

// The converting links: each editor's own format in and out.
template <>
struct LinkCase<TNuvPosEditLink> {
    static constexpr const char16_t* Sample = u"42";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"x-7"); // neither x nor - is a positive number's
    }
    static constexpr const char16_t* Changed = u"427";
};

template <>
struct LinkCase<TNuvIntEditLink> {
    static constexpr const char16_t* Sample = u"-42";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"7");
    }
    static constexpr const char16_t* Changed = u"-427";
};

template <>
struct LinkCase<TNuvFloatEditLink> {
    static constexpr const char16_t* Sample = u"1.5000";
    static void Change()
    {
        EditorForm::Key(VK_HOME);
        EditorForm::Type(u"2.");
    }
    static constexpr const char16_t* Changed = u"21.5000";
};

template <>
struct LinkCase<TNuvPercentEditLink> {
    static constexpr const char16_t* Sample = u"12.50%";
    static void Change()
    {
        EditorForm::Key(VK_HOME);
        EditorForm::Type(u"3");
    }
    static constexpr const char16_t* Changed = u"312.50%";
};

template <>
struct LinkCase<TNuvIPEditLink> {
    static constexpr const char16_t* Sample = u"10.0.0.1";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u".0"); // a fourth dot is refused
    }
    static constexpr const char16_t* Changed = u"10.0.0.10";
};

template <>
struct LinkCase<TNuvHexEditLink> {
    static constexpr const char16_t* Sample = u"000000FF";
    static void Change()
    {
        EditorForm::Key(VK_HOME);
        EditorForm::Key(VK_DELETE);
        EditorForm::Type(u"A");
    }
    static constexpr const char16_t* Changed = u"A00000FF";
};

template <>
struct LinkCase<TNuvLookUpComboBoxEditLink> {
    static constexpr const char16_t* Sample = u"abc";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"d");
    }
    static constexpr const char16_t* Changed = u"abcd";
};

// Families the project's font packages install; typing searches the sorted list.
template <>
struct LinkCase<TNuvFontComboBoxEditLink> {
    static constexpr const char16_t* Sample = u"DejaVu Sans";
    static void Change() { EditorForm::Type(u"Liberation"); }
    static constexpr const char16_t* Changed = u"Liberation Mono";
};

template <>
struct LinkCase<TNuvColorComboBoxEditLink> {
    static constexpr const char16_t* Sample = u"Red";
    static void Change() { EditorForm::Type(u"Yel"); }
    static constexpr const char16_t* Changed = u"Yellow";
};

// The country file installed beside the test programs, sorted by name.
template <>
struct LinkCase<TNuvCountryComboBoxEditLink> {
    static constexpr const char16_t* Sample = u"Germany";
    static void Change() { EditorForm::Key(VK_DOWN); }
    static constexpr const char16_t* Changed = u"Ghana";
};

// The date and time links: English settings, so that the samples are what the editors
// write; the time-zone link lists a fixed table.
struct EnglishWorld {
    EnglishWorld() { UseEnglishFormat(); }
};

template <>
struct LinkCase<TNuvDateEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"6/15/2011";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Key(VK_BACK);
        EditorForm::Type(u"2");
    }
    static constexpr const char16_t* Changed = u"6/15/2012";
};

template <>
struct LinkCase<TNuvTimeEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"2:30 PM";
    static void Change()
    {
        EditorForm::Key(VK_HOME);
        EditorForm::Type(u"1x"); // the x is filtered out
    }
    static constexpr const char16_t* Changed = u"12:30 PM";
};

template <>
struct LinkCase<TNuvDateTimeEditLink> {
    using World = EnglishWorld;
    static constexpr int Clients = 3; // the panel and its two parts
    static constexpr const char16_t* Sample = u"6/15/2011 2:30:15 PM";
    static void Change()
    {
        // In the date part, which has the focus.
        EditorForm::Key(VK_END);
        EditorForm::Key(VK_BACK);
        EditorForm::Type(u"2");
    }
    static constexpr const char16_t* Changed = u"6/15/2012 2:30:15 PM";
};

template <>
struct LinkCase<TNuvMonthComboBoxEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"March";
    static void Change() { EditorForm::Key(VK_DOWN); }
    static constexpr const char16_t* Changed = u"April";
};

template <>
struct LinkCase<TNuvDowComboBoxEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"Monday";
    static void Change() { EditorForm::Key(VK_DOWN); }
    static constexpr const char16_t* Changed = u"Tuesday";
};

template <>
struct LinkCase<TNuvTZComboBoxEditLink> {
    struct World {
        World()
        {
            auto zone = [](const char16_t* Id, const char16_t* Name, Integer Bias) {
                TTimeZoneRecord r;
                r.Id = Id;
                r.DisplayName = Name;
                r.Bias = Bias;
                return r;
            };
            const std::vector<TTimeZoneRecord> table{zone(u"Asia/Tokyo", u"(GMT+09:00) Tokyo", -540),
                                                     zone(u"Europe/Amsterdam", u"(GMT+01:00) Amsterdam", -60),
                                                     zone(u"America/New_York", u"(GMT-05:00) New York", 300)};
            Previous = SetTimeZoneSource({[table] { return table; }, {}});
        }
        ~World() { SetTimeZoneSource(Previous); }
        TTimeZoneSource Previous;
    };
    static constexpr const char16_t* Sample = u"(GMT+01:00) Amsterdam";
    static void Change() { EditorForm::Key(VK_DOWN); } // the next zone east
    static constexpr const char16_t* Changed = u"(GMT+09:00) Tokyo";
};

// The spin links: Up steps the value; the panel and its field are both on the
// controller's list.
template <>
struct LinkCase<TNuvIntSpinEditLink> {
    static constexpr int Clients = 2;
    static constexpr const char16_t* Sample = u"42";
    static void Change() { EditorForm::Key(VK_UP); }
    static constexpr const char16_t* Changed = u"43";
};

template <>
struct LinkCase<TNuvYearSpinEditLink> {
    static constexpr int Clients = 2;
    static constexpr const char16_t* Sample = u"1999";
    static void Change() { EditorForm::Key(VK_UP); }
    static constexpr const char16_t* Changed = u"2000";
};

template <>
struct LinkCase<TNuvMonthSpinEditLink> {
    using World = EnglishWorld;
    static constexpr int Clients = 2;
    static constexpr const char16_t* Sample = u"Mar";
    static void Change() { EditorForm::Key(VK_UP); }
    static constexpr const char16_t* Changed = u"Apr";
};

template <>
struct LinkCase<TNuvDOWSpinEditLink> {
    using World = EnglishWorld;
    static constexpr int Clients = 2;
    static constexpr const char16_t* Sample = u"Mon";
    static void Change() { EditorForm::Key(VK_DOWN); }
    static constexpr const char16_t* Changed = u"Sun";
};

// The calculation links and the euro-currency picker's link.
template <>
struct LinkCase<TNuvCurrencyEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"1.50";
    static void Change()
    {
        EditorForm::Key(VK_HOME);
        EditorForm::Type(u"2");
    }
    static constexpr const char16_t* Changed = u"21.50";
};

template <>
struct LinkCase<TNuvComplexEditLink> {
    using World = EnglishWorld;
    static constexpr int Clients = 3; // the panel and its two numbers
    static constexpr const char16_t* Sample = u"1.5 + i-2";
    static void Change()
    {
        // In the first number, which has the focus.
        EditorForm::Key(VK_HOME);
        EditorForm::Type(u"1");
    }
    static constexpr const char16_t* Changed = u"11.5 + i-2";
};

template <>
struct LinkCase<TNuvFractEditLink> {
    using World = EnglishWorld;
    static constexpr const char16_t* Sample = u"2 3/8";
    static void Change()
    {
        EditorForm::Key(VK_END);
        EditorForm::Type(u"1");
    }
    static constexpr const char16_t* Changed = u"2 3/81";
};

template <>
struct LinkCase<TNuvEMUComboBoxEditLink> {
    static constexpr const char16_t* Sample = u"FRF";
    static void Change() { EditorForm::Key(VK_DOWN); }
    static constexpr const char16_t* Changed = u"DEM";
};

using LinkTypes = ::testing::Types<TTarvikEditLink, TTestNumEditLink, TTestPickLink, TNuvPosEditLink, TNuvIntEditLink,
                                   TNuvFloatEditLink, TNuvPercentEditLink, TNuvIPEditLink, TNuvHexEditLink,
                                   TNuvLookUpComboBoxEditLink, TNuvFontComboBoxEditLink, TNuvColorComboBoxEditLink,
                                   TNuvCountryComboBoxEditLink, TNuvDateEditLink, TNuvTimeEditLink,
                                   TNuvDateTimeEditLink, TNuvMonthComboBoxEditLink, TNuvDowComboBoxEditLink,
                                   TNuvTZComboBoxEditLink, TNuvIntSpinEditLink, TNuvYearSpinEditLink,
                                   TNuvMonthSpinEditLink, TNuvDOWSpinEditLink, TNuvCurrencyEditLink,
                                   TNuvComplexEditLink, TNuvFractEditLink, TNuvEMUComboBoxEditLink>;

// What a case fixes for its tests (settings, a table), from before the set-up to after
// the tear-down.
template <class Case>
struct CaseWorld {};
template <class Case>
    requires requires { typename Case::World; }
struct CaseWorld<Case> : Case::World {};

// How many entries one editor of the case puts on the controller's list.
template <class Case>
constexpr int ClientsOf()
{
    if constexpr (requires { Case::Clients; })
        return Case::Clients;
    else
        return 1;
}

template <class TLink>
class EditLinkSuite : public LinkGridFixture<TLink> {
protected:
    using Case = LinkCase<TLink>;
    CaseWorld<Case> world;
};
TYPED_TEST_SUITE(EditLinkSuite, LinkTypes);

// The whole of one edit: the grid's calls in order, the editor as the link set it up,
// and the changed value back in the cell.
TYPED_TEST(EditLinkSuite, HostDrivesOneEditInOrder)
{
    using Case = typename TestFixture::Case;
    this->link->SetUIUsage({eutColorSet, eutNavigation});
    this->grid->SetCells(2, 1, Case::Sample);
    this->Click(2, 1);
    ASSERT_TRUE(this->grid->GetEditorMode());
    const std::string sample = ToUtf8(String(Case::Sample));
    EXPECT_EQ(this->log, (Log{"CreateEditor", "SetRect", "SetVisible(1)", "SetCellProps", "SetProperties",
                              "SetEditorValue(" + sample + ")", "SetFocus(1)"}));

    auto* edit = this->link->GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(this->link->GetEditControl(), edit);
    EXPECT_EQ(this->grid->GetInplaceEditor(), edit);
    EXPECT_EQ(edit->GetOwner(), this->grid);
    EXPECT_EQ(edit->Widget()->parentWidget(), this->grid);
    EXPECT_EQ(edit->GetUICtrl(), this->ctrl);
    EXPECT_EQ(edit->GetUIUsage(), (TNuvUIUsageTypes{eutColorSet, eutNavigation}));
    EXPECT_TRUE(edit->ContainsFocus());
    EXPECT_EQ(this->ctrl->NotifyCount(), ClientsOf<Case>());
    // On the cell (a link may give its editor another height, a drop-down's list).
    const TRect cell = this->grid->CellRect(2, 1);
    const QRect placed = edit->Widget()->geometry();
    EXPECT_EQ(placed.topLeft(), QPoint(cell.Left, cell.Top));
    EXPECT_EQ(placed.width(), cell.Width() - this->grid->GetGridLineWidth());

    Case::Change();
    this->ClickAway();
    EXPECT_FALSE(this->grid->GetEditorMode());
    EXPECT_EQ(this->grid->GetCells(2, 1), Case::Changed);
    // The value is read, then the editor goes; nothing else reads or frees after that.
    Log ending;
    for (const std::string& call : Log(this->log.begin() + 7, this->log.end()))
        if (call.rfind("GetEditorValue", 0) == 0 || call == "DestroyEditor") ending.push_back(call);
    EXPECT_EQ(ending, (Log{"GetEditorValue=" + ToUtf8(String(Case::Changed)), "DestroyEditor"}));
    EXPECT_EQ(this->link->GetEdit(), nullptr);
    EXPECT_EQ(this->ctrl->NotifyCount(), 0);
}

TYPED_TEST(EditLinkSuite, TwoSuccessiveEditsMakeTwoEditorsAndEachValueReachesItsCell)
{
    using Case = typename TestFixture::Case;
    this->grid->SetCells(2, 1, Case::Sample);
    this->grid->SetCells(2, 2, Case::Sample);
    this->Click(2, 1);
    QPointer<QWidget> first = this->EditWidget();
    ASSERT_TRUE(first);
    Case::Change();
    this->Click(2, 2); // leaves the first editor: its exit ends the edit
    EXPECT_EQ(this->grid->GetCells(2, 1), Case::Changed);
    ASSERT_TRUE(this->grid->GetEditorMode());
    QPointer<QWidget> second = this->EditWidget();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first.isNull()); // the host destroyed it before the next edit began
    this->ClickAway();
    EXPECT_EQ(this->grid->GetCells(2, 1), Case::Changed);
    EXPECT_EQ(this->grid->GetCells(2, 2), Case::Sample);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(this->link->GetEdit(), nullptr);
    EXPECT_EQ(this->ctrl->NotifyCount(), 0); // no editor is left linked to the controller
}

TYPED_TEST(EditLinkSuite, EscRestoresTheCell)
{
    using Case = typename TestFixture::Case;
    this->grid->SetCells(3, 2, Case::Sample);
    this->Click(3, 2);
    ASSERT_TRUE(this->grid->GetEditorMode());
    Case::Change();
    this->Key(VK_ESCAPE);
    EXPECT_FALSE(this->grid->GetEditorMode());
    EXPECT_EQ(this->grid->GetCells(3, 2), Case::Sample);
    EXPECT_TRUE(this->grid->hasFocus());
}

TYPED_TEST(EditLinkSuite, DestroyEditorFreesTheEditorAndUnlinksItFromTheController)
{
    ASSERT_TRUE(this->grid->EditCell(3, 1));
    QPointer<QWidget> edit = this->EditWidget();
    ASSERT_TRUE(edit);
    EXPECT_EQ(this->ctrl->NotifyCount(), ClientsOf<typename TestFixture::Case>());
    this->grid->HideInplaceEdit();
    EXPECT_TRUE(edit); // freed from the event loop, not inside the ending edit
    Settle();
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(this->link->GetEditControl(), nullptr);
    EXPECT_EQ(this->ctrl->NotifyCount(), 0);
    this->link->DestroyEditor(); // again: nothing left to free
    EXPECT_EQ(this->link->GetEditControl(), nullptr);
}

TYPED_TEST(EditLinkSuite, EditorFreedByItsOwnerIsForgottenAndNeverTouchedAgain)
{
    using Case = typename TestFixture::Case;
    // A host that keeps editors (never calls DestroyEditor) leaves them to the grid.
    this->grid->SetCells(2, 3, Case::Sample);
    ASSERT_TRUE(this->grid->EditCell(2, 3));
    auto* edit = this->link->GetEdit();
    ASSERT_NE(edit, nullptr);
    delete edit; // as the grid does when it goes: the removal notice arrives late
    EXPECT_EQ(this->link->GetEdit(), nullptr);
    EXPECT_EQ(this->link->GetEditControl(), nullptr);
    // The edit ends without an editor: the cell keeps its text.
    this->grid->HideInplaceEdit();
    EXPECT_EQ(this->grid->GetCells(2, 3), Case::Sample);
    this->link->DestroyEditor();
    Settle();

    // The controller's removal notice after the editor is gone touches nothing.
    ASSERT_TRUE(this->grid->EditCell(2, 1));
    this->grid->HideInplaceEdit();
    Settle();
    EXPECT_EQ(this->link->GetEdit(), nullptr);
    delete this->ctrl;
    this->ctrl = nullptr;
    EXPECT_EQ(this->link->GetUICtrl(), nullptr);
}

TYPED_TEST(EditLinkSuite, EditorLeftFromAnEarlierEditIsRetiredByTheNextOne)
{
    // A host following the keep-the-editor protocol: CreateEditor twice, no DestroyEditor.
    this->link->CreateEditor(this->grid);
    QPointer<QWidget> first = this->EditWidget();
    auto* firstEdit = this->link->GetEdit();
    ASSERT_TRUE(first);
    this->link->CreateEditor(this->grid);
    auto* secondEdit = this->link->GetEdit();
    ASSERT_NE(secondEdit, firstEdit);
    EXPECT_FALSE(first->isVisible());
    // The retired editor no longer reaches the link.
    EXPECT_FALSE(firstEdit->GetOnExit());
    EXPECT_FALSE(firstEdit->GetOnKeyDown());
    // Freed once the event loop is back at its own level.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // Its late removal notice left the newer editor in place.
    EXPECT_EQ(this->link->GetEdit(), secondEdit);
    this->link->DestroyEditor();
    EXPECT_EQ(this->link->GetEdit(), nullptr);
}

TYPED_TEST(EditLinkSuite, OnlyTheCurrentEditorEndsTheEditOnceTheFocusLeftIt)
{
    ASSERT_TRUE(this->grid->EditCell(2, 1));
    auto* edit = this->link->GetEdit();
    ASSERT_NE(edit, nullptr);
    // An exit after which the editor still holds the focus (it took it back) ends nothing.
    this->link->EditorExit(edit);
    EXPECT_TRUE(this->grid->GetEditorMode());
    // The focus leaves, its OnExit held back: the calls below are the only exits.
    edit->SetOnExit(nullptr);
    this->other->SetFocus();
    ASSERT_FALSE(edit->ContainsFocus());
    TTarvikEdit stranger(nullptr);
    this->link->EditorExit(&stranger);
    EXPECT_TRUE(this->grid->GetEditorMode());
    this->link->EditorExit(edit);
    EXPECT_FALSE(this->grid->GetEditorMode());
}

TYPED_TEST(EditLinkSuite, LinkFreedDuringAnEditTakesItsEditorAlong)
{
    using Case = typename TestFixture::Case;
    this->grid->SetCells(2, 1, Case::Sample);
    this->Click(2, 1);
    QPointer<QWidget> edit = this->EditWidget();
    ASSERT_TRUE(edit);
    Case::Change();
    delete this->link;
    this->link = nullptr;
    EXPECT_TRUE(edit.isNull());
    EXPECT_FALSE(this->grid->GetEditorMode());
    EXPECT_EQ(this->grid->GetEditLink(), nullptr);
    EXPECT_EQ(this->grid->GetCells(2, 1), Case::Sample); // a dropped edit stores nothing
    Settle();
}

TYPED_TEST(EditLinkSuite, ControllerFreedFirstIsDropped)
{
    using Case = typename TestFixture::Case;
    delete this->ctrl;
    this->ctrl = nullptr;
    EXPECT_EQ(this->link->GetUICtrl(), nullptr);
    // The next editor gets no controller and edits as usual.
    this->grid->SetCells(2, 2, Case::Sample);
    this->Click(2, 2);
    ASSERT_NE(this->link->GetEdit(), nullptr);
    EXPECT_EQ(this->link->GetEdit()->GetUICtrl(), nullptr);
    Case::Change();
    this->ClickAway();
    EXPECT_EQ(this->grid->GetCells(2, 2), Case::Changed);
}

} // namespace
