#include "system/product_search.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "common/db/in_memory_join.h"
#include "common/db/side_sessions.h"
#include "common/run.h"

namespace vel::products {

namespace {

// The stock record's column that each classification kind filters, or the product's own.
struct KindCondition {
    const char* kind;
    const char* column;
};
constexpr std::array kListConditions{
    KindCondition{"TITULO", "S.CTIT"},         KindCondition{"DG-TITULO", "S.CTIT"},
    KindCondition{"GRUPO", "S.cGRP"},          KindCondition{"DG-GRUPO", "S.cGRP"},
    KindCondition{"CATEGORIA", "S.cCATEG"},    KindCondition{"FABRICANTE", "P.cFABR"},
    KindCondition{"DG-FABRICANTE", "P.cFABR"}, KindCondition{"MARCA", "P.cMAR"},
    KindCondition{"DG-MARCA", "P.cMAR"},       KindCondition{"MODELO", "P.cMODE"},
    KindCondition{"DG-MODELO", "P.cMODE"},
};

constexpr std::array kListKinds{
    ListKind{"GRUPO", "INFORME O GRUPO", "SIS_PRODUTO_ESTOQUE_CAD_GRUPO", "NOME_GRUPO", "cGRP"},
    // The category's code is read from its own table, which lists the names.
    ListKind{"CATEGORIA", "INFORME A CATEGORIA", "sis_produto_estoque_cad_categoria", "CATEGORIA", "cCATEG"},
    ListKind{"FABRICANTE", "INFORME O FABRICANTE", "SIS_PRODUTO_FABR", "FABRICANTE", "cFABR"},
    ListKind{"MARCA", "INFORME A MARCA", "SIS_PRODUTO_FABR_MARCA", "MARCA", "cMAR"},
    ListKind{"MODELO", "INFORME O MODELO", "SIS_PRODUTO_FABR_MARCA_MODE", "NOME_MODELO", "cMODE"},
    ListKind{"TITULO", "INFORME O TITULO", "SIS_PRODUTO_ESTOQUE_CAD_TITULO", "NOME_TITULO", "cTIT"},
    ListKind{"TABELA", "INFORME A TABELA", "SIS_PRODUTO_ESTOQUE_TABELA", "TABELA_VENDA", "cTABVDA"},
    ListKind{"PROMOÇÃO", "INFORME A PROMOÇÃO", "SIS_PRODUTO_ESTOQUE_OFERTA", "NOME_OFERTA", "cORF"},
};

constexpr std::array kGridListKinds{
    GridListKind{"DG-TITULO", "TITULO", "SIS_PRODUTO_ESTOQUE_CAD_TITULO", "cTIT", "NOME_TITULO"},
    GridListKind{"DG-MARCA", "MARCA", "sis_produto_fabr_marca", "cMAR", "MARCA"},
    GridListKind{"DG-GRUPO", "GRUPO", "SIS_PRODUTO_ESTOQUE_CAD_GRUPO", "cGRP", "NOME_GRUPO"},
    GridListKind{"DG-MODELO", "MODELO", "sis_produto_servico_modelo", "cMODE", "NOME_MODELO"},
    GridListKind{"DG-FABRICANTE", "FABRICANTE", "SIS_PRODUTO_FABR", "cFABR", "FABRICANTE"},
};

bool is(const QString& kind, const char* name) {
    return kind == QString::fromUtf8(name);
}

QString orderBy(const QString& order) {
    if (order == QLatin1String("NOME PRODUTO") || order == QStringLiteral("DESCRIÇÃO"))
        return QStringLiteral(" ORDER BY P.NOME_PRODUTO");
    if (order == QLatin1String("CODIGO") || order == QStringLiteral("PREÇO"))
        return QStringLiteral(" ORDER BY P.CODPROD");
    if (order == QLatin1String("PARTNUMBER")) return QStringLiteral(" ORDER BY PN.PN_CLIENTE");
    return {};
}

std::optional<qint64> firstKey(const db::RecordSet& rs) {
    if (rs.empty() || !rs.field(0, 0)) return std::nullopt;
    return rs.integer(0, rs.columns().first());
}

}  // namespace

QString likePattern(const QString& text, Match match) {
    QString fixed;
    fixed.reserve(text.size() + 4);
    for (QChar ch : text) {
        if (ch == QLatin1Char('!') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            fixed += QLatin1Char('!');
        fixed += ch;
    }
    switch (match) {
        case Match::Begins:
            return fixed + QLatin1Char('%');
        case Match::Ends:
            return QLatin1Char('%') + fixed;
        case Match::Anywhere:
            break;
    }
    return QLatin1Char('%') + fixed + QLatin1Char('%');
}

bool kindListsNothing(const QString& kind) {
    return is(kind, "TABELA") || is(kind, "PROMOÇÃO");
}

namespace {

// A table of the products' own rows that the program joins: the columns read (the product's key
// first), the rows' condition, their order within a product, and whether a product without such a
// row is left out of the list (an inner join).
struct ProductRows {
    const char* table;
    const char* columns;
    const char* condition;  // "" for every row
    const char* order;      // "" where a product has one row at most
    bool inner;
};

// The server's estimates of the tables' sizes, by lower-case name: they only choose between reads
// of the same rows.
std::map<QString, qint64> tableSizes(db::Connection& c, const QStringList& tables) {
    db::Params params;
    for (const QString& t : tables) params.emplace_back(t);
    const db::RecordSet rs =
        c.query(QStringLiteral("SELECT TABLE_NAME, TABLE_ROWS FROM information_schema.TABLES "
                               "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (%1)")
                    .arg(db::placeholders(params.size())),
                params);
    std::map<QString, qint64> out;
    for (int r = 0; r < rs.size(); ++r)
        out[rs.text(r, "TABLE_NAME").toLower()] = rs.integer(r, QStringLiteral("TABLE_ROWS"));
    return out;
}

// The share of the products that a name search lists, from the first few hundred the server comes
// to (in key order, where a name's letters say nothing of its key): the server cannot estimate the
// pattern itself.
double listedShare(db::Connection& c, const QString& pattern) {
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT SIT_REG = 'E' AND TC = 'E' AND NOME_PRODUTO LIKE ? ESCAPE '!' AS LISTED "
                       "FROM SIS_PRODUTO LIMIT 300"),
        {pattern});
    int listed = 0;
    for (int r = 0; r < rs.size(); ++r) listed += !rs.isNull(r, 0) && rs.integer(r, QStringLiteral("LISTED"));
    return rs.empty() ? 0.0 : double(listed) / rs.size();
}

constexpr int kBatch = 1000;  // the products' keys a read by keys names at once

// The statement of a table's rows: the whole table, or the rows of the products' keys ("IN (?)").
QString rowsSql(const ProductRows& t, bool whole) {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(t.columns), QLatin1String(t.table));
    if (!whole) sql += QStringLiteral(" WHERE CODPROD IN (?)");
    if (*t.condition)
        sql += (whole ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + QLatin1String(t.condition);
    if (*t.order) sql += QStringLiteral(" ORDER BY ") + QLatin1String(t.order);
    return sql;
}

// Whether a table's rows for the products listed are read in one pass over the whole table: where
// it holds fewer than ten times as many rows as the products listed, since a read in the table's
// order costs a fraction of a look-up by key; else they are read by the products' keys.
bool readWhole(const std::map<QString, qint64>& sizes, const ProductRows& t, double products) {
    const auto size = sizes.find(QLatin1String(t.table));
    return products > kBatch && size != sizes.end() && double(size->second) < 10 * products;
}

// The rows of each table for the products listed, for the join in the program, where they were not
// read ahead (`out` holds those that were).
void readRowsOfListed(db::Connection& c, const db::RecordSet& rows, const std::vector<ProductRows>& tables,
                      const std::map<QString, qint64>& sizes,
                      std::vector<std::optional<db::KeyedRows>>& out) {
    std::optional<std::vector<qint64>> products;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (out[i]) continue;
        if (!products) products = db::distinctKeys(rows, rows.columnIndex(QStringLiteral("CODPROD")));
        if (readWhole(sizes, tables[i], double(products->size())))
            out[i] = db::readKeyedRows(c, rowsSql(tables[i], true));
        else
            out[i] = db::readKeyedRowsByKeys(c, rowsSql(tables[i], false), *products, false, kBatch);
    }
}

}  // namespace

