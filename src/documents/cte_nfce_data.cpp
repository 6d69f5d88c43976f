#include "documents/cte_nfce_data.h"

#include "documents/grids/table_parts.h"

namespace vel::documents {

namespace {

// The document's own columns, its companions and the lookups that name its codes. Companions that
// feed no shown field (the users of each step, the volumes, the collection and shipment records)
// are left out: they would only repeat the row.
const char* const HEADER_COLUMNS =
    "SELECT A.NR_FISCAL, A.PRNF, A.OFE, A.IDtRS, A.CRS, A.CMZ, A.tpNF, A.IDF_EM, A.IDmDF, A.IDsitDF, "
    "A.Serie AS serie, A.DT_LDF, A.DT_VDF, A.CNOP, A.Versao, A.dEmi, A.dSaiEnt, A.hSaiEnt, A.idDest, "
    "A.tpImp, A.tpEmis, A.tpAmb, A.finNFe, A.indFinal, A.indPres, A.procEmi, A.verProc, "
    "A.vTotProd AS vTotPROD, A.vTotNF, A.vTotFrete AS vTotFRETE, A.vTotSeguro AS vTotSEGURO, "
    "A.vTotOutros AS vTotOUTROS, A.vTotDesc AS vTotDESC, A.vTotBCICMS, A.vTotICMS, A.vTotBCIST, "
    "A.vTotIST, A.vTotICMSDeson AS vTotICMSDESON, A.vTotIPI, A.vTotBCPIS AS vTotBCPis, "
    "A.vTotPIS AS vTotPis, A.vTotPisST, A.vTotBCCOFINS AS vTotBCCofins, A.vTotCOFINS AS vTotCofins, "
    "A.vTotCofinsST, A.vTotABTTRIB, A.vTotTRIB, A.SPS, ";

const char* const OWN_FILE = "B.NR_DF, B.DT_EM AS DT_NFe, B.DT_EM AS DT_DF, B2.CHAVE, B2.cDV, B2.cNF, ";
const char* const RECEIVED_FILE = "B.NR_DF, B.DT_DF AS DT_NFe, B.DT_DF, B2.CHAVE, B2.cDV, B2.cNF, ";

const char* const COMPANION_COLUMNS =
    "A1.RMX, A2.infAdFisco, A2.infAdCpl, T.ModFrete, T.cFRETE, T.cTP, T2.IDtCTRLS, T2.TTCM, "
    "T3.TIPO_CTRLS, T4.TIPO_COLETA, T7.INDICADOR_PRESENCA, T8.NOME_FINNFe, T9.vRECEITA, B1.IDtOFE, "
    "B1.OPERACAO_ESPECIFICA, B1A.TIPO_OFE, M.mDF, M.MODELO_FISCAL, MS.SITUACAO AS SIT_DOC, "
    "P.NOME_PRENOTA, V.NATUREZA_OPERACAO, F1.MODALIDADE_FRETE, F2.NOME_FRETE, "
    "K.RAZAO_SOCIAL AS TRANSPORTADORA, L.IDtRMX, L1.TIPO_RMX, Z.STATUS";
const char* const LOOKUP_COLUMNS = ", E1.TIPODE_EMISSAONFe, E2.TIPO_IMPRESSAO, E3.DESTINO_OPERACAO";

const char* const OWN_JOINS =
    " FROM FISCAL_ARQLF A "
    "LEFT JOIN fiscal_arqlf_nfe_proprio B ON B.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_nfe_proprio_chave B2 ON B2.IDdDFe = B.IDdDFe ";
const char* const RECEIVED_JOINS =
    " FROM FISCAL_ARQLF A "
    "LEFT JOIN fiscal_arqlf_nfe_terceiro B ON B.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_nfe_terceiro_chave B2 ON B2.IDdDFe = B.IDdDFe ";

const char* const COMPANION_JOINS =
    "LEFT JOIN fiscal_arqlf_arqsaida A1 ON A1.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_dadosad A2 ON A2.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_transp_ctrls T2 ON T2.IDTransp = T.IDTransp "
    "LEFT JOIN derec_ctrls_idtipo T3 ON T3.IDtCTRLS = T2.IDtCTRLS "
    "LEFT JOIN derec_ctrls_ttcm T4 ON T4.TTCM = T2.TTCM "
    "LEFT JOIN fiscalztr_nfe_indpres T7 ON T7.indPres = A.indPres "
    "LEFT JOIN fiscalztr_nfe_finalidade T8 ON T8.finNFe = A.finNFe "
    "LEFT JOIN fin_receita T9 ON T9.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscalztr_ofe B1 ON B1.OFE = A.OFE "
    "LEFT JOIN fiscalztr_ofe_idtipo B1A ON B1A.IDtOFE = B1.IDtOFE "
    "LEFT JOIN fiscalztr_modelodocfiscal M ON M.IDmDF = A.IDmDF "
    "LEFT JOIN fiscalztr_sitdf MS ON MS.IDsitDF = A.IDsitDF "
    "LEFT JOIN ZTR_PRENOTA P ON P.PRNF = A.PRNF "
    "LEFT JOIN fiscalztr_natoperacao V ON V.CNOP = A.CNOP "
    "LEFT JOIN sis_transporte_MODfrete F1 ON F1.ModFrete = T.ModFrete "
    "LEFT JOIN sis_transporte_frete F2 ON F2.cFRETE = T.cFRETE "
    "LEFT JOIN sis_rs_transportadora K ON K.CRS = T.cTP "
    "LEFT JOIN derec_rmx L ON L.RMX = A1.RMX "
    "LEFT JOIN derec_rmx_idtipo L1 ON L1.IDtRMX = L.IDtRMX "
    "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS ";
const char* const LOOKUP_JOINS =
    "LEFT JOIN fiscalztr_nfe_tpemis E1 ON E1.tpEmis = A.tpEmis "
    "LEFT JOIN fiscalztr_nfe_danfe E2 ON E2.tpImp = A.tpImp "
    "LEFT JOIN fiscalztr_nfe_iddest E3 ON E3.idDest = A.idDest ";

// The filter on the file's number makes its join an inner one: only documents that have that
// number in the file are found.
const char* const FILTER = "WHERE A.SIT_REG = 'E' AND B.NR_DF = ?";
const char* const BY_ROW = " AND A.NR_FISCAL = ?";

QString headerStatement(NumberFile file, bool issueLookups, bool byRow) {
    QString s = QString::fromLatin1(HEADER_COLUMNS);
    s += QLatin1String(file == NumberFile::Own ? OWN_FILE : RECEIVED_FILE);
    s += QLatin1String(COMPANION_COLUMNS);
    if (issueLookups) s += QLatin1String(LOOKUP_COLUMNS);
    s += QLatin1String(file == NumberFile::Own ? OWN_JOINS : RECEIVED_JOINS);
    s += QLatin1String(COMPANION_JOINS);
    if (issueLookups) s += QLatin1String(LOOKUP_JOINS);
    s += QLatin1String(FILTER);
    if (byRow) s += QLatin1String(BY_ROW);
    return s + QLatin1String(" LIMIT 1");
}

std::optional<QString> cell(const db::RecordSet& rs, const char* column) {
    const QString name = QString::fromLatin1(column);
    return rs.isNull(0, name) ? std::nullopt : std::optional<QString>(rs.text(0, name));
}

}  // namespace

std::optional<qint64> documentNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18) return std::nullopt;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
    return t.toLongLong();
}

