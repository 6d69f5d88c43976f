#pragma once

namespace vel::sped {

// How many sessions of the server a generating workstation holds at once. Every part of "&Salvar"
// and "Gerar TXT" that works on sessions beside the workstation's own takes its count from the terms
// below, and sessionBudget() adds up the most of them that are held together.

// The sessions a generation empties, stages its ranges, reads block C, finds the items' keys and
// sums the analytic rows on: the server's work is bound by its processors, and on an eight-core
// server eight staged a large period about a tenth sooner than six.
inline constexpr int kGenerationSessions = 8;
inline constexpr int kEmptyingSessions = kGenerationSessions;
// The procedures of a step that run ahead of their turns together (block 0's records), one session
// each, each session handed to the next one of them once its turn is taken up.
inline constexpr int kAheadSessions = 6;
// The procedures that start ahead after an earlier one with their ranges ahead too (block C's
// documents and items, beside block 0's records): a session each for the procedure and its own
// kGenerationSessions for its ranges.
inline constexpr int kRangedStepsAhead = 2;
// Those that start ahead once the documents are staged (the analytic rows, the observations, the
// notes' codes and block D's search for transport documents, beside the items), a session each.
inline constexpr int kStepsAheadOfTheirTurn = 4;
// The content check's search for suspect documents, beside the refunds' staging: on fifteen
// cores, with ten sessions the menu generator's check no longer waits for the search, where with six
// it waited 0.16-0.27 s at 50,000 documents.
inline constexpr int kSuspectSearchSessions = 10;
// The conformance of the staged records, beside the search's: its few writing statements, and the
// records below no parent found by parts beside them, as many as the refunds' parts before it.
inline constexpr int kConformSessions = kGenerationSessions;
// The conformance's changes that go beside those, from its start, one statement on a session each:
// the observations' texts missing.
inline constexpr int kConformBesideSessions = 1;
// The side sessions on which the documents' keys of a large period are read (checkIdentities()), a
// part on each, each part's keys checked on the thread that read it: the checks, not the reads, take
// the time, and beside them only the accounts' check reads, so as many as the generation's own parts.
inline constexpr int kCodeReadSessions = kGenerationSessions;
// "Gerar TXT": the blocks after C (but 9) written ahead, beside block C's reading.
inline constexpr int kWritersAhead = 1;
// The workstation's own connections beside a run: the business, configuration and staging
// databases, which the installation's check reads before either run, and the access log that the
// screen writes its opening and closing to.
inline constexpr int kWorkstationSessions = 4;
// The generation lock's connection of its own, kept for the run.
inline constexpr int kLockSessions = 1;

enum class GenerationRunKind {
    Staging,  // "&Salvar"
    Text,     // "Gerar TXT"
};

struct SessionBudget {
    int workstation = 0;  // the workstation's own connections
    int lock = 0;         // the generation lock's
    int side = 0;         // the side sessions held at once at the most
    int total() const { return workstation + lock + side; }
};

// The most sessions a run of that kind holds at once on the server: its max_connections should
// leave that many to every generating workstation beside what else the server serves. A server that
// grants fewer has the side-by-side work done on fewer sessions, down to the workstation's own.
SessionBudget sessionBudget(GenerationRunKind kind);

}  // namespace vel::sped
