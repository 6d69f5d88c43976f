/*
 * Checks the fillers of combo and list boxes, the required-field checks and the form
 * identification against rows seeded in two databases. Each fixture seeds once for its whole
 * suite, so the expected lists depend on those rows and a test that changes one must put it back.
 * The message recorder is shared and is reset before each test, or between steps where messages
 * are counted again. In the identification tests a form code first fills the ScreenState and the
 * step box, and a step or report is then chosen by name and stored as its code.
 */
#include "common/ui/combo_fillers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "common/screen_state.h"
#include "common/ui/form_identity.h"
#include "support/small_company.h"
#include "support/sql.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using vel::test::interaction;
using vel::test::seedSmallCompany;
using vel::test::sql;
using vel::test::sqlDoc;
using vel::test::testDb;

namespace {

const QString kVel = QStringLiteral("VELDRANO");
const QString kDoc = QStringLiteral("VELDRANO_DOC");
// Compared exactly, odd spacing included. PartiesOfTheChosenType repeats this text as a literal,
// so the two must change together.
const QString kNenhum = QStringLiteral("NÃO FOI LOCALIZADO NENHUM REGISTRO ,ATRAVES DA BUSCA SELECIONADA");

// Reads the entries in display order, so comparing the result checks sorting as well as content.
// The overload below does the same for list boxes.
QStringList items(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
}

QStringList items(const QListWidget& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.item(i)->text();
    return out;
}

// A plain message: no title, no icon, OK.
void expectOnlyMessage(const QString& text) {
    // Guards front() below. A failure leaves this helper but not the calling test, and the joined
    // texts show which messages did arrive.
    ASSERT_EQ(interaction().messages.size(), 1u) << qPrintable(interaction().messageTexts().join('|'));
    const auto& m = interaction().messages.front();
    EXPECT_EQ(m.text, text);
    EXPECT_TRUE(m.title.isEmpty());
    EXPECT_EQ(m.icon, Icon::None);
    EXPECT_EQ(m.buttons, Buttons::Ok);
}

class FillersTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so the tests share these rows and do not get
    // fresh ones.
    static void SetUpTestSuite() {
        // SIS_SITSAIDA is emptied and never filled here, which makes it the empty table for the
        // tests below.
        testDb().truncate(kVel, {QStringLiteral("fiscalztr_natoperacao"), QStringLiteral("SIS_RS_FORNECEDOR"),
                                 QStringLiteral("ztr_status"), QStringLiteral("SIS_SITSAIDA")});
        seedSmallCompany();
        // Two live, named rows have tpNF 1 and finNFe 1. The Null name and the row with SIT_REG
        // 'C' match the same numbers but must be left out, and the last two rows each differ in
        // one number.
        sql(
            QStringLiteral("INSERT INTO fiscalztr_natoperacao (NATUREZA_OPERACAO, tpNF, finNFe, SIT_REG) "
                           "VALUES ('VENDA', 1, 1, 'E'), ('BONIFICACAO', 1, 1, 'E'), (NULL, 1, 1, 'E'), "
                           "('CANCELADA', 1, 1, 'C'), ('DEVOLUCAO', 1, 4, 'E'), "
                           "('COMPRA', 0, 1, 'E')"));
        // Inserted out of order, so A, B, C proves sorting. '0 X' would come first if rows with
        // SIT_REG 'C' were not filtered out.
        sql(
            QStringLiteral("INSERT INTO ztr_status (SPS, STATUS, SIT_REG) VALUES "
                           "(1, 'C', 'E'), (2, NULL, 'E'), (3, 'A', 'E'), (4, 'B', 'E'), (5, '0 X', 'C')"));
        sql(
            QStringLiteral("INSERT INTO SIS_RS_FORNECEDOR (IDtRS, RAZAO_SOCIAL, UF) VALUES "
                           "(4, 'SUL LTDA', 'RS'), (4, 'PAULISTA SA', 'SP'), (4, 'ACME SP', 'SP')"));
    }
    void SetUp() override { interaction().reset(); }
};

