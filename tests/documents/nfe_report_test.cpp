// The printouts of the NF-e detail screens, read back from their PDF files: the product list's
// paging and columns, the three FFD sheets, the FAEF sheet against the test server, and the print
// buttons of the own outgoing screen clicked offscreen (copies, a cancelled dialog, the messages).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "common/db/database.h"
#include "common/document_request.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/report_writer.h"
#include "common/ui/screen_host.h"
#include "documents/document_screen_fixture.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfe_fixture_data.h"
#include "documents/nfe_reports.h"
#include "shell/stand_in_screen.h"
#include "support/logged_end.h"
#include "support/pdf_text.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::test;
using namespace vel::documents;

namespace {

// The text of each page of a PDF file, as pdftotext lays it out.
QStringList pdfPages(const QString& pdf) {
    const QString text = pdfText(pdf);
    if (text.isEmpty()) return {};
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The page text with its runs of blanks made one, as the eye reads a printed line.
QString squeezed(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return QString(text).replace(blanks, QStringLiteral(" "));
}

int count(const QString& text, const QString& what) {
    return static_cast<int>(text.count(what));
}

std::vector<QString> row(std::initializer_list<std::pair<int, const char*>> cells, int width) {
    std::vector<QString> r(width);
    for (const auto& [c, t] : cells) r[c] = QString::fromUtf8(t);
    return r;
}

class NfeReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        state() = SharedState{};
        interaction().reset();
        state().mainWindow.LBLEMPRESA = QStringLiteral("EMPRESA DEMO LTDA");
    }
    QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    // The pages of what `print` writes into a fresh PDF file of that name.
    template <class Print>
    QStringList printed(const char* name, Print&& print) {
        const QString pdf = path(name);
        {
            ReportWriter w(pdf);
            print(w);
        }
        return pdfPages(pdf);
    }

    static NfeReportInput document() {
        NfeReportInput in;
        in.company = QStringLiteral("EMPRESA DEMO LTDA");
        in.NR_FISCAL = 7001;
        in.LBLNR_FISCAL = QStringLiteral("7001");
        in.LBLNR_DF = QStringLiteral("000123");
        in.LBLdhEmi = QStringLiteral("2024-03-05");
        in.listDate = in.LBLdhEmi;
        in.LBLEMITENTE = QStringLiteral("EMPRESA DEMO LTDA");
        in.LBLDESTINATARIO = QStringLiteral("CLIENTE NFE LTDA");
        in.LBLtpNF = QStringLiteral("1");
        in.LBLTIPO_NF = QStringLiteral("1-Saida");
        in.LBLIDF_EM = QStringLiteral("0");
        in.issuerKind = QStringLiteral("0- Emissão própria");
        in.LBLRMX = QStringLiteral("55");
        in.LBLRMR = QStringLiteral("8002");
        in.LBLnAEF = QStringLiteral("12");
        in.aamm = QStringLiteral("0912");
        in.LBLTLDF = QStringLiteral("1");
        in.LBLLDF = QStringLiteral("SAIDAS");
        in.LBLTIPO_TLDF = QStringLiteral("ESCRITURADO");
        in.signOffIssuer = QStringLiteral("FISCAL1-05/03/2024-14:07:09");
        return in;
    }

    // The product list of `rows` protocol items on the outgoing screen, page by page.
    QStringList productList(int rows) {
        NfeReportInput in = document();
        for (int i = 1; i <= rows; ++i)
            in.protocolItems.push_back(row({{1, "1"}, {3, "PRODUTO"}, {7, "4001"}}, 19));
        return printed("list.pdf",
                       [&](ReportWriter& w) { RELATORIO_RELPROD(w, ownOutgoingReportPart(), in); });
    }

    QTemporaryDir dir;
};

