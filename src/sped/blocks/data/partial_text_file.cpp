#include "sped/blocks/data/partial_text_file.h"

#include <QDir>
#include <QStandardPaths>

#include "common/decimal.h"
#include "common/text_file_writer.h"
#include "sped/generator/data/staged_block_writer.h"

namespace vel::sped::blocks {

EfdValue gridValue(const EfdField& field, const QString& cell) {
    if (cell.isEmpty()) return std::nullopt;
    if (field.type == FieldType::Number && cell.contains(QLatin1Char(','))) {
        if (const std::optional<Decimal> d = Decimal::parseBrazilian(cell)) return d->toString();
    }
    return cell;
}

PartialTextFile::PartialTextFile(const QString& path)
    : out_(std::make_unique<TextFileWriter>(path)), lines_(std::make_unique<EfdLineWriter>(*out_)) {}
PartialTextFile::~PartialTextFile() = default;

void PartialTextFile::gridLine(const QString& code, const QStringList& cells) {
    const EfdRecord& record = EfdRecordTable::instance().record(code);
    // A block's own file keeps the program's own field lists, whatever the period.
    const std::vector<int>& own = record.printed(0);
    EfdValues values;
    values.reserve(own.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        const QString cell =
            static_cast<qsizetype>(i) < cells.size() ? cells[static_cast<qsizetype>(i)] : QString();
        const EfdField& field = record.fields[static_cast<std::size_t>(own[i])];
        values.push_back(gridValue(field, cell));
    }
    lines_->looseLine(record, values);
}

void PartialTextFile::commit() {
    out_->commit();
}

qint64 PartialTextFile::lines() const {
    return out_->linesWritten();
}

QString proposedTextFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return QDir::toNativeSeparators(documents);
    return QDir::toNativeSeparators(QDir::homePath());
}

bool isDriveRoot(const QString& folder) {
    if (folder.compare(QLatin1String("C:"), Qt::CaseInsensitive) == 0) return true;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    return !clean.isEmpty() && QDir(clean).isRoot();
}

void writeBlockHFile(db::Connection& sped, const QString& path) {
    TextFileWriter file(path);
    EfdLineWriter out(file);
    out.writeAsExtract();
    // The complementary H020 belongs only to an inventory taken for a motive from 02 to 05.
    const bool complementary =
        sped.query(QStringLiteral("SELECT COUNT(*) AS n FROM sped_fiscal_blocoh_h005 WHERE MOT_INV IN ('02', "
                                  "'03', '04', '05')"))
            .integer(0, QStringLiteral("n")) > 0;
    std::vector<StagedRecord> records;
    for (const char* code : {"H005", "H010", "H020"}) {
        if (!complementary && QLatin1String(code) == QLatin1String("H020")) continue;
        const EfdRecord& r = EfdRecordTable::instance().record(QString::fromLatin1(code));
        records.push_back({r.code, r.stagingTable});
    }
    // Items are written only under their inventory, as the block's own file has them.
    writeStagedBlock(sped, out, QLatin1Char('H'), records, false);
    file.commit();
}

}  // namespace vel::sped::blocks
