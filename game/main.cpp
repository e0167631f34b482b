#include "game/fmedia.h"
#include "game/fmessage.h"
#include "game/fmission.h"
#include "game/fquestion.h"
#include "game/tform1.h"
#include "widgets/application.h"
#include "widgets/filelookup.h"
#include "widgets/traduction.h"

int main(int argc, char** argv)
{
    widgets::FolderIndexWarmUp dossier;
    widgets::Application app(argc, argv, QStringLiteral("Torvane"));
    widgets::installeTraductionFrancaise();
    game::TForm1 form(app.arguments().mid(1));
    // The question, media, mission and end-message dialogs are created here,
    // in that order, after the main window has read the first level.
    game::TFquestion fquestion(form);
    game::FMedia = new game::TFMedia(form);
    game::Fmission = new game::TFmission(form);
    game::Fmessage = new game::TFmessage(form);
    if (!form.abandon())
        form.show();
    return app.exec();
}