// Each case: rows of the table, then per page the trailers it carries ("RPROD" at a page break,
// "RELPROD" closing) and the page number of the last trailer.
TEST_F(NfeReportTest, TheProductListBreaksItsPagesByTheLinesItCounts) {
    struct Case {
        int rows;
        std::vector<const char*> trailers;  // per page
    } cases[] = {
        {0, {"RELPROD"}},
        {56, {"RELPROD"}},
        {57, {"RPROD", "RELPROD"}},  // filled to line 78 and closed; the closing trailer alone
        {66, {"RPROD", "RELPROD"}},
        {67, {"RPROD", "RELPROD"}},            // row 67 heads page 2
        {145, {"RPROD", "RPROD", "RELPROD"}},  // page 2 holds 79 rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const QStringList pages = productList(c.rows);
        ASSERT_EQ(pages.size(), static_cast<qsizetype>(c.trailers.size()));
        for (int p = 0; p < pages.size(); ++p) {
            const QString page = squeezed(pages[p]);
            const bool closing = QLatin1String(c.trailers[p]) == QLatin1String("RELPROD");
            EXPECT_EQ(count(page, QStringLiteral("RELPROD")), closing ? 1 : 0);
            EXPECT_EQ(count(page, QStringLiteral("RPROD")), closing ? 0 : 1);
            EXPECT_TRUE(page.contains(QStringLiteral("Pág .: %1").arg(p + 1))) << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("Versão.:1.01")));
        }
        const QString first = squeezed(pages[0]);
        EXPECT_TRUE(first.contains(QStringLiteral("RELATORIO DE PRODUTOS NOTA FISCAL")));
        EXPECT_TRUE(first.contains(QStringLiteral("Nota Fiscal : 000000123-2024-03-05")));
        EXPECT_TRUE(first.contains(QStringLiteral("RMX .: 55")));
        if (c.rows > 0) {
            EXPECT_TRUE(
                squeezed(pages.join(QString())).contains(QStringLiteral(" %1 004001 PRODUTO").arg(c.rows)));
        }
        // The 67th row is the first line of page 2, below the repeated headings.
        if (c.rows == 67) {
            EXPECT_FALSE(squeezed(pages[0]).contains(QStringLiteral(" 67 004001")));
            EXPECT_TRUE(squeezed(pages[1]).contains(QStringLiteral("Item OS Nome do Produto")));
        }
    }
}

TEST_F(NfeReportTest, TheProductListPrintsTheCellsOfEachScreensGrid) {
    // Received: the 14-column receipt grid; a row without ITEM keeps its number.
    NfeReportInput in = document();
    in.listDate = QStringLiteral("05/03/2024");
    in.protocolItems = {
        row({{1, "1"},
             {3, "123"},
             {4, "CI-9"},
             {5, "SERIE-0123456789"},
             {6, "SC-1"},
             {7, "OK"},
             {8, "PN-A"},
             {10, "ROLAMENTO CONICO DE ALTA ROTACAO PARA EIXOS TRASEIROS PESADOS X"}},
            14),
        row({{3, "999"}, {10, "SEM ITEM"}}, 14),
        row({{1, "3"}, {3, "OS-7"}, {10, "BUCHA"}}, 14),
    };
    const QString page = squeezed(printed("received.pdf", [&](ReportWriter& w) {
                                      RELATORIO_RELPROD(w, receivedReportPart(), in);
                                  }).join(QString()));
    EXPECT_TRUE(page.contains(QStringLiteral("Nota Fiscal : 000000123-05/03/2024")));
    EXPECT_TRUE(page.contains(QStringLiteral("Serial Cliente")));
    EXPECT_TRUE(page.contains(
        QStringLiteral(" 1 000123 ROLAMENTO CONICO DE ALTA ROTACAO PARA EI PN-A CI-9 SERIE-0123 SC-1 OK")));
    EXPECT_FALSE(page.contains(QStringLiteral("SEM ITEM")));
    EXPECT_TRUE(page.contains(QStringLiteral(" 3 OS-7 BUCHA")));  // a non-numeric OS as it stands
    EXPECT_FALSE(page.contains(QStringLiteral("RMX .:")));

    // Outgoing, protocol type 5: the 8-column grid of items sold from stock, without "Sit Item".
    NfeReportInput sale = document();
    sale.LBLIDtRMX = QStringLiteral("5");
    sale.protocolItems = {row(
        {{0, "1"}, {1, "77"}, {2, "11"}, {3, "PARAFUSO"}, {4, "PN-B"}, {5, "9001"}, {6, "S-1"}, {7, "CI-2"}},
        8)};
    const QString salePage = squeezed(printed("sale.pdf", [&](ReportWriter& w) {
                                          RELATORIO_RELPROD(w, ownOutgoingReportPart(), sale);
                                      }).join(QString()));
    EXPECT_TRUE(salePage.contains(QStringLiteral(" 1 009001 PARAFUSO PN-B CI-2 S-1")));
    EXPECT_FALSE(salePage.contains(QStringLiteral("Sit Item")));

    // An entry on the outgoing screen, which has no receipt protocol: the line's text alone.
    NfeReportInput entry = document();
    entry.LBLtpNF = QStringLiteral("0");
    const QString entryPage = printed("entry.pdf", [&](ReportWriter& w) {
                                  RELATORIO_RELPROD(w, ownOutgoingReportPart(), entry);
                              }).join(QString());
    EXPECT_TRUE(entryPage.contains(QRegularExpression(QStringLiteral("RMR .:\\s*\\n"))));
    EXPECT_FALSE(entryPage.contains(QStringLiteral("RMX .:")));
}

