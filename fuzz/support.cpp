#include "support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzzsupport {

void prepare(int* argc, char*** argv)
{
    // No display needed, and no sound device either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ALSOFT_DRIVERS", "null");
    static QApplication app(*argc, *argv);
    app.setApplicationName(QStringLiteral("Torvane"));

    // In memory where the system has a folder for it: every input is
    // written there and every file it names is looked up there.
    const QString memoire = QStringLiteral("/dev/shm");
    static QTemporaryDir dossier(QFileInfo(memoire).isDir() && QFileInfo(memoire).isWritable()
                                     ? memoire + QStringLiteral("/torvane-fuzz-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/torvane-fuzz-XXXXXX"));
    if (!dossier.isValid())
        std::abort();
    for (const char* nom : {"Briques.bmp", "sol.bmp", "plafond.bmp"}) {
        const QString source = QStringLiteral(TORVANE_SOURCE_DIR "/demo/") + QLatin1String(nom);
        if (!QFile::copy(source, dossier.filePath(QLatin1String(nom))))
            std::abort();
    }
    QDir::setCurrent(dossier.path());
}

QString ecritNiveau(const std::uint8_t* data, std::size_t size)
{
    const QString nom = QStringLiteral("fuzz.mzx");
    QFile f(nom);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    return nom;
}

} // namespace fuzzsupport
