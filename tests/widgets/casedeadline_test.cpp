// The tests' own deadline per case: a case that hangs ends its program with
// its name and its threads' stacks, not at the test runner's timeout.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "support/casedeadline.h"

namespace {

// Cases that end in time, together longer than the deadline, and a pause
// longer than it between cases, leave the program alone; then a case that
// hangs ends it.
TEST(CaseDeadlineDeathTest, OnlyAHungCaseEndsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testsupport::CaseDeadline deadline(1);
            const testing::TestInfo& info = *testing::UnitTest::GetInstance()->current_test_info();
            for (int i = 0; i < 2; ++i) {
                deadline.OnTestStart(info);
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                deadline.OnTestEnd(info);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            std::fprintf(stderr, "left alone\n");
            deadline.OnTestStart(info);
            std::this_thread::sleep_for(std::chrono::seconds(30));
        },
        testing::ExitedWithCode(1),
        "left alone\n.*CaseDeadlineDeathTest.OnlyAHungCaseEndsTheProgramNamingIt: still running after 1 s, so it hangs");
}

} // namespace
