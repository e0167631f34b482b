/*
 * Loads Qt's French base translation from Qt's translations folder and installs it
 * application-wide; a translator that fails to load is deleted.
 */
#include "widgets/traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace widgets {

void installeTraductionFrancaise()
{
    auto* traducteur = new QTranslator(QCoreApplication::instance());
    if (traducteur->load(QStringLiteral("qtbase_fr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducteur);
    else
        delete traducteur;
}

} // namespace widgets