TEST_F(FillersTest, LiveValuesInColumnOrderNullSkippedInEitherBoxKind) {
    QComboBox combo;
    // An entry from before the call, which shows that the filler clears the box and does not
    // append.
    combo.addItem(QStringLiteral("OLD"));
    PREENCHER_COMBO(&combo, QStringLiteral("ztr_status"), QStringLiteral("STATUS"));
    EXPECT_EQ(items(combo), (QStringList{"A", "B", "C"}));
    // QComboBox selects the first entry added to an empty box by itself, so the filler has to
    // clear the selection for this to hold.
    EXPECT_EQ(combo.currentText(), QString());  // nothing chosen yet

    QListWidget list;
    list.addItem(QStringLiteral("OLD"));
    PREENCHER_COMBO(&list, QStringLiteral("ztr_status"), QStringLiteral("STATUS"));
    EXPECT_EQ(items(list), (QStringList{"A", "B", "C"}));

    PREENCHER_COMBO_TODOS(&combo, QStringLiteral("ztr_status"), QStringLiteral("STATUS"));
    EXPECT_EQ(items(combo), (QStringList{"A", "B", "C", "TODOS"}));
    EXPECT_EQ(combo.currentText(), QStringLiteral("TODOS"));

    PREENCHER_COMBO(&combo, QStringLiteral("SIS_SITSAIDA"), QStringLiteral("STATUS"));
    EXPECT_EQ(combo.count(), 0);
    PREENCHER_COMBO_TODOS(&combo, QStringLiteral("SIS_SITSAIDA"), QStringLiteral("STATUS"));
    EXPECT_EQ(items(combo), QStringList{"TODOS"});
    EXPECT_EQ(combo.currentText(), QStringLiteral("TODOS"));
    EXPECT_TRUE(interaction().messages.empty());
}

