/*
 * Takes a report from a user about a log left open, files it as a ticket, closes that user's open
 * access rows and ends the program. The constructor builds three tabs and calls Form_Load, which
 * starts the screen through INICIAR_TELA. Choices then run down from subject to topic, procedure
 * and process, with the VELDRANO_DOC registry filling the combos. Choosing a process opens
 * DIAGNOSTICO, typing the detail opens SOLUÇÃO, and clicking the declaration shows BTCONFIRMAR.
 * The handlers pass the chosen codes on as text in the LBL strings, while LBLPROCESSO decides what
 * the start procedures load and show.
 */
#include "system/open_login_screen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/trap_site.h"
#include "common/ui/form_identity.h"
#include "common/ui/named.h"
#include "common/ui/scrolling_page.h"
#include "system/doc_tree.h"
#include "system/ticket_writer.h"

namespace vel {

namespace {

// Compared with QString::size, which counts UTF-16 units, so a character outside the basic plane,
// such as an emoji, uses two of the 255.
constexpr int kDetailLimit = 255;

QGroupBox* frame(QWidget* parent, const char* name, const QString& title = {}) {
    return named(new QGroupBox(title, parent), name);
}

// Word wrap lets the long explanations break over several lines instead of forcing the tab as wide
// as the longest sentence.
QLabel* text(QWidget* parent, const QString& t) {
    auto* l = new QLabel(t, parent);
    l->setWordWrap(true);
    return l;
}

// Callers use the handle as a temporary inside the call that fills a combo. It lives until that
// whole statement ends, so the query and the filling both run while it exists.
db::Handle registry() {
    return db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
}

}  // namespace

const TrapTable& SIS_FRMRCFI_LOG::traps() {
    // Built once, on the first call, and then shared by reference. Each procedure looks up its own
    // site by the name spelt here, so a renamed or added procedure needs its row changed with it.
    static const TrapTable table{
        {"Form_Load", "S-0483-00000"},
        {"IDENTIFICAR_FORMULARIO", "S-0483-00001"},
        {"INICIAR_TELA", "S-0483-00002"},
        {"LIMPAR_CAMPOS", "S-0483-00003"},
        {"CARREGAR_COMBO", "S-0483-00004"},
        {"MOSTRAR_BOTOES", "S-0483-00005"},
        {"MOSTRAR_OBJETOS", "S-0483-00006"},
        {"CMBDOC_AST_Click", "S-0483-00007"},
        {"CMBDOC_TOPICO_Click", "S-0483-00008"},
        {"CMBDOC_PROCEDIMENTO_Click", "S-0483-00009"},
        {"CMBPROCESSOS_Click", "S-0483-00010"},
        {"TXTDETALHE_ASSUNTO_Change", "S-0483-00011"},
        {"CHKVER_Click", "S-0483-00012"},
        {"BTCONFIRMAR_Click", "S-0483-00013"},
        {"CONSISTE", "S-0483-00014"},
        {"GRAVAR_RCFI", "S-0483-00015"},
        {"BtCancelar_Click", "S-0483-00100"},
        {"BtSair_Click", "S-0483-00102"},
    };
    return table;
}

SIS_FRMRCFI_LOG::SIS_FRMRCFI_LOG(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SIS_FRMRCFI_LOG"));
    setWindowTitle(QStringLiteral("RELATORIO COMUNICACAO FUNCIONARIO INTERNO -COM O SISTEMA VELDRANO"));
    auto* layout = new QVBoxLayout(this);

    auto* buttons = new QHBoxLayout;
    BTCONFIRMAR = named(new QPushButton(QStringLiteral("Confirmar"), this), "BTCONFIRMAR");
    BtCancelar = named(new QPushButton(QStringLiteral("Cancelar"), this), "BtCancelar");
    BtSair = named(new QPushButton(QStringLiteral("&Sair"), this), "BtSair");
    buttons->addStretch(1);
    buttons->addWidget(BTCONFIRMAR);
    buttons->addWidget(BtCancelar);
    buttons->addWidget(BtSair);
    layout->addLayout(buttons);

    FRAOPCAO = frame(this, "FRAOPCAO", QStringLiteral("SELECIONE"));
    auto* opcao = new QGridLayout(FRAOPCAO);
    // The _SHOWN pointers are the visible labels, while the strings without the suffix hold the
    // values. Setting a string does not repaint its label, so the code that changes one calls
    // setText as well.
    LBLSELECAO_SHOWN = named(new QLabel(FRAOPCAO), "LBLSELECAO");
    LBLSEL_SHOWN = named(new QLabel(FRAOPCAO), "LBLSEL");
    LBLAJUDA_SHOWN = named(new QLabel(FRAOPCAO), "LBLAJUDA");
    opcao->addWidget(LBLSELECAO_SHOWN, 0, 0);
    opcao->addWidget(LBLSEL_SHOWN, 1, 0);
    opcao->addWidget(LBLAJUDA_SHOWN, 0, 1, 2, 1);
    layout->addWidget(FRAOPCAO);
    FRAMOSTRA = frame(this, "FRAMOSTRA", QStringLiteral("STATUS"));
    layout->addWidget(FRAMOSTRA);

    TABGERAL = named(new QTabWidget(this), "TABGERAL");
    layout->addWidget(TABGERAL, 1);

    // Tab "RCFI": the choice down the process tree.
    auto* tabRcfi = new QWidget(TABGERAL);
    auto* rcfi = new QVBoxLayout(tabRcfi);
    FRADADOS = frame(tabRcfi, "FRADADOS", QStringLiteral("ARVORE DOS PROCESSOS -VELDRANO 18"));
    auto* dados = new QVBoxLayout(FRADADOS);
    dados->addWidget(text(FRADADOS, QStringLiteral("LIBERAÇÃO DE LOG DO SISTEMA VELDRANO")));
    dados->addWidget(text(FRADADOS, QStringLiteral("RCFI-SOLICITAÇÃO")));
    dados->addWidget(text(FRADADOS, QStringLiteral("CORRIGIR")));
    dados->addWidget(
        text(FRADADOS, QStringLiteral("CORRIGIR-ESTE TIPO DE PROTOCOLO SERVE PARA INFORMAR UM ERRO "
                                      "OCORRIDO NO SISTEMA E RELATAR O FATO PARA SER CORRIGIDO")));
    dados->addWidget(text(FRADADOS, QStringLiteral("IMPLANTAR")));
    dados->addWidget(text(
        FRADADOS,
        QStringLiteral("IMPLANTAR-ESTE TIPO DE PROTOCOLO SERVE PARA O USUARIO INFORMAR UMA OPÇÃO QUE "
                       "ELE NÃO ESTEJA VISUALIZANDO OU UM IDEIA QUE ELE QUER DEIXAR PARA SER IMPLANTADA ")));
    dados->addWidget(text(FRADADOS, QStringLiteral("ORIENTAR")));
    dados->addWidget(
        text(FRADADOS, QStringLiteral("ORIENTAR-ESTE TIPO DE PROTOCOLO SERVE PARA O USUARIO SOLICITAR UMA "
                                      "ORIENTAÇÃO SOBRE O PROCESSO REFERIDO NO RELATORIO")));
    FRAPESQUISA_RCFI = frame(FRADADOS, "FRAPESQUISA_RCFI");
    auto* pesquisa = new QGridLayout(FRAPESQUISA_RCFI);
    // Builds one level of the tree as a titled frame with a combo and, when code is not null, a
    // label for the chosen code. The combo comes back through the reference and the label through
    // the pointer, so both members are set by the time the frame is returned. The row puts the
    // levels one below the other, from 0 for subjects to 3 for processes.
    const auto choice = [&](const char* frameName, const QString& title, const char* boxName, int row,
                            QComboBox*& box, QLabel** code, const char* codeName) {
        QGroupBox* f = frame(FRAPESQUISA_RCFI, frameName, title);
        auto* fl = new QHBoxLayout(f);
        box = named(new QComboBox(f), boxName);
        fl->addWidget(box, 1);
        if (code) {
            *code = named(new QLabel(f), codeName);
            fl->addWidget(*code);
        }
        pesquisa->addWidget(f, row, 0);
        return f;
    };
    QLabel* astCode = nullptr;
    FRAASSUNTO = choice("FRAASSUNTO", QStringLiteral("AST-ASSUNTOS DO SISTEMA VELDRANO"), "CMBDOC_AST", 0,
                        CMBDOC_AST, &astCode, "LBLAST");
    // The subject's code is kept in the LBLAST string only. Its label stays hidden and has no
    // member pointer, unlike those of the three lower levels.
    astCode->hide();
    FRATOPICO = choice("FRATOPICO", QStringLiteral("TOPICOS -TOP"), "CMBDOC_TOPICO", 1, CMBDOC_TOPICO,
                       &LBLTOP_SHOWN, "LBLTOP");
    FRAPROCEDIMENTO = choice("FRAPROCEDIMENTO", QStringLiteral("PROCEDIMENTO PRC"), "CMBDOC_PROCEDIMENTO", 2,
                             CMBDOC_PROCEDIMENTO, &LBLTPPAST_SHOWN, "LBLTPPAST");
    FRAPROCESSOS = choice("FRAPROCESSOS", QStringLiteral("PROCESSOS PSE"), "CMBPROCESSOS", 3, CMBPROCESSOS,
                          &LBLPSE_SHOWN, "LBLPSE");
    dados->addWidget(FRAPESQUISA_RCFI);
    rcfi->addWidget(FRADADOS);
    addPageTab(TABGERAL, tabRcfi, QStringLiteral("RCFI"));

    // Tab "DIAGNOSTICO": the detail and the priority.
    auto* tabDiag = new QWidget(TABGERAL);
    auto* diag = new QVBoxLayout(tabDiag);
    FRASOLICITA = frame(tabDiag, "FRASOLICITA", QStringLiteral("SOLICITAÇÃO"));
    auto* sol = new QGridLayout(FRASOLICITA);
    sol->addWidget(text(FRASOLICITA, QStringLiteral("LIBERAÇÃO DE LOG DO SISTEMA VELDRANO")), 0, 0, 1, 2);
    sol->addWidget(text(FRASOLICITA, QStringLiteral("PROTOCOLO")), 1, 0);
    LBLRCFI_SHOWN = named(new QLabel(FRASOLICITA), "LBLRCFI");
    sol->addWidget(LBLRCFI_SHOWN, 1, 1);
    sol->addWidget(text(FRASOLICITA, QStringLiteral("DETALHES DO ASSUNTO 256caracters")), 2, 0, 1, 2);
    TXTDETALHE_ASSUNTO = named(new QPlainTextEdit(FRASOLICITA), "TXTDETALHE_ASSUNTO");
    TXTDETALHE_ASSUNTO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sol->addWidget(TXTDETALHE_ASSUNTO, 3, 0, 1, 2);
    QGroupBox* prioridade = frame(FRASOLICITA, "FRAPRIORIDADE", QStringLiteral("PRIORIDADE"));
    auto* pri = new QHBoxLayout(prioridade);
    OPTPRI_BAIXA = named(new QRadioButton(QStringLiteral("BAIXA"), prioridade), "OPTPRI_BAIXA");
    OPTPRI_MEDIA = named(new QRadioButton(QStringLiteral("MEDIA"), prioridade), "OPTPRI_MEDIA");
    OPTPRI_ALTA = named(new QRadioButton(QStringLiteral("ALTA"), prioridade), "OPTPRI_ALTA");
    OPTPRI_SUPERALTA = named(new QRadioButton(QStringLiteral("SUPER ALTA"), prioridade), "OPTPRI_SUPERALTA");
    for (QRadioButton* o : {OPTPRI_BAIXA, OPTPRI_MEDIA, OPTPRI_ALTA, OPTPRI_SUPERALTA}) pri->addWidget(o);
    // Radio buttons with the same parent exclude each other, so checking one here means that one
    // is selected from the start and the user can only move the choice.
    OPTPRI_BAIXA->setChecked(true);
    sol->addWidget(prioridade, 4, 0, 1, 2);
    diag->addWidget(FRASOLICITA);
    addPageTab(TABGERAL, tabDiag, QStringLiteral("DIAGNOSTICO"));

    // Tab "SOLUÇÃO": why the user is here, and the declaration.
    auto* tabSol = new QWidget(TABGERAL);
    auto* solucao = new QVBoxLayout(tabSol);
    FRASOLUCAO = frame(tabSol, "FRASOLUCAO");
    auto* fs = new QVBoxLayout(FRASOLUCAO);
    QLabel* why = text(
        FRASOLUCAO,
        QStringLiteral(
            "O FATO DE VOCE ESTAR NESTA TELA E QUE POR ALGUM MOTIVO DE FALHA  DO SISTEMA ERRO DE EXECUÇÃO DE "
            "ALGUM PROCESSO,OU DO HARDWARE ,COMO RESET DO PC , OU DESLIGAMENTO POR QUEDA DE ENERGIA ,PODE "
            "VIR "
            "A TER INTERROMPIDO ALGUM PROCESSO EM ANDAMENTO ,DEVIDO A ESTE ERRO AS INFORMAÇOES DO BANCO DE "
            "DADOS ESTARAO EM DESACORDO COM O PROCESSO ,PODENDO ACARRETAR ERROS NO SISTEMA E AO SISTEMA DE "
            "INFORMAÇOES .PARA QUE ESTE ERRO NAO INTERFIRA NO BOM ANDAMENTO DO SISTEMA E MUITO IMPORTANTE "
            "QUE AS INFORMAÇOES AQUI INFORMADAS ESTEJAM CORRETAS ."));
    why->setObjectName(QStringLiteral("LBLMSGSOLUCAO"));
    fs->addWidget(why);
    CHKVER = named(
        new QCheckBox(QStringLiteral("Declaro ser verdade todas as informaçoes aqui declaradas"), FRASOLUCAO),
        "CHKVER");
    fs->addWidget(CHKVER);
    solucao->addWidget(FRASOLUCAO);
    addPageTab(TABGERAL, tabSol, QStringLiteral("SOLUÇÃO"));

    // The activated signal comes only from a choice by the user, not from filling a combo in code.
    // Loading one level therefore does not set off the handler of the next, and choosing the same
    // entry again does run it.
    connect(CMBDOC_AST, &QComboBox::activated, this, [this] { CMBDOC_AST_Click(); });
    connect(CMBDOC_TOPICO, &QComboBox::activated, this, [this] { CMBDOC_TOPICO_Click(); });
    connect(CMBDOC_PROCEDIMENTO, &QComboBox::activated, this, [this] { CMBDOC_PROCEDIMENTO_Click(); });
    connect(CMBPROCESSOS, &QComboBox::activated, this, [this] { CMBPROCESSOS_Click(); });
    // Unlike activated and clicked, textChanged also fires when code sets the text, which is why
    // the handler needs its trimming_ guard.
    connect(TXTDETALHE_ASSUNTO, &QPlainTextEdit::textChanged, this, [this] { TXTDETALHE_ASSUNTO_Change(); });
    connect(CHKVER, &QCheckBox::clicked, this, [this] { CHKVER_Click(); });
    connect(BTCONFIRMAR, &QPushButton::clicked, this, &SIS_FRMRCFI_LOG::BTCONFIRMAR_Click);
    // Esc is no way out of this screen: on the one window of a login it would end the program, so
    // an accidental key would lose the login; only the buttons and the frame leave.
    connect(BtSair, &QPushButton::clicked, this, &SIS_FRMRCFI_LOG::BtSair_Click);
    connect(BtCancelar, &QPushButton::clicked, this,
            [this] { trap(traps()["BtCancelar_Click"], LBLPSE, LBLPRC, [] { endProgram(); }); });

    // Must stay last: the start procedures hide, show and fill widgets through the member
    // pointers, so each of them has to exist already.
    Form_Load();
}

// Accepts three names and ignores any other without a message. It only stores the value; nothing
// on the screen changes until INICIAR_TELA runs again and reads it.
void SIS_FRMRCFI_LOG::setHandOverLabel(const QString& label, const QString& value) {
    if (label == QLatin1String("LBLCUS"))
        LBLCUS = value;
    else if (label == QLatin1String("LBLCMS"))
        LBLCMS = value;
    else if (label == QLatin1String("LBLPROCESSO"))
        LBLPROCESSO = value;
}

void SIS_FRMRCFI_LOG::Form_Load() {
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        state().TELA_ABERTURA_ATIVA = QStringLiteral("NÃO");
        placeFullSize(this);
        LBLFORMULARIO = QStringLiteral("RCFI LOG");
        // Set before INICIAR_TELA is called, because the clearing, the loading, the buttons and
        // the first tab all depend on this value.
        LBLPROCESSO = QStringLiteral("INICIAR");
        LBLRCFI = QStringLiteral("NOVO");
        LBLRCFI_SHOWN->setText(LBLRCFI);
        INICIAR_TELA();
    });
}

