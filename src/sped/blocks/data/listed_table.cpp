#include "sped/blocks/data/listed_table.h"

#include <QRegularExpression>

#include "common/table_columns.h"

namespace vel::sped::blocks {

namespace {

QString whereKeys(const TableList& list) {
    QString where = QStringLiteral(" WHERE SIT_REG = 'E'");
    for (const QString& k : list.keyColumns)
        where += QStringLiteral(" AND ") + db::quoteIdentifier(k) + " = ?";
    return where;
}

bool plainAscii(const QString& name) {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]{1,64}")));
    return re.match(name).hasMatch();
}

}  // namespace

const TableList& stockTableList() {
    static const TableList l{QStringLiteral("fiscal_arqsf_arqestqescr"),
                             QStringLiteral("NOMETAB_ESTQESCR"),
                             {QStringLiteral("nAEF")}};
    return l;
}

const TableList& inventoryTableList() {
    static const TableList l{QStringLiteral("fiscal_arqsf_arqivtario"),
                             QStringLiteral("NOMETAB_IVTARIO"),
                             {QStringLiteral("ANO"), QStringLiteral("MES")}};
    return l;
}

QStringList listedTables(db::Connection& c, const TableList& list, const db::Params& keys) {
    const QString column = db::quoteIdentifier(list.nameColumn);
    const db::RecordSet rs = c.query(QStringLiteral("SELECT ") + column + QStringLiteral(" AS n FROM ") +
                                         db::quoteIdentifier(list.table) + whereKeys(list),
                                     keys);
    QStringList out;
    for (int r = 0; r < rs.size(); ++r)
        if (const auto& f = rs.field(r, 0)) out << *f;
    return out;
}

Outcome<QString> listedTable(db::Connection& c, const TableList& list, const db::Params& keys,
                             const QString& chosen, const Refusal& refusal, const QStringList& columns) {
    if (chosen.isEmpty() || !plainAscii(chosen)) return refusal;
    db::Params params = keys;
    params.emplace_back(chosen);
    const QString column = db::quoteIdentifier(list.nameColumn);
    const db::RecordSet rs = c.query(QStringLiteral("SELECT ") + column + QStringLiteral(" AS n FROM ") +
                                         db::quoteIdentifier(list.table) + whereKeys(list) +
                                         QStringLiteral(" AND ") + column + QStringLiteral(" = ? LIMIT 1"),
                                     params);
    if (rs.empty() || !rs.field(0, 0) || !plainAscii(*rs.field(0, 0))) return refusal;
    if (const Check lacking = checkTableColumns(c, *rs.field(0, 0), columns)) return *lacking;
    return db::quoteIdentifier(*rs.field(0, 0));
}

}  // namespace vel::sped::blocks