TEST_F(FillersTest, FilteredFillers) {
    QComboBox box;
    // The key control's value is taken as a number.
    PREENCHER_COMBO_FILTRO(&box, QStringLiteral("fiscalztr_natoperacao"), QStringLiteral("NATUREZA_OPERACAO"),
                           QStringLiteral("finNFe"), QStringLiteral("4"));
    EXPECT_EQ(items(box), QStringList{"DEVOLUCAO"});
    // No row has finNFe 7. This filler empties the box silently, unlike the text filter further
    // down, which shows a message when nothing matches.
    PREENCHER_COMBO_FILTRO(&box, QStringLiteral("fiscalztr_natoperacao"), QStringLiteral("NATUREZA_OPERACAO"),
                           QStringLiteral("finNFe"), QStringLiteral("7"));
    EXPECT_EQ(box.count(), 0);
    EXPECT_TRUE(interaction().messages.empty());

    PREENCHER_COMBO_NATUREZA(&box, 1, 1);
    EXPECT_EQ(items(box), (QStringList{"BONIFICACAO", "VENDA"}));
    // Both numbers must match the same row. COMPRA has tpNF 0 and DEVOLUCAO has finNFe 4, so a
    // filter that used just one of them would still list something.
    PREENCHER_COMBO_NATUREZA(&box, 0, 4);
    EXPECT_EQ(box.count(), 0);
    EXPECT_TRUE(interaction().messages.empty());

    PREENCHER_COMBO_FILTRO_TEXTO(&box, QStringLiteral("SIS_RS_FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                 QStringLiteral("UF"), QStringLiteral("SP"));
    // ACME SP was inserted after PAULISTA SA, so the order comes from the filler.
    EXPECT_EQ(items(box), (QStringList{"ACME SP", "PAULISTA SA"}));
    EXPECT_TRUE(interaction().messages.empty());
    PREENCHER_COMBO_FILTRO_TEXTO(&box, QStringLiteral("SIS_RS_FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                 QStringLiteral("UF"), QStringLiteral("MG"));
    EXPECT_EQ(box.count(), 0);
    expectOnlyMessage(kNenhum);
}

TEST_F(FillersTest, BranchesByBranchName) {
    QComboBox box;
    // The small company's live branches with a trade name, in the order of their branch names.
    PREENCHER_COMBO_FILIAL(&box);
    // Sorting by the displayed trade name would put TESTE NORTE first, so this order shows that
    // another column is the key.
    EXPECT_EQ(items(box), (QStringList{"TESTE SUL", "TESTE NORTE"}));
    EXPECT_TRUE(interaction().messages.empty());

    // Turns every row with IDcRS 4 into 3, which leaves no branch to list.
    sql(QStringLiteral("UPDATE SIS_RS_EMPRESA SET IDcRS = 3 WHERE IDcRS = 4"));
    PREENCHER_COMBO_FILIAL(&box);
    // Seeds again straight after the call, before the expectations, because the other tests of
    // this suite share these rows.
    seedSmallCompany();
    EXPECT_EQ(box.count(), 0);
    expectOnlyMessage(kNenhum);
}

TEST(RequiredFields, EmptyTextIsRefusedBlanksAreNot) {
    // This test has no fixture to clear messages left by earlier tests.
    interaction().reset();
    // Blanks count as filled in: the text is tested for being empty and is not trimmed first.
    EXPECT_TRUE(VALIDAR_CAMPO_OBRIGATORIO(QStringLiteral("  "), QStringLiteral("ASSUNTO")));
    EXPECT_TRUE(
        VALIDAR_CAMPOS_OBRIGATORIOS(QStringLiteral(" "), QStringLiteral("X"), QStringLiteral("ASSUNTO")));
    EXPECT_TRUE(interaction().messages.empty());

    EXPECT_FALSE(VALIDAR_CAMPO_OBRIGATORIO(QString(), QStringLiteral("ASSUNTO")));
    // The pair is refused when either text is empty, with one message per call whichever of the
    // two it is.
    EXPECT_FALSE(VALIDAR_CAMPOS_OBRIGATORIOS(QStringLiteral("X"), QString(), QStringLiteral("TOPICO")));
    EXPECT_FALSE(VALIDAR_CAMPOS_OBRIGATORIOS(QString(), QStringLiteral("X"), QStringLiteral("TOPICO")));
    // There is no reset between the three refusals, so the index follows the order of the calls: 0
    // is the single check, 1 and 2 are the pair.
    ASSERT_EQ(interaction().messages.size(), 3u);
    const auto& one = interaction().messages[0];
    EXPECT_EQ(one.text,
              QStringLiteral("Informação Obrigatoria Ausente !! ASSUNTO !! não Foi Informado * Informação "
                             "Obrigatoria!,Por Favor Informe a Informação Solicitada"));
    EXPECT_EQ(one.title, QStringLiteral("Erro de Validação - Anote o Erro .: 001 - Usuario"));
    EXPECT_EQ(one.icon, Icon::Exclamation);
    EXPECT_EQ(one.buttons, Buttons::Ok);
    const auto& two = interaction().messages[1];
    // The pair's text ends its middle part in "Obrigatorio!" where the single check has
    // "Obrigatoria!", and the titles differ as well, so the two cannot share one constant.
    EXPECT_EQ(two.text,
              QStringLiteral("Informação Obrigatoria Ausente !! TOPICO !! não Foi Informado * Informação "
                             "Obrigatorio!,Por Favor Informe a Informação Solicitada"));
    EXPECT_EQ(two.title, QStringLiteral("Validação-Ausencia de Informação - Anote o cISS .: 001 - Usuario"));
    EXPECT_EQ(two.icon, Icon::Exclamation);
    EXPECT_EQ(interaction().messages[2].text, two.text);
}

class PartyComboTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // SIS_RS_FACTORYNG stays empty after this, which gives the FACTORING type a live entry but
        // no parties.
        testDb().truncate(kVel,
                          {QStringLiteral("SIS_RS_IDTIPO"), QStringLiteral("sis_rs_cliente"),
                           QStringLiteral("SIS_RS_CONTABILIDADE"), QStringLiteral("sis_rs_fornecedorsemid"),
                           QStringLiteral("SIS_RS_COBRANÇA"), QStringLiteral("SIS_RS_FACTORYNG")});
        // Type 2 is present but has SIT_REG 'C', so it must be treated like an unknown type. Type
        // 60 is live and gets no parties in this setup.
        sql(
            QStringLiteral("INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS, SIT_REG) VALUES "
                           "(1, 'CLIENTE', 'E'), (2, 'CLIENTE ANTIGO', 'C'), (10, 'EMPRESA', 'E'), "
                           "(11, 'CONTABILIDADE', 'E'), (33, 'COBRANÇA', 'E'), (47, 'FACTORING', 'E'), "
                           "(60, 'SEM TABELA', 'E'), (100, 'FORNECEDOR SEM ID', 'E')"));
        // Customers: head offices and single parties only, of this type only, live, named.
        sql(
            QStringLiteral("INSERT INTO sis_rs_cliente (IDtRS, IDcRS, RAZAO_SOCIAL, SIT_REG) VALUES "
                           "(1, 3, 'MERCADO B', 'E'), (1, 4, 'A FILIAL DO B', 'E'), "
                           "(1, 3, NULL, 'E'), (1, 3, 'INATIVO', 'C'), (2, 3, 'OUTRO TIPO', 'E'), "
                           "(1, 1, 'AVULSO', 'E')"));
        // Companies: the small company's branches by trade name in the order of their company names;
        // the head office, the system's own, and a branch without a trade name left out.
        seedSmallCompany();
        // Other types list their branches too.
        sql(
            QStringLiteral("INSERT INTO SIS_RS_CONTABILIDADE (IDtRS, IDcRS, RAZAO_SOCIAL, FANTASIA) "
                           "VALUES (11, 4, 'CONTA FILIAL', 'X'), (11, 3, 'CONTA MATRIZ', 'Y')"));
        // This table and the next get one row each, with a name used nowhere else in the suite, so
        // the listed name shows which table was read.
        sql(
            QStringLiteral("INSERT INTO sis_rs_fornecedorsemid (IDtRS, RAZAO_SOCIAL) VALUES "
                           "(100, 'SEM CNPJ')"));
        sql(
            QStringLiteral("INSERT INTO `SIS_RS_COBRANÇA` (IDtRS, RAZAO_SOCIAL) VALUES "
                           "(33, 'COBRADORA')"));
    }
    void SetUp() override { interaction().reset(); }
};

TEST_F(PartyComboTest, PartiesOfTheChosenType) {
    // CLIENTE keeps two of six customer rows: the branch (IDcRS 4), the Null name, the row with
    // SIT_REG 'C' and the row of type 2 drop out. The messages separate two kinds of empty result:
    // a live type without parties says that no record was found, while a removed or unknown type
    // says that the type itself was not found.
    struct {
        const char* type;
        QStringList expected;
        const char* message;  // nullptr: none
    } cases[] = {
        {"CLIENTE", {"AVULSO", "MERCADO B"}, nullptr},
        {"EMPRESA", {"TESTE SUL", "TESTE NORTE"}, nullptr},
        {"CONTABILIDADE", {"CONTA FILIAL", "CONTA MATRIZ"}, nullptr},
        {"FORNECEDOR SEM ID", {"SEM CNPJ"}, nullptr},
        {"COBRANÇA", {"COBRADORA"}, nullptr},
        {"FACTORING", {}, "NÃO FOI LOCALIZADO NENHUM REGISTRO ,ATRAVES DA BUSCA SELECIONADA"},
        {"SEM TABELA", {}, "NÃO FOI LOCALIZADO NENHUM REGISTRO ,ATRAVES DA BUSCA SELECIONADA"},
        {"CLIENTE ANTIGO", {}, "TIPO DE RAZAO SOCIAL NÃO LOCALIZADO!"},
        {"INEXISTENTE", {}, "TIPO DE RAZAO SOCIAL NÃO LOCALIZADO!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        interaction().reset();
        QComboBox box;
        // The old entry must go in every case, including those refused because the type is not
        // found.
        box.addItem(QStringLiteral("OLD"));
        PREENCHER_COMBO_RAZAO_SOCIAL(&box, QString::fromUtf8(c.type));
        EXPECT_EQ(items(box), c.expected);
        if (c.message)
            expectOnlyMessage(QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(interaction().messages.empty());
    }
}

class IdentificationTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testDb().truncate(
            kDoc, {QStringLiteral("veldrano_doc_ast_procedimento"),
                   QStringLiteral("veldrano_doc_pse_processo"), QStringLiteral("veldrano_doc_relatorio"),
                   QStringLiteral("veldrano_doc_relatorio_pse"), QStringLiteral("veldrano_doc_ast")});
        // Ties form code 580 to PRC 100 and 598 to PRC 200. The steps below hang on PRC, not on
        // the form code.
        sqlDoc(
            QStringLiteral("INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) VALUES "
                           "(100, 580, 'GERAR SPED'), (200, 598, 'CONSULTA SPED')"));
        // Steps by code in another order than their names; a Null name and a removed step.
        sqlDoc(
            QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC, SIT_REG) VALUES "
                           "(4601, 'INCLUIR', 100, 'E'), (4630, 'CONSULTAR', 100, 'E'), "
                           "(4640, NULL, 100, 'E'), (4650, 'ALTERAR', 100, 'C'), "
                           "(4660, 'BAIXAR', 100, 'E'), (9180, 'ANALISAR', 200, 'E')"));
        sqlDoc(
            QStringLiteral("INSERT INTO veldrano_doc_relatorio (cREL, RELATORIO) VALUES "
                           "(1, 'REL B'), (2, 'REL A'), (3, 'REL C')"));
        // Of the four links of step 4630, 99 points to no report and the one to report 3 has
        // SIT_REG 'C', so just reports 1 and 2 can be listed.
        sqlDoc(
            QStringLiteral("INSERT INTO veldrano_doc_relatorio_pse (PSE, cREL, SIT_REG) VALUES "
                           "(4630, 1, 'E'), (4630, 2, 'E'), (4630, 99, 'E'), (4630, 3, 'C')"));
        sqlDoc(
            QStringLiteral("INSERT INTO veldrano_doc_ast (AST, ASSUNTO, SIT_REG) VALUES "
                           "(1, 'TRIBUTOS', 'E'), (2, 'CADASTRO', 'E'), (3, NULL, 'E'), (4, 'X', 'C')"));
    }
    void SetUp() override { interaction().reset(); }
    ScreenState s;
    // GoogleTest builds a new fixture object for each test, so the state, the box and the label
    // start unused every time, unlike the seeded rows.
    QComboBox CMBSEL;
    QLabel LBLSELECAO;
};

