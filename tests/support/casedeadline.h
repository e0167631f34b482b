#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// A case that runs past `seconds` hangs, whatever it waits in (a blocked
// thread, a call that never returns, an event loop nothing ends): the
// program then says which case, prints the stacks of its threads when gdb is
// at hand, and ends failing, long before the test runner's own timeout
// would kill it without a word. The cases' own waits end within a minute.
class CaseDeadline : public testing::EmptyTestEventListener {
public:
    explicit CaseDeadline(int seconds = 120);
    ~CaseDeadline() override;

    void OnTestStart(const testing::TestInfo& info) override;
    void OnTestEnd(const testing::TestInfo& info) override;

private:
    void watch();

    const int mSeconds;
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::string mCase;
    std::uint64_t mRun = 0; // counts the cases started, so a new one restarts the clock
    bool mRunning = false;
    bool mStop = false;
    std::thread mWatcher;
};

} // namespace testsupport
