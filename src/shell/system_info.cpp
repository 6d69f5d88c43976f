#include "shell/system_info.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/doc_registry.h"
#include "common/error_logger.h"
#include "common/label_key.h"
#include "common/platform/uptime.h"
#include "common/shared_state.h"
#include "shell/version_check.h"

namespace vel {

namespace {

QLabel* valueLabel(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// A duration as a time of day, as the durations of the tab "+Detalhes" are shown.
QString asTimeOfDay(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString registered(const db::RecordSet& rs) {
    return toDisplayDate(rs.date(0, QStringLiteral("DT_ATUA"))) + QStringLiteral(" - ") +
           rs.text(0, QStringLiteral("HR_ATUA"));
}

}  // namespace

SPED_FRMINFO::SPED_FRMINFO(QWidget* parent) : QDialog(parent) {
    QElapsedTimer load;
    load.start();
    setObjectName(QStringLiteral("SPED_FRMINFO"));
    setWindowTitle(QStringLiteral("INFORMAÇOES DO SISTEMA VELDRANO"));
    auto* layout = new QVBoxLayout(this);
    LBLSELECAO = valueLabel(this, QStringLiteral("LBLSELECAO"));
    layout->addWidget(LBLSELECAO);
    TABINFO = new QTabWidget(this);
    TABINFO->setObjectName(QStringLiteral("TABINFO"));
    layout->addWidget(TABINFO);

    // Tab "VELDRANO18".
    auto* dados = new QGroupBox(TABINFO);
    dados->setObjectName(QStringLiteral("FRADADOS"));
    auto* g = new QGridLayout(dados);
    LBLMAJOR = valueLabel(dados, QStringLiteral("LBLMAJOR"), QStringLiteral("18"));
    LBLMINOR = valueLabel(dados, QStringLiteral("LBLMINOR"), QStringLiteral("0"));
    LBLREVISION = valueLabel(dados, QStringLiteral("LBLREVISION"), QStringLiteral("30"));
    g->addWidget(new QLabel(QStringLiteral("Versão do Sistema "), dados), 0, 0);
    auto* version = new QHBoxLayout;
    version->addWidget(LBLMAJOR);
    version->addWidget(LBLMINOR);
    version->addWidget(LBLREVISION);
    version->addStretch(1);
    g->addLayout(version, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("  Banco Dados -MYSQL"), dados), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("5.5-025"), dados), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Relatorios "), dados), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("30"), dados), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("ATUALIZAÇÃO DO SISTEMA"), dados), 3, 0);
    LBLINFOSISTEMA = valueLabel(dados, QStringLiteral("LBLINFOSISTEMA"));
    g->addWidget(LBLINFOSISTEMA, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("ACESSO"), dados), 4, 0);
    LBLTIPO = valueLabel(dados, QStringLiteral("LBLTIPO"));
    g->addWidget(LBLTIPO, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("UTC"), dados), 5, 0);
    LBLUTC = valueLabel(dados, QStringLiteral("LBLUTC"));
    g->addWidget(LBLUTC, 5, 1);
    BtOK = new QPushButton(QStringLiteral("OK"), dados);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    g->addWidget(BtOK, 6, 1, Qt::AlignRight);
    TABINFO->addTab(dados, QStringLiteral("VELDRANO18"));

    // Tab "Sis Operacional".
    auto* sisop = new QGroupBox(QStringLiteral("Sistema Operacional"), TABINFO);
    sisop->setObjectName(QStringLiteral("FRASISOP"));
    auto* s = new QGridLayout(sisop);
    LBLSISTEMAOPERACIONAL = valueLabel(sisop, QStringLiteral("LBLSISTEMAOPERACIONAL"));
    LBLVERSAOSIS = valueLabel(sisop, QStringLiteral("LBLVERSAOSIS"));
    LBLUSUARIOPC = valueLabel(sisop, QStringLiteral("LBLUSUARIOPC"));
    LBLCOMPANY = valueLabel(sisop, QStringLiteral("LBLCOMPANY"));
    int row = 0;
    for (auto [caption, value] :
         {std::pair{"Sistema Operacional", LBLSISTEMAOPERACIONAL}, std::pair{"VERSAOSIS", LBLVERSAOSIS},
          std::pair{"USUARIO", LBLUSUARIOPC}, std::pair{"COMPANY", LBLCOMPANY}}) {
        s->addWidget(new QLabel(QString::fromLatin1(caption), sisop), row++, 0);
        s->addWidget(value, row++, 0);
    }
    TABINFO->addTab(sisop, QStringLiteral("Sis Operacional"));

