// The published form of the file's values and lines, and the frame the line writer gives every
// block: opening indicators, closing counts, block 9 and the file's last line.
#include "sped/generator/data/efd_line_writer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <future>

#include "efd_structure_check.h"
#include "sped/generator/data/staged_cells.h"
#include "sped/generator/data/staging_tables.h"

using namespace vel;
using namespace vel::sped;

namespace {

// Builds a field with the four properties that the expected forms depend on. The name is the same
// for each field because no test here looks it up. Decimals of -1 stand for a field with no
// decimal places, which differs from 0: with 0 an amount is rounded to a whole number.
EfdField field(FieldType type, int size, bool fixed, int decimals) {
    EfdField f;
    f.name = QStringLiteral("F");
    f.type = type;
    f.size = size;
    f.fixed = fixed;
    f.decimals = decimals;
    return f;
}

// Each case goes through two paths, formatEfdValue() on a QString and writeEfdValue() on the UTF-8
// bytes, so a change to one path that is not made in the other shows up here.
TEST(EfdValueForm, EachTypeHasItsPublishedForm) {
    // Three ways of writing a date are read, with or without a time after it, and come out as
    // ddmmyyyy. A day that does not exist, such as 31/02/2026, is left as it came instead of being
    // moved to a real day.
    const EfdField date = field(FieldType::Date, 8, true, -1);
    // Rounding is half away from zero and may carry through the whole part: 99.995 becomes 100,00
    // and -9.995 becomes -10,00. The sign goes when nothing is left after rounding, so -0.001
    // gives 0,00 while -0.005 gives -0,01. One case has 27 whole digits, more than a double or a
    // 64-bit integer holds, and must keep them all.
    const EfdField money = field(FieldType::Number, 0, false, 2);
    // The size of a field that is not fixed brings no padding: 18 gives 18,00, five characters in
    // a field of six.
    const EfdField rate = field(FieldType::Number, 6, false, 2);
    const EfdField quantity = field(FieldType::Number, 0, false, 5);
    // Without a fixed size the digits stay as they stand, leading zeros included: 0012 stays 0012.
    // A fraction of zeros is dropped, so 12.0000 gives 12, and signs and grouping points are taken
    // out: 1.234.567 gives 1234567.
    const EfdField whole = field(FieldType::Number, 0, false, -1);
    // Same properties as uf below, with a different result by content: the digit 1 is padded to
    // 01, while the letter S is not padded.
    const EfdField codMod = field(FieldType::Text, 2, true, -1);
    // A fixed number is padded with zeros to its size. A fraction of zeros is dropped before that,
    // so 6.0000 gives 06, but in 1.5 the point counts as punctuation and the result is 15. Letters
    // such as AB pass unchanged.
    const EfdField codSit = field(FieldType::Number, 2, true, -1);
    const EfdField cep = field(FieldType::Number, 8, true, -1);
    const EfdField text = field(FieldType::Text, 60, false, -1);
    const EfdField uf = field(FieldType::Text, 2, true, -1);
    struct Case {
        const char* what;
        EfdField f;
        EfdValue in;
        // Latin-1 bytes, as the file holds them, which is why the comparison below reads them with
        // fromLatin1().
        const char* out;
        const char* inFile = nullptr;  // where the file's form differs: its separators are blanks
    } cases[] = {
        {"date dd/mm/yyyy", date, QStringLiteral("05/11/2026"), "05112026"},
        {"date yyyy-mm-dd", date, QStringLiteral("2026-11-05"), "05112026"},
        {"date and time", date, QStringLiteral("2026-11-05 13:45:00"), "05112026"},
        {"date ddmmyyyy", date, QStringLiteral("05112026"), "05112026"},
        {"date Null", date, std::nullopt, ""},
        {"date unreadable stays", date, QStringLiteral("31/02/2026"), "31/02/2026"},
        {"money from a decimal column", money, QStringLiteral("1250.0000"), "1250,00"},
        {"money rounded half away", money, QStringLiteral("0.005"), "0,01"},
        {"negative money", money, QStringLiteral("-3.456"), "-3,46"},
        {"whole money", money, QStringLiteral("7"), "7,00"},
        {"rate", rate, QStringLiteral("18"), "18,00"},
        {"quantity", quantity, QStringLiteral("150.5"), "150,50000"},
        {"big money, no grouping", money, QStringLiteral("1234567.891"), "1234567,89"},
        {"whole number from a decimal column", whole, QStringLiteral("12.0000"), "12"},
        {"whole number as it stands", whole, QStringLiteral("0012"), "0012"},
        {"code padded", codMod, QStringLiteral("1"), "01"},
        {"numeric code padded", codSit, QStringLiteral("0"), "00"},
        {"numeric code from a decimal column", codSit, QStringLiteral("6.0000"), "06"},
        {"postal code without its hyphen", cep, QStringLiteral("01001-000"), "01001000"},
        {"postal code padded", cep, QStringLiteral("1001000"), "01001000"},
        {"text as it stands", text, QStringLiteral(" A | B "), " A | B ", " A   B "},
        {"fixed text not padded", uf, QStringLiteral("S"), "S"},
        {"empty", money, QString(), ""},
        {"Null", codMod, std::nullopt, ""},
        {"not a number stays", money, QStringLiteral("N/D"), "N/D"},
        {"negative zero", money, QStringLiteral("-0.001"), "0,00"},
        {"negative money rounded away from zero", money, QStringLiteral("-0.005"), "-0,01"},
        {"money carried into a new whole digit", money, QStringLiteral("99.995"), "100,00"},
        {"negative money carried across the comma", money, QStringLiteral("-9.995"), "-10,00"},
        {"money carried to the whole part", money, QStringLiteral("0.996"), "1,00"},
        {"signed money", money, QStringLiteral("+12.5"), "12,50"},
        {"money with blanks around", money, QStringLiteral(" 12.345 "), "12,35"},
        {"money in exponent form", money, QStringLiteral("1.5E-02"), "0,02"},
        {"money of many digits", money, QStringLiteral("123456789012345678901234567.125"),
         "123456789012345678901234567,13"},
        {"date of an impossible day", date, QStringLiteral("2026-02-30"), "2026-02-30"},
        {"date with a blank before", date, QStringLiteral(" 2026-11-05"), "05112026"},
        {"whole number's sign is punctuation", whole, QStringLiteral("-5"), "5"},
        {"whole number with a fraction", codSit, QStringLiteral("1.5"), "15"},
        {"whole number grouped", whole, QStringLiteral("1.234.567"), "1234567"},
        {"code of letters stays", codSit, QStringLiteral("AB"), "AB"},
        {"text with accents", text, QStringLiteral("AÇÃO"), "A\xC7\xC3O"},
    };
    // formatEfdValue() keeps a bar inside a text; the bar turns into a blank only when the value
    // is written to a file. So this path is compared with out and never with inFile.
    for (const auto& c : cases) EXPECT_EQ(formatEfdValue(c.f, c.in), QString::fromLatin1(c.out)) << c.what;

    // The same forms written from the bytes the database gives, as fields of a file's line.
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("VALUE.TXT"));
        TextFileWriter file(path);
        file.beginRecord();
        // Kept in a variable of its own because the view passed on the next line only points at
        // these bytes. The empty QString case still has a value here, an empty view, and so is
        // told apart from Null on the way in, though both give an empty field.
        const QByteArray utf8 = c.in ? c.in->toUtf8() : QByteArray();
        writeEfdValue(file, c.f, c.in ? std::optional<QByteArrayView>(utf8) : std::nullopt);
        file.endRecord();
        file.commit();
        QFile written(path);
        // A file that cannot be opened ends the whole test, since reading it would only compare
        // against nothing.
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // A record of one field is a bar, the value, a closing bar and CR LF, so an empty value
        // gives two bars.
        EXPECT_EQ(written.readAll(), "|" + QByteArray(c.inFile ? c.inFile : c.out) + "|\r\n") << c.what;
    }
}

