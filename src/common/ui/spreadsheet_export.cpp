#include "common/ui/spreadsheet_export.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

#include "common/interaction.h"
#include "common/ui/flex_grid.h"

namespace vel {

namespace {

constexpr int kFirstGridSheetRow = 2;  // 0-based: grid row 0 lands on sheet row 3
constexpr double kMaxColumnWidth = 80;

QString markedText(const QString& text) {
    // The grids show their check marks as single characters 252 and 253 of the Windows code page.
    if (text.size() == 1 && text.at(0) == QChar(0x00FC)) return QStringLiteral("Sim");
    if (text.size() == 1 && text.at(0) == QChar(0x00FD)) return QStringLiteral("Cancelado");
    return text;
}

QString fileNameFor(const QString& title) {
    QString name = title;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]+")), QStringLiteral("_"));
    name.remove(QRegularExpression(QStringLiteral("^[._]+")));
    if (name.isEmpty()) name = QStringLiteral("planilha");
    return name.left(100) + QStringLiteral(".xlsx");
}

// Closes the workbook on every path; a workbook that was never closed leaves no file worth opening.
struct Workbook {
    lxw_workbook* book = nullptr;
    ~Workbook() {
        if (book) workbook_close(book);
    }
    bool close() {
        lxw_error e = workbook_close(book);
        book = nullptr;
        return e == LXW_NO_ERROR;
    }
};

// Rows go out in order (title, grid, legend), so the workbook streams them and holds one row at a
// time: a grid of a hundred thousand rows costs no more memory than a small one. Its scratch
// files stay inside the private folder.
bool writeBook(const FlexGrid& grid, const QString& title, const QString& legend, const QString& path) {
    QByteArray scratch = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = scratch.data();
    options.use_zip64 = LXW_TRUE;
    Workbook wb;
    wb.book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!wb.book) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(wb.book, nullptr);
    if (!sheet) return false;

    lxw_format* header = workbook_add_format(wb.book);
    format_set_bold(header);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_bg_color(header, 0xD9D9D9);
    format_set_border(header, LXW_BORDER_THIN);
    lxw_format* body = workbook_add_format(wb.book);
    format_set_border(body, LXW_BORDER_THIN);
    lxw_format* titleFormat = workbook_add_format(wb.book);
    format_set_font_name(titleFormat, "Verdana");
    format_set_bold(titleFormat);

    if (worksheet_write_string(sheet, 0, 1, title.toUtf8().constData(), titleFormat) != LXW_NO_ERROR)
        return false;

    std::vector<int> visible;
    for (int c = 0; c < grid.cols(); ++c)
        if (grid.colWidth(c) > 0) visible.push_back(c);

    std::vector<double> widths(visible.size(), 8);
    for (int r = 0; r < grid.rows(); ++r) {
        for (std::size_t v = 0; v < visible.size(); ++v) {
            const QString text = markedText(grid.textMatrix(r, visible[v]));
            if (worksheet_write_string(sheet, lxw_row_t(r + kFirstGridSheetRow), lxw_col_t(v),
                                       text.toUtf8().constData(), r == 0 ? header : body) != LXW_NO_ERROR)
                return false;
            widths[v] = std::max(widths[v], std::min<double>(text.size() + 2, kMaxColumnWidth));
        }
    }
    for (std::size_t v = 0; v < visible.size(); ++v)
        if (worksheet_set_column(sheet, lxw_col_t(v), lxw_col_t(v), widths[v], nullptr) != LXW_NO_ERROR)
            return false;

    if (!legend.isEmpty() && worksheet_write_string(sheet, lxw_row_t(grid.rows() + kFirstGridSheetRow + 1), 0,
                                                    legend.toUtf8().constData(), nullptr) != LXW_NO_ERROR)
        return false;
    return wb.close();
}

// The path of the file written, or "" when nothing was.
QString writeGridSpreadsheet(const FlexGrid& grid, const QString& title, const QString& legend,
                             const QString& fileName) {
    try {
        if (grid.rows() <= 1) return {};
        // Owner-only and kept after the call: the spreadsheet program opens it later.
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/veldrano-planilha-XXXXXX"));
        if (!folder.isValid()) return {};
        const QString path = folder.filePath(fileNameFor(fileName.isEmpty() ? title : fileName));
        if (!writeBook(grid, title, legend, path)) return {};  // the folder goes with `folder`
        folder.setAutoRemove(false);
        return path;
    } catch (...) {
        return {};
    }
}

}  // namespace

SheetExport modExportaGridExcel(const FlexGrid& grid, const QString& title, const QString& legend,
                                const QString& fileName) {
    SheetExport done;
    try {
        done.path = writeGridSpreadsheet(grid, title, legend, fileName);
        if (done.path.isEmpty()) return done;
        done.opened = ui().openWithDesktop(done.path);
        if (!done.opened)
            ui().message(QStringLiteral("PLANILHA GRAVADA EM: ") + QDir::toNativeSeparators(done.path),
                         QStringLiteral("Exportar"), Icon::Information);
    } catch (...) {
        // The export never troubles its caller.
    }
    return done;
}

}  // namespace vel
