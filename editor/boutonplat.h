#pragma once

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
    // pure green pixels are not drawn. The name is kept for glyph().
    void setGlyph(const QString& nom);
    const QString& glyph() const { return mGlyph; }

private:
    int mTag = 0;
    QString mGlyph;
};

// The picture of resource `nom` with its pure green pixels made transparent;
// null when the program has no such resource.
QPixmap pictureTransparente(const QString& nom);

} // namespace editor
