#include "sped/generator/generator_screen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "common/db/database.h"
#include "common/db/side_sessions.h"
#include "common/db/work_marks.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/text_file_writer.h"
#include "common/ui/flex_grid.h"
#include "common/ui/screen_host.h"
#include "efd_structure_check.h"
#include "generator_fixture.h"
#include "shell/main_window.h"
#include "shell/stand_in_screen.h"
#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/generation_lock.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/staging_tables.h"
#include "sped/generator/generator_screens.h"
#include "support/failing_procedure.h"
#include "support/file_faults.h"
#include "support/tcp_proxy.h"
#include "support/test_db.h"
#include "support/test_interaction.h"
#include "support/thread_limit.h"

using namespace vel;
using namespace vel::sped;
using vel::test::countRows;
using vel::test::exec;
using vel::test::expectErrorMessages;
using vel::test::interaction;
using vel::test::select;

namespace {

const QString kVeldrano = QStringLiteral("VELDRANO");
const QString kTitle = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");
const QString kScreen = QStringLiteral("SPED_FRMGERENTE_SPEDFISCAL");
using Waits = std::vector<std::pair<QString, int>>;

const Waits kStagingWaits = {
    {QString(), 0},
    {QStringLiteral("10% - INICIANDO O BLOCO 0"), 10},
    {QStringLiteral("15% - INICIANDO O BLOCO B"), 15},
    {QStringLiteral("20% - INICIANDO O BLOCO C"), 20},
    {QStringLiteral("25% - INICIANDO O BLOCO D"), 25},
    {QStringLiteral("30% - INICIANDO O BLOCO E"), 30},
    {QStringLiteral("35% - INICIANDO O BLOCO H"), 35},
    {QStringLiteral("40% - INICIANDO O BLOCO G"), 40},
    {QStringLiteral("45% - INICIANDO O BLOCO K"), 45},
    {QStringLiteral("50% - INICIANDO O BLOCO 1"), 50},
    {QStringLiteral("60% - INICIANDO O BLOCO 9"), 60},
};
const Waits kTextWaits = {
    {QStringLiteral("90% - FINALIZANDO "), 90},
    {QStringLiteral("20% - BLOCO 0 -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO C"), 20},
    {QStringLiteral("30% - BLOCO C -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO D"), 30},
    {QStringLiteral("40% - BLOCO D -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO E"), 40},
    {QStringLiteral("60% - BLOCO E -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO G"), 60},
    {QStringLiteral("70% - BLOCO G -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO H"), 70},
    {QStringLiteral("80% - BLOCO H -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K"), 80},
    {QStringLiteral("90% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO 1"), 90},
    {QStringLiteral("95% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO 9"), 95},
    {QStringLiteral("100% - BLOCO 9 -GERADO COM SUCESSO - GERAÇÃO DO ARQUIVO DIGITAL ENECRRADO COM SUCESSO"),
     100},
};

class GeneratorScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vel::test::resetGeneratorFixture();
        registerStandInScreens(screens());
        registerGeneratorScreens(screens());
        ASSERT_TRUE(folder.isValid());
        // A probe table stands for the staging tables: the emptying step of a test profile empties it.
        exec(QStringLiteral("VELDRANO_SPED"), QStringLiteral("CREATE TABLE IF NOT EXISTS probe (n INT)"));
        exec(QStringLiteral("VELDRANO_SPED"), QStringLiteral("DELETE FROM probe"));
        exec(QStringLiteral("VELDRANO_SPED"), QStringLiteral("INSERT INTO probe (n) VALUES (1), (2)"));
    }
    void TearDown() override {
        screensOpen.clear();
        setClock({});
    }

    GeneratorScreen& open(const GeneratorProfile& profile = gerenteSpedFiscalProfile()) {
        screensOpen.push_back(std::make_unique<GeneratorScreen>(profile));
        screensOpen.back()->show();
        return *screensOpen.back();
    }
    static QLabel* label(GeneratorScreen& s, const char* name) {
        QLabel* l = s.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l;
    }
    static QString text(GeneratorScreen& s, const char* name) { return label(s, name)->text(); }
    static QPushButton* button(QWidget& s, const char* name) {
        return s.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static void click(QWidget& s, const char* name) { vel::test::click(s, name); }
    static void choose(QWidget& s, const char* box, const QString& text) { vel::test::choose(s, box, text); }
    void pickFolder(GeneratorScreen& s, const QString& path) {
        interaction().folder = path;
        click(s, "DIRARQUIVOSPED");
    }
    // The generate step with every entry given: period 2611, original file, the test's folder.
    void fillEntries(GeneratorScreen& s) {
        choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
        choose(s, "CMBAAMM", QStringLiteral("2611"));
        choose(s, "CMBFINALIDADE", QStringLiteral("0 - Remessa do arquivo original"));
        pickFolder(s, folder.path());
    }
    // "&Salvar" on `s` with every entry given, and an earlier file in the folder: where a text run
    // starts.
    void stageBesideAnEarlierFile(GeneratorScreen& s) {
        fillEntries(s);
        click(s, "BtSalvar");
        ASSERT_TRUE(button(s, "BTGERARTXT")->isVisible());
        QFile old(filePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("PREVIOUS FILE\r\n");
    }
    qint64 headerRows() {
        return countRows(kVeldrano, QStringLiteral("SELECT COUNT(*) AS N FROM fiscal_sped"));
    }
    qint64 probeRows() {
        return countRows(QStringLiteral("VELDRANO_SPED"), QStringLiteral("SELECT COUNT(*) AS N FROM probe"));
    }
    QString filePath() const { return QDir(folder.path()).filePath(QStringLiteral(" SPED.TXT")); }
    void expectALostLockStopsTheStaging(GeneratorProfile p, Procedure losing);
    // A text run that wrote nothing: `message` alone was shown, through no error path, and the
    // earlier file `earlier` stays whole and alone in the folder.
    void expectTheEarlierFileKept(const QString& message, Icon icon, const QByteArray& earlier) {
        ASSERT_EQ(interaction().messages.size(), 1u);
        EXPECT_EQ(interaction().messages[0].text, message);
        EXPECT_EQ(interaction().messages[0].icon, icon);
        EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlier);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral(" SPED.TXT")});
    }
    db::ConnectionSettings staging() {
        return db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED")).connection().settings();
    }
    // The generator's profile with an emptying step that empties the probe table.
    static GeneratorProfile probingProfile(const GeneratorProfile& base = gerenteSpedFiscalProfile()) {
        GeneratorProfile p = base;
        for (StepProcedure& proc : p.stagingRun.front().procedures)
            if (QLatin1String(proc.routine) == QLatin1String("DELETAR_TABELAS"))
                proc.run = [](RunContext& c) { c.sped.execute(QStringLiteral("DELETE FROM probe")); };
        return p;
    }

    // The main window of the installation, its company and the user.
    static std::unique_ptr<ABERTURA> mainWindow() {
        QFile f(QDir(vel::test::testDb().configDir()).filePath(QStringLiteral("VELDRANO18_INSTALACAO.INI")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("cRSS = 1\r\n");
        f.close();
        vel::test::testDb().truncate(
            kVeldrano, {QStringLiteral("VELDRANO_INFOSISTEMA"), QStringLiteral("VELDRANO_REGCLI"),
                        QStringLiteral("SIS_SRS_USUARIO")});
        exec(kVeldrano, QStringLiteral("INSERT INTO VELDRANO_REGCLI (cRSS, EMPRESA, SUPERVISOR) VALUES "
                                       "(1, 'COMERCIAL VELDRA DEMONSTRACAO LTDA', 'SUPERVISOR')"));
        exec(kVeldrano,
             QStringLiteral(
                 "INSERT INTO VELDRANO_INFOSISTEMA (cRSS, CE, MS, SIT_MESGER) VALUES (1, 1, 'N', 'N')"));
        exec(kVeldrano,
             QStringLiteral("INSERT INTO SIS_SRS_USUARIO (CUS, NOME, SPS) VALUES (7, 'MARIA FISCAL', 856)"));
        state().CUS_LOGADO = 7;
        std::unique_ptr<ABERTURA> main(new ABERTURA);
        main->Timer1->stop();
        main->TIM_A->stop();

        return main;
    }

    QTemporaryDir folder;
    std::vector<std::unique_ptr<GeneratorScreen>> screensOpen;
};

TEST_F(GeneratorScreenTest, TheScreenOpensFromTheMainWindowButton) {
    std::unique_ptr<ABERTURA> main = mainWindow();
    QTest::mouseClick(main->BTGSPED, Qt::LeftButton);
    ASSERT_EQ(interaction().modalScreens, QStringList{kScreen});
    std::unique_ptr<QWidget> opened(interaction().modalWidgets.back());
    auto* s = qobject_cast<GeneratorScreen*>(opened.get());
    ASSERT_NE(s, nullptr) << "the stand-in opened, not the screen";
    EXPECT_EQ(s->windowTitle(), QStringLiteral("SPED-FISCAL - ICMS/IPI"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("G.SPED"));
    EXPECT_EQ(s->LBLFORMULARIO, QString());
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NÃO"));
    EXPECT_EQ(s->LBLCFS, QStringLiteral("580"));
    EXPECT_EQ(s->LBLPRC, QStringLiteral("5800"));
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("LBLSELECAO"))->text(),
              QStringLiteral("GERENCIADOR SPED FISCAL ICMS/IPI"));
    s->show();
    choose(*s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    EXPECT_EQ(text(*s, "LBLRAZAOSOCIAL"), QStringLiteral("COMERCIAL VELDRA DEMONSTRACAO LTDA"));
    EXPECT_EQ(s->CMBAAMM->count(), 2);
    EXPECT_EQ(text(*s, "LBLPERFIL"), QStringLiteral("B"));
}

TEST_F(GeneratorScreenTest, TheStartViewOffersTheStepsAndTheBlockButtonsOnly) {
    GeneratorScreen& s = open();
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_EQ(s.CMBSEL->count(), 2);
    EXPECT_EQ(s.CMBSEL->currentText(), QString());
    for (const char* shown : {"btajuda", "BtSair", "BTBLOCO0", "BTBLOCOB", "BTBLOCOC", "BTBLOCOD", "BTBLOCOE",
                              "BTBLOCOG", "BTBLOCOH", "BTBLOCOK", "BTBLOCO1", "BTBLOCO9"})
        EXPECT_TRUE(button(s, shown)->isVisible()) << shown;
    for (const char* hidden : {"BtSalvar", "BtCancelar", "BTPESQUISAR", "BTGERARTXT"})
        EXPECT_FALSE(button(s, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(s.FRACONSULTA->isVisible());
    EXPECT_FALSE(s.FRAGERAR->isVisible());
    EXPECT_FALSE(s.GridNfiscal->isVisible());
    EXPECT_TRUE(s.TABGERAL->isTabVisible(0));
    for (int i = 1; i < s.TABGERAL->count(); ++i) EXPECT_FALSE(s.TABGERAL->isTabVisible(i)) << i;
    EXPECT_EQ(s.GRIDDADOS->rows(), 1);
    EXPECT_EQ(s.GRIDDADOS->cols(), 6);
    EXPECT_EQ(s.GRIDDADOS->textMatrix(0, 4), QStringLiteral("nSped"));
    EXPECT_EQ(s.LBLAJUDA, QStringLiteral("SELECIONE UMA DAS OPÇOES"));

    // The consult step shows the consultation frame with its help line; an empty choice changes nothing.
    choose(s, "CMBSEL", QStringLiteral("CONSULTAR SPED FISCAL"));
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("CONSULTAR"));
    EXPECT_EQ(s.LBLPSE, QStringLiteral("4601"));
    EXPECT_EQ(s.LBLAJUDA, QStringLiteral("DE UM DUPLO CLICK NO ITEM QUE DESEJA CONSULTAR"));
    EXPECT_TRUE(button(s, "BtCancelar")->isVisible());
    s.CMBSEL->setEditText(QString());
    s.CMBSEL_Click();
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("CONSULTAR"));
    click(s, "BtCancelar");
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_FALSE(button(s, "BtCancelar")->isVisible());
}

// The consult step shows the consultation grid with its heading row alone, whatever generations
// fiscal_sped holds, and a double click on it does nothing.
TEST_F(GeneratorScreenTest, TheConsultStepShowsTheGridsHeadingOnly) {
    exec(kVeldrano,
         QStringLiteral(
             "INSERT INTO fiscal_sped (nSped, nAEF, DT_INI, DT_FIN, RAZAO_SOCIAL, FANTASIA, SIT_REG) "
             "VALUES (41, 1, '01/10/2026', '31/10/2026', 'EMPRESA DE OUTUBRO LTDA', 'OUTUBRO', 'E'), "
             "(42, 2, '01/11/2026', '30/11/2026', 'EMPRESA DE NOVEMBRO LTDA', 'NOVEMBRO', 'E')"));
    const QStringList headings = {"nAEF", "AAMM", "DT.INICIO", "DT.FIM", "nSped", "Entidade"};
    for (const GeneratorProfile* p : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(p->screenName);
        GeneratorScreen& s = open(*p);
        choose(s, "CMBSEL", QStringLiteral("CONSULTAR SPED FISCAL"));
        EXPECT_TRUE(s.FRACONSULTA->isVisible());
        EXPECT_EQ(s.GRIDDADOS->rows(), 1);
        ASSERT_EQ(s.GRIDDADOS->cols(), 6);
        for (int c = 0; c < 6; ++c) EXPECT_EQ(s.GRIDDADOS->textMatrix(0, c), headings[c]) << c;
        emit s.GRIDDADOS->cellDoubleClicked(0, 2);
        EXPECT_FALSE(s.TABGERAL->isTabVisible(1));
        EXPECT_EQ(s.TABGERAL->currentIndex(), 0);
        EXPECT_EQ(s.label(QStringLiteral("LBLFANTASIA"))->text(), QString());
        EXPECT_TRUE(interaction().messages.empty());
    }
}

TEST_F(GeneratorScreenTest, TheGenerateStepFillsTheListsAndTheCompanyPanel) {
    GeneratorScreen& s = open();
    choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INCLUIR"));
    EXPECT_TRUE(s.FRAGERAR->isVisible());
    EXPECT_FALSE(s.FRACONSULTA->isVisible());
    QStringList profiles, purposes, periods;
    for (int i = 0; i < s.CMBPERFIL->count(); ++i) profiles << s.CMBPERFIL->itemText(i);
    for (int i = 0; i < s.CMBFINALIDADE->count(); ++i) purposes << s.CMBFINALIDADE->itemText(i);
    for (int i = 0; i < s.CMBAAMM->count(); ++i) periods << s.CMBAAMM->itemText(i);
    EXPECT_EQ(profiles, (QStringList{QStringLiteral("A – Perfil A"), QStringLiteral("B – Perfil B"),
                                     QStringLiteral("C – Perfil C")}));
    EXPECT_EQ(purposes, (QStringList{QStringLiteral("0 - Remessa do arquivo original"),
                                     QStringLiteral("1 - Remessa do arquivo substituto")}));
    EXPECT_EQ(periods, (QStringList{QStringLiteral("2610"), QStringLiteral("2611")}));
    EXPECT_EQ(s.CMBPERFIL->currentText(), QStringLiteral("B – Perfil B"));  // the installation's profile
    EXPECT_EQ(text(s, "LBLRAZAOSOCIAL"), QStringLiteral("COMERCIAL VELDRA DEMONSTRACAO LTDA"));
    EXPECT_EQ(text(s, "LBLCNPJ"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(text(s, "LBLVERSAO"), QStringLiteral("2.0.16"));
    EXPECT_EQ(text(s, "LBLATIVIDADE"), QStringLiteral("1"));
    EXPECT_EQ(text(s, "LBLNOMEATIVIDADE"), QStringLiteral("1 – Outros."));
    EXPECT_EQ(s.LBLCODCONTADOR, QStringLiteral("40"));
    EXPECT_EQ(s.LBLCODEMPRESA, QStringLiteral("1"));
    EXPECT_EQ(s.LBLAJUDA, QStringLiteral("SELECIONE UMA DAS OPÇOES"));
    EXPECT_FALSE(button(s, "BtSalvar")->isVisible());

    // A period or a purpose shows "&Salvar"; the chosen entry fills the period's labels.
    choose(s, "CMBAAMM", QStringLiteral("2611"));
    EXPECT_EQ(text(s, "LBLnAEF"), QStringLiteral("2"));
    EXPECT_EQ(text(s, "LBLDTINICIO"), QStringLiteral("01/11/2026"));
    EXPECT_EQ(text(s, "LBLDTFIM"), QStringLiteral("30/11/2026"));
    EXPECT_TRUE(button(s, "BtSalvar")->isVisible());
    choose(s, "CMBFINALIDADE", QStringLiteral("1 - Remessa do arquivo substituto"));
    EXPECT_EQ(s.LBLFINALIDADE, QStringLiteral("1"));

    // Settings without profile and activity, and without an accountant.
    exec(QStringLiteral("CONFVEL"),
         QStringLiteral("UPDATE confvel_fiscal_sped SET IND_PERFIL = 'b', IND_ATIV = 0"));
    exec(QStringLiteral("CONFVEL"), QStringLiteral("UPDATE CONFVEL_FISCAL SET cContab = NULL"));
    choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    EXPECT_EQ(s.CMBPERFIL->currentText(), QString());  // "b" selects nothing
    EXPECT_EQ(text(s, "LBLNOMEATIVIDADE"), QStringLiteral("0 – Industrial ou equiparado a industrial"));
    EXPECT_EQ(s.LBLCODCONTADOR, QStringLiteral("0"));
}

TEST_F(GeneratorScreenTest, TheEntryCheckRefusesEachMissingEntryInItsOrder) {
    GeneratorScreen& s = open(probingProfile());
    choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    choose(s, "CMBAAMM", QStringLiteral("2611"));
    s.CMBPERFIL->setCurrentIndex(-1);
    const QStringList expected = {
        QStringLiteral("POR FAVOR INFORME O DESTINO DO ARQUIVO"),
        QStringLiteral("FAVOR INFORMAR O PERFIL"),
        QStringLiteral("FAVOR INFORMAR A FINALIDADE DO ARQUIVO"),
        QStringLiteral("INFORME O PERIODO DE APURAÇÃO (AAMM) ANTES DE GERAR O SPED FISCAL"),
    };
    // Each round gives the entry the previous refusal asked for.
    const std::function<void()> give[] = {
        [&] { pickFolder(s, folder.path()); },
        [&] { choose(s, "CMBPERFIL", QStringLiteral("C – Perfil C")); },
        [&] {
            choose(s, "CMBFINALIDADE", QStringLiteral("0 - Remessa do arquivo original"));
            // A typed text that names no period empties the period.
            QTest::keyClicks(s.CMBAAMM->lineEdit(), QStringLiteral("99"));
            QTest::keyClick(s.CMBAAMM->lineEdit(), Qt::Key_Return);
            EXPECT_EQ(text(s, "LBLnAEF"), QString());
            EXPECT_EQ(text(s, "LBLDTINICIO"), QString());
        },
    };
    for (int round = 0; round < expected.size(); ++round) {
        SCOPED_TRACE(round);
        interaction().messages.clear();
        click(s, "BtSalvar");
        ASSERT_EQ(interaction().messages.size(), 1u);
        EXPECT_EQ(interaction().messages[0].text, expected[round]);
        EXPECT_EQ(interaction().messages[0].title, kTitle);
        EXPECT_EQ(interaction().messages[0].icon, Icon::Information);
        EXPECT_EQ(state().FLAG_VER, QStringLiteral("VER"));
        EXPECT_TRUE(interaction().waits.empty());
        EXPECT_EQ(headerRows(), 0);
        EXPECT_EQ(probeRows(), 2);
        if (round < 3) give[round]();
    }
}

TEST_F(GeneratorScreenTest, SalvarStagesThenGerarTxtWritesTheFile) {
    exec(kVeldrano, QStringLiteral("DELETE FROM sis_rs_empresa_fiscal_st"));
    exec(kVeldrano,
         QStringLiteral("INSERT INTO sis_rs_empresa_fiscal_st (cRS, UF_ST, IE_ST) VALUES (1, 'RJ', "
                        "'12.345.674')"));
    GeneratorScreen& s = open(probingProfile());
    fillEntries(s);
    choose(s, "CMBPERFIL", QStringLiteral("C – Perfil C"));
    click(s, "BtSalvar");
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    EXPECT_EQ(interaction().waits, kStagingWaits);
    EXPECT_EQ(probeRows(), 0);  // the staging tables were emptied

    // The panels were loaded before the header row copied them.
    EXPECT_EQ(text(s, "LBLPERFIL"), QStringLiteral("C"));
    EXPECT_EQ(text(s, "LBLNOMEDOPERFIL"), QStringLiteral("C – Perfil C"));
    EXPECT_EQ(text(s, "LBLFANTASIA"), QStringLiteral("VELDRA DEMO"));
    EXPECT_EQ(text(s, "LBLCIDADE"), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(text(s, "LBLESTADO"), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(text(s, "LBLCONTABILISTA"), QStringLiteral("ANA CONTADORA"));
    EXPECT_EQ(s.LBLIDtRS, QStringLiteral("11"));
    EXPECT_EQ(s.CLASSE_PESSOA, QStringLiteral("J"));
    EXPECT_TRUE(s.FLAG_MODELO.at(QStringLiteral("57")));
    EXPECT_FALSE(s.FLAG_MODELO.at(QStringLiteral("02")));
    db::RecordSet rs = select(kVeldrano, QStringLiteral("SELECT * FROM fiscal_sped ORDER BY nSped"));
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.text(0, "nAEF"), QStringLiteral("2"));
    EXPECT_EQ(rs.text(0, "DT_INI"), QStringLiteral("01/11/2026"));
    EXPECT_EQ(rs.text(0, "COD_FIN"), QStringLiteral("0"));
    EXPECT_EQ(rs.text(0, "IND_PERFIL"), QStringLiteral("C"));
    EXPECT_EQ(rs.text(0, "CNPJ"), QStringLiteral("11222333000181"));
    EXPECT_EQ(rs.text(0, "COD_MUN"), QStringLiteral("3550308"));
    EXPECT_EQ(rs.text(0, "CONTADOR"), QStringLiteral("ANA CONTADORA"));
    // The accountant's fax and the company's registration as substitute taxpayer, as the 0015 and
    // 0100 lines print them.
    EXPECT_EQ(text(s, "LBLFAXCONTADOR"), QStringLiteral("(11) 3222-1001"));
    EXPECT_EQ(text(s, "LBLUFST"), QStringLiteral("RJ"));
    EXPECT_EQ(text(s, "LBLIEST"), QStringLiteral("12345674"));
    EXPECT_EQ(rs.text(0, "FAX_C"), QStringLiteral("(11) 3222-1001"));
    EXPECT_EQ(rs.text(0, "UF_ST"), QStringLiteral("RJ"));
    EXPECT_EQ(rs.text(0, "IE_ST"), QStringLiteral("12345674"));
    exec(kVeldrano, QStringLiteral("DELETE FROM sis_rs_empresa_fiscal_st"));
    EXPECT_EQ(rs.text(0, "CUS"), QStringLiteral("7"));
    EXPECT_EQ(rs.text(0, "HR_EM"), QStringLiteral("10:11:12"));

    // After the run: tabs "Sped Fiscal" to "BLOCO 1", "BLOCO 0" in front, "Gerar TXT" instead of "&Salvar".
    for (int i = 0; i < s.TABGERAL->count(); ++i) EXPECT_EQ(s.TABGERAL->isTabVisible(i), i <= 9) << i;
    EXPECT_EQ(s.TABGERAL->currentIndex(), 1);
    EXPECT_FALSE(button(s, "BtSalvar")->isVisible());
    EXPECT_TRUE(button(s, "BTGERARTXT")->isVisible());
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INCLUIR"));
    // The full panels still fit the screen's 12000 by 9000 twips.
    EXPECT_LE(s.minimumSizeHint().width(), 800);
    EXPECT_LE(s.minimumSizeHint().height(), 600);

    const db::RecordSet staged = std::move(rs);
    EXPECT_EQ(text(s, "LBLCNPJ"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(text(s, "LBLCIDADE"), QStringLiteral("SAO PAULO"));
    interaction().waits.clear();
    setClock([] { return QDateTime(QDate(2026, 12, 2), QTime(10, 20, 0)); });
    click(s, "BTGERARTXT");
    EXPECT_EQ(interaction().waits, kTextWaits);
    ASSERT_EQ(interaction().messages.size(), 1u);
    // No file of the period before (2610) was written: the closing message says what that means.
    EXPECT_EQ(
        interaction().messages[0].whole(),
        QStringLiteral("SPED FISCAL - ARQUIVO TXT GERADO COM SUCESSO!!!!!! SALVO EM : ") +
            QDir::toNativeSeparators(folder.path()) +
            QStringLiteral("\"\n\nAVISOS:\nO SISTEMA NÃO GEROU O ARQUIVO DO PERÍODO ANTERIOR (TERMINADO EM "
                           "31/10/2026): O SALDO CREDOR DO PERÍODO ANTERIOR (E110 VL_SLD_CREDOR_ANT) FOI "
                           "INFORMADO COMO 0,00\n"));
    // The file's assessment is kept for the next period's.
    EXPECT_EQ(
        countRows(kVeldrano, QStringLiteral("SELECT COUNT(*) AS N FROM fiscal_sped_e110 WHERE nAEF = 2 AND "
                                            "DT_FIN = '2026-11-30' AND HR_GERACAO = '10:20:00'")),
        1);
    // One note fits the box: the OK box without icon, no list window.
    EXPECT_EQ(interaction().messages[0].title, QStringLiteral("GERAÇÃO DO ARQUIVO FISCAL"));
    EXPECT_EQ(interaction().messages[0].icon, Icon::None);
    EXPECT_EQ(interaction().messages[0].buttons, Buttons::Ok);
    EXPECT_TRUE(interaction().messages[0].list.empty());
    EXPECT_FALSE(button(s, "BTGERARTXT")->isVisible());
    EXPECT_FALSE(button(s, "BtSalvar")->isVisible());
    QFile file(filePath());
    ASSERT_TRUE(file.exists()) << filePath().toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // A whole file from the staging of this run: its opening record carries the chosen period.
    EXPECT_EQ(sped::test::checkEfdFile(written), QStringList());
    EXPECT_TRUE(written.startsWith("|0000|")) << written.left(80).toStdString();
    EXPECT_TRUE(written.endsWith("|\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral(" SPED.TXT")});
    // "Gerar TXT" adds a second header row and leaves the first as "&Salvar" wrote it: the two
    // differ in their key and their time alone.
    rs = select(kVeldrano, QStringLiteral("SELECT * FROM fiscal_sped ORDER BY nSped"));
    ASSERT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.text(0, "HR_EM"), QStringLiteral("10:11:12"));
    EXPECT_EQ(rs.text(1, "HR_EM"), QStringLiteral("10:20:00"));
    for (const QString& column : rs.columns()) {
        EXPECT_EQ(staged.field(0, column), rs.field(0, column)) << column.toStdString();
        if (column == QLatin1String("HR_EM") || column == QLatin1String("nSped")) continue;
        EXPECT_EQ(rs.field(0, column), rs.field(1, column)) << column.toStdString();
    }
}

// IVTO, then "&Salvar" with "GERAR INVENTARIO -BLOCO H" chosen, then "Gerar TXT": the run says
// before it empties anything that the block H inventory will be lost; declined, nothing is
// emptied; accepted, the file's block H is empty, as the user was told. Without block H chosen the
// run asks nothing: the file goes without the inventory, as asked.
TEST_F(GeneratorScreenTest, SalvarSaysFirstThatTheStagedInventoryWillBeLost) {
    const QString sped = QStringLiteral("VELDRANO_SPED");
    const QString lost = QStringLiteral(
        "O INVENTARIO DO BLOCO H GRAVADO PELO IVTO SERÁ APAGADO AO SALVAR, E O ARQUIVO TXT SAIRÁ SEM ELE "
        "ATÉ QUE O IVTO SEJA FEITO DE NOVO. DESEJA CONTINUAR ?");
    const auto inventoryRows = [&] {
        return countRows(sped, QStringLiteral("SELECT COUNT(*) AS N FROM sped_fiscal_blocoh_h005"));
    };
    exec(sped, QStringLiteral("DELETE FROM sped_fiscal_blocoh_h005"));
    exec(sped, QStringLiteral("INSERT INTO sped_fiscal_blocoh_h005 (REG, DT_INV, VL_INV, MOT_INV) VALUES "
                              "('H005', '31122025', 10, '01')"));
    GeneratorScreen& s = open(gerenteSpedFiscalProfile());
    fillEntries(s);
    choose(s, "CMBPERFIL", QStringLiteral("C – Perfil C"));
    auto* inventory = s.findChild<QCheckBox*>(QStringLiteral("CHKBLOCOH"));
    ASSERT_NE(inventory, nullptr);
    ASSERT_FALSE(inventory->isChecked());
    click(s, "BtSalvar");
    EXPECT_FALSE(interaction().messageTexts().contains(lost));
    EXPECT_EQ(headerRows(), 1);
    EXPECT_EQ(inventoryRows(), 0);

    exec(sped, QStringLiteral("INSERT INTO sped_fiscal_blocoh_h005 (REG, DT_INV, VL_INV, MOT_INV) VALUES "
                              "('H005', '31122025', 10, '01')"));
    interaction().reset();
    QTest::mouseClick(inventory, Qt::LeftButton, {}, QPoint(4, inventory->height() / 2));
    ASSERT_TRUE(inventory->isChecked());
    choose(s, "CMBFINALIDADE", QStringLiteral("0 - Remessa do arquivo original"));
    interaction().answers = {Answer::No};
    click(s, "BtSalvar");
    EXPECT_EQ(interaction().messageTexts(), QStringList{lost});
    EXPECT_EQ(interaction().messages[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(interaction().waits.empty());
    EXPECT_EQ(headerRows(), 1);
    EXPECT_EQ(inventoryRows(), 1);
    EXPECT_TRUE(button(s, "BtSalvar")->isVisible());

    interaction().messages.clear();
    click(s, "BtSalvar");
    ASSERT_FALSE(interaction().messages.empty());
    EXPECT_EQ(interaction().messages[0].text, lost);
    EXPECT_EQ(inventoryRows(), 0);
    click(s, "BTGERARTXT");
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("|H001|1|\r\n|H990|2|\r\n"));
}

TEST_F(GeneratorScreenTest, AnInstallationWithoutAccountantStagesWithItsMessageOnce) {
    exec(QStringLiteral("CONFVEL"), QStringLiteral("UPDATE CONFVEL_FISCAL SET cContab = NULL"));
    GeneratorScreen& s = open();
    fillEntries(s);
    EXPECT_EQ(s.LBLCODCONTADOR, QStringLiteral("0"));
    click(s, "BtSalvar");
    EXPECT_EQ(interaction().messageTexts(), QStringList{QStringLiteral("NAO HA DADOS NA TABELA !")});
    EXPECT_EQ(interaction().messages[0].title, QString());
    EXPECT_EQ(interaction().waits, kStagingWaits);  // the run went on
    const db::RecordSet rs = select(kVeldrano, QStringLiteral("SELECT CONTADOR, FANTASIA FROM fiscal_sped"));
    ASSERT_EQ(rs.size(), 1);
    EXPECT_TRUE(rs.isNull(0, "CONTADOR"));
    EXPECT_EQ(rs.text(0, "FANTASIA"), QStringLiteral("VELDRA DEMO"));
    EXPECT_TRUE(button(s, "BTGERARTXT")->isVisible());
}

TEST_F(GeneratorScreenTest, APeriodChangeAfterTheStagingHidesGerarTxt) {
    GeneratorScreen& s = open();
    exec(kVeldrano, QStringLiteral("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SPS) VALUES "
                                   "(3, '2611', '2026-11-16', '2026-11-30', 806)"));
    fillEntries(s);
    EXPECT_EQ(text(s, "LBLnAEF"), QStringLiteral("2"));
    click(s, "BtSalvar");
    ASSERT_TRUE(button(s, "BTGERARTXT")->isVisible());
    // The same period again changes nothing.
    choose(s, "CMBAAMM", QStringLiteral("2611"));
    EXPECT_TRUE(button(s, "BTGERARTXT")->isVisible());
    // The second entry of the same label is another period.
    s.CMBAAMM->setCurrentIndex(2);
    emit s.CMBAAMM->activated(2);
    EXPECT_EQ(text(s, "LBLnAEF"), QStringLiteral("3"));
    EXPECT_EQ(text(s, "LBLDTINICIO"), QStringLiteral("16/11/2026"));
    EXPECT_FALSE(button(s, "BTGERARTXT")->isVisible());
    EXPECT_TRUE(button(s, "BtSalvar")->isVisible());
}

// Choosing the generate step again keeps the period chosen before in its box, as its number and
// dates stay in their labels: the box never shows no period beside a period's dates.
TEST_F(GeneratorScreenTest, TheGenerateStepChosenAgainKeepsThePeriodInItsBox) {
    exec(kVeldrano, QStringLiteral("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SPS) VALUES "
                                   "(3, '2611', '2026-11-16', '2026-11-30', 806)"));
    GeneratorScreen& s = open();
    choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    EXPECT_EQ(s.CMBAAMM->currentIndex(), -1);
    s.CMBAAMM->setCurrentIndex(2);
    emit s.CMBAAMM->activated(2);
    ASSERT_EQ(text(s, "LBLnAEF"), QStringLiteral("3"));
    choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    EXPECT_EQ(s.CMBAAMM->currentIndex(), 2);
    EXPECT_EQ(s.CMBAAMM->currentText(), QStringLiteral("2611"));
    EXPECT_EQ(text(s, "LBLnAEF"), QStringLiteral("3"));
    EXPECT_EQ(text(s, "LBLDTINICIO"), QStringLiteral("16/11/2026"));
    click(s, "BtCancelar");
    choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    EXPECT_EQ(s.CMBAAMM->currentIndex(), 2);
}

// The staged rows carry the profile and purpose of their "&Salvar": choosing another, or any text the
// box takes (a list entry or not), hides "Gerar TXT" as another period does; and "Gerar TXT" itself
// refuses a profile, purpose or period other than the staged ones, writing nothing.
TEST_F(GeneratorScreenTest, AProfileOrPurposeChangeAfterTheStagingHidesGerarTxt) {
    exec(kVeldrano, QStringLiteral("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SPS) VALUES "
                                   "(3, '2611', '2026-11-16', '2026-11-30', 806)"));
    auto typed = [](QComboBox* box, const char* text) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(text));
    };
    const std::function<void(GeneratorScreen&)> changes[] = {
        [](GeneratorScreen& s) { choose(s, "CMBPERFIL", QStringLiteral("A – Perfil A")); },
        [](GeneratorScreen& s) {
            choose(s, "CMBFINALIDADE", QStringLiteral("1 - Remessa do arquivo substituto"));
        },
        [&](GeneratorScreen& s) { typed(s.CMBPERFIL, "A - Perfil A"); },  // a plain hyphen: no entry
        [&](GeneratorScreen& s) { typed(s.CMBFINALIDADE, "1"); },
        [](GeneratorScreen& s) { s.CMBPERFIL->setEditText(QStringLiteral("C – Perfil C ")); },
        [](GeneratorScreen& s) {
            s.CMBAAMM->setCurrentIndex(2);
            emit s.CMBAAMM->activated(2);
        },
    };
    for (const auto& change : changes) {
        GeneratorScreen& s = open();
        fillEntries(s);
        choose(s, "CMBPERFIL", QStringLiteral("C – Perfil C"));
        click(s, "BtSalvar");
        ASSERT_TRUE(button(s, "BTGERARTXT")->isVisible());
        // The same choice again changes nothing.
        choose(s, "CMBPERFIL", QStringLiteral("C – Perfil C"));
        EXPECT_TRUE(button(s, "BTGERARTXT")->isVisible());
        change(s);
        EXPECT_FALSE(button(s, "BTGERARTXT")->isVisible());
        EXPECT_TRUE(button(s, "BtSalvar")->isVisible());
        interaction().messages.clear();
        s.BTGERARTXT_Click();
        ASSERT_EQ(interaction().messages.size(), 1u);
        EXPECT_EQ(interaction().messages[0].text,
                  QStringLiteral("O PERFIL, A FINALIDADE OU O PERÍODO FOI ALTERADO DEPOIS DE SALVAR: TECLE "
                                 "SALVAR PARA PREPARAR O ARQUIVO DE NOVO"));
        EXPECT_FALSE(QFile::exists(filePath()));
    }
}

TEST_F(GeneratorScreenTest, WhileAnotherWorkstationHoldsTheLockNothingIsEmptiedOrWritten) {
    GeneratorScreen& s = open(probingProfile());
    fillEntries(s);
    {
        // Another workstation's run, on its own connection.
        db::Connection other(staging());
        ASSERT_EQ(other.query(QStringLiteral("SELECT GET_LOCK(?, 0) AS got"), {staging().database})
                      .integer(0, "got"),
                  1);
        click(s, "BtSalvar");
        ASSERT_EQ(
            interaction().messageTexts(),
            QStringList{QStringLiteral("OUTRA ESTAÇÃO ESTÁ GERANDO O SPED FISCAL NESTE MOMENTO. AGUARDE O "
                                       "TÉRMINO E TENTE NOVAMENTE")});
        EXPECT_EQ(interaction().messages[0].title, kTitle);
        EXPECT_EQ(probeRows(), 2);
        EXPECT_EQ(headerRows(), 0);
        EXPECT_TRUE(interaction().waits.empty());
        EXPECT_TRUE(button(s, "BtSalvar")->isVisible());
        EXPECT_FALSE(button(s, "BTGERARTXT")->isVisible());
        // The server frees a closed session's locks on its own time; the other run's end frees it now.
        other.query(QStringLiteral("SELECT RELEASE_LOCK(?) AS freed"), {staging().database});
    }
    // Once the other run has ended, the staging goes on; then the text run meets the lock the same way.
    interaction().messages.clear();
    click(s, "BtSalvar");
    EXPECT_TRUE(interaction().messages.empty());
    EXPECT_EQ(probeRows(), 0);
    db::Connection other(staging());
    other.query(QStringLiteral("SELECT GET_LOCK(?, 0) AS got"), {staging().database});
    click(s, "BTGERARTXT");
    EXPECT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text, generationBusyRefusal().message);
    EXPECT_EQ(headerRows(), 1);
    EXPECT_FALSE(QFile::exists(filePath()));
    EXPECT_TRUE(button(s, "BTGERARTXT")->isVisible());
}

TEST_F(GeneratorScreenTest, GerarTxtAfterAnotherWorkstationsStagingIsRefused) {
    GeneratorScreen& a = open();
    fillEntries(a);
    click(a, "BtSalvar");
    // Workstation B stages the same database afterwards.
    state().mainWindow.LBLCOMPUTADOR = QStringLiteral("ESTACAO-B");
    GeneratorScreen& b = open();
    fillEntries(b);
    click(b, "BtSalvar");
    ASSERT_EQ(headerRows(), 2);
    interaction().messages.clear();
    interaction().waits.clear();

    state().mainWindow.LBLCOMPUTADOR = QStringLiteral("ESTACAO-A");
    click(a, "BTGERARTXT");
    ASSERT_EQ(
        interaction().messageTexts(),
        QStringList{QStringLiteral("OS DADOS DO SPED FORAM PREPARADOS POR OUTRA ESTAÇÃO OU OUTRO PERIODO. "
                                   "EXECUTE O SALVAR NOVAMENTE ANTES DE GERAR O TXT")});
    EXPECT_EQ(headerRows(), 2);
    EXPECT_TRUE(interaction().waits.empty());
    EXPECT_FALSE(QFile::exists(filePath()));

    // B writes its own staging, and records its file in a header row of its own.
    interaction().messages.clear();
    state().mainWindow.LBLCOMPUTADOR = QStringLiteral("ESTACAO-B");
    click(b, "BTGERARTXT");
    EXPECT_EQ(headerRows(), 3);
    EXPECT_TRUE(QFile::exists(filePath()));
}

TEST_F(GeneratorScreenTest, AFailedTextRunLeavesThePreviousFileWhole) {
    GeneratorProfile failing = gerenteSpedFiscalProfile();
    failing.textRun[1].procedures.push_back(
        {"GERAR_BLOCO_C", {}, [](RunContext&) { throw std::runtime_error("the block C writer failed"); }});
    {
        QFile old(filePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("PREVIOUS FILE\r\n");
    }
    GeneratorScreen& s = open(failing);
    fillEntries(s);
    click(s, "BtSalvar");
    EXPECT_THROW(click(s, "BTGERARTXT"), ProgramEnded);
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PREVIOUS FILE\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral(" SPED.TXT")});
    EXPECT_EQ(state().ERRO_CODIGO, QStringLiteral("Y-0580-00047"));
}

// The staging database reached through a proxy of the test server, which the test can take away
// or make refuse new sessions; the configuration file is the test server's again at the end.
class StagingThroughProxy {
  public:
    StagingThroughProxy() : proxy(vel::test::testDb().server()) {
        vel::test::testDb().pointConfigFileAt(QStringLiteral("VELDRANO_SPED"), proxy.address());
    }
    ~StagingThroughProxy() {
        db::closeAllConnections();
        vel::test::testDb().restoreConfigFiles();
    }
    StagingThroughProxy(const StagingThroughProxy&) = delete;
    StagingThroughProxy& operator=(const StagingThroughProxy&) = delete;
    vel::test::TcpProxy proxy;
};

// The times the error register counted a location code.
qint64 errorsRecorded(const QString& code) {
    return countRows(
        QStringLiteral("VELDRANO_DOC"),
        QStringLiteral("SELECT COALESCE(SUM(QTDE), 0) AS N FROM VELDRANO_ERRO WHERE COD_ERRO = '%1'")
            .arg(code));
}

// The server stopped while block C is read on its sessions, ahead of its turn beside block 0: a
// session that cannot be opened again fails each read left to it, and the run's next statement
// ends the text run through the error path of its procedure (the register's row, the two messages)
// with every thread of the block's reading ended before the first message; never a crash. The
// previous file is kept.
TEST_F(GeneratorScreenTest, AServerStoppedWhileBlockCIsReadEndsTheTextRunThroughItsErrorPath) {
    GeneratorProfile p = gerenteSpedFiscalProfile();
    // A session of the test's own on the server itself: it holds block C's tables, so that the
    // block's reads wait on every reading session, with more asked behind them.
    const db::ConnectionSettings direct = staging();
    db::Connection holder(direct);
    std::optional<StagingThroughProxy> through;
    bool stopped = false;
    // After block 0's writer, under its handler: the server goes away, and the run's own session
    // finds it gone at its next statement.
    p.textRun[0].procedures.push_back(
        {"STOP_SERVER", p.textRun[0].procedures[0].site, [&](RunContext& c) {
             for (int i = 0; i < 3000 && !stopped; ++i) {
                 stopped = holder
                               .query(QStringLiteral("SELECT COUNT(*) AS N FROM "
                                                     "information_schema.PROCESSLIST WHERE DB = "
                                                     "DATABASE() AND STATE LIKE 'Waiting for table%'"))
                               .integer(0, "N") >= kGenerationSessions;
                 if (!stopped) QThread::msleep(10);
             }
             through->proxy.stop();
             holder.execute(QStringLiteral("UNLOCK TABLES"));
             c.sped.query(QStringLiteral("SELECT 1"));
         }});
    // Block 0 reads the tables of block C's records that name its codes (participants, units, items,
    // natures, information, observations), to write only the codes named: those stay free, and
    // block C's reads wait on the others.
    const auto namesCodes = [](const EfdRecord& r) {
        for (const auto& f : r.fields)
            if (f.name.startsWith(QLatin1String("COD_PART")) ||
                f.name.startsWith(QLatin1String("COD_ITEM")) || f.name == QLatin1String("UNID") ||
                f.name == QLatin1String("COD_NAT") || f.name == QLatin1String("COD_INF") ||
                f.name == QLatin1String("COD_OBS") || f.name == QLatin1String("COD_INS_SUBST"))
                return true;
        return false;
    };
    QStringList read;
    for (const EfdRecord& r : EfdRecordTable::instance().records())
        if (r.block == QLatin1Char('C') && namesCodes(r)) read << r.stagingTable;
    QStringList tables;
    for (const EfdRecord& r : EfdRecordTable::instance().records())
        if (r.block == QLatin1Char('C') && !r.stagingTable.isEmpty() && !read.contains(r.stagingTable))
            tables << db::quoteIdentifier(r.stagingTable) + QStringLiteral(" WRITE");
    tables.removeDuplicates();
    // Taken once the text run has begun: the checks of "Gerar TXT" before it read block C's tables
    // on the run's own session.
    const QString lock = QStringLiteral("LOCK TABLES ") + tables.join(QStringLiteral(", "));
    ASSERT_FALSE(p.textRunOpening.empty());
    p.textRunOpening.back().procedures.push_back(
        {"LOCK_BLOCK_C", std::nullopt, [&](RunContext&) { holder.execute(lock); }});
    GeneratorScreen& s = open(p);
    ASSERT_NO_FATAL_FAILURE(stageBesideAnEarlierFile(s));
    through.emplace();
    const qint64 recorded = errorsRecorded(QStringLiteral("Y-0580-00048"));
    const int threadsBefore = vel::test::threadsRunning();
    int threadsAtTheMessage = -1;
    interaction().messages.clear();
    interaction().onMessage = [&](const vel::test::ShownMessage&) {
        if (threadsAtTheMessage < 0) threadsAtTheMessage = vel::test::threadsRunning();
    };
    EXPECT_THROW(click(s, "BTGERARTXT"), ProgramEnded);
    interaction().onMessage = nullptr;
    holder.execute(QStringLiteral("UNLOCK TABLES"));
    EXPECT_TRUE(stopped) << "block C's reads never waited on every session";
    EXPECT_EQ(state().ERRO_CODIGO, QStringLiteral("Y-0580-00048"));
    EXPECT_EQ(state().ERRO_ROTINA, QStringLiteral("GERAR_BLOCO_0 "));
    expectErrorMessages(interaction().messages);
    EXPECT_EQ(errorsRecorded(QStringLiteral("Y-0580-00048")), recorded + 1);
    EXPECT_LE(threadsAtTheMessage, threadsBefore) << "threads of the run still worked at its error's message";
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PREVIOUS FILE\r\n"));
}

// A server that holds as many sessions as it allows refuses the run's: "&Salvar" does nothing and
// says so before anything is emptied, in the server's own words and naming the server's setting; the
// program goes on, and the staging runs once the server grants the sessions.
TEST_F(GeneratorScreenTest, ASessionTheServerRefusesStopsTheSaveFirstInTheServersWords) {
    StagingThroughProxy through;
    GeneratorScreen& s = open(probingProfile());
    fillEntries(s);
    through.proxy.refuseNewSessions(true);
    interaction().messages.clear();
    state().ERRO_CODIGO.clear();
    click(s, "BtSalvar");
    through.proxy.refuseNewSessions(false);
    ASSERT_EQ(interaction().messages.size(), 1u) << interaction().messageTexts().join('\n').toStdString();
    EXPECT_TRUE(interaction().messages[0].text.startsWith(
        QStringLiteral("O SERVIDOR DE BANCO DE DADOS RECUSOU A CONEXÃO: Too many connections. ")))
        << interaction().messages[0].text.toStdString();
    EXPECT_TRUE(interaction().messages[0].text.contains(QLatin1String("max_connections")));
    EXPECT_EQ(interaction().messages[0].icon, Icon::Exclamation);
    EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    EXPECT_EQ(probeRows(), 2) << "nothing was emptied";
    EXPECT_EQ(headerRows(), 0);
    EXPECT_FALSE(button(s, "BTGERARTXT")->isVisible());
    interaction().messages.clear();
    click(s, "BtSalvar");
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    EXPECT_EQ(probeRows(), 0);
    EXPECT_TRUE(button(s, "BTGERARTXT")->isVisible());
}

// Runs `button` of the screen with the system refusing threads from the first it asks for on, then
// from the second on, and so on until the run has every thread it asks for: each refusal ends the
// run through its error path, never waiting for work that never started, and leaves the previous
// file. Answers the threads the whole run asked for.
int refusingEachThread(QWidget& s, const char* button, const QString& file) {
    int refusals = 0;
    int asked = -1;
    for (int n = 1; n <= 1000 && asked < 0; ++n) {
        SCOPED_TRACE(n);
        {
            QFile old(file);
            if (!old.open(QIODevice::WriteOnly | QIODevice::Truncate)) ADD_FAILURE() << "no previous file";
            old.write("PREVIOUS FILE\r\n");
        }
        interaction().messages.clear();
        state().ERRO_CODIGO.clear();
        bool ended = false;
        {
            const vel::test::Watchdog watch(120);
            const int before = vel::test::ThreadLimit::asked();
            const vel::test::ThreadLimit limit(n);
            try {
                vel::test::click(s, button);
            } catch (const ProgramEnded&) {
                ended = true;
            }
            if (limit.refused() == 0) asked = vel::test::ThreadLimit::asked() - before;
        }
        if (asked >= 0) {
            EXPECT_FALSE(ended);
            break;
        }
        ++refusals;
        EXPECT_TRUE(ended);
        EXPECT_FALSE(state().ERRO_CODIGO.isEmpty());
        expectErrorMessages(interaction().messages);
        QFile kept(file);
        EXPECT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("PREVIOUS FILE\r\n"));
    }
    EXPECT_EQ(refusals, asked) << "every thread of the run, refused, ended it";
    return asked;
}

// The system refusing threads from any thread of "&Salvar" or "Gerar TXT" on (its limit of threads
// reached): each refusal ends the run through its error path, the run never waits for work that
// never started, and the previous file is kept; once the runs have the threads they ask for, the
// staging is prepared and the file written.
TEST_F(GeneratorScreenTest, ARunRefusedAThreadEndsThroughItsErrorPath) {
    GeneratorScreen& s = open();
    fillEntries(s);
    EXPECT_GT(refusingEachThread(s, "BtSalvar", filePath()), 0) << "the staging asks for threads of its own";
    ASSERT_TRUE(button(s, "BTGERARTXT")->isVisible());
    EXPECT_GT(refusingEachThread(s, "BTGERARTXT", filePath()), 0)
        << "the text run asks for threads of its own";
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("|0000|"));
}

// A folder that is gone by "Gerar TXT" is a message with its cause; the program goes on and the
// file can be written once the folder is back.
TEST_F(GeneratorScreenTest, AFolderGoneBeforeTheTextRunIsNamedWithItsCause) {
    GeneratorScreen& s = open();
    const QString gone = QDir(folder.path()).filePath(QStringLiteral("SAIDA"));
    ASSERT_TRUE(QDir().mkpath(gone));
    choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    choose(s, "CMBAAMM", QStringLiteral("2611"));
    choose(s, "CMBFINALIDADE", QStringLiteral("0 - Remessa do arquivo original"));
    pickFolder(s, gone);
    click(s, "BtSalvar");
    ASSERT_TRUE(QDir(gone).removeRecursively());
    interaction().messages.clear();
    click(s, "BTGERARTXT");
    ASSERT_EQ(interaction().messages.size(), 1u);
    const QString shown = interaction().messages[0].text;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("O ARQUIVO NÃO FOI GRAVADO NA PASTA ") + gone))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(": Arquivo ou diretório inexistente. ")))
        << shown.toStdString();
    EXPECT_EQ(interaction().messages[0].icon, Icon::Critical);
    EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    EXPECT_FALSE(QDir(gone).exists());
    EXPECT_TRUE(button(s, "BTGERARTXT")->isVisible());
    ASSERT_TRUE(QDir().mkpath(gone));
    interaction().messages.clear();
    click(s, "BTGERARTXT");
    EXPECT_TRUE(QFile::exists(QDir(gone).filePath(QStringLiteral(" SPED.TXT"))));
}

