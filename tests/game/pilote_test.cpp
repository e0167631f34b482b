#include <gtest/gtest.h>

#include <QApplication>

#include <cmath>

#include "formulaire.h"
#include "niveau.h"
#include "pilote.h"
#include "support/workdir.h"

namespace {

// The pilot's keys reach the tick through the real window: turns land on the
// heading asked for either way round, and a walk stops at a wall.
TEST(Pilote, TurnsAndWalksByTheArrows)
{
    testsupport::WorkDir dossier;
    QApplication::setApplicationName(QStringLiteral("Torvane"));
    testgame::ecritTextures();
    testgame::Niveau n;
    n.cloisons[{1, 1, 0}] = 0;
    dossier.write(QStringLiteral("n.mzx"), n.octets());
    auto f = testgame::demarreSur(QStringLiteral("n.mzx"));
    testgame::Pilote pilote(*f);

    const struct {
        double cap;
    } caps[] = {{180}, {90}, {0}, {270}, {0}, {180}, {270}};
    for (const auto& c : caps) {
        pilote.tourneVers(c.cap);
        // The tick wraps above 360 only: 0 may read 360.
        EXPECT_NEAR(std::fmod(f->ACT->turnAngle(), 360.0), c.cap, 1e-6) << c.cap;
        EXPECT_FALSE(f->etat.rotation);
    }

    // Along +X from the start room's centre to room (1, 0), through the open
    // partition.
    EXPECT_TRUE(pilote.avanceVers(15));
    EXPECT_NEAR(f->ACT->position().x(), 15, 0.2);
    EXPECT_FALSE(f->etat.marche);
    EXPECT_EQ(f->etat.case_courante, 1);
    // On to the wall at x = 20: stopped short of it.
    EXPECT_FALSE(pilote.avanceVers(25));
    EXPECT_LT(f->ACT->position().x(), 20);
}

} // namespace
