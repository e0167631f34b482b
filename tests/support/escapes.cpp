/*
 * Counts, for each test, the errors the application object records as having reached its notify,
 * and fails the test when that count differs from the number announced. A listener takes the
 * application's running total at each test's start and compares the growth at its end.
 * expectEscapedErrors sets the allowed number for the current test only.
 */
#include "support/escapes.h"

#include <gtest/gtest.h>

#include "widgets/application.h"

namespace testsupport {

namespace {

// Shared by expectEscapedErrors and the listener; a test must announce after its start, since
// OnTestStart resets it.
int expected = 0;

widgets::Application* application()
{
    return qobject_cast<widgets::Application*>(QCoreApplication::instance());
}

class EscapedErrorsCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        expected = 0;
        // Without an Application object the baseline is 0, and OnTestEnd then checks nothing.
        mBefore = application() ? application()->escapedErrors() : 0;
    }

    // Runs before the result is printed: the failure counts for this test.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (!application())
            return;
        const int escaped = application()->escapedErrors() - mBefore;
        if (escaped != expected)
            ADD_FAILURE() << escaped << " error(s) crossed Qt's frames up to the application's "
                          << "notify (expected " << expected << "): a handler runs without its "
                          << "guard; stderr names the event";
    }

    int mBefore = 0;
};

} // namespace

void expectEscapedErrors(int count)
{
    expected = count;
}

// GoogleTest's listener list takes ownership of the new listener.
void installEscapedErrorsCheck()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new EscapedErrorsCheck);
}

} // namespace testsupport
