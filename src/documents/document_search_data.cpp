#include "documents/document_search_data.h"

#include <QStringList>

#include "common/party_types.h"

namespace vel::documents {

namespace {

QString quoted(const QString& name) {
    QString n = name;
    return QLatin1Char('`') + n.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
}

// The condition of the date rule on column `col`. Whole dates and ranges of dates are written as
// ranges on the column itself, so that its index serves them.
void addDateCondition(QStringList& where, db::Params& p, const QString& col, const DateRule& d) {
    using F = DateRule::Format;
    switch (d.format) {
        case F::DayMonthYear:
            where << col + QStringLiteral(" = ?");
            p.emplace_back(d.date);
            break;
        case F::MonthYear: {
            const QDate first(d.year, d.month, 1);
            where << col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?");
            p.emplace_back(first);
            p.emplace_back(first.addMonths(1));
            break;
        }
        case F::Year:
            where << col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?");
            p.emplace_back(QDate(d.year, 1, 1));
            p.emplace_back(QDate(d.year + 1, 1, 1));
            break;
        case F::DayYear:
            where << col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ? AND DAYOFMONTH(") + col +
                         QStringLiteral(") = ?");
            p.emplace_back(QDate(d.year, 1, 1));
            p.emplace_back(QDate(d.year + 1, 1, 1));
            p.emplace_back(static_cast<qint64>(d.day));
            break;
        case F::DayMonth:
            where << QStringLiteral("DAYOFMONTH(") + col + QStringLiteral(") = ? AND MONTH(") + col +
                         QStringLiteral(") = ?");
            p.emplace_back(static_cast<qint64>(d.day));
            p.emplace_back(static_cast<qint64>(d.month));
            break;
        case F::Period:
            where << col + QStringLiteral(" BETWEEN ? AND ?");
            p.emplace_back(d.start);
            p.emplace_back(d.end);
            break;
        case F::None:
            break;
    }
}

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
                                          "JOIN fiscal_arqlf_nfe_proprio_chave k ON k.NR_DF = n.NR_DF "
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

std::vector<PartyEntry> partiesOfType(db::Connection& c, qint64 IDtRS) {
    const QString table = partyTable(static_cast<int>(IDtRS));
    if (table.isEmpty()) return {};
    const bool company = IDtRS == 10;
    const bool withoutBranches = IDtRS == 1 || IDtRS == 2 || IDtRS == 4 || IDtRS == 16;
    const QString name = company ? QStringLiteral("FANTASIA") : QStringLiteral("RAZAO_SOCIAL");
    QString sql =
        QStringLiteral("SELECT CRS, %1 AS NOME FROM %2 WHERE SIT_REG = 'E' AND IDtRS = ? AND %1 IS NOT NULL")
            .arg(name, quoted(table));
    if (withoutBranches) sql += QStringLiteral(" AND IDcRS <> 4");
    if (company) sql += QStringLiteral(" AND EaSis = 'N'");
    sql += QStringLiteral(" ORDER BY %1, CRS").arg(name);
    const db::RecordSet rs = c.query(sql, {IDtRS});
    std::vector<PartyEntry> out;
    out.reserve(rs.size());
    for (int r = 0; r < rs.size(); ++r)
        out.push_back({rs.integer(r, QStringLiteral("CRS")), rs.text(r, QStringLiteral("NOME"))});
    return out;
}

std::optional<Party> partyOfType(db::Connection& c, qint64 IDtRS, qint64 CRS) {
    const QString table = partyTable(static_cast<int>(IDtRS));
    if (table.isEmpty()) return std::nullopt;
    const db::RecordSet rs =
        c.query(QStringLiteral("SELECT CRS, IDtRS, IDcRS, CMZ, RAZAO_SOCIAL FROM %1 WHERE CRS = ? LIMIT 1")
                    .arg(quoted(table)),
                {CRS});
    if (rs.empty()) return std::nullopt;
    Party p;
    p.CRS = rs.integer(0, QStringLiteral("CRS"));
    p.IDtRS = rs.integer(0, QStringLiteral("IDtRS"));
    p.IDcRS = rs.integer(0, QStringLiteral("IDcRS"));
    if (!rs.isNull(0, QStringLiteral("CMZ"))) p.CMZ = rs.integer(0, QStringLiteral("CMZ"));
    p.RAZAO_SOCIAL = rs.text(0, QStringLiteral("RAZAO_SOCIAL"));
    return p;
}

}  // namespace vel::documents
