#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <memory>

#include "game/tform1.h"
#include "niveau.h"
#include "support/workdir.h"

namespace testgame {

// A test in a fresh working folder holding the default textures, starting
// game windows on the levels it writes there.
class SurNiveau : public testing::Test {
protected:
    void SetUp() override;

    // A main window started on this level as its first level.
    std::unique_ptr<game::TForm1> charge(const Niveau& n, const QString& nom = QStringLiteral("n.mzx"));

    testsupport::WorkDir dossier;
};

} // namespace testgame
