#pragma once

#include <QDate>
#include <QtGlobal>

namespace vel {

// What the workflow validators take from the login context, read by the screen at its edge: the
// installation whose settings give the day limits (cRSS), and the working date DATA_SISTEMA (the
// screen passes today when it was never set).
struct ValidationContext {
    qint64 installation = 0;
    QDate workingDate;
};

}  // namespace vel
