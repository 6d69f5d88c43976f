#include "documents/cte_nfce_detail_screen.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/decimal.h"
#include "common/doc_registry.h"
#include "common/document_request.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/shared_state.h"
#include "common/typed_input.h"
#include "common/ui/column_width.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/flex_grid.h"
#include "documents/detail_screen_kit.h"
#include "documents/grids/grid_filler.h"
#include "documents/grids/order_grid.h"
#include "documents/nfe_annex_request.h"

namespace vel::documents {

namespace {

using kit::INFORMAR;
using kit::INICIAR;
using kit::SEL;
constexpr QStringView AMOUNT = u"###,###,##0.00";

}  // namespace

const QString CteNfceDetailScreen::OWN_ISSUE = QStringLiteral("EMISSÃO PROPRIA");
const QString CteNfceDetailScreen::OTHER_ISSUE = QStringLiteral("EMISSÃO TERCEIRO");

CteNfceDetailScreen::CteNfceDetailScreen(const CteNfceProfile& profile, QWidget* parent)
    : QWidget(parent), p_(profile) {
    setObjectName(QString::fromLatin1(p_.screenName));
    setWindowTitle(QStringLiteral("CONSULTA - NOTA FISCAL"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    Form_Load();
}

QGroupBox* CteNfceDetailScreen::frame(const char* name, QWidget* parent, const QString& caption) {
    return kit::addFrame(frames_, name, parent, caption);
}

QPushButton* CteNfceDetailScreen::button(const char* name, const QString& caption, QWidget* parent) {
    return kit::addButton(name, caption, parent);
}

void CteNfceDetailScreen::buildWindow() {
    auto* root = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    new QHBoxLayout(top);
    root->addWidget(top);
    BtCancelar = button("BtCancelar", QStringLiteral("&Cancelar"), top);
    BTPDF = button("BTPDF", QStringLiteral("&PDF"), top);
    if (p_.report) {
        BTRPROD = button("BTRPROD", QStringLiteral("Rprod"), top);
        BTRPROD->setToolTip(QStringLiteral("IMPRIMI RELATORIO DE PRODUTOS DA NOTA FISCAL"));
    }
    BTDANFE = button("BTDANFE", QStringLiteral("DANFE"), top);
    BTXML = button("BTXML", QStringLiteral("&XML"), top);
    if (kit::has(p_.traps, "BTAJUDA_Click")) {
        const bool ownBar = p_.numberFrom == NumberFrom::SearchBar;
        BTAJUDA = button(ownBar ? "btajuda" : "BTAJUDA",
                         ownBar ? QStringLiteral("AJUDA") : QStringLiteral("&Ajuda"), top);
        if (ownBar) BTAJUDA->setToolTip(QStringLiteral("ACESSA O FORMULARIO DE AJUDA DO SISTEMA VELDRANO"));
    }
    BtSair = button("BtSair", QStringLiteral("&Sair"), top);
    // Every member says what each document button would do.
    BTDANFE->setToolTip(QStringLiteral("IMPRIMI A DANFE DA NOTA FISCAL"));
    BTXML->setToolTip(QStringLiteral("VISUALIZA O ARQUIVO XML DA NOTA FISCAL"));
    BTPDF->setToolTip(QStringLiteral("GERA O ARQUIVO PDF DA NOTA FISCAL"));

    if (p_.numberFrom == NumberFrom::SearchBar) buildSearchBar(this);
    FRASTATUS =
        frame(p_.statusFrame, this,
              p_.numberFrom == NumberFrom::SearchBar ? QString()
                                                     : QStringLiteral("SPS-STATUS DO PROCESSO VELDRANO"));
    kit::buildTabSets(p_.tabSets, this, tabSets_,
                      [this](const char* name, QWidget* page) { frame(name, page); });
    TABGERAL = tabSets_.value(QStringLiteral("TABGERAL"));
    root->addWidget(TABGERAL, 1);
    for (const InnerFrame& f : p_.innerFrames)
        frame(f.name, frames_.value(QString::fromLatin1(f.parent)),
              f.caption ? QString::fromUtf8(f.caption) : QString());
    frames_.value(QStringLiteral("FRADADOSAD"))
        ->setTitle(QStringLiteral("Dados Adicionais-Fisco-Contribuinte"));
    buildProductFrame();

    QGroupBox* dest = frames_.value(QStringLiteral("FRADESTINATARIO"));
    button("BTEMITENTE", QStringLiteral("Emit"), dest);
    button("BTDESTINATARIO", QStringLiteral("Dest"), dest);
    for (const char* l : {p_.typeEmit, "LBLEMITENTE", "LBLTIPO_RS_Dest", "LBLDESTINATARIO"})
        ensureLabel(QString::fromLatin1(l), QStringLiteral("FRADESTINATARIO"));
    if (p_.companyRegistrations)
        for (const char* l : {"LBLCNPJ_EMIT", "LBLIE_EMIT", "LBLCCM"})
            ensureLabel(QString::fromLatin1(l), QStringLiteral("FRADESTINATARIO"));
    const char* transport = p_.innerFrames.front().parent;
    auto* volumes = new FlexGrid(frames_.value(QString::fromLatin1(transport)));
    volumes->setObjectName(QStringLiteral("GRIDESPECIEVOL"));
    frames_.value(QString::fromLatin1(transport))->layout()->addWidget(volumes);
    kit::addPictureButton("BTTRANSPORTE", QStyle::SP_FileDialogInfoView,
                          frames_.value(QString::fromLatin1(transport)));
    buildInertControls();
    if (QGroupBox* receipt = frames_.value(QStringLiteral("FRARECEITA"))) {
        ensureLabel(QStringLiteral("LBLNR_RECEITA"), QStringLiteral("FRARECEITA"));
        GRIDFATURA = kit::addGrid("GRIDFATURA", receipt);
    }
    if (p_.numberFrom == NumberFrom::SearchBar) {
        // The workflow steps are painted on labels that name their steps.
        const std::pair<const char*, const char*> steps[] = {{"LBLMS_EXPEDICAO", "RMX"},
                                                             {"LBLMS_NF_REGISTRO", "REGISTRAR"},
                                                             {"LBLMS_NF_LIBERAR", "LIBERAR"},
                                                             {"LBLMS_CTRLSAIDA_COL_ENTREGA", " CTRL SAIDA"},
                                                             {"LBLMS_NF_CTRLSAIDA", "PROTOCOLO"}};
        for (const auto& [l, caption] : steps)
            ensureLabel(QString::fromLatin1(l), QStringLiteral("FRAMOSTRA"))
                ->setText(QString::fromLatin1(caption));
        ensureLabel(QStringLiteral("LBLSTATUSPARADO"), QStringLiteral("FRAMOSTRA"));
    }
    for (const Field& f : p_.header) ensureFieldLabels(f);
    kit::recaption(this, p_.captions);

    kit::connectExit(this, *this, BtSair, p_.traps["BtSair_Click"]);
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelar_Click(); });
    if (BTAJUDA) kit::connectHelp(this, *this, BTAJUDA, p_.traps["BTAJUDA_Click"]);
    if (BTRPROD) connect(BTRPROD, &QPushButton::clicked, this, [this] { BTRPROD_Click(); });
}

void CteNfceDetailScreen::buildInertControls() {
    // The CT-e tab and the correction letter's tabs are drawn with their captions but have no
    // behaviour: nothing reads their controls and nothing is saved from them.
    // A Shown box is a value of the document the screen shows: like every value box of a detail
    // screen, it takes no typing.
    enum class Kind { Frame, Box, Text, Long, Shown, Date, Time, Label, Button, Picture, Option };
    const struct {
        const char* frame;
        Kind kind;
        const char* name;
        const char* caption;
        QStyle::StandardPixmap picture = QStyle::SP_CustomBase;
    } controls[] = {
        {"FRACTe", Kind::Box, "CMBTIPO_NFCPLO", nullptr},
        {"FRACTe", Kind::Shown, "TXTOBS_EM", nullptr},
        {"FRACARTA", Kind::Box, "CMBCARTA_CORRECAO", nullptr},
        {"FRACARTA", Kind::Long, "TXTCARTA", nullptr},
        {"FRACARTA", Kind::Text, "TXTPROTOCOLO", nullptr},
        {"FRACARTA", Kind::Date, "MSKDT_EM", nullptr},
        {"FRACARTA", Kind::Time, "MSKHR_EM", nullptr},
        {"FRACARTA", Kind::Label, "LBLIDtCARTA", nullptr},
        {"FRACARTA", Kind::Label, "LBLNR_CARTA", nullptr},
        {"FRACARTA_TRANSP", Kind::Box, "CMBTIPOSAIDA", nullptr},
        {"FRACARTA_TRANSP", Kind::Text, "TXTQTD_VOL", nullptr},
        {"FRACARTA_DADOSAD", Kind::Long, "TXTDADOS_FISCO", nullptr},
        {"FRACARTA_DADOSAD", Kind::Long, "TXTDADOS_CONTRIBUINTE", nullptr},
        {"FRAPEDIDOVDA", Kind::Text, "TXTPEDIDO_RSVDA", nullptr},
        {"FRAPEDIDOVDA", Kind::Picture, "BTAPAGAR_RSVDA", nullptr, QStyle::SP_DialogResetButton},
        {"FRAPEDIDOVDA", Kind::Label, "LBLOCC_NEW", nullptr},
        {"FRAPEDIDOVDA", Kind::Label, "LBLNR_RSVDA_ATUAL", nullptr},
        {"FRAPEDIDOVDA", Kind::Label, "LBLMSG", nullptr},
        {"FRANCM", Kind::Frame, "FRAPRODUTO", nullptr},
        {"FRAPRODUTO", Kind::Text, "TXTCODPECA", nullptr},
        {"FRAPRODUTO", Kind::Picture, "BTCSTPRODUTO", nullptr, QStyle::SP_FileDialogContentsView},
        {"FRAPRODUTO", Kind::Option, "OPTCOMERCIO", "COMERCIO"},
        {"FRAPRODUTO", Kind::Option, "OPTSERVICO", "SERVIÇO"},
        {"FRANCM", Kind::Frame, "FRAPRODUTO_SELECIONADO", nullptr},
        {"FRANCM", Kind::Button, "BTCLASSEFISCAL", "NCM-NOTA FISCAL"},
        {"FRAPRODUTO_SELECIONADO", Kind::Text, "TXTITEM", nullptr},
        {"FRAPRODUTO_SELECIONADO", Kind::Text, "TXTCLASSEFISCAL", nullptr},
    };
    // Each tab's controls only where the member has that tab.
    const QString ncm = QStringLiteral("FRANCM");
    for (const auto& c : controls) {
        const QString frameName = QString::fromLatin1(c.frame);
        QGroupBox* f = frames_.value(frameName);
        const bool ncmOnly = QLatin1String(c.frame).startsWith(QLatin1String("FRAPRODUTO"));
        if (!f || (ncmOnly && !frames_.contains(ncm))) continue;
        const QString name = QString::fromLatin1(c.name);
        const QString caption = c.caption ? QString::fromUtf8(c.caption) : QString();
        switch (c.kind) {
            case Kind::Frame:
                frame(c.name, f, caption);
                break;
            case Kind::Box:
                kit::addBox(name, f);
                break;
            case Kind::Text:
                kit::addTextBox(name, f);
                break;
            case Kind::Long:
                limitToColumnWidth(kit::addTextBox(name, f), 255);
                break;
            case Kind::Shown: {
                QLineEdit* box = kit::addTextBox(name, f);
                limitToColumnWidth(box, 255);
                box->setReadOnly(true);
                break;
            }
            case Kind::Date:
                kit::addTextBox(name, f, QStringLiteral("99/99/9999"));
                break;
            case Kind::Time:
                kit::addTextBox(name, f, QStringLiteral("99:99:99"));
                break;
            case Kind::Label:
                ensureLabel(name, frameName);
                break;
            case Kind::Button:
                button(c.name, caption, f);
                break;
            case Kind::Picture:
                kit::addPictureButton(c.name, c.picture, f);
                break;
            case Kind::Option: {
                auto* o = new QRadioButton(caption, f);
                o->setObjectName(name);
                f->layout()->addWidget(o);
                break;
            }
        }
    }
}

void CteNfceDetailScreen::buildProductFrame() {
    QGroupBox* product = frames_.value(QString::fromLatin1(p_.productFrame));
    auto* counters = new QWidget(product);
    new QHBoxLayout(counters);
    product->layout()->addWidget(counters);
    counters->layout()->addWidget(new QLabel(QStringLiteral("TOTAL DE ITEMS"), counters));
    auto* items = new QLabel(counters);
    items->setObjectName(QStringLiteral("LBLITEM"));
    counters->layout()->addWidget(items);
    labels_.insert(items->objectName(), items);
    counters->layout()->addWidget(new QLabel(QStringLiteral("QTDE ITEMS"), counters));
    auto* qty = new QLabel(counters);
    qty->setObjectName(QStringLiteral("LBLQTDEITEM"));
    counters->layout()->addWidget(qty);
    labels_.insert(qty->objectName(), qty);
    if (p_.itemPick) {
        auto* hint =
            new QLabel(QStringLiteral("DE  UM DUPLO CLICK NO ITEM DA GRID ,SE VOCE DESEJAR CONSULTAR OS "
                                      "DETALHES DO PRODUTO SELECIONADO "),
                       product);
        hint->setObjectName(QStringLiteral("LBLMSGPRODUTO"));
        product->layout()->addWidget(hint);
        FRAPRODUTOSEL = frames_.value(QStringLiteral("FRAPRODUTOSEL"));
        for (const char* l : {"LBLITEMSEL", "LBLCODIGOSEL", "LBLNOMEPRODUTOSEL", "LBLIDpRNF"})
            ensureLabel(QString::fromLatin1(l), QStringLiteral("FRAPRODUTOSEL"));
        // Picture buttons without captions: the pictures tell the clearing from the item detail.
        BTANULARSEL = button("BTANULARSEL", QString(), FRAPRODUTOSEL);
        BTANULARSEL->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
        BTANULARSEL->setToolTip(QStringLiteral("TECLE ANULAR PARA ANULAR A OPERAÇÃO EM ANDAMENTO"));
        BTDETALHAR = button("BTDETALHAR", QString(), FRAPRODUTOSEL);
        BTDETALHAR->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        connect(BTANULARSEL, &QPushButton::clicked, this, [this] { BTANULARSEL_Click(); });
        connect(BTDETALHAR, &QPushButton::clicked, this, [this] { BTDETALHAR_Click(); });
    }
    GRIDITEMS = kit::addGrid(p_.itemGridName, product);
    GRIDRELDADOS = kit::addGrid("GRIDRELDADOS", product);
    if (p_.itemPick)
        connect(GRIDITEMS, &FlexGrid::cellClicked, this, [this](int row, int) { GRIDPEDIDO_Click(row); });
}

QLabel* CteNfceDetailScreen::ensureLabel(const QString& name, const QString& frameName) {
    if (QLabel* l = labels_.value(name)) return l;
    QGroupBox* f = frames_.value(frameName, FRASTATUS);
    if (!f) f = frames_.value(QStringLiteral("FRAOPCAO"));
    return kit::ensureLabel(labels_, name, f);
}

void CteNfceDetailScreen::ensureFieldLabels(const Field& f) {
    auto make = [&](const char* name, const char* frameName) {
        if (!name) return;
        const QString n = QString::fromLatin1(name);
        if (n.startsWith(QLatin1String("CMB"))) {
            if (boxes_.contains(n)) return;
            boxes_.insert(n, kit::addBox(n, frames_.value(QString::fromLatin1(frameName))));
            return;
        }
        ensureLabel(n, QString::fromLatin1(frameName));
    };
    make(f.label, f.frame);
    make(f.textLabel, f.frame);
    for (const Field& sub : f.then) ensureFieldLabels(sub);
}

void CteNfceDetailScreen::setLabel(const QString& name, const QString& value) {
    if (QComboBox* b = boxes_.value(name)) {
        b->setEditText(value);
        return;
    }
    ensureLabel(name, QString())->setText(value);
}

QString CteNfceDetailScreen::text(const QString& label) const {
    if (QLabel* l = labels_.value(label)) return l->text();
    if (QComboBox* b = boxes_.value(label)) return b->currentText();
    return kit::stateLabel(*this, label).value_or(QString());
}

QLabel* CteNfceDetailScreen::labelWidget(const QString& label) const {
    return labels_.value(label);
}

QComboBox* CteNfceDetailScreen::box(const QString& name) const {
    return boxes_.value(name);
}

void CteNfceDetailScreen::setHandOverLabel(const QString& label, const QString& value) {
    kit::handOver(*this, label, value);
}

void CteNfceDetailScreen::Form_Load() {
    trap(p_.traps["Form_Load"], LBLPSE, LBLPRC, [&] {
        kit::enterForm(this, *this, p_.identityTag);
        INICIAR_TELA();
    });
}

void CteNfceDetailScreen::INICIAR_TELA() {
    trap(p_.traps["INICIAR_TELA"], LBLPSE, LBLPRC, [&] { kit::startScreen(*this); });
}

void CteNfceDetailScreen::IDENTIFICAR_FORMULARIO() {
    trap(p_.traps["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        LBLCFS = QString::number(p_.formCode);
        LBLSELECAO = OBTER_PROCEDIMENTO_FORMULARIO(p_.formCode);
        LBLPRC = QString::number(OBTER_PRC(LBLSELECAO));
        if (p_.numberFrom == NumberFrom::SearchBar) {
            setLabel(QStringLiteral("LBLSELECAO"), LBLSELECAO);
            PREENCHER_COMBO_DOC_FILTRO(CMBSEL, QStringLiteral("veldrano_doc_pse_processo"),
                                       QStringLiteral("SEL"), QStringLiteral("PRC"), LBLPRC);
            CMBSEL->setCurrentIndex(-1);
            return;
        }
        IDENTIFICAR_OUTROFORMULARIO();
    });
}

void CteNfceDetailScreen::IDENTIFICAR_OUTROFORMULARIO() {
    trap(p_.traps["IDENTIFICAR_OUTROFORMULARIO"], LBLPSE, LBLPRC, [&] {
        const SharedState& st = state();
        if (st.FORMULARIO_ATUAL == st.ENTR_FORM) {
            LBLPROCESSO = INICIAR;
            return;
        }
        LBLPROCESSO = SEL;
        if (p_.step879) LBLPSE = QStringLiteral("879");
        // The number comes typed from the search's last request, never from its labels.
        if (p_.numberFrom == NumberFrom::SearchAnyOtherTag ||
            st.ENTR_FORM == QLatin1String("DETALHE NFe-NFe PROPRIA")) {
            setLabel(QStringLiteral("LBLNR_DF"), input::keyText(lastDocumentRequest().NR_DF));
            handedRow_ = lastDocumentRequest().NR_FISCAL;
        }
    });
}

void CteNfceDetailScreen::LIMPAR_CAMPOS() {
    trap(p_.traps["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [&] {
        if (TXTNUMERO) TXTNUMERO->clear();
        for (const char* l : p_.cleared) setLabel(QString::fromLatin1(l), QString());
    });
}

void CteNfceDetailScreen::CARREGAR_COMBO() {
    trap(p_.traps["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        if (!CMBOPCAO || LBLPROCESSO != INFORMAR) return;
        // The preset is no pick: the issuer indicator changes only when the user chooses.
        CMBOPCAO->clear();
        CMBOPCAO->addItems({OWN_ISSUE, OTHER_ISSUE});
        CMBOPCAO->setCurrentIndex(0);
    });
}

void CteNfceDetailScreen::MOSTRAR_BOTOES() {
    trap(p_.traps["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        for (QPushButton* b : {BtSair, BtCancelar, BTDANFE, BTXML, BTPDF, BTRPROD})
            if (b) b->hide();
        BtSair->show();
        if (LBLPROCESSO == INICIAR) return;
        BtCancelar->show();
        if (LBLPROCESSO != SEL || LBLPSE != QLatin1String("879")) return;
        for (QPushButton* b : {BTDANFE, BTXML, BTPDF, BTRPROD})
            if (b) b->show();
    });
}

void CteNfceDetailScreen::setShown(const char* name, bool shown) {
    const QString n = QString::fromLatin1(name);
    const qsizetype slash = n.indexOf(QLatin1Char('/'));
    if (slash > 0) {
        tabSets_.value(n.left(slash))->setTabVisible(n.mid(slash + 1).toInt(), shown);
        return;
    }
    if (QGroupBox* f = frames_.value(n)) f->setVisible(shown);
}

void CteNfceDetailScreen::MOSTRAR_OBJETOS() {
    trap(p_.traps["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        TABGERAL->hide();
        for (const char* n : p_.hidden) setShown(n, false);
        if (p_.numberFrom == NumberFrom::SearchBar) {
            CMBOPCAO->hide();
            labelWidget(QStringLiteral("LBLAJUDA"))->hide();
        } else {
            FRASTATUS->hide();
        }
        if (LBLPROCESSO != SEL) {
            if (p_.numberFrom == NumberFrom::SearchBar) showSearchLayout();
            return;
        }
        // The document takes the main area the result grid held.
        if (GRIDDADOS) GRIDDADOS->hide();
        TABGERAL->show();
        for (const char* n : p_.shownBefore) setShown(n, true);
        const QString direction = label("LBLtpNF");
        if (direction == QLatin1String("0") && p_.entryShowsRmr) setShown("FRAPRENOTA_RMR", true);
        if (direction == QLatin1String("1")) setShown("FRAPRENOTA_RMX", true);
        const QString kind = label("LBLIDtRMX");
        if (kind == QLatin1String("1") || kind == QLatin1String("2"))
            CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO();
        if (kind == QLatin1String("5")) CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO();
        for (const char* n : p_.shownAfter) setShown(n, true);
        TABGERAL->setCurrentIndex(0);
    });
}

void CteNfceDetailScreen::BtCancelar_Click() {
    kit::restartAs(*this, *this, INICIAR, p_.traps["BtCancelar_Click"]);
}

void CteNfceDetailScreen::clearField(const Field& f) {
    if (f.label && QLatin1String(f.label) != QLatin1String("LBLNR_DF"))
        setLabel(QString::fromLatin1(f.label), {});
    if (f.textLabel) setLabel(QString::fromLatin1(f.textLabel), {});
    for (const Field& sub : f.then) clearField(sub);
}

void CteNfceDetailScreen::emptyDocument() {
    // Nothing of the document shown before stays: its keys would lead the panel and the grids.
    // An option box once disabled by a shown text stays so: a later document without one leaves it.
    for (const Field& f : p_.header) clearField(f);
    for (const char* l :
         {p_.typeEmit, "LBLEMITENTE", "LBLTIPO_RS_Dest", "LBLDESTINATARIO", "LBLCNPJ_EMIT", "LBLIE_EMIT",
          "LBLCCM", "LBLITEM", "LBLQTDEITEM", "LBLITEMSEL", "LBLCODIGOSEL", "LBLNOMEPRODUTOSEL", "LBLIDpRNF"})
        if (labels_.contains(QString::fromLatin1(l))) setLabel(QString::fromLatin1(l), {});
    partySide_ = Side::None;
    for (FlexGrid* g : {GRIDITEMS, GRIDRELDADOS}) {
        g->clear();
        g->setRows(1);
        g->setCols(1);
    }
    commerceLayout_ = false;
}

void CteNfceDetailScreen::MOSTRAR_DADOS() {
    trap(p_.traps["MOSTRAR_DADOS"], LBLPSE, LBLPRC, [&] {
        if (LBLPSE == QLatin1String("895") && label("LBLNR_DF").isEmpty()) return;
        emptyDocument();
        // An empty number reads nothing: no document carries it.
        if (const std::optional<qint64> number = documentNumber(label("LBLNR_DF"))) {
            const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            const bool own = p_.file == HeaderFile::Own ||
                             (p_.file == HeaderFile::ByIssuerBox && CMBOPCAO->currentText() == OWN_ISSUE);
            const std::optional<NfeHeader> h =
                readCteNfceHeader(veldrano.connection(), own ? NumberFile::Own : NumberFile::Received,
                                  p_.file == HeaderFile::ByIssuerBox, *number, handedRow_);
            if (h)
                for (const Field& f : p_.header) applyField(f, *h);
        }
        MOSTRAR_RAZAO();
        CARREGAR_GRIDPEDIDO();
    });
}

void CteNfceDetailScreen::applyField(const Field& f, const NfeHeader& h) {
    const QString target = f.label ? QString::fromLatin1(f.label) : QString();
    const std::optional<QString> v = h.value(QString::fromLatin1(f.column));
    auto write = [&](const QString& value) {
        if (target.isEmpty()) return;
        setLabel(target, value);
        if (f.disablesBox && !value.isEmpty())
            if (QComboBox* b = boxes_.value(target)) b->setEnabled(false);
    };
    switch (f.fill) {
        case FieldFill::Text:
            write(v.value_or(QString()));
            return;
        case FieldFill::Date:
            write(kit::dateOrEmpty(v));
            return;
        case FieldFill::Time:
            write(kit::timeOrEmpty(v));
            return;
        case FieldFill::Digits6:
            write(kit::digitsOrEmpty(v, 6));
            return;
        case FieldFill::Amount:
            write(kit::amountOr(v, AMOUNT, QStringLiteral("0,00")));
            return;
        case FieldFill::Receipt: {
            if (label("LBLtpNF") != QLatin1String("1")) return;
            if (p_.receipt == ReceiptRule::OwnExitDocument && CMBOPCAO->currentText() != OWN_ISSUE) return;
            write(kit::amountOr(v, AMOUNT, QStringLiteral("0,00")));
            return;
        }
        case FieldFill::Chain:
            if (!v) return;  // the fields under it stay empty
            write(*v);
            for (const Field& sub : f.then) applyField(sub, h);
            return;
        case FieldFill::MapText:
        case FieldFill::MapNumber: {
            if (!v) return;
            write(*v);
            if (v->isEmpty()) return;
            if (const std::optional<QString> t = kit::codeTableText(
                    *v, std::span<const CodeName>(f.map), f.fill == FieldFill::MapNumber, f.other, f.column))
                setLabel(QString::fromLatin1(f.textLabel), *t);
            return;
        }
    }
}

void CteNfceDetailScreen::MOSTRAR_RAZAO() {
    trap(p_.traps["MOSTRAR_RAZAO"], LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> crs = labelKey(label(p_.partyCode), p_.partyCode);
        if (!crs && p_.partyGuard) return;
        const QString issuer = label("LBLIDF_EM");
        const QString direction = label("LBLtpNF");
        Side party = Side::None;
        if (issuer == QLatin1String("1") || (issuer == QLatin1String("0") && direction == QLatin1String("0")))
            party = Side::Issuer;
        else if (issuer == QLatin1String("0") && direction == QLatin1String("1"))
            party = Side::Recipient;
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const std::optional<qint64> type = labelKey(label("LBLIDtRS"), "LBLIDtRS");
        // A party type without a party table finds no party, as a missing row does.
        const std::optional<PartyRow> row =
            crs && type ? readParty(veldrano.connection(), *type, *crs) : std::optional<PartyRow>();
        if (!row) {
            ui().message(QStringLiteral("NAO HA DADOS NA TABELA !"));
        } else if (party != Side::None) {
            QString name;
            if (row->RAZAO_SOCIAL)
                name = row->CADASTRO == QLatin1String("FILIAL") ? row->NOME_FILIAL.value_or(QString())
                                                                : *row->RAZAO_SOCIAL;
            const bool issuerSide = party == Side::Issuer;
            if (p_.partyTypes && row->TIPO_RS)
                setLabel(QString::fromLatin1(issuerSide ? p_.typeEmit : "LBLTIPO_RS_Dest"), *row->TIPO_RS);
            setLabel(issuerSide ? QStringLiteral("LBLEMITENTE") : QStringLiteral("LBLDESTINATARIO"), name);
            partySide_ = party;
        }
        if (party == Side::None) return;
        const std::optional<qint64> company = labelKey(state().EMPRESA_CODIGO, "EMPRESA_CODIGO");
        const std::optional<CompanyRow> own =
            company ? readCompanyIds(veldrano.connection(), *company) : std::optional<CompanyRow>();
        if (!own) return;
        if (party == Side::Recipient) {
            if (p_.partyTypes) setLabel(QString::fromLatin1(p_.typeEmit), QStringLiteral("EMPRESA"));
            if (own->RAZAO_SOCIAL) setLabel(QStringLiteral("LBLEMITENTE"), *own->RAZAO_SOCIAL);
            if (p_.companyRegistrations) {
                if (own->CNPJ) setLabel(QStringLiteral("LBLCNPJ_EMIT"), *own->CNPJ);
                if (own->IE) setLabel(QStringLiteral("LBLIE_EMIT"), *own->IE);
                if (own->CCM) setLabel(QStringLiteral("LBLCCM"), *own->CCM);
            }
        } else {
            if (p_.partyTypes) setLabel(QStringLiteral("LBLTIPO_RS_Dest"), QStringLiteral("EMPRESA"));
            setLabel(QStringLiteral("LBLDESTINATARIO"), own->RAZAO_SOCIAL.value_or(QString()));
        }
    });
}

