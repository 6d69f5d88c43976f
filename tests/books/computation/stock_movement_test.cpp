// Stock movements against the real server: one document's movement, the booked stock, a failure
// part-way, the period batch with its list and period choice, and the booked stock the rebuild of
// a period leaves, case by case, alone and beside "MvEstq" of another workstation.
#include "books/computation/stock_movement.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "book_fixture.h"
#include "books/computation/book_step.h"
#include "books/computation/period_adjustment.h"
#include "common/shared_state.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::books;
using namespace vel::books::test;
using vel::test::testDb;

namespace {

Decimal D(const char* text) {
    return *Decimal::parse(QString::fromLatin1(text));
}

Decimal amount(const db::RecordSet& rs, int row, const char* column) {
    const auto d = Decimal::fromField(rs.field(row, QString::fromLatin1(column)));
    if (!d) throw std::runtime_error(std::string("Null in ") + column);
    return *d;
}

qint64 count(const char* table) {
    return testDb()
        .query(kVel, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
        .integer(0, "n");
}

// The own exit as the screen holds it: three items, one of a product missing from the master.
MovementInput exitLabels() {
    MovementInput l;
    l.NR_FISCAL = kOwnExit;
    l.IDtOFE = 1;
    l.OFE = 41;
    l.TLDF = 1;
    l.nAEF = kOpenPeriod;
    l.NUM_DOC = 1234;
    l.DT_DOC = QDate(2026, 12, 14);
    l.EMITENTE = "EMPRESA DEMO";
    l.cPART = "C-10";
    l.CUS = 7;
    l.workingDate = QDate(2026, 12, 15);
    return l;
}

MovementInput entryLabels() {
    MovementInput l = exitLabels();
    l.NR_FISCAL = kEntry;
    l.IDtOFE = std::nullopt;
    l.OFE = std::nullopt;
    l.TLDF = 0;
    l.cPART = "F-77";
    return l;
}

class StockMovementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loadBookFixture();
        setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 8, 7)); });
    }
    void TearDown() override {
        testDb().exec(kVel, "DROP TRIGGER IF EXISTS t_fail_link");
        setClock({});
    }
};

TEST_F(StockMovementTest, WritesOnceAndASecondPressWritesNothing) {
    const MovementResult r = recordStockMovement(veldrano(), entryLabels());
    ASSERT_TRUE(r.found);
    ASSERT_TRUE(r.headerWritten);
    EXPECT_FALSE(r.otherPeriod);
    EXPECT_EQ(r.openPeriod, kOpenPeriod);
    EXPECT_EQ(r.items, 2);

    const db::RecordSet h = testDb().query(kVel, "SELECT * FROM fiscal_arqsf_mvestq");
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h.integer(0, "nMvEstq"), r.nMvEstq);
    EXPECT_EQ(h.integer(0, "MvEstq"), 1);
    EXPECT_TRUE(h.isNull(0, "IDtMvEstq"));
    EXPECT_EQ(h.integer(0, "nAEF"), kOpenPeriod);
    EXPECT_EQ(h.integer(0, "NR_DF"), 1234);
    EXPECT_EQ(h.text(0, "DT_DF"), "2026-12-14");
    EXPECT_EQ(h.text(0, "PARTICIPANTE"), "EMPRESA DEMO");
    EXPECT_EQ(h.integer(0, "CUS"), 7);
    EXPECT_EQ(h.text(0, "DT_EM"), "2026-12-15");
    EXPECT_EQ(h.text(0, "HR_EM"), "09:08:07");

    // Two items of one product: the first creates its booked stock, the second goes out of it.
    const db::RecordSet b = testDb().query(kVel, "SELECT * FROM fiscal_arqsf_estoque_escriturado");
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b.text(0, "REG"), "K200");
    EXPECT_EQ(b.text(0, "COD_ITEM"), "P-001");
    EXPECT_EQ(b.text(0, "COD_PART"), "F-77");
    EXPECT_EQ(b.text(0, "IND_EST"), "1");
    EXPECT_EQ(amount(b, 0, "QTD_ENTROU"), D("4"));
    EXPECT_EQ(amount(b, 0, "QTD_SAIU"), D("1"));
    EXPECT_EQ(amount(b, 0, "QTD_ATUAL"), D("3"));
    const qint64 stock = b.integer(0, "idpEstq");

    const db::RecordSet items =
        testDb().query(kVel, "SELECT * FROM fiscal_arqsf_mvestq_arqpedido ORDER BY IDpRNF");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.integer(0, "nMvEstq"), r.nMvEstq);
    EXPECT_EQ(items.integer(0, "IDpEstq"), stock);
    EXPECT_EQ(amount(items, 0, "QTDE"), D("4"));
    EXPECT_EQ(amount(items, 0, "QTD_ENTROU"), D("4"));
    EXPECT_EQ(amount(items, 0, "QTD_SAIU"), D("0"));
    const db::RecordSet links =
        testDb().query(kVel, "SELECT * FROM fiscal_arqsf_estoque_escriturado_mvestq ORDER BY IND_LANC_ESTQ");
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links.integer(1, "IDpEstq"), stock);
    // Each link keeps what its booking did: the first created the row, the second went out of it.
    EXPECT_EQ(links.integer(0, "IND_LANC_ESTQ"), 1);
    EXPECT_EQ(amount(links, 0, "QTD_ENTROU"), D("4"));
    EXPECT_EQ(links.integer(1, "IND_LANC_ESTQ"), 2);
    EXPECT_EQ(amount(links, 1, "QTD_ENTROU"), D("1"));

    const MovementResult again = recordStockMovement(veldrano(), entryLabels());
    EXPECT_FALSE(again.headerWritten);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 1);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 2);
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado_mvestq"), 2);
    EXPECT_EQ(amount(testDb().query(kVel, "SELECT QTD_ATUAL FROM fiscal_arqsf_estoque_escriturado"), 0,
                     "QTD_ATUAL"),
              D("3"));
}

TEST_F(StockMovementTest, BooksByTheProductCodeAndCountsAnExitAsItsDirectionSays) {
    recordStockMovement(veldrano(), entryLabels());
    const MovementResult r = recordStockMovement(veldrano(), exitLabels());
    ASSERT_TRUE(r.headerWritten);
    const db::RecordSet h = testDb().query(kVel, "SELECT * FROM fiscal_arqsf_mvestq WHERE NR_FISCAL = 900");
    EXPECT_EQ(h.integer(0, "MvEstq"), 2);
    EXPECT_EQ(h.integer(0, "IDtMvEstq"), 10);
    // P-001 is found again by its code; P-002 and the product missing from the master are new.
    const db::RecordSet b =
        testDb().query(kVel, "SELECT * FROM fiscal_arqsf_estoque_escriturado ORDER BY idpEstq");
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(amount(b, 0, "QTD_SAIU"), D("11"));
    EXPECT_EQ(amount(b, 0, "QTD_ATUAL"), D("-7"));
    EXPECT_EQ(b.text(1, "COD_ITEM"), "P-002");
    EXPECT_EQ(b.text(1, "COD_PART"), "C-10");
    EXPECT_EQ(amount(b, 1, "QTD_ATUAL"), D("5"));
    EXPECT_TRUE(b.isNull(2, "COD_ITEM"));
    const db::RecordSet items = testDb().query(
        kVel, "SELECT * FROM fiscal_arqsf_mvestq_arqpedido WHERE nMvEstq = ? ORDER BY IDpRNF", {r.nMvEstq});
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(amount(items, 0, "QTD_ENTROU"), D("0"));
    EXPECT_EQ(amount(items, 0, "QTD_SAIU"), D("10"));
}

