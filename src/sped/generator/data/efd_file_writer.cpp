/*
 * Writes the file by taking one block at a time and sending it down one of three paths. Block C
 * comes from a reader started with the first block; D to 1 come from parts that one background
 * task fills in order; whatever was not prepared is read on the caller's own session when its turn
 * comes. The background task and the caller share only the `Ahead` object, which the caller reads
 * after waiting for the task. Block 9 goes last because its counts cover the lines put in before
 * it.
 */
#include "sped/generator/data/efd_file_writer.h"

#include <atomic>
#include <exception>
#include <map>
#include <stdexcept>
#include <vector>

#include "common/db/side_sessions.h"
#include "common/run.h"
#include "sped/generator/data/block0_writer.h"
#include "sped/generator/data/block_c_writer.h"
#include "sped/generator/data/block_writers.h"
#include "sped/generator/data/session_budget.h"

namespace vel::sped {

namespace {
// A writer that reads on `sped` alone, as one of the run's.
template <void (*writer)(db::Connection&, const GenerationInput&, EfdLineWriter&)>
void onItsSession(Run&, db::Connection& sped, const GenerationInput& in, EfdLineWriter& out) {
    writer(sped, in, out);
}
}  // namespace

// Gives a pointer into a table built once and only read afterwards, so the caller and the
// background task may both look blocks up. B and 9 have no entry: B is framed empty by write(),
// and 9 is handled in writeBlock().
const BlockWriter* blockWriter(QChar block) {
    // The blocks the program writes; the others are opened with indicator 1 and closed.
    static const std::map<QChar, BlockWriter> writers = {
        {QLatin1Char('0'), onItsSession<writeBlock0>},
        {QLatin1Char('C'), writeBlockC},
        {QLatin1Char('D'), onItsSession<writeBlockOf<'D'>>},
        {QLatin1Char('E'), onItsSession<writeBlockOf<'E'>>},
        {QLatin1Char('G'), onItsSession<writeBlockOf<'G'>>},
        {QLatin1Char('H'), onItsSession<writeBlockOf<'H'>>},
        {QLatin1Char('K'), onItsSession<writeBlockOf<'K'>>},
        {QLatin1Char('1'), onItsSession<writeBlockOf<'1'>>},
    };
    const auto it = writers.find(block);
    return it == writers.end() ? nullptr : &it->second;
}

// The blocks written ahead (see EfdFileWriter), each into its part, with its failure; the writing
// is waited for before the rest goes.
struct EfdFileWriter::Ahead {
    // Those after C in the file's order, but 9.
    static QString blocks() {
        // "0CDEGHK19" gives "DEGHK1"; a block's place in this string is also its index in `parts`
        // and `failures`.
        const QString order = blockOrder();
        return order.mid(order.indexOf(QLatin1Char('C')) + 1).chopped(1);
    }

    GenerationInput input;
    std::unique_ptr<db::Connection> session;
    std::vector<std::unique_ptr<EfdLinePart>> parts;
    std::vector<std::exception_ptr> failures;
    // Once the run stops (its error path settles its work), no further block is written ahead.
    Run* run = nullptr;
    Task written;

