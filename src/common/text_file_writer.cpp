#include "common/text_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace vel {

QString systemErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
            return QStringLiteral("Não há mais espaço no dispositivo");
        case EDQUOT:
            return QStringLiteral("Cota de disco excedida");
        case EACCES:
            return QStringLiteral("Permissão negada");
        case EPERM:
            return QStringLiteral("Operação não permitida");
        case EROFS:
            return QStringLiteral("Sistema de arquivos somente para leitura");
        case ENOENT:
            return QStringLiteral("Arquivo ou diretório inexistente");
        case ENOTDIR:
            return QStringLiteral("Não é um diretório");
        case EISDIR:
            return QStringLiteral("É um diretório");
        case EIO:
            return QStringLiteral("Erro de entrada/saída");
        case EFBIG:
            return QStringLiteral("Arquivo muito grande");
        case ENAMETOOLONG:
            return QStringLiteral("Nome de arquivo muito longo");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("Arquivos abertos demais");
        case EBUSY:
            return QStringLiteral("Dispositivo ou recurso está ocupado");
        case EXDEV:
            return QStringLiteral("Link inválido entre dispositivos");
        default:
            return qt_error_string(errorNumber);
    }
}

namespace {

FileCalls systemCalls() {
    return {[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
            [](int fd) { return ::fdatasync(fd); },
            [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
                return ::linkat(fromFolder, from, toFolder, to, flags);
            },
            [](const char* from, const char* to) { return ::rename(from, to); },
            [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
            [](int folder) { return ::fsync(folder); }};
}

std::mutex callsMutex;
std::shared_ptr<const FileCalls>& currentCalls() {
    static std::shared_ptr<const FileCalls> calls = std::make_shared<const FileCalls>(systemCalls());
    return calls;
}

std::shared_ptr<const FileCalls> fileCalls() {
    const std::lock_guard lock(callsMutex);
    return currentCalls();
}

[[noreturn]] void fail(const char* doing, const QString& path, int errorNumber, bool placed = false) {
    const QString cause = systemErrorText(errorNumber);
    throw TextFileError(
        std::string(doing) + " the text file " + path.toStdString() + ": " + cause.toStdString(), cause,
        placed);
}

// The temporary names beside a target: the target's, a dot, a random number in base 36 and ".tmp".
constexpr char kTemporarySuffix[] = ".tmp";
constexpr int kMostRandomDigits = 7;  // 2^32 in base 36

// A name beside `target` that no file holds, for `make` to take; the first one it does not refuse
// as taken. Gives the name, or fails with the system's cause.
template <typename Make>
QByteArray freshName(const QByteArray& target, const QString& path, const char* doing, Make make) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name =
            target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + kTemporarySuffix;
        if (make(name.constData())) return name;
        if (errno != EEXIST) fail(doing, path, errno);
    }
    fail(doing, path, EEXIST);
}

// Whether `entry` of the folder is a temporary name of the target called `base`.
bool isTemporaryOf(const char* entry, const QByteArray& base) {
    const std::size_t length = std::strlen(entry);
    const std::size_t suffix = sizeof kTemporarySuffix - 1;
    const std::size_t fixed = std::size_t(base.size()) + 1 + suffix;
    if (length <= fixed || length > fixed + kMostRandomDigits) return false;
    if (std::memcmp(entry, base.constData(), std::size_t(base.size())) != 0 || entry[base.size()] != '.' ||
        std::memcmp(entry + length - suffix, kTemporarySuffix, suffix) != 0)
        return false;
    for (const char* p = entry + base.size() + 1; p < entry + length - suffix; ++p)
        if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'z'))) return false;
    return true;
}

// Removes the temporary files of `base` that writers killed mid-write left in the folder: those
// whose lock no living writer holds. A file system that locks nothing keeps them, since a living
// writer's could not be told from a dead one's.
void removeLeftovers(int folder, const QByteArray& base) {
    DIR* entries = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!entries) return;
    ::rewinddir(entries);
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryOf(entry->d_name, base)) continue;
        const int fd = ::openat(folder, entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        // The name must still be the file locked: a writer whose file was removed under it before
        // it could lock it takes another name.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(entries);
}

