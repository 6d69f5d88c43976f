/*
 * Exports small grids to .xlsx files, then unpacks the result and checks where title, rows and
 * legend landed, which texts were changed and what remains on disk. A test fills a grid, exports
 * it, takes the file's path from the recorded desktop openings and reads its XML back into cells
 * and fonts. The fixture points TMPDIR at a folder of its own and clears the shared interaction
 * record; both must happen before the export, because the checks on openings, messages and
 * leftovers rely on them.
 */
#include "common/ui/spreadsheet_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

#include "common/ui/flex_grid.h"
#include "support/test_interaction.h"
#include "support/xlsx_read.h"

using namespace vel;
using vel::test::interaction;
using vel::test::sharedStrings;
using vel::test::zipEntry;

namespace {

// `style` is an index into the cell formats, not a font number. `isText` tells that the file
// declares the cell as a string, which separates the text "1" from the number 1.
struct Cell {
    QString text;
    int style = 0;
    bool isText = false;
    bool formula = false;
};

struct Font {
    QString name;
    bool bold = false;
};

// The first sheet of an .xlsx read back: cells by reference ("B1"), shared or inline strings
// resolved, and each cell's font through the style tables.
struct Sheet {
    std::map<QString, Cell> cells;
    std::vector<Font> fonts;
    std::vector<int> xfFont;  // cell format -> font

