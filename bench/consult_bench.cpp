// The consultation screens' reads over a large period against a real MariaDB server, each timed
// beside one plain read of the same rows: register 0200 over a month and over a year of the
// generator benchmark's 50,000 documents, and the item lines of one product weighed over 50,000
// lines; and the bookkept stock of a period over 200,000 stock rows and the year's inventory over
// 100,000 inventory rows. The first argument sets the number of documents. With --profile=ECF (or
// ECD, eSOCIAL, Reinf, CONTRIBUICAO) the screen's own register 0200 search of the whole period also
// runs, under the ICMS/IPI member and under that member, each beside the plain read of the period.
//
// Run it through scripts/bench (scripts/bench consult_bench [documents]); it needs the private test
// server and drops the databases it creates from db/schema/ when it ends.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "common/db/database.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "efd_period_data.h"
#include "sped/consult/consultation_profile.h"
#include "sped/consult/consultation_screen.h"
#include "sped/consult/data/consult_data.h"
#include "support/screen_interaction.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped::consult;

namespace {

void report(const char* what, qint64 rows, qint64 ms, qint64 plainMs) {
    std::printf("%s: %lld rows in %.2f s; %.2f times one plain read of the same rows (%.2f s)\n", what, rows,
                ms / 1000.0, double(ms) / plainMs, plainMs / 1000.0);
}

// The member named by --profile=WORD, the last word of its screen's name; removed from the arguments.
const ConsultationProfile* profileArgument(int& argc, char** argv) {
    const ConsultationProfile* chosen = nullptr;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!arg.startsWith(QStringLiteral("--profile="))) continue;
        const QString word = arg.mid(10);
        for (const ConsultationProfile* p : memberProfiles())
            if (QString::fromLatin1(p->screenName).endsWith(QLatin1Char('_') + word, Qt::CaseInsensitive))
                chosen = p;
        if (!chosen) throw std::invalid_argument("no consultation member " + word.toStdString());
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    return chosen;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rc = 0;
    try {
        const ConsultationProfile* member = profileArgument(argc, argv);
        vel::test::testDb();
        db::Connection& vel = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection();
        const bench::EfdPeriodSize size = bench::efdPeriodSize(argc, argv);
        bench::writeEfdPeriod(vel, size);

        // The period's documents spread over a year, their products with SPED item codes.
        vel.execute(QStringLiteral("UPDATE SIS_PRODUTO SET COD_ITEM = CODIGO"));
        vel.execute(QStringLiteral(
            "UPDATE FISCAL_ARQLF SET DT_EM = DATE_ADD('2024-01-01', INTERVAL (NR_FISCAL MOD 366) DAY)"));

        qint64 rows = 0;
        qint64 items = 0;
        const QString plain = QStringLiteral(
            "SELECT F.NR_FISCAL, L.IDpRnf, L.CODPROD, L.cEANTrib, L.NCM, L.EXTIPI, L.CEST FROM FISCAL_ARQLF "
            "F "
            "LEFT JOIN fiscal_arqlf_relnota L ON L.NR_FISCAL = F.NR_FISCAL WHERE F.SIT_REG = 'E' "
            "AND F.DT_EM >= ? AND F.DT_EM < ?");
        struct Span {
            const char* what;
            QDate from, to;
        } spans[] = {{"register 0200, one month", QDate(2024, 1, 1), QDate(2024, 1, 31)},
                     {"register 0200, a whole year", QDate(2024, 1, 1), QDate(2024, 12, 31)}};
        for (const Span& span : spans) {
            Register0200Filter f;
            f.dateKind = DateKind::DT_EM;
            f.from = span.from;
            f.to = span.to;
            const qint64 plainMs = bench::timedMs([&] {
                rows = vel.query(plain, {span.from, span.to.addDays(1)}).size();
            });
            const qint64 ms = bench::timedMs([&] { items = register0200Items(vel, f).size(); });
            report(span.what, items, ms, plainMs);
        }

        if (member) {
            // The screen's search reads the period's documents: the same statement under every member.
            static vel::test::ScreenTestInteraction shown;
            setInteraction(&shown);
            const QString periodRead = QStringLiteral(
                "SELECT F.NR_FISCAL, L.IDpRnf, L.CODPROD, L.cEANTrib, L.NCM, L.EXTIPI, L.CEST FROM "
                "FISCAL_ARQLF F LEFT JOIN fiscal_arqlf_relnota L ON L.NR_FISCAL = F.NR_FISCAL WHERE "
                "F.SIT_REG = 'E' AND F.nAEF = ?");
            const qint64 plainMs = bench::timedMs([&] { rows = vel.query(periodRead, {size.nAEF}).size(); });
            for (const ConsultationProfile* p : {&efdIcmsIpiProfile(), member}) {
                state().OUTRO_FORM = QStringLiteral("CSTA");
                ConsultationScreen s(*p);
                s.LBLPSE = QStringLiteral("7300");
                s.LBLcREL = QStringLiteral("180");
                s.LBLnAEF = QString::number(size.nAEF);
                const qint64 ms = bench::timedMs([&] { s.CARREGAR_GRIDSPED_BLOCO_0200(); });
                const std::string what =
                    std::string("register 0200 search of the period on ") + p->screenName;
                report(what.c_str(), s.GRIDDADOS->rows() - 1, ms, plainMs);
            }
        }

        // Every line of the period on one product, as a much-sold item would be.
        vel.execute(QStringLiteral("UPDATE fiscal_arqlf_relnota SET CODPROD = 1 WHERE IDpRnf <= 50000"));
        const qint64 plainLines = bench::timedMs([&] {
            rows = vel.query(QStringLiteral("SELECT * FROM fiscal_arqlf_relnota WHERE CODPROD = 1")).size();
        });
        std::vector<ProductLine> lines;
        const qint64 weighMs = bench::timedMs([&] {
            db::RecordSet rs = productLines(vel, 1);
            lines.reserve(rs.size());
            for (int r = 0; r < rs.size(); ++r)
                lines.push_back({Decimal::parse(rs.text(r, 4)), Decimal::parse(rs.text(r, 7)),
                                 Decimal::parse(rs.text(r, 8))});
            weigh(lines, Decimal(10), Decimal(5));
        });
        report("detailed inventory of one product", qint64(lines.size()), weighMs, plainLines);

        // The per-period stock table and the per-year inventory table, listed as the other
        // applications list them.
        vel.execute(QStringLiteral("DROP TABLE IF EXISTS bench_estq, bench_ivt"));
        vel.execute(
            QStringLiteral("CREATE TABLE bench_estq (id INT AUTO_INCREMENT PRIMARY KEY, COD_ITEM "
                           "VARCHAR(60), QTD DECIMAL(19,4), "
                           "CODPROD INT, SIT_REG CHAR(1))"));
        vel.execute(
            QStringLiteral("CREATE TABLE bench_ivt (id INT AUTO_INCREMENT PRIMARY KEY, CODPROD INT, COD_ITEM "
                           "VARCHAR(60), UNID "
                           "VARCHAR(6), QTD DECIMAL(19,4), VL_UNIT DECIMAL(19,4), VL_ITEM_IR DECIMAL(19,2), "
                           "IND_PROP VARCHAR(1), "
                           "SIT_REG CHAR(1))"));
        const int products = std::max(
            1, vel.query(QStringLiteral("SELECT COUNT(*) AS N FROM SIS_PRODUTO")).text(0, 0).toInt());
        bench::insertRows(vel,
                          QStringLiteral("INSERT INTO bench_estq (COD_ITEM, QTD, CODPROD, SIT_REG) VALUES "),
                          4, 200000, [&](int i) {
                              return db::Params{QStringLiteral("IT%1").arg(i), qint64(i % 97 + 1),
                                                qint64(i % products + 1), QStringLiteral("E")};
                          });
        bench::insertRows(
            vel,
            QStringLiteral("INSERT INTO bench_ivt (CODPROD, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM_IR, "
                           "IND_PROP, SIT_REG) VALUES "),
            8, 100000, [&](int i) {
                return db::Params{qint64(i % products + 1), QStringLiteral("IT%1").arg(i),
                                  QStringLiteral("UN"),     qint64(i % 50 + 1),
                                  qint64(i % 13 + 1),       qint64(i % 650 + 1),
                                  QStringLiteral("0"),      QStringLiteral("E")};
            });
        const qint64 nAEF = 999999;
        vel.execute(
            QStringLiteral("INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR, SIT_REG) VALUES "
                           "(?, 'bench_estq', 'E')"),
            {nAEF});
        vel.execute(
            QStringLiteral("INSERT INTO fiscal_arqsf_arqivtario (ANO, MES, NOMETAB_IVTARIO, SIT_REG) VALUES "
                           "('24', '12', 'bench_ivt', 'E')"));
        const qint64 plainStock = bench::timedMs(
            [&] { rows = vel.query(QStringLiteral("SELECT * FROM bench_estq ORDER BY COD_ITEM")).size(); });
        const qint64 stockMs = bench::timedMs([&] {
            items = stockRows(vel, nAEF, QStringLiteral("bench_estq"), StockOrder::Code).value().size();
        });
        report("bookkept stock (K200) of a period", items, stockMs, plainStock);
        const qint64 plainInventory =
            bench::timedMs([&] { rows = vel.query(QStringLiteral("SELECT * FROM bench_ivt")).size(); });
        const qint64 inventoryMs = bench::timedMs([&] {
            items = inventoryRows(vel, QStringLiteral("24"), QStringLiteral("bench_ivt"), false, std::nullopt)
                        .value()
                        .size();
        });
        report("block H inventory of a year", items, inventoryMs, plainInventory);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "consult_bench: %s\n", e.what());
        rc = 1;
    }
    vel::test::TestDatabases::dropIfCreated();
    return rc;
}
