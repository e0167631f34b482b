#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>

#include "editor/niveau.h"
#include "fenetre.h"
#include "level/cp1252.h"
#include "widgets/mediaplayer.h"

namespace editor::test {
namespace {

// The number of lines the question box shows, read from its own layout while
// its tab is open.
int lignesVues(TForm1& form)
{
    form.PC->setCurrentWidget(form.TabSheet2);
    QTest::qWait(20);
    int lignes = 0;
    for (QTextBlock b = form.Memo1->document()->begin(); b.isValid(); b = b.next())
        lignes += b.layout()->lineCount();
    return lignes;
}

struct Question {
    const char* nom;
    const char* tape; // UTF-8, as typed
    const char* stockee; // Windows-1252 bytes
};

// Typed into the panel of room 0, then stored by the click on room 1.
TEST_F(Fenetre, QuestionStoredAsDisplayedLines)
{
    const Question table[] = {
        {"three lines", "Quelle\ncouleur\nest le ciel ?", "Quelle couleur est le ciel ? "},
        {"one line", "Deux et deux ?", "Deux et deux ? "},
        {"last empty line", "a\nb\n", "a b "},
        {"empty line inside", "a\n\nb", "a  b "},
        {"empty box", "", ""},
        {"only a line break", "\n", " "},
        {"accents", "Où est la clé ?", "O\xF9 est la cl\xE9 ? "},
        {"outside the code page", "\xE2\x82\xAC et \xE2\x88\x9A", "\x80 et ? "},
    };
    for (const Question& q : table) {
        clic(salle(0), Qt::MiddleButton);
        form->Memo1->setPlainText(QString::fromUtf8(q.tape));
        clic(salle(1), Qt::MiddleButton);
        EXPECT_EQ(n().salles[0].question, QByteArray(q.stockee)) << q.nom;
    }
}

TEST_F(Fenetre, QuestionTypedWithEnter)
{
    clic(salle(0), Qt::MiddleButton);
    form->PC->setCurrentWidget(form->TabSheet2);
    form->Memo1->setFocus();
    for (const char* ligne : {"Un", "deux", "trois"}) {
        QTest::keyClicks(form->Memo1, QString::fromLatin1(ligne));
        QTest::keyClick(form->Memo1, Qt::Key_Return);
    }
    clic(salle(1), Qt::MiddleButton);
    EXPECT_EQ(n().salles[0].question, QByteArray("Un deux trois "));
}

// A word longer than the box breaks where the box ends, and is stored whole
// with its one blank, whether or not the author opened the tab.
TEST_F(Fenetre, LongLineWrappedAtTheBoxWidth)
{
    const QString mot(150, QLatin1Char('W'));
    for (bool ongletOuvert : {false, true}) {
        clic(salle(0), Qt::MiddleButton);
        form->PC->setCurrentWidget(ongletOuvert ? form->TabSheet2 : form->TabSheet1);
        form->Memo1->setPlainText(mot);
        clic(salle(1), Qt::MiddleButton);

        clic(salle(0), Qt::MiddleButton); // shows the stored text again
        const QByteArray q = n().salles[0].question;
        form->Memo1->setPlainText(mot);
        ASSERT_GT(lignesVues(*form), 1);
        EXPECT_EQ(q, mot.toLatin1() + ' ') << ongletOuvert;
    }
}

// The lines the question box shows, read from its own layout while its tab
// is open.
QStringList textesVus(TForm1& form)
{
    form.PC->setCurrentWidget(form.TabSheet2);
    QTest::qWait(20);
    QStringList lignes;
    for (QTextBlock b = form.Memo1->document()->begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine l = b.layout()->lineAt(i);
            lignes << b.text().mid(l.textStart(), l.textLength());
        }
    return lignes;
}

// Only a wrap at a blank, or the author's Enter, ends a line with a blank: a
// wrap after a hyphen or inside a word joins the pieces as typed.
TEST_F(Fenetre, QuestionWrappedAtAHyphenStaysAsTyped)
{
    const QString tirets = QStringLiteral("Le ") + QStringLiteral("porte-").repeated(15) + QStringLiteral("manteau ?");
    const QString mot = QString(150, QLatin1Char('W'));
    const QString blancs = QStringLiteral(
        "Combien de marches faut il monter pour atteindre le sommet de la plus haute tour du vieux donjon ?");
    const struct {
        const char* nom;
        QString tape;
        QChar coupure; // the last character of the first line shown; none: one line
        QByteArray stockee;
    } table[] = {
        {"hyphen at the wrap", tirets, u'-', tirets.toLatin1() + ' '},
        {"word longer than the box", mot, u'W', mot.toLatin1() + ' '},
        {"wrap at a blank", blancs, u' ', blancs.toLatin1() + ' '},
        {"three lines", QStringLiteral("Sais-tu\npeux-tu\nest-ce ?"), {}, "Sais-tu peux-tu est-ce ? "},
        {"wrapped lines and Enter", tirets + u'\n' + mot, u'-', tirets.toLatin1() + ' ' + mot.toLatin1() + ' '},
        {"empty box", QString(), {}, ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.nom);
        clic(salle(0), Qt::MiddleButton);
        form->Memo1->setPlainText(c.tape);
        const QStringList vues = textesVus(*form);
        if (c.coupure.isNull()) {
            EXPECT_EQ(vues.size(), form->Memo1->document()->blockCount()); // no wrap
        } else {
            ASSERT_GT(vues.size(), 1);
            EXPECT_EQ(vues[0].back(), c.coupure) << vues[0].toStdString();
        }
        form->PC->setCurrentWidget(form->TabSheet1);
        clic(salle(1), Qt::MiddleButton);
        EXPECT_EQ(n().salles[0].question.toStdString(), c.stockee.toStdString());
    }

    // The question of the report, however it wraps.
    const QString vois = QStringLiteral("Dans cette grande salle du vieux donjon bleu, vois-tu le porte-manteau");
    clic(salle(0), Qt::MiddleButton);
    form->Memo1->setPlainText(vois);
    ASSERT_GT(textesVus(*form).size(), 1);
    clic(salle(1), Qt::MiddleButton);
    EXPECT_EQ(n().salles[0].question.toStdString(), vois.toStdString() + ' ');
}

// A sentence wrapped between words: the blank at the wrap is the line break,
// so the stored text is the sentence with one blank at its end.
TEST_F(Fenetre, SentenceWrappedBetweenWords)
{
    const QString phrase = QStringLiteral(
        "Dans quelle ville se trouve la tour Eiffel, monument construit pour "
        "l'exposition universelle de mille huit cent quatre-vingt-neuf ?");
    clic(salle(0), Qt::MiddleButton);
    form->Memo1->setPlainText(phrase);
    ASSERT_GT(lignesVues(*form), 1);
    clic(salle(1), Qt::MiddleButton);
    EXPECT_EQ(n().salles[0].question, phrase.toLatin1() + ' ');
}

// Store, load and store again without change gives the same record.
TEST_F(Fenetre, StoreLoadStoreIsStable)
{
    const char* const questions[] = {"Deux et deux ?", "Quelle\ncouleur\nest le ciel ?",
        "Dans quelle ville se trouve la tour Eiffel, monument construit pour "
        "l'exposition universelle de mille huit cent quatre-vingt-neuf ?",
        "Un  double  blanc ", ""};
    for (const char* question : questions) {
        clic(salle(0), Qt::MiddleButton);
        form->Memo1->setPlainText(QString::fromUtf8(question));
        form->Edit[2]->setText(QStringLiteral("Réponse trois"));
        form->Check[4]->setChecked(true);
        clic(salle(1), Qt::MiddleButton);
        const Tsalle premiere = n().salles[0];
        for (int fois = 0; fois < 3; ++fois) {
            clic(salle(0), Qt::MiddleButton);
            clic(salle(1), Qt::MiddleButton);
        }
        const Tsalle& s = n().salles[0];
        EXPECT_EQ(s.question, premiere.question) << question;
        EXPECT_EQ(s.reponses, premiere.reponses);
        EXPECT_EQ(s.bonnes, premiere.bonnes);
        EXPECT_EQ(s.reponses[2], QByteArray("R\xE9ponse trois"));
        EXPECT_TRUE(s.bonnes[4]);
    }
}

TEST_F(Fenetre, LoadFillsThePanel)
{
    dossier.copyFixture(QStringLiteral("widgets/rgb.bmp"), QStringLiteral("photo.bmp"));
    Tsalle& s = n().salles[42];
    s.question = "Qui a peint la Joconde ? ";
    s.reponses = {"L\xE9onard", "", "Picasso", "", "Monet"};
    s.bonnes = {true, false, false, false, true};
    s.image = "photo.bmp";

    clic(salle(42), Qt::MiddleButton);
    EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("Qui a peint la Joconde ?"));
    EXPECT_EQ(form->Memo1->document()->blockCount(), 1);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(form->Edit[k]->text(), torvane::fromCp1252(s.reponses[k])) << k;
        EXPECT_EQ(form->Check[k]->isChecked(), s.bonnes[k]) << k;
    }
    EXPECT_EQ(form->Edit[0]->text(), QStringLiteral("Léonard"));
    EXPECT_FALSE(form->Image_epreuve->isHidden());
    EXPECT_FALSE(form->Image_epreuve->picture().isNull());
    EXPECT_EQ(n().image_courante, QByteArray("photo.bmp"));

