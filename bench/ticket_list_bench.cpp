// Lists 100,000 support tickets as the ticket screen's list does (one statement on each logical
// database, the registry's places merged in memory by process code) and compares it with a plain
// read of the ticket table. Prints both times and their ratio.
//
// It needs the private test server and reads the same environment as the tests: run it with
// `scripts/bench ticket_list_bench [tickets]` from the repository root. The databases it creates
// from db/schema/ are dropped when it ends.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "common/db/database.h"
#include "support/test_db.h"
#include "system/ticket_list.h"

using namespace vel;

namespace {

const QString kVel = QStringLiteral("VELDRANO");
const QString kDoc = QStringLiteral("VELDRANO_DOC");

// Every call opens a session of its own, on the database that the test server holds for the
// logical name, so load and main share no connection.
db::Connection connect(const QString& logical) {
    auto& t = test::testDb();
    return db::Connection(
        db::ConnectionSettings{t.server(), t.databaseName(logical), t.user(), t.password()});
}

// Fills both databases with rows whose keys chain together. For example, ticket i = 204 gets PSE 1
// + 204 % 200 = 5; process 5 has PRC 1005, that procedure has TOP 10 + 5 % 8 = 15, and topic 15
// has AST 1 + 5 % 3 = 3, subject 'C'. Changing one range means changing the ranges that refer to
// it.
void load(int tickets) {
    db::Connection doc = connect(kDoc);
    // Rows lie end to end in one flat list, so the count given to insertRows must equal both the
    // columns named and the values appended in each pass.
    db::Params places;
    for (int p = 1; p <= 200; ++p)
        places.insert(places.end(), {p, QStringLiteral("PROCESSO %1").arg(p), 1000 + p % 40});
    doc.insertRows(QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES"), 3, places);
    db::Params procedures;
    // These 40 rows cover PRC 1000 to 1039, every value that 1000 + p % 40 gives the processes
    // above; processes 40, 80, 120, 160 and 200 all use 1000.
    for (int p = 0; p < 40; ++p)
        procedures.insert(procedures.end(),
                          {1000 + p, 100 + p, QStringLiteral("PROCEDIMENTO %1").arg(p), 10 + p % 8});
    doc.insertRows(
        QStringLiteral("INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, TOP) VALUES"),
        4, procedures);
    db::Params topics;
    for (int t = 0; t < 8; ++t)
        topics.insert(topics.end(), {10 + t, QStringLiteral("TOPICO %1").arg(t), 1 + t % 3});
    doc.insertRows(QStringLiteral("INSERT INTO veldrano_doc_ast_topico (TOP, NOME_TOPICO, AST) VALUES"), 3,
                   topics);
    doc.execute(
        QStringLiteral("INSERT INTO veldrano_doc_ast (AST, ASSUNTO) VALUES (1, 'A'), (2, 'B'), (3, 'C')"));
    doc.execute(QStringLiteral("INSERT INTO veldrano18_modulo (CMS, NOME_MODULO) VALUES (12, 'FISCAL')"));

    db::Connection vel = connect(kVel);
    // The ticket loop below writes types 1 to 3, statuses 970 and 999 and user 1, so these three
    // inserts must supply those keys.
    vel.execute(
        QStringLiteral("INSERT INTO veldrano_rcfi_idtipo (IDtRCFI, TIPO_RCFI, SEL_USER) VALUES "
                       "(1, 'CORRIGIR', 'S'), (2, 'IMPLANTAR', 'S'), (3, 'ORIENTAR', 'S')"));
    vel.execute(
        QStringLiteral("INSERT INTO ztr_status (SPS, STATUS) VALUES (970, 'ABERTO'), (999, 'ENCERRADO')"));
    vel.execute(QStringLiteral("INSERT INTO SIS_SRS_USUARIO (CUS, NOME) VALUES (1, 'USUARIO')"));
    db::Params rows;
    // The cast comes before the multiplication so that the product is computed as size_t, not int.
    rows.reserve(static_cast<std::size_t>(tickets) * 9);
    // Of every twelve consecutive tickets from i = 0, four have type 1 (i = 0, 3, 6, 9) and just
    // one of those, i = 0, has status 999. The month is padded to two digits: i = 8 gives
    // 2025-09-15.
    for (int i = 0; i < tickets; ++i)
        rows.insert(rows.end(), {1 + i % 3, 12, 224, 1 + i % 200, QStringLiteral("MEDIA"), 1,
                                 QStringLiteral("2025-%1-15").arg(1 + i % 12, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("14:05:33"), i % 4 == 0 ? 999 : 970});
    // However many statements insertRows sends, they share one commit, and an exception leaves
    // before it.
    vel.begin();
    vel.insertRows(
        QStringLiteral(
            "INSERT INTO VELDRANO_RCFI (IDtRCFI, CMS, CFS, PSE, PRI, CUS, DT_EM, HR_EM, SPS) VALUES"),
        9, rows);
    vel.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // An argument that does not start with a number makes atoi return 0.
    const int tickets = argc > 1 ? std::atoi(argv[1]) : 100000;
    try {
        QElapsedTimer clock;
        clock.start();
        load(tickets);
        std::printf("%d tickets loaded in %.1f s\n", tickets, clock.elapsed() / 1000.0);

        // Both sessions are opened before the clock restarts, which keeps connecting out of the
        // timings.
        db::Connection vel = connect(kVel);
        db::Connection doc = connect(kDoc);
        clock.restart();
        // The insert in load does not name SIT_REG, so this filter relies on the schema to give
        // new rows 'E'.
        const db::RecordSet plain =
            vel.query(QStringLiteral("SELECT * FROM VELDRANO_RCFI WHERE SIT_REG = 'E'"));
        const qint64 plainMs = clock.elapsed();

        clock.restart();
        const std::vector<QStringList> all = loadTickets(vel, doc, TicketListQuery{});
        const qint64 listMs = clock.elapsed();

        TicketListQuery open;
        open.openOnly = true;
        open.type = 1;
        clock.restart();
        const std::vector<QStringList> some = loadTickets(vel, doc, open);
        const qint64 openMs = clock.elapsed();

        std::printf("plain read of VELDRANO_RCFI: %d rows in %lld ms\n", plain.size(),
                    static_cast<long long>(plainMs));
        // The divisor is at least 1 ms: a plain read timed at 0 ms beside a list of 30 ms prints
        // 30.00 instead of dividing by zero.
        std::printf("ticket list (all): %zu rows in %lld ms (%.2f x the plain read)\n", all.size(),
                    static_cast<long long>(listMs), double(listMs) / double(std::max<qint64>(plainMs, 1)));
        std::printf("ticket list (open, type 1): %zu rows in %lld ms\n", some.size(),
                    static_cast<long long>(openMs));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ticket_list_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
