/*
 * Runs the validators for pre-invoices, service documents, receiving protocols and shipping
 * protocols against rows that the tests insert through sql() and confvel(). The fixture classes
 * first run the base SetUp, then add the day limits per installation and the status texts that
 * refusals quote. Helpers pass a database, a context of installation and working date, an action
 * code and a document number to a validator, and compare its answer with a pass or a refusal.
 * Refusals are normally compared whole, with text, title and icon, so even double blanks in a
 * message count. Within a test the rows are changed step by step, so a statement often depends on
 * the state left by the ones before it.
 */
#include "rules/nfse_checks.h"
#include "rules/prenota_validator.h"
#include "rules/rmr_validator.h"
#include "rules/rmx_validator.h"
#include "rules/service_number_check.h"
#include "rules_fixture.h"

using namespace vel;
using namespace vel::rules_test;

namespace {

// ---- Pre-invoices ----

class PrenotaTest : public RulesDbTest {
  protected:
    // The base SetUp has to come first, because the inserts below need the databases it provides.
    void SetUp() override {
        RulesDbTest::SetUp();
        // The two installations get limits far apart, 5 days against 100 for DIAS_PRNF, so a check
        // that reads the row of the wrong installation gives a different answer.
        confvel(
            "INSERT INTO confvel_derec (cRSS, DIAS_PRNF, DIAS_RMR, DIAS_RMX) VALUES (1, 5, 5, 10), (2, 100, "
            "100, 100)");
        // Refusals print the STATUS text and not the code. The statuses 115, 505, 509 and 514 used
        // further down have no text here, which is no problem because their cases pass.
        sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (502, 'AG SEPARACAO'), (510, 'SEPARAR PRENOTA'), "
            "(518, 'LIBERAR NFe'), (900, 'ESTORNADO'), (504, 'BLOQUEADA'), (515, 'NFE EMITIDA')");
    }
    // The check of installation 1 on its working day, for a model-55 document.
    Check check(qint64 action, qint64 nr, qint64 issuer, qint64 tpNF) {
        // The closing 55 has to agree with the IDmDF that prenota() writes. The direction tpNF
        // must also agree with the row, or the document is not found.
        return VALIDAR_PRENOTA(veldrano(), kContext, action, nr, issuer, tpNF, 55);
    }
    // An own exit pre-invoice in the given status, with its NF-e and shipping protocol.
    void prenota(qint64 nr, int sps, const char* dtEm = "2024-03-20", int tpNF = 1, int idfEm = 0) {
        // Writes the FISCAL_ARQLF row alone; a test that needs an NF-e, a shipping protocol or
        // transport volumes inserts them itself. Later tests rely on the fixed values: the 3 in
        // QTD_IPRNF is compared with the transport volumes, OFE 20 is accepted for issue, and
        // SIT_REG 'E' marks a row that is not reversed.
        sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, SPS, DT_EM, tpNF, IDmDF, IDF_EM, OFE, QTD_IPRNF, SIT_REG) "
            "VALUES (?, ?, ?, ?, 55, ?, 20, 3, 'E')",
            {nr, sps, dtEm, tpNF, idfEm});
    }
};

// Document 1 is stored with direction 1 and issuer 0. Asking with a different direction gives
// message 119, as if it did not exist, while asking with a different issuer gives 120.
TEST_F(PrenotaTest, NotFoundAndWrongIssuer) {
    prenota(1, 510);
    EXPECT_EQ(
        check(881, 1, 0, 0),  // direction is a condition of the read
        numbered(QStringLiteral("119"),
                 QStringLiteral("Não Foi Localizado a Prenota Fiscal  (NR_FISCAL) ,Por Favor Verifique se o "
                                "Numero Digitado Esta Correto ")));
    // The direction now matches, so the row is read, and its stored issuer 0 is compared with the
    // 1 that was asked for. The issuer is therefore tested after the read and is not a condition
    // of it.
    EXPECT_EQ(
        check(881, 1, 1, 1),
        numbered(QStringLiteral("120"),
                 QStringLiteral("Esta Prenota  (NR_FISCAL).: 1  Refere se a NF de Emissão Propria,Por Favor "
                                "Utilize a Opção Correta  de Seleção de Dados ")));
    // The adjustment screen's steps pass on a document that is found, of its issuer, not reversed.
    for (qint64 step = 1240; step <= 1247; ++step) EXPECT_EQ(check(step, 1, 0, 1), kPasses) << step;
}

// A document waiting in status 502 is held back when it was issued more than DIAS_PRNF days after
// the oldest one waiting. The gap is taken between the two issue dates; the working date matters
// only for the oldest document.
TEST_F(PrenotaTest, PendingPreInvoicesKeepTheirOrder) {
    prenota(1, 502, "2024-03-10");
    prenota(2, 502, "2024-03-16");
    // From 10 to 16 March are 6 days, more than the 5 allowed to installation 1. The message gives
    // the gap and the number of the document to release first, here 1.
    EXPECT_EQ(check(493, 2, 0, 1),
              numbered(QStringLiteral("122"),
                       QStringLiteral("Por Favor Verifique ,Existe Prenotas Pendentes ha 6 Dias - Por Favor "
                                      "Expedição,Separe Esta Prenota - NR_FISCAL  NR >>>> 1 Libere a, Para a "
                                      "Liberação das Demais ")));
    EXPECT_EQ(check(493, 1, 0, 1), kPasses);  // the oldest itself: 0 days

    // Another installation allows 100 days.
    EXPECT_EQ(VALIDAR_PRENOTA(veldrano(), {2, kContext.workingDate}, 493, 2, 0, 1, 55), kPasses);
    // With the limit at 6 the same gap of 6 days passes, so the comparison is strictly "more
    // than".
    confvel("UPDATE confvel_derec SET DIAS_PRNF = 6 WHERE cRSS = 1");
    EXPECT_EQ(check(493, 2, 0, 1), kPasses);
    // Zero days are allowed from here on, so a gap of one day would be enough to refuse. That
    // leaves the date of the oldest document as the reason for the pass below.
    confvel("UPDATE confvel_derec SET DIAS_PRNF = 0 WHERE cRSS = 1");
    sql("UPDATE FISCAL_ARQLF SET DT_EM = '2024-03-20' WHERE NR_FISCAL = 1");  // issued on the working date
    sql("UPDATE FISCAL_ARQLF SET DT_EM = '2024-04-30' WHERE NR_FISCAL = 2");
    // The two documents are 41 days apart and still nothing is refused, because the oldest was
    // issued on the working date itself and does not yet count as overdue.
    EXPECT_EQ(check(493, 2, 0, 1), kPasses);
    // On another working day the oldest one holds the others back again.
    EXPECT_TRUE(VALIDAR_PRENOTA(veldrano(), {1, QDate(2024, 3, 21)}, 493, 2, 0, 1, 55).has_value());
}