// A disk or a folder that refuses the file at "Gerar TXT" (full after a short write, failing the
// commit's own sync, refusing the final rename) is a message with the system's cause in the users'
// words, never a success: the earlier file stays whole and alone in the folder.
TEST_F(GeneratorScreenTest, ADiskOrFolderRefusingTheFileIsNamedAndTheEarlierFileKept) {
    using vel::test::refuse;
    std::atomic<std::size_t> room = 0;
    const auto fullDisk = vel::test::fullDisk(room);
    // The commit's sync runs on the screen's thread; those as the file goes, on the run's threads.
    const auto commitsSyncFails = vel::test::syncFailing(std::this_thread::get_id());
    const auto renameRefused = [&](const char*, const char*) { return refuse(EACCES); };
    struct Case {
        const char* what;
        FileCalls calls;
        QString cause;
    } cases[] = {
        {"a full disk", {fullDisk, {}, {}, {}}, QStringLiteral("Não há mais espaço no dispositivo")},
        {"the commit's sync", {{}, commitsSyncFails, {}, {}}, QStringLiteral("Erro de entrada/saída")},
        {"the final rename", {{}, {}, {}, renameRefused}, QStringLiteral("Permissão negada")},
    };
    const QByteArray earlier("PREVIOUS FILE\r\n");
    {
        QFile old(filePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(earlier);
    }
    GeneratorScreen& s = open();
    fillEntries(s);
    click(s, "BtSalvar");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        room = 700;
        interaction().messages.clear();
        {
            const vel::test::FileCallsReplaced replaced(c.calls);
            click(s, "BTGERARTXT");
        }
        expectTheEarlierFileKept(
            QStringLiteral("O ARQUIVO NÃO FOI GRAVADO NA PASTA %1: %2. O ARQUIVO ANTERIOR FOI MANTIDO.")
                .arg(QDir::toNativeSeparators(folder.path()), c.cause),
            Icon::Critical, earlier);
    }
}

