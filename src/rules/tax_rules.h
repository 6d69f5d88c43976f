#pragma once

#include <QString>
#include <optional>

#include "common/db/connection.h"
#include "common/decimal.h"

// The tax rules of the fiscal books: the ICMS credit base and credit of an incoming item and the
// book column class of each tax. Pure functions of their arguments; only the regime look-up reads
// the database, on the caller's connection.
namespace vel {

// What the book computation passes for one item (the document's and the installation's values
// included). Numbers that the item may hold as Null are optional.
struct IcmsCreditArgs {
    qint64 cRT = 0;       // issuer's regime: 1 Simples Nacional, 2 above the sublimit, 3 normal
    qint64 IDtRMERC = 0;  // receipt type of the goods-receipt protocol; 0 when none
    qint64 TE = 0;        // entry type of the purchase; 0 when none
    std::optional<Decimal> vPROD;
    Decimal vBC_ICMS;  // currency; 0 when the item has none
    std::optional<Decimal> pICMS;
    std::optional<Decimal> pRedBC_ICMS;  // percentage of base reduction, 0 to 100
    Decimal pCredSN;                     // Simples Nacional credit rate, per cent
    QString CFOP;                        // the supplier's CFOP, "5102" or "5.102"
    QString PSCM;                        // installation setting, "S" for yes
};

// The ICMS credit: exact, not rounded (the caller keeps it as a currency amount). nullopt for a
// receipt type the rule does not know, or when a value it needs is Null; the caller books 0.
std::optional<Decimal> CALCULAR_CREDITO_ICMS(const IcmsCreditArgs& item);
// The ICMS credit base; nullopt as above.
std::optional<Decimal> CALCULAR_BASE_CREDITO_ICMS(const IcmsCreditArgs& item);
// The base after the item's reduction: vBC_ICMS x (100 - pRedBC_ICMS) / 100 at four places
// (ties to even); unchanged when the percentage is 0 or Null.
Decimal reduzirBaseIcms(const Decimal& vBC_ICMS, const std::optional<Decimal>& pRedBC_ICMS);

// Book column class for "ICMS", "IPI", "PIS" or "COFINS": 1 with credit or debit, 2 exempt or not
// taxed, 3 other, 0 none; any other tax name gives 0. The CFOP is the book line's.
qint64 CLASSIFICAR_COLUNA_LIVRO(const QString& tax, const QString& cst, const QString& cfop, qint64 cRT);

// The issuer's regime from the party's live fiscal row (types 1 clients, 4 suppliers, 10 companies
// of the group); 0 for foreign suppliers (28), other types, a missing row or a Null cRT. Read on the
// caller's connection, so a run sees what its own transaction sees.
qint64 OBTER_REGIME_TRIBUTARIO(db::Connection& c, qint64 IDtRS, qint64 cRS);
// The party's fiscal table that OBTER_REGIME_TRIBUTARIO reads for a party type; "" for a type
// without a regime. For a run that reads the regimes of many parties at once.
QString partyRegimeTable(qint64 IDtRS);

// A CFOP in its four-digit form: "5.102" -> "5102"; any other text unchanged.
QString cfopDigits(const QString& cfop);
// True when the CFOP equals one of the codes, either side in either stored form.
bool cfopIn(const QString& cfop, std::initializer_list<const char*> codes);

}  // namespace vel
