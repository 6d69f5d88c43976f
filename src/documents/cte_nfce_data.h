#pragma once

#include <QString>
#include <optional>

#include "common/db/connection.h"
#include "documents/grids/document_grids.h"
#include "documents/nfe_header_data.h"

namespace vel::documents {

// Which file of NF-e numbers a document is found in: the own-issue file or the file of documents
// received from other issuers.
enum class NumberFile { Own, Received };

// A document number as a screen takes it: a whole number of 1 to 18 digits. Anything else (a
// letter, a part serial, a sign) is no number and finds no document.
std::optional<qint64> documentNumber(const QString& text);

// The header of the live document whose NF-e number is NR_DF, in one statement and one row; none
// when no live document carries that number in the file. With NR_FISCAL, the document of that row
// alone: several documents (of other issuers, other models) may share one number. `issueLookups`
// adds the names of the emission form, the DANFE kind and the destination. The row carries the
// document date both as DT_NFe and as DT_DF, whichever name a screen reads.
std::optional<NfeHeader> readCteNfceHeader(db::Connection& c, NumberFile file, bool issueLookups,
                                           qint64 NR_DF, std::optional<qint64> NR_FISCAL);

// The own company's row, as the issuer and recipient panel shows it.
struct CompanyRow {
    std::optional<QString> RAZAO_SOCIAL;
    std::optional<QString> CNPJ;
    std::optional<QString> IE;
    std::optional<QString> CCM;
};
std::optional<CompanyRow> readCompanyIds(db::Connection& c, qint64 CRS);

namespace grids {

// The service material-release grid: the items of a shipping protocol with the service order each
// names. Without the orders the four order columns stay empty.
const GridTable& serviceReleaseGrid(bool withOrders);
GridRows loadServiceReleaseGrid(db::Connection& c, qint64 RMX, bool withOrders);

}  // namespace grids

}  // namespace vel::documents
