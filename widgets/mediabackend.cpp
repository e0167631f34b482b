/*
 * Loads the media module on first use and makes decoders through its exported factory. The static
 * Module keeps whether loading was tried and which factory was found, so a failed load is not
 * tried again until setMediaModuleForTests resets it.
 */
#include "widgets/mediabackend.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

namespace widgets {

namespace {

using Create = MediaBackend* (*)(QObject*, MediaBackend::Events*, MediaBackend::Frames*);

struct Module {
    QString testPath;
    bool tried = false;
    Create create = nullptr;
};

Module& module()
{
    static Module m;
    return m;
}

Create loadModule(const QString& path)
{
    // Never unloaded: the decoders made from it live until the end.
    QLibrary library(path);
    return reinterpret_cast<Create>(library.resolve("torvane_media_backend"));
}

} // namespace

std::unique_ptr<MediaBackend> createMediaBackend(QObject* owner, MediaBackend::Events& events,
                                                 MediaBackend::Frames& frames)
{
    Module& m = module();
    if (!m.tried) {
        m.tried = true;
        // An empty test path picks the module relative to the program's folder.
        m.create = loadModule(m.testPath.isEmpty()
                                  ? QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/libtorvane_media.so")
                                  : m.testPath);
    }
    if (!m.create)
        return nullptr;
    return std::unique_ptr<MediaBackend>(m.create(owner, &events, &frames));
}

void setMediaModuleForTests(const QString& path)
{
    Module& m = module();
    m.testPath = path;
    // Resetting tried and create makes the next createMediaBackend load from the new path.
    m.tried = false;
    m.create = nullptr;
}

} // namespace widgets
