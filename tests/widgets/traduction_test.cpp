/*
 * Checks that once the French translation is installed, a message box's standard buttons carry
 * French texts.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "widgets/traduction.h"

// The programs speak French, Qt's standard buttons included.
TEST(Traduction, StandardButtonsSpeakFrench)
{
    widgets::installeTraductionFrancaise();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Editeur"),
                    QStringLiteral("Enregistrer les modifications ?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // A button text may hold an ampersand marking its shortcut key, so it is removed before
    // comparing.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Oui"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Annuler"));
}
