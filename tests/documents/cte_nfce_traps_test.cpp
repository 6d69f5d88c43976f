// The CT-e, CC-e and NFC-e detail screens: every trapped procedure made to fail in turn, and the
// location code and stored name read back from the error register.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "common/document_request.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "documents/cte_nfce_detail_screen.h"
#include "documents/cte_nfce_fixture_data.h"
#include "documents/document_screen_fixture.h"
#include "support/failing_procedure.h"
#include "support/sql.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::test;
using vel::documents::CteNfceDetailScreen;

namespace {

// These names choose the screen, in the request built by show() or in the create() call of
// consult(), so they are used exactly as written. The expected codes carry the form numbers 686,
// 687, 688, 682 and 683, in the order declared here.
const char* const OWN_CTE = "FISCAL_SUBFRMCTe_PROPRIO_DETALHE";
const char* const RECEIVED_CTE = "FISCAL_SUBFRMCTe_TERCERO_DETALHE";
const char* const LETTER = "FISCAL_FRMCCe_DETALHE";
const char* const OWN_NFCE = "FISCAL_SUBFRMNFCe_PROPRIO_DETALHE";
const char* const RECEIVED_NFCE = "FISCAL_SUBFRMNFCe_TERCERO_DETALHE";

// Seeds the database once per test, not once per case. The cases of a table run one after another
// on the same rows and shared state, which is why show() and consult() write the protocol type
// again on each call.
class CteNfceTrapsTest : public DocumentScreenTest {
  protected:
    void SetUp() override {
        DocumentScreenTest::SetUp();
        seedCteNfceDocuments();
        // Matches the SIS_RS_EMPRESA row with CRS 1 that the fixture has just inserted.
        state().EMPRESA_CODIGO = QStringLiteral("1");
    }
};

// A document of the member, shown with its shipping protocol of the type given (1 service, 5
// commerce), as the document search hands it over.
CteNfceDetailScreen* show(const char* screen, qint64 fiscal, qint64 number, int protocolType = 1) {
    // Puts the document on protocol 62, whatever protocol it was seeded with. For example,
    // show(OWN_CTE, 9001, 42, 5) gives 62 type 5 and moves 9001 over from 61. The type stays in
    // the table afterwards, so writing the default of 1 is what brings a case back to service
    // after a commerce case.
    sql(QStringLiteral("UPDATE derec_rmx SET IDtRMX = %1 WHERE RMX = 62").arg(protocolType));
    // Removing the old link first leaves the document with exactly one protocol. Otherwise 9101,
    // seeded on 62, would be given that link a second time, and 9001 would have both 61 and 62.
    sql(QStringLiteral("DELETE FROM fiscal_arqlf_arqsaida WHERE NR_FISCAL = %1").arg(fiscal));
    sql(QStringLiteral("INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (%1, 62)").arg(fiscal));
    // The request carries the document number; `fiscal` serves the statements above alone. Own
    // 9001 and received 9101 both have number 42, so just the screen name tells their requests
    // apart. The caller must pass a `fiscal` and a `number` of the same document, or the link is
    // changed for one and another is shown.
    return openAsSearchDoes<CteNfceDetailScreen>(
        DocumentRequest{QString::fromLatin1(screen), QStringLiteral("DETALHE NFe-NFe PROPRIA"), std::nullopt,
                        number, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        false);
}

// The consultation screen loaded from the menu, a step chosen and, when given, the number of own
// NF-e 9201 entered, its shipping protocol of the type given.
CteNfceDetailScreen* consult(const char* number = nullptr, int protocolType = 1) {
    // Changes just the type, because the fixture already links 9201 to protocol 61. The default is
    // written as well, so a type 5 left by an earlier case is undone.
    sql(QStringLiteral("UPDATE derec_rmx SET IDtRMX = %1 WHERE RMX = 61").arg(protocolType));
    state().OUTRO_FORM = QStringLiteral("MENU");
    auto* s = qobject_cast<CteNfceDetailScreen*>(screens().create(QString::fromLatin1(LETTER)));
    ui().openModal(s);
    s->show();
    // Without a number the screen is returned as loaded, with nothing sent to CMBSEL or TXTNUMERO.
    if (!number) return s;
    s->CMBSEL->setCurrentText(QStringLiteral("NFe"));
    // setCurrentText() changes the selection but does not emit activated(), which Qt keeps for
    // choices made by the user, so the signal is emitted by hand.
    emit s->CMBSEL->activated(s->CMBSEL->currentIndex());
    // The number is typed as key events and confirmed with Return, because setText() would send no
    // key press and the TXTNUMERO_KeyPress case depends on one.
    QTest::keyClicks(s->TXTNUMERO, QString::fromLatin1(number));
    QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    return s;
}

using Act = std::function<void()>;

// Returns the action without running it, so that building a table of cases opens no screen.
// Capturing by copy keeps the arguments valid after this function has returned.
Act opening(const char* screen, qint64 fiscal, qint64 number, int protocolType = 1) {
    return [=] { show(screen, fiscal, number, protocolType); };
}

// The button is given as a pointer to member, since no screen exists yet when the table is built.
// The action opens its own screen and clicks the button on that one, so the opening has to get
// through before the click handler is reached.
Act clicking(const char* screen, qint64 fiscal, qint64 number, QPushButton* CteNfceDetailScreen::*button) {
    return [=] { (show(screen, fiscal, number)->*button)->click(); };
}

// Emits the grid's signal directly, which needs neither a visible cell nor a mouse position.
Act itemRow(const char* screen, qint64 fiscal, qint64 number) {
    return [=] { emit show(screen, fiscal, number)->GRIDITEMS->cellClicked(1, 0); };
}

// The PDF path is set before the click, because click() runs the directly connected handlers
// before it returns. The cases share one file name in the temporary directory.
Act printing(const char* screen, qint64 fiscal, qint64 number) {
    return [=] {
        interaction().printToPdf = QDir::temp().filePath(QStringLiteral("rprod-trap.pdf"));
        show(screen, fiscal, number)->BTRPROD->click();
    };
}

// In a case the first text names the procedure that fails, the second is the location code and the
// third the stored name. The two names can differ: BTANULARSEL_Click is expected back with three
// trailing blanks, which belong to the value and must not be trimmed.
TEST_F(CteNfceTrapsTest, OwnCteRecordsEachFailureUnderItsOwnCode) {
    // One opening with a service protocol passes through many of the procedures, so the same
    // action serves them and just the failing procedure changes. The two COMERCIO cases need
    // protocol type 5, because type 1 leads to the SERVICO pair instead.
    const auto open = opening(OWN_CTE, 9001, 42);
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0686-00000", "Form_Load"}, open},
        {{"IDENTIFICAR_FORMULARIO", "T-0686-00001", "IDENTIFICAR_FORMULARIO"}, open},
        {{"INICIAR_TELA", "T-0686-00002", "INICIAR_TELA"}, open},
        {{"LIMPAR_CAMPOS", "T-0686-00003", "LIMPAR_CAMPOS"}, open},
        {{"CARREGAR_COMBO", "T-0686-00004", "CARREGAR_COMBO"}, open},
        {{"MOSTRAR_BOTOES", "T-0686-00005", "MOSTRAR_BOTOES"}, open},
        {{"MOSTRAR_OBJETOS", "T-0686-00006", "MOSTRAR_OBJETOS"}, open},
        {{"MOSTRAR_DADOS", "T-0686-00011", "MOSTRAR_DADOS"}, open},
        {{"MOSTRAR_RAZAO", "T-0686-00017", "MOSTRAR_RAZAO"}, open},
        {{"AJUSTAR_GRIDPEDIDO", "T-0686-00018", "AJUSTAR_GRIDPEDIDO"}, open},
        {{"CARREGAR_GRIDPEDIDO", "T-0686-00019", "CARREGAR_GRIDPEDIDO"}, open},
        {{"AJUSTAR_GRIDRELDADOS_COMERCIO", "T-0686-00020", "AJUSTAR_GRIDRELDADOS_COMERCIO"},
         opening(OWN_CTE, 9001, 42, 5)},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "T-0686-00021",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO"},
         opening(OWN_CTE, 9001, 42, 5)},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO", "T-0686-00022",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO"},
         open},
        {{"AJUSTAR_GRIDRELDADOS_SERVICO", "T-0686-00023", "AJUSTAR_GRIDRELDADOS_SERVICO"}, open},
        {{"BTRPROD_Click", "T-0686-00024", "BTRPROD_Click"}, printing(OWN_CTE, 9001, 42)},
        {{"RELATORIO_RELPROD", "T-0686-00025", "RELATORIO_RELPROD"}, printing(OWN_CTE, 9001, 42)},
        {{"BTDETALHAR_Click", "T-0686-00027", "BTDETALHAR_Click"},
         clicking(OWN_CTE, 9001, 42, &CteNfceDetailScreen::BTDETALHAR)},
        {{"BTANULARSEL_Click", "T-0686-00029", "BTANULARSEL_Click   "},
         clicking(OWN_CTE, 9001, 42, &CteNfceDetailScreen::BTANULARSEL)},
        {{"BTAJUDA_Click", "T-0686-00100", "BTAJUDA_Click"},
         clicking(OWN_CTE, 9001, 42, &CteNfceDetailScreen::BTAJUDA)},
        {{"BtCancelar_Click", "T-0686-00101", "BtCancelar_Click"},
         clicking(OWN_CTE, 9001, 42, &CteNfceDetailScreen::BtCancelar)},
        {{"BtSair_Click", "T-0686-00102", "BtSair_Click"},
         clicking(OWN_CTE, 9001, 42, &CteNfceDetailScreen::BtSair)},
    };
    // Nothing here resets the rows between cases, so an action added to the table must bring about
    // its own starting point.
    for (const auto& [expected, act] : cases) expectRecorded(expected, act);
}

