#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QToolButton>

namespace editor {

// A flat push button with a glyph, as the command bar, the sound rows and the
// room panel use: raised only under the mouse, hand cursor, and a Tag.
class BoutonPlat : public QToolButton {
    Q_OBJECT
public:
    explicit BoutonPlat(QWidget* parent = nullptr);

    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    // The glyph of the program's resource `nom` (":/editor/<nom>.bmp"); its
    // pixels of the colour `transparente` are not drawn. The name is kept
    // for glyph().
    void setGlyph(const QString& nom, const QColor& transparente = QColor(0, 255, 0));
    const QString& glyph() const { return mGlyph; }

private:
    int mTag = 0;
    QString mGlyph;
};

// The picture of resource `nom` with its pixels of the colour `transparente`
// made transparent; null when the program has no such resource.
QPixmap pictureTransparente(const QString& nom, const QColor& transparente = QColor(0, 255, 0));

} // namespace editor