db::RecordSet productList(db::Connection& c, const ProductQuery& q) {
    // A name search filters the products alone, by a pattern the server cannot estimate: the
    // products are read first, and their part numbers are joined in the program (a product's rows
    // stay together, as each of them ties in the list's order). Where the search lists most of the
    // products, their stock records are joined in the program too, read whole: one server look-up
    // for every product costs more than the pass over them all, which a shorter list does not
    // repay. The part-number order is the server's collation, so that order keeps the server's
    // joins, and so do the other kinds, whose lists are a brand's or a group's, where one more read
    // would cost more than the look-ups it saves, and a production line, which the stock records'
    // read would have to be given.
    const bool byName = is(q.kind, "DIRETO GRID");
    const bool programJoins = byName && q.order != QLatin1String("PARTNUMBER");
    const QString pattern = likePattern(q.nameText, q.match);
    std::map<QString, qint64> sizes;
    if (programJoins)
        sizes = tableSizes(c, {QStringLiteral("sis_produto"), QStringLiteral("sis_produto_estoque"),
                               QStringLiteral("sis_produto_pncliente")});
    // The products the search lists, estimated where the stock records may be joined here.
    const double listed = programJoins && !q.productionLine
                              ? listedShare(c, pattern) * double(sizes[QStringLiteral("sis_produto")])
                              : 0.0;
    // The pass over all the stock records, read and held in the program, costs about what a third
    // to a half of them looked up one by one cost: it is taken where the search lists more than
    // half as many products as there are stock records.
    const bool programJoinsStock = double(sizes[QStringLiteral("sis_produto_estoque")]) < 2.0 * listed;
    std::vector<ProductRows> own;
    // A product without a stock record of the stock type is not listed.
    if (programJoinsStock) own.push_back({"sis_produto_estoque", "CODPROD, cCATEG", "EV = 'S'", "", true});
    // In key order within a product, as the server's join gave them.
    if (programJoins)
        own.push_back({"sis_produto_pncliente", "CODPROD, PN_CLIENTE", "", "cPNCLIENTE", false});
    QString sql = QStringLiteral("SELECT ");
    if (byName) sql += QStringLiteral("STRAIGHT_JOIN ");
    sql += QStringLiteral("P.CODPROD, P.CODIGO, ");
    if (!programJoins) sql += QStringLiteral("PN.PN_CLIENTE, ");
    sql += QStringLiteral("P.NOME_PRODUTO, ");
    if (!programJoinsStock) sql += QStringLiteral("S.cCATEG, ");
    sql += QStringLiteral("P.cFABR, P.cMAR FROM SIS_PRODUTO P ");
    if (!programJoinsStock)
        sql += QStringLiteral("LEFT JOIN SIS_PRODUTO_ESTOQUE S ON S.CODPROD = P.CODPROD ");
    sql += QStringLiteral("LEFT JOIN SIS_PRODUTO_ESTOQUE_QTDE Q ON Q.CODPROD = P.CODPROD ");
    if (!programJoins) sql += QStringLiteral("LEFT JOIN sis_produto_pncliente PN ON PN.CODPROD = P.CODPROD ");
    sql += QStringLiteral("WHERE P.SIT_REG = 'E' AND P.TC = 'E'");
    if (!programJoinsStock) sql += QStringLiteral(" AND S.EV = 'S'");
    db::Params params;
    if (q.productionLine) {
        sql += QStringLiteral(" AND S.CPE = ?");
        params.emplace_back(*q.productionLine);
    }
    if (q.onHandOnly) sql += QStringLiteral(" AND Q.QTD_EV IS NOT NULL AND Q.QTD_EV > 0");

    if (byName) {
        sql += QStringLiteral(" AND P.NOME_PRODUTO LIKE ? ESCAPE '!'");
        params.emplace_back(pattern);
    } else if (is(q.kind, "CODIGO")) {
        sql += QStringLiteral(" AND P.CODIGO = ?");
        params.emplace_back(q.codeText);
    } else if (is(q.kind, "PARTNUMBER")) {
        sql += QStringLiteral(" AND S.PARTNUMBER = ?");
        params.emplace_back(q.codeText);
    } else if (is(q.kind, "CODPROD")) {
        if (q.typedKey) {
            sql += QStringLiteral(" AND P.CODPROD = ?");
            params.emplace_back(*q.typedKey);
        }
    } else {
        for (const KindCondition& k : kListConditions) {
            if (!is(q.kind, k.kind) || !q.listCode) continue;
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(k.column));
            params.emplace_back(*q.listCode);
        }
    }
    if (q.product) {
        sql += QStringLiteral(" AND P.CODPROD = ?");
        params.emplace_back(*q.product);
    }
    sql += orderBy(q.order);
    // A list of most of the products and the whole tables joined to it are read side by side,
    // each through a session of the server's own client library, whose text the server sends as it
    // is, where the driver's typed values turned back into text cost more than their transfer.
    // Those sessions see committed rows only: inside a transaction, or where the server refuses
    // them, everything is read through the driver, one read after another.
    std::vector<std::size_t> ahead;  // the tables read whole beside the list
    if (programJoinsStock)
        for (std::size_t i = 0; i < own.size(); ++i)
            if (readWhole(sizes, own[i], listed)) ahead.push_back(i);
    // The search's own run, made here on the screen's thread, for its sessions and threads.
    Run run(int(1 + ahead.size()), {&c});
    std::vector<std::unique_ptr<db::Connection>> sessions;
    if (programJoinsStock) sessions = run.sessions().borrowReaders(c, int(1 + ahead.size()), true);
    std::vector<std::optional<db::KeyedRows>> ownRows(own.size());
    db::RecordSet rows;
    if (sessions.empty()) {
        rows = c.query(sql, params);
    } else {
        run.executor().onEach(int(sessions.size()), [&](int s) {
            if (s == 0) {
                rows = sessions.front()->query(sql, params);
                return;
            }
            const std::size_t i = ahead[std::size_t(s - 1)];
            ownRows[i] = db::KeyedRows(sessions[std::size_t(s)]->query(rowsSql(own[i], true)));
        });
    }
    const QStringList columns{QStringLiteral("CODPROD"),    QStringLiteral("CODIGO"),
                              QStringLiteral("PN_CLIENTE"), QStringLiteral("NOME_PRODUTO"),
                              QStringLiteral("CATEGORIA"),  QStringLiteral("FABRICANTE"),
                              QStringLiteral("MARCA")};
    if (rows.empty()) return db::RecordSet(columns);
    readRowsOfListed(c, rows, own, sizes, ownRows);
    // The category, maker and brand names are small code tables, read whole for each search and
    // joined here: one server look-up of each for every row cost more than the products' own read.
    const db::KeyedRows categories = db::readKeyedRows(
        c, QStringLiteral("SELECT cCATEG, CATEGORIA FROM sis_produto_estoque_cad_categoria"));
    const db::KeyedRows makers =
        db::readKeyedRows(c, QStringLiteral("SELECT cFABR, FABRICANTE FROM SIS_PRODUTO_FABR"));
    const db::KeyedRows brands =
        db::readKeyedRows(c, QStringLiteral("SELECT cMAR, MARCA FROM SIS_PRODUTO_FABR_MARCA"));
    std::vector<db::LookUpJoin> joins;
    for (std::size_t i = 0; i < own.size(); ++i)
        joins.push_back({QStringLiteral("CODPROD"), &*ownRows[i], own[i].inner});
    joins.insert(joins.end(), {{QStringLiteral("cCATEG"), &categories},
                               {QStringLiteral("cFABR"), &makers},
                               {QStringLiteral("cMAR"), &brands}});
    return db::joinInMemory(rows, joins, columns);
}

