#include "sped/generator/data/block0_writer.h"

#include <map>

#include "common/checks.h"
#include "rules/identity_rules.h"
#include "sped/generator/data/named_codes.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staged_cells.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

using Field = std::optional<QString>;

Field label(const QString& text) {
    return text.isEmpty() ? Field() : Field(text);
}

// A CPF or CNPJ: its punctuation and blanks removed, and an alphanumeric CNPJ's letters in capitals,
// as the identities' check reads it.
Field federal(const QString& text) {
    return text.isEmpty() ? Field() : Field(identity::federalDigits(text));
}

Field registration(const QString& text) {
    return text.isEmpty() ? Field() : Field(identity::registrationDigits(text));
}

Field date(const QDate& d) {
    return d.isValid() ? Field(d.toString(QStringLiteral("ddMMyyyy"))) : Field();
}

// Rows read per range: the tables of this block are read a range at a time, so what is held
// stays the same whatever their size.
constexpr int kRowsPerRange = 5000;

int columnOf(const StagedCells& rows, const QString& name) {
    const int c = rows.columnIndex(name);
    if (c < 0) throw db::DbError(("no column named " + name).toStdString());
    return c;
}

Field fieldOf(const StagedCells& rows, int row, int column) {
    return rows.isNull(row, column) ? Field() : Field(rows.text(row, column));
}

// A record's printed fields, then `more` columns.
QStringList columnsOf(const EfdRecord& record, const QStringList& more = {}) {
    QStringList out;
    for (const EfdField& f : record.fields) out << f.name;
    return out + more;
}

// Rows of a staging table with the columns of its record's printed fields found once.
struct StagedLines {
    StagedLines(const EfdRecord& r, StagedCells staged) : record(r), rows(std::move(staged)) {
        for (const EfdField& f : record.fields) columns.push_back(columnOf(rows, f.name));
    }
    void write(EfdLineWriter& out, int row) const { out.line(record, rows.line(row, columns)); }

    const EfdRecord& record;
    StagedCells rows;
    std::vector<int> columns;
};

// The rows of a record's staging table a range at a time, in the order the staging wrote them;
// `each` is called with every range and the reader, which tells where the range lies.
template <class F>
void forEachRange(db::Connection& sped, const QString& code, const QString& table, const QStringList& more,
                  F&& each) {
    const EfdRecord& record = EfdRecordTable::instance().record(code);
    StagedRanges ranges(sped, table, columnsOf(record, more), kRowsPerRange);
    for (;;) {
        StagedLines range(record, ranges.next());
        if (range.rows.size() == 0) break;
        each(range, ranges);
    }
}

// A child table's rows under the parent rows of one range, by their parent's key, compared as the
// server compares keys: the server picks the rows whose key one of the range's parents holds.
class ChildRows {
  public:
    ChildRows(db::Connection& sped, const QString& code, const QString& table, const QString& keyColumn,
              const QString& parentTable, const StagedRanges& parents)
        : rows_(EfdRecordTable::instance().record(code),
                StagedCells(sped.query(
                    SqlText("SELECT {columns} FROM {table} WHERE {key} IN (SELECT {key} FROM {parent} WHERE "
                            "ID_SPED BETWEEN ? AND ?) ORDER BY ID_SPED")
                        .set({{"columns", selectList(EfdRecordTable::instance().record(code), keyColumn)},
                              {"table", db::quoteIdentifier(table)},
                              {"key", stagedColumn(keyColumn)},
                              {"parent", db::quoteIdentifier(parentTable)}})
                        .text(),
                    {parents.first(), parents.last()}))) {
        const int key = columnOf(rows_.rows, keyColumn);
        for (int r = 0; r < rows_.rows.size(); ++r)
            if (!rows_.rows.isNull(r, key)) byKey_[comparableKey(rows_.rows.text(r, key))].push_back(r);
    }
    // Writes the lines of the rows under `key`.
    void write(EfdLineWriter& out, const Field& key) const {
        if (!key) return;
        const auto it = byKey_.find(comparableKey(*key));
        if (it != byKey_.end())
            for (int r : it->second) rows_.write(out, r);
    }

