// The fiscal document search, offscreen through its named controls against the test server: each
// key kind reaching its detail screen with its request or refused with its message, the filter
// search by party, date, detail filters and order, the row click, and the mends of the screen's
// faults.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "common/document_request.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/screen_host.h"
#include "documents/caption_label.h"
#include "documents/cte_nfce_detail_screen.h"
#include "documents/document_fixture_data.h"
#include "documents/document_screen_fixture.h"
#include "documents/fiscal_frmdetalhe_docfiscal.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfse_detail_screen.h"
#include "shell/stand_in_screen.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"
#include "system/branch_choice.h"
#include "system/system_screens.h"

using namespace vel;
using namespace vel::test;

namespace {

const QString SEARCH = QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL");
const QString NFE_MODEL = QStringLiteral("Nota Fiscal Eletrônica-Nfe");
const QString NFSE_MODEL = QStringLiteral("Nota Fiscal de Serviço Eletrônica");
const QString OTHERS = QStringLiteral("1-Emissão de Terceiros");

class DocumentSearchTest : public DocumentScreenTest {
  protected:
    void SetUp() override {
        DocumentScreenTest::SetUp();
        registerSystemScreens(screens());
        const QString d = QStringLiteral("VELDRANO_DOC");
        testDb().truncate(d, {QStringLiteral("veldrano_doc_ast_procedimento"),
                              QStringLiteral("veldrano_doc_pse_processo")});
        testDb().exec(
            d, QStringLiteral(
                   "INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) "
                   "VALUES (1660, 166, 'DETALHE DOCUMENTO FISCAL'), (1840, 184, 'SELEÇÃO DE FILIAL')"));
        testDb().exec(d, QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
                                        "(6270, 'DETALHAR DOCUMENTO', 1660)"));
        seedDocumentFiles();
        state().mainWindow.LBLcRSS = QStringLiteral("1");
        state().DATA_SISTEMA = QStringLiteral("10/07/2026");
    }

    // As the launcher opens it: loaded once, set to "INICIAR", started, shown.
    FISCAL_FRMDETALHE_DOCFISCAL* open() {
        auto* s = qobject_cast<FISCAL_FRMDETALHE_DOCFISCAL*>(screens().loaded(SEARCH));
        s->setHandOverLabel(QStringLiteral("LBLPROCESSO"), QStringLiteral("INICIAR"));
        s->INICIAR_TELA();
        s->show();
        return s;
    }
    static void pick(QComboBox* box, const QString& text) {
        const int i = box->findText(text, Qt::MatchExactly);
        ASSERT_GE(i, 0) << qPrintable(text);
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static QStringList items(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    static void typeNumber(FISCAL_FRMDETALHE_DOCFISCAL* s, const QString& kind, const QString& number) {
        pick(s->CMBTIPODOC, kind);
        s->TXTNUMERO->clear();
        QTest::keyClicks(s->TXTNUMERO, number);
        QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    }
    static QStringList column(FlexGrid* g, int col) {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r) out << g->textMatrix(r, col);
        return out;
    }
    static QStringList search(FISCAL_FRMDETALHE_DOCFISCAL* s) {
        s->BTPESQUISAR->click();
        if (!s->TABGERAL->isTabVisible(2)) return {};
        return column(s->GRIDDADOS, 0);
    }
    QWidget* lastModal() const {
        return interaction().modalWidgets.empty() ? nullptr : interaction().modalWidgets.back();
    }
};

TEST_F(DocumentSearchTest, OpensReadyForAKeyWithTheDefaultLists) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("CONSULTA - DOCUMENTO FISCAL"));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INFORMAR"));
    EXPECT_EQ(s->LBLCFS, QStringLiteral("166"));
    EXPECT_EQ(s->LBLPSE, QStringLiteral("6270"));
    EXPECT_EQ(s->LBLPRC, QStringLiteral("1660"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("DETALHE DOC FISCAL"));
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NAO"));
    EXPECT_EQ(s->TABGERAL->currentIndex(), 0);
    EXPECT_TRUE(s->TABGERAL->isTabVisible(0));
    EXPECT_TRUE(s->TABGERAL->isTabVisible(1));
    EXPECT_FALSE(s->TABGERAL->isTabVisible(2));
    EXPECT_EQ(s->LBLAJUDA_SHOWN->text(),
              QStringLiteral("SELECIONE A OPÇÃO DE CONSULTA E SIGA AS INSTRUÇOES DA TELA DE AJUDA"));
    EXPECT_TRUE(s->BTAJUDA->isVisible());
    EXPECT_TRUE(s->BtSair->isVisible());
    EXPECT_FALSE(s->BtCancelar->isVisible());
    EXPECT_FALSE(s->BTPESQUISAR->isVisible());
    EXPECT_EQ(s->CMBMODELOFISCAL->currentText(), NFE_MODEL);
    EXPECT_EQ(items(s->CMBMODELOFISCAL).size(), 6);  // the model not offered ('N') is left out
    EXPECT_EQ(s->CMBIDENTIFICAO_EMISSOR->currentText(), QStringLiteral("0-Emissão Propria"));
    EXPECT_EQ(s->CMBTIPO_NF->currentText(), QStringLiteral("1-Saida"));
    EXPECT_EQ(items(s->CMBTIPODOC), (QStringList{"Chave Acesso", "NR DF", "NR NFS", "NR FISCAL", "RMX"}));
    EXPECT_EQ(s->CMBTIPODOC->currentText(), QStringLiteral("NR DF"));
    EXPECT_EQ(s->CMBTIPORAZAO->currentText(), QStringLiteral("CLIENTE"));
    EXPECT_EQ(s->CMBFILTRO->currentText(), QStringLiteral("Data Vencto"));
    EXPECT_EQ(items(s->CMBDATA),
              (QStringList{"ANO", "DIA/MES/ANO", "DIA/MES", "DIA/ANO", "MES/ANO", "PERIODO"}));
    EXPECT_EQ(s->CMBDATA->currentText(), QString());
    EXPECT_EQ(s->CMBORDENAR->currentText(), QStringLiteral("Nr Nota Fiscal"));
    EXPECT_EQ(s->CMBTIPODE_EMISSAONFe->currentText(), QStringLiteral("1-Emissão normal"));
    EXPECT_EQ(s->LBLtpEmis, QStringLiteral("1"));
    EXPECT_EQ(s->CMBTIPO_OPFE->currentText(), QStringLiteral("TODOS"));
    EXPECT_TRUE(s->MSKDATA->isHidden());
    EXPECT_TRUE(s->MSKDATAINICIO->isHidden());
    EXPECT_EQ(s->LBLIDmDF, QStringLiteral("55"));
    EXPECT_EQ(s->LBLIDF_EM, QStringLiteral("0"));
    EXPECT_EQ(s->LBLtpNF, QStringLiteral("1"));
    s->BTAJUDA->click();  // inert
    EXPECT_TRUE(interaction().messages.empty());
    EXPECT_TRUE(interaction().modalScreens.empty());
}

