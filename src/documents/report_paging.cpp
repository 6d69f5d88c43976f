#include "documents/report_paging.h"

#include "common/ui/report_page.h"

namespace vel::documents::paging {

namespace {

const QString kVersion = QStringLiteral("1.01");
const QString kNormal = QStringLiteral("NORMAL");

}  // namespace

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
