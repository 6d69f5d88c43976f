#include "sped/generator/data/block_k_staging.h"

#include <QRegularExpression>
#include <QSet>
#include <array>
#include <stdexcept>

#include "common/checks.h"
#include "common/decimal.h"
#include "common/table_columns.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

const QString kNoItem = QStringLiteral("\x01");

QString itemKey(const StockCount::Field& item) {
    return item ? comparableKey(*item) : kNoItem;
}

bool sameKey(const StockCount::Field& a, const StockCount::Field& b) {
    return a && b && comparableKey(*a) == comparableKey(*b);
}

const QString kRepairSource = QStringLiteral("fiscal_lfrelestqserv");
const QString kPackagingSource = QStringLiteral("fiscal_lfrelestqembalagem");
const QStringList kStockColumns{"REG", "ID_PAI", "DT_EST", "COD_ITEM", "QTD", "IND_EST", "COD_PART"};
const QStringList kCopiedStockColumns = kStockColumns + QStringList{"SIT_REG"};

QString stockInsert(const QString& table, const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns) quoted << db::quoteIdentifier(c);
    return SqlText("INSERT INTO {table} ({columns}) ")
        .set({{"table", db::quoteIdentifier(table)}, {"columns", quoted.join(',')}})
        .text();
}

// The live lines of a stock relation source (repair or packaging), each with its entry documents,
// their participant and its product's item code and indicator; the business tables named with
// `prefix` (businessPrefix()).
QString relationLines(const QString& source, const QString& prefix) {
    return SqlText(
               "FROM {b}{source} L LEFT JOIN {b}fiscal_arqlf_arqentrada E ON E.RMR = L.RMR "
               "LEFT JOIN {b}FISCAL_ARQLF F ON F.NR_FISCAL = E.NR_FISCAL "
               "LEFT JOIN {b}SIS_PRODUTO P ON P.CODPROD = L.CODPROD WHERE L.SIT_REG = 'E'")
        .set({{"b", prefix}, {"source", db::quoteIdentifier(source)}})
        .text();
}

// The units of the three sources as the server reads them (business tables named with `prefix`), in
// the order the count takes them: K the source (0 sales, 1 repair, 2 packaging), N the unit's place
// in it (IDestq, IDrelestq), its ITEM, IND and PART; a line once, with the participant of its first
// entry document.
struct StockSource {
    const char* procedure;
    QString units;
};
std::array<StockSource, 3> stockSources(const QString& prefix) {
    const auto relation = [&prefix](int kind, const QString& source) {
        return SqlText(
                   "SELECT K, N, ITEM, IND, PART FROM (SELECT {kind} AS K, L.IDrelestq AS N, P.CODIGO AS "
                   "ITEM, "
                   "P.cPosse AS IND, F.cPART AS PART, ROW_NUMBER() OVER (PARTITION BY L.IDrelestq ORDER BY "
                   "E.NR_FISCAL) AS R {lines}) X WHERE R = 1")
            .set("kind", kind)
            .set("lines", relationLines(source, prefix))
            .text();
    };
    return {{{"ESCRITURAR_ESTOQUE_VDA",
              SqlText("SELECT 0 AS K, V.IDestq AS N, V.CODIGO AS ITEM, V.cPosse AS IND, NULL AS PART "
                      "FROM {b}sped_estoque_VDA V")
                  .set("b", prefix)
                  .text()},
             {"ESCRITURAR_ESTOQUE_REPARO", relation(1, kRepairSource)},
             {"ESCRITURAR_ESTOQUE_EMBALAGEM", relation(2, kPackagingSource)}}};
}

