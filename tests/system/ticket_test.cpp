// The support ticket screen: request, consult, list, answer, filters and the blank form.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "support/failing_procedure.h"
#include "support/pdf_text.h"
#include "support_fixture.h"
#include "system/ticket_screen.h"
#include "system/ticket_writer.h"

using namespace vel;
using namespace vel::test;

namespace {

class TicketTest : public SupportTest {
  protected:
    void SetUp() override {
        SupportTest::SetUp();
        sql(
            QStringLiteral("INSERT INTO veldrano_rcfi_postecsis (pTecSis, POSICAO_TECNICA) VALUES "
                           "(1, 'ATENDIDO'), (2, 'EM DESENVOLVIMENTO'), (3, 'RECUSADO'), (4, 'AGUARDANDO')"));
        sql(QStringLiteral(
            "INSERT INTO veldrano_rcfi_soltecsis (sTecSis, SOLUCAO_TECNICA, pTecSis) VALUES "
            "(10, 'CORRIGIDO', 1), (20, 'EM ANALISE', 2), (30, 'NAO PROCEDE', 3), (40, 'ESPERA', 4)"));
        sql(QStringLiteral(
            "INSERT INTO veldrano_rcfi_justificativa (jRCFI, JUSTIFICATIVA_RCFI, sTecSis) VALUES "
            "(100, 'AJUSTE FEITO', 10), (200, 'EM ESTUDO', 20), (300, 'FORA DO ESCOPO', 30), "
            "(400, 'AGUARDA CLIENTE', 40)"));
    }
    SIS_FRMRCFI* openTickets() { return open<SIS_FRMRCFI>("SIS_FRMRCFI"); }
    qint64 addTicket(qint64 type, qint64 pse, const QString& title,
                     const QString& date = QStringLiteral("2025-02-03"), qint64 sps = 970,
                     const QString& sitReg = QStringLiteral("E")) {
        sql(QStringLiteral(
                "INSERT INTO VELDRANO_RCFI (IDtRCFI, CMS, CFS, PSE, PRI, TITULO_RCFI, DETALHE_RCFI, CUS, "
                "DT_EM, HR_EM, SPS, SIT_REG) VALUES (?, 12, 224, ?, 'ALTA', ?, 'DETALHE', ?, ?, '14:05:33', "
                "?, ?)"),
            {type, pse, title, cus, date, sps, sitReg});
        return sql.number(QStringLiteral("SELECT MAX(RCFI) FROM VELDRANO_RCFI"));
    }
    db::RecordSet ticket(qint64 n) {
        return sql.rows(QStringLiteral("SELECT * FROM VELDRANO_RCFI WHERE RCFI = ?"), {n});
    }
    qint64 tickets() { return sql.number(QStringLiteral("SELECT COUNT(*) FROM VELDRANO_RCFI")); }
    static QStringList column(FlexGrid* g, int c) {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r) out << g->textMatrix(r, c);
        return out;
    }
    // The request's place: type, subject, topic, procedure and process.
    void placeRequest(SIS_FRMRCFI* s) {
        pick(s->CMBTIPO_RCFI, QStringLiteral("IMPLANTAR"));
        pick(s->CMBDOC_AST, QStringLiteral("SPED"));
        pick(s->CMBDOC_TOPICO, QStringLiteral("CADASTROS"));
        pick(s->CMBDOC_PROCEDIMENTO, QStringLiteral("CADASTRO GERAL"));
        pick(s->CMBPROCESSOS, QStringLiteral("INCLUIR"));
    }
    void consult(SIS_FRMRCFI* s, const QString& number) {
        QTest::mouseClick(s->BTCSTA, Qt::LeftButton);
        s->TXTNUMERO->setText(number);
        QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    }
};

TEST_F(TicketTest, OpensWithTheStepsOfTheUsersLevel) {
    for (int level : {4, 5}) {
        setLevel(cus, level);
        SIS_FRMRCFI* s = openTickets();
        EXPECT_EQ(s->LBLFORMULARIO, QStringLiteral("RCFI"));
        EXPECT_EQ(s->LBLCFS, QStringLiteral("224"));
        EXPECT_EQ(s->LBLPRC, QStringLiteral("2240"));
        EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NÃO"));
        EXPECT_EQ(s->TABGERAL->currentIndex(), SIS_FRMRCFI::kInformacao);
        EXPECT_EQ(s->BTPOSICAO->isVisible(), level == 5);
        for (QPushButton* b : {s->BTSOLICITAR, s->BTCSTA, s->BTRCFIOFF, s->BtSair})
            EXPECT_TRUE(b->isVisible());
        // The position step is the support level's, whichever way it is chosen.
        pick(s->CMBSEL, QStringLiteral("POSICIONAR RCFI"));
        EXPECT_EQ(s->LBLPROCESSO, level == 5 ? QStringLiteral("POSICIONAR") : QStringLiteral("INICIAR"));
        s->close();
    }
}