TEST_F(NfeReportTest, EachFfdVariantPrintsItsBlocksAndItems) {
    NfeReportInput own = document();
    own.LBLnFat = QStringLiteral("31");
    own.LBLNR_RECEITA = QStringLiteral("4400");
    own.LBLNR_CTRLS = QStringLiteral("5");
    own.LBLNR_ERM = QStringLiteral("66");
    own.LBLNR_FAT = QStringLiteral("880");
    own.purchaseOrder = QStringLiteral("OC-77 - ITEM 003");
    own.payments = {row({{1, "1"}, {2, "DUP-1"}, {3, "2024-04-05"}, {4, "1.234,50"}, {6, "880"}}, 14),
                    row({{2, "SEM PARCELA"}}, 14)};
    own.items = {row({{0, "1"},
                      {1, "901"},
                      {2, "P-011"},
                      {3, "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijKLMNOPQRST"},
                      {5, "2,5"},
                      {9, "73181500"},
                      {10, "4.800,2000"},
                      {11, "12.000,50"}},
                     37),
                 row({{0, "2"}, {2, "SEM CHAVE"}}, 37)};
    // Incoming: an item without a product code is still printed, gated on its key.
    NfeReportInput incoming = document();
    incoming.LBLtpNF = QStringLiteral("0");
    incoming.cfop = QStringLiteral("1102");
    incoming.items = {row({{0, "1"}, {2, "SEM PRODUTO"}, {4, "3"}, {24, "905"}}, 26)};
    NfeReportInput received = document();
    received.LBLTIPO_RMERC = QStringLiteral("COMPRA");
    received.LBLVNRXML = QStringLiteral("77");
    received.LBLFC_DT_HR_XML = QStringLiteral("FISCAL1-05/03/2024");

    struct Case {
        const char* name;
        const NfeReportPart& part;
        const NfeReportInput& in;
        std::vector<QString> shown;
        std::vector<QString> absent;
    } cases[] = {
        {"outgoing",
         ownOutgoingReportPart(),
         own,
         {"FFD-FICHA FISCAL DOCUMENTO NFe PROPRIO >>> 000123 - 2024-03-05",
          "PRENOTA FISCAL Nr Fiscal .:7001 RMX .: 55 NR FAT.: 880", "ORDEM DE COMPRA .: OC-77 - ITEM 003",
          "ANO/MES 09/12", "FATURAMENTO - FISCAL - NR FAT .:880",
          "FATURAMENTO - COBRANÇA - nFat .:31 Nr Receita .:4400", "1 DUP-1 2024-04-05 1.234,50",
          "CTRLE DE SAIDA - ERM .:66",
          "1 P-011 " + QString("abcdefghij").repeated(5) + " 2,5 73181500 4.800,2000 12.000,50 901",
          "DPS-011-FFD-PROPRIO", "Pág .: 1"},
         {"SEM PARCELA", "SEM CHAVE", "KLM", "RMERC"}},
        {"incoming",
         ownIncomingReportPart(),
         incoming,
         {"RMERC-Recebimento de Mercadoria Nr Fiscal .:7001 RMR .: 8002", "ANO/MES 09/12 CFOP .: 1102",
          "1 SEM PRODUTO 3 905", "DPS-011-FFD-PROPRIO"},
         {"FATURAMENTO", "PRENOTA FISCAL", "ORDEM DE COMPRA"}},
        {"received",
         receivedReportPart(),
         received,
         {"FFD-FICHA FISCAL DOCUMENTO NFe TERCEIRO", "RMERC - RMR -> 8002 PRNFE( NR FISCAL ) .: 7001",
          "IDtRMERC >>.:COMPRA", "ENTRADA FISCAL XML - VNRXML -> 77", "Emito Por >>.:FISCAL1-05/03/2024",
          "DPS-012-FFD-TERCEIRO"},
         {"FATURAMENTO", "CFOP .:", "DPS-011"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList pages = printed("ffd.pdf", [&](ReportWriter& w) { DOCIMPR_FFD(w, c.part, c.in); });
        ASSERT_EQ(pages.size(), 1);
        const QString page = squeezed(pages[0]);
        for (const QString& s : c.shown) EXPECT_TRUE(page.contains(s)) << s.toStdString();
        for (const QString& s : c.absent) EXPECT_FALSE(page.contains(s)) << s.toStdString();
    }
}

// The own outgoing NF-e 7001 of the screen fixture, with its totals, items and book lines as the
// FAEF sheet reads them: Null totals, an item without product, an item marked 'X', live book lines
// in two periods and a cancelled one.
void seedBookkeptNfe() {
    seedOutgoingNfe();
    testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("fiscalztr_cst_icms")});
    sql("UPDATE FISCAL_ARQLF SET vTotProd = NULL, vTotNF = 1234.5, vTotFrete = NULL, vTotBCICMS = NULL, "
        "vTotICMS = 180.25, vTotTrib = 0, vTotFCPUF_Dest = 12345678.9 WHERE NR_FISCAL = 7001");
    sql("INSERT INTO fiscalztr_cst_icms (IDcstICMS, CST_ICMS) VALUES (1, '00')");
    sql("UPDATE fiscal_arqlf_relnota SET IDcstICMS = 1, NCM = '73181500', CFOP = '5102' WHERE IDpRnf = 901");
    sql("UPDATE fiscal_arqlf_relnota SET cProd = 'XP-99' WHERE IDpRnf = 903");
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, cProd, SIT_REG) VALUES "
        "(904, 7001, 4, 11, 'APAGADO', 'X'), (905, 7001, 5, 12, 'CANCELADO', 'C')");
    sql("INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, nAEF, IDpRnf, CFOP_E, vCONTABIL, VL_BC_ICMS, "
        "AlIQ_ICMS, "
        "VL_ICMS, VL_IPI, VL_PIS, VL_COFINS, SIT_REG) VALUES "
        "(7001, 12, 901, '5102', 12000.5, 5000, 18, 1000.25, 10, 1.65, NULL, 'E'), "
        "(7001, 13, 903, '5949', 0, NULL, NULL, 234.25, NULL, NULL, 1234.5, 'E'), "
        "(7001, 13, 902, '5102', 99, 99, 99, 99, 99, 99, 99, 'C')");
}