TEST_F(DocumentSearchTest, TheCascadeOffersTheKeyAndPartyKindsOfEachModelAndIssuer) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBIDENTIFICAO_EMISSOR, OTHERS);
    EXPECT_EQ(items(s->CMBTIPODOC), (QStringList{"NR DF", "NR NFE", "NR FISCAL", "Chave Acesso", "RMR"}));
    EXPECT_EQ(s->CMBTIPORAZAO->currentText(), QStringLiteral("FORNECEDOR"));
    EXPECT_FALSE(s->CMBTIPO_NF->isEnabled());
    pick(s->CMBMODELOFISCAL, NFSE_MODEL);
    EXPECT_TRUE(s->CMBTIPO_NF->isHidden());
    EXPECT_EQ(items(s->CMBTIPODOC), (QStringList{"NR NFSe", "NR LCDF", "NR DESPESA"}));
    EXPECT_EQ(items(s->CMBTIPORAZAO), (QStringList{"FORNECEDOR", "PRESTADOR SERVICO"}));
    EXPECT_EQ(s->CMBTIPORAZAO->currentText(), QStringLiteral("PRESTADOR SERVICO"));
    pick(s->CMBIDENTIFICAO_EMISSOR, QStringLiteral("0-Emissão Propria"));
    EXPECT_EQ(items(s->CMBTIPODOC), (QStringList{"NR NFSe", "NR PRNFSE", "NR RECEITA"}));
    EXPECT_EQ(items(s->CMBTIPORAZAO), (QStringList{"CLIENTE", "FUNCIONARIO"}));
    pick(s->CMBMODELOFISCAL, NFE_MODEL);
    pick(s->CMBTIPO_NF, QStringLiteral("0-Entrada"));
    EXPECT_EQ(items(s->CMBTIPODOC), (QStringList{"NR DF", "NR FISCAL", "RMR"}));
    EXPECT_EQ(s->LBLtpNF, QStringLiteral("0"));
    // "&Cancelar" resets the lists to NF-e, own issue, exit, whatever was chosen.
    pick(s->CMBIDENTIFICAO_EMISSOR, OTHERS);
    s->BtCancelar->click();
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INFORMAR"));
    EXPECT_EQ(s->LBLIDF_EM, QStringLiteral("0"));
    EXPECT_EQ(s->LBLtpNF, QStringLiteral("1"));
    EXPECT_EQ(items(s->CMBTIPODOC), (QStringList{"Chave Acesso", "NR DF", "NR NFS", "NR FISCAL", "RMX"}));
}

struct KeyCase {
    const char* name;
    const char* model;
    const char* issuer;
    const char* nfType;  // nullptr: the default
    const char* kind;
    QString number;
    const char* target;
    const char* tag;
    std::optional<qint64> nrFiscal, nrDf, prNfse, nrLcdf;
};

