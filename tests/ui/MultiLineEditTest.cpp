// A multi-line edit: lines typed with Enter, text and selection across line breaks, the
// edit's limits, the switch between one and several lines, and mouse input on the text
// area reaching the edit's focus and mouse hooks.
#include "UiTestUtil.h"
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// An edit whose window style asks for several lines while Lines is set.
class LinesEdit : public TEdit {
public:
    using TEdit::TEdit;
    void SetLines(bool Value)
    {
        fLinesWanted = Value;
        RecreateWnd();
    }
    int Pastes = 0;

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TEdit::CreateParams(Params);
        if (fLinesWanted) Params.Style |= ES_MULTILINE;
    }
    void WMPaste() override
    {
        ++Pastes;
        TEdit::WMPaste();
    }

private:
    bool fLinesWanted = true;
};

class MultiLineEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Edit = F.Add<LinesEdit>(10, 10);
        Edit->SetAutoSize(false);
        Edit->SetBounds(10, 10, 200, 120);
        Edit->SetLines(true);
        Other = F.Add<TEdit>(10, 200);
        F.Show();
        Edit->SetFocus();
    }
    QPlainTextEdit* View() const { return Edit->Widget()->findChild<QPlainTextEdit*>(); }
    ShownForm F;
    LinesEdit* Edit = nullptr;
    TEdit* Other = nullptr;
};

} // namespace

TEST_F(MultiLineEditTest, EnterBreaksLinesAndTheCaretKeysMoveBetweenThem)
{
    ASSERT_TRUE(Edit->StyleMultiLine());
    QTest::keyClicks(Edit, "ab");
    QTest::keyClick(Edit, Qt::Key_Return);
    QTest::keyClicks(Edit, "cd");
    QTest::keyClick(Edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(Edit, "e");
    EXPECT_EQ(Edit->GetText(), u"ab\ncd\ne");
    EXPECT_TRUE(Edit->Focused()); // the focus stays on the edit itself

    QTest::keyClick(Edit, Qt::Key_Up);
    QTest::keyClick(Edit, Qt::Key_End);
    QTest::keyClicks(Edit, "X");
    EXPECT_EQ(Edit->GetText(), u"ab\ncdX\ne");
    QTest::keyClick(Edit, Qt::Key_Home);
    QTest::keyClick(Edit, Qt::Key_Backspace); // joins the line to the one above
    EXPECT_EQ(Edit->GetText(), u"abcdX\ne");
    QTest::keyClick(Edit, Qt::Key_Down);
    QTest::keyClick(Edit, Qt::Key_Home);
    QTest::keyClick(Edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(Edit, Qt::Key_Delete);
    EXPECT_EQ(Edit->GetText(), u"abcdX\n");

    // Tab moves the focus unless the edit wants tabs; then it types one.
    Edit->SetWantTabs(true);
    QTest::keyClick(Edit, Qt::Key_Tab);
    EXPECT_EQ(Edit->GetText(), u"abcdX\n\t");
    QTest::keyClick(Edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit->GetText(), u"abcdX\n");
    Edit->SetWantTabs(false);
    QTest::keyClick(Edit, Qt::Key_Tab);
    EXPECT_TRUE(Other->Focused());
}

TEST_F(MultiLineEditTest, TextAndSelectionCountLineBreaksAsOneCharacter)
{
    int changes = 0;
    Edit->SetOnChange([&](TObject*) { ++changes; });
    Edit->SetModified(false);
    Edit->SetText(u"one\r\ntwo\rthree\u00a0four");
    EXPECT_EQ(Edit->GetText(), u"one\ntwo\nthree\u00a0four");
    EXPECT_EQ(Edit->GetTextLen(), 18);
    Edit->SetText(u"one\ntwo\nthree\u00a0four"); // the same text: no change
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Edit->GetModified());

    Edit->SetSelStart(4);
    Edit->SetSelLength(3);
    EXPECT_EQ(Edit->GetSelText(), u"two");
    Edit->SetSelLength(5);
    EXPECT_EQ(Edit->GetSelText(), u"two\nt");
    Edit->SetSelText(u"2\r\n");
    EXPECT_EQ(Edit->GetText(), u"one\n2\nhree\u00a0four");
    EXPECT_EQ(Edit->GetSelStart(), 6);
    EXPECT_EQ(Edit->GetSelLength(), 0);

    QTest::keyClicks(Edit, "t");
    EXPECT_TRUE(Edit->GetModified());
    EXPECT_TRUE(Edit->CanUndo());
    Edit->ClearUndo();
    EXPECT_FALSE(Edit->CanUndo());
    EXPECT_EQ(Edit->GetText(), u"one\n2\nthree\u00a0four");
}

TEST_F(MultiLineEditTest, LimitsCountLineBreaksAndPasteKeepsTheLines)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("l1\r\nl2\rl3"));
    Edit->PasteFromClipboard();
    EXPECT_EQ(Edit->GetText(), u"l1\nl2\nl3");
    // A single-line edit takes the first line only.
    Other->PasteFromClipboard();
    EXPECT_EQ(Other->GetText(), u"l1");

    Edit->Clear();
    Edit->SetMaxLength(4);
    QTest::keyClicks(Edit, "ab");
    QTest::keyClick(Edit, Qt::Key_Return);
    QTest::keyClicks(Edit, "cd");
    EXPECT_EQ(Edit->GetText(), u"ab\nc");

    Edit->SetMaxLength(0);
    Edit->Clear();
    Edit->SetNumbersOnly(true);
    QTest::keyClicks(Edit, "1a");
    QTest::keyClick(Edit, Qt::Key_Return);
    QTest::keyClicks(Edit, "2");
    EXPECT_EQ(Edit->GetText(), u"1\n2");
    Edit->SetNumbersOnly(false);
    ASSERT_TRUE(Edit->StyleMultiLine()); // re-creating the window keeps the lines

    Edit->SetReadOnly(true);
    QTest::keyClick(Edit, Qt::Key_Return);
    QTest::keyClicks(Edit, "z");
    QTest::keyClick(Edit, Qt::Key_Backspace);
    Edit->PasteFromClipboard();
    EXPECT_EQ(Edit->GetText(), u"1\n2");
    EXPECT_TRUE(View()->isReadOnly());
}

