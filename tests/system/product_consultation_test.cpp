// The product consultation, offscreen through its named controls, on the small product master of
// the fixture: how it opens, each kind of search, the lists, the options, the detail, the exits.
#include "system/product_consultation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "common/error_logger.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/product_consultation_opener.h"
#include "support/failing_procedure.h"
#include "support/unreadable_table.h"
#include "system/system_fixture.h"

using namespace vel;
using namespace vel::test;

namespace {

const QString TITULO = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");
const QString NENHUM_ITEM = QStringLiteral("NÃO FOI LOCALIZADO NENHUM ITEM DA PESQUISA ");
const QString NENHUM_REGISTRO = QStringLiteral("NÃO FOI SELECIONADO NENHUM REGISTRO !");

// A screen with a product button, as the block and SPED consultation screens have it.
class TestCaller : public QWidget {
  public:
    explicit TestCaller(const QString& tag) : LBLFORMULARIO(tag) {
        BTCSTPRODUTO = new QPushButton(QStringLiteral("PRODUTO"), this);
        connect(BTCSTPRODUTO, &QPushButton::clicked, this, [this] {
            trap("Y-0581-00002", "BTCSTPRODUTO_Click", LBLPSE, LBLPRC,
                 [&] { openProductConsultation(LBLFORMULARIO); });
        });
    }
    QString LBLFORMULARIO;
    QString LBLPSE;
    QString LBLPRC;
    QPushButton* BTCSTPRODUTO;
};

class ProductConsultationTest : public SystemTest {
  protected:
    void SetUp() override {
        SystemTest::SetUp();
        loadProducts();
    }
    void TearDown() override {
        delete caller;
        SystemTest::TearDown();
    }
    SIS_FRMACESSO_CSTPRODUTO* open(const QString& tag = QStringLiteral("BLOCOK SPEDF")) {
        delete caller;
        caller = new TestCaller(tag);
        QTest::mouseClick(caller->BTCSTPRODUTO, Qt::LeftButton);
        EXPECT_FALSE(shown().modalWidgets.empty());
        auto* s = qobject_cast<SIS_FRMACESSO_CSTPRODUTO*>(shown().modalWidgets.back());
        s->show();
        return s;
    }
    static void enter(QWidget* box, const QString& text) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static QStringList column(FlexGrid* grid, int col) {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r) out << grid->textMatrix(r, col);
        return out;
    }
    static void clickRow(FlexGrid* grid, int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The search of a name, Enter mode.
    void searchName(SIS_FRMACESSO_CSTPRODUTO* s, const QString& text) { enter(s->TXTPESQUISA, text); }
    void kind(SIS_FRMACESSO_CSTPRODUTO* s, const QString& k) { pick(s->CMBCSTESTOQUE, k); }
    TestCaller* caller = nullptr;
};

TEST_F(ProductConsultationTest, EveryCallerOpensTheSameNameSearch) {
    for (const QString& tag :
         {QStringLiteral("BLOCOK SPEDF"), QStringLiteral("CSTRELEST SPED CONTRIBUIÇÃO")}) {
        shown().reset();
        state().TELA_ABERTURA_ATIVA = QStringLiteral("SIM");
        SIS_FRMACESSO_CSTPRODUTO* s = open(tag);
        EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("SIS_FRMACESSO_CSTPRODUTO")});
        EXPECT_EQ(state().OUTRO_FORM, tag);
        EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NÃO"));
        EXPECT_EQ(s->windowTitle(), QStringLiteral("CONSULTA DE PRODUTOS"));
        EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
        EXPECT_EQ(s->LBLFORMULARIO, QStringLiteral("CST PRODUTO"));
        EXPECT_EQ(s->LBLCFS, QStringLiteral("228"));
        EXPECT_EQ(s->LBLSELECAO_SHOWN->text(), QStringLiteral("CONSULTA DE PRODUTOS"));
        EXPECT_EQ(s->LBLPRC, QStringLiteral("2280"));
        EXPECT_EQ(s->LBLPSE, QStringLiteral("304"));
        EXPECT_EQ(s->LBLSEL_SHOWN->text(), QStringLiteral("CONSULTAR PRODUTO"));
        EXPECT_EQ(s->LBLTE, QStringLiteral("1"));
        EXPECT_EQ(s->LBLESTOQUE->text(), QStringLiteral("ESTOQUE DE VENDA"));
        EXPECT_EQ(s->LBLOPERACAO->text(), QString());
        EXPECT_TRUE(s->TABGERAL->isTabVisible(SIS_FRMACESSO_CSTPRODUTO::kTabPesquisar));
        EXPECT_FALSE(s->TABGERAL->isTabVisible(SIS_FRMACESSO_CSTPRODUTO::kTabProduto));
        EXPECT_FALSE(s->TABGERAL->isTabVisible(SIS_FRMACESSO_CSTPRODUTO::kTabFoto));
        EXPECT_EQ(s->CMBCSTESTOQUE->currentText(), QStringLiteral("DIRETO GRID"));
        EXPECT_FALSE(items(s->CMBCSTESTOQUE).contains(QStringLiteral("OUTRO PROGRAMA")));
        EXPECT_EQ(s->CMBORDEM->currentText(), QStringLiteral("DESCRIÇÃO"));
        EXPECT_EQ(items(s->CMBORDEM), (QStringList{"CODIGO", "DESCRIÇÃO", "PREÇO"}));
        EXPECT_EQ(s->CmbProducao->currentText(), QString());
        EXPECT_EQ(items(s->CmbProducao), (QStringList{"LINHA A", "LINHA B", "TODOS"}));
        EXPECT_TRUE(s->FRAGRID->isVisible());
        EXPECT_FALSE(s->FRACODIGOPECA->isVisible());
        EXPECT_EQ(s->LBLMNOME->text(), QStringLiteral("NOME DO PRODUTO"));
        EXPECT_EQ(s->GRIDESTOQUE->rows(), 1);
        EXPECT_EQ(s->GRIDESTOQUE->cols(), 7);
        EXPECT_FALSE(s->BTPESQUISAR->isVisible());
        EXPECT_FALSE(s->BTCONFIRMAR->isVisible());
        EXPECT_TRUE(s->BtSair->isVisible());
        EXPECT_TRUE(s->OPTGERAL->isChecked());
        EXPECT_TRUE(s->OPTQQPARTE->isChecked());
        EXPECT_TRUE(s->OPTTIPO_COMERCIO->isChecked());
        EXPECT_TRUE(shown().messages.empty());
    }
}