TEST_F(DocumentSearchTest, EachKeyKindReachesItsDetailScreenWithTheRightRequest) {
    const char* own = "0-Emissão Propria";
    const char* others = "1-Emissão de Terceiros";
    const char* nfe = "Nota Fiscal Eletrônica-Nfe";
    const char* nfse = "Nota Fiscal de Serviço Eletrônica";
    const KeyCase cases[] = {
        {"own exit by NR DF",
         nfe,
         own,
         nullptr,
         "NR DF",
         "5001",
         "FISCAL_SUBFRMNFe_PROPRIO_SAIDA",
         "DETALHE NFe-NFe PROPRIA",
         1001,
         5001,
         {},
         {}},
        {"own entry by NR DF",
         nfe,
         own,
         "0-Entrada",
         "NR DF",
         "5002",
         "FISCAL_SUBFRMNFe_PROPRIO_ENTRADA",
         "DETALHE NFe-NFe PROPRIA",
         1002,
         5002,
         {},
         {}},
        {"own by NR FISCAL",
         nfe,
         own,
         nullptr,
         "NR FISCAL",
         "1001",
         "FISCAL_SUBFRMNFe_PROPRIO_SAIDA",
         "DETALHE NFe-NFe PROPRIA",
         1001,
         5001,
         {},
         {}},
        {"own by RMX",
         nfe,
         own,
         nullptr,
         "RMX",
         "6600",
         "FISCAL_SUBFRMNFe_PROPRIO_SAIDA",
         "DETALHE NFe-NFe PROPRIA",
         1001,
         {},
         {},
         {}},
        {"own entry by RMR",
         nfe,
         own,
         "0-Entrada",
         "RMR",
         "4400",
         "FISCAL_SUBFRMNFe_PROPRIO_ENTRADA",
         "DETALHE NFe-NFe PROPRIA",
         1002,
         5002,
         {},
         {}},
        {"received by its one NR DF",
         nfe,
         others,
         nullptr,
         "NR DF",
         "7002",
         "FISCAL_SUBFRMNFe_TERCEIRO",
         "DETALHE NFe-NFe TERCEIRO",
         2003,
         7002,
         {},
         {}},
        {"received shared number by NR NFE",
         nfe,
         others,
         nullptr,
         "NR NFE",
         "7001",
         "FISCAL_SUBFRMNFe_TERCEIRO",
         "DETALHE NFe-NFe TERCEIRO",
         2001,
         7001,
         {},
         {}},
        {"own NFS-e by NR NFSe",
         nfse,
         own,
         nullptr,
         "NR NFSe",
         "9001",
         "FISCAL_SUBFRMNFSe_PROPRIO_DETALHE",
         "DETALHE NFe-NFSe PROPRIA",
         {},
         {},
         81,
         {}},
        {"own NFS-e by NR PRNFSE",
         nfse,
         own,
         nullptr,
         "NR PRNFSE",
         "81",
         "FISCAL_SUBFRMNFSe_PROPRIO_DETALHE",
         "DETALHE NFe-NFSe PROPRIA",
         {},
         {},
         81,
         {}},
        {"own NFS-e by NR RECEITA",
         nfse,
         own,
         nullptr,
         "NR RECEITA",
         "123",
         "FISCAL_SUBFRMNFSe_PROPRIO_DETALHE",
         "DETALHE NFe-NFSe PROPRIA",
         {},
         {},
         81,
         {}},
        {"received NFS-e by NR NFSe",
         nfse,
         others,
         nullptr,
         "NR NFSe",
         "9501",
         "FISCAL_SUBFRMNFSe_TERCEIRO_DETALHE",
         "DETALHE NFe-NFSe TERCEIRO",
         {},
         {},
         {},
         91},
        {"received NFS-e by NR DESPESA",
         nfse,
         others,
         nullptr,
         "NR DESPESA",
         "44",
         "FISCAL_SUBFRMNFSe_TERCEIRO_DETALHE",
         "DETALHE NFe-NFSe TERCEIRO",
         {},
         {},
         {},
         91},
        {"received NFS-e by NR LCDF",
         nfse,
         others,
         nullptr,
         "NR LCDF",
         "91",
         "FISCAL_SUBFRMNFSe_TERCEIRO_DETALHE",
         "DETALHE NFe-NFSe TERCEIRO",
         {},
         {},
         {},
         91},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        interaction().reset();
        FISCAL_FRMDETALHE_DOCFISCAL* s = open();
        pick(s->CMBMODELOFISCAL, QString::fromUtf8(k.model));
        pick(s->CMBIDENTIFICAO_EMISSOR, QString::fromUtf8(k.issuer));
        if (k.nfType) pick(s->CMBTIPO_NF, QString::fromUtf8(k.nfType));
        typeNumber(s, QString::fromUtf8(k.kind), k.number);
        EXPECT_TRUE(interaction().messages.empty()) << qPrintable(interaction().messageTexts().join('|'));
        ASSERT_EQ(interaction().modalScreens, QStringList{QString::fromLatin1(k.target)});
        EXPECT_TRUE(s->isHidden());  // hidden before the detail screen shows
        const DocumentRequest& r = lastDocumentRequest();
        EXPECT_EQ(r.target, QString::fromLatin1(k.target));
        EXPECT_EQ(r.OUTRO_FORM, QString::fromUtf8(k.tag));
        EXPECT_EQ(state().OUTRO_FORM, QString::fromUtf8(k.tag));
        if (k.nrFiscal) {
            EXPECT_EQ(r.NR_FISCAL, k.nrFiscal);
        }
        if (k.nrDf) {
            EXPECT_EQ(r.NR_DF, k.nrDf);
        }
        if (k.prNfse) {
            EXPECT_EQ(r.PR_NFSe, k.prNfse);
        }
        if (k.nrLcdf) {
            EXPECT_EQ(r.NR_LCDF, k.nrLcdf);
        }
        // The own outgoing NF-e screen is the real one: it got "INICIAR" and took the request's key.
        if (auto* nfe = qobject_cast<documents::NfeDetailScreen*>(lastModal())) {
            EXPECT_EQ(nfe->LBLPROCESSO, QStringLiteral("INICIAR"));
            EXPECT_EQ(state().ENTR_FORM, QString::fromUtf8(k.tag));
            EXPECT_EQ(nfe->text(QStringLiteral("LBLNR_FISCAL")),
                      r.NR_FISCAL ? QString::number(*r.NR_FISCAL) : QString());
            nfe->close();
            EXPECT_TRUE(s->isHidden());
            continue;
        }
        // The NFS-e screens are the real ones: each got "INICIAR" and shows the request's key.
        if (auto* nfse = qobject_cast<documents::NfseDetailScreen*>(lastModal())) {
            EXPECT_EQ(nfse->LBLPROCESSO, QStringLiteral("INICIAR"));
            EXPECT_EQ(state().ENTR_FORM, QString::fromUtf8(k.tag));
            const bool own = r.target == QLatin1String("FISCAL_SUBFRMNFSe_PROPRIO_DETALHE");
            const std::optional<qint64> key = own ? r.PR_NFSe : r.NR_LCDF;
            EXPECT_EQ(nfse->text(own ? QStringLiteral("LBLPR_NFSe") : QStringLiteral("LBLNR_LCDF")),
                      key ? QString::number(*key) : QString());
            nfse->close();
            EXPECT_TRUE(s->isHidden());
            continue;
        }
        // The other detail screens are stand-ins: each got "INICIAR", its tag, and shows the request
        // it read while it loaded.
        auto* target = qobject_cast<StandInScreen*>(lastModal());
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->LBLPROCESSO, QStringLiteral("INICIAR"));
        EXPECT_EQ(state().ENTR_FORM, QString::fromUtf8(k.tag));
        EXPECT_EQ(target->DOCUMENT_REQUEST->text(), describeDocumentRequest(r));
        target->close();
        EXPECT_TRUE(s->isHidden());  // closing the detail screen does not bring the search back
    }
}

TEST_F(DocumentSearchTest, AnAccessKeyReachesItsDocumentOrIsRefused) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBTIPODOC, QStringLiteral("Chave Acesso"));
    EXPECT_FALSE(s->FRACHAVE_ACESSO->isHidden());
    EXPECT_TRUE(s->TXTNUMERO->isHidden());
    QTest::keyClick(s->TXTCHAVE_PESQUISA, Qt::Key_Return);
    EXPECT_EQ(interaction().messageTexts(), QStringList{"INFORME A CHAVE DE ACESSO"});
    interaction().reset();
    QTest::keyClicks(s->TXTCHAVE_PESQUISA, QStringLiteral("3526a.,") + K1001.mid(4));
    EXPECT_EQ(s->TXTCHAVE_PESQUISA->text(), K1001.left(4) + K1001.mid(4).left(40));
    s->TXTCHAVE_PESQUISA->setText(QStringLiteral("99999999999999999999999999999999999999999999"));
    QTest::keyClick(s->TXTCHAVE_PESQUISA, Qt::Key_Return);
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text,
              QStringLiteral("Na Pesquisa Realizada,Não Foi Localizado Registro(s) Com o(s) Parametro(s) "
                             "Informado(s) !!!!!"));
    EXPECT_EQ(interaction().messages[0].title, QStringLiteral("Pesquisa de Dados do Sistema"));
    EXPECT_EQ(s->TXTCHAVE_PESQUISA->text(), QString());
    EXPECT_TRUE(interaction().modalScreens.empty());
    interaction().reset();
    s->TXTCHAVE_PESQUISA->setText(K1001);
    QTest::keyClick(s->TXTCHAVE_PESQUISA, Qt::Key_Return);
    EXPECT_EQ(interaction().modalScreens, QStringList{"FISCAL_SUBFRMNFe_PROPRIO_SAIDA"});
    EXPECT_EQ(lastDocumentRequest().NR_FISCAL, 1001);
}

