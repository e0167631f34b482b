#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class QWidget;

namespace widgets {

// A control's hint: a text kept on the widget for the help label. It is not
// a tooltip; ordinary tooltips (QWidget::setToolTip) are set only where a
// program keeps them.
void setHint(QWidget* control, const QString& hint);
QString hint(const QWidget* control);

// Shows texts in a help label as the mouse moves over watched controls. A
// control's rule runs on each mouse move over its own area, not over a child
// control lying on it: what such a child does (or not) decides. Watching a
// control turns its mouse tracking on. The label's text stays until a rule
// changes it.
class HintHelp : public QObject {
public:
    explicit HintHelp(QLabel* label, QObject* parent = nullptr);

    // The label takes the control's own hint (read at each move).
    void showHint(QWidget* control);
    // The label takes the fixed sentence.
    void showText(QWidget* control, const QString& sentence);
    // The label takes what `text` gives at that moment.
    void showText(QWidget* control, std::function<QString()> text);

    QLabel* label() const { return mLabel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* control, std::function<QString()> text);

    QPointer<QLabel> mLabel;
    std::map<const QObject*, std::function<QString()>> mRules;
};

} // namespace widgets
