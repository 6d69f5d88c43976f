#include "shell/stand_in_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/document_request.h"
#include "common/error_logger.h"
#include "common/shared_state.h"

namespace vel {

const std::vector<StandInTraits>& standInScreens() {
    using T = StandInTraits::Tag;
    static const std::vector<StandInTraits> screens = {
        {"FISCAL_FRMESCRITA_FISCAL", 751, "ESCRITA FISCAL-APURACAO", true, true, nullptr},
        {"SPED_FRMGERENTE_SPEDFISCAL", 580, "G.SPED", true, false, "NÃO"},
        {"SPED_FRMSPED_FISCAL", 419, "SPED-FISCAL", true, false, "NÃO"},
        // The block screens the generator's ten block buttons open.
        {"SPED_FRMBLOCO0", 0, "SPED_FRMBLOCO0", false, false, nullptr},
        {"SPED_FRMBLOCOB", 0, "SPED_FRMBLOCOB", false, false, nullptr},
        {"SPED_FRMBLOCOC", 0, "SPED_FRMBLOCOC", false, false, nullptr},
        {"SPED_FRMBLOCOD", 0, "SPED_FRMBLOCOD", false, false, nullptr},
        {"SPED_FRMBLOCOE", 0, "SPED_FRMBLOCOE", false, false, nullptr},
        {"SPED_FRMBLOCOG", 0, "SPED_FRMBLOCOG", false, false, nullptr},
        {"SPED_FRMBLOCOH", 0, "SPED_FRMBLOCOH", false, false, nullptr},
        {"SPED_FRMBLOCOK", 0, "SPED_FRMBLOCOK", false, false, nullptr},
        {"SPED_FRMBLOCO1", 0, "SPED_FRMBLOCO1", false, false, nullptr},
        {"SPED_FRMBLOCO9", 0, "SPED_FRMBLOCO9", false, false, nullptr},
        {"SIS_FRMAJUDA",
         12,
         "AJUDA VELDRANO",
         true,
         false,
         nullptr,
         T::FromEntrForm,
         {},
         {{"CONSULTA FISCAL", "AJUDA CONSULTA FISCAL"}}},
        {"SIS_FRMRCFI", 224, "RCFI", false, true, "NÃO"},
        {"FISCAL_FRMDETALHE_DOCFISCAL", 166, "DETALHE DOC FISCAL", true, true, "NAO", T::ToEntrForm},
    };
    return screens;
}

StandInScreen::StandInScreen(const StandInTraits& traits, QWidget* parent)
    : QWidget(parent),
      t_(traits),
      code_(QByteArray("S-") + QByteArray::number(traits.formCode).rightJustified(4, '0')) {
    setObjectName(QString::fromLatin1(t_.screenName));
    setWindowTitle(QString::fromUtf8(t_.identityTag));
    auto* layout = new QVBoxLayout(this);
    LBLSELECAO_SHOWN = new QLabel(this);
    LBLSELECAO_SHOWN->setObjectName(QStringLiteral("LBLSELECAO"));
    LBLAJUDA_SHOWN = new QLabel(this);
    LBLAJUDA_SHOWN->setObjectName(QStringLiteral("LBLAJUDA"));
    LBLAJUDA_SHOWN->setWordWrap(true);
    DOCUMENT_REQUEST = new QLabel(this);
    DOCUMENT_REQUEST->setObjectName(QStringLiteral("DOCUMENT_REQUEST"));
    DOCUMENT_REQUEST->setWordWrap(true);
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    layout->addWidget(LBLSELECAO_SHOWN);
    layout->addWidget(LBLAJUDA_SHOWN);
    layout->addWidget(DOCUMENT_REQUEST);
    layout->addStretch(1);
    layout->addWidget(BtSair, 0, Qt::AlignRight);
    connect(BtSair, &QPushButton::clicked, this, [this] {
        trap((code_ + "-00102").constData(), "BtSair_Click", LBLPSE, LBLPRC, [&] { close(); });
    });
    Form_Load();
}

void StandInScreen::Form_Load() {
    trap((code_ + "-00000").constData(), "Form_Load", LBLPSE, LBLPRC, [&] {
        SharedState& st = state();
        if (t_.telaAberturaAtiva) st.TELA_ABERTURA_ATIVA = QString::fromUtf8(t_.telaAberturaAtiva);
        placeFullSize(this);
        const QString tag = QString::fromUtf8(t_.identityTag);
        if (t_.setsFormularioAtual) st.FORMULARIO_ATUAL = tag;
        if (t_.setsLblFormulario) LBLFORMULARIO = tag;
        switch (t_.tag) {
            case StandInTraits::Tag::ToLblOutroForm:
                LBLOUTROFORM = st.OUTRO_FORM;
                break;
            case StandInTraits::Tag::ToEntrForm:
                st.ENTR_FORM = st.OUTRO_FORM;
                break;
            case StandInTraits::Tag::ToLblEntrForm:
                LBLENTRFORM = st.OUTRO_FORM;
                break;
            case StandInTraits::Tag::FromEntrForm:
                st.OUTRO_FORM = st.ENTR_FORM;
                break;
            case StandInTraits::Tag::None:
                break;
        }
        LBLPROCESSO = QStringLiteral("INICIAR");
        INICIAR_TELA();
    });
}

void StandInScreen::setHandOverLabel(const QString& label, const QString& value) {
    if (label == QLatin1String("LBLPROCESSO"))
        LBLPROCESSO = value;
    else
        handOverLabels[label] = value;
}

void StandInScreen::INICIAR_TELA() {
    trap((code_ + "-00002").constData(), "INICIAR_TELA", LBLPSE, LBLPRC, [&] {
        if (LBLPROCESSO != QLatin1String("INICIAR")) return;
        LBLCFS = QString::number(t_.formCode);
        LBLSELECAO_SHOWN->setText(windowTitle());
        LBLAJUDA_SHOWN->clear();
        if (t_.showsDocumentRequest)
            DOCUMENT_REQUEST->setText(describeDocumentRequest(lastDocumentRequest()));
        for (const StandInTraits::HelpLine& h : t_.helpLines) {
            if (state().OUTRO_FORM == QString::fromUtf8(h.tag))
                LBLAJUDA_SHOWN->setText(QString::fromUtf8(h.text));
        }
        if (t_.modes.empty()) return;
        // The mode word decides the procedure and the caption; any other word leaves both unset.
        LBLPRC.clear();
        for (const StandInTraits::Mode& m : t_.modes) {
            if (LBLOUTROFORM != QLatin1String(m.word)) continue;
            LBLPRC = QString::fromLatin1(m.prc);
            setWindowTitle(QString::fromUtf8(m.caption));
            LBLSELECAO_SHOWN->setText(windowTitle());
        }
    });
}

void registerStandInScreens(ScreenHost& host) {
    for (const StandInTraits& t : standInScreens())
        host.add(QString::fromLatin1(t.screenName), [&t] { return new StandInScreen(t); });
}

}  // namespace vel
