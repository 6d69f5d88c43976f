// The book run, the stock movement and the period adjustment driven through the adjustment
// screen's controls against the real server, with the book-line grid and the period list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <optional>

#include "books/computation/book_run.h"
#include "books/computation/period_adjustment.h"
#include "books/computation/stock_movement.h"
#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "books_fixture.h"
#include "common/db/advisory_lock.h"
#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "support/failing_procedure.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::books;
using vel::test::choose;
using vel::test::control;
using vel::test::interaction;
using vel::test::rows;
using vel::test::sql;
using vel::test::testDb;

namespace {

// Expected as the sole message when period 13 is listed, because seed() gives that period no
// document.
const QString kNothing = QStringLiteral("Não ocorreu Seleção de Dados !");

// Settings of a normal-regime company, an open period 12 ("2612"), a closed 11 and a closed 13
// that shares the label "2612", and the documents:
// 900 an own sale of period 12 (two items of one product, one of another), with its book header;
// 901 an own entry from a supplier in period 12, with its book header;
// 902 an own sale of the closed period 11;
// 903 an own sale of period 12 whose book-entry type moves no stock;
// 904 an own sale without a period; 905 an own sale of a service (refused by "MvEstq");
// 906 a sale without a live row.
void seed() {
    // Rows go in with fixed keys, since the tests name documents, items and periods by number
    // (900, IDpRnf 1, nAEF 12). Changing a key or an amount here changes expected values further
    // down.
    auto& db = testDb();
    db.truncate(QStringLiteral("CONFVEL"),
                {QStringLiteral("CONFVEL_FISCAL"), QStringLiteral("confvel_fiscal_escrita_fiscal")});
    db.exec(QStringLiteral("CONFVEL"),
            QStringLiteral(
                "INSERT INTO CONFVEL_FISCAL (cRSS, cRT, PSCM, cTF, SIT_REG) VALUES (1, 3, 'N', 6, 'E')"));
    db.exec(QStringLiteral("CONFVEL"),
            QStringLiteral("INSERT INTO confvel_fiscal_escrita_fiscal (cRSS, IND_APUR, Cont_IPI, SIT_REG) "
                           "VALUES (1, 1, 'S', 'E')"));
    // fiscal_arqsf_aef, FISCAL_ARQLF, fiscal_arqlf_relnota and fiscal_arqsf are filled below but
    // are not in this list, so seed() itself does not empty them. The list also covers the tables
    // the actions write to, which lets tests expect exact row counts.
    db.truncate(QStringLiteral("VELDRANO"), {"fiscalztr_nfe_tpnf",
                                             "fiscalztr_tpnf",
                                             "fiscalztr_tldf",
                                             "fiscalztr_tlf_idtipo",
                                             "fiscalztr_idf_em",
                                             "fiscalztr_ofe",
                                             "fiscalztr_ofe_idtipo",
                                             "fiscalztr_cst_icms",
                                             "fiscalztr_modelodocfiscal",
                                             "SIS_PRODUTO",
                                             "SIS_RS_EMPRESA",
                                             "sis_rs_cliente",
                                             "SIS_RS_FORNECEDOR",
                                             "SIS_RS_IDTIPO",
                                             "sis_rs_fornecedor_fiscal",
                                             "fiscal_arqlf_nfe_proprio",
                                             "fiscal_arqsf_relnota",
                                             "fiscal_arqsf_spedf_c100",
                                             "fiscal_arqsf_relnota_spedf_c170",
                                             "fiscal_arqsf_relnota_spedf_c190",
                                             "fiscal_arqsf_relnota_spedf_c191",
                                             "fiscal_arqsf_imposto",
                                             "fiscal_arqsf_imposto_entrada",
                                             "fiscal_arqsf_imposto_saida",
                                             "fiscal_arqsf_mvestq",
                                             "fiscal_arqsf_mvestq_arqpedido",
                                             "fiscal_arqsf_estoque_escriturado",
                                             "fiscal_arqsf_estoque_escriturado_mvestq"});
    // Document 900's totals are the sums of its items: 1000 + 500 + 200 = 1700 in value, 1000 +
    // 500 = 1500 as ICMS base, 180 + 90 = 270 of ICMS at 18 %. Item 3 has no ICMS and a CFOP
    // written with a point, '5.405', on purpose for the CFOP checks. 903 moves no stock because
    // its IDtTLF 4 has Estq_E 'N', and 905 is a service because OFE 20 leads to IDtOFE 90. Only
    // 900 has a number and date in fiscal_arqlf_nfe_proprio.
    for (const char* s : {
             "INSERT INTO fiscalztr_nfe_tpnf (tpNF, Tipo_NF) VALUES (0, '0-Entrada'), (1, '1-Saida')",
             "INSERT INTO fiscalztr_tpnf (tpNF, TIPO_NF) VALUES (0, '0-ENTRADA'), (1, '1-SAIDA')",
             "INSERT INTO fiscalztr_tldf (TLDF, LDF, Estq_E) VALUES (0, '0-DOCUMENTO DE ENTRADA', 'S'), "
             "(1, '1-DOCUMENTO DE SAIDA', 'S')",
             "INSERT INTO fiscalztr_tlf_idtipo (IDtTLF, Tipo_TLF, TLDF, Estq_E) VALUES (1, '1-VENDA', 1, "
             "'S'), "
             "(3, '3-COMPRA', 0, 'S'), (4, '4-REMESSA', 1, 'N')",
             "INSERT INTO fiscalztr_idf_em (IDF_EM, IDENTIFICAO_EMISSOR) VALUES (0, '0-EMISSAO PROPRIA')",
             "INSERT INTO fiscalztr_ofe_idtipo (IDtOFE, TIPO_OFE) VALUES (1, '1-MERCADORIA'), (90, "
             "'90-SERVICO')",
             "INSERT INTO fiscalztr_ofe (OFE, IDtOFE, OPERACAO_ESPECIFICA) VALUES (41, 1, 'VENDA'), "
             "(42, 1, 'COMPRA'), (20, 90, 'SERVICO')",
             "INSERT INTO fiscalztr_cst_icms (IDcstICMS, CST_ICMS) VALUES (1, '00'), (2, '40')",
             "INSERT INTO fiscalztr_modelodocfiscal (IDmDF, mDF, MODELO_FISCAL) VALUES (55, '55', 'NFE')",
             "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO) VALUES (1, 'P-001', 'CAFE'), "
             "(2, 'P-002', 'ACUCAR')",
             "INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE'), (4, 'FORNECEDOR')",
             "INSERT INTO SIS_RS_EMPRESA (CRS, IDtRS, IDcRS, RAZAO_SOCIAL) VALUES (1, 10, 3, 'VELDRANO SA')",
             "INSERT INTO sis_rs_cliente (CRS, IDtRS, RAZAO_SOCIAL) VALUES (10, 1, 'MERCADO BOM')",
             "INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, RAZAO_SOCIAL) VALUES (77, 4, 'ACME LTDA')",
             "INSERT INTO sis_rs_fornecedor_fiscal (cRS, cRT, SIT_REG) VALUES (77, 3, 'E')",
             "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, IND_APUR, SPS, SIT_REG) VALUES "
             "(11, '2611', '0', 999, 'E'), (12, '2612', '1', 806, 'E'), (13, '2612', '0', 999, 'E')",
             "INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNF, IDmDF, IDtRS, CRS, cPART, SPS, TLDF, OFE, "
             "CFOP, "
             "CNOP, nAEF, vTotProd, vTotBCICMS, vTotICMS, vTotNF, SIT_REG) VALUES "
             "(900, 0, 1, 55, 1, 10, 'C-10', 300, 1, 41, '5102', 3, 12, 1700, 1500, 270, 1700, 'E'), "
             "(901, 0, 0, 55, 4, 77, 'F-77', 300, 0, 42, '1102', 5, 12, 500, 500, 90, 500, 'E'), "
             "(902, 0, 1, 55, 1, 10, 'C-10', 300, 1, 41, '5102', 3, 11, 100, NULL, NULL, 100, 'E'), "
             "(903, 0, 1, 55, 1, 10, 'C-10', 300, 1, 41, '5102', 3, 12, NULL, NULL, NULL, NULL, 'E'), "
             "(904, 0, 1, 55, 1, 10, 'C-10', 300, 1, 41, '5102', 3, NULL, NULL, NULL, NULL, NULL, 'E'), "
             "(905, 0, 1, 55, 1, 10, 'C-10', 300, 1, 20, '5933', 3, 12, NULL, NULL, NULL, NULL, 'E'), "
             "(906, 0, 1, 55, 1, 10, 'C-10', 300, 1, 41, '5102', 3, 12, NULL, NULL, NULL, NULL, 'F')",
             "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, CFOP, IDcstICMS, vProd, "
             "vBC_ICMS, pICMS, vICMS, vNF, qTrib, uTRIB, vUnTrib, SIT_REG) VALUES "
             "(1, 900, 1, 1, '5102', 1, 1000, 1000, 18, 180, 1000, 10, 'UN', 100, 'E'), "
             "(2, 900, 2, 1, '5102', 1, 500, 500, 18, 90, 500, 5, 'UN', 100, 'E'), "
             "(3, 900, 3, 2, '5.405', 2, 200, NULL, NULL, NULL, 200, 2, 'CX', 100, 'E'), "
             "(11, 901, 1, 1, '5102', 1, 500, 500, 18, 90, 500, 4, 'UN', 125, 'E'), "
             "(21, 902, 1, 2, '5102', 2, 100, NULL, NULL, NULL, 100, 1, 'CX', 100, 'E')",
             "INSERT INTO fiscal_arqsf (NR_FISCAL, IDtTLF, NUM_DOC, DT_DOC, SIT_REG) VALUES "
             "(900, 1, '1234', '10122026', 'E'), (901, 3, '77', '11122026', 'E'), (903, 4, '5', '12122026', "
             "'E'), (905, 1, '6', '12122026', 'E')",
             "INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_DF) VALUES (900, 1234, "
             "'2026-12-10')",
         })
        sql(QString::fromUtf8(s));
}

// Each test starts from the same rows, the same date and a newly opened screen. The tests act
// through the controls and then read the tables with rows() and count(), so they check what
// reached the database and not just what the screen shows.
class BookActionsTest : public ::testing::Test {
  protected:
    // The order matters: opening the screen already runs its combo loading, as the opening cases
    // of the last test show, so the rows must exist before the screen is built.
    void SetUp() override {
        test::resetBooksFixture(QDate(2026, 12, 15), QDateTime(QDate(2026, 12, 15), QTime(10, 11, 12)));
        seed();
        screen = std::make_unique<FISCAL_FRMESCRITA_FISCAL_AJUSTE>();
        screen->show();
    }
    // The screen goes before the clock is set back, so it lives its whole life under the test's
    // date.
    void TearDown() override {
        // A trigger belongs to the table's definition and outlives a truncate, so it would make
        // the C190 inserts of later tests fail too. IF EXISTS is needed because a single test
        // creates it.
        sql(QStringLiteral("DROP TRIGGER IF EXISTS t_fail_c190"));
        screen.reset();
        setClock({});
    }

