#pragma once

#include <QString>
#include <span>

#include "common/ui/report_writer.h"

// The frame of the detail screens' line-counted printouts: the page count, the lines counted on a
// page, the page break with its trailer and continuation heading, the closing trailer; and the
// columns every product list prints.
namespace vel::documents::paging {

// The table rows counted on a page: the table begins at 12, a page breaks above 78, and the closing
// fills the page first when more than 68 are counted.
inline constexpr int kTableStart = 12;
inline constexpr int kPageLines = 78;
inline constexpr int kClosingRoom = 68;

struct Pages {
    qint64 page = 0;
    int lines = 0;
};

// The page's trailer under `code`: the page count goes up and the page's lines start again.
void trailer(ReportWriter& w, Pages& p, const QString& code);

// Counts one table row; above the page's lines the page is closed by its trailer and the next one
// begins with the table's continuation heading.
template <class Heading>
void countRow(ReportWriter& w, Pages& p, const QString& breakCode, Heading&& continuation) {
    if (++p.lines <= kPageLines) return;
    w.endLine();
    trailer(w, p, breakCode);
    w.newPage();
    continuation();
}

// After the last row: a page holding more than the closing's room is filled to its last line and
// closed under `breakCode`; then the closing trailer, on the product list in Arial 12, on the FFD
// sheet after two empty lines in Arial 8. The print document is ended.
void closing(ReportWriter& w, Pages& p, const QString& breakCode, const QString& closingCode, bool ffd);

// A column heading at its tab.
struct Heading {
    int tab;
    const char* text;
};
// Prints the headings of a table's columns on the current line.
void printHeadings(ReportWriter& w, std::span<const Heading> headings);

// A rule of one repeated character as a whole line: what passes the right edge is left off, as the
// classic printer cut it, instead of running onto a line of its own.
void ruleLine(ReportWriter& w, QChar ch, int length);

// The product list's head block in its fonts: the title between two rules of stars, the party, the
// document line (the number and the date) and the fiscal number, beside its caption or at its tab.
void productListHead(ReportWriter& w, const QString& party, const QString& documentLine,
                     const QString& fiscalNumber, bool fiscalNumberJoined);

// The product list's headings from "Item" to "NR SERIE"; a list adds its own after them.
void productListHeadings(ReportWriter& w);
// One product list row from the item number to the serial number, each text cut to its column.
void productListRow(ReportWriter& w, const QString& item, const QString& order, const QString& name,
                    const QString& partNumber, const QString& control, const QString& serial);

}  // namespace vel::documents::paging