TEST_F(ProductConsultationTest, TheNameSearchKeepsCaseDropsCommasAndMatchesFixedText) {
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    enter(s->TXTPESQUISA, QStringLiteral("fu,so"));
    EXPECT_EQ(s->TXTPESQUISA->text(), QStringLiteral("fuso"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(s->GRIDESTOQUE->textMatrix(0, 3), QStringLiteral("DESCRIÇÃO DO PRODUTO"));
    EXPECT_EQ(s->GRIDESTOQUE->row(), 3);
    searchName(s, QStringLiteral("%"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1"}));
    s->OPTFIM->click();
    searchName(s, QStringLiteral("MM"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"3", "2"}));  // by name: "Fio ...", "Prego ..."
    s->OPTCOMECA->click();
    searchName(s, QStringLiteral("pr"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 1), QStringList{"PRG-20"});
    EXPECT_TRUE(shown().messages.empty());

    // Nothing found: the message to the letter, the headings only.
    for (const QString& text : {QStringLiteral("\\"), QStringLiteral("_x"), QString(300, QLatin1Char('P'))}) {
        shown().reset();
        searchName(s, text);
        ASSERT_EQ(shown().messages.size(), 1u);
        EXPECT_EQ(shown().messages[0].text, NENHUM_ITEM);
        EXPECT_EQ(shown().messages[0].title, QString());
        EXPECT_EQ(s->GRIDESTOQUE->rows(), 1);
    }
    // Enter with an empty box runs nothing.
    shown().reset();
    enter(s->TXTPESQUISA, QString());
    EXPECT_TRUE(shown().messages.empty());
}

TEST_F(ProductConsultationTest, TheDetailedModeSearchesAtEveryChange) {
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    QTest::mouseClick(s->LBLMNOME, Qt::LeftButton);
    EXPECT_EQ(s->FRAGRID->title(), QStringLiteral("GRID DIRETO - DIGITE -BUSCA DETALHADA"));
    QTest::keyClicks(s->TXTPESQUISA, QStringLiteral("zq"));
    EXPECT_EQ(shown().messageTexts(), (QStringList{NENHUM_ITEM, NENHUM_ITEM}));
    QTest::keyClick(s->TXTPESQUISA, Qt::Key_Backspace);
    QTest::keyClick(s->TXTPESQUISA, Qt::Key_Backspace);  // the empty box runs no query
    EXPECT_EQ(shown().messages.size(), 3u);
    QTest::keyClicks(s->TXTPESQUISA, QStringLiteral("Prego"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), QStringList{"2"});
    // "LIMPAR PESQUISA" empties the box and leaves the grid.
    QTest::mouseClick(s->LBLLIMPARPESQUISA, Qt::LeftButton);
    EXPECT_EQ(s->TXTPESQUISA->text(), QString());
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), QStringList{"2"});
    // The code prompt toggles the same mode; two clicks bring the caption back; a kind change keeps it.
    kind(s, QStringLiteral("CODIGO"));
    QTest::mouseClick(s->LBLMCODIGO, Qt::LeftButton);
    EXPECT_EQ(s->FRAGRID->title(), QStringLiteral("GRID DIRETO -DIGITE  DADOS -TECLE ENTER"));
    QTest::mouseClick(s->LBLMCODIGO, Qt::LeftButton);
    EXPECT_EQ(s->FRAGRID->title(), QStringLiteral("GRID DIRETO - DIGITE -BUSCA DETALHADA"));
}

TEST_F(ProductConsultationTest, CodeKinds) {
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    kind(s, QStringLiteral("CODIGO"));
    EXPECT_TRUE(s->FRACODIGOPECA->isVisible());
    EXPECT_FALSE(s->FRAGRID->isVisible());
    EXPECT_EQ(s->FRACODIGOPECA->title(), QStringLiteral("INFORME O CODIGO E TECLE ENTER "));
    EXPECT_EQ(s->LBLMCODIGO->text(), QStringLiteral("CODIGO"));
    enter(s->TXTCODIGOESTOQUE, QStringLiteral("PRG-20"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), QStringList{"2"});
    // A code only a closed product has passes the check; the list then finds nothing.
    enter(s->TXTCODIGOESTOQUE, QStringLiteral("PAR-OLD"));
    EXPECT_EQ(shown().messageTexts(), QStringList{NENHUM_ITEM});
    shown().reset();
    enter(s->TXTCODIGOESTOQUE, QStringLiteral("NOPE"));
    ASSERT_EQ(shown().messages.size(), 1u);
    EXPECT_EQ(shown().messages[0].text, NENHUM_REGISTRO);
    EXPECT_EQ(shown().messages[0].title, TITULO);
    EXPECT_EQ(shown().messages[0].icon, Icon::Information);
    EXPECT_EQ(s->GRIDESTOQUE->rows(), 1);
    // At most 25 characters.
    enter(s->TXTCODIGOESTOQUE, QString(30, QLatin1Char('A')));
    EXPECT_EQ(s->TXTCODIGOESTOQUE->text(), QString(25, QLatin1Char('A')));

    kind(s, QStringLiteral("CODPROD"));
    EXPECT_EQ(s->TXTCODIGOESTOQUE->text(), QString());
    enter(s->TXTCODIGOESTOQUE, QStringLiteral("3"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 1), QStringList{"FIO-01"});
    // A key that is no whole number finds nothing.
    for (const QString& text : {QStringLiteral("3x"), QStringLiteral("99999999999999999999")}) {
        shown().reset();
        enter(s->TXTCODIGOESTOQUE, text);
        EXPECT_EQ(shown().messageTexts(), QStringList{NENHUM_ITEM});
        EXPECT_EQ(s->GRIDESTOQUE->rows(), 1);
    }

    kind(s, QStringLiteral("PARTNUMBER"));
    EXPECT_EQ(s->FRACODIGOPECA->title(), QStringLiteral("INFORME O PARTNUMBER E TECLE ENTER"));
    enter(s->TXTCODIGOESTOQUE, QStringLiteral("PN-PAR"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1"}));
}

TEST_F(ProductConsultationTest, PartNumbersAndTheProductTheyLeaveBehind) {
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    kind(s, QStringLiteral("PN CLIENTE"));
    EXPECT_TRUE(s->FRAPNCLIENTE->isVisible());
    EXPECT_EQ(items(s->CMBPARTN), (QStringList{"CLIENTE DOIS", "CLIENTE UM"}));
    enter(s->TXTPNCLIENTE, QString());
    EXPECT_EQ(shown().messageTexts(), QStringList{"POR FAVOR INFORME O PARTNUMBER QUE DESEJA CONSULTAR"});
    shown().reset();
    enter(s->TXTPNCLIENTE, QStringLiteral("ABC-1"));
    EXPECT_EQ(shown().messageTexts(), QStringList{"POR FAVOR INFORME O PARTN QUE DESEJA CONSULTAR"});
    shown().reset();

    pick(s->CMBPARTN, QStringLiteral("CLIENTE DOIS"));
    EXPECT_EQ(s->LBLcPARTN, QStringLiteral("2"));
    EXPECT_EQ(s->TXTPNCLIENTE->text(), QString());
    QTest::keyClicks(s->TXTPNCLIENTE, QStringLiteral("A.B,C"));
    EXPECT_EQ(s->TXTPNCLIENTE->text(), QStringLiteral("ABC"));
    enter(s->TXTPNCLIENTE, QStringLiteral("ABC-1"));
    EXPECT_EQ(s->LBLCODPROD->text(), QStringLiteral("2"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), QStringList{"2"});
    enter(s->TXTPNCLIENTE, QStringLiteral("XYZ-9"));
    EXPECT_EQ(s->LBLCODPROD->text(), QStringLiteral("1"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1"}));
    // Of another partner: not found, the grid emptied, the product kept.
    pick(s->CMBPARTN, QStringLiteral("CLIENTE UM"));
    enter(s->TXTPNCLIENTE, QStringLiteral("XYZ-9"));
    EXPECT_EQ(shown().messageTexts(), QStringList{NENHUM_REGISTRO});
    EXPECT_EQ(s->GRIDESTOQUE->rows(), 1);
    EXPECT_EQ(s->LBLCODPROD->text(), QStringLiteral("1"));

    // Another kind searches all products again: the name search finds the nail.
    shown().reset();
    kind(s, QStringLiteral("DIRETO GRID"));
    EXPECT_EQ(s->LBLCODPROD->text(), QString());
    searchName(s, QStringLiteral("Prego"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), QStringList{"2"});
    EXPECT_TRUE(shown().messages.empty());

    kind(s, QStringLiteral("PN FORNECEDOR"));
    EXPECT_EQ(items(s->CMBPARTN), QStringList{"FORNECEDOR UM"});
    pick(s->CMBPARTN, QStringLiteral("FORNECEDOR UM"));
    enter(s->TXTPNCLIENTE, QStringLiteral("F-777"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 1), QStringList{"FIO-01"});
}

TEST_F(ProductConsultationTest, ListKindsListTheProductsOfTheChosenEntry) {
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    kind(s, QStringLiteral("GRUPO"));
    EXPECT_TRUE(s->FRAPROCURA->isVisible());
    EXPECT_EQ(s->FRAPROCURA->title(), QStringLiteral("INFORME O GRUPO"));
    EXPECT_EQ(items(s->CMBPROCURAR), (QStringList{"ELETRICOS", "FERRAGENS"}));
    EXPECT_EQ(s->GRIDESTOQUE->rows(), 1);  // nothing searched until a name is chosen
    pick(s->CMBPROCURAR, QStringLiteral("FERRAGENS"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1", "2"}));

    // A name no row has lists nothing, rather than the group chosen before.
    s->CMBPROCURAR->setEditText(QStringLiteral("NAO EXISTE"));
    QTest::keyClick(s->CMBPROCURAR, Qt::Key_Return);
    ASSERT_EQ(shown().messages.size(), 1u);
    EXPECT_EQ(shown().messages[0].text, NENHUM_REGISTRO);
    EXPECT_EQ(shown().messages[0].title, TITULO);
    EXPECT_EQ(s->GRIDESTOQUE->rows(), 1);

    // The category's code comes from the category list itself.
    shown().reset();
    kind(s, QStringLiteral("CATEGORIA"));
    pick(s->CMBPROCURAR, QStringLiteral("IMPORTADO"));
    EXPECT_EQ(s->LBLCODPROCURA, QStringLiteral("2"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), QStringList{"2"});
    kind(s, QStringLiteral("FABRICANTE"));
    pick(s->CMBPROCURAR, QStringLiteral("FABRICA NORTE"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1"}));

    // No product column links a sale table: the search says so and lists nothing.
    kind(s, QStringLiteral("TABELA"));
    EXPECT_EQ(s->FRAPROCURA->title(), QStringLiteral("INFORME A TABELA"));
    pick(s->CMBPROCURAR, QStringLiteral("TABELA VAREJO"));
    ASSERT_EQ(shown().messages.size(), 1u);
    EXPECT_EQ(shown().messages[0].text, QStringLiteral("NENHUM PRODUTO ESTÁ LIGADO A TABELAS DE VENDA OU "
                                                       "PROMOÇÕES: ESTA PESQUISA NÃO LISTA PRODUTOS !"));
    EXPECT_EQ(s->GRIDESTOQUE->rows(), 1);

    // A kind the screen does not know: every entry frame hidden.
    kind(s, QStringLiteral("SERIE"));
    for (QGroupBox* f : {s->FRAPROCURA, s->FRAGRID, s->FRACODIGOPECA, s->FRAPNCLIENTE})
        EXPECT_FALSE(f->isVisible());
    // Typing into the kind box changes nothing.
    QTest::keyClicks(s->CMBCSTESTOQUE, QStringLiteral("D"));
    EXPECT_EQ(s->CMBCSTESTOQUE->currentText(), QStringLiteral("SERIE"));
}

TEST_F(ProductConsultationTest, TheListGridInItsColoursAndAClickOnAnEntry) {
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    struct Case {
        const char* kind;
        const char* text;
        const char* word;
        QColor colour;
    };
    const Case cases[] = {
        {"DG-MARCA", "fort", "MARCA", QColor(128, 255, 255)},
        {"DG-GRUPO", "ferr", "GRUPO", QColor(255, 255, 0)},
        {"DG-TITULO", "lanc", "TITULO", QColor(0, 255, 0)},
        {"DG-MODELO", "mod", "MODELO", QColor()},
        {"DG-FABRICANTE", "sul", "FABRICANTE", QColor()},
    };
    for (const Case& k : cases) {
        kind(s, QString::fromLatin1(k.kind));
        searchName(s, QString::fromLatin1(k.text));
        FlexGrid* g = s->GRIDESTOQUE;
        ASSERT_EQ(g->cols(), 4) << k.kind;
        ASSERT_GE(g->rows(), 2) << k.kind;
        EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("PESQUISAR"));
        EXPECT_EQ(g->textMatrix(1, 0), QStringLiteral("DUPLO GRIDCK-SELECIONA PRODUTOS"));
        EXPECT_EQ(g->textMatrix(1, 1), QString::fromLatin1(k.word));
        EXPECT_FALSE(g->cellBackColor(0, 0).isValid());
        for (int r = 1; r < g->rows(); ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(g->cellBackColor(r, c), k.colour) << k.kind << r << c;
    }
    EXPECT_TRUE(shown().messages.empty());

    kind(s, QStringLiteral("DG-MARCA"));
    searchName(s, QStringLiteral("fort"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 3), (QStringList{"MARCA FORTE", "FORTALEZA"}));
    clickRow(s->GRIDESTOQUE, 1);
    EXPECT_EQ(s->LBLCODPROCURA, QStringLiteral("1"));
    EXPECT_EQ(s->GRIDESTOQUE->cols(), 7);
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"3", "1", "1", "1"}));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));

    kind(s, QStringLiteral("DG-FABRICANTE"));
    searchName(s, QStringLiteral("sul"));
    clickRow(s->GRIDESTOQUE, 1);
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), QStringList{"2"});

    searchName(s, QStringLiteral("zzz"));
    ASSERT_EQ(shown().messages.size(), 1u);
    EXPECT_EQ(shown().messages[0].text, NENHUM_REGISTRO);
    EXPECT_EQ(shown().messages[0].title, TITULO);
    EXPECT_EQ(s->GRIDESTOQUE->rows(), 1);
    EXPECT_EQ(s->GRIDESTOQUE->textMatrix(0, 3), QStringLiteral("DESCRIÇÃO"));
}

TEST_F(ProductConsultationTest, StockOptionsProductionLineAndOrder) {
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    searchName(s, QStringLiteral("o"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"3", "1", "1", "1", "2"}));
    s->OPTATUAL->click();
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1"}));
    s->OPTGERAL->click();
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"3", "1", "1", "1", "2"}));
    s->CMBORDEM->setCurrentIndex(0);  // "CODIGO": by the key
    searchName(s, QStringLiteral("o"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1", "2", "3"}));

    // Under "MARCA" the option waits for the next choice.
    kind(s, QStringLiteral("MARCA"));
    pick(s->CMBPROCURAR, QStringLiteral("MARCA FORTE"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1", "3"}));
    s->OPTATUAL->click();
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1", "3"}));
    s->OPTGERAL->click();

    // A production line narrows the list of the chosen entry at once; "TODOS" lifts it.
    kind(s, QStringLiteral("GRUPO"));
    pick(s->CMBPROCURAR, QStringLiteral("FERRAGENS"));
    pick(s->CmbProducao, QStringLiteral("LINHA B"));
    EXPECT_EQ(s->LBLCPE, QStringLiteral("2"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), QStringList{"2"});
    pick(s->CmbProducao, QStringLiteral("TODOS"));
    EXPECT_EQ(s->LBLCPE, QStringLiteral("0"));
    EXPECT_EQ(column(s->GRIDESTOQUE, 0), (QStringList{"1", "1", "1", "2"}));
}

TEST_F(ProductConsultationTest, AClickShowsTheProductAndPesquisarStartsAfresh) {
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    QTest::mouseClick(s->LBLMNOME, Qt::LeftButton);  // the typing mode survives a fresh start
    s->OPTFIM->click();
    QTest::keyClicks(s->TXTPESQUISA, QStringLiteral("inox"));
    EXPECT_EQ(shown().messages.size(), 3u);  // "i", "in" and "ino" end no name
    shown().reset();
    clickRow(s->GRIDESTOQUE, 0);  // the heading row does nothing
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
    clickRow(s->GRIDESTOQUE, 2);
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SEL"));
    EXPECT_FALSE(s->TABGERAL->isTabVisible(SIS_FRMACESSO_CSTPRODUTO::kTabPesquisar));
    EXPECT_TRUE(s->TABGERAL->isTabVisible(SIS_FRMACESSO_CSTPRODUTO::kTabProduto));
    EXPECT_EQ(s->TABGERAL->currentIndex(), SIS_FRMACESSO_CSTPRODUTO::kTabProduto);
    EXPECT_TRUE(s->BTPESQUISAR->isVisible());
    EXPECT_TRUE(s->BTCONFIRMAR->isVisible());
    EXPECT_EQ(s->LBLCODPROD->text(), QStringLiteral("1"));
    EXPECT_EQ(s->LBLCODIGO->text(), QStringLiteral("PAR-10"));
    EXPECT_EQ(s->LBLPRODUTO->text(), QStringLiteral("Parafuso 10% aco_inox"));
    EXPECT_EQ(s->LBLPRODUTO->font().pointSizeF(), 18);
    EXPECT_EQ(s->LBLNCM->text(), QStringLiteral("73181500"));
    EXPECT_EQ(s->LBLCLASSEFISCAL->text(), QStringLiteral("73181500"));
    EXPECT_EQ(s->LBLuCOM->text(), QStringLiteral("UN"));
    EXPECT_EQ(s->LBLuTRIB->text(), QStringLiteral("KG"));
    EXPECT_EQ(s->LBLMARCA->text(), QStringLiteral("MARCA FORTE"));
    EXPECT_EQ(s->LBLFABRICANTE->text(), QStringLiteral("FABRICA NORTE"));
    EXPECT_EQ(s->LBLQTD_ATUAL, QStringLiteral("12.5000"));
    EXPECT_EQ(s->LBLSPE, QStringLiteral("1"));
    EXPECT_EQ(s->LBLSTATUS_SITPECA->text(), QStringLiteral("ATIVO"));
    EXPECT_FALSE(s->LBLPNCLIENTE->text().isEmpty());
    FlexGrid* pn = s->GRIDPNCLIENTE;
    EXPECT_EQ(pn->cols(), 6);
    EXPECT_EQ(pn->textMatrix(0, 3), QStringLiteral("NOME PN CLIENTE"));
    QStringList pns = column(pn, 2);
    pns.sort();
    EXPECT_EQ(pns, (QStringList{"ABC-1", "XYZ-9"}));  // the closed one is not listed
    EXPECT_EQ(column(pn, 5), (QStringList{"Parafuso 10% aco_inox", "Parafuso 10% aco_inox"}));
    // "PN CLIENTE" shows a live part number; the grid's last part number is its current row.
    EXPECT_EQ(s->LBLPNCLIENTE->text(), QStringLiteral("ABC-1"));
    EXPECT_EQ(pn->row(), 2);
    EXPECT_EQ(pn->textMatrix(pn->row(), 2), QStringLiteral("XYZ-9"));

    QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton);
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_TRUE(s->TABGERAL->isTabVisible(SIS_FRMACESSO_CSTPRODUTO::kTabPesquisar));
    EXPECT_FALSE(s->BTCONFIRMAR->isVisible());
    EXPECT_EQ(s->LBLCODPROD->text(), QString());
    EXPECT_EQ(s->LBLCODIGO->text(), QString());
    EXPECT_EQ(s->CMBCSTESTOQUE->currentText(), QStringLiteral("DIRETO GRID"));
    EXPECT_EQ(s->LBLESTOQUE->text(), QStringLiteral("ESTOQUE DE VENDA"));
    EXPECT_EQ(s->FRAGRID->title(), QStringLiteral("GRID DIRETO - DIGITE -BUSCA DETALHADA"));
    EXPECT_TRUE(s->OPTFIM->isChecked());
    EXPECT_TRUE(shown().messages.empty());
}

TEST_F(ProductConsultationTest, AProductTheDetailReadNoLongerFindsShowsNothingOfTheOneBefore) {
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    searchName(s, QStringLiteral("o"));
    clickRow(s->GRIDESTOQUE, 5);  // the nail, with its maker, brand, units and quantity
    EXPECT_EQ(s->LBLFABRICANTE->text(), QStringLiteral("FABRICA SUL"));
    EXPECT_EQ(s->LBLQTD_ATUAL, QStringLiteral("0.0000"));
    QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton);
    searchName(s, QStringLiteral("Paraf"));
    exec(QStringLiteral("UPDATE SIS_PRODUTO SET SIT_REG = 'X' WHERE CODPROD = 1"));
    clickRow(s->GRIDESTOQUE, 1);
    EXPECT_EQ(s->LBLCODPROD->text(), QStringLiteral("1"));
    for (QLabel* l : {s->LBLCODIGO, s->LBLPRODUTO, s->LBLFABRICANTE, s->LBLMARCA, s->LBLuCOM, s->LBLuTRIB,
                      s->LBLNCM, s->LBLCLASSEFISCAL, s->LBLSTATUS_SITPECA, s->LBLPNCLIENTE})
        EXPECT_EQ(l->text(), QString()) << qPrintable(l->objectName());
    EXPECT_EQ(s->LBLQTD_ATUAL, QString());
    EXPECT_EQ(s->LBLSPE, QString());
    EXPECT_EQ(s->GRIDPNCLIENTE->rows(), 3);  // its part numbers are still listed
}

TEST_F(ProductConsultationTest, TheNamesFontFollowsItsLength) {
    struct Case {
        int length;
        double points;
    };
    // 101 characters keep the size of the product shown before.
    const Case cases[] = {{30, 18}, {101, 18}, {31, 12}, {51, 12}, {52, 10}, {100, 10}};
    int key = 100;
    for (const Case& k : cases) {
        ++key;
        exec(QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, NOME_PRODUTO, TC) VALUES (?, ?, 'E')"),
             {key, QString(k.length, QLatin1Char('N'))});
        exec(QStringLiteral("INSERT INTO SIS_PRODUTO_ESTOQUE (CODPROD, EV) VALUES (?, 'S')"), {key});
    }
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    key = 100;
    for (const Case& k : cases) {
        ++key;
        if (s->LBLPROCESSO == QLatin1String("SEL")) QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton);
        kind(s, QStringLiteral("CODPROD"));
        enter(s->TXTCODIGOESTOQUE, QString::number(key));
        clickRow(s->GRIDESTOQUE, 1);
        EXPECT_EQ(s->LBLPRODUTO->font().pointSizeF(), k.points) << k.length;
    }
}

