// The consultation screen's search bar: the step and issuer boxes, the number box with its key
// filter and check, and the result grid.
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include "common/db/database.h"
#include "common/doc_registry.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/ui/flex_grid.h"
#include "documents/cte_nfce_detail_screen.h"
#include "documents/detail_screen_kit.h"
#include "documents/grids/grid_filler.h"
#include "rules/fiscal_lookups.h"

namespace vel::documents {

namespace {

using kit::INFORMAR;
using kit::INICIAR;
using kit::SEL;
const char* const NOT_FOUND = "Documento Fiscal Não Localizado nos Arquivos Fiscais ";

}  // namespace

void CteNfceDetailScreen::buildSearchBar(QWidget* parent) {
    QGroupBox* bar = frame("FRAOPCAO", parent);
    parent->layout()->addWidget(bar);
    ensureLabel(QStringLiteral("LBLSELECAO"), QStringLiteral("FRAOPCAO"));
    CMBSEL = new QComboBox(bar);
    CMBSEL->setObjectName(QStringLiteral("CMBSEL"));
    bar->layout()->addWidget(CMBSEL);
    CMBOPCAO = new QComboBox(bar);
    CMBOPCAO->setObjectName(QStringLiteral("CMBOPCAO"));
    bar->layout()->addWidget(CMBOPCAO);
    QGroupBox* search = frame("FRAPESQUISA", bar);
    ensureLabel(QStringLiteral("LBLMOSTRAOS"), QStringLiteral("FRAPESQUISA"))
        ->setText(QStringLiteral("INFORME O NR  TECLE ENTER"));
    TXTNUMERO = new QLineEdit(search);
    TXTNUMERO->setObjectName(QStringLiteral("TXTNUMERO"));
    TXTNUMERO->installEventFilter(this);
    search->layout()->addWidget(TXTNUMERO);
    ensureLabel(QStringLiteral("LBLAJUDA"), QStringLiteral("FRAOPCAO"));
    GRIDDADOS = kit::addGrid("GRIDDADOS", parent);
    connect(CMBSEL, &QComboBox::activated, this, [this](int) { CMBSEL_Click(); });
    connect(CMBOPCAO, &QComboBox::activated, this, [this](int) { CMBOPCAO_Click(); });
    connect(GRIDDADOS, &FlexGrid::cellClicked, this, [this](int, int) { GRIDDADOS_Click(); });
}

void CteNfceDetailScreen::showSearchLayout() {
    QGroupBox* bar = frames_.value(QStringLiteral("FRAOPCAO"));
    QGroupBox* search = frames_.value(QStringLiteral("FRAPESQUISA"));
    QLabel* help = labelWidget(QStringLiteral("LBLAJUDA"));
    QLabel* prompt = labelWidget(QStringLiteral("LBLMOSTRAOS"));
    bar->show();
    if (LBLPROCESSO == INICIAR) {
        help->setText(QStringLiteral("SELECIONE A OPÇÃO DE CONSULTA E SIGA AS INSTRUÇOES DA TELA DE AJUDA"));
        help->show();
        AJUSTAR_GRIDFISCAL_ERM();
        GRIDDADOS->show();
        return;
    }
    if (LBLPROCESSO != INFORMAR) return;
    search->show();
    CMBOPCAO->show();
    const QString step = CMBSEL->currentText();
    if (LBLPSE == QLatin1String("879")) {
        prompt->setText(QStringLiteral("INFORME A NFe E TECLE ENTER"));
        TXTNUMERO->setFocus();
    } else if (step == QLatin1String("NFCe") || step == QLatin1String("NFSe") ||
               step == QLatin1String("CCENFe")) {
        ui().message(QStringLiteral("CONSULTA NÃO DISPONIVEL - NESTA VERSAO"));
    } else if (step == QLatin1String("PRENOTA FISCAL")) {
        prompt->setText(QStringLiteral("INFORME A PRENOTA E TECLE ENTER"));
        TXTNUMERO->setFocus();
    }
}

void CteNfceDetailScreen::AJUSTAR_GRIDFISCAL_ERM() {
    trap(p_.traps["AJUSTAR_GRIDFISCAL_ERM"], LBLPSE, LBLPRC, [&] {
        static const grids::GridTable layout{"GRIDDADOS",
                                             {{"COLETA", 1000, kCentre, ""},
                                              {"DATA EMISSAO", 1300, kCentre, ""},
                                              {"HORA EMISSAO", 1400, kCentre, ""},
                                              {"PROTOCOLO COLETA ", 1800, kCentre, ""},
                                              {"DATA/HORA COLETA", 1800, kCentre, ""},
                                              {"RAZAO SOCIAL", 3000, kCentre, ""},
                                              {"COD.RAZAO", 1000, kCentre, ""},
                                              {"TRANSPORTADORA", 2500, kCentre, ""},
                                              {"COD.TRANSP", 1300, kCentre, ""},
                                              {"QTDE VOLUME", 1500, kCentre, ""},
                                              {"ESPECIE VOLUME", 1500, kCentre, ""},
                                              {"PESO", 900, kCentre, ""},
                                              {"DIMENSAO", 1100, kCentre, ""},
                                              {"NR RETIRA", 1500, kCentre, ""},
                                              {"DATA RETIRADA", 1200, kLeft, ""},
                                              {"STATUS COLETA", 2500, kLeft, ""}},
                                             ""};
        grids::layOut(*GRIDDADOS, layout);
    });
}

void CteNfceDetailScreen::CMBSEL_Click() {
    trap(p_.traps["CMBSEL_Click"], LBLPSE, LBLPRC, [&] {
        if (CMBSEL->currentText().isEmpty()) return;
        LBLPSE = QString::number(OBTER_PSE(CMBSEL->currentText()));
        LBLPROCESSO = INFORMAR;
        INICIAR_TELA();
    });
}

void CteNfceDetailScreen::CMBOPCAO_Click() {
    trap(p_.traps["CMBOPCAO_Click"], LBLPSE, LBLPRC, [&] {
        const QString t = CMBOPCAO->currentText();
        if (t == OWN_ISSUE) setLabel(QStringLiteral("LBLIDF_EM"), QStringLiteral("0"));
        if (t == OTHER_ISSUE) setLabel(QStringLiteral("LBLIDF_EM"), QStringLiteral("1"));
    });
}

bool CteNfceDetailScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched != TXTNUMERO || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    bool refused = false;
    trap(p_.traps["TXTNUMERO_KeyPress"], LBLPSE, LBLPRC, [&] {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            TXTNUMERO_Enter();
            refused = true;
            return;
        }
        const QString t = key->text();
        if (t.isEmpty() || key->key() == Qt::Key_Backspace) return;
        const QChar ch = t.at(0);
        if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('P')) return;
        if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) {
            refused = true;
            return;
        }
        const QString step = CMBSEL->currentText();
        refused = step != QLatin1String("SERIE PECA") && step != QLatin1String("KVO 52S");
    });
    return refused;
}