TEST_F(DocumentSearchTest, RefusedKeysShowTheRulesMessagesAndOpenNothing) {
    struct Refused {
        const char* issuer;
        const char* nfType;
        const char* kind;
        const char* number;
        const char* message;
        const char* boxAfter;
    } cases[] = {
        {"0-Emissão Propria", nullptr, "NR DF", "9999",
         "Documento Fiscal Não Localizado nos Arquivos Fiscais ", "9999"},
        {"0-Emissão Propria", "0-Entrada", "RMR", "4999", "PROTOCOLO RMR NÃO LOCALIZADO", ""},
        {"0-Emissão Propria", nullptr, "NR DF", "99999999999",
         "O NUMERO INFORMADO E MAIOR QUE O LIMITE PERMITIDO (2147483647) !!!!", "99999999999"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.number);
        interaction().reset();
        FISCAL_FRMDETALHE_DOCFISCAL* s = open();
        pick(s->CMBIDENTIFICAO_EMISSOR, QString::fromUtf8(c.issuer));
        if (c.nfType) pick(s->CMBTIPO_NF, QString::fromUtf8(c.nfType));
        typeNumber(s, QString::fromUtf8(c.kind), QString::fromUtf8(c.number));
        EXPECT_EQ(interaction().messageTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(interaction().modalScreens.empty());
        EXPECT_EQ(s->TXTNUMERO->text(), QString::fromUtf8(c.boxAfter));
        EXPECT_EQ(state().FLAG_VER, QStringLiteral("VER"));
        EXPECT_FALSE(s->isHidden());
    }
    // Letters, commas and points never reach the number box; an empty box does nothing on Enter.
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    interaction().reset();
    QTest::keyClicks(s->TXTNUMERO, QStringLiteral("1a,2.3"));
    EXPECT_EQ(s->TXTNUMERO->text(), QStringLiteral("123"));
    s->TXTNUMERO->clear();
    QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    EXPECT_TRUE(interaction().messages.empty());
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INFORMAR"));
}

TEST_F(DocumentSearchTest, AModelWithoutADetailScreenIsRefusedWithAMessage) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBMODELOFISCAL, QStringLiteral("Nota Fiscal de Venda a Consumidor"));
    typeNumber(s, QStringLiteral("NR FISCAL"), QStringLiteral("4002"));
    EXPECT_EQ(
        interaction().messageTexts(),
        QStringList{"ESTE MODELO DE DOCUMENTO FISCAL NÃO POSSUI TELA DE DETALHE - POR FAVOR SELECIONE NFe, "
                    "NFA OU NFSe"});
    EXPECT_TRUE(interaction().modalScreens.empty());
    EXPECT_FALSE(s->FRADADOS->isHidden());
}

// The CT-e and the NFC-e open their own detail screens, own or received by the issuer, on the
// document's number in the NF-e file of that issuer, whichever key was typed.
TEST_F(DocumentSearchTest, CteAndNfceOpenTheirDetailScreensByIssuer) {
    const QString cte = QStringLiteral("Conhecimento de Transporte");
    const QString nfce = QStringLiteral("Nota Fiscal de Consumidor");
    const struct {
        QString model;
        bool others;
        const char* kind;
        const char* number;
        const char* screen;
        qint64 nrDf;
        const char* nrFiscal;
    } cases[] = {
        {cte, false, "NR FISCAL", "4101", "FISCAL_SUBFRMCTe_PROPRIO_DETALHE", 6101, "4101"},
        {cte, true, "NR DF", "6201", "FISCAL_SUBFRMCTe_TERCERO_DETALHE", 6201, "4102"},
        {nfce, false, "NR DF", "6001", "FISCAL_SUBFRMNFCe_PROPRIO_DETALHE", 6001, "4001"},
        {nfce, true, "NR FISCAL", "4103", "FISCAL_SUBFRMNFCe_TERCERO_DETALHE", 6301, "4103"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.screen);
        interaction().reset();
        FISCAL_FRMDETALHE_DOCFISCAL* s = open();
        pick(s->CMBMODELOFISCAL, k.model);
        if (k.others) pick(s->CMBIDENTIFICAO_EMISSOR, OTHERS);
        typeNumber(s, QString::fromLatin1(k.kind), QString::fromLatin1(k.number));
        EXPECT_TRUE(interaction().messageTexts().isEmpty())
            << interaction().messageTexts().join(u'|').toStdString();
        EXPECT_EQ(interaction().modalScreens, QStringList{QString::fromLatin1(k.screen)});
        EXPECT_EQ(lastDocumentRequest().NR_DF, k.nrDf);
        auto* shown = qobject_cast<documents::CteNfceDetailScreen*>(lastModal());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(QStringLiteral("LBLNR_DF")),
                  QStringLiteral("%1").arg(k.nrDf, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(shown->text(QStringLiteral("LBLNR_FISCAL")), QString::fromLatin1(k.nrFiscal));
        shown->close();
    }
}

TEST_F(DocumentSearchTest, ASharedReceivedNumberListsItsDocumentsAndARowClickOpensTheChosenOne) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBIDENTIFICAO_EMISSOR, OTHERS);
    // The key's own list runs without the date check: a date box left partly typed narrows nothing.
    pick(s->CMBFILTRO, QStringLiteral("Data Emissão"));
    pick(s->CMBDATA, QStringLiteral("ANO"));
    QTest::keyClicks(s->MSKDATA, QStringLiteral("20"));
    typeNumber(s, QStringLiteral("NR DF"), QStringLiteral("7001"));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("DETALHADO+1"));
    EXPECT_TRUE(interaction().modalScreens.empty());
    EXPECT_TRUE(s->TABGERAL->isTabVisible(2));
    EXPECT_EQ(s->TABGERAL->currentIndex(), 2);
    EXPECT_EQ(column(s->GRIDDADOS, 0), (QStringList{"2001", "2002"}));
    EXPECT_EQ(column(s->GRIDDADOS, 3),
              (QStringList{"DISTRIBUIDORA ALVORADA LTDA", "INDUSTRIA SERRA AZUL SA"}));
    EXPECT_EQ(s->LBLITENSELECIONADOS->text(), QStringLiteral("Foram Selecionados 2 Items"));
    EXPECT_EQ(s->LBLAJUDA_SHOWN->text(),
              QStringLiteral("De Um Duplo Click No Item da GRID Que Deseja Que DETALHAR "));
    s->GRIDDADOS->setRow(2);
    s->GRIDDADOS_Click();
    EXPECT_EQ(interaction().modalScreens, QStringList{"FISCAL_SUBFRMNFe_TERCEIRO"});
    EXPECT_EQ(lastDocumentRequest().NR_FISCAL, 2002);
    EXPECT_EQ(lastDocumentRequest().IDmDF, 55);
    EXPECT_TRUE(s->isHidden());
    // Reopened from the launcher, the search is fresh: no document keys, no request.
    s = open();
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INFORMAR"));
    EXPECT_EQ(s->TXTNUMERO->text(), QString());
    EXPECT_EQ(s->LBLNR_DF, QString());
    EXPECT_EQ(s->LBLNR_FISCAL, QString());
    EXPECT_EQ(lastDocumentRequest(), DocumentRequest{});
    EXPECT_FALSE(s->TABGERAL->isTabVisible(2));
}