void CteNfceDetailScreen::CARREGAR_GRIDPEDIDO() {
    trap(p_.traps["CARREGAR_GRIDPEDIDO"], LBLPSE, LBLPRC, [&] {
        layOutUnder("AJUSTAR_GRIDPEDIDO", *GRIDITEMS, grids::orderGrid());
        grids::OrderGridRows rows =
            kit::readByKey(labelKey(label("LBLNR_FISCAL"), "LBLNR_FISCAL"),
                           [](db::Connection& c, qint64 key) { return grids::loadOrderGrid(c, key); });
        // The total is the exact sum of the quantities. A document without item lines leaves the
        // counters as its showing emptied them: they count no grid of its.
        if (rows.items > 0) {
            setLabel(QStringLiteral("LBLITEM"), QString::number(rows.items));
            setLabel(QStringLiteral("LBLQTDEITEM"), rows.rows.total.toBrazilianPlain());
        }
        grids::writeRows(*GRIDITEMS, grids::orderGrid(), std::move(rows.rows));
    });
}

void CteNfceDetailScreen::layOutUnder(const char* procedure, FlexGrid& grid, const grids::GridTable& table) {
    trap(p_.traps[procedure], LBLPSE, LBLPRC, [&] { grids::layOut(grid, table); });
}

void CteNfceDetailScreen::CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO() {
    trap(p_.traps["CARREGAR_GRIDDEREC_RMX_RELDADOS_SERVICO"], LBLPSE, LBLPRC, [&] {
        const QString kind = label("LBLIDtRMX");
        const bool withOrders = p_.ordersAlways || kind == QLatin1String("1") || kind == QLatin1String("6");
        const grids::GridTable& table = grids::serviceReleaseGrid(withOrders);
        layOutUnder("AJUSTAR_GRIDRELDADOS_SERVICO", *GRIDRELDADOS, table);
        grids::GridRows rows = kit::readByKey(
            labelKey(label("LBLRMX"), "LBLRMX"),
            [&](db::Connection& c, qint64 rmx) { return grids::loadServiceReleaseGrid(c, rmx, withOrders); });
        if (rows.cells.empty()) ui().message(QString::fromUtf8(table.emptyMessage));
        grids::writeRows(*GRIDRELDADOS, table, std::move(rows));
        commerceLayout_ = false;
    });
}

