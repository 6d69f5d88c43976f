/*
 * Drives the fiscal book adjustment screen through its widgets against a test database, then
 * judges each step by the widgets, the recorded messages and the stored rows. The fixture pins the
 * clock, seeds the tables and builds a new screen for each test, so a test can rely on documents
 * 1001 to 1007 being in their seeded state. Most tests enter through find, and the saving ones go
 * on with BTALTERAR and BtSalvar before they query FISCAL_ARQLF and fiscal_arqsf. Two tests call
 * the readers readDocument and readTaxSettings directly instead.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "books/computation/document_reader.h"
#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "books_fixture.h"
#include "common/db/database.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "support/screen_fit.h"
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

// Common head of the validator's titles; a test appends the message's number to it, as in
// kValidation + "119".
const QString kValidation = QStringLiteral("Erro de Validação - Anote o Erro .: ");

// Code tables, parties, settings, three periods (two opened in the same month) and the documents:
// 1001 an own exit with two items, 1002 an own exit without items, 1003 issued by others,
// 1004 reversed, 1005 with totals that differ from its items, 1006 without a live row, 1007 an own
// entry from a supplier's branch.
void seed() {
    // These tables are emptied first because the inserts below use fixed keys, which would collide
    // or pile up when the next test seeds again.
    const QStringList tables = {"fiscalztr_nfe_tpnf",
                                "fiscalztr_tldf",
                                "fiscalztr_tlf_idtipo",
                                "fiscalztr_ofe_idtipo",
                                "fiscalztr_ofe",
                                "fiscalztr_modelodocfiscal",
                                "fiscalztr_sitdf",
                                "fiscalztr_natoperacao",
                                "ztr_status",
                                "fiscalztr_cst_icms",
                                "fiscalztr_sped_tipoitem",
                                "SIS_PRODUTO",
                                "SIS_RS_EMPRESA",
                                "sis_rs_cliente",
                                "SIS_RS_FORNECEDOR",
                                "SIS_RS_IDTIPO",
                                "SIS_RS_IDCADASTRO",
                                "sis_rs_fornecedor_fiscal",
                                "DEREC_RMR",
                                "COMPRA"};
    testDb().truncate(QStringLiteral("VELDRANO"), tables);
    testDb().truncate(QStringLiteral("CONFVEL"),
                      {QStringLiteral("CONFVEL_FISCAL"), QStringLiteral("CONFVEL_FISCAL_SN_TRIBUTOS")});
    // The figures depend on each other. The items of 1001 add up to its header: products 1000 +
    // 234.5 = 1234.5, ICMS 180 + 42.21 = 222.21, and quantities 10.5 + 2 = 12.5. Document 1005
    // breaks that on purpose, with 200 of ICMS in the header against 180 in its only item. Periods
    // 6 and 8 both carry the label 2612, so only their key tells them apart. Changing a value here
    // changes what several tests expect.
    for (const char* s : {
             "INSERT INTO fiscalztr_nfe_tpnf (tpNF, Tipo_NF) VALUES (0, '0-Entrada'), (1, '1-Saida')",
             "INSERT INTO fiscalztr_tldf (TLDF, LDF) VALUES (0, '0-ENTRADA'), (1, '1-SAIDA')",
             "INSERT INTO fiscalztr_tlf_idtipo (IDtTLF, Tipo_TLF, TLDF) VALUES (1, '1-VENDA', 1), (2, "
             "'2-DEVOLUCAO', 1), "
             "(3, '3-COMPRA', 0)",
             "INSERT INTO fiscalztr_ofe_idtipo (IDtOFE, TIPO_OFE) VALUES (1, '1-MERCADORIA'), (90, "
             "'90-SERVICO')",
             "INSERT INTO fiscalztr_ofe (OFE, IDtOFE, OPERACAO_ESPECIFICA) VALUES (10, 1, 'VENDA DE "
             "MERCADORIA'), "
             "(11, 1, 'VENDA DE PRODUCAO'), (20, 90, 'PRESTACAO DE SERVICO')",
             "INSERT INTO fiscalztr_modelodocfiscal (IDmDF, mDF, MODELO_FISCAL) VALUES (55, '55', 'NOTA "
             "FISCAL "
             "ELETRONICA')",
             "INSERT INTO fiscalztr_sitdf (IDsitDF, SITUACAO) VALUES (0, '00-DOCUMENTO REGULAR'), (2, "
             "'02-CANCELADO')",
             "INSERT INTO fiscalztr_natoperacao (NATUREZA_OPERACAO, CNOP) VALUES ('VENDA', 5), ('COMPRA', 1)",
             "INSERT INTO ztr_status (SPS, STATUS) VALUES (300, 'NF EMITIDA'), (806, 'APURACAO ABERTA')",
             "INSERT INTO fiscalztr_cst_icms (IDcstICMS, CST_ICMS) VALUES (1, '00')",
             "INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN) VALUES (1, '00')",
             "INSERT INTO SIS_PRODUTO (CODPROD, IdTITEN) VALUES (100, 1)",
             "INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE'), (4, 'FORNECEDOR'), (10, "
             "'EMPRESA')",
             "INSERT INTO SIS_RS_IDCADASTRO (IDcRS, CADASTRO) VALUES (3, 'MATRIZ'), (4, 'FILIAL')",
             "INSERT INTO SIS_RS_EMPRESA (CRS, IDtRS, IDcRS, RAZAO_SOCIAL) VALUES (1, 10, 3, 'VELDRANO "
             "DEMONSTRACAO "
             "LTDA')",
             "INSERT INTO sis_rs_cliente (CRS, IDtRS, IDcRS, RAZAO_SOCIAL) VALUES (21, 1, 3, 'CLIENTE "
             "EXEMPLO SA')",
             "INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, NOME_FILIAL) VALUES "
             "(31, 4, 3, 'FORNECEDOR SIMPLES LTDA', NULL), (32, 4, 4, 'FORNECEDOR MATRIZ SA', 'FORNECEDOR "
             "FILIAL RS')",
             "INSERT INTO sis_rs_fornecedor_fiscal (cRS, cRT, TFA_SN) VALUES (31, 1, 2), (32, 3, NULL)",
             "INSERT INTO DEREC_RMR (RMR, IDtRMERC) VALUES (777, 8)",
             "INSERT INTO COMPRA (RMR, TE) VALUES (777, 2)",
             "INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (1007, 777)",
             "INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (1001, 555)",
             "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SPS) VALUES (5, '2611', "
             "'2026-11-01', "
             "'2026-11-30', 999), (6, '2612', '2026-12-01', '2026-12-15', 999), (8, '2612', '2026-12-16', "
             "'2026-12-31', 806)",
             "INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, TLDF, OFE, "
             "CFOP, CNOP, "
             "nAEF, IDsitdf, DT_LDF, DT_VDF, dSaiEnt, hSaiEnt, vTotProd, vTotBCICMS, vTotICMS, vTotNF, "
             "SIT_REG) VALUES "
             "(1001, '1', 0, 1, 55, 1, 21, 300, 1, 10, '5102', 5, 6, 0, '2026-12-01', '2031-12-06', "
             "'2026-12-01', "
             "'08:30:00', 1234.5, 1234.5, 222.21, 1234.5, 'E'), "
             "(1002, '1', 0, 1, 55, 1, 21, 300, 1, 10, '5102', 5, 8, 0, NULL, NULL, NULL, NULL, NULL, NULL, "
             "NULL, NULL, "
             "'E'), "
             "(1003, '2', 1, 1, 55, 4, 31, 300, 0, 10, '1102', 1, 8, 0, NULL, NULL, NULL, NULL, NULL, NULL, "
             "NULL, NULL, "
             "'E'), "
             "(1004, '1', 0, 1, 55, 1, 21, 300, 1, 10, '5102', 5, 8, 0, NULL, NULL, NULL, NULL, NULL, NULL, "
             "NULL, NULL, "
             "'Z'), "
             "(1005, '1', 0, 1, 55, 1, 21, 300, 1, 10, '5102', 5, 8, 0, NULL, NULL, NULL, NULL, 1000, 1000, "
             "200, 1000, "
             "'E'), "
             "(1006, '1', 0, 1, 55, 1, 21, 300, 1, 10, '5102', 5, 8, 0, NULL, NULL, NULL, NULL, NULL, NULL, "
             "NULL, NULL, "
             "'F'), "
             "(1007, '3', 0, 0, 55, 4, 32, 300, 0, NULL, '1102', 1, 8, 0, NULL, NULL, NULL, NULL, NULL, "
             "NULL, NULL, "
             "NULL, 'E')",
             // Items of 1001 stored out of order; item 2's CST key and product are missing from their tables.
             "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, cProd, xProd, qCom, "
             "vUnCom, vProd, "
             "vFRETE, cEAN, cEANTrib, IDcstICMS, vBC_ICMS, pICMS, vICMS, vNF) VALUES "
             "(502, 1001, 2, 999, 'P-2', 'PRODUTO DOIS', 10.5, 95.238, 1000, NULL, '7891000100103', NULL, "
             "99, 1000, "
             "18, 180, 1000), "
             "(501, 1001, 1, 100, 'P-1', 'PRODUTO UM', 2, 117.25, 234.5, 0, NULL, '', 1, 234.5, 18, 42.21, "
             "234.5), "
             "(503, 1005, 1, 100, 'P-1', 'PRODUTO UM', 1, 1000, 1000, NULL, NULL, NULL, 1, 1000, 18, 180, "
             "1000)",
         })
        sql(QString::fromUtf8(s));
    // The installation's own regime, 3, which the tests expect on documents the company issued
    // itself.
    testDb().exec(QStringLiteral("CONFVEL"),
                  QStringLiteral("INSERT INTO CONFVEL_FISCAL (cRSS, cRT) VALUES (1, 3)"));
    // Band 2 has a share, while band 0 exists with a Null one; the tax settings test needs both,
    // to tell a Null share from a share that is not touched.
    testDb().exec(
        QStringLiteral("CONFVEL"),
        QStringLiteral("INSERT INTO CONFVEL_FISCAL_SN_TRIBUTOS (TFA_SN, pICMS) VALUES (2, 1.36), (0, NULL)"));
}

// Each test runs on its own instance of this fixture, so a screen, its labels and its edit mode
// never pass from one test to the next.
class AdjustmentScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The save test expects exactly this date and time in DT_EM and HR_EM, so changing the
        // clock here means changing those checks too.
        test::resetBooksFixture(QDate(2026, 12, 2), QDateTime(QDate(2026, 12, 2), QTime(10, 11, 12)));
        seed();
        // Set before the screen is built, since the first test expects this same name in ENTR_FORM
        // once the screen is up.
        state().OUTRO_FORM = QStringLiteral("CONSULTA FISCAL");
        screen = std::make_unique<FISCAL_FRMESCRITA_FISCAL_AJUSTE>();
        screen->show();
    }
    void TearDown() override {
        // The screen is destroyed while the fixed clock still holds, and only then is the clock
        // released.
        screen.reset();
        setClock({});
    }

    // Chooses a step and a direction and types a fiscal number with Enter, as the user does.
    void find(const char* step, const char* number, const char* direction = nullptr) {
        // The step comes before the direction because choosing a step can preselect one: the first
        // test sees "1-Saida" right after "CONSULTAR DOCUMENTO". In the other order the step could
        // overwrite the caller's direction.
        choose(control<QComboBox>(*screen, "CMBSEL"), QString::fromUtf8(step));
        if (direction) choose(control<QComboBox>(*screen, "CMBOPCAO"), QString::fromUtf8(direction));
        // Key clicks add to whatever the box holds, so a second call in the same test relies on
        // the screen having emptied the box after the previous number.
        QTest::keyClicks(control<QLineEdit>(*screen, "TXTNUMERO"), QString::fromLatin1(number));
        QTest::keyClick(control<QLineEdit>(*screen, "TXTNUMERO"), Qt::Key_Return);
    }
    // Sends the focus-out event straight to the widget, so its leave handling runs at once and
    // does not depend on the test window really having the keyboard focus.
    void leave(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    // Needs an editable combo box, since lineEdit() is null on any other. Selecting everything
    // first makes the typed text replace the old one, and typing by keys keeps the box's input
    // limits in force.
    void typeInto(QComboBox* box, const QString& text) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }

    std::unique_ptr<FISCAL_FRMESCRITA_FISCAL_AJUSTE> screen;
};

// Covers the screen before any document is read: its captions, what the choice of a step prepares,
// and which keys the number box accepts.
TEST_F(AdjustmentScreenTest, StartsAtTheStepChoice) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("AJUSTE DA ESCRITA FISCAL"));
    EXPECT_EQ(s.LBLFORMULARIO, QStringLiteral("AJUSTE ESCRITA FISCAL"));
    EXPECT_EQ(state().ENTR_FORM, QStringLiteral("CONSULTA FISCAL"));
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NAO"));
    EXPECT_EQ(s.LBLCFS, QStringLiteral("756"));
    EXPECT_EQ(s.LBLPRC, QStringLiteral("75601"));
    EXPECT_EQ(control<QComboBox>(s, "CMBSEL")->count(), 8);
    EXPECT_EQ(
        s.LBLAJUDA,
        QStringLiteral("SELECIONE A OPÇÃO DE AJUSTE E INFORME O NR DO DOCUMENTO E SIGA NOSSA TELA DE AJUDA"));
    // isHidden tells whether the widget itself was hidden, whatever its parents do. isVisible
    // would also be false for a widget on a tab that is not the current one, so the checks on
    // single widgets use isHidden.
    EXPECT_TRUE(control<QTabWidget>(s, "TABGERAL")->isHidden());
    EXPECT_FALSE(control<QGroupBox>(s, "FRADADOS")->isHidden());

    // Enter in an empty number box does nothing.
    choose(control<QComboBox>(s, "CMBSEL"), QStringLiteral("CONSULTAR DOCUMENTO"));
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INFORMAR"));
    // The direction is already filled in by the step alone, which is why find may be called
    // without one for an exit.
    EXPECT_EQ(control<QComboBox>(s, "CMBOPCAO")->currentText(), QStringLiteral("1-Saida"));
    EXPECT_EQ(s.labels().LBLtpNF, QStringLiteral("1"));
    QTest::keyClick(control<QLineEdit>(s, "TXTNUMERO"), Qt::Key_Return);
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INFORMAR"));
    EXPECT_TRUE(interaction().messages.empty());
    // Only digits are typed.
    QTest::keyClicks(control<QLineEdit>(s, "TXTNUMERO"), QStringLiteral("1a0.0,7"));
    EXPECT_EQ(control<QLineEdit>(s, "TXTNUMERO")->text(), QStringLiteral("1007"));

    // The period steps take a period instead of a number.
    choose(control<QComboBox>(s, "CMBSEL"), QStringLiteral("MvEstq DO PERIODO"));
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("AJUSTAR"));
    EXPECT_FALSE(control<QGroupBox>(s, "FRAAEF")->isHidden());
    EXPECT_TRUE(control<QGroupBox>(s, "FRAPESQUISA")->isHidden());
    // Fatal on a mismatch, because the next check reads the third entry. The three entries are the
    // seeded periods 5, 6 and 8.
    ASSERT_EQ(control<QComboBox>(s, "CMBAAMM_SEL")->count(), 3);
    // Periods 6 and 8 have the same text, so the key stored with the entry is compared instead of
    // the label.
    EXPECT_EQ(control<QComboBox>(s, "CMBAAMM_SEL")->itemData(2).toLongLong(), 8)
        << "each label keeps its own period";
}

// Each refusal must give one message, store nothing and leave the screen ready for another number.
// The cases run one after the other on the same screen, so every case after the first also proves
// that the screen recovered from the refusal before it.
TEST_F(AdjustmentScreenTest, RefusedDocumentsShowTheValidatorsMessages) {
    struct Case {
        const char* number;
        const char* direction;
        const char* text;
        QString title;
    };
    // Each document fails for one reason. 1003 has IDF_EM 1, so it was issued by others. 1004 is
    // marked 'Z', and its message ends with the text of status 300. 1005 has 180 in its items
    // against 200 in its header. 1001 is sound but is an exit (tpNF 1), so a search among the
    // entries does not find it. Only the reversal comes without a title.
    const Case cases[] = {
        {"1003", "1-Saida",
         "Esta Prenota  (NR_FISCAL).: 1003  Refere se a NF de Emissão Terceiro,Por Favor Utilize a Opção "
         "Correta  de "
         "Seleção de Dados ",
         kValidation + "120"},
        {"1004", "1-Saida",
         "ESTA PRENOTA FISCAL FOI ESTORNADA ,POR FAVOR VERIFIQUE O STATUS DO PROCESSO => NF EMITIDA",
         QString()},
        {"1005", "1-Saida",
         "O Valor Total do ICMS, Obtido nos Registro Relnota .: 180  E diferente do Valor Obtido do Registro "
         "LF  .: "
         "200   Portanto o Registro de LF Não esta de Acordo com os Detalhes da Nota",
         kValidation + "136"},
        {"1001", "0-Entrada",
         "Não Foi Localizado a Prenota Fiscal  (NR_FISCAL) ,Por Favor Verifique se o Numero Digitado Esta "
         "Correto ",
         kValidation + "119"},
    };
    for (const Case& c : cases) {
        // Clears the messages of the previous case, so that the count below is about this one
        // alone.
        interaction().reset();
        find("AJUSTAR DOCUMENTO DE SAIDA", c.number, c.direction);
        // Stops the test when there is no message, since the next lines index the first one.
        ASSERT_EQ(interaction().messages.size(), 1u) << c.number;
        EXPECT_EQ(interaction().messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(interaction().messages[0].title, c.title);
        EXPECT_EQ(state().FLAG_VER, QStringLiteral("VER"));
        EXPECT_EQ(control<QLineEdit>(*screen, "TXTNUMERO")->text(), QString())
            << "the box is emptied for another number";
        EXPECT_TRUE(control<QTabWidget>(*screen, "TABGERAL")->isHidden());
        EXPECT_FALSE(control<QGroupBox>(*screen, "FRAPESQUISA")->isHidden());
        // fiscal_arqsf holds the headers that a save writes, so an empty table shows that the
        // refusal came before any write.
        EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM fiscal_arqsf")).empty());
    }
}

// Guards against a number being shortened or wrapped to fit an integer type, which would open
// another document than the one typed.
TEST_F(AdjustmentScreenTest, ANumberTooLongIsUnknownAndNeverCut) {
    // A document whose number is the first nine digits of the numbers typed below.
    sql(QStringLiteral(
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, TLDF, OFE, "
        "CFOP, CNOP, nAEF, IDsitdf, SIT_REG) VALUES (123456789, '1', 0, 1, 55, 1, 21, 300, 1, 10, "
        "'5102', 5, 8, 0, 'E')"));
    // The first number fits in 64 bits but not in 32, and the second, with 25 digits, fits in
    // neither. Cut to nine digits, both would become 123456789 and find the document inserted
    // above.
    for (const char* number : {"123456789012", "1234567890123456789012345"}) {
        interaction().reset();
        find("AJUSTAR DOCUMENTO DE SAIDA", number);
        ASSERT_EQ(interaction().messages.size(), 1u) << number;
        EXPECT_EQ(interaction().messages[0].text,
                  QStringLiteral(
                      "Não Foi Localizado a Prenota Fiscal  (NR_FISCAL) ,Por Favor Verifique se o Numero "
                      "Digitado Esta Correto "));
        EXPECT_EQ(interaction().messages[0].title, kValidation + "119");
        EXPECT_EQ(state().FLAG_VER, QStringLiteral("VER"));
        EXPECT_TRUE(control<QTabWidget>(*screen, "TABGERAL")->isHidden()) << "no document is shown";
        // The label is checked although its tab is hidden, because a document loaded by mistake
        // would leave its number there.
        EXPECT_NE(control<QLabel>(*screen, "LBLNR_FISCAL")->text(), QStringLiteral("123456789"));
        EXPECT_EQ(control<QLineEdit>(*screen, "TXTNUMERO")->text(), QString());
        EXPECT_FALSE(control<QPushButton>(*screen, "BTESCRITAFISCAL")->isVisible());
    }
}

// Loading a document must not make the window grow, and no text may be cut. The sizes are measured
// after events are processed, with 1001 shown because it has two items and a long set of values.
TEST_F(AdjustmentScreenTest, FitsItsSizeWithADocumentShown) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    const QSize fullSize(800, 600);  // with its frame
    EXPECT_EQ(vel::test::assumedFrameGeometry(&s).size(), fullSize);
    find("AJUSTAR DOCUMENTO DE SAIDA", "1001");
    ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('|').toStdString();
    // Layout changes are posted as events; without this call the sizes read next could be those
    // from before the document was shown.
    QApplication::processEvents();
    EXPECT_EQ(vel::test::assumedFrameGeometry(&s).size(), fullSize);
    // A window cannot be laid out smaller than its minimum hint without squeezing its contents, so
    // the hint itself has to stay within 800 by 600.
    EXPECT_LE(s.minimumSizeHint().width(), fullSize.width());
    EXPECT_LE(s.minimumSizeHint().height(), fullSize.height());
    // The grid stays inside the window; its cells show their whole text (quantities were cut to
    // "100.0..." before).
    auto* tabs = control<QTabWidget>(s, "TABGERAL");
    // The grid is measured with its tab in front, since a page that is not current may not have
    // received its final geometry yet.
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    auto* g = control<FlexGrid>(s, "GRIDRELNOTA");
    // Maps the grid's right edge into window coordinates. Comparing the grid's width alone would
    // miss the offset of the tab and the frames around it.
    EXPECT_LE(g->mapTo(&s, QPoint(g->width(), 0)).x(), fullSize.width());
    // A view leaves a margin on each side of a cell's text and elides what does not fit between.
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    // Starts at 1 because row 0 holds the headings, which serve below only to name the column in a
    // failure message.
    for (int r = 1; r < g->rows(); ++r)
        for (int c = 0; c < g->cols(); ++c) {
            const QString text = g->textMatrix(r, c);
            // The text's width and both margins must fit in the column: with a style margin of 2,
            // a text 40 pixels wide needs 40 + 2 * (2 + 1) = 46.
            EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(text) + margins)
                << g->textMatrix(0, c).toStdString() << ": " << text.toStdString();
        }
    // A quantity as the workstation writes a stored number, in the form of the items' total.
    EXPECT_EQ(g->textMatrix(2, 4), QStringLiteral("10,5")) << "a quantity, as stored";
    // Every tab the document shows fits, values and cells whole.
    for (int t = 0; t < tabs->count(); ++t) {
        // A hidden tab cannot be reached by the user, so its layout is left out; the next test
        // shows that tab 8 is such a tab for this document.
        if (!tabs->isTabVisible(t)) continue;
        tabs->setCurrentIndex(t);
        QApplication::processEvents();
        vel::test::expectFitsScreen(&s,
                                    QStringLiteral("the adjustment screen on its tab ") + tabs->tabText(t));
    }
}

// Compares nearly everything the screen shows for 1001 with the seeded row. Three groups are
// checked: labels, combo boxes with the keys behind them, and the cells of the item grid.
TEST_F(AdjustmentScreenTest, ShowsTheDocumentInItsDisplayFormats) {
    // Set before the document is read, so that its values are formatted under this locale. The
    // labels are still expected with a decimal comma (1.234,50), while the grid's amounts are
    // expected with a point (234.50).
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // a point workstation
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    find("AJUSTAR DOCUMENTO DE SAIDA", "1001");
    ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('|').toStdString();
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("SEL"));
    // Reading a document brings the screen to its second tab without a click.
    EXPECT_EQ(control<QTabWidget>(s, "TABGERAL")->currentIndex(), 1);
    EXPECT_FALSE(control<QTabWidget>(s, "TABGERAL")->isTabVisible(8));
    EXPECT_TRUE(control<QTabWidget>(s, "TABGERAL")->isTabVisible(7));
    EXPECT_TRUE(control<QGroupBox>(s, "FRAOPCAO")->isHidden());
    // A document just read can be altered but is not being altered yet: BTALTERAR is offered, and
    // the save test shows BtSalvar once it has been clicked.
    EXPECT_FALSE(control<QPushButton>(s, "BTALTERAR")->isHidden());
    EXPECT_TRUE(control<QPushButton>(s, "BTMvESTQ")->isHidden());
    EXPECT_TRUE(control<QPushButton>(s, "BTESCRITAFISCAL")->isHidden());

    // Not all empty values look alike. The seed gives no freight, insurance or IPI total and these
    // show 0,00, while vTotDESC and vTotOUTROS stay blank. LBLIDtTLF is blank because no
    // fiscal_arqsf row exists before the first save. LBLITEM counts the two items, and LBLQTDEITEM
    // adds their quantities, 2 + 10.5.
    const std::pair<QLabel*, const char*> shown[] = {
        {control<QLabel>(s, "LBLNR_FISCAL"), "1001"},
        {control<QLabel>(s, "LBLSERIE"), "1"},
        {control<QLabel>(s, "LBLNUM_DOC"), ""},
        {control<QLabel>(s, "LBLDT_DOC"), ""},
        {control<QLabel>(s, "LBLTIPO_NF"), "1-Saida"},
        {control<QLabel>(s, "LBLMPROTOCOLO"), "RMX"},
        {control<QLabel>(s, "LBLPROTOCOLO"), "555"},
        {control<QLabel>(s, "LBLvTotPROD"), "1.234,5000"},
        {control<QLabel>(s, "LBLvTotNF"), "1.234,50"},
        {control<QLabel>(s, "LBLvTotBCICMS"), "1.234,50"},
        {control<QLabel>(s, "LBLvTotICMS"), "222,21"},
        {control<QLabel>(s, "LBLvTotFrete"), "0,00"},
        {control<QLabel>(s, "LBLvTotSeguro"), "0,00"},
        {control<QLabel>(s, "LBLvTotIPI"), "0,00"},
        {control<QLabel>(s, "LBLvTotBCIST"), "0,00"},
        {control<QLabel>(s, "LBLvTotIST"), "0,00"},
        {control<QLabel>(s, "LBLvTotDESC"), ""},
        {control<QLabel>(s, "LBLvTotOUTROS"), ""},
        {control<QLabel>(s, "LBLIDENTIFICA_EMITENTE"), "0- Emissão própria"},
        {control<QLabel>(s, "LBLIDtTLF"), ""},
        {control<QLabel>(s, "LBLIDmDF"), "55"},
        {control<QLabel>(s, "LBLModDocFiscal"), "NOTA FISCAL ELETRONICA"},
        {control<QLabel>(s, "LBLCNOP"), "5"},
        {control<QLabel>(s, "LBLnAEF"), "6"},
        {control<QLabel>(s, "LBLDT_VDF"), "06/12/2031"},
        {control<QLabel>(s, "LBLdSaiEnt"), "01/12/2026"},
        {control<QLabel>(s, "LBLhSaiEnt"), "08:30:00"},
        {control<QLabel>(s, "LBLSTATUSVELDRANO"), "NF EMITIDA"},
        {control<QLabel>(s, "LBLTIPO_RS_EMIT"), "EMPRESA"},
        {control<QLabel>(s, "LBLEMITENTE"), "VELDRANO DEMONSTRACAO LTDA"},
        {control<QLabel>(s, "LBLTIPO_RS_DEST"), "CLIENTE"},
        {control<QLabel>(s, "LBLDESTINATARIO"), "CLIENTE EXEMPLO SA"},
        {control<QLabel>(s, "LBLITEM"), "2"},
        {control<QLabel>(s, "LBLQTDEITEM"), "12,5"},
    };
    for (const auto& [label, text] : shown)
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << label->objectName().toStdString();
    // The situation's key is 0, which is a real code here: it has to show its text and not be
    // taken for a missing value.
    const std::pair<QComboBox*, const char*> boxes[] = {
        {control<QComboBox>(s, "CMBLDF"), "1-SAIDA"},
        {control<QComboBox>(s, "CMBOPERACAO_ESPECIFICA"), "VENDA DE MERCADORIA"},
        {control<QComboBox>(s, "CMBTIPO_OPFE"), "1-MERCADORIA"},
        {control<QComboBox>(s, "CMBSITUACAO_DF"), "00-DOCUMENTO REGULAR"},
        {control<QComboBox>(s, "CMBNATUREZAOP"), "VENDA"},
        {control<QComboBox>(s, "CMBAAMM"), "2612"},
        {control<QComboBox>(s, "CMBCFOP"), "5102"},
        {control<QComboBox>(s, "CMBGRID"), "Normal"},
    };
    for (const auto& [box, text] : boxes)
        EXPECT_EQ(box->currentText(), QString::fromUtf8(text)) << box->objectName().toStdString();
    // The text check above would pass for period 8 as well, since both are labelled 2612; only the
    // key proves that the right entry is selected.
    EXPECT_EQ(control<QComboBox>(s, "CMBAAMM")->currentData().toLongLong(), 6)
        << "the document's own period among those labelled 2612";
    EXPECT_EQ(control<MaskedDateBox>(s, "MSKDT_LDF")->text(), QStringLiteral("01/12/2026"));
    // This is period 8, the one seeded with status 806, and not the document's own period 6 that
    // LBLnAEF shows.
    EXPECT_EQ(s.labels().LBLnAEF_ATUAL, QStringLiteral("8"));
    EXPECT_EQ(s.labels().LBLtpNF, QStringLiteral("1"));
    EXPECT_EQ(s.labels().LBLIDF_EM, QStringLiteral("0"));
    EXPECT_EQ(s.labels().LBLTLDF, QStringLiteral("1"));
    EXPECT_EQ(s.labels().LBLOFE, QStringLiteral("10"));
    EXPECT_EQ(s.labels().LBLIDtOFE, QStringLiteral("1"));
    EXPECT_EQ(s.labels().LBLCFOP, QStringLiteral("5102"));
    EXPECT_EQ(s.labels().LBLcRT, QStringLiteral("3")) << "an own document takes the installation's regime";

    // The items, in item order, with their cell rules.
    const FlexGrid& g = *control<FlexGrid>(s, "GRIDRELNOTA");
    // One heading row and two items. Both sizes are fatal on a mismatch because the cells below
    // are read by position, up to column 135.
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 136);
    // Item 1 comes first although item 2 was inserted before it; column 130 shows its key, 501.
    // For item 1 a Null cEAN reads SEM GTIN and a freight of 0 reads 0.00, while the Null freight
    // of item 2 stays blank. Item 2 also points to CST key 99, which has no row: column 36 keeps
    // the key and column 35, its text, is blank. Unit prices are padded to four decimals, so
    // 95.238 reads 95.2380.
    const std::tuple<int, int, const char*> cells[] = {
        {1, 0, "1"},        {1, 1, "P-1"},       {1, 4, "2"},
        {1, 9, "117.2500"}, {1, 11, "234.50"},   {1, 14, "0.00"},
        {1, 21, "00"},      {1, 26, "SEM GTIN"}, {1, 27, ""},
        {1, 35, "00"},      {1, 36, "1"},        {1, 40, "18.00"},
        {1, 41, "42.21"},   {1, 130, "501"},     {1, 132, ""},
        {2, 0, "2"},        {2, 10, ""},         {2, 9, "95.2380"},
        {2, 14, ""},        {2, 21, ""},         {2, 26, "7891000100103"},
        {2, 35, ""},        {2, 36, "99"},       {2, 11, "1000.00"},
        {2, 135, ""},
    };
    for (const auto& [r, c, text] : cells)
        EXPECT_EQ(g.textMatrix(r, c), QString::fromUtf8(text)) << r << "," << c;
    // The default locale belongs to the whole process, so it is set back for the tests that run
    // after this one.
    QLocale::setDefault(QLocale::c());
}

// On an entry the parties change sides: the supplier stands as the issuer and the company as the
// recipient, even though the company issued the document itself (IDF_EM 0).
TEST_F(AdjustmentScreenTest, AnOwnEntryShowsTheSupplierBranchAndTheReceipt) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    // The direction has to be given here, because this step preselects "1-Saida" and 1007 is an
    // entry.
    find("CONSULTAR DOCUMENTO", "1007", "0-Entrada");
    ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('|').toStdString();
    EXPECT_EQ(control<QLabel>(s, "LBLTIPO_RS_EMIT")->text(), QStringLiteral("FORNECEDOR"));
    // Supplier 32 is registered as a branch (IDcRS 4) with a NOME_FILIAL, and that name is shown
    // in place of its RAZAO_SOCIAL, "FORNECEDOR MATRIZ SA".
    EXPECT_EQ(control<QLabel>(s, "LBLEMITENTE")->text(), QStringLiteral("FORNECEDOR FILIAL RS"));
    EXPECT_EQ(control<QLabel>(s, "LBLTIPO_RS_DEST")->text(), QStringLiteral("EMPRESA"));
    EXPECT_EQ(control<QLabel>(s, "LBLDESTINATARIO")->text(), QStringLiteral("VELDRANO DEMONSTRACAO LTDA"));
    EXPECT_EQ(control<QLabel>(s, "LBLMPROTOCOLO")->text(), QStringLiteral("RMR"));
    // The receipt is reached through fiscal_arqlf_arqentrada, which ties 1007 to 777. The two
    // labels checked next hold what the seed stored for receipt 777 in DEREC_RMR and COMPRA.
    EXPECT_EQ(control<QLabel>(s, "LBLPROTOCOLO")->text(), QStringLiteral("777"));
    EXPECT_EQ(s.labels().LBLIDtRMERC, QStringLiteral("8"));
    EXPECT_EQ(s.labels().LBLTE, QStringLiteral("2"));
    // OFE is Null on this document, so both the key and the operation's text must be blank and not
    // fall back on the first entry of the list.
    EXPECT_EQ(s.labels().LBLOFE, QString());
    EXPECT_EQ(control<QComboBox>(s, "CMBOPERACAO_ESPECIFICA")->currentText(), QString());
    EXPECT_EQ(control<QLabel>(s, "LBLQTDEITEM")->text(), QStringLiteral("0"))
        << "no items: no quantity of an earlier document";
    // Step 1247 only shows: "&Cancelar" is the one action.
    EXPECT_TRUE(control<QPushButton>(s, "BTALTERAR")->isHidden());
    EXPECT_TRUE(control<QPushButton>(s, "BtSalvar")->isHidden());
    EXPECT_FALSE(control<QPushButton>(s, "BtCancelar")->isHidden());
}

// Calls the reader without going through the widgets, to pin the types and the Null handling that
// the screen's texts would hide.
TEST_F(AdjustmentScreenTest, TheReaderAnswersATypedRecordOrTheRefusal) {
    db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    const Outcome<DocumentRecord> d = readDocument(veldrano.connection(), 1001);
    // Fatal on failure, because the lines below reach into the record, which is there only when
    // the outcome is ok.
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d->NR_FISCAL, 1001);
    EXPECT_EQ(d->nAEF, 6);
    EXPECT_EQ(d->cRS, 21);
    EXPECT_EQ(d->vTotNF, Decimal::parse(QStringLiteral("1234.5")));
    // A Null total arrives as an empty optional and not as zero, so callers can tell a missing
    // discount from a discount of 0.
    EXPECT_FALSE(d->vTotDESC.has_value());
    EXPECT_EQ(d->DT_VDF, QDate(2031, 12, 6));
    EXPECT_EQ(d->RMX, QStringLiteral("555"));
    // No live row (1006 is kept as 'F'), or no row at all: the refusal its writers show.
    for (qint64 nr : {qint64(1006), qint64(9999999999)}) {
        // The second number is above the 32-bit range, so the lookup also has to carry it at full
        // width. Both numbers must give the same refusal, whether the row is not live or does not
        // exist.
        const Outcome<DocumentRecord> none = readDocument(veldrano.connection(), nr);
        ASSERT_FALSE(none.ok()) << nr;
        EXPECT_EQ(none.refusal(), noLiveDocument()) << nr;
    }
}

// Checks which settings are returned and, just as much, which are not: an empty optional tells the
// caller to leave its label as it is, so it must differ from a returned empty or zero text.
TEST_F(AdjustmentScreenTest, TaxSettingsOfADocumentOfOthers) {
    // Issued by others: the supplier's regime and, outside the normal regime, its band's ICMS share.
    // "kept" is a label the view leaves as it was.
    struct Case {
        qint64 crs;
        const char* heldRt;
        const char* rt;
        const char* sn;
    };
    // Supplier 31 has regime 1 and band 2, whose 1.36 comes back as "1,36". Supplier 32 has regime
    // 3, so no share is returned. Party 40 has no fiscal row, so the regime already held decides:
    // with none held, band 0 is used and its Null share reads "0"; with 3 held, nothing is
    // returned.
    const Case cases[] = {
        {31, "", "1", "1,36"},      // Simples Nacional, band 2
        {32, "", "3", "kept"},      // normal regime: the share is not touched
        {40, "", "kept", "0"},      // no fiscal row, no regime: band 0, whose share is Null
        {40, "3", "kept", "kept"},  // no fiscal row, and the regime held is the normal one
    };
    db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::Handle confvel = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
    for (const Case& c : cases) {
        const TaxSettings t = readTaxSettings(veldrano.connection(), confvel.connection(),
                                              {.IDF_EM = QStringLiteral("1"),
                                               .cRS = c.crs,
                                               .installation = 1,
                                               .currentCRT = QString::fromLatin1(c.heldRt)});
        // value_or turns an empty optional into the word "kept", so one comparison covers both a
        // returned value and none.
        EXPECT_EQ(t.cRT.value_or(QStringLiteral("kept")), QString::fromLatin1(c.rt)) << c.crs;
        EXPECT_EQ(t.pSN.value_or(QStringLiteral("kept")), QString::fromUtf8(c.sn)) << c.crs;
    }
    // An own document takes the installation's regime and never a share.
    const TaxSettings own = readTaxSettings(
        veldrano.connection(), confvel.connection(),
        {.IDF_EM = QStringLiteral("0"), .cRS = std::nullopt, .installation = 1, .currentCRT = {}});
    // The fallback is an empty text, so a regime that was not returned fails here and cannot pass
    // for "3".
    EXPECT_EQ(own.cRT.value_or(QString()), QStringLiteral("3"));
    EXPECT_FALSE(own.pSN.has_value());
}

// Saves the same document twice. The first save has to insert the header row and the second has to
// change it, while book fields left empty on the screen keep their stored values.
TEST_F(AdjustmentScreenTest, SavesTheNonEmptyBookFieldsAndTheHeaderInOneGo) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    find("AJUSTAR DOCUMENTO DE SAIDA", "1001");
    // Editing starts only here: this click is what puts the screen in its ALTERAR step and brings
    // up BtSalvar.
    QTest::mouseClick(control<QPushButton>(s, "BTALTERAR"), Qt::LeftButton);
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("ALTERAR"));
    ASSERT_FALSE(control<QPushButton>(s, "BtSalvar")->isHidden());

    // The second of two periods labelled "2612".
    const int second = control<QComboBox>(s, "CMBAAMM")->findData(8);
    // findData answers -1 when no entry carries the key, and selecting -1 would clear the box
    // without an error.
    ASSERT_GE(second, 0);
    control<QComboBox>(s, "CMBAAMM")->setCurrentIndex(second);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. The test
    // emits it so that the screen reacts and LBLnAEF follows the selection.
    emit control<QComboBox>(s, "CMBAAMM")->activated(second);
    EXPECT_EQ(control<QLabel>(s, "LBLnAEF")->text(), QStringLiteral("8"));
    // Typed with a point but expected in the column as 5405, without it.
    typeInto(control<QComboBox>(s, "CMBCFOP"), QStringLiteral("5.405"));
    choose(control<QComboBox>(s, "CMBLDF"), QStringLiteral("1-SAIDA"));
    // Of the three seeded subtypes, two belong to TLDF 1; "3-COMPRA" belongs to TLDF 0 and must
    // not be offered.
    EXPECT_EQ(control<QComboBox>(s, "CMBTIPO_TLF")->count(), 2) << "the subtypes of the entry type";
    EXPECT_EQ(control<QComboBox>(s, "CMBTIPO_TLF")->currentText(), QString());
    choose(control<QComboBox>(s, "CMBTIPO_TLF"), QStringLiteral("1-VENDA"));
    EXPECT_EQ(control<QLabel>(s, "LBLIDtTLF")->text(), QStringLiteral("1"));
    choose(control<QComboBox>(s, "CMBTIPO_OPFE"), QStringLiteral("1-MERCADORIA"));
    choose(control<QComboBox>(s, "CMBOPERACAO_ESPECIFICA"), QStringLiteral("VENDA DE PRODUCAO"));
    EXPECT_EQ(s.labels().LBLOFE, QStringLiteral("11"));
    control<MaskedDateBox>(s, "MSKDT_LDF")->selectAll();
    // Only digits are typed, and the box's mask supplies the separators: this is 10/12/2026.
    QTest::keyClicks(control<MaskedDateBox>(s, "MSKDT_LDF"), QStringLiteral("10122026"));
    // The due date is checked right after this call, because leaving the box is what makes the
    // screen work it out.
    leave(control<MaskedDateBox>(s, "MSKDT_LDF"));
    // 1830 days after 2026-12-10 is 2031-12-14: five years with one leap day make 1826 days, and
    // four more remain. The screen shows it in ISO form now, but as 14/12/2031 once the document
    // is read again.
    const QString due = QDate(2026, 12, 10).addDays(1830).toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(control<QLabel>(s, "LBLDT_VDF")->text(), due);
    const QString key = QStringLiteral("35261211222333000181550010000010011000010010");
    control<QLineEdit>(s, "TXTCHAVE")->setText(key);
    QTest::mouseClick(control<QPushButton>(s, "BtSalvar"), Qt::LeftButton);
    ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('|').toStdString();
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));

    db::RecordSet d = rows(QStringLiteral("SELECT * FROM FISCAL_ARQLF WHERE NR_FISCAL = 1001"));
    EXPECT_EQ(d.integer(0, QStringLiteral("nAEF")), 8);
    EXPECT_EQ(d.text(0, QStringLiteral("CFOP")), QStringLiteral("5405"));
    // The column takes whole numbers and 12.5 is rounded up; cutting off the fraction would have
    // given 12.
    EXPECT_EQ(d.integer(0, QStringLiteral("QTD_IPRNF")), 13) << "12,5 as a whole number";
    EXPECT_EQ(d.integer(0, QStringLiteral("TLDF")), 1);
    EXPECT_EQ(d.integer(0, QStringLiteral("OFE")), 11);
    // The situation was not touched, and its code 0 has to survive the save as a value and not be
    // dropped as empty.
    EXPECT_EQ(d.integer(0, QStringLiteral("IDsitdf")), 0);
    EXPECT_EQ(d.integer(0, QStringLiteral("CNOP")), 5);
    EXPECT_EQ(d.text(0, QStringLiteral("DT_LDF")), QStringLiteral("2026-12-10"));
    EXPECT_EQ(d.text(0, QStringLiteral("DT_VDF")), due);
    db::RecordSet h = rows(QStringLiteral("SELECT * FROM fiscal_arqsf"));
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h.integer(0, QStringLiteral("NR_FISCAL")), 1001);
    EXPECT_EQ(h.integer(0, QStringLiteral("IDtTLF")), 1);
    // Blank labels are stored as Null and not as an empty text, and the same goes for the date
    // below.
    EXPECT_TRUE(h.isNull(0, QStringLiteral("NUM_DOC")));
    EXPECT_TRUE(h.isNull(0, QStringLiteral("DT_DOC")));
    EXPECT_EQ(h.text(0, QStringLiteral("CHV_NFE")), key);
    EXPECT_EQ(h.integer(0, QStringLiteral("IDtAFI")), 2) << "an own exit is booked as an exit";
    EXPECT_EQ(h.integer(0, QStringLiteral("CUS")), 7);
    // Both stamps come from the clock that SetUp fixed, which makes them exact values to compare
    // with.
    EXPECT_EQ(h.text(0, QStringLiteral("DT_EM")), QStringLiteral("2026-12-02"));
    EXPECT_EQ(h.text(0, QStringLiteral("HR_EM")), QStringLiteral("10:11:12"));

    // The second save: the due date comes back as the screen shows it (dd/mm/yyyy), an emptied
    // book date leaves its column alone, and the header changes only its subtype.
    test::setWorkingDate(QDate(2026, 12, 3), QDateTime(QDate(2026, 12, 3), QTime(16, 0, 0)));
    find("AJUSTAR DOCUMENTO DE SAIDA", "1001");
    ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('|').toStdString();
    // The first save moved the document from period 6 to period 8, and reading it again has to
    // select the new one.
    EXPECT_EQ(control<QComboBox>(s, "CMBAAMM")->currentData().toLongLong(), 8);
    EXPECT_EQ(control<QLabel>(s, "LBLDT_VDF")->text(),
              QDate(2026, 12, 10).addDays(1830).toString(QStringLiteral("dd/MM/yyyy")));
    QTest::mouseClick(control<QPushButton>(s, "BTALTERAR"), Qt::LeftButton);
    // The entry type is not chosen again here: reading the document must already have filled the
    // subtypes that belong to it.
    choose(control<QComboBox>(s, "CMBTIPO_TLF"), QStringLiteral("2-DEVOLUCAO"));
    control<MaskedDateBox>(s, "MSKDT_LDF")->clear();
    QTest::mouseClick(control<QPushButton>(s, "BtSalvar"), Qt::LeftButton);
    ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('|').toStdString();
    d = rows(QStringLiteral("SELECT * FROM FISCAL_ARQLF WHERE NR_FISCAL = 1001"));
    EXPECT_EQ(d.text(0, QStringLiteral("DT_LDF")), QStringLiteral("2026-12-10"));
    // The screen now holds the due date as dd/mm/yyyy, so an unchanged ISO value in the column
    // proves that the save reads that form as well.
    EXPECT_EQ(d.text(0, QStringLiteral("DT_VDF")), due);
    EXPECT_EQ(d.integer(0, QStringLiteral("nAEF")), 8);
    h = rows(QStringLiteral("SELECT * FROM fiscal_arqsf"));
    // Still one row, so the second save changed the existing header and did not insert another
    // beside it.
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h.integer(0, QStringLiteral("IDtTLF")), 2);
    EXPECT_EQ(h.text(0, QStringLiteral("CHV_NFE")), key);
    EXPECT_EQ(h.integer(0, QStringLiteral("IDtAFI")), 2);
    EXPECT_EQ(h.text(0, QStringLiteral("DT_EM")), QStringLiteral("2026-12-02"));
    EXPECT_EQ(h.text(0, QStringLiteral("HR_EM")), QStringLiteral("10:11:12"));
}

// Reads three documents in a row, each with less data than the one before, so a label that is not
// cleared would still show the earlier document's value.
TEST_F(AdjustmentScreenTest, NothingCarriesOverAndADocumentWithoutALiveRowIsNotSaved) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    find("AJUSTAR DOCUMENTO DE SAIDA", "1001");
    EXPECT_EQ(s.labels().LBLpSN, QString()) << "an own document has no Simples Nacional share";
    EXPECT_EQ(control<QLabel>(s, "LBLQTDEITEM")->text(), QStringLiteral("12,5"));
    // Cancelling leaves the document without saving and brings back the search, which the next
    // find needs.
    QTest::mouseClick(control<QPushButton>(s, "BtCancelar"), Qt::LeftButton);

    find("AJUSTAR DOCUMENTO DE SAIDA", "1002");
    EXPECT_EQ(control<QLabel>(s, "LBLQTDEITEM")->text(), QStringLiteral("0"));
    EXPECT_EQ(control<QLabel>(s, "LBLITEM")->text(), QStringLiteral("0"));
    // Only the heading row remains: the two items of 1001 must be gone.
    EXPECT_EQ(control<FlexGrid>(s, "GRIDRELNOTA")->rows(), 1);
    QTest::mouseClick(control<QPushButton>(s, "BtCancelar"), Qt::LeftButton);

    // 1006 passes the checks (its row is not reversed) but has no live row to show or save.
    find("AJUSTAR DOCUMENTO DE SAIDA", "1006");
    // Only the book-line grid has something to say: it finds no live row to list.
    EXPECT_EQ(interaction().messageTexts(), QStringList{QStringLiteral("Não ocorreu Seleção de Dados !")});
    // Drops the message just checked, so that later counts start from zero.
    interaction().reset();
    EXPECT_FALSE(s.documentLive());
    // These are labels that an ordinary document fills, so a text in any of them would be left
    // over from 1002 or 1001.
    for (QLabel* l :
         {control<QLabel>(s, "LBLSERIE"), control<QLabel>(s, "LBLvTotNF"), control<QLabel>(s, "LBLvTotPROD"),
          control<QLabel>(s, "LBLvTotFrete"), control<QLabel>(s, "LBLEMITENTE"),
          control<QLabel>(s, "LBLDESTINATARIO"), control<QLabel>(s, "LBLTIPO_RS_EMIT"),
          control<QLabel>(s, "LBLnAEF"), control<QLabel>(s, "LBLCNOP"), control<QLabel>(s, "LBLDT_VDF"),
          control<QLabel>(s, "LBLSTATUSVELDRANO"), control<QLabel>(s, "LBLPROTOCOLO")})
        EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
    EXPECT_EQ(control<QComboBox>(s, "CMBCFOP")->currentText(), QString());
    EXPECT_EQ(control<MaskedDateBox>(s, "MSKDT_LDF")->text(), MaskedDateBox::EMPTY);
    EXPECT_EQ(s.labels().LBLTLDF, QString());
    // The edit button still works without a live row, so the save itself has to refuse, and this
    // is what the rest of the test checks.
    QTest::mouseClick(control<QPushButton>(s, "BTALTERAR"), Qt::LeftButton);
    interaction().reset();  // the edit mode lists the book lines again, and again finds none
    QTest::mouseClick(control<QPushButton>(s, "BtSalvar"), Qt::LeftButton);
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(
        interaction().messages[0].text,
        QStringLiteral("O DOCUMENTO FISCAL INFORMADO NÃO POSSUI REGISTRO ATIVO NA ESCRITA FISCAL ,NENHUMA "
                       "ALTERAÇÃO FOI GRAVADA. INFORME O NUMERO NOVAMENTE"));
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM fiscal_arqsf")).empty());
    // QTD_IPRNF is a column that a save fills, as the previous test shows, so a Null here proves
    // that the row was not touched.
    EXPECT_EQ(rows(QStringLiteral("SELECT QTD_IPRNF FROM FISCAL_ARQLF WHERE NR_FISCAL = 1006"))
                  .isNull(0, QStringLiteral("QTD_IPRNF")),
              true);
}

// The limit is applied while typing, so the box never holds more than the column can store and the
// save has nothing to cut.
TEST_F(AdjustmentScreenTest, ACfopLongerThanItsColumnCannotBeTyped) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    find("AJUSTAR DOCUMENTO DE SAIDA", "1001");
    QTest::mouseClick(control<QPushButton>(s, "BTALTERAR"), Qt::LeftButton);
    auto* cfop = control<QComboBox>(s, "CMBCFOP");
    typeInto(cfop, QStringLiteral("123456789012345"));
    // Fifteen digits are typed and the first ten stay.
    EXPECT_EQ(cfop->currentText(), QStringLiteral("1234567890"));
    // Any text within the width is taken, as before.
    EXPECT_NO_THROW(s.BtSalvar_Click());
    EXPECT_EQ(rows(QStringLiteral("SELECT CFOP FROM FISCAL_ARQLF WHERE NR_FISCAL = 1001")).text(0, "CFOP"),
              QStringLiteral("1234567890"));

    // The width counts characters: an emoji pasted across the tenth is stored whole, never half of it.
    find("AJUSTAR DOCUMENTO DE SAIDA", "1001");
    QTest::mouseClick(control<QPushButton>(s, "BTALTERAR"), Qt::LeftButton);
    cfop->lineEdit()->clear();
    typeInto(cfop, QStringLiteral("510212345"));
    // Inserts at the cursor in one go, as a paste does. Nine digits and the first emoji make ten
    // characters, but eleven UTF-16 units, since an emoji takes two. A limit counted in units
    // would split the first emoji; counted in characters it keeps that one and drops the second.
    cfop->lineEdit()->insert(QStringLiteral("\U0001F600\U0001F600"));
    EXPECT_EQ(cfop->currentText(), QStringLiteral("510212345\U0001F600"));
    EXPECT_NO_THROW(s.BtSalvar_Click());
    EXPECT_EQ(rows(QStringLiteral("SELECT CFOP FROM FISCAL_ARQLF WHERE NR_FISCAL = 1001")).text(0, "CFOP"),
              QStringLiteral("510212345\U0001F600"));
}

// The book fields and the header must be stored together or not at all, and the transaction must
// be closed before the program ends on the error.
TEST_F(AdjustmentScreenTest, AFailingHeaderWriteUndoesTheBookFields) {
    FISCAL_FRMESCRITA_FISCAL_AJUSTE& s = *screen;
    // The trigger makes the header insert fail inside the database. By then the update of
    // FISCAL_ARQLF has already run, so there is something to undo.
    sql(
        QStringLiteral("CREATE TRIGGER fail_arqsf BEFORE INSERT ON fiscal_arqsf FOR EACH ROW "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'"));
    find("AJUSTAR DOCUMENTO DE SAIDA", "1001");
    QTest::mouseClick(control<QPushButton>(s, "BTALTERAR"), Qt::LeftButton);
    typeInto(control<QComboBox>(s, "CMBCFOP"), QStringLiteral("6102"));
    // When the program ends, the save's transaction is already closed: the document's row, which
    // the save updated first, is free for another workstation.
    bool lockedAtExit = false;
    // This runs at the moment the program would end. NOWAIT makes the query fail at once when
    // another transaction holds the row, where a plain FOR UPDATE would wait for it.
    setExitHandler([&](int code) {
        try {
            rows(QStringLiteral(
                "SELECT NR_FISCAL FROM FISCAL_ARQLF WHERE NR_FISCAL = 1001 FOR UPDATE NOWAIT"));
        } catch (const std::exception&) {
            // The failure is only noted here and checked after the procedure has returned, so the
            // handler still goes on to its own throw.
            lockedAtExit = true;
        }
        // Stands in for the end of the process: the exception leaves the procedure and carries the
        // exit code back to the test.
        throw ProgramEnded{code};
    });
    // The procedure itself, not the button: the program's end is an exception in the tests, and
    // exceptions must not cross the event loop.
    EXPECT_THROW(s.BtSalvar_Click(), ProgramEnded);
    // The handler above refers to the local lockedAtExit, so it must not stay installed once this
    // test has returned.
    setExitHandler([](int code) { throw ProgramEnded{code}; });
    EXPECT_FALSE(lockedAtExit) << "the transaction was still open when the program ended";
    // A trigger is part of the schema and outlives the test; left in place, it would make the
    // header insert fail in every later save.
    sql(QStringLiteral("DROP TRIGGER fail_arqsf"));
    // The box held 6102 when the save ran. The seeded 5102 is still stored, so the update was
    // rolled back together with the failed insert.
    EXPECT_EQ(rows(QStringLiteral("SELECT CFOP FROM FISCAL_ARQLF WHERE NR_FISCAL = 1001"))
                  .text(0, QStringLiteral("CFOP")),
              QStringLiteral("5102"));
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM fiscal_arqsf")).empty());
    // Names the routine in which the save failed, here the one that writes the header.
    EXPECT_EQ(state().ERRO_ROTINA, QStringLiteral("GRAVAR_FISCAL_ARQSF"));
}

}  // namespace