TEST_F(TicketTest, RequestRefusalsInOrder) {
    SIS_FRMRCFI* s = openTickets();
    QTest::mouseClick(s->BTSOLICITAR, Qt::LeftButton);
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SOLICITAR"));
    EXPECT_EQ(s->LBLRCFI_SHOWN->text(), QStringLiteral("Novo"));
    EXPECT_EQ(s->LBLFC_DT_HR_EM_RCFI->text(), QStringLiteral("MARIA SUPORTE - 10/05/2024 - 10:00:00"));
    EXPECT_EQ(items(s->CMBTIPO_RCFI), (QStringList{QStringLiteral("CORRIGIR"), QStringLiteral("IMPLANTAR"),
                                                   QStringLiteral("ORIENTAR")}));
    pick(s->CMBTIPO_RCFI, QStringLiteral("IMPLANTAR"));
    EXPECT_EQ(s->CMBMODULO->currentText(), QStringLiteral("FISCAL"));
    EXPECT_FALSE(s->CMBMODULO->isEnabled());
    EXPECT_EQ(items(s->CMBDOC_AST), (QStringList{QStringLiteral("SISTEMA"), QStringLiteral("SPED")}));
    pick(s->CMBDOC_AST, QStringLiteral("SPED"));
    pick(s->CMBDOC_TOPICO, QStringLiteral("CADASTROS"));
    // One procedure name in two topics: the one of the chosen topic, with its own code.
    EXPECT_EQ(s->LBLTOP, QStringLiteral("21"));
    pick(s->CMBDOC_PROCEDIMENTO, QStringLiteral("CADASTRO GERAL"));
    EXPECT_EQ(s->LBLTPPAST, QStringLiteral("4821"));
    pick(s->CMBPROCESSOS, QStringLiteral("INCLUIR"));
    EXPECT_EQ(s->LBLPSE_RCFI, QStringLiteral("4901"));
    EXPECT_EQ(s->TABGERAL->currentIndex(), SIS_FRMRCFI::kDiagnostico);
    EXPECT_TRUE(s->BTCONFIRMAR->isVisible());

    const auto confirmShows = [&](const QString& field) {
        shown().messages.clear();
        QTest::mouseClick(s->BTCONFIRMAR, Qt::LeftButton);
        ASSERT_EQ(shown().messages.size(), 1u) << qPrintable(field);
        EXPECT_TRUE(shown().messages[0].text.contains(field)) << qPrintable(shown().messages[0].text);
        EXPECT_EQ(tickets(), 0);
        EXPECT_EQ(state().FLAG_VER, QStringLiteral("VER"));
    };
    confirmShows(QStringLiteral("Titulo do RCFI"));
    QTest::keyClicks(s->TXTTITULO_RCFI, QStringLiteral("TITULO"));
    confirmShows(QStringLiteral("Detalhe do RCFI"));
    // Earlier fields are checked first.
    s->LBLPSE_RCFI.clear();
    confirmShows(QStringLiteral("Processo do Sistema"));
    s->LBLTPPAST.clear();
    confirmShows(QStringLiteral("Procedimento do Sistema"));
    s->LBLTOP.clear();
    confirmShows(QStringLiteral("Topico do Sistema"));
    s->LBLAST.clear();
    confirmShows(QStringLiteral("Assunto do Sistema"));
    s->LBLcMS_RCFI.clear();
    confirmShows(QStringLiteral("Modulo do Sistema"));
}

TEST_F(TicketTest, FilesTheRequestAndTellsItsNumber) {
    SIS_FRMRCFI* s = openTickets();
    QTest::mouseClick(s->BTSOLICITAR, Qt::LeftButton);
    placeRequest(s);
    QTest::keyClicks(s->TXTTITULO_RCFI, QStringLiteral("NOTA D'AGUA") + QString(60, QLatin1Char('X')));
    EXPECT_EQ(s->TXTTITULO_RCFI->text().size(), 60);
    s->TXTDETALHE_RCFI->setPlainText(QString(300, QLatin1Char('D')));
    EXPECT_EQ(s->TXTDETALHE_RCFI->toPlainText().size(), 255);
    s->OPTPRI_ALTA->setChecked(true);
    QTest::mouseClick(s->BTCONFIRMAR, Qt::LeftButton);
    ASSERT_EQ(tickets(), 1);
    const qint64 n = sql.number(QStringLiteral("SELECT RCFI FROM VELDRANO_RCFI"));
    const db::RecordSet t = ticket(n);
    EXPECT_EQ(t.integer(0, "IDtRCFI"), 2);
    EXPECT_EQ(t.integer(0, "CMS"), 12);
    EXPECT_EQ(t.integer(0, "CFS"), 224);
    EXPECT_EQ(t.integer(0, "PSE"), 4901);
    EXPECT_EQ(t.text(0, "PRI"), QStringLiteral("ALTA"));
    EXPECT_TRUE(t.text(0, "TITULO_RCFI").startsWith(QStringLiteral("NOTA D'AGUA")));
    EXPECT_EQ(t.text(0, "DETALHE_RCFI").size(), 255);
    EXPECT_EQ(t.integer(0, "CUS"), cus);
    EXPECT_EQ(t.text(0, "DT_EM"), QStringLiteral("2024-05-10"));
    EXPECT_EQ(t.text(0, "HR_EM"), QStringLiteral("10:00:00"));
    EXPECT_EQ(t.integer(0, "SPS"), 970);
    ASSERT_EQ(shown().messages.size(), 1u);
    EXPECT_EQ(shown().messages[0].text,
              QStringLiteral(
                  "MUITO OBRIGADO POR UTILIZAR O RCFI , A SUA OPINIÃO E MUITO IMPORTANTE,ANOTE O NR DO SEU "
                  "PROTOCOLO >>> %1- A SUA SOLICITAÇÃO SERA ENCAMINHADA A EQUIPE DE SUPORTE TECNICO DO "
                  "VELDRANO")
                  .arg(n));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
    // A new request starts empty, at the lowest priority.
    QTest::mouseClick(s->BTSOLICITAR, Qt::LeftButton);
    EXPECT_TRUE(s->TXTTITULO_RCFI->text().isEmpty());
    EXPECT_TRUE(s->TXTDETALHE_RCFI->toPlainText().isEmpty());
    EXPECT_TRUE(s->LBLPSE_RCFI.isEmpty());
    EXPECT_TRUE(s->OPTPRI_BAIXA->isChecked());
}

