// The NF-e item and transport windows: every trapped procedure made to fail in turn, and the
// location code and stored name read back from the error register.
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>

#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "documents/document_screen_fixture.h"
#include "documents/nfe_annex_fixture.h"
#include "documents/nfe_annex_request.h"
#include "documents/nfe_annex_window.h"
#include "support/failing_procedure.h"

using namespace vel;
using namespace vel::test;
using vel::documents::NfeAnnexRequest;
using vel::documents::NfeAnnexWindow;

namespace {

using Act = std::function<void()>;

// As the own outgoing NF-e screen opens a window on item 801 of document 7001.
NfeAnnexWindow* open(const char* window) {
    // One variable feeds both the shared state and the request, so the two name the same opening
    // screen.
    const QString tag = QStringLiteral("DETALHE NFe PROPRIO-SAIDA");
    state().OUTRO_FORM = tag;
    // The request is placed before the window is created, because create receives only the
    // window's name and the ids have to be waiting by then. 801 and 7001 must match the seeded
    // rows.
    documents::placeNfeAnnexRequest(NfeAnnexRequest{tag, 801, 7001, 123, 879});
    // The cast gives null for an object of another class. The opening acts ignore the result; the
    // leaving acts use it at once.
    return qobject_cast<NfeAnnexWindow*>(screens().create(QString::fromLatin1(window)));
}

class NfeAnnexTrapsTest : public DocumentScreenTest {
  protected:
    // Both windows' data are seeded for the whole table of cases. The registry comes after the
    // base SetUp because it empties its table first.
    void SetUp() override {
        DocumentScreenTest::SetUp();
        seedAnnexItems();
        seedAnnexTransport();
        seedAnnexRegistry();
    }
};

// Both windows have procedures of the same name, so the code tells them apart: Form_Load is
// T-0704-00000 in one and T-0694-00000 in the other.
TEST_F(NfeAnnexTrapsTest, EachWindowRecordsEachFailureUnderItsOwnCode) {
    const char* const ITEM = "FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS";
    const char* const TRANSPORT = "FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE";
    // Creating the window is enough to reach these procedures, so no separate start or show
    // follows. The lambda keeps only the name's pointer, which stays valid because the names are
    // string literals.
    const auto opening = [](const char* window) { return Act([window] { open(window); }); };
    // Opens a window of its own and then presses its exit button.
    const auto leaving = [](const char* window) { return Act([window] { open(window)->BTSAIR->click(); }); };
    // The final number is not shared between the windows: IDENTIFICAR_OUTROFORMULARIO ends in
    // 00004 for the item and 00009 for the transport.
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0704-00000", "Form_Load"}, opening(ITEM)},
        {{"IDENTIFICAR_FORMULARIO", "T-0704-00001", "IDENTIFICAR_FORMULARIO"}, opening(ITEM)},
        {{"INICIAR_TELA", "T-0704-00002", "INICIAR_TELA"}, opening(ITEM)},
        {{"IDENTIFICAR_OUTROFORMULARIO", "T-0704-00004", "IDENTIFICAR_OUTROFORMULARIO"}, opening(ITEM)},
        {{"MOSTRAR_BOTOES", "T-0704-00005", "MOSTRAR_BOTOES"}, opening(ITEM)},
        {{"MOSTRAR_OBJETOS", "T-0704-00006", "MOSTRAR_OBJETOS"}, opening(ITEM)},
        {{"BtSair_Click", "T-0704-00008", "BtSair_Click"}, leaving(ITEM)},
        {{"EXIBIR_PEDIDO_SELECIONADO", "T068017", "EXIBIR_PEDIDO_SELECIONADO"}, opening(ITEM)},
        {{"MOSTRAR_OBJETOS_ICMS", "T-0704-00009", "MOSTRAR_OBJETOS_ICMS"}, opening(ITEM)},
        {{"MOSTRAR_OBJETOS_IPI", "T-0704-00014", "MOSTRAR_OBJETOS_IPI"}, opening(ITEM)},
        {{"MOSTRAR_OBJETOS_PIS", "T-0704-00015", "MOSTRAR_OBJETOS_PIS"}, opening(ITEM)},
        {{"MOSTRAR_OBJETOS_COFINS", "T-0704-00016", "MOSTRAR_OBJETOS_COFINS"}, opening(ITEM)},

        {{"Form_Load", "T-0694-00000", "Form_Load"}, opening(TRANSPORT)},
        {{"IDENTIFICAR_FORMULARIO", "T-0694-00001", "IDENTIFICAR_FORMULARIO"}, opening(TRANSPORT)},
        {{"INICIAR_TELA", "T-0694-00002", "INICIAR_TELA"}, opening(TRANSPORT)},
        {{"MOSTRAR_BOTOES", "T-0694-00005", "MOSTRAR_BOTOES"}, opening(TRANSPORT)},
        {{"MOSTRAR_OBJETOS", "T-0694-00006", "MOSTRAR_OBJETOS"}, opening(TRANSPORT)},
        {{"BtSair_Click", "T-0694-00007", "BtSair_Click"}, leaving(TRANSPORT)},
        {{"MOSTRAR_DADOS", "T-0694-00008", "MOSTRAR_DADOS"}, opening(TRANSPORT)},
        {{"IDENTIFICAR_OUTROFORMULARIO", "T-0694-00009", "IDENTIFICAR_OUTROFORMULARIO"}, opening(TRANSPORT)},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, act);
}

}  // namespace
