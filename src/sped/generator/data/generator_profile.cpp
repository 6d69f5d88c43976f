#include "sped/generator/data/generator_profile.h"

#include <map>

#include "common/checks.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/block_d_staging.h"
#include "sped/generator/data/block_e_staging.h"
#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generator_data.h"
#include "sped/generator/data/staged_content.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

// A staging routine of one record, as a procedure of its block's step (its errors are recorded
// under the step's location code).
StepProcedure staging(const char* routine, StagingRoutine stage) {
    return {routine, nullptr, [stage](RunContext& c) { stage(c.veldrano, c.sped, c.input); }};
}

// Where the steps of a generator's runs record their errors: each step's routine name and code,
// and the codes of the procedures that have their own (the others record under their step's).
struct StepCode {
    const char* routine;
    const char* code;
};
struct RunCodes {
    StepCode block0, blockB, blockC, blockD, blockE, blockH, blockG, blockK, block1, block9, finish;
    std::map<QByteArray, const char*> procedures;  // by routine name
    WaitOrder stagingWait;                         // how the staging run's texts meet its showings
    const char* textAfterBlock1;                   // the 95% text of the text run
};

// The block steps of "&Salvar". Blocks B, H, G and 9 stage nothing; the others are filled by the
// staging of their blocks, procedure by procedure, the same on both generators but for the K200
// staging each brings.
std::vector<RunStep> stagingSteps(const RunCodes& codes, const char* headerCode, const char* panelsCode,
                                  const GeneratorProfile& profile) {
    auto step = [&codes](const StepCode& at, const char* text, int percent,
                         std::vector<StepProcedure> procedures = {}) {
        for (StepProcedure& p : procedures) {
            const auto own = codes.procedures.find(QByteArray(p.routine));
            if (own != codes.procedures.end()) p.locationCode = own->second;
        }
        return RunStep{at.routine, at.code,           QString::fromUtf8(text),
                       percent,    codes.stagingWait, std::move(procedures)};
    };
    const StepProcedure k200 = profile.stageK200;
    std::vector<StepProcedure> block0{
        // Empties every staging table of "VELDRANO_SPED".
        {"DELETAR_TABELAS", nullptr, [](RunContext& c) { emptyStagingTables(c.sped); }},
        {"MOSTRAR_DADOS", panelsCode,
         [](RunContext& c) {
             if (c.showPanels) c.showPanels(c);
         }},
        {"GRAVAR_SPED_FISCAL", headerCode,
         [](RunContext& c) { writeHeaderRow(c.veldrano, c.input, clockNow()); }},
    };
    // The block 0 records 0000 to 0600 (0200 also stages 0205, 0206 and 0210).
    for (const StagingStep& s : block0StagingSteps()) block0.push_back(staging(s.routine, s.stage));
    return {
        step(codes.block0, "10% - INICIANDO O BLOCO 0", 10, std::move(block0)),
        step(codes.blockB, "15% - INICIANDO O BLOCO B", 15),
        step(codes.blockC, "20% - INICIANDO O BLOCO C", 20,
             {staging("GERAR_BLOCOC", GERAR_BLOCOC),
              {"conformStagedDocuments", nullptr,
               [](RunContext& c) { c.refusal = conformStagedDocuments(c.sped); }}}),
        step(codes.blockD, "25% - INICIANDO O BLOCO D", 25, {staging("GERAR_BLOCOD", GERAR_BLOCOD)}),
        step(codes.blockE, "30% - INICIANDO O BLOCO E", 30,
             {staging("GRAVAR_SPED_FISCAL_BLOCOE_E100", GRAVAR_SPED_FISCAL_BLOCOE_E100),
              {"GRAVAR_SPED_FISCAL_BLOCOE_E110", nullptr,
               [](RunContext& c) {
                   c.refusal = GRAVAR_SPED_FISCAL_BLOCOE_E110(c.veldrano, c.sped, c.input);
               }}}),
        step(codes.blockH, "35% - INICIANDO O BLOCO H", 35),
        step(codes.blockG, "40% - INICIANDO O BLOCO G", 40),
        step(codes.blockK, "45% - INICIANDO O BLOCO K", 45,
             {
                 {"IND_MOV_BLOCOK", nullptr, [](RunContext& c) { c.IND_MOV_BLOCOK = 1; }},
                 staging("GRAVAR_SPED_FISCAL_BLOCOK001", GRAVAR_SPED_FISCAL_BLOCOK001),
                 staging("GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO", GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO),
                 k200,
             }),
        step(codes.block1, "50% - INICIANDO O BLOCO 1", 50),
        // The staged rows as the file's receiver accepts them, or the refusal that names why not.
        step(codes.block9, "60% - INICIANDO O BLOCO 9", 60,
             {{"conformStagedStock", nullptr,
               [](RunContext& c) { c.refusal = conformStagedStock(c.veldrano, c.sped); }}}),
        // The last showing: with "show, then load" its text stays in the window for the next one.
        step(codes.finish, "90% - FINALIZANDO ", 90),
    };
}

