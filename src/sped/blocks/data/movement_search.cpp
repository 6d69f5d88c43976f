#include "sped/blocks/data/movement_search.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "common/db/in_memory_join.h"
#include "common/decimal.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped::blocks {

namespace {

const QString kEmptyDay = QStringLiteral("__/__/____");
const QString kEmptyMonth = QStringLiteral("__/____");

// A whole day typed as dd/mm/yyyy; anything typed in part, or a day the calendar lacks, is none.
std::optional<QDate> day(const QString& text) {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d\\d/\\d\\d/\\d{4}")));
    if (!re.match(text).hasMatch()) return std::nullopt;
    const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

void addDate(QString& where, db::Params& params, const std::optional<DateCondition>& c) {
    if (!c) return;
    if (c->matchesNothing) {
        where += QStringLiteral(" AND 1 = 0");
        return;
    }
    const QString column = c->onLdf ? QStringLiteral("M.DT_LDF") : QStringLiteral("M.DT_DF");
    if (c->from) {
        where += QStringLiteral(" AND ") + column + QStringLiteral(" >= ?");
        params.emplace_back(*c->from);
    }
    if (c->to) {
        where += QStringLiteral(" AND ") + column + QStringLiteral(" < ?");
        params.emplace_back(c->to->addDays(1));
    }
}

QString orderClause(MovementFilter::Order o) {
    switch (o) {
        case MovementFilter::Order::NrFiscal:
            return QStringLiteral(" ORDER BY M.NR_FISCAL, M.nMvEstq");
        case MovementFilter::Order::RazaoSocial:
            return QStringLiteral(" ORDER BY F.CRS, M.nMvEstq");
        case MovementFilter::Order::NrNotaFiscal:
            return QStringLiteral(" ORDER BY M.NR_DF, M.nMvEstq");
        case MovementFilter::Order::None:
            break;
    }
    return QStringLiteral(" ORDER BY M.nMvEstq");
}

// The movement's own columns and its document's, as the list gives them; the names of its type and
// its period come from look-ups held in memory (MovementLookUps), not from a join read again for every row.
const QString kMovementColumns = QStringLiteral(
    "M.nMvEstq, M.IDtMvEstq, M.nAEF, M.NR_FISCAL, M.DT_LDF, M.NR_DF, M.DT_DF, M.PARTICIPANTE, M.DT_EM, "
    "M.HR_EM, F.TLDF, F.CRS, F.tpNF, F.IDF_EM, F.IDmDF, M.MvEstq");
const QString kMovementJoins =
    QStringLiteral(" FROM fiscal_arqsf_mvestq M LEFT JOIN fiscal_arqlf F ON F.NR_FISCAL = M.NR_FISCAL");
// Where the movement's columns stand in a row of that statement.
enum MovementColumn { mvKey = 0, mvType = 1, mvPeriod = 2, mvDocumentFirst = 10, mvKind = 15 };

QString conditions(const MovementFilter& f, db::Params& params, bool withKind) {
    QString where = QStringLiteral(" WHERE M.SIT_REG = 'E'");
    if (withKind && f.MvEstq) {
        // The type's kind, as the join to the type row gave it (its key is the type's).
        where += QStringLiteral(
            " AND M.IDtMvEstq IN (SELECT T.IDtMvEstq FROM fiscal_arqsf_mvestq_idtipo T WHERE T.MvEstq = ?)");
        params.emplace_back(*f.MvEstq);
    }
    if (f.nAEF) {
        where += QStringLiteral(" AND M.nAEF = ?");
        params.emplace_back(*f.nAEF);
    }
    const std::pair<const char*, const std::optional<qint64>*> equals[] = {
        {"M.IDtMvEstq", &f.IDtMvEstq}, {"F.TLDF", &f.TLDF},     {"F.IDF_EM", &f.IDF_EM},
        {"F.tpNf", &f.tpNF},           {"F.IDtTLF", &f.IDtTLF}, {"M.NR_FISCAL", &f.NR_FISCAL}};
    for (const auto& [column, value] : equals) {
        if (!*value) continue;
        where += QStringLiteral(" AND ") + QLatin1String(column) + QStringLiteral(" = ?");
        params.emplace_back(**value);
    }
    if (f.CODPROD) {
        // The movements that hold one of the product's items.
        where += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM fiscal_arqsf_mvestq_arqpedido X WHERE X.nMvEstq = M.nMvEstq AND "
            "X.CODPROD = ?)");
        params.emplace_back(*f.CODPROD);
    }
    addDate(where, params, f.date);
    return where;
}

db::RecordSet movements(db::Connection& c, const MovementFilter& f, bool withKind) {
    db::Params params;
    const QString where = conditions(f, params, withKind);
    return c.query(
        QStringLiteral("SELECT ") + kMovementColumns + kMovementJoins + where + orderClause(f.order), params);
}

qint64 key(const db::RecordSet& rs, int r, int c) {
    return rs.bytes(r, c).toLongLong();
}

// A look-up joined in the program (db::KeyedRows) on a key its table holds once: the row that a
// cell's key names.
class LookUp {
  public:
    explicit LookUp(db::KeyedRows rows) : rows_(std::move(rows)) {}
    const QStringList& columns() const { return rows_.rows().columns(); }
    // -1 when the cell is Null or no row has its key.
    int rowOf(const db::RecordSet& rs, int r, int c) const { return rows_.firstRowFor(rs, r, c); }
    // Column `c` of that row into `out`, Null where there is no row, as a left join gives it.
    void copy(db::RecordSet& out, int row, int c) const {
        if (row < 0)
            out.appendNull();
        else
            out.appendCellOf(rows_.rows(), row, c);
    }
    bool isNull(int row, int c) const { return row < 0 || rows_.rows().isNull(row, c); }

