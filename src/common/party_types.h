#pragma once

#include <QString>

namespace vel {

// The party table of a party type (IDtRS of SIS_RS_IDTIPO), or the empty text for a type that has
// none. The map is the only source of a party table's name: a type name a user picks only selects
// a row of SIS_RS_IDTIPO, never a table.
QString partyTable(int IDtRS);

}  // namespace vel
