/*
 * Implements a gtest event listener that watches each test case from its own thread. If a case
 * outlives the given number of seconds, it prints the case's name and every thread's stack from
 * gdb, then ends the process with status 1. OnTestStart and OnTestEnd update the shared case name,
 * the running flag and a run counter under one mutex, then wake the watcher. The destructor sets
 * the stop flag and joins the thread.
 */
#include "support/casedeadline.h"

#include <chrono>
#include <cstdio>

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so that gdb inherits this process's environment.
extern char** environ;

namespace testsupport {

namespace {

// The stacks of every thread of this process, from gdb, on stderr.
void printStacks()
{
    // Lets a debugger that this process starts attach to it.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
    // -nx skips gdb's init files, -batch quits after the command, -p attaches to this pid, and
    // each thread's backtrace is capped at 30 frames.
    const std::string pid = std::to_string(::getpid());
    const char* argv[] = {"gdb", "-nx", "-batch", "-p", pid.c_str(), "-ex", "thread apply all bt 30", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is duplicated onto gdb's descriptor 1, so the stacks land on stderr next to the
    // messages around them.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t gdb = 0;
    // posix_spawnp looks gdb up on PATH; a nonzero return means it never started, so there is
    // nothing to wait for.
    if (posix_spawnp(&gdb, "gdb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
        std::fprintf(stderr, "(no gdb here: no stacks)\n");
    } else {
        // Waiting keeps the process alive and attachable until gdb has printed every stack.
        int status = 0;
        ::waitpid(gdb, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

// The watcher thread starts here and runs watch() until the destructor stops it.
CaseDeadline::CaseDeadline(int seconds) : mSeconds(seconds), mWatcher([this] { watch(); }) {}

CaseDeadline::~CaseDeadline()
{
    {
        // The stop flag is set under the lock, so the watcher cannot test it and then sleep past
        // the notification.
        const std::lock_guard lock(mMutex);
        mStop = true;
    }
    mChanged.notify_all();
    // Joined before the members the thread reads are destroyed.
    mWatcher.join();
}

void CaseDeadline::OnTestStart(const testing::TestInfo& info)
{
    {
        const std::lock_guard lock(mMutex);
        // The name reads "Suite.Case". Bumping mRun gives each start its own number, so a wait
        // begun for an earlier case ends instead of timing the new one.
        mCase = std::string(info.test_suite_name()) + '.' + info.name();
        mRunning = true;
        ++mRun;
    }
    mChanged.notify_all();
}

void CaseDeadline::OnTestEnd(const testing::TestInfo&)
{
    {
        const std::lock_guard lock(mMutex);
        mRunning = false;
    }
    mChanged.notify_all();
}

void CaseDeadline::watch()
{
    std::unique_lock lock(mMutex);
    while (!mStop) {
        if (!mRunning) {
            mChanged.wait(lock);
            continue;
        }
        const std::uint64_t run = mRun;
        // The wait returns true on stop, on a later start (mRun changed) or on the end of the
        // case. It returns false only when the full mSeconds passed with this same run still
        // going.
        const bool ended = mChanged.wait_for(lock, std::chrono::seconds(mSeconds), [&] { return mStop || mRun != run || !mRunning; });
        if (ended)
            continue;
        std::fprintf(stderr, "\n%s: still running after %d s, so it hangs; the stacks of its threads:\n",
                     mCase.c_str(), mSeconds);
        std::fflush(stderr);
        printStacks();
        std::fprintf(stderr, "%s: FAILED, hung; the cases after it did not run\n", mCase.c_str());
        std::fflush(stderr);
        // _Exit ends at once without running destructors or atexit handlers, while the hung case's
        // threads are still running.
        std::_Exit(1);
    }
}

} // namespace testsupport
