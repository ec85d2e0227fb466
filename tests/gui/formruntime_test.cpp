// The form runtime's own contract: what it queues and delivers, and how it reports a programming
// error.
#include <cstdio>

#include "globals.h"
#include "program.h"

TEST_F(ProgramTest, ProgrammingErrorIsShownInAStopBoxThenEndsWithStatus70)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            user.onPrompt = [](const fr::Prompt& p) {
                std::fprintf(stderr, "box [%s] icon %d buttons %d: %s\n",
                             fr::fromSjis(p.caption).c_str(), static_cast<int>(p.icon),
                             static_cast<int>(p.buttons), fr::fromSjis(p.text).c_str());
            };
            fr::control(mainForm(), "NOSUCH");
        },
        ::testing::ExitedWithCode(70),
        "box \\[演奏時間 表示\\] icon 0 buttons 0: .*NOSUCH.*formruntime_test.cpp");
}
