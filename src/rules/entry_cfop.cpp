#include "rules/entry_cfop.h"

#include <algorithm>
#include <vector>

#include "rules/tax_rules.h"

namespace vel {

namespace {

// One table of the conversion: when it applies, and its rows (supplier CFOPs -> entry CFOP). A row
// without CFOPs matches any CFOP. The tables are tried in order; within the first table that
// applies, the first matching row answers, and no matching row answers "".
enum class Cst { Any, Cson, Is60or10, OtherCst };
enum class Pscm { Any, N, NotN };
constexpr qint64 kAnyTE = -1;

struct Row {
    std::vector<const char*> from;
    const char* to;
};

struct Table {
    std::vector<qint64> receiptTypes;
    qint64 entryType;
    Cst cst;
    Pscm pscm;
    std::vector<Row> rows;
};

const std::vector<Table>& tables() {
    static const std::vector<Table> t = {
        {{1, 2, 3, 4, 18, 22},
         kAnyTE,
         Cst::Any,
         Pscm::Any,
         {{{"5949", "5.949"}, "1949"},
          {{"6949", "6.949"}, "2949"},
          {{"5901", "5.901"}, "1901"},
          {{"6901", "6.901"}, "2901"},
          {{"6915", "6.915"}, "2915"},
          {{"5915", "5.915"}, "1915"}}},
        {{6}, kAnyTE, Cst::Any, Pscm::Any, {{{"6916", "6.916"}, "2916"}, {{"5916", "5.916"}, "1916"}}},
        {{7},
         1,
         Cst::Any,
         Pscm::Any,
         {{{"5101", "5.101"}, "1101"},
          {{"5102", "5.102"}, "1102"},
          {{"6102", "6.102", "6.101", "6101"}, "2102"},
          {{"6401", "6.401", "6.405", "6405", "6.404", "6404"}, "2403"},
          {{"5401", "5.401", "5.405", "5405", "5.403", "5403"}, "1403"},
          {{"5949", "5.949", "6.949", "6949"}, "1102"}}},
        {{7},
         2,
         Cst::Cson,
         Pscm::Any,
         {{{"5101", "5.101", "5.102", "5102", "5929", "5.929"}, "1556"},
          {{"6929", "6.929", "6100", "6.100", "6.101", "6101", "6.102", "6102"}, "2556"},
          {{"7100", "7.100"}, "3556"},
          {{"5401", "5.401", "5.405", "5405", "5.403", "5403"}, "1407"},
          {{"6401", "6.401", "6.405", "6405"}, "2407"}}},
        {{7},
         2,
         Cst::Is60or10,
         Pscm::Any,
         {{{"5101", "5.101", "5.102", "5102", "5.929", "5929"}, "1407"},
          {{"6100", "6.100", "6.101", "6101", "6.102", "6102", "6.929", "6929"}, "2407"},
          {{"7100", "7.100"}, "3407"},
          {{"5401", "5.401", "5.405", "5405", "5.403", "5403"}, "1407"},
          {{"6401", "6.401", "6.403", "6403", "6.405", "6405"}, "2407"}}},
        {{7},
         2,
         Cst::OtherCst,
         Pscm::Any,
         {{{"5101", "5.101", "5.102", "5102", "5.929", "5929"}, "1556"},
          {{"6100", "6.100", "6.101", "6101", "6.102", "6102", "6.929", "6929"}, "2556"},
          {{"7100", "7.100"}, "3556"},
          {{"5401", "5.401", "5.405", "5405", "5.403", "5403"}, "1407"},
          {{"6401", "6.401", "6.403", "6403", "6.405", "6405"}, "2407"}}},
        {{7},
         3,
         Cst::Any,
         Pscm::N,
         {{{"5102", "5.102", "5.101", "5101"}, "1128"},
          {{"5401", "5.401"}, "1128"},
          {{"6401", "6.401", "6.405", "6405"}, "1128"},
          {{"6101", "6.101", "6.102", "6102"}, "2128"},
          {{"5405", "5.405", "5.403", "5403"}, "1128"}}},
        // These two answers are stored in the dotted form, as the books expect them.
        {{7},
         3,
         Cst::Any,
         Pscm::NotN,
         {{{"5101", "5.101"}, "1101"},
          {{"5102", "5.102"}, "1.102"},
          {{"5401", "5.401"}, "1.102"},
          {{"6401", "6.401", "6.405", "6405"}, "1.102"},
          {{"6101", "6.101", "6.102", "6102"}, "1.102"},
          {{"5405", "5.405", "5.403", "5403"}, "1.403"}}},
        {{7},
         4,
         Cst::Any,
         Pscm::Any,
         {{{"5101", "5.101", "5.102", "5102"}, "1551"},
          {{"6101", "6.101"}, "2551"},
          {{"5401", "5.401"}, "1406"},
          {{"6401", "6.401", "6.405", "6405"}, "2406"},
          {{"6102", "6.102"}, "2551"},
          {{"5403", "5.403", "5.405", "5405"}, "1406"}}},
        {{7},
         5,
         Cst::Any,
         Pscm::Any,
         {{{"5101", "5.101", "5.102", "5102"}, "1551"},
          {{"6101", "6.101", "6.102", "6102"}, "2551"},
          {{"5401", "5.401"}, "1403"},
          {{"6401", "6.401"}, "2403"}}},
        {{8}, 1, Cst::Any, Pscm::Any, {{{"1102", "1.102"}, "1102"}}},
        {{8}, 3, Cst::Any, Pscm::N, {{{}, "1128"}}},
        {{8}, 3, Cst::Any, Pscm::NotN, {{{}, "1102"}}},
        {{8}, 4, Cst::Any, Pscm::Any, {{{}, "1406"}}},
        {{8}, 5, Cst::Any, Pscm::Any, {{{}, "1102"}}},
    };
    return t;
}

// Receipt types the tables speak for: a case no table holds answers "". Every other receipt type
// keeps the supplier's CFOP.
const std::vector<qint64> kConverted = {1, 2, 3, 4, 18, 22, 6, 7, 8};

bool cstMatches(Cst c, const QString& cst) {
    const bool cson = cst == QLatin1String("CSON");
    switch (c) {
        case Cst::Any:
            return true;
        case Cst::Cson:
            return cson;
        case Cst::Is60or10:
            return cst == QLatin1String("60") || cst == QLatin1String("10");
        case Cst::OtherCst:
            return !cson;
    }
    return false;
}

bool pscmMatches(Pscm p, const QString& pscm) {
    switch (p) {
        case Pscm::Any:
            return true;
        case Pscm::N:
            return pscm == QLatin1String("N");
        case Pscm::NotN:
            return pscm != QLatin1String("N");
    }
    return false;
}

}  // namespace

QString CONVERTER_CFOP_ENTRADA(qint64 IDtRMERC, qint64 TE, const QString& supplierCfop, const QString& cst,
                               const QString& PSCM) {
    if (std::find(kConverted.begin(), kConverted.end(), IDtRMERC) == kConverted.end()) return supplierCfop;
    const QString digits = cfopDigits(supplierCfop);
    for (const Table& t : tables()) {
        if (std::find(t.receiptTypes.begin(), t.receiptTypes.end(), IDtRMERC) == t.receiptTypes.end())
            continue;
        if (t.entryType != kAnyTE && t.entryType != TE) continue;
        if (!cstMatches(t.cst, cst) || !pscmMatches(t.pscm, PSCM)) continue;
        for (const Row& r : t.rows) {
            if (r.from.empty() || std::any_of(r.from.begin(), r.from.end(), [&](const char* c) {
                    return digits == cfopDigits(QString::fromLatin1(c));
                }))
                return QString::fromLatin1(r.to);
        }
        return QString();
    }
    return QString();
}

}  // namespace vel
