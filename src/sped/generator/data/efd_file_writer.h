#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "common/db/connection.h"
#include "common/run.h"
#include "common/text_file_writer.h"
#include "sped/generator/data/block_c_writer.h"
#include "sped/generator/data/efd_line_writer.h"
#include "sped/generator/data/generation_input.h"

namespace vel::sped {

// What a block's writer does: write its block's records through `out`, opening and closing the
// block there, reading the staging tables on `sped` and the input, on the run's threads and side
// sessions where it reads side by side.
using BlockWriter =
    std::function<void(Run& run, db::Connection& sped, const GenerationInput& in, EfdLineWriter& out)>;

// The block writers, by block ('0', 'C' ... '1'). A block without one is written opened with
// indicator 1 and closed empty; adding a block's writer is one entry in the table in
// efd_file_writer.cpp.
const BlockWriter* blockWriter(QChar block);

// The text run's file: the EFD ICMS/IPI file written block by block in the file's order
// (0, B, C, D, E, G, H, K, 1, 9), through the project's text writer, to a temporary name in the
// target's folder. Only commit() puts it under `path`, replacing an earlier file; a failure on
// the way (an exception from a block, or the object destroyed without commit()) leaves the earlier
// file intact and no partial one.
//
// The run calls writeBlock() once per block in blockOrder(), with its wait-window step after each,
// then commit(); or writeAll() when no step is shown between blocks.
//
// Block C's reading starts with the file, on its own sessions, beside block 0 (BlockCAhead). The
// blocks after C but 9 read few rows in many small statements, one after another: they are
// written ahead, from the first block on, on a side session of `sped`, each into a part of its own,
// while block C reads on its own sessions; each is then put in the file at its turn, or its failure
// raised there. Inside a transaction of `sped` (whose rows the side sessions would not see), or when
// the server refuses the sessions, they are written in their turn. The file is made durable as it
// is written, a few megabytes at a time on a thread of the run (TextFileWriter::syncAsItGoes()).
class EfdFileWriter {
  public:
    // `sped` and `in` must outlive the writer. Throws std::runtime_error when the temporary file
    // cannot be created (a missing folder or one that cannot be written).
    EfdFileWriter(Run& run, db::Connection& sped, const GenerationInput& in, const QString& path);
    ~EfdFileWriter();

    // The blocks written one by one, in the file's order. Block B, a frame without data, has no step
    // of its own: it is written with block 0, in the files of the layouts that carry it.
    static QString blockOrder() { return QStringLiteral("0CDEGHK19"); }
    // Writes the next block; `block` must be the next one of blockOrder(). Block 9 is written
    // from the counts of what was written.
    void writeBlock(QChar block);
    void writeAll();
    // Puts the complete file under its final name; throws when a block is missing or the file
    // cannot be completed.
    void commit();

    qint64 totalLines() const { return lines_.totalLines(); }
    qint64 blockLines(QChar block) const { return lines_.blockLines(block); }
    // The replacements the text writer made (a "|", CR, LF or TAB inside a value; a character
    // outside ISO-8859-1), for the run to report.
    qint64 replacedSeparators() const { return file_.replacedSeparators(); }
    qint64 replacedCharacters() const { return file_.replacedCharacters(); }

  private:
    struct Ahead;

    static void write(Run& run, QChar block, db::Connection& sped, const GenerationInput& in,
                      EfdLineWriter& lines);
    void startAhead();

    Run& run_;
    db::Connection& sped_;
    const GenerationInput& in_;
    TextFileWriter file_;
    EfdLineWriter lines_;
    int next_ = 0;
    std::unique_ptr<BlockCAhead> blockC_;
    std::unique_ptr<Ahead> ahead_;
};

}  // namespace vel::sped
