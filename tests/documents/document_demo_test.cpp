// The document screens on the demo company: the sale 1234 with its customer's part numbers and its
// key's parts, the December sales to the REDE HORIZONTE stores with their keys and items, and the
// second supplier's 877 with its item. What the screens show of a document agrees with the file:
// no document of November the file leaves out.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "common/ui/flex_grid.h"
#include "documents/document_screen_fixture.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfse_detail_screen.h"
#include "support/pdf_text.h"
#include "support/sql.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::test;
using vel::documents::NfeDetailScreen;

namespace {

const QString OUTGOING = QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_SAIDA");
const QString RECEIVED = QStringLiteral("FISCAL_SUBFRMNFe_TERCEIRO");

class DocumentDemo : public DocumentScreenTest {
  protected:
    static void SetUpTestSuite() { testDb().loadDemo(); }
    static NfeDetailScreen* outgoing(qint64 nrFiscal) {
        return openAsSearchDoes<NfeDetailScreen>(DocumentRequest{
            OUTGOING, QStringLiteral("DETALHE NFe-NFe PROPRIA"), nrFiscal, std::nullopt, 1, 55, {}, {}});
    }
    static QStringList column(const FlexGrid& g, int c) {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) out << g.textMatrix(r, c);
        return out;
    }
};

TEST_F(DocumentDemo, TheSaleShowsItsCustomersPartNumbersAndItsKeysParts) {
    NfeDetailScreen* s = outgoing(5001);
    EXPECT_EQ(s->text(QStringLiteral("LBLCHAVE")),
              QStringLiteral("35261111222333000181550010000012341000012345"));
    EXPECT_EQ(s->text(QStringLiteral("LBLcNF")), QStringLiteral("00001234"));
    EXPECT_EQ(s->text(QStringLiteral("LBLcDV")), QStringLiteral("5"));
    // MERCADO BOA ESPERANCA's own codes of the coffee and the sugar, as the sale's lines recorded them.
    EXPECT_EQ(column(*s->GRIDPEDIDO, 4), (QStringList{"MBE-0001", "MBE-0002"}));
}

// The sales to the REDE HORIZONTE stores are of December, with their keys and items; neither they
// nor the second supplier's 877 belong to a period, and none of them is of November.
TEST_F(DocumentDemo, TheDocumentsWithoutAPeriodAreOfDecemberWithTheirKeysAndItems) {
    const struct {
        qint64 nrFiscal;
        const char* key;
    } sales[] = {{5101, "35261211222333000181550010000012431000012437"},
                 {5102, "35261211222333000181550010000012441000012442"},
                 {5103, "35261211222333000181550010000012451000012458"}};
    for (const auto& sale : sales) {
        SCOPED_TRACE(sale.nrFiscal);
        NfeDetailScreen* s = outgoing(sale.nrFiscal);
        EXPECT_EQ(s->text(QStringLiteral("LBLCHAVE")), QString::fromLatin1(sale.key));
        EXPECT_EQ(s->GRIDPEDIDO->rows(), 2);
    }
    EXPECT_EQ(sql.number(QStringLiteral("SELECT COUNT(*) FROM fiscal_arqlf_relnota WHERE NR_FISCAL = 5104")),
              1);
    EXPECT_EQ(sql.number(QStringLiteral("SELECT COUNT(*) FROM fiscal_arqlf_nfe_terceiro B JOIN "
                                        "fiscal_arqlf_nfe_terceiro_chave K ON K.IDdDFe = B.IDdDFe "
                                        "WHERE B.NR_FISCAL = 5104")),
              1);
    EXPECT_EQ(sql.number(QStringLiteral("SELECT COUNT(*) FROM FISCAL_ARQLF WHERE nAEF IS NULL AND IDmDF = 55 "
                                        "AND DT_EM BETWEEN '2026-11-01' AND '2026-11-30'")),
              0);
}

// "Emit" and "Dest" show each side's registration: on the sale the company of the login issued it
// and the customer received it; on the received NF-e the supplier issued it.
TEST_F(DocumentDemo, EmitAndDestShowEachSidesRegistration) {
    state().mainWindow.LBLCODEMPRESA = QStringLiteral("1");
    NfeDetailScreen* s = outgoing(5001);
    interaction().reset();
    s->BTEMITENTE->click();
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].title, QStringLiteral("EMITENTE"));
    const QString company = interaction().messages[0].text;
    for (const char* shown :
         {"RAZÃO SOCIAL .: COMERCIAL VELDRA DEMONSTRACAO LTDA", "CNPJ/CPF .: 11.222.333/0001-81",
          "IE .: 110.042.490.114", "ENDEREÇO .: RUA DAS PALMEIRAS, 100 - LOJA 1", "BAIRRO .: CENTRO",
          "CIDADE .: SAO PAULO - SP", "CEP .: 01001-000"})
        EXPECT_TRUE(company.contains(QString::fromUtf8(shown))) << shown << "\n" << company.toStdString();
    interaction().reset();
    s->BTDESTINATARIO->click();
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].title, QStringLiteral("DESTINATARIO"));
    EXPECT_TRUE(interaction().messages[0].text.startsWith(
        QStringLiteral("RAZÃO SOCIAL .: MERCADO BOA ESPERANCA LTDA\nCNPJ/CPF .: 22.333.444/0001-81\n")))
        << interaction().messages[0].text.toStdString();

    auto* received = openAsSearchDoes<NfeDetailScreen>(DocumentRequest{
        RECEIVED, QStringLiteral("DETALHE NFe-NFe TERCEIRO"), 5003, std::nullopt, 0, 55, {}, {}});
    interaction().reset();
    received->BTEMITENTE->click();
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_TRUE(
        interaction().messages[0].text.startsWith(QStringLiteral("RAZÃO SOCIAL .: DISTRIBUIDORA ALVORADA")))
        << interaction().messages[0].text.toStdString();
    interaction().reset();
    received->BTDESTINATARIO->click();
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_TRUE(interaction().messages[0].text.startsWith(
        QStringLiteral("RAZÃO SOCIAL .: COMERCIAL VELDRA DEMONSTRACAO LTDA")));
}

