#include "books/computation/stock_movement.h"

#include <QHash>
#include <vector>

#include "books/computation/book_step.h"
#include "common/checks.h"
#include "common/db/database.h"
#include "common/lookups.h"
#include "common/shared_state.h"
#include "rules/period_rules.h"

namespace vel::books {

namespace {

constexpr int kOpenPeriodStatus = 806;
constexpr const char* kHeaderCode = "T-0756-00036";
constexpr const char* kHeaderRoutine = "GRAVAR_FISCAL_ARQSF_MVESTQ";
constexpr const char* kItemsCode = "T-0756-00037";
constexpr const char* kItemsRoutine = "GRAVAR_FISCAL_ARQSF_ESTOQUE_ESCRITURADO";

db::Param textOrNull(const QString& s) {
    return s.isEmpty() ? db::Param() : db::Param(s);
}

// The server compares item codes without regard to case and trailing blanks; so does the map of
// the booked stock held for one document.
QString codeKey(const QString& code) {
    QString k = code.toCaseFolded();
    while (k.endsWith(QLatin1Char(' '))) k.chop(1);
    return k;
}

struct Booked {
    qint64 id = 0;
    Amount saiu;
    Amount atual;
    bool changed = false;
};

struct Item {
    qint64 IDpRNF = 0;
    Whole CODPROD;
    Amount qTrib;
    Text CODIGO;
};

qint64 writeHeader(db::Connection& c, const MovementLabels& l) {
    const QDate docDate = parseDisplayOrSqlDate(l.LBLDT_DOC);
    c.execute(QStringLiteral(
                  "INSERT INTO fiscal_arqsf_mvestq (MvEstq, IDtMvEstq, nAEF, NR_FISCAL, NR_DF, DT_DF, "
                  "PARTICIPANTE, CUS, DT_EM, HR_EM, SIT_REG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'E')"),
              {movementKind(l), param(movementType(l)), param(wholeFromLabel(l.LBLnAEF)),
               param(wholeFromLabel(l.LBLNR_FISCAL)),
               l.LBLNUM_DOC.trimmed().isEmpty() ? db::Param() : db::Param(valueAsNumber(l.LBLNUM_DOC)),
               db::Param(docDate), textOrNull(l.LBLEMITENTE), param(wholeFromLabel(l.LBLCUS)),
               textOrNull(l.workingDateSql), now().toString(QStringLiteral("HH:mm:ss"))});
    return c.lastInsertId();
}

void writeItems(db::Connection& c, const MovementLabels& l, qint64 nrFiscal, qint64 nMvEstq, bool openPeriod,
                MovementResult& result) {
    const db::RecordSet rs = c.query(QStringLiteral("SELECT i.IDpRNF, i.CODPROD, i.qTrib, p.CODIGO "
                                                    "FROM fiscal_arqlf_relnota i "
                                                    "LEFT JOIN SIS_PRODUTO p ON p.CODPROD = i.CODPROD "
                                                    "WHERE i.NR_FISCAL = ? ORDER BY i.ITEM, i.IDpRNF"),
                                     {nrFiscal});
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(rs.size()));
    for (int r = 0; r < rs.size(); ++r)
        items.push_back({rs.integer(r, "IDpRNF"), wholeField(rs, r, "CODPROD"), amountField(rs, r, "qTrib"),
                         textField(rs, r, "CODIGO")});

    // The booked stock of every code of the document in one read, locked until the commit so that
    // the quantities written back are the ones read.
    std::vector<Booked> booked;
    QHash<QString, std::size_t> byCode;
    if (openPeriod) {
        db::Params codes;
        for (const Item& it : items)
            if (it.CODIGO) codes.push_back(*it.CODIGO);
        if (!codes.empty()) {
            const QString marks =
                QStringList(static_cast<qsizetype>(codes.size()), QStringLiteral("?")).join(',');
            const db::RecordSet b = c.query(
                QStringLiteral(
                    "SELECT idpEstq, COD_ITEM, QTD_SAIU, QTD_ATUAL FROM fiscal_arqsf_estoque_escriturado "
                    "WHERE SIT_REG = 'E' AND COD_ITEM IN (%1) ORDER BY idpEstq FOR UPDATE")
                    .arg(marks),
                codes);
            for (int r = 0; r < b.size(); ++r) {
                const QString key = codeKey(b.text(r, "COD_ITEM"));
                if (byCode.contains(key)) continue;  // the first live row of a code is its booked stock
                byCode.insert(key, booked.size());
                booked.push_back(
                    {b.integer(r, "idpEstq"), amountField(b, r, "QTD_SAIU"), amountField(b, r, "QTD_ATUAL")});
            }
        }
    }