  private:
    db::KeyedRows rows_;
};

// The reads of one search run in one transaction (the caller's, where it holds one open), so that
// the look-ups, the movements and their items are of one moment, as the single statement they
// stand for was.
using Snapshot = StepTransaction;

struct MovementLookUps {
    LookUp types;    // IDtMvEstq, TIPO_MOVE, MvEstq
    LookUp periods;  // nAEF, AAMM
    explicit MovementLookUps(db::Connection& c)
        : types(db::readKeyedRows(
              c, QStringLiteral("SELECT IDtMvEstq, TIPO_MOVE, MvEstq FROM fiscal_arqsf_mvestq_idtipo"),
              true)),
          periods(db::readKeyedRows(c, QStringLiteral("SELECT nAEF, AAMM FROM fiscal_arqsf_aef"), true)) {}
};

// The list's columns of movement row `r` into `out`, in the list's order; answers the row of its type.
int copyMovement(db::RecordSet& out, const db::RecordSet& m, int r, const MovementLookUps& l) {
    for (int c = 0; c < mvDocumentFirst; ++c) out.appendCellOf(m, r, c);
    const int type = l.types.rowOf(m, r, mvType);
    l.types.copy(out, type, 1);
    for (int c = mvDocumentFirst; c < mvKind; ++c) out.appendCellOf(m, r, c);
    l.periods.copy(out, l.periods.rowOf(m, r, mvPeriod), 1);
    return type;
}

QStringList listColumns(const db::RecordSet& m, const MovementLookUps& l) {
    QStringList c = m.columns().mid(0, mvDocumentFirst);
    c << l.types.columns().at(1);
    c << m.columns().mid(mvDocumentFirst, mvKind - mvDocumentFirst);
    c << l.periods.columns().at(1);
    return c;
}

// Where the item read's columns stand.
enum ItemColumn { itMovement = 0, itKey = 1, itFirst = 1, itBookLine = 4, itProduct = 5, itLast = 7 };
// The item's columns of an item row: its own, its product's two, its book lines' value.
constexpr int kItemColumns = itLast - itFirst + 3;

// The rows of `select` (a read of one table, the key column first, ending in "WHERE ... ") whose
// key is one of `keys`, held by that key. Where the keys fill at least a quarter of the span from
// the least to the greatest, as a period's movements and their items do, one read of that span,
// sequential on the key's index, costs the server less than an index read for every key (the join
// it stands for made one for every row); the rows of other keys it brings are never asked for.
// Keys spread thinly over their span are read as themselves, a batch at a time.
db::KeyedRows rowsOfKeys(db::Connection& c, const QString& select, const QString& key,
                         std::vector<qint64> keys) {
    std::sort(keys.begin(), keys.end());
    if (keys.empty() || std::size_t(keys.back() - keys.front()) >= 4 * keys.size())
        return db::readKeyedRowsByKeys(c, select + key + QStringLiteral(" IN (?)"), keys);
    return db::KeyedRows(
        c.query(select + key + QStringLiteral(" BETWEEN ? AND ?"), db::Params{keys.front(), keys.back()}));
}

// The products that the items name, read by their keys (the register holds many more).
LookUp productsOf(db::Connection& c, const db::RecordSet& items) {
    return LookUp(db::readKeyedRowsByKeys(
        c, QStringLiteral("SELECT CODPROD, NOME_PRODUTO, CODIGO FROM sis_produto WHERE CODPROD IN (?)"),
        db::distinctKeys(items, itProduct), true));
}

}  // namespace

