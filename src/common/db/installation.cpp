#include "common/db/installation.h"

#include <QHash>
#include <QSet>
#include <map>
#include <stdexcept>

namespace vel::db {

namespace {

// The schema files as compiled in: {"veldrano_sped", "CREATE TABLE ..."}.
struct SchemaFile {
    const char* name;
    const char* text;
};
const SchemaFile kSchemaFiles[] = {
#include "schema_files.inc"
};

// What one CREATE TABLE of a schema file defines.
struct TableDefinition {
    QString statement;
    QStringList columns;            // in the table's order
    QHash<QString, QString> types;  // lower-case name -> the column's definition line
    QHash<QString, QString> keys;   // lower-case index name -> its definition ("KEY ix (a, b)")
};

QString unquoted(QString name) {
    return name.remove(QLatin1Char('`'));
}

// The tables of a schema file by lower-case name. The files are ours and regular: one column or
// key a line, the statement closed by a line that starts with ")".
std::map<QString, TableDefinition> parse(const QString& text) {
    std::map<QString, TableDefinition> tables;
    TableDefinition* current = nullptr;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--")) || line.isEmpty()) continue;
        if (line.startsWith(QLatin1String("CREATE TABLE "), Qt::CaseInsensitive)) {
            const QString name = unquoted(line.mid(13).section(QLatin1Char(' '), 0, 0)).toLower();
            current = &tables[name];
            current->statement = raw + QLatin1Char('\n');
            continue;
        }
        if (!current) continue;
        current->statement += raw + QLatin1Char('\n');
        if (line.startsWith(QLatin1Char(')'))) {
            current->statement = current->statement.trimmed();
            if (current->statement.endsWith(QLatin1Char(';'))) current->statement.chop(1);
            current = nullptr;
            continue;
        }
        QString item = line;
        if (item.endsWith(QLatin1Char(','))) item.chop(1);
        const QString first = item.section(QLatin1Char(' '), 0, 0).toUpper();
        if (first == QLatin1String("PRIMARY") || first == QLatin1String("CONSTRAINT") ||
            first == QLatin1String("FOREIGN"))
            continue;
        if (first == QLatin1String("KEY") || first == QLatin1String("INDEX") ||
            first == QLatin1String("UNIQUE")) {
            const int at = first == QLatin1String("UNIQUE") ? 2 : 1;
            current->keys.insert(unquoted(item.section(QLatin1Char(' '), at, at)).toLower(), item);
            continue;
        }
        const QString column = unquoted(item.section(QLatin1Char(' '), 0, 0));
        current->columns << column;
        current->types.insert(column.toLower(), item);
    }
    return tables;
}

const TableDefinition& definition(const QString& logical, const QString& table) {
    static const auto files = [] {
        std::map<QString, std::map<QString, TableDefinition>> all;
        for (const SchemaFile& f : kSchemaFiles)
            all[QString::fromLatin1(f.name)] = parse(QString::fromUtf8(f.text));
        return all;
    }();
    const auto file = files.find(logical.toLower());
    if (file != files.end()) {
        const auto t = file->second.find(table.toLower());
        if (t != file->second.end()) return t->second;
    }
    throw std::logic_error(("no definition of " + logical + "." + table).toStdString());
}

using Kind = ProgramAddition::Kind;

struct TableAdditions {
    const char* logical;
    const char* table;
    bool wholeTable;      // the program's own table
    QStringList columns;  // the columns it adds to a table of the installation's
    QStringList indexes;  // the indexes it adds
};

// What the program adds, table by table.
const std::vector<TableAdditions>& additionsByTable() {
    static const std::vector<TableAdditions> list = {
#include "installation_additions.inc"
    };
    return list;
}

QString lower(const QString& s) {
    return s.toLower();
}

}  // namespace

QString ProgramAddition::describe() const {
    switch (kind) {
        case Kind::Table:
            return QStringLiteral("tabela %1").arg(table);
        case Kind::Column:
            return QStringLiteral("coluna %1.%2").arg(table, name);
        case Kind::Index:
            return QStringLiteral("índice %1 de %2").arg(name, table);
    }
    return {};
}

const std::vector<ProgramAddition>& programAdditions() {
    static const std::vector<ProgramAddition> all = [] {
        std::vector<ProgramAddition> out;
        for (const TableAdditions& t : additionsByTable()) {
            const QString logical = QString::fromLatin1(t.logical);
            const QString table = QString::fromLatin1(t.table);
            const TableDefinition& def = definition(logical, table);  // every name is defined once
            if (t.wholeTable) out.push_back({Kind::Table, logical, table, {}});
            for (const QString& c : t.columns) {
                if (!def.types.contains(lower(c)))
                    throw std::logic_error(("no column " + table + "." + c).toStdString());
                out.push_back({Kind::Column, logical, table, c});
            }
            for (const QString& k : t.indexes) {
                if (!def.keys.contains(lower(k)))
                    throw std::logic_error(("no index " + table + "." + k).toStdString());
                out.push_back({Kind::Index, logical, table, k});
            }
        }
        return out;
    }();
    return all;
}