TEST_F(ProductConsultationTest, ConfirmarRefusesWithoutAProductThenClosesWithNothingHandedBack) {
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    const QString tag = state().OUTRO_FORM;
    searchName(s, QStringLiteral("Prego"));
    clickRow(s->GRIDESTOQUE, 1);
    s->LBLCODPROD->clear();
    QTest::mouseClick(s->BTCONFIRMAR, Qt::LeftButton);
    ASSERT_EQ(shown().messages.size(), 1u);
    EXPECT_EQ(shown().messages[0].text, QStringLiteral("NÃO FOI SELECIONADO UM ITEM !"));
    EXPECT_EQ(shown().messages[0].title, TITULO);
    EXPECT_EQ(shown().messages[0].icon, Icon::Information);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SEL"));

    QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton);
    searchName(s, QStringLiteral("Prego"));
    clickRow(s->GRIDESTOQUE, 1);
    QPointer<QWidget> alive(s);
    shown().reset();
    QTest::mouseClick(s->BTCONFIRMAR, Qt::LeftButton);
    EXPECT_TRUE(shown().messages.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(state().OUTRO_FORM, tag);
    EXPECT_EQ(caller->LBLFORMULARIO, tag);
    EXPECT_EQ(caller->LBLPSE, QString());
}

