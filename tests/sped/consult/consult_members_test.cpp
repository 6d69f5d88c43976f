// The five members of the consultation family beside the ICMS/IPI member, offscreen through their
// named controls on the real server: their identities in every mode, the few places where they
// differ, and the same grids, printed text and extract on one fixture.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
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
using vel::test::testDb;

namespace {

const QString kBookedPeriod = QStringLiteral(
    "SELECIONE UM PERIODO DE APURAÇÃO,Esta informação e Obrigatorio para Relatorios Escriturado,se não "
    "deseja informar a escrituração e pesquisar um periodo maior ,utilize a opção de Relatorio Geral");

// The procedures of the five members in their three modes, each with the steps of the ICMS/IPI
// member and one step of its own, and a report of the outgoing book by CFOP.
void seedMembers() {
    const int prcs[] = {91804, 91904, 92004, 91803, 91903, 92003, 91805, 91905,
                        92005, 91806, 91906, 92006, 91802, 91902, 92002};
    const int forms[] = {610, 603, 611, 791, 602};
    const char* verbs[] = {"CONSULTAR", "RELATORIO", "ESTATISTICA"};
    for (int i = 0; i < 15; ++i) {
        const QString prc = QString::number(prcs[i]);
        testDb().exec(
            kDoc, QStringLiteral("INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) "
                                 "VALUES (%1, %2, '%3 %1')")
                      .arg(prc, QString::number(forms[i / 3]), QString::fromLatin1(verbs[i % 3])));
        const char* steps = i % 3 == 0   ? "(7300, 'REGISTRO 0200', %1), (7306, 'INVENTARIO BLOCO H', %1)"
                            : i % 3 == 1 ? "(5700, 'LIVRO ENTRADAS', %1), (5701, 'LIVRO SAIDAS', %1)"
                                         : "(5703, 'ESTATISTICA NATUREZA', %1)";
        testDb().exec(kDoc, QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES ") +
                                QString::fromLatin1(steps).arg(prc) +
                                QStringLiteral(", (9000, 'ETAPA %1', %1)").arg(prc));
    }
    run(kDoc, "INSERT INTO veldrano_doc_relatorio (cREL, RELATORIO) VALUES (164, 'LIVRO POR CFOP')");
    run(kDoc, "INSERT INTO veldrano_doc_relatorio_pse (PSE, cREL) VALUES (5700, 164), (5701, 164)");
    // Document 1 under the sale pre-note and its type, document 2 under the purchase ones.
    seedPreNotes();
    run(kVel, "UPDATE FISCAL_ARQLF SET PRNF = NR_FISCAL, IDtPRNF = NR_FISCAL WHERE NR_FISCAL IN (1, 2)");
    // A client and a head office.
    testDb().truncate(kVel, {"SIS_RS_IDTIPO", "sis_rs_cliente"});
    run(kVel, "INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE'), (4, 'FORNECEDOR')");
    run(kVel,
        "INSERT INTO sis_rs_cliente (CRS, IDtRS, IDcRS, CMZ, RAZAO_SOCIAL) VALUES (10, 1, 1, NULL, 'CLIENTE "
        "DEZ LTDA'), (30, 1, 3, NULL, 'REDE TRINTA SUPERMERCADOS')");
    // Products 1 and 2 of the trade stock, 3 of the service stock.
    run(kVel, "UPDATE SIS_PRODUTO SET TC = 'E', CODIGO = CONCAT('PAR-0', CODPROD) WHERE CODPROD IN (1, 2)");
    run(kVel, "UPDATE SIS_PRODUTO SET TC = 'S', CODIGO = 'OLE-03' WHERE CODPROD = 3");
    // A "|" in a name is no field of its own in the extract.
    run(kVel, "UPDATE SIS_PRODUTO SET NOME_PRODUTO = 'PARAFUSO|LONGO' WHERE CODPROD = 2");
}

QString pdfText(const QString& pdf) {
    // The heading's clock is the moment of printing.
    return vel::test::pdfText(pdf).replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")),
                                           QStringLiteral("hh:mm:ss"));
}

QStringList cells(const FlexGrid& g) {
    QStringList out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) out << g.textMatrix(r, c);
    return out;
}

class ConsultMembers : public ConsultScreenTest {
  protected:
    static void SetUpTestSuite() {
        seedConsult();
        seedMembers();
        // The product consultation only has to open: it hands nothing back to these screens.
        screens().add(QStringLiteral("SIS_FRMACESSO_CSTPRODUTO"), [] { return new QWidget; });
        screens().add(QStringLiteral("SIS_SUBFRMFILIAL"), [] { return new QWidget; });
    }

    static std::unique_ptr<ConsultationScreen> report(const ConsultationProfile& p, const char* step,
                                                      const char* name) {
        auto s = open(p, "CSTA");
        choose(*s, "CMBSEL", QString::fromUtf8(step));
        choose(*s, "CMBOPCAO", QString::fromUtf8(name));
        return s;
    }
    // The register 0200 list of period 7.
    static std::unique_ptr<ConsultationScreen> searched0200(const ConsultationProfile& p) {
        auto s = report(p, "REGISTRO 0200", "RELATORIO 0200");
        s->LBLnAEF = QStringLiteral("7");
        s->BTPESQUISAR->show();
        click(*s, "BTPESQUISAR");
        return s;
    }
    static std::vector<const ConsultationProfile*> everyMember() {
        std::vector<const ConsultationProfile*> all = memberProfiles();
        all.insert(all.begin(), &efdIcmsIpiProfile());
        return all;
    }
    QTemporaryDir dir;
};

