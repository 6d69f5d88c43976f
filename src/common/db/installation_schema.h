#pragma once

// The program's definitions as the schema files compiled in give them, and its lists of additions
// and of what its statements read: what the parts of the installation check share.
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vel::db::installation_detail {

// What one CREATE TABLE of a schema file defines.
struct TableDefinition {
    QString name;  // as the schema file spells it
    QString statement;
    QStringList columns;            // in the table's order
    QHash<QString, QString> types;  // lower-case name -> the column's definition ("`NOME` VARCHAR(100)")
    QHash<QString, QString> keys;   // lower-case index name -> its definition ("KEY ix (a, b)")
    QStringList primary;            // the primary key's columns, lower case
    QString charset = QStringLiteral("utf8mb4");  // the table's character set
};

// A column's definition in the terms the server's catalogue gives it.
struct ColumnShape {
    QString type;  // as COLUMN_TYPE spells it: "varchar(100)", "decimal(24,6)", "int(11)"
    bool nullable = true;
    std::optional<QString> defaultValue;  // the literal's text, unquoted; a number without trailing zeros
    bool autoIncrement = false;
    bool generated = false;

    bool operator==(const ColumnShape&) const = default;
    QString text() const {
        QString t = type.toUpper();
        if (generated) return t + QStringLiteral(" (CALCULADA)");
        t += nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
        if (defaultValue) t += QStringLiteral(" DEFAULT '%1'").arg(*defaultValue);
        if (autoIncrement) t += QStringLiteral(" AUTO_INCREMENT");
        return t;
    }
};

QString unquoted(QString name);
// A column's item split into its name (a quoted name may hold a blank) and the rest.
std::pair<QString, QString> nameAndRest(const QString& item);
// The columns inside an index's parentheses, lower case, a prefix length kept ("nome(10)").
QStringList indexColumns(const QString& definition);
// A default's text as the catalogue compares it: a decimal without trailing zeros.
QString canonicalDefault(QString v);
ColumnShape shapeOfDefinition(const QString& item);

// The tables of a logical database's schema file by lower-case name, and one of them (throws
// std::logic_error when the file does not define it).
const std::map<QString, TableDefinition>& tablesOf(const QString& logical);
const TableDefinition& definition(const QString& logical, const QString& table);

QString lower(const QString& s);
// The database the program owns: each of its tables is the program's, compared and mended whole.
bool ownedWhole(const QString& logical);

struct TableAdditions {
    const char* logical;
    const char* table;
    bool wholeTable;      // the program's own table
    QStringList columns;  // the columns it adds to a table of the installation's
    QStringList indexes;  // the indexes it adds
};
// What the program adds, table by table.
const std::vector<TableAdditions>& additionsByTable();

// Which works read a table, and of its columns those named (none named: all of the row's).
struct WorkReads {
    unsigned works;
    QStringList columns;
};
struct InventoryTable {
    const char* logical;
    const char* table;
    QStringList columns;
    std::vector<WorkReads> reads;
};
// What the program's statements read of the other applications' tables, table by table.
const std::vector<InventoryTable>& inventoryByTable();

}  // namespace vel::db::installation_detail
