#include "documents/nfse_detail_screen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/decimal.h"
#include "common/document_request.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "documents/detail_screen_kit.h"
#include "documents/grids/grid_filler.h"
#include "documents/grids/nfse_grids.h"
#include "documents/nfse_header_data.h"

namespace vel::documents {

namespace {

using kit::INICIAR;
using kit::SEL;

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

// The rows of a billing grid read by its key: no key reads nothing and says nothing; none read are
// said with the grid's empty message, as a warning.
std::optional<grids::GridRows> readSaid(const std::optional<qint64>& key, const grids::GridTable& table,
                                        grids::GridRows (*read)(db::Connection&, qint64)) {
    if (!key) return std::nullopt;
    grids::GridRows rows = kit::readByKey(key, read);
    if (rows.cells.empty()) {
        ui().message(QString::fromUtf8(table.emptyMessage), QStringLiteral("ATENÇÃO"), Icon::Exclamation);
        return std::nullopt;
    }
    return rows;
}

QComboBox* box(const char* name, QGroupBox* parent) {
    return kit::addBox(latin(name), parent);
}

}  // namespace

NfseDetailScreen::NfseDetailScreen(const NfseScreenProfile& profile, QWidget* parent)
    : QWidget(parent), p_(profile) {
    setObjectName(latin(p_.screenName));
    setWindowTitle(QStringLiteral("CONSULTA - NOTA FISCAL"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    Form_Load();
}

QGroupBox* NfseDetailScreen::frame(const char* name, QWidget* parent, const QString& caption) {
    return kit::addFrame(frames_, name, parent, caption);
}

void NfseDetailScreen::buildWindow() {
    auto* root = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto button = [&](const char* name, const QString& caption) {
        return kit::addButton(name, caption, this, buttons);
    };
    BtCancelar = button("BtCancelar", QStringLiteral("&Cancelar"));
    buttons->addStretch();
    BTDANFE = button("BTDANFE", QString::fromUtf8(p_.danfeCaption));
    BTXML = button("BTXML", QStringLiteral("&XML"));
    BTPDF = button("BTPDF", QStringLiteral("&PDF"));
    if (p_.helpButton) BTAJUDA = button("BTAJUDA", QStringLiteral("AJUDA"));
    BtSair = button("BtSair", QStringLiteral("&Sair"));

    FRASTATUS_VELDRANO = frame("FRASTATUS_VELDRANO", this);
    FRASTATUS_VELDRANO->layout()->addWidget(
        new QLabel(QStringLiteral("SPS-STATUS DO PROCESSO VELDRANO"), FRASTATUS_VELDRANO));
    LBLSTATUS_VELDRANO =
        ensureLabel(QStringLiteral("LBLSTATUS_VELDRANO"), QStringLiteral("FRASTATUS_VELDRANO"));
    QFont bold = LBLSTATUS_VELDRANO->font();
    bold.setBold(true);
    LBLSTATUS_VELDRANO->setFont(bold);
    LBLSTATUS_VELDRANO->setAutoFillBackground(true);
    QPalette green = LBLSTATUS_VELDRANO->palette();
    green.setColor(QPalette::Window, QColor(192, 255, 192));
    LBLSTATUS_VELDRANO->setPalette(green);

    // The tab sets, each page holding its frame or an inner tab set.
    kit::buildTabSets(p_.tabSets, this, tabSets_,
                      [this](const char* name, QWidget* page) { frame(name, page); });
    TABGERAL = tabSets_.value(QStringLiteral("TABGERAL"));
    root->addWidget(TABGERAL, 1);
    for (const auto& [name, parent] : p_.innerFrames) frame(name, frames_.value(latin(parent)));
    const std::pair<const char*, const char*> captions[] = {
        {"FRAPRNFSe", "PRENOTA DE SERVIÇO"},
        {"FRAPRNFSe_NOTAFISCAL", "NOTA FISCAL DE SERVIÇO"},
        {"FRAFATFISCAL", "FATURAMENTO FISCAL"},
        {"FRARECEITA", "RECEITA"},
        {"FRADESPESA", "DESPESA"},
        {"FRAOPFI_OPERACAO", "PAGAMENTO"},
        {"FRAOPFI_PARCELA", "FORMA DE PARCELAMENTO"},
        {"FRACOBRANCA", "COBRANÇA"},
        {"FRACONSTRUCAO_CIVIL", "CONSTRUÇÃO CIVIL"},
        {"FRANOTASERVICO", "DETALHAMENTO DE VALORES -PRESTADOR DE SERVIÇO"},
        {"FRAVALFRETE", "VALORES DO TRANSPORTE - FRETE"},
        {"FRAESTATISTICA", "Centro de Custo"},
        {"FRADADOSDETALHADO", "Detalhes"},
    };
    for (const auto& [name, caption] : captions)
        if (QGroupBox* f = frames_.value(latin(name))) f->setTitle(QString::fromUtf8(caption));

    // The key first in its frame, then the controls the record fills.
    ensureLabel(latin(p_.keyLabel), latin(p_.keyFrame));
    QGroupBox* nfse = frames_.value(QStringLiteral("FRANOTASERV_NFSe"));
    CMBTIPO_RPS = box("CMBTIPO_RPS", nfse);
    CMBNATUREZANFSE = box("CMBNATUREZANFSE", nfse);
    CMBRETER_FONTE = box("CMBRETER_FONTE", nfse);
    QGroupBox* obra = frames_.value(QStringLiteral("FRACONSTRUCAO_CIVIL"));
    CMBOBRA = box("CMBOBRA", obra);
    CMBARTE = box("CMBARTE", obra);
    CMBOBRA_CADE = box("CMBOBRA_CADE", obra);
    for (QComboBox* b : {CMBTIPO_RPS, CMBNATUREZANFSE, CMBRETER_FONTE, CMBOBRA, CMBARTE, CMBOBRA_CADE})
        boxes_.insert(b->objectName(), b);
    QGroupBox* description = frames_.value(QStringLiteral("FRANOTASERV_DESCRICAO"));
    TXTDESCRICAO_SERVICO = new QPlainTextEdit(description);
    TXTDESCRICAO_SERVICO->setObjectName(QStringLiteral("TXTDESCRICAO_SERVICO"));
    description->layout()->addWidget(TXTDESCRICAO_SERVICO);
    QGroupBox* values = frames_.value(QStringLiteral("FRANOTASERVICO"));
    OPTISS_SIM = new QRadioButton(QStringLiteral("ISS-RETER"), values);
    OPTISS_SIM->setObjectName(QStringLiteral("OPTISS_SIM"));
    OPTISS_NAO = new QRadioButton(QStringLiteral("ISS-NÃO RETER"), values);
    OPTISS_NAO->setObjectName(QStringLiteral("OPTISS_NAO"));
    values->layout()->addWidget(OPTISS_SIM);
    values->layout()->addWidget(OPTISS_NAO);
    // A detail screen edits nothing: the boxes and the description show the record and take no input.
    for (QComboBox* b : std::as_const(boxes_)) b->setEnabled(false);
    TXTDESCRICAO_SERVICO->setReadOnly(true);
    for (QRadioButton* o : {OPTISS_SIM, OPTISS_NAO}) o->setEnabled(false);
    for (const FillRule& r : p_.fills)
        if (!boxes_.contains(latin(r.control)) && QLatin1String(r.control) != "TXTDESCRICAO_SERVICO")
            ensureLabel(latin(r.control), latin(r.frame));
    for (const FillRule& r : p_.fills)
        if (r.textControl && !boxes_.contains(latin(r.textControl)))
            ensureLabel(latin(r.textControl), latin(r.frame));
    for (std::size_t i = 0; i < p_.extraControls.size(); ++i)
        ensureLabel(latin(p_.extraControls[i]), latin(p_.extraFrames[i]));
    kit::recaption(this, p_.captions);

    QGroupBox* dest = frames_.value(QStringLiteral("FRADESTINATARIO"));
    BTDESTINATARIO = new QPushButton(QStringLiteral("Dest"), dest);
    BTDESTINATARIO->setObjectName(QStringLiteral("BTDESTINATARIO"));
    BTEMITENTE = new QPushButton(QStringLiteral("Emit"), dest);
    BTEMITENTE->setObjectName(QStringLiteral("BTEMITENTE"));
    dest->layout()->addWidget(BTDESTINATARIO);
    dest->layout()->addWidget(BTEMITENTE);

    QGroupBox* detail = frames_.value(QStringLiteral("FRADETALHE"));
    GRIDRELDADOS = kit::addGrid("GRIDRELDADOS", detail);
    Label10 = new QLabel(QStringLiteral("FORAM SELECIONADOS ITEMS"), detail);
    Label10->setObjectName(QStringLiteral("Label10"));
    detail->layout()->addWidget(Label10);
    if (QGroupBox* billing = frames_.value(QStringLiteral("FRAFATFISCAL"))) {
        GRIDFATURAMENTO = kit::addGrid("GRIDFATURAMENTO", billing);
        LBLITENSELECIONADOS_fat = new QLabel(QStringLiteral("FORAM SELECIONADOS ITEMS"), billing);
        LBLITENSELECIONADOS_fat->setObjectName(QStringLiteral("LBLITENSELECIONADOS_fat"));
        billing->layout()->addWidget(LBLITENSELECIONADOS_fat);
    }
    if (QGroupBox* revenue = frames_.value(QStringLiteral("FRARECEITA")))
        GRIDFATURA = kit::addGrid("GRIDFATURA", revenue);
    if (QGroupBox* expense = frames_.value(QStringLiteral("FRADESPESA")))
        GRIDDUPLICATA = kit::addGrid("GRIDDUPLICATA", expense);
    GRIDINFOPag = kit::addGrid("GRIDINFOPag", frames_.value(QStringLiteral("FRACOBRANCA")));
    if (QGroupBox* finance = frames_.value(QStringLiteral("FRAFINANCEIRO")))
        GRIDFINANCEIRO = kit::addGrid("GRIDFINANCEIRO", finance);
    if (p_.documentGrid) {
        // A thin strip nothing lays out or fills: the design's two rows and two columns.
        GRIDDADOS = new FlexGrid(this);
        GRIDDADOS->setObjectName(QStringLiteral("GRIDDADOS"));
        GRIDDADOS->setRows(2);
        GRIDDADOS->setCols(2);
        GRIDDADOS->setMaximumHeight(60);
        root->addWidget(GRIDDADOS);
        connect(GRIDDADOS, &FlexGrid::cellClicked, this, [this](int, int) { GRIDDADOS_Click(); });
    }

    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelar_Click(); });
    kit::connectExit(this, *this, BtSair, p_.traps["BtSair_Click"]);
    // "AJUDA" has an empty action; "Emit", "Dest" and the three document buttons have none.
    if (BTAJUDA) kit::connectHelp(this, *this, BTAJUDA, p_.traps["BTAJUDA_Click"]);
}

QLabel* NfseDetailScreen::ensureLabel(const QString& name, const QString& frameName) {
    return kit::ensureLabel(labels_, name, frames_.value(frameName, FRASTATUS_VELDRANO));
}

void NfseDetailScreen::setText(const QString& control, const QString& value) {
    if (QComboBox* b = boxes_.value(control)) {
        b->setEditText(value);
        return;
    }
    if (control == QLatin1String("TXTDESCRICAO_SERVICO")) {
        TXTDESCRICAO_SERVICO->setPlainText(value);
        return;
    }
    ensureLabel(control, QString())->setText(value);
}

QString NfseDetailScreen::text(const QString& control) const {
    if (QLabel* l = labels_.value(control)) return l->text();
    if (QComboBox* b = boxes_.value(control)) return b->currentText();
    if (control == QLatin1String("TXTDESCRICAO_SERVICO")) return TXTDESCRICAO_SERVICO->toPlainText();
    return kit::stateLabel(*this, control).value_or(QString());
}

void NfseDetailScreen::setHandOverLabel(const QString& label, const QString& value) {
    kit::handOver(*this, label, value);
}

void NfseDetailScreen::Form_Load() {
    trap(p_.traps["Form_Load"], LBLPSE, LBLPRC, [&] {
        kit::enterForm(this, *this, p_.identityTag);
        LBLFORMULARIO = state().FORMULARIO_ATUAL;
        INICIAR_TELA();
    });
}

void NfseDetailScreen::INICIAR_TELA() {
    trap(p_.traps["INICIAR_TELA"], LBLPSE, LBLPRC, [&] { kit::startScreen(*this); });
}

void NfseDetailScreen::CARREGAR_COMBO() {
    // The screen fills no option box; the step keeps its place in the start and its trap.
    trap(p_.traps["CARREGAR_COMBO"], LBLPSE, LBLPRC, [] {});
}

void NfseDetailScreen::LIMPAR_CAMPOS() {
    trap(p_.traps["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [&] {
        for (const char* l : p_.clearedLabels) setText(latin(l), QString());
    });
}

void NfseDetailScreen::IDENTIFICAR_FORMULARIO() {
    trap(p_.traps["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        LBLPRC = latin(p_.LBLPRC);
        LBLCFS = latin(p_.LBLCFS);
        LBLPROCESSO = SEL;
        // The key comes typed from the search's request, never from a text box.
        const DocumentRequest& r = lastDocumentRequest();
        key_.reset();
        if (r.target == latin(p_.screenName)) key_ = p_.key == NfseKey::PreNote ? r.PR_NFSe : r.NR_LCDF;
        setText(latin(p_.keyLabel), key_ ? QString::number(*key_) : QString());
    });
}

void NfseDetailScreen::clearValues() {
    // A document not found, or one without billing, shows nothing of the document before it.
    const QString keyLabel = latin(p_.keyLabel);
    for (const FillRule& r : p_.fills) {
        if (latin(r.control) != keyLabel) setText(latin(r.control), QString());
        if (r.textControl) setText(latin(r.textControl), QString());
    }
    for (const char* c : p_.extraControls) setText(latin(c), QString());
    if (GRIDFATURAMENTO) grids::layOut(*GRIDFATURAMENTO, grids::billingGrid());
    if (GRIDFATURA) grids::layOut(*GRIDFATURA, grids::receivableInstalmentGrid());
    grids::layOut(*GRIDINFOPag,
                  p_.key == NfseKey::PreNote ? grids::paymentGrid() : grids::expensePaymentGrid());
    if (p_.key == NfseKey::PreNote) grids::layOut(*GRIDRELDADOS, grids::billedItemGrid());
    if (LBLITENSELECIONADOS_fat) LBLITENSELECIONADOS_fat->hide();
}

void NfseDetailScreen::MOSTRAR_DADOS() {
    trap(p_.traps["MOSTRAR_DADOS"], LBLPSE, LBLPRC, [&] {
        clearValues();
        if (key_) {
            const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            const std::optional<NfeHeader> row = p_.key == NfseKey::PreNote
                                                     ? readOwnNfseHeader(veldrano.connection(), *key_)
                                                     : readReceivedNfseHeader(veldrano.connection(), *key_);
            if (row) {
                for (const FillRule& r : p_.fills) fill(r, *row);
                p_.extra(*this, *row);
            } else if (p_.notFound) {
                ui().message(QString::fromUtf8(p_.notFound));
                key_ = 0;
                setText(latin(p_.keyLabel), QStringLiteral("0"));
            }
        }
        if (p_.billingGrid) CARREGAR_GRIDFAT();
    });
}

void NfseDetailScreen::fill(const FillRule& r, const NfeHeader& row) {
    const QString control = latin(r.control);
    const std::optional<QString> v = r.column ? row.value(latin(r.column)) : std::nullopt;
    const QString nullText = QString::fromUtf8(r.nullText ? r.nullText : "");
    switch (r.fill) {
        case Fill::Plain:
            setText(control, v ? *v : nullText);
            return;
        case Fill::Date:
            setText(control, kit::dateOrEmpty(v));
            return;
        case Fill::Pad9:
            setText(control, kit::digitsOrEmpty(v, 9));
            return;
        case Fill::Amount:
            setText(control, kit::amountOr(v, latin(r.mask), nullText));
            return;
        case Fill::Pair: {
            const QString textControl = latin(r.textControl);
            if (!v) {
                setText(control, QString());
                setText(textControl, QString());
                return;
            }
            setText(control, *v);
            setText(textControl, row.value(latin(r.textColumn)).value_or(QString()));
            return;
        }
        case Fill::Blank:
            setText(control, QString());
            return;
    }
}

void NfseDetailScreen::MOSTRAR_BOTOES() {
    trap(p_.traps["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        for (QPushButton* b : {BtSair, BtCancelar, BTDANFE, BTXML, BTPDF}) b->hide();
        BtSair->show();
        if (LBLPROCESSO != INICIAR) BtCancelar->show();
    });
}

void NfseDetailScreen::showNamed(const char* name) {
    kit::showNamed(tabSets_, frames_, latin(name));
}

void NfseDetailScreen::MOSTRAR_OBJETOS() {
    trap(p_.traps["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        FRASTATUS_VELDRANO->hide();
        kit::hideTabs(tabSets_, TABGERAL);
        for (const char* f : p_.hiddenFrames) frames_.value(latin(f))->hide();
        if (GRIDDUPLICATA) GRIDDUPLICATA->hide();
        if (LBLPROCESSO != SEL) return;
        FRASTATUS_VELDRANO->show();
        for (const ObjectStep& s : p_.steps) runStep(s);
        for (const auto& [set, tab] : p_.inFront) tabSets_.value(latin(set))->setCurrentIndex(tab);
    });
}

void NfseDetailScreen::runStep(const ObjectStep& s) {
    switch (s.step) {
        case Step::Show:
            showNamed(s.name);
            return;
        case Step::InstalmentFrame: {
            // A count the record does not give (no document found) reads as one instalment.
            const std::optional<Decimal> count = Decimal::parse(text(QStringLiteral("LBLTPAR")));
            const bool several = count && Decimal(1) < *count;
            showNamed(several ? "FRAOPFI_PARCELA" : "FRAOPFI_VENCTO");
            return;
        }
        case Step::BilledItems:
            CARREGAR_GRIDARQRELFAT();
            return;
        case Step::Instalments:
            CARREGAR_GRIDFATURA_NFe();
            return;
        case Step::RevenuePayments:
            CARREGAR_GRID_PAGAMENTO();
            return;
        case Step::ExpenseDuplicates:
            return;
        case Step::ExpensePayments:
            CARREGAR_GRIDINFOPag_DESPESA();
            return;
    }
}

void NfseDetailScreen::CARREGAR_GRIDFAT() {
    trap(p_.traps["AJUSTAR_GRIDFAT"], LBLPSE, LBLPRC, [&] {
        LBLITENSELECIONADOS_fat->hide();
        grids::layOut(*GRIDFATURAMENTO, grids::billingGrid());
    });
    trap(p_.traps["CARREGAR_GRIDFAT"], LBLPSE, LBLPRC, [&] {
        std::optional<grids::GridRows> rows = readSaid(labelKey(text(QStringLiteral("LBLnFat")), "LBLnFat"),
                                                       grids::billingGrid(), &grids::loadBillingGrid);
        if (!rows) return;
        const qint64 n = static_cast<qint64>(rows->cells.size());
        grids::fillGrid(*GRIDFATURAMENTO, grids::billingGrid(), std::move(*rows));
        LBLITENSELECIONADOS_fat->setText(QStringLiteral("Foram selecionados >> %1 Items").arg(n));
        LBLITENSELECIONADOS_fat->show();
    });
}

void NfseDetailScreen::CARREGAR_GRIDARQRELFAT() {
    trap(p_.traps["AJUSTAR_GRIDARQRELFAT"], LBLPSE, LBLPRC,
         [&] { grids::layOut(*GRIDRELDADOS, grids::billedItemGrid()); });
    trap(p_.traps["CARREGAR_GRIDARQRELFAT"], LBLPSE, LBLPRC, [&] {
        // The items of every fiscal billing of the NFS-e's billing, as the billing grid lists them:
        // the first alone would leave out what the others bill. Without a billing nothing is read
        // and nothing is said, as the billing grid does.
        Label10->setText(QStringLiteral("FORAM SELECIONADOS ITEMS"));
        std::optional<grids::GridRows> rows = readSaid(labelKey(text(QStringLiteral("LBLnFat")), "LBLnFat"),
                                                       grids::billedItemGrid(), &grids::loadBilledItemGrid);
        if (!rows) return;
        const qint64 n = static_cast<qint64>(rows->cells.size());
        grids::fillGrid(*GRIDRELDADOS, grids::billedItemGrid(), std::move(*rows));
        Label10->setText(QStringLiteral("Foram selecionados >> %1 Items").arg(n));
    });
}

void NfseDetailScreen::CARREGAR_GRIDFATURA_NFe() {
    trap(p_.traps["AJUSTAR_GRIDFATURA_NFe"], LBLPSE, LBLPRC,
         [&] { grids::layOut(*GRIDFATURA, grids::receivableInstalmentGrid()); });
    trap(p_.traps["CARREGAR_GRIDFATURA_NFe"], LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> receita =
            labelKey(text(QStringLiteral("LBLNR_RECEITA")), "LBLNR_RECEITA");
        if (!receita || *receita == 0) return;
        grids::fillGrid(*GRIDFATURA, grids::receivableInstalmentGrid(),
                        kit::readByKey(receita, &grids::loadReceivableInstalmentGrid));
    });
}

