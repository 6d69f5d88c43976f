// Computes the fiscal books ("Escrita Fiscal") of a whole period, document after document, against
// a real MariaDB server: 10,000 documents of 10 items each by default, half own exits, half
// supplier entries. Prints documents per second and the statements each document sent, measured
// at the start and at the end of the period, which must be the same however large the period.
//
// It needs the private test server and reads the same environment as the tests. From the
// repository root, with the build folder in $VELDRANO_BUILD (default ./build):
//
//   export VELDRANO_BUILD=${VELDRANO_BUILD:-$PWD/build}
//   scripts/build
//   env_file="$(scripts/dbserver start test)" && source "$env_file"
//   export VELDRANO_TEST_DB_PORT="$PORT" VELDRANO_TEST_DB_USER="$APP_USER"
//   export VELDRANO_TEST_DB_PASSWORD="$APP_PASSWORD" ODBCSYSINI VELDRANO_SOURCE_DIR="$PWD"
//   "$VELDRANO_BUILD/bench/book_run_bench" [documents]
//   scripts/dbserver stop test
//
// The databases it creates from db/schema/ are dropped when it ends. The screen's own writers of
// the book header and the book fields are stood in for by statements of the same count.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "books/computation/book_run.h"
#include "common/db/database.h"
#include "common/shared_state.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::books;

namespace {

constexpr int kItemsPerDocument = 10;
constexpr int kPeriod = 12;
const QString kVel = QStringLiteral("VELDRANO");
const QString kConf = QStringLiteral("CONFVEL");

void loadCompany(int documents) {
    auto& db = vel::test::testDb();
    db.exec(kConf, "INSERT INTO CONFVEL_FISCAL (cRSS, cRT, PSCM, cTF, SIT_REG) VALUES (1, 3, 'N', 6, 'E')");
    db.exec(kConf,
            "INSERT INTO confvel_fiscal_escrita_fiscal (cRSS, IND_APUR, Cont_IPI, SIT_REG) VALUES (1, 1, "
            "'S', 'E')");
    db.exec(kVel,
            "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, IND_APUR, SPS, SIT_REG) VALUES (12, '2612', '0', 806, "
            "'E')");
    db.exec(kVel,
            "INSERT INTO fiscalztr_cst_icms (IDcstICMS, CST_ICMS) VALUES (1, '00'), (2, '40'), (3, '60')");
    db.exec(kVel, "INSERT INTO fiscalztr_cst_ipi (IDcstIPI, CST_IPI) VALUES (1, '50')");
    db.exec(kVel, "INSERT INTO fiscalztr_cst_pis (IDcstPIS, CST_PIS) VALUES (1, '01')");
    db.exec(kVel, "INSERT INTO fiscalztr_cst_cofins (IDcstCOFINS, CST_COFINS) VALUES (1, '01')");
    db.exec(kVel, "INSERT INTO SIS_RS_FORNECEDOR_FISCAL (cRS, cRT, SIT_REG) VALUES (77, 3, 'E')");

    db::Connection c(db::ConnectionSettings{db.server(), db.databaseName(kVel), db.user(), db.password()});
    db::Params products;
    for (int p = 1; p <= 500; ++p) {
        products.push_back(p);
        products.push_back(QStringLiteral("P-%1").arg(p, 4, 10, QLatin1Char('0')));
    }
    c.insertRows("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO) VALUES", 2, products);

    db::Params docs;
    db::Params items;
    for (int d = 1; d <= documents; ++d) {
        const bool exit = d % 2 == 0;
        docs.insert(docs.end(), {d, exit ? 0 : 1, exit ? 1 : 0, 55, exit ? 1 : 4, exit ? 10 : 77,
                                 exit ? 1 : 0, kPeriod, 3, QStringLiteral("E")});
        for (int i = 1; i <= kItemsPerDocument; ++i) {
            const int cst = i % 5 == 0 ? 2 : 1;
            items.insert(items.end(), {d,         i,         (d * 7 + i) % 500 + 1,
                                       "5102",    cst,       "1000.00",
                                       "1000.00", "18.00",   "180.00",
                                       1,         "1000.00", "10.00",
                                       "100.00",  1,         "1000.00",
                                       "1.65",    "16.50",   1,
                                       "1000.00", "7.60",    "76.00",
                                       "10",      "UN",      "100.00"});
        }
    }
    c.insertRows(
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, IDtRS, CRS, TLDF, nAEF, CNOP, SIT_REG) "
        "VALUES",
        10, docs);
    c.insertRows(
        "INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, CFOP, IDcstICMS, vProd, vBC_ICMS, "
        "pICMS, "
        "vICMS, IDcstIPI, vBC_IPI, pIPI, vIPI, IDcstPIS, vBC_PIS, pPIS, vPis, IDcstCOFINS, vBC_COFINS, "
        "pCOFINS, vCOFINS, qTrib, uTRIB, vUnTrib) VALUES",
        24, items);
}