std::optional<DateCondition> dateCondition(const QString& field, const QString& granularity,
                                           const QString& single, const QString& start, const QString& end) {
    DateCondition c;
    if (field == QLatin1String("Data LDF"))
        c.onLdf = true;
    else if (field != QLatin1String("Data DF"))
        return std::nullopt;
    if (granularity == QLatin1String("DIA/MES/ANO")) {
        if (single.isEmpty() || single == kEmptyDay) return std::nullopt;
        const std::optional<QDate> d = day(single);
        if (!d) c.matchesNothing = true;
        c.from = d;
        c.to = d;
    } else if (granularity == QLatin1String("MES/ANO")) {
        if (single.isEmpty() || single == kEmptyMonth) return std::nullopt;
        const std::optional<QDate> d = day(QStringLiteral("01/") + single);
        if (!d) {
            c.matchesNothing = true;
        } else {
            c.from = d;
            c.to = d->addMonths(1).addDays(-1);
        }
    } else if (granularity == QLatin1String("PERIODO")) {
        // An empty bound leaves that end of the period open.
        for (auto [text, bound] : {std::pair{start, &c.from}, std::pair{end, &c.to}}) {
            if (text.isEmpty() || text == kEmptyDay) continue;
            *bound = day(text);
            if (!*bound) c.matchesNothing = true;
        }
    } else {
        return std::nullopt;
    }
    return c;
}

MovementFilter::Order orderOf(const QString& text) {
    if (text == QLatin1String("Nr Fiscal")) return MovementFilter::Order::NrFiscal;
    if (text == QStringLiteral("Razão Social")) return MovementFilter::Order::RazaoSocial;
    if (text == QLatin1String("Nr Nota Fiscal")) return MovementFilter::Order::NrNotaFiscal;
    return MovementFilter::Order::None;
}

db::RecordSet searchMovements(db::Connection& veldrano, const MovementFilter& filter) {
    Snapshot snapshot(veldrano);
    const MovementLookUps l(veldrano);
    const db::RecordSet m = movements(veldrano, filter, false);
    snapshot.commit();
    db::RecordSet out(listColumns(m, l));
    out.reserve(std::size_t(m.size()));
    for (int r = 0; r < m.size(); ++r) {
        copyMovement(out, m, r, l);
        out.endRow();
    }
    return out;
}