// Can run more than once: from Form_Load during construction, and again after labels have been
// handed over. Loading comes before showing, so the subject combo has its entries when its frame
// appears.
void SIS_FRMRCFI_LOG::INICIAR_TELA() {
    trap(traps()["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO == QLatin1String("INICIAR")) {
            LIMPAR_CAMPOS();
            IDENTIFICAR_FORMULARIO();
        }
        CARREGAR_COMBO();
        MOSTRAR_OBJETOS();
    });
}

void SIS_FRMRCFI_LOG::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        identifyWithFixedStep(*this, 483, 2023, LBLSELECAO_SHOWN);
        LBLSEL_SHOWN->setText(LBLSEL);
    });
}

void SIS_FRMRCFI_LOG::LIMPAR_CAMPOS() {
    // Nothing to empty: the screen opens once per run.
    trap(traps()["LIMPAR_CAMPOS"], LBLPSE, LBLPRC, [] {});
}

void SIS_FRMRCFI_LOG::CARREGAR_COMBO() {
    trap(traps()["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        // An empty LBLCMS ends the load without a query. That matters during construction, when
        // setHandOverLabel cannot have been called on this object yet; a later INICIAR_TELA with
        // the module set fills the combo.
        if (LBLPROCESSO != QLatin1String("INICIAR") || LBLCMS.isEmpty()) return;
        fillEntries(CMBDOC_AST,
                    docSubjectsOfModule(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC")).connection(),
                                        requiredLabelKey(LBLCMS, "LBLCMS")));
    });
}