TEST_F(StockMovementTest, TwoWorkstationsMovingOneDocumentWriteOneMovement) {
    // Two workstations press "MvEstq" for the same document at the same moment: the second one's
    // check runs while the first one's movement is written but not yet committed.
    const auto first = workstation();
    const auto second = workstation();
    std::optional<db::Transaction> tx;
    tx.emplace(*first);
    ASSERT_TRUE(writeStockMovement(*first, entryLabels()).headerWritten);

    std::atomic<bool> finished{false};
    MovementResult other;
    std::string failure;
    std::thread press([&] {
        // The second workstation's connection, handed to its thread while the test waits.
        const db::ThreadHandOver held(*second);
        try {
            other = recordStockMovement(*second, entryLabels());
        } catch (const std::exception& e) {
            failure = e.what();
        }
        finished = true;
    });
    QThread::msleep(400);
    const bool waited = !finished;
    tx->commit();
    press.join();

    EXPECT_EQ(failure, "");
    EXPECT_TRUE(waited) << "the second workstation waits for the first one's movement";
    EXPECT_TRUE(other.found);
    EXPECT_FALSE(other.headerWritten) << "the second takes the path of a movement that exists";
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 1);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 2);
    // The booked stock was moved once: 4 in, 1 out.
    EXPECT_EQ(amount(testDb().query(kVel, "SELECT QTD_ATUAL FROM fiscal_arqsf_estoque_escriturado"), 0,
                     "QTD_ATUAL"),
              D("3"));
}

TEST_F(StockMovementTest, ADocumentOfAnotherPeriodLeavesTheBookedStockAlone) {
    MovementInput l = exitLabels();
    l.nAEF = kClosedPeriod;
    const MovementResult r = recordStockMovement(veldrano(), l);
    ASSERT_TRUE(r.headerWritten);
    EXPECT_TRUE(r.otherPeriod);
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado"), 0);
    EXPECT_EQ(testDb()
                  .query(kVel, "SELECT COUNT(*) AS n FROM fiscal_arqsf_mvestq_arqpedido WHERE IDpEstq = 0")
                  .integer(0, "n"),
              3);
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado_mvestq"), 3);
    EXPECT_EQ(testDb()
                  .query(kVel,
                         "SELECT COUNT(*) AS n FROM fiscal_arqsf_estoque_escriturado_mvestq "
                         "WHERE IND_LANC_ESTQ = 0")
                  .integer(0, "n"),
              3);
}

TEST_F(StockMovementTest, AFailurePartWayWritesNothingAndALaterPressWritesAll) {
    testDb().exec(kVel,
                  "CREATE TRIGGER t_fail_link BEFORE INSERT ON fiscal_arqsf_estoque_escriturado_mvestq "
                  "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'link refused'");
    try {
        recordStockMovement(veldrano(), entryLabels());
        FAIL() << "the movement went on past the refused link";
    } catch (const StepError& e) {
        EXPECT_STREQ(e.locationCode(), "T-0756-00037");
    }
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 0);
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado"), 0);
    testDb().exec(kVel, "DROP TRIGGER t_fail_link");
    EXPECT_TRUE(recordStockMovement(veldrano(), entryLabels()).headerWritten);
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado_mvestq"), 2);
}

TEST_F(StockMovementTest, RefusesADocumentWithoutNumberOrLiveRow) {
    MovementInput l = entryLabels();
    l.NR_FISCAL = std::nullopt;
    EXPECT_FALSE(recordStockMovement(veldrano(), l).found);
    testDb().exec(kVel, "UPDATE FISCAL_ARQLF SET SIT_REG = 'C' WHERE NR_FISCAL = 501");
    EXPECT_FALSE(recordStockMovement(veldrano(), entryLabels()).found);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 0);
}

// ---- The period mode ----

void stockRelevant() {
    auto& db = testDb();
    db.exec(kVel,
            "INSERT INTO fiscalztr_tldf (TLDF, LDF, Estq_E) VALUES (0, '0-DOCUMENTO DE ENTRADA', 'S'), "
            "(1, '1-DOCUMENTO DE SAIDA', 'S')");
    db.exec(kVel,
            "INSERT INTO fiscalztr_tlf_idtipo (IDtTLF, Tipo_TLF, TLDF, Estq_E) VALUES (1, 'COMPRA', 0, 'S'), "
            "(2, 'SERVICO', 0, 'N')");
    db.exec(kVel,
            "INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, SIT_REG) VALUES (501, 1, 'E'), (900, 1, 'E')");
    db.exec(
        kVel,
        "INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF) VALUES (501, 123, '2026-12-10')");
    db.exec(kVel, "UPDATE FISCAL_ARQLF SET nAEF = 12, vTotNF = 1234.5 WHERE NR_FISCAL IN (501, 900)");
}

TEST_F(StockMovementTest, ListsTheStockRelevantDocumentsOfThePeriod) {
    stockRelevant();
    testDb().exec(
        kVel,
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, TLDF, nAEF, SIT_REG) VALUES (902, 0, 0, 12, 'E')");
    testDb().exec(kVel,
                  "INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF) VALUES (902, 2)");  // not stock-relevant
    std::vector<PeriodListRow> rows = periodAdjustmentList(veldrano(), 12);
    ASSERT_EQ(rows.size(), 2u);
    std::sort(rows.begin(), rows.end(), [](const PeriodListRow& a, const PeriodListRow& b) {
        return a.cells[kColNrFiscal] < b.cells[kColNrFiscal];
    });
    const QStringList& entry = rows[0].cells;
    ASSERT_EQ(entry.size(), kPeriodListColumnCount);
    EXPECT_EQ(entry[kColNrFiscal], "501");
    EXPECT_EQ(entry[kColTldf], "0-DOCUMENTO DE ENTRADA");
    EXPECT_EQ(entry[kColNotaFiscal], "000000123");
    EXPECT_EQ(entry[kColDataNf], "10/12/2026");
    EXPECT_EQ(entry[kColRazaoSocial], "ACME LTDA");
    EXPECT_EQ(entry[4], "COMPRA");
    EXPECT_EQ(entry[14], "2612");
    EXPECT_EQ(entry[17], "1.234,50");
    EXPECT_EQ(entry[kColAjustar], "");
    // The document as the movement writers take it, read with the row.
    const MovementInput& d = rows[0].document;
    EXPECT_EQ(d.cPART, "F-77");
    EXPECT_EQ(d.NR_FISCAL, 501);
    EXPECT_EQ(d.NUM_DOC, 123);
    EXPECT_EQ(d.DT_DOC, QDate(2026, 12, 10));
    EXPECT_EQ(d.TLDF, 0);
    EXPECT_EQ(d.EMITENTE, "ACME LTDA");
    // An own document without its NF-e row, and a client missing from the party table.
    EXPECT_EQ(rows[1].cells[kColNotaFiscal], "");
    EXPECT_EQ(rows[1].cells[kColRazaoSocial].toStdString(), "NÃO LOCALIZADO NO CADASTRO DE RAZAO");
    EXPECT_EQ(periodAdjustmentList(veldrano(), 11).size(), 0u);
    EXPECT_EQ(periodAdjustmentList(veldrano(), std::nullopt).size(), 2u);
}

TEST_F(StockMovementTest, PeriodChoicesKeepTheirNumbers) {
    testDb().exec(kVel,
                  "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, SPS, SIT_REG) VALUES (13, '2612', 999, 'E'), "
                  "(14, '2601', 999, 'C')");
    const std::vector<PeriodChoice> c = periodChoices(veldrano());
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].AAMM, "2611");
    EXPECT_EQ(c[1].AAMM, "2612");
    EXPECT_EQ(c[1].nAEF, 12);
    EXPECT_EQ(c[2].AAMM, "2612");
    EXPECT_EQ(c[2].nAEF, 13);
}

