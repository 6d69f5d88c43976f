// Loads 100,000 rows by 20 columns into the grid the way the screens' loaders do: from a fully
// read result set, one more row at a time, each cell by row and column, fields read by column
// name. Prints the rate and the peak memory; the result set is built before the clock starts.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "common/db/record_set.h"
#include "common/ui/flex_grid.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

// Field texts of the kinds the screens show: codes, amounts, dates and descriptions.
QString fieldText(int row, int col) {
    switch (col % 4) {
        case 0:
            return QString::number(row).rightJustified(9, QLatin1Char('0'));
        case 1:
            return QString::number(row * 1.25 + col, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        case 2:
            return QStringLiteral("%1/%2/2024")
                .arg(1 + row % 28, 2, 10, QLatin1Char('0'))
                .arg(1 + col % 12, 2, 10, QLatin1Char('0'));
        default:
            return QStringLiteral("PRODUTO %1 COLUNA %2").arg(row).arg(col);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QStringList names;
    for (int c = 0; c < kCols; ++c) names << QStringLiteral("CAMPO_%1").arg(c);
    vel::db::RecordSet rs(names);
    rs.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        std::vector<vel::db::RecordSet::Field> row;
        row.reserve(kCols);
        for (int c = 0; c < kCols; ++c) row.emplace_back(fieldText(r, c));
        rs.appendRow(std::move(row));
    }

    vel::FlexGrid grid;
    grid.resize(1200, 800);
    grid.show();
    QApplication::processEvents();
    const long before = peakKilobytes();

    QElapsedTimer timer;
    timer.start();
    grid.setCols(kCols);
    grid.setRows(1);
    for (int c = 0; c < kCols; ++c) grid.setTextMatrix(0, c, names[c]);
    for (int i = 0; i < rs.size(); ++i) {
        grid.setRows(i + 2);
        for (int c = 0; c < kCols; ++c) grid.setTextMatrix(i + 1, c, rs.text(i, names[c]));
    }
    const qint64 loadMs = timer.elapsed();
    QApplication::processEvents();  // the one coalesced repaint
    const qint64 shownMs = timer.elapsed();
    const long afterLoad = peakKilobytes();

    // The other way screens fill grids: whole rows as tab-separated lines.
    vel::FlexGrid byItem;
    byItem.setCols(kCols);
    byItem.setRows(1);
    QElapsedTimer itemTimer;
    itemTimer.start();
    for (int i = 0; i < rs.size(); ++i) {
        QString line;
        for (int c = 0; c < kCols; ++c) {
            if (c) line += QLatin1Char('\t');
            line += rs.text(i, names[c]);
        }
        byItem.addItem(line);
    }
    const qint64 itemMs = itemTimer.elapsed();

    std::printf("grid_load_bench: %d rows x %d columns\n", kRows, kCols);
    std::printf("  by cell: %lld ms to load, %lld ms until painted, %.0f rows/s\n",
                static_cast<long long>(loadMs), static_cast<long long>(shownMs),
                kRows * 1000.0 / std::max<qint64>(shownMs, 1));
    std::printf("  by item: %lld ms, %.0f rows/s\n", static_cast<long long>(itemMs),
                kRows * 1000.0 / std::max<qint64>(itemMs, 1));
    std::printf(
        "  peak memory: %ld MB in all; %ld MB with the result set before loading; +%ld MB by the first "
        "grid\n",
        peakKilobytes() / 1024, before / 1024, (afterLoad - before) / 1024);
    return grid.rows() == kRows + 1 && byItem.rows() == kRows + 1 ? 0 : 1;
}
