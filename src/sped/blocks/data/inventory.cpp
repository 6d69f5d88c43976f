#include "sped/blocks/data/inventory.h"

#include "sped/blocks/data/k200_rebuild.h"
#include "sped/blocks/data/listed_table.h"
#include "sped/generator/data/generation_lock.h"

namespace vel::sped::blocks {

namespace {
const QString kDecember = QStringLiteral("12");
}

const QStringList& inventoryColumns() {
    static const QStringList c{"REG",      "COD_ITEM", "UNID",      "QTD",     "VL_UNIT",   "VL_ITEM",
                               "IND_PROP", "COD_PART", "TXT_COMPL", "COD_CTA", "VL_ITEM_IR"};
    return c;
}

QString yearKey(const QString& yearText) {
    return yearText.mid(2, 2);
}

QStringList inventoryTablesOf(db::Connection& veldrano, const QString& key) {
    return listedTables(veldrano, inventoryTableList(), {key, kDecember});
}

Outcome<Inventory> stageInventory(db::Connection& veldrano, db::Connection& sped, GenerationLock& lock,
                                  const QString& key, const QString& table, const InventoryHeader& header) {
    const Outcome<QString> source =
        listedTable(veldrano, inventoryTableList(), {key, kDecember}, table, escrituracaoRefusal(),
                    inventoryColumns() + QStringList{"SIT_REG"});
    if (!source) return source.refusal();
    QString columns;
    for (const QString& c : inventoryColumns())
        columns += (columns.isEmpty() ? QString() : QStringLiteral(", ")) + db::quoteIdentifier(c);
    Inventory inv;
    inv.rows = veldrano.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + *source +
                              QStringLiteral(" WHERE SIT_REG = 'E'"));
    for (int r = 0; r < inv.rows.size(); ++r)
        if (const std::optional<Decimal> v = Decimal::fromField(inv.rows.field(r, QStringLiteral("VL_ITEM"))))
            inv.total += *v;

    db::Transaction tx(sped);
    for (const char* t : {"sped_fiscal_blocoH_H001", "sped_fiscal_blocoH_H005", "sped_fiscal_blocoH_H010",
                          "sped_fiscal_blocoH_H020"})
        sped.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    sped.execute(QStringLiteral("INSERT INTO sped_fiscal_blocoH_H001 (REG, IND_MOV) VALUES ('H001', '0')"));
    sped.execute(QStringLiteral("INSERT INTO sped_fiscal_blocoH_H005 (REG, DT_INV, VL_INV, MOT_INV, ID_REG) "
                                "VALUES ('H005', ?, ?, ?, 1)"),
                 {header.date.toString(QStringLiteral("ddMMyyyy")), db::Param::decimal(inv.total.toString()),
                  header.motive});
    db::Params values;
    values.reserve(static_cast<std::size_t>(inv.rows.size()) * 13);
    for (int r = 0; r < inv.rows.size(); ++r) {
        values.emplace_back(QStringLiteral("H010"));
        for (int c = 1; c < inventoryColumns().size(); ++c) {
            const db::RecordSet::Field& f = inv.rows.field(r, c);
            values.push_back(f && !f->isEmpty() ? db::Param(*f) : db::Param());
        }
        values.emplace_back(static_cast<qint64>(r) + 1);
        values.emplace_back(static_cast<qint64>(1));
    }
    if (!inv.rows.empty())
        sped.insertRows(
            QStringLiteral("INSERT INTO sped_fiscal_blocoH_H010 (REG, COD_ITEM, UNID, QTD, VL_UNIT, "
                           "VL_ITEM, IND_PROP, COD_PART, TXT_COMPL, COD_CTA, VL_ITEM_IR, ID_REG, "
                           "ID_PAI) VALUES"),
            13, values);
    lock.ensureHeld();
    tx.commit();
    return inv;
}

bool inventoryStaged(db::Connection& sped) {
    return !sped.query(QStringLiteral("SELECT 1 FROM sped_fiscal_blocoh_h005 LIMIT 1")).empty();
}

}  // namespace vel::sped::blocks
