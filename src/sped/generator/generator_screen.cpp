#include "sped/generator/generator_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryFile>
#include <stdexcept>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/db/installation.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/program_exit.h"
#include "common/run.h"
#include "common/shared_state.h"
#include "common/typed_input.h"
#include "common/ui/flex_grid.h"
#include "common/ui/form_identity.h"
#include "common/ui/grid_columns.h"
#include "common/ui/screen_host.h"
#include "common/ui/upper_case_filter.h"
#include "sped/blocks/data/inventory.h"
#include "sped/blocks/data/listed_table.h"
#include "sped/generator/data/block_e_staging.h"
#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/efd_file_writer.h"
#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/generator_data.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/staged_content.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

const QString kTitle = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");
const QString kProfileItems[] = {QStringLiteral("A – Perfil A"), QStringLiteral("B – Perfil B"),
                                 QStringLiteral("C – Perfil C")};
const QString kInventoryLost = QStringLiteral(
    "O INVENTARIO DO BLOCO H GRAVADO PELO IVTO SERÁ APAGADO AO SALVAR, E O ARQUIVO TXT SAIRÁ SEM ELE "
    "ATÉ QUE O IVTO SEJA FEITO DE NOVO. DESEJA CONTINUAR ?");
const QString kEarlierRunUndoingWait =
    QStringLiteral("AGUARDANDO O SERVIDOR DE BANCO DE DADOS DESFAZER A GERAÇÃO ANTERIOR, INTERROMPIDA");
const QString kPurposeOriginal = QStringLiteral("0 - Remessa do arquivo original");
const QString kPurposeSubstitute = QStringLiteral("1 - Remessa do arquivo substituto");

// The panel labels as the run's input names them.
struct EntityField {
    QString EntityLabels::*member;
    const char* name;
};
const EntityField kEntityFields[] = {
    {&EntityLabels::LBLRAZAOSOCIAL, "LBLRAZAOSOCIAL"},
    {&EntityLabels::LBLCNPJ, "LBLCNPJ"},
    {&EntityLabels::LBLCPF, "LBLCPF"},
    {&EntityLabels::LBLUF, "LBLUF"},
    {&EntityLabels::LBLIE, "LBLIE"},
    {&EntityLabels::LBLCMUN, "LBLCMUN"},
    {&EntityLabels::LBLCIDADE, "LBLCIDADE"},
    {&EntityLabels::LBLESTADO, "LBLESTADO"},
    {&EntityLabels::LBLINSCRMUNICIPAL, "LBLINSCRMUNICIPAL"},
    {&EntityLabels::LBLSUFRAMA, "LBLSUFRAMA"},
    {&EntityLabels::LBLFANTASIA, "LBLFANTASIA"},
    {&EntityLabels::LBLCEP, "LBLCEP"},
    {&EntityLabels::LBLENDERECO, "LBLENDERECO"},
    {&EntityLabels::LBLNUMERO, "LBLNUMERO"},
    {&EntityLabels::LBLCOMPLEMENTO, "LBLCOMPLEMENTO"},
    {&EntityLabels::LBLBAIRRO, "LBLBAIRRO"},
    {&EntityLabels::LBLFONE, "LBLFONE"},
    {&EntityLabels::LBLFAX, "LBLFAX"},
    {&EntityLabels::LBLEMAIL, "LBLEMAIL"},
    {&EntityLabels::LBLUFST, "LBLUFST"},
    {&EntityLabels::LBLIEST, "LBLIEST"},
};
struct AccountantField {
    QString AccountantLabels::*member;
    const char* name;
};
const AccountantField kAccountantFields[] = {
    {&AccountantLabels::LBLCONTABILISTA, "LBLCONTABILISTA"},
    {&AccountantLabels::LBLCPF_CONTADOR, "LBLCPF_CONTADOR"},
    {&AccountantLabels::LBLCNPJ_CONTABILIDADE, "LBLCNPJ_CONTABILIDADE"},
    {&AccountantLabels::LBLCRC, "LBLCRC"},
    {&AccountantLabels::LBLCEP_CONTADOR, "LBLCEP_CONTADOR"},
    {&AccountantLabels::LBLENDERECO_CONTADOR, "LBLENDERECO_CONTADOR"},
    {&AccountantLabels::LBLNRCONTADOR, "LBLNRCONTADOR"},
    {&AccountantLabels::LBLCOMPLCONTADOR, "LBLCOMPLCONTADOR"},
    {&AccountantLabels::LBLBAIRRO_CONTADOR, "LBLBAIRRO_CONTADOR"},
    {&AccountantLabels::LBLcMun_Contador, "LBLcMun_Contador"},
    {&AccountantLabels::LBLCIDADE_CONTADOR, "LBLCIDADE_CONTADOR"},
    {&AccountantLabels::LBLFONECONTADOR, "LBLFONECONTADOR"},
    {&AccountantLabels::LBLFAXCONTADOR, "LBLFAXCONTADOR"},
    {&AccountantLabels::LBLEMAILCONTADOR, "LBLEMAILCONTADOR"},
};

