// How an edit through the delegate ends: every commit runs the editor's exit processing
// before the model takes the value, a failed exit keeps the editor open with its message
// and writes nothing, Esc discards, and the keys the link wants stay with the editor.
#include "DelegateTestUtil.h"
#include "support/Ending.h"
#include "support/ModalAnswerer.h"

namespace tarvik::test {
namespace {

// Ends the edit in progress on cell (1, 1) the way E does.
template <class Fixture>
void EndBy(Fixture& F, Ending E)
{
    switch (E) {
    case Ending::Enter: F.Key(VK_RETURN); break;
    case Ending::Tab: F.Key(VK_TAB); break;
    case Ending::ShiftTab: F.Key(VK_TAB, {ssShift}); break;
    case Ending::BareBacktab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        Settle();
        break;
    case Ending::OtherCell: F.Click(2, 2); break;
    case Ending::OutsideView: F.ClickAway(); break;
    default: ADD_FAILURE() << "not a way out of a delegate edit: " << Name(E); break;
    }
}

// Where a link edit goes on after E ended the edit of (1, 1) with a value: Tab edits the
// next cell, a click the clicked one. (Shift+Tab goes to column 0, which has no link.)
QModelIndex LinkEditAfter(const QAbstractItemModel& M, Ending E)
{
    switch (E) {
    case Ending::Tab: return M.index(1, 2);
    case Ending::OtherCell: return M.index(2, 2);
    default: return {};
    }
}

// The view's current cell after E ended the edit of (1, 1) with a value.
QModelIndex CurrentAfter(const QAbstractItemModel& M, Ending E)
{
    switch (E) {
    case Ending::Tab: return M.index(1, 2);
    case Ending::ShiftTab:
    case Ending::BareBacktab: return M.index(1, 0);
    case Ending::OtherCell: return M.index(2, 2);
    default: return M.index(1, 1);
    }
}

const Ending kEndings[] = {Ending::Enter,     Ending::Tab,       Ending::ShiftTab,
                           Ending::BareBacktab, Ending::OtherCell, Ending::OutsideView};

// -- the plain text link: its exit trims trailing blanks, so the model shows it ran first
class PlainEnding : public DelegateFixture<TTarvikEditLink>, public ::testing::WithParamInterface<Ending> {};

TEST_P(PlainEnding, WritesTheTextTheExitLeaves)
{
    SetText(1, 1, u"old");
    Click(1, 1);
    ASSERT_TRUE(Editing());
    link->GetEdit()->SelectAll();
    Type(u"abc  ");
    EndBy(*this, GetParam());
    EXPECT_EQ(Text(1, 1), u"abc");
    EXPECT_EQ(delegate->GetEditIndex(), LinkEditAfter(*model, GetParam()));
    EXPECT_EQ(view->currentIndex(), CurrentAfter(*model, GetParam()));
    if (GetParam() == Ending::OutsideView) {
        EXPECT_EQ(QApplication::focusWidget(), other);
    }
    if (GetParam() == Ending::Enter) {
        EXPECT_TRUE(view->hasFocus());
    }
    if (GetParam() == Ending::ShiftTab || GetParam() == Ending::BareBacktab) {
        // Column 0 has no link: Qt's own editor edits it, and writes as Qt's editors do.
        EXPECT_FALSE(Editing());
        auto* qtEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(qtEditor, nullptr);
        EXPECT_EQ(qtEditor->parentWidget(), view->viewport());
        qtEditor->setText(QStringLiteral("qt"));
        Key(VK_RETURN);
        EXPECT_EQ(Text(1, 0), u"qt");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, PlainEnding, ::testing::ValuesIn(kEndings), EndingName);

// -- the number link with the demo's settings: the editor's format reaches the model, and
// a value above the editor's bound is refused on every path
class BoundedFloatLink : public TNuvFloatEditLink {
public:
    using TNuvFloatEditLink::TNuvFloatEditLink;

protected:
    void ApplySettings(TNuvFloatEdit& Edit) override
    {
        TNuvFloatEditLink::ApplySettings(Edit);
        Edit.SetBoundUpper(100);
        Edit.SetBoundsEnabled(Bounded);
    }

public:
    bool Bounded = false;
};

class FloatEnding : public DelegateFixture<BoundedFloatLink>, public ::testing::WithParamInterface<Ending> {
protected:
    void SetUp() override
    {
        DelegateFixture::SetUp();
        UseEnglishFormat();
        link->SetNull(false);
        link->SetCustomSeparators(false);
        link->SetCustomThousands(0);
        link->SetDecimalPlaces(4);
        link->SetShowThousandSeparators(false);
        link->SetTrimTrailingZeroes(true);
    }
};

TEST_P(FloatEnding, TheEditorsFormatReachesTheModel)
{
    SetText(1, 1, u"7");
    Click(1, 1);
    ASSERT_TRUE(Editing());
    link->GetEdit()->SelectAll();
    Type(u"3.10");
    EndBy(*this, GetParam());
    EXPECT_EQ(Text(1, 1), u"3.1");
}

TEST_P(FloatEnding, AValueAboveTheBoundKeepsTheEditorOpenWithOneMessage)
{
    ModalAnswerer boxes;
    link->Bounded = true;
    SetText(1, 1, u"7");
    SetText(2, 2, u"8");
    Click(1, 1);
    ASSERT_TRUE(Editing());
    link->GetEdit()->SelectAll();
    Type(u"150");
    QVariant behindTheBox = QStringLiteral("7");
    boxes.SetOnShown([&](QWidget*) { behindTheBox = model->data(At(1, 1)); });
    EndBy(*this, GetParam());
    Settle();

    ASSERT_EQ(boxes.Answered(), 1);
    EXPECT_EQ(boxes.Texts()[0], "Your entered Value is above the acceptable limit of 100.0000");
    EXPECT_EQ(behindTheBox, QVariant(QStringLiteral("7")));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(delegate->GetEditIndex(), At(1, 1));
    EXPECT_EQ(QApplication::focusWidget(), EditWidget());
    EXPECT_EQ(view->currentIndex(), At(1, 1));
    EXPECT_EQ(Text(1, 1), u"7");
    EXPECT_EQ(Text(2, 2), u"8");

    // Put right, the same ending writes the value.
    link->GetEdit()->SelectAll();
    Type(u"42.50");
    EndBy(*this, GetParam());
    EXPECT_EQ(Text(1, 1), u"42.5");
    EXPECT_EQ(delegate->GetEditIndex(), LinkEditAfter(*model, GetParam()));
    EXPECT_EQ(boxes.Answered(), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, FloatEnding, ::testing::ValuesIn(kEndings), EndingName);

using FloatEsc = FloatEnding;

TEST_F(FloatEsc, EscDiscardsWithoutCheckingAndTheModelKeepsItsText)
{
    AnsweredMessages messages;
    link->Bounded = true;
    SetText(1, 1, u"500"); // out of bounds already
    Click(1, 1);
    ASSERT_TRUE(Editing());
    Type(u"9");
    Key(VK_ESCAPE);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Text(1, 1), u"500");
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(view->currentIndex(), At(1, 1));
}

// The view itself asks for the value when its current cell moves under an open editor
// (here from code): the exit runs first; a refused value is not written, and the edit
// goes on where it was, with what was typed.
TEST_F(FloatEsc, TheViewMovingItsCurrentCellTakesTheValueAfterTheExit)
{
    ModalAnswerer boxes;
    link->Bounded = true;
    SetText(1, 1, u"7");
    Click(1, 1);
    link->GetEdit()->SelectAll();
    Type(u"3.10");
    view->setCurrentIndex(At(2, 1));
    Settle();
    EXPECT_EQ(Text(1, 1), u"3.1");
    EXPECT_EQ(delegate->GetEditIndex(), At(2, 1));

    // Refused: nothing is written, and the edit goes on in the same cell and editor.
    SetText(2, 1, u"8");
    SetText(3, 1, u"9");
    link->GetEdit()->SelectAll();
    Type(u"150");
    QWidget* refused = EditWidget();
    view->setCurrentIndex(At(3, 1));
    Settle();
    Settle();
    EXPECT_EQ(boxes.Answered(), 1);
    EXPECT_EQ(Text(2, 1), u"8");
    EXPECT_EQ(Text(3, 1), u"9");
    EXPECT_EQ(view->currentIndex(), At(2, 1));
    EXPECT_EQ(delegate->GetEditIndex(), At(2, 1));
    EXPECT_EQ(EditWidget(), refused);
    EXPECT_EQ(QApplication::focusWidget(), EditWidget());
    EXPECT_EQ(link->GetEdit()->GetText(), u"150");

    // Put right, Enter writes it; the refused attempt left no second message behind.
    link->GetEdit()->SelectAll();
    Type(u"12");
    Key(VK_RETURN);
    EXPECT_EQ(Text(2, 1), u"12");
    EXPECT_EQ(boxes.Answered(), 1);
}

// -- keys the link wants
using PlainKeys = DelegateFixture<TTarvikEditLink>;

TEST_F(PlainKeys, KeysTheLinkWantsStayWithTheEditorAndTheOthersEndTheEdit)
{
    SetText(1, 1, u"abc");
    SetText(2, 1, u"def");
    link->SetWantKeyLeftRight(true);
    link->SetWantKeyHomeEnd(true);
    ASSERT_TRUE(link->GetWantKeyUpDown() && link->GetWantKeyPriorNext());
    ctrl->SetArrowsAsTab(false);
    Click(1, 1);
    ASSERT_TRUE(Editing());
    // The plain edit has no use for these: the view must not see them either.
    for (Word key : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_HOME, VK_END}) {
        Key(key);
        ASSERT_TRUE(Editing()) << key;
        EXPECT_EQ(view->currentIndex(), At(1, 1)) << key;
        EXPECT_EQ(QApplication::focusWidget(), EditWidget()) << key;
    }
    Type(u"x");
    // Without Up/Down the link leaves Down to the view: the edit ends with its value and
    // the current cell moves down, which starts the next edit there.
    link->SetWantKeyUpDown(false);
    Key(VK_DOWN);
    EXPECT_EQ(Text(1, 1), u"abcx");
    EXPECT_EQ(view->currentIndex(), At(2, 1));
    EXPECT_EQ(delegate->GetEditIndex(), At(2, 1));
    ASSERT_NE(link->GetEdit(), nullptr);
    EXPECT_EQ(link->GetEdit()->GetText(), u"def");
}

TEST_F(PlainKeys, TypingOnACellStartsTheEditWithThatCharacter)
{
    SetText(1, 1, u"abc");
    view->setCurrentIndex(At(1, 1)); // the current-cell trigger opens an editor: close it
    Settle();
    ASSERT_TRUE(Editing());
    Key(VK_ESCAPE);
    ASSERT_FALSE(Editing());
    ASSERT_TRUE(view->hasFocus());
    Type(u"x");
    ASSERT_TRUE(Editing());
    Type(u"y");
    Key(VK_RETURN);
    EXPECT_EQ(Text(1, 1), u"xy");
}

} // namespace
} // namespace tarvik::test