    // A room without anything empties the panel.
    clic(salle(43), Qt::MiddleButton);
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(form->Image_epreuve->isHidden());
    EXPECT_TRUE(n().image_courante.isEmpty());
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(form->Edit[k]->text().isEmpty());
        EXPECT_FALSE(form->Check[k]->isChecked());
    }
    // ... and what it showed went back into room 42 unchanged.
    EXPECT_EQ(n().salles[42].question, QByteArray("Qui a peint la Joconde ? "));
    EXPECT_EQ(n().salles[42].image, QByteArray("photo.bmp"));
    EXPECT_EQ(n().salles[42].bonnes, s.bonnes);
}

TEST_F(Fenetre, RoomMediaStartsInThePlayer)
{
    dossier.copyFixture(QStringLiteral("media/tone.wav"));
    n().salles[8].media = "tone.wav";

    clic(salle(8), Qt::MiddleButton);
    EXPECT_EQ(form->WMP2->URL(), QStringLiteral("tone.wav"));
    EXPECT_EQ(n().media_courant, QByteArray("tone.wav"));
    EXPECT_NE(form->PC->currentWidget(), form->TabSheet3); // plays from a hidden tab
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form->WMP2->playState() == widgets::MediaPlayer::Playing; }, 60000));

    clic(salle(9), Qt::MiddleButton);
    EXPECT_TRUE(form->WMP2->URL().isEmpty());
    EXPECT_TRUE(form->WMP2->source().isEmpty());
    EXPECT_TRUE(n().media_courant.isEmpty());
    EXPECT_EQ(n().salles[8].media, QByteArray("tone.wav"));
}

