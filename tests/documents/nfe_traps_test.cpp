// The NF-e detail screens (own outgoing, received, own incoming): every trapped procedure made to
// fail in turn, and the location code and stored name read back from the error register.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "common/document_request.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "documents/document_screen_fixture.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfe_fixture_data.h"
#include "documents/received_nfe_fixture_data.h"
#include "support/failing_procedure.h"
#include "support/sql.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::test;
using vel::documents::NfeDetailScreen;

namespace {

const QString OUTGOING = QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_SAIDA");
const QString RECEIVED = QStringLiteral("FISCAL_SUBFRMNFe_TERCEIRO");
const QString INCOMING = QStringLiteral("FISCAL_SUBFRMNFe_PROPRIO_ENTRADA");

using Act = std::function<void()>;

// A document as the document search hands it over.
NfeDetailScreen* show(const QString& screen, qint64 nrFiscal, std::optional<qint64> nrDf = {}) {
    const QString tag = screen == RECEIVED ? QStringLiteral("DETALHE NFe-NFe TERCEIRO")
                                           : QStringLiteral("DETALHE NFe-NFe PROPRIA");
    return openAsSearchDoes<NfeDetailScreen>(DocumentRequest{
        screen, tag, nrFiscal, nrDf, screen == OUTGOING ? 1 : 0, 55, std::nullopt, std::nullopt});
}

Act opening(const QString& screen, qint64 nrFiscal, std::optional<qint64> nrDf = {}) {
    return [=] { show(screen, nrFiscal, nrDf); };
}

Act clicking(const QString& screen, qint64 nrFiscal, std::optional<qint64> nrDf,
             QPushButton* NfeDetailScreen::*button) {
    return [=] { (show(screen, nrFiscal, nrDf)->*button)->click(); };
}

Act itemRow(const QString& screen, qint64 nrFiscal, std::optional<qint64> nrDf = {}) {
    return [=] { emit show(screen, nrFiscal, nrDf)->GRIDPEDIDO->cellClicked(1, 0); };
}

class NfeTrapsTest : public DocumentScreenTest {
  protected:
    void SetUp() override {
        DocumentScreenTest::SetUp();
        state().mainWindow.LBLEMPRESA = QStringLiteral("EMPRESA DEMO LTDA");
        state().EMPRESA_CODIGO = QStringLiteral("1");
    }
};

TEST_F(NfeTrapsTest, OwnOutgoingNfeRecordsEachFailureUnderItsOwnCode) {
    seedOutgoingNfe();
    const Act open = opening(OUTGOING, 7001);
    const Act industrial = opening(OUTGOING, 7002);
    const Act billed = opening(OUTGOING, 7003);
    const Act commerce = [] {
        sql(QStringLiteral("UPDATE fiscal_arqlf_arqsaida SET RMX = 57 WHERE NR_FISCAL = 7001"));
        show(OUTGOING, 7001);
    };
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0680-000000", "Form_Load"}, open},
        {{"IDENTIFICAR_FORMULARIO", "T-0680-000001", "IDENTIFICAR_FORMULARIO"}, open},
        {{"INICIAR_TELA", "T-0680-000002", "INICIAR_TELA"}, open},
        {{"LIMPAR_CAMPOS", "T-0680-000003", "LIMPAR_CAMPOS"}, open},
        {{"CARREGAR_COMBO", "T-0680-000004", "CARREGAR_COMBO"}, open},
        {{"MOSTRAR_BOTOES", "T-0680-000005", "MOSTRAR_BOTOES"}, open},
        {{"MOSTRAR_OBJETOS", "T-0680-000006", "MOSTRAR_OBJETOS"}, open},
        {{"MOSTRAR_DADOS", "T-0680-000012", "MOSTRAR_DADOS"}, open},
        {{"BTDETALHAR_Click", "T-0680-000030", "BTDETALHAR_Click"},
         clicking(OUTGOING, 7001, {}, &NfeDetailScreen::BTDETALHAR)},
        {{"GRIDPEDIDO_Click", "T-0680-000031", "GRIDPEDIDO_Click"}, itemRow(OUTGOING, 7001)},
        {{"BTANULARSEL_Click", "T-0680-000032", "BTANULARSEL_Click"},
         clicking(OUTGOING, 7001, {}, &NfeDetailScreen::BTANULARSEL)},
        {{"BTTRANSPORTE_Click", "T-0680-000034", "BTTRANSPORTE_Click"},
         clicking(OUTGOING, 7001, {}, &NfeDetailScreen::BTTRANSPORTE)},
        {{"EXIBIR_TELA_TRANSPORTE", "T-0680-000035", "EXIBIR_TELA_TRANSPORTE"}, open},
        {{"BTAJUDA_Click", "T-0680-000100", "BTAJUDA_Click"},
         clicking(OUTGOING, 7001, {}, &NfeDetailScreen::BTAJUDA)},
        {{"BtSair_Click", "T-0680-000102", "BtSair_Click"},
         clicking(OUTGOING, 7001, {}, &NfeDetailScreen::BtSair)},
        {{"BTEMITENTE_Click", "T-0680-000048", "BTEMITENTE_Click "},
         clicking(OUTGOING, 7001, {}, &NfeDetailScreen::BTEMITENTE)},
        {{"BTDESTINATARIO_Click", "T-0680-000047", "BTDESTINATARIO_Click "},
         clicking(OUTGOING, 7001, {}, &NfeDetailScreen::BTDESTINATARIO)},
        {{"AJUSTAR_GRIDPAGAMENTO", "T-0680-0017", "AJUSTAR_GRIDPAGAMENTO"}, billed},
        {{"CARREGAR_GRIDPAGAMENTO", "T-0680-0018", "CARREGAR_GRIDPAGAMENTO"}, billed},
        {{"AJUSTAR_GRIDARQRELFAT", "T-0680-000038", "AJUSTAR_GRIDARQRELFAT"}, billed},
        {{"CARREGAR_GRIDARQRELFAT", "T-0680-000039", "CARREGAR_GRIDARQRELFAT"}, billed},
        {{"AJUSTAR_GRIDESPECIEVOL", "D149101", "AJUSTAR_GRIDESPECIEVOL"}, open},
        {{"CARREGAR_GRIDESPECIEVOL", "D149102", "CARREGAR_GRIDESPECIEVOL"}, open},
        {{"AJUSTAR_GRIDRefDF", "T-0068-00826", "AJUSTAR_GRIDRefDF"}, industrial},
        {{"CARREGAR_GRIDRefDF", "T-0068-00827", "CARREGAR_GRIDRefDF "}, industrial},
        {{"AJUSTAR_GRIDMAODEOBRA", "Y243064", "AJUSTAR_GRIDMAODEOBRA"}, industrial},
        {{"CARREGAR_GRIDMAODEOBRA", "Y243065", "CARREGAR_GRIDMAODEOBRA"}, industrial},
        {{"AJUSTAR_GRIDINSUMO", "Y243064", "AJUSTAR_GRIDINSUMO"}, industrial},
        {{"CARREGAR_GRIDPEDIDO_INSUMO", "Y243065", "CARREGAR_GRIDPEDIDO_INSUMO "}, industrial},
        {{"AJUSTAR_GRIDFISCAL", "T-0759-00069", "AJUSTAR_GRIDFISCAL"}, industrial},
        {{"CARREGAR_GRIDFISCAL_ARQSF", "T-0759-00070", "CARREGAR_GRIDFISCAL_ARQSF"}, industrial},
        // Last: the document shipped under the commerce protocol 57 from here on.
        {{"AJUSTAR_GRIDRELDADOS_COMERCIO", "T-0680-000023", "AJUSTAR_GRIDRELDADOS_COMERCIO"}, commerce},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "T-0680-000024",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO"},
         commerce},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, act);
}

