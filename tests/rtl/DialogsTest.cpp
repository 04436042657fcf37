// The runtime's replaceable message beep.
#include "platform/rtl/Dialogs.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tarvik;
using namespace tarvik::test;

TEST(MessageBeep, ServicesAreReplaceableAndTheDefaultIsSilent)
{
    MessageRecorder recorder;
    MessageBeep(MB_OK);
    MessageBeep(MB_ICONWARNING);
    {
        // A recorder of its own hears only its own beeps and gives the service back.
        MessageRecorder inner;
        MessageBeep(MB_ICONERROR);
        EXPECT_EQ(inner.Beeps(), std::vector<Cardinal>{MB_ICONHAND});
    }
    MessageBeep(MB_ICONINFORMATION);
    EXPECT_EQ(recorder.Beeps(), (std::vector<Cardinal>{MB_OK, MB_ICONEXCLAMATION, MB_ICONASTERISK}));

    // Installing returns the service it replaces; an empty one brings the silent default.
    std::vector<Cardinal> mine;
    TMessageBeepService previous = SetMessageBeepService([&](Cardinal type) { mine.push_back(type); });
    MessageBeep(MB_ICONQUESTION);
    TMessageBeepService returned = SetMessageBeepService({});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    MessageBeep(MB_ICONSTOP);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    returned(MB_OK);
    EXPECT_EQ(mine, (std::vector<Cardinal>{MB_ICONQUESTION, MB_OK}));

    SetMessageBeepService(previous);
    MessageBeep(MB_ICONWARNING);
    EXPECT_EQ(recorder.Beeps().size(), 4u);
    recorder.Clear();
    EXPECT_TRUE(recorder.Beeps().empty());
}
