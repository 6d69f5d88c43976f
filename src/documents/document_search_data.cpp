#include "documents/document_search_data.h"

#include <QStringList>
#include <string>

#include "common/checks.h"
#include "common/decimal.h"
#include "common/display_cells.h"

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
    // The documents with their NF-e companion are read and ordered first, as narrow rows, and only
    // then joined to their look-ups: ordered after the joins, a year of documents would be written
    // whole, every name with it, to a temporary table of the server to be sorted (hence the derived
    // table is kept, not merged into the outer statement). The nature table may name one CNOP
    // under several directions and purposes: one name per code, so that a document is listed once.
    // The party's name is looked up in the table of its type only.
    QString sql =
        QStringLiteral(
            "SET STATEMENT optimizer_switch = 'derived_merge=off' FOR "
            "SELECT a.NR_FISCAL, a.DT_EM, t.TIPO_RS, "
            "CASE a.IDtRS WHEN 1 THEN cli.RAZAO_SOCIAL WHEN 4 THEN forn.RAZAO_SOCIAL END AS RAZAO_SOCIAL, "
            "a.NR_DF, a.DT_DF, nat.NATUREZA_OPERACAO, a.vTotProd, a.vTotNF, pr.NOME_PRENOTA, "
            "o.OPERACAO_ESPECIFICA, dest.DESTINO_OPERACAO, sit.SITUACAO, fin.NOME_FINNFe, "
            "em.TIPODE_EMISSAONFe "
            "FROM (SELECT a.NR_FISCAL, a.DT_EM, a.IDtRS, a.CRS, a.CNOP, a.IDsitdf, a.tpEmis, a.FinNFe, "
            "a.idDest, a.PRNF, a.OFE, a.vTotProd, a.vTotNF, n.NR_DF, n.DT_DF, n.IDdDFe "
            "FROM FISCAL_ARQLF a LEFT JOIN %1 n ON n.NR_FISCAL = a.NR_FISCAL WHERE ")
            .arg(nfe);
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
    addEquals(where, p, "a.IDsitdf", f.IDsitDF);
    addEquals(where, p, "a.CNOP", f.CNOP);
    addEquals(where, p, "a.tpEmis", f.tpEmis);
    addEquals(where, p, "a.idDest", f.idDest);
    addEquals(where, p, "n.NR_DF", f.NR_DF);
    addEquals(where, p, "a.PRNF", f.PRNF);
    addEquals(where, p, "a.OFE", f.OFE);
    addEquals(where, p, "a.SPS", f.SPS);
    sql += where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(
               ") a "
               "LEFT JOIN %1 k ON k.IDdDFe = a.IDdDFe "
               "LEFT JOIN (SELECT CNOP, MIN(NATUREZA_OPERACAO) AS NATUREZA_OPERACAO "
               "FROM fiscalztr_natoperacao GROUP BY CNOP) nat ON nat.CNOP = a.CNOP "
               "LEFT JOIN fiscalztr_sitdf sit ON sit.IDsitDF = a.IDsitdf "
               "LEFT JOIN fiscalztr_nfe_tpemis em ON em.tpEmis = a.tpEmis "
               "LEFT JOIN fiscalztr_nfe_finalidade fin ON fin.finNFe = a.FinNFe "
               "LEFT JOIN fiscalztr_nfe_iddest dest ON dest.idDest = a.idDest "
               "LEFT JOIN ztr_prenota pr ON pr.PRNF = a.PRNF "
               "LEFT JOIN fiscalztr_ofe o ON o.OFE = a.OFE "
               "LEFT JOIN SIS_RS_IDTIPO t ON t.IDtRS = a.IDtRS "
               "LEFT JOIN sis_rs_cliente cli ON a.IDtRS = 1 AND cli.CRS = a.CRS "
               "LEFT JOIN SIS_RS_FORNECEDOR forn ON a.IDtRS = 4 AND forn.CRS = a.CRS")
               .arg(chave);
    if (!f.accessKey.isEmpty()) {
        sql += QStringLiteral(" WHERE k.CHAVE = ?");
        p.emplace_back(f.accessKey);
    }
    // Documents alike in the chosen order (several received NF-e of one number) come by their fiscal
    // number, whatever plan the server takes.
    switch (f.order) {
        case Order::NrFiscal:
            sql += QStringLiteral(" ORDER BY a.NR_FISCAL");
            break;
        case Order::Party:
            sql += QStringLiteral(" ORDER BY a.CRS, a.NR_FISCAL");
            break;
        case Order::NfDate:
            sql += QStringLiteral(" ORDER BY a.DT_DF, a.NR_FISCAL");
            break;
        case Order::NfNumber:
            sql += QStringLiteral(" ORDER BY a.NR_DF, a.NR_FISCAL");
            break;
        case Order::None:
            break;
    }
    return c.query(sql, p);
}