// The folder is checked at the entry check, before anything is emptied: a missing one and one
// that refuses a file are named.
TEST_F(GeneratorScreenTest, TheEntryCheckNamesAFolderThatCannotTakeTheFile) {
    struct Case {
        QString folder;
        QString message;
    };
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("NADA"));
    const Case cases[] = {
        {missing,
         QStringLiteral("A PASTA %1 NÃO EXISTE. POR FAVOR INFORME O DESTINO DO ARQUIVO").arg(missing)},
        {QStringLiteral("/proc"), QStringLiteral("NÃO É POSSÍVEL GRAVAR NA PASTA /proc: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        GeneratorScreen& s = open(probingProfile());
        fillEntries(s);
        pickFolder(s, c.folder);
        interaction().messages.clear();
        click(s, "BtSalvar");
        ASSERT_EQ(interaction().messages.size(), 1u);
        EXPECT_TRUE(interaction().messages[0].text.startsWith(c.message))
            << interaction().messages[0].text.toStdString();
        EXPECT_EQ(probeRows(), 2);
        EXPECT_EQ(headerRows(), 0);
    }
}

// A period before the first layout year has no layout code: refused before anything is emptied.
TEST_F(GeneratorScreenTest, APeriodBeforeTheLayoutIsRefused) {
    exec(kVeldrano, QStringLiteral("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SPS) VALUES "
                                   "(3, '1412', '2014-12-01', '2014-12-31', 806)"));
    GeneratorScreen& s = open(probingProfile());
    fillEntries(s);
    choose(s, "CMBAAMM", QStringLiteral("1412"));
    interaction().messages.clear();
    click(s, "BtSalvar");
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text,
              QStringLiteral("O LEIAUTE DO SPED FISCAL NÃO DESCREVE PERÍODOS ANTERIORES A 2015"));
    EXPECT_EQ(probeRows(), 2);
}

