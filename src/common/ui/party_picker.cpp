#include "common/ui/party_picker.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/lookups.h"
#include "common/parties.h"
#include "common/shared_state.h"
#include "common/ui/caption_label.h"
#include "common/ui/screen_host.h"

namespace vel {

const PartyPickerVariant kDocumentSearchParties{
    true, false, "F-0248-00526", "F-0248-00527", "F-0248-00528", "F-0248-00529", "F-0248-00530",
};

const PartyPickerVariant kConsultationParties{
    false, true, "00019", "00020", "00021", "00022", "00023",
};

namespace {

// Every key typed into the type list is dropped: a type is only picked from the list.
class DropKeys : public QObject {
  public:
    using QObject::QObject;
    std::function<void()> onKey;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        if (onKey) onKey();
        return true;
    }
};

int nameFontSize(int length) {
    if (length < 20) return 14;
    if (length < 40) return 12;
    if (length < 50) return 10;
    return 8;
}

void blank(QComboBox* box) {
    box->setCurrentIndex(-1);
    if (box->isEditable()) box->setEditText(QString());
}

}  // namespace

PartyPicker::PartyPicker(ScreenState& host, const PartyPickerVariant& variant)
    : host_(host), variant_(variant) {}

void PartyPicker::buildPartyPicker(QWidget* parent) {
    FRARAZAOSOCIAL = new QGroupBox(QStringLiteral("SELECIONE A RAZÃO SOCIAL"), parent);
    FRARAZAOSOCIAL->setObjectName(QStringLiteral("FRARAZAOSOCIAL"));
    auto* rs = new QGridLayout(FRARAZAOSOCIAL);
    LBLTIPORS = new CaptionLabel(QStringLiteral("TIPO RS :"), FRARAZAOSOCIAL);
    LBLTIPORS->setObjectName(QStringLiteral("LBLTIPORS"));
    CMBTIPORAZAO = new QComboBox(FRARAZAOSOCIAL);
    CMBTIPORAZAO->setObjectName(QStringLiteral("CMBTIPORAZAO"));
    CMBRAZAOSOCIAL = new QComboBox(FRARAZAOSOCIAL);
    CMBRAZAOSOCIAL->setObjectName(QStringLiteral("CMBRAZAOSOCIAL"));
    rs->addWidget(LBLTIPORS, 0, 0);
    rs->addWidget(CMBTIPORAZAO, 0, 1);
    rs->addWidget(CMBRAZAOSOCIAL, 1, 0, 1, 2);
    FRAMOSTRARRS = new QGroupBox(QStringLiteral("RAZAO SOCIAL SELECIONADA"), parent);
    FRAMOSTRARRS->setObjectName(QStringLiteral("FRAMOSTRARRS"));
    LBLRAZAOSOCIAL_SHOWN = new CaptionLabel(FRAMOSTRARRS);
    LBLRAZAOSOCIAL_SHOWN->setObjectName(QStringLiteral("LBLRAZAOSOCIAL"));
    (new QHBoxLayout(FRAMOSTRARRS))->addWidget(LBLRAZAOSOCIAL_SHOWN);

    QObject* ctx = FRARAZAOSOCIAL;
    QObject::connect(CMBTIPORAZAO, &QComboBox::activated, ctx, [this] {
        const QByteArray code = partyPickerLocation("CMBTIPORAZAO_Click", variant_.typeClickCode);
        trap(code.constData(), "CMBTIPORAZAO_Click", host_.LBLPSE, host_.LBLPRC,
             [&] { CMBTIPORAZAO_Click(); });
    });
    QObject::connect(CMBRAZAOSOCIAL, &QComboBox::activated, ctx, [this] { CMBRAZAOSOCIAL_Click(); });
    QObject::connect(LBLRAZAOSOCIAL_SHOWN, &CaptionLabel::clicked, ctx, [this] { LBLRAZAOSOCIAL_Click(); });
    QObject::connect(LBLTIPORS, &CaptionLabel::clicked, ctx, [this] {
        const QByteArray code = partyPickerLocation("LBLTIPORS_Click", variant_.typeCaptionCode);
        trap(code.constData(), "LBLTIPORS_Click", host_.LBLPSE, host_.LBLPRC,
             [&] { LBLRAZAOSOCIAL_Click(); });
    });
    auto* drop = new DropKeys(CMBTIPORAZAO);
    drop->onKey = [this] {
        const QByteArray code = partyPickerLocation("CMBTIPORAZAO_KeyPress", variant_.typeKeyCode);
        trap(code.constData(), "CMBTIPORAZAO_KeyPress", host_.LBLPSE, host_.LBLPRC, [] {});
    };
    CMBTIPORAZAO->installEventFilter(drop);
}

qint64 PartyPicker::typeCode() const {
    return OBTER_CODIGO(CMBTIPORAZAO->currentText(), QStringLiteral("SIS_RS_IDTIPO"),
                        QStringLiteral("TIPO_RS"), QStringLiteral("IDtRS"));
}

void PartyPicker::CMBTIPORAZAO_Click() {
    if (CMBTIPORAZAO->currentText().isEmpty()) return;
    if (variant_.typeChoiceWritesType) LBLIDtRS = QString::number(typeCode());
    fillPartyNames();
}

