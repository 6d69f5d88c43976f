#include "sped/generator/data/block0_writer.h"

#include <map>

#include "common/checks.h"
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

bool blank(const Field& f) {
    return !f || f->trimmed().isEmpty();
}

// A staging table read whole, in the order the staging run wrote it.
db::RecordSet readStaged(db::Connection& sped, const QString& table) {
    return sped.query(QStringLiteral("SELECT * FROM %1 ORDER BY ID_SPED").arg(db::quoteIdentifier(table)));
}

// The values of a record's printed fields, taken from a staged row by column name.
EfdValues valuesOf(const EfdRecord& record, const db::RecordSet& rs, int row) {
    EfdValues v;
    v.reserve(record.fields.size());
    for (const EfdField& f : record.fields) v.push_back(rs.field(row, f.name));
    return v;
}

// A child table's rows by their parent's key, compared as the server compares keys.
class ChildRows {
  public:
    ChildRows(db::Connection& sped, const QString& table, const QString& keyColumn)
        : rows_(readStaged(sped, table)) {
        for (int r = 0; r < rows_.size(); ++r)
            if (const Field& k = rows_.field(r, keyColumn)) byKey_[comparableKey(*k)].push_back(r);
    }
    const db::RecordSet& rows() const { return rows_; }
    std::vector<int> of(const Field& key) const {
        if (!key) return {};
        const auto it = byKey_.find(comparableKey(*key));
        return it == byKey_.end() ? std::vector<int>() : it->second;
    }

  private:
    db::RecordSet rows_;
    std::map<QString, std::vector<int>> byKey_;
};

void writeAllRows(db::Connection& sped, EfdLineWriter& out, const QString& code, const QString& table) {
    const EfdRecord& record = EfdRecordTable::instance().record(code);
    const db::RecordSet rs = readStaged(sped, table);
    for (int r = 0; r < rs.size(); ++r) out.line(code, valuesOf(record, rs, r));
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
        const EfdRecord& r0150 = table.record(QStringLiteral("0150"));
        const EfdRecord& r0175 = table.record(QStringLiteral("0175"));
        const db::RecordSet parts = readStaged(sped, QStringLiteral("sped_fiscal_bloco0_0150"));
        const ChildRows changes(sped, QStringLiteral("sped_fiscal_bloco0_0175"), QStringLiteral("COD_PART"));
        // A participant record whose code differs from its documents' code is staged once per
        // document; the file takes a participant once.
        StagedKeys written;
        for (int r = 0; r < parts.size(); ++r) {
            const Field& key = parts.field(r, QStringLiteral("COD_PART"));
            if (blank(key) || !written.addIfNew(key)) continue;
            out.line(r0150.code, valuesOf(r0150, parts, r));
            for (int c : changes.of(key)) out.line(r0175.code, valuesOf(r0175, changes.rows(), c));
        }
    }

    // Units.
    {
        const EfdRecord& r0190 = table.record(QStringLiteral("0190"));
        const db::RecordSet units = readStaged(sped, QStringLiteral("sped_fiscal_bloco0_0190"));
        for (int r = 0; r < units.size(); ++r)
            if (!blank(units.field(r, QStringLiteral("UNID"))))
                out.line(r0190.code, valuesOf(r0190, units, r));
    }

    // Items and their complements.
    {
        const EfdRecord& r0200 = table.record(QStringLiteral("0200"));
        const EfdRecord& r0205 = table.record(QStringLiteral("0205"));
        const EfdRecord& r0206 = table.record(QStringLiteral("0206"));
        const EfdRecord& r0210 = table.record(QStringLiteral("0210"));
        const QString key = QStringLiteral("CODPROD");
        const db::RecordSet items = readStaged(sped, QStringLiteral("sped_fiscal_bloco0_0200"));
        const ChildRows former(sped, QStringLiteral("sped_fiscal_bloco0_0205"), key);
        const ChildRows fuel(sped, QStringLiteral("sped_fiscal_bloco0_0206"), key);
        const ChildRows consumption(sped, QStringLiteral("sped_fiscal_bloco0_0210"), key);
        for (int r = 0; r < items.size(); ++r) {
            if (blank(items.field(r, QStringLiteral("COD_ITEM")))) continue;
            const Field& codprod = items.field(r, key);
            out.line(r0200.code, valuesOf(r0200, items, r));
            for (int c : former.of(codprod)) out.line(r0205.code, valuesOf(r0205, former.rows(), c));
            if (in.segments.combustivel)
                for (int c : fuel.of(codprod)) out.line(r0206.code, valuesOf(r0206, fuel.rows(), c));
            const QString type = items.text(r, QStringLiteral("TIPO_ITEM"));
            if (type == QLatin1String("01") || type == QLatin1String("10"))
                for (int c : consumption.of(codprod))
                    out.line(r0210.code, valuesOf(r0210, consumption.rows(), c));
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
