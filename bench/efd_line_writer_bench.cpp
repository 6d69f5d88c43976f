// The EFD line writer alone, without a server: block C lines (per document one C100, ten C170 and
// two C190, as in the large period) formatted from staged rows as the database layer reads them
// (UTF-8 cells: decimals as "1250.0000", dates as "2026-12-05", codes, texts with accents, some
// Null) into an ISO-8859-1 file. Prints lines per second of the clock, and of the process's CPU time
// (what a busy machine does not change); the best of three runs counts.
//
// scripts/bench runs it (scripts/bench efd_line_writer_bench [documents]).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "sped/generator/data/efd_line_writer.h"

using namespace vel;
using namespace vel::sped;

namespace {

// Distinct rows per record; the documents cycle through them.
constexpr int kRows = 997;

// One staged value of `field` for row `row`, in the form the staging table gives it.
QByteArray stagedValue(const EfdField& field, int row, int position) {
    if ((row + position) % 11 == 0) return QByteArray();  // an empty value now and then
    switch (field.type) {
        case FieldType::Date:
            return QByteArray("2026-12-") + QByteArray::number(1 + row % 28).rightJustified(2, '0');
        case FieldType::Number:
            // Amounts as a DECIMAL(19,4) column gives them, a third of them zero.
            if (field.decimals >= 0)
                return (row + position) % 3 == 0
                           ? QByteArray("0.0000")
                           : QByteArray::number(row * 37 % 200000 / 100) + '.' +
                                 QByteArray::number(row % 100).rightJustified(2, '0') + "00";
            return QByteArray::number(1 + (row + position) % 90);
        case FieldType::Text:
            if (field.fixed) return QByteArray::number(row % 10).repeated(std::max(1, field.size));
            if (field.size > 0) return "COD-" + QByteArray::number(row);
            return row % 4 == 0 ? "LOTE DE PRODUÇÃO " + QByteArray::number(row) : QByteArray();
    }
    return QByteArray();
}

// kRows staged rows of a record, with the column of each field.
struct Rows {
    const EfdRecord* record = nullptr;
    db::CellBlock cells;
    std::vector<int> columns;
};

Rows stagedRows(const QString& code) {
    Rows r;
    r.record = &EfdRecordTable::instance().record(code);
    const int n = static_cast<int>(r.record->fields.size());
    r.cells.columns = n;
    for (int i = 0; i < n; ++i) r.columns.push_back(i);
    for (int row = 0; row < kRows; ++row)
        for (int i = 0; i < n; ++i) {
            if ((row + i) % 13 == 0) {
                r.cells.appendNull();
                continue;
            }
            const QByteArray v = stagedValue(r.record->fields[static_cast<std::size_t>(i)], row, i);
            r.cells.append(v.constData(), std::size_t(v.size()));
        }
    return r;
}

EfdRow rowOf(const Rows& r, int row) {
    return {&r.cells, std::size_t(row % kRows) * std::size_t(r.cells.columns), r.columns.data()};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? std::atoi(argv[1]) : 100000;
    const Rows c100 = stagedRows(QStringLiteral("C100"));
    const Rows c170 = stagedRows(QStringLiteral("C170"));
    const Rows c190 = stagedRows(QStringLiteral("C190"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SPED.TXT"));

    double best = 0, bestCpu = 0;
    qint64 lines = 0;
    qint64 bytes = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        const std::clock_t cpu = std::clock();
        TextFileWriter file(path);
        EfdLineWriter out(file, QStringLiteral("020"));
        out.openBlock(QLatin1Char('C'), true);
        for (int d = 0; d < documents; ++d) {
            out.line(*c100.record, rowOf(c100, d));
            for (int i = 0; i < 10; ++i) out.line(*c170.record, rowOf(c170, d * 10 + i));
            for (int i = 0; i < 2; ++i) out.line(*c190.record, rowOf(c190, d * 2 + i));
        }
        out.closeBlock();
        file.commit();
        const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
        const double cpuSeconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
        if (run == 0 || seconds < best) best = seconds;
        if (run == 0 || cpuSeconds < bestCpu) bestCpu = cpuSeconds;
        lines = out.totalLines();
        bytes = QFileInfo(path).size();
    }
    std::printf("efd_line_writer_bench: %lld lines of block C (%d documents), %.1f MB, best of 3: %.3f s\n",
                static_cast<long long>(lines), documents, static_cast<double>(bytes) / 1e6, best);
    std::printf("  line writer alone: %.0f lines/s (aim 1000000), %.0f MB/s; %.0f lines per second of CPU\n",
                static_cast<double>(lines) / best, static_cast<double>(bytes) / 1e6 / best,
                static_cast<double>(lines) / bestCpu);
    return 0;
}
