#pragma once

#include <QString>

namespace vel {

// The entry CFOP under which an incoming item is booked, from the supplier's exit CFOP (either
// stored form), the receipt type, the entry type, the item's ICMS CST ("CSON" when it has none)
// and the installation's PSCM. The empty text when the tables hold no answer (the caller books
// "9999"); receipt types the tables do not cover keep the supplier's CFOP as it came. The
// document's nature of operation and issuer take no part, so they are not asked for.
QString CONVERTER_CFOP_ENTRADA(qint64 IDtRMERC, qint64 TE, const QString& supplierCfop, const QString& cst,
                               const QString& PSCM);

}  // namespace vel