TEST_F(TicketTest, ConsultByNumber) {
    const qint64 live = addTicket(1, 4901, QStringLiteral("VIVO"));
    const qint64 gone = addTicket(1, 4902, QStringLiteral("APAGADO"), QStringLiteral("2025-02-03"), 970, "F");
    SIS_FRMRCFI* s = openTickets();
    consult(s, QString::number(live));
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SEL"));
    EXPECT_EQ(s->LBLRCFI, QString::number(live));
    EXPECT_EQ(s->TXTTITULO_RCFI->text(), QStringLiteral("VIVO"));
    EXPECT_EQ(s->CMBDOC_TOPICO->currentText(), QStringLiteral("CADASTROS"));
    EXPECT_EQ(s->LBLTOP, QStringLiteral("21"));
    EXPECT_EQ(s->CMBPROCESSOS->currentText(), QStringLiteral("INCLUIR"));
    EXPECT_EQ(s->CMBMODULO->currentText(), QStringLiteral("FISCAL"));
    EXPECT_EQ(s->LBLSTATUSVELDRANO->text(), QStringLiteral("RCFI ABERTO"));
    EXPECT_EQ(s->LBLFC_DT_HR_EM_RCFI->text(), QStringLiteral("MARIA SUPORTE - 03/02/2025 - 14:05:33"));
    EXPECT_TRUE(s->OPTPRI_ALTA->isChecked());
    EXPECT_EQ(s->MSKDT_FIM->text(), MaskedDateBox::EMPTY);
    // The answer tab is the support level's only; the ticket's type and process are shown, not
    // chosen again.
    EXPECT_FALSE(s->FRASOLUCAO->isEnabled());
    EXPECT_TRUE(s->CMBTIPO_RCFI->isVisibleTo(s));
    EXPECT_FALSE(s->CMBTIPO_RCFI->isEnabled());
    EXPECT_FALSE(s->CMBDOC_AST->isEnabled());
    EXPECT_TRUE(shown().messages.empty());

    const QString notFound =
        QStringLiteral(" PROTOCOLO RCFI NÃO LOCALIZADO >>> POR FAVOR VERIFIQUE O PROTOCOLO DIGITADO");
    for (const QString& number :
         {QString::number(gone), QStringLiteral("99999"), QStringLiteral("123456789012345678901234567890")}) {
        QTest::mouseClick(s->BtCancelar, Qt::LeftButton);
        shown().messages.clear();
        consult(s, number);
        EXPECT_EQ(shown().messageTexts(), QStringList{notFound}) << qPrintable(number);
        EXPECT_TRUE(s->LBLRCFI.isEmpty());
        EXPECT_TRUE(s->TXTNUMERO->text().isEmpty());
    }
}

TEST_F(TicketTest, PositionListsTheOpenTicketsOfTheScope) {
    setLevel(cus, 5);
    const qint64 corrigir = addTicket(1, 4901, QStringLiteral("A"));
    const qint64 implantar = addTicket(2, 4901, QStringLiteral("B"));
    const qint64 log = addTicket(4, 4902, QStringLiteral("C"));
    addTicket(1, 4901, QStringLiteral("FECHADO"), QStringLiteral("2025-02-03"), 999);
    addTicket(1, 4901, QStringLiteral("APAGADO"), QStringLiteral("2025-02-03"), 970, "F");
    SIS_FRMRCFI* s = openTickets();
    QTest::mouseClick(s->BTPOSICAO, Qt::LeftButton);
    EXPECT_EQ(s->TABGERAL->currentIndex(), SIS_FRMRCFI::kResultado);
    EXPECT_EQ(column(s->GRIDDADOS, 0), QStringList{QString::number(corrigir)});
    const struct {
        QRadioButton* scope;
        QRadioButton* type;
        QStringList numbers;
    } cases[] = {
        {s->OPTCES, nullptr, {QString::number(log)}},
        {s->OPTTODOS, nullptr, {QString::number(corrigir), QString::number(implantar), QString::number(log)}},
        {s->OPTUSUARIO, s->OPTUSUARIO_IMPLEMENTAR, {QString::number(implantar)}},
        {s->OPTUSUARIO,
         s->OPTUSUARIO_TODOS,
         {QString::number(corrigir), QString::number(implantar), QString::number(log)}},
    };
    for (const auto& c : cases) {
        c.scope->click();
        if (c.type) c.type->setChecked(true);
        EXPECT_TRUE(s->BTPESQUISAR->isVisible());
        QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton);
        QStringList got = column(s->GRIDDADOS, 0);
        got.sort();
        QStringList want = c.numbers;
        want.sort();
        EXPECT_EQ(got, want) << qPrintable(c.scope->text());
    }
}

TEST_F(TicketTest, ListRowColumns) {
    setLevel(cus, 5);
    const qint64 n = addTicket(1, 4901, QStringLiteral("A"));
    sql(
        QStringLiteral("INSERT INTO VELDRANO_RCFI (IDtRCFI, CMS, CFS, PRI, SPS, SIT_REG) VALUES (1, 13, 999, "
                       "NULL, 970, 'E')"));
    SIS_FRMRCFI* s = openTickets();
    QTest::mouseClick(s->BTPOSICAO, Qt::LeftButton);
    ASSERT_EQ(s->GRIDDADOS->rows(), 3);
    EXPECT_EQ(s->GRIDDADOS->cols(), 13);
    EXPECT_EQ(s->GRIDDADOS->textMatrix(0, 4), QStringLiteral("PSE-PROCESSO VELDRANO "));
    const QStringList row{QString::number(n),
                          QStringLiteral("CORRIGIR"),
                          QStringLiteral("ALTA"),
                          QStringLiteral("SPED"),
                          QStringLiteral("4901-INCLUIR"),
                          QStringLiteral("4821-CADASTRO GERAL"),
                          QStringLiteral("21-CADASTROS"),
                          QStringLiteral("1-SPED"),
                          QStringLiteral("12-FISCAL"),
                          QStringLiteral("224-SPED CONTRIBUICOES"),
                          QStringLiteral("MARIA SUPORTE-03/02/2025-14:05"),
                          QString(),
                          QStringLiteral("RCFI ABERTO")};
    for (int c = 0; c < 13; ++c) EXPECT_EQ(s->GRIDDADOS->textMatrix(1, c), row[c]) << c;
    // A ticket without a process: codes followed by "-", the place empty.
    for (int c = 3; c <= 7; ++c) EXPECT_TRUE(s->GRIDDADOS->textMatrix(2, c).isEmpty()) << c;
    EXPECT_EQ(s->GRIDDADOS->textMatrix(2, 8), QStringLiteral("13-"));
    EXPECT_EQ(s->GRIDDADOS->textMatrix(2, 9), QStringLiteral("999-"));
    EXPECT_TRUE(s->GRIDDADOS->textMatrix(2, 10).isEmpty());
}

