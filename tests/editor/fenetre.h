#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>

#include <memory>

#include "editor/tform1.h"
#include "editor/vignette.h"
#include "support/modal.h"
#include "support/workdir.h"

namespace editor::test {

// The editor's window, shown, in a working folder holding the default
// textures; presses go to the real grid pictures.
struct Fenetre : ::testing::Test {
    Fenetre()
    {
        for (const char* t : {"Briques.bmp", "sol.bmp", "plafond.bmp"})
            dossier.copyFixture(QStringLiteral("editor/") + QString::fromLatin1(t));
        form = std::make_unique<TForm1>();
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get(), 60000);
    }

    Niveau& n() { return form->niveau(); }
    Vignette* cloison(int slot) { return n().cloisons[slot].vignette; }
    Vignette* salle(int slot) { return n().salles[slot].vignette; }
    void clic(Vignette* v, Qt::MouseButton bouton, int fois = 1)
    {
        for (int i = 0; i < fois; ++i)
            QTest::mouseClick(v, bouton);
    }
    // A click that opens one error box: answers it, returns its text.
    QString clicAvecErreur(Vignette* v, Qt::MouseButton bouton)
    {
        auto texte = std::make_shared<QString>();
        testsupport::onNextModal([texte](QWidget* w) {
            if (auto box = qobject_cast<QMessageBox*>(w)) {
                *texte = box->text();
                box->accept();
            }
        });
        QTest::mouseClick(v, bouton);
        return *texte;
    }

    testsupport::WorkDir dossier;
    std::unique_ptr<TForm1> form;
};

} // namespace editor::test