// Hides all three buttons first, so the result does not depend on what an earlier step showed.
// BTCONFIRMAR comes back only through CHKVER_Click.
void SIS_FRMRCFI_LOG::MOSTRAR_BOTOES() {
    trap(traps()["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] {
        BtSair->hide();
        BTCONFIRMAR->hide();
        BtCancelar->hide();
        if (LBLPROCESSO == QLatin1String("INICIAR")) BtSair->show();
    });
}

void SIS_FRMRCFI_LOG::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        // Everything is hidden first and the starting set shown afterwards, so a second run drops
        // the levels and tabs that earlier choices had opened.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 FRAOPCAO, LBLAJUDA_SHOWN, FRAMOSTRA, TABGERAL, FRASOLICITA, FRADADOS, FRAPESQUISA_RCFI,
                 FRAASSUNTO, FRATOPICO, FRAPROCEDIMENTO, FRAPROCESSOS, FRASOLUCAO})
            w->hide();
        for (int tab = 0; tab < TABGERAL->count(); ++tab) TABGERAL->setTabVisible(tab, false);
        // setChecked does not emit clicked, so clearing the box here does not run CHKVER_Click and
        // bring BTCONFIRMAR back.
        CHKVER->setChecked(false);
        if (LBLPROCESSO != QLatin1String("INICIAR")) return;
        FRAOPCAO->show();
        LBLAJUDA = QStringLiteral("AJUDA DO LOG -ABERTURA DE RCFI - LOG ABERTO ");
        LBLAJUDA_SHOWN->setText(LBLAJUDA);
        LBLAJUDA_SHOWN->show();
        TABGERAL->show();
        // Tabs are addressed by index, so the kTab constants must agree with the order in which
        // the constructor adds the pages: RCFI, DIAGNOSTICO, SOLUÇÃO.
        TABGERAL->setTabVisible(kTabRcfi, true);
        FRADADOS->show();
        FRAPESQUISA_RCFI->show();
        FRAASSUNTO->show();
        TABGERAL->setCurrentIndex(kTabRcfi);
    });
}

