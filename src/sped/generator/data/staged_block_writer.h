#pragma once

#include <QString>
#include <vector>

#include "common/db/connection.h"
#include "sped/generator/data/efd_line_writer.h"

namespace vel::sped {

// One record of a block as its writer prints it: the record code and the staging table read.
struct StagedRecord {
    QString code;
    QString table;
    // At most one line per parent row (a record the file holds once under its parent: E110, 1010).
    bool firstOnly = false;
    // Written only when one of its child rows is written (a K100 period without stock is left out).
    bool onlyWithChildren = false;
};

// Writes a block from its staging tables, each table's rows in the order the staging wrote them,
// and each child line right under its own parent line, by the parent's key (ID_REG) that the
// child row carries in ID_PAI. The parent of a record is the one the record table names, when the
// block prints it; the other records stand at the block's first level in the order given.
//
// A child row without a parent key (or with a key no parent row carries) is written under the
// last parent row, after that row's own children. With no parent line at all, such rows are
// written table by table in the place of their record when `orphansWithoutParent` is set, and not
// at all otherwise (block D prints a nested record only after a line of its enclosing record).
//
// Only the tables' keys are held whole; the printed fields are read a chunk of lines at a time, so
// memory grows with the number of rows by a few numbers each, never by their text.
//
// Opens and closes the block on `out`, which writes the opening and closing lines.
void writeStagedBlock(db::Connection& sped, EfdLineWriter& out, QChar block,
                      const std::vector<StagedRecord>& records, bool orphansWithoutParent);

}  // namespace vel::sped
