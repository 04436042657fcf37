// The edit: the password character it shows, the end of a context-menu request (after
// the menu has closed), and the selection copied to and from a character buffer.
#include "UiTestUtil.h"
#include "platform/ui/Menus.h"
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Logs the context-menu request, the paste hook and the end of the request.
class LoggingEdit : public TEdit {
public:
    using TEdit::TEdit;
    std::vector<std::string> Log;

protected:
    void DoContextPopup(TPoint MousePos, bool& Handled) override
    {
        Log.push_back("request");
        TEdit::DoContextPopup(MousePos, Handled);
    }
    void WMPaste() override
    {
        Log.push_back("paste");
        TEdit::WMPaste();
    }
    void AfterContextPopup() override
    {
        Log.push_back(QApplication::activePopupWidget() ? "after, a menu still open" : "after: " + Utf8(GetText()));
    }
};

using Log = std::vector<std::string>;

// Clicks the entry of the open menu whose caption (without accelerator and shortcut) is
// Caption.
void ChooseFromMenu(const QString& Caption)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
        if (a->text().section(u'\t', 0, 0).remove(u'&') == Caption) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            Settle();
            return;
        }
    FAIL() << "no menu entry " << Caption.toStdString();
}

} // namespace

TEST(EditPasswordChar, TheChosenCharacterShowsAndZeroShowsTheText)
{
    ShownForm f;
    auto* edit = f.Add<TEdit>(10, 10);
    auto* looksLike = f.Add<TEdit>(10, 40);
    auto* other = f.Add<TEdit>(10, 70);
    f.Show();
    other->SetFocus();
    edit->SetText(u"abc");
    edit->SetPasswordChar(u'*');
    EXPECT_EQ(edit->GetPasswordChar(), u'*');
    EXPECT_EQ(edit->displayText(), QStringLiteral("***"));
    // What shows is exactly what an edit holding "***" shows.
    looksLike->SetText(u"***");
    EXPECT_EQ(edit->grab().toImage(), looksLike->grab().toImage());
    EXPECT_TRUE(SaveArtifact(f.Form->grab(), "edit-password-char.png"));

    edit->SetFocus();
    PressKey(VK_END);
    TypeKeys(u"d");
    EXPECT_EQ(edit->GetText(), u"abcd");
    EXPECT_EQ(edit->displayText(), QStringLiteral("****"));
    edit->SetPasswordChar(u'#');
    EXPECT_EQ(edit->displayText(), QStringLiteral("####"));
    edit->SetPasswordChar(0);
    EXPECT_EQ(edit->displayText(), QStringLiteral("abcd"));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
}

TEST(EditContextMenu, AfterContextPopupRunsOnceTheMenuHasClosed)
{
    ShownForm f;
    auto* edit = f.Add<LoggingEdit>(10, 10);
    f.Show();
    edit->SetFocus();
    Settle();
    QGuiApplication::clipboard()->setText(QStringLiteral("P"));
    auto rightClick = [&] {
        edit->Log.clear();
        QTest::mouseClick(f.Form->windowHandle(), Qt::RightButton, {}, edit->mapTo(f.Form, edit->rect().center()));
        Settle();
    };

    // The edit's own menu: the request ends when Esc closes it.
    rightClick();
    ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
    EXPECT_EQ(edit->Log, Log{"request"});
    PressKey(VK_ESCAPE);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(edit->Log, (Log{"request", "after: "}));

    // A command chosen from the menu has run by then.
    rightClick();
    ChooseFromMenu(QStringLiteral("Paste"));
    EXPECT_EQ(edit->Log, (Log{"request", "paste", "after: P"}));

    // The control's PopupMenu, likewise.
    TPopupMenu popup(nullptr);
    popup.Add(u"Item", [&](TObject*) { edit->Log.push_back("item"); });
    edit->SetPopupMenu(&popup);
    rightClick();
    EXPECT_EQ(edit->Log, Log{"request"});
    ChooseFromMenu(QStringLiteral("Item"));
    EXPECT_EQ(edit->Log, (Log{"request", "item", "after: P"}));

    // A refused request shows no menu and is over at once.
    edit->SetOnContextPopup([](TObject*, TPoint, bool& Handled) { Handled = true; });
    rightClick();
    EXPECT_EQ(edit->Log, (Log{"request", "after: P"}));
    edit->SetPopupMenu(nullptr);
}

TEST(EditSelTextBuf, CopiesTheSelectionIntoABufferAndReplacesItFromOne)
{
    ShownForm f;
    auto* edit = f.Add<TEdit>(10, 10);
    f.Show();
    edit->SetFocus();
    TypeKeys(u"Hello world");
    for (int i = 0; i < 5; ++i) PressKey(VK_LEFT, {ssShift});
    ASSERT_EQ(edit->GetSelText(), u"world");

    struct Case {
        Integer BufSize;
        Integer Copied;
        const char16_t* Text;
    } cases[] = {{16, 5, u"world"}, {6, 5, u"world"}, {5, 4, u"worl"}, {2, 1, u"w"}, {1, 0, u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.BufSize);
        Char buffer[16];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(edit->GetSelTextBuf(buffer, c.BufSize), c.Copied);
        EXPECT_EQ(String(buffer), c.Text); // zero-terminated
    }
    Char untouched[2] = {u'#', u'#'};
    EXPECT_EQ(edit->GetSelTextBuf(untouched, 0), 0);
    EXPECT_EQ(untouched[0], u'#');

    edit->SetSelTextBuf(u"there");
    EXPECT_EQ(edit->GetText(), u"Hello there");
    PressKey(VK_HOME);
    edit->SetSelTextBuf(u">");
    EXPECT_EQ(edit->GetText(), u">Hello there");
    Char none[4];
    EXPECT_EQ(edit->GetSelTextBuf(none, 4), 0); // nothing selected
    EXPECT_EQ(none[0], 0);
}
