#include "common/lookups.h"

#include <gtest/gtest.h>

#include "common/db/database.h"
#include "common/doc_registry.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using vel::test::interaction;
using vel::test::testDb;

namespace {

const QString kVel = QStringLiteral("VELDRANO");
const QString kDoc = QStringLiteral("VELDRANO_DOC");
const QString kConf = QStringLiteral("CONFVEL");
const QString kUsers = QStringLiteral("SIS_SRS_USUARIO");

class LookupsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testDb().truncate(kVel, {kUsers, QStringLiteral("ztr_status"), QStringLiteral("SIS_SITSAIDA"),
                                 QStringLiteral("SIS_SITENTRADA"), QStringLiteral("OSZTR_STCTRLS"),
                                 QStringLiteral("ZTR_STRME")});
        // A removed user still answers: the single-value look-ups read any SIT_REG.
        testDb().exec(
            kVel,
            QStringLiteral("INSERT INTO SIS_SRS_USUARIO (CUS, NOME, SPS, SIT_REG) VALUES "
                           "(1, 'ANA FISCAL', -1, 'E'), (2, NULL, NULL, 'E'), "
                           "(3, 'JOSÉ', 0, 'C'), (4, '12X', 5, 'E'), (3000000000, 'CODIGO LONGO', 0, 'E')"));
        testDb().exec(kVel,
                      QStringLiteral("INSERT INTO ztr_status (SPS, STATUS) VALUES (7, 'ABERTO'), (8, NULL)"));
        testDb().exec(kVel, QStringLiteral("INSERT INTO SIS_SITSAIDA (SSP, STATUS) VALUES (7, 'EXPEDIDO')"));
        testDb().exec(kVel,
                      QStringLiteral("INSERT INTO SIS_SITENTRADA (SEP, STATUS) VALUES (7, 'RECEBIDO')"));
        testDb().exec(kVel,
                      QStringLiteral("INSERT INTO OSZTR_STCTRLS (STCTRLS, STATUS) VALUES (7, 'CONTROLE')"));
        testDb().exec(kVel, QStringLiteral("INSERT INTO ZTR_STRME (STRME, STATUS) VALUES (7, 'RME OK')"));

        testDb().truncate(
            kDoc, {QStringLiteral("veldrano18_modulo"), QStringLiteral("veldrano_doc_ast_procedimento"),
                   QStringLiteral("veldrano_doc_pse_processo"), QStringLiteral("veldrano_doc_relatorio"),
                   QStringLiteral("veldrano_doc_ast"), QStringLiteral("veldrano_doc_ast_topico")});
        testDb().exec(kDoc, QStringLiteral("INSERT INTO veldrano18_modulo (CMS, NOME_MODULO, SIT_REG) VALUES "
                                           "(12, 'SPED', 'E'), (13, 'ANTIGO', 'C')"));
        testDb().exec(
            kDoc,
            QStringLiteral("INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, SIT_REG) "
                           "VALUES (100, 580, 'GERAR SPED', 'E'), (101, 581, NULL, 'E'), "
                           "(102, 582, 'REMOVIDO', 'C')"));
        testDb().exec(kDoc,
                      QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC, SIT_REG) VALUES "
                                     "(4630, 'INCLUIR', 100, 'E'), (4631, NULL, 100, 'E'), "
                                     "(4632, 'VELHO', 100, 'C')"));
        testDb().exec(kDoc,
                      QStringLiteral("INSERT INTO veldrano_doc_relatorio (cREL, RELATORIO, SIT_REG) VALUES "
                                     "(5, 'LIVRO', 'E'), (6, 'BALANCO', 'C')"));
        testDb().exec(kDoc,
                      QStringLiteral("INSERT INTO veldrano_doc_ast (AST, ASSUNTO) VALUES (21, 'FISCAL')"));
        testDb().exec(
            kDoc,
            QStringLiteral("INSERT INTO veldrano_doc_ast_topico (TOP, NOME_TOPICO) VALUES (31, 'ICMS')"));

        testDb().truncate(kConf, {QStringLiteral("CONFVEL_SEGURANCA")});
        testDb().exec(kConf,
                      QStringLiteral("INSERT INTO CONFVEL_SEGURANCA (cRSS, CTRL_PC, PRZ_VS, SIT_REG) VALUES "
                                     "(1, 'S', 30, 'E'), (2, NULL, NULL, 'E'), (3, 'S', 45, 'C')"));
    }
    void SetUp() override { interaction().reset(); }
};

