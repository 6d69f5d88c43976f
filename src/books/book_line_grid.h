#pragma once

#include <QString>
#include <array>
#include <optional>

#include "common/db/connection.h"

namespace vel {
class FlexGrid;
}

namespace vel::books {

// How a cell of the book-line grid shows its field; a Null field always gives an empty cell.
enum class BookLineCell {
    Text,      // as stored
    Number,    // a stored number as the workstation writes it, without trailing zeros (250,5)
    Money,     // "###,##0.00", Brazilian separators
    Money2,    // "##,###,##0.00"
    NineZero,  // "000000000"
    DocDate,   // a ddmmyyyy text shown as dd/mm/yyyy
};

struct BookLineGridColumn {
    const char* heading;
    int widthTwips;
    const char* source;  // the statement's expression
    BookLineCell cell;
};

// The "Normal" view's columns, then the "Detalhada" view's further ones.
constexpr int kBookLineNormalColumns = 57;
constexpr int kBookLineDetailedColumns = 84;
extern const std::array<BookLineGridColumn, kBookLineDetailedColumns> kBookLineGridColumns;

inline const QString kViewNormal = QStringLiteral("Normal");
inline const QString kViewDetailed = QStringLiteral("Detalhada");

// AJUSTAR_GRIDFISCAL: the heading row alone, laid out for the view named (compared exactly); any
// other text keeps the grid's column count and writes the headings that fit.
void layOutBookLineGrid(FlexGrid& grid, const QString& view);

// The book lines of the live document of that number (of every live document when none), one row
// per item, in one statement on `c`, below the heading of a grid already laid out. The detail
// columns are filled only in the "Detalhada" view. Answers the rows listed.
int fillBookLineGrid(FlexGrid& grid, db::Connection& c, const std::optional<qint64>& nrFiscal,
                     const QString& view);

// The text of one cell by its column's rule.
QString bookLineCellText(BookLineCell cell, const std::optional<QString>& field);

}  // namespace vel::books
