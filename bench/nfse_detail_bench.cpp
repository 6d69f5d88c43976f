// The own NFS-e detail screen's whole load (header, the four grids) for a pre-note whose fiscal
// billing bills 20,000 items (by default), each with a labour line and its return line, against a
// real MariaDB server, beside a plain read of the same billed items.
//
// Run it through scripts/bench (scripts/bench nfse_detail_bench [items]); it needs the private test
// server and drops the databases it creates from db/schema/ when it ends.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "common/db/database.h"
#include "common/document_request.h"
#include "common/ui/flex_grid.h"
#include "documents/nfse_detail_screen.h"
#include "support/screen_interaction.h"
#include "support/test_db.h"

using namespace vel;

// Builds one chain of rows that hangs from pre-note 1, opens the screen once untimed and once
// timed, then times a two-table read of the same billed items. A failure after the interaction is
// set, if it is a std::exception, turns the exit code to 1 and still reaches the dropping of the
// databases.
int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin while it is constructed;
    // with "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 20000;
    // setInteraction gets the address of this local, so it stands outside the try and outlives
    // both screens opened there.
    test::ScreenTestInteraction shown;
    setInteraction(&shown);
    int rc = 0;
    try {
        db::Connection& c = bench::connection(QStringLiteral("VELDRANO"));
        // The head of the chain: nFAT 1 leads to the billing, that one through NR_FAT 1 to the
        // billed items below. SPS 300 is the status row inserted further down, and each item
        // carries it too.
        c.execute(
            QStringLiteral("INSERT INTO fiscal_arqlf_nfse (PR_NFSe, nFAT, SPS, DT_EM, HR_EM, CF_EM) VALUES "
                           "(1, 1, 300, '2026-11-23', '09:00:00', 5)"));
        c.execute(
            QStringLiteral("INSERT INTO fatlog_faturamento (nFAT, NR_RECEITA, vTotFat) VALUES (1, 1, 100)"));
        c.execute(QStringLiteral("INSERT INTO fatlog_faturamento_relfat (nFat, NR_FAT) VALUES (1, 1)"));
        c.execute(QStringLiteral("INSERT INTO fatlog_fatfiscal (NR_FAT, NR_FISCAL) VALUES (1, 1)"));
        c.execute(QStringLiteral("INSERT INTO fin_receita (NR_RECEITA, nFAT, Tpar) VALUES (1, 1, 3)"));
        c.execute(QStringLiteral("INSERT INTO ztr_status (SPS, STATUS) VALUES (300, 'FATURADO')"));
        // Three instalments, as many as Tpar in the fin_receita row above.
        c.execute(
            QStringLiteral("INSERT INTO fin_receita_fatura (NR_RECEITA, NR_PAR, vFATURA) VALUES "
                           "(1, 1, 10), (1, 2, 10), (1, 3, 10)"));
        bench::insertRows(c, QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO) VALUES"),
                          3, 500, [](int i) {
                              return db::Params{i + 1, QStringLiteral("P-%1").arg(i + 1),
                                                QStringLiteral("PRODUTO %1").arg(i + 1)};
                          });
        // The number after the VALUES text is the count of columns, and each Params must hold that
        // many values.
        bench::insertRows(c, QStringLiteral("INSERT INTO fatlog_fatfiscal_relfat (NR_FAT, IDFat) VALUES"), 2,
                          items, [](int i) {
                              return db::Params{1, i + 1};
                          });
        bench::insertRows(c,
                          QStringLiteral("INSERT INTO fatlog_arqrelfat (IDFat, vRECEITA, DT_EM, SPS) VALUES"),
                          4, items, [](int i) {
                              return db::Params{i + 1, db::Param::decimal(QStringLiteral("1234.5")),
                                                QStringLiteral("2026-11-19"), 300};
                          });
        // IDFat and NR_OS are both i + 1, so one item meets one labour line, one OS and one return
        // line, and joins along these keys do not multiply the rows.
        bench::insertRows(c, QStringLiteral("INSERT INTO fatlog_arqrelfat_serv (IDFat, NR_OS) VALUES"), 2,
                          items, [](int i) {
                              return db::Params{i + 1, i + 1};
                          });
        bench::insertRows(c, QStringLiteral("INSERT INTO OS (NR_OS, DT_EM) VALUES"), 2, items, [](int i) {
            return db::Params{i + 1, QStringLiteral("2026-11-02")};
        });
        bench::insertRows(
            c,
            QStringLiteral("INSERT INTO fiscal_lfrelretorno (NR_OS, CODPROD, SERIE_PECA, NR_NFE, "
                           "DT_NFE, SIT_ITEM) VALUES"),
            6, items, [](int i) {
                // The product wraps round the 500 loaded above: i = 499 gives CODPROD 500, i = 500
                // gives 1 again.
                return db::Params{i + 1,
                                  1 + i % 500,
                                  QStringLiteral("SN-%1").arg(i),
                                  100 + i,
                                  QStringLiteral("2026-11-01"),
                                  QStringLiteral("REPARADO")};
            });
        // Refreshes the optimizer's statistics after the bulk inserts, so that plans rest on the
        // tables' real sizes. A table name cannot be a bound parameter, hence the text
        // substitution.
        for (const char* t : {"fatlog_fatfiscal_relfat", "fatlog_arqrelfat", "fatlog_arqrelfat_serv", "OS",
                              "fiscal_lfrelretorno"})
            c.execute(QStringLiteral("ANALYZE TABLE %1").arg(QString::fromLatin1(t)));

        const QString screen = QStringLiteral("FISCAL_SUBFRMNFSe_PROPRIO_DETALHE");
        // Placed before the first screen is built, since the constructor itself is passed only the
        // profile.
        placeDocumentRequest(DocumentRequest{screen, QStringLiteral("DETALHE NFe-NFSe PROPRIA"), std::nullopt,
                                             std::nullopt, std::nullopt, 99, 1, std::nullopt});
        // The caller owns the screen returned and has to delete it.
        auto open = [&] { return new documents::NfseDetailScreen(documents::ownNfseProfile()); };
        delete open();  // the server's caches warmed once
        documents::NfseDetailScreen* s = nullptr;
        // The event loop runs inside the timing, so work the screen leaves queued counts as part
        // of its load.
        const qint64 loadMs = bench::timedMs([&] {
            s = open();
            QApplication::processEvents();
        });
        // The heading row is left out of the count.
        const int rows = s->GRIDRELDADOS->rows() - 1;
        delete s;
        qint64 plainRows = 0;
        // Joins just the item link and the item itself, without the look-ups; its row count is
        // printed beside the grid's so that the two can be compared.
        const qint64 plainMs = bench::timedMs([&] {
            plainRows = c.query(QStringLiteral("SELECT * FROM fatlog_fatfiscal_relfat C "
                                               "JOIN fatlog_arqrelfat A ON A.IDFat = C.IDFat "
                                               "WHERE C.NR_FAT = ? ORDER BY C.IDfatrel"),
                                {1})
                            .size();
        });
        // The ratio is load time over plain time: 900 ms against 300 ms prints 3.0x.
        std::printf(
            "nfse_detail_bench: own NFS-e screen load with %d billed items (27 columns, 17 joins) in %lld "
            "ms; "
            "plain read of the same %lld items %lld ms (%.1fx)\n",
            rows, static_cast<long long>(loadMs), static_cast<long long>(plainRows),
            static_cast<long long>(plainMs), double(loadMs) / double(plainMs));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nfse_detail_bench: %s\n", e.what());
        rc = 1;
    }
    // Outside the try, so it runs after a caught failure as well.
    test::TestDatabases::dropIfCreated();
    return rc;
}