// Each row of the table runs one action on a document in one status and direction. Action 894
// depends on the direction too: it refuses direction 1 with title 124 or 125 and direction 0 with
// 126 or 127. With direction 0 it accepts 509 and refuses 510, whereas 510 with direction 1 gets
// through in the test of the issue checks.
TEST_F(PrenotaTest, ActionTestsByStatus) {
    // The validator appends the status text to this sentence, so status 504 ends it with
    // BLOQUEADA.
    const QString plainSeparar = QStringLiteral(
        "ESTA PRENOTA FISCAL ,NÃO PODE SER SEPARADA ,POR FAVOR VERIFIQUE O STATUS DO PROCESSO => ");
    // withNfe tells whether the document has an NF-e row. It decides the outcome for action 494 in
    // status 510: with an NF-e already related the document is refused, without one it passes. It
    // comes last and defaults to true, so the other rows can leave it out.
    struct Case {
        int action;
        int sps;
        int tpNF;
        QString text;  // empty: passes
        QString title;
        Icon icon;
        bool withNfe = true;
    } cases[] = {
        {493, 502, 1, {}, {}, Icon::None},
        {493,
         510,
         1,
         QStringLiteral("ESTA PRENOTA FISCAL JA FOI SEPARADA ,ESTA APTA A EMISSÃO DE NOTA ,POR FAVOR "
                        "VERIFIQUE O STATUS DO "
                        "PROCESSO SPS >> SEPARAR PRENOTA FISCAL =>PROCEDA COM O PROCESSO DE EMISSÃO"),
         {},
         Icon::None},
        {493, 504, 1, plainSeparar + QStringLiteral("BLOQUEADA"), {}, Icon::None},
        {494,
         518,
         1,
         QStringLiteral("ESTA PRENOTA FISCAL JA FOI SEPARADA ,AGUARDA O REGISTRO DA NOTA ,POR FAVOR "
                        "VERIFIQUE O STATUS DO "
                        "PROCESSO SPS >> LIBERAR NFe FISCAL =>PROCEDA COM O PROCESSO DE EMISSÃO"),
         {},
         Icon::None},
        {494,
         510,
         1,
         QStringLiteral(
             "POR FAVOR VERIFIQUE ESTA PRENOTA ESTA COM STATUS DE EMISSÃO DE NOTA ,MAIS JA ESTA APRESENTADO "
             "UMA "
             "NOTA RELACIONADA A ELA ,INFORME ESTA MENSAGEM AO SUPERVISOR DO SISTEMA > SEPARAR PRENOTA"),
         {},
         Icon::None},
        {494, 510, 1, {}, {}, Icon::None, false},
        {1510, 115, 1, {}, {}, Icon::None},
        {1510, 514, 1, {}, {}, Icon::None},
        {1510,
         510,
         1,
         QStringLiteral("ESTA PRENOTA FISCAL ,NÃO ESTA APTA PARA SER ESTORNADA -POR FAVOR VERIFIQUE O STATUS "
                        "PROCESSO => "
                        "SEPARAR PRENOTA"),
         {},
         Icon::None},
        {1512, 510, 1, {}, {}, Icon::None},
        {1512,
         900,
         1,
         QStringLiteral(
             "ESTE PROCESSO  FOI ESTORNADO,A SUA REIMPRESSÃO NÃO ESTA LIBERADA -POR FAVOR VERIFIQUE O STATUS "
             "PROCESSO => ESTORNADO"),
         {},
         Icon::None},
        {895,
         504,
         1,
         QStringLiteral(
             "ESTA PRENOTA FISCAL ,NÃO ESTA APTA A GERAR TXTNOVEMENTE POIS AINDA NÃO FOI EMITIDO,POR FAVOR "
             "VERIFIQUE O STATUS DO PROCESSO => BLOQUEADA"),
         {},
         Icon::None},
        {895, 505, 1, {}, {}, Icon::None},
        {9924,
         515,
         1,
         QStringLiteral("ESTA PRENOTA FISCAL ,NÃO ESTA APTA PARA A ALTERAÇÃO DA TRANSPORTADOR ,A NOTA FISCAL "
                        "JA FOI EMITIDA "
                        "NFe >> 000004567-18/03/2024 UTILIZE CCe - POR FAVOR VERIFIQUE O STATUS DO PROCESSO "
                        "=> NFE EMITIDA"),
         {},
         Icon::None},
        {9933,
         510,
         1,
         QStringLiteral("ESTE PROTOCOLO RMR ,NÃO ESTA APTA PARA A REIMPRESSÃO,POIS ESTA PRENOTA REFERE SE A "
                        "UMA PRENOTA DE "
                        "SAIDA ,POR FAVOR UTILIZE O PROCESSO CORRETO"),
         {},
         Icon::None},
        {9935,
         510,
         1,
         QStringLiteral("ESTA NOTA FISCAL INFORMADA ,NÃO SE REFERE A UMA NOTA FISCAL CANCELADA ,POR FAVOR "
                        "VERIFIQUE  A NFe "
                        "DIGITADA >> 000004567-18/03/2024"),
         {},
         Icon::None},
        {894, 515, 1,
         QStringLiteral(
             "Esta Prenota Fiscal ,Não Esta Apta a Emitir Nota Fiscal ,a Nota Fiscal Ja Foi Emitida NFe >> "
             "000004567-18/03/2024 Por Favor Verifique o Status Do Processo => NFE EMITIDA"),
         kTitle + QStringLiteral("124"), Icon::Information},
        {894, 504, 1,
         QStringLiteral("Esta Prenota Fiscal ,Não Esta Apta a Emitir Nota Fiscal ,Por Favor Verifique o "
                        "Status do Processo => "
                        "BLOQUEADA"),
         kTitle + QStringLiteral("125"), Icon::Information},
        {894, 518, 0,
         QStringLiteral(
             "Esta Prenota Fiscal ,Não Esta Apta a Emitir Nota Fiscal ,a Nota Fiscal Ja Foi Emitida NFe >> "
             "000004567-18/03/2024 Por Favor Verifique o Status Do Processo => LIBERAR NFe"),
         kTitle + QStringLiteral("126"), Icon::Information},
        {894, 510, 0,
         QStringLiteral("Esta Prenota Fiscal ,Não Esta Apta a Emitir Nota Fiscal ,Por Favor Verifique o "
                        "Status do Processo => "
                        "SEPARAR PRENOTA"),
         kTitle + QStringLiteral("127"), Icon::Information},
        {894, 509, 0, {}, {}, Icon::None},
    };
    for (const auto& c : cases) {
        // The cases share one assertion, so the trace is what tells which row of the table failed.
        SCOPED_TRACE(testing::Message()
                     << "action " << c.action << " status " << c.sps << " direction " << c.tpNF);
        // Each case writes document 7 again and needs a fresh start. Otherwise rows of earlier
        // cases would remain, and the case without an NF-e would find one left behind.
        SetUp();
        // The issue date is spelled out only because the direction comes after it in the parameter
        // list. As document 7 is the only one waiting, the release order of action 493 cannot hold
        // it back.
        prenota(7, c.sps, "2024-03-20", c.tpNF);
        // Refusals that quote the NF-e pad its number to nine digits and write the date day first:
        // 4567 of 2024-03-18 becomes 000004567-18/03/2024.
        if (c.withNfe)
            sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM) VALUES (7, 4567, "
                "'2024-03-18')");
        // The case's own direction is passed on, since any other would end in "not found" before
        // the action is tested. For an empty text the title and icon of the row are not looked at.
        EXPECT_EQ(check(c.action, 7, 0, c.tpNF),
                  c.text.isEmpty() ? kPasses : refused(c.text, c.title, c.icon));
    }
}

