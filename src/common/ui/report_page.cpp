#include "common/ui/report_page.h"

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
    // Capitals are wider than the columns are measured by: the date keeps a blank's distance.
    const QString when = t.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") +
                         t.toString(QStringLiteral("HH:mm:ss"));
    if (w.currentX() + w.textWidth(QStringLiteral(" ")) > w.columnX(at.dateTime))
        w.print(QStringLiteral(" ") + when);
    else
        w.printAt(at.dateTime, when);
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

}  // namespace vel
