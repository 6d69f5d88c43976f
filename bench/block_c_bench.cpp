// The EFD ICMS/IPI generation of blocks 0 and C over a large period, against a real MariaDB server:
// 50,000 documents of 10 items each by default (a smaller period through the first argument or
// VELDRANO_BENCH_DOCUMENTS). Prints the staging run (block 0 and block C steps) and the text run
// (the whole file, its lines nearly all block C): seconds and file lines per second, and both
// against one plain read of the same source rows on the same server in the same run. Then the
// whole generation ("&Salvar" and "Gerar TXT" as each generator's profile lists them) under both
// generators, and the menu generator's K200 copy of a listed stock table of 200,000 rows against
// its plain read.
//
// It needs the private test server and reads the same environment as the tests; run it through
// scripts/bench (scripts/bench block_c_bench [documents]). The databases it creates from
// db/schema/ are dropped when it ends.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

#include "bench_support.h"
#include "common/db/database.h"
#include "efd_bench_input.h"
#include "efd_period_data.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/generator_profile.h"
#include "sped/generator/data/staging_tables.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped;

namespace {

double seconds(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// The source rows the staging reads, with the columns it reads, each statement once, without any
// work on them: the documents with their companions, the items with theirs, the books' analytic
// rows, the item refunds, the observations and adjustments.
qint64 plainRead(db::Connection& vel, qint64 period) {
    const QString live = QStringLiteral(" WHERE A.SIT_REG = 'E' AND A.nAEF = ?");
    const QStringList statements = {
        QStringLiteral(
            "SELECT A.NR_FISCAL, A.IDmDF, A.IDsitdf, A.IDF_EM, A.TLDF, A.tpNf, A.cPART, A.Serie, A.dSaiEnt, "
            "A.indPag, A.refnfe, A.vTotNF, A.vTotDesc, A.vTotProd, A.vTotFrete, A.vTotSeguro, A.vTotOutros, "
            "A.vTotBCICMS, A.vTotICMS, A.vTotBCIST, A.vTotIST, A.vTotIPI, A.vTotPIS, A.vTotCOFINS, "
            "A.vTotPisST, A.vTotCofinsST, NFP.NR_DF, NFP.DT_DF, KCP.CHAVE, NFT.NR_DF, NFT.DT_DF, KCT.CHAVE, "
            "B.VL_ABAT_NT, T.ModFrete, T.IDLColEntr FROM FISCAL_ARQLF A "
            "LEFT JOIN fiscal_arqlf_nfe_proprio NFP ON NFP.NR_FISCAL = A.NR_FISCAL "
            "LEFT JOIN fiscal_arqlf_nfe_proprio_chave KCP ON KCP.IDdDFe = NFP.IDdDFe "
            "LEFT JOIN fiscal_arqlf_nfe_terceiro NFT ON NFT.NR_FISCAL = A.NR_FISCAL "
            "LEFT JOIN fiscal_arqlf_nfe_terceiro_chave KCT ON KCT.IDdDFe = NFT.IDdDFe "
            "LEFT JOIN fiscal_arqsf_spedf_c100 B ON B.NR_FISCAL = A.NR_FISCAL "
            "LEFT JOIN fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL") +
            live,
        QStringLiteral(
            "SELECT A.NR_FISCAL, A.IDmDF, A.TLDF, A.IDF_EM, R.IDpRnf, R.ITEM, P.CODIGO, R.infAdProd, "
            "R.qTrib, "
            "R.uTRIB, R.vUnTrib, R.vDESC, S.IND_MOV, B.CST_ICMS, S.CFOP_E, A.CNOP, B.VL_BC_ICMS, S.pAlqICMS, "
            "B.VL_ICMS, B.VL_BC_ICMS_ST, B.ALIQ_ST, B.VL_ICMS_ST, S.IND_APUR, B.CST_IPI, R.cEnq, "
            "B.VL_BC_IPI, "
            "R.pIPI, B.VL_IPI, B.CST_PIS, R.vBC_PIS, R.pPIS, B.QUANT_BC_PIS, B.ALIQ_PIS, B.VL_PIS, "
            "B.CST_COFINS, B.VL_BC_COFINS, R.pCOFINS, B.QUANT_BC_COFINS, B.ALIQ_COFINS, B.VL_COFINS, "
            "B.COD_CTA, B.VL_ABAT_NT, S.COD_INF_ITEM, L.CL_EMQ, L.VL_UNID, L.QUANT_PAD FROM FISCAL_ARQLF A "
            "LEFT JOIN fiscal_arqlf_relnota R ON R.NR_FISCAL = A.NR_FISCAL "
            "LEFT JOIN fiscal_arqlf_relnota_sped_itens S ON S.IDpRnf = R.IDpRnf "
            "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = R.CODPROD "
            "LEFT JOIN fiscal_arqsf_relnota_spedf_c170 B ON B.NR_FISCAL = R.NR_FISCAL AND B.IDpRnf = "
            "R.IDpRnf "
            "LEFT JOIN fiscal_arqsf_relnota L ON L.NR_FISCAL = R.NR_FISCAL AND L.IDpRnf = R.IDpRnf") +
            live,
        QStringLiteral(
            "SELECT A.NR_FISCAL, A.IDpRnf, A.CST_ICMS, A.CFOP, A.ALIQ_ICMS, A.VL_OPR, A.VL_BC_ICMS, "
            "A.VL_ICMS, "
            "A.VL_BC_ICMS_ST, A.VL_ICMS_ST, A.VL_RED_BC, A.VL_IPI, A.COD_OBS, A.IDmDF, A.FCP, A.VL_FCP_OP, "
            "A.VL_FCP_ST, A.VL_FCP_RET FROM fiscal_arqscritafiscal_relnota_sped_c170 A") +
            live,
        QStringLiteral("SELECT A.* FROM fiscal_arqlf_relnota_sped_c176 A") + live,
        QStringLiteral("SELECT A.NR_FISCAL, O.IDpRnf, O.COD_OBS, O.TXT_COMPL FROM FISCAL_ARQLF A "
                       "LEFT JOIN fiscal_arqlf_sped_c195 O ON O.NR_FISCAL = A.NR_FISCAL") +
            live,
        QStringLiteral("SELECT A.NR_FISCAL, J.IDpRnf, J.COD_AJ, J.DESCR_COMPL_AJ, J.COD_ITEM, J.VL_BC_ICMS, "
                       "J.ALIQ_ICMS, J.VL_ICMS, J.VL_OUTROS FROM FISCAL_ARQLF A "
                       "LEFT JOIN fiscal_arqlf_sped_c197 J ON J.NR_FISCAL = A.NR_FISCAL") +
            live,
    };
    qint64 rows = 0;
    for (const QString& s : statements) rows += vel.query(s, {period}).size();
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bench::EfdPeriodSize size = bench::efdPeriodSize(argc, argv);
    vel::test::testDb();  // the databases and their configuration files first
    db::Connection& vel = bench::connection(QStringLiteral("VELDRANO"));
    db::Connection& sped = bench::connection(QStringLiteral("VELDRANO_SPED"));

    QElapsedTimer t;
    t.start();
    const bench::EfdPeriodRows rows = bench::writeEfdPeriod(vel, size);
    std::printf("period: %lld documents, %lld items, %lld source rows written in %.1f s\n",
                static_cast<long long>(rows.documents), static_cast<long long>(rows.items),
                static_cast<long long>(rows.sourceRows), seconds(t));

    t.restart();
    const qint64 read = plainRead(vel, size.nAEF);
    const double readSeconds = seconds(t);
    std::printf("plain read of the source rows: %lld rows in %.2f s\n", static_cast<long long>(read),
                readSeconds);

    GenerationInput in = bench::efdBenchInput(size.nAEF);

    t.restart();
    vel::Run run = vel::sped::procedureRun(sped);
    emptyStagingTables(run, sped);
    for (const StagingStep& step : block0StagingSteps()) step.stage(run, vel, sped, in);
    using Step = RunStagingRoutine;
    std::printf("  block 0 steps: %.2f s\n", seconds(t));
    // The block C steps one by one (GERAR_BLOCOC's order, no segment, no model 02), to show where
    // the time goes.
    const std::pair<const char*, Step> blockC[] = {
        {"C100", GRAVAR_SPED_FISCAL_BLOCOC_C100},
        {"C101", GRAVAR_SPED_FISCAL_BLOCOC_C101},
        {"C105", GRAVAR_SPED_FISCAL_BLOCOC_C105},
        {"C130", GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF},
        {"C140", GRAVAR_SPED_FISCAL_BLOCOC_C140},
        {"C141", GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO},
        {"C160", GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP},
        {"C165", GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL},
        {"C170", GRAVAR_SPED_FISCAL_BLOCOC_C170},
        {"C176", GRAVAR_sped_fiscal_blococ_c176},
        {"C179", GRAVAR_sped_fiscal_blococ_c179},
        {"C190", GRAVAR_SPED_FISCAL_BLOCOC_C190},
        {"C195", GRAVAR_sped_fiscal_blococ_c195},
        {"C197", GRAVAR_SPED_FISCAL_BLOCOC_C197},
    };
    for (const auto& [name, step] : blockC) {
        QElapsedTimer s;
        s.start();
        step(run, vel, sped, in);
        if (seconds(s) > 0.5) std::printf("  %s step: %.2f s\n", name, seconds(s));
    }
    const double stagingSeconds = seconds(t);

    QTemporaryDir dir;
    t.restart();
    qint64 lines = 0;
    qint64 blockCLines = 0;
    {
        EfdFileWriter file(run, sped, in, dir.filePath(QStringLiteral("SPED.TXT")));
        file.writeAll();
        lines = file.totalLines();
        blockCLines = file.blockLines(QLatin1Char('C'));
    }
    const double textSeconds = seconds(t);

    const double both = stagingSeconds + textSeconds;
    std::printf("staging run (blocks 0 and C): %.2f s, %.0f file lines/s, %.2f x the plain read\n",
                stagingSeconds, static_cast<double>(lines) / stagingSeconds, stagingSeconds / readSeconds);
    std::printf("text run: %lld lines (%lld in block C) in %.2f s, %.0f lines/s, %.2f x the plain read\n",
                static_cast<long long>(lines), static_cast<long long>(blockCLines), textSeconds,
                static_cast<double>(lines) / textSeconds, textSeconds / readSeconds);
    std::printf("both runs: %.2f s, %.0f file lines/s (aim 100000), %.2f x the plain read (aim 2)\n", both,
                static_cast<double>(lines) / both, both / readSeconds);

    // Block 0 alone under each generator's options: staged and written, against the plain read.
    for (const GeneratorProfile* profile : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        GenerationInput in0 = in;
        in0.block0 = profile->staging;
        t.restart();
        emptyStagingTables(run, sped);
        for (StagingRoutine step :
             {GRAVAR_SPED_FISCAL_BLOCO0_0000, GRAVAR_SPED_FISCAL_BLOCO0_0001, GRAVAR_SPED_FISCAL_BLOCO0_0005,
              GRAVAR_SPED_FISCAL_BLOCO0_0015, GRAVAR_SPED_FISCAL_BLOCO0_0100, GRAVAR_SPED_FISCAL_BLOCO0_0150,
              GRAVAR_SPED_FISCAL_BLOCO0_0175, GRAVAR_SPED_FISCAL_BLOCO0_0190, GRAVAR_SPED_FISCAL_BLOCO0_0200,
              GRAVAR_SPED_FISCAL_BLOCO0_0300, GRAVAR_SPED_FISCAL_NATUREZAOP, GRAVAR_SPED_FISCAL_BLOCO0_0450,
              GRAVAR_SPED_FISCAL_BLOCO0_0460, GRAVAR_SPED_FISCAL_BLOCO0_0500, GRAVAR_SPED_FISCAL_BLOCO0_0600})
            step(vel, sped, in0);
        qint64 block0Lines = 0;
        {
            EfdFileWriter file(run, sped, in0, dir.filePath(QStringLiteral("SPED0.TXT")));
            file.writeAll();
            block0Lines = file.blockLines(QLatin1Char('0'));
        }
        const double block0Seconds = seconds(t);
        std::printf(
            "block 0 of %s: %lld lines staged and written in %.2f s, %.0f lines/s, %.2f x the plain "
            "read\n",
            profile->screenName, static_cast<long long>(block0Lines), block0Seconds,
            static_cast<double>(block0Lines) / block0Seconds, block0Seconds / readSeconds);
    }

    // The menu generator's stock table: 200,000 live rows with a text date, one plain read of it,
    // then its K200 copy (one read, batched inserts, one transaction).
    const qint64 stockRows = 200000;
    vel.execute(QStringLiteral("DROP TABLE IF EXISTS estq_bench"));
    vel.execute(
        QStringLiteral("CREATE TABLE estq_bench (id INT AUTO_INCREMENT PRIMARY KEY, DT_EST VARCHAR(10), "
                       "COD_ITEM VARCHAR(60), "
                       "QTD DECIMAL(19,4), IND_EST VARCHAR(1), COD_PART VARCHAR(60), SIT_REG CHAR(1))"));
    vel.execute(QStringLiteral("INSERT INTO estq_bench (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART, SIT_REG) "
                               "SELECT '31/12/2026', CONCAT('ITEM-', seq), seq / 8, '0', "
                               "IF(seq % 3 = 0, NULL, 'C1'), 'E' FROM seq_1_to_%1")
                    .arg(stockRows));
    t.restart();
    const db::RecordSet stockRead = vel.query(QStringLiteral(
        "SELECT DT_EST, COD_ITEM, QTD, IND_EST, COD_PART FROM estq_bench WHERE SIT_REG = 'E'"));
    const double stockReadSeconds = seconds(t);
    GenerationInput inK = in;
    inK.block0 = spedFiscalMenuProfile().staging;
    inK.stockTable = QStringLiteral("`estq_bench`");
    t.restart();
    GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(vel, sped, inK);
    const double copySeconds = seconds(t);
    std::printf(
        "K200 copy of the menu generator: %lld rows in %.2f s, %.0f rows/s, %.2f x the plain read "
        "(%lld rows in %.2f s)\n",
        static_cast<long long>(stockRows), copySeconds, static_cast<double>(stockRows) / copySeconds,
        copySeconds / stockReadSeconds, static_cast<long long>(stockRead.size()), stockReadSeconds);

    // The whole generation under each generator's profile: its staging run, then its text run. The
    // menu generator copies an empty listed table here, so both files hold the same lines and the
    // times compare like for like (its K200 copy is timed above).
    vel.execute(QStringLiteral("DROP TABLE IF EXISTS estq_bench0"));
    vel.execute(QStringLiteral("CREATE TABLE estq_bench0 LIKE estq_bench"));
    inK.stockTable = QStringLiteral("`estq_bench0`");
    // Each generator twice, in turns, so that neither gains from running later; the better run of
    // each counts.
    const GeneratorProfile* profiles[] = {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()};
    double best[2] = {0, 0};
    qint64 fileLines[2] = {0, 0};
    for (int turn = 0; turn < 4; ++turn) {
        const GeneratorProfile* profile = profiles[turn % 2];
        GenerationInput inP = inK;
        inP.block0 = profile->staging;
        vel::Run ownRun = generationRun(GenerationRunKind::Staging, vel, sped);
        RunContext c(ownRun, inP, vel, sped);
        WaitWindowState wait;
        t.restart();
        runSteps(profile->stagingRun, c, wait, {});
        {
            EfdFileWriter file(run, sped, c.input, dir.filePath(QStringLiteral("SPEDP.TXT")));
            c.file = &file;
            runSteps(profile->textRun, c, wait, {});
            file.commit();
            fileLines[turn % 2] = file.totalLines();
        }
        const double whole = seconds(t);
        if (best[turn % 2] == 0 || whole < best[turn % 2]) best[turn % 2] = whole;
    }
    for (int i = 0; i < 2; ++i)
        std::printf(
            "whole generation of %s: %lld lines, both runs %.2f s, %.0f lines/s, %.2f x the plain "
            "read, %.2f x the first generator\n",
            profiles[i]->screenName, static_cast<long long>(fileLines[i]), best[i],
            static_cast<double>(fileLines[i]) / best[i], best[i] / readSeconds, best[i] / best[0]);
    vel.execute(QStringLiteral("DROP TABLE IF EXISTS estq_bench, estq_bench0"));
    vel::test::TestDatabases::dropIfCreated();
    return 0;
}
