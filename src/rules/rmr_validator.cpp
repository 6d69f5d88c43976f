/*
 * Decides whether a process step may be applied to a protocol RMR; a refusal also says whether the
 * caller must stop. VALIDAR_PROCESSO_RMR reads the protocol once into a Protocol, turns the step
 * code into a number and hands it to one of three groups: the fiscal-entry steps, the area steps
 * driven by a table, or the rest in otherAction. The area steps and five others must first pass a
 * release-order check against the oldest waiting protocol. An empty result, kPass, lets the step
 * go on, and codes without a rule get it too.
 */
#include "rules/rmr_validator.h"

#include <QDate>
#include <vector>

#include "common/checks.h"
#include "common/lookups.h"
#include "common/typed_input.h"
#include "rules/rule_support.h"

namespace vel {

using rules::isNoneOf;
using rules::isOneOf;
using rules::Num;

namespace {

// The protocol as the rules see it.
struct Protocol {
    qint64 rmr = 0;
    // Two separate classifications: idtRmr is the protocol type, which also leads to the area
    // flags, and idtRmerc is the goods-receipt type, on which the fiscal-entry steps branch.
    // Numbers such as 7 occur in the rules of both, so the two fields must not be swapped.
    Num idtRmr;
    Num idtRmerc;
    Num sps;
    QString status;
    // Comes, like idfEm, from the fiscal document linked to the protocol, so both are missing
    // while there is no such document.
    Num ofe;
    Num idfEm;
    db::RecordSet::Field labo, estq, ctrlq, ctrlp, ferr;  // area flags of the type; Null without a type row
};

using Verdict = std::optional<RmrRefusal>;
const Verdict kPass;  // the protocol may take part

// The three kinds of refusal: plain; information icon with a numbered title; exclamation icon with a
// user title, which also stops the caller.
RmrRefusal P(const QString& text) {
    // The false, here and in I, is the stop flag: the refusal is shown but does not stop the
    // caller.
    return {rules::refusal(text), false};
}
RmrRefusal I(const char* number, const QString& text) {
    return {rules::numbered(QLatin1String(number), text), false};
}
// Puts the title together itself, because the number stands before a fixed ending: number 003
// gives a title that ends in "003 - Usuario". The true at the end is the stop flag.
RmrRefusal W(const char* number, const QString& text) {
    return {
        rules::refusal(text, rules::kValidationTitle + QLatin1String(number) + QStringLiteral(" - Usuario"),
                       Icon::Exclamation),
        true};
}

// For a type that fits the step but has the wrong status; r4 adds the status text after the arrow.
// kWrongProcess, which shows no status, is for a type that the step does not handle.
const QString kCheckStatusP = QStringLiteral(
    "ESTA NOTA FISCAL ,NÃO PODE SER DADO ENTRADA NO FISCAL ,POR FAVOR VERIFIQUE O "
    "STATUS DO PROCESSO => ");
const QString kWrongProcess = QStringLiteral(
    "ESTA NOTA FISCAL ,NÃO PODE SER DADO ENTRADA NO FISCAL ,POR FAVOR VERIFIQUE O O "
    "PROCESSO CORRETO,O PROCESSO QUE VOCE ESTA UTILIZANDO ESTA ERRADO");

RmrRefusal r4(const Protocol& p) {
    return P(kCheckStatusP + p.status);
}
RmrRefusal r6() {
    return P(kWrongProcess);
}
// Refusal of the area steps when the protocol type and its status do not go together.
RmrRefusal r13(const Protocol& p) {
    return I(
        "999999",
        QStringLiteral("ESTE RMR NÃO ESTA APTO  PARA ENVIO POR FAVOR VERIFIQUE O STATUS DO PROCESSO  -> ") +
            p.status + QStringLiteral("-"));
}
// Reports a wrong status as r4 does, but through W, so it also stops the caller. Steps 192 to 195
// use it.
RmrRefusal r17(const Protocol& p) {
    return W("003",
             QStringLiteral("O Status do Processo Atual (STATUS)>>") + p.status +
                 QStringLiteral(
                     "  Não Se Refere ao Status Deste Processo Selecionado, Por Favor Verifique o Status "
                     "do RMR >> ") +
                 p.status + QStringLiteral("- "));
}
RmrRefusal r19() {
    return W("99999",
             QStringLiteral(
                 "Voce Esta Informando Uma Nota , Esta Não Se Refere ao Processo Selecionado, Por Favor "
                 "Verifique o Processo Selecionado "));
}

// ---- The fiscal-entry steps (107 to 111), by goods-receipt type. ----
Verdict fiscalEntry(qint64 action, const Protocol& p) {
    const qint64 type = p.idtRmerc.value_or(-1);  // Null enters no type's branch
    switch (action) {
        case 107:
            // Type 1 needs OFE 20 and status 550, and type 2 needs OFE 25 and status 552 or 1. The
            // OFE is tested first, so a wrong one is reported even when the status is wrong too.
            if (type == 1) {
                if (isNoneOf(p.ofe, {20}))
                    return I(
                        "164",
                        QStringLiteral("Este DF ,Não Pode Ser Dado Entrada no Fiscal ,Por Favor Verifique a "
                                       "Natureza de Operação Informada no RMERC , Não Confere Com o Processo "
                                       "Seleciomado ,Por Favor Verifique a OFE -Informada PROCESSO OFE => ") +
                            rules::text(p.ofe) + QStringLiteral(" "));
                if (isNoneOf(p.sps, {550}))
                    return I("165",
                             QStringLiteral(
                                 "Este DF ,Não Pode Ser Dado Entrada no Fiscal ,Por Favor Verifique O DF ja "
                                 "Foi Registrado RMR => ") +
                                 QString::number(p.rmr) + QStringLiteral(" Verifique o Seu Status >> ") +
                                 p.status);
                return kPass;
            }
            if (type == 2) {
                if (isNoneOf(p.ofe, {25}))
                    return P(
                        QStringLiteral(
                            "ESTA NOTA FISCAL ,NÃO PODE SER DADO ENTRADA NO FISCAL ,POR FAVOR VERIFIQUE A "
                            "NATUREZA DE OPERAÇÃO INFORMADA NÃO CONFERE COM O PROCESS0 OFE => ") +
                        rules::text(p.ofe));
                if (isNoneOf(p.sps, {552, 1})) return r4(p);
                return kPass;
            }
            // Type 3 has no accepted status in this step; the text sends the user to the process
            // that fits it.
            if (type == 3)
                return P(
                    QStringLiteral(
                        "ESTA NOTA FISCAL ,NÃO PODE SER DADO ENTRADA NO FISCAL ,O PROCESSO DELA FOI LANÇADO "
                        "COMO  GARANTIA E VOCE ESTA SELECIONANDO O PROCESSO DE RECOM ,SE A NOTA FOR DE RECOM "
                        ",SOLICITE A CORREÇÃO DO PROCESSO, SELECIONE O PROCESSO CORRETO ,POR FAVOR VERIFIQUE "
                        "O STATUS DO PROCESSO => ") +
                    p.status);
            return r6();
        case 108:
            // Each type has its own status here. Type 2 at 550 gets the status refusal r4,
            // although 550 is right for type 1, while a type outside 1 to 3 gets r6 for the wrong
            // process.
            if (type == 1) return isNoneOf(p.sps, {550}) ? r4(p) : kPass;
            if (type == 2) return isNoneOf(p.sps, {552}) ? r4(p) : kPass;
            if (type == 3) return isNoneOf(p.sps, {551, 553}) ? r4(p) : kPass;
            return r6();
        case 109:
            // Only type 4 is judged here, and only type 22 in step 110. Other types pass these two
            // steps whatever their status.
            return type == 4 && isNoneOf(p.sps, {553}) ? r4(p) : kPass;
        case 110:
            return type == 22 && isNoneOf(p.sps, {569}) ? r4(p) : kPass;
        case 111:
            // A protocol without a goods-receipt type holds -1 at this point and is refused as
            // well, whereas steps 109 and 110 let it pass.
            if (type != 7)
                return P(
                    QStringLiteral(
                        "ESTA NOTA FISCAL ,NÃO PODE SER DADO ENTRADA NO FISCAL ,POR FAVOR VERIFIQUE O O "
                        "PROCESSO CORRETO,O PROCESSO QUE VOCE ESTA UTILIZANDO ESTA ERRADO-VERIFIQUE O TIPO "
                        "DE "
                        "RMERC ,O PROCESSO QUE VOCE SELECIONOU E PARA TRMERC=7,O QUE VC SELECIONOU E >>") +
                    rules::text(p.idtRmerc));
            // 38 is one of the wrong statuses but has a text of its own: the entry has already
            // been made, and the message names the RMR. The remaining wrong ones share r4.
            if (isNoneOf(p.sps, {554})) {
                if (isOneOf(p.sps, {38}))
                    return P(QStringLiteral(
                                 "ESTA NOTA FISCAL ,NÃO PODE SER DADO ENTRADA NO FISCAL ,POIS A MESMA JA FOI "
                                 "ENTRADA COM O RMR > ") +
                             QString::number(p.rmr) +
                             QStringLiteral(" Por Favor Verifique o Status Do Processo => ") + p.status);
                return r4(p);
            }
            return kPass;
    }
    // Covers values outside 107 to 111, which the caller does not pass.
    return kPass;
}

// ---- The area steps (176 to 180): the area flag of the protocol's type, then the status each
// protocol type must have to be sent there. ----
struct TypeStatus {
    qint64 type;
    qint64 status;
};
// One row of the table that drives the area steps. A further step of this kind needs a row and no
// branch of its own, as the loop in VALIDAR_PROCESSO_RMR applies the same tests to each row.
struct Area {
    qint64 action;
    // A pointer to member: it says which flag counts without tying the row to one protocol, and is
    // resolved later with p.*a.flag.
    db::RecordSet::Field Protocol::*flag;
    const char* message;
    // A type that is missing from the list is not held to a status: in step 176 type 3 must be at
    // 47, while type 5 is not tested.
    std::vector<TypeStatus> required;
};

const std::vector<Area>& areas() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Area> a = {
        {176,
         &Protocol::labo,
         "ESTE PROTOCOLO NÃO SE REFERE A MATERIAL DE LABORATORIO,POR FAVOR UTILIZE A OPÇÃO CORRETA",
         {{1, 49}, {3, 47}, {7, 36}, {9, 40}, {10, 39}}},
        {177,
         &Protocol::estq,
         "ESTE PROTOCOLO NÃO SE REFERE A MATERIAL DE ESTOQUE,POR FAVOR UTILIZE A OPÇÃO CORRETA",
         {{4, 41}, {8, 38}, {11, 38}, {12, 41}}},
        {178,
         &Protocol::ctrlq,
         "ESTE PROTOCOLO NÃO SE REFERE A MATERIAL DE CTRLE DE QUALIDADE,POR FAVOR UTILIZE A OPÇÃO CORRETA",
         {{6, 44}, {5, 37}, {4, 42}, {2, 48}, {3, 46}, {12, 42}, {13, 42}, {14, 37}}},
        {179,
         &Protocol::ctrlp,
         "ESTE PROTOCOLO NÃO SE REFERE A MATERIAL DO CTRLE DE PRODUÇÃO,POR FAVOR UTILIZE A OPÇÃO CORRETA",
         {{1, 49}, {7, 36}, {9, 40}, {10, 39}, {13, 43}}},
        {180,
         &Protocol::ferr,
         "ESTE PROTOCOLO NÃO SE REFERE A MATERIAL DE ESTOQUE,POR FAVOR UTILIZE A OPÇÃO CORRETA",
         {{1, 49}, {9, 40}, {7, 36}, {10, 39}}},
    };
    return a;
}

// Release-order check A: the oldest protocol waiting to be sent to an area must not be older than
// the day limit allows.
Verdict releaseOrderA(db::Connection& c, const Protocol& p, const QDate& workingDate, qint64 dayLimit) {
    // SPS 36 to 49 is the waiting range, and the statuses required in the areas table lie within
    // it. The lowest RMR stands for the oldest protocol.
    const db::RecordSet oldest =
        c.query(QStringLiteral("SELECT RMR, DT_EM FROM DEREC_RMR WHERE SIT_REG = 'E' AND SPS > 35 AND SPS < "
                               "50 ORDER BY RMR LIMIT 1"));
    if (oldest.empty()) return kPass;
    const QDate oldestDate = oldest.date(0, QStringLiteral("DT_EM"));
    // A protocol that waits since the working day is no delay, and an undated one cannot be
    // measured, so the step goes on in both cases.
    if (!oldestDate.isValid() || oldestDate == workingDate) return kPass;
    // Reads the date of the protocol being handled. If it is already at status 50 or later, or is
    // not in situation 'E', no row comes back and the order rule does not bind it.
    const db::RecordSet self = c.query(
        QStringLiteral("SELECT DT_EM FROM DEREC_RMR WHERE RMR = ? AND SIT_REG = 'E' AND SPS < 50 LIMIT 1"),
        {p.rmr});
    if (self.empty()) return kPass;
    const QDate selfDate = self.date(0, QStringLiteral("DT_EM"));
    // Equal dates pass whatever the limit, and this is also how the oldest protocol itself gets
    // through to be released.
    if (!selfDate.isValid() || selfDate == oldestDate) return kPass;
    // Measures the distance between the two protocols, not the time up to the working day. Dates
    // of 1 and 9 March give 8 days: a limit of 5 refuses, a limit of 8 passes.
    if (oldestDate.daysTo(selfDate) > dayLimit)
        return I(
            "999999",
            QStringLiteral("Por Favor Verifique ,Existe RMR Pendentes  de Dias Anteriores Aguardando o ENVIO "
                           ",Libere o PROTOCOLO RMR Nr >>>> ") +
                oldest.text(0, QStringLiteral("RMR")) +
                QStringLiteral("  Para Poder Prosseguir Liberando os Demais "));
    return kPass;
}

// Release-order check B: the same for the positions of the protocols in a stage. The stages of
// the five steps follow the order in which the steps are listed.
qint64 stageOf(qint64 action) {
    switch (action) {
        case 185:
            return 350;
        case 186:
            return 200;
        case 187:
            return 299;
        case 189:
            return 421;
        // The caller admits just the five steps, so this branch stands for 190. A step added to
        // the caller's test needs a case here as well, or it would be measured against stage 110.
        default:
            return 110;  // 190
    }
}

Verdict releaseOrderB(db::Connection& c, qint64 action, const Protocol& p, const QDate& workingDate,
                      qint64 dayLimit) {
    // Looks at one exact stage in the positions table, where check A takes a range of statuses
    // from the protocols themselves.
    const db::RecordSet oldest = c.query(QStringLiteral("SELECT RMR, DT_ERMR FROM DEREC_RMR_POSICAO WHERE "
                                                        "SIT_REG = 'E' AND SPS = ? ORDER BY RMR LIMIT 1"),
                                         {stageOf(action)});
    if (oldest.empty()) return kPass;
    const QDate oldestDate = oldest.date(0, QStringLiteral("DT_ERMR"));
    if (!oldestDate.isValid() || oldestDate == workingDate) return kPass;
    // The own position is found by SIT_RMR 'P', whatever its stage. Without such a position the
    // order rule does not apply.
    const db::RecordSet self = c.query(
        QStringLiteral("SELECT DT_ERMR FROM DEREC_RMR_POSICAO WHERE RMR = ? AND SIT_RMR = 'P' LIMIT 1"),
        {p.rmr});
    if (self.empty()) return kPass;
    const QDate selfDate = self.date(0, QStringLiteral("DT_ERMR"));
    if (!selfDate.isValid()) return kPass;
    // The oldest protocol is recognised by its number here, where check A goes by the date. It
    // must be let through, because it is the very one the message asks to release.
    if (oldest.integer(0, QStringLiteral("RMR")) != p.rmr && oldestDate.daysTo(selfDate) > dayLimit)
        return I(
            "999999",
            QStringLiteral("POR FAVOR VERIFIQUE ,EXISTE RMR PENDENTE DE DIAS ANTERIORES AGUARDANDO LIBERAÇÃO "
                           ",LIBERE O RMR NR >> ") +
                oldest.text(0, QStringLiteral("RMR")) + QStringLiteral(" EMISSAO ") +
                toDisplayDate(oldestDate) + QStringLiteral("  PARA PODER PROSSEGUIR LIBERANDO OS DEMAIS"));
    return kPass;
}

// Judges the step by the values already held in p, without a query. Steps 185, 186 and 187 have no
// case here, so the release order checked before this call is their only rule.
Verdict otherAction(qint64 action, const Protocol& p) {
    const QString status = p.status;
    switch (action) {
        case 182:
            return isNoneOf(p.sps, {30})
                       ? I("999999", QStringLiteral("ESTE RMR NÃO ESTA APTO  PARA ESTE PROCESSO POR FAVOR "
                                                    "VERIFIQUE O STATUS DO PROCESSO  -> ") +
                                         status + QStringLiteral("-"))
                       : kPass;
        case 189:
            // Type 7 is sent to another option before the status is looked at, because no status
            // would make this the right step for it.
            if (isOneOf(p.idtRmr, {7}))
                return P(QStringLiteral(
                    "ESTE PROTOCOLO REFERE SE A MATERIAL DE CONTROLE DE PRODUÇÃO ,POR FAVOR UTILIZE A "
                    "OPÇÃO === RC01-ENVIAR MATERIAL P/CTRLP ==="));
            if (isNoneOf(p.sps, {110}))
                return I("999999",
                         QStringLiteral(
                             "ESTE RMR NÃO ESTA APTO A SER RECEBIDO PELO ESTOQUE ,POR FAVOR VERIFICAR O "
                             "STATUS -> ") +
                             status + QStringLiteral("-"));
            return kPass;
        case 190:
            // 110 is also the stage whose oldest position the release-order check has looked at
            // for this step.
            if (isNoneOf(p.sps, {110}))
                return I("999999",
                         QStringLiteral(
                             "ESTE RMR NÃO ESTA DISPONIVEL PARA RECEBER-> POR FAVOR VERIFIQUE O STATUS DO "
                             "PROCESSO  -> ") +
                             status);
            return kPass;
        case 192:
        case 193: {
            // The status is tested before the type, so a protocol that is wrong in both gets the
            // status message.
            if (isNoneOf(p.sps, {21})) return r17(p);
            // Step 192 takes type 2 and step 193 takes type 3. A protocol of the other type of the
            // pair gets a text that names the mix-up; a type outside the pair, such as 16, gets
            // the general r19.
            const qint64 wanted = action == 192 ? 2 : 3;
            if (isNoneOf(p.idtRmr, {wanted})) {
                if (action == 192 && isOneOf(p.idtRmr, {3}))
                    return W("99999",
                             QStringLiteral(
                                 "Voce Esta Informando Uma Nota de CTRLEPF no Processo de GARANTIA Esta "
                                 "Não Se Refere a este Processo Selecionado, Por Favor Verifique o "
                                 "Processo Selecionado "));
                if (action == 193 && isOneOf(p.idtRmr, {2}))
                    return W("99999",
                             QStringLiteral(
                                 "Voce Esta Informando Uma Nota de GARANTIA no Processo de CTRLEPF Esta "
                                 "Não Se Refere a este Processo Selecionado, Por Favor Verifique o "
                                 "Processo Selecionado "));
                return r19();
            }
            return kPass;
        }
        case 194:
        case 195:
            return isNoneOf(p.sps, {551, 560}) ? r17(p) : kPass;
        case 200:
            // Judged by the type alone; the status plays no part.
            return isNoneOf(p.idtRmr, {16})
                       ? W("003", QStringLiteral("O RMR Informado Não Se Refere a Uma NF ENTRADA "
                                                 "RNICMS, Por Favor Verifique a Nota Fiscal( RMR)"))
                       : kPass;
        case 784:
            return isNoneOf(p.sps, {104})
                       ? I("178",
                           QStringLiteral(
                               "Este Protocolo  ,Não Pode Ser Dado Entrada no Estoque ,Por Favor Verifique "
                               "O   RMR => ") +
                               QString::number(p.rmr) + QStringLiteral(" Verifique o Seu Status >> ") +
                               status)
                       : kPass;
        case 1191:
            // The goods-receipt type comes first: a protocol of type 1 is told that it is no
            // purchase of goods, even when its status is 440.
            if (isNoneOf(p.idtRmerc, {7, 8}))
                return P(QStringLiteral("Este Processo não se Refere a Aquisição de Mercadoria"));
            if (isNoneOf(p.sps, {440}))
                return P(QStringLiteral("ESTE RMR NÃO ESTA APTO A SER AUDITADO ,POR FAVOR VERIFIQUE O STATUS "
                                        "DO PROCESSO => ") +
                         status);
            return kPass;
        case 2400:
            return isNoneOf(p.sps, {542})
                       ? P(QStringLiteral("ESTE RMR NÃO ESTA APTO PARA EMITIR A NF ENTRADA DA NF ALVULSA "
                                          ",POR FAVOR VERIFIQUE O STATUS DO PROCESSO => ") +
                           status)
                       : kPass;
        case 9032:
            // The status counts for goods-receipt type 1 alone: it passes at 48 and is refused at
            // 49. Types other than 1 pass at either.
            return isOneOf(p.idtRmerc, {1}) && isNoneOf(p.sps, {48})
                       ? P(QStringLiteral("ESTA NOTA FISCAL ,NÃO PODE SER ESTORNADA ,POR FAVOR VERIFIQUE O "
                                          "STATUS DO PROCESSO "
                                          "=> ") +
                           status)
                       : kPass;
        case 9045:
            // Names the status that blocks: 560 is refused, and 551, for example, passes.
            return isOneOf(p.sps, {560}) ? P(QStringLiteral("ESTE RMR NÃO PODE SER ESTORNADO ,POR FAVOR "
                                                            "VERIFIQUE O STATUS DO PROCESSO >>") +
                                             status)
                                         : kPass;
        case 9052:
            return isOneOf(p.idtRmerc, {7})
                       ? P(QStringLiteral("ESTE PROCESSO NÃO REFERE SE A PROCESSO DE SERVIÇO E SIM DE "
                                          "VENDA - NÃO EMITE ETIQUETA "))
                       : kPass;
        case 9376:
            // As in step 9032, a status is tied to one type: type 7 must be at 554, and other
            // types are not tested.
            return isOneOf(p.idtRmerc, {7}) && isNoneOf(p.sps, {554})
                       ? P(QStringLiteral("ESTA RMR ,NÃO PODE SER ESTORNADA ,POR FAVOR VERIFIQUE O STATUS DO "
                                          "PROCESSO => ") +
                           status)
                       : kPass;
        case 9377:
            // The issuer is tested before the status range. With issuer 1, status 540 is too early
            // and 600 too late, while 560 passes.
            if (isNoneOf(p.idfEm, {1}))
                return P(QStringLiteral(
                             "ESTE RMR NÃO SE TRATA DE EMISSÃO TERCEIROS  ,POR FAVOR VERIFIQUE O STATUS DO "
                             "PROCESSO => ") +
                         status);
            // Only a protocol still in the fiscal-entry stage can have its entry reversed.
            if (rules::below(p.sps, 550) || rules::above(p.sps, 570))
                return P(
                    QStringLiteral(
                        "Este RMR Não Pode Ser Estornado,Por Favor Verifique o Status do Processo ,POR FAVOR "
                        "VERIFIQUE O STATUS DO PROCESSO => ") +
                    status);
            return kPass;
        case 9382:
            // This step wants issuer 1 and step 9383 wants issuer 0. Each refusal points to the
            // other reprint option, so the pair divides the protocols by issuer.
            return isNoneOf(p.idfEm, {1})
                       ? P(QStringLiteral("ESTE RMR NÃO SE TRATA DE EMISSÃO TERCEIROS ,UTILIZE A OPÇÃO DE "
                                          "REIMPRESSAO DE PRNFE ,POR FAVOR VERIFIQUE O STATUS DO PROCESSO "
                                          "=> ") +
                           status)
                       : kPass;
        case 9383:
            return isNoneOf(p.idfEm, {0})
                       ? P(QStringLiteral("ESTE RMR NÃO SE TRATA DE EMISSÃO PROPRIA ,UTILIZE A OPÇÃO DE "
                                          "REIMPRESSAO DE RMERC ,POR FAVOR VERIFIQUE O STATUS DO PROCESSO "
                                          "=> ") +
                           status)
                       : kPass;
        case 9400:
            if (isNoneOf(p.sps, {350}))
                return I("999999",
                         QStringLiteral(
                             "ESTE RMR NÃO ESTA DISPONIVEL PARA O ESTORNO DO ENVIO AO CTRLP-> POR FAVOR "
                             "VERIFIQUE O STATUS DO PROCESSO  -> ") +
                             status);
            // Tested after the status, the reverse of step 189: a protocol of type 5 passes at 350
            // above and is then sent to the stock option.
            if (isOneOf(p.idtRmr, {5}))
                return P(QStringLiteral(
                    "ESTE PROTOCOLO DE RMR REFERE SE A MATERIAL DE ESTOQUE -POR FAVOR UTILIZE A OPÇÃO "
                    "===> RC02-ENVIAR MATERIAL ESTOQUE ==="));
            return kPass;
    }
    return kPass;  // 112 to 120, 181, 6270 and the other steps without rules
}

// Sets the found flag on both outcomes and returns a default Protocol when no row matches, so the
// caller must test the flag first. A protocol in situation 'X' counts as not found.
Protocol readProtocol(db::Connection& c, qint64 rmr, bool* found) {
    // Left joins keep a protocol that has no type row, entry record, fiscal document or status
    // text. The document is reached in two hops: RMR leads to the entry record, and its NR_FISCAL
    // leads to the document.
    const db::RecordSet rs = c.query(
        QStringLiteral(
            "SELECT R.RMR, R.IDtRMR, R.IDtRMERC, R.SPS, T.LABO, T.ESTQ, T.CTRLQ, T.CTRLP, T.FERR, F.OFE, "
            "F.IDF_EM, Z.STATUS FROM DEREC_RMR R "
            "LEFT JOIN derec_rmr_idtipo T ON T.IDtRMR = R.IDtRMR "
            "LEFT JOIN FISCAL_ARQLF_ARQENTRADA E ON E.RMR = R.RMR "
            "LEFT JOIN FISCAL_ARQLF F ON F.NR_FISCAL = E.NR_FISCAL "
            "LEFT JOIN ztr_status Z ON Z.SPS = R.SPS "
            "WHERE R.RMR = ? AND R.SIT_REG <> 'X' LIMIT 1"),
        {rmr});
    Protocol p;
    *found = !rs.empty();
    if (rs.empty()) return p;
    p.rmr = rmr;
    p.idtRmr = rules::num(rs, 0, QStringLiteral("IDtRMR"));
    p.idtRmerc = rules::num(rs, 0, QStringLiteral("IDtRMERC"));
    p.sps = rules::num(rs, 0, QStringLiteral("SPS"));
    p.status = rs.text(0, QStringLiteral("STATUS"));
    p.ofe = rules::num(rs, 0, QStringLiteral("OFE"));
    p.idfEm = rules::num(rs, 0, QStringLiteral("IDF_EM"));
    p.labo = rs.field(0, QStringLiteral("LABO"));
    p.estq = rs.field(0, QStringLiteral("ESTQ"));
    p.ctrlq = rs.field(0, QStringLiteral("CTRLQ"));
    p.ctrlp = rs.field(0, QStringLiteral("CTRLP"));
    p.ferr = rs.field(0, QStringLiteral("FERR"));
    return p;
}

}  // namespace

