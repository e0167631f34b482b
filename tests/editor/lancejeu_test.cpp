/*
 * Tests how the editor finds the game program and launches it on a level. `Lancejeu` starts a
 * program with one file name, hands the new process id to a callback while the program runs, and
 * returns only after the program has ended. Most cases use a shell script written into a work
 * folder, which records its argument count, its argument, its folder and one environment variable,
 * then lingers before writing "fini". `chercheJeu` and `dossiersJeu` give the search order. The
 * last test runs the built game through the editor's test command and finds its window with X11
 * tools. `Variable` and `QDir::setCurrent` change state for the whole process, so each is restored
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

#include "dialogues.h"
#include "editor/commandes.h"
#include "editor/lancejeu.h"
#include "fenetre.h"
#include "support/workdir.h"

namespace editor::test {
namespace {

using testsupport::readAll;
using testsupport::WorkDir;

// Sets an environment variable for the object's lifetime.
struct Variable {
    // Both the old value and whether the variable was set at all are kept, so the destructor can
    // tell "unset" apart from "set to empty".
    Variable(const char* nom, const QByteArray& valeur) : mNom(nom), mAvant(qgetenv(nom)), mEtait(qEnvironmentVariableIsSet(nom))
    {
        qputenv(nom, valeur);
    }
    ~Variable()
    {
        if (mEtait)
            qputenv(mNom, mAvant);
        else
            qunsetenv(mNom);
    }
    const char* mNom;
    QByteArray mAvant;
    bool mEtait;
};

void rendExecutable(const QString& chemin)
{
    // Only the owner may read, write and execute the file; everyone else gets no access.
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A stand-in for the game: writes its argument count, its first argument, its
// folder and one variable of its environment into `trace`, lingers, then
// writes "fini".
QString fauxJeu(const QString& dossier, const QString& trace)
{
    QDir().mkpath(dossier);
    const QString chemin = QDir(dossier).filePath(QStringLiteral("Torvane"));
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // `printf '%s\n' "$1"` prints the argument exactly as received. `pwd -P` resolves symlinks,
    // which matches the `canonicalPath` the tests compare against. "fini" is written only after
    // the sleep, so seeing it proves the launcher waited for the end.
    f.write("#!/bin/sh\n{ echo \"$#\"; printf '%s\\n' \"$1\"; pwd -P; echo \"$TORVANE_ESSAI\"; } > '"
        + trace.toUtf8() + "'\nsleep 0.3\necho fini >> '" + trace.toUtf8() + "'\n");
    f.close();
    rendExecutable(chemin);
    return chemin;
}

// Signal 0 only checks whether the process exists. A finished child that has not been reaped still
// exists, so false also means it was waited for.
bool vivant(qint64 pid) { return ::kill(pid_t(pid), 0) == 0; }

TEST(Lancejeu, GivesTheNameWholeInTheCurrentFolderAndWaits)
{
    WorkDir dossier;
    const QString trace = dossier.file(QStringLiteral("trace"));
    const QString jeu = fauxJeu(dossier.file(QStringLiteral("programme")), trace);
    // The script echoes this variable, which shows that the game inherits the editor's
    // environment.
    Variable environnement("TORVANE_ESSAI", "hérité");
    QDir(dossier.path()).mkdir(QStringLiteral("un dossier"));

    // The names contain spaces, quotes, `$HOME`, a wildcard and surrounding blanks. Each must
    // reach the game as one argument that is not split, expanded or trimmed.
    const struct {
        const char* fichier;
        const char* dossier;
    } cas[] = {
        {"monde_1.mzx", ""},
        {"mon niveau.mzx", "un dossier"},
        {"l'été \"2\" $HOME *.mzx", ""},
        {"  blancs autour  ", "un dossier"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        QFile::remove(trace);
        const QString ici = QDir(dossier.path()).filePath(QString::fromUtf8(c.dossier));
        // ASSERT stops the test here, because every check after this depends on the current
        // folder.
        ASSERT_TRUE(QDir::setCurrent(ici));
        qint64 pid = 0;
        bool enCours = false;
        // The callback runs while the game is still going, so the process must be alive at that
        // point.
        EXPECT_TRUE(Lancejeu(jeu, QString::fromUtf8(c.fichier), [&](qint64 p) {
            pid = p;
            enCours = vivant(p);
        }));
        EXPECT_TRUE(enCours);
        // It returned once the game had ended, and the ended game is released.
        EXPECT_EQ(QString::fromUtf8(readAll(trace)).split(u'\n'),
            (QStringList{QStringLiteral("1"), QString::fromUtf8(c.fichier), QDir(ici).canonicalPath(), QStringLiteral("hérité"), QStringLiteral("fini"), QString()}));
        EXPECT_FALSE(vivant(pid));
    }
    // The current folder is moved out of the subfolder before the work folder is removed.
    QDir::setCurrent(dossier.path());
}

// A game that cannot be started: false at once, nothing shown.
TEST(Lancejeu, FailedStart)
{
    WorkDir dossier;
    const QString texte = dossier.write(QStringLiteral("texte"), "pas un programme\n");
    const QString illisible = dossier.write(QStringLiteral("illisible"), "pas un programme\n");
    rendExecutable(illisible);
    QDir(dossier.path()).mkdir(QStringLiteral("dossier"));
    // The programs tried are an empty name, a missing path, a non-executable file, an executable
    // file with no interpreter line, and a folder.
    const QString cas[] = {QString(), dossier.file(QStringLiteral("absent")), texte, illisible,
        dossier.file(QStringLiteral("dossier"))};
    for (const QString& programme : cas) {
        SCOPED_TRACE(programme.toStdString());
        bool demarre = false;
        QStringList vus;
        vus = dialogues([&] {
            EXPECT_FALSE(Lancejeu(programme, QStringLiteral("monde_1.mzx"), [&](qint64) { demarre = true; }));
        });
        EXPECT_FALSE(demarre);
        EXPECT_TRUE(vus.isEmpty());
    }
}

// The editor's folder, the build tree's game folder beside it, the current
// folder, then the PATH; only an executable file counts.
TEST(Lancejeu, WhereTheGameIsLookedFor)
{
    WorkDir dossier;
    const QDir d(dossier.path());
    for (const char* n : {"a", "b", "c", "chemin", "vide"})
        d.mkdir(QString::fromLatin1(n));
    const auto place = [&](const char* sous, bool executable) {
        const QString chemin = dossier.write(QStringLiteral("%1/Torvane").arg(QString::fromLatin1(sous)), "#!/bin/sh\n");
        if (executable)
            rendExecutable(chemin);
        return chemin;
    };
    const QStringList dossiers = {d.filePath(QStringLiteral("a")), d.filePath(QStringLiteral("b")), d.filePath(QStringLiteral("c"))};
    Variable chemin("PATH", d.filePath(QStringLiteral("chemin")).toLocal8Bit());

    // Nothing exists anywhere yet, so the result is empty.
    EXPECT_EQ(chercheJeu(dossiers), QString());
    const QString dansChemin = place("chemin", true);
    // Found only through PATH, because none of the listed folders has the program.
    EXPECT_EQ(chercheJeu(dossiers), dansChemin);
    const QString c = place("c", true);
    // A listed folder wins over PATH.
    EXPECT_EQ(chercheJeu(dossiers), c);
    d.mkdir(QStringLiteral("b/Torvane")); // a folder of that name
    // A folder named like the program is skipped.
    EXPECT_EQ(chercheJeu(dossiers), c);
    place("a", false);
    // A file without execute permission is skipped, even though it sits in the first folder.
    EXPECT_EQ(chercheJeu(dossiers), c);
    QFile::remove(d.filePath(QStringLiteral("a/Torvane")));
    const QString a = place("a", true);
    // Once made executable, the first folder wins over later ones.
    EXPECT_EQ(chercheJeu(dossiers), a);

    const QString programme = QCoreApplication::applicationDirPath();
    // The order is the program's folder, its sibling "../game", then the current folder.
    EXPECT_EQ(dossiersJeu(), (QStringList{programme, QDir(programme).filePath(QStringLiteral("../game")), QDir::currentPath()}));
}

// The built game: the test binary's folder has "../game/Torvane" beside it.
TEST(Lancejeu, FindsTheBuiltGame)
{
    // `TORVANE_JEU` comes from the build. Canonical paths are compared so that "../" and symlinks
    // do not matter.
    EXPECT_EQ(QFileInfo(chercheJeu()).canonicalFilePath(), QFileInfo(QStringLiteral(TORVANE_JEU)).canonicalFilePath());
}

// Runs a shell command and returns its standard output. If `popen` fails, the result is empty.
QString sortie(const QString& commande)
{
    QByteArray texte;
    if (FILE* p = ::popen(commande.toLocal8Bit().constData(), "r")) {
        char tampon[4096];
        size_t lu;
        while ((lu = ::fread(tampon, 1, sizeof tampon, p)) > 0)
            texte.append(tampon, qsizetype(lu));
        ::pclose(p);
    }
    return QString::fromLocal8Bit(texte);
}

// Whether a window of process `pid` titled "Torvane" is shown on the screen.
bool fenetreDuJeu(qint64 pid)
{
    // Each window line of the tree holds the window id as its first field and the quoted window
    // name after it.
    const QStringList lignes = sortie(QStringLiteral("xwininfo -root -tree")).split(u'\n');
    for (const QString& ligne : lignes) {
        if (!ligne.contains(QStringLiteral("\"Torvane\":")))
            continue;
        const QString id = ligne.trimmed().section(u' ', 0, 0);
        // The window must belong to this process id, taken from `_NET_WM_PID`, and must be mapped
        // and viewable.
        if (sortie(QStringLiteral("xprop -id %1 _NET_WM_PID").arg(id)).trimmed().endsWith(QStringLiteral("= %1").arg(pid))
            && sortie(QStringLiteral("xwininfo -id %1").arg(id)).contains(QStringLiteral("IsViewable")))
            return true;
    }
    return false;
}

// From the editor's command: the real game starts on the saved level, in that
// level's folder, while the editor waits with its window off; the test ends
// the game once its window shows.
struct Essai : Fenetre {};

TEST_F(Essai, TheRealGameRunsOnTheSavedLevel)
{
    const QDir d(dossier.path());
    d.mkdir(QStringLiteral("niveaux"));
    for (const char* t : {"Briques.bmp", "sol.bmp", "plafond.bmp"})
        dossier.copyFixture(QStringLiteral("editor/") + QString::fromLatin1(t),
            QStringLiteral("niveaux/") + QString::fromLatin1(t));

    // These two flags are shared with the watcher thread, so they are atomic.
    std::atomic<bool> vue{false}, finie{false};
    QString dossierJeu, arguments;
    bool visible = true;
    std::thread guetteur;
    bool lance = false;
    const auto lanceur = [&](const QString& f) {
        return lance = Lancejeu(chercheJeu(), f, [&](qint64 pid) {
            // Recorded during the callback, so this is the editor's visibility while the game
            // runs.
            visible = form->isVisible();
            // The thread polls up to 600 times at 100 ms, which gives 60 s.
            guetteur = std::thread([&, pid] {
                for (int i = 0; i < 600 && !vue; ++i) {
                    vue = fenetreDuJeu(pid);
                    if (!vue)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                // Read once the game surely runs: while the kernel is still
                // loading it, its command line reads empty.
                if (vue) {
                    dossierJeu = QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).symLinkTarget();
                    arguments = QString::fromLocal8Bit(readAll(QStringLiteral("/proc/%1/cmdline").arg(pid)));
                }
                ::kill(pid_t(pid), vue ? SIGTERM : SIGKILL);
                // Set only after the kill, so its value when `Testeniveau` returns shows whether
                // the launch outlived the game.
                finie = true;
            });
        });
    };
    const QStringList vus = dialogues([&] { Testeniveau(*form, lanceur); },
        {fichier(d.filePath(QStringLiteral("niveaux/essai 1.mzx")))});
    const bool retourApresFin = finie;
    // Joining is needed before reading `dossierJeu` and `arguments`, which the thread writes.
    if (guetteur.joinable())
        guetteur.join();

    EXPECT_EQ(vus, textes({"fichier"}));
    EXPECT_TRUE(lance);
    EXPECT_FALSE(visible);
    EXPECT_TRUE(vue) << "the game's window did not show within 60 s";
    EXPECT_TRUE(retourApresFin);
    // The game ran in the saved level's folder.
    EXPECT_EQ(dossierJeu, QDir(d.filePath(QStringLiteral("niveaux"))).canonicalPath());
    // `/proc` separates the command line with NUL bytes and ends it with one. After dropping the
    // program path, this leaves the bare file name and an empty item.
    EXPECT_EQ(arguments.split(QChar(0)).mid(1), textes({"essai 1.mzx", ""}));
    EXPECT_TRUE(form->isVisible());
}

} // namespace
} // namespace editor::test