TEST_F(DocumentSearchTest, TheResultGridShowsItsColumnsInTheirForms) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    ASSERT_EQ(search(s), (QStringList{"1006", "1001", "1003", "1004", "1005", "1007"}));
    FlexGrid* g = s->GRIDDADOS;
    EXPECT_EQ(g->cols(), 15);
    EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("NR FISCAL"));
    EXPECT_EQ(g->textMatrix(0, 14), QStringLiteral("TIPO EMISSAO DOCFISCAL"));
    EXPECT_EQ(g->colWidth(3), 4500);
    const int r = 2;  // document 1001
    EXPECT_EQ(g->textMatrix(r, 1), QStringLiteral("10/03/2026"));
    EXPECT_EQ(g->textMatrix(r, 2), QStringLiteral("CLIENTE"));
    EXPECT_EQ(g->textMatrix(r, 3), QStringLiteral("MERCADO BOA ESPERANCA LTDA"));
    EXPECT_EQ(g->textMatrix(r, 4), QStringLiteral("000005001"));
    EXPECT_EQ(g->textMatrix(r, 5), QStringLiteral("10/03/2026"));
    EXPECT_EQ(g->textMatrix(r, 6), QStringLiteral("VENDA DE MERCADORIA"));
    EXPECT_EQ(g->textMatrix(r, 7), QStringLiteral("1.234,50"));
    EXPECT_EQ(g->textMatrix(r, 8), QStringLiteral("1.500,75"));
    EXPECT_EQ(g->textMatrix(r, 9), QStringLiteral("PRENOTA DE VENDA"));
    EXPECT_EQ(g->textMatrix(r, 10), QStringLiteral("VENDA DE MERCADORIA"));
    EXPECT_EQ(g->textMatrix(r, 11), QStringLiteral("1-Operação interna"));
    EXPECT_EQ(g->textMatrix(r, 12), QStringLiteral("00-DOCUMENTO REGULAR"));
    EXPECT_EQ(g->textMatrix(r, 13), QStringLiteral("1-NF-e normal"));
    EXPECT_EQ(g->textMatrix(r, 14), QStringLiteral("1-Emissão normal"));
    EXPECT_EQ(s->LBLITENSELECIONADOS->text(), QStringLiteral("Foram Selecionados 6 Items"));
    EXPECT_FALSE(s->BTPESQUISAR->isVisible());
    // A received NFS-e: no NF-e columns, and a provider outside the client and supplier tables.
    pick(s->CMBMODELOFISCAL, NFSE_MODEL);
    pick(s->CMBIDENTIFICAO_EMISSOR, OTHERS);
    ASSERT_EQ(search(s), QStringList{"3002"});
    EXPECT_EQ(g->textMatrix(0, 12), QString());
    EXPECT_EQ(g->textMatrix(1, 3), QStringLiteral("NÃO LOCALIZADO NO CADASTRO DE RAZAO"));
    EXPECT_EQ(g->textMatrix(1, 4), QString());
    EXPECT_EQ(g->textMatrix(1, 12), QString());
}

TEST_F(DocumentSearchTest, EachOrderAndNoMatch) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    const std::pair<const char*, QStringList> orders[] = {
        {"Nr Fiscal", {"1001", "1003", "1004", "1005", "1006", "1007"}},
        {"Nr Nota Fiscal", {"1006", "1001", "1003", "1004", "1005", "1007"}},
        {"Data Nota Fiscal", {"1001", "1003", "1004", "1005", "1007", "1006"}},
        {"Razão Social", {"1001", "1004", "1003", "1005", "1007", "1006"}},
    };
    for (const auto& [order, expected] : orders) {
        SCOPED_TRACE(order);
        pick(s->CMBORDENAR, QString::fromUtf8(order));
        EXPECT_TRUE(s->BTPESQUISAR->isVisible());
        EXPECT_EQ(search(s), expected);
    }
    // Clearing the order does not show "&Pesquisar"; a search with no match hides the result tab.
    s->BTPESQUISAR->hide();
    emit s->LBLMORDENAR->clicked();
    EXPECT_FALSE(s->BTPESQUISAR->isVisible());
    interaction().reset();
    pick(s->CMBSTATUS_VELDRANO, QStringLiteral("NF ESCRITURADA"));
    pick(s->CMBSITUACAO_DF, QStringLiteral("02-DOCUMENTO CANCELADO"));
    EXPECT_EQ(search(s), QStringList{});
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text, QStringLiteral("Não ocorreu Seleção de Dados !"));
    EXPECT_EQ(interaction().messages[0].title, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(interaction().messages[0].icon, Icon::Exclamation);
    EXPECT_FALSE(s->TABGERAL->isTabVisible(2));
    EXPECT_EQ(s->LBLITENSELECIONADOS->text(),
              QStringLiteral("Foram Selecionados 6 Items"));  // left as it was
    EXPECT_EQ(state().FLAG_VER, QStringLiteral("VER"));
}

TEST_F(DocumentSearchTest, DetailFiltersNarrowTheListAndTheirCaptionsClearThem) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBSITUACAO_DF, QStringLiteral("02-DOCUMENTO CANCELADO"));
    EXPECT_EQ(search(s), QStringList{"1007"});
    emit s->LBLMSITDF->clicked();
    EXPECT_EQ(s->CMBSITUACAO_DF->currentText(), QString());
    EXPECT_EQ(s->LBLIDsitDF, QString());
    pick(s->CMBDESTINO_OPERACAO, QStringLiteral("2-Operação interestadual"));
    EXPECT_EQ(search(s), QStringList{"1007"});
    emit s->LBLMDESTOP->clicked();
    pick(s->CMBSTATUS_VELDRANO, QStringLiteral("NF ESCRITURADA"));
    EXPECT_EQ(search(s), QStringList{"1005"});
    s->BTPESQUISAR->hide();
    emit s->LBLMSTATUS->clicked();  // clears without showing "&Pesquisar"
    EXPECT_FALSE(s->BTPESQUISAR->isVisible());
    // The emission type 1 is a condition until its caption clears it.
    emit s->LBLMFORMADEEMI->clicked();
    EXPECT_TRUE(search(s).contains(QStringLiteral("1008")));
    // The purpose narrows the natures offered; the nature narrows the list.
    pick(s->CMBFINALIDADE, QStringLiteral("4-Devolução"));
    EXPECT_EQ(items(s->CMBNATUREZA_OPERACAO), (QStringList{"DEVOLUCAO DE COMPRA"}));
    pick(s->CMBNATUREZA_OPERACAO, QStringLiteral("DEVOLUCAO DE COMPRA"));
    EXPECT_EQ(search(s), QStringList{"1007"});
    emit s->LBLMNATUREZAOP->clicked();
    // The OFE type narrows the OFE list.
    pick(s->CMBTIPO_OPFE, QStringLiteral("90-SERVICO"));
    EXPECT_EQ(items(s->CMBOPERACAO_ESPECIFICA), (QStringList{"PRESTACAO DE SERVICO"}));
    pick(s->CMBOPERACAO_ESPECIFICA, QStringLiteral("PRESTACAO DE SERVICO"));
    EXPECT_EQ(search(s), QStringList{});
    emit s->LBLMOFE->clicked();
    EXPECT_EQ(s->CMBTIPO_OPFE->currentText(), QString());
    pick(s->CMBNOME_PRENOTA, QStringLiteral("PRENOTA DE COMPRA"));
    interaction().reset();
    EXPECT_EQ(search(s), QStringList{});  // its only document, 1002, is an entry
    EXPECT_EQ(interaction().messageTexts(), QStringList{"Não ocorreu Seleção de Dados !"});
}

