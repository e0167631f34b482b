#include <gtest/gtest.h>

#include "support/casedeadline.h"
#include "support/escapes.h"
#include "support/leftovers.h"
#include "support/modal.h"
#include "support/mediamodule.h"
#include "widgets/application.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

// Under LeakSanitizer every library stays loaded to the end. The leak check
// runs after exit has unloaded the plugins (Qt's, Mesa's driver, libdbus
// opened by Qt D-Bus): their globals gone, every block they still held would
// read as leaked. Defined in the program, this dlclose stands in for libc's
// for every library.
extern "C" int dlclose(void*) noexcept
{
    return 0;
}
#endif

// Listing the tests needs no display; running them builds the programs' own
// application object (fonts, window centring, error box), and fails any test
// in which an error reached its last net.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    widgets::Application app(argc, argv, QStringLiteral("Torvane"));
    testsupport::useBuiltMediaModule();
    // Listeners end a case in the reverse order of their listing: both
    // checks come after the printer, so their failures count against the case
    // they end and show in its result line. A modal dialog left unanswered
    // fails its case and is closed, so a case costs at most that deadline.
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new testsupport::Leftovers);
    listeners.Append(new testsupport::CaseDeadline);
    testsupport::installEscapedErrorsCheck();
    testsupport::watchModalDialogs();
    return RUN_ALL_TESTS();
}
