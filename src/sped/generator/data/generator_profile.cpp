#include "sped/generator/data/generator_profile.h"

#include <deque>

#include "common/checks.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/block_d_staging.h"
#include "sped/generator/data/block_e_staging.h"
#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generator_data.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

using StagingRoutine = void (*)(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);

// A staging routine of one record, as a procedure of its block's step (its errors are recorded
// under the step's location code).
StepProcedure staging(const char* routine, StagingRoutine stage) {
    return {routine, nullptr, [stage](RunContext& c) { stage(c.veldrano, c.sped, c.input); }};
}

// The block steps of "&Salvar". Blocks B, H, G and 9 stage nothing; the others are filled by the
// staging of their blocks, procedure by procedure. The window shows, then takes the step's text: each
// text appears at the showing after its step has run.
std::vector<RunStep> stagingSteps(const char* blockPrefix, const char* headerCode, const char* panelsCode,
                                  const GeneratorProfile& profile) {
    auto code = [blockPrefix](const char* number) {
        // Location codes live as long as the program: keep them in one static store.
        static std::deque<QByteArray> store;
        store.push_back(QByteArray(blockPrefix) + number);
        return store.back().constData();
    };
    auto step = [](const char* routine, const char* locationCode, const char* text, int percent,
                   std::vector<StepProcedure> procedures = {}) {
        return RunStep{routine,
                       locationCode,
                       QString::fromUtf8(text),
                       percent,
                       WaitOrder::ShowThenLoad,
                       std::move(procedures)};
    };
    const Procedure k200 = profile.stageK200;
    return {
        step("GERAR_BLOCO0", code("00012"), "10% - INICIANDO O BLOCO 0", 10,
             {
                 // Empties every staging table of "VELDRANO_SPED".
                 {"DELETAR_TABELAS", nullptr, [](RunContext& c) { emptyStagingTables(c.sped); }},
                 {"MOSTRAR_DADOS", panelsCode,
                  [](RunContext& c) {
                      if (c.showPanels) c.showPanels(c);
                  }},
                 {"GRAVAR_SPED_FISCAL", headerCode,
                  [](RunContext& c) { writeHeaderRow(c.veldrano, c.input, clockNow()); }},
                 // The block 0 records 0000 to 0600 (0200 also stages 0205, 0206 and 0210).
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0000", GRAVAR_SPED_FISCAL_BLOCO0_0000),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0001", GRAVAR_SPED_FISCAL_BLOCO0_0001),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0005", GRAVAR_SPED_FISCAL_BLOCO0_0005),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0015", GRAVAR_SPED_FISCAL_BLOCO0_0015),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0100", GRAVAR_SPED_FISCAL_BLOCO0_0100),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0150", GRAVAR_SPED_FISCAL_BLOCO0_0150),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0175", GRAVAR_SPED_FISCAL_BLOCO0_0175),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0190", GRAVAR_SPED_FISCAL_BLOCO0_0190),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0200", GRAVAR_SPED_FISCAL_BLOCO0_0200),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0300", GRAVAR_SPED_FISCAL_BLOCO0_0300),
                 staging("GRAVAR_SPED_FISCAL_NATUREZAOP", GRAVAR_SPED_FISCAL_NATUREZAOP),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0450", GRAVAR_SPED_FISCAL_BLOCO0_0450),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0460", GRAVAR_SPED_FISCAL_BLOCO0_0460),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0500", GRAVAR_SPED_FISCAL_BLOCO0_0500),
                 staging("GRAVAR_SPED_FISCAL_BLOCO0_0600", GRAVAR_SPED_FISCAL_BLOCO0_0600),
             }),
        step("GERAR_BLOCOB", code("00013"), "15% - INICIANDO O BLOCO B", 15),
        step("GERAR_BLOCO_C", code("00019"), "20% - INICIANDO O BLOCO C", 20,
             {staging("GERAR_BLOCOC", GERAR_BLOCOC)}),
        step("GERAR_BLOCOD", code("00020"), "25% - INICIANDO O BLOCO D", 25,
             {staging("GERAR_BLOCOD", GERAR_BLOCOD)}),
        step("GERAR_BLOCOE", code("00021"), "30% - INICIANDO O BLOCO E", 30,
             {staging("GRAVAR_SPED_FISCAL_BLOCOE_E100", GRAVAR_SPED_FISCAL_BLOCOE_E100),
              staging("GRAVAR_SPED_FISCAL_BLOCOE_E110", GRAVAR_SPED_FISCAL_BLOCOE_E110)}),
        step("GERAR_BLOCOH", code("00022"), "35% - INICIANDO O BLOCO H", 35),
        step("GERAR_BLOCOG", code("00023"), "40% - INICIANDO O BLOCO G", 40),
        step("GERAR_BLOCOK", code("00024"), "45% - INICIANDO O BLOCO K", 45,
             {
                 {"IND_MOV_BLOCOK", nullptr, [](RunContext& c) { c.IND_MOV_BLOCOK = 1; }},
                 staging("GRAVAR_SPED_FISCAL_BLOCOK001", GRAVAR_SPED_FISCAL_BLOCOK001),
                 staging("GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO", GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO),
                 {"GRAVAR_SPED_FISCAL_BLOCOK_K200", nullptr, k200},
             }),
        step("GERAR_BLOCO1", code("00025"), "50% - INICIANDO O BLOCO 1", 50),
        step("GERAR_BLOCO9", code("00026"), "60% - INICIANDO O BLOCO 9", 60),
        // The last showing: its text stays in the window for the next one.
        step("BTSALVAR_Click", code("00103"), "90% - FINALIZANDO ", 90),
    };
}

