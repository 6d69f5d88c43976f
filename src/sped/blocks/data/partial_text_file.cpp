#include "sped/blocks/data/partial_text_file.h"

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

PartialTextFile::PartialTextFile(const QString& path) : out_(std::make_unique<TextFileWriter>(path)) {}
PartialTextFile::~PartialTextFile() = default;

void PartialTextFile::gridLine(const QString& code, const QStringList& cells) {
    const EfdRecord& record = EfdRecordTable::instance().record(code);
    QStringList fields{record.code};
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const QString cell =
            static_cast<qsizetype>(i) < cells.size() ? cells[static_cast<qsizetype>(i)] : QString();
        fields << formatEfdValue(record.fields[i], gridValue(record.fields[i], cell));
    }
    out_->writeRecord(fields);
}

void PartialTextFile::commit() {
    out_->commit();
}

qint64 PartialTextFile::lines() const {
    return out_->linesWritten();
}

void writeBlockHFile(db::Connection& sped, const QString& path) {
    TextFileWriter file(path);
    EfdLineWriter out(file);
    std::vector<StagedRecord> records;
    for (const char* code : {"H005", "H010", "H020"}) {
        const EfdRecord& r = EfdRecordTable::instance().record(QString::fromLatin1(code));
        records.push_back({r.code, r.stagingTable});
    }
    // Items are written only under their inventory, as the block's own file has them.
    writeStagedBlock(sped, out, QLatin1Char('H'), records, false);
    file.commit();
}

}  // namespace vel::sped::blocks
