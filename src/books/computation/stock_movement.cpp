#include "books/computation/stock_movement.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

#include "books/computation/book_step.h"
#include "common/checks.h"
#include "common/db/key_slices.h"
#include "common/db/retried_transaction.h"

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
    bool created = false;  // by these bookings: written whole, with what they all left in it
};

struct Item {
    qint64 IDpRNF = 0;
    Whole CODPROD;
    Amount qTrib;
    Text CODIGO;
};

// The rows of `values` (`columns` values each, every row written as `row`) inserted a bounded
// number at a time, each statement answering the keys the server gave its rows, in their order.
std::vector<qint64> insertReturningKeys(db::Connection& c, const QString& head, const QString& row,
                                        int columns, const db::Params& values, const QString& key) {
    constexpr std::size_t kRowsPerStatement = 1000;
    const std::size_t width = static_cast<std::size_t>(columns);
    const std::size_t rows = values.size() / width;
    std::vector<qint64> keys;
    keys.reserve(rows);
    for (std::size_t first = 0; first < rows; first += kRowsPerStatement) {
        const std::size_t n = std::min(kRowsPerStatement, rows - first);
        const db::Params slice(values.begin() + static_cast<std::ptrdiff_t>(first * width),
                               values.begin() + static_cast<std::ptrdiff_t>((first + n) * width));
        const db::RecordSet rs = c.query(
            head + QLatin1Char(' ') + QStringList(static_cast<qsizetype>(n), row).join(QLatin1Char(',')) +
                QStringLiteral(" RETURNING ") + key,
            slice);
        if (static_cast<std::size_t>(rs.size()) != n)
            throw db::DbError("an insert did not answer each row's key");
        for (int r = 0; r < rs.size(); ++r) keys.push_back(rs.integer(r, key));
    }
    return keys;
}

// The rows of `sql` for the keys `keys`, its list of them written "%1", a slice of keys at a time.
db::RecordSet readByKeys(db::Connection& c, const db::Params& keys, const QString& sql) {
    return db::readInSlices(keys, [&](const db::Params& slice) {
        return c.query(sql.arg(db::placeholders(slice.size())), slice);
    });
}

db::Params ascending(std::vector<qint64> numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return db::Params(numbers.begin(), numbers.end());
}

// The numbers of the documents that have one, in ascending order, each once.
db::Params numbersOf(const std::vector<MovementInput>& documents) {
    std::vector<qint64> numbered;
    for (const MovementInput& d : documents)
        if (d.NR_FISCAL) numbered.push_back(*d.NR_FISCAL);
    return ascending(std::move(numbered));
}

// The stock being booked by the writing of many documents: each live row read once, and the rows
// the bookings create, held with the quantities they will have when all are booked.
struct Booking {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<Booked> rows;  // a row to create has id 0
    QHash<QString, std::size_t> byCode;
};

// One item row of a movement and its link, the booked-stock row named by its place in the booking.
struct PendingItem {
    std::size_t document = 0;
    std::size_t row = Booking::kNone;
    StockBooking how = StockBooking::None;
    Item item;
    Amount entered, left;
};

