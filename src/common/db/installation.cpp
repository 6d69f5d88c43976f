#include "common/db/installation.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "common/db/database.h"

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
    QString name;  // as the schema file spells it
    QString statement;
    QStringList columns;            // in the table's order
    QHash<QString, QString> types;  // lower-case name -> the column's definition ("`NOME` VARCHAR(100)")
    QHash<QString, QString> keys;   // lower-case index name -> its definition ("KEY ix (a, b)")
    QStringList primary;            // the primary key's columns, lower case
    QString charset = QStringLiteral("utf8mb4");  // the table's character set
};

QString unquoted(QString name) {
    return name.remove(QLatin1Char('`'));
}

// A column's item split into its name (a quoted name may hold a blank) and the rest.
std::pair<QString, QString> nameAndRest(const QString& item) {
    if (item.startsWith(QLatin1Char('`'))) {
        const int close = int(item.indexOf(QLatin1Char('`'), 1));
        return {item.mid(1, close - 1), item.mid(close + 1).trimmed()};
    }
    return {item.section(QLatin1Char(' '), 0, 0), item.section(QLatin1Char(' '), 1).trimmed()};
}

// The items of a table's body, split at the commas outside parentheses.
QStringList bodyItems(const QString& body) {
    QStringList items;
    int depth = 0;
    bool quoted = false;
    QString item;
    for (const QChar ch : body) {
        if (ch == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && ch == QLatin1Char('(')) ++depth;
        if (!quoted && ch == QLatin1Char(')')) --depth;
        if (!quoted && depth == 0 && ch == QLatin1Char(',')) {
            items << item.simplified();
            item.clear();
            continue;
        }
        item += ch;
    }
    if (!item.trimmed().isEmpty()) items << item.simplified();
    return items;
}

