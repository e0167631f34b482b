#include <gtest/gtest.h>

#include "widgets/hinthelp.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using widgets::HintHelp;

namespace {

void moveOver(QWidget* w, QPoint at = {2, 2})
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

TEST(HintHelp, LabelShowsWhatTheRuleOfTheControlUnderTheMouseGives)
{
    QWidget window;
    window.resize(400, 300);
    QLabel help(&window);
    help.setGeometry(300, 0, 100, 50);
    QPushButton quit(&window);
    quit.setGeometry(0, 0, 40, 40);
    QLabel legend(&window); // carries no rule: it ignores moves, which go up to the window
    legend.setGeometry(0, 100, 80, 20);
    QWidget map(&window);
    map.setGeometry(100, 100, 100, 100);
    window.show();

    HintHelp hints(&help);
    widgets::setHint(&quit, QStringLiteral("Cliquez pour quitter Torvane-Editeur"));
    hints.showHint(&quit);
    hints.showText(&window, QStringLiteral("Survolez l'un des éléments de la page pour une aide contextuelle."));
    bool mapActive = false;
    hints.showText(&map, [&] { return mapActive ? QString() : QStringLiteral("Trouve le plan"); });

    EXPECT_TRUE(quit.hasMouseTracking());
    EXPECT_TRUE(window.hasMouseTracking());
    EXPECT_TRUE(quit.toolTip().isEmpty());

    moveOver(&quit);
    EXPECT_EQ(help.text(), QStringLiteral("Cliquez pour quitter Torvane-Editeur"));
    moveOver(&window, {250, 250});
    EXPECT_EQ(help.text(), QStringLiteral("Survolez l'un des éléments de la page pour une aide contextuelle."));

    moveOver(&map);
    EXPECT_EQ(help.text(), QStringLiteral("Trouve le plan"));
    mapActive = true; // read at each move
    moveOver(&map);
    EXPECT_EQ(help.text(), QString());

    // Over a child without a rule the text stays: the window's own rule is
    // for its background only.
    moveOver(&legend);
    EXPECT_EQ(help.text(), QString());

    // A hint changed later shows at the next move.
    widgets::setHint(&quit, QStringLiteral("Autre"));
    moveOver(&quit);
    EXPECT_EQ(help.text(), QStringLiteral("Autre"));
    EXPECT_EQ(widgets::hint(&quit), QStringLiteral("Autre"));
}

TEST(HintHelp, ControlDestroyedBeforeTheHelpIsForgotten)
{
    QWidget window;
    QLabel help(&window);
    HintHelp hints(&help);
    {
        QLabel piece(&window);
        widgets::setHint(&piece, QStringLiteral("Mur"));
        hints.showHint(&piece);
    }
    auto* again = new QLabel(&window); // may reuse the address
    moveOver(again);
    EXPECT_EQ(help.text(), QString());
    delete again;
}
