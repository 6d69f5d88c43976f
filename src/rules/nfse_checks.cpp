#include "rules/nfse_checks.h"

#include <QString>

#include "common/db/database.h"
#include "rules/rule_support.h"

namespace vel {

namespace {

// The two service tables differ only in their key and the columns they carry.
struct ServiceTable {
    const char* table;
    const char* key;
    const char* columns;
};

constexpr ServiceTable kPrenota{"fiscal_arqlf_nfse", "PR_NFSe", "A.nFat, A.IDF_EM, A.SPS"};
constexpr ServiceTable kTerceiro{"fiscal_arqlf_nfseter_terceiro", "NR_LCDF", "A.NR_DESPESA, A.IDF_EM, A.SPS"};

bool validate(const ServiceTable& t, int action, qint64 number) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    const db::RecordSet rs = c.query(
        QStringLiteral(
            "SELECT %1, Z.STATUS FROM %2 A LEFT JOIN ztr_status Z ON Z.SPS = A.SPS WHERE A.%3 = ? LIMIT 1")
            .arg(QLatin1String(t.columns), QLatin1String(t.table), QLatin1String(t.key)),
        {number});
    if (rs.empty())
        return rules::refuse(QStringLiteral("PRNFSE NÃO FOI LOCALIZADO NO ARQUIVO FISCAL DE SERVIÇO"));

    const rules::Num sps = rules::num(rs, 0, QStringLiteral("SPS"));
    const QString status = rs.text(0, QStringLiteral("STATUS"));
    const QString checkStatus = QStringLiteral("POR FAVOR VERIFIQUE O STATUS DO PROCESSO ->>> ");
    const QString attention = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO-VER PROCESSO");
    switch (action) {
        case 1522:
            if (rules::isNoneOf(sps, {512, 528, 999}))
                return rules::refuse(
                    checkStatus + status +
                        QStringLiteral(
                            " <<- MODULO DE EMISSÃO DE NFSe ,NÃO ESTA HABILITADO PARA A EMISSAO DA "
                            "NOTA FISCAL NO SEU MUNICIPIO,UTILIZE A OPÇÃO DE INFORMAR "),
                    QString(), Icon::Information);
            return true;
        case 1532:
            if (rules::isNoneOf(sps, {512}))
                return rules::refuse(checkStatus + status, attention, Icon::Information);
            return true;
        case 3065:
            if (rules::isOneOf(sps, {512}))
                return rules::refuse(checkStatus + status, attention, Icon::Information);
            return true;
        case 1531:
            if (rules::isNoneOf(sps, {1512}))
                return rules::refuse(QStringLiteral("POR FAVOR VERIFIQUE O STATUS DO PROCESSO PRENOTA DE "
                                                    "SERVIÇO NÃO ESTA APTA A EMITIR  ->>> ") +
                                         status,
                                     attention, Icon::Information);
            return true;
        default:
            return true;
    }
}

}  // namespace

bool VALIDAR_PRNFSE(int action, qint64 PR_NFSe) {
    return validate(kPrenota, action, PR_NFSe);
}

bool VALIDAR_NFSE_TERCEIRO(int action, qint64 NR_LCDF) {
    return validate(kTerceiro, action, NR_LCDF);
}

}  // namespace vel