void NfseDetailScreen::CARREGAR_GRID_PAGAMENTO() {
    // No trap of its own: an error reaches MOSTRAR_OBJETOS'. Without a receivable the grid is laid
    // out empty, so no payment of the document shown before stays.
    const std::optional<qint64> receita = labelKey(text(QStringLiteral("LBLNR_RECEITA")), "LBLNR_RECEITA");
    grids::CARREGAR_GRID_PAGAMENTO(*GRIDINFOPag, receita.value_or(0));
}

void NfseDetailScreen::CARREGAR_GRIDINFOPag_DESPESA() {
    trap(p_.traps["AJUSTAR_GRIDINFOPag"], LBLPSE, LBLPRC,
         [&] { grids::layOut(*GRIDINFOPag, grids::expensePaymentGrid()); });
    trap(p_.traps["CARREGAR_GRIDINFOPag_DESPESA"], LBLPSE, LBLPRC, [&] {
        const std::optional<qint64> despesa =
            labelKey(text(QStringLiteral("LBLNR_DESPESA")), "LBLNR_DESPESA");
        if (!despesa || *despesa == 0) return;
        grids::fillGrid(*GRIDINFOPag, grids::expensePaymentGrid(),
                        kit::readByKey(despesa, &grids::loadExpensePaymentGrid));
    });
}

void NfseDetailScreen::BtCancelar_Click() {
    kit::restartAs(*this, *this, INICIAR, p_.traps["BtCancelar_Click"]);
}

void NfseDetailScreen::GRIDDADOS_Click() {
    kit::restartAs(*this, *this, SEL, p_.traps["GRIDDADOS_Click"]);
}

void registerNfseDetailScreens(ScreenHost& host) {
    host.add(latin(ownNfseProfile().screenName), [] { return new NfseDetailScreen(ownNfseProfile()); });
    host.add(latin(receivedNfseProfile().screenName),
             [] { return new NfseDetailScreen(receivedNfseProfile()); });
}

}  // namespace vel::documents
