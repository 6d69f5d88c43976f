// The help menu: its help line, its buttons by access level and the status look-up.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "support/failing_procedure.h"
#include "support_fixture.h"
#include "system/help_screen.h"

using namespace vel;
using namespace vel::test;

namespace {

class HelpTest : public SupportTest {
  protected:
    void SetUp() override {
        SupportTest::SetUp();
        sql(QStringLiteral(
            "INSERT INTO ztr_status_IDTIPO (IDsps, NOME_TIPO) VALUES (1, 'FISCAL'), (2, 'SISTEMA')"));
        sql(QStringLiteral("DELETE FROM ztr_status"));
        sql(
            QStringLiteral("INSERT INTO ztr_status (SPS, STATUS, IDsps, DETALHE, OUT_PSE, SIT_REG) VALUES "
                           "(999, 'PROCESSO ENCERRADO', 2, 'FIM DO PROCESSO', 9991, 'E'), "
                           "(560, 'NOTA LANCADA', 1, 'NOTA NO LIVRO', 9992, 'E'), "
                           "(561, 'NOTA LANCADA', 1, 'NOTA DE OUTRO LIVRO', 9990, 'E'), "
                           "(562, 'SEM PROCESSO', 1, 'SEGUE SEM PROCESSO', 12345, 'E'), "
                           "(563, 'ANTIGO', 1, 'FORA DE USO', NULL, 'F')"));
    }
    SIS_FRMAJUDA* openHelp() { return open<SIS_FRMAJUDA>("SIS_FRMAJUDA"); }
    SIS_FRMAJUDA* statusPage() {
        SIS_FRMAJUDA* s = openHelp();
        pick(s->CMBSEL, QStringLiteral("SPS-STATUS"));
        return s;
    }
    static void typeCode(SIS_FRMAJUDA* s, const QString& code) {
        s->TXTNUMERO->clear();
        QTest::keyClicks(s->TXTNUMERO, code);
        QTest::keyClick(s->TXTNUMERO, Qt::Key_Return);
    }
};

TEST_F(HelpTest, HelpLineFollowsTheScreenTheUserCameFrom) {
    const struct {
        QString entrForm, line;
    } cases[] = {
        {{},
         QStringLiteral("SELECIONE UMA DAS OPÇOES DE AJUDA E SIGA A TELA DE AJUDA-PARA MAIORES INFORMAÇOES")},
        {QStringLiteral("CONSULTA FISCAL"), QStringLiteral("AJUDA CONSULTA FISCAL")},
    };
    for (const auto& c : cases) {
        state().ENTR_FORM = c.entrForm;
        SIS_FRMAJUDA* s = openHelp();
        EXPECT_EQ(s->LBLAJUDA_SHOWN->text(), c.line);
        EXPECT_EQ(state().OUTRO_FORM, c.entrForm);
        EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("AJUDA VELDRANO"));
        EXPECT_EQ(s->LBLSELECAO_SHOWN->text(), QStringLiteral("AJUDA DO SISTEMA"));
        EXPECT_EQ(s->LBLPRC, QStringLiteral("120"));
        EXPECT_EQ(items(s->CMBSEL),
                  (QStringList{QStringLiteral("OUTRA AJUDA"), QStringLiteral("SPS-STATUS")}));
        EXPECT_EQ(s->TABGERAL->currentIndex(), SIS_FRMAJUDA::kTabInformacao);
        s->close();
    }
}