// Codes belong to a screen and cannot be carried over from the own CT-e: MOSTRAR_RAZAO has 00017
// there and 00016 here, and the grid procedures are shifted by one likewise.
// IDENTIFICAR_OUTROFORMULARIO is expected with T680047, which has another shape, so codes are
// written out and not built from a pattern.
TEST_F(CteNfceTrapsTest, ReceivedCteRecordsEachFailureUnderItsOwnCode) {
    const auto open = opening(RECEIVED_CTE, 9101, 42);
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0687-00000", "Form_Load"}, open},
        {{"IDENTIFICAR_FORMULARIO", "T-0687-00001", "IDENTIFICAR_FORMULARIO"}, open},
        {{"INICIAR_TELA", "T-0687-00002", "INICIAR_TELA"}, open},
        {{"LIMPAR_CAMPOS", "T-0687-00003", "LIMPAR_CAMPOS"}, open},
        {{"MOSTRAR_BOTOES", "T-0687-00005", "MOSTRAR_BOTOES"}, open},
        {{"MOSTRAR_OBJETOS", "T-0687-00006", "MOSTRAR_OBJETOS"}, open},
        {{"IDENTIFICAR_OUTROFORMULARIO", "T680047", "IDENTIFICAR_OUTROFORMULARIO"}, open},
        {{"MOSTRAR_DADOS", "T-0687-00011", "MOSTRAR_DADOS"}, open},
        {{"MOSTRAR_RAZAO", "T-0687-00016", "MOSTRAR_RAZAO"}, open},
        {{"AJUSTAR_GRIDPEDIDO", "T-0687-00017", "AJUSTAR_GRIDPEDIDO"}, open},
        {{"CARREGAR_GRIDPEDIDO", "T-0687-00018", "CARREGAR_GRIDPEDIDO"}, open},
        {{"AJUSTAR_GRIDRELDADOS_COMERCIO", "T-0687-00019", "AJUSTAR_GRIDRELDADOS_COMERCIO"},
         opening(RECEIVED_CTE, 9101, 42, 5)},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "T-0687-00020",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO"},
         opening(RECEIVED_CTE, 9101, 42, 5)},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO", "T-0687-00021",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO"},
         open},
        {{"AJUSTAR_GRIDRELDADOS_SERVICO", "T-0687-00022", "AJUSTAR_GRIDRELDADOS_SERVICO"}, open},
        {{"BTRPROD_Click", "T-0687-00023", "BTRPROD_Click"}, printing(RECEIVED_CTE, 9101, 42)},
        {{"RELATORIO_RELPROD", "T-0687-00024", "RELATORIO_RELPROD"}, printing(RECEIVED_CTE, 9101, 42)},
        {{"BtCancelar_Click", "T-0687-00101", "BtCancelar_Click"},
         clicking(RECEIVED_CTE, 9101, 42, &CteNfceDetailScreen::BtCancelar)},
        {{"BtSair_Click", "T-0687-00102", "BtSair_Click"},
         clicking(RECEIVED_CTE, 9101, 42, &CteNfceDetailScreen::BtSair)},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, act);
}