TEST_F(DocumentSearchTest, ResetLeavesNoHiddenFilterInForce) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBDESTINO_OPERACAO, QStringLiteral("2-Operação interestadual"));
    pick(s->CMBSITUACAO_DF, QStringLiteral("02-DOCUMENTO CANCELADO"));
    pick(s->CMBSTATUS_VELDRANO, QStringLiteral("NF EMITIDA"));
    pick(s->CMBNOME_PRENOTA, QStringLiteral("PRENOTA DE VENDA"));
    pick(s->CMBTIPO_OPFE, QStringLiteral("1-MERCADORIA"));
    pick(s->CMBOPERACAO_ESPECIFICA, QStringLiteral("VENDA DE MERCADORIA"));
    pick(s->CMBNATUREZA_OPERACAO, QStringLiteral("VENDA DE MERCADORIA"));
    s->BtCancelar->click();
    for (const QString& code :
         {s->LBLidDest, s->LBLCNOP, s->LBLIDsitDF, s->LBLPRNF, s->LBLIDtOFE, s->LBLOFE, s->LBLSPS})
        EXPECT_EQ(code, QString());
    EXPECT_EQ(search(s).size(), 6);
    // A key typed under "Chave Acesso" narrows nothing once another kind is chosen.
    pick(s->CMBTIPODOC, QStringLiteral("Chave Acesso"));
    s->TXTCHAVE_PESQUISA->setText(K1001);
    pick(s->CMBTIPODOC, QStringLiteral("NR DF"));
    EXPECT_EQ(search(s).size(), 6);
    // The own NF-e search lists neither received documents nor NFS-e.
    const QStringList all = search(s);
    for (const char* other : {"2001", "2002", "2003", "3001", "3002", "4001"})
        EXPECT_FALSE(all.contains(QString::fromLatin1(other)));
}

TEST_F(DocumentSearchTest, TheDocumentNumberOfAnEarlierSearchNoLongerNarrowsAFreshOne) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    typeNumber(s, QStringLiteral("NR DF"), QStringLiteral("5001"));
    ASSERT_EQ(lastDocumentRequest().NR_DF, 5001);
    s = open();
    EXPECT_EQ(lastDocumentRequest().NR_DF, std::nullopt);
    EXPECT_EQ(search(s).size(), 6);
}

TEST_F(DocumentSearchTest, APartyNarrowsTheListByHeadOfficeBranchOrBoth) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    // A party without branches: no branch choice.
    pick(s->CMBRAZAOSOCIAL, QStringLiteral("MERCADO BOA ESPERANCA LTDA"));
    EXPECT_TRUE(interaction().modalScreens.empty());
    EXPECT_TRUE(s->FRARAZAOSOCIAL->isHidden());
    EXPECT_FALSE(s->FRAMOSTRARRS->isHidden());
    EXPECT_EQ(s->LBLRAZAOSOCIAL_SHOWN->text(), QStringLiteral("MERCADO BOA ESPERANCA LTDA"));
    EXPECT_EQ(s->LBLRAZAOSOCIAL_SHOWN->font().pointSize(), 12);
    EXPECT_TRUE(s->BtCancelar->isVisible());
    EXPECT_TRUE(s->BTPESQUISAR->isVisible());
    EXPECT_EQ(search(s), QStringList{"1001"});

    struct Scope {
        QRadioButton* SIS_SUBFRMFILIAL::*option;
        const char* branch;
        const char* mode;
        QStringList expected;
    } scopes[] = {
        {&SIS_SUBFRMFILIAL::OPTFILIAL, "REDE NORTE - FILIAL CENTRO", "FILIAL", {"1003"}},
        {&SIS_SUBFRMFILIAL::OPTMATRIZ, nullptr, "MATRIZ", {"1004"}},
        {&SIS_SUBFRMFILIAL::OPTMATRIZFILIAL, nullptr, "MATRIZ + FILIAL", {"1003", "1004", "1005"}},
    };
    for (const Scope& sc : scopes) {
        SCOPED_TRACE(sc.mode);
        interaction().reset();
        emit s->LBLRAZAOSOCIAL_SHOWN->clicked();
        EXPECT_FALSE(s->FRARAZAOSOCIAL->isHidden());
        EXPECT_EQ(s->LBLcRS, QString());
        pick(s->CMBRAZAOSOCIAL, QStringLiteral("REDE NORTE SUPERMERCADOS"));
        ASSERT_EQ(interaction().modalScreens, QStringList{"SIS_SUBFRMFILIAL"});
        auto* b = qobject_cast<SIS_SUBFRMFILIAL*>(lastModal());
        ASSERT_NE(b, nullptr);
        b->show();
        (b->*sc.option)->click();
        if (sc.branch) pick(b->CMBRAZAO, QString::fromLatin1(sc.branch));
        b->BtConfirma->click();
        EXPECT_EQ(s->LBLTIPOCST_RS, QString::fromLatin1(sc.mode));
        EXPECT_EQ(search(s), sc.expected);
    }
    // A new party after a head office filters by that party alone.
    emit s->LBLRAZAOSOCIAL_SHOWN->clicked();
    pick(s->CMBRAZAOSOCIAL, QStringLiteral("MERCADO BOA ESPERANCA LTDA"));
    EXPECT_EQ(s->LBLTIPOCST_RS, QString());
    EXPECT_EQ(search(s), QStringList{"1001"});
    // Two parties of one name stay apart.
    emit s->LBLRAZAOSOCIAL_SHOWN->clicked();
    s->CMBRAZAOSOCIAL->setCurrentIndex(s->CMBRAZAOSOCIAL->findData(221));
    emit s->CMBRAZAOSOCIAL->activated(s->CMBRAZAOSOCIAL->currentIndex());
    EXPECT_EQ(s->LBLcRS, QStringLiteral("221"));
    EXPECT_EQ(search(s), QStringList{"1006"});
}

TEST_F(DocumentSearchTest, CancellingTheBranchChoiceLeavesNoPartyChosen) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBRAZAOSOCIAL, QStringLiteral("REDE NORTE SUPERMERCADOS"));
    auto* b = qobject_cast<SIS_SUBFRMFILIAL*>(lastModal());
    ASSERT_NE(b, nullptr);
    b->show();
    b->BtCancela->click();
    EXPECT_EQ(s->CMBRAZAOSOCIAL->currentText(), QString());
    EXPECT_EQ(s->LBLcRS, QString());
    EXPECT_FALSE(s->FRARAZAOSOCIAL->isHidden());
    EXPECT_TRUE(s->FRAMOSTRARRS->isHidden());
    EXPECT_EQ(search(s).size(), 6);
}

