#include "editor/tform1.h"
#include "widgets/application.h"

int main(int argc, char** argv)
{
    widgets::Application app(argc, argv, QStringLiteral("Torvane-Editeur"));

    editor::TForm1 Form1;
    // The about box (Fap) and then the title texts dialog (Ftitre) are
    // created here, in this order, after the main window.

    Form1.show();
    return app.exec();
}
