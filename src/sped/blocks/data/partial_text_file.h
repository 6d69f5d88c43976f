#pragma once

#include <QString>
#include <memory>

#include "common/db/connection.h"
#include "common/refusal.h"
#include "sped/generator/data/efd_line_writer.h"

// The partial text files of the block and consultation screens: single registers of the EFD
// ICMS/IPI file written by the file's own line writer (the record table formats each field, "|"
// after every field, a "|" inside a value as a blank, lines ended with CR LF), each line beginning
// with its record code, with nothing before it, under the folder chosen, " " + name + ".TXT". The
// file takes its name only when complete; counts are 64-bit, so no extract is cut at 32,767 rows.
namespace vel::sped::blocks {

// A value shown in a grid cell as the field's value: the empty cell is Null, a number shown with a
// decimal comma is read back exactly.
EfdValue gridValue(const EfdField& field, const QString& cell);

class PartialTextFile {
  public:
    explicit PartialTextFile(const QString& path);
    ~PartialTextFile();
    // One line of record `code`, its printed fields from cell texts as a grid shows them. Every
    // row listed is written, a register 0200 row without an item code too: the extract is the list.
    void gridLine(const QString& code, const QStringList& cells);
    void commit();
    qint64 lines() const;

  private:
    std::unique_ptr<TextFileWriter> out_;
    std::unique_ptr<EfdLineWriter> lines_;
};

// The folder the text panels propose: the user's documents folder where it exists, else the home
// folder, so that the proposal is a folder of this machine.
QString proposedTextFolder();
// Whether `folder` is the root of a drive (or the classic "C:"), where no extract is saved.
bool isDriveRoot(const QString& folder);

// Block H as the block H screen stages it: H001, the H005 row, its H010 rows in staging order
// (the H020 rows under their items), H990 counting every line, each line beginning with its record
// code as the other extracts' do. Written from the staging tables.
void writeBlockHFile(db::Connection& sped, const QString& path);

}  // namespace vel::sped::blocks
