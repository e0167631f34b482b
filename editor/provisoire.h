#pragma once

// Stand-ins for pieces of the widget layer that have not landed yet. Each one
// goes away when its real counterpart is merged; nothing else should grow here.

#include <QString>
#include <QWidget>

#include "level/error.h"

namespace editor {

// Stand-in for the application's standard error box.
void signaleErreur(const torvane::Error& erreur);

// Stand-in for widgets::MediaPlayer (same operations, plays nothing).
class LecteurProvisoire : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setURL(const QString& url) { mUrl = url; }
    QString URL() const { return mUrl; }
    void play() {}
    void stop() {}
    void close() {}
    void setControlsEnabled(bool enabled) { mEnabled = enabled; }
    bool controlsEnabled() const { return mEnabled; }

Q_SIGNALS:
    void playStateChange(int newState);

private:
    QString mUrl;
    bool mEnabled = true;
};
using Lecteur = LecteurProvisoire;

// Stand-in for the widget layer's file dialogs: the settings each dialog keeps.
struct DialogueFichier {
    QString filtre;
    QString dossierInitial;
    QString extensionDefaut;
};

} // namespace editor
