// The block screens offscreen through their named controls, on the real server: opened from the
// generator's buttons, the bookkept stock of block K with its wait window and extract, the
// stock-movement search and its grids, the registers of block 0 and the inventory of block H.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "blocks_fixture.h"
#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/program_exit.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/screen_host.h"
#include "shell/stand_in_screen.h"
#include "sped/blocks/block_screen.h"
#include "sped/blocks/block_widgets.h"
#include "sped/generator/data/generation_lock.h"
#include "sped/generator/generator_screen.h"
#include "sped/generator/generator_screens.h"
#include "support/golden.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::sped;
using namespace vel::sped::blocks;
using namespace vel::test::blocks;
using vel::test::interaction;
using vel::test::testDb;

namespace {

const QString kNoRows = QStringLiteral("Não ocorreu Seleção de Dados !");

class BlockScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        seedBlocks();
        interaction().reset();
        registerStandInScreens(screens());
        registerGeneratorScreens(screens());
        registerBlockScreens(screens());
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override { open_.clear(); }

    BlockScreen& open(const BlockProfile& p) {
        open_.push_back(std::make_unique<BlockScreen>(p));
        open_.back()->show();
        return *open_.back();
    }
    template <class W = QWidget>
    static W* find(QWidget& s, const char* name) {
        W* w = s.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QWidget& s, const char* name) {
        auto* b = find<QPushButton>(s, name);
        ASSERT_TRUE(b->isVisible()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void choose(QWidget& s, const char* box, const QString& text, int nth = 0) {
        auto* c = find<QComboBox>(s, box);
        int i = -1;
        for (int k = 0; k < c->count() && nth >= 0; ++k)
            if (c->itemText(k) == text && nth-- == 0) i = k;
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static QStringList column(FlexGrid* g, int col) {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r) out << g->textMatrix(r, col);
        return out;
    }
    static QByteArray readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Compares a written file with its golden file (VELDRANO_WRITE_GOLDEN rewrites it).
    static void expectGolden(const QString& path, const char* goldenName) {
        vel::test::expectGolden(readAll(path), QString::fromLatin1(goldenName));
    }
    int noRowsShown() const { return interaction().messageTexts().count(kNoRows); }

    QTemporaryDir folder;
    std::vector<std::unique_ptr<BlockScreen>> open_;
};

TEST_F(BlockScreens, EachOpensFromItsGeneratorButtonWithItsIdentity) {
    GeneratorScreen generator(gerenteSpedFiscalProfile());
    generator.show();
    struct Case {
        const char* button;
        const char* caption;
        const char* tag;
        const char* cfs;
        const char* procedure;
        const char* legend;
    } cases[] = {
        {"BTBLOCOK", "SPED FISCAL-ICMS IPI  - BLOCO K", "BLOCOK SPEDF", "581", "BLOCO K SPED FISCAL",
         "SPED EFD ICMS IPI -BLOCO K"},
        {"BTBLOCO0", "SPED FISCAL-ICMS IPI  - BLOCO 0", "BLOCO0 SPEDF", "397", "BLOCO 0 SPED FISCAL",
         "SPED EFD ICMS IPI -BLOCO 0"},
        {"BTBLOCOH", "SPED FISCAL-ICMS IPI  - BLOCO H", "BLOCOH SPEDF", "578", "BLOCO H SPED FISCAL",
         "SPED EFD ICMS IPI -BLOCO H"},
        {"BTBLOCOE", "SPED FISCAL-ICMS IPI  - BLOCO E", "BLOCOE SPEDF", "402", "BLOCO E SPED FISCAL",
         "SPED EFD ICMS IPI -BLOCO E"},
        {"BTBLOCOG", "SPED FISCAL-ICMS IPI  - BLOCO G", "BLOCOK SPEDG", "406", "BLOCO G SPED FISCAL",
         "SPED EFD ICMS IPI -BLOCO G"},
        {"BTBLOCO1", "SPED FISCAL-ICMS IPI  - BLOCO1", "BLOCO1 SPEDF", "398", "BLOCO 1 SPED FISCAL",
         "SPED EFD ICMS IPI -BLOCO 1"},
        {"BTBLOCO9", "SPED FISCAL-ICMS IPI  - BLOCO K", "BLOCO9 SPEDF", "579", "BLOCO 9 SPED FISCAL",
         "SPED EFD ICMS IPI -BLOCO 9"},
        {"BTBLOCOB", "SPED FISCAL-ICMS IPI  - BLOCO B", "BLOCOK SPEDF", "399", "BLOCO B SPED FISCAL",
         "SPED EFD ICMS IPI -BLOCO B"},
        {"BTBLOCOC", "SPED FISCAL-ICMS IPI  - BLOCO C", "BLOCOK SPEDF", "400", "BLOCO C SPED FISCAL",
         "SPED EFD ICMS IPI -BLOCO C"},
        {"BTBLOCOD", "SPED FISCAL-ICMS IPI  - BLOCO D", "BLOCOK SPEDF", "401", "BLOCO D SPED FISCAL",
         "SPED EFD ICMS IPI -BLOCO D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        interaction().reset();
        click(generator, c.button);
        ASSERT_EQ(interaction().modalWidgets.size(), 1u);
        std::unique_ptr<QWidget> opened(interaction().modalWidgets.back());
        auto* s = dynamic_cast<BlockScreen*>(opened.get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(s->LBLFORMULARIO, QString::fromLatin1(c.tag));
        EXPECT_EQ(state().FORMULARIO_ATUAL, QString::fromLatin1(c.tag));
        EXPECT_EQ(s->LBLCFS, QString::fromLatin1(c.cfs));
        EXPECT_EQ(find<QLabel>(*s, "LBLCFS")->text(), QString::fromLatin1(c.cfs));
        EXPECT_EQ(s->LBLSELECAO, QString::fromLatin1(c.procedure));
        bool legendShown = false;
        for (QLabel* l : s->FRADADOS->findChildren<QLabel*>())
            legendShown = legendShown || l->text() == QString::fromLatin1(c.legend);
        EXPECT_TRUE(legendShown);
        EXPECT_EQ(s->LBLPROCESSO, QStringLiteral("INICIAR"));
        EXPECT_EQ(s->LBLAJUDA, QStringLiteral("SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA"));
        EXPECT_TRUE(s->FRADADOS->isVisibleTo(s));
        EXPECT_FALSE(s->TABGERAL->isVisibleTo(s));
        EXPECT_TRUE(s->BtSair->isVisibleTo(s));
        EXPECT_FALSE(s->BtCancelar->isVisibleTo(s));
        EXPECT_TRUE(interaction().messages.empty());
    }
}

TEST_F(BlockScreens, TheBookkeptStockRebuildsShowsWaitsAndExtracts) {
    BlockScreen& s = open(blockKProfile());
    choose(s, "CMBSEL", QStringLiteral("ESTOQUE ESCRITURADO"));
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("OBTER"));
    EXPECT_EQ(s.TABGERAL->currentIndex(), 6);
    // Two periods share the label 2401: each entry keeps its own period.
    choose(s, "CMBAAMMEstq", QStringLiteral("2401"), 1);
    EXPECT_EQ(s.LBLnAEF, QStringLiteral("2"));
    EXPECT_EQ(s.LBLDT_ES, QStringLiteral("29022024"));
    choose(s, "CMBAAMMEstq", QStringLiteral("2401"), 0);
    EXPECT_EQ(s.LBLnAEF, QStringLiteral("1"));
    auto* tables = find<QComboBox>(s, "CMBARQUIVO");
    ASSERT_EQ(tables->count(), 2);
    EXPECT_EQ(tables->itemText(0), QStringLiteral("estq_2401"));

    // A typed name the period does not list changes nothing.
    run(kVel, "INSERT INTO spedf_blocok_k200 (REG, COD_ITEM) VALUES ('K200', 'BEFORE')");
    choose(s, "CMBARQUIVO", QStringLiteral("estq_2401"));
    tables->setEditText(QStringLiteral("estq_2402"));
    click(s, "BTOBTERESTOQUE");
    EXPECT_EQ(interaction().messageTexts(), QStringList{"FAVOR INFORMAR A ESCRITURAÇÃO"});
    EXPECT_EQ(testDb().query(kVel, "SELECT COD_ITEM FROM spedf_blocok_k200").text(0, "COD_ITEM"), "BEFORE");

    interaction().reset();
    choose(s, "CMBARQUIVO", QStringLiteral("estq_2401"));
    click(s, "BTOBTERESTOQUE");
    // Each showing with its own step, the bar at the share the text names.
    const std::vector<std::pair<QString, int>> waits{
        {"10% - COLETANDO DADOS DO SISTEMA - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K", 10},
        {"40% - INICIO DA GERAÇÃO DO ESTOQUE ESCRITURADO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K", 40},
        {"60% - CARREGANDO A GRID COM OS DADOS - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K", 60},
        {"99% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K", 99}};
    EXPECT_EQ(interaction().waits, waits);
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("GERAR ESTQESCRITURADO"));
    EXPECT_EQ(s.GRIDDADOS->rows(), 4);
    EXPECT_EQ(column(s.GRIDDADOS, 1), (QStringList{"31012024", "31012024", "31012024"}));
    EXPECT_EQ(find<QLabel>(s, "LBLITENSELECIONADOS")->text(), QStringLiteral("Foram Selecionados 3 Items"));
    EXPECT_FALSE(s.BTACAO->isVisibleTo(&s));

    click(s, "BTGERARTXT");
    EXPECT_EQ(s.TXTARQUIVO->text(), QStringLiteral("BLOCOK_K200"));
    // The folder proposed is one of this machine; the root of a drive is refused.
    EXPECT_TRUE(QDir(s.LBLARQUIVO->text()).exists()) << s.LBLARQUIVO->text().toStdString();
    EXPECT_FALSE(QDir(s.LBLARQUIVO->text()).isRoot());
    s.DIRARQUIVOSPED_Change(QDir::rootPath());
    click(s, "BtSalvar_TXT");
    EXPECT_TRUE(interaction().messageTexts().last().startsWith(
        "POR FAVOR SELECIONE O LOCAL DE GRAVAÇÃO DO ARQUIVO-NÃO"));
    s.DIRARQUIVOSPED_Change(folder.path());
    // A name that names a folder too, or that no file system takes, is refused saying why.
    const QString folders = QStringLiteral(
        "O NOME DO ARQUIVO NÃO PODE CONTER \"/\", \"\\\" NEM \"..\": INFORME SOMENTE O NOME, A PASTA É "
        "ESCOLHIDA EM LOCAL DE GRAVAÇÃO");
    const QString tooLong = QStringLiteral(
        "O NOME DO ARQUIVO É LONGO DEMAIS: O SISTEMA DE ARQUIVOS CONTA OS BYTES DO NOME, NÃO AS LETRAS, E "
        "ACEITA NO MÁXIMO 250 BYTES; ESTE NOME TEM 251 BYTES. CADA LETRA SEM ACENTO, NÚMERO OU ESPAÇO OCUPA "
        "1 "
        "BYTE, CADA LETRA ACENTUADA OU Ç 2 E CADA EMOJI OU SÍMBOLO ESPECIAL 3 OU 4");
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral(".."), folders},
        {QStringLiteral("A/B"), folders},
        {QStringLiteral("A\\B"), folders},
        {QStringLiteral("../../etc/passwd"), folders},
        {QString(125, QChar(0x00C7)) + QLatin1Char('A'), tooLong},
    };
    for (const auto& [bad, why] : refused) {
        s.TXTARQUIVO->setText(bad);
        EXPECT_NO_THROW(click(s, "BtSalvar_TXT"));
        EXPECT_EQ(interaction().messageTexts().last(), why) << qPrintable(bad.left(20));
    }
    // The box takes no more than a name may hold: ten thousand characters typed keep 250.
    s.TXTARQUIVO->clear();
    s.TXTARQUIVO->insert(QString(10000, QLatin1Char('K')));
    EXPECT_EQ(s.TXTARQUIVO->text(), QString(250, QLatin1Char('K')));
    s.TXTARQUIVO->setText(QStringLiteral("BLOCOK_K200"));
    click(s, "BtSalvar_TXT");
    EXPECT_EQ(interaction().messageTexts().last(),
              "Arquivo TXT Gerado Com Sucesso !!! em " + folder.path() + " Com o nome de :BLOCOK_K200");
    EXPECT_EQ(readAll(folder.filePath(" BLOCOK_K200.TXT")),
              QByteArray("K200|31012024|A1|10,500|0||\r\nK200|31012024|B2|3,000|1|F9|\r\n"
                         "K200|31012024|C3|1234,250|0||\r\n"));
    QDir(folder.path()).removeRecursively();
}

