/*
 * Lets the user choose a head office, one of its branches or both together, and hands the choice
 * to the document search that asked for it. Form_Load takes the caller's tag from the shared
 * state, IDENTIFICAR_OUTROFORMULARIO copies the caller's head office and party type into the
 * hidden labels, and CARREGAR_COMBO lists the branches from those labels, so the three depend on
 * that order. The options and the list then set LBLcRS and show BtConfirma. BtConfirma_Click gives
 * the caller the key, the scope and the shown text.
 */
#include "system/branch_choice.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include "common/db/database.h"
#include "common/doc_registry.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/shared_state.h"
#include "common/typed_input.h"
#include "common/ui/branch_choice_caller.h"
#include "common/ui/named.h"
#include "common/ui/screen_host.h"
#include "system/branch_lookup.h"

namespace vel {

namespace {

// The tag is what the caller leaves in the shared OUTRO_FORM; the second text is the name under
// which the screen host knows that screen. documentSearch needs both to match.
const QString DOCUMENT_SEARCH_TAG = QStringLiteral("DETALHE DOC FISCAL");
const QString DOCUMENT_SEARCH = QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL");

// A caller's label as a key: empty, or a text that is no key, gives none (no list, no look-up).
std::optional<qint64> callerKey(const QString& text) {
    // The result has two layers: no value when the text is no key, and an empty optional inside
    // when the text is empty. Both become nullopt here. The refusal is blank because it is dropped
    // and not shown.
    const auto k = input::key(text, Refusal{QString(), QString(), Icon::None});
    return k ? *k : std::nullopt;
}

}  // namespace

SIS_SUBFRMFILIAL::SIS_SUBFRMFILIAL(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SIS_SUBFRMFILIAL"));
    setWindowTitle(QStringLiteral("FILIAL"));
    resize(twips(9165), twips(2775));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    BtCancela = named(new QPushButton(QStringLiteral("Cancelar"), this), "BtCancela");
    BtCancela->setToolTip(QStringLiteral("Cancela a Operação Selecionada"));
    BtConfirma = named(new QPushButton(QStringLiteral("Confirmar"), this), "BtConfirma");
    BtConfirma->setToolTip(QStringLiteral("Carrega o Cliente Selecionado"));
    buttons->addWidget(BtCancela);
    buttons->addWidget(BtConfirma);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    FRAFILIAL = named(new QGroupBox(this), "FRAFILIAL");
    auto* f = new QGridLayout(FRAFILIAL);
    LBLSELECAO_SHOWN = named(new QLabel(FRAFILIAL), "LBLSELECAO");
    LBLSELECAO_SHOWN->setStyleSheet(QStringLiteral("background-color: #c0ffc0; font-weight: bold"));
    OPTMATRIZ = named(new QRadioButton(QStringLiteral("MATRIZ"), FRAFILIAL), "OPTMATRIZ");
    OPTFILIAL = named(new QRadioButton(QStringLiteral("FILIAL"), FRAFILIAL), "OPTFILIAL");
    OPTMATRIZFILIAL =
        named(new QRadioButton(QStringLiteral("MATRIZ E FILIAIS"), FRAFILIAL), "OPTMATRIZFILIAL");
    OPTFILIAL->setChecked(true);
    CMBRAZAO = named(new QComboBox(FRAFILIAL), "CMBRAZAO");
    // Editable so that setChoiceText can show a text that is no list entry, such as the head
    // office's name with its suffix.
    CMBRAZAO->setEditable(true);
    CMBRAZAO->setInsertPolicy(QComboBox::NoInsert);
    QFont bold = CMBRAZAO->font();
    bold.setBold(true);
    bold.setPointSize(12);
    CMBRAZAO->setFont(bold);
    f->addWidget(LBLSELECAO_SHOWN, 0, 0, 1, 3);
    f->addWidget(OPTMATRIZ, 1, 0);
    f->addWidget(OPTFILIAL, 1, 1);
    f->addWidget(OPTMATRIZFILIAL, 1, 2);
    f->addWidget(CMBRAZAO, 2, 0, 1, 3);
    layout->addWidget(FRAFILIAL, 1);

    connect(BtCancela, &QPushButton::clicked, this, &SIS_SUBFRMFILIAL::BtCancela_Click);
    connect(BtConfirma, &QPushButton::clicked, this, &SIS_SUBFRMFILIAL::BtConfirma_Click);
    // The clicked signal comes from the user, not from setChecked, so INICIAR_TELA can preset
    // OPTFILIAL without running its procedure and loading the list twice.
    connect(OPTFILIAL, &QRadioButton::clicked, this, &SIS_SUBFRMFILIAL::OPTFILIAL_Click);
    connect(OPTMATRIZ, &QRadioButton::clicked, this, &SIS_SUBFRMFILIAL::OPTMATRIZ_Click);
    connect(OPTMATRIZFILIAL, &QRadioButton::clicked, this, &SIS_SUBFRMFILIAL::OPTMATRIZFILIAL_Click);
    connect(CMBRAZAO, &QComboBox::activated, this, [this] { CMBRAZAO_Click(); });
    // Last, because it fills and hides widgets that have to exist by then.
    Form_Load();
}

// One table for all instances, built on the first call. Each procedure looks up its row by its own
// name, so renaming a procedure means renaming its row. The code alone does not identify the
// place: S-0184-00004 stands for both CARREGAR_COMBO and BtConfirma_Click.
const TrapTable& SIS_SUBFRMFILIAL::traps() {
    // Several procedures share a code, as the register has always counted them.
    static const TrapTable table{
        {"Form_Load", "S-0184-00000"},
        {"IDENTIFICAR_FORMULARIO", "S-0184-00001"},
        {"INICIAR_TELA", "S-0184-00002"},
        {"CARREGAR_COMBO", "S-0184-00004"},
        {"BtConfirma_Click", "S-0184-00004"},
        {"MOSTRAR_BOTOES", "S-0184-00005"},
        {"CMBRAZAO_Click", "S-0184-00005"},
        {"MOSTRAR_OBJETOS", "S-0184-00006"},
        {"IDENTIFICAR_OUTROFORMULARIO", "S-0184-00006"},
        {"OPTFILIAL_Click", "S-0184-00010"},
        {"OPTMATRIZ_Click", "S-0184-00011"},
        {"OPTMATRIZFILIAL_Click", "S-0184-00012"},
        {"BtCancela_Click", "S-0184-00101"},
    };
    return table;
}

void SIS_SUBFRMFILIAL::Form_Load() {
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        state().FORMULARIO_ATUAL = QStringLiteral("SUBRAZAOFILIAL");
        // Must be set before INICIAR_TELA, since documentSearch compares this label to find the
        // caller. LBLPROCESSO likewise: without INICIAR the start procedures return early and the
        // list stays unloaded.
        LBLOUTROFORM = state().OUTRO_FORM;
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void SIS_SUBFRMFILIAL::INICIAR_TELA() {
    trap(traps()["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        IDENTIFICAR_FORMULARIO();
        if (LBLPROCESSO != QLatin1String("INICIAR")) return;
        OPTFILIAL->setChecked(true);
        OPTMATRIZ->setVisible(true);
        CARREGAR_COMBO();
        MOSTRAR_OBJETOS();
    });
}

void SIS_SUBFRMFILIAL::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        LBLCFS = QString::number(kFormCode);
        LBLSELECAO = OBTER_PROCEDIMENTO_FORMULARIO(kFormCode);
        // LBLSELECAO is the hidden text and LBLSELECAO_SHOWN the widget, so a change to one has to
        // be carried to the other.
        LBLSELECAO_SHOWN->setText(LBLSELECAO);
        LBLPRC = QString::number(OBTER_PRC(LBLSELECAO));
        IDENTIFICAR_OUTROFORMULARIO();
    });
}

