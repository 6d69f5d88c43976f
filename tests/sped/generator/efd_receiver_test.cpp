// The EFD ICMS/IPI file as its receiver accepts it, made by both generators through their screens
// on the demo company: the README's steps on the demo, and a fixture period on top of it with every
// kind of document the content rules treat apart, byte for byte against its expected files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/db/database.h"
#include "common/db/open_sessions.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "efd_structure_check.h"
#include "generator_fixture.h"
#include "screen_generation.h"
#include "shell/stand_in_screen.h"
#include "sped/blocks/data/inventory.h"
#include "sped/generator/data/generation_lock.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/generator_screen.h"
#include "sped/generator/generator_screens.h"
#include "support/efd_content_check.h"
#include "support/golden.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::sped;
using vel::test::interaction;
using vel::test::testDb;

namespace {

const QString kVeldrano = QStringLiteral("VELDRANO");

class EfdReceiverTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testDb().loadDemo(); }
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        vel::test::prepareDemoGeneration();
    }
    void TearDown() override {
        setClock({});
        // An inventory a test staged as the block H screen does would make the next "&Salvar" ask.
        for (const char* t : {"sped_fiscal_blocoh_h005", "sped_fiscal_blocoh_h010"})
            testDb().exec(QStringLiteral("VELDRANO_SPED"),
                          QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    // The README's steps, "&Salvar" then "Gerar TXT" (after `afterSave`, where given). Answers the
    // file written.
    QByteArray generate(const GeneratorProfile& profile, const std::function<void()>& afterSave = {}) {
        GeneratorScreen s(profile);
        vel::test::saveThroughScreen(s, folder.path());
        EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
        if (afterSave) afterSave();
        return vel::test::writeThroughScreen(s, folder.path(), &closing);
    }

    // "&Salvar" of each generator stops with `message` and offers nothing to "Gerar TXT".
    void expectEachGeneratorRefuses(const QString& message) {
        for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
            SCOPED_TRACE(profile->screenName);
            GeneratorScreen s(*profile);
            vel::test::saveThroughScreen(s, folder.path());
            ASSERT_EQ(interaction().messages.size(), 1u)
                << interaction().messageTexts().join('\n').toStdString();
            EXPECT_EQ(interaction().messages[0].whole(),
                      QStringLiteral("O SPED FISCAL NÃO FOI PREPARADO: ") + message);
            EXPECT_FALSE(s.BTGERARTXT->isVisible());
            EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
        }
    }

    // The file of `profile`, which passes the structural and the content check and equals its
    // expected file `golden`.
    // Both generators' files of the period, each accepted as accepted() accepts it, kept as
    // `name`.txt (the first generator's) and `name`_menu.txt, and handed to `check`.
    void eachGeneratorAccepted(const char* name,
                               const std::function<void(const GeneratorProfile&, const QByteArray&)>& check,
                               const std::function<void()>& afterSave = {}) {
        for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
            SCOPED_TRACE(profile->screenName);
            const QByteArray golden =
                QByteArray(name) + (profile == &spedFiscalMenuProfile() ? "_menu.txt" : ".txt");
            check(*profile, accepted(*profile, golden.constData(), afterSave));
        }
    }

    QByteArray accepted(const GeneratorProfile& profile, const char* golden,
                        const std::function<void()>& afterSave = {}) {
        const QByteArray file = generate(profile, afterSave);
        EXPECT_EQ(sped::test::checkEfdFile(file), QStringList());
        EXPECT_EQ(vel::test::checkEfdContent(file), QStringList()) << file.toStdString();
        vel::test::expectGolden(file, QString::fromLatin1(golden));
        return file;
    }

    QTemporaryDir folder;
    QString closing;  // the message that closed the last "Gerar TXT"
};

// Statements applied to the demo for one test and undone after it, so that the suite's other tests
// find the demo as they expect it.
class DemoChanges {
  public:
    using Change = std::pair<const char*, const char*>;  // the statement and the one that undoes it
    explicit DemoChanges(std::vector<Change> changes) : changes_(std::move(changes)) {
        for (const auto& [apply, undo] : changes_) testDb().exec(kVeldrano, QString::fromUtf8(apply));
    }
    ~DemoChanges() {
        for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
            testDb().exec(kVeldrano, QString::fromUtf8(it->second));
    }
    DemoChanges(const DemoChanges&) = delete;
    DemoChanges& operator=(const DemoChanges&) = delete;

  private:
    std::vector<Change> changes_;
};

// The file's lines that begin with `start`.
QStringList linesOf(const QByteArray& file, const QString& start) {
    QStringList out;
    for (const QString& l : QString::fromLatin1(file).split(QStringLiteral("\r\n")))
        if (l.startsWith(start)) out << l;
    return out;
}

TEST_F(EfdReceiverTest, TheReadmeStepsMakeAnAcceptedFileWithEachGenerator) {
    for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(profile->screenName);
        const QByteArray file = generate(*profile);
        ASSERT_TRUE(file.startsWith("|0000|020|0|01112026|30112026|")) << file.left(80).toStdString();
        EXPECT_EQ(sped::test::checkEfdFile(file), QStringList());
        EXPECT_EQ(vel::test::checkEfdContent(file), QStringList()) << file.toStdString();
        // The demo owes 417,80: debits 533,00, credits 115,20.
        EXPECT_TRUE(file.contains(
            "|E110|533,00|0,00|0,00|0,00|115,20|0,00|0,00|0,00|0,00|417,80|0,00|417,80|0,00|0,00|"))
            << file.toStdString();
        // Due on the 20th of the next month under São Paulo's revenue code, as the demo sets them.
        EXPECT_TRUE(file.contains("|E116|000|417,80|20122026|046-2|||||112026|")) << file.toStdString();
        // The sale 1234 on credit (IND_PGTO 1), its invoice's instalments due as its receivable's,
        // 30 and 60 days after 10/11/2026.
        EXPECT_EQ(
            linesOf(file, QStringLiteral("|C100|1|0|C201|55|00|1|1234|")).value(0).section(u'|', 13, 13),
            QStringLiteral("1"));
        EXPECT_EQ(linesOf(file, QStringLiteral("|C141|")),
                  (QStringList{"|C141|1|10122026|925,00|", "|C141|2|09012027|925,00|"}));
        const db::RecordSet due = testDb().query(
            kVeldrano,
            QStringLiteral("SELECT DT_VCTO FROM fin_receita_fatura WHERE NR_RECEITA = 9401 ORDER BY NR_PAR"));
        ASSERT_EQ(due.size(), 2);
        EXPECT_EQ(due.text(0, "DT_VCTO"), QStringLiteral("2026-12-10"));
        EXPECT_EQ(due.text(1, "DT_VCTO"), QStringLiteral("2027-01-09"));
    }
}

// A regular document the file cannot describe completely stops "&Salvar" with a message naming it,
// and nothing is offered to "Gerar TXT"; each case breaks the demo's books and mends them again.
TEST_F(EfdReceiverTest, ADocumentTheFileCannotDescribeIsRefusedByName) {
    struct Case {
        const char* breaks;
        const char* mends;
        const char* message;
    };
    const Case cases[] = {
        {"UPDATE fiscal_arqscritafiscal_relnota_sped_c170 SET SIT_REG = 'Z' WHERE NR_FISCAL = 5005",
         "UPDATE fiscal_arqscritafiscal_relnota_sped_c170 SET SIT_REG = 'E' WHERE NR_FISCAL = 5005",
         "O DOCUMENTO FISCAL 5005 NÃO TEM REGISTRO ANALÍTICO (C190)"},
        {"UPDATE fiscal_arqlf_relnota SET uTRIB = NULL WHERE NR_FISCAL = 5201",
         "UPDATE fiscal_arqlf_relnota SET uTRIB = 'KG' WHERE NR_FISCAL = 5201",
         "O DOCUMENTO FISCAL 5201 NÃO TEM UNID NO REGISTRO C170"},
        {"UPDATE fiscal_arqlf_nfe_terceiro SET NR_FISCAL = 9201 WHERE NR_FISCAL = 5201",
         "UPDATE fiscal_arqlf_nfe_terceiro SET NR_FISCAL = 5201 WHERE NR_FISCAL = 9201",
         "O DOCUMENTO FISCAL 5201 NÃO TEM NUM_DOC NO REGISTRO C100"},
        {"UPDATE FISCAL_ARQLF SET vTotNF = 1000.01 WHERE NR_FISCAL = 5005",
         "UPDATE FISCAL_ARQLF SET vTotNF = 1000.00 WHERE NR_FISCAL = 5005",
         "O DOCUMENTO FISCAL 5005 TEM VL_DOC 1.000,01, MAS DEVERIA SER 1.000,00"},
        {"UPDATE fiscal_arqlf_sped_c195 SET COD_OBS = 'OBS9' WHERE NR_FISCAL = 5001",
         "UPDATE fiscal_arqlf_sped_c195 SET COD_OBS = '5001' WHERE NR_FISCAL = 5001",
         "O DOCUMENTO FISCAL 5001 TEM A OBSERVAÇÃO OBS9 (REGISTRO C195) SEM O SEU TEXTO (REGISTRO 0460)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breaks);
        testDb().exec(kVeldrano, QString::fromUtf8(c.breaks));
        GeneratorScreen s(gerenteSpedFiscalProfile());
        vel::test::saveThroughScreen(s, folder.path());
        testDb().exec(kVeldrano, QString::fromUtf8(c.mends));
        ASSERT_EQ(interaction().messages.size(), 1u);
        // The message names the published rule after what it found.
        EXPECT_TRUE(interaction().messages[0].text.startsWith(
            QStringLiteral("O SPED FISCAL NÃO FOI PREPARADO: ") + QString::fromUtf8(c.message) +
            QStringLiteral(". REGRA DE VALIDAÇÃO: ")))
            << interaction().messages[0].text.toStdString();
        EXPECT_FALSE(s.BTGERARTXT->isVisible());
        EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    }
}

// The fixture period: the demo's period 2611 (own sales, one of them with two items of one key and
// an observation; received purchases; a sale cancelled late; ICMS due) with a cancelled sale whose
// item and analytic row the books keep, a denied and an unused number, a stock unit without item code in
// each stock source, an adjustment without observation and a credit carried from October. Each
// statement with the one that undoes it, so that every test that needs the period applies it itself.
const std::pair<const char*, const char*> kFixturePeriod[] = {
    {"INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, cPART, SPS, DT_EM, TLDF, "
     "OFE, CFOP, CNOP, nAEF, IDsitdf, dSaiEnt, vTotProd, vTotNF, indPag, SIT_REG) VALUES "
     "(5007, '1', 0, 1, 55, 1, 201, 'C201', 300, '2026-11-25', 1, 10, '5102', 5102, 2, 4, '2026-11-25', "
     "90.00, 90.00, 0, 'E'), "
     "(5008, '1', 0, 1, 55, 1, 201, 'C201', 300, '2026-11-26', 1, 10, '5102', 5102, 2, 5, NULL, NULL, "
     "NULL, NULL, 'E'), "
     "(5009, '1', 0, 1, 55, 1, 201, 'C201', 300, '2026-11-27', 1, 10, '5102', 5102, 2, 2, '2026-11-27', "
     "40.00, 40.00, 0, 'E')",
     "DELETE FROM FISCAL_ARQLF WHERE NR_FISCAL IN (5007, 5008, 5009)"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES "
     "(5007, 1238, '2026-11-25', '2026-11-25', 7), (5008, 1239, '2026-11-26', '2026-11-26', 8), "
     "(5009, 1240, '2026-11-27', '2026-11-27', 9)",
     "DELETE FROM fiscal_arqlf_nfe_proprio WHERE NR_FISCAL IN (5007, 5008, 5009)"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES "
     "(7, 1238, '35261111222333000181550010000012381000012387'), (9, 1240, "
     "'35261111222333000181550010000012401000012407')",
     "DELETE FROM fiscal_arqlf_nfe_proprio_chave WHERE NR_DF IN (1238, 1240)"},
    // The cancelled 5009 keeps its item and analytic row in the books; the file leaves them out.
    {"INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, CFOP, uTRIB, qTrib, vUnTrib, vProd, orig, "
     "IDcstICMS, vBC_ICMS, pICMS, vICMS, SIT_REG) VALUES (5009, 1, 7001, '5102', 'UN', 4, 10, 40.00, 0, 1, "
     "40.00, 18, 7.20, 'E')",
     "DELETE FROM fiscal_arqlf_relnota WHERE NR_FISCAL = 5009"},
    {"INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, nAEF, IDmDF, CST_ICMS, CFOP, "
     "ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS) VALUES (5009, 2, '55', '000', '5102', 18, 40.00, 40.00, 7.20)",
     "DELETE FROM fiscal_arqscritafiscal_relnota_sped_c170 WHERE NR_FISCAL = 5009"},
    {"INSERT INTO sped_estoque_VDA (CODIGO, cPosse) VALUES (NULL, '0')",
     "DELETE FROM sped_estoque_VDA WHERE CODIGO IS NULL"},
    {"INSERT INTO estq_escriturado_2611 (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART) VALUES "
     "('2026-11-30', NULL, 3, '0', NULL)",
     "DELETE FROM estq_escriturado_2611 WHERE COD_ITEM IS NULL"},
    // An adjustment of sale 5005, which has no observation, that the books' assessment carries.
    {"INSERT INTO fiscal_arqlf_sped_c197 (NR_FISCAL, COD_AJ, DESCR_COMPL_AJ, VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, "
     "VL_OUTROS) VALUES (5005, 'SP40090001', 'ESTORNO DE CREDITO', 0, 0, 1.00, 0)",
     "DELETE FROM fiscal_arqlf_sped_c197 WHERE NR_FISCAL = 5005 AND COD_AJ = 'SP40090001'"},
    {"UPDATE fiscal_arqlf_sped_e110 SET VL_AJ_DEBITOS = 1.00 WHERE nAEF = 2",
     "UPDATE fiscal_arqlf_sped_e110 SET VL_AJ_DEBITOS = 0 WHERE nAEF = 2"},
    // The file of October carried a credit of 20,00.
    {"INSERT INTO fiscal_sped_e110 (nAEF, DT_INI, DT_FIN, VL_SLD_CREDOR_TRANSPORTAR, DT_GERACAO, HR_GERACAO) "
     "VALUES (1, '2026-10-01', '2026-10-31', 20.00, '2026-11-05', '10:00:00')",
     "DELETE FROM fiscal_sped_e110 WHERE nAEF = 1"},
};

// Both generators write a file of the fixture period that passes the structural and the content
// check, kept as its expected file.
TEST_F(EfdReceiverTest, TheFixturePeriodIsAcceptedFromBothGenerators) {
    DemoChanges fixture({std::begin(kFixturePeriod), std::end(kFixturePeriod)});
    eachGeneratorAccepted("efd_receiver_fixture", [&](const GeneratorProfile&, const QByteArray& file) {
        // The adjustment under an observation of its own; debits 533,00 and 1,00, credits 115,20 and
        // the 20,00 carried: 398,80 due.
        for (const char* line :
             {"|0460|AJ|AJUSTES DE ICMS DO DOCUMENTO FISCAL (REGISTRO C197)|", "|C195|AJ||",
              "|C197|SP40090001|ESTORNO DE CREDITO||0,00|0,00|1,00|0,00|",
              "|E110|533,00|1,00|0,00|0,00|115,20|0,00|0,00|0,00|20,00|398,80|0,00|398,80|0,00|0,00|",
              "|E116|000|398,80|20122026|046-2|||||112026|"})
            EXPECT_TRUE(file.contains(line)) << line;
    });
}

}  // namespace