// Two screens share one table, own cases first and received cases second. Their codes differ in
// more than the form number: MOSTRAR_DADOS is 00012 in both, while CARREGAR_GRIDPEDIDO is 00019
// for own and 00018 for received.
TEST_F(CteNfceTrapsTest, NfceScreensRecordEachFailureUnderTheirOwnCodes) {
    const auto own = opening(OWN_NFCE, 9201, 4201);
    // 9301 is seeded without a protocol. The link to 62 that show() inserts is what gives the
    // RELDADOS grids a protocol to read.
    const auto received = opening(RECEIVED_NFCE, 9301, 4301);
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0682-00000", "Form_Load"}, own},
        {{"IDENTIFICAR_FORMULARIO", "T-0682-00001", "IDENTIFICAR_FORMULARIO"}, own},
        {{"INICIAR_TELA", "T-0682-00002", "INICIAR_TELA"}, own},
        {{"LIMPAR_CAMPOS", "T-0682-00003", "LIMPAR_CAMPOS"}, own},
        {{"CARREGAR_COMBO", "T-0682-00004", "CARREGAR_COMBO"}, own},
        {{"MOSTRAR_BOTOES", "T-0682-00005", "MOSTRAR_BOTOES"}, own},
        {{"MOSTRAR_OBJETOS", "T-0682-00006", "MOSTRAR_OBJETOS"}, own},
        {{"MOSTRAR_DADOS", "T-0682-00012", "MOSTRAR_DADOS"}, own},
        {{"BtCancelar_Click", "T-0682-00009", "BtCancelar_Click"},
         clicking(OWN_NFCE, 9201, 4201, &CteNfceDetailScreen::BtCancelar)},
        {{"BtSair_Click", "T-0682-00010", "BtSair_Click"},
         clicking(OWN_NFCE, 9201, 4201, &CteNfceDetailScreen::BtSair)},
        {{"BTDETALHAR_Click", "T-0682-00008", "BTDETALHAR_Click"},
         clicking(OWN_NFCE, 9201, 4201, &CteNfceDetailScreen::BTDETALHAR)},
        {{"MOSTRAR_RAZAO", "T-0682-00017", "MOSTRAR_RAZAO"}, own},
        {{"AJUSTAR_GRIDPEDIDO", "T-0682-00018", "AJUSTAR_GRIDPEDIDO"}, own},
        {{"CARREGAR_GRIDPEDIDO", "T-0682-00019", "CARREGAR_GRIDPEDIDO"}, own},
        {{"AJUSTAR_GRIDRELDADOS_COMERCIO", "T-0682-00020", "AJUSTAR_GRIDRELDADOS_COMERCIO"},
         opening(OWN_NFCE, 9201, 4201, 5)},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "T-0682-00021",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO"},
         opening(OWN_NFCE, 9201, 4201, 5)},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO", "T-0682-00022",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO"},
         own},
        {{"AJUSTAR_GRIDRELDADOS_SERVICO", "T-0682-00023", "AJUSTAR_GRIDRELDADOS_SERVICO"}, own},
        {{"GRIDPEDIDO_Click", "T-0682-00027", "GRIDPEDIDO_Click  "}, itemRow(OWN_NFCE, 9201, 4201)},
        {{"BTANULARSEL_Click", "T-0682-00028", "BTANULARSEL_Click   "},
         clicking(OWN_NFCE, 9201, 4201, &CteNfceDetailScreen::BTANULARSEL)},

        {{"Form_Load", "T-0683-00000", "Form_Load"}, received},
        {{"IDENTIFICAR_FORMULARIO", "T-0683-00001", "IDENTIFICAR_FORMULARIO"}, received},
        {{"INICIAR_TELA", "T-0683-00002", "INICIAR_TELA"}, received},
        {{"LIMPAR_CAMPOS", "T-0683-00003", "LIMPAR_CAMPOS"}, received},
        {{"CARREGAR_COMBO", "T-0683-00004", "CARREGAR_COMBO"}, received},
        {{"MOSTRAR_BOTOES", "T-0683-00005", "MOSTRAR_BOTOES"}, received},
        {{"MOSTRAR_OBJETOS", "T-0683-00006", "MOSTRAR_OBJETOS"}, received},
        {{"MOSTRAR_DADOS", "T-0683-00012", "MOSTRAR_DADOS"}, received},
        {{"BtCancelar_Click", "T-0683-00009", "BtCancelar_Click"},
         clicking(RECEIVED_NFCE, 9301, 4301, &CteNfceDetailScreen::BtCancelar)},
        {{"BtSair_Click", "T-0683-00010", "BtSair_Click"},
         clicking(RECEIVED_NFCE, 9301, 4301, &CteNfceDetailScreen::BtSair)},
        {{"BTDETALHAR_Click", "T-0683-000086", "BTDETALHAR_Click"},
         clicking(RECEIVED_NFCE, 9301, 4301, &CteNfceDetailScreen::BTDETALHAR)},
        {{"MOSTRAR_RAZAO", "T-0683-00016", "MOSTRAR_RAZAO"}, received},
        {{"AJUSTAR_GRIDPEDIDO", "T-0683-00017", "AJUSTAR_GRIDPEDIDO"}, received},
        {{"CARREGAR_GRIDPEDIDO", "T-0683-00018", "CARREGAR_GRIDPEDIDO"}, received},
        {{"AJUSTAR_GRIDRELDADOS_COMERCIO", "T-0683-00019", "AJUSTAR_GRIDRELDADOS_COMERCIO"},
         opening(RECEIVED_NFCE, 9301, 4301, 5)},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "T-0683-00020",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO"},
         opening(RECEIVED_NFCE, 9301, 4301, 5)},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO", "T-0683-00021",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO"},
         received},
        {{"AJUSTAR_GRIDRELDADOS_SERVICO", "T-0683-00022", "AJUSTAR_GRIDRELDADOS_SERVICO"}, received},
        {{"GRIDPEDIDO_Click", "T-0683-00026", "GRIDPEDIDO_Click  "}, itemRow(RECEIVED_NFCE, 9301, 4301)},
        {{"BTANULARSEL_Click", "T-0683-00027", "BTANULARSEL_Click   "},
         clicking(RECEIVED_NFCE, 9301, 4301, &CteNfceDetailScreen::BTANULARSEL)},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, act);
}