db::RecordSet searchGridRows(const db::RecordSet& rs, bool nfeColumns) {
    static const QStringList shown = {QStringLiteral("NR_FISCAL"),
                                      QStringLiteral("DT_EM"),
                                      QStringLiteral("TIPO_RS"),
                                      QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("NR_DF"),
                                      QStringLiteral("DT_DF"),
                                      QStringLiteral("NATUREZA_OPERACAO"),
                                      QStringLiteral("vTotProd"),
                                      QStringLiteral("vTotNF"),
                                      QStringLiteral("NOME_PRENOTA"),
                                      QStringLiteral("OPERACAO_ESPECIFICA"),
                                      QStringLiteral("DESTINO_OPERACAO"),
                                      QStringLiteral("SITUACAO"),
                                      QStringLiteral("NOME_FINNFe"),
                                      QStringLiteral("TIPODE_EMISSAONFe")};
    enum Kind { Text, Date, Party, Number, Amount, NfeText };
    static const Kind kinds[] = {Text,   Date, Text, Party, Number,  Date,    Text,   Amount,
                                 Amount, Text, Text, Text,  NfeText, NfeText, NfeText};
    std::vector<int> at;
    for (const QString& name : shown) {
        at.push_back(rs.columnIndex(name));
        if (at.back() < 0) throw db::DbError(("no column named " + name).toStdString());
    }
    static const QByteArray notFound = QStringLiteral("NÃO LOCALIZADO NO CADASTRO DE RAZAO").toUtf8();
    db::RecordSet out(shown);
    out.reserve(static_cast<std::size_t>(rs.size()));
    std::string cell;
    // The long way, for a text that is not in the server's plain form.
    const auto longWay = [&](Kind kind, int r, int c) {
        QString t;
        if (kind == Date)
            t = toDisplayDate(QDate::fromString(rs.text(r, c).left(10), QStringLiteral("yyyy-MM-dd")));
        else if (kind == Number)
            t = QStringLiteral("%1").arg(rs.integer(r, rs.columns()[c]), 9, 10, QLatin1Char('0'));
        else
            t = Decimal::fromField(rs.field(r, c))->toBrazilian(2, true);
        cell += t.toStdString();
    };
    for (int r = 0; r < rs.size(); ++r) {
        for (std::size_t k = 0; k < at.size(); ++k) {
            const int c = at[k];
            const Kind kind = kinds[k];
            cell.clear();
            if (rs.isNull(r, c)) {
                if (kind == Party) cell.assign(notFound.constData(), std::size_t(notFound.size()));
            } else if (kind != NfeText || nfeColumns) {
                const QByteArrayView v = rs.bytes(r, c);
                const bool plain = kind == Date     ? cells::appendDisplayDate(cell, v)
                                   : kind == Number ? cells::appendZeroPadded(cell, v, 9)
                                   : kind == Amount ? cells::appendAmount(cell, v)
                                                    : (cell.assign(v.data(), std::size_t(v.size())), true);
                if (!plain) longWay(kind, r, c);
            }
            out.appendCell(cell.data(), cell.size());
        }
        out.endRow();
    }
    return out;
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
