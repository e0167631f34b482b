#include "editor/tform1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextLayout>

#include <optional>
#include <vector>

#include "editor/vignette.h"
#include "level/cp1252.h"
#include "widgets/picture.h"

namespace editor {

namespace {

// One line the box displays, and whether the question puts a blank after it.
struct LigneAffichee {
    QString texte;
    bool blanc;
};

// The lines the box displays: each of the author's lines, cut where the box
// wraps it; a last empty line does not count. A wrap at a blank takes that
// blank as the line's own; a wrap after a hyphen or inside a word too long
// for the box replaced none, so that line joins the next one as typed
// ("vois-tu", not "vois- tu").
std::vector<LigneAffichee> lignesAffichees(QPlainTextEdit* memo)
{
    // A box on a tab that is not open lays out neither its text area nor its
    // text until it shows: give both their sizes now, so that the wrap is
    // the one the author sees (the text wraps on its area's resize).
    if (!memo->isVisible()) {
        memo->ensurePolished();
        for (QWidget* w : {static_cast<QWidget*>(memo), memo->viewport()}) {
            QResizeEvent taille(w->size(), QSize());
            QCoreApplication::sendEvent(w, &taille);
        }
    }

    QTextDocument* doc = memo->document();
    auto mise = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
    std::vector<LigneAffichee> lignes;
    for (QTextBlock bloc = doc->begin(); bloc.isValid(); bloc = bloc.next()) {
        const QString texte = bloc.text();
        if (!bloc.next().isValid() && texte.isEmpty())
            break;
        if (mise)
            mise->ensureBlockLayout(bloc);
        const QTextLayout* couche = bloc.layout();
        if (!couche || couche->lineCount() <= 1) {
            lignes.push_back({texte, true});
            continue;
        }
        for (int i = 0; i < couche->lineCount(); ++i) {
            const QTextLine l = couche->lineAt(i);
            QString piece = texte.mid(l.textStart(), l.textLength());
            bool blanc = true; // the author's Enter, or the end of the text
            if (i + 1 < couche->lineCount()) {
                blanc = piece.endsWith(QLatin1Char(' '));
                if (blanc)
                    piece.chop(1);
            }
            lignes.push_back({piece, blanc});
        }
    }
    return lignes;
}

// The question as the box shows it: the store ends every line with a blank,
// which loading leaves out so that storing again gives the same text.
QString questionAffichee(const QByteArray& question)
{
    QByteArray texte = question;
    if (texte.endsWith(' '))
        texte.chop(1);
    return torvane::fromCp1252(texte);
}

} // namespace

void TForm1::Sauvesalle()
{
    Tsalle& r = mNiveau.salles[mNiveau.selection];
    r.image = mNiveau.image_courante;
    r.media = mNiveau.media_courant;

    r.question.clear();
    for (const LigneAffichee& ligne : lignesAffichees(Memo1)) {
        r.question += torvane::toCp1252(ligne.texte);
        if (ligne.blanc)
            r.question += ' ';
    }

    for (int k = 0; k < 5; ++k) {
        r.reponses[k] = torvane::toCp1252(Edit[k]->text());
        r.bonnes[k] = Check[k]->isChecked();
    }
}

void TForm1::Chargesalle()
{
    const Tsalle& r = mNiveau.salles[mNiveau.selection];
    mNiveau.image_courante.clear();
    mNiveau.media_courant.clear();

    // A picture that fails to load is told once the panel shows this room
    // whole; its name stays, so the next store keeps it in the room.
    std::optional<torvane::Error> erreur;
    if (!r.image.isEmpty()) {
        mNiveau.image_courante = r.image;
        try {
            Image_epreuve->setPicture(QPixmap::fromImage(widgets::chargeImage(torvane::fromCp1252(r.image))));
            Image_epreuve->show();
        } catch (const torvane::Error& e) {
            erreur = e;
            Image_epreuve->setPicture(QPixmap());
            Image_epreuve->hide();
        }
    } else {
        Image_epreuve->hide();
    }

    WMP2->setURL(torvane::fromCp1252(r.media));
    mNiveau.media_courant = r.media;

    Memo1->clear();
    if (!r.question.isEmpty())
        Memo1->setPlainText(questionAffichee(r.question));

    for (int k = 0; k < 5; ++k) {
        Edit[k]->setText(torvane::fromCp1252(r.reponses[k]));
        Check[k]->setChecked(r.bonnes[k]);
    }

    if (erreur)
        throw *erreur;
}

} // namespace editor