TEST_F(ConsultMembers, EachMemberAndModeHasItsIdentity) {
    struct Member {
        const ConsultationProfile& profile;
        const char* screen;
        const char* cfs;
        const char* tag;
        const char* word;  // of the captions
        const char* prcs[3];
        const char* tab1;
        bool showsSelecao;
    } members[] = {
        {ecfProfile(),
         "SPED_FRMCSTRELEST_SPED_ECF",
         "610",
         "CSTRELEST SPED ECF",
         "SPED ECF",
         {"91804", "91904", "92004"},
         "Tab 1",
         false},
        {ecdProfile(),
         "SPED_FRMCSTRELEST_SPED_ECD",
         "603",
         "CSTRELEST SPED ECD",
         "SPED ECD",
         {"91803", "91903", "92003"},
         "Tab 1",
         false},
        {eSocialProfile(),
         "SPED_FRMCSTRELEST_SPED_eSOCIAL",
         "611",
         "CSTRELEST SPED eSOCIAL",
         "SPED eSOCIAL",
         {"91805", "91905", "92005"},
         "Tab 1",
         true},
        {reinfProfile(),
         "SPED_FRMCSTRELEST_SPED_Reinf",
         "791",
         "CSTRELEST SPED Reinf",
         "SPED Reinf",
         {"91806", "91906", "92006"},
         "Tab 1",
         true},
        {contribuicaoProfile(),
         "SPED_FRMCSTRELEST_SPED_CONTRIBUICAO",
         "602",
         "CSTRELEST SPED CONTRIBUIÇÃO",
         "SPED PIS/COFINS",
         {"91802", "91902", "92002"},
         "Detalhes",
         true},
    };
    struct Mode {
        const char* word;
        const char* verb;
        QStringList steps;
    } modes[] = {{"CSTA", "Consultar ", {"INVENTARIO BLOCO H", "REGISTRO 0200"}},
                 {"REL", "Relatorio ", {"LIVRO ENTRADAS", "LIVRO SAIDAS"}},
                 {"EST", "Estatistica ", {"ESTATISTICA NATUREZA"}}};
    for (const Member& m : members) {
        // The host opens each member in place of its stand-in.
        ScreenHost host;
        registerConsultScreens(host);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(m.screen) + " " + modes[i].word);
            state().OUTRO_FORM = QString::fromLatin1(modes[i].word);
            std::unique_ptr<QWidget> w(host.create(QString::fromLatin1(m.screen)));
            auto* s = qobject_cast<ConsultationScreen*>(w.get());
            ASSERT_NE(s, nullptr);
            s->show();
            const QString caption = QString::fromLatin1(modes[i].verb) + QString::fromLatin1(m.word);
            EXPECT_EQ(s->windowTitle(), caption);
            EXPECT_EQ(find<QLabel>(*s, "LBLMDADOS")->text(),
                      QString::fromLatin1(modes[i].verb).toUpper() + QString::fromLatin1(m.word));
            EXPECT_EQ(s->LBLCFS, QString::fromLatin1(m.cfs));
            EXPECT_EQ(s->LBLPRC, QString::fromLatin1(m.prcs[i]));
            EXPECT_EQ(state().FORMULARIO_ATUAL, QString::fromUtf8(m.tag));
            EXPECT_EQ(s->LBLFORMULARIO, QString::fromUtf8(m.tag));
            QStringList steps = modes[i].steps;
            steps << QStringLiteral("ETAPA ") + s->LBLPRC;
            steps.sort();
            EXPECT_EQ(items(s->CMBSEL), steps);
            auto* selecao = find<QLabel>(*s, "LBLSELECAO");
            EXPECT_EQ(selecao->isVisible(), m.showsSelecao);
            EXPECT_EQ(selecao->text(),
                      QString::fromLatin1(modes[i].verb).trimmed().toUpper() + QLatin1Char(' ') + s->LBLPRC);
            const QStringList tabs = {"Pesquisa", m.tab1,  "Tab 2",     "IVTARIO",   "Estoque Escriturado",
                                      "Tab 5",    "Tab 6", "Resultado", "Informação"};
            for (int t = 0; t < 9; ++t) EXPECT_EQ(s->TABGERAL->tabText(t), tabs[t]) << t;
            EXPECT_EQ(s->TABGERAL->currentIndex(), 8);
        }
    }
}

TEST_F(ConsultMembers, TheMembersShowInformationPickerAndResultOnTheirOwnTabs) {
    for (const ConsultationProfile* p : memberProfiles()) {
        SCOPED_TRACE(p->screenName);
        auto s = open(*p, "CSTA");
        choose(*s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
        EXPECT_TRUE(s->TABGERAL->isTabVisible(8));
        EXPECT_EQ(s->TABGERAL->currentIndex(), 8);
        choose(*s, "CMBOPCAO", QStringLiteral("RELATORIO 0200"));
        // The product picker stands on the search tab itself.
        auto* picker = find<QGroupBox>(*s, "FRAPESQUISA_PRODUTO");
        EXPECT_TRUE(s->TABGERAL->widget(0)->isAncestorOf(picker));
        EXPECT_TRUE(picker->isVisible());
        EXPECT_FALSE(s->TABGERAL->isTabVisible(5));
        s->LBLnAEF = QStringLiteral("7");
        s->BTPESQUISAR->show();
        click(*s, "BTPESQUISAR");
        EXPECT_EQ(s->TABGERAL->currentIndex(), 7);
        EXPECT_EQ(s->TABGERAL->tabText(7), QStringLiteral("Resultado"));
        EXPECT_TRUE(s->GRIDDADOS->isVisible());
    }
}

// On the search tab itself: the picker preset to trade stock and code, its chosen product
// narrowing the list, and the product consultation opened with the member's tag.
TEST_F(ConsultMembers, TheProductPickerWorksOnTheSearchTab) {
    for (const ConsultationProfile* p : memberProfiles()) {
        SCOPED_TRACE(p->screenName);
        auto s = report(*p, "REGISTRO 0200", "RELATORIO 0200");
        EXPECT_EQ(s->TABGERAL->currentIndex(), 0);
        EXPECT_TRUE(s->FRAPRODUTO->isVisible());
        EXPECT_FALSE(s->FRAPRODUTO_SELECIONADO->isVisible());
        EXPECT_TRUE(s->OPTTIPO_COMERCIO->isChecked());
        EXPECT_TRUE(s->OPTBUSCA_CODIGO->isChecked());
        EXPECT_EQ(s->FRAPRODUTO->title(), QStringLiteral("ESTOQUE"));

        // A service is not found among the trade stock.
        QTest::keyClicks(s->TXTCODPECA, QStringLiteral("OLE-03"));
        QTest::keyClick(s->TXTCODPECA, Qt::Key_Return);
        EXPECT_EQ(
            interaction().messageTexts(),
            QStringList{QStringLiteral("NÃO FOI LOCALIZADO O CODIGO PESQUISADO NA TABELA DE PRODUTOS")});
        EXPECT_TRUE(s->LBLCODPROD.isEmpty());
        interaction().reset();

        s->TXTCODPECA->clear();
        QTest::keyClicks(s->TXTCODPECA, QStringLiteral("PAR-01"));
        QTest::keyClick(s->TXTCODPECA, Qt::Key_Return);
        EXPECT_EQ(s->LBLCODPROD, QStringLiteral("1"));
        EXPECT_EQ(find<QLabel>(*s->FRAPRODUTO_SELECIONADO, "LBLCODIGO")->text(), QStringLiteral("PAR-01"));
        EXPECT_TRUE(s->FRAPRODUTO_SELECIONADO->isVisible());
        EXPECT_FALSE(s->FRAPRODUTO->isVisible());
        EXPECT_EQ(s->TABGERAL->currentIndex(), 0);

        s->BTCSTPRODUTO->show();
        QTest::mouseClick(find<QPushButton>(*s, "BTCSTPRODUTO"), Qt::LeftButton);
        EXPECT_EQ(interaction().modalScreens, QStringList{"SIS_FRMACESSO_CSTPRODUTO"});
        EXPECT_EQ(state().OUTRO_FORM, QString::fromUtf8(p->identityTag));
        EXPECT_EQ(s->LBLCODPROD, QStringLiteral("1"));

        // Period 7 lists the two products of code A1 as one row; the chosen product alone is that row
        // too, and the document's product-less group goes.
        s->LBLnAEF = QStringLiteral("7");
        s->BTPESQUISAR->show();
        click(*s, "BTPESQUISAR");
        ASSERT_EQ(s->GRIDDADOS->rows(), 2);
        EXPECT_EQ(s->GRIDDADOS->textMatrix(1, 1), QStringLiteral("A1"));
        EXPECT_EQ(s->GRIDDADOS->textMatrix(1, 2), QStringLiteral("PARAFUSO"));
        interaction().reset();
    }
}

TEST_F(ConsultMembers, AHeadOfficeOpensTheBranchChoiceWithTheMembersTag) {
    for (const ConsultationProfile* p : memberProfiles()) {
        SCOPED_TRACE(p->screenName);
        auto s = report(*p, "REGISTRO 0200", "RELATORIO 0200");
        choose(*s, "CMBTIPORAZAO", QStringLiteral("CLIENTE"));
        choose(*s, "CMBRAZAOSOCIAL", QStringLiteral("REDE TRINTA SUPERMERCADOS"));
        EXPECT_EQ(interaction().modalScreens, QStringList{"SIS_SUBFRMFILIAL"});
        EXPECT_EQ(state().OUTRO_FORM, QString::fromUtf8(p->identityTag));
        // Nothing comes back: the head office chosen is the filter.
        EXPECT_EQ(s->LBLcRS, QStringLiteral("30"));
        EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("RELATORIO"));
        interaction().reset();
    }
}

