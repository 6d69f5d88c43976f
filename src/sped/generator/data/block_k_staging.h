#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "common/db/connection.h"
#include "sped/generator/data/generation_input.h"

// The block K staging steps of "&Salvar", in the shape and with the transactions of the block 0
// steps (block0_staging.h). The block K writer reads what they stage: the period from
// sped_fiscal_blocok_k100 and the stock from sped_fiscal_blocok200_estoque (this generator's count)
// or sped_fiscal_blocok_k200 (the menu generator's copy of a stock table).
namespace vel::sped {

// The key of the run's K100 row, which every K200 row carries as its parent's key.
constexpr qint64 kStockPeriodKey = 1;
inline const QString kStockTable = QStringLiteral("sped_fiscal_blocok200_estoque");
inline const QString kCopiedStockTable = QStringLiteral("sped_fiscal_blocok_k200");
// The table of the run's K200 rows: the copy where the generator asks for a stock table, the
// count otherwise.
inline const QString& stockStagingTable(const GenerationInput& in) {
    return in.stockTable.isEmpty() ? kStockTable : kCopiedStockTable;
}

// How the stock of the period (K200) reaches its table (stockStagingTable). Every strategy empties
// that table first and ends with the period's stock in it, each row carrying kStockPeriodKey in
// ID_PAI, so two runs in a row give the same rows.
using StockStrategy =
    std::function<void(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in)>;

// Empties sped_fiscal_blocok_k001 and stages its one row ("K001", movement indicator 1), so a run
// never finds the rows of earlier runs there.
void GRAVAR_SPED_FISCAL_BLOCOK001(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);
// One K100 row with the period's dates as dd/mm/yyyy (Null when no period is chosen).
void GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO(db::Connection& veldrano, db::Connection& sped,
                                          const GenerationInput& in);

// The stock counted unit by unit: one row per item (per item, participant and possession
// indicator for the repair and packaging stock) with the number of its units.
class StockCount {
  public:
    using Field = std::optional<QString>;
    struct Row {
        Field item, indicator, participant;
        qint64 units = 0;
    };
    // A sales unit: matched on its item alone.
    void addSalesUnit(const Field& item, const Field& indicator);
    // A repair or packaging unit: matched on its item, and on its participant and indicator where
    // it has them; a unit with a participant never joins a row without one.
    void addUnit(const Field& item, const Field& indicator, const Field& participant);
    const std::vector<Row>& rows() const { return rows_; }

  private:
    Row* find(const Field& item, const std::function<bool(const Row&)>& matches);
    void create(const Field& item, const Field& indicator, const Field& participant);
    std::vector<Row> rows_;
    std::map<QString, std::vector<std::size_t>> byItem_;  // a unit without item: the key "\x01"
};

// The three stock sources, counted into `count` (read on `veldrano`, one statement each, in the
// order of the source's key). A stock line whose goods receipt is linked to several entry
// documents counts once, with the participant of the first document by number.
void ESCRITURAR_ESTOQUE_VDA(db::Connection& veldrano, StockCount& count);
void ESCRITURAR_ESTOQUE_REPARO(db::Connection& veldrano, StockCount& count);
void ESCRITURAR_ESTOQUE_EMBALAGEM(db::Connection& veldrano, StockCount& count);

// This generator's stock strategy: empties sped_fiscal_blocok200_estoque, counts the sales,
// repair and packaging stock in that order and stages the count, DT_EST the period's last day as
// yyyy-mm-dd; one transaction.
void GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE(db::Connection& veldrano, db::Connection& sped,
                                          const GenerationInput& in);

// The expression that reads a source row's DT_EST of the stock table `table` (a quoted name its
// list accepted) as the eight digits ddmmyyyy, Null staying Null: a date column through its date, a
// text column ("dd/mm/yyyy") through its digits. The column's type is read once from the server's
// catalogue, so the expression serves any statement that copies K200 rows.
QString stockTableDtEst(db::Connection& veldrano, const QString& table);

// The SPED item types whose stock register K200 takes, as an SQL list: goods in stock, the types
// 00 to 06 and 10 (use and consumption, fixed assets, services and others have no stock there).
QString k200ItemTypes();

// How the closing message's notes name a stock row: its date "DE dd/mm/yyyy" from its ddmmyyyy
// (digits that are no such date as they are), "SEM DATA" for none; its quantity in the Brazilian
// form, "SEM QUANTIDADE" for none.
QString stockDate(const std::optional<QString>& digits);
QString quantityText(const std::optional<QString>& field);
// The most stock rows of one kind the closing message lists one by one: beyond them it counts the
// rest, so that the message stays short.
inline constexpr int kListedStockCases = 10;

// The columns a copy of a bookkept-stock table reads; DT_EST too where the copy dates its rows by
// the source row's date. Every copy asks for them before it empties anything.
QStringList stockTableColumns(bool withDate);

// The menu generator's stock strategy: empties sped_fiscal_blocok_k200 and copies the live
// rows of the chosen bookkept-stock table `in.stockTable` (read once on `veldrano`, as its list row
// spells it, quoted) dated at the period's end into it with one batched insert in one transaction:
// DT_EST by the source row's date, QTD its exact value, Null staying Null; the rows of one item,
// holder and participant as one row of their added quantities. Rows of other dates and rows without
// an item code are left out; `notes` gets a line for each key left out or added up (item, date,
// quantities, what was done). Each row is live (SIT_REG 'E'). A name that is not a quoted plain name is
// refused before any read, and so is a table lacking a column the copy reads, naming both.
void GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(db::Connection& veldrano, db::Connection& sped,
                                         const GenerationInput& in, QStringList* notes = nullptr);

// The block K step: K001, K100, then the stock by `stock` (this generator's by default).
void GERAR_BLOCOK(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in);
void GERAR_BLOCOK(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                  const StockStrategy& stock);

}  // namespace vel::sped