// Notes that would not fit the box close the file in the list's window, under "AVISOS", every one.
TEST_F(GeneratorScreenTest, ManyNotesCloseTheFileInTheListsWindow) {
    GeneratorProfile p = probingProfile();
    p.stagingRun.back().procedures.push_back({"NOTES", {}, [](RunContext& c) {
                                                  c.notes.clear();
                                                  for (int n = 1; n <= 200; ++n)
                                                      c.notes << QStringLiteral("AVISO %1").arg(n);
                                              }});
    GeneratorScreen& s = open(p);
    fillEntries(s);
    click(s, "BtSalvar");
    ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    click(s, "BTGERARTXT");
    ASSERT_EQ(interaction().messages.size(), 1u);
    const vel::test::ShownMessage& shown = interaction().messages[0];
    EXPECT_EQ(shown.text, QStringLiteral("SPED FISCAL - ARQUIVO TXT GERADO COM SUCESSO!!!!!! SALVO EM : ") +
                              QDir::toNativeSeparators(folder.path()) + QLatin1Char('"'));
    EXPECT_EQ(shown.title, QStringLiteral("GERAÇÃO DO ARQUIVO FISCAL"));
    EXPECT_EQ(shown.icon, Icon::None);
    EXPECT_EQ(shown.list.caption, QStringLiteral("AVISOS"));
    ASSERT_EQ(shown.list.count(), 200);
    EXPECT_EQ(shown.list.items.front().text, QStringLiteral("AVISO 1"));
    EXPECT_EQ(shown.list.items.back().text, QStringLiteral("AVISO 200"));
    EXPECT_TRUE(QFile::exists(filePath()));
}

// "&Salvar" whose block B step runs `losing`, which loses the lock's session: the run stops there, its
// next step never runs, and the user hears why; the program goes on and nothing is marked prepared.
void GeneratorScreenTest::expectALostLockStopsTheStaging(GeneratorProfile p, Procedure losing) {
    bool laterStepRan = false;
    p.stagingRun[1].procedures.push_back({"LOSE_LOCK", {}, std::move(losing)});
    p.stagingRun[2].procedures.push_back(
        {"LATER", {}, [&laterStepRan](RunContext&) { laterStepRan = true; }});
    GeneratorScreen& s = open(p);
    fillEntries(s);
    interaction().messages.clear();
    click(s, "BtSalvar");
    EXPECT_FALSE(laterStepRan);
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text, generationLockLostRefusal().message);
    EXPECT_EQ(interaction().messages[0].icon, Icon::Exclamation);
    EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    // The preparation stayed unfinished: no file is written from it.
    EXPECT_EQ(countRows(kVeldrano,
                        QStringLiteral("SELECT COUNT(*) AS N FROM fiscal_sped_geracao WHERE COMPLETA = 'S'")),
              0);
    EXPECT_FALSE(button(s, "BTGERARTXT")->isVisible());
}

// Kills the session that holds the generation lock: the server releases the lock with it.
void loseTheLock(RunContext& c) {
    const qint64 holder =
        c.sped.query(QStringLiteral("SELECT IS_USED_LOCK(DATABASE()) AS id")).integer(0, "id");
    c.sped.execute(QStringLiteral("KILL CONNECTION %1").arg(holder));
}

// The lock's session lost between two statements of a step.
TEST_F(GeneratorScreenTest, ALostLockEndsTheStagingBeforeItsNextStep) {
    expectALostLockStopsTheStaging(probingProfile(), loseTheLock);
}

// The lock's session lost while "Gerar TXT" writes: the file never takes its name, the earlier one
// stays whole and alone, and the user hears why.
TEST_F(GeneratorScreenTest, ALostLockDuringTheTextRunKeepsTheEarlierFile) {
    GeneratorProfile p = gerenteSpedFiscalProfile();
    p.textRun[1].procedures.push_back({"LOSE_LOCK", {}, loseTheLock});
    const QByteArray earlier("PREVIOUS FILE\r\n");
    {
        QFile old(filePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(earlier);
    }
    GeneratorScreen& s = open(p);
    fillEntries(s);
    click(s, "BtSalvar");
    interaction().messages.clear();
    click(s, "BTGERARTXT");
    expectTheEarlierFileKept(generationLockLostRefusal().message, Icon::Exclamation, earlier);
}

// The lock's session lost while the run's parts write beside each other on side sessions: killed on
// the server, or cut with every session of the run by a server restarted a moment later. The run
// stops at once, and not one statement of its parts reaches the server once the loss could be heard
// (well within the time the parts then wait), the server back or not, while the other station that
// may take the lock works in the staging.
TEST_F(GeneratorScreenTest, ALockLostDuringASideBySideStepStopsItsPartsAtOnce) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "the server restarted" : "the lock's session killed");
        std::optional<StagingThroughProxy> through;
        if (restart) through.emplace();
        std::atomic<int> refused = 0;
        expectALostLockStopsTheStaging(probingProfile(), [&](RunContext& c) {
            vel::Run& run = c.run;
            std::vector<std::unique_ptr<db::Connection>> sides = run.sessions().borrow(c.sped, 2, true);
            if (sides.size() != 2) throw std::runtime_error("the run lent no side sessions");
            const qint64 holder =
                c.sped.query(QStringLiteral("SELECT IS_USED_LOCK(DATABASE()) AS id")).integer(0, "id");
            const db::ConnectionSettings settings = c.sped.settings();
            std::atomic<bool> lost = false;
            std::atomic<int> wrote = 0;
            run.executor().onParts(2, 2, [&](int worker, int part) {
                db::Connection& side = *sides[std::size_t(worker)];
                for (int i = 0; i < 3; ++i)
                    side.execute(QStringLiteral("INSERT INTO probe (n) VALUES (100)"));
                ++wrote;
                if (part == 0) {
                    // Once both parts' sessions are idle, so that the restart cuts none inside a
                    // statement.
                    while (wrote < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    if (restart) {
                        through->proxy.stop();
                        std::this_thread::sleep_for(std::chrono::milliseconds(300));
                        through->proxy.start();
                    } else {
                        db::Connection(settings).execute(QStringLiteral("KILL CONNECTION %1").arg(holder));
                    }
                    lost = true;
                }
                while (!lost) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::this_thread::sleep_for(std::chrono::seconds(1));
                for (int i = 0; i < 3; ++i) try {
                        side.execute(QStringLiteral("INSERT INTO probe (n) VALUES (200)"));
                    } catch (const RunStopped&) {
                        ++refused;
                    }
            });
            // Nor does it open a session more.
            try {
                run.sessions().borrow(c.sped, 1);
            } catch (const RunStopped&) {
                ++refused;
            }
        });
        const QString sped = QStringLiteral("VELDRANO_SPED");
        EXPECT_EQ(countRows(sped, QStringLiteral("SELECT COUNT(*) AS N FROM probe WHERE n = 100")), 6);
        EXPECT_EQ(countRows(sped, QStringLiteral("SELECT COUNT(*) AS N FROM probe WHERE n = 200")), 0)
            << "no statement of the run after the loss";
        EXPECT_EQ(refused.load(), 7) << "each statement of the parts after the loss, and the session asked";
        // The other station takes the lock, and the staging is this one's again at its next "&Salvar".
        {
            auto other = GenerationLock::take(staging());
            EXPECT_TRUE(other) << "the lost lock is free";
        }
        GeneratorScreen& again = open(probingProfile());
        fillEntries(again);
        interaction().messages.clear();
        click(again, "BtSalvar");
        EXPECT_TRUE(button(again, "BTGERARTXT")->isVisible());
    }
}

// Kills the session that holds the generation lock, from a session of the test's own, and gives the
// lock's watch the time to hear of it.
void killTheLock(const db::ConnectionSettings& settings) {
    db::Connection c(settings);
    const db::RecordSet rs = c.query(QStringLiteral("SELECT IS_USED_LOCK(DATABASE()) AS id"));
    ASSERT_FALSE(rs.isNull(0, QStringLiteral("id"))) << "the lock is held";
    c.execute(QStringLiteral("KILL CONNECTION %1").arg(rs.integer(0, QStringLiteral("id"))));
    QThread::msleep(300);
}

// The lock lost before each step of a button's run that works outside the block steps (the
// preparation's record and its check, the staged accounts' check, the panels' reads), on both
// generators: the run stops there and the user hears of the loss, never through the error path.
TEST_F(GeneratorScreenTest, ALockLostBeforeAnyStepOfTheRunsIsTheLockLostBox) {
    struct Row {
        const char* step;
        bool text;  // a step of "Gerar TXT"
    };
    const Row rows[] = {{"beginPreparation", false},
                        {"MOSTRAR_DADOS", false},
                        {"finishPreparation", false},
                        {"checkPreparation", true},
                        {"conformStagedAccounts", true}};
    const db::ConnectionSettings settings = staging();
    for (const GeneratorProfile* base : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(base->screenName) + " " + row.step);
            GeneratorProfile p = *base;
            const QLatin1String step(row.step);
            std::vector<StepProcedure>& block0 = p.stagingRun.front().procedures;
            const auto panels = std::find_if(block0.begin(), block0.end(), [](const StepProcedure& proc) {
                return QLatin1String(proc.routine) == QLatin1String("MOSTRAR_DADOS");
            });
            ASSERT_NE(panels, block0.end());
            if (step == QLatin1String("MOSTRAR_DADOS"))
                block0.insert(panels, {"LOSE_LOCK", {}, [&settings](RunContext&) { killTheLock(settings); }});
            GeneratorScreen& s = open(p);
            fillEntries(s);
            if (base == &spedFiscalMenuProfile()) choose(s, "CMBARQUIVO", QStringLiteral("estq_2611"));
            if (row.text) {
                click(s, "BtSalvar");
                ASSERT_TRUE(button(s, "BTGERARTXT")->isVisible());
                QFile::remove(filePath());
            }
            setPreparationStepHookForTest([&](const char* at) {
                if (step == QLatin1String(at)) killTheLock(settings);
            });
            interaction().messages.clear();
            EXPECT_NO_THROW(click(s, row.text ? "BTGERARTXT" : "BtSalvar"));
            setPreparationStepHookForTest({});
            ASSERT_EQ(interaction().messages.size(), 1u)
                << interaction().messageTexts().join('\n').toStdString();
            EXPECT_EQ(interaction().messages[0].text, generationLockLostRefusal().message);
            EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
            if (row.text)
                EXPECT_FALSE(QFile::exists(filePath()));
            else
                EXPECT_FALSE(button(s, "BTGERARTXT")->isVisible());
            state().ERRO_CODIGO.clear();
        }
    }
}

