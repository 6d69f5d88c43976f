#pragma once

#include <memory>
#include <vector>

#include "common/db/connection.h"
#include "common/run.h"

// The search for the regular documents of block C that the content check must read
// (conformStagedDocuments()), in the server's own aggregates, so that a clean period sends nothing
// to the program.
namespace vel::sped {

// The suspect documents, found while the session `sped` goes on with the rest of the check. A large
// period is cut into ranges of NR_0SPF whose statements the server runs side by side on sessions of
// their own, each grouping a share of the items in a smaller temporary table; each session takes the
// next range not yet taken, so that one slowed by the machine's other work holds no range back.
// Inside a transaction, or when the server refuses the sessions, the one statement runs on `sped`
// alone once the rest is done.
class SuspectSearch {
  public:
    struct Suspect;

    SuspectSearch(Run& run, db::Connection& sped, int documentsPerRange);
    // A search not taken up (a refusal or a failure came first) is waited for before its sessions
    // close; the run's stop ends it sooner.
    ~SuspectSearch();
    SuspectSearch(const SuspectSearch&) = delete;
    SuspectSearch& operator=(const SuspectSearch&) = delete;

    // Their ID_SPED in the check's order.
    std::vector<qint64> ids();

  private:
    std::vector<Suspect> search(Executor& executor);

    db::Connection& sped_;
    std::vector<qint64> starts_;
    int ranges_ = 0;
    std::vector<std::unique_ptr<db::Connection>> sessions_;
    std::vector<Suspect> found_;
    // The search on the sessions; a task's end waits for nothing, so the destructor waits for it
    // before any member, the sessions among them, goes.
    Task running_;
};

// The search for the documents that conformStagedDocuments() must read, begun ahead of it, on side
// sessions of `sped`, so that it runs beside the last staging steps. It reads the staged documents,
// items and analytic rows (C100, C170, C190) while it runs: what runs between the begin and the
// check may change none of them (the check's own writes it allows for). Inside a transaction,
// or when the server refuses the sessions, the check searches on `sped` when its turn comes, as it
// would have. Its ranges are small, several to a session, so that a session slowed by the work
// beside it takes fewer of them: one range to a session, the search waited for the slowest.
std::shared_ptr<SuspectSearch> beginSuspectSearch(Run& run, db::Connection& sped,
                                                  int documentsPerRange = 1000);

}  // namespace vel::sped
