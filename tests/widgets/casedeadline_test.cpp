// The tests' own deadline per case: a case that hangs ends its program with
// its name and its threads' stacks, not at the test runner's timeout.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/casedeadline.h"

namespace {

TEST(CaseDeadlineDeathTest, AHungCaseEndsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testsupport::CaseDeadline deadline(1);
            deadline.OnTestStart(*testing::UnitTest::GetInstance()->current_test_info());
            std::this_thread::sleep_for(std::chrono::seconds(30));
        },
        testing::ExitedWithCode(1),
        "CaseDeadlineDeathTest.AHungCaseEndsTheProgramNamingIt: still running after 1 s, so it hangs");
}

TEST(CaseDeadline, ACaseEndedInTimeIsLeftAlone)
{
    testsupport::CaseDeadline deadline(1);
    const testing::TestInfo& info = *testing::UnitTest::GetInstance()->current_test_info();
    for (int i = 0; i < 3; ++i) {
        deadline.OnTestStart(info);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        deadline.OnTestEnd(info);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
}

} // namespace
