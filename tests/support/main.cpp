#include <gtest/gtest.h>

#include <QApplication>

#include "widgets/fonts.h"

// Listing the tests needs no display; running them builds the GUI application.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    widgets::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