TEST_F(TicketTest, ConclusionsWriteTheirStatus) {
    setLevel(cus, 5);
    const struct {
        QString position;
        qint64 status;
    } cases[] = {{QStringLiteral("ATENDIDO"), 999},
                 {QStringLiteral("EM DESENVOLVIMENTO"), 971},
                 {QStringLiteral("RECUSADO"), 972}};
    SIS_FRMRCFI* s = openTickets();
    for (const auto& c : cases) {
        const qint64 n = addTicket(1, 4901, QStringLiteral("A"));
        QTest::mouseClick(s->BTPOSICAO, Qt::LeftButton);
        const int row = static_cast<int>(column(s->GRIDDADOS, 0).indexOf(QString::number(n))) + 1;
        ASSERT_GE(row, 1);
        s->GRIDDADOS->setRow(row);
        emit s->GRIDDADOS->cellClicked(row, 0);
        EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SEL_POSICAO"));
        EXPECT_FALSE(s->FRASOLICITA->isEnabled());
        EXPECT_TRUE(s->FRASOLUCAO->isEnabled());
        pick(s->CMBPOSICAO_TEC, c.position);
        pick(s->CMBSOLUCAO_TECNICA, s->CMBSOLUCAO_TECNICA->itemText(0));
        pick(s->CMBJUSTIFICATIVA_RCFI, s->CMBJUSTIFICATIVA_RCFI->itemText(0));
        s->TXTSOLUCAO->setPlainText(QStringLiteral("FEITO"));
        s->MSKDT_FIM->setText(QStringLiteral("11/05/2024"));
        QTest::mouseClick(s->BtConcluir, Qt::LeftButton);
        EXPECT_EQ(ticket(n).integer(0, "SPS"), c.status) << qPrintable(c.position);
        EXPECT_EQ(ticket(n).text(0, "DT_FIM"), QStringLiteral("2024-05-11"));
        EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
    }
    // Another position after one with position 1 writes no status: the first one's stays.
    const qint64 n = addTicket(1, 4901, QStringLiteral("B"));
    for (const QString& position : {QStringLiteral("ATENDIDO"), QStringLiteral("AGUARDANDO")}) {
        QTest::mouseClick(s->BTPOSICAO, Qt::LeftButton);
        s->LBLRCFI = QString::number(n);
        s->LBLPROCESSO = QStringLiteral("SEL_POSICAO");
        s->INICIAR_TELA();
        pick(s->CMBPOSICAO_TEC, position);
        pick(s->CMBSOLUCAO_TECNICA, s->CMBSOLUCAO_TECNICA->itemText(0));
        pick(s->CMBJUSTIFICATIVA_RCFI, s->CMBJUSTIFICATIVA_RCFI->itemText(0));
        QTest::mouseClick(s->BtConcluir, Qt::LeftButton);
    }
    EXPECT_EQ(ticket(n).integer(0, "SPS"), 999);
    EXPECT_EQ(ticket(n).integer(0, "pTecSis"), 4);
    EXPECT_TRUE(shown().messages.empty());
}

TEST_F(TicketTest, WriterRefusesAnAnswerBelowTheSupportLevel) {
    const qint64 n = addTicket(1, 4901, QStringLiteral("A"));
    setLevel(cus, 4);
    const db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    TicketAnswer a;
    a.pTecSis = 1;
    a.SPS = 999;
    a.SOLUCAO = QStringLiteral("NAO DEVIA");
    const Check refused = answerTicket(c.connection(), n, a, cus);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, RESPOSTA_RESTRITA);
    const db::RecordSet t = ticket(n);
    EXPECT_EQ(t.integer(0, "SPS"), 970);
    EXPECT_TRUE(t.isNull(0, "pTecSis"));
    EXPECT_TRUE(t.isNull(0, "SOLUCAO"));
    EXPECT_FALSE(c->inTransaction());
}

TEST_F(TicketTest, PartialClosingDateWritesNothing) {
    setLevel(cus, 5);
    const qint64 n = addTicket(1, 4901, QStringLiteral("A"));
    SIS_FRMRCFI* s = openTickets();
    QTest::mouseClick(s->BTPOSICAO, Qt::LeftButton);
    s->GRIDDADOS->setRow(1);
    emit s->GRIDDADOS->cellClicked(1, 0);
    pick(s->CMBPOSICAO_TEC, QStringLiteral("ATENDIDO"));
    pick(s->CMBSOLUCAO_TECNICA, QStringLiteral("CORRIGIDO"));
    pick(s->CMBJUSTIFICATIVA_RCFI, QStringLiteral("AJUSTE FEITO"));
    for (const QString& date : {QStringLiteral("31/02/2024"), QStringLiteral("1_/05/2024")}) {
        shown().messages.clear();
        s->MSKDT_FIM->setText(date);
        QTest::mouseClick(s->BtConcluir, Qt::LeftButton);
        EXPECT_EQ(shown().messageTexts(), QStringList{QStringLiteral("POR FAVOR INFORME A DATA CORRETA")});
        EXPECT_EQ(ticket(n).integer(0, "SPS"), 970);
        EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SEL_POSICAO"));
    }
}

