// Qt's own dialogs speak the users' language: the standard buttons of a message box read "Sim"
// and "Não", as every question of the program asks them.
#include "common/ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "common/ui/qt_interaction.h"

using namespace vel;

namespace {

QString shown(QAbstractButton* button) {
    return button ? button->text().remove(QLatin1Char('&')) : QString();
}

TEST(QtTranslations, StandardButtonsReadPortuguese) {
    ASSERT_TRUE(installQtTranslations(*qApp));
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(QStringLiteral("DESEJA CONTINUAR ?"), QString(), Icon::Question, Buttons::YesNo);
    EXPECT_EQ(shown(box->button(QMessageBox::Yes)), QStringLiteral("Sim"));
    EXPECT_EQ(shown(box->button(QMessageBox::No)), QStringLiteral("Não"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(shown(buttons.button(QDialogButtonBox::Cancel)), QStringLiteral("Cancelar"));
}

}  // namespace