// This screen is opened from the menu and not with a request, so its procedures are reached in
// stages: loading alone, then a step and a number entered, then the same with a commerce protocol.
// Number 4201 is own document 9201.
TEST_F(CteNfceTrapsTest, ConsultationScreenRecordsEachFailureUnderItsOwnCode) {
    const Act loading = [] { consult(); };
    const Act entering = [] { consult("4201"); };
    const Act enteringCommerce = [] { consult("4201", 5); };
    // Calls a procedure directly on a screen that has just been loaded, with no document entered.
    // This reaches nested procedures too: AJUSTAR_GRIDFATURA is made to fail through a call of
    // CARREGAR_GRIDFATURA.
    const auto call = [](void (CteNfceDetailScreen::*procedure)()) {
        return Act([procedure] { (consult()->*procedure)(); });
    };
    // A null number is passed on to consult(), so the button is then clicked on the screen as
    // loaded. Of the cases built with this, BtCancelar is the one clicked after 4201 was entered.
    const auto clickingOn = [](const char* number, QPushButton* CteNfceDetailScreen::*button) {
        return Act([=] { (consult(number)->*button)->click(); });
    };
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0688-00000", "Form_Load"}, loading},
        {{"IDENTIFICAR_FORMULARIO", "T-0688-00001", "IDENTIFICAR_FORMULARIO"}, loading},
        {{"INICIAR_TELA", "T-0688-00002", "INICIAR_TELA"}, loading},
        {{"LIMPAR_CAMPOS", "T-0688-00003", "LIMPAR_CAMPOS"}, loading},
        {{"CARREGAR_COMBO", "T-0688-00004", "CARREGAR_COMBO"}, loading},
        {{"MOSTRAR_BOTOES", "T-0688-00005", "MOSTRAR_BOTOES"}, loading},
        {{"MOSTRAR_OBJETOS", "T-0688-00006", "MOSTRAR_OBJETOS"}, loading},
        {{"CONSISTE", "T-0688-00007", "CONSISTE"}, entering},
        {{"CMBSEL_Click", "T-0688-00009", "CMBSEL_Click"}, entering},
        {{"MOSTRAR_DADOS", "T-0688-00011", "MOSTRAR_DADOS"}, entering},
        {{"AJUSTAR_GRIDFISCAL_ERM", "T-0688-00013", "AJUSTAR_GRIDFISCAL_ERM"}, loading},
        {{"GRIDDADOS_Click", "T-0688-00014", "GRIDDADOS_Click"},
         [] { emit consult()->GRIDDADOS->cellClicked(0, 0); }},
        {{"TXTNUMERO_KeyPress", "T-0688-00015", "TXTNUMERO_KeyPress"}, entering},
        {{"MOSTRAR_STATUS", "T-0688-00016", "MOSTRAR_STATUS"}, call(&CteNfceDetailScreen::MOSTRAR_STATUS)},
        {{"AJUSTAR_GRIDFATURA", "T-0688-00019", "AJUSTAR_GRIDFATURA"},
         call(&CteNfceDetailScreen::CARREGAR_GRIDFATURA)},
        {{"CARREGAR_GRIDFATURA", "T-0688-00020", "CARREGAR_GRIDFATURA"},
         call(&CteNfceDetailScreen::CARREGAR_GRIDFATURA)},
        {{"MOSTRAR_DADOS_FISCAIS", "T-0688-00021", "MOSTRAR_DADOS_FISCAIS"},
         call(&CteNfceDetailScreen::MOSTRAR_DADOS_FISCAIS)},
        {{"MOSTRAR_RAZAO", "T-0688-00022", "MOSTRAR_RAZAO"}, entering},
        {{"AJUSTAR_GRIDPEDIDO", "T-0688-00023", "AJUSTAR_GRIDPEDIDO"}, entering},
        {{"CARREGAR_GRIDPEDIDO", "T-0688-00024", "CARREGAR_GRIDPEDIDO"}, entering},
        {{"AJUSTAR_GRIDRELDADOS_COMERCIO", "T-0688-00025", "AJUSTAR_GRIDRELDADOS_COMERCIO"},
         enteringCommerce},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "T-0688-00026",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO"},
         enteringCommerce},
        {{"CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO", "T-0688-00027",
          "CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO"},
         entering},
        {{"AJUSTAR_GRIDRELDADOS_SERVICO", "T-0688-00028", "AJUSTAR_GRIDRELDADOS_SERVICO"}, entering},
        {{"BTRPROD_Click", "T-0688-00029", "BTRPROD_Click"},
         [] {
             interaction().printToPdf = QDir::temp().filePath(QStringLiteral("rprod-trap.pdf"));
             consult("4201")->BTRPROD->click();
         }},
        {{"RELATORIO_RELPROD", "T-0688-00030", "RELATORIO_RELPROD"},
         [] {
             // Repeats the action of the BTRPROD_Click case: the same click leads on to
             // RELATORIO_RELPROD, and which of the two fails decides between codes 00029 and
             // 00030.
             interaction().printToPdf = QDir::temp().filePath(QStringLiteral("rprod-trap.pdf"));
             consult("4201")->BTRPROD->click();
         }},
        {{"CMBOPCAO_Click", "T-0688-00031", "CMBOPCAO_Click"},
         [] {
             // Index 0 travels in the signal without being selected first, so the handler is
             // triggered whatever entry is current.
             CteNfceDetailScreen* s = consult();
             emit s->CMBOPCAO->activated(0);
         }},
        {{"btajuda_Click", "T-0688-00100", "btajuda_Click "},
         clickingOn(nullptr, &CteNfceDetailScreen::BTAJUDA)},
        {{"BtCancelar_Click", "T-0688-00101", "BtCancelar_Click"},
         clickingOn("4201", &CteNfceDetailScreen::BtCancelar)},
        {{"BtSair_Click", "T-0688-00102", "BtSair_Click"}, clickingOn(nullptr, &CteNfceDetailScreen::BtSair)},
    };
    // The order of cases does not matter for the protocol type: after enteringCommerce protocol 61
    // has type 5 until the next consult() writes its own.
    for (const auto& [expected, act] : cases) expectRecorded(expected, act);
}

}  // namespace