// Repeated keys are found as the server's collation compares them; a Null key never matches.
TEST(StagedKeys, KeysCompareAsTheServerComparesThem) {
    // The first text is added as a key and the second is looked up. Case, accents and trailing
    // blanks make no difference, but a leading blank does: " C1" is not C1, while a single blank
    // equals the empty text.
    struct Case {
        const char* first;
        const char* second;
        bool same;
    } cases[] = {
        {"C1", "C1", true},   {"C1", "c1", true},     {"C1", "C1  ", true},
        {"C1", " C1", false}, {"CAFÉ", "cafe", true}, {"AÇÃO", "acao", true},
        {"C1", "C2", false},  {"", "", true},         {"", " ", true},
    };
    for (const auto& c : cases) {
        // A new set for each pair, because a key left from an earlier case could match the second
        // text and hide a wrong answer.
        StagedKeys keys;
        keys.add(QString::fromUtf8(c.first));
        EXPECT_EQ(keys.contains(QString::fromUtf8(c.second)), c.same) << c.first << " / " << c.second;
    }
    StagedKeys keys;
    EXPECT_TRUE(keys.addIfNew(std::nullopt));
    EXPECT_TRUE(keys.addIfNew(std::nullopt)) << "a Null key is always new";
    // Two Null keys have been added by now and the lookup still finds none.
    EXPECT_FALSE(keys.contains(std::nullopt));
    EXPECT_TRUE(keys.addIfNew(QStringLiteral("UN")));
    // Refused on two grounds at once, lower case and a trailing blank, so addIfNew() must compare
    // in the same way as contains().
    EXPECT_FALSE(keys.addIfNew(QStringLiteral("un ")));
}

