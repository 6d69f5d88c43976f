#include "sped/generator/data/staging_tables.h"

#include "sped/generator/data/efd_records.h"

namespace vel::sped {

void emptyStagingTables(db::Connection& sped) {
    // Most tables are empty already (a period fills a few dozen of them): one statement finds those
    // holding rows, and only they get a DELETE. Its reads lock as the DELETE would, inside the same
    // transaction, so a row another session commits meanwhile is emptied or kept just as before.
    QStringList tables, probes;
    QSet<QString> seen;
    for (const StagingTable& t : EfdRecordTable::instance().stagingTables()) {
        if (t.keptAcrossRuns || seen.contains(t.name.toLower())) continue;
        seen.insert(t.name.toLower());
        probes << QStringLiteral("(SELECT %1 AS T FROM %2 LIMIT 1 FOR UPDATE)")
                      .arg(tables.size())
                      .arg(db::quoteIdentifier(t.name));
        tables << t.name;
    }
    db::Transaction tx(sped);
    const db::RecordSet filled = sped.query(probes.join(QStringLiteral(" UNION ALL ")));
    for (int r = 0; r < filled.size(); ++r)
        sped.execute(QStringLiteral("DELETE FROM ") +
                     db::quoteIdentifier(tables.at(filled.text(r, 0).toInt())));
    tx.commit();
}

std::optional<QString> sourcesOnStagingServer(const db::Connection& veldrano, const db::Connection& sped) {
    const db::ConnectionSettings &v = veldrano.settings(), &s = sped.settings();
    if (v.server.compare(s.server, Qt::CaseInsensitive) != 0 || v.user != s.user ||
        !db::isPlainIdentifier(v.database))
        return std::nullopt;
    return db::quoteIdentifier(v.database);
}

QString businessPrefix(const std::optional<QString>& business) {
    return business ? *business + QLatin1Char('.') : QString();
}

void stageOnServer(db::Connection& sped, const QString& statement, const db::Params& params,
                   const QString& emptiedFirst) {
    db::Transaction tx(sped);
    if (!emptiedFirst.isEmpty())
        sped.execute(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(emptiedFirst));
    sped.execute(statement, params);
    tx.commit();
}

StagedRows::StagedRows(QString table, QStringList columns)
    : table_(std::move(table)), columns_(std::move(columns)) {}

void StagedRows::add(const db::Params& row) {
    if (row.size() != static_cast<std::size_t>(columns_.size()))
        throw std::logic_error("staged row of " + table_.toStdString() + " has a wrong column count");
    values_.insert(values_.end(), row.begin(), row.end());
    ++rows_;
}

void StagedRows::insertInto(db::Connection& sped) const {
    if (rows_ == 0) return;
    QStringList quoted;
    for (const QString& c : columns_) quoted << db::quoteIdentifier(c);
    sped.insertRows(
        QStringLiteral("INSERT INTO %1 (%2) VALUES").arg(db::quoteIdentifier(table_), quoted.join(',')),
        static_cast<int>(columns_.size()), values_);
}

QString comparableKey(const QString& key) {
    qsizetype end = key.size();
    while (end > 0 && key.at(end - 1) == QLatin1Char(' ')) --end;
    const QString decomposed = key.left(end).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toCaseFolded();
}

bool StagedKeys::contains(const std::optional<QString>& key) const {
    return key && keys_.contains(comparableKey(*key));
}

void StagedKeys::add(const std::optional<QString>& key) {
    if (key) keys_.insert(comparableKey(*key));
}

bool StagedKeys::addIfNew(const std::optional<QString>& key) {
    if (contains(key)) return false;
    add(key);
    return true;
}

}  // namespace vel::sped
