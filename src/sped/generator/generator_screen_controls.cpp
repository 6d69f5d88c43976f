// The generation screen's controls: the tab set with the entries and the panels, and the buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/ui/flex_grid.h"
#include "common/ui/named.h"
#include "common/ui/scrolling_page.h"
#include "sped/generator/generator_screen.h"

namespace vel::sped {

namespace {

// Being editable, the box can hold a text that is no list entry, and NoInsert keeps that text out
// of the list. Typing alone does not move currentIndex, so a reader of the box must compare the
// shown text with the entry before trusting the index. Editing also gives the box the lineEdit()
// that buildControls connects to for CMBAAMM.
QComboBox* optionBox(QWidget* parent, const char* name) {
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Inside a QDialog a push button is auto-default unless told otherwise, so Enter pressed in an
// entry box could click one. With this off, Enter in CMBAAMM only ends the edit and does not start
// a run.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

// The name becomes the widget's object name, while the title is what the user sees. Without a
// title the frame is only a border, as for FRASPED and FRAGERAR.
QGroupBox* frame(QWidget* parent, const char* name, const QString& title = {}) {
    return named(new QGroupBox(title, parent), name);
}

}  // namespace

// Makes a sunken value label and files it in labels_ under its object name, which is how
// label(name) can reach it. The map only points to the label; the parent widget owns it. Names
// must differ across all panels: a second label of the same name would take over the entry, and
// the first would stay on screen with nothing able to fill it.
QLabel* GeneratorScreen::makeLabel(QWidget* parent, const char* name) {
    auto* l = named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // An empty label would otherwise shrink to almost nothing and its sunken frame would not show
    // as a field.
    l->setMinimumWidth(40);
    labels_[l->objectName()] = l;
    return l;
}

// Builds the whole widget tree once, from top to bottom: tab 0 with the entries, tab 1 with the
// panels, the block tabs, the two button rows, and last the connections. profile_ must be set
// before, since it decides the captions, the block buttons and the optional controls. The signals
// are connected at the end, when the widgets their handlers use exist. Every widget ends up under
// the dialog, which deletes it.
void GeneratorScreen::buildControls() {
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    TABGERAL = named(new QTabWidget(this), "TABGERAL");
    // With stretch 1 the tab set takes the spare height, and the two button rows below keep their
    // own.
    main->addWidget(TABGERAL, 1);

    // Tab 0 "Sped Fiscal": the step box, the generation entries, the consultation frame.
    auto* tab0 = new QWidget;
    FRASPED = frame(tab0, "FRASPED");
    (new QVBoxLayout(tab0))->addWidget(FRASPED);
    auto* sped = new QVBoxLayout(FRASPED);
    FRAOPCAO = frame(FRASPED, "FRAOPCAO", QStringLiteral("SELECIONE"));
    {
        auto* opt = new QGridLayout(FRAOPCAO);
        CMBSEL = optionBox(FRAOPCAO, "CMBSEL");
        CMBOPCAO = optionBox(FRAOPCAO, "CMBOPCAO");
        LBLSELECAO_SHOWN = named(new QLabel(FRAOPCAO), "LBLSELECAO");
        LBLAJUDA_SHOWN = named(new QLabel(FRAOPCAO), "LBLAJUDA");
        LBLAJUDA_SHOWN->setWordWrap(true);
        FRAGRID = frame(FRAOPCAO, "FRAGRID", QStringLiteral("GRID DIRETO -DIGITE  DADOS -TECLE ENTER"));
        {
            // Laid out as on the classic screen, never shown and without action.
            auto* grid = new QHBoxLayout(FRAGRID);
            for (const char* option : {"FIM", "COMEÇO", "Q.Q PARTE"})
                grid->addWidget(new QRadioButton(QString::fromUtf8(option), FRAGRID));
            grid->addWidget(new QLineEdit(FRAGRID));
            grid->addWidget(new QLabel(QStringLiteral("LIMPAR PESQUISA"), FRAGRID));
            grid->addWidget(new QLabel(QStringLiteral("TAREFA"), FRAGRID));
        }
        opt->addWidget(LBLSELECAO_SHOWN, 0, 0);
        opt->addWidget(CMBSEL, 0, 1);
        opt->addWidget(CMBOPCAO, 0, 2);
        opt->addWidget(LBLAJUDA_SHOWN, 1, 0, 1, 3);
        opt->addWidget(FRAGRID, 2, 0, 1, 3);
        // Spare width goes to the column of CMBSEL; the caption and CMBOPCAO keep to what they
        // need.
        opt->setColumnStretch(1, 1);
    }
    sped->addWidget(FRAOPCAO);
    FRASTATUS = frame(FRASPED, "FRASTATUS", QStringLiteral("STATUS DO SPED"));
    {
        // One status label per block under the caption that names the blocks; never shown.
        auto* status = new QGridLayout(FRASTATUS);
        const char* const blocksShown[] = {"0", "C", "D", "E", "G", "H", "K", "1", "9"};
        // Column i holds a caption in row 0 and its status label in row 1, so i = 4 gives BLOCO G
        // above its label. The loop follows the size of the array, and a block added there gets
        // its column without another change.
        for (int i = 0; i < static_cast<int>(std::size(blocksShown)); ++i) {
            status->addWidget(new QLabel(QStringLiteral("BLOCO ") + QLatin1String(blocksShown[i]), FRASTATUS),
                              0, i);
            status->addWidget(new QLabel(FRASTATUS), 1, i);
        }
    }
    sped->addWidget(FRASTATUS);

    FRAGERAR = frame(FRASPED, "FRAGERAR");
    {
        // The cells are fixed: period at row 0 and folder at row 1 on the left, books beside both
        // over two rows, taxpayer across row 2, stock table on row 3, checks on row 4. A profile
        // without the stock box leaves row 3 empty, which takes no height, and the checks keep
        // their row.
        auto* g = new QGridLayout(FRAGERAR);
        auto* period = new QGroupBox(FRAGERAR);
        auto* pf = new QGridLayout(period);
        CMBAAMM = optionBox(period, "CMBAAMM");
        pf->addWidget(new QLabel(QStringLiteral("AAMM .:"), period), 0, 0);
        pf->addWidget(CMBAAMM, 0, 1);
        pf->addWidget(new QLabel(QStringLiteral("nAEF .:"), period), 0, 2);
        // The value labels of the period come from makeLabel and can be found by name; their
        // captions are plain labels that nothing needs to reach.
        pf->addWidget(makeLabel(period, "LBLnAEF"), 0, 3);
        pf->addWidget(new QLabel(QStringLiteral("DATA DE INICIO DA APURAÇÃO:"), period), 1, 0, 1, 2);
        pf->addWidget(makeLabel(period, "LBLDTINICIO"), 1, 2, 1, 2);
        pf->addWidget(new QLabel(QStringLiteral("DATA FINAL DA APURAÇÃO:"), period), 2, 0, 1, 2);
        pf->addWidget(makeLabel(period, "LBLDTFIM"), 2, 2, 1, 2);
        g->addWidget(period, 0, 0);

        auto* books = new QGroupBox(QStringLiteral("       Dados da Escrituração    "), FRAGERAR);
        auto* bf = new QFormLayout(books);
        bf->addRow(QStringLiteral("Vesaõ do Leiaute:"), makeLabel(books, "LBLVERSAO"));
        CMBPERFIL = optionBox(books, "CMBPERFIL");
        CMBFINALIDADE = optionBox(books, "CMBFINALIDADE");
        bf->addRow(new QLabel(QStringLiteral("PERFIL DE APRESENTAÇÃO DO ARQUIVO FISCAL"), books));
        bf->addRow(CMBPERFIL);
        bf->addRow(new QLabel(QStringLiteral("FINALIDADE DO ARQUIVO"), books));
        bf->addRow(CMBFINALIDADE);
        g->addWidget(books, 0, 1, 2, 1);

        auto* folder = new QGroupBox(QStringLiteral("ARQUIVO ONDE SERA GERADO SPED"), FRAGERAR);
        auto* ff = new QHBoxLayout(folder);
        // Kept twice: as the member LBLARQUIVO and in labels_ under the same name. Both point to
        // one widget, so a text set through either shows in both.
        LBLARQUIVO = makeLabel(folder, "LBLARQUIVO");
        DIRARQUIVOSPED = button(folder, "DIRARQUIVOSPED", QStringLiteral("..."));
        ff->addWidget(LBLARQUIVO, 1);
        ff->addWidget(DIRARQUIVOSPED);
        g->addWidget(folder, 1, 0);

        // Only here does CMBARQUIVO get a widget. For the other profiles it stays null, so code
        // that reads the stock table box must test the pointer or this same profile flag first.
        if (profile_.screen.stockTableBox) {
            auto* stock = new QHBoxLayout;
            stock->addWidget(named(new QLabel(QStringLiteral("TABELA  ESTOQUE ESCRITURADO AAMM"), FRAGERAR),
                                   "LBLMARQUIVO"));
            CMBARQUIVO = optionBox(FRAGERAR, "CMBARQUIVO");
            stock->addWidget(CMBARQUIVO, 1);
            g->addLayout(stock, 3, 0, 1, 2);
        }
        auto* checks = new QHBoxLayout;
        CHKBLOCOB = named(new QCheckBox(QStringLiteral("GERAR BLOCO B SERVIÇOS"), FRAGERAR), "CHKBLOCOB");
        CHKBLOCOH = named(new QCheckBox(QStringLiteral("GERAR INVENTARIO -BLOCO H"), FRAGERAR), "CHKBLOCOH");
        checks->addWidget(CHKBLOCOB);
        checks->addWidget(CHKBLOCOH);
        g->addLayout(checks, 4, 0, 1, 2);

        auto* taxpayer = new QGroupBox(QStringLiteral("Dados do Contribuinte"), FRAGERAR);
        auto* tf = new QFormLayout(taxpayer);
        tf->addRow(QStringLiteral("RAZÃO SOCIAL"), makeLabel(taxpayer, "LBLRAZAOSOCIAL"));
        auto* regs = new QHBoxLayout;
        regs->addWidget(new QLabel(QStringLiteral("CNPJ.:"), taxpayer));
        regs->addWidget(makeLabel(taxpayer, "LBLCNPJ"), 1);
        regs->addWidget(new QLabel(QStringLiteral("IE.:"), taxpayer));
        regs->addWidget(makeLabel(taxpayer, "LBLIE"), 1);
        regs->addWidget(new QLabel(QStringLiteral("CPF.:"), taxpayer));
        regs->addWidget(makeLabel(taxpayer, "LBLCPF"), 1);
        tf->addRow(regs);
        g->addWidget(taxpayer, 2, 0, 1, 2);

        // These markers are made with named and not with makeLabel, so label(name) does not find
        // them; they are reached through their members. They belong to no layout either: one made
        // visible would sit in the top left corner of FRAGERAR, over the other controls.
        LBLUSINA = named(new QLabel(QStringLiteral("Usina Açucar"), FRAGERAR), "LBLUSINA");
        LBLARMAS = named(new QLabel(QStringLiteral("Armas"), FRAGERAR), "LBLARMAS");
        LBLMEDICAMENTO = named(new QLabel(QStringLiteral("Medicamento"), FRAGERAR), "LBLMEDICAMENTO");
        LBLVeiculo = named(new QLabel(QStringLiteral("Veiculo"), FRAGERAR), "LBLVeiculo");
        LBLCOMBUSTIVEL = named(new QLabel(QStringLiteral("Combustivel"), FRAGERAR), "LBLCOMBUSTIVEL");
        for (QLabel* l : {LBLUSINA, LBLARMAS, LBLMEDICAMENTO, LBLVeiculo, LBLCOMBUSTIVEL})
            l->setVisible(false);
    }
    sped->addWidget(FRAGERAR);

    FRACONSULTA = frame(FRASPED, "FRACONSULTA", QStringLiteral("CONSULTA DE SPED FISCAL"));
    GRIDDADOS = named(new FlexGrid(FRACONSULTA), "GRIDDADOS");
    (new QVBoxLayout(FRACONSULTA))->addWidget(GRIDDADOS);
    sped->addWidget(FRACONSULTA, 1);
    // The grid is a child of FRASPED but is added to no layout, so it takes no room on the tab
    // while hidden.
    GridNfiscal = named(new FlexGrid(FRASPED), "GridNfiscal");
    GridNfiscal->setVisible(false);
    // While FRACONSULTA is shown its stretch of 1 takes the spare height. When it is hidden this
    // spacer takes that height instead and holds the entry frames at the top.
    sped->addStretch();
    // The captions are read by position: 0 for this tab, 1 for BLOCO 0, and i + 2 for the nine
    // block tabs, the last being 8 + 2 = 10. A profile therefore has to supply eleven captions in
    // tab order.
    const auto& tabs = profile_.screen.tabCaptions;
    TABGERAL->addTab(scrolling(tab0), QString::fromUtf8(tabs[0]));

    // Tab 1 "BLOCO 0": the panels of records 0000, 0005, 0015 and 0100.
    auto* tab1 = new QWidget;
    FRABLOCO0 = frame(tab1, "FRABLOCO0", QStringLiteral("BLOCO 0"));
    (new QVBoxLayout(tab1))->addWidget(FRABLOCO0);
    {
        auto* g = new QGridLayout(FRABLOCO0);
        // Builds one register panel from a table of rows, each a caption with the names of the
        // labels that share its line. The row {"ESTADO", {"LBLUF", "LBLESTADO"}} gives one form
        // line with two sunken labels side by side. Each name goes through makeLabel, so adding a
        // name to a table is enough for label(name) to find it.
        auto panel = [&](const char* name, const QString& title,
                         std::initializer_list<std::pair<const char*, std::vector<const char*>>> rows) {
            auto* f = frame(FRABLOCO0, name, title);
            auto* form = new QFormLayout(f);
            form->setVerticalSpacing(2);
            for (const auto& [caption, names] : rows) {
                auto* line = new QHBoxLayout;
                // No stretch: labels sharing a line each keep the width of their value, the room
                // left over shared among them.
                for (const char* n : names) line->addWidget(makeLabel(f, n));
                form->addRow(QString::fromUtf8(caption), line);
            }
            return f;
        };
        // The names in these tables are the keys by which the panels are filled and read. Renaming
        // one here without its users breaks the look-up, not the build, since they are plain
        // strings.
        g->addWidget(panel("FRANFE", QStringLiteral("REGISTRO 0000 -IDENTIFICAÇÃO"),
                           {{"PERFIL", {"LBLPERFIL", "LBLNOMEDOPERFIL"}},
                            {"TIPO DE ATIVIDADE", {"LBLATIVIDADE", "LBLNOMEATIVIDADE"}},
                            {"SUFRAMA", {"LBLSUFRAMA"}},
                            {"ESTADO", {"LBLUF", "LBLESTADO"}},
                            {"MUNICIPIO", {"LBLCMUN", "LBLCIDADE"}},
                            {"INSCRIÇÃO MUNICIPAL", {"LBLINSCRMUNICIPAL"}}}),
                     0, 0);
        g->addWidget(panel("FRA0005", QStringLiteral("REGISTRO 0005 - DADOS COMPLEMENTARES DA ENTIDADE"),
                           {{"FANTASIA", {"LBLFANTASIA"}},
                            {"CEP", {"LBLCEP"}},
                            {"ENDEREÇO", {"LBLENDERECO", "LBLNUMERO"}},
                            {"COMPLEMENTO", {"LBLCOMPLEMENTO"}},
                            {"BAIRRO", {"LBLBAIRRO"}},
                            {"FONE / FAX", {"LBLFONE", "LBLFAX"}},
                            {"EMAIL", {"LBLEMAIL"}}}),
                     0, 1);
        g->addWidget(panel("FRA0015", QStringLiteral("REGISTRO 0015 -INSCRIÇÃO ST"),
                           {{"UF", {"LBLUFST", "LBLESTADOST"}}, {"IE ST", {"LBLIEST"}}}),
                     1, 0);
        // The accountant's fields repeat those of the taxpayer, so their names carry a suffix:
        // LBLCEP_CONTADOR beside LBLCEP. Sharing a name would make both panels compete for one
        // entry of labels_.
        g->addWidget(panel("FRA0100", QStringLiteral("REGISTRO 0100 -DADOS DO CONTABILISTA"),
                           {{"NOME", {"LBLCONTABILISTA"}},
                            {"CPF / CNPJ", {"LBLCPF_CONTADOR", "LBLCNPJ_CONTABILIDADE"}},
                            {"CRC", {"LBLCRC"}},
                            {"CEP", {"LBLCEP_CONTADOR"}},
                            {"ENDEREÇO", {"LBLENDERECO_CONTADOR", "LBLNRCONTADOR"}},
                            {"COMPLEMENTO", {"LBLCOMPLCONTADOR"}},
                            {"BAIRRO", {"LBLBAIRRO_CONTADOR"}},
                            {"MUNICIPIO", {"LBLcMun_Contador", "LBLCIDADE_CONTADOR"}},
                            {"FONE / FAX", {"LBLFONECONTADOR", "LBLFAXCONTADOR"}},
                            {"EMAIL", {"LBLEMAILCONTADOR"}}}),
                     1, 1);
        // Only the city's name is shown; its code stays in the hidden label, which keeps its place
        // in labels_ and can still be set and read. This must come after panel FRA0100 is built,
        // because at() throws on a name not yet filed. The look-up is case-sensitive, so the mixed
        // case has to match the table.
        labels_.at(QStringLiteral("LBLcMun_Contador"))->setVisible(false);
        // The register buttons of the tab, captions only and no action, on rows of their own under
        // the panels, in the order of the registers: five down the left (the long captions), five
        // down the right, none narrower than its caption.
        auto* registers = new QGridLayout;
        const char* const captions[] = {"0150-Participante 0175-Alteração",
                                        "0190-Unidades  Medida 0220-Fator Conversão Un",
                                        "0200-Produtos 0205-Alteração 0206-Combustivel 0210 -Csmo",
                                        "0300-Ativo Imobilizado 0305-Utilização do Bem",
                                        "0400-Natureza  Operação",
                                        "0450-Info Complementar",
                                        "0460-Lançamento Fiscal",
                                        "0500-Plano de Contas",
                                        "0600-Centro de Custo"};
        std::vector<QPushButton*> shown;
        for (const char* caption : captions)
            shown.push_back(new QPushButton(QString::fromUtf8(caption), FRABLOCO0));
        // The only register button with an object name, and the tenth of the list; the nine made
        // from the captions have none.
        shown.push_back(button(FRABLOCO0, "BTCENTROCUSTO", QStringLiteral("0600-CENTRO DE CUSTO")));
        // They lead nowhere: greyed, they do not invite a click that does nothing.
        for (QPushButton* b : shown) b->setEnabled(false);
        // Half the count, rounded up, goes to the left column. Ten buttons give 11 / 2 = 5 per
        // column, so button 7 lands on row 7 % 5 = 2, column 7 / 5 = 1. With nine the left would
        // have five and the right four.
        const int perColumn = static_cast<int>(shown.size() + 1) / 2;
        for (int i = 0; i < static_cast<int>(shown.size()); ++i)
            registers->addWidget(shown[i], i % perColumn, i / perColumn);
        g->addLayout(registers, 2, 0, 1, 2);
    }
    TABGERAL->addTab(scrolling(tab1), QString::fromUtf8(tabs[1]));

    // Tabs 2 to 10: one frame per block, laid out and never filled.
    struct BlockTab {
        // Object name of the tab's group box; inside the loop t.frame is this text, while
        // frame(...) is the helper that makes the box.
        const char* frame;
        const char* caption;
        // Heading inside the frame. An empty text still makes a label, so every block tab has the
        // same structure.
        const char* text;
    };
    // The order of the rows is the order of the tabs and must agree with the profile's captions
    // from position 2 on: row 0, BLOCO B, takes tabs[2]. A row added here needs a further caption
    // in every profile.
    static const BlockTab blockTabs[] = {
        {"FRABLOCOB", "BLOCO B", ""},
        {"FRABLOCOC", "BLOCO C", ""},
        {"FRABLOCOD", "BLOCO D", ""},
        {"FRABLOCOE", "BLOCO E", "APURAÇOES DE IMPOSTOS ICMS / IPI"},
        {"FRABLOCOG", "BLOCO G", "CIAP -ICMS DO ATIVO PERMANENTE"},
        {"FRABLOCOH", "BLOCO H", "INVENTARIO FISICO"},
        {"FRABLOCOK", "BLOCO K", "ESTOQUE"},
        {"FRABLOCO1", "BLOCO 1", "INFORMAÇOES GERAIS"},
        {"FRABLOCO9", "BLOCO 9", ""},
    };
    for (std::size_t i = 0; i < std::size(blockTabs); ++i) {
        const BlockTab& t = blockTabs[i];
        auto* tab = new QWidget;
        auto* f = frame(tab, t.frame, QString::fromUtf8(t.caption));
        auto* l = new QVBoxLayout(f);
        l->addWidget(new QLabel(QString::fromUtf8(t.text), f));
        // An option box and a grid (B, C and D also the entry and exit options), nothing filling them.
        auto* options = new QHBoxLayout;
        options->addWidget(new QComboBox(f), 1);
        // The test goes by position in blockTabs, not by block letter. Moving a row across the
        // third place would give the entry and exit options to another block.
        if (i < 3)
            for (const char* option : {"ENTRADA", "SAIDA"})
                options->addWidget(new QRadioButton(QString::fromLatin1(option), f));
        l->addLayout(options);
        l->addWidget(new FlexGrid(f), 1);
        (new QVBoxLayout(tab))->addWidget(f);
        TABGERAL->addTab(scrolling(tab), QString::fromUtf8(tabs[i + 2]));
    }

    // The buttons outside the tab set.
    auto* blocks = new QHBoxLayout;
    blocks->setSpacing(2);
    // blockButtons is filled in step with the profile's list, so one index serves both. The click
    // hands on that position, not the digit in the control's name; the two agree only while the
    // profile lists its blocks from 0 without a gap. The lambda copies i, since the loop variable
    // is gone by the time of a click.
    for (std::size_t i = 0; i < profile_.blockButtons.size(); ++i) {
        const BlockButton& b = profile_.blockButtons[i];
        auto* btn = button(this, b.control, QString::fromUtf8(b.caption));
        // Ten buttons share the screen's width: narrower than a button's usual least width.
        btn->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        blockButtons.push_back(btn);
        blocks->addWidget(btn);
        connect(btn, &QPushButton::clicked, this, [this, i] { BTBLOCO_Click(static_cast<int>(i)); });
    }
    main->addLayout(blocks);
    auto* buttons = new QHBoxLayout;
    btajuda = button(this, "btajuda", QStringLiteral("AJUDA"));
    // A profile whose help tip is null leaves the button without a tool tip.
    if (profile_.screen.helpTip) btajuda->setToolTip(QString::fromUtf8(profile_.screen.helpTip));
    BTPESQUISAR = button(this, "BTPESQUISAR", QStringLiteral("&Pesquisar"));
    BtSalvar = button(this, "BtSalvar", QStringLiteral("&Salvar"));
    BTGERARTXT = button(this, "BTGERARTXT", QStringLiteral("Gerar TXT"));
    BtCancelar = button(this, "BtCancelar", QStringLiteral("&Cancelar"));
    BtSair = button(this, "BtSair", QStringLiteral("&Sair"));
    buttons->addWidget(btajuda);
    buttons->addStretch();
    // The stretch added before this loop leaves AJUDA alone on the left and pushes these to the
    // right edge, in the order of this list.
    for (QPushButton* b : {BTPESQUISAR, BtSalvar, BTGERARTXT, BtCancelar, BtSair}) buttons->addWidget(b);
    // BtAbortar stays null for a profile without the button, so code that sets its visibility has
    // to test the pointer.
    if (profile_.screen.abortButton) {
        BtAbortar = button(this, "BtAbortar", QStringLiteral("ABORTAR"));
        buttons->addWidget(BtAbortar);
    }
    main->addLayout(buttons);
    LBLSELECAO_SHOWN->setVisible(profile_.screen.showsSelection);

    // The activated signal comes from the user's choice, also when the same entry is picked again,
    // and not from setCurrentIndex. Code can therefore fill and preset the boxes without starting
    // these procedures.
    connect(CMBSEL, &QComboBox::activated, this, [this] { CMBSEL_Click(); });
    connect(CMBAAMM, &QComboBox::activated, this, [this](int i) { CMBAAMM_Click(i); });
    // A typed text that names no period is taken when the user leaves the box or presses Enter.
    connect(CMBAAMM->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const QString text = CMBAAMM->currentText();
        const int i = CMBAAMM->currentIndex();
        // An empty box asks for nothing. A text equal to the current entry is a choice from the
        // list, which the activated connection serves; without this test, leaving the box would
        // run the procedure again each time.
        if (text.isEmpty() || (i >= 0 && CMBAAMM->itemText(i) == text)) return;
        // For a text that is no entry findText gives -1, so CMBAAMM_Click must accept -1 as "no
        // such period". The match is exact, including upper and lower case.
        CMBAAMM_Click(CMBAAMM->findText(text, Qt::MatchExactly));
    });
    connect(CMBPERFIL, &QComboBox::activated, this, [this] { CMBPERFIL_Click(); });
    connect(CMBFINALIDADE, &QComboBox::activated, this, [this] { CMBFINALIDADE_Click(); });
    // Any text the boxes take after "&Salvar", a list entry or not, is not what it staged.
    for (QComboBox* box : {CMBPERFIL, CMBFINALIDADE})
        connect(box, &QComboBox::editTextChanged, this, [this] {
            // Unlike activated, editTextChanged also comes when code changes the text, so filling
            // or clearing the boxes arrives here too; while the button is hidden there is nothing
            // to withdraw. isHidden asks for the button's own state, whereas isVisible would also
            // be false whenever the dialog itself is not on screen.
            if (!BTGERARTXT->isHidden()) hideTextRunUnlessStaged();
        });
    connect(DIRARQUIVOSPED, &QPushButton::clicked, this, [this] { DIRARQUIVOSPED_Click(); });
    connect(BtSalvar, &QPushButton::clicked, this, [this] { BtSalvar_Click(); });
    connect(BTGERARTXT, &QPushButton::clicked, this, [this] { BTGERARTXT_Click(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelar_Click(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { BtSair_Click(); });
    connect(btajuda, &QPushButton::clicked, this, [this] { BTAJUDA_Click(); });
}

}  // namespace vel::sped
