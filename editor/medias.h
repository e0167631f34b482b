#pragma once

#include <QByteArray>
#include <QString>

namespace editor {

struct Niveau;

// The filter of the room media dialog.
extern const char* const filtre_medias;

// The texture name a preview stands for, told by the preview's component
// name compared exactly: "TM" walls, "TS" floor, "TP" ceiling; null for any
// other name.
QByteArray* textureDe(Niveau& n, const QString& composant);

// The room panel's picture (or media) name := `nom`, and the selected room's
// too while a room is selected. An empty name removes it. `modifie` stays.
void Poseimage(Niveau& n, const QByteArray& nom);
void Posemedia(Niveau& n, const QByteArray& nom);

} // namespace editor
