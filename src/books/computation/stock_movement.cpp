#include "books/computation/stock_movement.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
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

// The key under which the server takes two item codes as one: the weight of the code under the
// collation of the booked stock's COD_ITEM, which its comparison of that column uses (case,
// accents and whatever else the collation folds). Where the collation pads with blanks, the weights
// of trailing blanks go too, as its comparison ignores them. Made by the server, so that the map
// of the booked stock held here and the server's own look-up never disagree.
class CodeKeys {
  public:
    explicit CodeKeys(db::Connection& c) {
        const db::RecordSet rs = c.query(QStringLiteral(
            "SELECT CHARACTER_SET_NAME, COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
            "DATABASE() AND TABLE_NAME = 'fiscal_arqsf_estoque_escriturado' AND COLUMN_NAME = 'COD_ITEM'"));
        static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
        if (rs.empty() || !name.match(rs.text(0, "CHARACTER_SET_NAME")).hasMatch() ||
            !name.match(rs.text(0, "COLLATION_NAME")).hasMatch())
            throw db::DbError("the booked stock's item code (COD_ITEM) is not a text column");
        charset_ = rs.text(0, "CHARACTER_SET_NAME");
        collation_ = rs.text(0, "COLLATION_NAME");
    }
    // The key of the text `expression`, as hexadecimal text.
    QString of(const QString& expression) const {
        const auto weighed = [&](const QString& e) {
            return QStringLiteral("WEIGHT_STRING(CONVERT(%1 USING %2) COLLATE %3)")
                .arg(e, charset_, collation_);
        };
        const QString a = QStringLiteral("CONVERT('a' USING %1) COLLATE %2").arg(charset_, collation_);
        const QString padded = QStringLiteral("CONVERT('a ' USING %1) COLLATE %2").arg(charset_, collation_);
        return QStringLiteral("HEX(IF(%1 = %2, TRIM(TRAILING %3 FROM %4), %4))")
            .arg(a, padded, weighed(QStringLiteral("' '")), weighed(expression));
    }

  private:
    QString charset_, collation_;
};

struct Booked {
    qint64 id = 0;  // 0: created by the pass being written, with what the pass leaves in it
    Amount saiu;
    Amount atual;
    bool changed = false;
};

struct Item {
    qint64 IDpRNF = 0;
    Whole CODPROD;
    Amount qTrib;
    Text CODIGO;
    QString key;  // the key of CODIGO (CodeKeys), by its product
};

// A decimal as one text whatever its scale, to know a row by its quantity.
QString exactText(const Amount& a) {
    if (!a) return QStringLiteral("~");
    QString t = a->toString();
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t;
}

// The rows of `values` (`columns` values each, every row written as `row`) inserted a bounded
// number at a time. Each statement answers the key `key` the server gave each of its rows with the
// columns `returned`, from which `knownBy` makes the value a row is known by; `rowsKnownBy` holds
// that of each row, in their order. The server promises no order of the rows it answers: each key
// goes to its row by that value, and rows known by the same value, which hold the same, take
// theirs in ascending order. Answers the keys in the rows' order.
std::vector<qint64> insertPairingKeys(db::Connection& c, const QString& head, const QString& row, int columns,
                                      const db::Params& values, const QString& key, const QString& returned,
                                      const QStringList& rowsKnownBy,
                                      const std::function<QString(const db::RecordSet&, int)>& knownBy) {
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
                QStringLiteral(" RETURNING ") + key + QStringLiteral(", ") + returned,
            slice);
        QHash<QString, std::vector<qint64>> byValue;
        for (int r = 0; r < rs.size(); ++r) byValue[knownBy(rs, r)].push_back(rs.integer(r, key));
        for (auto& k : byValue) std::sort(k.begin(), k.end(), std::greater<>());
        for (std::size_t k = first; k < first + n; ++k) {
            const auto at = byValue.find(rowsKnownBy[static_cast<qsizetype>(k)]);
            if (at == byValue.end() || at->empty())
                throw db::DbError("an insert did not answer each row's key");
            keys.push_back(at->back());
            at->pop_back();
        }
    }
    return keys;
}

// The rows of `sql` for the keys `keys`, its list of them written "%1", a slice of keys at a time.
db::RecordSet readByKeys(db::Connection& c, const db::Params& keys, const QString& sql) {
    return db::readInSlices(keys, [&](const db::Params& slice) {
        return c.query(sql.arg(db::placeholders(slice.size())), slice);
    });
}

