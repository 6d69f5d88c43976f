#pragma once

#include <QString>
#include <vector>

#include "common/db/connection.h"
#include "common/decimal.h"
#include "common/ui/grid_columns.h"

namespace vel::documents::grids {

// How a source value becomes a cell's text.
enum class Cell {
    T,        // as stored, Null empty
    A2,       // two places, point form (12000.50)
    A4,       // four places, point form
    M2,       // two places, Brazilian grouped form (12.000,50)
    M4,       // four places, Brazilian grouped form
    Date,     // dd/mm/yyyy
    Fixed,    // the column's fixed text, whatever the row holds
    Pad3,     // a whole number with at least three digits, zeros in front (007)
    IsoDate,  // yyyy-mm-dd
    Joined,   // a number of nine digits, the column's separator and the second column's date
    Prefix,   // the column's fixed text before the value; Null empty
    M3,       // three places, Brazilian form without grouping (1,000)
    N,        // a number of the server's in its shortest Brazilian form (2,5), without a mask
};

// A grid column and how it shows a result's field: a column whose alignment is kKeep leaves the
// one the grid already has (column 0 of the item grids).
struct DataColumn : Column {
    const char* source;  // result column, by name
    Cell cell = Cell::T;
    const char* fixed = nullptr;     // the text of a Fixed column
    const char* nullText = nullptr;  // what a Null shows; empty when none
    // Joined: the date column, its form (Date or IsoDate), the separator, and whether a Null date
    // (rather than a Null number) empties the cell.
    const char* second = nullptr;
    Cell secondCell = Cell::Date;
    const char* sep = nullptr;
    bool guardSecond = false;
};

// A look-up table that a grid's rows name by a whole-number key, read once for each load and
// joined in the program (db::joinInMemory) instead of looked up on the server for every row: a
// small code table read whole, a large one (parties, products) by the keys the rows name. Read
// fresh on every load, since other applications change them.
struct LookUp {
    const char* key;        // the statement's column (or an earlier look-up's) holding the key
    const char* statement;  // its first column the key; with `byKeys`, it holds "IN (?)" for the keys
    bool byKeys = false;
    bool firstOnly = false;  // each key keeps only its first row in the look-up's order
};

// One grid as data: its columns, the one statement that fills it (one bound key), the look-ups
// joined to its rows and what it does with them.
struct GridTable {
    const char* name;
    std::vector<DataColumn> columns;
    const char* statement;
    const char* emptyMessage = nullptr;  // shown when the statement finds no row
    bool counter = false;                // column 0 numbers the rows from 1
    bool blue = false;                   // the data cells' text is blue once rows are loaded
    int rowStep = 1;                     // grid rows from one line to the next (2: a blank row between)
    // Fills the cells that no single column gives, from the row's fields (a rule by kind).
    void (*rowRule)(const db::RecordSet& rs, int row, std::vector<QString>& cells) = nullptr;
    // Joined to the statement's rows in this order, as LEFT JOINs on their keys; their columns
    // (the key left out) follow the statement's.
    std::vector<LookUp> lookUps = {};
};

// The rows of a grid, every cell already in its text form, and the sum a loader answers.
struct GridRows {
    std::vector<std::vector<QString>> cells;
    Decimal total;  // exact sum of the quantities, where the grid has one
};

// The order-item grid of the own outgoing NF-e: the 37-column set with the kind "RMX".
const GridTable& productGrid();

// The item grid of the NF-e screens: the 139-column set with the kind "RELNOTA".
const GridTable& itemGrid();

// Runs a grid's statement for one key and renders every cell by its column's rule. `sumColumn`,
// when not empty, names the result column summed exactly into `total`.
GridRows loadGrid(db::Connection& c, const GridTable& grid, qint64 key, const char* sumColumn = nullptr);

// CARREGAR_GRID_PRODUTOS_NOTA: the document's item lines, one row per line, and the exact total of
// their quantities.
GridRows loadProductGrid(db::Connection& c, qint64 NR_FISCAL);

// CARREGAR_GRID_ITENS_NOTA: the document's item lines with their taxes, one row per item line and
// import row; the caller counts the rows.
GridRows loadItemGrid(db::Connection& c, qint64 NR_FISCAL);

// The transport volumes grid: the document's own volumes with their seals (packing type 2,
// headed "ITEM") or the items of its shipping protocol (any other type, headed "OS UTIL").
const GridTable& volumeGrid(qint64 packing);

// CARREGAR_GRIDESPECIEVOL. Packing type 2 reads the seal rows of the transport's volumes; any
// other type the live items of the shipping protocol, whose sale number shows in column 0 only for
// a protocol of type 5. Without a volume record and without a protocol nothing is read.
GridRows loadVolumeGrid(db::Connection& c, qint64 packing, qint64 transport, std::optional<qint64> RMX,
                        bool saleNumbers);

// The per-item book lines of a document: debit sides for an exit document, credit sides otherwise.
const GridTable& bookLineGrid(bool exit);

// CARREGAR_GRIDFISCAL_ARQSF: the live book lines of one document. Without a document key nothing
// is read (the grid would otherwise list every document's lines). The direction is exit only for
// "1", for all four taxes alike.
GridRows loadBookLineGrid(db::Connection& c, std::optional<qint64> NR_FISCAL, bool exit);

// The items of a shipping protocol.
const GridTable& rmxItemGrid();

// CARREGAR_GRID_ITENS_RMX: one row per item of the protocol, in item order. Only the joins that
// show a column are made, so an item is never repeated by its documents or customers.
GridRows loadRmxItemGrid(db::Connection& c, qint64 RMX);

// The payment grid of a receivable: means, amount, form and change of each live instalment.
const GridTable& paymentGrid();

// CARREGAR_GRID_PAGAMENTO's rows: the live instalments of one receivable by instalment number, one
// row each. Only the joins that show a column are made, so an instalment is never repeated by its
// card payments, currency or status.
GridRows loadPaymentGrid(db::Connection& c, qint64 NR_RECEITA);

// The stock-sale lines shipped by a shipping protocol of type 5 (commerce release): protocol item,
// sale line, product, part number, sale number, serial and internal control.
const GridTable& commerceReleaseGrid();

// CARREGAR_GRIDDEREC_RMX_RELDADOS_COMERCIO's rows: each stock-sale line of every sale found on the
// protocol's items, once per protocol item of that sale, by protocol item. Only the joins that show a
// column are made, so a line is never repeated by the protocol's documents or their customers.
GridRows loadCommerceReleaseGrid(db::Connection& c, qint64 RMX);

// GRIDPAGAMENTO of the own outgoing NF-e: the instalments of the document's receivable with their
// card payments and billing note, numbered "001" on, one line on every second grid row.
const GridTable& instalmentGrid();

// CARREGAR_GRIDPAGAMENTO's rows: one line per live instalment and one more per further card payment
// of it, by instalment.
GridRows loadInstalmentGrid(db::Connection& c, qint64 NR_RECEITA);

// GRIDRELFAT: the billing relation of a fiscal billing with its service orders, return lines,
// controls and documents.
const GridTable& billingRelationGrid();

// CARREGAR_GRIDARQRELFAT's rows: one per combination of the relation lines with a live billing record.
GridRows loadBillingRelationGrid(db::Connection& c, qint64 NR_FAT);

// GRIDRefDF: the documents an NF-e refers to. Its NUMERO and nCOO cells follow the reference kind:
// "refECF" shows the ECF number and the COO, "NFe" the document number, any other kind the note
// number, and no kind nothing.
const GridTable& referencedDocumentGrid();

// CARREGAR_GRIDRefDF's rows: every reference of the document, whatever its state, by item.
GridRows loadReferencedDocumentGrid(db::Connection& c, qint64 NR_FISCAL);

// GRIDINSUMO: the lines of the document's industrial input records.
const GridTable& inputsGrid();

// CARREGAR_GRIDPEDIDO_INSUMO's rows: one per line (a record without lines gives one row with its
// number alone), by line item.
GridRows loadInputsGrid(db::Connection& c, qint64 NR_FISCAL);

// GRIDMAODEOBRA: the document's labour lines with their production order and product.
const GridTable& labourGrid();

// CARREGAR_GRIDMAODEOBRA's rows: one per labour line, whatever its state.
GridRows loadLabourGrid(db::Connection& c, qint64 NR_FISCAL);
// The volumes grid of the own incoming NF-e when its packing type is not 2: the volume columns of the
// live items of the document's goods-receipt protocol.
const GridTable& receiptVolumeGrid();

// CARREGAR_GRIDESPECIEVOL of the own incoming NF-e: packing type 2 reads the transport's seal rows
// as the outgoing NF-e does; any other type the items of the goods-receipt protocol, and nothing
// without one.
GridRows loadIncomingVolumeGrid(db::Connection& c, qint64 packing, qint64 transport,
                                std::optional<qint64> RMR);

QString renderCell(const DataColumn& column, const QString& value, bool isNull);

}  // namespace vel::documents::grids