TEST_F(DocumentSearchTest, EmployeesAndProvidersAreReadFromTheirOwnTables) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBMODELOFISCAL, NFSE_MODEL);
    pick(s->CMBTIPORAZAO, QStringLiteral("FUNCIONARIO"));
    pick(s->CMBRAZAOSOCIAL, QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(s->LBLcRS, QStringLiteral("501"));
    EXPECT_EQ(s->LBLIDtRS, QStringLiteral("3"));
    EXPECT_EQ(search(s), QStringList{});
    pick(s->CMBIDENTIFICAO_EMISSOR, OTHERS);
    pick(s->CMBRAZAOSOCIAL, QStringLiteral("CONSULTORIA PRESTADORA ME"));
    EXPECT_EQ(s->LBLcRS, QStringLiteral("601"));
    EXPECT_EQ(s->LBLIDtRS, QStringLiteral("26"));
    EXPECT_EQ(search(s), QStringList{"3002"});
}

TEST_F(DocumentSearchTest, AClickedReceivedRowOpensThatRowsNfeNotTheFirstOfItsFiscalNumber) {
    // Fiscal number 2001 carries a second received NF-e, 4410 with its own key, stored before 7001.
    sql("INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES "
        "(2001, 4410, '2026-03-11', 10)");
    sql("INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE) VALUES "
        "(10, '31260333444555000110550010000044101000044100')");
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBIDENTIFICAO_EMISSOR, OTHERS);
    typeNumber(s, QStringLiteral("NR DF"), QStringLiteral("7001"));
    ASSERT_EQ(column(s->GRIDDADOS, 0), (QStringList{"2001", "2002"}));
    s->GRIDDADOS->setRow(1);
    s->GRIDDADOS_Click();
    EXPECT_EQ(lastDocumentRequest().NR_FISCAL, 2001);
    EXPECT_EQ(lastDocumentRequest().NR_DF, 7001);
    auto* shown = qobject_cast<documents::NfeDetailScreen*>(lastModal());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(QStringLiteral("LBLNR_DF")), QStringLiteral("007001"));
    EXPECT_EQ(shown->text(QStringLiteral("LBLCHAVE")), K2001);
}

TEST_F(DocumentSearchTest, AClickedServiceRowOpensItsOwnServiceDocument) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBMODELOFISCAL, NFSE_MODEL);
    pick(s->CMBORDENAR, QStringLiteral("Nr Fiscal"));
    ASSERT_EQ(search(s), (QStringList{"3001", "3003"}));
    s->GRIDDADOS->setRow(2);
    s->GRIDDADOS_Click();
    EXPECT_EQ(interaction().messageTexts(),
              QStringList{"NÃO FOI LOCALIZADO O DOCUMENTO DE SERVIÇO (NFS-e) DESTE NR FISCAL .: 3003"});
    EXPECT_TRUE(interaction().modalScreens.empty());
    s->GRIDDADOS->setRow(1);
    s->GRIDDADOS_Click();
    EXPECT_EQ(interaction().modalScreens, QStringList{"FISCAL_SUBFRMNFSe_PROPRIO_DETALHE"});
    EXPECT_EQ(lastDocumentRequest().PR_NFSe, 81);
    // The received one opens on its launch.
    interaction().reset();
    s = open();
    pick(s->CMBMODELOFISCAL, NFSE_MODEL);
    pick(s->CMBIDENTIFICAO_EMISSOR, OTHERS);
    ASSERT_EQ(search(s), QStringList{"3002"});
    s->GRIDDADOS->setRow(1);
    s->GRIDDADOS_Click();
    EXPECT_EQ(interaction().modalScreens, QStringList{"FISCAL_SUBFRMNFSe_TERCEIRO_DETALHE"});
    EXPECT_EQ(lastDocumentRequest().NR_LCDF, 91);
}

struct DateCase {
    const char* kind;
    const char* format;
    QString typed;  // into MSKDATA, or "start|end" for a period
    QStringList expected;
};

TEST_F(DocumentSearchTest, EachDateFormatNarrowsTheChosenDate) {
    const DateCase cases[] = {
        {"Data Emissão", "DIA/MES/ANO", "10032026", {"1001"}},
        {"Data Emissão", "MES/ANO", "042026", {"1003"}},
        {"Data Emissão", "ANO", "2026", {"1006", "1001", "1003", "1004", "1005", "1007"}},
        {"Data Emissão", "DIA/ANO", "022026", {"1004", "1007"}},
        {"Data Emissão", "DIA/MES", "0305", {"1005"}},
        {"Data Emissão", "PERIODO", "01052026|01062026", {"1006", "1004", "1005"}},
        {"Data NFE", "DIA/MES/ANO", "11032026", {"1001"}},
        {"Data NFE", "DIA/MES", "0405", {"1005"}},
    };
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.format);
        interaction().reset();
        pick(s->CMBFILTRO, QString::fromUtf8(c.kind));
        pick(s->CMBDATA, QString::fromLatin1(c.format));
        if (QLatin1String(c.format) == QLatin1String("PERIODO")) {
            EXPECT_EQ(s->MSKDATAINICIO->text(), MaskedDateBox::EMPTY);
            EXPECT_FALSE(s->MSKDATAINICIO->isHidden());
            EXPECT_TRUE(s->MSKDATA->isHidden());
            const QStringList parts = c.typed.split(QLatin1Char('|'));
            QTest::keyClicks(s->MSKDATAINICIO, parts[0]);
            QTest::keyClicks(s->MSKDATAFIM, parts[1]);
        } else {
            EXPECT_FALSE(s->MSKDATA->isHidden());
            EXPECT_TRUE(s->MSKDATA->isEmptyTemplate());
            QTest::keyClicks(s->MSKDATA, c.typed);
        }
        EXPECT_EQ(search(s), c.expected);
        EXPECT_TRUE(interaction().messages.empty()) << qPrintable(interaction().messageTexts().join('|'));
    }
    EXPECT_EQ(s->LBLMDATA->text(), QStringLiteral("DIA/MES"));
    EXPECT_EQ(s->MSKDATA->text(), QStringLiteral("04/05"));
}

