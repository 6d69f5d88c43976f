#include "documents/report_paging.h"

#include "common/ui/report_page.h"

namespace vel::documents::paging {

namespace {

const QString kVersion = QStringLiteral("1.01");
const QString kNormal = QStringLiteral("NORMAL");

}  // namespace

void ruleLine(ReportWriter& w, QChar ch, int length) {
    QString rule(length, ch);
    while (!rule.isEmpty() && w.currentX() + w.textWidth(rule) > w.pageWidth()) rule.chop(1);
    w.print(rule);
    w.endLine();
}

void productListHead(ReportWriter& w, const QString& party, const QString& documentLine,
                     const QString& fiscalNumber, bool fiscalNumberJoined) {
    const QString arial = QStringLiteral("Arial");
    w.setFont(arial, 18, true);
    ruleLine(w, QLatin1Char('*'), 129);
    w.print(QString(17, QLatin1Char(' ')) + QStringLiteral("RELATORIO DE PRODUTOS NOTA FISCAL "));
    w.endLine();
    ruleLine(w, QLatin1Char('*'), 129);
    w.setFont(arial, 14, true);
    w.print(QStringLiteral("Cliente >>.:") + party);
    w.endLine();
    w.print(QStringLiteral("Nota Fiscal : ") + documentLine);
    w.endLine();
    if (fiscalNumberJoined) {
        w.printAt(0, QStringLiteral("Nr Fiscal .: ") + fiscalNumber);
    } else {
        w.printAt(0, QStringLiteral("Nr Fiscal .:"));
        w.printAt(15, fiscalNumber);
    }
    w.endLine();
}

void trailer(ReportWriter& w, Pages& p, const QString& code) {
    ++p.page;
    IMPRIMIR_RODAPE_DOCUMENTO(w, code, kVersion, kNormal, p.page);
    p.lines = 0;
}

void closing(ReportWriter& w, Pages& p, const QString& breakCode, const QString& closingCode, bool ffd) {
    w.endLine();
    if (p.lines > kClosingRoom) {
        for (int i = p.lines; i < kPageLines; ++i) w.endLine();
        w.endLine();
        trailer(w, p, breakCode);
        w.newPage();
    }
    const QString arial = QStringLiteral("Arial");
    w.setFont(arial, 12, true);
    if (ffd) {
        w.endLine();
        w.endLine();
        w.setFont(arial, 8, true);
    }
    trailer(w, p, closingCode);
    w.endDoc();
}

void printHeadings(ReportWriter& w, std::span<const Heading> headings) {
    for (const Heading& h : headings) w.printAt(h.tab, QString::fromUtf8(h.text));
}

void productListHeadings(ReportWriter& w) {
    static constexpr Heading kList[] = {{0, "Item"},        {6, "OS"},     {15, "Nome do Produto"},
                                        {73, "PN CLIENTE"}, {93, "CTRLI"}, {103, "NR SERIE"}};
    printHeadings(w, kList);
}

void productListRow(ReportWriter& w, const QString& item, const QString& order, const QString& name,
                    const QString& partNumber, const QString& control, const QString& serial) {
    w.printAt(0, item);
    w.printAt(6, order);
    w.printAt(15, name.left(40));
    w.printAt(73, partNumber.left(25));
    w.printAt(93, control);
    w.printAt(103, serial.left(10));
}

}  // namespace vel::documents::paging
