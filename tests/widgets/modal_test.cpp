// The tests' own watch over modal dialogs: a dialog nothing closes fails its
// case and is closed, so one hang never stops the suite.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "support/modal.h"

namespace {

using testsupport::onNextModal;

// A form that closes only by its own buttons, as the game's question does.
class ParSesBoutons : public QDialog {
public:
    // Titled "Question", which the failure messages quote; its one button accepts, so a click on
    // "VALIDER" is the only way it closes by itself.
    ParSesBoutons()
    {
        setWindowTitle(QStringLiteral("Question"));
        auto* valider = new QPushButton(QStringLiteral("VALIDER"), this);
        connect(valider, &QPushButton::clicked, this, &QDialog::accept);
    }
    // Empty, so Escape and the close box leave the form open; the cases still expect it Rejected
    // and hidden, so the watch closes it without going through reject().
    void reject() override {}
};

struct ShortDeadline : ::testing::Test {
    // setModalDeadline returns the deadline it replaces, in milliseconds as the 0.3 s messages
    // show; the destructor puts it back so later tests keep theirs.
    ShortDeadline() : mBefore(testsupport::setModalDeadline(300)) {}
    ~ShortDeadline() override { testsupport::setModalDeadline(mBefore); }
    int mBefore;
};

TEST_F(ShortDeadline, ADialogNothingClosesFailsNamedAndCloses)
{
    // make builds the dialog; arm sets an answer, or none, before it opens; failure is a substring
    // of the one failure expected.
    const struct {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<void()> arm;
        const char* failure;
    } cases[] = {
        {"nothing answers",
            [] {
                auto d = std::make_unique<QDialog>();
                d->setWindowTitle(QStringLiteral("Personne"));
                return d;
            },
            [] {}, "QDialog \"Personne\": open for 0.3 s and nothing answered it"},
        {"a form that ignores Escape and the close box", [] { return std::make_unique<ParSesBoutons>(); }, [] {},
            "Question\": open for 0.3 s"},
        {"a button text that matches nothing",
            [] {
                auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Torvane"),
                    QStringLiteral("Erreur"), QMessageBox::Ok);
                return std::unique_ptr<QDialog>(std::move(box));
            },
            [] { onNextModal([](QWidget* w) { testsupport::clickButton(w, QStringLiteral("Valider")); }); },
            "QMessageBox \"Torvane\": no button \"Valider\" to click (its buttons: \"OK\")"},
        {"an answer that leaves it open", [] { return std::make_unique<ParSesBoutons>(); },
            [] { onNextModal([](QWidget* w) { testsupport::clickButton(w, QStringLiteral("Annuler")); }); },
            "no button \"Annuler\" to click (its buttons: \"VALIDER\")"},
        {"an answer that does nothing", [] { return std::make_unique<ParSesBoutons>(); },
            [] { onNextModal([](QWidget*) {}); }, "still open 0.3 s after the answer set at tests/widgets/modal_test.cpp:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = c.make();
        // Starts at -1, which no exec result equals, so the Rejected check fails if exec did not
        // run.
        int result = -1;
        // Exactly one nonfatal failure containing c.failure must arise; arming inside the block
        // ties each answer to this case's exec.
        EXPECT_NONFATAL_FAILURE(
            {
                c.arm();
                result = dialog->exec();
            },
            c.failure);
        // Whatever the case, the watch ends the dialog as Rejected and hides it.
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
    }
}

// The same form opened again after an answer closed it: nothing answers the
// second showing.
TEST_F(ShortDeadline, ADialogShownAgainIsANewQuestion)
{
    ParSesBoutons question;
    // The answer serves one showing: the second exec below finds none and fails after the
    // deadline.
    onNextModal([](QWidget* w) { testsupport::clickButton(w, QStringLiteral("VALIDER")); });
    EXPECT_EQ(question.exec(), QDialog::Accepted);
    EXPECT_NONFATAL_FAILURE(question.exec(), "Question\": open for 0.3 s and nothing answered it");
}

// The 200 gives this watcher its own wait in milliseconds; qWait keeps the event loop running past
// it while no dialog opens.
TEST_F(ShortDeadline, AWatcherWhoseDialogNeverComesFailsNamingItsLine)
{
    EXPECT_NONFATAL_FAILURE(
        {
            onNextModal([](QWidget*) {}, 200);
            QTest::qWait(700);
        },
        "no modal dialog came within 0.2 s for the watcher set at tests/widgets/modal_test.cpp:");
}

// An answer may take longer than the deadline; a dialog it opens that nothing
// answers is still closed meanwhile.
TEST_F(ShortDeadline, AnAnswerRunningIsLeftAloneButNotWhatItOpens)
{
    ParSesBoutons question;
    bool nestedClosed = false;
    onNextModal([&](QWidget* w) {
        // Outlasts the 0.3 s deadline while the outer form is open, so closing it then would show.
        QTest::qWait(700);
        EXPECT_NONFATAL_FAILURE(
            {
                QDialog inner;
                inner.setWindowTitle(QStringLiteral("Dedans"));
                nestedClosed = inner.exec() == QDialog::Rejected;
            },
            "QDialog \"Dedans\": open for 0.3 s and nothing answered it");
        // Still visible: the watch left the form alone while its answer ran, yet closed the inner
        // dialog.
        EXPECT_TRUE(w->isVisible());
        testsupport::clickButton(w, QStringLiteral("VALIDER"));
    });
    EXPECT_EQ(question.exec(), QDialog::Accepted);
    EXPECT_TRUE(nestedClosed);
}

} // namespace
