/*
 * Drives the program's error boxes, guarded slot wrappers, last-resort catch and terminate through
 * the running Qt application. Most cases call recordNextBox before acting. Its hook copies the
 * next QMessageBox's caption, text, icon and buttons into a SeenBox, then clicks OK so the code
 * under test can go on. The cases rely on qApp being a widgets::Application. The first guarded
 * case changes the application title and puts the default back at its end. Each terminate case
 * runs QCoreApplication::exec under a five-second watchdog that exits with code 1, so a loop that
 * never ends fails the case instead of hanging it.
 */
#include <gtest/gtest.h>

#include "level/error.h"
#include "support/escapes.h"
#include "support/modal.h"
#include "widgets/application.h"
#include "widgets/errorbox.h"
#include "widgets/guarded.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

using testsupport::clickButton;
using testsupport::onNextModal;

namespace {

// Gives null when qApp is not a widgets::Application; the first guarded case asserts against that
// before anything calls through it.
widgets::Application* application()
{
    return qobject_cast<widgets::Application*>(qApp);
}

// What the next error box showed; its OK button is clicked.
struct SeenBox {
    // Stays false until the hook meets a QMessageBox, which lets a case tell that no box appeared
    // at all.
    bool shown = false;
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Compared with Ok alone, to show the box offers one button only.
    QMessageBox::StandardButtons buttons;
};

// The handler captures seen by reference, so the SeenBox must outlive the box's appearance. A
// modal that is not a QMessageBox leaves seen untouched and unanswered.
void recordNextBox(SeenBox& seen)
{
    onNextModal([&seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        // Read before the click, since the click closes the box.
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        // Clicking OK lets the exec that showed the box return, so the action under test finishes.
        clickButton(box, QStringLiteral("OK"));
    });
}

} // namespace

// A full stop is added when the last character compares greater than '.'. For example, '/' (0x2F)
// follows '.' (0x2E), so "abc/" becomes "abc/.", while '!' precedes it and "abc!" stays. The digit
// in "fin 9" also follows '.'. An empty message stays empty.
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

// A failing click handler shows its own box at its edge: the same box as
// before, the same button works again, and notify's net is never reached.
TEST(Guarded, ErrorRaisedByAClickHandlerIsShownAndTheButtonWorksAgain)
{
    // ASSERT ends the case here, since every later line calls through application().
    ASSERT_NE(application(), nullptr);
    // A title set for this case shows that the box caption follows the application title; the last
    // line restores the default for later cases.
    application()->setTitle(QStringLiteral("Torvane-Editeur"));
    // Baseline of errors counted by the last-resort catch; unchanged at the end, it shows the
    // guard caught every throw itself.
    const int escaped = application()->escapedErrors();
    QPushButton button;
    int clicks = 0;
    // Selects what the handler throws on its next click; changed between clicks.
    enum { ours, standard, none } raise = ours;
    // guarded catches the lambda's exception inside the slot. The button is the context object, so
    // the connection ends with the button.
    QObject::connect(&button, &QPushButton::clicked, &button, widgets::guarded([&] {
        ++clicks;
        if (raise == standard)
            throw std::runtime_error("bad_alloc de test");
        if (raise == ours)
            throw torvane::Error(QStringLiteral("Cannot open file \"x.bmp\". No such file or directory"));
    }));
    button.show();

    SeenBox seen;
    recordNextBox(seen);
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, QStringLiteral("Torvane-Editeur"));
    // The message ends in 'y', which sorts after '.', so the shown text gains a full stop.
    EXPECT_EQ(seen.text, QStringLiteral("Cannot open file \"x.bmp\". No such file or directory."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // The next click reaches the handler again; other exceptions are shown too.
    raise = standard;
    // Cleared so the second box's fields are checked afresh, not left over from the first.
    seen = {};
    recordNextBox(seen);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Two calls although the first one threw: the connection survived the exception.
    EXPECT_EQ(clicks, 2);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, QStringLiteral("bad_alloc de test."));

    // A click that fails nothing shows nothing.
    raise = none;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 3);
    // A click that throws opens no box, and no hook was armed to answer one.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(application()->escapedErrors(), escaped);
    application()->setTitle(QStringLiteral("Torvane"));
}

namespace {

// Handlers of a form: the guarded method takes the signal's first arguments
// only, or none of them.
class Form : public QObject {
public:
    // Every text the edit emitted, including the one whose handler threw.
    std::vector<QString> texts;
    std::vector<int> positions;
    int changes = 0;
    // Takes the signal's one argument and throws on the second keystroke's text.
    void textEdited(const QString& text)
    {
        texts.push_back(text);
        if (text == QStringLiteral("ab"))
            throw torvane::Error(QStringLiteral("Refusé"));
    }
    // Takes no argument although it is connected to textEdited, which passes one; guarded drops
    // the extra arguments.
    void changed() { ++changes; }
};

} // namespace