// Locks the file being written, so that the next writer of its target does not take its named
// temporary file for a killed run's; whether it still holds its name. Where the file system locks
// nothing, the file goes on unlocked.
bool lockWhileWriting(int fd) {
    if (::flock(fd, LOCK_EX) != 0) return true;
    struct stat s {};
    return ::fstat(fd, &s) != 0 || s.st_nlink > 0;
}

// The errors of a file system that has no file without a name (a network share, a removable disk's):
// the file is then written under a temporary name beside the target.
bool withoutUnnamedFiles(int errorNumber) {
    return errorNumber == EOPNOTSUPP || errorNumber == EISDIR || errorNumber == EINVAL;
}

}  // namespace

void setFileCalls(FileCalls calls) {
    const FileCalls system = systemCalls();
    if (!calls.write) calls.write = system.write;
    if (!calls.fdatasync) calls.fdatasync = system.fdatasync;
    if (!calls.linkat) calls.linkat = system.linkat;
    if (!calls.rename) calls.rename = system.rename;
    if (!calls.open) calls.open = system.open;
    if (!calls.fsync) calls.fsync = system.fsync;
    const std::lock_guard lock(callsMutex);
    currentCalls() = std::make_shared<const FileCalls>(std::move(calls));
}

namespace {

// The bytes of UTF-8 text that are not written as they stand: the separators, and every byte of a
// character beyond ASCII.
constexpr auto kSpecialBytes = [] {
    std::array<bool, 256> special{};
    for (int b = 0x80; b < 0x100; ++b) special[std::size_t(b)] = true;
    for (unsigned char b : {'|', '\r', '\n', '\t'}) special[b] = true;
    return special;
}();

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

void TextFileWriter::Bytes::grow(std::size_t n) {
    const std::size_t capacity = std::max({capacity_ * 2, size_ + n, std::size_t(4096)});
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

TextFileWriter::TextFileWriter(const QString& path, Encoding encoding)
    : path_(path), encoding_(encoding), calls_(fileCalls()) {
    // Never write in place: a failure must not leave a truncated file under the final name.
    const QByteArray target = QFile::encodeName(path);
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    struct stat earlier {};
    const bool replacing = ::stat(target.constData(), &earlier) == 0;
    // The earlier file's permissions pass to the new one; until then, no one else reads it.
    const mode_t mode = replacing ? 0600 : 0666;
    try {
        folder_ = calls_->open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (folder_ < 0) fail("cannot create", path, errno);
        removeLeftovers(folder_, QFile::encodeName(info.fileName()));
#ifdef O_TMPFILE
        fd_ = calls_->open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ < 0 && !withoutUnnamedFiles(errno)) fail("cannot create", path, errno);
        if (fd_ >= 0) lockWhileWriting(fd_);
#endif
        if (fd_ < 0)
            named_ = freshName(target, path, "cannot create",
                               [&](const char* name) { return createNamed(name, mode); });
    } catch (...) {
        if (folder_ >= 0) ::close(folder_);
        throw;
    }
    if (replacing) ::fchmod(fd_, earlier.st_mode & 07777);
    buffer_.room(kFlushAt + 4096);
}

bool TextFileWriter::createNamed(const char* name, mode_t mode) {
    fd_ = calls_->open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ < 0) return false;
    if (lockWhileWriting(fd_)) return true;
    // Taken for a killed run's leftover and removed before it was locked: another name.
    ::close(std::exchange(fd_, -1));
    errno = EEXIST;
    return false;
}

TextFileWriter::TextFileWriter(Encoding encoding) : encoding_(encoding), inMemory_(true) {}

TextFileWriter::~TextFileWriter() {
    // A sync still running works on the file's descriptor, which the file's removal closes.
    syncing_.wait();
    // The name goes before the lock that protects it.
    if (!named_.isEmpty()) ::unlink(named_.constData());
    if (fd_ >= 0) ::close(fd_);
    if (folder_ >= 0) ::close(folder_);
}

