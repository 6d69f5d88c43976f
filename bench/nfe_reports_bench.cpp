// The printouts of the NF-e detail screens printed to PDF against a real MariaDB server: the FAEF
// sheet of an NF-e of 990 items (by default) with a book line per item, its FFD sheet from the same
// rows as the screen's grid holds them, and the product list of a protocol of 5,000 items (by
// default), each beside a plain read of the rows it prints.
//
// It needs the private test server and reads the same environment as the tests; scripts/bench runs
// it (scripts/bench nfe_reports_bench [items] [protocol items]). The databases it creates are
// dropped when it ends.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "bench_support.h"
#include "common/db/database.h"
#include "common/ui/report_writer.h"
#include "documents/grids/document_grids.h"
#include "documents/nfe_reports.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;

namespace {

constexpr qint64 kDocument = 1;
constexpr qint64 kProtocol = 55;

void load(db::Connection& c, int items) {
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO FISCAL_ARQLF (NR_FISCAL, tpNF, vTotProd, vTotNF, vTotICMS) "
                             "VALUES (?, 1, 123456.78, 130000.5, 22222.22)"),
              {kDocument});
    c.execute(QStringLiteral("INSERT INTO fiscalztr_cst_icms (IDcstICMS, CST_ICMS) VALUES (1, '00')"));
    bench::insertRows(
        c, QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO) VALUES"), 3, 50,
        [](int i) -> db::Params {
            return {i + 1, QStringLiteral("P-%1").arg(i + 1), QStringLiteral("PRODUTO %1").arg(i + 1)};
        });
    bench::insertRows(
        c,
        QStringLiteral("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, cProd, "
                       "qCom, uCOM, vUnCom, vProd, NCM, CFOP, IDcstICMS, vBC_ICMS, pICMS, vICMS, vNF) "
                       "VALUES"),
        16, items, [](int i) -> db::Params {
            return {i + 1,
                    kDocument,
                    i + 1,
                    1 + i % 50,
                    QStringLiteral("C-%1").arg(i + 1),
                    db::Param::decimal(QStringLiteral("2.5")),
                    QStringLiteral("UN"),
                    db::Param::decimal(QStringLiteral("4800.2")),
                    db::Param::decimal(QStringLiteral("12000.5")),
                    QStringLiteral("73181500"),
                    QStringLiteral("5102"),
                    1,
                    db::Param::decimal(QStringLiteral("12000.5")),
                    db::Param::decimal(QStringLiteral("18")),
                    db::Param::decimal(QStringLiteral("2160.09")),
                    db::Param::decimal(QStringLiteral("12000.5"))};
        });
    bench::insertRows(
        c,
        QStringLiteral("INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, nAEF, IDpRnf, CFOP_E, vCONTABIL, "
                       "VL_BC_ICMS, AlIQ_ICMS, VL_ICMS, VL_PIS, VL_COFINS) VALUES"),
        10, items, [](int i) -> db::Params {
            return {kDocument,
                    12,
                    i + 1,
                    QStringLiteral("5102"),
                    db::Param::decimal(QStringLiteral("12000.5")),
                    db::Param::decimal(QStringLiteral("12000.5")),
                    db::Param::decimal(QStringLiteral("18")),
                    db::Param::decimal(QStringLiteral("2160.09")),
                    db::Param::decimal(QStringLiteral("198.01")),
                    db::Param::decimal(QStringLiteral("912.04"))};
        });
    t.commit();
    c.execute(QStringLiteral("ANALYZE TABLE fiscal_arqlf_relnota, fiscal_arqsf_relnota"));
}

