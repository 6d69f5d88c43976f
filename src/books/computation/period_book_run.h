#pragma once

#include <functional>
#include <vector>

#include "books/computation/book_run.h"
#include "common/db/connection.h"

// The "Escrita Fiscal" of many documents (a whole period): the same rows as the run of each
// document one after the other, computed chunk by chunk. A chunk's documents are read in one
// statement per source table, computed in memory by the run's own computation, and written with
// one multi-row statement per table, in one transaction per chunk. The look-ups that repeat (the
// installation's settings, the periods' IND_APUR, the parties' regimes) are read once per run.
namespace vel::books {

// Documents per chunk: large enough that the statements per document fall well below one, small
// enough that a failing chunk costs little to run again document by document.
constexpr int kBookChunkDocuments = 250;

// A document of a chunk as the book fields' writer needs it.
struct ChunkDocument {
    const EscritaFiscalInput* input = nullptr;
    BookLabels labels;  // what the computation left (the book CFOP of the last item)
};

// The caller's writers, each on the run's connection inside the chunk's transaction.
struct PeriodEscritaFiscalSteps {
    // Step 1 for every document of the chunk that is booked, in their order.
    std::function<void(db::Connection&, const std::vector<const EscritaFiscalInput*>&)> writeBookHeaders;
    // Steps 7 and 8 for the same documents, with the labels each one left.
    std::function<void(db::Connection&, const std::vector<ChunkDocument>&)> writeBookFields;
    // The single-document writers of a document, for its run on its own.
    std::function<EscritaFiscalSteps(const EscritaFiscalInput&)> single;
};

struct PeriodEscritaFiscalInput {
    std::vector<EscritaFiscalInput> documents;
    int chunkDocuments = kBookChunkDocuments;
};

struct PeriodEscritaFiscalResult {
    std::vector<EscritaFiscalResult> documents;  // one per document, in the input's order
    qint64 written = 0;
    qint64 chunks = 0;
    qint64 chunksRunAgain = 0;  // chunks that failed and were run again document by document
};

// Books every document on `c` (VELDRANO); the installation's settings are read on `confvel` before
// any transaction. A document keeps the guarantees of its own run: its books are written whole or
// not at all. When anything in a chunk fails, the chunk is rolled back and each of its documents
// is run on its own (runEscritaFiscal). The run goes on to its last chunk and then throws the
// first failure, the StepError of the failing document's own run; it stops at once when a chunk
// run again document by document books none of them.
PeriodEscritaFiscalResult runPeriodEscritaFiscal(db::Connection& c, db::Connection& confvel,
                                                 const PeriodEscritaFiscalInput& in,
                                                 const PeriodEscritaFiscalSteps& steps);

}  // namespace vel::books
