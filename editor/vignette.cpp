#include "editor/vignette.h"

#include <QBitmap>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

namespace editor {

namespace {

// The grid shows a few dozen pictures over its 320 pieces: each one's mask
// is worked out once. A key names one pixmap's contents for good, so an
// entry never goes stale; the bound keeps pictures seen once from piling up.
QPixmap sansVert(const QPixmap& picture)
{
    static QHash<qint64, QPixmap> faits;
    if (const auto it = faits.constFind(picture.cacheKey()); it != faits.constEnd())
        return *it;
    QPixmap shown = picture;
    shown.setMask(picture.createMaskFromColor(QColor(0, 255, 0), Qt::MaskInColor));
    if (faits.size() >= 128)
        faits.clear();
    faits.insert(picture.cacheKey(), shown);
    return shown;
}

} // namespace

Vignette::Vignette(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void Vignette::setPicture(const QPixmap& picture)
{
    mPicture = picture;
    prepare();
}

void Vignette::setTransparent(bool transparent)
{
    if (mTransparent == transparent)
        return;
    mTransparent = transparent;
    prepare();
}

void Vignette::setStretch(bool stretch)
{
    if (mStretch == stretch)
        return;
    mStretch = stretch;
    update();
}

void Vignette::prepare()
{
    mShown = mTransparent && !mPicture.isNull() ? sansVert(mPicture) : mPicture;
    update();
}

void Vignette::paintEvent(QPaintEvent*)
{
    if (mShown.isNull())
        return;
    QPainter painter(this);
    if (mStretch)
        painter.drawPixmap(rect(), mShown);
    else
        painter.drawPixmap(0, 0, mShown);
}

void Vignette::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT mouseDown(this, event->button());
}

void Vignette::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(this);
}

void Vignette::mouseMoveEvent(QMouseEvent*)
{
    Q_EMIT mouseMove(this);
}

} // namespace editor