const ListKind* listKind(const QString& kind) {
    for (const ListKind& k : kListKinds)
        if (is(kind, k.kind)) return &k;
    return nullptr;
}

std::optional<qint64> listEntryCode(db::Connection& c, const ListKind& kind, const QString& name) {
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                            .arg(db::quoteIdentifier(QString::fromLatin1(kind.codeColumn)),
                                 db::quoteIdentifier(QString::fromLatin1(kind.table)),
                                 db::quoteIdentifier(QString::fromLatin1(kind.nameColumn)));
    return firstKey(c.query(sql, {name}));
}

const GridListKind* gridListKind(const QString& kind) {
    for (const GridListKind& k : kGridListKinds)
        if (is(kind, k.kind)) return &k;
    return nullptr;
}

std::vector<ListEntry> listEntries(db::Connection& c, const GridListKind& kind, const QString& text,
                                   Match match) {
    const QString code = QString::fromLatin1(kind.codeColumn);
    const QString name = QString::fromLatin1(kind.nameColumn);
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE SIT_REG = 'E' AND %2 LIKE ? ESCAPE '!'")
                            .arg(db::quoteIdentifier(code), db::quoteIdentifier(name),
                                 db::quoteIdentifier(QString::fromLatin1(kind.table)));
    const db::RecordSet rs = c.query(sql, {likePattern(text, match)});
    std::vector<ListEntry> out;
    out.reserve(rs.size());
    for (int r = 0; r < rs.size(); ++r) out.push_back({rs.integer(r, code), rs.text(r, name)});
    return out;
}