// "Gerar TXT": its header row, then its own showing of the file's start, in the generator's order
// of text and showing. A header row without a code of its own records under the button's.
std::vector<RunStep> textOpeningSteps(const char* buttonCode, const char* headerCode, WaitOrder order) {
    const char* header = headerCode ? headerCode : buttonCode;
    return {
        {"GRAVAR_SPED_FISCAL",
         header,
         {},
         0,
         WaitOrder::None,
         {{"GRAVAR_SPED_FISCAL", header,
           [](RunContext& c) { writeHeaderRow(c.veldrano, c.input, clockNow()); }}}},
        {"BTGERARTXT_Click",
         buttonCode,
         QStringLiteral("10% - INICIANDO A GERARÇÃO DO ARQUIVO DO TXT"),
         10,
         order,
         {}},
    };
}

// GERAR_ARQUIVOTXT: the block writers in the file's order, each followed by its showing. The
// routine's last character names its block in the file. `own`: each writer's own location code
// (nullptr: the run's).
struct WriterCodes {
    const char *block0 = nullptr, *blockC = nullptr, *blockD = nullptr, *blockE = nullptr, *blockG = nullptr,
               *blockH = nullptr, *blockK = nullptr, *block1 = nullptr, *block9 = nullptr;
};
std::vector<RunStep> textSteps(const char* fileCode, const WriterCodes& own, const char* textAfterBlock1) {
    auto step = [fileCode](const char* routine, const char* text, int percent, const char* code) {
        const QChar block = QLatin1Char(routine[std::char_traits<char>::length(routine) - 1]);
        return RunStep{routine,
                       fileCode,
                       QString::fromUtf8(text),
                       percent,
                       WaitOrder::RunThenShow,
                       {{routine, code, [block](RunContext& c) { c.file->writeBlock(block); }}}};
    };
    return {
        step("GERAR_BLOCO_0", "20% - BLOCO 0 -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO C",
             20, own.block0),
        step("GERAR_BLOCO_C", "30% - BLOCO C -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO D",
             30, own.blockC),
        step("GERAR_BLOCO_D", "40% - BLOCO D -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO E",
             40, own.blockD),
        step("GERAR_BLOCO_E", "60% - BLOCO E -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO G",
             60, own.blockE),
        step("GERAR_BLOCO_G", "70% - BLOCO G -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H",
             70, own.blockG),
        step("GERAR_BLOCO_H", "80% - BLOCO H -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K",
             80, own.blockH),
        step("GERAR_BLOCO_K", "90% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO 1",
             90, own.blockK),
        step("GERAR_BLOCO_1", textAfterBlock1, 95, own.block1),
        step("GERAR_BLOCO_9",
             "100% - BLOCO 9 -GERADO COM SUCESSO - GERAÇÃO DO ARQUIVO DIGITAL ENECRRADO COM SUCESSO", 100,
             own.block9),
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
        ScreenOptions{{"Sped Fiscal", "BLOCO 0", "BLOCO B", "BLOCO C", "BLOCO D", "BLOCO E", "BLOCO G",
                       "BLOCO H", "BLOCO K", "BLOCO 1", "BLOCO 9"},
                      true,
                      false,
                      false},
        StagingOptions{},
        // The bookkept stock, counted unit by unit from the stock sources.
        {"GRAVAR_SPED_FISCAL_BLOCOK_K200", nullptr,
         [](RunContext& c) { GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE(c.veldrano, c.sped, c.input); }},
        {},
        {},
        {},
    };
    const RunCodes codes{
        {"GERAR_BLOCO0", "Y-0580-00012"},
        {"GERAR_BLOCOB", "Y-0580-00013"},
        {"GERAR_BLOCO_C", "Y-0580-00019"},
        {"GERAR_BLOCOD", "Y-0580-00020"},
        {"GERAR_BLOCOE", "Y-0580-00021"},
        {"GERAR_BLOCOH", "Y-0580-00022"},
        {"GERAR_BLOCOG", "Y-0580-00023"},
        {"GERAR_BLOCOK", "Y-0580-00024"},
        {"GERAR_BLOCO1", "Y-0580-00025"},
        {"GERAR_BLOCO9", "Y-0580-00026"},
        {"BTSALVAR_Click", "Y-0580-00103"},
        {},
        // The window shows, then takes the step's text: each text appears at the showing after its
        // step has run.
        WaitOrder::ShowThenLoad,
        "95% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO 9",
    };
    p.stagingRun = stagingSteps(codes, p.codes.GRAVAR_SPED_FISCAL, p.codes.MOSTRAR_DADOS, p);
    p.textRunOpening =
        textOpeningSteps(p.codes.BTGERARTXT_Click, p.codes.GRAVAR_SPED_FISCAL, codes.stagingWait);
    p.textRun = textSteps(p.codes.GERAR_ARQUIVOTXT, {}, codes.textAfterBlock1);
    return p;
}