TEST_F(IdentificationTest, StepBoxFormAndTheStepChoice) {
    // 580 leads to PRC 100 and the name GERAR SPED, which goes to both the state and the visible
    // label. PRC 100 then selects the steps.
    identifyWithStepBox(s, 580, &CMBSEL, &LBLSELECAO);
    EXPECT_EQ(s.LBLCFS, QStringLiteral("580"));
    EXPECT_EQ(s.LBLSELECAO, QStringLiteral("GERAR SPED"));
    EXPECT_EQ(LBLSELECAO.text(), QStringLiteral("GERAR SPED"));
    EXPECT_EQ(s.LBLPRC, QStringLiteral("100"));
    // Sorted by name, which here is the reverse of the code order 4601, 4630, 4660. The unnamed
    // step and the removed ALTERAR are missing.
    EXPECT_EQ(items(CMBSEL), (QStringList{"BAIXAR", "CONSULTAR", "INCLUIR"}));
    EXPECT_TRUE(interaction().messages.empty());

    EXPECT_TRUE(chooseStep(s, QStringLiteral("CONSULTAR")));
    EXPECT_EQ(s.LBLPSE, QStringLiteral("4630"));
    // An empty choice is refused and keeps the step chosen before, so LBLPSE stays 4630.
    EXPECT_FALSE(chooseStep(s, QString()));
    EXPECT_EQ(s.LBLPSE, QStringLiteral("4630"));
    // NENHUM matches no step, yet the choice is accepted and the code becomes 0. The return value
    // tells whether something was chosen, not whether a step was found.
    EXPECT_TRUE(chooseStep(s, QStringLiteral("NENHUM")));
    EXPECT_EQ(s.LBLPSE, QStringLiteral("0"));
}