class FaefSheet : public NfeReportTest {
  protected:
    void SetUp() override {
        NfeReportTest::SetUp();
        seedBookkeptNfe();
    }
    QString sheet(const NfeReportPart& part, const NfeReportInput& in) {
        const QStringList pages = printed("faef.pdf", [&](ReportWriter& w) {
            DOCIMPR_AEF_DETALHADO(w, db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(), part,
                                  in);
        });
        EXPECT_EQ(pages.size(), 1);
        return squeezed(pages.join(QString()));
    }
};

TEST_F(FaefSheet, PrintsTotalsItemsBookLinesAndTheAssessment) {
    const QString page = sheet(ownOutgoingReportPart(), document());
    for (const char* shown :
         {"FAEF-FICHA ESCRITURAÇÃO DOCUMENTO NFe PROPRIO >>> 000123 - 2024-03-05",
          "LANÇAMENTO DO DOCUMENTO FISCAL - ARQLF - Nr Fiscal .:7001 RMX .: 55",
          "Lançamento DF.:SAIDAS Natureza de Operação.:",
          "Emitente do Documento.:0- Emissão própria",
          "Tipo Nf.:1-Saida",
          "Total NF.:1234,5",
          "Frete.:0,00",
          "BC ICM.:0,00",
          "ICMS.:180,25",
          "Total Trib.:0",
          "FCPDest.:12345678,9",
          "Desc.:0,00",
          " 1 901 P-011 PARAFUSO 2,5",
          "73181500 5102 00",
          " 3 903 XP-99",
          "ESCRITURAÇÃO FISCAL DO DOCUMENTO - ARQSF - nAEF.:12 AAMM .:0912",
          "IDtTLF-TIPO DE LANÇAMENTO DO DOCUMENTO FISCAL.: ESCRITURADO",
          " 1 901 5102 P-011 PARAFUSO 12000,5 5000 18 1000,25 10",
          " 2 903 5949 0 234,25 1234,5",
          "APURAÇÃO DA ESCRITA FISCAL .: DEBITO",
          "ICMS .: 1.234,50 IPI .: 10,00 PIS .: 1,65 COFINS .: 1.234,50",
          "Emitido Por .:FISCAL1-05/03/2024-14:07:09",
          "Departamento Fiscal - Visto : ____________________________ Data ____/____/____ Hora .:___:___\"",
          "Contabilidade Fiscal - Visto : ____________________________ Data ____/____/____ Hora .:___:___\"",
          "FarlfDet01 Versão.:1.01 Pág .: 1"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown;
    // No Null total prints under its label; the item marked 'X' and the cancelled book line stay off.
    for (const char* absent : {"Total Produto", "BC ICMS.:", "Frete.:.", "APAGADO", " 3 902", "99,"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(absent))) << absent;
    EXPECT_TRUE(page.contains(QStringLiteral("CANCELADO")));  // any mark other than 'X' prints
}

TEST_F(FaefSheet, TheReceivedSheetAndTheGuardOfAnEmptyKey) {
    // Received: "CREDITO" whatever the direction, the XML entry as issuer line, its own code.
    NfeReportInput received = document();
    received.signOffIssuer = QStringLiteral("FISCAL2-06/03/2024");
    const QString page = sheet(receivedReportPart(), received);
    for (const char* shown :
         {"FAEF-FICHA ESCRITURAÇÃO DOCUMENTO NFe TERCEIRO",
          "RMERC-Recebimento de Mercadoria Nr Fiscal .:7001 RMR .: 8002",
          "APURAÇÃO DA ESCRITA FISCAL .: CREDITO", "Entrada do Arquivo XML Por .:FISCAL2-06/03/2024",
          "FarlfDet02 Versão.:1.01 Pág .: 1"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(page.contains(QStringLiteral("ARQLF")));

    // An own incoming document of direction "0": the receipt line, "CREDITO".
    NfeReportInput incoming = document();
    incoming.LBLtpNF = QStringLiteral("0");
    EXPECT_TRUE(
        sheet(ownIncomingReportPart(), incoming).contains(QStringLiteral("DA ESCRITA FISCAL .: CREDITO")));

    // No live document row: no totals, the items and book lines still follow.
    sql("UPDATE FISCAL_ARQLF SET SIT_REG = 'C' WHERE NR_FISCAL = 7001");
    const QString noRow = sheet(ownOutgoingReportPart(), document());
    EXPECT_FALSE(noRow.contains(QStringLiteral("Frete.:")));
    EXPECT_TRUE(noRow.contains(QStringLiteral("ICMS .: 1.234,50")));

    // An empty key: the heading and document block alone, no trailer.
    NfeReportInput none = document();
    none.NR_FISCAL.reset();
    none.LBLNR_FISCAL.clear();
    const QString alone = sheet(ownOutgoingReportPart(), none);
    EXPECT_TRUE(alone.contains(QStringLiteral("Operação Fiscal Especifa (OFE) .:")));
    for (const char* absent : {"Frete", "APURAÇÃO", "FarlfDet01", "Pág .:"})
        EXPECT_FALSE(alone.contains(QString::fromUtf8(absent))) << absent;
}

// The own outgoing screen as the document search opens it, with its print buttons.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class NfeScreenPrints : public NfeReportTest {
  protected:
    void SetUp() override {
        NfeReportTest::SetUp();
        registerStandInScreens(screens());
        registerDocumentScreens(screens());
        seedBookkeptNfe();
        s = openAsSearchDoes<NfeDetailScreen>(DocumentRequest{
            QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_SAIDA"), QStringLiteral("DETALHE NFe-NFe PROPRIA"), 7001,
            std::nullopt, 1, 55, std::nullopt, std::nullopt});
        ASSERT_NE(s, nullptr);
        interaction().messages.clear();
    }
    void TearDown() override {
        forgetDocumentRequest();
        closeScreensLeft();
    }
    NfeDetailScreen* s = nullptr;
};

TEST_F(NfeScreenPrints, CopiesOfTheDialogPrintOneDocumentEachAndOneMessage) {
    interaction().printToPdf = path("copies.pdf");
    interaction().copies = 3;
    QTest::mouseClick(s->BTRPROD, Qt::LeftButton);
    const QStringList pages = pdfPages(interaction().printToPdf);
    ASSERT_EQ(pages.size(), 3);
    for (const QString& page : pages) {
        const QString p = squeezed(page);
        EXPECT_TRUE(p.contains(QStringLiteral("RELATORIO DE PRODUTOS NOTA FISCAL")));
        // The client of the company's own sale is its recipient, not the company.
        EXPECT_TRUE(p.contains(QStringLiteral("Cliente >>.:CLIENTE NFE LTDA")));
        EXPECT_TRUE(p.contains(QStringLiteral("Nota Fiscal : 000000123-")));
        // The protocol's first grid row has no sub-item: left off, it keeps its number.
        EXPECT_TRUE(p.contains(QStringLiteral(" 2 004001 PARAFUSO CI-9 S-1")));
        EXPECT_FALSE(p.contains(QStringLiteral(" 1 0")));
        EXPECT_TRUE(p.contains(QStringLiteral("RELPROD Versão.:1.01 Pág .: 1")));
    }
    EXPECT_EQ(interaction().messageTexts(), QStringList{"Relatorio(s) Impresso(s) Com Sucesso !!!!"});

    interaction().messages.clear();
    interaction().printToPdf = path("ffd.pdf");
    interaction().copies = 1;
    QTest::mouseClick(s->BTFFD, Qt::LeftButton);
    const QString ffd = squeezed(pdfPages(interaction().printToPdf).join(QString()));
    EXPECT_TRUE(ffd.contains(QStringLiteral("FFD-FICHA FISCAL DOCUMENTO NFe PROPRIO >>> 000123")));
    EXPECT_TRUE(ffd.contains(QStringLiteral("PRENOTA FISCAL Nr Fiscal .:7001 RMX .: 55")));
    EXPECT_TRUE(ffd.contains(QStringLiteral("1 P-011 PARAFUSO 2,5")));
    // The item table lists every line of the grid, the cancelled 906 (item 6, 9 units) too.
    EXPECT_TRUE(ffd.contains(QStringLiteral("6 P-011 PARAFUSO 9"))) << ffd.toStdString();
    EXPECT_TRUE(ffd.contains(QStringLiteral("DPS-011-FFD-PROPRIO Versão.:1.01 Pág .: 1")));
    EXPECT_EQ(interaction().messageTexts(), QStringList{"Relatorio(s) Impresso(s) Com Sucesso !!!!"});
}

TEST_F(NfeScreenPrints, ADocumentWithItemsButNoProtocolItemSaysSoInsteadOfAnEmptyList) {
    // 7003 has two item lines and no shipping protocol.
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, qCom) VALUES "
        "(931, 7003, 1, 11, 1), (932, 7003, 2, 12, 1)");
    auto* other = openAsSearchDoes<NfeDetailScreen>(DocumentRequest{
        QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_SAIDA"), QStringLiteral("DETALHE NFe-NFe PROPRIA"), 7003,
        std::nullopt, 1, 55, std::nullopt, std::nullopt});
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->GRIDPEDIDO->rows(), 3);
    interaction().messages.clear();
    interaction().printToPdf = path("none.pdf");
    QTest::mouseClick(other->BTRPROD, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(interaction().printToPdf));
    EXPECT_EQ(interaction().messageTexts(),
              QStringList{"NÃO HÁ ITENS DE PROTOCOLO PARA IMPRIMIR NESTE DOCUMENTO !!!!"});
}

