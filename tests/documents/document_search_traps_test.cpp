// The fiscal document search: every trapped procedure made to fail in turn, and the location code
// and stored name read back from the error register.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "common/shared_state.h"
#include "common/ui/caption_label.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/screen_host.h"
#include "documents/document_fixture_data.h"
#include "documents/document_screen_fixture.h"
#include "documents/fiscal_frmdetalhe_docfiscal.h"
#include "support/failing_procedure.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::test;

namespace {

using Search = FISCAL_FRMDETALHE_DOCFISCAL;
using Act = std::function<void(Search*)>;

// Gives the search screen rows and shared values to open on, so that a case fails only where its
// own procedure is made to fail.
class DocumentSearchTrapsTest : public DocumentScreenTest {
  protected:
    // The base SetUp runs first and the rows follow. Emptying the two tables before the inserts
    // keeps the fixed numbers 1660 and 6270 from meeting rows left by an earlier test.
    void SetUp() override {
        DocumentScreenTest::SetUp();
        const QString d = QStringLiteral("VELDRANO_DOC");
        testDb().truncate(d, {QStringLiteral("veldrano_doc_ast_procedimento"),
                              QStringLiteral("veldrano_doc_pse_processo")});
        // CFS 166 is also the number, padded to 0166, inside many of the location codes expected
        // below.
        testDb().exec(
            d, QStringLiteral("INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) "
                              "VALUES (1660, 166, 'DETALHE DOCUMENTO FISCAL')"));
        // This row points at the procedure above through PRC 1660, so the two inserts have to
        // change together.
        testDb().exec(d, QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
                                        "(6270, 'DETALHAR DOCUMENTO', 1660)"));
        seedDocumentFiles();
        // The shared values are set after the base SetUp, so nothing done there can replace them
        // before the screen opens. The system date is a fixed text, not the clock's day.
        state().mainWindow.LBLcRSS = QStringLiteral("1");
        state().DATA_SISTEMA = QStringLiteral("10/07/2026");
    }
};

