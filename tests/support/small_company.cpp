#include "support/small_company.h"

#include "support/sql.h"
#include "support/test_db.h"

namespace vel::test {

void seedSmallCompany() {
    using C = SmallCompany;
    testDb().truncate(QStringLiteral("VELDRANO"),
                      {QStringLiteral("SIS_RS_EMPRESA"), QStringLiteral("VELDRANO_REGCLI"),
                       QStringLiteral("VELDRANO_INFOSISTEMA"), QStringLiteral("ZTR_PAIS"),
                       QStringLiteral("ZTR_MOEDA"), QStringLiteral("ZTR_IDIOMA")});
    sql(QStringLiteral("INSERT INTO ZTR_PAIS (cPAIS, PAIS) VALUES (1058, ?)"), {C::country});
    sql(QStringLiteral("INSERT INTO ZTR_MOEDA (cMOEDA, MOEDA) VALUES (1, 'REAL')"));
    sql(QStringLiteral("INSERT INTO ZTR_IDIOMA (cIDIOMA, IDIOMA) VALUES (1, 'PORTUGUES')"));
    sql(QStringLiteral(
            "INSERT INTO SIS_RS_EMPRESA (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, FANTASIA, NOME_FILIAL, CNPJ, "
            "IE, CCM, CNAE, EaSis, SIT_REG) VALUES (?, 10, 3, ?, 'MATRIZ', 'MATRIZ', ?, ?, ?, ?, 'S', 'E')"),
        {C::headOffice, C::name, C::cnpj, C::ie, C::ccm, C::cnae});
    // Branches: their branch names and company names sort otherwise than their trade names.
    sql(QStringLiteral(
        "INSERT INTO SIS_RS_EMPRESA (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, FANTASIA, NOME_FILIAL, SIT_REG) "
        "VALUES (71, 10, 4, 'COMERCIAL TESTE LTDA FILIAL 01', 'TESTE SUL', 'A FILIAL SUL', 'E'), "
        "(72, 10, 4, 'COMERCIAL TESTE LTDA FILIAL 02', 'TESTE NORTE', 'B FILIAL NORTE', 'E'), "
        "(73, 10, 4, 'COMERCIAL TESTE LTDA FILIAL 03', NULL, 'C FILIAL LESTE', 'E'), "
        "(74, 10, 4, 'COMERCIAL TESTE LTDA FILIAL 04', 'TESTE OESTE', 'D FILIAL OESTE', 'C')"));
    sql(QStringLiteral("INSERT INTO VELDRANO_REGCLI (cRSS, EMPRESA, SUPERVISOR, cPAIS, cMO, cIDIOMA) "
                       "VALUES (?, ?, ?, 1058, 1, 1)"),
        {C::installation, C::name, C::supervisor});
    sql(QStringLiteral("INSERT INTO VELDRANO_INFOSISTEMA (cRSS, CE, MS, REDE, SIT_MESGER) VALUES (?, ?, 'S', "
                       "NULL, 'N')"),
        {C::installation, C::headOffice});
}

LoginContext smallCompanyLogin(qint64 cus, const QString& userName) {
    using C = SmallCompany;
    LoginContext ctx;
    ctx.LBLCUS = QString::number(cus);
    ctx.LBLUSUARIO = userName;
    ctx.LBLCMS = QStringLiteral("12");
    ctx.LBLcRSS = QString::number(C::installation);
    ctx.LBLCODEMPRESA = QString::number(C::headOffice);
    ctx.LBLEMPRESA = C::name;
    ctx.LBLCNPJ = C::cnpj;
    ctx.LBLIE = C::ie;
    return ctx;
}

}  // namespace vel::test