bool productCodeExists(db::Connection& c, const QString& code) {
    return !c.query(QStringLiteral("SELECT 1 FROM sis_produto WHERE CODIGO = ? LIMIT 1"), {code}).empty();
}

std::optional<qint64> partnerCode(db::Connection& c, const QString& partner, int partyType) {
    return firstKey(
        c.query(QStringLiteral("SELECT cPARTN FROM SIS_PRODUTO_PARTN WHERE SIT_REG = 'E' AND PARTN = ? "
                               "AND IDtRS = ? LIMIT 1"),
                {partner, partyType}));
}

std::optional<qint64> productByPartNumber(db::Connection& c, PartNumberKind kind, const QString& partNumber,
                                          std::optional<qint64> partner) {
    if (kind == PartNumberKind::Supplier)
        return firstKey(
            c.query(QStringLiteral("SELECT P.CODPROD FROM sis_produto P JOIN sis_produto_pnfornecedor F "
                                   "ON F.CODPROD = P.CODPROD WHERE P.SIT_REG = 'E' AND F.PN_FORN = ? "
                                   "LIMIT 1"),
                    {partNumber}));
    QString sql = QStringLiteral(
        "SELECT P.CODPROD FROM sis_produto P JOIN SIS_PRODUTO_PNCLIENTE A ON A.CODPROD = P.CODPROD "
        "WHERE P.SIT_REG = 'E' AND A.PN_CLIENTE = ? AND P.TC = 'E'");
    db::Params params{partNumber};
    if (partner) {
        sql += QStringLiteral(" AND A.cPARTN = ?");
        params.emplace_back(*partner);
    }
    return firstKey(c.query(sql + QStringLiteral(" LIMIT 1"), params));
}

