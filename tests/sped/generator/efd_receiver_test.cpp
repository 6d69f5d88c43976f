// The EFD ICMS/IPI file as its receiver accepts it, made by both generators through their screens
// on the demo company: the README's steps on the demo, and a fixture period on top of it with every
// kind of document the content rules treat apart, byte for byte against its expected files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "efd_structure_check.h"
#include "generator_fixture.h"
#include "shell/stand_in_screen.h"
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
        // The demo's login context, as the main window sets it for user DEMO.
        vel::test::setGeneratorLogin(QStringLiteral("1"), QStringLiteral("USUARIO DE DEMONSTRACAO"),
                                     QStringLiteral("ESTACAO-DEMO"));
        registerStandInScreens(screens());
        registerGeneratorScreens(screens());
    }
    void TearDown() override { setClock({}); }

    static void choose(QWidget& s, const char* box, const QString& text) { vel::test::choose(s, box, text); }
    static void click(QWidget& s, const char* name) { vel::test::click(s, name); }

    // The README's steps up to "&Salvar": "GERAR SPED FISCAL", period 2611, the original file, the
    // folder and the menu's stock table.
    void save(GeneratorScreen& s) {
        interaction().messages.clear();
        s.show();
        choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
        choose(s, "CMBAAMM", QStringLiteral("2611"));
        choose(s, "CMBFINALIDADE", QStringLiteral("0 - Remessa do arquivo original"));
        interaction().folder = folder.path();
        click(s, "DIRARQUIVOSPED");
        if (s.CMBARQUIVO) choose(s, "CMBARQUIVO", QStringLiteral("estq_escriturado_2611"));
        click(s, "BtSalvar");
    }
    // Then "Gerar TXT". Answers the file written.
    QByteArray generate(const GeneratorProfile& profile) {
        GeneratorScreen s(profile);
        save(s);
        EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
        interaction().messages.clear();
        click(s, "BTGERARTXT");
        closing = interaction().messageTexts().join('\n');
        QFile f(QDir(folder.path()).filePath(QStringLiteral(" SPED.TXT")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        f.close();
        f.remove();
        return written;
    }

    // The file of `profile`, which passes the structural and the content check and equals its
    // expected file `golden`.
    QByteArray accepted(const GeneratorProfile& profile, const char* golden) {
        const QByteArray file = generate(profile);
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
        save(s);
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
    const std::pair<const GeneratorProfile*, const char*> generators[] = {
        {&gerenteSpedFiscalProfile(), "efd_receiver_fixture.txt"},
        {&spedFiscalMenuProfile(), "efd_receiver_fixture_menu.txt"}};
    for (const auto& [profile, golden] : generators) {
        SCOPED_TRACE(profile->screenName);
        const QByteArray file = accepted(*profile, golden);
        // The adjustment under an observation of its own; debits 533,00 and 1,00, credits 115,20 and
        // the 20,00 carried: 398,80 due.
        for (const char* line :
             {"|0460|AJ|AJUSTES DE ICMS DO DOCUMENTO FISCAL (REGISTRO C197)|", "|C195|AJ||",
              "|C197|SP40090001|ESTORNO DE CREDITO||0,00|0,00|1,00|0,00|",
              "|E110|533,00|1,00|0,00|0,00|115,20|0,00|0,00|0,00|20,00|398,80|0,00|398,80|0,00|0,00|",
              "|E116|000|398,80|20122026|046-2|||||112026|"})
            EXPECT_TRUE(file.contains(line)) << line;
    }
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
    const std::pair<const GeneratorProfile*, const char*> generators[] = {
        {&gerenteSpedFiscalProfile(), "efd_real_period.txt"},
        {&spedFiscalMenuProfile(), "efd_real_period_menu.txt"}};
    for (const auto& [profile, golden] : generators) {
        SCOPED_TRACE(profile->screenName);
        const QByteArray file = accepted(*profile, golden);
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
        if (profile == &spedFiscalMenuProfile()) {
            EXPECT_EQ(stock, QStringList(
                                 {"|K200|30112026|ACU-1K|76,000|0||", "|K200|30112026|CAF-500|115,000|0||"}));
        }
    }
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
        for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
            SCOPED_TRACE(profile->screenName);
            GeneratorScreen s(*profile);
            save(s);
            ASSERT_EQ(interaction().messages.size(), 1u)
                << interaction().messageTexts().join('\n').toStdString();
            EXPECT_EQ(interaction().messages[0].text,
                      QStringLiteral("O SPED FISCAL NÃO FOI PREPARADO: ") + QString::fromUtf8(c.message));
            EXPECT_FALSE(s.BTGERARTXT->isVisible());
            EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
        }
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
    const std::pair<const GeneratorProfile*, const char*> generators[] = {
        {&gerenteSpedFiscalProfile(), "efd_identities.txt"},
        {&spedFiscalMenuProfile(), "efd_identities_menu.txt"}};
    for (const auto& [profile, golden] : generators) {
        SCOPED_TRACE(profile->screenName);
        const QByteArray file = accepted(*profile, golden);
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
    }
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
        "CAMPO "
        "E VALOR GRAVADO):\n"
        "REGISTRO 0015, CÓDIGO RJ, CAMPO IE_ST, VALOR 12345675: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO "
        "ESTADUAL DE RJ\n"
        "REGISTRO 0150, CÓDIGO C201, CAMPO IE, VALOR 111222330447: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO "
        "ESTADUAL DE SP\n"
        "REGISTRO 0150, CÓDIGO F301, CAMPO CNPJ, VALOR 33444555000182: OS DÍGITOS VERIFICADORES DO CNPJ NÃO "
        "CONFEREM\n"
        "REGISTRO C100, CÓDIGO 5002, CAMPO CHV_NFE, VALOR 35261111222333000181550010000012351000012351: O "
        "DÍGITO VERIFICADOR DA CHAVE DE ACESSO NÃO CONFERE\n"
        "REGISTRO C100, CÓDIGO 5003, CAMPO CHV_NFE, VALOR 31261133444555000181550030000008771000008770: A "
        "CHAVE DE ACESSO NÃO CONFERE COM O REGISTRO: EMITENTE\n"
        "REGISTRO C100, CÓDIGO 5201, CAMPO CHV_NFE, VALOR 31261133444555000181550010000044201000044204: A "
        "CHAVE DE ACESSO NÃO CONFERE COM O REGISTRO: EMITENTE. REGRA DE VALIDAÇÃO: DÍGITOS VERIFICADORES DO "
        "CNPJ E DO CPF; INSCRIÇÃO ESTADUAL PELA ROTINA DE CONFERÊNCIA DA SUA UF; CHAVE DE ACESSO DE 44 "
        "DÍGITOS COM O DÍGITO VERIFICADOR DO MÓDULO 11, E O MODELO, A SÉRIE, O NÚMERO E O EMITENTE DO "
        "DOCUMENTO QUE A TRAZ");
    for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(profile->screenName);
        GeneratorScreen s(*profile);
        save(s);
        ASSERT_EQ(interaction().messages.size(), 1u) << interaction().messageTexts().join('\n').toStdString();
        EXPECT_EQ(interaction().messages[0].text, expected);
        EXPECT_FALSE(s.BTGERARTXT->isVisible());
        EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    }
}