TEST_F(HelpTest, DsicOnlyForTheSupportLevel) {
    const qint64 noAccount = 777;
    sql(QStringLiteral("INSERT INTO SIS_SRS_USUARIO (CUS, NOME) VALUES (?, 'SEM CONTA')"), {noAccount});
    const struct {
        qint64 user;
        int level;  // -1: no access row
        bool dsic;
    } cases[] = {{cus, 4, false}, {cus, 5, true}, {cus, 6, false}, {noAccount, -1, false}};
    for (const auto& c : cases) {
        if (c.level >= 0) setLevel(c.user, c.level);
        state().mainWindow.LBLCUS = QString::number(c.user);
        SIS_FRMAJUDA* s = openHelp();
        EXPECT_EQ(s->BTDSIC->isVisible(), c.dsic) << c.level;
        for (QPushButton* b : {s->BTMANUALOPERACAO, s->BTSUPORTETECNICO, s->BTMANUALCONSULTARAPIDA,
                               s->BTFALECONOSCO, s->BTSAIR})
            EXPECT_TRUE(b->isVisible()) << qPrintable(b->objectName());
        EXPECT_FALSE(s->BTCANCELAR->isVisible());
        s->close();
    }
}

TEST_F(HelpTest, MissingConsultationsSayTheyAreNotAvailableAndTheMenuStays) {
    setLevel(cus, 5);
    SIS_FRMAJUDA* s = openHelp();
    QTest::mouseClick(s->BTDSIC, Qt::LeftButton);
    QTest::mouseClick(s->BTMANUALCONSULTARAPIDA, Qt::LeftButton);
    EXPECT_EQ(shown().messageTexts(),
              QStringList(2, QStringLiteral("CONSULTA NÃO DISPONIVEL - NESTA VERSAO")));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(errorRows(), 0);
}

TEST_F(HelpTest, ButtonsOpenTheManualAndTheTickets) {
    SIS_FRMAJUDA* s = openHelp();
    QTest::mouseClick(s->BTMANUALOPERACAO, Qt::LeftButton);
    QTest::mouseClick(s->BTSUPORTETECNICO, Qt::LeftButton);
    EXPECT_EQ(shown().modalScreens,
              (QStringList{QStringLiteral("SIS_FRMAJUDA_MANUAL_PROCESSO"), QStringLiteral("SIS_FRMRCFI")}));
}

// Esc leaves the menu as its "SAIR" does.
TEST_F(HelpTest, EscLeavesAsSairDoes) {
    QPointer<SIS_FRMAJUDA> s = openHelp();
    s->show();
    ASSERT_TRUE(s->isVisible());
    QTest::keyClick(s.data(), Qt::Key_Escape);
    EXPECT_TRUE(!s || !s->isVisible());
}

TEST_F(HelpTest, StatusPageAndCancel) {
    SIS_FRMAJUDA* s = statusPage();
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("SPS"));
    EXPECT_EQ(s->LBLAJUDA_SHOWN->text(),
              QStringLiteral("SELECIONE O TIPO DE STATUS O INFORME O STATUS E TECLE ENTER "));
    EXPECT_EQ(s->TABGERAL->currentIndex(), SIS_FRMAJUDA::kTabStatus);
    EXPECT_EQ(items(s->CMBTIPODESPS), (QStringList{QStringLiteral("FISCAL"), QStringLiteral("SISTEMA")}));
    EXPECT_TRUE(s->BTCANCELAR->isVisible());
    EXPECT_FALSE(s->BTMANUALOPERACAO->isVisible());
    pick(s->CMBTIPODESPS, QStringLiteral("FISCAL"));
    EXPECT_EQ(items(s->CMBSTATUS),
              (QStringList{QStringLiteral("NOTA LANCADA"), QStringLiteral("NOTA LANCADA"),
                           QStringLiteral("SEM PROCESSO")}));
    EXPECT_TRUE(s->FRAMOSTRAR->isVisible());
    QTest::mouseClick(s->BTCANCELAR, Qt::LeftButton);
    EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_TRUE(s->BTMANUALOPERACAO->isVisible());
}

