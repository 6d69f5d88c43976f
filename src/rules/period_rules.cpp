/*
 * Checks the opening, the closing and the dates of a fiscal period against the rows of
 * fiscal_arqsf_aef whose SIT_REG is 'E'. The action chooses which period readPeriod() fetches and
 * which dates are compared; where no such period exists, the action passes. The last function only
 * looks up a period's number by status.
 */
#include "rules/period_rules.h"

#include <stdexcept>

#include "common/checks.h"
#include "common/db/database.h"
#include "rules/rule_support.h"

namespace vel {

namespace {

// The SPS value that marks a period as open; readPeriod() binds it when only open periods are
// wanted.
constexpr qint64 kAberta = 806;

// The most recent period is the one with the highest number; the open one is unique, so first and
// last agree there.
db::RecordSet readPeriod(db::Connection& c, bool onlyOpen, bool mostRecent) {
    // The placeholder and its parameter depend on the same flag and must change together, or the
    // bound values no longer match the SQL.
    return c.query(
        QStringLiteral("SELECT nAEF, AAMM, DT_INI, DT_FIN FROM fiscal_arqsf_aef WHERE SIT_REG = 'E'%1 "
                       "ORDER BY nAEF %2 LIMIT 1")
            .arg(onlyOpen ? QStringLiteral(" AND SPS = ?") : QString(),
                 mostRecent ? QStringLiteral("DESC") : QStringLiteral("ASC")),
        onlyOpen ? db::Params{kAberta} : db::Params{});
}

// An invalid QDate sorts before valid ones, so without this throw an invalid final date would slip
// through the test against the period's end.
QDate requireDate(const QDate& d, const char* what) {
    if (!d.isValid()) throw std::invalid_argument(what);
    return d;
}

}  // namespace

Check VALIDAR_PERIODO_APURACAO(db::Connection& c, qint64 action, const QDate& initialDate,
                               const QDate& finalDate) {
    const QString aammLabel = QStringLiteral("  REFERENTE AO AAMM -> ");
    // Opening ignores both dates: one open period is enough to refuse.
    if (action == kAbrirApuracao) {
        const db::RecordSet rs = readPeriod(c, true, true);
        if (rs.empty()) return std::nullopt;
        return rules::refusal(
            QStringLiteral("JA EXISTE LANCAMENTO DE ARQUIVO FISCAL ABERTO COM O NUMERO -> ") +
            rs.text(0, QStringLiteral("nAEF")) + aammLabel + rs.text(0, QStringLiteral("AAMM")) +
            QStringLiteral(" SOMENTE APOS O ENCERRAMENTO DESTA APURAÇÃO E PERMITIDA A ABERTURA DE UMA "
                           "NOVA APURAÇÃO"));
    }
    if (action == kEncerrarApuracao) {
        // Takes the highest-numbered period whatever its SPS, not just an open one.
        const db::RecordSet rs = readPeriod(c, false, true);
        if (rs.empty()) return std::nullopt;
        const QDate end = rs.date(0, QStringLiteral("DT_FIN"));
        if (!end.isValid()) return std::nullopt;  // a Null end is never compared
        // The end day itself is accepted: with an end of 31/01, a final date of 31/01 passes and
        // 30/01 is refused.
        if (requireDate(finalDate, "final date is no date") >= end) return std::nullopt;
        return rules::refusal(
            QStringLiteral("A DATA DE HOJE ") + toDisplayDate(finalDate) +
            QStringLiteral(" E MENOR QUE A DATA DO FIM DE PERIODO DE APURAÇÃO -> ") + toDisplayDate(end) +
            aammLabel + rs.text(0, QStringLiteral("AAMM")) +
            QStringLiteral(" SOMENTE APOS O DIA DE ENCERRAMENTO DO PERIODO DE APURAÇÃO E PERMITIDA O "
                           "FECHAMENTO DA APURAÇÃO"));
    }
    // Any other action must keep its dates inside the open period, both bounds included.
    const db::RecordSet rs = readPeriod(c, true, false);
    if (rs.empty()) return std::nullopt;
    const QDate start = rs.date(0, QStringLiteral("DT_INI"));
    const QDate end = rs.date(0, QStringLiteral("DT_FIN"));
    const QString inRange = QStringLiteral(" SOMENTE ESCOLHA DATAS NO PERIODO DE APURAÇÃO");
    // A period without a start date skips this test, and the initial date is then not validated
    // either. The start is tested first, so when both dates fall outside, only the initial one is
    // reported.
    if (start.isValid() && requireDate(initialDate, "initial date is no date") < start)
        return rules::refusal(
            QStringLiteral("A DATA INICIAL DO PERIODO INFORMADA ") + toDisplayDate(initialDate) +
            QStringLiteral(" E MENOR QUE A DATA DO INICIO DE PERIODO DE APURAÇÃO -> ") +
            toDisplayDate(start) + aammLabel + rs.text(0, QStringLiteral("AAMM")) + inRange);
    if (end.isValid() && requireDate(finalDate, "final date is no date") > end)
        return rules::refusal(QStringLiteral("A DATA FINAL DO PERIODO INFORMADA ") +
                              toDisplayDate(finalDate) +
                              QStringLiteral(" E MAIOR QUE A DATA DO FIM DE PERIODO DE APURAÇÃO -> ") +
                              toDisplayDate(end) + aammLabel + rs.text(0, QStringLiteral("AAMM")) + inRange);
    return std::nullopt;
}

qint64 OBTER_NR_APURACAO(db::Connection& c, qint64 sps) {
    const db::RecordSet rs = c.query(
        QStringLiteral(
            "SELECT nAEF FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' AND SPS = ? ORDER BY nAEF LIMIT 1"),
        {sps});
    // 0 stands for no period with that status; among several, the lowest number is returned.
    return rs.empty() ? 0 : rs.integer(0, QStringLiteral("nAEF"));
}

}  // namespace vel
