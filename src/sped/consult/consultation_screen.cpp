/*
 * Moves one dialog through three states, kept as text in LBLPROCESSO, with the profile supplying
 * tab positions, captions and codes. Each transition sets the state word and then calls
 * INICIAR_TELA, which on INICIAR clears the codes and identifies the mode, and in every state
 * fills the lists and shows the frames that fit. The step in LBLPSE and the report in LBLcREL
 * steer the rest: which lists are filled, which inputs CONSISTE demands and which loader
 * BTPESQUISAR_Click runs. The register 0200 loader turns the code strings into optional keys,
 * queries the database and puts the rows in GRIDDADOS, which the export reads. Most methods run
 * inside guarded, which hands trap a location code and a procedure name looked up in the profile.
 */
#include "sped/consult/consultation_screen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/decimal.h"
#include "common/interaction.h"
#include "common/shared_state.h"
#include "common/ui/caption_label.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
#include "common/ui/form_identity.h"
#include "common/ui/grid_columns.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/screen_host.h"
#include "common/ui/scrolling_page.h"
#include "common/ui/spreadsheet_export.h"
#include "common/ui/upper_case_filter.h"
#include "rules/period_rules.h"

namespace vel::sped::consult {

namespace {

// The three values LBLPROCESSO takes here. They are compared as whole strings, so a new state
// needs a branch in CARREGAR_COMBO and MOSTRAR_OBJETOS, or the screen comes up with its frames
// hidden.
const QString INICIAR = QStringLiteral("INICIAR");
const QString INFORMAR = QStringLiteral("INFORMAR");
const QString RELATORIO = QStringLiteral("RELATORIO");

// Shared by the two refusals in CONSISTE that ask for a period: the one for report 184 and the
// general one.
const QString PERIODO_MSG = QStringLiteral(
    "POR FAVOR SELECIONE UM PERIODO DE TEMPO DE SELEÇÃO DOS ARQUIVOS ,POIS OS ARQUIVOS FISCAIS SÃO MUITOS "
    "GRANDES ,DESTA MANEIRA O TEMPO DE PESQUISA PODE TRAVAR A SUA MAQUINA ,EVITE PERIODOS MUITO LONGO");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The layout is installed on the group box by its constructor argument, and callers rely on it:
// box() and buildFrame() add widgets through layout(), which would be null without this.
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption = {}) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(f);
    return f;
}

// A box under its caption, when it has one; the caption label carries `captionName` where the
// screen names it.
QComboBox* box(QGroupBox* parent, const char* name, const char* caption = nullptr,
               const char* captionName = nullptr) {
    if (caption) {
        auto* l = new QLabel(QString::fromUtf8(caption), parent);
        if (captionName) l->setObjectName(QString::fromLatin1(captionName));
        parent->layout()->addWidget(l);
    }
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // Editable so that text can be typed, while NoInsert keeps Enter from adding that text to the
    // list as a new entry.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    parent->layout()->addWidget(c);
    return c;
}