// A table read in parts holds the parts' rows one after another, each cell with its own bytes and
// Null apart from the empty text, read from the part it came from.
TEST(StagedCells, PartsReadApartAreHeldAsOneResult) {
    // Builds one part with two columns. A nullptr cell becomes Null and "" becomes a text of
    // length zero, the difference the test later looks for.
    auto part = [](std::vector<std::vector<const char*>> rows) {
        db::RecordSet rs(QStringList{QStringLiteral("COD"), QStringLiteral("DESCR")});
        for (const auto& row : rows) {
            for (const char* cell : row) cell ? rs.appendCell(cell, qstrlen(cell)) : rs.appendNull();
            rs.endRow();
        }
        return rs;
    };
    std::vector<db::RecordSet> parts;
    parts.push_back(part({{"1", "CAFÉ"}, {"2", nullptr}}));
    // A part without rows between two others: row 2 of the whole must be found as row 0 of the
    // third part, past this empty one.
    parts.push_back(part({}));
    parts.push_back(part({{"3", ""}, {nullptr, "AÇÚCAR"}}));
    // The parts are moved in, so the vector is not used again after this line.
    const StagedCells cells(std::move(parts));
    ASSERT_EQ(cells.size(), 4);
    // The column was named DESCR when the part was built, so the lookup by name ignores case.
    EXPECT_EQ(cells.columnIndex(QStringLiteral("descr")), 1);
    const struct {
        int row;
        // The key is the cell read as an integer; a Null cell gives no key instead of 0.
        std::optional<qint64> key;
        std::optional<QByteArray> text;
    } expected[] = {{0, 1, QByteArray("CAFÉ")},
                    {1, 2, std::nullopt},
                    {2, 3, QByteArray()},
                    {3, std::nullopt, QByteArray("AÇÚCAR")}};
    for (const auto& e : expected) {
        EXPECT_EQ(cells.key(e.row, 0), e.key) << e.row;
        const std::optional<QByteArrayView> v = cells.value(e.row, 1);
        // An assertion, not an expectation, because the bytes of both sides are read next and one
        // side without a value must stop the test first.
        ASSERT_EQ(v.has_value(), e.text.has_value()) << e.row;
        if (v) {
            EXPECT_EQ(v->toByteArray(), *e.text) << e.row;
        }
        // The row as a line reads the same cells, from its own part.
        const std::vector<int> columns{1, 0};
        const EfdRow line = cells.line(e.row, columns);
        EXPECT_EQ(line.value(0).has_value(), e.text.has_value()) << e.row;
        if (e.text) {
            EXPECT_EQ(line.value(0)->toByteArray(), *e.text) << e.row;
        }
    }

    std::vector<db::RecordSet> unlike;
    unlike.push_back(part({{"1", "X"}}));
    // This part has no rows, yet its single column is enough for the parts to be refused: the
    // columns must agree even where there is nothing to read.
    unlike.emplace_back(QStringList{QStringLiteral("COD")});
    EXPECT_THROW(StagedCells{std::move(unlike)}, std::logic_error);
}

// For each date tested the code is the year less 2006, written with three digits: 2015 gives 009
// and 2026 gives 020, in January as in December.
TEST(EfdLayoutCode, TheCodeInForceAtThePeriodsEnd) {
    EXPECT_EQ(layoutCode(QDate(2015, 1, 31)), "009");
    EXPECT_EQ(layoutCode(QDate(2016, 12, 31)), "010");
    EXPECT_EQ(layoutCode(QDate(2023, 6, 30)), "017");
    EXPECT_EQ(layoutCode(QDate(2026, 1, 31)), "020");
    EXPECT_EQ(layoutCode(QDate(2026, 12, 31)), "020");
    EXPECT_EQ(layoutCode(QDate(2027, 1, 31)), "021");
    EXPECT_EQ(layoutCode(QDate(2030, 1, 31)), "024");
    EXPECT_TRUE(layoutDescribes(QDate(2015, 1, 31)));
    EXPECT_FALSE(layoutDescribes(QDate(2014, 12, 31)));
    // A date before the first layout throws instead of giving the nearest code, so a caller who
    // may hold such a date asks layoutDescribes() first.
    EXPECT_THROW(layoutCode(QDate(2014, 12, 31)), std::out_of_range);
}

