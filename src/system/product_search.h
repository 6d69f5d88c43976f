#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/db/connection.h"

// The reads of the product consultation, without widgets: the product list of a search, the lists
// of titles, brands, groups, models and makers, the code look-ups of the list kinds, the part-number
// searches and one product's detail. Every value reaches the server as a parameter; the kind only
// chooses which conditions are added. Nothing is written.
namespace vel::products {

// How a typed piece of a name is matched: anywhere ("Q.Q PARTE"), at the start ("COMEÇO") or at the
// end ("FIM"). The text is matched as fixed text: "%", "_" and "!" match themselves.
enum class Match { Anywhere, Begins, Ends };

// The search state of the screen at the moment of a load, already typed.
struct ProductQuery {
    QString kind;      // the search kind, as its name reads
    QString nameText;  // the typed piece of a name
    Match match = Match::Anywhere;
    QString codeText;                      // the typed code or part number
    std::optional<qint64> typedKey;        // the product key typed under "CODPROD"
    std::optional<qint64> listCode;        // the code of the chosen list entry
    std::optional<qint64> product;         // one product, whatever the kind
    bool onHandOnly = false;               // "Atual": only items with stock on hand
    std::optional<qint64> productionLine;  // the production line chosen
    QString order;                         // the order box's text
};

// Kinds whose list no product column links ("TABELA", "PROMOÇÃO"): they list nothing.
bool kindListsNothing(const QString& kind);

// The product list: CODPROD, CODIGO, PN_CLIENTE, NOME_PRODUTO, CATEGORIA, FABRICANTE, MARCA, in
// that column order, one row per product and client part number. One statement.
db::RecordSet productList(db::Connection& c, const ProductQuery& q);

// A list kind of the choice box: its prompt, the table and column it lists, and where a chosen
// name's code is read.
struct ListKind {
    const char* kind;
    const char* caption;
    const char* table;
    const char* nameColumn;
    const char* codeColumn;
};
const ListKind* listKind(const QString& kind);  // nullptr for a kind that is not one

// The code of the first row of the kind's table whose name is `name`; none when no row has it.
std::optional<qint64> listEntryCode(db::Connection& c, const ListKind& kind, const QString& name);

// A kind of the list grid ("DG-TITULO", "DG-MARCA", "DG-GRUPO", "DG-MODELO", "DG-FABRICANTE").
struct GridListKind {
    const char* kind;
    const char* word;  // shown in the grid's second column
    const char* table;
    const char* codeColumn;
    const char* nameColumn;
};
const GridListKind* gridListKind(const QString& kind);

struct ListEntry {
    qint64 code = 0;
    QString name;
};
// The live rows of the kind's table whose name matches the text, in the server's order.
std::vector<ListEntry> listEntries(db::Connection& c, const GridListKind& kind, const QString& text,
                                   Match match);

// Whether any product, live or not, has this product code.
bool productCodeExists(db::Connection& c, const QString& code);

// The code of the first live partner of that name and party type (1 customer, 4 supplier).
std::optional<qint64> partnerCode(db::Connection& c, const QString& partner, int partyType);

enum class PartNumberKind { Customer, Supplier };
// The first live product with that customer part number (a commerce item, of the partner when one
// is given) or supplier part number.
std::optional<qint64> productByPartNumber(db::Connection& c, PartNumberKind kind, const QString& partNumber,
                                          std::optional<qint64> partner);

// The code of the first production line of that name.
std::optional<qint64> productionLineCode(db::Connection& c, const QString& name);

// One live commerce product with its stock, units, status, maker, brand and first part number.
struct ProductDetail {
    QString codigo;
    QString nome;
    QString pnCliente;
    QString ncm;
    QString fabricante;
    QString marca;
    QString uCom;
    QString uTrib;
    QString quantity;               // "0" when the product has none
    std::optional<QString> status;  // the status code, none when the product has no status
    QString statusText;
};
std::optional<ProductDetail> productDetail(db::Connection& c, qint64 codprod);

// The live client part numbers of a product: cPNCLIENTE, PARTN, PN_CLIENTE, NOME_PNCLIENTE,
// CODIGO, NOME_PRODUTO in that column order.
db::RecordSet clientPartNumbers(db::Connection& c, qint64 codprod);

// The text of a LIKE pattern that matches `text` as fixed text under the escape character "!".
QString likePattern(const QString& text, Match match);

}  // namespace vel::products
