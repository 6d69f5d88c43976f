// The comparison of an installation's databases with what the program needs of them, and the
// step that brings to them what the program adds.
#include "common/db/installation.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "common/db/database.h"
#include "common/db/installation_schema.h"

namespace vel::db {

using namespace installation_detail;

namespace {

// What the catalogue holds of one database: its tables, columns and indexes, by lower-case name.
struct InstalledIndex {
    QStringList columns;  // lower case, in the index's order, a prefix length kept
    bool unique = false;
};
struct InstalledTable {
    QString engine;
    std::map<QString, QString> charsets;  // the text columns' character sets, by lower-case name
    std::map<QString, ColumnShape> columns;
    QStringList order;  // the columns' names as the server spells them, in the table's order
    std::map<QString, InstalledIndex> indexes;
};
std::map<QString, InstalledTable> catalogue(Connection& c) {
    std::map<QString, InstalledTable> out;
    const RecordSet t = c.query(QStringLiteral(
        "SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
    for (int r = 0; r < t.size(); ++r) out[t.text(r, 0).toLower()].engine = t.text(r, 1);
    const RecordSet cols = c.query(QStringLiteral(
        "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, "
        "IS_GENERATED, CHARACTER_SET_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
        "DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION"));
    for (int r = 0; r < cols.size(); ++r) {
        ColumnShape s;
        s.type = cols.text(r, 2).toLower();
        s.nullable = cols.text(r, 3) == QLatin1String("YES");
        s.autoIncrement = cols.text(r, 5).contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
        s.generated = cols.text(r, 6) == QLatin1String("ALWAYS");
        if (!cols.isNull(r, 4) && cols.text(r, 4) != QLatin1String("NULL") && !s.generated) {
            QString v = cols.text(r, 4);
            if (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')) && v.size() >= 2)
                v = v.mid(1, v.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            s.defaultValue = canonicalDefault(v);
        }
        InstalledTable& table = out[cols.text(r, 0).toLower()];
        table.columns[cols.text(r, 1).toLower()] = s;
        if (!cols.isNull(r, 7)) table.charsets[cols.text(r, 1).toLower()] = cols.text(r, 7).toLower();
        table.order << cols.text(r, 1);
    }
    const RecordSet keys =
        c.query(QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, COLUMN_NAME, SUB_PART, NON_UNIQUE FROM "
                               "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                               "ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"));
    for (int r = 0; r < keys.size(); ++r) {
        InstalledIndex& ix = out[keys.text(r, 0).toLower()].indexes[keys.text(r, 1).toLower()];
        QString column = keys.text(r, 2).toLower();
        if (!keys.isNull(r, 3)) column += QStringLiteral("(%1)").arg(keys.text(r, 3));
        ix.columns << column;
        ix.unique = keys.text(r, 4) == QLatin1String("0");
    }
    return out;
}

// How an installed type stands to the program's: the same, one that holds every value of the
// program's (wider), one the program's holds every value of and a change brings to it without
// altering a value (narrower), or another kind.
enum class TypeRelation { Same, Wider, Narrower, Other };

struct TypeParts {
    QString family;  // "int", "decimal", "text", or the type itself
    int rank = 0;    // integers: the size's rank; texts: the length
    int precision = 0;
    int scale = 0;
    bool isUnsigned = false;
    bool fixed = false;  // CHAR
};
TypeParts partsOf(const QString& type) {
    static const QRegularExpression re(QStringLiteral("^([a-z]+)(?:\\((\\d+)(?:,(\\d+))?\\))?( unsigned)?"));
    const QRegularExpressionMatch m = re.match(type);
    TypeParts p;
    const QString base = m.captured(1);
    static const QHash<QString, int> ints = {{QStringLiteral("tinyint"), 1},
                                             {QStringLiteral("smallint"), 2},
                                             {QStringLiteral("mediumint"), 3},
                                             {QStringLiteral("int"), 4},
                                             {QStringLiteral("bigint"), 5}};
    static const QHash<QString, int> texts = {{QStringLiteral("tinytext"), 255},
                                              {QStringLiteral("text"), 65535},
                                              {QStringLiteral("mediumtext"), 16777215},
                                              {QStringLiteral("longtext"), 2147483647}};
    p.isUnsigned = !m.captured(4).isEmpty();
    if (ints.contains(base)) {
        p.family = QStringLiteral("int");
        p.rank = ints.value(base);
    } else if (base == QLatin1String("decimal")) {
        p.family = base;
        p.precision = m.captured(2).toInt();
        p.scale = m.captured(3).toInt();
    } else if (base == QLatin1String("varchar") || base == QLatin1String("char")) {
        p.family = QStringLiteral("text");
        p.rank = m.captured(2).toInt();
        p.fixed = base == QLatin1String("char");
    } else if (texts.contains(base)) {
        p.family = QStringLiteral("text");
        p.rank = texts.value(base);
    } else {
        p.family = type;
    }
    return p;
}

TypeRelation relation(const QString& found, const QString& wanted) {
    if (found == wanted) return TypeRelation::Same;
    const TypeParts f = partsOf(found), w = partsOf(wanted);
    if (f.family != w.family || f.isUnsigned != w.isUnsigned) return TypeRelation::Other;
    if (f.family == QLatin1String("int"))
        return f.rank == w.rank  ? TypeRelation::Same  // another display width only
               : f.rank > w.rank ? TypeRelation::Wider
                                 : TypeRelation::Narrower;
    if (f.family == QLatin1String("decimal")) {
        // Fewer decimals cut amounts; the change to more is made by the server only where every
        // stored amount fits (strict mode).
        if (f.scale < w.scale) return TypeRelation::Narrower;
        return f.scale >= w.scale && f.precision - f.scale >= w.precision - w.scale ? TypeRelation::Wider
                                                                                    : TypeRelation::Other;
    }
    if (f.family == QLatin1String("text")) {
        // CHAR pads what VARCHAR keeps as it is: only CHAR to a text as long or longer widens.
        if (f.fixed != w.fixed)
            return f.fixed && w.rank >= f.rank ? TypeRelation::Narrower : TypeRelation::Other;
        return f.rank >= w.rank ? TypeRelation::Wider : TypeRelation::Narrower;
    }
    return TypeRelation::Other;
}

using Diff = InstallationDifference::Kind;

}  // namespace

QString InstallationDifference::describe() const {
    switch (kind) {
        // The program's own additions are the step's to bring; another application's, its own.
        case Diff::MissingTable:
            return QStringLiteral("tabela %1, que o comando %2 traz").arg(table, installationCommand());
        case Diff::MissingColumn:
            return QStringLiteral("coluna %1.%2, que o comando %3 traz")
                .arg(table, name, installationCommand());
        case Diff::MissingIndex:
            return QStringLiteral("índice %1 de %2, que o comando %3 traz")
                .arg(name, table, installationCommand());
        case Diff::ColumnShape:
            return QStringLiteral("coluna %1.%2 é %3; o programa a define %4")
                .arg(table, name, found, wanted);
        case Diff::IndexShape:
            return QStringLiteral("índice %1 de %2 está em %3; o programa o define em %4")
                .arg(name, table, found, wanted);
        case Diff::ForeignColumn:
            return name.isEmpty()
                       ? QStringLiteral("tabela %1, que a aplicação que a mantém deve trazer").arg(table)
                       : QStringLiteral(
                             "coluna %1.%2 (%3), que a aplicação que mantém a tabela deve "
                             "trazer")
                             .arg(table, name, wanted);
        case Diff::TableEngine:
            return QStringLiteral(
                       "tabela %1 é %2; o programa precisa de InnoDB (o que uma falha deixa gravado numa "
                       "tabela de outro tipo não se desfaz)")
                .arg(table, found);
        case Diff::ColumnCharset:
            return QStringLiteral("coluna %1.%2 está no conjunto de caracteres %3; o programa a define em %4")
                .arg(table, name, found, wanted);
        case Diff::UnknownNotNull:
            return QStringLiteral(
                       "coluna %1.%2 (%3), que o programa não conhece, é NOT NULL sem valor padrão: "
                       "dê-lhe um valor padrão ou aceite NULL")
                .arg(table, name, found);
    }
    return {};
}

namespace {

QString columnList(const QStringList& columns, bool unique) {
    return (unique ? QStringLiteral("UNIQUE (") : QStringLiteral("(")) + columns.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

struct Scope {
    const TableDefinition* def = nullptr;
    bool whole = false;
    QStringList columns;  // the program's additions to another application's table
    QStringList indexes;
    QStringList read;  // the columns of another application's that the program's statements name
    bool inventoried = false;
};

std::vector<InstallationDifference> differences(const std::map<QString, InstalledTable>& installed,
                                                const QString& logical) {
    const bool owned = ownedWhole(logical);
    std::vector<Scope> scopes;
    QSet<QString> scoped;
    for (const TableAdditions& t : additionsByTable()) {
        if (logical.compare(QLatin1String(t.logical), Qt::CaseInsensitive) != 0) continue;
        const TableDefinition& def = definition(logical, QString::fromLatin1(t.table));
        scopes.push_back({&def, t.wholeTable || owned, t.columns, t.indexes, {}, false});
        scoped.insert(def.name.toLower());
    }
    // The other tables: the staging tables, whole; another application's, for the columns the
    // program's statements name, and nothing else of them.
    if (owned) {
        for (const auto& [name, def] : tablesOf(logical))
            if (!scoped.contains(name)) scopes.push_back({&def, true, {}, {}, {}, false});
    }
    std::map<QString, QStringList> read;
    for (const InventoryTable& t : inventoryByTable())
        if (logical.compare(QLatin1String(t.logical), Qt::CaseInsensitive) == 0)
            read[QString::fromUtf8(t.table).toLower()] += t.columns;

    for (Scope& s : scopes) {
        const auto r = read.find(s.def->name.toLower());
        if (r == read.end()) continue;
        s.read = r->second;
        s.inventoried = true;
        read.erase(r);
    }
    for (const auto& [name, columns] : read)
        scopes.push_back({&definition(logical, name), false, {}, {}, columns, true});

    std::vector<InstallationDifference> out;
    for (const Scope& s : scopes) {
        const TableDefinition& def = *s.def;
        const auto add = [&](Diff kind, const QString& name, const QString& found, const QString& wanted,
                             bool mended, bool blocks) {
            out.push_back({kind, logical, def.name, name, found, wanted, mended, blocks});
        };
        const auto it = installed.find(def.name.toLower());
        if (it == installed.end()) {
            if (s.whole)
                add(Diff::MissingTable, {}, {}, {}, true, true);
            else if (!s.columns.isEmpty() || !s.indexes.isEmpty() || s.inventoried)
                add(Diff::ForeignColumn, {}, {}, {}, false, true);
            continue;  // a table no work of the program's may need is none of the step's business
        }
        const InstalledTable& table = it->second;
        QSet<QString> added;
        for (const QString& c : s.columns) added.insert(c.toLower());
        QSet<QString> named;
        for (const QString& c : s.read) named.insert(c.toLower());
        for (const QString& column : def.columns) {
            const QString key = column.toLower();
            const bool program = s.whole || added.contains(key);
            if (!program && !named.contains(key)) continue;  // nothing of the program's reads it
            const ColumnShape wanted = shapeOfDefinition(def.types.value(key));
            const auto f = table.columns.find(key);
            if (f == table.columns.end()) {
                if (program)
                    add(Diff::MissingColumn, column, {}, wanted.text(), true, true);
                else
                    add(Diff::ForeignColumn, column, {}, wanted.text(), false, true);
                continue;
            }
            if (!program) continue;  // another application's column is its own business
            const ColumnShape& found = f->second;
            const TypeRelation rel = relation(found.type, wanted.type);
            ColumnShape same = found;
            if (rel == TypeRelation::Same) same.type = wanted.type;
            if (same == wanted) continue;
            const bool defaultOk =
                found.generated || !wanted.defaultValue || found.defaultValue == wanted.defaultValue;
            const bool blocks =
                !((rel == TypeRelation::Same || rel == TypeRelation::Wider) &&
                  (found.nullable || !wanted.nullable) && defaultOk &&
                  found.autoIncrement == wanted.autoIncrement && found.generated == wanted.generated);
            const bool mended = owned && (rel == TypeRelation::Same || rel == TypeRelation::Narrower) &&
                                !(found.nullable && !wanted.nullable) &&
                                found.autoIncrement == wanted.autoIncrement && !found.generated &&
                                !wanted.generated;
            add(Diff::ColumnShape, column, found.text(), wanted.text(), mended, blocks);
        }
        if (owned) {
            for (const QString& column : table.order) {
                const ColumnShape& found = table.columns.at(column.toLower());
                if (def.types.contains(column.toLower())) continue;
                if (!found.nullable && !found.defaultValue && !found.autoIncrement && !found.generated)
                    add(Diff::UnknownNotNull, column, found.text(), {}, false, true);
            }
            // The staging tables' texts are written in the schema's character set: a participant's
            // name the connection sends in utf8mb4 would not fit a narrower one.
            for (const QString& column : def.columns) {
                const auto cs = table.charsets.find(column.toLower());
                if (cs != table.charsets.end() && cs->second != def.charset)
                    add(Diff::ColumnCharset, column, cs->second, def.charset, true, true);
            }
        }
        // The program's writes hold together only on InnoDB: its own tables are brought to it;
        // another application's is named, since its writes are not undone on a failure.
        if (!table.engine.isEmpty() &&
            table.engine.compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) != 0)
            add(Diff::TableEngine, {}, table.engine, QStringLiteral("InnoDB"), owned || s.whole,
                owned || s.whole);
        QStringList indexes = s.whole ? QStringList(def.keys.keys()) : s.indexes;
        indexes.sort();
        for (const QString& name : indexes) {
            const QString item = def.keys.value(name.toLower());
            const InstalledIndex wanted{indexColumns(item),
                                        item.startsWith(QLatin1String("UNIQUE"), Qt::CaseInsensitive)};
            const auto f = table.indexes.find(name.toLower());
            const QString indexName =
                unquoted(item.section(QLatin1Char(' '), wanted.unique ? 2 : 1, wanted.unique ? 2 : 1));
            if (f == table.indexes.end()) {
                add(Diff::MissingIndex, indexName, {}, columnList(wanted.columns, wanted.unique), true, true);
                continue;
            }
            if (f->second.columns == wanted.columns && f->second.unique == wanted.unique) continue;
            // Outside the staging database an index on other columns costs speed, not meaning,
            // unless one of the two is unique.
            add(Diff::IndexShape, indexName, columnList(f->second.columns, f->second.unique),
                columnList(wanted.columns, wanted.unique), owned, owned || wanted.unique || f->second.unique);
        }
        if (s.whole && !def.primary.isEmpty()) {
            const auto f = table.indexes.find(QStringLiteral("primary"));
            if (f == table.indexes.end() || f->second.columns != def.primary)
                add(Diff::IndexShape, QStringLiteral("PRIMARY"),
                    f == table.indexes.end() ? QStringLiteral("nenhuma coluna")
                                             : columnList(f->second.columns, true),
                    columnList(def.primary, true), false, true);
        }
    }
    return out;
}

// A column's definition with its character set named after its type, where it is a text.
QString inCharset(const QString& definition, const QString& charset) {
    static const QRegularExpression text(
        QStringLiteral("^(`[^`]+`|\\S+)\\s+((?:VAR)?CHAR\\s*\\([^)]*\\)|(?:TINY|MEDIUM|LONG)?TEXT)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = text.match(definition);
    if (!m.hasMatch()) return definition;
    return definition.left(m.capturedEnd()) + QStringLiteral(" CHARACTER SET ") + charset +
           definition.mid(m.capturedEnd());
}

}  // namespace

std::vector<InstallationDifference> installationDifferences(Connection& c, const QString& logical) {
    return differences(catalogue(c), logical);
}

QStringList installAdditions(Connection& c, const QString& logical) {
    const std::map<QString, InstalledTable> installed = catalogue(c);
    const std::vector<InstallationDifference> diffs = differences(installed, logical);
    // One statement a table: its creation, or its added columns (each after the column the
    // definition puts before it, so the table reads as the program's schema has it), its widened
    // columns and its indexes.
    std::vector<QString> order;
    std::map<QString, QStringList> clauses;
    std::map<QString, QString> creations;
    std::map<QString, QSet<QString>> present;   // the columns there, or added before, by table
    std::map<QString, QSet<QString>> modified;  // the columns a MODIFY brings, by table
    static const QRegularExpression primaryKey(QStringLiteral("\\s+PRIMARY KEY"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const InstallationDifference& d : diffs) {
        if (!d.mended) continue;
        const TableDefinition& def = definition(logical, d.table);
        const QString key = d.table.toLower();
        if (!clauses.count(key) && !creations.count(key)) order.push_back(key);
        if (d.kind == Diff::MissingTable) {
            creations[key] = def.statement;
            continue;
        }
        if (creations.count(key)) continue;  // a new table comes with its columns and indexes
        if (!present.count(key)) {
            QSet<QString>& there = present[key];
            for (const auto& [name, shape] : installed.at(key).columns) there.insert(name);
        }
        const QString columnDefinition = def.types.value(lower(d.name)).remove(primaryKey);
        if (d.kind == Diff::MissingColumn) {
            int at = int(def.columns.indexOf(d.name)) - 1;
            while (at >= 0 && !present[key].contains(def.columns.at(at).toLower())) --at;
            clauses[key] << QStringLiteral("ADD COLUMN ") + columnDefinition +
                                (at >= 0
                                     ? QStringLiteral(" AFTER %1").arg(quoteIdentifier(def.columns.at(at)))
                                     : QStringLiteral(" FIRST"));
            // The table's key column (ID_SPED) comes as its key in the same statement: the server
            // takes an auto-increment column only as a key.
            if (def.primary == QStringList{d.name.toLower()} &&
                !installed.at(key).indexes.count(QStringLiteral("primary")))
                clauses[key] << QStringLiteral("ADD PRIMARY KEY (%1)").arg(quoteIdentifier(d.name));
            present[key].insert(d.name.toLower());
        } else if (d.kind == Diff::ColumnShape || d.kind == Diff::ColumnCharset) {
            // A text column is written in the table's character set of the schema, named, since the
            // table's own default may be another.
            if (!modified[key].contains(d.name.toLower()))
                clauses[key] << QStringLiteral("MODIFY COLUMN ") + inCharset(columnDefinition, def.charset);
            modified[key].insert(d.name.toLower());
        } else if (d.kind == Diff::TableEngine) {
            clauses[key] << QStringLiteral("ENGINE=InnoDB");
        } else if (d.kind == Diff::MissingIndex) {
            clauses[key] << QStringLiteral("ADD ") + def.keys.value(lower(d.name));
        } else if (d.kind == Diff::IndexShape) {
            clauses[key] << QStringLiteral("DROP INDEX %1").arg(quoteIdentifier(d.name))
                         << QStringLiteral("ADD ") + def.keys.value(lower(d.name));
        }
    }
    QStringList run;
    for (const QString& key : order) {
        const QString statement = creations.count(key)
                                      ? creations[key]
                                      : QStringLiteral("ALTER TABLE %1 %2")
                                            .arg(quoteIdentifier(definition(logical, key).name),
                                                 clauses[key].join(QStringLiteral(", ")));
        try {
            c.execute(statement);
        } catch (const DbError& e) {
            // The administrator reads the statement the server refused, to run it by hand once
            // what stopped it is mended.
            forgetIndexNames();
            throw DbError(std::string(e.what()) +
                          "\nINSTRUÇÃO RECUSADA: " + statement.simplified().toStdString());
        }
        run << statement;
    }
    if (!run.isEmpty()) forgetIndexNames();
    return run;
}

namespace {
struct KnownIndexes {
    std::mutex guard;
    QHash<QString, QSet<QString>> byTable;
};
KnownIndexes& knownIndexes() {
    static KnownIndexes k;
    return k;
}
}  // namespace

void forgetIndexNames() {
    KnownIndexes& k = knownIndexes();
    const std::lock_guard<std::mutex> lock(k.guard);
    k.byTable.clear();
}

QSet<QString> indexNamesOf(Connection& c, const QString& table) {
    std::mutex& guard = knownIndexes().guard;
    QHash<QString, QSet<QString>>& known = knownIndexes().byTable;
    const ConnectionSettings& s = c.settings();
    const QString key =
        s.server + QLatin1Char('\n') + s.database.toLower() + QLatin1Char('\n') + table.toLower();
    {
        const std::lock_guard<std::mutex> lock(guard);
        const auto it = known.constFind(key);
        if (it != known.constEnd()) return *it;
    }
    const RecordSet rs =
        c.query(QStringLiteral("SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS "
                               "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                {table});
    QSet<QString> names;
    for (int r = 0; r < rs.size(); ++r) names.insert(rs.text(r, 0).toLower());
    const std::lock_guard<std::mutex> lock(guard);
    known.insert(key, names);
    return names;
}

}  // namespace vel::db
