#include "sped/blocks/data/block0_registers.h"

namespace vel::sped::blocks {

db::RecordSet register0200(db::Connection& veldrano, qint64 nAEF) {
    return veldrano.query(
        QStringLiteral(
            "SELECT COD_ITEM, NOME_PRODUTO, cEANTrib, COD_ANT_ITEM, uTRIB, TITEN, NCM, EXTIPI, GENERO, "
            "COD_LST, "
            "ALIQ_ICMS, CEST FROM ("
            "SELECT P.COD_ITEM, P.NOME_PRODUTO, R.cEANTrib, A.COD_ANT_ITEM, U.uTRIB, T.TITEN, R.NCM, "
            "R.EXTIPI, "
            "P.GENERO, S.COD_LST, P.ALIQ_ICMS, R.CEST, ROW_NUMBER() OVER (PARTITION BY P.COD_ITEM ORDER BY "
            "F.NR_FISCAL, R.ITEM, A.COD_ANT_ITEM, S.COD_LST) AS n "
            "FROM FISCAL_ARQLF F "
            "LEFT JOIN fiscal_arqlf_relnota R ON R.NR_FISCAL = F.NR_FISCAL "
            "LEFT JOIN sis_produto P ON P.CODPROD = R.CODPROD "
            "LEFT JOIN sis_produto_altcodigo A ON A.CODPROD = R.CODPROD "
            "LEFT JOIN sis_produto_servico S ON S.CODPROD = R.CODPROD "
            "LEFT JOIN fiscalztr_unidade_tributaria U ON U.IduTrib = P.IduTrib "
            "LEFT JOIN fiscalztr_sped_tipoitem T ON T.IdTITEN = P.IdTITEN "
            "WHERE F.SIT_REG = 'E' AND F.nAEF = ?) g WHERE n = 1 ORDER BY COD_ITEM"),
        {nAEF});
}

db::RecordSet register0400(db::Connection& veldrano, qint64 nAEF) {
    return veldrano.query(
        QStringLiteral("SELECT F.CNOP, MIN(N.NATUREZA_OPERACAO) AS NATUREZA_OPERACAO FROM FISCAL_ARQLF F "
                       "LEFT JOIN fiscalztr_natoperacao N ON N.CNOP = F.CNOP "
                       "WHERE F.SIT_REG = 'E' AND F.nAEF = ? GROUP BY F.CNOP ORDER BY F.CNOP"),
        {nAEF});
}

}  // namespace vel::sped::blocks