TEST_F(MultiLineEditTest, SwitchingBetweenOneAndSeveralLinesKeepsTheText)
{
    Edit->SetText(u"first\nsecond");
    Edit->SetTextHint(u"type here");
    Edit->SetLines(false);
    EXPECT_FALSE(Edit->StyleMultiLine());
    EXPECT_EQ(Edit->GetText(), u"first\nsecond");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the text area goes from the event loop
    EXPECT_EQ(View(), nullptr);

    Edit->SetLines(true);
    EXPECT_EQ(Edit->GetText(), u"first\nsecond");
    EXPECT_EQ(View()->placeholderText(), QStringLiteral("type here"));
    // A password edit has a single line.
    Edit->SetPasswordChar(u'*');
    EXPECT_FALSE(Edit->StyleMultiLine());
    EXPECT_EQ(Edit->GetText(), u"first\nsecond");
}

TEST_F(MultiLineEditTest, ClicksOnTheTextFocusTheEditPlaceTheCaretAndReachItsHooks)
{
    Edit->SetText(u"line one\nline two\nline three");
    Other->SetFocus();
    int enters = 0;
    Edit->SetOnEnter([&](TObject*) { ++enters; });
    std::vector<TPoint> downs;
    Edit->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) { downs.push_back({X, Y}); });
    int clicks = 0;
    Edit->SetOnClick([&](TObject*) { ++clicks; });

    QPlainTextEdit* view = View();
    ASSERT_NE(view, nullptr);
    const QRect second = view->cursorRect(QTextCursor(view->document()->findBlockByNumber(1)));
    const QPoint at(1, second.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(downs.size(), 1u);
    const QPoint inEdit = view->viewport()->mapTo(Edit->Widget(), at);
    EXPECT_EQ(downs[0].X, inEdit.x());
    EXPECT_EQ(downs[0].Y, inEdit.y());
    // The caret sits at the start of the second line; typing goes there.
    QTest::keyClicks(Edit, "#");
    EXPECT_EQ(Edit->GetText(), u"line one\n#line two\nline three");

    // Buttons the text area has no use for reach the hooks once too.
    int ups = 0;
    Edit->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++ups; });
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(downs.size(), 2u);
    EXPECT_EQ(ups, 1);
}

TEST_F(MultiLineEditTest, TheContextMenuPastesThroughTheEditsHook)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("P"));
    QPlainTextEdit* view = View();
    ASSERT_NE(view, nullptr);
    bool triggered = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("edit-paste")) {
                a->trigger();
                triggered = true;
            }
        menu->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), view->viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(view->viewport(), &request);
    QTest::qWait(50);
    EXPECT_TRUE(triggered);
    EXPECT_EQ(Edit->Pastes, 1);
    EXPECT_EQ(Edit->GetText(), u"P");
}

TEST_F(MultiLineEditTest, BackOnOneLineAutoSizeGivesTheSingleLineHeightAgain)
{
    const Integer oneLine = Other->GetHeight(); // an AutoSize edit of the same font
    ASSERT_EQ(Edit->GetHeight(), 120);
    Edit->SetAutoSize(true); // several lines keep the height they were given
    EXPECT_EQ(Edit->GetHeight(), 120);
    Edit->SetLines(false);
    EXPECT_FALSE(Edit->StyleMultiLine());
    EXPECT_EQ(Edit->GetHeight(), oneLine);

    // Without AutoSize the height stays; switching it on snaps back.
    Edit->SetAutoSize(false);
    Edit->SetHeight(90);
    Edit->SetLines(true);
    Edit->SetLines(false);
    EXPECT_EQ(Edit->GetHeight(), 90);
    Edit->SetAutoSize(true);
    EXPECT_EQ(Edit->GetHeight(), oneLine);
}
