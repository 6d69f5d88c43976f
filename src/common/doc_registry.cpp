#include "common/doc_registry.h"

#include "common/db/database.h"
#include "common/lookups.h"

namespace vel {

namespace {

const QString SEM_PSE = QStringLiteral("SEM PSE");

// One live row's text column by a key: its value, `noRow` when none, the Null sentinel for Null.
QString textByKey(const QString& sql, const db::Param& key, const QString& noRow) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
    const db::RecordSet rs = c.query(sql, {key});
    if (rs.empty()) return noRow;
    const auto& f = rs.field(0, 0);
    return f ? *f : VERIFICAR_CAMPO_NULO;
}

// One live row's code by a name: 0 when none. A Null code cannot become a number, so it fails into
// the caller's trap as any other conversion does.
qint64 codeByName(const QString& sql, const QString& name) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_DOC"));
    const db::RecordSet rs = c.query(sql, {name});
    if (rs.empty()) return 0;
    const QString column = rs.columns().value(0);
    if (rs.isNull(0, column)) throw db::DbError(("Null code in " + column).toStdString());
    return rs.integer(0, column);
}

}  // namespace

QString OBTER_PROCEDIMENTO_FORMULARIO(qint64 cfs) {
    return textByKey(QStringLiteral("SELECT NOME_PROCEDIMENTO FROM veldrano_doc_ast_procedimento "
                                    "WHERE CFS = ? AND SIT_REG = 'E' LIMIT 1"),
                     cfs, NAO_OBTIDO_STR);
}

QString OBTER_PROCEDIMENTO(qint64 prc) {
    return textByKey(QStringLiteral("SELECT NOME_PROCEDIMENTO FROM veldrano_doc_ast_procedimento "
                                    "WHERE PRC = ? AND SIT_REG = 'E' LIMIT 1"),
                     prc, NAO_OBTIDO_STR);
}

qint64 OBTER_PRC(const QString& procedureName) {
    return codeByName(QStringLiteral("SELECT PRC FROM veldrano_doc_ast_procedimento "
                                     "WHERE NOME_PROCEDIMENTO = ? AND SIT_REG = 'E' ORDER BY PRC LIMIT 1"),
                      procedureName);
}

QString OBTER_SEL_PROCESSO(qint64 pse) {
    return textByKey(
        QStringLiteral("SELECT SEL FROM veldrano_doc_pse_processo WHERE PSE = ? AND SIT_REG = 'E' LIMIT 1"),
        pse, SEM_PSE);
}

qint64 OBTER_PSE(const QString& stepShortName) {
    return codeByName(
        QStringLiteral("SELECT PSE FROM veldrano_doc_pse_processo WHERE SEL = ? AND SIT_REG = 'E' LIMIT 1"),
        stepShortName);
}

qint64 OBTER_RELATORIO(const QString& reportName) {
    return codeByName(
        QStringLiteral(
            "SELECT cREL FROM veldrano_doc_relatorio WHERE RELATORIO = ? AND SIT_REG = 'E' LIMIT 1"),
        reportName);
}

qint64 OBTER_ASSUNTO(const QString& subject) {
    return codeByName(
        QStringLiteral("SELECT AST FROM veldrano_doc_ast WHERE ASSUNTO = ? AND SIT_REG = 'E' LIMIT 1"),
        subject);
}

qint64 OBTER_TOPICO(const QString& topicName) {
    return codeByName(
        QStringLiteral(
            "SELECT TOP FROM veldrano_doc_ast_topico WHERE NOME_TOPICO = ? AND SIT_REG = 'E' LIMIT 1"),
        topicName);
}

}  // namespace vel
