#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace testsupport {

namespace {
const char* const watcherName = "testsupport.onNextModal";
}

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    auto timer = new QTimer(qApp);
    timer->setObjectName(QString::fromLatin1(watcherName));
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action, timeoutMs] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(w);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

void clickButton(QWidget* dialog, const QString& text)
{
    for (auto* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text().remove(QLatin1Char('&')) == text) {
            b->click();
            return;
        }
    }
}

void cancelModalWatchers()
{
    for (QTimer* t : qApp->findChildren<QTimer*>(QString::fromLatin1(watcherName), Qt::FindDirectChildrenOnly))
        delete t;
}

MessageBoxes::MessageBoxes() : mTimer(new QTimer(qApp))
{
    QObject::connect(mTimer, &QTimer::timeout, mTimer, [texts = mTexts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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
    delete mTimer;
}

} // namespace testsupport