// Gives null when another screen opened this one, when the search is no longer loaded, or when the
// loaded screen does not implement BranchChoiceCaller. The caller is looked up anew each time and
// no pointer is kept, so a search closed in the meantime gives null and not a dangling pointer.
BranchChoiceCaller* SIS_SUBFRMFILIAL::documentSearch() const {
    if (LBLOUTROFORM != DOCUMENT_SEARCH_TAG || !screens().isLoaded(DOCUMENT_SEARCH)) return nullptr;
    return dynamic_cast<BranchChoiceCaller*>(screens().loaded(DOCUMENT_SEARCH));
}

void SIS_SUBFRMFILIAL::IDENTIFICAR_OUTROFORMULARIO() {
    trap(traps()["IDENTIFICAR_OUTROFORMULARIO"], LBLPSE, LBLPRC, [&] {
        BranchChoiceCaller* caller = documentSearch();
        // Without a caller the labels keep what they had. If LBLIDtRS is empty, CARREGAR_COMBO
        // then finds no party type and leaves the list empty.
        if (!caller) return;
        LBLcMZ = caller->branchChoiceHeadOfficeCode();
        LBLMATRIZ = caller->branchChoiceHeadOfficeName();
        LBLIDtRS = caller->branchChoicePartyType();
        OPTMATRIZFILIAL->setVisible(true);
    });
}

