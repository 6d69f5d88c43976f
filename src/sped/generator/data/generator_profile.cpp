#include "sped/generator/data/generator_profile.h"

#include <utility>

#include "common/checks.h"
#include "sped/generator/data/block0_staging.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/block_d_staging.h"
#include "sped/generator/data/block_e_staging.h"
#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/generator_data.h"
#include "sped/generator/data/identity_check.h"
#include "sped/generator/data/staged_content.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

// A staging routine of one record, as a procedure of its block's step.
StepProcedure staging(const StagingStep& s) {
    return {s.routine, std::nullopt,
            [stage = s.stage, check = s.check](RunContext& c) {
                stage(c.run, c.veldrano, c.sped, c.input);
                if (check) c.refusal = check(c.sped);
            },
            s.applies};
}

std::optional<TrapSite> site(const TrapTable& sites, const char* procedure) {
    const TrapSite* s = siteOf(sites, procedure);
    return s ? std::optional<TrapSite>(*s) : std::nullopt;
}

// How the staging run's texts meet its showings, and the 95% text of the text run.
struct RunTexts {
    WaitOrder stagingWait;
    const char* textAfterBlock1;
};

// The block steps of "&Salvar". Blocks B, H, G and 9 stage nothing; the others are filled by the
// staging of their blocks, procedure by procedure, the same on both generators but for the K200
// staging and the block D record steps each brings. Every step and procedure records its errors at
// its site in `sites`; one the table does not name has no handler of its own.
std::vector<RunStep> stagingSteps(const TrapTable& sites, const RunTexts& texts,
                                  const GeneratorProfile& profile, std::vector<StepProcedure> blockD) {
    auto step = [&](const char* routine, const char* text, int percent,
                    std::vector<StepProcedure> procedures = {}) {
        for (StepProcedure& p : procedures) p.site = site(sites, p.routine);
        return RunStep{site(sites, routine), QString::fromUtf8(text), percent, texts.stagingWait,
                       std::move(procedures)};
    };
    std::vector<StepProcedure> block0{
        // Empties every staging table of "VELDRANO_SPED".
        {"DELETAR_TABELAS", {}, [](RunContext& c) { emptyStagingTables(c.run, c.sped); }},
        {"MOSTRAR_DADOS",
         {},
         [](RunContext& c) {
             if (c.showPanels) c.showPanels(c);
         }},
        {"GRAVAR_SPED_FISCAL", {}, [](RunContext& c) { writeHeaderRow(c.veldrano, c.input, clockNow()); }},
    };
    block0.back().ends = &kHeaderRowTurn;
    // The block 0 records 0000 to 0600 (0200 also stages 0205, 0206 and 0210). Each reads the
    // business database and the input alone and writes tables of its own: they may run ahead, side
    // by side, once the panels and the header row are done.
    for (const StagingStep& s : block0StagingSteps()) {
        block0.push_back(staging(s));
        block0.back().runsAhead = true;
    }
    // The block C procedures that start ahead of their turns, and after which procedure. The documents
    // and the items read the business database and the input alone (the items give their documents
    // the keys the documents' step gives them), and write tables that no procedure before their turns
    // touches: they start once the header row is written, beside block 0's records and each other,
    // their ranges side by side on sessions of their own, all committed at their turns. The analytic
    // rows and the observations read the business database and the staged documents alone, and no
    // procedure before them touches their tables: they start once the documents are staged, beside
    // the items, whose ranges are held back by their one table's latches and auto-increment mutex
    // more than by the server's processors. The adjustments go with the observations, on their
    // session: they read the business database and the observations just staged alone, and no
    // procedure before their turn touches their table. The refunds read the business database and
    // the staged items alone, and no procedure between the items' turn and theirs touches their
    // table: they start once the items are taken up, beside the items' check, their parts on sessions
    // of their own.
    struct Early {
        RunStagingRoutine stage;
        const Turn* after;
        bool rangesAhead;
    };
    static const Early kEarly[] = {
        {GRAVAR_SPED_FISCAL_BLOCOC_C100, &kHeaderRowTurn, true},
        {GRAVAR_SPED_FISCAL_BLOCOC_C170, &kHeaderRowTurn, true},
        {GRAVAR_SPED_FISCAL_BLOCOC_C190, &kDocumentsTurn, false},
        {stageObservationsWithAdjustments, &kDocumentsTurn, false},
        {GRAVAR_sped_fiscal_blococ_c176, &kItemsTurn, true},
    };
    // The block C procedures whose turns others start after.
    static const std::pair<RunStagingRoutine, const Turn*> kTurns[] = {
        {GRAVAR_SPED_FISCAL_BLOCOC_C100, &kDocumentsTurn},
        {GRAVAR_SPED_FISCAL_BLOCOC_C170, &kItemsTurn},
    };
    std::vector<StepProcedure> blockC;
    for (const StagingStep& s : blockCStagingSteps()) {
        blockC.push_back(staging(s));
        for (const Early& e : kEarly)
            if (s.stage == e.stage) {
                blockC.back().runsAhead = true;
                blockC.back().startsAfter = e.after;
                blockC.back().rangesAhead = e.rangesAhead;
            }
        for (const auto& [stage, turn] : kTurns)
            if (s.stage == stage) blockC.back().ends = turn;
        // The content check's search reads the staged documents, items and analytic rows alone, all
        // staged once the analytic rows are taken up: it begins here, on side sessions, beside the
        // items' complements (the refunds among them) and the observations with their adjustments,
        // which change none of them, and the check takes it up after them.
        if (s.stage == GRAVAR_SPED_FISCAL_BLOCOC_C190)
            blockC.push_back({"beginSuspectSearch", {}, [](RunContext& c) {
                                  c.suspects = beginSuspectSearch(c.run, c.sped);
                              }});
    }
    // The staged documents as the file's receiver accepts them, or the refusal that names why not.
    blockC.push_back({"conformStagedDocuments", {}, [](RunContext& c) {
                          const std::shared_ptr<SuspectSearch> suspects = std::exchange(c.suspects, nullptr);
                          c.refusal = suspects ? conformStagedDocuments(c.run, c.sped, *suspects, &c.notes)
                                               : conformStagedDocuments(c.run, c.sped, 5000, &c.notes);
                      }});
    blockC.back().ends = &kConformedTurn;
    // The documents' complementary information with the codes of their 0450, or the refusal that
    // names the document whose additional data cannot give one. It reads the business database, block
    // 0's 0450 and the staged documents with their complements, all staged with the documents, and
    // writes the complements' codes and 0450 alone, which nothing between the documents' turn and its
    // own touches (the documents' conformance deletes the withdrawn documents' complements, which it
    // leaves out): it starts once the documents are staged, beside the items, on a session of its
    // own, committed at its turn.
    blockC.push_back({"conformStagedNotes", {}, [](RunContext& c) {
                          c.refusal = conformStagedNotes(c.veldrano, c.sped);
                      }});
    blockC.back().runsAhead = true;
    blockC.back().startsAfter = &kDocumentsTurn;
    // Block D comes from the applications that stage it: the period's transport documents that it
    // lacks are named under the file's warnings, and in a refusal of the assessment they unbalance.
    // The search reads the business database and block D's staged documents alone, which no
    // procedure of the run writes: it starts once the documents are staged, beside the items, on a
    // session of its own, and its warning joins the others at its turn.
    blockD.push_back({"transportDocumentsOutsideBlockD", {}, [](RunContext& c) {
                          if (const std::optional<QString> missing =
                                  transportDocumentsOutsideBlockD(c.veldrano, c.sped, c.input))
                              c.notes << *missing;
                      }});
    blockD.back().runsAhead = true;
    blockD.back().startsAfter = &kDocumentsTurn;
    std::vector<StepProcedure> block9{
        {"conformStagedStock",
         {},
         [](RunContext& c) { c.refusal = conformStagedStock(c.veldrano, c.sped, c.input, &c.notes); }},
        // Every account a staged record names with its 0500.
        {"conformStagedAccounts",
         {},
         [](RunContext& c) { c.refusal = conformStagedAccounts(c.run, c.veldrano, c.sped, c.input); }},
        {"checkIdentities", {}, [](RunContext& c) { c.refusal = checkIdentities(c.run, c.sped, c.input); }}};
    // The accounts' check reads the records that name an account, all staged and conformed once the
    // documents are (no later step stages one: block D's steps stage nothing, block E's assessment and
    // block K's stock name no account), and the chart of accounts through the staging connection; it
    // writes 0500 alone, which nothing after the documents' conformance reads or writes before it (the
    // assessment, the stock, its participants and items): it starts after the conformance, beside
    // blocks E and K and the stock, on a session of its own, its reads by parts on sessions of their
    // own, and its 0500 is committed at its turn, or undone with it when an earlier procedure refuses
    // the run.
    block9[1].runsAhead = true;
    block9[1].startsAfter = &kConformedTurn;
    block9[1].rangesAhead = true;
    // The identities' check reads the participants, whose registrations it writes as digits, the
    // company's substitute registrations and the documents' keys, all staged and committed once the
    // stock has added its participants; the accounts' check between writes 0500 alone and reads
    // none of those: the check starts after the stock, beside the accounts, on a session of its own,
    // its reads of the documents by parts on sessions of their own (which its one write never
    // touches), and its registrations are committed at its turn, or undone with it when the accounts
    // refuse the run first.
    block9.front().ends = &kStockTurn;
    block9.back().runsAhead = true;
    block9.back().startsAfter = &kStockTurn;
    block9.back().rangesAhead = true;
    return {
        step("GERAR_BLOCO0", "10% - INICIANDO O BLOCO 0", 10, std::move(block0)),
        step("GERAR_BLOCOB", "15% - INICIANDO O BLOCO B", 15),
        step("GERAR_BLOCOC", "20% - INICIANDO O BLOCO C", 20, std::move(blockC)),
        step("GERAR_BLOCOD", "25% - INICIANDO O BLOCO D", 25, std::move(blockD)),
        step("GERAR_BLOCOE", "30% - INICIANDO O BLOCO E", 30,
             {staging({"GRAVAR_SPED_FISCAL_BLOCOE_E100", withoutRun<GRAVAR_SPED_FISCAL_BLOCOE_E100>}),
              {"GRAVAR_SPED_FISCAL_BLOCOE_E110",
               {},
               [](RunContext& c) {
                   c.refusal = GRAVAR_SPED_FISCAL_BLOCOE_E110(c.run, c.veldrano, c.sped, c.input, &c.notes);
                   if (!c.refusal) return;
                   if (const std::optional<QString> missing =
                           transportDocumentsOutsideBlockD(c.veldrano, c.sped, c.input))
                       c.refusal->message += QStringLiteral(". ") + *missing;
               }}}),
        step("GERAR_BLOCOH", "35% - INICIANDO O BLOCO H", 35),
        step("GERAR_BLOCOG", "40% - INICIANDO O BLOCO G", 40),
        step("GERAR_BLOCOK", "45% - INICIANDO O BLOCO K", 45,
             {
                 {"IND_MOV_BLOCOK", {}, [](RunContext& c) { c.IND_MOV_BLOCOK = 1; }},
                 staging({"GRAVAR_SPED_FISCAL_BLOCOK001", withoutRun<GRAVAR_SPED_FISCAL_BLOCOK001>}),
                 staging({"GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO",
                          withoutRun<GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO>}),
                 profile.stageK200,
             }),
        step("GERAR_BLOCO1", "50% - INICIANDO O BLOCO 1", 50),
        // The staged stock as the file's receiver accepts it, or the refusal that names why not; then
        // every identity the file will carry, all staged by now, by its published check.
        step("GERAR_BLOCO9", "60% - INICIANDO O BLOCO 9", 60, std::move(block9)),
        // The last showing, part of the button's own procedure: with "show, then load" its text stays in
        // the window for the next one.
        step("BtSalvar_Click", "90% - FINALIZANDO ", 90),
    };
}

