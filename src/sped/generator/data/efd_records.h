#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The record table of the EFD ICMS/IPI file (data in efd_records_data.inc): for each record code
// its block, level, parent, staging table and printed fields with their type, size and decimals.
// The staging tables, the writers, the block 9 counts and the tests' structural check follow it.
namespace vel::sped {

enum class FieldType { Text, Number, Date };

struct EfdField {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;        // 0: unlimited
    bool fixed = false;  // the size is exact
    int decimals = -1;   // -1: a whole number or a text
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
    std::vector<EfdField> fields;            // printed, in order, after the record code
    std::vector<StagingColumn> stagingOnly;  // staged but not printed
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
    // The blocks in the file's order; block B is absent.
    static QString blockOrder() { return QStringLiteral("0CDEGHK19"); }

  private:
    EfdRecordTable();
    std::vector<EfdRecord> records_;
    std::vector<StagingTable> tables_;
};

// The staging column's SQL type for a printed field: a number with decimals as an exact decimal,
// everything else as text (the staging keeps values as the screen or source gives them).
QString stagingSqlType(const EfdField& field);

// Whether the program's layout describes a period ending on that date (from 2015 on).
bool layoutDescribes(const QDate& periodEnd);
// The layout code (COD_VER of 0000) in force at a period's end date: "009" for 2015, one more
// each year ("020" for 2026, "021" for 2027, and on). A period the layout does not describe throws:
// the run refuses it before anything is staged.
QString layoutCode(const QDate& periodEnd);

}  // namespace vel::sped
