#include "sped/generator/data/named_codes.h"

#include <QHash>
#include <algorithm>

#include "sped/generator/data/block_writers.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staged_cells.h"

namespace vel::sped {

namespace {

// The register a field refers to, by its name in the published layout.
std::optional<CodeKind> kindOf(const QString& field) {
    if (field == QLatin1String("COD_PART") || field.startsWith(QLatin1String("COD_PART_")))
        return CodeKind::Participant;
    if (field == QLatin1String("UNID")) return CodeKind::Unit;
    if (field == QLatin1String("COD_ITEM") || field == QLatin1String("COD_ITEM_ORI") ||
        field == QLatin1String("COD_ITEM_DEST") || field == QLatin1String("COD_ITEM_DES") ||
        field == QLatin1String("COD_ITEM_ATOMICO") || field == QLatin1String("COD_INS_SUBST"))
        return CodeKind::Item;
    if (field == QLatin1String("COD_NAT")) return CodeKind::Nature;
    if (field == QLatin1String("COD_INF")) return CodeKind::Information;
    if (field == QLatin1String("COD_OBS")) return CodeKind::Observation;
    return std::nullopt;
}

bool carries(const std::optional<QString>& v) {
    return v && !v->trimmed().isEmpty();
}

}  // namespace

const std::vector<int>& printedFields(const EfdRecord& record, const GenerationInput& in) {
    return record.printed(layoutVersion(layoutCode(in.DT_FIN)));
}

std::vector<WrittenTable> writtenTables(const GenerationInput& in) {
    const int version = layoutVersion(layoutCode(in.DT_FIN));
    std::vector<WrittenTable> out;
    const EfdRecordTable& table = EfdRecordTable::instance();
    for (const EfdRecord& r : table.records())
        if (r.block == QLatin1Char('C') && !r.stagingTable.isEmpty() && r.inLayout(version))
            out.push_back({&r, r.stagingTable});
    for (const QChar block : EfdRecordTable::blockOrder()) {
        if (block == QLatin1Char('0') || block == QLatin1Char('C')) continue;
        for (const StagedRecord& s : stagedRecordsOf(block, in)) {
            const EfdRecord& r = table.record(s.code);
            if (r.inLayout(version) && !s.table.isEmpty()) out.push_back({&r, s.table});
        }
    }
    return out;
}

NamedCodes::NamedCodes(db::Connection& sped, const GenerationInput& in, const std::vector<CodeKind>& asked) {
    auto wanted = [&asked](CodeKind k) { return std::find(asked.begin(), asked.end(), k) != asked.end(); };
    // The units of the items written come with the items.
    const bool items = wanted(CodeKind::Item) || wanted(CodeKind::Unit);
    for (const CodeKind k : asked) named_[k];
    if (items) named_[CodeKind::Item];

    // The tables that may name a code asked for, each with its code columns and their kinds.
    struct Naming {
        const WrittenTable* table;
        QStringList columns;
        std::vector<CodeKind> kinds;
    };
    const std::vector<WrittenTable> tables = writtenTables(in);
    std::vector<Naming> naming;
    for (const WrittenTable& t : tables) {
        Naming n{&t, {}, {}};
        for (const int f : printedFields(*t.record, in)) {
            const QString& name = t.record->fields[static_cast<std::size_t>(f)].name;
            const std::optional<CodeKind> kind = kindOf(name);
            if (!kind || !named_.count(*kind)) continue;
            n.columns << stagedColumn(name);
            n.kinds.push_back(*kind);
        }
        if (!n.columns.isEmpty()) naming.push_back(std::move(n));
    }
    // Most of them hold no row in a period: which do is asked once, where a question for each
    // cost a round trip apiece on the text run's path.
    std::vector<bool> filled(naming.size(), false);
    if (!naming.empty()) {
        QStringList any;
        for (std::size_t i = 0; i < naming.size(); ++i)
            any << SqlText("SELECT {n} AS T FROM DUAL WHERE EXISTS (SELECT 1 FROM {table})")
                       .set({{"n", QString::number(i)},
                             {"table", db::quoteIdentifier(naming[i].table->table)}})
                       .text();
        const db::RecordSet rs = sped.query(any.join(QStringLiteral(" UNION ALL ")));
        for (int r = 0; r < rs.size(); ++r)
            filled[static_cast<std::size_t>(rs.integer(r, QStringLiteral("T")))] = true;
    }

    for (std::size_t i = 0; i < naming.size(); ++i) {
        if (!filled[i]) continue;
        const WrittenTable& t = *naming[i].table;
        const QStringList& columns = naming[i].columns;
        const std::vector<CodeKind>& kinds = naming[i].kinds;
        const QString list = columns.join(QStringLiteral(", "));
        const QString table = db::quoteIdentifier(t.table);
        // A table with a row for each document or item is read by its codes' index (ix_named_codes):
        // one look at each of its groups, not a pass over the period's rows, on the text run's path.
        // An item row of a document without items (no IDpRnf) names nothing: its group's greatest
        // IDpRnf is Null when no other row is in it.
        const bool itemRows = t.record->code == QLatin1String("C170");
        const db::RecordSet rs =
            sped.query(SqlText(itemRows ? "SELECT {columns}, MAX(IDpRnf) FROM {table} GROUP BY {columns}"
                                        : "SELECT DISTINCT {columns} FROM {table}")
                           .set({{"columns", list}, {"table", table}})
                           .text());
        const int n = static_cast<int>(kinds.size());
        for (int r = 0; r < rs.size(); ++r) {
            if (itemRows && !rs.field(r, n)) continue;
            for (int c = 0; c < n; ++c)
                if (const auto& v = rs.field(r, c); carries(v))
                    named_[kinds[static_cast<std::size_t>(c)]].add(v);
        }
    }
    if (!items) return;

    // Block 0's own references: an item written names its components (0210, for the item types
    // that carry them), its stock unit and the units of its conversions (0220).
    const db::RecordSet products = sped.query(
        QStringLiteral("SELECT COD_ITEM, CODPROD, TIPO_ITEM, UNID_INV FROM sped_fiscal_bloco0_0200"));
    const db::RecordSet components = sped.query(QStringLiteral(
        "SELECT CODPROD, COD_ITEM_COMP FROM sped_fiscal_bloco0_0210 WHERE COD_ITEM_COMP IS NOT NULL"));
    QHash<QString, QStringList> componentsOf;
    for (int r = 0; r < components.size(); ++r)
        componentsOf[comparableKey(components.text(r, 0))] << components.text(r, 1);
    StagedKeys& named = named_[CodeKind::Item];
    StagedKeys expanded;  // the products whose components are named
    for (bool more = true; more;) {
        more = false;
        for (int r = 0; r < products.size(); ++r) {
            const std::optional<QString>& code = products.field(r, QStringLiteral("COD_ITEM"));
            const QString type = products.text(r, QStringLiteral("TIPO_ITEM"));
            if (!carries(code) || !named.contains(code) ||
                (type != QLatin1String("01") && type != QLatin1String("10")))
                continue;
            const std::optional<QString>& product = products.field(r, QStringLiteral("CODPROD"));
            if (!product || !expanded.addIfNew(product)) continue;
            for (const QString& c : componentsOf.value(comparableKey(*product)))
                if (!named.contains(c)) {
                    named.add(c);
                    more = true;
                }
        }
    }
    if (!wanted(CodeKind::Unit)) return;
    StagedKeys& units = named_[CodeKind::Unit];
    StagedKeys written;  // the products of the items written
    for (int r = 0; r < products.size(); ++r) {
        const std::optional<QString>& code = products.field(r, QStringLiteral("COD_ITEM"));
        if (!carries(code) || !named.contains(code)) continue;
        written.add(products.field(r, QStringLiteral("CODPROD")));
        if (const auto& unit = products.field(r, QStringLiteral("UNID_INV")); carries(unit)) units.add(unit);
    }
    const db::RecordSet conversions = sped.query(
        QStringLiteral("SELECT CODPROD, UNID_CONV FROM sped_fiscal_bloco0_0220 WHERE UNID_CONV IS NOT NULL"));
    for (int r = 0; r < conversions.size(); ++r)
        if (written.contains(conversions.field(r, 0)) && carries(conversions.field(r, 1)))
            units.add(conversions.field(r, 1));
}

bool NamedCodes::names(CodeKind kind, const std::optional<QString>& code) const {
    const auto it = named_.find(kind);
    return it != named_.end() && it->second.contains(code);
}

}  // namespace vel::sped
