#include "documents/document_search_data.h"

#include <QStringList>

namespace vel::documents {

namespace {

void addEquals(QStringList& where, db::Params& p, const char* col, const std::optional<qint64>& v) {
    if (!v) return;
    where << QString::fromLatin1(col) + QStringLiteral(" = ?");
    p.emplace_back(*v);
}

}  // namespace

db::RecordSet searchDocuments(db::Connection& c, const SearchFilters& f) {
    const bool own = f.issuer == 0;
    const QString nfe =
        own ? QStringLiteral("fiscal_arqlf_nfe_proprio") : QStringLiteral("fiscal_arqlf_nfe_terceiro");
    const QString chave = nfe + QStringLiteral("_chave");
    // The nature table may name one CNOP under several directions and purposes: one name per code,
    // so that a document is listed once.
    QString sql =
        QStringLiteral(
            "SELECT a.NR_FISCAL, a.DT_EM, t.TIPO_RS, "
            "CASE a.IDtRS WHEN 1 THEN cli.RAZAO_SOCIAL WHEN 4 THEN forn.RAZAO_SOCIAL END AS RAZAO_SOCIAL, "
            "n.NR_DF, n.DT_DF, nat.NATUREZA_OPERACAO, a.vTotProd, a.vTotNF, pr.NOME_PRENOTA, "
            "o.OPERACAO_ESPECIFICA, dest.DESTINO_OPERACAO, sit.SITUACAO, fin.NOME_FINNFe, "
            "em.TIPODE_EMISSAONFe "
            "FROM FISCAL_ARQLF a "
            "LEFT JOIN %1 n ON n.NR_FISCAL = a.NR_FISCAL "
            "LEFT JOIN %2 k ON k.IDdDFe = n.IDdDFe "
            "LEFT JOIN (SELECT CNOP, MIN(NATUREZA_OPERACAO) AS NATUREZA_OPERACAO "
            "FROM fiscalztr_natoperacao GROUP BY CNOP) nat ON nat.CNOP = a.CNOP "
            "LEFT JOIN fiscalztr_sitdf sit ON sit.IDsitDF = a.IDsitdf "
            "LEFT JOIN fiscalztr_nfe_tpemis em ON em.tpEmis = a.tpEmis "
            "LEFT JOIN fiscalztr_nfe_finalidade fin ON fin.finNFe = a.FinNFe "
            "LEFT JOIN fiscalztr_nfe_iddest dest ON dest.idDest = a.idDest "
            "LEFT JOIN ztr_prenota pr ON pr.PRNF = a.PRNF "
            "LEFT JOIN fiscalztr_ofe o ON o.OFE = a.OFE "
            "LEFT JOIN SIS_RS_IDTIPO t ON t.IDtRS = a.IDtRS "
            "LEFT JOIN sis_rs_cliente cli ON cli.CRS = a.CRS "
            "LEFT JOIN SIS_RS_FORNECEDOR forn ON forn.CRS = a.CRS")
            .arg(nfe, chave);
    QStringList where{QStringLiteral("a.SIT_REG = 'E'"), QStringLiteral("a.IDF_EM = ?")};
    db::Params p{f.issuer};
    addEquals(where, p, "a.IDmDF", f.model);
    addEquals(where, p, "a.tpNf", f.tpNF);
    if (f.dateColumn != DateColumn::None)
        addDateCondition(
            where, p,
            f.dateColumn == DateColumn::DT_EM ? QStringLiteral("a.DT_EM") : QStringLiteral("a.DT_NFE"),
            f.date);
    addEquals(where, p, "a.IDtRS", f.IDtRS);
    addEquals(where, p, "a.CMZ", f.CMZ);
    addEquals(where, p, "a.CRS", f.CRS);
    if (!f.accessKey.isEmpty()) {
        where << QStringLiteral("k.CHAVE = ?");
        p.emplace_back(f.accessKey);
    }
    addEquals(where, p, "a.IDsitdf", f.IDsitDF);
    addEquals(where, p, "a.CNOP", f.CNOP);
    addEquals(where, p, "a.tpEmis", f.tpEmis);
    addEquals(where, p, "a.idDest", f.idDest);
    addEquals(where, p, "n.NR_DF", f.NR_DF);
    addEquals(where, p, "a.PRNF", f.PRNF);
    addEquals(where, p, "a.OFE", f.OFE);
    addEquals(where, p, "a.SPS", f.SPS);
    sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    switch (f.order) {
        case Order::NrFiscal:
            sql += QStringLiteral(" ORDER BY a.NR_FISCAL");
            break;
        case Order::Party:
            sql += QStringLiteral(" ORDER BY a.CRS");
            break;
        case Order::NfDate:
            sql += QStringLiteral(" ORDER BY n.DT_DF");
            break;
        case Order::NfNumber:
            sql += QStringLiteral(" ORDER BY n.NR_DF");
            break;
        case Order::None:
            break;
    }
    return c.query(sql, p);
}

std::optional<qint64> documentOfAccessKey(db::Connection& c, qint64 model, qint64 issuer,
                                          const QString& key) {
    const QString sql = issuer == 1 ? QStringLiteral(
                                          "SELECT a.NR_FISCAL FROM FISCAL_ARQLF a "
                                          "JOIN fiscal_arqlf_nfe_terceiro n ON n.NR_FISCAL = a.NR_FISCAL "
                                          "JOIN fiscal_arqlf_nfe_terceiro_chave k ON k.IDdDFe = n.IDdDFe "
                                          "WHERE a.SIT_REG = 'E' AND a.IDmDF = ? AND k.CHAVE = ? LIMIT 1")
                                    : QStringLiteral(
                                          "SELECT a.NR_FISCAL FROM FISCAL_ARQLF a "
                                          "JOIN fiscal_arqlf_nfe_proprio n ON n.NR_FISCAL = a.NR_FISCAL "
                                          "JOIN fiscal_arqlf_nfe_proprio_chave k ON k.IDdDFe = n.IDdDFe "
                                          "WHERE a.SIT_REG = 'E' AND a.IDmDF = ? AND k.CHAVE = ? LIMIT 1");
    const db::RecordSet rs = c.query(sql, {model, key});
    if (rs.empty()) return std::nullopt;
    return rs.integer(0, QStringLiteral("NR_FISCAL"));
}

namespace {

std::optional<qint64> firstKey(db::Connection& c, const QString& sql, qint64 nrFiscal,
                               const QString& column) {
    const db::RecordSet rs = c.query(sql, {nrFiscal});
    if (rs.empty() || rs.isNull(0, column)) return std::nullopt;
    return rs.integer(0, column);
}

}  // namespace

std::optional<qint64> preNoteOfDocument(db::Connection& c, qint64 nrFiscal) {
    return firstKey(
        c,
        QStringLiteral("SELECT PR_NFSe FROM fiscal_arqlf_nfse WHERE SIT_REG = 'E' AND NR_FISCAL = ? "
                       "ORDER BY PR_NFSe LIMIT 1"),
        nrFiscal, QStringLiteral("PR_NFSe"));
}

std::optional<qint64> launchOfDocument(db::Connection& c, qint64 nrFiscal) {
    return firstKey(c,
                    QStringLiteral("SELECT NR_LCDF FROM fiscal_arqlf_nfseter_terceiro WHERE SIT_REG = 'E' "
                                   "AND NR_FISCAL = ? ORDER BY NR_LCDF LIMIT 1"),
                    nrFiscal, QStringLiteral("NR_LCDF"));
}

}  // namespace vel::documents
