#include "system/branch_lookup.h"

namespace vel::branches {

std::optional<QString> partyTable(qint64 partyType) {
    switch (partyType) {
        case 1:
        case 2:
            return QStringLiteral("sis_rs_cliente");
        case 4:
            return QStringLiteral("SIS_RS_FORNECEDOR");
        case 10:
            return QStringLiteral("SIS_RS_EMPRESA");
        default:
            return std::nullopt;
    }
}

std::vector<Branch> branchesOf(db::Connection& c, qint64 partyType, std::optional<qint64> headOffice) {
    std::vector<Branch> out;
    const std::optional<QString> table = partyTable(partyType);
    if (!table) return out;
    QString sql = QStringLiteral("SELECT CRS, NOME_FILIAL FROM %1 WHERE IDtRS = ? AND IDcRS = 4")
                      .arg(db::quoteIdentifier(*table));
    db::Params params{partyType};
    if (headOffice) {
        sql += QStringLiteral(" AND CMZ = ?");
        params.emplace_back(*headOffice);
    }
    const db::RecordSet rs = c.query(sql + QStringLiteral(" ORDER BY NOME_FILIAL, CRS"), params);
    out.reserve(rs.size());
    for (int r = 0; r < rs.size(); ++r)
        if (const auto& name = rs.field(r, QStringLiteral("NOME_FILIAL")))
            out.push_back({rs.integer(r, "CRS"), *name});
    return out;
}

std::optional<BranchRow> branchByKey(db::Connection& c, qint64 partyType, qint64 cRS,
                                     std::optional<qint64> headOffice) {
    const std::optional<QString> table = partyTable(partyType);
    if (!table) return std::nullopt;
    QString sql = QStringLiteral("SELECT CRS, CMZ, CNPJ FROM %1 WHERE CRS = ? AND IDcRS = 4")
                      .arg(db::quoteIdentifier(*table));
    db::Params params{cRS};
    if (headOffice) {
        sql += QStringLiteral(" AND CMZ = ?");
        params.emplace_back(*headOffice);
    }
    const db::RecordSet rs = c.query(sql, params);
    if (rs.empty()) return std::nullopt;
    BranchRow b;
    b.cRS = rs.integer(0, "CRS");
    if (!rs.isNull(0, "CMZ")) b.cMZ = rs.integer(0, "CMZ");
    b.cnpj = rs.text(0, "CNPJ");
    return b;
}

std::optional<QString> headOfficeName(db::Connection& c, qint64 partyType, qint64 headOffice) {
    const std::optional<QString> table = partyTable(partyType);
    if (!table) return std::nullopt;
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT RAZAO_SOCIAL FROM %1 WHERE IDtRS = ? AND IDcRS = 3 AND CMZ = ? LIMIT 1")
            .arg(db::quoteIdentifier(*table)),
        {partyType, headOffice});
    if (rs.empty()) return std::nullopt;
    return rs.text(0, "RAZAO_SOCIAL");
}

}  // namespace vel::branches
