#include <QApplication>

#include "game/tform1.h"
#include "widgets/fonts.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Torvane"));
    widgets::installFontSubstitutions();
    game::TForm1 form;
    form.show();
    return QApplication::exec();
}
