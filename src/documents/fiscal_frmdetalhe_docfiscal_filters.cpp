// The document search's lists and filters: the reset of its lists, the model, issuer and NF type
// cascade, the nine detail filters, the party filter with the head-office and branch choice, the
// ordering list and the date panel.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/escape_key.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "documents/caption_label.h"
#include "documents/document_search_data.h"
#include "documents/fiscal_frmdetalhe_docfiscal.h"

namespace vel {

using Self = FISCAL_FRMDETALHE_DOCFISCAL;

namespace {

const QString INICIAR = QStringLiteral("INICIAR");
const QString NENHUM_REGISTRO =
    QStringLiteral("NÃO FOI LOCALIZADO NENHUM REGISTRO ,ATRAVES DA BUSCA SELECIONADA");

// A list whose shown text is empty while its entries stay.
void blank(QComboBox* box) {
    box->setCurrentIndex(-1);
    if (box->isEditable()) box->setEditText(QString());
}

// Shows an entry of the list; a text the list does not hold leaves it showing nothing.
void showEntry(QComboBox* box, const QString& text) {
    const int i = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(i);
    if (box->isEditable()) box->setEditText(i >= 0 ? text : QString());
}

void fixed(QComboBox* box, const QStringList& entries) {
    box->clear();
    box->addItems(entries);
    blank(box);
}

}  // namespace

// One detail filter: its list, the table its texts and codes come from, its code label and
// caption, and its two handlers.
struct FISCAL_FRMDETALHE_DOCFISCAL::DetailFilter {
    QComboBox* Self::*box;
    const char* table;
    const char* textColumn;
    const char* codeColumn;
    QString Self::*label;
    const char* choiceProcedure;
    documents::CaptionLabel* Self::*caption;
    const char* captionProcedure;
    bool captionRefreshes;
};

const FISCAL_FRMDETALHE_DOCFISCAL::DetailFilter FISCAL_FRMDETALHE_DOCFISCAL::kDetailFilters[] = {
    {&Self::CMBTIPODE_EMISSAONFe, "fiscalztr_nfe_tpemis", "TIPODE_EMISSAONFe", "tpEmis", &Self::LBLtpEmis,
     "CMBTIPODE_EMISSAONFe_Click", &Self::LBLMFORMADEEMI, "LBLMFORMADEEMI_Click", true},
    {&Self::CMBDESTINO_OPERACAO, "fiscalztr_nfe_iddest", "DESTINO_OPERACAO", "idDest", &Self::LBLidDest,
     "CMBDESTINO_OPERACAO_Click", &Self::LBLMDESTOP, "LBLMDESTOP_Click", true},
    {&Self::CMBFINALIDADE, "fiscalztr_nfe_finalidade", "NOME_FINNFe", "finNFe", &Self::LBLFinNFe,
     "CMBFINALIDADE_Click", &Self::LBLMFINALIDADE, "LBLMFINALIDADE_Click", true},
    {&Self::CMBNOME_PRENOTA, "ztr_prenota", "NOME_PRENOTA", "PRNF", &Self::LBLPRNF, "CMBNOME_PRENOTA_Click",
     &Self::LBLMTIPOPRENOTA, "LBLMTIPOPRENOTA_Click", true},
    {&Self::CMBTIPO_OPFE, "fiscalztr_ofe_idtipo", "TIPO_OFE", "IDtOFE", &Self::LBLIDtOFE,
     "CMBTIPO_OPFE_Click", &Self::LBLMTIPOOFE, "LBLMTIPOOFE_Click", true},
    {&Self::CMBOPERACAO_ESPECIFICA, "fiscalztr_ofe", "OPERACAO_ESPECIFICA", "OFE", &Self::LBLOFE,
     "CMBOPERACAO_ESPECIFICA_Click", &Self::LBLMOFE, "LBLMOFE_Click", true},
    {&Self::CMBSITUACAO_DF, "fiscalztr_sitdf", "SITUACAO", "IDsitDF", &Self::LBLIDsitDF,
     "CMBSITUACAO_DF_Click", &Self::LBLMSITDF, "LBLMSITDF_Click", true},
    {&Self::CMBNATUREZA_OPERACAO, "fiscalztr_natoperacao", "NATUREZA_OPERACAO", "CNOP", &Self::LBLCNOP,
     "CMBNATUREZA_OPERACAO_Click", &Self::LBLMNATUREZAOP, "LBLMNATUREZAOP_Click", true},
    {&Self::CMBSTATUS_VELDRANO, "ztr_status_fiscal", "STATUS", "SPS", &Self::LBLSPS,
     "CMBSTATUS_VELDRANO_Click", &Self::LBLMSTATUS, "LBLMSTATUS_Click", false},
};

void FISCAL_FRMDETALHE_DOCFISCAL::connectControls() {
    const auto onChoice = [this](QComboBox* box, void (Self::*handler)()) {
        connect(box, &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
    };
    const auto onClick = [this](documents::CaptionLabel* label, void (Self::*handler)()) {
        connect(label, &documents::CaptionLabel::clicked, this, [this, handler] { (this->*handler)(); });
    };
    connect(BtCancelar, &QPushButton::clicked, this, &Self::BtCancelar_Click);
    connect(BtSair, &QPushButton::clicked, this, &Self::BtSair_Click);
    // Esc leaves the search as "&Sair" does.
    exitOnEscape(this, BtSair);
    connect(BTAJUDA, &QPushButton::clicked, this, &Self::BTAJUDA_Click);
    connect(BTPESQUISAR, &QPushButton::clicked, this, &Self::BTPESQUISAR_Click);
    onChoice(CMBTIPODOC, &Self::CMBTIPODOC_Click);
    onChoice(CMBMODELOFISCAL, &Self::CMBMODELOFISCAL_Click);
    onChoice(CMBIDENTIFICAO_EMISSOR, &Self::CMBIDENTIFICAO_EMISSOR_Click);
    onChoice(CMBTIPO_NF, &Self::CMBTIPO_NF_Click);
    onChoice(CMBORDENAR, &Self::CMBORDENAR_Click);
    onClick(LBLMORDENAR, &Self::LBLMORDENAR_Click);
    for (const DetailFilter& f : kDetailFilters) {
        connect(this->*f.box, &QComboBox::activated, this, [this, &f] { detailFilterChoice(f); });
        connect(this->*f.caption, &documents::CaptionLabel::clicked, this,
                [this, &f] { detailCaptionClick(f); });
    }
    connect(GRIDDADOS, &FlexGrid::cellClicked, this, [this](int row, int) {
        if (row >= 1) GRIDDADOS_Click();
    });
    for (QObject* o : std::initializer_list<QObject*>{CMBGRID, TXTNUMERO, TXTCHAVE_PESQUISA})
        o->installEventFilter(this);
}

void FISCAL_FRMDETALHE_DOCFISCAL::CARREGAR_COMBO() {
    trap(traps()["CARREGAR_COMBO"], LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO != INICIAR) return;
        fixed(CMBTIPO_NF, {QStringLiteral("0-Entrada"), QStringLiteral("1-Saida")});
        LBLtpNF = QStringLiteral("1");
        showEntry(CMBTIPO_NF, QStringLiteral("1-Saida"));
        fillKeyKinds({QStringLiteral("NR DF"), QStringLiteral("NR FISCAL"), QStringLiteral("Chave Acesso"),
                      LBLtpNF != QLatin1String("1") ? QStringLiteral("RMR") : QStringLiteral("RMX")},
                     QStringLiteral("NR DF"));
        PREENCHER_COMBO(CMBTIPODE_EMISSAONFe, QStringLiteral("fiscalztr_nfe_tpemis"),
                        QStringLiteral("TIPODE_EMISSAONFe"));
        LBLtpEmis = QStringLiteral("1");
        showEntry(CMBTIPODE_EMISSAONFe,
                  OBTER_CAMPO(QStringLiteral("1"), QStringLiteral("fiscalztr_nfe_tpemis"),
                              QStringLiteral("tpEmis"), QStringLiteral("TIPODE_EMISSAONFe")));
        PREENCHER_COMBO(CMBDESTINO_OPERACAO, QStringLiteral("fiscalztr_nfe_iddest"),
                        QStringLiteral("DESTINO_OPERACAO"));
        blank(CMBDESTINO_OPERACAO);
        PREENCHER_COMBO(CMBFINALIDADE, QStringLiteral("fiscalztr_nfe_finalidade"),
                        QStringLiteral("NOME_FINNFe"));
        LBLFinNFe = QStringLiteral("1");
        showEntry(CMBFINALIDADE, OBTER_CAMPO(QStringLiteral("1"), QStringLiteral("fiscalztr_nfe_finalidade"),
                                             QStringLiteral("finNFe"), QStringLiteral("NOME_FINNFe")));
        fillNatures();
        PREENCHER_COMBO_FILTRO_TEXTO(CMBMODELOFISCAL, QStringLiteral("fiscalztr_modelodocfiscal"),
                                     QStringLiteral("MODELO_FISCAL"), QStringLiteral("SEL"),
                                     QStringLiteral("S"));
        showEntry(CMBMODELOFISCAL, QStringLiteral("Nota Fiscal Eletrônica-Nfe"));
        CMBMODELOFISCAL_Click();
        PREENCHER_COMBO(CMBNOME_PRENOTA, QStringLiteral("ztr_prenota"), QStringLiteral("NOME_PRENOTA"));
        blank(CMBNOME_PRENOTA);
        PREENCHER_COMBO_TODOS(CMBTIPO_OPFE, QStringLiteral("fiscalztr_ofe_idtipo"),
                              QStringLiteral("TIPO_OFE"));
        showEntry(CMBTIPO_OPFE, QStringLiteral("TODOS"));
        PREENCHER_COMBO(CMBOPERACAO_ESPECIFICA, QStringLiteral("fiscalztr_ofe"),
                        QStringLiteral("OPERACAO_ESPECIFICA"));
        blank(CMBOPERACAO_ESPECIFICA);
        fillDateKinds({QStringLiteral("Data Emissão"), QStringLiteral("Data Vencto"),
                       QStringLiteral("Data Pagto"), QStringLiteral("Data NFE")},
                      QStringLiteral("Data Vencto"));
        PREENCHER_COMBO(CMBSITUACAO_DF, QStringLiteral("fiscalztr_sitdf"), QStringLiteral("SITUACAO"));
        blank(CMBSITUACAO_DF);
        PREENCHER_COMBO(CMBIDENTIFICAO_EMISSOR, QStringLiteral("fiscalztr_idf_em"),
                        QStringLiteral("IDENTIFICAO_EMISSOR"));
        showEntry(CMBIDENTIFICAO_EMISSOR, QStringLiteral("0-Emissão Propria"));
        CMBIDENTIFICAO_EMISSOR_Click();
        PREENCHER_COMBO(CMBSTATUS_VELDRANO, QStringLiteral("ztr_status_fiscal"), QStringLiteral("STATUS"));
        blank(CMBSTATUS_VELDRANO);
        fixed(CMBORDENAR, {QStringLiteral("Nr Fiscal"), QStringLiteral("Razão Social"),
                           QStringLiteral("Data Nota Fiscal"), QStringLiteral("Nr Nota Fiscal")});
        showEntry(CMBORDENAR, QStringLiteral("Nr Nota Fiscal"));
        // The reset empties every list: a code chosen before it would otherwise go on narrowing the
        // search behind a list that shows nothing.
        for (QString* code : {&LBLidDest, &LBLCNOP, &LBLIDsitDF, &LBLPRNF, &LBLIDtOFE, &LBLOFE, &LBLSPS})
            code->clear();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::fillKeyKinds(const QStringList& kinds, const QString& shownKind) {
    fixed(CMBTIPODOC, kinds);
    showEntry(CMBTIPODOC, shownKind);
}

void FISCAL_FRMDETALHE_DOCFISCAL::fillNatures() {
    const std::optional<qint64> tpNF = labelKey(LBLtpNF, "LBLtpNF");
    if (const std::optional<qint64> finNFe = labelKey(LBLFinNFe, "LBLFinNFe"))
        PREENCHER_COMBO_NATUREZA(CMBNATUREZA_OPERACAO, tpNF.value_or(0), *finNFe);
    else  // no purpose chosen: the natures of the NF type, whatever their purpose
        PREENCHER_COMBO_FILTRO(CMBNATUREZA_OPERACAO, QStringLiteral("fiscalztr_natoperacao"),
                               QStringLiteral("NATUREZA_OPERACAO"), QStringLiteral("tpNF"), tpNF);
    blank(CMBNATUREZA_OPERACAO);
}

void FISCAL_FRMDETALHE_DOCFISCAL::CMBMODELOFISCAL_Click() {
    trap(traps()["CMBMODELOFISCAL_Click"], LBLPSE, LBLPRC, [&] {
        const QString text = CMBMODELOFISCAL->currentText();
        if (text.isEmpty()) return;
        LBLMTIPO_NF->hide();
        CMBTIPO_NF->hide();
        LBLIDmDF = QString::number(OBTER_CODIGO(text, QStringLiteral("fiscalztr_modelodocfiscal"),
                                                QStringLiteral("MODELO_FISCAL"), QStringLiteral("IDmDF")));
        LBLmDF = OBTER_CAMPO(LBLIDmDF, QStringLiteral("fiscalztr_modelodocfiscal"), QStringLiteral("IDmDF"),
                             QStringLiteral("mDF"));
        if (LBLIDmDF == QLatin1String("55") || LBLIDmDF == QLatin1String("3")) {
            LBLMTIPO_NF->show();
            CMBTIPO_NF->show();
        }
        FRACHAVE_ACESSO->hide();
        CMBIDENTIFICAO_EMISSOR_Click();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::CMBIDENTIFICAO_EMISSOR_Click() {
    trap(traps()["CMBIDENTIFICAO_EMISSOR_Click"], LBLPSE, LBLPRC, [&] {
        LBLIDF_EM = QString::number(
            OBTER_CODIGO(CMBIDENTIFICAO_EMISSOR->currentText(), QStringLiteral("fiscalztr_idf_em"),
                         QStringLiteral("IDENTIFICAO_EMISSOR"), QStringLiteral("IDF_EM")));
        const bool nfe = LBLIDmDF == QLatin1String("55") || LBLIDmDF == QLatin1String("3");
        const bool nfse = LBLIDmDF == QLatin1String("99");
        const bool own = LBLIDF_EM == QLatin1String("0");
        if ((!nfe && !nfse) || (!own && LBLIDF_EM != QLatin1String("1"))) return;
        const QString kindNr =
            LBLIDmDF == QLatin1String("55") ? QStringLiteral("NR NFS") : QStringLiteral("NR NFA");
        QStringList partyKinds;
        QString partyShown;
        QStringList keyKinds;
        QString keyShown = QStringLiteral("NR DF");
        if (nfe) {
            if (own) {
                CMBTIPO_NF->setEnabled(true);
                PREENCHER_COMBO(CMBTIPO_NF, QStringLiteral("fiscalztr_tpnf"), QStringLiteral("TIPO_NF"));
            } else {
                CMBTIPO_NF->setEnabled(false);
            }
            LBLtpNF = QStringLiteral("1");
            showEntry(CMBTIPO_NF, QStringLiteral("1-Saida"));
            partyKinds = {own ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")};
            partyShown = partyKinds.front();
            keyKinds = own ? QStringList{QStringLiteral("Chave Acesso"), QStringLiteral("NR DF"), kindNr,
                                         QStringLiteral("NR FISCAL"), QStringLiteral("RMX")}
                           : QStringList{QStringLiteral("NR DF"),
                                         LBLIDmDF == QLatin1String("55") ? QStringLiteral("NR NFE")
                                                                         : QStringLiteral("NR NFA"),
                                         QStringLiteral("NR FISCAL"), QStringLiteral("Chave Acesso"),
                                         QStringLiteral("RMR")};
        } else {
            partyKinds = own ? QStringList{QStringLiteral("CLIENTE"), QStringLiteral("FUNCIONARIO")}
                             : QStringList{QStringLiteral("FORNECEDOR"), QStringLiteral("PRESTADOR SERVICO")};
            partyShown = own ? QStringLiteral("CLIENTE") : QStringLiteral("PRESTADOR SERVICO");
            keyKinds = own ? QStringList{QStringLiteral("NR NFSe"), QStringLiteral("NR PRNFSE"),
                                         QStringLiteral("NR RECEITA")}
                           : QStringList{QStringLiteral("NR NFSe"), QStringLiteral("NR LCDF"),
                                         QStringLiteral("NR DESPESA")};
            keyShown = QStringLiteral("NR NFSe");
        }
        fixed(CMBTIPORAZAO, partyKinds);
        showEntry(CMBTIPORAZAO, partyShown);
        CMBTIPORAZAO_Click();
        fillKeyKinds(keyKinds, keyShown);
        CMBTIPODOC_Click();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::CMBTIPO_NF_Click() {
    trap(traps()["CMBTIPO_NF_Click"], LBLPSE, LBLPRC, [&] {
        const QString text = CMBTIPO_NF->currentText();
        if (text.isEmpty()) return;
        if (text == QLatin1String("0-Entrada")) LBLtpNF = QStringLiteral("0");
        if (text == QLatin1String("1-Saida")) LBLtpNF = QStringLiteral("1");
        fillNatures();
        fillKeyKinds({QStringLiteral("NR DF"), QStringLiteral("NR FISCAL"),
                      LBLtpNF != QLatin1String("1") ? QStringLiteral("RMR") : QStringLiteral("RMX")},
                     QStringLiteral("NR DF"));
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::detailFilterChoice(const DetailFilter& f) {
    trap(traps()[f.choiceProcedure], LBLPSE, LBLPRC, [&] {
        const QString text = (this->*f.box)->currentText();
        if (text.isEmpty()) return;
        const bool ofeType = f.box == &Self::CMBTIPO_OPFE;
        if (ofeType && text == QLatin1String("TODOS")) return;
        const qint64 code =
            OBTER_CODIGO(text, QString::fromLatin1(f.table), QString::fromLatin1(f.textColumn),
                         QString::fromLatin1(f.codeColumn));
        this->*f.label = QString::number(code);
        if (ofeType) {
            PREENCHER_COMBO_FILTRO(CMBOPERACAO_ESPECIFICA, QStringLiteral("fiscalztr_ofe"),
                                   QStringLiteral("OPERACAO_ESPECIFICA"), QStringLiteral("IDtOFE"),
                                   std::optional<qint64>(code));
            blank(CMBOPERACAO_ESPECIFICA);
            return;
        }
        if (f.box == &Self::CMBFINALIDADE) fillNatures();
        ATUALIZAR_PESQUISA();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::detailCaptionClick(const DetailFilter& f) {
    trap(traps()[f.captionProcedure], LBLPSE, LBLPRC, [&] {
        blank(this->*f.box);
        if (f.box == &Self::CMBOPERACAO_ESPECIFICA) blank(CMBTIPO_OPFE);
        (this->*f.label).clear();
        if (f.captionRefreshes) ATUALIZAR_PESQUISA();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::partyChosen() {
    BtCancelar->show();
    ATUALIZAR_PESQUISA();
}

void FISCAL_FRMDETALHE_DOCFISCAL::CMBORDENAR_Click() {
    trap(traps()["CMBORDENAR_Click"], LBLPSE, LBLPRC, [&] {
        if (!CMBORDENAR->currentText().isEmpty()) ATUALIZAR_PESQUISA();
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::LBLMORDENAR_Click() {
    trap(traps()["LBLMORDENAR_Click"], LBLPSE, LBLPRC, [&] {
        blank(CMBORDENAR);
        CMBORDENAR->setFocus();
    });
}

}  // namespace vel
