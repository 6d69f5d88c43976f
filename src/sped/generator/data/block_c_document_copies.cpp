// The copies of the documents' SPED complements: C101, C105, C130, C140, C141, C160 and C165.
#include <vector>

#include "sped/generator/data/block_c_common.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

using namespace blockc;

namespace {

// The staging copy rule for the documents' SPED complements: the period's live rows of `source`,
// one staged row each, with the document's key.
void copyDocumentRows(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                      const QString& source, const QString& target, const QString& reg,
                      const std::vector<Copied>& columns) {
    QStringList select{QStringLiteral("S.NR_FISCAL"), QStringLiteral("S.IDpRnf")};
    QStringList staged{QStringLiteral("NR_0SPF"), QStringLiteral("NR_FISCAL"), QStringLiteral("IDpRnf"),
                       QStringLiteral("REG")};
    for (const Copied& c : columns) {
        select << QStringLiteral("S.") + column(c.source);
        staged << c.staged;
    }
    const QString order = QStringLiteral(
        " WHERE S.SIT_REG = 'E' AND S.nAEF = ? ORDER BY S.NR_FISCAL, "
        "S.IDpRnf, S.IDreg");
    if (const std::optional<QString> business = sourcesOnStagingServer(veldrano, sped)) {
        QStringList into;
        for (const QString& c : staged) into << column(c);
        stageOnServer(
            sped,
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3, S.NR_FISCAL, S.IDpRnf, ?, %4 FROM %5%6 S")
                    .arg(column(target), into.join(QLatin1Char(',')),
                         documentKey(QStringLiteral("S.NR_FISCAL")), select.mid(2).join(QStringLiteral(", ")),
                         businessPrefix(business), column(source)) +
                order,
            {reg, in.nAEF});
        return;
    }
    const db::RecordSet src = veldrano.query(
        QStringLiteral("SELECT %1 FROM %2 S").arg(select.join(QStringLiteral(", ")), column(source)) + order,
        {in.nAEF});
    if (src.empty()) return;
    const QHash<qint64, qint64> docs = documentKeys(sped);
    Rows rows(target, staged);
    for (int r = 0; r < src.size(); ++r) {
        db::Params row{lookUp(docs, src.field(r, 0)), src.field(r, 0), src.field(r, 1), reg};
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) row.push_back(src.field(r, c + 2));
        rows.add(std::move(row));
    }
    insertAll(sped, {&rows});
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCOC_C101(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_relnota_sped_c101"),
                     QStringLiteral("sped_fiscal_blococ_c101"), QStringLiteral("C101"),
                     {{"VL_FCP_UF_DEST", "vTotFCPUF_Dest"},
                      {"VL_ICMS_UF_DEST", "vTotICMSUF_Dest"},
                      {"VL_ICMS_UF_REM", "vTotICMSUF_Rem"}});
}

void GRAVAR_SPED_FISCAL_BLOCOC_C105(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_relnota_sped_c105"),
                     QStringLiteral("sped_fiscal_blococ_c105"), QStringLiteral("C105"), same({"OPER", "UF"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF(db::Connection& veldrano, db::Connection& sped,
                                                const GenerationInput& in) {
    copyDocumentRows(
        veldrano, sped, in, QStringLiteral("fiscal_arqlf_relnota_sped_c130"),
        QStringLiteral("sped_fiscal_blococ_c130"), QStringLiteral("C130"),
        same({"VL_SERV_NT", "VL_BC_ISSQN", "VL_ISSQN", "VL_BC_IRRF", "VL_ IRRF", "VL_BC_PREV", "VL_PREV"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C140(db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_relnota_sped_c140"),
                     QStringLiteral("sped_fiscal_blococ_c140"), QStringLiteral("C140"),
                     same({"IND_EMIT", "IND_TIT", "DESC_TIT", "NUM_TIT", "QTD_PARC", "VL_TIT"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO(db::Connection& veldrano, db::Connection& sped,
                                                const GenerationInput& in) {
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_relnota_sped_c141"),
                     QStringLiteral("sped_fiscal_blococ_c141"), QStringLiteral("C141"),
                     same({"NUM_PARC", "DT_VCTO", "VL_PARC"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP(db::Connection& veldrano, db::Connection& sped,
                                              const GenerationInput& in) {
    // QTD_VOL has no source here: it stays Null and its field empty.
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_sped_c160"),
                     QStringLiteral("sped_fiscal_blococ_c160"), QStringLiteral("C160"),
                     same({"COD_PART", "VEIC_ID", "PESO_BRT", "PESO_LIQ", "UF_ID"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL(db::Connection& veldrano, db::Connection& sped,
                                                          const GenerationInput& in) {
    std::vector<Copied> columns = same({"COD_PART", "VEIC_ID", "COD_AUT", "NR_PASSE", "HORA", "TEMPER",
                                        "QTD_VOL", "PESO_BRT", "PESO_LIQ", "NOM_MOT"});
    columns.push_back({QStringLiteral("CPF"), QStringLiteral("CPF_MOT")});
    columns.push_back({QStringLiteral("UF_ID"), QStringLiteral("UF_ID")});
    copyDocumentRows(veldrano, sped, in, QStringLiteral("fiscal_arqlf_sped_c165"),
                     QStringLiteral("sped_fiscal_blococ_c165"), QStringLiteral("C165"), columns);
}

}  // namespace vel::sped