// The lock's session killed as soon as the server grants the lock, wherever each button's run then
// stands: the lock-lost box, never the error path, on both generators.
TEST_F(GeneratorScreenTest, ALockLostAtItsFirstStatementsIsTheLockLostBox) {
    const db::ConnectionSettings settings = staging();
    for (const GeneratorProfile* base : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        for (const char* pressed : {"BtSalvar", "BTGERARTXT"}) {
            SCOPED_TRACE(std::string(base->screenName) + " " + pressed);
            GeneratorScreen& s = open(*base);
            fillEntries(s);
            if (base == &spedFiscalMenuProfile()) choose(s, "CMBARQUIVO", QStringLiteral("estq_2611"));
            if (QLatin1String(pressed) == QLatin1String("BTGERARTXT")) {
                click(s, "BtSalvar");
                ASSERT_TRUE(button(s, "BTGERARTXT")->isVisible());
            }
            std::atomic<bool> done = false;
            std::atomic<bool> killed = false;
            std::thread killer([&] {
                db::Connection c(settings);
                while (!done) {
                    const db::RecordSet rs = c.query(QStringLiteral("SELECT IS_USED_LOCK(DATABASE()) AS id"));
                    if (rs.isNull(0, QStringLiteral("id"))) continue;
                    c.execute(QStringLiteral("KILL CONNECTION %1").arg(rs.integer(0, QStringLiteral("id"))));
                    killed = true;
                    return;
                }
            });
            interaction().messages.clear();
            EXPECT_NO_THROW(click(s, pressed));
            done = true;
            killer.join();
            EXPECT_TRUE(killed);
            ASSERT_EQ(interaction().messages.size(), 1u)
                << interaction().messageTexts().join('\n').toStdString();
            EXPECT_EQ(interaction().messages[0].text, generationLockLostRefusal().message);
            EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
            state().ERRO_CODIGO.clear();
        }
    }
}

// The lock's session killed while the run's own staging connection runs a long INSERT ... SELECT
// (made slow on purpose) and a side session another: both are ended on the server, and the user
// reads the lock-lost box within seconds, with nothing of either statement written.
TEST_F(GeneratorScreenTest, ALockLostUnderALongStatementIsToldWithinSeconds) {
    const db::ConnectionSettings settings = staging();
    QElapsedTimer took;
    took.start();
    expectALostLockStopsTheStaging(probingProfile(), [&](RunContext& c) {
        const qint64 holder =
            c.sped.query(QStringLiteral("SELECT IS_USED_LOCK(DATABASE()) AS id")).integer(0, "id");
        auto sides = c.run.sessions().borrow(c.sped, 1);
        if (sides.size() != 1) throw std::runtime_error("the run lent no side session");
        const QString slow = QStringLiteral("INSERT INTO probe (n) SELECT 1 + SLEEP(120)");
        const Task beside = c.run.executor().start([&] { sides[0]->execute(slow); });
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            db::Connection(settings).execute(QStringLiteral("KILL CONNECTION %1").arg(holder));
        });
        whileRunning(beside, [&] {
            try {
                c.sped.execute(slow);
            } catch (...) {
                killer.join();
                throw;
            }
            killer.join();
        });
    });
    EXPECT_LT(took.elapsed(), 15000) << "the message waited for the long statements";
    EXPECT_EQ(probeRows(), 0);
}

// The lock lost while the file takes its name: the file is there, and the user reads that it was
// written and that its assessment was not kept for the next period, never that the earlier file
// was kept.
TEST_F(GeneratorScreenTest, ALockLostAsTheFileTakesItsNameIsToldAsAWrittenFile) {
    const db::ConnectionSettings settings = staging();
    GeneratorScreen& s = open();
    ASSERT_NO_FATAL_FAILURE(stageBesideAnEarlierFile(s));
    const QString kept = QStringLiteral("SELECT COUNT(*) AS N FROM fiscal_sped_e110");
    const qint64 assessments = countRows(kVeldrano, kept);
    std::atomic<bool> lost = false;
    const auto losing = [&] {
        if (!lost.exchange(true)) killTheLock(settings);
    };
    {
        const vel::test::FileCallsReplaced calls(
            {{},
             {},
             [&](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
                 losing();
                 return ::linkat(fromFolder, from, toFolder, to, flags);
             },
             [&](const char* from, const char* to) {
                 losing();
                 return ::rename(from, to);
             }});
        interaction().messages.clear();
        EXPECT_NO_THROW(click(s, "BTGERARTXT"));
    }
    EXPECT_TRUE(lost);
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(
        interaction().messages[0].text,
        QStringLiteral("O ARQUIVO TXT FOI GRAVADO NA PASTA %1, MAS A CONEXÃO QUE RESERVAVA A GERAÇÃO DO "
                       "SPED FISCAL NO SERVIDOR FOI PERDIDA LOGO DEPOIS: A APURAÇÃO DO PERIODO (REGISTRO "
                       "E110) NÃO FOI GUARDADA PARA O SALDO CREDOR DO PERIODO SEGUINTE. TECLE SALVAR E GERE "
                       "O ARQUIVO DE NOVO")
            .arg(QDir::toNativeSeparators(folder.path())));
    EXPECT_EQ(interaction().messages[0].icon, Icon::Exclamation);
    EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    EXPECT_EQ(countRows(kVeldrano, kept), assessments) << "no assessment kept";
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("|0000|")) << "the new file holds the name";
    EXPECT_FALSE(button(s, "BTGERARTXT")->isVisible());
}

// The folder's sync failing once the new file holds its name: the file is told as written, with
// the cause the disk gave, and its assessment is kept for the next period as any written file's.
TEST_F(GeneratorScreenTest, AFolderSyncFailingAfterTheFileTookItsNameIsToldAsWritten) {
    GeneratorScreen& s = open();
    ASSERT_NO_FATAL_FAILURE(stageBesideAnEarlierFile(s));
    const QString kept = QStringLiteral("SELECT COUNT(*) AS N FROM fiscal_sped_e110");
    const qint64 assessments = countRows(kVeldrano, kept);
    {
        FileCalls calls;
        calls.fsync = [](int) { return vel::test::refuse(EIO); };
        const vel::test::FileCallsReplaced replaced(calls);
        interaction().messages.clear();
        EXPECT_NO_THROW(click(s, "BTGERARTXT"));
    }
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(
        interaction().messages[0].text,
        QStringLiteral("O ARQUIVO TXT FOI GRAVADO NA PASTA %1, MAS O DISCO NÃO CONFIRMOU QUE O GUARDOU: "
                       "Erro de entrada/saída. CONFIRA O ARQUIVO ANTES DE ENVIÁ-LO")
            .arg(QDir::toNativeSeparators(folder.path())));
    EXPECT_EQ(interaction().messages[0].icon, Icon::Exclamation);
    EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    EXPECT_EQ(countRows(kVeldrano, kept), assessments + 1) << "the assessment kept";
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("|0000|")) << "the new file holds the name";
    EXPECT_FALSE(button(s, "BTGERARTXT")->isVisible());
}

// While the closing message of "Gerar TXT" waits for the user, the run has ended and the lock is
// free: another workstation's "&Salvar" stages, on both generators.
TEST_F(GeneratorScreenTest, WhileGerarTxtsClosingMessageIsOpenAnotherWorkstationStages) {
    for (const GeneratorProfile* base : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(base->screenName);
        const auto fill = [&](GeneratorScreen& s) {
            fillEntries(s);
            if (base == &spedFiscalMenuProfile()) choose(s, "CMBARQUIVO", QStringLiteral("estq_2611"));
        };
        GeneratorScreen& s = open(*base);
        fill(s);
        click(s, "BtSalvar");
        ASSERT_TRUE(button(s, "BTGERARTXT")->isVisible());
        GeneratorScreen& other = open(*base);
        fill(other);
        QStringList otherSaw;
        bool closing = false;
        interaction().onMessage = [&](const vel::test::ShownMessage& m) {
            if (!m.text.startsWith(QStringLiteral("SPED FISCAL - ARQUIVO TXT GERADO COM SUCESSO")) ||
                std::exchange(closing, true))
                return;
            const std::size_t before = interaction().messages.size();
            click(other, "BtSalvar");
            for (std::size_t i = before; i < interaction().messages.size(); ++i)
                otherSaw << interaction().messages[i].text;
        };
        interaction().messages.clear();
        click(s, "BTGERARTXT");
        interaction().onMessage = nullptr;
        EXPECT_TRUE(closing);
        EXPECT_EQ(otherSaw, QStringList()) << "the other workstation stages without a word";
        EXPECT_TRUE(button(other, "BTGERARTXT")->isVisible());
        EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    }
}

// A session of an earlier run holding the staging's rows, as a killed "&Salvar"'s does while the
// server undoes it: the next "&Salvar" waits for it within its bound, then stages; past the bound it
// refuses by name with nothing emptied or recorded, and the program goes on.
TEST_F(GeneratorScreenTest, SalvarWaitsForAnEarlierRunStillBeingUndoneOrRefusesByName) {
    const db::ConnectionSettings settings = staging();
    // The probe table's rows held in an open transaction on a session of its own, until `released`
    // or for at most ten seconds.
    const auto holding = [&settings](std::shared_future<void> released) {
        std::promise<void> locked;
        std::future<void> isLocked = locked.get_future();
        std::thread holder([&settings, released, &locked] {
            db::Connection c(settings);
            // A session of the earlier run, which marks its work in the staging database.
            db::markSession(c, settings.database);
            c.begin();
            c.query(QStringLiteral("SELECT n FROM probe FOR UPDATE"));
            locked.set_value();
            released.wait_for(std::chrono::seconds(10));
            c.rollback();
        });
        isLocked.wait();
        return holder;
    };
    const QString waitText =
        QStringLiteral("AGUARDANDO O SERVIDOR DE BANCO DE DADOS DESFAZER A GERAÇÃO ANTERIOR, INTERROMPIDA");
    const auto waited = [&] {
        for (const auto& w : interaction().waits)
            if (w.first == waitText) return true;
        return false;
    };
    {
        GeneratorProfile p = probingProfile();
        p.earlierRunUndoneWithin = std::chrono::milliseconds(500);
        GeneratorScreen& s = open(p);
        fillEntries(s);
        const QString preparations =
            QStringLiteral("SELECT COALESCE(SUM(nGERACAO), 0) AS N FROM fiscal_sped_geracao");
        const qint64 prepared = countRows(kVeldrano, preparations);
        std::promise<void> release;
        std::thread holder = holding(release.get_future().share());
        interaction().messages.clear();
        interaction().waits.clear();
        click(s, "BtSalvar");
        release.set_value();
        holder.join();
        ASSERT_EQ(interaction().messages.size(), 1u);
        EXPECT_EQ(interaction().messages[0].text, earlierRunUndoingRefusal().message);
        EXPECT_TRUE(waited());
        EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
        EXPECT_EQ(probeRows(), 2) << "nothing emptied";
        EXPECT_EQ(countRows(kVeldrano, preparations), prepared) << "no preparation recorded";
        EXPECT_FALSE(button(s, "BTGERARTXT")->isVisible());
    }
    // The earlier work undone while the run waits for it.
    GeneratorProfile p = probingProfile();
    p.earlierRunUndoneWithin = std::chrono::seconds(30);
    GeneratorScreen& s = open(p);
    fillEntries(s);
    std::promise<void> release;
    std::thread holder = holding(release.get_future().share());
    bool released = false;
    interaction().onWait = [&](const QString& text, int) {
        if (text != waitText || std::exchange(released, true)) return;
        release.set_value();
    };
    interaction().messages.clear();
    interaction().waits.clear();
    click(s, "BtSalvar");
    interaction().onWait = {};
    if (!released) release.set_value();
    holder.join();
    EXPECT_TRUE(waited());
    EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    EXPECT_EQ(probeRows(), 0) << "emptied once the earlier work was undone";
    EXPECT_TRUE(button(s, "BTGERARTXT")->isVisible());
}

namespace {

// A login of the test server's own with every right on the test's databases and no global one (no
// PROCESS: it sees no other login's sessions or transactions); the program's configuration files
// name it while it lives.
class LoginWithoutProcess {
  public:
    LoginWithoutProcess()
        : name_(vel::test::testDb().databaseName(kVeldrano).section(u'_', 0, 1) + QStringLiteral("_np")) {
        admin(QStringLiteral("DROP USER IF EXISTS %1").arg(account()));
        admin(QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'").arg(account(), kPassword));
        for (const QString& logical : vel::test::logicalDatabases())
            admin(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO %2")
                      .arg(vel::test::testDb().databaseName(logical), account()));
        db::closeAllConnections();
        vel::test::testDb().writeConfigFilesFor(name_, kPassword);
    }
    ~LoginWithoutProcess() {
        db::closeAllConnections();
        vel::test::testDb().restoreConfigFiles();
        admin(QStringLiteral("DROP USER IF EXISTS %1").arg(account()));
    }
    LoginWithoutProcess(const LoginWithoutProcess&) = delete;
    LoginWithoutProcess& operator=(const LoginWithoutProcess&) = delete;

  private:
    static inline const QString kPassword = QStringLiteral("Sem-Process1");
    QString account() const { return QStringLiteral("'%1'@'127.0.0.1'").arg(name_); }
    static void admin(const QString& sql) { vel::test::testDb().exec(kVeldrano, sql); }
    QString name_;
};

// A run of the generators that dies under its work: on a thread of its own, over sessions of its own
// to `business` and `staging`, one of its side sessions runs `statement` in a transaction (rows
// written at once, then seconds of work), and the run's client is then gone without a commit (the
// server undoes the work as it closes the sessions). Started once the statement runs.
class DeadRun {
  public:
    DeadRun(const db::ConnectionSettings& business, const db::ConnectionSettings& staging,
            const QString& statement) {
        std::promise<void> running;
        std::future<void> isRunning = running.get_future();
        thread_ = std::thread([business, staging, statement, &running] {
            db::Connection veldrano(business);
            db::Connection sped(staging);
            Run run = generationRun(GenerationRunKind::Staging, veldrano, sped);
            auto sides = run.sessions().borrow(sped, 1);
            sides.at(0)->begin();
            running.set_value();
            try {
                sides[0]->execute(statement);
            } catch (const db::DbError&) {
            }
        });
        isRunning.wait();
        // The statement reaches the server and writes its first rows.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    ~DeadRun() { thread_.join(); }
    DeadRun(const DeadRun&) = delete;
    DeadRun& operator=(const DeadRun&) = delete;

  private:
    std::thread thread_;
};

// Rows written at once, then seven seconds more of the statement: a period's INSERT ... SELECT of the
// staging, made slow.
QString slowInsertInto(const QString& table) {
    return QStringLiteral(
               "INSERT INTO %1 (n) SELECT IF(k = 1, 10, 10 + SLEEP(7)) FROM (SELECT 1 AS k UNION ALL "
               "SELECT 2) t")
        .arg(table);
}

}  // namespace

// A "&Salvar" pressed while a dead run of this staging still runs its INSERT ... SELECT there (its
// client gone, its sessions held until the statement ends and the server undoes it): the run waits
// for it and stages, with the installation's login and with one that may not see the server's
// sessions (no PROCESS). Its emptying waits for a row lock only as long as the run's side sessions do.
TEST_F(GeneratorScreenTest, SalvarWaitsForADeadRunsStatementsOfItsStagingWithOrWithoutProcess) {
    const QString waitText =
        QStringLiteral("AGUARDANDO O SERVIDOR DE BANCO DE DADOS DESFAZER A GERAÇÃO ANTERIOR, INTERROMPIDA");
    GeneratorProfile p = probingProfile();
    p.earlierRunUndoneWithin = std::chrono::seconds(30);
    for (StepProcedure& proc : p.stagingRun.front().procedures)
        if (QLatin1String(proc.routine) == QLatin1String("DELETAR_TABELAS"))
            proc.run = [](RunContext& c) {
                c.sped.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 3"));
                try {
                    c.sped.execute(QStringLiteral("DELETE FROM probe"));
                } catch (...) {
                    c.sped.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
                    throw;
                }
                c.sped.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
            };
    for (const bool withProcess : {true, false}) {
        SCOPED_TRACE(withProcess ? "the installation's login" : "a login without PROCESS");
        exec(QStringLiteral("VELDRANO_SPED"), QStringLiteral("DELETE FROM probe"));
        exec(QStringLiteral("VELDRANO_SPED"), QStringLiteral("INSERT INTO probe (n) VALUES (1), (2)"));
        std::optional<LoginWithoutProcess> login;
        if (!withProcess) login.emplace();
        GeneratorScreen& s = open(p);
        fillEntries(s);
        interaction().messages.clear();
        interaction().waits.clear();
        {
            const DeadRun dead(db::CONECTAR_BANCODADOS(kVeldrano).connection().settings(), staging(),
                               slowInsertInto(QStringLiteral("probe")));
            click(s, "BtSalvar");
        }
        EXPECT_TRUE(state().ERRO_CODIGO.isEmpty()) << interaction().messageTexts().join('\n').toStdString();
        EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
        EXPECT_TRUE(std::any_of(interaction().waits.begin(), interaction().waits.end(),
                                [&](const auto& w) { return w.first == waitText; }));
        EXPECT_EQ(probeRows(), 0) << "emptied once the dead run's work was undone";
        EXPECT_TRUE(button(s, "BTGERARTXT")->isVisible());
        screensOpen.clear();
        state().ERRO_CODIGO.clear();
    }
}

// A run of another installation's staging (another database on the same server) that dies under
// its work never delays "&Salvar": it stages at once, with no wait.
TEST_F(GeneratorScreenTest, ADeadRunOfAnotherStagingOnTheServerNeverDelaysSalvar) {
    // The business database stands for the other installation's staging database.
    exec(kVeldrano, QStringLiteral("CREATE TABLE IF NOT EXISTS probe (n INT)"));
    db::ConnectionSettings other = db::CONECTAR_BANCODADOS(kVeldrano).connection().settings();
    GeneratorScreen& s = open(probingProfile());
    fillEntries(s);
    interaction().messages.clear();
    interaction().waits.clear();
    QElapsedTimer took;
    {
        const DeadRun dead(other, other, slowInsertInto(QStringLiteral("probe")));
        took.start();
        click(s, "BtSalvar");
        EXPECT_LT(took.elapsed(), 5000) << "it did not wait for the other installation's run";
    }
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
    EXPECT_EQ(interaction().waits, kStagingWaits);
    EXPECT_EQ(probeRows(), 0);
    exec(kVeldrano, QStringLiteral("DROP TABLE probe"));
}

// A side session's statement of the staging fails while another side session runs a long INSERT ...
// SELECT (made slow on purpose): the run ends that session on the server, and the user reads the
// error path's message within seconds, not once the statement is done.
TEST_F(GeneratorScreenTest, ASideSessionsFailureIsToldWithinSecondsWhileOthersRunLongStatements) {
    GeneratorProfile p = probingProfile();
    for (StepProcedure& proc : p.stagingRun.front().procedures)
        if (QLatin1String(proc.routine) == QLatin1String("DELETAR_TABELAS"))
            proc.run = [](RunContext& c) {
                auto sides = c.run.sessions().borrow(c.sped, 2);
                ASSERT_EQ(sides.size(), 2u);
                db::inSideTransactions(c.run.executor(), sides, 2, [](db::Connection& side, int part) {
                    if (part == 0) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(500));
                        side.execute(QStringLiteral("INSERT INTO no_such_table (n) VALUES (1)"));
                    } else {
                        side.execute(QStringLiteral("INSERT INTO probe (n) SELECT 1 + SLEEP(120)"));
                    }
                });
            };
    GeneratorScreen& s = open(p);
    fillEntries(s);
    interaction().messages.clear();
    QElapsedTimer took;
    took.start();
    EXPECT_THROW(click(s, "BtSalvar"), ProgramEnded);
    EXPECT_LT(took.elapsed(), 15000) << "the message waited for the long statement";
    EXPECT_FALSE(interaction().messages.empty());
    EXPECT_FALSE(state().ERRO_CODIGO.isEmpty());
    EXPECT_EQ(probeRows(), 2) << "the long statement wrote nothing";
}