TEST_F(StockMovementTest, RebuildsThePeriodInOneChange) {
    stockRelevant();
    const std::vector<PeriodListRow> rows = periodAdjustmentList(veldrano(), 12);
    PeriodBatchInput in;
    in.step = 1243;
    in.nAEF = 12;
    in.rows = &rows;
    in.marked = std::vector<bool>(rows.size(), true);
    in.CUS = 7;
    in.workingDate = QDate(2026, 12, 15);
    PeriodBatchResult r = runPeriodAdjustment(veldrano(), in);
    EXPECT_EQ(r.movementsWritten, 2);
    EXPECT_FALSE(r.showPeriodMessage);
    // Each booked-stock row carries the participant of the document that created it.
    const db::RecordSet parts = testDb().query(
        kVel,
        "SELECT COD_ITEM, COD_PART FROM fiscal_arqsf_estoque_escriturado WHERE COD_ITEM IS NOT NULL "
        "ORDER BY COD_ITEM");
    ASSERT_EQ(parts.size(), 2);
    EXPECT_NE(parts.text(0, "COD_PART"), "");
    EXPECT_EQ(parts.text(1, "COD_PART"), "C-10");

    // 1243 again writes nothing; 1244 deletes and writes anew.
    EXPECT_EQ(runPeriodAdjustment(veldrano(), in).movementsWritten, 0);
    in.step = 1244;
    r = runPeriodAdjustment(veldrano(), in);
    EXPECT_EQ(r.headersDeleted, 2);
    EXPECT_EQ(r.movementsWritten, 2);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 2);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 5);

    // A failure while rebuilding leaves the period's movements as they were.
    const qint64 headers = count("fiscal_arqsf_mvestq");
    testDb().exec(kVel,
                  "CREATE TRIGGER t_fail_link BEFORE INSERT ON fiscal_arqsf_estoque_escriturado_mvestq "
                  "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'link refused'");
    EXPECT_THROW(runPeriodAdjustment(veldrano(), in), StepError);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), headers);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 5);

    // A period cleared after the list was loaded: nothing is deleted.
    in.nAEF = std::nullopt;
    EXPECT_EQ(runPeriodAdjustment(veldrano(), in).outcome, BatchOutcome::NoPeriod);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), headers);

    // Another period than the open one asks for the message; unmarked rows reach no writer.
    in.nAEF = 11;
    in.step = 1243;
    in.marked = std::vector<bool>(rows.size(), false);
    r = runPeriodAdjustment(veldrano(), in);
    EXPECT_TRUE(r.showPeriodMessage);
    EXPECT_EQ(r.movementsWritten, 0);
}

// A period holds more documents than one statement binds (32767 values): its rebuild holds and
// reads every marked one, and deletes every movement but those it keeps, however many they are.
constexpr int kMoreThanOneStatementBinds = 33000;

TEST_F(StockMovementTest, RebuildsAPeriodOfMoreDocumentsThanOneStatementBinds) {
    stockRelevant();
    std::vector<PeriodListRow> rows = periodAdjustmentList(veldrano(), kOpenPeriod);
    ASSERT_EQ(rows.size(), 2u);
    PeriodBatchInput in;
    in.step = 1243;
    in.nAEF = kOpenPeriod;
    in.rows = &rows;
    in.marked = std::vector<bool>(rows.size(), true);
    in.CUS = 7;
    in.workingDate = QDate(2026, 12, 15);
    ASSERT_EQ(runPeriodAdjustment(veldrano(), in).movementsWritten, 2);

    // Beside the two live documents, many withdrawn ones of the period are marked: each is held
    // and read, and none is written.
    testDb().exec(kVel,
                  QStringLiteral("INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, SIT_REG) SELECT 100000 + seq, "
                                 "12, 'C' FROM seq_1_to_%1")
                      .arg(kMoreThanOneStatementBinds));
    const PeriodListRow live = rows.front();
    for (int i = 1; i <= kMoreThanOneStatementBinds; ++i) {
        PeriodListRow withdrawn = live;
        withdrawn.document.NR_FISCAL = 100000 + i;
        rows.push_back(std::move(withdrawn));
    }
    in.step = 1244;
    in.marked = std::vector<bool>(rows.size(), true);
    const PeriodBatchResult r = runPeriodAdjustment(veldrano(), in);
    EXPECT_EQ(r.outcome, BatchOutcome::Done);
    EXPECT_EQ(r.headersDeleted, 2);
    EXPECT_EQ(r.movementsWritten, 2);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 2);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 5);
}

TEST_F(StockMovementTest, DeletesAPeriodsMovementsButMoreKeptThanOneStatementBinds) {
    // The closed period's movements 1 to 33010, each with an item row, and one of the open period.
    const int all = kMoreThanOneStatementBinds + 10;
    testDb().exec(kVel, QStringLiteral("INSERT INTO fiscal_arqsf_mvestq (nMvEstq, nAEF, NR_FISCAL, SIT_REG) "
                                       "SELECT seq, 11, seq, 'E' FROM seq_1_to_%1")
                            .arg(all));
    testDb().exec(kVel,
                  "INSERT INTO fiscal_arqsf_mvestq (nMvEstq, nAEF, NR_FISCAL, SIT_REG) VALUES (50000, 12, "
                  "50000, 'E')");
    testDb().exec(kVel,
                  "INSERT INTO fiscal_arqsf_mvestq_arqpedido (nMvEstq, CODPROD, SIT_REG) SELECT nMvEstq, 1, "
                  "'E' FROM fiscal_arqsf_mvestq");
    std::vector<qint64> keep;
    for (qint64 k = 1; k <= kMoreThanOneStatementBinds; ++k) keep.push_back(k);
    const PeriodDeletion d = deletePeriodMovements(veldrano(), kClosedPeriod, kOpenPeriod, keep);
    EXPECT_FALSE(d.unrecordedBooking);
    EXPECT_EQ(d.headers, 10);
    const auto left = [](const char* table) {
        const db::RecordSet rs = testDb().query(
            kVel, QStringLiteral("SELECT COUNT(*) AS n, MAX(nMvEstq) AS top FROM %1 WHERE nMvEstq <> 50000")
                      .arg(QLatin1String(table)));
        return std::pair(rs.integer(0, "n"), rs.integer(0, "top"));
    };
    // The kept ones and the other period's stay, with their item rows; the rest are gone.
    EXPECT_EQ(left("fiscal_arqsf_mvestq"), (std::pair<qint64, qint64>(kMoreThanOneStatementBinds, 33000)));
    EXPECT_EQ(left("fiscal_arqsf_mvestq_arqpedido"),
              (std::pair<qint64, qint64>(kMoreThanOneStatementBinds, 33000)));
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), kMoreThanOneStatementBinds + 1);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), kMoreThanOneStatementBinds + 1);
}

TEST_F(StockMovementTest, SetsTheSupplierDefaultsAndCountsThem) {
    auto& db = testDb();
    db.exec(kVel,
            "INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDtRS, nAEF, TLDF, IDF_EM, tpNf, SIT_REG) VALUES "
            "(601, 4, 12, 0, 1, 1, 'E'), (602, 4, 12, 1, 1, 1, 'E'), (603, 4, 12, NULL, NULL, NULL, 'E'), "
            "(604, 4, 12, 0, 0, 1, 'C'), (605, 4, 11, 1, 0, 0, 'E'), (606, 1, 12, 1, 0, 0, 'E')");
    db.exec(kVel, "DELETE FROM FISCAL_ARQLF WHERE NR_FISCAL = 501");
    PeriodBatchInput in;
    in.step = 1245;
    in.nAEF = 12;
    const PeriodBatchResult r = runPeriodAdjustment(veldrano(), in);
    EXPECT_EQ(r.verified, 4);
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(r.countMessage, "Foram Verificados >> 4 Fornecedores , Items, Destes Foram Atualizados - 2");
    const db::RecordSet rs = db.query(kVel,
                                      "SELECT NR_FISCAL, TLDF, IDF_EM, tpNf FROM FISCAL_ARQLF "
                                      "WHERE NR_FISCAL BETWEEN 601 AND 606 ORDER BY NR_FISCAL");
    EXPECT_EQ(rs.integer(1, "TLDF"), 0);    // 602 updated
    EXPECT_TRUE(rs.isNull(2, "TLDF"));      // 603 all Null: left alone
    EXPECT_EQ(rs.integer(3, "IDF_EM"), 0);  // 604 not live: counted, unchanged
    EXPECT_EQ(rs.integer(4, "TLDF"), 1);    // 605 another period
    EXPECT_EQ(rs.integer(5, "TLDF"), 1);    // 606 not a supplier
}

