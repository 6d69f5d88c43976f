/*
 * Parses the pipe-separated record data compiled into the program and answers from the result. R
 * lines open a record, F and S lines add to the record last opened, and T lines are set aside
 * until all records exist. The constructor then derives each record's printed field lists per
 * layout and the ordered list of staging tables. instance() shares one table built on first use.
 * The free functions turn layout codes into version numbers, period dates into layout codes and
 * fields into staging column types.
 */
#include "sped/generator/data/efd_records.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "sped/generator/data/sql_text.h"

namespace vel::sped {

namespace {

// One table in four files (each a raw string, joined here in the file's order).
const char* const kRecordData =
#include "sped/generator/data/efd_records_data.inc"
#include "sped/generator/data/efd_records_data_2.inc"
#include "sped/generator/data/efd_records_data_3.inc"
#include "sped/generator/data/efd_records_data_4.inc"
    ;

// The layout code by the year of the period's end date: the first year the program's layout
// describes has the first code, and each later year one more, with no last year.
constexpr int kFirstLayoutYear = 2015;
constexpr int kFirstLayoutCode = 9;

// The versions column of a field line: empty for every layout; "P" for the program's own lists
// only; a version ("017") for the published layouts from that one on only; "P+019" for both.
void layoutsOf(const QString& text, EfdField& f) {
    if (text.isEmpty()) return;
    const QStringList parts = text.split(QLatin1Char('+'));
    // Once the column is not empty, both memberships are set from it: "017" gives no own lists and
    // 17, "P" gives own lists and 0 (no published layout), "P+019" gives own lists and 19.
    f.inOwnLists = parts.contains(QStringLiteral("P"));
    f.publishedSince = 0;
    for (const QString& part : parts)
        if (part != QLatin1String("P")) {
            bool ok = false;
            f.publishedSince = part.toInt(&ok);
            // An empty part, as in "P+", also fails the conversion and is rejected here.
            if (!ok || f.publishedSince < EfdField::kFirstPublishedLayout)
                throw std::logic_error("record table: bad layout versions " + text.toStdString());
        }
}

FieldType fieldType(const QString& t) {
    if (t == QLatin1String("N")) return FieldType::Number;
    if (t == QLatin1String("D")) return FieldType::Date;
    if (t == QLatin1String("C")) return FieldType::Text;
    throw std::logic_error("record table: unknown field type " + t.toStdString());
}

}  // namespace

EfdRecordTable::EfdRecordTable() {
    struct PendingTable {
        QString name, record;
        bool kept;
        // With 3 here, the table is listed after the third record's own table and before the
        // fourth's.
        std::size_t position;  // the record count when the line was read
    };
    std::vector<PendingTable> extra;
    const QStringList lines = QString::fromUtf8(kRecordData).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        // Empty columns are kept by the split, so a column's position holds even when those before
        // it are blank.
        const QStringList p = line.split(QLatin1Char('|'));
        const QString kind = p.value(0);
        if (kind == QLatin1String("R") && p.size() >= 7) {
            EfdRecord r;
            r.code = p[1];
            r.block = p[2].at(0);
            r.level = p[3].toInt();
            r.parent = p[4] == QLatin1String("-") ? QString() : p[4];
            r.stagingTable = p[5] == QLatin1String("-") ? QString() : p[5];
            r.keptAcrossRuns = p[6] == QLatin1String("keep");
            // The eighth column is optional: value() yields an empty string when it is absent,
            // which converts to 0.
            r.since = p.value(7).toInt();
            records_.push_back(std::move(r));
        } else if (kind == QLatin1String("F") && p.size() >= 6 && !records_.empty()) {
            EfdField f;
            f.name = p[1];
            f.type = fieldType(p[2]);
            f.size = p[3].toInt();
            f.fixed = p[4] == QLatin1String("1");
            // A dash becomes -1, which differs from 0: stagingSqlType() makes a number with 0
            // decimals a DECIMAL but one with -1 a VARCHAR.
            f.decimals = p[5] == QLatin1String("-") ? -1 : p[5].toInt();
            layoutsOf(p.value(6), f);
            f.neutral = p.value(7);
            // The name is copied before the field is moved into the record, since the move may
            // leave it empty.
            records_.back().stagingColumns << f.name;
            records_.back().fields.push_back(std::move(f));
        } else if (kind == QLatin1String("S") && p.size() >= 3 && !records_.empty()) {
            records_.back().stagingOnly.push_back({p[1], p[2]});
            records_.back().stagingColumns << p[1];
        } else if (kind == QLatin1String("T") && p.size() >= 4) {
            // The record is kept by code and looked up later, so a T line may name a record that
            // comes further down.
            extra.push_back({p[1], p[2], p[3] == QLatin1String("keep"), records_.size()});
        } else {
            // An F or S line ahead of the first R line ends up here too, as does a known kind with
            // too few columns.
            throw std::logic_error("record table: malformed line " + line.toStdString());
        }
    }
    for (EfdRecord& r : records_) {
        for (std::size_t i = 0; i < r.fields.size(); ++i)
            if (r.fields[i].name == QLatin1String("COD_SIT")) r.situationField = static_cast<int>(i);
        for (std::size_t slot = 0; slot < r.byLayout.size(); ++slot) {
            // Slot 0 is the program's own list, slot 1 the first published layout, slot 2 the next
            // one; printed() relies on this same mapping.
            const int version = slot == 0 ? 0 : EfdField::kFirstPublishedLayout + int(slot) - 1;
            for (std::size_t i = 0; i < r.fields.size(); ++i) {
                const EfdField& f = r.fields[i];
                const bool printed =
                    version == 0 ? f.inOwnLists : f.publishedSince > 0 && f.publishedSince <= version;
                // Indexes are added in ascending order, so each layout prints its fields in the
                // record's order.
                if (printed) r.byLayout[slot].push_back(int(i));
            }
        }
    }
    // Tables in the order of the data: a T line stands where it was written.
    std::size_t nextExtra = 0;
    // The loop runs one past the last record so that T lines after it are still listed. The
    // pointers stored here stay valid because records_ no longer grows; taking them while parsing
    // would leave them dangling after a reallocation.
    for (std::size_t i = 0; i <= records_.size(); ++i) {
        while (nextExtra < extra.size() && extra[nextExtra].position == i) {
            const PendingTable& t = extra[nextExtra++];
            tables_.push_back({t.name, &record(t.record), t.kept});
        }
        if (i < records_.size() && !records_[i].stagingTable.isEmpty())
            tables_.push_back({records_[i].stagingTable, &records_[i], records_[i].keptAcrossRuns});
    }
}

