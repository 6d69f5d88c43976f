#include "common/text_file_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <system_error>
#include <thread>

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

// A disk or a folder that refuses the file, wherever the file meets it (a full disk after a short
// write, a refused sync as it goes or at the commit, a folder refusing the final link or rename):
// the writer fails with the system's cause in the users' words, and the earlier file, if any, stays
// whole under its name with nothing beside it.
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
    struct Case {
        const char* what;
        vel::FileCalls calls;
        bool earlier;
        bool syncAsItGoes;
        QString cause;
    } cases[] = {
        {"a full disk after a short write",
         {fullDisk, {}, {}, {}},
         true,
         false,
         QStringLiteral("Não há mais espaço no dispositivo")},
        {"a full disk, syncing as it goes",
         {fullDisk, {}, {}, {}},
         false,
         true,
         QStringLiteral("Não há mais espaço no dispositivo")},
        {"the commit's sync, after those as it went",
         {{}, failsOnTheWritersThread, {}, {}},
         true,
         true,
         QStringLiteral("Erro de entrada/saída")},
        {"the commit's sync, the only one",
         {{}, failsOnTheWritersThread, {}, {}},
         true,
         false,
         QStringLiteral("Erro de entrada/saída")},
        {"a sync as it goes",
         {{}, failsOnASyncsThread, {}, {}},
         true,
         true,
         QStringLiteral("Erro de entrada/saída")},
        {"the final link in a new file's folder",
         {{}, {}, linkRefused, {}},
         false,
         false,
         QStringLiteral("Permissão negada")},
        {"the link beside the earlier file",
         {{}, {}, linkRefused, {}},
         true,
         true,
         QStringLiteral("Permissão negada")},
        {"the final rename over the earlier file",
         {{}, {}, {}, renameRefused},
         true,
         false,
         QStringLiteral("Permissão negada")},
    };
    vel::StopToken stop;
    vel::Executor on(stop);
    const QString wide(200, QLatin1Char('X'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        if (c.earlier) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        room = 1022841;
        QString cause;
        {
            const vel::test::FileCallsReplaced replaced(c.calls);
            try {
                TextFileWriter w(file);
                if (c.syncAsItGoes) w.syncAsItGoes(on);
                for (int i = 0; i < 30000; ++i) w.writeRecord({"C100", QString::number(i), wide});  // 6.4 MB
                w.commit();
            } catch (const vel::TextFileError& e) {
                cause = e.cause();
                EXPECT_TRUE(QString::fromStdString(e.what()).endsWith(": " + c.cause)) << e.what();
            }
        }
        EXPECT_EQ(cause, c.cause);
        if (c.earlier)
            EXPECT_EQ(contents(file), old);
        else
            EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(files(), c.earlier ? QStringList{QStringLiteral("C100.TXT")} : QStringList());
    }
    // The system's own calls again: the file is written.
    TextFileWriter w(file);
    w.writeRecord({"C100", "1"});
    w.commit();
    EXPECT_EQ(contents(file), QByteArray("|C100|1|\r\n"));
}

}  // namespace
