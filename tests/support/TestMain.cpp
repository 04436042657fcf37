// gtest main for every layer's tests: runs offscreen unless told otherwise, creates
// the Qt application the layer needs, and installs a message-box recorder so that no
// test can ever block on a modal box.
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <QTemporaryDir>
#ifdef TARVIK_TEST_WIDGETS
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    // gtest_discover_tests may run us without ctest's environment.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No test may reach the real settings folder: the registry store and the INI
    // defaults live in a scratch folder for the whole run.
    QTemporaryDir configDir;
    if (!std::getenv("TARVIK_CONFIG_DIR") && configDir.isValid())
        setenv("TARVIK_CONFIG_DIR", configDir.path().toLocal8Bit().constData(), 1);
    if (configDir.isValid()) setenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit().constData(), 1);
    TestApp app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    tarvik::test::MessageRecorder::InstallGlobal();
    return RUN_ALL_TESTS();
}
