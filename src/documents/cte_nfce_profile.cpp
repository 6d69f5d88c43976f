#include "documents/cte_nfce_profile.h"

#include <algorithm>
#include <initializer_list>

namespace vel::documents {

namespace {

// How a member spells the labels the header shares with its siblings, and where they sit.
struct Spelling {
    const char* series;       // LBLSERIE_NF or LBLSERIE
    const char* prenoteName;  // LBLTIPO_PRENOTA or LBLNOME_PRENOTA
    const char* freight;      // LBLMODFRETE or LBLModFrete
    const char* partyCode;    // LBLCRS or LBLcRS
    const char* headOffice;   // LBLCMZ or LBLcMZ
    const char* bookFrame;    // the frame of the fiscal-book data
    const char* dateColumn;   // DT_NFe or DT_DF
    ReceiptRule receipt;
};

const std::vector<CodeName>& issuerMap() {
    static const std::vector<CodeName> m{{"0", "0- Emissão própria"}, {"1", "1- Terceiros"}};
    return m;
}
const std::vector<CodeName>& printMap() {
    static const std::vector<CodeName> m{
        {"0", "0-SEM GERAÇÃO DANFE"},  {"1", "1-RETRATO"},    {"2", "2-PAISSAGEM"},
        {"3", "3-DANFE SIMPLIFICADO"}, {"4", "4-DANFE NFCe"}, {"5", "5-DANFE NFCe C/MSG ELETRONICA"}};
    return m;
}
const std::vector<CodeName>& emissionMap() {
    static const std::vector<CodeName> m{{"1", "1-normal"}, {"2", "2-contigencia"}};
    return m;
}
const std::vector<CodeName>& finalMap() {
    static const std::vector<CodeName> m{{"0", "0-Normal"}, {"1", "1-CONSUMIDOR FINAL"}};
    return m;
}
const std::vector<CodeName>& processMap() {
    static const std::vector<CodeName> m{
        {"0", "EMISSAO DA NFE COM APLICATIVO DO CONTRIBUINTE"},
        {"1", "ENISSAO DA NFE AVULSA PELO FISCO"},
        {"2", "EMISSÃO DE NFe AVULSA PELO CONTRIBUINTE COM SEU CERTIFICADO DIGITAL ATRAVES SITE FISCO"},
        {"3", "EMISSAO DA NFE AVULSA PELO CONTRIBUINTE COM APLICATIVO FORNECIDO PELO FISCO"}};
    return m;
}

const char* const NFE = "FRADADOSNFe_NFe";
const char* const PRE = "FRAPRENOTA_PRENOTAFISCAL";
const char* const RMX = "FRAPRENOTA_RMX";
const char* const DEST = "FRADESTINATARIO";
const char* const TOT = "FRAFISCAL";
const char* const AD = "FRADADOSAD";

Field text(const char* frame, const char* label, const char* column) {
    return Field{FieldFill::Text, frame, label, column};
}
// A code and its name: a Null code empties both.
Field pair(const char* frame, const char* label, const char* column, const char* nameLabel,
           const char* nameColumn, const char* nameFrame = nullptr) {
    return Field{
        FieldFill::Chain, frame, label, column, {text(nameFrame ? nameFrame : frame, nameLabel, nameColumn)}};
}
Field mapped(FieldFill fill, const char* frame, const char* label, const char* column, const char* textLabel,
             const std::vector<CodeName>& map, const char* other = nullptr) {
    Field f{fill, frame, label, column};
    f.textLabel = textLabel;
    f.map = map;
    f.other = other;
    return f;
}
Field environment(const char* frame) {
    return mapped(FieldFill::MapNumber, frame, "LBLtpAmb", "tpAmb", "LBLAMBIENTE", {{"1", " 1-PRODUÇÃO"}},
                  " 2-HOMOLOGAÇÃO");
}
Field shippingProtocol() {
    return Field{FieldFill::Chain,
                 RMX,
                 "LBLRMX",
                 "RMX",
                 {pair(RMX, "LBLIDtRMX", "IDtRMX", "LBLTIPO_RMX", "TIPO_RMX")}};
}

void addTotals(std::vector<Field>& h, const char* values) {
    const struct {
        const char* label;
        const char* column;
        bool inValues;
    } totals[] = {
        {"LBLvTotPROD", "vTotPROD", false},           {"LBLvTotNF", "vTotNF", false},
        {"LBLvTotFRETE", "vTotFRETE", true},          {"LBLvTotSEGURO", "vTotSEGURO", true},
        {"LBLvTotOUTROS", "vTotOUTROS", true},        {"LBLvTotDESC", "vTotDESC", true},
        {"LBLvTotBCICMS", "vTotBCICMS", false},       {"LBLvTotICMS", "vTotICMS", false},
        {"LBLvTotBCIST", "vTotBCIST", false},         {"LBLvTotIST", "vTotIST", true},
        {"LBLvTotICMSDESON", "vTotICMSDESON", false}, {"LBLvTotIPI", "vTotIPI", true},
        {"LBLvTotBCPIS", "vTotBCPis", false},         {"LBLvTotPIS", "vTotPis", false},
        {"LBLvTotPISST", "vTotPisST", false},         {"LBLvTotBCCOFINS", "vTotBCCofins", false},
        {"LBLvTotCOFINS", "vTotCofins", false},       {"LBLvTotCOFINSST", "vTotCofinsST", false},
        {"LBLvTotABTTRIB", "vTotABTTRIB", false},     {"LBLvTotTRIB", "vTotTRIB", false},
    };
    for (const auto& t : totals)
        h.push_back(Field{FieldFill::Amount, t.inValues ? values : TOT, t.label, t.column});
}

// The header of the CT-e and NFC-e members: one table, spelled per member.
std::vector<Field> documentHeader(const Spelling& s) {
    const char* lf = s.bookFrame;
    std::vector<Field> h{
        Field{FieldFill::Digits6, NFE, "LBLNR_DF", "NR_DF"},
        Field{FieldFill::Date, NFE, "LBLDT_DF", s.dateColumn},
        Field{FieldFill::Chain,
              lf,
              "LBLOFE",
              "OFE",
              {text(lf, "LBLOPERACAO_ESPECIFICA", "OPERACAO_ESPECIFICA"),
               pair(lf, "LBLIDtOFE", "IDtOFE", "LBLTIPO_OFE", "TIPO_OFE")}},
        text(NFE, "LBLtpNF", "tpNF"),
        mapped(FieldFill::MapText, lf, "LBLIDF_EM", "IDF_EM", "LBLIDENTIFICA_EMITENTE", issuerMap()),
        Field{FieldFill::Chain,
              lf,
              "LBLIDmDF",
              "IDmDF",
              {pair(NFE, "LBLMDF", "mDF", "LBLMODELO_FISCAL", "MODELO_FISCAL", lf)}},
        pair(lf, "LBLIDsitdf", "IDsitDF", "LBLSITUACAODOCFISCAL", "SIT_DOC"),
        text(NFE, s.series, "serie"),
        Field{FieldFill::Date, lf, "LBLDT_LDF", "DT_LDF"},
        Field{FieldFill::Date, lf, "LBLDT_VDF", "DT_VDF"},
        pair(PRE, "LBLCNOP", "CNOP", "LBLNATUREZA_OPERACAO", "NATUREZA_OPERACAO"),
        text(NFE, "LBLdhEmi", "dEmi"),
        Field{FieldFill::Date, lf, "LBLdSaiEnt", "dSaiEnt"},
        Field{FieldFill::Time, lf, "LBLhSaiEnt", "hSaiEnt"},
        mapped(FieldFill::MapNumber, NFE, "LBLtpImp", "tpImp", "LBLTIPO_IMPRESSAO", printMap()),
        mapped(FieldFill::MapText, NFE, "LBLtpEmis", "tpEmis", "CMBTIPODE_EMISSAONFe", emissionMap()),
        environment(NFE),
        pair(NFE, "LBLfinNFe", "finNFe", "LBLNOME_FINNFe", "NOME_FINNFe"),
        mapped(FieldFill::MapText, NFE, "LBLindFinal", "indFinal", "LBLINDICA_FINAL", finalMap()),
        pair(NFE, "LBLindPres", "indPres", "LBLINDICADOR_PRESENCA", "INDICADOR_PRESENCA"),
        mapped(FieldFill::MapNumber, NFE, "LBLprocEmi", "procEmi", "LBLPROCESSOEMISSNFE", processMap()),
        text(NFE, "LBLVERSAO", "verProc"),
        text(NFE, "LBLCHAVE", "CHAVE"),
        text(NFE, "LBLcDV", "cDV"),
        text(NFE, "LBLcNF", "cNF"),
        text(PRE, "LBLNR_FISCAL", "NR_FISCAL"),
        pair(PRE, "LBLPRNF", "PRNF", s.prenoteName, "NOME_PRENOTA"),
        shippingProtocol(),
        text(DEST, "LBLIDtRS", "IDtRS"),
        text(DEST, s.partyCode, "CRS"),
        text(DEST, s.headOffice, "CMZ"),
    };
    addTotals(h, "FRAFIN_VALORES");
    if (s.receipt != ReceiptRule::Never)
        h.push_back(Field{FieldFill::Receipt, "FRAFIN_VALORES", "LBLvRECEITA", "vRECEITA"});
    const char* tr = "FRAEXIBIR_TRANSPORTE_CTRLS";
    const char* carrier = "FRATRANSPORTADORA";
    h.push_back(pair(tr, s.freight, "ModFrete", "LBLMODALIDADE_FRETE", "MODALIDADE_FRETE"));
    h.push_back(pair(carrier, "LBLcFRETE", "cFRETE", "LBLNOME_FRETE", "NOME_FRETE"));
    h.push_back(pair(carrier, "LBLIDtCTRLS", "IDtCTRLS", "LBLTIPO_CTRLS", "TIPO_CTRLS"));
    h.push_back(pair(carrier, "LBLcTP", "cTP", "LBLTRANSPORTADORA", "TRANSPORTADORA"));
    h.push_back(Field{FieldFill::Chain,
                      "FRACOLETA",
                      nullptr,
                      "TTCM",
                      {text("FRACOLETA", "LBLTIPO_COLETA", "TIPO_COLETA")}});
    h.push_back(text(AD, "LBLinfAdFisco", "infAdFisco"));
    h.push_back(text(AD, "LBLinfAdCpl", "infAdCpl"));
    h.push_back(text("FRASTATUS_VELDRANO", "LBLSTATUS_VELDRANO", "STATUS"));
    h.push_back(text("FRASTATUS_VELDRANO", "LBLSPS", "SPS"));
    return h;
}

// The consultation screen's header: the own or the received NF-e with the names of its codes.
std::vector<Field> consultationHeader() {
    const char* fat = "FRAFATURAMENTO";
    const char* tr = "FRATRANSPORTE";
    const char* carrier = "FRATRANSPORTADORA";
    const char* box = "FRACARTA_TRANSP";
    std::vector<Field> h{
        Field{FieldFill::Chain, NFE, nullptr, "IDmDF", {text(NFE, "LBLMDF", "mDF")}},
        text(NFE, "LBLSERIE", "serie"),
        Field{FieldFill::Digits6, NFE, "LBLNR_DF", "NR_DF"},
        Field{FieldFill::Date, NFE, "LBLDT_DF", "DT_DF"},
        text(NFE, "LBLdhEmi", "dEmi"),
        text(NFE, "LBLVERSAO", "Versao"),
        text(NFE, "LBLverProc", "verProc"),
        mapped(FieldFill::MapText, NFE, "LBLtpNF", "tpNF", "LBLTIPO_NF",
               {{"0", "0-Entrada"}, {"1", "1-Saida"}}),
        environment(NFE),
        pair(NFE, "LBLindPres", "indPres", "LBLINDICADOR_PRESENCA", "INDICADOR_PRESENCA"),
        Field{FieldFill::Chain,
              NFE,
              "LBLtpEmis",
              "tpEmis",
              {Field{FieldFill::Text,
                     NFE,
                     "CMBTIPODE_EMISSAONFe",
                     "TIPODE_EMISSAONFe",
                     {},
                     nullptr,
                     {},
                     nullptr,
                     true}}},
        pair(NFE, "LBLtpImp", "tpImp", "LBLTIPO_IMPRESSAO", "TIPO_IMPRESSAO"),
        pair(NFE, "LBLfinNFe", "finNFe", "LBLNOME_FINNFe", "NOME_FINNFe"),
        pair(NFE, "LBLidDest", "idDest", "LBLDESTINO_OPERACAO", "DESTINO_OPERACAO"),
        mapped(FieldFill::MapText, NFE, "LBLindFinal", "indFinal", "LBLINDICA_FINAL", finalMap()),
        mapped(FieldFill::MapNumber, NFE, "LBLprocEmi", "procEmi", "LBLPROCESSOEMISSNFE", processMap()),
        text(NFE, "LBLCHAVE", "CHAVE"),
        text(NFE, "LBLcDV", "cDV"),
        text(NFE, "LBLcNF", "cNF"),
        pair(PRE, "LBLOFE", "OFE", "LBLOPERACAO_ESPECIFICA", "OPERACAO_ESPECIFICA"),
        pair(PRE, "LBLCNOP", "CNOP", "LBLNATUREZA_OPERACAO", "NATUREZA_OPERACAO"),
        text(PRE, "LBLNR_FISCAL", "NR_FISCAL"),
        pair(PRE, "LBLPRNF", "PRNF", "LBLNOME_PRENOTA", "NOME_PRENOTA"),
        shippingProtocol(),
        text(DEST, "LBLIDtRS", "IDtRS"),
        text(DEST, "LBLcRS", "CRS"),
        // The issuer indicator the panel reads; the screen shows it nowhere.
        text("FRAOPCAO", "LBLIDF_EM", "IDF_EM"),
    };
    addTotals(h, fat);
    h.push_back(Field{FieldFill::Receipt, fat, "LBLvRECEITA", "vRECEITA"});
    h.push_back(pair(tr, "LBLMODFRETE", "ModFrete", "CMBMODFRETE", "MODALIDADE_FRETE", box));
    h.push_back(pair(carrier, "LBLcFRETE", "cFRETE", "CMBFRETE", "NOME_FRETE", box));
    h.push_back(pair(carrier, "LBLIDtCTRLS", "IDtCTRLS", "LBLTIPO_CTRLS", "TIPO_CTRLS"));
    h.push_back(pair(carrier, "LBLcTP", "cTP", "LBLTRANSPORTADORA", "TRANSPORTADORA"));
    h.push_back(pair("FRACOLETA", "LBLTTCM", "TTCM", "CMBTIPO_COLETA", "TIPO_COLETA", box));
    h.push_back(text(AD, "LBLinfAdFisco", "infAdFisco"));
    h.push_back(text(AD, "LBLinfAdCpl", "infAdCpl"));
    h.push_back(text("FRAMOSTRA", "LBLSTATUSVELDRANO", "STATUS"));
    h.push_back(text("FRAMOSTRA", "LBLSPS", "SPS"));
    return h;
}

// The totals as the CT-e screen and the correction-letter screen caption them.
const std::vector<OwnCaption>& cteTotalCaptions() {
    static const std::vector<OwnCaption> c{
        {"LBLvTotPROD", "TOTAL DOS PRODUTOS"},
        {"LBLvTotNF", "TOTAL NOTA FISCAL"},
        {"LBLvTotFRETE", "VALOR FRETE"},
        {"LBLvTotSEGURO", "VALOR SEGURO"},
        {"LBLvTotOUTROS", "VALOR OUTROS"},
        {"LBLvTotDESC", "VALOR DESC"},
        {"LBLvTotIST", "ICMS ST"},
        {"LBLvTotIPI", "IPI"},
    };
    return c;
}

TrapTable codes(const char* form) {
    // Every member numbers its procedures alike but for the few each member changes.
    static const TrapTable sequence{
        {"Form_Load", "00000"},
        {"IDENTIFICAR_FORMULARIO", "00001"},
        {"IDENTIFICAR_OUTROFORMULARIO", "00001"},
        {"INICIAR_TELA", "00002"},
        {"LIMPAR_CAMPOS", "00003"},
        {"CARREGAR_COMBO", "00004"},
        {"MOSTRAR_BOTOES", "00005"},
        {"MOSTRAR_OBJETOS", "00006"},
        {"CONSISTE", "00007"},
        {"MOSTRAR_DADOS", "00011"},
        {"AJUSTAR_GRIDFISCAL_ERM", "00013"},
        {"MOSTRAR_RAZAO", "00017"},
        {"AJUSTAR_GRIDPEDIDO", "00018"},
        {"CARREGAR_GRIDPEDIDO", "00019"},
        {"AJUSTAR_GRIDRELDADOS_COMERCIO", "00020"},
        {"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "00021"},
        {"CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO", "00022"},
        {"AJUSTAR_GRIDRELDADOS_SERVICO", "00023"},
        {"BTRPROD_Click", "00024"},
        {"RELATORIO_RELPROD", "00025"},
        {"BTDETALHAR_Click", "00027"},
        {"GRIDPEDIDO_Click", "00028"},
        {"BTANULARSEL_Click", "00029", "BTANULARSEL_Click   "},
        {"BTAJUDA_Click", "00100"},
        {"BtCancelar_Click", "00101"},
        {"BtSair_Click", "00102"},
    };
    return sequence.prefixed(QByteArray("T-") + form + "-");
}

// A table without the procedures a member lacks.
TrapTable without(const TrapTable& t, std::initializer_list<const char*> procedures) {
    TrapTable kept;
    for (const TrapSite& s : t.sites())
        if (std::none_of(procedures.begin(), procedures.end(),
                         [&](const char* p) { return s.procedure == p; }))
            kept.set(s);
    return kept;
}

const std::vector<TabSetShape>& cteTabs() {
    static const std::vector<TabSetShape> t{
        {"TABGERAL",
         {{"Nota Fiscal", "TABDADOS"},
          {"PreNota", "TABPRENOTA"},
          {"Dest/Emit", "FRADESTINATARIO"},
          {"Produto(S)", "FRAPRODUTO"},
          {"Total Fiscal", "FRAFISCAL"},
          {"Financeiro", "TABFIN"},
          {"Transporte ", "FRAEXIBIR_TRANSPORTE_CTRLS"},
          {" Dados AD", "FRADADOSAD"},
          {"CTe", "FRACTe"}}},
        {"TABDADOS", {{"NFe", "FRADADOSNFe_NFe"}, {"Referencia de Documentos Fiscais", "FRADADOSNFe_REF"}}},
        {"TABPRENOTA",
         {{"Prenota Fiscal", "FRAPRENOTA_PRENOTAFISCAL"},
          {"RMX", "FRAPRENOTA_RMX"},
          {"RMR", "FRAPRENOTA_RMR"},
          {"ArqLF", "FRAPRENOTA_ESCRITAFISCAL"}}},
        {"TABFIN",
         {{"Faturamento", "FRAFIN_RECEITA"},
          {"Lançamento Despesa", "FRAFIN_DESPESA"},
          {"Valores ", "FRAFIN_VALORES"},
          {"Pagamento", "FRAFIN_PAGTO"},
          {"Detalhe Pagamento", "FRACOBRANCA"},
          {"OCF", "FRAOCF"}}},
    };
    return t;
}

const std::vector<TabSetShape>& nfceTabs() {
    static const std::vector<TabSetShape> t{
        {"TABGERAL",
         {{"Nota Fiscal", "TABDADOS"},
          {"PreNota", "TABPRENOTA"},
          {"Consumidor", "FRADESTINATARIO"},
          {"Produto(s)", "TABPRODUTO"},
          {"Total Fiscal", "FRAFISCAL"},
          {"Financeiro", "TABFIN"},
          {"Pedido", nullptr},
          {"Transporte", "FRAEXIBIR_TRANSPORTE_CTRLS"},
          {"Dados AD", "FRADADOSAD"}}},
        {"TABDADOS", {{"NFCe", "FRADADOSNFe_NFe"}, {"Ref. Documentos Fiscais", nullptr}}},
        {"TABPRENOTA",
         {{"Prenota Fiscal", "FRAPRENOTA_PRENOTAFISCAL"},
          {"RMX", "FRAPRENOTA_RMX"},
          {"ArqLF", "FRAPRENOTA_ARQLF"}}},
        {"TABFIN",
         {{"Faturamento", "FRAFIN_RECEITA"},
          {"Valores ", "FRAFIN_VALORES"},
          {"Cobrança", "FRAFIN_PAGTO"},
          {"Detalhe Pagamento", "FRAFIN_DETPAGTO"}}},
        {"TABPRODUTO", {{"ArqPedido", "FRAPRODUTOS_ARQPEDIDO"}, {"RelNota", "FRAPRODUTOS_RELNOTA"}}},
    };
    return t;
}

const std::vector<TabSetShape>& consultationTabs() {
    static const std::vector<TabSetShape> t{
        {"TABGERAL",
         {{"Nota Fiscal", "TABDADOS"},
          {"PreNota", "TABPRENOTA"},
          {"CCe", "TABCARTA"},
          {"Dest/Emit", "FRADESTINATARIO"},
          {"Faturamento", "TABFIN"},
          {"Produtos", "FRAPEDIDO"},
          {"Total Fiscal", "FRAFISCAL"},
          {"Transporte", "FRATRANSPORTE"},
          {"Dados AD", "FRADADOSAD"}}},
        {"TABDADOS", {{"NFe", "FRADADOSNFe_NFe"}, {"Referencia de Documentos Fiscais", "FRADADOSNFe_REF"}}},
        {"TABPRENOTA",
         {{"Prenota Fiscal", "FRAPRENOTA_PRENOTAFISCAL"},
          {"RMR", "FRAPRENOTA_RMR"},
          {"RMX", "FRAPRENOTA_RMX"}}},
        {"TABCARTA",
         {{"CCe", "FRACARTA"},
          {"Transporte", "FRACARTA_TRANSP"},
          {"DADOS AD", "FRACARTA_DADOSAD"},
          {"PEDIDO RSVDA", "FRAPEDIDOVDA"},
          {"NCM", "FRANCM"}}},
        {"TABFIN",
         {{"FATURAMENTO", "FRAFATURAMENTO"},
          {"RECEITA/FATURA", "FRARECEITA"},
          {"DETALHE PAGAMENTO", "FRACOBRANCA"}}},
    };
    return t;
}

std::vector<InnerFrame> transportFrames(const char* transport) {
    return {{"FRATRANSPORTADORA", transport, nullptr},
            {"FRACOLETA", "FRATRANSPORTADORA", "INFORMAÇOES SOBRE COLETA DE MATERIAL -TTCM:"}};
}

}  // namespace

const CteNfceProfile& ownCteProfile() {
    static const CteNfceProfile p = [] {
        CteNfceProfile q{};
        q.screenName = "FISCAL_SUBFRMCTe_PROPRIO_DETALHE";
        q.formCode = 686;
        q.identityTag = "DETALHE CTe PROPRIO";
        q.traps = codes("0686");
        q.numberFrom = NumberFrom::SearchUnderNfeTag;
        q.file = HeaderFile::Own;
        q.receipt = ReceiptRule::ExitDocument;
        q.ordersAlways = false;
        q.report = true;
        q.overflowTrailer = "RMX_ENVIO_SERV";
        q.itemPick = true;
        q.step879 = true;
        q.partyGuard = false;
        q.companyRegistrations = true;
        q.partyTypes = false;
        q.typeEmit = "LBLTIPO_RS_Emit";
        q.partyCode = "LBLCRS";
        q.statusFrame = "FRASTATUS_VELDRANO";
        q.tabSets = cteTabs();
        q.innerFrames = transportFrames("FRAEXIBIR_TRANSPORTE_CTRLS");
        q.innerFrames.push_back({"FRAPRODUTOSEL", "FRAPRODUTO", "DETALHE DO ITEM SELECIONADO"});
        q.productFrame = "FRAPRODUTO";
        q.itemGridName = "GRIDRELNOTA";
        q.cleared = {"LBLCRS", "LBLOPERACAO_FINANCEIRA", "LBLOpfi", "LBLPRNF", "LBLDESTINATARIO"};
        q.hidden = {"TABGERAL/0",        "TABGERAL/1",     "TABGERAL/2",     "TABGERAL/3",    "TABGERAL/4",
                    "TABGERAL/5",        "FRAPRENOTA_RMR", "FRAPRENOTA_RMX", "FRAPRODUTOSEL", "FRAFISCAL",
                    "FRATRANSPORTADORA", "FRACOLETA",      "FRADADOSAD"};
        // The status frame shows the document's status once a document is shown.
        q.shownBefore = {"FRASTATUS_VELDRANO", "TABGERAL/0", "TABGERAL/1", "TABGERAL/2"};
        q.shownAfter = {"TABGERAL/3", "TABGERAL/4", "FRAFISCAL", "TABGERAL/5", "FRADADOSAD"};
        q.entryShowsRmr = true;
        q.header = documentHeader({"LBLSERIE_NF", "LBLTIPO_PRENOTA", "LBLMODFRETE", "LBLCRS", "LBLCMZ",
                                   "FRAPRENOTA_ESCRITAFISCAL", "DT_NFe", ReceiptRule::ExitDocument});
        q.captions = cteTotalCaptions();
        return q;
    }();
    return p;
}

const CteNfceProfile& receivedCteProfile() {
    static const CteNfceProfile p = [] {
        CteNfceProfile q = ownCteProfile();
        q.screenName = "FISCAL_SUBFRMCTe_TERCERO_DETALHE";
        q.formCode = 687;
        q.identityTag = "DETALHE CTe TERCEIRO";
        q.traps = without(codes("0687"), {"BTDETALHAR_Click", "GRIDPEDIDO_Click", "BTANULARSEL_Click"})
                      .with({{"IDENTIFICAR_OUTROFORMULARIO", "T680047"},
                             {"MOSTRAR_RAZAO", "T-0687-00016"},
                             {"AJUSTAR_GRIDPEDIDO", "T-0687-00017"},
                             {"CARREGAR_GRIDPEDIDO", "T-0687-00018"},
                             {"AJUSTAR_GRIDRELDADOS_COMERCIO", "T-0687-00019"},
                             {"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "T-0687-00020"},
                             {"CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO", "T-0687-00021"},
                             {"AJUSTAR_GRIDRELDADOS_SERVICO", "T-0687-00022"},
                             {"BTRPROD_Click", "T-0687-00023"},
                             {"RELATORIO_RELPROD", "T-0687-00024"}});
        q.numberFrom = NumberFrom::SearchAnyOtherTag;
        q.file = HeaderFile::Received;
        q.receipt = ReceiptRule::Never;
        q.ordersAlways = true;
        q.overflowTrailer = "RPROD";
        q.itemPick = false;
        q.partyGuard = true;
        q.partyTypes = true;
        q.typeEmit = "LBLTIPO_RS_EMIT";
        q.partyCode = "LBLcRS";
        q.itemGridName = "GRIDPEDIDO";
        q.cleared = {"LBLcRS", "LBLOPERACAO_FINANCEIRA", "LBLOpfi", "LBLPRNF", "LBLDESTINATARIO"};
        q.hidden = {"TABGERAL/0",        "TABGERAL/1", "TABGERAL/2", "FRAPRODUTOSEL", "TABGERAL/3",
                    "TABGERAL/4",        "FRAFISCAL",  "TABGERAL/5", "TABGERAL/6",    "TABGERAL/7",
                    "FRATRANSPORTADORA", "FRACOLETA",  "FRADADOSAD"};
        // The transport and additional-data tabs show what the header filled on them.
        q.shownAfter = {"TABGERAL/3", "TABGERAL/4", "FRAFISCAL", "TABGERAL/5",
                        "TABGERAL/6", "TABGERAL/7", "FRADADOSAD"};
        q.header = documentHeader({"LBLSERIE_NF", "LBLTIPO_PRENOTA", "LBLModFrete", "LBLcRS", "LBLcMZ",
                                   "FRAPRENOTA_ESCRITAFISCAL", "DT_NFe", ReceiptRule::Never});
        return q;
    }();
    return p;
}

const CteNfceProfile& correctionLetterProfile() {
    static const CteNfceProfile p = [] {
        CteNfceProfile q{};
        q.screenName = "FISCAL_FRMCCe_DETALHE";
        q.formCode = 688;
        q.identityTag = "DETALHE CCe";
        q.traps = without(codes("0688"), {"BTDETALHAR_Click", "GRIDPEDIDO_Click", "BTANULARSEL_Click"})
                      .with({{"BTAJUDA_Click", "T-0688-00100", "btajuda_Click "},
                             {"CMBSEL_Click", "T-0688-00009"},
                             {"GRIDDADOS_Click", "T-0688-00014"},
                             {"TXTNUMERO_KeyPress", "T-0688-00015"},
                             {"MOSTRAR_STATUS", "T-0688-00016"},
                             {"AJUSTAR_GRIDFATURA", "T-0688-00019"},
                             {"CARREGAR_GRIDFATURA", "T-0688-00020"},
                             {"MOSTRAR_DADOS_FISCAIS", "T-0688-00021"},
                             {"MOSTRAR_RAZAO", "T-0688-00022"},
                             {"AJUSTAR_GRIDPEDIDO", "T-0688-00023"},
                             {"CARREGAR_GRIDPEDIDO", "T-0688-00024"},
                             {"AJUSTAR_GRIDRELDADOS_COMERCIO", "T-0688-00025"},
                             {"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "T-0688-00026"},
                             {"CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO", "T-0688-00027"},
                             {"AJUSTAR_GRIDRELDADOS_SERVICO", "T-0688-00028"},
                             {"BTRPROD_Click", "T-0688-00029"},
                             {"RELATORIO_RELPROD", "T-0688-00030"},
                             {"CMBOPCAO_Click", "T-0688-00031"}});
        q.numberFrom = NumberFrom::SearchBar;
        q.file = HeaderFile::ByIssuerBox;
        q.receipt = ReceiptRule::OwnExitDocument;
        q.ordersAlways = true;
        q.report = true;
        q.overflowTrailer = "RPROD";
        q.itemPick = false;
        q.step879 = false;
        q.partyGuard = true;
        q.companyRegistrations = false;
        q.partyTypes = true;
        q.typeEmit = "LBLTIPO_RS_EMIT";
        q.partyCode = "LBLcRS";
        q.statusFrame = "FRAMOSTRA";
        q.tabSets = consultationTabs();
        q.innerFrames = transportFrames("FRATRANSPORTE");
        q.productFrame = "FRAPEDIDO";
        q.itemGridName = "GRIDPEDIDO";
        q.cleared = {"LBLcRS", "LBLOPERACAO_FINANCEIRA", "LBLOpfi", "LBLPRNF", "LBLDESTINATARIO", "LBLSERIE"};
        q.hidden = {"FRAOPCAO",      "FRAMOSTRA",         "FRAPESQUISA",    "TABGERAL/0",
                    "TABGERAL/1",    "TABGERAL/2",        "TABGERAL/3",     "TABGERAL/4",
                    "TABGERAL/5",    "FRAPRENOTA_RMR",    "FRAPRENOTA_RMX", "FRAFISCAL",
                    "FRATRANSPORTE", "FRATRANSPORTADORA", "FRACOLETA",      "FRADADOSAD"};
        q.shownBefore = {"FRAMOSTRA", "TABGERAL/0", "TABGERAL/1", "TABGERAL/2"};
        q.shownAfter = {"TABGERAL/3", "TABGERAL/4", "FRAFISCAL", "TABGERAL/5", "FRATRANSPORTE", "FRADADOSAD"};
        q.entryShowsRmr = true;
        q.header = consultationHeader();
        q.captions = cteTotalCaptions();
        return q;
    }();
    return p;
}

const CteNfceProfile& ownNfceProfile() {
    static const CteNfceProfile p = [] {
        CteNfceProfile q{};
        q.screenName = "FISCAL_SUBFRMNFCe_PROPRIO_DETALHE";
        q.formCode = 682;
        q.identityTag = "DETALHE NFCe PROPRIO";
        q.traps = without(codes("0682"), {"BTAJUDA_Click", "BTRPROD_Click", "RELATORIO_RELPROD", "CONSISTE",
                                          "AJUSTAR_GRIDFISCAL_ERM"})
                      .with({{"BtCancelar_Click", "T-0682-00009"},
                             {"BtSair_Click", "T-0682-00010"},
                             {"BTDETALHAR_Click", "T-0682-00008"},
                             {"MOSTRAR_DADOS", "T-0682-00012"},
                             {"GRIDPEDIDO_Click", "T-0682-00027", "GRIDPEDIDO_Click  "},
                             {"BTANULARSEL_Click", "T-0682-00028", "BTANULARSEL_Click   "}});
        q.numberFrom = NumberFrom::SearchAnyOtherTag;
        q.file = HeaderFile::Own;
        q.receipt = ReceiptRule::ExitDocument;
        q.ordersAlways = false;
        q.report = false;
        q.overflowTrailer = nullptr;
        q.itemPick = true;
        q.step879 = false;
        q.partyGuard = false;
        q.companyRegistrations = false;
        q.partyTypes = true;
        q.typeEmit = "LBLTIPO_RS_EMIT";
        q.partyCode = "LBLCRS";
        q.statusFrame = "FRASTATUS_VELDRANO";
        q.tabSets = nfceTabs();
        q.innerFrames = transportFrames("FRAEXIBIR_TRANSPORTE_CTRLS");
        q.innerFrames.push_back({"FRAPRODUTOSEL", "FRAPRODUTOS_ARQPEDIDO", "DETALHE DO ITEM SELECIONADO"});
        q.productFrame = "FRAPRODUTOS_ARQPEDIDO";
        q.itemGridName = "GRIDPEDIDO";
        q.cleared = {"LBLCRS", "LBLOPERACAO_FINANCEIRA", "LBLOpfi", "LBLPRNF", "LBLDESTINATARIO", "LBLSERIE"};
        q.hidden = {"TABGERAL/0",    "FRAPRENOTA_RMX",    "TABGERAL/1", "TABGERAL/2",
                    "FRAPRODUTOSEL", "TABGERAL/3",        "TABGERAL/4", "FRAFISCAL",
                    "TABGERAL/5",    "FRATRANSPORTADORA", "FRACOLETA",  "FRADADOSAD"};
        q.shownBefore = {"TABGERAL/0", "TABGERAL/1", "TABGERAL/2"};
        q.shownAfter = {"TABGERAL/3", "TABGERAL/4", "FRAFISCAL", "TABGERAL/5", "FRADADOSAD"};
        q.entryShowsRmr = false;
        q.header = documentHeader({"LBLSERIE", "LBLNOME_PRENOTA", "LBLMODFRETE", "LBLCRS", "LBLCMZ",
                                   "FRAPRENOTA_ARQLF", "DT_NFe", ReceiptRule::ExitDocument});
        return q;
    }();
    return p;
}

const CteNfceProfile& receivedNfceProfile() {
    static const CteNfceProfile p = [] {
        CteNfceProfile q = ownNfceProfile();
        q.screenName = "FISCAL_SUBFRMNFCe_TERCERO_DETALHE";
        q.formCode = 683;
        q.identityTag = "DETALHE NFCe TERCEIRO";
        // The same procedures under the same stored names, numbered for this screen; the item
        // detail button's code has six digits.
        q.traps = q.traps.with({{"Form_Load", "T-0683-00000"},
                                {"IDENTIFICAR_FORMULARIO", "T-0683-00001"},
                                {"IDENTIFICAR_OUTROFORMULARIO", "T-0683-00001"},
                                {"INICIAR_TELA", "T-0683-00002"},
                                {"LIMPAR_CAMPOS", "T-0683-00003"},
                                {"CARREGAR_COMBO", "T-0683-00004"},
                                {"MOSTRAR_BOTOES", "T-0683-00005"},
                                {"MOSTRAR_OBJETOS", "T-0683-00006"},
                                {"BTDETALHAR_Click", "T-0683-000086"},
                                {"BtCancelar_Click", "T-0683-00009"},
                                {"BtSair_Click", "T-0683-00010"},
                                {"MOSTRAR_DADOS", "T-0683-00012"},
                                {"MOSTRAR_RAZAO", "T-0683-00016"},
                                {"AJUSTAR_GRIDPEDIDO", "T-0683-00017"},
                                {"CARREGAR_GRIDPEDIDO", "T-0683-00018"},
                                {"AJUSTAR_GRIDRELDADOS_COMERCIO", "T-0683-00019"},
                                {"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "T-0683-00020"},
                                {"CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO", "T-0683-00021"},
                                {"AJUSTAR_GRIDRELDADOS_SERVICO", "T-0683-00022"},
                                {"GRIDPEDIDO_Click", "T-0683-00026", "GRIDPEDIDO_Click  "},
                                {"BTANULARSEL_Click", "T-0683-00027", "BTANULARSEL_Click   "}});
        q.file = HeaderFile::Received;
        q.receipt = ReceiptRule::Never;
        // The received screen hides the "Pedido" tab too, and leaves the protocol and carrier frames.
        q.hidden = {"TABGERAL/0", "TABGERAL/1", "TABGERAL/2", "FRAPRODUTOSEL", "TABGERAL/3",
                    "TABGERAL/4", "TABGERAL/5", "TABGERAL/6", "FRAFISCAL",     "FRADADOSAD"};
        q.header = documentHeader({"LBLSERIE", "LBLTIPO_PRENOTA", "LBLMODFRETE", "LBLCRS", "LBLCMZ",
                                   "FRAPRENOTA_ARQLF", "DT_DF", ReceiptRule::Never});
        return q;
    }();
    return p;
}

}  // namespace vel::documents