void CteNfceDetailScreen::TXTNUMERO_Enter() {
    if (TXTNUMERO->text().isEmpty()) return;
    LBLPROCESSO = SEL;
    handedRow_.reset();
    setLabel(QStringLiteral("LBLNR_DF"), TXTNUMERO->text());
    CONSISTE();
    if (FLAG_VER != QLatin1String("VER")) INICIAR_TELA();
}

void CteNfceDetailScreen::CONSISTE() {
    trap(p_.traps["CONSISTE"], LBLPSE, LBLPRC, [&] {
        FLAG_VER.clear();
        // What the free keys let through ("P", the text of a part serial) is no document number:
        // it is refused as a missing document, without a statement.
        const std::optional<qint64> number = documentNumber(label("LBLNR_DF"));
        if (!number) {
            ui().message(QString::fromUtf8(NOT_FOUND));
            FLAG_VER = QStringLiteral("VER");
            return;
        }
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const Outcome<bool> found = VERIFICAR_DOCUMENTO_FISCAL(veldrano.connection(), CMBOPCAO->currentText(),
                                                               55, QStringLiteral("SAIDA"), *number);
        if (!found) showRefusal(found.refusal());
        if (!found || !*found) FLAG_VER = QStringLiteral("VER");
    });
}

void CteNfceDetailScreen::GRIDDADOS_Click() {
    kit::restartAs(*this, *this, SEL, p_.traps["GRIDDADOS_Click"]);
}

}  // namespace vel::documents