void loadProtocol(db::Connection& c, int items) {
    db::Transaction t(c);
    bench::insertRows(
        c,
        QStringLiteral("INSERT INTO DEREC_RMX_RELDADOS (RMX, CODPROD, ITEM, SUBITEM, PN_CLIENTE, "
                       "OS_ADECLI, SIT_ITEM, SIT_REG) VALUES"),
        8, items, [](int i) -> db::Params {
            return {kProtocol,
                    1 + i % 50,
                    i + 1,
                    1,
                    QStringLiteral("PN-%1").arg(i + 1),
                    4000 + i,
                    QStringLiteral("LIBERADO"),
                    QStringLiteral("E")};
        });
    t.commit();
    c.execute(QStringLiteral("ANALYZE TABLE DEREC_RMX_RELDADOS"));
}

NfeReportInput document() {
    NfeReportInput in;
    in.company = QStringLiteral("EMPRESA DEMO LTDA");
    in.NR_FISCAL = kDocument;
    in.LBLNR_FISCAL = QStringLiteral("1");
    in.LBLNR_DF = QStringLiteral("000123");
    in.LBLtpNF = QStringLiteral("1");
    in.LBLTIPO_NF = QStringLiteral("1-Saida");
    in.LBLRMX = QStringLiteral("55");
    return in;
}

void report(const char* what, int rows, qint64 ms, qint64 plainMs) {
    std::printf(
        "nfe_reports_bench: %s, %d rows to PDF in %lld ms (%.0f rows/s); plain read of the same rows "
        "%lld ms (%.1fx)\n",
        what, rows, static_cast<long long>(ms), rows * 1000.0 / ms, static_cast<long long>(plainMs),
        static_cast<double>(ms) / plainMs);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 990;
    const int protocolItems = argc > 2 ? std::atoi(argv[2]) : 5000;
    db::Connection& c = bench::connection(QStringLiteral("VELDRANO"));
    load(c, items);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));

    // The FAEF: its three statements and the sheet, against the same rows read plainly.
    const auto faef = [&] {
        ReportWriter w(pdf);
        DOCIMPR_AEF_DETALHADO(w, c, ownOutgoingReportPart(), document());
    };
    faef();  // the server's caches and the fonts warmed once
    const qint64 faefMs = bench::timedMs(faef);
    const qint64 faefPlainMs = bench::timedMs([&] {
        c.query(QStringLiteral("SELECT * FROM FISCAL_ARQLF WHERE NR_FISCAL = ?"), {kDocument});
        c.query(QStringLiteral("SELECT * FROM fiscal_arqlf_relnota WHERE NR_FISCAL = ?"), {kDocument});
        c.query(QStringLiteral("SELECT * FROM fiscal_arqsf_relnota WHERE NR_FISCAL = ?"), {kDocument});
    });
    report("FAEF sheet", items, faefMs, faefPlainMs);

    // The FFD: the item grid as the screen loads it, then the sheet from its cells.
    NfeReportInput ffdInput = document();
    const qint64 ffdMs = bench::timedMs([&] {
        ffdInput.items = grids::loadProductGrid(c, kDocument).cells;
        ReportWriter w(pdf);
        DOCIMPR_FFD(w, ownOutgoingReportPart(), ffdInput);
    });
    const qint64 ffdPlainMs = bench::timedMs([&] {
        c.query(QStringLiteral("SELECT * FROM fiscal_arqlf_relnota WHERE NR_FISCAL = ? ORDER BY ITEM"),
                {kDocument});
    });
    report("FFD sheet", items, ffdMs, ffdPlainMs);

    // The product list of a large shipping protocol: its grid as the screen loads it, then the list.
    loadProtocol(c, protocolItems);
    NfeReportInput listInput = document();
    const qint64 listMs = bench::timedMs([&] {
        listInput.protocolItems = grids::loadRmxItemGrid(c, kProtocol).cells;
        ReportWriter w(pdf);
        RELATORIO_RELPROD(w, ownOutgoingReportPart(), listInput);
    });
    const qint64 listPlainMs = bench::timedMs([&] {
        c.query(QStringLiteral("SELECT * FROM DEREC_RMX_RELDADOS WHERE RMX = ? ORDER BY ITEM"), {kProtocol});
    });
    report("product list", protocolItems, listMs, listPlainMs);
    test::TestDatabases::dropIfCreated();
    return 0;
}
