/*
 * Tests the 16-slot inventory in the game state. It covers picking up a room's chest with
 * Ramasseobjets, clearing slots with Videcase and Videinventaire, removing keys with Retireobjet,
 * and the form's hover and click handlers on the slot pictures. The fixture writes the textures
 * and a default level into its work folder, then starts the form on that level. The helpers fill
 * slots with keys of colour 1 and empty chosen ones, so each case starts from a known layout. A
 * slot's picture is checked by comparing it, in ARGB32, with the pixmap of the resource it should
 * show.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <vector>

#include "formulaire.h"
#include "game/inventaire.h"
#include "game/ressources.h"
#include "niveau.h"
#include "support/workdir.h"

using game::CaseInventaire;
using game::Tsalle;

namespace {

QImage argb(const QImage& i)
{
    // Both sides are converted, so a pixel-format difference alone never fails a comparison.
    return i.convertToFormat(QImage::Format_ARGB32);
}

class Inventaire : public testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setApplicationName(QStringLiteral("Torvane"));
        // The default Niveau names Briques.bmp, sol.bmp and plafond.bmp, so these files must be in
        // the current folder before the level is started.
        testgame::ecritTextures();
        dossier.write(QStringLiteral("n.mzx"), testgame::Niveau().octets());
        f = testgame::demarreSur(QStringLiteral("n.mzx"));
    }

    game::Etat& etat() { return f->etat; }
    const CaseInventaire& slot(int i) { return f->etat.Inventaire[std::size_t(i)]; }

    // The item codes of the 16 slots.
    std::vector<int> codes()
    {
        std::vector<int> c;
        for (const CaseInventaire& s : f->etat.Inventaire)
            c.push_back(s.code);
        return c;
    }

    // The picture a slot shows against the one of that resource, green left out.
    void montre(int i, const QString& ressource)
    {
        EXPECT_EQ(argb(slot(i).image->pixmap().toImage()),
                  argb(game::pixmapTransparente(ressource).toImage()))
            << "slot " << i << " should show " << ressource.toStdString();
    }

    // Fills slots from the first empty one with keys of these colours.
    void ramasse(const std::vector<int>& cles)
    {
        for (int cle : cles) {
            // A fresh room for each key; genre -1 afterwards means the key was taken. On a full
            // inventory the ASSERT ends only this helper, not the test.
            Tsalle s;
            s.genre = cle;
            game::Ramasseobjets(etat(), s);
            ASSERT_EQ(s.genre, -1);
        }
    }

    // The slots listed hold a key of colour 1, every other one is empty.
    void occupe(const std::vector<int>& pleines)
    {
        // Expects an empty inventory: 16 keys must each find a slot, or ramasse fails. For
        // example, occupe({0, 2, 5}) leaves keys in slots 0, 2 and 5 and the other 13 slots empty.
        ramasse(std::vector<int>(16, 1));
        std::vector<bool> garde(16, false);
        for (int i : pleines)
            garde[std::size_t(i)] = true;
        for (int i = 0; i < 16; ++i)
            if (!garde[std::size_t(i)])
                game::Videcase(etat(), i);
    }

    // Gives 0 to n-1; n = 0 gives an empty list, so occupe then empties every slot.
    static std::vector<int> premieres(int n)
    {
        std::vector<int> v;
        for (int i = 0; i < n; ++i)
            v.push_back(i);
        return v;
    }

    testsupport::WorkDir dossier;
    std::unique_ptr<game::TForm1> f;
};

TEST_F(Inventaire, NewGameHasSixteenEmptySlotsAndNoHelp)
{
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(i).code, -1);
        montre(i, QStringLiteral("CASEVIDE"));
        // Preset so that an empty text afterwards proves the hover wrote it.
        f->Laide->setText(QStringLiteral("avant"));
        f->IMobjetsMouseMove(i);
        EXPECT_TRUE(f->Laide->text().isEmpty());
    }
    EXPECT_FALSE(game::Possedeobjet(etat(), 9));
}

TEST_F(Inventaire, KeyGoesToTheFirstEmptySlotOrStaysInTheChest)
{
    struct Cas {
        int pleines;
        int attendu; // slot of the key, -1: it stays in the chest
    };
    // With 0, 14 or 15 full slots, the key goes to the first free slot. With all 16 full, the
    // chest keeps genre 3 and no slot changes.
    for (const Cas c : {Cas{0, 0}, Cas{14, 14}, Cas{15, 15}, Cas{16, -1}}) {
        SCOPED_TRACE(c.pleines);
        // The fixture is shared by every iteration, so each case starts from a cleared inventory.
        game::Videinventaire(etat());
        occupe(premieres(c.pleines));
        Tsalle coffre;
        coffre.genre = 3;
        game::Ramasseobjets(etat(), coffre);
        if (c.attendu >= 0) {
            EXPECT_EQ(coffre.genre, -1);
            EXPECT_EQ(slot(c.attendu).code, 3);
            montre(c.attendu, QStringLiteral("C3"));
            continue;
        }
        EXPECT_EQ(coffre.genre, 3);
        EXPECT_EQ(codes(), std::vector<int>(16, 1));
        // A later touch, once a slot is free, gives the key.
        game::Videcase(etat(), 9);
        game::Ramasseobjets(etat(), coffre);
        EXPECT_EQ(coffre.genre, -1);
        EXPECT_EQ(slot(9).code, 3);
    }
}

TEST_F(Inventaire, ChestGivesKeyPhotoAndRecordingInTheFirstEmptySlots)
{
    struct Cas {
        std::vector<int> pleines;
        std::array<int, 3> attendus;
    };
    // The key, photo (code 10) and recording (code 11) fill free slots in that order, skipping
    // occupied ones: {0, 2, 5} full gives slots 1, 3 and 4.
    const Cas cas[] = {{{0, 1, 2, 3}, {4, 5, 6}}, {{0, 2, 5}, {1, 3, 4}}};
    for (const Cas& c : cas) {
        game::Videinventaire(etat());
        occupe(c.pleines);
        Tsalle coffre;
        coffre.genre = 4;
        coffre.image = "photo.jpg";
        coffre.media = "film.avi";
        game::Ramasseobjets(etat(), coffre);
        const auto [cle, photo, film] = c.attendus;
        SCOPED_TRACE(cle);
        EXPECT_EQ(slot(cle).code, 4);
        EXPECT_EQ(slot(photo).code, 10);
        EXPECT_EQ(slot(photo).fichier, "photo.jpg");
        EXPECT_EQ(slot(film).code, 11);
        EXPECT_EQ(slot(film).fichier, "film.avi");
        montre(cle, QStringLiteral("C4"));
        montre(photo, QStringLiteral("C10"));
        montre(film, QStringLiteral("C11"));
        // The room's files are the chest rule's to clear.
        EXPECT_EQ(coffre.image, "photo.jpg");
        EXPECT_EQ(coffre.media, "film.avi");
    }
}

TEST_F(Inventaire, ItemsWithoutRoomAreDroppedAndAnEmptiedChestGivesNothing)
{
    // Only slot 15 is free: the colour 9 item takes it, and the photo and sound are dropped
    // without error.
    occupe(premieres(15));
    Tsalle coffre;
    coffre.genre = 9;
    coffre.image = "photo.jpg";
    coffre.media = "son.wav";
    game::Ramasseobjets(etat(), coffre);
    EXPECT_EQ(coffre.genre, -1);
    EXPECT_EQ(slot(15).code, 9);
    montre(15, QStringLiteral("C9"));
    EXPECT_FALSE(game::Possedeobjet(etat(), 10));
    EXPECT_FALSE(game::Possedeobjet(etat(), 11));

    game::Videinventaire(etat());
    // The first pick set genre to -1, so the room's leftover image and media give nothing.
    game::Ramasseobjets(etat(), coffre);
    EXPECT_EQ(codes(), std::vector<int>(16, -1));
}

// A photo or recording chest gives only the items carrying the room's files.
TEST_F(Inventaire, PhotoAndRecordingChestsGiveTheirFiles)
{
    struct Cas {
        int genre;
        QByteArray image, media;
        int libres;
        std::vector<std::pair<int, QByteArray>> objets;
        int genreApres;
    };
    // Fields are: chest kind, image, media, free slots, expected items from the first free slot,
    // and genre afterwards. With one free slot, only the photo fits and the recording is lost.
    // With none free, the genre is kept for a later touch. A photo chest with no image gives
    // nothing but is still emptied.
    const Cas cas[] = {
        {10, "p.jpg", "", 16, {{10, "p.jpg"}}, -1},
        {11, "", "s.wav", 16, {{11, "s.wav"}}, -1},
        {11, "p.jpg", "f.avi", 16, {{10, "p.jpg"}, {11, "f.avi"}}, -1},
        {11, "p.jpg", "f.avi", 1, {{10, "p.jpg"}}, -1},
        {10, "p.jpg", "", 0, {}, 10},
        {11, "p.jpg", "f.avi", 0, {}, 11},
        {10, "", "", 16, {}, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.genre << " " << c.image.constData() << " "
                                        << c.media.constData() << " libres " << c.libres);
        game::Videinventaire(etat());
        // Videcase keeps a slot's file, so a file left from the previous case is cleared to avoid
        // a false match.
        for (CaseInventaire& s : etat().Inventaire)
            s.fichier.clear();
        occupe(premieres(16 - c.libres));
        Tsalle coffre;
        coffre.genre = c.genre;
        coffre.image = c.image;
        coffre.media = c.media;
        game::Ramasseobjets(etat(), coffre);
        EXPECT_EQ(coffre.genre, c.genreApres);
        // occupe filled the lowest slots, so the first free one is 16 - libres. With libres 1,
        // only slot 15 is checked, against objets[0].
        const int premier = 16 - c.libres;
        for (int i = premier; i < 16; ++i) {
            const std::size_t k = std::size_t(i - premier);
            if (k < c.objets.size()) {
                EXPECT_EQ(slot(i).code, c.objets[k].first) << i;
                EXPECT_EQ(slot(i).fichier, c.objets[k].second) << i;
            } else {
                EXPECT_EQ(slot(i).code, -1) << i;
            }
        }
    }
}

TEST_F(Inventaire, FullPhotoChestGivesItsPhotoOnALaterTouch)
{
    // With all 16 slots full, the first touch keeps genre 10. Freeing slot 6 lets the second touch
    // place the photo there with its file.
    occupe(premieres(16));
    Tsalle coffre;
    coffre.genre = 10;
    coffre.image = "p.jpg";
    game::Ramasseobjets(etat(), coffre);
    game::Videcase(etat(), 6);
    game::Ramasseobjets(etat(), coffre);
    EXPECT_EQ(coffre.genre, -1);
    EXPECT_EQ(slot(6).code, 10);
    EXPECT_EQ(slot(6).fichier, "p.jpg");
}

TEST_F(Inventaire, RemovingAKeyEmptiesTheFirstSlotHoldingIt)
{
    // Fills slots 0 to 5. Each Retireobjet(4) empties the first slot still holding colour 4 (slot
    // 2, then slot 5). After that, and for the absent colour 6, it changes nothing.
    ramasse({1, 2, 4, 1, 2, 4});
    EXPECT_TRUE(game::Possedeobjet(etat(), 4));
    game::Retireobjet(etat(), 4);
    EXPECT_EQ(codes(), (std::vector<int>{1, 2, -1, 1, 2, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    montre(2, QStringLiteral("CASEVIDE"));
    EXPECT_TRUE(game::Possedeobjet(etat(), 4));
    game::Retireobjet(etat(), 4);
    EXPECT_EQ(slot(5).code, -1);
    EXPECT_FALSE(game::Possedeobjet(etat(), 4));
    const auto avant = codes();
    game::Retireobjet(etat(), 4);
    game::Retireobjet(etat(), 6);
    EXPECT_EQ(codes(), avant);
}

TEST_F(Inventaire, EmptyingASlotKeepsItsFileAndLeavesEmptySlotsAlone)
{
    Tsalle coffre;
    coffre.genre = 10;
    coffre.image = "p.jpg";
    game::Ramasseobjets(etat(), coffre);
    game::Videcase(etat(), 0);
    EXPECT_EQ(slot(0).code, -1);
    EXPECT_EQ(slot(0).fichier, "p.jpg");
    montre(0, QStringLiteral("CASEVIDE"));
    // A second clear of the same slot and the out-of-range indices -1 and 16 must leave every slot
    // as it is.
    game::Videcase(etat(), 0);
    game::Videcase(etat(), -1);
    game::Videcase(etat(), 16);
    EXPECT_EQ(codes(), std::vector<int>(16, -1));
}

TEST_F(Inventaire, HoverShowsTheSentenceOfTheItem)
{
    struct Cas {
        int code;
        QString texte; // "avant": the label keeps its text
    };
    const QString cle = QStringLiteral("Cette clé te sera utile pour ouvrir une serrure de la même couleur!");
    // An empty slot clears the label. Keys 1 and 6 share one sentence. Codes 7 and 0 leave the
    // label untouched.
    const Cas cas[] = {
        {-1, QString()},
        {1, cle},
        {6, cle},
        {9, QStringLiteral("Clique pour activer la carte automatique.")},
        {10, QStringLiteral("Clique pour voir la photo.")},
        {11, QStringLiteral("Clique pour écouter l'enregistrement ou bien visionner le film.")},
        {7, QStringLiteral("avant")},
        {0, QStringLiteral("avant")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        // Only the code is set; the picture is not. The sentence shown depends on the code alone.
        etat().Inventaire[5].code = c.code;
        f->Laide->setText(QStringLiteral("avant"));
        QMouseEvent mouvement(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
        // A real mouse event on the slot's picture checks that the widget reaches the form's hover
        // handler.
        QApplication::sendEvent(slot(5).image, &mouvement);
        EXPECT_EQ(f->Laide->text(), c.texte);
    }
}

// A press with the left button held, then a release with no button held, as a real left click
// sends them.
void clique(QWidget* w)
{
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(30, 30), w->mapToGlobal(QPointF(30, 30)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

TEST_F(Inventaire, ClickingKeysOrAPhotoKeepsThem)
{
    Tsalle coffre;
    coffre.genre = 2;
    coffre.image = "p.jpg";
    coffre.media = "s.wav";
    // Genre 2 with both files fills slots 0 to 2; slot 3 stays empty and is clicked too.
    game::Ramasseobjets(etat(), coffre);
    const auto avant = codes();
    for (int i = 0; i < 4; ++i)
        clique(slot(i).image);
    // Out-of-range indices must be ignored.
    f->IMobjetsClick(-1);
    f->IMobjetsClick(16);
    EXPECT_EQ(codes(), avant);
    EXPECT_FALSE(etat().carte_active);
}

TEST_F(Inventaire, ClickingTheMapUsesItUpAndRevealsOnlyTheCurrentCell)
{
    ramasse({5, 9});
    f->ACT->setPosition(QVector3D(37, 4, 42)); // column 3, row 4
    f->Montrecase(0); // as if an earlier visit had been revealed, then hidden again
    f->Effaceplan();
    f->Dessineplan();
    // The pawn stays hidden until the map item is used.
    EXPECT_FALSE(f->Pion->isVisible());

    // A child widget reports isVisible only once its window is shown.
    f->show();
    clique(slot(1).image);
    EXPECT_EQ(slot(1).code, -1);
    montre(1, QStringLiteral("CASEVIDE"));
    EXPECT_EQ(slot(0).code, 5);
    EXPECT_TRUE(etat().carte_active);
    EXPECT_TRUE(f->Pion->isVisible());
    // Each cell is 20 pixels, offset by 25: column 3 and row 4 give (85, 105) from the plan's
    // corner.
    EXPECT_EQ(f->Pion->pos(), f->plan->pos() + QPoint(3 * 20 + 25, 4 * 20 + 25));

    const QImage visible = f->plan->pixmap().toImage();
    const QImage cachee = f->MemoPlan->pixmap().toImage();
    // Column 3, row 4 at 20 pixels a cell gives x 80 to 100 and y 100 to 120. Only there may the
    // plan show MemoPlan; everywhere else it must still show the parchment, despite the earlier
    // reveal of cell 0.
    const QRect cellule(80, 100, 21, 21);
    int differences = 0;
    for (int y = 0; y < 246; ++y)
        for (int x = 0; x < 246; ++x) {
            const QRgb attendu =
                cellule.contains(x, y) ? cachee.pixel(x, y) : etat().parchemin.pixel(x, y);
            differences += visible.pixel(x, y) != attendu;
        }
    EXPECT_EQ(differences, 0);
    f->Laide->setText(QStringLiteral("avant"));
    // Slot 1 is empty after use, so hovering it clears the help.
    f->IMobjetsMouseMove(1);
    EXPECT_TRUE(f->Laide->text().isEmpty());
}

} // namespace