// Gives an empty array when the file cannot be opened, so a file that was never written shows up
// as a difference from the expected bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(EfdLineWriter, EveryBlockIsFramedAndCountedFromWhatWasWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SPED.TXT"));
    {
        TextFileWriter file(path);
        EfdLineWriter w(file, QStringLiteral("020"));
        // The values start as Null, so the ten left unset print as empty fields.
        EfdValues opening(14);
        // Must be the layout the writer was given above; a different code makes the 0000 line
        // throw.
        opening[0] = QStringLiteral("020");
        opening[1] = QStringLiteral("0");
        opening[2] = QStringLiteral("01112026");
        opening[3] = QStringLiteral("30112026");
        // Written before block 0 is opened, since 0000 comes ahead of 0001, but still counted in
        // block 0.
        w.line(QStringLiteral("0000"), opening);
        // Nothing is announced about records here, so the opening indicator follows from the lines
        // that come: 0 for this block, which has some, and 1 for the empty ones below.
        w.openBlock(QLatin1Char('0'));
        w.line(QStringLiteral("0190"), {QStringLiteral("UN"), QStringLiteral("UNIDADE")});
        w.line(QStringLiteral("0190"), {QStringLiteral("KG"), std::nullopt});
        // One value for a record of two fields is refused. This line and the next must leave no
        // trace, or the counts checked further down would be higher.
        EXPECT_THROW(w.line(QStringLiteral("0190"), {QStringLiteral("CX")}), std::logic_error);
        EXPECT_THROW(w.line(QStringLiteral("C100"), EfdValues(28)), std::logic_error) << "outside its block";
        w.closeBlock();
        // Blocks are opened in the order they take in the file, and an empty one still gets its
        // opening and closing line, two in all.
        for (QChar b : QStringLiteral("BCDEGHK1")) {
            w.openBlock(b);
            w.closeBlock();
        }
        w.writeBlock9();
        // 0000, 0001, two 0190 and 0990: a closing line counts itself.
        EXPECT_EQ(w.blockLines(QLatin1Char('0')), 5);
        EXPECT_EQ(w.blockLines(QLatin1Char('C')), 2);
        EXPECT_EQ(w.recordLines(QStringLiteral("0190")), 2);
        // Block 0, eight empty blocks of two lines, 9001, the 9900 lines, then 9990 and 9999,
        // which makes 48. The 24 lines of 9900 are one for each record code: four in block 0,
        // sixteen in the empty blocks, and 9001, 9900, 9990 and 9999.
        EXPECT_EQ(w.totalLines(), 5 + 8 * 2 + 1 + 24 + 2);
        file.commit();
    }
    const QByteArray got = readAll(path);
    EXPECT_TRUE(
        got.startsWith("|0000|020|0|01112026|30112026|||||||||||\r\n"
                       "|0001|0|\r\n|0190|UN|UNIDADE|\r\n|0190|KG||\r\n|0990|5|\r\n"
                       "|B001|1|\r\n|B990|2|\r\n|C001|1|\r\n|C990|2|\r\n|D001|1|\r\n"))
        << got.left(300).toStdString();
    EXPECT_TRUE(
        got.contains("|1001|1|\r\n|1990|2|\r\n|9001|0|\r\n|9900|0000|1|\r\n|9900|0001|1|\r\n"
                     "|9900|0190|2|\r\n|9900|0990|1|\r\n|9900|B001|1|\r\n|9900|B990|1|\r\n"
                     "|9900|C001|1|\r\n"));
    // The 9900 line for 9900 counts itself, giving 24. The 27 in 9990 is 9001, those 24 lines,
    // 9990 and also 9999, and 9999 includes itself in its 48.
    EXPECT_TRUE(
        got.endsWith("|9900|9001|1|\r\n|9900|9900|24|\r\n|9900|9990|1|\r\n|9900|9999|1|\r\n"
                     "|9990|27|\r\n|9999|48|\r\n"))
        << got.right(200).toStdString();
    const QStringList problems = vel::sped::test::checkEfdFile(got);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// An amount in a staged row's line takes its published form whatever its length, its leading
