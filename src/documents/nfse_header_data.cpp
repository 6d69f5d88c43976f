#include "documents/nfse_header_data.h"

namespace vel::documents {

namespace {

// Several rows can answer for one document (its fiscal billings, its purchase orders): the first,
// in a stable order, is the one shown.
const char* const OWN_SQL =
    "SELECT A.PR_NFSe, A.RPS, A.cNopServ, A.DT_EM, A.HR_EM, A.SPS, A.pISS, A.vTotBC_ISS, A.vTotIss, "
    "A.vTotIssRet, A.vTotDeducao, A.vTotDescCond, A.vTotDescInCond, A.vTotBC_IRRF, A.vTotIRRF, A.pCSLL, "
    "A.vTotCSLL, A.vTotCSLLRet, A.pPIS, A.vTotPis, A.vTotPisRet, A.pCofins, A.vTotCofins, A.vTotCofinsRet, "
    "A.vTotBC_PrevRet, A.vTotPrevRet, AF.NR_NFSe, AF.DT_NFSe, A1.IDtRPS, A1.SERIE, A1.Descricao_Servico, "
    "A1a.TIPO_RPS, A3.NOME_NATUREZAOP, B.nFat, B.NR_RECEITA, B.IDtFat, B.NR_NFFat, B.DT_NFFat, B.vTotServ, "
    "B.vTotVda, B.vTotFat, B.vTotFrete, B.vTotSeguro, B.vTotSegurado, B.vTotEntrega, B.vTotTransp, "
    "B.vTotOutros, B.vTotDesc, B.vTotReceita, B.vTotIST, B.vTotIPI, B1.TIPO_FATURAMENTO, C.IDtRS, C.cRS, "
    "C.cMZ, C.vOrig, C.vReceita, C.DT_VCTO, C.vDesc, C.vPag, C.vTroco, C.fOpfi, C.Opfi, C.Tpar, C.pOpfi, "
    "C.cMO, C.CFMO, C1.OPERACAO_FINANCEIRA, C1A.FORMA_OPFI, C1A.tOPFI, C1B.TIPO_OPFI, C1M.MOEDA_ORIGINAL, "
    "C1M.SIGLA, PZ.PRAZO_OPFI, R.RAZAO_SOCIAL, D.NR_FAT, S.NOME, Z.STATUS "
    "FROM fiscal_arqlf_nfse A "
    "LEFT JOIN fiscal_arqlf_nfse_proprio AF ON AF.PR_NFSe = A.PR_NFSe "
    "LEFT JOIN fiscal_arqlf_nfse_proprio_rps A1 ON A1.RPS = A.RPS "
    "LEFT JOIN fiscalztr_nfse_tiporps A1a ON A1a.IDtRPS = A1.IDtRPS "
    "LEFT JOIN fiscalztr_naturezaopserv A3 ON A3.cNopServ = A.cNopServ "
    "LEFT JOIN fatlog_faturamento B ON B.nFat = A.nFAT "
    "LEFT JOIN fatlog_fatfiscal_idtipo B1 ON B1.IDtFAT = B.IDtFat "
    "LEFT JOIN fin_receita C ON C.NR_RECEITA = B.NR_RECEITA "
    "LEFT JOIN FINZTR_OPFI C1 ON C1.OPFI = C.Opfi "
    "LEFT JOIN finztr_opfi_FORMA C1A ON C1A.fOPFI = C.fOpfi "
    "LEFT JOIN finztr_opfi_TIPO C1B ON C1B.tOPFI = C1A.tOPFI "
    "LEFT JOIN fin_moeda C1M ON C1M.cMO = C.cMO "
    "LEFT JOIN finztr_opfi_prazo_fatura PZ ON PZ.pOPFI = C.pOpfi "
    "LEFT JOIN sis_rs_cliente R ON R.CRS = C.cRS "
    "LEFT JOIN fatlog_faturamento_relfat RL ON RL.nFat = B.nFat "
    "LEFT JOIN fatlog_fatfiscal D ON D.NR_FAT = RL.NR_FAT "
    "LEFT JOIN sis_srs_usuario S ON S.CUS = A.CF_EM "
    "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS "
    "WHERE A.SIT_REG = 'E' AND A.PR_NFSe = ? ORDER BY RL.IDrelfat LIMIT 1";

const char* const RECEIVED_SQL =
    "SELECT A.NR_LCDF, A.NR_NFSe, A.DT_NFSe, A.RPS_terc, A.cNopServ, A.nLDesp, A.NR_DESPESA, A.vTotFat, "
    "A.vTotBC_ISS, A.pISS, A.vTotIss, A.vTotIssRet, A.vTotDeducao, A.vTotDescCond, A.vTotDescInCond, "
    "A.vTotBC_IRRF, A.vTotIRRF, A.vTotCSLL, A.vTotRetCSLL, A.pCSLL, A.vTotPis, A.vTotRetPis, A.pPIS, "
    "A.vTotCofins, A.vTotRetCofins, A.pCofins, A.vTotBC_RetPrev, A.vTotRetPrev, A.vTotNFSe, A.CF_EM, "
    "A.DT_EM, A.HR_EM, A.SPS, A1.IDtRPS, A1.SERIE, A1.Descricao_Servico, A1a.TIPO_RPS, A3.NOME_NATUREZAOP, "
    "C.CCSP, C.IDtRS, C.cRS, C.cMZ, C.vOrig, C.vDesc, C.vDESPESA, C.vPag, C.vTroco, C.DT_VCTO, C.Opfi, "
    "C.fOpfi, C.Tpar, C.pOpfi, C.cMO, C.CFMO, C1.OPERACAO_FINANCEIRA, C1A.FORMA_OPFI, C1A.tOPFI, "
    "C1B.TIPO_OPFI, C1M.MOEDA_ORIGINAL, PZ.PRAZO_OPFI, C3.OCF, C5.NOME_CCSP, R.RAZAO_SOCIAL, R1.TIPO_RS, "
    "S.NOME, Z.STATUS "
    "FROM fiscal_arqlf_nfseter_terceiro A "
    "LEFT JOIN fiscal_arqlf_nfseter_terceiro_rps A1 ON A1.RPS_terc = A.RPS_terc "
    "LEFT JOIN fiscalztr_nfse_tiporps A1a ON A1a.IDtRPS = A1.IDtRPS "
    "LEFT JOIN fiscalztr_naturezaopserv A3 ON A3.cNopServ = A.cNopServ "
    "LEFT JOIN fin_despesa_arqldesp H ON H.nLDesp = A.nLDesp "
    "LEFT JOIN fin_despesa C ON C.nLDesp = H.nLDesp "
    "LEFT JOIN FINZTR_OPFI C1 ON C1.OPFI = C.Opfi "
    "LEFT JOIN finztr_opfi_FORMA C1A ON C1A.fOPFI = C.fOpfi "
    "LEFT JOIN finztr_opfi_TIPO C1B ON C1B.tOPFI = C1A.tOPFI "
    "LEFT JOIN fin_moeda C1M ON C1M.cMO = C.cMO "
    "LEFT JOIN finztr_opfi_prazo_fatura PZ ON PZ.pOPFI = C.pOpfi "
    "LEFT JOIN fin_despesa_ocf C2 ON C2.NR_DESPESA = A.NR_DESPESA "
    "LEFT JOIN fin_ocf C3 ON C3.NR_OCF = C2.NR_OCF "
    "LEFT JOIN adm_estatistica C5 ON C5.cCSP = C.CCSP "
    "LEFT JOIN sis_rs_fornecedor R ON R.CRS = C.cRS "
    "LEFT JOIN sis_rs_idtipo R1 ON R1.IDtRS = C.IDtRS "
    "LEFT JOIN sis_srs_usuario S ON S.CUS = A.CF_EM "
    "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS "
    "WHERE A.SIT_REG = 'E' AND A.NR_LCDF = ? ORDER BY C.NR_DESPESA, C2.IDdespocf LIMIT 1";

std::optional<NfeHeader> firstRow(db::Connection& c, const char* sql, qint64 key) {
    return headerFromFirstRow(c.query(QString::fromLatin1(sql), {key}));
}

}  // namespace

std::optional<NfeHeader> readOwnNfseHeader(db::Connection& c, qint64 PR_NFSe) {
    return firstRow(c, OWN_SQL, PR_NFSe);
}

std::optional<NfeHeader> readReceivedNfseHeader(db::Connection& c, qint64 NR_LCDF) {
    return firstRow(c, RECEIVED_SQL, NR_LCDF);
}

}  // namespace vel::documents