// ---- Two workstations at once: the period rebuild and "MvEstq" ----

class TwoWorkstationsTest : public StockMovementTest {
  protected:
    void SetUp() override {
        StockMovementTest::SetUp();
        stockRelevant();
        rows = periodAdjustmentList(veldrano(), kOpenPeriod);
        in.step = 1244;
        in.nAEF = kOpenPeriod;
        in.rows = &rows;
        in.CUS = 7;
        in.workingDate = QDate(2026, 12, 15);
    }
    void mark(std::initializer_list<const char*> numbers) {
        in.marked.clear();
        for (const PeriodListRow& r : rows)
            in.marked.push_back(std::any_of(numbers.begin(), numbers.end(), [&](const char* n) {
                return r.cells[kColNrFiscal] == QLatin1String(n);
            }));
    }
    // The rebuild of `in` on `station`, on a thread of its own; its result and error, if any.
    std::thread rebuildRun(db::Connection& station, PeriodBatchResult& result, std::string& failure) {
        return workstationRun(
            [this, &station, &result] {
                const db::ThreadHandOver held(station);
                result = runPeriodAdjustment(station, in);
            },
            failure);
    }
    // Runs `work` on a thread of its own, as another workstation; answers its error, if any.
    static std::thread workstationRun(std::function<void()> work, std::string& failure) {
        return std::thread([work = std::move(work), &failure] {
            try {
                work();
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
    }
    // The booked stock of an item code: what came in, went out and is left.
    struct Booked {
        Decimal entrou, saiu, atual;
    };
    static Booked booked(const char* code) {
        const db::RecordSet rs =
            testDb().query(kVel,
                           QStringLiteral("SELECT QTD_ENTROU, QTD_SAIU, QTD_ATUAL FROM "
                                          "fiscal_arqsf_estoque_escriturado WHERE COD_ITEM = ?"),
                           {QString::fromLatin1(code)});
        if (rs.size() != 1) throw std::runtime_error(std::string("booked stock rows of ") + code);
        return {amount(rs, 0, "QTD_ENTROU"), amount(rs, 0, "QTD_SAIU"), amount(rs, 0, "QTD_ATUAL")};
    }
    // Every link hangs on a live item row of a live movement, one link per item row.
    static void expectLinksOfLiveItemsOnly() {
        EXPECT_EQ(testDb()
                      .query(kVel,
                             "SELECT COUNT(*) AS n FROM fiscal_arqsf_estoque_escriturado_mvestq l "
                             "LEFT JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = l.nMvEstq AND m.SIT_REG = 'E' "
                             "WHERE m.nMvEstq IS NULL")
                      .integer(0, "n"),
                  0);
        EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado_mvestq"), count("fiscal_arqsf_mvestq_arqpedido"));
    }
    std::vector<PeriodListRow> rows;
    PeriodBatchInput in;
};

TEST_F(TwoWorkstationsTest, RebuildAndMvEstqOfOneOfItsDocumentsBothFinishAndBookTheStockOnce) {
    // "MvEstq" of document 501 holds the document and waits to write its header (a third session
    // keeps the period's movements still for a moment); the rebuild of the period starts then.
    // Taking the document and the period's movements in opposite orders, the two deadlocked.
    mark({"501"});
    const auto holder = workstation();
    const auto press = workstation();
    const auto rebuild = workstation();
    std::optional<db::Transaction> hold;
    hold.emplace(*holder);
    holder->query(QStringLiteral("SELECT nMvEstq FROM fiscal_arqsf_mvestq WHERE nAEF = ? FOR UPDATE"),
                  {kOpenPeriod});
    std::string pressFailure, rebuildFailure;
    std::thread mv = workstationRun(
        [&] {
            const db::ThreadHandOver held(*press);
            recordStockMovement(*press, entryLabels());
        },
        pressFailure);
    QThread::msleep(300);
    std::thread rb = workstationRun(
        [&] {
            const db::ThreadHandOver held(*rebuild);
            runPeriodAdjustment(*rebuild, in);
        },
        rebuildFailure);
    QThread::msleep(300);
    hold->commit();
    mv.join();
    rb.join();

    EXPECT_EQ(pressFailure, "");
    EXPECT_EQ(rebuildFailure, "");
    // The rebuild took the movement back out of the booked stock before writing it again: one
    // movement, its two items, and the stock of P-001 as one booking of 4 in and 1 out leaves it.
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 1);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 2);
    expectLinksOfLiveItemsOnly();
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado"), 1);
    const Booked p1 = booked("P-001");
    EXPECT_EQ(p1.entrou, D("4"));
    EXPECT_EQ(p1.saiu, D("1"));
    EXPECT_EQ(p1.atual, D("3"));
}

TEST_F(TwoWorkstationsTest, ADeadlockVictimRebuildRunsAgainAndFinishes) {
    // Another workstation takes the rebuild's two documents the other way round: the server ends
    // the deadlock by undoing the rebuild (the lighter of the two), which runs again once the
    // other is done, instead of ending the program.
    mark({"501", "900"});
    const auto other = workstation();
    const auto rebuild = workstation();
    std::optional<db::Transaction> hold;
    hold.emplace(*other);
    // Work of its own makes the other workstation the heavier one, so the server undoes the rebuild.
    other->execute(
        QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO) SELECT 1000 + seq, "
                       "CONCAT('X-', seq) FROM seq_1_to_300"));
    other->query(QStringLiteral("SELECT NR_FISCAL FROM FISCAL_ARQLF WHERE NR_FISCAL = 900 FOR UPDATE"));
    std::string rebuildFailure;
    PeriodBatchResult result;
    std::thread rb = workstationRun(
        [&] {
            const db::ThreadHandOver held(*rebuild);
            result = runPeriodAdjustment(*rebuild, in);
        },
        rebuildFailure);
    QThread::msleep(300);
    // The rebuild holds 501 and waits for 900: asking for 501 now closes the circle.
    EXPECT_NO_THROW(
        other->query(QStringLiteral("SELECT NR_FISCAL FROM FISCAL_ARQLF WHERE NR_FISCAL = 501 FOR UPDATE")))
        << "the server undid the rebuild, not the other workstation";
    hold.reset();  // rolled back
    rb.join();

    EXPECT_EQ(rebuildFailure, "");
    EXPECT_EQ(result.movementsWritten, 2);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 2);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 5);
    expectLinksOfLiveItemsOnly();
    // P-001 is booked by 4 and 1 (501) and 10 (900), whichever document came first; P-002 by 5.
    const Booked p1 = booked("P-001");
    EXPECT_EQ(p1.entrou + p1.saiu, D("15"));
    EXPECT_EQ(p1.atual, p1.entrou - p1.saiu);
    const Booked p2 = booked("P-002");
    EXPECT_EQ(p2.entrou, D("5"));
    EXPECT_EQ(p2.atual, D("5"));
}