    // Tab "Atualização".
    auto* atualizacao = new QGroupBox(QStringLiteral("Atualização do Sistema"), TABINFO);
    atualizacao->setObjectName(QStringLiteral("FRAATUALIZACAO"));
    auto* a = new QVBoxLayout(atualizacao);
    const struct {
        const char* title;
        const char* system;
        const char* computer;
    } blocks[] = {
        {"DATA E HORA DA ATUALIZAÇÃO-SISTEMA", "LBLDATAHORA_ATUALIZAÇÃO_SISTEMA",
         "LBLDATAHORA_ATUALIZAÇÃO_SISTEMA_PC"},
        {"DATA E HORA DA ATUALIZAÇÃO-BANCO DE DADOS", "LBLDATAHORA_ATUALIZAÇÃO_BCO",
         "LBLDATAHORA_ATUALIZAÇÃO_BCOPC"},
        {"DATA E HORA DA ATUALIZAÇÃO-RELATORIOS", "LBLDATAHORA_ATUALIZAÇÃO_RELATORIO",
         "LBLDATAHORA_ATUALIZAÇÃO_RELATORIOPC"},
    };
    for (const auto& b : blocks) {
        auto* box = new QGroupBox(QString::fromUtf8(b.title), atualizacao);
        auto* bl = new QGridLayout(box);
        bl->addWidget(new QLabel(QStringLiteral("SISTEMA"), box), 0, 0);
        QLabel* sys = valueLabel(box, QString::fromUtf8(b.system));
        bl->addWidget(sys, 0, 1);
        bl->addWidget(new QLabel(QStringLiteral("COMPUTADOR"), box), 1, 0);
        QLabel* pc = valueLabel(box, QString::fromUtf8(b.computer));
        bl->addWidget(pc, 1, 1);
        a->addWidget(box);
        if (!LBLDATAHORA_SISTEMA) {
            LBLDATAHORA_SISTEMA = sys;
            LBLDATAHORA_SISTEMA_PC = pc;
        }
    }
    a->addWidget(
        new QLabel(QStringLiteral("Para Mais Informaçoes - Consulte o Painel de AJUDA "), atualizacao));
    TABINFO->addTab(atualizacao, QStringLiteral("Atualização"));

    // Tab "+Detalhes".
    auto* detalhes = new QGroupBox(TABINFO);
    detalhes->setObjectName(QStringLiteral("FRADETALHES"));
    auto* d = new QGridLayout(detalhes);
    LBLCOMPUTADOR = valueLabel(detalhes, QStringLiteral("LBLCOMPUTADOR"));
    LBLPcTime = valueLabel(detalhes, QStringLiteral("LBLPcTime"));
    LBLSysTime = valueLabel(detalhes, QStringLiteral("LBLSysTime"));
    LBLLoadTime = valueLabel(detalhes, QStringLiteral("LBLLoadTime"));
    row = 0;
    for (auto [caption, value] :
         {std::pair{"COMPUTADOR", LBLCOMPUTADOR},
          std::pair{"RAM", valueLabel(detalhes, QStringLiteral("LBLRAM"))}, std::pair{"PC TIME", LBLPcTime},
          std::pair{"SysTime", LBLSysTime},
          std::pair{"Total Registro", valueLabel(detalhes, QStringLiteral("LBLTotalRegs"))},
          std::pair{"Total Log", valueLabel(detalhes, QStringLiteral("LBLTotalLogs"))},
          std::pair{"LoadTime", LBLLoadTime}}) {
        d->addWidget(new QLabel(QString::fromLatin1(caption), detalhes), row, 0);
        d->addWidget(value, row++, 1);
    }
    TABINFO->addTab(detalhes, QStringLiteral("+Detalhes"));

    connect(BtOK, &QPushButton::clicked, this, &SPED_FRMINFO::BtOK_Click);
    loadStarted_ = load.msecsSinceReference();
    Form_Load();
}

const TrapTable& SPED_FRMINFO::traps() {
    static const TrapTable table{
        {"Form_Load", "Y691001"},    {"IDENTIFICAR_FORMULARIO", "Y691001"},
        {"INICIAR_TELA", "Y691002"}, {"MOSTRAR_OBJETOS", "Y691003"},
        {"BtOK_Click", "Y691004"},   {"MOSTRAR_DADOS", "Y691005"},
    };
    return table;
}