// The members that are block K under other identities.
struct Member {
    const char* name;
    const BlockProfile& (*profile)();
    bool loadsUnder4416;
    bool loadsUnder262;
    bool showsRows;  // the K200 grid, "Gerar TXT", "&Exportar" and the extract
    // The wait window's showings, each with its own step and the bar at the share its text names; a
    // member that shows no rows loads no grid.
    std::vector<std::pair<QString, int>> waits;
    const char* copyCode;
    const char* copyRoutine;
};

const QString k10 =
    QStringLiteral("10% - COLETANDO DADOS DO SISTEMA - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K");
const QString k40 = QStringLiteral(
    "40% - INICIO DA GERAÇÃO DO ESTOQUE ESCRITURADO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K");
const QString k60 =
    QStringLiteral("60% - CARREGANDO A GRID COM OS DADOS - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K");
const QString k99 =
    QStringLiteral("99% - BLOCO K -GERADO COM SUCESSO - INICIANDO A GERAÇÃO DO ARQUIVO DO BLOCO K");

const std::vector<Member>& members() {
    static const std::vector<Member> m{
        {"E",
         blockEProfile,
         true,
         true,
         true,
         {{k10, 10}, {k40, 40}, {k60, 60}, {k99, 99}},
         "Y-0402-00048",
         "GRAVAR_SPEDF_BLOCOK_K200"},
        {"G",
         blockGProfile,
         true,
         true,
         true,
         {{k10, 10}, {k40, 40}, {k60, 60}, {k99, 99}},
         "Y-0406-00048",
         "GRAVAR_ESTOQUE_ESCRITURADO_K200"},
        {"1",
         block1Profile,
         true,
         false,
         true,
         {{k10, 10}, {k40, 40}, {k60, 60}, {k99, 99}},
         "Y-0398-00048",
         "GRAVAR_ESTOQUE_ESCRITURADO_K200"},
        {"9",
         block9Profile,
         true,
         true,
         true,
         {{k10, 10}, {k40, 40}, {k60, 60}, {k99, 99}},
         "Y-0579-00048",
         "GRAVAR_ESTOQUE_ESCRITURADO_K200"},
        {"B",
         blockBProfile,
         false,
         false,
         false,
         {{k10, 10}, {k40, 40}, {k99, 99}},
         "Y-0399-00048",
         "ESCRITURAR_ESTOQUE_VDA"},
        {"C",
         blockCProfile,
         false,
         false,
         false,
         {{k10, 10}, {k40, 40}, {k99, 99}},
         "Y-0400-00048",
         "ESCRITURAR_ESTOQUE_VDA"},
        {"D",
         blockDProfile,
         false,
         false,
         false,
         {{k10, 10}, {k40, 40}, {k99, 99}},
         "Y-0401-00048",
         "ESCRITURAR_ESTOQUE_VDA"},
    };
    return m;
}

