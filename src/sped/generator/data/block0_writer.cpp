#include "sped/generator/data/block0_writer.h"

#include <map>

#include "common/checks.h"
#include "sped/generator/data/staged_cells.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

using Field = std::optional<QString>;

Field label(const QString& text) {
    return text.isEmpty() ? Field() : Field(text);
}

Field stripped(const QString& text) {
    return text.isEmpty() ? Field() : Field(REMOVER_PONTUACAO(text));
}

Field date(const QDate& d) {
    return d.isValid() ? Field(d.toString(QStringLiteral("ddMMyyyy"))) : Field();
}

// A staging table read whole, in the order the staging run wrote it.
StagedCells readStaged(db::Connection& sped, const QString& table) {
    return StagedCells(
        sped.query(QStringLiteral("SELECT * FROM %1 ORDER BY ID_SPED").arg(db::quoteIdentifier(table))));
}

int columnOf(const StagedCells& rows, const QString& name) {
    const int c = rows.columnIndex(name);
    if (c < 0) throw db::DbError(("no column named " + name).toStdString());
    return c;
}

Field fieldOf(const StagedCells& rows, int row, int column) {
    return rows.isNull(row, column) ? Field() : Field(rows.text(row, column));
}

// A staging table's rows with the columns of its record's printed fields found once.
struct StagedLines {
    StagedLines(const EfdRecord& r, StagedCells staged) : record(r), rows(std::move(staged)) {
        for (const EfdField& f : record.fields) columns.push_back(columnOf(rows, f.name));
    }
    void write(EfdLineWriter& out, int row) const { out.line(record, rows.line(row, columns)); }

    const EfdRecord& record;
    StagedCells rows;
    std::vector<int> columns;
};

// A child table's rows by their parent's key, compared as the server compares keys.
class ChildRows {
  public:
    ChildRows(db::Connection& sped, const QString& code, const QString& table, const QString& keyColumn)
        : rows_(EfdRecordTable::instance().record(code), readStaged(sped, table)) {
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
    StagedLines rows_;
    std::map<QString, std::vector<int>> byKey_;
};

void writeAllRows(db::Connection& sped, EfdLineWriter& out, const QString& code, const QString& table) {
    const StagedLines staged(EfdRecordTable::instance().record(code), readStaged(sped, table));
    for (int r = 0; r < staged.rows.size(); ++r) staged.write(out, r);
}

}  // namespace

void writeBlock0(db::Connection& sped, const GenerationInput& in, EfdLineWriter& out) {
    const EfdRecordTable& table = EfdRecordTable::instance();
    const EntityLabels& e = in.entity;
    const AccountantLabels& a = in.accountant;

    out.line(QStringLiteral("0000"),
             {layoutCode(in.DT_FIN), label(in.LBLFINALIDADE), date(in.DT_INI), date(in.DT_FIN),
              label(e.LBLRAZAOSOCIAL), stripped(e.LBLCNPJ), stripped(e.LBLCPF), label(e.LBLUF),
              stripped(e.LBLIE), label(e.LBLCMUN), label(e.LBLINSCRMUNICIPAL), label(e.LBLSUFRAMA),
              label(in.LBLPERFIL), label(in.LBLATIVIDADE)});
    out.openBlock(QLatin1Char('0'));
    out.line(QStringLiteral("0005"), {label(e.LBLFANTASIA), label(e.LBLCEP), label(e.LBLENDERECO),
                                      label(e.LBLNUMERO), label(e.LBLCOMPLEMENTO), label(e.LBLBAIRRO),
                                      label(e.LBLFONE), label(e.LBLFAX), label(e.LBLEMAIL)});
    writeAllRows(sped, out, QStringLiteral("0015"), QStringLiteral("sped_fiscal_bloco0_0015"));
    out.line(QStringLiteral("0100"),
             {label(a.LBLCONTABILISTA), stripped(a.LBLCPF_CONTADOR), label(a.LBLCRC),
              stripped(a.LBLCNPJ_CONTABILIDADE), label(a.LBLCEP_CONTADOR), label(a.LBLENDERECO_CONTADOR),
              label(a.LBLNRCONTADOR), label(a.LBLCOMPLCONTADOR), label(a.LBLBAIRRO_CONTADOR),
              label(a.LBLFONECONTADOR), label(a.LBLFAXCONTADOR), label(a.LBLEMAILCONTADOR),
              label(a.LBLcMun_Contador)});

    // Participants and their changes.
    {
        const StagedLines parts(table.record(QStringLiteral("0150")),
                                readStaged(sped, QStringLiteral("sped_fiscal_bloco0_0150")));
        const ChildRows changes(sped, QStringLiteral("0175"), QStringLiteral("sped_fiscal_bloco0_0175"),
                                QStringLiteral("COD_PART"));
        const int code = columnOf(parts.rows, QStringLiteral("COD_PART"));
        // A participant record whose code differs from its documents' code is staged once per
        // document; the file takes a participant once.
        StagedKeys written;
        for (int r = 0; r < parts.rows.size(); ++r) {
            const Field key = fieldOf(parts.rows, r, code);
            if (!parts.rows.carries(r, code) || !written.addIfNew(key)) continue;
            parts.write(out, r);
            changes.write(out, key);
        }
    }

    // Units.
    {
        const StagedLines units(table.record(QStringLiteral("0190")),
                                readStaged(sped, QStringLiteral("sped_fiscal_bloco0_0190")));
        const int unit = columnOf(units.rows, QStringLiteral("UNID"));
        for (int r = 0; r < units.rows.size(); ++r)
            if (units.rows.carries(r, unit)) units.write(out, r);
    }

    // Items and their complements.
    {
        const QString key = QStringLiteral("CODPROD");
        const StagedLines items(table.record(QStringLiteral("0200")),
                                readStaged(sped, QStringLiteral("sped_fiscal_bloco0_0200")));
        const ChildRows former(sped, QStringLiteral("0205"), QStringLiteral("sped_fiscal_bloco0_0205"), key);
        const ChildRows fuel(sped, QStringLiteral("0206"), QStringLiteral("sped_fiscal_bloco0_0206"), key);
        const ChildRows consumption(sped, QStringLiteral("0210"), QStringLiteral("sped_fiscal_bloco0_0210"),
                                    key);
        const int item = columnOf(items.rows, QStringLiteral("COD_ITEM"));
        const int product = columnOf(items.rows, key);
        const int type = columnOf(items.rows, QStringLiteral("TIPO_ITEM"));
        for (int r = 0; r < items.rows.size(); ++r) {
            if (!items.rows.carries(r, item)) continue;
            const Field codprod = fieldOf(items.rows, r, product);
            items.write(out, r);
            former.write(out, codprod);
            if (in.segments.combustivel) fuel.write(out, codprod);
            if (items.rows.is(r, type, "01") || items.rows.is(r, type, "10")) consumption.write(out, codprod);
        }
    }

    writeAllRows(sped, out, QStringLiteral("0400"), QStringLiteral("sped_fiscal_bloco0_0400"));
    writeAllRows(sped, out, QStringLiteral("0450"), QStringLiteral("sped_fiscal_bloco0_0450"));
    writeAllRows(sped, out, QStringLiteral("0460"), QStringLiteral("sped_fiscal_bloco0_0460"));
    writeAllRows(sped, out, QStringLiteral("0500"), QStringLiteral("sped_fiscal_bloco0_0500"));
    writeAllRows(sped, out, QStringLiteral("0600"), QStringLiteral("sped_fiscal_bloco0_0600"));
    out.closeBlock();
}

}  // namespace vel::sped