// The server's side of StockCount over `units` (the sources' units, one after the other), one row
// per staged row in the count's order, its two parameters ID_PAI and DT_EST. Each unit takes a place
// SEQ and joins the row of the first earlier unit it matches, else starts its own: a sales unit the
// item's first sales unit; another unit the item's first sales unit when it has no participant and
// its indicator (if any) is that unit's, else the first unit of the lines whose item, and
// participant and indicator where it has them, are its own. (A line that joined a row matches only
// what that row matches, so the first matching line always started its row.)
QString stockCountSelect(const QString& units) {
    const auto first = [](const char* by) {
        return SqlText("FIRST_VALUE(SEQ) OVER (PARTITION BY K = 0, ITEM{by} ORDER BY SEQ)")
            .set("by", QLatin1String(by))
            .text();
    };
    return SqlText(
               "SELECT 'K200', ?, ?, MAX(IF(SEQ = A, ITEM, NULL)), COUNT(*), MAX(IF(SEQ = A, IND, NULL)), "
               "MAX(IF(SEQ = A, PART, NULL)) FROM (SELECT SEQ, ITEM, IND, PART, CASE WHEN K = 0 THEN S_SEQ "
               "WHEN S_K = 0 AND PART IS NULL AND (IND IS NULL OR IND = S_IND) THEN S_SEQ WHEN PART IS NULL "
               "THEN IF(IND IS NULL, F_ITEM, F_IND) ELSE IF(IND IS NULL, F_PART, F_BOTH) END AS A FROM "
               "(SELECT SEQ, K, ITEM, IND, PART, "
               "FIRST_VALUE(K) OVER (PARTITION BY ITEM ORDER BY SEQ) AS S_K, "
               "FIRST_VALUE(SEQ) OVER (PARTITION BY ITEM ORDER BY SEQ) AS S_SEQ, "
               "FIRST_VALUE(IND) OVER (PARTITION BY ITEM ORDER BY SEQ) AS S_IND, "
               "{item} AS F_ITEM, {ind} AS F_IND, {part} AS F_PART, {both} AS F_BOTH "
               "FROM (SELECT U.*, ROW_NUMBER() OVER (ORDER BY K, N) AS SEQ FROM ({units}) U) Q) W) Z "
               "GROUP BY A ORDER BY A")
        .set({{"units", units},
              {"item", first("")},
              {"ind", first(", IND")},
              {"part", first(", PART")},
              {"both", first(", PART, IND")}})
        .text();
}

// A stock relation source (repair or packaging) with the participant of its first entry document
// and its product's item code and indicator.
void countRelation(db::Connection& veldrano, const QString& source, StockCount& count) {
    const db::RecordSet src = veldrano.query(
        QStringLiteral("SELECT L.IDrelestq, F.cPART, P.CODIGO, P.cPosse ") +
        relationLines(source, QString()) + QStringLiteral(" ORDER BY L.IDrelestq, E.NR_FISCAL"));
    std::optional<QString> previous;
    for (int r = 0; r < src.size(); ++r) {
        const std::optional<QString>& line = src.field(r, 0);
        if (line == previous) continue;  // a further entry document of the same line
        previous = line;
        count.addUnit(src.field(r, 2), src.field(r, 3), src.field(r, 1));
    }
}

}  // namespace

StockCount::Row* StockCount::find(const Field& item, const std::function<bool(const Row&)>& matches) {
    const auto it = byItem_.find(itemKey(item));
    if (it == byItem_.end()) return nullptr;
    for (std::size_t i : it->second)
        if (matches(rows_[i])) return &rows_[i];
    return nullptr;
}

void StockCount::create(const Field& item, const Field& indicator, const Field& participant) {
    byItem_[itemKey(item)].push_back(rows_.size());
    rows_.push_back({item, indicator, participant, 1});
}

void StockCount::addSalesUnit(const Field& item, const Field& indicator) {
    if (Row* row = find(item, [](const Row&) { return true; }))
        ++row->units;
    else
        create(item, indicator, std::nullopt);
}

void StockCount::addUnit(const Field& item, const Field& indicator, const Field& participant) {
    Row* row = find(item, [&](const Row& r) {
        return (!participant || sameKey(participant, r.participant)) &&
               (!indicator || sameKey(indicator, r.indicator));
    });
    if (row)
        ++row->units;
    else
        create(item, indicator, participant);
}

void GRAVAR_SPED_FISCAL_BLOCOK001(db::Connection&, db::Connection& sped, const GenerationInput&) {
    StagedRows rows(QStringLiteral("sped_fiscal_blocok_k001"), {"REG", "IND_MOV"});
    rows.add({"K001", "1"});
    db::Transaction tx(sped);
    sped.execute(QStringLiteral("DELETE FROM sped_fiscal_blocok_k001"));
    rows.insertInto(sped);
    tx.commit();
}

void GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO(db::Connection&, db::Connection& sped, const GenerationInput& in) {
    StagedRows rows(QStringLiteral("sped_fiscal_blocok_k100"), {"REG", "DT_INI", "DT_FIN", "ID_REG"});
    const auto date = [](const QDate& d) { return d.isValid() ? db::Param(FORMATAR_DATA(d)) : db::Param(); };
    rows.add({"K100", date(in.DT_INI), date(in.DT_FIN), kStockPeriodKey});
    db::Transaction tx(sped);
    rows.insertInto(sped);
    tx.commit();
}

void ESCRITURAR_ESTOQUE_VDA(db::Connection& veldrano, StockCount& count) {
    const db::RecordSet src =
        veldrano.query(QStringLiteral("SELECT CODIGO, cPosse FROM sped_estoque_VDA ORDER BY IDestq"));
    for (int r = 0; r < src.size(); ++r) count.addSalesUnit(src.field(r, 0), src.field(r, 1));
}

void ESCRITURAR_ESTOQUE_REPARO(db::Connection& veldrano, StockCount& count) {
    countRelation(veldrano, kRepairSource, count);
}

void ESCRITURAR_ESTOQUE_EMBALAGEM(db::Connection& veldrano, StockCount& count) {
    countRelation(veldrano, kPackagingSource, count);
}

void GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE(db::Connection& veldrano, db::Connection& sped,
                                          const GenerationInput& in) {
    const db::Param end = in.DT_FIN.isValid() ? db::Param(toSqlDate(in.DT_FIN)) : db::Param();
    // On one server the count is one statement there. Each source's read is first checked under its
    // own procedure by a statement that returns no row, so a source the server cannot read fails
    // where it does on two servers.
    if (const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped)) {
        QStringList units;
        for (const StockSource& source : stockSources(businessPrefix(business))) {
            callProcedure(in, source.procedure,
                          [&] { sped.query(source.units + QStringLiteral(" LIMIT 0")); });
            units << source.units;
        }
        stageOnServer(sped,
                      stockInsert(kStockTable, kStockColumns) +
                          stockCountSelect(units.join(QStringLiteral(" UNION ALL "))),
                      {kStockPeriodKey, end}, kStockTable);
        return;
    }
    StockCount count;
    callProcedure(in, "ESCRITURAR_ESTOQUE_VDA", [&] { ESCRITURAR_ESTOQUE_VDA(veldrano, count); });
    callProcedure(in, "ESCRITURAR_ESTOQUE_REPARO", [&] { ESCRITURAR_ESTOQUE_REPARO(veldrano, count); });
    callProcedure(in, "ESCRITURAR_ESTOQUE_EMBALAGEM", [&] { ESCRITURAR_ESTOQUE_EMBALAGEM(veldrano, count); });
    StagedRows rows(kStockTable, kStockColumns);
    for (const StockCount::Row& r : count.rows())
        rows.add({"K200", kStockPeriodKey, end, r.item, r.units, r.indicator, r.participant});
    db::Transaction tx(sped);
    sped.execute(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(kStockTable));
    rows.insertInto(sped);
    tx.commit();
}

QString k200ItemTypes() {
    return QStringLiteral("('00', '01', '02', '03', '04', '05', '06', '10')");
}

QStringList stockTableColumns(bool withDate) {
    QStringList c{QStringLiteral("COD_ITEM"), QStringLiteral("QTD"), QStringLiteral("IND_EST"),
                  QStringLiteral("COD_PART"), QStringLiteral("SIT_REG")};
    if (withDate) c.prepend(QStringLiteral("DT_EST"));
    return c;
}