// The reversal is recognised by SIT_REG 'Z', not by the status. SPS stays at 510, which is why the
// message ends in SEPARAR PRENOTA and not in ESTORNADO.
TEST_F(PrenotaTest, ReversedPreInvoiceIsRefusedAfterItsActionTest) {
    prenota(3, 510);
    sql("UPDATE FISCAL_ARQLF SET SIT_REG = 'Z' WHERE NR_FISCAL = 3");
    EXPECT_EQ(check(881, 3, 0, 1),
              refused(QStringLiteral("ESTA PRENOTA FISCAL FOI ESTORNADA ,POR FAVOR VERIFIQUE O "
                                     "STATUS DO PROCESSO => SEPARAR PRENOTA")));
}

// Action 894 makes further tests on a document whose status allows issue. The steps repair one
// fault before bringing in the next, so there is one cause for each refusal.
TEST_F(PrenotaTest, IssueChecksVolumesNatureAndShippedQuantities) {
    prenota(5, 510);
    // Ties the document to shipping protocol 70, whose rows in DEREC_RMX_RELDADOS are later
    // compared with the items of the document.
    sql("INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (5, 70)");
    sql("INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL) VALUES (1, 5)");
    sql("INSERT INTO fiscal_arqlf_transp_vol (IDTransp, IDtEMB, QTD_VOL) VALUES (1, 1, 2)");
    // The 2 volumes entered for transport are compared with the 3 in QTD_IPRNF, and the message
    // quotes both numbers.
    EXPECT_EQ(check(894, 5, 0, 1),
              refused(QStringLiteral(
                  "PRENOTA FISCAL COM ERRO DE INFORMAÇÃO DE VOLUME DE TRANSPORTE DE TIPO EMBALAGEM NORMAL "
                  "VOLUME INFORMADO 2 NÃO CONFERE COM VOLUME DE ITEMS DA NOTA 3 ,POR FAVOR INFORME AO "
                  "SUPERVISOR ,ALTERE OS DADOS DE TRANSPORTE")));
    sql("UPDATE fiscal_arqlf_transp_vol SET QTD_VOL = 3");
    // A missing OFE is a refusal of its own. The volumes already agree at this point, so they
    // cannot be the cause.
    sql("UPDATE FISCAL_ARQLF SET OFE = NULL WHERE NR_FISCAL = 5");
    EXPECT_EQ(
        check(894, 5, 0, 1),
        refused(QStringLiteral("OFE-AUSENTE-ESTA PRENOTA FISCAL ,NÃO ESTA APTA A EMITIR NOTA FISCAL -INFORME "
                               "AO SUPERVISOR DO SISTEMA")));
    sql("UPDATE FISCAL_ARQLF SET OFE = 20 WHERE NR_FISCAL = 5");

    // Quantities are summed exactly: 0,5 + 0,25 is 0,75 (a 16-bit whole number once made it 0).
    sql("INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, qCom, OP_CTRL) VALUES "
        "(5, 1, 100, 0.75, 'REVENDA'), (5, 2, 200, 9, 'INSUMO'), (5, 3, 300, 3, NULL)");
    // Product 300 ships 1 + 1 = 2, because the row of 5 with SIT_REG 'X' is left out of the sum;
    // counting it would give 7. Product 200 differs as well, 9 against 1, but is not compared
    // because its OP_CTRL is INSUMO. The NULL in OP_CTRL of product 300 does not exempt it.
    sql("INSERT INTO DEREC_RMX_RELDADOS (RMX, CODPROD, QTDE, SIT_REG) VALUES "
        "(70, 100, 0.5, 'E'), (70, 100, 0.25, 'E'), (70, 200, 1, 'E'), (70, 300, 1, 'E'), (70, 300, 1, 'E'), "
        "(70, 300, 5, 'X')");
    // Product 100 agrees at 0.75, so 300 is the one reported, with 3 on the document against 2
    // shipped.
    EXPECT_EQ(check(894, 5, 0, 1),
              numbered(QStringLiteral("128"),
                       QStringLiteral(
                           "Esta Prenota Fiscal ,Não Passou Pelo Teste De Validade - Qtde de Registro "
                           "Relnota # RMX Reldados ,CODPROD >>300 Qtde Relnota >> 3  QTDE RELRMX >2  Por "
                           "Favor Informe ao Supervisor do Sistema o Erro de Validação Ocorrido ERRO "
                           "128 ")));
    // Once 300 agrees at 2, the whole document passes. This also confirms that the difference on
    // product 200 is let through.
    sql("UPDATE fiscal_arqlf_relnota SET qCom = 2 WHERE CODPROD = 300");
    EXPECT_EQ(check(894, 5, 0, 1), kPasses);
}

