#include "sped/generator/data/block_k_staging.h"

#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

#include "common/checks.h"
#include "common/table_columns.h"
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

// A stock relation source (repair or packaging) with the participant of its first entry document
// and its product's item code and indicator.
void countRelation(db::Connection& veldrano, const QString& source, StockCount& count) {
    const db::RecordSet src =
        veldrano.query(QStringLiteral("SELECT L.IDrelestq, F.cPART, P.CODIGO, P.cPosse FROM %1 L "
                                      "LEFT JOIN fiscal_arqlf_arqentrada E ON E.RMR = L.RMR "
                                      "LEFT JOIN FISCAL_ARQLF F ON F.NR_FISCAL = E.NR_FISCAL "
                                      "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = L.CODPROD "
                                      "WHERE L.SIT_REG = 'E' ORDER BY L.IDrelestq, E.NR_FISCAL")
                           .arg(db::quoteIdentifier(source)));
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
    countRelation(veldrano, QStringLiteral("fiscal_lfrelestqserv"), count);
}

void ESCRITURAR_ESTOQUE_EMBALAGEM(db::Connection& veldrano, StockCount& count) {
    countRelation(veldrano, QStringLiteral("fiscal_lfrelestqembalagem"), count);
}

void GRAVAR_SPED_FISCAL_BLOCOK200_ESTOQUE(db::Connection& veldrano, db::Connection& sped,
                                          const GenerationInput& in) {
    StockCount count;
    callProcedure(in, "ESCRITURAR_ESTOQUE_VDA", [&] { ESCRITURAR_ESTOQUE_VDA(veldrano, count); });
    callProcedure(in, "ESCRITURAR_ESTOQUE_REPARO", [&] { ESCRITURAR_ESTOQUE_REPARO(veldrano, count); });
    callProcedure(in, "ESCRITURAR_ESTOQUE_EMBALAGEM", [&] { ESCRITURAR_ESTOQUE_EMBALAGEM(veldrano, count); });
    StagedRows rows(kStockTable, {"REG", "ID_PAI", "DT_EST", "COD_ITEM", "QTD", "IND_EST", "COD_PART"});
    const db::Param end = in.DT_FIN.isValid() ? db::Param(toSqlDate(in.DT_FIN)) : db::Param();
    for (const StockCount::Row& r : count.rows())
        rows.add({"K200", kStockPeriodKey, end, r.item, r.units, r.indicator, r.participant});
    db::Transaction tx(sped);
    sped.execute(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(kStockTable));
    rows.insertInto(sped);
    tx.commit();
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

void GRAVAR_SPED_FISCAL_BLOCOK200_TABELA(db::Connection& veldrano, db::Connection& sped,
                                         const GenerationInput& in) {
    // Only a name as the list check quoted it reaches the statement.
    static const QRegularExpression listedName(QStringLiteral("^`[A-Za-z0-9_]+`$"));
    if (!listedName.match(in.stockTable).hasMatch())
        throw std::invalid_argument("the bookkept-stock table is not a listed name");
    if (const Check lacking = checkTableColumns(veldrano, in.stockTable, stockTableColumns(true)))
        throw db::DbError(lacking->message.toStdString());
    const db::RecordSet src =
        veldrano.query(QStringLiteral("SELECT ") + stockTableDtEst(veldrano, in.stockTable) +
                       QStringLiteral(", COD_ITEM, QTD, IND_EST, COD_PART FROM ") + in.stockTable +
                       QStringLiteral(" WHERE SIT_REG = 'E'"));
    StagedRows rows(kStockTable, {"REG", "ID_PAI", "DT_EST", "COD_ITEM", "QTD", "IND_EST", "COD_PART"});
    const auto field = [&src](int r, int c) {
        return src.isNull(r, c) ? db::Param() : db::Param(src.text(r, c));
    };
    for (int r = 0; r < src.size(); ++r)
        rows.add({"K200", kStockPeriodKey, field(r, 0), field(r, 1), field(r, 2), field(r, 3), field(r, 4)});
    db::Transaction tx(sped);
    sped.execute(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(kStockTable));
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