void TextFileWriter::encodeInto(const QString& text) {
    Bytes& out = *target_;
    const bool latin1 = encoding_ == Encoding::Latin1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        char32_t c = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(ch, text.at(i + 1));
            ++i;
        }
        if (isLineBreaker(c)) {
            out.append(' ');
            ++separators_;
        } else if (!latin1) {
            const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
            out.append(utf8.constData(), std::size_t(utf8.size()));
        } else if (c < 0x100 && !QChar::isSurrogate(c)) {
            out.append(char(c));
        } else {
            const QByteArray nearest = nearestLatin1(c);
            out.append(nearest.constData(), std::size_t(nearest.size()));
            ++replaced_;
        }
    }
}

void TextFileWriter::encodeInto(QByteArrayView utf8) {
    // The plain characters are copied as they are scanned; a character of ISO-8859-1 beyond ASCII
    // is its two bytes made one; anything else (a character outside ISO-8859-1, a broken sequence)
    // sends the value through the text path, which knows every case. Neither of the first two makes
    // the value longer, so room for its bytes is made once.
    Bytes& out = *target_;
    char* const start = out.room(std::size_t(utf8.size()));
    if (char* const end = encodeSimple(utf8, start, separators_)) {
        out.used(std::size_t(end - start));
        return;
    }
    encodeInto(QString::fromUtf8(utf8));
}

char* TextFileWriter::encodeSimple(QByteArrayView utf8, char* q, qint64& separators) const {
    const bool latin1 = encoding_ == Encoding::Latin1;
    const char* p = utf8.data();
    const qsizetype n = utf8.size();
    qint64 replaced = 0;
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (!kSpecialBytes[b]) {
            *q++ = char(b);
            ++i;
        } else if (b < 0x80) {
            *q++ = ' ';
            ++replaced;
            ++i;
        } else if (latin1 && (b == 0xC2 || b == 0xC3) && i + 1 < n &&
                   (static_cast<unsigned char>(p[i + 1]) & 0xC0) == 0x80) {
            *q++ = char(((b & 0x03) << 6) | (static_cast<unsigned char>(p[i + 1]) & 0x3F));
            i += 2;
        } else {
            return nullptr;
        }
    }
    separators += replaced;
    return q;
}

void TextFileWriter::beginRecord(bool opened) {
    if (committed_) throw std::logic_error("text file already committed");
    if (opened) target_->append('|');
}

void TextFileWriter::addField(QByteArrayView utf8) {
    encodeInto(utf8);
    target_->append('|');
}

void TextFileWriter::addField(const QString& text) {
    encodeInto(text);
    target_->append('|');
}

void TextFileWriter::endRecord() {
    target_->append("\r\n", 2);
    ++lines_;
    if (buffer_.size() >= kFlushAt) flush();
}

void TextFileWriter::writeRecord(const QStringList& fields) {
    beginRecord();
    for (const QString& f : fields) addField(f);
    endRecord();
}

void TextFileWriter::hold() {
    target_ = &held_;
}

void TextFileWriter::endHold() {
    target_ = &buffer_;
}

void TextFileWriter::writeHeld() {
    if (inMemory_) {
        // A part in memory keeps its lines, the held ones after those before them.
        buffer_.append(held_.data(), held_.size());
        held_.release();
        return;
    }
    flush();
    buffer_.swap(held_);
    flush();
    buffer_.swap(held_);  // the file's buffer back, with its capacity
    held_.release();      // a large held block gives its memory back
}

void TextFileWriter::append(TextFileWriter& part) {
    if (!part.inMemory_ || part.encoding_ != encoding_ || part.target_ != &part.buffer_ ||
        !part.held_.empty())
        throw std::logic_error(
            "only a part in memory of the same encoding, holding nothing, can be appended");
    if (committed_) throw std::logic_error("text file already committed");
    if (target_ == &buffer_ && !inMemory_ && part.buffer_.size() >= kFlushAt) {
        // A large part goes to the file as it stands, after the lines before it.
        flush();
        writeOut(part.buffer_.data(), part.buffer_.size());
    } else {
        target_->append(part.buffer_.data(), part.buffer_.size());
    }
    lines_ += part.lines_;
    separators_ += part.separators_;
    replaced_ += part.replaced_;
    part.buffer_.release();
    part.lines_ = part.separators_ = part.replaced_ = 0;
    if (buffer_.size() >= kFlushAt) flush();
}

