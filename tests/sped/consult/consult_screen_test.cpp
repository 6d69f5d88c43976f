// The SPED consultation screen offscreen through its named controls, on the real server: its three
// modes, its states, the input check and the register 0200 search.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QRectF>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/screen_host.h"
#include "consult_fixture.h"
#include "consult_screen_fixture.h"
#include "sped/consult/consultation_profile.h"
#include "sped/consult/consultation_screen.h"
#include "support/failing_procedure.h"
#include "support/pdf_text.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::sped::consult;
using namespace vel::test::consult;
using vel::test::interaction;
using vel::test::pdfText;

namespace {

// Two refusals share this text, the stock report without a period and the RELATORIO 0200 without
// any filter. It is compared character by character, including the odd spaces before the commas,
// so a correction of the screen's wording has to be made here too.
const QString kPeriodo = QStringLiteral(
    "POR FAVOR SELECIONE UM PERIODO DE TEMPO DE SELEÇÃO DOS ARQUIVOS ,POIS OS ARQUIVOS FISCAIS SÃO MUITOS "
    "GRANDES ,DESTA MANEIRA O TEMPO DE PESQUISA PODE TRAVAR A SUA MAQUINA ,EVITE PERIODOS MUITO LONGO");

// Binds the general screen fixture to one profile and to seeded data. The inventory and report
// fixtures below derive from it, so a change here reaches every test of this file.
class ConsultScreen : public ConsultScreenTest {
  protected:
    // GoogleTest runs this once before each suite, not before each test, and the derived fixtures
    // inherit it. Rows that a test changes in the database therefore stay for the later tests of
    // its suite unless the test puts them back.
    static void SetUpTestSuite() { seedConsult(); }

