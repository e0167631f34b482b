#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace editor {

// The editor's image control: shows a picture at its top-left corner or
// stretched to its size, optionally with its pure green (0, 255, 0) pixels
// left undrawn; carries a Tag, and reports mouse presses and moves with
// itself as sender. Its hint for the help panel is widgets::hint().
class Vignette : public QWidget {
    Q_OBJECT
public:
    explicit Vignette(QWidget* parent = nullptr);

    // The picture as given: the same pixmap comes back, not a transparent copy.
    const QPixmap& picture() const { return mPicture; }
    void setPicture(const QPixmap& picture);
    bool transparent() const { return mTransparent; }
    void setTransparent(bool transparent);
    bool stretch() const { return mStretch; }
    void setStretch(bool stretch);
    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

Q_SIGNALS:
    void mouseDown(editor::Vignette* sender, Qt::MouseButton button);
    void mouseMove(editor::Vignette* sender);
    void clicked(editor::Vignette* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void prepare();

    QPixmap mPicture;
    QPixmap mShown; // mPicture, without its green pixels when transparent
    bool mTransparent = false;
    bool mStretch = false;
    int mTag = 0;
};

} // namespace editor