void SIS_FRMRCFI_LOG::CMBDOC_AST_Click() {
    trap(traps()["CMBDOC_AST_Click"], LBLPSE, LBLPRC, [&] {
        // An entry without text counts as no choice and leaves the levels below as they were.
        if (CMBDOC_AST->currentText().isEmpty()) return;
        LBLAST = QString::number(chosenCode(CMBDOC_AST).value_or(0));
        FRATOPICO->show();
        CMBDOC_TOPICO->show();
        // A new subject makes the earlier choices below it out of date, so the detail tab and the
        // two lowest levels are hidden until the user has come down the tree again.
        TABGERAL->setTabVisible(kTabDiagnostico, false);
        LBLTPPAST_SHOWN->hide();
        LBLTOP_SHOWN->hide();
        FRAPROCEDIMENTO->hide();
        FRAPROCESSOS->hide();
        // The combo is filled by the subject's code, not its text. An entry that carries no code
        // searches with 0.
        fillEntriesOrSay(CMBDOC_TOPICO,
                         docTopics(registry().connection(), chosenCode(CMBDOC_AST).value_or(0)));
    });
}

void SIS_FRMRCFI_LOG::CMBDOC_TOPICO_Click() {
    trap(traps()["CMBDOC_TOPICO_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBDOC_TOPICO->currentText().isEmpty()) return;
        LBLTOP = QString::number(chosenCode(CMBDOC_TOPICO).value_or(0));
        LBLTOP_SHOWN->setText(LBLTOP);
        LBLTOP_SHOWN->show();
        CMBDOC_PROCEDIMENTO->show();
        FRAPROCEDIMENTO->show();
        LBLTPPAST_SHOWN->hide();
        // Only the next level is opened. The processes on view belonged to the previous procedure,
        // so their frame is hidden until a procedure of this topic is chosen.
        FRAPROCESSOS->hide();
        fillEntriesOrSay(CMBDOC_PROCEDIMENTO,
                         docProcedures(registry().connection(), chosenCode(CMBDOC_TOPICO).value_or(0)));
    });
}

