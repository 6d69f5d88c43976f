#pragma once

#include <QString>

namespace vel {

class FlexGrid;

// Hands a grid to a new spreadsheet (.xlsx) and opens it with the desktop's program for it.
// Grid row r goes to sheet row r + 3; the visible columns stand side by side from column A;
// the cells holding only U+00FC or U+00FD (codes 252 and 253 of the Windows code page, the
// grids' check marks) read "Sim" and "Cancelado"; the block is formatted as a table with its
// header row; the legend, when given, follows one empty row below it in column A; the title
// stands in B1 in bold Verdana. Every cell is written as text, never as a formula.
//
// The file goes to a new folder that only the user can read, which stays after the call so
// the spreadsheet program can open it. A grid with no more than its header row exports nothing.
// Whatever fails, nothing reaches the caller. When no program of the desktop takes the file, a
// message says where it is, so that the user can open it.
struct SheetExport {
    QString path;  // "" when nothing was written
    bool opened = false;
};
// `fileName` names the file (without ".xlsx") where the title would name another screen's export
// alike; empty, the title names it.
SheetExport modExportaGridExcel(const FlexGrid& grid, const QString& title, const QString& legend,
                                const QString& fileName = QString());

}  // namespace vel
