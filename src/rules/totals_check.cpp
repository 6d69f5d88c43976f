/*
 * Checks a document's header totals against its items by building two SELECT statements from one
 * table of column pairs. The server sums the item columns in the first statement, and the second
 * reads the matching header columns. The pairs are then walked again in the same order, and the
 * first difference ends the check with that pair's error number and both amounts. Columns and
 * messages therefore change in the table alone, without touching the function.
 */
#include "rules/totals_check.h"

#include <QString>

#include "common/decimal.h"
#include "rules/rule_support.h"

namespace vel {

namespace {

struct TotalPair {
    int error;
    const char* itemColumn;
    const char* headerColumn;
    const char* opening;
};

// The order decides which refusal the user sees when several totals differ: with both freight and
// the document total wrong, 131 is reported and 147 is not. The column names go into the SQL text
// as they stand, so each must exist in its table.
constexpr TotalPair kPairs[] = {
    {130, "vProd", "vTotProd", "O Valor Total do Produto, Obtido nos Registro Relnota .: "},
    {131, "vFRETE", "vTotFrete", "O Valor Total do Frete, Obtido nos Registro Relnota .: "},
    {132, "vSeguro", "vTotSeguro", "O Valor Total do Seguro, Obtido nos Registro Relnota .: "},
    {133, "vDESC", "vTotDesc", "O Valor Total do Desconto, Obtido nos Registro Relnota .: "},
    {134, "vOUTROS", "vTotOutros",
     "O Valor Total da Despesas Acessoria(vl outros), Obtido nos Registro Relnota .: "},
    {135, "vBC_ICMS", "vTotBCICMS",
     "O Valor Total da Base de Calculo do ICMS, Obtido nos Registro Relnota .: "},
    {136, "vICMS", "vTotICMS", "O Valor Total do ICMS, Obtido nos Registro Relnota .: "},
    {137, "vBC_IST", "vTotBCIST",
     "O Valor Total da BASE DE CALCULO ICMS SUBSTITUIÇÃO TRIBUTARIA, Obtido nos Registro Relnota .: "},
    {138, "vIST", "vTotIST", "O Valor Total do ICMS ST, Obtido nos Registro Relnota .: "},
    {139, "vDesonICMS", "vTotICMSDeson", "O Valor Total do ICMSDESON, Obtido nos Registro Relnota .: "},
    {140, "vBC_PIS", "vTotBCPIS", "O Valor Total da Base de Calculo do PIS, Obtido nos Registro Relnota .: "},
    {141, "vPis", "vTotPIS", "O Valor Total do Pis, Obtido nos Registro Relnota .: "},
    {142, "vPISST", "vTotPisST", "O Valor Total do PISST, Obtido nos Registro Relnota .: "},
    {143, "vBC_COFINS", "vTotBCCOFINS",
     "O Valor Total da Base de Calculo do Cofins, Obtido nos Registro Relnota .: "},
    {144, "vCOFINS", "vTotCOFINS", "O Valor Total do Cofins, Obtido nos Registro Relnota .: "},
    {145, "vCOFINSST", "vTotCofinsST", "O Valor Total do Cofins ST, Obtido nos Registro Relnota .: "},
    {146, "vIPI", "vTotIPI", "O Valor Total do IPI, Obtido nos Registro Relnota .: "},
    {147, "vNF", "vTotNF", "O Valor Total da NF, Obtido nos Registro Relnota .: "},
};

// The currency scale of the header totals: sums and totals are compared there, exactly.
constexpr int kCurrencyPlaces = 4;

}  // namespace

Check VALIDAR_TOTAIS_NOTA(db::Connection& c, qint64 action, qint64 nrFiscal) {
    Q_UNUSED(action);
    QString sums;
    QString totals;
    // One pass builds both lists. Qt's arg replaces both %1 marks, so vProd becomes "SUM(vProd) AS
    // vProd", and the alias lets the sum be fetched later under the item's column name.
    for (const TotalPair& p : kPairs) {
        if (!sums.isEmpty()) {
            sums += QStringLiteral(", ");
            totals += QStringLiteral(", ");
        }
        // The server adds the exact DECIMAL values and leaves Nulls out; no item gives Null.
        sums += QStringLiteral("SUM(%1) AS %1").arg(QLatin1String(p.itemColumn));
        totals += QLatin1String(p.headerColumn);
    }
    // A SUM without GROUP BY returns one row even when no item matches; its Null sums then count
    // as zero, so a header with zero totals agrees.
    const db::RecordSet items = c.query(
        QStringLiteral("SELECT %1 FROM fiscal_arqlf_relnota WHERE SIT_REG = 'E' AND NR_FISCAL = ?").arg(sums),
        {nrFiscal});
    const db::RecordSet header =
        c.query(QStringLiteral("SELECT %1 FROM FISCAL_ARQLF WHERE SIT_REG = 'E' AND NR_FISCAL = ? LIMIT 1")
                    .arg(totals),
                {nrFiscal});

    for (const TotalPair& p : kPairs) {
        const QString itemColumn = QLatin1String(p.itemColumn);
        const QString headerColumn = QLatin1String(p.headerColumn);
        // The sum is rounded once, not item by item, so small remainders add up first. A sum of
        // 10.00005 is a tie that goes to the even 10.0000 and equals a total of 10.0000, while
        // 10.00015 becomes 10.0002 and differs from it.
        const Decimal sum = (items.empty() ? Decimal() : Decimal::fromFieldOrZero(items.field(0, itemColumn)))
                                .rounded(kCurrencyPlaces, Rounding::HalfEven);
        const Decimal total =
            (header.empty() ? Decimal() : Decimal::fromFieldOrZero(header.field(0, headerColumn)))
                .rounded(kCurrencyPlaces, Rounding::HalfEven);
        if (sum == total) continue;
        // The opening is decoded as UTF-8 because some of the texts hold accented letters, which a
        // Latin-1 reading would garble.
        return rules::numbered(
            QString::number(p.error),
            QString::fromUtf8(p.opening) + sum.toBrazilianPlain() +
                QStringLiteral("  E diferente do Valor Obtido do Registro LF  .: ") +
                total.toBrazilianPlain() +
                QStringLiteral("   Portanto o Registro de LF Não esta de Acordo com os Detalhes da Nota"));
    }
    return std::nullopt;
}

}  // namespace vel
