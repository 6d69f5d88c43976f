#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/db/connection.h"
#include "common/refusal.h"

// The bookkept stock of register K200 (spedf_blocok_k200 of "VELDRANO"), one table for the whole
// installation, rebuilt from a per-period bookkept-stock table that its list names.
namespace vel::sped::blocks {

// "FAVOR INFORMAR A ESCRITURAÇÃO": a period, a table or a listed name missing.
Refusal escrituracaoRefusal();

// The end date DT_FIN of a period; none when the period or its date is missing.
std::optional<QDate> periodEnd(db::Connection& veldrano, qint64 nAEF);

// The date of the K200 rows as a member of the family takes it: one date for every row (the
// block K screen: the period's end date), or each source row's own DT_EST.
struct K200DateRule {
    // The date text (ddmmyyyy) written into DT_EST; none writes Null. Unused from the source row.
    std::optional<QString> (*dtEst)(db::Connection& veldrano, qint64 nAEF);
    bool fromSourceRow = false;
};
std::optional<QString> periodEndDtEst(db::Connection& veldrano, qint64 nAEF);

// The expression that reads a source row's DT_EST of the stock table `table` (a name its list
// accepted) as the eight digits ddmmyyyy, Null staying Null: a date column through its date, a
// text column ("dd/mm/yyyy") through its digits. The column's type is read once from the server's
// catalogue, so the expression serves any statement that copies K200 rows.
QString sourceDtEst(db::Connection& c, const QString& table);

// A method of obtaining the bookkept stock (ztr_spedf_blocok): its code and its description, each
// none when Null; none when no live row has that text.
struct StockMethod {
    std::optional<QString> pOEScrit;
    std::optional<QString> DETALHE_PSE;
};
std::optional<StockMethod> stockMethod(db::Connection& veldrano, const QString& processoObter);

// Empties spedf_blocok_k200, copies every live row of the listed table `table` of period `nAEF`
// into it (one statement) and reads the new rows back: all in one transaction, so two
// workstations never mix their rows and a failure leaves the previous rows. An unlisted name
// gives the refusal and changes nothing. QTD is kept as the source's value with a decimal comma.
Outcome<db::RecordSet> ESCRITURAR_ESTOQUE_K200(db::Connection& veldrano, qint64 nAEF, const QString& table,
                                               const K200DateRule& rule);

}  // namespace vel::sped::blocks
