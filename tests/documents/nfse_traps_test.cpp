// The NFS-e detail screens (own and received): every trapped procedure made to fail in turn, and
// the location code and stored name read back from the error register.
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>

#include "common/document_request.h"
#include "common/ui/flex_grid.h"
#include "documents/document_screen_fixture.h"
#include "documents/nfse_detail_screen.h"
#include "documents/nfse_fixture_data.h"
#include "support/failing_procedure.h"

using namespace vel;
using namespace vel::test;
using vel::documents::NfseDetailScreen;

namespace {

const QString OWN = QStringLiteral("FISCAL_SUBFRMNFSe_PROPRIO_DETALHE");
const QString RECEIVED = QStringLiteral("FISCAL_SUBFRMNFSe_TERCEIRO_DETALHE");

using Act = std::function<void()>;

// The document of that key as the document search hands it over.
NfseDetailScreen* show(const QString& screen, qint64 key) {
    const bool own = screen == OWN;
    return openAsSearchDoes<NfseDetailScreen>(DocumentRequest{
        screen,
        own ? QStringLiteral("DETALHE NFe-NFSe PROPRIA") : QStringLiteral("DETALHE NFe-NFSe TERCEIRO"),
        std::nullopt, std::nullopt, std::nullopt, 99, own ? std::optional<qint64>(key) : std::nullopt,
        own ? std::nullopt : std::optional<qint64>(key)});
}

Act opening(const QString& screen, qint64 key) {
    return [=] { show(screen, key); };
}

Act clicking(const QString& screen, qint64 key, QPushButton* NfseDetailScreen::*button) {
    return [=] { (show(screen, key)->*button)->click(); };
}

class NfseTrapsTest : public DocumentScreenTest {
  protected:
    void SetUp() override {
        DocumentScreenTest::SetUp();
        seedNfse();
    }
};

TEST_F(NfseTrapsTest, EachMemberRecordsEachFailureUnderItsOwnCode) {
    const Act own = opening(OWN, 801);
    const Act received = opening(RECEIVED, 501);
    const Act rowClick = [] {
        NfseDetailScreen* s = show(OWN, 801);
        s->GRIDDADOS->setRows(2);
        emit s->GRIDDADOS->cellClicked(1, 0);
    };
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0684-00000", "Form_Load"}, own},
        {{"IDENTIFICAR_FORMULARIO", "T-0684-00", "IDENTIFICAR_FORMULARIO"}, own},
        {{"INICIAR_TELA", "T-0684-00", "INICIAR_TELA"}, own},
        {{"LIMPAR_CAMPOS", "T-0684-00003", "LIMPAR_CAMPOS"}, own},
        {{"CARREGAR_COMBO", "T-0684-00004", "CARREGAR_COMBO"}, own},
        {{"MOSTRAR_BOTOES", "T-0684-00005", "MOSTRAR_BOTOES"}, own},
        {{"MOSTRAR_OBJETOS", "T-0684-00006", "MOSTRAR_OBJETOS"}, own},
        {{"MOSTRAR_DADOS", "T-0684-00012", "MOSTRAR_DADOS"}, own},
        {{"GRIDDADOS_Click", "T-0684-00012", "GRIDDADOS_Click"}, rowClick},
        {{"BtCancelar_Click", "T-0684-00101", "BtCancelar_Click"},
         clicking(OWN, 801, &NfseDetailScreen::BtCancelar)},
        {{"BtSair_Click", "T-0684-00102", "BtSair_Click"}, clicking(OWN, 801, &NfseDetailScreen::BtSair)},
        {{"BTAJUDA_Click", "T-0684-00100", "BTAJUDA_Click"}, clicking(OWN, 801, &NfseDetailScreen::BTAJUDA)},
        {{"AJUSTAR_GRIDFAT", "T069020", "AJUSTAR_GRIDFAT"}, own},
        {{"CARREGAR_GRIDFAT", "T069021", "CARREGAR_GRIDFAT"}, own},
        {{"AJUSTAR_GRIDARQRELFAT", "T-0684-00022", "AJUSTAR_GRIDARQRELFAT"}, own},
        {{"CARREGAR_GRIDARQRELFAT", "T-0684-00023", "'CARREGAR_GRIDARQRELFAT"}, own},
        {{"AJUSTAR_GRIDFATURA_NFe", "T-0684-00024", "AJUSTAR_GRIDFATURA_NFe"}, own},
        {{"CARREGAR_GRIDFATURA_NFe", "T-0684-00025", "CARREGAR_GRIDFATURA_NFe"}, own},

        {{"Form_Load", "T-0685-00000", "Form_Load"}, received},
        {{"IDENTIFICAR_FORMULARIO", "T-0685-00001", "IDENTIFICAR_FORMULARIO"}, received},
        {{"INICIAR_TELA", "T-0685-00002", "INICIAR_TELA"}, received},
        {{"LIMPAR_CAMPOS", "T-0685-00003", "LIMPAR_CAMPOS"}, received},
        {{"CARREGAR_COMBO", "T-0685-00004", "CARREGAR_COMBO"}, received},
        {{"MOSTRAR_BOTOES", "T-0685-00005", "MOSTRAR_BOTOES"}, received},
        {{"MOSTRAR_OBJETOS", "T-0685-00006", "MOSTRAR_OBJETOS"}, received},
        {{"MOSTRAR_DADOS", "T-0685-0012", "MOSTRAR_DADOS"}, received},
        {{"BtCancelar_Click", "T-0685-00101", "BtCancelar_Click"},
         clicking(RECEIVED, 501, &NfseDetailScreen::BtCancelar)},
        {{"BtSair_Click", "T-0685-00102", "BtSair_Click"},
         clicking(RECEIVED, 501, &NfseDetailScreen::BtSair)},
        {{"AJUSTAR_GRIDINFOPag", "T068033", "AJUSTAR_GRIDINFOPag"}, received},
        {{"CARREGAR_GRIDINFOPag_DESPESA", "T068034", "CARREGAR_GRIDINFOPag"}, received},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, act);
}

}  // namespace
