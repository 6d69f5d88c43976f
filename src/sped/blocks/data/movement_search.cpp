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

// `itemsOfProduct`: the product's condition keeps that product's items (the item read); else it
// keeps the movements that hold one (the movement reads).
QString conditions(const MovementFilter& f, db::Params& params, bool withKind, bool itemsOfProduct) {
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
        where += itemsOfProduct ? QStringLiteral(" AND I.CODPROD = ?")
                                : QStringLiteral(
                                      " AND EXISTS (SELECT 1 FROM fiscal_arqsf_mvestq_arqpedido X "
                                      "WHERE X.nMvEstq = M.nMvEstq AND X.CODPROD = ?)");
        params.emplace_back(*f.CODPROD);
    }
    addDate(where, params, f.date);
    return where;
}

db::RecordSet movements(db::Connection& c, const MovementFilter& f, bool withKind) {
    db::Params params;
    const QString where = conditions(f, params, withKind, false);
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
enum ItemColumn { itMovement = 0, itKey = 1, itFirst = 1, itProduct = 5, itLast = 7, itValue = 7 };
// The item's columns of an item row: its own, its product's two, its book lines' value.
constexpr int kItemColumns = itLast - itFirst + 3;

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
    // The items of the same movements, in no order (the movements' order costs the server a sort of
    // every item row; the program places them), with their live book lines by a join, not a sum run
    // again for every item: an item with several of them comes once for each, made one row below.
    db::Params params;
    const QString where = conditions(filter, params, true, true);
    const db::RecordSet items = veldrano.query(
        QStringLiteral("SELECT I.nMvEstq, I.IDpMvEstq, I.IDpEstq, I.QTDE, I.IDpRNF, I.CODPROD, I.QTD_ENTROU, "
                       "R.vCONTABIL") +
            kMovementJoins +
            QStringLiteral(" JOIN fiscal_arqsf_mvestq_arqpedido I ON I.nMvEstq = M.nMvEstq "
                           "LEFT JOIN fiscal_arqsf_relnota R ON R.IDpRnf = I.IDpRNF AND R.SIT_REG = 'E'") +
            where,
        params);
    const LookUp products = productsOf(veldrano, items);
    snapshot.commit();

    // Each movement's items by their key; an item's book lines side by side.
    struct Entry {
        qint64 movement, item;
        int row;
        bool operator<(const Entry& o) const {
            return std::tie(movement, item, row) < std::tie(o.movement, o.item, o.row);
        }
    };
    std::vector<Entry> order(std::size_t(items.size()));
    for (int r = 0; r < items.size(); ++r)
        order[std::size_t(r)] = {key(items, r, itMovement), key(items, r, itKey), r};
    std::sort(order.begin(), order.end());
    std::unordered_map<qint64, std::pair<std::size_t, std::size_t>> itemsOf;
    for (std::size_t i = 0; i < order.size();) {
        std::size_t next = i + 1;
        while (next < order.size() && order[next].movement == order[i].movement) ++next;
        itemsOf.emplace(order[i].movement, std::pair{i, next});
        i = next;
    }

    QStringList columns = listColumns(m, l);
    columns << l.types.columns().at(2) << QStringLiteral("KIND")
            << items.columns().mid(itFirst, itLast - itFirst) << products.columns().mid(1, 2)
            << items.columns().at(itValue);
    db::RecordSet out(columns);
    out.reserve(std::size_t(items.size() + m.size()));
    for (int r = 0; r < m.size(); ++r) {
        const auto found = itemsOf.find(key(m, r, mvKey));
        // A movement without items has one row, its item's columns Null (none under a product's
        // condition: the movement read keeps only those that hold it).
        if (found == itemsOf.end() && filter.CODPROD) continue;
        // The movement's columns, its type's kind and the kind it answers to (the type's, else its own).
        const auto movement = [&] {
            const int type = copyMovement(out, m, r, l);
            l.types.copy(out, type, 2);
            if (l.types.isNull(type, 2))
                out.appendCellOf(m, r, mvKind);
            else
                l.types.copy(out, type, 2);
        };
        if (found == itemsOf.end()) {
            movement();
            for (int c = 0; c < kItemColumns; ++c) out.appendNull();
            out.endRow();
            continue;
        }
        const auto [first, last] = found->second;
        for (std::size_t i = first; i < last;) {
            movement();
            const int it = order[i].row;
            for (int c = itFirst; c < itLast; ++c) out.appendCellOf(items, it, c);
            const int product = products.rowOf(items, it, itProduct);
            products.copy(out, product, 1);
            products.copy(out, product, 2);
            std::size_t next = i + 1;
            while (next < last && order[next].item == order[i].item) ++next;
            if (next == i + 1) {
                out.appendCellOf(items, it, itValue);
            } else {
                std::optional<Decimal> sum;
                for (std::size_t j = i; j < next; ++j)
                    if (const std::optional<Decimal> v =
                            Decimal::fromField(items.field(order[j].row, itValue)))
                        sum = sum ? *sum + *v : *v;
                if (sum) {
                    const QByteArray text = sum->toString().toUtf8();
                    out.appendCell(text.constData(), std::size_t(text.size()));
                } else {
                    out.appendNull();
                }
            }
            out.endRow();
            i = next;
        }
    }
    return out;
}

}  // namespace vel::sped::blocks
