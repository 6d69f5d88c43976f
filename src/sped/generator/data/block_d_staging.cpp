#include "sped/generator/data/block_d_staging.h"

#include <QStringList>

#include "common/decimal.h"
#include "sped/generator/data/document_kinds.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staging_sources.h"

namespace vel::sped {

namespace {

// The models of the transport documents, as the books and the model register spell them.
const QString kTransportModels =
    QStringLiteral("('07', '08', '8B', '09', '10', '11', '26', '27', '57', '63', '67')");

}  // namespace

bool blockDModelsBooked(const GenerationInput& in) {
    for (const char* model : {"07", "08", "8B", "09", "10", "11", "26", "27", "57"}) {
        const auto it = in.FLAG_MODELO.find(QString::fromLatin1(model));
        if (it != in.FLAG_MODELO.end() && it->second) return true;
    }
    return false;
}

void GERAR_BLOCOD(db::Connection&, db::Connection&, const GenerationInput& in) {
    if (!blockDModelsBooked(in)) return;
    // D100 ... D697: each record step stages nothing.
}

std::optional<QString> transportDocumentsOutsideBlockD(db::Connection& veldrano, db::Connection& sped,
                                                       const GenerationInput& in) {
    if (!sped.query(QStringLiteral("SELECT 1 FROM sped_fiscal_blocod_d100 LIMIT 1")).empty())
        return std::nullopt;
    // A model code of the books ("57", "8B") or of the document's model register row (its number
    // where the register has none), two characters, capitals.
    const QString bookModel = QStringLiteral("UPPER(LPAD(TRIM(B.IDmDF), 2, '0'))");
    const QString documentModel =
        QStringLiteral("UPPER(COALESCE(NULLIF(TRIM(M.mDF), ''), LPAD(A.IDmDF, 2, '0')))");
    // Read on the connection that reaches the business database: ahead of its turn, that is the
    // staging session (StagingSources).
    const StagingSources sources(veldrano, sped);
    const db::RecordSet rs = sources.read(
        SqlText(
            "SELECT T.NR_FISCAL, MAX(T.MDL) AS MDL, SUM(T.BOOKED) AS BOOKED, SUM(T.BOOKS_ICMS) AS "
            "BOOKS_ICMS, MAX(T.DOCUMENT_ICMS) AS DOCUMENT_ICMS, (SELECT MIN(P.NR_DF) FROM "
            "{b}fiscal_arqlf_nfe_proprio P WHERE P.NR_FISCAL = T.NR_FISCAL) AS OWN_NUMBER, (SELECT "
            "MIN(R.NR_DF) FROM {b}fiscal_arqlf_nfe_terceiro R WHERE R.NR_FISCAL = T.NR_FISCAL) AS "
            "RECEIVED_NUMBER FROM (SELECT B.NR_FISCAL, {bookModel} AS MDL, 1 AS BOOKED, "
            "ROUND(COALESCE(B.VL_ICMS, "
            "0), 2) AS BOOKS_ICMS, NULL AS DOCUMENT_ICMS FROM {b}fiscal_arqscritafiscal_relnota_sped_c170 "
            "B WHERE {liveLine} AND {bookModel} IN {transport} UNION ALL SELECT A.NR_FISCAL, "
            "{documentModel}, 0, 0, "
            "ROUND(COALESCE(A.vTotICMS, "
            "0), 2) FROM {b}FISCAL_ARQLF A LEFT JOIN {b}fiscalztr_modelodocfiscal M ON M.IDmDF = A.IDmDF "
            "WHERE {live} AND {documentModel} IN {transport}) T GROUP BY T.NR_FISCAL ORDER BY T.NR_FISCAL")
            .set({{"bookModel", bookModel},
                  {"documentModel", documentModel},
                  {"transport", kTransportModels},
                  {"liveLine", liveRow("B")},
                  {"live", kLive}})
            .raw(),
        {in.nAEF, in.nAEF});
    if (rs.empty()) return std::nullopt;
    QStringList named;
    for (int r = 0; r < rs.size(); ++r) {
        const bool booked = rs.integer(r, QStringLiteral("BOOKED")) > 0;
        const Decimal icms = Decimal::fromFieldOrZero(
            rs.field(r, booked ? QStringLiteral("BOOKS_ICMS") : QStringLiteral("DOCUMENT_ICMS")));
        QString number = rs.text(r, QStringLiteral("RECEIVED_NUMBER"));
        if (number.isEmpty()) number = rs.text(r, QStringLiteral("OWN_NUMBER"));
        named << QStringLiteral("DOCUMENTO FISCAL %1 (MODELO %2%3, ICMS %4)")
                     .arg(rs.text(r, QStringLiteral("NR_FISCAL")), rs.text(r, QStringLiteral("MDL")),
                          number.isEmpty() ? QString() : QStringLiteral(", NÚMERO ") + number,
                          icms.toBrazilian(2));
    }
    return QStringLiteral(
               "O PERÍODO TEM DOCUMENTOS DE TRANSPORTE, E O BLOCO D NÃO TEM NENHUM (REGISTRO D100): %1. O "
               "BLOCO D "
               "É PREENCHIDO PELAS APLICAÇÕES QUE GRAVAM OS SEUS REGISTROS, NÃO PELO SPED FISCAL")
        .arg(named.join(QStringLiteral("; ")));
}

}  // namespace vel::sped
