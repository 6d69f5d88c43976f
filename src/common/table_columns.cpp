#include "common/table_columns.h"

#include <QSet>

namespace vel {

Check checkTableColumns(db::Connection& c, const QString& table, const QStringList& columns) {
    if (columns.isEmpty()) return std::nullopt;
    QString bare = table;
    if (bare.startsWith(QLatin1Char('`')) && bare.endsWith(QLatin1Char('`')))
        bare = bare.mid(1, bare.size() - 2);
    const db::RecordSet rs =
        c.query(QStringLiteral(
                    "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                    "LOWER(TABLE_NAME) = LOWER(?)"),
                {bare});
    if (rs.empty()) return std::nullopt;
    QSet<QString> held;
    for (int r = 0; r < rs.size(); ++r) held.insert(rs.text(r, 0).toUpper());
    for (const QString& column : columns)
        if (!held.contains(column.toUpper()))
            return Refusal{QStringLiteral("A TABELA %1 NÃO TEM A COLUNA %2 - NADA FOI ALTERADO, INFORME AO "
                                          "SUPERVISOR DO SISTEMA")
                               .arg(bare, column),
                           QStringLiteral("ATENÇÃO"), Icon::Exclamation};
    return std::nullopt;
}

}  // namespace vel
