#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "common/db/connection.h"
#include "common/decimal.h"
#include "common/refusal.h"

namespace vel::sped {
class GenerationLock;
}

// The inventory of block H: a year's inventory table (named by fiscal_arqsf_arqivtario for the
// year and December) read once and staged into the block H staging tables of "VELDRANO_SPED",
// where the generator's block H writer reads H005 and H010.
namespace vel::sped::blocks {

// The columns of an inventory table and of the inventory grid, in order.
const QStringList& inventoryColumns();

// The two-digit year key of a year text ("2015" gives "15").
QString yearKey(const QString& yearText);

// The inventory tables listed for a year key and December.
QStringList inventoryTablesOf(db::Connection& veldrano, const QString& yearKey);

struct Inventory {
    db::RecordSet rows;  // the live rows, columns of inventoryColumns(), exact values
    Decimal total;       // sum of VL_ITEM where not Null; 0 for an empty inventory
};

struct InventoryHeader {
    QDate date;      // DT_INV
    QString motive;  // MOT_INV, the motive's first two characters
};

// Reads the listed table once (an unlisted name gives "FAVOR INFORMAR A ESCRITURAÇÃO" and touches
// nothing), then, under the generation lock and in one transaction on the staging connection,
// empties H001, H005, H010 and H020 and stages H001, the H005 of the header and total, and one H010
// per row in the order read, with the source's exact values.
Outcome<Inventory> stageInventory(db::Connection& veldrano, db::Connection& sped, GenerationLock& lock,
                                  const QString& yearKey, const QString& table,
                                  const InventoryHeader& header);

// Whether the block H staging tables hold an inventory that "IVTO" staged (an H005 row): the
// generator's staging run empties them, and says so first.
bool inventoryStaged(db::Connection& sped);

}  // namespace vel::sped::blocks
