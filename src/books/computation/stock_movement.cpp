#include "books/computation/stock_movement.h"

#include <QHash>
#include <vector>

#include "books/computation/book_step.h"
#include "common/checks.h"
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
};

struct Item {
    qint64 IDpRNF = 0;
    Whole CODPROD;
    Amount qTrib;
    Text CODIGO;
};

qint64 writeHeader(db::Connection& c, const MovementInput& in) {
    c.execute(QStringLiteral(
                  "INSERT INTO fiscal_arqsf_mvestq (MvEstq, IDtMvEstq, nAEF, NR_FISCAL, NR_DF, DT_DF, "
                  "PARTICIPANTE, CUS, DT_EM, HR_EM, SIT_REG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'E')"),
              {movementKind(in), param(movementType(in)), param(in.nAEF), param(in.NR_FISCAL),
               param(in.NUM_DOC), db::Param(in.DT_DOC), db::textOrNull(in.EMITENTE), param(in.CUS),
               db::Param(in.workingDate), clockNow()});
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
                ++result.bookedStockCreated;
                if (it.CODIGO) {
                    byCode.insert(codeKey(*it.CODIGO), booked.size());
                    booked.push_back({key, zero, it.qTrib});
                }
            } else {
                // Every later booking, entry or exit, goes out of the running quantity.
                Booked& b = booked[*found];
                key = b.id;
                if (it.qTrib) {
                    if (b.saiu) b.saiu = *b.saiu + *it.qTrib;
                    b.atual = b.atual ? *b.atual - *it.qTrib : *it.qTrib;
                }
                b.changed = true;
            }
        }
        const Amount entered = entry ? it.qTrib : zero;
        const Amount left = entry ? zero : it.qTrib;
        links.insert(links.end(), {key, nMvEstq, param(entered), param(left), QStringLiteral("E")});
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
                                    "QTD_ENTROU, QTD_SAIU, SIT_REG) VALUES"),
                     5, links);
        c.insertRows(
            QStringLiteral("INSERT INTO fiscal_arqsf_mvestq_arqpedido (nMvEstq, IDpRNF, CODPROD, QTDE, "
                           "IDpEstq, QTD_ENTROU, QTD_SAIU, SIT_REG) VALUES"),
            8, rows);
    }
    result.items = static_cast<qint64>(items.size());
}

// One booking of a booked-stock row: its link, the quantity it moved, and whether it goes.
struct Booking {
    qint64 nMvEstq = 0;
    Decimal quantity;
    bool undone = false;
};

// The row as its bookings leave it once the undone ones are taken out. The first booking of a
// row created it (QTD_ENTROU and QTD_ATUAL its quantity); every later one moved QTD_SAIU and
// QTD_ATUAL. Undoing the creator hands that part to the first booking that stays.
struct Undo {
    bool remove = false;
    Amount entrou, saiu, atual;
};

Undo undoBookings(const Amount& entrou, const Amount& saiu, const Amount& atual,
                  const std::vector<Booking>& bookings) {
    Undo u{false, entrou, saiu, atual};
    const Booking* creator = bookings.empty() ? nullptr : &bookings.front();
    // A row met already booked (written by another application) has no creating booking here.
    const bool created = creator && entrou && *entrou == creator->quantity;
    Decimal out;  // leaves QTD_SAIU and returns to QTD_ATUAL
    Decimal in;   // leaves QTD_ENTROU (and QTD_ATUAL with it)
    const Booking* firstKept = nullptr;
    for (const Booking& b : bookings) {
        if (!b.undone) {
            if (!firstKept) firstKept = &b;
            continue;
        }
        if (created && &b == creator)
            in += b.quantity;
        else
            out += b.quantity;
    }
    if (created && creator->undone) {
        if (!firstKept) return {true, {}, {}, {}};
        // The first booking that stays becomes the one that created the row.
        in -= firstKept->quantity;
        out += firstKept->quantity;
    }
    if (u.entrou) u.entrou = *u.entrou - in;
    if (u.saiu) u.saiu = *u.saiu - out;
    if (u.atual) u.atual = *u.atual - in + out;
    return u;
}

}  // namespace

