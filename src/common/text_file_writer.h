#pragma once

#include <sys/types.h>

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/run.h"

namespace vel {

// A text file that could not be created, written or completed, with the system's cause ("Não há
// mais espaço no dispositivo", "Permissão negada") apart, so a screen can name it.
class TextFileError : public std::runtime_error {
  public:
    TextFileError(const std::string& what, QString cause, bool placed = false)
        : std::runtime_error(what), cause_(std::move(cause)), placed_(placed) {}
    const QString& cause() const { return cause_; }
    // The complete file took its name, in place of the earlier one, but its folder could not be
    // made durable: the running system shows the new file, and a power cut may still bring back
    // the earlier one or no file at all.
    bool placed() const { return placed_; }

  private:
    QString cause_;
    bool placed_;
};

// The system's text for an error number, in the users' language for the causes a file meets (a
// full disk, a refused folder, a failing disk), the system's own otherwise.
QString systemErrorText(int errorNumber);

// The system's calls that put a text file on the disk. A test replaces one to fail as a full disk,
// a failing disk, a refusing folder or a file system without unnamed files (a network share) does
// where it cannot bring the condition about (it runs as the superuser, whom no folder refuses, on a
// local disk). Each writer keeps the calls in force when it is made.
struct FileCalls {
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write = {};
    std::function<int(int fd)> fdatasync = {};
    std::function<int(int fromFolder, const char* from, int toFolder, const char* to, int flags)> linkat = {};
    std::function<int(const char* from, const char* to)> rename = {};
    // The folder, the file without a name, or the named temporary file beside the target.
    std::function<int(const char* path, int flags, mode_t mode)> open = {};
    // The folder's sync, once the file has taken its name.
    std::function<int(int folder)> fsync = {};
};
// The calls the writers made from now on use; a call left empty is the system's.
void setFileCalls(FileCalls calls);

// The writer of the record-per-line text files (the SPED file and its partial extracts), in the
// published line form that the tax authority's validator reads: a "|" before the first field and
// after every field ("|0000|017|...|"), lines ended by CR LF. The lines go to a temporary file in
// the target's folder, which takes the final name only on commit(); a run that fails or is
// abandoned leaves the earlier file under that name, if any, untouched, and no truncated one.
// Where the file system has no file without a name, the temporary file is named after the target
// ("C100.TXT.<letters>.tmp") and held locked while its writer lives: one that a killed run left
// is removed by the next writer of the same target.
//
// One rule for every file, whatever its caller: a "|" inside a field would open a field of its
// own and a CR, LF or TAB would break the line, so each is written as a blank;
// replacedSeparators() tells how many were. In ISO-8859-1 a character that the encoding cannot
// hold is written as its nearest ASCII character where there is one (the letter without its
// accent, a plain quote or dash), otherwise as a blank; replacedCharacters() tells how many were.
class TextFileWriter {
  public:
    enum class Encoding { Latin1, Utf8 };

    // Throws TextFileError when the temporary file cannot be created.
    explicit TextFileWriter(const QString& path, Encoding encoding = Encoding::Latin1);
    // Lines kept in memory, never a file: a part of a file formatted apart (on another thread),
    // which append() then adds to the file's writer whole. It cannot be committed.
    explicit TextFileWriter(Encoding encoding);
    ~TextFileWriter();  // without commit(), the temporary file is removed
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // One record: "|F1|F2|...|Fn|" and CR LF. Throws TextFileError when the write fails.
    void writeRecord(const QStringList& fields);
    // The same record field by field, without a string per field: beginRecord(), each field as
    // the database gives it (UTF-8) or as text, then endRecord(). Not `opened`: the record begins
    // with its first field, without the "|" before it.
    void beginRecord(bool opened = true);
    void addField(QByteArrayView utf8);
    void addField(const QString& text);
    // A field written straight into the file's bytes: fieldRoom(n) gives room for n bytes, which
    // the caller fills with plain ASCII (no separator, no line break) before fieldWritten() takes
    // the `size` it used. Spares a formatted value a copy and a scan.
    char* fieldRoom(qsizetype n) { return target_->room(std::size_t(n) + 1); }
    void fieldWritten(qsizetype size) {
        char* end = target_->end() + size;
        *end = '|';
        target_->used(std::size_t(size) + 1);
    }
    void endRecord();
    // A whole line written straight into the file's bytes by a caller that knows a bound of its
    // size: lineRoom(n) gives room for n bytes, encodeSimple() writes a field's value into it,
    // and lineWritten() takes the complete line ("|...|" and CR LF) up to `end`, with the
    // separators its values had. Spares every field the checks of addField().
    char* lineRoom(qsizetype n) {
        if (committed_) throw std::logic_error("text file already committed");
        return target_->room(std::size_t(n));
    }
    // `utf8` written at `q` as addField() writes it, when that needs neither the text path nor
    // more bytes than it has; the end of what was written, or nullptr (nothing is counted then).
    char* encodeSimple(QByteArrayView utf8, char* q, qint64& separators) const;
    void lineWritten(char* end, qint64 separators) {
        target_->used(std::size_t(end - target_->end()));
        separators_ += separators;
        ++lines_;
        if (buffer_.size() >= kFlushAt) flush();
    }