// A file that took its name after the generation lock was lost: its assessment, read from the
// staging that another station may now hold, is not kept for the next period.
Refusal assessmentNotRecordedRefusal(const QString& folder) {
    return {
        QStringLiteral("O ARQUIVO TXT FOI GRAVADO NA PASTA %1, MAS A CONEXÃO QUE RESERVAVA A GERAÇÃO DO SPED "
                       "FISCAL NO SERVIDOR FOI PERDIDA LOGO DEPOIS: A APURAÇÃO DO PERIODO (REGISTRO E110) "
                       "NÃO FOI GUARDADA PARA O SALDO CREDOR DO PERIODO SEGUINTE. TECLE SALVAR E GERE O "
                       "ARQUIVO DE NOVO")
            .arg(QDir::toNativeSeparators(folder)),
        kTitle, Icon::Exclamation};
}

// The bookkept-stock table is asked for before anything is emptied, by the name of its box: the
// block screens' "FAVOR INFORMAR A ESCRITURAÇÃO" names no box of this screen.
Refusal stockTableRefusal() {
    return {QStringLiteral("FAVOR INFORMAR A TABELA DO ESTOQUE ESCRITURADO DO PERIODO"), kTitle,
            Icon::Information};
}

Refusal periodRefusal() {
    return {QStringLiteral("INFORME O PERIODO DE APURAÇÃO (AAMM) ANTES DE GERAR O SPED FISCAL"), kTitle,
            Icon::Information};
}

// A code the program itself put into a label: malformed means a fault, not a user's entry.
qint64 codeOf(const QString& text, const char* what) {
    const Refusal fault{
        QStringLiteral("%1 is not a code: %2").arg(QString::fromLatin1(what), text), {}, Icon::None};
    const auto code = input::key(text, fault);
    if (!code) throw std::runtime_error(code.refusal().message.toStdString());
    return code->value_or(0);
}

// What the program adds to the installation's databases (its tables, the staging tables' later
// columns, the indexes its statements rely on) is there, or the refusal that names what is missing
// and the administrator's command, and the staging login's rights the staging needs: checked before
// anything is emptied or written.
Check installationReady() {
    const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    const db::Handle confvel = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
    const db::Handle sped = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED"));
    if (Check missing = db::installationCheck({{QStringLiteral("VELDRANO"), &veldrano.connection()},
                                               {QStringLiteral("CONFVEL"), &confvel.connection()},
                                               {QStringLiteral("VELDRANO_SPED"), &sped.connection()}},
                                              db::work::kGenerators))
        return missing;
    return stagingRightsCheck(veldrano.connection(), sped.connection());
}

}  // namespace