TEST_F(HelpTest, StatusLookUp) {
    SIS_FRMAJUDA* s = statusPage();
    struct Case {
        QString typed;
        QString message;  // empty: looked up
        QString sps, status, detail, outPse, process;
    };
    const Case cases[] = {
        {QStringLiteral("999"),
         {},
         QStringLiteral("999"),
         QStringLiteral("PROCESSO ENCERRADO"),
         QStringLiteral("FIM DO PROCESSO"),
         QStringLiteral("9991"),
         QStringLiteral("ARVORE")},
        // Each of two statuses of one text shows its own detail.
        {QStringLiteral("561"),
         {},
         QStringLiteral("561"),
         QStringLiteral("NOTA LANCADA"),
         QStringLiteral("NOTA DE OUTRO LIVRO"),
         QStringLiteral("9990"),
         QStringLiteral("ETIQUETAS")},
        {QStringLiteral("560"),
         {},
         QStringLiteral("560"),
         QStringLiteral("NOTA LANCADA"),
         QStringLiteral("NOTA NO LIVRO"),
         QStringLiteral("9992"),
         QStringLiteral("REVISAO")},
        // A status whose next process is no process; a status that is no longer live.
        {QStringLiteral("562"),
         {},
         QStringLiteral("562"),
         QStringLiteral("SEM PROCESSO"),
         QStringLiteral("SEGUE SEM PROCESSO"),
         QStringLiteral("12345"),
         {}},
        {QStringLiteral("563"),
         {},
         QStringLiteral("563"),
         QStringLiteral("ANTIGO"),
         QStringLiteral("FORA DE USO"),
         {},
         {}},
        // An unknown code shows nothing of the last look-up.
        {QStringLiteral("123"), {}, QStringLiteral("0"), QStringLiteral("NÃO OBTIDO-STR"), {}, {}, {}},
    };
    for (const Case& c : cases) {
        typeCode(s, c.typed);
        EXPECT_EQ(s->LBLSPS_SHOWN->text(), c.sps) << qPrintable(c.typed);
        EXPECT_EQ(s->LBLSTATUS->text(), c.status) << qPrintable(c.typed);
        EXPECT_EQ(s->CMBSTATUS->currentText(), c.status) << qPrintable(c.typed);
        EXPECT_EQ(s->LBLDETALHE->text(), c.detail) << qPrintable(c.typed);
        EXPECT_EQ(s->LBLOUTPSE->text(), c.outPse) << qPrintable(c.typed);
        EXPECT_EQ(s->LBLPROCESSOPSE->text(), c.process) << qPrintable(c.typed);
        EXPECT_TRUE(s->FRASPS->isVisible());
    }
    EXPECT_TRUE(shown().messageTexts().isEmpty());

    // Codes above 999, however long, are refused and nothing is looked up.
    for (const QString& typed : {QStringLiteral("1000"), QStringLiteral("123456789012345678901234567890")}) {
        typeCode(s, QStringLiteral("999"));
        shown().messages.clear();
        typeCode(s, typed);
        EXPECT_EQ(shown().messageTexts(), QStringList{QStringLiteral("O NUMERO INFORMADO E INVALIDO")});
        EXPECT_EQ(s->LBLSPS_SHOWN->text(), QStringLiteral("999"));
        EXPECT_EQ(s->TXTNUMERO->text(), typed);
    }
    // Letters, commas and points are not typed.
    s->TXTNUMERO->clear();
    QTest::keyClicks(s->TXTNUMERO, QStringLiteral("1a,2.5"));
    EXPECT_EQ(s->TXTNUMERO->text(), QStringLiteral("125"));
}

TEST_F(HelpTest, ChosenStatusKeepsItsOwnCode) {
    SIS_FRMAJUDA* s = statusPage();
    pick(s->CMBTIPODESPS, QStringLiteral("FISCAL"));
    // The second of two entries of one text.
    s->CMBSTATUS->setCurrentIndex(1);
    emit s->CMBSTATUS->activated(1);
    EXPECT_EQ(s->LBLSPS_SHOWN->text(), QStringLiteral("561"));
    EXPECT_EQ(s->LBLDETALHE->text(), QStringLiteral("NOTA DE OUTRO LIVRO"));
    EXPECT_FALSE(s->FRAMOSTRAR->isVisible());
    // A new type empties the code and shows the legend again.
    pick(s->CMBTIPODESPS, QStringLiteral("SISTEMA"));
    EXPECT_TRUE(s->LBLSPS.isEmpty());
    EXPECT_TRUE(s->FRAMOSTRAR->isVisible());
    EXPECT_FALSE(s->FRASPS->isVisible());
}

