#include "rules/fiscal_lookups.h"

#include <QStringList>

#include "rules/rule_support.h"

namespace vel {

namespace {

const QString kNotFound = QStringLiteral("Documento Fiscal Não Localizado nos Arquivos Fiscais ");

// The first row's whole number; 0 when there is no row or the value is Null.
qint64 firstNumber(const db::RecordSet& rs, const QString& column) {
    return rs.empty() ? 0 : rules::num(rs, 0, column).value_or(0);
}

const QString& nfeTable(qint64 issuerFlag) {
    static const QString own = QStringLiteral("fiscal_arqlf_nfe_proprio");
    static const QString others = QStringLiteral("fiscal_arqlf_nfe_terceiro");
    return issuerFlag == 0 ? own : others;
}

}  // namespace

Outcome<bool> VERIFICAR_DOCUMENTO_FISCAL(db::Connection& c, const QString& issuer, qint64 model,
                                         const QString& direction, qint64 number) {
    if (direction.isEmpty()) return false;
    static const QStringList ownTexts = {QStringLiteral("EMISSÃO PROPRIA"),
                                         QStringLiteral("DOCUMENTO FISCAL - PROPRIO"),
                                         QStringLiteral("0-Emissão Propria"), QStringLiteral("0")};
    static const QStringList otherTexts = {QStringLiteral("EMISSÃO TERCEIRO"),
                                           QStringLiteral("DOCUMENTO FISCAL - TERCEIROS"),
                                           QStringLiteral("1-Emissão de Terceiros"), QStringLiteral("1")};
    static const QStringList entryTexts = {QStringLiteral("0-Entrada"), QStringLiteral("ENTRADA"),
                                           QStringLiteral("0")};
    static const QStringList exitTexts = {QStringLiteral("FATURA"), QStringLiteral("SAIDA"),
                                          QStringLiteral("1-Saida"), QStringLiteral("1")};

    // An issuer the texts do not name has no number table: the document cannot be found.
    QString sql;
    db::Params params;
    if (model == 99) {
        if (issuer == QLatin1String("0"))
            sql = QStringLiteral(
                "SELECT 1 AS F FROM fiscal_arqlf_nfse_proprio WHERE SIT_REG = 'E' AND NR_NFSe = ? LIMIT 1");
        else if (issuer == QLatin1String("1"))
            sql = QStringLiteral(
                "SELECT 1 AS F FROM fiscal_arqlf_nfse_terceiro WHERE SIT_REG = 'E' AND NR_NFSe = ? LIMIT 1");
        params = {number};
    } else {
        const bool own = ownTexts.contains(issuer);
        if (own || otherTexts.contains(issuer)) {
            sql = QStringLiteral(
                      "SELECT A.NR_FISCAL FROM FISCAL_ARQLF A INNER JOIN %1 B ON B.NR_FISCAL = A.NR_FISCAL "
                      "WHERE B.NR_DF = ? AND A.IDmDF = ?")
                      .arg(nfeTable(own ? 0 : 1));
            params = {number, model};
            if (entryTexts.contains(direction)) {
                sql += QStringLiteral(" AND A.tpNf = 0");
            } else if (exitTexts.contains(direction)) {
                sql += QStringLiteral(" AND A.tpNf = 1");
            }
            sql += QStringLiteral(" LIMIT 1");
        }
    }
    if (!sql.isEmpty() && !c.query(sql, params).empty()) return true;
    return rules::refusal(kNotFound);
}

qint64 OBTER_NR_FISCAL_NFE(db::Connection& c, qint64 issuerFlag, qint64 nrDf, std::optional<qint64> model) {
    if (model) {
        const auto rs =
            c.query(QStringLiteral("SELECT B.NR_FISCAL FROM %1 B JOIN FISCAL_ARQLF A ON A.NR_FISCAL = "
                                   "B.NR_FISCAL WHERE B.SIT_REG = 'E' AND B.NR_DF = ? AND A.IDmDF = ? "
                                   "ORDER BY B.NR_FISCAL LIMIT 1")
                        .arg(nfeTable(issuerFlag)),
                    {nrDf, *model});
        return firstNumber(rs, QStringLiteral("NR_FISCAL"));
    }
    const auto rs =
        c.query(QStringLiteral("SELECT NR_FISCAL FROM %1 WHERE SIT_REG = 'E' AND NR_DF = ? LIMIT 1")
                    .arg(nfeTable(issuerFlag)),
                {nrDf});
    return firstNumber(rs, QStringLiteral("NR_FISCAL"));
}

qint64 OBTER_NR_DF(db::Connection& c, qint64 issuerFlag, qint64 nrFiscal) {
    const auto rs =
        c.query(QStringLiteral("SELECT NR_DF FROM %1 WHERE SIT_REG = 'E' AND NR_FISCAL = ? LIMIT 1")
                    .arg(nfeTable(issuerFlag)),
                {nrFiscal});
    return firstNumber(rs, QStringLiteral("NR_DF"));
}

qint64 OBTER_NR_FISCAL_PROTOCOLO(db::Connection& c, const QString& kind, qint64 protocol) {
    const QString sql =
        kind == QLatin1String("RMR")
            ? QStringLiteral(
                  "SELECT NR_FISCAL FROM fiscal_arqlf_arqentrada WHERE SIT_REG = 'E' AND RMR = ? LIMIT 1")
            : QStringLiteral(
                  "SELECT NR_FISCAL FROM fiscal_arqlf_arqsaida WHERE SIT_REG = 'E' AND RMX = ? LIMIT 1");
    return firstNumber(c.query(sql, {protocol}), QStringLiteral("NR_FISCAL"));
}

qint64 OBTER_LCDF_NFSE_TERCEIRO(db::Connection& c, const QString& kind, qint64 number) {
    QString column;
    if (kind == QLatin1String("NFSe"))
        column = QStringLiteral("NR_NFSe");
    else if (kind == QLatin1String("DESPESA"))
        column = QStringLiteral("NR_DESPESA");
    else
        return 0;
    const auto rs = c.query(
        QStringLiteral(
            "SELECT NR_LCDF FROM fiscal_arqlf_nfseter_terceiro WHERE SIT_REG = 'E' AND %1 = ? LIMIT 1")
            .arg(column),
        {number});
    return firstNumber(rs, QStringLiteral("NR_LCDF"));
}

qint64 OBTER_PRNFSE_RECEITA(db::Connection& c, const QString& kind, qint64 number) {
    QString sql;
    if (kind == QLatin1String("NFSe"))
        sql = QStringLiteral(
            "SELECT PR_NFSe FROM fiscal_arqlf_nfse_proprio WHERE SIT_REG = 'E' AND NR_NFSe = ? LIMIT 1");
    else if (kind == QLatin1String("RECEITA"))
        sql = QStringLiteral(
            "SELECT P.PR_NFSe FROM fiscal_arqlf_nfse_proprio P "
            "LEFT JOIN fiscal_arqlf_nfse N ON N.PR_NFSe = P.PR_NFSe "
            "LEFT JOIN fin_receita R ON R.nFAT = N.nFAT "
            "WHERE P.SIT_REG = 'E' AND R.NR_RECEITA = ? LIMIT 1");
    else
        return 0;
    return firstNumber(c.query(sql, {number}), QStringLiteral("PR_NFSe"));
}

QString CONTAR_DOCUMENTO_TERCEIRO(db::Connection& c, qint64 action, const QString& kind, qint64 number) {
    QString table;
    if (action == 6270 && kind == QLatin1String("NR NFE"))
        table = QStringLiteral("fiscal_arqlf_nfe_terceiro");
    else if (action == 6270 && kind == QLatin1String("NR NFSE"))
        table = QStringLiteral("fiscal_arqlf_nfse_terceiro");
    else
        return QStringLiteral("I");
    const auto rs =
        c.query(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE NR_DF = ? AND SIT_REG <> 'X'").arg(table),
                {number});
    const qint64 n = firstNumber(rs, QStringLiteral("N"));
    return n == 0 ? QStringLiteral("I") : (n == 1 ? QStringLiteral("U") : QStringLiteral("V"));
}

}  // namespace vel
