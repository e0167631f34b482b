#include <gtest/gtest.h>

#include "level/error.h"
#include "support/modal.h"
#include "widgets/application.h"
#include "widgets/errorbox.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using testsupport::clickButton;
using testsupport::onNextModal;

namespace {

widgets::Application* application()
{
    return qobject_cast<widgets::Application*>(qApp);
}

// What the next error box showed; its OK button is clicked.
struct SeenBox {
    bool shown = false;
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

void recordNextBox(SeenBox& seen)
{
    onNextModal([&seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        clickButton(box, QStringLiteral("OK"));
    });
}

} // namespace

TEST(ErrorBox, AppendsAFullStopWhenTheLastCharacterSortsAfterIt)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"abc", "abc."},
        {"abc.", "abc."},
        {"abc!", "abc!"},   // '!' < '.'
        {"abc)", "abc)"},   // ')' < '.'
        {"abc,", "abc,"},   // ',' < '.'
        {"abc/", "abc/."},  // '/' > '.'
        {"fin 9", "fin 9."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widgets::texteErreur(QString::fromUtf8(c.message)).toStdString(), c.shown)
            << '"' << c.message << '"';
    // A letter beyond ASCII sorts after "." too.
    EXPECT_EQ(widgets::texteErreur(QStringLiteral("Fichier protégé")), QStringLiteral("Fichier protégé."));
}

TEST(ErrorBox, ErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    ASSERT_NE(application(), nullptr);
    application()->setTitle(QStringLiteral("Torvane-Editeur"));
    QPushButton button;
    int clicks = 0;
    bool throwStd = false;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        if (throwStd)
            throw std::runtime_error("bad_alloc de test");
        throw torvane::Error(QStringLiteral("Cannot open file \"x.bmp\". No such file or directory"));
    });
    button.show();

    SeenBox seen;
    recordNextBox(seen);
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, QStringLiteral("Torvane-Editeur"));
    EXPECT_EQ(seen.text, QStringLiteral("Cannot open file \"x.bmp\". No such file or directory."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // The next event is handled as usual, and other exceptions are shown too.
    throwStd = true;
    seen = {};
    recordNextBox(seen);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, QStringLiteral("bad_alloc de test."));
    application()->setTitle(QStringLiteral("Torvane"));
}

TEST(ErrorBox, ErrorFromATimerInTheEventLoopIsShown)
{
    SeenBox seen;
    recordNextBox(seen);
    bool after = false;
    QTimer::singleShot(0, qApp, [] { throw torvane::Error(QStringLiteral("Tick en panne")); });
    QTimer::singleShot(20, qApp, [&after] { after = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.shown && after; }, 60000));
    EXPECT_EQ(seen.text, QStringLiteral("Tick en panne."));
}

TEST(ErrorBox, MontreErreurShowsTheSameBox)
{
    SeenBox seen;
    recordNextBox(seen);
    widgets::montreErreur(QStringLiteral("Erreur attrapée par l'appelant"));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, QStringLiteral("Torvane"));
    EXPECT_EQ(seen.text, QStringLiteral("Erreur attrapée par l'appelant."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

namespace {

class CountsCloses : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

} // namespace

TEST(Terminate, EndsTheLoopWithoutClosingWindows)
{
    CountsCloses window;
    window.show();
    QTimer::singleShot(0, qApp, [] { application()->terminate(); });
    QTimer watchdog;
    bool timedOut = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] { timedOut = true; QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(application()->terminated());
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(window.isVisible());
}

TEST(Terminate, AskedBeforeTheLoopStartsEndsItAtOnce)
{
    // As a creation handler does when its first dialog is cancelled.
    bool ranLater = false;
    QObject scope; // the timer must not outlive this test
    application()->terminate();
    QTimer::singleShot(200, &scope, [&] { ranLater = true; });
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(ranLater);
}

TEST(Terminate, EndsAModalLoopOpenAtThatMoment)
{
    onNextModal([](QWidget*) { application()->terminate(); });
    QTimer::singleShot(0, qApp, [] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("t"));
        box.exec();
    });
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}
