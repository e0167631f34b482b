#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "engine/soundemitter.h"
#include "formulaire.h"
#include "level/error.h"
#include "niveau.h"
#include "pilote.h"
#include "surniveau.h"

using testgame::Niveau;

namespace {

// Levels made on a platform whose file names ignore case name their files
// in any case: the game finds them all the same.
class NomsFichiers : public testgame::SurNiveau {
protected:
    void TearDown() override
    {
        if (form)
            form->hide();
        form.reset();
    }

    // What the screen shows at the middle of the 3-D view.
    QColor milieuDeLaVue() const
    {
        const QPoint p = form->GLS1->mapToGlobal(QPoint(form->GLS1->width() / 2, form->GLS1->height() / 2));
        return QGuiApplication::primaryScreen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0);
    }

    std::unique_ptr<game::TForm1> form;
    testgame::Lancement lancement;
};

bool proche(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
        && std::abs(a.blue() - b.blue()) <= 8;
}

} // namespace

// "TM=BRIQUES.BMP" beside Briques.bmp: the walls show their texture; the
// floor, the ceiling and the ambient sound are found the same way.
TEST_F(NomsFichiers, TexturesAndSoundsWhateverTheirCase)
{
    const QColor brique(200, 30, 40);
    QImage murs(8, 8, QImage::Format_RGB32);
    murs.fill(brique);
    ASSERT_TRUE(murs.save(QStringLiteral("Briques.bmp"), "BMP"));
    testgame::ecritSon(QStringLiteral("Vent.wav"));
    // Started on a level naming no file, then reading this one as a level
    // change does: a file not found throws instead of waiting on an error box.
    Niveau vide;
    vide.textures = {"", "", ""};
    form = charge(vide, QStringLiteral("vide.mzx"));
    Niveau n;
    n.textures = {"BRIQUES.BMP", "SOL.BMP", "Plafond.BMP"};
    n.sons = {"VENT.WAV", "", "", "", ""};
    dossier.write(QStringLiteral("n.mzx"), n.octets());
    form->Effacemonde();
    try {
        form->Chargemonde(QStringLiteral("n.mzx"));
    } catch (const torvane::Error& e) {
        FAIL() << e.message().toStdString();
    }

    EXPECT_TRUE(form->etat.murs_charges && form->etat.sol_charge && form->etat.plafond_charge);
    EXPECT_EQ(form->Lsons.count(), 1u);
    const engine::SoundEmitter* vent = engine::findSoundEmitter(*form->ACT, QStringLiteral("VENT.WAV"));
    ASSERT_NE(vent, nullptr);
    EXPECT_TRUE(vent->playing());

    // The start room looks along +X at the wall ahead.
    form->show();
    QColor vu;
    QTRY_VERIFY_WITH_TIMEOUT(proche(vu = milieuDeLaVue(), brique), 30000);
    EXPECT_TRUE(proche(vu, brique)) << vu.name().toStdString();
}

// A name that matches nothing is reported as the level wrote it.
TEST_F(NomsFichiers, MissingFileNamedAsWritten)
{
    form = charge(Niveau{});
    Niveau n;
    n.textures = {"ABSENT.BMP", "sol.bmp", "plafond.bmp"};
    dossier.write(QStringLiteral("absent.mzx"), n.octets());
    try {
        form->Chargemonde(QStringLiteral("absent.mzx"));
        ADD_FAILURE() << "no error";
    } catch (const torvane::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Could not open file: ABSENT.BMP"));
    }
}

// "Monde_1.mzx" is the first level of its folder: no open dialog.
TEST_F(NomsFichiers, FirstLevelOfTheFolderWhateverItsCase)
{
    dossier.write(QStringLiteral("Monde_1.mzx"), "TITRE=premier\r\n");
    form = testgame::demarre({}, lancement);
    EXPECT_EQ(lancement.dialogues, 0);
    EXPECT_EQ(form->etat.titre_monde, "premier");
}

// The exit finds "MONDE_2.MZX" as the next level.
TEST_F(NomsFichiers, NextLevelWhateverItsCase)
{
    Niveau un;
    un.salle(0, 0).genre = 8;
    un.cloisons[{1, 1, 0}] = 9; // the exit right ahead of the start
    Niveau deux;
    deux.titre = "deux";
    dossier.write(QStringLiteral("MONDE_2.MZX"), deux.octets());
    form = charge(un, QStringLiteral("monde_1.mzx"));
    testgame::Pilote pilote(*form);
    EXPECT_TRUE(pilote.avanceJusqua([&] { return form->etat.numero_monde == 2; }, 40));
    EXPECT_EQ(form->etat.titre_monde, "deux");
}
