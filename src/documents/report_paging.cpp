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

void productListHeadings(ReportWriter& w) {
    w.printAt(0, QStringLiteral("Item"));
    w.printAt(6, QStringLiteral("OS"));
    w.printAt(15, QStringLiteral("Nome do Produto"));
    w.printAt(73, QStringLiteral("PN CLIENTE"));
    w.printAt(93, QStringLiteral("CTRLI"));
    w.printAt(103, QStringLiteral("NR SERIE"));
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