    // Reads the styles first and the sheet second, in one forward pass each. The nested elements
    // carry no reference to their parent, so the pass keeps the current font, section or cell in
    // mind.
    explicit Sheet(const QString& file) {
        const QStringList shared = sharedStrings(file);
        QXmlStreamReader st(zipEntry(file, "xl/styles.xml"));
        bool inXfs = false;
        while (!st.atEnd()) {
            st.readNext();
            if (st.isStartElement() && st.name() == QLatin1String("font")) fonts.push_back({});
            // Bold and name belong to the font opened last; the check on `fonts` guards against
            // such an element met before any font.
            if (st.isStartElement() && st.name() == QLatin1String("b") && !fonts.empty())
                fonts.back().bold = true;
            if (st.isStartElement() && st.name() == QLatin1String("name") && !fonts.empty())
                fonts.back().name = st.attributes().value(QLatin1String("val")).toString();
            // `xf` elements also occur under cellStyleXfs, and counting those would shift the
            // indexes the cells use. The flag is set by the opening tag of cellXfs and cleared by
            // its closing tag.
            if (st.name() == QLatin1String("cellXfs")) inXfs = st.isStartElement();
            if (inXfs && st.isStartElement() && st.name() == QLatin1String("xf"))
                xfFont.push_back(st.attributes().value(QLatin1String("fontId")).toInt());
        }
        QXmlStreamReader sh(zipEntry(file, "xl/worksheets/sheet1.xml"));
        QString ref;
        while (!sh.atEnd()) {
            sh.readNext();
            if (sh.isStartElement() && sh.name() == QLatin1String("c")) {
                // Kept outside the loop because the formula, text and value elements arrive in
                // later steps and must find their cell.
                ref = sh.attributes().value(QLatin1String("r")).toString();
                Cell& c = cells[ref];
                c.style = sh.attributes().value(QLatin1String("s")).toInt();
                const auto type = sh.attributes().value(QLatin1String("t"));
                c.isText = type == QLatin1String("s") || type == QLatin1String("inlineStr");
            }
            if (sh.isStartElement() && sh.name() == QLatin1String("f")) cells[ref].formula = true;
            // Appended rather than assigned, since an inline string may be split into several
            // runs, each with its own text element.
            if (sh.isStartElement() && sh.name() == QLatin1String("t"))
                cells[ref].text += sh.readElementText();
            if (sh.isStartElement() && sh.name() == QLatin1String("v")) {
                Cell& c = cells[ref];
                const QString v = sh.readElementText();
                // For a shared string the value is a position in the shared table: a cell of type
                // "s" with value 3 gets the fourth string. Otherwise the value is the content
                // itself.
                c.text = c.isText ? shared.value(v.toInt()) : v;
            }
        }
    }
    QString text(const char* ref) const {
        auto it = cells.find(QString::fromLatin1(ref));
        return it == cells.end() ? QString() : it->second.text;
    }
    // A cell may exist in the file for its format alone, so presence is judged by text, not by the
    // entry in the map.
    bool has(const char* ref) const {
        auto it = cells.find(QString::fromLatin1(ref));
        return it != cells.end() && !it->second.text.isEmpty();
    }
    // Follows cell to format to font. A missing cell or index throws from at(), which fails the
    // test instead of passing off a default font.
    Font font(const char* ref) const {
        const int xf = cells.at(QString::fromLatin1(ref)).style;
        return fonts.at(std::size_t(xfFont.at(std::size_t(xf))));
    }
};

class SpreadsheetExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        // The exports go to the temporary folder; a private one lets the test see what stays behind.
        oldTmp_ = qgetenv("TMPDIR");
        // Qt takes the temporary folder from this variable on Unix, so it has to be set before an
        // export asks for it.
        qputenv("TMPDIR", QFile::encodeName(tmp_.path()));
        interaction().reset();
    }
    void TearDown() override { qputenv("TMPDIR", oldTmp_); }

    // Header "CODIGO|DESCRICAO|VALOR" and the rows given, each a list of three cells.
    static void fill(FlexGrid& g, const std::vector<QStringList>& rows) {
        g.setCols(3);
        // One row more than the data, for the header in row 0; data row r therefore goes to grid
        // row r + 1. A row list with fewer than three texts leaves the rest empty.
        g.setRows(int(rows.size()) + 1);
        g.setTextMatrix(0, 0, QStringLiteral("CODIGO"));
        g.setTextMatrix(0, 1, QStringLiteral("DESCRICAO"));
        g.setTextMatrix(0, 2, QStringLiteral("VALOR"));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 3; ++c) g.setTextMatrix(int(r) + 1, c, rows[r].value(c));
    }

    // The path comes from the record of what the desktop was asked to open; a null string means
    // that nothing was opened.
    QString exported() const {
        return interaction().opened.isEmpty() ? QString() : interaction().opened.last();
    }
    // Folders are listed as well as files, because an export writes into a folder of its own and
    // an empty one left behind would count as a leftover.
    QStringList leftovers() const {
        return QDir(tmp_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir tmp_;
    QByteArray oldTmp_;
};

TEST_F(SpreadsheetExportTest, AGridWithOnlyItsHeaderExportsNothing) {
    FlexGrid g;
    fill(g, {});
    modExportaGridExcel(g, QStringLiteral("BLOCOK_0200"), QString());
    EXPECT_TRUE(interaction().opened.isEmpty());
    // Not even the private folder may remain when there is nothing to export.
    EXPECT_TRUE(leftovers().isEmpty());
}

// Where no program of the desktop takes the spreadsheet, the user is told where it is; where one
// does, nothing is said.
TEST_F(SpreadsheetExportTest, AnUnopenedSpreadsheetSaysWhereItIs) {
    FlexGrid g;
    fill(g, {{"000000001", "CAIXA", "1,00"}});
    interaction().desktopOpens = false;
    const SheetExport unopened = modExportaGridExcel(g, QStringLiteral("IVTARIO"), QString());
    ASSERT_FALSE(unopened.path.isEmpty());
    EXPECT_FALSE(unopened.opened);
    EXPECT_TRUE(QFileInfo::exists(unopened.path));
    EXPECT_EQ(interaction().messageTexts(),
              QStringList{QStringLiteral("PLANILHA GRAVADA EM: ") + QDir::toNativeSeparators(unopened.path)});
    // Besides clearing the messages, the reset has to bring back a desktop that opens files, as
    // the next export expects to be opened.
    interaction().reset();
    const SheetExport opened = modExportaGridExcel(g, QStringLiteral("IVTARIO"), QString());
    EXPECT_TRUE(opened.opened);
    EXPECT_EQ(interaction().opened, QStringList{opened.path});
    EXPECT_TRUE(interaction().messages.empty());
}

TEST_F(SpreadsheetExportTest, RowsTitleAndLegendWhereTheyBelong) {
    FlexGrid g;
    fill(g, {{"000000001", QStringLiteral("AÇÃO PREFERENCIAL"), "1.234,56"}, {"000000002", "CAIXA", "0,00"}});
    modExportaGridExcel(g, QStringLiteral("BLOCO0_0200"), QStringLiteral("LEGENDA: ü = Sim"));
    const QString file = exported();
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(file)) << "the file stays for the desktop's program";
    EXPECT_TRUE(interaction().messages.empty());

    // The layout is title in row 1, a blank row, header in row 3, data from row 4, a blank row,
    // then the legend. With two data rows the table ends in row 5 and the legend stands in row 7.
    Sheet s(file);
    EXPECT_FALSE(s.has("A1"));
    EXPECT_EQ(s.text("B1"), "BLOCO0_0200");
    EXPECT_EQ(s.font("B1").name, "Verdana");
    EXPECT_TRUE(s.font("B1").bold);
    EXPECT_FALSE(s.has("A2"));
    EXPECT_EQ(s.text("A3"), "CODIGO");
    EXPECT_EQ(s.text("C3"), "VALOR");
    EXPECT_TRUE(s.font("A3").bold) << "the header row of the table format";
    EXPECT_EQ(s.text("A4"), "000000001") << "texts stay as shown: no leading zero lost";
    EXPECT_EQ(s.text("B4"), QStringLiteral("AÇÃO PREFERENCIAL"));
    EXPECT_EQ(s.text("C5"), "0,00");
    EXPECT_FALSE(s.has("A6"));
    EXPECT_EQ(s.text("A7"), QStringLiteral("LEGENDA: ü = Sim"));
    EXPECT_FALSE(s.has("D3"));

    // Owner-only folder.
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &st), 0);
    // 077 selects the permission bits of group and others: a folder of mode 0700 gives 0, one of
    // 0750 would give 050 and fail.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(SpreadsheetExportTest, WithoutALegendNothingFollowsTheTable) {
    FlexGrid g;
    fill(g, {{"1", "A", "2"}, {"2", "B", "3"}});
    modExportaGridExcel(g, QStringLiteral("X"), QString());
    Sheet s(exported());
    EXPECT_EQ(s.text("A5"), "2");
    for (const auto& [ref, cell] : s.cells) {
        // Drops the column letter, so "B5" gives 5. This works because the three columns have
        // one-letter names.
        const int row = QStringView(ref).mid(1).toInt();
        EXPECT_TRUE(row <= 5 || cell.text.isEmpty()) << qPrintable(ref);
    }
}

