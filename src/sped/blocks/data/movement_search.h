#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/db/connection.h"

// The stock-movement search of the block K screen: one read for the movement list and one for the
// items of the movements, which feeds every item grid a search fills.
namespace vel::sped::blocks {

// At most one date condition, on the movement's DT_DF or DT_LDF, always as a range of days
// [from, to]; an open bound is none. A date typed in part or impossible matches nothing and never
// reaches the server as a date.
struct DateCondition {
    bool onLdf = false;  // DT_LDF ("Data LDF"), else DT_DF ("Data DF")
    std::optional<QDate> from;
    std::optional<QDate> to;
    bool matchesNothing = false;
};

// The date panel's texts turned into its condition: `field` "Data DF" or "Data LDF" (anything else
// gives none), `granularity` "DIA/MES/ANO", "MES/ANO" or "PERIODO" (anything else gives none), the
// single box (dd/mm/yyyy or mm/yyyy) and the period boxes, each "__/__/____" when empty.
std::optional<DateCondition> dateCondition(const QString& field, const QString& granularity,
                                           const QString& single, const QString& start, const QString& end);

struct MovementFilter {
    std::optional<qint64> nAEF;
    std::optional<qint64> IDtMvEstq;
    std::optional<qint64> MvEstq;  // read by the item statement only
    // Of the movement's fiscal document: launch kind, issuer, NF type and entry type.
    std::optional<qint64> TLDF, IDF_EM, tpNF, IDtTLF;
    std::optional<qint64> NR_FISCAL;
    // The movements that hold the product; the item statement keeps that product's items only.
    std::optional<qint64> CODPROD;
    std::optional<DateCondition> date;
    enum class Order { NrFiscal, RazaoSocial, NrNotaFiscal, None } order = Order::NrFiscal;
};

// The ordering box's text to its order ("Nr Fiscal", "Razão Social", "Nr Nota Fiscal"; else none).
MovementFilter::Order orderOf(const QString& text);

// Columns nMvEstq, TIPO_MOVE, PARTICIPANTE, NR_DF, DT_DF, nAEF, AAMM, NR_FISCAL (and the others
// the list reads); the movement kind is not a condition of this list, every other filter is.
db::RecordSet searchMovements(db::Connection& veldrano, const MovementFilter& filter);
// The same movements, one row per item (one for a movement without items), with CODIGO,
// NOME_PRODUTO and QTDE, and KIND: the kind of its type, or the movement's own where the type has
// no row; a kind given keeps only movements whose type belongs to it.
db::RecordSet searchMovementItems(db::Connection& veldrano, const MovementFilter& filter);

}  // namespace vel::sped::blocks