void SPED_FRMINFO::Form_Load() {
    trap(traps()["Form_Load"], LBLPSE, LBLPRC, [&] {
        state().FORMULARIO_ATUAL = QStringLiteral("INFO");
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void SPED_FRMINFO::INICIAR_TELA() {
    trap(traps()["INICIAR_TELA"], LBLPSE, LBLPRC, [&] {
        IDENTIFICAR_FORMULARIO();
        MOSTRAR_DADOS();
        MOSTRAR_OBJETOS();
    });
}

void SPED_FRMINFO::IDENTIFICAR_FORMULARIO() {
    trap(traps()["IDENTIFICAR_FORMULARIO"], LBLPSE, LBLPRC, [&] {
        LBLCFS = QStringLiteral("691");
        LBLCMS = QStringLiteral("12");
        LBLSELECAO->setText(OBTER_PROCEDIMENTO_FORMULARIO(691));
        LBLPRC = QString::number(OBTER_PRC(LBLSELECAO->text()));
    });
}

void SPED_FRMINFO::MOSTRAR_DADOS() {
    trap(traps()["MOSTRAR_DADOS"], LBLPSE, LBLPRC, [&] {
        const QDateTime at = now();
        LBLUTC->setText(
            MONTAR_DATAHORA_UTC(toDisplayDate(at.date()), at.time().toString(QStringLiteral("HH:mm:ss"))));
        LBLCOMPUTADOR->setText(state().mainWindow.LBLCOMPUTADOR);
        const ProgramVersion v = programVersion();
        LBLMAJOR->setText(QString::number(v.major));
        LBLMINOR->setText(QString::number(v.minor));
        LBLREVISION->setText(QString::number(v.revision));
        LBLINFOSISTEMA->setText(programComments());
        QSettings settings;
        LBLVERSAOSIS->setText(settings.value(QStringLiteral("Reg/ProgName")).toString() +
                              QStringLiteral("Versão VELDRANO18") +
                              settings.value(QStringLiteral("Reg/Version")).toString());
        // The computer's running time, the program's, and how long this window took to load.
        LBLPcTime->setText(QStringLiteral("Computador ligado há: ") +
                           asTimeOfDay(platform::computerUptimeMs()));
        LBLSysTime->setText(QStringLiteral("Programa executando há: ") +
                            asTimeOfDay(platform::programUptimeMs()));
        QElapsedTimer clock;
        clock.start();
        LBLLoadTime->setText(QStringLiteral("Tempo de carregamento: ") +
                             QString::number(clock.msecsSinceReference() - loadStarted_) +
                             QStringLiteral("ts"));

        const db::Params version{v.major, v.minor, v.revision, requiredLabelKey(LBLCMS, "LBLCMS")};
        db::Handle docs = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
        db::RecordSet module =
            docs.query(QStringLiteral("SELECT DT_ATUA, HR_ATUA FROM veldrano18_modulo_atversao "
                                      "WHERE SIT_REG = 'E' AND MAIOR = ? AND MENOR = ? AND REV = ? "
                                      "AND CMS = ? LIMIT 1"),
                       version);
        if (!module.empty()) LBLDATAHORA_SISTEMA->setText(registered(module));
        db::Params workstation = version;
        const std::optional<qint64> cCUVEL = labelKey(state().mainWindow.LBLcCUVEL, "LBLcCUVEL");
        workstation.emplace_back();
        if (cCUVEL) workstation.back() = db::Param(*cCUVEL);
        db::Handle business = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        db::RecordSet pc =
            business.query(QStringLiteral("SELECT DT_ATUA, HR_ATUA FROM veldrano_computador_atversao "
                                          "WHERE SIT_REG = 'E' AND MAIOR = ? AND MENOR = ? AND REV = ? "
                                          "AND CMS = ? AND cCUVEL = ? LIMIT 1"),
                           workstation);
        if (!pc.empty()) LBLDATAHORA_SISTEMA_PC->setText(registered(pc));
    });
}

void SPED_FRMINFO::MOSTRAR_OBJETOS() {
    trap(traps()["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO != QLatin1String("INICIAR")) return;
        TABINFO->setCurrentIndex(0);
        LBLTIPO->setText(QStringLiteral("LOCAL"));
    });
}

void SPED_FRMINFO::BtOK_Click() {
    trap(traps()["BtOK_Click"], LBLPSE, LBLPRC, [&] { close(); });
}

}  // namespace vel