// ---- Service documents ----

TEST_F(RulesDbTest, ServicePreNoteAndReceivedServiceStatus) {
    // Status 1512 is left without a text on purpose: document 11 uses it to show what a refusal
    // looks like when there is no text to quote.
    sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (528, 'NFSE INFORMADA'), (512, 'EMITIR NFSE')");
    // Document 10 has SIT_REG 'X' and must still be found, because this lookup does not filter on
    // the row state.
    sql("INSERT INTO fiscal_arqlf_nfse (PR_NFSe, SPS, SIT_REG) VALUES (10, 528, 'X'), (11, 1512, 'E')");
    sql("INSERT INTO fiscal_arqlf_nfseter_terceiro (NR_LCDF, SPS) VALUES (40, 512)");
    // Title of the refusals that depend on the status. The refusals for a number that is not found
    // have no title and no icon.
    const QString attention = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO-VER PROCESSO");
    const QString check = QStringLiteral("POR FAVOR VERIFIQUE O STATUS DO PROCESSO ->>> ");
    // own selects the validator and with it the table searched: fiscal_arqlf_nfse by PR_NFSe, or
    // fiscal_arqlf_nfseter_terceiro by NR_LCDF. Number 99 is in neither, so both sides must give
    // the same "not found" text.
    struct Case {
        bool own;
        qint64 number;
        int action;
        QString text;  // empty: passes
        QString title;
        Icon icon;
    } cases[] = {
        {true,
         99,
         1522,
         QStringLiteral("PRNFSE NÃO FOI LOCALIZADO NO ARQUIVO FISCAL DE SERVIÇO"),
         {},
         Icon::None},
        {false,
         99,
         1522,
         QStringLiteral("PRNFSE NÃO FOI LOCALIZADO NO ARQUIVO FISCAL DE SERVIÇO"),
         {},
         Icon::None},
        {true, 10, 1532, check + QStringLiteral("NFSE INFORMADA"), attention,
         Icon::Information},  // any row state
        {true, 10, 1522, {}, {}, Icon::None},
        {true, 10, 3065, {}, {}, Icon::None},
        {false, 40, 3065, check + QStringLiteral("EMITIR NFSE"), attention, Icon::Information},
        {false, 40, 1532, {}, {}, Icon::None},
        {false, 40, 1531,
         QStringLiteral("POR FAVOR VERIFIQUE O STATUS DO PROCESSO PRENOTA DE SERVIÇO NÃO ESTA APTA A EMITIR  "
                        "->>> EMITIR NFSE"),
         attention, Icon::Information},
        {true, 11, 1531, {}, {}, Icon::None},
        {true,
         11,
         1522,  // a status without its text leaves the text empty
         check +
             QStringLiteral(
                 " <<- MODULO DE EMISSÃO DE NFSe ,NÃO ESTA HABILITADO PARA A EMISSAO DA NOTA FISCAL NO SEU "
                 "MUNICIPIO,UTILIZE A OPÇÃO DE INFORMAR "),
         {},
         Icon::Information},
        {true, 11, 7777, {}, {}, Icon::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.own ? "own " : "received ") << c.number << " action " << c.action);
        // Both validators return the same type, so one expectation serves own and received
        // documents.
        const Check r = c.own ? VALIDAR_PRNFSE(veldrano(), c.action, c.number)
                              : VALIDAR_NFSE_TERCEIRO(veldrano(), c.action, c.number);
        EXPECT_EQ(r, c.text.isEmpty() ? kPasses : refused(c.text, c.title, c.icon));
    }
}

