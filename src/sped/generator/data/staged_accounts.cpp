// The accounts the staged records name, each with its 0500.
#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

#include "common/db/key_slices.h"
#include "sped/generator/data/block_writers.h"
#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/part_reads.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staged_content.h"
#include "sped/generator/data/staged_refusals.h"
#include "sped/generator/data/staging_sources.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

Check conformStagedAccounts(Run& run, db::Connection& veldrano, db::Connection& sped,
                            const GenerationInput& in,
                            Refusal (*refuse)(const QString& what, const QString& rule)) {
    // The records the file writes that name an account, each in the file's order, and each account
    // they name without its 0500, once, under the first record that names it. A large table (C170)
    // is read by parts side by side; the accounts then follow their records' order and their codes
    // as the server compares them.
    const QStringList blockD = blockDRecords(in);
    struct Missing {
        int record;
        QString code;
    };
    std::vector<Missing> missing;
    StagedKeys seen;
    QStringList records;
    for (const EfdRecord& r : EfdRecordTable::instance().records()) {
        if (r.stagingTable.isEmpty() || r.code == QLatin1String("0500")) continue;
        if (r.block == QLatin1Char('D') && !blockD.contains(r.code)) continue;
        const bool namesAccount = std::any_of(r.fields.begin(), r.fields.end(), [](const EfdField& f) {
            return f.name == QLatin1String("COD_CTA");
        });
        if (!namesAccount) continue;
        const int record = static_cast<int>(records.size());
        records << r.code;
        const std::optional<PartReader::Span> span = PartReader::spanOf(sped, r.stagingTable);
        if (!span) continue;
        // Each part's codes taken up in the parts' order.
        const std::vector<QStringList> codesOf =
            PartReader::beside(run, sped, span->keys(), kGenerationSessions, in.commitsAtTurn)
                .readPartsBeside<QStringList>(
                    r.stagingTable,
                    SqlText("SELECT A.COD_CTA AS K FROM {table} A WHERE A.ID_SPED BETWEEN ? AND ? AND "
                            "TRIM(A.COD_CTA) <> '' AND A.COD_CTA NOT IN (SELECT COD_CTA FROM "
                            "sped_fiscal_bloco0_0500 WHERE COD_CTA IS NOT NULL) GROUP BY A.COD_CTA")
                        .set("table", db::quoteIdentifier(r.stagingTable))
                        .text(),
                    [](const db::RecordSet& rs) {
                        QStringList codes;
                        for (int row = 0; row < rs.size(); ++row) codes << rs.text(row, 0);
                        return codes;
                    });
        for (const QStringList& codes : codesOf)
            for (const QString& code : codes)
                if (seen.addIfNew(code)) missing.push_back({record, code});
    }
    if (missing.empty()) return std::nullopt;
    std::stable_sort(missing.begin(), missing.end(), [](const Missing& a, const Missing& b) {
        return a.record != b.record ? a.record < b.record : comparableKey(a.code) < comparableKey(b.code);
    });
    db::Params codes;
    for (const Missing& m : missing) codes.emplace_back(m.code);
    const QStringList columns{"DT_ALT", "COD_NAT_CC", "IND_CTA", "NIVEL", "COD_CTA", "NOME_CTA"};
    // The codes in their order, a slice at a time: a file may name more than one statement binds.
    const db::RecordSet chart = db::readInSlices(codes, [&](const db::Params& slice) {
        return StagingSources(veldrano, sped)
            .read(SqlText("SELECT {columns} FROM {b}contab_plano_contas WHERE SIT_REG = 'E' AND COD_CTA IN "
                          "({codes}) ORDER BY COD_CTA, IDcta")
                      .set({{"columns", columns.join(QStringLiteral(", "))},
                            {"codes", db::placeholders(slice.size())}})
                      .raw(),
                  slice);
    });
    // The server compares the codes as its collation does; so does the look-up.
    QHash<QString, int> first;
    for (int r = chart.size() - 1; r >= 0; --r)
        first[comparableKey(chart.text(r, QStringLiteral("COD_CTA")))] = r;
    StagedRows accounts(QStringLiteral("sped_fiscal_bloco0_0500"), QStringList{"REG"} + columns);
    ItemList unknown;
    QString firstRecord;
    for (const Missing& m : missing) {
        const QString& code = m.code;
        const QString& record = records.at(m.record);
        const auto at = first.constFind(comparableKey(code));
        if (at == first.constEnd()) {
            if (unknown.empty()) firstRecord = record;
            unknown.add(QStringLiteral("REGISTRO ") + record,
                        QStringLiteral("%1 (REGISTRO %2)").arg(code, record));
            continue;
        }
        db::Params row{"0500"};
        for (const QString& c : columns) row.push_back(chart.field(*at, c));
        accounts.add(row);
    }
    // Several accounts are listed, however many there are.
    if (unknown.count() == 1)
        return refuse(
            QStringLiteral("A CONTA %1 NÃO ESTÁ NO PLANO DE CONTAS").arg(unknown.items.front().text),
            referenceRule(firstRecord, QStringLiteral("COD_CTA"), QStringLiteral("0500")));
    if (!unknown.empty()) {
        Refusal refused =
            refuse(QStringLiteral("AS CONTAS DA LISTA NÃO ESTÃO NO PLANO DE CONTAS"),
                   referenceRule(firstRecord, QStringLiteral("COD_CTA"), QStringLiteral("0500")));
        unknown.caption = QStringLiteral("CONTA (REGISTRO)");
        refused.items = std::move(unknown);
        return refused;
    }
    StepTransaction tx(sped);
    accounts.insertInto(sped);
    tx.commit();
    return std::nullopt;
}

}  // namespace vel::sped
