#include "common/text_file_writer.h"

#include <stdexcept>

namespace vel {

namespace {
constexpr qsizetype kFlushAt = 1 << 16;

bool isLineBreaker(char32_t c) {
    return c == U'|' || c == U'\r' || c == U'\n' || c == U'\t';
}

// Signs and letters that Unicode does not decompose but that have a customary ASCII text: the
// typographic quotes and dashes, the euro's "EUR", and the letters with a stroke or ligature.
const char* punctuationTwin(char32_t c) {
    switch (c) {
        case 0x20AC:
            return "EUR";
        case 0x0141:
            return "L";
        case 0x0142:
            return "l";
        case 0x0110:
            return "D";
        case 0x0111:
            return "d";
        case 0x0126:
            return "H";
        case 0x0127:
            return "h";
        case 0x0166:
            return "T";
        case 0x0167:
            return "t";
        case 0x0152:
            return "OE";
        case 0x0153:
            return "oe";
        case 0x0131:
            return "i";
        case 0x0192:
            return "f";
        case 0x2026:
            return "...";
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x201B:
        case 0x2032:
            return "'";
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x201F:
        case 0x2033:
            return "\"";
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2212:
            return "-";
        case 0x2022:
        case 0x2027:
            return ".";
        default:
            return nullptr;
    }
}
}  // namespace

QByteArray TextFileWriter::nearestLatin1(char32_t character) {
    if (const char* twin = punctuationTwin(character)) return QByteArray(twin);
    // The compatibility decomposition gives the base letter and its accents apart ("ő" is "o"
    // and a combining mark, "ﬁ" is "fi"); the ASCII part is the nearest form.
    const QString decomposed = QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_KD);
    QByteArray ascii;
    for (QChar c : decomposed)
        if (c.unicode() < 0x80 && c.unicode() >= 0x20) ascii += char(c.unicode());
    return ascii.isEmpty() ? QByteArray(" ") : ascii;
}

TextFileWriter::TextFileWriter(const QString& path, Encoding encoding)
    : path_(path), encoding_(encoding), file_(path) {
    // Never write in place: a failure must not leave a truncated file under the final name.
    file_.setDirectWriteFallback(false);
    if (!file_.open(QIODevice::WriteOnly))
        throw TextFileError(
            ("cannot create the text file " + path + ": " + file_.errorString()).toStdString(),
            file_.errorString());
    buffer_.reserve(kFlushAt + 4096);
}

TextFileWriter::~TextFileWriter() {
    if (!committed_) file_.cancelWriting();
}

void TextFileWriter::encodeInto(const QString& text) {
    const bool latin1 = encoding_ == Encoding::Latin1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        char32_t c = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(ch, text.at(i + 1));
            ++i;
        }
        if (isLineBreaker(c)) {
            buffer_ += ' ';
            ++separators_;
        } else if (!latin1) {
            buffer_ += QString::fromUcs4(&c, 1).toUtf8();
        } else if (c < 0x100 && !QChar::isSurrogate(c)) {
            buffer_ += char(c);
        } else {
            buffer_ += nearestLatin1(c);
            ++replaced_;
        }
    }
}

void TextFileWriter::writeRecord(const QStringList& fields) {
    if (committed_) throw std::logic_error("text file already committed");
    buffer_ += '|';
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
        throw TextFileError(
            ("cannot write the text file " + path_ + ": " + file_.errorString()).toStdString(),
            file_.errorString());
    buffer_.resize(0);  // keeps its capacity
}

void TextFileWriter::commit() {
    if (committed_) return;
    flush();
    if (!file_.commit())
        throw TextFileError(
            ("cannot complete the text file " + path_ + ": " + file_.errorString()).toStdString(),
            file_.errorString());
    committed_ = true;
}

}  // namespace vel