// Turns a code string into an optional filter key. "12" gives 12; an empty string, text such as
// "12A" or a number too large for qint64 gives nullopt, which the filters treat as no key. A
// malformed code therefore widens a search instead of failing it.
std::optional<qint64> keyOf(const QString& label) {
    if (label.isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 v = label.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

}  // namespace

// Keeps a reference to the profile, not a copy, so the profile must outlive the screen. The form
// load runs inside the constructor, so the screen is already in its INICIAR state when the caller
// gets it.
ConsultationScreen::ConsultationScreen(const ConsultationProfile& profile, QWidget* parent)
    : QDialog(parent),
      PartyPicker(*this, kConsultationParties),
      DatePanel(*this, kConsultationDates),
      profile_(profile) {
    setObjectName(QString::fromLatin1(profile_.screenName));
    setWindowTitle(QString::fromUtf8(profile_.designCaption));
    // Has to come before the rest: the loop below finds only buttons that already exist, and the
    // form load writes to LBLMDADOS and to the boxes built here.
    buildFrame();
    // Enter belongs to the box it is typed in (moving on or searching where the box says so); no
    // button of the screen takes it as the dialog's default and empties or cancels what was typed.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    UpperCaseFilter::install(this);
    // The load stores no location code of its own.
    trap("", "Form_Load", LBLPSE, LBLPRC, [&] {
        placeFullSize(this);
        // Taken from the shared state before mode() is called, because mode() matches this word
        // against the profile's modes.
        LBLOUTROFORM = state().OUTRO_FORM;
        LBLFORMULARIO = QString::fromUtf8(profile_.identityTag);
        state().FORMULARIO_ATUAL = LBLFORMULARIO;
        state().TELA_ABERTURA_ATIVA = QStringLiteral("NAO");
        if (const ConsultationMode* m = mode()) {
            setWindowTitle(QString::fromUtf8(m->caption));
            LBLMDADOS->setText(QString::fromUtf8(m->title));
        }
        // Set before the call because INICIAR_TELA clears the codes and identifies the form only
        // in this state.
        LBLPROCESSO = INICIAR;
        INICIAR_TELA();
    });
}

ConsultationScreen::~ConsultationScreen() = default;

// Builds the location code in three steps: a code the profile lists for the procedure wins, then a
// sequence that does not begin with a digit is returned whole, and otherwise the profile's prefix
// goes in front. With no listed code, "00014" becomes the prefix followed by 00014. The lookup
// uses the family's procedure name, not the one recordedName() returns.
QByteArray ConsultationScreen::locationOf(const char* procedure, const char* sequence) const {
    for (const auto& [p, code] : profile_.locationCodes)
        if (qstrcmp(p, procedure) == 0) return QByteArray(code);
    // A code of the short form ("T077000", "Y419047") is whole as it stands; only a sequence
    // number takes the member's prefix.
    if (sequence[0] < '0' || sequence[0] > '9') return QByteArray(sequence);
    return QByteArray(profile_.locationPrefix) + sequence;
}

// Returns a borrowed pointer, either the profile's own name or the argument itself, so nothing is
// to be freed and the result lasts only as long as its source.
const char* ConsultationScreen::recordedName(const char* procedure) const {
    for (const auto& [family, own] : profile_.recordedNames)
        if (qstrcmp(family, procedure) == 0) return own;
    return procedure;
}

// Starts below the fixed rows so that headings stay untouched. A cell that Decimal::parse cannot
// read keeps its text.
void ConsultationScreen::plainNumbers(FlexGrid& grid, std::initializer_list<int> columns) {
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        for (int c : columns)
            if (const std::optional<Decimal> d = Decimal::parse(grid.textMatrix(r, c)))
                grid.setTextMatrix(r, c, d->toBrazilianPlain());
}

// Finds the profile's mode whose word equals LBLOUTROFORM. The pointer leads into the profile and
// is null when nothing matches; the constructor then keeps the design caption, and
// IDENTIFICAR_FORMULARIO empties the step box.
const ConsultationMode* ConsultationScreen::mode() const {
    for (const ConsultationMode& m : profile_.modes)
        if (LBLOUTROFORM == QLatin1String(m.word)) return &m;
    return nullptr;
}

// Creates the widgets and connects their signals; visibility by state is left to MOSTRAR_OBJETOS.
// The widget pointers have no initial value in the class, so nothing may read them before this has
// run. Each widget gets a Qt parent, which owns and deletes it.
void ConsultationScreen::buildFrame() {
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    FRAOPCAO = frame(this, "FRAOPCAO", QStringLiteral("SELECIONE"));
    CMBSEL = box(FRAOPCAO, "CMBSEL");
    CMBOPCAO = box(FRAOPCAO, "CMBOPCAO");
    // A report is only picked from the list: a typed letter chooses none.
    CMBOPCAO->setEditable(false);
    dropKeys(CMBOPCAO, "CMBOPCAO_KeyPress", "00106");
    top->addWidget(FRAOPCAO);
    LBLAJUDA_SHOWN = new QLabel(this);
    LBLAJUDA_SHOWN->setObjectName(QStringLiteral("LBLAJUDA"));
    // The help line breaks onto lines beside the option frame rather than widen the window.
    LBLAJUDA_SHOWN->setWordWrap(true);
    top->addWidget(LBLAJUDA_SHOWN);
    LBLSELECAO_SHOWN = new QLabel(FRAOPCAO);
    LBLSELECAO_SHOWN->setObjectName(QStringLiteral("LBLSELECAO"));
    FRAOPCAO->layout()->addWidget(LBLSELECAO_SHOWN);
    LBLSELECAO_SHOWN->setVisible(profile_.showsSelecao);
    main->addLayout(top);

    TABGERAL = new QTabWidget(this);
    TABGERAL->setObjectName(QStringLiteral("TABGERAL"));
    // The pages are filled first and added to TABGERAL in index order at the end, so the numbers
    // passed to showTab() are also indexes into this array. The profile's resultTab and productTab
    // must therefore lie between 0 and 8, and tabCaptions must hold nine entries.
    QWidget* pages[9];
    for (int t = 0; t < 9; ++t) {
        pages[t] = new QWidget(TABGERAL);
        new QVBoxLayout(pages[t]);
    }
    // frame() only makes the box a child of the page; it gets its place from this call. Frames put
    // on the same page stack in call order, as FRADADOS above FRAINFO_CALCULO on page 8.
    auto put = [&](int tab, QGroupBox* f) { pages[tab]->layout()->addWidget(f); };
    FRAPESQUISA = frame(pages[0], "FRAPESQUISA");
    put(0, FRAPESQUISA);
    FRAFILTRAR_DETALHES = frame(pages[1], "FRAFILTRAR_DETALHES");
    put(1, FRAFILTRAR_DETALHES);
    buildFilters(FRAPESQUISA, FRAFILTRAR_DETALHES);
    FRARESULTADO = frame(pages[profile_.resultTab], "FRARESULTADO");
    put(profile_.resultTab, FRARESULTADO);
    GRIDDADOS = new FlexGrid(FRARESULTADO);
    GRIDDADOS->setObjectName(QStringLiteral("GRIDDADOS"));
    FRARESULTADO->layout()->addWidget(GRIDDADOS);
    LBLITENSELECIONADOS = new QLabel(FRARESULTADO);
    LBLITENSELECIONADOS->setObjectName(QStringLiteral("LBLITENSELECIONADOS"));
    FRARESULTADO->layout()->addWidget(LBLITENSELECIONADOS);
    FRAIVTARIO = frame(pages[3], "FRAIVTARIO");
    put(3, FRAIVTARIO);
    CMBMODREL_IVTARIO = box(FRAIVTARIO, "CMBMODREL_IVTARIO", "MODELO DE RELATORIO");
    CMBANOIVTARIO = box(FRAIVTARIO, "CMBANOIVTARIO", "INFORME O ANO DO INVENTARIO  .:");
    CMBTABELAIVTARIO = box(FRAIVTARIO, "CMBTABELAIVTARIO", "TABELA INVENTARIO AAAA", "LBLMESTQIVTARIO");
    FRAESTOQUE_ESCRITURADO = frame(pages[4], "FRAESTOQUE_ESCRITURADO");
    put(4, FRAESTOQUE_ESCRITURADO);
    CMBAAMMEstq = box(FRAESTOQUE_ESCRITURADO, "CMBAAMMEstq", "INFORME O ANO/MES ESTOQUE ESCRITURADO .:");
    CMBARQUIVO = box(FRAESTOQUE_ESCRITURADO, "CMBARQUIVO", "TABELA  ESTOQUE ESCRITURADO AAMM");
    CMBORDERNAR1 = box(FRAESTOQUE_ESCRITURADO, "CMBORDERNAR1", "ORDENAR POR");
    FRAPESQUISA_PRODUTO = frame(pages[profile_.productTab], "FRAPESQUISA_PRODUTO");
    put(profile_.productTab, FRAPESQUISA_PRODUTO);
    FRAPRODUTO = frame(FRAPESQUISA_PRODUTO, "FRAPRODUTO");
    FRAPRODUTO_SELECIONADO = frame(FRAPESQUISA_PRODUTO, "FRAPRODUTO_SELECIONADO");
    FRAPESQUISA_PRODUTO->layout()->addWidget(FRAPRODUTO);
    FRAPESQUISA_PRODUTO->layout()->addWidget(FRAPRODUTO_SELECIONADO);
    buildProductPicker();
    FRAPESQUISA_RELNOTA = frame(pages[6], "FRAPESQUISA_RELNOTA");
    put(6, FRAPESQUISA_RELNOTA);
    FRAPESQUISA_RELESTQ = frame(pages[7], "FRAPESQUISA_RELESTQ");
    put(7, FRAPESQUISA_RELESTQ);
    FRADADOS = frame(pages[8], "FRADADOS");
    put(8, FRADADOS);
    LBLMDADOS = new QLabel(FRADADOS);
    LBLMDADOS->setObjectName(QStringLiteral("LBLMDADOS"));
    FRADADOS->layout()->addWidget(LBLMDADOS);
    for (const char* line :
         {"1-PERMITE CONSULTAR O CADASTRO DE RAZAO SOCIAL E OBTER RELATORIOS PARA CONSULTA",
          "2-POR UF -ESTADO", "3-POR CIDADE", "4-BAIRRO", "5-POR REGIAO", "6-POR USUARIO QUE CADASTROU"})
        FRADADOS->layout()->addWidget(new QLabel(QString::fromLatin1(line), FRADADOS));
    FRAINFO_CALCULO = frame(pages[8], "FRAINFO_CALCULO", QStringLiteral("CALCULO DO VALOR DO PRODUTO "));
    put(8, FRAINFO_CALCULO);
    // The tab set gives its room to the text panel while that is open, so the screen keeps its size.
    TABGERAL->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    main->addWidget(TABGERAL, 1);
    FRATXT = frame(this, "FRATXT", QStringLiteral("Gerar Arquivo TXT"));
    main->addWidget(FRATXT);
    buildTextPanel();
    buildInventory();
    // Pages of inputs scroll inside their tab rather than squeeze when the result or the text panel
    // leaves them less room.
    for (int t = 0; t < 9; ++t) addPageTab(TABGERAL, pages[t], QString::fromUtf8(profile_.tabCaptions[t]));

    auto* buttons = new QHBoxLayout;
    BTCANCELAR = button(this, "BTCANCELAR", QStringLiteral("&Cancelar"));
    BTCANCELAR->setToolTip(QStringLiteral("CANCELA TODA A OPERAÇÃO EM ANDAMENTO"));
    BTAJUDA = button(this, "BTAJUDA", QStringLiteral("&Ajuda"));
    BtSair = button(this, "BtSair", QStringLiteral("&Sair"));
    BTPESQUISAR = button(this, "BTPESQUISAR", QStringLiteral("&Pesquisar"));
    BtImp = button(this, "BtImp", QStringLiteral("&Imprimir"));
    BTEXCEL = button(this, "BTEXCEL", QStringLiteral("&Exportar"));
    BTGERARTXT = button(this, "BTGERARTXT", QStringLiteral("Gerar TXT"));
    for (QPushButton* b : {BTPESQUISAR, BtImp, BTEXCEL, BTGERARTXT, BTCANCELAR, BTAJUDA, BtSair})
        buttons->addWidget(b);
    // The chosen party's name is emptied by a click on it (the party picker's reset).
    LBLRAZAOSOCIAL_SHOWN->setToolTip(QStringLiteral(
        "RAZÃO SOCIAL - SE DESEJAR LIMPAR ESTA SELEÇÃO DESTA RAZAO - DE UM DUPLO CLICK NO LABEL"));
    main->addLayout(buttons);

    // activated is emitted for a choice made by the user, not for a change made by code, so
    // clearing or refilling these boxes does not start another state change.
    connect(CMBSEL, &QComboBox::activated, this, [this] { CMBSEL_Click(); });
    connect(CMBOPCAO, &QComboBox::activated, this, [this] { CMBOPCAO_Click(); });
    connect(BTPESQUISAR, &QPushButton::clicked, this, [this] { BTPESQUISAR_Click(); });
    connect(BTEXCEL, &QPushButton::clicked, this, [this] { BTEXCEL_Click(); });
    connect(BTCANCELAR, &QPushButton::clicked, this, [this] { BTCANCELAR_Click(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { BtSair_Click(); });
    // "&Ajuda" does nothing; its handler still has its own place in the register.
    connect(BTAJUDA, &QPushButton::clicked, this, [this] { guarded("BTAJUDA_Click", "00100", [] {}); });
    connect(BtImp, &QPushButton::clicked, this, [this] { BtImp_Click(); });
    connect(BTGERARTXT, &QPushButton::clicked, this, [this] { BTGERARTXT_Click(); });
}

// Brings the screen into the state already written to LBLPROCESSO, so callers set that first. Only
// INICIAR clears; going on to INFORMAR or RELATORIO keeps the codes chosen so far. The lists are
// filled before the frames are shown.
void ConsultationScreen::INICIAR_TELA() {
    guarded("INICIAR_TELA", "00002", [&] {
        if (LBLPROCESSO == INICIAR) {
            LIMPAR_CAMPOS();
            IDENTIFICAR_FORMULARIO();
        }
        CARREGAR_COMBO();
        MOSTRAR_OBJETOS();
    });
}

// Fills the identity of the form from the mode that opened the screen, and runs only on entry to
// INICIAR.
void ConsultationScreen::IDENTIFICAR_FORMULARIO() {
    guarded("IDENTIFICAR_FORMULARIO", "00001", [&] {
        const ConsultationMode* m = mode();
        // Without a known mode there is no procedure, and the step box stays empty.
        if (!m) {
            // The form code comes from the profile and is known even without a mode, so it is
            // still recorded while the procedure, the selection text and the step list are
            // emptied.
            LBLCFS = QString::number(profile_.formCode);
            LBLPRC.clear();
            LBLSELECAO.clear();
            LBLSELECAO_SHOWN->clear();
            CMBSEL->clear();
            return;
        }
        identifyByMode(*this, profile_.formCode, m->prc, CMBSEL, LBLSELECAO_SHOWN);
    });
}

// Drops the report code along with the filters, because CONSISTE, MOSTRAR_OBJETOS, CARREGAR_COMBO
// and the export branch on LBLcREL and would otherwise follow the report chosen before.
void ConsultationScreen::LIMPAR_CAMPOS() {
    guarded("LIMPAR_CAMPOS", "00003", [&] {
        LIMPAR_FILTROS();
        LBLcREL.clear();
    });
}

// Resets codes, party, product and boxes together. The search through the children reaches the
// boxes of hidden tabs too; CMBSEL and CMBOPCAO are left out because they hold the step and the
// report, which are not filters.
void ConsultationScreen::LIMPAR_FILTROS() {
    guarded("LIMPAR_FILTROS", "00083", [&] {
        // "&Cancelar" empties every code, not only the nine of the list, so that no filter the user
        // cannot see survives into the next search.
        for (QString* l :
             {&LBLCODIGO, &LBLCNOP, &LBLnAEF, &LBLIDtOFE, &LBLIDF_EM, &LBLtpNF, &LBLCODPROD, &LBLIDsitDF,
              &LBLTLDF, &LBLIDtPRNF, &LBLPRNF, &LBLOFE, &LBLIDtTLF, &LBLFinNFe, &LBLSPS})
            l->clear();
        forgetParty();
        forgetProduct();
        // The boxes follow their codes, so that nothing on screen names a filter no longer in force.
        for (QComboBox* c : findChildren<QComboBox*>())
            if (c != CMBSEL && c != CMBOPCAO) c->setCurrentIndex(-1), c->setEditText(QString());
        // This is a line edit, so the loop over the combo boxes does not reach it.
        TXTNR_FISCAL->clear();
    });
}

// Fills only the lists the current state needs; INICIAR matches no branch. Step 7306 is tested
// before report 184, so that step gets the inventory lists whatever its report is. Any remaining
// step and report in RELATORIO gets the general filter lists.
void ConsultationScreen::CARREGAR_COMBO() {
    guarded("CARREGAR_COMBO", "00004", [&] {
        if (LBLPROCESSO == INFORMAR) {
            // Emptied first so that no report of a step chosen earlier stays in the list.
            CMBOPCAO->clear();
            PREENCHER_COMBO_RELATORIOS(CMBOPCAO, LBLPSE);
        } else if (LBLPROCESSO == RELATORIO && LBLPSE == QLatin1String("7306")) {
            fillInventoryLists();
        } else if (LBLPROCESSO == RELATORIO && LBLcREL == QLatin1String("184")) {
            fillStockLists();
        } else if (LBLPROCESSO == RELATORIO) {
            fillFilterLists();
        }
    });
}

// With select false the tab is made visible without being brought forward, so a caller that shows
// several tabs sets the current one itself afterwards.
void ConsultationScreen::showTab(int tab, bool select) {
    TABGERAL->setTabVisible(tab, true);
    if (select) TABGERAL->setCurrentIndex(tab);
}

// Hides the action buttons and brings back only those that every search can do without: leaving,
// and cancelling outside INICIAR. Printing, export and the text file return after a search with
// rows, as in CARREGAR_GRIDSPED_BLOCO_0200.
void ConsultationScreen::MOSTRAR_BOTOES() {
    guarded("MOSTRAR_BOTOES", "00005", [&] {
        for (QPushButton* b : {BTCANCELAR, BtSair, BTPESQUISAR, BTEXCEL, BtImp, BTGERARTXT}) b->hide();
        BtSair->show();
        if (LBLPROCESSO != INICIAR) BTCANCELAR->show();
    });
}

// Hides the frames and tabs first and then shows what the state, report and step call for. Since
// each pass starts from nothing shown, a new branch has to show every frame it needs, and a new
// frame has to join the list below or it stays in view after a state change.
void ConsultationScreen::MOSTRAR_OBJETOS() {
    MOSTRAR_BOTOES();
    guarded("MOSTRAR_OBJETOS", "00006", [&] {
        FRAOPCAO->hide();
        CMBOPCAO->hide();
        LBLAJUDA_SHOWN->hide();
        FRATXT->hide();
        TABGERAL->show();
        // This also takes the result tab out of view, so rows of an earlier search do not stay
        // beside a newly chosen report.
        for (int t = 0; t < TABGERAL->count(); ++t) TABGERAL->setTabVisible(t, false);
        for (QGroupBox* f : {FRAPESQUISA, FRARAZAOSOCIAL, FRAMOSTRARRS, FRANATUREZA, FRADATAS, FRARELATORIO,
                             FRAFILTRAR_DETALHES, FRARESULTADO, FRAIVTARIO, FRAESTOQUE_ESCRITURADO,
                             FRAPESQUISA_PRODUTO, FRAPRODUTO, FRAPRODUTO_SELECIONADO, FRAPESQUISA_RELNOTA,
                             FRAPESQUISA_RELESTQ, FRAINFO_CALCULO, FRADADOS})
            f->hide();
        // Writes the text to the stored string and to the visible label together, so the two
        // cannot differ.
        auto help = [&](const char* text) {
            LBLAJUDA = QString::fromUtf8(text);
            LBLAJUDA_SHOWN->setText(LBLAJUDA);
            LBLAJUDA_SHOWN->show();
        };
        if (LBLPROCESSO == INICIAR) {
            FRAOPCAO->show();
            CMBSEL->setEnabled(true);
            showTab(8, true);
            FRADADOS->show();
            help("SELECIONE UMA DAS OPÇOES E TECLE ENTER");
        } else if (LBLPROCESSO == INFORMAR) {
            FRAOPCAO->show();
            FRAOPCAO->setEnabled(true);
            CMBSEL->show();
            CMBOPCAO->show();
            CMBOPCAO->setEnabled(true);
            // FRADADOS lives on page 8, so this has a visible effect only when the profile has
            // that tab shown in the line below.
            FRADADOS->show();
            if (profile_.informShowsInfoTab) showTab(8, true);
            help("SELECIONE UMA DAS OPÇOES DE RELATORIOS DISPONIVEIS");
        } else if (LBLPROCESSO == RELATORIO) {
            FRAOPCAO->show();
            CMBOPCAO->show();
            help("INFORME OS DADOS DA PESQUISA E TECLE PESQUISAR");
            // The report decides the face before the step does. 183 and 184 have a page of their
            // own, while 185 has one only in a profile with detailedInventory; elsewhere it falls
            // through to the general search below with the other reports.
            if (LBLcREL == QLatin1String("183")) {
                showTab(3, true);
                FRAIVTARIO->show();
            } else if (LBLcREL == QLatin1String("184")) {
                showTab(4, true);
                FRAESTOQUE_ESCRITURADO->show();
            } else if (LBLcREL == QLatin1String("185") && profile_.detailedInventory) {
                showTab(3, false);
                FRAIVTARIO->show();
                showTab(profile_.productTab, false);
                FRAPESQUISA_PRODUTO->show();
                OPTBUSCA_CODIGO_Click();
                OPTTIPO_COMERCIO_Click();
                showProductFace();
                // Both tabs above were shown without being selected, so the inventory page is
                // brought forward here.
                TABGERAL->setCurrentIndex(3);
            } else {
                showTab(0, true);
                FRAPESQUISA->show();
                FRARAZAOSOCIAL->show();
                // Within the general search the step adds one more part: 5703 and 5700 the
                // FRANATUREZA frame, 5702 and 7300 the product tab. Other steps get neither.
                if (LBLPSE == QLatin1String("5703") || LBLPSE == QLatin1String("5700")) {
                    FRANATUREZA->show();
                } else if (LBLPSE == QLatin1String("5702") || LBLPSE == QLatin1String("7300")) {
                    // The product search filters the 0200 list, so its tab stands beside the search.
                    showTab(profile_.productTab, false);
                    FRAPESQUISA_PRODUTO->show();
                    OPTTIPO_COMERCIO_Click();
                    OPTBUSCA_CODIGO_Click();
                    showProductFace();
                }
                FRADATAS->show();
                FRARELATORIO->show();
                showTab(1, false);
                FRAFILTRAR_DETALHES->show();
                // Last, so that the search page is in front whichever further tabs were made
                // visible above.
                TABGERAL->setCurrentIndex(0);
            }
        }
    });
}

// Checks the inputs in order and stops at the first refusal, so the user sees one message at a
// time. Step 7306 and report 184 have short checks of their own and return early; everything else
// goes through the general checks. The checks that need no database come before the one that does.
bool ConsultationScreen::CONSISTE() {
    // Starts false and turns true only where a route has passed all its checks, so a return
    // anywhere else inside the body answers no.
    bool accepted = false;
    guarded("CONSISTE", "00007", [&] {
        state().FLAG_VER.clear();
        const QString titulo = QStringLiteral("Informaçoes ao Usuario");
        // Shows the message and marks FLAG_VER, but does not end the check: each caller has to
        // return after it.
        auto refuse = [&](const QString& text, const QString& title = {}, Icon icon = Icon::None) {
            ui().message(text, title, icon);
            state().FLAG_VER = QStringLiteral("VER");
        };
        if (LBLPSE == QLatin1String("7306")) {
            if (CMBMODREL_IVTARIO->currentText().isEmpty())
                return refuse(QStringLiteral("Por Favor Informe o Modelo do Relatorio "), titulo,
                              Icon::Information);
            if (CMBANOIVTARIO->currentText().isEmpty())
                return refuse(QStringLiteral("Por Favor Informe o ANO do INVENTARIO "), titulo,
                              Icon::Information);
            if (CMBTABELAIVTARIO->currentText().isEmpty())
                return refuse(QStringLiteral("Por Favor Informe o Arquivo de Inventario "), titulo,
                              Icon::Information);
            accepted = true;
            return;
        }
        if (LBLcREL == QLatin1String("184")) {
            // Either one is enough: a year and month picked in the box, or a code in LBLnAEF.
            if (CMBAAMMEstq->currentText().isEmpty() && LBLnAEF.isEmpty()) return refuse(PERIODO_MSG);
            if (CMBARQUIVO->currentText().isEmpty())
                return refuse(QStringLiteral("POR FAVOR SELECIONE o Arquivo do Estoque Escriturado "));
            accepted = true;
            return;
        }
        const QString nr = TXTNR_FISCAL->text().trimmed();
        // One of three limits must be present: a fiscal number, a date choice or a code in
        // LBLnAEF. A fiscal number of 1234 with no dates passes here.
        if (nr.isEmpty() && CMBDATA->currentText().isEmpty() && LBLnAEF.isEmpty()) return refuse(PERIODO_MSG);
        // A fiscal number is a whole number: anything else would find nothing or something else.
        bool digits = !nr.isEmpty();
        // The comparison with 128 is needed because QChar::isDigit also accepts the digits of
        // other scripts.
        for (QChar ch : nr) digits = digits && ch.isDigit() && ch.unicode() < 128;
        // Eighteen digits reach at most 999999999999999999, which fits a qint64, so keyOf() can
        // convert any number accepted here. A longer one could overflow there and silently drop
        // the filter.
        if (!nr.isEmpty() && (!digits || nr.size() > 18))
            return refuse(QStringLiteral("O NUMERO FISCAL DEVE CONTER SOMENTE NUMEROS"));
        // CONSISTE_TEMPO runs only when a date filter is in use and a date choice is made. When it
        // answers false the check ends here with accepted still false and no message from this
        // method.
        if (CMBFILTRO->currentText() != QStringLiteral("NÃO FILTRAR") && !CMBDATA->currentText().isEmpty() &&
            !CONSISTE_TEMPO())
            return;
        // A search by this date kind must be narrowed by the code in LBLIDF_EM, unless LBLnAEF
        // already limits it.
        if (CMBFILTRO->currentText() == QStringLiteral("Data DF") && LBLnAEF.isEmpty() && LBLIDF_EM.isEmpty())
            return refuse(QStringLiteral(
                "POR FAVOR ,PARA ESTE FILTRO E NECESSARIO INFORMAR O IDF_EM ,SE E PROPRIO OU DE TERCEIRO "
                ",POIS "
                "OS ARQUIVOS FISCAIS SÃO MUITOS GRANDES ,DESTA MANEIRA O TEMPO DE PESQUISA PODE TRAVAR A SUA "
                "MAQUINA ,EVITE PERIODOS MUITO LONGO"));
        // The profile decides for which pairs of step and report the period is compulsory. An
        // empty report code is passed as 0, because toLongLong gives 0 for text it cannot convert.
        if (LBLnAEF.isEmpty() && profile_.needsPeriod(LBLPSE.toLongLong(), LBLcREL.toLongLong())) {
            refuse(
                QStringLiteral("SELECIONE UM PERIODO DE APURAÇÃO,Esta informação e Obrigatorio para "
                               "Relatorios Escriturado,se "
                               "não deseja informar a escrituração e pesquisar um periodo maior ,utilize a "
                               "opção de Relatorio "
                               "Geral"));
            CMBAAMM->setFocus();
            return;
        }
        // The checks below compare typed dates with the chosen assessment period, so without that
        // period, a filter kind or the PERIODO choice there is nothing to compare and the entries
        // pass.
        if (LBLnAEF.isEmpty() || CMBFILTRO->currentText().isEmpty() ||
            CMBDATA->currentText() != QLatin1String("PERIODO")) {
            accepted = true;
            return;
        }
        // A period of dates inside a chosen assessment period must lie within it.
        if (!VALIDAR_PERIODO(MSKDATAINICIO->text(), MSKDATAFIM->text())) {
            state().FLAG_VER = QStringLiteral("VER");
            return;
        }
        // Opened this late so that a refusal by any earlier check costs no connection.
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        // A set Check means refusal, the reverse of VALIDAR_PERIODO just above, where false
        // refuses.
        if (const Check refused = VALIDAR_PERIODO_APURACAO(h.connection(), LBLPSE.toLongLong(),
                                                           parseDisplayOrSqlDate(MSKDATAINICIO->text()),
                                                           parseDisplayOrSqlDate(MSKDATAFIM->text()))) {
            showRefusal(*refused);
            state().FLAG_VER = QStringLiteral("VER");
            return;
        }
        accepted = true;
    });
    return accepted;
}

// Validates and then picks the loader by step and report. A refused check returns before the
// button is hidden, so the user can correct the entries and search again.
void ConsultationScreen::BTPESQUISAR_Click() {
    guarded("BTPESQUISAR_Click", "00014", [&] {
        if (!CONSISTE()) return;
        // The narrower test comes first; after the plain test for 7300 it could not be reached.
        if (LBLPSE == QLatin1String("7300") && LBLcREL == QLatin1String("184")) {
            CARREGAR_GRIDESTQESCR();
        } else if (LBLPSE == QLatin1String("7300")) {
            CARREGAR_GRIDSPED_BLOCO_0200();
        } else if (LBLPSE == QLatin1String("7306")) {
            CARREGAR_GRIDSPED_BLOCOH_CONTMATIC();
            // The detailed rows are loaded in addition to the inventory, and only when a product
            // is chosen, since they concern that one product.
            if (LBLcREL == QLatin1String("185") && profile_.detailedInventory && !LBLCODPROD.isEmpty())
                CARREGAR_GRIDIVTARIO_DETALHADO();
        }
        // Hidden once the search has been dispatched, even if it found no rows, so the same search
        // is not started twice in a row.
        BTPESQUISAR->hide();
    });
}

// Sets the headings, widths and alignment of the thirteen columns. The order matters beyond looks:
// the loader refers to a column by its position, so inserting or moving one means adjusting that
// index too.
void ConsultationScreen::AJUSTAR_GRIDSPED_BLOCO_0200() {
    guarded("AJUSTAR_GRIDSPED_BLOCO_0200", "00020", [&] {
        static const Column columns[] = {
            {"REG", 800, kCentre},        {"COD_ITEM", 1500, kCentre},   {"DESCR_ITEM", 5000, kLeft},
            {"COD_BARRA", 2000, kCentre}, {"COD_ANT_ITEM", 1200, kLeft}, {"UNID_INV", 1500, kCentre},
            {"TIPO_ITEM", 3000, kLeft},   {"COD_NCM", 1200, kLeft},      {"EX_IPI", 800, kCentre},
            {"COD_GEN", 1200, kCentre},   {"COD_LST", 1000, kCentre},    {"ALIQ_ICMS", 1200, kCentre},
            {"CEST ", 1200, kCentre},
        };
        layOut(*GRIDDADOS, columns);
    });
}

// Lays out the grid, gathers the filter from the codes and boxes, runs the query and shows either
// the rows or a notice. Codes that are empty reach the filter as nullopt.
void ConsultationScreen::CARREGAR_GRIDSPED_BLOCO_0200() {
    guarded("CARREGAR_GRIDSPED_BLOCO_0200", "00021", [&] {
        AJUSTAR_GRIDSPED_BLOCO_0200();
        Register0200Filter f;
        f.nAEF = keyOf(LBLnAEF);
        f.IDF_EM = keyOf(LBLIDF_EM);
        f.TLDF = keyOf(LBLTLDF);
        f.tpNF = keyOf(LBLtpNF);
        f.IDtPRNF = keyOf(LBLIDtPRNF);
        f.PRNF = keyOf(LBLPRNF);
        f.OFE = keyOf(LBLOFE);
        f.IDtTLF = keyOf(LBLIDtTLF);
        f.NR_FISCAL = keyOf(TXTNR_FISCAL->text().trimmed());
        // The text is compared exactly with the entries of CMBFILTRO, accents included, so a
        // renamed entry would fall through to DateKind::None. The entry with an accent uses
        // QStringLiteral because QLatin1String would misread its UTF-8 bytes.
        const QString kind = CMBFILTRO->currentText();
        f.dateKind = kind == QStringLiteral("Data Emissão") ? DateKind::DT_EM
                     : kind == QLatin1String("Data LDF")    ? DateKind::DT_LDF
                     : kind == QLatin1String("Data VDF")    ? DateKind::DT_VDF
                     : kind == QLatin1String("Data DF")     ? DateKind::DT_DF
                                                            : DateKind::None;
        // Both ends are assigned together or not at all; without a range of days the filter keeps
        // its initial from and to.
        if (const auto days = dateRule().days()) std::tie(f.from, f.to) = *days;
        const PartyChoice party = partyChoice();
        f.IDtRS = party.IDtRS;
        f.CRS = party.CRS;
        f.CMZ = party.CMZ;
        f.CNOP = keyOf(LBLCNOP);
        f.IDsitDF = keyOf(LBLIDsitDF);
        f.CODPROD = keyOf(LBLCODPROD);
        f.finNFe = keyOf(LBLFinNFe);
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        db::RecordSet rs = register0200Items(h.connection(), f);
        // With no rows the result tab is hidden along with the print, export and text buttons,
        // because results of an earlier search may still have them in view.
        if (rs.size() == 0) {
            ui().message(QStringLiteral("Não ocorreu Seleção de Dados !"), QStringLiteral("ATENÇÃO"),
                         Icon::Exclamation);
            TABGERAL->setTabVisible(profile_.resultTab, false);
            BtImp->hide();
            BTEXCEL->hide();
            // Nothing to extract: the text file is offered only with rows.
            BTGERARTXT->hide();
            return;
        }
        // Counted before the record set is moved into the grid; after the move its size is no
        // longer reliable.
        const int n = rs.size();
        GRIDDADOS->loadRows(std::move(rs));
        // GRIDDADOS and its frame also serve the inventory, so a total left from there is taken
        // away before these rows appear.
        showInventoryTotal(false);
        // Counting the column table from zero, 11 is ALIQ_ICMS. This has to follow loadRows, since
        // it rewrites the text already in the cells.
        plainNumbers(*GRIDDADOS, {11});
        GRIDDADOS->setEnabled(true);
        LBLITENSELECIONADOS->setText(QStringLiteral("Foram Selecionados ") + QString::number(n) +
                                     QStringLiteral(" Items"));
        LBLITENSELECIONADOS->show();
        showTab(profile_.resultTab, true);
        FRARESULTADO->show();
        // Printing and the text file belong to the register 0200 report only.
        BtImp->setVisible(LBLcREL == QLatin1String("180"));
        BTEXCEL->show();
        BTGERARTXT->setVisible(LBLcREL == QLatin1String("180"));
    });
}

// Builds the filter description from what is chosen: party and product give "+RAZAO+PRODUTO", a
// product alone "+PRODUTO", neither "GERAL". The text is cleared first because the product part is
// appended and would otherwise pile up from call to call.
void ConsultationScreen::IDENTIFICAR_RELATORIO() {
    guarded("IDENTIFICAR_RELATORIO", "00146", [&] {
        FILTRO_RELATORIO.clear();
        if (!LBLcRS.isEmpty()) FILTRO_RELATORIO = QStringLiteral("+RAZAO");
        if (!LBLCODPROD.isEmpty()) FILTRO_RELATORIO += QStringLiteral("+PRODUTO");
        if (FILTRO_RELATORIO.isEmpty()) FILTRO_RELATORIO = QStringLiteral("GERAL");
    });
}

void ConsultationScreen::BTEXCEL_Click() {
    guarded("BTEXCEL_Click", "00153", [&] {
        // The grid is shared between reports, so the title has to come from the report code: 183
        // and 184 have their own, and any other code gets the register 0200 title.
        const QString title = LBLcREL == QLatin1String("183")   ? QStringLiteral("IVTARIO")
                              : LBLcREL == QLatin1String("184") ? QStringLiteral("ESTQESCR-O-K-200")
                                                                : QStringLiteral("BLOCO0_0200");
        modExportaGridExcel(*GRIDDADOS, title, QString());
        // One export per search: the button comes back when a search with rows shows it again.
        BTEXCEL->hide();
    });
}

// Goes on to INFORMAR only if chooseStep accepts the text; otherwise the state word stays and
// nothing is refilled. From there CARREGAR_COMBO offers the reports that belong to LBLPSE.
void ConsultationScreen::CMBSEL_Click() {
    guarded("CMBSEL_Click", "00009", [&] {
        if (!chooseStep(*this, CMBSEL->currentText())) return;
        LBLPROCESSO = INFORMAR;
        INICIAR_TELA();
    });
}

// Goes on to RELATORIO in the same way. The report has to be accepted before INICIAR_TELA runs,
// because the lists and the frames are picked by LBLcREL.
void ConsultationScreen::CMBOPCAO_Click() {
    guarded("CMBOPCAO_Click", "00010", [&] {
        if (!chooseReport(*this, CMBOPCAO->currentText())) return;
        LBLPROCESSO = RELATORIO;
        INICIAR_TELA();
    });
}

// Returns to the first state, where INICIAR_TELA empties the filters and the report code and
// identifies the form again.
void ConsultationScreen::BTCANCELAR_Click() {
    guarded("BTCANCELAR_Click", "00101", [&] {
        LBLPROCESSO = INICIAR;
        INICIAR_TELA();
    });
}

void ConsultationScreen::BtSair_Click() {
    guarded("BtSair_Click", "00102", [&] { close(); });
}

}  // namespace vel::sped::consult