void CteNfceDetailScreen::CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO() {
    trap(p_.traps["CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO"], LBLPSE, LBLPRC, [&] {
        layOutUnder("AJUSTAR_GRIDRELDADOS_COMERCIO", *GRIDRELDADOS, grids::commerceReleaseGrid());
        grids::GridRows rows =
            kit::readByKey(labelKey(label("LBLRMX"), "LBLRMX"), &grids::loadCommerceReleaseGrid);
        if (rows.cells.empty()) ui().message(QString::fromUtf8(grids::commerceReleaseGrid().emptyMessage));
        grids::writeRows(*GRIDRELDADOS, grids::commerceReleaseGrid(), std::move(rows));
        commerceLayout_ = true;
    });
}

void CteNfceDetailScreen::GRIDPEDIDO_Click(int row) {
    trap(p_.traps["GRIDPEDIDO_Click"], LBLPSE, LBLPRC, [&] {
        // Only an item row of a laid-out grid is a choice: the heading row selects nothing.
        if (row < 1 || row >= GRIDITEMS->rows() || GRIDITEMS->cols() < 25) return;
        setLabel(QStringLiteral("LBLIDpRNF"), GRIDITEMS->textMatrix(row, 24));
        setLabel(QStringLiteral("LBLITEMSEL"), GRIDITEMS->textMatrix(row, 0));
        setLabel(QStringLiteral("LBLCODIGOSEL"), GRIDITEMS->textMatrix(row, 1));
        setLabel(QStringLiteral("LBLNOMEPRODUTOSEL"), GRIDITEMS->textMatrix(row, 2));
        FRAPRODUTOSEL->show();
    });
}