EscritaFiscalInput input(int d) {
    const bool exit = d % 2 == 0;
    EscritaFiscalInput in;
    BookDocument& l = in.document;
    l.NR_FISCAL = d;
    l.nAEF = kPeriod;
    l.LBLIDF_EM = exit ? "0" : "1";
    l.IDtRS = exit ? 1 : 4;
    l.cRS = exit ? 10 : 77;
    l.LBLTLDF = exit ? "1" : "0";
    l.LBLIDtRMERC = exit ? "" : "7";
    l.LBLTE = exit ? "" : "1";
    in.LBLIDmDF = "55";
    in.IDtOFE = 1;
    in.PSE = 1246;
    in.totals.vTotNF = Decimal::parse(QStringLiteral("10000.00"));
    in.CUS = 1;
    in.cRSS = 1;
    in.workingDate = QDate(2026, 12, 15);
    return in;
}

// Stand-ins for GRAVAR_FISCAL_ARQSF (a look-up and a write) and GRAVAR_FISCAL_ARQLF (one update).
EscritaFiscalSteps screenWriters(int d) {
    EscritaFiscalSteps s;
    s.writeBookHeader = [d](db::Connection& c) {
        const db::RecordSet rs =
            c.query("SELECT IDARQSF FROM fiscal_arqsf WHERE NR_FISCAL = ? AND SIT_REG = 'E' LIMIT 1", {d});
        if (rs.empty())
            c.execute("INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, SIT_REG) VALUES (?, 1, 'E')", {d});
        else
            c.execute("UPDATE fiscal_arqsf SET IDtTLF = 1 WHERE IDARQSF = ?", {rs.integer(0, "IDARQSF")});
    };
    s.writeBookFields = [d](db::Connection& c, const BookLabels& l) {
        c.execute("UPDATE FISCAL_ARQLF SET CFOP = ?, SIT_REG = 'E' WHERE NR_FISCAL = ? AND SIT_REG = 'E'",
                  {l.LBLCFOP, d});
    };
    return s;
}

// Statements the server has received on the run's own connection so far.
qint64 statementsSent() {
    const db::RecordSet rs = db::CONECTAR_BANCODADOS(kVel).query("SHOW SESSION STATUS LIKE 'Questions'");
    return rs.integer(0, "Value") + 1;  // this statement itself is not counted in its own answer
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (documents < 100) {
        std::fprintf(stderr, "book_run_bench: at least 100 documents\n");
        return 2;
    }
    int rc = 0;
    try {
        QElapsedTimer load;
        load.start();
        loadCompany(documents);
        std::printf("period of %d documents x %d items loaded in %.1f s\n", documents, kItemsPerDocument,
                    load.elapsed() / 1000.0);

        const int sample = std::min(1000, documents / 2);
        double statementsFirst = 0;
        double statementsLast = 0;
        qint64 msFirst = 0;
        qint64 lastStart = 0;
        qint64 before = statementsSent();
        QElapsedTimer clock;
        clock.start();
        for (int d = 1; d <= documents; ++d) {
            if (d == documents - sample + 1) {
                before = statementsSent();
                lastStart = clock.elapsed();
            }
            const EscritaFiscalResult r =
                runEscritaFiscal(db::CONECTAR_BANCODADOS(kVel).connection(),
                                 db::CONECTAR_BANCODADOS(kConf).connection(), input(d), screenWriters(d));
            if (r.outcome != RunOutcome::Written || r.bookLines != kItemsPerDocument)
                throw std::runtime_error("a document was not written");
            if (d == sample) {
                const qint64 after = statementsSent();
                statementsFirst = double(after - before - 1) / sample;  // less the measuring statement
                msFirst = clock.elapsed();
            }
        }
        const qint64 totalMs = clock.elapsed();
        const double seconds = totalMs / 1000.0;
        statementsLast = double(statementsSent() - before - 1) / sample;
        const db::RecordSet lines =
            vel::test::testDb().query(kVel, "SELECT COUNT(*) AS n FROM fiscal_arqsf_relnota");
        std::printf("books of %d documents computed in %.1f s: %.0f documents per second\n", documents,
                    seconds, documents / seconds);
        std::printf("documents per second: %.0f over the first %d, %.0f over the last %d\n",
                    sample * 1000.0 / std::max<qint64>(msFirst, 1), sample,
                    sample * 1000.0 / std::max<qint64>(totalMs - lastStart, 1), sample);
        std::printf(
            "statements per document on VELDRANO: %.2f over the first %d, %.2f over the last %d "
            "(plus 2 settings reads on CONFVEL)\n",
            statementsFirst, sample, statementsLast, sample);
        std::printf("book lines written: %lld\n", lines.integer(0, "n"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "book_run_bench: %s\n", e.what());
        rc = 1;
    }
    vel::test::TestDatabases::dropIfCreated();
    return rc;
}