TEST_F(ConsultMembers, TheBookedReportsAskForAPeriodByTheMembersRule) {
    struct Case {
        const ConsultationProfile& profile;
        bool outgoingByCfopNeedsPeriod;
    } cases[] = {{efdIcmsIpiProfile(), true}, {ecfProfile(), true},    {ecdProfile(), true},
                 {eSocialProfile(), true},    {reinfProfile(), false}, {contribuicaoProfile(), false}};
    for (const Case& c : cases) {
        for (const char* step : {"LIVRO ENTRADAS", "LIVRO SAIDAS"}) {
            SCOPED_TRACE(std::string(c.profile.screenName) + " " + step);
            interaction().reset();
            auto s = open(c.profile, "REL");
            choose(*s, "CMBSEL", QString::fromLatin1(step));
            choose(*s, "CMBOPCAO", QStringLiteral("LIVRO POR CFOP"));
            s->TXTNR_FISCAL->setText(QStringLiteral("1"));
            const bool refused = c.outgoingByCfopNeedsPeriod || QLatin1String(step) == "LIVRO ENTRADAS";
            EXPECT_EQ(s->CONSISTE(), !refused);
            if (!refused) {
                EXPECT_TRUE(interaction().messages.empty());
                continue;
            }
            ASSERT_EQ(interaction().messages.size(), 1u);
            EXPECT_EQ(interaction().messages[0].text, kBookedPeriod);
            EXPECT_EQ(interaction().messages[0].title, QString());
            EXPECT_EQ(s->focusWidget(), s->CMBAAMM);
        }
    }
}

// Every member, the ICMS/IPI one included, shows the register 0200 list, the year's inventory and
// the bookkept stock of the fixture as their screens' descriptions give them: grid, printed text
// and extract, each against the values written here.
TEST_F(ConsultMembers, EveryMembersReportsShowTheRegistersAsDescribed) {
    const QStringList heading0200{"REG",      "COD_ITEM",  "DESCR_ITEM", "COD_BARRA", "COD_ANT_ITEM",
                                  "UNID_INV", "TIPO_ITEM", "COD_NCM",    "EX_IPI",    "COD_GEN",
                                  "COD_LST",  "ALIQ_ICMS", "CEST "};
    // Document 4 has no item lines: its group has no code. A1 is read from its first line, product 2.
    const QStringList noCode{"0200", "", "", "", "", "", "", "", "", "", "", "", ""};
    const QStringList a1{"0200",
                         "A1",
                         "PARAFUSO|LONGO",
                         "789000",
                         "",
                         "KG",
                         "00-MERCADORIA PARA REVENDA",
                         "73181500",
                         "",
                         "73",
                         "",
                         "12",
                         "0100100"};
    const QStringList stock{"Código Item",
                            "Descrição Item",
                            "NCM",
                            "Quant",
                            "Unidade de Medida",
                            "Tipo Item",
                            "CNPJ - Detentor da Mercadoria",
                            "A1",
                            "PARAFUSO",
                            "",
                            "2",
                            "UN",
                            "00-MERCADORIA PARA REVENDA",
                            "",
                            "X9",
                            "",
                            "",
                            "1",
                            "",
                            "",
                            "",
                            "Z1",
                            "OLEO",
                            "",
                            "4",
                            "",
                            "07-MATERIAL DE USO E CONSUMO",
                            ""};
    // Every row of the grid, the one without an item code too, twelve fields each.
    const QByteArray extract =
        "0200||||||||||||\r\n"
        "0200|A1|PARAFUSO LONGO|789000||KG|00-MERCADORIA PARA REVENDA|73181500||73||12,00|\r\n";
    for (const ConsultationProfile* p : everyMember()) {
        SCOPED_TRACE(p->screenName);
        const QString tag = QString::fromLatin1(p->screenName);
        auto s = searched0200(*p);
        EXPECT_EQ(cells(*s->GRIDDADOS), heading0200 + noCode + a1);
        interaction().printToPdf = dir.filePath(tag + QStringLiteral("-0200.pdf"));
        click(*s, "BtImp");
        const QString pdf0200 = pdfText(interaction().printToPdf);
        // Every member prints on A4 landscape, the paper its dialog proposes and the user kept.
        EXPECT_NEAR(vel::test::pdfPageSize(interaction().printToPdf).width(), vel::test::kA4Landscape.width(),
                    1);
        EXPECT_NEAR(vel::test::pdfPageSize(interaction().printToPdf).height(),
                    vel::test::kA4Landscape.height(), 1);
        EXPECT_TRUE(pdf0200.contains(QStringLiteral("00-MERCADORIA PARA REVENDA"))) << pdf0200.toStdString();
        EXPECT_TRUE(pdf0200.contains(QStringLiteral("0156-RSPEDBL0-0200")));
        click(*s, "BTGERARTXT");
        interaction().folder = dir.filePath(tag);
        QDir().mkpath(interaction().folder);
        click(*s, "DIRARQUIVOSPED");
        click(*s, "BtSalvar_TXT");
        QFile f(QDir(interaction().folder).filePath(QStringLiteral(" BLOCO0_0200.TXT")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), extract);
        f.close();
        // A file of that name is replaced, without a question.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BLOCO 0\r\n");
        f.close();
        s->BTPESQUISAR->show();
        click(*s, "BTPESQUISAR");
        click(*s, "BTGERARTXT");
        click(*s, "DIRARQUIVOSPED");
        const QString folder = interaction().folder;
        interaction().reset();
        click(*s, "BtSalvar_TXT");
        EXPECT_EQ(interaction().messageTexts(),
                  QStringList{QStringLiteral("Arquivo TXT Gerado Com Sucesso !!! em ") + folder +
                              QStringLiteral(" Com o nome de :BLOCO0_0200")});
        EXPECT_FALSE(s->FRATXT->isVisibleTo(s.get()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), extract);
        f.close();

        s = report(*p, "INVENTARIO BLOCO H", "INVENTARIO ANUAL");
        choose(*s, "CMBMODREL_IVTARIO", QStringLiteral("MODELO PADRÃO"));
        choose(*s, "CMBANOIVTARIO", QStringLiteral("2023"));
        choose(*s, "CMBTABELAIVTARIO", QStringLiteral("ivt_2023"));
        click(*s, "BTPESQUISAR");
        ASSERT_EQ(s->GRIDDADOS->rows(), 3);
        ASSERT_EQ(s->GRIDDADOS->cols(), 18);
        QStringList items{s->GRIDDADOS->textMatrix(1, 2), s->GRIDDADOS->textMatrix(2, 2)};
        items.sort();
        EXPECT_EQ(items, (QStringList{"A1", "P5"}));
        for (int r = 1; r <= 2; ++r) {
            EXPECT_EQ(s->GRIDDADOS->textMatrix(r, 0), QStringLiteral("23"));
            EXPECT_EQ(s->GRIDDADOS->textMatrix(r, 1), QStringLiteral("12"));
        }

        s = report(*p, "REGISTRO 0200", "ESTOQUE ESCRITURADO K200");
        s->CMBAAMMEstq->setCurrentIndex(1);
        emit s->CMBAAMMEstq->activated(1);
        choose(*s, "CMBARQUIVO", QStringLiteral("estq_2401"));
        click(*s, "BTPESQUISAR");
        EXPECT_EQ(cells(*s->GRIDDADOS), stock);
        interaction().printToPdf = dir.filePath(tag + QStringLiteral("-k200.pdf"));
        // The paper the user chooses in the dialog is the one the report prints on.
        interaction().dialogPaper = QPageSize::A3;
        click(*s, "BtImp");
        interaction().dialogPaper = -1;
        EXPECT_NEAR(vel::test::pdfPageSize(interaction().printToPdf).width(), vel::test::kA3Landscape.width(),
                    1);
        EXPECT_NEAR(vel::test::pdfPageSize(interaction().printToPdf).height(),
                    vel::test::kA3Landscape.height(), 1);
        const QString pdfStock = pdfText(interaction().printToPdf);
        // The heading names the register 0200 filters' report (empty in this step), not the chosen
        // report's name, and on every member the stock's own selection: no party or product filter,
        // in the order of its own box, "COD ITEM" as filled.
        EXPECT_TRUE(
            pdfStock.contains(QStringLiteral("Relatorio .: - Filtro .:GERAL - Ordenadas Por .: COD ITEM")))
            << pdfStock.toStdString();
        EXPECT_TRUE(pdfStock.contains(QStringLiteral("07-MATERIAL DE USO E CONSUMO")));
        EXPECT_TRUE(pdfStock.contains(QStringLiteral("OLEO")));
        // The one page is the last: the ICMS/IPI and ECF members close it with "-RSPEDBL0-0200", the
        // ECD, eSocial, EFD-Reinf and EFD Contribuições members with the whole "0156-RSPEDBL0-0200".
        const bool wholeNumber =
            p->formCode == 603 || p->formCode == 611 || p->formCode == 791 || p->formCode == 602;
        EXPECT_TRUE(pdfStock.contains(QStringLiteral("-RSPEDBL0-0200")));
        EXPECT_EQ(pdfStock.contains(QStringLiteral("0156-RSPEDBL0-0200")), wholeNumber)
            << pdfStock.toStdString();
    }
}

