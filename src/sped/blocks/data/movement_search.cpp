#include "sped/blocks/data/movement_search.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/decimal.h"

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

const QString kColumns = QStringLiteral(
    "M.nMvEstq, M.IDtMvEstq, M.nAEF, M.NR_FISCAL, M.DT_LDF, M.NR_DF, M.DT_DF, M.PARTICIPANTE, M.DT_EM, "
    "M.HR_EM, T.TIPO_MOVE, F.TLDF, F.CRS, F.tpNF, F.IDF_EM, F.IDmDF, A.AAMM");
const QString kJoins = QStringLiteral(
    " FROM fiscal_arqsf_mvestq M LEFT JOIN fiscal_arqsf_mvestq_idtipo T ON T.IDtMvEstq = M.IDtMvEstq "
    "LEFT JOIN fiscal_arqlf F ON F.NR_FISCAL = M.NR_FISCAL LEFT JOIN fiscal_arqsf_aef A ON A.nAEF = M.nAEF");

QString conditions(const MovementFilter& f, db::Params& params, bool withKind) {
    QString where = QStringLiteral(" WHERE M.SIT_REG = 'E'");
    if (withKind && f.MvEstq) {
        where += QStringLiteral(" AND T.MvEstq = ?");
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
        where += withKind ? QStringLiteral(" AND I.CODPROD = ?")
                          : QStringLiteral(
                                " AND EXISTS (SELECT 1 FROM fiscal_arqsf_mvestq_arqpedido X "
                                "WHERE X.nMvEstq = M.nMvEstq AND X.CODPROD = ?)");
        params.emplace_back(*f.CODPROD);
    }
    addDate(where, params, f.date);
    return where;
}

// The item rows as the grids take them, from the rows the server gave in the chosen order of the
// movements: each movement's items by their key (the key orders them on the server only at the
// cost of a temporary table of every row), and an item with several live book lines one row with
// the sum of their values, Null when none has one.
db::RecordSet itemsInOrder(db::RecordSet rs) {
    const int movement = rs.columnIndex(QStringLiteral("nMvEstq"));
    const int item = rs.columnIndex(QStringLiteral("IDpMvEstq"));
    const int value = rs.columnIndex(QStringLiteral("vCONTABIL"));
    // A movement without items has one row, whose item key is Null.
    std::vector<qint64> keys(static_cast<std::size_t>(rs.size()));
    for (int r = 0; r < rs.size(); ++r)
        keys[std::size_t(r)] = rs.isNull(r, item) ? 0 : rs.field(r, item)->toLongLong();
    std::vector<int> order(static_cast<std::size_t>(rs.size()));
    for (int r = 0; r < rs.size(); ++r) order[std::size_t(r)] = r;
    bool as = true;
    for (int from = 0; from < rs.size();) {
        int to = from + 1;
        while (to < rs.size() && rs.field(to, movement) == rs.field(from, movement)) ++to;
        const auto first = order.begin() + from;
        const auto last = order.begin() + to;
        const auto byKey = [&](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; };
        if (!std::is_sorted(first, last, byKey)) {
            std::stable_sort(first, last, byKey);
            as = false;
        }
        for (auto it = first + 1; it < last && as; ++it)
            as = keys[std::size_t(*it)] != keys[std::size_t(*(it - 1))];
        from = to;
    }
    if (as) return rs;
    db::RecordSet out(rs.columns());
    for (std::size_t i = 0; i < order.size();) {
        const int r = order[i];
        std::optional<Decimal> sum = Decimal::fromField(rs.field(r, value));
        std::size_t next = i + 1;
        for (; next < order.size() && !rs.isNull(r, item) &&
               rs.field(order[next], movement) == rs.field(r, movement) &&
               keys[std::size_t(order[next])] == keys[std::size_t(r)];
             ++next)
            if (const std::optional<Decimal> v = Decimal::fromField(rs.field(order[next], value)))
                sum = sum ? *sum + *v : *v;
        std::vector<db::RecordSet::Field> row;
        row.reserve(static_cast<std::size_t>(rs.columns().size()));
        for (int c = 0; c < rs.columns().size(); ++c)
            row.push_back(c != value || next == i + 1 ? rs.field(r, c)
                          : sum                       ? db::RecordSet::Field(sum->toString())
                                                      : std::nullopt);
        out.appendRow(std::move(row));
        i = next;
    }
    return out;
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
    db::Params params;
    const QString where = conditions(filter, params, false);
    return veldrano.query(QStringLiteral("SELECT ") + kColumns + kJoins + where + orderClause(filter.order),
                          params);
}

db::RecordSet searchMovementItems(db::Connection& veldrano, const MovementFilter& filter) {
    db::Params params;
    const QString where = conditions(filter, params, true);
    // The item's live book lines by a join, not a sum run again for every item: an item with
    // several of them comes once for each, and itemsInOrder makes them one row again.
    return itemsInOrder(veldrano.query(
        QStringLiteral("SELECT ") + kColumns +
            QStringLiteral(
                ", T.MvEstq, COALESCE(T.MvEstq, M.MvEstq) AS KIND, I.IDpMvEstq, I.IDpEstq, I.QTDE, "
                "I.IDpRNF, I.CODPROD, I.QTD_ENTROU, P.NOME_PRODUTO, P.CODIGO, R.vCONTABIL") +
            kJoins +
            QStringLiteral(" LEFT JOIN fiscal_arqsf_mvestq_arqpedido I ON I.nMvEstq = M.nMvEstq "
                           "LEFT JOIN sis_produto P ON P.CODPROD = I.CODPROD "
                           "LEFT JOIN fiscal_arqsf_relnota R ON R.IDpRnf = I.IDpRNF AND R.SIT_REG = 'E'") +
            where + orderClause(filter.order),
        params));
}

}  // namespace vel::sped::blocks
