#pragma once

// A large assessment period for the EFD ICMS/IPI benchmarks, written into an empty business
// database: the documents of one period with their items and every source the generator's
// staging reads for them (NF-e numbers and keys, products, participants, the item's SPED data,
// the books' C170, C190 and book-line rows, additional data, transport, invoices, item refunds,
// observations and adjustments). Alternately an own exit NF-e and a supplier's NF-e entry, every
// tenth an own entry with an import; a few complements per hundred documents.
#include <QString>

#include "common/db/connection.h"

namespace vel::bench {

struct EfdPeriodSize {
    qint64 nAEF = 12;
    int documents = 50000;
    int itemsPerDocument = 10;
    int month = 12;  // of 2026, the month the documents are issued in
};

// Counts of what was written, for the figures.
struct EfdPeriodRows {
    qint64 documents = 0;
    qint64 items = 0;
    qint64 sourceRows = 0;  // every row written, all tables
};

// Writes the period through `veldrano` (inserts batched, one transaction per table). The tables it
// fills must be empty of that period.
EfdPeriodRows writeEfdPeriod(db::Connection& veldrano, const EfdPeriodSize& size);

// The size from the command line (documents) or VELDRANO_BENCH_DOCUMENTS, else the default.
EfdPeriodSize efdPeriodSize(int argc, char** argv);

}  // namespace vel::bench
