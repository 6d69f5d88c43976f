// The members of the block-screen family: each is its profile, data and the member's own
// procedures (block_members.cpp); the screen class is the family's.
#include <list>

#include "common/ui/screen_host.h"
#include "sped/blocks/block_members.h"
#include "sped/blocks/block_profile.h"
#include "sped/blocks/block_screen.h"

namespace vel::sped::blocks {

const BlockProfile& blockKProfile() {
    static const BlockProfile p{
        "SPED_FRMBLOCOK",
        "SPED FISCAL-ICMS IPI  - BLOCO K",
        "BLOCOK SPEDF",
        581,
        "Y-0581-",
        {{"BTPESQUISAR_Click", "T124010"}, {"BTEXCEL_Click", "S711153"}},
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
         {"K275", "Correção de Apontamento e Retorno de Insumos dos Registros K215, K220, K235, K255 e K265",
          "4", "1:N"},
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
         QStringLiteral(
             "40% - INICIO DA GERAÇÃO DO ESTOQUE ESCRITURADO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K"),
         QStringLiteral("60% - CARREGANDO A GRID COM OS DADOS - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K"),
         QStringLiteral("99% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K")},
        4415,
        "BLOCOK_K200",
        "BLOCOK_0200",
        blockKProcedures().fillLists,
        blockKProcedures().search,
        blockKProcedures().action,
        blockKProcedures().writer,
        false,
        "ESCRITURAR_ESTOQUE_K200",
        "00019",
        {},
    };
    return p;
}

const BlockProfile& block0Profile() {
    static const BlockProfile p{
        "SPED_FRMBLOCO0",
        "SPED FISCAL-ICMS IPI  - BLOCO 0",
        "BLOCO0 SPEDF",
        397,
        "Y-0397-",
        {{"GRIDDADOS_Click", "Y-0397-00014"}},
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
        "ESCRITURAR_ESTOQUE_K200",
        "00019",
        {},
    };
    return p;
}

const BlockProfile& blockHProfile() {
    static const BlockProfile p{
        "SPED_FRMBLOCOH",
        "SPED FISCAL-ICMS IPI  - BLOCO H",
        "BLOCOH SPEDF",
        578,
        "Y-0578-",
        {{"BTEXCEL_Click", "S711153"}},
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
        "ESCRITURAR_ESTOQUE_K200",
        "00019",
        {},
    };
    return p;
}