TEST_F(NfeTrapsTest, IncomingNfeScreensRecordEachFailureUnderTheirOwnCodes) {
    seedIncomingNfe();
    const Act received = opening(RECEIVED, 8101);
    const Act own = opening(INCOMING, 8103, 4711);
    // The own incoming document received under goods receipt 301 (a service receipt with its
    // purchase), or under 302 (an acquisition).
    const auto underReceipt = [](int rmr) {
        return Act([rmr] {
            sql(QStringLiteral("DELETE FROM fiscal_arqlf_arqentrada WHERE NR_FISCAL = 8103"));
            sql(QStringLiteral("INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (8103, %1)")
                    .arg(rmr));
            show(INCOMING, 8103, 4711);
        });
    };
    const Act received301 = underReceipt(301);
    const Act acquisition = underReceipt(302);
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0681-00000", "Form_Load"}, received},
        {{"IDENTIFICAR_FORMULARIO", "T-0681-00001", "IDENTIFICAR_FORMULARIO"}, received},
        {{"INICIAR_TELA", "T-0681-00002", "INICIAR_TELA"}, received},
        {{"LIMPAR_CAMPOS", "T-0681-00003", "LIMPAR_CAMPOS"}, received},
        {{"CARREGAR_COMBO", "T-0681-00004", "CARREGAR_COMBO"}, received},
        {{"MOSTRAR_BOTOES", "T-0681-00005", "MOSTRAR_BOTOES"}, received},
        {{"MOSTRAR_OBJETOS", "T-0681-00006", "MOSTRAR_OBJETOS"}, received},
        {{"MOSTRAR_DADOS", "T-0681-00012", "MOSTRAR_DADOS"}, received},
        {{"MOSTRAR_RAZAO", "T-0681-00013", "MOSTRAR_RAZAO"}, received},
        {{"AJUSTAR_GRIDPEDIDO", "T-0681-00019", "AJUSTAR_GRIDPEDIDO"}, received},
        {{"CARREGAR_GRIDPEDIDO", "T-0681-00020", "CARREGAR_GRIDPEDIDO"}, received},
        {{"GRIDPEDIDO_Click", "T-0681-00029", "GRIDPEDIDO_Click  "}, itemRow(RECEIVED, 8101)},
        {{"BTANULARSEL_Click", "T-0681-00030", "BTANULARSEL_Click   "},
         clicking(RECEIVED, 8101, {}, &NfeDetailScreen::BTANULARSEL)},
        {{"BtSair_Click", "T-0681-00102", "BtSair_Click"},
         clicking(RECEIVED, 8101, {}, &NfeDetailScreen::BtSair)},
        {{"BTDETALHAR_Click", "T-0681-00511", "BTDETALHAR_Click"},
         clicking(RECEIVED, 8101, {}, &NfeDetailScreen::BTDETALHAR)},
        {{"BTDESTINATARIO_Click", "T-0545-000047", "BTDESTINATARIO_Click "},
         clicking(RECEIVED, 8101, {}, &NfeDetailScreen::BTDESTINATARIO)},
        {{"BTEMITENTE_Click", "T-0545-000048", "BTEMITENTE_Click "},
         clicking(RECEIVED, 8101, {}, &NfeDetailScreen::BTEMITENTE)},
        {{"CARREGAR_GRIDRELRMR", "D-0144-00029", "CARREGAR_GRIDRELRMR"}, received},
        {{"AJUSTAR_GRIDPAGAMENTO", "F-0247-00022", "AJUSTAR_GRIDPAGAMENTO"}, received},
        {{"CARREGAR_GRIDPAGAMENTO", "F-0247-00019", "CARREGAR_GRIDDUPLICATA"}, received},

        {{"Form_Load", "T-0545-000000", "Form_Load"}, own},
        {{"IDENTIFICAR_FORMULARIO", "T-0545-000001", "IDENTIFICAR_FORMULARIO"}, own},
        {{"INICIAR_TELA", "T-0545-000002", "INICIAR_TELA"}, own},
        {{"LIMPAR_CAMPOS", "T-0545-000003", "LIMPAR_CAMPOS"}, own},
        {{"CARREGAR_COMBO", "T-0545-000004", "CARREGAR_COMBO"}, own},
        {{"MOSTRAR_BOTOES", "T-0545-000005", "MOSTRAR_BOTOES"}, own},
        {{"MOSTRAR_OBJETOS", "T-0545-000006", "MOSTRAR_OBJETOS"}, own},
        {{"MOSTRAR_DADOS", "T-0545-000012", "MOSTRAR_DADOS"}, own},
        {{"BTDETALHAR_Click", "T-0545-000030", "BTDETALHAR_Click"},
         clicking(INCOMING, 8103, 4711, &NfeDetailScreen::BTDETALHAR)},
        {{"GRIDPEDIDO_Click", "T-0545-000031", "GRIDPEDIDO_Click  "}, itemRow(INCOMING, 8103, 4711)},
        {{"BTANULARSEL_Click", "T-0545-000032", "BTANULARSEL_Click   "},
         clicking(INCOMING, 8103, 4711, &NfeDetailScreen::BTANULARSEL)},
        {{"BTTRANSPORTE_Click", "T-0545-000034", "BTTRANSPORTE_Click"},
         clicking(INCOMING, 8103, 4711, &NfeDetailScreen::BTTRANSPORTE)},
        {{"MOSTRAR_OBJETO_TRANSPORTE", "T-0545-000035", "MOSTRAR_OBJETO_TRANSPORTE"}, own},
        {{"BTDESTINATARIO_Click", "T-0545-000047", "BTDESTINATARIO_Click "},
         clicking(INCOMING, 8103, 4711, &NfeDetailScreen::BTDESTINATARIO)},
        {{"BTEMITENTE_Click", "T-0545-000048", "BTEMITENTE_Click "},
         clicking(INCOMING, 8103, 4711, &NfeDetailScreen::BTEMITENTE)},
        {{"BTAJUDA_Click", "T-0545-000100", "BTAJUDA_Click "},
         clicking(INCOMING, 8103, 4711, &NfeDetailScreen::BTAJUDA)},
        {{"BtSair_Click", "T-0545-000102", "BtSair_Click"},
         clicking(INCOMING, 8103, 4711, &NfeDetailScreen::BtSair)},
        {{"AJUSTAR_GRIDPEDIDO", "T-0545-00800", "AJUSTAR_GRIDPEDIDO"}, own},
        {{"CARREGAR_GRIDPEDIDO", "T-0545-00801", "CARREGAR_GRIDPEDIDO"}, own},
        {{"AJUSTAR_GRIDRMERC_PEDIDO", "T-0039-00100", "AJUSTAR_GRIDRMERC_PEDIDO"}, own},
        {{"CARREGAR_GRIDRMERC_PEDIDO", "T-0039-00101", "CARREGAR_GRIDRMERC_PEDIDO"}, own},
        {{"AJUSTAR_GRIDESPECIEVOL", "D149101", "AJUSTAR_GRIDESPECIEVOL"}, own},
        {{"CARREGAR_GRIDESPECIEVOL", "D149102", "CARREGAR_GRIDESPECIEVOL"}, own},
        {{"CARREGAR_GRIDRMRRELDADOS_SERVICO", "T-0545-000042", "CARREGAR_GRIDRMRRELDADOS_SERVICO"},
         received301},
        {{"CARREGAR_GRIDRMRRELDADOS_AQUISICAO", "T-0545-000043", "CARREGAR_GRIDRMRRELDADOS_AQUISICAO "},
         acquisition},
        {{"AJUSTAR_GRIDRELDADOS_SERVICO", "T-0545-000044", "AJUSTAR_GRIDRELDADOS_SERVICO"}, acquisition},
        {{"AJUSTAR_GRIDRELPCFOR", "T-0039-00120", "AJUSTAR_GRIDRELPCFOR"}, received301},
        {{"CARREGAR_GRIDCOMPRA_PCFOR_RELACAO", "T-0039-00121", "CARREGAR_GRIDCOMPRA_PCFOR_RELACAO"},
         received301},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, act);
}

