/*
 * Paints a push button by hand as a rounded, glossy vertical gradient drawn from one of four
 * colour schemes. paintEvent takes the scheme's palette and passes each colour through shade for
 * the disabled, pressed or hovered state. It fills and outlines the shape, then centres an
 * optional colour-keyed glyph and the caption together. setGlyph and setColorScheme store state
 * and ask for a repaint. sizeHint uses the same text and glyph widths and the same gap that
 * paintEvent lays out.
 */
#include "widgets/gradientbutton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace widgets {

namespace {

struct Palette {
    QColor top;     // upper edge of the gloss
    QColor middle;  // where the gloss meets the body
    QColor bottom;  // lower edge
    QColor border;
    QColor text;
};

// csNeoSilver, like any value outside the enum, gets the palette after the switch. It is the only
// palette with dark text.
Palette paletteOf(GradientButton::ColorScheme scheme)
{
    switch (scheme) {
    case GradientButton::csNeoGrass:
        return {QColor(0xc8, 0xf0, 0xa8), QColor(0x6c, 0xc0, 0x3c), QColor(0x2f, 0x86, 0x1c),
                QColor(0x23, 0x5e, 0x15), QColor(Qt::white)};
    case GradientButton::csNeoRose:
        return {QColor(0xff, 0xc8, 0xd2), QColor(0xf0, 0x6a, 0x82), QColor(0xc0, 0x2c, 0x4a),
                QColor(0x86, 0x1c, 0x32), QColor(Qt::white)};
    case GradientButton::csNeoSky:
        return {QColor(0xc8, 0xe8, 0xff), QColor(0x58, 0xaa, 0xe8), QColor(0x1f, 0x6c, 0xb8),
                QColor(0x16, 0x4c, 0x84), QColor(Qt::white)};
    case GradientButton::csNeoSilver:
        break;
    }
    return {QColor(0xfc, 0xfc, 0xfc), QColor(0xd8, 0xdb, 0xe0), QColor(0xa4, 0xa9, 0xb2),
            QColor(0x72, 0x77, 0x80), QColor(0x20, 0x22, 0x28)};
}

// Disabled takes precedence over down, and down over hover. Example: a disabled (0x6c,0xc0,0x3c)
// becomes grey 142, then about 156 once lightened.
QColor shade(const QColor& c, bool hover, bool down, bool enabled)
{
    if (!enabled) {
        const int grey = qGray(c.rgb());
        return QColor(grey, grey, grey).lighter(110);
    }
    if (down)
        return c.darker(118);
    if (hover)
        return c.lighter(110);
    return c;
}

} // namespace

GradientButton::GradientButton(QWidget* parent) : QPushButton(parent)
{
    // With WA_Hover the widget repaints on mouse enter and leave, so the hover shade follows
    // underMouse().
    setAttribute(Qt::WA_Hover);
}

GradientButton::GradientButton(const QString& caption, ColorScheme scheme, QWidget* parent)
    : QPushButton(caption, parent), mScheme(scheme)
{
    setAttribute(Qt::WA_Hover);
}

void GradientButton::setColorScheme(ColorScheme scheme)
{
    mScheme = scheme;
    update();
}

void GradientButton::setGlyph(const QImage& glyph, QColor transparent)
{
    // Converting to ARGB32 gives 32-bit scanlines that can be written as QRgb.
    mGlyph = glyph.convertToFormat(QImage::Format_ARGB32);
    // The key colour is compared on RGB alone, and its alpha is ignored. A null glyph leaves both
    // loops empty.
    const QRgb key = transparent.rgb() & RGB_MASK;
    for (int y = 0; y < mGlyph.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mGlyph.scanLine(y));
        for (int x = 0; x < mGlyph.width(); ++x)
            if ((line[x] & RGB_MASK) == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    // The size hint depends on the glyph, so layouts must ask for it again.
    updateGeometry();
    update();
}

QSize GradientButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // Example: a 60 px text advance and a 15 px font height give a 76x27 button.
    int w = fm.horizontalAdvance(text()) + 16;
    int h = fm.height() + 12;
    if (!mGlyph.isNull()) {
        // The 4 px gap matches paintEvent's gap and applies only when a caption is also present.
        w += mGlyph.width() + (text().isEmpty() ? 0 : 4);
        h = qMax(h, mGlyph.height() + 8);
    }
    return {w, h};
}

void GradientButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const bool enabled = isEnabled();
    // A checked button is drawn as pressed.
    const bool down = isDown() || isChecked();
    const bool hover = underMouse() && enabled;
    const Palette pal = paletteOf(mScheme);
    const auto c = [&](const QColor& col) { return shade(col, hover, down, enabled); };

    // The half-pixel inset puts the one-pixel antialiased border on pixel centres, which keeps it
    // sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius is at most 5, or a quarter of the box height on short buttons: a 17 px button,
    // with a box 16 high, gets 4.
    const qreal radius = qMin(5.0, box.height() / 4);
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);

    // Glass look: a bright upper half fading into the body, which darkens
    // downwards; pressed, the light comes from below.
    QLinearGradient body(box.topLeft(), box.bottomLeft());
    if (down) {
        body.setColorAt(0.0, c(pal.bottom));
        body.setColorAt(0.55, c(pal.middle));
        body.setColorAt(1.0, c(pal.middle).lighter(115));
    } else {
        body.setColorAt(0.0, c(pal.top));
        // The quick step from 0.48 to 0.52 draws the hard edge of the gloss halfway down.
        body.setColorAt(0.48, c(pal.middle).lighter(112));
        body.setColorAt(0.52, c(pal.middle));
        body.setColorAt(1.0, c(pal.bottom));
    }
    p.fillPath(outline, body);
    p.setPen(QPen(c(pal.border), 1));
    p.drawPath(outline);
    // Inner highlight line along the top.
    p.setPen(QPen(QColor(255, 255, 255, down ? 40 : 110), 1));
    p.drawLine(QPointF(box.left() + radius, box.top() + 1.5),
               QPointF(box.right() - radius, box.top() + 1.5));

    // Content: glyph then caption, centred together; shifted a pixel while down.
    const QString caption = text();
    const QFontMetrics fm(font());
    const int gap = (!mGlyph.isNull() && !caption.isEmpty()) ? 4 : 0;
    const int textW = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption);
    const int glyphW = mGlyph.isNull() ? 0 : mGlyph.width();
    const int offset = down ? 1 : 0;
    // Glyph, gap and text are centred as one block. Example: width 100, glyph 16, gap 4 and text
    // 40 give x = 20.
    int x = (width() - (glyphW + gap + textW)) / 2 + offset;
    if (!mGlyph.isNull()) {
        const int y = (height() - mGlyph.height()) / 2 + offset;
        if (enabled) {
            p.drawImage(x, y, mGlyph);
        } else {
            p.setOpacity(0.45);
            p.drawImage(x, y, mGlyph);
            p.setOpacity(1.0);
        }
        x += glyphW + gap;
    }
    if (!caption.isEmpty()) {
        p.setFont(font());
        // The rect starts at the offset and spans the full height, so the caption also drops a
        // pixel while down.
        const QRect textRect(x, offset, textW, height());
        // Only light (white) text gets the soft shadow one pixel down and right. Silver's dark
        // text has none.
        const bool lightText = qGray(pal.text.rgb()) > 128;
        if (enabled && lightText) {
            p.setPen(QColor(0, 0, 0, 70));
            p.drawText(textRect.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft, caption);
        }
        p.setPen(enabled ? pal.text : QColor(0x70, 0x70, 0x70));
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, caption);
    }

    if (hasFocus()) {
        // With antialiasing off, the dotted focus frame lands on whole pixels. It is inset 3 px on
        // the left and top and 4 px on the right and bottom.
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen dots(QColor(pal.text.red(), pal.text.green(), pal.text.blue(), 120), 1, Qt::DotLine);
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect().adjusted(3, 3, -4, -4), 3, 3);
    }
}

} // namespace widgets