// The controls the screens carry without behaviour are there as described: the register buttons
// of the "BLOCO 0" tab (greyed, as they lead nowhere), the direct-search and status frames, the
// option box and grid of each block tab, and the menu generator's help tip.
TEST_F(GeneratorScreenTest, TheInertControlsAreOnTheScreen) {
    const QStringList registers{"0450-Info Complementar",
                                "0600-Centro de Custo",
                                "0150-Participante 0175-Alteração",
                                "0190-Unidades  Medida 0220-Fator Conversão Un",
                                "0200-Produtos 0205-Alteração 0206-Combustivel 0210 -Csmo",
                                "0400-Natureza  Operação",
                                "0460-Lançamento Fiscal",
                                "0300-Ativo Imobilizado 0305-Utilização do Bem",
                                "0500-Plano de Contas",
                                "0600-CENTRO DE CUSTO"};
    const auto captions = [](QWidget* w) {
        QStringList out;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) out << b->text();
        for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
        return out;
    };
    for (const GeneratorProfile* p : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(p->screenName);
        GeneratorScreen& s = open(*p);
        const QStringList tab1 = captions(s.FRABLOCO0);
        for (const QString& r : registers) EXPECT_TRUE(tab1.contains(r)) << r.toStdString();
        EXPECT_NE(s.findChild<QPushButton*>(QStringLiteral("BTCENTROCUSTO")), nullptr);
        for (QPushButton* b : s.FRABLOCO0->findChildren<QPushButton*>())
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        const QStringList grid = captions(s.FRAGRID);
        for (const char* c : {"FIM", "COMEÇO", "Q.Q PARTE", "LIMPAR PESQUISA", "TAREFA"})
            EXPECT_TRUE(grid.contains(QString::fromUtf8(c))) << c;
        EXPECT_EQ(s.FRAGRID->findChildren<QLineEdit*>().size(), 1);
        const QStringList status = captions(s.FRASTATUS);
        for (const char* b : {"BLOCO 0", "BLOCO C", "BLOCO H", "BLOCO K", "BLOCO 1", "BLOCO 9"})
            EXPECT_TRUE(status.contains(QString::fromLatin1(b))) << b;
        for (const char* f : {"FRABLOCOB", "FRABLOCOC", "FRABLOCOD", "FRABLOCOE", "FRABLOCOG", "FRABLOCOH",
                              "FRABLOCOK", "FRABLOCO1", "FRABLOCO9"}) {
            SCOPED_TRACE(f);
            auto* frame = s.findChild<QWidget*>(QString::fromLatin1(f));
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->findChildren<QComboBox*>().size(), 1);
            EXPECT_EQ(frame->findChildren<FlexGrid*>().size(), 1);
            const bool directions =
                QByteArray(f) == "FRABLOCOB" || QByteArray(f) == "FRABLOCOC" || QByteArray(f) == "FRABLOCOD";
            EXPECT_EQ(captions(frame).contains(QStringLiteral("ENTRADA")), directions);
            EXPECT_EQ(captions(frame).contains(QStringLiteral("SAIDA")), directions);
        }
        EXPECT_EQ(button(s, "btajuda")->toolTip(),
                  p == &spedFiscalMenuProfile()
                      ? QStringLiteral("ACESSA O FORMULARIO DE AJUDA DO SISTEMA VELDRANO")
                      : QString());
        // The full panels still fit the screen's 12000 by 9000 twips.
        EXPECT_LE(s.minimumSizeHint().width(), 800);
        EXPECT_LE(s.minimumSizeHint().height(), 600);
    }
}

TEST_F(GeneratorScreenTest, TypedLettersAreUpperCase) {
    GeneratorScreen& s = open();
    choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    QTest::keyClicks(s.CMBAAMM->lineEdit(), QStringLiteral("abc"));
    EXPECT_EQ(s.CMBAAMM->currentText(), QStringLiteral("ABC"));
}

TEST_F(GeneratorScreenTest, EachBlockButtonOpensItsScreenByName) {
    GeneratorScreen& s = open();
    const char* blocks[] = {"0", "B", "C", "D", "E", "G", "H", "K", "1", "9"};
    for (const char* block : blocks) {
        SCOPED_TRACE(block);
        interaction().reset();
        const QString control = QStringLiteral("BTBLOCO") + QString::fromLatin1(block);
        const QString screen = QStringLiteral("SPED_FRMBLOCO") + QString::fromLatin1(block);
        click(s, control.toLatin1().constData());
        ASSERT_EQ(interaction().modalScreens, QStringList{screen});
        std::unique_ptr<QWidget> opened(interaction().modalWidgets.back());
        EXPECT_EQ(opened->windowTitle(), screen);  // the stand-in shows its identity
        EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));
    }
}

// The menu's generator: the same screen under its own profile.

TEST_F(GeneratorScreenTest, TheMenuEntryOpensTheMenuGenerator) {
    std::unique_ptr<ABERTURA> main = mainWindow();
    auto* entry = main->findChild<QAction*>(QStringLiteral("MNU_SPEDFISCAL"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("EFD-ICMS IPI"));
    entry->trigger();
    ASSERT_EQ(interaction().modalScreens, QStringList{QStringLiteral("SPED_FRMSPED_FISCAL")});
    std::unique_ptr<QWidget> opened(interaction().modalWidgets.back());
    auto* s = qobject_cast<GeneratorScreen*>(opened.get());
    ASSERT_NE(s, nullptr) << "the stand-in opened, not the screen";
    EXPECT_EQ(s->windowTitle(), QStringLiteral("SPED-FISCAL - ICMS/IPI"));
    EXPECT_EQ(s->LBLCFS, QStringLiteral("419"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("SPED-FISCAL"));
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NÃO"));
}

// What each state shows, per generator.
TEST_F(GeneratorScreenTest, EachStateShowsWhatItsGeneratorLists) {
    struct Case {
        const GeneratorProfile& profile;
        QStringList tabs;
        bool selectionShown, blockButtons, abortButton, stockBox;
    };
    const Case cases[] = {
        {gerenteSpedFiscalProfile(),
         {"Sped Fiscal", "BLOCO 0", "BLOCO B", "BLOCO C", "BLOCO D", "BLOCO E", "BLOCO G", "BLOCO H",
          "BLOCO K", "BLOCO 1", "BLOCO 9"},
         true,
         true,
         false,
         false},
        {spedFiscalMenuProfile(),
         {"Sped Fiscal", "Bloco 0", "Bloco B", "Bloco C", "Bloco D", "Bloco E", "Bloco G", "Bloco H",
          "Bloco K", "Bloco1", "Bloco 9"},
         false,
         false,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.screenName);
        interaction().reset();
        GeneratorScreen& s = open(c.profile);
        QStringList tabs;
        for (int i = 0; i < s.TABGERAL->count(); ++i) tabs << s.TABGERAL->tabText(i);
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(s.findChild<QLabel*>(QStringLiteral("LBLSELECAO"))->isVisible(), c.selectionShown);
        EXPECT_EQ(button(s, "BTBLOCO0") != nullptr, c.blockButtons);
        EXPECT_EQ(s.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^BTBLOCO"))).size(),
                  c.blockButtons ? 10 : 0);
        ASSERT_EQ(button(s, "BtAbortar") != nullptr, c.abortButton);
        EXPECT_EQ(s.findChild<QComboBox*>(QStringLiteral("CMBARQUIVO")) != nullptr, c.stockBox);
        EXPECT_NE(s.findChild<QCheckBox*>(QStringLiteral("CHKBLOCOB")), nullptr);
        EXPECT_NE(s.findChild<QCheckBox*>(QStringLiteral("CHKBLOCOH")), nullptr);
        if (c.abortButton) {
            EXPECT_EQ(button(s, "BtAbortar")->text(), QStringLiteral("ABORTAR"));
        }

        struct State {
            const char* option;  // nullptr: the start
            const char* process;
            std::vector<QWidget*> shown, hidden;
            const char* help;
        };
        const State states[] = {
            {nullptr,
             "INICIAR",
             {s.FRAOPCAO, s.FRASPED, s.FRACONSULTA},
             {s.FRAGERAR},
             "SELECIONE UMA DAS OPÇOES"},
            {"GERAR SPED FISCAL",
             "INCLUIR",
             {s.FRAOPCAO, s.FRASPED, s.FRAGERAR},
             {s.FRACONSULTA},
             "SELECIONE UMA DAS OPÇOES"},
            {"CONSULTAR SPED FISCAL",
             "CONSULTAR",
             {s.FRAOPCAO, s.FRASPED, s.FRACONSULTA},
             {s.FRAGERAR},
             "DE UM DUPLO CLICK NO ITEM QUE DESEJA CONSULTAR"},
        };
        for (const State& st : states) {
            SCOPED_TRACE(st.process);
            if (st.option) choose(s, "CMBSEL", QString::fromUtf8(st.option));
            EXPECT_EQ(s.LBLPROCESSO, QString::fromLatin1(st.process));
            EXPECT_EQ(s.LBLAJUDA, QString::fromUtf8(st.help));
            for (QWidget* w : st.shown) EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            for (QWidget* w : st.hidden) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
            for (QWidget* w : {static_cast<QWidget*>(s.FRASTATUS), static_cast<QWidget*>(s.FRAGRID),
                               static_cast<QWidget*>(s.CMBOPCAO), static_cast<QWidget*>(s.GridNfiscal)})
                EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
            EXPECT_TRUE(button(s, "btajuda")->isVisible());
            EXPECT_TRUE(button(s, "BtSair")->isVisible());
            EXPECT_EQ(button(s, "BtCancelar")->isVisible(), st.option != nullptr);
            for (const char* hidden : {"BtSalvar", "BTGERARTXT", "BTPESQUISAR", "BtAbortar"})
                if (QPushButton* b = button(s, hidden)) {
                    EXPECT_FALSE(b->isVisible()) << hidden;
                }
            EXPECT_TRUE(s.TABGERAL->isTabVisible(0));
            EXPECT_FALSE(s.TABGERAL->isTabVisible(10));
            if (c.stockBox) {
                EXPECT_EQ(s.CMBARQUIVO->isVisible(), QLatin1String(st.process) == "INCLUIR");
            }
        }
    }
}

// The menu's entry check: the first failing entry speaks, and nothing is emptied or written.
TEST_F(GeneratorScreenTest, TheMenuEntryCheckRefusesEachBadEntry) {
    struct Case {
        const char* name;
        std::function<void(GeneratorScreen&)> spoil;
        const char* message;  // nullptr: accepted
        const char* focus;
    };
    auto typeInto = [](QComboBox* box, const QString& text) {
        box->setCurrentIndex(-1);
        box->setEditText(text);
    };
    const Case cases[] = {
        {"no folder", [](GeneratorScreen& s) { s.LBLARQUIVO->clear(); },
         "POR FAVOR INFORME O DESTINO DO ARQUIVO", nullptr},
        {"no profile", [&](GeneratorScreen& s) { typeInto(s.CMBPERFIL, {}); }, "FAVOR INFORMAR O PERFIL",
         "CMBPERFIL"},
        {"another profile",
         [&](GeneratorScreen& s) { typeInto(s.CMBPERFIL, QStringLiteral("D – Perfil D")); },
         "FAVOR INFORMAR O PERFIL", "CMBPERFIL"},
        {"another purpose",
         [&](GeneratorScreen& s) {
             typeInto(s.CMBFINALIDADE, QStringLiteral("2 - Remessa de outro arquivo"));
         },
         "FAVOR INFORMAR A FINALIDADE DO ARQUIVO", "CMBFINALIDADE"},
        {"no stock table", [&](GeneratorScreen& s) { typeInto(s.CMBARQUIVO, {}); },
         "FAVOR INFORMAR A TABELA DO ESTOQUE ESCRITURADO DO PERIODO", "CMBARQUIVO"},
        {"an unlisted table",
         [&](GeneratorScreen& s) { typeInto(s.CMBARQUIVO, QStringLiteral("fiscal_sped")); },
         "FAVOR INFORMAR A TABELA DO ESTOQUE ESCRITURADO DO PERIODO", "CMBARQUIVO"},
        {"another period's table",
         [&](GeneratorScreen& s) { typeInto(s.CMBARQUIVO, QStringLiteral("estq_2610")); },
         "FAVOR INFORMAR A TABELA DO ESTOQUE ESCRITURADO DO PERIODO", "CMBARQUIVO"},
        {"a dead list row", [&](GeneratorScreen& s) { typeInto(s.CMBARQUIVO, QStringLiteral("estq_velho")); },
         "FAVOR INFORMAR A TABELA DO ESTOQUE ESCRITURADO DO PERIODO", "CMBARQUIVO"},
        {"the listed table in other case",
         [&](GeneratorScreen& s) { typeInto(s.CMBARQUIVO, QStringLiteral("ESTQ_2611")); }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vel::test::resetGeneratorFixture();
        exec(QStringLiteral("VELDRANO_SPED"), QStringLiteral("DELETE FROM probe"));
        exec(QStringLiteral("VELDRANO_SPED"), QStringLiteral("INSERT INTO probe (n) VALUES (1), (2)"));
        interaction().reset();
        GeneratorScreen& s = open(probingProfile(spedFiscalMenuProfile()));
        s.activateWindow();
        QApplication::setActiveWindow(&s);
        fillEntries(s);
        // The period's choice offers its listed stock tables.
        ASSERT_EQ(s.CMBARQUIVO->count(), 1);
        EXPECT_EQ(s.CMBARQUIVO->itemText(0), QStringLiteral("estq_2611"));
        choose(s, "CMBARQUIVO", QStringLiteral("estq_2611"));
        c.spoil(s);
        click(s, "BtSalvar");
        if (!c.message) {
            EXPECT_TRUE(interaction().messages.empty())
                << interaction().messageTexts().join('\n').toStdString();
            EXPECT_EQ(state().FLAG_VER, QString());
            EXPECT_EQ(headerRows(), 1);
            EXPECT_EQ(probeRows(), 0);
            continue;
        }
        ASSERT_EQ(interaction().messages.size(), 1u);
        EXPECT_EQ(interaction().messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(interaction().messages[0].title, kTitle);
        EXPECT_EQ(interaction().messages[0].icon, Icon::Information);
        EXPECT_EQ(state().FLAG_VER, QStringLiteral("VER"));
        if (c.focus) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            const QString name = QString::fromLatin1(c.focus);
            EXPECT_TRUE(focused->objectName() == name || focused->parentWidget()->objectName() == name)
                << focused->objectName().toStdString();
        }
        EXPECT_TRUE(interaction().waits.empty());
        EXPECT_EQ(headerRows(), 0);
        EXPECT_EQ(probeRows(), 2);
    }
}

TEST_F(GeneratorScreenTest, TheMenuRunsShowTheirStepsAndWriteTheFile) {
    GeneratorScreen& s = open(spedFiscalMenuProfile());
    fillEntries(s);
    choose(s, "CMBARQUIVO", QStringLiteral("estq_2611"));
    click(s, "BtSalvar");
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    // Each showing carries its own step's text, before the step runs.
    Waits staging(kStagingWaits.begin() + 1, kStagingWaits.end());
    staging.push_back({QStringLiteral("90% - FINALIZANDO "), 90});
    EXPECT_EQ(interaction().waits, staging);
    for (int i = 0; i < s.TABGERAL->count(); ++i) EXPECT_EQ(s.TABGERAL->isTabVisible(i), i <= 9) << i;
    EXPECT_TRUE(button(s, "BTGERARTXT")->isVisible());
    EXPECT_FALSE(button(s, "BtAbortar")->isVisible());

    interaction().waits.clear();
    click(s, "BTGERARTXT");
    Waits text(kTextWaits.begin() + 1, kTextWaits.end());
    text.insert(text.begin(), {QStringLiteral("10% - INICIANDO A GERARÇÃO DO ARQUIVO DO TXT"), 10});
    text[8] = {
        QStringLiteral("95% - BLOCO 1 -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO 9"), 95};
    EXPECT_EQ(interaction().waits, text);
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_TRUE(interaction().messages[0].whole().startsWith(
        QStringLiteral("SPED FISCAL - ARQUIVO TXT GERADO COM SUCESSO!!!!!! SALVO EM : ") +
        QDir::toNativeSeparators(folder.path()) + QStringLiteral("\"\n\nAVISOS:\n")));
    EXPECT_EQ(interaction().messages[0].title, QStringLiteral("GERAÇÃO DO ARQUIVO FISCAL"));
    EXPECT_EQ(headerRows(), 2);  // one row for "&Salvar", one for "Gerar TXT"
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(sped::test::checkEfdFile(written), QStringList());
    // Its stock's item, which no document of the period brought, has its 0200 and 0190.
    EXPECT_TRUE(written.contains("|0190|UN|UNIDADE|\r\n|0200|CAF-500|CAFE TORRADO 500 G|||UN|00|"))
        << written.toStdString();
    // Its block K holds the period and the stock copied from the table chosen in the box.
    EXPECT_TRUE(written.contains("|K100|01112026|30112026|\r\n|K200|30112026|CAF-500|12,500|0||\r\n"))
        << written.toStdString();
}

// The menu's closing message lists under "AVISOS" what its stock copy left out or added up, and the
// item of a type outside the bookkept stock (07, use and consumption) that its conformance leaves out,
// each with its item, date and quantities; the file carries the added-up line and not that item.
TEST_F(GeneratorScreenTest, TheMenusClosingMessageListsWhatTheStockCopyLeftOutOrAddedUp) {
    const QString vel = QStringLiteral("VELDRANO");
    const auto dropConsumption = [&] {
        exec(vel, QStringLiteral("DELETE FROM SIS_PRODUTO WHERE CODPROD = 9102"));
        exec(vel, QStringLiteral("DELETE FROM fiscalztr_sped_tipoitem WHERE IdTITEN = 92"));
    };
    dropConsumption();
    exec(vel,
         QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, IDuTRIB, IdTITEN) VALUES "
                        "(9102, 'DET-1L', 'DETERGENTE 1 L', 91, 92)"));
    exec(vel, QStringLiteral("INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN) VALUES (92, '07')"));
    exec(vel,
         QStringLiteral("INSERT INTO estq_2611 (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART, SIT_REG) VALUES "
                        "('30/11/2026', 'CAF-500', 2.5, '0', NULL, 'E'), ('31/10/2026', 'CAF-500', 4, '0', "
                        "NULL, 'E'), ('30/11/2026', NULL, 2, '0', NULL, 'E'), ('30/11/2026', 'DET-1L', 3, "
                        "'0', NULL, 'E')"));
    GeneratorScreen& s = open(spedFiscalMenuProfile());
    fillEntries(s);
    choose(s, "CMBARQUIVO", QStringLiteral("estq_2611"));
    click(s, "BtSalvar");
    ASSERT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    click(s, "BTGERARTXT");
    ASSERT_EQ(interaction().messages.size(), 1u);
    const QString message = interaction().messages[0].whole();
    const qsizetype avisos = message.indexOf(QStringLiteral("\n\nAVISOS:\n"));
    ASSERT_GE(avisos, 0) << message.toStdString();
    QStringList stock;
    for (const QString& line : message.mid(avisos).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("K200:"))) stock << line;
    EXPECT_EQ(
        stock,
        QStringList({"K200: UMA LINHA SEM CÓDIGO DE ITEM DE 30/11/2026 (QUANTIDADE 2) FICOU FORA: O "
                     "REGISTRO K200 EXIGE O CÓDIGO DO ITEM",
                     "K200: O ITEM CAF-500 DE 31/10/2026 (QUANTIDADE 4) FICOU FORA: O ARQUIVO LEVA SÓ O "
                     "ESTOQUE DE 30/11/2026",
                     "K200: O ITEM CAF-500 DE 30/11/2026 TEM 2 LINHAS NA TABELA (QUANTIDADES 12,5; 2,5): "
                     "O ARQUIVO LEVA UMA SÓ, COM A SOMA 15",
                     "K200: O ITEM DET-1L DE 30/11/2026 (QUANTIDADE 3) FICOU FORA: O ITEM É DO TIPO 07; O "
                     "REGISTRO K200 LEVA SÓ OS TIPOS 00 A 06 E 10"}));
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    dropConsumption();
    EXPECT_TRUE(written.contains("|K100|01112026|30112026|\r\n|K200|30112026|CAF-500|15,000|0||\r\n|K990|"))
        << written.toStdString();
}