std::optional<NfeHeader> readCteNfceHeader(db::Connection& c, NumberFile file, bool issueLookups,
                                           qint64 NR_DF, std::optional<qint64> NR_FISCAL) {
    if (NR_FISCAL)
        return headerFromFirstRow(c.query(headerStatement(file, issueLookups, true), {NR_DF, *NR_FISCAL}));
    return headerFromFirstRow(c.query(headerStatement(file, issueLookups, false), {NR_DF}));
}

std::optional<CompanyRow> readCompanyIds(db::Connection& c, qint64 CRS) {
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT RAZAO_SOCIAL, CNPJ, IE, CCM FROM SIS_RS_EMPRESA WHERE CRS = ? LIMIT 1"),
        {CRS});
    if (rs.empty()) return std::nullopt;
    return CompanyRow{cell(rs, "RAZAO_SOCIAL"), cell(rs, "CNPJ"), cell(rs, "IE"), cell(rs, "CCM")};
}

namespace grids {

namespace {

GridTable makeServiceReleaseGrid(bool withOrders) {
    using parts::C;
    using parts::L;
    // The protocol's documents and customers show no column: joined, they would repeat every item
    // once per document.
#define RELEASE_ITEMS(orderFields, orderJoin)                                                            \
    "SELECT C.ITEM, C.SUBITEM, C.CODPROD, P.NOME_PRODUTO, C.PN_CLIENTE, C.OS_ADECLI, " orderFields       \
    ", C.OS_UTIL, C.NR_NFE, C.DT_NFE, C.vNFE, C.IDpRNF, C.SIT_ITEM FROM DEREC_RMX_RELDADOS C " orderJoin \
    "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = C.CODPROD WHERE C.RMX = ? ORDER BY C.ITEM, C.SUBITEM"
    const char* statement =
        withOrders ? RELEASE_ITEMS("A.CTRL_INTERNO, A.SERIE_PECA", "LEFT JOIN OS A ON A.NR_OS = C.OS_ADECLI ")
                   // Without the service orders their control and serial columns stay empty.
                   : RELEASE_ITEMS("NULL AS CTRL_INTERNO, NULL AS SERIE_PECA", "");
#undef RELEASE_ITEMS
    return GridTable{"GRIDRELDADOS",
                     {
                         {"ITEM", 900, C, "ITEM"},
                         {"SUBITEM", 900, L, "SUBITEM"},
                         {"CODPROD", 900, L, "CODPROD"},
                         {"NOME DO PRODUTO", 5000, L, "NOME_PRODUTO"},
                         {"PN CLIENTE", 2500, L, "PN_CLIENTE"},
                         {"OSADECLI", 1200, C, "OS_ADECLI"},
                         {"CTRLI ADECLI", 1400, C, "CTRL_INTERNO"},
                         {"SERIE ADECLI", 1500, C, "SERIE_PECA"},
                         {"OS-UTIL", 1200, C, "OS_UTIL"},
                         {"CTRLI UTIL", 1800, C, "CTRL_INTERNO"},
                         {"SERIE UTIL", 1800, C, "SERIE_PECA"},
                         {"NR NFE", 800, C, "NR_NFE"},
                         {"DATA NFE", 1500, L, "DT_NFE", Cell::Date},
                         {"VALOR NFE", 1500, L, "vNFE", Cell::M2},
                         {"IDpRNF", 800, C, "IDpRNF"},
                         {"RMR", 800, C, ""},
                         {"SITUACAO ITEM", 1800, C, "SIT_ITEM"},
                     },
                     statement,
                     parts::NO_ITEMS_TO_RELEASE};
}

}  // namespace

const GridTable& serviceReleaseGrid(bool withOrders) {
    static const GridTable with = makeServiceReleaseGrid(true);
    static const GridTable without = makeServiceReleaseGrid(false);
    return withOrders ? with : without;
}

GridRows loadServiceReleaseGrid(db::Connection& c, qint64 RMX, bool withOrders) {
    return loadGrid(c, serviceReleaseGrid(withOrders), RMX);
}

}  // namespace grids

}  // namespace vel::documents
