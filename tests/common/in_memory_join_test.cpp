// Look-up tables joined in the program: the rows, Nulls, repetitions and order that LEFT JOINs on
// the same keys give, and the reads of a look-up, whole or by the keys a result names, against the
// real server.
#include "common/db/in_memory_join.h"

#include <gtest/gtest.h>

#include "common/db/database.h"
#include "support/test_db.h"

using namespace vel;
using vel::test::testDb;

namespace {

const QString kVel = QStringLiteral("VELDRANO");
using F = db::RecordSet::Field;

db::RecordSet table(const QStringList& columns, const std::vector<std::vector<F>>& rows) {
    db::RecordSet rs(columns);
    for (const std::vector<F>& row : rows) rs.appendRow(row);
    return rs;
}

// Every cell of a result as text, "~" for Null, row by row.
QStringList cells(const db::RecordSet& rs) {
    QStringList out;
    for (int r = 0; r < rs.size(); ++r) {
        QStringList row;
        for (int c = 0; c < rs.columns().size(); ++c)
            row << (rs.isNull(r, c) ? QStringLiteral("~") : rs.text(r, c));
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

TEST(InMemoryJoin, GivesTheRowsOfTheSameLeftJoins) {
    // Items naming a product (a Null, an unknown one and one with two sectors among them), the
    // products naming their sector, the sectors (one code twice, one row without code).
    const db::RecordSet items =
        table({"ITEM", "CODPROD"},
              {{F("1"), F("10")}, {F("2"), F()}, {F("3"), F("99")}, {F("4"), F("20")}, {F("5"), F("10")}});
    const db::KeyedRows products(table({"CODPROD", "NOME", "cSetor"},
                                       {{F("10"), F("PARAFUSO"), F("7")}, {F("20"), F("PORCA"), F("8")}}));
    const db::KeyedRows sectors(
        table({"cSetor", "SETOR"},
              {{F("8"), F("MONTAGEM")}, {F("7"), F("USINAGEM")}, {F(), F("SEM CODIGO")}, {F("7"), F("")}}));
    const db::RecordSet joined = db::joinInMemory(items, {{"CODPROD", &products}, {"cSetor", &sectors}},
                                                  {"ITEM", "NOME", "SETOR", "CODPROD"});
    EXPECT_EQ(joined.columns(), (QStringList{"ITEM", "NOME", "SETOR", "CODPROD"}));
    // Item 1 twice, once for each of its sector's rows in their read's order (the empty text stays
    // empty, not Null); the Null and the unknown key give Nulls.
    EXPECT_EQ(cells(joined),
              (QStringList{"1|PARAFUSO|USINAGEM|10", "1|PARAFUSO||10", "2|~|~|~", "3|~|~|99",
                           "4|PORCA|MONTAGEM|20", "5|PARAFUSO|USINAGEM|10", "5|PARAFUSO||10"}));

    // The first row of a key only, where the look-up says so.
    const db::KeyedRows firstSector(sectors.rows(), true);
    EXPECT_EQ(
        cells(db::joinInMemory(items, {{"CODPROD", &products}, {"cSetor", &firstSector}}, {"ITEM", "SETOR"})),
        (QStringList{"1|USINAGEM", "2|~", "3|~", "4|MONTAGEM", "5|USINAGEM"}));

    // An inner look-up leaves out the rows whose key is Null or unknown, in the main result or in a
    // look-up before it, and keeps the others with every match.
    EXPECT_EQ(cells(db::joinInMemory(items, {{"CODPROD", &products, true}}, {"ITEM", "NOME"})),
              (QStringList{"1|PARAFUSO", "4|PORCA", "5|PARAFUSO"}));
    const db::KeyedRows assembly(table({"cSetor", "SETOR"}, {{F("8"), F("MONTAGEM")}}));
    EXPECT_EQ(cells(db::joinInMemory(items, {{"CODPROD", &products}, {"cSetor", &assembly, true}},
                                     {"ITEM", "SETOR"})),
              (QStringList{"4|MONTAGEM"}));

    // A name found nowhere and a key that is not a whole number are faults.
    EXPECT_THROW(db::joinInMemory(items, {{"CODPROD", &products}}, {"ITEM", "PRECO"}), db::DbError);
    const db::RecordSet decimals = table({"CODPROD"}, {{F("10.5")}});
    EXPECT_THROW(db::joinInMemory(decimals, {{"CODPROD", &products}}, {"NOME"}), db::DbError);
}

TEST(InMemoryJoin, ReadsALookUpWholeOrByTheKeysInBatches) {
    testDb().truncate(kVel, {QStringLiteral("ztr_status")});
    testDb().exec(kVel, QStringLiteral("INSERT INTO ztr_status (SPS, STATUS) VALUES (1, 'UM'), (2, 'DOIS'), "
                                       "(3, 'TRES'), (4, NULL), (5, 'CINCO')"));
    const db::Handle handle = db::CONECTAR_BANCODADOS(kVel);
    db::Connection& c = handle.connection();
    const QString byKeys = QStringLiteral("SELECT SPS, STATUS FROM ztr_status WHERE SPS IN (?) ORDER BY SPS");

    // Five keys in batches of two: the rows of the keys named only, an unknown key none.
    const db::KeyedRows some = db::readKeyedRowsByKeys(c, byKeys, {5, 1, 4, 9, 3}, false, 2);
    EXPECT_EQ(some.rows().columns(), (QStringList{"SPS", "STATUS"}));
    EXPECT_EQ(some.rows().size(), 4);
    const db::RecordSet main = table({"SPS"}, {{F("3")}, {F("4")}, {F("2")}, {F("9")}});
    EXPECT_EQ(cells(db::joinInMemory(main, {{"SPS", &some}}, {"SPS", "STATUS"})),
              (QStringList{"3|TRES", "4|~", "2|~", "9|~"}));

    // Read whole, every row answers.
    const db::KeyedRows all = db::readKeyedRows(c, QStringLiteral("SELECT SPS, STATUS FROM ztr_status"));
    EXPECT_EQ(cells(db::joinInMemory(main, {{"SPS", &all}}, {"STATUS"})),
              (QStringList{"TRES", "~", "DOIS", "~"}));

    // Without a key no row is read, and the columns are there to join.
    const db::KeyedRows none = db::readKeyedRowsByKeys(c, byKeys, {});
    EXPECT_EQ(none.rows().columns(), (QStringList{"SPS", "STATUS"}));
    EXPECT_TRUE(none.rows().empty());
    EXPECT_THROW(db::readKeyedRowsByKeys(c, QStringLiteral("SELECT SPS, STATUS FROM ztr_status"), {1}),
                 db::DbError);

    // The distinct keys of a column in the order first met, Nulls left out.
    const db::RecordSet keys = table({"K"}, {{F("3")}, {F()}, {F("1")}, {F("3")}, {F("-2")}});
    EXPECT_EQ(db::distinctKeys(keys, 0), (std::vector<qint64>{3, 1, -2}));
}

}  // namespace
