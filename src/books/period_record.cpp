#include "books/period_record.h"

#include "common/db/row_insert.h"

namespace vel::books {

namespace {

// The openings of one database take turns under this lock; it outlives the opening's
// transaction, so the next one sees the period committed.
class OpeningTurn {
  public:
    explicit OpeningTurn(db::Connection& c) : c_(c) {
        const db::RecordSet rs =
            c_.query(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.fiscal_arqsf_aef'), ?) AS GRANTED"),
                     {kWaitSeconds});
        if (rs.isNull(0, "GRANTED") || rs.integer(0, "GRANTED") != 1)
            throw std::runtime_error("another workstation is opening a period and did not finish");
    }
    ~OpeningTurn() {
        try {
            c_.query(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.fiscal_arqsf_aef'))"));
        } catch (...) {
            // The server frees the lock with the connection.
        }
    }
    OpeningTurn(const OpeningTurn&) = delete;
    OpeningTurn& operator=(const OpeningTurn&) = delete;

  private:
    static constexpr qint64 kWaitSeconds = 60;
    db::Connection& c_;
};

}  // namespace

qint64 insertPeriod(db::Connection& c, const PeriodOpening& p) {
    db::insertRow(c, QStringLiteral("fiscal_arqsf_aef"),
                  {{"AAMM", db::textOrNull(p.AAMM)},
                   {"IND_APUR", db::textOrNull(p.IND_APUR)},
                   {"UF", db::textOrNull(p.UF)},
                   {"DT_INI", p.DT_INI},
                   {"DT_FIN", p.DT_FIN},
                   {"CUS", p.CUS},
                   {"DT_EM", p.DT_EM},
                   {"HR_EM", db::textOrNull(p.HR_EM)},
                   {"SPS", p.SPS},
                   {"SIT_REG", "E"}});
    return c.lastInsertId();
}

Outcome<qint64> openPeriod(db::Connection& c, const PeriodOpening& p) {
    const OpeningTurn turn(c);
    db::Transaction tx(c);
    const db::RecordSet open =
        c.query(QStringLiteral("SELECT nAEF, AAMM FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' AND SPS = ? "
                               "ORDER BY nAEF DESC LIMIT 1"),
                {kPeriodOpen});
    if (!open.empty())
        return Refusal{
            QStringLiteral("JA EXISTE LANCAMENTO DE ARQUIVO FISCAL ABERTO COM O NUMERO -> ") +
                open.text(0, "nAEF") + QStringLiteral("  REFERENTE AO AAMM -> ") + open.text(0, "AAMM") +
                QStringLiteral(" SOMENTE APOS O ENCERRAMENTO DESTA APURAÇÃO E PERMITIDA A ABERTURA "
                               "DE UMA NOVA APURAÇÃO"),
            QString(), Icon::None};
    const qint64 nAEF = insertPeriod(c, p);
    tx.commit();
    return nAEF;
}

void closePeriod(db::Connection& c, const PeriodClosing& p) {
    QString sql = QStringLiteral("UPDATE fiscal_arqsf_aef SET ");
    db::Params params;
    if (p.CF_FAE) {
        sql += QStringLiteral("CF_FAE = ?, ");
        params.emplace_back(*p.CF_FAE);
    }
    sql += QStringLiteral("DT_FAE = ?, HR_FAE = ?, SPS = ? WHERE nAEF = ? AND SIT_REG = 'E'");
    params.insert(params.end(), {p.DT_FAE, db::textOrNull(p.HR_FAE), p.SPS, p.nAEF});
    c.execute(sql, params);
}

db::RecordSet openPeriods(db::Connection& c) {
    return c.query(
        QStringLiteral(
            "SELECT nAEF, AAMM, DT_INI, DT_FIN, SPS FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' AND SPS = ? "
            "ORDER BY nAEF"),
        {kPeriodOpen});
}

db::RecordSet periodRow(db::Connection& c, qint64 nAEF) {
    return c.query(
        QStringLiteral(
            "SELECT nAEF, AAMM, DT_INI, DT_FIN, UF, IND_APUR, QTD_DocT, QTD_DocP, QTD_DocE, QTD_DocS, "
            "NR_DF_I, NR_DF_F FROM fiscal_arqsf_aef WHERE nAEF = ? AND SIT_REG = 'E'"),
        {nAEF});
}

}  // namespace vel::books
