#include "support/inventory_shape.h"

#include <QFile>
#include <QSet>
#include <map>

#include "common/db/installation.h"
#include "support/source_tree.h"
#include "support/test_db.h"

namespace vel::test {

QStringList inventoriedDatabases() {
    QStringList out;
    for (const db::InventoryEntry& e : db::programInventory())
        if (!out.contains(e.logical)) out << e.logical;
    return out;
}

void dropSecondaryIndexes(const QStringList& logicals) {
    for (const QString& logical : logicals) {
        const db::RecordSet rs = testDb().query(
            logical,
            QStringLiteral("SELECT DISTINCT TABLE_NAME, INDEX_NAME FROM information_schema.STATISTICS "
                           "WHERE TABLE_SCHEMA = DATABASE() AND INDEX_NAME <> 'PRIMARY'"));
        for (int r = 0; r < rs.size(); ++r)
            testDb().exec(
                logical,
                QStringLiteral("ALTER TABLE `%1` DROP INDEX `%2`").arg(rs.text(r, 0), rs.text(r, 1)));
    }
    db::forgetIndexNames();
}

void keepOnlyTheInventory() {
    for (const QString& logical : inventoriedDatabases()) {
        QFile f(sourcePath(QStringLiteral("db/schema/") + logical.toLower() + QStringLiteral(".sql")));
        f.open(QIODevice::ReadOnly);
        QSet<QString> defined;
        for (const QString& t : db::parseSchema(QString::fromUtf8(f.readAll()))) defined.insert(t.toLower());
        std::map<QString, QSet<QString>> kept;  // table -> columns, lower case
        for (const db::InventoryEntry& e : db::programInventory())
            if (e.logical == logical) {
                QSet<QString>& columns = kept[e.table.toLower()];
                if (!e.column.isEmpty()) columns.insert(e.column.toLower());
            }
        for (const db::ProgramAddition& a : db::programAdditions())
            if (a.logical == logical) {
                QSet<QString>& columns = kept[a.table.toLower()];
                if (a.kind == db::ProgramAddition::Kind::Table)
                    columns.insert(QStringLiteral("*"));
                else if (a.kind == db::ProgramAddition::Kind::Column)
                    columns.insert(a.name.toLower());
            }
        const db::RecordSet tables = testDb().query(
            logical, QStringLiteral(
                         "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
        for (int r = 0; r < tables.size(); ++r) {
            const QString table = tables.text(r, 0);
            if (!defined.contains(table.toLower())) continue;
            const auto k = kept.find(table.toLower());
            if (k == kept.end()) {
                testDb().exec(logical, QStringLiteral("DROP TABLE `%1`").arg(table));
                continue;
            }
            if (k->second.contains(QStringLiteral("*"))) continue;
            // A column of the primary key stays: it is what the other application made the table by.
            const db::RecordSet cols = testDb().query(
                logical,
                QStringLiteral(
                    "SELECT C.COLUMN_NAME, C.COLUMN_KEY FROM information_schema.COLUMNS C WHERE "
                    "C.TABLE_SCHEMA = DATABASE() AND C.TABLE_NAME = ? ORDER BY C.ORDINAL_POSITION"),
                {table});
            QStringList drops;
            for (int c = 0; c < cols.size(); ++c)
                if (!k->second.contains(cols.text(c, 0).toLower()) && cols.text(c, 1) != QLatin1String("PRI"))
                    drops << QStringLiteral("DROP COLUMN `%1`").arg(cols.text(c, 0));
            if (drops.size() == cols.size()) drops.removeFirst();  // a table keeps one column at least
            if (!drops.isEmpty())
                testDb().exec(
                    logical,
                    QStringLiteral("ALTER TABLE `%1` %2").arg(table, drops.join(QStringLiteral(", "))));
        }
    }
}

}  // namespace vel::test
