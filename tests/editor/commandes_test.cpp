#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "editor/boutonplat.h"
#include "editor/commandes.h"
#include "editor/fichier.h"
#include "editor/lancejeu.h"
#include "fenetre.h"
#include "dialogues.h"
#include "level/cp1252.h"
#include "support/filesizelimit.h"
#include "widgets/application.h"

namespace editor::test {
namespace {

const QString question = QStringLiteral("Enregistrer les modifications ?");

// Counts the times a window is hidden.
struct Caches : QObject {
    int fois = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            ++fois;
        return false;
    }
};

struct Commandes : Fenetre {
    // A level changed on the grid: room 23 holds a key, the level is modified.
    void modifie()
    {
        clic(salle(23), Qt::LeftButton);
        ASSERT_NE(n().salles[23].genre, 0);
        ASSERT_TRUE(n().modifie);
    }
    bool remisAZero() const
    {
        const Niveau& v = form->niveau();
        for (int s = 0; s < max_salles; ++s)
            if (v.salles[s].genre != 0)
                return false;
        return !v.modifie && v.selection == -1 && form->Marque->pos() == QPoint(-100, -100);
    }
};

// Five flat buttons side by side, neighbours overlapping by one pixel, and
// the quit button; each with its picture and the hand cursor.
TEST_F(Commandes, CommandBar)
{
    const struct {
        BoutonPlat* bouton;
        QRect place;
        const char* glyphe;
    } cas[] = {
        {form->SpeedButton1, {0, 0, 41, 41}, "NOUVEAU"},
        {form->SpeedButton2, {40, 0, 41, 41}, "OUVRIR"},
        {form->SpeedButton3, {80, 0, 41, 41}, "ENREGISTRER"},
        {form->SpeedButton6, {120, 0, 41, 41}, "TESTER"},
        {form->SpeedButton4, {160, 0, 41, 41}, "APROPOS"},
        {form->quitter, {976, 8, 41, 41}, "QUITTER"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.glyphe);
        EXPECT_EQ(c.bouton->geometry(), c.place);
        EXPECT_EQ(c.bouton->glyph(), QString::fromLatin1(c.glyphe));
        EXPECT_FALSE(c.bouton->icon().isNull());
        EXPECT_TRUE(c.bouton->autoRaise());
        EXPECT_EQ(c.bouton->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(form->Ptitre->text(), QStringLiteral("Titre et Mission"));
    EXPECT_EQ(form->Ptitre->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(form->Ptitre->font().pixelSize(), 15);
    EXPECT_TRUE(form->Ptitre->font().bold());
    EXPECT_EQ(form->Ptitre->palette().color(QPalette::ButtonText), QColor(0, 94, 0));
    EXPECT_EQ(form->Ptitre->cursor().shape(), Qt::PointingHandCursor);
}

// The question New asks, and what each answer leads to.
TEST_F(Commandes, NewAsksOnlyWhenModified)
{
    const struct {
        const char* nom;
        bool modifie;
        std::vector<Reponse> reponses;
        QStringList vus;
        bool remis;
        bool fichier;
    } cas[] = {
        {"pas modifie", false, {}, {}, true, false},
        {"Non", true, {bouton("Non")}, {question}, true, false},
        {"Annuler", true, {bouton("Annuler")}, {question}, false, false},
        {"Oui puis enregistre", true, {bouton("Oui"), fichier("a.mzx")}, {question, QStringLiteral("fichier")}, true, true},
        // The changes are lost all the same.
        {"Oui puis annule", true, {bouton("Oui"), annule()}, {question, QStringLiteral("fichier")}, true, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(dossier.file(QStringLiteral("a.mzx")));
        if (c.modifie)
            modifie();
        EXPECT_EQ(dialogues([&] { form->SpeedButton1->click(); }, c.reponses), c.vus);
        EXPECT_EQ(remisAZero(), c.remis);
        if (!c.remis) {
            EXPECT_TRUE(n().modifie);
            EXPECT_NE(n().salles[23].genre, 0);
            EXPECT_EQ(n().selection, 23);
        }
        ASSERT_EQ(QFile::exists(dossier.file(QStringLiteral("a.mzx"))), c.fichier);
        if (c.fichier) {
            // The level written is the modified one, not the new one.
            const NiveauLu lu = lisNiveau(dossier.file(QStringLiteral("a.mzx")));
            EXPECT_NE(lu.salles[23].genre, 0);
        }
        form->efface_monde();
    }
}

TEST_F(Commandes, NewQuestionBox)
{
    modifie();
    QString titre, defaut;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QStringList boutons;
    dialogues([&] { form->SpeedButton1->click(); },
        {[&](QWidget* w) {
            auto box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            titre = box->windowTitle();
            icone = box->icon();
            defaut = box->defaultButton()->text();
            for (QAbstractButton* b : box->buttons())
                boutons << b->text().remove(u'&');
            // Closing the box is Cancel.
            box->close();
        }});
    EXPECT_EQ(titre, QStringLiteral("Editeur"));
    EXPECT_EQ(icone, QMessageBox::Warning);
    EXPECT_EQ(defaut.remove(u'&'), QStringLiteral("Oui"));
    boutons.sort();
    EXPECT_EQ(boutons, textes({"Annuler", "Non", "Oui"}));
    EXPECT_TRUE(n().modifie);
    EXPECT_NE(n().salles[23].genre, 0);
}

// Title texts, textures, sounds, the room's picture and media and typing in
// the room panel leave the level unmodified: New drops them without a word.
TEST_F(Commandes, NewDropsChangesThatLeaveTheLevelUnmodified)
{
    clic(salle(5), Qt::MiddleButton);
    Enregistreniveau(*form, dossier.file(QStringLiteral("a.mzx")));
    ASSERT_FALSE(n().modifie);
    ASSERT_EQ(n().selection, 5);
    n().titre_monde = "Titre";
    n().texture_murs = "autre.bmp";
    n().SAM = "vent.wav";
    n().image_courante = "photo.jpg";
    form->Memo1->setPlainText(QStringLiteral("Quelle couleur ?"));
    form->Edit[0]->setText(QStringLiteral("Bleu"));

    EXPECT_TRUE(dialogues([&] { form->SpeedButton1->click(); }).isEmpty());
    EXPECT_TRUE(remisAZero());
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(form->Edit[0]->text().isEmpty());
    EXPECT_TRUE(n().SAM.isEmpty());
    EXPECT_EQ(n().texture_murs, QByteArray("Briques.bmp"));
    EXPECT_TRUE(n().salles[5].question.isEmpty());
    EXPECT_EQ(n().titre_monde, QByteArray("Titre"));
}

// A failed save after "Oui" ends New: the level is not reset.
TEST_F(Commandes, NewKeepsTheLevelWhenTheSaveFails)
{
    modifie();
    testsupport::FileSizeLimit limite(100);
    const QStringList vus = dialogues([&] { QTest::mouseClick(form->SpeedButton1, Qt::LeftButton); },
        {bouton("Oui"), fichier("a.mzx"), bouton("OK")});
    ASSERT_EQ(vus.size(), 3);
    EXPECT_EQ(vus[1], QStringLiteral("fichier"));
    EXPECT_TRUE(n().modifie);
    EXPECT_NE(n().salles[23].genre, 0);
}

// Open, Save and Test go straight to their file dialog, whatever modifie says.
TEST_F(Commandes, OpenSaveAndTestNeverAsk)
{
    modifie();
    Caches caches;
    form->installEventFilter(&caches);
    for (BoutonPlat* b : {form->SpeedButton2, form->SpeedButton3, form->SpeedButton6}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(dialogues([&] { b->click(); }, {annule()}), textes({"fichier"}));
        EXPECT_TRUE(n().modifie);
        EXPECT_NE(n().salles[23].genre, 0);
    }
    // Test cancelled: nothing started, the window never went off.
    EXPECT_EQ(caches.fois, 0);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Commandes, OpenReadsTheChosenLevel)
{
    modifie();
    Enregistreniveau(*form, dossier.file(QStringLiteral("a.mzx")));
    form->efface_monde();
    ASSERT_EQ(n().salles[23].genre, 0);
    EXPECT_EQ(dialogues([&] { form->SpeedButton2->click(); }, {fichier("a.mzx")}), textes({"fichier"}));
    EXPECT_NE(n().salles[23].genre, 0);
    EXPECT_FALSE(n().modifie);
}

TEST_F(Commandes, SaveWritesTheLevel)
{
    modifie();
    EXPECT_EQ(dialogues([&] { form->SpeedButton3->click(); }, {fichier("b")}), textes({"fichier"}));
    EXPECT_TRUE(QFile::exists(dossier.file(QStringLiteral("b.mzx"))));
    EXPECT_FALSE(n().modifie);
    EXPECT_EQ(n().fichier_sauve, dossier.file(QStringLiteral("b.mzx")));
}

// Test: the window goes off, the launch gets the saved file's bare name, the
// window comes back; a failed save starts nothing.
TEST_F(Commandes, TestLaunchesOnTheSavedFile)
{
    Caches caches;
    form->installEventFilter(&caches);
    QStringList lances;
    bool visible = true;
    const auto lance = [&](const QString& f) {
        lances << f;
        visible = form->isVisible();
        return true;
    };
    QDir(dossier.path()).mkdir(QStringLiteral("autre dossier"));
    const QString chemin = dossier.file(QStringLiteral("autre dossier/mon niveau.mzx"));
    EXPECT_EQ(dialogues([&] { Testeniveau(*form, lance); }, {fichier(chemin)}), textes({"fichier"}));
    EXPECT_EQ(lances, textes({"mon niveau.mzx"}));
    EXPECT_FALSE(visible);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(caches.fois, 1);
    // The game runs where the level was saved.
    EXPECT_EQ(QDir::currentPath(), dossier.file(QStringLiteral("autre dossier")));

    lances.clear();
    testsupport::FileSizeLimit limite(100);
    const QStringList vus = dialogues([&] { QTest::mouseClick(form->SpeedButton6, Qt::LeftButton); },
        {fichier("c.mzx"), bouton("OK")});
    EXPECT_EQ(vus.size(), 2);
    EXPECT_TRUE(lances.isEmpty());
    EXPECT_EQ(caches.fois, 1);
    EXPECT_TRUE(form->isVisible());
}

// The commands' file dialogs and what they propose: `dans` is the folder
// `sous` of the working folder ("" for the folder itself) with the name `nom`.
struct Propositions : Commandes {
    QString ici(const char* relatif) const { return dossier.file(QString::fromUtf8(relatif)); }
    Proposition dans(const char* sous, const char* nom) const
    {
        return {QFileInfo(ici(sous)).canonicalFilePath(), QString::fromUtf8(nom)};
    }
    void clique(BoutonPlat* commande, Reponse reponse)
    {
        dialogues([commande] { commande->click(); }, {std::move(reponse)});
    }
};

// The save dialog is kept for the run: once a level is saved, Save and the
// save of Test propose that file in its folder, so that Return saves over it.
TEST_F(Propositions, SaveAndTestProposeTheFileLastSaved)
{
    QDir(dossier.path()).mkdir(QStringLiteral("niveaux"));
    const QString essai = ici("niveaux/essai.mzx");
    Proposition vue;
    clique(form->SpeedButton3, note(&vue, fichier(ici("niveaux/essai"))));
    EXPECT_EQ(vue, dans("", "")); // first showing: the working folder
    ASSERT_TRUE(QFile::exists(essai));

    // The current folder elsewhere: the proposal is the file's folder still.
    QDir::setCurrent(dossier.path());
    modifie();
    clique(form->SpeedButton3, note(&vue, entree()));
    EXPECT_EQ(vue, dans("niveaux", "essai.mzx"));
    EXPECT_FALSE(n().modifie);
    EXPECT_TRUE(testsupport::readAll(essai).contains("S=3,2,9\r\n"));
    EXPECT_EQ(QFileInfo(n().fichier_sauve).canonicalFilePath(), QFileInfo(essai).canonicalFilePath());

    // Test shows the same dialog.
    QDir::setCurrent(dossier.path());
    clic(salle(45), Qt::RightButton);
    QStringList lances;
    const auto lance = [&](const QString& f) {
        lances << f;
        return true;
    };
    dialogues([&] { Testeniveau(*form, lance); }, {note(&vue, entree())});
    EXPECT_EQ(vue, dans("niveaux", "essai.mzx"));
    EXPECT_EQ(lances, textes({"essai.mzx"}));
    EXPECT_TRUE(testsupport::readAll(essai).contains("S=5,4,1\r\n"));
    const QStringList niveaux{QStringLiteral("*.mzx")};
    EXPECT_EQ(QDir(dossier.path()).entryList(niveaux, QDir::Files), QStringList());
    EXPECT_EQ(QDir(ici("niveaux")).entryList(niveaux, QDir::Files), textes({"essai.mzx"}));

    // A cancelled save changes nothing of what it proposes.
    clique(form->SpeedButton3, annule());
    clique(form->SpeedButton3, note(&vue, annule()));
    EXPECT_EQ(vue, dans("niveaux", "essai.mzx"));
}

// The open dialog remembers its own choice, apart from the save dialog's.
TEST_F(Propositions, OpenProposesTheLevelLastOpened)
{
    QDir(dossier.path()).mkdir(QStringLiteral("niveaux"));
    QDir(dossier.path()).mkdir(QStringLiteral("autres"));
    for (const char* t : {"Briques.bmp", "sol.bmp", "plafond.bmp"}) { // the level's textures
        const QString texture = QString::fromLatin1(t);
        dossier.copyFixture(QStringLiteral("editor/") + texture, QStringLiteral("autres/") + texture);
    }
    Enregistreniveau(*form, ici("autres/b.mzx"));
    clique(form->SpeedButton3, fichier(ici("niveaux/a.mzx")));

    Proposition vue;
    clique(form->SpeedButton2, note(&vue, fichier(ici("autres/b.mzx"))));
    EXPECT_EQ(vue, dans("", "")); // first showing: the working folder
    QDir::setCurrent(dossier.path());
    modifie();
    clique(form->SpeedButton2, note(&vue, entree()));
    EXPECT_EQ(vue, dans("autres", "b.mzx"));
    EXPECT_FALSE(n().modifie); // read again
    EXPECT_EQ(n().salles[23].genre, 0);

    clique(form->SpeedButton3, note(&vue, annule()));
    EXPECT_EQ(vue, dans("niveaux", "a.mzx"));
}

// No game program anywhere: the window goes off and on again, nothing else.
TEST_F(Commandes, TestWithoutTheGame)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dossier.path().toLocal8Bit());
    Caches caches;
    form->installEventFilter(&caches);
    bool lance = true;
    const QStringList vus = dialogues([&] {
        Testeniveau(*form, [&](const QString& f) { return lance = Lancejeu(chercheJeu({dossier.path()}), f); });
    }, {fichier("a.mzx")});
    qputenv("PATH", path);
    EXPECT_EQ(vus, textes({"fichier"}));
    EXPECT_FALSE(lance);
    EXPECT_EQ(caches.fois, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(QFile::exists(dossier.file(QStringLiteral("a.mzx"))));
}

// Swallows the calls queued on the application while it lives, so that the
// end the quit command asks for does not end the tests' own loops.
struct Retenue : QObject {
    int appels = 0;
    Retenue() { qApp->installEventFilter(this); }
    ~Retenue() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == qApp && e->type() == QEvent::MetaCall) {
            ++appels;
            return true;
        }
        return false;
    }
};

// Quit ends the program at once: no question, the window is not closed.
TEST_F(Commandes, QuitNeverAsks)
{
    modifie();
    auto application = qobject_cast<widgets::Application*>(QCoreApplication::instance());
    ASSERT_TRUE(application);
    Retenue retenue;
    const QStringList vus = dialogues([&] {
        form->quitter->click();
        QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
    });
    EXPECT_TRUE(vus.isEmpty());
    EXPECT_TRUE(application->terminated());
    EXPECT_EQ(retenue.appels, 1); // the end of the loop, asked
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(n().bitmapsC[0].isNull()); // the close handler did not run
}

} // namespace
} // namespace editor::test