TEST_F(TicketTest, SearchFiltersByDate) {
    const qint64 a = addTicket(1, 4901, QStringLiteral("A"), QStringLiteral("2025-02-03"));
    const qint64 b = addTicket(1, 4901, QStringLiteral("B"), QStringLiteral("2025-03-03"));
    const qint64 c = addTicket(1, 4902, QStringLiteral("C"), QStringLiteral("2024-02-05"));
    sql(QStringLiteral("UPDATE VELDRANO_RCFI SET DT_FIM = '2025-04-01' WHERE RCFI = ?"), {c});
    SIS_FRMRCFI* s = openTickets();
    QTest::mouseClick(s->BTCSTA, Qt::LeftButton);
    EXPECT_EQ(s->CMBFILTRO->currentText(), QStringLiteral("Data Emissão"));
    EXPECT_EQ(s->CMBTIPORAZAO->currentText(), QStringLiteral("FUNCIONARIO"));
    EXPECT_EQ(s->CMBDATA->count(), 6);
    EXPECT_TRUE(s->CMBDATA->currentText().isEmpty());
    const auto N = [](qint64 v) { return QString::number(v); };
    struct Case {
        QString kind, granularity, value, start, end;
        QStringList numbers;
    };
    const Case cases[] = {
        {QStringLiteral("Data Emissão"), QStringLiteral("ANO"), QStringLiteral("2025"), {}, {}, {N(a), N(b)}},
        {QStringLiteral("Data Emissão"),
         QStringLiteral("DIA/MES/ANO"),
         QStringLiteral("03/02/2025"),
         {},
         {},
         {N(a)}},
        {QStringLiteral("Data Emissão"), QStringLiteral("DIA/MES"), QStringLiteral("03/03"), {}, {}, {N(b)}},
        {QStringLiteral("Data Emissão"),
         QStringLiteral("DIA/ANO"),
         QStringLiteral("03/2025"),
         {},
         {},
         {N(a), N(b)}},
        {QStringLiteral("Data Emissão"),
         QStringLiteral("MES/ANO"),
         QStringLiteral("02/2024"),
         {},
         {},
         {N(c)}},
        {QStringLiteral("Data Emissão"),
         QStringLiteral("PERIODO"),
         {},
         QStringLiteral("01/01/2025"),
         QStringLiteral("03/02/2025"),
         {N(a)}},
        {QStringLiteral("Data Emissão"), QStringLiteral("ANO"), {}, {}, {}, {N(a), N(b), N(c)}},
        {QStringLiteral("Data Fechamento"),
         QStringLiteral("MES/ANO"),
         QStringLiteral("04/2025"),
         {},
         {},
         {N(c)}},
    };
    for (const Case& k : cases) {
        pick(s->CMBFILTRO, k.kind);
        pick(s->CMBDATA, k.granularity);
        if (k.granularity == QLatin1String("PERIODO")) {
            EXPECT_TRUE(s->MSKDATAINICIO->isVisible());
            EXPECT_FALSE(s->MSKDATA->isVisible());
            s->MSKDATAINICIO->setText(k.start);
            s->MSKDATAFIM->setText(k.end);
        } else {
            EXPECT_TRUE(s->MSKDATA->isVisible());
            EXPECT_EQ(s->MSKDATA->displayText(), granularityTemplate(k.granularity));
            QTest::keyClicks(s->MSKDATA, QString(k.value).remove(QLatin1Char('/')));
        }
        EXPECT_TRUE(s->BTPESQUISAR->isVisible());
        QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton);
        QStringList got = column(s->GRIDDADOS, 0);
        got.sort();
        QStringList want = k.numbers;
        want.sort();
        EXPECT_EQ(got, want) << qPrintable(k.granularity + QLatin1Char(' ') + k.value);
        EXPECT_EQ(s->TABGERAL->currentIndex(), SIS_FRMRCFI::kResultado);
    }
    EXPECT_TRUE(shown().messages.empty());

    // A partial or impossible value lists nothing.
    for (const auto& [g, v] : {std::pair{QStringLiteral("DIA/MES/ANO"), QStringLiteral("310220")},
                               std::pair{QStringLiteral("MES/ANO"), QStringLiteral("132025")},
                               std::pair{QStringLiteral("DIA/MES"), QStringLiteral("3")}}) {
        pick(s->CMBDATA, g);
        QTest::keyClicks(s->MSKDATA, v);
        shown().messages.clear();
        QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton);
        EXPECT_EQ(shown().messageTexts(), QStringList{QStringLiteral("POR FAVOR INFORME A DATA CORRETA")})
            << qPrintable(g);
        EXPECT_EQ(s->GRIDDADOS->rows(), 1);
    }
    // "Data Posição" is no date of a ticket: the search says so and lists by the rest.
    pick(s->CMBFILTRO, QStringLiteral("Data Posição"));
    pick(s->CMBDATA, QStringLiteral("ANO"));
    QTest::keyClicks(s->MSKDATA, QStringLiteral("2025"));
    shown().messages.clear();
    QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton);
    ASSERT_EQ(shown().messages.size(), 1u);
    EXPECT_TRUE(shown().messages[0].text.contains(QStringLiteral("DATA POSIÇÃO")));
    EXPECT_EQ(s->GRIDDADOS->rows(), 4);
}

// Two generator screens name one procedure: its name is one choice, the one that offers its steps
// (the lower code, as the screens of that name find it), also under the ticket topics.
TEST_F(TicketTest, AProcedureNameIsOfferedOnce) {
    const QString name = QStringLiteral("GERENCIADOR SPED FISCAL ICMS/IPI");
    sqlDoc(QStringLiteral("INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO, AST, TOP) "
                          "VALUES (5801, 419, ?, 1, 10), (5800, 580, ?, 1, 10)"),
           {name, name});
    sqlDoc(
        QStringLiteral("INSERT INTO veldrano_doc_ast_topico (TOP, NOME_TOPICO, AST) VALUES "
                       "(975, 'SUPORTE TECNICO', 1)"));
    sqlDoc(
        QStringLiteral("INSERT INTO veldrano18_modulo_ast_top_prc (CMS, AST, TOP, PRC) VALUES "
                       "(12, 1, 975, 5801), (12, 1, 975, 5800), (13, 1, 975, 5800)"));
    sqlDoc(
        QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC, PROCESSO) VALUES "
                       "(4630, 'GERAR SPED FISCAL', 5800, 'GERAR'), "
                       "(4601, 'CONSULTAR SPED FISCAL', 5800, 'CONSULTAR')"));
    for (const char* topic : {"MODULOS SPED", "SUPORTE TECNICO"}) {
        SCOPED_TRACE(topic);
        SIS_FRMRCFI* s = openTickets();
        QTest::mouseClick(s->BTSOLICITAR, Qt::LeftButton);
        pick(s->CMBTIPO_RCFI, QStringLiteral("IMPLANTAR"));
        pick(s->CMBDOC_AST, QStringLiteral("SPED"));
        pick(s->CMBDOC_TOPICO, QString::fromUtf8(topic));
        EXPECT_EQ(items(s->CMBDOC_PROCEDIMENTO).count(name), 1);
        shown().messages.clear();
        pick(s->CMBDOC_PROCEDIMENTO, name);
        EXPECT_EQ(s->LBLTPPAST, QStringLiteral("5800"));
        EXPECT_EQ(items(s->CMBPROCESSOS), (QStringList{QStringLiteral("CONSULTAR SPED FISCAL"),
                                                       QStringLiteral("GERAR SPED FISCAL")}));
        EXPECT_TRUE(shown().messages.empty()) << shown().messageTexts().join('\n').toStdString();
        s->close();
    }
}