// What every member shows on screen: the six fixed lines of the information tab, the captions of
// the inventory and bookkept-stock boxes, the tooltips, and a report list that takes no typing.
TEST_F(ConsultMembers, EveryMemberShowsItsFixedLinesCaptionsAndTooltips) {
    const QStringList fixedLines{
        "1-PERMITE CONSULTAR O CADASTRO DE RAZAO SOCIAL E OBTER RELATORIOS PARA CONSULTA",
        "2-POR UF -ESTADO",
        "3-POR CIDADE",
        "4-BAIRRO",
        "5-POR REGIAO",
        "6-POR USUARIO QUE CADASTROU"};
    const auto texts = [](QWidget* w) {
        QStringList out;
        for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
        return out;
    };
    for (const ConsultationProfile* p : everyMember()) {
        SCOPED_TRACE(p->screenName);
        auto s = open(*p, "CSTA");
        QWidget* info = find<QWidget>(*s, "FRADADOS");
        EXPECT_TRUE(info->isVisible());
        const QStringList shown = texts(info);
        for (const QString& line : fixedLines) EXPECT_TRUE(shown.contains(line)) << line.toStdString();
        for (const char* caption :
             {"MODELO DE RELATORIO", "INFORME O ANO DO INVENTARIO  .:", "TABELA INVENTARIO AAAA"})
            EXPECT_TRUE(texts(find<QWidget>(*s, "FRAIVTARIO")).contains(QString::fromUtf8(caption)))
                << caption;
        for (const char* caption :
             {"INFORME O ANO/MES ESTOQUE ESCRITURADO .:", "TABELA  ESTOQUE ESCRITURADO AAMM", "ORDENAR POR"})
            EXPECT_TRUE(
                texts(find<QWidget>(*s, "FRAESTOQUE_ESCRITURADO")).contains(QString::fromUtf8(caption)))
                << caption;
        EXPECT_EQ(find<QWidget>(*s, "BTCANCELAR")->toolTip(),
                  QStringLiteral("CANCELA TODA A OPERAÇÃO EM ANDAMENTO"));
        EXPECT_EQ(
            find<QWidget>(*s, "LBLRAZAOSOCIAL")->toolTip(),
            QStringLiteral(
                "RAZÃO SOCIAL - SE DESEJAR LIMPAR ESTA SELEÇÃO DESTA RAZAO - DE UM DUPLO CLICK NO LABEL"));

        // A typed letter picks no report.
        choose(*s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
        s->CMBOPCAO->setCurrentIndex(-1);
        s->CMBOPCAO->setFocus();
        QTest::keyClicks(s->CMBOPCAO, QStringLiteral("R"));
        EXPECT_EQ(s->CMBOPCAO->currentIndex(), -1);
        EXPECT_TRUE(s->LBLcREL.isEmpty());

        // The table box's caption goes once a year is chosen.
        choose(*s, "CMBSEL", QStringLiteral("INVENTARIO BLOCO H"));
        choose(*s, "CMBOPCAO", QStringLiteral("INVENTARIO ANUAL"));
        EXPECT_TRUE(find<QLabel>(*s, "LBLMESTQIVTARIO")->isVisible());
        choose(*s, "CMBANOIVTARIO", QStringLiteral("2023"));
        EXPECT_FALSE(find<QLabel>(*s, "LBLMESTQIVTARIO")->isVisible());
        interaction().reset();
    }
}

TEST_F(ConsultMembers, OnlyTheIcmsIpiMemberTotalsTheInventory) {
    for (const ConsultationProfile* p : everyMember()) {
        SCOPED_TRACE(p->screenName);
        auto s = report(*p, "INVENTARIO BLOCO H", "INVENTARIO ANUAL");
        choose(*s, "CMBMODREL_IVTARIO", QStringLiteral("MODELO PADRÃO"));
        choose(*s, "CMBANOIVTARIO", QStringLiteral("2023"));
        choose(*s, "CMBTABELAIVTARIO", QStringLiteral("ivt_2023"));
        click(*s, "BTPESQUISAR");
        auto* total = find<QLabel>(*s, "LBLTOTAL");
        EXPECT_EQ(total->isVisible(), p->detailedInventory);
        EXPECT_EQ(total->text(), p->detailedInventory ? QStringLiteral("62,50") : QString());
    }
}

TEST_F(ConsultMembers, ACancelledPrinterDialogPrintsNothingOnEveryMember) {
    for (const ConsultationProfile* p : memberProfiles()) {
        SCOPED_TRACE(p->screenName);
        auto s = searched0200(*p);
        interaction().reset();
        interaction().printToPdf = dir.filePath(QStringLiteral("cancelled.pdf"));
        interaction().printerAccepted = false;
        click(*s, "BtImp");
        EXPECT_FALSE(QFile::exists(interaction().printToPdf));
        EXPECT_TRUE(interaction().messages.empty());
        EXPECT_TRUE(s->BtImp->isVisible());
    }
}

// The extract's name is the extract's: the inventory table chosen before is still the one read.
TEST_F(ConsultMembers, TheExtractsNameLeavesTheInventoryTableAlone) {
    for (const ConsultationProfile* p : memberProfiles()) {
        SCOPED_TRACE(p->screenName);
        auto s = report(*p, "INVENTARIO BLOCO H", "INVENTARIO ANUAL");
        choose(*s, "CMBANOIVTARIO", QStringLiteral("2023"));
        choose(*s, "CMBTABELAIVTARIO", QStringLiteral("ivt_2023"));
        choose(*s, "CMBSEL", QStringLiteral("REGISTRO 0200"));
        choose(*s, "CMBOPCAO", QStringLiteral("RELATORIO 0200"));
        s->LBLnAEF = QStringLiteral("7");
        s->BTPESQUISAR->show();
        click(*s, "BTPESQUISAR");
        click(*s, "BTGERARTXT");
        s->TXTARQUIVO->setText(QStringLiteral("EXTRATO"));
        interaction().folder = dir.path();
        click(*s, "DIRARQUIVOSPED");
        click(*s, "BtSalvar_TXT");
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral(" EXTRATO.TXT"))));
        EXPECT_EQ(s->TABELA_IVTARIO, QStringLiteral("ivt_2023"));
        // Back on the inventory, the boxes typed as before: the search reads the chosen table.
        choose(*s, "CMBSEL", QStringLiteral("INVENTARIO BLOCO H"));
        choose(*s, "CMBOPCAO", QStringLiteral("INVENTARIO ANUAL"));
        for (QComboBox* c : {s->CMBMODREL_IVTARIO, s->CMBANOIVTARIO, s->CMBTABELAIVTARIO})
            c->setEditText(QStringLiteral("X"));
        s->BTPESQUISAR->show();
        interaction().reset();
        click(*s, "BTPESQUISAR");
        EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
        EXPECT_EQ(s->LBLITENSELECIONADOS->text(), QStringLiteral("Foram Selecionados 2 Items"));
    }
}

