// The process manual: the tree, the revision page and the printouts.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "common/ui/flex_grid.h"
#include "support/failing_procedure.h"
#include "support_fixture.h"
#include "system/help_data.h"
#include "system/manual_screen.h"

using namespace vel;
using namespace vel::test;

namespace {

class ManualTest : public SupportTest {
  protected:
    void SetUp() override {
        SupportTest::SetUp();
        sqlDoc(QStringLiteral("DELETE FROM veldrano18_formulario"));
        sqlDoc(QStringLiteral(
            "INSERT INTO veldrano_doc_relatorio (cREL, RELATORIO) VALUES (50, 'LIVRO DE ENTRADAS'), "
            "(51, 'LIVRO DE SAIDAS')"));
        sqlDoc(QStringLiteral(
            "INSERT INTO veldrano_doc_relatorio_pse (PSE, cREL) VALUES (4901, 50), (4901, 51), "
            "(4901, 77)"));
        sqlDoc(QStringLiteral(
            "INSERT INTO veldrano_doc_relatorio_rps (cREL, PRINT, NOME_REL, dRS, AGRUPADA_POR) VALUES "
            "(50, 'MENSAL', 'ENTRADAS DO MES', 'RS-01', 'CFOP'), (50, 'ANUAL', 'ENTRADAS', NULL, NULL)"));
    }
    SIS_FRMAJUDA_MANUAL_PROCESSO* openManual() {
        return open<SIS_FRMAJUDA_MANUAL_PROCESSO>("SIS_FRMAJUDA_MANUAL_PROCESSO");
    }
    SIS_FRMAJUDA_MANUAL_PROCESSO* tree() {
        SIS_FRMAJUDA_MANUAL_PROCESSO* s = openManual();
        pick(s->CMBSEL, QStringLiteral("IDENTIFICAR"));
        return s;
    }
    void chooseBranch(SIS_FRMAJUDA_MANUAL_PROCESSO* s, const QString& subject) {
        pick(s->CMBDOC_AST, subject);
        pick(s->CMBDOC_TOPICO, QStringLiteral("CADASTROS"));
        pick(s->CMBDOC_PROCEDIMENTO, QStringLiteral("CADASTRO GERAL"));
        pick(s->CMBPROCESSOS, QStringLiteral("INCLUIR"));
    }
    QString printed(QPushButton* b) {
        const QString pdf = pdfPath();
        shown().messages.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        return pdfText(pdf);
    }
    void addForms(const QStringList& rows) {  // "CMS:REV19", "" for Null
        for (const QString& r : rows) {
            const QStringList p = r.split(QLatin1Char(':'));
            sqlDoc(QStringLiteral("INSERT INTO veldrano18_formulario (CFS, CMS, REV19) VALUES (?, ?, ?)"),
                   {++forms, db::textOrNull(p[0]), db::textOrNull(p.value(1))});
        }
    }
    qint64 forms = 1000;
};

TEST_F(ManualTest, OpensOnTheEmptyFlowGrid) {
    SIS_FRMAJUDA_MANUAL_PROCESSO* s = openManual();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("MANUAL DO USUARIO DO SISTEMA VELDRANO VERSÃO 18.0"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("AJUDA M.PROCESSO"));
    EXPECT_EQ(s->LBLSELECAO_SHOWN->text(), QStringLiteral("MANUAL DO PROCESSO"));
    EXPECT_EQ(s->GRIDDADOS->rows(), 1);
    EXPECT_EQ(s->GRIDDADOS->cols(), 10);
    EXPECT_EQ(s->GRIDDADOS->textMatrix(0, 9), QStringLiteral("STATUS DO PROCESSO VELDRANO"));
    EXPECT_FALSE(s->TABGERAL->isVisible());
}

// Esc leaves the manual as its "SAIR" does.
TEST_F(ManualTest, EscLeavesAsSairDoes) {
    QPointer<SIS_FRMAJUDA_MANUAL_PROCESSO> s = openManual();
    s->show();
    ASSERT_TRUE(s->isVisible());
    QTest::keyClick(s.data(), Qt::Key_Escape);
    EXPECT_TRUE(!s || !s->isVisible());
}

TEST_F(ManualTest, OneTextInTwoBranchesKeepsItsOwnCode) {
    SIS_FRMAJUDA_MANUAL_PROCESSO* s = tree();
    EXPECT_EQ(items(s->CMBDOC_AST), (QStringList{QStringLiteral("SISTEMA"), QStringLiteral("SPED")}));
    const struct {
        QString subject, top, prc, pse;
    } cases[] = {
        {QStringLiteral("SPED"), QStringLiteral("21"), QStringLiteral("4821"), QStringLiteral("4901")},
        {QStringLiteral("SISTEMA"), QStringLiteral("22"), QStringLiteral("4822"), QStringLiteral("4902")}};
    for (const auto& c : cases) {
        chooseBranch(s, c.subject);
        EXPECT_EQ(s->LBLTOP, c.top);
        EXPECT_EQ(s->LBLPRC, c.prc);
        EXPECT_EQ(s->LBLPSE, c.pse);
    }
    // Only the first branch's process has reports; a missing report is listed under an empty name.
    chooseBranch(s, QStringLiteral("SPED"));
    EXPECT_TRUE(s->FRARELATORIO->isVisible());
    QStringList reports = items(s->CMBRELATORIO);
    reports.sort();
    EXPECT_EQ(reports, (QStringList{QString(), QStringLiteral("LIVRO DE ENTRADAS"),
                                    QStringLiteral("LIVRO DE SAIDAS")}));
    pick(s->CMBRELATORIO, QStringLiteral("LIVRO DE ENTRADAS"));
    EXPECT_EQ(s->LBLcREL, QStringLiteral("50"));
    EXPECT_EQ(items(s->CMBRPS), (QStringList{QStringLiteral("MENSAL"), QStringLiteral("ANUAL")}));
    pick(s->CMBRPS, QStringLiteral("ANUAL"));
    EXPECT_TRUE(s->LBLIDprint->text().isEmpty());  // a Null setting text shows empty
    pick(s->CMBRELATORIO, QStringLiteral("LIVRO DE SAIDAS"));
    EXPECT_FALSE(s->BTRPS->isVisible());
    chooseBranch(s, QStringLiteral("SISTEMA"));
    EXPECT_FALSE(s->FRARELATORIO->isVisible());
    // Cancel gives the screen's own procedure back.
    QTest::mouseClick(s->BTCANCELAR, Qt::LeftButton);
    EXPECT_EQ(s->LBLPRC, QStringLiteral("1450"));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
}

TEST_F(ManualTest, RevisionPage) {
    // 8 counted forms: 1 in module 17, 1 in module 18; rows of no module count nowhere.
    addForms({QStringLiteral("1:OK"), QStringLiteral("1:ok"), QStringLiteral("2:OK"), QStringLiteral("2:"),
              QStringLiteral("3:"), QStringLiteral("3:OK"), QStringLiteral("17:"), QStringLiteral("18:OK"),
              QStringLiteral("19:OK"), QStringLiteral("0:OK"), QStringLiteral(":OK"),
              QStringLiteral("01:OK")});
    SIS_FRMAJUDA_MANUAL_PROCESSO* s = openManual();
    for (int twice = 0; twice < 2; ++twice) {
        pick(s->CMBSEL, QStringLiteral("VERVEL18"));
        EXPECT_EQ(s->TABGERAL->currentIndex(), 1);
        EXPECT_EQ(s->LBLTOTALFORMULARIO->text(), QStringLiteral("8"));
        EXPECT_EQ(s->LBLTOTALREV18->text(), QStringLiteral("4"));
        EXPECT_EQ(s->LBLpTOTALREV18->text(), QStringLiteral("50,00"));
        EXPECT_EQ(s->LBLpTOTALFORN->text(), QStringLiteral("100 %"));
        EXPECT_EQ(s->LBLpFORN[17]->text(), QStringLiteral("12,50"));
        EXPECT_EQ(s->LBLpFORN[18]->text(), QStringLiteral("12,00"));
        EXPECT_EQ(s->LBLFORN[1]->text(), QStringLiteral("2"));
        EXPECT_EQ(s->LBLREV18[1]->text(), QStringLiteral("1"));
        EXPECT_EQ(s->LBLpMODULO[1]->text(), QStringLiteral("50,00"));
        EXPECT_EQ(s->LBLFORN[5]->text(), QStringLiteral("0"));
        EXPECT_EQ(s->LBLpMODULO[5]->text(), QStringLiteral("0,00"));
    }
}

TEST_F(ManualTest, LevelOfOneRevisedOfThree) {
    addForms({QStringLiteral("3:OK"), QStringLiteral("3:"), QStringLiteral("3:"), QStringLiteral("18:OK"),
              QStringLiteral("18:"), QStringLiteral("18:")});
    const FormRevision r =
        countFormRevision(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC")).connection());
    EXPECT_EQ(percentText(r.level(3)), QStringLiteral("33,33"));
    EXPECT_EQ(percentText(r.level(18), true), QStringLiteral("33,00"));
    EXPECT_EQ(percentText(37.5, true), QStringLiteral("38,00"));
    EXPECT_EQ(percentText(12.5, true), QStringLiteral("12,00"));
    // An empty catalogue shows zeros.
    sqlDoc(QStringLiteral("DELETE FROM veldrano18_formulario"));
    const FormRevision none =
        countFormRevision(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC")).connection());
    EXPECT_EQ(percentText(none.totalRevisedShare()), QStringLiteral("0,00"));
    EXPECT_EQ(percentText(none.share(1)), QStringLiteral("0,00"));
}

TEST_F(ManualTest, BranchPrintouts) {
    sql(QStringLiteral(
        "INSERT INTO veldrano_computador_printer (cCUVEL, DEVICE_RELATORIO, DEVICE_ETIQUETA) VALUES "
        "(7, 'LASER-RELATORIOS', 'ZEBRA')"));
    SIS_FRMAJUDA_MANUAL_PROCESSO* s = tree();
    chooseBranch(s, QStringLiteral("SPED"));
    const struct {
        QPushButton* button;
        QStringList texts;
    } cases[] = {
        {s->BTimprAST,
         {QStringLiteral("VELDRANO 18"), QStringLiteral("AST-ASSUNTOS DO SISTEMA VELDRANO"),
          QStringLiteral("TOPICOS"), QStringLiteral("MODULOS SPED"), QStringLiteral("CADASTROS")}},
        {s->BTimprTOP,
         {QStringLiteral("DTO-TOPICOS DO SISTEMA VELDRANO"), QStringLiteral("4821"),
          QStringLiteral("CADASTRO GERAL")}},
        {s->BTimprPRC,
         {QStringLiteral("DPRC-PROCEDIMENTOS DO SISTEMA VELDRANO"), QStringLiteral("4901"),
          QStringLiteral("INCLUIR")}},
        {s->BTimprPSE,
         {QStringLiteral("DPSE-PROCESSOS DO SISTEMA VELDRANO"), QStringLiteral("PSE"),
          QStringLiteral("4901")}},
        {s->BTRELATORIO,
         {QStringLiteral("RELATORIOS VELDRANO"), QStringLiteral("LIVRO DE ENTRADAS"),
          QStringLiteral("LIVRO DE SAIDAS"), QStringLiteral("77")}},
    };
    for (const auto& c : cases) {
        const QString text = printed(c.button);
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.contains(t)) << qPrintable(t + QStringLiteral(" in\n") + text);
        EXPECT_EQ(
            shown().messageTexts(),
            QStringList{QStringLiteral("RELATORIO IMPRESSO COM SUCESSO (NA IMPRESSORA LASER-RELATORIOS)")});
        EXPECT_EQ(s->LBLPRINT->text(), QStringLiteral("LASER-RELATORIOS"));
    }
    pick(s->CMBRELATORIO, QStringLiteral("LIVRO DE ENTRADAS"));
    const QString rps = printed(s->BTRPS);
    EXPECT_TRUE(rps.contains(QStringLiteral("RELATORIO - 50 - LIVRO DE ENTRADAS")));
    // The joined parts, "-  " between them (the PDF text collapses the blanks).
    EXPECT_TRUE(rps.simplified().contains(QStringLiteral("RS-01 MENSAL- ENTRADAS DO MES- CFOP")));
    EXPECT_TRUE(rps.simplified().contains(QStringLiteral("ANUAL- ENTRADAS")));
    // The two "----" of procedure and process only choose the printer.
    shown().messages.clear();
    sql(QStringLiteral("UPDATE veldrano_computador_printer SET DEVICE_RELATORIO = 'OUTRA'"));
    QTest::mouseClick(s->BTimprTABPRC, Qt::LeftButton);
    EXPECT_EQ(s->LBLPRINT->text(), QStringLiteral("OUTRA"));
    EXPECT_TRUE(shown().messages.empty());
}

// A workstation without a report printer (the demo's has none): the printout says so and asks
// where to print, as the dialog printouts do; it never goes over the file of an earlier printout.
TEST_F(ManualTest, WithNoReportPrinterConfiguredThePrintoutSaysSoAndAsks) {
    const QString noPrinter =
        QStringLiteral("NÃO HÁ IMPRESSORA CONFIGURADA PARA ESTE COMPUTADOR - ESCOLHA ONDE IMPRIMIR");
    SIS_FRMAJUDA_MANUAL_PROCESSO* s = tree();
    chooseBranch(s, QStringLiteral("SPED"));
    // An earlier printout went, through its dialog, to a file the user chose.
    const QString earlier = pdfPath();
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RELATORIO 185");
    }
    programPrinter().setOutputFormat(QPrinter::PdfFormat);
    programPrinter().setOutputFileName(earlier);

    const QString chosen = dir.filePath(QStringLiteral("escolhido.pdf"));
    shown().printToPdf = chosen;
    shown().messages.clear();
    QTest::mouseClick(s->BTimprAST, Qt::LeftButton);
    EXPECT_EQ(s->LBLPRINT->text(), QStringLiteral("INDISPONIVEL"));
    EXPECT_EQ(shown().messageTexts(),
              (QStringList{noPrinter, QStringLiteral("RELATORIO IMPRESSO COM SUCESSO (NO ARQUIVO ") + chosen +
                                          QLatin1Char(')')}));
    EXPECT_TRUE(pdfText(chosen).contains(QStringLiteral("AST-ASSUNTOS DO SISTEMA VELDRANO")));
    QFile f(earlier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("RELATORIO 185"));

    // Cancelled in the dialog: nothing is printed and nothing claims it was.
    const QString cancelled = dir.filePath(QStringLiteral("cancelado.pdf"));
    shown().printToPdf = cancelled;
    shown().printerAccepted = false;
    shown().messages.clear();
    QTest::mouseClick(s->BTimprAST, Qt::LeftButton);
    EXPECT_EQ(shown().messageTexts(), QStringList{noPrinter});
    EXPECT_FALSE(QFile::exists(cancelled));
}

TEST_F(ManualTest, SubjectTableAndCourseListBreakPages) {
    sqlDoc(QStringLiteral("DELETE FROM veldrano_doc_ast"));
    for (int i = 1; i <= 96; ++i)
        sqlDoc(QStringLiteral("INSERT INTO veldrano_doc_ast (AST, LAST, ASSUNTO, FAIXA, PASTA) VALUES (?, "
                              "'L', ?, 'F', 'P')"),
               {qint64{i}, QStringLiteral("ASSUNTO %1").arg(i, 3, 10, QLatin1Char('0'))});
    for (int i = 1; i <= 93; ++i)
        sqlDoc(QStringLiteral(
                   "INSERT INTO veldrano_documento_cursos_afsd (TITULO, DETALHE, CMS) VALUES (?, ?, 12)"),
               {QStringLiteral("CURSO"), QStringLiteral("DETALHE %1").arg(i, 3, 10, QLatin1Char('0'))});
    SIS_FRMAJUDA_MANUAL_PROCESSO* s = tree();
    pick(s->CMBDOC_AST, QStringLiteral("ASSUNTO 001"));
    const QString table = printed(s->BTimprTABAST);
    EXPECT_EQ(pages(table), 2) << qPrintable(table);
    const QStringList tablePages = table.split(QLatin1Char('\f'));
    EXPECT_TRUE(tablePages[0].contains(QStringLiteral("ASSUNTO 095")));
    EXPECT_FALSE(tablePages[0].contains(QStringLiteral("ASSUNTO 096")));
    EXPECT_TRUE(tablePages[1].contains(QStringLiteral("ASSUNTO 096")));
    EXPECT_FALSE(tablePages[0].contains(QStringLiteral("DPS-001-AST-GERAL")));
    EXPECT_TRUE(tablePages[1].contains(QStringLiteral("DPS-001-AST-GERAL")));
    EXPECT_TRUE(tablePages[1].contains(QStringLiteral("Pág .:2")) ||
                tablePages[1].contains(QStringLiteral("Pág .: 2")));

    const QString courses = printed(s->BTAFSD);
    EXPECT_EQ(pages(courses), 2) << qPrintable(courses);
    const QStringList coursePages = courses.split(QLatin1Char('\f'));
    EXPECT_TRUE(coursePages[0].contains(QStringLiteral("DETALHE 092")));
    EXPECT_TRUE(coursePages[1].contains(QStringLiteral("DETALHE 093")));
    EXPECT_TRUE(coursePages[1].contains(QStringLiteral("DPS-002-AFSDI-GERAL")));
}

TEST_F(ManualTest, LabelsGoToTheLabelPrinter) {
    sql(QStringLiteral(
        "INSERT INTO veldrano_computador_printer (cCUVEL, DEVICE_RELATORIO, DEVICE_ETIQUETA) VALUES "
        "(7, 'LASER', 'ZEBRA')"));
    SIS_FRMAJUDA_MANUAL_PROCESSO* s = openManual();
    pick(s->CMBSEL, QStringLiteral("SUPORTE"));
    EXPECT_EQ(s->TABGERAL->currentIndex(), 2);
    s->TXTPASTA->setText(QStringLiteral("P-07"));
    s->TXTQTDPASTA->setText(QStringLiteral("3/10"));
    const QString folder = printed(s->BTETIQUETA);
    EXPECT_TRUE(folder.contains(QStringLiteral("P-07")));
    EXPECT_TRUE(folder.contains(QStringLiteral("3/10")));
    EXPECT_EQ(shown().messageTexts(),
              QStringList{QStringLiteral("ETIQUETA IMPRESSO COM SUCESSO (NA IMPRESSORA ZEBRA)")});
    EXPECT_EQ(s->LBLPRINT->text(), QStringLiteral("ZEBRA"));
    s->TXTASF->setText(QStringLiteral("ASF-1"));
    s->TXTNOME_ASF->setText(QStringLiteral("NOME CURTO"));
    s->TXTDETALHEAFS->setText(QStringLiteral("DETALHE"));
    const QString asf = printed(s->BTETQASF);
    for (const QString& t :
         {QStringLiteral("ASF-1"), QStringLiteral("NOME CURTO"), QStringLiteral("DETALHE")})
        EXPECT_TRUE(asf.contains(t)) << qPrintable(t);
}

// Every trapped procedure, made to fail, is recorded under its own code and name; several share one.
TEST_F(ManualTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    sql(QStringLiteral(
        "INSERT INTO veldrano_computador_printer (cCUVEL, DEVICE_RELATORIO, DEVICE_ETIQUETA) VALUES "
        "(7, 'LASER-RELATORIOS', 'ZEBRA')"));
    using S = SIS_FRMAJUDA_MANUAL_PROCESSO;
    using Act = std::function<void(S*)>;
    const Act opening = [](S*) {};
    const auto choosing = [](const char* option) {
        return [option](S* s) { pick(s->CMBSEL, QString::fromLatin1(option)); };
    };
    const Act branch = [this](S* s) {
        pick(s->CMBSEL, QStringLiteral("IDENTIFICAR"));
        chooseBranch(s, QStringLiteral("SPED"));
    };
    const auto printing = [this, branch](QPushButton* S::*button) {
        return [this, branch, button](S* s) {
            branch(s);
            pick(s->CMBRELATORIO, QStringLiteral("LIVRO DE ENTRADAS"));
            pdfPath();
            (s->*button)->click();
        };
    };
    const auto labelling = [this](QPushButton* S::*button) {
        return [this, button](S* s) {
            pick(s->CMBSEL, QStringLiteral("SUPORTE"));
            pdfPath();
            (s->*button)->click();
        };
    };
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "S-0145-00000", "Form_Load"}, opening},
        {{"IDENTIFICAR_FORMULARIO", "S-0145-00001", "IDENTIFICAR_FORMULARIO"}, opening},
        {{"INICIAR_TELA", "S-0145-00002", "INICIAR_TELA"}, opening},
        {{"CARREGAR_COMBO", "S-0145-00004", "CARREGAR_COMBO"}, opening},
        {{"MOSTRAR_BOTOES", "S-0145-00005", "MOSTRAR_BOTOES"}, opening},
        {{"MOSTRAR_OBJETOS", "S-0145-00006", "MOSTRAR_OBJETOS"}, opening},
        {{"AJUSTAR_GRIDFLUXO_TRABALHO", "S-0145-00013", "AJUSTAR_GRIDFLUXO_TRABALHO"}, opening},
        {{"CMBSEL_Click", "S-0145-00006", "CMBSEL_Click"}, choosing("IDENTIFICAR")},
        {{"MOSTRAR_VELDRANO18", "S-0145-00010", "MOSTRAR_VELDRANO18"}, choosing("VERVEL18")},
        {{"CMBDOC_AST_Click", "S-0145-00005", "CMBDOC_AST_Click"}, branch},
        {{"CMBDOC_TOPICO_Click", "S-0145-00004", "CMBDOC_TOPICO_Click"}, branch},
        {{"CMBDOC_PROCEDIMENTO_Click", "S-0145-00003", "CMBDOC_PROCEDIMENTO_Click"}, branch},
        {{"CMBPROCESSOS_Click", "S-0145-00012", "CMBPROCESSOS_Click"}, branch},
        {{"CMBRELATORIO_Click", "S-0145-00027", "CMBRELATORIO_Click"}, printing(&S::BTRELATORIO)},
        {{"CMBRPS_Click", "S-0145-00027", "CMBRPS_Click"},
         [branch](S* s) {
             branch(s);
             pick(s->CMBRELATORIO, QStringLiteral("LIVRO DE ENTRADAS"));
             pick(s->CMBRPS, QStringLiteral("MENSAL"));
         }},
        {{"BTCANCELAR_Click", "S-0145-00002", "BTCANCELAR_Click"},
         [branch](S* s) {
             branch(s);
             QTest::mouseClick(s->BTCANCELAR, Qt::LeftButton);
         }},
        {{"BtSair_Click", "S-0145-00023", "BtSair_Click"},
         [](S* s) { QTest::mouseClick(s->BTSAIR, Qt::LeftButton); }},
        {{"BTimprAST_Click", "S-0145-00015", "BTimprAST_Click"}, printing(&S::BTimprAST)},
        {{"RELATORIO_AST", "S-0145-00027", "RELATORIO_AST"}, printing(&S::BTimprAST)},
        {{"BTimprPRC_Click", "S-0145-00016", "BTimprPRC_Click"}, printing(&S::BTimprPRC)},
        {{"RELATORIO_PRC", "S-0145-00025", "RELATORIO_PRC"}, printing(&S::BTimprPRC)},
        {{"BTimprPSE_Click", "S-0145-00017", "BTimprPSE_Click"}, printing(&S::BTimprPSE)},
        {{"RELATORIO_PSE", "S-0145-00024", "RELATORIO_PSE"}, printing(&S::BTimprPSE)},
        {{"BTimprTOP_Click", "S-0145-00018", "BTimprTOP_Click"}, printing(&S::BTimprTOP)},
        {{"RELATORIO_TOP", "S-0145-00026", "RELATORIO_TOP"}, printing(&S::BTimprTOP)},
        {{"BTimprTABAST_Click", "S-0145-00019", "BTimprTABAST_Click"}, printing(&S::BTimprTABAST)},
        {{"RELATORIO_TABAST", "S-0145-00027", "RELATORIO_TABAST"}, printing(&S::BTimprTABAST)},
        {{"BTimprTABTOP_Click", "S-0145-00020", "BTimprTABTOP_Click"}, printing(&S::BTimprTABTOP)},
        {{"BTimprTABPRC_Click", "S-0145-00021", "BTimprTABPRC_Click"}, printing(&S::BTimprTABPRC)},
        {{"BTimprTABPSE_Click", "S-0145-00022", "BTimprTABPSE_Click"}, printing(&S::BTimprTABPSE)},
        {{"BTRELATORIO_Click", "S-0145-00017", "BTRELATORIO_Click"}, printing(&S::BTRELATORIO)},
        {{"RELATORIO_RELATORIOS", "S-0145-00024", "RELATORIO_RELATORIOS"}, printing(&S::BTRELATORIO)},
        {{"BTRPS_Click", "S-0145-00017", "BTRPS_Click"}, printing(&S::BTRPS)},
        {{"RELATORIO_RPS", "S-0145-00024", "RELATORIO_RPS"}, printing(&S::BTRPS)},
        {{"BTAFSD_Click", "S-0145-00019", "BTAFSD_Click"}, printing(&S::BTAFSD)},
        {{"RELATORIO_AFSD", "S-0145-00027", "RELATORIO_AFSD"}, printing(&S::BTAFSD)},
        {{"BTETIQUETA_Click", "S-0145-00019", "BTETIQUETA_Click"}, labelling(&S::BTETIQUETA)},
        {{"IMPRIMIR_ETIQUETA_PASTA", "T191067", "IMPRIMIR_ETIQUETA_PASTA"}, labelling(&S::BTETIQUETA)},
        {{"BTETQASF_Click", "S-0145-00019", "BTETQASF_Click"}, labelling(&S::BTETQASF)},
        {{"IMPRIMIR_ETIQUETA_ASF", "T191067", "IMPRIMIR_ETIQUETA_ASF"}, labelling(&S::BTETQASF)},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, [&] { act(openManual()); });
}

}  // namespace

