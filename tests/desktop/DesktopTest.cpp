// The desktop the window tests get. ctest runs them offscreen unless TARVIK_WINDOW_PLATFORM
// asks for another Qt platform (the desktop stage of scripts/ci.sh asks for xcb on Xvfb
// with openbox); then they must really run there, under a window manager, and not
// quietly stay offscreen or run on a bare X server.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace {

TEST(Desktop, WindowTestsRunOnTheAskedPlatform)
{
    const char* asked = std::getenv("TARVIK_WINDOW_PLATFORM");
    const QString platform = QGuiApplication::platformName();
    std::cout << "Qt platform: " << platform.toStdString() << std::endl;
    if (asked && *asked) {
        EXPECT_EQ(platform.toStdString(), asked);
    }
}

TEST(Desktop, WindowsAreActivatedAndFramedByAWindowManager)
{
    QWidget window;
    window.resize(320, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // X itself draws no frames: a title bar above the client area shows that a window
    // manager took the window over.
    const bool framed = QTest::qWaitFor([&] { return window.frameGeometry().top() < window.geometry().top(); }, 3000);
    EXPECT_TRUE(framed) << "frame " << window.frameGeometry().top() << ", client area " << window.geometry().top();
}

} // namespace