void writeItems(db::Connection& c, const std::vector<MovementInput>& documents,
                const std::vector<std::size_t>& written, std::vector<MovementResult>& results) {
    std::vector<qint64> numbered;
    for (std::size_t i : written) numbered.push_back(*documents[i].NR_FISCAL);
    const db::RecordSet rs =
        readByKeys(c, ascending(numbered),
                   QStringLiteral("SELECT i.NR_FISCAL, i.IDpRNF, i.CODPROD, i.qTrib, p.CODIGO "
                                  "FROM fiscal_arqlf_relnota i "
                                  "LEFT JOIN SIS_PRODUTO p ON p.CODPROD = i.CODPROD "
                                  "WHERE i.NR_FISCAL IN (%1) ORDER BY i.NR_FISCAL, i.ITEM, i.IDpRNF"));
    QHash<qint64, std::vector<Item>> itemsOf;
    for (int r = 0; r < rs.size(); ++r)
        itemsOf[rs.integer(r, "NR_FISCAL")].push_back({rs.integer(r, "IDpRNF"), wholeField(rs, r, "CODPROD"),
                                                       amountField(rs, r, "qTrib"),
                                                       textField(rs, r, "CODIGO")});

    // The booked stock of every code the documents of the open period book, in one read, locked
    // until the commit so that the quantities written back are the ones read.
    Booking booking;
    {
        QSet<QString> seen;
        db::Params codes;
        for (std::size_t i : written) {
            if (results[i].otherPeriod) continue;
            for (const Item& it : itemsOf.value(*documents[i].NR_FISCAL))
                if (it.CODIGO && !seen.contains(*it.CODIGO)) {
                    seen.insert(*it.CODIGO);
                    codes.push_back(*it.CODIGO);
                }
        }
        if (!codes.empty()) {
            const db::RecordSet b = readByKeys(
                c, codes,
                QStringLiteral(
                    "SELECT idpEstq, COD_ITEM, QTD_SAIU, QTD_ATUAL FROM fiscal_arqsf_estoque_escriturado "
                    "WHERE SIT_REG = 'E' AND COD_ITEM IN (%1) ORDER BY idpEstq FOR UPDATE"));
            for (int r = 0; r < b.size(); ++r) {
                // The first live row of a code is its booked stock.
                const QString key = codeKey(b.text(r, "COD_ITEM"));
                const qint64 id = b.integer(r, "idpEstq");
                const auto at = booking.byCode.constFind(key);
                if (at != booking.byCode.constEnd() && booking.rows[*at].id < id) continue;
                const Booked row{id, amountField(b, r, "QTD_SAIU"), amountField(b, r, "QTD_ATUAL")};
                if (at != booking.byCode.constEnd()) {
                    booking.rows[*at] = row;
                } else {
                    booking.byCode.insert(key, booking.rows.size());
                    booking.rows.push_back(row);
                }
            }
        }
    }

    // The bookings in the documents' order, as one document after another would book them.
    const Amount zero = Decimal();
    std::vector<PendingItem> pending;
    db::Params created;
    std::vector<std::size_t> createdRows;
    for (std::size_t i : written) {
        const MovementInput& in = documents[i];
        MovementResult& result = results[i];
        const bool entry = bookedAsEntry(in.TLDF);
        for (const Item& it : itemsOf.value(*in.NR_FISCAL)) {
            PendingItem p{i,  Booking::kNone,          StockBooking::None,
                          it, entry ? it.qTrib : zero, entry ? zero : it.qTrib};
            if (!result.otherPeriod) {
                const auto found =
                    it.CODIGO ? booking.byCode.constFind(codeKey(*it.CODIGO)) : booking.byCode.constEnd();
                if (found == booking.byCode.constEnd()) {
                    // The first booking of a code creates its row with the quantity as received.
                    p.row = booking.rows.size();
                    p.how = StockBooking::Created;
                    booking.rows.push_back({0, zero, it.qTrib, false, true});
                    createdRows.push_back(p.row);
                    created.insert(created.end(), {param(it.CODIGO), db::textOrNull(in.cPART),
                                                   param(it.CODPROD), param(it.qTrib)});
                    ++result.bookedStockCreated;
                    if (it.CODIGO) booking.byCode.insert(codeKey(*it.CODIGO), p.row);
                } else {
                    // Every later booking, entry or exit, goes out of the running quantity.
                    Booked& b = booking.rows[*found];
                    p.row = *found;
                    p.how = it.qTrib && !b.atual ? StockBooking::WentOutOfNone : StockBooking::WentOut;
                    if (it.qTrib) {
                        if (b.saiu) b.saiu = *b.saiu + *it.qTrib;
                        b.atual = b.atual ? *b.atual - *it.qTrib : *it.qTrib;
                    }
                    b.changed = true;
                }
            }
            ++result.items;
            pending.push_back(std::move(p));
        }
    }

    // The rows created, each with the quantities all the bookings leave in it.
    if (!createdRows.empty()) {
        db::Params values;
        values.reserve(created.size() + 2 * createdRows.size());
        for (std::size_t k = 0; k < createdRows.size(); ++k) {
            const Booked& b = booking.rows[createdRows[k]];
            values.insert(values.end(), created.begin() + static_cast<std::ptrdiff_t>(4 * k),
                          created.begin() + static_cast<std::ptrdiff_t>(4 * k + 4));
            values.insert(values.end(), {param(b.saiu), param(b.atual)});
        }
        const std::vector<qint64> keys = insertReturningKeys(
            c,
            QStringLiteral(
                "INSERT INTO fiscal_arqsf_estoque_escriturado (REG, COD_ITEM, QTD, IND_EST, COD_PART, "
                "CODPROD, QTD_ENTROU, QTD_SAIU, QTD_ATUAL, SIT_REG) VALUES"),
            QStringLiteral("('K200', ?, 0, '1', ?, ?, ?, ?, ?, 'E')"), 6, values, QStringLiteral("idpEstq"));
        for (std::size_t k = 0; k < createdRows.size(); ++k) booking.rows[createdRows[k]].id = keys[k];
    }
    // The rows that were there, with what the bookings left, a bounded number per statement.
    std::vector<const Booked*> changed;
    for (const Booked& b : booking.rows)
        if (b.changed && !b.created) changed.push_back(&b);
    constexpr std::size_t kRowsPerUpdate = 1000;
    for (std::size_t first = 0; first < changed.size(); first += kRowsPerUpdate) {
        const std::size_t n = std::min(kRowsPerUpdate, changed.size() - first);
        db::Params saiu, atual, ids;
        for (std::size_t k = first; k < first + n; ++k) {
            saiu.insert(saiu.end(), {changed[k]->id, param(changed[k]->saiu)});
            atual.insert(atual.end(), {changed[k]->id, param(changed[k]->atual)});
            ids.emplace_back(changed[k]->id);
        }
        db::Params params = std::move(saiu);
        params.insert(params.end(), atual.begin(), atual.end());
        params.insert(params.end(), ids.begin(), ids.end());
        const QString cases =
            QStringList(static_cast<qsizetype>(n), QStringLiteral("WHEN ? THEN ?")).join(QLatin1Char(' '));
        c.execute(
            QStringLiteral("UPDATE fiscal_arqsf_estoque_escriturado SET QTD_SAIU = CASE idpEstq %1 END, "
                           "QTD_ATUAL = CASE idpEstq %1 END, SIT_REG = 'E' WHERE SIT_REG = 'E' AND "
                           "idpEstq IN (%2)")
                .arg(cases, db::placeholders(n)),
            params);
    }

    db::Params links;
    db::Params rows;
    for (const PendingItem& p : pending) {
        const qint64 key = p.row == Booking::kNone ? 0 : booking.rows[p.row].id;
        const qint64 nMvEstq = results[p.document].nMvEstq;
        links.insert(links.end(), {key, nMvEstq, param(p.entered), param(p.left), QStringLiteral("E"),
                                   static_cast<int>(p.how)});
        rows.insert(rows.end(), {nMvEstq, p.item.IDpRNF, param(p.item.CODPROD), param(p.item.qTrib), key,
                                 param(p.entered), param(p.left), QStringLiteral("E")});
    }
    if (!pending.empty()) {
        c.insertRows(QStringLiteral("INSERT INTO fiscal_arqsf_estoque_escriturado_mvestq (IDpEstq, nMvEstq, "
                                    "QTD_ENTROU, QTD_SAIU, SIT_REG, IND_LANC_ESTQ) VALUES"),
                     6, links, 1000);
        c.insertRows(
            QStringLiteral("INSERT INTO fiscal_arqsf_mvestq_arqpedido (nMvEstq, IDpRNF, CODPROD, QTDE, "
                           "IDpEstq, QTD_ENTROU, QTD_SAIU, SIT_REG) VALUES"),
            8, rows, 1000);
    }
}

}  // namespace

