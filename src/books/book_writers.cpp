/*
 * Writes a document's book data to two tables: a partial update of FISCAL_ARQLF, and an insert or
 * a narrow update of fiscal_arqsf. Neither writer begins or commits a transaction, so the caller
 * decides what succeeds or fails together. Both statements reach only rows whose SIT_REG is 'E'.
 * The direction code is worked out only when a header is inserted.
 */
#include "books/book_writers.h"

#include "common/checks.h"
#include "common/db/row_insert.h"

namespace vel::books {

void updateBookFields(db::Connection& c, const BookFields& f) {
    QString sets;
    db::Params params;
    // Adds the column and its value in one step, which keeps the placeholders and the parameters
    // in the same order.
    auto set = [&](const char* column, db::Param value) {
        sets += QString::fromLatin1(column) + QStringLiteral(" = ?, ");
        params.push_back(std::move(value));
    };
    if (f.nAEF) set("nAEF", *f.nAEF);
    const QString cfop = REMOVER_PONTUACAO(f.CFOP);
    if (!cfop.isEmpty()) set("CFOP", cfop);
    // The column holds a whole number (the readers compare it with the transport's volumes).
    if (f.QTD_IPRNF) set("QTD_IPRNF", f.QTD_IPRNF->rounded(0, Rounding::HalfAwayFromZero).toInt64());
    if (f.TLDF) set("TLDF", *f.TLDF);
    if (f.OFE) set("OFE", *f.OFE);
    if (f.IDsitDF) set("IDsitdf", *f.IDsitDF);
    if (f.DT_LDF.isValid()) set("DT_LDF", f.DT_LDF);
    if (f.DT_VDF.isValid()) set("DT_VDF", f.DT_VDF);
    if (f.CNOP) set("CNOP", *f.CNOP);
    // Goes last because its placeholder stands in the WHERE clause, after those of the SET list.
    params.emplace_back(f.NR_FISCAL);
    // The fixed SIT_REG assignment closes the trailing comma and keeps the statement valid when no
    // field has a value.
    c.execute(QStringLiteral("UPDATE FISCAL_ARQLF SET ") + sets +
                  QStringLiteral("SIT_REG = 'E' WHERE NR_FISCAL = ? AND SIT_REG = 'E'"),
              params);
}

std::optional<qint64> bookDirection(const std::optional<qint64>& IDF_EM, const std::optional<qint64>& tpNF) {
    // Issuer code 1 decides alone. Code 0 goes by tpNF: 0 gives 1 and any other number gives 2. A
    // Null issuer code fails both comparisons and gives nullopt.
    if (IDF_EM == 1) return 1;
    if (IDF_EM != 0 || !tpNF) return std::nullopt;
    return *tpNF == 0 ? 1 : 2;
}

void writeBookHeader(db::Connection& c, const BookHeader& h) {
    const qint64 nr = h.NR_FISCAL;
    // Locks the document's header rows (and the gap where a new one would go) for the rest of the
    // caller's transaction, so two workstations cannot both insert the first row.
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT IDtTLF FROM fiscal_arqsf WHERE SIT_REG = 'E' AND NR_FISCAL = ? FOR UPDATE"),
        {nr});
    if (rs.empty()) {
        const std::optional<qint64> afi = bookDirection(h.IDF_EM, h.tpNF);
        db::insertRow(
            c, QStringLiteral("fiscal_arqsf"),
            {{"NR_FISCAL", nr},
             {"IDtTLF", h.IDtTLF},
             {"NUM_DOC", db::textOrNull(h.NUM_DOC)},
             {"DT_DOC",
              h.DT_DOC.isValid() ? db::Param(h.DT_DOC.toString(QStringLiteral("ddMMyyyy"))) : db::Param()},
             {"CHV_NFE", db::textOrNull(h.CHV_NFE)},
             {"IDtAFI", afi},
             {"CUS", h.CUS},
             {"DT_EM", h.DT_EM},
             {"HR_EM", db::textOrNull(h.HR_EM)},
             {"SIT_REG", "E"}});
        return;
    }
    if (!h.IDtTLF)
        c.execute(
            QStringLiteral("UPDATE fiscal_arqsf SET SIT_REG = 'E' WHERE NR_FISCAL = ? AND SIT_REG = 'E'"),
            {nr});
    else
        c.execute(
            QStringLiteral(
                "UPDATE fiscal_arqsf SET IDtTLF = ?, SIT_REG = 'E' WHERE NR_FISCAL = ? AND SIT_REG = 'E'"),
            {*h.IDtTLF, nr});
}

}  // namespace vel::books
