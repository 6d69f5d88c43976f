#pragma once

#include "common/db/connection.h"
#include "sped/generator/data/efd_line_writer.h"
#include "sped/generator/data/generation_input.h"

namespace vel::sped {

// Block 0 of the file: 0000 to 0100 from the input (the period, the layout code in force at its end
// date, the entity and accountant labels), 0015 one line per staged row, then from the staging
// tables, each read once in the order the staging run wrote it: 0150 with its 0175, 0190, 0200
// with its 0205, 0206 (only while the fuel segment is shown), 0210 (only for item types "01"
// and "10") and 0220, 0400, 0450, 0460, 0500, 0600. A staged participant, unit or item without its
// code is not written (the line would be rejected), nor are its children; a participant code is
// written once. Of 0150, 0190, 0200, 0400, 0450 and 0460 only the codes that the file's other
// records name are written (NamedCodes). 0300 has no staging.
// Opens and closes the block on `out`; reads `sped` only.
void writeBlock0(db::Connection& sped, const GenerationInput& in, EfdLineWriter& out);

}  // namespace vel::sped
