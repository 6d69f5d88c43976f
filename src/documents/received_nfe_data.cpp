#include "documents/received_nfe_data.h"

namespace vel::documents {

namespace {

// The columns both incoming screens read from the document and the companions they share. Only
// joins that show a value are made; companions that hold several rows give the first in a stable
// order.
#define INCOMING_COLUMNS                                                                                     \
    "A.NR_FISCAL, A.nAEF, A.CFOP, A.PRNF, A.IDtPRNF, A.TLDF, A.OFE, A.IDtRS, A.CRS AS cRS, A.CMZ AS cMZ, "   \
    "A.tpNF, A.IDF_EM, A.IDmDF, A.IDsitDF, A.Serie AS serie, A.DT_LDF, A.DT_VDF, A.CNOP, A.Versao, "         \
    "A.indPag, A.dEmi, A.dSaiEnt, A.hSaiEnt, A.idDest, A.tpImp, A.tpEmis, A.tpAmb, A.finNFe, A.indFinal, "   \
    "A.indPres, A.procEmi, A.verProc, A.vTotProd, A.vTotNF, A.vTotFrete, A.vTotSeguro, A.vTotOutros, "       \
    "A.vTotDesc, A.vTotBCICMS, A.vTotICMS, A.vTotBCIST, A.vTotIST, A.vTotICMSDeson, A.vTotIPI, "             \
    "A.vTotBCPIS, A.vTotPIS, A.vTotPisST, A.vTotBCCOFINS, A.vTotCOFINS, A.vTotCofinsST, A.vTotFCP, "         \
    "A.vTotFCPST, A.vTotFCPSTRet, A.vTotIPIdev, A.vTotFCPUF_Dest, A.vTotICMSUF_Dest, A.vTotICMSUF_Rem, "     \
    "A.vTotABTTRIB, A.vTotTRIB, AI.vTotIImport AS vTotIIMPORT, A.CUS, A.DT_EM, "                             \
    "A.HR_EM, A.SPS, SF.IDtTLF, AE.AAMM, A1.RMR, A2.infAdFisco, A2.infAdCpl, T.ModFrete, T.cFRETE, "         \
    "T.cTP, T7.INDICADOR_PRESENCA, T8.NOME_FINNFe, T9.DESTINO_OPERACAO, T10.TIPO_IMPRESSAO, "                \
    "T11.TIPODE_EMISSAONFe, FD.nCPRA, FC.IDbxOCF, "                                                          \
    "D.NR_DESPESA, D.vDESPESA, D.fOpfi, D.cMO, D.CFMO, D.DT_VCTO, D.Tpar, D.Opfi, D.pOpfi, D.vORIG, "        \
    "D.vDesc AS Vdesc_Despesa, D.vPag, D.vTroco, D1.nLDesp, D1.IDtDespesa, D1.vTotServ, D1.vTotVda, "        \
    "D1.vTotLDesp, D1.DOCUMENTO, D1.CTRLE, D1.NR_CTRLE, DM.MOEDA_ORIGINAL, DM.SIGLA, "                       \
    "OP.OPERACAO_FINANCEIRA, OP.tPag, OF1.tOPFI, OF1.FORMA_OPFI, OF2.TIPO_OPFI, OF3.PRAZO_OPFI, B1.IDtOFE, " \
    "B1.OPERACAO_ESPECIFICA, B1A.TIPO_OFE, M.mDF, M.MODELO_FISCAL, MS.SITUACAO AS SIT_DOC, "                 \
    "Z3.NOME_PRENOTA, Z4.TIPO_PRENOTA, V.NATUREZA_OPERACAO, V1.LDF, V2.Tipo_TLF AS TIPO_TLF, "               \
    "F1.MODALIDADE_FRETE, F2.NOME_FRETE, K.RAZAO_SOCIAL AS TRANSPORTADORA, P.IDtRMR, P.IDtRMERC, "           \
    "P.OBSERVACAO, P.DT_EDF, P.HR_EDF, "                                                                     \
    "P.IDtPSS, P.SitRmerc, P1.TIPO_PROTOCOLO, P2.TIPO_RMR, P3.TIPO_RMERC, P4.SITUACAO_RMERC, Z.STATUS "

#define INCOMING_JOINS                                                    \
    "LEFT JOIN fiscal_arqlf_import AI ON AI.NR_FISCAL = A.NR_FISCAL "     \
    "LEFT JOIN fiscal_arqsf SF ON SF.NR_FISCAL = A.NR_FISCAL "            \
    "LEFT JOIN fiscal_arqsf_aef AE ON AE.nAEF = A.nAEF "                  \
    "LEFT JOIN fiscal_arqlf_arqentrada A1 ON A1.NR_FISCAL = A.NR_FISCAL " \
    "LEFT JOIN fiscal_arqlf_dadosad A2 ON A2.NR_FISCAL = A.NR_FISCAL "    \
    "LEFT JOIN fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL "       \
    "LEFT JOIN fiscalztr_nfe_indpres T7 ON T7.indPres = A.indPres "       \
    "LEFT JOIN fiscalztr_nfe_finalidade T8 ON T8.finNFe = A.finNFe "      \
    "LEFT JOIN fiscalztr_nfe_iddest T9 ON T9.idDest = A.idDest "          \
    "LEFT JOIN fiscalztr_nfe_danfe T10 ON T10.tpImp = A.tpImp "           \
    "LEFT JOIN fiscalztr_nfe_tpemis T11 ON T11.tpEmis = A.tpEmis "        \
    "LEFT JOIN compra FD ON FD.RMR = A1.RMR "                             \
    "LEFT JOIN compra_rmerc_bxocf FC ON FC.RMR = FD.RMR "                 \
    "LEFT JOIN fin_despesa D ON D.NR_DESPESA = FD.NR_DESPESA "            \
    "LEFT JOIN fin_despesa_arqldesp D1 ON D1.nLDesp = D.nLDesp "          \
    "LEFT JOIN fin_moeda DM ON DM.cMO = D.cMO "                           \
    "LEFT JOIN finztr_opfi OP ON OP.OPFI = D.Opfi "                       \
    "LEFT JOIN finztr_opfi_forma OF1 ON OF1.fOPFI = D.fOpfi "             \
    "LEFT JOIN finztr_opfi_tipo OF2 ON OF2.tOPFI = OF1.tOPFI "            \
    "LEFT JOIN finztr_opfi_prazo_fatura OF3 ON OF3.pOPFI = D.pOpfi "      \
    "LEFT JOIN fiscalztr_ofe B1 ON B1.OFE = A.OFE "                       \
    "LEFT JOIN fiscalztr_ofe_idtipo B1A ON B1A.IDtOFE = B1.IDtOFE "       \
    "LEFT JOIN fiscalztr_modelodocfiscal M ON M.IDmDF = A.IDmDF "         \
    "LEFT JOIN fiscalztr_sitdf MS ON MS.IDsitDF = A.IDsitDF "             \
    "LEFT JOIN ztr_prenota Z3 ON Z3.PRNF = A.PRNF "                       \
    "LEFT JOIN ztr_prenota_idtipo Z4 ON Z4.IDtPRNF = A.IDtPRNF "          \
    "LEFT JOIN fiscalztr_natoperacao V ON V.CNOP = A.CNOP "               \
    "LEFT JOIN fiscalztr_tldf V1 ON V1.TLDF = A.TLDF "                    \
    "LEFT JOIN fiscalztr_tlf_idtipo V2 ON V2.IDtTLF = SF.IDtTLF "         \
    "LEFT JOIN sis_transporte_modfrete F1 ON F1.ModFrete = T.ModFrete "   \
    "LEFT JOIN sis_transporte_frete F2 ON F2.cFRETE = T.cFRETE "          \
    "LEFT JOIN sis_rs_transportadora K ON K.CRS = T.cTP "                 \
    "LEFT JOIN derec_rmr P ON P.RMR = A1.RMR "                            \
    "LEFT JOIN ztr_protocolo_idtipo P1 ON P1.IDtPSS = P.IDtPSS "          \
    "LEFT JOIN derec_rmr_idtipo P2 ON P2.IDtRMR = P.IDtRMR "              \
    "LEFT JOIN derec_rmerc_idtipo P3 ON P3.IDtRMERC = P.IDtRMERC "        \
    "LEFT JOIN derec_rmerc_sit P4 ON P4.SitRmerc = P.SitRmerc "           \
    "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS "

#define INCOMING_ORDER "AI.IDimport, SF.IDARQSF, A1.RMR, A2.IDdad, T.IDTransp, FD.IDCOMPRA, FC.IDbx"

// One fiscal number may carry several received NF-e rows: the one of the number handed over comes
// first, else the first stored.
const char* const RECEIVED_SQL =
    "SELECT " INCOMING_COLUMNS
    ", B.NR_DF, B.DT_DF, B2.CHAVE, B2.cDV, B2.cNF, FR.NR_OCF, OCF.OCF, V3.VNRXML, V3.DT_EM AS DT_XML, "
    "V3.HR_EM AS HR_XML, U.NOME AS NOME_RMR, BUR.NOME AS NOME_XML "
    "FROM FISCAL_ARQLF A " INCOMING_JOINS
    "LEFT JOIN fiscal_arqlf_nfe_terceiro B ON B.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_nfe_terceiro_chave B2 ON B2.IDdDFe = B.IDdDFe "
    "LEFT JOIN compra_rmerc FR ON FR.RMR = A1.RMR "
    "LEFT JOIN fin_ocf OCF ON OCF.NR_OCF = FR.NR_OCF "
    "LEFT JOIN fiscal_arqxml_entrada V3 ON V3.RMR = A1.RMR "
    "LEFT JOIN sis_srs_usuario U ON U.CUS = A.CUS "
    "LEFT JOIN sis_srs_usuario BUR ON BUR.CUS = V3.CUS "
    "WHERE A.SIT_REG = 'E' AND A.IDmDF = ? AND A.NR_FISCAL = ? "
    "ORDER BY B.NR_DF = ? DESC, " INCOMING_ORDER ", B.IDdDFe, FR.IDcrmerc, V3.IDxml LIMIT 1";

const char* const OWN_INCOMING_SQL =
    "SELECT " INCOMING_COLUMNS
    ", B.DT_EM AS DT_NFe, B.HR_EM AS HR_NFe, B.DT_LNF, B.HR_LNF, B.DT_RNF, B.HR_RNF, B.NR_DF, "
    "B.DT_EM AS DT_DF, B2.CHAVE, B2.cDV, B2.cNF, BU.NOME AS NOME_NFe, BUL.NOME AS NOME_LNF, "
    "BUR.NOME AS NOME_RNF, A3.ORDEM_COMPRA, A3.ITEM, T.IDTransp, T1.QTD_VOL, T1.IDtEMB, T2.IDtCTRLR, "
    "T2.TTCM, T4.TIPO_COLETA, T12.TIPO_EMB, "
    "FD.IDtAQMerc, FD.TE, FTE.NOME_ESTOQUE, FTC.NOME_AQUISICAO, D1A.TIPO_DESPESA, FR1.NR_PCFOR, UX1.NOME AS "
    "NOME_RMR "
    "FROM FISCAL_ARQLF A " INCOMING_JOINS
    "LEFT JOIN fiscal_arqlf_nfe_proprio B ON B.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_nfe_proprio_chave B2 ON B2.IDdDFe = B.IDdDFe "
    "LEFT JOIN sis_srs_usuario BU ON BU.CUS = B.CUS "
    "LEFT JOIN sis_srs_usuario BUL ON BUL.CUS = B.CF_LNF "
    "LEFT JOIN sis_srs_usuario BUR ON BUR.CUS = B.CF_RNF "
    "LEFT JOIN fiscal_arqlf_ref_prnf A3 ON A3.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_transp_vol T1 ON T1.IDTransp = T.IDTransp "
    "LEFT JOIN fiscal_arqlf_transp_ctrlr T2 ON T2.IDTransp = T.IDTransp "
    "LEFT JOIN derec_ctrls_ttcm T4 ON T4.TTCM = T2.TTCM "
    "LEFT JOIN derec_embalagem_idtipo T12 ON T12.IDtEMB = T1.IDtEMB "
    "LEFT JOIN estoqueztr_tipo FTE ON FTE.TE = FD.TE "
    "LEFT JOIN compraztr_idtipo FTC ON FTC.IDtAQMerc = FD.IDtAQMerc "
    "LEFT JOIN compra_rmerc FR ON FR.RMR = A1.RMR "
    "LEFT JOIN compra_pcfor_ocf FR1 ON FR1.NR_OCF = FR.NR_OCF "
    "LEFT JOIN fin_despesa_idtipo D1A ON D1A.IDtDESPESA = D1.IDtDespesa "
    "LEFT JOIN sis_srs_usuario UX1 ON UX1.CUS = P.CUS "
    "WHERE A.SIT_REG = 'E' AND A.NR_FISCAL = ? "
    "ORDER BY " INCOMING_ORDER
    ", B2.IDchave, A3.IDrefprnf, T1.IDvolume, T2.IDctrlr, FR.IDcrmerc, FR1.IDpcforocf LIMIT 1";

}  // namespace

std::optional<NfeHeader> readReceivedNfeHeader(db::Connection& c, qint64 IDmDF, qint64 NR_FISCAL,
                                               std::optional<qint64> NR_DF) {
    return headerFromFirstRow(c.query(QString::fromLatin1(RECEIVED_SQL), {IDmDF, NR_FISCAL, NR_DF}));
}

std::optional<NfeHeader> readOwnIncomingNfeHeader(db::Connection& c, qint64 NR_FISCAL) {
    return headerFromFirstRow(c.query(QString::fromLatin1(OWN_INCOMING_SQL), {NR_FISCAL}));
}

std::optional<PartyRow> readCompany(db::Connection& c, qint64 CRS) {
    const db::RecordSet rs =
        c.query(QStringLiteral("SELECT R.RAZAO_SOCIAL, R.NOME_FILIAL, RA.CADASTRO FROM "
                               "SIS_RS_EMPRESA R LEFT JOIN SIS_RS_IDCADASTRO RA ON "
                               "RA.IDcRS = R.IDcRS WHERE R.CRS = ? ORDER BY R.CRS LIMIT 1"),
                {CRS});
    if (rs.empty()) return std::nullopt;
    auto f = [&](const char* n) -> std::optional<QString> {
        const QString name = QString::fromLatin1(n);
        return rs.isNull(0, name) ? std::nullopt : std::optional<QString>(rs.text(0, name));
    };
    return PartyRow{f("RAZAO_SOCIAL"), f("NOME_FILIAL"), f("CADASTRO"), std::nullopt};
}

}  // namespace vel::documents