// The sale's shipping protocol lists its items under the customer's part numbers the items show,
// on the screen and on the products report.
TEST_F(DocumentDemo, TheSalesProtocolItemsCarryTheCustomersPartNumbers) {
    NfeDetailScreen* s = outgoing(5001);
    EXPECT_EQ(column(*s->GRIDPEDIDO, 4), (QStringList{"MBE-0001", "MBE-0002"}));
    EXPECT_EQ(column(*s->GRIDRELDADOS, 4), (QStringList{"MBE-0001", "MBE-0002"}));
    QTemporaryDir dir;
    interaction().reset();
    interaction().printToPdf = dir.filePath(QStringLiteral("rprod.pdf"));
    QTest::mouseClick(s->BTRPROD, Qt::LeftButton);
    const QString printed = pdfText(interaction().printToPdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("MBE-0001")) && printed.contains(QStringLiteral("MBE-0002")))
        << printed.toStdString();
}

// The own entry 1235 names the supplier's Campinas branch on its tab, and "Dest" shows the same
// branch with the registration its participant F302 carries in 0150.
TEST_F(DocumentDemo, TheOwnEntryShowsItsSuppliersBranchWithItsRegistration) {
    auto* s =
        openAsSearchDoes<NfeDetailScreen>(DocumentRequest{QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_ENTRADA"),
                                                          QStringLiteral("DETALHE NFe-NFe PROPRIA"),
                                                          5002,
                                                          1235,
                                                          0,
                                                          55,
                                                          {},
                                                          {}});
    EXPECT_EQ(s->text(QStringLiteral("LBLEMITENTE")),
              QStringLiteral("INDUSTRIA SERRA AZUL - FILIAL CAMPINAS"));
    interaction().reset();
    s->BTDESTINATARIO->click();
    ASSERT_EQ(interaction().messages.size(), 1u);
    const QString party = interaction().messages[0].text;
    for (const char* shown :
         {"RAZÃO SOCIAL .: INDUSTRIA SERRA AZUL SA", "FILIAL .: INDUSTRIA SERRA AZUL - FILIAL CAMPINAS",
          "CNPJ/CPF .: 44.555.666/0002-62", "IE .: 244.555.668.770",
          "ENDEREÇO .: RODOVIA DOM PEDRO I, KM 140", "BAIRRO .: JARDIM SANTA CANDIDA",
          "CIDADE .: CAMPINAS - SP", "CEP .: 13087-000", "FONE .: (19) 3250-4000"})
        EXPECT_TRUE(party.contains(QString::fromUtf8(shown))) << shown << "\n" << party.toStdString();
    // The same participant in 0150: its IE and its city.
    const db::RecordSet f302 =
        sql.rows(QStringLiteral("SELECT IE, COD_MUN FROM sis_rs_participante WHERE cPart = 'F302'"));
    ASSERT_EQ(f302.size(), 1);
    EXPECT_EQ(f302.text(0, "IE"), QStringLiteral("244555668770"));
    EXPECT_EQ(f302.text(0, "COD_MUN"), QStringLiteral("3509502"));
}

// The received NFS-e of launch 401 shows its expense's currency with its factor.
TEST_F(DocumentDemo, TheReceivedNfseShowsItsExpensesCurrencyFactor) {
    auto* s = openAsSearchDoes<vel::documents::NfseDetailScreen>(DocumentRequest{
        QStringLiteral("FISCAL_SUBFRMNFSe_TERCEIRO_DETALHE"), QStringLiteral("DETALHE NFe-NFSe TERCEIRO"),
        std::nullopt, std::nullopt, std::nullopt, 99, std::nullopt, 401});
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("LBLMOEDA_ORIGINAL"))->text(), QStringLiteral("REAL"));
    EXPECT_FALSE(s->findChild<QLabel*>(QStringLiteral("LBLCFMO"))->text().isEmpty());
}

}  // namespace
