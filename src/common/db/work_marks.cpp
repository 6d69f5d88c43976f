#include "common/db/work_marks.h"

#include <QCryptographicHash>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "common/db/record_set.h"

namespace vel::db {

namespace {

Params markNames(const QString& database) {
    Params names;
    names.reserve(kWorkMarkSlots);
    for (int slot = 0; slot < kWorkMarkSlots; ++slot) names.emplace_back(workMarkName(database, slot));
    return names;
}

// One term per slot, joined: the statements are the same text for every session, prepared once.
QString perSlot(const QString& term, const QString& joint) {
    return QStringList(kWorkMarkSlots, term).join(joint);
}

}  // namespace

QString workMarkName(const QString& database, int slot) {
    const QString prefix = QStringLiteral("veldrano.run.%1.").arg(slot, 2, 10, QLatin1Char('0'));
    const QString whole = prefix + database;
    if (whole.size() <= 64) return whole;
    // A long name is told by its digest: still one name per database.
    return prefix +
           QString::fromLatin1(QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha1).toHex());
}

WorkMark markSession(Connection& session, const QString& database) {
    if (database.isEmpty()) return {};
    // CASE tries the slots in order and stops at the first the server grants.
    QString tries;
    for (int slot = 0; slot < kWorkMarkSlots; ++slot)
        tries += QStringLiteral(" WHEN GET_LOCK(?, 0) = 1 THEN %1").arg(slot);
    const RecordSet rs = session.query(
        QStringLiteral("SELECT CASE") + tries + QStringLiteral(" ELSE -1 END AS SLOT, CONNECTION_ID() AS ID"),
        markNames(database));
    return {static_cast<int>(rs.integer(0, QStringLiteral("SLOT"))), rs.integer(0, QStringLiteral("ID"))};
}

void releaseWorkMark(Connection& session, const QString& database, int slot) {
    if (slot < 0) return;
    try {
        session.query(QStringLiteral("SELECT RELEASE_LOCK(?) AS R"), {workMarkName(database, slot)});
    } catch (const std::exception&) {
        // Its session is gone, or no longer answers to this run: the server frees the mark with it.
    }
}

qint64 workMarksHeld(Connection& asking, const QString& database) {
    const RecordSet rs = asking.query(
        QStringLiteral("SELECT ") +
            perSlot(QStringLiteral("IFNULL(IS_USED_LOCK(?) <> CONNECTION_ID(), 0)"), QStringLiteral(" + ")) +
            QStringLiteral(" AS N"),
        markNames(database));
    return rs.integer(0, QStringLiteral("N"));
}

void WorkingSessions::add(Connection* session, const ConnectionSettings& settings, qint64 number) {
    if (number <= 0) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back({session, settings, number});
}

void WorkingSessions::remove(const Connection* session) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(entries_, [session](const Entry& e) { return e.session == session; });
}

void WorkingSessions::end() {
    end(nullptr, false);
}

void WorkingSessions::endUndone(const std::vector<const Connection*>& only) {
    end(&only, true);
}

void WorkingSessions::end(const std::vector<const Connection*>* only, bool untilGone) {
    std::vector<Entry> ending;
    {
        // Under the lock: a session leaves before it is destroyed, and waits here until it is read.
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& e : entries_)
            if (only ? std::find(only->begin(), only->end(), e.session) != only->end()
                     : e.session->inStatement()) {
                e.session->sessionEnding();
                ending.push_back(e);
            }
    }
    while (!ending.empty()) {
        const ConnectionSettings settings = ending.front().settings;
        const auto others = std::partition(ending.begin(), ending.end(),
                                           [&](const Entry& e) { return e.settings == settings; });
        try {
            // A session of its own: the run's are busy with the statements it ends.
            Connection ender(settings);
            for (auto e = ending.begin(); e != others; ++e) {
                try {
                    ender.execute(QStringLiteral("KILL CONNECTION %1").arg(e->number));
                } catch (const ConnectionLost&) {
                    throw;
                } catch (const DbError&) {
                    // The session closed meanwhile (an unknown number): nothing to end.
                }
            }
            if (untilGone) {
                // A session the server ended stays listed, undoing its transaction, until it is gone;
                // a login sees its own sessions there with no privilege.
                Params numbers;
                for (auto e = ending.begin(); e != others; ++e) numbers.emplace_back(e->number);
                const QString listed =
                    QStringLiteral(
                        "SELECT COUNT(*) AS N FROM information_schema.PROCESSLIST WHERE ID IN (%1)")
                        .arg(placeholders(numbers.size()));
                const auto until = std::chrono::steady_clock::now() + kUndoneWithin;
                while (ender.query(listed, numbers).integer(0, QStringLiteral("N")) > 0) {
                    if (std::chrono::steady_clock::now() >= until) {
                        std::fprintf(stderr,
                                     "veldrano: the run's ended sessions on %s were still being undone\n",
                                     qPrintable(settings.server));
                        break;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
        } catch (const std::exception& e) {
            // A server out of reach has lost the sessions already.
            std::fprintf(stderr, "veldrano: the run's sessions on %s could not be ended: %s\n",
                         qPrintable(settings.server), e.what());
        }
        ending.erase(ending.begin(), others);
    }
}

}  // namespace vel::db
