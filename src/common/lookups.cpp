#include "common/lookups.h"

#include <QSysInfo>
#include <map>

#include "common/platform/workstation.h"
#include "common/typed_input.h"

namespace vel {

namespace {

QString ident(const QString& name) {
    return db::quoteIdentifier(name);
}

QString fieldLookup(const QString& logical, const QString& keyValue, const QString& table,
                    const QString& keyColumn, const QString& column) {
    // A key that is no whole number names no row: it is never read as its leading digits or 0.
    const Outcome<std::optional<qint64>> key = input::key(keyValue, Refusal{});
    if (!key || !key.value()) return NAO_OBTIDO_STR;
    db::Handle c = db::CONECTAR_BANCODADOS(logical);
    db::RecordSet rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                   .arg(ident(column), ident(table), ident(keyColumn)),
                               {**key});
    if (rs.empty()) return NAO_OBTIDO_STR;
    const auto& f = rs.field(0, 0);
    return f ? *f : VERIFICAR_CAMPO_NULO;
}

}  // namespace

QString OBTER_CAMPO(const QString& keyValue, const QString& table, const QString& keyColumn,
                    const QString& column) {
    return fieldLookup(QStringLiteral("VELDRANO"), keyValue, table, keyColumn, column);
}

QString OBTER_CAMPO_DOC(const QString& keyValue, const QString& table, const QString& keyColumn,
                        const QString& column) {
    return fieldLookup(QStringLiteral("VELDRANO_DOC"), keyValue, table, keyColumn, column);
}

qint64 OBTER_CODIGO(const QString& keyValue, const QString& table, const QString& keyColumn,
                    const QString& resultColumn) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::RecordSet rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                   .arg(ident(resultColumn), ident(table), ident(keyColumn)),
                               {keyValue});
    if (rs.empty()) return 0;
    return rs.integer(0, resultColumn);
}

QString OBTER_NOME_USUARIO(qint64 cus) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::RecordSet rs =
        c.query(QStringLiteral("SELECT NOME FROM SIS_SRS_USUARIO WHERE CUS = ? LIMIT 1"), {cus});
    if (rs.empty()) return NAO_IDENTIFICADO;
    return rs.text(0, QStringLiteral("NOME"));
}

std::optional<QString> OBTER_CMS_MODULO(const QString& moduleName) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
    db::RecordSet rs = c.query(
        QStringLiteral("SELECT CMS FROM veldrano18_modulo WHERE NOME_MODULO = ? LIMIT 1"), {moduleName});
    if (rs.empty()) return QString();
    return rs.field(0, 0);
}

QString OBTER_STATUS(const QString& kind, qint64 code) {
    static const std::map<QString, std::pair<QString, QString>> kinds = {
        {QStringLiteral("VELDRANO"), {QStringLiteral("ztr_status"), QStringLiteral("SPS")}},
        {QStringLiteral("SAIDA"), {QStringLiteral("SIS_SITSAIDA"), QStringLiteral("SSP")}},
        {QStringLiteral("STATUS DE ENTRADA"), {QStringLiteral("SIS_SITENTRADA"), QStringLiteral("SEP")}},
        {QStringLiteral("CTRLEPF"), {QStringLiteral("OSZTR_STCTRLS"), QStringLiteral("STCTRLS")}},
        {QStringLiteral("RME"), {QStringLiteral("ZTR_STRME"), QStringLiteral("STRME")}},
    };
    auto it = kinds.find(kind);
    if (it == kinds.end()) return {};
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::RecordSet rs = c.query(QStringLiteral("SELECT STATUS FROM %1 WHERE %2 = ? LIMIT 1")
                                   .arg(ident(it->second.first), ident(it->second.second)),
                               {code});
    return rs.empty() ? QString() : rs.text(0, QStringLiteral("STATUS"));
}

qint64 OBTER_PARAMETRO_NUMERO(const QString& settingsTable, const QString& column, qint64 cRSS) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
    db::RecordSet rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE cRSS = ? AND SIT_REG = 'E' LIMIT 1")
                                   .arg(ident(column), ident(settingsTable)),
                               {cRSS});
    if (rs.empty()) return 0;
    return rs.integer(0, column);
}

QString OBTER_PARAMETRO(const QString& settingsTable, const QString& column, qint64 cRSS) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
    db::RecordSet rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE cRSS = ? AND SIT_REG = 'E' LIMIT 1")
                                   .arg(ident(column), ident(settingsTable)),
                               {cRSS});
    // A Null setting answers as a missing one: the callers compare with "S".
    if (rs.empty() || rs.isNull(0, column)) return QStringLiteral("N");
    return rs.text(0, column);
}

QString OBTER_NOME_COMPUTADOR() {
    return platform::computerName();
}

qint64 OBTER_ULTIMO_CODIGO(db::Connection& connection) {
    return connection.lastInsertId();
}

qint64 OBTER_ULTIMO_CODIGO(const db::Handle& connection, const QString&, const QString&) {
    return OBTER_ULTIMO_CODIGO(connection.connection());
}

}  // namespace vel