    // Brings a document onto the screen as a user would: choose the step, choose the direction,
    // type the number, press Return. The action buttons are pressed after this, and a finished
    // action puts the screen back to "INICIAR", so the tests call it again before each further run
    // on a document.
    void find(const char* step, const char* number, const char* direction = "1-Saida") {
        choose(control<QComboBox>(*screen, "CMBSEL"), QString::fromUtf8(step));
        // The direction is chosen only when the step filled CMBOPCAO; with an empty combo there is
        // no entry for choose() to find.
        if (control<QComboBox>(*screen, "CMBOPCAO")->count() > 0)
            choose(control<QComboBox>(*screen, "CMBOPCAO"), QString::fromUtf8(direction));
        // Return is what submits the number; typing the digits alone leaves the document
        // unsearched.
        QTest::keyClicks(control<QLineEdit>(*screen, "TXTNUMERO"), QString::fromLatin1(number));
        QTest::keyClick(control<QLineEdit>(*screen, "TXTNUMERO"), Qt::Key_Return);
    }
    // The failure text carries the messages joined with "|", so an unexpected refusal can be read
    // in the test log. An ASSERT inside a helper leaves the helper alone: the calling test is
    // marked as failed but runs on.
    void noMessages() {
        ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('|').toStdString();
    }
    // Looks the period up by its key, not by its label, because periods 12 and 13 both show "2612"
    // and a search by text could pick either.
    void pickPeriod(qint64 nAEF) {
        const int i = control<QComboBox>(*screen, "CMBAAMM_SEL")->findData(nAEF);
        // findData gives -1 for a period that is not in the list. The ASSERT then returns from
        // here with the choice unchanged, and the calling test goes on.
        ASSERT_GE(i, 0);
        control<QComboBox>(*screen, "CMBAAMM_SEL")->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to reach the handler.
        emit control<QComboBox>(*screen, "CMBAAMM_SEL")->activated(i);
    }

