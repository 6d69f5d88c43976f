#include "common/text_file_writer.h"

#include <stdexcept>

namespace vel {

namespace {
constexpr qsizetype kFlushAt = 1 << 16;
}

TextFileWriter::TextFileWriter(const QString& path, Encoding encoding)
    : path_(path), encoding_(encoding), file_(path) {
    // Never write in place: a failure must not leave a truncated file under the final name.
    file_.setDirectWriteFallback(false);
    if (!file_.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            ("cannot create the text file " + path + ": " + file_.errorString()).toStdString());
    buffer_.reserve(kFlushAt + 4096);
}

TextFileWriter::~TextFileWriter() {
    if (!committed_) file_.cancelWriting();
}

void TextFileWriter::encodeInto(const QString& text) {
    if (encoding_ == Encoding::Utf8) {
        buffer_ += text.toUtf8();
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.unicode() < 0x100) {
            buffer_ += char(ch.unicode());
            continue;
        }
        // A pair of surrogates is one character, so one "?".
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        buffer_ += '?';
        ++replaced_;
    }
}

void TextFileWriter::writeRecord(const QStringList& fields) {
    if (committed_) throw std::logic_error("text file already committed");
    for (const QString& f : fields) {
        encodeInto(f);
        buffer_ += '|';
    }
    buffer_ += "\r\n";
    ++lines_;
    if (buffer_.size() >= kFlushAt) flush();
}

void TextFileWriter::flush() {
    if (buffer_.isEmpty()) return;
    if (file_.write(buffer_) != buffer_.size())
        throw std::runtime_error(
            ("cannot write the text file " + path_ + ": " + file_.errorString()).toStdString());
    buffer_.resize(0);  // keeps its capacity
}

void TextFileWriter::commit() {
    if (committed_) return;
    flush();
    if (!file_.commit())
        throw std::runtime_error(
            ("cannot complete the text file " + path_ + ": " + file_.errorString()).toStdString());
    committed_ = true;
}

}  // namespace vel
