/*
 * Drives and polices modal dialogs in tests. onNextModal polls every 10 ms for a visible active
 * modal widget and runs an answer on it inside an Answering scope. The single Watchdog polls every
 * 100 ms and gives up on a dialog left on top past its deadline with no answer running, naming
 * where the last answer was set. giveUp fails the case and closes the dialog, and MessageBoxes
 * accepts message boxes while it lives. Watcher timers are children of qApp with one object name,
 * which is how cancelModalWatchers finds them.
 */
#include "support/modal.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <utility>

namespace testsupport {

namespace {
// Object name shared by onNextModal's timers and cancelModalWatchers' search.
const char* const watcherName = "testsupport.onNextModal";

std::string place(const std::source_location& where)
{
    std::string file = where.file_name();
    if (const auto slash = file.find("/tests/"); slash != std::string::npos)
        file.erase(0, slash + 1);
    return file + ':' + std::to_string(where.line());
}

// The dialogs answers are running on, and the last answer each had.
struct Answer {
    // Answering scopes alive on the dialog; nested answers each add one.
    int running = 0;
    std::string where;
};

class Watchdog : public QObject {
public:
    // Parented to qApp, so the application deletes it, and the destructor then clears instance.
    explicit Watchdog(int deadlineMs) : QObject(qApp), mDeadlineMs(deadlineMs)
    {
        mTimer.setInterval(100);
        connect(&mTimer, &QTimer::timeout, this, [this] { look(); });
        mTimer.start();
    }

    void begin(QWidget* dialog, const std::source_location& where)
    {
        Answer& a = answer(dialog);
        ++a.running;
        a.where = place(where);
    }

    void end(QWidget* dialog)
    {
        const auto it = mAnswers.find(dialog);
        if (it == mAnswers.end())
            return;
        --it->second.running;
        // An answer that closed its dialog is done with it.
        if (!dialog->isVisible())
            it->second.where.clear();
        // Ending an answer on the dialog on top restarts its clock, so the deadline counts from
        // the answer's end.
        if (dialog == mTop)
            mSince.start();
    }

    ~Watchdog() override { instance = nullptr; }

    int setDeadline(int ms) { return std::exchange(mDeadlineMs, ms); }

    static Watchdog* instance;

private:
    Answer& answer(QWidget* dialog)
    {
        // The first time a dialog is seen, its entry is tied to its lifetime and its Hide events
        // are watched.
        auto [it, added] = mAnswers.try_emplace(dialog);
        if (added) {
            // Erased on destroyed, so a later widget at the same address starts with a fresh
            // entry.
            connect(dialog, &QObject::destroyed, this, [this, dialog] { mAnswers.erase(dialog); });
            dialog->installEventFilter(this);
        }
        return it->second;
    }

    // A dialog shown again is a new question: what answered it last time
    // does not count.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A hide while an answer runs keeps the place; end() clears it then if the dialog is no
        // longer visible.
        if (event->type() == QEvent::Hide)
            if (const auto it = mAnswers.find(static_cast<QWidget*>(watched)); it != mAnswers.end() && it->second.running == 0)
                it->second.where.clear();
        // Only observes; the event always goes on to the dialog.
        return false;
    }

    void look()
    {
        QWidget* w = QApplication::activeModalWidget();
        // With no visible modal widget mTop resets, so a dialog shown again later starts a new
        // stretch.
        if (!w || !w->isVisible()) {
            mTop = nullptr;
            return;
        }
        // Each stretch a dialog spends on top has its own clock.
        if (w != mTop) {
            mTop = w;
            mSince.start();
        }
        const auto it = mAnswers.find(w);
        if (it != mAnswers.end() && it->second.running > 0)
            return;
        // With the default 30000 ms, a dialog unanswered on top for 30 s is given up on at the
        // next look, within 100 ms.
        if (mSince.elapsed() < mDeadlineMs)
            return;
        const std::string seconds = QString::number(mDeadlineMs / 1000.0).toStdString() + " s";
        // Reset before giveUp, so if the dialog stays on top, the next look starts a new clock
        // instead of failing again at once.
        mTop = nullptr;
        // No entry, or an empty place, means no answer ran or the last one closed the dialog;
        // otherwise the message names where the last answer was set.
        giveUp(w, it == mAnswers.end() || it->second.where.empty()
                ? "open for " + seconds + " and nothing answered it (no watcher was waiting for a dialog)"
                : "still open " + seconds + " after the answer set at " + it->second.where
                    + " (an answer that does not close it, and none came after)");
    }