    // Held by pointer so that TearDown can destroy it at a chosen moment and the last test can
    // replace it for each of its cases.
    std::unique_ptr<FISCAL_FRMESCRITA_FISCAL_AJUSTE> screen;
};

// Table and condition go into the SQL as plain text, so both must be valid SQL. The default
// condition "1 = 1" counts the whole table, which some tests use to catch rows left behind under
// another document or key.
qint64 count(const char* table, const char* where = "1 = 1") {
    return rows(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2")
                    .arg(QLatin1String(table), QLatin1String(where)))
        .integer(0, "n");
}

// Every row the run leaves for document 900, the summary's key left out.
QString booksOf900() {
    // Builds one text out of seven queries so that two states of the books can be compared with a
    // single equality. Queries that can return several rows of a table carry an ORDER BY, as the
    // server's own order could differ between two calls with equal data.
    QString out;
    for (const char* q :
         {"SELECT * FROM fiscal_arqsf_relnota WHERE NR_FISCAL = 900 ORDER BY IDpRnf",
          "SELECT * FROM fiscal_arqsf_spedf_c100 WHERE NR_FISCAL = 900",
          "SELECT * FROM fiscal_arqsf_relnota_spedf_c170 WHERE NR_FISCAL = 900 ORDER BY NUM_ITEM",
          "SELECT * FROM fiscal_arqsf_relnota_spedf_c190 WHERE NR_FISCAL = 900 ORDER BY CST_ICMS, CFOP",
          "SELECT i.nAEF, i.PSE, i.CUS, s.IDtFs, s.vTotContabil, s.vTotDEB_ICMS FROM fiscal_arqsf_imposto i "
          "JOIN fiscal_arqsf_imposto_saida s ON s.nLFI = i.nLFI WHERE i.NR_FISCAL = 900",
          "SELECT NR_FISCAL, IDtTLF, NUM_DOC, DT_DOC, SIT_REG FROM fiscal_arqsf WHERE NR_FISCAL = 900",
          "SELECT CFOP, nAEF, OFE FROM FISCAL_ARQLF WHERE NR_FISCAL = 900"}) {
        // The summary is read through its join and without nLFI, because a second run gives the
        // summary a new key while its content must stay the same.
        const db::RecordSet rs = rows(QString::fromLatin1(q));
        for (int r = 0; r < rs.size(); ++r) {
            // A null is written as "<null>" so that it differs from an empty text; a column that
            // changed from one to the other would otherwise go unseen.
            for (int c = 0; c < rs.columns().size(); ++c) out += rs.field(r, c).value_or("<null>") + "|";
            out += "\n";
        }
        // The separator is written even for a query without rows, so a row missing from one table
        // cannot be made up for by a row in the next.
        out += "--\n";
    }
    return out;
}

// Checks the books one table after the other after the first run, then repeats the run and
// compares a snapshot. That shows the run replaces its own rows instead of adding to them.
TEST_F(BookActionsTest, EscritaFiscalWritesTheBooksAndASecondRunTheSameRows) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    find("ESCRITA FISCAL DO DOCUMENTO", "900");
    noMessages();
    ASSERT_FALSE(control<QPushButton>(s, "BTESCRITAFISCAL")->isHidden());
    QTest::mouseClick(control<QPushButton>(s, "BTESCRITAFISCAL"), Qt::LeftButton);
    noMessages();
    // A completed run returns the screen to its starting step; an action that refuses the document
    // leaves the process name as it was, as the stock movement tests show.
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));

    const db::RecordSet lines =
        rows("SELECT * FROM fiscal_arqsf_relnota WHERE NR_FISCAL = 900 ORDER BY IDpRnf");
    ASSERT_EQ(lines.size(), 3);
    // The lines take the period of the document's header, nAEF 12.
    EXPECT_EQ(lines.integer(0, "nAEF"), 12);
    // 1000 at 18 % gives 180, and 500 at 18 % gives 90 on the next line. The texts have four
    // decimals because the value is compared as the column delivers it, without screen formatting.
    EXPECT_EQ(lines.text(0, "vDEB_ICMS"), QStringLiteral("180.0000"));
    EXPECT_EQ(lines.text(1, "vDEB_ICMS"), QStringLiteral("90.0000"));
    // The third item is the one with CST 40 and no ICMS values.
    EXPECT_EQ(lines.integer(2, "cVF_ICMS"), 2);
    const db::RecordSet c100 = rows("SELECT * FROM fiscal_arqsf_spedf_c100 WHERE NR_FISCAL = 900");
    ASSERT_EQ(c100.size(), 1);
    // 180 + 90 = 270: the item with null ICMS adds nothing and does not turn the total into null.
    EXPECT_EQ(c100.text(0, "VL_ICMS"), QStringLiteral("270.0000"));
    EXPECT_EQ(c100.text(0, "VL_DOC"), QStringLiteral("1700.0000"));
    const db::RecordSet c170 =
        rows("SELECT * FROM fiscal_arqsf_relnota_spedf_c170 WHERE NR_FISCAL = 900 ORDER BY NUM_ITEM");
    ASSERT_EQ(c170.size(), 3);
    // The company's settings and period 12 both hold 1 here, so this check does not tell which of
    // the two the run read.
    EXPECT_EQ(c170.text(0, "IND_APUR"), QStringLiteral("1"));
    EXPECT_EQ(c170.text(2, "COD_ITEM"), QStringLiteral("P-002"));
    // Items 1 and 2 share CST and CFOP and fall into one row; item 3 makes the second, so three
    // items give two rows.
    EXPECT_EQ(count("fiscal_arqsf_relnota_spedf_c190", "NR_FISCAL = 900"), 2);  // CST 00 and 40
    // The inner join makes the row appear only if the summary and its sale part were both written
    // under the same nLFI.
    const db::RecordSet sum = rows(
        "SELECT i.nLFI, i.PSE, s.vTotDEB_ICMS FROM fiscal_arqsf_imposto i JOIN fiscal_arqsf_imposto_saida s "
        "ON s.nLFI = i.nLFI WHERE i.NR_FISCAL = 900");
    ASSERT_EQ(sum.size(), 1);
    // The screen keeps the key of the summary just written, which is how the test later recognises
    // that the second run made a new one.
    EXPECT_EQ(sum.integer(0, "nLFI"), s.labels().nLFI_ATUAL);
    EXPECT_EQ(sum.integer(0, "PSE"), 1246);
    EXPECT_EQ(sum.text(0, "vTotDEB_ICMS"), QStringLiteral("270.0000"));
    // The book fields: the last item's book CFOP without its punctuation; the book header kept.
    EXPECT_EQ(rows("SELECT CFOP FROM FISCAL_ARQLF WHERE NR_FISCAL = 900").text(0, "CFOP"),
              QStringLiteral("5405"));
    // seed() already gave 900 its header, so a count of 1 means the run updated or kept that row
    // and did not insert another.
    EXPECT_EQ(count("fiscal_arqsf", "NR_FISCAL = 900"), 1);

    // Taken after the run, so it already contains the changed CFOP 5405; the second run has to
    // arrive at the same value from a header that no longer says 5102.
    const QString before = booksOf900();
    const qint64 firstSummary = s.labels().nLFI_ATUAL;
    find("ESCRITA FISCAL DO DOCUMENTO", "900");
    QTest::mouseClick(control<QPushButton>(s, "BTESCRITAFISCAL"), Qt::LeftButton);
    noMessages();
    EXPECT_EQ(booksOf900(), before);
    // The key differs although the snapshot is equal: the old summary was removed and a new one
    // written.
    EXPECT_NE(s.labels().nLFI_ATUAL, firstSummary);
    EXPECT_EQ(count("fiscal_arqsf_imposto", "NR_FISCAL = 900"), 1);
    // Counted without a condition, so a sale part left over from the first summary's key would
    // show up as a second row. The join in booksOf900() could not reveal it.
    EXPECT_EQ(count("fiscal_arqsf_imposto_saida"), 1);
}

// Runs the books once with success, changes the input, makes one step of the next run fail and
// then expects the state of the first run, including the tables handled by the other steps.
TEST_F(BookActionsTest, AFailureMidRunLeavesTheEarlierRowsAndEndsTheProgram) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    find("ESCRITA FISCAL DO DOCUMENTO", "900");
    QTest::mouseClick(control<QPushButton>(s, "BTESCRITAFISCAL"), Qt::LeftButton);
    const QString before = booksOf900();

    // The document has to be found again before the trigger and the changed item are in place, so
    // that the screen is ready for the run and nothing but the run itself meets them.
    find("ESCRITA FISCAL DO DOCUMENTO", "900");
    noMessages();
    // The next run would book other amounts, and the server refuses its C190 rows.
    sql("UPDATE fiscal_arqlf_relnota SET vICMS = 99, CFOP = '5101' WHERE IDpRnf = 1");
    // SIGNAL with SQLSTATE 45000 makes the server reject an insert into this table as an ordinary
    // SQL error. With item 1's ICMS changed from 180 to 99, a rerun whose earlier steps had stayed
    // would show 99 in place of 180 in the snapshot.
    sql("CREATE TRIGGER t_fail_c190 BEFORE INSERT ON fiscal_arqsf_relnota_spedf_c190 FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'c190 refused'");
    // The procedure itself: the program's end is an exception here, which must not cross the
    // event loop.
    EXPECT_THROW(s.BTESCRITAFISCAL_Click(), ProgramEnded);
    // The code and the routine name the step that failed, not the button procedure that called it.
    EXPECT_EQ(state().ERRO_CODIGO, QStringLiteral("T-0756-00056"));
    EXPECT_EQ(state().ERRO_ROTINA, QStringLiteral("GRAVAR_FISCAL_ARQSF_RELNOTA_SPEDF_C190_C191"));
    // Equality covers all seven queries of the snapshot, so neither the new amounts nor a
    // half-deleted old set may remain.
    EXPECT_EQ(booksOf900(), before);
}