  private:
    static QString selectList(const EfdRecord& record, const QString& keyColumn) {
        QStringList select;
        for (const QString& c : columnsOf(record, {keyColumn})) select << stagedColumn(c);
        return select.join(QStringLiteral(", "));
    }

    StagedLines rows_;
    std::map<QString, std::vector<int>> byKey_;
};

void writeAllRows(db::Connection& sped, EfdLineWriter& out, const QString& code, const QString& table) {
    forEachRange(sped, code, table, {}, [&](const StagedLines& range, const StagedRanges&) {
        for (int r = 0; r < range.rows.size(); ++r) range.write(out, r);
    });
}

// The rows of a code register whose code (`key`) a record of the file names.
void writeNamedRows(db::Connection& sped, EfdLineWriter& out, const QString& code, const QString& table,
                    const QString& key, const NamedCodes& named, CodeKind kind) {
    forEachRange(sped, code, table, {}, [&](const StagedLines& range, const StagedRanges&) {
        const int c = columnOf(range.rows, key);
        for (int r = 0; r < range.rows.size(); ++r)
            if (named.names(kind, fieldOf(range.rows, r, c))) range.write(out, r);
    });
}

}  // namespace

void writeBlock0(db::Connection& sped, const GenerationInput& in, EfdLineWriter& out) {
    const EntityLabels& e = in.entity;
    const AccountantLabels& a = in.accountant;

    out.line(QStringLiteral("0000"),
             {layoutCode(in.DT_FIN), label(in.LBLFINALIDADE), date(in.DT_INI), date(in.DT_FIN),
              label(e.LBLRAZAOSOCIAL), federal(e.LBLCNPJ), federal(e.LBLCPF), label(e.LBLUF),
              registration(e.LBLIE), label(e.LBLCMUN), label(e.LBLINSCRMUNICIPAL), label(e.LBLSUFRAMA),
              label(in.LBLPERFIL), label(in.LBLATIVIDADE)});
    out.openBlock(QLatin1Char('0'));
    out.line(QStringLiteral("0005"), {label(e.LBLFANTASIA), label(e.LBLCEP), label(e.LBLENDERECO),
                                      label(e.LBLNUMERO), label(e.LBLCOMPLEMENTO), label(e.LBLBAIRRO),
                                      label(e.LBLFONE), label(e.LBLFAX), label(e.LBLEMAIL)});
    writeAllRows(sped, out, QStringLiteral("0015"), QStringLiteral("sped_fiscal_bloco0_0015"));
    out.line(QStringLiteral("0100"),
             {label(a.LBLCONTABILISTA), federal(a.LBLCPF_CONTADOR), label(a.LBLCRC),
              federal(a.LBLCNPJ_CONTABILIDADE), label(a.LBLCEP_CONTADOR), label(a.LBLENDERECO_CONTADOR),
              label(a.LBLNRCONTADOR), label(a.LBLCOMPLCONTADOR), label(a.LBLBAIRRO_CONTADOR),
              label(a.LBLFONECONTADOR), label(a.LBLFAXCONTADOR), label(a.LBLEMAILCONTADOR),
              label(a.LBLcMun_Contador)});

    // Only the participants, units, items, natures, complementary information and observations that
    // a record of the file names: the receiver refuses one that none names.
    const NamedCodes named(sped, in,
                           {CodeKind::Participant, CodeKind::Unit, CodeKind::Item, CodeKind::Nature,
                            CodeKind::Information, CodeKind::Observation});

    // Participants and their changes.
    {
        const QString parts = QStringLiteral("sped_fiscal_bloco0_0150");
        const QString key = QStringLiteral("COD_PART");
        // A participant record whose code differs from its documents' code is staged once per
        // document; the file takes a participant once.
        StagedKeys written;
        forEachRange(sped, QStringLiteral("0150"), parts, {},
                     [&](const StagedLines& range, const StagedRanges& reader) {
                         const ChildRows changes(sped, QStringLiteral("0175"),
                                                 QStringLiteral("sped_fiscal_bloco0_0175"), key, parts,
                                                 reader);
                         const int code = columnOf(range.rows, key);
                         for (int r = 0; r < range.rows.size(); ++r) {
                             const Field value = fieldOf(range.rows, r, code);
                             if (!range.rows.carries(r, code) || !named.names(CodeKind::Participant, value) ||
                                 !written.addIfNew(value))
                                 continue;
                             range.write(out, r);
                             changes.write(out, value);
                         }
                     });
    }

    // Units.
    {
        forEachRange(sped, QStringLiteral("0190"), QStringLiteral("sped_fiscal_bloco0_0190"), {},
                     [&](const StagedLines& range, const StagedRanges&) {
                         const int unit = columnOf(range.rows, QStringLiteral("UNID"));
                         for (int r = 0; r < range.rows.size(); ++r)
                             if (range.rows.carries(r, unit) &&
                                 named.names(CodeKind::Unit, fieldOf(range.rows, r, unit)))
                                 range.write(out, r);
                     });
    }

    // Items and their complements.
    {
        const QString items = QStringLiteral("sped_fiscal_bloco0_0200");
        const QString key = QStringLiteral("CODPROD");
        forEachRange(
            sped, QStringLiteral("0200"), items, {key},
            [&](const StagedLines& range, const StagedRanges& reader) {
                const ChildRows former(sped, QStringLiteral("0205"),
                                       QStringLiteral("sped_fiscal_bloco0_0205"), key, items, reader);
                const ChildRows fuel(sped, QStringLiteral("0206"), QStringLiteral("sped_fiscal_bloco0_0206"),
                                     key, items, reader);
                const ChildRows consumption(sped, QStringLiteral("0210"),
                                            QStringLiteral("sped_fiscal_bloco0_0210"), key, items, reader);
                const ChildRows conversions(sped, QStringLiteral("0220"),
                                            QStringLiteral("sped_fiscal_bloco0_0220"), key, items, reader);
                const int item = columnOf(range.rows, QStringLiteral("COD_ITEM"));
                const int product = columnOf(range.rows, key);
                const int type = columnOf(range.rows, QStringLiteral("TIPO_ITEM"));
                for (int r = 0; r < range.rows.size(); ++r) {
                    if (!range.rows.carries(r, item) ||
                        !named.names(CodeKind::Item, fieldOf(range.rows, r, item)))
                        continue;
                    const Field codprod = fieldOf(range.rows, r, product);
                    range.write(out, r);
                    former.write(out, codprod);
                    if (in.segments.combustivel) fuel.write(out, codprod);
                    if (range.rows.is(r, type, "01") || range.rows.is(r, type, "10"))
                        consumption.write(out, codprod);
                    conversions.write(out, codprod);
                }
            });
    }

    writeNamedRows(sped, out, QStringLiteral("0400"), QStringLiteral("sped_fiscal_bloco0_0400"),
                   QStringLiteral("COD_NAT"), named, CodeKind::Nature);
    writeNamedRows(sped, out, QStringLiteral("0450"), QStringLiteral("sped_fiscal_bloco0_0450"),
                   QStringLiteral("COD_INF"), named, CodeKind::Information);
    writeNamedRows(sped, out, QStringLiteral("0460"), QStringLiteral("sped_fiscal_bloco0_0460"),
                   QStringLiteral("COD_OBS"), named, CodeKind::Observation);
    writeAllRows(sped, out, QStringLiteral("0500"), QStringLiteral("sped_fiscal_bloco0_0500"));
    writeAllRows(sped, out, QStringLiteral("0600"), QStringLiteral("sped_fiscal_bloco0_0600"));
    out.closeBlock();
}

}  // namespace vel::sped