const EfdRecordTable& EfdRecordTable::instance() {
    // Initialization of a local static is thread-safe. If the constructor throws, the next call
    // tries again.
    static const EfdRecordTable table;
    return table;
}

const EfdRecord* EfdRecordTable::find(const QString& code) const {
    for (const EfdRecord& r : records_)
        if (r.code == code) return &r;
    return nullptr;
}

const EfdRecord& EfdRecordTable::record(const QString& code) const {
    if (const EfdRecord* r = find(code)) return *r;
    throw std::out_of_range("no record " + code.toStdString() + " in the record table");
}

const std::vector<int>& EfdRecord::printed(int version) const {
    // Version 0, which layoutVersion() returns for an unreadable code, also selects the own list.
    if (version < EfdField::kFirstPublishedLayout) return byLayout[0];
    // A version beyond the last published layout uses the last one's fields, which keeps the index
    // inside byLayout.
    const int last = std::min(version, EfdField::kLastPublishedLayout);
    return byLayout[static_cast<std::size_t>(last - EfdField::kFirstPublishedLayout + 1)];
}

int layoutVersion(const QString& codVer) {
    bool ok = false;
    // The conversion is decimal, so "020" is 20 despite its leading zero.
    const int v = codVer.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString stagingSqlType(const EfdField& field) {
    switch (field.type) {
        case FieldType::Number:
            // At least six decimals are staged: a field with 2 gets DECIMAL(24,6), one with 8 gets
            // DECIMAL(24,8).
            if (field.decimals >= 0)
                return SqlText("DECIMAL(24,{places})").set("places", std::max(6, field.decimals)).text();
            return QStringLiteral("VARCHAR(60)");
        case FieldType::Date:
            return QStringLiteral("VARCHAR(20)");
        case FieldType::Text:
            break;
    }
    if (field.size == 0) return QStringLiteral("TEXT");
    // Short texts get room beyond their declared size: size 6 gives VARCHAR(60), size 255 gives
    // VARCHAR(255).
    return SqlText("VARCHAR({length})").set("length", std::max(60, field.size)).text();
}

bool layoutDescribes(const QDate& periodEnd) {
    return periodEnd.isValid() && periodEnd.year() >= kFirstLayoutYear;
}

QString layoutCode(const QDate& periodEnd) {
    // Without this check a 2014 date would yield a plausible "008".
    if (!layoutDescribes(periodEnd))
        throw std::out_of_range("the layout describes no period ending on " +
                                periodEnd.toString(Qt::ISODate).toStdString());
    // Only the year counts: a period ending in 2026 gives 9 + 2026 - 2015 = 20, padded to "020".
    return QStringLiteral("%1").arg(kFirstLayoutCode + periodEnd.year() - kFirstLayoutYear, 3, 10,
                                    QLatin1Char('0'));
}

}  // namespace vel::sped
