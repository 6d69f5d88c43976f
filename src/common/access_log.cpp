#include "common/access_log.h"

#include "common/checks.h"
#include "common/db/database.h"
#include "common/db/row_insert.h"
#include "common/interaction.h"
#include "common/shared_state.h"

namespace vel {

qint64 ABRIR_LOG(qint64 cus, qint64 cms, const QString& computer) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_LOG"));
    const db::RowInsert log = db::rowInsert(QStringLiteral("VELDRANO_LOG"), {{"CUS", cus},
                                                                             {"CMS", cms},
                                                                             {"COMPUTADOR", computer},
                                                                             {"TIPO_LOG", "VELDRANO"},
                                                                             {"DT_ABRE", todaySql()},
                                                                             {"HR_ABRE", clockNow()},
                                                                             {"SIT_REG", "E"}});
    return c.insertReturningKey(log.sql, log.params, QStringLiteral("NR_LOG"));
}

void FECHAR_LOG(const QString& tipoLog, qint64 cus) {
    FECHAR_LOG(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_LOG")).connection(), tipoLog, cus);
}

void FECHAR_LOG(db::Connection& c, const QString& tipoLog, qint64 cus) {
    c.execute(QStringLiteral("UPDATE VELDRANO_LOG SET DT_FECHA = ?, HR_FECHA = ?, SIT_REG = 'F' "
                             "WHERE SIT_REG = 'E' AND TIPO_LOG = ? AND CUS = ?"),
              {todaySql(), clockNow(), tipoLog, cus});
}

namespace {

void showBlocked(const QString& computer) {
    ui().message(
        QStringLiteral("POR MOTIVO DE SEGURANÇA SEU ACESSO AO SISTEMA  FOI BLOQUEADO,VOCE JA ESTA LOGADO EM "
                       "OUTRO COMPUTADOR->>>>> ") +
        computer +
        QStringLiteral(" >>>>> FECHE O SEU ACESSO ,PARA PODER ABRIR OUTRO,OU A SUA MAQUINA TEVE QUEDA DE "
                       "ENERGIA OU O SISTEMA REINICIOU ,PREENCHA A RCFI PARA LIBERAR O SEU LOG,INFORMANDO "
                       "CORRETAMENTE O QUE ACONTECEU,SE VOCE JA ESTA LOGADO EM OUTRO COMPUTADOR ,SAI DO "
                       "MESMO OU UTILIZE O ACESSO LOGADO ,O SISTEMA NÃO PERMITE O ACESSO SIMULTANEO DE "
                       "USUARIO AO MESMO PC"));
}

}  // namespace

bool VERIFICAR_SESSAO(const QString& tipoLog, qint64 cus, const QString& computer, qint64 cms) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_LOG"));
    const auto sweep = [&] {
        c.execute(QStringLiteral("UPDATE VELDRANO_LOG SET DT_FECHA = ?, HR_FECHA = ?, SIT_REG = 'F' "
                                 "WHERE SIT_REG = 'E' AND CUS = ?"),
                  {todaySql(), clockNow(), cus});
    };
    if (tipoLog == QLatin1String("VELDRANO")) {
        // The rows that could block are the user's own: one look at the user's open rows tells
        // both whether one blocks (the server compares, as in a condition) and whether any is left
        // to close.
        db::RecordSet mine = c.query(
            QStringLiteral("SELECT COMPUTADOR, (TIPO_LOG = ? AND COMPUTADOR = ? AND CMS = ?) AS BLOQUEIA "
                           "FROM VELDRANO_LOG WHERE SIT_REG = 'E' AND CUS = ?"),
            {tipoLog, computer, cms, cus});
        int blocking = -1;
        for (int r = 0; r < mine.size() && blocking < 0; ++r)
            if (mine.integer(r, QStringLiteral("BLOQUEIA")) == 1) blocking = r;
        if (blocking < 0) {
            if (!mine.empty()) sweep();
            return true;
        }
        showBlocked(mine.text(blocking, QStringLiteral("COMPUTADOR")));
        return false;
    }
    const db::RecordSet open =
        c.query(QStringLiteral("SELECT * FROM VELDRANO_LOG WHERE SIT_REG = 'E' AND TIPO_LOG = ? AND "
                               "COMPUTADOR = ? AND CMS = ?"),
                {tipoLog, computer, cms});
    if (open.empty()) {
        sweep();
        return true;
    }
    showBlocked(open.text(0, QStringLiteral("COMPUTADOR")));
    return false;
}

}  // namespace vel