// As the launcher opens it: loaded, set to "INICIAR", started, shown; then the act.
void openAnd(const Act& act) {
    // The screen is made from its name and then cast. qobject_cast gives null for an object of
    // another class, so the name and the Search alias have to stay in step.
    auto* s = qobject_cast<Search*>(screens().create(QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL")));
    // The label is handed over before INICIAR_TELA, so it is already in place when the start runs.
    s->setHandOverLabel(QStringLiteral("LBLPROCESSO"), QStringLiteral("INICIAR"));
    s->INICIAR_TELA();
    s->show();
    // The act comes last because its clicks, keys and signals need the widgets of a screen that is
    // already started and shown.
    act(s);
}

// For procedures that creating, starting and showing the screen is enough to reach, such as
// Form_Load or CARREGAR_COMBO. openAnd has done all the work by the time this empty act is called.
Act nothing() {
    return [](Search*) {};
}
// Takes a pointer to member because no screen exists while the table of cases is built; the button
// is looked up on the screen that openAnd passes in. QPushButton's click() does nothing on a
// disabled button, so the button has to be enabled by then for its handler to run.
Act click(QPushButton* Search::*b) {
    return [b](Search* s) { (s->*b)->click(); };
}
// Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is emitted
// by hand. The current index stays as it was; only the argument says 0.
Act choose(QComboBox* Search::*b) {
    return [b](Search* s) { emit(s->*b)->activated(0); };
}
// Emits the signal itself instead of sending a mouse press, so the caption's position and size
// play no part.
Act caption(CaptionLabel* Search::*l) {
    return [l](Search* s) { emit(s->*l)->clicked(); };
}
// Takes a function that returns the widget, since a pointer to a QComboBox* member does not
// convert to one of type QWidget*. The lambdas passed in capture nothing, which is what lets them
// convert to this plain function pointer.
Act key(QWidget* (*w)(Search*), Qt::Key k) {
    return [w, k](Search* s) { QTest::keyClick(w(s), k); };
}
// Puts in a day that no calendar has, 31 February, and then tells the box that it lost focus. The
// text must be set first, because the handler runs during the focus event.
Act leave(MaskedDateBox* Search::*b) {
    return [b](Search* s) {
        (s->*b)->setText(QStringLiteral("31/02/2024"));
        // Sending the event directly avoids moving real focus, which depends on the window being
        // active. sendEvent delivers at once and does not take ownership, so an event on the stack
        // is enough; postEvent would need one on the heap.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(s->*b, &out);
    };
}

// A case names the procedure to make fail, the location code and the stored name, then the act
// that reaches the procedure. One act may serve several cases: enterNumber reaches both
// TXTNUMERO_KeyPress and CONSISTE, and only the procedure made to fail differs.
TEST_F(DocumentSearchTrapsTest, EachProcedureRecordsItsFailureUnderItsOwnCode) {
    // The number is filled in before Return, so the key handler and the CONSISTE check behind it
    // both find a text to work on.
    const Act enterNumber = [](Search* s) {
        s->TXTNUMERO->setText(QStringLiteral("123"));
        QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    };
    // Serves three cases: the click handler itself and the two grid procedures,
    // AJUSTAR_GRIDDF_DETALHE and CARREGAR_GRIDDF_DETALHE.
    const Act search = click(&Search::BTPESQUISAR);
    // A date kind and a format chosen, then the search.
    const Act datedSearch = [](Search* s) {
        // Picks the last entry: with 4 entries the index is 3. An empty box would give -1, which
        // Qt takes as no selection, so the list must be filled by now.
        s->CMBFILTRO->setCurrentIndex(s->CMBFILTRO->count() - 1);
        // setCurrentIndex alone does not send activated, so the handler would not learn of the
        // choice without this line.
        emit s->CMBFILTRO->activated(s->CMBFILTRO->currentIndex());
        // Index 0 is both set and announced, so code that reads the box later finds the entry that
        // the signal named.
        s->CMBDATA->setCurrentIndex(0);
        emit s->CMBDATA->activated(0);
        // The search comes after both choices because CONSISTE_TEMPO is reached from here with a
        // date kind and a format in place.
        s->BTPESQUISAR->click();
    };
    const Act rowClick = [](Search* s) {
        // Two rows make row 1 exist without running a search first. The signal then names row 1,
        // column 0.
        s->GRIDDADOS->setRows(2);
        emit s->GRIDDADOS->cellClicked(1, 0);
    };
    // Codes are written out in full because they follow no single pattern: the prefix changes
    // between T-0166, T-0681 and F-0248. The name is needed beside the code, as T-0166-05180
    // stands for both CMBSITUACAO_DF_Click and LBLMNATUREZAOP_Click. Some stored names end in a
    // blank, such as "BTAJUDA_Click ", and that blank is part of the expected text.
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0166-00000", "Form_Load"}, nothing()},
        {{"IDENTIFICAR_FORMULARIO", "T-0166-00001", "IDENTIFICAR_FORMULARIO"}, nothing()},
        {{"INICIAR_TELA", "T-0166-00002", "INICIAR_TELA"}, nothing()},
        {{"LIMPAR_CAMPOS", "T-0166-00003", "LIMPAR_CAMPOS"}, nothing()},
        {{"CARREGAR_COMBO", "T-0166-00004", "CARREGAR_COMBO"}, nothing()},
        {{"MOSTRAR_BOTOES", "T-0166-00005", "MOSTRAR_BOTOES"}, nothing()},
        {{"MOSTRAR_OBJETOS", "T-0166-00006", "MOSTRAR_OBJETOS"}, nothing()},
        {{"BTAJUDA_Click", "T-0166-00100", "BTAJUDA_Click "}, click(&Search::BTAJUDA)},
        {{"BtCancelar_Click", "T-0166-00101", "BtCancelar_Click"}, click(&Search::BtCancelar)},
        {{"BtSair_Click", "T-0166-00102", "BtSair_Click"}, click(&Search::BtSair)},
        {{"CONSISTE", "T-0166-00007", "CONSISTE"}, enterNumber},
        {{"BTPESQUISAR_Click", "T-0166-00510", "BTPESQUISAR_Click "}, search},
        {{"CMBTIPODOC_Click", "T-0166-00519", "CMBTIPODOC_Click "}, choose(&Search::CMBTIPODOC)},
        {{"TXTNUMERO_KeyPress", "T-0166-00520", "TXTNUMERO_KeyPress"}, enterNumber},
        {{"TXTCHAVE_PESQUISA_KeyPress", "T-0681-00525", "TXTCHAVE_PESQUISA_KeyPress "},
         key([](Search* s) -> QWidget* { return s->TXTCHAVE_PESQUISA; }, Qt::Key_Return)},
        {{"ATUALIZAR_PESQUISA", "T-0166-00503", "ATUALIZAR_PESQUISA"}, choose(&Search::CMBORDENAR)},
        {{"CMBORDENAR_Click", "F-0248-00500", "CMBORDENAR_Click"}, choose(&Search::CMBORDENAR)},
        {{"LBLMORDENAR_Click", "F-0248-00501", "LBLMORDENAR_Click"}, caption(&Search::LBLMORDENAR)},
        {{"CMBGRID_KeyPress", "F-0248-00502", "CMBGRID_KeyPress "},
         key([](Search* s) -> QWidget* { return s->CMBGRID; }, Qt::Key_A)},
        {{"CMBTIPORAZAO_KeyPress", "F-0248-00527", "CMBTIPORAZAO_KeyPress"},
         key([](Search* s) -> QWidget* { return s->CMBTIPORAZAO; }, Qt::Key_A)},
        {{"LBLTIPORS_Click", "F-0248-00528", "LBLTIPORS_Click"}, caption(&Search::LBLTIPORS)},
        {{"CMBRAZAOSOCIAL_Click", "F-0248-00529", "CMBRAZAOSOCIAL_Click"}, choose(&Search::CMBRAZAOSOCIAL)},
        {{"LBLRAZAOSOCIAL_Click", "F-0248-00530", "LBLRAZAOSOCIAL_Click"},
         caption(&Search::LBLRAZAOSOCIAL_SHOWN)},
        {{"CMBFILTRO_Click", "F-0248-00531", "CMBFILTRO_Click"}, choose(&Search::CMBFILTRO)},
        {{"CMBFILTRO_KeyPress", "F-0248-00532", "CMBFILTRO_KeyPress"},
         key([](Search* s) -> QWidget* { return s->CMBFILTRO; }, Qt::Key_A)},
        {{"CMBDATA_Click", "F-0248-00533", "CMBDATA_Click"}, choose(&Search::CMBDATA)},
        {{"CMBDATA_KeyPress", "F-0248-00534", "CMBDATA_KeyPress"},
         key([](Search* s) -> QWidget* { return s->CMBDATA; }, Qt::Key_A)},
        {{"LBLMFILTRAR_Click", "F-0248-00539", "LBLMFILTRAR_Click"}, caption(&Search::LBLMFILTRAR)},
        {{"LBLMSEL_Click", "F-0248-00540", "LBLMSEL_Click"}, caption(&Search::LBLMSEL)},
        {{"LBLMDATA_Click", "F-0248-00541", "LBLMDATA_Click"}, caption(&Search::LBLMDATA)},
        {{"LBLINICIO_Click", "F-0248-00542", "LBLINICIO_Click"}, caption(&Search::LBLINICIO)},
        {{"LBLFIM_Click", "F-0248-00543", "LBLFIM_Click"}, caption(&Search::LBLFIM)},
        {{"MSKDATA_LostFocus", "F-0248-00545", "MSKDATA_LostFocus"}, leave(&Search::MSKDATA)},
        {{"MSKDATAINICIO_LostFocus", "F-0248-00547", "MSKDATAINICIO_LostFocus"},
         leave(&Search::MSKDATAINICIO)},
        {{"MSKDATAFIM_LostFocus", "F-0248-00549", "MSKDATAFIM_LostFocus"}, leave(&Search::MSKDATAFIM)},
        {{"CONSISTE_TEMPO", "F-0248-00550", "CONSISTE_TEMPO"}, datedSearch},
        {{"CMBMODELOFISCAL_Click", "T-0166-05178", "CMBMODELOFISCAL_Click"},
         choose(&Search::CMBMODELOFISCAL)},
        {{"CMBIDENTIFICAO_EMISSOR_Click", "T-0166-05164", "CMBIDENTIFICAO_EMISSOR_Click"},
         choose(&Search::CMBIDENTIFICAO_EMISSOR)},
        {{"CMBTIPO_NF_Click", "T-0166-05166", "CMBTIPO_NF_Click"}, choose(&Search::CMBTIPO_NF)},
        {{"CMBTIPODE_EMISSAONFe_Click", "T-0166-05161", "CMBTIPODE_EMISSAONFe_Click"},
         choose(&Search::CMBTIPODE_EMISSAONFe)},
        {{"CMBDESTINO_OPERACAO_Click", "T-0166-05168", "CMBDESTINO_OPERACAO_Click"},
         choose(&Search::CMBDESTINO_OPERACAO)},
        {{"CMBFINALIDADE_Click", "T-0166-05170", "CMBFINALIDADE_Click"}, choose(&Search::CMBFINALIDADE)},
        {{"CMBNOME_PRENOTA_Click", "T-0166-05172", "CMBNOME_PRENOTA_Click"},
         choose(&Search::CMBNOME_PRENOTA)},
        {{"CMBTIPO_OPFE_Click", "T-0166-05175", "CMBTIPO_OPFE_Click"}, choose(&Search::CMBTIPO_OPFE)},
        {{"CMBOPERACAO_ESPECIFICA_Click", "T-0166-05176", "CMBOPERACAO_ESPECIFICA_Click"},
         choose(&Search::CMBOPERACAO_ESPECIFICA)},
        {{"CMBSITUACAO_DF_Click", "T-0166-05180", "CMBSITUACAO_DF_Click"}, choose(&Search::CMBSITUACAO_DF)},
        {{"CMBNATUREZA_OPERACAO_Click", "T-0166-05182", "CMBNATUREZA_OPERACAO_Click"},
         choose(&Search::CMBNATUREZA_OPERACAO)},
        {{"CMBSTATUS_VELDRANO_Click", "T-0166-05999", "CMBSTATUS_VELDRANO_Click"},
         choose(&Search::CMBSTATUS_VELDRANO)},
        {{"LBLMFORMADEEMI_Click", "T-0166-05160", "LBLMFORMADEEMI_Click"}, caption(&Search::LBLMFORMADEEMI)},
        {{"LBLMDESTOP_Click", "T-0166-05167", "LBLMDESTOP_Click"}, caption(&Search::LBLMDESTOP)},
        {{"LBLMFINALIDADE_Click", "T-0166-05169", "LBLMFINALIDADE_Click"}, caption(&Search::LBLMFINALIDADE)},
        {{"LBLMTIPOPRENOTA_Click", "T-0166-05171", "LBLMTIPOPRENOTA_Click"},
         caption(&Search::LBLMTIPOPRENOTA)},
        {{"LBLMOFE_Click", "T-0166-05173", "LBLMOFE_Click"}, caption(&Search::LBLMOFE)},
        {{"LBLMTIPOOFE_Click", "T-0166-05174", "LBLMTIPOOFE_Click"}, caption(&Search::LBLMTIPOOFE)},
        {{"LBLMSITDF_Click", "T-0166-05179", "LBLMSITDF_Click"}, caption(&Search::LBLMSITDF)},
        {{"LBLMNATUREZAOP_Click", "T-0166-05180", "LBLMNATUREZAOP_Click"}, caption(&Search::LBLMNATUREZAOP)},
        {{"LBLMSTATUS_Click", "T-0166-05998", "LBLMSTATUS_Click"}, caption(&Search::LBLMSTATUS)},
        {{"AJUSTAR_GRIDDF_DETALHE", "T-0166-00834", "AJUSTAR_GRIDDF_DETALHE"}, search},
        {{"CARREGAR_GRIDDF_DETALHE", "T-0166-0835", "CARREGAR_GRIDDF_DETALHE"}, search},
        {{"GRIDDADOS_Click", "T-0166-00836", "GRIDDADOS_Click"}, rowClick},
    };
    // The screen is opened inside the callback, not before it, so failures while it loads or
    // starts also happen under expectRecorded. A case therefore gets a screen of its own.
    for (const auto& [expected, act] : cases) expectRecorded(expected, [&] { openAnd(act); });
}

}  // namespace
