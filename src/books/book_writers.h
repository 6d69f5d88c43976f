#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/db/connection.h"
#include "common/decimal.h"

namespace vel::books {

// The book fields of a document as the adjustment screen holds them, converted at its edge. A
// field without a value leaves its column as it is, so the screen can change a book field but
// never clear it.
struct BookFields {
    qint64 NR_FISCAL = 0;
    std::optional<qint64> nAEF;
    QString CFOP;                      // the box's text; its punctuation is dropped
    std::optional<Decimal> QTD_IPRNF;  // stored as the nearest whole number
    std::optional<qint64> TLDF;
    std::optional<qint64> OFE;
    std::optional<qint64> IDsitDF;
    QDate DT_LDF;  // invalid: left alone
    QDate DT_VDF;  // invalid: left alone
    std::optional<qint64> CNOP;
};

// GRAVAR_FISCAL_ARQLF: one update of the document's live FISCAL_ARQLF row, on the caller's
// connection and inside the caller's transaction.
void updateBookFields(db::Connection& c, const BookFields& f);

// The book header of a document as the screen shows it.
struct BookHeader {
    qint64 NR_FISCAL = 0;
    std::optional<qint64> IDtTLF;
    QString NUM_DOC;  // as shown; Null when empty
    QDate DT_DOC;     // stored as ddmmyyyy; Null when invalid
    QString CHV_NFE;
    std::optional<qint64> IDF_EM;
    std::optional<qint64> tpNF;
    std::optional<qint64> CUS;
    QDate DT_EM;
    QString HR_EM;  // HH:MM:SS
};

// Booked as an entry (1) or an exit (2); nullopt where the issuer or the direction says neither.
std::optional<qint64> bookDirection(const std::optional<qint64>& IDF_EM, const std::optional<qint64>& tpNF);

// GRAVAR_FISCAL_ARQSF: inserts the document's live fiscal_arqsf row when it has none, else changes
// only its subtype. On the caller's connection and inside the caller's transaction.
void writeBookHeader(db::Connection& c, const BookHeader& h);

}  // namespace vel::books