TEST_F(TicketTest, SearchByPlaceAndRowClick) {
    const qint64 a = addTicket(1, 4901, QStringLiteral("A"));
    addTicket(1, 4902, QStringLiteral("B"));
    SIS_FRMRCFI* s = openTickets();
    QTest::mouseClick(s->BTCSTA, Qt::LeftButton);
    pick(s->CMBTIPO_RCFI, QStringLiteral("CORRIGIR"));
    pick(s->CMBDOC_AST, QStringLiteral("SPED"));
    QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton);
    EXPECT_EQ(column(s->GRIDDADOS, 0), QStringList{QString::number(a)});
    // A click on the heading row alone changes nothing; on a row it shows that ticket.
    s->GRIDDADOS->setRow(1);
    emit s->GRIDDADOS->cellClicked(1, 0);
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SEL_POSICAO"));
    EXPECT_EQ(s->LBLRCFI, QString::number(a));
    EXPECT_EQ(s->TXTTITULO_RCFI->text(), QStringLiteral("A"));
    EXPECT_FALSE(s->FRARCFI->isEnabled());
}

TEST_F(TicketTest, BlankFormPrintsTwoCopies) {
    SIS_FRMRCFI* s = openTickets();
    const QString pdf = pdfPath();
    QTest::mouseClick(s->BTRCFIOFF, Qt::LeftButton);
    EXPECT_EQ(shown().messageTexts(),
              QStringList{QStringLiteral("Relatorio Impresso Com Sucesso (NA IMPRESSORA HP FISCAL)")});
    const QString text = pdfText(pdf, false);
    EXPECT_EQ(pages(text), 1);
    EXPECT_EQ(text.count(QStringLiteral("RCFI - Relatorio de Comunicação Falha Interna - VELDRANO")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Usuario >>.:")), 2);
    EXPECT_EQ(text.count(QStringLiteral("RCFI Solicitação .: ( )CORRIGIR")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Data Hora :")), 2);
    // The cut line between the copies is left open: the second copy's first rule continues that
    // row, so its title follows the cut line by one line, as the first title follows the first rule.
    // Words by their top edge, in the order printed.
    const QString boxes = vel::test::pdfText(pdf, {QStringLiteral("-bbox")});
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"[^\"]*\" yMin=\"([^\"]*)\"[^>]*>([^<]*)</word>"));
    std::vector<std::pair<double, QString>> words;
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        words.emplace_back(w.captured(1).toDouble(), w.captured(2));
    }
    const auto dashes = [](const QString& t) {
        return !t.isEmpty() && t.count(QLatin1Char('-')) == t.size();
    };
    std::vector<double> titles, dots, rules;
    for (const auto& [y, t] : words) {
        if (t == QLatin1String("Relatorio")) titles.push_back(y);
        if (!t.isEmpty() && t.count(QLatin1Char('.')) == t.size() && t.size() > 20) dots.push_back(y);
        if (dashes(t) && t.size() > 100) rules.push_back(y);
    }
    ASSERT_EQ(titles.size(), 2u) << qPrintable(boxes);
    ASSERT_EQ(dots.size(), 2u);
    ASSERT_FALSE(rules.empty());
    double cut = -1;
    for (double y : rules)
        if (y > dots[0]) {
            cut = y;
            break;
        }
    ASSERT_GT(cut, 0);
    EXPECT_NEAR(titles[1] - cut, titles[0] - rules.front(), 1.0);
}

}  // namespace

namespace {

TEST_F(TicketTest, PartyFilter) {
    screens().add(QStringLiteral("SIS_SUBFRMFILIAL"), [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("SIS_SUBFRMFILIAL"));
        return w;
    });
    testDb().truncate(QStringLiteral("VELDRANO"), {QStringLiteral("SIS_RS_FUNCIONARIO")});
    sql(QStringLiteral("INSERT IGNORE INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (3, 'FUNCIONARIO')"));
    const QString longName(45, QLatin1Char('N'));
    sql(QStringLiteral("INSERT INTO SIS_RS_FUNCIONARIO (IDtRS, IDcRS, RAZAO_SOCIAL) VALUES "
                       "(3, 3, 'MATRIZ LTDA'), (3, 4, 'FILIAL LTDA'), (3, 5, ?)"),
        {longName});
    SIS_FRMRCFI* s = openTickets();
    QTest::mouseClick(s->BTCSTA, Qt::LeftButton);
    pick(s->CMBTIPORAZAO, QStringLiteral("FUNCIONARIO"));
    EXPECT_EQ(s->LBLIDtRS, QStringLiteral("3"));
    EXPECT_EQ(items(s->CMBRAZAOSOCIAL),
              (QStringList{QStringLiteral("FILIAL LTDA"), QStringLiteral("MATRIZ LTDA"), longName}));
    // A branch is listed but choosing it chooses nothing.
    pick(s->CMBRAZAOSOCIAL, QStringLiteral("FILIAL LTDA"));
    EXPECT_TRUE(s->LBLcRS.isEmpty());
    EXPECT_TRUE(s->FRARAZAOSOCIAL->isVisible());
    // Typed text chooses nothing either.
    s->CMBRAZAOSOCIAL->setEditText(QStringLiteral("MATRIZ"));
    emit s->CMBRAZAOSOCIAL->activated(1);
    EXPECT_TRUE(s->LBLcRS.isEmpty());
    // A head office opens the branch choice, which under this tag only closes.
    pick(s->CMBRAZAOSOCIAL, QStringLiteral("MATRIZ LTDA"));
    EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("SIS_SUBFRMFILIAL")});
    EXPECT_EQ(state().OUTRO_FORM, QStringLiteral("RCFI"));
    EXPECT_FALSE(s->LBLcRS.isEmpty());
    EXPECT_TRUE(s->FRAMOSTRARRS->isVisible());
    EXPECT_EQ(s->LBLRAZAOSOCIAL->text(), QStringLiteral("MATRIZ LTDA"));
    EXPECT_EQ(s->LBLRAZAOSOCIAL->font().pointSize(), 14);
    // Clicking the name brings the choice back.
    QTest::mouseClick(s->LBLRAZAOSOCIAL, Qt::LeftButton);
    EXPECT_TRUE(s->LBLcRS.isEmpty());
    EXPECT_TRUE(s->FRARAZAOSOCIAL->isVisible());
    pick(s->CMBRAZAOSOCIAL, longName);
    EXPECT_EQ(s->LBLRAZAOSOCIAL->font().pointSize(), 10);
    // A chosen party matches no ticket column: the search says so and lists by the rest.
    addTicket(1, 4901, QStringLiteral("A"));
    shown().messages.clear();
    QTest::mouseClick(s->BTPESQUISAR, Qt::LeftButton);
    ASSERT_EQ(shown().messages.size(), 1u);
    EXPECT_TRUE(shown().messages[0].text.contains(QStringLiteral("RAZÃO SOCIAL")));
    EXPECT_EQ(s->GRIDDADOS->rows(), 2);
}

}  // namespace

