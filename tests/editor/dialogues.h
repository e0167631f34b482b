#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <source_location>
#include <ostream>
#include <vector>

#include "support/modal.h"

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace editor::test {

// What a test does with one modal dialog.
using Reponse = std::function<void(QWidget* dialogue)>;

// Types `nom` into a file dialog and confirms it; an empty name cancels it.
inline Reponse fichier(const QString& nom)
{
    return [nom](QWidget* w) {
        auto* dialogue = qobject_cast<QFileDialog*>(w);
        if (!dialogue) {
            testsupport::giveUp(w, "expected a file dialog to answer \"" + nom.toStdString() + '"');
            return;
        }
        if (nom.isEmpty()) {
            dialogue->reject();
            return;
        }
        dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(nom);
        QMetaObject::invokeMethod(dialogue, "accept");
    };
}

inline Reponse fichier(const char* nom) { return fichier(QString::fromUtf8(nom)); }
inline Reponse annule() { return fichier(QString()); }

// Confirms what a file dialog proposes: Return in its name field.
inline Reponse entree()
{
    return [](QWidget* w) {
        auto* dialogue = qobject_cast<QFileDialog*>(w);
        if (!dialogue) {
            testsupport::giveUp(w, "expected a file dialog to confirm");
            return;
        }
        auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QTest::keyClick(nom, Qt::Key_Return);
        if (dialogue->isVisible()) // nothing proposed to confirm: cancelled
            dialogue->reject();
    };
}

// What a file dialog proposed when it opened: its folder (canonical) and the
// text of its name field.
struct Proposition {
    QString dossier;
    QString nom;
    bool operator==(const Proposition&) const = default;
};

inline void PrintTo(const Proposition& p, std::ostream* os)
{
    *os << '{' << p.dossier.toStdString() << ", \"" << p.nom.toStdString() << "\"}";
}

// Notes the proposal of a file dialog into `vue`, then answers it with `suite`.
inline Reponse note(Proposition* vue, Reponse suite)
{
    return [vue, suite](QWidget* w) {
        if (auto* dialogue = qobject_cast<QFileDialog*>(w))
            *vue = {QFileInfo(dialogue->directory().absolutePath()).canonicalFilePath(),
                dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text()};
        suite(w);
    };
}

// Clicks the button captioned `texte` (without its "&").
inline Reponse bouton(const QString& texte)
{
    return [texte](QWidget* w) { testsupport::clickButton(w, texte); };
}

inline Reponse bouton(const char* texte) { return bouton(QString::fromUtf8(texte)); }

inline QStringList textes(std::initializer_list<const char*> liste)
{
    QStringList l;
    for (const char* t : liste)
        l << QString::fromUtf8(t);
    return l;
}

// Runs `action`, answering in order the modal dialogs that open meanwhile; a
// dialog beyond the answers is cancelled. Returns what each dialog was: the
// text of a message box, "fichier" for a file dialog, else its class.
inline QStringList dialogues(const std::function<void()>& action, std::vector<Reponse> reponses = {},
    std::source_location ou = std::source_location::current())
{
    QStringList vus;
    std::vector<QPointer<QWidget>> repondus;
    QTimer veille;
    veille.setInterval(10);
    QObject::connect(&veille, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        for (const QPointer<QWidget>& r : repondus)
            if (r == w)
                return;
        repondus.emplace_back(w);
        if (auto box = qobject_cast<QMessageBox*>(w))
            vus << box->text();
        else if (qobject_cast<QFileDialog*>(w))
            vus << QStringLiteral("fichier");
        else
            vus << QString::fromLatin1(w->metaObject()->className());
        const size_t n = repondus.size() - 1;
        testsupport::Answering enCours(w, ou);
        if (n < reponses.size())
            reponses[n](w);
        else if (auto d = qobject_cast<QDialog*>(w))
            d->reject();
    });
    veille.start();
    action();
    return vus;
}

} // namespace editor::test