void SIS_FRMRCFI_LOG::CMBDOC_PROCEDIMENTO_Click() {
    trap(traps()["CMBDOC_PROCEDIMENTO_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBDOC_PROCEDIMENTO->currentText().isEmpty()) return;
        LBLTPPAST = QString::number(chosenCode(CMBDOC_PROCEDIMENTO).value_or(0));
        LBLTPPAST_SHOWN->setText(LBLTPPAST);
        LBLTPPAST_SHOWN->show();
        // The process code is emptied along with its label, because GRAVAR_RCFI reads LBLPSE and a
        // code from the previous procedure would otherwise go into the ticket.
        LBLPSE.clear();
        LBLPSE_SHOWN->clear();
        FRAPROCESSOS->show();
        CMBPROCESSOS->show();
        fillEntriesOrSay(CMBPROCESSOS,
                         docProcesses(registry().connection(), chosenCode(CMBDOC_PROCEDIMENTO).value_or(0)));
    });
}

void SIS_FRMRCFI_LOG::CMBPROCESSOS_Click() {
    trap(traps()["CMBPROCESSOS_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBPROCESSOS->currentText().isEmpty()) return;
        LBLPSE = QString::number(chosenCode(CMBPROCESSOS).value_or(0));
        LBLPSE_SHOWN->setText(LBLPSE);
        LBLPSE_SHOWN->show();
        // The process is the last level, so nothing more is loaded. The detail tab is made visible
        // before it becomes the current one.
        TABGERAL->setTabVisible(kTabDiagnostico, true);
        FRASOLICITA->show();
        TABGERAL->setCurrentIndex(kTabDiagnostico);
    });
}