TEST_F(NfeScreenPrints, ACancelledDialogPrintsShowsAndRecordsNothing) {
    testDb().truncate(QStringLiteral("VELDRANO_DOC"), {QStringLiteral("VELDRANO_ERRO")});
    interaction().printToPdf = path("cancelled.pdf");
    interaction().printerAccepted = false;
    QTest::mouseClick(s->BTRPROD, Qt::LeftButton);
    QTest::mouseClick(s->BTFFD, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(interaction().printToPdf));
    EXPECT_TRUE(interaction().messages.empty());
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(sqlDoc.number(QStringLiteral("SELECT COUNT(*) FROM VELDRANO_ERRO")), 0);
}

// The sheet prints without a dialog on the workstation's printer and says where; a file an
// earlier printout was sent to through the dialog is never written over.
TEST_F(NfeScreenPrints, TheFaefPrintsOnThePrinterNeverOverTheLastFileAndAFailureEndsTheProgram) {
    const QString ffd = path("ffd.pdf");
    interaction().printToPdf = ffd;
    QTest::mouseClick(s->BTFFD, Qt::LeftButton);
    const QByteArray ffdBytes = readFile(ffd);
    ASSERT_FALSE(ffdBytes.isEmpty());

    const QString paper = path("laser.pdf");
    interaction().printers = {QStringLiteral("LASER")};
    interaction().defaultPrinterName = QStringLiteral("LASER");
    interaction().printerPaper[QStringLiteral("LASER")] = paper;
    interaction().messages.clear();
    QTest::mouseClick(s->BTFEF, Qt::LeftButton);
    EXPECT_EQ(interaction().messageTexts(),
              QStringList{"FICHA IMPRESSA COM SUCESSO!!!! (NA IMPRESSORA LASER)"});
    EXPECT_EQ(readFile(ffd), ffdBytes) << "the FFD's file is left as it was";
    const QString page = squeezed(pdfPages(paper).join(QString()));
    // The product name and the date of the page heading stand apart.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("VELDRANO18 \\d\\d/\\d\\d/\\d{4}"))));
    EXPECT_TRUE(page.contains(QStringLiteral("APURAÇÃO DA ESCRITA FISCAL .: DEBITO")));
    EXPECT_TRUE(page.contains(QStringLiteral("Emitido Por .:FISCAL1-05/03/2024-14:07:09")));
    EXPECT_TRUE(page.contains(QStringLiteral("FarlfDet01 Versão.:1.01 Pág .: 1")));

    expectEndThroughLogger("fiscal_arqsf_relnota", {"T-0680-000045", "DOCIMPR_AEF_DETALHADO"},
                           [&] { QTest::mouseClick(s->BTFEF, Qt::LeftButton); });
}

