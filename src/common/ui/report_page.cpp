#include "common/ui/report_page.h"

#include <QPrinter>

#include "common/db/database.h"
#include "common/interaction.h"
#include "common/shared_state.h"

namespace vel {

namespace {

struct HeadingColumns {
    int product;
    int dateTime;
};

void heading(ReportWriter& w, const QString& title, HeadingColumns at) {
    w.setCurrentX(0);
    w.setCurrentY(0);
    const QDateTime t = now();
    w.printAt(0, title);
    w.printAt(at.product, QStringLiteral("VELDRANO18"));
    // The clock stays on the heading's line even where the product's name reaches its column.
    w.printAtOrAfter(at.dateTime, t.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") +
                                      t.toString(QStringLiteral("HH:mm:ss")));
}

void trailer(ReportWriter& w, const QString& report, const QString& version, bool reprint, int pageColumn,
             qint64 page) {
    IMPRIMIR_LINHA(w, QStringLiteral("-"));
    w.endLine();
    w.endLine();
    w.printAt(0, report);
    w.printAt(30, QStringLiteral("Versão.:") + version);
    if (reprint) w.printAt(65, QStringLiteral("REIMPRESSÃO"));
    // A number is printed with a blank where a positive sign would be.
    w.printAt(pageColumn, QStringLiteral("Pág .:") + (page >= 0 ? QStringLiteral(" ") : QString()) +
                              QString::number(page));
}

}  // namespace

void IMPRIMIR_CABECALHO_RELATORIO(ReportWriter& w, const QString& title) {
    heading(w, title, {135, 150});
}

void IMPRIMIR_CABECALHO_DOCUMENTO(ReportWriter& w, const QString& title) {
    heading(w, title, {80, 98});
}

void IMPRIMIR_LINHA(ReportWriter& w, const QString& text) {
    w.setCurrentX(0);
    if (text.isEmpty()) return;
    // Count the copies that fit, then print them as one run of text.
    const qreal one = w.textWidth(text);
    int copies = 0;
    while ((copies + 1) * one <= w.pageWidth()) ++copies;
    while (copies > 0 && w.textWidth(text.repeated(copies)) > w.pageWidth()) --copies;
    if (copies > 0) w.print(text.repeated(copies));
}

void IMPRIMIR_RODAPE_RELATORIO(ReportWriter& w, const QString& report, const QString& version,
                               const QString& flag, qint64 page) {
    trailer(w, report, version, flag == QLatin1String("REIMPRIMIR"), 195, page);
}

void IMPRIMIR_RODAPE_DOCUMENTO(ReportWriter& w, const QString& report, const QString& version,
                               const QString& flag, qint64 page) {
    trailer(w, report, version, flag == QLatin1String("REIMPRESSAO") || flag == QLatin1String("REIMPRIMIR"),
            130, page);
}

QString OBTER_IMPRESSORA(db::Connection& c, const QString& kind, qint64 workstation) {
    const db::RecordSet rs = c.query(QStringLiteral("SELECT DEVICE_ETIQUETA, DEVICE_RELATORIO, DEVICE_CUPOM, "
                                                    "DEVICE_DANFE FROM veldrano_computador_printer "
                                                    "WHERE cCUVEL = ? AND SIT_REG = 'E' ORDER BY IDPRINTER"),
                                     {workstation});
    if (rs.empty()) return INDISPONIVEL;
    static const QStringList kinds = {QStringLiteral("ETIQUETA"), QStringLiteral("RELATORIO"),
                                      QStringLiteral("CUPOM"), QStringLiteral("DANFE")};
    const int column = kinds.indexOf(kind);  // exact comparison: "relatorio" is not a kind
    if (column < 0) return INDISPONIVEL;
    const db::RecordSet::Field& device = rs.field(0, column);
    return device ? *device : INDISPONIVEL;
}

void SELECIONAR_IMPRESSORA(const QString& deviceName) {
    for (const QString& installed : ui().installedPrinters()) {
        if (installed.compare(deviceName, Qt::CaseInsensitive) == 0) {
            choosePrinter(installed);
            return;
        }
    }
}

std::optional<QString> printerWithoutDialog(const std::optional<QString>& configured) {
    const QStringList installed = ui().installedPrinters();
    const auto installedAs = [&](const QString& name) {
        for (const QString& i : installed)
            if (!name.isEmpty() && i.compare(name, Qt::CaseInsensitive) == 0) return i;
        return QString();
    };
    const QString printer =
        configured ? installedAs(*configured)
                   : (!installedAs(chosenPrinterName()).isEmpty() ? installedAs(chosenPrinterName())
                                                                  : installedAs(ui().defaultPrinter()));
    QPrinter& p = programPrinter();
    if (!printer.isEmpty()) {
        ui().usePrinter(&p, printer);
        return QStringLiteral("NA IMPRESSORA ") + printer;
    }
    ui().message(QStringLiteral("NÃO HÁ IMPRESSORA CONFIGURADA PARA ESTE COMPUTADOR - ESCOLHA ONDE IMPRIMIR"),
                 QStringLiteral("ATENÇÃO"), Icon::Exclamation);
    // The dialog opens on no file: one the user chose for an earlier printout is not offered again.
    p.setOutputFileName(QString());
    if (!ui().printerDialog(&p)) return std::nullopt;
    p.setCopyCount(1);  // printed once, whatever the dialog asked
    if (p.outputFormat() == QPrinter::PdfFormat) return QStringLiteral("NO ARQUIVO ") + p.outputFileName();
    return QStringLiteral("NA IMPRESSORA ") + p.printerName();
}

QString printedAt(const QString& done, const QString& where) {
    return done + QStringLiteral(" (") + where + QLatin1Char(')');
}

}  // namespace vel
