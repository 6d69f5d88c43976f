#include "shell/password_rules.h"

#include "common/db/database.h"
#include "common/interaction.h"
#include "common/password.h"

namespace vel {

bool VALIDAR_NOVA_SENHA(int process, const QString& newPassword, const QString& newLoginName, int cus,
                        int accessLevel) {
    // The process code and the access level select rules of the suite's other processes; this
    // program passes 2033 only, whose rules follow.
    Q_UNUSED(process);
    Q_UNUSED(accessLevel);
    if (newLoginName.size() < 3) {
        ui().message(QStringLiteral("USUARIO INVALIDO"));
        return false;
    }
    if (newPassword.size() < 3) {
        ui().message(QStringLiteral("SENHA INVALIDA"));
        return false;
    }
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::RecordSet rs = c.query(
        QStringLiteral("SELECT ACESSO FROM SISINI_ACESSO WHERE SIT_REG = 'E' AND CUS = ? AND USUARIO = ?"),
        {cus, newLoginName});
    for (int i = 0; i < rs.size(); ++i) {
        if (!rs.isNull(i, QStringLiteral("ACESSO")) &&
            verifyLoginPassword(newPassword, rs.text(i, QStringLiteral("ACESSO")))) {
            ui().message(QStringLiteral("ESTA SENHA NÃO E PERMITIDA ,UTILIZE OUTRA SENHA"));
            return false;
        }
    }
    static const QStringList weak = {QStringLiteral("1111"), QStringLiteral("1234"), QStringLiteral("2222"),
                                     QStringLiteral("2323")};
    if (weak.contains(newPassword)) {
        ui().message(
            QStringLiteral("NIVEL DE SEGURANÇA DA SENHA É MUITO BAIXA ,REDEFINA A SENHA ,PROCURE COMBINAR "
                           "LETRAS COM NUMEROS"));
        return false;
    }
    return true;
}

}  // namespace vel