// With no printer at all the sheet says so and asks where to print, as the dialog printouts do;
// cancelled there, it prints nothing and claims nothing.
TEST_F(NfeScreenPrints, TheFaefWithNoPrinterSaysSoAndAsks) {
    const QString ffd = path("ffd.pdf");
    interaction().printToPdf = ffd;
    QTest::mouseClick(s->BTFFD, Qt::LeftButton);
    const QByteArray ffdBytes = readFile(ffd);
    const QString noPrinter =
        QStringLiteral("NÃO HÁ IMPRESSORA CONFIGURADA PARA ESTE COMPUTADOR - ESCOLHA ONDE IMPRIMIR");

    interaction().messages.clear();
    interaction().printerAccepted = false;
    QTest::mouseClick(s->BTFEF, Qt::LeftButton);
    EXPECT_EQ(interaction().messageTexts(), QStringList{noPrinter});
    EXPECT_EQ(readFile(ffd), ffdBytes);

    const QString chosen = path("faef.pdf");
    interaction().printToPdf = chosen;
    interaction().printerAccepted = true;
    interaction().messages.clear();
    QTest::mouseClick(s->BTFEF, Qt::LeftButton);
    EXPECT_EQ(interaction().messageTexts(),
              (QStringList{noPrinter, "FICHA IMPRESSA COM SUCESSO!!!! (NO ARQUIVO " + chosen + ")"}));
    EXPECT_TRUE(squeezed(pdfPages(chosen).join(QString())).contains(QStringLiteral("FarlfDet01")));
    EXPECT_EQ(readFile(ffd), ffdBytes);
}