// Each generator's procedures made to fail one at a time: the register keeps the code and the name
// the screen's rules give each, and a failed text run keeps the previous file.
class GeneratorTrapTest : public GeneratorScreenTest {
  protected:
    using Act = std::function<void(GeneratorScreen&)>;
    // The screen of `profile` with the generation's entries given (the menu's stock table too).
    GeneratorScreen& entered(const GeneratorProfile& profile) {
        GeneratorScreen& s = open(profile);
        fillEntries(s);
        if (s.CMBARQUIVO) choose(s, "CMBARQUIVO", QStringLiteral("estq_2611"));
        return s;
    }
    // A case run through "&Salvar", after `prepare`.
    vel::test::TrapCase staging(const GeneratorProfile& profile, vel::test::ExpectedTrap expected,
                                const Act& prepare = {}) {
        return {expected, [this, &profile, prepare] {
                    GeneratorScreen& s = entered(profile);
                    if (prepare) prepare(s);
                    click(s, "BtSalvar");
                }};
    }
    // A case run through "Gerar TXT" after a "&Salvar" that fails nowhere; the file of an earlier run
    // stays whole.
    vel::test::TrapCase text(const GeneratorProfile& profile, vel::test::ExpectedTrap expected) {
        return {expected, [this, &profile, name = expected.storedName] {
                    {
                        QFile old(filePath());
                        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
                        old.write("PREVIOUS FILE\r\n");
                    }
                    detail::failProcedureForTest(nullptr);
                    GeneratorScreen& s = entered(profile);
                    click(s, "BtSalvar");
                    detail::failProcedureForTest(name);
                    try {
                        click(s, "BTGERARTXT");
                    } catch (const ProgramEnded&) {
                        QFile file(filePath());
                        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                        EXPECT_EQ(file.readAll(), QByteArray("PREVIOUS FILE\r\n"));
                        throw;
                    }
                }};
    }
    // A case run by a control of the screen.
    vel::test::TrapCase screen(const GeneratorProfile& profile, vel::test::ExpectedTrap expected,
                               const Act& act) {
        return {expected, [this, &profile, act] { act(open(profile)); }};
    }
    static void show(QLabel* segment) { segment->setVisible(true); }

    enum class Run { Screen, Staging, Text };
    struct FamilyCase {
        Run run;
        vel::test::ExpectedTrap gerente;  // the first generator's
        vel::test::ExpectedTrap menu;     // the menu generator's
        Act act = {};
    };
    // The cases of one generator.
    std::vector<vel::test::TrapCase> casesOf(const GeneratorProfile& p, const std::vector<FamilyCase>& rows) {
        const bool isMenu = &p == &spedFiscalMenuProfile();
        std::vector<vel::test::TrapCase> cases;
        for (const FamilyCase& r : rows) {
            const vel::test::ExpectedTrap& expected = isMenu ? r.menu : r.gerente;
            if (!expected.procedure) continue;
            if (r.run == Run::Screen)
                cases.push_back(screen(
                    p, expected, r.act ? r.act : [](GeneratorScreen&) {}));
            else if (r.run == Run::Staging)
                cases.push_back(staging(p, expected, r.act));
            else
                cases.push_back(text(p, expected));
        }
        return cases;
    }
};