std::optional<qint64> productionLineCode(db::Connection& c, const QString& name) {
    return firstKey(c.query(
        QStringLiteral("SELECT CPE FROM SIS_PRODUTO_ESTOQUEZTR_PRODUCAO WHERE NOME_PRODUCAO = ? LIMIT 1"),
        {name}));
}

std::optional<ProductDetail> productDetail(db::Connection& c, qint64 codprod) {
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT C.CODIGO, C.NOME_PRODUTO, C.NCM, COM.uCOM, TRIB.uTRIB, D.SPE AS STATUS_SPE, "
                       "D.SITUACAO, B.PN_CLIENTE, F.FABRICANTE, M.MARCA, Q.QTD_ATUAL "
                       "FROM SIS_PRODUTO C "
                       "LEFT JOIN SIS_PRODUTO_ESTOQUE S ON S.CODPROD = C.CODPROD "
                       "LEFT JOIN fiscalztr_unidade_comercial COM ON COM.IduCOM = C.IduCOM "
                       "LEFT JOIN fiscalztr_unidade_tributaria TRIB ON TRIB.IduTRIB = C.IduTrib "
                       "LEFT JOIN SIS_PRODUTO_ESTOQUEZTR_SPE D ON D.SPE = S.SPE "
                       "LEFT JOIN SIS_PRODUTO_PNCLIENTE B ON B.CODPROD = C.CODPROD "
                       "LEFT JOIN SIS_PRODUTO_FABR F ON C.cFABR = F.cFABR "
                       "LEFT JOIN SIS_PRODUTO_FABR_MARCA M ON C.cMAR = M.cMAR "
                       "LEFT JOIN sis_produto_estoque_qtde Q ON Q.CODPROD = C.CODPROD "
                       "WHERE C.SIT_REG = 'E' AND C.TC = 'E' AND C.CODPROD = ? "
                       // The part number shown is the first the part-number grid lists: its live
                       // ones come first, in the grid's order, and a closed one only without them.
                       "ORDER BY B.SIT_REG = 'E' DESC, B.cPNCLIENTE LIMIT 1"),
        {codprod});
    if (rs.empty()) return std::nullopt;
    ProductDetail d;
    d.codigo = rs.text(0, "CODIGO");
    d.nome = rs.text(0, "NOME_PRODUTO");
    d.pnCliente = rs.text(0, "PN_CLIENTE");
    d.ncm = rs.text(0, "NCM");
    d.fabricante = rs.text(0, "FABRICANTE");
    d.marca = rs.text(0, "MARCA");
    d.uCom = rs.text(0, "uCOM");
    d.uTrib = rs.text(0, "uTRIB");
    d.quantity = rs.isNull(0, "QTD_ATUAL") ? QStringLiteral("0") : rs.text(0, "QTD_ATUAL");
    if (!rs.isNull(0, "STATUS_SPE")) {
        d.status = rs.text(0, "STATUS_SPE");
        d.statusText = rs.text(0, "SITUACAO");
    }
    return d;
}

db::RecordSet clientPartNumbers(db::Connection& c, qint64 codprod) {
    return c.query(QStringLiteral("SELECT A.cPNCLIENTE, B.PARTN, A.PN_CLIENTE, A.NOME_PNCLIENTE, P.CODIGO, "
                                  "P.NOME_PRODUTO FROM SIS_PRODUTO_PNCLIENTE A "
                                  "LEFT JOIN SIS_PRODUTO_PARTN B ON B.cPARTN = A.cPARTN "
                                  "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = A.CODPROD "
                                  "WHERE A.SIT_REG = 'E' AND P.CODPROD = ? ORDER BY A.cPNCLIENTE"),
                   {codprod});
}

}  // namespace vel::products
