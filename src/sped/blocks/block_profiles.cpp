// The members of the block-screen family: each is its profile, data and the member's own
// procedures (block_members.cpp); the screen class is the family's.
#include "common/ui/screen_host.h"
#include "sped/blocks/block_members.h"
#include "sped/blocks/block_profile.h"
#include "sped/blocks/block_screen.h"

namespace vel::sped::blocks {

namespace {

// The family's procedures and the sequence numbers of their location codes, behind each member's
// prefix; the register stores each under its own name unless a member says otherwise.
const TrapTable& familyTraps() {
    static const TrapTable table{
        // The frame.
        {"Form_Load", "00000"},
        {"IDENTIFICAR_FORMULARIO", "00001"},
        {"INICIAR_TELA", "00002"},
        {"LIMPAR_CAMPOS", "00003"},
        {"CARREGAR_COMBO", "00004"},
        {"MOSTRAR_BOTOES", "00005"},
        {"MOSTRAR_OBJETOS", "00006"},
        {"CONSISTE", "00007"},
        {"CMBSEL_Click", "00009"},
        {"CMBOPCAO_Click", "00010"},
        {"GRIDDADOS_Click", "00018"},
        {"BTAJUDA_Click", "00100"},
        {"BtCancelar_Click", "00101"},
        {"BTSAIR_Click", "00102"},
        // The option boxes of the search and their caption labels.
        {"CMBMOVIMENTACAO_ESTQ_Click", "00014"},
        {"CMBLDF_Click", "00078"},
        {"CMBTIPO_TLF_Click", "00078"},
        {"LBLMIDTLTDF_Click", "00078"},
        {"CMBIDENTIFICAO_EMISSOR_Click", "00037"},
        {"CARREGAR_COMBO_TIPO_TLF", "00037"},
        {"CMBTIPONF_Click", "00083"},
        {"LBLMORDENAR_Click", "00022"},
        {"CMBAAMM_Click", "00037"},
        {"CMBTIPO_MOVE_Click", "00037"},
        {"ATUALIZAR_PESQUISA", "00152"},
        {"LBLMAEF_Click", "00083"},
        {"LBLMEMITENTE_Click", "00022"},
        {"LBLMMVESTQ_Click", "00022"},
        {"LBLMNRFISCAL_Click", "00022"},
        {"LBLMSETSERV_Click", "00005"},
        {"LBLMTLDF_Click", "00005"},
        {"LBLMTpNf_Click", "00025"},
        // The product search.
        {"BTCSTPRODUTO_Click", "00002"},
        {"LBLMCSTCODIGO_Click", "00003"},
        {"TXTCODPECA_KeyPress", "00005"},
        {"TXTPNCLIENTE_KeyPress", "00006"},
        {"EXIBIR_TELA_PRODUTO", "00007"},
        {"OPTBUSCA_CODIGO_Click", "00008"},
        {"OPTBUSCA_NOME_Click", "00009"},
        {"OPTBUSCA_PNCLIENTE_Click", "00010"},
        {"OPTTIPO_COMERCIO_Click", "00011"},
        {"OPTTIPO_SERVICO_Click", "000012"},
        {"BTAPAGADOR_Click", "00013"},
        // The date panel.
        {"MSKDATAINICIO_LostFocus", "00005"},
        {"MSKDATAFIM_LostFocus", "00005"},
        {"MSKDATAINICIO_KeyPress", "00004"},
        {"MSKDATAFIM_KeyPress", "00004"},
        {"LBLMFILTRAR_Click", "00022"},
        {"LBLMSEL_Click", "00022"},
        {"LBLMDATA_Click", "00022"},
        {"LBLFIM_Click", "00022"},
        {"LBLINICIO_Click", "00022"},
        // The grids: every layout shares one code, every loader another.
        {"AJUSTAR_GRIDDADOS_MVESTQ", "00013"},
        {"CARREGAR_GRIDESTOQUE_MVESTQ", "00014"},
        {"AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA", "00013"},
        {"CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA", "00014"},
        {"AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA", "00013"},
        {"CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA", "00014"},
        {"AJUSTAR_GRIDESTOQUE_MVESTQ_TRANSF", "00013"},
        {"CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF", "00014"},
        {"AJUSTAR_GRIDESTOQUE_ESCRITURADO_K200", "00013"},
        {"CARREGAR_GRIDESTOQUE_ESCRITURADO_K200", "00014"},
        // The bookkept stock.
        {"CMBOBTER_Click", "00014"},
        {"CMBAAMMEstq_Click", "00037"},
        {"CMBARQUIVO_Click", "00037"},
        {"BTOBTERESTOQUE_Click", "00037"},
        {"ESCRITURAR_ESTOQUE_K200", "00048"},
        // The text panel and the export.
        {"BTGERARTXT_Click", "00083"},
        {"BTCANCELAR_TXT_Click", "00083"},
        {"BtSalvar_TXT_Click", "00083"},
        {"DIRARQUIVOSPED_Change", "00005"},
        {"GERAR_ARQUIVOTXT", "00047"},
        {"BTEXCEL_Click", "00153"},
    };
    return table;
}

// The codes without the form's number that the search button and the date panel keep.
const std::vector<TrapSite> kSearchAndDatesOfOtherScreens{{"BTPESQUISAR_Click", "T124010"},
                                                          {"CMBFILTRO_Click", "T336050"},
                                                          {"CMBDATA_Click", "T336058"},
                                                          {"CMBORDENAR_KeyPress", "T336059"}};
// The date panel of the members that number it as their own.
const std::vector<TrapSite> kOwnDates{
    {"CMBFILTRO_Click", "00050"}, {"CMBDATA_Click", "00058"}, {"CMBORDENAR_KeyPress", "00059"}};
// The search panel's names as the register of blocks E, G and B stores them, trailing blanks and all.
const std::vector<TrapSite> kSearchNamesWithBlanks{
    {"CMBAAMM_Click", "00037", "CMBAAMM_Click "},
    {"CMBTIPO_MOVE_Click", "00037", "CMBTIPO_MOVE_Click "},
    {"LBLMCSTCODIGO_Click", "00003", "LBLMCSTCODIGO_Click "},
    {"LBLMTLDF_Click", "00005", "LBLMTLDF_Click "},
    {"LBLMTpNf_Click", "00025", "LBLMTpNf_Click "},
    {"MSKDATAFIM_KeyPress", "00004", "MSKDATAFIM_KeyPress "},
    {"LBLINICIO_Click", "00022", "LBLINICIO_Click "},
    {"CARREGAR_GRIDESTOQUE_MVESTQ", "00014", "CARREGAR_GRIDESTOQUE_MVESTQ "}};
const TrapSite kCopyToK200{"ESCRITURAR_ESTOQUE_K200", "00048", "GRAVAR_ESTOQUE_ESCRITURADO_K200"};

std::vector<TrapSite> operator+(std::vector<TrapSite> a, const std::vector<TrapSite>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const TrapTable& blockKTraps() {
    static const TrapTable t =
        familyTraps()
            .with({{"CARREGAR_COMBO_TIPO_TLF", "00037", "CARREGAR_IDtTLF"},
                   {"ESCRITURAR_ESTOQUE_K200", "00048", "ESCRITURAR_ESTOQUE_K200"},
                   {"AJUSTAR_GRIDDADOS_MVESTQ", "00013", "AJUSTAR_GRIDDADOS"},
                   {"AJUSTAR_GRIDESTOQUE_MVESTQ_ENTRADA", "00013", "AJUSTAR_GRIDENTRADA"},
                   {"AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA", "00013", "AJUSTAR_GRIDESTOQUE_MVESTQ_SAIDA "},
                   // The movement list and the three item grids share one loader's name.
                   {"CARREGAR_GRIDESTOQUE_MVESTQ", "00014", "CARREGAR_GRIDESTOQUE_MVESTQ "},
                   {"CARREGAR_GRIDESTOQUE_MVESTQ_ENTRADA", "00014", "CARREGAR_GRIDESTOQUE_MVESTQ "},
                   {"CARREGAR_GRIDESTOQUE_MVESTQ_SAIDA", "00014", "CARREGAR_GRIDESTOQUE_MVESTQ "},
                   {"CARREGAR_GRIDESTOQUE_MVESTQ_TRANSF", "00014", "CARREGAR_GRIDESTOQUE_MVESTQ "}})
            .prefixed("Y-0581-")
            .with(kSearchAndDatesOfOtherScreens +
                  std::vector<TrapSite>{{"CMBORDENAR_KeyPress", "T336059", "CMBORDENAR_Click"},
                                        {"BTEXCEL_Click", "S711153"}});
    return t;
}

const TrapTable& block0Traps() {
    static const TrapTable t = familyTraps()
                                   .with({{"GRIDDADOS_Click", "00014"},
                                          {"BTPESQUISAR_Click", "00015"},
                                          {"CMBAAMMEstq_Click", "00017"},
                                          {"CARREGAR_GRIDSPED_BLOCO_0200", "00011"},
                                          {"CARREGAR_GRIDSPED_BLOCO_0400", "00012"}})
                                   .prefixed("Y-0397-");
    return t;
}

const TrapTable& blockHTraps() {
    static const TrapTable t =
        familyTraps()
            .with({{"BTPESQUISAR_Click", "00015"},
                   {"BTIVTARIO_Click", "00016"},
                   {"CMBARQUIVO_Click", "00018"},
                   {"CMBANO_Click", "00019"},
                   {"CARREGAR_GRIDINVENTARIO", "00021"},
                   {"GERAR_BLOCOH", "00022"},
                   {"MSKDT_IVTARIO_LostFocus", "00023"}})
            .prefixed("Y-0578-")
            .with({{"BTEXCEL_Click", "S711153"}, {"CMBMOTIVO_INVENTARIO_Click", "S711153"}});
    return t;
}

}  // namespace

const BlockProfile& blockKProfile() {
    static const BlockProfile p = [] {
        BlockProfile m{
            "SPED_FRMBLOCOK",
            "SPED FISCAL-ICMS IPI  - BLOCO K",
            "BLOCOK SPEDF",
            581,
            blockKTraps(),
            "SPED EFD ICMS IPI -BLOCO K",
            'K',
            {{"K001", "Abertura do Bloco K", "1", "1"},
             {"K100", "Período de Apuração do ICMS/IPI", "2", "V"},
             {"K200", "Estoque Escriturado", "3", "1:N"},
             {"K210", "Desmontagem de mercadorias – Item de Origem", "3", "1:N"},
             {"K215", "Desmontagem de mercadorias – Item de Destino", "4", "1:N"},
             {"K220", "Outras Movimentações Internas entre Mercadorias", "3", "1:N"},
             {"K230", "Itens Produzidos", "3", "1:N"},
             {"K235", "Insumos Consumidos", "4", "1:N"},
             {"K250", "Industrialização Efetuada por Terceiros – Itens Produzidos", "3", "1:N"},
             {"K255", "Industrialização em Terceiros – Insumos Consumidos", "4", "1:N"},
             {"K260", "Reprocessamento/Reparo de Produto/Insumo", "3", "1:N"},
             {"K265", "Reprocessamento/Reparo – Mercadorias Consumidas e/ou Retornadas", "4", "1:N"},
             {"K270", "Correção de Apontamento dos Registros  K210, K220, K230, K250 e K260", "3", "1:N"},
             {"K275",
              "Correção de Apontamento e Retorno de Insumos dos Registros K215, K220, K235, K255 e K265", "4",
              "1:N"},
             {"K280", "Correção de Apontamento – Estoque Escriturado", "3", "1:N"},
             {"K290", "Produção Conjunta – Ordem de Produção", "3", "1:N"},
             {"K291", "Produção Conjunta – Itens Produzidos", "4", "1:N"},
             {"K292", "Produção Conjunta – Insumos Consumidos", "4", "1:N"},
             {"K300", "Produção Conjunta – Industrialização Efetuada por Terceiros", "3", "1:N"},
             {"K301", "Produção Conjunta – Industrialização Efetuada por Terceiros – Itens Produzidos", "4",
              "1:N"},
             {"K302", "Produção Conjunta – Industrialização Efetuada por Terceiros – Insumos Consumidos", "4",
              "1:N"},
             {"K990", "Encerramento do Bloco K", "1", "1"}},
            {{4416, "INFORMAR"}, {4415, "OBTER"}},
            nullptr,
            {{"INICIAR", -1, "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA"},
             {"INFORMAR", 0, "INFORME OS DADOS DA PESQUISA E TECLE PESQUISAR"},
             {"OBTER", 6, "SELECIONE A OPÇÃO QUE DESEJA PARA OBTER O ARQUIVO"}},
            "Selecione a opção ,para obter os Dados ,Certifique se que a Escrita Fiscal Esteja Lançado "
            "Corretamente,Antes "
            "de Gerar o Arquivo ,que sera Utilizado na Emissao do SPED FISCAL",
            {{"Busca e Pesquisa", Panel::Search},
             {"Estq Escriturado", Panel::None},
             {"BLOCO K200", Panel::Result},
             {"Entrada Estoque", Panel::Entry},
             {"Saida Estoque", Panel::Exit},
             {"Transferencia", Panel::Transfer},
             {"Gerar Dados", Panel::Stock}},
            "BTOBTERESTOQUE",
            "Estoque Escriturado",
            "INICIAR",
            {4416},
            {periodEndDtEst},
            {QStringLiteral("10% - COLETANDO DADOS DO SISTEMA - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K"),
             QStringLiteral("40% - INICIO DA GERAÇÃO DO ESTOQUE ESCRITURADO - INICIANDO A GERAÇÃO DO ARQUIVO "
                            "DO BLOCO K"),
             QStringLiteral(
                 "60% - CARREGANDO A GRID COM OS DADOS - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K"),
             QStringLiteral("99% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K")},
            4415,
            "BLOCOK_K200",
            "BLOCOK_0200",
            blockKProcedures().fillLists,
            blockKProcedures().search,
            blockKProcedures().action,
            blockKProcedures().writer,
            false,
        };
        // Block K totals its item grids.
        m.itemTotals = true;
        return m;
    }();
    return p;
}

const BlockProfile& block0Profile() {
    static const BlockProfile p = [] {
        BlockProfile m{
            "SPED_FRMBLOCO0",
            "SPED FISCAL-ICMS IPI  - BLOCO 0",
            "BLOCO0 SPEDF",
            397,
            block0Traps(),
            "SPED EFD ICMS IPI -BLOCO 0",
            '0',
            {{"0000", "Abertura do Arquivo Digital e Identificação da entidade", "0", "1"},
             {"0001", "Abertura do Bloco 0", "1", "1"},
             {"0005", "Dados Complementares da entidade", "2", "1"},
             {"0015", "Dados do Contribuinte Substituto ou Responsável pelo ICMS Destino", "2", "V"},
             {"0100", "Dados do Contabilista", "2", "1"},
             {"0150", "Tabela de Cadastro do Participante", "2", "V"},
             {"0175", "Alteração da Tabela de Cadastro de Participante", "3", "1:N"},
             {"0190", "Identificação das unidades de medida", "2", "V"},
             {"0200", "Tabela de Identificação do Item (Produtos e Serviços)", "2", "V"},
             {"0205", "Alteração do Item", "3", "1:N"},
             {"0206", "Código de produto conforme Tabela ANP", "3", "1:1"},
             {"0210", "Consumo Específico Padronizado", "3", "1:N"},
             {"0220", "Fatores de Conversão de Unidades", "3", "1:N"},
             {"0300", "Cadastro de bens ou componentes do Ativo Imobilizado", "2", "V"},
             {"0305", "Informação sobre a Utilização do Bem", "3", "1:1"},
             {"0400", "Tabela de Natureza da Operação/ Prestação", "2", "V"},
             {"0450", "Tabela de Informação Complementar do documento fiscal", "2", "V"},
             {"0460", "Tabela de Observações do Lançamento Fiscal", "2", "V"},
             {"0500", "Plano de contas contábeis", "2", "V"},
             {"0600", "Centro de custos", "2", "V"},
             {"0990", "Encerramento do Bloco 0", "1", "1"}},
            {{4401, "INFORMAR"}},
            "OBTER",
            {{"INICIAR", -1, "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA"},
             {"INFORMAR", 0, "INFORME OS DADOS DA PESQUISA E TECLE PESQUISAR"},
             {"OBTER", 6, "SELECIONE A OPÇÃO QUE DESEJA PARA OBTER O ARQUIVO"}},
            "Selecione o Periodo de Apuração Escrita Fiscal ,Que Deseja obter os Arquivos",
            {{"Entidade", Panel::None},
             {"Contador", Panel::None},
             {"Bloco 0200", Panel::Result},
             {"Participante", Panel::None},
             {"Plano de Conta", Panel::None},
             {"Ativo", Panel::None},
             {"Gerar Dados", Panel::Period},
             {"Tab 7", Panel::None},
             {"Tab 8", Panel::None}},
            nullptr,
            nullptr,
            "OBTER",
            {},
            {periodEndDtEst},
            {},
            4403,
            "BLOCO0_0200",
            "BLOCOK_0200",
            block0Procedures().fillLists,
            block0Procedures().search,
            block0Procedures().action,
            block0Procedures().writer,
            false,
        };
        // The spreadsheet keeps block K's title; its file is named after block 0's register.
        m.sheetFileName = [](const BlockScreen& s) {
            return s.LBLPSE == QLatin1String("4406") ? QStringLiteral("BLOCO0_0400")
                                                     : QStringLiteral("BLOCO0_0200");
        };
        return m;
    }();
    return p;
}

const BlockProfile& blockHProfile() {
    static const BlockProfile p{
        "SPED_FRMBLOCOH",
        "SPED FISCAL-ICMS IPI  - BLOCO H",
        "BLOCOH SPEDF",
        578,
        blockHTraps(),
        "SPED EFD ICMS IPI -BLOCO H",
        'H',
        {{"H001", "Abertura do Bloco H", "1", "1"},
         {"H05", "TOTAIS DO INVENTÁRIO", "2", "1:N"},
         {"H010", "INVENTÁRIO", "3", "1:N"},
         {"H020", "INFORMAÇÃO COMPLEMENTAR", "3", "1:N"},
         {"H990", "Encerramento do Bloco H", "1", "1"}},
        {{4425, "INFORMAR"}, {4415, "OBTER"}},
        nullptr,
        {{"INICIAR", -1, "SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA"},
         {"INFORMAR", 0, "SELECIONE AS OPÇOES E SIGA A TELA DE AJUDA", true}},
        nullptr,
        {{"Gerar Dados", Panel::Inventory},
         {"BLOCO H005", Panel::None},
         {"BLOCO H010", Panel::Result},
         {"BLOCO H020", Panel::None}},
        "BTIVTARIO",
        "IVTO",
        "INFORMAR",
        {},
        {periodEndDtEst},
        {QStringLiteral("10% - COLETANDO DADOS DO SISTEMA - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H"),
         QStringLiteral(
             "40% - INICIO DA GERAÇÃO DO ESTOQUE ESCRITURADO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H"),
         QStringLiteral("60% - CARREGANDO A GRID COM OS DADOS - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H"),
         QStringLiteral("99% - BLOCO H -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H")},
        0,
        "BLOCOH_IVTARIO",
        "BLOCOH_0010",
        blockHProcedures().fillLists,
        blockHProcedures().search,
        blockHProcedures().action,
        blockHProcedures().writer,
        false,
    };
    return p;
}

namespace {

struct Identity {
    const char* screenName;
    const char* caption;
    const char* tag;
    int formCode;
    const char* legendTitle;
};

// Block K under another identity: the rebuild picks a method and dates each row with its source
// row's own date. `reduced`: the search only checks, the copy shows nothing, so there is no grid,
// extract or export.
BlockProfile blockKUnder(const Identity& id, std::vector<qint64> searchSteps, bool reduced, TrapTable traps,
                         const char* tlfBox) {
    BlockProfile p = blockKProfile();
    p.screenName = id.screenName;
    p.caption = id.caption;
    p.identityTag = id.tag;
    p.formCode = id.formCode;
    p.legendTitle = id.legendTitle;
    p.searchSteps = std::move(searchSteps);
    // The step that consults the movements opens the search panel as the step that searches them
    // does: chosen first, it would otherwise leave the step box empty and show nothing.
    p.steps.push_back({262, "INFORMAR"});
    p.k200Date = {periodEndDtEst, true};
    p.methodList = true;
    // Their extract proposes the name of the spreadsheet, not block K's own.
    p.defaultFileName = "BLOCOK_0200";
    p.traps = std::move(traps);
    p.tlfBox = tlfBox;
    // The item grids' totals are block K's own; block 1 keeps them as well.
    p.itemTotals = false;
    if (reduced) {
        for (auto& tab : p.tabs)
            if (tab.second != Panel::Search && tab.second != Panel::Stock) tab.second = Panel::None;
        p.search = nullptr;
        p.writer = nullptr;
        // No grid to load: the rebuild goes from the copy to its success.
        p.waitTexts.removeIf(
            [](const QString& t) { return t.contains(QStringLiteral("CARREGANDO A GRID")); });
    }
    return p;
}

}  // namespace

const BlockProfile& blockEProfile() {
    static const BlockProfile p = blockKUnder(
        {"SPED_FRMBLOCOE", "SPED FISCAL-ICMS IPI  - BLOCO E", "BLOCOE SPEDF", 402,
         "SPED EFD ICMS IPI -BLOCO E"},
        {4416, 262}, false,
        familyTraps()
            .with(kSearchNamesWithBlanks +
                  std::vector<TrapSite>{{"ESCRITURAR_ESTOQUE_K200", "00048", "GRAVAR_SPEDF_BLOCOK_K200"}})
            .prefixed("Y-0402-")
            .with(kSearchAndDatesOfOtherScreens),
        "CMBTipo_TLF");
    return p;
}

const BlockProfile& blockGProfile() {
    static const BlockProfile p = [] {
        BlockProfile m = blockKUnder(
            {"SPED_FRMBLOCOG", "SPED FISCAL-ICMS IPI  - BLOCO G", "BLOCOK SPEDG", 406,
             "SPED EFD ICMS IPI -BLOCO G"},
            {4416, 262}, false,
            familyTraps()
                .with(kSearchNamesWithBlanks + std::vector<TrapSite>{kCopyToK200})
                .prefixed("Y-0406-")
                .with(kSearchAndDatesOfOtherScreens + std::vector<TrapSite>{{"BTEXCEL_Click", "S711153"}}),
            "CMBTipo_TLF");
        // A changed filter hides every result tab of the last search.
        m.refreshHidesExitAndTransfer = true;
        return m;
    }();
    return p;
}

const BlockProfile& block1Profile() {
    static const BlockProfile p = [] {
        BlockProfile m =
            blockKUnder({"SPED_FRMBLOCO1", "SPED FISCAL-ICMS IPI  - BLOCO1", "BLOCO1 SPEDF", 398,
                         "SPED EFD ICMS IPI -BLOCO 1"},
                        {4416}, false,
                        familyTraps()
                            .with(kOwnDates + std::vector<TrapSite>{kCopyToK200,
                                                                    {"BtSalvar_TXT_Click", "00103"},
                                                                    {"BTCANCELAR_TXT_Click", "00101"}})
                            .prefixed("Y-0398-")
                            .with({{"BTPESQUISAR_Click", "T124010"}}),
                        "CMBTIPO_TLF");
        // A changed filter hides every result tab of the last search.
        m.refreshHidesExitAndTransfer = true;
        m.itemTotals = true;
        return m;
    }();
    return p;
}

const BlockProfile& block9Profile() {
    static const BlockProfile p =
        blockKUnder({"SPED_FRMBLOCO9", "SPED FISCAL-ICMS IPI  - BLOCO K", "BLOCO9 SPEDF", 579,
                     "SPED EFD ICMS IPI -BLOCO 9"},
                    {4416, 262}, false,
                    familyTraps()
                        .with(kOwnDates +
                              std::vector<TrapSite>{
                                  kCopyToK200,
                                  {"BTPESQUISAR_Click", "00010"},
                                  {"AJUSTAR_GRIDDADOS_MVESTQ", "00013", "AJUSTAR_GRIDDADOS"},
                                  {"CARREGAR_GRIDESTOQUE_MVESTQ", "00014", "CARREGAR_GRIDESTOQUE_MVESTQ "}})
                        .prefixed("Y-0579-"),
                    "CMBTipo_TLF");
    return p;
}

namespace {
// B's names as its error register stores them, trailing blanks and all; C and D store B's names.
const std::vector<TrapSite> kBlockBNames =
    kSearchNamesWithBlanks +
    std::vector<TrapSite>{{"CMBLDF_Click", "00078", "CMBLDF_Click "},
                          {"CMBTIPONF_Click", "00083", "CMBTIPONF_Click "},
                          {"LBLMIDTLTDF_Click", "00078", "LBLMIDTLTDF_Click "},
                          {"CMBTIPO_TLF_Click", "00078", "CMBTipo_TLF_Click"},
                          {"CMBAAMMEstq_Click", "00037", "CMBAAMMEstq_Click  "},
                          {"BTOBTERESTOQUE_Click", "00037", "BTOBTERESTOQUE_Click "},
                          {"CMBARQUIVO_Click", "00037", "CMBARQUIVO_Click "},
                          {"ESCRITURAR_ESTOQUE_K200", "00048", "ESCRITURAR_ESTOQUE_VDA"}};
}  // namespace

const BlockProfile& blockBProfile() {
    static const BlockProfile p = blockKUnder(
        {"SPED_FRMBLOCOB", "SPED FISCAL-ICMS IPI  - BLOCO B", "BLOCOK SPEDF", 399,
         "SPED EFD ICMS IPI -BLOCO B"},
        {}, true,
        familyTraps()
            .with(kBlockBNames)
            .prefixed("Y-0399-")
            .with(kSearchAndDatesOfOtherScreens + std::vector<TrapSite>{{"BTAJUDA_Click", "Y-0675-00100"},
                                                                        {"BtCancelar_Click", "Y-0675-00101"},
                                                                        {"BTSAIR_Click", "Y-0675-00102"}}),
        "CMBTipo_TLF");
    return p;
}

const BlockProfile& blockCProfile() {
    static const BlockProfile p = blockKUnder(
        {"SPED_FRMBLOCOC", "SPED FISCAL-ICMS IPI  - BLOCO C", "BLOCOK SPEDF", 400,
         "SPED EFD ICMS IPI -BLOCO C"},
        {}, true,
        familyTraps()
            .with(kBlockBNames + kOwnDates + std::vector<TrapSite>{{"BTPESQUISAR_Click", "00010"}})
            .prefixed("Y-0400-"),
        "CMBTipo_TLF");
    return p;
}

const BlockProfile& blockDProfile() {
    static const BlockProfile p =
        blockKUnder({"SPED_FRMBLOCOD", "SPED FISCAL-ICMS IPI  - BLOCO D", "BLOCOK SPEDF", 401,
                     "SPED EFD ICMS IPI -BLOCO D"},
                    {}, true,
                    familyTraps()
                        .with(kBlockBNames + kOwnDates + std::vector<TrapSite>{{"BTSAIR_Click", "00103"}})
                        .prefixed("Y-0401-")
                        .with({{"BTPESQUISAR_Click", "T124010"}}),
                    "CMBTipo_TLF");
    return p;
}

void registerBlockScreens(ScreenHost& host) {
    for (const BlockProfile* p :
         {&blockKProfile(), &block0Profile(), &blockHProfile(), &blockEProfile(), &blockGProfile(),
          &block1Profile(), &block9Profile(), &blockBProfile(), &blockCProfile(), &blockDProfile()})
        host.add(QString::fromLatin1(p->screenName), [p] { return new BlockScreen(*p); });
}

}  // namespace vel::sped::blocks