void SIS_FRMRCFI_LOG::TXTDETALHE_ASSUNTO_Change() {
    // The setPlainText call below emits textChanged at once and re-enters this method. Without
    // this return the inner call would repeat the work in the middle of the trimming.
    if (trimming_) return;
    trap(traps()["TXTDETALHE_ASSUNTO_Change"], LBLPSE, LBLPRC, [&] {
        // The box takes at most 255 characters: what was just typed or pasted beyond them is dropped,
        // the text around it stays.
        QString typed = TXTDETALHE_ASSUNTO->toPlainText();
        if (typed.size() > kDetailLimit) {
            const int excess = static_cast<int>(typed.size()) - kDetailLimit;
            // The surplus is taken from just before the cursor, where new text ends. With 250
            // characters and 10 pasted at position 100, the size is 260, the excess 5 and the
            // cursor at 110, so positions 105 to 109 go: the last five pasted. The lower bound of
            // 0 covers a cursor that stands nearer the start than the excess.
            const int at = std::max(0, TXTDETALHE_ASSUNTO->textCursor().position() - excess);
            typed.remove(at, excess);
            trimming_ = true;
            TXTDETALHE_ASSUNTO->setPlainText(typed);
            // setPlainText puts the cursor back at the start, so it is moved to the point of the
            // cut and the user can go on typing there.
            QTextCursor cursor = TXTDETALHE_ASSUNTO->textCursor();
            cursor.setPosition(at);
            TXTDETALHE_ASSUNTO->setTextCursor(cursor);
            trimming_ = false;
        }
        TABGERAL->setTabVisible(kTabSolucao, true);
        // Every edit withdraws the declaration: the box is cleared and the confirm button hidden,
        // so the user has to declare again for the text as it now stands.
        BTCONFIRMAR->hide();
        FRASOLUCAO->show();
        CHKVER->setChecked(false);
    });
}

