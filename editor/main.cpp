/*
 * Starts the editor. The warm-ups begin before the application object, and fonts are awaited
 * before the French translation is installed. The main window gets pointers to the Fap and Ftitre
 * dialogs and is then shown.
 */
#include "editor/fap.h"
#include "editor/ftitre.h"
#include "editor/tform1.h"
#include "widgets/application.h"
#include "widgets/filelookup.h"
#include "widgets/fonts.h"
#include "widgets/traduction.h"

int main(int argc, char** argv)
{
    widgets::FolderIndexWarmUp dossier;
    widgets::FontconfigWarmUp polices;
    widgets::Application app(argc, argv, QStringLiteral("Torvane-Editeur"));
    polices.wait();
    widgets::installeTraductionFrancaise();

    editor::TForm1 Form1;
    editor::TFap Fap;
    // Ftitre takes Form1's level, so Form1 has to be built first.
    editor::TFtitre Ftitre(Form1.niveau());
    Form1.Fap = &Fap;
    Form1.Ftitre = &Ftitre;

    Form1.show();
    return app.exec();
}