TEST_F(BlockScreens, EachMembersSearchLoadsTheGridsOnlyUnderItsSteps) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        interaction().reset();
        BlockScreen& s = open(m.profile());
        EXPECT_EQ(s.CMBSEL->count(), m.loadsUnder262 ? 3 : 2);
        EXPECT_EQ(s.GRIDDADOS != nullptr, m.showsRows);
        for (const auto& [step, loads] : {std::pair{"PESQUISAR MOVIMENTACAO", m.loadsUnder4416},
                                          std::pair{"CONSULTAR MOVIMENTACAO", m.loadsUnder262}}) {
            SCOPED_TRACE(step);
            if (s.CMBSEL->findText(QString::fromLatin1(step)) < 0) continue;
            choose(s, "CMBSEL", QString::fromLatin1(step));
            EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INFORMAR"));
            if (s.GRIDDADOS) s.GRIDDADOS->setRows(1);
            choose(s, "CMBAAMM", QStringLiteral("2401"), 0);
            click(s, "BTPESQUISAR");
            EXPECT_EQ(s.GRIDDADOS && s.GRIDDADOS->rows() > 1, loads);
            EXPECT_EQ(s.BTEXCEL->isVisibleTo(&s), loads);
            EXPECT_TRUE(interaction().messages.empty());
        }
    }
}

// The step that consults the movements, chosen first, opens the search panel and stays in the box,
// and its search loads the grids, as the searching step's does.
TEST_F(BlockScreens, TheConsultingStepChosenFirstOpensTheSearch) {
    for (const Member& m : members()) {
        if (!m.loadsUnder262) continue;
        SCOPED_TRACE(m.name);
        interaction().reset();
        BlockScreen& s = open(m.profile());
        choose(s, "CMBSEL", QStringLiteral("CONSULTAR MOVIMENTACAO"));
        EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INFORMAR"));
        EXPECT_EQ(s.CMBSEL->currentText(), QStringLiteral("CONSULTAR MOVIMENTACAO"));
        EXPECT_TRUE(s.TABGERAL->isVisibleTo(&s));
        EXPECT_EQ(s.TABGERAL->currentIndex(), 0);
        choose(s, "CMBAAMM", QStringLiteral("2401"), 0);
        click(s, "BTPESQUISAR");
        EXPECT_GT(s.GRIDDADOS->rows(), 1);
        EXPECT_TRUE(interaction().messages.empty());
    }
}

TEST_F(BlockScreens, EachMemberRebuildsByItsMethodWithTheSourceRowsDates) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        interaction().reset();
        run(kVel, "DELETE FROM spedf_blocok_k200");
        BlockScreen& s = open(m.profile());
        choose(s, "CMBSEL", QStringLiteral("ESTOQUE ESCRITURADO"));
        EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("OBTER"));
        auto* methods = find<QComboBox>(s, "CMBOBTER");
        EXPECT_EQ(methods->count(), 3);  // live methods only
        // A period before a method: the message, the period kept, no table offered.
        choose(s, "CMBAAMMEstq", QStringLiteral("2404"));
        EXPECT_EQ(interaction().messageTexts(),
                  QStringList{"SELECIONE A OPÇÃO DE LANÇAMENTO ,ANTES DE INFORMAR O PERIODO DE APURAÇÃO"});
        EXPECT_EQ(s.LBLnAEF, QStringLiteral("4"));
        EXPECT_EQ(find<QComboBox>(s, "CMBARQUIVO")->count(), 0);
        // Typed text selects no method; a method with Null fields keeps the previous ones.
        methods->setEditText(QStringLiteral("COPIAR TABELA"));
        EXPECT_TRUE(s.LBLpOEScrit.isEmpty());
        choose(s, "CMBOBTER", QStringLiteral("COPIAR TABELA"));
        EXPECT_EQ(s.LBLpOEScrit, QStringLiteral("1"));
        EXPECT_EQ(find<QLabel>(s, "LBLDETALHE_PSE")->text(), QStringLiteral("COPIA A TABELA DO PERIODO"));
        choose(s, "CMBOBTER", QStringLiteral("SEM CODIGO"));
        EXPECT_EQ(s.LBLpOEScrit, QStringLiteral("1"));
        EXPECT_EQ(find<QLabel>(s, "LBLDETALHE_PSE")->text(), QStringLiteral("COPIA A TABELA DO PERIODO"));

        interaction().reset();
        choose(s, "CMBAAMMEstq", QStringLiteral("2404"));
        EXPECT_EQ(find<QComboBox>(s, "CMBARQUIVO")->count(), 3);
        choose(s, "CMBARQUIVO", QStringLiteral("estq_e2404"));
        click(s, "BTOBTERESTOQUE");
        EXPECT_EQ(interaction().waits, m.waits);
        const db::RecordSet k200 =
            testDb().query(kVel, "SELECT COD_ITEM, DT_EST FROM spedf_blocok_k200 ORDER BY idK200");
        ASSERT_EQ(k200.size(), 2);
        EXPECT_EQ(k200.text(0, "DT_EST"), QStringLiteral("31012024"));
        EXPECT_TRUE(k200.isNull(1, "DT_EST"));
        EXPECT_FALSE(s.BTACAO->isVisibleTo(&s));
        EXPECT_EQ(s.BTGERARTXT->isVisibleTo(&s), m.showsRows);
        EXPECT_EQ(s.BTEXCEL->isVisibleTo(&s), m.showsRows);
        EXPECT_FALSE(s.FRATXT->isVisibleTo(&s));
        if (m.showsRows) {
            EXPECT_EQ(column(s.GRIDDADOS, 1), (QStringList{"31012024", ""}));
        }

        // Another method: the button shows the first showing only and changes nothing.
        choose(s, "CMBOBTER", QStringLiteral("COPIAR TABELA"));
        choose(s, "CMBARQUIVO", QStringLiteral("estq_t2404"));
        choose(s, "CMBOBTER", QStringLiteral("INFORMADO"));
        EXPECT_EQ(s.LBLpOEScrit, QStringLiteral("2"));
        interaction().reset();
        click(s, "BTOBTERESTOQUE");
        EXPECT_EQ(interaction().waits.size(), 1u);
        EXPECT_EQ(testDb()
                      .query(kVel, "SELECT COD_ITEM FROM spedf_blocok_k200 ORDER BY idK200")
                      .text(0, "COD_ITEM"),
                  QStringLiteral("A1"));
        // A table the period does not list is refused before anything is emptied.
        choose(s, "CMBOBTER", QStringLiteral("COPIAR TABELA"));
        choose(s, "CMBARQUIVO", QStringLiteral("estq_t2404"));
        find<QComboBox>(s, "CMBARQUIVO")->setEditText(QStringLiteral("estq_2401"));
        interaction().reset();
        click(s, "BTOBTERESTOQUE");
        EXPECT_EQ(interaction().messageTexts(), QStringList{"FAVOR INFORMAR A ESCRITURAÇÃO"});
        EXPECT_EQ(testDb().query(kVel, "SELECT COUNT(*) AS n FROM spedf_blocok_k200").integer(0, "n"), 2);

        if (!m.showsRows) continue;
        // The extract writes the grid's rows, also after the method was changed.
        choose(s, "CMBOBTER", QStringLiteral("INFORMADO"));
        s.TXTARQUIVO->setText(QStringLiteral("K200_") + QString::fromLatin1(m.name));
        click(s, "BTGERARTXT");
        EXPECT_EQ(s.TXTARQUIVO->text(), QStringLiteral("K200_") + QString::fromLatin1(m.name));
        s.DIRARQUIVOSPED_Change(folder.path());
        click(s, "BtSalvar_TXT");
        expectGolden(folder.filePath(QStringLiteral(" K200_") + QString::fromLatin1(m.name) + ".TXT"),
                     "blocks_k200_source_dates.txt");
        // Under the copying method "Gerar TXT" proposes the members' own name.
        choose(s, "CMBOBTER", QStringLiteral("COPIAR TABELA"));
        s.TXTARQUIVO->clear();
        s.BTGERARTXT->click();
        EXPECT_EQ(s.TXTARQUIVO->text(), QStringLiteral("BLOCOK_0200"));
    }
}