// zeros or its places, and whether more of the block's bytes follow it or it ends the block. (A
// value in no plain form sends its whole line through formatEfdValue(): none here.)
TEST(EfdLineWriter, AmountsOfAStagedRowTakeTheirPublishedForm) {
    struct Case {
        int places;
        const char* in;
        const char* out;
    } cases[] = {
        {2, "1250.0000", "1250,00"},
        {2, "0.0000", "0,00"},
        {2, "-0.0040", "0,00"},
        {2, "-0.0050", "-0,01"},
        {2, "000123.4550", "123,46"},
        {2, "99.9950", "100,00"},
        {2, "-9.9950", "-10,00"},
        {2, ".5", "0,50"},
        {2, "5.", "5,00"},
        {2, "7", "7,00"},
        {2, "+12.5", "12,50"},
        {2, "000000000012.34", "12,34"},
        {2, "0000000000000000", "0,00"},
        {2, "12345678901.2345", "12345678901,23"},
        {2, "123456789012.3456", "123456789012,35"},
        {2, "1234567890123456.78", "1234567890123456,78"},
        {5, "150.5", "150,50000"},
        {5, "0.123456", "0,12346"},
        {5, "9.999995", "10,00000"},
        {0, "12.5000", "13"},
        {0, "12.4999", "12"},
        {0, "-0.4", "0"},
        {7, "1.23456789", "1,2345679"},
        {8, "1.5", "1,50000000"},
    };
    // A record made by hand, outside the record table, with one field for each case so that a
    // single line tests them all.
    EfdRecord record;
    record.code = QStringLiteral("T100");
    record.block = QLatin1Char('0');
    QByteArray expected = "|T100|";
    for (const Case& c : cases) {
        EfdField f = field(FieldType::Number, 0, false, c.places);
        // Takes the position before the field is added: the current size is the index the new
        // field is about to get. After the push it would be one too high.
        record.byLayout[0].push_back(static_cast<int>(record.fields.size()));
        record.fields.push_back(f);
        expected += QByteArray(c.out) + '|';
    }
    expected += "\r\n";
    std::vector<int> columns;
    // Field i reads cell i of the row.
    for (int i = 0; i < static_cast<int>(record.fields.size()); ++i) columns.push_back(i);
    for (const bool followed : {true, false}) {
        db::CellBlock cells;
        // The number of cells in a row has to include the trailing text, although no field reads
        // it.
        cells.columns = static_cast<int>(columns.size()) + (followed ? 1 : 0);
        for (const Case& c : cases) cells.append(c.in, std::strlen(c.in));
        // The second argument is the length in bytes of the text, given by hand; it must change
        // along with the text.
        if (followed) cells.append("FOLLOWING TEXT OF THE BLOCK, LONGER THAN ANY AMOUNT", 51);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SPED.TXT"));
        TextFileWriter file(path);
        EfdLineWriter w(file);
        // No block is opened, so the file holds this line alone, without opening or closing lines.
        // The row holds pointers to the cells and the columns, and both must stay alive until the
        // line is written.
        w.line(record, EfdRow{&cells, 0, columns.data()});
        file.commit();
        EXPECT_EQ(readAll(path).toStdString(), expected.toStdString())
            << (followed ? "followed" : "at the end");
    }

    // A value in no plain form stands as it is, each alone on its line.
    EfdRecord single;
    single.code = QStringLiteral("T200");
    single.block = QLatin1Char('0');
    single.fields.push_back(field(FieldType::Number, 0, false, 2));
    single.byLayout[0].push_back(0);
    // Serves as a mapping of one column: its address is passed where the longer record passes an
    // array.
    const int first = 0;
    // Each text fails to be a plain amount in a different way: two points, a letter, no digit at
    // all, a blank inside, a comma for the point. None may be rounded or cut.
    for (const char* text : {"2.34567890.1", ".1234567.9", "1.2.3", "12a.5", "-.", "1 2.5", "1,5"}) {
        db::CellBlock cells;
        cells.columns = 2;
        cells.append(text, std::strlen(text));
        cells.append("FOLLOWING TEXT OF THE BLOCK, LONGER THAN ANY AMOUNT", 51);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SPED.TXT"));
        TextFileWriter file(path);
        EfdLineWriter w(file);
        w.line(single, EfdRow{&cells, 0, &first});
        file.commit();
        EXPECT_EQ(readAll(path).toStdString(), "|T200|" + std::string(text) + "|\r\n") << text;
    }
}

// A line is encoded as the text writer encodes a field: separators as blanks and characters outside
// ISO-8859-1 as their nearest ASCII, each counted once, whether the line's other values come before
// or after the one that needs the general path, and in a file written in UTF-8 as well.
TEST(EfdLineWriter, LinesAreEncodedAndCountedAsTheTextWriterDoes) {
    struct Case {
        const char* what;
        TextFileWriter::Encoding encoding;
        const char* unit;
        const char* description;
        // The bytes expected in the file. The first literal is split after \xC7 because the A that
        // follows would otherwise be read as a further hex digit.
        QByteArray line;
        qint64 separators;
        // Counts the characters replaced, not the letters that take their place: the euro sign
        // becomes EUR and counts once, so with the dash the second case gives 2. In UTF-8 the euro
        // sign can stay, and the count is 0.
        qint64 replaced;
    } cases[] = {
        {"accents and a separator", TextFileWriter::Encoding::Latin1, "UN", "PEÇA | CAIXA",
         "|0190|UN|PE\xC7"
         "A   CAIXA|\r\n",
         1, 0},
        {"a separator before a character outside", TextFileWriter::Encoding::Latin1, "A|B", "1€ – 2",
         "|0190|A B|1EUR - 2|\r\n", 1, 2},
        {"a character outside before a separator", TextFileWriter::Encoding::Latin1, "€", "X\tY",
         "|0190|EUR|X Y|\r\n", 1, 1},
        {"in UTF-8", TextFileWriter::Encoding::Utf8, "UN", "PEÇA|€", "|0190|UN|PEÇA €|\r\n", 1, 0},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("LINE.TXT"));
        {
            TextFileWriter file(path, c.encoding);
            EfdLineWriter w(file);
            w.openBlock(QLatin1Char('0'), true);
            w.line(QStringLiteral("0190"), {QString::fromUtf8(c.unit), QString::fromUtf8(c.description)});
            // Read before the block is closed: in a streamed block the counts are complete as soon
            // as the line is written.
            EXPECT_EQ(file.replacedSeparators(), c.separators) << c.what;
            EXPECT_EQ(file.replacedCharacters(), c.replaced) << c.what;
            w.closeBlock();
            file.commit();
        }
        const QByteArray got = readAll(path);
        // The closing count of 3 is 0001, the 0190 line and 0990 itself.
        EXPECT_EQ(got, "|0001|0|\r\n" + c.line + "|0990|3|\r\n") << c.what;
    }
}