// The columns inside an index's parentheses, lower case, a prefix length kept ("nome(10)").
QStringList indexColumns(const QString& definition) {
    const int open = int(definition.indexOf(QLatin1Char('(')));
    const int close = int(definition.lastIndexOf(QLatin1Char(')')));
    QStringList out;
    if (open < 0 || close < open) return out;
    for (const QString& c : definition.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
        out << unquoted(c).remove(QLatin1Char(' ')).toLower();
    return out;
}

// The statements of a schema file, each ended by ";" outside a quoted text; "--" starts a comment
// to the end of its line.
QStringList statementsOf(const QString& text) {
    QStringList out;
    QString current;
    bool quoted = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        QString line = raw;
        if (!quoted) {
            const int comment = int(line.indexOf(QLatin1String("--")));
            if (comment >= 0 && line.left(comment).count(QLatin1Char('\'')) % 2 == 0)
                line = line.left(comment);
        }
        for (const QChar ch : line) {
            if (ch == QLatin1Char('\'')) quoted = !quoted;
            if (ch == QLatin1Char(';') && !quoted) {
                if (!current.trimmed().isEmpty()) out << current.trimmed();
                current.clear();
                continue;
            }
            current += ch;
        }
        current += QLatin1Char('\n');
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

// One item of a table's body (or of an ALTER's ADD) into the definition.
void addItem(TableDefinition& t, const QString& item) {
    const QString first = item.section(QLatin1Char(' '), 0, 0).toUpper();
    if (first == QLatin1String("PRIMARY")) {
        t.primary = indexColumns(item);
        return;
    }
    if (first == QLatin1String("CONSTRAINT") || first == QLatin1String("FOREIGN")) return;
    if (first == QLatin1String("KEY") || first == QLatin1String("INDEX") ||
        first == QLatin1String("UNIQUE")) {
        const int at = first == QLatin1String("UNIQUE") ? 2 : 1;
        t.keys.insert(unquoted(item.section(QLatin1Char(' '), at, at)).toLower(), item);
        return;
    }
    const QString column = nameAndRest(item).first;
    t.columns << column;
    t.types.insert(column.toLower(), item);
    if (item.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive)) t.primary = {column.toLower()};
}

[[noreturn]] void notUnderstood(const QString& statement) {
    throw std::invalid_argument(
        ("a schema statement the installation does not understand: " + statement.simplified().left(120))
            .toStdString());
}

// The tables of a schema file by lower-case name: each CREATE TABLE with its body, each CREATE
// TABLE ... LIKE as a copy of the table it names, and each ALTER TABLE's added columns and indexes.
// Any other statement is refused, so that no definition is silently left out of the comparison.
std::map<QString, TableDefinition> parse(const QString& text) {
    static const QRegularExpression like(
        QStringLiteral("^CREATE\\s+TABLE\\s+`?([^`\\s(]+)`?\\s+LIKE\\s+`?([^`\\s]+)`?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression create(QStringLiteral("^CREATE\\s+TABLE\\s+`?([^`\\s(]+)`?\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alter(
        QStringLiteral("^ALTER\\s+TABLE\\s+`?([^`\\s]+)`?\\s+(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression add(QStringLiteral("^ADD\\s+(?:COLUMN\\s+)?(.*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    std::map<QString, TableDefinition> tables;
    for (const QString& statement : statementsOf(text)) {
        const QString simple = statement.simplified();
        if (const QRegularExpressionMatch m = like.match(simple); m.hasMatch()) {
            const auto source = tables.find(unquoted(m.captured(2)).toLower());
            if (source == tables.end()) notUnderstood(statement);
            TableDefinition copy = source->second;
            copy.name = unquoted(m.captured(1));
            copy.statement = simple;
            tables[copy.name.toLower()] = copy;
            continue;
        }
        if (const QRegularExpressionMatch m = create.match(simple); m.hasMatch()) {
            const int close = int(simple.lastIndexOf(QLatin1Char(')')));
            if (close < m.capturedEnd()) notUnderstood(statement);
            TableDefinition& t = tables[unquoted(m.captured(1)).toLower()];
            t = TableDefinition{};
            t.name = unquoted(m.captured(1));
            t.statement = statement;
            for (const QString& item : bodyItems(simple.mid(m.capturedEnd(), close - m.capturedEnd())))
                addItem(t, item);
            static const QRegularExpression charset(QStringLiteral("CHARSET\\s*=\\s*(\\w+)"),
                                                    QRegularExpression::CaseInsensitiveOption);
            if (const QRegularExpressionMatch c = charset.match(simple.mid(close)); c.hasMatch())
                t.charset = c.captured(1).toLower();
            continue;
        }
        if (const QRegularExpressionMatch m = alter.match(simple); m.hasMatch()) {
            const auto t = tables.find(unquoted(m.captured(1)).toLower());
            if (t == tables.end()) notUnderstood(statement);
            for (const QString& clause : bodyItems(m.captured(2))) {
                const QRegularExpressionMatch a = add.match(clause);
                if (!a.hasMatch()) notUnderstood(statement);
                addItem(t->second, a.captured(1));
            }
            continue;
        }
        notUnderstood(statement);
    }
    return tables;
}

}  // namespace

QStringList parseSchema(const QString& text) {
    QStringList names;
    for (const auto& [key, t] : parse(text)) names << t.name;
    return names;
}

namespace {

const std::map<QString, std::map<QString, TableDefinition>>& schemaFiles() {
    static const auto files = [] {
        std::map<QString, std::map<QString, TableDefinition>> all;
        for (const SchemaFile& f : kSchemaFiles)
            all[QString::fromLatin1(f.name)] = parse(QString::fromUtf8(f.text));
        return all;
    }();
    return files;
}

const std::map<QString, TableDefinition>& tablesOf(const QString& logical) {
    static const std::map<QString, TableDefinition> none;
    const auto file = schemaFiles().find(logical.toLower());
    return file == schemaFiles().end() ? none : file->second;
}

const TableDefinition& definition(const QString& logical, const QString& table) {
    const auto& tables = tablesOf(logical);
    const auto t = tables.find(table.toLower());
    if (t != tables.end()) return t->second;
    throw std::logic_error(("no definition of " + logical + "." + table).toStdString());
}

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

QString canonicalDefault(QString v) {
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    if (decimal.match(v).hasMatch()) {
        while (v.endsWith(QLatin1Char('0'))) v.chop(1);
        if (v.endsWith(QLatin1Char('.'))) v.chop(1);
    }
    return v;
}

// The server's spelling of a type the schema files write: INT is int(11), DECIMAL is
// decimal(10,0), CHAR is char(1).
QString serverType(const QString& base, QString args, bool isUnsigned) {
    const QString b = base.toLower() == QLatin1String("integer") ? QStringLiteral("int") : base.toLower();
    static const QHash<QString, std::pair<int, int>> widths = {{QStringLiteral("tinyint"), {4, 3}},
                                                               {QStringLiteral("smallint"), {6, 5}},
                                                               {QStringLiteral("mediumint"), {9, 8}},
                                                               {QStringLiteral("int"), {11, 10}},
                                                               {QStringLiteral("bigint"), {20, 20}}};
    args.remove(QLatin1Char(' '));
    if (widths.contains(b) && args.isEmpty()) {
        const auto w = widths.value(b);
        args = QStringLiteral("(%1)").arg(isUnsigned ? w.second : w.first);
    }
    if ((b == QLatin1String("decimal") || b == QLatin1String("numeric")) && !args.contains(QLatin1Char(',')))
        args = args.isEmpty() ? QStringLiteral("(10,0)") : args.chopped(1) + QStringLiteral(",0)");
    if ((b == QLatin1String("char") || b == QLatin1String("binary")) && args.isEmpty())
        args = QStringLiteral("(1)");
    QString t = (b == QLatin1String("numeric") ? QStringLiteral("decimal") : b) + args;
    if (isUnsigned) t += QStringLiteral(" unsigned");
    return t;
}

ColumnShape shapeOfDefinition(const QString& item) {
    static const QRegularExpression typeRe(QStringLiteral("^([A-Za-z]+)\\s*(\\([^)]*\\))?(\\s+UNSIGNED)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression defaultRe(QStringLiteral("\\bDEFAULT\\s+('((?:[^']|'')*)'|[^\\s,]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    ColumnShape s;
    const QRegularExpressionMatch m = typeRe.match(nameAndRest(item).second);
    s.type = serverType(m.captured(1), m.captured(2), !m.captured(3).isEmpty());
    const QString upper = item.toUpper();
    s.generated = upper.contains(QLatin1String(" AS ("));
    s.autoIncrement = upper.contains(QLatin1String("AUTO_INCREMENT"));
    s.nullable = !upper.contains(QLatin1String("NOT NULL")) && !upper.contains(QLatin1String("PRIMARY KEY"));
    const QRegularExpressionMatch d = defaultRe.match(item);
    if (d.hasMatch()) {
        const QString v = d.captured(2).isNull() && !d.captured(1).startsWith(QLatin1Char('\''))
                              ? d.captured(1)
                              : d.captured(2).replace(QLatin1String("''"), QLatin1String("'"));
        if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0) s.defaultValue = canonicalDefault(v);
    }
    return s;
}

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

using Kind = ProgramAddition::Kind;
using Diff = InstallationDifference::Kind;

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
const std::vector<InventoryTable>& inventoryByTable() {
    using namespace work;
    static const std::vector<InventoryTable> list = {
#include "installation_inventory.inc"
    };
    return list;
}

QString lower(const QString& s) {
    return s.toLower();
}

// The database the program owns: each of its tables is the program's, compared and mended whole.
bool ownedWhole(const QString& logical) {
    return logical.compare(QLatin1String("VELDRANO_SPED"), Qt::CaseInsensitive) == 0;
}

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
// A column the lists name, which db/schema must define: every name is defined once.
const QString& definedColumn(const TableDefinition& def, const QString& column) {
    if (!def.types.contains(lower(column)))
        throw std::logic_error(("no column " + def.name + "." + column).toStdString());
    return column;
}
}  // namespace

const std::vector<ProgramAddition>& programAdditions() {
    static const std::vector<ProgramAddition> all = [] {
        std::vector<ProgramAddition> out;
        for (const TableAdditions& t : additionsByTable()) {
            const QString logical = QString::fromLatin1(t.logical);
            const QString table = QString::fromLatin1(t.table);
            const TableDefinition& def = definition(logical, table);  // every name is defined once
            if (t.wholeTable) out.push_back({Kind::Table, logical, table, {}});
            for (const QString& c : t.columns)
                out.push_back({Kind::Column, logical, table, definedColumn(def, c)});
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

const std::vector<InventoryEntry>& programInventory() {
    static const std::vector<InventoryEntry> all = [] {
        std::vector<InventoryEntry> out;
        for (const InventoryTable& t : inventoryByTable()) {
            const QString logical = QString::fromLatin1(t.logical);
            const QString table = QString::fromUtf8(t.table);
            const TableDefinition& def = definition(logical, table);
            unsigned tableWorks = 0;
            for (const WorkReads& r : t.reads) tableWorks |= r.works;
            out.push_back({logical, def.name, {}, tableWorks});
            for (const QString& c : t.columns) {
                unsigned works = 0;
                for (const WorkReads& r : t.reads)
                    if (r.columns.isEmpty() || r.columns.contains(c)) works |= r.works;
                out.push_back({logical, def.name, definedColumn(def, c), works});
            }
        }
        return out;
    }();
    return all;
}

QStringList checkedDatabases() {
    QStringList out;
    for (const ProgramAddition& a : programAdditions())
        if (!out.contains(a.logical)) out << a.logical;
    for (const InventoryEntry& e : programInventory())
        if (!out.contains(e.logical)) out << e.logical;
    return out;
}

QString installationCommand() {
    return QStringLiteral("veldrano18-instalar");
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

int additionsRelease() {
    return 2;
}

const std::vector<ReleaseChange>& releaseChanges() {
    // Release 1 is the first to be recorded: everything it brings is a plain addition or a widening.
    // Each change is written to run again without harm: a run stopped half-way goes on from where
    // it stopped.
    static const std::vector<ReleaseChange> changes = {
        // The error register is the other applications' table, which they write by looking the
        // open row up and then inserting: release 1's unique key on the open code made their
        // racing insert fail, and an office that had met an error twice could not install it. The
        // program counts its repeats under a lock of its own instead.
        {2, QStringLiteral("VELDRANO_DOC"),
         QStringLiteral("ALTER TABLE VELDRANO_ERRO DROP INDEX IF EXISTS ux_erro_aberto, "
                        "DROP COLUMN IF EXISTS COD_ERRO_ABERTO")},
    };
    return changes;
}

int installedRelease(Connection& veldrano, const QString& logical) {
    const RecordSet t = veldrano.query(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                       "TABLE_NAME = 'veldrano_instalacao_versao'"));
    if (t.text(0, 0).toLongLong() == 0) return 0;
    const RecordSet r = veldrano.query(
        QStringLiteral("SELECT COALESCE(MAX(VERSAO), 0) FROM veldrano_instalacao_versao WHERE BANCO = ?"),
        {logical.toUpper()});
    return r.text(0, 0).toInt();
}

QStringList bringRelease(Connection& c, Connection& veldrano, const QString& logical,
                         const std::vector<ReleaseChange>& changes) {
    // The record comes before anything it records.
    const RecordSet t = veldrano.query(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                       "TABLE_NAME = 'veldrano_instalacao_versao'"));
    if (t.text(0, 0).toLongLong() == 0)
        veldrano.execute(
            definition(QStringLiteral("VELDRANO"), QStringLiteral("veldrano_instalacao_versao")).statement);
    const int held = installedRelease(veldrano, logical);
    QStringList run;
    if (held >= additionsRelease()) return run;
    std::map<int, QStringList> byRelease;
    for (const ReleaseChange& ch : changes)
        if (ch.logical.compare(logical, Qt::CaseInsensitive) == 0 && ch.release > held &&
            ch.release <= additionsRelease())
            byRelease[ch.release] << ch.statement;
    byRelease[additionsRelease()];
    const QString record = QStringLiteral(
        "INSERT INTO veldrano_instalacao_versao (BANCO, VERSAO, DT_INSTALACAO) VALUES (?, ?, NOW())");
    for (const auto& [release, statements] : byRelease) {
        for (const QString& s : statements) {
            c.execute(s);
            run << s;
        }
        // Each release is recorded as soon as its changes are made, so that a run stopped between
        // two goes on from the next.
        veldrano.execute(record, {logical.toUpper(), release});
    }
    return run;
}

QString releaseDifference(int recorded) {
    if (recorded > additionsRelease())
        return QStringLiteral(
                   "o banco registra as adições da versão %1; este programa traz as da versão %2 e é mais "
                   "antigo que o banco de dados")
            .arg(recorded)
            .arg(additionsRelease());
    if (recorded < additionsRelease())
        return recorded == 0
                   ? QStringLiteral("nenhuma versão das adições registrada; o programa precisa da %1")
                         .arg(additionsRelease())
                   : QStringLiteral("o banco registra as adições da versão %1; o programa precisa da %2")
                         .arg(recorded)
                         .arg(additionsRelease());
    return {};
}

namespace {
// The works that read an entry of the inventory, by "logical.table[.column]" in lower case.
unsigned worksReading(const InstallationDifference& x) {
    static const QHash<QString, unsigned> byEntry = [] {
        QHash<QString, unsigned> out;
        for (const InventoryEntry& e : programInventory())
            out.insert((e.logical + QLatin1Char('.') + e.table +
                        (e.column.isEmpty() ? QString() : QLatin1Char('.') + e.column))
                           .toLower(),
                       e.works);
        return out;
    }();
    const QString key =
        (x.logical + QLatin1Char('.') + x.table + (x.name.isEmpty() ? QString() : QLatin1Char('.') + x.name))
            .toLower();
    // What the inventory does not hold (the program's own tables and indexes, a table only the
    // program's additions name) stops every work.
    return byEntry.value(key, ~0u);
}
}  // namespace

bool stopsWork(const InstallationDifference& x, unsigned work) {
    // What the inventory names (another application's, or a column of the program's that its
    // statements read there) stops only the works that read it; the rest of what blocks, all of them.
    return x.blocks && (worksReading(x) & work) != 0;
}

Check installationCheck(const std::vector<InstalledDatabase>& databases, unsigned work) {
    // Every difference that stops the work is listed, under its database.
    ItemList lines;
    lines.caption = QStringLiteral("BANCO DE DADOS: O QUE FALTA OU ESTÁ EM OUTRA FORMA");
    bool byCommand = false;
    bool byHand = false;
    bool newer = false;
    // The record of the releases lies in "VELDRANO".
    Connection* veldrano = nullptr;
    Handle kept;
    for (const InstalledDatabase& d : databases)
        if (d.logical.compare(QLatin1String("VELDRANO"), Qt::CaseInsensitive) == 0) veldrano = d.connection;
    if (!veldrano) {
        kept = CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        if (kept.isOpen()) veldrano = &kept.connection();
    }
    for (const InstalledDatabase& d : databases) {
        const QString database = QStringLiteral("%1 (%2)").arg(d.logical, d.connection->settings().database);
        for (const InstallationDifference& x : installationDifferences(*d.connection, d.logical)) {
            if (!stopsWork(x, work)) continue;
            (x.mended ? byCommand : byHand) = true;
            lines.add(database, database + QStringLiteral(": ") + x.describe());
        }
        if (!veldrano) continue;
        if (const QString r = releaseDifference(installedRelease(*veldrano, d.logical)); !r.isEmpty()) {
            (installedRelease(*veldrano, d.logical) > additionsRelease() ? newer : byCommand) = true;
            lines.add(database, database + QStringLiteral(": ") + r);
        }
    }
    if (lines.empty()) return std::nullopt;
    QString text = QStringLiteral(
        "OS BANCOS DE DADOS DESTA INSTALAÇÃO AINDA NÃO TÊM AS TABELAS, COLUNAS E ÍNDICES QUE "
        "O PROGRAMA PRECISA, OU OS TÊM EM OUTRA FORMA.\n\n");
    if (byCommand)
        text += QStringLiteral(
                    "O ADMINISTRADOR DO SISTEMA DEVE EXECUTAR O COMANDO %1 (VEJA NO README A SEÇÃO "
                    "\"Installing on an installation's databases\"). ")
                    .arg(installationCommand());
    if (byHand)
        text += QStringLiteral(
                    "O QUE O COMANDO NÃO CORRIGE (COLUNAS DAS OUTRAS APLICAÇÕES, FORMAS QUE SÓ SE "
                    "MUDAM À MÃO) O ADMINISTRADOR DO BANCO DEVE CORRIGIR; O COMANDO %1 --verificar "
                    "LISTA CADA ITEM. ")
                    .arg(installationCommand());
    if (newer)
        text += QStringLiteral(
            "ESTE PROGRAMA É MAIS ANTIGO QUE AS ADIÇÕES QUE OS BANCOS DE DADOS JÁ TÊM: INSTALE NESTA "
            "ESTAÇÃO A VERSÃO DO PROGRAMA QUE AS TROUXE. ");
    text += QStringLiteral("NADA FOI ALTERADO.");
    return Refusal{text, QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"), Icon::Critical,
                   std::move(lines)};
}

QString tableNameCaseMessage(const QString& server, const QString& value) {
    return QStringLiteral(
               "O SERVIDOR DE BANCO DE DADOS %1 COMPARA OS NOMES DAS TABELAS DISTINGUINDO MAIÚSCULAS DE "
               "MINÚSCULAS (lower_case_table_names = %2). O PROGRAMA PRECISA DE UM SERVIDOR INICIADO COM "
               "lower_case_table_names = 1: O ADMINISTRADOR DO BANCO DE DADOS DEVE MUDAR ESSA "
               "CONFIGURAÇÃO DO SERVIDOR.")
        .arg(server, value);
}

Check tableNameCaseRefusal(Connection& c) {
    const QString value = c.tableNameCase();
    if (value.isEmpty() || value == QLatin1String("1")) return std::nullopt;
    return Refusal{tableNameCaseMessage(c.settings().server, value),
                   QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"), Icon::Critical};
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