// The number handed in is the one on the issued document, from which the check finds its way to
// the pre-note or pre-invoice. Actions 1532 and 9248 ask opposite things: 1532 refuses the number
// 501 because it is already recorded, while 9248 needs it to be.
TEST_F(RulesDbTest, ServiceDocumentNumberCheck) {
    sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (530, 'EM PROCESSO')");
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, SPS) VALUES (1, 0, 1, 55, 504)");
    // For model 55 the document is looked up by NR_DF 1001, not by its NR_FISCAL 1. Number 1002
    // has no such row and is reported as not found.
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF) VALUES (1, 1001)");
    // Three pre-notes for three outcomes of action 9248: 10 can be cancelled, 11 counts as
    // cancelled already because its St_NFSe is 2, and 12 is refused for its status 530, whose text
    // the message quotes.
    sql("INSERT INTO fiscal_arqlf_nfse (PR_NFSe, St_NFSe, SPS) VALUES (10, 1, 528), (11, 2, 528), (12, 1, "
        "530)");
    // Numbers 501, 502 and 503 lead to the pre-notes 10, 11 and 12. Number 504 also points to 10,
    // but its row has SIT_REG 'X', so 9248 answers that it was never recorded.
    sql("INSERT INTO fiscal_arqlf_nfse_proprio (PR_NFSe, NR_NFSe, SIT_REG) VALUES "
        "(10, 501, 'E'), (11, 502, 'E'), (12, 503, 'E'), (10, 504, 'X')");
    const QString own = QStringLiteral("EMISSÃO PROPRIA");
    // sps is written to document 1 and so matters to the model 55 cases alone; the model 99 cases
    // take their status from the pre-notes. For model 55, action 884 passes at 504 and is refused
    // at 510, and action 883 passes at 530 and is refused at 531.
    struct Case {
        int model;
        qint64 number;
        int action;
        int sps;  // of document 1
        QString text;
        QString title;
        Icon icon;
    } cases[] = {
        {99, 900, 1532, 504, {}, {}, Icon::None},
        {99,
         501,
         1532,
         504,
         QStringLiteral("Nota Fiscal de Serviço Ja Foi Informada  nos Arquivos Fiscais "),
         {},
         Icon::None},
        {99,
         504,
         9248,
         504,
         QStringLiteral("Nota Fiscal de Serviço Não Foi Informada  nos Arquivos Fiscais "),
         {},
         Icon::None},
        {99, 501, 9248, 504, {}, {}, Icon::None},
        {99, 502, 9248, 504, QStringLiteral("Esta Nota Fiscal de Serviço Ja Foi Cancelada "),
         kTitle + QStringLiteral("174"), Icon::Information},
        {99, 503, 9248, 504,
         QStringLiteral("Esta Nota Fiscal de Serviço Não pode Ser Cancelada ,Por Favor Verifique o Status do "
                        "Processo >>>>  "
                        "EM PROCESSO >>>> Status Invalido "),
         kTitle + QStringLiteral("175"), Icon::Information},
        {55, 1001, 884, 504, {}, {}, Icon::None},
        {55, 1001, 884, 510, QStringLiteral("Esta Nota Fiscal de Serviço Ja Foi Cancelada "),
         kTitle + QStringLiteral("174"), Icon::Information},
        {55, 1001, 883, 530, {}, {}, Icon::None},
        {55, 1001, 883, 531, QStringLiteral("Esta Nota Fiscal de Serviço Não Pode Ser Bloqueada "),
         kTitle + QStringLiteral("????"), Icon::Information},
        {55,
         1002,
         883,
         504,
         QStringLiteral("Documento Fiscal Não Localizado nos Arquivos Fiscais "),
         {},
         Icon::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "model " << c.model << " number " << c.number << " action " << c.action);
        // This status is the one thing that changes between cases, so setting it here is enough
        // and the rows above can be shared by all of them.
        sql("UPDATE FISCAL_ARQLF SET SPS = ? WHERE NR_FISCAL = 1", {c.sps});
        const Outcome<bool> r =
            VERIFICAR_NFSE(veldrano(), own, c.model, QStringLiteral("SAIDA"), c.number, c.action);
        // A pass needs two things, an outcome without refusal and the value true, because an
        // outcome can also be ok and hold false, as the empty direction shows below. ASSERT comes
        // before the value or refusal is read and ends the whole test if it fails, so later cases
        // do not run then.
        if (c.text.isEmpty()) {
            ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
            EXPECT_TRUE(*r);
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.refusal(), (Refusal{c.text, c.title, c.icon}));
        }
    }
    // An empty direction answers "no" at once, with nothing to show.
    const Outcome<bool> noDirection = VERIFICAR_NFSE(veldrano(), own, 99, QString(), 900, 1532);
    // Model, number and action are those of the first case, which passes with SAIDA, so the empty
    // direction alone turns the answer into false.
    ASSERT_TRUE(noDirection.ok());
    EXPECT_FALSE(*noDirection);
    // An issuer text the check does not know is an error of the caller. It raises an exception and
    // does not come back as a refusal to show to the user.
    EXPECT_THROW(VERIFICAR_NFSE(veldrano(), QStringLiteral("2"), 99, QStringLiteral("SAIDA"), 900, 1532),
                 std::invalid_argument);
}

// ---- Receiving protocols ----

class RmrTest : public RulesDbTest {
  protected:
    void SetUp() override {
        RulesDbTest::SetUp();
        // Installation 2 allows 100 days, so that one and the same gap can be refused for
        // installation 1 and pass for 2.
        confvel("INSERT INTO confvel_derec (cRSS, DIAS_RMR) VALUES (1, 5), (2, 100)");
        sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (21, 'AG CTRLEPF'), (38, 'ENTRADA FISCAL'), (48, "
            "'ENVIAR LABO'), "
            "(49, 'ENVIAR LABO CTRLP'), (550, 'ENTRADA RECOM'), (551, 'ENTRADA GARANTIA')");
        // The flags tell which areas a type of protocol passes through. Type 15 has CTRLQ alone,
        // while type 1 has LABO, CTRLP and FERR but not CTRLQ. Type 16 is used below and has no
        // row here on purpose.
        sql("INSERT INTO derec_rmr_idtipo (IDtRMR, LABO, ESTQ, CTRLQ, CTRLP, FERR) VALUES "
            "(1, 'S', 'N', 'N', 'S', 'S'), (2, 'N', 'N', 'S', 'N', 'N'), (3, 'S', 'N', 'S', 'N', 'N'), "
            "(15, 'N', 'N', 'S', 'N', 'N')");
    }
    // type goes to IDtRMR and receipt to IDtRMERC. Both are plain integers side by side, so
    // swapping them compiles and quietly tests another rule.
    void rmr(qint64 nr, int type, int receipt, int sps, const char* dtEm = "2024-03-20",
             const char* sitReg = "E") {
        sql("INSERT INTO DEREC_RMR (RMR, IDtRMR, IDtRMERC, SPS, DT_EM, SIT_REG) VALUES (?, ?, ?, ?, ?, ?)",
            {nr, type, receipt, sps, dtEm, sitReg});
    }
    // stopsCaller is checked apart from the refusal, since it is a separate part of the answer
    // that tells the caller not to go on. As a default argument, __builtin_LINE() is evaluated at
    // the call, so a failure names the line of the test and not one in this helper.
    void expectRefusal(const QString& action, qint64 nr, const QString& text, const QString& title, Icon icon,
                       bool stopsCaller, const ValidationContext& context = kContext,
                       int line = __builtin_LINE()) {
        SCOPED_TRACE(testing::Message() << "called from line " << line << ", action " << qPrintable(action));
        const auto r = VALIDAR_PROCESSO_RMR(veldrano(), context, action, nr);
        // Guards the dereferences below. A failed ASSERT leaves just this helper, and the calling
        // test carries on with its next step.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->refusal, (Refusal{text, title, icon}));
        EXPECT_EQ(r->stopsCaller, stopsCaller);
    }
    void expectPass(const QString& action, qint64 nr, const ValidationContext& context = kContext,
                    int line = __builtin_LINE()) {
        SCOPED_TRACE(testing::Message() << "called from line " << line << ", action " << qPrintable(action));
        const auto r = VALIDAR_PROCESSO_RMR(veldrano(), context, action, nr);
        // The streamed message is evaluated only when the expectation fails, that is when r holds
        // a refusal and may be dereferenced.
        EXPECT_FALSE(r.has_value()) << r->refusal.message.toStdString();
    }
};

