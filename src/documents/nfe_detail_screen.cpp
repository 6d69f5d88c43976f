#include "documents/nfe_detail_screen.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
#include "documents/grids/grid_filler.h"
#include "documents/nfe_annex_request.h"

namespace vel::documents {

namespace {

const QString INICIAR = QStringLiteral("INICIAR");
const QString SEL = QStringLiteral("SEL");

struct TabSetShape {
    const char* name;
    std::vector<std::pair<const char*, const char*>> tabs;  // caption, frame on the tab
};

// The tab sets of the NF-e detail screens, their captions and the frame on each tab.
const std::vector<TabSetShape>& tabShapes() {
    static const std::vector<TabSetShape> shapes{
        {"TABGERAL",
         {{"Nota Fiscal", nullptr},
          {"PreNota", nullptr},
          {"Dest Emit", "FRADESTINATARIO"},
          {"Produto(s)", nullptr},
          {"Total Fiscal", "FRAFISCAL"},
          {"Financeiro", nullptr},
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

// The inner tab set on each tab of TABGERAL that holds one.
const char* innerSetOf(int tab) {
    switch (tab) {
        case 0:
            return "TABDADOS";
        case 1:
            return "TABPRENOTA";
        case 3:
            return "TABPRODUTO";
        case 5:
            return "TABFIN";
        default:
            return nullptr;
    }
}

QString fromColumnDate(const QString& v) {
    return toDisplayDate(QDate::fromString(v.left(10), Qt::ISODate));
}

QString fromColumnTime(const QString& v) {
    const QTime t = QTime::fromString(v.left(8), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : v;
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
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(f);
    frames_.insert(QString::fromLatin1(name), f);
    if (parent->layout()) parent->layout()->addWidget(f);
    return f;
}

void NfeDetailScreen::buildWindow() {
    auto* root = new QVBoxLayout(this);
    FRASTATUS_VELDRANO = frame("FRASTATUS_VELDRANO", this, QStringLiteral("SPS-STATUS DO PROCESSO VELDRANO"));
    root->addWidget(FRASTATUS_VELDRANO);
    for (const TabSetShape& shape : tabShapes()) {
        auto* set = new QTabWidget(this);
        set->setObjectName(QString::fromLatin1(shape.name));
        tabSets_.insert(QString::fromLatin1(shape.name), set);
        for (const auto& [caption, frameName] : shape.tabs) {
            auto* page = new QWidget(set);
            new QVBoxLayout(page);
            set->addTab(page, QString::fromUtf8(caption));
            if (frameName) frame(frameName, page);
        }
    }
    TABGERAL = tabSets_.value(QStringLiteral("TABGERAL"));
    TABDADOS = tabSets_.value(QStringLiteral("TABDADOS"));
    TABPRENOTA = tabSets_.value(QStringLiteral("TABPRENOTA"));
    TABPRODUTO = tabSets_.value(QStringLiteral("TABPRODUTO"));
    TABFIN = tabSets_.value(QStringLiteral("TABFIN"));
    for (int t = 0; t < TABGERAL->count(); ++t)
        if (const char* inner = innerSetOf(t))
            TABGERAL->widget(t)->layout()->addWidget(tabSets_.value(QString::fromLatin1(inner)));
    root->addWidget(TABGERAL, 1);

    frame("FRACCe_CARTAS", frames_.value(QStringLiteral("FRACCE")));
    for (const char* f : {"FRAOPFI_OPERACAO", "FRAOPFI_PARCELA", "FRAOPFI_VENCTO"})
        frame(f, frames_.value(QStringLiteral("FRAFIN_PAGTO")));
    frame("FRAFIN_OCC", frames_.value(QStringLiteral("FRAFIN_OCC_SEL"))->parentWidget());
    QGroupBox* pedido = frames_.value(QStringLiteral("FRAPRODUTOS_ARQPEDIDO"));
    auto* msg = new QLabel(QStringLiteral("DE  UM DUPLO CLICK NO ITEM DA GRID ,SE VOCE DESEJAR CONSULTAR OS "
                                          "DETALHES DO PRODUTO SELECIONADO "),
                           pedido);
    msg->setObjectName(QStringLiteral("LBLMSGPRODUTO"));
    pedido->layout()->addWidget(msg);
    GRIDPEDIDO = new FlexGrid(pedido);
    GRIDPEDIDO->setObjectName(QStringLiteral("GRIDPEDIDO"));
    pedido->layout()->addWidget(GRIDPEDIDO);
    QGroupBox* relnota = frames_.value(QStringLiteral("FRAPRODUTOS_RELNOTA"));
    GRIDRELNOTA = new FlexGrid(relnota);
    GRIDRELNOTA->setObjectName(QStringLiteral("GRIDRELNOTA"));
    relnota->layout()->addWidget(GRIDRELNOTA);
    GRIDRELDADOS = new FlexGrid(pedido);
    GRIDRELDADOS->setObjectName(QStringLiteral("GRIDRELDADOS"));
    pedido->layout()->addWidget(GRIDRELDADOS);
    FRAPRODUTOSEL = frame("FRAPRODUTOSEL", pedido, QStringLiteral("DETALHE DO ITEM SELECIONADO"));
    for (const char* l : {"LBLITEMSEL", "LBLCODIGOSEL", "LBLNOMEPRODUTOSEL", "LBLIDpRNF"})
        ensureLabel(QString::fromLatin1(l), QStringLiteral("FRAPRODUTOSEL"));
    auto button = [this](const char* name, const QString& caption, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        if (parent->layout()) parent->layout()->addWidget(b);
        return b;
    };
    BTDETALHAR = button("BTDETALHAR", QStringLiteral("Detalhar"), FRAPRODUTOSEL);
    BTANULARSEL = button("BTANULARSEL", QStringLiteral("Anular"), FRAPRODUTOSEL);
    ensureLabel(QStringLiteral("LBLITEM"), QStringLiteral("FRAPRODUTOS_ARQPEDIDO"));
    ensureLabel(QStringLiteral("LBLQTDEITEM"), QStringLiteral("FRAPRODUTOS_ARQPEDIDO"));

    QGroupBox* dest = frames_.value(QStringLiteral("FRADESTINATARIO"));
    BTEMITENTE = button("BTEMITENTE", QStringLiteral("Emit"), dest);
    BTDESTINATARIO = button("BTDESTINATARIO", QStringLiteral("Dest"), dest);

    QGroupBox* transport = frames_.value(QStringLiteral("FRAEXIBIR_TRANSPORTE_CTRLS"));
    FRATRANSPORTADORA = frame("FRATRANSPORTADORA", transport);
    FRACOLETA =
        frame("FRACOLETA", FRATRANSPORTADORA, QStringLiteral("INFORMAÇOES SOBRE COLETA DE MATERIAL -TTCM:"));
    ensureLabel(QStringLiteral("LBLTRANSPORTADORA"), QStringLiteral("FRATRANSPORTADORA"));
    ensureLabel(QStringLiteral("LBLcTP"), QStringLiteral("FRATRANSPORTADORA"));
    QGroupBox* arqsf = frames_.value(QStringLiteral("FRAPRENOTA_ARQSF"));
    GRIDRELNOTA_ARQSF = new FlexGrid(arqsf);
    GRIDRELNOTA_ARQSF->setObjectName(QStringLiteral("GRIDRELNOTA_ARQSF"));
    arqsf->layout()->addWidget(GRIDRELNOTA_ARQSF);
    GRIDESPECIEVOL = new FlexGrid(transport);
    GRIDESPECIEVOL->setObjectName(QStringLiteral("GRIDESPECIEVOL"));
    transport->layout()->addWidget(GRIDESPECIEVOL);
    BTTRANSPORTE = button("BTTRANSPORTE", QStringLiteral("Transporte"), transport);
    frames_.value(QStringLiteral("FRADADOSAD"))
        ->setTitle(QStringLiteral("Dados Adicionais-Fisco-Contribuinte"));
    frames_.value(QStringLiteral("FRAINDUSTRIA"))->setTitle(QStringLiteral("MAO DE OBRA / INSUMOS"));

    for (const HeaderRule& r : p_.header) {
        if (r.label) ensureLabel(QString::fromLatin1(r.label), QString::fromLatin1(r.frame));
        if (r.textLabel) ensureLabel(QString::fromLatin1(r.textLabel), QString::fromLatin1(r.frame));
    }
    for (const char* l : p_.clearedLabels)
        ensureLabel(QString::fromLatin1(l), QStringLiteral("FRADESTINATARIO"));
    for (const char* l : {"LBLTIPO_RS_Dest", "LBLDESTINATARIO", "LBLTIPO_RS_EMIT", "LBLEMITENTE"})
        ensureLabel(QString::fromLatin1(l), QStringLiteral("FRADESTINATARIO"));

    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto bottom = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    BTRPROD = bottom("BTRPROD", "Rprod");
    BTFFD = bottom("BTFFD", "FFD");
    BTFEF = bottom("BTFEF", "Ficha AEF");
    BTDANFE = bottom("BTDANFE", "DANFE");
    BTXML = bottom("BTXML", "&XML");
    BTPDF = bottom("BTPDF", "&PDF");
    BTAJUDA = bottom("BTAJUDA", "AJUDA");
    BtSair = bottom("BtSair", "&Sair");

    connect(GRIDPEDIDO, &FlexGrid::cellClicked, this, [this](int row, int) { GRIDPEDIDO_Click(row); });
    connect(BTDETALHAR, &QPushButton::clicked, this, [this] { BTDETALHAR_Click(); });
    connect(BTANULARSEL, &QPushButton::clicked, this, [this] { BTANULARSEL_Click(); });
    connect(BTTRANSPORTE, &QPushButton::clicked, this, [this] { BTTRANSPORTE_Click(); });
    connect(BTEMITENTE, &QPushButton::clicked, this, [this] { BTEMITENTE_Click(); });
    connect(BTDESTINATARIO, &QPushButton::clicked, this, [this] { BTDESTINATARIO_Click(); });
    // "AJUDA", "DANFE", "&XML" and "&PDF" have no action; the report buttons print with the reports.
    connect(BTAJUDA, &QPushButton::clicked, this,
            [this] { trap(p_.at.BTAJUDA_Click, "BTAJUDA_Click", LBLPSE, LBLPRC, [] {}); });
    connect(BtSair, &QPushButton::clicked, this,
            [this] { trap(p_.at.BtSair_Click, "BtSair_Click", LBLPSE, LBLPRC, [&] { close(); }); });
}

QLabel* NfeDetailScreen::ensureLabel(const QString& name, const QString& frameName) {
    if (QLabel* l = labels_.value(name)) return l;
    QGroupBox* f = frames_.value(frameName, FRASTATUS_VELDRANO);
    auto* l = new QLabel(f);
    l->setObjectName(name);
    f->layout()->addWidget(l);
    labels_.insert(name, l);
    return l;
}

void NfeDetailScreen::setLabel(const QString& name, const QString& value) {
    ensureLabel(name, QString())->setText(value);
}

QString NfeDetailScreen::text(const QString& label) const {
    if (QLabel* l = labels_.value(label)) return l->text();
    // The screen-state labels are members of the screen.
    if (label == QLatin1String("LBLPROCESSO")) return LBLPROCESSO;
    if (label == QLatin1String("LBLPSE")) return LBLPSE;
    if (label == QLatin1String("LBLPRC")) return LBLPRC;
    if (label == QLatin1String("LBLFORMULARIO")) return LBLFORMULARIO;
    if (label == QLatin1String("LBLCFS")) return LBLCFS;
    return QString();
}

QLabel* NfeDetailScreen::labelWidget(const QString& label) const {
    return labels_.value(label);
}

void NfeDetailScreen::setHandOverLabel(const QString& label, const QString& value) {
    if (label == QLatin1String("LBLPROCESSO")) LBLPROCESSO = value;
}

void NfeDetailScreen::Form_Load() {
    trap(p_.at.Form_Load, "Form_Load", LBLPSE, LBLPRC, [&] {
        placeFullSize(this);
        SharedState& st = state();
        st.FORMULARIO_ATUAL = QString::fromUtf8(p_.identityTag);
        st.ENTR_FORM = st.OUTRO_FORM;
        LBLFORMULARIO = st.FORMULARIO_ATUAL;
        st.TELA_ABERTURA_ATIVA = QStringLiteral("NAO");
        LBLPROCESSO = INICIAR;
        INICIAR_TELA();
    });
}

void NfeDetailScreen::INICIAR_TELA() {
    trap(p_.at.INICIAR_TELA, "INICIAR_TELA", LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == INICIAR) {
            LIMPAR_CAMPOS();
            IDENTIFICAR_FORMULARIO();
        }
        CARREGAR_COMBO();
        if (LBLPROCESSO == SEL) MOSTRAR_DADOS();
        MOSTRAR_OBJETOS();
        publish();
    });
}

void NfeDetailScreen::IDENTIFICAR_FORMULARIO() {
    trap(p_.at.IDENTIFICAR_FORMULARIO, "IDENTIFICAR_FORMULARIO", LBLPSE, LBLPRC, [&] {
        LBLPRC = QString::fromLatin1(p_.LBLPRC);
        if (p_.LBLCFS) LBLCFS = QString::fromLatin1(p_.LBLCFS);
        LBLPROCESSO = SEL;
        // The keys come typed from the search's request, never from a text box.
        if (state().ENTR_FORM == QString::fromUtf8(p_.entryTag)) {
            const DocumentRequest& r = lastDocumentRequest();
            setLabel(QStringLiteral("LBLtpNF"), r.tpNF ? QString::number(*r.tpNF) : QString());
            setLabel(QStringLiteral("LBLNR_FISCAL"), r.NR_FISCAL ? QString::number(*r.NR_FISCAL) : QString());
        }
        LBLPSE = QString::fromLatin1(p_.LBLPSE);
    });
}

void NfeDetailScreen::LIMPAR_CAMPOS() {
    trap(p_.at.LIMPAR_CAMPOS, "LIMPAR_CAMPOS", LBLPSE, LBLPRC, [&] {
        for (const char* l : p_.clearedLabels) setLabel(QString::fromLatin1(l), QString());
    });
}

void NfeDetailScreen::MOSTRAR_BOTOES() {
    trap(p_.at.MOSTRAR_BOTOES, "MOSTRAR_BOTOES", LBLPSE, LBLPRC, [&] {
        for (QPushButton* b : {BtSair, BTDANFE, BTXML, BTPDF, BTRPROD, BTFFD, BTFEF}) b->hide();
        BtSair->show();
        if (LBLPROCESSO != SEL) return;
        BTFFD->show();
        if (LBLPSE == QLatin1String("879"))
            for (QPushButton* b : {BTDANFE, BTXML, BTPDF, BTRPROD, BTFEF}) b->show();
    });
}

void NfeDetailScreen::MOSTRAR_DADOS() {
    trap(p_.at.MOSTRAR_DADOS, "MOSTRAR_DADOS", LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> key = labelKey(text(QStringLiteral("LBLNR_FISCAL")), "LBLNR_FISCAL");
        if (!key) return;
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        if (const std::optional<NfeHeader> h = readOwnNfeHeader(veldrano.connection(), *key)) applyHeader(*h);
        partyStep(veldrano.connection());
    });
}

void NfeDetailScreen::applyHeader(const NfeHeader& h) {
    for (const HeaderRule& r : p_.header) applyRule(r, h);
    CODIGO_TRANSPORTE = Decimal::fromFieldOrZero(h.value(QStringLiteral("IDTransp"))).toInt64();
    CODIGO_EMBALAGEM = Decimal::fromFieldOrZero(h.value(QStringLiteral("IDtEMB"))).toInt64();
}

void NfeDetailScreen::applyRule(const HeaderRule& r, const NfeHeader& h) {
    const QString label = r.label ? QString::fromLatin1(r.label) : QString();
    const QString textLabel = r.textLabel ? QString::fromLatin1(r.textLabel) : QString();
    const std::optional<QString> v = h.value(QString::fromLatin1(r.column));
    auto col = [&](const char* c) { return c ? h.value(QString::fromLatin1(c)) : std::nullopt; };
    switch (r.show) {
        case Show::Plain:
            setLabel(label, v ? *v : QString::fromUtf8(r.nullText ? r.nullText : ""));
            return;
        case Show::Date:
            setLabel(label, v ? fromColumnDate(*v) : QString());
            return;
        case Show::Time:
            setLabel(label, v ? fromColumnTime(*v) : QString());
            return;
        case Show::Digits6:
            setLabel(label, v ? v->rightJustified(6, QLatin1Char('0')) : QString());
            return;
        case Show::Amount:
            if (v)
                setLabel(label, Decimal::fromFieldOrZero(*v).format(QString::fromLatin1(r.mask)));
            else
                setLabel(label, QString::fromUtf8(r.nullText ? r.nullText : ""));
            return;
        case Show::Flag:
            if (QLatin1String(r.label) == QLatin1String("FLAG_REFNFE"))
                FLAG_REFNFE = v ? *v : QString::fromLatin1(r.nullText);
            return;
        case Show::Pair: {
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
            if (r.flags & Numeric) {
                if (v->isEmpty()) return;
                const std::optional<Decimal> n = Decimal::parse(*v);
                if (!n) throw std::invalid_argument(std::string("not a number: ") + r.column);
                for (const CodeText& ct : r.table)
                    if (*n == Decimal::parse(QString::fromLatin1(ct.code)).value_or(Decimal())) {
                        setLabel(textLabel, QString::fromUtf8(ct.text));
                        return;
                    }
                if (r.other) setLabel(textLabel, QString::fromUtf8(r.other));
                return;
            }
            for (const CodeText& ct : r.table)
                if (*v == QLatin1String(ct.code)) setLabel(textLabel, QString::fromUtf8(ct.text));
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
                line += sep + fromColumnDate(*d);
                if (const std::optional<QString> t = col(r.time)) line += sep + fromColumnTime(*t);
            }
            setLabel(label, line);
            return;
        }
    }
}

void NfeDetailScreen::partyStep(db::Connection& c) {
    const std::optional<qint64> crs = labelKey(text(QStringLiteral("LBLcRS")), "LBLcRS");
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
            else if (row->CADASTRO == QStringLiteral("FILIAL") && row->NOME_FILIAL)
                setLabel(partyName, *row->NOME_FILIAL);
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
    for (QTabWidget* set : tabSets_) {
        for (int t = 0; t < set->count(); ++t) set->setTabVisible(t, false);
        if (set != TABGERAL) set->hide();
    }
    TABGERAL->show();
    for (QGroupBox* f : frames_)
        if (f != FRASTATUS_VELDRANO) f->hide();
}

void NfeDetailScreen::showNamed(const char* name) {
    const QString n = QString::fromLatin1(name);
    const qsizetype slash = n.indexOf(QLatin1Char('/'));
    if (slash > 0) {
        QTabWidget* set = tabSets_.value(n.left(slash));
        set->show();
        set->setTabVisible(n.mid(slash + 1).toInt(), true);
        return;
    }
    if (QGroupBox* f = frames_.value(n)) f->show();
}

void NfeDetailScreen::runLoader(Loader load) {
    switch (load) {
        case Loader::None:
            return;
        case Loader::ProductGrid: {
            const std::optional<qint64> key = labelKey(text(QStringLiteral("LBLNR_FISCAL")), "LBLNR_FISCAL");
            grids::GridRows rows;
            if (key) {
                const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
                rows = grids::loadProductGrid(veldrano.connection(), *key);
            }
            setLabel(QStringLiteral("LBLITEM"), QString::number(static_cast<qint64>(rows.cells.size())));
            setLabel(QStringLiteral("LBLQTDEITEM"), rows.total.toBrazilianPlain());
            grids::fillGrid(*GRIDPEDIDO, *p_.itemGrid, std::move(rows));
            return;
        }
        case Loader::ItemGrid: {
            const std::optional<qint64> key = labelKey(text(QStringLiteral("LBLNR_FISCAL")), "LBLNR_FISCAL");
            grids::GridRows rows;
            if (key) {
                const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
                rows = grids::loadItemGrid(veldrano.connection(), *key);
            }
            grids::fillGrid(*GRIDRELNOTA, grids::itemGrid(), std::move(rows));
            return;
        }
        case Loader::RmxItemGrid: {
            const std::optional<qint64> rmx = labelKey(text(QStringLiteral("LBLRMX")), "LBLRMX");
            grids::GridRows rows;
            if (rmx) {
                const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
                rows = grids::loadRmxItemGrid(veldrano.connection(), *rmx);
            }
            if (rows.cells.empty()) ui().message(QString::fromUtf8(grids::rmxItemGrid().emptyMessage));
            grids::fillGrid(*GRIDRELDADOS, grids::rmxItemGrid(), std::move(rows));
            return;
        }
        case Loader::CommerceGrid:
            loadOwnGrid(*GRIDRELDADOS, grids::commerceReleaseGrid(), p_.at.AJUSTAR_GRIDRELDADOS_COMERCIO,
                        "AJUSTAR_GRIDRELDADOS_COMERCIO", p_.at.CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO,
                        "CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO", "LBLRMX", &grids::loadCommerceReleaseGrid,
                        true);
            return;
        case Loader::RefDfGrid:
        case Loader::RelFatGrid:
        case Loader::PaymentGrid:
        case Loader::PaymentInfo:
        case Loader::LabourGrid:
        case Loader::InputsGrid:
            return;
        case Loader::BookLineGrid:
            trap(p_.at.CARREGAR_GRIDFISCAL_ARQSF, "CARREGAR_GRIDFISCAL_ARQSF", LBLPSE, LBLPRC, [&] {
                const std::optional<qint64> key =
                    labelKey(text(QStringLiteral("LBLNR_FISCAL")), "LBLNR_FISCAL");
                const bool exit = text(QStringLiteral("LBLtpNF")) == QLatin1String("1");
                grids::GridRows rows;
                if (key) {
                    const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
                    rows = grids::loadBookLineGrid(veldrano.connection(), key, exit);
                }
                grids::fillGrid(*GRIDRELNOTA_ARQSF, grids::bookLineGrid(exit), std::move(rows));
            });
            return;
        case Loader::VolumeGrid:
            // The transport tab's rule shows the carrier frames before the volumes are read.
            EXIBIR_TELA_TRANSPORTE();
            trap(p_.at.CARREGAR_GRIDESPECIEVOL, "CARREGAR_GRIDESPECIEVOL", LBLPSE, LBLPRC, [&] {
                const std::optional<qint64> rmx = labelKey(text(QStringLiteral("LBLRMX")), "LBLRMX");
                grids::GridRows rows;
                if (CODIGO_EMBALAGEM != 0 || rmx) {
                    const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
                    rows =
                        grids::loadVolumeGrid(veldrano.connection(), CODIGO_EMBALAGEM, CODIGO_TRANSPORTE, rmx,
                                              text(QStringLiteral("LBLIDtRMX")) == QLatin1String("5"));
                }
                grids::fillGrid(*GRIDESPECIEVOL, grids::volumeGrid(CODIGO_EMBALAGEM), std::move(rows));
            });
            return;
    }
}

void NfeDetailScreen::loadOwnGrid(FlexGrid& grid, const grids::GridTable& table, const char* layoutAt,
                                  const char* layout, const char* loadAt, const char* load,
                                  const char* keyLabel, grids::GridRows (*read)(db::Connection&, qint64),
                                  bool say) {
    trap(layoutAt, layout, LBLPSE, LBLPRC, [&] { grids::layOut(grid, table); });
    trap(loadAt, load, LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> key = labelKey(text(QString::fromLatin1(keyLabel)), keyLabel);
        grids::GridRows rows;
        if (key) {
            const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            rows = read(veldrano.connection(), *key);
        }
        if (say && rows.cells.empty()) ui().message(QString::fromUtf8(table.emptyMessage));
        grids::fillGrid(grid, table, std::move(rows));
    });
}

void NfeDetailScreen::MOSTRAR_OBJETOS() {
    trap(p_.at.MOSTRAR_OBJETOS, "MOSTRAR_OBJETOS", LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        FRASTATUS_VELDRANO->hide();
        hideEverything();
        if (LBLPROCESSO != SEL) return;
        FRASTATUS_VELDRANO->show();
        // A document without billing relation reads invoice "0".
        if (text(QStringLiteral("LBLnFat")).isEmpty())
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
    trap(p_.at.EXIBIR_TELA_TRANSPORTE, "EXIBIR_TELA_TRANSPORTE", LBLPSE, LBLPRC, [&] {
        FRACOLETA->hide();
        const QString mod = text(QStringLiteral("LBLModFrete"));
        if (mod.isEmpty()) return;
        if (mod.toLongLong() != 9) FRATRANSPORTADORA->show();
        if (text(QStringLiteral("LBLIDtCTRLS")) == QLatin1String("3")) FRACOLETA->show();
    });
}

void NfeDetailScreen::GRIDPEDIDO_Click(int row) {
    trap(p_.at.GRIDPEDIDO_Click, "GRIDPEDIDO_Click", LBLPSE, LBLPRC, [&] {
        // A grid with its heading row alone offers nothing to choose.
        if (row < 1 || row >= GRIDPEDIDO->rows()) return;
        setLabel(QStringLiteral("LBLIDpRNF"), GRIDPEDIDO->textMatrix(row, p_.itemKeyColumn));
        setLabel(QStringLiteral("LBLITEMSEL"), GRIDPEDIDO->textMatrix(row, 0));
        setLabel(QStringLiteral("LBLCODIGOSEL"), GRIDPEDIDO->textMatrix(row, 2));
        setLabel(QStringLiteral("LBLNOMEPRODUTOSEL"), GRIDPEDIDO->textMatrix(row, 3));
        FRAPRODUTOSEL->show();
        publish();
    });
}

void NfeDetailScreen::BTDETALHAR_Click() {
    trap(p_.at.BTDETALHAR_Click, "BTDETALHAR_Click", LBLPSE, LBLPRC, [&] {
        if (text(QStringLiteral("LBLIDpRNF")).isEmpty()) return;
        openWindow(p_.itemWindow);
    });
}

void NfeDetailScreen::BTANULARSEL_Click() {
    trap(p_.at.BTANULARSEL_Click, "BTANULARSEL_Click", LBLPSE, LBLPRC, [&] {
        for (const char* l : {"LBLITEMSEL", "LBLCODIGOSEL", "LBLNOMEPRODUTOSEL"})
            setLabel(QString::fromLatin1(l), QString());
        FRAPRODUTOSEL->hide();
    });
}

void NfeDetailScreen::BTTRANSPORTE_Click() {
    trap(p_.at.BTTRANSPORTE_Click, "BTTRANSPORTE_Click", LBLPSE, LBLPRC, [&] {
        if (p_.transportWindow) openWindow(p_.transportWindow);
    });
}

void NfeDetailScreen::BTEMITENTE_Click() {
    trap(p_.at.BTEMITENTE_Click, "BTEMITENTE_Click", LBLPSE, LBLPRC,
         [&] { state().OUTRO_FORM = QString::fromUtf8(p_.emitTag); });
}

void NfeDetailScreen::BTDESTINATARIO_Click() {
    trap(p_.at.BTDESTINATARIO_Click, "BTDESTINATARIO_Click", LBLPSE, LBLPRC,
         [&] { state().OUTRO_FORM = QString::fromUtf8(p_.destTag); });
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
}

}  // namespace vel::documents
