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
    "A.vTotBCIST, A.vTotIST, A.vTotIPI, A.vTotPIS, A.vTotCOFINS, A.SPS, "
    "SF.IDtTLF, AE.AAMM, V2.Tipo_TLF AS TIPO_TLF, B.DT_EM AS DT_NFe, B.HR_EM AS HR_NFe, B.DT_LNF, "
    "B.HR_LNF, B.DT_RNF, B.HR_RNF, B.NR_DF, B.DT_EM AS DT_DF, B2.CHAVE, B2.cDV, B2.cNF, "
    "BU.NOME AS NOME_NFe, BUL.NOME AS NOME_LNF, BUR.NOME AS NOME_RNF, A1.RMX, L.IDtRMX, "
    "M.mDF, M.MODELO_FISCAL, MS.SITUACAO AS SIT_DOC, T8.NOME_FINNFe, "
    "T9.DESTINO_OPERACAO, T11.TIPODE_EMISSAONFe, B1.IDtOFE, B1.OPERACAO_ESPECIFICA, B1A.TIPO_OFE, "
    "P.NOME_PRENOTA, V.NATUREZA_OPERACAO, V1.LDF, Z.STATUS, A2.infAdFisco, A2.infAdCpl, "
    "T.IDTransp, T.ModFrete, T1.QTD_VOL, T1.IDtEMB "
    "FROM FISCAL_ARQLF A "
    "LEFT JOIN fiscal_arqsf SF ON SF.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqsf_aef AE ON AE.nAEF = A.nAEF "
    "LEFT JOIN fiscalztr_tlf_idtipo V2 ON V2.IDtTLF = SF.IDtTLF "
    "LEFT JOIN fiscal_arqlf_nfe_proprio B ON B.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_nfe_proprio_chave B2 ON B2.NR_DF = B.NR_DF "
    "LEFT JOIN sis_srs_usuario BU ON BU.CUS = B.CUS "
    "LEFT JOIN sis_srs_usuario BUL ON BUL.CUS = B.CF_LNF "
    "LEFT JOIN sis_srs_usuario BUR ON BUR.CUS = B.CF_RNF "
    "LEFT JOIN fiscal_arqlf_arqsaida A1 ON A1.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN derec_rmx L ON L.RMX = A1.RMX "
    "LEFT JOIN fiscalztr_modelodocfiscal M ON M.IDmDF = A.IDmDF "
    "LEFT JOIN fiscalztr_sitdf MS ON MS.IDsitDF = A.IDsitDF "
    "LEFT JOIN fiscalztr_nfe_finalidade T8 ON T8.finNFe = A.finNFe "
    "LEFT JOIN fiscalztr_nfe_iddest T9 ON T9.idDest = A.idDest "
    "LEFT JOIN fiscalztr_nfe_tpemis T11 ON T11.tpEmis = A.tpEmis "
    "LEFT JOIN fiscalztr_ofe B1 ON B1.OFE = A.OFE "
    "LEFT JOIN fiscalztr_ofe_idtipo B1A ON B1A.IDtOFE = B1.IDtOFE "
    "LEFT JOIN ztr_prenota P ON P.PRNF = A.PRNF "
    "LEFT JOIN fiscalztr_natoperacao V ON V.CNOP = A.CNOP "
    "LEFT JOIN fiscalztr_tldf V1 ON V1.TLDF = A.TLDF "
    "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS "
    "LEFT JOIN fiscal_arqlf_dadosad A2 ON A2.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL "
    "LEFT JOIN fiscal_arqlf_transp_vol T1 ON T1.IDTransp = T.IDTransp "
    "WHERE A.SIT_REG = 'E' AND A.NR_FISCAL = ? "
    "ORDER BY SF.IDARQSF, B2.IDchave, A2.IDdad, T.IDTransp, T1.IDvolume LIMIT 1";

}  // namespace

std::optional<NfeHeader> readOwnNfeHeader(db::Connection& c, qint64 NR_FISCAL) {
    const db::RecordSet rs = c.query(QString::fromLatin1(HEADER_SQL), {NR_FISCAL});
    if (rs.empty()) return std::nullopt;
    NfeHeader h;
    // The first of two same-named columns is the one read, as the screens read by name.
    for (int i = rs.columns().size() - 1; i >= 0; --i)
        h.set(rs.columns().at(i), rs.isNull(0, i) ? std::nullopt : std::optional<QString>(rs.text(0, i)));
    return h;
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

}  // namespace vel::documents