// RMR 1 exists with SIT_REG 'X' and RMR 3 does not exist at all; both must be answered alike. RMR
// 2 differs from 1 only in its row state and passes.
TEST_F(RmrTest, NotFoundStopsTheCaller) {
    rmr(1, 1, 1, 550, "2024-03-20", "X");
    rmr(2, 1, 1, 550);
    for (qint64 nr : {1, 3})
        expectRefusal(QStringLiteral("6270"), nr, QStringLiteral("PROTOCOLO RMR NÃO LOCALIZADO"),
                      QStringLiteral("VELDRANO 18 - AUSENCIA DE INFORMAÇÃO"), Icon::Information, true);
    expectPass(QStringLiteral("6270"), 2);
}

TEST_F(RmrTest, FiscalEntrySteps) {
    rmr(1, 1, 1, 550);  // no fiscal document linked: its nature is Null and refuses nothing
    expectPass(QStringLiteral("107"), 1);
    // With no fiscal document linked, the status alone decides: 550 passes step 107 and 551 does
    // not.
    sql("UPDATE DEREC_RMR SET SPS = 551 WHERE RMR = 1");
    expectRefusal(
        QStringLiteral("107"), 1,
        QStringLiteral(
            "Este DF ,Não Pode Ser Dado Entrada no Fiscal ,Por Favor Verifique O DF ja Foi Registrado RMR "
            "=> 1 Verifique o Seu Status >> ENTRADA GARANTIA"),
        kTitle + QStringLiteral("165"), Icon::Information, false);
    // Linking a document with OFE 21 changes the refusal from 165 to 164 although the status is
    // still 551. The nature of the operation is therefore tested before the status.
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, OFE, IDF_EM) VALUES (50, 21, 1)");
    sql("INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (50, 1)");
    expectRefusal(
        QStringLiteral("107"), 1,
        QStringLiteral(
            "Este DF ,Não Pode Ser Dado Entrada no Fiscal ,Por Favor Verifique a Natureza de Operação "
            "Informada no RMERC , Não Confere Com o Processo Seleciomado ,Por Favor Verifique a OFE "
            "-Informada PROCESSO OFE => 21 "),
        kTitle + QStringLiteral("164"), Icon::Information, false);

    // The second receipt type that step 107 accepts, here with OFE 25 and status 1.
    rmr(2, 1, 2, 1);
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, OFE) VALUES (51, 25)");
    sql("INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (51, 2)");
    expectPass(QStringLiteral("107"), 2);

    // Step 111 wants receipt type 7. RMR 3 has it, but is refused in status 38 as already entered,
    // and passes once its status is 554.
    rmr(3, 1, 7, 38);
    expectRefusal(
        QStringLiteral("111"), 3,
        QStringLiteral(
            "ESTA NOTA FISCAL ,NÃO PODE SER DADO ENTRADA NO FISCAL ,POIS A MESMA JA FOI ENTRADA COM O RMR "
            "> 3 Por Favor Verifique o Status Do Processo => ENTRADA FISCAL"),
        QString(), Icon::None, false);
    sql("UPDATE DEREC_RMR SET SPS = 554 WHERE RMR = 3");
    expectPass(QStringLiteral("111"), 3);
    // RMR 1 has receipt type 1, which the message quotes at its end. As the exact code 111 is
    // refused here, the passes in the loop below prove that codes such as "0111" or "111 " are not
    // taken for it.
    expectRefusal(
        QStringLiteral("111"), 1,
        QStringLiteral(
            "ESTA NOTA FISCAL ,NÃO PODE SER DADO ENTRADA NO FISCAL ,POR FAVOR VERIFIQUE O O PROCESSO "
            "CORRETO,O PROCESSO QUE VOCE ESTA UTILIZANDO ESTA ERRADO-VERIFIQUE O TIPO DE RMERC ,O "
            "PROCESSO QUE VOCE SELECIONOU E PARA TRMERC=7,O QUE VC SELECIONOU E >>1"),
        QString(), Icon::None, false);
    // Codes are exact texts: blanks, signs, zeros or other characters around a code name no rule,
    // and a code too long for a whole number is no step.
    for (const char* text : {" 111", "0111", "+111", "111 ", "111a", "", "99999999999999999999"})
        expectPass(QLatin1String(text), 1);
}