TEST_F(ConsultMembers, BadInputIsRefusedOnEveryMember) {
    for (const ConsultationProfile* p : memberProfiles()) {
        SCOPED_TRACE(p->screenName);
        auto s = report(*p, "REGISTRO 0200", "RELATORIO 0200");
        s->TXTNR_FISCAL->setText(QStringLiteral("1 OR 1=1"));
        s->BTPESQUISAR->show();
        click(*s, "BTPESQUISAR");
        EXPECT_EQ(interaction().messageTexts(),
                  QStringList{QStringLiteral("O NUMERO FISCAL DEVE CONTER SOMENTE NUMEROS")});
        // No query ran: the search is still to be made.
        EXPECT_TRUE(s->BTPESQUISAR->isVisible());
        EXPECT_TRUE(s->LBLITENSELECIONADOS->text().isEmpty());

        s = searched0200(*p);
        click(*s, "BTGERARTXT");
        interaction().folder = dir.path();
        click(*s, "DIRARQUIVOSPED");
        interaction().reset();
        s->TXTARQUIVO->setText(QStringLiteral("../FORA"));
        click(*s, "BtSalvar_TXT");
        EXPECT_EQ(interaction().messageTexts().size(), 1);
        EXPECT_TRUE(interaction().messageTexts().value(0).startsWith(
            QStringLiteral("O NOME DO ARQUIVO NÃO PODE CONTER \"/\"")));
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("../ FORA.TXT"))));
        interaction().reset();
    }
}

// Enter in a box keeps what was typed in every box of the search, on every member: the period,
// the fiscal number and the launch boxes.
TEST_F(ConsultMembers, EnterInABoxKeepsWhatWasTyped) {
    for (const ConsultationProfile* p : everyMember()) {
        SCOPED_TRACE(p->screenName);
        auto s = report(*p, "REGISTRO 0200", "RELATORIO 0200");
        choose(*s, "CMBAAMM", QStringLiteral("2312"));
        ASSERT_EQ(s->LBLnAEF, QStringLiteral("3"));
        s->TXTNR_FISCAL->setText(QStringLiteral("1"));
        const std::vector<QWidget*> boxes = {s->CMBAAMM,    s->TXTNR_FISCAL,           s->CMBLDF,
                                             s->CMBTIPO_NF, s->CMBIDENTIFICAO_EMISSOR, s->CMBTIPO_TLF};
        for (QWidget* box : boxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box, Qt::Key_Enter);
            EXPECT_EQ(s->CMBAAMM->currentText(), QStringLiteral("2312"));
            EXPECT_EQ(s->LBLnAEF, QStringLiteral("3"));
            EXPECT_EQ(s->TXTNR_FISCAL->text(), QStringLiteral("1"));
            EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("RELATORIO"));
        }
        EXPECT_TRUE(interaction().messageTexts().isEmpty());
        interaction().reset();
    }
}

// The ECF, ECD and eSocial members code a pre-note type only beside a pre-note; "TODOS" codes no
// type on any member.
TEST_F(ConsultMembers, APreNoteTypeIsCodedByEachMembersRuleAndTodosCodesNothing) {
    for (const ConsultationProfile* p : everyMember()) {
        SCOPED_TRACE(p->screenName);
        const bool alone = !p->preNoteTypeOnlyWithPreNote;
        EXPECT_EQ(alone, p->formCode == 598 || p->formCode == 791 || p->formCode == 602);
        auto s = report(*p, "REGISTRO 0200", "RELATORIO 0200");
        EXPECT_EQ(s->CMBTIPOPRENOTA->currentText(), QStringLiteral("TODOS"));
        choose(*s, "CMBTIPOPRENOTA", QStringLiteral("TIPO COMPRA"));
        EXPECT_EQ(s->LBLIDtPRNF, alone ? QStringLiteral("2") : QString());
        // Document 1 is of the other type: it is listed only where no type was coded.
        s->TXTNR_FISCAL->setText(QStringLiteral("1"));
        s->BTPESQUISAR->show();
        click(*s, "BTPESQUISAR");
        EXPECT_EQ(s->TABGERAL->isTabVisible(7), !alone);
        interaction().reset();

        choose(*s, "CMBPRENOTA", QStringLiteral("PRENOTA DE VENDA"));
        choose(*s, "CMBTIPOPRENOTA", QStringLiteral("TIPO VENDA"));
        EXPECT_EQ(s->LBLIDtPRNF, QStringLiteral("1"));
        choose(*s, "CMBTIPOPRENOTA", QStringLiteral("TODOS"));
        EXPECT_EQ(s->LBLIDtPRNF, QString());
        s->BTPESQUISAR->show();
        click(*s, "BTPESQUISAR");
        EXPECT_EQ(s->GRIDDADOS->textMatrix(1, 1), QStringLiteral("A1"));
    }
}

