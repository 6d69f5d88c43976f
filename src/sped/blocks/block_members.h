#pragma once

#include <QString>

// The procedures of the members of the block-screen family, as their profiles take them.
namespace vel::sped::blocks {

class BlockScreen;

struct MemberProcedures {
    void (*fillLists)(BlockScreen&);
    void (*search)(BlockScreen&);
    void (*action)(BlockScreen&);
    void (*writer)(BlockScreen&, const QString& path);
};

MemberProcedures blockKProcedures();
MemberProcedures block0Procedures();
MemberProcedures blockHProcedures();

}  // namespace vel::sped::blocks