TEST_F(SpreadsheetExportTest, HiddenColumnsLeaveNoGap) {
    FlexGrid g;
    g.setCols(4);
    g.setRows(2);
    const QStringList header = {"A", "OCULTA", "C", "D"}, row = {"a", "hidden", "c", "d"};
    for (int c = 0; c < 4; ++c) {
        g.setTextMatrix(0, c, header[c]);
        g.setTextMatrix(1, c, row[c]);
    }
    // Width zero is what hides a column. One lies between visible columns and one at the end, so
    // both closing a gap and ending the table early are covered.
    g.setColWidth(1, 0);
    g.setColWidth(3, 0);
    modExportaGridExcel(g, QStringLiteral("IVTARIO"), QString());
    Sheet s(exported());
    EXPECT_EQ(s.text("A3"), "A");
    // C moves from the third grid column to the second sheet column, its data along with its
    // header.
    EXPECT_EQ(s.text("B3"), "C");
    EXPECT_EQ(s.text("B4"), "c");
    EXPECT_FALSE(s.has("C3"));
    EXPECT_FALSE(s.has("C4"));
    // The checks above look at known places; this one makes sure the hidden text was not written
    // anywhere else.
    for (const auto& [ref, cell] : s.cells) EXPECT_NE(cell.text, "hidden");
}

