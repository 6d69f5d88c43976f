#include "sped/generator/data/block_writers.h"

#include "sped/generator/data/block_k_staging.h"
#include "sped/generator/data/efd_records.h"

namespace vel::sped {

namespace {

// The records of a block by code, each read from its record's staging table.
std::vector<StagedRecord> staged(const QStringList& codes) {
    std::vector<StagedRecord> out;
    for (const QString& code : codes) {
        const EfdRecord& r = EfdRecordTable::instance().record(code);
        out.push_back({r.code, r.stagingTable});
    }
    return out;
}

}  // namespace

QStringList blockDRecords(const GenerationInput& in) {
    QStringList records{"D100", "D110", "D120", "D130", "D140", "D150", "D160",
                        "D161", "D162", "D170", "D180", "D190", "D195", "D197"};
    // The segment codes are compared whole, capitals included.
    if (in.SEGMENTO_CONTRIBUINTE == QLatin1String("ETO"))
        records << QStringList{"D300", "D301", "D310", "D350", "D355", "D360", "D365", "D370", "D390"};
    records << QStringList{"D400", "D410", "D411", "D420", "D500", "D510", "D530", "D590"};
    if (in.SEGMENTO_CONTRIBUINTE == QLatin1String("TEL"))
        records << QStringList{"D600", "D610", "D690", "D695", "D696", "D697"};
    return records;
}

std::vector<StagedRecord> stagedRecordsOf(QChar block, const GenerationInput& in) {
    std::vector<StagedRecord> records;
    switch (block.unicode()) {
        case 'D':
            return staged(blockDRecords(in));
        case 'E':
            records = staged({"E100", "E110", "E111", "E112", "E113", "E115", "E116", "E200", "E210", "E220",
                              "E230", "E240", "E250", "E500", "E510", "E520", "E530"});
            records[1].firstOnly = true;  // one assessment per period
            return records;
        case 'G':
            return staged({"G110", "G125", "G126", "G130", "G140"});
        case 'H':
            return staged({"H005", "H010", "H020"});
        case 'K':
            records = staged({"K100", "K200", "K220", "K230", "K235", "K250", "K255"});
            records[0].onlyWithChildren = true;
            // This generator's stock count has its own table, kept apart from the general emptying;
            // the menu generator's copy is staged in the record's own.
            records[1].table = stockStagingTable(in);
            return records;
        case '1':
            records = staged({"1010", "1100", "1105", "1110", "1200", "1210", "1300", "1310", "1320", "1350",
                              "1360", "1370", "1390", "1391", "1400", "1500", "1510", "1600", "1700", "1710",
                              "1800", "1900", "1910", "1920", "1921", "1922", "1923", "1925", "1926"});
            records[0].table = QStringLiteral("sped_fiscal_bloco1");
            records[0].firstOnly = true;
            return records;
        default:
            return records;
    }
}

}  // namespace vel::sped
