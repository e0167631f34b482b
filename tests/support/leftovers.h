#pragma once

#include <gtest/gtest.h>

#include <QString>

namespace testsupport {

// The cases of one suite share a process: after each case, fails it when it
// left a window shown, a modal dialog open or another current folder, and
// puts those back so the next case starts clean.
class Leftovers : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;

private:
    QString mFolder;
};

} // namespace testsupport
