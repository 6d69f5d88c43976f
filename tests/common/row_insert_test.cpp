// A row written from one table of {column, value}, against the real server: each value lands under
// the column beside it, whatever the table's own order of columns, Null and a reserved name included.
#include "common/db/row_insert.h"

#include <gtest/gtest.h>

#include "common/db/database.h"
#include "support/test_db.h"

using namespace vel;
using vel::test::testDb;

namespace {

const QString kVel = QStringLiteral("VELDRANO");

class RowInsertTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testDb().exec(kVel, "DROP TABLE IF EXISTS t_row_insert");
        testDb().exec(kVel,
                      "CREATE TABLE t_row_insert (id INT AUTO_INCREMENT PRIMARY KEY, a VARCHAR(10), "
                      "`END` VARCHAR(10), n INT, z VARCHAR(10) DEFAULT 'unset') ENGINE=InnoDB");
    }
    void TearDown() override { testDb().exec(kVel, "DROP TABLE IF EXISTS t_row_insert"); }
};

TEST_F(RowInsertTest, EachValueLandsUnderItsOwnColumn) {
    const db::Handle handle = db::CONECTAR_BANCODADOS(kVel);
    db::Connection& c = handle.connection();
    // Written in another order than the table's, the reserved word quoted, one value Null, one
    // column left to its default.
    EXPECT_EQ(
        db::insertRow(c, QStringLiteral("t_row_insert"), {{"n", 42}, {"`END`", "fim"}, {"a", db::Param()}}),
        1);
    EXPECT_EQ(db::insertRow(c, QStringLiteral("t_row_insert"), {{"a", "x"}, {"z", "set"}, {"n", 7}}), 1);
    const db::RecordSet rs =
        c.query(QStringLiteral("SELECT a, `END` AS e, n, z FROM t_row_insert ORDER BY id"));
    ASSERT_EQ(rs.size(), 2);
    EXPECT_FALSE(rs.field(0, "a"));
    EXPECT_EQ(rs.text(0, "e"), "fim");
    EXPECT_EQ(rs.integer(0, "n"), 42);
    EXPECT_EQ(rs.text(0, "z"), "unset");
    EXPECT_EQ(rs.text(1, "a"), "x");
    EXPECT_FALSE(rs.field(1, "e"));
    EXPECT_EQ(rs.integer(1, "n"), 7);
    EXPECT_EQ(rs.text(1, "z"), "set");
}

TEST_F(RowInsertTest, TheStatementNamesTheColumnsAndBindsTheirValuesInOneOrder) {
    const db::RowInsert insert =
        db::rowInsert(QStringLiteral("t_row_insert"), {{"a", "x"}, {"`END`", db::Param()}, {"n", 3}});
    EXPECT_EQ(insert.sql, QStringLiteral("INSERT INTO t_row_insert (a, `END`, n) VALUES (?,?,?)"));
    ASSERT_EQ(insert.params.size(), 3u);
    EXPECT_EQ(insert.params[0].text(), "x");
    EXPECT_TRUE(insert.params[1].isNull());
    EXPECT_EQ(insert.params[2].integer(), 3);
}

}  // namespace