TEST_F(NfeTrapsTest, ThePrintCommandsOfEachMemberRecordUnderItsCodes) {
    seedOutgoingNfe();
    seedIncomingNfe();
    QTemporaryDir dir;
    interaction().printToPdf = dir.filePath(QStringLiteral("sheet.pdf"));
    interaction().printers = {QStringLiteral("LASER")};
    interaction().defaultPrinterName = QStringLiteral("LASER");
    interaction().printerPaper[QStringLiteral("LASER")] = dir.filePath(QStringLiteral("laser.pdf"));
    const auto printing = [](const QString& screen, qint64 nrFiscal, std::optional<qint64> nrDf,
                             QPushButton* NfeDetailScreen::*button) {
        return clicking(screen, nrFiscal, nrDf, button);
    };
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"BTRPROD_Click", "T-0680-000027", "BTRPROD_Click"},
         printing(OUTGOING, 7001, {}, &NfeDetailScreen::BTRPROD)},
        {{"RELATORIO_RELPROD", "T-0680-000028", "RELATORIO_RELPROD"},
         printing(OUTGOING, 7001, {}, &NfeDetailScreen::BTRPROD)},
        {{"BTFFD_Click", "T-0680-000041", "BTFFD_Click"},
         printing(OUTGOING, 7001, {}, &NfeDetailScreen::BTFFD)},
        {{"DOCIMPR_FFD_PROPRIO", "T-0680-000040", "DOCIMPR_FFD_PROPRIO"},
         printing(OUTGOING, 7001, {}, &NfeDetailScreen::BTFFD)},
        {{"BTFEF_Click", "T-0680-000046", "BTFEF_Click"},
         printing(OUTGOING, 7001, {}, &NfeDetailScreen::BTFEF)},
        {{"DOCIMPR_AEF_DETALHADO", "T-0680-000045", "DOCIMPR_AEF_DETALHADO"},
         printing(OUTGOING, 7001, {}, &NfeDetailScreen::BTFEF)},

        {{"BTRPROD_Click", "T-0681-00512", "BTRPROD_Click"},
         printing(RECEIVED, 8101, {}, &NfeDetailScreen::BTRPROD)},
        {{"BTFFD_Click", "T-0681-00513", "BTFFD_Click"},
         printing(RECEIVED, 8101, {}, &NfeDetailScreen::BTFFD)},
        {{"DOCIMPR_FFD_TERCEIRO", "T-0681-00906", "DOCIMPR_FFD_TERCEIRO"},
         printing(RECEIVED, 8101, {}, &NfeDetailScreen::BTFFD)},
        {{"BTPDF_Click", "T-0681-00514", "BTPDF_Click"},
         printing(RECEIVED, 8101, {}, &NfeDetailScreen::BTPDF)},
        {{"BTFEF_Click", "T-0681-00516", "BTFEF_Click"},
         printing(RECEIVED, 8101, {}, &NfeDetailScreen::BTFEF)},
        {{"DOCIMPR_AEF_DETALHADO", "T-0681-00907", "DOCIMPR_AEF_DETALHADO "},
         printing(RECEIVED, 8101, {}, &NfeDetailScreen::BTFEF)},

        {{"BTRPROD_Click", "T-0545-000027", "BTRPROD_Click"},
         printing(INCOMING, 8103, 4711, &NfeDetailScreen::BTRPROD)},
        {{"BTFFD_Click", "T-0545-000041", "BTFFD_Click"},
         printing(INCOMING, 8103, 4711, &NfeDetailScreen::BTFFD)},
        {{"DOCIMPR_FFD_PROPRIO", "T-0545-000040", "DOCIMPR_FFD_PROPRIO"},
         printing(INCOMING, 8103, 4711, &NfeDetailScreen::BTFFD)},
        {{"BTFEF_Click", "T-0545-000046", "BTFEF_Click"},
         printing(INCOMING, 8103, 4711, &NfeDetailScreen::BTFEF)},
        {{"DOCIMPR_AEF_DETALHADO", "T-0545-000045", "DOCIMPR_AEF_DETALHADO"},
         printing(INCOMING, 8103, 4711, &NfeDetailScreen::BTFEF)},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, act);
}

}  // namespace
