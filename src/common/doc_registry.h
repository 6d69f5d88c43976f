#pragma once

#include <QString>

namespace vel {

// Look-ups of the documentation registry (logical database VELDRANO_DOC). Live rows only; where
// several match, the first the server returns. Text look-ups answer their sentinels
// ("NÃO OBTIDO-STR", "VERIFICAR CAMPO NULO", "SEM PSE"); code look-ups answer 0 when no row matches
// and throw on a Null code.
QString OBTER_PROCEDIMENTO_FORMULARIO(qint64 cfs);
QString OBTER_PROCEDIMENTO(qint64 prc);
qint64 OBTER_PRC(const QString& procedureName);
QString OBTER_SEL_PROCESSO(qint64 pse);
qint64 OBTER_PSE(const QString& stepShortName);
qint64 OBTER_RELATORIO(const QString& reportName);
qint64 OBTER_ASSUNTO(const QString& subject);
qint64 OBTER_TOPICO(const QString& topicName);

}  // namespace vel