QString stockTableDtEst(db::Connection& veldrano, const QString& table) {
    QString bare = table;
    if (bare.startsWith(QLatin1Char('`')) && bare.endsWith(QLatin1Char('`')))
        bare = bare.mid(1, bare.size() - 2);
    const db::RecordSet rs = veldrano.query(
        QStringLiteral("SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                       "AND LOWER(TABLE_NAME) = LOWER(?) AND COLUMN_NAME = 'DT_EST' LIMIT 1"),
        {bare});
    const QString type = rs.empty() ? QString() : rs.text(0, QStringLiteral("DATA_TYPE")).toLower();
    if (type == QLatin1String("date") || type == QLatin1String("datetime") ||
        type == QLatin1String("timestamp"))
        return QStringLiteral("DATE_FORMAT(DT_EST, '%d%m%Y')");
    return QStringLiteral("NULLIF(REGEXP_REPLACE(DT_EST, '[^0-9]', ''), '')");
}

QString stockDate(const std::optional<QString>& digits) {
    if (!digits) return QStringLiteral("SEM DATA");
    return QStringLiteral("DE ") + (digits->size() == 8 ? FORMATAR_DATA_BARRAS(*digits) : *digits);
}

QString quantityText(const std::optional<QString>& field) {
    const std::optional<Decimal> q = Decimal::fromField(field);
    return q ? q->toBrazilianPlain() : QStringLiteral("SEM QUANTIDADE");
}

namespace {

// What the copy of `table` (whose rows read their date as `dtEst`) does not take as the table holds
// it: each key of date, item, holder and participant whose rows are left out (another date than
// the period's end `end`, no item code) or added up into one line, with its item, date and
// quantities. One statement; the server groups and counts.
void noteStockShrink(db::Connection& veldrano, const QString& table, const QString& dtEst,
                     const db::Param& end, const QDate& periodEnd, QStringList& notes) {
    const db::RecordSet rs = veldrano.query(
        SqlText(
            "SELECT K, D, MIN(COD_ITEM) AS ITEM, COUNT(*) AS N, SUM(QTD) AS Q, "
            "GROUP_CONCAT(COALESCE(QTD, '') ORDER BY QTD DESC SEPARATOR ';') AS QS, "
            "CASE WHEN K IS NULL THEN 1 WHEN D IS NULL OR D <> ? THEN 2 ELSE 3 END AS KIND, "
            "COUNT(*) OVER () AS CASES FROM (SELECT {date} AS D, COD_ITEM, NULLIF(TRIM(COD_ITEM), '') AS K, "
            "QTD, NULLIF(TRIM(IND_EST), '') AS I, NULLIF(TRIM(COD_PART), '') AS P FROM {table} WHERE SIT_REG "
            "= "
            "'E') S GROUP BY D, K, I, P HAVING K IS NULL OR D IS NULL OR D <> ? OR COUNT(*) > 1 "
            "ORDER BY KIND, STR_TO_DATE(D, '%d%m%Y'), ITEM, I, P LIMIT {most}")
            .set({{"date", dtEst}, {"table", table}})
            .set("most", kListedStockCases)
            .text(),
        {end, end});
    const QString last = FORMATAR_DATA(periodEnd);
    for (int r = 0; r < rs.size(); ++r) {
        const qint64 n = rs.integer(r, QStringLiteral("N"));
        const QString date = stockDate(rs.field(r, QStringLiteral("D")));
        QStringList each;
        for (const QString& q : rs.text(r, QStringLiteral("QS")).split(QLatin1Char(';')))
            each << quantityText(q.isEmpty() ? std::nullopt : std::optional<QString>(q));
        const QString quantities = n == 1 ? QStringLiteral("QUANTIDADE ") + each.front()
                                          : QStringLiteral("QUANTIDADES ") + each.join(QStringLiteral("; "));
        const QString item = rs.text(r, QStringLiteral("ITEM"));
        switch (rs.integer(r, QStringLiteral("KIND"))) {
            case 1:
                notes << (n == 1
                              ? QStringLiteral("K200: UMA LINHA SEM CÓDIGO DE ITEM %1 (%2) FICOU FORA: O "
                                               "REGISTRO K200 EXIGE O CÓDIGO DO ITEM")
                                    .arg(date, quantities)
                              : QStringLiteral("K200: %1 LINHAS SEM CÓDIGO DE ITEM %2 (%3) FICARAM FORA: O "
                                               "REGISTRO K200 EXIGE O CÓDIGO DO ITEM")
                                    .arg(QString::number(n), date, quantities));
                break;
            case 2:
                notes << QStringLiteral(
                             "K200: O ITEM %1 %2 (%3) FICOU FORA: O ARQUIVO LEVA SÓ O ESTOQUE DE %4")
                             .arg(item, date, quantities, last);
                break;
            default:
                notes << QStringLiteral(
                             "K200: O ITEM %1 %2 TEM %3 LINHAS NA TABELA (%4): O ARQUIVO LEVA UMA SÓ, COM A "
                             "SOMA %5")
                             .arg(item, date, QString::number(n), quantities,
                                  quantityText(rs.field(r, QStringLiteral("Q"))));
        }
    }
    const qint64 cases = rs.empty() ? 0 : rs.integer(0, QStringLiteral("CASES"));
    if (cases > rs.size())
        notes
            << QStringLiteral("K200: E MAIS %1 CASOS COMO ESTES NA TABELA DO ESTOQUE").arg(cases - rs.size());
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(db::Connection& veldrano, db::Connection& sped,
                                         const GenerationInput& in, QStringList* notes) {
    // Only a name as the list check quoted it reaches the statement.
    static const QRegularExpression listedName(QStringLiteral("^`[A-Za-z0-9_]+`$"));
    if (!listedName.match(in.stockTable).hasMatch())
        throw std::invalid_argument("the bookkept-stock table is not a listed name");
    if (const Check lacking = checkTableColumns(veldrano, in.stockTable, stockTableColumns(true)))
        throw db::DbError(lacking->message.toStdString());
    // The table may keep the stock of other dates: only the rows of the period's end belong to its
    // K200, which has one row per date, item, holder and participant, and names its item. Rows of
    // one such key are parts of one stock (another place or lot of it) and are added up; a lone row
    // keeps its quantity as the table holds it. A holder or participant left blank is one with none.
    // The table names no order of its own: the rows go in the order of their key. What is left out
    // or added up, the closing message lists.
    const QString dtEst = stockTableDtEst(veldrano, in.stockTable);
    const SqlText copied =
        SqlText(
            "SELECT 'K200', ?, S.D, MIN(S.COD_ITEM), IF(COUNT(*) = 1, MIN(S.QTD), SUM(S.QTD)), S.I, S.P, 'E' "
            "FROM (SELECT {date} AS D, COD_ITEM, QTD, NULLIF(TRIM(IND_EST), '') AS I, NULLIF(TRIM(COD_PART), "
            "'') AS P FROM {b}{table} WHERE SIT_REG = 'E' AND TRIM(COD_ITEM) <> '') S WHERE S.D = ? "
            "GROUP BY S.D, S.COD_ITEM, S.I, S.P ORDER BY MIN(S.COD_ITEM), S.I, S.P")
            .set("date", dtEst);
    const db::Param end =
        in.DT_FIN.isValid() ? db::Param(in.DT_FIN.toString(QStringLiteral("ddMMyyyy"))) : db::Param();
    if (notes) noteStockShrink(veldrano, in.stockTable, dtEst, end, in.DT_FIN, *notes);
    if (const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped)) {
        stageOnServer(
            sped,
            stockInsert(kCopiedStockTable, kCopiedStockColumns) +
                SqlText(copied).set({{"b", businessPrefix(business)}, {"table", in.stockTable}}).text(),
            {kStockPeriodKey, end}, kCopiedStockTable);
        return;
    }
    const db::RecordSet src = veldrano.query(
        SqlText(copied).set({{"b", QString()}, {"table", in.stockTable}}).text(), {kStockPeriodKey, end});
    StagedRows rows(kCopiedStockTable, kCopiedStockColumns);
    for (int r = 0; r < src.size(); ++r) {
        db::Params row;
        for (int c = 0; c < src.columns().size(); ++c) row.push_back(src.field(r, c));
        rows.add(row);
    }
    db::Transaction tx(sped);
    sped.execute(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(kCopiedStockTable));
    rows.insertInto(sped);
    tx.commit();
}

void GERAR_BLOCOK(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in) {
    GERAR_BLOCOK(veldrano, sped, in, GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE);
}

void GERAR_BLOCOK(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                  const StockStrategy& stock) {
    GRAVAR_SPED_FISCAL_BLOCOK001(veldrano, sped, in);
    GRAVAR_SPED_FISCAL_BLOCOK100_PERIODO(veldrano, sped, in);
    stock(veldrano, sped, in);
}

}  // namespace vel::sped
