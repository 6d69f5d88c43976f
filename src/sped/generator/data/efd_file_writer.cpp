#include "sped/generator/data/efd_file_writer.h"

#include <map>
#include <stdexcept>

#include "sped/generator/data/block0_writer.h"
#include "sped/generator/data/block_c_writer.h"
#include "sped/generator/data/block_writers.h"

namespace vel::sped {

const BlockWriter* blockWriter(QChar block) {
    // The blocks the program writes; the others are opened with indicator 1 and closed.
    static const std::map<QChar, BlockWriter> writers = {
        {QLatin1Char('0'), writeBlock0}, {QLatin1Char('C'), writeBlockC}, {QLatin1Char('D'), writeBlockD},
        {QLatin1Char('E'), writeBlockE}, {QLatin1Char('G'), writeBlockG}, {QLatin1Char('H'), writeBlockH},
        {QLatin1Char('K'), writeBlockK}, {QLatin1Char('1'), writeBlock1},
    };
    const auto it = writers.find(block);
    return it == writers.end() ? nullptr : &it->second;
}

EfdFileWriter::EfdFileWriter(db::Connection& sped, const GenerationInput& in, const QString& path)
    : sped_(sped),
      in_(in),
      file_(path, TextFileWriter::Encoding::Latin1),
      lines_(file_, layoutCode(in.DT_FIN)) {}

void EfdFileWriter::writeBlock(QChar block) {
    const QString order = blockOrder();
    if (next_ >= order.size() || order.at(next_) != block)
        throw std::logic_error("block " + QString(block).toStdString() + " written out of the file's order");
    ++next_;
    if (block == QLatin1Char('9')) {
        lines_.writeBlock9();
        return;
    }
    write(block);
    if (block == QLatin1Char('0')) write(QLatin1Char('B'));
}

void EfdFileWriter::write(QChar block) {
    // A block the file's layout does not carry yet is left out.
    if (!EfdRecordTable::instance()
             .record(QString(block) + QStringLiteral("001"))
             .inLayout(lines_.layoutVersion()))
        return;
    if (const BlockWriter* w = blockWriter(block)) {
        (*w)(sped_, in_, lines_);
        return;
    }
    lines_.openBlock(block);
    lines_.closeBlock();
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