TEST_F(TwoWorkstationsTest, MvEstqDuringTheRebuildOfItsPeriodReadsThatItIsBeingRebuiltAndNeitherEnds) {
    // The rebuild of the period holds its documents (here it waits for one of them, which a third
    // session holds a moment): "MvEstq" of one of them on another workstation is told at once that
    // the period is being rebuilt, writes nothing and waits for nothing, and the rebuild ends.
    mark({"501", "900"});
    const auto holder = workstation();
    const auto press = workstation();
    const auto rebuild = workstation();
    std::optional<db::Transaction> hold;
    hold.emplace(*holder);
    holder->query(QStringLiteral("SELECT NR_FISCAL FROM FISCAL_ARQLF WHERE NR_FISCAL = 900 FOR UPDATE"));
    std::string pressFailure, rebuildFailure;
    PeriodBatchResult rebuilt;
    std::thread rb = rebuildRun(*rebuild, rebuilt, rebuildFailure);
    QThread::msleep(300);
    std::atomic<bool> pressed{false};
    MovementResult told;
    std::thread mv = workstationRun(
        [&] {
            const db::ThreadHandOver held(*press);
            told = recordStockMovement(*press, entryLabels());
            pressed = true;
        },
        pressFailure);
    for (int k = 0; k < 100 && !pressed && pressFailure.empty(); ++k) QThread::msleep(50);
    const bool toldWhileRebuilding = pressed.load();
    hold->commit();
    mv.join();
    rb.join();

    EXPECT_TRUE(toldWhileRebuilding) << "MvEstq waited for the rebuild";
    EXPECT_EQ(pressFailure, "");
    EXPECT_EQ(rebuildFailure, "");
    EXPECT_TRUE(told.periodBeingRebuilt);
    EXPECT_FALSE(told.headerWritten);
    EXPECT_EQ(rebuilt.outcome, BatchOutcome::Done);
    EXPECT_EQ(rebuilt.movementsWritten, 2);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 2);
    expectLinksOfLiveItemsOnly();
    // Once the rebuild ended, "MvEstq" goes ahead again: 501 has its movement, nothing more is written.
    const MovementResult again = recordStockMovement(*press, entryLabels());
    EXPECT_FALSE(again.periodBeingRebuilt);
    EXPECT_FALSE(again.headerWritten);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 2);
}

TEST_F(TwoWorkstationsTest, ASecondRebuildOfThePeriodIsRefusedWhileTheFirstRuns) {
    mark({"501"});
    const auto holder = workstation();
    const auto first = workstation();
    std::optional<db::Transaction> hold;
    hold.emplace(*holder);
    holder->query(QStringLiteral("SELECT NR_FISCAL FROM FISCAL_ARQLF WHERE NR_FISCAL = 501 FOR UPDATE"));
    std::string failure;
    PeriodBatchResult firstResult;
    std::thread rb = rebuildRun(*first, firstResult, failure);
    QThread::msleep(300);
    const PeriodBatchResult second = runPeriodAdjustment(veldrano(), in);
    PeriodBatchInput alsoMarked = in;
    alsoMarked.step = 1243;
    const PeriodBatchResult written = runPeriodAdjustment(veldrano(), alsoMarked);
    hold->commit();
    rb.join();

    EXPECT_EQ(second.outcome, BatchOutcome::PeriodBeingRebuilt);
    EXPECT_EQ(written.outcome, BatchOutcome::PeriodBeingRebuilt);
    EXPECT_EQ(written.movementsWritten, 0);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(firstResult.outcome, BatchOutcome::Done);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 1);
    const Booked p1 = booked("P-001");
    EXPECT_EQ(p1.entrou, D("4"));
    EXPECT_EQ(p1.atual, D("3"));
}

// ---- The rebuild and the booked stock, case by case ----

// A booked-stock row as "code in/out/left": its item code ("-" for a product missing from the
// master) and what came in, went out and is left ("Null" for a Null quantity).
QString quantity(const db::RecordSet& rs, int r, const char* column) {
    const auto d = Decimal::fromField(rs.field(r, QString::fromLatin1(column)));
    if (!d) return QStringLiteral("Null");
    return *Decimal::parse(d->toString(0)) == *d ? d->toString(0) : d->toString();
}

QStringList bookedStock() {
    const db::RecordSet rs = testDb().query(
        kVel,
        "SELECT COD_ITEM, QTD_ENTROU, QTD_SAIU, QTD_ATUAL FROM fiscal_arqsf_estoque_escriturado "
        "ORDER BY COD_ITEM, idpEstq");
    QStringList out;
    for (int r = 0; r < rs.size(); ++r)
        out << QStringLiteral("%1 %2/%3/%4")
                   .arg(rs.isNull(r, "COD_ITEM") ? QStringLiteral("-") : rs.text(r, "COD_ITEM"),
                        quantity(rs, r, "QTD_ENTROU"), quantity(rs, r, "QTD_SAIU"),
                        quantity(rs, r, "QTD_ATUAL"));
    return out;
}

std::string shown(const QStringList& rows) {
    return rows.join(QStringLiteral(", ")).toStdString();
}

// Every row of the movements and the booked stock, keys aside (a booking's row named by its code
// and its place among the rows), in the order written.
QStringList movementRows() {
    QStringList out;
    const db::RecordSet b = testDb().query(
        kVel,
        "SELECT CONCAT_WS('/', REG, COALESCE(COD_ITEM, '-'), QTD, IND_EST, COALESCE(COD_PART, '-'), "
        "COALESCE(CODPROD, '-'), COALESCE(QTD_ENTROU, '-'), COALESCE(QTD_SAIU, '-'), COALESCE(QTD_ATUAL, "
        "'-'), "
        "SIT_REG) AS r FROM fiscal_arqsf_estoque_escriturado ORDER BY idpEstq");
    for (int r = 0; r < b.size(); ++r) out << "booked " + b.text(r, "r");
    const QString booking =
        "COALESCE((SELECT CONCAT(COALESCE(e.COD_ITEM, '-'), '#', (SELECT COUNT(*) FROM "
        "fiscal_arqsf_estoque_escriturado k WHERE k.idpEstq <= e.idpEstq)) FROM "
        "fiscal_arqsf_estoque_escriturado e WHERE e.idpEstq = %1.IDpEstq), %1.IDpEstq)";
    const db::RecordSet m = testDb().query(
        kVel,
        "SELECT CONCAT_WS('/', MvEstq, COALESCE(IDtMvEstq, '-'), nAEF, NR_FISCAL, COALESCE(NR_DF, '-'), "
        "COALESCE(DT_DF, '-'), COALESCE(PARTICIPANTE, '-'), CUS, DT_EM, SIT_REG) AS r FROM "
        "fiscal_arqsf_mvestq "
        "ORDER BY nMvEstq");
    for (int r = 0; r < m.size(); ++r) out << "movement " + m.text(r, "r");
    const db::RecordSet i = testDb().query(
        kVel, QStringLiteral("SELECT CONCAT_WS('/', h.NR_FISCAL, a.IDpRNF, COALESCE(a.CODPROD, '-'), "
                             "COALESCE(a.QTDE, '-'), %1, a.QTD_ENTROU, a.QTD_SAIU, a.SIT_REG) AS r "
                             "FROM fiscal_arqsf_mvestq_arqpedido a JOIN fiscal_arqsf_mvestq h ON h.nMvEstq = "
                             "a.nMvEstq ORDER BY a.IDpMvEstq")
                  .arg(booking.arg("a")));
    for (int r = 0; r < i.size(); ++r) out << "item " + i.text(r, "r");
    const db::RecordSet l = testDb().query(
        kVel,
        QStringLiteral("SELECT CONCAT_WS('/', h.NR_FISCAL, %1, COALESCE(l.QTD_ENTROU, '-'), "
                       "COALESCE(l.QTD_SAIU, '-'), l.SIT_REG, l.IND_LANC_ESTQ) AS r "
                       "FROM fiscal_arqsf_estoque_escriturado_mvestq l JOIN fiscal_arqsf_mvestq h ON "
                       "h.nMvEstq = l.nMvEstq ORDER BY h.nMvEstq, l.IDpEstq, l.IND_LANC_ESTQ, l.QTD_ENTROU, "
                       "l.QTD_SAIU")
            .arg(booking.arg("l")));
    for (int r = 0; r < l.size(); ++r) out << "link " + l.text(r, "r");
    return out;
}