// "Gerar TXT": its header row, then its own showing (the window shows what it holds and takes the
// text of the file's start).
std::vector<RunStep> textOpeningSteps(const char* buttonCode, const char* headerCode) {
    return {
        {"GRAVAR_SPED_FISCAL",
         headerCode,
         {},
         0,
         WaitOrder::None,
         {{"GRAVAR_SPED_FISCAL", headerCode,
           [](RunContext& c) { writeHeaderRow(c.veldrano, c.input, clockNow()); }}}},
        {"BTGERARTXT_Click",
         buttonCode,
         QStringLiteral("10% - INICIANDO A GERARÇÃO DO ARQUIVO DO TXT"),
         10,
         WaitOrder::ShowThenLoad,
         {}},
    };
}

// GERAR_ARQUIVOTXT: the block writers in the file's order, each followed by its showing. The
// routine's last character names its block in the file.
std::vector<RunStep> textSteps(const char* fileCode) {
    auto step = [fileCode](const char* routine, const char* text, int percent) {
        const QChar block = QLatin1Char(routine[std::char_traits<char>::length(routine) - 1]);
        return RunStep{routine,
                       fileCode,
                       QString::fromUtf8(text),
                       percent,
                       WaitOrder::RunThenShow,
                       {{routine, nullptr, [block](RunContext& c) { c.file->writeBlock(block); }}}};
    };
    return {
        step("GERAR_BLOCO_0", "20% - BLOCO 0 -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO C",
             20),
        step("GERAR_BLOCO_C", "30% - BLOCO C -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO D",
             30),
        step("GERAR_BLOCO_D", "40% - BLOCO D -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO E",
             40),
        step("GERAR_BLOCO_E", "60% - BLOCO E -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO G",
             60),
        step("GERAR_BLOCO_G", "70% - BLOCO G -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H",
             70),
        step("GERAR_BLOCO_H", "80% - BLOCO H -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K",
             80),
        step("GERAR_BLOCO_K", "90% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO 1",
             90),
        step("GERAR_BLOCO_1", "95% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO 9",
             95),
        step("GERAR_BLOCO_9",
             "100% - BLOCO 9 -GERADO COM SUCESSO - GERAÇÃO DO ARQUIVO DIGITAL ENECRRADO COM SUCESSO", 100),
    };
}

GeneratorProfile makeGerenteSpedFiscal() {
    GeneratorProfile p{
        "SPED_FRMGERENTE_SPEDFISCAL",
        580,
        "G.SPED",
        "SPED-FISCAL - ICMS/IPI",
        4630,
        4601,
        LocationCodes{
            "Y-0580-00000", "Y-0580-00001", "Y-0580-00003", "Y-0580-00004", "Y-0580-00006", "Y-0580-00005",
            "Y-0580-00007", "Y-0580-00009", "T263082",      "Y-0580-00010", "Y-0580-00011", "Y-0580-00036",
            "Y-0580-00035", "T068054",      "Y-0580-00037", "Y-0580-00038", "Y-0580-00103", "Y-0580-00002",
            "Y-0580-00047", "Y-0580-00043", "Y-0580-00101", "Y-0580-00102", "Y-0580-00100",
        },
        {
            {"BTBLOCO0", "Bloco 0", "SPED_FRMBLOCO0", "Y-0580-00110", "BTBLOCO0_Click"},
            {"BTBLOCOB", "Bloco B", "SPED_FRMBLOCOB", "Y-0580-00111", "BTBLOCOB_Click"},
            {"BTBLOCOC", "Bloco C", "SPED_FRMBLOCOC", "Y-0580-00112", "BTBLOCOC_Click"},
            {"BTBLOCOD", "Bloco D", "SPED_FRMBLOCOD", "Y-0580-00113", "BTBLOCOD_Click"},
            {"BTBLOCOE", "Bloco E", "SPED_FRMBLOCOE", "Y-0580-00114", "BTBLOCOE_Click"},
            {"BTBLOCOG", "Bloco G", "SPED_FRMBLOCOG", "Y-0580-00115", "BTBLOCOG_Click"},
            {"BTBLOCOH", "Bloco H", "SPED_FRMBLOCOH", "Y-0580-00116", "BTBLOCOH_Click"},
            {"BTBLOCOK", "Bloco K", "SPED_FRMBLOCOK", "Y-0580-00117", "BTBLOCOK_Click"},
            {"BTBLOCO1", "Bloco 1", "SPED_FRMBLOCO1", "Y-0580-00118", "BTBLOCO1_Click"},
            {"BTBLOCO9", "Bloco 9", "SPED_FRMBLOCO9", "Y-0580-00119", "BTBLOCO9_Click"},
        },
        StagingOptions{},
        // The bookkept stock, counted unit by unit from the stock sources.
        [](RunContext& c) { GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE(c.veldrano, c.sped, c.input); },
        {},
        {},
        {},
    };
    p.stagingRun = stagingSteps("Y-0580-", p.codes.GRAVAR_SPED_FISCAL, p.codes.MOSTRAR_DADOS, p);
    p.textRunOpening = textOpeningSteps(p.codes.BTGERARTXT_Click, p.codes.GRAVAR_SPED_FISCAL);
    p.textRun = textSteps(p.codes.GERAR_ARQUIVOTXT);
    return p;
}

}  // namespace

const GeneratorProfile& gerenteSpedFiscalProfile() {
    static const GeneratorProfile profile = makeGerenteSpedFiscal();
    return profile;
}

}  // namespace vel::sped