void CteNfceDetailScreen::BTANULARSEL_Click() {
    trap(p_.traps["BTANULARSEL_Click"], LBLPSE, LBLPRC, [&] {
        for (const char* l : {"LBLITEMSEL", "LBLCODIGOSEL", "LBLNOMEPRODUTOSEL"})
            setLabel(QString::fromLatin1(l), QString());
        FRAPRODUTOSEL->hide();
    });
}

void CteNfceDetailScreen::BTDETALHAR_Click() {
    trap(p_.traps["BTDETALHAR_Click"], LBLPSE, LBLPRC, [&] {
        if (label("LBLIDpRNF").isEmpty()) return;
        // The item window takes the item, the document and its number typed from this request.
        const QString tag = QStringLiteral("NFe-DETALHE");
        placeNfeAnnexRequest(NfeAnnexRequest{
            tag, labelKey(label("LBLIDpRNF"), "LBLIDpRNF"), labelKey(label("LBLNR_FISCAL"), "LBLNR_FISCAL"),
            labelKey(label("LBLNR_DF"), "LBLNR_DF"), labelKey(LBLPSE, "LBLPSE")});
        state().OUTRO_FORM = tag;
        screens().openModal(QStringLiteral("FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS"));
    });
}

void registerCteNfceDetailScreens(ScreenHost& host) {
    for (const CteNfceProfile* p : {&ownCteProfile(), &receivedCteProfile(), &correctionLetterProfile(),
                                    &ownNfceProfile(), &receivedNfceProfile()})
        host.add(QString::fromLatin1(p->screenName), [p] { return new CteNfceDetailScreen(*p); });
}

}  // namespace vel::documents
