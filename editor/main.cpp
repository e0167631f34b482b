#include <QApplication>

#include "editor/tform1.h"
#include "widgets/fonts.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv); // becomes widgets::Application with the error box
    QApplication::setApplicationName(QStringLiteral("Torvane-Editeur"));
    widgets::installFontSubstitutions();

    editor::TForm1 Form1;
    // The about box (Fap) and then the title texts dialog (Ftitre) are
    // created here, in this order, after the main window.

    Form1.show();
    return QApplication::exec();
}
