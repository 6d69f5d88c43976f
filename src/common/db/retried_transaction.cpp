#include "common/db/retried_transaction.h"

#include <QRandomGenerator>
#include <QThread>

namespace vel::db::detail {

void pauseBeforeAttempt(int attempt) {
    // A short pause, growing and a little random, so two victims do not meet again at once.
    const int base = 20 * attempt;
    QThread::msleep(static_cast<unsigned long>(base + QRandomGenerator::global()->bounded(base)));
}

}  // namespace vel::db::detail