// "Gerar TXT" before its file is opened: the header row (at its own site, or under the button's
// handler), then the button's own showing of the file's start, in the generator's order of text and
// showing.
std::vector<RunStep> textOpeningSteps(const TrapTable& sites, WaitOrder order) {
    return {
        {std::nullopt,
         {},
         0,
         WaitOrder::None,
         {{"GRAVAR_SPED_FISCAL", site(sites, "GRAVAR_SPED_FISCAL"),
           [](RunContext& c) { writeHeaderRow(c.veldrano, c.input, clockNow()); }}}},
        {std::nullopt, QStringLiteral("10% - INICIANDO A GERARÇÃO DO ARQUIVO DO TXT"), 10, order, {}},
    };
}

// GERAR_ARQUIVOTXT: the block writers in the file's order, each followed by its showing, each at its
// own site. The routine's last character names its block in the file.
std::vector<RunStep> textSteps(const TrapTable& sites, const char* textAfterBlock1) {
    auto step = [&sites](const char* routine, const char* text, int percent) {
        const QChar block = QLatin1Char(routine[std::char_traits<char>::length(routine) - 1]);
        return RunStep{
            std::nullopt,
            QString::fromUtf8(text),
            percent,
            WaitOrder::RunThenShow,
            {{routine, site(sites, routine), [block](RunContext& c) { c.file->writeBlock(block); }}}};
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
        step("GERAR_BLOCO_1", textAfterBlock1, 95),
        step("GERAR_BLOCO_9",
             "100% - BLOCO 9 -GERADO COM SUCESSO - GERAÇÃO DO ARQUIVO DIGITAL ENECRRADO COM SUCESSO", 100),
    };
}