TEST_F(ProductConsultationTest, SairAndVoltarClose) {
    for (const char* button : {"BtSair", "BTVOLTAR"}) {
        SIS_FRMACESSO_CSTPRODUTO* s = open();
        QTest::mouseClick(s->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_FALSE(s->isVisible()) << button;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Esc leaves the screen as "Voltar" does, wherever the focus stands: the screen is unloaded.
TEST_F(ProductConsultationTest, EscClosesAsVoltarDoes) {
    using Focus = QWidget* (*)(SIS_FRMACESSO_CSTPRODUTO*);
    const std::pair<const char*, Focus> places[] = {
        {"the name box", [](SIS_FRMACESSO_CSTPRODUTO* s) -> QWidget* { return s->TXTPESQUISA; }},
        {"the kind list", [](SIS_FRMACESSO_CSTPRODUTO* s) -> QWidget* { return s->CMBCSTESTOQUE; }},
        {"the result grid", [](SIS_FRMACESSO_CSTPRODUTO* s) -> QWidget* { return s->GRIDESTOQUE; }},
        {"the screen", [](SIS_FRMACESSO_CSTPRODUTO* s) -> QWidget* { return s; }},
    };
    for (const auto& [place, focus] : places) {
        SCOPED_TRACE(place);
        SIS_FRMACESSO_CSTPRODUTO* s = open();
        searchName(s, QStringLiteral("Prego"));
        QPointer<QWidget> alive(s);
        shown().reset();
        QWidget* target = focus(s);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(s->isVisible());
        EXPECT_TRUE(shown().messages.empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
    }
}

}  // namespace

namespace {

// A failing read ends in the error logger under the procedure's own location code.
TEST_F(ProductConsultationTest, AFailingSearchIsRecordedUnderItsLocationCode) {
    const QString d = QStringLiteral("VELDRANO_DOC");
    testDb().truncate(d, {QStringLiteral("VELDRANO_ERRO"), QStringLiteral("VELDRANO_ERRO_RELDETALHE")});
    SIS_FRMACESSO_CSTPRODUTO* s = open();
    {
        vel::test::UnreadableTable unreadable(QStringLiteral("VELDRANO"),
                                              QStringLiteral("SIS_PRODUTO_ESTOQUE_QTDE"));
        QTest::keyClicks(s->TXTPESQUISA, QStringLiteral("Prego"));
        EXPECT_THROW(QTest::keyClick(s->TXTPESQUISA, Qt::Key_Return), ProgramEnded);
    }
    EXPECT_EQ(state().ERRO_CODIGO, QStringLiteral("S-0228-00029"));
    EXPECT_EQ(state().ERRO_ROTINA, QStringLiteral("CARREGAR_GRIDPRODUTO"));
    const db::RecordSet reg =
        testDb().query(d, QStringLiteral("SELECT COD_ERRO, PSE, PRC FROM VELDRANO_ERRO"));
    ASSERT_EQ(reg.size(), 1);
    EXPECT_EQ(reg.text(0, "COD_ERRO"), QStringLiteral("S-0228-00029"));
    EXPECT_EQ(reg.integer(0, "PSE"), 304);
    EXPECT_EQ(reg.integer(0, "PRC"), 2280);
}

// Every trapped procedure, made to fail, is recorded under its own code and name.
TEST_F(ProductConsultationTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    using Act = std::function<void(SIS_FRMACESSO_CSTPRODUTO*)>;
    const Act opening = [](SIS_FRMACESSO_CSTPRODUTO*) {};
    const auto option = [](QRadioButton* SIS_FRMACESSO_CSTPRODUTO::*b) {
        return [b](SIS_FRMACESSO_CSTPRODUTO* s) { (s->*b)->click(); };
    };
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "S-0228-00000", "Form_Load"}, opening},
        {{"IDENTIFICAR_FORMULARIO", "S-0228-00001", "IDENTIFICAR_FORMULARIO"}, opening},
        {{"INICIAR_TELA", "S-0228-00002", "INICIAR_TELA"}, opening},
        {{"LIMPAR_CAMPOS", "S-0228-00003", "LIMPAR_CAMPOS"}, opening},
        {{"CARREGAR_COMBO", "S-0228-00004", "CARREGAR_COMBO"}, opening},
        {{"MOSTRAR_OBJETOS", "S-0228-00006", "MOSTRAR_OBJETOS"}, opening},
        {{"CMBCSTESTOQUE_Click", "S-0228-00016", "CMBCSTESTOQUE_Click"}, opening},
        {{"BTVOLTAR_Click", "S-0228-00008", "BTVOLTAR_Click"},
         [](SIS_FRMACESSO_CSTPRODUTO* s) { s->BTVOLTAR->click(); }},
        {{"BtSair_Click", "S-0228-00012", "BtSair_Click"},
         [](SIS_FRMACESSO_CSTPRODUTO* s) { s->BtSair->click(); }},
        {{"BTPESQUISAR_Click", "S-0228-00013", "BTPESQUISAR_Click"},
         [](SIS_FRMACESSO_CSTPRODUTO* s) { s->BTPESQUISAR->click(); }},
        {{"LBLMNOME_Click", "S-0228-00017", "LBLMNOME_Click"},
         [](SIS_FRMACESSO_CSTPRODUTO* s) { emit s->LBLMNOME->clicked(); }},
        {{"OPTFIM_Click", "S-0228-00018", "OPTFIM_Click"}, option(&SIS_FRMACESSO_CSTPRODUTO::OPTFIM)},
        {{"OPTQQPARTE_Click", "S-0228-00019", "OPTQQPARTE_Click"},
         option(&SIS_FRMACESSO_CSTPRODUTO::OPTQQPARTE)},
        {{"OPTCOMECA_Click", "S-0228-00020", "OPTCOMECA_Click"},
         option(&SIS_FRMACESSO_CSTPRODUTO::OPTCOMECA)},
        {{"OPTGERAL_Click", "S-0228-00031", "OPTGERAL_Click"}, option(&SIS_FRMACESSO_CSTPRODUTO::OPTGERAL)},
        {{"OPTATUAL_Click", "S-0228-00032", "OPTATUAL_Click"}, option(&SIS_FRMACESSO_CSTPRODUTO::OPTATUAL)},
        {{"CMBCSTESTOQUE_KeyPress", "S-0228-00037", "CMBCSTESTOQUE_KeyPress"},
         [](SIS_FRMACESSO_CSTPRODUTO* s) { QTest::keyClick(s->CMBCSTESTOQUE, Qt::Key_A); }},
        {{"LBLMCODIGO_Click", "S-0228-000110", "LBLMCODIGO_Click"},
         [](SIS_FRMACESSO_CSTPRODUTO* s) { emit s->LBLMCODIGO->clicked(); }},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, [&] { act(open()); });
}

}  // namespace
