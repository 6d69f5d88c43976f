#include "sped/blocks/data/movement_search.h"

#include <QRegularExpression>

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
    return veldrano.query(
        QStringLiteral("SELECT ") + kColumns +
            QStringLiteral(
                ", T.MvEstq, COALESCE(T.MvEstq, M.MvEstq) AS KIND, I.IDpMvEstq, I.IDpEstq, I.QTDE, "
                "I.IDpRNF, I.CODPROD, "
                "I.QTD_ENTROU, P.NOME_PRODUTO, P.CODIGO, "
                "(SELECT SUM(R.vCONTABIL) FROM fiscal_arqsf_relnota R WHERE R.IDpRnf = I.IDpRNF "
                "AND R.SIT_REG = 'E') AS vCONTABIL") +
            kJoins +
            QStringLiteral(" LEFT JOIN fiscal_arqsf_mvestq_arqpedido I ON I.nMvEstq = M.nMvEstq "
                           "LEFT JOIN sis_produto P ON P.CODPROD = I.CODPROD") +
            where + orderClause(filter.order) + QStringLiteral(", I.IDpMvEstq"),
        params);
}

}  // namespace vel::sped::blocks
