#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/db/record_set.h"
#include "common/text_file_writer.h"
#include "sped/generator/data/efd_records.h"

namespace vel::sped {

// A value as staged or given: std::nullopt for Null.
using EfdValue = std::optional<QString>;
using EfdValues = std::vector<EfdValue>;

// A value in the published form of its field: dates as ddmmyyyy whatever form they were staged
// in (dd/mm/yyyy, yyyy-mm-dd, ddmmyyyy, a date and time); numbers with a decimal comma and the
// field's decimals, no thousands separator; whole numbers without the staging's ".0000" and their
// punctuation (a postal code "01001-000" is 01001000); codes of fixed size zero-padded ("1" in
// COD_MOD is "01"); texts as they stand. Null and the empty text give an empty field; a value
// that fits none of these forms is written as it stands.
QString formatEfdValue(const EfdField& field, const EfdValue& value);

// The same form written from the value's UTF-8 bytes (std::nullopt for Null) as the next field of
// the record `file` is writing, without a string per value.
void writeEfdValue(TextFileWriter& file, const EfdField& field, std::optional<QByteArrayView> value);

// How the values of a field are written, decided once from the field: a date, a number rounded to
// `places`, a whole number or a code zero-padded to `width` (0: not padded), a text as it stands,
// or every value through formatEfdValue() (Exact). A value that fits none of the plain forms still
// goes through formatEfdValue().
enum class EfdForm : std::uint8_t { Exact, Date, Rounded, Whole, Code, Text };
struct EfdFieldForm {
    EfdForm form = EfdForm::Exact;
    int places = 0;
    int width = 0;
};
EfdFieldForm efdFieldForm(const EfdField& field);

// A staged row as the database layer read it, without a string per value: the block of UTF-8
// cells, the row's first cell in it, and for each field of the record (all its fields, in the
// record table's order) the row's column that holds it, -1 for a field the row lacks (Null).
struct EfdRow {
    const db::CellBlock* cells = nullptr;
    std::size_t first = 0;
    const int* columns = nullptr;

    // The field's bytes; std::nullopt for Null.
    std::optional<QByteArrayView> value(int field) const {
        const int c = columns[field];
        if (c < 0 || cells->isNull(first + std::size_t(c))) return std::nullopt;
        return cells->bytes(first + std::size_t(c));
    }
    // The same with Null as empty, where the two are written alike.
    QByteArrayView bytes(int field) const {
        const int c = columns[field];
        return c < 0 ? QByteArrayView() : cells->bytes(first + std::size_t(c));
    }
};

// The one line writer of the EFD ICMS/IPI file, for every block. It formats each value by its
// record's field (the record table), counts lines per block and per record as it writes, and
// writes each block's frame itself: the opening record X001 with its movement indicator (0 with
// records besides opening and closing, 1 otherwise), known before the first line because the
// block is held until closeBlock(), and the closing record X990 counting every line of the block,
// itself included. Block 9 is written from the counts. Counters are 64-bit.
//
// Each line carries the fields of the file's layout version (COD_VER): the writer takes every
// field of the record table and prints those of its version, with a field's neutral value where
// the value is Null or empty.
class EfdLineWriter {
  public:
    // A writer of the program's own field lists (the layouts before 017).
    explicit EfdLineWriter(TextFileWriter& out, const EfdRecordTable& table = EfdRecordTable::instance());
    // A writer of the layout `codVer` ("020"); the 0000 line must declare that code.
    EfdLineWriter(TextFileWriter& out, const QString& codVer,
                  const EfdRecordTable& table = EfdRecordTable::instance());

    // One record line; `values` in the order of all the record's fields in the record table (or of
    // the program's own list, the fields that list lacks being Null). A record of level 0 (0000) is
    // written at once; any other goes into the open block. Throws std::logic_error for an unknown
    // code, a count of values that differs, or a 0000 that declares another layout.
    void line(const QString& code, const EfdValues& values);
    // The same for a record of the writer's record table, without looking its code up.
    void line(const EfdRecord& record, const EfdValues& values);
    // The same from a staged row's bytes: each value formatted straight into the file's bytes.
    void line(const EfdRecord& record, const EfdRow& row);

    // A record on its own, outside any block's frame and counts: the extracts of single registers
    // that the block and consultation screens write. An extract's line begins with its record code,
    // with no "|" before it; every field is followed by "|" as in the file.
    void looseLine(const EfdRecord& record, const EfdValues& values);
    // A whole block written as an extract (the block H screen's): from here on every line, its
    // frame's too, begins with its record code, with no "|" before it, as the single registers' do.
    void writeAsExtract() { extract_ = true; }

