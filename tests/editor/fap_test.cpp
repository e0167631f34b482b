#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QThread>
#include <QUrl>

#include <cstdlib>
#include <memory>
#include <set>

#include "editor/boutonplat.h"
#include "editor/fap.h"
#include "editor/tform1.h"
#include "level/cp1252.h"
#include "support/modal.h"
#include "support/workdir.h"

namespace editor {
namespace {

// Every worker of a test has gone before the next test starts.
bool workersPartis() { return QTest::qWaitFor([] { return MoveTimer::vivants() == 0; }, 60000); }

struct AboutBox : ::testing::Test {
    void TearDown() override
    {
        fap.reset();
        EXPECT_TRUE(workersPartis());
    }
    std::unique_ptr<TFap> fap = std::make_unique<TFap>();
};

TEST_F(AboutBox, CreditsAreNineCentredLinesWithTheSecondSeventhAndNinthEmpty)
{
    const QList<QByteArray> lignes = TFap::credits();
    ASSERT_EQ(lignes.size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(lignes[i].isEmpty(), i == 1 || i == 6 || i == 8) << "line " << i + 1;
    EXPECT_EQ(lignes[0], "Torvane-Editeur");
    // Scrambled texts come back as Windows-1252, accents included.
    EXPECT_TRUE(torvane::fromCp1252(lignes[2]).contains(QStringLiteral("réalisé")));

    QStringList attendu;
    for (const QByteArray& l : lignes)
        attendu << torvane::fromCp1252(l);
    EXPECT_EQ(fap->Gen->toPlainText(), attendu.join(QLatin1Char('\n')));
    for (QTextBlock b = fap->Gen->document()->begin(); b.isValid(); b = b.next())
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(AboutBox, LinkIsOurContactAddress)
{
    EXPECT_EQ(TFap::lien(), QStringLiteral("mailto:contact@torvane.example"));
}

struct Pas {
    int haut;       // top of Gen before the step
    int hauteurP1;  // height of the panel
    int attendu;    // top after it
};

TEST_F(AboutBox, DefileRisesOnePixelAndWrapsBelowMinusThePanelHeight)
{
    const Pas cas[] = {
        {161, 161, 160},
        {0, 161, -1},
        {-160, 161, -161},
        {-161, 161, 161}, // wholly above: starts again below
        {-400, 161, 161},
        {-100, 100, 100}, // the panel's height is read at every step
        {-99, 100, -100},
    };
    for (const Pas& p : cas) {
        fap->P1->resize(337, p.hauteurP1);
        fap->Gen->move(0, p.haut);
        Defile(fap->Gen, fap->P1);
        EXPECT_EQ(fap->Gen->y(), p.attendu) << "from " << p.haut << " in a panel of " << p.hauteurP1;
        EXPECT_EQ(fap->Gen->x(), 0);
    }
}

TEST_F(AboutBox, CycleHas323Positions)
{
    fap->Gen->move(0, fap->P1->height());
    std::set<int> vues;
    for (int i = 0; i < 323; ++i) {
        vues.insert(fap->Gen->y());
        Defile(fap->Gen, fap->P1);
    }
    EXPECT_EQ(vues.size(), 323u);
    EXPECT_EQ(*vues.begin(), -161);
    EXPECT_EQ(*vues.rbegin(), 161);
    EXPECT_EQ(fap->Gen->y(), 161); // back at the start
}

TEST_F(AboutBox, ShowingScrollsAndEachShowingRestartsBelowThePanel)
{
    for (int showing = 0; showing < 2; ++showing) {
        fap->show();
        EXPECT_EQ(fap->Gen->y(), 161) << "showing " << showing + 1;
        ASSERT_NE(fap->worker(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fap->Gen->y() <= 158; }, 60000));
        fap->SpeedButton1->click();
        EXPECT_FALSE(fap->isVisible());
        EXPECT_EQ(fap->worker(), nullptr);
        ASSERT_TRUE(workersPartis());
        // Closed, the credits stand still.
        const int arret = fap->Gen->y();
        QTest::qWait(120);
        EXPECT_EQ(fap->Gen->y(), arret);
    }
}

TEST_F(AboutBox, ManyShowingsLeaveNoWorkerBehind)
{
    for (int i = 0; i < 200; ++i) {
        fap->show();
        // Close at different moments of the worker's step: before it has
        // started, while it waits for this thread, during its pause.
        switch (i % 4) {
        case 1: QCoreApplication::processEvents(); break;
        case 2: QThread::msleep(3); break;
        case 3: QTest::qWait(5); break;
        default: break;
        }
        fap->GenClick();
    }
    EXPECT_TRUE(workersPartis());
    EXPECT_EQ(fap->worker(), nullptr);
}

TEST_F(AboutBox, ModalShowingClosesWithFermer)
{
    testsupport::onNextModal([this](QWidget* w) {
        EXPECT_EQ(w, fap.get());
        // Let the credits move under the modal loop before closing.
        EXPECT_TRUE(QTest::qWaitFor([this] { return fap->Gen->y() < 161; }, 60000));
        testsupport::clickButton(w, QStringLiteral("FERMER"));
    });
    fap->exec();
    EXPECT_FALSE(fap->isVisible());
}

// The first yellow row of the first credit line on the screen, in the
// panel's pixels; -1 when none shows.
int premiereLigneJaune(const QImage& panneau)
{
    for (int y = 0; y < panneau.height(); ++y)
        for (int x = 0; x < panneau.width(); ++x) {
            const QColor c = panneau.pixelColor(x, y);
            if (c.red() > 128 && c.green() > 128 && c.blue() < 100)
                return y;
        }
    return -1;
}

// The panel shows the credits from their first line: at every step of the
// cycle where that line lies inside the panel, its letters start where the
// line's top must be, not cut by a scrolled memo.
TEST_F(AboutBox, FirstCreditLineShowsWhole)
{
    fap->show();
    // The steps are taken by hand, from the start of the cycle.
    ASSERT_NE(fap->worker(), nullptr);
    fap->worker()->requestInterruption();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fap.get()));
    fap->raise();
    fap->Gen->move(0, fap->P1->height());

