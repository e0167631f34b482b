/*
 * WorkDir makes a temporary folder the current one for its lifetime and restores the previous
 * folder when destroyed. write and copyFixture put files in it, throwing std::runtime_error when
 * they fail. fixture names a file of the build's fixture folder, and readAll reads a file whole.
 */
#include "support/workdir.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace testsupport {

// mPrevious is taken in the initialiser list, before the folder changes.
WorkDir::WorkDir() : mPrevious(QDir::currentPath())
{
    // The throw ends construction, so the destructor never runs; the current folder has not
    // changed then.
    if (!mDir.isValid() || !QDir::setCurrent(mDir.path()))
        throw std::runtime_error("cannot make a temporary working folder");
}

WorkDir::~WorkDir()
{
    QDir::setCurrent(mPrevious);
}

QString WorkDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QFile f(path);
    // A short write counts as a failure too.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

QString WorkDir::copyFixture(const QString& relative, const QString& as) const
{
    const QString target = file(as.isEmpty() ? QFileInfo(relative).fileName() : as);
    // Removed first, because QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::copy(fixture(relative), target))
        throw std::runtime_error("cannot copy fixture " + relative.toStdString());
    // Owner read and write, so the test can change or remove a copy of a read-only fixture.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

QString fixture(const QString& relative)
{
    // TORVANE_FIXTURES is a string macro, joined with "/" at compile time.
    return QStringLiteral(TORVANE_FIXTURES "/") + relative;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

} // namespace testsupport
