#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The record table of the EFD ICMS/IPI file (data in efd_records_data*.inc): for each record code
// its block, level, parent, staging table and printed fields with their type, size and decimals,
// and for each field the layout versions that print it.
// The staging tables, the writers, the block 9 counts and the tests' structural check follow it.
namespace vel::sped {

enum class FieldType { Text, Number, Date };

struct EfdField {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;        // 0: unlimited
    bool fixed = false;  // the size is exact
    int decimals = -1;   // -1: a whole number or a text
    // The layouts that print the field: the lists of the program's own record definitions (the
    // files of the layouts before 017), and the published layouts from `publishedSince` on (0: none).
    bool inOwnLists = true;
    int publishedSince = kFirstPublishedLayout;
    // Written for a Null or empty value: the neutral value of a field the layout makes mandatory and
    // the books may not hold ("N" for an indicator, 0 for an amount). Empty: written as it comes.
    QString neutral;

    static constexpr int kFirstPublishedLayout = 17;
    static constexpr int kLastPublishedLayout = 21;
};

struct StagingColumn {
    QString name;
    QString sqlType;
};

struct EfdRecord {
    QString code;  // "0150"
    QChar block;   // '0', 'C' ... '9'
    int level = 0;
    QString parent;        // empty for 0000 and 9999
    QString stagingTable;  // empty when the record has none
    bool keptAcrossRuns = false;
    // Every field of every layout, in the line's order after the record code; printed() picks
    // those of one layout.
    std::vector<EfdField> fields;
    std::vector<StagingColumn> stagingOnly;  // staged but not printed
    // Every staging column after REG, printed or not, in the order of the staging table.
    QStringList stagingColumns;
    // The first layout version (COD_VER as a number) whose files carry the record; 0: every one.
    int since = 0;
    // The position of COD_SIT in `fields` for a document's record, -1 otherwise.
    int situationField = -1;

    // The fields a file of layout `version` prints, as positions in `fields`: the program's own
    // lists before 017, the published list of the version from 017 on (a later version than the
    // last known one prints the last known list).
    const std::vector<int>& printed(int version) const;
    bool inLayout(int version) const { return version >= since; }

    std::array<std::vector<int>, EfdField::kLastPublishedLayout - EfdField::kFirstPublishedLayout + 2>
        byLayout;
};

// A staging table: its record's columns, and whether the emptying of a staging run leaves it.
struct StagingTable {
    QString name;
    const EfdRecord* record = nullptr;
    bool keptAcrossRuns = false;
};

class EfdRecordTable {
  public:
    static const EfdRecordTable& instance();

    const std::vector<EfdRecord>& records() const { return records_; }
    // Throws std::out_of_range for a code the table lacks.
    const EfdRecord& record(const QString& code) const;
    const EfdRecord* find(const QString& code) const;
    // Every staging table, in the table's order (block by block, record by record).
    const std::vector<StagingTable>& stagingTables() const { return tables_; }
    // The blocks in the file's order. Block B stands in the files of the layouts that carry it
    // (its records' `since`); the files of earlier layouts leave it out.
    static QString blockOrder() { return QStringLiteral("0BCDEGHK19"); }

  private:
    EfdRecordTable();
    std::vector<EfdRecord> records_;
    std::vector<StagingTable> tables_;
};

// The staging column's SQL type for a printed field: a number with decimals as an exact decimal,
// everything else as text (the staging keeps values as the screen or source gives them).
QString stagingSqlType(const EfdField& field);

// The layout version of a COD_VER text ("020" is 20); 0 for an empty or malformed text, which
// prints the program's own lists.
int layoutVersion(const QString& codVer);

// Whether the program's layout describes a period ending on that date (from 2015 on).
bool layoutDescribes(const QDate& periodEnd);
// The layout code (COD_VER of 0000) in force at a period's end date: "009" for 2015, one more
// each year ("020" for 2026, "021" for 2027, and on). A period the layout does not describe throws:
// the run refuses it before anything is staged.
QString layoutCode(const QDate& periodEnd);

}  // namespace vel::sped
