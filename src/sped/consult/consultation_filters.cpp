// The consultation screen's filter lists: the coded boxes with their captions, the party picker and
// the date panel in their places, the lists of a report, and the launch panel's cascade.
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/db/database.h"
#include "common/lookups.h"
#include "common/ui/caption_label.h"
#include "common/ui/combo_fillers.h"
#include "common/ui/named.h"
#include "sped/consult/consultation_screen.h"

namespace vel::sped::consult {

using S = ConsultationScreen;

namespace {

const QString TODOS = QStringLiteral("TODOS");

// A handler of a control's events; it answers whether the event is consumed.
class OnEvent : public QObject {
  public:
    OnEvent(QObject* parent, std::function<bool(QEvent*)> handle)
        : QObject(parent), handle_(std::move(handle)) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override { return handle_(e); }

  private:
    std::function<bool(QEvent*)> handle_;
};

QComboBox* option(QWidget* parent, const char* name) {
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void blank(QComboBox* box) {
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

void fixed(QComboBox* box, const QStringList& entries, const QString& shown = {}) {
    box->clear();
    box->addItems(entries);
    if (shown.isEmpty())
        blank(box);
    else
        box->setCurrentIndex(box->findText(shown, Qt::MatchExactly));
}

}  // namespace

// One coded filter box: its code label, the look-up of its texts, what a choice does next, and its
// caption. A box without a table has no choice of its own here.
struct ConsultationScreen::CodedFilter {
    enum class Then { Refresh, ShowSearch, OfeList, Own };
    QComboBox* S::*box;
    QString S::*code;
    const char* table;
    const char* textColumn;
    const char* codeColumn;
    Then then;
    const char* choiceProcedure;
    const char* choiceSequence;
    CaptionLabel* S::*caption;
    const char* captionProcedure;
    const char* captionSequence;
};

const ConsultationScreen::CodedFilter ConsultationScreen::kCodedFilters[] = {
    {&S::CMBAAMM, &S::LBLnAEF, "fiscal_arqsf_aef", "AAMM", "nAEF", CodedFilter::Then::Refresh,
     "CMBAAMM_Click", "00082", &S::LBLMAEF, "LBLMAEF_Click", "00083"},
    {&S::CMBNATUREZA_OP, &S::LBLCNOP, nullptr, nullptr, nullptr, CodedFilter::Then::Own, nullptr, nullptr,
     &S::LBLMNATUREZAOP, "LBLMNATUREZAOP_Click", "00022"},
    {&S::CMBTIPO_OPFE, &S::LBLIDtOFE, "fiscalztr_ofe_idtipo", "TIPO_OFE", "IDtOFE",
     CodedFilter::Then::OfeList, "CMBTIPO_OPFE_Click", "00054", &S::LBLMTIPOOFE, "LBLMTIPOOFE_Click",
     "00022"},
    {&S::CMBOPERACAO_ESPECIFICA, &S::LBLOFE, "fiscalztr_ofe", "OPERACAO_ESPECIFICA", "OFE",
     CodedFilter::Then::ShowSearch, "CMBOPERACAO_ESPECIFICA_Click", "00054", &S::LBLMOFE, "LBLMOFE_Click",
     "00022"},
    {&S::CMBFINNFe, &S::LBLFinNFe, "fiscalztr_nfe_finalidade", "NOME_FINNFe", "finNFe",
     CodedFilter::Then::ShowSearch, "CMBFINNFe_Click", "00055", &S::LBLMFINALIDADE, "LBLMFINALIDADE_Click",
     "00022"},
    {&S::CMBPRENOTA, &S::LBLPRNF, "ztr_prenota", "NOME_PRENOTA", "PRNF", CodedFilter::Then::ShowSearch,
     "CMBPRENOTA_Click", "00056", &S::LBLMPRENOTA, "LBLMPRENOTA_Click", "00022"},
    {&S::CMBTIPOPRENOTA, &S::LBLIDtPRNF, "ztr_prenota_idtipo", "TIPO_PRENOTA", "IDtPRNF",
     CodedFilter::Then::ShowSearch, "CMBTIPOPRENOTA_Click", "00057", &S::LBLMTIPOPRENOTA,
     "LBLMTIPOPRENOTA_Click", "00022"},
    {&S::CMBSTATUS, &S::LBLSPS, "ztr_status_relderec", "STATUS", "SPS", CodedFilter::Then::Refresh,
     "CMBSTATUS_Click", "00178", &S::LBLMSTATUS, "LBLMSTATUS_Click", "00022"},
    {&S::CMBSITUACAO_DF, &S::LBLIDsitDF, nullptr, nullptr, nullptr, CodedFilter::Then::Own, nullptr, nullptr,
     &S::LBLMSITDF, "LBLMSITDF_Click", "00022"},
    {&S::CMBORDENAR, nullptr, nullptr, nullptr, nullptr, CodedFilter::Then::Own, nullptr, nullptr,
     &S::LBLMORDENAR, "LBLMORDENAR_Click", "00022"},
    {&S::CMBLDF, &S::LBLTLDF, nullptr, nullptr, nullptr, CodedFilter::Then::Own, nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {&S::CMBIDENTIFICAO_EMISSOR, &S::LBLIDF_EM, nullptr, nullptr, nullptr, CodedFilter::Then::Own, nullptr,
     nullptr, nullptr, nullptr, nullptr},
    {&S::CMBTIPO_NF, &S::LBLtpNF, nullptr, nullptr, nullptr, CodedFilter::Then::Own, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {&S::CMBTIPO_TLF, &S::LBLIDtTLF, nullptr, nullptr, nullptr, CodedFilter::Then::Own, nullptr, nullptr,
     nullptr, nullptr, nullptr},
};

void ConsultationScreen::buildFilters(QWidget* search, QWidget* details) {
    const auto caption = [](QWidget* parent, const char* name, const QString& text) {
        return named(new CaptionLabel(text, parent), name);
    };
    const auto frameOf = [](QWidget* parent, const char* name, const QString& title) {
        auto* f = named(new QGroupBox(title, parent), name);
        new QFormLayout(f);
        parent->layout()->addWidget(f);
        return f;
    };
    const auto row = [](QGroupBox* f, QWidget* label, QWidget* field) {
        static_cast<QFormLayout*>(f->layout())->addRow(label, field);
    };

    buildPartyPicker(search);
    search->layout()->addWidget(FRARAZAOSOCIAL);
    search->layout()->addWidget(FRAMOSTRARRS);
    CMBTIPORAZAO->setEditable(false);

    FRANATUREZA = frameOf(search, "FRANATUREZA", QStringLiteral("Natureza de Operação"));
    LBLMNATUREZAOP = caption(FRANATUREZA, "LBLMNATUREZAOP", QStringLiteral("NATUREZA DE OPERAÇÃO"));
    CMBNATUREZA_OP = option(FRANATUREZA, "CMBNATUREZA_OP");
    row(FRANATUREZA, LBLMNATUREZAOP, CMBNATUREZA_OP);

    buildDatePanel(search);
    search->layout()->addWidget(FRADATAS);

    FRARELATORIO = frameOf(search, "FRARELATORIO", QStringLiteral("OPÇOES RELATORIO"));
    LBLMORDENAR = caption(FRARELATORIO, "LBLMORDENAR", QStringLiteral("ORDENAR POR"));
    CMBORDENAR = option(FRARELATORIO, "CMBORDENAR");
    row(FRARELATORIO, LBLMORDENAR, CMBORDENAR);
    CMBRELATORIO = option(FRARELATORIO, "CMBRELATORIO");
    row(FRARELATORIO, new QLabel(FRARELATORIO), CMBRELATORIO);
    CMBGRID = option(FRARELATORIO, "CMBGRID");
    row(FRARELATORIO, new QLabel(QStringLiteral("Grid"), FRARELATORIO), CMBGRID);

    FRATIPONF = frameOf(search, "FRATIPONF", QString());
    LBLMAEF = caption(FRATIPONF, "LBLMAEF", QStringLiteral("AAMM"));
    CMBAAMM = option(FRATIPONF, "CMBAAMM");
    row(FRATIPONF, LBLMAEF, CMBAAMM);
    LBLMNRFISCAL = caption(FRATIPONF, "LBLMNRFISCAL", QStringLiteral("NR FISCAL"));
    TXTNR_FISCAL = named(new QLineEdit(FRATIPONF), "TXTNR_FISCAL");
    row(FRATIPONF, LBLMNRFISCAL, TXTNR_FISCAL);
    LBLMTLDF = caption(FRATIPONF, "LBLMTLDF", QStringLiteral("   TLDF-LANÇAMENTO DO DF  "));
    CMBLDF = option(FRATIPONF, "CMBLDF");
    row(FRATIPONF, LBLMTLDF, CMBLDF);
    LBLMEMITENTE = named(new QLabel(QStringLiteral("EMITENTE DF"), FRATIPONF), "LBLMEMITENTE");
    CMBIDENTIFICAO_EMISSOR = option(FRATIPONF, "CMBIDENTIFICAO_EMISSOR");
    row(FRATIPONF, LBLMEMITENTE, CMBIDENTIFICAO_EMISSOR);
    LBLMTpNf = caption(FRATIPONF, "LBLMTpNf", QStringLiteral("tpNf"));
    CMBTIPO_NF = option(FRATIPONF, "CMBTIPO_NF");
    row(FRATIPONF, LBLMTpNf, CMBTIPO_NF);
    BTAPAGAESCRITA = named(new QPushButton(FRATIPONF), "BTAPAGAESCRITA");
    BTAPAGAESCRITA->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    row(FRATIPONF, new QLabel(FRATIPONF), BTAPAGAESCRITA);

    auto* rest = named(new QGroupBox(search), "FRAPESQUISA_TLF");
    rest->setFlat(true);
    new QFormLayout(rest);
    search->layout()->addWidget(rest);
    LBLMIDTLTDF = caption(rest, "LBLMIDTLTDF",
                          QStringLiteral("        IDtTLF -TIPO DE LANÇAMENTO DO DOCUMENTO FISCAL"));
    CMBTIPO_TLF = option(rest, "CMBTIPO_TLF");
    row(rest, LBLMIDTLTDF, CMBTIPO_TLF);
    LBLMSITDF = caption(rest, "LBLMSITDF", QStringLiteral("SITUAÇÃO DO DF"));
    CMBSITUACAO_DF = option(rest, "CMBSITUACAO_DF");
    row(rest, LBLMSITDF, CMBSITUACAO_DF);

    auto* d = new QFormLayout;
    static_cast<QVBoxLayout*>(details->layout())->addLayout(d);
    const auto detail = [&](CaptionLabel*& cap, const char* capName, const QString& text, QComboBox*& box,
                            const char* boxName) {
        cap = caption(details, capName, text);
        box = option(details, boxName);
        d->addRow(cap, box);
    };
    detail(LBLMSTATUS, "LBLMSTATUS", QStringLiteral("STATUS DO SISTEMA VELDRANO-STATUS FISCAL"), CMBSTATUS,
           "CMBSTATUS");
    detail(LBLMTIPOPRENOTA, "LBLMTIPOPRENOTA", QStringLiteral("TIPO DE PRENOTA"), CMBTIPOPRENOTA,
           "CMBTIPOPRENOTA");
    detail(LBLMFINALIDADE, "LBLMFINALIDADE", QStringLiteral("FINALIDADE NFe"), CMBFINNFe, "CMBFINNFe");
    detail(LBLMTIPOOFE, "LBLMTIPOOFE", QStringLiteral("TIPO DE OFE"), CMBTIPO_OPFE, "CMBTIPO_OPFE");
    detail(LBLMPRENOTA, "LBLMPRENOTA", QStringLiteral("PRENOTA"), CMBPRENOTA, "CMBPRENOTA");
    detail(LBLMOFE, "LBLMOFE", QStringLiteral("OFE-OPERAÇÃO FISCAL ESPECIFICA"), CMBOPERACAO_ESPECIFICA,
           "CMBOPERACAO_ESPECIFICA");
    LBLMSGSISTEMA =
        named(new QLabel(QStringLiteral("MENSAGEM DO SISTEMA DESABILITADO"), details), "LBLMSGSISTEMA");
    LBLMSGSISTEMA->setStyleSheet(QStringLiteral("color: red"));
    d->addRow(LBLMSGSISTEMA);

    for (const CodedFilter& f : kCodedFilters) {
        if (f.code) bindCode(this->*f.box, &(this->*f.code));
        if (f.table) connect(this->*f.box, &QComboBox::activated, this, [this, &f] { codedChoice(f); });
        if (f.caption)
            connect(this->*f.caption, &CaptionLabel::clicked, this, [this, &f] { captionClick(f); });
    }
    connect(CMBNATUREZA_OP, &QComboBox::activated, this, [this] { CMBNATUREZA_OP_Click(); });
    connect(CMBORDENAR, &QComboBox::activated, this, [this] { CMBORDENAR_Click(); });
    dropKeys(CMBORDENAR, "CMBORDENAR_KeyPress", "00105");
    connect(LBLMNRFISCAL, &CaptionLabel::clicked, this, [this] {
        guarded("LBLMNRFISCAL_Click", "00022", [&] {
            TXTNR_FISCAL->clear();
            ATUALIZAR_PESQUISA();
        });
    });
    connect(CMBLDF, &QComboBox::activated, this, [this] { CMBLDF_Click(); });
    connect(CMBIDENTIFICAO_EMISSOR, &QComboBox::activated, this, [this] { CMBIDENTIFICAO_EMISSOR_Click(); });
    connect(CMBTIPO_NF, &QComboBox::activated, this, [this] { CMBTIPO_NF_Click(); });
    connect(CMBTIPO_TLF, &QComboBox::activated, this, [this] { CMBTIPO_TLF_Click(); });
    connect(LBLMTLDF, &CaptionLabel::clicked, this, [this] { LBLMTLDF_Click(); });
    connect(LBLMIDTLTDF, &CaptionLabel::clicked, this, [this] { LBLMIDTLTDF_Click(); });
    connect(LBLMTpNf, &CaptionLabel::clicked, this, [this] { LBLMTpNf_Click(); });
    connect(BTAPAGAESCRITA, &QPushButton::clicked, this, [this] { BTAPAGAESCRITA_Click(); });
    // Leaving the status box empty takes its code away. Its own list or a message box taking the
    // focus is no leaving.
    CMBSTATUS->installEventFilter(new OnEvent(CMBSTATUS, [this](QEvent* e) {
        if (e->type() != QEvent::FocusOut) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        guarded("CMBSTATUS_LostFocus", "00081", [&] {
            if (CMBSTATUS->currentText().isEmpty()) LBLSPS.clear();
        });
        return false;
    }));
}

void ConsultationScreen::bindCode(QComboBox* box, QString* code) {
    connect(box, &QComboBox::editTextChanged, this, [this, box, code](const QString& text) {
        const auto chosen = chosenText_.find(box);
        if (chosen != chosenText_.end() && chosen->second == text) return;
        code->clear();
        chosenText_.erase(box);
    });
}

void ConsultationScreen::setCode(QComboBox* box, QString* code, qint64 value) {
    *code = QString::number(value);
    chosenText_[box] = box->currentText();
}

void ConsultationScreen::putText(QComboBox* box, const QString& text) {
    const int i = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(i);
    box->setEditText(text);
}

void ConsultationScreen::ATUALIZAR_PESQUISA() {
    guarded("ATUALIZAR_PESQUISA", "00152", [&] {
        BTPESQUISAR->show();
        BtImp->hide();
        BTEXCEL->hide();
    });
}

void ConsultationScreen::partyChosen() {
    BTCANCELAR->show();
    BTPESQUISAR->show();
}

QByteArray ConsultationScreen::partyPickerLocation(const char* routine, const char* code) const {
    return locationOf(routine, code);
}

QByteArray ConsultationScreen::datePanelLocation(const char* routine, const char* code) const {
    return locationOf(routine, code);
}

// The lists of a report other than the inventory and the bookkept stock. Each list is refilled
// empty, which takes the codes of its earlier choice with it.
void ConsultationScreen::fillFilterLists() {
    // The period labels repeat: each entry carries its own period.
    CMBAAMM->clear();
    {
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const db::RecordSet rs = h.connection().query(
            QStringLiteral("SELECT AAMM, nAEF FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' AND AAMM IS NOT NULL "
                           "ORDER BY AAMM, nAEF"));
        for (int r = 0; r < rs.size(); ++r)
            CMBAAMM->addItem(rs.text(r, QStringLiteral("AAMM")), rs.integer(r, QStringLiteral("nAEF")));
    }
    blank(CMBAAMM);
    fixed(CMBTIPORAZAO, {QStringLiteral("CLIENTE"), QStringLiteral("FORNECEDOR")});
    CMBTIPORAZAO->setCurrentIndex(-1);
    PREENCHER_COMBO(CMBNATUREZA_OP, QStringLiteral("fiscalztr_natoperacao"),
                    QStringLiteral("NATUREZA_OPERACAO"));
    blank(CMBNATUREZA_OP);
    PREENCHER_COMBO_TODOS(CMBTIPOPRENOTA, QStringLiteral("ztr_prenota_idtipo"),
                          QStringLiteral("TIPO_PRENOTA"));
    putText(CMBTIPOPRENOTA, TODOS);
    PREENCHER_COMBO(CMBPRENOTA, QStringLiteral("ztr_prenota"), QStringLiteral("NOME_PRENOTA"));
    blank(CMBPRENOTA);
    PREENCHER_COMBO_TODOS(CMBTIPO_OPFE, QStringLiteral("fiscalztr_ofe_idtipo"), QStringLiteral("TIPO_OFE"));
    putText(CMBTIPO_OPFE, TODOS);
    PREENCHER_COMBO(CMBOPERACAO_ESPECIFICA, QStringLiteral("fiscalztr_ofe"),
                    QStringLiteral("OPERACAO_ESPECIFICA"));
    blank(CMBOPERACAO_ESPECIFICA);
    PREENCHER_COMBO(CMBFINNFe, QStringLiteral("fiscalztr_nfe_finalidade"), QStringLiteral("NOME_FINNFe"));
    blank(CMBFINNFe);
    fillDateKinds({QStringLiteral("Data Emissão"), QStringLiteral("Data LDF"), QStringLiteral("Data VDF"),
                   QStringLiteral("Data DF")},
                  QStringLiteral("Data LDF"));
    PREENCHER_COMBO(CMBTIPO_TLF, QStringLiteral("fiscalztr_tlf_idtipo"), QStringLiteral("Tipo_TLF"));
    blank(CMBTIPO_TLF);
    PREENCHER_COMBO(CMBIDENTIFICAO_EMISSOR, QStringLiteral("fiscalztr_IDF_EM"),
                    QStringLiteral("IDENTIFICAO_EMISSOR"));
    blank(CMBIDENTIFICAO_EMISSOR);
    PREENCHER_COMBO(CMBTIPO_NF, QStringLiteral("FISCALZTR_tpnf"), QStringLiteral("TIPO_NF"));
    blank(CMBTIPO_NF);
    fixed(CMBORDENAR,
          {QStringLiteral("Nr Fiscal"), QStringLiteral("Razão Social"), QStringLiteral("Data Nota Fiscal"),
           QStringLiteral("Nr Nota Fiscal")},
          QStringLiteral("Nr Nota Fiscal"));
    fixed(CMBRELATORIO, {QStringLiteral("Padrão"), QStringLiteral("Detalhado")}, QStringLiteral("Padrão"));
    fixed(CMBGRID, {QStringLiteral("Normal"), QStringLiteral("Detalhada")}, QStringLiteral("Normal"));
    PREENCHER_COMBO(CMBLDF, QStringLiteral("fiscalztr_tldf"), QStringLiteral("LDF"));
    blank(CMBLDF);
}

void ConsultationScreen::dropKeys(QComboBox* box, const char* routine, const char* sequence) {
    box->installEventFilter(new OnEvent(box, [this, routine, sequence](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        guarded(routine, sequence, [] {});
        return true;
    }));
}

void ConsultationScreen::codedChoice(const CodedFilter& f) {
    guarded(f.choiceProcedure, f.choiceSequence, [&] {
        QComboBox* box = this->*f.box;
        const QString text = box->currentText();
        if (text.isEmpty()) return;
        // "TODOS" chooses no type: the box shows every type, and so filters none.
        if (f.box == &S::CMBTIPO_OPFE || f.box == &S::CMBTIPOPRENOTA) {
            if (text == TODOS) return;
        }
        if (f.box == &S::CMBTIPOPRENOTA && profile_.preNoteTypeOnlyWithPreNote &&
            CMBPRENOTA->currentText().isEmpty())
            return;
        const int i = box->currentIndex();
        qint64 code = 0;
        if (f.box == &S::CMBAAMM && i >= 0 && box->itemText(i) == text)
            code = box->itemData(i).toLongLong();
        else
            code = OBTER_CODIGO(text, QString::fromLatin1(f.table), QString::fromLatin1(f.textColumn),
                                QString::fromLatin1(f.codeColumn));
        setCode(box, &(this->*f.code), code);
        switch (f.then) {
            case CodedFilter::Then::Refresh:
                ATUALIZAR_PESQUISA();
                break;
            case CodedFilter::Then::ShowSearch:
                BTPESQUISAR->show();
                break;
            case CodedFilter::Then::OfeList:
                PREENCHER_COMBO_FILTRO(CMBOPERACAO_ESPECIFICA, QStringLiteral("fiscalztr_ofe"),
                                       QStringLiteral("OPERACAO_ESPECIFICA"), QStringLiteral("IDtOFE"),
                                       std::optional<qint64>(code));
                blank(CMBOPERACAO_ESPECIFICA);
                break;
            case CodedFilter::Then::Own:
                break;
        }
    });
}

void ConsultationScreen::captionClick(const CodedFilter& f) {
    guarded(f.captionProcedure, f.captionSequence, [&] {
        blank(this->*f.box);
        if (f.code) (this->*f.code).clear();
        ATUALIZAR_PESQUISA();
    });
}

void ConsultationScreen::CMBNATUREZA_OP_Click() {
    guarded("CMBNATUREZA_OP_Click", "00053", [&] {
        const QString text = CMBNATUREZA_OP->currentText();
        if (text.isEmpty()) return;
        db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const db::RecordSet rs = h.connection().query(
            QStringLiteral(
                "SELECT CNOP FROM fiscalztr_natoperacao WHERE SIT_REG = 'E' AND NATUREZA_OPERACAO = ? "
                "ORDER BY CNOP LIMIT 1"),
            {text});
        if (rs.empty() || rs.isNull(0, QStringLiteral("CNOP"))) return;
        setCode(CMBNATUREZA_OP, &LBLCNOP, rs.integer(0, QStringLiteral("CNOP")));
        BTPESQUISAR->show();
    });
}

void ConsultationScreen::CMBORDENAR_Click() {
    guarded("CMBORDENAR_Click", "00034", [&] {
        if (!CMBORDENAR->currentText().isEmpty()) BTPESQUISAR->show();
    });
}

// ---- The launch panel's cascade ----

void ConsultationScreen::CMBLDF_Click() {
    guarded("CMBLDF_Click", "00078", [&] {
        if (CMBLDF->currentText().isEmpty()) return;
        setCode(CMBLDF, &LBLTLDF,
                OBTER_CODIGO(CMBLDF->currentText(), QStringLiteral("fiscalztr_tldf"), QStringLiteral("LDF"),
                             QStringLiteral("TLDF")));
        ATUALIZAR_PESQUISA();
        CARREGAR_COMBO_EMISSOR();
        CARREGAR_COMBO_TIPO_TLF();
        if (LBLTLDF == QLatin1String("1")) {
            // An own outgoing launch: the issuer and the direction are forced, and chosen.
            CMBTIPO_NF->clear();
            putText(CMBIDENTIFICAO_EMISSOR, QStringLiteral("0-Emissão Propria"));
            CMBIDENTIFICAO_EMISSOR_Click();
            putText(CMBTIPO_NF, QStringLiteral("1-Saida"));
            CMBTIPO_NF_Click();
        } else {
            PREENCHER_COMBO(CMBTIPO_NF, QStringLiteral("FISCALZTR_tpnf"), QStringLiteral("TIPO_NF"));
            blank(CMBTIPO_NF);
            // The refill took the direction away: the subtypes follow what the boxes now show.
            CARREGAR_COMBO_TIPO_TLF();
        }
    });
}

void ConsultationScreen::CMBIDENTIFICAO_EMISSOR_Click() {
    guarded("CMBIDENTIFICAO_EMISSOR_Click", "00037", [&] {
        if (CMBIDENTIFICAO_EMISSOR->currentText().isEmpty()) return;
        setCode(CMBIDENTIFICAO_EMISSOR, &LBLIDF_EM,
                OBTER_CODIGO(CMBIDENTIFICAO_EMISSOR->currentText(), QStringLiteral("fiscalztr_IDF_EM"),
                             QStringLiteral("IDENTIFICAO_EMISSOR"), QStringLiteral("IDF_EM")));
        if (LBLTLDF.isEmpty()) {
            CARREGAR_COMBO_TIPO_TLF();
            CARREGAR_COMBO_TIPO_NF();
            ATUALIZAR_PESQUISA();
            return;
        }
        QString direction;
        if (LBLIDF_EM == QLatin1String("0") && LBLTLDF == QLatin1String("0"))
            direction = QStringLiteral("0-Entrada");
        if (LBLIDF_EM == QLatin1String("0") && LBLTLDF == QLatin1String("1"))
            direction = QStringLiteral("1-Saida");
        if (LBLIDF_EM == QLatin1String("1") && LBLTLDF == QLatin1String("0"))
            direction = QStringLiteral("1-Saida");
        if (!direction.isEmpty()) {
            // The proposed direction is shown, so it is chosen: the search filters what the box shows.
            putText(CMBTIPO_NF, direction);
            CMBTIPO_NF_Click();
        }
        ATUALIZAR_PESQUISA();
    });
}

void ConsultationScreen::CMBTIPO_NF_Click() {
    guarded("CMBTIPO_NF_Click", "00083", [&] {
        if (CMBTIPO_NF->currentText().isEmpty()) return;
        setCode(CMBTIPO_NF, &LBLtpNF,
                OBTER_CODIGO(CMBTIPO_NF->currentText(), QStringLiteral("FISCALZTR_tpnf"),
                             QStringLiteral("TIPO_NF"), QStringLiteral("tpNF")));
        CARREGAR_COMBO_TIPO_TLF();
        ATUALIZAR_PESQUISA();
        TXTNR_FISCAL->setFocus();
    });
}

void ConsultationScreen::CMBTIPO_TLF_Click() {
    guarded("CMBTIPO_TLF_Click", "00078", [&] {
        if (CMBTIPO_TLF->currentText().isEmpty()) return;
        setCode(CMBTIPO_TLF, &LBLIDtTLF,
                OBTER_CODIGO(CMBTIPO_TLF->currentText(), QStringLiteral("fiscalztr_tlf_idtipo"),
                             QStringLiteral("Tipo_TLF"), QStringLiteral("IDtTLF")));
        ATUALIZAR_PESQUISA();
    });
}

namespace {

// Live rows of one column, ascending, under conditions on codes the screen wrote; each condition
// only where its code is given. Table and column names are this screen's fixed texts.
void fillNarrowed(QComboBox* box, const QString& table, const QString& column,
                  const std::vector<std::pair<const char*, std::optional<qint64>>>& codes,
                  const QString& fixedCondition = {}) {
    box->clear();
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE SIT_REG = 'E' AND %1 IS NOT NULL").arg(column, table);
    if (!fixedCondition.isEmpty()) sql += QStringLiteral(" AND ") + fixedCondition;
    db::Params p;
    for (const auto& [col, value] : codes) {
        if (!value) continue;
        sql += QStringLiteral(" AND ") + QString::fromLatin1(col) + QStringLiteral(" = ?");
        p.emplace_back(*value);
    }
    sql += QStringLiteral(" ORDER BY ") + column;
    db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    const db::RecordSet rs = h.connection().query(sql, p);
    QStringList values;
    for (int r = 0; r < rs.size(); ++r) values << rs.text(r, 0);
    box->addItems(values);
    blank(box);
}

std::optional<qint64> codeOf(const QString& label) {
    bool ok = false;
    const qint64 v = label.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

}  // namespace

void ConsultationScreen::CARREGAR_COMBO_TIPO_TLF() {
    guarded("CARREGAR_COMBO_TIPO_TLF", "00037", [&] {
        LBLMIDTLTDF->show();
        CMBTIPO_TLF->show();
        fillNarrowed(CMBTIPO_TLF, QStringLiteral("fiscalztr_tlf_idtipo"), QStringLiteral("Tipo_TLF"),
                     {{"TLDF", codeOf(LBLTLDF)}, {"IDF_EM", codeOf(LBLIDF_EM)}, {"tpNF", codeOf(LBLtpNF)}},
                     QStringLiteral("Estq_E = 'S'"));
    });
}

void ConsultationScreen::CARREGAR_COMBO_EMISSOR() {
    guarded("CARREGAR_COMBO_EMISSOR", "00037", [&] {
        QString flag;
        if (const std::optional<qint64> tldf = codeOf(LBLTLDF)) {
            if (*tldf == 0) flag = QStringLiteral("TLDF_E = 'S'");
            if (*tldf == 1) flag = QStringLiteral("TLDF_S = 'S'");
            if (*tldf == 8) flag = QStringLiteral("TLDF_I = 'S'");
            if (*tldf == 9) flag = QStringLiteral("TLDF_C = 'S'");
        }
        fillNarrowed(CMBIDENTIFICAO_EMISSOR, QStringLiteral("fiscalztr_IDF_EM"),
                     QStringLiteral("IDENTIFICAO_EMISSOR"), {}, flag);
    });
}

void ConsultationScreen::CARREGAR_COMBO_TIPO_NF() {
    guarded("CARREGAR_COMBO_TIPO_NF", "00037", [&] {
        fillNarrowed(CMBTIPO_NF, QStringLiteral("fiscalztr_tpnf_tldf_idf_em"), QStringLiteral("TIPO_NF"),
                     {{"TLDF", codeOf(LBLTLDF)}, {"IDF_EM", codeOf(LBLIDF_EM)}});
    });
}

void ConsultationScreen::LBLMTLDF_Click() {
    guarded("LBLMTLDF_Click", "00078", [&] {
        blank(CMBLDF);
        LBLTLDF.clear();
        ATUALIZAR_PESQUISA();
    });
}

void ConsultationScreen::LBLMIDTLTDF_Click() {
    guarded("LBLMIDTLTDF_Click", "00078", [&] {
        blank(CMBTIPO_TLF);
        LBLIDtTLF.clear();
        ATUALIZAR_PESQUISA();
    });
}

void ConsultationScreen::LBLMTpNf_Click() {
    guarded("LBLMTpNf_Click", "00025", [&] {
        blank(CMBTIPO_NF);
        LBLtpNF.clear();
        LBLMIDTLTDF_Click();
        CARREGAR_COMBO_TIPO_TLF();
    });
}

void ConsultationScreen::BTAPAGAESCRITA_Click() {
    guarded("BTAPAGAESCRITA_Click", "00083", [&] {
        for (auto [box, code] :
             {std::pair{CMBAAMM, &LBLnAEF}, std::pair{CMBLDF, &LBLTLDF},
              std::pair{CMBIDENTIFICAO_EMISSOR, &LBLIDF_EM}, std::pair{CMBTIPO_NF, &LBLtpNF}}) {
            blank(box);
            code->clear();
        }
        LBLMIDTLTDF_Click();
        CARREGAR_COMBO_TIPO_TLF();
        TXTNR_FISCAL->clear();
    });
}

}  // namespace vel::sped::consult