// Two documents that must be refused: 904 has a null period, and 906 has SIT_REG 'F' where the
// others have 'E'. Each must give exactly one message and leave the book tables untouched.
TEST_F(BookActionsTest, EscritaFiscalRefusesBeforeWriting) {
    struct Case {
        const char* number;
        QString message;
    };
    const Case cases[] = {
        {"904", kMsgEscritaSemPeriodo},
        {"906", QStringLiteral("O DOCUMENTO FISCAL INFORMADO NÃO POSSUI REGISTRO ATIVO NA ESCRITA FISCAL ,"
                               "NENHUMA ALTERAÇÃO FOI GRAVADA. INFORME O NUMERO NOVAMENTE")},
    };
    for (const Case& c : cases) {
        find("ESCRITA FISCAL DO DOCUMENTO", c.number);
        // From here on the list holds just what the button says, which the exact comparison below
        // needs.
        interaction().reset();  // the book-line grid of 906 has nothing to list
        QTest::mouseClick(control<QPushButton>(*screen, "BTESCRITAFISCAL"), Qt::LeftButton);
        EXPECT_EQ(interaction().messageTexts(), QStringList{c.message}) << c.number;
        // Leaves the refused document, so the next pass starts from a screen without one.
        QTest::mouseClick(control<QPushButton>(*screen, "BtCancelar"), Qt::LeftButton);
    }
    for (const char* table : {"fiscal_arqsf_relnota", "fiscal_arqsf_spedf_c100", "fiscal_arqsf_imposto"})
        EXPECT_EQ(count(table), 0) << table;
    // The four seeded headers are those of 900, 901, 903 and 905. Neither 904 nor 906 has one, so
    // a header written before the refusal would raise the count to 5.
    EXPECT_EQ(count("fiscal_arqsf"), 4);
}

// Reads the grid before a run, after a run, and in the detailed view and back. The same reference
// g is used throughout because the views change the columns of one grid widget.
TEST_F(BookActionsTest, BookLineGridInItsTwoViews) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    // Before any run the items show with empty book-line cells.
    find("ESCRITA FISCAL DO DOCUMENTO", "900");
    noMessages();
    const FlexGrid& g = *control<FlexGrid>(s, "GRIDDADOS");
    // One heading row and the three items of 900.
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cols(), 57);
    EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("P-001"));
    // Columns 1 and 23 come from the book lines, which do not exist yet, while the product code
    // beside them comes from the item. After the run the same two cells hold "1" and "180,00".
    EXPECT_EQ(g.textMatrix(1, 1), QString());
    EXPECT_EQ(g.textMatrix(1, 23), QString());
    // The run changes the tables; finding the document again below is what loads the new lines
    // into the grid.
    QTest::mouseClick(control<QPushButton>(s, "BTESCRITAFISCAL"), Qt::LeftButton);

    find("ESCRITA FISCAL DO DOCUMENTO", "900");
    noMessages();
    EXPECT_EQ(control<QLabel>(s, "LBLTOTITEM_e")->text(), QStringLiteral("3"));
    // Row, column and expected text. Amounts show in Brazilian form, so 1000 reads "1.000,00".
    // Column 12 is the item's value and column 13 the document's total of 1700. The number 1234 is
    // padded to nine digits. Item 3, without ICMS, shows "0,00" in column 23 after the run, where
    // an item without a book line shows an empty cell.
    const std::tuple<int, int, const char*> cells[] = {
        {0, 0, "NR FISCAL"},
        {0, 18, "COD_CTA"},
        {0, 56, "OBSERVACAO"},
        {1, 0, "900"},
        {1, 1, "1"},
        {1, 3, "CAFE"},
        {1, 4, "10"},
        {1, 5, "100,00"},
        {1, 7, "1.000,00"},
        {1, 8, ""},
        {1, 12, "1.000,00"},
        {1, 13, "1.700,00"},
        {1, 14, "MERCADO BOM"},
        {1, 15, "5102"},
        {1, 23, "180,00"},
        {1, 50, "000001234"},
        {1, 51, "10/12/2026"},
        {1, 52, "1-DOCUMENTO DE SAIDA"},
        {1, 53, "0-EMISSAO PROPRIA"},
        {1, 54, "1-SAIDA"},
        {1, 55, "1-VENDA"},
        {3, 2, "P-002"},
        {3, 15, "5.405"},
        {3, 23, "0,00"},
    };
    for (const auto& [r, c, text] : cells)
        EXPECT_EQ(g.textMatrix(r, c), QString::fromUtf8(text)) << r << "," << c;
    // The mask drops the vertical flags, so the comparison looks at the horizontal alignment
    // alone.
    EXPECT_EQ(g.colAlignment(7) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(g.colAlignment(10) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // Choosing an entry switches the view of the document already shown; no new search is needed.
    choose(control<QComboBox>(s, "CMBGRID"), QStringLiteral("Detalhada"));
    ASSERT_EQ(g.cols(), 84);
    EXPECT_EQ(g.textMatrix(0, 74), QStringLiteral("VBC_CRED_PIS"));
    // Columns 60 and 58 exist only in this view, the normal one ending at column 56.
    EXPECT_EQ(g.textMatrix(1, 60), QStringLiteral("180,00"));  // vDEB_ICMS
    EXPECT_EQ(g.textMatrix(2, 58), QStringLiteral("500,00"));  // vBC_DEB_ICMS
    choose(control<QComboBox>(s, "CMBGRID"), QStringLiteral("Normal"));
    EXPECT_EQ(g.cols(), 57);
    EXPECT_EQ(g.rows(), 4);
}

// On an installation whose link table lacks the column the program adds to it, "MvEstq" writes
// nothing and names the column and the administrator's command; the program's step brings it.
TEST_F(BookActionsTest, MvEstqWithoutTheProgramsColumnNamesItAndWritesNothing) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    // Changes the table's definition in the test database, which truncating does not undo; the
    // installAdditions call at the end puts the column back for the tests that follow.
    vel::test::testDb().exec(
        QStringLiteral("VELDRANO"),
        QStringLiteral("ALTER TABLE fiscal_arqsf_estoque_escriturado_mvestq DROP COLUMN IND_LANC_ESTQ"));
    find("MvEstq DO DOCUMENTO", "900");
    noMessages();
    QTest::mouseClick(control<QPushButton>(s, "BTMvESTQ"), Qt::LeftButton);
    const QStringList shown = vel::test::interaction().messageTexts();
    // Checked before the text is read, because shown[0] on an empty list would stop the program
    // instead of failing the test.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(
        shown[0].contains(QStringLiteral("coluna fiscal_arqsf_estoque_escriturado_mvestq.IND_LANC_ESTQ")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("veldrano18-instalar")));
    EXPECT_EQ(rows("SELECT * FROM fiscal_arqsf_mvestq").size(), 0);
    // The returned list has one entry for the one addition that was missing. An empty list would
    // mean that the program's installation step did not notice the dropped column.
    EXPECT_EQ(db::installAdditions(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(),
                                   QStringLiteral("VELDRANO"))
                  .size(),
              1);
}