// A mark is translated when it is the whole text of the cell; a leading blank is enough to leave
// it alone. Texts beginning with =, + or @ must arrive as strings: taken as input, "=1+1" would
// turn into a formula and "+5" into the number 5.
TEST_F(SpreadsheetExportTest, MarksAndTextsThatLookLikeFormulas) {
    struct Case {
        QString grid;
        QString sheet;
    } cases[] = {
        {QStringLiteral("ü"), QStringLiteral("Sim")},
        {QStringLiteral("ý"), QStringLiteral("Cancelado")},
        {QStringLiteral("üx"), QStringLiteral("üx")},  // the mark inside other text stays
        {QStringLiteral(" ü"), QStringLiteral(" ü")},
        {QStringLiteral("=1+1"), QStringLiteral("=1+1")},
        {QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("=HYPERLINK(\"http://x\")")},
        {QStringLiteral("+5"), QStringLiteral("+5")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("@SUM(A1)")},
    };
    FlexGrid g;
    g.setCols(1);
    g.setRows(int(std::size(cases)) + 1);
    g.setTextMatrix(0, 0, QStringLiteral("MARCA"));
    for (std::size_t i = 0; i < std::size(cases); ++i) g.setTextMatrix(int(i) + 1, 0, cases[i].grid);
    modExportaGridExcel(g, QStringLiteral("ESTQESCR-O-K-200"), QString());
    Sheet s(exported());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The first case is in grid row 1, which lands in sheet row 4 below title, blank row and
        // header, hence i + 4.
        const QString ref = QStringLiteral("A%1").arg(i + 4);
        // Stops here if the cell is absent, as at() below would throw without naming the case.
        ASSERT_TRUE(s.cells.count(ref)) << qPrintable(ref);
        const Cell& c = s.cells.at(ref);
        EXPECT_EQ(c.text, cases[i].sheet) << qPrintable(cases[i].grid);
        EXPECT_TRUE(c.isText) << qPrintable(cases[i].grid);
        EXPECT_FALSE(c.formula) << qPrintable(cases[i].grid);
    }
}

TEST_F(SpreadsheetExportTest, FailuresAreSilentAndLeaveNothing) {
    FlexGrid g;
    // A cell may hold 32,767 characters, so 40,000 make the export fail once it has data to write.
    fill(g, {{"1", QString(40000, QLatin1Char('x')), "2"}});  // longer than a spreadsheet cell may hold
    EXPECT_NO_THROW(modExportaGridExcel(g, QStringLiteral("X"), QString()));
    EXPECT_TRUE(interaction().opened.isEmpty());
    EXPECT_TRUE(interaction().messages.empty());
    EXPECT_TRUE(leftovers().isEmpty()) << qPrintable(leftovers().join(' '));

    // A title that names folders stays a plain file name inside the private folder.
    fill(g, {{"1", "2", "3"}});
    modExportaGridExcel(g, QStringLiteral("../../etc/x"), QString());
    // The failed export above opened nothing, so a path found here can only come from this second
    // one.
    ASSERT_FALSE(exported().isEmpty());
    const QFileInfo written(exported());
    // The file's folder must lie directly in the temporary folder. Had the title been used as a
    // path, its ".." parts would have led out of it.
    EXPECT_EQ(QFileInfo(written.absolutePath()).absolutePath(), QFileInfo(tmp_.path()).absoluteFilePath());
    EXPECT_TRUE(written.dir().dirName().startsWith(QStringLiteral("veldrano-planilha-")));
    // The leading "../../" disappears and the remaining slash becomes an underscore: "etc/x" gives
    // "etc_x".
    EXPECT_EQ(written.fileName(), QStringLiteral("etc_x.xlsx"));
}

}  // namespace
