#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "common/db/database.h"
#include "common/shared_state.h"
#include "common/ui/report_writer.h"
#include "common/ui/screen_host.h"
#include "shell/shell_fixture.h"
#include "system/system_screens.h"

namespace vel::test {

// The shell's installation with the registry rows of the help, manual and ticket screens, the
// ticket look-ups, and a logged-in user whose access level a test chooses.
class SupportTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        registerSystemScreens(screens());
        testDb().truncate(
            QStringLiteral("VELDRANO"),
            {QStringLiteral("ztr_status"), QStringLiteral("ztr_status_IDTIPO"),
             QStringLiteral("ztr_status_relderec"), QStringLiteral("veldrano_rcfi_idtipo"),
             QStringLiteral("veldrano_rcfi_postecsis"), QStringLiteral("veldrano_rcfi_soltecsis"),
             QStringLiteral("veldrano_rcfi_justificativa"), QStringLiteral("veldrano_computador_printer")});
        testDb().truncate(
            QStringLiteral("VELDRANO_DOC"),
            {QStringLiteral("veldrano18_modulo"), QStringLiteral("veldrano18_formulario"),
             QStringLiteral("veldrano18_modulo_ast_top_prc"), QStringLiteral("veldrano_doc_relatorio"),
             QStringLiteral("veldrano_doc_relatorio_pse"), QStringLiteral("veldrano_doc_relatorio_rps"),
             QStringLiteral("veldrano_documento_cursos_afsd")});
        sqlDoc(QStringLiteral(
            "INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) VALUES "
            "(120, 12, 'AJUDA DO SISTEMA', 2, 20), (1450, 145, 'MANUAL DO PROCESSO', 2, 20), "
            "(2240, 224, 'SUPORTE RCFI', 2, 20), (4821, 421, 'CADASTRO GERAL', 1, 21), "
            "(4822, 999, 'CADASTRO GERAL', 2, 22)"));
        sqlDoc(QStringLiteral(
            "INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC, PROCESSO) VALUES "
            "(9989, 'SPS-STATUS', 120, 'STATUS'), (9988, 'OUTRA AJUDA', 120, 'OUTRA'), "
            "(9991, 'IDENTIFICAR', 1450, 'ARVORE'), (9992, 'VERVEL18', 1450, 'REVISAO'), "
            "(9990, 'SUPORTE', 1450, 'ETIQUETAS'), (2020, 'SOLICITAR RCFI', 2240, 'SOLICITAR'), "
            "(2021, 'CONSULTAR RCFI', 2240, 'CONSULTAR'), (2022, 'POSICIONAR RCFI', 2240, 'POSICIONAR'), "
            "(4901, 'INCLUIR', 4821, 'INCLUIR CADASTRO'), (4902, 'INCLUIR', 4822, 'INCLUIR OUTRO')"));
        sqlDoc(
            QStringLiteral("INSERT INTO veldrano_doc_ast (AST, LAST, ASSUNTO, FAIXA, PASTA) VALUES "
                           "(1, 'L1', 'SPED', '001-099', 'P-01'), (2, 'L2', 'SISTEMA', '100-199', 'P-02')"));
        sqlDoc(QStringLiteral("INSERT INTO veldrano18_modulo_ast (AST, CMS) VALUES (1, 12), (2, 12)"));
        sqlDoc(
            QStringLiteral("INSERT INTO veldrano_doc_ast_topico (TOP, NOME_TOPICO, AST) VALUES "
                           "(10, 'MODULOS SPED', 1), (20, 'ACESSO AO SISTEMA', 2), (21, 'CADASTROS', 1), "
                           "(22, 'CADASTROS', 2)"));
        sqlDoc(QStringLiteral(
            "INSERT INTO veldrano18_modulo (CMS, NOME_MODULO) VALUES (12, 'FISCAL'), (13, 'CONTABIL')"));
        sqlDoc(
            QStringLiteral("INSERT INTO veldrano18_formulario (CFS, CMS, FORMULARIO, REV19) VALUES "
                           "(421, '12', 'SPED CONTRIBUICOES', 'OK'), (224, '12', 'RCFI', NULL)"));
        sql(QStringLiteral(
            "INSERT INTO veldrano_rcfi_idtipo (IDtRCFI, TIPO_RCFI, SEL_USER) VALUES "
            "(1, 'CORRIGIR', 'S'), (2, 'IMPLANTAR', 'S'), (3, 'ORIENTAR', 'S'), (4, 'LOG ABERTO', 'N')"));
        sql(QStringLiteral(
            "INSERT INTO ztr_status (SPS, STATUS) VALUES (970, 'RCFI ABERTO'), (999, 'ENCERRADO'), "
            "(971, 'EM DESENVOLVIMENTO'), (972, 'RECUSADO')"));
        cus = addUser(QStringLiteral("MARIA"), QStringLiteral("SENHA1"), QStringLiteral("S"),
                      QStringLiteral("MARIA SUPORTE"));
        state().mainWindow.LBLCUS = QString::number(cus);
        state().mainWindow.LBLUSUARIO = QStringLiteral("MARIA SUPORTE");
        state().mainWindow.LBLCMS = QStringLiteral("12");
        state().mainWindow.LBLcCUVEL = QStringLiteral("7");
        state().DATA_SISTEMA = QStringLiteral("10/05/2024");
        state().DATA_SISTEMA_SQL = QStringLiteral("2024-05-10");
    }
    void setLevel(qint64 user, int level) {
        sql(QStringLiteral("UPDATE SISINI_ACESSO SET NA_SHA = ? WHERE CUS = ?"), {qint64{level}, user});
    }
    template <class S>
    S* open(const char* name) {
        auto* s = qobject_cast<S*>(screens().create(QString::fromLatin1(name)));
        s->show();
        return s;
    }
    static void pick(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static QStringList items(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    qint64 errorRows() { return sqlDoc.number(QStringLiteral("SELECT COUNT(*) FROM VELDRANO_ERRO")); }

    // The next printout's paper, a PDF file, whichever of the workstation's printers it goes to
    // (the default "HP FISCAL", or one the tests configure), or the file chosen in the printer
    // dialog; its text as pdftotext lays it out.
    QString pdfPath() {
        const QString path = dir.filePath(QStringLiteral("out%1.pdf").arg(++pdfs));
        shown().printers = {QStringLiteral("HP FISCAL"), QStringLiteral("LASER-RELATORIOS"),
                            QStringLiteral("LASER"), QStringLiteral("ZEBRA"), QStringLiteral("OUTRA")};
        shown().defaultPrinterName = QStringLiteral("HP FISCAL");
        for (const QString& p : shown().printers) shown().printerPaper[p] = path;
        shown().printToPdf = path;
        return path;
    }
    static QString pdfText(const QString& path, bool layout = true) {
        QProcess p;
        QStringList args;
        if (layout) args << QStringLiteral("-layout");
        p.start(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static int pages(const QString& text) { return static_cast<int>(text.count(QLatin1Char('\f'))); }

    qint64 cus = 0;
    QTemporaryDir dir;
    int pdfs = 0;
};

}  // namespace vel::test