namespace {

// A period as real installations keep it, on the demo's period 2611: item lines without SPED item
// type, description or NCM, which the product register holds; the sales' nature whose first
// register row has no description while a later one has; a received NFC-e whose nature has none
// (its document is not in the file); an own NFC-e sale whose ICMS has four decimals and whose total
// is a cent above its goods; and in the menu's stock table a second row
// for one item and a row of the month before.
const std::pair<const char*, const char*> kRealPeriod[] = {
    {"UPDATE fiscal_arqlf_relnota SET IdTiten = NULL, xProd = NULL, NCM = NULL WHERE NR_FISCAL IN (5001, "
     "5002, 5005)",
     "UPDATE fiscal_arqlf_relnota R JOIN SIS_PRODUTO P ON P.CODPROD = R.CODPROD SET R.IdTiten = P.IdTITEN, "
     "R.xProd = P.NOME_PRODUTO, R.NCM = CASE R.CODPROD WHEN 7001 THEN '09012100' WHEN 7002 THEN '17019900' "
     "ELSE '48191000' END WHERE R.NR_FISCAL IN (5001, 5002, 5005)"},
    {"UPDATE SIS_PRODUTO SET NCM = CASE CODPROD WHEN 7001 THEN '09012100' WHEN 7002 THEN '17019900' ELSE "
     "'48191000' END WHERE CODPROD IN (7001, 7002, 7003)",
     "UPDATE SIS_PRODUTO SET NCM = NULL WHERE CODPROD IN (7001, 7002, 7003)"},
    {"UPDATE fiscalztr_natoperacao SET NATUREZA_OPERACAO = NULL WHERE CNOP = 5102",
     "UPDATE fiscalztr_natoperacao SET NATUREZA_OPERACAO = 'VENDA DE MERCADORIA' WHERE CNOP = 5102"},
    {"INSERT INTO fiscalztr_natoperacao (NATUREZA_OPERACAO, CNOP, tpNF, finNFe) VALUES ('VENDA DE "
     "MERCADORIA ADQUIRIDA DE TERCEIROS', 5102, 1, 1), (NULL, 1949, 0, 1)",
     "DELETE FROM fiscalztr_natoperacao WHERE CNOP = 1949 OR NATUREZA_OPERACAO LIKE '%TERCEIROS'"},
    {"INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, cPART, SPS, DT_EM, TLDF, "
     "OFE, CFOP, CNOP, nAEF, IDsitdf, dSaiEnt, vTotProd, vTotBCICMS, vTotICMS, vTotPIS, vTotCOFINS, vTotNF, "
     "indPag, SIT_REG) VALUES "
     "(5010, '1', 0, 1, 65, 1, 201, 'C201', 300, '2026-11-28', 1, 10, '5102', 5102, 2, 0, '2026-11-28', "
     "62.50, 62.50, 11.2509, 1.03, 4.75, 62.51, 0, 'E'), "
     "(5011, '2', 1, 0, 65, 4, 302, 'F302', 300, '2026-11-29', 0, 11, '1949', 1949, 2, 0, NULL, 7.98, NULL, "
     "NULL, NULL, NULL, 7.98, 0, 'E')",
     "DELETE FROM FISCAL_ARQLF WHERE NR_FISCAL IN (5010, 5011)"},
    {"INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, CFOP, uTRIB, qTrib, vUnTrib, vProd, orig, "
     "IDcstICMS, vBC_ICMS, pICMS, vICMS, SIT_REG) VALUES (5010, 1, 7001, '5102', 'UN', 5, 12.5, 62.50, 0, "
     "1, 62.50, 18, 11.2509, 'E'), (5011, 1, 7002, '1949', 'KG', 2, 3.99, 7.98, 0, 1, NULL, NULL, NULL, 'E')",
     "DELETE FROM fiscal_arqlf_relnota WHERE NR_FISCAL IN (5010, 5011)"},
    {"INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, nAEF, IDmDF, CST_ICMS, CFOP, "
     "ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS) VALUES (5010, 2, '65', '000', '5102', 18, 62.51, 62.50, "
     "11.2509)",
     "DELETE FROM fiscal_arqscritafiscal_relnota_sped_c170 WHERE NR_FISCAL = 5010"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES (5010, 1241, "
     "'2026-11-28', '2026-11-28', 10)",
     "DELETE FROM fiscal_arqlf_nfe_proprio WHERE NR_FISCAL = 5010"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES (10, 1241, "
     "'35261111222333000181650010000012411000012415')",
     "DELETE FROM fiscal_arqlf_nfe_proprio_chave WHERE NR_DF = 1241"},
    // The books' assessment takes the NFC-e's ICMS among its debits.
    {"UPDATE fiscal_arqlf_sped_e110 SET VL_TOT_DEBITOS = 544.25 WHERE nAEF = 2",
     "UPDATE fiscal_arqlf_sped_e110 SET VL_TOT_DEBITOS = 533.00 WHERE nAEF = 2"},
    {"INSERT INTO estq_escriturado_2611 (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART) VALUES ('2026-11-30', "
     "'CAF-500', 5, '0', NULL), ('2026-10-31', 'ACU-1K', 70, '0', NULL)",
     "DELETE FROM estq_escriturado_2611 WHERE (COD_ITEM = 'CAF-500' AND QTD = 5) OR DT_EST = '2026-10-31'"},
};

}  // namespace

// Each generator completes the items and natures from their registers, keeps the stock of items
// whose type K200 takes, and writes the NFC-e as the practical guide asks; the file passes the
// structural and the content check, kept as its expected file.
TEST_F(EfdReceiverTest, ARealPeriodIsCompletedFromTheRegistersByBothGenerators) {
    // On the fixture period, whose adjustment without observation and credit carried it keeps.
    std::vector<DemoChanges::Change> changes(std::begin(kFixturePeriod), std::end(kFixturePeriod));
    changes.insert(changes.end(), std::begin(kRealPeriod), std::end(kRealPeriod));
    DemoChanges period(std::move(changes));
    eachGeneratorAccepted("efd_real_period", [&](const GeneratorProfile& generator, const QByteArray& file) {
        // 0200: COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV, TIPO_ITEM (required), COD_NCM,
        // EX_IPI, COD_GEN, COD_LST, ALIQ_ICMS; the description, type and NCM of the product register, and
        // the rate of internal operations (18%), not EMB-CX's interstate purchase at 12%.
        const QStringList items = linesOf(file, QStringLiteral("|0200|"));
        ASSERT_EQ(items.size(), 3) << items.join('\n').toStdString();
        const char* const expected[][5] = {{"CAF-500", "CAFE TORRADO 500 G", "00", "09012100", "18,00"},
                                           {"ACU-1K", "ACUCAR REFINADO 1 KG", "00", "17019900", "18,00"},
                                           {"EMB-CX", "CAIXA DE PAPELAO", "07", "48191000", "18,00"}};
        for (const auto& e : expected) {
            const QStringList line = linesOf(file, QStringLiteral("|0200|%1|").arg(QLatin1String(e[0])));
            ASSERT_EQ(line.size(), 1) << e[0];
            const QStringList f = line[0].split(QLatin1Char('|'));
            EXPECT_EQ(f.value(3), QLatin1String(e[1])) << e[0];
            EXPECT_EQ(f.value(7), QLatin1String(e[2])) << e[0];
            EXPECT_EQ(f.value(8), QLatin1String(e[3])) << e[0];
            EXPECT_EQ(f.value(12), QLatin1String(e[4])) << e[0];
        }
        // 0400: the sales' nature by its first described register row, the purchases'; the received
        // NFC-e's nature names no item of the file.
        EXPECT_EQ(linesOf(file, QStringLiteral("|0400|")),
                  QStringList({"|0400|5102|VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS|",
                               "|0400|1102|COMPRA PARA COMERCIALIZACAO|"}));
        // The NFC-e: C100 without participant and with its ST, IPI, PIS and COFINS fields (23 to 29)
        // empty, then its analytic record, no item.
        const QStringList lines = QString::fromLatin1(file).split(QStringLiteral("\r\n"));
        qsizetype at = 0;
        while (at < lines.size() && !lines[at].startsWith(QLatin1String("|C100|1|0||65|"))) ++at;
        ASSERT_LT(at, lines.size()) << file.toStdString();
        const QStringList nfce = lines[at].split(QLatin1Char('|'));
        EXPECT_EQ(nfce.mid(8, 2), QStringList({"1241", "35261111222333000181650010000012411000012415"}));
        // Its total a cent above its goods is written as the document gives it, and its ICMS of
        // 11,2509 as 11,25, which the books' debits of 544,25 agree with.
        EXPECT_EQ(nfce.mid(12, 1), QStringList({"62,51"}));
        EXPECT_EQ(nfce.mid(21, 9), QStringList({"62,50", "11,25", "", "", "", "", "", "", ""}));
        EXPECT_TRUE(lines.value(at + 1).startsWith(QLatin1String("|C190|000|5102|18,00|62,51|62,50|11,25|")))
            << lines.value(at + 1).toStdString();
        // No published rule refuses the cent: the closing message lists it, and the file is written.
        EXPECT_TRUE(closing.contains(QLatin1String("AVISOS:"))) << closing.toStdString();
        EXPECT_TRUE(closing.contains(QLatin1String("VL_DOC 62,51, A SOMA DOS SEUS COMPONENTES 62,50")))
            << closing.toStdString();
        // K200: the goods of type 00 stay; the menu's table gives CAF-500 once, its two rows added
        // (110 + 5), and ACU-1K by its row of the period's end alone.
        const QStringList stock = linesOf(file, QStringLiteral("|K200|"));
        for (const char* item : {"|K200|30112026|CAF-500|", "|K200|30112026|ACU-1K|"})
            EXPECT_FALSE(linesOf(file, QLatin1String(item)).isEmpty()) << stock.join('\n').toStdString();
        EXPECT_TRUE(linesOf(file, QStringLiteral("|K200|30112026|EMB-CX|")).isEmpty());
        if (&generator == &spedFiscalMenuProfile()) {
            EXPECT_EQ(stock, QStringList(
                                 {"|K200|30112026|ACU-1K|76,000|0||", "|K200|30112026|CAF-500|115,000|0||"}));
        }
    });
}

// An item whose line and product both lack a required value, a nature of a document in the file
// without description, and a complementary-information code of a document without its text in the
// register stop "&Salvar" with a message naming them and the layout's rule, on each generator.
TEST_F(EfdReceiverTest, AnItemOrNatureWithoutItsRequiredTextIsRefusedByName) {
    struct Case {
        std::pair<const char*, const char*> changes[2];
        const char* message;
    };
    const Case cases[] = {
        {{{"UPDATE fiscal_arqlf_relnota SET IdTiten = NULL WHERE CODPROD = 7002",
           "UPDATE fiscal_arqlf_relnota SET IdTiten = 1 WHERE CODPROD = 7002"},
          {"UPDATE SIS_PRODUTO SET IdTITEN = NULL WHERE CODPROD = 7002",
           "UPDATE SIS_PRODUTO SET IdTITEN = 1 WHERE CODPROD = 7002"}},
         "O ITEM ACU-1K NÃO TEM TIPO_ITEM NO DOCUMENTO NEM NO CADASTRO DE PRODUTOS (REGISTRO 0200). REGRA DE "
         "VALIDAÇÃO: LEIAUTE DO REGISTRO 0200, CAMPO TIPO_ITEM DE PREENCHIMENTO OBRIGATÓRIO (O)"},
        {{{"UPDATE fiscal_arqlf_relnota SET xProd = '  ' WHERE CODPROD = 7002",
           "UPDATE fiscal_arqlf_relnota SET xProd = 'ACUCAR REFINADO 1 KG' WHERE CODPROD = 7002"},
          {"UPDATE SIS_PRODUTO SET NOME_PRODUTO = NULL WHERE CODPROD = 7002",
           "UPDATE SIS_PRODUTO SET NOME_PRODUTO = 'ACUCAR REFINADO 1 KG' WHERE CODPROD = 7002"}},
         "O ITEM ACU-1K NÃO TEM DESCR_ITEM NO DOCUMENTO NEM NO CADASTRO DE PRODUTOS (REGISTRO 0200). REGRA "
         "DE "
         "VALIDAÇÃO: LEIAUTE DO REGISTRO 0200, CAMPO DESCR_ITEM DE PREENCHIMENTO OBRIGATÓRIO (O)"},
        {{{"UPDATE fiscalztr_natoperacao SET NATUREZA_OPERACAO = '' WHERE CNOP = 1102",
           "UPDATE fiscalztr_natoperacao SET NATUREZA_OPERACAO = 'COMPRA PARA COMERCIALIZACAO' WHERE CNOP = "
           "1102"},
          {"SELECT 1", "SELECT 1"}},
         "A NATUREZA DE OPERAÇÃO 1102 NÃO TEM DESCR_NAT NO CADASTRO DE NATUREZAS DE OPERAÇÃO (REGISTRO "
         "0400). "
         "REGRA DE VALIDAÇÃO: LEIAUTE DO REGISTRO 0400, CAMPO DESCR_NAT DE PREENCHIMENTO OBRIGATÓRIO (O)"},
        // Sale 5001's additional data names INF01, which the register no longer holds.
        {{{"DELETE FROM fiscal_rf_dadosad_fisco WHERE cDAF = 'INF01'",
           "INSERT INTO fiscal_rf_dadosad_fisco (cDAF, DADOS_ADFISCO) VALUES ('INF01', 'PEDIDO DO CLIENTE')"},
          {"SELECT 1", "SELECT 1"}},
         "A INFORMAÇÃO COMPLEMENTAR INF01 NÃO TEM TXT NO CADASTRO DE INFORMAÇÕES COMPLEMENTARES (REGISTRO "
         "0450). REGRA DE VALIDAÇÃO: LEIAUTE DO REGISTRO 0450, CAMPO TXT DE PREENCHIMENTO OBRIGATÓRIO (O)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        DemoChanges broken({c.changes[0], c.changes[1]});
        expectEachGeneratorRefuses(QString::fromUtf8(c.message));
    }
}

namespace {

// A distributor's period, on the fixture and real periods: the coffee, kept in units (its product's
// unit UN), bought in boxes of twelve (CX, with the box's unit and its conversion) from F301 before
// any sale, the purchase 4990 the period's first line of the coffee; a customer's return of two
// units of the sale 1234 (the own entry 5012, which references its NF-e and whose additional data
// has no information code); a CT-e received from the carrier T303 that the books leave out; and an
// inventory whose packaging account no document names, in the chart of accounts.
const std::pair<const char*, const char*> kCompanyPeriod[] = {
    {"INSERT INTO fiscalztr_unidade_tributaria (IduTrib, uTRIB, NOME_uTRIBUTARIA) VALUES (3, 'CX', 'CAIXA "
     "COM "
     "12 UNIDADES')",
     "DELETE FROM fiscalztr_unidade_tributaria WHERE IduTrib = 3"},
    {"INSERT INTO fiscalztr_unidade_conversao (IDuTRIB, UNID_CONV, FCUN) VALUES (1, 'CX', 12)",
     "DELETE FROM fiscalztr_unidade_conversao WHERE UNID_CONV = 'CX'"},
    {"UPDATE SIS_PRODUTO SET cEanTrib = '7891000100011' WHERE CODPROD = 7001",
     "UPDATE SIS_PRODUTO SET cEanTrib = NULL WHERE CODPROD = 7001"},
    {"INSERT INTO fiscalztr_natoperacao (NATUREZA_OPERACAO, CNOP, tpNF, finNFe) VALUES ('DEVOLUCAO DE VENDA "
     "DE "
     "MERCADORIA', 1202, 0, 4)",
     "DELETE FROM fiscalztr_natoperacao WHERE CNOP = 1202"},
    {"INSERT INTO sis_rs_participante (cPart, COD_PART, NOME, COD_PAIS, CNPJ, COD_MUN, `END`, NUM, BAIRRO) "
     "VALUES ('T303', 'T303', 'TRANSPORTADORA RODOVIA SUL LTDA', '1058', '55666777000343', '3550308', "
     "'RODOVIA "
     "ANHANGUERA', 'KM 20', 'DISTRITO INDUSTRIAL')",
     "DELETE FROM sis_rs_participante WHERE cPart = 'T303'"},
    {"INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, cPART, SPS, DT_EM, TLDF, "
     "OFE, CFOP, CNOP, nAEF, IDsitdf, FinNFe, refnfe, dSaiEnt, vTotProd, vTotBCICMS, vTotICMS, vTotNF, "
     "indPag, "
     "SIT_REG) VALUES "
     "(4990, '1', 1, 0, 55, 4, 301, 'F301', 300, '2026-11-05', 0, 11, '1102', 1102, 2, 0, 1, 'N', "
     "'2026-11-06', 300.00, NULL, NULL, 300.00, 0, 'E'), "
     "(5012, '1', 0, 0, 55, 1, 201, 'C201', 300, '2026-11-20', 0, 10, '1202', 1202, 2, 0, 4, 'S', "
     "'2026-11-20', 25.00, 25.00, 4.50, 25.00, 0, 'E'), "
     "(5013, '2', 1, 0, 57, 4, 303, 'T303', 300, '2026-11-21', 0, 11, '1352', 1352, 2, 0, 1, 'N', "
     "'2026-11-21', 0, 220.00, 26.40, 220.00, 1, 'E')",
     "DELETE FROM FISCAL_ARQLF WHERE NR_FISCAL IN (4990, 5012, 5013)"},
    {"INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES (4990, 4401, "
     "'2026-11-05', "
     "4), (5013, 7302, '2026-11-21', 303)",
     "DELETE FROM fiscal_arqlf_nfe_terceiro WHERE NR_FISCAL IN (4990, 5013)"},
    {"INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE) VALUES (4, "
     "'31261133444555000181550010000044011000044012')",
     "DELETE FROM fiscal_arqlf_nfe_terceiro_chave WHERE IDdDFe = 4"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES (5012, 1250, "
     "'2026-11-20', '2026-11-20', 150)",
     "DELETE FROM fiscal_arqlf_nfe_proprio WHERE NR_FISCAL = 5012"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES (150, 1250, "
     "'35261111222333000181550010000012501000012500')",
     "DELETE FROM fiscal_arqlf_nfe_proprio_chave WHERE IDdDFe = 150"},
    {"INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, cProd, xProd, NCM, CFOP, uCOM, qCom, "
     "vUnCom, "
     "uTRIB, qTrib, vUnTrib, vProd, cEAN, cEANTrib, orig, IDcstICMS, OP_ICMS, vBC_ICMS, pICMS, vICMS, vNF, "
     "IdTiten, SIT_REG) VALUES "
     "(4990, 1, 7001, 'CAF-500', 'CAFE TORRADO 500 G', '09012100', '1102', 'CX', 2, 150, 'CX', 2, 150, "
     "300.00, "
     "'17891000100018', '17891000100018', 0, 3, 'N', 0, 0, 0, 300.00, 1, 'E'), "
     "(5012, 1, 7001, 'CAF-500', 'CAFE TORRADO 500 G', '09012100', '1202', 'UN', 2, 12.5, 'UN', 2, 12.5, "
     "25.00, "
     "'7891000100011', '7891000100011', 0, 1, 'S', 25.00, 18, 4.50, 25.00, 1, 'E')",
     "DELETE FROM fiscal_arqlf_relnota WHERE NR_FISCAL IN (4990, 5012)"},
    {"INSERT INTO fiscal_arqlf_relnota_sped_itens (IDpRnf, IND_APUR, CFOP_E, pAlqICMS, IND_MOV) SELECT "
     "IDpRnf, "
     "'0', CFOP, pICMS, 0 FROM fiscal_arqlf_relnota WHERE NR_FISCAL IN (4990, 5012)",
     "DELETE S FROM fiscal_arqlf_relnota_sped_itens S LEFT JOIN fiscal_arqlf_relnota R ON R.IDpRnf = "
     "S.IDpRnf "
     "WHERE R.IDpRnf IS NULL"},
    {"INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, nAEF, IDmDF, CST_ICMS, CFOP, "
     "ALIQ_ICMS, "
     "VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI) VALUES "
     "(4990, 2, '55', '060', '1102', 0, 300.00, 0, 0, 0, 0, 0, 0), "
     "(5012, 2, '55', '000', '1202', 18, 25.00, 25.00, 4.50, 0, 0, 0, 0)",
     "DELETE FROM fiscal_arqscritafiscal_relnota_sped_c170 WHERE NR_FISCAL IN (4990, 5012)"},
    // The return's credit of 4,50 among the books' credits.
    {"UPDATE fiscal_arqlf_sped_e110 SET VL_TOT_CREDITOS = 119.70 WHERE nAEF = 2",
     "UPDATE fiscal_arqlf_sped_e110 SET VL_TOT_CREDITOS = 115.20 WHERE nAEF = 2"},
    {"INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdCpl) VALUES (5012, NULL, 'DEVOLUCAO REF. NF-E "
     "1234 DE 10/11/2026 - MERCADORIA AVARIADA')",
     "DELETE FROM fiscal_arqlf_dadosad WHERE NR_FISCAL = 5012"},
    {"INSERT INTO fiscal_arqlf_referencia (NR_FISCAL, Tipo_RefDF, IDoper, IDF_EM, cPART, mDF, serie, "
     "NUM_DOC, "
     "DT_DOC, CHAVE) VALUES (5012, 'refNFe', 1, 0, 'C201', '55', '1', 1234, '2026-11-10', "
     "'35261111222333000181550010000012341000012345')",
     "DELETE FROM fiscal_arqlf_referencia WHERE NR_FISCAL = 5012"},
    {"INSERT INTO contab_plano_contas (DT_ALT, COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA) VALUES "
     "('2026-01-01', '01', 'A', 4, '1.1.03.002', 'MATERIAL DE EMBALAGEM')",
     "DELETE FROM contab_plano_contas WHERE COD_CTA = '1.1.03.002'"},
    {"UPDATE inventario_2025 SET COD_CTA = '1.1.03.002' WHERE COD_ITEM = 'EMB-CX'",
     "UPDATE inventario_2025 SET COD_CTA = '1.1.03.001' WHERE COD_ITEM = 'EMB-CX'"},
    // An NFC-e (model 65, series 2) of the return's number, 1250, with its own key row: SP (35),
    // November 2026, the company's CNPJ, model 65, series 002, number 000001250, form 1, code
    // 00001250, and its check digit: the 43 digits weighted 2 to 9 from the right sum 386, remainder
    // 1, digit 0. A coffee whose ICMS was charged before by substitution (CST 060, CFOP 5405).
    {"INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, cPART, SPS, DT_EM, TLDF, "
     "OFE, CFOP, CNOP, nAEF, IDsitdf, FinNFe, refnfe, dSaiEnt, vTotProd, vTotNF, indPag, SIT_REG) VALUES "
     "(5015, '2', 0, 1, 65, 1, 201, NULL, 300, '2026-11-20', 1, 10, '5405', 5102, 2, 0, 1, 'N', "
     "'2026-11-20', 12.50, 12.50, 0, 'E')",
     "DELETE FROM FISCAL_ARQLF WHERE NR_FISCAL = 5015"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES (5015, 1250, "
     "'2026-11-20', '2026-11-20', 151)",
     "DELETE FROM fiscal_arqlf_nfe_proprio WHERE NR_FISCAL = 5015"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES (151, 1250, "
     "'35261111222333000181650020000012501000012500')",
     "DELETE FROM fiscal_arqlf_nfe_proprio_chave WHERE IDdDFe = 151"},
    {"INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, cProd, xProd, NCM, CFOP, uCOM, qCom, "
     "vUnCom, uTRIB, qTrib, vUnTrib, vProd, orig, IDcstICMS, OP_ICMS, vBC_ICMS, pICMS, vICMS, vNF, IdTiten, "
     "SIT_REG) VALUES (5015, 1, 7001, 'CAF-500', 'CAFE TORRADO 500 G', '09012100', '5405', 'UN', 1, 12.5, "
     "'UN', 1, 12.5, 12.50, 0, 3, 'N', 0, 0, 0, 12.50, 1, 'E')",
     "DELETE FROM fiscal_arqlf_relnota WHERE NR_FISCAL = 5015"},
    {"INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, nAEF, IDmDF, CST_ICMS, CFOP, "
     "ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI) VALUES "
     "(5015, 2, '65', '060', '5405', 0, 12.50, 0, 0, 0, 0, 0, 0)",
     "DELETE FROM fiscal_arqscritafiscal_relnota_sped_c170 WHERE NR_FISCAL = 5015"},
};

std::vector<DemoChanges::Change> companyPeriod(std::initializer_list<DemoChanges::Change> more = {}) {
    std::vector<DemoChanges::Change> changes;
    for (const auto& c : kFixturePeriod) changes.push_back(c);
    for (const auto& c : kRealPeriod) changes.push_back(c);
    for (const auto& c : kCompanyPeriod) changes.push_back(c);
    for (const auto& c : more) changes.push_back(c);
    return changes;
}

// The block H screen's "IVTO" of the demo's inventory of 2025, as it stages it after "&Salvar".
void stageTheInventory() {
    db::Handle veldrano = db::CONECTAR_BANCODADOS(kVeldrano);
    db::Handle sped = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED"));
    auto lock = GenerationLock::take(sped.connection().settings());
    ASSERT_TRUE(lock.ok());
    ASSERT_TRUE(blocks::stageInventory(veldrano.connection(), sped.connection(), *lock.value(),
                                       QStringLiteral("25"), QStringLiteral("inventario_2025"),
                                       {QDate(2025, 12, 31), QStringLiteral("01")})
                    .ok());
}

// The inventory staged by stageTheInventory(), which the next "&Salvar" would ask about.
void dropTheInventory() {
    for (const char* t : {"sped_fiscal_blocoh_h005", "sped_fiscal_blocoh_h010"})
        testDb().exec(QStringLiteral("VELDRANO_SPED"),
                      QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}

// The line of `file` right after the first that begins with `start`, and those after it up to the
// first that begins otherwise than with one of `below`.
QStringList linesBelow(const QByteArray& file, const QString& start, const QStringList& below) {
    const QStringList lines = QString::fromLatin1(file).split(QStringLiteral("\r\n"));
    QStringList out;
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].startsWith(start)) ++at;
    for (++at; at < lines.size(); ++at) {
        bool child = false;
        for (const QString& b : below) child = child || lines[at].startsWith(b);
        if (!child) break;
        out << lines[at];
    }
    return out;
}

}  // namespace

// Both generators write the distributor's period as its receiver accepts it, kept as its expected
// files: the coffee's stock unit is its product's (UN) whatever unit its first line carries, its
// boxes converted by 0220; each 0190 describes its own unit; the return's C110 names the 0450 staged
// for its additional data, above its referenced NF-e; the inventory's accounts stand in 0500; the
// received CT-e, which block D lacks, is listed under the closing message's warnings; the return's
// NF-e and the NFC-e of its number carry each its own key.
TEST_F(EfdReceiverTest, TheCompanyPeriodIsAcceptedFromBothGenerators) {
    DemoChanges period(companyPeriod());
    eachGeneratorAccepted(
        "efd_company_period",
        [&](const GeneratorProfile& generator, const QByteArray& file) {
            // 0190: UNID, DESCR; each unit with its own register row's name.
            EXPECT_EQ(linesOf(file, QStringLiteral("|0190|")),
                      QStringList(
                          {"|0190|CX|CAIXA COM 12 UNIDADES|", "|0190|UN|UNIDADE|", "|0190|KG|QUILOGRAMA|"}));
            // 0200 UNID_INV is the unit of the item's stock, the product's; 0220 (UNID_CONV, FAT_CONV,
            // COD_BARRA from layout 017) converts each other unit of its lines into it, under the item.
            const QStringList coffee = linesOf(file, QStringLiteral("|0200|CAF-500|"));
            ASSERT_EQ(coffee.size(), 1);
            EXPECT_EQ(coffee[0].split(QLatin1Char('|')).value(6), QStringLiteral("UN"))
                << coffee[0].toStdString();
            EXPECT_EQ(coffee[0].split(QLatin1Char('|')).value(4), QStringLiteral("7891000100011"));
            EXPECT_EQ(linesBelow(file, QStringLiteral("|0200|CAF-500|"), {"|0205|", "|0210|", "|0220|"}),
                      QStringList({"|0205|CAFE TORRADO 250 G|01012025|30062026|CAF-250|",
                                   "|0220|CX|12,000000|17891000100018|"}));
            EXPECT_TRUE(linesOf(file, QStringLiteral("|0220|")).size() == 1);
            // The purchase's item in its own unit and quantity: two boxes.
            EXPECT_TRUE(file.contains("|C170|1|CAF-500||2,00000|CX|300,00|")) << file.toStdString();
            // K200 takes no unit of its own: its quantity stands in the item's UNID_INV, the units the
            // stock counts (three for sale; the menu's table 110 + 5).
            EXPECT_EQ(
                linesOf(file, QStringLiteral("|K200|30112026|CAF-500|")),
                QStringList{&generator == &spedFiscalMenuProfile() ? "|K200|30112026|CAF-500|115,000|0||"
                                                                   : "|K200|30112026|CAF-500|3,000|0||"});
            // C110: COD_INF (the code of its 0450), TXT_COMPL; then the referenced document (C113: IND_OPER,
            // IND_EMIT, COD_PART, COD_MOD, SER, SUB, NUM_DOC, DT_DOC, CHV_DOCe).
            EXPECT_EQ(
                linesBelow(file, QStringLiteral("|C100|0|0|C201|55|00|1|1250|"), {"|C110|", "|C113|"}),
                QStringList(
                    {"|C110|DA1||",
                     "|C113|1|0|C201|55|1||1234|10112026|35261111222333000181550010000012341000012345|"}));
            EXPECT_TRUE(file.contains(
                "\r\n|0450|DA1|DEVOLUCAO REF. NF-E 1234 DE 10/11/2026 - MERCADORIA AVARIADA|\r\n"));
            // C100 to CHV_NFE: the NF-e's and the NFC-e's own keys, by their model and series.
            EXPECT_TRUE(
                file.contains("|C100|0|0|C201|55|00|1|1250|35261111222333000181550010000012501000012500|"));
            EXPECT_TRUE(
                file.contains("|C100|1|0||65|00|2|1250|35261111222333000181650020000012501000012500|"))
                << file.toStdString();
            // H010 COD_CTA, each in 0500.
            EXPECT_TRUE(file.contains("|H010|EMB-CX|UN|500,000|0,812500|406,25|0|||1.1.03.002|406,25|"));
            EXPECT_TRUE(file.contains("|0500|01012026|01|A|4|1.1.03.002|MATERIAL DE EMBALAGEM|"));
            // The CT-e is in no record of the file, and the closing message says why.
            EXPECT_TRUE(closing.contains(QLatin1String("AVISOS:"))) << closing.toStdString();
            EXPECT_TRUE(closing.contains(
                QStringLiteral("\nO PERÍODO TEM DOCUMENTOS DE TRANSPORTE, E O BLOCO D NÃO TEM "
                               "NENHUM (REGISTRO D100): DOCUMENTO FISCAL "
                               "5013 (MODELO 57, NÚMERO 7302, ICMS 26,40). O BLOCO D É "
                               "PREENCHIDO PELAS APLICAÇÕES QUE GRAVAM OS SEUS "
                               "REGISTROS, NÃO PELO SPED FISCAL")))
                << closing.toStdString();
            dropTheInventory();
        },
        stageTheInventory);
}

// The distributor's period with a deleted conversion of the box by 10 beside its live 12, and a
// return that references two NF-es (1234 and 1235), with a text for each: both generators convert the
// box by the live 12 alone, and give each text a C110 of its own with the code of its 0450, the
// referenced documents under the first (the references name no text of their own); the files pass
// the structural and the content check.
TEST_F(EfdReceiverTest, EveryLiveConversionAndEveryTextOfADocumentReachTheFile) {
    DemoChanges period(companyPeriod(
        {{"INSERT INTO fiscalztr_unidade_conversao (IDuTRIB, UNID_CONV, FCUN, SIT_REG) VALUES (1, 'CX', 10, "
          "'D')",
          "DELETE FROM fiscalztr_unidade_conversao WHERE UNID_CONV = 'CX' AND FCUN = 10"},
         {"INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdCpl) VALUES (5012, NULL, 'DEVOLUCAO REF. "
          "NF-E 1235 DE 12/11/2026 - PRAZO VENCIDO')",
          "DELETE FROM fiscal_arqlf_dadosad WHERE NR_FISCAL = 5012"},
         {"INSERT INTO fiscal_arqlf_referencia (NR_FISCAL, Tipo_RefDF, IDoper, IDF_EM, cPART, mDF, serie, "
          "NUM_DOC, DT_DOC, CHAVE) VALUES (5012, 'refNFe', 1, 0, 'C201', '55', '1', 1235, '2026-11-12', "
          "'35261111222333000181550010000012351000012350')",
          "DELETE FROM fiscal_arqlf_referencia WHERE NR_FISCAL = 5012"}}));
    for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(profile->screenName);
        const QByteArray file = generate(*profile);
        EXPECT_EQ(sped::test::checkEfdFile(file), QStringList());
        EXPECT_EQ(vel::test::checkEfdContent(file), QStringList()) << file.toStdString();
        EXPECT_EQ(linesOf(file, QStringLiteral("|0220|")), QStringList{"|0220|CX|12,000000|17891000100018|"});
        // C110: COD_INF, TXT_COMPL; C113: IND_OPER, IND_EMIT, COD_PART, COD_MOD, SER, SUB, NUM_DOC,
        // DT_DOC, CHV_DOCe.
        EXPECT_EQ(
            linesBelow(file, QStringLiteral("|C100|0|0|C201|55|00|1|1250|"), {"|C110|", "|C113|"}),
            QStringList({"|C110|DA1||",
                         "|C113|1|0|C201|55|1||1234|10112026|35261111222333000181550010000012341000012345|",
                         "|C113|1|0|C201|55|1||1235|12112026|35261111222333000181550010000012351000012350|",
                         "|C110|DA2||"}))
            << file.toStdString();
        EXPECT_EQ(linesOf(file, QStringLiteral("|0450|DA")),
                  QStringList({"|0450|DA1|DEVOLUCAO REF. NF-E 1234 DE 10/11/2026 - MERCADORIA AVARIADA|",
                               "|0450|DA2|DEVOLUCAO REF. NF-E 1235 DE 12/11/2026 - PRAZO VENCIDO|"}));
        EXPECT_EQ(linesOf(file, QStringLiteral("|9900|C110|")), QStringList{"|9900|C110|3|"});
    }
}

// What the distributor's period cannot describe stops "&Salvar" on each generator with a message
// naming it: a unit of an item's lines without its conversion, names the item and both units; a
// return whose additional data has no text for its C110's 0450 names the document by its model,
// series and number (the NF-e 1250); the CT-e whose credit the books carry names itself and its ICMS
// beside the assessment's difference; an item's account outside the chart of accounts names the
// account.
TEST_F(EfdReceiverTest, TheCompanyPeriodsFaultsAreRefusedByName) {
    struct Case {
        std::vector<DemoChanges::Change> changes;
        const char* message;
    };
    const Case cases[] = {
        {{{"DELETE FROM fiscalztr_unidade_conversao WHERE UNID_CONV = 'CX'", "SELECT 1"}},
         "O ITEM CAF-500 ESTÁ NOS DOCUMENTOS NA UNIDADE CX, E A SUA UNIDADE DE ESTOQUE (REGISTRO 0200) É UN: "
         "NÃO "
         "HÁ A CONVERSÃO DE CX PARA UN NO CADASTRO DE CONVERSÕES DE UNIDADES (REGISTRO 0220). REGRA DE "
         "VALIDAÇÃO: "
         "REGISTRO C170, CAMPO UNID: A UNIDADE DIFERENTE DO UNID_INV DO ITEM (REGISTRO 0200) EXIGE O SEU "
         "FATOR DE "
         "CONVERSÃO (REGISTRO 0220, CAMPOS UNID_CONV E FAT_CONV)"},
        // A second live conversion of the box into units, by another factor.
        {{{"INSERT INTO fiscalztr_unidade_conversao (IDuTRIB, UNID_CONV, FCUN) VALUES (1, 'CX', 10)",
           "DELETE FROM fiscalztr_unidade_conversao WHERE UNID_CONV = 'CX' AND FCUN = 10"}},
         "O ITEM CAF-500 ESTÁ NOS DOCUMENTOS NA UNIDADE CX, E O CADASTRO DE CONVERSÕES DE UNIDADES TEM 2 "
         "CONVERSÕES DE CX PARA A SUA UNIDADE DE ESTOQUE UN, DE FATORES DIFERENTES: 10 E 12 (REGISTRO 0220). "
         "REGRA DE VALIDAÇÃO: REGISTRO 0220, CAMPO FAT_CONV: UM SÓ FATOR DE CONVERSÃO POR UNIDADE DO ITEM "
         "(UNID_CONV) PARA A SUA UNIDADE DE ESTOQUE (REGISTRO 0200, CAMPO UNID_INV)"},
        {{{"UPDATE fiscal_arqlf_dadosad SET infAdCpl = '  ' WHERE NR_FISCAL = 5012", "SELECT 1"}},
         "O DOCUMENTO FISCAL MODELO 55, SÉRIE 1, NÚMERO 1250 TEM INFORMAÇÃO COMPLEMENTAR (REGISTRO C110) SEM "
         "COD_INF, E OS SEUS DADOS "
         "ADICIONAIS NÃO TÊM TEXTO PARA O REGISTRO 0450. REGRA DE VALIDAÇÃO: LEIAUTE DO REGISTRO C110, CAMPO "
         "COD_INF DE PREENCHIMENTO OBRIGATÓRIO (O)"},
        {{{"DELETE FROM fiscal_arqlf_dadosad WHERE NR_FISCAL = 5012", "SELECT 1"}},
         "O DOCUMENTO FISCAL MODELO 55, SÉRIE 1, NÚMERO 1250 TEM INFORMAÇÃO COMPLEMENTAR (REGISTRO C110) SEM "
         "COD_INF, E OS SEUS DADOS "
         "ADICIONAIS NÃO TÊM TEXTO PARA O REGISTRO 0450. REGRA DE VALIDAÇÃO: LEIAUTE DO REGISTRO C110, CAMPO "
         "COD_INF DE PREENCHIMENTO OBRIGATÓRIO (O)"},
        {{{"INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, nAEF, IDmDF, CST_ICMS, CFOP, "
           "ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS) VALUES (5013, 2, '57', '000', '1352', 12, 220.00, "
           "220.00, 26.40)",
           "DELETE FROM fiscal_arqscritafiscal_relnota_sped_c170 WHERE NR_FISCAL = 5013"},
          {"UPDATE fiscal_arqlf_sped_e110 SET VL_TOT_CREDITOS = 146.10 WHERE nAEF = 2", "SELECT 1"}},
         "NA APURAÇÃO DO PERÍODO, VL_TOT_CREDITOS É 146,10, MAS OS REGISTROS DO ARQUIVO SOMAM 119,70. REGRA "
         "DE "
         "VALIDAÇÃO: REGISTRO E110, CAMPO VL_TOT_CREDITOS: A SOMA DO VL_ICMS DOS REGISTROS C190, C590, D190 "
         "E D590 "
         "DAS ENTRADAS E DA CFOP 5605, FORA A CFOP 1605 E OS DOCUMENTOS EXTEMPORÂNEOS (COD_SIT 01 E 07). O "
         "PERÍODO "
         "TEM DOCUMENTOS DE TRANSPORTE, E O BLOCO D NÃO TEM NENHUM (REGISTRO D100): DOCUMENTO FISCAL 5013 "
         "(MODELO "
         "57, NÚMERO 7302, ICMS 26,40). O BLOCO D É PREENCHIDO PELAS APLICAÇÕES QUE GRAVAM OS SEUS "
         "REGISTROS, NÃO "
         "PELO SPED FISCAL"},
        // A customer's registration off the routine of São Paulo: the first check digit, the ninth, is
        // the last digit of the remainder by 11 of 1, 1, 1, 2, 2, 2, 3, 3 weighted 1, 3, 4, 5, 6, 7,
        // 8, 10 (98, remainder 10: 0); the second, the twelfth, of the eleven before it weighted 3, 2,
        // 10 ... 2 (116, remainder 6): 111222330446, not 111222330447.
        {{{"UPDATE sis_rs_participante SET IE = '111222330447' WHERE cPart = 'C201'",
           "UPDATE sis_rs_participante SET IE = '111222330446' WHERE cPart = 'C201'"}},
         "HÁ 1 IDENTIFICAÇÃO QUE O VALIDADOR RECUSA (REGISTRO, CÓDIGO, CAMPO E VALOR GRAVADO). "
         "REGRA DE VALIDAÇÃO: DÍGITOS VERIFICADORES DO CNPJ E DO CPF; INSCRIÇÃO ESTADUAL PELA ROTINA DE "
         "CONFERÊNCIA DA SUA UF; CHAVE DE ACESSO DE 44 DÍGITOS COM O DÍGITO VERIFICADOR DO MÓDULO 11, E O "
         "MODELO, A SÉRIE, O NÚMERO, O EMITENTE, A UF DO EMITENTE E O ANO E MÊS DE EMISSÃO DO DOCUMENTO QUE "
         "A "
         "TRAZ\n\nREGISTRO, CÓDIGO, CAMPO E VALOR GRAVADO:\nREGISTRO 0150, CÓDIGO C201, CAMPO IE, VALOR "
         "111222330447: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO ESTADUAL DE SP\n"},
        // The books keep an item's account as a number.
        {{{"INSERT INTO fiscal_arqsf_relnota_spedf_c170 (nAEF, NR_FISCAL, IDpRnf, COD_CTA) SELECT 2, "
           "NR_FISCAL, "
           "IDpRnf, 31101 FROM fiscal_arqlf_relnota WHERE NR_FISCAL = 5005",
           "DELETE FROM fiscal_arqsf_relnota_spedf_c170 WHERE COD_CTA = 31101"}},
         "A CONTA 31101 (REGISTRO C170) NÃO ESTÁ NO PLANO DE CONTAS. REGRA DE VALIDAÇÃO: REGISTRO C170, "
         "CAMPO "
         "COD_CTA: O CÓDIGO DEVE EXISTIR NO REGISTRO 0500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The case's changes after the period's, undone first.
        std::vector<DemoChanges::Change> changes = companyPeriod();
        changes.insert(changes.end(), c.changes.begin(), c.changes.end());
        DemoChanges period(std::move(changes));
        expectEachGeneratorRefuses(QString::fromUtf8(c.message));
    }
}

// The block H screen's inventory staged after "&Salvar" names accounts that the chart of accounts
// lacks: "Gerar TXT" writes no file and names them; once the chart holds them, "Gerar TXT" takes
// them from it into 0500 and writes the file, on each generator.
TEST_F(EfdReceiverTest, AnInventoryAccountOutsideTheChartStopsGerarTxtUntilTheChartHoldsIt) {
    DemoChanges inventory(
        std::vector<DemoChanges::Change>{{"UPDATE inventario_2025 SET COD_CTA = CASE COD_ITEM WHEN 'EMB-CX' "
                                          "THEN '1.1.3.02' ELSE '1.1.3.01' END",
                                          "UPDATE inventario_2025 SET COD_CTA = '1.1.03.001'"}});
    for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(profile->screenName);
        GeneratorScreen s(*profile);
        vel::test::saveThroughScreen(s, folder.path());
        ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
        stageTheInventory();
        vel::test::click(s, "BTGERARTXT");
        ASSERT_EQ(interaction().messages.size(), 1u);
        EXPECT_EQ(
            interaction().messages[0].whole(),
            QStringLiteral("O ARQUIVO TXT DO SPED FISCAL NÃO FOI GERADO: AS CONTAS DA LISTA NÃO ESTÃO NO "
                           "PLANO DE CONTAS. REGRA DE VALIDAÇÃO: REGISTRO H010, CAMPO COD_CTA: O CÓDIGO "
                           "DEVE EXISTIR NO REGISTRO 0500\n\nCONTA (REGISTRO):\n1.1.3.01 (REGISTRO "
                           "H010)\n1.1.3.02 (REGISTRO H010)\n"));
        EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral(" SPED.TXT"))));
        EXPECT_TRUE(s.BTGERARTXT->isVisible());

        DemoChanges chart(std::vector<DemoChanges::Change>{
            {"INSERT INTO contab_plano_contas (DT_ALT, COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, "
             "NOME_CTA) VALUES ('2026-01-01', '01', 'A', 4, '1.1.3.01', 'ESTOQUE DE MERCADORIAS'), "
             "('2026-01-01', '01', 'A', 4, '1.1.3.02', 'ESTOQUE DE EMBALAGENS')",
             "DELETE FROM contab_plano_contas WHERE COD_CTA LIKE '1.1.3.0%'"}});
        interaction().messages.clear();
        vel::test::click(s, "BTGERARTXT");
        QFile f(QDir(folder.path()).filePath(QStringLiteral(" SPED.TXT")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << interaction().messageTexts().join('\n').toStdString();
        const QByteArray file = f.readAll();
        f.close();
        f.remove();
        EXPECT_EQ(sped::test::checkEfdFile(file), QStringList());
        EXPECT_EQ(vel::test::checkEfdContent(file), QStringList()) << file.toStdString();
        // 0500: DT_ALT, COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA.
        for (const char* line : {"|0500|01012026|01|A|4|1.1.3.01|ESTOQUE DE MERCADORIAS|",
                                 "|0500|01012026|01|A|4|1.1.3.02|ESTOQUE DE EMBALAGENS|",
                                 "|H010|CAF-500|UN|100,000|12,345678|1234,57|0|||1.1.3.01|1234,57|"})
            EXPECT_TRUE(file.contains(line)) << line;
        dropTheInventory();
    }
}

namespace {

// Keys, identities and the codes block 0 carries, on the demo's period 2611:
// - an own NF-e (model 55, series 1) and an own NFC-e (model 65, series 2) of one number, 1250,
//   each with its own key row (IDdDFe 12 and 13); their keys, by the published layout: SP (35),
//   November 2026, the company's CNPJ, model, series, number, form 1, code 00001250 and the check
//   digit, modulo 11 of the 43 digits before it (weights 2 to 9 from the right, 0 for a remainder
//   of 0 or 1);
// - the NF-e sold to a consumer whose registration reads "ISENTO";
// - a service document of a participant that no other document names (model 99, not in the file);
// - the cancelled sale 5006 with an observation, whose C195 the file leaves out with the sale's
//   other records.
// The ICMS of the two sales (3,60 and 1,80) adds to the books' debits: 538,40.
const char* const kKeyNfe = "35261111222333000181550010000012501000012500";
const char* const kKeyNfce = "35261111222333000181650020000012501000012500";
const std::pair<const char*, const char*> kIdentityPeriod[] = {
    {"INSERT INTO sis_rs_participante (cPart, COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE, COD_MUN, `END`, NUM, "
     "BAIRRO) VALUES ('C210', 'C210', 'CONSUMIDOR FINAL', '1058', NULL, '52998224725', 'ISENTO', '3550308', "
     "'RUA DOIS', '2', 'CENTRO'), ('C209', 'C209', 'CLIENTE DE SERVICOS LTDA', '1058', '11444777000161', "
     "NULL, NULL, '3550308', 'RUA TRES', '3', 'CENTRO')",
     "DELETE FROM sis_rs_participante WHERE cPart IN ('C209', 'C210')"},
    {"INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, cPART, SPS, DT_EM, TLDF, "
     "OFE, CFOP, CNOP, nAEF, IDsitdf, dSaiEnt, vTotProd, vTotBCICMS, vTotICMS, vTotNF, indPag, SIT_REG) "
     "VALUES "
     "(5012, '1', 0, 1, 55, 1, 201, 'C210', 300, '2026-11-28', 1, 10, '5102', 5102, 2, 0, '2026-11-28', "
     "20.00, 20.00, 3.60, 20.00, 0, 'E'), "
     "(5013, '2', 0, 1, 65, 1, 201, NULL, 300, '2026-11-28', 1, 10, '5102', 5102, 2, 0, '2026-11-28', "
     "10.00, 10.00, 1.80, 10.00, 0, 'E'), "
     "(5014, '1', 0, 1, 99, 1, 201, 'C209', 300, '2026-11-28', 1, 90, NULL, NULL, 2, 0, NULL, NULL, NULL, "
     "NULL, 300.00, 0, 'E')",
     "DELETE FROM FISCAL_ARQLF WHERE NR_FISCAL IN (5012, 5013, 5014)"},
    {"INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, CFOP, uTRIB, qTrib, vUnTrib, vProd, orig, "
     "IDcstICMS, vBC_ICMS, pICMS, vICMS, SIT_REG) VALUES (5012, 1, 7001, '5102', 'UN', 2, 10, 20.00, 0, 1, "
     "20.00, 18, 3.60, 'E'), (5013, 1, 7001, '5102', 'UN', 1, 10, 10.00, 0, 1, 10.00, 18, 1.80, 'E')",
     "DELETE FROM fiscal_arqlf_relnota WHERE NR_FISCAL IN (5012, 5013)"},
    {"INSERT INTO fiscal_arqlf_relnota_sped_itens (IDpRnf, IND_APUR, CFOP_E, pAlqICMS, IND_MOV) SELECT "
     "IDpRnf, '0', CFOP, pICMS, 0 FROM fiscal_arqlf_relnota WHERE NR_FISCAL = 5012",
     "DELETE S FROM fiscal_arqlf_relnota_sped_itens S JOIN fiscal_arqlf_relnota R ON R.IDpRnf = S.IDpRnf "
     "WHERE R.NR_FISCAL = 5012"},
    {"INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, nAEF, IDmDF, CST_ICMS, CFOP, "
     "ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS) VALUES (5012, 2, '55', '000', '5102', 18, 20.00, 20.00, 3.60), "
     "(5013, 2, '65', '000', '5102', 18, 10.00, 10.00, 1.80)",
     "DELETE FROM fiscal_arqscritafiscal_relnota_sped_c170 WHERE NR_FISCAL IN (5012, 5013)"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES "
     "(5012, 1250, '2026-11-28', '2026-11-28', 12), (5013, 1250, '2026-11-28', '2026-11-28', 13)",
     "DELETE FROM fiscal_arqlf_nfe_proprio WHERE NR_FISCAL IN (5012, 5013)"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES "
     "(12, 1250, '35261111222333000181550010000012501000012500'), "
     "(13, 1250, '35261111222333000181650020000012501000012500')",
     "DELETE FROM fiscal_arqlf_nfe_proprio_chave WHERE NR_DF = 1250"},
    {"INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdCpl) VALUES (5006, NULL, 'VENDA CANCELADA PELO "
     "CLIENTE'), (5014, NULL, 'SERVICO DE MONTAGEM')",
     "DELETE FROM fiscal_arqlf_dadosad WHERE NR_FISCAL IN (5006, 5014)"},
    {"INSERT INTO fiscal_arqlf_sped_c195 (NR_FISCAL, COD_OBS, TXT_COMPL) VALUES (5006, '5006', 'CANCELADA')",
     "DELETE FROM fiscal_arqlf_sped_c195 WHERE NR_FISCAL = 5006"},
    {"UPDATE fiscal_arqlf_sped_e110 SET VL_TOT_DEBITOS = 538.40 WHERE nAEF = 2",
     "UPDATE fiscal_arqlf_sped_e110 SET VL_TOT_DEBITOS = 533.00 WHERE nAEF = 2"},
};

}  // namespace

// Each own document carries the key of its own NF-e row, an NF-e and an NFC-e of one number alike;
// a participant without registration is written without one; the participant of a document the
// file leaves out, and the observation of a cancelled document, are not written. Both generators'
// files pass the structural and the content check, kept as their expected files.
TEST_F(EfdReceiverTest, KeysIdentitiesAndCodesAsTheFileCarriesThem) {
    DemoChanges period({std::begin(kIdentityPeriod), std::end(kIdentityPeriod)});
    eachGeneratorAccepted("efd_identities", [&](const GeneratorProfile&, const QByteArray& file) {
        // C100 to CHV_NFE: the NF-e's and the NFC-e's own keys.
        EXPECT_EQ(linesOf(file, QStringLiteral("|C100|1|0|C210|55|00|1|1250|")).size(), 1)
            << file.toStdString();
        EXPECT_TRUE(file.contains(QByteArray("|C100|1|0|C210|55|00|1|1250|") + kKeyNfe + "|"));
        EXPECT_TRUE(file.contains(QByteArray("|C100|1|0||65|00|2|1250|") + kKeyNfce + "|"));
        // The consumer without registration: IE empty.
        EXPECT_EQ(linesOf(file, QStringLiteral("|0150|C210|")),
                  QStringList{"|0150|C210|CONSUMIDOR FINAL|1058||52998224725||3550308||RUA DOIS|2||CENTRO|"});
        // What no record names.
        EXPECT_TRUE(linesOf(file, QStringLiteral("|0150|C209|")).isEmpty());
        EXPECT_TRUE(linesOf(file, QStringLiteral("|0460|5006|")).isEmpty());
        EXPECT_TRUE(linesOf(file, QStringLiteral("|0460|5014|")).isEmpty());
        EXPECT_TRUE(linesOf(file, QStringLiteral("|C195|5006|")).isEmpty());
    });
}

// Identities that the receiver would refuse stop "&Salvar" on each generator with one message that
// lists every one, with its record, code, field and value as stored: a substitute registration and
// a participant's registration off their states' routines, a supplier's CNPJ off its digits (which
// the keys of its NF-e then disagree with), and an own NF-e's key whose digit was damaged. The
// participant of a document the file leaves out is not the file's, whatever its registration.
TEST_F(EfdReceiverTest, EveryWrongIdentityIsListedAtOnce) {
    std::vector<DemoChanges::Change> changes(std::begin(kIdentityPeriod), std::end(kIdentityPeriod));
    const DemoChanges::Change broken[] = {
        {"UPDATE sis_rs_empresa_fiscal_st SET IE_ST = '12.345.675' WHERE UF_ST = 'RJ'",
         "UPDATE sis_rs_empresa_fiscal_st SET IE_ST = '12.345.674' WHERE UF_ST = 'RJ'"},
        {"UPDATE sis_rs_participante SET IE = '111222330447' WHERE cPart = 'C201'",
         "UPDATE sis_rs_participante SET IE = '111222330446' WHERE cPart = 'C201'"},
        {"UPDATE sis_rs_participante SET CNPJ = '33444555000182' WHERE cPart = 'F301'",
         "UPDATE sis_rs_participante SET CNPJ = '33444555000181' WHERE cPart = 'F301'"},
        {"UPDATE sis_rs_participante SET IE = '111222330447' WHERE cPart = 'C209'",
         "UPDATE sis_rs_participante SET IE = NULL WHERE cPart = 'C209'"},
        {"UPDATE fiscal_arqlf_nfe_proprio_chave SET CHAVE = '35261111222333000181550010000012351000012351' "
         "WHERE IDdDFe = 2",
         "UPDATE fiscal_arqlf_nfe_proprio_chave SET CHAVE = '35261111222333000181550010000012351000012350' "
         "WHERE IDdDFe = 2"},
    };
    changes.insert(changes.end(), std::begin(broken), std::end(broken));
    DemoChanges period(std::move(changes));
    const QString expected = QStringLiteral(
        "O SPED FISCAL NÃO FOI PREPARADO: HÁ 6 IDENTIFICAÇÕES QUE O VALIDADOR RECUSA (REGISTRO, CÓDIGO, "
        "CAMPO E VALOR GRAVADO). REGRA DE VALIDAÇÃO: DÍGITOS VERIFICADORES DO CNPJ E DO CPF; INSCRIÇÃO "
        "ESTADUAL PELA ROTINA DE CONFERÊNCIA DA SUA UF; CHAVE DE ACESSO DE 44 DÍGITOS COM O DÍGITO "
        "VERIFICADOR DO MÓDULO 11, E O MODELO, A SÉRIE, O NÚMERO, O EMITENTE, A UF DO EMITENTE E O ANO E MÊS "
        "DE EMISSÃO DO DOCUMENTO QUE A TRAZ\n\n"
        "REGISTRO, CÓDIGO, CAMPO E VALOR GRAVADO:\n"
        "REGISTRO 0015, CÓDIGO RJ, CAMPO IE_ST, VALOR 12345675: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO "
        "ESTADUAL DE RJ\n"
        "REGISTRO 0150, CÓDIGO C201, CAMPO IE, VALOR 111222330447: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO "
        "ESTADUAL DE SP\n"
        "REGISTRO 0150, CÓDIGO F301, CAMPO CNPJ, VALOR 33444555000182: OS DÍGITOS VERIFICADORES DO CNPJ NÃO "
        "CONFEREM\n"
        // Each document as its user knows it: the own NF-e 1235, the supplier's 877 and 4420.
        "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 1235, CAMPO CHV_NFE, VALOR "
        "35261111222333000181550010000012351000012351: O DÍGITO VERIFICADOR DA CHAVE DE ACESSO NÃO CONFERE\n"
        "REGISTRO C100, MODELO 55, SÉRIE 3, NÚMERO 877, EMITENTE F301 DISTRIBUIDORA ALVORADA LTDA, CAMPO "
        "CHV_NFE, VALOR 31261133444555000181550030000008771000008770: A CHAVE DE ACESSO NÃO CONFERE COM O "
        "REGISTRO: EMITENTE\n"
        "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 4420, EMITENTE F301 DISTRIBUIDORA ALVORADA LTDA, CAMPO "
        "CHV_NFE, VALOR 31261133444555000181550010000044201000044204: A CHAVE DE ACESSO NÃO CONFERE COM O "
        "REGISTRO: EMITENTE\n");
    for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(profile->screenName);
        GeneratorScreen s(*profile);
        vel::test::saveThroughScreen(s, folder.path());
        ASSERT_EQ(interaction().messages.size(), 1u) << interaction().messageTexts().join('\n').toStdString();
        EXPECT_EQ(interaction().messages[0].whole(), expected);
        EXPECT_FALSE(s.BTGERARTXT->isVisible());
        EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    }
}

namespace {

// Waits, within its time, until the program holds `sessions` sessions: the run then holds at once
// all it would hold at its peak.
void waitForSessions(int sessions) {
    for (int i = 0; i < 2000 && db::sessionsOpen() < sessions; ++i) QThread::msleep(10);
}

}  // namespace

// Through the screens, the sessions a run holds at once, counted as the program opens and closes
// them, with the workstation's own and the lock's: "Gerar TXT" holds its budget's figure at its peak
// (block C read ahead beside the blocks written ahead from the file's start, held here after block 0
// is written); "&Salvar" never passes its own, whose side sessions the demo's few documents leave
// short of their ranges (session_budget_test fills them).
TEST_F(EfdReceiverTest, EachRunHoldsTheSessionsOfItsBudgetAtTheMost) {
    const SessionBudget staging = sessionBudget(GenerationRunKind::Staging);
    const SessionBudget text = sessionBudget(GenerationRunKind::Text);
    for (const GeneratorProfile* base : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(base->screenName);
        int baseline = 0;
        GeneratorProfile p = *base;
        p.textRun.front().procedures.push_back(
            {"HOLD", std::nullopt, [&](RunContext&) { waitForSessions(baseline + text.total()); }});
        // The workstation's sessions from before its screen opens.
        db::closeAllConnections();
        baseline = db::sessionsOpen();
        db::resetSessionPeak();
        GeneratorScreen s(p);
        vel::test::saveThroughScreen(s, folder.path());
        ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
        EXPECT_LE(db::sessionsAtPeak() - baseline, staging.total());
        db::resetSessionPeak();
        EXPECT_FALSE(vel::test::writeThroughScreen(s, folder.path()).isEmpty());
        EXPECT_EQ(db::sessionsAtPeak() - baseline, text.total());
    }
}

namespace {

// A login of the test server's own for one test, whose account the server lets hold at most a
// number of sessions at once (MAX_USER_CONNECTIONS): it refuses one past them at the handshake, as a
// server at its max_connections does (a session the program cannot have, SessionRefused), without
// lowering the shared server's limit under the test programs running beside this one. The
// program's configuration files name it while it lives.
class LimitedLogin {
  public:
    LimitedLogin() : name_(testDb().databaseName(kVeldrano).section(u'_', 0, 1) + QStringLiteral("_lim")) {
        admin(QStringLiteral("DROP USER IF EXISTS %1").arg(account()));
        admin(QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'").arg(account(), kPassword));
        for (const QString& logical : vel::test::logicalDatabases())
            admin(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO %2")
                      .arg(testDb().databaseName(logical), account()));
        db::closeAllConnections();
        testDb().writeConfigFilesFor(name_, kPassword);
    }
    ~LimitedLogin() {
        db::closeAllConnections();
        testDb().restoreConfigFiles();
        admin(QStringLiteral("DROP USER IF EXISTS %1").arg(account()));
    }
    LimitedLogin(const LimitedLogin&) = delete;
    LimitedLogin& operator=(const LimitedLogin&) = delete;

    // Lets the login hold `sessions` at once, once the sessions it held before are gone from the
    // server (it lets a closed session go on its own time).
    void allow(int sessions) {
        db::closeAllConnections();
        for (int i = 0; i < 1000 && held() > 0; ++i) QThread::msleep(10);
        ASSERT_EQ(held(), 0) << "the server still holds the login's sessions";
        admin(QStringLiteral("ALTER USER %1 WITH MAX_USER_CONNECTIONS %2").arg(account()).arg(sessions));
    }
    db::ConnectionSettings settings() const {
        return {testDb().server(), testDb().databaseName(QStringLiteral("VELDRANO_SPED")), name_, kPassword};
    }

  private:
    static inline const QString kPassword = QStringLiteral("Lim1t-Sessoes");
    QString account() const { return QStringLiteral("'%1'@'127.0.0.1'").arg(name_); }
    static void admin(const QString& sql) { testDb().exec(kVeldrano, sql); }
    qint64 held() const {
        return testDb()
            .query(kVeldrano,
                   QStringLiteral("SELECT COUNT(*) AS N FROM information_schema.PROCESSLIST WHERE USER = ?"),
                   {name_})
            .integer(0, "N");
    }
    QString name_;
};

// A row in every staging table the demo fills, so that a run that emptied anything is seen.
qint64 stagedDocuments() {
    return testDb()
        .query(QStringLiteral("VELDRANO_SPED"),
               QStringLiteral("SELECT COUNT(*) AS N FROM sped_fiscal_blococ_c100"))
        .integer(0, "N");
}

}  // namespace

// A server that grants a workstation fewer sessions than its budget: each generator's runs work on
// what they get, down to the workstation's own sessions, and write the same file byte for byte;
// granted fewer than their own, they refuse before anything is emptied or written, naming the server's
// setting, and the program goes on. Alone, and beside another workstation holding sessions of the
// same login.
TEST_F(EfdReceiverTest, AServerGrantingFewerSessionsThanTheBudgetWritesTheSameFileOrRefusesFirst) {
    const SessionBudget staging = sessionBudget(GenerationRunKind::Staging);
    const int own = staging.workstation + staging.lock;
    struct Case {
        int allowed;       // the sessions the login may hold at once
        int heldByOthers;  // held by another workstation of the same login during the runs
        bool written;
    };
    const Case cases[] = {
        {staging.total(), 0, true},
        {own + kGenerationSessions, 0, true},
        {own + 1, 0, true},
        {own, 0, true},
        {own - 1, 0, false},
        {staging.total(), staging.total() - own, true},
        {staging.total(), staging.total() - own + 1, false},
    };
    for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(profile->screenName);
        const QByteArray expected = generate(*profile);
        ASSERT_FALSE(expected.isEmpty());
        LimitedLogin login;
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 allowed, %2 held by another workstation")
                             .arg(c.allowed)
                             .arg(c.heldByOthers)
                             .toStdString());
            login.allow(c.allowed);
            state().ERRO_CODIGO.clear();
            std::vector<std::unique_ptr<db::Connection>> others;
            for (int i = 0; i < c.heldByOthers; ++i)
                others.push_back(std::make_unique<db::Connection>(login.settings()));
            const qint64 stagedBefore = stagedDocuments();
            ASSERT_GT(stagedBefore, 0);
            GeneratorScreen s(*profile);
            vel::test::saveThroughScreen(s, folder.path());
            if (!c.written) {
                ASSERT_EQ(interaction().messages.size(), 1u)
                    << interaction().messageTexts().join('\n').toStdString();
                const QString& refusal = interaction().messages[0].text;
                EXPECT_TRUE(
                    refusal.startsWith(QStringLiteral("O SERVIDOR DE BANCO DE DADOS RECUSOU A CONEXÃO: ")))
                    << refusal.toStdString();
                EXPECT_TRUE(refusal.contains(QLatin1String("max_connections"))) << refusal.toStdString();
                EXPECT_TRUE(refusal.contains(QString::number(staging.total()))) << refusal.toStdString();
                EXPECT_EQ(interaction().messages[0].icon, Icon::Exclamation);
                EXPECT_TRUE(state().ERRO_CODIGO.isEmpty()) << "no error path";
                EXPECT_FALSE(s.BTGERARTXT->isVisible());
                EXPECT_EQ(stagedDocuments(), stagedBefore) << "nothing was emptied";
                continue;
            }
            EXPECT_TRUE(interaction().messages.empty())
                << interaction().messageTexts().join('\n').toStdString();
            EXPECT_EQ(vel::test::writeThroughScreen(s, folder.path()), expected);
        }
        // "Gerar TXT" granted fewer than its own sessions writes nothing and says so.
        login.allow(staging.total());
        GeneratorScreen s(*profile);
        vel::test::saveThroughScreen(s, folder.path());
        ASSERT_TRUE(s.BTGERARTXT->isVisible());
        // The installation's check's three connections, and none for the lock's.
        login.allow(3);
        state().ERRO_CODIGO.clear();
        QString closing;
        EXPECT_TRUE(vel::test::writeThroughScreen(s, folder.path(), &closing).isEmpty());
        EXPECT_TRUE(closing.startsWith(QStringLiteral("O SERVIDOR DE BANCO DE DADOS RECUSOU A CONEXÃO: ")))
            << closing.toStdString();
        EXPECT_TRUE(closing.contains(QLatin1String("max_connections"))) << closing.toStdString();
        EXPECT_TRUE(state().ERRO_CODIGO.isEmpty()) << "no error path";
        EXPECT_TRUE(s.BTGERARTXT->isVisible());
    }
}

namespace {

// An own sale (NF-e 1242) of ten items and an own entry (NF-e 1243) of three, one PIS and COFINS code
// each: 01 and 02 at a rate in percent, 04, 05, 07, 08 and 09 without base, 06 at rate 0, 49 at a
// rate of its own, 99 on a base by quantity; 50 and 98 at a rate in percent, 70 at rate 0. Their ICMS
// was charged before (CST 060), so the assessment stays the demo's.
const std::pair<const char*, const char*> kContributionPeriod[] = {
    {"INSERT INTO fiscalztr_cst_pis (IDcstPIS, CST_PIS) VALUES (11, '02'), (12, '04'), (13, '05'), (14, "
     "'06'), "
     "(15, '07'), (16, '08'), (17, '09'), (18, '49'), (19, '99'), (20, '70'), (21, '98')",
     "DELETE FROM fiscalztr_cst_pis WHERE IDcstPIS BETWEEN 11 AND 21"},
    {"INSERT INTO fiscalztr_cst_cofins (IDcstCOFINS, CST_COFINS) VALUES (11, '02'), (12, '04'), (13, '05'), "
     "(14, '06'), (15, '07'), (16, '08'), (17, '09'), (18, '49'), (19, '99'), (20, '70'), (21, '98')",
     "DELETE FROM fiscalztr_cst_cofins WHERE IDcstCOFINS BETWEEN 11 AND 21"},
    {"INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, cPART, SPS, DT_EM, TLDF, "
     "OFE, CFOP, CNOP, nAEF, IDsitdf, dSaiEnt, vTotProd, vTotBCICMS, vTotICMS, vTotNF, vTotPIS, vTotCOFINS, "
     "indPag, SIT_REG) VALUES "
     "(5020, '1', 0, 1, 55, 1, 201, 'C201', 300, '2026-11-21', 1, 10, '5102', 5102, 2, 0, '2026-11-21', "
     "1000.00, 0, 0, 1000.00, 5.30, 25.20, 0, 'E'), "
     "(5021, '1', 0, 0, 55, 4, 302, 'F302', 300, '2026-11-22', 0, 11, '1102', 1102, 2, 0, '2026-11-22', "
     "300.00, 0, 0, 300.00, 3.30, 15.20, 0, 'E')",
     "DELETE FROM FISCAL_ARQLF WHERE NR_FISCAL IN (5020, 5021)"},
    {"INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, CFOP, uTRIB, qTrib, vUnTrib, vProd, orig, "
     "IDcstICMS, vBC_ICMS, pICMS, vICMS, IDcstPIS, vBC_PIS, pPIS, vPis, qBCProd_PIS, VAliqProd_PIS, "
     "IDcstCOFINS, vBC_COFINS, pCOFINS, vCOFINS, qBCProd_COFINS, VAliqProd_COFINS, SIT_REG) VALUES "
     "(5020, 1, 7001, '5102', 'UN', 10, 10, 100, 0, 3, 0, 0, 0, 1, 100, 1.65, 1.65, NULL, NULL, "
     "1, 100, 7.6, 7.60, NULL, NULL, 'E'), "
     "(5020, 2, 7001, '5102', 'UN', 10, 10, 100, 0, 3, 0, 0, 0, 11, 100, 2, 2.00, NULL, NULL, "
     "11, 100, 9.6, 9.60, NULL, NULL, 'E'), "
     "(5020, 3, 7001, '5102', 'UN', 10, 10, 100, 0, 3, 0, 0, 0, 12, NULL, NULL, NULL, NULL, NULL, "
     "12, NULL, NULL, NULL, NULL, NULL, 'E'), "
     "(5020, 4, 7001, '5102', 'UN', 10, 10, 100, 0, 3, 0, 0, 0, 13, NULL, NULL, NULL, NULL, NULL, "
     "13, NULL, NULL, NULL, NULL, NULL, 'E'), "
     "(5020, 5, 7001, '5102', 'UN', 10, 10, 100, 0, 3, 0, 0, 0, 14, 100, 0, 0, NULL, NULL, "
     "14, 100, 0, 0, NULL, NULL, 'E'), "
     "(5020, 6, 7001, '5102', 'UN', 10, 10, 100, 0, 3, 0, 0, 0, 15, NULL, NULL, NULL, NULL, NULL, "
     "15, NULL, NULL, NULL, NULL, NULL, 'E'), "
     "(5020, 7, 7001, '5102', 'UN', 10, 10, 100, 0, 3, 0, 0, 0, 16, NULL, NULL, NULL, NULL, NULL, "
     "16, NULL, NULL, NULL, NULL, NULL, 'E'), "
     "(5020, 8, 7001, '5102', 'UN', 10, 10, 100, 0, 3, 0, 0, 0, 17, NULL, NULL, NULL, NULL, NULL, "
     "17, NULL, NULL, NULL, NULL, NULL, 'E'), "
     "(5020, 9, 7001, '5102', 'UN', 10, 10, 100, 0, 3, 0, 0, 0, 18, 100, 0.65, 0.65, NULL, NULL, "
     "18, 100, 3, 3.00, NULL, NULL, 'E'), "
     "(5020, 10, 7001, '5102', 'UN', 10, 10, 100, 0, 3, 0, 0, 0, 19, NULL, NULL, 1.00, 10, 0.1, "
     "19, NULL, NULL, 5.00, 10, 0.5, 'E'), "
     "(5021, 1, 7003, '1102', 'UN', 50, 2, 100, 0, 3, 0, 0, 0, 2, 100, 1.65, 1.65, NULL, NULL, "
     "2, 100, 7.6, 7.60, NULL, NULL, 'E'), "
     "(5021, 2, 7003, '1102', 'UN', 50, 2, 100, 0, 3, 0, 0, 0, 20, 100, 0, 0, NULL, NULL, "
     "20, 100, 0, 0, NULL, NULL, 'E'), "
     "(5021, 3, 7003, '1102', 'UN', 50, 2, 100, 0, 3, 0, 0, 0, 21, 100, 1.65, 1.65, NULL, NULL, "
     "21, 100, 7.6, 7.60, NULL, NULL, 'E')",
     "DELETE FROM fiscal_arqlf_relnota WHERE NR_FISCAL IN (5020, 5021)"},
    {"INSERT INTO fiscal_arqlf_relnota_sped_itens (IDpRnf, IND_APUR, CFOP_E, pAlqICMS, IND_MOV) SELECT "
     "IDpRnf, '0', CFOP, pICMS, 0 FROM fiscal_arqlf_relnota WHERE NR_FISCAL IN (5020, 5021)",
     "DELETE S FROM fiscal_arqlf_relnota_sped_itens S JOIN fiscal_arqlf_relnota R ON R.IDpRnf = S.IDpRnf "
     "WHERE R.NR_FISCAL IN (5020, 5021)"},
    {"INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, nAEF, IDmDF, CST_ICMS, CFOP, "
     "ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS) VALUES (5020, 2, '55', '060', '5102', 0, 1000.00, 0, 0), "
     "(5021, 2, '55', '060', '1102', 0, 300.00, 0, 0)",
     "DELETE FROM fiscal_arqscritafiscal_relnota_sped_c170 WHERE NR_FISCAL IN (5020, 5021)"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES "
     "(5020, 1242, '2026-11-21', '2026-11-21', 20), (5021, 1243, '2026-11-22', '2026-11-22', 21)",
     "DELETE FROM fiscal_arqlf_nfe_proprio WHERE NR_FISCAL IN (5020, 5021)"},
    {"INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES "
     "(20, 1242, '35261111222333000181550010000012421000012428'), "
     "(21, 1243, '35261111222333000181550010000012431000012433')",
     "DELETE FROM fiscal_arqlf_nfe_proprio_chave WHERE NR_DF IN (1242, 1243)"},
};

// The books' C170 rows of those items as the books' run writes them, in each shape by the item's
// number: the code with zeros (the contributions not booked), the code and the value only, the
// whole row (its column of the rate in money holding the book line's percent rate), and none.
const std::pair<const char*, const char*> kContributionBooks[] = {
    {"INSERT INTO fiscal_arqsf_relnota_spedf_c170 (nAEF, NR_FISCAL, IDpRnf, NUM_ITEM, CST_ICMS, VL_BC_ICMS, "
     "ALIQ_ICMS, VL_ICMS, CST_PIS, VL_BC_PIS, ALIQ_PIS_P, QUANT_BC_PIS, ALIQ_PIS, VL_PIS, CST_COFINS, "
     "VL_BC_COFINS, ALIQ_COFINS_P, QUANT_BC_COFINS, ALIQ_COFINS, VL_COFINS, SIT_REG) "
     "SELECT 2, R.NR_FISCAL, R.IDpRnf, R.ITEM, '060', 0, 0, 0, CP.CST_PIS, "
     "CASE R.ITEM % 4 WHEN 1 THEN 0 WHEN 3 THEN COALESCE(R.vBC_PIS, 0) END, "
     "CASE R.ITEM % 4 WHEN 1 THEN 0 WHEN 3 THEN COALESCE(R.pPIS, 0) END, "
     "CASE R.ITEM % 4 WHEN 1 THEN 0 WHEN 3 THEN COALESCE(R.qBCProd_PIS, 0) END, "
     "CASE R.ITEM % 4 WHEN 1 THEN 0 WHEN 3 THEN COALESCE(R.pPIS, 0) END, "
     "CASE R.ITEM % 4 WHEN 1 THEN 0 ELSE COALESCE(R.vPis, 0) END, CC.CST_COFINS, "
     "CASE R.ITEM % 4 WHEN 1 THEN 0 WHEN 3 THEN COALESCE(R.vBC_COFINS, 0) END, "
     "CASE R.ITEM % 4 WHEN 1 THEN 0 WHEN 3 THEN COALESCE(R.pCOFINS, 0) END, "
     "CASE R.ITEM % 4 WHEN 1 THEN 0 WHEN 3 THEN COALESCE(R.qBCProd_COFINS, 0) END, "
     "CASE R.ITEM % 4 WHEN 1 THEN 0 WHEN 3 THEN COALESCE(R.pCOFINS, 0) END, "
     "CASE R.ITEM % 4 WHEN 1 THEN 0 ELSE COALESCE(R.vCOFINS, 0) END, 'E' "
     "FROM fiscal_arqlf_relnota R JOIN fiscalztr_cst_pis CP ON CP.IDcstPIS = R.IDcstPIS "
     "JOIN fiscalztr_cst_cofins CC ON CC.IDcstCOFINS = R.IDcstCOFINS "
     "WHERE R.NR_FISCAL IN (5020, 5021) AND R.ITEM % 4 <> 0",
     "DELETE FROM fiscal_arqsf_relnota_spedf_c170 WHERE NR_FISCAL IN (5020, 5021)"},
};

// Fields 25 to 36 of each C170 below the C100 that begins with `document`.
QStringList contributionGroups(const QByteArray& file, const QString& document) {
    QStringList groups;
    bool inside = false;
    for (const QString& l : QString::fromLatin1(file).split(QStringLiteral("\r\n"))) {
        if (l.startsWith(QLatin1String("|C100|"))) inside = l.startsWith(document);
        if (inside && l.startsWith(QLatin1String("|C170|")))
            groups << l.split(QLatin1Char('|')).mid(25, 12).join(QLatin1Char('|'));
    }
    return groups;
}

}  // namespace

// Each item's PIS and COFINS group whole from the item, by each generator, with and without the
// books' rows of every shape: the code, its base by value (base, rate in percent) or by quantity
// (quantity, rate per unit) and the value the document gives, an empty base and rate where the item
// has none; the books' zeros and their percent rate in the column of the rate in money never reach
// the file, which the content check accepts; where every item carries its value (the entry), the
// document's total is their sum.
TEST_F(EfdReceiverTest, EachItemsContributionsAreWholeFromTheItemWithAndWithoutTheBooks) {
    const QStringList sale = {
        "01|100,00|1,6500|||1,65|01|100,00|7,6000|||7,60",
        "02|100,00|2,0000|||2,00|02|100,00|9,6000|||9,60",
        "04||||||04|||||",
        "05||||||05|||||",
        "06|100,00|0,0000|||0,00|06|100,00|0,0000|||0,00",
        "07||||||07|||||",
        "08||||||08|||||",
        "09||||||09|||||",
        "49|100,00|0,6500|||0,65|49|100,00|3,0000|||3,00",
        "99|||10,000|0,1000|1,00|99|||10,000|0,5000|5,00",
    };
    const QStringList entry = {"50|100,00|1,6500|||1,65|50|100,00|7,6000|||7,60",
                               "70|100,00|0,0000|||0,00|70|100,00|0,0000|||0,00",
                               "98|100,00|1,6500|||1,65|98|100,00|7,6000|||7,60"};
    DemoChanges period({std::begin(kContributionPeriod), std::end(kContributionPeriod)});
    for (const bool booked : {false, true}) {
        SCOPED_TRACE(booked ? "with the books' rows" : "without the books' rows");
        std::optional<DemoChanges> books;
        if (booked)
            books.emplace(std::vector<DemoChanges::Change>(std::begin(kContributionBooks),
                                                           std::end(kContributionBooks)));
        for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
            SCOPED_TRACE(profile->screenName);
            const QByteArray file = generate(*profile);
            EXPECT_EQ(sped::test::checkEfdFile(file), QStringList());
            EXPECT_EQ(vel::test::checkEfdContent(file), QStringList()) << file.toStdString();
            EXPECT_EQ(contributionGroups(file, QStringLiteral("|C100|1|0|C201|55|00|1|1242|")), sale);
            EXPECT_EQ(contributionGroups(file, QStringLiteral("|C100|0|0|F302|55|00|1|1243|")), entry);
            // VL_PIS and VL_COFINS of the entry: its items' 3,30 and 15,20.
            const QStringList head = linesOf(file, QStringLiteral("|C100|0|0|F302|55|00|1|1243|"));
            ASSERT_EQ(head.size(), 1);
            EXPECT_EQ(head[0].split(QLatin1Char('|')).mid(26, 2), (QStringList{"3,30", "15,20"}));
        }
    }
}