TEST_F(DocumentSearchTest, TheDateCheckRefusesIncompleteDatesBeforeASearch) {
    struct Refusal {
        const char* format;
        QString typed;
        const char* message;
    } cases[] = {
        {"ANO", "", "FAVOR INFORMAR O ANO DA PESQUISA"},
        {"DIA/ANO", "", "FAVOR INFORMAR O DIA E O MES  A SER PESQUISADO"},
        {"MES/ANO", "", "FAVOR INFORMAR A DATA E O ANO A SER PESQUISADO"},
        {"DIA/MES/ANO", "", "FAVOR INFORMAR A DATA A SER PESQUISADO"},
        {"PERIODO", "01052026|", "FAVOR INFORMAR A DATA DE TERMINO DO PERIODO PESQUISADO"},
        {"PERIODO", "|", "FAVOR INFORMAR A DATA DE INICIO DO PERIODO PESQUISADO"},
        {"ANO", "1999", "NÃO EXISTE DADOS NO BANCO DE DADOS COM O ANO INFORMADO"},
    };
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBFILTRO, QStringLiteral("Data Emissão"));
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.typed.toStdString());
        pick(s->CMBDATA, QString::fromLatin1(c.format));
        if (QLatin1String(c.format) == QLatin1String("PERIODO")) {
            const QStringList parts = c.typed.split(QLatin1Char('|'));
            QTest::keyClicks(s->MSKDATAINICIO, parts[0]);
            QTest::keyClicks(s->MSKDATAFIM, parts[1]);
        } else {
            QTest::keyClicks(s->MSKDATA, c.typed);
        }
        interaction().reset();
        s->GRIDDADOS->setRows(1);
        s->BTPESQUISAR->click();
        ASSERT_FALSE(interaction().messages.empty());
        EXPECT_EQ(interaction().messages[0].text, QString::fromUtf8(c.message))
            << qPrintable(interaction().messageTexts().join(QLatin1Char('|')))
            << qPrintable(s->MSKDATAINICIO->text()) << qPrintable(s->MSKDATAFIM->text());
        EXPECT_EQ(state().FLAG_VER, QStringLiteral("VER"));
        EXPECT_EQ(s->GRIDDADOS->rows(), 1);
    }
    // A period whose end comes before its start is refused by the period check.
    interaction().reset();
    pick(s->CMBDATA, QStringLiteral("PERIODO"));
    QTest::keyClicks(s->MSKDATAINICIO, QStringLiteral("01062026"));
    QTest::keyClicks(s->MSKDATAFIM, QStringLiteral("01052025"));
    s->BTPESQUISAR->click();
    EXPECT_FALSE(interaction().messages.empty());
    EXPECT_EQ(state().FLAG_VER, QStringLiteral("VER"));
}

TEST_F(DocumentSearchTest, LeavingADateBoxChecksItsFormat) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    pick(s->CMBFILTRO, QStringLiteral("Data Emissão"));
    pick(s->CMBDATA, QStringLiteral("DIA/MES/ANO"));
    QTest::keyClicks(s->MSKDATA, QStringLiteral("31042026"));
    s->MSKDATA_LostFocus();
    EXPECT_EQ(interaction().messageTexts().last(), QStringLiteral("POR FAVOR INFORME A DATA CORRETA"));
    EXPECT_EQ(s->MSKDATA->text(), QStringLiteral("31/04/2026"));  // the single box keeps its text
    // A partly typed day and year is refused with a message, never a failure.
    interaction().reset();
    pick(s->CMBDATA, QStringLiteral("DIA/ANO"));
    EXPECT_EQ(s->MSKDATA->text(), QStringLiteral("__/____"));
    QTest::keyClicks(s->MSKDATA, QStringLiteral("2"));
    s->MSKDATA_LostFocus();
    EXPECT_EQ(interaction().messageTexts().last(), QStringLiteral("POR FAVOR INFORME A DATA CORRETA"));
    // An untouched box says nothing; a refused start date is emptied.
    interaction().reset();
    pick(s->CMBDATA, QStringLiteral("MES/ANO"));
    s->MSKDATA_LostFocus();
    EXPECT_TRUE(interaction().messages.empty());
    pick(s->CMBDATA, QStringLiteral("PERIODO"));
    QTest::keyClicks(s->MSKDATAINICIO, QStringLiteral("3102"));
    s->MSKDATAINICIO_LostFocus();
    EXPECT_EQ(s->MSKDATAINICIO->text(), MaskedDateBox::EMPTY);
    // The captions reset the format and the boxes.
    emit s->LBLMFILTRAR->clicked();
    EXPECT_EQ(s->CMBDATA->currentText(), QString());
    EXPECT_TRUE(s->MSKDATAINICIO->isHidden());
    EXPECT_TRUE(s->BTPESQUISAR->isVisible());
}

TEST_F(DocumentSearchTest, ADateUnderAKindWithoutADateSaysItDoesNotFilter) {
    FISCAL_FRMDETALHE_DOCFISCAL* s = open();
    for (const char* kind : {"Data Vencto", "Data Pagto"}) {
        SCOPED_TRACE(kind);
        interaction().reset();
        pick(s->CMBFILTRO, QString::fromUtf8(kind));
        pick(s->CMBDATA, QStringLiteral("ANO"));
        QTest::keyClicks(s->MSKDATA, QStringLiteral("2026"));
        s->GRIDDADOS->setRows(1);
        s->BTPESQUISAR->click();
        EXPECT_EQ(interaction().messageTexts(),
                  QStringList{QStringLiteral("A DATA SELECIONADA (") + QString::fromUtf8(kind) +
                              QStringLiteral(
                                  ") NÃO FILTRA A PESQUISA - POR FAVOR SELECIONE Data Emissão OU Data NFE")});
        EXPECT_EQ(s->GRIDDADOS->rows(), 1);
    }
    // Without a format the default kind filters nothing and the search runs.
    emit s->LBLMSEL->clicked();
    interaction().reset();
    EXPECT_EQ(search(s).size(), 6);
}

TEST_F(DocumentSearchTest, TheMaskedBoxTakesEachPartialMask) {
    MaskedDateBox box;
    const std::pair<const char*, const char*> masks[] = {
        {"####", "2026"}, {"##/##", "03/05"}, {"##/####", "05/2026"}, {"##/##/####", "03/05/2026"}};
    for (const auto& [mask, typed] : masks) {
        box.setMask(QString::fromLatin1(mask));
        EXPECT_TRUE(box.isEmptyTemplate());
        EXPECT_EQ(box.text(), QString::fromLatin1(mask).replace(QLatin1Char('#'), QLatin1Char('_')));
        QTest::keyClicks(&box, QString::fromLatin1(typed).remove(QLatin1Char('/')) + QStringLiteral("9x"));
        EXPECT_EQ(box.text(), QString::fromLatin1(typed));
        QTest::keyClick(&box, Qt::Key_Backspace);
        EXPECT_EQ(box.text().count(QLatin1Char('_')), 1);
    }
}

TEST_F(DocumentSearchTest, SairUnloadsTheSearchAndItsRequest) {
    // "&Sair", and Esc as "&Sair" does, typed on the number box.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Sair");
        FISCAL_FRMDETALHE_DOCFISCAL* s = open();
        typeNumber(s, QStringLiteral("NR DF"), QStringLiteral("5001"));
        ASSERT_EQ(lastDocumentRequest().NR_DF, 5001);
        if (byEscape)
            QTest::keyClick(s->TXTNUMERO, Qt::Key_Escape);
        else
            s->BtSair->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(screens().isLoaded(SEARCH));
        EXPECT_EQ(lastDocumentRequest(), DocumentRequest{});
    }
}

}  // namespace