TEST_F(IdentificationTest, UnknownFormCodeLeavesAnEmptyBoxAndSaysSo) {
    CMBSEL.addItem(QStringLiteral("OLD"));
    identifyWithStepBox(s, 999, &CMBSEL, &LBLSELECAO);
    // An unknown form code raises no error: the name becomes this placeholder and PRC becomes 0.
    // No step belongs to PRC 0, so the box is emptied and the message for no records appears.
    EXPECT_EQ(s.LBLSELECAO, QStringLiteral("NÃO OBTIDO-STR"));
    EXPECT_EQ(LBLSELECAO.text(), QStringLiteral("NÃO OBTIDO-STR"));
    EXPECT_EQ(s.LBLPRC, QStringLiteral("0"));
    EXPECT_EQ(CMBSEL.count(), 0);
    expectOnlyMessage(kNenhum);
}

TEST_F(IdentificationTest, FixedStepAndModeForms) {
    identifyWithFixedStep(s, 580, 4601);
    EXPECT_EQ(s.LBLPRC, QStringLiteral("100"));
    EXPECT_EQ(s.LBLPSE, QStringLiteral("4601"));
    EXPECT_EQ(s.LBLSEL, QStringLiteral("INCLUIR"));
    // Step 4650 exists with the name ALTERAR, but its SIT_REG is 'C', so the placeholder is shown
    // in place of the name.
    identifyWithFixedStep(s, 580, 4650);  // removed step
    EXPECT_EQ(s.LBLSEL, QStringLiteral("SEM PSE"));

    // The state still holds the values of form 580 here, so the checks below also show that this
    // call replaces them.
    identifyByMode(s, 598, 200, &CMBSEL, &LBLSELECAO);
    EXPECT_EQ(s.LBLCFS, QStringLiteral("598"));
    EXPECT_EQ(s.LBLPRC, QStringLiteral("200"));
    EXPECT_EQ(s.LBLSELECAO, QStringLiteral("CONSULTA SPED"));
    EXPECT_EQ(LBLSELECAO.text(), QStringLiteral("CONSULTA SPED"));
    EXPECT_EQ(items(CMBSEL), QStringList{"ANALISAR"});
    EXPECT_TRUE(interaction().messages.empty());
}

