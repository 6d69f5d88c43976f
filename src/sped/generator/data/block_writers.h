#pragma once

#include "common/db/connection.h"
#include "sped/generator/data/efd_line_writer.h"
#include "sped/generator/data/generation_input.h"
#include "sped/generator/data/staged_block_writer.h"

// The writers of blocks D, E, G, H, K and 1: each reads its block's staging tables once and
// writes every staged row as one line, each child right under its own parent (writeStagedBlock()).
// Block 9 is written by the line writer from the counts of what was written.
namespace vel::sped {

// The records, with their staging tables, that the writer of block D, E, G, H, K or 1 prints for the
// input, in its order; none for another block:
// - D: the D100 group, the passenger-ticket groups D300 and D350 when the segment code
//   (SEGMENTO_CONTRIBUINTE) is "ETO", the D400 and D500 groups, and the consolidated groups D600 and
//   D695 when it is "TEL";
// - E: E100 with its one E110 and the E110 children, E200 and E500 with theirs;
// - G: G110, G125, G126, G130, G140;
// - H: the inventories H005 with their items H010 and the items' H020;
// - K: the periods K100 that hold stock or production, with K200, K220, K230 (K235) and K250
//   (K255), from the tables the block K staging fills;
// - 1: the one 1010 line, then 1100 to 1926.
std::vector<StagedRecord> stagedRecordsOf(QChar block, const GenerationInput& in);
// The records block D's writer prints for the input, in its order.
QStringList blockDRecords(const GenerationInput& in);

// The writer of block D, E, G, H, K or 1. Block D prints a nested record only under a line of its
// enclosing record; the others print a child whose parent no line carries as well.
template <char Block>
void writeBlockOf(db::Connection& sped, const GenerationInput& in, EfdLineWriter& out) {
    writeStagedBlock(sped, out, QLatin1Char(Block), stagedRecordsOf(QLatin1Char(Block), in), Block != 'D');
}

}  // namespace vel::sped
