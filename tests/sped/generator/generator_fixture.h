#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <vector>

#include "common/db/record_set.h"
#include "support/test_interaction.h"

namespace vel::test {

// The installation of the generator's tests: the login context of workstation "ESTACAO-A"
// (user 7, installation 1, company 1), the working date 02/12/2026 and the clock at 10:11:12, the
// company and its accounting firm (40) with their addresses, the installation's SPED settings
// (profile B, activity 1, models 55 and 57; the ICMS of SP under revenue code 046-2, due on the last
// day of the month after the period), two periods ("2610" closed, "2611" open) and the
// registry rows of forms 580 and 419 (one procedure) with its steps 4630 "GERAR SPED FISCAL" and
// 4601 "CONSULTAR SPED FISCAL", and the stock tables the periods list ("estq_2611" of 2611,
// "estq_2610" of 2610, a dead "estq_velho" of 2611; "estq_2611" holds one stock row). Empties the header
// rows, the preparation record and the assessments written.
void resetGeneratorFixture();

// The login context of the installation's company (installation 1, company 1) for a user and a
// workstation, the working date 02/12/2026 and the clock at 10:11:12.
void setGeneratorLogin(const QString& userCode, const QString& userName, const QString& computer);

// A screen's combo box set to one of its entries and activated, and a visible button clicked, as
// a user does.
void choose(QWidget& screen, const char* box, const QString& text);
void click(QWidget& screen, const char* button);

// Statements on a logical database.
void exec(const QString& logical, const QString& statement);
db::RecordSet select(const QString& logical, const QString& statement);
qint64 countRows(const QString& logical, const QString& statement);

// The error path's two messages, of the location code and procedure its handler stored.
void expectErrorMessages(const std::vector<ShownMessage>& shown);

}  // namespace vel::test