void SIS_SUBFRMFILIAL::CARREGAR_COMBO() {
    trap(traps()["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        // The old key goes first, so a reload that ends early does not leave a former branch as
        // the choice.
        LBLcRS.clear();
        CMBRAZAO->setEnabled(true);
        CMBRAZAO->clear();
        CMBRAZAO->setEditText(QString());
        const std::optional<qint64> type = callerKey(LBLIDtRS);
        if (!type || !branches::partyTable(*type)) return;
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        // Each entry keeps its own key, so two branches of one name each stay themselves.
        for (const branches::Branch& b : branches::branchesOf(h.connection(), *type, callerKey(LBLcMZ)))
            CMBRAZAO->addItem(b.name, QVariant::fromValue(b.cRS));
        // A combo box selects its first entry when items are added to an empty list. Without this
        // reset the first branch would look chosen while LBLcRS is still empty.
        CMBRAZAO->setCurrentIndex(-1);
        CMBRAZAO->setEditText(QString());
    });
}

void SIS_SUBFRMFILIAL::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] { MOSTRAR_BOTOES(); });
}

void SIS_SUBFRMFILIAL::MOSTRAR_BOTOES() {
    trap(traps()["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO != QLatin1String("INICIAR")) return;
        // Hidden until one of the choices has set LBLcRS, so the user cannot confirm before
        // choosing.
        BtConfirma->setVisible(false);
        BtCancela->setVisible(true);
    });
}

// Shows a text that stands for a choice outside the list. The index is reset first because
// setCurrentIndex(-1) empties the edit line; the other way round the new text would be lost.
void SIS_SUBFRMFILIAL::setChoiceText(const QString& text) {
    CMBRAZAO->setCurrentIndex(-1);
    CMBRAZAO->setEditText(text);
    // The name that stands for the choice shows whole, from its first letter: the box takes the
    // room its text needs in its own font, and the window grows to hold it.
    QStyleOptionComboBox opt;
    opt.initFrom(CMBRAZAO);
    opt.editable = true;
    const QFontMetrics metrics(CMBRAZAO->font());
    const int textRoom =
        metrics.horizontalAdvance(text) + 8;  // the line's own margins, and a letter's overhang
    const QSize need = CMBRAZAO->style()->sizeFromContents(QStyle::CT_ComboBox, &opt,
                                                           QSize(textRoom, metrics.height()), CMBRAZAO);
    CMBRAZAO->setMinimumWidth(std::max(need.width(), 0));
    CMBRAZAO->lineEdit()->setCursorPosition(0);
    // The window only grows: a shorter text later lowers the box's minimum width but leaves the
    // window as it is.
    if (width() < minimumSizeHint().width()) resize(minimumSizeHint().width(), height());
}

void SIS_SUBFRMFILIAL::OPTFILIAL_Click() {
    trap(traps()["OPTFILIAL_Click"], LBLPSE, LBLPRC, [&] {
        FRAFILIAL->setTitle(QStringLiteral("SELECIONE A FILIAL"));
        CARREGAR_COMBO();
        // The two head office options disable the list, so coming back to the branches has to open
        // it again.
        CMBRAZAO->setEnabled(true);
        BtConfirma->setVisible(false);
        LBLcRS.clear();
    });
}

