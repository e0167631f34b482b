#include <gtest/gtest.h>

#include "widgets/application.h"

// Listing the tests needs no display; running them builds the programs' own
// application object (fonts, window centring, error box).
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    widgets::Application app(argc, argv, QStringLiteral("Torvane"));
    return RUN_ALL_TESTS();
}
