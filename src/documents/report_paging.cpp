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

}  // namespace vel::documents::paging
