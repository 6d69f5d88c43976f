#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <optional>

#include "common/db/record_set.h"
#include "common/program_exit.h"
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
    static const char* company() { return "COMERCIAL TESTE LTDA"; }

    // A user with a login account; answers its code.
    int addUser(const QString& login, const QString& password, const QString& pSped = QStringLiteral("S"),
                const QString& name = QStringLiteral("USUARIO DE TESTE"));
    void setSecurity(const QString& ctrlPc, const QString& ctrlVs,
                     std::optional<int> validityDays = std::nullopt);
    void setModuleVersion(int major, int minor, int revision);
    // This computer as a registered workstation of the given use type; answers its code.
    int addWorkstation(int useType = 0);
    // A file of the workstation's installation file (VELDRANO18_INSTALACAO.INI), with cRSS = 1.
    void writeInstallationFile(const QString& extraLines = {});

    // A new login screen, shown; the user and password typed key by key, then "OK" clicked.
    ABERTURA_SENHA* newLogin();
    void typeLogin(ABERTURA_SENHA* login, const QString& user, const QString& password);
    void clickOk(ABERTURA_SENHA* login);

    // Open access rows (SIT_REG 'E') of a user.
    int openRows(int cus);
    db::RecordSet rows(const QString& logical, const QString& sql, const db::Params& params = {});
    int count(const QString& logical, const QString& sql, const db::Params& params = {});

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