TEST_F(IdentificationTest, ReportsOfAStepAndRegistryColumns) {
    QComboBox reports;
    PREENCHER_COMBO_RELATORIOS(&reports, QStringLiteral("4630"));
    // Listed by report name, although REL B has the lower code.
    EXPECT_EQ(items(reports), (QStringList{"REL A", "REL B"}));  // missing report and removed link left out
    // The choice is made by name and stored as the code: REL A is report 2. An empty choice then
    // returns false and keeps that 2.
    EXPECT_TRUE(chooseReport(s, QStringLiteral("REL A")));
    EXPECT_EQ(s.LBLcREL, QStringLiteral("2"));
    EXPECT_FALSE(chooseReport(s, QString()));
    EXPECT_EQ(s.LBLcREL, QStringLiteral("2"));
    EXPECT_TRUE(interaction().messages.empty());

    // Step 4601 has no report links at all, so the earlier entries go and the message appears.
    PREENCHER_COMBO_RELATORIOS(&reports, QStringLiteral("4601"));
    EXPECT_EQ(reports.count(), 0);
    expectOnlyMessage(kNenhum);

    // The message just checked would otherwise still be recorded and fail the last expectation,
    // which wants none.
    interaction().reset();
    QListWidget subjects;
    PREENCHER_COMBO_DOC(&subjects, QStringLiteral("veldrano_doc_ast"), QStringLiteral("ASSUNTO"));
    // The Null subject and the one with SIT_REG 'C' are left out, and the rest is sorted by text,
    // not by code.
    EXPECT_EQ(items(subjects), (QStringList{"CADASTRO", "TRIBUTOS"}));
    PREENCHER_COMBO_DOC(&subjects, QStringLiteral("veldrano_doc_ast_topico"), QStringLiteral("NOME_TOPICO"));
    EXPECT_EQ(subjects.count(), 0);
    EXPECT_TRUE(interaction().messages.empty());
}

}  // namespace