    // Keeps the records written from hold() on apart from the file until writeHeld() writes them
    // where the file then stands: a block whose opening line depends on what the block holds.
    // endHold() sends the records that follow to the file again, before the held ones.
    void hold();
    void endHold();
    void writeHeld();
    // Makes the disk hold the file as it is written, a few megabytes at a time, each on a thread
    // of `on` while the rest is formatted: commit() then waits for the last few alone. A large file
    // the program writes in one run (the SPED file) calls it before its first line.
    void syncAsItGoes(Executor& on) { syncOn_ = &on; }
    // Puts the complete file under its final name once the disk holds it, then makes the folder
    // hold the name. Throws TextFileError when the disk or the folder refuses: before the name is
    // placed, the earlier file stays under it; a folder whose sync fails after is placed().
    void commit();
    // The lines of `part`, a writer in memory of the same encoding, added here as if written here,
    // with what it counted; `part` is left empty. Throws std::logic_error for a part of another
    // encoding, one written to a file, or one holding records.
    void append(TextFileWriter& part);

    Encoding encoding() const { return encoding_; }

    qint64 linesWritten() const { return lines_; }
    qint64 replacedSeparators() const { return separators_; }
    qint64 replacedCharacters() const { return replaced_; }
    QString path() const { return path_; }

    // The ISO-8859-1 form of one character outside it: its nearest ASCII text, or a blank.
    static QByteArray nearestLatin1(char32_t character);

  private:
    static constexpr std::size_t kFlushAt = 1 << 16;

    // A growing run of bytes that appends without the checks and terminator of a std::string.
    class Bytes {
      public:
        char* end() { return data_.get() + size_; }
        const char* data() const { return data_.get(); }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        // At least `n` bytes of room after the end.
        char* room(std::size_t n) {
            if (capacity_ - size_ < n) grow(n);
            return end();
        }
        void used(std::size_t n) { size_ += n; }
        void append(char c) {
            *room(1) = c;
            ++size_;
        }
        void append(const char* p, std::size_t n) {
            if (n == 0) return;
            std::memcpy(room(n), p, n);
            size_ += n;
        }
        void clear() { size_ = 0; }
        void release() {
            data_.reset();
            size_ = capacity_ = 0;
        }
        void swap(Bytes& other) noexcept {
            data_.swap(other.data_);
            std::swap(size_, other.size_);
            std::swap(capacity_, other.capacity_);
        }
        void grow(std::size_t n);

      private:
        std::unique_ptr<char[]> data_;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };

    void encodeInto(const QString& text);
    void encodeInto(QByteArrayView utf8);
    void flush();
    void writeOut(const char* data, std::size_t size);
    // Gives the synced file its final name, replacing the earlier one at once.
    void placeUnderName();
    // Makes the folder hold the name just placed.
    void syncFolder();
    // The named temporary file beside `target`, created and locked; false when the name is taken.
    bool createNamed(const char* name, mode_t mode);
    void startWritingBack();
    // Waits for the sync running (syncAsItGoes()); raises its failure.
    void syncWritten();

    QString path_;
    Encoding encoding_;
    std::shared_ptr<const FileCalls> calls_;
    // The file being written, without a name of its own where the system allows it, so that not
    // even a killed program leaves it in the folder; otherwise under `named_` beside the target.
    int fd_ = -1;
    QByteArray named_;
    int folder_ = -1;  // the target's folder, for its sync
    Bytes buffer_;
    Bytes held_;
    Bytes* target_ = &buffer_;  // the file's buffer, or the held records while holding
    // The bytes written to the file, and those of them already handed to the disk.
    std::size_t written_ = 0;
    std::size_t handedToDisk_ = 0;
    // Syncing as it goes: the threads' executor, and the sync last started.
    Executor* syncOn_ = nullptr;
    Task syncing_;
    qint64 lines_ = 0;
    qint64 separators_ = 0;
    qint64 replaced_ = 0;
    bool committed_ = false;
    bool inMemory_ = false;
};

}  // namespace vel
