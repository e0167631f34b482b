#include "editor/commandes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "editor/boutonplat.h"
#include "editor/lancejeu.h"
#include "editor/tform1.h"
#include "widgets/application.h"

namespace editor {

const char* const question_modifications = "Enregistrer les modifications ?";
const char* const titre_question = "Editeur";

namespace {

// Yes, No or Cancel, Yes by default; closing the box is Cancel.
QMessageBox::StandardButton demandeEnregistrement(QWidget* parent)
{
    QMessageBox boite(QMessageBox::Warning, QString::fromUtf8(titre_question),
        QString::fromUtf8(question_modifications), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        parent);
    // The labels a French system gives these buttons.
    boite.button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
    boite.button(QMessageBox::No)->setText(QStringLiteral("&Non"));
    boite.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
    boite.setDefaultButton(QMessageBox::Yes);
    boite.setEscapeButton(QMessageBox::Cancel);
    return static_cast<QMessageBox::StandardButton>(boite.exec());
}

} // namespace

QString nomSeul(const QString& chemin) { return QFileInfo(chemin).fileName(); }

void Testeniveau(TForm1& form, const std::function<bool(const QString& fichier)>& lance)
{
    form.Sauvemonde();
    if (!form.niveau().sauve)
        return;
    form.hide();
    // Off the screen before the wait, which takes the event loop away.
    QGuiApplication::sync();
    try {
        (void)lance(nomSeul(form.niveau().fichier_sauve));
    } catch (...) {
        form.show();
        throw;
    }
    form.show();
}

void TForm1::SpeedButton1Click()
{
    if (mNiveau.modifie) {
        switch (demandeEnregistrement(this)) {
        case QMessageBox::Cancel:
            return;
        case QMessageBox::Yes:
            // Saved or not, the level is replaced.
            Sauvemonde();
            break;
        default:
            break;
        }
    }
    efface_monde();
}

void TForm1::SpeedButton2Click()
{
    Chargemonde();
}

void TForm1::SpeedButton3Click() { Sauvemonde(); }

void TForm1::SpeedButton6Click()
{
    Testeniveau(*this, [](const QString& fichier) { return Lancejeu(fichier); });
}

void TForm1::quitterClick()
{
    // At once: no question, and no close of the window.
    if (auto application = qobject_cast<widgets::Application*>(QCoreApplication::instance()))
        application->terminate();
    else
        QCoreApplication::exit(0);
}

} // namespace editor