TEST_F(LookupsTest, FieldByNumericKey) {
    struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"1", "ANA FISCAL"},
        {" 1 ", "ANA FISCAL"},
        {"3", "JOSÉ"},
        {"2", "VERIFICAR CAMPO NULO"},
        {"99", "NÃO OBTIDO-STR"},
        {"", "NÃO OBTIDO-STR"},
        {"NÃO OBTIDO-STR", "NÃO OBTIDO-STR"},
        // A key that is no whole number names no row, never the row of its leading digits.
        {"1abc", "NÃO OBTIDO-STR"},
        {"4294967297", "NÃO OBTIDO-STR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            OBTER_CAMPO(QString::fromUtf8(c.key), kUsers, QStringLiteral("CUS"), QStringLiteral("NOME")),
            QString::fromUtf8(c.expected))
            << c.key;
    EXPECT_EQ(OBTER_CAMPO_DOC(QStringLiteral("13"), QStringLiteral("veldrano18_modulo"),
                              QStringLiteral("CMS"), QStringLiteral("NOME_MODULO")),
              QStringLiteral("ANTIGO"));
    EXPECT_TRUE(interaction().messages.empty());
}

TEST_F(LookupsTest, CodeByTextKey) {
    auto code = [](const char* name) {
        return OBTER_CODIGO(QString::fromUtf8(name), kUsers, QStringLiteral("NOME"), QStringLiteral("SPS"));
    };
    EXPECT_EQ(code("ANA FISCAL"), -1);  // a stored -1 is not mistaken for "not found"
    EXPECT_EQ(code("12X"), 5);
    EXPECT_EQ(code("JOSÉ"), 0);
    EXPECT_EQ(code("NINGUEM"), 0);
    EXPECT_EQ(
        OBTER_CODIGO(QStringLiteral("ANA FISCAL"), kUsers, QStringLiteral("NOME"), QStringLiteral("CUS")), 1);
    // A value that is no number, and a name that is no identifier, fail into the caller's trap.
    EXPECT_THROW(
        OBTER_CODIGO(QStringLiteral("ANA FISCAL"), kUsers, QStringLiteral("NOME"), QStringLiteral("NOME")),
        db::DbError);
    EXPECT_THROW(OBTER_CAMPO(QStringLiteral("1"), QStringLiteral("SIS_SRS_USUARIO WHERE 1=1 --"),
                             QStringLiteral("CUS"), QStringLiteral("NOME")),
                 db::DbError);
}

TEST_F(LookupsTest, UserModuleAndStatus) {
    EXPECT_EQ(OBTER_NOME_USUARIO(1), QStringLiteral("ANA FISCAL"));
    EXPECT_EQ(OBTER_NOME_USUARIO(2), QString());
    EXPECT_EQ(OBTER_NOME_USUARIO(99), QStringLiteral("NÃO IDENTIFICADO"));

    EXPECT_EQ(OBTER_CMS_MODULO(QStringLiteral("SPED")), std::optional<QString>(QStringLiteral("12")));
    EXPECT_EQ(OBTER_CMS_MODULO(QStringLiteral("ANTIGO")), std::optional<QString>(QStringLiteral("13")));
    EXPECT_EQ(OBTER_CMS_MODULO(QStringLiteral("NENHUM")), std::optional<QString>(QString()));

    struct {
        const char* kind;
        const char* status;
    } kinds[] = {{"VELDRANO", "ABERTO"},
                 {"SAIDA", "EXPEDIDO"},
                 {"STATUS DE ENTRADA", "RECEBIDO"},
                 {"CTRLEPF", "CONTROLE"},
                 {"RME", "RME OK"}};
    for (const auto& k : kinds)
        EXPECT_EQ(OBTER_STATUS(QString::fromLatin1(k.kind), 7), QString::fromLatin1(k.status)) << k.kind;
    EXPECT_EQ(OBTER_STATUS(QStringLiteral("VELDRANO"), 8), QString());  // Null
    EXPECT_EQ(OBTER_STATUS(QStringLiteral("VELDRANO"), 9), QString());  // no row
}

TEST_F(LookupsTest, InstallationSettings) {
    const QString t = QStringLiteral("CONFVEL_SEGURANCA");
    struct {
        int cRSS;
        const char* text;
        qint64 number;
    } cases[] = {
        {1, "S", 30},
        {2, "N", 0},  // Null reads as the missing setting
        {3, "N", 0},  // a removed row is no setting
        {9, "N", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OBTER_PARAMETRO(t, QStringLiteral("CTRL_PC"), c.cRSS), QString::fromLatin1(c.text))
            << c.cRSS;
        EXPECT_EQ(OBTER_PARAMETRO_NUMERO(t, QStringLiteral("PRZ_VS"), c.cRSS), c.number) << c.cRSS;
    }
}