// The FFD's item table counts every grid row, printed or left off for an empty key, and its
// instalment rows none: the page numbers its trailers carry show where its pages broke.
TEST_F(NfeReportTest, TheFfdCountsItsItemRowsAndNotItsInstalments) {
    struct Case {
        int items;
        bool firstWithoutKey;
        int instalments;
        int trailers;  // "DPS-011-FFD-PROPRIO" trailers, numbered 1 to n
    } cases[] = {
        {56, false, 0, 1}, {56, false, 30, 1}, {57, false, 0, 2}, {66, true, 0, 2}, {67, false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        NfeReportInput in = document();
        in.LBLnFat = QStringLiteral("31");
        for (int i = 0; i < c.instalments; ++i) in.payments.push_back(row({{1, "1"}}, 14));
        for (int i = 1; i <= c.items; ++i)
            in.items.push_back(
                row({{0, "9"}, {1, i == 1 && c.firstWithoutKey ? "" : "901"}, {3, "PECA"}}, 37));
        const QString text = squeezed(printed("ffdpages.pdf", [&](ReportWriter& w) {
                                          DOCIMPR_FFD(w, ownOutgoingReportPart(), in);
                                      }).join(QString()));
        EXPECT_EQ(count(text, QStringLiteral("DPS-011-FFD-PROPRIO")), c.trailers);
        for (int n = 1; n <= c.trailers; ++n)
            EXPECT_EQ(count(text, QStringLiteral("Versão.:1.01 Pág .: %1").arg(n)), 1) << n;
        EXPECT_EQ(count(text, QStringLiteral("9 PECA 901")), c.items - (c.firstWithoutKey ? 1 : 0));
    }
}

TEST(NfeReportTexts, NumberMasksAndPeriodsKeepTheirDigits) {
    const struct {
        const char* text;
        int digits;
        const char* printed;
    } padded[] = {{"123", 6, "000123"}, {"000123", 9, "000000123"},     {"", 6, ""}, {"12A", 6, "12A"},
                  {"-5", 6, "-5"},      {"1234567890", 9, "1234567890"}};
    for (const auto& c : padded)
        EXPECT_EQ(zeroPadded(QString::fromLatin1(c.text), c.digits), QString::fromLatin1(c.printed))
            << c.text;
    const struct {
        const char* aamm;
        const char* printed;
    } periods[] = {{"2301", "23/01"}, {"0912", "09/12"}, {"", ""}};
    for (const auto& c : periods)
        EXPECT_EQ(periodText(QString::fromLatin1(c.aamm)), QString::fromLatin1(c.printed)) << c.aamm;
}

}  // namespace