namespace {

TEST_F(TicketTest, DateBoxesCheckedWhenLeft) {
    SIS_FRMRCFI* s = openTickets();
    QTest::mouseClick(s->BTCSTA, Qt::LeftButton);
    // Typed characters choose nothing in the kind and granularity boxes.
    QTest::keyClicks(s->CMBDATA, QStringLiteral("P"));
    EXPECT_TRUE(s->CMBDATA->currentText().isEmpty());
    pick(s->CMBDATA, QStringLiteral("DIA/MES/ANO"));
    EXPECT_EQ(s->LBLMDATA->text(), QStringLiteral("DATA(DIA)"));
    QTest::keyClicks(s->MSKDATA, QStringLiteral("31022024"));
    emit s->MSKDATA->editingFinished();
    ASSERT_EQ(shown().messages.size(), 2u);  // the date check's own message, then the screen's
    EXPECT_EQ(shown().messages[1].text, QStringLiteral("POR FAVOR INFORME A DATA CORRETA"));
    EXPECT_EQ(s->MSKDATA->displayText(), QStringLiteral("31/02/2024"));  // the text stays
    pick(s->CMBDATA, QStringLiteral("MES/ANO"));
    shown().messages.clear();
    QTest::keyClicks(s->MSKDATA, QStringLiteral("132024"));
    emit s->MSKDATA->editingFinished();
    EXPECT_EQ(shown().messageTexts(), QStringList{QStringLiteral("POR FAVOR INFORME A DATA CORRETA")});
    pick(s->CMBDATA, QStringLiteral("PERIODO"));
    shown().messages.clear();
    emit s->MSKDATAFIM->editingFinished();  // untouched: no message
    EXPECT_TRUE(shown().messages.empty());
    s->MSKDATAFIM->setText(QStringLiteral("31/02/2024"));
    emit s->MSKDATAFIM->editingFinished();
    EXPECT_EQ(shown().messages.size(), 2u);
    EXPECT_EQ(s->MSKDATAFIM->text(), MaskedDateBox::EMPTY);
}

}  // namespace

