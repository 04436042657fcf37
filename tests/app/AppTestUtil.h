#pragma once
// Shared steps of the demonstration window tests.
#include "app/Main.h"
#include "compute/TarvikCountries.h"
#include "globals/TarvikGlobals2.h"
#include "platform/rtl/LocaleTranslation.h"
#include "support/ModalAnswerer.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace tarvik::test {

// Runs the test from a folder and restores the folder and the country table.
class InFolder {
public:
    explicit InFolder(const QString& Dir) : fOld(QDir::currentPath()) { QDir::setCurrent(Dir); }
    ~InFolder()
    {
        QDir::setCurrent(fOld);
        CountryTable.Clear();
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    QString fOld;
};

// Creates the form as Application->CreateForm does (loading state ended, OnCreate run).
inline std::unique_ptr<TForm1> CreateDemoForm()
{
    auto form = std::make_unique<TForm1>(nullptr);
    form->AfterConstruction();
    return form;
}

// The regional settings of a locale, its currency layout included.
inline void UseLocale(const char* Name)
{
    FormatSettings = FormatSettingsFromLocale(QLocale(QString::fromLatin1(Name)));
    DeriveCurrencyLayouts();
}

// The demonstration window as a person meets it: at the screen's corner (drop-downs open
// below their cells), the keyboard on one grid, clicks and keys sent where the keyboard is.
class DemoWindowTest : public ::testing::Test {
protected:
    void TearDown() override { CloseWindow(); }

    // Opens the window, made once the test's locale is in force, in Dir (by default an
    // empty folder: the country column then has no table); FocusGrid (1 to 3, 0 for none)
    // takes the keyboard and becomes `grid`.
    void OpenWindow(int FocusGrid, const QString& Dir = {})
    {
        if (Dir.isEmpty()) ASSERT_TRUE(fEmpty.isValid());
        fFolder.emplace(Dir.isEmpty() ? fEmpty.path() : Dir);
        form = CreateDemoForm();
        form->SetLeft(0);
        form->SetTop(0);
        grid = FocusGrid ? Grid(FocusGrid) : nullptr;
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        if (grid) grid->setFocus();
        Settle();
        messages.Clear();
    }
    void CloseWindow()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        form.reset();
        grid = nullptr;
        fFolder.reset();
        Settle();
    }

    TAdvStringGrid* Grid(int Number) const
    {
        return Number == 1 ? form->AdvStringGrid1 : Number == 2 ? form->AdvStringGrid2 : form->AdvStringGrid3;
    }
    static void Click(TAdvStringGrid* G, Integer ACol, Integer ARow)
    {
        ClickCell(*G, ACol, ARow);
        Settle();
    }
    void Click(Integer ACol, Integer ARow) { Click(grid, ACol, ARow); }
    static QWidget* FocusWidget() { return QApplication::focusWidget(); }
    static void Type(const String& Text) { TypeKeys(Text); }
    static void Key(Word VK, TShiftState Shift = {}) { PressKey(VK, Shift); }
    // The texts of the message boxes shown since the window opened.
    std::vector<String> Shown() const { return messages.Texts(); }

    GlobalsGuard globals;
    // Messages show as the program's real box, answered with Enter as a person would.
    AnsweredMessages messages;
    std::unique_ptr<TForm1> form;
    TAdvStringGrid* grid = nullptr;

private:
    QTemporaryDir fEmpty;
    std::optional<InFolder> fFolder;
};

} // namespace tarvik::test
