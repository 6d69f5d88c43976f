#pragma once

#include <memory>

#include "common/db/connection.h"
#include "common/run.h"
#include "sped/generator/data/efd_line_writer.h"
#include "sped/generator/data/generation_input.h"

namespace vel::sped {

// Block C of the file, from its staging tables. For each staged document (C100, in the order the
// staging run wrote them): its C100 line, then, when its situation code is not 2 to 5 (a
// cancelled, denied or unused number, whose C100 keeps only its key fields), its children, each
// right under its own parent: C105; C110 with C111, C112, C113 and C114 under the C110 row whose
// flag PROC_REF, DOCAR_REF, DOCF_REF or CF_REF is "S", and its C115 and C116; C120; the first C130;
// the first C140 with the document's C141; C160; C165; each item's C170 with its C172, C176, the
// first C177 and C178, C179 (C171, C173, C174, C175 only for the segment codes "CMB", "MED", "ARM",
// "CAR" of SEGMENTO_CONTRIBUINTE, which nothing assigns); C190; each C195 with its C197. Then the
// groups C300, C350, C400, C495, C800 and C860, each row with its children by their parent's row.
// C101 and C191 are staged and never written; the item-less C170 row and C177, C178, C195 and C197
// rows without any value are not written.
//
// Every table is read in ranges of documents ordered by (parent key, row) and merged under its
// parents in memory: a fixed number of statements per range, never one per document or item. The
// block's lines go straight to the file. Opens and closes the block on `out`; reads `sped` only.
void writeBlockC(Run& run, db::Connection& sped, const GenerationInput& in, EfdLineWriter& out);

// Block C read ahead of its turn: its reading starts when this is made, on sessions of its own,
// beside the blocks before it; its lines go to the file at its turn, as writeBlockC writes them.
// Inside a transaction of `sped` (whose rows other sessions do not see), or when the server
// refuses the sessions, nothing starts and the block is read in its turn. A reading's failure is
// raised at the block's turn; one that is never written is abandoned when this is destroyed.
class BlockCAhead {
  public:
    // `sped` and `in` must outlive this; `like` is only read, for the file's layout and encoding.
    BlockCAhead(Run& run, db::Connection& sped, const GenerationInput& in, const EfdLineWriter& like);
    ~BlockCAhead();
    BlockCAhead(const BlockCAhead&) = delete;
    BlockCAhead& operator=(const BlockCAhead&) = delete;

    // At the block's turn: opens and closes the block on `out`.
    void write(EfdLineWriter& out);

  private:
    struct Reading;
    std::unique_ptr<Reading> reading_;
};

}  // namespace vel::sped