// One row per procedure: how it is made to run, and what each generator's register keeps for it
// (none: that generator has no such trap).
TEST_F(GeneratorTrapTest, EachGeneratorRecordsEachProcedureUnderItsOwnCodeAndName) {
    const Act generate = [this](GeneratorScreen& s) { fillEntries(s); };
    const std::vector<FamilyCase> rows = {
        {Run::Screen, {"Form_Load", "Y-0580-00000", "Form_Load"}, {"Form_Load", "S-0419-00000", "Form_Load"}},
        {Run::Screen,
         {"INICIAR_TELA", "Y-0580-00001", "INICIAR_TELA"},
         {"INICIAR_TELA", "S-0419-000002", "INICIAR_TELA"}},
        {Run::Screen,
         {"IDENTIFICAR_FORMULARIO", "Y-0580-00003", "IDENTIFICAR_FORMULARIO"},
         {"IDENTIFICAR_FORMULARIO", "S-0419-00001", "IDENTIFICAR_FORMULARIO"}},
        {Run::Screen,
         {"MOSTRAR_OBJETOS", "Y-0580-00005", "MOSTRAR_OBJETOS"},
         {"MOSTRAR_OBJETOS", "S-0419-00006", "MOSTRAR_OBJETOS"}},
        {Run::Screen,
         {"MOSTRAR_BOTAO", "Y-0580-00006", "MOSTRAR_BOTAO"},
         {"MOSTRAR_BOTAO", "S-0419-00005", "MOSTRAR_BOTAO"}},
        {Run::Screen,
         {"AJUSTAR_GRIDESCRITA", "Y-0580-00038", "AJUSTAR_GRIDESCRITA"},
         {"AJUSTAR_GRIDESCRITA", "S-0419-00030", "AJUSTAR_GRIDESCRITA"}},
        {Run::Screen,
         {"CMBSEL_Click", "Y-0580-00009", "CMBSEL_Click"},
         {"CMBSEL_Click", "S-0419-00009", "CMBSEL_Click"},
         generate},
        {Run::Screen,
         {"CARREGAR_COMBO", "Y-0580-00004", "CARREGAR_COMBO"},
         {"CARREGAR_COMBO", "S-0419-00004", "CARREGAR_COMBO"},
         generate},
        {Run::Screen,
         {"MOSTRAR_CONVFELFISCAL", "Y-0580-00036", "MOSTRAR_CONVFELFISCAL"},
         {"MOSTRAR_CONVFELFISCAL", "S-0419-00037", "MOSTRAR_CONVFELFISCAL"},
         generate},
        {Run::Screen, {}, {"CMBPERFIL_Click", "S-0419-00004", "CMBPERFIL_Click"}, generate},
        {Run::Screen,
         {"CMBAAMM_Click", "T263082", "CMBAAMM_Click "},
         {"CMBAAMM_Click", "T263082", "CMBAAMM_Click"},
         generate},
        {Run::Screen,
         {"CMBFINALIDADE_Click", "Y-0580-00010", "CMBFINALIDADE_Click"},
         {"CMBFINALIDADE_Click", "S-0419-00003", "CMBFINALIDADE_Click"},
         generate},
        {Run::Screen,
         {"DIRARQUIVOSPED_Change", "Y-0580-00011", "DIRARQUIVOSPED_Change"},
         {"DIRARQUIVOSPED_Change", "S-0419-00005", "DIRARQUIVOSPED_Change"},
         generate},
        {Run::Screen,
         {"BtCancelar_Click", "Y-0580-00101", "BtCancelar_Click"},
         {"BtCancelar_Click", "S-0419-00009", "BtCancelar_Click"},
         [](GeneratorScreen& s) {
             choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
             click(s, "BtCancelar");
         }},
        {Run::Screen,
         {"BtSair_Click", "Y-0580-00102", "BtSair_Click"},
         {"BtSair_Click", "S-0419-00010", "BtSair_Click"},
         [](GeneratorScreen& s) { click(s, "BtSair"); }},
        {Run::Screen,
         {"BTAJUDA_Click", "Y-0580-00100", "BTAJUDA_Click"},
         {"btajuda_Click", "S-0419-00100", "btajuda_Click"},
         [](GeneratorScreen& s) { click(s, "btajuda"); }},
        {Run::Staging, {"CONSISTE", "Y-0580-00007", "CONSISTE"}, {"CONSISTE", "S-0419-00007", "CONSISTE"}},
        {Run::Staging,
         {"BtSalvar_Click", "Y-0580-00103", "BTSALVAR_Click"},
         {"BtSalvar_Click", "S-0419-00103", "BTSALVAR_Click"}},
        {Run::Staging,
         {"GERAR_BLOCO0", "Y-0580-00012", "GERAR_BLOCO0"},
         {"GERAR_BLOCO0", "S-0419-00012", "GERAR_BLOCO0"}},
        {Run::Staging,
         {"DELETAR_TABELAS", "Y-0580-00055", "DELETAR_TABELAS"},
         {"DELETAR_TABELAS", "S-0419-00055", "DELETAR_TABELAS"}},
        {Run::Staging,
         {"MOSTRAR_DADOS", "Y-0580-00035", "MOSTRAR_DADOS"},
         {"MOSTRAR_DADOS", "S-0419-00012", "MOSTRAR_DADOS"}},
        {Run::Staging,
         {"MOSTRAR_RAZAO", "T068054", "MOSTRAR_RAZAO"},
         {"MOSTRAR_RAZAO", "T068054", "MOSTRAR_RAZAO"}},
        {Run::Staging,
         {"IDENTIFICA_ModFISCAL", "Y-0580-00037", "IDENTIFICA_ModFISCAL"},
         {"IDENTIFICA_ModFISCAL", "S-0419-00035", "IDENTIFICA_ModFISCAL"}},
        {Run::Staging, {"GRAVAR_SPED_FISCAL", "Y-0580-00043", "GRAVAR_SPED_FISCAL"}, {}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0000", "Y-0580-00043", "GRAVAR_SPED_FISCAL_BLOCO0_0000"},
         {}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0001", "Y-0580-00022", "GRAVAR_SPED_FISCAL_BLOCO0_0001"},
         {}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0005", "Y-0580-00043", "GRAVAR_SPED_FISCAL_BLOCO0_0005"},
         {}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0015", "Y-0580-00043", "GRAVAR_SPED_FISCAL_BLOCO0_0015"},
         {}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0100", "Y-0580-00043", "GRAVAR_SPED_FISCAL_BLOCO0_0100"},
         {}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0150", "Y-0580-00048", "GRAVAR_SPED_FISCAL_BLOCO0_0150"},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0150", "S-0419-00048", "GRAVAR_SPED_FISCAL_BLOCO0_0150"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0175", "Y-0580-00048", "GRAVAR_SPED_FISCAL_BLOCO0_0175"},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0175", "S-0419-00048", "GRAVAR_SPED_FISCAL_BLOCO0_0175"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0190", "Y-0580-00048", "GRAVAR_SPED_FISCAL_BLOCO0_0190"},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0190", "S-0419-00048", "GRAVAR_SPED_FISCAL_BLOCO0_0190"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0200", "Y-0580-00018", "GRAVAR_SPED_FISCAL_BLOCO0_0200"},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0200", "S-0419-00018", "GRAVAR_SPED_FISCAL_BLOCO0_0200"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0205", "Y-0580-00043", "GRAVAR_SPED_FISCAL_BLOCO0_0205"},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0205", "S-0419-00043", "GRAVAR_SPED_FISCAL_BLOCO0_0205"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0206", "Y-0580-00043", "GRAVAR_SPED_FISCAL_BLOCO0_0206"},
         {},
         [](GeneratorScreen& s) { show(s.LBLCOMBUSTIVEL); }},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0210", "Y-0580-00043", "GRAVAR_SPED_FISCAL_BLOCO0_0210"},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0210", "S-0419-00043", "GRAVAR_SPED_FISCAL_BLOCO0_0210"}},
        {Run::Staging,
         {},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0300", "S-0419-00018", "GRAVAR_SPED_FISCAL_BLOCO0_0300"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_NATUREZAOP", "Y-0580-00017", "GRAVAR_SPED_FISCAL_NATUREZAOP"},
         {"GRAVAR_SPED_FISCAL_NATUREZAOP", "S-0419-00017", "GRAVAR_SPED_FISCAL_NATUREZAOP"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0450", "Y-0580-00017", "GRAVAR_SPED_FISCAL_BLOCO0_0450"},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0450", "S-0419-00017", "GRAVAR_SPED_FISCAL_BLOCO0_0450"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0460", "Y-0580-00017", "GRAVAR_SPED_FISCAL_BLOCO0_0460"},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0460", "S-0419-00017", "GRAVAR_SPED_FISCAL_BLOCO0_0460"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0500", "Y-0580-00048", "GRAVAR_SPED_FISCAL_BLOCO0_0500"},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0500", "S-0419-00048", "GRAVAR_SPED_FISCAL_BLOCO0_0500"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCO0_0600", "Y-0580-00048", "GRAVAR_SPED_FISCAL_BLOCO0_0600"},
         {"GRAVAR_SPED_FISCAL_BLOCO0_0600", "S-0419-00048", "GRAVAR_SPED_FISCAL_BLOCO0_0600"}},
        {Run::Staging,
         {"GERAR_BLOCOC", "Y-0580-00019", "GERAR_BLOCO_C"},
         {"GERAR_BLOCOC", "S-0419-00019", "GERAR_BLOCO_C"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C100", "Y-0580-00018", "GRAVAR_SPED_FISCAL_BLOCOC_C100"},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C100", "S-0419-00018", "GRAVAR_SPED_FISCAL_BLOCOC_C100"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C101", "Y-0580-00079", "GRAVAR_SPED_FISCAL_BLOCOC_C101"},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C101", "S-0419-00079", "GRAVAR_SPED_FISCAL_BLOCOC_C101"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C105", "Y-0580-00079", "GRAVAR_SPED_FISCAL_BLOCOC_C105"},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C105", "S-0419-00079", "GRAVAR_SPED_FISCAL_BLOCOC_C105"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF", "Y-0580-00067",
          "GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF"},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF", "S-0419-00067",
          "GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C140", "Y-0580-00068", "GRAVAR_SPED_FISCAL_BLOCOC_C140 "},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C140", "S-0419-00068", "GRAVAR_SPED_FISCAL_BLOCOC_C140"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO", "Y-0580-00069",
          "GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO "},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO", "S-0419-00069",
          "GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP", "Y-0580-00070",
          "GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP "},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP", "S-0419-00070",
          "GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL", "Y-0580-00070",
          "GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL"},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL", "S-0419-00070",
          "GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C170", "Y-0580-00018", "GRAVAR_SPED_FISCAL_BLOCOC_C170"},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C170", "S-0419-00018", "GRAVAR_SPED_FISCAL_BLOCOC_C170"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL", "Y-0580-00071",
          "GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL "},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL", "S-0419-00071",
          "GRAVAR_SPED_FISCAL_BLOCOC_C171_ARMZCOMBUSTIVEL"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN", "Y-0580-00072", "GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN"},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN", "S-0419-00072", "GRAVAR_SPED_FISCAL_BLOCOC_C172_ISQN"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_blococ_c173", "Y-0580-00073", "GRAVAR_SPED_FISCAL_blococ_c173"},
         {"GRAVAR_SPED_FISCAL_blococ_c173", "S-0419-00073", "GRAVAR_SPED_FISCAL_blococ_c173"},
         [](GeneratorScreen& s) { show(s.LBLMEDICAMENTO); }},
        {Run::Staging,
         {"GRAVAR_sped_fiscal_blococ_c174", "Y-0580-00075", "GRAVAR_sped_fiscal_blococ_c174"},
         {"GRAVAR_sped_fiscal_blococ_c174", "S-0419-00075", "GRAVAR_sped_fiscal_blococ_c174"},
         [](GeneratorScreen& s) { show(s.LBLARMAS); }},
        {Run::Staging,
         {"GRAVAR_sped_fiscal_blococ_c175", "Y-0580-00075", "GRAVAR_sped_fiscal_blococ_c175"},
         {"GRAVAR_sped_fiscal_blococ_c175", "S-0419-00075", "GRAVAR_sped_fiscal_blococ_c175"},
         [](GeneratorScreen& s) { show(s.LBLVeiculo); }},
        {Run::Staging,
         {"GRAVAR_sped_fiscal_blococ_c176", "Y-0580-00076", "GRAVAR_sped_fiscal_blococ_c176"},
         {"GRAVAR_sped_fiscal_blococ_c176", "S-0419-00076", "GRAVAR_sped_fiscal_blococ_c176"}},
        {Run::Staging,
         {"GRAVAR_sped_fiscal_blococ_c177", "Y-0580-00077", "GRAVAR_sped_fiscal_blococ_c177"},
         {"GRAVAR_sped_fiscal_blococ_c177", "S-0419-00077", "GRAVAR_sped_fiscal_blococ_c177"}},
        {Run::Staging,
         {"GRAVAR_sped_fiscal_blococ_c178", "Y-0580-00078", "GRAVAR_sped_fiscal_blococ_c178"},
         {"GRAVAR_sped_fiscal_blococ_c178", "S-0419-00078", "GRAVAR_sped_fiscal_blococ_c178"}},
        {Run::Staging,
         {"GRAVAR_sped_fiscal_blococ_c179", "Y-0580-00079", "GRAVAR_sped_fiscal_blococ_c179"},
         {"GRAVAR_sped_fiscal_blococ_c179", "S-0419-00079", "GRAVAR_sped_fiscal_blococ_c179"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C190", "Y-0580-00018", "GRAVAR_SPED_FISCAL_BLOCOC_C190"},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C190", "S-0419-00018", "GRAVAR_SPED_FISCAL_BLOCOC_C190"}},
        {Run::Staging,
         {"GRAVAR_sped_fiscal_blococ_c195", "Y-0580-00079", "GRAVAR_sped_fiscal_blococ_c195"},
         {"GRAVAR_sped_fiscal_blococ_c195", "S-0419-00079", "GRAVAR_sped_fiscal_blococ_c195"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_C197", "Y-0580-00079", "GRAVAR_SPED_FISCAL_BLOCOC_C197"},
         {"GRAVAR_SPED_FISCAL_BLOCOC_C197", "S-0419-00079", "GRAVAR_SPED_FISCAL_BLOCOC_C197"}},
        // The installation books model 57: the block D record steps run.
        {Run::Staging, {}, {"GERAR_BLOCOD", "S-0419-00020", "GERAR_BLOCO_D"}},
        {Run::Staging,
         {},
         {"GRAVAR_SPED_FISCAL_BLOCOD_D100", "S-0419-000104", "GRAVAR_SPED_FISCAL_BLOCOD_D100"}},
        {Run::Staging,
         {},
         {"GRAVAR_SPED_FISCAL_BLOCOD_D300_ANALITICO_BTP", "S-0419-000118",
          "GRAVAR_SPED_FISCAL_BLOCOD_D300_ANALITICO_BTP"}},
        {Run::Staging,
         {},
         {"GRAVAR_SPED_FISCAL_BLOCOD_D310_BTP_COMPLTO", "S-0419-000120",
          "GRAVAR_SPED_FISCAL_BLOCOD_D310_BTP_COMPLTO"}},
        {Run::Staging,
         {},
         {"GRAVAR_SPED_FISCAL_BLOCOD_D697_OUF", "S-0419-000141", "GRAVAR_SPED_FISCAL_BLOCOD_D697_OUF"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOE_E100", "Y-0580-00048", "GRAVAR_SPED_FISCAL_BLOCOE_E100"},
         {"GRAVAR_SPED_FISCAL_BLOCOE_E100", "S-0419-00048", "GRAVAR_SPED_FISCAL_BLOCOE_E100"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOE_E110", "Y-0580-00069", "GRAVAR_SPED_FISCAL_BLOCOE_E110"},
         {"GRAVAR_SPED_FISCAL_BLOCOE_E110", "S-0419-00069", "GRAVAR_SPED_FISCAL_BLOCOE_E110"}},
        {Run::Staging, {}, {"GERAR_BLOCOH", "S-0419-00033", "GERAR_BLOCO_H"}},
        // Block G's step records the name of block 9's, and comes first.
        {Run::Staging, {}, {"GERAR_BLOCOG", "S-0419-00042", "GERAR_BLOCO_9"}},
        {Run::Staging,
         {"GERAR_BLOCOK", "Y-0580-00022", "GERAR_BLOCOK"},
         {"GERAR_BLOCOK", "S-0419-00022", "GERAR_BLOCO_K"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOK001", "Y-0580-00022", "GRAVAR_SPED_FISCAL_BLOCOK001"},
         {"GRAVAR_SPED_FISCAL_BLOCOK001", "S-0419-00022", "GRAVAR_SPED_FISCAL_BLOCOK001"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO", "Y-0580-00048", "GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO"},
         {"GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO", "S-0419-00048", "GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO"}},
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE", "Y-0580-00048", "GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE"},
         {}},
        {Run::Staging, {"ESCRITURAR_ESTOQUE_VDA", "Y-0580-00048", "ESCRITURAR_ESTOQUE_VDA"}, {}},
        {Run::Staging, {"ESCRITURAR_ESTOQUE_REPARO", "Y-0580-00048", "ESCRITURAR_ESTOQUE_REPARO"}, {}},
        {Run::Staging, {"ESCRITURAR_ESTOQUE_EMBALAGEM", "Y-0580-00048", "ESCRITURAR_ESTOQUE_EMBALAGEM"}, {}},
        {Run::Staging,
         {"GERAR_BLOCO1", "Y-0580-00146", "GERAR_BLOCO_1"},
         {"GERAR_BLOCO1", "S-0419-00146", "GERAR_BLOCO_1"}},
        {Run::Text,
         {"BTGERARTXT_Click", "Y-0580-00002", "BTGERARTXT_Click"},
         {"BTGERARTXT_Click", "S-0419-00002", "BTGERARTXT_Click"}},
        {Run::Text, {"GRAVAR_SPED_FISCAL", "Y-0580-00043", "GRAVAR_SPED_FISCAL"}, {}},
        {Run::Text,
         {"GERAR_ARQUIVOTXT", "Y-0580-00047", "GERAR_ARQUIVOTXT"},
         {"GERAR_ARQUIVOTXT", "S-0419-00047", "GERAR_ARQUIVOTXT"}},
        {Run::Text,
         {"GERAR_BLOCO_0", "Y-0580-00048", "GERAR_BLOCO_0 "},
         {"GERAR_BLOCO_0", "S-0419-00048", "GERAR_BLOCO_0"}},
        {Run::Text,
         {"GERAR_BLOCO_C", "Y-0580-00048", "GERAR_BLOCO_C"},
         {"GERAR_BLOCO_C", "S-0419-00048", "GERAR_BLOCO_C"}},
        {Run::Text,
         {"GERAR_BLOCO_D", "Y-0580-00049", "GERAR_BLOCO_D"},
         {"GERAR_BLOCO_D", "S-0419-00049", "GERAR_BLOCO_D"}},
        {Run::Text,
         {"GERAR_BLOCO_E", "Y-0580-00050", "GERAR_BLOCO_E"},
         {"GERAR_BLOCO_E", "S-0419-00050", "GERAR_BLOCO_E"}},
        {Run::Text,
         {"GERAR_BLOCO_G", "Y-0580-00051", "GERAR_BLOCO_G"},
         {"GERAR_BLOCO_G", "S-0419-00051", "GERAR_BLOCO_G"}},
        {Run::Text,
         {"GERAR_BLOCO_H", "Y-0580-00051", "GERAR_BLOCO_H"},
         {"GERAR_BLOCO_H", "S-0419-00051", "GERAR_BLOCO_H"}},
        {Run::Text,
         {"GERAR_BLOCO_K", "Y-0580-00052", "GERAR_BLOCO_K"},
         {"GERAR_BLOCO_K", "S-0419-00052", "GERAR_BLOCO_K"}},
        {Run::Text,
         {"GERAR_BLOCO_1", "Y-0580-00053", "GERAR_BLOCO_1"},
         {"GERAR_BLOCO_1", "S-0419-00053", "GERAR_BLOCO_1"}},
        {Run::Text,
         {"GERAR_BLOCO_9", "Y-0580-00053", "GERAR_BLOCO_9"},
         {"GERAR_BLOCO_9", "S-0419-00053", "GERAR_BLOCO_9"}},
        // Model 02 booked: the C300 step runs last in block C.
        {Run::Staging,
         {"GRAVAR_SPED_FISCAL_BLOCOC_c300", "Y-0580-00081", "GRAVAR_SPED_FISCAL_BLOCOC_c300"},
         {"GRAVAR_SPED_FISCAL_BLOCOC_c300", "S-0419-00081", "GRAVAR_SPED_FISCAL_BLOCOC_c300"},
         [](GeneratorScreen&) {
             exec(QStringLiteral("CONFVEL"),
                  QStringLiteral("INSERT INTO confvel_fiscal_escrita_fiscal_modelo "
                                 "(cRSS, mDF) VALUES (1, '02')"));
         }},
    };
    for (const GeneratorProfile* p : {&gerenteSpedFiscalProfile(), &spedFiscalMenuProfile()}) {
        SCOPED_TRACE(p->screenName);
        vel::test::expectEveryRecorded(casesOf(*p, rows));
        // The model 02 row left the model booked.
        exec(QStringLiteral("CONFVEL"),
             QStringLiteral("DELETE FROM confvel_fiscal_escrita_fiscal_modelo WHERE mDF = '02'"));
    }

    const GeneratorProfile& p = spedFiscalMenuProfile();
    // The block E step has no code of its own: the register counts it under the empty code's.
    ASSERT_TRUE(vel::test::runFailing("GERAR_BLOCOE", [&] { click(entered(p), "BtSalvar"); }));
    const std::vector<vel::test::RegisterRow> recorded = vel::test::registerRows();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].code, QStringLiteral("999999"));
    EXPECT_EQ(recorded[0].name, QStringLiteral("GERAR_BLOCOE"));
    // The K200 copy has no handler of its own: its failure is recorded under the block K step's.
    GeneratorProfile failing = p;
    for (RunStep& step : failing.stagingRun)
        for (StepProcedure& proc : step.procedures)
            if (QLatin1String(proc.routine) == QLatin1String("GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE"))
                proc.run = [](RunContext&) { throw std::runtime_error("the stock table is gone"); };
    ASSERT_TRUE(vel::test::runFailing("", [&] { click(entered(failing), "BtSalvar"); }));
    EXPECT_EQ(state().ERRO_CODIGO, QStringLiteral("S-0419-00022"));
    EXPECT_EQ(state().ERRO_ROTINA, QStringLiteral("GERAR_BLOCO_K"));
}

// A chosen stock table lacking a column the copy reads is refused by the entry check, naming the
// table and the column, before anything is emptied; the previous file stays.
TEST_F(GeneratorScreenTest, TheMenusStockTableWithoutAColumnIsRefusedBeforeTheSave) {
    for (const char* column : {"DT_EST", "QTD"}) {
        SCOPED_TRACE(column);
        vel::test::resetGeneratorFixture();
        exec(QStringLiteral("VELDRANO"),
             QStringLiteral("ALTER TABLE estq_2611 DROP COLUMN %1").arg(QLatin1String(column)));
        {
            QFile old(filePath());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("PREVIOUS FILE\r\n");
        }
        GeneratorScreen& s = open(probingProfile(spedFiscalMenuProfile()));
        fillEntries(s);
        choose(s, "CMBARQUIVO", QStringLiteral("estq_2611"));
        click(s, "BtSalvar");
        ASSERT_EQ(interaction().messages.size(), 1u);
        EXPECT_EQ(interaction().messages[0].text,
                  QStringLiteral("A TABELA estq_2611 NÃO TEM A COLUNA %1 - NADA FOI ALTERADO, INFORME AO "
                                 "SUPERVISOR DO SISTEMA")
                      .arg(QLatin1String(column)));
        EXPECT_EQ(probeRows(), 2);
        EXPECT_EQ(headerRows(), 0);
        EXPECT_TRUE(state().ERRO_CODIGO.isEmpty());
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("PREVIOUS FILE\r\n"));
    }
}

}  // namespace