    int mDeadlineMs;
    QTimer mTimer;
    QPointer<QWidget> mTop;
    QElapsedTimer mSince;
    std::map<const QWidget*, Answer> mAnswers;
};

Watchdog* Watchdog::instance = nullptr;
} // namespace

std::string describe(const QWidget* dialog)
{
    return std::string(dialog->metaObject()->className()) + " \"" + dialog->windowTitle().toStdString() + '"';
}

void giveUp(QWidget* dialog, const std::string& expected)
{
    ADD_FAILURE() << "modal dialog " << describe(dialog) << ": " << expected << "; closing it";
    // reject makes a QDialog's exec() return; other widgets get a close request.
    if (auto* d = qobject_cast<QDialog*>(dialog))
        d->reject();
    else
        dialog->close();
    // Forms that close only by their own buttons ignore both.
    if (dialog->isVisible())
        dialog->hide();
}

Answering::Answering(QWidget* dialog, std::source_location where) : mDialog(dialog)
{
    if (Watchdog::instance)
        Watchdog::instance->begin(dialog, where);
}

Answering::~Answering()
{
    if (Watchdog::instance)
        Watchdog::instance->end(mDialog);
}

void watchModalDialogs(int deadlineMs)
{
    // Only the first call creates the watchdog; later calls leave its deadline unchanged.
    if (!Watchdog::instance)
        Watchdog::instance = new Watchdog(deadlineMs);
}

int setModalDeadline(int deadlineMs)
{
    watchModalDialogs(deadlineMs);
    // On the first call the watchdog is created with deadlineMs already, so the value returned
    // then equals deadlineMs.
    return Watchdog::instance->setDeadline(deadlineMs);
}

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs, std::source_location where)
{
    auto timer = new QTimer(qApp);
    timer->setObjectName(QString::fromLatin1(watcherName));
    // Shared, so every copy of the lambda sees the same start time.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action, timeoutMs, where] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            // Stopped and scheduled for deletion before the action, so an action that spins an
            // event loop cannot fire this watcher again.
            timer->stop();
            timer->deleteLater();
            Answering answering(w, where);
            action(w);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog came within " << QString::number(timeoutMs / 1000.0).toStdString() << " s for the watcher set at "
                          << place(where);
        }
    });
    timer->start(10);
}

void clickButton(QWidget* dialog, const QString& text)
{
    QStringList seen;
    for (auto* b : dialog->findChildren<QAbstractButton*>()) {
        // Mnemonic ampersands are stripped before comparing, so "&Save" matches "Save".
        const QString caption = b->text().remove(QLatin1Char('&'));
        if (caption == text) {
            b->click();
            return;
        }
        seen << QLatin1Char('"') + caption + QLatin1Char('"');
    }
    // `seen` holds every button's caption, since the loop returns on a match.
    giveUp(dialog, "no button \"" + text.toStdString() + "\" to click (its buttons: "
            + seen.join(QStringLiteral(", ")).toStdString() + ')');
}

void cancelModalWatchers()
{
    // Only direct children of qApp with the watcher name; delete stops them at once, where
    // deleteLater would leave them another event loop turn.
    for (QTimer* t : qApp->findChildren<QTimer*>(QString::fromLatin1(watcherName), Qt::FindDirectChildrenOnly))
        delete t;
}

MessageBoxes::MessageBoxes() : mTimer(new QTimer(qApp))
{
    // The lambda copies the shared list pointer, so it appends to the list texts() returns.
    QObject::connect(mTimer, &QTimer::timeout, mTimer, [texts = mTexts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The property marks a box already taken, so a box still visible on the next tick after
        // accept is not counted twice.
        if (box && box->isVisible() && !box->property("testsupport.answered").toBool()) {
            box->setProperty("testsupport.answered", true);
            texts->append(box->text());
            box->accept();
        }
    });
    mTimer->start(10);
}

MessageBoxes::~MessageBoxes()
{
    // Deleting the timer stops the answering; the texts stay readable while the object lives.
    delete mTimer;
}

} // namespace testsupport