// The company's CNPJ typed with blanks, or alphanumeric in lower case with its punctuation, and a
// supplier's alphanumeric CNPJ in lower case, each with the keys of its documents: both generators
// accept them, and the file carries each as its digits and capitals, which the receiver accepts.
TEST_F(EfdReceiverTest, ACnpjWithBlanksOrInLowerCaseIsItsDigitsAndCapitals) {
    using Changes = std::vector<DemoChanges::Change>;
    const DemoChanges::Change company = {
        "UPDATE SIS_RS_EMPRESA SET CNPJ = '12.abc.345/01de-35' WHERE CRS = 1",
        "UPDATE SIS_RS_EMPRESA SET CNPJ = '11.222.333/0001-81' WHERE CRS = 1"};
    const DemoChanges::Change ownKeys = {
        "UPDATE fiscal_arqlf_nfe_proprio_chave SET CHAVE = CASE IDdDFe "
        "WHEN 1 THEN '35261112ABC34501DE35550010000012341000012346' "
        "WHEN 2 THEN '35261112ABC34501DE35550010000012351000012351' "
        "WHEN 5 THEN '35261112ABC34501DE35550010000012361000012367' "
        "WHEN 6 THEN '35261112ABC34501DE35550010000012371000012372' END WHERE IDdDFe IN (1, 2, 5, 6)",
        "UPDATE fiscal_arqlf_nfe_proprio_chave SET CHAVE = CASE IDdDFe "
        "WHEN 1 THEN '35261111222333000181550010000012341000012345' "
        "WHEN 2 THEN '35261111222333000181550010000012351000012350' "
        "WHEN 5 THEN '35261111222333000181550010000012361000012366' "
        "WHEN 6 THEN '35261111222333000181550010000012371000012371' END WHERE IDdDFe IN (1, 2, 5, 6)"};
    const DemoChanges::Change supplier = {
        "UPDATE sis_rs_participante SET CNPJ = '12abc34501de35' WHERE cPart = 'F301'",
        "UPDATE sis_rs_participante SET CNPJ = '33444555000181' WHERE cPart = 'F301'"};
    const DemoChanges::Change supplierKeys = {
        "UPDATE fiscal_arqlf_nfe_terceiro_chave SET CHAVE = CASE IDdDFe "
        "WHEN 201 THEN '31261112ABC34501DE35550030000008771000008771' "
        "WHEN 3 THEN '31261112ABC34501DE35550010000044201000044205' END WHERE IDdDFe IN (201, 3)",
        "UPDATE fiscal_arqlf_nfe_terceiro_chave SET CHAVE = CASE IDdDFe "
        "WHEN 201 THEN '31261133444555000181550030000008771000008770' "
        "WHEN 3 THEN '31261133444555000181550010000044201000044204' END WHERE IDdDFe IN (201, 3)"};
    struct Case {
        const char* name;
        Changes changes;
        const char* companyCnpj;  // as 0000 carries it
        const char* supplierLine;
    };
    const Case cases[] = {
        {"blanks",
         {{"UPDATE SIS_RS_EMPRESA SET CNPJ = '11 222 333 0001 81' WHERE CRS = 1",
           "UPDATE SIS_RS_EMPRESA SET CNPJ = '11.222.333/0001-81' WHERE CRS = 1"},
          supplier,
          supplierKeys},
         "|11222333000181|",
         "|0150|F301|DISTRIBUIDORA ALVORADA LTDA|1058|12ABC34501DE35||0012345670053|3106200||RUA DA "
         "BAHIA|50||CENTRO|"},
        {"lower case",
         {company, ownKeys},
         "|12ABC34501DE35|",
         "|0150|F301|DISTRIBUIDORA ALVORADA LTDA|1058|33444555000181||0012345670053|3106200||RUA DA "
         "BAHIA|50||CENTRO|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoChanges changes(c.changes);
        for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
            SCOPED_TRACE(profile->screenName);
            const QByteArray file = generate(*profile);
            EXPECT_EQ(sped::test::checkEfdFile(file), QStringList());
            EXPECT_EQ(vel::test::checkEfdContent(file), QStringList()) << file.toStdString();
            EXPECT_EQ(linesOf(file, QStringLiteral("|0000|")).value(0).section(u'|', 7, 7),
                      QString::fromLatin1(c.companyCnpj).mid(1).chopped(1));
            EXPECT_EQ(linesOf(file, QStringLiteral("|0150|F301|")),
                      QStringList{QString::fromLatin1(c.supplierLine)});
        }
    }
}