namespace {

// A code made of the member's prefix and a sequence, kept for the life of the program as the
// profiles are.
const char* prefixed(const char* prefix, const char* sequence) {
    static std::list<QByteArray> pool;
    return pool.emplace_back(QByteArray(prefix) + sequence).constData();
}

struct Identity {
    const char* screenName;
    const char* caption;
    const char* tag;
    int formCode;
    const char* prefix;
    const char* legendTitle;
};

// Block K under another identity: the rebuild picks a method and dates each row with its source
// row's own date. `reduced`: the search only checks, the copy shows nothing, so there is no grid,
// extract or export.
BlockProfile blockKUnder(const Identity& id, std::vector<qint64> searchSteps, const char* copyRoutine,
                         WaitPlan wait, bool reduced, std::vector<LocationCode> ownCodes) {
    BlockProfile p = blockKProfile();
    p.screenName = id.screenName;
    p.caption = id.caption;
    p.identityTag = id.tag;
    p.formCode = id.formCode;
    p.locationPrefix = id.prefix;
    p.legendTitle = id.legendTitle;
    p.searchSteps = std::move(searchSteps);
    p.k200Date = {periodEndDtEst, true};
    p.methodList = true;
    // Their extract proposes the name of the spreadsheet, not block K's own.
    p.defaultFileName = "BLOCOK_0200";
    p.copyRoutine = copyRoutine;
    p.copySequence = "00048";
    p.wait = wait;
    // The family's codes of the method, period, table and rebuild procedures and of the extract.
    p.locationCodes = {{"CMBOBTER_Click", prefixed(id.prefix, "00014")},
                       {"CMBAAMMEstq_Click", prefixed(id.prefix, "00037")},
                       {"CMBARQUIVO_Click", prefixed(id.prefix, "00037")},
                       {"BTOBTERESTOQUE_Click", prefixed(id.prefix, "00037")},
                       {"CONSISTE", prefixed(id.prefix, "00007")},
                       {"BTPESQUISAR_Click", "T124010"},
                       {"CMBFILTRO_Click", "T336050"},
                       {"CMBDATA_Click", "T336058"}};
    if (!reduced) {
        for (LocationCode c : {LocationCode{"BTGERARTXT_Click", prefixed(id.prefix, "00083")},
                               LocationCode{"BtSalvar_TXT_Click", prefixed(id.prefix, "00083")},
                               LocationCode{"BTCANCELAR_TXT_Click", prefixed(id.prefix, "00083")},
                               LocationCode{"DIRARQUIVOSPED_Change", prefixed(id.prefix, "00005")},
                               LocationCode{"GERAR_ARQUIVOTXT", prefixed(id.prefix, "00047")},
                               LocationCode{"BTEXCEL_Click", prefixed(id.prefix, "00153")}})
            p.locationCodes.push_back(c);
    }
    // The member's own codes come first, so they win over the family's.
    ownCodes.insert(ownCodes.end(), p.locationCodes.begin(), p.locationCodes.end());
    p.locationCodes = std::move(ownCodes);
    if (reduced) {
        for (auto& tab : p.tabs)
            if (tab.second != Panel::Search && tab.second != Panel::Stock) tab.second = Panel::None;
        p.search = nullptr;
        p.writer = nullptr;
    }
    return p;
}

// Each showing of B and C: the window as loaded, then 10, 40 and 60 %, the bar at 20; D one fewer.
constexpr WaitPlan kLoadedFirst{false, 20, 4};

}  // namespace

const BlockProfile& blockEProfile() {
    static const BlockProfile p = blockKUnder({"SPED_FRMBLOCOE", "SPED FISCAL-ICMS IPI  - BLOCO E",
                                               "BLOCOE SPEDF", 402, "Y-0402-", "SPED EFD ICMS IPI -BLOCO E"},
                                              {262}, "GRAVAR_SPEDF_BLOCOK_K200", {true, 20, 4}, false, {});
    return p;
}

const BlockProfile& blockGProfile() {
    static const BlockProfile p = blockKUnder({"SPED_FRMBLOCOG", "SPED FISCAL-ICMS IPI  - BLOCO G",
                                               "BLOCOK SPEDG", 406, "Y-0406-", "SPED EFD ICMS IPI -BLOCO G"},
                                              {262}, "GRAVAR_ESTOQUE_ESCRITURADO_K200", {true, 0, 4}, false,
                                              {{"BTEXCEL_Click", "S711153"}});
    return p;
}

const BlockProfile& block1Profile() {
    static const BlockProfile p =
        blockKUnder({"SPED_FRMBLOCO1", "SPED FISCAL-ICMS IPI  - BLOCO1", "BLOCO1 SPEDF", 398, "Y-0398-",
                     "SPED EFD ICMS IPI -BLOCO 1"},
                    {4416}, "GRAVAR_ESTOQUE_ESCRITURADO_K200", {true, 0, 4}, false,
                    {{"BtSalvar_TXT_Click", "Y-0398-00103"}, {"BTCANCELAR_TXT_Click", "Y-0398-00101"}});
    return p;
}

const BlockProfile& block9Profile() {
    static const BlockProfile p =
        blockKUnder({"SPED_FRMBLOCO9", "SPED FISCAL-ICMS IPI  - BLOCO K", "BLOCO9 SPEDF", 579, "Y-0579-",
                     "SPED EFD ICMS IPI -BLOCO 9"},
                    {4416, 262}, "GRAVAR_ESTOQUE_ESCRITURADO_K200", kLoadedFirst, false, {});
    return p;
}

