#include <gtest/gtest.h>

#include "support/leftovers.h"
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
// application object (fonts, window centring, error box).
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    widgets::Application app(argc, argv, QStringLiteral("Torvane"));
    // Before the printer, so a case's leftovers count against that case.
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    auto* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new testsupport::Leftovers);
    listeners.Append(printer);
    return RUN_ALL_TESTS();
}
