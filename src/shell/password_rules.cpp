#include "shell/password_rules.h"

#include <QStringList>

#include "common/password.h"

namespace vel {

namespace {

// A refusal shown with no title and no icon.
Refusal plain(const QString& message) {
    return {message, {}, Icon::None};
}

}  // namespace

Check VALIDAR_NOVA_SENHA(db::Connection& c, qint64 process, const QString& newPassword,
                         const QString& newLoginName, qint64 cus, qint64 accessLevel) {
    // The process code and the access level select rules of the suite's other processes; this
    // program passes 2033 only, whose rules follow.
    Q_UNUSED(process);
    Q_UNUSED(accessLevel);
    if (newLoginName.size() < 3) return plain(QStringLiteral("USUARIO INVALIDO"));
    if (newPassword.size() < 3) return plain(QStringLiteral("SENHA INVALIDA"));
    db::RecordSet rs = c.query(
        QStringLiteral("SELECT ACESSO FROM SISINI_ACESSO WHERE SIT_REG = 'E' AND CUS = ? AND USUARIO = ?"),
        {cus, newLoginName});
    for (int i = 0; i < rs.size(); ++i) {
        if (!rs.isNull(i, QStringLiteral("ACESSO")) &&
            verifyLoginPassword(newPassword, rs.text(i, QStringLiteral("ACESSO"))))
            return plain(QStringLiteral("ESTA SENHA NÃO E PERMITIDA ,UTILIZE OUTRA SENHA"));
    }
    static const QStringList weak = {QStringLiteral("1111"), QStringLiteral("1234"), QStringLiteral("2222"),
                                     QStringLiteral("2323")};
    if (weak.contains(newPassword))
        return plain(
            QStringLiteral("NIVEL DE SEGURANÇA DA SENHA É MUITO BAIXA ,REDEFINA A SENHA ,PROCURE "
                           "COMBINAR LETRAS COM NUMEROS"));
    return std::nullopt;
}

}  // namespace vel
