#include "widgets/mediabackend.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace widgets {

namespace {

using Create = MediaBackend* (*)(QObject*, MediaBackend::Events*, MediaBackend::Frames*);

// Next to the program first, then where the build put the module.
Create loadModule()
{
    QStringList places{QCoreApplication::applicationDirPath()
                       + QStringLiteral("/libtorvane_media.so")};
#ifdef TORVANE_MEDIA_MODULE
    places << QStringLiteral(TORVANE_MEDIA_MODULE);
#endif
    for (const QString& place : places) {
        // Never unloaded: the decoders made from it live until the end.
        QLibrary module(place);
        if (auto create = reinterpret_cast<Create>(module.resolve("torvane_media_backend")))
            return create;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<MediaBackend> createMediaBackend(QObject* owner, MediaBackend::Events& events,
                                                 MediaBackend::Frames& frames)
{
    static const Create create = loadModule();
    if (!create)
        return nullptr;
    return std::unique_ptr<MediaBackend>(create(owner, &events, &frames));
}

} // namespace widgets
