/*
 * Finds the game program and runs it on a level file, blocking the caller until the game exits.
 * chercheJeu checks each folder from dossiersJeu for an executable file named nom_jeu before it
 * searches the PATH. Lancejeu hands that result, or a given program, to a QProcess that shares the
 * editor's output and input.
 */
#include "editor/lancejeu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace editor {

namespace {

const QString nom_jeu = QStringLiteral("Torvane");

} // namespace

QStringList dossiersJeu()
{
    const QString programme = QCoreApplication::applicationDirPath();
    return {programme, QDir(programme).filePath(QStringLiteral("../game")), QDir::currentPath()};
}

QString chercheJeu(const QStringList& dossiers)
{
    for (const QString& dossier : dossiers) {
        const QFileInfo jeu(QDir(dossier).filePath(nom_jeu));
        if (jeu.isFile() && jeu.isExecutable())
            return jeu.absoluteFilePath();
    }
    // When the PATH has no match either, this is empty, and the two-argument Lancejeu then returns
    // false without starting anything.
    return QStandardPaths::findExecutable(nom_jeu);
}

bool Lancejeu(const QString& fichier) { return Lancejeu(chercheJeu(), fichier); }

bool Lancejeu(const QString& programme, const QString& fichier,
              const std::function<void(qint64 pid)>& demarre)
{
    if (programme.isEmpty())
        return false;
    QProcess jeu;
    jeu.setProgram(programme);
    jeu.setArguments({fichier});
    jeu.setWorkingDirectory(QDir::currentPath());
    // The game writes where the editor writes and reads nothing from it.
    jeu.setProcessChannelMode(QProcess::ForwardedChannels);
    jeu.setInputChannelMode(QProcess::ForwardedInputChannel);
    jeu.start();
    if (!jeu.waitForStarted(-1))
        return false;
    if (demarre)
        demarre(jeu.processId());
    // The exit status is not read, so true means only that the game started.
    jeu.waitForFinished(-1);
    return true;
}

} // namespace editor
