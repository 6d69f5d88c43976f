#include "books/computation/stock_movement.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "books/computation/book_step.h"
#include "common/checks.h"
#include "common/db/retried_transaction.h"
#include "common/db/row_insert.h"

namespace vel::books {

namespace {

constexpr int kOpenPeriodStatus = 806;
constexpr const char* kHeaderCode = "T-0756-00036";
constexpr const char* kHeaderRoutine = "GRAVAR_FISCAL_ARQSF_MVESTQ";
constexpr const char* kItemsCode = "T-0756-00037";
constexpr const char* kItemsRoutine = "GRAVAR_FISCAL_ARQSF_ESTOQUE_ESCRITURADO";

// The server compares item codes without regard to case and trailing blanks; so does the map of
// the booked stock held for one document.
QString codeKey(const QString& code) {
    QString k = code.toCaseFolded();
    while (k.endsWith(QLatin1Char(' '))) k.chop(1);
    return k;
}

struct Booked {
    qint64 id = 0;
    Amount saiu;
    Amount atual;
    bool changed = false;
};

struct Item {
    qint64 IDpRNF = 0;
    Whole CODPROD;
    Amount qTrib;
    Text CODIGO;
};

qint64 writeHeader(db::Connection& c, const MovementInput& in) {
    db::insertRow(c, QStringLiteral("fiscal_arqsf_mvestq"),
                  {{"MvEstq", movementKind(in)},
                   {"IDtMvEstq", param(movementType(in))},
                   {"nAEF", param(in.nAEF)},
                   {"NR_FISCAL", param(in.NR_FISCAL)},
                   {"NR_DF", param(in.NUM_DOC)},
                   {"DT_DF", db::Param(in.DT_DOC)},
                   {"PARTICIPANTE", db::textOrNull(in.EMITENTE)},
                   {"CUS", param(in.CUS)},
                   {"DT_EM", db::Param(in.workingDate)},
                   {"HR_EM", clockNow()},
                   {"SIT_REG", "E"}});
    return c.lastInsertId();
}

void writeItems(db::Connection& c, const MovementInput& in, qint64 nrFiscal, qint64 nMvEstq, bool openPeriod,
                MovementResult& result) {
    const db::RecordSet rs = c.query(QStringLiteral("SELECT i.IDpRNF, i.CODPROD, i.qTrib, p.CODIGO "
                                                    "FROM fiscal_arqlf_relnota i "
                                                    "LEFT JOIN SIS_PRODUTO p ON p.CODPROD = i.CODPROD "
                                                    "WHERE i.NR_FISCAL = ? ORDER BY i.ITEM, i.IDpRNF"),
                                     {nrFiscal});
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(rs.size()));
    for (int r = 0; r < rs.size(); ++r)
        items.push_back({rs.integer(r, "IDpRNF"), wholeField(rs, r, "CODPROD"), amountField(rs, r, "qTrib"),
                         textField(rs, r, "CODIGO")});

    // The booked stock of every code of the document in one read, locked until the commit so that
    // the quantities written back are the ones read.
    std::vector<Booked> booked;
    QHash<QString, std::size_t> byCode;
    if (openPeriod) {
        db::Params codes;
        for (const Item& it : items)
            if (it.CODIGO) codes.push_back(*it.CODIGO);
        if (!codes.empty()) {
            const QString marks =
                QStringList(static_cast<qsizetype>(codes.size()), QStringLiteral("?")).join(',');
            const db::RecordSet b = c.query(
                QStringLiteral(
                    "SELECT idpEstq, COD_ITEM, QTD_SAIU, QTD_ATUAL FROM fiscal_arqsf_estoque_escriturado "
                    "WHERE SIT_REG = 'E' AND COD_ITEM IN (%1) ORDER BY idpEstq FOR UPDATE")
                    .arg(marks),
                codes);
            for (int r = 0; r < b.size(); ++r) {
                const QString key = codeKey(b.text(r, "COD_ITEM"));
                if (byCode.contains(key)) continue;  // the first live row of a code is its booked stock
                byCode.insert(key, booked.size());
                booked.push_back(
                    {b.integer(r, "idpEstq"), amountField(b, r, "QTD_SAIU"), amountField(b, r, "QTD_ATUAL")});
            }
        }
    }