    // The task works through a reference to this object, so its members must outlive it, also when
    // the file is abandoned halfway.
    ~Ahead() { written.wait(); }
};

EfdFileWriter::EfdFileWriter(Run& run, db::Connection& sped, const GenerationInput& in, const QString& path)
    : run_(run),
      sped_(sped),
      in_(in),
      file_(path, TextFileWriter::Encoding::Latin1),
      lines_(file_, layoutCode(in.DT_FIN)) {
    file_.syncAsItGoes(run.executor());
}

// Defined here because `Ahead` is incomplete in the header, where its unique_ptr could not be
// destroyed.
EfdFileWriter::~EfdFileWriter() = default;

void EfdFileWriter::writeBlock(QChar block) {
    const QString order = blockOrder();
    if (next_ >= order.size() || order.at(next_) != block)
        throw std::logic_error("block " + QString(block).toStdString() + " written out of the file's order");
    if (next_ == 0) startAhead();
    ++next_;
    if (block == QLatin1Char('9')) {
        lines_.writeBlock9();
        return;
    }
    if (block == QLatin1Char('C') && blockC_) {
        // Taken out of the member so that the reader is released on leaving this branch, even when
        // its write throws.
        const std::unique_ptr<BlockCAhead> c = std::move(blockC_);
        c->write(lines_);
        return;
    }
    if (ahead_) {
        if (const qsizetype at = Ahead::blocks().indexOf(block); at >= 0) {
            // Waits for the whole task, not for this block alone; after that, parts and failures
            // are read without a lock.
            ahead_->written.wait();
            const auto i = static_cast<std::size_t>(at);
            if (ahead_->failures[i]) std::rethrow_exception(ahead_->failures[i]);
            // A block after one that failed was not written ahead.
            if (ahead_->parts[i]) {
                // Brings the part's line counts along with its text, so that block 9 includes
                // them.
                lines_.appendBlocks(*ahead_->parts[i]);
                ahead_->parts[i].reset();
                return;
            }
        }
    }
    write(run_, block, sped_, in_, lines_);
    if (block == QLatin1Char('0')) write(run_, QLatin1Char('B'), sped_, in_, lines_);
}

void EfdFileWriter::startAhead() {
    // With nothing started ahead, each block falls through to the plain write on `sped_`.
    if (sped_.inTransaction()) return;
    if (EfdRecordTable::instance().record(QStringLiteral("C001")).inLayout(lines_.layoutVersion()))
        blockC_ = std::make_unique<BlockCAhead>(run_, sped_, in_, lines_);
    Run& run = run_;
    std::vector<std::unique_ptr<db::Connection>> session = run.sessions().borrow(sped_, kWritersAhead);
    // Block C's reader, if started above, stays in use; only D to 1 go back to being written in
    // turn.
    if (session.empty()) return;
    auto ahead = std::make_unique<Ahead>();
    ahead->run = &run;
    ahead->input = in_;
    ahead->session = std::move(session.front());
    for (qsizetype b = 0; b < Ahead::blocks().size(); ++b)
        ahead->parts.push_back(std::make_unique<EfdLinePart>(lines_));
    ahead->failures.resize(ahead->parts.size());
    Ahead& a = *ahead;
    a.written = run.executor().start([&a] {
        for (std::size_t b = 0; b < a.parts.size(); ++b) {
            if (a.run->stopped()) {
                a.parts[b].reset();
                continue;
            }
            try {
                write(*a.run, Ahead::blocks().at(static_cast<qsizetype>(b)), *a.session, a.input,
                      a.parts[b]->lines());
            } catch (...) {
                // Kept for the caller's thread to raise at this block's turn. If E fails, D's part
                // stays usable, E's is never appended, and G to 1 lose theirs.
                a.failures[b] = std::current_exception();
                for (std::size_t later = b + 1; later < a.parts.size(); ++later) a.parts[later].reset();
                return;
            }
        }
    });
    ahead_ = std::move(ahead);
}

// Static, so it touches no member: the background task runs it with its own session and lines
// while the caller writes other blocks.
void EfdFileWriter::write(Run& run, QChar block, db::Connection& sped, const GenerationInput& in,
                          EfdLineWriter& lines) {
    // A block the file's layout does not carry yet is left out.
    if (!EfdRecordTable::instance()
             .record(QString(block) + QStringLiteral("001"))
             .inLayout(lines.layoutVersion()))
        return;
    if (const BlockWriter* w = blockWriter(block)) {
        (*w)(run, sped, in, lines);
        return;
    }
    // For B this gives two lines: B001 with indicator 1, and B990 with a count of 2, itself
    // included.
    lines.openBlock(block);
    lines.closeBlock();
}

void EfdFileWriter::writeAll() {
    for (QChar b : blockOrder()) writeBlock(b);
    commit();
}

void EfdFileWriter::commit() {
    if (next_ != blockOrder().size()) throw std::logic_error("the file is not complete");
    file_.commit();
}

}  // namespace vel::sped