TEST_F(StockMovementTest, ManyDocumentsWrittenAtOnceLeaveWhatOneAfterAnotherLeaves) {
    // Documents that share codes across them (one in another case and with a trailing blank),
    // a quantity and a code missing, stock on record with nothing left or gone out, a document
    // met twice, one of a closed period, one not live, one missing and one without a number.
    auto& db = testDb();
    db.exec(kVel, "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO) VALUES (4, 'p-002 '), (5, 'P-005')");
    db.exec(kVel,
            "INSERT INTO FISCAL_ARQLF (NR_FISCAL, TLDF, nAEF, SIT_REG) VALUES (502, 0, 12, 'E'), "
            "(503, 1, 12, 'E'), (504, 0, 11, 'E'), (505, 0, 12, 'C')");
    db.exec(kVel,
            "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, qTrib) VALUES "
            "(21, 502, 1, 4, 3), (22, 502, 2, 1, NULL), (23, 502, 3, 99, 7), (24, 502, 4, 5, 2), "
            "(31, 503, 2, 3, 6), (32, 503, 1, 5, 2), (33, 503, 3, 2, 4), "
            "(41, 504, 1, 1, 9), (51, 505, 1, 1, 8)");
    db.exec(kVel,
            "INSERT INTO fiscal_arqsf_estoque_escriturado (REG, COD_ITEM, QTD_ENTROU, QTD_SAIU, QTD_ATUAL, "
            "SIT_REG) VALUES ('K200', 'P-003', 5, NULL, NULL, 'E'), ('K200', 'P-005', 1, 0, 1, 'E'), "
            "('K200', 'P-005', 9, 0, 9, 'E'), ('K200', 'P-001', 50, 0, 50, 'C')");
    std::vector<MovementInput> documents;
    for (qint64 nr : {900, 501, 502, 501, 503, 504, 505, 999, 0}) {
        MovementInput d = nr == 501 ? entryLabels() : exitLabels();
        d.NR_FISCAL = nr;
        if (nr == 0) d.NR_FISCAL = std::nullopt;
        if (nr == 502) d.TLDF = 0;
        if (nr == 504) d.nAEF = 11;
        d.NUM_DOC = nr + 1000;
        d.cPART = QStringLiteral("P%1").arg(nr);
        documents.push_back(d);
    }

    const qint64 onRecord =
        db.query(kVel, "SELECT MAX(idpEstq) AS k FROM fiscal_arqsf_estoque_escriturado").integer(0, "k");
    std::vector<MovementResult> oneByOne;
    {
        db::Transaction tx(veldrano());
        for (const MovementInput& d : documents) oneByOne.push_back(writeStockMovement(veldrano(), d));
        tx.commit();
    }
    const QStringList serial = movementRows();
    db.truncate(kVel, {"fiscal_arqsf_mvestq", "fiscal_arqsf_mvestq_arqpedido",
                       "fiscal_arqsf_estoque_escriturado_mvestq"});
    // The booked stock as it was on record.
    db.exec(kVel, "DELETE FROM fiscal_arqsf_estoque_escriturado WHERE idpEstq > ?", {onRecord});
    db.exec(kVel,
            "UPDATE fiscal_arqsf_estoque_escriturado SET QTD_SAIU = NULL, QTD_ATUAL = NULL WHERE COD_ITEM = "
            "'P-003'");
    db.exec(kVel,
            "UPDATE fiscal_arqsf_estoque_escriturado SET QTD_SAIU = 0, QTD_ATUAL = 1 WHERE COD_ITEM = "
            "'P-005' AND QTD_ENTROU = 1");
    std::vector<MovementResult> atOnce;
    {
        db::Transaction tx(veldrano());
        atOnce = writeStockMovements(veldrano(), documents);
        tx.commit();
    }
    EXPECT_EQ(movementRows().join('\n').toStdString(), serial.join('\n').toStdString());

    // The results document by document, and what each document wrote, as one after another gives.
    ASSERT_EQ(atOnce.size(), documents.size());
    const std::vector<bool> written{true, true, true, false, true, true, false, false, false};
    const std::vector<bool> found{true, true, true, true, true, true, false, false, false};
    const std::vector<qint64> items{3, 2, 4, 0, 3, 1, 0, 0, 0};
    for (std::size_t k = 0; k < documents.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(atOnce[k].headerWritten, written[k]);
        EXPECT_EQ(atOnce[k].found, found[k]);
        EXPECT_EQ(atOnce[k].items, items[k]);
        EXPECT_EQ(atOnce[k].otherPeriod, k == 5);
        EXPECT_EQ(atOnce[k].bookedStockCreated, oneByOne[k].bookedStockCreated);
        EXPECT_EQ(oneByOne[k].headerWritten, written[k]);
    }
    // 900 books P-001 10 (the row of P-001 on record is not live), P-002 5 and the missing code 2;
    // 501 books P-001 4 and 1; 502 books p-002 3 into P-002, P-001 without a quantity, the missing
    // code 7 (a row of its own) and P-005 2 into the first of its rows; 503 books P-005 2, P-003 6
    // into the row with nothing left on record and P-002 4; 504 is of a closed period.
    EXPECT_EQ(shown(bookedStock()),
              "- 2/0/2, - 7/0/7, P-001 50/0/50, P-001 10/5/5, P-002 5/7/-2, P-003 5/Null/6, P-005 1/4/-3, "
              "P-005 9/0/9");
}

// What the booked stock holds before document 900's movement (another application's rows), whether
// the period is closed after that movement, and the booked stock after the rebuild of the period
// with 900 and 501 marked, 900 first. 900 (open period) books P-001 10, P-002 5 and a product
// missing from the master 2; 501 books P-001 4 and then 1. A row's first booking creates it with
// its quantity in and left; every later one, entry or exit, goes out of it.
struct RebuildCase {
    const char* name;
    std::vector<const char*> before;  // "code in/out/left"; "Null" for a Null quantity
    bool closed;
    std::vector<const char*> after;  // ordered by code, "-" (no code) first
};

const RebuildCase kRebuildCases[] = {
    // The period was closed after 900 was booked: nothing books any more, and nothing is taken out.
    {"ClosedPeriodNoRowBefore", {}, true, {"- 2/0/2", "P-001 10/0/10", "P-002 5/0/5"}},
    {"ClosedPeriodRow10_3_7", {"P-001 10/3/7"}, true, {"- 2/0/2", "P-001 10/13/-3", "P-002 5/0/5"}},
    {"NoRowBefore", {}, false, {"- 2/0/2", "P-001 10/5/5", "P-002 5/0/5"}},
    {"Row10_0_10", {"P-001 10/0/10"}, false, {"- 2/0/2", "P-001 10/15/-5", "P-002 5/0/5"}},
    {"Row10_3_7", {"P-001 10/3/7"}, false, {"- 2/0/2", "P-001 10/18/-8", "P-002 5/0/5"}},
    {"Row7_0_7", {"P-001 7/0/7"}, false, {"- 2/0/2", "P-001 7/15/-8", "P-002 5/0/5"}},
    // Each row holds exactly what 900 books into it.
    {"RowsEqualToBothQuantities",
     {"P-001 10/0/10", "P-002 5/0/5"},
     false,
     {"- 2/0/2", "P-001 10/15/-5", "P-002 5/5/0"}},
    // Nothing left on record: 900's booking puts its quantity there.
    {"Row10_0_Null", {"P-001 10/0/Null"}, false, {"- 2/0/2", "P-001 10/15/5", "P-002 5/0/5"}},
};

enum class Run { Alone, MvEstqFirst, RebuildFirst };