    const bool entry = bookedAsEntry(in.TLDF);
    const Amount zero = Decimal();
    db::Params links;
    db::Params rows;
    for (const Item& it : items) {
        qint64 key = 0;
        StockBooking how = StockBooking::None;
        if (openPeriod) {
            auto found = it.CODIGO ? byCode.find(codeKey(*it.CODIGO)) : byCode.end();
            if (found == byCode.end()) {
                // The first booking of a code creates its row with the quantity as received.
                c.execute(QStringLiteral(
                              "INSERT INTO fiscal_arqsf_estoque_escriturado (REG, COD_ITEM, QTD, IND_EST, "
                              "COD_PART, CODPROD, QTD_ENTROU, QTD_SAIU, QTD_ATUAL, SIT_REG) "
                              "VALUES ('K200', ?, 0, '1', ?, ?, ?, 0, ?, 'E')"),
                          {param(it.CODIGO), db::textOrNull(in.cPART), param(it.CODPROD), param(it.qTrib),
                           param(it.qTrib)});
                key = c.lastInsertId();
                how = StockBooking::Created;
                ++result.bookedStockCreated;
                if (it.CODIGO) {
                    byCode.insert(codeKey(*it.CODIGO), booked.size());
                    booked.push_back({key, zero, it.qTrib});
                }
            } else {
                // Every later booking, entry or exit, goes out of the running quantity.
                Booked& b = booked[*found];
                key = b.id;
                how = it.qTrib && !b.atual ? StockBooking::WentOutOfNone : StockBooking::WentOut;
                if (it.qTrib) {
                    if (b.saiu) b.saiu = *b.saiu + *it.qTrib;
                    b.atual = b.atual ? *b.atual - *it.qTrib : *it.qTrib;
                }
                b.changed = true;
            }
        }
        const Amount entered = entry ? it.qTrib : zero;
        const Amount left = entry ? zero : it.qTrib;
        links.insert(links.end(),
                     {key, nMvEstq, param(entered), param(left), QStringLiteral("E"), static_cast<int>(how)});
        rows.insert(rows.end(), {nMvEstq, it.IDpRNF, param(it.CODPROD), param(it.qTrib), key, param(entered),
                                 param(left), QStringLiteral("E")});
    }
    for (const Booked& b : booked)
        if (b.changed)
            c.execute(
                QStringLiteral("UPDATE fiscal_arqsf_estoque_escriturado SET QTD_SAIU = ?, QTD_ATUAL = ?, "
                               "SIT_REG = 'E' WHERE idpEstq = ? AND SIT_REG = 'E'"),
                {param(b.saiu), param(b.atual), b.id});
    if (!items.empty()) {
        c.insertRows(QStringLiteral("INSERT INTO fiscal_arqsf_estoque_escriturado_mvestq (IDpEstq, nMvEstq, "
                                    "QTD_ENTROU, QTD_SAIU, SIT_REG, IND_LANC_ESTQ) VALUES"),
                     6, links);
        c.insertRows(
            QStringLiteral("INSERT INTO fiscal_arqsf_mvestq_arqpedido (nMvEstq, IDpRNF, CODPROD, QTDE, "
                           "IDpEstq, QTD_ENTROU, QTD_SAIU, SIT_REG) VALUES"),
            8, rows);
    }
    result.items = static_cast<qint64>(items.size());
}

// The links whose bookings the rebuild of the period takes back out: the live links of the
// period's live movements that booked a row, as `l` (the link) and `m` (its movement), the period
// bound to the `?` of the condition.
constexpr const char* kUndoneFrom =
    "fiscal_arqsf_estoque_escriturado_mvestq l JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = l.nMvEstq";
constexpr const char* kUndoneWhere = "m.nAEF = ? AND m.SIT_REG = 'E' AND l.SIT_REG = 'E' AND l.IDpEstq <> 0";

// The quantity a link booked: its entry or its exit, the other being 0 (Null books nothing).
constexpr const char* kLinkQuantity = "COALESCE(l.QTD_ENTROU, 0) + COALESCE(l.QTD_SAIU, 0)";

}  // namespace