// The first room click after start-up has no room to store the panel into.
TEST_F(Fenetre, FirstClickStoresNothing)
{
    form->Memo1->setPlainText(QStringLiteral("perdu"));
    form->Edit[0]->setText(QStringLiteral("perdu"));
    n().image_courante = "perdu.bmp";
    clic(salle(3), Qt::LeftButton);
    for (int slot = 0; slot < max_salles; ++slot) {
        EXPECT_TRUE(n().salles[slot].question.isEmpty()) << slot;
        EXPECT_TRUE(n().salles[slot].reponses[0].isEmpty()) << slot;
        EXPECT_TRUE(n().salles[slot].image.isEmpty()) << slot;
    }
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(n().image_courante.isEmpty());
}

// A room whose picture cannot be loaded: the error box shows, the panel still
// shows this room, and the next store keeps the room's own picture name and
// texts instead of the previous room's.
TEST_F(Fenetre, PictureThatCannotBeLoaded)
{
    dossier.copyFixture(QStringLiteral("media/tone.wav"));
    const struct {
        const char* image;
        const char* message;
    } table[] = {
        {"absente.bmp", "absente.bmp"},
        {"photo.xyz", "Unknown picture file extension (.xyz)"},
    };
    for (const auto& c : table) {
        Tsalle& avant = n().salles[10];
        avant.question = "Ancienne ";
        avant.reponses[0] = "ancienne";
        avant.bonnes[0] = true;
        Tsalle& s = n().salles[11];
        s.genre = 0;
        s.question = "Nouvelle ";
        s.reponses = {"", "nouvelle", "", "", ""};
        s.bonnes = {false, true, false, false, false};
        s.image = c.image;
        s.media = "tone.wav";

        clic(salle(10), Qt::MiddleButton);
        n().modifie = false;
        const QString message = clicAvecErreur(salle(11), Qt::LeftButton);
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.message))) << message.toStdString();

        EXPECT_EQ(n().selection, 11);
        EXPECT_EQ(s.genre, 9);
        EXPECT_TRUE(n().modifie); // the kind did change
        EXPECT_EQ(form->Marque->pos(), QPoint(88, 88));
        EXPECT_TRUE(form->Image_epreuve->isHidden());
        EXPECT_EQ(n().image_courante, QByteArray(c.image));
        EXPECT_EQ(n().media_courant, QByteArray("tone.wav"));
        EXPECT_EQ(form->WMP2->URL(), QStringLiteral("tone.wav"));
        EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("Nouvelle"));
        EXPECT_EQ(form->Edit[1]->text(), QStringLiteral("nouvelle"));
        EXPECT_TRUE(form->Edit[0]->text().isEmpty());
        EXPECT_FALSE(form->Check[0]->isChecked());
        EXPECT_TRUE(form->Check[1]->isChecked());

        clic(salle(12), Qt::MiddleButton);
        EXPECT_EQ(s.image, QByteArray(c.image));
        EXPECT_EQ(s.media, QByteArray("tone.wav"));
        EXPECT_EQ(s.question, QByteArray("Nouvelle "));
        EXPECT_EQ(s.reponses[0], QByteArray());
        EXPECT_EQ(s.reponses[1], QByteArray("nouvelle"));
        EXPECT_EQ(s.bonnes[0], false);
        EXPECT_EQ(n().salles[10].question, QByteArray("Ancienne "));
    }
}

} // namespace
} // namespace editor::test
