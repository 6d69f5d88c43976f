#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <optional>

#include "common/db/record_set.h"
#include "common/program_exit.h"
#include "support/small_company.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

namespace vel {
class ABERTURA_SENHA;
}

namespace vel::test {

// One installation (cRSS 1, its company and records), the registry rows of the shell's screens,
// the module's version record equal to the program's (18.0.30), a pinned clock and the screens
// registered by name, as the program has them at start-up.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static QDateTime fixedNow() { return {QDate(2024, 5, 10), QTime(10, 0, 0)}; }
    static QString computer();

    // A user with a login account, under the code given or the next free one; answers its code.
    qint64 addUser(const QString& login, const QString& password, const QString& pSped = QStringLiteral("S"),
                   const QString& name = QStringLiteral("USUARIO DE TESTE"),
                   std::optional<qint64> code = std::nullopt);
    void setSecurity(const QString& ctrlPc, const QString& ctrlVs,
                     std::optional<int> validityDays = std::nullopt);
    void setModuleVersion(int major, int minor, int revision);
    // This computer as a registered workstation of the given use type; answers its code.
    qint64 addWorkstation(int useType = 0);
    // A file of the workstation's installation file (VELDRANO18_INSTALACAO.INI), with cRSS = 1.
    void writeInstallationFile(const QString& extraLines = {});

    // A new login screen, shown; the user and password typed key by key, then "OK" clicked.
    ABERTURA_SENHA* newLogin();
    void typeLogin(ABERTURA_SENHA* login, const QString& user, const QString& password);
    void clickOk(ABERTURA_SENHA* login);

    // Open access rows (SIT_REG 'E') of a user.
    qint64 openRows(qint64 cus);

    // The last screen opened modally, and the one before.
    QWidget* lastModal() const;
    void deletePending();

    TestInteraction& shown() const { return interaction(); }
};

template <class W>
W* child(QWidget* w, const QString& name) {
    W* found = w->findChild<W*>(name);
    EXPECT_NE(found, nullptr) << qPrintable(name);
    return found;
}

}  // namespace vel::test
