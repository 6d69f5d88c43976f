#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "common/db/connection.h"
#include "common/decimal.h"
#include "common/refusal.h"

// The reads of the SPED consultation screens: the register 0200 items of the documents a set of
// filters selects, and the weighted average of one product's item lines. They read "VELDRANO" on
// the caller's connection with every value bound, and write nothing.
namespace vel::sped::consult {

// Which date of the document the date panel filters.
enum class DateKind { None, DT_EM, DT_LDF, DT_VDF, DT_DF };

// The filters of the register 0200 search, already converted by the screen; each unset one adds
// no condition. A date condition is a range of whole days, both ends included.
struct Register0200Filter {
    std::optional<qint64> nAEF, IDF_EM, TLDF, tpNF, IDtPRNF, PRNF, OFE, IDtTLF, NR_FISCAL;
    DateKind dateKind = DateKind::None;
    QDate from, to;
    std::optional<qint64> IDtRS, CRS, CMZ;
    std::optional<qint64> CNOP, IDsitDF, CODPROD, finNFe;
};

// One row per SPED item code of the item lines of the live documents the filter selects, in
// ascending COD_ITEM (the group without a code first). A group's cells come from one of its lines,
// the one with the lowest line key. Columns, in the grid's order: REG ("0200"), COD_ITEM,
// DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV, TIPO_ITEM, COD_NCM, EX_IPI, COD_GEN, COD_LST,
// ALIQ_ICMS, CEST.
db::RecordSet register0200Items(db::Connection& c, const Register0200Filter& f);

// One item line of a product as the weighted average reads it.
struct ProductLine {
    std::optional<Decimal> qCom;
    std::optional<Decimal> vUnCom;
    std::optional<Decimal> vProd;
};

// The figures of the calculation frame. The average and what follows from it are present only
// when lines holding both a quantity and a unit value add up to a quantity other than 0; the
// difference and the totals also need the inventory's unit value and quantity.
struct WeightedFigures {
    qint64 lines = 0;
    Decimal lineTotal;  // the sum of vProd
    std::optional<Decimal> average;
    std::optional<Decimal> difference;       // inventory unit value - average
    std::optional<Decimal> totalWeighted;    // inventory quantity * average
    std::optional<Decimal> totalDifference;  // inventory quantity * the unrounded difference
};

// Weighs the lines with exact quantities and sums over the lines that hold both qCom and vUnCom;
// money results to four places, halves to even.
WeightedFigures weigh(const std::vector<ProductLine>& lines, std::optional<Decimal> inventoryUnit,
                      std::optional<Decimal> inventoryQuantity);

// The live item lines of a product, with their document, book entry and period. Columns: IDpRNF,
// COD_ITEM, NOME_PRODUTO, NCM, qCom, NR_FISCAL, nAEF, vUnCom, vProd, CODPROD, IDtTLF, Tipo_TLF,
// NUM_DOC, DT_DOC, AAMM; ordered by the line key.
db::RecordSet productLines(db::Connection& c, qint64 CODPROD);

// The block H inventory of a year: the rows of the chosen per-year table, which is read only when a
// live row of the inventory list names it for that year's December (`year` is the two-digit year);
// refused when it is not listed, or lacks a column read. Columns in the grid's order: ANO, MES, COD_ITEM,
// DESCR_ITEM, COD_NCM, QTDE, UNID_INV, VL_UNIT, six empty columns, VL_ITEM_IR, IND_PROP, CNPJ, UF (both
// empty), then CODPROD. With `detailed` (report "185") only products held in possession (cPOSSE 1) count, and
// only the chosen product when one is given.
Outcome<db::RecordSet> inventoryRows(db::Connection& c, const QString& year, const QString& table,
                                     bool detailed, std::optional<qint64> CODPROD);

// The bookkept stock (K200) of a period: one row per live row of the chosen per-period table, read
// only when a live row of the stock list names it for that period; refused when it is not listed,
// or lacks a column read.
// Columns in the grid's order: COD_ITEM, NOME_PRODUTO, NCM, QTD, uTRIB, TIPO_ITEM, CNPJ_POSSE.
enum class StockOrder { None, Code, Description };
Outcome<db::RecordSet> stockRows(db::Connection& c, qint64 nAEF, const QString& table, StockOrder order);

// What the consultation shows when a search selects nothing, or its table is not listed.
Refusal noDataSelected();

// The product picker's search: live products whose code, name or customer part number equals the
// whole text, of the stock type chosen ('E' trade, 'S' service). The first match, in the order of
// code and part number; none when nothing matches.
enum class ProductSearch { Code, Name, CustomerPart };
struct FoundProduct {
    qint64 CODPROD = 0;
    std::optional<QString> CODIGO, NOME_PRODUTO, PN_CLIENTE, TIPO_ITEM;
};
std::optional<FoundProduct> findProduct(db::Connection& c, ProductSearch kind, bool service,
                                        const QString& text);

}  // namespace vel::sped::consult