// A block whose writer announces beforehand whether it has records goes straight to the file,
// framed and counted as a held one; a line against the announcement is the writer's fault.
TEST(EfdLineWriter, AnAnnouncedBlockIsStreamedWithTheSameFrame) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SPED.TXT"));
    TextFileWriter file(path);
    EfdLineWriter w(file);
    w.line(QStringLiteral("0000"), EfdValues(14));
    // Announced as empty, so the indicator 1 is settled at once. The line refused next is neither
    // written nor counted: 0990 gives 3, for 0000, 0001 and itself.
    w.openBlock(QLatin1Char('0'), false);
    EXPECT_THROW(w.line(QStringLiteral("0190"), {QStringLiteral("UN"), std::nullopt}), std::logic_error);
    w.closeBlock();
    w.openBlock(QLatin1Char('C'), true);
    const EfdRecord& c195 = EfdRecordTable::instance().record(QStringLiteral("C195"));
    // A line can be given by its record or, as below, by its code; both go to the same count, 2
    // for C195.
    w.line(c195, {QStringLiteral("OBS01"), std::nullopt});
    w.line(QStringLiteral("C195"), {QStringLiteral("OBS02"), QStringLiteral("TEXTO")});
    w.closeBlock();
    w.openBlock(QLatin1Char('D'), true);
    // The indicator 0 is already in the file when the block turns out empty, so closing throws.
    // D001 therefore stands in the expected text with no D990 after it.
    EXPECT_THROW(w.closeBlock(), std::logic_error) << "records announced, none written";
    file.commit();
    EXPECT_EQ(readAll(path).toStdString(),
              QByteArray("|0000|||||||||||||||\r\n|0001|1|\r\n|0990|3|\r\n"
                         "|C001|0|\r\n|C195|OBS01||\r\n|C195|OBS02|TEXTO|\r\n|C990|4|\r\n|D001|0|\r\n")
                  .toStdString());
    EXPECT_EQ(w.blockLines(QLatin1Char('C')), 4);
    EXPECT_EQ(w.recordLines(QStringLiteral("C195")), 2);
}

