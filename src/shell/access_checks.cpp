#include "shell/access_checks.h"

#include "common/checks.h"
#include "common/db/database.h"
#include "common/interaction.h"
#include "common/password.h"
#include "common/shared_state.h"

namespace vel {

namespace {

const QString kNoConnection = QStringLiteral(
    "A Conexao Com o Banco de dados MYSQL , não foi aberta,INFORME AO SUPERVISOR DO SISTEMA VELDRANO 18");

// Codes are whole numbers here; a code too large for the old 16-bit fields is kept, not wrapped.
int asInt(qint64 v) {
    return static_cast<int>(v);
}

}  // namespace

int VALIDAR_ACESSO(const QString& loginName, const QString& typedPassword, int module) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    if (!state().BANCO_ABERTO) {
        ui().message(kNoConnection);
        return 0;
    }
    db::RecordSet rs = c.query(QStringLiteral("SELECT CUS, ACESSO, P_SPED FROM SISINI_ACESSO "
                                              "WHERE USUARIO = ? AND SIT_REG = 'E' LIMIT 1"),
                               {loginName});
    // One message for an unknown name and a wrong password, so the user never learns which failed.
    if (rs.empty() || rs.isNull(0, QStringLiteral("ACESSO")) ||
        !verifyLoginPassword(typedPassword, rs.text(0, QStringLiteral("ACESSO")))) {
        ui().message(QStringLiteral("ACESSO NEGADO!!!!!!. CERTIFIQUE SE COM O SUPERVISOR O SEU ACESSO.  !"),
                     QStringLiteral("ATENÇÃO"), Icon::Exclamation);
        return 0;
    }
    if (module == 12 && rs.text(0, QStringLiteral("P_SPED")) != QLatin1String("S")) {
        ui().message(
            QStringLiteral(" ACESSO NÃO PERMITIDO AO MODULO DEREC-VERIFIQUE O SEU MODELO DE ACESSO COM O "
                           "SUPERVISOR DO SISTEMA"));
        return 0;
    }
    return asInt(rs.integer(0, QStringLiteral("CUS")));
}

bool VALIDAR_ACESSO_COMPUTADOR(int cus, int cCUVEL, int sector, int department) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    // The admitted user, department and sector of the workstation; the first row decides.
    db::RecordSet rs =
        c.query(QStringLiteral("SELECT A.IDtCUVEL, U.CUS, D.DOE, S.SETOR FROM VELDRANO_COMPUTADOR A "
                               "LEFT JOIN VELDRANO_COMPUTADOR_PERMISSAO_USUARIO U ON U.cCUVEL = A.cCUVEL "
                               "LEFT JOIN VELDRANO_COMPUTADOR_PERMISSAO_DEPTO D ON D.cCUVEL = A.cCUVEL "
                               "LEFT JOIN VELDRANO_COMPUTADOR_PERMISSAO_DEPTO_SETOR S ON S.cCUVEL = A.cCUVEL "
                               "WHERE A.cCUVEL = ? AND A.SIT_REG = 'E' LIMIT 1"),
                {cCUVEL});
    if (rs.empty()) {
        ui().message(
            QStringLiteral("Este Computador Não Foi Localizado ,Pelo Sistema ,Verifique Com o Supervisor Do "
                           "Sistema O Acesso Deste PC,CADADSTRO NÃO LOCALIZADO"));
        return false;
    }
    struct Rule {
        const char* column;
        qint64 expected;
        const char* message;
    };
    static const char* const tail =
        " NÃO ESTA HABILITADO A USAR ESTE PC ,VERIFIQUE A SUA CONFIGURAÇÃO DE SEGURANÇA PARA PODER ACESSAR "
        "ESTE PC";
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
            return true;
    }
    const QString column = QString::fromLatin1(rule.column);
    if (rs.isNull(0, column)) return false;
    if (rs.integer(0, column) != rule.expected) {
        ui().message(QString::fromUtf8(rule.message) + QString::fromUtf8(tail));
        return false;
    }
    return true;
}

int OBTER_SETOR_USUARIO(int cus) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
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
    return asInt(sector.integer(0, QStringLiteral("SETOR")));
}

int OBTER_DEPARTAMENTO(int sector) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::RecordSet rs = c.query(QStringLiteral("SELECT DOE FROM sis_rs_empresa_diretoria_depto_setor "
                                              "WHERE SETOR = ? AND SIT_REG = 'E' LIMIT 1"),
                               {sector});
    if (rs.empty() || rs.isNull(0, QStringLiteral("DOE"))) return 0;
    return asInt(rs.integer(0, QStringLiteral("DOE")));
}

QString OBTER_DATA_SENHA(int cus) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    if (!state().BANCO_ABERTO) {
        ui().message(kNoConnection);
        return {};
    }
    db::RecordSet rs = c.query(
        QStringLiteral("SELECT DT_ATUA FROM SISINI_ACESSO WHERE CUS = ? AND SIT_REG = 'E' LIMIT 1"), {cus});
    if (rs.empty()) return {};
    if (rs.isNull(0, QStringLiteral("DT_ATUA"))) return state().DATA_SISTEMA;
    return toDisplayDate(rs.date(0, QStringLiteral("DT_ATUA")));
}

int OBTER_NIVEL_ACESSO(int cus) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::RecordSet rs = c.query(
        QStringLiteral("SELECT NA_SHA FROM SISINI_ACESSO WHERE CUS = ? AND SIT_REG = 'E' LIMIT 1"), {cus});
    if (rs.empty() || rs.isNull(0, QStringLiteral("NA_SHA"))) return 0;
    return asInt(rs.integer(0, QStringLiteral("NA_SHA")));
}

bool credentialsTyped(const QString& user, const QString& password) {
    if (user.isEmpty()) {
        ui().message(QStringLiteral("POR FAVOR INFORME O USUARIO DE ACESSO AO SISTEMA VELDRANO"));
        return false;
    }
    if (password.isEmpty()) {
        ui().message(QStringLiteral("POR FAVOR INFORME A SENHA DE ACESSO AO SISTEMA VELDRANO"));
        return false;
    }
    return true;
}

}  // namespace vel