// Every trapped procedure, made to fail, is recorded under its own code and name; several share one.
TEST_F(HelpTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    using Act = std::function<void(SIS_FRMAJUDA*)>;
    const Act opening = [](SIS_FRMAJUDA*) {};
    const auto click = [](QPushButton* SIS_FRMAJUDA::*b) {
        return [b](SIS_FRMAJUDA* s) { (s->*b)->click(); };
    };
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "S-0012-00000", "Form_Load"}, opening},
        {{"IDENTIFICAR_FORMULARIO", "S-0012-00001", "IDENTIFICAR_FORMULARIO"}, opening},
        {{"INICIAR_TELA", "S-0012-00002", "INICIAR_TELA"}, opening},
        {{"BTMANUALCONSULTARAPIDA_Click", "S-0012-00002", "BTMANUALCONSULTARAPIDA_Click"},
         click(&SIS_FRMAJUDA::BTMANUALCONSULTARAPIDA)},
        {{"LIMPAR_CAMPOS", "S-0012-00003", "LIMPAR_CAMPOS"}, opening},
        {{"BTMANUALOPERACAO_Click", "S-0012-00003", "BTMANUALOPERACAO_Click"},
         click(&SIS_FRMAJUDA::BTMANUALOPERACAO)},
        {{"CARREGAR_COMBO", "S-0012-00004", "CARREGAR_COMBO"}, opening},
        {{"BtSair_Click", "S-0012-00004", "BtSair_Click"}, click(&SIS_FRMAJUDA::BTSAIR)},
        {{"MOSTRAR_BOTOES", "S-0012-00005", "MOSTRAR_BOTOES"}, opening},
        {{"MOSTRAR_OBJETOS", "S-0012-00006", "MOSTRAR_OBJETOS"}, opening},
        {{"CMBSEL_Click", "S-0012-00009", "CMBSEL_Click"},
         [](SIS_FRMAJUDA* s) { pick(s->CMBSEL, QStringLiteral("SPS-STATUS")); }},
        {{"MOSTRAR_DADOS", "S-0012-00012", "MOSTRAR_DADOS"},
         [](SIS_FRMAJUDA* s) {
             pick(s->CMBSEL, QStringLiteral("SPS-STATUS"));
             typeCode(s, QStringLiteral("999"));
         }},
        {{"CMBTIPODESPS_Click", "S-0012-00013", "CMBTIPODESPS_Click"},
         [](SIS_FRMAJUDA* s) {
             pick(s->CMBSEL, QStringLiteral("SPS-STATUS"));
             pick(s->CMBTIPODESPS, QStringLiteral("FISCAL"));
         }},
        {{"CMBSTATUS_Click", "S-0012-00014", "CMBSTATUS_Click"},
         [](SIS_FRMAJUDA* s) {
             pick(s->CMBSEL, QStringLiteral("SPS-STATUS"));
             pick(s->CMBTIPODESPS, QStringLiteral("FISCAL"));
             pick(s->CMBSTATUS, QStringLiteral("SEM PROCESSO"));
         }},
        {{"TXTNUMERO_KeyPress", "S-0012-00015", "TXTNUMERO_KeyPress"},
         [](SIS_FRMAJUDA* s) {
             pick(s->CMBSEL, QStringLiteral("SPS-STATUS"));
             typeCode(s, QStringLiteral("999"));
         }},
        {{"BTSUPORTETECNICO_Click", "S-0012-00015", "BTSUPORTETECNICO_Click"},
         click(&SIS_FRMAJUDA::BTSUPORTETECNICO)},
        {{"BTDSIC_Click", "S-0012-00015", "BTDSIC_Click"}, click(&SIS_FRMAJUDA::BTDSIC)},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, [&] { act(openHelp()); });
}

}  // namespace
