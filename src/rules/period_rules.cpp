#include "rules/period_rules.h"

#include <stdexcept>

#include "common/checks.h"
#include "common/db/database.h"
#include "rules/rule_support.h"

namespace vel {

namespace {

constexpr int kAberta = 806;

// The most recent period is the one with the highest number; the open one is unique, so first and
// last agree there.
db::RecordSet readPeriod(bool onlyOpen, bool mostRecent) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    return c.query(
        QStringLiteral("SELECT nAEF, AAMM, DT_INI, DT_FIN FROM fiscal_arqsf_aef WHERE SIT_REG = 'E'%1 "
                       "ORDER BY nAEF %2 LIMIT 1")
            .arg(onlyOpen ? QStringLiteral(" AND SPS = ?") : QString(),
                 mostRecent ? QStringLiteral("DESC") : QStringLiteral("ASC")),
        onlyOpen ? db::Params{kAberta} : db::Params{});
}

QDate requireDate(const QDate& d, const char* what) {
    if (!d.isValid()) throw std::invalid_argument(what);
    return d;
}

}  // namespace

bool VALIDAR_PERIODO_APURACAO(int action, const QString& initialDate, const QDate& finalDate) {
    const QString aammLabel = QStringLiteral("  REFERENTE AO AAMM -> ");
    if (action == kAbrirApuracao) {
        const db::RecordSet rs = readPeriod(true, true);
        if (rs.empty()) return true;
        return rules::refuse(
            QStringLiteral("JA EXISTE LANCAMENTO DE ARQUIVO FISCAL ABERTO COM O NUMERO -> ") +
            rs.text(0, QStringLiteral("nAEF")) + aammLabel + rs.text(0, QStringLiteral("AAMM")) +
            QStringLiteral(" SOMENTE APOS O ENCERRAMENTO DESTA APURAÇÃO E PERMITIDA A ABERTURA DE UMA "
                           "NOVA APURAÇÃO"));
    }
    if (action == kEncerrarApuracao) {
        const db::RecordSet rs = readPeriod(false, true);
        if (rs.empty()) return true;
        const QDate end = rs.date(0, QStringLiteral("DT_FIN"));
        if (!end.isValid()) return true;  // a Null end is never compared
        if (requireDate(finalDate, "final date is no date") >= end) return true;
        return rules::refuse(
            QStringLiteral("A DATA DE HOJE ") + toDisplayDate(finalDate) +
            QStringLiteral(" E MENOR QUE A DATA DO FIM DE PERIODO DE APURAÇÃO -> ") + toDisplayDate(end) +
            aammLabel + rs.text(0, QStringLiteral("AAMM")) +
            QStringLiteral(" SOMENTE APOS O DIA DE ENCERRAMENTO DO PERIODO DE APURAÇÃO E PERMITIDA O "
                           "FECHAMENTO DA APURAÇÃO"));
    }
    const db::RecordSet rs = readPeriod(true, false);
    if (rs.empty()) return true;
    const QDate start = rs.date(0, QStringLiteral("DT_INI"));
    const QDate end = rs.date(0, QStringLiteral("DT_FIN"));
    const QString inRange = QStringLiteral(" SOMENTE ESCOLHA DATAS NO PERIODO DE APURAÇÃO");
    if (start.isValid() && requireDate(parseDisplayOrSqlDate(initialDate), "initial date is no date") < start)
        return rules::refuse(QStringLiteral("A DATA INICIAL DO PERIODO INFORMADA ") + initialDate +
                             QStringLiteral(" E MENOR QUE A DATA DO INICIO DE PERIODO DE APURAÇÃO -> ") +
                             toDisplayDate(start) + aammLabel + rs.text(0, QStringLiteral("AAMM")) + inRange);
    if (end.isValid() && requireDate(finalDate, "final date is no date") > end)
        return rules::refuse(QStringLiteral("A DATA FINAL DO PERIODO INFORMADA ") + toDisplayDate(finalDate) +
                             QStringLiteral(" E MAIOR QUE A DATA DO FIM DE PERIODO DE APURAÇÃO -> ") +
                             toDisplayDate(end) + aammLabel + rs.text(0, QStringLiteral("AAMM")) + inRange);
    return true;
}

qint64 OBTER_NR_APURACAO(int sps) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    const db::RecordSet rs = c.query(
        QStringLiteral(
            "SELECT nAEF FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' AND SPS = ? ORDER BY nAEF LIMIT 1"),
        {sps});
    return rs.empty() ? 0 : rs.integer(0, QStringLiteral("nAEF"));
}

}  // namespace vel
