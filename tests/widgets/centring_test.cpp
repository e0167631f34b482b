/*
 * Checks where windows land when shown. The first showing of a top-level window centres it on the
 * primary screen, with each coordinate clamped to zero when the window is larger than the screen.
 * Later showings keep the position the program set. Child widgets and popups keep the geometry
 * they were given.
 */
#include <gtest/gtest.h>

#include "support/modal.h"
#include "widgets/centring.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

QSize screenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

} // namespace

// The expected x is (screen width − width) / 2, or 0 when the window is wider than the screen, and
// y likewise. For example, on a 1920×1080 screen the first case lands at (760, 390). The third
// case is wider but not taller than the screen, so only x clamps while y is centred.
TEST(Centring, FirstShowingCentresOverTheCreationPlaceClampedToZero)
{
    const QSize screen = screenSize();
    const struct {
        QSize size;
        QPoint creation;
        QPoint expected;
    } cases[] = {
        {{400, 300}, {0, 0}, {(screen.width() - 400) / 2, (screen.height() - 300) / 2}},
        {{screen.width() + 200, screen.height() + 100}, {5, 5}, {0, 0}},
        {{screen.width() + 201, 100}, {-40, -30}, {0, (screen.height() - 100) / 2}},
        {{screen.width(), screen.height()}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(QRect(c.creation, c.size));
        window.show();
        EXPECT_EQ(window.pos(), c.expected) << c.size.width() << "x" << c.size.height();
    }
}

TEST(Centring, LaterShowingsKeepThePlaceTheProgramGives)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(200, 100);
    window.show();
    const QPoint centred = window.pos();
    window.hide();
    window.move(-30, -40);
    window.show();
    EXPECT_EQ(window.pos(), QPoint(-30, -40));
    // Makes sure the first showing did move the window, so the equality above shows a kept
    // position.
    EXPECT_NE(centred, QPoint(-30, -40));
}

TEST(Centring, ModalFormShownWithExecIsCentred)
{
    const QSize screen = screenSize();
    QDialog form(nullptr, Qt::FramelessWindowHint);
    form.setFixedSize(392, 466);
    // The place the dialog holds before exec; the position read from within exec must ignore it.
    form.move(-50, 10); // what its creation code set
    QPoint seen;
    testsupport::onNextModal([&](QWidget* w) {
        // Read from inside exec, while the dialog is showing.
        seen = w->pos();
        static_cast<QDialog*>(w)->accept();
    });
    form.exec();
    EXPECT_EQ(seen, QPoint((screen.width() - 392) / 2, (screen.height() - 466) / 2));
}

TEST(Centring, ChildWidgetsAndPopupsAreLeftAlone)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(300, 300);
    QWidget child(&window);
    child.setGeometry(10, 20, 50, 50);
    QWidget popup(nullptr, Qt::Popup);
    popup.setGeometry(7, 9, 30, 30);
    window.show();
    popup.show();
    EXPECT_EQ(child.pos(), QPoint(10, 20));
    // Neither the child inside the shown window nor the popup was moved.
    EXPECT_EQ(popup.pos(), QPoint(7, 9));
}