void SIS_FRMRCFI_LOG::CHKVER_Click() {
    trap(traps()["CHKVER_Click"], LBLPSE, LBLPRC, [&] { BTCONFIRMAR->show(); });
}

bool SIS_FRMRCFI_LOG::CONSISTE() {
    // The screen asks nothing more before filing: the entry check always passes.
    bool passed = false;
    // The flag starts as false and is set inside the trapped body, so BTCONFIRMAR_Click goes on to
    // file only if that body ran.
    trap(traps()["CONSISTE"], LBLPSE, LBLPRC, [&] { passed = true; });
    return passed;
}

// Returns the caption of the checked button, and that caption is what the ticket stores. Rewording
// a button therefore changes the stored value too. The last line gives BAIXA should none be
// checked.
QString SIS_FRMRCFI_LOG::priority() const {
    for (QRadioButton* o : {OPTPRI_BAIXA, OPTPRI_MEDIA, OPTPRI_ALTA, OPTPRI_SUPERALTA})
        if (o->isChecked()) return o->text();
    return OPTPRI_BAIXA->text();
}

void SIS_FRMRCFI_LOG::GRAVAR_RCFI() {
    trap(traps()["GRAVAR_RCFI"], LBLPSE, LBLPRC, [&] {
        TicketFiling t;
        t.IDtRCFI = 4;
        t.CMS = labelKey(LBLCMS, "LBLCMS");
        t.CFS = requiredLabelKey(LBLCFS, "LBLCFS");
        // The keys are read from the LBL strings, not from the combos, so the ticket carries the
        // process last stored by CMBPROCESSOS_Click.
        t.PSE = labelKey(LBLPSE, "LBLPSE");
        t.PRI = priority();
        t.TITULO_RCFI = QStringLiteral("LOG ABERTO");
        t.DETALHE_RCFI = TXTDETALHE_ASSUNTO->toPlainText();
        t.CUS = labelKey(LBLCUS, "LBLCUS");
        t.DT_EM = now().date();
        t.HR_EM = clockNow();
        // Until this point LBLRCFI holds NOVO. The number returned by fileTicket replaces it, and
        // the closing message then quotes it as the user's protocol.
        LBLRCFI =
            QString::number(fileTicket(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(), t));
        LBLRCFI_SHOWN->setText(LBLRCFI);
    });
}

