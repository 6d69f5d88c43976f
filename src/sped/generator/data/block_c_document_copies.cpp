// The copies of the documents' SPED complements: C101, C105, C130, C140, C141, C160 and C165.
#include <vector>

#include "common/db/connection.h"
#include "sped/generator/data/block_c_common.h"
#include "sped/generator/data/block_c_staging.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

using namespace blockc;

namespace {

// The staging copy rule for the documents' SPED complements: the period's live rows of `source`,
// one staged row each, with the document's key.
void copyDocumentRows(Run& run, db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                      const char* source, const QString& target, const QString& reg,
                      const std::vector<Copied>& columns) {
    // These four names pair by position with the first four SELECT items below: documentKey's
    // value, S.NR_FISCAL, S.IDpRnf and the bound record code. Changing the order on one side alone
    // would put values in the wrong columns. NR_0SPF ties the row to the C100 row staged under the
    // same number.
    QStringList into{QStringLiteral("NR_0SPF"), QStringLiteral("NR_FISCAL"), QStringLiteral("IDpRnf"),
                     QStringLiteral("REG")};
    QStringList copied;
    // Both lists grow together, so the nth copied value meets its column whatever order the caller
    // uses. At least one column is required: with none, the SELECT list would end in a comma and
    // the statement would fail.
    for (const Copied& c : columns) {
        into << c.staged;
        copied << QStringLiteral("S.") + column(c.source);
    }
    // Runs once the list is complete, so the fixed names and the callers' names pass through
    // column() exactly once. The source names already did so above, with the S. prefix left
    // outside.
    for (QString& c : into) c = column(c);
    BlockCSources sources(run, veldrano, sped, in);
    db::Transaction tx(sped);
    // The record code's placeholder stands before the one in {live}, hence reg is bound first and
    // nAEF second. The ORDER BY makes rows go in by document, then IDpRnf, then IDreg. Nothing
    // here clears the target first, so a second run inserts the same rows again; a period without
    // source rows inserts none.
    sources.execute(SqlText(R"(
        INSERT INTO {target} ({into}) SELECT {document}, S.NR_FISCAL, S.IDpRnf, ?, {copied}
        FROM {b}{source} S WHERE {live} ORDER BY S.NR_FISCAL, S.IDpRnf, S.IDreg)")
                        .set({{"live", liveRow("S")},
                              {"target", column(target)},
                              {"into", into.join(QLatin1Char(','))},
                              {"document", documentKey(QStringLiteral("S.NR_FISCAL"))},
                              {"copied", copied.join(QStringLiteral(", "))},
                              {"source", QString::fromLatin1(source)}}),
                    {reg, in.nAEF});
    // Reached only when the insert succeeded; an exception from it leaves the function before the
    // commit.
    tx.commit();
}

}  // namespace

// The names differ between the two tables, so each pair is spelled out, staged column first:
// VL_FCP_UF_DEST is filled from S.vTotFCPUF_Dest.
void GRAVAR_SPED_FISCAL_BLOCOC_C101(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    copyDocumentRows(run, veldrano, sped, in, "fiscal_arqlf_relnota_sped_c101",
                     QStringLiteral("sped_fiscal_blococ_c101"), QStringLiteral("C101"),
                     {{"VL_FCP_UF_DEST", "vTotFCPUF_Dest"},
                      {"VL_ICMS_UF_DEST", "vTotICMSUF_Dest"},
                      {"VL_ICMS_UF_REM", "vTotICMSUF_Rem"}});
}

void GRAVAR_SPED_FISCAL_BLOCOC_C105(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    copyDocumentRows(run, veldrano, sped, in, "fiscal_arqlf_relnota_sped_c105",
                     QStringLiteral("sped_fiscal_blococ_c105"), QStringLiteral("C105"), same({"OPER", "UF"}));
}

// same() takes one spelling for both sides, so the space inside "VL_ IRRF" reaches the INSERT list
// and the SELECT list alike.
void GRAVAR_SPED_FISCAL_BLOCOC_C130_ISQNPREVIRF(Run& run, db::Connection& veldrano, db::Connection& sped,
                                                const GenerationInput& in) {
    copyDocumentRows(
        run, veldrano, sped, in, "fiscal_arqlf_relnota_sped_c130", QStringLiteral("sped_fiscal_blococ_c130"),
        QStringLiteral("C130"),
        same({"VL_SERV_NT", "VL_BC_ISSQN", "VL_ISSQN", "VL_BC_IRRF", "VL_ IRRF", "VL_BC_PREV", "VL_PREV"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C140(Run& run, db::Connection& veldrano, db::Connection& sped,
                                    const GenerationInput& in) {
    copyDocumentRows(run, veldrano, sped, in, "fiscal_arqlf_relnota_sped_c140",
                     QStringLiteral("sped_fiscal_blococ_c140"), QStringLiteral("C140"),
                     same({"IND_EMIT", "IND_TIT", "DESC_TIT", "NUM_TIT", "QTD_PARC", "VL_TIT"}));
}

// A document may have several instalments, each becoming a row. They carry the document's NR_0SPF,
// not a key of a C140 row. DT_VCTO is copied as stored, without the DATE_FORMAT that C112 applies.
void GRAVAR_SPED_FISCAL_BLOCOC_C141_FATURA_VCTO(Run& run, db::Connection& veldrano, db::Connection& sped,
                                                const GenerationInput& in) {
    copyDocumentRows(run, veldrano, sped, in, "fiscal_arqlf_relnota_sped_c141",
                     QStringLiteral("sped_fiscal_blococ_c141"), QStringLiteral("C141"),
                     same({"NUM_PARC", "DT_VCTO", "VL_PARC"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C160_VOLTRANSP(Run& run, db::Connection& veldrano, db::Connection& sped,
                                              const GenerationInput& in) {
    // QTD_VOL has no source here: it stays Null and its field empty.
    copyDocumentRows(run, veldrano, sped, in, "fiscal_arqlf_sped_c160",
                     QStringLiteral("sped_fiscal_blococ_c160"), QStringLiteral("C160"),
                     same({"COD_PART", "VEIC_ID", "PESO_BRT", "PESO_LIQ", "UF_ID"}));
}

void GRAVAR_SPED_FISCAL_BLOCOC_C165_VOLTRANSP_COMBUSTIVEL(Run& run, db::Connection& veldrano,
                                                          db::Connection& sped, const GenerationInput& in) {
    std::vector<Copied> columns = same({"COD_PART", "VEIC_ID", "COD_AUT", "NR_PASSE", "HORA", "TEMPER",
                                        "QTD_VOL", "PESO_BRT", "PESO_LIQ", "NOM_MOT"});
    // The staged CPF is read from CPF_MOT, so this pair can't go through same().
    columns.push_back({QStringLiteral("CPF"), QStringLiteral("CPF_MOT")});
    columns.push_back({QStringLiteral("UF_ID"), QStringLiteral("UF_ID")});
    copyDocumentRows(run, veldrano, sped, in, "fiscal_arqlf_sped_c165",
                     QStringLiteral("sped_fiscal_blococ_c165"), QStringLiteral("C165"), columns);
}

}  // namespace vel::sped