PeriodUndo undoPeriodBookings(db::Connection& c, qint64 nAEF) {
    // The bookings to undo, with their movements and live booked-stock rows, locked until the
    // commit: a writer that books one of these rows meanwhile waits, and then reads what is left.
    const db::RecordSet undone = c.query(
        QStringLiteral("SELECT l.IND_LANC_ESTQ FROM %1 "
                       "JOIN fiscal_arqsf_estoque_escriturado e ON e.idpEstq = l.IDpEstq AND e.SIT_REG = 'E' "
                       "WHERE %2 ORDER BY e.idpEstq FOR UPDATE")
            .arg(QLatin1String(kUndoneFrom), QLatin1String(kUndoneWhere)),
        {nAEF});
    PeriodUndo result;
    for (int r = 0; r < undone.size(); ++r) {
        const qint64 how = undone.isNull(r, "IND_LANC_ESTQ") ? 0 : undone.integer(r, "IND_LANC_ESTQ");
        if (how != static_cast<int>(StockBooking::Created) &&
            how != static_cast<int>(StockBooking::WentOut) &&
            how != static_cast<int>(StockBooking::WentOutOfNone)) {
            // Written without the record of what it did to its row: only a guess could undo it.
            result.unknown = true;
            return result;
        }
    }
    if (!undone.empty()) {
        // Each row gives back what each of its undone bookings did to it, as its link records: a
        // creation its quantity from what came in and what is left; a later booking its quantity
        // to what went out and to what is left, or, where it found nothing left on record (Null)
        // and put its quantity there, that quantity from what is left, and the Null back when
        // nothing else is left in it.
        c.execute(
            QStringLiteral("UPDATE fiscal_arqsf_estoque_escriturado e JOIN ("
                           "SELECT l.IDpEstq, "
                           "SUM(CASE WHEN l.IND_LANC_ESTQ = 1 THEN %2 ELSE 0 END) AS CRIOU, "
                           "SUM(CASE WHEN l.IND_LANC_ESTQ = 2 THEN %2 ELSE 0 END) AS SAIU, "
                           "SUM(CASE WHEN l.IND_LANC_ESTQ = 3 THEN %2 ELSE 0 END) AS SAIU_DE_NULO, "
                           "MAX(CASE WHEN l.IND_LANC_ESTQ = 3 THEN 1 ELSE 0 END) AS ERA_NULO "
                           "FROM %1 WHERE %3 GROUP BY l.IDpEstq) u ON u.IDpEstq = e.idpEstq "
                           "SET e.QTD_ENTROU = e.QTD_ENTROU - u.CRIOU, "
                           "e.QTD_SAIU = e.QTD_SAIU - u.SAIU - u.SAIU_DE_NULO, "
                           "e.QTD_ATUAL = CASE WHEN u.ERA_NULO = 1 AND "
                           "e.QTD_ATUAL - u.CRIOU + u.SAIU - u.SAIU_DE_NULO = 0 THEN NULL "
                           "ELSE e.QTD_ATUAL - u.CRIOU + u.SAIU - u.SAIU_DE_NULO END "
                           "WHERE e.SIT_REG = 'E'")
                .arg(QLatin1String(kUndoneFrom), QLatin1String(kLinkQuantity), QLatin1String(kUndoneWhere)),
            {nAEF});
        // A row that one of these bookings created goes with it, unless a booking of another
        // movement (or of another application) points at it too, or something else is left in it.
        result.rowsDeleted = c.execute(
            QStringLiteral("DELETE e FROM fiscal_arqsf_estoque_escriturado e "
                           "WHERE e.SIT_REG = 'E' AND e.idpEstq IN (SELECT l.IDpEstq FROM %1 WHERE %2 AND "
                           "l.IND_LANC_ESTQ = 1) "
                           "AND NOT EXISTS (SELECT 1 FROM fiscal_arqsf_estoque_escriturado_mvestq k "
                           "LEFT JOIN fiscal_arqsf_mvestq km ON km.nMvEstq = k.nMvEstq AND km.nAEF = ? AND "
                           "km.SIT_REG = 'E' "
                           "WHERE k.IDpEstq = e.idpEstq AND (k.SIT_REG <> 'E' OR km.nMvEstq IS NULL)) "
                           "AND COALESCE(e.QTD_ENTROU, 0) = 0 AND COALESCE(e.QTD_SAIU, 0) = 0 "
                           "AND COALESCE(e.QTD_ATUAL, 0) = 0")
                .arg(QLatin1String(kUndoneFrom), QLatin1String(kUndoneWhere)),
            {nAEF, nAEF});
    }
    result.linksDeleted =
        c.execute(QStringLiteral("DELETE l FROM fiscal_arqsf_estoque_escriturado_mvestq l "
                                 "JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = l.nMvEstq "
                                 "WHERE m.nAEF = ? AND m.SIT_REG = 'E' AND l.SIT_REG = 'E'"),
                  {nAEF});
    return result;
}

