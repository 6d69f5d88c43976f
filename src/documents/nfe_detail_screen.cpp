#include "documents/nfe_detail_screen.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/decimal.h"
#include "common/document_request.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/nfe_detail_labels.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "documents/detail_screen_kit.h"
#include "documents/grids/grid_filler.h"
#include "documents/nfe_annex_request.h"
#include "documents/nfe_header_data.h"

namespace vel::documents {

namespace {

using kit::INICIAR;
using kit::SEL;

// The tab sets of the outgoing NF-e, their captions and the frame or inner tab set on each tab.
const std::vector<TabSetShape>& tabShapes() {
    static const std::vector<TabSetShape> shapes{
        {"TABGERAL",
         {{"Nota Fiscal", "TABDADOS"},
          {"PreNota", "TABPRENOTA"},
          {"Dest Emit", "FRADESTINATARIO"},
          {"Produto(s)", "TABPRODUTO"},
          {"Total Fiscal", "FRAFISCAL"},
          {"Financeiro", "TABFIN"},
          {"Industria", "FRAINDUSTRIA"},
          {"Transporte", "FRAEXIBIR_TRANSPORTE_CTRLS"},
          {"Dados AD", "FRADADOSAD"},
          {"Ctrl E/S", "FRACONTROLE"}}},
        {"TABDADOS",
         {{"NFe", "FRADADOSNFe_NFe"},
          {"Ref. Documentos Fiscais", "FRADADOSNFe_REF"},
          {"+Detalhes", "FRADADOSNFe_DETALHES"},
          {"CCe", "FRACCE"}}},
        {"TABPRENOTA",
         {{"Prenota Fiscal", "FRAPRENOTA_PRENOTAFISCAL"},
          {"RMX", "FRAPRENOTA_RMX"},
          {"RelFat", "FRAPRENOTA_RELFAT"},
          {"ArqLF", "FRAPRENOTA_ARQLF"},
          {"ArqSF", "FRAPRENOTA_ARQSF"}}},
        {"TABPRODUTO", {{"ArqPedido", "FRAPRODUTOS_ARQPEDIDO"}, {"RelNota", "FRAPRODUTOS_RELNOTA"}}},
        {"TABFIN",
         {{"Faturamento", "FRAFIN_RECEITA"},
          {"Valores ", "FRAFIN_VALORES"},
          {"Pagamento", "FRAFIN_PAGTO"},
          {"Detalhe Pagamento", "FRAFIN_DETPAGTO"},
          {"Ordem  de Compra", "FRAFIN_OCC_SEL"}}},
    };
    return shapes;
}

}  // namespace

NfeDetailScreen::NfeDetailScreen(const NfeScreenProfile& profile, QWidget* parent)
    : QWidget(parent), p_(profile) {
    setObjectName(QString::fromLatin1(p_.screenName));
    setWindowTitle(QString::fromUtf8(p_.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    Form_Load();
}

QGroupBox* NfeDetailScreen::frame(const char* name, QWidget* parent, const QString& caption) {
    return kit::addFrame(frames_, name, parent, caption);
}

void NfeDetailScreen::buildWindow() {
    auto* root = new QVBoxLayout(this);
    FRASTATUS_VELDRANO = frame("FRASTATUS_VELDRANO", this, QStringLiteral("SPS-STATUS DO PROCESSO VELDRANO"));
    // The status lines side by side, two a row, filled row by row: the tabs under them keep the
    // room their grids and the chosen item need in a window of 800 x 600.
    delete FRASTATUS_VELDRANO->layout();
    auto* status = new QGridLayout(FRASTATUS_VELDRANO);
    status->setColumnStretch(0, 1);
    status->setColumnStretch(1, 1);
    root->addWidget(FRASTATUS_VELDRANO);
    kit::buildTabSets(p_.tabSets ? *p_.tabSets : tabShapes(), this, tabSets_,
                      [this](const char* name, QWidget* page) { frame(name, page); });
    TABGERAL = tabSets_.value(QStringLiteral("TABGERAL"));
    TABDADOS = tabSets_.value(QStringLiteral("TABDADOS"));
    TABPRENOTA = tabSets_.value(QStringLiteral("TABPRENOTA"));
    TABPRODUTO = tabSets_.value(QStringLiteral("TABPRODUTO"));
    TABFIN = tabSets_.value(QStringLiteral("TABFIN"));
    root->addWidget(TABGERAL, 1);

    frame("FRACCe_CARTAS", frames_.value(QStringLiteral("FRACCE")));
    for (const char* f : {"FRAOPFI_OPERACAO", "FRAOPFI_PARCELA", "FRAOPFI_VENCTO"})
        frame(f, frames_.value(QStringLiteral("FRAFIN_PAGTO")));
    if (QGroupBox* occ = frames_.value(QStringLiteral("FRAFIN_OCC_SEL")))
        frame("FRAFIN_OCC", occ->parentWidget());
    // The single purchase order shares the orders grid's place on the incoming members.
    if (QGroupBox* ocf = frames_.value(QStringLiteral("FRAFIN_OCF")))
        frame("FRAFIN_OCF_SEL", ocf->parentWidget(), QStringLiteral("Ordem de Compra"));
    QGroupBox* pedido = frames_.value(QStringLiteral("FRAPRODUTOS_ARQPEDIDO"));
    LBLMSGPRODUTO =
        new QLabel(QStringLiteral("DE  UM DUPLO CLICK NO ITEM DA GRID ,SE VOCE DESEJAR CONSULTAR OS "
                                  "DETALHES DO PRODUTO SELECIONADO "),
                   pedido);
    LBLMSGPRODUTO->setObjectName(QStringLiteral("LBLMSGPRODUTO"));
    pedido->layout()->addWidget(LBLMSGPRODUTO);
    GRIDPEDIDO = kit::addGrid("GRIDPEDIDO", pedido);
    QGroupBox* relnota = frames_.value(QStringLiteral("FRAPRODUTOS_RELNOTA"));
    GRIDRELNOTA = kit::addGrid("GRIDRELNOTA", relnota);
    GRIDRELDADOS = kit::addGrid("GRIDRELDADOS", pedido);
    if (p_.headerKeys == HeaderKeys::OwnOutgoing) GRIDRELDADOS->setBackColorBkg(QColor(0, 255, 0));
    FRAPRODUTOSEL = frame("FRAPRODUTOSEL", pedido, QStringLiteral("DETALHE DO ITEM SELECIONADO"));
    for (const char* l : {"LBLITEMSEL", "LBLCODIGOSEL", "LBLNOMEPRODUTOSEL", "LBLIDpRNF"})
        ensureLabel(QString::fromLatin1(l), QStringLiteral("FRAPRODUTOSEL"));
    BTDETALHAR = kit::addButton("BTDETALHAR", QStringLiteral("Detalhar"), FRAPRODUTOSEL);
    BTANULARSEL = kit::addButton("BTANULARSEL", QStringLiteral("Anular"), FRAPRODUTOSEL);
    // The chosen item in two lines, its keys beside the two buttons and its name under them, so
    // that the frame takes little of the grids' room.
    kit::lineUpFirst(FRAPRODUTOSEL, {labels_.value(QStringLiteral("LBLITEMSEL")),
                                     labels_.value(QStringLiteral("LBLCODIGOSEL")),
                                     labels_.value(QStringLiteral("LBLIDpRNF")), BTDETALHAR, BTANULARSEL});
    // The two counters in one line above the grids they sum up.
    kit::lineUpFirst(pedido,
                     {ensureLabel(QStringLiteral("LBLITEM"), QStringLiteral("FRAPRODUTOS_ARQPEDIDO")),
                      ensureLabel(QStringLiteral("LBLQTDEITEM"), QStringLiteral("FRAPRODUTOS_ARQPEDIDO"))});
    // The item grids and the selected item's frame share the page's room, the document's items the
    // larger part: the frame a click shows stays in view below the grids, in the window's size, and
    // each grid keeps its heading and two rows in view beside it.
    if (auto* column = qobject_cast<QBoxLayout*>(pedido->layout())) {
        column->setStretchFactor(GRIDPEDIDO, 3);
        column->setStretchFactor(GRIDRELDADOS, 1);
    }
    for (FlexGrid* g : {GRIDPEDIDO, GRIDRELDADOS})
        g->setMinimumHeight(3 * g->verticalHeader()->defaultSectionSize() +
                            g->horizontalScrollBar()->sizeHint().height() + 2 * g->frameWidth());
    kit::letGridsScroll(pedido);

    QGroupBox* dest = frames_.value(QStringLiteral("FRADESTINATARIO"));
    BTEMITENTE = kit::addButton("BTEMITENTE", QStringLiteral("Emit"), dest);
    BTDESTINATARIO = kit::addButton("BTDESTINATARIO", QStringLiteral("Dest"), dest);

    QGroupBox* transport = frames_.value(QStringLiteral("FRAEXIBIR_TRANSPORTE_CTRLS"),
                                         frames_.value(QStringLiteral("FRATRANSPORTE")));
    FRATRANSPORTADORA = frame("FRATRANSPORTADORA", transport);
    FRACOLETA =
        frame("FRACOLETA", FRATRANSPORTADORA, QStringLiteral("INFORMAÇOES SOBRE COLETA DE MATERIAL -TTCM:"));
    ensureLabel(QStringLiteral("LBLTRANSPORTADORA"), QStringLiteral("FRATRANSPORTADORA"));
    ensureLabel(QStringLiteral("LBLcTP"), QStringLiteral("FRATRANSPORTADORA"));
    QGroupBox* arqsf = frames_.value(QStringLiteral("FRAPRENOTA_ARQSF"));
    GRIDRELNOTA_ARQSF = kit::addGrid("GRIDRELNOTA_ARQSF", arqsf);
    GRIDESPECIEVOL = kit::addGrid("GRIDESPECIEVOL", transport);
    BTTRANSPORTE = kit::addButton("BTTRANSPORTE", QStringLiteral("Transporte"), transport);
    // A member whose tab sets lack a frame keeps the grid out of sight; one grid per name either way,
    // so the incoming members' loaders find the same widget.
    auto grid = [this](const char* name, const char* frameName) {
        const bool placed = frames_.contains(QString::fromLatin1(frameName));
        FlexGrid* g = ensureGrid(name, frameName);
        if (!placed) g->hide();
        return g;
    };
    GRIDRefDF = grid("GRIDRefDF", "FRADADOSNFe_REF");
    GRIDRELFAT = grid("GRIDRELFAT", "FRAPRENOTA_RELFAT");
    GRIDPAGAMENTO = grid("GRIDPAGAMENTO", "FRAFIN_PAGTO");
    GRIDINFOPag = grid("GRIDINFOPag", "FRAFIN_DETPAGTO");
    GRIDMAODEOBRA = grid("GRIDMAODEOBRA", "FRAINDUSTRIA");
    GRIDINSUMO = grid("GRIDINSUMO", "FRAINDUSTRIA");
    if (QGroupBox* relfat = frames_.value(QStringLiteral("FRAPRENOTA_RELFAT")))
        relfat->setTitle(QStringLiteral("FATURAMENTO FISCAL"));
    if (QGroupBox* additional = frames_.value(QStringLiteral("FRADADOSAD")))
        additional->setTitle(QStringLiteral("Dados Adicionais-Fisco-Contribuinte"));
    if (QGroupBox* industry = frames_.value(QStringLiteral("FRAINDUSTRIA")))
        industry->setTitle(QStringLiteral("MAO DE OBRA / INSUMOS"));
    const std::pair<const char*, const char*> titles[] = {
        {"FRACCE", "Carta de Correção"},
        {"FRACCe_CARTAS", "Carta de Correção"},
        {"FRAPRENOTA_PRENOTAFISCAL", "PRENOTA"},
        {"FRAPRENOTA_ENTRADAXML", "RECEBIMENTO FISCAL"},
        {"FRAOPFI_OPERACAO", "PAGAMENTO"},
        {"FRAOPFI_PARCELA", "FORMA DE PARCELAMENTO"},
        {"FRAFIN_DETPGTO", "COBRANÇA"},
        {"FRAFIN_DETPAGTO", "COBRANÇA"},
        {"FRAFIN_OCC", "Relação de Ordem de Compras"},
        {"FRAFIN_OCF", "Ordem de Compra"},
        {"FRACOMPRA_AQUISICAO", "PCFOR-PEDIDO AO FORNECEDOR"},
        {"FRACOMPRA_PCFOR", "PCFOR -RELAÇÃO DE PEDIDOS DE FORNECEDORES"}};
    for (const auto& [name, title] : titles)
        if (QGroupBox* f = frames_.value(QString::fromLatin1(name))) f->setTitle(QString::fromUtf8(title));
    // The own incoming member names its single order apart from the list of orders in the same place.
    if (QGroupBox* single = frames_.value(QStringLiteral("FRAFIN_OCF_SEL"));
        single && p_.headerKeys == HeaderKeys::OwnIncoming)
        single->setTitle(QStringLiteral("Ordem de Compra - OCF"));
    // The status the screen would give the document sits beside the status it has; nothing sets it.
    if (p_.headerKeys == HeaderKeys::OwnOutgoing) ensureLabel(QStringLiteral("LBLSPS_NEW"), QString());

    for (const HeaderRule& r : p_.header) {
        if (r.label) ensureLabel(QString::fromLatin1(r.label), QString::fromLatin1(r.frame));
        if (r.show == Show::Combo) {
            QComboBox* box = kit::addBox(QString::fromLatin1(r.textLabel),
                                         frames_.value(QString::fromLatin1(r.frame), FRASTATUS_VELDRANO));
            combos_.insert(box->objectName(), box);
        } else if (r.textLabel) {
            ensureLabel(QString::fromLatin1(r.textLabel), QString::fromLatin1(r.frame));
        }
    }
    for (const char* l : p_.clearedLabels)
        ensureLabel(QString::fromLatin1(l), QStringLiteral("FRADESTINATARIO"));
    for (const char* l : {"LBLTIPO_RS_Dest", "LBLDESTINATARIO", "LBLTIPO_RS_EMIT", "LBLEMITENTE"})
        ensureLabel(QString::fromLatin1(l), QStringLiteral("FRADESTINATARIO"));

    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto bottom = [&](const char* name, const char* caption) {
        return kit::addButton(name, QString::fromUtf8(caption), this, buttons);
    };
    BTRPROD = bottom("BTRPROD", "Rprod");
    BTFFD = bottom("BTFFD", "FFD");
    BTFEF = bottom("BTFEF", "Ficha AEF");
    BTDANFE = bottom("BTDANFE", "DANFE");
    BTXML = bottom("BTXML", "&XML");
    BTPDF = bottom("BTPDF", "&PDF");
    BTAJUDA = bottom("BTAJUDA", "AJUDA");
    BtSair = bottom("BtSair", "&Sair");
    if (p_.headerKeys == HeaderKeys::Received) {
        const QString products = QStringLiteral("IMPRIMI RELATORIO DE PRODUTOS DA NOTA FISCAL");
        for (QPushButton* b : {BTRPROD, BTFFD, BTFEF}) b->setToolTip(products);
        BTPDF->setToolTip(QStringLiteral("GERA O ARQUIVO PDF DA NOTA FISCAL"));
        BTDANFE->setToolTip(QStringLiteral("IMPRIMI A DANFE DA NOTA FISCAL"));
        BTANULARSEL->setToolTip(QStringLiteral("TECLE ANULAR PARA ANULAR A OPERAÇÃO EM ANDAMENTO"));
    }

    connect(GRIDPEDIDO, &FlexGrid::cellClicked, this, [this](int row, int) { GRIDPEDIDO_Click(row); });
    connect(BTDETALHAR, &QPushButton::clicked, this, [this] { BTDETALHAR_Click(); });
    connect(BTANULARSEL, &QPushButton::clicked, this, [this] { BTANULARSEL_Click(); });
    connect(BTTRANSPORTE, &QPushButton::clicked, this, [this] { BTTRANSPORTE_Click(); });
    connect(BTEMITENTE, &QPushButton::clicked, this, [this] { BTEMITENTE_Click(); });
    connect(BTDESTINATARIO, &QPushButton::clicked, this, [this] { BTDESTINATARIO_Click(); });
    // "AJUDA", "DANFE", "&XML" and "&PDF" have no action; the report buttons print with the reports.
    kit::connectHelp(this, *this, BTAJUDA, p_.traps["BTAJUDA_Click"]);
    kit::connectExit(this, *this, BtSair, p_.traps["BtSair_Click"]);
    connectReportButtons();
}

QLabel* NfeDetailScreen::ensureLabel(const QString& name, const QString& frameName) {
    return kit::ensureLabel(labels_, name, frames_.value(frameName, FRASTATUS_VELDRANO));
}

void NfeDetailScreen::setLabel(const QString& name, const QString& value) {
    ensureLabel(name, QString())->setText(value);
}

QString NfeDetailScreen::text(const QString& label) const {
    if (QLabel* l = labels_.value(label)) return l->text();
    if (QComboBox* b = combos_.value(label)) return b->currentText();
    // The period and CFOP the header query keeps for the printouts, which no label shows.
    if (label == QLatin1String("AAMM_ATUAL")) return AAMM_ATUAL;
    if (label == QLatin1String("CFOP_ATUAL")) return CFOP_ATUAL;
    // The screen-state labels are members of the screen.
    return kit::stateLabel(*this, label).value_or(QString());
}

QLabel* NfeDetailScreen::labelWidget(const QString& label) const {
    return labels_.value(label);
}

void NfeDetailScreen::setHandOverLabel(const QString& label, const QString& value) {
    kit::handOver(*this, label, value);
}

void NfeDetailScreen::Form_Load() {
    trap(p_.traps["Form_Load"], LBLPSE, LBLPRC, [&] {
        kit::enterForm(this, *this, p_.identityTag);
        LBLFORMULARIO = state().FORMULARIO_ATUAL;
        INICIAR_TELA();
    });
}

void NfeDetailScreen::INICIAR_TELA() {
    trap(p_.traps["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        kit::startScreen(*this);
        publish();
    });
}

void NfeDetailScreen::IDENTIFICAR_FORMULARIO() {
    trap(p_.traps["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        LBLPRC = QString::fromLatin1(p_.LBLPRC);
        if (p_.LBLCFS) LBLCFS = QString::fromLatin1(p_.LBLCFS);
        for (const CodeText& preset : p_.presets)
            setLabel(QString::fromLatin1(preset.code), QString::fromUtf8(preset.text));
        // Entered under its own tag, the screen holds no document.
        if (p_.ownTagStartsEmpty && state().ENTR_FORM == QString::fromUtf8(p_.identityTag)) {
            LBLPROCESSO = INICIAR;
            return;
        }
        LBLPROCESSO = SEL;
        // The keys come typed from the search's request, never from a text box.
        if (state().ENTR_FORM == QString::fromUtf8(p_.entryTag)) {
            const DocumentRequest& r = lastDocumentRequest();
            auto number = [](std::optional<qint64> k) { return k ? QString::number(*k) : QString(); };
            if (p_.headerKeys != HeaderKeys::Received) setLabel(QStringLiteral("LBLtpNF"), number(r.tpNF));
            setLabel(QStringLiteral("LBLNR_FISCAL"), number(r.NR_FISCAL));
            if (p_.headerKeys == HeaderKeys::Received) setLabel(QStringLiteral("LBLIDmDF"), number(r.IDmDF));
            if (p_.headerKeys != HeaderKeys::OwnOutgoing)
                setLabel(QStringLiteral("LBLNR_DF"), number(r.NR_DF));
        }
        LBLPSE = QString::fromLatin1(p_.LBLPSE);
    });
}

void NfeDetailScreen::CARREGAR_COMBO() {
    // The screen fills no option box; the step keeps its place in the start and its trap.
    trap(p_.traps["CARREGAR_COMBO"], LBLPSE, LBLPRC, [] {});
}

void NfeDetailScreen::LIMPAR_CAMPOS() {
    trap(p_.traps["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [&] {
        for (const char* l : p_.clearedLabels) setLabel(QString::fromLatin1(l), QString());
    });
}

void NfeDetailScreen::MOSTRAR_BOTOES() {
    trap(p_.traps["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        for (QPushButton* b : {BtSair, BTDANFE, BTXML, BTPDF, BTRPROD, BTFFD, BTFEF}) b->hide();
        BtSair->show();
        if (LBLPROCESSO != SEL) return;
        BTFFD->show();
        if (LBLPSE == QLatin1String("879"))
            for (QPushButton* b : {BTDANFE, BTXML, BTPDF, BTRPROD, BTFEF}) b->show();
        // The incoming members have no "&XML"; the received one shows its reports without a step.
        if (p_.headerKeys != HeaderKeys::OwnOutgoing) BTXML->hide();
        if (p_.headerKeys == HeaderKeys::Received)
            for (QPushButton* b : {BTDANFE, BTPDF, BTRPROD, BTFEF}) b->show();
    });
}

void NfeDetailScreen::MOSTRAR_DADOS() {
    trap(p_.traps["MOSTRAR_DADOS"], LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> key = labelKey(text(QStringLiteral("LBLNR_FISCAL")), "LBLNR_FISCAL");
        if (!key) return;
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        if (const std::optional<NfeHeader> h = readHeader(veldrano.connection(), *key)) applyHeader(*h);
        if (p_.party == PartyStep::Razao)
            MOSTRAR_RAZAO(veldrano.connection());
        else
            partyStep(veldrano.connection());
        if (p_.orderGridInHeader) CARREGAR_GRIDPEDIDO();
    });
}

void NfeDetailScreen::applyHeader(const NfeHeader& h) {
    // The write-off kind decides the single-order labels, so it is read before the rules.
    BAIXA_OCF_ATUAL = Decimal::fromFieldOrZero(h.value(QStringLiteral("IDbxOCF"))).toInt64();
    if (const std::optional<QString> sps = h.value(QStringLiteral("SPS")))
        SPS_ATUAL = Decimal::fromFieldOrZero(sps).toInt64();
    AAMM_ATUAL = h.value(QStringLiteral("AAMM")).value_or(QString());
    CFOP_ATUAL = h.value(QStringLiteral("CFOP")).value_or(QString());
    for (const HeaderRule& r : p_.header) applyRule(r, h);
    CODIGO_TRANSPORTE = Decimal::fromFieldOrZero(h.value(QStringLiteral("IDTransp"))).toInt64();
    CODIGO_EMBALAGEM = Decimal::fromFieldOrZero(h.value(QStringLiteral("IDtEMB"))).toInt64();
}

void NfeDetailScreen::applyRule(const HeaderRule& r, const NfeHeader& h) {
    const QString label = r.label ? QString::fromLatin1(r.label) : QString();
    const QString textLabel = r.textLabel ? QString::fromLatin1(r.textLabel) : QString();
    const std::optional<QString> v = h.value(QString::fromLatin1(r.column));
    auto col = [&](const char* c) { return c ? h.value(QString::fromLatin1(c)) : std::nullopt; };
    if ((r.flags & UnlessWriteOff3) && BAIXA_OCF_ATUAL == 3) return;
    switch (r.show) {
        case Show::DateTime: {
            if (!v) {
                setLabel(label, QString());
                return;
            }
            QString line = kit::columnDate(*v);
            if (const std::optional<QString> t = col(r.time))
                line += QString::fromLatin1(r.sep) + kit::columnTime(*t);
            setLabel(label, line);
            return;
        }
        case Show::Order:
            // A billing whose purchase orders are written off as a whole (3) leaves the order alone.
            if (Decimal::fromFieldOrZero(col(r.guard)).toInt64() == 3) return;
            [[fallthrough]];
        case Show::OrderItem: {
            if (!v) {
                setLabel(label, QString());
                return;
            }
            const std::optional<QString> item = col(r.textColumn);
            setLabel(label,
                     item ? *v + QStringLiteral(" - ITEM ") + item->rightJustified(3, QLatin1Char('0')) : *v);
            return;
        }
        case Show::Plain:
            setLabel(label, v ? *v : QString::fromUtf8(r.nullText ? r.nullText : ""));
            return;
        case Show::Date:
            setLabel(label, kit::dateOrEmpty(v));
            return;
        case Show::Time:
            setLabel(label, kit::timeOrEmpty(v));
            return;
        case Show::Digits6:
            setLabel(label, kit::digitsOrEmpty(v, 6));
            return;
        case Show::Amount:
            setLabel(label, kit::amountOr(v, QString::fromLatin1(r.mask),
                                          QString::fromUtf8(r.nullText ? r.nullText : "")));
            return;
        case Show::Combo: {
            QComboBox* box = combos_.value(textLabel);
            setLabel(label, v.value_or(QString()));
            const std::optional<QString> t = v ? col(r.textColumn) : std::nullopt;
            box->setEditText(t.value_or(QString()));
            // Shown a text, the option box can no longer be changed.
            if (t) box->setEnabled(false);
            return;
        }
        case Show::Flag:
            if (QLatin1String(r.label) == QLatin1String("FLAG_REFNFE"))
                FLAG_REFNFE = v ? *v : QString::fromLatin1(r.nullText);
            return;
        case Show::Text:
            setLabel(label, QString::fromUtf8(r.nullText));
            return;
        case Show::ExitDate: {
            const QString type = text(QString::fromLatin1(r.guard));
            if (type != QLatin1String("2") && type != QLatin1String("3")) return;
            if (!v) {
                setLabel(label, QString());
                return;
            }
            const std::optional<QString> t = col(r.time);
            setLabel(label, kit::columnDate(*v) + QString::fromLatin1(r.sep) +
                                (t ? kit::columnTime(*t) : QString()));
            return;
        }
        case Show::Pair: {
            if (r.guard && !col(r.guard)) {
                setLabel(textLabel, QString());
                return;
            }
            const std::optional<QString> t = col(r.textColumn);
            if (!v) {
                if (!label.isEmpty() && !(r.flags & NullCodeKeepsCode))
                    setLabel(label, QString::fromUtf8(r.nullText ? r.nullText : ""));
                if (!(r.flags & NullCodeKeepsText)) setLabel(textLabel, QString());
                return;
            }
            if (!label.isEmpty()) setLabel(label, *v);
            if (t)
                setLabel(textLabel, *t);
            else if (!(r.flags & NullTextKeeps))
                setLabel(textLabel, QString());
            return;
        }
        case Show::Model: {
            const std::optional<QString> mdf = h.value(QStringLiteral("mDF"));
            if (!v || !mdf) {
                if (!v)
                    setLabel(label, QString());
                else
                    setLabel(label, *v);
                setLabel(QStringLiteral("LBLMDF"), QString());
                setLabel(QStringLiteral("LBLMODELO_FISCAL"), QString());
                return;
            }
            setLabel(label, *v);
            setLabel(QStringLiteral("LBLMDF"), *mdf);
            setLabel(QStringLiteral("LBLMODELO_FISCAL"),
                     h.value(QStringLiteral("MODELO_FISCAL")).value_or(QString()));
            return;
        }
        case Show::CodeTable: {
            if (!v) {
                setLabel(label, QString());
                if (!(r.flags & NullCodeOnlyCode)) setLabel(textLabel, QString());
                return;
            }
            setLabel(label, *v);
            const bool numeric = r.flags & Numeric;
            if (numeric && v->isEmpty()) return;
            if (const std::optional<QString> t =
                    kit::codeTableText(*v, std::span<const CodeText>(r.table), numeric, r.other, r.column))
                setLabel(textLabel, *t);
            return;
        }
        case Show::UserLine: {
            if (r.guard && !col(r.guard)) {
                setLabel(label, QString());
                return;
            }
            if (!v) {
                if (!r.guard) setLabel(label, QString());
                return;
            }
            const QString sep = QString::fromLatin1(r.sep);
            QString line = *v;
            if (const std::optional<QString> d = col(r.date)) {
                line += sep + kit::columnDate(*d);
                if (const std::optional<QString> t = col(r.time)) line += sep + kit::columnTime(*t);
            }
            setLabel(label, line);
            return;
        }
    }
}

void NfeDetailScreen::partyStep(db::Connection& c) {
    const std::optional<qint64> crs = labelKey(text(QStringLiteral("LBLcRS")), "LBLcRS");
    // The own incoming NF-e is always addressed to the company of the login context.
    if (p_.party == PartyStep::Issuer) {
        setLabel(QStringLiteral("LBLTIPO_RS_Dest"), QStringLiteral("EMPRESA"));
        setLabel(QStringLiteral("LBLDESTINATARIO"), state().mainWindow.LBLEMPRESA);
    }
    if (!crs) return;
    const std::optional<qint64> type = labelKey(text(QStringLiteral("LBLIDtRS")), "LBLIDtRS");
    const QString partyType = p_.party == PartyStep::Recipient ? QStringLiteral("LBLTIPO_RS_Dest")
                                                               : QStringLiteral("LBLTIPO_RS_EMIT");
    const QString partyName =
        p_.party == PartyStep::Recipient ? QStringLiteral("LBLDESTINATARIO") : QStringLiteral("LBLEMITENTE");
    // A type outside the fixed list names no party table: the party labels keep their texts.
    if (type) {
        if (const std::optional<PartyRow> row = readParty(c, *type, *crs)) {
            if (row->TIPO_RS) setLabel(partyType, *row->TIPO_RS);
            if (!row->RAZAO_SOCIAL)
                setLabel(partyName, QString());
            else if (row->CADASTRO == QStringLiteral("FILIAL"))  // a branch without a name shows none
                setLabel(partyName, row->NOME_FILIAL.value_or(QString()));
            else
                setLabel(partyName, *row->RAZAO_SOCIAL);
        }
    }
    if (p_.party == PartyStep::Recipient) {
        setLabel(QStringLiteral("LBLTIPO_RS_EMIT"), QStringLiteral("EMPRESA"));
        setLabel(QStringLiteral("LBLEMITENTE"), state().mainWindow.LBLEMPRESA);
    }
}

void NfeDetailScreen::hideEverything() {
    kit::hideTabs(tabSets_, TABGERAL);
    TABGERAL->show();
    for (QGroupBox* f : frames_)
        if (f != FRASTATUS_VELDRANO) f->hide();
}

void NfeDetailScreen::showNamed(const char* name) {
    kit::showNamed(tabSets_, frames_, QString::fromLatin1(name));
}

void NfeDetailScreen::runLoader(Loader load) {
    switch (load) {
        case Loader::None:
            return;
        case Loader::OrderGrid:
            CARREGAR_GRIDPEDIDO();
            return;
        case Loader::PayableGrid:
            CARREGAR_GRIDPAGAMENTO();
            return;
        case Loader::ReceiptItemGrid:
            CARREGAR_GRIDRELRMR();
            return;
        case Loader::IncomingTransport:
            MOSTRAR_OBJETO_TRANSPORTE();
            return;
        case Loader::OrderFinanceGrid:
        case Loader::SupplierOrderGrid:
        case Loader::ReceiptOrderGrid:
        case Loader::ReceiptTypeGrid:
            loadReceiptGrid(load);
            return;
        case Loader::ProductGrid: {
            grids::GridRows rows = kit::readByKey(
                labelKey(text(QStringLiteral("LBLNR_FISCAL")), "LBLNR_FISCAL"), &grids::loadProductGrid);
            setLabel(QStringLiteral("LBLITEM"), QString::number(static_cast<qint64>(rows.cells.size())));
            setLabel(QStringLiteral("LBLQTDEITEM"), rows.total.toBrazilianPlain());
            grids::fillGrid(*GRIDPEDIDO, *p_.itemGrid, std::move(rows));
            return;
        }
        case Loader::ItemGrid: {
            grids::fillGrid(*GRIDRELNOTA, grids::itemGrid(),
                            kit::readByKey(labelKey(text(QStringLiteral("LBLNR_FISCAL")), "LBLNR_FISCAL"),
                                           &grids::loadItemGrid));
            return;
        }
        case Loader::RmxItemGrid: {
            grids::GridRows rows =
                kit::readByKey(labelKey(text(QStringLiteral("LBLRMX")), "LBLRMX"), &grids::loadRmxItemGrid);
            if (rows.cells.empty()) ui().message(QString::fromUtf8(grids::rmxItemGrid().emptyMessage));
            grids::fillGrid(*GRIDRELDADOS, grids::rmxItemGrid(), std::move(rows));
            return;
        }
        case Loader::CommerceGrid:
            loadOwnGrid(*GRIDRELDADOS, grids::commerceReleaseGrid(), "AJUSTAR_GRIDRELDADOS_COMERCIO",
                        "CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "LBLRMX", &grids::loadCommerceReleaseGrid,
                        true);
            return;
        case Loader::RefDfGrid:
            loadOwnGrid(*GRIDRefDF, grids::referencedDocumentGrid(), "AJUSTAR_GRIDRefDF",
                        "CARREGAR_GRIDRefDF", "LBLNR_FISCAL", &grids::loadReferencedDocumentGrid);
            return;
        case Loader::RelFatGrid:
            loadOwnGrid(*GRIDRELFAT, grids::billingRelationGrid(), "AJUSTAR_GRIDARQRELFAT",
                        "CARREGAR_GRIDARQRELFAT", "LBLNR_FAT", &grids::loadBillingRelationGrid);
            return;
        case Loader::PaymentGrid:
            loadOwnGrid(*GRIDPAGAMENTO, grids::instalmentGrid(), "AJUSTAR_GRIDPAGAMENTO",
                        "CARREGAR_GRIDPAGAMENTO", "LBLNR_RECEITA", &grids::loadInstalmentGrid);
            return;
        case Loader::PaymentInfo:
            // The shared routine traps nothing: a failure ends under MOSTRAR_OBJETOS.
            grids::CARREGAR_GRID_PAGAMENTO(
                *GRIDINFOPag, labelKey(text(QStringLiteral("LBLNR_RECEITA")), "LBLNR_RECEITA").value_or(0));
            return;
        case Loader::LabourGrid:
            loadOwnGrid(*GRIDMAODEOBRA, grids::labourGrid(), "AJUSTAR_GRIDMAODEOBRA",
                        "CARREGAR_GRIDMAODEOBRA", "LBLNR_FISCAL", &grids::loadLabourGrid);
            return;
        case Loader::InputsGrid:
            loadOwnGrid(*GRIDINSUMO, grids::inputsGrid(), "AJUSTAR_GRIDINSUMO", "CARREGAR_GRIDPEDIDO_INSUMO",
                        "LBLNR_FISCAL", &grids::loadInputsGrid);
            return;
        case Loader::BookLineGrid:
            trap(p_.traps["CARREGAR_GRIDFISCAL_ARQSF"], LBLPSE, LBLPRC, [&] {
                const std::optional<qint64> key =
                    labelKey(text(QStringLiteral("LBLNR_FISCAL")), "LBLNR_FISCAL");
                const bool exit = text(QStringLiteral("LBLtpNF")) == QLatin1String("1");
                layOutUnder("AJUSTAR_GRIDFISCAL", *GRIDRELNOTA_ARQSF, grids::bookLineGrid(exit));
                grids::GridRows rows;
                if (key) {
                    const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
                    rows = grids::loadBookLineGrid(veldrano.connection(), key, exit);
                }
                grids::writeRows(*GRIDRELNOTA_ARQSF, grids::bookLineGrid(exit), std::move(rows));
            });
            return;
        case Loader::VolumeGrid:
            // The transport tab's rule shows the carrier frames before the volumes are read.
            EXIBIR_TELA_TRANSPORTE();
            trap(p_.traps["CARREGAR_GRIDESPECIEVOL"], LBLPSE, LBLPRC, [&] {
                const std::optional<qint64> rmx = labelKey(text(QStringLiteral("LBLRMX")), "LBLRMX");
                layOutUnder("AJUSTAR_GRIDESPECIEVOL", *GRIDESPECIEVOL, grids::volumeGrid(CODIGO_EMBALAGEM));
                grids::GridRows rows;
                if (CODIGO_EMBALAGEM != 0 || rmx) {
                    const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
                    rows =
                        grids::loadVolumeGrid(veldrano.connection(), CODIGO_EMBALAGEM, CODIGO_TRANSPORTE, rmx,
                                              text(QStringLiteral("LBLIDtRMX")) == QLatin1String("5"));
                }
                grids::writeRows(*GRIDESPECIEVOL, grids::volumeGrid(CODIGO_EMBALAGEM), std::move(rows));
            });
            return;
    }
}

void NfeDetailScreen::layOutUnder(const char* procedure, FlexGrid& grid, const grids::GridTable& table) {
    trap(p_.traps[procedure], LBLPSE, LBLPRC, [&] { grids::layOut(grid, table); });
}

void NfeDetailScreen::loadOwnGrid(FlexGrid& grid, const grids::GridTable& table, const char* layout,
                                  const char* load, const char* keyLabel,
                                  grids::GridRows (*read)(db::Connection&, qint64), bool say) {
    layOutUnder(layout, grid, table);
    trap(p_.traps[load], LBLPSE, LBLPRC, [&] {
        // A key of 0 reads nothing either.
        std::optional<qint64> key = labelKey(text(QString::fromLatin1(keyLabel)), keyLabel);
        if (key == 0) key.reset();
        grids::GridRows rows = kit::readByKey(key, read);
        if (say && rows.cells.empty()) ui().message(QString::fromUtf8(table.emptyMessage));
        grids::writeRows(grid, table, std::move(rows));
    });
}

void NfeDetailScreen::MOSTRAR_OBJETOS() {
    trap(p_.traps["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        FRASTATUS_VELDRANO->hide();
        hideEverything();
        if (LBLPROCESSO != SEL) return;
        FRASTATUS_VELDRANO->show();
        // The own incoming NF-e reads an empty status as 0.
        if (p_.headerKeys == HeaderKeys::OwnIncoming && text(QStringLiteral("LBLSPS")).isEmpty())
            setLabel(QStringLiteral("LBLSPS"), QStringLiteral("0"));
        // A document without billing relation reads invoice "0".
        if (p_.headerKeys == HeaderKeys::OwnOutgoing && text(QStringLiteral("LBLnFat")).isEmpty())
            setLabel(QStringLiteral("LBLnFat"), QStringLiteral("0"));
        // The NF-e frame turns red for the cancelled statuses.
        const QString sps = text(QStringLiteral("LBLSPS"));
        if (sps == QLatin1String("699") || sps == QLatin1String("6999")) {
            QGroupBox* nfe = frames_.value(QStringLiteral("FRADADOSNFe_NFe"));
            nfe->setAutoFillBackground(true);
            QPalette pal = nfe->palette();
            pal.setColor(QPalette::Window, QColor(255, 0, 0));
            nfe->setPalette(pal);
        }
        for (const TabRule& rule : p_.tabs) {
            if (rule.when && !rule.when(*this)) continue;
            for (const char* n : rule.show) showNamed(n);
            runLoader(rule.load);
        }
        for (QTabWidget* set : tabSets_) set->setCurrentIndex(0);
    });
}

void NfeDetailScreen::EXIBIR_TELA_TRANSPORTE() {
    trap(p_.traps["EXIBIR_TELA_TRANSPORTE"], LBLPSE, LBLPRC, [&] {
        FRACOLETA->hide();
        const QString mod = text(QStringLiteral("LBLModFrete"));
        if (mod.isEmpty()) return;
        if (mod.toLongLong() != 9) FRATRANSPORTADORA->show();
        if (text(QStringLiteral("LBLIDtCTRLS")) == QLatin1String("3")) FRACOLETA->show();
    });
}

void NfeDetailScreen::GRIDPEDIDO_Click(int row) {
    trap(p_.traps["GRIDPEDIDO_Click"], LBLPSE, LBLPRC, [&] {
        // A grid with its heading row alone offers nothing to choose.
        if (row < 1 || row >= GRIDPEDIDO->rows()) return;
        // The code and the name sit where the member's item grid heads them.
        int code = 2, name = 3;
        for (int c = 0; c < static_cast<int>(p_.itemGrid->columns.size()); ++c) {
            const QByteArray heading(p_.itemGrid->columns[static_cast<std::size_t>(c)].heading);
            if (heading == "CODIGO") code = c;
            if (heading == "NOME DO PRODUTO") name = c;
        }
        setLabel(QStringLiteral("LBLIDpRNF"), GRIDPEDIDO->textMatrix(row, p_.itemKeyColumn));
        setLabel(QStringLiteral("LBLITEMSEL"), GRIDPEDIDO->textMatrix(row, 0));
        setLabel(QStringLiteral("LBLCODIGOSEL"), GRIDPEDIDO->textMatrix(row, code));
        setLabel(QStringLiteral("LBLNOMEPRODUTOSEL"), GRIDPEDIDO->textMatrix(row, name));
        // The chosen item stands where the hint to choose one stood.
        LBLMSGPRODUTO->hide();
        FRAPRODUTOSEL->show();
        publish();
    });
}

void NfeDetailScreen::BTDETALHAR_Click() {
    trap(p_.traps["BTDETALHAR_Click"], LBLPSE, LBLPRC, [&] {
        if (text(QStringLiteral("LBLIDpRNF")).isEmpty()) return;
        openWindow(p_.itemWindow);
    });
}

void NfeDetailScreen::BTANULARSEL_Click() {
    trap(p_.traps["BTANULARSEL_Click"], LBLPSE, LBLPRC, [&] {
        for (const char* l : {"LBLITEMSEL", "LBLCODIGOSEL", "LBLNOMEPRODUTOSEL"})
            setLabel(QString::fromLatin1(l), QString());
        FRAPRODUTOSEL->hide();
        LBLMSGPRODUTO->show();
    });
}

void NfeDetailScreen::BTTRANSPORTE_Click() {
    trap(p_.traps["BTTRANSPORTE_Click"], LBLPSE, LBLPRC, [&] {
        if (p_.transportWindow) openWindow(p_.transportWindow);
    });
}

void NfeDetailScreen::BTEMITENTE_Click() {
    trap(p_.traps["BTEMITENTE_Click"], LBLPSE, LBLPRC, [&] {
        state().OUTRO_FORM = QString::fromUtf8(p_.emitTag);
        showParty(QStringLiteral("EMITENTE"), p_.headerKeys != HeaderKeys::Received);
    });
}

void NfeDetailScreen::BTDESTINATARIO_Click() {
    trap(p_.traps["BTDESTINATARIO_Click"], LBLPSE, LBLPRC, [&] {
        state().OUTRO_FORM = QString::fromUtf8(p_.destTag);
        showParty(QStringLiteral("DESTINATARIO"), p_.headerKeys == HeaderKeys::Received);
    });
}

// The party detail screen lies outside this system: the party's registration is shown in a message,
// the company of the login for the side the company issued or received, the document's party for
// the other.
void NfeDetailScreen::showParty(const QString& side, bool company) {
    const std::optional<qint64> type =
        company ? std::optional<qint64>(10) : labelKey(text(QStringLiteral("LBLIDtRS")), "LBLIDtRS");
    const std::optional<qint64> code = company ? labelKey(state().mainWindow.LBLCODEMPRESA, "LBLCODEMPRESA")
                                               : labelKey(text(QStringLiteral("LBLcRS")), "LBLcRS");
    std::optional<PartyCard> card;
    if (type && code) {
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        card = readPartyCard(h.connection(), *type, *code);
    }
    if (!card) return void(ui().message(QStringLiteral("NAO HA DADOS NA TABELA !"), side));
    const auto joined = [](const QStringList& parts, const QString& glue) {
        QStringList kept;
        for (const QString& p : parts)
            if (!p.trimmed().isEmpty()) kept << p.trimmed();
        return kept.join(glue);
    };
    QStringList lines{QStringLiteral("RAZÃO SOCIAL .: ") + card->RAZAO_SOCIAL};
    if (!card->NOME_FILIAL.isEmpty()) lines << QStringLiteral("FILIAL .: ") + card->NOME_FILIAL;
    lines << QStringList{
        QStringLiteral("CNPJ/CPF .: ") + joined({card->CNPJ, card->CPF}, QStringLiteral(" / ")),
        QStringLiteral("IE .: ") + card->IE,
        QStringLiteral("ENDEREÇO .: ") +
            joined({joined({card->ENDERECO, card->NUMERO}, QStringLiteral(", ")), card->COMPLEMENTO},
                   QStringLiteral(" - ")),
        QStringLiteral("BAIRRO .: ") + card->BAIRRO,
        QStringLiteral("CIDADE .: ") + joined({card->CIDADE, card->UF}, QStringLiteral(" - ")),
        QStringLiteral("CEP .: ") + card->CEP,
        QStringLiteral("FONE .: ") + card->TELEFONE,
        QStringLiteral("EMAIL .: ") + card->EMAIL,
    };
    ui().message(lines.join(QLatin1Char('\n')), side, Icon::Information);
}

void NfeDetailScreen::openWindow(const char* name) {
    publish();
    state().OUTRO_FORM = LBLFORMULARIO;
    // The window takes the keys typed, as this screen holds them.
    placeNfeAnnexRequest(
        NfeAnnexRequest{LBLFORMULARIO, labelKey(text(QStringLiteral("LBLIDpRNF")), "LBLIDpRNF"),
                        labelKey(text(QStringLiteral("LBLNR_FISCAL")), "LBLNR_FISCAL"),
                        labelKey(text(QStringLiteral("LBLNR_DF")), "LBLNR_DF"), labelKey(LBLPSE, "LBLPSE")});
    screens().openModal(QString::fromLatin1(name));
}

void NfeDetailScreen::publish() {
    publishNfeDetailLabels(NfeDetailLabels{text(QStringLiteral("LBLIDpRNF")),
                                           text(QStringLiteral("LBLNR_FISCAL")),
                                           text(QStringLiteral("LBLNR_DF")), LBLPSE, LBLFORMULARIO});
}

void registerNfeDetailScreens(ScreenHost& host) {
    host.add(QString::fromLatin1(ownOutgoingNfeProfile().screenName),
             [] { return new NfeDetailScreen(ownOutgoingNfeProfile()); });
    host.add(QString::fromLatin1(receivedNfeProfile().screenName),
             [] { return new NfeDetailScreen(receivedNfeProfile()); });
    host.add(QString::fromLatin1(ownIncomingNfeProfile().screenName),
             [] { return new NfeDetailScreen(ownIncomingNfeProfile()); });
}

}  // namespace vel::documents