    // Where the first line's letters begin inside the memo: its line in the
    // document's layout, its ascent, and how far the letters rise from the
    // baseline.
    QTextDocument* doc = fap->Gen->document();
    const QTextBlock premier = doc->begin();
    const QTextLine ligne = premier.layout()->lineAt(0);
    const qreal base = doc->documentLayout()->blockBoundingRect(premier).top() + ligne.y() + ligne.ascent();
    const int lettres = QFontMetrics(fap->Gen->font()).tightBoundingRect(premier.text()).top();
    const int encre = qRound(base) + lettres + fap->Gen->viewport()->y();
    ASSERT_GT(encre, 0);

    int haut = fap->Gen->y();
    for (const int position : {130, 80, 30, 0}) {
        SCOPED_TRACE(position);
        for (; haut > position; --haut)
            Defile(fap->Gen, fap->P1);
        ASSERT_EQ(fap->Gen->y(), position);
        const int attendu = position + encre;
        int vu = -1;
        (void)QTest::qWaitFor([&] {
            const QPoint o = fap->P1->mapToGlobal(QPoint(0, 0));
            vu = premiereLigneJaune(
                QGuiApplication::primaryScreen()->grabWindow(0, o.x(), o.y(), 337, 161).toImage());
            return std::abs(vu - attendu) <= 1;
        }, 60000);
        EXPECT_NEAR(vu, attendu, 1);
    }
    fap->GenClick();
}

// Neither Escape nor a close request of the window system closes the box:
// only "FERMER" does.
TEST_F(AboutBox, OnlyFermerClosesTheBox)
{
    bool resteOuverte = false;
    testsupport::onNextModal([this, &resteOuverte](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        fap->close();
        QCoreApplication::processEvents();
        resteOuverte = fap->isVisible() && QApplication::activeModalWidget() == fap.get();
        testsupport::clickButton(w, QStringLiteral("FERMER"));
    });
    fap->exec();
    EXPECT_TRUE(resteOuverte);
    EXPECT_FALSE(fap->isVisible());
    EXPECT_EQ(fap->worker(), nullptr);
}

// Takes the links handed to the desktop instead of opening them.
class Lien : public QObject {
    Q_OBJECT
public:
    QList<QUrl> ouverts;
public Q_SLOTS:
    void ouvre(const QUrl& url) { ouverts << url; }
};

TEST_F(AboutBox, EcrireALAuteurOpensTheDescrambledLink)
{
    Lien lien;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &lien, "ouvre");
    testsupport::clickButton(fap.get(), QStringLiteral("Ecrire à l'auteur"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(lien.ouverts.size(), 1);
    EXPECT_EQ(lien.ouverts[0], QUrl(QStringLiteral("mailto:contact@torvane.example")));
}

TEST_F(AboutBox, Layout)
{
    EXPECT_EQ(fap->size(), QSize(354, 208));
    EXPECT_TRUE(fap->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(fap->P1->geometry(), QRect(8, 8, 337, 161));
    EXPECT_EQ(fap->Gen->parentWidget(), fap->P1);
    EXPECT_EQ(fap->Gen->size(), QSize(337, 161));
    EXPECT_TRUE(fap->Gen->isReadOnly());
    EXPECT_EQ(fap->Gen->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(fap->SpeedButton1->geometry(), QRect(248, 176, 73, 25));
    EXPECT_EQ(fap->SpeedButton2->geometry(), QRect(32, 176, 97, 25));
}

TEST(AboutCommand, OpensTheAboutBoxOverTheEditor)
{
    testsupport::WorkDir dossier;
    for (const char* t : {"Briques.bmp", "sol.bmp", "plafond.bmp"})
        dossier.copyFixture(QStringLiteral("editor/") + QString::fromLatin1(t));
    TForm1 form;
    TFap fap;
    form.Fap = &fap;
    form.show();
    bool ouverte = false;
    testsupport::onNextModal([&](QWidget* w) {
        ouverte = w == &fap;
        testsupport::clickButton(w, QStringLiteral("FERMER"));
    });
    form.SpeedButton4->click();
    EXPECT_TRUE(ouverte);
    EXPECT_TRUE(workersPartis());
}

} // namespace
} // namespace editor

#include "fap_test.moc"

