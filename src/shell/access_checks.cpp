/*
 * Decides whether a user may log in and whether the workstation admits that user, and reads single
 * facts about an account. The overloads taking a handle turn a lost or unopened connection into a
 * refusal, then pass control to those taking a connection. validateAccess does the real check, and
 * VALIDAR_ACESSO keeps only the user code from its answer. The sector and department it returns
 * are what VALIDAR_ACESSO_COMPUTADOR compares next, so the login check comes first. The statements
 * here only read, and they count only rows whose SIT_REG is 'E', except for the workstation's
 * permission tables, which are joined by code alone.
 */
#include "shell/access_checks.h"

#include "common/password.h"

namespace vel {

namespace {

// A refusal shown with no title and no icon.
Refusal plain(const QString& message) {
    return {message, {}, Icon::None};
}

}  // namespace

Refusal noConnectionRefusal() {
    return {QStringLiteral("A Conexao Com o Banco de dados MYSQL , não foi aberta,INFORME AO SUPERVISOR DO "
                           "SISTEMA VELDRANO 18"),
            {},
            Icon::None};
}

// The account row drives the statement and the rest hangs on LEFT JOINs, so an account without a
// user, sector or department row can still log in. The SIT_REG and IDtRS tests on joined tables
// belong in the ON clauses: in WHERE they would drop such accounts and show them as a wrong
// password.
Outcome<AccessAccount> validateAccess(db::Connection& c, const QString& loginName,
                                      const QString& typedPassword, qint64 module) {
    // The user's sector and department come with the account's row, in the same statement.
    db::RecordSet rs = c.query(
        QStringLiteral(
            "SELECT A.CUS, A.ACESSO, A.P_SPED, A.DT_ATUA, U.cRS, S.SETOR, D.DOE FROM SISINI_ACESSO A "
            "LEFT JOIN SIS_SRS_USUARIO U ON U.CUS = A.CUS AND U.IDtRS = 3 AND U.SIT_REG = 'E' "
            "LEFT JOIN SIS_RS_FUNCIONARIO_SETOR S ON S.cRS = U.cRS AND S.SIT_REG = 'E' "
            "LEFT JOIN sis_rs_empresa_diretoria_depto_setor D ON D.SETOR = S.SETOR AND D.SIT_REG = 'E' "
            "WHERE A.USUARIO = ? AND A.SIT_REG = 'E' LIMIT 1"),
        {loginName});
    // One message for an unknown name and a wrong password, so the user never learns which failed.
    if (rs.empty() || rs.isNull(0, QStringLiteral("ACESSO")) ||
        !verifyLoginPassword(typedPassword, rs.text(0, QStringLiteral("ACESSO"))))
        return Refusal{QStringLiteral("ACESSO NEGADO!!!!!!. CERTIFIQUE SE COM O SUPERVISOR O SEU ACESSO.  !"),
                       QStringLiteral("ATENÇÃO"), Icon::Exclamation};
    // The module permission is tested after the password, so someone with a wrong password learns
    // nothing about what the account may open.
    if (module == 12 && rs.text(0, QStringLiteral("P_SPED")) != QLatin1String("S"))
        return Refusal{
            QStringLiteral(" ACESSO NÃO PERMITIDO AO MODULO DEREC-VERIFIQUE O SEU MODELO DE ACESSO "
                           "COM O SUPERVISOR DO SISTEMA"),
            {},
            Icon::None};
    AccessAccount out;
    out.cus = rs.integer(0, QStringLiteral("CUS"));
    // Null leaves the date unset instead of filling in a day, since this function does not know
    // the working date.
    if (!rs.isNull(0, QStringLiteral("DT_ATUA"))) out.passwordChanged = rs.date(0, QStringLiteral("DT_ATUA"));
    // These tests follow OBTER_SETOR_USUARIO and OBTER_DEPARTAMENTO: no party means no sector, and
    // no sector means no department. Sector 5 with a Null DOE gives 5 and 0.
    if (!rs.isNull(0, QStringLiteral("cRS")) && rs.integer(0, QStringLiteral("cRS")) != 0 &&
        !rs.isNull(0, QStringLiteral("SETOR"))) {
        out.place.sector = rs.integer(0, QStringLiteral("SETOR"));
        if (out.place.sector != 0 && !rs.isNull(0, QStringLiteral("DOE")))
            out.place.department = rs.integer(0, QStringLiteral("DOE"));
    }
    return out;
}

Outcome<qint64> VALIDAR_ACESSO(db::Connection& c, const QString& loginName, const QString& typedPassword,
                               qint64 module) {
    Outcome<AccessAccount> account = validateAccess(c, loginName, typedPassword, module);
    // The refusal is passed on unchanged, because the two outcomes differ only in the type of
    // their value.
    if (!account) return account.refusal();
    return account->cus;
}

Outcome<AccessAccount> validateAccess(const db::Handle& veldrano, const QString& loginName,
                                      const QString& typedPassword, qint64 module) {
    // The handle is asked first, so its connection is taken only when it is open.
    if (!veldrano.isOpen()) return noConnectionRefusal();
    // A connection can still be lost while the statement runs. Only that failure becomes a refusal
    // here; any other exception goes on to the caller.
    try {
        return validateAccess(veldrano.connection(), loginName, typedPassword, module);
    } catch (const db::NoConnection&) {
        return noConnectionRefusal();
    }
}

Outcome<qint64> VALIDAR_ACESSO(const db::Handle& veldrano, const QString& loginName,
                               const QString& typedPassword, qint64 module) {
    // The handle as first argument selects the overload that guards the connection.
    Outcome<AccessAccount> account = validateAccess(veldrano, loginName, typedPassword, module);
    if (!account) return account.refusal();
    return account->cus;
}

// The workstation's use type picks one column of the row and the one argument to hold against it;
// the other two arguments then play no part. On a type 2 workstation whose DOE is 7, department 7
// is admitted and department 8 refused, whatever the user or sector.
Check VALIDAR_ACESSO_COMPUTADOR(db::Connection& c, qint64 cus, qint64 cCUVEL, qint64 sector,
                                qint64 department) {
    // The admitted user, department and sector of the workstation; the first row decides.
    db::RecordSet rs =
        c.query(QStringLiteral("SELECT A.IDtCUVEL, U.CUS, D.DOE, S.SETOR FROM VELDRANO_COMPUTADOR A "
                               "LEFT JOIN VELDRANO_COMPUTADOR_PERMISSAO_USUARIO U ON U.cCUVEL = A.cCUVEL "
                               "LEFT JOIN VELDRANO_COMPUTADOR_PERMISSAO_DEPTO D ON D.cCUVEL = A.cCUVEL "
                               "LEFT JOIN VELDRANO_COMPUTADOR_PERMISSAO_DEPTO_SETOR S ON S.cCUVEL = A.cCUVEL "
                               "WHERE A.cCUVEL = ? AND A.SIT_REG = 'E' LIMIT 1"),
                {cCUVEL});
    // An unknown workstation is refused, whereas a known one with a use type outside 1 to 3 is
    // admitted below.
    if (rs.empty())
        return plain(
            QStringLiteral("Este Computador Não Foi Localizado ,Pelo Sistema ,Verifique Com o "
                           "Supervisor Do Sistema O Acesso Deste PC,CADADSTRO NÃO LOCALIZADO"));
    struct Rule {
        const char* column;
        qint64 expected;
        const char* message;
    };
    static const char* const tail =
        " NÃO ESTA HABILITADO A USAR ESTE PC ,VERIFIQUE A SUA CONFIGURAÇÃO DE SEGURANÇA PARA PODER ACESSAR "
        "ESTE PC";
    // Left unset on purpose until the switch: each of the three cases fills it, and the default
    // returns before it is read. A new case must fill all three fields.
    Rule rule;
    switch (rs.integer(0, QStringLiteral("IDtCUVEL"))) {
        case 1:
            rule = {"CUS", cus, "POR MOTIVO DE SEGURANCA - CTRL PC - O SEU USUARIO , -USUARIO-"};
            break;
        case 2:
            rule = {"DOE", department,
                    "POR MOTIVO DE SEGURANCA - CTRL PC - O SEU USUARIO , DEPTO DO USUARIO"};
            break;
        case 3:
            rule = {"SETOR", sector, "POR MOTIVO DE SEGURANCA - CTRL PC - O SEU USUARIO , SETOR DO USUARIO"};
            break;
        default:
            return std::nullopt;
    }
    const QString column = QString::fromLatin1(rule.column);
    // This must be a refusal, though an empty one, because nullopt means admitted. It also comes
    // before the comparison, so a missing permission is not read as a number.
    if (rs.isNull(0, column)) return Refusal{{}, {}, Icon::None};
    if (rs.integer(0, column) != rule.expected)
        return plain(QString::fromUtf8(rule.message) + QString::fromUtf8(tail));
    return std::nullopt;
}

// Two look-ups in sequence: the user's employee record gives the party code, and the party code
// gives the sector. A missing user row, a Null or zero party code, or a missing sector row each
// end in 0.
qint64 OBTER_SETOR_USUARIO(db::Connection& c, qint64 cus) {
    db::RecordSet user =
        c.query(QStringLiteral(
                    "SELECT cRS FROM SIS_SRS_USUARIO WHERE CUS = ? AND IDtRS = 3 AND SIT_REG = 'E' LIMIT 1"),
                {cus});
    if (user.empty() || user.isNull(0, QStringLiteral("cRS"))) return 0;
    const qint64 party = user.integer(0, QStringLiteral("cRS"));
    if (party == 0) return 0;
    db::RecordSet sector = c.query(
        QStringLiteral("SELECT SETOR FROM SIS_RS_FUNCIONARIO_SETOR WHERE cRS = ? AND SIT_REG = 'E' LIMIT 1"),
        {party});
    if (sector.empty()) return 0;
    return sector.integer(0, QStringLiteral("SETOR"));
}

qint64 OBTER_DEPARTAMENTO(db::Connection& c, qint64 sector) {
    db::RecordSet rs = c.query(QStringLiteral("SELECT DOE FROM sis_rs_empresa_diretoria_depto_setor "
                                              "WHERE SETOR = ? AND SIT_REG = 'E' LIMIT 1"),
                               {sector});
    if (rs.empty() || rs.isNull(0, QStringLiteral("DOE"))) return 0;
    return rs.integer(0, QStringLiteral("DOE"));
}

// The three answers stay apart: no live account gives nothing, an account without a date gives
// workingDate, and otherwise the stored date is returned. A caller must test for nothing before
// using the date.
std::optional<QDate> OBTER_DATA_SENHA(db::Connection& c, qint64 cus, const QDate& workingDate) {
    db::RecordSet rs = c.query(
        QStringLiteral("SELECT DT_ATUA FROM SISINI_ACESSO WHERE CUS = ? AND SIT_REG = 'E' LIMIT 1"), {cus});
    if (rs.empty()) return std::nullopt;
    if (rs.isNull(0, QStringLiteral("DT_ATUA"))) return workingDate;
    return rs.date(0, QStringLiteral("DT_ATUA"));
}

qint64 OBTER_NIVEL_ACESSO(db::Connection& c, qint64 cus) {
    db::RecordSet rs = c.query(
        QStringLiteral("SELECT NA_SHA FROM SISINI_ACESSO WHERE CUS = ? AND SIT_REG = 'E' LIMIT 1"), {cus});
    // No row and a Null level both give 0, so the result cannot tell a missing account from one
    // without a level.
    if (rs.empty() || rs.isNull(0, QStringLiteral("NA_SHA"))) return 0;
    return rs.integer(0, QStringLiteral("NA_SHA"));
}

Check credentialsTyped(const QString& user, const QString& password) {
    // The user name is asked for first, so with both entries empty only its message appears.
    // Entries are not trimmed: a single space counts as typed and goes on to the account check.
    if (user.isEmpty())
        return plain(QStringLiteral("POR FAVOR INFORME O USUARIO DE ACESSO AO SISTEMA VELDRANO"));
    if (password.isEmpty())
        return plain(QStringLiteral("POR FAVOR INFORME A SENHA DE ACESSO AO SISTEMA VELDRANO"));
    return std::nullopt;
}

}  // namespace vel