// The entry, exit and transfer frames carry their totals captions; the help button its tooltip.
TEST_F(BlockScreens, TheItemFramesShowTheirTotalsCaptions) {
    for (const BlockProfile& (*profile)() : {blockKProfile, blockEProfile, block9Profile}) {
        BlockScreen& s = open(profile());
        SCOPED_TRACE(profile().screenName);
        for (const char* frame : {"FRAENTRADA", "FRASAIDA", "FRATRANSF"}) {
            QStringList captions;
            for (QLabel* l : find<QWidget>(s, frame)->findChildren<QLabel*>()) captions << l->text();
            EXPECT_TRUE(captions.contains(QStringLiteral("TOTAL ITENS"))) << frame;
            EXPECT_TRUE(captions.contains(QStringLiteral("TOTAL VALOR CONTABIL"))) << frame;
        }
        EXPECT_EQ(s.BTAJUDA->toolTip(), QStringLiteral("PERMITI ACESSO A AJUDA DO SISTEMA"));
    }
}

// Blocks K and 1 total each item frame: its rows and the accounting value of their items' book
// lines (a line no longer live counts nothing); the other members leave the totals blank.
TEST_F(BlockScreens, TheItemFramesTotalTheirRowsAndBookValueWhereTheMemberTotals) {
    testDb().truncate(kVel, {"fiscal_arqsf_relnota"});
    run(kVel, "UPDATE fiscal_arqsf_mvestq_arqpedido SET IDpRNF = CODPROD");
    run(kVel,
        "INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, IDpRnf, vCONTABIL, SIT_REG) VALUES (10, 1, 1000.50, "
        "'E'), "
        "(10, 2, 234.25, 'E'), (11, 2, 99, 'X')");
    struct Case {
        const char* name;
        const BlockProfile& (*profile)();
        const char* step;
        bool totals;
    } cases[] = {{"K", blockKProfile, "PESQUISAR MOVIMENTACAO", true},
                 {"E", blockEProfile, "CONSULTAR MOVIMENTACAO", false},
                 {"G", blockGProfile, "CONSULTAR MOVIMENTACAO", false},
                 {"1", block1Profile, "PESQUISAR MOVIMENTACAO", true},
                 {"9", block9Profile, "PESQUISAR MOVIMENTACAO", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockScreen& s = open(c.profile());
        choose(s, "CMBSEL", QString::fromLatin1(c.step));
        choose(s, "CMBAAMM", QStringLiteral("2401"), 0);
        click(s, "BTPESQUISAR");
        // Each frame its own kind: the entry movement 1 (three items, of lines 1, 2 and 77:
        // 1000,50 + 234,25), the exit movement 2 (one, of line 2), the transfer movement 3 (none, a
        // row); movement 6 is of a kind none of them holds.
        const struct {
            const char* count;
            const char* value;
            const char* rows;
            const char* total;
        } frames[] = {{"LBLTOTITENENTROU", "LBLvCONTABIL_ENTROU", "3", "1.234,75"},
                      {"LBLTOTESTQSAIU", "LBLvContabilSAIU", "1", "234,25"},
                      {"LBLTOTESTQTRANSF", "LBLvContabilTransf", "1", "0,00"}};
        for (const auto& f : frames) {
            EXPECT_EQ(find<QLabel>(s, f.count)->text(), c.totals ? QString::fromLatin1(f.rows) : QString())
                << f.count;
            EXPECT_EQ(find<QLabel>(s, f.value)->text(), c.totals ? QString::fromLatin1(f.total) : QString())
                << f.value;
        }
        // The list keeps its own count: four movements.
        EXPECT_EQ(find<QLabel>(s, "LBLITENSELECIONADOS")->text(),
                  QStringLiteral("Foram Selecionados 4 Items"));
        interaction().reset();
    }
}

// A changed filter hides the list and the entry tabs on every member; blocks G and 1 hide the
// exit and transfer tabs too, the others leave them as the last search showed them. B, C and D
// search without grids: no result tab ever shows.
TEST_F(BlockScreens, AChangedFilterHidesTheResultTabsOfEachMember) {
    struct Case {
        const char* name;
        const BlockProfile& (*profile)();
        const char* step;
        bool grids;
        bool exitAndTransferStay;
    } cases[] = {{"K", blockKProfile, "PESQUISAR MOVIMENTACAO", true, true},
                 {"E", blockEProfile, "CONSULTAR MOVIMENTACAO", true, true},
                 {"G", blockGProfile, "CONSULTAR MOVIMENTACAO", true, false},
                 {"1", block1Profile, "PESQUISAR MOVIMENTACAO", true, false},
                 {"9", block9Profile, "PESQUISAR MOVIMENTACAO", true, true},
                 {"B", blockBProfile, "PESQUISAR MOVIMENTACAO", false, false},
                 {"C", blockCProfile, "PESQUISAR MOVIMENTACAO", false, false},
                 {"D", blockDProfile, "PESQUISAR MOVIMENTACAO", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockScreen& s = open(c.profile());
        const auto shown = [&](const char* tab) {
            for (int i = 0; i < s.TABGERAL->count(); ++i)
                if (s.TABGERAL->tabText(i) == QLatin1String(tab)) return s.TABGERAL->isTabVisible(i);
            ADD_FAILURE() << tab;
            return false;
        };
        choose(s, "CMBSEL", QString::fromLatin1(c.step));
        choose(s, "CMBAAMM", QStringLiteral("2401"), 0);
        click(s, "BTPESQUISAR");
        for (const char* tab : {"BLOCO K200", "Entrada Estoque", "Saida Estoque", "Transferencia"})
            EXPECT_EQ(shown(tab), c.grids) << tab;
        choose(s, "CMBAAMM", QStringLiteral("2401"), 1);
        EXPECT_FALSE(shown("BLOCO K200"));
        EXPECT_FALSE(shown("Entrada Estoque"));
        EXPECT_EQ(shown("Saida Estoque"), c.exitAndTransferStay);
        EXPECT_EQ(shown("Transferencia"), c.exitAndTransferStay);
        EXPECT_TRUE(s.BTPESQUISAR->isVisibleTo(&s));
        EXPECT_FALSE(s.BTEXCEL->isVisibleTo(&s));
        interaction().reset();
    }
}

TEST_F(BlockScreens, AListedStockTableMissingOnTheServerEndsWithTheMembersCopyCode) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        run(kVel, "DELETE FROM spedf_blocok_k200");
        run(kVel, "INSERT INTO spedf_blocok_k200 (REG, COD_ITEM) VALUES ('K200', 'BEFORE')");
        BlockScreen& s = open(m.profile());
        choose(s, "CMBSEL", QStringLiteral("ESTOQUE ESCRITURADO"));
        choose(s, "CMBOBTER", QStringLiteral("COPIAR TABELA"));
        choose(s, "CMBAAMMEstq", QStringLiteral("2404"));
        choose(s, "CMBARQUIVO", QStringLiteral("estq_gone"));
        EXPECT_THROW(QTest::mouseClick(s.BTACAO, Qt::LeftButton), ProgramEnded);
        EXPECT_EQ(state().ERRO_CODIGO, QString::fromLatin1(m.copyCode));
        EXPECT_EQ(state().ERRO_ROTINA, QString::fromLatin1(m.copyRoutine));
        EXPECT_EQ(testDb().query(kVel, "SELECT COD_ITEM FROM spedf_blocok_k200").text(0, "COD_ITEM"),
                  QStringLiteral("BEFORE"));
    }
}