namespace {

TEST_F(ManualTest, ScreensFitTheirSize) {
    for (const char* name : {"SIS_FRMAJUDA", "SIS_FRMAJUDA_MANUAL_PROCESSO", "SIS_FRMRCFI"}) {
        SCOPED_TRACE(name);
        QWidget* w = screens().create(QString::fromLatin1(name));
        w->show();
        QApplication::processEvents();
        EXPECT_LE(w->width(), 800);
        EXPECT_LE(w->height(), 600);
        EXPECT_LE(w->minimumSizeHint().width(), w->width());
        EXPECT_LE(w->minimumSizeHint().height(), w->height());
        w->close();
    }
    // The manual's fullest pages.
    for (const QString& option : {QStringLiteral("VERVEL18"), QStringLiteral("IDENTIFICAR")}) {
        SIS_FRMAJUDA_MANUAL_PROCESSO* s = openManual();
        pick(s->CMBSEL, option);
        if (option == QLatin1String("IDENTIFICAR")) chooseBranch(s, QStringLiteral("SPED"));
        QApplication::processEvents();
        EXPECT_LE(s->minimumSizeHint().height(), 600) << qPrintable(option);
        EXPECT_LE(s->minimumSizeHint().width(), 800) << qPrintable(option);
        s->close();
    }
}

}  // namespace
