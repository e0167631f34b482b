#include "editor/vignette.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace editor {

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
    mShown = mPicture;
    if (mTransparent && !mShown.isNull())
        mShown.setMask(mPicture.createMaskFromColor(QColor(0, 255, 0), Qt::MaskInColor));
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