namespace {

TEST(TicketDateTest, ValuesByGranularity) {
    using C = TicketDateFilter::Column;
    const QString blank = QStringLiteral("__/__/____");
    struct Case {
        QString granularity, value;
        bool refused;
        std::optional<int> day, month, year;
    };
    const Case cases[] = {
        {QStringLiteral("ANO"), QStringLiteral("2025"), false, {}, {}, 2025},
        {QStringLiteral("ANO"), QStringLiteral("20__"), true, {}, {}, {}},
        {QStringLiteral("DIA/MES/ANO"), QStringLiteral("29/02/2024"), false, 29, 2, 2024},
        {QStringLiteral("DIA/MES/ANO"), QStringLiteral("29/02/2025"), true, {}, {}, {}},
        {QStringLiteral("DIA/MES"), QStringLiteral("29/02"), false, 29, 2, {}},
        {QStringLiteral("DIA/MES"), QStringLiteral("31/04"), true, {}, {}, {}},
        {QStringLiteral("DIA/MES"), QStringLiteral("00/04"), true, {}, {}, {}},
        {QStringLiteral("DIA/ANO"), QStringLiteral("31/2025"), false, 31, {}, 2025},
        {QStringLiteral("DIA/ANO"), QStringLiteral("32/2025"), true, {}, {}, {}},
        {QStringLiteral("MES/ANO"), QStringLiteral("12/2025"), false, {}, 12, 2025},
        {QStringLiteral("MES/ANO"), QStringLiteral("00/2025"), true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto r = parseTicketDate(C::Issue, c.granularity, c.value, blank, blank);
        ASSERT_EQ(!r.ok(), c.refused) << qPrintable(c.granularity + QLatin1Char(' ') + c.value);
        if (c.refused) {
            EXPECT_EQ(r.refusal().message, DATA_INCORRETA);
            continue;
        }
        ASSERT_TRUE(r.value().has_value());
        EXPECT_EQ(r.value()->day, c.day);
        EXPECT_EQ(r.value()->month, c.month);
        EXPECT_EQ(r.value()->year, c.year);
    }
    // Blank templates and no granularity narrow nothing.
    EXPECT_FALSE(
        parseTicketDate(C::Issue, QStringLiteral("MES/ANO"), QStringLiteral("__/____"), {}, {}).value());
    EXPECT_FALSE(parseTicketDate(C::Issue, {}, QStringLiteral("12/2025"), {}, {}).value());
    EXPECT_FALSE(parseTicketDate(C::Issue, QStringLiteral("PERIODO"), {}, blank, blank).value());
    const auto period =
        parseTicketDate(C::Closing, QStringLiteral("PERIODO"), {}, QStringLiteral("01/01/2025"), blank);
    ASSERT_TRUE(period.ok() && period.value());
    EXPECT_EQ(period.value()->from, QDate(2025, 1, 1));
    EXPECT_FALSE(period.value()->to);
    EXPECT_FALSE(
        parseTicketDate(C::Issue, QStringLiteral("PERIODO"), {}, QStringLiteral("1_/01/2025"), blank).ok());
}

TEST_F(TicketTest, EscLeavesAsSairDoesFromEveryStep) {
    // From the opening state, the request and a consultation: Esc closes the screen, as "Sair".
    const std::function<void(SIS_FRMRCFI*)> steps[] = {
        [](SIS_FRMRCFI*) {},
        [](SIS_FRMRCFI* s) { QTest::mouseClick(s->BTSOLICITAR, Qt::LeftButton); },
        [](SIS_FRMRCFI* s) { QTest::mouseClick(s->BTCSTA, Qt::LeftButton); },
    };
    for (const auto& step : steps) {
        SIS_FRMRCFI* s = openTickets();
        step(s);
        const QString state = s->LBLPROCESSO;
        const QPointer<SIS_FRMRCFI> shownScreen(s);
        QTest::keyClick(s->CMBSEL, Qt::Key_Escape);
        EXPECT_TRUE(!shownScreen || !shownScreen->isVisible()) << qPrintable(state);
        // Esc with a modifier is some other key.
        SIS_FRMRCFI* other = openTickets();
        QTest::keyClick(other, Qt::Key_Escape, Qt::ShiftModifier);
        EXPECT_TRUE(other->isVisible());
        other->close();
    }
}

// Every trapped procedure, made to fail, is recorded under its own code and name; several share
// one code, but each keeps its own name.
TEST_F(TicketTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    setLevel(cus, 5);
    using Act = std::function<void(SIS_FRMRCFI*)>;
    const Act opening = [](SIS_FRMRCFI*) {};
    const auto press = [](QPushButton* SIS_FRMRCFI::*b) { return [b](SIS_FRMRCFI* s) { (s->*b)->click(); }; };
    // On the search of the position step, where the filters are.
    const auto onSearch = [](std::function<void(SIS_FRMRCFI*)> act) {
        return [act](SIS_FRMRCFI* s) {
            s->BTPOSICAO->click();
            act(s);
        };
    };
    const auto clickLabel = [onSearch](QLabel* SIS_FRMRCFI::*l) {
        return onSearch([l](SIS_FRMRCFI* s) { QTest::mouseClick(s->*l, Qt::LeftButton); });
    };
    const auto type = [onSearch](QComboBox* SIS_FRMRCFI::*box) {
        return onSearch([box](SIS_FRMRCFI* s) { QTest::keyClick(s->*box, Qt::Key_A); });
    };
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "S-0224-00000", "Form_Load"}, opening},
        {{"IDENTIFICAR_FORMULARIO", "S-0224-00001", "IDENTIFICAR_FORMULARIO"}, opening},
        {{"INICIAR_TELA", "S-0224-00002", "INICIAR_TELA"}, opening},
        {{"CARREGAR_COMBO", "S-0224-00004", "CARREGAR_COMBO"}, opening},
        {{"MOSTRAR_BOTOES", "S-0224-00005", "MOSTRAR_BOTOES"}, opening},
        {{"MOSTRAR_OBJETOS", "S-0224-00006", "MOSTRAR_OBJETOS"}, opening},
        {{"BTSOLICITAR_Click", "D-0157-00100", "BTSOLICITAR_Click"}, press(&SIS_FRMRCFI::BTSOLICITAR)},
        {{"BTCSTA_Click", "D-0157-00100", "BTCSTA_Click"}, press(&SIS_FRMRCFI::BTCSTA)},
        {{"BTPOSICAO_Click", "D-0157-00100", "BTPOSICAO_Click"}, press(&SIS_FRMRCFI::BTPOSICAO)},
        {{"BtSair_Click", "S-0224-00102", "BtSair_Click"}, press(&SIS_FRMRCFI::BtSair)},
        // Esc leaves through the same procedure as "Sair", from a control that does not take it.
        {{"BtSair_Click", "S-0224-00102", "BtSair_Click"},
         [](SIS_FRMRCFI* s) { QTest::keyClick(s->CMBSEL, Qt::Key_Escape); }},
        {{"BtCancelar_Click", "S-0224-00101", "BtCancelar_Click"}, press(&SIS_FRMRCFI::BtCancelar)},
        {{"OPTTODOS_Click", "S-0224-00022", "OPTTODOS_Click"},
         onSearch([](SIS_FRMRCFI* s) { s->OPTTODOS->click(); })},
        {{"OPTUSUARIO_Click", "S-0224-00022", "OPTUSUARIO_Click"},
         onSearch([](SIS_FRMRCFI* s) { s->OPTUSUARIO->click(); })},
        {{"OPTCES_Click", "S-0224-00022", "OPTCES_Click"},
         onSearch([](SIS_FRMRCFI* s) { s->OPTCES->click(); })},
        {{"CMBTIPORAZAO_KeyPress", "K-0151-00527", "CMBTIPORAZAO_KeyPress"},
         type(&SIS_FRMRCFI::CMBTIPORAZAO)},
        {{"LBLTIPORS_Click", "K-0151-00528", "LBLTIPORS_Click"}, clickLabel(&SIS_FRMRCFI::LBLTIPORS)},
        {{"LBLRAZAOSOCIAL_Click", "K-0151-00530", "LBLRAZAOSOCIAL_Click"},
         clickLabel(&SIS_FRMRCFI::LBLRAZAOSOCIAL)},
        {{"CMBFILTRO_KeyPress", "K-0151-00532", "CMBFILTRO_KeyPress"}, type(&SIS_FRMRCFI::CMBFILTRO)},
        {{"CMBDATA_KeyPress", "K-0151-00534", "CMBDATA_KeyPress"}, type(&SIS_FRMRCFI::CMBDATA)},
        {{"LBLMFILTRAR_Click", "K-0151-00539", "LBLMFILTRAR_Click"}, clickLabel(&SIS_FRMRCFI::LBLMFILTRAR)},
        {{"LBLMSEL_Click", "K-0151-00540", "LBLMSEL_Click"}, clickLabel(&SIS_FRMRCFI::LBLMSEL)},
        {{"LBLMDATA_Click", "K-0151-00541", "LBLMDATA_Click"}, clickLabel(&SIS_FRMRCFI::LBLMDATA)},
        {{"LBLINICIO_Click", "K-0151-00542", "LBLINICIO_Click"}, clickLabel(&SIS_FRMRCFI::LBLINICIO)},
        {{"LBLFIM_Click", "K-0151-00543", "LBLFIM_Click"}, clickLabel(&SIS_FRMRCFI::LBLFIM)},
        {{"MSKDATAINICIO_KeyPress", "K-0151-00546", "MSKDATAINICIO_KeyPress"},
         onSearch([](SIS_FRMRCFI* s) { QTest::keyClick(s->MSKDATAINICIO, Qt::Key_Return); })},
        {{"LBLMSPS_Click", "K-0151-00582", "LBLMSPS_Click"}, clickLabel(&SIS_FRMRCFI::LBLMSPS)},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, [&] { act(openTickets()); });
}

}  // namespace
