// The schema files as the program reads them (each CREATE TABLE, CREATE TABLE ... LIKE and ALTER
// TABLE ... ADD) into the definitions the installation check compares with, and the program's
// lists of its additions and of what its statements read.
#include "common/db/installation_schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "common/db/database.h"
#include "common/db/installation.h"

namespace vel::db {

namespace installation_detail {

// The schema files as compiled in: {"veldrano_sped", "CREATE TABLE ..."}.
struct SchemaFile {
    // Must be in lower case, because tablesOf() looks the logical name up in that form:
    // "VELDRANO_SPED" is found as "veldrano_sped".
    const char* name;
    const char* text;
};
const SchemaFile kSchemaFiles[] = {
#include "schema_files.inc"
};

// Removes the backquotes wherever they stand, so a name glued to other text is cleaned as well.
QString unquoted(QString name) {
    return name.remove(QLatin1Char('`'));
}

// A column's item split into its name (a quoted name may hold a blank) and the rest.
std::pair<QString, QString> nameAndRest(const QString& item) {
    // For "`a b` INT" the closing quote is at 4, so the name is the three characters from 1, "a
    // b", and the rest is "INT". Splitting at the first blank would cut the name in two.
    if (item.startsWith(QLatin1Char('`'))) {
        const int close = int(item.indexOf(QLatin1Char('`'), 1));
        return {item.mid(1, close - 1), item.mid(close + 1).trimmed()};
    }
    return {item.section(QLatin1Char(' '), 0, 0), item.section(QLatin1Char(' '), 1).trimmed()};
}

// The items of a table's body, split at the commas outside parentheses.
QStringList bodyItems(const QString& body) {
    // The depth keeps DECIMAL(10,2) and an index on (a, b) in one piece, and the quote flag does
    // the same for a comma inside a default's text.
    QStringList items;
    int depth = 0;
    bool quoted = false;
    QString item;
    for (const QChar ch : body) {
        // A doubled quote inside a text flips the flag twice and leaves it as it was, so the
        // escape needs no case of its own.
        if (ch == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && ch == QLatin1Char('(')) ++depth;
        if (!quoted && ch == QLatin1Char(')')) --depth;
        if (!quoted && depth == 0 && ch == QLatin1Char(',')) {
            // Runs of blanks become one here; addItem() and nameAndRest() count on it when they
            // take words by position.
            items << item.simplified();
            item.clear();
            continue;
        }
        item += ch;
    }
    // The last item has no comma after it, so it is added here.
    if (!item.trimmed().isEmpty()) items << item.simplified();
    return items;
}

// The columns inside an index's parentheses, lower case, a prefix length kept ("nome(10)").
QStringList indexColumns(const QString& definition) {
    // Takes the first "(" and the last ")", so that a prefix length stays inside: "KEY k
    // (nome(10), COD)" gives "nome(10)" and "cod". The order is kept, and an item without
    // parentheses gives an empty list.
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
    // Lives outside the loop over lines because a quoted text may run on to the next line, where
    // "--" and ";" are still part of it.
    bool quoted = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        QString line = raw;
        if (!quoted) {
            const int comment = int(line.indexOf(QLatin1String("--")));
            // An even number of quotes before the "--" means it stands outside a text. In DEFAULT
            // '--' one quote comes before it, so the line is kept whole.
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
        // Puts back the line break that split() took out; without it the last word of a line would
        // run into the first of the next.
        current += QLatin1Char('\n');
    }
    // A last statement without its ";" still counts.
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

// One item of a table's body (or of an ALTER's ADD) into the definition.
void addItem(TableDefinition& t, const QString& item) {
    // The first word decides what the item is. A column named `key` in backquotes keeps them here,
    // so it is not mistaken for an index.
    const QString first = item.section(QLatin1Char(' '), 0, 0).toUpper();
    if (first == QLatin1String("PRIMARY")) {
        t.primary = indexColumns(item);
        return;
    }
    // These items leave nothing in the definition, so they play no part in the comparison.
    if (first == QLatin1String("CONSTRAINT") || first == QLatin1String("FOREIGN")) return;
    if (first == QLatin1String("KEY") || first == QLatin1String("INDEX") ||
        first == QLatin1String("UNIQUE")) {
        // The index's name is the second word of "KEY ix (a)" and the third of "UNIQUE KEY ux
        // (a)". This needs KEY or INDEX after UNIQUE and a blank after the name.
        const int at = first == QLatin1String("UNIQUE") ? 2 : 1;
        // The whole item is kept, since its uniqueness and its columns can both be read from it
        // later.
        t.keys.insert(unquoted(item.section(QLatin1Char(' '), at, at)).toLower(), item);
        return;
    }
    const QString column = nameAndRest(item).first;
    // `columns` keeps the file's order and spelling, while `types` is looked up in lower case and
    // holds the full item, name included, as shapeOfDefinition() expects it.
    t.columns << column;
    t.types.insert(column.toLower(), item);
    if (item.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive)) t.primary = {column.toLower()};
}

// Being noreturn, it lets parse() use an iterator right after the test that refuses a failed
// search. The statement is cut to 120 characters for the message.
[[noreturn]] void notUnderstood(const QString& statement) {
    throw std::invalid_argument(
        ("a schema statement the installation does not understand: " + statement.simplified().left(120))
            .toStdString());
}

// The tables of a schema file by lower-case name: each CREATE TABLE with its body, each CREATE
// TABLE ... LIKE as a copy of the table it names, and each ALTER TABLE's added columns and indexes.
// Any other statement is refused, so that no definition is silently left out of the comparison.
std::map<QString, TableDefinition> parse(const QString& text) {
    // The patterns are tried on the statement with its blanks simplified. They take only the plain
    // forms: CREATE TABLE IF NOT EXISTS matches none of them and is refused.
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
    // Statements take effect in file order, so a LIKE or an ALTER finds only tables created above
    // it.
    for (const QString& statement : statementsOf(text)) {
        const QString simple = statement.simplified();
        if (const QRegularExpressionMatch m = like.match(simple); m.hasMatch()) {
            const auto source = tables.find(unquoted(m.captured(2)).toLower());
            if (source == tables.end()) notUnderstood(statement);
            // A copy by value, taken as the source stands now: an ALTER of the source further down
            // does not reach it. Its statement remains the LIKE, so the source table has to exist
            // in the database where it is run.
            TableDefinition copy = source->second;
            copy.name = unquoted(m.captured(1));
            copy.statement = simple;
            tables[copy.name.toLower()] = copy;
            continue;
        }
        if (const QRegularExpressionMatch m = create.match(simple); m.hasMatch()) {
            // The last ")" ends the body and the table's options follow it. If there is none after
            // the opening parenthesis, the statement is refused.
            const int close = int(simple.lastIndexOf(QLatin1Char(')')));
            if (close < m.capturedEnd()) notUnderstood(statement);
            TableDefinition& t = tables[unquoted(m.captured(1)).toLower()];
            // Starting from an empty definition means that a table created twice in a file keeps
            // only the later body.
            t = TableDefinition{};
            t.name = unquoted(m.captured(1));
            t.statement = statement;
            for (const QString& item : bodyItems(simple.mid(m.capturedEnd(), close - m.capturedEnd())))
                addItem(t, item);
            static const QRegularExpression charset(QStringLiteral("CHARSET\\s*=\\s*(\\w+)"),
                                                    QRegularExpression::CaseInsensitiveOption);
            // Searched only after the body, so a column's own character set is not taken for the
            // table's. "DEFAULT CHARSET=utf8mb4" gives "utf8mb4".
            if (const QRegularExpressionMatch c = charset.match(simple.mid(close)); c.hasMatch())
                t.charset = c.captured(1).toLower();
            continue;
        }
        if (const QRegularExpressionMatch m = alter.match(simple); m.hasMatch()) {
            const auto t = tables.find(unquoted(m.captured(1)).toLower());
            if (t == tables.end()) notUnderstood(statement);
            // "ADD COLUMN a INT, ADD KEY k (a, b)" yields "a INT" and "KEY k (a, b)". A clause
            // that does not begin with ADD refuses the statement. The additions go into the
            // columns and keys, while the table's `statement` stays the CREATE.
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

// Parsed at the first use and kept until the program ends, which is why the functions below can
// hand out references into it. A statement that parse() refuses makes that first use throw.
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
    // An unknown logical name answers an empty map, and the static gives the returned reference
    // something lasting to point to.
    static const std::map<QString, TableDefinition> none;
    const auto file = schemaFiles().find(logical.toLower());
    return file == schemaFiles().end() ? none : file->second;
}

const TableDefinition& definition(const QString& logical, const QString& table) {
    const auto& tables = tablesOf(logical);
    const auto t = tables.find(table.toLower());
    if (t != tables.end()) return t->second;
    // Unlike tablesOf(), this takes an absent name for an error in the program's own lists, so
    // callers need no test of their own.
    throw std::logic_error(("no definition of " + logical + "." + table).toStdString());
}

// Makes equal decimals compare equal as text: "0.00" loses its zeros and then its point and
// becomes "0", and "1.50" becomes "1.5". A value without a point is left alone, or "10" would turn
// into "1".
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
    // The display widths used when none is written, signed first and unsigned second: INT becomes
    // int(11) and INT UNSIGNED int(10) unsigned. A width that is written, as in TINYINT(1), is
    // kept.
    static const QHash<QString, std::pair<int, int>> widths = {{QStringLiteral("tinyint"), {4, 3}},
                                                               {QStringLiteral("smallint"), {6, 5}},
                                                               {QStringLiteral("mediumint"), {9, 8}},
                                                               {QStringLiteral("int"), {11, 10}},
                                                               {QStringLiteral("bigint"), {20, 20}}};
    // Blanks go first, so that "(10, 2)" and "(10,2)" compare as the same type.
    args.remove(QLatin1Char(' '));
    if (widths.contains(b) && args.isEmpty()) {
        const auto w = widths.value(b);
        args = QStringLiteral("(%1)").arg(isUnsigned ? w.second : w.first);
    }
    // A precision without a scale gets scale 0: "(8)" loses its parenthesis and becomes "(8,0)".
    if ((b == QLatin1String("decimal") || b == QLatin1String("numeric")) && !args.contains(QLatin1Char(',')))
        args = args.isEmpty() ? QStringLiteral("(10,0)") : args.chopped(1) + QStringLiteral(",0)");
    if ((b == QLatin1String("char") || b == QLatin1String("binary")) && args.isEmpty())
        args = QStringLiteral("(1)");
    QString t = (b == QLatin1String("numeric") ? QStringLiteral("decimal") : b) + args;
    if (isUnsigned) t += QStringLiteral(" unsigned");
    return t;
}

// Reduces a column's item to the values that are compared, with the type in the server's spelling,
// so that differences in writing do not count as differences in shape.
ColumnShape shapeOfDefinition(const QString& item) {
    static const QRegularExpression typeRe(QStringLiteral("^([A-Za-z]+)\\s*(\\([^)]*\\))?(\\s+UNSIGNED)?"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The first form takes a quoted text, in which '' stands for one quote; the second takes a
    // bare word or number up to a blank or comma.
    static const QRegularExpression defaultRe(QStringLiteral("\\bDEFAULT\\s+('((?:[^']|'')*)'|[^\\s,]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    ColumnShape s;
    const QRegularExpressionMatch m = typeRe.match(nameAndRest(item).second);
    s.type = serverType(m.captured(1), m.captured(2), !m.captured(3).isEmpty());
    const QString upper = item.toUpper();
    s.generated = upper.contains(QLatin1String(" AS ("));
    s.autoIncrement = upper.contains(QLatin1String("AUTO_INCREMENT"));
    // A PRIMARY KEY written on the column makes it NOT NULL even where the item does not say so.
    s.nullable = !upper.contains(QLatin1String("NOT NULL")) && !upper.contains(QLatin1String("PRIMARY KEY"));
    const QRegularExpressionMatch d = defaultRe.match(item);
    if (d.hasMatch()) {
        // The bare form uses the whole capture and the quoted form only what lies between the
        // quotes, so DEFAULT 0 and DEFAULT '0' give the same value. The test of the opening quote
        // keeps DEFAULT '' an empty text.
        const QString v = d.captured(2).isNull() && !d.captured(1).startsWith(QLatin1Char('\''))
                              ? d.captured(1)
                              : d.captured(2).replace(QLatin1String("''"), QLatin1String("'"));
        // DEFAULT NULL is left like a column with no DEFAULT at all.
        if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0) s.defaultValue = canonicalDefault(v);
    }
    return s;
}

QString lower(const QString& s) {
    return s.toLower();
}

// The database the program owns: each of its tables is the program's, compared and mended whole.
bool ownedWhole(const QString& logical) {
    return logical.compare(QLatin1String("VELDRANO_SPED"), Qt::CaseInsensitive) == 0;
}

// What the program adds, table by table.
const std::vector<TableAdditions>& additionsByTable() {
    // The order of the entries here is the order programAdditions() keeps.
    static const std::vector<TableAdditions> list = {
#include "installation_additions.inc"
    };
    return list;
}

const std::vector<InventoryTable>& inventoryByTable() {
    using namespace work;
    static const std::vector<InventoryTable> list = {
#include "installation_inventory.inc"
    };
    return list;
}

}  // namespace installation_detail

QStringList parseSchema(const QString& text) {
    QStringList names;
    // The names come sorted by their lower-case form, not in the file's order, and in the spelling
    // of their CREATE. An ALTER adds no name, as its table is already there.
    for (const auto& [key, t] : installation_detail::parse(text)) names << t.name;
    return names;
}

}  // namespace vel::db