GeneratorProfile makeSpedFiscalMenu() {
    GeneratorProfile p{
        "SPED_FRMSPED_FISCAL",
        419,
        "SPED-FISCAL",
        "SPED-FISCAL - ICMS/IPI",
        4630,
        4601,
        LocationCodes{
            "S-0419-00000",   // Form_Load
            "S-0419-000002",  // INICIAR_TELA, as the screen records it
            "S-0419-00001",   // IDENTIFICAR_FORMULARIO
            "S-0419-00004",   // CARREGAR_COMBO
            "S-0419-00005",   // MOSTRAR_BOTAO
            "S-0419-00006",   // MOSTRAR_OBJETOS
            "S-0419-00007",   // CONSISTE
            "S-0419-00009",   // CMBSEL_Click
            "T263082",        // CMBAAMM_Click
            "S-0419-00003",   // CMBFINALIDADE_Click
            "S-0419-00005",   // DIRARQUIVOSPED_Change
            "S-0419-00037",   // MOSTRAR_CONVFELFISCAL
            "S-0419-00012",   // MOSTRAR_DADOS
            "T068054",        // MOSTRAR_RAZAO
            "S-0419-00035",   // IDENTIFICA_ModFISCAL
            "S-0419-00030",   // AJUSTAR_GRIDESCRITA
            "S-0419-00103",   // BtSalvar_Click
            "S-0419-00002",   // BTGERARTXT_Click
            "S-0419-00047",   // GERAR_ARQUIVOTXT
            nullptr,          // GRAVAR_SPED_FISCAL: under the procedure that runs it
            "S-0419-00009",   // BtCancelar_Click
            "S-0419-00010",   // BtSair_Click
            "S-0419-00100",   // BTAJUDA_Click
        },
        {},  // no block buttons: no block screen opens from here
        ScreenOptions{{"Sped Fiscal", "Bloco 0", "Bloco B", "Bloco C", "Bloco D", "Bloco E", "Bloco G",
                       "Bloco H", "Bloco K", "Bloco1", "Bloco 9"},
                      false,
                      true,
                      true,
                      "ACESSA O FORMULARIO DE AJUDA DO SISTEMA VELDRANO"},
        StagingOptions{true, Block0Options::ItemKey::COD_ITEM, false, Block0Options::C114Number::NUM_DOC,
                       true, false},
        // The bookkept stock copied from the table chosen in CMBARQUIVO; its errors are recorded
        // under the block K writer's name.
        {"GERAR_BLOCO_K", "S-0419-00022",
         [](RunContext& c) { GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(c.veldrano, c.sped, c.input); }},
        {},
        {},
        {},
    };
    const RunCodes codes{
        {"GERAR_BLOCO0", "S-0419-00012"},
        {"GERAR_BLOCOB", ""},  // block B has no step: its showing only
        {"GERAR_BLOCO_C", "S-0419-00019"},
        {"GERAR_BLOCO_D", "S-0419-00020"},
        {"GERAR_BLOCOE", ""},  // stores only its name
        {"GERAR_BLOCO_H", "S-0419-00033"},
        {"GERAR_BLOCO_9", "S-0419-00042"},  // block G's step records the name of block 9's
        {"GERAR_BLOCO_K", "S-0419-00022"},
        {"GERAR_BLOCO_1", "S-0419-00146"},
        {"GERAR_BLOCO_9", "S-0419-00040"},
        {"BTSALVAR_Click", "S-0419-00103"},
        {
            {"DELETAR_TABELAS", "S-0419-00055"},
            {"GRAVAR_SPED_FISCAL_BLOCO0_0150", "S-0419-00048"},
            {"GRAVAR_SPED_FISCAL_BLOCO0_0175", "S-0419-00048"},
            {"GRAVAR_SPED_FISCAL_BLOCO0_0190", "S-0419-00048"},
            {"GRAVAR_SPED_FISCAL_BLOCO0_0200", "S-0419-00018"},
            {"GRAVAR_SPED_FISCAL_BLOCO0_0300", "S-0419-00018"},
            {"GRAVAR_SPED_FISCAL_NATUREZAOP", "S-0419-00017"},
            {"GRAVAR_SPED_FISCAL_BLOCO0_0450", "S-0419-00017"},
            {"GRAVAR_SPED_FISCAL_BLOCO0_0460", "S-0419-00017"},
            {"GRAVAR_SPED_FISCAL_BLOCO0_0500", "S-0419-00048"},
            {"GRAVAR_SPED_FISCAL_BLOCO0_0600", "S-0419-00048"},
            {"GRAVAR_SPED_FISCAL_BLOCOE_E100", "S-0419-00048"},
            {"GRAVAR_SPED_FISCAL_BLOCOE_E110", "S-0419-00069"},
            {"GRAVAR_SPED_FISCAL_BLOCOK001", "S-0419-00022"},
            {"GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO", "S-0419-00048"},
        },
        // The window takes the step's text, shows it, and the step runs.
        WaitOrder::LoadThenShow,
        "95% - BLOCO 1 -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO 9",
    };
    p.stagingRun = stagingSteps(codes, p.codes.GRAVAR_SPED_FISCAL, p.codes.MOSTRAR_DADOS, p);
    p.textRunOpening =
        textOpeningSteps(p.codes.BTGERARTXT_Click, p.codes.GRAVAR_SPED_FISCAL, codes.stagingWait);
    WriterCodes writers;
    writers.block0 = writers.blockC = "S-0419-00048";
    writers.blockD = "S-0419-00049";
    writers.blockE = "S-0419-00050";
    writers.blockG = writers.blockH = "S-0419-00051";
    writers.blockK = "S-0419-00052";
    writers.block1 = writers.block9 = "S-0419-00053";
    p.textRun = textSteps(p.codes.GERAR_ARQUIVOTXT, writers, codes.textAfterBlock1);
    return p;
}

}  // namespace

const GeneratorProfile& gerenteSpedFiscalProfile() {
    static const GeneratorProfile profile = makeGerenteSpedFiscal();
    return profile;
}

const GeneratorProfile& spedFiscalMenuProfile() {
    static const GeneratorProfile profile = makeSpedFiscalMenu();
    return profile;
}

}  // namespace vel::sped
