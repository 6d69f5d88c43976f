#include "documents/nfe_header_data.h"

namespace vel::documents {

std::optional<QString> NfeHeader::value(const QString& column) const {
    const auto it = values_.constFind(column.toLower());
    return it == values_.constEnd() ? std::nullopt : *it;
}

namespace {

// One statement and one row: companions that hold several rows for the document (volumes,
// additional data) give the first in a stable order.
const char* const HEADER_SQL =
    "SELECT A.nAEF, A.NR_FISCAL, A.PRNF, A.IDtPRNF, A.TLDF, A.OFE, A.IDtRS, A.CRS AS cRS, A.CMZ AS cMZ, "
    "A.tpNF, A.IDF_EM, A.IDmDF, A.IDsitDF, A.Serie AS serie, A.DT_LDF, A.DT_VDF, A.CNOP, A.Versao, "
    "A.dEmi, A.dSaiEnt, A.hSaiEnt, A.idDest, A.tpImp, A.tpEmis, A.tpAmb, A.finNFe, A.indFinal, "
    "A.indPres, A.procEmi, A.verProc, A.refnfe, A.CUS, A.DT_EM, A.HR_EM, A.indPag, A.vTotProd, "
    "A.vTotNF, A.vTotFrete, A.vTotSeguro, A.vTotOutros, A.vTotDesc, A.vTotBCICMS, A.vTotICMS, "
    "A.vTotBCIST, A.vTotIST, A.vTotICMSDESON, A.vTotFCP, A.vTotFCPST, A.vTotFCPSTRet, A.vTotIPI, "
    "A.vTotIPIdev, A.vTotFCPUF_Dest, A.vTotICMSUF_Dest, A.vTotICMSUF_Rem, A.vTotBCPis, A.vTotPis, "
    "A.vTotPisST, A.vTotBCCofins, A.vTotCofins, A.vTotCofinsST, A.vTotABTTRIB, A.vTotTRIB, A.SPS, "
    "SF.IDtTLF, AE.AAMM, V2.Tipo_TLF AS TIPO_TLF, B.DT_EM AS DT_NFe, B.HR_EM AS HR_NFe, B.DT_LNF, "
    "B.HR_LNF, B.DT_RNF, B.HR_RNF, B.NR_DF, B.DT_EM AS DT_DF, B2.CHAVE, B2.cDV, B2.cNF, "
    "BU.NOME AS NOME_NFe, BUL.NOME AS NOME_LNF, BUR.NOME AS NOME_RNF, A1.RMX, L.IDtRMX, L.IDtPSS, "
    "L1.TIPO_RMX, L2.TIPO_PROTOCOLO, UX1.NOME AS NOME_RMX, "
    "M.mDF, M.MODELO_FISCAL, MS.SITUACAO AS SIT_DOC, T7.INDICADOR_PRESENCA, T8.NOME_FINNFe, "
    "T9.DESTINO_OPERACAO, T10.TIPO_IMPRESSAO, T11.TIPODE_EMISSAONFe, B1.IDtOFE, B1.OPERACAO_ESPECIFICA, "
    "B1A.TIPO_OFE, P.NOME_PRENOTA, P1.TIPO_PRENOTA, V.NATUREZA_OPERACAO, V1.LDF, Z.STATUS, AI.vTotIImport, "
    "A2.infAdFisco, A2.infAdCpl, A3.ORDEM_COMPRA, A3.ITEM, "
    "T.IDTransp, T.ModFrete, T.cFRETE, T.cTP, T1.QTD_VOL, T1.IDtEMB, T12.TIPO_EMB, F1.MODALIDADE_FRETE, "
    "F2.NOME_FRETE, K.RAZAO_SOCIAL AS TRANSPORTADORA, T2.IDtCTRLS, T2.TTCM, T3.TIPO_CTRLS, T4.TIPO_COLETA, "
    "T5.NR_CTRLS, T6.NR_ERM, T13.DT_FIN, T13.HR_FIN, T13.DT_EM AS DT_ERM, T13.HR_EM AS HR_ERM, "
    "T14.NOME AS NOME_ERM, FR.NR_FAT, FR.IDtFAT, FAT1.TIPO_FATURAMENTO, FRF.nFat, AK.IDbxOCC, AK.vTotSERV, "
    "AK.vTotFat, AK.vTotVDA, RR.NR_RECEITA, RR.vRECEITA, RR.fOpfi, RR.cMO, RR.CFMO, RR.DT_VCTO, RR.Tpar, "
    "RR.OPFI, RR.pOpfi, RR.vOrig, RR.vDesc AS Vdesc_receita, RR.vPag, RR.vTroco, RR.DOCUMENTO, RR.CTRLE, "
    "RR.NR_CTRLE, RM.MOEDA_ORIGINAL, RM.SIGLA, RB.OPERACAO_FINANCEIRA, RB.tPag, RB1.tOPFI, RB1.FORMA_OPFI, "
    "RB2.TIPO_OPFI, RB3.PRAZO_OPFI "
    "FROM FISCAL_ARQLF A "
    "LEFT JOIN fiscal_arqsf SF ON SF.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqsf_aef AE ON AE.nAEF = A.nAEF "
    "LEFT JOIN fiscalztr_tlf_idtipo V2 ON V2.IDtTLF = SF.IDtTLF "
    "LEFT JOIN fiscal_arqlf_nfe_proprio B ON B.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_nfe_proprio_chave B2 ON B2.IDdDFe = B.IDdDFe "
    "LEFT JOIN sis_srs_usuario BU ON BU.CUS = B.CUS "
    "LEFT JOIN sis_srs_usuario BUL ON BUL.CUS = B.CF_LNF "
    "LEFT JOIN sis_srs_usuario BUR ON BUR.CUS = B.CF_RNF "
    "LEFT JOIN fiscal_arqlf_arqsaida A1 ON A1.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN derec_rmx L ON L.RMX = A1.RMX "
    "LEFT JOIN derec_rmx_idtipo L1 ON L1.IDtRMX = L.IDtRMX "
    "LEFT JOIN ztr_protocolo_idtipo L2 ON L2.IDtPSS = L.IDtPSS "
    "LEFT JOIN sis_srs_usuario UX1 ON UX1.CUS = L.CUS "
    "LEFT JOIN fiscalztr_modelodocfiscal M ON M.IDmDF = A.IDmDF "
    "LEFT JOIN fiscalztr_sitdf MS ON MS.IDsitDF = A.IDsitDF "
    "LEFT JOIN fiscalztr_nfe_indpres T7 ON T7.indPres = A.indPres "
    "LEFT JOIN fiscalztr_nfe_finalidade T8 ON T8.finNFe = A.finNFe "
    "LEFT JOIN fiscalztr_nfe_iddest T9 ON T9.idDest = A.idDest "
    "LEFT JOIN fiscalztr_nfe_danfe T10 ON T10.tpImp = A.tpImp "
    "LEFT JOIN fiscalztr_nfe_tpemis T11 ON T11.tpEmis = A.tpEmis "
    "LEFT JOIN fiscalztr_ofe B1 ON B1.OFE = A.OFE "
    "LEFT JOIN fiscalztr_ofe_idtipo B1A ON B1A.IDtOFE = B1.IDtOFE "
    "LEFT JOIN ztr_prenota P ON P.PRNF = A.PRNF "
    "LEFT JOIN ztr_prenota_idtipo P1 ON P1.IDtPRNF = A.IDtPRNF "
    "LEFT JOIN fiscalztr_natoperacao V ON V.CNOP = A.CNOP "
    "LEFT JOIN fiscalztr_tldf V1 ON V1.TLDF = A.TLDF "
    "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS "
    "LEFT JOIN fiscal_arqlf_import AI ON AI.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_dadosad A2 ON A2.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_ref_prnf A3 ON A3.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_transp_vol T1 ON T1.IDTransp = T.IDTransp "
    "LEFT JOIN derec_embalagem_idtipo T12 ON T12.IDtEMB = T1.IDtEMB "
    "LEFT JOIN sis_transporte_modfrete F1 ON F1.ModFrete = T.ModFrete "
    "LEFT JOIN sis_transporte_frete F2 ON F2.cFRETE = T.cFRETE "
    "LEFT JOIN sis_rs_transportadora K ON K.CRS = T.cTP "
    "LEFT JOIN fiscal_arqlf_transp_ctrls T2 ON T2.IDTransp = T.IDTransp "
    "LEFT JOIN derec_ctrls_idtipo T3 ON T3.IDtCTRLS = T2.IDtCTRLS "
    "LEFT JOIN derec_ctrls_ttcm T4 ON T4.TTCM = T2.TTCM "
    "LEFT JOIN derec_ctrls_arqpedido T5 ON T5.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN derec_ctrls T6 ON T6.NR_CTRLS = T5.NR_CTRLS "
    "LEFT JOIN derec_ctrls_protocolo T13 ON T13.NR_ERM = T6.NR_ERM "
    "LEFT JOIN sis_srs_usuario T14 ON T14.CUS = T13.CUS "
    "LEFT JOIN fatlog_fatfiscal FR ON FR.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fatlog_fatfiscal_idtipo FAT1 ON FAT1.IDtFAT = FR.IDtFAT "
    "LEFT JOIN fatlog_faturamento_relfat FRF ON FRF.NR_FAT = FR.NR_FAT "
    "LEFT JOIN fatlog_faturamento AK ON AK.nFAT = FRF.nFAT "
    "LEFT JOIN fin_receita RR ON RR.NR_RECEITA = AK.NR_RECEITA "
    "LEFT JOIN fin_moeda RM ON RM.cMO = RR.cMO "
    "LEFT JOIN finztr_opfi RB ON RB.OPFI = RR.OPFI "
    "LEFT JOIN finztr_opfi_FORMA RB1 ON RB1.fOPFI = RR.fOPFI "
    "LEFT JOIN finztr_opfi_TIPO RB2 ON RB2.tOPFI = RB1.tOPFI "
    "LEFT JOIN finztr_opfi_prazo_fatura RB3 ON RB3.pOPFI = RR.pOPFI "
    "WHERE A.SIT_REG = 'E' AND A.NR_FISCAL = ? "
    "ORDER BY SF.IDARQSF, B2.IDchave, AI.IDimport, A2.IDdad, A3.IDrefprnf, T.IDTransp, T1.IDvolume, "
    "T2.IDtranspctrls, T5.IDctrlsped, FR.NR_FAT, FRF.IDrelfat LIMIT 1";

}  // namespace

std::optional<NfeHeader> headerFromFirstRow(const db::RecordSet& rs) {
    if (rs.empty()) return std::nullopt;
    NfeHeader h;
    for (int i = rs.columns().size() - 1; i >= 0; --i)
        h.set(rs.columns().at(i), rs.isNull(0, i) ? std::nullopt : std::optional<QString>(rs.text(0, i)));
    return h;
}

std::optional<NfeHeader> readOwnNfeHeader(db::Connection& c, qint64 NR_FISCAL) {
    return headerFromFirstRow(c.query(QString::fromLatin1(HEADER_SQL), {NR_FISCAL}));
}

std::optional<QString> partyTable(qint64 IDtRS) {
    switch (IDtRS) {
        case 1:
            return QStringLiteral("sis_rs_cliente");
        case 4:
            return QStringLiteral("SIS_RS_FORNECEDOR");
        case 10:
            return QStringLiteral("SIS_RS_EMPRESA");
        case 28:
            return QStringLiteral("sis_rs_forestrangeiro");
        default:
            return std::nullopt;
    }
}

std::optional<PartyRow> readParty(db::Connection& c, qint64 IDtRS, qint64 CRS) {
    const std::optional<QString> table = partyTable(IDtRS);
    if (!table) return std::nullopt;
    // The table comes from the fixed list above only.
    const db::RecordSet rs =
        c.query(QStringLiteral(
                    "SELECT A.RAZAO_SOCIAL, A.NOME_FILIAL, E.CADASTRO, G.TIPO_RS FROM %1 A "
                    "LEFT JOIN SIS_RS_IDCADASTRO E ON E.IDcRS = A.IDcRS "
                    "LEFT JOIN SIS_RS_IDTIPO G ON G.IDtRS = A.IDtRS WHERE A.CRS = ? ORDER BY A.CRS LIMIT 1")
                    .arg(*table),
                {CRS});
    if (rs.empty()) return std::nullopt;
    auto f = [&](const char* n) -> std::optional<QString> {
        const QString name = QString::fromLatin1(n);
        return rs.isNull(0, name) ? std::nullopt : std::optional<QString>(rs.text(0, name));
    };
    return PartyRow{f("RAZAO_SOCIAL"), f("NOME_FILIAL"), f("CADASTRO"), f("TIPO_RS")};
}

std::optional<PartyCard> readPartyCard(db::Connection& c, qint64 IDtRS, qint64 CRS) {
    const std::optional<QString> table = partyTable(IDtRS);
    if (!table) return std::nullopt;
    // The table comes from the fixed list of partyTable only.
    const db::RecordSet rs = c.query(
        QStringLiteral(
            "SELECT A.RAZAO_SOCIAL, A.CNPJ, A.CPF, A.IE, C.ENDERECO, A.NUMERO, A.COMPLEMENTO, "
            "B.BAIRRO, S.CIDADE, F.UF, C.CEP, A.TELEFONE, A.EMAIL, A.NOME_FILIAL, K.CADASTRO FROM %1 A "
            "LEFT JOIN SIS_RS_IDCADASTRO K ON K.IDcRS = A.IDcRS "
            "LEFT JOIN ZTR_CEP C ON C.IDcep = A.IDcep "
            "LEFT JOIN ZTR_BAIRRO B ON B.cBAIRRO = C.cBAIRRO "
            "LEFT JOIN ZTR_CIDADE S ON S.cMun = B.cMun "
            "LEFT JOIN ZTR_UF F ON F.cUF = S.cUF "
            "WHERE A.CRS = ? AND A.SIT_REG = 'E' ORDER BY A.CRS LIMIT 1")
            .arg(*table),
        {CRS});
    if (rs.empty()) return std::nullopt;
    const auto f = [&](const char* n) { return rs.text(0, QString::fromLatin1(n)); };
    // A branch goes by its branch name too, as the document's tab names it.
    const QString branch = f("CADASTRO") == QLatin1String("FILIAL") ? f("NOME_FILIAL") : QString();
    return PartyCard{f("RAZAO_SOCIAL"), f("CNPJ"),        f("CPF"),    f("IE"),     f("ENDERECO"),
                     f("NUMERO"),       f("COMPLEMENTO"), f("BAIRRO"), f("CIDADE"), f("UF"),
                     f("CEP"),          f("TELEFONE"),    f("EMAIL"),  branch};
}

}  // namespace vel::documents
