#include "documents/nfe_screen_profile.h"

#include "common/label_key.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfe_report_part.h"

namespace vel::documents {

namespace {

// A label holding a number other than 0; a text that is no number ends the program through the
// tab procedure's trap.
bool nonZero(const NfeDetailScreen& s, const char* label) {
    return labelKey(s.text(QString::fromLatin1(label)), label).value_or(0) != 0;
}

bool billed(const NfeDetailScreen& s) {
    return nonZero(s, "LBLnFat");
}

bool spsAtLeast572(const NfeDetailScreen& s) {
    const QString sps = s.text(QStringLiteral("LBLSPS"));
    return !sps.isEmpty() && sps.toLongLong() >= 572;
}

HeaderRule amount(const char* frame, const char* label, const char* column, const char* nullText = "0,00",
                  const char* mask = "###,###,##0.00") {
    HeaderRule r{Show::Amount, frame, label, column};
    r.nullText = nullText;
    r.mask = mask;
    return r;
}

HeaderRule pair(const char* frame, const char* label, const char* column, const char* textLabel,
                const char* textColumn, unsigned flags = 0) {
    HeaderRule r{Show::Pair, frame, label, column, textLabel, textColumn};
    r.flags = flags;
    return r;
}

HeaderRule guarded(HeaderRule r, const char* guard) {
    r.guard = guard;
    return r;
}

// The exit date and time, shown only for the exit-control types 2 and 3.
HeaderRule exitDate() {
    HeaderRule r{Show::ExitDate, "FRACONTROLE", "LBLDATASAIDA", "DT_FIN"};
    r.time = "HR_FIN";
    r.sep = " - ";
    r.guard = "LBLIDtCTRLS";
    return r;
}

std::vector<HeaderRule> outgoingHeader() {
    const char* nfe = "FRADADOSNFe_NFe";
    const char* det = "FRADADOSNFe_DETALHES";
    const char* pre = "FRAPRENOTA_PRENOTAFISCAL";
    const char* rmx = "FRAPRENOTA_RMX";
    const char* lf = "FRAPRENOTA_ARQLF";
    const char* dest = "FRADESTINATARIO";
    const char* tot = "FRAFISCAL";
    const char* tr = "FRAEXIBIR_TRANSPORTE_CTRLS";
    const char* ad = "FRADADOSAD";
    const char* st = "FRASTATUS_VELDRANO";
    const char* rec = "FRAFIN_RECEITA";
    const char* val = "FRAFIN_VALORES";
    const char* pag = "FRAOPFI_OPERACAO";
    const char* occ = "FRAFIN_OCC_SEL";
    const char* car = "FRATRANSPORTADORA";
    const char* col = "FRACOLETA";
    const char* ctl = "FRACONTROLE";
    return {
        {Show::Plain, nfe, "LBLSERIE", "serie"},
        {Show::Digits6, nfe, "LBLNR_DF", "NR_DF"},
        {Show::Date, nfe, "LBLDT_DF", "DT_DF"},
        {Show::Plain, nfe, "LBLdhEmi", "dEmi"},
        {Show::Plain, det, "LBLVERSAO", "Versao"},
        {Show::Plain, det, "LBLverProc", "verProc"},
        {Show::Plain, nfe, "LBLCHAVE", "CHAVE"},
        {Show::Plain, nfe, "LBLcDV", "cDV"},
        {Show::Plain, nfe, "LBLcNF", "cNF"},
        {Show::Plain, st, "LBLNR_FISCAL", "NR_FISCAL"},
        {Show::Plain, rmx, "LBLRMX", "RMX"},
        {Show::Plain, pre, "LBLNR_FAT", "NR_FAT"},
        {Show::Date, lf, "LBLDT_LDF", "DT_LDF"},
        {Show::Date, lf, "LBLDT_VDF", "DT_VDF"},
        {Show::Date, nfe, "LBLDATA_EMISSAO", "DT_NFe"},
        {Show::Time, nfe, "LBLHORA_EMISSAO", "HR_NFe"},
        {Show::Date, nfe, "LBLdSaiEnt", "dSaiEnt"},
        {Show::Time, nfe, "LBLhSaiEnt", "hSaiEnt"},
        {Show::Plain, lf, "LBLnAEF", "nAEF"},
        {Show::Plain, st, "LBLAAMM", "AAMM"},
        {Show::Plain, dest, "LBLIDtRS", "IDtRS"},
        {Show::Plain, dest, "LBLcRS", "cRS"},
        {Show::Plain, dest, "LBLcMZ", "cMZ"},
        {Show::Combo, det, "LBLtpEmis", "tpEmis", "CMBTIPODE_EMISSAONFe", "TIPODE_EMISSAONFe"},
        {Show::Pair,
         nfe,
         "LBLfinNFe",
         "finNFe",
         "LBLNOME_FINNFe",
         "NOME_FINNFe",
         nullptr,
         nullptr,
         {},
         nullptr,
         NullTextKeeps},
        {Show::Pair, nfe, "LBLidDest", "idDest", "LBLDESTINO_OPERACAO", "DESTINO_OPERACAO"},
        {Show::Pair, nfe, "LBLCNOP", "CNOP", "LBLNATUREZA_OPERACAO", "NATUREZA_OPERACAO"},
        {Show::Pair, pre, "LBLPRNF", "PRNF", "LBLNOME_PRENOTA", "NOME_PRENOTA"},
        {Show::Pair, rmx, "LBLIDtRMX", "IDtRMX", "LBLTIPO_RMX", "TIPO_RMX"},
        {Show::Pair, lf, "LBLTLDF", "TLDF", "LBLLDF", "LDF"},
        {Show::Pair, lf, "LBLOFE", "OFE", "LBLOPERACAO_ESPECIFICA", "OPERACAO_ESPECIFICA"},
        {Show::Pair, lf, "LBLIDtOFE", "IDtOFE", "LBLTIPO_OFE", "TIPO_OFE"},
        {Show::Pair, nfe, "LBLIDsitdf", "IDsitDF", "LBLSITUACAODOCFISCAL", "SIT_DOC"},
        {Show::Pair, lf, "LBLIDtTLF", "IDtTLF", "LBLTIPO_TLDF", "TIPO_TLF"},
        {Show::Model, nfe, "LBLIDmDF", "IDmDF"},
        {Show::CodeTable,
         nfe,
         "LBLtpNF",
         "tpNF",
         "LBLTIPO_NF",
         nullptr,
         nullptr,
         nullptr,
         {{"0", "0-Entrada"}, {"1", "1-Saida"}}},
        {Show::CodeTable,
         det,
         "LBLindFinal",
         "indFinal",
         "LBLINDICA_FINAL",
         nullptr,
         nullptr,
         nullptr,
         {{"0", "0-Normal"}, {"1", "1-CONSUMIDOR FINAL"}}},
        {Show::CodeTable,
         nfe,
         "LBLIDF_EM",
         "IDF_EM",
         "LBLIDENTIFICA_EMITENTE",
         nullptr,
         nullptr,
         nullptr,
         {{"0", "0- Emissão própria"}, {"1", "1- Terceiros"}}},
        {Show::CodeTable,
         det,
         "LBLtpAmb",
         "tpAmb",
         "LBLAMBIENTE",
         nullptr,
         nullptr,
         nullptr,
         {{"1", " 1-PRODUÇÃO"}},
         " 2-HOMOLOGAÇÃO",
         Numeric},
        {Show::CodeTable,
         det,
         "LBLprocEmi",
         "procEmi",
         "LBLPROCESSOEMISSNFE",
         nullptr,
         nullptr,
         nullptr,
         {{"0", "EMISSAO DA NFE COM APLICATIVO DO CONTRIBUINTE"},
          {"1", "ENISSAO DA NFE AVULSA PELO FISCO"},
          {"2", "EMISSÃO DE NFe AVULSA PELO CONTRIBUINTE COM SEU CERTIFICADO DIGITAL ATRAVES SITE FISCO"},
          {"3", "EMISSAO DA NFE AVULSA PELO CONTRIBUINTE COM APLICATIVO FORNECIDO PELO FISCO"}},
         nullptr,
         Numeric | NullCodeOnlyCode},
        {Show::UserLine,
         nfe,
         "LBLNFe_EMITIDAPOR",
         "NOME_NFe",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         {},
         nullptr,
         0,
         "DT_NFe",
         "HR_NFe",
         "-"},
        {Show::UserLine,
         nfe,
         "LBLNFe_LIBERADAPOR",
         "NOME_LNF",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         {},
         nullptr,
         0,
         "DT_LNF",
         "HR_LNF",
         "-"},
        {Show::UserLine,
         nfe,
         "LBLNFe_REGISTRADAPOR",
         "NOME_RNF",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         {},
         nullptr,
         0,
         "DT_RNF",
         "HR_RNF",
         "-"},
        {Show::UserLine,
         rmx,
         "LBLFC_DT_HR_EM_RMX",
         "NOME_RMX",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         {},
         nullptr,
         0,
         "DT_EM",
         "HR_EM",
         " - ",
         "CUS"},
        {Show::Flag, nfe, "FLAG_REFNFE", "refnfe", nullptr, nullptr, "N"},
        pair(det, "LBLindPres", "indPres", "LBLINDICADOR_PRESENCA", "INDICADOR_PRESENCA"),
        pair(det, "LBLtpImp", "tpImp", "LBLTIPO_IMPRESSAO", "TIPO_IMPRESSAO"),
        pair(pre, "LBLIDtPRNF", "IDtPRNF", "LBLTIPO_PRENOTA", "TIPO_PRENOTA", NullCodeKeepsCode),
        pair(rmx, nullptr, "IDtPSS", "LBLTIPO_PROTOCOLO", "TIPO_PROTOCOLO", NullCodeKeepsText),
        // Totals.
        amount(tot, "LBLvTotNF", "vTotNF"),
        amount(tot, "LBLvTotPROD", "vTotPROD"),
        amount(tot, "LBLvTotBCICMS", "vTotBCICMS"),
        amount(tot, "LBLvTotBCIST", "vTotBCIST"),
        amount(tot, "LBLvTotBCPIS", "vTotBCPis"),
        amount(tot, "LBLvTotBCCOFINS", "vTotBCCofins"),
        amount(tot, "LBLvTotICMS", "vTotICMS"),
        amount(tot, "LBLvTotICMSDESON", "vTotICMSDESON"),
        amount(tot, "LBLvTotPIS", "vTotPis"),
        amount(tot, "LBLvTotCOFINS", "vTotCofins"),
        amount(tot, "LBLvTotABTTRIB", "vTotABTTRIB"),
        amount(tot, "LBLvTotIIMPORT", "vTotIImport"),
        amount(tot, "LBLvTotPISST", "vTotPisST"),
        amount(tot, "LBLvTotCOFINSST", "vTotCofinsST"),
        amount(tot, "LBLvTotFCP", "vTotFCP"),
        amount(tot, "LBLvTotFCPST", "vTotFCPST"),
        amount(tot, "LBLvTotFCPUF_Dest", "vTotFCPUF_Dest"),
        amount(tot, "LBLvTotFCPSTRet", "vTotFCPSTRet"),
        amount(tot, "LBLvTotTRIB", "vTotTRIB"),
        amount(tot, "LBLvTotIPIdev", "vTotIPIdev"),
        amount(tot, "LBLvTotICMSUF_Dest", "vTotICMSUF_Dest"),
        amount(tot, "LBLvTotICMSUF_Rem", "vTotICMSUF_Rem"),
        // Billing and receivable.
        {Show::Plain, rec, "LBLnFat", "nFat"},
        {Show::Plain, rec, "LBLNR_RECEITA", "NR_RECEITA"},
        amount(rec, "LBLvTotServ", "vTotSERV"),
        amount(rec, "LBLvTotVda", "vTotVDA"),
        amount(rec, "LBLvTotFat", "vTotFat"),
        {Show::Plain, rec, "LBLDOCUMENTO", "DOCUMENTO"},
        {Show::Plain, rec, "LBLCTRLE", "CTRLE"},
        {Show::Plain, rec, "LBLNR_CTRLE", "NR_CTRLE"},
        amount(val, "LBLvTotFRETE", "vTotFRETE"),
        amount(val, "LBLvTotSEGURO", "vTotSEGURO"),
        amount(val, "LBLvTotDESC", "vTotDESC"),
        amount(val, "LBLCFMO", "CFMO", nullptr, "#,###,##0.0000"),
        amount(val, "LBLvTotOUTROS", "vTotOUTROS"),
        amount(tot, "LBLvTotIPI", "vTotIPI"),
        amount(val, "LBLvTotIST", "vTotIST"),
        amount(val, "LBLvTotValor", "vRECEITA"),
        amount(val, "LBLvOrig", "vOrig"),
        amount(val, "LBLvDesc", "Vdesc_receita", "0.00"),
        amount(val, "LBLvLiq", "vRECEITA", nullptr),
        amount(val, "LBLvPag", "vPag", nullptr),
        amount(val, "LBLvTroco", "vTroco", "0.00"),
        {Show::Plain, pag, "LBLTPAR", "Tpar"},
        {Show::Date, pag, "LBLDT_VCTO", "DT_VCTO"},
        {Show::Plain, pag, "LBLindPag", "indPag"},
        {Show::Plain, pag, "LBLtPag", "tPag"},
        {Show::Plain, rec, "LBLSIGLA_SERV", "SIGLA"},
        {Show::Plain, rec, "LBLSIGLA_VDA", "SIGLA"},
        pair(rec, nullptr, "IDtFAT", "LBLTIPO_FATURAMENTO", "TIPO_FATURAMENTO"),
        pair(val, nullptr, "cMO", "LBLMOEDA_ORIGINAL", "MOEDA_ORIGINAL"),
        pair(pag, "LBLOpfi", "OPFI", "LBLOPERACAO_FINANCEIRA", "OPERACAO_FINANCEIRA"),
        pair(pag, "LBLpOPFI", "pOpfi", "LBLPRAZO_OPFI", "PRAZO_OPFI"),
        // The payment form: form and its text, then its type and text while a form is present.
        pair(pag, "LBLfOpfi", "fOpfi", "LBLFORMA_OPFI", "FORMA_OPFI"),
        guarded(pair(pag, "LBLTOpfi", "tOPFI", "LBLTIPO_OPFI", "TIPO_OPFI"), "fOpfi"),
        // The purchase order of the pre-note.
        guarded({Show::Order, occ, "LBLORDEMCOMPRA", "ORDEM_COMPRA", nullptr, "ITEM"}, "IDbxOCC"),
        // Transport.
        {Show::Pair, tr, "LBLModFrete", "ModFrete", "LBLMODALIDADE_FRETE", "MODALIDADE_FRETE", "0"},
        pair(tr, "LBLcFRETE", "cFRETE", "LBLNOME_FRETE", "NOME_FRETE"),
        {Show::Text, tr, "LBLMTIPOCTRL", "IDtCTRLS", nullptr, nullptr, "TIPO SAIDA.:"},
        pair(tr, "LBLIDtCTRLS", "IDtCTRLS", "LBLTIPO_CTRLS", "TIPO_CTRLS"),
        pair(car, "LBLcTP", "cTP", "LBLTRANSPORTADORA", "TRANSPORTADORA"),
        pair(col, nullptr, "TTCM", "LBLTIPO_COLETA", "TIPO_COLETA"),
        pair(tr, nullptr, "IDtEMB", "LBLTIPO_EMB", "TIPO_EMB"),
        {Show::Plain, tr, "LBLQTD_VOL", "QTD_VOL"},
        {Show::Plain, ad, "LBLinfAdFisco", "infAdFisco"},
        {Show::Plain, ad, "LBLinfAdCpl", "infAdCpl"},
        // Exit control.
        exitDate(),
        {Show::UserLine,
         ctl,
         "LBLFC_DT_HR_EM_CTRLS",
         "NOME_ERM",
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         {},
         nullptr,
         0,
         "DT_ERM",
         "HR_ERM",
         "-"},
        {Show::Plain, ctl, "LBLNR_CTRLS", "NR_CTRLS"},
        {Show::Plain, ctl, "LBLNR_ERM", "NR_ERM"},
        pair(tr, "LBLIDtCTRLS", "IDtCTRLS", "LBLTIPO_CTRLS", "TIPO_CTRLS"),
        pair(ctl, nullptr, "IDtCTRLS", "LBLNOME_CTRLS", "TIPO_CTRLS", NullCodeKeepsText),
        {Show::Pair, st, "LBLSPS", "SPS", "LBLSTATUS_VELDRANO", "STATUS", "0"},
    };
}

TrapTable outgoingTraps() {
    return {
        {"Form_Load", "T-0680-000000"},
        {"IDENTIFICAR_FORMULARIO", "T-0680-000001"},
        {"INICIAR_TELA", "T-0680-000002"},
        {"LIMPAR_CAMPOS", "T-0680-000003"},
        {"CARREGAR_COMBO", "T-0680-000004"},
        {"MOSTRAR_BOTOES", "T-0680-000005"},
        {"MOSTRAR_OBJETOS", "T-0680-000006"},
        {"MOSTRAR_DADOS", "T-0680-000012"},
        {"BTDETALHAR_Click", "T-0680-000030"},
        {"GRIDPEDIDO_Click", "T-0680-000031"},
        {"BTANULARSEL_Click", "T-0680-000032"},
        {"BTTRANSPORTE_Click", "T-0680-000034"},
        {"EXIBIR_TELA_TRANSPORTE", "T-0680-000035"},
        {"BTAJUDA_Click", "T-0680-000100"},
        {"BtSair_Click", "T-0680-000102"},
        {"BTEMITENTE_Click", "T-0680-000048", "BTEMITENTE_Click "},
        {"BTDESTINATARIO_Click", "T-0680-000047", "BTDESTINATARIO_Click "},
        // The screen's own grids.
        {"AJUSTAR_GRIDPAGAMENTO", "T-0680-0017"},
        {"CARREGAR_GRIDPAGAMENTO", "T-0680-0018"},
        {"AJUSTAR_GRIDRELDADOS_COMERCIO", "T-0680-000023"},
        {"CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "T-0680-000024"},
        {"AJUSTAR_GRIDARQRELFAT", "T-0680-000038"},
        {"CARREGAR_GRIDARQRELFAT", "T-0680-000039"},
        {"AJUSTAR_GRIDESPECIEVOL", "D149101"},
        {"CARREGAR_GRIDESPECIEVOL", "D149102"},
        {"AJUSTAR_GRIDRefDF", "T-0068-00826"},
        {"CARREGAR_GRIDRefDF", "T-0068-00827", "CARREGAR_GRIDRefDF "},
        // The inputs and the labour grid share their codes.
        {"AJUSTAR_GRIDINSUMO", "Y243064"},
        {"CARREGAR_GRIDPEDIDO_INSUMO", "Y243065", "CARREGAR_GRIDPEDIDO_INSUMO "},
        {"AJUSTAR_GRIDMAODEOBRA", "Y243064"},
        {"CARREGAR_GRIDMAODEOBRA", "Y243065"},
        {"AJUSTAR_GRIDFISCAL", "T-0759-00069"},
        {"CARREGAR_GRIDFISCAL_ARQSF", "T-0759-00070"},
    };
}

}  // namespace

const NfeScreenProfile& ownOutgoingNfeProfile() {
    static const NfeScreenProfile p{
        "FISCAL_SUBFRMNFe_PROPRIO_SAIDA",
        680,
        "CONSULTA - NOTA FISCAL NFe  -DE EMISSÃO PROPRIA -SAIDA",
        "DETALHE NFe PROPRIO-SAIDA",
        "DETALHE NFe-NFe PROPRIA",
        "93010",
        "879",
        nullptr,
        outgoingTraps(),
        "EMITENTE-NFe PROPRIO-SAIDA",
        "DESTINATARIO-NFe PROPRIO-SAIDA",
        {"LBLcRS", "LBLOPERACAO_FINANCEIRA", "LBLOpfi", "LBLPRNF", "LBLDESTINATARIO", "LBLSERIE"},
        outgoingHeader(),
        {
            {nullptr, {"TABGERAL/0", "TABDADOS/0", "FRADADOSNFe_NFe"}},
            {[](const NfeDetailScreen& s) { return s.FLAG_REFNFE == QLatin1String("S"); },
             {"TABDADOS/1", "FRADADOSNFe_REF"},
             Loader::RefDfGrid},
            {nullptr, {"TABDADOS/2", "FRADADOSNFe_DETALHES"}},
            {nullptr,
             {"TABGERAL/1", "TABPRENOTA/0", "FRAPRENOTA_PRENOTAFISCAL", "TABPRENOTA/1", "FRAPRENOTA_RMX",
              "TABPRENOTA/2", "FRAPRENOTA_RELFAT"}},
            {[](const NfeDetailScreen& s) { return nonZero(s, "LBLNR_FAT"); }, {}, Loader::RelFatGrid},
            {nullptr, {"TABPRENOTA/3", "FRAPRENOTA_ARQLF"}},
            {[](const NfeDetailScreen& s) { return !s.text(QStringLiteral("LBLnAEF")).isEmpty(); },
             {"TABPRENOTA/4", "FRAPRENOTA_ARQSF"},
             Loader::BookLineGrid},
            {nullptr, {"TABGERAL/2", "FRADESTINATARIO"}},
            {nullptr, {"TABGERAL/3", "TABPRODUTO/0", "FRAPRODUTOS_ARQPEDIDO"}, Loader::ProductGrid},
            {[](const NfeDetailScreen& s) {
                 const QString t = s.text(QStringLiteral("LBLIDtRMX"));
                 return t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3");
             },
             {},
             Loader::RmxItemGrid},
            {[](const NfeDetailScreen& s) {
                 return s.text(QStringLiteral("LBLIDtRMX")) == QLatin1String("5");
             },
             {},
             Loader::CommerceGrid},
            {nullptr, {"TABPRODUTO/1", "FRAPRODUTOS_RELNOTA"}, Loader::ItemGrid},
            {nullptr, {"TABGERAL/4", "FRAFISCAL"}},
            {billed,
             {"TABGERAL/5", "TABFIN/0", "FRAFIN_RECEITA", "TABFIN/1", "FRAFIN_VALORES", "TABFIN/2",
              "FRAFIN_PAGTO", "FRAOPFI_OPERACAO"}},
            {[](const NfeDetailScreen& s) {
                 return billed(s) && s.text(QStringLiteral("LBLTIPO_OPFI")) == QLatin1String("PARCELADO");
             },
             {"FRAOPFI_PARCELA"}},
            {[](const NfeDetailScreen& s) {
                 return billed(s) && s.text(QStringLiteral("LBLTIPO_OPFI")) != QLatin1String("PARCELADO");
             },
             {"FRAOPFI_VENCTO"}},
            {billed, {}, Loader::PaymentGrid},
            {billed, {"TABFIN/3", "FRAFIN_DETPAGTO"}},
            {[](const NfeDetailScreen& s) {
                 return billed(s) && !s.text(QStringLiteral("LBLNR_RECEITA")).isEmpty();
             },
             {},
             Loader::PaymentInfo},
            {billed, {"TABFIN/4", "FRAFIN_OCC_SEL"}},
            {[](const NfeDetailScreen& s) { return s.text(QStringLiteral("LBLPRNF")) == QLatin1String("7"); },
             {"TABGERAL/6", "FRAINDUSTRIA"},
             Loader::LabourGrid},
            {[](const NfeDetailScreen& s) { return s.text(QStringLiteral("LBLPRNF")) == QLatin1String("7"); },
             {},
             Loader::InputsGrid},
            {nullptr, {"TABGERAL/7", "FRAEXIBIR_TRANSPORTE_CTRLS"}, Loader::VolumeGrid},
            {nullptr, {"TABGERAL/8", "FRADADOSAD"}},
            {spsAtLeast572, {"TABGERAL/9", "FRACONTROLE"}},
        },
        PartyStep::Recipient,
        &grids::productGrid(),
        1,
        "FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS",
        "FISCAL_FRMNFe_ANEXO_DETALHE_TRANSPORTE",
        nullptr,
        HeaderKeys::OwnOutgoing,
        false,
        false,
        {},
        &ownOutgoingReportPart(),
    };
    return p;
}

}  // namespace vel::documents
