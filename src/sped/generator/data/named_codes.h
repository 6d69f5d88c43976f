#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "common/db/connection.h"
#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/generation_input.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/staging_tables.h"

// The codes of block 0's registers that the file's other records name. The receiver refuses a
// participant, unit, item, nature, complementary information or observation that no record of the
// file names as it refuses a code without its register: block 0 carries only the codes named.
namespace vel::sped {

// The registers of block 0 whose codes other records name, and what names them (the fields of the
// published layout that refer to each):
enum class CodeKind {
    Participant,  // 0150 COD_PART: COD_PART and COD_PART_... (C176's last entry, D130's consignor ...)
    Unit,         // 0190 UNID: UNID, and 0200's UNID_INV and 0220's UNID_CONV of the items written
    Item,         // 0200 COD_ITEM: COD_ITEM, COD_ITEM_ORI, _DEST, _DES, _ATOMICO, the substituted
                  // input (K235, K255, K275 COD_INS_SUBST), and 0210's COD_ITEM_COMP of the items
                  // written (1400's COD_ITEM_IPM is a state's table code)
    Nature,       // 0400 COD_NAT: C170's COD_NAT
    Information,  // 0450 COD_INF: C110, C500, D100, D500, D700, 1500
    Observation,  // 0460 COD_OBS: every COD_OBS
};

// A staging table whose rows a writer prints, with its record.
struct WrittenTable {
    const EfdRecord* record = nullptr;
    QString table;
};

// The staged records the writers print from staging tables for `in`, outside block 0, that the
// file's layout carries: block C's documents with their complements and the groups C300 to C890,
// and the records the writers of blocks D to 1 read (StagedRecord).
std::vector<WrittenTable> writtenTables(const GenerationInput& in);

// The printed fields of `record`, in the file's layout version, as positions in its fields.
const std::vector<int>& printedFields(const EfdRecord& record, const GenerationInput& in);

class NamedCodes {
  public:
    // Reads the staged records on `sped`, once each, for the codes they name of `kinds`.
    NamedCodes(db::Connection& sped, const GenerationInput& in, const std::vector<CodeKind>& kinds);

    // Whether a record the file carries names `code` (compared as the server compares keys).
    bool names(CodeKind kind, const std::optional<QString>& code) const;

  private:
    std::map<CodeKind, StagedKeys> named_;
};

}  // namespace vel::sped
