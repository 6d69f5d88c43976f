#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/db/connection.h"

// The reads of the head-office and branch choice, without widgets: a head office's branches, one
// branch by its key and the head office's own row. Party rows are read whatever their SIT_REG.
namespace vel::branches {

// The party table of a party type: 1 and 2 the customers, 4 the suppliers, 10 the companies; none
// for any other type.
std::optional<QString> partyTable(qint64 partyType);

struct Branch {
    qint64 cRS = 0;
    QString name;  // NOME_FILIAL
};
// The branches (IDcRS 4) of the type's table with that party type and, when given, that head
// office, in name order; rows without a name are left out.
std::vector<Branch> branchesOf(db::Connection& c, qint64 partyType, std::optional<qint64> headOffice);

struct BranchRow {
    qint64 cRS = 0;
    std::optional<qint64> cMZ;
    QString cnpj;
};
// The branch with that key, still a branch and, when given, still of that head office.
std::optional<BranchRow> branchByKey(db::Connection& c, qint64 partyType, qint64 cRS,
                                     std::optional<qint64> headOffice);

// The name of the head-office row (IDcRS 3) of that type whose CMZ is the head office's code.
std::optional<QString> headOfficeName(db::Connection& c, qint64 partyType, qint64 headOffice);

}  // namespace vel::branches
