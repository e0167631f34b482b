/*
 * Checks that each way of failing to load a picture, texture, sound or level, or to save a level,
 * raises a torvane::Error whose message is exactly the expected English text, while Qt's qtbase_fr
 * translations are installed. The test fills a work directory with missing, unreadable, cut and
 * wrongly filled files and with folders named like files. Each operation is wrapped in a lambda
 * and run through erreurDe, and its message is compared with the case's text. Cases that depend on
 * permission bits are skipped when permissionsBind finds that this process can still read a file
 * with no permissions.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <functional>

#include <unistd.h>

#include "engine/material.h"
#include "engine/soundlibrary.h"
#include "level/ecriture.h"
#include "level/error.h"
#include "level/scanner.h"
#include "support/filesizelimit.h"
#include "support/workdir.h"
#include "widgets/picture.h"

using testsupport::WorkDir;

namespace {

// Qt's own texts in French for the test's lifetime, as the programs install
// them: a reason Qt gives would then show up translated.
class EnFrancais {
public:
    // Loads qtbase_fr from Qt's translations path and installs it only if the load succeeded;
    // charge() reports whether it did.
    EnFrancais()
    {
        mCharge = mTraducteur.load(QStringLiteral("qtbase_fr"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (mCharge)
            QCoreApplication::installTranslator(&mTraducteur);
    }
    // Removes the translator only when the constructor installed it.
    ~EnFrancais()
    {
        if (mCharge)
            QCoreApplication::removeTranslator(&mTraducteur);
    }
    bool charge() const { return mCharge; }

private:
    // The translator is a member so that it stays alive for as long as it is installed.
    QTranslator mTraducteur;
    bool mCharge = false;
};

// Runs the operation and returns the torvane::Error message it throws, or "<no error>" when it
// returns normally.
QString erreurDe(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const torvane::Error& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// One table row: a label for the failure output, the operation to run, and the exact message it
// must throw.
struct Failure {
    const char* what;
    std::function<void()> operation;
    QString message;
    bool needsPermissions = false; // root reads and writes whatever the mode
};

// Whether the permission bits bind this process: root's do not.
bool permissionsBind(const WorkDir& dossier)
{
    // Writes a probe file and clears all its permission bits, then asks access whether it is still
    // readable.
    const QString essai = dossier.write(QStringLiteral("essai_droits"), "x");
    QFile::setPermissions(essai, {});
    // access returns 0 when reading is allowed, so a nonzero result means the bits take effect.
    const bool bind = ::access(QFile::encodeName(essai).constData(), R_OK) != 0;
    QFile::remove(essai);
    return bind;
}

} // namespace

// Every failure of a file, a picture, a sound or a level gives one message
// in one language: the platform's English words, the file's name where it
// goes, never a reason in the user's language spliced in.
TEST(Messages, EveryFailureSpeaksOneLanguage)
{
    EnFrancais francais;
    // Without the translation installed, the test could not show that no translated reason leaks
    // into the messages.
    ASSERT_TRUE(francais.charge());
    // A known Qt string must now come back changed, proving the translation is active.
    ASSERT_NE(QCoreApplication::translate("QImageReader", "Unable to read image data"),
              QStringLiteral("Unable to read image data"));

    WorkDir dossier;
    QDir ici(dossier.path());
    const QByteArray bmp = testsupport::readAll(testsupport::fixture(QStringLiteral("widgets/rgb.bmp")));
    const QByteArray jpeg = testsupport::readAll(testsupport::fixture(QStringLiteral("widgets/rgb.jpg")));
    const QByteArray wav = testsupport::readAll(testsupport::fixture(QStringLiteral("sound/tone.wav")));
    // Folders with file-like names cover the case of a folder in place of a file; protege holds a
    // level for the read-only save case.
    for (const char* nom : {"dossier.bmp", "dossier.wav", "dossier.mzx", "protege"})
        ici.mkdir(QString::fromLatin1(nom));
    dossier.write(QStringLiteral("texte.bmp"), "BMgarbage");
    dossier.write(QStringLiteral("texte.gif"), "GIF89a");
    dossier.write(QStringLiteral("texte.ico"), "nothing");
    dossier.write(QStringLiteral("texte.jpg"), "hello");
    // The cut copies drop the last 4 bytes of the bitmap and half of the JPEG and the sound.
    dossier.write(QStringLiteral("coupe.bmp"), bmp.left(bmp.size() - 4));
    dossier.write(QStringLiteral("coupe.jpg"), jpeg.left(jpeg.size() / 2));
    dossier.write(QStringLiteral("coupe.wav"), wav.left(wav.size() / 2));
    dossier.write(QStringLiteral("texte.wav"), "RIFF");
    // These three copies lose every permission bit and so are unreadable whenever permissions
    // bind.
    for (const QString& chemin : {dossier.write(QStringLiteral("ferme.bmp"), bmp),
                                  dossier.write(QStringLiteral("ferme.wav"), wav),
                                  dossier.write(QStringLiteral("ferme.mzx"), "TITRE=x\r\n")})
        QFile::setPermissions(chemin, {});
    // The level is written before its folder loses write permission; the folder keeps only owner
    // read and execute, so no file can be created in it.
    const QString niveauProtege = dossier.write(QStringLiteral("protege/monde_1.mzx"), "TITRE=x\r\n");
    QFile::setPermissions(dossier.file(QStringLiteral("protege")), QFile::ReadOwner | QFile::ExeOwner);

    // Each helper returns a lambda that captures the name, so the operation runs later inside
    // erreurDe and not while the table is built.
    const auto image = [](const char* nom) { return [nom] { widgets::chargeImage(QString::fromLatin1(nom)); }; };
    const auto texture = [](const char* nom) {
        return [nom] {
            // Each texture case uses a fresh library with a single material named Murs.
            engine::MaterialLibrary bibliotheque;
            bibliotheque.add(QStringLiteral("Murs")).loadTexture(QString::fromLatin1(nom));
        };
    };
    const auto son = [](const char* nom) {
        return [nom] {
            engine::SoundLibrary sons;
            sons.addFromFile(QString::fromLatin1(nom));
        };
    };
    const auto niveau = [](const QString& chemin) {
        return [chemin] {
            level::Visiteur rien;
            // The visitor does nothing; only whether scanning throws matters here.
            level::scanneFichier(chemin, rien, level::Mode::Jeu);
        };
    };
    const auto sauve = [](const QString& chemin) {
        return [chemin] { level::ecritFichier(level::Description{}, chemin); };
    };
    // Builds the expected open-failure message around the name's full path in the work directory,
    // followed by the reason.
    const auto ouvre = [&](const char* nom, const char* raison) {
        return QStringLiteral("Cannot open file \"%1\". %2")
            .arg(dossier.file(QString::fromLatin1(nom)), QLatin1StringView(raison));
    };
    const auto cree = [](const QString& chemin, const char* raison) {
        return QStringLiteral("Cannot create file \"%1\". %2").arg(chemin, QLatin1StringView(raison));
    };
    // The target file for the full-disk case.
    const QString enTrop = dossier.file(QStringLiteral("grand.mzx"));

    const Failure cas[] = {
        // missing
        {"missing picture", image("absente.bmp"), ouvre("absente.bmp", "File not found")},
        {"missing texture", texture("absente.jpg"), QStringLiteral("Could not open file: absente.jpg")},
        {"missing sound", son("absent.wav"), QStringLiteral("File not found: \"absent.wav\"")},
        {"missing level", niveau(QStringLiteral("absent.mzx")), QStringLiteral("File not found")},
        {"save into a missing folder", sauve(dossier.file(QStringLiteral("absent/monde_1.mzx"))),
         cree(dossier.file(QStringLiteral("absent/monde_1.mzx")), "File not found")},
        // unreadable
        {"unreadable picture", image("ferme.bmp"), ouvre("ferme.bmp", "File access denied"), true},
        {"unreadable sound", son("ferme.wav"), QStringLiteral("File not found: \"ferme.wav\""), true},
        {"unreadable level", niveau(QStringLiteral("ferme.mzx")), QStringLiteral("File access denied"), true},
        {"save into a read-only folder", sauve(niveauProtege), cree(niveauProtege, "File access denied"), true},
        // cut
        {"cut bitmap", image("coupe.bmp"), QStringLiteral("Bitmap image is not valid (premature end of file): \"coupe.bmp\"")},
        {"cut JPEG", image("coupe.jpg"), QStringLiteral("Premature end of JPEG file: \"coupe.jpg\"")},
        {"cut sound", son("coupe.wav"), QStringLiteral("Invalid sound file: \"coupe.wav\"")},
        // wrong content
        {"not a bitmap", image("texte.bmp"), QStringLiteral("Bitmap image is not valid: \"texte.bmp\"")},
        {"not a GIF", image("texte.gif"), QStringLiteral("GIF image is not valid: \"texte.gif\"")},
        {"not an icon", image("texte.ico"), QStringLiteral("Icon image is not valid: \"texte.ico\"")},
        {"not a JPEG", image("texte.jpg"), QStringLiteral("Not a JPEG file: starts with 0x68 0x65: \"texte.jpg\"")},
        {"not a texture", texture("texte.bmp"), QStringLiteral("Bitmap image is not valid: \"texte.bmp\"")},
        {"not a sound", son("texte.wav"), QStringLiteral("Invalid sound file: \"texte.wav\"")},
        // a folder in place of a file
        {"folder as picture", image("dossier.bmp"), ouvre("dossier.bmp", "File access denied")},
        {"folder as texture", texture("dossier.bmp"), QStringLiteral("Could not open file: dossier.bmp")},
        {"folder as sound", son("dossier.wav"), QStringLiteral("File not found: \"dossier.wav\"")},
        {"folder as level", niveau(QStringLiteral("dossier.mzx")), QStringLiteral("File access denied")},
        {"save over a folder", sauve(dossier.file(QStringLiteral("dossier.mzx"))),
         cree(dossier.file(QStringLiteral("dossier.mzx")), "File access denied")},
        // write failure
        {"save on a full disk",
         [&] {
             // The write is expected to fail with "Disk full" while this FileSizeLimit is alive.
             testsupport::FileSizeLimit limite(10);
             level::ecritFichier(level::Description{}, enTrop);
         },
         cree(enTrop, "Disk full")},
        {"write to a device that refuses it",
         [] {
             // A buffer opened read-only refuses writes, which is expected to give "Stream write
             // error".
             QBuffer lecture;
             lecture.open(QIODevice::ReadOnly);
             level::ecrit(level::Description{}, lecture);
         },
         QStringLiteral("Stream write error")},
    };
    // Computed once for the whole table, after every fixture file exists.
    const bool droits = permissionsBind(dossier);
    for (const Failure& c : cas) {
        if (c.needsPermissions && !droits) {
            // Printed in Google Test's style, because a GTEST_SKIP here would end the whole test
            // instead of skipping one row.
            std::printf("[  SKIPPED ] %s: permissions do not bind this user (root)\n", c.what);
            continue;
        }
        EXPECT_EQ(erreurDe(c.operation), c.message) << c.what;
    }
    // The folder can be emptied again.
    QFile::setPermissions(dossier.file(QStringLiteral("protege")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
