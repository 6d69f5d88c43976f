#include "books/book_writers.h"

#include <QDate>
#include <stdexcept>

#include "books/label_codes.h"
#include "common/checks.h"
#include "common/decimal.h"

namespace vel::books {

namespace {

const QString kEmptyDateMask = QStringLiteral("__/__/____");

// A code label holds a whole number; anything else is a fault of the screen, not of the user.
qint64 code(const QString& text) {
    const std::optional<qint64> v = labelCode(text);
    if (!v) throw std::invalid_argument(("not a code: " + text).toStdString());
    return *v;
}

db::Param codeOrNull(const QString& text) {
    return labelCode(text);
}

using db::textOrNull;

}  // namespace

void updateBookFields(db::Connection& c, const BookFields& f) {
    QString sets;
    db::Params params;
    auto set = [&](const char* column, db::Param value) {
        sets += QString::fromLatin1(column) + QStringLiteral(" = ?, ");
        params.push_back(std::move(value));
    };
    if (!f.nAEF.isEmpty()) set("nAEF", code(f.nAEF));
    const QString cfop = REMOVER_PONTUACAO(f.CFOP);
    if (!cfop.isEmpty()) set("CFOP", cfop);
    if (!f.QTD_IPRNF.isEmpty()) {
        const auto qty = Decimal::parseBrazilian(f.QTD_IPRNF);
        if (!qty) throw std::invalid_argument(("not a quantity: " + f.QTD_IPRNF).toStdString());
        // The column holds a whole number (the readers compare it with the transport's volumes).
        set("QTD_IPRNF", qty->rounded(0, Rounding::HalfAwayFromZero).toInt64());
    }
    if (!f.TLDF.isEmpty()) set("TLDF", code(f.TLDF));
    if (!f.OFE.isEmpty()) set("OFE", code(f.OFE));
    if (!f.IDsitDF.isEmpty()) set("IDsitdf", code(f.IDsitDF));
    // A date box that holds no whole date leaves its column alone, as an empty one does.
    if (!f.DT_LDF.isEmpty() && f.DT_LDF != kEmptyDateMask) {
        const QDate d = parseDisplayOrSqlDate(f.DT_LDF);
        if (d.isValid()) set("DT_LDF", d);
    }
    if (!f.DT_VDF.isEmpty()) {
        const QDate d = parseDisplayOrSqlDate(f.DT_VDF);
        if (d.isValid()) set("DT_VDF", d);
    }
    if (!f.CNOP.isEmpty()) set("CNOP", code(f.CNOP));
    params.emplace_back(code(f.NR_FISCAL));
    c.execute(QStringLiteral("UPDATE FISCAL_ARQLF SET ") + sets +
                  QStringLiteral("SIT_REG = 'E' WHERE NR_FISCAL = ? AND SIT_REG = 'E'"),
              params);
}

std::optional<qint64> bookDirection(const QString& IDF_EM, const QString& tpNF) {
    if (IDF_EM == QLatin1String("1")) return 1;
    if (IDF_EM != QLatin1String("0")) return std::nullopt;
    const std::optional<qint64> direction = labelCode(tpNF);
    if (!direction) return std::nullopt;
    return *direction == 0 ? 1 : 2;
}

void writeBookHeader(db::Connection& c, const BookHeader& h) {
    const qint64 nr = code(h.NR_FISCAL);
    // Locks the document's header rows (and the gap where a new one would go) for the rest of the
    // caller's transaction, so two workstations cannot both insert the first row.
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT IDtTLF FROM fiscal_arqsf WHERE SIT_REG = 'E' AND NR_FISCAL = ? FOR UPDATE"),
        {nr});
    if (rs.empty()) {
        const std::optional<qint64> afi = bookDirection(h.IDF_EM, h.tpNF);
        c.execute(QStringLiteral(
                      "INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, NUM_DOC, DT_DOC, CHV_NFE, IDtAFI, CUS, "
                      "DT_EM, HR_EM, SIT_REG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'E')"),
                  {nr, codeOrNull(h.IDtTLF), textOrNull(h.NUM_DOC),
                   h.DT_DOC.isEmpty() ? db::Param() : db::Param(CONVERTER_DATA_SPED(h.DT_DOC)),
                   textOrNull(h.CHV_NFE), afi ? db::Param(*afi) : db::Param(), codeOrNull(h.CUS),
                   textOrNull(h.DT_EM), textOrNull(h.HR_EM)});
        return;
    }
    if (h.IDtTLF.isEmpty())
        c.execute(
            QStringLiteral("UPDATE fiscal_arqsf SET SIT_REG = 'E' WHERE NR_FISCAL = ? AND SIT_REG = 'E'"),
            {nr});
    else
        c.execute(
            QStringLiteral(
                "UPDATE fiscal_arqsf SET IDtTLF = ?, SIT_REG = 'E' WHERE NR_FISCAL = ? AND SIT_REG = 'E'"),
            {code(h.IDtTLF), nr});
}

}  // namespace vel::books