// The lines of a block formatted apart, in parts on threads of their own, and appended in order
// make the file the same lines written in place make, byte for byte: the block's closing count,
// the count of each record in block 9 in the order the records first appear (one first appears
// in the second part), the file's last count and the replaced separators.
TEST(EfdLineWriter, LinesFormattedApartInPartsAreWrittenAndCountedAsInPlace) {
    const EfdRecordTable& table = EfdRecordTable::instance();
    // Gives a line as many values as the record has fields, because a wrong number is refused, and
    // fills only the first.
    auto values = [&](const char* code, const char* first) {
        EfdValues v(table.record(QString::fromLatin1(code)).fields.size());
        v[0] = QString::fromUtf8(first);
        return v;
    };
    // The block's lines, part after part.
    const std::vector<std::vector<std::pair<const char*, EfdValues>>> parts = {
        {{"C195", values("C195", "OBS01")}, {"C197", values("C197", "SP10090718")}},
        {},
        {{"C190", values("C190", "000")}, {"C195", values("C195", "OBS|02")}},
    };
    QTemporaryDir dir;
    auto write = [&](const QString& name, bool apart) {
        const QString path = dir.filePath(name);
        TextFileWriter file(path);
        EfdLineWriter w(file, QStringLiteral("020"));
        w.line(QStringLiteral("0000"), values("0000", "020"));
        // Announced with records: a part can be appended only to a block that is streamed.
        w.openBlock(QLatin1Char('C'), true);
        if (apart) {
            std::vector<std::future<std::unique_ptr<EfdLinePart>>> formatted;
            for (const auto& lines : parts)
                formatted.push_back(std::async(std::launch::async, [&w, &lines, &table] {
                    // Each thread fills a part of its own and shares with the others only the
                    // writer, the table and the input, none of which it writes to directly.
                    auto part = std::make_unique<EfdLinePart>(w, QLatin1Char('C'));
                    for (const auto& [code, v] : lines)
                        part->lines().line(table.record(QString::fromLatin1(code)), v);
                    return part;
                }));
            // Waits for the parts in the order they were started, whichever finishes first, so the
            // lines keep their order. The pointer returned by get() lives to the end of the
            // statement, and the part with it, while append() reads it.
            for (auto& f : formatted) w.append(*f.get());
        } else {
            for (const auto& lines : parts)
                for (const auto& [code, v] : lines) w.line(QString::fromLatin1(code), v);
        }
        w.closeBlock();
        // C001, the four lines of the parts and C990. The empty part adds nothing.
        EXPECT_EQ(w.blockLines(QLatin1Char('C')), 6) << qPrintable(name);
        // The bar in OBS|02 is replaced while the part is formatted, yet it must reach the count
        // of the file.
        EXPECT_EQ(file.replacedSeparators(), 1) << qPrintable(name);
        w.writeBlock9();
        file.commit();
        return readAll(path);
    };
    const QByteArray inPlace = write(QStringLiteral("IN_PLACE.TXT"), false);
    EXPECT_EQ(write(QStringLiteral("APART.TXT"), true).toStdString(), inPlace.toStdString());
    // C190 is listed after C197 because the order is that of first appearance and not of the code.
    // C195 has one line with a count of 2, though its lines come from two parts.
    EXPECT_TRUE(
        inPlace.contains("|C990|6|\r\n|9001|0|\r\n|9900|0000|1|\r\n|9900|C001|1|\r\n"
                         "|9900|C195|2|\r\n|9900|C197|1|\r\n|9900|C190|1|\r\n|9900|C990|1|\r\n"))
        << inPlace.toStdString();

    // A part goes into its own block only.
    TextFileWriter file(dir.filePath(QStringLiteral("OTHER.TXT")));
    EfdLineWriter w(file, QStringLiteral("020"));
    w.line(QStringLiteral("0000"), values("0000", "020"));
    EfdLinePart part(w, QLatin1Char('C'));
    // The part is filled before any block is open: it is bound to block C by its own constructor,
    // and the check comes when it is appended.
    part.lines().line(QStringLiteral("C195"), values("C195", "OBS01"));
    w.openBlock(QLatin1Char('C'), false);
    EfdLinePart nothing(w, QLatin1Char('C'));
    // A part without lines does not contradict the announcement, so it is accepted.
    w.append(nothing);
    EXPECT_THROW(w.append(part), std::logic_error) << "a block announced empty";
    w.closeBlock();
    w.openBlock(QLatin1Char('D'), true);
    EXPECT_THROW(w.append(part), std::logic_error) << "another block";
    // Block D was announced with records, so it needs a line of its own before it can be closed.
    w.line(QStringLiteral("D100"), values("D100", "0"));
    w.closeBlock();
    w.openBlock(QLatin1Char('E'));
    EXPECT_THROW(w.append(part), std::logic_error) << "a held block";
}

// A writer prints the field list of its file's layout: the program's own before 017, the
// published one of its version after, with the neutral value of a mandatory field left Null.
TEST(EfdLineWriter, PrintsTheFieldListOfItsLayout) {
    struct Case {
        const char* codVer;
        const char* code;
        // Holds the values of all the layouts together, and the layout picks which to print. It
        // may also hold fewer than the layout's list: 1010 gets a single value and prints thirteen
        // fields under 017.
        EfdValues values;
        const char* line;
    };
    // A cancelled document gets no neutral value (D100's VL_SERV is 0 otherwise).
    const auto d100 = [](const QString& situation) {
        EfdValues v(24);
        // The situation of the document. With 00 the Null amount prints as 0,00, with 02 it stays
        // empty.
        v[4] = situation;
        return v;
    };
    // Layout 016 prints the first two values and leaves out the third; 020 prints only the third.
    const EfdValues c177{QStringLiteral("SELO"), QStringLiteral("3"), QStringLiteral("ABC12345")};
    // The eighth value appears from layout 021 on. Under 020 it is dropped without an error.
    const EfdValues c197{QStringLiteral("SP10090001"),
                         std::nullopt,
                         std::nullopt,
                         std::nullopt,
                         std::nullopt,
                         std::nullopt,
                         std::nullopt,
                         QStringLiteral("1")};
    const Case cases[] = {
        {"016", "1010", {QStringLiteral("S")}, "|1010|S|"},
        {"017", "1010", {QStringLiteral("S")}, "|1010|S|N|N|N|N|N|N|N|N|N|N|N|N|"},
        {"020", "1010", {std::nullopt}, "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|"},
        {"016", "C177", c177, "|C177|SELO|3|"},
        {"020", "C177", c177, "|C177|ABC12345|"},
        {"020", "C197", c197, "|C197|SP10090001|||||||"},
        {"021", "C197", c197, "|C197|SP10090001|||||||1|"},
        {"019", "1310", EfdValues(10), "|1310||||||||||"},
        {"020", "1310", EfdValues(10), "|1310|||||||||||"},
        {"017",
         "K220",
         {std::nullopt, std::nullopt, std::nullopt, QStringLiteral("2"), QStringLiteral("4")},
         "|K220||||2,000|4,000000|"},
        {"020", "D100", d100(QStringLiteral("00")), "|D100|||||00||||||||||||0,00||||||||"},
        {"020", "D100", d100(QStringLiteral("02")), "|D100|||||02||||||||||||||||||||"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("SPED.TXT"));
        TextFileWriter file(path);
        EfdLineWriter w(file, QString::fromLatin1(c.codVer));
        const QString code = QString::fromLatin1(c.code);
        // The block is the first character of the code, so 1010 goes into block 1.
        w.openBlock(code.at(0));
        w.line(code, c.values);
        w.closeBlock();
        file.commit();
        const QList<QByteArray> lines = readAll(path).split('\n');
        ASSERT_GE(lines.size(), 2) << c.codVer << ' ' << c.code;
        EXPECT_EQ(lines[1].chopped(1).toStdString(), std::string(c.line)) << c.codVer << ' ' << c.code;
    }
    // The 0000 line declares the writer's layout; block B is no record of a file before 2019.
    QTemporaryDir dir;
    TextFileWriter file(dir.filePath(QStringLiteral("SPED.TXT")));
    EfdLineWriter w(file, QStringLiteral("021"));
    EfdValues opening(14);
    opening[0] = QStringLiteral("020");
    EXPECT_THROW(w.line(QStringLiteral("0000"), opening), std::logic_error);
    EfdLineWriter old(file, QStringLiteral("012"));
    old.openBlock(QLatin1Char('B'));
    // Opening the block is accepted under this layout; it is the line that is refused.
    EXPECT_THROW(old.line(QStringLiteral("B001"), {QStringLiteral("1")}), std::logic_error);
}