namespace {
// B's names as its error register stores them, trailing blanks and all.
std::vector<LocationCode> blockBStoredNames(const char* prefix) {
    return {{"CMBAAMMEstq_Click", prefixed(prefix, "00037"), "CMBAAMMEstq_Click  "},
            {"BTOBTERESTOQUE_Click", prefixed(prefix, "00037"), "BTOBTERESTOQUE_Click "},
            {"CMBARQUIVO_Click", prefixed(prefix, "00037"), "CMBARQUIVO_Click "}};
}
std::vector<LocationCode> with(std::vector<LocationCode> a, std::initializer_list<LocationCode> b) {
    a.insert(a.begin(), b.begin(), b.end());
    return a;
}
}  // namespace

const BlockProfile& blockBProfile() {
    static const BlockProfile p =
        blockKUnder({"SPED_FRMBLOCOB", "SPED FISCAL-ICMS IPI  - BLOCO B", "BLOCOK SPEDF", 399, "Y-0399-",
                     "SPED EFD ICMS IPI -BLOCO B"},
                    {}, "ESCRITURAR_ESTOQUE_VDA", kLoadedFirst, true,
                    with(blockBStoredNames("Y-0399-"), {{"BTAJUDA_Click", "Y-0675-00100"},
                                                        {"BtCancelar_Click", "Y-0675-00101"},
                                                        {"BTSAIR_Click", "Y-0675-00102"},
                                                        {"CMBFILTRO_Click", "T336050"},
                                                        {"CMBDATA_Click", "T336058"},
                                                        {"CMBORDENAR_KeyPress", "T336059"}}));
    return p;
}

const BlockProfile& blockCProfile() {
    static const BlockProfile p =
        blockKUnder({"SPED_FRMBLOCOC", "SPED FISCAL-ICMS IPI  - BLOCO C", "BLOCOK SPEDF", 400, "Y-0400-",
                     "SPED EFD ICMS IPI -BLOCO C"},
                    {}, "ESCRITURAR_ESTOQUE_VDA", kLoadedFirst, true,
                    with(blockBStoredNames("Y-0400-"), {{"BTPESQUISAR_Click", "Y-0400-00010"},
                                                        {"CMBFILTRO_Click", "Y-0400-00050"},
                                                        {"CMBDATA_Click", "Y-0400-00058"},
                                                        {"CMBORDENAR_KeyPress", "Y-0400-00059"}}));
    return p;
}

const BlockProfile& blockDProfile() {
    static const BlockProfile p =
        blockKUnder({"SPED_FRMBLOCOD", "SPED FISCAL-ICMS IPI  - BLOCO D", "BLOCOK SPEDF", 401, "Y-0401-",
                     "SPED EFD ICMS IPI -BLOCO D"},
                    {}, "ESCRITURAR_ESTOQUE_VDA", {false, 20, 3}, true,
                    with(blockBStoredNames("Y-0401-"), {{"BTSAIR_Click", "Y-0401-00103"},
                                                        {"CMBFILTRO_Click", "Y-0401-00050"},
                                                        {"CMBDATA_Click", "Y-0401-00058"},
                                                        {"CMBORDENAR_KeyPress", "Y-0401-00059"}}));
    return p;
}

void registerBlockScreens(ScreenHost& host) {
    for (const BlockProfile* p :
         {&blockKProfile(), &block0Profile(), &blockHProfile(), &blockEProfile(), &blockGProfile(),
          &block1Profile(), &block9Profile(), &blockBProfile(), &blockCProfile(), &blockDProfile()})
        host.add(QString::fromLatin1(p->screenName), [p] { return new BlockScreen(*p); });
}

}  // namespace vel::sped::blocks
