/*
 * Stores each widget's hint as a dynamic property and updates a help label on mouse moves. Each
 * watched control maps to one text-producing rule, and the event filter installed on it runs that
 * rule on every move.
 */
#include "widgets/hinthelp.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>


namespace widgets {

namespace {

constexpr const char* kHint = "torvane_hint";

} // namespace

void setHint(QWidget* control, const QString& hint)
{
    control->setProperty(kHint, hint);
}

QString hint(const QWidget* control)
{
    return control->property(kHint).toString();
}

HintHelp::HintHelp(QLabel* label, QObject* parent) : QObject(parent), mLabel(label) {}

void HintHelp::showHint(QWidget* control)
{
    QPointer<QWidget> guard(control);
    // Through the QPointer the rule gives an empty text once the control is gone.
    watch(control, [guard] { return guard ? hint(guard) : QString(); });
}

void HintHelp::showText(QWidget* control, const QString& sentence)
{
    watch(control, [sentence] { return sentence; });
}

void HintHelp::showText(QWidget* control, std::function<QString()> text)
{
    watch(control, std::move(text));
}

void HintHelp::watch(QWidget* control, std::function<QString()> text)
{
    // Only the first watch of a control connects its destruction, which erases the rule, and
    // installs the filter; later calls just replace the rule.
    if (!mRules.count(control)) {
        QObject::connect(control, &QObject::destroyed, this,
                         [this, control] { mRules.erase(control); });
        control->installEventFilter(this);
    }
    mRules[control] = std::move(text);
    control->setMouseTracking(true);
}

bool HintHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && mLabel) {
        auto* control = static_cast<QWidget*>(watched);
        auto* move = static_cast<QMouseEvent*>(event);
        // A move passed up from a child that ignored it is not over our area.
        if (!control->childAt(move->position().toPoint())) {
            if (auto rule = mRules.find(control); rule != mRules.end())
                mLabel->setText(rule->second());
        }
    }
    // Returning false lets the control still receive every event itself.
    return false;
}

} // namespace widgets