// Goes through four presses in a row on the same data: a first booking, a repetition, a document
// of a closed period and a service. The later counts build on what the earlier presses wrote, so
// the order of the parts cannot be changed freely.
TEST_F(BookActionsTest, MvEstqWritesAMovementOnceAndTellsAboutAnotherPeriod) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    find("MvEstq DO DOCUMENTO", "900");
    noMessages();
    ASSERT_FALSE(control<QPushButton>(s, "BTMvESTQ")->isHidden());
    QTest::mouseClick(control<QPushButton>(s, "BTMvESTQ"), Qt::LeftButton);
    noMessages();
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));

    const db::RecordSet h = rows("SELECT * FROM fiscal_arqsf_mvestq");
    ASSERT_EQ(h.size(), 1);
    // The screen holds the key of the movement it has just written.
    EXPECT_EQ(h.integer(0, "nMvEstq"), s.labels().nMvEstq_ATUAL);
    EXPECT_EQ(h.integer(0, "MvEstq"), 2);
    EXPECT_EQ(h.integer(0, "IDtMvEstq"), 10);
    EXPECT_EQ(h.integer(0, "nAEF"), 12);
    // Number and date come from the document's row in fiscal_arqlf_nfe_proprio, which seed() gives
    // to 900 alone.
    EXPECT_EQ(h.integer(0, "NR_DF"), 1234);
    EXPECT_EQ(h.text(0, "DT_DF"), QStringLiteral("2026-12-10"));
    // For an own sale the movement names the company itself, while the booked stock further down
    // carries the customer's code C-10.
    EXPECT_EQ(h.text(0, "PARTICIPANTE"), QStringLiteral("VELDRANO SA"));
    EXPECT_EQ(h.integer(0, "CUS"), 7);
    // One line for each item of 900. A sale brings nothing in, so QTD_ENTROU is 0, and an IDpEstq
    // above 0 ties the line to its booked stock.
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido", "QTD_ENTROU = 0 AND IDpEstq > 0"), 3);
    const db::RecordSet stock = rows("SELECT * FROM fiscal_arqsf_estoque_escriturado ORDER BY COD_ITEM");
    // Three items but two products: items 1 and 2 both book P-001 and share its row.
    ASSERT_EQ(stock.size(), 2);
    EXPECT_EQ(stock.text(0, "COD_ITEM"), QStringLiteral("P-001"));
    EXPECT_EQ(stock.text(0, "COD_PART"), QStringLiteral("C-10"));
    EXPECT_EQ(stock.text(0, "QTD_SAIU"), QStringLiteral("5.0000"));   // the second booking of P-001
    EXPECT_EQ(stock.text(0, "QTD_ATUAL"), QStringLiteral("5.0000"));  // 10 received, 5 out
    // One link for each booking, so P-001 has two and P-002 has one.
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado_mvestq"), 3);

    // A second press writes nothing.
    find("MvEstq DO DOCUMENTO", "900");
    QTest::mouseClick(control<QPushButton>(s, "BTMvESTQ"), Qt::LeftButton);
    noMessages();
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 1);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 3);
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado_mvestq"), 3);
    // The quantity is checked as well as the row counts, since a repeated booking could change
    // P-001's 5 without adding a row.
    EXPECT_EQ(rows("SELECT QTD_ATUAL FROM fiscal_arqsf_estoque_escriturado WHERE COD_ITEM = 'P-001'")
                  .text(0, "QTD_ATUAL"),
              QStringLiteral("5.0000"));

    // A document of a closed period: its movement without booked stock, and the message.
    find("MvEstq DO DOCUMENTO", "902");
    QTest::mouseClick(control<QPushButton>(s, "BTMvESTQ"), Qt::LeftButton);
    EXPECT_EQ(interaction().messageTexts(), QStringList{kMsgMvEstqOutroPeriodo});
    // The item of 902 gets its movement line with IDpEstq 0, the mark of a line that booked no
    // stock. The stock table keeps its two rows although the item is P-002, which already has one.
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido", "IDpEstq = 0"), 1);
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado"), 2);
    // The label shows 12, the open period, and not 11, the period of the document handled.
    EXPECT_EQ(s.labels().LBLnAEF_ATUAL, QStringLiteral("12"));

    // A service is no stock: the check refuses it and the document stays shown.
    interaction().reset();
    find("MvEstq DO DOCUMENTO", "905");
    noMessages();
    QTest::mouseClick(control<QPushButton>(s, "BTMvESTQ"), Qt::LeftButton);
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_TRUE(interaction().messages[0].text.startsWith(QStringLiteral("EXISTE UMA DIVERGENCIA")));
    // Still "MVESTQ" and not "INICIAR": this is how a refused document can be told from a finished
    // one.
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("MVESTQ"));
    EXPECT_EQ(count("fiscal_arqsf_mvestq", "NR_FISCAL = 905"), 0);
}

// Lists an empty period, clears the choice, lists period 12, marks and unmarks its documents and
// finally books them. The list is the input of the batch, so its contents are checked before the
// apply button is pressed.
TEST_F(BookActionsTest, PeriodListColoursMarksAndTheBatch) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    choose(control<QComboBox>(s, "CMBSEL"), QStringLiteral("MvEstq DO PERIODO"));
    ASSERT_EQ(s.LBLPROCESSO, QStringLiteral("AJUSTAR"));
    // The three seeded periods, the closed ones included.
    ASSERT_EQ(control<QComboBox>(s, "CMBAAMM_SEL")->count(), 3);

    // The second period labelled "2612" has nothing that moves stock.
    pickPeriod(13);
    EXPECT_EQ(control<QLabel>(s, "LBLnAEF")->text(), QStringLiteral("13"));
    ASSERT_FALSE(control<QPushButton>(s, "BTAJUSTARAEF")->isHidden());
    QTest::mouseClick(control<QPushButton>(s, "BTAJUSTARAEF"), Qt::LeftButton);
    EXPECT_EQ(interaction().messageTexts(), QStringList{kNothing});
    // A grid without documents still has its heading row, so 1 means empty.
    EXPECT_EQ(control<FlexGrid>(s, "GRIDAJUSTE")->rows(), 1);
    interaction().reset();

    // "AAMM" clears the choice.
    QTest::mouseClick(control<QLabel>(s, "LBLMAEF"), Qt::LeftButton);
    EXPECT_EQ(control<QLabel>(s, "LBLnAEF")->text(), QString());
    EXPECT_TRUE(control<QPushButton>(s, "BTAJUSTARAEF")->isHidden());

    pickPeriod(12);
    QTest::mouseClick(control<QPushButton>(s, "BTAJUSTARAEF"), Qt::LeftButton);
    noMessages();
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("AJUSTAR AEF"));
    EXPECT_EQ(control<QTabWidget>(s, "TABGERAL")->currentIndex(), 8);
    const FlexGrid& g = *control<FlexGrid>(s, "GRIDAJUSTE");
    // 904 has no period and 906 no live row, so those two are absent as well. The fourth row is
    // the heading.
    ASSERT_EQ(g.rows(), 4) << "900, 901 and 905; 903 moves no stock, 902 is of another period";
    ASSERT_EQ(g.cols(), 24);
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("AJUSTAR"));
    EXPECT_EQ(g.textMatrix(0, 23), QStringLiteral("IDtOFE"));
    EXPECT_EQ(control<QLabel>(s, "LBLITENSELECIONADOS")->text(),
              QStringLiteral("Foram Selecionados 3 Items"));
    // Rows come in the server's order.
    auto rowOf = [&](const char* nr) {
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, 6) == QLatin1String(nr)) return r;
        return -1;
    };
    const int sale = rowOf("900");
    const int entry = rowOf("901");
    ASSERT_GT(sale, 0);
    ASSERT_GT(entry, 0);
    EXPECT_EQ(g.textMatrix(sale, 7), QStringLiteral("000001234"));
    EXPECT_EQ(g.textMatrix(sale, 8), QStringLiteral("10/12/2026"));
    EXPECT_EQ(g.textMatrix(sale, 12), QStringLiteral("MERCADO BOM"));
    // The kind behind the operation: OFE 41 of the sale leads to IDtOFE 1.
    EXPECT_EQ(g.textMatrix(sale, 23), QStringLiteral("1"));
    EXPECT_EQ(g.textMatrix(entry, 1), QStringLiteral("0-DOCUMENTO DE ENTRADA"));
    EXPECT_EQ(g.textMatrix(entry, 12), QStringLiteral("ACME LTDA"));
    // 901 has no row in fiscal_arqlf_nfe_proprio, so it is listed with an empty number instead of
    // being left out.
    EXPECT_EQ(g.textMatrix(entry, 7), QString());
    // Entries are green and sales red. The first, a middle and the last column stand for the whole
    // row.
    for (int c : {0, 11, 23}) {
        EXPECT_EQ(g.cellBackColor(entry, c), QColor(192, 255, 192)) << c;
        EXPECT_EQ(g.cellBackColor(sale, c), QColor(255, 192, 192)) << c;
    }

    EXPECT_FALSE(control<QPushButton>(s, "BTMARCAR")->isHidden());
    // The apply button depends on the marks: hidden while no document is marked, shown once they
    // are, hidden again after unmarking.
    EXPECT_TRUE(control<QPushButton>(s, "BTEFETUARAJUSTE")->isHidden());
    QTest::mouseClick(control<QPushButton>(s, "BTMARCAR"), Qt::LeftButton);
    EXPECT_EQ(control<QPushButton>(s, "BTMARCAR")->text(), QStringLiteral("DESMARCAR TODOS"));
    EXPECT_FALSE(control<QPushButton>(s, "BTEFETUARAJUSTE")->isHidden());
    for (int r = 1; r < g.rows(); ++r) EXPECT_EQ(g.textMatrix(r, 0), QStringLiteral("SIM")) << r;
    QTest::mouseClick(control<QPushButton>(s, "BTMARCAR"), Qt::LeftButton);
    EXPECT_EQ(control<QPushButton>(s, "BTMARCAR")->text(), QStringLiteral("MARCAR TODOS"));
    EXPECT_TRUE(control<QPushButton>(s, "BTEFETUARAJUSTE")->isHidden());
    EXPECT_EQ(g.textMatrix(2, 0), QString());

    // Marks again, since the press before had cleared the rows and hidden the apply button.
    QTest::mouseClick(control<QPushButton>(s, "BTMARCAR"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(s, "BTEFETUARAJUSTE"), Qt::LeftButton);
    noMessages();  // the open period
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));
    // One movement for each of the three listed documents.
    EXPECT_EQ(count("fiscal_arqsf_mvestq", "nAEF = 12"), 3);
    // Each document's booked stock takes its own participant.
    EXPECT_EQ(rows("SELECT COD_PART FROM fiscal_arqsf_estoque_escriturado WHERE COD_ITEM = 'P-002'")
                  .text(0, "COD_PART"),
              QStringLiteral("C-10"));
    // 905 has no items, and 900 and 901 together touch two products, so two rows suffice.
    EXPECT_EQ(count("fiscal_arqsf_estoque_escriturado"), 2);
    // P-001 is on both the sale 900 and the entry 901. The row takes its participant from the
    // document booked first, and as the list comes in the server's order, either code is right.
    const QString firstPart =
        rows("SELECT COD_PART FROM fiscal_arqsf_estoque_escriturado WHERE COD_ITEM = 'P-001'")
            .text(0, "COD_PART");
    EXPECT_TRUE(firstPart == QLatin1String("C-10") || firstPart == QLatin1String("F-77"))
        << firstPart.toStdString();
}

