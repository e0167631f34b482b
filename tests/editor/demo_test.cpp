#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "editor/fichier.h"
#include "editor/niveau.h"
#include "support/workdir.h"

// The demo levels must be exactly what the editor itself writes: opened in
// the editor's model and written again, they give the same bytes.
TEST(Demo, LevelsAreAsTheEditorWritesThem)
{
    testsupport::WorkDir work;
    const QDir demo(QStringLiteral(TORVANE_SOURCE_DIR "/demo"));
    for (const char* t : {"Briques.bmp", "sol.bmp", "plafond.bmp"})
        QFile::copy(demo.filePath(QLatin1String(t)), work.file(QLatin1String(t)));
    for (const char* name : {"monde_1.mzx", "monde_2.mzx"}) {
        SCOPED_TRACE(name);
        const QString path = demo.filePath(QLatin1String(name));
        editor::Niveau niveau;
        editor::Videniveau(niveau);
        editor::appliqueNiveau(niveau, editor::lisNiveau(path));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        editor::ecritNiveau(niveau, out);
        EXPECT_EQ(out.data(), testsupport::readAll(path));
    }
}
