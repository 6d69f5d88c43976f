#include "sped/generator/data/block_e_staging.h"

#include "common/checks.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

db::Param displayDate(const QDate& d) {
    return d.isValid() ? db::Param(FORMATAR_DATA(d)) : db::Param();
}

db::Param amount(const std::optional<QString>& v) {
    return v ? db::Param::decimal(*v) : db::Param();
}

void insert(db::Connection& sped, const StagedRows& rows) {
    db::Transaction tx(sped);
    rows.insertInto(sped);
    tx.commit();
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCOE_E100(db::Connection&, db::Connection& sped, const GenerationInput& in) {
    StagedRows rows(QStringLiteral("sped_fiscal_blocoe_e100"), {"REG", "DT_INI", "DT_FIN", "ID_REG"});
    rows.add({"E100", displayDate(in.DT_INI), displayDate(in.DT_FIN), kAssessmentPeriodKey});
    insert(sped, rows);
}

void GRAVAR_SPED_FISCAL_BLOCOE_E110(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    const QStringList copied = {"VL_TOT_DEBITOS",  "VL_AJ_DEBITOS",  "VL_TOT_AJ_DEBITOS", "VL_ESTORNOS_CRED",
                                "VL_TOT_CREDITOS", "VL_AJ_CREDITOS", "VL_TOT_AJ_CREDITOS"};
    // Kept by no source: the line carries the layout's numbers.
    const QStringList zero = {"VL_ESTORNOS_DEB",  "VL_SLD_CREDOR_ANT",         "VL_SLD_APURADO", "VL_TOT_DED",
                              "VL_ICMS_RECOLHER", "VL_SLD_CREDOR_TRANSPORTAR", "DEB_ESP"};
    const db::RecordSet src = veldrano.query(
        QStringLiteral(
            "SELECT %1 FROM fiscal_arqlf_sped_e110 WHERE SIT_REG = 'E' AND nAEF = ? ORDER BY IDe110")
            .arg(copied.join(QStringLiteral(", "))),
        {in.nAEF});
    StagedRows rows(QStringLiteral("sped_fiscal_blocoe_e110"),
                    QStringList{"REG", "ID_REG", "ID_PAI"} + copied + zero);
    for (int r = 0; r < src.size(); ++r) {
        db::Params row{"E110", static_cast<qint64>(r) + 1, kAssessmentPeriodKey};
        for (const QString& c : copied) row.push_back(amount(src.field(r, c)));
        for (qsizetype i = 0; i < zero.size(); ++i) row.push_back(db::Param::decimal(QStringLiteral("0")));
        rows.add(row);
    }
    insert(sped, rows);
}

void GERAR_BLOCOE(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in) {
    GRAVAR_SPED_FISCAL_BLOCOE_E100(veldrano, sped, in);
    GRAVAR_SPED_FISCAL_BLOCOE_E110(veldrano, sped, in);
}

}  // namespace vel::sped
