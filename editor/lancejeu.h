#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace editor {

// The folders where the game program is looked for before the PATH, in this
// order: the editor's own folder, the game's folder beside it in the build
// tree (../game), the current folder.
QStringList dossiersJeu();

// The game program "Torvane": the first executable file of that name in
// `dossiers`, else the one the PATH finds; empty when there is none.
QString chercheJeu(const QStringList& dossiers = dossiersJeu());

// Test launch: starts the game on `fichier` and waits, without time limit,
// for it to end. The file name is the game's one argument, whole (no shell,
// so blanks and quotes reach it as they are); the game runs in the current
// folder with the editor's environment. While it runs the calling thread
// blocks: the editor handles no event. True when the game was started;
// false at once, silently, when it could not be.
bool Lancejeu(const QString& fichier);

// The same with the program given; `demarre`, when set, runs once the game
// has started, before the wait, with its process id.
bool Lancejeu(const QString& programme, const QString& fichier,
              const std::function<void(qint64 pid)>& demarre = {});

} // namespace editor
