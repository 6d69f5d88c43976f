#pragma once

#include <QString>
#include <array>
#include <optional>

#include "common/db/connection.h"
#include "system/doc_tree.h"

namespace vel {

// A workflow status as the help menu shows it, with the name of the process that follows it.
struct StatusDetail {
    qint64 sps = 0;
    QString status;
    QString detail;
    std::optional<qint64> outPse;
    QString process;  // read on the registry's connection; empty when no process has that code
};

// The status of that code, whatever its row state; none when the table has no such code.
std::optional<StatusDetail> statusDetail(db::Connection& veldrano, db::Connection& doc, qint64 sps);

// The live status types (IDsps, NOME_TIPO) and the live statuses of a type (SPS, STATUS), by text.
DocEntries statusTypes(db::Connection& veldrano);
DocEntries statusesOfType(db::Connection& veldrano, qint64 idsps);

// The revision level of the form catalogue for modules 1 to 18, from one grouped count.
struct FormRevision {
    std::array<qint64, 19> forms{};    // index 1 to 18
    std::array<qint64, 19> revised{};  // index 1 to 18
    qint64 totalForms() const;
    qint64 totalRevised() const;
    double share(int module) const;         // of all counted forms
    double revisedShare(int module) const;  // of all counted forms
    double totalRevisedShare() const;
    double level(int module) const;  // of the module's own forms
};
FormRevision countFormRevision(db::Connection& doc);

// A percentage as the page writes it: two decimals, Brazilian separators ("1.234,50"); module 18's
// figures are first rounded to a whole number, a half going to the even neighbour.
QString percentText(double value, bool wholeNumber = false);

}  // namespace vel
