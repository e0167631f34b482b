/*
 * A flat tool button showing a glyph from the program's BMP resources, with one colour keyed out
 * through a mask built by pictureTransparente.
 */
#include "editor/boutonplat.h"

#include <QBitmap>
#include <QIcon>
#include <QPixmap>

#include "widgets/picture.h"

namespace editor {

BoutonPlat::BoutonPlat(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void BoutonPlat::setGlyph(const QString& nom, const QColor& transparente)
{
    mGlyph = nom;
    const QPixmap glyphe = pictureTransparente(nom, transparente);
    setIcon(QIcon(glyphe));
    // A missing resource leaves the icon empty and the icon size as it was.
    if (!glyphe.isNull())
        setIconSize(glyphe.size());
}

QPixmap pictureTransparente(const QString& nom, const QColor& transparente)
{
    QPixmap picture = QPixmap::fromImage(widgets::imageBmp(QStringLiteral(":/editor/%1.bmp").arg(nom)));
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(transparente, Qt::MaskInColor));
    return picture;
}

} // namespace editor
