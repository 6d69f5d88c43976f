#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "common/db/connection.h"
#include "sped/generator/data/generation_input.h"

// What the generator screens read and write outside the staging tables: the periods of the period
// box, the installation's SPED settings, the document-model flags, the entity and accountant
// records, and the header row of a generation.
namespace vel::sped {

// The layout version that the screens show and the file's opening record carries.
inline const QString kLayoutVersion = QStringLiteral("2.0.16");

// An entry of the period box: the period's label and its own number (several periods may share a
// label).
struct PeriodEntry {
    qint64 nAEF = 0;
    QString AAMM;
};
// The live periods of the fiscal books, ordered by their label.
std::vector<PeriodEntry> periodEntries(db::Connection& veldrano);

struct PeriodDates {
    qint64 nAEF = 0;
    QDate DT_INI;
    QDate DT_FIN;
};
// The live period of that number; none when there is no such row. A row without its dates throws:
// such a period cannot be generated.
std::optional<PeriodDates> periodDates(db::Connection& veldrano, qint64 nAEF);

// The installation's fiscal settings as the company panel takes them (CONFVEL_FISCAL with its
// confvel_fiscal_sped row); none when the installation has no live settings row.
struct SpedSettings {
    std::optional<qint64> IND_ATIV;
    std::optional<QString> IND_PERFIL;
    std::optional<qint64> cContab;
};
std::optional<SpedSettings> spedSettings(db::Connection& confvel, qint64 cRSS);

// The installation's ICMS obligation settings (confvel_fiscal_sped_obrigacao), its live rows in every
// state.
std::vector<ObligationSetting> obligationSettings(db::Connection& confvel, qint64 cRSS);

// The model codes of the document-model flags, in the order they are compared.
const QStringList& documentModelCodes();
// One flag per model code: true for the models the installation keeps books for (its live rows
// of confvel_fiscal_escrita_fiscal_modelo), compared as exact text.
std::map<QString, bool> documentModelFlags(db::Connection& confvel, qint64 cRSS);

// Party types the entity loader reads, and their tables.
enum class PartyType : qint64 { Client = 1, Supplier = 4, Company = 10, Accountant = 11 };
// The party row of that type and code with its address look-ups (one row at most). An unknown
// type throws.
db::RecordSet partyRecord(db::Connection& veldrano, qint64 type, qint64 code);
// Copies the loaded row into the panel labels of its type, as the loader does: a Null column
// empties its label; the company's class decides which registrations it fills, and `classe`
// (CLASSE_PESSOA) takes the company's class ("0" when it has none). Clients and suppliers change
// nothing.
void applyPartyRecord(const db::RecordSet& row, qint64 type, EntityLabels& entity,
                      AccountantLabels& accountant, QString& classe);

// Records the header row of a generation in fiscal_sped (GRAVAR_SPED_FISCAL) from the input, with
// the date of issue and the time given: a new row on every call ("&Salvar" and "Gerar TXT" each add
// one), nothing read back.
void writeHeaderRow(db::Connection& veldrano, const GenerationInput& input, const QString& timeOfIssue);

}  // namespace vel::sped