TEST_F(LookupsTest, CodesAreNeverCutShort) {
    // 2^32 + 1 cut to 32 bits is 1, a code that exists: a cut code would answer another row.
    struct Case {
        qint64 code;
        const char* user;
        const char* status;
        qint64 setting;
    } cases[] = {
        {1, "ANA FISCAL", "", 30},
        {(qint64(1) << 32) + 1, "NÃO IDENTIFICADO", "", 0},
        {(qint64(1) << 32) + 7, "NÃO IDENTIFICADO", "", 0},
        {7, "NÃO IDENTIFICADO", "ABERTO", 0},
        {3000000000LL, "CODIGO LONGO", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OBTER_NOME_USUARIO(c.code), QString::fromUtf8(c.user)) << c.code;
        EXPECT_EQ(OBTER_STATUS(QStringLiteral("VELDRANO"), c.code), QString::fromUtf8(c.status)) << c.code;
        EXPECT_EQ(
            OBTER_PARAMETRO_NUMERO(QStringLiteral("CONFVEL_SEGURANCA"), QStringLiteral("PRZ_VS"), c.code),
            c.setting)
            << c.code;
    }
}

TEST_F(LookupsTest, LastCodeIsTheCallersOwnInsert) {
    db::Handle c = db::CONECTAR_BANCODADOS(kVel);
    c.execute(QStringLiteral("INSERT INTO SIS_SRS_USUARIO (NOME) VALUES ('NOVO')"));
    const qint64 id = OBTER_ULTIMO_CODIGO(c.connection());
    testDb().exec(kVel, QStringLiteral("INSERT INTO SIS_SRS_USUARIO (NOME) VALUES ('OUTRA ESTACAO')"));
    EXPECT_EQ(OBTER_ULTIMO_CODIGO(c.connection()), id) << "another session's insert is not taken";
    EXPECT_EQ(OBTER_ULTIMO_CODIGO(c, kUsers, QStringLiteral("CUS")), id) << "the older form answers the same";
    EXPECT_EQ(testDb()
                  .query(kVel, QStringLiteral("SELECT CUS FROM SIS_SRS_USUARIO WHERE NOME = 'NOVO'"))
                  .integer(0, QStringLiteral("CUS")),
              id);
    // A session that made no insert has no key to give: never a 0 taken for a key.
    db::Connection other(c->settings());
    EXPECT_THROW(OBTER_ULTIMO_CODIGO(other), db::DbError);
    testDb().exec(kVel, QStringLiteral("DELETE FROM SIS_SRS_USUARIO WHERE CUS > 4 AND CUS < 3000000000"));
}

TEST_F(LookupsTest, RegistryTextsAndCodesReadLiveRowsOnly) {
    EXPECT_EQ(OBTER_PROCEDIMENTO_FORMULARIO(580), QStringLiteral("GERAR SPED"));
    EXPECT_EQ(OBTER_PROCEDIMENTO_FORMULARIO(581), QStringLiteral("VERIFICAR CAMPO NULO"));
    EXPECT_EQ(OBTER_PROCEDIMENTO_FORMULARIO(582), QStringLiteral("NÃO OBTIDO-STR"));
    EXPECT_EQ(OBTER_PROCEDIMENTO_FORMULARIO(999), QStringLiteral("NÃO OBTIDO-STR"));
    EXPECT_EQ(OBTER_PROCEDIMENTO(100), QStringLiteral("GERAR SPED"));
    EXPECT_EQ(OBTER_PROCEDIMENTO(101), QStringLiteral("VERIFICAR CAMPO NULO"));
    EXPECT_EQ(OBTER_PROCEDIMENTO(102), QStringLiteral("NÃO OBTIDO-STR"));

    EXPECT_EQ(OBTER_SEL_PROCESSO(4630), QStringLiteral("INCLUIR"));
    EXPECT_EQ(OBTER_SEL_PROCESSO(4631), QStringLiteral("VERIFICAR CAMPO NULO"));
    EXPECT_EQ(OBTER_SEL_PROCESSO(4632), QStringLiteral("SEM PSE"));
    EXPECT_EQ(OBTER_SEL_PROCESSO(9999), QStringLiteral("SEM PSE"));

    EXPECT_EQ(OBTER_PRC(QStringLiteral("GERAR SPED")), 100);
    EXPECT_EQ(OBTER_PRC(QStringLiteral("REMOVIDO")), 0);
    EXPECT_EQ(OBTER_PRC(QStringLiteral("NÃO OBTIDO-STR")), 0);
    EXPECT_EQ(OBTER_PSE(QStringLiteral("INCLUIR")), 4630);
    EXPECT_EQ(OBTER_PSE(QStringLiteral("VELHO")), 0);
    EXPECT_EQ(OBTER_RELATORIO(QStringLiteral("LIVRO")), 5);
    EXPECT_EQ(OBTER_RELATORIO(QStringLiteral("BALANCO")), 0);
    EXPECT_EQ(OBTER_ASSUNTO(QStringLiteral("FISCAL")), 21);
    EXPECT_EQ(OBTER_ASSUNTO(QStringLiteral("OUTRO")), 0);
    EXPECT_EQ(OBTER_TOPICO(QStringLiteral("ICMS")), 31);
    EXPECT_EQ(OBTER_TOPICO(QStringLiteral("IPI")), 0);
}

}  // namespace
