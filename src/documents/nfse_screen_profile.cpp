#include "documents/nfse_screen_profile.h"

#include <QDate>
#include <QTime>

#include "common/checks.h"
#include "documents/nfse_detail_screen.h"

namespace vel::documents {

namespace {

constexpr const char* VALUE = "###,##0.00";
constexpr const char* MONEY = "###,###,##0.00";

QString shownDate(const std::optional<QString>& v) {
    return v ? toDisplayDate(QDate::fromString(v->left(10), Qt::ISODate)) : QString();
}

QString shownTime(const std::optional<QString>& v) {
    if (!v) return QString();
    const QTime t = QTime::fromString(v->left(8), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : *v;
}

// The service values of the NFS-e tab "VL.Serviço": the mask of the values, "0,00" for a Null.
FillRule value(const char* label, const char* column) {
    return {Fill::Amount, "FRANOTASERVICO", label, column, "0,00", VALUE};
}

// The issuing user, date and time of the pre-note; the currency of the receivable.
void ownExtra(NfseDetailScreen& s, const NfeHeader& row) {
    const std::optional<QString> name = row.value(QStringLiteral("NOME"));
    s.setText(QStringLiteral("LBLFC_DT_HR_EM"),
              name ? *name + QStringLiteral(" - ") + shownDate(row.value(QStringLiteral("DT_EM"))) +
                         QStringLiteral(" - ") + shownTime(row.value(QStringLiteral("HR_EM")))
                   : QString());
    const std::optional<QString> cMO = row.value(QStringLiteral("cMO"));
    if (!cMO) {
        s.setText(QStringLiteral("LBLcMO"), QString());
        s.setText(QStringLiteral("LBLMOEDA_ORIGINAL"), QString());
    } else {
        s.setText(QStringLiteral("LBLcMO"), *cMO);
        s.setText(QStringLiteral("LBLMOEDA_ORIGINAL"),
                  row.value(QStringLiteral("MOEDA_ORIGINAL")).value_or(QString()));
        const QString sigla = row.value(QStringLiteral("SIGLA")).value_or(QStringLiteral("R$"));
        s.setText(QStringLiteral("LBLSIGLA_VDA"), sigla);
        s.setText(QStringLiteral("LBLSIGLA_SERV"), sigla);
    }
}

// Who entered the received document and when: empty unless its user code, date and time are known.
void receivedExtra(NfseDetailScreen& s, const NfeHeader& row) {
    const std::optional<QString> date = row.value(QStringLiteral("DT_EM"));
    const std::optional<QString> time = row.value(QStringLiteral("HR_EM"));
    const bool known = date && time && row.value(QStringLiteral("CF_EM"));
    s.setText(QStringLiteral("LBLFCDTHR_EMISSAO"),
              known ? row.value(QStringLiteral("NOME")).value_or(QString()) + QStringLiteral(" - ") +
                          shownDate(date) + QStringLiteral("-") + shownTime(time)
                    : QString());
}

// The payment of a receivable or an expense: form with its type, operation, terms.
void addPayment(std::vector<FillRule>& f, const char* frame) {
    f.push_back({Fill::Pair, "FRAOPFI_OPERACAO", "LBLfOpfi", "fOpfi", nullptr, nullptr, "LBLFORMA_OPFI",
                 "FORMA_OPFI"});
    f.push_back(
        {Fill::Pair, "FRAOPFI_OPERACAO", "LBLTOpfi", "tOPFI", nullptr, nullptr, "LBLTIPO_OPFI", "TIPO_OPFI"});
    f.push_back({Fill::Pair, "FRAOPFI_OPERACAO", "LBLOpfi", "Opfi", nullptr, nullptr,
                 "LBLOPERACAO_FINANCEIRA", "OPERACAO_FINANCEIRA"});
    f.push_back({Fill::Pair, "FRAOPFI_PARCELA", "LBLpOPFI", "pOpfi", nullptr, nullptr, "LBLPRAZO_OPFI",
                 "PRAZO_OPFI"});
    f.push_back({Fill::Date, "FRAOPFI_VENCTO", "LBLDT_VCTO", "DT_VCTO"});
    f.push_back({Fill::Amount, frame, "LBLvOrig", "vOrig", "", MONEY});
    // A Null discount or change reads as every other Null amount of the screen.
    f.push_back({Fill::Amount, frame, "LBLvDesc", "vDesc", "0,00", MONEY});
    f.push_back({Fill::Amount, frame, "LBLvPag", "vPag", "", MONEY});
    f.push_back({Fill::Amount, frame, "LBLvTroco", "vTroco", "0,00", MONEY});
    f.push_back({Fill::Plain, frame, "LBLCFMO", "CFMO"});
}

// The RPS, its type, the service nature and description, and the construction boxes no record fills.
void addService(std::vector<FillRule>& f, const char* rpsColumn) {
    f.push_back({Fill::Plain, "FRANOTASERV_NFSe", "LBLNR_NFSe", "NR_NFSe"});
    f.push_back({Fill::Date, "FRANOTASERV_NFSe", "LBLDT_NFSe", "DT_NFSe"});
    f.push_back({Fill::Plain, "FRANOTASERV_NFSe", "LBLSERIE", "SERIE"});
    f.push_back({Fill::Plain, "FRANOTASERV_NFSe", "LBLRPS", rpsColumn});
    f.push_back(
        {Fill::Pair, "FRANOTASERV_NFSe", "LBLIDtRPS", "IDtRPS", nullptr, nullptr, "CMBTIPO_RPS", "TIPO_RPS"});
    f.push_back({Fill::Pair, "FRANOTASERV_NFSe", "LBLcNopServ", "cNopServ", nullptr, nullptr,
                 "CMBNATUREZANFSE", "NOME_NATUREZAOP"});
    for (const char* box : {"CMBOBRA_CADE", "CMBOBRA", "CMBARTE"})
        f.push_back({Fill::Blank, "FRACONSTRUCAO_CIVIL", box});
    for (const char* l : {"LBLcListObra", "LBLcOBRA", "LBLcARTE"})
        f.push_back({Fill::Blank, "FRACONSTRUCAO_CIVIL", l});
    f.push_back({Fill::Plain, "FRANOTASERV_DESCRICAO", "TXTDESCRICAO_SERVICO", "Descricao_Servico"});
    f.push_back({Fill::Plain, "FRASTATUS_VELDRANO", "LBLSTATUS_VELDRANO", "STATUS"});
}

std::vector<FillRule> ownFills() {
    std::vector<FillRule> f;
    addService(f, "RPS");
    f.push_back({Fill::Plain, "FRAPRNFSe", "LBLPR_NFSe", "PR_NFSe"});
    f.push_back({Fill::Pad9, "FRAPRNFSe_NOTAFISCAL", "LBLNR_NFFAT", "NR_NFFat"});
    f.push_back({Fill::Date, "FRAPRNFSe_NOTAFISCAL", "LBLDT_NFFAT", "DT_NFFat"});
    for (auto [label, column] : {std::pair{"LBLIDtRS", "IDtRS"},
                                 {"LBLCRS", "cRS"},
                                 {"LBLCMZ", "cMZ"},
                                 {"LBLDESTINATARIO", "RAZAO_SOCIAL"}})
        f.push_back({Fill::Plain, "FRADESTINATARIO", label, column});
    f.push_back({Fill::Plain, "FRAFATFISCAL", "LBLNR_FAT", "NR_FAT"});
    f.push_back({Fill::Pair, "FRAFATFISCAL", "LBLIDtFAT", "IDtFat", nullptr, nullptr, "LBLTIPO_FAT",
                 "TIPO_FATURAMENTO"});
    for (auto [label, column] : {std::pair{"LBLvSERVICO", "vTotFat"},
                                 {"LBLvRETENCAOFEDERAL", "vTotDeducao"},
                                 {"LBLvTotDescCond", "vTotDescCond"},
                                 {"LBLvTotDescInCond", "vTotDescInCond"},
                                 {"LBLvTotISSRet", "vTotIssRet"},
                                 {"LBLvLIQUIDO", "vReceita"},
                                 {"LBLvTotBC_Iss", "vTotBC_ISS"},
                                 {"LBLpISS", "pISS"},
                                 {"LBLvTotIss", "vTotIss"},
                                 {"LBLvTotBC_IRRF", "vTotBC_IRRF"},
                                 {"LBLvTotIRRF", "vTotIRRF"},
                                 {"LBLvTotBC_RetPrev", "vTotBC_PrevRet"},
                                 {"LBLvTotRetPrev", "vTotPrevRet"},
                                 {"LBLvTotCSLL", "vTotCSLL"},
                                 {"LBLvTotRetCSLL", "vTotCSLLRet"},
                                 {"LBLpCSLL", "pCSLL"},
                                 {"LBLvTotPIS", "vTotPis"},
                                 {"LBLvTotRetPis", "vTotPisRet"},
                                 {"LBLpPis", "pPIS"},
                                 {"LBLvTotCofins", "vTotCofins"},
                                 {"LBLvTotRetCofins", "vTotCofinsRet"},
                                 {"LBLpCofins", "pCofins"}})
        f.push_back(value(label, column));
    f.push_back({Fill::Plain, "FRAFATURAMENTO", "LBLnFat", "nFat"});
    for (auto [label, column] : {std::pair{"LBLvTotServ", "vTotServ"},
                                 {"LBLvTotVda", "vTotVda"},
                                 {"LBLvTotFat", "vTotFat"},
                                 {"LBLvTotSEGURADO", "vTotSegurado"},
                                 {"LBLvTotSEGURO", "vTotSeguro"},
                                 {"LBLvTotTRANSP", "vTotTransp"},
                                 {"LBLvTotENTREGA", "vTotEntrega"},
                                 {"LBLvTotFRETE", "vTotFrete"},
                                 {"LBLvTotIPI", "vTotIPI"},
                                 {"LBLvTotIST", "vTotIST"},
                                 {"LBLvTotOUTROS", "vTotOutros"},
                                 {"LBLvTotDESC", "vTotDesc"},
                                 {"LBLvTotReceita", "vTotReceita"}})
        f.push_back({Fill::Amount, "FRAFATURAMENTO", label, column, "0,00", MONEY});
    f.push_back({Fill::Plain, "FRARECEITA", "LBLNR_RECEITA", "NR_RECEITA"});
    f.push_back({Fill::Amount, "FRARECEITA", "LBLvLiq", "vReceita", "", MONEY});
    f.push_back({Fill::Plain, "FRAOPFI_PARCELA", "LBLTPAR", "Tpar", "1"});
    addPayment(f, "FRARECEITA");
    return f;
}

std::vector<FillRule> receivedFills() {
    std::vector<FillRule> f;
    addService(f, "RPS_terc");
    f.push_back(
        {Fill::Pair, "FRADESTINATARIO", "LBLIDtRS", "IDtRS", nullptr, nullptr, "LBLTIPO_RS_EMIT", "TIPO_RS"});
    f.push_back({Fill::Pair, "FRADESTINATARIO", "LBLcRS", "cRS", nullptr, nullptr, "LBLDESTINATARIO",
                 "RAZAO_SOCIAL"});
    f.push_back({Fill::Plain, "FRADESTINATARIO", "LBLcMZ", "cMZ"});
    for (auto [label, column] : {std::pair{"LBLvSERVICO", "vTotFat"},
                                 {"LBLvTotRetCSLL", "vTotRetCSLL"},
                                 {"LBLpCSLL", "pCSLL"},
                                 {"LBLvTotRetPis", "vTotRetPis"},
                                 {"LBLpPis", "pPIS"},
                                 {"LBLvTotRetCofins", "vTotRetCofins"},
                                 {"LBLpCofins", "pCofins"},
                                 {"LBLvRETENCAOFEDERAL", "vTotDeducao"},
                                 {"LBLvTotDescInCond", "vTotDescInCond"},
                                 {"LBLvTotDescCond", "vTotDescCond"},
                                 {"LBLvTotISSRet", "vTotIssRet"},
                                 {"LBLvLIQUIDO", "vTotNFSe"},
                                 {"LBLvTotBC_IRRF", "vTotBC_IRRF"},
                                 {"LBLvTotIRRF", "vTotIRRF"},
                                 {"LBLvTotBC_RetPrev", "vTotBC_RetPrev"},
                                 {"LBLvTotRetPrev", "vTotRetPrev"},
                                 {"LBLvTotBC_Iss", "vTotBC_ISS"},
                                 {"LBLpISS", "pISS"},
                                 {"LBLvTotIss", "vTotIss"},
                                 {"LBLvTotCSLL", "vTotCSLL"},
                                 {"LBLvTotPIS", "vTotPis"},
                                 {"LBLvTotCofins", "vTotCofins"}})
        f.push_back(value(label, column));
    f.push_back({Fill::Plain, "FRALANCAMENTO", "LBLOCF", "OCF"});
    f.push_back(
        {Fill::Pair, "FRALANCAMENTO", "LBLcCSP", "CCSP", nullptr, nullptr, "LBLNOME_CCSP", "NOME_CCSP"});
    f.push_back({Fill::Plain, "FRADESPESA", "LBLNR_DESPESA", "NR_DESPESA"});
    f.push_back({Fill::Amount, "FRADESPESA", "LBLvLiq", "vDESPESA", "", MONEY});
    f.push_back({Fill::Amount, "FRADESPESA", "LBLvDESPESA", "vDESPESA", "0,00", MONEY});
    f.push_back(
        {Fill::Pair, "FRADESPESA", "LBLcMO", "cMO", nullptr, nullptr, "LBLMOEDA_ORIGINAL", "MOEDA_ORIGINAL"});
    f.push_back({Fill::Plain, "FRAOPFI_PARCELA", "LBLTPAR", "Tpar"});
    addPayment(f, "FRADESPESA");
    return f;
}

}  // namespace

const NfseScreenProfile& ownNfseProfile() {
    static const NfseScreenProfile p{
        "FISCAL_SUBFRMNFSe_PROPRIO_DETALHE",
        "DETALHE NFSe PROPRIO",
        "684",
        "93010",
        "NFSe",
        NfseKey::PreNote,
        "LBLPR_NFSe",
        "FRAPRNFSe",
        "NÃO FOI LOCALIZADA A NOTA DE SERVIÇO ",
        true,
        true,
        true,
        {
            {"Form_Load", "T-0684-00000"},
            // The identification and the start share one short code.
            {"IDENTIFICAR_FORMULARIO", "T-0684-00"},
            {"INICIAR_TELA", "T-0684-00"},
            {"LIMPAR_CAMPOS", "T-0684-00003"},
            {"CARREGAR_COMBO", "T-0684-00004"},
            {"MOSTRAR_BOTOES", "T-0684-00005"},
            {"MOSTRAR_OBJETOS", "T-0684-00006"},
            {"MOSTRAR_DADOS", "T-0684-00012"},
            {"GRIDDADOS_Click", "T-0684-00012"},
            {"BtCancelar_Click", "T-0684-00101"},
            {"BtSair_Click", "T-0684-00102"},
            {"BTAJUDA_Click", "T-0684-00100"},
            {"AJUSTAR_GRIDFAT", "T069020"},
            {"CARREGAR_GRIDFAT", "T069021"},
            {"AJUSTAR_GRIDARQRELFAT", "T-0684-00022"},
            {"CARREGAR_GRIDARQRELFAT", "T-0684-00023", "'CARREGAR_GRIDARQRELFAT"},
            {"AJUSTAR_GRIDFATURA_NFe", "T-0684-00024"},
            {"CARREGAR_GRIDFATURA_NFe", "T-0684-00025"},
        },
        {"LBLCRS"},
        {{"TABGERAL",
          {{"Nota Fiscal ", "TABNOTASERV"},
           {"PRNFSe", "FRAPRNFSe"},
           {"Dest-Emi", "FRADESTINATARIO"},
           {"Detalhe nFat", "FRADETALHE"},
           {"Fat-Fiscal", "FRAFATFISCAL"},
           {"Financeiro", "TABFIN"}}},
         {"TABNOTASERV",
          {{"NFSe", "FRANOTASERV_NFSe"},
           {"Descrição do Serviço", "FRANOTASERV_DESCRICAO"},
           {"VL.Serviço", "FRANOTASERVICO"}}},
         {"TABFIN",
          {{"Faturamento", "FRAFATURAMENTO"},
           {"Receita/Fatura", "FRARECEITA"},
           {"Detalhe Pagamento", "FRACOBRANCA"},
           {"info", "FRAFINANCEIRO"}}}},
        {{"FRAPRNFSe_NOTAFISCAL", "FRAPRNFSe"},
         {"FRACONSTRUCAO_CIVIL", "FRANOTASERV_NFSe"},
         {"FRAVALFRETE", "FRAFATURAMENTO"},
         {"FRAOPFI_OPERACAO", "FRARECEITA"},
         {"FRAOPFI_PARCELA", "FRARECEITA"},
         {"FRAOPFI_VENCTO", "FRARECEITA"}},
        {"FRANOTASERV_NFSe", "FRACONSTRUCAO_CIVIL", "FRANOTASERV_DESCRICAO", "FRANOTASERVICO", "FRAPRNFSe",
         "FRAPRNFSe_NOTAFISCAL", "FRADETALHE", "FRAFATFISCAL", "FRAFATURAMENTO", "FRARECEITA",
         "FRAOPFI_OPERACAO", "FRAOPFI_PARCELA", "FRAOPFI_VENCTO", "FRACOBRANCA", "FRAFINANCEIRO"},
        {{Step::Show, "TABGERAL/0"},
         {Step::Show, "TABNOTASERV/0"},
         {Step::Show, "TABNOTASERV/1"},
         {Step::Show, "TABNOTASERV/2"},
         {Step::Show, "FRANOTASERV_NFSe"},
         {Step::Show, "FRACONSTRUCAO_CIVIL"},
         {Step::Show, "FRANOTASERV_DESCRICAO"},
         {Step::Show, "FRANOTASERVICO"},
         {Step::Show, "TABGERAL/1"},
         {Step::Show, "FRAPRNFSe"},
         {Step::Show, "FRAPRNFSe_NOTAFISCAL"},
         {Step::Show, "TABGERAL/2"},
         {Step::Show, "FRADESTINATARIO"},
         {Step::Show, "TABGERAL/3"},
         {Step::Show, "FRADETALHE"},
         {Step::BilledItems},
         {Step::Show, "TABGERAL/4"},
         {Step::Show, "FRAFATFISCAL"},
         {Step::Show, "TABGERAL/5"},
         {Step::Show, "TABFIN/0"},
         {Step::Show, "FRAFATURAMENTO"},
         {Step::Show, "TABFIN/1"},
         {Step::Show, "FRARECEITA"},
         {Step::Show, "FRAOPFI_OPERACAO"},
         {Step::InstalmentFrame},
         {Step::Instalments},
         {Step::Show, "TABFIN/2"},
         {Step::Show, "FRACOBRANCA"},
         {Step::RevenuePayments},
         {Step::Show, "TABFIN/3"},
         {Step::Show, "FRAFINANCEIRO"}},
        {{"TABNOTASERV", 0}, {"TABFIN", 0}, {"TABGERAL", 0}},
        ownFills(),
        &ownExtra,
        {"LBLFC_DT_HR_EM", "LBLcMO", "LBLMOEDA_ORIGINAL", "LBLSIGLA_VDA", "LBLSIGLA_SERV"},
        {"FRAPRNFSe", "FRAFATURAMENTO", "FRAFATURAMENTO", "FRAFATURAMENTO", "FRAFATURAMENTO"},
        {},
    };
    return p;
}

const NfseScreenProfile& receivedNfseProfile() {
    static const NfseScreenProfile p{
        "FISCAL_SUBFRMNFSe_TERCEIRO_DETALHE",
        "DETALHE NFSe TERCEIRO",
        "685",
        "",
        "Nota Fiscal",
        NfseKey::Launch,
        "LBLNR_LCDF",
        "FRALANCAMENTO",
        nullptr,
        false,
        false,
        false,
        {
            {"Form_Load", "T-0685-00000"},
            {"IDENTIFICAR_FORMULARIO", "T-0685-00001"},
            {"INICIAR_TELA", "T-0685-00002"},
            {"LIMPAR_CAMPOS", "T-0685-00003"},
            {"CARREGAR_COMBO", "T-0685-00004"},
            {"MOSTRAR_BOTOES", "T-0685-00005"},
            {"MOSTRAR_OBJETOS", "T-0685-00006"},
            {"MOSTRAR_DADOS", "T-0685-0012"},
            {"BtCancelar_Click", "T-0685-00101"},
            {"BtSair_Click", "T-0685-00102"},
            // The payment grids carry the codes of form 680.
            {"AJUSTAR_GRIDINFOPag", "T068033"},
            {"CARREGAR_GRIDINFOPag_DESPESA", "T068034", "CARREGAR_GRIDINFOPag"},
        },
        {"LBLcRS", "LBLOPERACAO_FINANCEIRA", "LBLOpfi", "LBLSERIE"},
        {{"TABGERAL",
          {{"Nota Fiscal", "TABNOTASERV"},
           {"Emit-Dest", "FRADESTINATARIO"},
           {"Detalhe nLDesp", "FRADETALHE"},
           {"Financeiro", "TABFIN_DESPESA"},
           {"Centro de Custo", "FRAESTATISTICA"},
           {"+Detalhes", "FRADADOSDETALHADO"}}},
         {"TABNOTASERV",
          {{"NFSe", "FRANOTASERV_NFSe"},
           {"Descrição do Serviço", "FRANOTASERV_DESCRICAO"},
           {"VL.Serviço", "FRANOTASERVICO"}}},
         {"TABFIN_DESPESA",
          {{"Lançamento de Despesa", "FRALANCAMENTO"},
           {"Despesa/Duplicata", "FRADESPESA"},
           {"Detalhe Pagamento", "FRACOBRANCA"}}}},
        {{"FRACONSTRUCAO_CIVIL", "FRANOTASERV_NFSe"},
         {"FRAOPFI_OPERACAO", "FRADESPESA"},
         {"FRAOPFI_VENCTO", "FRADESPESA"},
         {"FRAOPFI_PARCELA", "FRADESPESA"}},
        {"FRALANCAMENTO", "FRADESPESA", "FRACOBRANCA", "FRANOTASERV_NFSe", "FRANOTASERV_DESCRICAO",
         "FRANOTASERVICO", "FRADADOSDETALHADO"},
        {{Step::Show, "TABGERAL/0"},
         {Step::Show, "TABGERAL/1"},
         {Step::Show, "TABGERAL/2"},
         {Step::Show, "TABGERAL/3"},
         {Step::Show, "TABFIN_DESPESA/0"},
         {Step::Show, "FRALANCAMENTO"},
         {Step::Show, "TABFIN_DESPESA/1"},
         {Step::Show, "FRADESPESA"},
         {Step::ExpenseDuplicates},
         {Step::Show, "TABFIN_DESPESA/2"},
         {Step::Show, "FRACOBRANCA"},
         {Step::ExpensePayments},
         {Step::Show, "TABNOTASERV/0"},
         {Step::Show, "TABNOTASERV/1"},
         {Step::Show, "TABNOTASERV/2"},
         {Step::Show, "FRANOTASERV_NFSe"},
         {Step::Show, "FRANOTASERV_DESCRICAO"},
         {Step::Show, "FRANOTASERVICO"}},
        // The expense tabs open on the expense entry, which holds the key.
        {{"TABGERAL", 3}, {"TABNOTASERV", 0}, {"TABFIN_DESPESA", 0}},
        receivedFills(),
        &receivedExtra,
        // The rates of the IRRF and INSS rows beside their values, and the expense entry's and cost
        // centre's fields under their captions: nothing fills them.
        {"LBLFCDTHR_EMISSAO", "LBLpIRPJ", "LBLpINSS", "LBLnLDesp", "LBLTIPO_DESPESA", "LBLCTRLE",
         "LBLNR_CTRLE_DESP", "LBLDT_DOCFISCAL", "LBLOBSERVACAO", "LBLCENTRO_CUSTO", "LBLGASTO",
         "LBLTIPO_DESPESA_CC"},
        {"FRALANCAMENTO", "FRANOTASERVICO", "FRANOTASERVICO", "FRALANCAMENTO", "FRALANCAMENTO",
         "FRALANCAMENTO", "FRALANCAMENTO", "FRALANCAMENTO", "FRALANCAMENTO", "FRAESTATISTICA",
         "FRAESTATISTICA", "FRAESTATISTICA"},
        {{"LBLnLDesp", "nLDesp"}, {"LBLCTRLE", "CTRLE"}, {"LBLOBSERVACAO", "OBSERVAÇÃO"}},
    };
    return p;
}

}  // namespace vel::documents