// A listed table that lacks a column the copy reads: every screen that copies a listed stock or
// inventory table refuses, naming the table and the column, before anything is emptied, and the
// program goes on.
TEST_F(BlockScreens, AListedTableLackingAColumnIsRefusedBeforeAnythingIsEmptied) {
    run(kVel, "DROP TABLE IF EXISTS estq_semqtd, ivt_semqtd");
    run(kVel,
        "CREATE TABLE estq_semqtd (id INT AUTO_INCREMENT PRIMARY KEY, DT_EST DATE, COD_ITEM VARCHAR(60), "
        "IND_EST VARCHAR(1), COD_PART VARCHAR(60), SIT_REG CHAR(1))");
    run(kVel, "INSERT INTO estq_semqtd (COD_ITEM, SIT_REG) VALUES ('A1', 'E')");
    run(kVel,
        "INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR, SIT_REG) VALUES (4, 'estq_semqtd', "
        "'E')");
    run(kVel,
        "CREATE TABLE ivt_semqtd (id INT AUTO_INCREMENT PRIMARY KEY, REG VARCHAR(4), COD_ITEM VARCHAR(60), "
        "UNID VARCHAR(6), VL_UNIT DECIMAL(19,6), VL_ITEM DECIMAL(19,2), IND_PROP CHAR(1), COD_PART "
        "VARCHAR(60), "
        "TXT_COMPL VARCHAR(200), COD_CTA VARCHAR(60), VL_ITEM_IR DECIMAL(19,2), SIT_REG CHAR(1))");
    run(kVel,
        "INSERT INTO fiscal_arqsf_arqivtario (ANO, MES, NOMETAB_IVTARIO, SIT_REG) VALUES ('23', '12', "
        "'ivt_semqtd', 'E')");
    const QString stock = QStringLiteral(
        "A TABELA estq_semqtd NÃO TEM A COLUNA QTD - NADA FOI ALTERADO, INFORME AO SUPERVISOR DO SISTEMA");
    const QString inventory = QStringLiteral(
        "A TABELA ivt_semqtd NÃO TEM A COLUNA QTD - NADA FOI ALTERADO, INFORME AO SUPERVISOR DO SISTEMA");
    const auto stockCopy = [&](BlockScreen& s, bool methods) {
        choose(s, "CMBSEL", QStringLiteral("ESTOQUE ESCRITURADO"));
        if (methods) choose(s, "CMBOBTER", QStringLiteral("COPIAR TABELA"));
        choose(s, "CMBAAMMEstq", QStringLiteral("2404"));
        choose(s, "CMBARQUIVO", QStringLiteral("estq_semqtd"));
        interaction().reset();
        click(s, "BTOBTERESTOQUE");
    };
    struct Case {
        const char* screen;
        const BlockProfile& (*profile)();
        std::function<void(BlockScreen&)> copy;
        QString refusal;
    } cases[] = {
        {"K", blockKProfile, [&](BlockScreen& s) { stockCopy(s, false); }, stock},
        {"E", blockEProfile, [&](BlockScreen& s) { stockCopy(s, true); }, stock},
        {"G", blockGProfile, [&](BlockScreen& s) { stockCopy(s, true); }, stock},
        {"1", block1Profile, [&](BlockScreen& s) { stockCopy(s, true); }, stock},
        {"9", block9Profile, [&](BlockScreen& s) { stockCopy(s, true); }, stock},
        {"B", blockBProfile, [&](BlockScreen& s) { stockCopy(s, true); }, stock},
        {"C", blockCProfile, [&](BlockScreen& s) { stockCopy(s, true); }, stock},
        {"D", blockDProfile, [&](BlockScreen& s) { stockCopy(s, true); }, stock},
        {"H", blockHProfile,
         [&](BlockScreen& s) {
             choose(s, "CMBSEL", QStringLiteral("INVENTARIO"));
             choose(s, "CMBANO", QStringLiteral("2023"));
             choose(s, "CMBARQUIVO", QStringLiteral("ivt_semqtd"));
             choose(s, "CMBMOTIVO_INVENTARIO", QStringLiteral("01-No Final do Periodo"));
             find<QLineEdit>(s, "MSKDT_IVTARIO")->setText(QStringLiteral("31/12/2023"));
             interaction().reset();
             click(s, "BTIVTARIO");
         },
         inventory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        run(kVel, "DELETE FROM spedf_blocok_k200");
        run(kVel, "INSERT INTO spedf_blocok_k200 (REG, COD_ITEM) VALUES ('K200', 'BEFORE')");
        run(kSped, "DELETE FROM sped_fiscal_blocoh_h005");
        run(kSped, "INSERT INTO sped_fiscal_blocoh_h005 (REG, MOT_INV) VALUES ('H005', 'BEFORE')");
        BlockScreen& s = open(c.profile());
        EXPECT_NO_THROW(c.copy(s));
        EXPECT_EQ(interaction().messageTexts(), QStringList{c.refusal});
        EXPECT_EQ(testDb().query(kVel, "SELECT COD_ITEM FROM spedf_blocok_k200").text(0, "COD_ITEM"),
                  QStringLiteral("BEFORE"));
        EXPECT_EQ(testDb().query(kSped, "SELECT MOT_INV FROM sped_fiscal_blocoh_h005").text(0, "MOT_INV"),
                  QStringLiteral("BEFORE"));
    }
    run(kVel, "DROP TABLE estq_semqtd, ivt_semqtd");
}

TEST_F(BlockScreens, TheSearchFillsTheGridsByTheKindChosen) {
    BlockScreen& s = open(blockKProfile());
    choose(s, "CMBSEL", QStringLiteral("PESQUISAR MOVIMENTACAO"));
    EXPECT_EQ(s.TABGERAL->currentIndex(), 0);
    EXPECT_FALSE(s.BTPESQUISAR->isVisibleTo(&s));
    choose(s, "CMBAAMM", QStringLiteral("2401"), 0);
    click(s, "BTPESQUISAR");
    EXPECT_EQ(column(s.GRIDDADOS, 0), (QStringList{"6", "1", "2", "3"}));
    EXPECT_EQ(column(s.GRIDDADOS, 3), (QStringList{"000000008", "000001234", "000000099", ""}));
    EXPECT_EQ(s.GRIDDADOS->textMatrix(3, 2), QStringLiteral("NÃO LOCALIZADO NO CADASTRO DE RAZAO"));
    EXPECT_EQ(s.GRIDDADOS->textMatrix(2, 4), QStringLiteral("15/01/2024"));
    EXPECT_EQ(s.GRIDDADOS->textMatrix(2, 6), QStringLiteral("2401"));
    // No kind: each grid takes the items of its own kind, the entry's three, the exit's one and the
    // transfer without items; the movement of a kind no grid holds is in the list only. The list
    // keeps its own count, each grid has its own.
    EXPECT_EQ(column(find<FlexGrid>(s, "GRIDENTRADA"), 0), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(column(find<FlexGrid>(s, "GRIDSAIDA"), 0), QStringList{"2"});
    EXPECT_EQ(column(find<FlexGrid>(s, "GRIDTRANSFERENCIA"), 0), QStringList{"3"});
    EXPECT_EQ(find<FlexGrid>(s, "GRIDENTRADA")->textMatrix(1, 9), QStringLiteral("PARAFUSO"));
    // Quantities as the workstation writes numbers.
    EXPECT_EQ(column(find<FlexGrid>(s, "GRIDENTRADA"), 10), (QStringList{"5", "2,5", "1"}));
    EXPECT_EQ(find<FlexGrid>(s, "GRIDSAIDA")->textMatrix(1, 10), QStringLiteral("3"));
    EXPECT_EQ(find<QLabel>(s, "LBLITENSELECIONADOS")->text(), QStringLiteral("Foram Selecionados 4 Items"));
    EXPECT_EQ(find<QLabel>(s, "LBLTOTITENENTROU")->text(), QStringLiteral("3"));
    EXPECT_EQ(find<QLabel>(s, "LBLTOTESTQSAIU")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLabel>(s, "LBLTOTESTQTRANSF")->text(), QStringLiteral("1"));
    EXPECT_EQ(s.TABGERAL->tabText(s.TABGERAL->currentIndex()), QStringLiteral("Transferencia"));
    EXPECT_EQ(noRowsShown(), 0);

    // The product look-up: typed in lower case, found by code; a comma never reaches the box.
    QTest::keyClicks(find<QLineEdit>(s, "TXTCODPECA"), QStringLiteral("p,1"));
    EXPECT_EQ(find<QLineEdit>(s, "TXTCODPECA")->text(), QStringLiteral("P1"));
    QTest::keyClick(find<QLineEdit>(s, "TXTCODPECA"), Qt::Key_Return);
    EXPECT_EQ(find<QLabel>(s, "LBLPRODUTO")->text(), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(s.LBLCODPROD, QStringLiteral("1"));
    EXPECT_FALSE(find<QWidget>(s, "FRAPRODUTO_SELECIONADO")->isHidden());
    EXPECT_TRUE(find<QWidget>(s, "FRAPRODUTO")->isHidden());
    // The chosen product narrows the search: cleared, it filters nothing.
    find<QPushButton>(s, "BTAPAGADOR")->click();

    const auto tabShown = [&](const char* frame) {
        const int i = s.TABGERAL->indexOf(find<QWidget>(s, frame)->parentWidget());
        return i >= 0 && s.TABGERAL->isTabVisible(i);
    };
    // Kind 3 (transfer): the list and the transfer grid; the others show no rows of the search before.
    choose(s, "CMBMOVIMENTACAO_ESTQ", QStringLiteral("TRANSFERENCIA"));
    EXPECT_EQ(s.LBLMvEstq, QStringLiteral("3"));
    click(s, "BTPESQUISAR");
    EXPECT_EQ(column(find<FlexGrid>(s, "GRIDTRANSFERENCIA"), 0), QStringList{"3"});
    EXPECT_TRUE(tabShown("FRATRANSF"));
    EXPECT_FALSE(tabShown("FRAENTRADA"));
    EXPECT_FALSE(tabShown("FRASAIDA"));

    // Kind 2 (exit): its own grid.
    choose(s, "CMBMOVIMENTACAO_ESTQ", QStringLiteral("SAIDA"));
    click(s, "BTPESQUISAR");
    EXPECT_EQ(column(find<FlexGrid>(s, "GRIDSAIDA"), 0), QStringList{"2"});
    EXPECT_TRUE(tabShown("FRASAIDA"));
    EXPECT_FALSE(tabShown("FRATRANSF"));

    // The other period has no transfer: the message once.
    choose(s, "CMBMOVIMENTACAO_ESTQ", QStringLiteral("TRANSFERENCIA"));
    choose(s, "CMBAAMM", QStringLiteral("2401"), 1);
    click(s, "BTPESQUISAR");
    EXPECT_EQ(column(s.GRIDDADOS, 0), QStringList{"4"});
    EXPECT_EQ(noRowsShown(), 1);

    // No kind and nothing found: the message once for the list and once for the item grids.
    QTest::mouseClick(find<QLabel>(s, "LBLMMVESTQ"), Qt::LeftButton);
    EXPECT_TRUE(s.LBLMvEstq.isEmpty());
    EXPECT_FALSE(find<QComboBox>(s, "CMBTIPO_MOVE")->isVisibleTo(&s));
    choose(s, "CMBDATA", QStringLiteral("DIA/MES/ANO"));
    find<QLineEdit>(s, "MSKDATA")->setText(QStringLiteral("01/01/2020"));
    click(s, "BTPESQUISAR");
    EXPECT_EQ(noRowsShown(), 3);
    for (const char* g : {"GRIDENTRADA", "GRIDSAIDA", "GRIDTRANSFERENCIA"})
        EXPECT_EQ(find<FlexGrid>(s, g)->rows(), 1) << g;
    EXPECT_FALSE(s.BTEXCEL->isVisibleTo(&s));
}

// The search filters by what its boxes show: a launch kind or a product chosen narrows the list,
// and a kind chosen anew, a period chosen on the rebuild tab and "&Cancelar" leave no code of an
// emptied or other box behind.
TEST_F(BlockScreens, TheSearchFiltersByWhatItsBoxesShow) {
    run(kVel, "UPDATE FISCAL_ARQLF SET TLDF = 1 WHERE NR_FISCAL = 11");
    BlockScreen& s = open(blockKProfile());
    const auto search = [&] {
        QTest::mouseClick(find<QLabel>(s, "LBLMNRFISCAL"), Qt::LeftButton);
        click(s, "BTPESQUISAR");
        return column(s.GRIDDADOS, 0);
    };
    choose(s, "CMBSEL", QStringLiteral("PESQUISAR MOVIMENTACAO"));
    choose(s, "CMBAAMM", QStringLiteral("2401"), 0);
    choose(s, "CMBMOVIMENTACAO_ESTQ", QStringLiteral("ENTRADA"));
    choose(s, "CMBTIPO_MOVE", QStringLiteral("COMPRA"));
    EXPECT_EQ(search(), QStringList{"1"});
    // Another kind empties the type box: the type chosen before filters no more.
    choose(s, "CMBMOVIMENTACAO_ESTQ", QStringLiteral("SAIDA"));
    EXPECT_EQ(search(), (QStringList{"6", "1", "2", "3"}));
    choose(s, "CMBLDF", QStringLiteral("ENTRADA"));
    EXPECT_EQ(search(), QStringList{"2"});
    QTest::mouseClick(find<QLabel>(s, "LBLMTLDF"), Qt::LeftButton);
    s.search->TXTNR_FISCAL->setText(QStringLiteral("12"));
    click(s, "BTPESQUISAR");
    EXPECT_EQ(column(s.GRIDDADOS, 0), QStringList{"3"});
    s.search->TXTNR_FISCAL->setText(QStringLiteral("1 OR 1"));
    interaction().reset();
    click(s, "BTPESQUISAR");
    EXPECT_EQ(interaction().messageTexts(), QStringList{"O NUMERO FISCAL DEVE CONTER SOMENTE NUMEROS"});
    QTest::keyClicks(find<QLineEdit>(s, "TXTCODPECA"), QStringLiteral("P2"));
    QTest::keyClick(find<QLineEdit>(s, "TXTCODPECA"), Qt::Key_Return);
    EXPECT_EQ(s.LBLCODPROD, QStringLiteral("2"));
    EXPECT_EQ(search(), (QStringList{"1", "2"}));
    find<QPushButton>(s, "BTAPAGADOR")->click();

    // The rebuild tab's period is its own: the search still reads the period its box shows.
    choose(s, "CMBSEL", QStringLiteral("ESTOQUE ESCRITURADO"));
    choose(s, "CMBAAMMEstq", QStringLiteral("2404"));
    EXPECT_EQ(s.LBLnAEF, QStringLiteral("4"));
    choose(s, "CMBSEL", QStringLiteral("PESQUISAR MOVIMENTACAO"));
    EXPECT_EQ(s.search->CMBAAMM->currentText(), QStringLiteral("2401"));
    EXPECT_EQ(search(), (QStringList{"6", "1", "2", "3"}));

    // "&Cancelar" empties the boxes, and with them every filter.
    click(s, "BtCancelar");
    choose(s, "CMBSEL", QStringLiteral("PESQUISAR MOVIMENTACAO"));
    EXPECT_EQ(search(), (QStringList{"6", "1", "2", "3", "4"}));
}

TEST_F(BlockScreens, Block0ListsRegisters0200And0400) {
    BlockScreen& s = open(block0Profile());
    choose(s, "CMBSEL", QStringLiteral("OBTER 0200"));
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("OBTER"));
    choose(s, "CMBAAMMEstq", QStringLiteral("2401"), 0);
    click(s, "BTPESQUISAR");
    EXPECT_EQ(s.GRIDDADOS->cols(), 13);
    EXPECT_EQ(column(s.GRIDDADOS, 1), (QStringList{"", "P1", "P2"}));
    EXPECT_EQ(column(s.GRIDDADOS, 3), (QStringList{"SEM GTIN", "SEM GTIN", "7891234567895"}));
    EXPECT_EQ(column(s.GRIDDADOS, 11), (QStringList{"", "18", "12"}));
    EXPECT_EQ(find<QLabel>(s, "LBLITENSELECIONADOS")->text(), QStringLiteral("Foram Selecionados 3 Items"));
    click(s, "BTGERARTXT");
    EXPECT_EQ(s.TXTARQUIVO->text(), QStringLiteral("BLOCO0_0200"));
    s.DIRARQUIVOSPED_Change(folder.path());
    // The file of an earlier extract under that name is replaced.
    {
        QFile earlier(folder.filePath(" BLOCO0_0200.TXT"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("0200|ANTERIOR|\r\n0200|ANTERIOR|\r\n0200|ANTERIOR|\r\n0200|ANTERIOR|\r\n");
    }
    interaction().reset();
    click(s, "BtSalvar_TXT");
    EXPECT_EQ(interaction().messageTexts(),
              QStringList{QStringLiteral("Arquivo TXT Gerado Com Sucesso !!! em ") + folder.path() +
                          QStringLiteral(" Com o nome de :BLOCO0_0200")});
    EXPECT_EQ(readAll(folder.filePath(" BLOCO0_0200.TXT")),
              // The row of the documents without items is written like any other.
              QByteArray("0200|||SEM GTIN|||||||||\r\n"
                         "0200|P1|PARAFUSO|SEM GTIN||UN|00|73181500||73||18,00|\r\n"
                         "0200|P2|PORCA|7891234567895|OLD1|UN|00|73181600|01|||12,00|\r\n"));

    // The result's tab names its register. "&Exportar" hands the grid over once, titled as the
    // block K screen titles it, in a file named after block 0's register.
    EXPECT_EQ(s.TABGERAL->tabText(s.TABGERAL->currentIndex()), QStringLiteral("Bloco 0200"));
    click(s, "BTEXCEL");
    ASSERT_EQ(interaction().opened.size(), 1u);
    EXPECT_EQ(QFileInfo(interaction().opened[0]).fileName(), QStringLiteral("BLOCO0_0200.xlsx"));
    EXPECT_FALSE(s.BTEXCEL->isVisibleTo(&s));

    // An empty bar code that is not Null stays empty, in the grid and in the line; only Null says
    // "SEM GTIN".
    run(kVel, "UPDATE fiscal_arqlf_relnota SET cEANTrib = '' WHERE NR_FISCAL = 10 AND ITEM = 2");
    click(s, "BTPESQUISAR");
    EXPECT_EQ(column(s.GRIDDADOS, 3), (QStringList{"SEM GTIN", "SEM GTIN", ""}));
    click(s, "BTGERARTXT");
    s.TXTARQUIVO->setText(QStringLiteral("BLOCO0_SEMBARRA"));
    s.DIRARQUIVOSPED_Change(folder.path());
    click(s, "BtSalvar_TXT");
    EXPECT_EQ(readAll(folder.filePath(" BLOCO0_SEMBARRA.TXT")),
              QByteArray("0200|||SEM GTIN|||||||||\r\n"
                         "0200|P1|PARAFUSO|SEM GTIN||UN|00|73181500||73||18,00|\r\n"
                         "0200|P2|PORCA||OLD1|UN|00|73181600|01|||12,00|\r\n"));

    // Typed names arrive in upper case; "&Cancelar" returns to the register legend.
    click(s, "BTPESQUISAR");
    click(s, "BTGERARTXT");
    s.TXTARQUIVO->clear();
    QTest::keyClicks(s.TXTARQUIVO, QStringLiteral("nome"));
    EXPECT_EQ(s.TXTARQUIVO->text(), QStringLiteral("NOME"));
    click(s, "BtCancelar");
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_TRUE(s.FRADADOS->isVisibleTo(&s));
    EXPECT_FALSE(s.FRATXT->isVisibleTo(&s));
    EXPECT_EQ(s.CMBSEL->count(), 3);

    choose(s, "CMBSEL", QStringLiteral("OBTER 0400"));
    choose(s, "CMBAAMMEstq", QStringLiteral("2401"), 0);
    click(s, "BTPESQUISAR");
    EXPECT_EQ(s.GRIDDADOS->cols(), 3);
    EXPECT_EQ(column(s.GRIDDADOS, 2), (QStringList{"", "VENDA"}));
    EXPECT_EQ(s.TABGERAL->tabText(s.TABGERAL->currentIndex()), QStringLiteral("Bloco 0400"));
    click(s, "BTEXCEL");
    ASSERT_EQ(interaction().opened.size(), 2u);
    EXPECT_EQ(QFileInfo(interaction().opened[1]).fileName(), QStringLiteral("BLOCO0_0400.xlsx"));
}

// A period is chosen from its list or typed in full; a typed text that the list does not hold (the
// month 26 of "1326") is not looked up: nothing is said and nothing can be searched for it.
TEST_F(BlockScreens, ATypedPeriodIsTakenOnlyAsAnItemOfTheList) {
    BlockScreen& s = open(block0Profile());
    choose(s, "CMBSEL", QStringLiteral("OBTER 0200"));
    QComboBox* period = find<QComboBox>(s, "CMBAAMMEstq");
    ASSERT_TRUE(period->isEditable());
    interaction().reset();
    QTest::keyClicks(period->lineEdit(), QStringLiteral("1326"));
    QTest::keyClick(period->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    EXPECT_FALSE(s.BTPESQUISAR->isVisibleTo(&s));
    EXPECT_TRUE(s.LBLnAEF.isEmpty());

    interaction().reset();
    period->lineEdit()->clear();
    QTest::keyClicks(period->lineEdit(), QStringLiteral("2401"));
    QTest::keyClick(period->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(interaction().messages.empty());
    EXPECT_TRUE(s.BTPESQUISAR->isVisibleTo(&s));
    EXPECT_FALSE(s.LBLnAEF.isEmpty());
}

TEST_F(BlockScreens, IvtoStagesTheInventoryUnderTheGenerationLock) {
    BlockScreen& s = open(blockHProfile());
    choose(s, "CMBSEL", QStringLiteral("INVENTARIO"));
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INFORMAR"));
    choose(s, "CMBANO", QStringLiteral("2023"));
    EXPECT_EQ(s.LBLANO, QStringLiteral("23"));
    choose(s, "CMBARQUIVO", QStringLiteral("ivt_2023"));
    click(s, "BTIVTARIO");
    EXPECT_EQ(interaction().messageTexts(), QStringList{"FAVOR INFORMAR O MOTIVO DO INVENTARIO"});
    choose(s, "CMBMOTIVO_INVENTARIO", QStringLiteral("01-No Final do Periodo"));
    find<QLineEdit>(s, "MSKDT_IVTARIO")->setText(QStringLiteral("31/12/2023"));

    // A staging table without the column the program adds to it: the screen says so and names the
    // command before it stages anything; the program's step brings the column back.
    testDb().exec(kSped, "ALTER TABLE sped_fiscal_blocoh_h010 DROP INDEX ix_id_pai, DROP COLUMN ID_PAI");
    interaction().reset();
    click(s, "BTIVTARIO");
    ASSERT_EQ(interaction().messageTexts().size(), 1);
    EXPECT_TRUE(
        interaction().messageTexts()[0].contains(QStringLiteral("coluna sped_fiscal_blocoh_h010.ID_PAI")));
    EXPECT_TRUE(interaction().messageTexts()[0].contains(QStringLiteral("veldrano18-instalar")));
    EXPECT_EQ(testDb().query(kSped, "SELECT COUNT(*) AS n FROM sped_fiscal_blocoh_h005").integer(0, "n"), 0);
    EXPECT_EQ(
        db::installAdditions(db::CONECTAR_BANCODADOS(kSped).connection(), QStringLiteral("VELDRANO_SPED"))
            .size(),
        1);

    // Another run holds the staging tables: nothing is emptied or staged.
    {
        auto other = GenerationLock::take(db::CONECTAR_BANCODADOS(kSped).connection().settings());
        ASSERT_TRUE(other.ok());
        interaction().reset();
        click(s, "BTIVTARIO");
        EXPECT_EQ(interaction().messageTexts(), QStringList{generationBusyRefusal().message});
        EXPECT_EQ(testDb().query(kSped, "SELECT COUNT(*) AS n FROM sped_fiscal_blocoh_h005").integer(0, "n"),
                  0);
    }
    interaction().reset();
    click(s, "BTIVTARIO");
    EXPECT_EQ(interaction().waits.size(), 4u);
    EXPECT_EQ(s.GRIDDADOS->rows(), 3);
    // The unit value as the register keeps it, six decimals, on the grid as in the staging.
    EXPECT_EQ(s.GRIDDADOS->textMatrix(1, 4), QStringLiteral("1,234567"));
    EXPECT_EQ(find<QLabel>(s, "LBLTotItems")->text(), QStringLiteral("2"));
    EXPECT_EQ(find<QLabel>(s, "LBLvTotIVTARIO")->text(), QStringLiteral("22,43"));
    EXPECT_EQ(testDb()
                  .query(kSped, "SELECT VL_UNIT FROM sped_fiscal_blocoh_h010 ORDER BY ID_SPED")
                  .text(0, "VL_UNIT"),
              QStringLiteral("1.234567"));
    click(s, "BTGERARTXT");
    EXPECT_EQ(s.TXTARQUIVO->text(), QStringLiteral("BLOCOH_IVTARIO"));
    s.DIRARQUIVOSPED_Change(folder.path());
    click(s, "BtSalvar_TXT");
    const QByteArray extract = readAll(folder.filePath(" BLOCOH_IVTARIO.TXT"));
    EXPECT_TRUE(extract.startsWith("H001|0|\r\nH005|")) << extract.toStdString();
    EXPECT_TRUE(extract.endsWith("|\r\nH990|5|\r\n")) << extract.toStdString();
}

// The rebuild's method is asked for first: on every member with a method list its box stands
// first on the page, under a caption, above the period box.
TEST_F(BlockScreens, TheStockMethodStandsFirstUnderItsCaption) {
    for (const BlockProfile& (*profile)() : {blockEProfile, blockGProfile, block1Profile, block9Profile,
                                             blockBProfile, blockCProfile, blockDProfile}) {
        SCOPED_TRACE(profile().screenName);
        BlockScreen& s = open(profile());
        choose(s, "CMBSEL", QStringLiteral("ESTOQUE ESCRITURADO"));
        QComboBox* method = find<QComboBox>(s, "CMBOBTER");
        QComboBox* period = find<QComboBox>(s, "CMBAAMMEstq");
        ASSERT_TRUE(method && period);
        ASSERT_TRUE(method->isVisibleTo(&s));
        const QWidget* panel = method->parentWidget();
        EXPECT_LT(method->mapTo(panel, QPoint()).y(), period->mapTo(panel, QPoint()).y());
        QLabel* caption = nullptr;
        for (QLabel* l : panel->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("OPÇÃO DE LANÇAMENTO")) caption = l;
        ASSERT_NE(caption, nullptr);
        EXPECT_LT(caption->mapTo(panel, QPoint()).y(), method->mapTo(panel, QPoint()).y());
        for (QLabel* l : panel->findChildren<QLabel*>()) {
            if (l == caption || !l->isVisibleTo(&s) || l->text().isEmpty()) continue;
            EXPECT_GT(l->mapTo(panel, QPoint()).y(), caption->mapTo(panel, QPoint()).y())
                << l->text().toStdString();
        }
    }
}

// The search panel holds its document and party frames on every member that searches.
TEST_F(BlockScreens, TheSearchPanelHoldsItsDocumentAndPartyFrames) {
    for (const BlockProfile& (*profile)() : {blockKProfile, blockEProfile, blockGProfile, block1Profile,
                                             block9Profile, blockBProfile, blockCProfile, blockDProfile}) {
        SCOPED_TRACE(profile().screenName);
        BlockScreen& s = open(profile());
        auto* doc = find<QGroupBox>(s, "FRADOC_SAIDA");
        auto* party = find<QGroupBox>(s, "FRARAZAOSOCIAL");
        ASSERT_TRUE(doc && party);
        EXPECT_EQ(doc->title(), QStringLiteral("DOCUMENTO FISCAL"));
        EXPECT_EQ(party->title(), QStringLiteral("SELECIONE A RAZÃO SOCIAL"));
        EXPECT_NE(doc->findChild<QLineEdit*>(QStringLiteral("TXTDOCFISCAL")), nullptr);
        EXPECT_NE(doc->findChild<MaskedDateBox*>(QStringLiteral("MSKDTDOCFISCAL")), nullptr);
        EXPECT_NE(party->findChild<QComboBox*>(QStringLiteral("CMBTIPORAZAO")), nullptr);
        EXPECT_NE(party->findChild<QComboBox*>(QStringLiteral("CMBRAZAOSOCIAL")), nullptr);
        QStringList captions;
        for (QLabel* l : party->findChildren<QLabel*>()) captions << l->text();
        EXPECT_TRUE(captions.contains(QStringLiteral("TIPO RS :")));
    }
}

// Block H's "Gerar Dados" page fits a window of 800 x 600 in width: nothing to scroll sideways, so
// the year, table and motive boxes and their captions are whole.
TEST_F(BlockScreens, BlockHsInventoryPageFitsTheWindowsWidth) {
    BlockScreen& s = open(blockHProfile());
    s.resize(800, 600);
    choose(s, "CMBSEL", QStringLiteral("INVENTARIO"));
    QApplication::processEvents();
    auto* motive = find<QComboBox>(s, "CMBMOTIVO_INVENTARIO");
    ASSERT_GT(motive->count(), 0);
    QScrollArea* area = nullptr;
    for (QWidget* w = motive->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(area->widget()->minimumSizeHint().width(), area->viewport()->width());
    for (const char* name : {"CMBANO", "CMBARQUIVO", "CMBMOTIVO_INVENTARIO"}) {
        QWidget* box = find<QWidget>(s, name);
        EXPECT_LE(box->mapTo(area->viewport(), QPoint(box->width(), 0)).x(), area->viewport()->width())
            << name;
    }
}

TEST_F(BlockScreens, EveryStateFitsTheScreensSize) {
    struct Case {
        const BlockProfile* profile;
        const char* step;  // nullptr: the start
    } cases[] = {{&blockKProfile(), nullptr},
                 {&blockKProfile(), "PESQUISAR MOVIMENTACAO"},
                 {&blockKProfile(), "ESTOQUE ESCRITURADO"},
                 {&block0Profile(), nullptr},
                 {&block0Profile(), "OBTER 0200"},
                 {&blockHProfile(), nullptr},
                 {&blockHProfile(), "INVENTARIO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile->screenName) + " " + (c.step ? c.step : "start"));
        BlockScreen& s = open(*c.profile);
        if (c.step) choose(s, "CMBSEL", QString::fromLatin1(c.step));
        const QSize need = s.minimumSizeHint();
        EXPECT_LE(need.width(), 800);
        EXPECT_LE(need.height(), 600);
    }
}

}  // namespace
