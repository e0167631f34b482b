#pragma once

#include <QImage>
#include <QString>

namespace widgets {

// Loads a picture file, the decoder chosen by the file's extension (any case)
// as the class library's picture registry does: bmp, ico, gif (first frame)
// through Qt's readers, jpg/jpeg through libjpeg (colour, grayscale, CMYK).
// Windows metafiles (emf, wmf) are known to the registry but not decoded.
// The file is found whatever the case of its name (filelookup.h).
// Throws torvane::Error, every message in English:
//   "Unknown picture file extension (.ext)"  (the extension as written; "(.)"
//                                             when the name has none)
//   "Cannot open file \"/full/path\". reason" (missing, unreadable, a folder;
//                                             the reason as
//                                             torvane::messageSysteme says it)
//   the decoder's message: "fileName"        (bad, cut or corrupt content: a
//                                             BMP, GIF or JPEG cut short
//                                             fails; "<Kind> image is too
//                                             large (W x H pixels)" when the
//                                             header claims more than Qt's
//                                             allocation limit at 32 bits a
//                                             pixel, before any allocation)
// Never aborts the process. Transparent colours are left to the caller.
QImage chargeImage(const QString& fileName);

// A BMP picture, a resource of the programs mostly, read by Qt's own BMP
// reader and no other: Qt's usual look-up first loads every image plugin
// installed to ask whether one claims the format, some milliseconds of each
// start. Null when the file is missing or not a readable BMP.
QImage imageBmp(const QString& path);

// The registry's filter in the platform's "Description|*.ext|..." form: "All"
// first, then one entry per extension.
QString filtreImages();

} // namespace widgets
