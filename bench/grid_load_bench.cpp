// Loads 100,000 rows by 20 columns into the grid from a fully read result set, three ways, each in
// a process of its own so that each prints its own peak memory (getrusage ru_maxrss):
//   by cell: the way the screens' loaders do, one more row at a time, each cell by row and
//            column, fields read by column name; the result set is released once loaded;
//   by move: the result set's cells handed to the grid whole (FlexGrid::loadRows);
//   by item: whole rows as tab-separated lines (addItem).
// The result set is built before the clock starts; its memory counts in the peak, as a screen's
// result does.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstring>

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

QStringList columnNames() {
    QStringList names;
    for (int c = 0; c < kCols; ++c) names << QStringLiteral("CAMPO_%1").arg(c);
    return names;
}

vel::db::RecordSet resultSet(const QStringList& names) {
    vel::db::RecordSet rs(names);
    rs.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const QByteArray utf8 = fieldText(r, c).toUtf8();
            rs.appendCell(utf8.constData(), std::size_t(utf8.size()));
        }
        rs.endRow();
    }
    return rs;
}

// One way of loading, in this process; prints one line.
int runOne(const char* way) {
    const QStringList names = columnNames();
    vel::db::RecordSet rs = resultSet(names);
    vel::FlexGrid grid;
    grid.resize(1200, 800);
    grid.show();
    QApplication::processEvents();
    grid.setCols(kCols);
    grid.setRows(1);
    for (int c = 0; c < kCols; ++c) grid.setTextMatrix(0, c, names[c]);

    QElapsedTimer timer;
    timer.start();
    if (std::strcmp(way, "cell") == 0) {
        for (int i = 0; i < rs.size(); ++i) {
            grid.setRows(i + 2);
            for (int c = 0; c < kCols; ++c) grid.setTextMatrix(i + 1, c, rs.text(i, names[c]));
        }
        rs = vel::db::RecordSet();
    } else if (std::strcmp(way, "move") == 0) {
        grid.loadRows(std::move(rs));
    } else {
        for (int i = 0; i < rs.size(); ++i) {
            QString line;
            for (int c = 0; c < kCols; ++c) {
                if (c) line += QLatin1Char('\t');
                line += rs.text(i, names[c]);
            }
            grid.addItem(line);
        }
        rs = vel::db::RecordSet();
    }
    const qint64 loadMs = timer.elapsed();
    QApplication::processEvents();  // the one coalesced repaint
    const qint64 shownMs = timer.elapsed();
    const bool whole =
        grid.rows() == kRows + 1 && grid.textMatrix(kRows, kCols - 1) == fieldText(kRows - 1, kCols - 1);
    std::printf("  by %s: %lld ms to load, %lld ms until painted, %.0f rows/s; peak memory %ld MB%s\n", way,
                static_cast<long long>(loadMs), static_cast<long long>(shownMs),
                kRows * 1000.0 / std::max<qint64>(shownMs, 1), peakKilobytes() / 1024,
                whole ? "" : " (GRID INCOMPLETE)");
    return whole ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1) {
        QApplication app(argc, argv);
        return runOne(argv[1]);
    }
    QCoreApplication app(argc, argv);
    std::printf("grid_load_bench: %d rows x %d columns, each way in its own process\n", kRows, kCols);
    std::fflush(stdout);
    int status = 0;
    for (const char* way : {"cell", "move", "item"}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(way)});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) status = 1;
    }
    return status;
}
