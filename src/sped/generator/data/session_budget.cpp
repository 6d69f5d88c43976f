#include "sped/generator/data/session_budget.h"

#include <algorithm>

namespace vel::sped {

namespace {

// The side sessions of "&Salvar" held together, part after part of the run; the most of them is its
// budget's.
int stagingSideSessions() {
    // The emptying, before anything runs ahead.
    const int emptying = kEmptyingSessions;
    // Block 0's records ahead, with block C's documents and items ahead beside them, each on its
    // session and its ranges' own: block 0's sessions stay open to the end of its step.
    const int ahead = kAheadSessions + kRangedStepsAhead * (1 + kGenerationSessions);
    // The items still ahead with their ranges once the documents are taken up, and the analytic rows,
    // the observations, the notes' codes and block D's search beside them (the documents' session
    // handed to one of them).
    const int besideTheItems = 1 + kGenerationSessions + kStepsAheadOfTheirTurn;
    // The sessions block C's procedures ran ahead on, held to its step's end (block D's search to its
    // own turn, after it; the refunds, ahead once the items are taken up, take the items' session),
    // beside the widest of its later parts: the refunds' items' keys found by slices and their parts
    // staged on them, beside the items' check read by parts; or the search for suspect documents,
    // begun once the check is done, with the refunds' parts, then the conformance (its changes by
    // parts and those beside them), beside it.
    const int heldInBlockC = kRangedStepsAhead + kStepsAheadOfTheirTurn - 1;
    const int laterInBlockC =
        heldInBlockC + std::max(2 * kGenerationSessions,
                                kSuspectSearchSessions +
                                    std::max(kGenerationSessions, kConformSessions + kConformBesideSessions));
    // Block E's analytic sums by ranges beside the accounts' check, ahead on its session, reading a
    // large table by parts on as many sessions; later the identities' check beside it too, on a
    // session of its own, reading the documents by parts on sessions of their own.
    const int sums = kGenerationSessions + 1 + kGenerationSessions;
    const int blockNine = 1 + kGenerationSessions + 1 + kCodeReadSessions;
    return std::max({emptying, ahead, besideTheItems, laterInBlockC, sums, blockNine});
}

}  // namespace

SessionBudget sessionBudget(GenerationRunKind kind) {
    if (kind == GenerationRunKind::Staging)
        return {kWorkstationSessions, kLockSessions, stagingSideSessions()};
    // Block C read on its sessions from the file's start, beside the blocks after it written ahead.
    return {kWorkstationSessions, kLockSessions, kGenerationSessions + kWritersAhead};
}

}  // namespace vel::sped