class ConsultMemberErrors : public ConsultMembers {
  protected:
    // Runs `failing` and answers the code and the procedure name the error path recorded.
    template <class F>
    static std::pair<QString, QString> recorded(F&& failing) {
        state().ERRO_CODIGO.clear();
        state().ERRO_ROTINA.clear();
        EXPECT_THROW(failing(), ProgramEnded);
        return {state().ERRO_CODIGO, state().ERRO_ROTINA};
    }
};

TEST_F(ConsultMemberErrors, EachMemberRecordsItsOwnCodesAndNames) {
    struct Case {
        const ConsultationProfile& profile;
        const char* extract;    // GERAR_ARQUIVOTXT
        const char* save;       // BtSalvar_TXT_Click
        const char* clearing;   // the name LIMPAR_FILTROS is recorded under
        const char* stockLoad;  // the bookkept-stock list
        const char* buttons;    // MOSTRAR_BOTOES
    } cases[] = {
        {efdIcmsIpiProfile(), "Y419047", "S-0598-00083", "LIMPAR_FILTROS", "S-0598-00021", "S-0598-00005"},
        {ecfProfile(), "S-0610-00047", "S-0610-00083", "LIMPAR_CODIGOS_FILTROS", "S-0610-00021",
         "S-0610-00005"},
        {ecdProfile(), "Y419047", "S-0603-00123", "LIMPAR_FILTROS", "S-0603-00021", "S-0603-00005"},
        {eSocialProfile(), "S-0611-00047", "S-0611-00083", "LIMPAR_FILTROS", "S-0611-00021", "S-0611-00005"},
        {reinfProfile(), "S-0650-00047", "S-0650-00083", "LIMPAR_CODIGOS_FILTRO", "S-0650-00021",
         "S-0650-00013"},
        {contribuicaoProfile(), "Y419047", "S-0602-00083", "LIMPAR_CODIGOS_FILTRO", "S-0602-00021",
         "S-0602-00005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.screenName);
        const bool member = &c.profile != &efdIcmsIpiProfile();
        // A folder that is not there: the extract cannot be written.
        auto s = searched0200(c.profile);
        click(*s, "BTGERARTXT");
        interaction().folder = dir.filePath(QStringLiteral("nao/existe"));
        click(*s, "DIRARQUIVOSPED");
        const auto extract = recorded([&] { QTest::mouseClick(s->BtSalvar_TXT, Qt::LeftButton); });
        EXPECT_EQ(extract.first, QString::fromLatin1(c.extract));
        EXPECT_EQ(extract.second, QStringLiteral("GERAR_ARQUIVOTXT"));
        EXPECT_EQ(s->locationOf("BtSalvar_TXT_Click", "00083"), QByteArray(c.save));
        EXPECT_STREQ(s->recordedName("LIMPAR_FILTROS"), c.clearing);
        EXPECT_EQ(s->locationOf("MOSTRAR_BOTOES", "00005"), QByteArray(c.buttons));
        // The short codes of the inventory and stock lists are the same on every member.
        EXPECT_EQ(s->locationOf("CMBTABELAIVTARIO_Click", "T077000"), QByteArray("T077000"));

        // A listed stock table that the server lacks.
        run(kVel, "RENAME TABLE estq_2401 TO estq_2401_fora");
        s = report(c.profile, "REGISTRO 0200", "ESTOQUE ESCRITURADO K200");
        s->CMBAAMMEstq->setCurrentIndex(1);
        emit s->CMBAAMMEstq->activated(1);
        choose(*s, "CMBARQUIVO", QStringLiteral("estq_2401"));
        const auto stock = recorded([&] { QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton); });
        run(kVel, "RENAME TABLE estq_2401_fora TO estq_2401");
        EXPECT_EQ(stock.first, QString::fromLatin1(c.stockLoad));
        EXPECT_EQ(stock.second, member ? QStringLiteral("CARREGAR_GRIDESTOQUE_K200")
                                       : QStringLiteral("CARREGAR_GRIDESTQESCR"));
    }
}