TEST(Guarded, MethodsReceiveTheSignalsArgumentsTheyTake)
{
    const int escaped = application()->escapedErrors();
    Form form;
    QLineEdit edit;
    // Two guarded slots on one signal, connected in this order, so each emission calls textEdited
    // before changed.
    QObject::connect(&edit, &QLineEdit::textEdited, &form, widgets::guarded(&form, &Form::textEdited));
    QObject::connect(&edit, &QLineEdit::textEdited, &form, widgets::guarded(&form, &Form::changed));
    // cursorPositionChanged carries the old and new positions; the lambda takes both and keeps the
    // new one.
    QObject::connect(&edit, &QLineEdit::cursorPositionChanged, &form,
                     widgets::guarded([&form](int, int now) { form.positions.push_back(now); }));
    edit.show();

    SeenBox seen;
    recordNextBox(seen);
    // Three keystrokes emit "a", "ab" and "abc". The second makes textEdited throw, and the armed
    // hook answers its box.
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, QStringLiteral("Refusé."));
    // The failing slot ends there; the others of the same emission still run.
    EXPECT_EQ(form.texts, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("ab"),
                                                QStringLiteral("abc")}));
    // changed ran for all three emissions, including the one whose earlier slot threw.
    EXPECT_EQ(form.changes, 3);
    // The cursor position after each keystroke: 1, 2, 3.
    EXPECT_EQ(form.positions, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(application()->escapedErrors(), escaped);
}

// For the edges that are not connections: event overrides, filters, the
// creation handlers, the cadencer.
TEST(Guarded, RunningAHandlerReportsWhatItRaised)
{
    // failure holds the message the handler's exception carries, or nullopt when it throws
    // nothing.
    const struct {
        const char* what;
        std::function<void()> handler;
        std::optional<QString> failure;
    } cases[] = {
        {"ours", [] { throw torvane::Error(QStringLiteral("File not found")); }, QStringLiteral("File not found")},
        {"standard", [] { throw std::out_of_range("indice hors limites"); }, QStringLiteral("indice hors limites")},
        {"none", [] {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // failureOf runs the handler and reports the exception's message, for the program's own
        // error type and a standard exception alike.
        EXPECT_EQ(widgets::failureOf(c.handler), c.failure);

        SeenBox seen;
        // Armed only for a case that throws, the one kind where a box should appear.
        if (c.failure)
            recordNextBox(seen);
        // runGuarded gives true when the handler finished and false when it threw and its box was
        // shown.
        EXPECT_EQ(widgets::runGuarded(c.handler), !c.failure);
        EXPECT_EQ(seen.shown, bool(c.failure));
        if (c.failure) {
            EXPECT_EQ(seen.caption, QStringLiteral("Torvane"));
            // The box text is the failure passed through texteErreur, so the same full-stop rule
            // applies.
            EXPECT_EQ(seen.text, widgets::texteErreur(*c.failure));
            EXPECT_EQ(seen.icon, QMessageBox::Critical);
        }
    }
}

// The last net: an error that a handler let through still gets its box and
// the program goes on, but it is counted and told on stderr.
TEST(ErrorBox, ErrorEscapingToTheEventDispatchIsShownCountedAndLogged)
{
    // Told before the throw, so the one escape this case causes is expected.
    testsupport::expectEscapedErrors(1);
    const int escaped = application()->escapedErrors();
    SeenBox seen;
    recordNextBox(seen);
    bool after = false;
    // Stderr is captured across the loop run so the dispatch log can be searched afterwards.
    testing::internal::CaptureStderr();
    // An unguarded throw from a queued call reaches the catch at event dispatch.
    QTimer::singleShot(0, qApp, [] { throw torvane::Error(QStringLiteral("Tick en panne")); });
    // A later timer shows that the loop kept running after the escape.
    QTimer::singleShot(20, qApp, [&after] { after = true; });
    // Waits, at most 60 seconds, until the box was answered and the later timer fired.
    const bool done = QTest::qWaitFor([&] { return seen.shown && after; }, 60000);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(done);
    EXPECT_EQ(seen.text, QStringLiteral("Tick en panne."));
    EXPECT_EQ(application()->escapedErrors(), escaped + 1);
    // The log marks the error as having crossed Qt's dispatch and carries both its message and the
    // event type.
    EXPECT_NE(log.find("crossed Qt"), std::string::npos) << log;
    EXPECT_NE(log.find("Tick en panne"), std::string::npos) << log;
    EXPECT_NE(log.find("event MetaCall"), std::string::npos) << log; // the lambda's posted call
}

// montreErreur shows a message caught by its caller in the same box as guarded failures: caption,
// added full stop and icon.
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

// Counts close events so a case can tell whether terminate closed any window.
class CountsCloses : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        // Passing the event on keeps the base class's close handling.
        QWidget::closeEvent(event);
    }
};

} // namespace

// terminate is called from inside the running loop. exec must give 0, not the watchdog's 1, and
// the window must be neither closed nor hidden.
TEST(Terminate, EndsTheLoopWithoutClosingWindows)
{
    CountsCloses window;
    window.show();
    QTimer::singleShot(0, qApp, [] { application()->terminate(); });
    QTimer watchdog;
    bool timedOut = false;
    // If terminate never ends the loop, the watchdog marks timedOut and exits with 1, so the case
    // fails rather than hangs.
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
    // Called before exec starts; the loop must end at once, before the 200 ms timer can fire.
    application()->terminate();
    QTimer::singleShot(200, &scope, [&] { ranLater = true; });
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(ranLater);
}

// terminate is called while a box's exec runs inside the main loop; both loops must end and exec
// must give 0.
TEST(Terminate, EndsAModalLoopOpenAtThatMoment)
{
    // The hook fires once the box shows, so terminate runs inside the nested modal loop.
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
