#pragma once
// Shared helpers of the control-layer tests.
#include "platform/ui/Forms.h"
#include "support/TestPaths.h"
#include "platform/ui/Grids.h"
#include "platform/ui/KeySimulation.h"
#include "platform/ui/StdCtrls.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace tarvik::test {

// A shown, active form; deleted at the end of the test.
class ShownForm {
public:
    ShownForm()
    {
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
    }
    ~ShownForm() { delete Form; }
    ShownForm(const ShownForm&) = delete;
    ShownForm& operator=(const ShownForm&) = delete;
    void Show()
    {
        Form->Show();
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(Form);
        QT_WARNING_POP
        QApplication::processEvents();
    }
    template <class T>
    T* Add(Integer Left, Integer Top, QWidget* Parent = nullptr)
    {
        auto* c = new T(Form);
        c->SetParent(Parent ? Parent : static_cast<QWidget*>(Form));
        c->SetLeft(Left);
        c->SetTop(Top);
        return c;
    }
    TForm* Form;
};

// Lets queued work (editor destruction, focus checks, posted characters) run.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A left click in the middle of a grid cell (columns and rows count the fixed ones).
inline void ClickCell(TAdvStringGrid& Grid, Integer ACol, Integer ARow)
{
    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, {},
                      Grid.visualRect(Grid.model()->index(ARow - 1, ACol - 1)).center());
}

// A key, or text, as the keyboard sends it to whatever has the keyboard now (the focus
// widget, or an open list or menu), then the queued work runs.
inline void PressKey(Word VK, TShiftState Shift = {})
{
    if (QWidget* w = KeyboardTarget()) SendKeyClick(w, VK, Shift);
    Settle();
}
inline void TypeKeys(StringView Text)
{
    if (QWidget* w = KeyboardTarget()) SendText(w, Text);
    Settle();
}

// Writes a picture of what a test rendered to the build's artifacts folder.
inline bool SaveArtifact(const QPixmap& Shot, const char* Name)
{
    const QString dir = BuildPath(QStringLiteral("artifacts"));
    return QDir().mkpath(dir) && Shot.save(dir + u'/' + QString::fromLatin1(Name));
}

inline std::string Utf8(const String& S) { return ToUtf8(S); }

} // namespace tarvik::test
