#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

#include "common/db/database.h"
#include "common/refusal.h"
#include "rules/validation_context.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

namespace vel {
// Readable refusals in the failure messages of the comparisons.
inline void PrintTo(const Refusal& r, std::ostream* os) {
    *os << "{\"" << r.message.toStdString() << "\", title \"" << r.title.toStdString() << "\", icon "
        << static_cast<int>(r.icon) << "}";
}
}  // namespace vel

// What the database rules tests share: the tables they fill, emptied before each test, the
// connection the rules read on, and the login context the validators are given.
namespace vel::rules_test {

inline void sql(const QString& statement, const db::Params& params = {}) {
    test::testDb().exec(QStringLiteral("VELDRANO"), statement, params);
}
inline void confvel(const QString& statement, const db::Params& params = {}) {
    test::testDb().exec(QStringLiteral("CONFVEL"), statement, params);
}

inline const QString kTitle = QStringLiteral("Erro de Validação - Anote o Erro .: ");

// Installation 1 on its working day, 20/03/2024.
inline const ValidationContext kContext{1, QDate(2024, 3, 20)};

// A refusal as the rules answer it.
inline Check refused(const QString& text, const QString& title = {}, Icon icon = Icon::None) {
    return Refusal{text, title, icon};
}
inline Check numbered(const QString& number, const QString& text) {
    return refused(text, kTitle + number, Icon::Information);
}
inline const Check kPasses = std::nullopt;

class RulesDbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("FISCAL_ARQLF"),
                                                             QStringLiteral("fiscal_arqlf_relnota"),
                                                             QStringLiteral("fiscal_arqlf_nfe_proprio"),
                                                             QStringLiteral("fiscal_arqlf_nfe_terceiro"),
                                                             QStringLiteral("fiscal_arqlf_nfse"),
                                                             QStringLiteral("fiscal_arqlf_nfse_proprio"),
                                                             QStringLiteral("fiscal_arqlf_nfse_terceiro"),
                                                             QStringLiteral("fiscal_arqlf_nfseter_terceiro"),
                                                             QStringLiteral("fin_receita"),
                                                             QStringLiteral("fiscal_arqlf_arqentrada"),
                                                             QStringLiteral("fiscal_arqlf_arqsaida"),
                                                             QStringLiteral("fiscal_arqlf_transp"),
                                                             QStringLiteral("fiscal_arqlf_transp_vol"),
                                                             QStringLiteral("fiscal_arqsf_aef"),
                                                             QStringLiteral("DEREC_RMR"),
                                                             QStringLiteral("derec_rmr_idtipo"),
                                                             QStringLiteral("DEREC_RMR_POSICAO"),
                                                             QStringLiteral("DEREC_RMR_RELDADOS"),
                                                             QStringLiteral("DEREC_RMX"),
                                                             QStringLiteral("DEREC_RMX_RELDADOS"),
                                                             QStringLiteral("ztr_status"),
                                                             QStringLiteral("sis_rs_cliente_fiscal"),
                                                             QStringLiteral("SIS_RS_FORNECEDOR_FISCAL"),
                                                             QStringLiteral("sis_rs_empresa_fiscal"),
                                                             QStringLiteral("SIS_RS_FORESTRANGEIRO")});
        test::testDb().truncate(QStringLiteral("CONFVEL"), {QStringLiteral("confvel_derec")});
        test::interaction().reset();
    }
    // The rules answer; the screens show. Nothing a rule did reached the interaction.
    void TearDown() override {
        EXPECT_TRUE(test::interaction().messages.empty())
            << qPrintable(test::interaction().messageTexts().join(QStringLiteral(" | ")));
    }

    // The program's own connection to "VELDRANO", as a screen passes it to the rules (taken once the
    // test databases exist).
    db::Connection& veldrano() {
        if (!handle_.isOpen()) handle_ = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        return handle_.connection();
    }

    // A second workstation's connection, outside the program's kept connections.
    static db::Connection otherWorkstation() {
        auto& t = test::testDb();
        return db::Connection(db::ConnectionSettings{t.server(), t.databaseName(QStringLiteral("VELDRANO")),
                                                     t.user(), t.password()});
    }

  private:
    db::Handle handle_;
};

}  // namespace vel::rules_test