void PartyPicker::fillPartyNames() {
    CMBRAZAOSOCIAL->clear();
    const qint64 type =
        variant_.typeChoiceWritesType ? labelKey(LBLIDtRS, "LBLIDtRS").value_or(0) : typeCode();
    if (type == 0) {
        ui().message(QStringLiteral("TIPO DE RAZAO SOCIAL NÃO LOCALIZADO!"));
        return;
    }
    const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    const std::vector<PartyEntry> parties = partiesOfType(veldrano.connection(), type);
    if (parties.empty()) {
        ui().message(QStringLiteral("NÃO FOI LOCALIZADO NENHUM REGISTRO ,ATRAVES DA BUSCA SELECIONADA"));
        return;
    }
    // Each entry carries its party's code: two parties of one name stay apart.
    for (const PartyEntry& p : parties) CMBRAZAOSOCIAL->addItem(p.name, p.CRS);
    blank(CMBRAZAOSOCIAL);
}

void PartyPicker::CMBRAZAOSOCIAL_Click() {
    const QByteArray code = partyPickerLocation("CMBRAZAOSOCIAL_Click", variant_.nameChoiceCode);
    trap(code.constData(), "CMBRAZAOSOCIAL_Click", host_.LBLPSE, host_.LBLPRC, [&] {
        if (CMBRAZAOSOCIAL->currentIndex() < 0 || CMBRAZAOSOCIAL->currentText().isEmpty()) {
            CMBRAZAOSOCIAL->setFocus();
            return;
        }
        const qint64 type =
            variant_.typeChoiceWritesType ? labelKey(LBLIDtRS, "LBLIDtRS").value_or(0) : typeCode();
        // A new party starts from nothing: the mode and head office of an earlier choice would
        // otherwise narrow the next search.
        for (QString* l :
             {&LBLcRS, &LBLIDcRS, &LBLcMZ, &LBLMATRIZ, &LBLRAZAOSOCIAL, &LBLTIPOCST_RS, &LBLESPECIE})
            l->clear();
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const std::optional<Party> party =
            partyOfType(veldrano.connection(), type, CMBRAZAOSOCIAL->currentData().toLongLong());
        if (party) {
            LBLcRS = QString::number(party->CRS);
            LBLIDtRS = QString::number(party->IDtRS);
            LBLIDcRS = QString::number(party->IDcRS);
            if (party->CMZ) LBLcMZ = QString::number(*party->CMZ);
            LBLMATRIZ = party->RAZAO_SOCIAL;
            LBLRAZAOSOCIAL = party->RAZAO_SOCIAL;
        }
        if (LBLIDcRS == QLatin1String("3")) {
            state().OUTRO_FORM = host_.LBLFORMULARIO;
            if (variant_.handsOverProcess) state().OUTRO_PROCESSO = host_.LBLPROCESSO;
            screens().openModal(QStringLiteral("SIS_SUBFRMFILIAL"));
        }
        if (LBLRAZAOSOCIAL.isEmpty()) return;
        FRARAZAOSOCIAL->hide();
        FRAMOSTRARRS->show();
        showName();
        partyChosen();
    });
}

void PartyPicker::showName() {
    LBLRAZAOSOCIAL_SHOWN->setText(LBLRAZAOSOCIAL);
    QFont font = LBLRAZAOSOCIAL_SHOWN->font();
    font.setPointSize(nameFontSize(static_cast<int>(LBLRAZAOSOCIAL.size())));
    LBLRAZAOSOCIAL_SHOWN->setFont(font);
}

void PartyPicker::confirmBranchChoice(const QString& cRS, const std::optional<QString>& scope,
                                      const QString& shownName) {
    LBLcRS = cRS;
    if (scope) LBLTIPOCST_RS = *scope;
    LBLRAZAOSOCIAL = shownName;
    showName();
}

void PartyPicker::cancelBranchChoice() {
    blank(CMBRAZAOSOCIAL);
    for (QString* l : {&LBLMATRIZ, &LBLRAZAOSOCIAL, &LBLcRS, &LBLcMZ}) l->clear();
    // No party is chosen: the name list stays on screen.
    FRAMOSTRARRS->hide();
    FRARAZAOSOCIAL->show();
}

void PartyPicker::LBLRAZAOSOCIAL_Click() {
    const QByteArray code = partyPickerLocation("LBLRAZAOSOCIAL_Click", variant_.nameCaptionCode);
    trap(code.constData(), "LBLRAZAOSOCIAL_Click", host_.LBLPSE, host_.LBLPRC, [&] {
        FRAMOSTRARRS->hide();
        FRARAZAOSOCIAL->show();
        LBLcRS.clear();
        LBLRAZAOSOCIAL.clear();
        LBLRAZAOSOCIAL_SHOWN->clear();
        CMBTIPORAZAO_Click();
    });
}

void PartyPicker::forgetParty() {
    for (QString* l :
         {&LBLIDtRS, &LBLcRS, &LBLIDcRS, &LBLcMZ, &LBLMATRIZ, &LBLTIPOCST_RS, &LBLESPECIE, &LBLRAZAOSOCIAL})
        l->clear();
    blank(CMBRAZAOSOCIAL);
    LBLRAZAOSOCIAL_SHOWN->clear();
    FRAMOSTRARRS->hide();
}

PartyPicker::PartyChoice PartyPicker::partyChoice() const {
    PartyChoice c;
    if (CMBRAZAOSOCIAL->currentText().isEmpty()) return c;
    c.IDtRS = labelKey(LBLIDtRS, "LBLIDtRS");
    if (LBLTIPOCST_RS == QLatin1String("MATRIZ + FILIAL"))
        // The head office's own code stands for its group when its row names no head office.
        c.CMZ = labelKey(LBLcMZ.isEmpty() ? LBLcRS : LBLcMZ, "LBLcMZ");
    else
        c.CRS = labelKey(LBLcRS, "LBLcRS");
    return c;
}

}  // namespace vel