std::vector<qint64> ascending(std::vector<qint64> numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

db::Params paramsOf(const std::vector<qint64>& numbers) {
    return db::Params(numbers.begin(), numbers.end());
}

// The numbers of the documents at [first, first + n) of `list` that have one and pass `keep`, in
// ascending order, each once.
std::vector<qint64> numbersOf(const DocumentList& list, std::size_t first, std::size_t n,
                              const std::function<bool(const MovementInput&)>& keep = {}) {
    std::vector<qint64> numbered;
    for (std::size_t i = first; i < first + n; ++i) {
        const MovementInput d = list.at(i);
        if (d.NR_FISCAL && (!keep || keep(d))) numbered.push_back(*d.NR_FISCAL);
    }
    return ascending(std::move(numbered));
}

// The booked stock the writing books into, carried from pass to pass: one row per code key, as
// the server's first live row of the code, or as the writing created it.
struct Booking {
    std::vector<Booked> rows;
    QHash<QString, std::size_t> byCode;
    QHash<qint64, QString> keyOfProduct;  // the code key of each product the documents name
};

// The live booked stock of every code that the documents of the open period book, read and locked
// until the commit before anything is booked, so that the quantities written back are the ones
// read. Locked in one ascending order of the codes' keys, slice after slice, as the server's index
// of the codes holds them: two writers that lock their codes so never wait on each other in turn.
Booking lockBookedStock(db::Connection& c, const DocumentList& list, const LiveDocuments& live,
                        qint64 openPeriod, const CodeKeys& keys, std::size_t perPass) {
    // The products the documents' items name, read from the items' index alone, and then their
    // codes and their keys.
    QSet<qint64> products;
    for (std::size_t first = 0; first < list.size; first += perPass) {
        const std::vector<qint64> numbers = numbersOf(
            list, first, std::min(perPass, list.size - first),
            [&](const MovementInput& d) { return d.nAEF == openPeriod && live.contains(*d.NR_FISCAL); });
        if (numbers.empty()) continue;
        const db::RecordSet rs =
            readByKeys(c, paramsOf(numbers),
                       QStringLiteral("SELECT DISTINCT CODPROD FROM fiscal_arqlf_relnota "
                                      "WHERE NR_FISCAL IN (%1) AND CODPROD IS NOT NULL"));
        for (int r = 0; r < rs.size(); ++r) products.insert(rs.integer(r, "CODPROD"));
    }
    Booking booking;
    QHash<QString, QString> codeOf;  // a code of each key
    if (!products.isEmpty()) {
        const db::RecordSet rs =
            readByKeys(c, paramsOf(ascending(std::vector<qint64>(products.begin(), products.end()))),
                       QStringLiteral("SELECT CODPROD, CODIGO, %1 AS K FROM SIS_PRODUTO "
                                      "WHERE CODIGO IS NOT NULL AND CODPROD IN (%2)")
                           .arg(keys.of(QStringLiteral("CODIGO")), QStringLiteral("%1")));
        for (int r = 0; r < rs.size(); ++r) {
            const QString key = rs.text(r, "K");
            booking.keyOfProduct.insert(rs.integer(r, "CODPROD"), key);
            codeOf.insert(key, rs.text(r, "CODIGO"));
        }
    }
    products.clear();
    if (codeOf.isEmpty()) return booking;
    QStringList sorted = codeOf.keys();
    std::sort(sorted.begin(), sorted.end());
    db::Params inOrder;
    inOrder.reserve(static_cast<std::size_t>(sorted.size()));
    for (const QString& k : sorted) inOrder.emplace_back(codeOf.value(k));
    codeOf.clear();
    const db::RecordSet b =
        readByKeys(c, inOrder,
                   QStringLiteral("SELECT idpEstq, %1 AS K, QTD_SAIU, QTD_ATUAL FROM "
                                  "fiscal_arqsf_estoque_escriturado WHERE SIT_REG = 'E' AND COD_ITEM IN (%2) "
                                  "ORDER BY COD_ITEM, idpEstq FOR UPDATE")
                       .arg(keys.of(QStringLiteral("COD_ITEM")), QStringLiteral("%1")));
    for (int r = 0; r < b.size(); ++r) {
        // The first live row of a code is its booked stock.
        const QString key = b.text(r, "K");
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
    return booking;
}

// One item row of a movement and its link, the booked-stock row named by its place in the booking
// (or, for an item without code, among the pass's rows of no code).
struct PendingItem {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t document = 0;
    std::size_t row = kNone;
    bool loose = false;
    StockBooking how = StockBooking::None;
    Item item;
    Amount entered, left;
};

// The value a created booked-stock row is known by: its code, which one row of the pass holds;
// for a row of no code, what it holds.
QString createdKnownBy(const Text& code, const QString& party, const Whole& product, const Amount& quantity) {
    if (code) return QLatin1Char('C') + *code;
    return QStringLiteral("N|%1|%2|%3")
        .arg(product ? QString::number(*product) : QStringLiteral("~"), party, exactText(quantity));
}

void writeItems(db::Connection& c, const std::vector<MovementInput>& documents,
                const std::vector<std::size_t>& written, std::vector<MovementResult>& results,
                Booking& booking) {
    std::vector<qint64> numbered;
    for (std::size_t i : written) numbered.push_back(*documents[i].NR_FISCAL);
    const db::RecordSet rs =
        readByKeys(c, paramsOf(ascending(numbered)),
                   QStringLiteral("SELECT i.NR_FISCAL, i.IDpRNF, i.CODPROD, i.qTrib, p.CODIGO "
                                  "FROM fiscal_arqlf_relnota i "
                                  "LEFT JOIN SIS_PRODUTO p ON p.CODPROD = i.CODPROD "
                                  "WHERE i.NR_FISCAL IN (%1) ORDER BY i.NR_FISCAL, i.ITEM, i.IDpRNF"));
    QHash<qint64, std::vector<Item>> itemsOf;
    for (int r = 0; r < rs.size(); ++r) {
        Item it{rs.integer(r, "IDpRNF"), wholeField(rs, r, "CODPROD"), amountField(rs, r, "qTrib"),
                textField(rs, r, "CODIGO"), QString()};
        if (it.CODIGO) it.key = booking.keyOfProduct.value(*it.CODPROD);
        itemsOf[rs.integer(r, "NR_FISCAL")].push_back(std::move(it));
    }

    // The bookings in the documents' order, as one document after another would book them.
    const Amount zero = Decimal();
    std::vector<PendingItem> pending;
    std::vector<Booked> loose;  // the rows of items without code, one per booking
    db::Params created;
    QStringList createdKnown;
    std::vector<std::pair<std::size_t, bool>> createdRows;  // place, among the loose ones
    std::vector<std::size_t> changed;
    for (std::size_t i : written) {
        const MovementInput& in = documents[i];
        MovementResult& result = results[i];
        const bool entry = bookedAsEntry(in.TLDF);
        for (Item& it : itemsOf[*in.NR_FISCAL]) {
            PendingItem p{i,
                          PendingItem::kNone,
                          false,
                          StockBooking::None,
                          {},
                          entry ? it.qTrib : zero,
                          entry ? zero : it.qTrib};
            if (!result.otherPeriod) {
                const auto found = it.CODIGO ? booking.byCode.constFind(it.key) : booking.byCode.constEnd();
                if (found == booking.byCode.constEnd()) {
                    // The first booking of a code creates its row with the quantity as received.
                    p.how = StockBooking::Created;
                    const Booked fresh{0, zero, it.qTrib, false};
                    if (it.CODIGO) {
                        p.row = booking.rows.size();
                        booking.byCode.insert(it.key, p.row);
                        booking.rows.push_back(fresh);
                    } else {
                        p.row = loose.size();
                        p.loose = true;
                        loose.push_back(fresh);
                    }
                    createdRows.emplace_back(p.row, p.loose);
                    created.insert(created.end(), {param(it.CODIGO), db::textOrNull(in.cPART),
                                                   param(it.CODPROD), param(it.qTrib)});
                    createdKnown << createdKnownBy(it.CODIGO, in.cPART, it.CODPROD, it.qTrib);
                    ++result.bookedStockCreated;
                } else {
                    // Every later booking, entry or exit, goes out of the running quantity.
                    Booked& b = booking.rows[*found];
                    p.row = *found;
                    p.how = it.qTrib && !b.atual ? StockBooking::WentOutOfNone : StockBooking::WentOut;
                    if (it.qTrib) {
                        if (b.saiu) b.saiu = *b.saiu + *it.qTrib;
                        b.atual = b.atual ? *b.atual - *it.qTrib : *it.qTrib;
                    }
                    if (b.id != 0 && !b.changed) changed.push_back(p.row);
                    b.changed = true;
                }
            }
            p.item = std::move(it);
            ++result.items;
            pending.push_back(std::move(p));
        }
    }
    itemsOf.clear();
    const auto rowOf = [&](std::size_t row, bool isLoose) -> Booked& {
        return isLoose ? loose[row] : booking.rows[row];
    };

    // The rows created, each with the quantities all the pass's bookings leave in it.
    if (!createdRows.empty()) {
        db::Params values;
        values.reserve(created.size() + 2 * createdRows.size());
        for (std::size_t k = 0; k < createdRows.size(); ++k) {
            const Booked& b = rowOf(createdRows[k].first, createdRows[k].second);
            values.insert(values.end(), created.begin() + static_cast<std::ptrdiff_t>(4 * k),
                          created.begin() + static_cast<std::ptrdiff_t>(4 * k + 4));
            values.insert(values.end(), {param(b.saiu), param(b.atual)});
        }
        created.clear();
        const std::vector<qint64> ids = insertPairingKeys(
            c,
            QStringLiteral(
                "INSERT INTO fiscal_arqsf_estoque_escriturado (REG, COD_ITEM, QTD, IND_EST, COD_PART, "
                "CODPROD, QTD_ENTROU, QTD_SAIU, QTD_ATUAL, SIT_REG) VALUES"),
            QStringLiteral("('K200', ?, 0, '1', ?, ?, ?, ?, ?, 'E')"), 6, values, QStringLiteral("idpEstq"),
            QStringLiteral("COD_ITEM, COD_PART, CODPROD, QTD_ENTROU"), createdKnown,
            [](const db::RecordSet& r, int k) {
                return createdKnownBy(textField(r, k, "COD_ITEM"), r.text(k, "COD_PART"),
                                      wholeField(r, k, "CODPROD"), amountField(r, k, "QTD_ENTROU"));
            });
        // Written with what the pass left in them: a later pass updates them as any other.
        for (std::size_t k = 0; k < createdRows.size(); ++k) {
            Booked& b = rowOf(createdRows[k].first, createdRows[k].second);
            b.id = ids[k];
            b.changed = false;
        }
    }
    // The rows that were there before the pass, with what its bookings left, a bounded number per
    // statement.
    constexpr std::size_t kRowsPerUpdate = 1000;
    for (std::size_t first = 0; first < changed.size(); first += kRowsPerUpdate) {
        const std::size_t n = std::min(kRowsPerUpdate, changed.size() - first);
        db::Params saiu, atual, ids;
        for (std::size_t k = first; k < first + n; ++k) {
            Booked& b = booking.rows[changed[k]];
            saiu.insert(saiu.end(), {b.id, param(b.saiu)});
            atual.insert(atual.end(), {b.id, param(b.atual)});
            ids.emplace_back(b.id);
            b.changed = false;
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
    links.reserve(6 * pending.size());
    rows.reserve(8 * pending.size());
    for (const PendingItem& p : pending) {
        const qint64 key = p.row == PendingItem::kNone ? 0 : rowOf(p.row, p.loose).id;
        const qint64 nMvEstq = results[p.document].nMvEstq;
        links.insert(links.end(), {key, nMvEstq, param(p.entered), param(p.left), QStringLiteral("E"),
                                   static_cast<int>(p.how)});
        rows.insert(rows.end(), {nMvEstq, p.item.IDpRNF, param(p.item.CODPROD), param(p.item.qTrib), key,
                                 param(p.entered), param(p.left), QStringLiteral("E")});
    }
    if (!pending.empty()) {
        pending.clear();
        c.insertRows(QStringLiteral("INSERT INTO fiscal_arqsf_estoque_escriturado_mvestq (IDpEstq, nMvEstq, "
                                    "QTD_ENTROU, QTD_SAIU, SIT_REG, IND_LANC_ESTQ) VALUES"),
                     6, links, 1000);
        c.insertRows(
            QStringLiteral("INSERT INTO fiscal_arqsf_mvestq_arqpedido (nMvEstq, IDpRNF, CODPROD, QTDE, "
                           "IDpEstq, QTD_ENTROU, QTD_SAIU, SIT_REG) VALUES"),
            8, rows, 1000);
    }
}

// The writing of the documents of `list` (their rows locked: `live`), a pass of at most `perPass`
// documents at a time, in their order; `passWritten` gets each pass's results, the first's place.
void writeMovements(db::Connection& c, const DocumentList& list, const LiveDocuments& live,
                    std::size_t perPass,
                    const std::function<void(std::size_t, const std::vector<MovementResult>&)>& passWritten) {
    perPass = std::max<std::size_t>(perPass, 1);
    const qint64 openPeriod = step(kItemsCode, kItemsRoutine, [&] { return openPeriodNumber(c); });
    const CodeKeys keys = step(kItemsCode, kItemsRoutine, [&] { return CodeKeys(c); });
    Booking booking = step(kItemsCode, kItemsRoutine,
                           [&] { return lockBookedStock(c, list, live, openPeriod, keys, perPass); });
    const QString clock = clockNow();
    for (std::size_t first = 0; first < list.size; first += perPass) {
        const std::size_t n = std::min(perPass, list.size - first);
        std::vector<MovementInput> documents;
        documents.reserve(n);
        for (std::size_t i = first; i < first + n; ++i) documents.push_back(list.at(i));
        std::vector<MovementResult> results(n);
        // The documents' live movements, those of the passes before among them. (A locking read
        // here would hold the gaps between neighbouring documents, and two workstations moving two
        // neighbouring documents would then wait on each other.)
        const db::Params numbers = paramsOf(numbersOf(list, first, n));
        QSet<qint64> moved;
        if (!numbers.empty())
            step(kHeaderCode, kHeaderRoutine, [&] {
                const db::RecordSet rs = readByKeys(
                    c, numbers,
                    QStringLiteral(
                        "SELECT DISTINCT NR_FISCAL FROM fiscal_arqsf_mvestq WHERE SIT_REG = 'E' AND "
                        "NR_FISCAL IN (%1) ORDER BY NR_FISCAL"));
                for (int r = 0; r < rs.size(); ++r) moved.insert(rs.integer(r, "NR_FISCAL"));
            });

        // The documents written, in their order; a document met again finds the movement of the
        // first.
        std::vector<std::size_t> written;
        db::Params headers;
        QStringList writtenNumbers;
        for (std::size_t i = 0; i < n; ++i) {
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
            writtenNumbers << QString::number(*in.NR_FISCAL);
            headers.insert(headers.end(),
                           {movementKind(in), param(movementType(in)), param(in.nAEF), param(in.NR_FISCAL),
                            param(in.NUM_DOC), db::Param(in.DT_DOC), db::textOrNull(in.EMITENTE),
                            param(in.CUS), db::Param(in.workingDate), clock});
        }
        if (!written.empty()) {
            step(kHeaderCode, kHeaderRoutine, [&] {
                const std::vector<qint64> ids = insertPairingKeys(
                    c,
                    QStringLiteral(
                        "INSERT INTO fiscal_arqsf_mvestq (MvEstq, IDtMvEstq, nAEF, NR_FISCAL, NR_DF, "
                        "DT_DF, PARTICIPANTE, CUS, DT_EM, HR_EM, SIT_REG) VALUES"),
                    QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'E')"), 10, headers,
                    QStringLiteral("nMvEstq"), QStringLiteral("NR_FISCAL"), writtenNumbers,
                    [](const db::RecordSet& r, int k) { return r.text(k, "NR_FISCAL"); });
                for (std::size_t k = 0; k < written.size(); ++k) {
                    results[written[k]].nMvEstq = ids[k];
                    results[written[k]].headerWritten = true;
                }
            });
            headers.clear();
            step(kItemsCode, kItemsRoutine, [&] { writeItems(c, documents, written, results, booking); });
        }
        passWritten(first, results);
    }
}

}  // namespace

DocumentList documentList(const std::vector<MovementInput>& documents) {
    return {documents.size(), [&documents](std::size_t i) { return documents[i]; }};
}

bool LiveDocuments::contains(qint64 NR_FISCAL) const {
    return std::binary_search(numbers_.begin(), numbers_.end(), NR_FISCAL);
}

LiveDocuments lockLiveDocuments(db::Connection& c, const DocumentList& documents) {
    LiveDocuments live;
    const std::vector<qint64> numbers = numbersOf(documents, 0, documents.size);
    // A period's documents are more than one statement binds: a slice at a time, in ascending
    // order across the slices too, each slice's answer kept only as far as its live documents.
    for (std::size_t first = 0; first < numbers.size(); first += db::kKeysPerSlice) {
        const std::size_t n = std::min(db::kKeysPerSlice, numbers.size() - first);
        const db::Params slice(numbers.begin() + static_cast<std::ptrdiff_t>(first),
                               numbers.begin() + static_cast<std::ptrdiff_t>(first + n));
        const db::RecordSet rs = c.query(QStringLiteral("SELECT NR_FISCAL, SIT_REG FROM FISCAL_ARQLF WHERE "
                                                        "NR_FISCAL IN (%1) ORDER BY NR_FISCAL FOR UPDATE")
                                             .arg(db::placeholders(n)),
                                         slice);
        for (int r = 0; r < rs.size(); ++r)
            if (rs.text(r, "SIT_REG") == QLatin1String("E"))
                live.numbers_.push_back(rs.integer(r, "NR_FISCAL"));
    }
    return live;
}

std::vector<MovementResult> writeStockMovements(db::Connection& c,
                                                const std::vector<MovementInput>& documents) {
    const DocumentList list = documentList(documents);
    const LiveDocuments live = step(kHeaderCode, kHeaderRoutine, [&] { return lockLiveDocuments(c, list); });
    std::vector<MovementResult> results(documents.size());
    writeMovements(
        c, list, live, kDocumentsPerPass, [&](std::size_t first, const std::vector<MovementResult>& pass) {
            std::copy(pass.begin(), pass.end(), results.begin() + static_cast<std::ptrdiff_t>(first));
        });
    return results;
}

qint64 writeStockMovementsInPasses(db::Connection& c, const DocumentList& documents,
                                   const LiveDocuments& live, std::size_t perPass) {
    qint64 headers = 0;
    writeMovements(c, documents, live, perPass, [&](std::size_t, const std::vector<MovementResult>& pass) {
        for (const MovementResult& r : pass)
            if (r.headerWritten) ++headers;
    });
    return headers;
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
    // What the bookings to undo did to each live booked-stock row, as their links record: what
    // their creations brought in, what the later ones took out, of which those that found nothing
    // left on record (Null) and put their quantity there; and how many lack that record. The links,
    // their movements and the rows are locked until the commit: a writer that books one of these
    // rows meanwhile waits, and then reads what is left. One answer per row, not per booking.
    const auto sumOf = [](StockBooking how) {
        return QStringLiteral("SUM(CASE WHEN l.IND_LANC_ESTQ = %1 THEN %2 ELSE 0 END)")
            .arg(static_cast<int>(how))
            .arg(QLatin1String(kLinkQuantity));
    };
    const db::RecordSet undone = c.query(
        QStringLiteral("SELECT l.IDpEstq, %3 AS CRIOU, %4 AS SAIU, %5 AS SAIU_DE_NULO, "
                       "MAX(CASE WHEN l.IND_LANC_ESTQ = %6 THEN 1 ELSE 0 END) AS ERA_NULO, "
                       "MAX(CASE WHEN l.IND_LANC_ESTQ = %7 THEN 1 ELSE 0 END) AS CRIADA, COUNT(*) AS MEUS, "
                       "SUM(CASE WHEN l.IND_LANC_ESTQ IN (%7, %8, %6) THEN 0 ELSE 1 END) AS UNKNOWN FROM %1 "
                       "JOIN fiscal_arqsf_estoque_escriturado e ON e.idpEstq = l.IDpEstq AND e.SIT_REG = 'E' "
                       "WHERE %2 GROUP BY l.IDpEstq ORDER BY l.IDpEstq FOR UPDATE")
            .arg(QLatin1String(kUndoneFrom), QLatin1String(kUndoneWhere), sumOf(StockBooking::Created),
                 sumOf(StockBooking::WentOut), sumOf(StockBooking::WentOutOfNone))
            .arg(static_cast<int>(StockBooking::WentOutOfNone))
            .arg(static_cast<int>(StockBooking::Created))
            .arg(static_cast<int>(StockBooking::WentOut)),
        {nAEF});
    PeriodUndo result;
    for (int r = 0; r < undone.size(); ++r)
        if (undone.integer(r, "UNKNOWN") != 0) {
            // Written without the record of what it did to its row: only a guess could undo it.
            result.unknown = true;
            return result;
        }
    if (!undone.empty()) {
        // Each row gives back what each of its undone bookings did to it: a creation its quantity
        // from what came in and what is left; a later booking its quantity to what went out and to
        // what is left, or, where it found nothing left on record and put its quantity there, that
        // quantity from what is left, and the Null back when nothing else is left in it. A bounded
        // number of rows per statement, each by its key.
        constexpr int kRowsPerUpdate = 1000;
        for (int first = 0; first < undone.size(); first += kRowsPerUpdate) {
            const int n = std::min(kRowsPerUpdate, undone.size() - first);
            db::Params entered, left, back, wasNull, ids;
            for (int r = first; r < first + n; ++r) {
                const qint64 id = undone.integer(r, "IDpEstq");
                const Decimal created = Decimal::fromFieldOrZero(undone.field(r, "CRIOU"));
                const Decimal out = Decimal::fromFieldOrZero(undone.field(r, "SAIU"));
                const Decimal outOfNone = Decimal::fromFieldOrZero(undone.field(r, "SAIU_DE_NULO"));
                entered.insert(entered.end(), {id, param(created)});
                left.insert(left.end(), {id, param(out + outOfNone)});
                back.insert(back.end(), {id, param(out - created - outOfNone)});
                wasNull.insert(wasNull.end(), {id, undone.integer(r, "ERA_NULO")});
                ids.emplace_back(id);
            }
            db::Params params = std::move(entered);
            for (const db::Params* p : {&left, &wasNull, &back, &back, &ids})
                params.insert(params.end(), p->begin(), p->end());
            const QString cases =
                QStringLiteral("CASE idpEstq %1 END")
                    .arg(QStringList(n, QStringLiteral("WHEN ? THEN ?")).join(QLatin1Char(' ')));
            c.execute(
                QStringLiteral("UPDATE fiscal_arqsf_estoque_escriturado SET QTD_ENTROU = QTD_ENTROU - %1, "
                               "QTD_SAIU = QTD_SAIU - %1, "
                               "QTD_ATUAL = CASE WHEN %1 = 1 AND QTD_ATUAL + %1 = 0 THEN NULL "
                               "ELSE QTD_ATUAL + %1 END "
                               "WHERE SIT_REG = 'E' AND idpEstq IN (%2)")
                    .arg(cases, db::placeholders(static_cast<std::size_t>(n))),
                params);
        }
        // A row that one of these bookings created goes with it, unless a booking of another
        // movement (or of another application) points at it too, or something else is left in it:
        // every link of the row must be one of those undone, counted on the links' index alone.
        db::Params created;
        QHash<qint64, qint64> undoneLinks;
        for (int r = 0; r < undone.size(); ++r)
            if (undone.integer(r, "CRIADA") == 1) {
                created.emplace_back(undone.integer(r, "IDpEstq"));
                undoneLinks.insert(undone.integer(r, "IDpEstq"), undone.integer(r, "MEUS"));
            }
        const db::RecordSet links = readByKeys(c, created,
                                               QStringLiteral("SELECT IDpEstq, COUNT(*) AS n FROM "
                                                              "fiscal_arqsf_estoque_escriturado_mvestq "
                                                              "WHERE IDpEstq IN (%1) GROUP BY IDpEstq"));
        db::Params alone;
        for (int r = 0; r < links.size(); ++r)
            if (links.integer(r, "n") == undoneLinks.value(links.integer(r, "IDpEstq"), -1))
                alone.emplace_back(links.integer(r, "IDpEstq"));
        result.rowsDeleted = db::executeInSlices(alone, [&](const db::Params& slice) {
            return c.execute(
                QStringLiteral("DELETE FROM fiscal_arqsf_estoque_escriturado WHERE SIT_REG = 'E' "
                               "AND COALESCE(QTD_ENTROU, 0) = 0 AND COALESCE(QTD_SAIU, 0) = 0 "
                               "AND COALESCE(QTD_ATUAL, 0) = 0 AND idpEstq IN (%1)")
                    .arg(db::placeholders(slice.size())),
                slice);
        });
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
