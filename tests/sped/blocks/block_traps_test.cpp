// Every trapped procedure of each block screen made to fail, one at a time, through the screen's own
// controls; the error register must hold the location code and the stored name that the screen's
// rules give it. The expected triples are written here from those rules, per screen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <list>
#include <map>
#include <string>

#include "blocks_fixture.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "shell/stand_in_screen.h"
#include "sped/blocks/block_screen.h"
#include "sped/blocks/block_widgets.h"
#include "support/failing_procedure.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::sped::blocks;
using namespace vel::test::blocks;
using vel::test::ExpectedTrap;
using vel::test::interaction;

namespace {

using Expected = std::vector<ExpectedTrap>;

// Block E's procedures (the launch-type box's handler keeps its upper-case name).
const Expected kBlockE{
    {"Form_Load", "Y-0402-00000", "Form_Load"},
    {"IDENTIFICAR_FORMULARIO", "Y-0402-00001", "IDENTIFICAR_FORMULARIO"},
    {"INICIAR_TELA", "Y-0402-00002", "INICIAR_TELA"},
    {"LIMPAR_CAMPOS", "Y-0402-00003", "LIMPAR_CAMPOS"},
    {"CARREGAR_COMBO", "Y-0402-00004", "CARREGAR_COMBO"},
    {"MOSTRAR_BOTOES", "Y-0402-00005", "MOSTRAR_BOTOES"},
    {"MOSTRAR_OBJETOS", "Y-0402-00006", "MOSTRAR_OBJETOS"},
    {"CONSISTE", "Y-0402-00007", "CONSISTE"},
    {"CMBSEL_Click", "Y-0402-00009", "CMBSEL_Click"},
    {"CMBOPCAO_Click", "Y-0402-00010", "CMBOPCAO_Click"},
    {"BTAJUDA_Click", "Y-0402-00100", "BTAJUDA_Click"},
    {"BtCancelar_Click", "Y-0402-00101", "BtCancelar_Click"},
    {"BtSair_Click", "Y-0402-00102", "BTSAIR_Click"},
    {"CMBMOVIMENTACAO_ESTQ_Click", "Y-0402-00014", "CMBMOVIMENTACAO_ESTQ_Click"},
    {"CMBLDF_Click", "Y-0402-00078", "CMBLDF_Click"},
    {"CMBTIPO_TLF_Click", "Y-0402-00078", "CMBTIPO_TLF_Click"},
    {"LBLMIDTLTDF_Click", "Y-0402-00078", "LBLMIDTLTDF_Click"},
    {"CMBIDENTIFICAO_EMISSOR_Click", "Y-0402-00037", "CMBIDENTIFICAO_EMISSOR_Click"},
    {"CARREGAR_COMBO_TIPO_TLF", "Y-0402-00037", "CARREGAR_COMBO_TIPO_TLF"},
    {"CMBTIPONF_Click", "Y-0402-00083", "CMBTIPONF_Click"},
    {"LBLMORDENAR_Click", "Y-0402-00022", "LBLMORDENAR_Click"},
    {"CMBAAMM_Click", "Y-0402-00037", "CMBAAMM_Click "},
    {"CMBTIPO_MOVE_Click", "Y-0402-00037", "CMBTIPO_MOVE_Click "},
    {"ATUALIZAR_PESQUISA", "Y-0402-00152", "ATUALIZAR_PESQUISA"},
    {"BTCSTPRODUTO_Click", "Y-0402-00002", "BTCSTPRODUTO_Click"},
    {"LBLMAEF_Click", "Y-0402-00083", "LBLMAEF_Click"},
    {"LBLMCSTCODIGO_Click", "Y-0402-00003", "LBLMCSTCODIGO_Click "},
    {"LBLMEMITENTE_Click", "Y-0402-00022", "LBLMEMITENTE_Click"},
    {"LBLMMVESTQ_Click", "Y-0402-00022", "LBLMMVESTQ_Click"},
    {"LBLMNRFISCAL_Click", "Y-0402-00022", "LBLMNRFISCAL_Click"},
    {"LBLMSETSERV_Click", "Y-0402-00005", "LBLMSETSERV_Click"},
    {"LBLMTLDF_Click", "Y-0402-00005", "LBLMTLDF_Click "},
    {"LBLMTpNf_Click", "Y-0402-00025", "LBLMTpNf_Click "},
    {"TXTCODPECA_KeyPress", "Y-0402-00005", "TXTCODPECA_KeyPress"},
    {"TXTPNCLIENTE_KeyPress", "Y-0402-00006", "TXTPNCLIENTE_KeyPress"},
    {"EXIBIR_TELA_PRODUTO", "Y-0402-00007", "EXIBIR_TELA_PRODUTO"},
    {"OPTBUSCA_CODIGO_Click", "Y-0402-00008", "OPTBUSCA_CODIGO_Click"},
    {"OPTBUSCA_NOME_Click", "Y-0402-00009", "OPTBUSCA_NOME_Click"},
    {"OPTBUSCA_PNCLIENTE_Click", "Y-0402-00010", "OPTBUSCA_PNCLIENTE_Click"},
    {"OPTTIPO_COMERCIO_Click", "Y-0402-00011", "OPTTIPO_COMERCIO_Click"},
    {"OPTTIPO_SERVICO_Click", "Y-0402-000012", "OPTTIPO_SERVICO_Click"},
    {"BTAPAGADOR_Click", "Y-0402-00013", "BTAPAGADOR_Click"},
    {"BTPESQUISAR_Click", "T124010", "BTPESQUISAR_Click"},
    {"CMBFILTRO_Click", "T336050", "CMBFILTRO_Click"},
    {"CMBDATA_Click", "T336058", "CMBDATA_Click"},
    {"CMBORDENAR_KeyPress", "T336059", "CMBORDENAR_KeyPress"},
    {"MSKDATAINICIO_LostFocus", "Y-0402-00005", "MSKDATAINICIO_LostFocus"},
    {"MSKDATAFIM_LostFocus", "Y-0402-00005", "MSKDATAFIM_LostFocus"},
    {"MSKDATAINICIO_KeyPress", "Y-0402-00004", "MSKDATAINICIO_KeyPress"},
    {"MSKDATAFIM_KeyPress", "Y-0402-00004", "MSKDATAFIM_KeyPress "},
    {"LBLMFILTRAR_Click", "Y-0402-00022", "LBLMFILTRAR_Click"},
    {"LBLMSEL_Click", "Y-0402-00022", "LBLMSEL_Click"},
    {"LBLMDATA_Click", "Y-0402-00022", "LBLMDATA_Click"},
    {"LBLFIM_Click", "Y-0402-00022", "LBLFIM_Click"},
    {"LBLINICIO_Click", "Y-0402-00022", "LBLINICIO_Click "},
    {"AJUSTAR_GRIDDADOS_MVESTQ", "Y-0402-00013", "AJUSTAR_GRIDDADOS_MVESTQ"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ", "Y-0402-00014", "CARREGAR_GRIDESTOQUE_MVESTQ "},
    {"AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA", "Y-0402-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA", "Y-0402-00014", "CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA"},
    {"AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA", "Y-0402-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA", "Y-0402-00014", "CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA"},
    {"AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF", "Y-0402-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF", "Y-0402-00014", "CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF"},
    {"CARREGAR_GRIDESTOQUE_ESCRITURADO_K200", "Y-0402-00014", "CARREGAR_GRIDESTOQUE_ESCRITURADO_K200"},
    {"AJUSTAR_GRIDESTOQUE_ESCRITURADO_K200", "Y-0402-00013", "AJUSTAR_GRIDESTOQUE_ESCRITURADO_K200"},
    {"GRIDDADOS_Click", "Y-0402-00018", "GRIDDADOS_Click"},
    {"CMBOBTER_Click", "Y-0402-00014", "CMBOBTER_Click"},
    {"CMBAAMMEstq_Click", "Y-0402-00037", "CMBAAMMEstq_Click"},
    {"CMBARQUIVO_Click", "Y-0402-00037", "CMBARQUIVO_Click"},
    {"BTOBTERESTOQUE_Click", "Y-0402-00037", "BTOBTERESTOQUE_Click"},
    {"GRAVAR_SPEDF_BLOCOK_K200", "Y-0402-00048", "GRAVAR_SPEDF_BLOCOK_K200"},
    {"BTGERARTXT_Click", "Y-0402-00083", "BTGERARTXT_Click"},
    {"BTCANCELAR_TXT_Click", "Y-0402-00083", "BTCANCELAR_TXT_Click"},
    {"BtSalvar_TXT_Click", "Y-0402-00083", "BtSalvar_TXT_Click"},
    {"DIRARQUIVOSPED_Change", "Y-0402-00005", "DIRARQUIVOSPED_Change"},
    {"GERAR_ARQUIVOTXT", "Y-0402-00047", "GERAR_ARQUIVOTXT"},
    {"BTEXCEL_Click", "Y-0402-00153", "BTEXCEL_Click"},
};

// Block 1: the names as written, its own date-panel codes and its own codes of the text panel.
const Expected kBlock1{
    {"Form_Load", "Y-0398-00000", "Form_Load"},
    {"IDENTIFICAR_FORMULARIO", "Y-0398-00001", "IDENTIFICAR_FORMULARIO"},
    {"INICIAR_TELA", "Y-0398-00002", "INICIAR_TELA"},
    {"LIMPAR_CAMPOS", "Y-0398-00003", "LIMPAR_CAMPOS"},
    {"CARREGAR_COMBO", "Y-0398-00004", "CARREGAR_COMBO"},
    {"MOSTRAR_BOTOES", "Y-0398-00005", "MOSTRAR_BOTOES"},
    {"MOSTRAR_OBJETOS", "Y-0398-00006", "MOSTRAR_OBJETOS"},
    {"CONSISTE", "Y-0398-00007", "CONSISTE"},
    {"CMBSEL_Click", "Y-0398-00009", "CMBSEL_Click"},
    {"BTAJUDA_Click", "Y-0398-00100", "BTAJUDA_Click"},
    {"BtCancelar_Click", "Y-0398-00101", "BtCancelar_Click"},
    {"BTSAIR_Click", "Y-0398-00102", "BTSAIR_Click"},
    {"ATUALIZAR_PESQUISA", "Y-0398-00152", "ATUALIZAR_PESQUISA"},
    {"CMBMOVIMENTACAO_ESTQ_Click", "Y-0398-00014", "CMBMOVIMENTACAO_ESTQ_Click"},
    {"CMBLDF_Click", "Y-0398-00078", "CMBLDF_Click"},
    {"CMBIDENTIFICAO_EMISSOR_Click", "Y-0398-00037", "CMBIDENTIFICAO_EMISSOR_Click"},
    {"CMBTIPONF_Click", "Y-0398-00083", "CMBTIPONF_Click"},
    {"CMBTIPO_TLF_Click", "Y-0398-00078", "CMBTIPO_TLF_Click"},
    {"LBLMIDTLTDF_Click", "Y-0398-00078", "LBLMIDTLTDF_Click"},
    {"CARREGAR_COMBO_TIPO_TLF", "Y-0398-00037", "CARREGAR_COMBO_TIPO_TLF"},
    {"CMBFILTRO_Click", "Y-0398-00050", "CMBFILTRO_Click"},
    {"CMBDATA_Click", "Y-0398-00058", "CMBDATA_Click"},
    {"CMBORDENAR_KeyPress", "Y-0398-00059", "CMBORDENAR_KeyPress"},
    {"MSKDATAINICIO_KeyPress", "Y-0398-00004", "MSKDATAINICIO_KeyPress"},
    {"MSKDATAFIM_KeyPress", "Y-0398-00004", "MSKDATAFIM_KeyPress"},
    {"MSKDATAINICIO_LostFocus", "Y-0398-00005", "MSKDATAINICIO_LostFocus"},
    {"MSKDATAFIM_LostFocus", "Y-0398-00005", "MSKDATAFIM_LostFocus"},
    {"LBLMFILTRAR_Click", "Y-0398-00022", "LBLMFILTRAR_Click"},
    {"LBLMSEL_Click", "Y-0398-00022", "LBLMSEL_Click"},
    {"LBLMDATA_Click", "Y-0398-00022", "LBLMDATA_Click"},
    {"LBLINICIO_Click", "Y-0398-00022", "LBLINICIO_Click"},
    {"LBLFIM_Click", "Y-0398-00022", "LBLFIM_Click"},
    {"LBLMORDENAR_Click", "Y-0398-00022", "LBLMORDENAR_Click"},
    {"BTCSTPRODUTO_Click", "Y-0398-00002", "BTCSTPRODUTO_Click"},
    {"LBLMCSTCODIGO_Click", "Y-0398-00003", "LBLMCSTCODIGO_Click"},
    {"LBLMSETSERV_Click", "Y-0398-00005", "LBLMSETSERV_Click"},
    {"LBLMTLDF_Click", "Y-0398-00005", "LBLMTLDF_Click"},
    {"TXTCODPECA_KeyPress", "Y-0398-00005", "TXTCODPECA_KeyPress"},
    {"TXTPNCLIENTE_KeyPress", "Y-0398-00006", "TXTPNCLIENTE_KeyPress"},
    {"EXIBIR_TELA_PRODUTO", "Y-0398-00007", "EXIBIR_TELA_PRODUTO"},
    {"OPTBUSCA_CODIGO_Click", "Y-0398-00008", "OPTBUSCA_CODIGO_Click"},
    {"OPTBUSCA_NOME_Click", "Y-0398-00009", "OPTBUSCA_NOME_Click"},
    {"OPTBUSCA_PNCLIENTE_Click", "Y-0398-00010", "OPTBUSCA_PNCLIENTE_Click"},
    {"OPTTIPO_COMERCIO_Click", "Y-0398-00011", "OPTTIPO_COMERCIO_Click"},
    {"OPTTIPO_SERVICO_Click", "Y-0398-000012", "OPTTIPO_SERVICO_Click"},
    {"BTAPAGADOR_Click", "Y-0398-00013", "BTAPAGADOR_Click"},
    {"GRIDDADOS_Click", "Y-0398-00018", "GRIDDADOS_Click"},
    {"LBLMEMITENTE_Click", "Y-0398-00022", "LBLMEMITENTE_Click"},
    {"LBLMMVESTQ_Click", "Y-0398-00022", "LBLMMVESTQ_Click"},
    {"LBLMNRFISCAL_Click", "Y-0398-00022", "LBLMNRFISCAL_Click"},
    {"LBLMTpNf_Click", "Y-0398-00025", "LBLMTpNf_Click"},
    {"CMBAAMM_Click", "Y-0398-00037", "CMBAAMM_Click"},
    {"CMBTIPO_MOVE_Click", "Y-0398-00037", "CMBTIPO_MOVE_Click"},
    {"LBLMAEF_Click", "Y-0398-00083", "LBLMAEF_Click"},
    {"BTPESQUISAR_Click", "T124010", "BTPESQUISAR_Click"},
    {"CMBOBTER_Click", "Y-0398-00014", "CMBOBTER_Click"},
    {"CMBAAMMEstq_Click", "Y-0398-00037", "CMBAAMMEstq_Click"},
    {"CMBARQUIVO_Click", "Y-0398-00037", "CMBARQUIVO_Click"},
    {"BTOBTERESTOQUE_Click", "Y-0398-00037", "BTOBTERESTOQUE_Click"},
    {"GRAVAR_ESTOQUE_ESCRITURADO_K200", "Y-0398-00048", "GRAVAR_ESTOQUE_ESCRITURADO_K200"},
    {"CARREGAR_GRIDESTOQUE_ESCRITURADO_K200", "Y-0398-00014", "CARREGAR_GRIDESTOQUE_ESCRITURADO_K200"},
    {"AJUSTAR_GRIDESTOQUE_ESCRITURADO_K200", "Y-0398-00013", "AJUSTAR_GRIDESTOQUE_ESCRITURADO_K200"},
    {"BTGERARTXT_Click", "Y-0398-00083", "BTGERARTXT_Click"},
    {"BtSalvar_TXT_Click", "Y-0398-00103", "BtSalvar_TXT_Click"},
    {"BTCANCELAR_TXT_Click", "Y-0398-00101", "BTCANCELAR_TXT_Click"},
    {"DIRARQUIVOSPED_Change", "Y-0398-00005", "DIRARQUIVOSPED_Change"},
    {"GERAR_ARQUIVOTXT", "Y-0398-00047", "GERAR_ARQUIVOTXT"},
    {"BTEXCEL_Click", "Y-0398-00153", "BTEXCEL_Click"},
    {"AJUSTAR_GRIDDADOS_MVESTQ", "Y-0398-00013", "AJUSTAR_GRIDDADOS_MVESTQ"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ", "Y-0398-00014", "CARREGAR_GRIDESTOQUE_MVESTQ"},
    {"AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA", "Y-0398-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA", "Y-0398-00014", "CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA"},
    {"AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA", "Y-0398-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA", "Y-0398-00014", "CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA"},
    {"AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF", "Y-0398-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF", "Y-0398-00014", "CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF"},
};

// Block 9: its own codes for the search button and the date panel; the movement grid's layout and
// loader keep block K's stored names.
const Expected kBlock9{
    {"Form_Load", "Y-0579-00000", "Form_Load"},
    {"IDENTIFICAR_FORMULARIO", "Y-0579-00001", "IDENTIFICAR_FORMULARIO"},
    {"INICIAR_TELA", "Y-0579-00002", "INICIAR_TELA"},
    {"LIMPAR_CAMPOS", "Y-0579-00003", "LIMPAR_CAMPOS"},
    {"CARREGAR_COMBO", "Y-0579-00004", "CARREGAR_COMBO"},
    {"MOSTRAR_BOTOES", "Y-0579-00005", "MOSTRAR_BOTOES"},
    {"MOSTRAR_OBJETOS", "Y-0579-00006", "MOSTRAR_OBJETOS"},
    {"CMBSEL_Click", "Y-0579-00009", "CMBSEL_Click"},
    {"CMBOPCAO_Click", "Y-0579-00010", "CMBOPCAO_Click"},
    {"BTAJUDA_Click", "Y-0579-00100", "BTAJUDA_Click"},
    {"BtCancelar_Click", "Y-0579-00101", "BtCancelar_Click"},
    {"BtSair_Click", "Y-0579-00102", "BTSAIR_Click"},
    {"BTEXCEL_Click", "Y-0579-00153", "BTEXCEL_Click"},
    {"BTGERARTXT_Click", "Y-0579-00083", "BTGERARTXT_Click"},
    {"BTCANCELAR_TXT_Click", "Y-0579-00083", "BTCANCELAR_TXT_Click"},
    {"BtSalvar_TXT_Click", "Y-0579-00083", "BtSalvar_TXT_Click"},
    {"DIRARQUIVOSPED_Change", "Y-0579-00005", "DIRARQUIVOSPED_Change"},
    {"GERAR_ARQUIVOTXT", "Y-0579-00047", "GERAR_ARQUIVOTXT"},
    {"GRIDDADOS_Click", "Y-0579-00018", "GRIDDADOS_Click"},
    {"CMBAAMM_Click", "Y-0579-00037", "CMBAAMM_Click"},
    {"CMBTIPO_MOVE_Click", "Y-0579-00037", "CMBTIPO_MOVE_Click"},
    {"ATUALIZAR_PESQUISA", "Y-0579-00152", "ATUALIZAR_PESQUISA"},
    {"LBLMAEF_Click", "Y-0579-00083", "LBLMAEF_Click"},
    {"LBLMCSTCODIGO_Click", "Y-0579-00003", "LBLMCSTCODIGO_Click"},
    {"LBLMEMITENTE_Click", "Y-0579-00022", "LBLMEMITENTE_Click"},
    {"LBLMMVESTQ_Click", "Y-0579-00022", "LBLMMVESTQ_Click"},
    {"LBLMNRFISCAL_Click", "Y-0579-00022", "LBLMNRFISCAL_Click"},
    {"LBLMSETSERV_Click", "Y-0579-00005", "LBLMSETSERV_Click"},
    {"LBLMTLDF_Click", "Y-0579-00005", "LBLMTLDF_Click"},
    {"LBLMTpNf_Click", "Y-0579-00025", "LBLMTpNf_Click"},
    {"BTAPAGADOR_Click", "Y-0579-00013", "BTAPAGADOR_Click"},
    {"BTPESQUISAR_Click", "Y-0579-00010", "BTPESQUISAR_Click"},
    {"CMBMOVIMENTACAO_ESTQ_Click", "Y-0579-00014", "CMBMOVIMENTACAO_ESTQ_Click"},
    {"CMBLDF_Click", "Y-0579-00078", "CMBLDF_Click"},
    {"CMBTIPO_TLF_Click", "Y-0579-00078", "CMBTIPO_TLF_Click"},
    {"CMBIDENTIFICAO_EMISSOR_Click", "Y-0579-00037", "CMBIDENTIFICAO_EMISSOR_Click"},
    {"CARREGAR_COMBO_TIPO_TLF", "Y-0579-00037", "CARREGAR_COMBO_TIPO_TLF"},
    {"CMBTIPONF_Click", "Y-0579-00083", "CMBTIPONF_Click"},
    {"LBLMORDENAR_Click", "Y-0579-00022", "LBLMORDENAR_Click"},
    {"LBLMIDTLTDF_Click", "Y-0579-00078", "LBLMIDTLTDF_Click"},
    {"BTCSTPRODUTO_Click", "Y-0579-00002", "BTCSTPRODUTO_Click"},
    {"TXTCODPECA_KeyPress", "Y-0579-00005", "TXTCODPECA_KeyPress"},
    {"TXTPNCLIENTE_KeyPress", "Y-0579-00006", "TXTPNCLIENTE_KeyPress"},
    {"EXIBIR_TELA_PRODUTO", "Y-0579-00007", "EXIBIR_TELA_PRODUTO"},
    {"OPTBUSCA_CODIGO_Click", "Y-0579-00008", "OPTBUSCA_CODIGO_Click"},
    {"OPTBUSCA_NOME_Click", "Y-0579-00009", "OPTBUSCA_NOME_Click"},
    {"OPTBUSCA_PNCLIENTE_Click", "Y-0579-00010", "OPTBUSCA_PNCLIENTE_Click"},
    {"OPTTIPO_COMERCIO_Click", "Y-0579-00011", "OPTTIPO_COMERCIO_Click"},
    {"OPTTIPO_SERVICO_Click", "Y-0579-000012", "OPTTIPO_SERVICO_Click"},
    {"CMBFILTRO_Click", "Y-0579-00050", "CMBFILTRO_Click"},
    {"CMBDATA_Click", "Y-0579-00058", "CMBDATA_Click"},
    {"CMBORDENAR_KeyPress", "Y-0579-00059", "CMBORDENAR_KeyPress"},
    {"MSKDATAINICIO_KeyPress", "Y-0579-00004", "MSKDATAINICIO_KeyPress"},
    {"MSKDATAFIM_KeyPress", "Y-0579-00004", "MSKDATAFIM_KeyPress"},
    {"MSKDATAINICIO_LostFocus", "Y-0579-00005", "MSKDATAINICIO_LostFocus"},
    {"MSKDATAFIM_LostFocus", "Y-0579-00005", "MSKDATAFIM_LostFocus"},
    {"LBLMFILTRAR_Click", "Y-0579-00022", "LBLMFILTRAR_Click"},
    {"LBLMSEL_Click", "Y-0579-00022", "LBLMSEL_Click"},
    {"LBLMDATA_Click", "Y-0579-00022", "LBLMDATA_Click"},
    {"LBLINICIO_Click", "Y-0579-00022", "LBLINICIO_Click"},
    {"LBLFIM_Click", "Y-0579-00022", "LBLFIM_Click"},
    {"AJUSTAR_GRIDDADOS_MVESTQ", "Y-0579-00013", "AJUSTAR_GRIDDADOS"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ", "Y-0579-00014", "CARREGAR_GRIDESTOQUE_MVESTQ "},
    {"AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA", "Y-0579-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA", "Y-0579-00014", "CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA"},
    {"AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA", "Y-0579-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA", "Y-0579-00014", "CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA"},
    {"AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF", "Y-0579-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF"},
    {"CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF", "Y-0579-00014", "CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF"},
    {"CONSISTE", "Y-0579-00007", "CONSISTE"},
    {"AJUSTAR_GRIDESTOQUE_ESCRITURADO_K200", "Y-0579-00013", "AJUSTAR_GRIDESTOQUE_ESCRITURADO_K200"},
    {"CARREGAR_GRIDESTOQUE_ESCRITURADO_K200", "Y-0579-00014", "CARREGAR_GRIDESTOQUE_ESCRITURADO_K200"},
    {"CMBOBTER_Click", "Y-0579-00014", "CMBOBTER_Click"},
    {"CMBAAMMEstq_Click", "Y-0579-00037", "CMBAAMMEstq_Click"},
    {"BTOBTERESTOQUE_Click", "Y-0579-00037", "BTOBTERESTOQUE_Click"},
    {"CMBARQUIVO_Click", "Y-0579-00037", "CMBARQUIVO_Click"},
    {"GRAVAR_ESTOQUE_ESCRITURADO_K200", "Y-0579-00048", "GRAVAR_ESTOQUE_ESCRITURADO_K200"},
};

// Block B: the frame's help, cancel and exit under another form's codes, and many stored names with
// trailing blanks. Its grid is never shown, so a click on it is out of reach.
const Expected kBlockB{
    {"Form_Load", "Y-0399-00000", "Form_Load"},
    {"IDENTIFICAR_FORMULARIO", "Y-0399-00001", "IDENTIFICAR_FORMULARIO"},
    {"INICIAR_TELA", "Y-0399-00002", "INICIAR_TELA"},
    {"LIMPAR_CAMPOS", "Y-0399-00003", "LIMPAR_CAMPOS"},
    {"CARREGAR_COMBO", "Y-0399-00004", "CARREGAR_COMBO"},
    {"MOSTRAR_BOTOES", "Y-0399-00005", "MOSTRAR_BOTOES"},
    {"MOSTRAR_OBJETOS", "Y-0399-00006", "MOSTRAR_OBJETOS"},
    {"CONSISTE", "Y-0399-00007", "CONSISTE"},
    {"CMBSEL_Click", "Y-0399-00009", "CMBSEL_Click"},
    {"CMBOPCAO_Click", "Y-0399-00010", "CMBOPCAO_Click"},
    {"BTAJUDA_Click", "Y-0675-00100", "BTAJUDA_Click"},
    {"BtCancelar_Click", "Y-0675-00101", "BtCancelar_Click"},
    {"BtSair_Click", "Y-0675-00102", "BTSAIR_Click"},
    {"CMBAAMM_Click", "Y-0399-00037", "CMBAAMM_Click "},
    {"CMBTIPO_MOVE_Click", "Y-0399-00037", "CMBTIPO_MOVE_Click "},
    {"ATUALIZAR_PESQUISA", "Y-0399-00152", "ATUALIZAR_PESQUISA"},
    {"BTCSTPRODUTO_Click", "Y-0399-00002", "BTCSTPRODUTO_Click"},
    {"LBLMAEF_Click", "Y-0399-00083", "LBLMAEF_Click"},
    {"LBLMCSTCODIGO_Click", "Y-0399-00003", "LBLMCSTCODIGO_Click "},
    {"LBLMEMITENTE_Click", "Y-0399-00022", "LBLMEMITENTE_Click"},
    {"LBLMMVESTQ_Click", "Y-0399-00022", "LBLMMVESTQ_Click"},
    {"LBLMNRFISCAL_Click", "Y-0399-00022", "LBLMNRFISCAL_Click"},
    {"LBLMSETSERV_Click", "Y-0399-00005", "LBLMSETSERV_Click"},
    {"LBLMTLDF_Click", "Y-0399-00005", "LBLMTLDF_Click "},
    {"LBLMTpNf_Click", "Y-0399-00025", "LBLMTpNf_Click "},
    {"TXTCODPECA_KeyPress", "Y-0399-00005", "TXTCODPECA_KeyPress"},
    {"TXTPNCLIENTE_KeyPress", "Y-0399-00006", "TXTPNCLIENTE_KeyPress"},
    {"EXIBIR_TELA_PRODUTO", "Y-0399-00007", "EXIBIR_TELA_PRODUTO"},
    {"OPTBUSCA_CODIGO_Click", "Y-0399-00008", "OPTBUSCA_CODIGO_Click"},
    {"OPTBUSCA_NOME_Click", "Y-0399-00009", "OPTBUSCA_NOME_Click"},
    {"OPTBUSCA_PNCLIENTE_Click", "Y-0399-00010", "OPTBUSCA_PNCLIENTE_Click"},
    {"OPTTIPO_COMERCIO_Click", "Y-0399-00011", "OPTTIPO_COMERCIO_Click"},
    {"OPTTIPO_SERVICO_Click", "Y-0399-000012", "OPTTIPO_SERVICO_Click"},
    {"BTAPAGADOR_Click", "Y-0399-00013", "BTAPAGADOR_Click"},
    {"BTPESQUISAR_Click", "T124010", "BTPESQUISAR_Click"},
    {"CMBFILTRO_Click", "T336050", "CMBFILTRO_Click"},
    {"CMBDATA_Click", "T336058", "CMBDATA_Click"},
    {"CMBORDENAR_KeyPress", "T336059", "CMBORDENAR_KeyPress"},
    {"MSKDATAINICIO_LostFocus", "Y-0399-00005", "MSKDATAINICIO_LostFocus"},
    {"MSKDATAFIM_KeyPress", "Y-0399-00004", "MSKDATAFIM_KeyPress "},
    {"MSKDATAFIM_LostFocus", "Y-0399-00005", "MSKDATAFIM_LostFocus"},
    {"MSKDATAINICIO_KeyPress", "Y-0399-00004", "MSKDATAINICIO_KeyPress"},
    {"LBLMFILTRAR_Click", "Y-0399-00022", "LBLMFILTRAR_Click"},
    {"LBLMSEL_Click", "Y-0399-00022", "LBLMSEL_Click"},
    {"LBLMDATA_Click", "Y-0399-00022", "LBLMDATA_Click"},
    {"LBLFIM_Click", "Y-0399-00022", "LBLFIM_Click"},
    {"LBLINICIO_Click", "Y-0399-00022", "LBLINICIO_Click "},
    {"CMBMOVIMENTACAO_ESTQ_Click", "Y-0399-00014", "CMBMOVIMENTACAO_ESTQ_Click"},
    {"CMBLDF_Click", "Y-0399-00078", "CMBLDF_Click "},
    {"CMBTipo_TLF_Click", "Y-0399-00078", "CMBTipo_TLF_Click"},
    {"CMBIDENTIFICAO_EMISSOR_Click", "Y-0399-00037", "CMBIDENTIFICAO_EMISSOR_Click"},
    {"CARREGAR_COMBO_TIPO_TLF", "Y-0399-00037", "CARREGAR_COMBO_TIPO_TLF"},
    {"CMBTIPONF_Click", "Y-0399-00083", "CMBTIPONF_Click "},
    {"LBLMORDENAR_Click", "Y-0399-00022", "LBLMORDENAR_Click"},
    {"LBLMIDTLTDF_Click", "Y-0399-00078", "LBLMIDTLTDF_Click "},
    {"CMBOBTER_Click", "Y-0399-00014", "CMBOBTER_Click"},
    {"CMBAAMMEstq_Click", "Y-0399-00037", "CMBAAMMEstq_Click  "},
    {"BTOBTERESTOQUE_Click", "Y-0399-00037", "BTOBTERESTOQUE_Click "},
    {"CMBARQUIVO_Click", "Y-0399-00037", "CMBARQUIVO_Click "},
    {"ESCRITURAR_ESTOQUE_VDA", "Y-0399-00048", "ESCRITURAR_ESTOQUE_VDA"},
};

// The triples of a screen told as another's: each code that begins with `from` begins with `to`,
// then the entries given replace those of their procedure.
Expected asTwinOf(const Expected& of, const char* from, const char* to, const Expected& own) {
    // The result keeps the order and length of the source table. An entry of `own` whose procedure
    // is not in `of` therefore adds nothing: it can replace a triple but never append one.
    Expected twin;
    // Each triple is taken by value, so the changes below touch only this copy. That matters
    // because kBlockB is the source for both C and D and is also tested as it stands for B.
    for (ExpectedTrap t : of) {
        // Replacement comes before renumbering, so an entry given in `own` passes through the
        // prefix change as well. Block G relies on this: its save entry is written with
        // Y-0402-00048 and comes out as Y-0406-00048, while S711153 of the export does not begin
        // with the prefix and stays. The names are compared as text, with upper and lower case
        // kept apart.
        for (const ExpectedTrap& o : own)
            if (std::string(o.procedure) == t.procedure) t = o;
        // A list and not a vector, because the entries keep pointers from c_str(). A list never
        // moves its elements when it grows, while a growing vector would move these short strings
        // and leave earlier pointers dangling. Being static, it gathers the codes of each call and
        // outlives the returned tables, which the test copies into its own array.
        static std::list<std::string> codes;  // the texts live as long as the tables
        const std::string code(t.code);
        // rfind with position 0 matches only at the start of the code, so it is a prefix test.
        // With "Y-0399-" and "Y-0400-", the code Y-0399-00152 keeps its tail 00152 and becomes
        // Y-0400-00152. Codes such as T124010 or Y-0675-00100 do not match and pass unchanged,
        // which is why a twin that differs there must name them in `own`.
        if (code.rfind(from, 0) == 0)
            t.code = codes.emplace_back(to + code.substr(std::string(from).size())).c_str();
        twin.push_back(t);
    }
    return twin;
}

// Block G: block E's procedures under its own form number; the export keeps another code.
Expected blockG() {
    // Both entries are keyed by block E's procedure name, the first field, since that is what
    // asTwinOf looks up. The save routine is thus found as GRAVAR_SPEDF_BLOCOK_K200 but is
    // expected to be recorded under the stored name GRAVAR_ESTOQUE_ESCRITURADO_K200.
    Expected g = asTwinOf(kBlockE, "Y-0402-", "Y-0406-",
                          {{"BTEXCEL_Click", "S711153", "BTEXCEL_Click"},
                           {"GRAVAR_SPEDF_BLOCOK_K200", "Y-0402-00048", "GRAVAR_ESTOQUE_ESCRITURADO_K200"}});
    return g;
}

// Blocks C and D: block B's names and sequence numbers under their own form numbers, but for
// the frame's buttons, the search button and the date panel.
Expected blockC() {
    // The help, cancel and exit codes of block B begin with Y-0675- and its search and date codes
    // with T, so the prefix change would leave them as they are. They are therefore given in full
    // here. Their own prefix Y-0400- does not match "Y-0399-", so they are not altered a second
    // time.
    return asTwinOf(kBlockB, "Y-0399-", "Y-0400-",
                    {{"BTAJUDA_Click", "Y-0400-00100", "BTAJUDA_Click"},
                     {"BtCancelar_Click", "Y-0400-00101", "BtCancelar_Click"},
                     {"BtSair_Click", "Y-0400-00102", "BTSAIR_Click"},
                     {"BTPESQUISAR_Click", "Y-0400-00010", "BTPESQUISAR_Click"},
                     {"CMBFILTRO_Click", "Y-0400-00050", "CMBFILTRO_Click"},
                     {"CMBDATA_Click", "Y-0400-00058", "CMBDATA_Click"},
                     {"CMBORDENAR_KeyPress", "Y-0400-00059", "CMBORDENAR_KeyPress"}});
}
// Differs from block C in more than the form number: the exit button ends in 00103 where C has
// 00102, and the search button keeps T124010 where C has a code of its own form. The date panel
// follows C's sequence numbers 00050, 00058 and 00059.
Expected blockD() {
    return asTwinOf(kBlockB, "Y-0399-", "Y-0401-",
                    {{"BTAJUDA_Click", "Y-0401-00100", "BTAJUDA_Click"},
                     {"BtCancelar_Click", "Y-0401-00101", "BtCancelar_Click"},
                     {"BtSair_Click", "Y-0401-00103", "BTSAIR_Click"},
                     {"BTPESQUISAR_Click", "T124010", "BTPESQUISAR_Click"},
                     {"CMBFILTRO_Click", "Y-0401-00050", "CMBFILTRO_Click"},
                     {"CMBDATA_Click", "Y-0401-00058", "CMBDATA_Click"},
                     {"CMBORDENAR_KeyPress", "Y-0401-00059", "CMBORDENAR_KeyPress"}});
}

// The frame's procedures of block K, 0 and H under a form's prefix.
Expected frame(const std::string& prefix) {
    // The triples point into this list, so it must be static and must not move its strings. Calls
    // for different forms share it, each adding twelve codes and leaving the earlier ones in
    // place.
    static std::list<std::string> codes;
    Expected e;
    // Only the sequence part of the code is kept here, as text, because the leading zeros belong
    // to the code. The numbers are not continuous: 00007 and 00008 are left out, and the three
    // buttons start again at 00100.
    const std::pair<const char*, const char*> sequences[] = {
        {"Form_Load", "00000"},       {"IDENTIFICAR_FORMULARIO", "00001"}, {"INICIAR_TELA", "00002"},
        {"LIMPAR_CAMPOS", "00003"},   {"CARREGAR_COMBO", "00004"},         {"MOSTRAR_BOTOES", "00005"},
        {"MOSTRAR_OBJETOS", "00006"}, {"CMBSEL_Click", "00009"},           {"CMBOPCAO_Click", "00010"},
        {"BTAJUDA_Click", "00100"},   {"BtCancelar_Click", "00101"},       {"BTSAIR_Click", "00102"}};
    // The procedure name serves twice, as the one made to fail and as the stored name expected.
    // For the prefix "Y-0581-" the first pair gives Form_Load, Y-0581-00000, Form_Load. A form
    // whose stored name differs from the procedure cannot be described through this function.
    for (auto [procedure, sequence] : sequences)
        e.push_back({procedure, codes.emplace_back(prefix + sequence).c_str(), procedure});
    return e;
}

// Joins two tables, with the left one's triples first, and the test runs them in that order. The
// left table is taken by value, so a named table passed in is not changed. Duplicates are not
// removed: a procedure present in both would be run twice, once against each triple.
Expected operator+(Expected a, const Expected& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Block K: what its rules number besides the frame.
Expected blockK() {
    // The stored name often differs from the procedure here, and both must be kept as written. The
    // three loaders for entries, exits and transfers are all expected under
    // CARREGAR_GRIDESTOQUE_MVESTQ with a trailing blank, and CMBORDENAR_KeyPress is expected as
    // CMBORDENAR_Click. A blank trimmed from such a literal changes what the test asks for.
    return frame("Y-0581-") +
           Expected{
               {"GRIDDADOS_Click", "Y-0581-00018", "GRIDDADOS_Click"},
               {"BTCSTPRODUTO_Click", "Y-0581-00002", "BTCSTPRODUTO_Click"},
               {"BTPESQUISAR_Click", "T124010", "BTPESQUISAR_Click"},
               {"CMBFILTRO_Click", "T336050", "CMBFILTRO_Click"},
               {"CMBDATA_Click", "T336058", "CMBDATA_Click"},
               {"CMBORDENAR_KeyPress", "T336059", "CMBORDENAR_Click"},
               {"AJUSTAR_GRIDDADOS_MVESTQ", "Y-0581-00013", "AJUSTAR_GRIDDADOS"},
               {"CARREGAR_GRIDESTOQUE_MVESTQ", "Y-0581-00014", "CARREGAR_GRIDESTOQUE_MVESTQ "},
               {"AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA", "Y-0581-00013", "AJUSTAR_GRIDENTRADA"},
               {"AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA", "Y-0581-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA "},
               {"AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF", "Y-0581-00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF"},
               {"CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA", "Y-0581-00014", "CARREGAR_GRIDESTOQUE_MVESTQ "},
               {"CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA", "Y-0581-00014", "CARREGAR_GRIDESTOQUE_MVESTQ "},
               {"CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF", "Y-0581-00014", "CARREGAR_GRIDESTOQUE_MVESTQ "},
               {"BTEXCEL_Click", "S711153", "BTEXCEL_Click"},
           };
}

// Opens block screens, owns them while they are in use and knows how to drive each one to a given
// procedure. The static helpers build on each other: choose() picks an entry, step() picks a step,
// onSearch() and onStock() reach a panel, and searched() and rebuilt() press that panel's button.
// acts() ties these to the procedure names used in the tables.
class BlockTraps : public ::testing::Test {
  protected:
    void SetUp() override {
        // The data is seeded before any screen exists, since some opening procedures fill the
        // boxes from which the helpers later pick fixed entries such as 2401.
        seedBlocks();
        // The interaction object is shared, so answers left by another test have to be cleared.
        // This happens once per test and not per screen: a folder set by one act is still set for
        // the acts that follow it.
        interaction().reset();
        registerStandInScreens(screens());
        registerBlockScreens(screens());
        // A fatal failure in SetUp makes the framework skip the test body, so no act runs with an
        // unusable folder path.
        ASSERT_TRUE(folder.isValid());
    }
    // The screens are destroyed here, while the fixture and its temporary folder still exist. This
    // also covers a test that ended early at an ASSERT and so did not reach its own clear().
    void TearDown() override { open_.clear(); }

    // Builds a screen from its profile and shows it, which is what makes the opening procedures
    // run. The fixture owns the screen. The reference stays valid when further screens are opened,
    // because the vector moves only the pointers, and it ends with the next open_.clear().
    BlockScreen& open(const BlockProfile& p) {
        open_.push_back(std::make_unique<BlockScreen>(p));
        open_.back()->show();
        return *open_.back();
    }
    // Looks through the whole tree of children by object name and type, so a control can be
    // reached however deeply its panel is nested. The default type QWidget accepts a control of
    // any kind.
    template <class W = QWidget>
    static W* find(QWidget& s, const std::string& name) {
        W* w = s.findChild<W*>(QString::fromStdString(name));
        // EXPECT is used because the function returns a value, and ASSERT is allowed only in
        // functions returning void. The name is added to the message so that a failure tells which
        // control was not found.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Picks an entry by its visible text, as a user would. The text must match in full, including
    // upper and lower case, which is the default of findText.
    static void choose(QWidget& s, const char* box, const QString& text) {
        auto* c = find<QComboBox>(s, box);
        const int i = c->findText(text);
        // findText gives -1 when the entry is absent, and the message then shows the box and the
        // text sought. The ASSERT leaves only this function: the helper that called it goes on
        // with its next line.
        ASSERT_GE(i, 0) << box << ' ' << text.toStdString();
        c->setCurrentIndex(i);
        // Setting the index from code does not emit activated, which Qt keeps for choices made by
        // the user, so it is emitted by hand. This also makes the handler run when the entry was
        // already the current one, where setCurrentIndex alone would signal nothing.
        emit c->activated(i);
    }
    static void step(BlockScreen& s, const char* text) { choose(s, "CMBSEL", QString::fromLatin1(text)); }
    // The search step; where the member loads its grids under another step, that one after it.
    static void onSearch(BlockScreen& s) {
        // Both steps are taken where both exist, in this order. The second is chosen only if the
        // step box offers it, because choose() would otherwise report a missing entry as a failure
        // on the screens that have just the first.
        step(s, "PESQUISAR MOVIMENTACAO");
        if (s.CMBSEL->findText(QStringLiteral("CONSULTAR MOVIMENTACAO")) >= 0)
            step(s, "CONSULTAR MOVIMENTACAO");
    }
    // A complete search: the step, a period, then the button. The period is what sets it apart
    // from the plain BTPESQUISAR_Click act, which presses the button without choosing one and so
    // is enough for the button's handler but not used for the grid procedures.
    static void searched(BlockScreen& s) {
        onSearch(s);
        choose(s, "CMBAAMM", QStringLiteral("2401"));
        s.BTPESQUISAR->click();
    }
    // The rebuild's step with its method (where the member has one), period and table.
    static void onStock(BlockScreen& s, int choices) {
        step(s, "ESTOQUE ESCRITURADO");
        // The count goes down only when the method box exists, as && skips its right side
        // otherwise. With 2 on a screen that has the box, the method and the period are chosen and
        // the table is left. With 2 on a screen without it, the same count covers the period and
        // the table. A null CMBOBTER is thus an expected case and not an error.
        if (s.period->CMBOBTER && choices-- > 0) choose(s, "CMBOBTER", QStringLiteral("COPIAR TABELA"));
        if (choices-- > 0) choose(s, "CMBAAMMEstq", QStringLiteral("2401"));
        if (choices-- > 0) choose(s, "CMBARQUIVO", QStringLiteral("estq_2401"));
    }
    static void rebuilt(BlockScreen& s) {
        // 3 is enough to fill all the boxes on either kind of screen; without the method box one
        // choice is simply left over. The action button is pressed last, when the choices it works
        // from have been made.
        onStock(s, 3);
        s.BTACAO->click();
    }

    // How each procedure is made to run, by its name.
    std::map<std::string, std::function<void(BlockScreen&)>> acts() {
        std::map<std::string, std::function<void(BlockScreen&)>> a;
        // These run while the screen is being opened, so nothing is left to do afterwards. They
        // still need an entry, as the test treats a procedure without one as a failure.
        for (const char* opening : {"Form_Load", "IDENTIFICAR_FORMULARIO", "INICIAR_TELA", "LIMPAR_CAMPOS",
                                    "CARREGAR_COMBO", "MOSTRAR_BOTOES", "MOSTRAR_OBJETOS", "CMBFILTRO_Click"})
            a[opening] = [](BlockScreen&) {};
        // The screen's first step, whichever it is.
        const auto anyStep = [](BlockScreen& s) { choose(s, "CMBSEL", s.CMBSEL->itemText(0)); };
        a["CMBSEL_Click"] = anyStep;
        // The signal is emitted directly, so the handler runs with index 0 whatever the box
        // currently holds.
        a["CMBOPCAO_Click"] = [](BlockScreen& s) { emit s.CMBOPCAO->activated(0); };
        a["BTAJUDA_Click"] = [](BlockScreen& s) { QTest::mouseClick(s.BTAJUDA, Qt::LeftButton); };
        // Cancel is pressed from within a chosen step and not from the screen as first opened.
        // anyStep is captured by value because the table outlives this function.
        a["BtCancelar_Click"] = [anyStep](BlockScreen& s) {
            anyStep(s);
            QTest::mouseClick(s.BtCancelar, Qt::LeftButton);
        };
        // The tables spell this procedure in two ways, BtSair_Click and BTSAIR_Click, so the same
        // action is stored under both keys.
        a["BtSair_Click"] =
            a["BTSAIR_Click"] = [](BlockScreen& s) { QTest::mouseClick(s.BtSair, Qt::LeftButton); };
        // Emitting cellClicked for the first cell spares the test from working out where that cell
        // lies on the screen.
        a["GRIDDADOS_Click"] = [](BlockScreen& s) { emit s.GRIDDADOS->cellClicked(0, 0); };
        // The search panel's boxes, labels, keys and options.
        for (const char* box : {"CMBAAMM", "CMBMOVIMENTACAO_ESTQ", "CMBTIPO_MOVE", "CMBLDF",
                                "CMBIDENTIFICAO_EMISSOR", "CMBTIPONF", "CMBDATA"})
            a[std::string(box) + "_Click"] = [box](BlockScreen& s) {
                onSearch(s);
                emit find<QComboBox>(s, box)->activated(0);
            };
        // Reaches the box through the panel's member and not by name, since its object name is
        // CMBTIPO_TLF on some screens and CMBTipo_TLF on others. The procedure name varies too,
        // and not in step with it: block E's box is CMBTipo_TLF while its procedure is listed as
        // CMBTIPO_TLF_Click. Hence the two keys.
        a["CMBTIPO_TLF_Click"] = a["CMBTipo_TLF_Click"] = [](BlockScreen& s) {
            onSearch(s);
            emit s.search->CMBTIPO_TLF->activated(0);
        };
        // The list of launch types is filled as a result of a choice in CMBLDF, so a real entry is
        // chosen here instead of just emitting activated(0) as for CMBLDF_Click.
        a["CARREGAR_COMBO_TIPO_TLF"] = [](BlockScreen& s) {
            onSearch(s);
            choose(s, "CMBLDF", QStringLiteral("ENTRADA"));
        };
        // The refresh has no control of its own and is reached through a label that calls it. The
        // action equals that of LBLMNRFISCAL_Click; only the procedure made to fail differs.
        a["ATUALIZAR_PESQUISA"] = [](BlockScreen& s) {
            onSearch(s);
            emit s.search->LBLMNRFISCAL->clicked();
        };
        for (const char* label : {"LBLMAEF", "LBLMCSTCODIGO", "LBLMEMITENTE", "LBLMMVESTQ", "LBLMNRFISCAL",
                                  "LBLMSETSERV", "LBLMTLDF", "LBLMTpNf", "LBLMIDTLTDF", "LBLMORDENAR",
                                  "LBLMFILTRAR", "LBLMSEL", "LBLMDATA", "LBLFIM", "LBLINICIO"})
            a[std::string(label) + "_Click"] = [label](BlockScreen& s) {
                onSearch(s);
                emit find<ClickLabel>(s, label)->clicked();
            };
        for (const char* box : {"TXTCODPECA", "TXTPNCLIENTE", "MSKDATAINICIO", "MSKDATAFIM", "CMBORDENAR"})
            a[std::string(box) + "_KeyPress"] = [box](BlockScreen& s) {
                // find() is used here with its default type, because the list mixes text fields
                // with the order box. The key is a plain letter, since Return in the product code
                // field leads on to the product screen, which has an act of its own.
                onSearch(s);
                QTest::keyClick(find(s, box), Qt::Key_A);
            };
        for (const char* box : {"MSKDATAINICIO", "MSKDATAFIM"})
            a[std::string(box) + "_LostFocus"] = [box](BlockScreen& s) {
                onSearch(s);
                // A line edit emits editingFinished when it loses focus. Emitting it directly
                // avoids depending on whether the test window can really hold the keyboard focus.
                emit find<QLineEdit>(s, box)->editingFinished();
            };
        a["EXIBIR_TELA_PRODUTO"] = [](BlockScreen& s) {
            onSearch(s);
            // Return in the product code field is the way to the product screen. The same field
            // takes a letter in TXTCODPECA_KeyPress, where only the key handler itself is of
            // interest.
            QTest::keyClick(s.search->TXTCODPECA, Qt::Key_Return);
        };
        for (const char* option : {"OPTBUSCA_CODIGO", "OPTBUSCA_NOME", "OPTBUSCA_PNCLIENTE",
                                   "OPTTIPO_COMERCIO", "OPTTIPO_SERVICO"})
            a[std::string(option) + "_Click"] = [option](BlockScreen& s) {
                onSearch(s);
                QTest::mouseClick(find<QRadioButton>(s, option), Qt::LeftButton);
            };
        for (const char* button : {"BTAPAGADOR", "BTCSTPRODUTO", "BTPESQUISAR"})
            a[std::string(button) + "_Click"] = [button](BlockScreen& s) {
                onSearch(s);
                // click() on a button has no effect while the button is disabled, so the search
                // step must come first, and a button left disabled there would show up as a trap
                // that was never recorded.
                find<QPushButton>(s, button)->click();
            };
        // The grids that a search loads.
        for (const char* grid : {"AJUSTAR_GRIDDADOS_MVESTQ", "CARREGAR_GRIDESTOQUE_MVESTQ",
                                 "AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA", "CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA",
                                 "AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA", "CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA",
                                 "AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF", "CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF"})
            a[grid] = searched;
        // The bookkept stock.
        a["CMBOBTER_Click"] = [](BlockScreen& s) { onStock(s, 1); };
        a["CMBAAMMEstq_Click"] = [](BlockScreen& s) { onStock(s, 2); };
        a["CMBARQUIVO_Click"] = [](BlockScreen& s) { onStock(s, 3); };
        // One full rebuild passes through the button's handler, the check, the saving routine and
        // the grid that shows the result. The saving routine has a different name per block: E and
        // G list GRAVAR_SPEDF_BLOCOK_K200, 1 and 9 GRAVAR_ESTOQUE_ESCRITURADO_K200, and B, C and D
        // ESCRITURAR_ESTOQUE_VDA.
        for (const char* rebuild :
             {"BTOBTERESTOQUE_Click", "CONSISTE", "GRAVAR_SPEDF_BLOCOK_K200",
              "GRAVAR_ESTOQUE_ESCRITURADO_K200", "ESCRITURAR_ESTOQUE_VDA",
              "AJUSTAR_GRIDESTOQUE_ESCRITURADO_K200", "CARREGAR_GRIDESTOQUE_ESCRITURADO_K200"})
            a[rebuild] = rebuilt;
        // The text panel and the export.
        a["BTGERARTXT_Click"] = [](BlockScreen& s) { s.BTGERARTXT->click(); };
        // Pressed without opening the text panel first. click() asks only that the button be
        // enabled, not that it be visible.
        a["BTCANCELAR_TXT_Click"] = [](BlockScreen& s) { s.BTCANCELAR_TXT->click(); };
        a["BtSalvar_TXT_Click"] = [](BlockScreen& s) { s.BtSalvar_TXT->click(); };
        a["DIRARQUIVOSPED_Change"] = [this](BlockScreen& s) {
            // The folder has to be in place before the click, because the answer is needed while
            // the click is being handled. `this` is captured for the fixture's folder, so the
            // table must not outlive the fixture.
            interaction().folder = folder.path();
            s.DIRARQUIVOSPED->click();
        };
        a["GERAR_ARQUIVOTXT"] = [this](BlockScreen& s) {
            // The order matters: the stock is rebuilt first, then the text panel is opened, given
            // a target and saved. The path is written straight into the label, which leaves the
            // folder choice and its own trapped procedure out of this act.
            rebuilt(s);
            s.BTGERARTXT->click();
            s.LBLARQUIVO->setText(folder.path());
            s.BtSalvar_TXT->click();
        };
        a["BTEXCEL_Click"] = [](BlockScreen& s) { s.BTEXCEL->click(); };
        // Used by block H alone, the only table that lists this procedure. The reason is chosen by
        // its full text, so a change in the wording of that entry makes choose() fail.
        a["CMBMOTIVO_INVENTARIO_Click"] = [](BlockScreen& s) {
            step(s, "INVENTARIO");
            choose(s, "CMBMOTIVO_INVENTARIO", QStringLiteral("01-No Final do Periodo"));
        };
        return a;
    }

    // Created anew for each test and deleted with its contents when the fixture goes, so files
    // written by an act do not remain.
    QTemporaryDir folder;
    // Declared after `folder` and therefore destroyed before it, so a screen never outlives the
    // folder it was pointed to.
    std::vector<std::unique_ptr<BlockScreen>> open_;
};

// Goes through the screens and, for each expected triple, opens a new screen, runs the action for
// that procedure while it is made to fail and compares what was recorded. To add a procedure, put
// its triple in the screen's table and, if the name is new, an action in acts().
TEST_F(BlockTraps, EveryProcedureOfEachScreenRecordsItsOwnCodeAndName) {
    struct Screen {
        const char* name;
        // A function and not a profile, called again for each screen that is opened.
        const BlockProfile& (*profile)();
        // Holds a copy of the table. The code texts are not copied with it and stay in the static
        // lists or literals they came from.
        Expected expected;
        // Null for blocks 0 and H, which skips the check of the box's name below; their tables
        // contain no procedure of the search panel either.
        const char* tlfBox;  // the launch-type box's name
    };
    const Screen screensOfTheFamily[] = {
        {"K", blockKProfile, blockK(), "CMBTIPO_TLF"},
        {"0", block0Profile,
         frame("Y-0397-") + Expected{{"GRIDDADOS_Click", "Y-0397-00014", "GRIDDADOS_Click"}}, nullptr},
        {"H", blockHProfile,
         frame("Y-0578-") + Expected{{"BTEXCEL_Click", "S711153", "BTEXCEL_Click"},
                                     {"CMBMOTIVO_INVENTARIO_Click", "S711153", "CMBMOTIVO_INVENTARIO_Click"}},
         nullptr},
        {"E", blockEProfile, kBlockE, "CMBTipo_TLF"},
        {"G", blockGProfile, blockG(), "CMBTipo_TLF"},
        {"1", block1Profile, kBlock1, "CMBTIPO_TLF"},
        {"9", block9Profile, kBlock9, "CMBTipo_TLF"},
        {"B", blockBProfile, kBlockB, "CMBTipo_TLF"},
        {"C", blockCProfile, blockC(), "CMBTipo_TLF"},
        {"D", blockDProfile, blockD(), "CMBTipo_TLF"},
    };
    // One table serves all the screens, since the actions keep no state of a screen and get the
    // one to work on as an argument.
    const auto act = acts();
    for (const Screen& screen : screensOfTheFamily) {
        // Adds the block's letter to each failure message, which is needed because the same
        // procedure names return in many tables.
        SCOPED_TRACE(screen.name);
        // A screen opened normally, with nothing made to fail, just to read the name. It stays in
        // open_ until the clear() after the first triple.
        if (screen.tlfBox) {
            BlockScreen& s = open(screen.profile());
            EXPECT_EQ(s.search->CMBTIPO_TLF->objectName(), QString::fromLatin1(screen.tlfBox));
        }
        for (const ExpectedTrap& e : screen.expected) {
            const auto run = act.find(e.procedure);
            // A missing action is reported by its procedure name. Being fatal, this ends the whole
            // test, so the remaining triples and screens are not run until the entry exists.
            ASSERT_NE(run, act.end()) << e.procedure;
            // The screen is opened inside the callback, not before it. Form_Load and the other
            // opening procedures run during open(), so a screen opened earlier would have passed
            // them before the failure was in force, and their empty actions would then trap
            // nothing.
            vel::test::expectRecorded(e, [&] { run->second(open(screen.profile())); });
            // Removes the screen before the next triple, so that one procedure's failure and the
            // steps chosen for it cannot carry over into the next run.
            open_.clear();
        }
    }
}

}  // namespace