// Every trapped procedure of every member, made to fail, is recorded under the code and the name
// its screen's rules give: the member's prefix and the family's sequence number, or the member's
// own code where its rules give one.
TEST_F(ConsultMemberErrors, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    using Screen = std::unique_ptr<ConsultationScreen>;
    using Act = std::function<void(Screen&, const ConsultationProfile&)>;
    const auto then = [](Act first, std::function<void(ConsultationScreen&)> next) {
        return [first, next](Screen& s, const ConsultationProfile& p) {
            first(s, p);
            next(*s);
        };
    };
    const auto clicking = [](const char* name) {
        return [name](ConsultationScreen& s) { find<QAbstractButton>(s, name)->click(); };
    };
    const auto period = [](ConsultationScreen& s) {
        ASSERT_GT(s.CMBAAMM->count(), 0);
        choose(s.CMBAAMM, s.CMBAAMM->itemText(0));
    };
    // A choice in a box (its first entry, or none in an empty list), a click on a caption, a key.
    const auto activating = [](const char* name) {
        return [name](ConsultationScreen& s) {
            QComboBox* box = find<QComboBox>(s, name);
            box->setCurrentIndex(box->count() > 0 ? 0 : -1);
            emit box->activated(box->currentIndex());
        };
    };
    const auto captionClick = [](const char* name) {
        return [name](ConsultationScreen& s) { QTest::mouseClick(find<QLabel>(s, name), Qt::LeftButton); };
    };
    const auto typing = [](const char* name) {
        return [name](ConsultationScreen& s) { QTest::keyClick(find<QWidget>(s, name), Qt::Key_1); };
    };
    const auto leaving = [](const char* name) {
        return [name](ConsultationScreen& s) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(find<QWidget>(s, name), &out);
        };
    };
    const Act opening = [](Screen& s, const ConsultationProfile& p) { s = open(p, "CSTA"); };
    const Act step =
        then(opening, [](ConsultationScreen& s) { choose(s, "CMBSEL", QStringLiteral("REGISTRO 0200")); });
    const Act report0200 = [](Screen& s, const ConsultationProfile& p) {
        s = report(p, "REGISTRO 0200", "RELATORIO 0200");
    };
    const Act searched = [](Screen& s, const ConsultationProfile& p) { s = searched0200(p); };
    const Act text = then(searched, clicking("BTGERARTXT"));
    const Act folder = then(text, [this](ConsultationScreen& s) {
        interaction().folder = dir.path();
        click(s, "DIRARQUIVOSPED");
    });
    const Act inventoryYear = [](Screen& s, const ConsultationProfile& p) {
        s = report(p, "INVENTARIO BLOCO H", "INVENTARIO ANUAL");
        choose(*s, "CMBMODREL_IVTARIO", QStringLiteral("MODELO PADRÃO"));
        choose(*s, "CMBANOIVTARIO", QStringLiteral("2023"));
    };
    const Act inventoryTable = then(inventoryYear, [](ConsultationScreen& s) {
        choose(s, "CMBTABELAIVTARIO", QStringLiteral("ivt_2023"));
    });
    const Act stockPeriod = [](Screen& s, const ConsultationProfile& p) {
        s = report(p, "REGISTRO 0200", "ESTOQUE ESCRITURADO K200");
        s->CMBAAMMEstq->setCurrentIndex(1);
        emit s->CMBAAMMEstq->activated(1);
    };
    const Act stockTable = then(
        stockPeriod, [](ConsultationScreen& s) { choose(s, "CMBARQUIVO", QStringLiteral("estq_2401")); });
    const Act printed = then(searched, [this](ConsultationScreen& s) {
        interaction().printToPdf = dir.filePath(QStringLiteral("falha.pdf"));
        click(s, "BtImp");
    });

    // The procedures every member has, with the family's sequence number ("" when the stored name
    // is the member's own, given below).
    struct Procedure {
        const char* name;
        const char* sequence;
        Act act;
    };
    const Procedure family[] = {
        {"IDENTIFICAR_FORMULARIO", "00001", opening},
        {"INICIAR_TELA", "00002", opening},
        {"LIMPAR_CAMPOS", "00003", opening},
        {"CARREGAR_COMBO", "00004", opening},
        {"MOSTRAR_BOTOES", "00005", opening},
        {"MOSTRAR_OBJETOS", "00006", opening},
        {"CMBSEL_Click", "00009", step},
        {"CMBOPCAO_Click", "00010", report0200},
        {"CMBOPCAO_KeyPress", "00106",
         then(step, [](ConsultationScreen& s) { QTest::keyClick(s.CMBOPCAO, Qt::Key_A); })},
        {"CMBORDENAR_KeyPress", "00105",
         then(report0200,
              [](ConsultationScreen& s) { QTest::keyClick(find<QComboBox>(s, "CMBORDENAR"), Qt::Key_A); })},
        {"CMBAAMM_Click", "00082", then(report0200, period)},
        {"ATUALIZAR_PESQUISA", "00152", then(report0200, period)},
        {"OPTBUSCA_NOME_Click", "00009", then(report0200, clicking("OPTBUSCA_NOME"))},
        {"OPTTIPO_SERVICO_Click", "000012", then(report0200, clicking("OPTTIPO_SERVICO"))},
        {"BTAPAGADOR_Click", "00013", then(report0200, clicking("BTAPAGADOR"))},
        // The filters of the search.
        {"CMBNATUREZA_OP_Click", "00053", then(report0200, activating("CMBNATUREZA_OP"))},
        {"CMBORDENAR_Click", "00034", then(report0200, activating("CMBORDENAR"))},
        {"CMBTIPO_OPFE_Click", "00054", then(report0200, activating("CMBTIPO_OPFE"))},
        {"CMBOPERACAO_ESPECIFICA_Click", "00054", then(report0200, activating("CMBOPERACAO_ESPECIFICA"))},
        {"CMBFINNFe_Click", "00055", then(report0200, activating("CMBFINNFe"))},
        {"CMBPRENOTA_Click", "00056", then(report0200, activating("CMBPRENOTA"))},
        {"CMBTIPOPRENOTA_Click", "00057", then(report0200, activating("CMBTIPOPRENOTA"))},
        {"CMBSTATUS_Click", "00178", then(report0200, activating("CMBSTATUS"))},
        {"CMBSTATUS_LostFocus", "00081", then(report0200, leaving("CMBSTATUS"))},
        {"LBLMAEF_Click", "00083", then(report0200, captionClick("LBLMAEF"))},
        {"LBLMNRFISCAL_Click", "00022", then(report0200, captionClick("LBLMNRFISCAL"))},
        {"LBLMNATUREZAOP_Click", "00022", then(report0200, captionClick("LBLMNATUREZAOP"))},
        {"LBLMSTATUS_Click", "00022", then(report0200, captionClick("LBLMSTATUS"))},
        {"LBLMORDENAR_Click", "00022", then(report0200, captionClick("LBLMORDENAR"))},
        {"LBLMSITDF_Click", "00022", then(report0200, captionClick("LBLMSITDF"))},
        {"CMBLDF_Click", "00078", then(report0200, activating("CMBLDF"))},
        {"CMBIDENTIFICAO_EMISSOR_Click", "00037", then(report0200, activating("CMBIDENTIFICAO_EMISSOR"))},
        {"CMBTIPO_NF_Click", "00083", then(report0200, activating("CMBTIPO_NF"))},
        {"CMBTIPO_TLF_Click", "00078", then(report0200, activating("CMBTIPO_TLF"))},
        {"LBLMTLDF_Click", "00078", then(report0200, captionClick("LBLMTLDF"))},
        {"LBLMIDTLTDF_Click", "00078", then(report0200, captionClick("LBLMIDTLTDF"))},
        {"LBLMTpNf_Click", "00025", then(report0200, captionClick("LBLMTpNf"))},
        {"BTAPAGAESCRITA_Click", "00083", then(report0200, clicking("BTAPAGAESCRITA"))},
        {"CARREGAR_COMBO_TIPO_TLF", "00037", then(report0200, clicking("BTAPAGAESCRITA"))},
        {"CMBFILTRO_Click", "00014", then(report0200, activating("CMBFILTRO"))},
        {"CMBDATA_Click", "00104", then(report0200, activating("CMBDATA"))},
        {"CMBDATA_KeyPress", "00103", then(report0200, typing("CMBDATA"))},
        {"MSKDATAINICIO_KeyPress", "00004", then(report0200, typing("MSKDATAINICIO"))},
        {"MSKDATAFIM_KeyPress", "00004", then(report0200, typing("MSKDATAFIM"))},
        {"MSKDATAINICIO_LostFocus", "00005", then(report0200, leaving("MSKDATAINICIO"))},
        {"MSKDATAFIM_LostFocus", "00005", then(report0200, leaving("MSKDATAFIM"))},
        {"LBLMFILTRAR_Click", "00022", then(report0200, captionClick("LBLMFILTRAR"))},
        {"CMBTIPORAZAO_Click", "00019", then(report0200, activating("CMBTIPORAZAO"))},
        {"CMBTIPORAZAO_KeyPress", "00020", then(report0200, typing("CMBTIPORAZAO"))},
        {"LBLTIPORS_Click", "00021", then(report0200, captionClick("LBLTIPORS"))},
        {"CMBRAZAOSOCIAL_Click", "00022", then(report0200, activating("CMBRAZAOSOCIAL"))},
        {"TXTCODPECA_KeyPress", "00005", then(report0200, typing("TXTCODPECA"))},
        {"TXTPNCLIENTE_KeyPress", "00006", then(report0200, typing("TXTPNCLIENTE"))},
        {"LBLMCSTCODIGO_Click", "00003", then(report0200, captionClick("LBLMCSTCODIGO"))},
        {"OPTBUSCA_CODIGO_Click", "00008", then(report0200, clicking("OPTBUSCA_CODIGO"))},
        {"OPTBUSCA_PNCLIENTE_Click", "00010", then(report0200, clicking("OPTBUSCA_PNCLIENTE"))},
        {"OPTTIPO_COMERCIO_Click", "00011", then(report0200, clicking("OPTTIPO_COMERCIO"))},
        {"BTCSTPRODUTO_Click", "00009", then(report0200, clicking("BTCSTPRODUTO"))},
        {"BTPESQUISAR_Click", "00014", searched},
        {"CONSISTE", "00007", searched},
        {"AJUSTAR_GRIDSPED_BLOCO_0200", "00020", searched},
        {"CARREGAR_GRIDSPED_BLOCO_0200", "00021", searched},
        {"BtImp_Click", "00040", printed},
        {"IMPRESSAO", "00041", printed},
        {"IMPRIMIR_RELATORIO_BLOCO_0200", "00071", printed},
        {"BTEXCEL_Click", "00153", then(searched, clicking("BTEXCEL"))},
        {"BTGERARTXT_Click", "00083", text},
        {"BTCANCELAR_TXT_Click", "00083", then(text, clicking("BTCANCELAR_TXT"))},
        {"DIRARQUIVOSPED_Change", "Y419005", folder},
        {"BtSalvar_TXT_Click", "00083", then(folder, clicking("BtSalvar_TXT"))},
        {"GERAR_ARQUIVOTXT", "Y419047", then(folder, clicking("BtSalvar_TXT"))},
        {"CMBANOIVTARIO_Click", "00037", inventoryYear},
        {"CMBTABELAIVTARIO_Click", "T077000", inventoryTable},
        {"AJUSTAR_GRIDIVTARIO", "00020", then(inventoryTable, clicking("BTPESQUISAR"))},
        {"CARREGAR_GRIDSPED_BLOCOH_CONTMATIC", "00021", then(inventoryTable, clicking("BTPESQUISAR"))},
        {"CMBAAMMEstq_Click", "T753069", stockPeriod},
        {"CMBARQUIVO_Click", "T753069", stockTable},
        {"BTCANCELAR_Click", "00101", then(report0200, clicking("BTCANCELAR"))},
        {"BtSair_Click", "00102", then(opening, clicking("BtSair"))},
        {"BTAJUDA_Click", "00100", then(opening, clicking("BTAJUDA"))},
    };
    // The bookkept-stock list and the clearing of the filter codes, under each member's names.
    struct Renamed {
        const char* storedName;
        const char* sequence;
        Act act;
    };
    const auto renamed = [&](const char* clearing, const char* stockLayout, const char* stockLoad) {
        return std::vector<Renamed>{
            {clearing, "00083", opening},
            {stockLayout, "00020", then(stockTable, clicking("BTPESQUISAR"))},
            {stockLoad, "00021", then(stockTable, clicking("BTPESQUISAR"))},
            {"IMPRIMIR_RELATORIO_ESTOQUE_K200", "00071", then(stockTable, [this](ConsultationScreen& s) {
                 click(s, "BTPESQUISAR");
                 interaction().printToPdf = dir.filePath(QStringLiteral("falha.pdf"));
                 click(s, "BtImp");
             })}};
    };
    struct Member {
        const ConsultationProfile& profile;
        const char* prefix;
        std::map<std::string, const char*> own;  // procedure -> its code on this member
        std::vector<Renamed> names;
        bool help;  // whether the member's rules give the help button a code
    };
    const std::vector<Member> members = {
        {efdIcmsIpiProfile(),
         "S-0598-",
         {},
         renamed("LIMPAR_FILTROS", "AJUSTAR_GRIDESTQESCR", "CARREGAR_GRIDESTQESCR"),
         false},
        {ecfProfile(),
         "S-0610-",
         {{"CMBOPCAO_KeyPress", "S-0610-00011"},
          {"GERAR_ARQUIVOTXT", "S-0610-00047"},
          {"DIRARQUIVOSPED_Change", "S-0610-00005"}},
         renamed("LIMPAR_CODIGOS_FILTROS", "AJUSTAR_GRIDESTOQUE_K200", "CARREGAR_GRIDESTOQUE_K200"),
         false},
        {ecdProfile(),
         "S-0603-",
         {{"CMBOPCAO_KeyPress", "S-0603-00011"}, {"BtSalvar_TXT_Click", "S-0603-00123"}},
         renamed("LIMPAR_FILTROS", "AJUSTAR_GRIDESTOQUE_K200", "CARREGAR_GRIDESTOQUE_K200"),
         false},
        {eSocialProfile(),
         "S-0611-",
         {{"CMBOPCAO_KeyPress", "S-0611-00011"},
          {"GERAR_ARQUIVOTXT", "S-0611-00047"},
          {"DIRARQUIVOSPED_Change", "S-0611-00005"}},
         renamed("LIMPAR_FILTROS", "AJUSTAR_GRIDESTOQUE_K200", "CARREGAR_GRIDESTOQUE_K200"),
         true},
        {reinfProfile(),
         "S-0650-",
         {{"MOSTRAR_BOTOES", "S-0650-00013"},
          {"MOSTRAR_OBJETOS", "S-0650-00012"},
          {"CMBOPCAO_KeyPress", "S-0650-00011"},
          {"BTGERARTXT_Click", "S-0650-00183"},
          {"DIRARQUIVOSPED_Change", "S-0650-00005"},
          {"GERAR_ARQUIVOTXT", "S-0650-00047"}},
         renamed("LIMPAR_CODIGOS_FILTRO", "AJUSTAR_GRIDESTOQUE_K200", "CARREGAR_GRIDESTOQUE_K200"),
         true},
        {contribuicaoProfile(),
         "S-0602-",
         {},
         renamed("LIMPAR_CODIGOS_FILTRO", "AJUSTAR_GRIDESTOQUE_K200", "CARREGAR_GRIDESTOQUE_K200"),
         true},
    };
    const auto code = [](const Member& m, const char* sequence) {
        const bool whole = sequence[0] < '0' || sequence[0] > '9';
        return whole ? std::string(sequence) : std::string(m.prefix) + sequence;
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.profile.screenName);
        const auto check = [&](const char* name, const std::string& expectedCode, const Act& act) {
            test::expectRecorded({name, expectedCode.c_str(), name}, [&] {
                Screen s;
                act(s, m.profile);
            });
            interaction().reset();
        };
        for (const Procedure& p : family) {
            if (std::string_view(p.name) == "BTAJUDA_Click" && !m.help) continue;
            const auto own = m.own.find(p.name);
            check(p.name, own != m.own.end() ? std::string(own->second) : code(m, p.sequence), p.act);
        }
        for (const Renamed& r : m.names) check(r.storedName, code(m, r.sequence), r.act);
    }
}

}  // namespace
