// Statements over a key list longer than one statement binds, against the real server: the slices
// in turn, the rows in the order of one statement, the rows changed summed, and a list past the
// limit of 32767 values read whole.
#include "common/db/key_slices.h"

#include <gtest/gtest.h>

#include "common/db/database.h"
#include "support/test_db.h"

using namespace vel;
using vel::test::testDb;

namespace {

const QString kVel = QStringLiteral("VELDRANO");

class KeySlicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testDb().exec(kVel, "DROP TABLE IF EXISTS t_slices");
        testDb().exec(kVel, "CREATE TABLE t_slices (id INT PRIMARY KEY, v INT) ENGINE=InnoDB");
        testDb().exec(kVel, "INSERT INTO t_slices SELECT seq, 0 FROM seq_1_to_40000");
    }
    void TearDown() override { testDb().exec(kVel, "DROP TABLE IF EXISTS t_slices"); }
    static db::Params keys(std::initializer_list<qint64> ks) { return db::Params(ks.begin(), ks.end()); }
};

std::vector<qint64> ids(const db::RecordSet& rs) {
    std::vector<qint64> out;
    for (int r = 0; r < rs.size(); ++r) out.push_back(rs.integer(r, "id"));
    return out;
}

TEST_F(KeySlicesTest, ReadsAndChangesSliceBySliceInTheKeysOrder) {
    const db::Handle handle = db::CONECTAR_BANCODADOS(kVel);
    db::Connection& c = handle.connection();
    struct Case {
        std::vector<qint64> keys;
        std::size_t perSlice;
        std::vector<std::size_t> slices;  // the keys of each statement
        std::vector<qint64> rows;         // the ids answered, in their order
    };
    const std::vector<Case> cases = {
        {{1, 3, 5, 7, 9}, 2, {2, 2, 1}, {1, 3, 5, 7, 9}},
        {{1, 3, 5, 7}, 2, {2, 2}, {1, 3, 5, 7}},
        {{2, 4}, 10, {2}, {2, 4}},
        {{4, 99999, 6}, 1, {1, 1, 1}, {4, 6}},  // an unknown key answers no row
        {{}, 2, {}, {}},                        // no key: no statement
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.keys.size() << " keys by " << k.perSlice);
        std::vector<std::size_t> slices;
        db::Transaction tx(c);
        const db::RecordSet rs = db::readInSlices(
            db::Params(k.keys.begin(), k.keys.end()),
            [&](const db::Params& slice) {
                slices.push_back(slice.size());
                return c.query(
                    QStringLiteral("SELECT id, v FROM t_slices WHERE id IN (%1) ORDER BY id FOR UPDATE")
                        .arg(db::placeholders(slice.size())),
                    slice);
            },
            k.perSlice);
        tx.commit();
        EXPECT_EQ(slices, k.slices);
        EXPECT_EQ(ids(rs), k.rows);
        if (!k.keys.empty()) {
            EXPECT_EQ(rs.columns(), (QStringList{"id", "v"}));
        }

        const qint64 changed = db::executeInSlices(
            db::Params(k.keys.begin(), k.keys.end()),
            [&](const db::Params& slice) {
                return c.execute(QStringLiteral("UPDATE t_slices SET v = v + 1 WHERE id IN (%1)")
                                     .arg(db::placeholders(slice.size())),
                                 slice);
            },
            k.perSlice);
        EXPECT_EQ(changed, qint64(k.rows.size()));
    }
    // Every key changed once per case that named it: 1, 3, 5, 7 twice, the others once.
    EXPECT_EQ(testDb().query(kVel, "SELECT SUM(v) AS s FROM t_slices").integer(0, "s"), 5 + 4 + 2 + 2);
    EXPECT_EQ(testDb().query(kVel, "SELECT v FROM t_slices WHERE id = 3").integer(0, "v"), 2);

    // A slice of no key would never end.
    EXPECT_THROW(db::readInSlices(
                     keys({1}), [&](const db::Params&) { return db::RecordSet(); }, 0),
                 db::DbError);
    EXPECT_THROW(db::executeInSlices(
                     keys({1}), [&](const db::Params&) { return qint64(0); }, 0),
                 db::DbError);
}

TEST_F(KeySlicesTest, ReadsAListLongerThanOneStatementBinds) {
    const db::Handle handle = db::CONECTAR_BANCODADOS(kVel);
    db::Connection& c = handle.connection();
    constexpr int kKeys = 33000;
    db::Params wanted;
    for (qint64 k = 1; k <= kKeys; ++k) wanted.emplace_back(k);
    db::Transaction tx(c);
    const db::RecordSet rs = db::readInSlices(wanted, [&](const db::Params& slice) {
        return c.query(QStringLiteral("SELECT id FROM t_slices WHERE id IN (%1) ORDER BY id FOR UPDATE")
                           .arg(db::placeholders(slice.size())),
                       slice);
    });
    tx.commit();
    ASSERT_EQ(rs.size(), kKeys);
    EXPECT_EQ(rs.integer(0, "id"), 1);
    EXPECT_EQ(rs.integer(kKeys - 1, "id"), kKeys);
    bool ascending = true;
    for (int r = 1; r < rs.size(); ++r)
        ascending = ascending && rs.integer(r - 1, "id") < rs.integer(r, "id");
    EXPECT_TRUE(ascending);
}

}  // namespace