db::RecordSet searchMovementItems(db::Connection& veldrano, const MovementFilter& filter) {
    Snapshot snapshot(veldrano);
    const MovementLookUps l(veldrano);
    const db::RecordSet m = movements(veldrano, filter, true);
    // The movements' items by the movements' keys, and the items' live book lines by the items'
    // (an item may have several, summed below), each read on its own and joined here: the join on
    // the server read the movement, its document, the item and its book lines again for every item.
    const db::KeyedRows items =
        rowsOfKeys(veldrano,
                   QStringLiteral("SELECT I.nMvEstq, I.IDpMvEstq, I.IDpEstq, I.QTDE, I.IDpRNF, I.CODPROD, "
                                  "I.QTD_ENTROU FROM fiscal_arqsf_mvestq_arqpedido I WHERE "),
                   QStringLiteral("I.nMvEstq"), db::distinctKeys(m, mvKey));
    const db::RecordSet& itemRows = items.rows();
    const db::KeyedRows bookLines = rowsOfKeys(
        veldrano,
        QStringLiteral("SELECT R.IDpRnf, R.vCONTABIL FROM fiscal_arqsf_relnota R WHERE R.SIT_REG = 'E' AND "),
        QStringLiteral("R.IDpRnf"), db::distinctKeys(itemRows, itBookLine));
    // An item not booked yet counts at the value its book line will carry: its vProd.
    const db::KeyedRows documentItems =
        rowsOfKeys(veldrano, QStringLiteral("SELECT D.IDpRnf, D.vProd FROM fiscal_arqlf_relnota D WHERE "),
                   QStringLiteral("D.IDpRnf"), db::distinctKeys(itemRows, itBookLine));
    const LookUp products = productsOf(veldrano, itemRows);
    snapshot.commit();

    QStringList columns = listColumns(m, l);
    columns << l.types.columns().at(2) << QStringLiteral("KIND")
            << itemRows.columns().mid(itFirst, itLast - itFirst) << products.columns().mid(1, 2)
            << bookLines.rows().columns().at(1);
    db::RecordSet out(columns);
    out.reserve(std::size_t(itemRows.size() + m.size()));
    std::vector<int> ofMovement;
    for (int r = 0; r < m.size(); ++r) {
        // Each movement's items by their key; under a product's condition that product's only.
        ofMovement.clear();
        const auto [first, last] = items.matches(key(m, r, mvKey));
        for (const int* it = first; it != last; ++it)
            if (!filter.CODPROD ||
                (!itemRows.isNull(*it, itProduct) && key(itemRows, *it, itProduct) == *filter.CODPROD))
                ofMovement.push_back(*it);
        std::sort(ofMovement.begin(), ofMovement.end(),
                  [&](int a, int b) { return key(itemRows, a, itKey) < key(itemRows, b, itKey); });
        // A movement without items has one row, its item's columns Null (none under a product's
        // condition: the movement read keeps only those that hold it).
        if (ofMovement.empty() && filter.CODPROD) continue;
        // The movement's columns, its type's kind and the kind it answers to (the type's, else its own).
        const auto movement = [&] {
            const int type = copyMovement(out, m, r, l);
            l.types.copy(out, type, 2);
            if (l.types.isNull(type, 2))
                out.appendCellOf(m, r, mvKind);
            else
                l.types.copy(out, type, 2);
        };
        if (ofMovement.empty()) {
            movement();
            for (int c = 0; c < kItemColumns; ++c) out.appendNull();
            out.endRow();
            continue;
        }
        for (const int it : ofMovement) {
            movement();
            for (int c = itFirst; c < itLast; ++c) out.appendCellOf(itemRows, it, c);
            const int product = products.rowOf(itemRows, it, itProduct);
            products.copy(out, product, 1);
            products.copy(out, product, 2);
            auto [line, end] = itemRows.isNull(it, itBookLine)
                                   ? std::pair<const int*, const int*>{nullptr, nullptr}
                                   : bookLines.matches(key(itemRows, it, itBookLine));
            const int unbooked = line == end ? documentItems.firstRowFor(itemRows, it, itBookLine) : -1;
            if (end - line == 1) {
                out.appendCellOf(bookLines.rows(), *line, 1);
            } else if (unbooked >= 0) {
                out.appendCellOf(documentItems.rows(), unbooked, 1);
            } else {
                std::optional<Decimal> sum;
                for (; line != end; ++line)
                    if (const std::optional<Decimal> v = Decimal::fromField(bookLines.rows().field(*line, 1)))
                        sum = sum ? *sum + *v : *v;
                if (sum) {
                    const QByteArray text = sum->toString().toUtf8();
                    out.appendCell(text.constData(), std::size_t(text.size()));
                } else {
                    out.appendNull();
                }
            }
            out.endRow();
        }
    }
    return out;
}

}  // namespace vel::sped::blocks
