// The two incoming members of the NF-e detail family: the NF-e received from others (681) and the
// own incoming NF-e (545).
#include "documents/grids/order_grid.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfe_report_part.h"
#include "documents/nfe_screen_profile.h"

namespace vel::documents {

namespace {

const char* const AMOUNT = "###,###,##0.00";

bool notEmpty(const NfeDetailScreen& s, const char* label) {
    return !s.text(QString::fromLatin1(label)).isEmpty();
}

// The received NF-e hides most tabs for the status 554.
bool not554(const NfeDetailScreen& s) {
    return s.SPS_ATUAL != 554;
}

bool parcelado(const NfeDetailScreen& s) {
    return s.text(QStringLiteral("LBLTIPO_OPFI")) == QLatin1String("PARCELADO");
}

HeaderRule plain(const char* frame, const char* label, const char* column, const char* nullText = nullptr) {
    return {Show::Plain, frame, label, column, nullptr, nullptr, nullText};
}

HeaderRule pair(const char* frame, const char* label, const char* column, const char* textLabel,
                const char* textColumn, unsigned flags = 0) {
    return {Show::Pair, frame, label, column, textLabel, textColumn, nullptr, nullptr, {}, nullptr, flags};
}

// A code only tested for Null: its text alone is shown.
HeaderRule tested(const char* frame, const char* textLabel, const char* code, const char* textColumn) {
    return pair(frame, nullptr, code, textLabel, textColumn);
}

HeaderRule amount(const char* frame, const char* label, const char* column, const char* nullText = "0,00",
                  const char* mask = AMOUNT) {
    return {Show::Amount, frame, label, column, nullptr, nullptr, nullText, mask};
}

HeaderRule codeTable(const char* frame, const char* label, const char* column, const char* textLabel,
                     std::vector<CodeText> table, const char* other = nullptr, unsigned flags = 0) {
    return {Show::CodeTable,  frame, label, column, textLabel, nullptr, nullptr, nullptr,
            std::move(table), other, flags};
}

HeaderRule userLine(const char* frame, const char* label, const char* name, const char* date,
                    const char* time, const char* sep, const char* guard = nullptr) {
    return {Show::UserLine, frame, label, name, nullptr, nullptr, nullptr, nullptr, {},
            nullptr,        0,     date,  time, sep,     guard};
}

HeaderRule dateTime(const char* frame, const char* label, const char* date, const char* time) {
    return {Show::DateTime, frame, label,   date, nullptr, nullptr, nullptr,
            nullptr,        {},    nullptr, 0,    nullptr, time,    " - "};
}

// The labels the two incoming members fill alike.
std::vector<HeaderRule> commonHeader(bool received) {
    const char* nfe = "FRADADOSNFe_NFe";
    const char* det = received ? "FRADADOSNFe_NFe" : "FRADADOSNFe_DETALHES";
    const char* pre = "FRAPRENOTA_PRENOTAFISCAL";
    const char* lf = "FRAPRENOTA_ARQLF";
    const char* sf = "FRAPRENOTA_ARQSF";
    const char* rmr = "FRAPRENOTA_RMR";
    const char* rmerc = "FRAPRENOTA_RMERC";
    const char* dest = "FRADESTINATARIO";
    const char* tot = "FRAFISCAL";
    const char* desp = "FRAFIN_DESPESA";
    const char* val = "FRAFIN_VALORES";
    const char* pag = "FRAOPFI_OPERACAO";
    const char* ocf = "FRAFIN_OCF_SEL";
    const char* tr = "FRATRANSPORTE";
    const char* carrier = "FRATRANSPORTADORA";
    const char* ad = "FRADADOSAD";
    std::vector<HeaderRule> rules{
        {Show::Model, lf, "LBLIDmDF", "IDmDF"},
        plain(nfe, "LBLSERIE", "serie"),
        {Show::Digits6, nfe, "LBLNR_DF", "NR_DF"},
        {Show::Date, nfe, "LBLDT_DF", "DT_DF"},
        plain(nfe, "LBLdhEmi", "dEmi"),
        plain(det, "LBLVERSAO", "Versao"),
        plain(det, "LBLverProc", "verProc"),
        codeTable(nfe, "LBLtpNF", "tpNF", "LBLTIPO_NF", {{"0", "0-Entrada"}, {"1", "1-Saida"}}),
        codeTable(det, "LBLtpAmb", "tpAmb", "LBLAMBIENTE", {{"1", " 1-PRODUÇÃO"}}, " 2-HOMOLOGAÇÃO", Numeric),
        pair(det, "LBLindPres", "indPres", "LBLINDICADOR_PRESENCA", "INDICADOR_PRESENCA"),
        {Show::Combo, det, "LBLtpEmis", "tpEmis", "CMBTIPODE_EMISSAONFe", "TIPODE_EMISSAONFe"},
        pair(det, "LBLtpImp", "tpImp", "LBLTIPO_IMPRESSAO", "TIPO_IMPRESSAO"),
        pair(nfe, "LBLfinNFe", "finNFe", "LBLNOME_FINNFe", "NOME_FINNFe", NullTextKeeps),
        pair(nfe, "LBLidDest", "idDest", "LBLDESTINO_OPERACAO", "DESTINO_OPERACAO"),
        codeTable(det, "LBLindFinal", "indFinal", "LBLINDICA_FINAL",
                  {{"0", "0-Normal"}, {"1", "1-CONSUMIDOR FINAL"}}),
        codeTable(
            det, "LBLprocEmi", "procEmi", "LBLPROCESSOEMISSNFE",
            {{"0", "EMISSAO DA NFE COM APLICATIVO DO CONTRIBUINTE"},
             {"1", "ENISSAO DA NFE AVULSA PELO FISCO"},
             {"2", "EMISSÃO DE NFe AVULSA PELO CONTRIBUINTE COM SEU CERTIFICADO DIGITAL ATRAVES SITE FISCO"},
             {"3", "EMISSAO DA NFE AVULSA PELO CONTRIBUINTE COM APLICATIVO FORNECIDO PELO FISCO"}},
            nullptr, Numeric | NullCodeOnlyCode),
        plain(nfe, "LBLCHAVE", "CHAVE"),
        plain(nfe, "LBLcDV", "cDV"),
        plain(nfe, "LBLcNF", "cNF"),
        plain(pre, "LBLNR_FISCAL", "NR_FISCAL"),
        pair(pre, "LBLCNOP", "CNOP", "LBLNATUREZA_OPERACAO", "NATUREZA_OPERACAO"),
        pair(pre, "LBLPRNF", "PRNF", "LBLNOME_PRENOTA", "NOME_PRENOTA"),
        pair(pre, "LBLIDtPRNF", "IDtPRNF", "LBLTIPO_PRENOTA", "TIPO_PRENOTA",
             received ? NullCodeKeepsCode : 0u),
        pair(lf, "LBLOFE", "OFE", "LBLOPERACAO_ESPECIFICA", "OPERACAO_ESPECIFICA"),
        plain(rmr, "LBLRMR", "RMR"),
        userLine(rmr, "LBLFC_DT_HR_EM_RMR", "NOME_RMR", "DT_EM", "HR_EM", " - ", "CUS"),
        pair(rmr, "LBLIDtRMR", "IDtRMR", "LBLTIPO_RMR", "TIPO_RMR"),
        tested(rmr, "LBLTIPO_PROTOCOLO", "IDtPSS", "TIPO_PROTOCOLO"),
        dateTime(rmerc, "LBLDT_HR_EM_RMERC", "DT_EDF", "HR_EDF"),
        tested(rmerc, "LBLSITUACAO_RMERC", "SitRmerc", "SITUACAO_RMERC"),
        pair(rmerc, "LBLIDtRMERC", "IDtRMERC", "LBLTIPO_RMERC", "TIPO_RMERC"),
        plain(rmerc, "LBLOBSERV_RMERC", "OBSERVACAO"),
        plain(sf, "LBLnAEF", "nAEF"),
        codeTable(lf, "LBLIDF_EM", "IDF_EM", received ? "LBLIDENTIFICA_EMITENTE" : "LBLIDENTIFICAO_EMISSOR",
                  {{"0", "0- Emissão própria"}, {"1", "1- Terceiros"}}),
        pair(lf, "LBLTLDF", "TLDF", "LBLLDF", "LDF"),
        pair(sf, "LBLIDtTLF", "IDtTLF", "LBLTIPO_TLDF", "TIPO_TLF"),
        pair(lf, "LBLIDtOFE", "IDtOFE", "LBLTIPO_OFE", "TIPO_OFE"),
        pair(nfe, "LBLIDsitdf", "IDsitDF", "LBLSITUACAODOCFISCAL", "SIT_DOC"),
        {Show::Date, lf, "LBLDT_LDF", "DT_LDF"},
        {Show::Date, lf, "LBLDT_VDF", "DT_VDF"},
        {Show::Date, nfe, "LBLdSaiEnt", "dSaiEnt"},
        {Show::Time, nfe, "LBLhSaiEnt", "hSaiEnt"},
        plain(dest, "LBLIDtRS", "IDtRS", "0"),
        plain(dest, "LBLcRS", "cRS", "0"),
        plain(dest, "LBLcMZ", "cMZ", "0"),
    };
    for (const auto& [label, column] : std::vector<std::pair<const char*, const char*>>{
             {"LBLvTotNF", "vTotNF"},
             {"LBLvTotPROD", "vTotPROD"},
             {"LBLvTotBCICMS", "vTotBCICMS"},
             {"LBLvTotBCIST", "vTotBCIST"},
             {"LBLvTotBCPIS", "vTotBCPis"},
             {"LBLvTotBCCOFINS", "vTotBCCofins"},
             {"LBLvTotICMS", "vTotICMS"},
             {"LBLvTotICMSDESON", "vTotICMSDESON"},
             {"LBLvTotPIS", "vTotPis"},
             {"LBLvTotCOFINS", "vTotCofins"},
             {"LBLvTotABTTRIB", "vTotABTTRIB"},
             {"LBLvTotIIMPORT", "vTotIIMPORT"},
             {"LBLvTotPISST", "vTotPisST"},
             {"LBLvTotCOFINSST", "vTotCofinsST"},
             {"LBLvTotFCP", "vTotFCP"},
             {"LBLvTotFCPST", "vTotFCPST"},
             {"LBLvTotFCPUF_Dest", "vTotFCPUF_Dest"},
             {"LBLvTotFCPSTRet", "vTotFCPSTRet"},
             {"LBLvTotTRIB", "vTotTRIB"},
             {"LBLvTotIPIdev", "vTotIPIdev"},
             {"LBLvTotICMSUF_Dest", "vTotICMSUF_Dest"},
             {"LBLvTotICMSUF_Rem", "vTotICMSUF_Rem"},
         })
        rules.push_back(amount(tot, label, column));
    std::vector<HeaderRule> finance{
        plain(desp, "LBLnLDesp", "nLDesp"),
        plain(desp, "LBLNR_DESPESA", "NR_DESPESA"),
        amount(val, "LBLvTotServ", "vTotServ"),
        amount(val, "LBLvTotVda", "vTotVda"),
        amount(val, "LBLvTotFat", "vTotLDesp"),
        plain(desp, "LBLDOCUMENTO", "DOCUMENTO"),
        amount(val, "LBLvTotFRETE", "vTotFRETE"),
        amount(val, "LBLvTotSEGURO", "vTotSEGURO"),
        amount(val, "LBLvTotDESC", "vTotDESC"),
        tested(val, "LBLMOEDA_ORIGINAL", "cMO", "MOEDA_ORIGINAL"),
        amount(val, "LBLCFMO", "CFMO", nullptr, "#,###,##0.0000"),
        amount(val, "LBLvTotOUTROS", "vTotOUTROS"),
        amount(val, "LBLvTotIPI", "vTotIPI"),
        amount(val, "LBLvTotIST", "vTotIST"),
        amount(val, "LBLvTotValor", "vDESPESA"),
        amount(val, "LBLvOrig", "vORIG"),
        amount(val, "LBLvDesc", "Vdesc_Despesa", "0.00"),
        amount(val, "LBLvLiq", "vDESPESA", nullptr),
        amount(val, "LBLvPag", "vPag", nullptr),
        amount(val, "LBLvTroco", "vTroco", "0.00"),
        pair(pag, "LBLfOpfi", "fOpfi", "LBLFORMA_OPFI", "FORMA_OPFI"),
        pair(pag, "LBLTOpfi", "tOPFI", "LBLTIPO_OPFI", "TIPO_OPFI"),
        pair(pag, "LBLOpfi", "Opfi", "LBLOPERACAO_FINANCEIRA", "OPERACAO_FINANCEIRA"),
        plain(pag, "LBLTPAR", "Tpar"),
        pair(pag, "LBLpOPFI", "pOpfi", "LBLPRAZO_OPFI", "PRAZO_OPFI"),
        {Show::Date, pag, "LBLDT_VCTO", "DT_VCTO"},
    };
    rules.insert(rules.end(), finance.begin(), finance.end());
    if (received) {
        rules.push_back(pair(ocf, "LBLNROCF", "NR_OCF", "LBLORDEMCOMPRA", "OCF", UnlessWriteOff3));
        rules.push_back(plain("FRAPRENOTA_ENTRADAXML", "LBLVNRXML", "VNRXML"));
        rules.push_back(
            userLine("FRAPRENOTA_ENTRADAXML", "LBLFC_DT_HR_XML", "NOME_XML", "DT_XML", "HR_XML", "-"));
    }
    std::vector<HeaderRule> transport{
        pair(tr, received ? nullptr : "LBLModFrete", "ModFrete", "LBLMODALIDADE_FRETE", "MODALIDADE_FRETE"),
        pair(tr, received ? nullptr : "LBLcFRETE", "cFRETE", "LBLNOME_FRETE", "NOME_FRETE"),
        tested(carrier, "LBLTRANSPORTADORA", "cTP", "TRANSPORTADORA"),
        plain(ad, "LBLinfAdFisco", "infAdFisco"),
        plain(ad, "LBLinfAdCpl", "infAdCpl"),
    };
    rules.insert(rules.end(), transport.begin(), transport.end());
    return rules;
}

std::vector<HeaderRule> receivedHeader() {
    std::vector<HeaderRule> rules = commonHeader(true);
    // The status code is a screen value here; its text alone is shown.
    rules.push_back(tested("FRASTATUS_VELDRANO", "LBLSTATUS_VELDRANO", "SPS", "STATUS"));
    return rules;
}

std::vector<HeaderRule> ownIncomingHeader() {
    std::vector<HeaderRule> rules = commonHeader(false);
    const char* nfe = "FRADADOSNFe_NFe";
    const char* desp = "FRAFIN_DESPESA";
    const char* val = "FRAFIN_VALORES";
    const char* pag = "FRAOPFI_OPERACAO";
    const char* buy = "FRACOMPRA_AQUISICAO";
    const char* tr = "FRATRANSPORTE";
    const char* carrier = "FRATRANSPORTADORA";
    std::vector<HeaderRule> more{
        userLine(nfe, "LBLNFe_EMITIDAPOR", "NOME_NFe", "DT_NFe", "HR_NFe", "-"),
        userLine(nfe, "LBLNFe_LIBERADAPOR", "NOME_LNF", "DT_LNF", "HR_LNF", "-"),
        userLine(nfe, "LBLNFe_REGISTRADAPOR", "NOME_RNF", "DT_RNF", "HR_RNF", "-"),
        {Show::Date, nfe, "LBLDATA_EMISSAO", "DT_NFe"},
        {Show::Time, nfe, "LBLHORA_EMISSAO", "HR_NFe"},
        pair(desp, "LBLIDtDespesa", "IDtDespesa", "LBLDESPESA", "TIPO_DESPESA"),
        plain(val, "LBLSIGLA_SERV", "SIGLA"),
        plain(val, "LBLSIGLA_VDA", "SIGLA"),
        plain(desp, "LBLCTRLE", "CTRLE"),
        plain(desp, "LBLNR_CTRLE", "NR_CTRLE"),
        plain(pag, "LBLindPag", "indPag"),
        plain(pag, "LBLtPag", "tPag"),
        {Show::OrderItem,
         "FRAFIN_OCF_SEL",
         "LBLOCF",
         "ORDEM_COMPRA",
         nullptr,
         "ITEM",
         nullptr,
         nullptr,
         {},
         nullptr,
         UnlessWriteOff3},
        plain(buy, "LBLNR_PCFOR", "NR_PCFOR", "0"),
        plain(buy, "LBLnCPRA", "nCPRA", "0"),
        tested(buy, "LBLNOME_AQUISICAO", "IDtAQMerc", "NOME_AQUISICAO"),
        tested(buy, "LBLNOME_ESTOQUE", "TE", "NOME_ESTOQUE"),
        // No table names the receipt control's types: its text label stays empty.
        pair(carrier, "LBLIDtCTRLR", "IDtCTRLR", "LBLTIPO_CTRLR", nullptr),
        tested("FRACOLETA", "LBLTIPO_COLETA", "TTCM", "TIPO_COLETA"),
        tested(tr, "LBLTIPO_EMB", "IDtEMB", "TIPO_EMB"),
        plain(tr, "LBLQTD_VOL", "QTD_VOL"),
        plain("FRASTATUS_VELDRANO", "LBLSPS", "SPS", "0"),
        tested("FRASTATUS_VELDRANO", "LBLSTATUS_VELDRANO", "SPS", "STATUS"),
    };
    rules.insert(rules.end(), more.begin(), more.end());
    return rules;
}

const std::vector<TabSetShape>& receivedTabs() {
    static const std::vector<TabSetShape> shapes{
        {"TABGERAL",
         {{"Nota Fiscal", "TABDADOS"},
          {"PreNota", "TABPRENOTA"},
          {"Emit-Dest", "FRADESTINATARIO"},
          {"Produto(s)", "TABPRODUTO"},
          {"Total Fiscal", "FRAFISCAL"},
          {"Financeiro", "TABFIN"},
          {"Compra", "TABCOMPRA"},
          {"Transporte", "FRATRANSPORTE"},
          {"Dados Ad", "FRADADOSAD"}}},
        {"TABDADOS",
         {{"NFe", "FRADADOSNFe_NFe"},
          {"Referencia de Documentos Fiscais", "FRADADOSNFe_REF"},
          {"CCe", "FRACCE"}}},
        {"TABPRENOTA",
         {{"Prenota Fiscal", "FRAPRENOTA_PRENOTAFISCAL"},
          {"RMR", "FRAPRENOTA_RMR"},
          {"RMERC", "FRAPRENOTA_RMERC"},
          {"Entrada Fiscal XML", "FRAPRENOTA_ENTRADAXML"},
          {"ArqLF", "FRAPRENOTA_ARQLF"},
          {"ArqSF", "FRAPRENOTA_ARQSF"}}},
        {"TABPRODUTO", {{"ArqPedido", "FRAPRODUTOS_ARQPEDIDO"}, {"RelNota", "FRAPRODUTOS_RELNOTA"}}},
        {"TABFIN",
         {{"Lançamento Despesa", "FRAFIN_DESPESA"},
          {"Valores ", "FRAFIN_VALORES"},
          {"Pagamento", "FRAFIN_PAGTO"},
          {"Detalhe Pagamento", "FRAFIN_DETPGTO"},
          {"OCF", "FRAFIN_OCF"}}},
        {"TABCOMPRA", {{"Compra", nullptr}, {"PCFOR", nullptr}}},
    };
    return shapes;
}

const std::vector<TabSetShape>& ownIncomingTabs() {
    static const std::vector<TabSetShape> shapes{
        {"TABGERAL",
         {{"Nota Fiscal", "TABDADOS"},
          {"PreNota", "TABPRENOTA"},
          {"Emit Dest", "FRADESTINATARIO"},
          {"Produto(s)", "TABPRODUTO"},
          {"Total Fiscal", "FRAFISCAL"},
          {"Financeiro", "TABFIN"},
          {"Compra", "TABCOMPRA"},
          {"Transporte", "FRATRANSPORTE"},
          {"Dados AD", "FRADADOSAD"},
          {"Ctrl R", "FRACONTROLE"}}},
        {"TABDADOS",
         {{"NFe", "FRADADOSNFe_NFe"},
          {"Ref. Documentos Fiscais", "FRADADOSNFe_REF"},
          {"+Detalhes", "FRADADOSNFe_DETALHES"},
          {"CCe", "FRACCE"}}},
        {"TABPRENOTA",
         {{"Prenota Fiscal", "FRAPRENOTA_PRENOTAFISCAL"},
          {"RMR", "FRAPRENOTA_RMR"},
          {"RMERC", "FRAPRENOTA_RMERC"},
          {"ArqLF", "FRAPRENOTA_ARQLF"},
          {"ArqSF", "FRAPRENOTA_ARQSF"}}},
        {"TABPRODUTO", {{"ArqPedido", "FRAPRODUTOS_ARQPEDIDO"}, {"RelNota", "FRAPRODUTOS_RELNOTA"}}},
        {"TABFIN",
         {{"Lançamento Despesa", "FRAFIN_DESPESA"},
          {"Valores ", "FRAFIN_VALORES"},
          {"Pagamento", "FRAFIN_PAGTO"},
          {"Detalhe Pagamento", "FRAFIN_DETPAGTO"},
          {"OCF", "FRAFIN_OCF"}}},
        {"TABCOMPRA", {{"Compra", "FRACOMPRA_AQUISICAO"}, {"PCFOR", "FRACOMPRA_PCFOR"}}},
    };
    return shapes;
}

// The grids both incoming members load through the same procedures, under the same codes.
TrapTable incomingGridTraps() {
    return {
        {"AJUSTAR_GRIDPAGAMENTO", "F-0247-00022"},
        {"CARREGAR_GRIDPAGAMENTO", "F-0247-00019", "CARREGAR_GRIDDUPLICATA"},
        {"AJUSTAR_GRIDFIN_OCF_RELACAO", "T-0039-00118"},
        {"CARREGAR_GRIDFIN_OCF_RELACAO", "T-0039-00119"},
        {"AJUSTAR_GRIDRELPCFOR", "T-0039-00120"},
        {"CARREGAR_GRIDCOMPRA_PCFOR_RELACAO", "T-0039-00121"},
        {"AJUSTAR_GRIDRMERC_PEDIDO", "T-0039-00100"},
        {"CARREGAR_GRIDRMERC_PEDIDO", "T-0039-00101"},
        {"CARREGAR_GRIDRELRMR", "D-0144-00029"},
        {"AJUSTAR_GRIDESPECIEVOL", "D149101"},
        {"CARREGAR_GRIDESPECIEVOL", "D149102"},
        {"AJUSTAR_GRIDFISCAL", "T-0759-00069"},
        {"CARREGAR_GRIDFISCAL_ARQSF", "T-0759-00070"},
    };
}

TrapTable receivedTraps() {
    return incomingGridTraps().with({
        {"Form_Load", "T-0681-00000"},
        {"IDENTIFICAR_FORMULARIO", "T-0681-00001"},
        {"INICIAR_TELA", "T-0681-00002"},
        {"LIMPAR_CAMPOS", "T-0681-00003"},
        {"CARREGAR_COMBO", "T-0681-00004"},
        {"MOSTRAR_BOTOES", "T-0681-00005"},
        {"MOSTRAR_OBJETOS", "T-0681-00006"},
        {"MOSTRAR_DADOS", "T-0681-00012"},
        {"MOSTRAR_RAZAO", "T-0681-00013"},
        {"AJUSTAR_GRIDPEDIDO", "T-0681-00019"},
        {"CARREGAR_GRIDPEDIDO", "T-0681-00020"},
        {"GRIDPEDIDO_Click", "T-0681-00029", "GRIDPEDIDO_Click  "},
        {"BTANULARSEL_Click", "T-0681-00030", "BTANULARSEL_Click   "},
        {"BtSair_Click", "T-0681-00102"},
        {"BTDETALHAR_Click", "T-0681-00511"},
        {"BTDESTINATARIO_Click", "T-0545-000047", "BTDESTINATARIO_Click "},
        {"BTEMITENTE_Click", "T-0545-000048", "BTEMITENTE_Click "},
        // Procedures without a code of their own record under the tab layout's.
        {"BTTRANSPORTE_Click", "T-0681-00006"},
        {"EXIBIR_TELA_TRANSPORTE", "T-0681-00006"},
        {"BTAJUDA_Click", "T-0681-00006"},
    });
}

TrapTable ownIncomingTraps() {
    return incomingGridTraps().with({
        {"Form_Load", "T-0545-000000"},
        {"IDENTIFICAR_FORMULARIO", "T-0545-000001"},
        {"INICIAR_TELA", "T-0545-000002"},
        {"LIMPAR_CAMPOS", "T-0545-000003"},
        {"CARREGAR_COMBO", "T-0545-000004"},
        {"MOSTRAR_BOTOES", "T-0545-000005"},
        {"MOSTRAR_OBJETOS", "T-0545-000006"},
        {"MOSTRAR_DADOS", "T-0545-000012"},
        {"BTDETALHAR_Click", "T-0545-000030"},
        {"GRIDPEDIDO_Click", "T-0545-000031", "GRIDPEDIDO_Click  "},
        {"BTANULARSEL_Click", "T-0545-000032", "BTANULARSEL_Click   "},
        {"BTTRANSPORTE_Click", "T-0545-000034"},
        {"MOSTRAR_OBJETO_TRANSPORTE", "T-0545-000035"},
        {"EXIBIR_TELA_TRANSPORTE", "T-0545-000035"},
        {"CARREGAR_GRIDRMRRELDADOS_SERVICO", "T-0545-000042"},
        {"CARREGAR_GRIDRMRRELDADOS_AQUISICAO", "T-0545-000043", "CARREGAR_GRIDRMRRELDADOS_AQUISICAO "},
        {"AJUSTAR_GRIDRELDADOS_SERVICO", "T-0545-000044"},
        {"BTDESTINATARIO_Click", "T-0545-000047", "BTDESTINATARIO_Click "},
        {"BTEMITENTE_Click", "T-0545-000048", "BTEMITENTE_Click "},
        {"BTAJUDA_Click", "T-0545-000100", "BTAJUDA_Click "},
        {"BtSair_Click", "T-0545-000102"},
        {"AJUSTAR_GRIDPEDIDO", "T-0545-00800"},
        {"CARREGAR_GRIDPEDIDO", "T-0545-00801"},
    });
}

}  // namespace

const NfeScreenProfile& receivedNfeProfile() {
    static const NfeScreenProfile p{
        "FISCAL_SUBFRMNFe_TERCEIRO",
        681,
        "CONSULTA - NOTA FISCAL NFe  -EMITIDAS POR TERCEIROS",
        "DETALHE NFe TERCEIRO",
        "DETALHE NFe-NFe TERCEIRO",
        "93010",
        "",
        "681",
        receivedTraps(),
        "EMITENTE-NFe TERCEIRO-EMITENTE",
        "DESTINATARIO-NFe TERCEIRO-DESTINATARIO",
        {"LBLOPERACAO_FINANCEIRA", "LBLOpfi", "LBLDESTINATARIO", "LBLSERIE"},
        receivedHeader(),
        {
            {nullptr, {"TABGERAL/0", "TABDADOS/0", "FRADADOSNFe_NFe"}},
            {not554, {"TABDADOS/1", "FRADADOSNFe_REF", "TABDADOS/2", "FRACCe_CARTAS"}},
            {nullptr,
             {"TABGERAL/1", "TABPRENOTA/0", "FRAPRENOTA_PRENOTAFISCAL", "TABPRENOTA/1", "FRAPRENOTA_RMR",
              "TABPRENOTA/2", "FRAPRENOTA_RMERC"}},
            {not554,
             {"TABPRENOTA/3", "FRAPRENOTA_ENTRADAXML", "TABPRENOTA/4", "FRAPRENOTA_ARQLF", "TABPRENOTA/5",
              "FRAPRENOTA_ARQSF"}},
            {nullptr, {"TABGERAL/2", "FRADESTINATARIO"}},
            {not554, {"TABGERAL/3", "TABPRODUTO/0", "FRAPRODUTOS_ARQPEDIDO"}, Loader::ReceiptItemGrid},
            {not554, {"TABPRODUTO/1", "FRAPRODUTOS_RELNOTA"}, Loader::ItemGrid},
            {not554, {"TABGERAL/4", "FRAFISCAL"}},
            {[](const NfeDetailScreen& s) { return not554(s) && notEmpty(s, "LBLnLDesp"); },
             {"TABFIN/0", "FRAFIN_DESPESA", "TABFIN/1", "FRAFIN_VALORES", "TABFIN/2", "FRAFIN_PAGTO"},
             Loader::PayableGrid},
            {[](const NfeDetailScreen& s) { return not554(s) && notEmpty(s, "LBLnLDesp"); },
             {"TABFIN/3", "FRAOPFI_OPERACAO"}},
            {[](const NfeDetailScreen& s) { return not554(s) && notEmpty(s, "LBLnLDesp") && parcelado(s); },
             {"FRAOPFI_PARCELA"}},
            {[](const NfeDetailScreen& s) { return not554(s) && notEmpty(s, "LBLnLDesp") && !parcelado(s); },
             {"FRAOPFI_VENCTO"}},
            {[](const NfeDetailScreen& s) {
                 return not554(s) && notEmpty(s, "LBLnLDesp") && s.BAIXA_OCF_ATUAL == 3;
             },
             {"TABFIN/4", "FRAFIN_OCF"}},
            {[](const NfeDetailScreen& s) {
                 return not554(s) && notEmpty(s, "LBLnLDesp") && s.BAIXA_OCF_ATUAL != 3;
             },
             {"TABFIN/4", "FRAFIN_OCF_SEL"}},
            {not554, {"TABGERAL/5"}},
            {not554, {"TABGERAL/7", "FRATRANSPORTE"}},
            {not554, {"TABGERAL/8", "FRADADOSAD"}},
        },
        PartyStep::Razao,
        &grids::orderGrid(),
        24,
        "FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS",
        nullptr,
        &receivedTabs(),
        HeaderKeys::Received,
        true,
        true,
        {{"LBLIDF_EM", "1"}, {"LBLtpNF", "1"}},
        &receivedReportPart(),
    };
    return p;
}

const NfeScreenProfile& ownIncomingNfeProfile() {
    static const NfeScreenProfile p{
        "FISCAL_SUBFRMNFe_PROPRIO_ENTRADA",
        545,
        "CONSULTA - NOTA FISCAL NFe  -DE EMISSÃO PROPRIA-ENTRADA",
        "DETALHE NFe PROPRIO-ENTRADA",
        "DETALHE NFe-NFe PROPRIA",
        "93010",
        "879",
        nullptr,
        ownIncomingTraps(),
        "EMITENTE-NFe PROPRIO-ENTRADA",
        "DESTINATARIO-NFe PROPRIO-ENTRADA",
        {"LBLcRS", "LBLOPERACAO_FINANCEIRA", "LBLOpfi", "LBLPRNF", "LBLDESTINATARIO", "LBLSERIE"},
        ownIncomingHeader(),
        {
            {nullptr, {"TABGERAL/0", "TABDADOS/0", "FRADADOSNFe_NFe", "TABDADOS/2", "FRADADOSNFe_DETALHES"}},
            {nullptr,
             {"TABGERAL/1", "TABPRENOTA/0", "FRAPRENOTA_PRENOTAFISCAL", "TABPRENOTA/1", "FRAPRENOTA_RMR",
              "TABPRENOTA/2", "FRAPRENOTA_RMERC"},
             Loader::ReceiptOrderGrid},
            {nullptr, {"TABPRENOTA/3", "FRAPRENOTA_ARQLF"}},
            {[](const NfeDetailScreen& s) { return notEmpty(s, "LBLnAEF"); },
             {"TABPRENOTA/4", "FRAPRENOTA_ARQSF"},
             Loader::BookLineGrid},
            {nullptr, {"TABGERAL/2", "FRADESTINATARIO"}},
            {nullptr, {"TABGERAL/3", "TABPRODUTO/0", "FRAPRODUTOS_ARQPEDIDO"}, Loader::OrderGrid},
            {nullptr, {}, Loader::ReceiptTypeGrid},
            {nullptr, {"TABPRODUTO/1", "FRAPRODUTOS_RELNOTA"}, Loader::ItemGrid},
            {nullptr, {"TABGERAL/4", "FRAFISCAL"}},
            {[](const NfeDetailScreen& s) { return notEmpty(s, "LBLnLDesp"); },
             {"TABGERAL/5", "TABFIN/0", "FRAFIN_DESPESA", "TABFIN/1", "FRAFIN_VALORES", "TABFIN/2",
              "FRAFIN_PAGTO", "FRAOPFI_OPERACAO"}},
            {[](const NfeDetailScreen& s) { return notEmpty(s, "LBLnLDesp") && parcelado(s); },
             {"FRAOPFI_PARCELA"}},
            {[](const NfeDetailScreen& s) { return notEmpty(s, "LBLnLDesp") && !parcelado(s); },
             {"FRAOPFI_VENCTO"}},
            {[](const NfeDetailScreen& s) { return notEmpty(s, "LBLnLDesp"); }, {}, Loader::PayableGrid},
            // The screen holds no receivable: the shared payment grid is laid out for receivable 0.
            {[](const NfeDetailScreen& s) { return notEmpty(s, "LBLnLDesp"); },
             {"TABFIN/3", "FRAFIN_DETPAGTO", "TABFIN/4"},
             Loader::PaymentInfo},
            {[](const NfeDetailScreen& s) { return notEmpty(s, "LBLnLDesp") && s.BAIXA_OCF_ATUAL == 3; },
             {"FRAFIN_OCF"},
             Loader::OrderFinanceGrid},
            {[](const NfeDetailScreen& s) { return notEmpty(s, "LBLnLDesp") && s.BAIXA_OCF_ATUAL != 3; },
             {"FRAFIN_OCF_SEL"}},
            {[](const NfeDetailScreen& s) { return notEmpty(s, "LBLnCPRA"); },
             {"TABGERAL/6", "TABCOMPRA/0", "FRACOMPRA_AQUISICAO", "TABCOMPRA/1", "FRACOMPRA_PCFOR"},
             Loader::SupplierOrderGrid},
            {nullptr, {"TABGERAL/7"}, Loader::IncomingTransport},
            {nullptr, {"TABGERAL/8", "FRADADOSAD"}},
            {[](const NfeDetailScreen& s) {
                 const QString sps = s.text(QStringLiteral("LBLSPS"));
                 return !sps.isEmpty() && sps.toLongLong() >= 572;
             },
             {"TABGERAL/9", "FRACONTROLE"}},
        },
        PartyStep::Issuer,
        &grids::orderGrid(),
        24,
        "FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS",
        "FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE",
        &ownIncomingTabs(),
        HeaderKeys::OwnIncoming,
        true,
        false,
        {},
        &ownIncomingReportPart(),
    };
    return p;
}

}  // namespace vel::documents