qint64 deleteUnbookedLinks(db::Connection& c, qint64 nAEF) {
    return c.execute(QStringLiteral("DELETE l FROM fiscal_arqsf_estoque_escriturado_mvestq l "
                                    "JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = l.nMvEstq "
                                    "WHERE m.nAEF = ? AND m.SIT_REG = 'E' AND l.SIT_REG = 'E' "
                                    "AND COALESCE(l.IDpEstq, 0) = 0"),
                     {nAEF});
}

std::vector<KeptBookings> keptBookings(db::Connection& c, qint64 nAEF) {
    const db::RecordSet rs =
        c.query(QStringLiteral("SELECT DISTINCT m.nMvEstq, m.NR_FISCAL FROM %1 WHERE %2 ORDER BY m.nMvEstq")
                    .arg(QLatin1String(kUndoneFrom), QLatin1String(kUndoneWhere)),
                {nAEF});
    std::vector<KeptBookings> out;
    out.reserve(static_cast<std::size_t>(rs.size()));
    for (int r = 0; r < rs.size(); ++r)
        out.push_back({rs.integer(r, "nMvEstq"), wholeField(rs, r, "NR_FISCAL")});
    return out;
}

qint64 moveKeptBookings(db::Connection& c, qint64 nAEF, const std::vector<KeptBookings>& kept) {
    if (kept.empty()) return 0;
    // The period's live movements as the rebuild left them, by document.
    const db::RecordSet live = c.query(
        QStringLiteral("SELECT nMvEstq, NR_FISCAL FROM fiscal_arqsf_mvestq WHERE nAEF = ? AND SIT_REG = 'E' "
                       "AND NR_FISCAL IS NOT NULL ORDER BY nMvEstq"),
        {nAEF});
    QHash<qint64, qint64> byDocument;
    for (int r = 0; r < live.size(); ++r)
        byDocument.insert(live.integer(r, "NR_FISCAL"), live.integer(r, "nMvEstq"));
    db::Params moves;
    db::Params from;
    for (const KeptBookings& k : kept) {
        if (!k.NR_FISCAL) continue;
        const auto to = byDocument.constFind(*k.NR_FISCAL);
        if (to == byDocument.constEnd() || *to == k.nMvEstq) continue;  // kept as it was
        moves.insert(moves.end(), {k.nMvEstq, *to});
        from.push_back(k.nMvEstq);
    }
    // In statements of a bounded number of values, as the rows' inserts are.
    constexpr std::size_t kPerStatement = 1000;
    qint64 moved = 0;
    for (std::size_t first = 0; first < from.size(); first += kPerStatement) {
        const std::size_t n = std::min(kPerStatement, from.size() - first);
        db::Params params(moves.begin() + static_cast<std::ptrdiff_t>(2 * first),
                          moves.begin() + static_cast<std::ptrdiff_t>(2 * (first + n)));
        params.insert(params.end(), from.begin() + static_cast<std::ptrdiff_t>(first),
                      from.begin() + static_cast<std::ptrdiff_t>(first + n));
        moved += c.execute(
            QStringLiteral("UPDATE fiscal_arqsf_estoque_escriturado_mvestq SET nMvEstq = CASE "
                           "nMvEstq %1 END WHERE SIT_REG = 'E' AND IDpEstq <> 0 AND nMvEstq IN (%2)")
                .arg(QStringList(static_cast<qsizetype>(n), QStringLiteral("WHEN ? THEN ?"))
                         .join(QLatin1Char(' ')),
                     db::placeholders(n)),
            params);
    }
    return moved;
}