void SIS_FRMRCFI_LOG::BTCONFIRMAR_Click() {
    trap(traps()["BTCONFIRMAR_Click"], LBLPSE, LBLPRC, [&] {
        if (!CONSISTE()) return;
        // Filing comes before the message, which reads the new number from LBLRCFI, and before the
        // access rows are closed.
        GRAVAR_RCFI();
        ui().message(
            QStringLiteral("Muito Obrigado Por Utilizar o RCFI , O Seu Registro e Muito Importante para o "
                           "Aprimoramento do Sistema,Anote o Seu Protocolo >>> ") +
                LBLRCFI +
                QStringLiteral("- A Sua Solicitação Foi Encaminhada a Equipe de Suporte Técnico "
                               "VELDRANO,Desejando Acompanhar o Processo Utilize o Formulario RCFI"),
            QStringLiteral("CIS< 002 > ATENÇÃO MENSAGEM DE AJUDA DO SISTEMA VELDRANO"), Icon::Information);
        // Every open access row of the user, whatever its type, module or computer.
        db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_LOG"));
        // The values bind in the order of the question marks: date, time, user. Testing for 'E'
        // keeps the closing time of rows already closed: a user with three rows at 'E' and two at
        // 'F' gets three stamped and two untouched.
        c.execute(QStringLiteral("UPDATE VELDRANO_LOG SET DT_FECHA = ?, HR_FECHA = ?, SIT_REG = 'F' "
                                 "WHERE SIT_REG = 'E' AND CUS = ?"),
                  {todaySql(), clockNow(), requiredLabelKey(LBLCUS, "LBLCUS")});
        // Comes last, once the ticket has been filed and the rows updated. Confirming ends the
        // program instead of going on to another screen.
        endProgram();
    });
}

// Leaves without filing a ticket or touching the access rows, so rows at 'E' stay open.
void SIS_FRMRCFI_LOG::BtSair_Click() {
    trap(traps()["BtSair_Click"], LBLPSE, LBLPRC, [] { endProgram(); });
}

// Closing the window by its frame takes the same way out as the Sair button. The event is ignored
// so that Qt does not close the widget itself and leaving is left to endProgram.
void SIS_FRMRCFI_LOG::closeEvent(QCloseEvent* e) {
    e->ignore();
    BtSair_Click();
}

}  // namespace vel
