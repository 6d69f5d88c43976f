// The check of an installation's databases against what the program's statements read of the
// other applications' tables: every entry of the inventory, taken away alone, is named; what no
// statement reads is never asked for; the schema files parse whole, and a statement the parser does
// not understand is refused rather than left out.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <map>
#include <stdexcept>

#include "common/db/database.h"
#include "common/db/installation.h"
#include "support/inventory_shape.h"
#include "support/source_tree.h"
#include "support/test_db.h"

using namespace vel;
using vel::test::testDb;

namespace {

QString schemaText(const char* name) {
    QFile f(vel::test::sourcePath(QStringLiteral("db/schema/%1.sql").arg(QString::fromLatin1(name))));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

// What the check names of a database, blocking or not: "table.column" (or "table"), lower case.
QSet<QString> named(const QString& logical) {
    QSet<QString> out;
    db::Connection& c = db::CONECTAR_BANCODADOS(logical).connection();
    for (const db::InstallationDifference& d : db::installationDifferences(c, logical))
        out.insert((d.name.isEmpty() ? d.table : d.table + QLatin1Char('.') + d.name).toLower());
    return out;
}

// The differences the check finds in a database, by "table.column" (or "table"), lower case.
std::map<QString, db::InstallationDifference> differencesOf(const QString& logical) {
    std::map<QString, db::InstallationDifference> out;
    db::Connection& c = db::CONECTAR_BANCODADOS(logical).connection();
    for (const db::InstallationDifference& d : db::installationDifferences(c, logical))
        out[(d.name.isEmpty() ? d.table : d.table + QLatin1Char('.') + d.name).toLower()] = d;
    return out;
}

const unsigned kWorks[] = {db::work::kGenerators, db::work::kBlockH, db::work::kMvEstq,
                           db::work::kPeriodAdjustments};

// The works whose check the difference of `entry` stops: exactly those the inventory says read it.
void expectStopsExactlyItsReaders(const std::map<QString, db::InstallationDifference>& found,
                                  const db::InventoryEntry& entry) {
    const QString key =
        (entry.column.isEmpty() ? entry.table : entry.table + QLatin1Char('.') + entry.column).toLower();
    const auto d = found.find(key);
    ASSERT_NE(d, found.end()) << key.toStdString();
    for (const unsigned work : kWorks)
        EXPECT_EQ(db::stopsWork(d->second, work), (entry.works & work) != 0)
            << key.toStdString() << " " << work;
}

bool inInventory(const QString& logical, const QString& table, const QString& column) {
    for (const db::InventoryEntry& e : db::programInventory())
        if (e.logical == logical && e.table.compare(table, Qt::CaseInsensitive) == 0 &&
            e.column.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TEST(SchemaParser, ParsesEverySchemaFileWhole) {
    for (const char* name : {"veldrano", "confvel", "veldrano_doc", "veldrano_log", "veldrano_sped"}) {
        SCOPED_TRACE(name);
        QStringList tables;
        EXPECT_NO_THROW(tables = db::parseSchema(schemaText(name)));
        EXPECT_FALSE(tables.isEmpty());
    }
    // The tables made like another and the columns added after them are among the definitions.
    const QStringList veldrano = db::parseSchema(schemaText("veldrano"));
    for (const char* t : {"SIS_RS_EMPRESA", "SIS_RS_CONTABILIDADE", "sis_rs_empresa_fiscal"})
        EXPECT_TRUE(veldrano.contains(QString::fromLatin1(t))) << t;
}

TEST(SchemaParser, RefusesAStatementItDoesNotUnderstand) {
    const QString base = QStringLiteral("CREATE TABLE a (x INT, y INT, KEY k (x));\n");
    for (const char* bad : {"CREATE INDEX k2 ON a (y);", "DROP TABLE a;", "ALTER TABLE a DROP COLUMN y;",
                            "ALTER TABLE a MODIFY y BIGINT;", "CREATE TABLE c LIKE nowhere;",
                            "INSERT INTO a VALUES (1, 2);", "CREATE VIEW v AS SELECT x FROM a;"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(db::parseSchema(base + QString::fromLatin1(bad)), std::invalid_argument);
    }
    EXPECT_EQ(db::parseSchema(base + QStringLiteral("-- a remark; with a semicolon\n"
                                                    "CREATE TABLE b LIKE a;\n"
                                                    "ALTER TABLE b ADD COLUMN z VARCHAR(3) DEFAULT ';', "
                                                    "ADD KEY kz (z);\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// The columns that the statements read and the list must hold, and those of the same tables that
// no statement of the program names.
TEST(Inventory, HoldsWhatTheStatementsReadAndNothingTheyDoNot) {
    const QString v = QStringLiteral("VELDRANO");
    for (const auto& [table, column] :
         std::vector<std::pair<const char*, const char*>>{{"SIS_RS_EMPRESA", "CCM"},
                                                          {"SIS_RS_EMPRESA", "ETIQUETA"},
                                                          {"SIS_RS_CONTABILIDADE", "NOME_CONTADOR"},
                                                          {"SIS_RS_CONTABILIDADE", "CRC"},
                                                          {"fiscal_arqlf_sped_c179", "NR_FISCAL"},
                                                          {"fiscal_arqlf_sped_c179", "IDpRnf"}})
        EXPECT_TRUE(inInventory(v, QString::fromLatin1(table), QString::fromLatin1(column)))
            << table << "." << column;
    std::vector<std::pair<QString, QString>> unread = {
        {QStringLiteral("fiscal_arqlf_referencia"), QStringLiteral("cDV")},
        {QStringLiteral("fiscal_arqlf_referencia"), QStringLiteral("cNF")},
        {QStringLiteral("SIS_RS_FORNECEDOR"), QStringLiteral("IM")},
        {QStringLiteral("sis_rs_cliente_fiscal"), QStringLiteral("TFA_SN")}};
    for (int i = 2; i <= 14; ++i)
        unread.push_back({QStringLiteral("VELDRANO_COMPUTADOR_MODULO"),
                          QStringLiteral("CMS%1").arg(i, 2, 10, QLatin1Char('0'))});
    for (const auto& [table, column] : unread)
        EXPECT_FALSE(inInventory(v, table, column)) << table.toStdString() << "." << column.toStdString();

    // Without them the check asks for none of them.
    testDb().exec(v, QStringLiteral("ALTER TABLE fiscal_arqlf_referencia DROP COLUMN cDV, DROP COLUMN cNF"));
    testDb().exec(v, QStringLiteral("ALTER TABLE SIS_RS_FORNECEDOR DROP COLUMN IM"));
    testDb().exec(v, QStringLiteral("ALTER TABLE sis_rs_cliente_fiscal DROP COLUMN TFA_SN"));
    QStringList cms;
    for (int i = 2; i <= 14; ++i) cms << QStringLiteral("DROP COLUMN CMS%1").arg(i, 2, 10, QLatin1Char('0'));
    testDb().exec(v,
                  QStringLiteral("ALTER TABLE VELDRANO_COMPUTADOR_MODULO ") + cms.join(QStringLiteral(", ")));
    const QSet<QString> found = named(v);
    for (const auto& [table, column] : unread)
        EXPECT_FALSE(found.contains((table + QLatin1Char('.') + column).toLower())) << column.toStdString();
    EXPECT_FALSE(found.contains(QStringLiteral("veldrano_computador_modulo")));
}

// Each entry of the inventory taken away alone is named by the check. The columns go a round at a
// time, one column of each table in a round (renamed away and back, so the rows and the rest of
// the table stay), the tables one by one.
TEST(Inventory, EachEntryTakenAwayAloneIsNamed) {
    for (const QString& logical : vel::test::inventoriedDatabases()) {
        SCOPED_TRACE(logical.toStdString());
        std::map<QString, QStringList> columns;  // table -> its columns in the inventory
        QStringList tables;
        std::map<QString, db::InventoryEntry> entries;  // "table.column" or "table", lower case
        for (const db::InventoryEntry& e : db::programInventory()) {
            if (e.logical != logical) continue;
            entries[(e.column.isEmpty() ? e.table : e.table + QLatin1Char('.') + e.column).toLower()] = e;
            if (e.column.isEmpty())
                tables << e.table;
            else
                columns[e.table] << e.column;
        }
        const QSet<QString> before = named(logical);
        for (int round = 0;; ++round) {
            std::vector<std::pair<QString, QString>> gone;
            for (const auto& [table, list] : columns)
                if (round < list.size()) gone.push_back({table, list.at(round)});
            if (gone.empty()) break;
            for (const auto& [table, column] : gone)
                testDb().exec(
                    logical,
                    QStringLiteral("ALTER TABLE `%1` RENAME COLUMN `%2` TO `%2_fora`").arg(table, column));
            const std::map<QString, db::InstallationDifference> found = differencesOf(logical);
            for (const auto& [table, column] : gone) {
                // Named, and stopping exactly the works that read it.
                expectStopsExactlyItsReaders(found,
                                             entries.at((table + QLatin1Char('.') + column).toLower()));
                testDb().exec(
                    logical,
                    QStringLiteral("ALTER TABLE `%1` RENAME COLUMN `%2_fora` TO `%2`").arg(table, column));
            }
        }
        for (const QString& table : tables) {
            testDb().exec(logical, QStringLiteral("RENAME TABLE `%1` TO `%1_fora`").arg(table));
            expectStopsExactlyItsReaders(differencesOf(logical), entries.at(table.toLower()));
            testDb().exec(logical, QStringLiteral("RENAME TABLE `%1_fora` TO `%1`").arg(table));
        }
        EXPECT_EQ(named(logical), before);
    }
}

// Which works read an entry, as their statements do: the accountant's registration only block 0
// of the generators; how a link booked its stock row "MvEstq" and the period's adjustments; the
// inventory tables' names the generators and block H; the help's subjects none of them.
TEST(Inventory, SaysWhichWorksReadAnEntry) {
    using namespace db::work;
    const struct {
        const char* table;
        const char* column;
        unsigned works;
    } cases[] = {
        {"SIS_RS_CONTABILIDADE", "CRC", kGenerators},
        {"SIS_RS_EMPRESA", "CCM", kGenerators},
        {"fiscal_arqsf_estoque_escriturado_mvestq", "IND_LANC_ESTQ", kMvEstq | kPeriodAdjustments},
        {"fiscal_arqsf_arqivtario", "NOMETAB_IVTARIO", kGenerators | kBlockH},
        {"VELDRANO_INFOSISTEMA", "SIT_MESGER", 0},
    };
    for (const auto& k : cases) {
        bool seen = false;
        for (const db::InventoryEntry& e : db::programInventory())
            if (e.table.compare(QLatin1String(k.table), Qt::CaseInsensitive) == 0 &&
                e.column.compare(QLatin1String(k.column), Qt::CaseInsensitive) == 0) {
                seen = true;
                EXPECT_EQ(e.works, k.works) << k.table << "." << k.column;
            }
        EXPECT_TRUE(seen) << k.table << "." << k.column;
    }
}

}  // namespace