qint64 movementKind(const MovementInput& in) {
    if (in.IDtOFE == 5) return 2;
    return in.TLDF == 0 ? 1 : 2;
}

Whole movementType(const MovementInput& in) {
    const bool entry = in.TLDF == 0;
    auto ofeIn = [&](std::initializer_list<qint64> codes) {
        for (qint64 c : codes)
            if (in.OFE == c) return true;
        return false;
    };
    if (!in.IDtOFE) return std::nullopt;
    switch (*in.IDtOFE) {
        case 1:
            return 10;
        case 5:
            return 99;
        case 6:
            return entry ? 2 : 12;
        case 7:
            return entry ? 6 : 16;
        case 8:
            if (ofeIn({65, 62})) return 15;
            if (ofeIn({52, 66})) return 16;
            return std::nullopt;
        case 9:
            return ofeIn({67, 63, 50, 53}) ? Whole(15) : std::nullopt;
        case 10:
            return entry ? Whole(1) : std::nullopt;
        default:
            return std::nullopt;
    }
}

bool bookedAsEntry(const Whole& TLDF) {
    return !TLDF || *TLDF == 0;
}

qint64 openPeriodNumber(db::Connection& c) {
    const db::RecordSet rs = c.query(
        QStringLiteral(
            "SELECT nAEF FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' AND SPS = ? ORDER BY nAEF LIMIT 1"),
        {kOpenPeriodStatus});
    return rs.empty() ? 0 : rs.integer(0, "nAEF");
}

MovementResult writeStockMovement(db::Connection& c, const MovementInput& in) {
    MovementResult result;
    if (!in.NR_FISCAL) {
        result.found = false;
        return result;
    }
    const qint64 nr = *in.NR_FISCAL;
    // The document's row, locked for the rest of the caller's transaction: a second workstation
    // that moves the same document waits here, and then reads the movement written by the first.
    const db::RecordSet document = step(kHeaderCode, kHeaderRoutine, [&] {
        return c.query(QStringLiteral("SELECT SIT_REG FROM FISCAL_ARQLF WHERE NR_FISCAL = ? FOR UPDATE"),
                       {nr});
    });
    bool live = false;
    for (int r = 0; r < document.size(); ++r)
        live = live || document.text(r, "SIT_REG") == QLatin1String("E");
    // Read after the lock is granted: the transaction's view of the movements begins here, so a
    // movement that the other workstation committed meanwhile is seen. (A locking read here would
    // hold the gap between neighbouring documents, and two workstations moving two neighbouring
    // documents would then wait on each other.)
    const qint64 movements = step(kHeaderCode, kHeaderRoutine, [&] {
        return c
            .query(QStringLiteral("SELECT COUNT(*) AS MOVEMENTS FROM fiscal_arqsf_mvestq WHERE NR_FISCAL = ? "
                                  "AND SIT_REG = 'E'"),
                   {nr})
            .integer(0, "MOVEMENTS");
    });
    result.openPeriod = step(kItemsCode, kItemsRoutine, [&] { return openPeriodNumber(c); });
    result.otherPeriod = in.nAEF != result.openPeriod;
    if (!live) {
        result.found = false;
        return result;
    }
    if (movements > 0) return result;

    result.nMvEstq = step(kHeaderCode, kHeaderRoutine, [&] { return writeHeader(c, in); });
    result.headerWritten = true;
    step(kItemsCode, kItemsRoutine,
         [&] { writeItems(c, in, nr, result.nMvEstq, !result.otherPeriod, result); });
    return result;
}

MovementResult recordStockMovement(db::Connection& c, const MovementInput& in) {
    return db::retryingDeadlocks(c, [&](db::Transaction& tx) {
        const MovementResult result = writeStockMovement(c, in);
        step(kItemsCode, kItemsRoutine, [&] { tx.commit(); });
        return result;
    });
}

}  // namespace vel::books