    // This overload hides the base class's two-argument open, hence the qualified call. Without
    // the qualification the name would resolve to this method itself and the call would not
    // compile.
    static std::unique_ptr<ConsultationScreen> open(const char* mode) {
        return ConsultScreenTest::open(efdIcmsIpiProfile(), mode);
    }
    // Lists the visible buttons in the fixed order of the names below, whatever their place on the
    // screen, so an expected list has to keep that order. isVisible is true only when the parents
    // are shown too, which open ensures by showing the screen.
    static QStringList shownButtons(QWidget& s) {
        QStringList out;
        for (const char* n : {"BTCANCELAR", "BtSair", "BTPESQUISAR", "BTEXCEL", "BtImp", "BTGERARTXT"})
            if (find<QPushButton>(s, n)->isVisible()) out << QString::fromLatin1(n);
        return out;
    }
};

// A mode decides the caption, the title, the procedure code and the steps offered, while LBLCFS
// and LBLFORMULARIO stay the same in all three. The test also pins the state before any choice:
// tab 8 in front and BtSair as the one button.
TEST_F(ConsultScreen, EachModeHasItsCaptionProcedureAndSteps) {
    struct Case {
        const char* mode;
        const char* caption;
        const char* title;
        const char* prc;
        QStringList steps;
    } cases[] = {
        {"CSTA",
         "Consultar Sped ICMS/IPI",
         "CONSULTAR SPED ICMS/IPI",
         "91801",
         {"INVENTARIO BLOCO H", "REGISTRO 0200"}},
        {"REL", "Relatorio ICMS/IPI", "RELATORIO ICMS/IPI", "91901", {"LIVRO ENTRADAS", "LIVRO SAIDAS"}},
        {"EST", "Estatistica ICMS/IPI", "ESTATISTICA ICMS/IPI", "92001", {"ESTATISTICA NATUREZA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // open writes the mode into the shared state before it constructs the screen, so each mode
        // needs a new screen. The one before is destroyed at the end of its turn of the loop.
        auto s = open(c.mode);
        EXPECT_EQ(s->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(find<QLabel>(*s, "LBLMDADOS")->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(s->LBLPRC, QString::fromLatin1(c.prc));
        EXPECT_EQ(s->LBLCFS, QStringLiteral("598"));
        EXPECT_EQ(s->LBLFORMULARIO, QStringLiteral("CSTRELEST SPED ICMS IPI"));
        EXPECT_EQ(items(s->CMBSEL), c.steps);
        EXPECT_EQ(s->TABGERAL->currentIndex(), 8);
        EXPECT_EQ(shownButtons(*s), QStringList{"BtSair"});
        EXPECT_EQ(s->LBLAJUDA, QStringLiteral("SELECIONE UMA DAS OPÇOES E TECLE ENTER"));
    }
}

// Follows one screen through its states: step chosen, report chosen, then another step and report
// without a cancel between them. The last part shows that the tabs are rearranged when the user
// changes course midway.
TEST_F(ConsultScreen, StatesShowTheirBoxesTabsAndButtons) {
    auto s = open("CSTA");
    choose(*s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
    EXPECT_EQ(s->LBLPSE, QStringLiteral("7300"));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INFORMAR"));
    EXPECT_TRUE(s->CMBOPCAO->isVisible());
    EXPECT_EQ(items(s->CMBOPCAO), (QStringList{"ESTOQUE ESCRITURADO K200", "RELATORIO 0200"}));
    EXPECT_EQ(shownButtons(*s), (QStringList{"BTCANCELAR", "BtSair"}));
    // A step alone opens no tab, not even tab 8 that was in front at the start. The tabs come with
    // the choice of the report.
    for (int t = 0; t < 9; ++t) EXPECT_FALSE(s->TABGERAL->isTabVisible(t)) << t;

    choose(*s, "CMBOPCAO", QStringLiteral("RELATORIO 0200"));
    EXPECT_EQ(s->LBLcREL, QStringLiteral("180"));
    EXPECT_EQ(s->LBLAJUDA, QStringLiteral("INFORME OS DADOS DA PESQUISA E TECLE PESQUISAR"));
    EXPECT_EQ(s->TABGERAL->currentIndex(), 0);
    // The product search of the 0200 list stands beside the search tab, where the user sees it.
    EXPECT_TRUE(s->TABGERAL->isTabVisible(5));
    EXPECT_TRUE(s->TABGERAL->isTabVisible(1));
    // Tab 2 holds the results, so it stays hidden until a search has found rows.
    EXPECT_FALSE(s->TABGERAL->isTabVisible(2));

    // The RELATORIO 0200 state is left as it stands, so this checks a direct change from one step
    // to another. The search tab in front moves from 0 to 3.
    choose(*s, "CMBSEL", QStringLiteral("INVENTARIO BLOCO H"));
    choose(*s, "CMBOPCAO", QStringLiteral("INVENTARIO DETALHADO"));
    EXPECT_EQ(s->TABGERAL->currentIndex(), 3);
    EXPECT_TRUE(s->TABGERAL->isTabVisible(5));
    EXPECT_EQ(s->TABGERAL->tabText(5), QStringLiteral("Produto"));
}

// Calls CONSISTE directly, so no case here runs a search. Each case opens a screen, picks step and
// report, fills some fields and expects either acceptance or exactly one message.
TEST_F(ConsultScreen, TheInputCheckRefusesWithItsMessages) {
    struct Case {
        const char* name;
        const char* step;
        const char* report;
        // Runs after the step and the report are chosen, so what it writes is not undone by those
        // choices. An empty lambda leaves the form as the choices left it.
        std::function<void(ConsultationScreen&)> fill;
        QString message;  // empty: accepted
    };
    const QString ivtTitle = QStringLiteral("Informaçoes ao Usuario");
    // setEditText changes the text but does not emit activated, so no dependent list is loaded as
    // it would be by a user's pick. That lets a case hold a year without a table, or a period
    // without its file.
    auto setText = [](QComboBox* c, const char* t) { c->setEditText(QString::fromUtf8(t)); };
    // The inventory cases fill one more field each time: nothing asks for the model, the model
    // alone asks for the year, model and year ask for the table. Since one message is expected
    // each time, the order in which CONSISTE looks at the fields is part of what is tested.
    const std::vector<Case> cases = {
        {"model", "INVENTARIO BLOCO H", "INVENTARIO ANUAL", [](auto&) {},
         QStringLiteral("Por Favor Informe o Modelo do Relatorio ")},
        {"year", "INVENTARIO BLOCO H", "INVENTARIO ANUAL",
         [&](auto& s) { setText(s.CMBMODREL_IVTARIO, "MODELO 1"); },
         QStringLiteral("Por Favor Informe o ANO do INVENTARIO ")},
        {"table", "INVENTARIO BLOCO H", "INVENTARIO ANUAL",
         [&](auto& s) { setText(s.CMBMODREL_IVTARIO, "MODELO 1"), setText(s.CMBANOIVTARIO, "2023"); },
         QStringLiteral("Por Favor Informe o Arquivo de Inventario ")},
        {"stock period", "REGISTRO 0200", "ESTOQUE ESCRITURADO K200", [](auto&) {}, kPeriodo},
        {"stock table", "REGISTRO 0200", "ESTOQUE ESCRITURADO K200",
         [&](auto& s) { setText(s.CMBAAMMEstq, "2401"); },
         QStringLiteral("POR FAVOR SELECIONE o Arquivo do Estoque Escriturado ")},
        {"general without period", "REGISTRO 0200", "RELATORIO 0200", [](auto&) {}, kPeriodo},
        {"fiscal number alone",
         "REGISTRO 0200",
         "RELATORIO 0200",
         [](auto& s) { s.TXTNR_FISCAL->setText(QStringLiteral(" 2 ")); },
         {}},
        {"fiscal number not a number", "REGISTRO 0200", "RELATORIO 0200",
         [](auto& s) { s.TXTNR_FISCAL->setText(QStringLiteral("2A")); },
         QStringLiteral("O NUMERO FISCAL DEVE CONTER SOMENTE NUMEROS")},
        {"booked report", "LIVRO ENTRADAS", "LIVRO ESCRITURADO",
         [](auto& s) { s.TXTNR_FISCAL->setText(QStringLiteral("1")); },
         QStringLiteral(
             "SELECIONE UM PERIODO DE APURAÇÃO,Esta informação e Obrigatorio para Relatorios "
             "Escriturado,se não deseja informar a escrituração e pesquisar um periodo maior ,utilize "
             "a opção de Relatorio Geral")},
        {"general report of a booked step",
         "LIVRO ENTRADAS",
         "RELATORIO GERAL",
         [](auto& s) { s.TXTNR_FISCAL->setText(QStringLiteral("1")); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp clears the recorded messages once per test, not once per case. Without this reset
        // the second refusal would count two messages and fail the size check.
        interaction().reset();
        // LIVRO ENTRADAS is a step of the REL mode and the other steps used here belong to CSTA.
        // In the wrong mode choose would not find the step in the box.
        auto s = open(c.step == QStringLiteral("LIVRO ENTRADAS") ? "REL" : "CSTA");
        choose(*s, "CMBSEL", QString::fromUtf8(c.step));
        choose(*s, "CMBOPCAO", QString::fromUtf8(c.report));
        c.fill(*s);
        // An empty expected message means acceptance, so this one line covers both outcomes. For
        // example, the fiscal number " 2 " with its blanks is accepted, while "2A" is refused.
        EXPECT_EQ(s->CONSISTE(), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(interaction().messages.empty());
            // The flag lives in the shared state and outlasts a screen. The case with a fiscal
            // number alone follows a refused one, so an empty flag here also shows that the
            // earlier "VER" did not linger.
            EXPECT_EQ(state().FLAG_VER, QString());
        } else {
            ASSERT_EQ(interaction().messages.size(), 1u);
            EXPECT_EQ(interaction().messages[0].text, c.message);
            EXPECT_EQ(state().FLAG_VER, QStringLiteral("VER"));
            // The refusals of the inventory step carry a title and those of the other steps carry
            // none, so the expected title is derived from the step instead of being repeated in
            // each case.
            const bool titled = QString::fromUtf8(c.step) == QStringLiteral("INVENTARIO BLOCO H");
            EXPECT_EQ(interaction().messages[0].title, titled ? ivtTitle : QString());
        }
    }
}

// Runs three searches on one screen: by period code, by fiscal number and by a number that matches
// nothing. Each starts from what the one before left, so the order of the blocks matters.
TEST_F(ConsultScreen, TheRegister0200SearchFillsTheGridAndCounts) {
    auto s = open("CSTA");
    choose(*s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
    choose(*s, "CMBOPCAO", QStringLiteral("RELATORIO 0200"));
    // The period's code as a pick from the list leaves it: a text typed after it would take it away.
    s->CMBAAMM->setEditText(QStringLiteral("2403"));
    s->LBLnAEF = QStringLiteral("7");
    // The code was written straight into its field, without the pick in a box that would bring the
    // button up. click asserts that its button is visible, so the test shows it first.
    s->BTPESQUISAR->show();
    click(*s, "BTPESQUISAR");
    // Row 0 holds the headings, so three rows mean the two items that the label below counts. Row
    // 1 is a record without an item, which is why A1 is looked for in row 2.
    EXPECT_EQ(s->GRIDDADOS->rows(), 3);
    // The trailing space belongs to the expected heading, because the comparison is exact.
    EXPECT_EQ(s->GRIDDADOS->textMatrix(0, 12), QStringLiteral("CEST "));
    EXPECT_EQ(s->GRIDDADOS->textMatrix(2, 1), QStringLiteral("A1"));
    EXPECT_EQ(s->GRIDDADOS->textMatrix(0, 6), QStringLiteral("TIPO_ITEM"));
    EXPECT_EQ(s->GRIDDADOS->textMatrix(2, 6), QStringLiteral("00-MERCADORIA PARA REVENDA"));
    EXPECT_EQ(s->LBLITENSELECIONADOS->text(), QStringLiteral("Foram Selecionados 2 Items"));
    EXPECT_EQ(s->TABGERAL->currentIndex(), 2);
    // A search that found rows hides BTPESQUISAR and brings the output buttons. That is why the
    // button has to be shown again before each further click.
    EXPECT_EQ(shownButtons(*s), (QStringList{"BTCANCELAR", "BtSair", "BTEXCEL", "BtImp", "BTGERARTXT"}));

    // Emptying the period box takes its code: the search then asks for a period again.
    s->CMBAAMM->setEditText(QString());
    EXPECT_TRUE(s->LBLnAEF.isEmpty());
    // With the period gone, the fiscal number is the one filter left, and the input check accepts
    // it alone. The count falls from two items to one, so the search really uses it.
    s->TXTNR_FISCAL->setText(QStringLiteral("1"));
    s->BTPESQUISAR->show();
    click(*s, "BTPESQUISAR");
    EXPECT_EQ(s->LBLITENSELECIONADOS->text(), QStringLiteral("Foram Selecionados 1 Items"));

    s->TXTNR_FISCAL->setText(QStringLiteral("99"));
    s->BTPESQUISAR->show();
    click(*s, "BTPESQUISAR");
    // Messages have not been reset since the test began, so a size of one also proves that the two
    // successful searches said nothing.
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text, QStringLiteral("Não ocorreu Seleção de Dados !"));
    EXPECT_EQ(interaction().messages[0].title, QStringLiteral("ATENÇÃO"));
    // The grid page of the search before must not stay in view after an empty result, and the
    // export and print buttons go with it.
    EXPECT_FALSE(s->TABGERAL->isTabVisible(2));
    EXPECT_EQ(shownButtons(*s), (QStringList{"BTCANCELAR", "BtSair"}));
}

// Covers two things on one screen: how the filter summary is put together from the codes, and that
// a cancel empties those codes. The last summary case leaves both codes filled, so the cancel has
// something to clear.
TEST_F(ConsultScreen, CancelEmptiesEveryCodeAndTheFilterSummaryFollowsThem) {
    auto s = open("CSTA");
    choose(*s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
    choose(*s, "CMBOPCAO", QStringLiteral("RELATORIO 0200"));
    struct Case {
        // Without any code the summary is GERAL. Otherwise each filled code adds its part in a
        // fixed order, so 5 and 3 give +RAZAO+PRODUTO and never the reverse.
        const char* cRS;
        const char* prod;
        const char* summary;
    } cases[] = {{"", "", "GERAL"}, {"5", "", "+RAZAO"}, {"", "3", "+PRODUTO"}, {"5", "3", "+RAZAO+PRODUTO"}};
    for (const Case& c : cases) {
        s->LBLcRS = QString::fromLatin1(c.cRS);
        s->LBLCODPROD = QString::fromLatin1(c.prod);
        // Called directly, as the codes are set by hand and no search runs here. It has to follow
        // both assignments, since the summary is built from the codes as they stand at the call.
        s->IDENTIFICAR_RELATORIO();
        EXPECT_EQ(s->FILTRO_RELATORIO, QString::fromLatin1(c.summary));
    }
    s->LBLTLDF = QStringLiteral("1");
    s->LBLPRNF = QStringLiteral("4");
    click(*s, "BTCANCELAR");
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
    // The codes are plain strings, so the loop can take their addresses and check them alike.
    // LBLcREL was filled by the choice of the report and not by this test, so the cancel has to
    // undo that choice too.
    for (const QString* l : {&s->LBLcRS, &s->LBLCODPROD, &s->LBLTLDF, &s->LBLPRNF, &s->LBLcREL})
        EXPECT_TRUE(l->isEmpty());
    // Unlike the codes above, this value survives the cancel and keeps what the choice of the step
    // gave it.
    EXPECT_EQ(s->LBLPSE, QStringLiteral("7300"));
}

// Adds the path to a ready inventory search, which several tests share. Tests that need another
// route through the boxes, such as the one for years without a table, go through open instead.
class ConsultInventory : public ConsultScreen {
  protected:
    // Returns a screen that is ready to search but has not searched. The order of the picks is
    // binding: the step and report come first, and the year fills the list of tables from which
    // the last pick is made.
    std::unique_ptr<ConsultationScreen> inventory(const char* report) {
        auto s = open("CSTA");
        choose(*s, "CMBSEL", QStringLiteral("INVENTARIO BLOCO H"));
        choose(*s, "CMBOPCAO", QString::fromUtf8(report));
        // EXPECT is used because the ASSERT macros leave with a plain return, which does not
        // compile in a method that returns a value. The exact list also means that a test which
        // adds a year must remove it again.
        EXPECT_EQ(items(s->CMBANOIVTARIO), (QStringList{"2022", "2023"}));
        choose(*s, "CMBMODREL_IVTARIO", QStringLiteral("MODELO PADRÃO"));
        choose(*s, "CMBANOIVTARIO", QStringLiteral("2023"));
        EXPECT_EQ(items(s->CMBTABELAIVTARIO), QStringList{"ivt_2023"});
        choose(*s, "CMBTABELAIVTARIO", QStringLiteral("ivt_2023"));
        // The finished choice brings the search button up by itself, so callers can click it
        // without showing it first.
        EXPECT_TRUE(s->BTPESQUISAR->isVisible());
        return s;
    }
    static QString label(ConsultationScreen& s, const char* name) { return find<QLabel>(s, name)->text(); }
};

// A year whose list rows name no table offers an empty list and says nothing; only a year
// without any list row says there is no inventory.
TEST_F(ConsultInventory, AYearWithoutADecemberTableSaysSo) {
    // Added before the screen opens so that the year box can offer it. The year has no row that
    // lists an inventory table, which is the case the second half needs.
    run(kVel, "INSERT INTO ZTR_ANO (ANO_NR) VALUES ('2021')");
    auto s = open("CSTA");
    choose(*s, "CMBSEL", QStringLiteral("INVENTARIO BLOCO H"));
    choose(*s, "CMBOPCAO", QStringLiteral("INVENTARIO ANUAL"));
    choose(*s, "CMBANOIVTARIO", QStringLiteral("2022"));
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    EXPECT_EQ(s->CMBANOIVTARIO->currentText(), QStringLiteral("2022"));
    EXPECT_EQ(s->CMBTABELAIVTARIO->count(), 0);

    choose(*s, "CMBANOIVTARIO", QStringLiteral("2021"));
    // Removed before the assertions, because a failing ASSERT leaves the test at once. A row left
    // behind would add 2021 to the years that inventory expects to be exactly 2022 and 2023.
    run(kVel, "DELETE FROM ZTR_ANO WHERE ANO_NR = '2021'");
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text,
              QStringLiteral("Não Ha Arquivo de Inventario Registrado no Sistema"));
    // The refused year is also taken out of the box, whereas 2022 above stayed chosen with an
    // empty list.
    EXPECT_EQ(s->CMBANOIVTARIO->currentText(), QString());
    EXPECT_EQ(s->CMBTABELAIVTARIO->count(), 0);
}

// The plain case of the inventory: rows, total and the results tab. It also fixes the output
// offered, which is BTEXCEL alone, without the print and text buttons of the RELATORIO 0200.
TEST_F(ConsultInventory, TheYearsInventoryListsItsRowsAndTotal) {
    auto s = inventory("INVENTARIO ANUAL");
    click(*s, "BTPESQUISAR");
    EXPECT_EQ(s->GRIDDADOS->rows(), 3);
    EXPECT_EQ(s->GRIDDADOS->cols(), 18);
    // The first column shows the year with two digits, 23 for the 2023 chosen in the box.
    EXPECT_EQ(s->GRIDDADOS->textMatrix(1, 0), QStringLiteral("23"));
    EXPECT_EQ(s->GRIDDADOS->textMatrix(1, 3), QStringLiteral("ROLAMENTO"));
    EXPECT_EQ(s->LBLITENSELECIONADOS->text(), QStringLiteral("Foram Selecionados 2 Items"));
    EXPECT_EQ(s->LBLTOTAL->text(), QStringLiteral("62,50"));
    EXPECT_EQ(s->TABGERAL->currentIndex(), 2);
    EXPECT_EQ(shownButtons(*s), (QStringList{"BTCANCELAR", "BtSair", "BTEXCEL"}));
}

// The figures depend on each other: 5 units at 12,50 make 62,50. The product's lines come to 44,00
// for 3 + 1 units, an average of 11,00, so 5 units weigh 55,00. The differences are 1,50 a unit
// and 7,50 in all. A change to the seeded quantities or prices moves several of these at once.
TEST_F(ConsultInventory, TheDetailedInventoryWeighsTheProductsLines) {
    auto s = inventory("INVENTARIO DETALHADO");
    // Set after inventory has made its choices and before the click, since the search reads the
    // product from this code.
    s->LBLCODPROD = QStringLiteral("5");
    click(*s, "BTPESQUISAR");
    // The quantity as the workstation shows a number: no trailing zeros, no point.
    EXPECT_EQ(label(*s, "LBLQTDE_IVTARIO"), QStringLiteral("5"));
    EXPECT_EQ(label(*s, "LBLvIVTARIO"), QStringLiteral("12,50"));
    EXPECT_EQ(label(*s, "LBLvTotalIVTARIADO"), QStringLiteral("62,50"));
    EXPECT_EQ(label(*s, "LBLvPONDERADO"), QStringLiteral("11,00"));
    EXPECT_EQ(label(*s, "LBLvDIFERENCA"), QStringLiteral("1,50"));
    EXPECT_EQ(label(*s, "LBLvTotalPONDERADO"), QStringLiteral("55,00"));
    EXPECT_EQ(label(*s, "LBLvTotalDIFRENCA"), QStringLiteral("7,50"));
    EXPECT_EQ(label(*s, "LBLITENSELECIONADOS_RELNOTA"), QStringLiteral("Foram Selecionados 2 Items"));
    EXPECT_EQ(label(*s, "LBLTOTAL_RELNOTA"), QStringLiteral("44,00"));
    // The detailed report brings tab 6 to the front, where the annual one stops at tab 2.
    EXPECT_EQ(s->TABGERAL->currentIndex(), 6);
    EXPECT_TRUE(s->TABGERAL->isTabVisible(8));
    EXPECT_EQ(find<FlexGrid>(*s, "GRIDRELNOTA")->textMatrix(2, 8), QStringLiteral("14,00"));
    // Quantities without a format mask, as the workstation shows them: 3 and 1, not "3.0000".
    QStringList quantities{find<FlexGrid>(*s, "GRIDRELNOTA")->textMatrix(1, 5),
                           find<FlexGrid>(*s, "GRIDRELNOTA")->textMatrix(2, 5)};
    // Sorted so that the check does not depend on which of the two rows holds which quantity.
    quantities.sort();
    EXPECT_EQ(quantities, (QStringList{"1", "3"}));
    // Deletes its folder when it goes out of scope, so it has to live until the PDF has been read.
    QTemporaryDir dir;
    interaction().printToPdf = dir.filePath(QStringLiteral("d.pdf"));
    // Filled after the search and before the print. That +RAZAO appears in the printed text shows
    // that the heading takes its filters from the codes at the time of printing.
    s->LBLcRS = QStringLiteral("20");
    click(*s, "BtImp");
    const QString text = pdfText(interaction().printToPdf);
    // On A4 landscape, the paper its dialog proposes.
    EXPECT_NEAR(vel::test::pdfPageSize(interaction().printToPdf).width(), vel::test::kA4Landscape.width(), 1);
    EXPECT_NEAR(vel::test::pdfPageSize(interaction().printToPdf).height(), vel::test::kA4Landscape.height(),
                1);
    EXPECT_TRUE(text.contains(QStringLiteral("+RAZAO+PRODUTO"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("VALOR PONDERADO R$.:11,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("QTDE DE ITENS.:5"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(".0000")));
    // Accented headings print as they read.
    EXPECT_TRUE(text.contains(QStringLiteral("ESCRITURAÇÃO"))) << text.toStdString();
    // The report and order of the register 0200 filters (empty in this step), not the report's name.
    EXPECT_TRUE(text.contains(QStringLiteral("Relatorio .: - Filtro .:"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Relatorio .: INVENTARIO DETALHADO")));
    EXPECT_TRUE(text.contains(QStringLiteral("-RSPEDBL0-0200")));
    // Empties the party code again, so that the next search runs for its product without the
    // filter that was set for the print.
    s->LBLcRS.clear();

    // Another product without an inventory row: its average stands alone, with no figures of the
    // product before.
    interaction().reset();
    // This product has lines but no inventory row, so the average of 14,00 can be worked out while
    // nothing can be compared with it. The search still reports that no data was selected.
    s->LBLCODPROD = QStringLiteral("1");
    s->BTPESQUISAR->show();
    click(*s, "BTPESQUISAR");
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text, QStringLiteral("Não ocorreu Seleção de Dados !"));
    EXPECT_EQ(label(*s, "LBLvPONDERADO"), QStringLiteral("14,00"));
    // These labels were all filled for product 5. Empty texts prove that each search clears them,
    // so no figure of one product can be read as another's.
    for (const char* empty : {"LBLvIVTARIO", "LBLQTDE_IVTARIO", "LBLvDIFERENCA", "LBLvTotalPONDERADO",
                              "LBLvTotalDIFRENCA", "LBLvTotalIVTARIADO"})
        EXPECT_EQ(label(*s, empty), QString()) << empty;
}

// What one search showed stays with it: after the detailed inventory of a product, the bookkept
// stock shows no inventory total and its printout names its own selection, not the product; and a
// changed inventory model takes the results of the search before out of view until it searches.
TEST_F(ConsultInventory, AnotherReportOrModelShowsNothingOfTheSearchBefore) {
    auto s = inventory("INVENTARIO DETALHADO");
    s->LBLCODPROD = QStringLiteral("5");
    click(*s, "BTPESQUISAR");
    ASSERT_EQ(s->TABGERAL->currentIndex(), 6);
    ASSERT_TRUE(s->TABGERAL->isTabVisible(2));
    // A widget on a tab page that is not in front counts as not visible, so tab 2 has to be
    // current before the total can be checked. The search itself left tab 6 in front.
    s->TABGERAL->setCurrentIndex(2);
    EXPECT_TRUE(s->LBLTOTAL->isVisible());
    // Under its caption, on its line.
    bool captioned = false;
    // Looks for a visible label with the caption's text that ends to the left of the total.
    // Stretching the total's rectangle 1000 pixels to the left makes it meet anything on the same
    // line, so the intersection tests the height alone. geometry() is relative to the parent
    // widget, so the comparison presumes that both labels share one parent.
    for (QLabel* l : s->FRARESULTADO->findChildren<QLabel*>())
        captioned = captioned || (l->isVisible() && l->text() == QStringLiteral("TOTAL DO IVTARIO R$.:") &&
                                  l->geometry().right() < s->LBLTOTAL->geometry().left() &&
                                  l->geometry().intersects(s->LBLTOTAL->geometry().adjusted(-1000, 0, 0, 0)));
    EXPECT_TRUE(captioned);

    // Another model: the result, line and calculation tabs and their buttons go, the search returns.
    choose(*s, "CMBMODREL_IVTARIO", QStringLiteral("MODELO INVENTARIO-CONTMACTIC"));
    for (int tab : {2, 6, 8}) EXPECT_FALSE(s->TABGERAL->isTabVisible(tab)) << tab;
    EXPECT_EQ(shownButtons(*s), (QStringList{"BTCANCELAR", "BtSair", "BTPESQUISAR"}));
    // No show() is needed before this click: the change of model has brought the button back, and
    // the click would fail if it had not.
    click(*s, "BTPESQUISAR");
    EXPECT_TRUE(s->TABGERAL->isTabVisible(6));

    // The bookkept stock: its rows alone.
    choose(*s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
    choose(*s, "CMBOPCAO", QStringLiteral("ESTOQUE ESCRITURADO K200"));
    s->CMBAAMMEstq->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, and the screen reacts to that signal as to a user's
    // pick. Without it the list of files for this period would not be there for the next choice.
    emit s->CMBAAMMEstq->activated(1);
    choose(*s, "CMBARQUIVO", QStringLiteral("estq_2401"));
    click(*s, "BTPESQUISAR");
    ASSERT_EQ(s->TABGERAL->currentIndex(), 2);
    EXPECT_FALSE(s->LBLTOTAL->isVisible());
    QTemporaryDir dir;
    interaction().printToPdf = dir.filePath(QStringLiteral("k.pdf"));
    click(*s, "BtImp");
    const QString text = pdfText(interaction().printToPdf);
    // The product code was set to 5 for the inventory search, yet the stock printout has to say
    // GERAL. A product named here would claim a filter that the listed rows did not have.
    EXPECT_TRUE(text.contains(QStringLiteral("- Filtro .:GERAL - Ordenadas Por .: COD ITEM")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("PRODUTO -")));
}

// A listed inventory or stock table that lacks a column the consultation reads: refused naming
// the table and the column, the program going on.
// The detailed inventory's own procedures, made to fail, are recorded under their codes and names.
TEST_F(ConsultInventory, TheDetailedInventorysProceduresRecordTheirOwnCodes) {
    // The two procedures that prepare a grid share one code and the two that load data share
    // another, so the code alone does not tell which one failed. The recorded name has to be
    // checked with it.
    const vel::test::ExpectedTrap cases[] = {
        {"AJUSTAR_GRIDIVTARIO", "S-0598-00020", "AJUSTAR_GRIDIVTARIO"},
        {"CARREGAR_GRIDSPED_BLOCOH_CONTMATIC", "S-0598-00021", "CARREGAR_GRIDSPED_BLOCOH_CONTMATIC"},
        {"AJUSTAR_GRIDIVTARIO_DETALHADO", "S-0598-00020", "AJUSTAR_GRIDIVTARIO_DETALHADO"},
        {"CARREGAR_GRIDIVTARIO_DETALHADO", "S-0598-00021", "CARREGAR_GRIDIVTARIO_DETALHADO"},
    };
    for (const auto& expected : cases)
        vel::test::expectRecorded(expected, [&] {
            // The whole path from opening to searching runs inside the lambda, once for each case,
            // so no screen is carried over from one failure to the next.
            auto s = inventory("INVENTARIO DETALHADO");
            s->LBLCODPROD = QStringLiteral("5");
            click(*s, "BTPESQUISAR");
        });
}

// Builds one inventory table and one stock table without the QTD column, lists both so that the
// boxes offer them, and searches in each. The refusal has to come as a message, not as an
// exception or a partly filled result.
TEST_F(ConsultInventory, AListedTableLackingAColumnIsRefusedNamingIt) {
    // Clears what an interrupted earlier run may have left, because CREATE TABLE fails when the
    // table exists.
    run(kVel, "DROP TABLE IF EXISTS ivt_semqtd, estq_semqtd");
    run(kVel,
        "CREATE TABLE ivt_semqtd (id INT AUTO_INCREMENT PRIMARY KEY, CODPROD INT, COD_ITEM VARCHAR(60), "
        "UNID VARCHAR(6), VL_UNIT DECIMAL(19,4), VL_ITEM_IR DECIMAL(19,2), IND_PROP VARCHAR(1), SIT_REG "
        "CHAR(1))");
    // The year box offers 2023, but the list row stores the year as '23', with the month '12'.
    // Both are needed for the table to appear under that year.
    run(kVel,
        "INSERT INTO fiscal_arqsf_arqivtario (ANO, MES, NOMETAB_IVTARIO, SIT_REG) VALUES ('23', '12', "
        "'ivt_semqtd', 'E')");
    run(kVel,
        "CREATE TABLE estq_semqtd (id INT AUTO_INCREMENT PRIMARY KEY, COD_ITEM VARCHAR(60), CODPROD INT, "
        "SIT_REG CHAR(1))");
    // nAEF 1 is the first of the two 2401 periods, the one at index 1 of the box. Under another
    // number the table would not be offered after the pick below.
    run(kVel,
        "INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR, SIT_REG) VALUES (1, 'estq_semqtd', "
        "'E')");
    struct Case {
        const char* screen;
        std::function<void(ConsultationScreen&)> pick;
        const char* refusal;
    } cases[] = {
        {"inventory",
         [&](ConsultationScreen& s) {
             choose(s, "CMBSEL", QStringLiteral("INVENTARIO BLOCO H"));
             choose(s, "CMBOPCAO", QStringLiteral("INVENTARIO ANUAL"));
             choose(s, "CMBMODREL_IVTARIO", QStringLiteral("MODELO PADRÃO"));
             choose(s, "CMBANOIVTARIO", QStringLiteral("2023"));
             choose(s, "CMBTABELAIVTARIO", QStringLiteral("ivt_semqtd"));
         },
         "A TABELA ivt_semqtd NÃO TEM A COLUNA QTD - NADA FOI ALTERADO, INFORME AO SUPERVISOR DO SISTEMA"},
        {"K200",
         [&](ConsultationScreen& s) {
             choose(s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
             choose(s, "CMBOPCAO", QStringLiteral("ESTOQUE ESCRITURADO K200"));
             s.CMBAAMMEstq->setCurrentIndex(1);
             emit s.CMBAAMMEstq->activated(1);
             choose(s, "CMBARQUIVO", QStringLiteral("estq_semqtd"));
         },
         "A TABELA estq_semqtd NÃO TEM A COLUNA QTD - NADA FOI ALTERADO, INFORME AO SUPERVISOR DO SISTEMA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        auto s = open("CSTA");
        c.pick(*s);
        // Drops anything said while the boxes were filled, so that the list compared below holds
        // the messages of the search alone.
        interaction().reset();
        EXPECT_NO_THROW(click(*s, "BTPESQUISAR"));
        // The whole list is compared, so a second message after the refusal would fail the test as
        // well.
        EXPECT_EQ(interaction().messageTexts(), QStringList{QString::fromUtf8(c.refusal)});
    }
    run(kVel, "DROP TABLE ivt_semqtd, estq_semqtd");
}

// Two periods carry the same text 2401, so the code behind the chosen entry has to decide and not
// the text. The test then lists one period in both orders and prints it.
TEST_F(ConsultInventory, TheBookkeptStockOfAPeriodInItsChosenOrder) {
    auto s = open("CSTA");
    choose(*s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
    choose(*s, "CMBOPCAO", QStringLiteral("ESTOQUE ESCRITURADO K200"));
    EXPECT_EQ(s->TABGERAL->currentIndex(), 4);
    EXPECT_EQ(items(s->CMBAAMMEstq), (QStringList{"2312", "2401", "2401"}));
    EXPECT_EQ(items(s->CMBORDERNAR1), (QStringList{"COD ITEM", "DESCRIÇÃO ITEM"}));
    // The second 2401 is its own period, which has no table.
    s->CMBAAMMEstq->setCurrentIndex(2);
    emit s->CMBAAMMEstq->activated(2);
    // The code tells the equal texts apart: index 2 gives 2, and index 1 below gives 1.
    EXPECT_EQ(s->LBLnAEF, QStringLiteral("2"));
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text,
              QStringLiteral("Não Ha ARQUIVO REFERENTE A ESCRITURAÇÃO INFORMADA"));
    s->CMBAAMMEstq->setCurrentIndex(1);
    emit s->CMBAAMMEstq->activated(1);
    EXPECT_EQ(s->LBLnAEF, QStringLiteral("1"));
    choose(*s, "CMBARQUIVO", QStringLiteral("estq_2401"));
    click(*s, "BTPESQUISAR");
    // Reads the first column from row 1 on, as row 0 holds the headings. It is called after each
    // search, so it always reads the grid as it stands.
    auto column0 = [&] {
        QStringList out;
        for (int r = 1; r < s->GRIDDADOS->rows(); ++r) out << s->GRIDDADOS->textMatrix(r, 0);
        return out;
    };
    // With no order chosen by the test, the rows come by item code: A1, X9, Z1. By description the
    // same three rows come as X9, Z1, A1.
    EXPECT_EQ(column0(), (QStringList{"A1", "X9", "Z1"}));
    EXPECT_EQ(s->GRIDDADOS->textMatrix(0, 6), QStringLiteral("CNPJ - Detentor da Mercadoria"));
    EXPECT_EQ(s->LBLITENSELECIONADOS->text(), QStringLiteral("Foram Selecionados 3 Items"));
    choose(*s, "CMBORDERNAR1", QStringLiteral("DESCRIÇÃO ITEM"));
    // The button is shown again because the search before hid it. The new order takes effect with
    // a search, as the rows already listed are loaded again for it.
    s->BTPESQUISAR->show();
    click(*s, "BTPESQUISAR");
    EXPECT_EQ(column0(), (QStringList{"X9", "Z1", "A1"}));

    QTemporaryDir dir;
    interaction().printToPdf = dir.filePath(QStringLiteral("k.pdf"));
    click(*s, "BtImp");
    const QString text = pdfText(interaction().printToPdf);
    // The heading names the register 0200 filters' report (empty in this step), not the report's
    // name, and the stock's own selection: no party or product filter, in the order it was listed.
    EXPECT_TRUE(
        text.contains(QStringLiteral("Relatorio .: - Filtro .:GERAL - Ordenadas Por .: DESCRIÇÃO ITEM")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("07-MATERIAL DE USO E CONSUMO")));
    EXPECT_TRUE(text.contains(QStringLiteral("OLEO")));
    EXPECT_TRUE(text.contains(QStringLiteral("-RSPEDBL0-0200")));
    // The full number with 0156 belongs to the RELATORIO 0200. The stock printout carries the same
    // ending without that number, so this has to be checked next to the shorter text above.
    EXPECT_FALSE(text.contains(QStringLiteral("0156-RSPEDBL0-0200")));
}

// Starts the print and extract tests from a finished register 0200 search. What they then change
// in the grid or the filters goes into the output without a new search.
class ConsultReports : public ConsultScreen {
  protected:
    // The period code is set directly, so the search button has to be shown by hand. The grid
    // comes back with its heading row and two rows, and the print and text buttons are visible.
    std::unique_ptr<ConsultationScreen> searched() {
        auto s = open("CSTA");
        choose(*s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
        choose(*s, "CMBOPCAO", QStringLiteral("RELATORIO 0200"));
        s->LBLnAEF = QStringLiteral("7");
        s->BTPESQUISAR->show();
        click(*s, "BTPESQUISAR");
        return s;
    }
    // GoogleTest builds a new fixture object for each test, so each gets an empty folder of its
    // own, removed together with the files when the test ends.
    QTemporaryDir dir;
};

TEST_F(ConsultReports, The0200ReportPrintsPagesOfSeventyLinesWithTheirTrailers) {
    auto s = searched();
    // 61 rows: 60 on the first page, the last on the second.
    s->GRIDDADOS->setRows(62);
    for (int r = 1; r < 62; ++r) {
        s->GRIDDADOS->setTextMatrix(r, 0, QStringLiteral("0200"));
        // The number is padded to three digits so that no code is part of another. With IT1 and
        // IT10 the count below would find IT1 in both.
        s->GRIDDADOS->setTextMatrix(r, 1, QStringLiteral("IT%1").arg(r, 3, 10, QLatin1Char('0')));
    }
    interaction().printToPdf = dir.filePath(QStringLiteral("r.pdf"));
    click(*s, "BtImp");
    // pdfText separates the pages by form feeds. Empty parts are skipped so that a feed after the
    // last page does not count as a third page.
    const QStringList pages = pdfText(interaction().printToPdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Two pages: the first ends where its rows and its trailer fill it, at 60 rows at the most.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("0156-RSPEDBL0-0200")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("IT001")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("IT061")));
    // Both pages are searched together, so a row lost at the page break counts 0 and a row printed
    // on both pages counts 2.
    for (int r = 1; r <= 61; ++r)
        EXPECT_EQ((pages[0] + pages[1]).count(QStringLiteral("IT%1").arg(r, 3, 10, QLatin1Char('0'))), 1)
            << r;
    // The last page closes with the report's whole number too.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("0156-RSPEDBL0-0200"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("GERAL")));
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text, QStringLiteral("Relatorios Impressos Com Sucesso !!!!"));
    // A finished print hides its button, so a second print from the same screen has to show it
    // first.
    EXPECT_FALSE(s->BtImp->isVisible());
}

// Each printed line of the 0200 report is one line of the page: the two rules of 129 asterisks,
// the heading with its clock, the column headings and a row with the longest description printed.
TEST_F(ConsultReports, EachLineOfThe0200ReportIsOneLineOfThePage) {
    auto s = searched();
    const QString longName = QStringLiteral("PARAFUSO SEXTAVADO ACO INOX M8 X 40 MM ROSCA TOTAL CX C/1000");
    // Guards the test's own data: if someone shortens the name, the row no longer tests the full
    // width of 60 characters.
    ASSERT_EQ(longName.size(), 60);
    // Row 2 is the item A1 and column 2 its description. The change is made in the grid alone and
    // leaves the seeded item as it was.
    s->GRIDDADOS->setTextMatrix(2, 2, longName);
    interaction().printToPdf = dir.filePath(QStringLiteral("l.pdf"));
    click(*s, "BtImp");
    // The layout option keeps what stands on one line of the page on one line of text. Without it
    // the cells of a row could come out on separate lines and the checks below would say nothing
    // about the page.
    const QStringList lines =
        vel::test::pdfText(interaction().printToPdf, {QStringLiteral("-layout")}).split(QLatin1Char('\n'));
    // Returns the first line that holds the text, or an empty string when none does, which makes
    // the checks that follow fail.
    const auto lineWith = [&](const QString& text) {
        for (const QString& l : lines)
            if (l.contains(text)) return l;
        return QString();
    };
    // The pattern is anchored at both ends, so a rule broken over two lines matches neither time
    // and the count falls below two.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\s*\\*{129}\\s*$"))).size(), 2)
        << lines.join('\n').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("VELDRANO18\\s+\\d\\d/\\d\\d/\\d{4}"))
                    .match(lineWith(QStringLiteral("VELDRANO18")))
                    .hasMatch())
        << lineWith(QStringLiteral("VELDRANO18")).toStdString();
    const QString heading = lineWith(QStringLiteral("COD_ITEM"));
    for (const char* h : {"REG", "DESCR_ITEM", "COD_BARRA", "COD_ANT_ITEM", "UNID_INV", "TIPO_ITEM",
                          "COD_NCM", "EX_IPI", "COD_GEN", "COD_LST", "ALIQ_ICMS", "CEST"})
        EXPECT_TRUE(heading.contains(QLatin1String(h))) << h << " in " << heading.toStdString();
    // The row is found by its bar code, because its description was replaced above and its other
    // cells are too short or too common to identify it.
    const QString row = lineWith(QStringLiteral("789000"));
    for (const QString& cell : {QStringLiteral("0200"), QStringLiteral("A1"), longName, QStringLiteral("KG"),
                                QStringLiteral("00-MERCADORIA PARA REVENDA"), QStringLiteral("73181500"),
                                QStringLiteral("12"), QStringLiteral("0100100")})
        EXPECT_TRUE(row.contains(cell)) << cell.toStdString() << " in " << row.toStdString();
}

// The report prints on the paper chosen in the printer dialog, which proposes A4 landscape every
// time: A4 when the user keeps it, A3 or Letter when they choose it, never a paper of its own. Its
// type is sized to that paper: the heading's rule of 129 asterisks and the widest table row each
// stay one line within the page's width, in larger type on the larger paper.
TEST_F(ConsultReports, The0200ReportPrintsOnThePaperChosenInTheDialog) {
    auto s = searched();
    // The last case repeats the first after A3 and Letter were chosen. It would fail if the dialog
    // remembered the paper of the print before.
    const struct {
        int chosen;  // the QPageSize::PageSizeId chosen in the dialog; -1 keeps what it proposes
        QSizeF page;
        // A4 in landscape allows 5.0 points, which makes a word's box about 5.6 points high, 5.0
        // times 1.12. A3 demands more than A4, and the slightly shorter Letter page a little less.
        double smallest;  // the least size in points of the table's type
    } cases[] = {
        {-1, vel::test::kA4Landscape, 5.0},
        {QPageSize::A3, vel::test::kA3Landscape, 7.0},
        {QPageSize::Letter, vel::test::kLetterLandscape, 4.8},
        {-1, vel::test::kA4Landscape, 5.0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Each print goes to a file of its own, w1.pdf to w4.pdf, so no case can measure the
        // output of the one before.
        interaction().printToPdf = dir.filePath(QStringLiteral("w%1.pdf").arg(++n));
        interaction().dialogPaper = c.chosen;
        // The print before has hidden the button, and click refuses a hidden one.
        s->BtImp->show();
        click(*s, "BtImp");
        EXPECT_EQ(interaction().paperProposed, int(QPageSize::A4));
        const QSizeF page = vel::test::pdfPageSize(interaction().printToPdf);
        EXPECT_NEAR(page.width(), c.page.width(), 1.0);
        EXPECT_NEAR(page.height(), c.page.height(), 1.0);
        const QString boxes = vel::test::pdfText(interaction().printToPdf, {QStringLiteral("-bbox")});
        // Finds the rectangle of a whole word in the list of words and positions. The word is
        // escaped because the rule's asterisks would otherwise act as pattern signs. A missing
        // word records a failure and yields an empty rectangle at the origin, so the expectation
        // to read first is the one inside this lambda.
        const auto box = [&](const QString& word) {
            const QRegularExpression b(QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                      "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">") +
                                       QRegularExpression::escape(word) + QStringLiteral("</word>"));
            const QRegularExpressionMatch m = b.match(boxes);
            EXPECT_TRUE(m.hasMatch()) << word.toStdString();
            return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        };
        // The rule and the last heading of the table, CEST, end inside the page; CEST stands on
        // the line of the first heading, REG.
        EXPECT_LE(box(QString(129, QLatin1Char('*'))).right(), page.width());
        const QRectF cest = box(QStringLiteral("CEST"));
        EXPECT_LE(cest.right(), page.width());
        EXPECT_NEAR(cest.top(), box(QStringLiteral("REG")).top(), 0.5);
        // A word's box is the face's ascent and descent, some 1.12 times its size in points.
        for (const QString& word : {QStringLiteral("DESCR_ITEM"), QStringLiteral("73181500")})
            EXPECT_GE(box(word).height() / 1.12, c.smallest) << word.toStdString();
    }
}

// The filter lines as the layout places them: the period and the launch each on a line of its own,
// the issuer at the left edge, the direction at column 50 and the date filter after it on the same
// line.
TEST_F(ConsultReports, TheDateFilterPrintsAfterTheDirection) {
    auto s = searched();
    // The codes after the texts: a text typed into a box takes its code away.
    s->CMBLDF->setEditText(QStringLiteral("0-ENTRADA"));
    s->CMBIDENTIFICAO_EMISSOR->setEditText(QStringLiteral("0-Emissão Propria"));
    s->CMBTIPO_NF->setEditText(QStringLiteral("1-Saida"));
    // Each code repeats the digit that begins its text above: 0 for ENTRADA, 0 for Emissão
    // Propria, 1 for Saida. The boxes were only filled with text, so the test has to supply the
    // codes itself.
    s->LBLTLDF = QStringLiteral("0");
    s->LBLIDF_EM = QStringLiteral("0");
    s->LBLtpNF = QStringLiteral("1");
    const int kind = s->CMBFILTRO->findText(QStringLiteral("Data LDF"));
    ASSERT_GE(kind, 0);
    s->CMBFILTRO->setCurrentIndex(kind);
    // Choosing the filter by setCurrentIndex emits no activated, so the entries that depend on
    // that choice may be missing from the box. The entry is then added, because findText would
    // give -1 and the line below would clear the selection.
    if (s->CMBDATA->findText(QStringLiteral("PERIODO")) < 0) s->CMBDATA->addItem(QStringLiteral("PERIODO"));
    s->CMBDATA->setCurrentIndex(s->CMBDATA->findText(QStringLiteral("PERIODO")));
    s->MSKDATAINICIO->setText(QStringLiteral("01/03/2024"));
    s->MSKDATAFIM->setText(QStringLiteral("31/03/2024"));
    interaction().printToPdf = dir.filePath(QStringLiteral("f.pdf"));
    click(*s, "BtImp");
    const QStringList lines = pdfText(interaction().printToPdf).split(QLatin1Char('\n'));
    // Lines are returned with their runs of blanks reduced to one, so the checks test which texts
    // share a line and in what order, not their exact columns.
    const auto lineWith = [&](const QString& text) {
        for (const QString& l : lines)
            if (l.contains(text)) return l.simplified();
        return QString();
    };
    EXPECT_TRUE(lineWith(QStringLiteral("Apuração Fiscal nAEF.:7")).contains(QStringLiteral("AAMM .:")));
    EXPECT_FALSE(lineWith(QStringLiteral("Apuração Fiscal")).contains(QStringLiteral("Lançamento")));
    EXPECT_EQ(lineWith(QStringLiteral("Lançamento DF.:")), QStringLiteral("Lançamento DF.:0-ENTRADA"));
    const QString issuer = lineWith(QStringLiteral("Emitente do Documento.:"));
    // Anchored at both ends, so nothing else may stand on the line. The blank before Filtro is
    // optional, because the extracted text may or may not show the gap between the two columns.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Emitente do Documento\\.:0-Emissão Propria Tipo "
                                                  "Nf\\.:1-Saida ?Filtro\\.: Data LDF Periodo-Inicio "
                                                  "01/03/2024 Fin 31/03/2024$"))
                    .match(issuer)
                    .hasMatch())
        << issuer.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("Relatorio .:")).startsWith(QStringLiteral("REGISTRO 0200")));
}

TEST_F(ConsultReports, ACancelledPrinterDialogPrintsAndSaysNothing) {
    auto s = searched();
    interaction().printToPdf = dir.filePath(QStringLiteral("c.pdf"));
    // Stands for a user who closes the printer dialog with cancel. Nothing may follow from it: no
    // file, no message and no change of the buttons.
    interaction().printerAccepted = false;
    click(*s, "BtImp");
    EXPECT_FALSE(QFile::exists(interaction().printToPdf));
    EXPECT_TRUE(interaction().messages.empty());
    // A finished print hides the button. After a cancel it stays, so the user can try again
    // without a new search.
    EXPECT_TRUE(s->BtImp->isVisible());
}

// Goes through the whole panel for the text file: the proposed name and folder, the refusals, and
// at last the bytes written. The refusals come first because a successful save closes the panel.
TEST_F(ConsultReports, TheExtractWritesOneLinePerRowInTheFilesLineForm) {
    auto s = searched();
    click(*s, "BTGERARTXT");
    EXPECT_EQ(s->TXTARQUIVO->text(), QStringLiteral("BLOCO0_0200"));
    // The folder proposed is one of this machine; the root of a drive is refused.
    EXPECT_TRUE(QDir(s->LBLARQUIVO->text()).exists()) << s->LBLARQUIVO->text().toStdString();
    EXPECT_FALSE(QDir(s->LBLARQUIVO->text()).isRoot());
    // The root is asked from Qt instead of written as a drive, so the refusal is tested on
    // whatever system runs the tests.
    s->LBLARQUIVO->setText(QDir::rootPath());
    click(*s, "BtSalvar_TXT");
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(
        interaction().messages[0].text,
        QStringLiteral("POR FAVOR SELECIONE O LOCAL DE GRAVAÇÃO DO ARQUIVO-NÃO SALVE DIRETO NO C: SELECIONE "
                       "UMA PASTA "));
    // This is the folder that the dialog behind DIRARQUIVOSPED answers with. It has to be set
    // before the click that opens the dialog.
    interaction().folder = dir.path();
    click(*s, "DIRARQUIVOSPED");
    // The names cover a step to the parent folder, both kinds of path separator and a control
    // character. The first two would otherwise take the file out of the chosen folder.
    for (const char* bad : {"../fora", "a/b", "a\\b", "x\ty"}) {
        SCOPED_TRACE(bad);
        // Clears the message of the name before, so each name has to earn its own refusal. The
        // chosen folder is not lost by this, because the screen took it over at the click above.
        interaction().reset();
        s->TXTARQUIVO->setText(QString::fromLatin1(bad));
        click(*s, "BtSalvar_TXT");
        ASSERT_EQ(interaction().messages.size(), 1u);
        EXPECT_TRUE(
            interaction().messages[0].text.startsWith(QStringLiteral("O NOME DO ARQUIVO NÃO PODE CONTER")));
    }
    interaction().reset();
    s->TXTARQUIVO->setText(QStringLiteral("BLOCO0_0200"));
    click(*s, "BtSalvar_TXT");
    // The file on disk differs from the name typed: it begins with a blank and ends in .TXT, so
    // BLOCO0_0200 becomes " BLOCO0_0200.TXT".
    QFile f(QDir(dir.path()).filePath(QStringLiteral(" BLOCO0_0200.TXT")));
    // Opened without the text flag, so the carriage returns are not translated and the line ends
    // are compared as they were written.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The extract's line form, as block 0 writes it: the record code first, decimal comma, a line for
    // each row, the documents without items too; the item type as the grid shows it.
    EXPECT_EQ(
        f.readAll(),
        QByteArray("0200||||||||||||\r\n"
                   "0200|A1|PARAFUSO LONGO|789000||KG|00-MERCADORIA PARA REVENDA|73181500||73||12,00|\r\n"));
    // A successful save closes the panel, whereas the refusals above left it open for a further
    // try.
    EXPECT_FALSE(s->FRATXT->isVisible());
}

}  // namespace