QString installationCommand() {
    return QStringLiteral("veldrano18-instalar");
}

std::vector<ProgramAddition> missingAdditions(Connection& c, const QString& logical) {
    QSet<QString> tables;
    QSet<QString> columns;  // "table.column"
    QSet<QString> indexes;  // "table.index"
    const RecordSet t =
        c.query(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                               "WHERE TABLE_SCHEMA = DATABASE()"));
    for (int r = 0; r < t.size(); ++r) tables.insert(t.text(r, 0).toLower());
    const RecordSet cols =
        c.query(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS "
                               "WHERE TABLE_SCHEMA = DATABASE()"));
    for (int r = 0; r < cols.size(); ++r)
        columns.insert(cols.text(r, 0).toLower() + QLatin1Char('.') + cols.text(r, 1).toLower());
    const RecordSet keys =
        c.query(QStringLiteral("SELECT DISTINCT TABLE_NAME, INDEX_NAME FROM information_schema.STATISTICS "
                               "WHERE TABLE_SCHEMA = DATABASE()"));
    for (int r = 0; r < keys.size(); ++r)
        indexes.insert(keys.text(r, 0).toLower() + QLatin1Char('.') + keys.text(r, 1).toLower());

    std::vector<ProgramAddition> missing;
    for (const ProgramAddition& a : programAdditions()) {
        if (a.logical.compare(logical, Qt::CaseInsensitive) != 0) continue;
        const QString table = a.table.toLower();
        const QString item = table + QLatin1Char('.') + a.name.toLower();
        const bool present = a.kind == Kind::Table    ? tables.contains(table)
                             : a.kind == Kind::Column ? columns.contains(item)
                                                      : indexes.contains(item);
        if (!present) missing.push_back(a);
    }
    return missing;
}

QStringList installAdditions(Connection& c, const QString& logical) {
    const std::vector<ProgramAddition> missing = missingAdditions(c, logical);
    // One statement a table: its creation, or its added columns (each after the column the
    // definition puts before it, so the table reads as the program's schema has it) and indexes.
    std::vector<QString> order;
    std::map<QString, QStringList> clauses;
    std::map<QString, QString> creations;
    for (const ProgramAddition& a : missing) {
        const TableDefinition& def = definition(a.logical, a.table);
        const QString key = a.table.toLower();
        if (!clauses.count(key) && !creations.count(key)) order.push_back(key);
        if (a.kind == Kind::Table) {
            creations[key] = def.statement;
            continue;
        }
        if (creations.count(key)) continue;  // a new table comes with its columns and indexes
        if (a.kind == Kind::Column) {
            const int at = int(def.columns.indexOf(a.name));
            QString clause = QStringLiteral("ADD COLUMN ") + def.types.value(lower(a.name));
            clause += at > 0 ? QStringLiteral(" AFTER %1").arg(quoteIdentifier(def.columns.at(at - 1)))
                             : QStringLiteral(" FIRST");
            clauses[key] << clause;
        } else {
            clauses[key] << QStringLiteral("ADD ") + def.keys.value(lower(a.name));
        }
    }
    QStringList run;
    for (const QString& key : order) {
        QString statement;
        if (creations.count(key)) {
            statement = creations[key];
        } else {
            const ProgramAddition* any = nullptr;
            for (const ProgramAddition& a : missing)
                if (a.table.toLower() == key) any = &a;
            statement = QStringLiteral("ALTER TABLE %1 %2")
                            .arg(quoteIdentifier(any->table), clauses[key].join(QStringLiteral(", ")));
        }
        c.execute(statement);
        run << statement;
    }
    return run;
}

Check installationCheck(const std::vector<InstalledDatabase>& databases) {
    // Every missing addition is listed, under its database.
    ItemList lines;
    lines.caption = QStringLiteral("BANCO DE DADOS: O QUE FALTA");
    for (const InstalledDatabase& d : databases) {
        const std::vector<ProgramAddition> missing = missingAdditions(*d.connection, d.logical);
        const QString database = QStringLiteral("%1 (%2)").arg(d.logical, d.connection->settings().database);
        for (const ProgramAddition& a : missing)
            lines.add(database, database + QStringLiteral(": ") + a.describe());
    }
    if (lines.empty()) return std::nullopt;
    return Refusal{
        QStringLiteral("OS BANCOS DE DADOS DESTA INSTALAÇÃO AINDA NÃO TÊM AS TABELAS, COLUNAS E ÍNDICES QUE "
                       "O PROGRAMA ACRESCENTA.\n\nO ADMINISTRADOR DO SISTEMA DEVE EXECUTAR O COMANDO "
                       "%1 (VEJA NO README A SEÇÃO \"Installing on an installation's databases\"). "
                       "NADA FOI ALTERADO.")
            .arg(installationCommand()),
        QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"), Icon::Critical, std::move(lines)};
}

}  // namespace vel::db