    // Starts holding the lines of block `block` (not 9).
    void openBlock(QChar block);
    // Starts block `block` whose writer knows beforehand whether it has records: X001 is written at
    // once with that indicator and the lines go straight to the file, so a large block is never
    // held. A line that contradicts the indicator (or none where records were announced) is a
    // fault of the writer: std::logic_error.
    void openBlock(QChar block, bool hasRecords);
    // Writes the open block: X001 with its indicator, its lines, X990 with its count.
    void closeBlock();
    // The lines of `part`, formatted apart, written here in their place and counted as if written
    // here; the part is left empty. The open block must be the part's, announced beforehand (with
    // records, unless the part has no line).
    void append(class EfdLinePart& part);
    // The whole blocks of `part` (EfdLinePart's constructor without a block), written apart, written
    // here in their place and counted as if written here; the part is left empty. No block may be
    // open, here or in the part.
    void appendBlocks(class EfdLinePart& part);
    // Writes block 9 (9001, one 9900 per record code of the file, 9900, 9990 and 9999 included,
    // 9990) and the file's last line 9999 with the count of every line.
    void writeBlock9();

    qint64 blockLines(QChar block) const;
    qint64 recordLines(const QString& code) const;
    qint64 totalLines() const { return total_; }
    int layoutVersion() const { return version_; }

  private:
    friend class EfdLinePart;

    // What the writer keeps of a record it has written: its code and neutral values as bytes,
    // the position of its count, and the fields the writer's layout prints, each with its form.
    struct PrintedField {
        int field = 0;  // its place in the record's fields
        EfdFieldForm form;
        QByteArrayView neutral;  // in `neutrals`; empty when the field has none
    };
    struct RecordBytes {
        QByteArray code;
        std::vector<QByteArray> neutrals;  // per field of the record
        qsizetype neutralBytes = 0;        // of them all: what they may add to a line
        std::vector<PrintedField> printed;
        std::size_t countAt = std::size_t(-1);
    };
    RecordBytes& bytesOf(const EfdRecord& record);
    // The line of `row`, formatted into the file (or the held block); counts nothing. `opened`: the
    // line begins with a "|" before its code, as the file's lines do; an extract's does not.
    void write(const EfdRecord& record, const RecordBytes& bytes, const EfdRow& row, bool opened = true);
    // The same field by field through the text writer, for a line with a value that takes the
    // general path.
    void writeByFields(const EfdRecord& record, const RecordBytes& bytes, const EfdRow& row, bool neutrals,
                       bool opened);
    void write(const EfdRecord& record, const EfdValues& values, bool opened = true);
    void count(const EfdRecord& record, qint64 lines = 1) { count(record, bytesOf(record), lines); }
    void count(const EfdRecord& record, RecordBytes& bytes, qint64 lines = 1);
    void put(const EfdRecord& record, const EfdValues& values);
    // Counts here what `from` counted, and leaves it counting nothing.
    void takeCounts(EfdLineWriter& from);

    TextFileWriter& out_;
    const EfdRecordTable& table_;
    QString codVer_;
    int version_ = 0;
    std::optional<QChar> open_;
    std::optional<bool> announced_;  // a streamed block: its indicator, written already
    qint64 streamed_ = 0;
    // The held block's lines are in the text writer; here their records, in runs, counted when the
    // block is written.
    std::vector<std::pair<const EfdRecord*, qint64>> held_;
    std::map<QChar, qint64> blockLines_;
    std::vector<std::pair<QString, qint64>> recordLines_;  // in the order of first appearance
    std::vector<RecordBytes> ownRecords_;                  // by place in the record table
    std::unordered_map<const EfdRecord*, RecordBytes> otherRecords_;
    qint64* lastBlockLines_ = nullptr;
    QChar lastBlock_;
    qint64 total_ = 0;
    bool extract_ = false;  // no line begins with a "|"
};

// Lines of one block formatted apart from the file, into memory, on any thread (a block's writer
// formats the ranges it reads side by side), each part then appended in its place in the file by
// EfdLineWriter::append(), with its counts. Its lines are those of a block opened with records, in
// the layout of the file's writer, without the block's opening and closing lines. Made without a
// block, it holds whole blocks instead, each opened and closed in it, for appendBlocks().
class EfdLinePart {
  public:
    // `like` is only read here, for its layout, record table and encoding.
    EfdLinePart(const EfdLineWriter& like, QChar block);
    explicit EfdLinePart(const EfdLineWriter& like);
    EfdLinePart(const EfdLinePart&) = delete;
    EfdLinePart& operator=(const EfdLinePart&) = delete;

    EfdLineWriter& lines() { return lines_; }

  private:
    friend class EfdLineWriter;
    TextFileWriter text_;
    EfdLineWriter lines_;
};

}  // namespace vel::sped