// The sites of the runs' steps, staging procedures and writers that both generators share, as
// sequence numbers behind each screen's prefix. A generator's table replaces only what its own
// screen records otherwise.
TrapTable runSequences() {
    return {
        {"DELETAR_TABELAS", "00055"},
        {"GERAR_BLOCO0", "00012"},
        {"GERAR_BLOCOC", "00019", "GERAR_BLOCO_C"},
        {"GERAR_BLOCOK", "00022"},
        {"GERAR_BLOCO1", "00146", "GERAR_BLOCO_1"},
        // Block 0.
        {"GRAVAR_SPED_FISCAL_BLOCO0_0150", "00048"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0175", "00048"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0190", "00048"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0200", "00018"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0205", "00043"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0210", "00043"},
        {"GRAVAR_SPED_FISCAL_NATUREZAOP", "00017"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0450", "00017"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0460", "00017"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0500", "00048"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0600", "00048"},
        // Block C.
        {"GRAVAR_SPED_FISCAL_BLOCOC_C100", "00018"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C101", "00079"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C105", "00079"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF", "00067"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C140", "00068"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO", "00069"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP", "00070"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL", "00070"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C170", "00018"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL", "00071"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN", "00072"},
        {"GRAVAR_SPED_FISCAL_blococ_c173", "00073"},
        {"GRAVAR_sped_fiscal_blococ_c174", "00075"},
        {"GRAVAR_sped_fiscal_blococ_c175", "00075"},
        {"GRAVAR_sped_fiscal_blococ_c176", "00076"},
        {"GRAVAR_sped_fiscal_blococ_c177", "00077"},
        {"GRAVAR_sped_fiscal_blococ_c178", "00078"},
        {"GRAVAR_sped_fiscal_blococ_c179", "00079"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C190", "00018"},
        {"GRAVAR_sped_fiscal_blococ_c195", "00079"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C197", "00079"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_c300", "00081"},
        // Blocks E and K.
        {"GRAVAR_SPED_FISCAL_BLOCOE_E100", "00048"},
        {"GRAVAR_SPED_FISCAL_BLOCOE_E110", "00069"},
        {"GRAVAR_SPED_FISCAL_BLOCOK001", "00022"},
        {"GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO", "00048"},
        // The writers.
        {"GERAR_BLOCO_0", "00048"},
        {"GERAR_BLOCO_C", "00048"},
        {"GERAR_BLOCO_D", "00049"},
        {"GERAR_BLOCO_E", "00050"},
        {"GERAR_BLOCO_G", "00051"},
        {"GERAR_BLOCO_H", "00051"},
        {"GERAR_BLOCO_K", "00052"},
        {"GERAR_BLOCO_1", "00053"},
        {"GERAR_BLOCO_9", "00053"},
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
        {
            {"Form_Load", "Y-0580-00000"},
            {"INICIAR_TELA", "Y-0580-00001"},
            {"IDENTIFICAR_FORMULARIO", "Y-0580-00003"},
            {"CARREGAR_COMBO", "Y-0580-00004"},
            {"MOSTRAR_BOTAO", "Y-0580-00006"},
            {"MOSTRAR_OBJETOS", "Y-0580-00005"},
            {"CONSISTE", "Y-0580-00007"},
            {"CMBSEL_Click", "Y-0580-00009"},
            {"CMBAAMM_Click", "T263082", "CMBAAMM_Click "},
            {"CMBFINALIDADE_Click", "Y-0580-00010"},
            {"DIRARQUIVOSPED_Change", "Y-0580-00011"},
            {"MOSTRAR_CONVFELFISCAL", "Y-0580-00036"},
            {"MOSTRAR_DADOS", "Y-0580-00035"},
            {"MOSTRAR_RAZAO", "T068054"},
            {"IDENTIFICA_ModFISCAL", "Y-0580-00037"},
            {"AJUSTAR_GRIDESCRITA", "Y-0580-00038"},
            {"BtSalvar_Click", "Y-0580-00103", "BTSALVAR_Click"},
            {"BTGERARTXT_Click", "Y-0580-00002"},
            {"GERAR_ARQUIVOTXT", "Y-0580-00047"},
            {"BtCancelar_Click", "Y-0580-00101"},
            {"BtSair_Click", "Y-0580-00102"},
            {"BTAJUDA_Click", "Y-0580-00100"},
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
        {"GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE",
         {},
         [](RunContext& c) { GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE(c.veldrano, c.sped, c.input); }},
        {},
        {},
        {},
        {},
    };
    const TrapTable sites = runSequences().prefixed("Y-0580-").with({
        {"GRAVAR_SPED_FISCAL", "Y-0580-00043"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0000", "Y-0580-00043"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0001", "Y-0580-00022"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0005", "Y-0580-00043"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0015", "Y-0580-00043"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0100", "Y-0580-00043"},
        {"GRAVAR_SPED_FISCAL_BLOCO0_0206", "Y-0580-00043"},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C140", "Y-0580-00068", "GRAVAR_SPED_FISCAL_BLOCOC_C140 "},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO", "Y-0580-00069",
         "GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO "},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP", "Y-0580-00070",
         "GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP "},
        {"GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL", "Y-0580-00071",
         "GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL "},
        {"GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE", "Y-0580-00048"},
        {"ESCRITURAR_ESTOQUE_VDA", "Y-0580-00048"},
        {"ESCRITURAR_ESTOQUE_REPARO", "Y-0580-00048"},
        {"ESCRITURAR_ESTOQUE_EMBALAGEM", "Y-0580-00048"},
        {"GERAR_BLOCOB", "Y-0580-00013"},
        {"GERAR_BLOCOD", "Y-0580-00020"},
        {"GERAR_BLOCOE", "Y-0580-00021"},
        {"GERAR_BLOCOH", "Y-0580-00022"},
        {"GERAR_BLOCOG", "Y-0580-00023"},
        {"GERAR_BLOCO9", "Y-0580-00026"},
        {"GERAR_BLOCO_0", "Y-0580-00048", "GERAR_BLOCO_0 "},
    });
    // The window shows, then takes the step's text: each text appears at the showing after its step
    // has run.
    const RunTexts texts{WaitOrder::ShowThenLoad,
                         "95% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO 9"};
    p.runSites = sites;
    p.stagingRun = stagingSteps(sites, texts, p, {staging({"GERAR_BLOCOD", withoutRun<GERAR_BLOCOD>})});
    p.textRunOpening = textOpeningSteps(sites, texts.stagingWait);
    p.textRun = textSteps(sites, texts.textAfterBlock1);
    return p;
}

// The menu generator's block D record steps, in the order its block D step runs them when one of
// the transport models is booked. They stage nothing; each but D301 has a handler of its own. The
// D140 and D150 steps wait for a segment code that nothing gives.
bool segmentCodeSet(const GenerationInput&) {
    return false;
}
std::vector<StepProcedure> menuBlockDSteps() {
    static const char* const steps[] = {
        "GRAVAR_SPED_FISCAL_BLOCOD_D100",
        "GRAVAR_SPED_FISCAL_BLOCOD_D110_ITEMS",
        "GRAVAR_SPED_FISCAL_BLOCOD_D120_CPLMTO",
        "GRAVAR_SPED_FISCAL_BLOCOD_D130_CPLMTO_RC",
        "GRAVAR_SPED_FISCAL_BLOCOD_D140_CPLMTO_AV",
        "GRAVAR_SPED_FISCAL_BLOCOD_D150_CPLMTO_AR",
        "GRAVAR_SPED_FISCAL_BLOCOD_D160_CARGAT",
        "GRAVAR_SPED_FISCAL_BLOCOD_D161_LOCALCE",
        "GRAVAR_SPED_FISCAL_BLOCOD_D162_IDFISCAL",
        "GRAVAR_SPED_FISCAL_BLOCOD_D170_MULTMODAL",
        "GRAVAR_SPED_FISCAL_BLOCOD_D180_MULTMODAL_ID",
        "GRAVAR_SPED_FISCAL_BLOCOD_D190_ANALITICO_LF",
        "GRAVAR_SPED_FISCAL_BLOCOD_D195_LANCTOFISCAL",
        "GRAVAR_SPED_FISCAL_BLOCOD_D197_OINFVALDF",
        "GRAVAR_SPED_FISCAL_BLOCOD_D300_ANALITICO_BTP",
        "GRAVAR_SPED_FISCAL_BLOCOD_D301",
        "GRAVAR_SPED_FISCAL_BLOCOD_D310_BTP_COMPLTO",
        "GRAVAR_SPED_FISCAL_BLOCOD_D350_BTP_ECF",
        "GRAVAR_SPED_FISCAL_BLOCOD_D355_BTP_RDZ",
        "GRAVAR_SPED_FISCAL_BLOCOD_D360_BTP_TOTPISCOFINS",
        "GRAVAR_SPED_FISCAL_BLOCOD_D365_BTP_TOTPARCIALRDZ",
        "GRAVAR_SPED_FISCAL_BLOCOD_D370_BTP_DOCIDF",
        "GRAVAR_SPED_FISCAL_BLOCOD_D390_BTP_MOVANALITICO",
        "GRAVAR_SPED_FISCAL_BLOCOD_D400_BTP_RMD",
        "GRAVAR_SPED_FISCAL_BLOCOD_D410",
        "GRAVAR_SPED_FISCAL_BLOCOD_D411_BTP_RMD_CANC",
        "GRAVAR_SPED_FISCAL_BLOCOD_D420_BTP_CPLTODFI",
        "GRAVAR_SPED_FISCAL_BLOCOD_D500",
        "GRAVAR_SPED_FISCAL_BLOCOD_D510_ITEMS",
        "GRAVAR_SPED_FISCAL_BLOCOD_D530_TERFATURADO",
        "GRAVAR_SPED_FISCAL_BLOCOD_D590_ANALITICO",
        "GRAVAR_SPED_FISCAL_BLOCOD_D600_CONSOLIDADO",
        "GRAVAR_SPED_FISCAL_BLOCOD_D610_ITEMS_CSL",
        "GRAVAR_SPED_FISCAL_BLOCOD_D690_ANALITICO_CFOP",
        "GRAVAR_SPED_FISCAL_BLOCOD_D695_CSL_NF",
        "GRAVAR_SPED_FISCAL_BLOCOD_D696_ANALITICO_DF",
        "GRAVAR_SPED_FISCAL_BLOCOD_D697_OUF",
    };
    std::vector<StepProcedure> procedures;
    for (const char* routine : steps) {
        const bool awaitsSegment =
            QByteArray(routine).contains("_D140_") || QByteArray(routine).contains("_D150_");
        procedures.push_back(
            {routine, {}, [](RunContext&) {}, awaitsSegment ? segmentCodeSet : blockDModelsBooked});
    }
    return procedures;
}

GeneratorProfile makeSpedFiscalMenu() {
    GeneratorProfile p{
        "SPED_FRMSPED_FISCAL",
        419,
        "SPED-FISCAL",
        "SPED-FISCAL - ICMS/IPI",
        4630,
        4601,
        {
            {"Form_Load", "S-0419-00000"},
            {"INICIAR_TELA", "S-0419-000002"},
            {"IDENTIFICAR_FORMULARIO", "S-0419-00001"},
            {"CARREGAR_COMBO", "S-0419-00004"},
            {"CMBPERFIL_Click", "S-0419-00004"},
            {"MOSTRAR_BOTAO", "S-0419-00005"},
            {"MOSTRAR_OBJETOS", "S-0419-00006"},
            {"CONSISTE", "S-0419-00007"},
            {"CMBSEL_Click", "S-0419-00009"},
            {"CMBAAMM_Click", "T263082"},
            {"CMBFINALIDADE_Click", "S-0419-00003"},
            {"DIRARQUIVOSPED_Change", "S-0419-00005"},
            {"MOSTRAR_CONVFELFISCAL", "S-0419-00037"},
            {"MOSTRAR_DADOS", "S-0419-00012"},
            {"MOSTRAR_RAZAO", "T068054"},
            {"IDENTIFICA_ModFISCAL", "S-0419-00035"},
            {"AJUSTAR_GRIDESCRITA", "S-0419-00030"},
            {"BtSalvar_Click", "S-0419-00103", "BTSALVAR_Click"},
            {"BTGERARTXT_Click", "S-0419-00002"},
            {"GERAR_ARQUIVOTXT", "S-0419-00047"},
            {"BtCancelar_Click", "S-0419-00009"},
            {"BtSair_Click", "S-0419-00010"},
            {"BTAJUDA_Click", "S-0419-00100", "btajuda_Click"},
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
        // The bookkept stock copied from the table chosen in CMBARQUIVO; without a handler of its own,
        // its errors are recorded under the block K step's.
        {"GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE",
         {},
         [](RunContext& c) { GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(c.veldrano, c.sped, c.input, &c.notes); }},
        {},
        {},
        {},
        {},
    };
    TrapTable sites =
        runSequences()
            .with({
                // The opening, company and accountant records keep their own names under the block 0 step's
                // code.
                {"GRAVAR_SPED_FISCAL_BLOCO0_0000", "00012"},
                {"GRAVAR_SPED_FISCAL_BLOCO0_0001", "00012"},
                {"GRAVAR_SPED_FISCAL_BLOCO0_0005", "00012"},
                {"GRAVAR_SPED_FISCAL_BLOCO0_0015", "00012"},
                {"GRAVAR_SPED_FISCAL_BLOCO0_0100", "00012"},
                {"GRAVAR_SPED_FISCAL_BLOCO0_0300", "00018"},
                {"GERAR_BLOCOD", "00020", "GERAR_BLOCO_D"},
                {"GERAR_BLOCOH", "00033", "GERAR_BLOCO_H"},
                {"GERAR_BLOCOG", "00042", "GERAR_BLOCO_9"},
                {"GERAR_BLOCOK", "00022", "GERAR_BLOCO_K"},
                {"GERAR_BLOCO9", "00040", "GERAR_BLOCO_9"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D100", "000104"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D110_ITEMS", "000105"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D120_CPLMTO", "000106"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D130_CPLMTO_RC", "000107"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D140_CPLMTO_AV", "000108"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D150_CPLMTO_AR", "000109"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D160_CARGAT", "000110"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D161_LOCALCE", "000111"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D162_IDFISCAL", "000112"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D170_MULTMODAL", "000113"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D180_MULTMODAL_ID", "000114"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D190_ANALITICO_LF", "000115"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D195_LANCTOFISCAL", "000116"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D197_OINFVALDF", "000117"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D300_ANALITICO_BTP", "000118"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D310_BTP_COMPLTO", "000120"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D350_BTP_ECF", "000122"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D355_BTP_RDZ", "000123"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D360_BTP_TOTPISCOFINS", "000124"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D365_BTP_TOTPARCIALRDZ", "000125"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D370_BTP_DOCIDF", "000126"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D390_BTP_MOVANALITICO", "000127"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D400_BTP_RMD", "000128"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D410", "000129"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D411_BTP_RMD_CANC", "000130"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D420_BTP_CPLTODFI", "000131"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D500", "000132"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D510_ITEMS", "000133"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D530_TERFATURADO", "000134"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D590_ANALITICO", "000135"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D600_CONSOLIDADO", "000136"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D610_ITEMS_CSL", "000137"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D690_ANALITICO_CFOP", "000138"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D695_CSL_NF", "000139"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D696_ANALITICO_DF", "000140"},
                {"GRAVAR_SPED_FISCAL_BLOCOD_D697_OUF", "000141"},
            })
            .prefixed("S-0419-");
    // The block E step has no code of its own: it records its name alone.
    sites.set({"GERAR_BLOCOE", "", "GERAR_BLOCOE"});
    // The window takes the step's text, shows it, and the step runs.
    const RunTexts texts{WaitOrder::LoadThenShow,
                         "95% - BLOCO 1 -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO 9"};
    p.runSites = sites;
    p.stagingRun = stagingSteps(sites, texts, p, menuBlockDSteps());
    p.textRunOpening = textOpeningSteps(sites, texts.stagingWait);
    p.textRun = textSteps(sites, texts.textAfterBlock1);
    return p;
}

}  // namespace

const TrapSite* siteOf(const TrapTable& table, const char* procedure) {
    for (const TrapSite& s : table.sites())
        if (s.procedure == procedure) return &s;
    return nullptr;
}

const GeneratorProfile& gerenteSpedFiscalProfile() {
    static const GeneratorProfile profile = makeGerenteSpedFiscal();
    return profile;
}

const GeneratorProfile& spedFiscalMenuProfile() {
    static const GeneratorProfile profile = makeSpedFiscalMenu();
    return profile;
}

}  // namespace vel::sped
