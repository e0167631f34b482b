#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <set>

#include "formulaire.h"
#include "support/workdir.h"

namespace {

// A copy of the demo folder as the working folder.
void copieDemo(const testsupport::WorkDir& work)
{
    const QDir demo(QStringLiteral(TORVANE_SOURCE_DIR "/demo"));
    for (const QString& f : demo.entryList(QDir::Files))
        QFile::copy(demo.filePath(f), work.file(f));
}

} // namespace

// Together the demo levels show every partition kind and every room kind,
// with all five environment sounds, and each level loads without error.
TEST(Demo, ChainUsesEveryKind)
{
    testsupport::WorkDir work;
    copieDemo(work);
    std::set<int> cloisons, salles;
    for (const char* name : {"monde_1.mzx", "monde_2.mzx"}) {
        SCOPED_TRACE(name);
        auto form = testgame::demarreSur(QLatin1String(name));
        const game::Etat& e = form->etat;
        EXPECT_EQ(e.nbcloisons, 220);
        EXPECT_EQ(e.nbsalles, 100);
        for (const QByteArray* son : {&e.SAM, &e.SPA, &e.SPO, &e.STE, &e.SCO})
            EXPECT_FALSE(son->isEmpty());
        EXPECT_EQ(e.salles[e.depart].genre, 8);
        for (int i = 0; i < e.nbcloisons; ++i)
            cloisons.insert(e.cloisons[i]->genre);
        for (int i = 0; i < e.nbsalles; ++i)
            salles.insert(e.salles[i].genre);
    }
    for (int k = 0; k <= 10; ++k)
        EXPECT_TRUE(cloisons.count(k)) << "partition kind " << k;
    for (int k = 0; k <= 11; ++k)
        EXPECT_TRUE(salles.count(k)) << "room kind " << k;
}