qint64 undoPeriodBookings(db::Connection& c, qint64 nAEF) {
    // The movements' rows first, then the booked stock in the order of its keys: the order in
    // which the writers above take them too.
    const db::RecordSet rows =
        c.query(QStringLiteral("SELECT DISTINCT l.IDpEstq FROM fiscal_arqsf_estoque_escriturado_mvestq l "
                               "JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = l.nMvEstq "
                               "WHERE m.nAEF = ? AND m.SIT_REG = 'E' AND l.SIT_REG = 'E' AND l.IDpEstq <> 0 "
                               "ORDER BY l.IDpEstq FOR UPDATE"),
                {nAEF});
    if (rows.empty()) return 0;
    db::Params keys;
    for (int r = 0; r < rows.size(); ++r) keys.push_back(rows.integer(r, "IDpEstq"));
    const QString in = db::placeholders(keys.size());
    const db::RecordSet stock =
        c.query(QStringLiteral(
                    "SELECT idpEstq, QTD_ENTROU, QTD_SAIU, QTD_ATUAL FROM fiscal_arqsf_estoque_escriturado "
                    "WHERE idpEstq IN (%1) AND SIT_REG = 'E' ORDER BY idpEstq FOR UPDATE")
                    .arg(in),
                keys);
    db::Params linkParams{nAEF};
    linkParams.insert(linkParams.end(), keys.begin(), keys.end());
    const db::RecordSet links =
        c.query(QStringLiteral("SELECT l.IDpEstq, l.nMvEstq, l.QTD_ENTROU, l.QTD_SAIU, "
                               "CASE WHEN m.nAEF = ? AND m.SIT_REG = 'E' THEN 1 ELSE 0 END AS UNDONE "
                               "FROM fiscal_arqsf_estoque_escriturado_mvestq l "
                               "LEFT JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = l.nMvEstq "
                               "WHERE l.SIT_REG = 'E' AND l.IDpEstq IN (%1) ORDER BY l.IDpEstq, l.nMvEstq")
                    .arg(in),
                linkParams);
    QHash<qint64, std::vector<Booking>> byRow;
    for (int r = 0; r < links.size(); ++r) {
        const Decimal q = amountField(links, r, "QTD_ENTROU").value_or(Decimal()) +
                          amountField(links, r, "QTD_SAIU").value_or(Decimal());
        byRow[links.integer(r, "IDpEstq")].push_back(
            {links.integer(r, "nMvEstq"), q, links.integer(r, "UNDONE") == 1});
    }
    db::Params removed;
    for (int r = 0; r < stock.size(); ++r) {
        const qint64 id = stock.integer(r, "idpEstq");
        const Undo u = undoBookings(amountField(stock, r, "QTD_ENTROU"), amountField(stock, r, "QTD_SAIU"),
                                    amountField(stock, r, "QTD_ATUAL"), byRow.value(id));
        if (u.remove) {
            removed.push_back(id);
            continue;
        }
        c.execute(QStringLiteral("UPDATE fiscal_arqsf_estoque_escriturado SET QTD_ENTROU = ?, QTD_SAIU = ?, "
                                 "QTD_ATUAL = ? WHERE idpEstq = ?"),
                  {param(u.entrou), param(u.saiu), param(u.atual), id});
    }
    if (!removed.empty())
        c.execute(QStringLiteral("DELETE FROM fiscal_arqsf_estoque_escriturado WHERE idpEstq IN (%1)")
                      .arg(db::placeholders(removed.size())),
                  removed);
    return c.execute(QStringLiteral("DELETE l FROM fiscal_arqsf_estoque_escriturado_mvestq l "
                                    "JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = l.nMvEstq "
                                    "WHERE m.nAEF = ? AND m.SIT_REG = 'E' AND l.SIT_REG = 'E'"),
                     {nAEF});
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
