// The document search's result grid: its layout, its one query over the filters, and the row click
// that hands the row's document to the key resolution.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "common/checks.h"
#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/grid_columns.h"
#include "common/ui/masked_date_box.h"
#include "documents/fiscal_frmdetalhe_docfiscal.h"

namespace vel {

namespace {

// The order of the entries is a contract: GRIDDADOS_Click reads column 0 as the fiscal number and
// column 4 as the note number. A column inserted ahead of either shifts them, so the indexes in
// the click handler must move with this table.
constexpr Column kColumns[] = {
    {"NR FISCAL", 1000, kCentre},
    {"EMISSÃO", 1300, kCentre},
    {"TIPO RAZAO", 1500, kCentre},
    {"RAZAO SOCIAL", 4500, kLeft},
    {"NOTA FISCAL", 1200, kCentre},
    {"DATA NF", 1200, kCentre},
    {"NATUREZA DE OPERAÇÃO", 5000, kLeft},
    {"Vl.Total Produto", 1500, kLeft},
    {"Vl.Total NF", 1500, kLeft},
    {"PRENOTA FISCAL", 5000, kLeft},
    {"OPERAÇÃO ESPECIFICA", 5000, kLeft},
    {"Destino Operação", 2000, kLeft},
    {"Situação DF", 3500, kLeft},
    {"Finalidade DF", 2000, kLeft},
    {"TIPO EMISSAO DOCFISCAL", 5000, kLeft},
};
constexpr int kNfeColumns = 12;  // columns 12 to 14 belong to model 55

std::optional<qint64> code(const QString& label, const char* name) {
    return labelKey(label, name);
}

}  // namespace

void FISCAL_FRMDETALHE_DOCFISCAL::AJUSTAR_GRIDDF_DETALHE() {
    trap(traps()["AJUSTAR_GRIDDF_DETALHE"], LBLPSE, LBLPRC, [&] {
        GRIDDADOS->hide();
        // Model 55 passes -1 in place of a column count. For another model, or a blank one, the
        // count 12 covers indexes 0 to 11, NR FISCAL to Destino Operação, and leaves out Situação
        // DF, Finalidade DF and TIPO EMISSAO DOCFISCAL. CARREGAR_GRIDDF_DETALHE makes the same
        // test when it builds the rows, so the two must change together.
        const int headed = LBLIDmDF == QLatin1String("55") ? -1 : kNfeColumns;
        layOut(*GRIDDADOS, kColumns, {.shown = true, .headed = headed});
    });
}

documents::SearchFilters FISCAL_FRMDETALHE_DOCFISCAL::filters() const {
    documents::SearchFilters f;
    // The issuer is the one key with a default: without a value it becomes 0, the own documents.
    // The other keys stay optional, so the query can tell a key that was not chosen from a key of
    // 0.
    f.issuer = code(LBLIDF_EM, "LBLIDF_EM").value_or(0);
    f.model = code(LBLIDmDF, "LBLIDmDF");
    f.tpNF = code(LBLtpNF, "LBLtpNF");
    const QString kind = CMBFILTRO->currentText();
    // Another kind of date gives None, which ties the date to no column. BTPESQUISAR_Click relies
    // on this when it turns away a date typed under Data Vencto or Data Pagto.
    f.dateColumn = kind == QStringLiteral("Data Emissão") ? documents::DateColumn::DT_EM
                   : kind == QLatin1String("Data NFE")    ? documents::DateColumn::DT_NFE
                                                          : documents::DateColumn::None;
    f.date = dateRule();
    const PartyChoice party = partyChoice();
    f.IDtRS = party.IDtRS;
    f.CRS = party.CRS;
    f.CMZ = party.CMZ;
    // An access key narrows the list only while it is the key kind chosen.
    if (CMBTIPODOC->currentText() == QLatin1String("Chave Acesso")) f.accessKey = TXTCHAVE_PESQUISA->text();
    f.IDsitDF = code(LBLIDsitDF, "LBLIDsitDF");
    f.CNOP = code(LBLCNOP, "LBLCNOP");
    f.tpEmis = code(LBLtpEmis, "LBLtpEmis");
    f.idDest = code(LBLidDest, "LBLidDest");
    f.NR_DF = code(LBLNR_DF, "LBLNR_DF");
    f.PRNF = code(LBLPRNF, "LBLPRNF");
    f.OFE = code(LBLOFE, "LBLOFE");
    f.SPS = code(LBLSPS, "LBLSPS");
    const QString order = CMBORDENAR->currentText();
    f.order = order == QLatin1String("Nr Fiscal")          ? documents::Order::NrFiscal
              : order == QStringLiteral("Razão Social")    ? documents::Order::Party
              : order == QLatin1String("Nr Nota Fiscal")   ? documents::Order::NfNumber
              : order == QLatin1String("Data Nota Fiscal") ? documents::Order::NfDate
                                                           : documents::Order::None;
    return f;
}

// Runs from the search button and from route(), when a received number belongs to several
// documents. Both rely on filters() reading the screen as it stands, so the labels and boxes must
// be filled in before the call.
void FISCAL_FRMDETALHE_DOCFISCAL::CARREGAR_GRIDDF_DETALHE() {
    trap(traps()["CARREGAR_GRIDDF_DETALHE"], LBLPSE, LBLPRC, [&] {
        AJUSTAR_GRIDDF_DETALHE();
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const db::RecordSet rs = documents::searchDocuments(veldrano.connection(), filters());
        if (rs.empty()) {
            ui().message(QStringLiteral("Não ocorreu Seleção de Dados !"), QStringLiteral("ATENÇÃO"),
                         Icon::Exclamation);
            // Tab 2 holds the result. It is taken away when nothing matches, and brought back and
            // selected once there are rows to show.
            TABGERAL->setTabVisible(2, false);
        } else {
            const int n = rs.size();
            GRIDDADOS->loadRows(documents::searchGridRows(rs, LBLIDmDF == QLatin1String("55")));
            GRIDDADOS->setEnabled(true);
            LBLITENSELECIONADOS->setText(QStringLiteral("Foram Selecionados ") + QString::number(n) +
                                         QStringLiteral(" Items"));
            LBLITENSELECIONADOS->show();
            TABGERAL->show();
            TABGERAL->setTabVisible(2, true);
            FRARESULTADO->show();
            TABGERAL->setCurrentIndex(2);
        }
        // Set for an empty result as well as a full one. After route() has loaded the grid, this
        // value tells TXTNUMERO_Enter not to go on to INICIAR_TELA, so the user stays on the list.
        state().FLAG_VER = QStringLiteral("VER");
        LBLAJUDA = QStringLiteral("De Um Duplo Click No Item da GRID Que Deseja Que DETALHAR ");
        LBLAJUDA_SHOWN->setText(LBLAJUDA);
    });
}

void FISCAL_FRMDETALHE_DOCFISCAL::GRIDDADOS_Click() {
    trap(traps()["GRIDDADOS_Click"], LBLPSE, LBLPRC, [&] {
        const int row = GRIDDADOS->row();
        // Row 0 is the heading, so a click there, or with no valid row selected, does nothing.
        if (row < 1 || row >= GRIDDADOS->rows()) return;
        // The row is handled as if its fiscal number had been typed: kind, number and process are
        // set first because CONSISTE reads all three. With the kind NR FISCAL, route() skips the
        // count it makes for NR DF, so a click never reloads the grid it came from.
        CMBTIPODOC->setEditText(QStringLiteral("NR FISCAL"));
        TXTNUMERO->setText(GRIDDADOS->textMatrix(row, 0));
        LBLPROCESSO = QStringLiteral("SEL");
        CONSISTE();
        // One fiscal number may carry several received NF-e: the screen shows the row chosen.
        if (const QString nrDf = GRIDDADOS->textMatrix(row, 4); !nrDf.isEmpty()) LBLNR_DF = nrDf;
        // CONSISTE leaves the flag empty only when the document was accepted and routed; after a
        // refusal the grid stays as it is.
        if (state().FLAG_VER != QLatin1String("VER")) INICIAR_TELA();
    });
}

}  // namespace vel
