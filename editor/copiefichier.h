#pragma once

#include <QString>

namespace editor {

// Brings a chosen file into the working folder and returns its bare name
// (file name with extension, no folder), the name the level stores.
// A file whose folder is the working folder itself (the same directory on
// disk, however its path is spelt) is not copied. Otherwise the copy goes
// through a temporary file renamed over the target, so that a failed copy
// leaves any file of that name whole. A failure is silent: the bare name is
// returned all the same.
QString Copiefichier(const QString& chemin, const QString& repertoire);

} // namespace editor