void SIS_SUBFRMFILIAL::OPTMATRIZ_Click() {
    trap(traps()["OPTMATRIZ_Click"], LBLPSE, LBLPRC, [&] {
        setChoiceText(LBLMATRIZ + QStringLiteral(" - MATRIZ"));
        // The choice is the head office itself, so its key becomes the chosen one. The list is
        // disabled below to keep the shown name and this key together.
        LBLcRS = LBLcMZ;
        CMBRAZAO->setVisible(true);
        CMBRAZAO->setEnabled(false);
        BtConfirma->setVisible(true);
    });
}

void SIS_SUBFRMFILIAL::OPTMATRIZFILIAL_Click() {
    trap(traps()["OPTMATRIZFILIAL_Click"], LBLPSE, LBLPRC, [&] {
        FRAFILIAL->setTitle(QStringLiteral("MATRIZ E SUAS FILIAIS"));
        const std::optional<qint64> type = callerKey(LBLIDtRS);
        const std::optional<qint64> headOffice = callerKey(LBLcMZ);
        std::optional<QString> name;
        // The database is opened only when both keys are there; otherwise name stays empty and the
        // caller's LBLMATRIZ is shown. With ALFA there the box reads "ALFA - MATRIZ E FILIAIS".
        if (type && headOffice) {
            db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            name = branches::headOfficeName(h.connection(), *type, *headOffice);
        }
        // Without the head office's own row the choice still names the head office the caller
        // looked up, never a branch picked earlier.
        setChoiceText(name.value_or(LBLMATRIZ) + QStringLiteral(" - MATRIZ E FILIAIS"));
        // The same key as for OPTMATRIZ: only the scope sent on confirming tells the two choices
        // apart.
        LBLcRS = LBLcMZ;
        CMBRAZAO->setEnabled(false);
        BtConfirma->setVisible(true);
    });
}

void SIS_SUBFRMFILIAL::CMBRAZAO_Click() {
    trap(traps()["CMBRAZAO_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBRAZAO->currentText().isEmpty()) return;
        const std::optional<qint64> type = callerKey(LBLIDtRS);
        if (!type || !branches::partyTable(*type)) return;
        const int i = CMBRAZAO->currentIndex();
        std::optional<branches::BranchRow> row;
        // The index may still point to an earlier entry after the user has typed, so it counts
        // only when its text is the one shown. The branch is then read by the key stored with the
        // entry, not by its name.
        if (i >= 0 && CMBRAZAO->itemText(i) == CMBRAZAO->currentText()) {
            db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            row = branches::branchByKey(h.connection(), *type, CMBRAZAO->itemData(i).toLongLong(),
                                        callerKey(LBLcMZ));
        }
        if (!row) {
            ui().message(QStringLiteral("REGISTRO NÃO LOCALIZADO !"));
            return;
        }
        LBLcRS = QString::number(row->cRS);
        // The head office now comes from the chosen branch's row, and a later reload of the list
        // or a head office option works with this key.
        LBLcMZ = input::keyText(row->cMZ);
        LBLCNPJ = row->cnpj;
        BtConfirma->setVisible(true);
        BtCancela->setVisible(true);
    });
}

void SIS_SUBFRMFILIAL::BtConfirma_Click() {
    trap(traps()["BtConfirma_Click"], LBLPSE, LBLPRC, [&] {
        if (BranchChoiceCaller* caller = documentSearch()) {
            std::optional<QString> scope;
            // The scope stays without a value if no option is checked, and the caller has to allow
            // for that.
            if (OPTFILIAL->isChecked())
                scope = QStringLiteral("FILIAL");
            else if (OPTMATRIZ->isChecked())
                scope = QStringLiteral("MATRIZ");
            else if (OPTMATRIZFILIAL->isChecked())
                scope = QStringLiteral("MATRIZ + FILIAL");
            caller->confirmBranchChoice(LBLcRS, scope, CMBRAZAO->currentText());
        }
        // Runs with or without a caller, so the window closes in either case; the caller has its
        // answer before that.
        close();
    });
}

void SIS_SUBFRMFILIAL::BtCancela_Click() {
    trap(traps()["BtCancela_Click"], LBLPSE, LBLPRC, [&] {
        if (BranchChoiceCaller* caller = documentSearch()) caller->cancelBranchChoice();
        close();
    });
}

}  // namespace vel
