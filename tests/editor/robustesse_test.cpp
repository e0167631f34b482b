#include <gtest/gtest.h>

#include <QTest>

#include <array>

#include "dialogues.h"
#include "editor/boutonplat.h"
#include "editor/fichier.h"
#include "editor/niveau.h"
#include "fenetre.h"

namespace editor::test {
namespace {

// Broken pictures and sounds: empty, cut short, text, or another kind of file
// under the extension; the bytes are cut from, or are those of, files of the folder.
struct Corrompu {
    const char* nom;
    const char* source; // a file of the folder whose bytes are used; null: `octets`
    int garde;          // bytes kept of the source; -1 all
    QByteArray octets;
};

const Corrompu imagesCorrompues[] = {
    {"vide.bmp", nullptr, 0, {}},
    {"coupe.bmp", "sol.bmp", 30, {}},
    {"fin.bmp", "Briques.bmp", 150, {}},
    {"son.bmp", "bip.wav", -1, {}},
    {"texte.bmp", nullptr, 0, "pas une image\r\n"},
    {"vide.jpg", nullptr, 0, {}},
    {"coupe.jpg", "gray.jpg", 150, {}},
    {"bitmap.jpg", "sol.bmp", -1, {}},
    {"son.jpg", "bip.wav", -1, {}},
    {"coupe.gif", nullptr, 0, "GIF89a\x04\0"},
    {"fin.gif", "rgb.gif", 60, {}},
    {"texte.ico", nullptr, 0, "rien"},
};

const Corrompu sonsCorrompus[] = {
    {"vide.wav", nullptr, 0, {}},
    {"coupe.wav", "bip.wav", 30, {}},
    {"texte.wav", nullptr, 0, "pas un son\r\n"},
    {"image.wav", "sol.bmp", -1, {}},
    {"vide.mp3", nullptr, 0, {}},
};

// A level as the editor writes it, naming these textures, sounds and, in its
// first room record, this picture and media.
QByteArray niveau(const std::array<QByteArray, 3>& textures, const std::array<QByteArray, 5>& sons,
                  const QByteArray& image = {}, const QByteArray& media = {})
{
    QByteArray o = "TITRE=Cass\xe9\r\nMISSION\r\n/MISSION\r\nMESSAGE\r\n/MESSAGE\r\n";
    const char* const clesSons[] = {"SAM=", "SPA=", "SPO=", "STE=", "SCO="};
    for (int i = 0; i < 5; ++i)
        o += clesSons[i] + sons[std::size_t(i)] + "\r\n";
    const char* const clesTextures[] = {"TM=", "TS=", "TP="};
    for (int i = 0; i < 3; ++i)
        o += clesTextures[i] + textures[std::size_t(i)] + "\r\n";
    o += "C=0,0,0,1\r\nC=0,0,1,2\r\n";
    o += "S=0,0,0\r\nQuelle couleur ?\r\nRouge\r\n\r\n\r\n\r\n\r\n10000\r\n" + image + "\r\n" + media
        + "\r\n";
    o += "S=1,0,8\r\n\r\n\r\n\r\n\r\n\r\n\r\n00000\r\n\r\n\r\n";
    return o;
}

const std::array<QByteArray, 3> texturesSaines{"Briques.bmp", "sol.bmp", "plafond.bmp"};
const std::array<QByteArray, 5> sansSons{};

struct Robustesse : Fenetre {
    Robustesse()
    {
        // A short WAV: RIFF header and a few silent frames.
        QByteArray wav("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0"
                       "data\x08\0\0\0\0\0\0\0\0\0\0\0",
                       52);
        dossier.write(QStringLiteral("bip.wav"), wav);
        dossier.copyFixture(QStringLiteral("widgets/gray.jpg"));
        dossier.copyFixture(QStringLiteral("widgets/rgb.gif"));
    }

    void ecrit(const Corrompu& c)
    {
        QByteArray octets = c.octets;
        if (c.source) {
            octets = testsupport::readAll(dossier.file(QString::fromLatin1(c.source)));
            if (c.garde >= 0)
                octets = octets.left(c.garde);
        }
        dossier.write(QString::fromLatin1(c.nom), octets);
    }

