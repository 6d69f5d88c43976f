#include "common/access_log.h"

#include "common/checks.h"
#include "common/db/database.h"
#include "common/interaction.h"
#include "common/shared_state.h"

namespace vel {

qint64 ABRIR_LOG(qint64 cus, qint64 cms, const QString& computer) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_LOG"));
    c.execute(
        QStringLiteral("INSERT INTO VELDRANO_LOG (CUS, CMS, COMPUTADOR, TIPO_LOG, DT_ABRE, HR_ABRE, SIT_REG) "
                       "VALUES (?, ?, ?, 'VELDRANO', ?, ?, 'E')"),
        {cus, cms, computer, todaySql(), clockNow()});
    return c.lastInsertId();
}

void FECHAR_LOG(const QString& tipoLog, qint64 cus) {
    FECHAR_LOG(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_LOG")).connection(), tipoLog, cus);
}

void FECHAR_LOG(db::Connection& c, const QString& tipoLog, qint64 cus) {
    c.execute(QStringLiteral("UPDATE VELDRANO_LOG SET DT_FECHA = ?, HR_FECHA = ?, SIT_REG = 'F' "
                             "WHERE SIT_REG = 'E' AND TIPO_LOG = ? AND CUS = ?"),
              {todaySql(), clockNow(), tipoLog, cus});
}

bool VERIFICAR_SESSAO(const QString& tipoLog, qint64 cus, const QString& computer, qint64 cms) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_LOG"));
    QString sql = QStringLiteral(
        "SELECT * FROM VELDRANO_LOG WHERE SIT_REG = 'E' AND TIPO_LOG = ? AND COMPUTADOR = ? "
        "AND CMS = ?");
    db::Params params{tipoLog, computer, cms};
    if (tipoLog == QLatin1String("VELDRANO")) {
        sql += QStringLiteral(" AND CUS = ?");
        params.emplace_back(cus);
    }
    db::RecordSet open = c.query(sql, params);
    if (open.empty()) {
        c.execute(QStringLiteral("UPDATE VELDRANO_LOG SET DT_FECHA = ?, HR_FECHA = ?, SIT_REG = 'F' "
                                 "WHERE SIT_REG = 'E' AND CUS = ?"),
                  {todaySql(), clockNow(), cus});
        return true;
    }
    ui().message(
        QStringLiteral("POR MOTIVO DE SEGURANÇA SEU ACESSO AO SISTEMA  FOI BLOQUEADO,VOCE JA ESTA LOGADO EM "
                       "OUTRO COMPUTADOR->>>>> ") +
        open.text(0, QStringLiteral("COMPUTADOR")) +
        QStringLiteral(" >>>>> FECHE O SEU ACESSO ,PARA PODER ABRIR OUTRO,OU A SUA MAQUINA TEVE QUEDA DE "
                       "ENERGIA OU O SISTEMA REINICIOU ,PREENCHA A RCFI PARA LIBERAR O SEU LOG,INFORMANDO "
                       "CORRETAMENTE O QUE ACONTECEU,SE VOCE JA ESTA LOGADO EM OUTRO COMPUTADOR ,SAI DO "
                       "MESMO OU UTILIZE O ACESSO LOGADO ,O SISTEMA NÃO PERMITE O ACESSO SIMULTANEO DE "
                       "USUARIO AO MESMO PC"));
    return false;
}

}  // namespace vel