// A rebuild has to undo earlier bookings before it writes new ones, and for that it reads
// IND_LANC_ESTQ on their links. With that value null it must stop before it deletes anything.
TEST_F(BookActionsTest, TheRebuildRefusesBookingsWrittenWithoutTheirRecord) {
    // 900's movement, its bookings' links as a version that did not record what each did.
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    find("MvEstq DO DOCUMENTO", "900");
    QTest::mouseClick(control<QPushButton>(s, "BTMvESTQ"), Qt::LeftButton);
    noMessages();
    // Clears the record on the three links just written and leaves the movement, its lines and the
    // stock as they are.
    sql(QStringLiteral("UPDATE fiscal_arqsf_estoque_escriturado_mvestq SET IND_LANC_ESTQ = NULL"));

    choose(control<QComboBox>(s, "CMBSEL"), QStringLiteral("REFAZER MvEstq DO PERIODO"));
    pickPeriod(12);
    QTest::mouseClick(control<QPushButton>(s, "BTAJUSTARAEF"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(s, "BTMARCAR"), Qt::LeftButton);
    // The check happens at this press: listing and marking the period went through without a
    // message, as the single message expected below shows.
    QTest::mouseClick(control<QPushButton>(s, "BTEFETUARAJUSTE"), Qt::LeftButton);
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(
        interaction().messages[0].text.toStdString(),
        "O ESTOQUE ESCRITURADO TEM LANÇAMENTOS DE MvEstq DESTE PERIODO GRAVADOS SEM O REGISTRO DE COMO "
        "FORAM LANÇADOS (POR UMA VERSÃO ANTERIOR DO SISTEMA OU POR OUTRO APLICATIVO) ,O SISTEMA NÃO PODE "
        "DESFAZE-LOS COM EXATIDÃO E O AJUSTE NÃO FOI EFETUADO. UTILIZE A OPÇÃO MvEstq DO PERIODO");
    EXPECT_EQ(interaction().messages[0].icon, Icon::Exclamation);
    // Unlike a refused single document, a refused batch returns the screen to its start.
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));
    // Nothing was deleted or written again: one movement, its booked stock as it was.
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 1);
    EXPECT_EQ(count("fiscal_arqsf_mvestq_arqpedido"), 3);
    // Still the 5 left by the two bookings of P-001, 10 and 5; undoing or repeating one of them
    // would change it.
    EXPECT_EQ(rows("SELECT QTD_ATUAL FROM fiscal_arqsf_estoque_escriturado WHERE COD_ITEM = 'P-001'")
                  .text(0, "QTD_ATUAL"),
              QStringLiteral("5.0000"));
}

// While another workstation rebuilds period 12 (it holds the period's named lock), "MvEstq" of one
// of its documents and a batch of the period say so and write nothing; the rebuild itself, once the
// other ended, shows its wait window step by step.
TEST_F(BookActionsTest, WhileAnotherStationRebuildsThePeriodItIsNamedAndTheRebuildShowsItsWait) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    auto& t = testDb();
    // The lock is taken on a connection of its own, so that the screen meets it as held by another
    // session, as it would be by another workstation.
    db::Connection other(db::ConnectionSettings{t.server(), t.databaseName(QStringLiteral("VELDRANO")),
                                                t.user(), t.password()});
    // An optional lets the test release the lock halfway by calling reset(). It is declared after
    // the connection and so is destroyed before it, whichever way the test ends.
    std::optional<db::AdvisoryLock> rebuilding;
    // The name comes from the same function the program offers for this lock, so the test cannot
    // drift to another name. It stands for period 12 alone.
    rebuilding.emplace(other, periodRebuildLockName(other, 12));
    // If the lock had not been obtained, the refusals expected below would not come, so the test
    // stops here.
    ASSERT_TRUE(rebuilding->acquired());

    find("MvEstq DO DOCUMENTO", "900");
    noMessages();
    QTest::mouseClick(control<QPushButton>(s, "BTMvESTQ"), Qt::LeftButton);
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(
        interaction().messages[0].text.toStdString(),
        "O PERIODO DE APURAÇÃO DESTE DOCUMENTO ESTÁ SENDO RECALCULADO (AJUSTAR AEF) EM OUTRA ESTAÇÃO ,O "
        "MvEstq NÃO FOI GRAVADO. AGUARDE O TÉRMINO DO AJUSTE E TENTE NOVAMENTE");
    EXPECT_EQ(interaction().messages[0].icon, Icon::Exclamation);
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("MVESTQ"));  // the document stays shown, to press again
    // Refused before the first write: not even the movement's header was stored.
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 0);

    // The complete rebuild of period 12 as a user does it, used once against the held lock and
    // once after its release. It clears the recorded interaction first, so each use is judged by
    // its own messages.
    const auto rebuild = [&] {
        interaction().reset();
        choose(control<QComboBox>(s, "CMBSEL"), QStringLiteral("REFAZER MvEstq DO PERIODO"));
        pickPeriod(12);
        QTest::mouseClick(control<QPushButton>(s, "BTAJUSTARAEF"), Qt::LeftButton);
        // The button keeps its caption from the batch before.
        if (control<QPushButton>(s, "BTMARCAR")->text() != QStringLiteral("MARCAR TODOS"))
            QTest::mouseClick(control<QPushButton>(s, "BTMARCAR"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(s, "BTMARCAR"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(s, "BTEFETUARAJUSTE"), Qt::LeftButton);
    };
    rebuild();
    EXPECT_EQ(
        interaction().messageTexts(),
        QStringList{QStringLiteral("O PERIODO DE APURAÇÃO ESTÁ SENDO RECALCULADO (AJUSTAR AEF) EM OUTRA "
                                   "ESTAÇÃO ,O AJUSTE NÃO FOI EFETUADO. AGUARDE O TÉRMINO DO AJUSTE E "
                                   "TENTE NOVAMENTE")});
    // The refusal comes before the first step of the work, so no wait window was shown.
    EXPECT_TRUE(interaction().waits.empty());
    EXPECT_EQ(count("fiscal_arqsf_mvestq"), 0);

    // Releases the lock while its connection stays open, as when the other workstation finishes
    // its rebuild.
    rebuilding.reset();
    rebuild();
    noMessages();
    // The comparison covers order, text and percentage, so a step that is added, left out or moved
    // makes the test fail.
    const std::vector<std::pair<QString, int>> waits{
        {QStringLiteral("10% - EXCLUINDO OS MvEstq DO PERIODO"), 10},
        {QStringLiteral("40% - GRAVANDO OS MvEstq DOS DOCUMENTOS DO PERIODO"), 40},
        {QStringLiteral("90% - CONCLUINDO O AJUSTE DO PERIODO"), 90}};
    EXPECT_EQ(interaction().waits, waits);
    // No movement existed before, so the deleting step had nothing to remove, and the three are
    // those of 900, 901 and 905.
    EXPECT_EQ(count("fiscal_arqsf_mvestq", "nAEF = 12"), 3);
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));
}

