#include "support/mediamodule.h"

#include <QFile>

#include "widgets/mediabackend.h"

namespace testsupport {

void useBuiltMediaModule()
{
    widgets::setMediaModuleForTests(QStringLiteral(TORVANE_MEDIA_MODULE));
}

const char* label(NoModule c)
{
    switch (c) {
    case NoModule::Missing: return "missing";
    case NoModule::Empty: return "empty";
    case NoModule::Garbage: return "garbage";
    case NoModule::NoEntryPoint: return "no entry point";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

WithoutMediaModule::WithoutMediaModule(NoModule c)
{
    // mDir is built before this body runs; the destructor switches the module away before mDir,
    // and the file in it, goes.
    const QString path = mDir.filePath(QStringLiteral("libtorvane_media.so"));
    QFile file(path);
    switch (c) {
    case NoModule::Missing:
        // Nothing is written, so the path names no file.
        break;
    case NoModule::Empty:
        // Opening for writing creates a zero-byte file.
        file.open(QIODevice::WriteOnly);
        break;
    case NoModule::Garbage:
        file.open(QIODevice::WriteOnly);
        // Begins as an ELF file does but holds only text, repeated 200 times.
        file.write(QByteArray("\x7f" "ELF not really a library\n").repeated(200));
        break;
    case NoModule::NoEntryPoint:
        QFile::copy(QStringLiteral(TORVANE_MEDIA_NOENTRY), path);
        break;
    }
    file.close();
    widgets::setMediaModuleForTests(path);
}

WithoutMediaModule::~WithoutMediaModule()
{
    useBuiltMediaModule();
}

WithStandInDecoders::WithStandInDecoders()
{
    widgets::setMediaModuleForTests(QStringLiteral(TORVANE_MEDIA_STANDIN));
}

WithStandInDecoders::~WithStandInDecoders()
{
    useBuiltMediaModule();
}

} // namespace testsupport
