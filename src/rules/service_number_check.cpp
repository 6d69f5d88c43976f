/*
 * Looks a typed document number up in the fiscal tables and decides whether an action may be
 * applied to it. The issuer text picks between the tables for own and third-party documents, and
 * the model picks between two separate checks, one for model 99 and one for the other models. Both
 * checks return true or the first refusal met. They treat a Null status differently: the NF-e
 * tests let it through, the NFS-e cancellation refuses it.
 */
#include "rules/service_number_check.h"

#include <QStringList>
#include <stdexcept>

#include "rules/rule_support.h"

namespace vel {

namespace {

constexpr qint64 kNfse = 99;
constexpr qint64 kBloquear = 883;
constexpr qint64 kCancelarNfe = 884;
constexpr qint64 kInformarNfse = 1532;
constexpr qint64 kCancelarNfse = 9248;

enum class Issuer { Own, Others };

// Texts are compared exactly, including case and accents. An unknown text throws instead of
// falling back to a default, since a wrong guess would search the other issuer's table.
Issuer issuerOf(const QString& text, qint64 model) {
    QStringList own = {QStringLiteral("EMISSÃO PROPRIA"), QStringLiteral("DOCUMENTO FISCAL - PROPRIO")};
    QStringList others = {QStringLiteral("EMISSÃO TERCEIRO"), QStringLiteral("DOCUMENTO FISCAL - TERCEIROS")};
    // The short codes count only outside model 99: "0" with another model means Own, while "0"
    // with model 99 throws.
    if (model != kNfse) {
        own << QStringLiteral("0");
        others << QStringLiteral("1");
    }
    if (own.contains(text)) return Issuer::Own;
    if (others.contains(text)) return Issuer::Others;
    throw std::invalid_argument("issuer text names no document table");
}

Outcome<bool> checkNfe(db::Connection& c, Issuer issuer, qint64 model, const QString& direction,
                       qint64 number, qint64 action) {
    static const QStringList entry = {QStringLiteral("0-Entrada"), QStringLiteral("ENTRADA"),
                                      QStringLiteral("0")};
    static const QStringList exit = {QStringLiteral("FATURA"), QStringLiteral("SAIDA"),
                                     QStringLiteral("1-Saida"), QStringLiteral("1")};
    // Only the table name, one of two fixed literals, is put into the text; number and model are
    // bound as parameters. The statement is left open at the end because the direction condition
    // must come before LIMIT.
    QString sql =
        QStringLiteral(
            "SELECT F.NR_FISCAL, F.IDF_EM, F.tpNf, F.IDmDF, F.IDtRS, F.CRS, F.SPS FROM FISCAL_ARQLF F "
            "INNER JOIN %1 A ON A.NR_FISCAL = F.NR_FISCAL WHERE A.NR_DF = ? AND F.IDmDF = ?")
            .arg(issuer == Issuer::Own ? QStringLiteral("fiscal_arqlf_nfe_proprio")
                                       : QStringLiteral("fiscal_arqlf_nfe_terceiro"));
    // A direction in neither list adds no condition, so the document is found whichever tpNf it
    // has.
    if (entry.contains(direction))
        sql += QStringLiteral(" AND F.tpNf = 0");
    else if (exit.contains(direction))
        sql += QStringLiteral(" AND F.tpNf = 1");
    const db::RecordSet rs = c.query(sql + QStringLiteral(" LIMIT 1"), {number, model});
    if (rs.empty())
        return rules::refusal(QStringLiteral("Documento Fiscal Não Localizado nos Arquivos Fiscais "));
    const rules::Num sps = rules::num(rs, 0, QStringLiteral("SPS"));
    // Status 530 can still be blocked, 531 cannot. For actions other than blocking and cancelling,
    // being found is enough.
    if (action == kBloquear && rules::above(sps, 530))
        return rules::refusal(QStringLiteral("Esta Nota Fiscal de Serviço Não Pode Ser Bloqueada "),
                              rules::kValidationTitle + QStringLiteral("????"), Icon::Information);
    if (action == kCancelarNfe && rules::isNoneOf(sps, {504}))
        return rules::numbered(QStringLiteral("174"),
                               QStringLiteral("Esta Nota Fiscal de Serviço Ja Foi Cancelada "));
    return true;
}

// The third-party query selects NULL under the names St_NFSe, SPS and STATUS so that the code
// below can read the same columns for either issuer.
Outcome<bool> checkNfse(db::Connection& c, Issuer issuer, qint64 number, qint64 action) {
    const QString sql =
        issuer == Issuer::Own
            ? QStringLiteral(
                  "SELECT F.PR_NFSe, F.NR_NFSe, F.DT_NFSe, F1.St_NFSe, F1.SPS, Z.STATUS "
                  "FROM fiscal_arqlf_nfse_proprio F LEFT JOIN fiscal_arqlf_nfse F1 ON F1.PR_NFSe = F.PR_NFSe "
                  "LEFT JOIN ztr_status Z ON Z.SPS = F1.SPS WHERE F.SIT_REG = 'E' AND F.NR_NFSe = ? LIMIT 1")
            : QStringLiteral(
                  "SELECT F.PR_NFSe, F.NR_NFSe, F.DT_NFSe, NULL AS St_NFSe, NULL AS SPS, NULL AS STATUS "
                  "FROM fiscal_arqlf_nfse_terceiro F WHERE F.SIT_REG = 'E' AND F.NR_NFSe = ? LIMIT 1");
    const db::RecordSet rs = c.query(sql, {number});
    // The test is reversed here: informing a number needs it to be absent, so an empty result is
    // the success. It must come before the general empty check, which would refuse exactly that
    // case.
    if (action == kInformarNfse) {
        if (rs.empty()) return true;
        return rules::refusal(
            QStringLiteral("Nota Fiscal de Serviço Ja Foi Informada  nos Arquivos Fiscais "));
    }
    if (rs.empty())
        return rules::refusal(
            QStringLiteral("Nota Fiscal de Serviço Não Foi Informada  nos Arquivos Fiscais "));
    if (action != kCancelarNfse) return true;
    // Tested before the status, so a note with St_NFSe 2 gets error 174 even when its SPS is 528.
    if (rules::isOneOf(rules::num(rs, 0, QStringLiteral("St_NFSe")), {2}))
        return rules::numbered(QStringLiteral("174"),
                               QStringLiteral("Esta Nota Fiscal de Serviço Ja Foi Cancelada "));
    if (rules::isOneOf(rules::num(rs, 0, QStringLiteral("SPS")), {528})) return true;
    // A received NFS-e carries no status of ours, so it never shows as cancellable.
    return rules::numbered(QStringLiteral("175"),
                           QStringLiteral("Esta Nota Fiscal de Serviço Não pode Ser Cancelada ,Por "
                                          "Favor Verifique o Status do Processo >>>>  ") +
                               rs.text(0, QStringLiteral("STATUS")) +
                               QStringLiteral(" >>>> Status Invalido "));
}

}  // namespace

Outcome<bool> VERIFICAR_NFSE(db::Connection& c, const QString& issuer, qint64 model, const QString& direction,
                             qint64 number, qint64 action) {
    // Comes before the issuer is resolved, so an empty direction gives false even with an issuer
    // text that would otherwise throw. For model 99 this is the only use of the direction.
    if (direction.isEmpty()) return false;
    const Issuer who = issuerOf(issuer, model);
    if (model == kNfse) return checkNfse(c, who, number, action);
    return checkNfe(c, who, model, direction, number, action);
}

}  // namespace vel