void PrintTo(const RebuildCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(Run run, std::ostream* os) {
    *os << (run == Run::Alone ? "alone" : run == Run::MvEstqFirst ? "MvEstq first" : "rebuild first");
}

class RebuildCaseTest : public TwoWorkstationsTest,
                        public ::testing::WithParamInterface<std::tuple<RebuildCase, Run>> {
  protected:
    void SetUp() override {
        TwoWorkstationsTest::SetUp();
        // The rebuild books its documents in the list's order.
        std::sort(rows.begin(), rows.end(), [](const PeriodListRow& a, const PeriodListRow& b) {
            return a.document.NR_FISCAL > b.document.NR_FISCAL;
        });
        mark({"900", "501"});
    }
    static void insertBefore(const char* row) {
        const QStringList parts = QString::fromLatin1(row).split(QRegularExpression("[ /]"));
        db::Params values{parts[0]};
        for (int i = 1; i <= 3; ++i)
            values.push_back(parts[i] == QLatin1String("Null") ? db::Param() : db::Param(parts[i]));
        testDb().exec(
            kVel,
            "INSERT INTO fiscal_arqsf_estoque_escriturado (REG, COD_ITEM, QTD, IND_EST, CODPROD, "
            "QTD_ENTROU, QTD_SAIU, QTD_ATUAL, SIT_REG) "
            "SELECT 'K200', CODIGO, 0, '1', CODPROD, ?, ?, ?, 'E' FROM SIS_PRODUTO WHERE CODIGO = ?",
            {values[1], values[2], values[3], values[0]});
    }
};

TEST_P(RebuildCaseTest, TheRebuildLeavesTheBookedStockAsBookingTheMovementsOnce) {
    const auto& [c, run] = GetParam();
    for (const char* row : c.before) insertBefore(row);
    MovementInput sale = exitLabels();  // 900, of the open period
    ASSERT_TRUE(recordStockMovement(veldrano(), sale).headerWritten);
    if (c.closed) testDb().exec(kVel, "UPDATE fiscal_arqsf_aef SET SPS = 999 WHERE nAEF = 12");

    if (run == Run::Alone) {
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass);
            const PeriodBatchResult r = runPeriodAdjustment(veldrano(), in);
            ASSERT_EQ(r.outcome, BatchOutcome::Done);
            EXPECT_EQ(r.movementsWritten, 2);
            EXPECT_EQ(r.showPeriodMessage, c.closed);
            EXPECT_EQ(shown(bookedStock()), shown(QStringList(c.after.begin(), c.after.end())));
        }
    } else {
        // Two workstations: "MvEstq" of 501 and the rebuild, one after the other in the order the
        // run names. A third session holds 501 until both wait for it, and the first to ask gets it.
        const auto holder = workstation();
        const auto press = workstation();
        const auto rebuild = workstation();
        std::optional<db::Transaction> hold;
        hold.emplace(*holder);
        holder->query(QStringLiteral("SELECT NR_FISCAL FROM FISCAL_ARQLF WHERE NR_FISCAL = 501 FOR UPDATE"));
        std::string pressFailure, rebuildFailure;
        MovementResult pressed;
        PeriodBatchResult rebuilt;
        // Each workstation's connection, handed to its thread while the test waits.
        const auto pressing = [&] {
            const db::ThreadHandOver held(*press);
            pressed = recordStockMovement(*press, entryLabels());
        };
        const auto rebuilding = [&] {
            const db::ThreadHandOver held(*rebuild);
            rebuilt = runPeriodAdjustment(*rebuild, in);
        };
        const bool mvEstqFirst = run == Run::MvEstqFirst;
        std::thread first = workstationRun(mvEstqFirst ? std::function<void()>(pressing) : rebuilding,
                                           mvEstqFirst ? pressFailure : rebuildFailure);
        QThread::msleep(300);
        std::thread second = workstationRun(mvEstqFirst ? std::function<void()>(rebuilding) : pressing,
                                            mvEstqFirst ? rebuildFailure : pressFailure);
        QThread::msleep(300);
        hold->commit();
        first.join();
        second.join();
        ASSERT_EQ(pressFailure, "");
        ASSERT_EQ(rebuildFailure, "");
        // Each found what the other had left: the rebuild deletes 501's movement only after it.
        EXPECT_EQ(pressed.headerWritten, mvEstqFirst);
        EXPECT_EQ(rebuilt.headersDeleted, mvEstqFirst ? 2 : 1);
        EXPECT_EQ(rebuilt.movementsWritten, 2);
        EXPECT_EQ(shown(bookedStock()), shown(QStringList(c.after.begin(), c.after.end())));
    }
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 2);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 5);
    if (c.closed) {
        // The links of 900's bookings, made while the period was open, stay with what they booked.
        EXPECT_EQ(testDb()
                      .query(kVel,
                             "SELECT COUNT(*) AS n FROM fiscal_arqsf_estoque_escriturado_mvestq "
                             "WHERE IDpEstq <> 0")
                      .integer(0, "n"),
                  3);
    } else {
        expectLinksOfLiveItemsOnly();
    }
}

TEST_F(TwoWorkstationsTest, ARowTheMovementCreatedIsKeptWhenAnotherBookingSharesIt) {
    // 900 creates P-001; another application then books 3 out of it under a movement of its own.
    mark({"900"});
    ASSERT_TRUE(recordStockMovement(veldrano(), exitLabels()).headerWritten);
    const qint64 p1 =
        testDb()
            .query(kVel, "SELECT idpEstq FROM fiscal_arqsf_estoque_escriturado WHERE COD_ITEM = 'P-001'")
            .integer(0, "idpEstq");
    testDb().exec(kVel,
                  "UPDATE fiscal_arqsf_estoque_escriturado SET QTD_SAIU = QTD_SAIU + 3, "
                  "QTD_ATUAL = QTD_ATUAL - 3 WHERE idpEstq = ?",
                  {p1});
    testDb().exec(kVel,
                  "INSERT INTO fiscal_arqsf_estoque_escriturado_mvestq (IDpEstq, nMvEstq, QTD_ENTROU, "
                  "QTD_SAIU, SIT_REG) VALUES (?, 9999, 0, 3, 'E')",
                  {p1});
    ASSERT_EQ(shown(bookedStock()), "- 2/0/2, P-001 10/3/7, P-002 5/0/5");

    const PeriodBatchResult r = runPeriodAdjustment(veldrano(), in);
    ASSERT_EQ(r.outcome, BatchOutcome::Done);
    // The row stays with the other booking's 3 out as it booked them; 900's 10 came back out of
    // it and went in again as a later booking of the code. The rows only 900 had booked were
    // deleted and created anew.
    EXPECT_EQ(shown(bookedStock()), "- 2/0/2, P-001 0/13/-13, P-002 5/0/5");
    EXPECT_EQ(
        testDb()
            .query(kVel, "SELECT COUNT(*) AS n FROM fiscal_arqsf_estoque_escriturado WHERE idpEstq = ?", {p1})
            .integer(0, "n"),
        1);
    EXPECT_EQ(
        testDb()
            .query(kVel,
                   "SELECT COUNT(*) AS n FROM fiscal_arqsf_estoque_escriturado_mvestq WHERE nMvEstq = 9999")
            .integer(0, "n"),
        1);
}

