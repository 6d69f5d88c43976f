#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

#include "common/shared_state.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

// What the database rules tests share: the tables they fill, emptied before each test, the login
// context and working date the validators read, and a check of the one message a refusal shows.
namespace vel::rules_test {

inline void sql(const QString& statement, const db::Params& params = {}) {
    test::testDb().exec(QStringLiteral("VELDRANO"), statement, params);
}
inline void confvel(const QString& statement, const db::Params& params = {}) {
    test::testDb().exec(QStringLiteral("CONFVEL"), statement, params);
}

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
        state().mainWindow.LBLcRSS = QStringLiteral("1");
        state().DATA_SISTEMA = QStringLiteral("20/03/2024");
        state().FLAG_VER.clear();
        test::interaction().reset();
    }

    // Exactly one message was shown, with this text, title and icon.
    static void expectMessage(const QString& text, const QString& title = {}, Icon icon = Icon::None) {
        const auto& shown = test::interaction().messages;
        ASSERT_EQ(shown.size(), 1u) << qPrintable(
            test::interaction().messageTexts().join(QStringLiteral(" | ")));
        EXPECT_EQ(shown[0].text, text);
        EXPECT_EQ(shown[0].title, title);
        EXPECT_EQ(shown[0].icon, icon);
        EXPECT_EQ(shown[0].buttons, Buttons::Ok);
    }
    static void expectNoMessage() {
        EXPECT_TRUE(test::interaction().messages.empty())
            << qPrintable(test::interaction().messageTexts().join(QStringLiteral(" | ")));
    }
};

inline const QString kTitle = QStringLiteral("Erro de Validação - Anote o Erro .: ");

}  // namespace vel::rules_test
