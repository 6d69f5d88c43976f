#include "documents/received_nfe_fixture_data.h"

#include "support/sql.h"
#include "support/test_db.h"

namespace vel::test {

void seedOrderGridItems() {
    testDb().truncate(QStringLiteral("VELDRANO"),
                      {"fiscal_arqlf_relnota", "SIS_PRODUTO", "SIS_PRODUTO_PNCLIENTE",
                       "fiscalztr_sped_tipoitem", "fiscalztr_cst_icms"});
    sql("INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN) VALUES (4, '04')");
    sql("INSERT INTO fiscalztr_cst_icms (IDcstICMS, CST_ICMS) VALUES (1, '000'), (2, '060')");
    sql("INSERT INTO SIS_PRODUTO (CODPROD, IdTITEN, CODIGO, NOME_PRODUTO, EXTIPI, CEST, GENERO, orig, NCM) "
        "VALUES (21, 4, 'OC123', 'ROLAMENTO', '01', '0100100', '84', 1, '99999999'), "
        "(22, NULL, 'OC124', 'ARRUELA', NULL, NULL, NULL, NULL, NULL)");
    sql("INSERT INTO SIS_PRODUTO_PNCLIENTE (CODPROD, PN_CLIENTE) VALUES (21, 'PN-1'), (21, 'PN-2'), "
        "(21, 'PN-3')");
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, IDcstICMS, NCM, qCom, uCOM, "
        "qTrib, uTRIB, vUnCom, vUnTrib, vProd, vFRETE, infAdProd, SIT_REG) VALUES "
        "(1103, 8101, 3, 99, 77, '73181500', 2.25, 'PC', 2.25, 'PC', 1, 1, 2.25, NULL, NULL, 'E'), "
        "(1101, 8101, 1, 21, 1, '84821010', 12.5, 'UN', 12.5, 'KG', 1234.5, 0.5, NULL, 10, 'LOTE 7', 'E'), "
        "(1102, 8101, 2, 22, 2, '73182200', NULL, 'UN', NULL, 'UN', 0, 0, 0, 0, NULL, 'C'), "
        "(1201, 8103, 1, 22, 2, NULL, 5, 'UN', 5, 'UN', 1, 1, 5, NULL, NULL, 'E')");
}

}  // namespace vel::test
