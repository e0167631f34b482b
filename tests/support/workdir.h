#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh temporary folder made the current folder for the test's lifetime;
// the previous current folder comes back afterwards.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    QString path() const { return mDir.path(); }
    QString file(const QString& name) const { return mDir.filePath(name); }
    // Writes bytes to a file of the folder; returns its full path.
    QString write(const QString& name, const QByteArray& bytes) const;
    // Copies a file of tests/fixtures into the folder under the same name.
    QString copyFixture(const QString& relative, const QString& as = {}) const;

private:
    QTemporaryDir mDir;
    QString mPrevious;
};

// Full path of a file under tests/fixtures.
QString fixture(const QString& relative);
QByteArray readAll(const QString& path);

} // namespace testsupport
