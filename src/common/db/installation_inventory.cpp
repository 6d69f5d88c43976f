// What the program adds and what its statements read, as the check uses them: the lists, the
// works each entry stops, the refusal of a work that needs what is missing.
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/db/installation_schema.h"

namespace vel::db {

using namespace installation_detail;

namespace {

using Kind = ProgramAddition::Kind;
using Diff = InstallationDifference::Kind;

// A column the lists name, which db/schema must define: every name is defined once.
const QString& definedColumn(const TableDefinition& def, const QString& column) {
    // The definition keeps its columns by lower-case name, so a list may spell a column in any
    // case. The spelling returned is the list's own. A name that db/schema lacks throws while the
    // list is being built, at its first use, instead of turning up later as a missing column.
    if (!def.types.contains(lower(column)))
        throw std::logic_error(("no column " + def.name + "." + column).toStdString());
    return column;
}
}  // namespace

// Joins the additions list with the parsed schema once, at the first call, and hands out the same
// vector afterwards. If a name fails to resolve, the exception leaves the static unbuilt and the
// next call tries again.
const std::vector<ProgramAddition>& programAdditions() {
    static const std::vector<ProgramAddition> all = [] {
        std::vector<ProgramAddition> out;
        for (const TableAdditions& t : additionsByTable()) {
            const QString logical = QString::fromLatin1(t.logical);
            const QString table = QString::fromLatin1(t.table);
            const TableDefinition& def = definition(logical, table);  // every name is defined once
            // The table's entry goes in before its columns and indexes, which keeps the order the
            // header promises. A table that is not marked whole gets entries for its listed
            // columns and indexes alone.
            if (t.wholeTable) out.push_back({Kind::Table, logical, table, {}});
            for (const QString& c : t.columns)
                out.push_back({Kind::Column, logical, table, definedColumn(def, c)});
            for (const QString& k : t.indexes) {
                // The primary key is held apart from `keys`, so an index list can name secondary
                // indexes only.
                if (!def.keys.contains(lower(k)))
                    throw std::logic_error(("no index " + table + "." + k).toStdString());
                out.push_back({Kind::Index, logical, table, k});
            }
        }
        return out;
    }();
    return all;
}

// Gives each listed table one entry with an empty column, followed by one entry for each of its
// columns. Table names take the schema's spelling, while column names keep the list's.
const std::vector<InventoryEntry>& programInventory() {
    static const std::vector<InventoryEntry> all = [] {
        std::vector<InventoryEntry> out;
        for (const InventoryTable& t : inventoryByTable()) {
            const QString logical = QString::fromLatin1(t.logical);
            const QString table = QString::fromUtf8(t.table);
            const TableDefinition& def = definition(logical, table);
            // A missing table stops whatever reads a part of it, so its flags are the union of its
            // reads. With reads of 1 for column A and 4 for column B, the table gets 5, A gets 1
            // and B gets 4.
            unsigned tableWorks = 0;
            for (const WorkReads& r : t.reads) tableWorks |= r.works;
            out.push_back({logical, def.name, {}, tableWorks});
            for (const QString& c : t.columns) {
                // A read without columns counts for the whole table. A column that no read covers
                // stays at 0: it is still in the inventory, but its absence stops no work.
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

// Keeps the order of first appearance, so a database named by both lists is visited once, at its
// place among the additions.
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
// The works that read an entry of the inventory, by "logical.table[.column]" in lower case.
unsigned worksReading(const InstallationDifference& x) {
    // Built once from the inventory. Should an entry appear twice, the later one's flags replace
    // the earlier one's.
    static const QHash<QString, unsigned> byEntry = [] {
        QHash<QString, unsigned> out;
        for (const InventoryEntry& e : programInventory())
            out.insert((e.logical + QLatin1Char('.') + e.table +
                        (e.column.isEmpty() ? QString() : QLatin1Char('.') + e.column))
                           .toLower(),
                       e.works);
        return out;
    }();
    // A difference on a table has an empty name, so its key is "logical.table", the same form the
    // inventory's table entry takes. A key that is not found answers ~0u, whose bits overlap any
    // flag, whereas an entry held with 0 overlaps none.
    const QString key =
        (x.logical + QLatin1Char('.') + x.table + (x.name.isEmpty() ? QString() : QLatin1Char('.') + x.name))
            .toLower();
    // What the inventory does not hold (the program's own tables and indexes, a table only the
    // program's additions name) stops every work.
    return byEntry.value(key, ~0u);
}
}  // namespace

// The flags are compared bit by bit, so `work` may combine several works and is stopped if one of
// them reads the entry. With `work` at 0 nothing stops it.
bool stopsWork(const InstallationDifference& x, unsigned work) {
    // What the inventory names (another application's, or a column of the program's that its
    // statements read there) stops only the works that read it; the rest of what blocks, all of them.
    return x.blocks && (worksReading(x) & work) != 0;
}

// Each database must come with a connection, since the pointer is followed without a test.
Check installationCheck(const std::vector<InstalledDatabase>& databases, unsigned work) {
    // Every difference that stops the work is listed, under its database.
    ItemList lines;
    lines.caption = QStringLiteral("BANCO DE DADOS: O QUE FALTA OU ESTÁ EM OUTRA FORMA");
    bool byCommand = false;
    bool byHand = false;
    bool newer = false;
    // The record of the releases lies in "VELDRANO".
    Connection* veldrano = nullptr;
    // Declared at this level so that a connection opened below lives until the loop over the
    // databases has finished; `veldrano` only points into it.
    Handle kept;
    // A "VELDRANO" connection the caller already holds is used for the record, and a second one is
    // opened only when the caller gave none.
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
            // The database is both the group the line goes under and the start of the line's text.
            lines.add(database, database + QStringLiteral(": ") + x.describe());
        }
        // Without a connection to "VELDRANO" the releases cannot be compared; the differences
        // found above still count.
        if (!veldrano) continue;
        // The release is not filtered by `work`: a record that differs refuses any work, even
        // where no table or column does. With additionsRelease() at 2, a record of 0 or 1 asks for
        // the command and a record of 3 says this program is the older one.
        if (const QString r = releaseDifference(installedRelease(*veldrano, d.logical)); !r.isEmpty()) {
            (installedRelease(*veldrano, d.logical) > additionsRelease() ? newer : byCommand) = true;
            lines.add(database, database + QStringLiteral(": ") + r);
        }
    }
    // The flags only choose which paragraphs the text gets; whether there is a refusal depends on
    // the lines alone.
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

// Both values go into one arg() call, so a "%2" inside the server's name would not be taken for
// the second placeholder.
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
    // An empty value says nothing about the server and refuses nothing. Of the values it can
    // report, "1" passes, and "0" and "2" are refused.
    if (value.isEmpty() || value == QLatin1String("1")) return std::nullopt;
    return Refusal{tableNameCaseMessage(c.settings().server, value),
                   QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"), Icon::Critical};
}

}  // namespace vel::db
