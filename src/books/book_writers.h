#pragma once

#include <QString>
#include <optional>

#include "common/db/connection.h"

namespace vel::books {

// The book fields of a document as the adjustment screen holds them: code labels and box texts.
// An empty text leaves its column as it is, so the screen can change a book field but never clear it.
struct BookFields {
    QString NR_FISCAL;
    QString nAEF;
    QString CFOP;       // the box's text; its punctuation is dropped
    QString QTD_IPRNF;  // Brazilian form ("1.234,5"); stored as the nearest whole number
    QString TLDF;
    QString OFE;
    QString IDsitDF;
    QString DT_LDF;  // dd/mm/yyyy; the empty mask counts as empty
    QString DT_VDF;  // dd/mm/yyyy or yyyy-mm-dd
    QString CNOP;
};

// GRAVAR_FISCAL_ARQLF: one update of the document's live FISCAL_ARQLF row, on the caller's
// connection and inside the caller's transaction.
void updateBookFields(db::Connection& c, const BookFields& f);

// The book header of a document as the screen shows it.
struct BookHeader {
    QString NR_FISCAL;
    QString IDtTLF;
    QString NUM_DOC;
    QString DT_DOC;  // dd/mm/yyyy
    QString CHV_NFE;
    QString IDF_EM;
    QString tpNF;
    QString CUS;
    QString DT_EM;  // yyyy-mm-dd
    QString HR_EM;  // HH:MM:SS
};

// Booked as an entry (1) or an exit (2); nullopt where the issuer or the direction says neither.
std::optional<qint64> bookDirection(const QString& IDF_EM, const QString& tpNF);

// GRAVAR_FISCAL_ARQSF: inserts the document's live fiscal_arqsf row when it has none, else changes
// only its subtype. On the caller's connection and inside the caller's transaction.
void writeBookHeader(db::Connection& c, const BookHeader& h);

}  // namespace vel::books