// Every trapped procedure of the screen, and every step of its actions, made to fail, is recorded
// under its own code and name.
TEST_F(BookActionsTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    // Gives CMBSITUACAO_DF an entry, so that its case has something to choose; seed() does not
    // fill this table.
    sql("INSERT INTO fiscalztr_sitdf (IDsitDF, SITUACAO) VALUES (0, '00-DOCUMENTO REGULAR')");
    using S = FISCAL_FRMESCRITA_FISCAL_AJUSTE;
    using Act = std::function<void(S&)>;
    // Returns an action and does not press anything yet. The name is kept as a pointer, which is
    // sound because the callers pass string literals.
    const auto click = [](const char* button) {
        return [button](S& s) { control<QPushButton>(s, button)->click(); };
    };
    // Takes the first entry, or -1 when the combo is empty, and sends activated by hand. The
    // handler therefore runs even if the first entry was already the current one.
    const auto pick = [](S& s, const char* name) {
        QComboBox* box = control<QComboBox>(s, name);
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
        emit box->activated(box->currentIndex());
    };
    // Does nothing because building and showing the screen, which happens before the action,
    // already runs these procedures.
    const Act opening = [](S&) {};
    const Act shown = [this](S&) { find("ESCRITA FISCAL DO DOCUMENTO", "900"); };
    const Act editing = [this](S& s) {
        find("AJUSTAR DOCUMENTO DE SAIDA", "900");
        control<QPushButton>(s, "BTALTERAR")->click();
    };
    // The inner function copies box, a parameter that is gone once the outer one returns, and
    // refers to editing and pick, which live until the test ends.
    const auto edited = [&](const char* box) {
        return [&, box](S& s) {
            editing(s);
            pick(s, box);
        };
    };
    // Joins two actions into one. Both are copied into the result, so temporaries such as
    // click("BtSalvar") may be passed.
    const auto then = [](Act first, Act next) {
        return [first, next](S& s) {
            first(s);
            next(s);
        };
    };
    const Act run = then(shown, click("BTESCRITAFISCAL"));
    // 901 is an entry, which sends the summary through GRAVAR_FISCAL_ARQSF_IMPOSTO_ENTRADA; the
    // sale 900 takes the SAIDA step instead.
    const Act entryRun = [this](S& s) {
        find("ESCRITA FISCAL DO DOCUMENTO", "901", "0-Entrada");
        control<QPushButton>(s, "BTESCRITAFISCAL")->click();
    };
    const Act movement = [this](S& s) {
        find("MvEstq DO DOCUMENTO", "900");
        control<QPushButton>(s, "BTMvESTQ")->click();
    };
    const auto periodList = [this](const char* step) {
        return [this, step](S& s) {
            choose(control<QComboBox>(s, "CMBSEL"), QString::fromUtf8(step));
            pickPeriod(12);
            control<QPushButton>(s, "BTAJUSTARAEF")->click();
        };
    };
    // Captures by reference and is used only while the table below is being built; the action it
    // returns holds its own copies.
    const auto batch = [&](const char* step) {
        return then(periodList(step), [](S& s) {
            control<QPushButton>(s, "BTMARCAR")->click();
            control<QPushButton>(s, "BTEFETUARAJUSTE")->click();
        });
    };
    // The first and third texts are equal except in two cases.
    // GRAVAR_FISCAL_ARQSF_RELNOTA_SPEDF_C170 is recorded with a trailing space, and
    // CARREGAR_GRIDFISCAL_ARQSF_AJUSTE_AEF as CARREGAR_GRIDFISCAL. Both are expected exactly so,
    // and trimming or completing them breaks the case. Some procedures appear twice because two
    // actions reach them, such as GRAVAR_FISCAL_ARQLF from saving and from the book run.
    const std::pair<test::ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0756-00000", "Form_Load"}, opening},
        {{"INICIAR_TELA", "T-0756-00001", "INICIAR_TELA"}, opening},
        {{"IDENTIFICAR_FORMULARIO", "T-0756-00002", "IDENTIFICAR_FORMULARIO"}, opening},
        {{"LIMPAR_CAMPOS", "T-0756-00003", "LIMPAR_CAMPOS"}, opening},
        {{"CARREGAR_COMBO", "T-0756-00004", "CARREGAR_COMBO"}, opening},
        {{"MOSTRAR_OBJETOS", "T-0756-00005", "MOSTRAR_OBJETOS"}, opening},
        {{"MOSTRAR_BOTOES", "T-0756-00006", "MOSTRAR_BOTOES"}, opening},
        {{"CMBSEL_Click", "T-0756-00008", "CMBSEL_Click"}, shown},
        {{"CMBOPCAO_Click", "T-0756-00009", "CMBOPCAO_Click"}, shown},
        {{"TXTNUMERO_KeyPress", "T-0756-00010", "TXTNUMERO_KeyPress"}, shown},
        {{"CONSISTE", "T-0756-00007", "CONSISTE"}, shown},
        {{"MOSTRAR_DADOS", "T-0756-00014", "MOSTRAR_DADOS"}, shown},
        {{"MOSTRAR_RAZAO", "T-0756-00015", "MOSTRAR_RAZAO"}, shown},
        {{"MOSTRAR_DADOS_FISCAIS", "T-0756-00016", "MOSTRAR_DADOS_FISCAIS"}, shown},
        {{"AJUSTAR_GRIDRELNOTA", "T-0756-00017", "AJUSTAR_GRIDRELNOTA"}, shown},
        {{"CARREGAR_GRIDRELNOTA", "T-0756-00018", "CARREGAR_GRIDRELNOTA"}, shown},
        {{"AJUSTAR_GRIDFISCAL", "T-0756-00051", "AJUSTAR_GRIDFISCAL"}, shown},
        {{"CARREGAR_GRIDFISCAL_ARQSF_RELNOTA", "T-0756-00052", "CARREGAR_GRIDFISCAL_ARQSF_RELNOTA"}, shown},
        {{"CMBGRID_Click", "T-0756-00053", "CMBGRID_Click"}, then(shown, [&](S& s) { pick(s, "CMBGRID"); })},
        {{"BTCANCELAR_Click", "T-0756-00011", "BTCANCELAR_Click"}, then(shown, click("BtCancelar"))},
        {{"BtSair_Click", "T-0756-00012", "BtSair_Click"}, click("BtSair")},
        {{"BTALTERAR_Click", "T-0756-00020", "BTALTERAR_Click"}, editing},
        {{"CMBAAMM_Click", "T-0756-00021", "CMBAAMM_Click"}, edited("CMBAAMM")},
        {{"CMBSITUACAO_DF_Click", "T-0756-00022", "CMBSITUACAO_DF_Click"}, edited("CMBSITUACAO_DF")},
        {{"CMBOPERACAO_ESPECIFICA_Click", "T-0756-00023", "CMBOPERACAO_ESPECIFICA_Click"},
         edited("CMBOPERACAO_ESPECIFICA")},
        {{"CMBTIPO_OPFE_Click", "T-0756-00024", "CMBTIPO_OPFE_Click"}, edited("CMBTIPO_OPFE")},
        {{"CMBLDF_Click", "T-0756-00025", "CMBLDF_Click"}, edited("CMBLDF")},
        {{"CARREGAR_IDtTLF", "T-0756-00027", "CARREGAR_IDtTLF"}, edited("CMBLDF")},
        {{"CMBTIPO_TLF_Click", "T-0756-00026", "CMBTIPO_TLF_Click"}, edited("CMBTIPO_TLF")},
        {{"MSKDT_LDF_KeyPress", "T-0756-00028", "MSKDT_LDF_KeyPress"},
         then(editing, [](S& s) { QTest::keyClick(control<MaskedDateBox>(s, "MSKDT_LDF"), Qt::Key_1); })},
        {{"MSKDT_LDF_LostFocus", "T-0756-00029", "MSKDT_LDF_LostFocus"},
         then(editing,
              [](S& s) {
                  // The event is sent directly because real focus changes depend on the window
                  // being active. sendEvent delivers at once and does not take ownership, so an
                  // event on the stack is enough.
                  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                  QApplication::sendEvent(control<MaskedDateBox>(s, "MSKDT_LDF"), &out);
              })},
        {{"BtSalvar_Click", "T-0756-00030", "BtSalvar_Click"}, then(editing, click("BtSalvar"))},
        {{"GRAVAR_FISCAL_ARQLF", "T-0756-00031", "GRAVAR_FISCAL_ARQLF"}, then(editing, click("BtSalvar"))},
        {{"GRAVAR_FISCAL_ARQSF", "T-0756-00019", "GRAVAR_FISCAL_ARQSF"}, then(editing, click("BtSalvar"))},
        {{"BTANULARSEL_Click", "T-0756-00032", "BTANULARSEL_Click"}, then(editing, click("BTANULARSEL"))},
        // The book run: the button and each of its steps.
        {{"BTESCRITAFISCAL_Click", "T-0756-00054", "BTESCRITAFISCAL_Click"}, run},
        {{"GRAVAR_FISCAL_ARQSF", "T-0756-00019", "GRAVAR_FISCAL_ARQSF"}, run},
        {{"GRAVAR_FISCAL_ARQSF_RELNOTA", "T-0756-00049", "GRAVAR_FISCAL_ARQSF_RELNOTA"}, run},
        {{"OBTER_CTA_ANALITICA_CONTABIL", "T-0756-00050", "OBTER_CTA_ANALITICA_CONTABIL"}, run},
        {{"GRAVAR_FISCAL_ARQSF_SPEDF_C100", "T-0756-00057", "GRAVAR_FISCAL_ARQSF_SPEDF_C100"}, run},
        {{"GRAVAR_FISCAL_ARQSF_RELNOTA_SPEDF_C170", "T-0756-00055",
          "GRAVAR_FISCAL_ARQSF_RELNOTA_SPEDF_C170 "},
         run},
        {{"GRAVAR_FISCAL_ARQSF_RELNOTA_SPEDF_C190_C191", "T-0756-00056",
          "GRAVAR_FISCAL_ARQSF_RELNOTA_SPEDF_C190_C191"},
         run},
        {{"GRAVAR_FISCAL_ARQSF_IMPOSTO", "T-0756-00058", "GRAVAR_FISCAL_ARQSF_IMPOSTO"}, run},
        {{"GRAVAR_FISCAL_ARQSF_IMPOSTO_SAIDA", "T-0756-00060", "GRAVAR_FISCAL_ARQSF_IMPOSTO_SAIDA"}, run},
        {{"GRAVAR_FISCAL_ARQSF_IMPOSTO_ENTRADA", "T-0756-00059", "GRAVAR_FISCAL_ARQSF_IMPOSTO_ENTRADA"},
         entryRun},
        {{"GRAVAR_FISCAL_ARQLF", "T-0756-00031", "GRAVAR_FISCAL_ARQLF"}, run},
        // The stock movement of the document shown.
        {{"BTMvESTQ_Click", "T-0756-00038", "BTMvESTQ_Click"}, movement},
        {{"GRAVAR_FISCAL_ARQSF_MVESTQ", "T-0756-00036", "GRAVAR_FISCAL_ARQSF_MVESTQ"}, movement},
        {{"GRAVAR_FISCAL_ARQSF_ESTOQUE_ESCRITURADO", "T-0756-00037",
          "GRAVAR_FISCAL_ARQSF_ESTOQUE_ESCRITURADO"},
         movement},
        // The period choice, its document list and the batch.
        {{"CMBAAMM_SEL_Click", "T-0756-00039", "CMBAAMM_SEL_Click"}, periodList("MvEstq DO PERIODO")},
        {{"BTAJUSTARAEF_Click", "T-0756-00040", "BTAJUSTARAEF_Click"}, periodList("MvEstq DO PERIODO")},
        {{"LBLMAEF_Click", "T-0756-00041", "LBLMAEF_Click"},
         then(periodList("MvEstq DO PERIODO"),
              [](S& s) { QTest::mouseClick(control<QLabel>(s, "LBLMAEF"), Qt::LeftButton); })},
        {{"AJUSTAR_GRIDFISCAL_ARQSF_AJUSTE_AEF", "T-0756-00042", "AJUSTAR_GRIDFISCAL_ARQSF_AJUSTE_AEF"},
         periodList("MvEstq DO PERIODO")},
        {{"CARREGAR_GRIDFISCAL_ARQSF_AJUSTE_AEF", "T-0756-00043", "CARREGAR_GRIDFISCAL"},
         periodList("MvEstq DO PERIODO")},
        {{"COLORIRGRID", "T-0756-00046", "COLORIRGRID"}, periodList("MvEstq DO PERIODO")},
        {{"BTMARCAR_Click", "T-0756-00047", "BTMARCAR_Click"}, batch("MvEstq DO PERIODO")},
        {{"BTEFETUARAJUSTE_Click", "T-0756-00044", "BTEFETUARAJUSTE_Click"}, batch("MvEstq DO PERIODO")},
        {{"GRAVAR_FISCAL_ARQSF_ESTOQUE_ESCRITURADO", "T-0756-00037",
          "GRAVAR_FISCAL_ARQSF_ESTOQUE_ESCRITURADO"},
         batch("MvEstq DO PERIODO")},
        {{"DELETAR_MVESTQ_AEF", "T-0756-00045", "DELETAR_MVESTQ_AEF"}, batch("REFAZER MvEstq DO PERIODO")},
        {{"AJUSTAR_REGRAS_BASICA", "T-0756-00048", "AJUSTAR_REGRAS_BASICA"},
         batch("PADRAO FORNECEDORES DO PERIODO")},
    };
    // The loop renews the screen but does not call seed() again, so a case may meet rows that an
    // earlier one wrote.
    for (const auto& [expected, act] : cases)
        test::expectRecorded(expected, [&] {
            // The screen is built inside the watched function, as the opening cases expect their
            // failure during construction or show. The new screen is complete before the
            // assignment destroys the previous one, so two exist for a moment.
            screen = std::make_unique<S>();
            screen->show();
            act(*screen);
        });
}

}  // namespace
