#include "editor/boutonplat.h"

#include <QBitmap>
#include <QIcon>
#include <QPixmap>

namespace editor {

BoutonPlat::BoutonPlat(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void BoutonPlat::setGlyph(const QString& nom)
{
    mGlyph = nom;
    const QPixmap glyphe = pictureTransparente(nom);
    setIcon(QIcon(glyphe));
    if (!glyphe.isNull())
        setIconSize(glyphe.size());
}

QPixmap pictureTransparente(const QString& nom)
{
    QPixmap picture(QStringLiteral(":/editor/%1.bmp").arg(nom));
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(QColor(0, 255, 0), Qt::MaskInColor));
    return picture;
}

} // namespace editor
