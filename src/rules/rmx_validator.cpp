/*
 * Decides whether a shipping protocol may take a given step by reading its row and putting it
 * through two gates. The first concerns only the actions listed in a table, and refuses when the
 * lowest-numbered protocol waiting at a given status was issued too many days before this one. The
 * second is a switch on the action code that tests the protocol's own type and status. The first
 * refusal met is returned, so the waiting order is judged before the protocol's own state. A Null
 * status meets none of the comparisons and therefore passes the status tests.
 */
#include "rules/rmx_validator.h"

#include <QDate>
#include <vector>

#include "common/lookups.h"
#include "rules/rule_support.h"

namespace vel {

using rules::above;
using rules::isNoneOf;
using rules::isOneOf;
using rules::Num;

namespace {

// The steps that keep the protocols of their stage in order, with the message that names the
// oldest one (its parts around the day count and the protocol number).
struct ReleaseOrder {
    // The action selects the row. The stage is the SPS value among which the oldest protocol is
    // looked for; the status demanded of the protocol under check is tested separately in
    // actionRules.
    qint64 action;
    qint64 stage;
    const char* first;
    const char* second;
    const char* third;
};

// A second row for the same action would never be read, because the loop in VALIDAR_PROCESSO_RMX
// stops at the first match. The texts hold accented letters, hence the QString::fromUtf8 where
// they are joined.
constexpr ReleaseOrder kReleaseOrders[] = {
    {1222, 480, "POR FAVOR VERIFIQUE ,EXISTE RMX MAIS ANTIGOS PENDENTES NO SISTEMA PARA SEREM ENVIADOS - HA ",
     " DIAS - POR FAVOR ENVIE PRIMEIRO ESTE RMX  NR >>>> ", " LOGO APOS, O SISTEMA LIBERA OS DEMAIS "},
    {1224, 501, "POR FAVOR VERIFIQUE ,EXISTE RMX MAIS ANTIGOS PENDENTES NO SISTEMA  HA ",
     " DIAS - POR FAVOR RECEBA PRIMEIRO ESTE RMX NA EXPEDIÇÃO - RMX  NR >>>> ",
     " LOGO APOS , O SISTEMA LIBERA OS DEMAIS "},
    {1226, 470, "POR FAVOR VERIFIQUE ,EXISTE RMX PENDENTE HA ",
     " DIAS - POR FAVOR RECEBA ESTE RMX NA EMBALAGEM - RMX  NR >>>> ",
     " LIBERE O PARA A LIBERAÇÃO DOS DEMAIS "},
    {1227, 474, "POR FAVOR VERIFIQUE ,EXISTE RMX PENDENTE HA ",
     " DIAS - POR FAVOR ENVIE ESTE RMX PARA EXPEDIÇÃO - RMX  NR >>>> ",
     " LIBERE O PARA A LIBERAÇÃO DOS DEMAIS "},
};

// Type and sps stay optional so that Null remains distinct from 0. The status text serves only the
// messages; decisions rest on sps.
struct Shipment {
    qint64 rmx = 0;
    Num type;
    Num sps;
    QDate issued;
    QString status;
};

Refusal refuse176(const QString& text) {
    return rules::numbered(QStringLiteral("176"), text);
}
Refusal m1(const Shipment& s) {
    return refuse176(QStringLiteral("RMX NÃO E VALIDO , POR FAVOR VERIFIQUE O STATUS ") + s.status);
}
Refusal m2(const Shipment& s) {
    return refuse176(
        QStringLiteral("RMX NÃO E VALIDO , ESTE RMX REFERE AO RMX DO ESTOQUE PARA EXPEDIÇÃO ,POR FAVOR "
                       "VERIFIQUE O STATUS ") +
        s.status);
}
QString reprintIn(const char* system) {
    return QStringLiteral("PARA REIMPRESSÃO UILIZE O FORMULARIO CMER RMX DO SISTEMA DE ") +
           QString::fromUtf8(system) + QStringLiteral(" ");
}
// The states from which a protocol can still go back.
constexpr std::initializer_list<qint64> kReversible = {510, 511, 470, 474, 475, 501, 502};

// Where a case tests both type and status, the order of the tests decides which message is shown.
// For action 1226, type 2 at status 470 is refused by m2 although the status fits, while type 1 at
// status 480 gets m1.
Check actionRules(qint64 action, const Shipment& s) {
    switch (action) {
        case 1221:
            return isNoneOf(s.sps, {473}) ? m1(s) : Check();
        case 1222:
            return isNoneOf(s.sps, {480, 515}) ? m1(s) : Check();
        case 1224:
        case 1225:
            return isNoneOf(s.sps, {501}) ? m1(s) : Check();
        case 1226:
            if (isNoneOf(s.type, {1, 3, 5})) return m2(s);
            return isNoneOf(s.sps, {470}) ? m1(s) : Check();
        case 1227:
            if (isNoneOf(s.type, {1, 5, 3})) return m2(s);
            return isNoneOf(s.sps, {475}) ? m1(s) : Check();
        case 1788:
            return isNoneOf(s.sps, {115})
                       ? refuse176(QStringLiteral("RMX Não e Válido, Por Favor Verifique o Status >>> ") +
                                   s.status)
                       : Check();
        case 2860:
            return isNoneOf(s.sps, {470, 485})
                       ? refuse176(
                             QStringLiteral(
                                 "RMX NÃO ESTA APTO A SER ESTORNADO O SEU ENVIO , POR FAVOR VERIFIQUE O "
                                 "STATUS ") +
                             s.status)
                       : Check();
        case 2861:
            if (isNoneOf(s.type, {5})) return refuse176(QStringLiteral("RMX NÃO E UM RMX DE ESTOQUE "));
            // Only an upper bound: status 600 still passes, 601 is refused.
            return above(s.sps, 600) ? m1(s) : Check();
        case 3381:
        case 3382:
            // Only types 1 and 2 can pass, up to status 600. A Null type matches none of the three
            // lists, so it reaches the last return and is refused as well.
            if (isOneOf(s.type, {1, 2})) return above(s.sps, 600) ? m1(s) : Check();
            if (isOneOf(s.type, {5})) return refuse176(reprintIn("ESTOQUE"));
            if (isOneOf(s.type, {3})) return refuse176(reprintIn("REMESSA"));
            return refuse176(reprintIn("EMISSÃO"));
        case 9232:
            if (isOneOf(s.type, {5})) return m2(s);
            return isNoneOf(s.sps, {502}) ? m1(s) : Check();
        case 9233:
            if (isNoneOf(s.type, {1})) return m2(s);
            return isNoneOf(s.sps, {470}) ? m1(s) : Check();
        case 9236:
            // Status is tested first, so a type 3 protocol at status 600 gets error 176, not 999.
            // This action and 9665 divide the protocols by type: this one turns type 3 away, the
            // other turns away the types that are not 3.
            if (isNoneOf(s.sps, kReversible)) return m1(s);
            if (isOneOf(s.type, {3}))
                return rules::numbered(
                    QStringLiteral("999"),
                    QStringLiteral("Processo de Estorno Invalido,Utilize o Processo de ESTORNO DO "
                                   "CTREPF,Pois Este RMX Trata de CTRLEPF "));
            return std::nullopt;
        case 9665:
            if (isNoneOf(s.sps, kReversible)) return m1(s);
            if (isNoneOf(s.type, {3}))
                return rules::numbered(
                    QStringLiteral("999"),
                    QStringLiteral("Processo de Estorno Invalido,Utilize Outro Processo de ESTORNO "
                                   ",Pois Este RMX Não se Trata de CTRLEPF "));
            return std::nullopt;
        case 9663:
        case 9664:
            if (isNoneOf(s.type, {3}))
                return refuse176(QStringLiteral(
                    "PARA REIMPRESSÃO DE ETIQUETAS DE PRODUTOS DO ESTOQUE -UILIZE O FORMULARIO "
                    "CMER RMX DO SISTEMA DE ESTOQUE "));
            return above(s.sps, 600) ? m1(s) : Check();
        case 9850:
            return isNoneOf(s.sps, {478}) ? m1(s) : Check();
    }
    return std::nullopt;  // 1228 and every step without rules
}

}  // namespace

Check VALIDAR_PROCESSO_RMX(db::Connection& c, const ValidationContext& context, qint64 action, qint64 RMX) {
    const qint64 dayLimit = OBTER_PARAMETRO_NUMERO(QStringLiteral("confvel_derec"),
                                                   QStringLiteral("DIAS_RMX"), context.installation);

    // The left join keeps a protocol findable when ztr_status has no row for its SPS. A row whose
    // SIT_REG is not 'E' counts as not found.
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT X.RMX, X.IDtRMX, X.SPS, X.DT_EM, Z.STATUS FROM DEREC_RMX X "
                       "LEFT JOIN ztr_status Z ON Z.SPS = X.SPS WHERE X.RMX = ? AND X.SIT_REG = 'E' LIMIT 1"),
        {RMX});
    if (rs.empty())
        return rules::refusal(
            QStringLiteral("RMX NÃO LOCALIZADO-O PROTOCOLO INFORMADO NÃO FOI LOCALIZADO ,POR FAVOR VERIFIQUE "
                           "SE O PROTOCOLO DIGITADO ESTA CORRETO,OU SE O MESMO NÃO FOI EXCLUIDO "),
            QString(), Icon::Information);
    Shipment s;
    s.rmx = RMX;
    s.type = rules::num(rs, 0, QStringLiteral("IDtRMX"));
    s.sps = rules::num(rs, 0, QStringLiteral("SPS"));
    s.issued = rs.date(0, QStringLiteral("DT_EM"));
    s.status = rs.text(0, QStringLiteral("STATUS"));

    for (const ReleaseOrder& r : kReleaseOrders) {
        if (r.action != action) continue;
        // Oldest means the lowest RMX number at that stage, not the earliest date. The row found
        // may be the protocol under check itself; the distance is then 0 days.
        const db::RecordSet oldest = c.query(
            QStringLiteral(
                "SELECT RMX, DT_EM FROM DEREC_RMX WHERE SIT_REG = 'E' AND SPS = ? ORDER BY RMX LIMIT 1"),
            {r.stage});
        if (oldest.empty()) break;
        const QDate oldestDate = oldest.date(0, QStringLiteral("DT_EM"));
        // Without two valid dates there is no distance to measure, and an oldest protocol issued
        // on the working date holds nothing back. The break leaves only the loop, so actionRules
        // still runs.
        if (!oldestDate.isValid() || !s.issued.isValid() || oldestDate == context.workingDate) break;
        // Counted up to this protocol's issue date, not up to today. With a limit of 5 and the
        // oldest issued on the 1st, a protocol issued on the 10th is refused (9 days) and one
        // issued on the 6th passes (5 days).
        const qint64 days = oldestDate.daysTo(s.issued);
        if (days > dayLimit)
            return refuse176(QString::fromUtf8(r.first) + QString::number(days) +
                             QString::fromUtf8(r.second) + oldest.text(0, QStringLiteral("RMX")) +
                             QString::fromUtf8(r.third));
        break;
    }
    return actionRules(action, s);
}

}  // namespace vel