// The area steps look at the flags of the type, the status, refused items and the release order.
// RMR 10 serves for the first three; RMR 20 to 22 serve for types without a required status or a
// row and for the order.
TEST_F(RmrTest, AreaStepsWithTheirReleaseOrder) {
    rmr(10, 1, 1, 49);
    expectPass(QStringLiteral("176"), 10);
    // Type 1 has CTRLQ 'N', so the quality step refuses it whatever its status.
    expectRefusal(
        QStringLiteral("178"), 10,
        QStringLiteral(
            "ESTE PROTOCOLO NÃO SE REFERE A MATERIAL DE CTRLE DE QUALIDADE,POR FAVOR UTILIZE A OPÇÃO "
            "CORRETA"),
        kTitle + QStringLiteral("999999"), Icon::Information, false);
    // For type 1 step 176 accepts status 49 but not 48, even though both texts begin with ENVIAR
    // LABO.
    sql("UPDATE DEREC_RMR SET SPS = 48 WHERE RMR = 10");
    expectRefusal(
        QStringLiteral("176"), 10,
        QStringLiteral(
            "ESTE RMR NÃO ESTA APTO  PARA ENVIO POR FAVOR VERIFIQUE O STATUS DO PROCESSO  -> ENVIAR "
            "LABO-"),
        kTitle + QStringLiteral("999999"), Icon::Information, false);
    // Goes back to the accepted status, so that the item inserted next is the only reason left to
    // refuse.
    sql("UPDATE DEREC_RMR SET SPS = 49 WHERE RMR = 10");
    // A refused item must be received back first; the tool area (180) does not ask.
    sql("INSERT INTO DEREC_RMR_RELDADOS (RMR, SPS) VALUES (10, 30)");
    expectRefusal(
        QStringLiteral("176"), 10,
        QStringLiteral(
            "Primeiro Receba o RMR Recusado ,Apos Receber Utilize a Opção de Envio-Este RMR Deve ser "
            "Recebido a Sua Recusa,Por Favor Receba Antes o Protocolo Recusado"),
        kTitle + QStringLiteral("199"), Icon::Information, false);
    expectPass(QStringLiteral("180"), 10);
    sql("UPDATE DEREC_RMR SET SPS = 60 WHERE RMR = 10");  // sent: no longer waiting

    // A type whose quality flag is set but which has no required status; a type without its row.
    rmr(20, 15, 1, 40, "2024-03-15");
    expectPass(QStringLiteral("178"), 20);
    rmr(21, 16, 1, 40, "2024-03-15");
    expectPass(QStringLiteral("176"), 21);

    // Release order: the oldest waiting protocol (20, of the 15th) against DIAS_RMR 5.
    rmr(22, 15, 1, 40, "2024-03-20");
    // From 15 to 20 March are exactly 5 days, and the limit of 5 still allows them.
    expectPass(QStringLiteral("178"), 22);
    // One day later the gap is 6 and RMR 22 is held back. It is measured between the two
    // protocols: counted from the working date, 20 March, it would still be 5 and pass.
    sql("UPDATE DEREC_RMR SET DT_EM = '2024-03-21' WHERE RMR = 22");
    expectRefusal(
        QStringLiteral("178"), 22,
        QStringLiteral(
            "Por Favor Verifique ,Existe RMR Pendentes  de Dias Anteriores Aguardando o ENVIO ,Libere o "
            "PROTOCOLO RMR Nr >>>> 20  Para Poder Prosseguir Liberando os Demais "),
        kTitle + QStringLiteral("999999"), Icon::Information, false);
    expectPass(QStringLiteral("178"), 22, {2, kContext.workingDate});  // another installation's limit
    // The order binds only protocols that are waiting themselves. RMR 20 is still waiting since
    // the 15th, yet 22 passes once it has left status 40.
    sql("UPDATE DEREC_RMR SET SPS = 50 WHERE RMR = 22");               // no longer waiting itself
    expectPass(QStringLiteral("178"), 22);
    // The oldest now dates from the working date and holds nobody back, even with 22 moved to the
    // end of the year. RMR 21 is still in status 40 since the 15th but does not count for step
    // 178, as its type has no row.
    sql("UPDATE DEREC_RMR SET SPS = 40, DT_EM = '2024-03-20' WHERE RMR = 20");  // oldest issued today
    sql("UPDATE DEREC_RMR SET SPS = 40, DT_EM = '2024-12-31' WHERE RMR = 22");
    expectPass(QStringLiteral("178"), 22);
}

// Step 185 keeps a release order over DEREC_RMR_POSICAO, apart from the one of the area steps. The
// later steps, from 192 on, show refusals that mostly stop the caller.
TEST_F(RmrTest, PositionReleaseOrderAndUserRefusals) {
    rmr(1, 15, 1, 350, "2024-03-01");
    rmr(2, 15, 1, 350, "2024-03-10");
    sql("INSERT INTO DEREC_RMR_POSICAO (RMR, SPS, DT_ERMR, SIT_RMR) VALUES "
        "(1, 350, '2024-03-01', 'P'), (2, 350, '2024-03-10', 'P')");
    // From 1 to 10 March are 9 days, more than the 5 allowed. The message names the protocol to
    // release first and its date, written day first.
    expectRefusal(
        QStringLiteral("185"), 2,
        QStringLiteral(
            "POR FAVOR VERIFIQUE ,EXISTE RMR PENDENTE DE DIAS ANTERIORES AGUARDANDO LIBERAÇÃO ,LIBERE O "
            "RMR NR >> 1 EMISSAO 01/03/2024  PARA PODER PROSSEGUIR LIBERANDO OS DEMAIS"),
        kTitle + QStringLiteral("999999"), Icon::Information, false);
    expectPass(QStringLiteral("185"), 1);  // the oldest position itself
    // Only the date of the position changes, to 5 days after the oldest, while DT_EM in DEREC_RMR
    // stays at 10 March. The pass shows that the order goes by DT_ERMR.
    sql("UPDATE DEREC_RMR_POSICAO SET DT_ERMR = '2024-03-06' WHERE RMR = 2");
    expectPass(QStringLiteral("185"), 2);

    // The same protocol is refused by step 192 and accepted by 193, so the first refusal comes
    // from the process chosen and not from the protocol being unusable.
    rmr(3, 3, 1, 21);
    expectRefusal(
        QStringLiteral("192"), 3,
        QStringLiteral(
            "Voce Esta Informando Uma Nota de CTRLEPF no Processo de GARANTIA Esta Não Se Refere a este "
            "Processo Selecionado, Por Favor Verifique o Processo Selecionado "),
        kTitle + QStringLiteral("99999 - Usuario"), Icon::Exclamation, true);
    expectPass(QStringLiteral("193"), 3);
    // Step 193 accepted status 21 and refuses 38, quoting the status text twice in its message.
    sql("UPDATE DEREC_RMR SET SPS = 38 WHERE RMR = 3");
    expectRefusal(
        QStringLiteral("193"), 3,
        QStringLiteral(
            "O Status do Processo Atual (STATUS)>>ENTRADA FISCAL  Não Se Refere ao Status Deste Processo "
            "Selecionado, Por Favor Verifique o Status do RMR >> ENTRADA FISCAL- "),
        kTitle + QStringLiteral("003 - Usuario"), Icon::Exclamation, true);
    expectRefusal(
        QStringLiteral("200"), 3,
        QStringLiteral(
            "O RMR Informado Não Se Refere a Uma NF ENTRADA RNICMS, Por Favor Verifique a Nota Fiscal( "
            "RMR)"),
        kTitle + QStringLiteral("003 - Usuario"), Icon::Exclamation, true);
    // Unlike the three refusals before it, this one has no title and no icon and lets the caller
    // go on.
    expectRefusal(QStringLiteral("1191"), 3,
                  QStringLiteral("Este Processo não se Refere a Aquisição de Mercadoria"), QString(),
                  Icon::None, false);
}

// ---- Shipping protocols ----