// The structural check itself finds what a broken file holds.
TEST(EfdStructureCheck, FindsWhatABrokenFileHolds) {
    // Every block of the layout, empty: 0 and B to 1 opened and closed, then block 9.
    QByteArray sound = "|0000|020|0|01112026|30112026|||||||||||\r\n|0001|1|\r\n|0990|3|\r\n";
    // The 9900 lines are gathered apart while the blocks are built, since they come after 9001 in
    // the file.
    QByteArray counts = "|9900|0000|1|\r\n|9900|0001|1|\r\n|9900|0990|1|\r\n";
    for (char b : QByteArray("BCDEGHK1")) {
        // The letter is made into a byte array first: adding a char to a literal would move the
        // pointer instead of joining text.
        sound += "|" + QByteArray(1, b) + "001|1|\r\n|" + QByteArray(1, b) + "990|2|\r\n";
        counts += "|9900|" + QByteArray(1, b) + "001|1|\r\n|9900|" + QByteArray(1, b) + "990|1|\r\n";
    }
    // There are 23 lines of 9900: three for block 0, sixteen for the eight blocks and four for
    // block 9. With 9001, 9990 and 9999 that gives 26, and with the 3 and 16 lines before it the
    // file has 45.
    sound +=
        "|9001|0|\r\n" + counts +
        "|9900|9001|1|\r\n|9900|9900|23|\r\n|9900|9990|1|\r\n|9900|9999|1|\r\n|9990|26|\r\n|9999|45|\r\n";
    // The file must pass unbroken first, or the cases below would report problems that their
    // change did not cause.
    EXPECT_TRUE(vel::sped::test::checkEfdFile(sound).isEmpty())
        << vel::sped::test::checkEfdFile(sound).join(QLatin1Char('\n')).toStdString();
    struct Case {
        const char* what;
        QByteArray from, to;
    } cases[] = {
        {"bare line feed", "|0001|1|\r\n", "|0001|1|\n"},
        {"no leading bar", "|0001|1|\r\n", "0001|1|\r\n"},
        {"wrong indicator", "|0001|1|\r\n", "|0001|0|\r\n"},
        {"wrong closing count", "|0990|3|", "|0990|2|"},
        {"wrong 9900 count", "|9900|0001|1|", "|9900|0001|2|"},
        {"wrong 9999", "|9999|45|", "|9999|0|"},
        {"a layout without its published table", "|0000|020|", "|0000|016|"},
        {"no block B", "|B001|1|\r\n|B990|2|\r\n", ""},
        {"a field short of the version's list", "|30112026|||||||||||\r\n", "|30112026||||||||||\r\n"},
        {"date not ddmmyyyy", "01112026", "2026-11-01"},
        {"a field too many", "|0001|1|\r\n", "|0001|1|X|\r\n"},
        {"control character", "|0001|1|\r\n", "|0001|1\t|\r\n"},
    };
    for (const auto& c : cases) {
        QByteArray broken = sound;
        // replace() changes each place where the text occurs and leaves the file as it was when
        // there is none; the check then finds no problem and the expectation fails.
        broken.replace(c.from, c.to);
        // Asks only that some problem is reported, not which one.
        EXPECT_FALSE(vel::sped::test::checkEfdFile(broken).isEmpty()) << c.what;
    }
}

}  // namespace