    const bool entry = bookedAsEntry(l.LBLTLDF);
    const Amount zero = Decimal();
    db::Params links;
    db::Params rows;
    for (const Item& it : items) {
        qint64 key = 0;
        if (openPeriod) {
            auto found = it.CODIGO ? byCode.find(codeKey(*it.CODIGO)) : byCode.end();
            if (found == byCode.end()) {
                // The first booking of a code creates its row with the quantity as received.
                c.execute(QStringLiteral(
                              "INSERT INTO fiscal_arqsf_estoque_escriturado (REG, COD_ITEM, QTD, IND_EST, "
                              "COD_PART, CODPROD, QTD_ENTROU, QTD_SAIU, QTD_ATUAL, SIT_REG) "
                              "VALUES ('K200', ?, 0, '1', ?, ?, ?, 0, ?, 'E')"),
                          {param(it.CODIGO), textOrNull(l.LBLcPART), param(it.CODPROD), param(it.qTrib),
                           param(it.qTrib)});
                key = c.lastInsertId();
                ++result.bookedStockCreated;
                if (it.CODIGO) {
                    byCode.insert(codeKey(*it.CODIGO), booked.size());
                    booked.push_back({key, zero, it.qTrib});
                }
            } else {
                // Every later booking, entry or exit, goes out of the running quantity.
                Booked& b = booked[*found];
                key = b.id;
                if (it.qTrib) {
                    if (b.saiu) b.saiu = *b.saiu + *it.qTrib;
                    b.atual = b.atual ? *b.atual - *it.qTrib : *it.qTrib;
                }
                b.changed = true;
            }
        }
        const Amount in = entry ? it.qTrib : zero;
        const Amount out = entry ? zero : it.qTrib;
        links.insert(links.end(), {key, nMvEstq, param(in), param(out), QStringLiteral("E")});
        rows.insert(rows.end(), {nMvEstq, it.IDpRNF, param(it.CODPROD), param(it.qTrib), key, param(in),
                                 param(out), QStringLiteral("E")});
    }
    for (const Booked& b : booked)
        if (b.changed)
            c.execute(
                QStringLiteral("UPDATE fiscal_arqsf_estoque_escriturado SET QTD_SAIU = ?, QTD_ATUAL = ?, "
                               "SIT_REG = 'E' WHERE idpEstq = ? AND SIT_REG = 'E'"),
                {param(b.saiu), param(b.atual), b.id});
    if (!items.empty()) {
        c.insertRows(QStringLiteral("INSERT INTO fiscal_arqsf_estoque_escriturado_mvestq (IDpEstq, nMvEstq, "
                                    "QTD_ENTROU, QTD_SAIU, SIT_REG) VALUES"),
                     5, links);
        c.insertRows(
            QStringLiteral("INSERT INTO fiscal_arqsf_mvestq_arqpedido (nMvEstq, IDpRNF, CODPROD, QTDE, "
                           "IDpEstq, QTD_ENTROU, QTD_SAIU, SIT_REG) VALUES"),
            8, rows);
    }
    result.items = static_cast<int>(items.size());
}

}  // namespace

qint64 movementKind(const MovementLabels& l) {
    if (l.LBLIDtOFE == QLatin1String("5")) return 2;
    return l.LBLTLDF == QLatin1String("0") ? 1 : 2;
}

Whole movementType(const MovementLabels& l) {
    const QString& t = l.LBLIDtOFE;
    const bool entry = l.LBLTLDF == QLatin1String("0");
    auto ofeIn = [&](std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (l.LBLOFE == QLatin1String(c)) return true;
        return false;
    };
    if (t == QLatin1String("1")) return 10;
    if (t == QLatin1String("5")) return 99;
    if (t == QLatin1String("6")) return entry ? 2 : 12;
    if (t == QLatin1String("7")) return entry ? 6 : 16;
    if (t == QLatin1String("8")) {
        if (ofeIn({"65", "62"})) return 15;
        if (ofeIn({"52", "66"})) return 16;
        return std::nullopt;
    }
    if (t == QLatin1String("9")) return ofeIn({"67", "63", "50", "53"}) ? Whole(15) : std::nullopt;
    if (t == QLatin1String("10") && entry) return 1;
    return std::nullopt;
}

bool bookedAsEntry(const QString& LBLTLDF) {
    return valueAsNumber(LBLTLDF) == 0;
}

MovementResult writeStockMovement(db::Connection& c, const MovementLabels& l) {
    MovementResult result;
    const Whole nr = wholeFromLabel(l.LBLNR_FISCAL);
    if (!nr) {
        result.found = false;
        return result;
    }
    const db::RecordSet state = step(kHeaderCode, kHeaderRoutine, [&] {
        return c.query(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM FISCAL_ARQLF WHERE NR_FISCAL = ? AND SIT_REG = 'E') "
                           "AS LIVE, (SELECT COUNT(*) FROM fiscal_arqsf_mvestq WHERE NR_FISCAL = ? AND "
                           "SIT_REG = 'E') AS MOVEMENTS"),
            {*nr, *nr});
    });
    // The open period, on this connection: the kept connection of "VELDRANO" is this one.
    result.openPeriod = step(kItemsCode, kItemsRoutine, [&] { return OBTER_NR_APURACAO(kOpenPeriodStatus); });
    result.otherPeriod = l.LBLnAEF != QString::number(result.openPeriod);
    if (state.integer(0, "LIVE") == 0) {
        result.found = false;
        return result;
    }
    if (state.integer(0, "MOVEMENTS") > 0) return result;

    result.nMvEstq = step(kHeaderCode, kHeaderRoutine, [&] { return writeHeader(c, l); });
    result.headerWritten = true;
    step(kItemsCode, kItemsRoutine,
         [&] { writeItems(c, l, *nr, result.nMvEstq, !result.otherPeriod, result); });
    return result;
}

MovementResult recordStockMovement(const MovementLabels& l) {
    db::Handle h = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::Connection& c =
        step(kHeaderCode, kHeaderRoutine, [&]() -> db::Connection& { return h.connection(); });
    db::Transaction tx(c);
    const MovementResult result = writeStockMovement(c, l);
    step(kItemsCode, kItemsRoutine, [&] { tx.commit(); });
    return result;
}

}  // namespace vel::books