TEST_F(TwoWorkstationsTest, BookingsWrittenWithoutTheirRecordAreNotTakenOutByAGuess) {
    // 900's movement as a version of the program that did not record what each booking did.
    mark({"900", "501"});
    ASSERT_TRUE(recordStockMovement(veldrano(), exitLabels()).headerWritten);
    testDb().exec(kVel, "UPDATE fiscal_arqsf_estoque_escriturado_mvestq SET IND_LANC_ESTQ = NULL");
    const QStringList stock = bookedStock();
    PeriodBatchResult r = runPeriodAdjustment(veldrano(), in);
    EXPECT_EQ(r.outcome, BatchOutcome::UnrecordedBooking);
    EXPECT_EQ(r.movementsWritten, 0);
    EXPECT_EQ(bookedStock(), stock);
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 1);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 3);
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado_mvestq"), 3);

    // Once the period is closed nothing is taken out, so nothing needs the record.
    testDb().exec(kVel, "UPDATE fiscal_arqsf_aef SET SPS = 999 WHERE nAEF = 12");
    r = runPeriodAdjustment(veldrano(), in);
    EXPECT_EQ(r.outcome, BatchOutcome::Done);
    EXPECT_EQ(r.movementsWritten, 2);
    EXPECT_EQ(bookedStock(), stock);
}

TEST_F(TwoWorkstationsTest, AClosedPeriodRebuiltAndOpenAgainBooksItsDocumentsOnce) {
    // 900 is booked while the period is open; the period is closed and rebuilt, with 900 marked or
    // not; another application opens it again, and it is rebuilt with both documents marked.
    struct Case {
        const char* name;
        std::vector<const char*> closedMarks;
    };
    const Case cases[] = {{"900 written again", {"900", "501"}}, {"900 not marked", {"501"}}};
    // The rebuild books its documents in the list's order: 900 first.
    std::sort(rows.begin(), rows.end(), [](const PeriodListRow& a, const PeriodListRow& b) {
        return a.document.NR_FISCAL > b.document.NR_FISCAL;
    });
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (const char* t : {"fiscal_arqsf_mvestq", "fiscal_arqsf_mvestq_arqpedido",
                              "fiscal_arqsf_estoque_escriturado", "fiscal_arqsf_estoque_escriturado_mvestq"})
            testDb().exec(kVel, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        testDb().exec(kVel, "UPDATE fiscal_arqsf_aef SET SPS = 806 WHERE nAEF = 12");
        ASSERT_TRUE(recordStockMovement(veldrano(), exitLabels()).headerWritten);
        ASSERT_EQ(shown(bookedStock()), "- 2/0/2, P-001 10/0/10, P-002 5/0/5");

        testDb().exec(kVel, "UPDATE fiscal_arqsf_aef SET SPS = 999 WHERE nAEF = 12");
        in.marked.clear();
        for (const PeriodListRow& r : rows)
            in.marked.push_back(std::any_of(k.closedMarks.begin(), k.closedMarks.end(), [&](const char* n) {
                return r.cells[kColNrFiscal] == QLatin1String(n);
            }));
        ASSERT_EQ(runPeriodAdjustment(veldrano(), in).outcome, BatchOutcome::Done);
        EXPECT_EQ(shown(bookedStock()), "- 2/0/2, P-001 10/0/10, P-002 5/0/5");
        // Every link names a movement that is there, and 900's three bookings a live one of 900.
        EXPECT_EQ(
            testDb()
                .query(kVel,
                       "SELECT COUNT(*) AS n FROM fiscal_arqsf_estoque_escriturado_mvestq l "
                       "LEFT JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = l.nMvEstq WHERE m.nMvEstq IS NULL")
                .integer(0, "n"),
            0);
        EXPECT_EQ(testDb()
                      .query(kVel,
                             "SELECT COUNT(*) AS n FROM fiscal_arqsf_estoque_escriturado_mvestq l "
                             "JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = l.nMvEstq AND m.SIT_REG = 'E' "
                             "AND m.NR_FISCAL = 900 AND m.nAEF = 12 WHERE l.IDpEstq <> 0")
                      .integer(0, "n"),
                  3);

        testDb().exec(kVel, "UPDATE fiscal_arqsf_aef SET SPS = 806 WHERE nAEF = 12");
        mark({"900", "501"});
        const PeriodBatchResult r = runPeriodAdjustment(veldrano(), in);
        ASSERT_EQ(r.outcome, BatchOutcome::Done);
        EXPECT_EQ(r.movementsWritten, 2);
        // As booking 900 and 501 once: 900 creates P-001 with 10, 501 takes 4 and 1 out of it.
        EXPECT_EQ(shown(bookedStock()), "- 2/0/2, P-001 10/5/5, P-002 5/0/5");
        expectLinksOfLiveItemsOnly();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RebuildCaseTest,
                         ::testing::Combine(::testing::ValuesIn(kRebuildCases),
                                            ::testing::Values(Run::Alone, Run::MvEstqFirst,
                                                              Run::RebuildFirst)),
                         [](const ::testing::TestParamInfo<RebuildCaseTest::ParamType>& info) {
                             const Run run = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + (run == Run::Alone ? "_Alone"
                                                                                 : run == Run::MvEstqFirst
                                                                                     ? "_MvEstqFirst"
                                                                                     : "_RebuildFirst");
                         });

}  // namespace

TEST_F(StockMovementTest, CodesTheServerTakesAsOneBookOneRowBySetsAndOneDocumentAtATime) {
    // Codes that differ by accent, case and trailing blank, within one document and across two: the
    // server's comparison of COD_ITEM (utf8mb4_general_ci) takes them as one item, so they book one
    // row, whichever way the documents are written; a code that differs in a letter books its own.
    auto& db = testDb();
    db.exec(
        kVel,
        "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO) VALUES (11, 'AÇÚCAR'), (12, 'acucar '), (13, 'Açúcar'), "
        "(14, 'ACUCAR-2')");
    db.exec(kVel,
            "INSERT INTO FISCAL_ARQLF (NR_FISCAL, TLDF, nAEF, SIT_REG) VALUES (601, 0, 12, 'E'), "
            "(602, 1, 12, 'E')");
    db.exec(kVel,
            "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, qTrib) VALUES "
            "(61, 601, 1, 11, 10), (62, 601, 2, 12, 3), (63, 601, 3, 14, 1), (64, 602, 1, 13, 2), "
            "(65, 602, 2, 12, 1)");
    std::vector<MovementInput> documents;
    for (qint64 nr : {601, 602}) {
        MovementInput d = nr == 601 ? entryLabels() : exitLabels();
        d.NR_FISCAL = nr;
        documents.push_back(d);
    }
    enum class Way { BySets, PassesOfOneDocument, MvEstq };
    for (Way way : {Way::BySets, Way::PassesOfOneDocument, Way::MvEstq}) {
        SCOPED_TRACE(static_cast<int>(way));
        db.truncate(kVel, {"fiscal_arqsf_mvestq", "fiscal_arqsf_mvestq_arqpedido",
                           "fiscal_arqsf_estoque_escriturado", "fiscal_arqsf_estoque_escriturado_mvestq"});
        if (way == Way::MvEstq) {
            for (const MovementInput& d : documents)
                ASSERT_TRUE(recordStockMovement(veldrano(), d).headerWritten);
        } else {
            db::Transaction tx(veldrano());
            if (way == Way::BySets) {
                writeStockMovements(veldrano(), documents);
            } else {
                const DocumentList list = documentList(documents);
                EXPECT_EQ(
                    writeStockMovementsInPasses(veldrano(), list, lockLiveDocuments(veldrano(), list), 1), 2);
            }
            tx.commit();
        }
        // AÇÚCAR 10 in; acucar 3, Açúcar 2 and acucar 1 out of it.
        EXPECT_EQ(shown(bookedStock()), "AÇÚCAR 10/6/4, ACUCAR-2 1/0/1");
        // Every booking of the three codes names that row.
        EXPECT_EQ(
            db.query(kVel,
                     "SELECT COUNT(DISTINCT l.IDpEstq) AS n, COUNT(*) AS bookings FROM "
                     "fiscal_arqsf_estoque_escriturado_mvestq l JOIN fiscal_arqsf_estoque_escriturado e "
                     "ON e.idpEstq = l.IDpEstq WHERE e.COD_ITEM = 'AÇÚCAR'")
                .text(0, "bookings"),
            "4");
        EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado_mvestq"), 5);
    }
}
