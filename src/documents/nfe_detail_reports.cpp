// The print buttons of the NF-e detail screens: the report input taken from the screen at the
// click, the printer dialog and its copies, and the reports of the screen's report part.
#include <QPrinter>
#include <QPushButton>

#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/interaction.h"
#include "common/label_key.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/report_page.h"
#include "documents/nfe_detail_screen.h"
#include "documents/nfe_reports.h"

namespace vel::documents {

namespace {

ReportRows rowsOf(const FlexGrid* grid) {
    ReportRows rows;
    if (!grid) return rows;
    rows.reserve(std::max(0, grid->rows() - 1));
    for (int r = 1; r < grid->rows(); ++r) {
        std::vector<QString> row;
        row.reserve(grid->cols());
        for (int c = 0; c < grid->cols(); ++c) row.push_back(grid->textMatrix(r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

NfeReportInput reportInput(const NfeDetailScreen& s, const NfeReportPart& part) {
    const auto t = [&](const char* label) { return label ? s.text(QString::fromLatin1(label)) : QString(); };
    NfeReportInput in;
    in.company = state().mainWindow.LBLEMPRESA;
    in.LBLNR_FISCAL = t("LBLNR_FISCAL");
    in.NR_FISCAL = labelKey(in.LBLNR_FISCAL, "LBLNR_FISCAL");
    in.LBLNR_DF = t("LBLNR_DF");
    in.LBLdhEmi = t("LBLdhEmi");
    in.listDate = t(part.listDateLabel);
    in.LBLEMITENTE = t("LBLEMITENTE");
    in.LBLDESTINATARIO = t("LBLDESTINATARIO");
    in.LBLtpNF = t("LBLtpNF");
    in.LBLTIPO_NF = t("LBLTIPO_NF");
    in.LBLIDF_EM = t("LBLIDF_EM");
    in.issuerKind = t(part.issuerKindLabel);
    in.LBLRMX = t("LBLRMX");
    in.LBLRMR = t("LBLRMR");
    in.LBLIDtRMX = t("LBLIDtRMX");
    in.LBLNR_FAT = t("LBLNR_FAT");
    in.purchaseOrder = t(part.purchaseOrderLabel);
    in.LBLTIPO_PRENOTA = t("LBLTIPO_PRENOTA");
    in.protocolIssuer = t(part.protocolIssuerLabel);
    in.LBLTIPO_RMERC = t("LBLTIPO_RMERC");
    in.LBLVNRXML = t("LBLVNRXML");
    in.LBLFC_DT_HR_XML = t("LBLFC_DT_HR_XML");
    in.LBLnAEF = t("LBLnAEF");
    in.aamm = t(part.aammLabel);
    in.cfop = t(part.cfopLabel);
    in.LBLTIPO_OFE = t("LBLTIPO_OFE");
    in.LBLOPERACAO_ESPECIFICA = t("LBLOPERACAO_ESPECIFICA");
    in.LBLTLDF = t("LBLTLDF");
    in.LBLLDF = t("LBLLDF");
    in.LBLTIPO_TLDF = t("LBLTIPO_TLDF");
    in.LBLMODELO_FISCAL = t("LBLMODELO_FISCAL");
    in.LBLSITUACAODOCFISCAL = t("LBLSITUACAODOCFISCAL");
    in.LBLDT_LDF = t("LBLDT_LDF");
    in.LBLDT_VDF = t("LBLDT_VDF");
    in.LBLNATUREZA_OPERACAO = t("LBLNATUREZA_OPERACAO");
    in.LBLnFat = t("LBLnFat");
    in.LBLNR_RECEITA = t("LBLNR_RECEITA");
    in.LBLNR_CTRLS = t("LBLNR_CTRLS");
    in.LBLNR_ERM = t("LBLNR_ERM");
    in.LBLSTATUS_VELDRANO = t("LBLSTATUS_VELDRANO");
    in.signOffIssuer = t(part.signOffIssuerLabel);
    in.items = rowsOf(s.GRIDPEDIDO);
    in.protocolItems = rowsOf(s.GRIDRELDADOS);
    in.payments = rowsOf(s.findChild<FlexGrid*>(QStringLiteral("GRIDPAGAMENTO")));
    return in;
}

// The printer dialog, then one print document per copy chosen. A cancelled dialog prints, shows and
// records nothing.
template <class Report>
bool copies(Report&& report) {
    QPrinter& printer = programPrinter();
    if (!ui().printerDialog(&printer)) return false;
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    ReportWriter w(printer);
    // On paper each copy is a job of its own; in a PDF file the copies follow one another.
    if (printer.outputFormat() == QPrinter::PdfFormat) w.joinDocuments();
    for (int copy = 0; copy < copies; ++copy) report(w);
    w.endJob();
    return true;
}

}  // namespace

void NfeDetailScreen::connectReportButtons() {
    if (!p_.report) return;
    connect(BTRPROD, &QPushButton::clicked, this, [this] { BTRPROD_Click(); });
    connect(BTFFD, &QPushButton::clicked, this, [this] { BTFFD_Click(); });
    connect(BTFEF, &QPushButton::clicked, this, [this] { BTFEF_Click(); });
    if (const char* at = p_.report->BTPDF_Click)
        connect(BTPDF, &QPushButton::clicked, this,
                [this, at] { trap(at, "BTPDF_Click", LBLPSE, LBLPRC, [] {}); });
}

void NfeDetailScreen::BTRPROD_Click() {
    const NfeReportPart& part = *p_.report;
    trap(part.BTRPROD_Click, "BTRPROD_Click", LBLPSE, LBLPRC, [&] {
        const NfeReportInput in = reportInput(*this, part);
        // The list prints the items of the document's protocol: a document whose items came under
        // no protocol has none, and an empty list would read as a document without items.
        if (!in.items.empty() && !productListHasRows(part, in)) {
            ui().message(QStringLiteral("NÃO HÁ ITENS DE PROTOCOLO PARA IMPRIMIR NESTE DOCUMENTO !!!!"));
            return;
        }
        const bool printed = copies([&](ReportWriter& w) {
            trap(part.RELATORIO_RELPROD, "RELATORIO_RELPROD", LBLPSE, LBLPRC,
                 [&] { RELATORIO_RELPROD(w, part, in); });
        });
        if (printed) ui().message(QStringLiteral("Relatorio(s) Impresso(s) Com Sucesso !!!!"));
    });
}

void NfeDetailScreen::BTFFD_Click() {
    const NfeReportPart& part = *p_.report;
    trap(part.BTFFD_Click, "BTFFD_Click", LBLPSE, LBLPRC, [&] {
        const NfeReportInput in = reportInput(*this, part);
        const bool printed = copies([&](ReportWriter& w) {
            trap(part.DOCIMPR_FFD, part.ffdProcedure, LBLPSE, LBLPRC, [&] { DOCIMPR_FFD(w, part, in); });
        });
        if (printed) ui().message(QStringLiteral("Relatorio(s) Impresso(s) Com Sucesso !!!!"));
    });
}

void NfeDetailScreen::BTFEF_Click() {
    const NfeReportPart& part = *p_.report;
    trap(part.BTFEF_Click, "BTFEF_Click", LBLPSE, LBLPRC, [&] {
        const NfeReportInput in = reportInput(*this, part);
        const std::optional<QString> where = printerWithoutDialog();
        if (!where) return;
        trap(part.DOCIMPR_AEF_DETALHADO, part.faefProcedure, LBLPSE, LBLPRC, [&] {
            const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
            ReportWriter w;
            DOCIMPR_AEF_DETALHADO(w, veldrano.connection(), part, in);
        });
        ui().message(printedAt(QStringLiteral("FICHA IMPRESSA COM SUCESSO!!!!"), *where));
    });
}

}  // namespace vel::documents
