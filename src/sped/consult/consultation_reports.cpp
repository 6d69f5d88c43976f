// The printed reports and the text extract of the consultation screens: the print dispatch with
// its printer dialog, the register 0200 report and the "Gerar TXT" panel.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/db/database.h"
#include "common/interaction.h"
#include "common/shared_state.h"
#include "common/ui/column_width.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/report_page.h"
#include "common/ui/report_writer.h"
#include "sped/blocks/data/partial_text_file.h"
#include "sped/consult/consultation_screen.h"

namespace vel::sped::consult {

namespace {

// The register 0200 table: print column, heading, grid column and the printed length (0: whole).
struct PrintColumn {
    int tab;
    const char* heading;
    int gridCol;
    int length;
};
const PrintColumn kColumns0200[] = {
    {0, "REG", 0, 0},          {8, "COD_ITEM", 1, 0},       {30, "DESCR_ITEM", 2, 60},
    {110, "COD_BARRA", 3, 20}, {135, "COD_ANT_ITEM", 4, 0}, {152, "UNID_INV", 5, 0},
    {165, "TIPO_ITEM", 6, 0},  {210, "COD_NCM", 7, 0},      {222, "EX_IPI", 8, 0},
    {230, "COD_GEN", 9, 0},    {242, "COD_LST", 10, 0},     {255, "ALIQ_ICMS", 11, 0},
    {270, "CEST", 12, 0},
};

const PrintColumn kColumnsK200[] = {
    {0, "COD_ITEM", 0, 0},  {10, "DESCR_ITEM", 1, 0}, {152, "UNID_INV", 4, 0}, {165, "TIPO_ITEM", 5, 0},
    {210, "COD_NCM", 2, 0}, {222, "QTD", 3, 0},       {230, "CNPJ", 6, 0},
};

const PrintColumn kColumnsDetailed[] = {
    {0, "IDpRNF", 1, 0},     {10, "COD ITEM", 2, 0},       {25, "QTDE", 5, 0},   {40, "NR_FISCAL", 6, 0},
    {54, "nAEF", 7, 0},      {65, "AAMM", 14, 0},          {75, "vUnCom", 8, 0}, {100, "vProd", 9, 0},
    {130, "DF-DATA", 12, 0}, {160, "ESCRITURAÇÃO", 11, 0},
};

const QString kTrailer = QStringLiteral("0156-RSPEDBL0-0200");
// The stock and inventory reports close their last page without the report's number.
const QString kShortTrailer = QStringLiteral("-RSPEDBL0-0200");

template <int N>
void headings(ReportWriter& w, const PrintColumn (&columns)[N]) {
    IMPRIMIR_LINHA(w, QStringLiteral("-.-"));
    w.endLine();
    // The headings are written in the source's own encoding, UTF-8.
    for (const PrintColumn& c : columns) w.printAtOrAfter(c.tab, QString::fromUtf8(c.heading));
    w.endLine();
    IMPRIMIR_LINHA(w, QStringLiteral("-.-"));
    w.endLine();
}

// The heading block of a SPED report: the company, the report's name between two rules of
// asterisks, then the lines of its filters.
void reportHeading(ReportWriter& w, const QString& report) {
    // The layouts were drawn for the classic printer's columns: their rules of 129 asterisks at 18
    // points and their table rows of some 280 columns at 6 points are wider than any paper at those
    // sizes. The whole report is drawn to the scale at which its widest line, the rule, fills the
    // width of the paper the printer holds (A4 unless the user chose another in the printer
    // dialog), so every line stays one line of the page: on A4 the table prints at about 5 points,
    // on A3 at about 7.5.
    w.setOrientation(QPageLayout::Landscape);
    w.setColumns(ReportWriter::Columns::Classic);
    w.setFont(QStringLiteral("Arial"), 18, true);
    w.setScale(w.pageWidth() / w.textWidth(QString(129, QLatin1Char('*'))));
    w.setFont(QStringLiteral("Arial"), 10);
    IMPRIMIR_CABECALHO_RELATORIO(w, state().mainWindow.LBLEMPRESA);
    w.endLine();
    w.setFont(QStringLiteral("Arial"), 18, true);
    const QString stars(129, QLatin1Char('*'));
    w.printAt(0, stars);
    w.endLine();
    w.printAt(15, report);
    w.endLine();
    w.printAt(0, stars);
    w.endLine();
    w.setFont(QStringLiteral("Arial"), 8, true);
}

// The table of a SPED report: 70 lines a page (the first page starts at 10 for its heading block),
// a row without its key cell skipped but counted, every page closed by the trailer. A page also
// ends where the next row and the trailer would no longer fit, so that every page the printer
// makes carries its trailer.
template <int N>
void reportTable(ReportWriter& w, const FlexGrid& grid, const PrintColumn (&columns)[N], int keyCol,
                 const QString& lastTrailer) {
    w.setFont(QStringLiteral("Arial"), 6, true);
    headings(w, columns);
    qint64 page = 0;
    int lines = 10;
    for (int r = 1; r < grid.rows(); ++r) {
        const bool full = w.currentY() + w.lineHeight() * 5 > w.pageHeight();
        if (++lines > 70 || full) {
            ++page;
            IMPRIMIR_RODAPE_RELATORIO(w, kTrailer, QStringLiteral("1.01"), QStringLiteral("NORMAL"), page);
            w.newPage();
            lines = 0;
            headings(w, columns);
        }
        if (grid.textMatrix(r, keyCol).isEmpty()) continue;
        for (const PrintColumn& c : columns) {
            const QString cell = grid.textMatrix(r, c.gridCol);
            w.printAtOrAfter(c.tab, c.length ? cell.left(c.length) : cell);
        }
        w.endLine();
    }
    ++page;
    IMPRIMIR_RODAPE_RELATORIO(w, lastTrailer, QStringLiteral("1.01"), QStringLiteral("NORMAL"), page);
    w.endDoc();
}

}  // namespace

void ConsultationScreen::buildTextPanel() {
    auto* l = FRATXT->layout();
    auto* nameCaption = new QLabel(QStringLiteral("Nome do Arquivo"), FRATXT);
    TXTARQUIVO = new QLineEdit(FRATXT);
    TXTARQUIVO->setObjectName(QStringLiteral("TXTARQUIVO"));
    limitToFileName(TXTARQUIVO);
    auto* folderCaption = new QLabel(QStringLiteral("Local de Gravação do Arquivo TXT"), FRATXT);
    LBLARQUIVO = new QLabel(FRATXT);
    LBLARQUIVO->setObjectName(QStringLiteral("LBLARQUIVO"));
    // The drive and folder lists become one folder picker.
    DIRARQUIVOSPED = new QPushButton(QStringLiteral("..."), FRATXT);
    DIRARQUIVOSPED->setObjectName(QStringLiteral("DIRARQUIVOSPED"));
    auto* hint = new QLabel(
        QStringLiteral("Informe o local e o Nome do Arquivo e Tecle Salvar para Gerar o Arquivo TXT"),
        FRATXT);
    BtSalvar_TXT = new QPushButton(QStringLiteral("Salvar"), FRATXT);
    BtSalvar_TXT->setObjectName(QStringLiteral("BtSalvar_TXT"));
    BTCANCELAR_TXT = new QPushButton(QStringLiteral("Cancelar"), FRATXT);
    BTCANCELAR_TXT->setObjectName(QStringLiteral("BTCANCELAR_TXT"));
    // Captions beside their boxes and the buttons beside them, so the panel takes few lines of
    // the room the tab set gives it.
    delete l;
    auto* grid = new QGridLayout(FRATXT);
    grid->addWidget(nameCaption, 0, 0);
    grid->addWidget(TXTARQUIVO, 0, 1);
    grid->addWidget(BtSalvar_TXT, 0, 2);
    grid->addWidget(folderCaption, 1, 0);
    grid->addWidget(DIRARQUIVOSPED, 1, 1);
    grid->addWidget(BTCANCELAR_TXT, 1, 2);
    grid->addWidget(LBLARQUIVO, 2, 0, 1, 3);
    grid->addWidget(hint, 3, 0, 1, 3);
    connect(DIRARQUIVOSPED, &QPushButton::clicked, this, [this] { DIRARQUIVOSPED_Click(); });
    connect(BtSalvar_TXT, &QPushButton::clicked, this, [this] { BtSalvar_TXT_Click(); });
    connect(BTCANCELAR_TXT, &QPushButton::clicked, this, [this] { BTCANCELAR_TXT_Click(); });
}

void ConsultationScreen::BtImp_Click() {
    guarded("BtImp_Click", "00040", [&] {
        const qint64 workstation = state().mainWindow.LBLcCUVEL.toLongLong();
        const QString device =
            OBTER_IMPRESSORA(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection(),
                             QStringLiteral("RELATORIO"), workstation);
        SELECIONAR_IMPRESSORA(device);
        IDENTIFICAR_RELATORIO();
        QPrinter& printer = programPrinter();
        // The dialog proposes the reports' own paper, A4 landscape; what the user chooses there is
        // the paper they print on.
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        // A cancelled dialog prints nothing and says nothing; the print button stays.
        if (!ui().printerDialog(&printer)) return;
        const int copies = std::max(1, printer.copyCount());
        printer.setCopyCount(1);
        // One complete document per copy. Printed to a file, each copy after the first has a file of
        // its own, so that no copy is written over another.
        const QString file = printer.outputFileName();
        for (int copy = 0; copy < copies; ++copy) {
            if (!file.isEmpty() && copy > 0) {
                const QFileInfo f(file);
                const QString suffix = f.suffix().isEmpty() ? QString() : QLatin1Char('.') + f.suffix();
                printer.setOutputFileName(f.dir().filePath(f.completeBaseName() + QLatin1Char('-') +
                                                           QString::number(copy + 1) + suffix));
            }
            ReportWriter w(printer, ReportWriter::Paper::Printers);
            IMPRESSAO(w);
        }
        if (!file.isEmpty()) printer.setOutputFileName(file);
        ui().message(QStringLiteral("Relatorios Impressos Com Sucesso !!!!"));
        BtImp->hide();
    });
}

void ConsultationScreen::IMPRESSAO(ReportWriter& w) {
    guarded("IMPRESSAO", "00041", [&] {
        if (LBLcREL == QLatin1String("180")) IMPRIMIR_RELATORIO_BLOCO_0200(w);
        if (LBLcREL == QLatin1String("184")) IMPRIMIR_RELATORIO_ESTOQUE_K200(w);
        if (LBLcREL == QLatin1String("185") && profile_.detailedInventory)
            IMPRIMIR_RELATORIO_IVTARIO_DETALHADO(w);
    });
}

void ConsultationScreen::IMPRIMIR_RELATORIO_BLOCO_0200(ReportWriter& w) {
    guarded("IMPRIMIR_RELATORIO_BLOCO_0200", "00071", [&] {
        reportHeading(w, CMBOPCAO->currentText());
        // Each filter line starts at the left edge, below what the line before holds; the period and
        // the launch move on to the next print zone, and the date filter follows where the line stands.
        if (!LBLnAEF.isEmpty()) {
            w.printAt(0, QStringLiteral("Apuração Fiscal nAEF.:") + LBLnAEF + QStringLiteral("   AAMM .:") +
                             CMBAAMM->currentText());
            w.nextZone();
        }
        if (!LBLTLDF.isEmpty()) {
            w.printAt(0, QStringLiteral("Lançamento DF.:") + CMBLDF->currentText());
            w.nextZone();
        }
        if (!LBLIDF_EM.isEmpty())
            w.printAt(0, QStringLiteral("Emitente do Documento.:") + CMBIDENTIFICAO_EMISSOR->currentText());
        if (!LBLtpNF.isEmpty()) w.printAt(50, QStringLiteral("Tipo Nf.:") + CMBTIPO_NF->currentText());
        const QString format = CMBDATA->currentText();
        const QString kind = QStringLiteral("Filtro.: ") + CMBFILTRO->currentText();
        if (format == QLatin1String("PERIODO"))
            w.print(kind + QStringLiteral(" Periodo-Inicio ") + MSKDATAINICIO->text() +
                    QStringLiteral(" Fin ") + MSKDATAFIM->text());
        else if (format == QLatin1String("DIA/MES/ANO") || format == QLatin1String("MES/ANO"))
            w.print(kind + QLatin1Char(' ') + format + QLatin1Char(' ') + MSKDATA->text());
        w.printAt(0, reportLine(CMBORDENAR, FILTRO_RELATORIO));
        w.printAt(175, LBLITENSELECIONADOS->text());
        w.endLine();
        reportTable(w, *GRIDDADOS, kColumns0200, 1, kTrailer);
    });
}

void ConsultationScreen::IMPRIMIR_RELATORIO_ESTOQUE_K200(ReportWriter& w) {
    guarded("IMPRIMIR_RELATORIO_ESTOQUE_K200", "00071", [&] {
        reportHeading(w, CMBOPCAO->currentText());
        if (!LBLnAEF.isEmpty()) {
            w.printAt(0, QStringLiteral("Apuração Fiscal nAEF.:") + LBLnAEF + QStringLiteral("   AAMM .:") +
                             CMBAAMMEstq->currentText());
            w.endLine();
        }
        // The stock's own selection: no party or product narrows it, and its own box orders it.
        w.printAt(0, reportLine(CMBORDERNAR1, QStringLiteral("GERAL")));
        w.printAt(175, LBLITENSELECIONADOS->text());
        w.endLine();
        reportTable(w, *GRIDDADOS, kColumnsK200, 1,
                    profile_.stockReportWholeNumberLast ? kTrailer : kShortTrailer);
    });
}

void ConsultationScreen::IMPRIMIR_RELATORIO_IVTARIO_DETALHADO(ReportWriter& w) {
    guarded("IMPRIMIR_RELATORIO_IVTARIO_DETALHADO", "00071", [&] {
        reportHeading(w, CMBOPCAO->currentText());
        if (!CMBANOIVTARIO->currentText().isEmpty()) {
            w.printAt(0, QStringLiteral("IVTARIO.:") + CMBANOIVTARIO->currentText() +
                             QStringLiteral("   TABELA IVTARIO .:") + CMBTABELAIVTARIO->currentText());
            w.endLine();
        }
        w.printAt(0, reportLine(CMBORDENAR, FILTRO_RELATORIO));
        w.printAt(160, LBLITENSELECIONADOS->text());
        w.endLine();
        w.setFont(QStringLiteral("Arial"), 10, true);
        const auto line = [&](const QString& text) {
            w.printAt(0, text);
            w.endLine();
        };
        line(QStringLiteral("CODIGO.:") + LBLCODIGO + QStringLiteral("   NOME DO PRODUTO.:") + LBLPRODUTO);
        line(QStringLiteral("TITEM.:") + LBLTITEM);
        line(QStringLiteral("TOTAL DO IVTARIO R$.:") + LBLTOTAL->text());
        line(QString());
        line(QStringLiteral("VALOR PONDERADO R$.:") + LBLvPONDERADO->text() +
             QStringLiteral("  VALOR IVTARIO R$.:") + LBLvIVTARIO->text() +
             QStringLiteral("   VALOR DIFERENÇA R$.:") + LBLvDIFERENCA->text());
        line(QString());
        line(QStringLiteral("QTDE DE ITENS.:") + LBLQTDE_IVTARIO->text());
        line(QString());
        line(QStringLiteral("TOTAL PONDERADO R$.:") + LBLvTotalPONDERADO->text() +
             QStringLiteral("  TOTAL IVTARIO R$.:") + LBLvTotalIVTARIADO->text() +
             QStringLiteral("   TOTAL DIFERENÇA R$.:") + LBLvTotalDIFRENCA->text());
        w.endLine();
        reportTable(w, *GRIDRELNOTA, kColumnsDetailed, 1, kShortTrailer);
    });
}

// The step, the report box of the register 0200 filters, the filter description and an order: the
// same line heads every printed report of the screen.
QString ConsultationScreen::reportLine(const QComboBox* order, const QString& filter) const {
    return CMBSEL->currentText() + QStringLiteral("    Relatorio .: ") + CMBRELATORIO->currentText() +
           QStringLiteral("  - Filtro .:") + filter + QStringLiteral(" - Ordenadas Por .: ") +
           order->currentText();
}

void ConsultationScreen::BTGERARTXT_Click() {
    guarded("BTGERARTXT_Click", "00083", [&] {
        FRATXT->show();
        TXTARQUIVO->setText(QStringLiteral("BLOCO0_0200"));
        LBLARQUIVO->setText(blocks::proposedTextFolder());
        BTGERARTXT->hide();
    });
}

void ConsultationScreen::DIRARQUIVOSPED_Click() {
    guarded("DIRARQUIVOSPED_Change", "Y419005", [&] {
        const QString folder =
            ui().chooseFolder(QStringLiteral("Local de Gravação do Arquivo TXT"), QString());
        if (!folder.isEmpty()) LBLARQUIVO->setText(folder);
    });
}

void ConsultationScreen::BTCANCELAR_TXT_Click() {
    guarded("BTCANCELAR_TXT_Click", "00083", [&] {
        FRATXT->hide();
        BTGERARTXT->hide();
    });
}

void ConsultationScreen::BtSalvar_TXT_Click() {
    guarded("BtSalvar_TXT_Click", "00083", [&] {
        const QString name = TXTARQUIVO->text();
        if (Check bad = checkFileName(name)) return void(showRefusal(*bad));
        if (LBLARQUIVO->text().isEmpty())
            return void(ui().message(QStringLiteral("POR FAVOR SELECIONE O LOCAL DE GRAVAÇÃO DO ARQUIVO")));
        if (blocks::isDriveRoot(LBLARQUIVO->text()))
            return void(
                ui().message(QStringLiteral("POR FAVOR SELECIONE O LOCAL DE GRAVAÇÃO DO ARQUIVO-NÃO SALVE "
                                            "DIRETO NO C: SELECIONE UMA PASTA ")));
        FRATXT->hide();
        BTGERARTXT->hide();
        GERAR_ARQUIVOTXT();
    });
}

void ConsultationScreen::GERAR_ARQUIVOTXT() {
    guarded("GERAR_ARQUIVOTXT", "Y419047", [&] {
        const QString name = TXTARQUIVO->text();
        const QString folder = LBLARQUIVO->text();
        blocks::PartialTextFile out(namedFilePath(folder, name));
        // Each row as the grid shows it, one without an item code too; the grid's CEST is shown
        // only: the line ends with ALIQ_ICMS. A file of that name is replaced.
        if (LBLcREL == QLatin1String("180"))
            for (int r = 1; r < GRIDDADOS->rows(); ++r) {
                QStringList cells;
                for (int c = 1; c <= 11; ++c) cells << GRIDDADOS->textMatrix(r, c);
                out.gridLine(QStringLiteral("0200"), cells);
            }
        out.commit();
        ui().message(QStringLiteral("Arquivo TXT Gerado Com Sucesso !!! em ") + folder +
                     QStringLiteral(" Com o nome de :") + name);
    });
}

}  // namespace vel::sped::consult