    // The editor is still there: a room is selected by a click, the level
    // opens, the window stays shown.
    void resteUtilisable()
    {
        clic(salle(7), Qt::MiddleButton);
        EXPECT_EQ(n().selection, 7);
        EXPECT_TRUE(form->isVisible());
    }
};

// Opening a level whose texture is broken: the error box names the file and
// the level being edited is left as it was. Each broken file once, the three
// textures in turn.
TEST_F(Robustesse, OpeningALevelWithABrokenTextureGivesTheErrorBox)
{
    int role = 0;
    for (const Corrompu& c : imagesCorrompues) {
        SCOPED_TRACE(std::to_string(role % 3) + " " + c.nom);
        ecrit(c);
        std::array<QByteArray, 3> textures = texturesSaines;
        textures[std::size_t(role++ % 3)] = c.nom;
        dossier.write(QStringLiteral("casse.mzx"), niveau(textures, sansSons));
        const QByteArray titre = n().titre_monde;

        const QStringList vus
            = dialogues([this] { QTest::mouseClick(form->SpeedButton2, Qt::LeftButton); },
                        {fichier("casse.mzx"), bouton("OK")});
        ASSERT_EQ(vus.size(), 2) << vus.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(vus[1].contains(QString::fromLatin1(c.nom))) << vus[1].toStdString();
        EXPECT_EQ(n().titre_monde, titre);
        resteUtilisable();
    }
}

// A room's picture is loaded when the room is selected: a broken one gives
// the error box naming it, and the panel shows no picture.
TEST_F(Robustesse, SelectingARoomWithABrokenPictureGivesTheErrorBox)
{
    for (const Corrompu& c : imagesCorrompues) {
        SCOPED_TRACE(c.nom);
        ecrit(c);
        Ouvreniveau(*form, dossier.write(QStringLiteral("casse.mzx"),
                                         niveau(texturesSaines, sansSons, c.nom, "bip.wav")));
        EXPECT_EQ(n().titre_monde, QByteArray("Cass\xe9"));

        const QString message = clicAvecErreur(salle(0), Qt::MiddleButton);
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.nom))) << message.toStdString();
        EXPECT_EQ(n().selection, 0);
        EXPECT_TRUE(form->Image_epreuve->isHidden());
        resteUtilisable();
    }
}

// The editor never decodes a level's sounds: it names them, and its players
// preview them. Broken ones open without a word and preview nothing, in every
// row and as a room's media; the rows still answer their buttons.
TEST_F(Robustesse, BrokenSoundsOpenAndPreviewWithoutHarm)
{
    std::array<QByteArray, 5> sons;
    for (std::size_t i = 0; i < sons.size(); ++i) {
        ecrit(sonsCorrompus[i]);
        sons[i] = sonsCorrompus[i].nom;
    }
    const QString chemin = dossier.write(QStringLiteral("casse.mzx"),
                                         niveau(texturesSaines, sons, {}, sons[1]));
    const QStringList vus = dialogues([&] {
        Ouvreniveau(*form, chemin);
        clic(salle(0), Qt::MiddleButton);
        for (BoutonPlat* ecoute : form->P) {
            QTest::mouseClick(ecoute, Qt::LeftButton);
            QTest::qWait(20);
        }
        QTest::qWait(100);
    });
    EXPECT_TRUE(vus.isEmpty()) << vus.join(QStringLiteral(" | ")).toStdString();
    for (std::size_t i = 0; i < sons.size(); ++i)
        EXPECT_EQ(*n().sons()[i], sons[i]);
    EXPECT_EQ(form->WMP2->URL(), QString::fromLatin1(sons[1]));
    // The last row started goes back to idle when clicked.
    QTest::mouseClick(form->P[4], Qt::LeftButton);
    EXPECT_EQ(form->P[4]->tag(), 0);
    resteUtilisable();
}

} // namespace
} // namespace editor::test
