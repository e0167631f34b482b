#include <gtest/gtest.h>

#include <QImage>

#include "editor/fichier.h"
#include "editor/niveau.h"
#include "fenetre.h"

namespace editor::test {
namespace {

// A small picture of one colour in the current folder.
void ecritImage(const QString& nom, const QColor& couleur)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(couleur);
    ASSERT_TRUE(image.save(nom, "BMP"));
}

QColor couleurDe(const Vignette* v)
{
    return v->picture().toImage().pixelColor(0, 0);
}

// Levels made on a platform whose file names ignore case: the editor loads
// the pictures they name whatever the case of the names.
TEST_F(Fenetre, TexturesOfAnOpenedLevelWhateverTheirCase)
{
    ecritImage(QStringLiteral("Mur.bmp"), QColor(10, 200, 30));
    ecritImage(QStringLiteral("Été.bmp"), QColor(20, 40, 220));
    const QString chemin = dossier.write(QStringLiteral("casse.mzx"),
                                         "TM=MUR.BMP\r\nTS=\xC9T\xC9.BMP\r\nTP=mur.bmp\r\n");
    Ouvreniveau(*form, chemin);
    EXPECT_EQ(n().texture_murs, QByteArray("MUR.BMP"));
    EXPECT_EQ(n().texture_sol, QByteArray("\xC9T\xC9.BMP"));
    EXPECT_EQ(couleurDe(form->TM), QColor(10, 200, 30));
    EXPECT_EQ(couleurDe(form->TS), QColor(20, 40, 220));
    EXPECT_EQ(couleurDe(form->TP), QColor(10, 200, 30));
}

TEST_F(Fenetre, RoomPictureWhateverItsCase)
{
    ecritImage(QStringLiteral("photo.bmp"), QColor(200, 100, 0));
    n().salles[42].image = "PHOTO.BMP";
    // What a click on the room runs, called here so that a failure throws
    // instead of waiting on an error box.
    n().selection = 42;
    form->Chargesalle();
    EXPECT_FALSE(form->Image_epreuve->isHidden());
    EXPECT_EQ(form->Image_epreuve->picture().toImage().pixelColor(0, 0), QColor(200, 100, 0));
    EXPECT_EQ(n().image_courante, QByteArray("PHOTO.BMP"));
}

} // namespace
} // namespace editor::test
