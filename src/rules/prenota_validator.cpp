/*
 * Decides whether one workflow action may be applied to one fiscal document, and returns the first
 * refusal found when it may not. VALIDAR_PRENOTA runs its steps in a fixed order: readPrenota
 * fills a Prenota snapshot with one joined query, the issuer and the waiting queue are checked,
 * actionTest judges the snapshot by action code without touching the database, and itemCheck
 * compares quantities when an own exit is issued. The order matters because the user sees just one
 * refusal, and because later steps rely on what the earlier ones have settled. An empty Check
 * means that the action may go on.
 */
#include "rules/prenota_validator.h"

#include <QDate>
#include <QHash>
#include <QString>

#include "common/decimal.h"
#include "common/lookups.h"
#include "rules/rule_support.h"

namespace vel {

using rules::above;
using rules::below;
using rules::isNoneOf;
using rules::isOneOf;
using rules::Num;
using rules::numbered;
using rules::refusal;

namespace {

// Actions 493 and 894 have names because VALIDAR_PRENOTA also tests them outside the switch: both
// obey the day limit on waiting documents, and 894 also leads to the item comparison at the end.
constexpr qint64 kSeparar = 493;
constexpr qint64 kEmitirNF = 894;

// The document as the rules see it.
struct Prenota {
    qint64 nrFiscal = 0;
    // Num is an optional number, so a missing value stays distinct from 0. That matters because 0
    // is a real value for the issuer and the direction. Test it before dereferencing, as the
    // volume comparison does.
    Num sps;
    QString sitReg;
    Num tpNF;
    Num qtdIprnf;
    Num ofe;
    Num idfEm;
    Num idSitDf;
    // Holds the RMX number or the RMR number. Which one depends on the issuer that readPrenota was
    // told to expect, not on idfEm.
    Num protocolo;
    Num nrDf;
    QString nfeDate;  // dd/mm/yyyy or ""
    // May be invalid; VALIDAR_PRENOTA then puts the working date in its place.
    QDate documentDate;
    Num idtEmb;
    Num qtdVol;
    // Text that belongs to the SPS code. It is only shown in messages; the rules compare sps.
    QString status;
};

// The message forms of the action tests.
Refusal refusePlain(const Prenota& p, const QString& text) {
    return refusal(text + p.status);
}
// The fixed tail tells the user to go on with the issue, so this form is for the refusals that say
// the separation has already been done.
Refusal refuseSeparation(const Prenota& p, const QString& text) {
    return refusal(text + p.status + QStringLiteral(" FISCAL =>PROCEDA COM O PROCESSO DE EMISSÃO"));
}
// Gives the note as number-dd/mm/yyyy. Both parts come from the left-joined note table, so they
// carry data only when the document has a row there.
QString issuedNf(const Prenota& p) {
    return rules::nfeNumber(p.nrDf) + QStringLiteral("-") + p.nfeDate;
}
// Names the issued note as well as the status and points to the CCe, the correction letter for a
// note that can no longer be edited.
Refusal refuseIssued(const Prenota& p, const QString& text) {
    return refusal(text + issuedNf(p) +
                   QStringLiteral(" UTILIZE CCe - POR FAVOR VERIFIQUE O STATUS DO PROCESSO => ") + p.status);
}

// Step 6: the test of the action; nothing when it passes (or the action has none).
Check actionTest(qint64 action, const Prenota& p, qint64 tpNF) {
    // The cases up to 9930 test the status number SPS against the stages the action accepts. Those
    // from 9932 to 9935 look at direction, issuer or situation instead.
    switch (action) {
        case 315:
        case 316:
            // SPS 514 is past the limit and is refused, while 502 passes.
            if (above(p.sps, 510))
                return refusePlain(
                    p,
                    QStringLiteral("ESTA NOTA FISCAL ,NÃO PODE SER AGRUPADA O VOLUME ,POR FAVOR VERIFIQUE O "
                                   "STATUS DO PROCESSO => "));
            return std::nullopt;
        case 395:
        case 396:
            // The action has a window instead of a single status: SPS 514 falls below it and 530
            // above it, so both are refused, while 520 passes.
            if (below(p.sps, 515) || above(p.sps, 529))
                return refusePlain(
                    p,
                    QStringLiteral("ESTA NOTA FISCAL ,NÃO PODE SER REGISTRADA ,POR FAVOR VERIFIQUE O STATUS "
                                   "DO PROCESSO => "));
            return std::nullopt;
        case kSeparar:
            // Must come before the general refusal below, because 509 and 510 would fail that one
            // too. The user then learns that the separation is already done.
            if (isOneOf(p.sps, {509, 510}))
                return refuseSeparation(
                    p, QStringLiteral("ESTA PRENOTA FISCAL JA FOI SEPARADA ,ESTA APTA A EMISSÃO DE NOTA "
                                      ",POR FAVOR VERIFIQUE O STATUS DO PROCESSO SPS >> "));
            // 502 is also the status that step 5 of VALIDAR_PRENOTA searches for this action, so
            // the queue consists of documents that can still be separated.
            if (isNoneOf(p.sps, {502}))
                return refusePlain(
                    p,
                    QStringLiteral("ESTA PRENOTA FISCAL ,NÃO PODE SER SEPARADA ,POR FAVOR VERIFIQUE O STATUS "
                                   "DO PROCESSO => "));
            return std::nullopt;
        case 494:
            // 518 has to be caught before the wider test against 514, which would catch it too and
            // show the less exact message.
            if (isOneOf(p.sps, {518}))
                return refuseSeparation(
                    p, QStringLiteral("ESTA PRENOTA FISCAL JA FOI SEPARADA ,AGUARDA O REGISTRO DA NOTA ,POR "
                                      "FAVOR VERIFIQUE O STATUS DO PROCESSO SPS >> "));
            if (above(p.sps, 514))
                return refusePlain(
                    p,
                    QStringLiteral("ESTA PRENOTA FISCAL ,NÃO PODE SER CANCELADA A SUA SEPARAÇÃO ,POR FAVOR "
                                   "VERIFIQUE O STATUS DO PROCESSO => "));
            // The status may still allow the cancelling while a note number is already on record.
            // The two contradict each other, so the user is sent to the supervisor.
            if (p.nrDf)
                return refusePlain(
                    p, QStringLiteral(
                           "POR FAVOR VERIFIQUE ESTA PRENOTA ESTA COM STATUS DE EMISSÃO DE NOTA ,MAIS "
                           "JA ESTA APRESENTADO UMA NOTA RELACIONADA A ELA ,INFORME ESTA MENSAGEM AO "
                           "SUPERVISOR DO SISTEMA > "));
            return std::nullopt;
        case 881:
            // Blocking accepts 510 and unblocking, in the next case, accepts 503, so no status
            // qualifies for both.
            if (isNoneOf(p.sps, {510}))
                return refusePlain(
                    p, QStringLiteral(
                           "ESTA PRENOTA FISCAL ,NÃO ESTA APTA A SER BLOQUEADA ,POR FAVOR VERIFIQUE O "
                           "STATUS DO PROCESSO => "));
            return std::nullopt;
        case 882:
            if (isNoneOf(p.sps, {503}))
                return refusePlain(
                    p, QStringLiteral(
                           "ESTA PRENOTA FISCAL ,NÃO ESTA APTA A SER DESBLOQUEADA ,POR FAVOR VERIFIQUE "
                           "O STATUS DO PROCESSO => "));
            return std::nullopt;
        case 887:
            if (above(p.sps, 540))
                return refusePlain(
                    p,
                    QStringLiteral("ESTA NOTA FISCAL ,NÃO ESTA APTA A SER CANCELADA ,POR FAVOR VERIFIQUE O "
                                   "STATUS DO PROCESSO => "));
            return std::nullopt;
        // The braces give the message strings a scope of their own; C++ does not let the later
        // case labels jump over their initialisation.
        case kEmitirNF: {
            const QString issued = QStringLiteral(
                "Esta Prenota Fiscal ,Não Esta Apta a Emitir Nota Fiscal ,a Nota Fiscal Ja Foi Emitida NFe "
                ">> ");
            const QString notReady = QStringLiteral(
                                         "Esta Prenota Fiscal ,Não Esta Apta a Emitir Nota Fiscal ,Por Favor "
                                         "Verifique o Status do "
                                         "Processo => ") +
                                     p.status;
            const QString issuedText = issued + issuedNf(p) +
                                       QStringLiteral(" Por Favor Verifique o Status Do Processo => ") +
                                       p.status;
            // Direction 1 issues from 510. Past that point the note counts as issued, so SPS 514
            // gives 124 with its number and date, while 502 gives 125, not ready yet. The tpNF
            // argument equals the document's own value because the query filters on it.
            if (tpNF == 1 && isNoneOf(p.sps, {510}))
                return above(p.sps, 510) ? numbered(QStringLiteral("124"), issuedText)
                                         : numbered(QStringLiteral("125"), notReady);
            // Direction 0 issues from 509, but the two messages divide at 517 and not at the
            // required status: SPS 518 gives 126, already issued, and 512 gives 127, not ready.
            if (tpNF == 0 && isNoneOf(p.sps, {509}))
                return above(p.sps, 517) ? numbered(QStringLiteral("126"), issuedText)
                                         : numbered(QStringLiteral("127"), notReady);
            // Concerns packaging type 1 alone, and only when both counts are known. 12 volumes for
            // transport against 10 on the items is refused; a missing count on either side skips
            // the comparison.
            if (isOneOf(p.idtEmb, {1}) && p.qtdVol && p.qtdIprnf && *p.qtdVol != *p.qtdIprnf)
                return refusal(
                    QStringLiteral("PRENOTA FISCAL COM ERRO DE INFORMAÇÃO DE VOLUME DE TRANSPORTE DE TIPO "
                                   "EMBALAGEM NORMAL VOLUME INFORMADO ") +
                    rules::text(p.qtdVol) + QStringLiteral(" NÃO CONFERE COM VOLUME DE ITEMS DA NOTA ") +
                    rules::text(p.qtdIprnf) +
                    QStringLiteral(" ,POR FAVOR INFORME AO SUPERVISOR ,ALTERE OS DADOS DE TRANSPORTE"));
            // Only the absence of an OFE stops the issue; its value is not judged here.
            if (!p.ofe)
                return refusal(QStringLiteral(
                    "OFE-AUSENTE-ESTA PRENOTA FISCAL ,NÃO ESTA APTA A EMITIR NOTA FISCAL -INFORME "
                    "AO SUPERVISOR DO SISTEMA"));
            return std::nullopt;
        }
        case 895:
            if (below(p.sps, 505))
                return refusePlain(
                    p, QStringLiteral(
                           "ESTA PRENOTA FISCAL ,NÃO ESTA APTA A GERAR TXTNOVEMENTE POIS AINDA NÃO FOI "
                           "EMITIDO,POR FAVOR VERIFIQUE O STATUS DO PROCESSO => "));
            return std::nullopt;
        case 1510:
            if (isNoneOf(p.sps, {115, 514}))
                return refusePlain(
                    p, QStringLiteral(
                           "ESTA PRENOTA FISCAL ,NÃO ESTA APTA PARA SER ESTORNADA -POR FAVOR VERIFIQUE "
                           "O STATUS PROCESSO => "));
            return std::nullopt;
        case 1512:
            // Here the list names the status that blocks, not the ones that are allowed.
            if (isOneOf(p.sps, {900}))
                return refusePlain(
                    p, QStringLiteral(
                           "ESTE PROCESSO  FOI ESTORNADO,A SUA REIMPRESSÃO NÃO ESTA LIBERADA -POR FAVOR "
                           "VERIFIQUE O STATUS PROCESSO => "));
            return std::nullopt;
        case 9924:
            if (isNoneOf(p.sps, {510}))
                return refuseIssued(
                    p,
                    QStringLiteral("ESTA PRENOTA FISCAL ,NÃO ESTA APTA PARA A ALTERAÇÃO DA TRANSPORTADOR ,A "
                                   "NOTA FISCAL JA FOI EMITIDA NFe >> "));
            return std::nullopt;
        case 9930:
            if (isNoneOf(p.sps, {509, 510, 470}))
                return refusePlain(
                    p, QStringLiteral(
                           "ESTA PRENOTA NÃO ESTA APTA PARA A SUA MANUTENÇÃO DOS DADOS DE TRANSPORTE E "
                           "ADICIONAIS -POR FAVOR VERIFIQUE O STATUS PROCESSO => "));
            return std::nullopt;
        case 9932:
        case 9934:
            // Both conditions must fail before the step is refused: an own document of direction 0
            // is turned away, while direction 1 passes from any issuer and issuer 1 passes in
            // either direction.
            if (isNoneOf(p.tpNF, {1}) && isNoneOf(p.idfEm, {1}))
                return refuseIssued(
                    p, QStringLiteral(
                           "ESTA PROTOCOLO RMX ,NÃO ESTA APTA PARA A REIMPRESSÃO,POIS ESTA PRENOTA "
                           "REFERE SE A UMA PRENOTA DE ENTRADA ,A NOTA FISCAL JA FOI EMITIDA NFe >> "));
            return std::nullopt;
        case 9933:
            // Mirror of the case above: direction 0 passes from any issuer, direction 1 only with
            // issuer 1.
            if (isNoneOf(p.tpNF, {0}) && isNoneOf(p.idfEm, {1}))
                return refusal(QStringLiteral(
                    "ESTE PROTOCOLO RMR ,NÃO ESTA APTA PARA A REIMPRESSÃO,POIS ESTA PRENOTA REFERE SE "
                    "A UMA PRENOTA DE SAIDA ,POR FAVOR UTILIZE O PROCESSO CORRETO"));
            return std::nullopt;
        case 9935:
            // Situation 3 is the cancelled NF-e; issuer code 4 is let through as it always was.
            if (!isOneOf(p.idSitDf, {3}) && !isOneOf(p.idfEm, {4}))
                return refusal(
                    QStringLiteral(
                        "ESTA NOTA FISCAL INFORMADA ,NÃO SE REFERE A UMA NOTA FISCAL CANCELADA ,POR FAVOR "
                        "VERIFIQUE  A NFe DIGITADA >> ") +
                    issuedNf(p));
            return std::nullopt;
        default:
            // An action without a rule passes here, but its document must still have been found,
            // match the expected issuer and not be reversed.
            return std::nullopt;
    }
}

// Sets the found flag on both outcomes. A missing document comes back as a Prenota with its
// default values, so the caller must test the flag before judging it.
Prenota readPrenota(db::Connection& c, qint64 nrFiscal, qint64 expectedIssuer, qint64 tpNF, qint64 IDmDF,
                    bool* found) {
    // The expected issuer picks the tables: 0 joins the exit protocol and the own notes, any other
    // value joins the entry protocol and the notes of others. The aliases PROTOCOLO and DT_NFE let
    // the code below read both shapes alike.
    const bool own = expectedIssuer == 0;
    // Left joins keep a document that has no protocol, note, transport or status row. Only table
    // and column names go in through arg, taken from fixed literals, and the searched values are
    // bound as parameters. LIMIT 1 keeps one row even if a join yields several.
    const QString sql =
        QStringLiteral(
            "SELECT A.NR_FISCAL, A.SPS, A.SIT_REG, A.DT_EM AS DTE, A.tpNF, A.QTD_IPRNF, A.OFE, A.TLDF, "
            "A.nAEF, "
            "A.IDF_EM, A.IDsitdf, B.%1 AS PROTOCOLO, C.NR_DF, C.%2 AS DT_NFE, T.IDTransp, T1.IDtEMB, "
            "T1.QTD_VOL, "
            "Z.STATUS "
            "FROM FISCAL_ARQLF A "
            "LEFT JOIN %3 B ON B.NR_FISCAL = A.NR_FISCAL "
            "LEFT JOIN %4 C ON C.NR_FISCAL = A.NR_FISCAL "
            "LEFT JOIN fiscal_arqlf_transp T ON T.NR_FISCAL = A.NR_FISCAL "
            "LEFT JOIN fiscal_arqlf_transp_vol T1 ON T1.IDTransp = T.IDTransp "
            "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS "
            "WHERE A.SIT_REG <> 'X' AND A.NR_FISCAL = ? AND A.tpNF = ? AND A.IDmDF = ? LIMIT 1")
            .arg(own ? QStringLiteral("RMX") : QStringLiteral("RMR"),
                 own ? QStringLiteral("DT_EM") : QStringLiteral("DT_DF"),
                 own ? QStringLiteral("fiscal_arqlf_arqsaida") : QStringLiteral("fiscal_arqlf_arqentrada"),
                 own ? QStringLiteral("fiscal_arqlf_nfe_proprio")
                     : QStringLiteral("fiscal_arqlf_nfe_terceiro"));
    // The values follow the order of the question marks: document, direction, model. A document
    // stored under another direction or model therefore counts as not found and ends in refusal
    // 119.
    const db::RecordSet rs = c.query(sql, {nrFiscal, tpNF, IDmDF});
    Prenota p;
    *found = !rs.empty();
    if (rs.empty()) return p;
    p.nrFiscal = rs.integer(0, QStringLiteral("NR_FISCAL"));
    p.sps = rules::num(rs, 0, QStringLiteral("SPS"));
    p.sitReg = rs.text(0, QStringLiteral("SIT_REG"));
    p.tpNF = rules::num(rs, 0, QStringLiteral("tpNF"));
    p.qtdIprnf = rules::num(rs, 0, QStringLiteral("QTD_IPRNF"));
    p.ofe = rules::num(rs, 0, QStringLiteral("OFE"));
    p.idfEm = rules::num(rs, 0, QStringLiteral("IDF_EM"));
    p.idSitDf = rules::num(rs, 0, QStringLiteral("IDsitdf"));
    p.protocolo = rules::num(rs, 0, QStringLiteral("PROTOCOLO"));
    p.nrDf = rules::num(rs, 0, QStringLiteral("NR_DF"));
    p.nfeDate = rules::dateText(rs, 0, QStringLiteral("DT_NFE"));
    // DTE is the DT_EM of the document itself; the alias keeps it apart from the date of the note,
    // read above as DT_NFE.
    p.documentDate = rs.date(0, QStringLiteral("DTE"));
    p.idtEmb = rules::num(rs, 0, QStringLiteral("IDtEMB"));
    p.qtdVol = rules::num(rs, 0, QStringLiteral("QTD_VOL"));
    p.status = rs.text(0, QStringLiteral("STATUS"));
    return p;
}

// Step 8: every item that is not a supply, a service or a returned good must be shipped in the
// quantity of the shipping protocol.
Check itemCheck(db::Connection& c, qint64 nrFiscal, qint64 rmx) {
    // Summed per product because the shipped goods may lie on several lines: 6 and 4 pieces of one
    // CODPROD become 10.
    const db::RecordSet shipped = c.query(
        QStringLiteral(
            "SELECT CODPROD, SUM(QTDE) AS QTDE FROM DEREC_RMX_RELDADOS WHERE SIT_REG = 'E' AND RMX = ? "
            "GROUP BY CODPROD"),
        {rmx});
    QHash<qint64, Decimal> byProduct;
    for (int r = 0; r < shipped.size(); ++r)
        if (!shipped.isNull(r, QStringLiteral("CODPROD")))
            byProduct.insert(shipped.integer(r, QStringLiteral("CODPROD")),
                             Decimal::fromFieldOrZero(shipped.field(r, QStringLiteral("QTDE"))));

    // The fixed order makes the same item be reported each time when several of them differ.
    const db::RecordSet items = c.query(
        QStringLiteral(
            "SELECT CODPROD, qCom, OP_CTRL FROM fiscal_arqlf_relnota WHERE SIT_REG = 'E' AND NR_FISCAL = ? "
            "ORDER BY ITEM, IDpRnf"),
        {nrFiscal});
    for (int r = 0; r < items.size(); ++r) {
        const QString kind = items.text(r, QStringLiteral("OP_CTRL"));
        // SERVIÇO needs QStringLiteral because Ç is outside ASCII: its UTF-8 bytes read as Latin-1
        // would not match the stored text.
        if (kind == QLatin1String("INSUMO") || kind == QStringLiteral("SERVIÇO") ||
            kind == QLatin1String("DevMerc"))
            continue;
        const std::optional<Decimal> qCom = Decimal::fromField(items.field(r, QStringLiteral("qCom")));
        if (!qCom) continue;  // a Null quantity is never compared
        const Num product = rules::num(items, r, QStringLiteral("CODPROD"));
        // An item without a product code, or with one that is absent from the protocol, gets a
        // default Decimal, which stands for nothing shipped.
        const Decimal sum = product ? byProduct.value(*product) : Decimal();
        // An item of 10 against 6 + 4 shipped passes. Against 6 + 3 it ends the check with refusal
        // 128, which shows 10 and 9.
        if (*qCom == sum) continue;
        return numbered(
            QStringLiteral("128"),
            QStringLiteral(
                "Esta Prenota Fiscal ,Não Passou Pelo Teste De Validade - Qtde de Registro Relnota # RMX "
                "Reldados ,CODPROD >>") +
                rules::text(product) + QStringLiteral(" Qtde Relnota >> ") + qCom->toBrazilianPlain() +
                QStringLiteral("  QTDE RELRMX >") + sum.toBrazilianPlain() +
                QStringLiteral(
                    "  Por Favor Informe ao Supervisor do Sistema o Erro de Validação Ocorrido ERRO 128 "));
    }
    return std::nullopt;
}

}  // namespace

// IDF_EM does double duty: it picks the tables read in step 2 and is compared with the stored
// issuer in step 3, before a protocol or note number from those tables is used. Step 6 precedes
// step 7, so a reversed document that also fails the action's test gets the message of the action.
Check VALIDAR_PRENOTA(db::Connection& c, const ValidationContext& context, qint64 action, qint64 nrFiscal,
                      qint64 IDF_EM, qint64 tpNF, qint64 IDmDF) {
    // 1. The day limit of the pending pre-invoices, for the two steps that keep their order.
    const bool ordered = action == kSeparar || action == kEmitirNF;
    // The 0 given to other actions is not compared with anything, since step 5 is skipped for
    // them.
    const qint64 dayLimit = ordered
                                ? OBTER_PARAMETRO_NUMERO(QStringLiteral("confvel_derec"),
                                                         QStringLiteral("DIAS_PRNF"), context.installation)
                                : 0;

    // 2. The document.
    bool found = false;
    const Prenota p = readPrenota(c, nrFiscal, IDF_EM, tpNF, IDmDF, &found);
    if (!found)
        return numbered(
            QStringLiteral("119"),
            QStringLiteral("Não Foi Localizado a Prenota Fiscal  (NR_FISCAL) ,Por Favor Verifique se o "
                           "Numero Digitado Esta Correto "));

    // 3. The issuer the screen expects.
    if (p.idfEm && *p.idfEm != IDF_EM)
        return numbered(
            QStringLiteral("120"),
            QStringLiteral("Esta Prenota  (NR_FISCAL).: ") + QString::number(nrFiscal) +
                (*p.idfEm == 0
                     ? QStringLiteral(
                           "  Refere se a NF de Emissão Propria,Por Favor Utilize a Opção Correta  de "
                           "Seleção de Dados ")
                     : QStringLiteral(
                           "  Refere se a NF de Emissão Terceiro,Por Favor Utilize a Opção Correta  de "
                           "Seleção de Dados ")));

    // 4. The shipping protocol of an own exit, and the document's date.
    const bool ownExit = IDF_EM == 0 && tpNF == 1;
    // An own exit without a protocol gives 0, and itemCheck then searches for the lines of RMX 0.
    // Other documents also carry 0 but do not reach that check.
    const qint64 rmx = ownExit ? p.protocolo.value_or(0) : 0;
    // Step 5 needs a valid date to measure with, because QDate::daysTo returns 0 when either date
    // is invalid.
    const QDate documentDate = p.documentDate.isValid() ? p.documentDate : context.workingDate;

    // 5. The oldest pre-invoice waiting in the stage must not be left behind for too long.
    if (ordered) {
        // Waiting means status 502 for the separation and 510 for the issue. The lowest NR_FISCAL
        // stands for the oldest document.
        const db::RecordSet pending =
            c.query(QStringLiteral("SELECT NR_FISCAL, DT_EM FROM FISCAL_ARQLF WHERE SIT_REG = 'E' AND SPS = "
                                   "? ORDER BY NR_FISCAL "
                                   "LIMIT 1"),
                    {action == kSeparar ? 502 : 510});
        if (!pending.empty()) {
            const QDate emitted = pending.date(0, QStringLiteral("DT_EM"));
            // A document that waits since the working day is not overdue, and one without a valid
            // date cannot be measured, so neither holds the action back.
            if (emitted.isValid() && emitted != context.workingDate) {
                // Counted from the waiting document to the one being handled, not to the working
                // day. Dates of 1 and 15 March give 14 days: a limit of 10 refuses, a limit of 14
                // passes. The waiting document itself gives 0 days, so a limit of 0 or more lets
                // it through to free the queue.
                const qint64 days = emitted.daysTo(documentDate);
                if (days > dayLimit) {
                    const bool separar = action == kSeparar;
                    return numbered(
                        separar ? QStringLiteral("122") : QStringLiteral("123"),
                        QStringLiteral("Por Favor Verifique ,Existe Prenotas Pendentes ha ") +
                            QString::number(days) +
                            (separar ? QStringLiteral(" Dias - Por Favor Expedição,Separe Esta Prenota - "
                                                      "NR_FISCAL  NR >>>> ")
                                     : QStringLiteral(
                                           " Dias - Por Favor Fiscal,Emita a Nota Fiscal Desta Prenota - "
                                           "NR_FISCAL  NR >>>> ")) +
                            pending.text(0, QStringLiteral("NR_FISCAL")) +
                            (separar ? QStringLiteral(" Libere a, Para a Liberação das Demais ")
                                     : QStringLiteral(" Libere a, Para a Liberação Das Demais ")));
                }
            }
        }
    }

    // 6. The action's own test.
    if (Check r = actionTest(action, p, tpNF)) return r;

    // 7. A reversed pre-invoice takes no action.
    if (p.sitReg == QLatin1String("Z"))
        return refusePlain(
            p, QStringLiteral(
                   "ESTA PRENOTA FISCAL FOI ESTORNADA ,POR FAVOR VERIFIQUE O STATUS DO PROCESSO => "));

    // 8. The quantities of an own outgoing NF-e against its shipping protocol. A document of another
    // issuer has no shipping protocol of ours to compare with.
    if (action == kEmitirNF && tpNF == 1 && ownExit) return itemCheck(c, nrFiscal, rmx);
    return std::nullopt;
}

}  // namespace vel
