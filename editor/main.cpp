#include <QApplication>

#include "editor/tform1.h"
#include "widgets/fonts.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvane-Editeur"));
    widgets::installFontSubstitutions();
    editor::TForm1 form;
    form.show();
    return QApplication::exec();
}