QSet<qint64> lockLiveDocuments(db::Connection& c, const std::vector<MovementInput>& documents) {
    QSet<qint64> live;
    const db::Params numbers = numbersOf(documents);
    if (numbers.empty()) return live;
    // A period's documents are more than one statement binds: a slice at a time, in ascending
    // order across the slices too.
    const db::RecordSet rs = readByKeys(c, numbers,
                                        QStringLiteral("SELECT NR_FISCAL, SIT_REG FROM FISCAL_ARQLF WHERE "
                                                       "NR_FISCAL IN (%1) ORDER BY NR_FISCAL FOR UPDATE"));
    for (int r = 0; r < rs.size(); ++r)
        if (rs.text(r, "SIT_REG") == QLatin1String("E")) live.insert(rs.integer(r, "NR_FISCAL"));
    return live;
}

std::vector<MovementResult> writeStockMovements(db::Connection& c,
                                                const std::vector<MovementInput>& documents) {
    std::vector<MovementResult> results(documents.size());
    const db::Params numbers = numbersOf(documents);
    if (numbers.empty()) {
        for (MovementResult& r : results) r.found = false;
        return results;
    }
    const QSet<qint64> live =
        step(kHeaderCode, kHeaderRoutine, [&] { return lockLiveDocuments(c, documents); });
    // Read once the locks are granted: the transaction's view of the movements begins here, so a
    // movement that another workstation committed meanwhile is seen. (A locking read here would
    // hold the gaps between neighbouring documents, and two workstations moving two neighbouring
    // documents would then wait on each other.)
    QSet<qint64> moved;
    step(kHeaderCode, kHeaderRoutine, [&] {
        const db::RecordSet rs = readByKeys(
            c, numbers,
            QStringLiteral("SELECT DISTINCT NR_FISCAL FROM fiscal_arqsf_mvestq WHERE SIT_REG = 'E' AND "
                           "NR_FISCAL IN (%1) ORDER BY NR_FISCAL"));
        for (int r = 0; r < rs.size(); ++r) moved.insert(rs.integer(r, "NR_FISCAL"));
    });
    const qint64 openPeriod = step(kItemsCode, kItemsRoutine, [&] { return openPeriodNumber(c); });

    // The documents written, in their order; a document met again finds the movement of the first.
    std::vector<std::size_t> written;
    db::Params headers;
    const QString clock = clockNow();
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const MovementInput& in = documents[i];
        MovementResult& r = results[i];
        if (!in.NR_FISCAL) {
            r.found = false;
            continue;
        }
        r.openPeriod = openPeriod;
        r.otherPeriod = in.nAEF != openPeriod;
        if (!live.contains(*in.NR_FISCAL)) {
            r.found = false;
            continue;
        }
        if (moved.contains(*in.NR_FISCAL)) continue;
        moved.insert(*in.NR_FISCAL);
        written.push_back(i);
        headers.insert(headers.end(),
                       {movementKind(in), param(movementType(in)), param(in.nAEF), param(in.NR_FISCAL),
                        param(in.NUM_DOC), db::Param(in.DT_DOC), db::textOrNull(in.EMITENTE), param(in.CUS),
                        db::Param(in.workingDate), clock});
    }
    if (written.empty()) return results;
    step(kHeaderCode, kHeaderRoutine, [&] {
        const std::vector<qint64> keys = insertReturningKeys(
            c,
            QStringLiteral(
                "INSERT INTO fiscal_arqsf_mvestq (MvEstq, IDtMvEstq, nAEF, NR_FISCAL, NR_DF, DT_DF, "
                "PARTICIPANTE, CUS, DT_EM, HR_EM, SIT_REG) VALUES"),
            QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'E')"), 10, headers, QStringLiteral("nMvEstq"));
        for (std::size_t k = 0; k < written.size(); ++k) {
            results[written[k]].nMvEstq = keys[k];
            results[written[k]].headerWritten = true;
        }
    });
    step(kItemsCode, kItemsRoutine, [&] { writeItems(c, documents, written, results); });
    return results;
}