GeneratorScreen::GeneratorScreen(const GeneratorProfile& profile, QWidget* parent)
    : QDialog(parent), profile_(profile) {
    setObjectName(QString::fromLatin1(profile_.screenName));
    setWindowTitle(QString::fromUtf8(profile_.caption));
    buildControls();
    UpperCaseFilter::install(this);
    trap(profile_.sites["Form_Load"], LBLPSE, LBLPRC, [&] {
        state().TELA_ABERTURA_ATIVA = QStringLiteral("NÃO");
        placeFullSize(this);
        // The identity goes to FORMULARIO_ATUAL only; this screen leaves its LBLFORMULARIO empty.
        state().FORMULARIO_ATUAL = QString::fromUtf8(profile_.identityTag);
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
    CMBSEL->setFocus();  // the user starts with the step
}

GeneratorScreen::~GeneratorScreen() = default;

QLabel* GeneratorScreen::label(const QString& name) const {
    auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

void GeneratorScreen::setHelpLine(const QString& text) {
    LBLAJUDA = text;
    LBLAJUDA_SHOWN->setText(text);
}

void GeneratorScreen::INICIAR_TELA() {
    trap(profile_.sites["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == QLatin1String("INICIAR")) IDENTIFICAR_FORMULARIO();
        CARREGAR_COMBO();
        if (LBLPROCESSO == QLatin1String("INCLUIR")) MOSTRAR_CONVFELFISCAL();
        MOSTRAR_OBJETOS();
    });
}

void GeneratorScreen::IDENTIFICAR_FORMULARIO() {
    trap(profile_.sites["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        CMBSEL->clear();
        identifyWithStepBox(*this, profile_.formCode, CMBSEL, LBLSELECAO_SHOWN);
        CMBSEL->setCurrentIndex(-1);
    });
}

void GeneratorScreen::CARREGAR_COMBO() {
    trap(profile_.sites["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO != QLatin1String("INCLUIR")) return;
        CMBPERFIL->clear();
        for (const QString& item : kProfileItems) CMBPERFIL->addItem(item);
        CMBPERFIL->setCurrentIndex(-1);
        CMBFINALIDADE->clear();
        CMBFINALIDADE->addItems({kPurposeOriginal, kPurposeSubstitute});
        CMBFINALIDADE->setCurrentIndex(-1);
        // Several periods may share a label: each entry keeps its own period's number.
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        CMBAAMM->clear();
        for (const PeriodEntry& p : periodEntries(h.connection())) CMBAAMM->addItem(p.AAMM, p.nAEF);
        // The period chosen before stays chosen: the box shows the period whose number and dates
        // the labels keep.
        const QString kept = label(QStringLiteral("LBLnAEF"))->text();
        int current = -1;
        for (int i = 0; i < CMBAAMM->count() && !kept.isEmpty(); ++i)
            if (QString::number(CMBAAMM->itemData(i).toLongLong()) == kept) current = i;
        CMBAAMM->setCurrentIndex(current);
    });
}

void GeneratorScreen::MOSTRAR_CONVFELFISCAL() {
    trap(profile_.sites["MOSTRAR_CONVFELFISCAL"], LBLPSE, LBLPRC, [&] {
        setHelpLine(QStringLiteral(
            "INFORME O PERIODO E O DESTINO DO ARQUIVO ,TECLE SALVAR PARA O SISTEMA GERAR O SPED FISCAL"));
        const LoginContext& login = state().mainWindow;
        label(QStringLiteral("LBLCNPJ"))->setText(login.LBLCNPJ);
        label(QStringLiteral("LBLRAZAOSOCIAL"))->setText(login.LBLEMPRESA);
        label(QStringLiteral("LBLIE"))->setText(login.LBLIE);
        LBLCODEMPRESA = login.LBLCODEMPRESA;
        label(QStringLiteral("LBLVERSAO"))->setText(kLayoutVersion);
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
        const std::optional<SpedSettings> s =
            spedSettings(h.connection(), labelKey(login.LBLcRSS, "LBLcRSS").value_or(0));
        QLabel* activity = label(QStringLiteral("LBLATIVIDADE"));
        QLabel* activityName = label(QStringLiteral("LBLNOMEATIVIDADE"));
        QLabel* profileLetter = label(QStringLiteral("LBLPERFIL"));
        if (!s) {
            activity->clear();
            activityName->clear();
            profileLetter->clear();
        } else {
            if (!s->IND_ATIV) {
                activity->setText(QStringLiteral("1"));
            } else {
                activity->setText(QString::number(*s->IND_ATIV));
                if (*s->IND_ATIV == 1)
                    activityName->setText(QStringLiteral("1 – Outros."));
                else if (*s->IND_ATIV == 0)
                    activityName->setText(QStringLiteral("0 – Industrial ou equiparado a industrial"));
            }
            profileLetter->setText(s->IND_PERFIL.value_or(QString()));
            LBLCODCONTADOR = s->cContab ? QString::number(*s->cContab) : QStringLiteral("0");
        }
        // Exact, case-sensitive: a letter "b" selects nothing.
        const QString letter = profileLetter->text();
        for (const QString& item : kProfileItems) {
            if (letter.size() == 1 && item.startsWith(letter))
                CMBPERFIL->setCurrentIndex(CMBPERFIL->findText(item));
        }
        CMBPERFIL_Click();
    });
}

void GeneratorScreen::MOSTRAR_BOTAO() {
    trap(profile_.sites["MOSTRAR_BOTAO"], LBLPSE, LBLPRC, [&] {
        btajuda->setVisible(true);
        for (QPushButton* b : {BTPESQUISAR, BtSalvar, BtCancelar, BtSair, BTGERARTXT}) b->setVisible(false);
        if (BtAbortar) BtAbortar->setVisible(false);
        BtSair->setVisible(true);
        if (LBLPROCESSO != QLatin1String("INICIAR")) BtCancelar->setVisible(true);
    });
}

void GeneratorScreen::MOSTRAR_OBJETOS() {
    trap(profile_.sites["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTAO();
        for (QWidget* w : std::initializer_list<QWidget*>{FRAOPCAO, CMBOPCAO, GridNfiscal, FRACONSULTA,
                                                          FRAGERAR, FRASTATUS, FRAGRID, FRASPED, TABGERAL})
            w->setVisible(false);
        for (int i = 0; i < TABGERAL->count(); ++i) TABGERAL->setTabVisible(i, false);
        const bool consult =
            LBLPROCESSO == QLatin1String("INICIAR") || LBLPROCESSO == QLatin1String("CONSULTAR");
        if (!consult && LBLPROCESSO != QLatin1String("INCLUIR")) return;
        FRAOPCAO->setVisible(true);
        setHelpLine(LBLPROCESSO == QLatin1String("CONSULTAR")
                        ? QStringLiteral("DE UM DUPLO CLICK NO ITEM QUE DESEJA CONSULTAR")
                        : QStringLiteral("SELECIONE UMA DAS OPÇOES"));
        TABGERAL->setVisible(true);
        TABGERAL->setTabVisible(0, true);
        FRASPED->setVisible(true);
        (consult ? FRACONSULTA : FRAGERAR)->setVisible(true);
        if (LBLPROCESSO == QLatin1String("INICIAR")) AJUSTAR_GRIDESCRITA();
        TABGERAL->setCurrentIndex(0);
    });
}

void GeneratorScreen::AJUSTAR_GRIDESCRITA() {
    trap(profile_.sites["AJUSTAR_GRIDESCRITA"], LBLPSE, LBLPRC, [&] {
        static const Column columns[] = {
            {"nAEF", 1000, kCentre},   {"AAMM", 1000, kLeft},    {"DT.INICIO", 1500, kCentre},
            {"DT.FIM", 1550, kCentre}, {"nSped", 1000, kCentre}, {"Entidade", 5000, kLeft},
        };
        layOut(*GRIDDADOS, columns, {.fixedColumn = false, .currentFirst = false});
    });
}

void GeneratorScreen::CMBSEL_Click() {
    trap(profile_.sites["CMBSEL_Click"], LBLPSE, LBLPRC, [&] {
        if (!chooseStep(*this, CMBSEL->currentText())) {
            CMBSEL->setEditText(QString());
            return;
        }
        const qint64 step = LBLPSE.toLongLong();
        if (step == profile_.generateStep) {
            LBLPROCESSO = QStringLiteral("INCLUIR");
            // The user hears at once that no file can be made here yet; "&Salvar" refuses again.
            if (Check missing = installationReady()) showRefusal(*missing);
        } else if (step == profile_.consultStep)
            LBLPROCESSO = QStringLiteral("CONSULTAR");
        INICIAR_TELA();
    });
}

void GeneratorScreen::setPeriod(const QString& nAEF, const QString& start, const QString& end) {
    QLabel* number = label(QStringLiteral("LBLnAEF"));
    // The staged data belong to the period of the last "&Salvar": another period must be staged
    // again before a file is written.
    if (number->text() != nAEF) BTGERARTXT->setVisible(false);
    number->setText(nAEF);
    label(QStringLiteral("LBLDTINICIO"))->setText(start);
    label(QStringLiteral("LBLDTFIM"))->setText(end);
}

void GeneratorScreen::CMBAAMM_Click(int index) {
    trap(profile_.sites["CMBAAMM_Click"], LBLPSE, LBLPRC, [&] {
        const QString text = CMBAAMM->currentText();
        if (text.isEmpty()) return;
        // The entry chosen carries its own period; a typed text that names no period clears the
        // period, so that no run goes on with the one shown before.
        const bool entry = index >= 0 && index < CMBAAMM->count() && CMBAAMM->itemText(index) == text;
        std::optional<PeriodDates> period;
        if (entry) {
            db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            period = periodDates(h.connection(), CMBAAMM->itemData(index).toLongLong());
            // The stock tables offered are those the chosen period lists.
            if (CMBARQUIVO) {
                CMBARQUIVO->clear();
                if (period)
                    CMBARQUIVO->addItems(
                        blocks::listedTables(h.connection(), blocks::stockTableList(), {period->nAEF}));
                CMBARQUIVO->setCurrentIndex(-1);
            }
        }
        if (!period && CMBARQUIVO) CMBARQUIVO->clear();
        if (period)
            setPeriod(QString::number(period->nAEF), toDisplayDate(period->DT_INI),
                      toDisplayDate(period->DT_FIN));
        else
            setPeriod({}, {}, {});
        BtSalvar->setVisible(true);
    });
}

// The staged rows carry the profile and purpose of their "&Salvar": another choice is staged again
// before a file is written.
void GeneratorScreen::hideTextRunUnlessStaged() {
    if (CMBPERFIL->currentText() == stagedProfile_ && CMBFINALIDADE->currentText() == stagedPurpose_) return;
    BTGERARTXT->setVisible(false);
    BtSalvar->setVisible(true);
}

void GeneratorScreen::CMBPERFIL_Click() {
    // Trapped where the screen's table gives the choice a site of its own.
    if (const TrapSite* own = siteOf(profile_.sites, "CMBPERFIL_Click"))
        trap(*own, LBLPSE, LBLPRC, [&] { hideTextRunUnlessStaged(); });
    else
        hideTextRunUnlessStaged();
}

void GeneratorScreen::CMBFINALIDADE_Click() {
    trap(profile_.sites["CMBFINALIDADE_Click"], LBLPSE, LBLPRC, [&] {
        const QString text = CMBFINALIDADE->currentText();
        if (text.isEmpty()) return;
        if (text == kPurposeOriginal)
            LBLFINALIDADE = QStringLiteral("0");
        else if (text == kPurposeSubstitute)
            LBLFINALIDADE = QStringLiteral("1");
        hideTextRunUnlessStaged();
        BtSalvar->setVisible(true);
    });
}

void GeneratorScreen::DIRARQUIVOSPED_Click() {
    trap(profile_.sites["DIRARQUIVOSPED_Change"], LBLPSE, LBLPRC, [&] {
        const QString chosen =
            ui().chooseFolder(QStringLiteral("ARQUIVO ONDE SERA GERADO SPED"), LBLARQUIVO->text());
        if (!chosen.isEmpty()) DIRARQUIVOSPED_Change(chosen);
    });
}

void GeneratorScreen::DIRARQUIVOSPED_Change(const QString& path) {
    LBLARQUIVO->setText(QDir::toNativeSeparators(path));
}

std::optional<std::pair<Refusal, QWidget*>> GeneratorScreen::entryRefusal() {
    auto refusal = [](const QString& text, QWidget* focus) {
        return std::make_pair(Refusal{text, kTitle, Icon::Information}, focus);
    };
    if (LBLARQUIVO->text().isEmpty())
        return refusal(QStringLiteral("POR FAVOR INFORME O DESTINO DO ARQUIVO"), nullptr);
    // The folder is chosen, never created: one that is missing or refuses a file is named before
    // anything is staged, not found at the end of the text run.
    const QString folder = LBLARQUIVO->text();
    if (!QFileInfo(folder).isDir())
        return refusal(
            QStringLiteral("A PASTA %1 NÃO EXISTE. POR FAVOR INFORME O DESTINO DO ARQUIVO").arg(folder),
            nullptr);
    if (QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("sped_XXXXXX"))); !probe.open())
        return refusal(
            QStringLiteral("NÃO É POSSÍVEL GRAVAR NA PASTA %1: %2").arg(folder, probe.errorString()),
            nullptr);
    // A typed profile counts only when it names one of the three; a typed purpose only when it is one
    // of the two texts (any other would leave the code of an earlier choice).
    const QString profileText = CMBPERFIL->currentText();
    if (profileText.isEmpty() || !QStringLiteral("ABC").contains(profileText.front()))
        return refusal(QStringLiteral("FAVOR INFORMAR O PERFIL"), CMBPERFIL);
    const QString purpose = CMBFINALIDADE->currentText();
    if (purpose != kPurposeOriginal && purpose != kPurposeSubstitute)
        return refusal(QStringLiteral("FAVOR INFORMAR A FINALIDADE DO ARQUIVO"), CMBFINALIDADE);
    // A run without a period would stage and write a file with empty dates.
    const auto nAEF =
        input::requiredKey(label(QStringLiteral("LBLnAEF"))->text(), periodRefusal(), periodRefusal());
    if (!nAEF) return std::make_pair(nAEF.refusal(), static_cast<QWidget*>(CMBAAMM));
    // The program's layout starts in 2015: an earlier period has no layout code to declare.
    const auto end =
        input::requiredDate(label(QStringLiteral("LBLDTFIM"))->text(), periodRefusal(), periodRefusal());
    if (!end) return std::make_pair(end.refusal(), static_cast<QWidget*>(CMBAAMM));
    if (!layoutDescribes(*end))
        return refusal(QStringLiteral("O LEIAUTE DO SPED FISCAL NÃO DESCREVE PERÍODOS ANTERIORES A 2015"),
                       CMBAAMM);
    stockTable_.clear();
    if (CMBARQUIVO) {
        // Block K copies the stock table: a name the period does not list is refused before anything
        // is emptied, not found missing half-way through the run.
        const QString name = CMBARQUIVO->currentText().trimmed();
        if (name.isEmpty()) return std::make_pair(stockTableRefusal(), static_cast<QWidget*>(CMBARQUIVO));
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        Outcome<QString> listed = blocks::listedTable(h.connection(), blocks::stockTableList(), {*nAEF}, name,
                                                      stockTableRefusal(), stockTableColumns(true));
        if (!listed) return std::make_pair(listed.refusal(), static_cast<QWidget*>(CMBARQUIVO));
        stockTable_ = *listed;
    }
    return std::nullopt;
}

void GeneratorScreen::CONSISTE() {
    trap(profile_.sites["CONSISTE"], LBLPSE, LBLPRC, [&] {
        state().FLAG_VER.clear();
        if (const auto refused = entryRefusal()) {
            ui().message(refused->first.message, refused->first.title, refused->first.icon);
            if (refused->second) refused->second->setFocus();
            state().FLAG_VER = QStringLiteral("VER");
        }
    });
}

EntityLabels GeneratorScreen::entityLabels() const {
    EntityLabels e;
    for (const EntityField& f : kEntityFields) e.*f.member = label(QString::fromLatin1(f.name))->text();
    return e;
}

AccountantLabels GeneratorScreen::accountantLabels() const {
    AccountantLabels a;
    for (const AccountantField& f : kAccountantFields)
        a.*f.member = label(QString::fromLatin1(f.name))->text();
    return a;
}

void GeneratorScreen::showEntityLabels(const EntityLabels& e) {
    for (const EntityField& f : kEntityFields) label(QString::fromLatin1(f.name))->setText(e.*f.member);
}

void GeneratorScreen::showAccountantLabels(const AccountantLabels& a) {
    for (const AccountantField& f : kAccountantFields)
        label(QString::fromLatin1(f.name))->setText(a.*f.member);
}

void GeneratorScreen::MOSTRAR_RAZAO(qint64 partyType, const QString& partyCode) {
    trapPanel(profile_.sites["MOSTRAR_RAZAO"], [&] {
        // No code at all (an installation without fiscal settings) finds no record, as a code that
        // names none.
        const qint64 code = codeOf(partyCode, "the party code");
        db::RecordSet row;
        if (!partyCode.trimmed().isEmpty()) {
            db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            row = partyRecord(h.connection(), partyType, code);
        }
        if (row.empty()) {
            ui().message(QStringLiteral("NAO HA DADOS NA TABELA !"));
            return;
        }
        EntityLabels e = entityLabels();
        AccountantLabels a = accountantLabels();
        applyPartyRecord(row, partyType, e, a, CLASSE_PESSOA);
        showEntityLabels(e);
        showAccountantLabels(a);
    });
}

void GeneratorScreen::IDENTIFICA_ModFISCAL() {
    trapPanel(profile_.sites["IDENTIFICA_ModFISCAL"], [&] {
        for (const QString& code : documentModelCodes()) FLAG_MODELO[code] = false;
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
        FLAG_MODELO =
            documentModelFlags(h.connection(), labelKey(state().mainWindow.LBLcRSS, "LBLcRSS").value_or(0));
    });
}

void GeneratorScreen::MOSTRAR_DADOS() {
    trapPanel(profile_.sites["MOSTRAR_DADOS"], [&] {
        const QString chosen = CMBPERFIL->currentText();
        label(QStringLiteral("LBLPERFIL"))->setText(chosen.left(1));
        label(QStringLiteral("LBLNOMEDOPERFIL"))->setText(chosen);
        LBLIDtRS = QStringLiteral("10");
        MOSTRAR_RAZAO(LBLIDtRS.toLongLong(), LBLCODEMPRESA);
        LBLIDtRS = QStringLiteral("11");
        MOSTRAR_RAZAO(LBLIDtRS.toLongLong(), LBLCODCONTADOR);
        IDENTIFICA_ModFISCAL();
        TABGERAL->setVisible(true);
        TABGERAL->setTabVisible(1, true);
        TABGERAL->setCurrentIndex(1);
    });
}

void GeneratorScreen::readPanels(GenerationInput& in) const {
    in.LBLVERSAO = label(QStringLiteral("LBLVERSAO"))->text();
    in.LBLFINALIDADE = LBLFINALIDADE;
    in.LBLPERFIL = label(QStringLiteral("LBLPERFIL"))->text();
    in.LBLATIVIDADE = label(QStringLiteral("LBLATIVIDADE"))->text();
    in.entity = entityLabels();
    in.accountant = accountantLabels();
    in.segments.combustivel = !LBLCOMBUSTIVEL->isHidden();
    in.segments.medicamento = !LBLMEDICAMENTO->isHidden();
    in.segments.armas = !LBLARMAS->isHidden();
    in.segments.veiculo = !LBLVeiculo->isHidden();
    in.segments.usina = !LBLUSINA->isHidden();
    in.FLAG_MODELO = FLAG_MODELO;
}

Outcome<GenerationInput> GeneratorScreen::generationInput() const {
    GenerationInput in;
    const auto nAEF =
        input::requiredKey(label(QStringLiteral("LBLnAEF"))->text(), periodRefusal(), periodRefusal());
    if (!nAEF) return nAEF.refusal();
    const auto start =
        input::requiredDate(label(QStringLiteral("LBLDTINICIO"))->text(), periodRefusal(), periodRefusal());
    if (!start) return start.refusal();
    const auto end =
        input::requiredDate(label(QStringLiteral("LBLDTFIM"))->text(), periodRefusal(), periodRefusal());
    if (!end) return end.refusal();
    in.nAEF = *nAEF;
    in.DT_INI = *start;
    in.DT_FIN = *end;
    readPanels(in);
    in.companyCode = codeOf(LBLCODEMPRESA, "the company code");
    in.accountantCode = codeOf(LBLCODCONTADOR, "the accountant code");
    in.folder = LBLARQUIVO->text();
    in.stockTable = stockTable_;
    in.block0 = profile_.staging;
    const LoginContext& login = state().mainWindow;
    in.userCode = codeOf(login.LBLCUS, "the user code");
    in.installation = codeOf(login.LBLcRSS, "the installation code");
    in.workingDate = parseDisplayOrSqlDate(state().DATA_SISTEMA_SQL);
    return in;
}

Outcome<GeneratorScreen::RunSessions> GeneratorScreen::openRunSessions(GenerationRunKind kind) {
    RunSessions s;
    try {
        s.veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        s.veldrano.connection();
        s.sped = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED"));
        if (kind == GenerationRunKind::Staging) {
            s.confvel = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
            s.confvel.connection();
        }
        // Another workstation's run keeps the staging tables: nothing is emptied while it holds them.
        auto lock = GenerationLock::take(s.sped.connection().settings());
        if (!lock) return lock.refusal();
        s.lock = lock.value();
    } catch (const db::SessionRefused& e) {
        // The run's own sessions are all it needs (its side-by-side work goes on fewer where the
        // server grants fewer): without them it does nothing, and says which setting is short.
        const SessionBudget budget = sessionBudget(kind);
        return Refusal{QStringLiteral("O SERVIDOR DE BANCO DE DADOS RECUSOU A CONEXÃO: %1. A GERAÇÃO DO SPED "
                                      "FISCAL USA ATÉ %2 CONEXÕES POR ESTAÇÃO E PRECISA DE PELO MENOS %3: "
                                      "AUMENTE O max_connections DO SERVIDOR OU TENTE NOVAMENTE COM MENOS "
                                      "CONEXÕES ABERTAS. NADA FOI ALTERADO")
                           .arg(e.serverMessage())
                           .arg(budget.total())
                           .arg(budget.workstation + budget.lock),
                       kTitle, Icon::Exclamation};
    }
    return s;
}

void GeneratorScreen::trapUnderLock(const TrapSite& site, GenerationLock& lock,
                                    const std::function<void()>& body) {
    // A file that cannot be written passes through to the text run, which names its cause; whatever
    // failed once the lock was lost failed of its loss, which the run tells the user.
    std::exception_ptr passed;
    trap(site, LBLPSE, LBLPRC, [&] {
        try {
            body();
        } catch (const TextFileError&) {
            passed = std::current_exception();
        } catch (const ProgramEnded&) {
            throw;
        } catch (const GenerationLockLost&) {
            passed = std::current_exception();
        } catch (...) {
            lock.raiseUnlessLost(std::current_exception());
            passed = std::make_exception_ptr(GenerationLockLost());
        }
    });
    if (passed) std::rethrow_exception(passed);
}

void GeneratorScreen::trapPanel(const TrapSite& site, const std::function<void()>& body) {
    if (underLock_)
        trapUnderLock(site, *underLock_, body);
    else
        trap(site, LBLPSE, LBLPRC, body);
}

RunHooks GeneratorScreen::runHooks(GenerationLock& lock) {
    RunHooks hooks;
    hooks.showWait = [](const QString& text, int percent) { ui().showWait(text, percent); };
    hooks.guard = [this, &lock](const TrapSite& site, const std::function<void()>& body) {
        trapUnderLock(site, lock, body);
    };
    hooks.beforeStep = [&lock] { lock.ensureHeld(); };
    return hooks;
}

Check GeneratorScreen::underGenerationLock(GenerationRunKind kind,
                                           const std::function<Check(RunSessions&)>& body) {
    Outcome<RunSessions> opened = openRunSessions(kind);
    if (!opened) return opened.refusal();
    GenerationLock& lock = *opened->lock;
    // A loss anywhere under the lock, in the screen's own procedures too, is the loss the user hears
    // of; the run and its watch end with `body`, and the lock is given back when this returns, before
    // any message of the run is shown.
    underLock_ = &lock;
    const auto outside = qScopeGuard([this] { underLock_ = nullptr; });
    try {
        return body(opened.value());
    } catch (const ProgramEnded&) {
        throw;
    } catch (const GenerationLockLost&) {
        return generationLockLostRefusal();
    } catch (...) {
        lock.raiseUnlessLost(std::current_exception());
        return generationLockLostRefusal();
    }
}

void GeneratorScreen::BtSalvar_Click() {
    trap(profile_.sites["BtSalvar_Click"], LBLPSE, LBLPRC, [&] {
        CONSISTE();
        if (state().FLAG_VER == QLatin1String("VER")) return;
        Outcome<GenerationInput> in = generationInput();
        if (!in) return showRefusal(in.refusal());
        if (Check missing = installationReady()) return showRefusal(*missing);
        if (Check refused = underGenerationLock(
                GenerationRunKind::Staging, [&](RunSessions& opened) { return stage(in.value(), opened); }))
            showRefusal(*refused);
    });
}

Check GeneratorScreen::stage(GenerationInput& in, RunSessions& opened) {
    const db::Handle& veldrano = opened.veldrano;
    const db::Handle& sped = opened.sped;
    GenerationLock& held = *opened.lock;
    // An earlier run killed or cut off may still be undone on the server: it is waited for, or the
    // user told, before anything is emptied.
    if (Check undoing = awaitEarlierRunUndone(sped.connection(), profile_.earlierRunUndoneWithin,
                                              [] { ui().showWait(kEarlierRunUndoingWait, 0); }))
        return undoing;
    // The one owner of the run's side sessions and threads, within its budget; its lock watched
    // while it lives.
    Run run = generationRun(GenerationRunKind::Staging, veldrano.connection(), sped.connection());
    const GenerationLock::Watch watching(held, run);
    // The run empties the block H inventory that the block H screen staged: a user who chose the
    // inventory ("GERAR INVENTARIO -BLOCO H") hears of it before anything is emptied, and may stop.
    if (CHKBLOCOH->isChecked() && blocks::inventoryStaged(sped.connection()) &&
        ui().message(kInventoryLost, QStringLiteral("ATENÇÃO"), Icon::Question, Buttons::YesNo) !=
            Answer::Yes)
        return std::nullopt;
    // From here the staging changes: no file is written from it until it is prepared again.
    BTGERARTXT->setVisible(false);
    preparation_ = beginPreparation(veldrano.connection(), held.name(), state().mainWindow.LBLCOMPUTADOR,
                                    in.nAEF, in.userCode, in.workingDate, clockNow());
    RunContext context(run, in, veldrano.connection(), sped.connection());
    context.input.obligations = obligationSettings(opened.confvel.connection(), in.installation);
    context.input.called = [this, &held](const char* routine, const std::function<void()>& body) {
        if (const TrapSite* own = siteOf(profile_.runSites, routine))
            trapUnderLock(*own, held, body);
        else
            body();
    };
    context.showPanels = [this](RunContext& c) {
        MOSTRAR_DADOS();
        readPanels(c.input);
    };
    runSteps(profile_.stagingRun, context, wait_, runHooks(held));
    if (context.refusal) return context.refusal;  // the staging stays unprepared
    held.ensureHeld();
    finishPreparation(veldrano.connection(), held.name(), preparation_);

    TABGERAL->setVisible(true);
    for (int i = 0; i < TABGERAL->count(); ++i) TABGERAL->setTabVisible(i, i <= 9);
    BtSalvar->setVisible(false);
    stagedProfile_ = CMBPERFIL->currentText();
    stagedPurpose_ = CMBFINALIDADE->currentText();
    stagedPeriod_ = in.nAEF;
    stagedNotes_ = context.notes;
    BTGERARTXT->setVisible(true);
    return std::nullopt;
}

void GeneratorScreen::BTGERARTXT_Click() {
    trap(profile_.sites["BTGERARTXT_Click"], LBLPSE, LBLPRC, [&] {
        Outcome<GenerationInput> in = generationInput();
        if (!in) return showRefusal(in.refusal());
        // The staged rows carry the profile, purpose and period of their "&Salvar": a file of other
        // choices would show what the screen does not.
        if (preparation_.generation != 0 &&
            (CMBPERFIL->currentText() != stagedProfile_ || CMBFINALIDADE->currentText() != stagedPurpose_ ||
             in->nAEF != stagedPeriod_)) {
            BTGERARTXT->setVisible(false);
            BtSalvar->setVisible(true);
            return showRefusal(
                {QStringLiteral("O PERFIL, A FINALIDADE OU O PERÍODO FOI ALTERADO DEPOIS DE SALVAR: "
                                "TECLE SALVAR PARA PREPARAR O ARQUIVO DE NOVO"),
                 kTitle, Icon::Information});
        }
        if (Check missing = installationReady()) return showRefusal(*missing);
        bool written = false;
        const Check refused = underGenerationLock(GenerationRunKind::Text, [&](RunSessions& opened) {
            return writeText(in.value(), opened, written);
        });
        // A file that took its name is told as written, whatever came after.
        if (written) BTGERARTXT->setVisible(false);
        if (refused) return showRefusal(*refused);
        // What the staging let through but the reader should know is listed under the message.
        const QString done =
            QStringLiteral("SPED FISCAL - ARQUIVO TXT GERADO COM SUCESSO!!!!!! SALVO EM : ") +
            LBLARQUIVO->text() + QLatin1Char('"');
        const QString title = QStringLiteral("GERAÇÃO DO ARQUIVO FISCAL");
        if (stagedNotes_.isEmpty()) {
            ui().message(done, title, Icon::None, Buttons::Ok);
            return;
        }
        ItemList notes;
        notes.caption = QStringLiteral("AVISOS");
        for (const QString& n : stagedNotes_) notes.add(QString(), n);
        // The notes go into the box while they fit the screen; many go to the list's window.
        const QString whole = listText(done, notes);
        if (fitsMessageBox(whole))
            ui().message(whole, title, Icon::None, Buttons::Ok);
        else
            ui().showList(done, notes, title, Icon::None);
    });
}

Check GeneratorScreen::writeText(GenerationInput& in, RunSessions& opened, bool& written) {
    const db::Handle& veldrano = opened.veldrano;
    const db::Handle& sped = opened.sped;
    GenerationLock& held = *opened.lock;
    // The one owner of the run's side sessions and threads, within its budget; its lock watched
    // while it lives.
    Run run = generationRun(GenerationRunKind::Text, veldrano.connection(), sped.connection());
    const GenerationLock::Watch watching(held, run);
    // Only the staging this screen prepared, for the period it shows, goes into its file.
    if (Check foreign = checkPreparation(veldrano.connection(), held.name(), preparation_, in.nAEF))
        return foreign;
    // The block H screen may have staged an inventory since "&Salvar": its accounts too stand in
    // 0500, or no file is written.
    atPreparationStep("conformStagedAccounts");
    if (Check unknown = conformStagedAccounts(run, veldrano.connection(), sped.connection(), in, fileRefusal))
        return unknown;
    RunContext context(run, in, veldrano.connection(), sped.connection());
    runSteps(profile_.textRunOpening, context, wait_, runHooks(held));
    return GERAR_ARQUIVOTXT(context, held, written);
}

Check GeneratorScreen::GERAR_ARQUIVOTXT(RunContext& context, GenerationLock& lock, bool& written) {
    Check refused;
    std::optional<QString> unsynced;
    trapUnderLock(profile_.sites["GERAR_ARQUIVOTXT"], lock, [&] {
        const QString folder = context.input.folder;
        // The folder is chosen, never created; the name is joined to it as a path. A file that
        // cannot be written (a folder gone, no space, no permission) is a message with its cause;
        // the previous file stays under the final name.
        try {
            EfdFileWriter file(context.run, context.sped, context.input,
                               QDir(folder).filePath(kTextFileName));
            context.file = &file;
            runSteps(profile_.textRun, context, wait_, runHooks(lock));
            lock.ensureHeld();
            file.commit();
        } catch (const TextFileError& e) {
            context.file = nullptr;
            if (e.placed()) {
                // The new file already holds the name; only the folder's sync failed. It is told as
                // written, with the doubt the disk leaves, and its credit is kept like any other's.
                unsynced = e.cause();
            } else {
                refused =
                    Refusal{QStringLiteral(
                                "O ARQUIVO NÃO FOI GRAVADO NA PASTA %1: %2. O ARQUIVO ANTERIOR FOI MANTIDO.")
                                .arg(QDir::toNativeSeparators(folder), e.cause()),
                            kTitle, Icon::Critical};
                return;
            }
        }
        context.file = nullptr;
        written = true;
        // The next period's file carries this one's credit forward. The file holds its name even when
        // the lock is lost now: the user hears that it was written, and that its credit was not kept.
        try {
            recordWrittenAssessment(context.veldrano, context.sped, context.input, clockNow());
        } catch (const ProgramEnded&) {
            throw;
        } catch (...) {
            if (lock.stillHeld()) throw;
            refused = assessmentNotRecordedRefusal(folder);
            return;
        }
        if (unsynced)
            refused =
                Refusal{QStringLiteral("O ARQUIVO TXT FOI GRAVADO NA PASTA %1, MAS O DISCO NÃO CONFIRMOU QUE "
                                       "O GUARDOU: %2. CONFIRA O ARQUIVO ANTES DE ENVIÁ-LO")
                            .arg(QDir::toNativeSeparators(folder), *unsynced),
                        kTitle, Icon::Exclamation};
    });
    return refused;
}

void GeneratorScreen::BtCancelar_Click() {
    trap(profile_.sites["BtCancelar_Click"], LBLPSE, LBLPRC, [&] {
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void GeneratorScreen::BtSair_Click() {
    trap(profile_.sites["BtSair_Click"], LBLPSE, LBLPRC, [&] { close(); });
}

void GeneratorScreen::BTAJUDA_Click() {
    trap(profile_.sites["BTAJUDA_Click"], LBLPSE, LBLPRC, [] {});
}

void GeneratorScreen::BTBLOCO_Click(int index) {
    const BlockButton& b = profile_.blockButtons.at(static_cast<std::size_t>(index));
    trap(b.locationCode, b.routine, LBLPSE, LBLPRC,
         [&] { screens().openModal(QString::fromLatin1(b.screen)); });
}

}  // namespace vel::sped