// The protocol is looked up before the step code is examined, so a missing protocol is refused
// even for a step without rules.
std::optional<RmrRefusal> VALIDAR_PROCESSO_RMR(db::Connection& c, const ValidationContext& context,
                                               const QString& actionText, qint64 RMR) {
    // Needed only by the two release-order checks, but read up front for any step.
    const qint64 dayLimit = OBTER_PARAMETRO_NUMERO(QStringLiteral("confvel_derec"),
                                                   QStringLiteral("DIAS_RMR"), context.installation);

    bool found = false;
    const Protocol p = readProtocol(c, RMR, &found);
    if (!found)
        return RmrRefusal{
            // The stop flag is set here too, since without a protocol the rules have nothing to
            // judge.
            rules::refusal(QStringLiteral("PROTOCOLO RMR NÃO LOCALIZADO"),
                           QStringLiteral("VELDRANO 18 - AUSENCIA DE INFORMAÇÃO"), Icon::Information),
            true};

    // Codes are matched as exact texts: only the plain digits of a code name its rules.
    const auto code = input::key(actionText, Refusal{});
    // Converting the number back to text catches other spellings: if "0107" is read as 107, it
    // prints as "107", differs from what was typed, and passes without any rule. A text that gives
    // no number passes in the same way.
    if (!code || !code.value() || QString::number(*code.value()) != actionText) return kPass;
    const qint64 action = *code.value();

    // These steps end here and take part in no release-order check.
    if (action >= 107 && action <= 111) return fiscalEntry(action, p);

    // The action codes in the table differ, so at most one row matches, and the match returns from
    // inside the loop.
    for (const Area& a : areas()) {
        if (a.action != action) continue;
        // Comes before the flag and the status, so an older waiting protocol is reported first,
        // even when this one would be refused anyway.
        if (Verdict r = releaseOrderA(c, p, context.workingDate, dayLimit)) return r;
        const db::RecordSet::Field& flag = p.*a.flag;  // a Null flag refuses nothing
        // "S" means that the type belongs to the area; any other text refuses. The message needs
        // fromUtf8 because its accented letters are stored as UTF-8 bytes.
        if (flag && *flag != QLatin1String("S")) return I("999999", QString::fromUtf8(a.message));
        // Only the pair of the protocol's own type can refuse. Type 4 must be at 42 for step 178,
        // so at 41 it gets r13, although 41 is its right status for step 177.
        for (const TypeStatus& ts : a.required)
            if (isOneOf(p.idtRmr, {ts.type}) && isNoneOf(p.sps, {ts.status})) return r13(p);
        if (action != 180) {
            // A protocol refused by the area must be received back before it is sent again.
            const db::RecordSet item = c.query(
                QStringLiteral("SELECT SPS FROM DEREC_RMR_RELDADOS WHERE RMR = ? AND SIT_REG = 'E' LIMIT 1"),
                {RMR});
            // Status 30 is looked for in an item and not in the protocol row. One item speaks for
            // the whole protocol, and a protocol without items passes.
            if (!item.empty() && isOneOf(rules::num(item, 0, QStringLiteral("SPS")), {30}))
                return I("199",
                         QStringLiteral(
                             "Primeiro Receba o RMR Recusado ,Apos Receber Utilize a Opção de Envio-Este "
                             "RMR Deve ser Recebido a Sua Recusa,Por Favor Receba Antes o Protocolo "
                             "Recusado"));
        }
        // An area step ends here and does not go on to otherAction.
        return kPass;
    }

    if (action == 185 || action == 186 || action == 187 || action == 189 || action == 190)
        if (Verdict r = releaseOrderB(c, action, p, context.workingDate, dayLimit)) return r;
    return otherAction(action, p);
}

}  // namespace vel
