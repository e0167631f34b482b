#pragma once

#include <QColor>
#include <QImage>
#include <QPushButton>

namespace widgets {

// A push button painted as a rounded, glossy vertical gradient in one of four
// colour schemes, lighter under the mouse and darker while pressed. The
// caption uses the button's font as the form sets it; an optional glyph sits
// left of the caption (or alone, centred, when there is no caption).
class GradientButton : public QPushButton {
    Q_OBJECT

public:
    enum ColorScheme { csNeoSilver, csNeoGrass, csNeoRose, csNeoSky };
    Q_ENUM(ColorScheme)

    explicit GradientButton(QWidget* parent = nullptr);
    GradientButton(const QString& caption, ColorScheme scheme, QWidget* parent = nullptr);

    void setColorScheme(ColorScheme scheme);
    ColorScheme colorScheme() const { return mScheme; }

    // The glyph's pixels of exactly `transparent` (alpha ignored) are not
    // drawn; pure green by default. A null image removes the glyph.
    void setGlyph(const QImage& glyph, QColor transparent = QColor(0, 255, 0));
    // The glyph as drawn, transparent colour already cleared.
    const QImage& glyph() const { return mGlyph; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorScheme mScheme = csNeoSilver;
    QImage mGlyph;
};

} // namespace widgets