class RmxTest : public RulesDbTest {
  protected:
    void SetUp() override {
        RulesDbTest::SetUp();
        // Just one installation is set up, because this test class runs its checks with kContext
        // only. The limit is changed and removed later on to show what happens without it.
        confvel("INSERT INTO confvel_derec (cRSS, DIAS_RMX) VALUES (1, 10)");
        sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (474, 'EMBALADO'), (501, 'EXPEDICAO'), (601, "
            "'ENCERRADO')");
    }
    void rmx(qint64 nr, int type, int sps, const char* dtEm) {
        sql("INSERT INTO DEREC_RMX (RMX, IDtRMX, SPS, DT_EM) VALUES (?, ?, ?, ?)", {nr, type, sps, dtEm});
    }
    // An empty text means that a pass is expected, and the title is then ignored. The default
    // title is the one shared by the refusals of the release order and of most steps; a step with
    // another title, or none, passes it explicitly.
    void expectResult(qint64 action, qint64 nr, const QString& text,
                      const QString& title = kTitle + QStringLiteral("176"), int line = __builtin_LINE()) {
        SCOPED_TRACE(testing::Message() << "called from line " << line);
        EXPECT_EQ(VALIDAR_PROCESSO_RMX(veldrano(), kContext, action, nr),
                  text.isEmpty() ? kPasses : refused(text, title, Icon::Information))
            << action << " " << nr;
    }
};

TEST_F(RmxTest, ReleaseOrderOfTheStage) {
    rmx(1, 1, 501, "2024-03-01");
    rmx(2, 1, 501, "2024-03-11");
    expectResult(1224, 2, {});  // 10 days is not more than 10
    // From 1 to 12 March are 11 days, one more than allowed.
    sql("UPDATE DEREC_RMX SET DT_EM = '2024-03-12' WHERE RMX = 2");
    // Kept in a variable because the same refusal must come back unchanged when the limit is NULL
    // and when its row is gone. The 11 is the gap in days and the 1 is the protocol to receive
    // first.
    const QString eleven = QStringLiteral(
        "POR FAVOR VERIFIQUE ,EXISTE RMX MAIS ANTIGOS PENDENTES NO SISTEMA  HA 11 DIAS - POR FAVOR RECEBA "
        "PRIMEIRO ESTE RMX NA "
        "EXPEDIÇÃO - RMX  NR >>>> 1 LOGO APOS , O SISTEMA LIBERA OS DEMAIS ");
    expectResult(1224, 2, eleven);
    expectResult(1225, 2, {});  // no release order of its own
    expectResult(1224, 1, {});  // the oldest itself
    // A NULL limit does not switch the release order off; the gap of 11 days is refused as before.
    confvel("UPDATE confvel_derec SET DIAS_RMX = NULL");
    expectResult(1224, 2, eleven);
    confvel("DELETE FROM confvel_derec");
    expectResult(1224, 2, eleven);                                   // no setting: no day of grace
    sql("UPDATE DEREC_RMX SET DT_EM = '2024-02-20' WHERE RMX = 2");  // older than the oldest waiting one
    expectResult(1224, 2, {});
    sql("UPDATE DEREC_RMX SET DT_EM = '2024-03-20' WHERE RMX = 1");  // the oldest was issued on the working
                                                                     // date
    sql("UPDATE DEREC_RMX SET DT_EM = '2024-06-20' WHERE RMX = 2");
    // The protocols are 92 days apart and no days are allowed, yet the step passes, since the
    // oldest waiting one was issued on the working date.
    expectResult(1224, 2, {});
}

// All four protocols are dated on the working date, so the release order cannot interfere, and the
// answers depend on type and status alone.
TEST_F(RmxTest, RulesOfTheSteps) {
    rmx(1, 1, 474, "2024-03-20");
    rmx(2, 4, 501, "2024-03-20");
    rmx(3, 5, 601, "2024-03-20");
    rmx(4, 3, 510, "2024-03-20");
    expectResult(1227, 1, QStringLiteral("RMX NÃO E VALIDO , POR FAVOR VERIFIQUE O STATUS EMBALADO"));
    // This refusal carries the status text as well, but its wording is about the kind of protocol,
    // here type 4.
    expectResult(
        1226, 2,
        QStringLiteral(
            "RMX NÃO E VALIDO , ESTE RMX REFERE AO RMX DO ESTOQUE PARA EXPEDIÇÃO ,POR FAVOR VERIFIQUE O "
            "STATUS EXPEDICAO"));
    expectResult(3381, 2,
                 QStringLiteral("PARA REIMPRESSÃO UILIZE O FORMULARIO CMER RMX DO SISTEMA DE EMISSÃO "));
    expectResult(3382, 3,
                 QStringLiteral("PARA REIMPRESSÃO UILIZE O FORMULARIO CMER RMX DO SISTEMA DE ESTOQUE "));
    // Step 2861 needs type 5 and a status it accepts. RMX 3 has the type and fails at status 601,
    // then passes at 600, while RMX 1 is refused for its type 1 with a text that quotes no status.
    expectResult(2861, 3, QStringLiteral("RMX NÃO E VALIDO , POR FAVOR VERIFIQUE O STATUS ENCERRADO"));
    sql("UPDATE DEREC_RMX SET SPS = 600 WHERE RMX = 3");
    expectResult(2861, 3, {});
    expectResult(2861, 1, QStringLiteral("RMX NÃO E UM RMX DE ESTOQUE "));
    expectResult(
        9236, 4,
        QStringLiteral(
            "Processo de Estorno Invalido,Utilize o Processo de ESTORNO DO CTREPF,Pois Este RMX Trata de "
            "CTRLEPF "),
        kTitle + QStringLiteral("999"));
    // The same RMX 4 that 9236 has just refused passes here, so its type 3 is an obstacle to that
    // step and not to this one.
    expectResult(9665, 4, {});
    expectResult(1228, 2, {});
    expectResult(4321, 2, {});
    // Step 1228 passed on RMX 2, so the refusal comes from the missing row. It is the one refusal
    // in this test class that has no title.
    expectResult(
        1228, 99,
        QStringLiteral("RMX NÃO LOCALIZADO-O PROTOCOLO INFORMADO NÃO FOI LOCALIZADO ,POR FAVOR VERIFIQUE SE "
                       "O PROTOCOLO DIGITADO ESTA CORRETO,OU SE O MESMO NÃO FOI EXCLUIDO "),
        QString());
}

}  // namespace
