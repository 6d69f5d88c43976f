#include "common/text_file_writer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <system_error>
#include <thread>
#include <vector>

#include "common/run.h"
#include "support/file_faults.h"
#include "support/thread_limit.h"

using vel::TextFileWriter;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A record written as strings, or field by field from the UTF-8 bytes the database gives.
enum class From { Strings, Bytes };
void write(TextFileWriter& w, const QStringList& fields, From from) {
    if (from == From::Strings) return w.writeRecord(fields);
    w.beginRecord();
    for (const QString& f : fields) w.addField(QByteArrayView(f.toUtf8()));
    w.endRecord();
}

class TextFileWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir_;
};

TEST_F(TextFileWriterTest, RecordsFieldsAndLineEnds) {
    const QString file = path("SPED.TXT");
    {
        TextFileWriter w(file);
        w.writeRecord(
            {"0000", "017", "0", "01012024", "31012024", QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA")});
        w.writeRecord({"0001", ""});  // an empty field still takes its "|"
        w.writeRecord({"9999", "3"});
        EXPECT_EQ(w.linesWritten(), 3);
        w.commit();
    }
    const QByteArray expected =
        QByteArray("|0000|017|0|01012024|31012024|EMPRESA DEMONSTRA\xC7\xC3O LTDA|\r\n") + "|0001||\r\n" +
        "|9999|3|\r\n";
    EXPECT_EQ(contents(file), expected);
    EXPECT_EQ(files(), QStringList{QStringLiteral("SPED.TXT")}) << "no temporary file left";
}

TEST_F(TextFileWriterTest, Latin1KeepsAccentsAndWritesTheNearestAsciiForTheRest) {
    struct Case {
        QString text;
        QByteArray bytes;
        int replaced;
    } cases[] = {
        {QStringLiteral("AÇÃO ÿ é"), "A\xC7\xC3O \xFF \xE9", 0},
        {QStringLiteral("€URO 10 €"), "EURURO 10 EUR", 2},  // the customary text
        {QStringLiteral("Ħ ŧ Œuvre … ƒ"), "H t OEuvre ... f", 5},
        {QStringLiteral("10 ☃"), "10  ", 1},  // no ASCII twin: a blank
        {QStringLiteral("“aspas” – travessão"), "\"aspas\" - travess\xE3o", 3},
        {QStringLiteral("Łódź Hőgyész"),
         "L\xF3"
         "dz Hogy\xE9sz",
         3},                                    // Ł has no decomposition but a customary letter
        {QStringLiteral("ﬁm Ǆ"), "fim DZ", 2},  // compatibility forms
        {QStringLiteral("x😀y"), "x y", 1},      // one character outside the basic plane: one blank
        {QString(QChar(0xD800)), " ", 1},       // a lone surrogate
    };
    for (const From from : {From::Strings, From::Bytes})
        for (const auto& c : cases) {
            if (from == From::Bytes && c.text.front().isSurrogate()) continue;  // no UTF-8 form
            const QString file = path("LATIN1.TXT");
            TextFileWriter w(file);
            write(w, {c.text}, from);
            w.commit();
            EXPECT_EQ(contents(file), "|" + c.bytes + "|\r\n") << qPrintable(c.text);
            EXPECT_EQ(w.replacedCharacters(), c.replaced) << qPrintable(c.text);
            EXPECT_EQ(w.replacedSeparators(), 0);
        }
    // Bytes that are no UTF-8 (a cut sequence) are a character without a text: a blank.
    {
        const QString file = path("BROKEN.TXT");
        TextFileWriter w(file);
        w.beginRecord();
        w.addField(QByteArrayView("A\xC3"));
        w.addField(QByteArrayView("\xFF\xE9 B"));
        w.endRecord();
        w.commit();
        EXPECT_EQ(contents(file), QByteArray("|A |   B|\r\n"));
        EXPECT_EQ(w.replacedCharacters(), 3);
    }

    const QString file = path("UTF8.TXT");
    TextFileWriter w(file, TextFileWriter::Encoding::Utf8);
    w.writeRecord({QStringLiteral("Ç€")});
    w.commit();
    EXPECT_EQ(contents(file), QByteArray("|\xC3\x87\xE2\x82\xAC|\r\n"));
}

// A bar, CR, LF or TAB inside a field would add a field or break the line: each becomes a blank,
// in every file and every encoding, and the writer tells how many it replaced.
TEST_F(TextFileWriterTest, SeparatorsInsideAFieldBecomeBlanks) {
    struct Case {
        QStringList fields;
        QByteArray line;
        int separators;
    } cases[] = {
        {{"0150", "ACME | FILIAL"}, "|0150|ACME   FILIAL|\r\n", 1},
        {{"0450", "LINHA 1\r\nLINHA 2"}, "|0450|LINHA 1  LINHA 2|\r\n", 2},
        {{"0460", "A\tB\nC\rD"}, "|0460|A B C D|\r\n", 3},
        {{"|", "||"}, "| |  |\r\n", 3},
        {{"0190", "UN", ""}, "|0190|UN||\r\n", 0},
    };
    for (const auto encoding : {TextFileWriter::Encoding::Latin1, TextFileWriter::Encoding::Utf8})
        for (const From from : {From::Strings, From::Bytes}) {
            qint64 total = 0;
            const QString file = path("SEPARATORS.TXT");
            TextFileWriter w(file, encoding);
            QByteArray expected;
            for (const auto& c : cases) {
                write(w, c.fields, from);
                expected += c.line;
                total += c.separators;
                EXPECT_EQ(w.replacedSeparators(), total) << qPrintable(c.fields.join(QLatin1Char('/')));
            }
            w.commit();
            EXPECT_EQ(contents(file), expected);
            EXPECT_EQ(w.replacedCharacters(), 0);
            EXPECT_EQ(w.linesWritten(), 5);
        }
}

// Held records wait for the records written after the hold, and are written, in their order, where
// the file then stands; a file with held records never written is not complete.
TEST_F(TextFileWriterTest, HeldRecordsFollowTheRecordsWrittenAfterTheHold) {
    const QString file = path("HELD.TXT");
    QByteArray held;
    {
        TextFileWriter w(file);
        w.writeRecord({"0000"});
        w.hold();
        for (int i = 0; i < 20000; ++i) {  // more than the writer keeps before writing out
            w.writeRecord({"C100", QString::number(i)});
            held += "|C100|" + QByteArray::number(i) + "|\r\n";
        }
        w.endHold();
        w.writeRecord({"C001", "0"});
        w.writeHeld();
        w.writeRecord({"C990", "20002"});
        EXPECT_EQ(w.linesWritten(), 20003);
        w.commit();
    }
    EXPECT_EQ(contents(file), "|0000|\r\n|C001|0|\r\n" + held + "|C990|20002|\r\n");

    TextFileWriter w(path("NEVER.TXT"));
    w.hold();
    w.writeRecord({"C100"});
    w.endHold();
    EXPECT_THROW(w.commit(), std::logic_error);
}

// Records formatted apart in memory (on another thread) and appended land where the file then
// stands, in the order appended, a large part as well as a small one, into held records too, and
// the file's counts take the part's; a part is never a file of its own.
TEST_F(TextFileWriterTest, APartWrittenInMemoryIsAppendedWhereTheFileStands) {
    const QString file = path("PARTS.TXT");
    QByteArray expected = "|0000|\r\n";
    {
        TextFileWriter w(file);
        w.writeRecord({"0000"});
        TextFileWriter small(TextFileWriter::Encoding::Latin1);
        small.writeRecord({"C100", QStringLiteral("AÇÃO | €")});
        expected += "|C100|A\xC7\xC3O   EUR|\r\n";
        TextFileWriter large(TextFileWriter::Encoding::Latin1);
        for (int i = 0; i < 20000; ++i) {  // more than the writer keeps before writing out
            large.writeRecord({"C170", QString::number(i)});
            expected += "|C170|" + QByteArray::number(i) + "|\r\n";
        }
        EXPECT_THROW(large.commit(), std::logic_error) << "a part is appended, never a file";
        w.append(small);
        EXPECT_EQ(w.linesWritten(), 2);
        EXPECT_EQ(w.replacedSeparators(), 1);
        EXPECT_EQ(w.replacedCharacters(), 1);
        w.writeRecord({"C190"});
        w.append(large);
        EXPECT_EQ(small.linesWritten(), 0) << "an appended part is left empty";
        w.hold();
        TextFileWriter held(TextFileWriter::Encoding::Latin1);
        held.writeRecord({"D100"});
        w.append(held);
        w.endHold();
        w.writeRecord({"D001"});
        w.writeHeld();
        EXPECT_EQ(w.linesWritten(), 20005);

        // A part in memory holds records of its own too (a whole block formatted apart).
        TextFileWriter block(TextFileWriter::Encoding::Latin1);
        block.writeRecord({"E100"});
        block.hold();
        block.writeRecord({"E110"});
        block.endHold();
        block.writeRecord({"E001"});
        block.writeHeld();
        block.writeRecord({"E990"});
        w.append(block);
        EXPECT_EQ(w.linesWritten(), 20009);

        TextFileWriter other(TextFileWriter::Encoding::Utf8);
        EXPECT_THROW(w.append(other), std::logic_error) << "another encoding";
        TextFileWriter aFile(path("OTHER.TXT"));
        EXPECT_THROW(w.append(aFile), std::logic_error) << "a writer of a file of its own";
        w.commit();
    }
    expected =
        expected.left(expected.indexOf("|C170|")) + "|C190|\r\n" + expected.mid(expected.indexOf("|C170|"));
    EXPECT_EQ(contents(file), expected + "|D001|\r\n|D100|\r\n|E100|\r\n|E001|\r\n|E110|\r\n|E990|\r\n");
}

TEST_F(TextFileWriterTest, TheFinalNameAppearsOnlyWhenComplete) {
    const QString file = path("K200.TXT");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("OLD|\r\n");
    }
    {
        TextFileWriter w(file);
        for (int i = 0; i < 50000; ++i) w.writeRecord({"K200", QString::number(i)});
        EXPECT_EQ(contents(file), QByteArray("OLD|\r\n")) << "the earlier file stays until the commit";
        w.commit();
        EXPECT_EQ(w.linesWritten(), 50000);
    }
    const QByteArray all = contents(file);
    EXPECT_TRUE(all.startsWith("|K200|0|\r\n|K200|1|\r\n"));
    EXPECT_TRUE(all.endsWith("|K200|49999|\r\n"));
    EXPECT_EQ(all.count("\r\n"), 50000);
    EXPECT_EQ(all.count('\n'), 50000) << "no bare line feeds";
    EXPECT_EQ(files(), QStringList{QStringLiteral("K200.TXT")});
}

TEST_F(TextFileWriterTest, AFailedRunLeavesNoFileUnderTheFinalName) {
    const QString file = path("H010.TXT");
    try {
        TextFileWriter w(file);
        for (int i = 0; i < 20000; ++i) w.writeRecord({"H010", QString::number(i)});
        throw std::runtime_error("the generation failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(files().isEmpty()) << qPrintable(files().join(' '));

    // An earlier complete file keeps its contents.
    {
        TextFileWriter w(file);
        w.writeRecord({"H001", "0"});
        w.commit();
    }
    {
        TextFileWriter w(file);
        w.writeRecord({"H001", "1"});
    }
    EXPECT_EQ(contents(file), QByteArray("|H001|0|\r\n"));

    EXPECT_THROW(TextFileWriter(dir_.filePath(QStringLiteral("missing/folder/X.TXT"))), std::runtime_error);
}

// A large file the program writes in one run is made durable by parts as it goes, each part's sync
// on a thread of the run's executor: the same file, complete under its name at its commit. The
// system refusing a sync its thread fails the file where it stands, and the earlier file is kept.
TEST_F(TextFileWriterTest, AFileSyncedAsItGoesIsCompleteOrNotThere) {
    const QString file = path("C170.TXT");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("OLD|\r\n");
    }
    vel::StopToken stop;
    vel::Executor on(stop);
    const QString wide(200, QLatin1Char('X'));
    constexpr int kRecords = 100000;  // about 21 MB: several parts
    const auto writeAll = [&](TextFileWriter& w) {
        for (int i = 0; i < kRecords; ++i) w.writeRecord({"C170", QString::number(i), wide});
    };
    {
        const vel::test::ThreadLimit limit(1);
        TextFileWriter w(file);
        w.syncAsItGoes(on);
        EXPECT_THROW(writeAll(w), std::system_error);
        EXPECT_EQ(limit.refused(), 1);
    }
    EXPECT_EQ(contents(file), QByteArray("OLD|\r\n"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("C170.TXT")}) << "no temporary file left";

    const int before = vel::test::ThreadLimit::asked();
    {
        TextFileWriter w(file);
        w.syncAsItGoes(on);
        writeAll(w);
        EXPECT_GE(vel::test::ThreadLimit::asked() - before, 1) << "synced as it went";
        EXPECT_EQ(contents(file), QByteArray("OLD|\r\n")) << "the earlier file stays until the commit";
        w.commit();
    }
    const QByteArray all = contents(file);
    EXPECT_EQ(all.count("\r\n"), kRecords);
    EXPECT_TRUE(all.startsWith("|C170|0|" + wide.toLatin1() + "|\r\n"));
    EXPECT_TRUE(all.endsWith("|C170|99999|" + wide.toLatin1() + "|\r\n"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("C170.TXT")});
}

// A file system without files that have no name refuses O_TMPFILE with one of three errors (network
// shares, removable disks): the file is written under a temporary name beside the target, the only
// file beside it, and takes the target's name at the commit, in place of the earlier file if any.
// On either system the folder is synced once the name is placed; a file system that cannot sync a
// folder (EINVAL) still gets the file.
TEST_F(TextFileWriterTest, AFileSystemWithoutUnnamedFilesGetsTheFileThroughATemporaryName) {
    const QString file = path("E110.TXT");
    const QByteArray old("OLD|\r\n");
    QByteArray expected;
    for (int i = 0; i < 20000; ++i) expected += "|E110|" + QByteArray::number(i) + "|\r\n";
    struct Case {
        const char* what;
        int refusal;  // of O_TMPFILE; 0: the system's own, which has it
        bool earlier;
        bool folderCannotSync;
    } cases[] = {
        {"unnamed files at hand", 0, true, false},
        {"EOPNOTSUPP, a new file", EOPNOTSUPP, false, false},
        {"EOPNOTSUPP, over an earlier file", EOPNOTSUPP, true, false},
        {"EISDIR", EISDIR, true, false},
        {"EINVAL", EINVAL, false, false},
        {"a folder that cannot be synced", EOPNOTSUPP, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        if (c.earlier) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        std::vector<QByteArray> atFolderSync;
        vel::FileCalls calls;
        if (c.refusal != 0) calls.open = vel::test::withoutUnnamedFiles(c.refusal);
        calls.fsync = [&](int folder) {
            atFolderSync.push_back(contents(file));
            return c.folderCannotSync ? vel::test::refuse(EINVAL) : ::fsync(folder);
        };
        const vel::test::FileCallsReplaced replaced(calls);
        {
            TextFileWriter w(file);
            for (int i = 0; i < 20000; ++i) w.writeRecord({"E110", QString::number(i)});
            QStringList beside = files();
            beside.removeOne(QStringLiteral("E110.TXT"));
            if (c.refusal != 0) {
                ASSERT_EQ(beside.size(), 1);
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^E110\\.TXT\\.[0-9a-z]{1,7}\\.tmp$"))
                                .match(beside[0])
                                .hasMatch())
                    << qPrintable(beside[0]);
            } else {
                EXPECT_TRUE(beside.isEmpty()) << "a file without a name";
            }
            EXPECT_EQ(contents(file), c.earlier ? old : QByteArray());
            w.commit();
        }
        EXPECT_EQ(contents(file), expected);
        EXPECT_EQ(atFolderSync, std::vector<QByteArray>{expected}) << "one sync of the folder, once named";
        EXPECT_EQ(files(), QStringList{QStringLiteral("E110.TXT")});
    }
}

// A run killed while it writes on such a file system leaves its temporary file beside the target,
// since no one removes a dead program's files. The next writer of the target removes it, never the
// one of a writer still alive (the living hold their files locked), and the earlier file stays
// whole throughout.
TEST_F(TextFileWriterTest, ATemporaryFileOfAKilledRunIsRemovedByTheNextWriterOfItsTarget) {
    const QString file = path("0150.TXT");
    const QString name = QStringLiteral("0150.TXT");
    const QByteArray old("OLD|\r\n");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const vel::test::FileCallsReplaced replaced({.open = vel::test::withoutUnnamedFiles(EOPNOTSUPP)});
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Half a file written, then killed where it stands.
        ::close(ready[0]);
        try {
            TextFileWriter w(file);
            for (int i = 0; i < 20000; ++i) w.writeRecord({"0150", QString::number(i)});
            if (::write(ready[1], "w", 1) == 1)
                for (;;) ::pause();
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(ready[1]);
    char written = 0;
    const bool halfWay = ::read(ready[0], &written, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(halfWay);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QStringList left = files();
    left.removeOne(name);
    ASSERT_EQ(left.size(), 1) << "the killed run's temporary file";
    EXPECT_GT(QFileInfo(dir_.filePath(left[0])).size(), 0);
    EXPECT_EQ(contents(file), old);
    {
        TextFileWriter alive(file);
        QStringList beside = files();
        beside.removeOne(name);
        ASSERT_EQ(beside.size(), 1);
        EXPECT_EQ(QFileInfo(dir_.filePath(beside[0])).size(), 0)
            << "the killed run's file removed, this writer's own in its place";
        alive.writeRecord({"0150", "A"});
        {
            TextFileWriter next(file);
            EXPECT_EQ(files().size(), 3) << "the living writer's file kept beside the next one's";
            next.writeRecord({"0150", "B"});
            next.commit();
        }
        EXPECT_EQ(contents(file), QByteArray("|0150|B|\r\n"));
        alive.commit();
    }
    EXPECT_EQ(contents(file), QByteArray("|0150|A|\r\n"));
    EXPECT_EQ(files(), QStringList{name});
}

// A disk or a folder that refuses the file, wherever the file meets it (a full disk after a short
// write, a refused sync as it goes or at the commit, a folder refusing the final link or rename),
// on a file system with files without a name and on one without them (a network share, where the
// file is written under a temporary name beside the target): the writer fails with the system's
// cause in the users' words, and the earlier file, if any, stays whole under its name with nothing
// beside it. The folder's sync failing once the name is placed is told the same way, the new file
// under the name.
TEST_F(TextFileWriterTest, ADiskOrFolderThatRefusesTheFileIsToldWithItsCause) {
    const QString file = path("C100.TXT");
    const QByteArray old("OLD|\r\n");
    using vel::test::refuse;
    // Room for the first 1,022,841 bytes of the file, then none.
    std::atomic<std::size_t> room = 0;
    const auto fullDisk = vel::test::fullDisk(room);
    const std::thread::id writing = std::this_thread::get_id();
    const auto failsOnTheWritersThread = vel::test::syncFailing(writing);
    const auto failsOnASyncsThread = vel::test::syncFailing(writing, true);
    const auto linkRefused = [&](int, const char*, int, const char*, int) { return refuse(EACCES); };
    const auto renameRefused = [&](const char*, const char*) { return refuse(EACCES); };
    const auto folderSyncRefused = [](int) { return refuse(EIO); };
    const QString io = QStringLiteral("Erro de entrada/saída");
    const QString full = QStringLiteral("Não há mais espaço no dispositivo");
    const QString refused = QStringLiteral("Permissão negada");
    // Each row on a file system that has files without a name, on one without them, or on both.
    enum class On { Both, Unnamed, Named };
    struct Case {
        const char* what;
        vel::FileCalls calls;
        bool earlier;
        bool syncAsItGoes;
        QString cause;
        On on = On::Both;
        bool placed = false;  // the folder's sync failing once the new file holds the name
    } cases[] = {
        {"a full disk after a short write", {.write = fullDisk}, true, false, full},
        {"a full disk, syncing as it goes", {.write = fullDisk}, false, true, full},
        {"the commit's sync, after those as it went", {.fdatasync = failsOnTheWritersThread}, true, true, io},
        {"the commit's sync, the only one", {.fdatasync = failsOnTheWritersThread}, true, false, io},
        {"a sync as it goes", {.fdatasync = failsOnASyncsThread}, true, true, io},
        {"the final link in a new file's folder",
         {.linkat = linkRefused},
         false,
         false,
         refused,
         On::Unnamed},
        {"the link beside the earlier file", {.linkat = linkRefused}, true, true, refused, On::Unnamed},
        {"the final rename over the earlier file", {.rename = renameRefused}, true, false, refused},
        {"the final rename of a new file", {.rename = renameRefused}, false, false, refused, On::Named},
        {"the named temporary file refused",
         {.open = vel::test::withoutUnnamedFiles(EOPNOTSUPP, EACCES)},
         true,
         false,
         refused,
         On::Named},
        {"the folder refusing to be opened",
         {.open = vel::test::folderRefused(EACCES)},
         true,
         false,
         refused},
        {"the folder's sync once the file replaced the earlier one",
         {.fsync = folderSyncRefused},
         true,
         false,
         io,
         On::Both,
         true},
        {"the folder's sync once a new file took its name",
         {.fsync = folderSyncRefused},
         false,
         true,
         io,
         On::Both,
         true},
    };
    vel::StopToken stop;
    vel::Executor on(stop);
    const QString wide(200, QLatin1Char('X'));
    for (const Case& c : cases)
        for (const bool named : {false, true}) {
            if (c.on == (named ? On::Unnamed : On::Named)) continue;
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(named ? "without files that have no name" : "with files that have no name");
            vel::FileCalls calls = c.calls;
            if (named && !calls.open) calls.open = vel::test::withoutUnnamedFiles(EOPNOTSUPP);
            QFile::remove(file);
            if (c.earlier) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(old);
            }
            room = 1022841;
            QString cause;
            bool placed = false;
            {
                const vel::test::FileCallsReplaced replaced(calls);
                try {
                    TextFileWriter w(file);
                    if (c.syncAsItGoes) w.syncAsItGoes(on);
                    for (int i = 0; i < 30000; ++i)
                        w.writeRecord({"C100", QString::number(i), wide});  // 6.4 MB
                    w.commit();
                } catch (const vel::TextFileError& e) {
                    cause = e.cause();
                    placed = e.placed();
                    EXPECT_TRUE(QString::fromStdString(e.what()).endsWith(": " + c.cause)) << e.what();
                }
            }
            EXPECT_EQ(cause, c.cause);
            EXPECT_EQ(placed, c.placed);
            if (c.placed) {
                const QByteArray now = contents(file);
                EXPECT_TRUE(now.startsWith("|C100|0|") &&
                            now.endsWith("|C100|29999|" + wide.toLatin1() + "|\r\n"))
                    << "the new file under the name";
            } else if (c.earlier) {
                EXPECT_EQ(contents(file), old);
            } else {
                EXPECT_FALSE(QFile::exists(file));
            }
            EXPECT_EQ(files(),
                      c.earlier || c.placed ? QStringList{QStringLiteral("C100.TXT")} : QStringList());
        }
    // The system's own calls again: the file is written.
    TextFileWriter w(file);
    w.writeRecord({"C100", "1"});
    w.commit();
    EXPECT_EQ(contents(file), QByteArray("|C100|1|\r\n"));
}

}  // namespace
