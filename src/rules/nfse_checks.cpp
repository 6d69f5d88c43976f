/*
 * Decides from a document's status whether a workflow action may go ahead. Both public functions
 * pass their own table description to validate(), which reads one row, joins the status text and
 * tests the SPS code against the action's list. An empty result lets the action proceed; a refusal
 * carries the message to show. Nothing is written to the database.
 */
#include "rules/nfse_checks.h"

#include <QString>

#include "rules/rule_support.h"

namespace vel {

namespace {

// The two service tables differ only in their key and the columns they carry.
struct ServiceTable {
    const char* table;
    const char* key;
    // Must include A.SPS, since validate() reads SPS from the row whichever table is used.
    const char* columns;
};

constexpr ServiceTable kPrenota{"fiscal_arqlf_nfse", "PR_NFSe", "A.nFat, A.IDF_EM, A.SPS"};
constexpr ServiceTable kTerceiro{"fiscal_arqlf_nfseter_terceiro", "NR_LCDF", "A.NR_DESPESA, A.IDF_EM, A.SPS"};

// Table, key and column names are spliced into the SQL text, so they must come from the constants
// above; only the number is bound. The LEFT JOIN keeps a document whose SPS has no row in
// ztr_status, so an empty result means the document itself was not found.
Check validate(db::Connection& c, const ServiceTable& t, qint64 action, qint64 number) {
    const db::RecordSet rs = c.query(
        QStringLiteral(
            "SELECT %1, Z.STATUS FROM %2 A LEFT JOIN ztr_status Z ON Z.SPS = A.SPS WHERE A.%3 = ? LIMIT 1")
            .arg(QLatin1String(t.columns), QLatin1String(t.table), QLatin1String(t.key)),
        {number});
    // Comes before the switch, so a missing document is refused even for an action that has no
    // status rule.
    if (rs.empty())
        return rules::refusal(QStringLiteral("PRNFSE NÃO FOI LOCALIZADO NO ARQUIVO FISCAL DE SERVIÇO"));

    const rules::Num sps = rules::num(rs, 0, QStringLiteral("SPS"));
    const QString status = rs.text(0, QStringLiteral("STATUS"));
    const QString checkStatus = QStringLiteral("POR FAVOR VERIFIQUE O STATUS DO PROCESSO ->>> ");
    const QString attention = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO-VER PROCESSO");
    switch (action) {
        case 1522:
            if (rules::isNoneOf(sps, {512, 528, 999}))
                return rules::refusal(
                    checkStatus + status +
                        QStringLiteral(
                            " <<- MODULO DE EMISSÃO DE NFSe ,NÃO ESTA HABILITADO PARA A EMISSAO DA "
                            "NOTA FISCAL NO SEU MUNICIPIO,UTILIZE A OPÇÃO DE INFORMAR "),
                    QString(), Icon::Information);
            return std::nullopt;
        case 1532:
            if (rules::isNoneOf(sps, {512}))
                return rules::refusal(checkStatus + status, attention, Icon::Information);
            return std::nullopt;
        case 3065:
            // The reverse of 1532: status 512 is refused here and required there.
            if (rules::isOneOf(sps, {512}))
                return rules::refusal(checkStatus + status, attention, Icon::Information);
            return std::nullopt;
        case 1531:
            if (rules::isNoneOf(sps, {1512}))
                return rules::refusal(QStringLiteral("POR FAVOR VERIFIQUE O STATUS DO PROCESSO PRENOTA DE "
                                                     "SERVIÇO NÃO ESTA APTA A EMITIR  ->>> ") +
                                          status,
                                      attention, Icon::Information);
            return std::nullopt;
        // Other actions pass whatever the status.
        default:
            return std::nullopt;
    }
}

}  // namespace

Check VALIDAR_PRNFSE(db::Connection& c, qint64 action, qint64 PR_NFSe) {
    return validate(c, kPrenota, action, PR_NFSe);
}

Check VALIDAR_NFSE_TERCEIRO(db::Connection& c, qint64 action, qint64 NR_LCDF) {
    return validate(c, kTerceiro, action, NR_LCDF);
}

}  // namespace vel