void TextFileWriter::flush() {
    // A part in memory keeps its lines until it is appended to a file's writer.
    if (buffer_.empty() || inMemory_) return;
    writeOut(buffer_.data(), buffer_.size());
    buffer_.clear();  // keeps its capacity
}

void TextFileWriter::writeOut(const char* data, std::size_t size) {
    // A full disk takes what it has room for, then refuses the rest with its cause.
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = calls_->write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("cannot write", path_, errno);
        if (n == 0) fail("cannot write", path_, ENOSPC);
        done += std::size_t(n);
    }
    written_ += size;
    startWritingBack();
}

void TextFileWriter::startWritingBack() {
    // commit() waits until the disk holds the whole file. Handing each few megabytes to the disk as
    // they are written lets it write while the rest is formatted, so that the wait is for the last
    // ones alone. Syncing as it goes, each few megabytes are made durable on a thread of their own:
    // the disk's own cache, flushed at commit, was most of the wait (a 40 MB file: 30 ms on an idle
    // disk, up to 0.14 s beside a database server's writes), and each sync flushes what the ones
    // before left. One at a time: while one runs the writing goes on, never waiting for it (block
    // C's readers would read that much further ahead into memory), and the next takes what it left.
    // Otherwise a hint: a failure to start shows, if it is one, as commit()'s.
    constexpr std::size_t kWriteBackEvery = std::size_t(8) << 20;
    constexpr std::size_t kSyncEvery = std::size_t(4) << 20;
    if (written_ - handedToDisk_ < (syncOn_ ? kSyncEvery : kWriteBackEvery)) return;
    if (syncOn_ && !syncing_.ended()) return;
    const std::size_t from = std::exchange(handedToDisk_, written_);
    if (syncOn_) {
        syncWritten();
        syncing_ = syncOn_->start([fd = fd_, path = path_, calls = calls_] {
            if (calls->fdatasync(fd) != 0) fail("cannot write", path, errno);
        });
        return;
    }
#ifdef __linux__
    ::sync_file_range(fd_, static_cast<off64_t>(from), static_cast<off64_t>(written_ - from),
                      SYNC_FILE_RANGE_WRITE);
#else
    (void)from;
#endif
}

void TextFileWriter::syncWritten() {
    const Task running = std::exchange(syncing_, Task());
    running.get();
}

void TextFileWriter::commit() {
    if (inMemory_) throw std::logic_error("a text part in memory is appended, never committed");
    if (committed_) return;
    if (target_ != &buffer_ || !held_.empty()) throw std::logic_error("held records were never written");
    flush();
    // A sync that failed has told its failure to no one else: the file's own, at its commit, would
    // not see it again.
    syncWritten();
    // The file takes its name only once the disk holds all of it: the tail the syncs as it went
    // left, or the whole file. A disk that fails it leaves the earlier file under the name.
    if (calls_->fdatasync(fd_) != 0) fail("cannot complete", path_, errno);
    placeUnderName();
    ::close(std::exchange(fd_, -1));
    committed_ = true;
    syncFolder();
}

void TextFileWriter::syncFolder() {
    // Until the folder is synced, a power cut may bring back the earlier name. A file system that
    // cannot sync a folder (EINVAL: some network shares) keeps its names as it keeps them.
    if (calls_->fsync(folder_) != 0 && errno != EINVAL)
        fail("cannot sync the folder of", path_, errno, /*placed=*/true);
}

void TextFileWriter::placeUnderName() {
    const QByteArray target = QFile::encodeName(path_);
    if (named_.isEmpty()) {
        // The file without a name takes the final one where no file holds it; beside an earlier
        // file, a name of its own first, which then replaces the earlier one at once.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        if (calls_->linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
            return;
        if (errno != EEXIST) fail("cannot complete", path_, errno);
        named_ = freshName(target, path_, "cannot complete", [&](const char* name) {
            return calls_->linkat(AT_FDCWD, self.constData(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
        });
    }
    if (calls_->rename(named_.constData(), target.constData()) != 0) fail("cannot complete", path_, errno);
    named_.clear();
}

}  // namespace vel
