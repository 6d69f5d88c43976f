#include "common/parties.h"

#include "common/party_types.h"

namespace vel {

namespace {

QString quoted(const QString& name) {
    QString n = name;
    return QLatin1Char('`') + n.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
}

}  // namespace

std::vector<PartyEntry> partiesOfType(db::Connection& c, qint64 IDtRS) {
    const QString table = partyTable(static_cast<int>(IDtRS));
    if (table.isEmpty()) return {};
    const bool company = IDtRS == 10;
    const bool withoutBranches = IDtRS == 1 || IDtRS == 2 || IDtRS == 4 || IDtRS == 16;
    const QString name = company ? QStringLiteral("FANTASIA") : QStringLiteral("RAZAO_SOCIAL");
    QString sql =
        QStringLiteral("SELECT CRS, %1 AS NOME FROM %2 WHERE SIT_REG = 'E' AND IDtRS = ? AND %1 IS NOT NULL")
            .arg(name, quoted(table));
    if (withoutBranches) sql += QStringLiteral(" AND IDcRS <> 4");
    if (company) sql += QStringLiteral(" AND EaSis = 'N'");
    sql += QStringLiteral(" ORDER BY %1, CRS").arg(name);
    const db::RecordSet rs = c.query(sql, {IDtRS});
    std::vector<PartyEntry> out;
    out.reserve(rs.size());
    for (int r = 0; r < rs.size(); ++r)
        out.push_back({rs.integer(r, QStringLiteral("CRS")), rs.text(r, QStringLiteral("NOME"))});
    return out;
}

std::optional<Party> partyOfType(db::Connection& c, qint64 IDtRS, qint64 CRS) {
    const QString table = partyTable(static_cast<int>(IDtRS));
    if (table.isEmpty()) return std::nullopt;
    const db::RecordSet rs =
        c.query(QStringLiteral("SELECT CRS, IDtRS, IDcRS, CMZ, RAZAO_SOCIAL FROM %1 WHERE CRS = ? LIMIT 1")
                    .arg(quoted(table)),
                {CRS});
    if (rs.empty()) return std::nullopt;
    Party p;
    p.CRS = rs.integer(0, QStringLiteral("CRS"));
    p.IDtRS = rs.integer(0, QStringLiteral("IDtRS"));
    p.IDcRS = rs.integer(0, QStringLiteral("IDcRS"));
    if (!rs.isNull(0, QStringLiteral("CMZ"))) p.CMZ = rs.integer(0, QStringLiteral("CMZ"));
    p.RAZAO_SOCIAL = rs.text(0, QStringLiteral("RAZAO_SOCIAL"));
    return p;
}

}  // namespace vel
