// The Qt layer's message beep.
#include "UiTestUtil.h"
#include "platform/ui/UiDialogs.h"
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

TEST(MessageBeep, TheUiServicesRingTheApplicationBell)
{
    MessageRecorder recorder;
    // Copies of the recorder's services, to put back afterwards.
    const TMessageBeepService beep = SetMessageBeepService({});
    SetMessageBeepService(beep);
    const TMessageBoxService box = SetMessageBoxService({});
    SetMessageBoxService(box);
    const TCursorService cursor = SetCursorService({});

    InstallUiServices();
    // QApplication::beep; the offscreen platform has no bell, but the call must be safe.
    MessageBeep(MB_ICONEXCLAMATION);
    EXPECT_TRUE(recorder.Beeps().empty());

    SetMessageBeepService(beep);
    SetMessageBoxService(box);
    SetCursorService(cursor);
    MessageBeep(MB_OK);
    EXPECT_EQ(recorder.Beeps(), std::vector<Cardinal>{MB_OK});
}