namespace {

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
        // nothing else is left in it. The sums are made once for the period: the server would
        // otherwise make them again for each booked-stock row (a lateral derived table), reading
        // the period's movements once per row.
        c.execute(
            QStringLiteral("SET STATEMENT optimizer_switch = 'split_materialized=off' FOR "
                           "UPDATE fiscal_arqsf_estoque_escriturado e JOIN ("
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
        moves.push_back(k.nMvEstq);
        moves.push_back(*to);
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
    return writeStockMovements(c, {in}).front();
}

QString periodRebuildLockName(const db::Connection& c, qint64 nAEF) {
    // The server's locks span all its databases: the name carries the database's, hashed to fit.
    const QByteArray database =
        QCryptographicHash::hash(c.settings().database.toUtf8(), QCryptographicHash::Md5).toHex();
    return QStringLiteral("vel.mvestq.%1.%2").arg(nAEF).arg(QString::fromLatin1(database));
}

bool periodBeingRebuilt(db::Connection& c, qint64 nAEF) {
    const db::RecordSet rs =
        c.query(QStringLiteral("SELECT IS_USED_LOCK(?) AS HOLDER, CONNECTION_ID() AS ME"),
                {periodRebuildLockName(c, nAEF)});
    return !rs.isNull(0, "HOLDER") && rs.integer(0, "HOLDER") != rs.integer(0, "ME");
}

MovementResult recordStockMovement(db::Connection& c, const MovementInput& in) {
    // Asked before anything is locked: the rebuild holds the period's documents until it ends.
    if (in.nAEF && step(kHeaderCode, kHeaderRoutine, [&] { return periodBeingRebuilt(c, *in.nAEF); })) {
        MovementResult refused;
        refused.periodBeingRebuilt = true;
        return refused;
    }
    return db::retryingDeadlocks(c, [&](db::Transaction& tx) {
        const MovementResult result = writeStockMovement(c, in);
        step(kItemsCode, kItemsRoutine, [&] { tx.commit(); });
        return result;
    });
}

}  // namespace vel::books
