#pragma once

#include <QString>
#include <optional>

#include "common/db/database.h"

namespace vel {

// Sentinel answers that the screens show as they come.
inline const QString NAO_OBTIDO_STR = QStringLiteral("NÃO OBTIDO-STR");
inline const QString VERIFICAR_CAMPO_NULO = QStringLiteral("VERIFICAR CAMPO NULO");
inline const QString NAO_IDENTIFICADO = QStringLiteral("NÃO IDENTIFICADO");

// Single-value look-ups. Table and column names are the callers' fixed texts (checked as plain
// identifiers); key values travel as parameters. Where a control's value is the key, pass its text.
QString OBTER_CAMPO(const QString& keyValue, const QString& table, const QString& keyColumn,
                    const QString& column);
QString OBTER_CAMPO_DOC(const QString& keyValue, const QString& table, const QString& keyColumn,
                        const QString& column);
qint64 OBTER_CODIGO(const QString& keyValue, const QString& table, const QString& keyColumn,
                    const QString& resultColumn);
QString OBTER_NOME_USUARIO(qint64 cus);
// The stored value unchanged: std::nullopt for Null, the empty text when no row is found.
std::optional<QString> OBTER_CMS_MODULO(const QString& moduleName);
QString OBTER_STATUS(const QString& kind, qint64 code);
qint64 OBTER_PARAMETRO_NUMERO(const QString& settingsTable, const QString& column, qint64 cRSS);
QString OBTER_PARAMETRO(const QString& settingsTable, const QString& column, qint64 cRSS);
// The workstation's name: the host name, upper case, at most 15 characters.
QString OBTER_NOME_COMPUTADOR();
// The key that the connection's last insert generated (LAST_INSERT_ID of its session), so another
// workstation's insert is never taken. It names no table: ask right after the insert, on the
// connection that made it. Throws when that session generated none.
qint64 OBTER_ULTIMO_CODIGO(db::Connection& connection);
// The older form: the table and key column are not consulted (the answer is the connection's
// last insert id, as above); kept until its callers move to the form above.
qint64 OBTER_ULTIMO_CODIGO(const db::Handle& connection, const QString& table, const QString& keyColumn);

}  // namespace vel
