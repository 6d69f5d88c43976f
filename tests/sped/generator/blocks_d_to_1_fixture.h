#pragma once

// The period of the block 0 tests completed for blocks C to 1: two goods documents (an own sale and
// a received purchase), a transport document (CT-e) with
// its carrier, the ICMS assessment totals of the period (one live row, one cancelled, one of
// another period), stock for sale, for repair and packaging, and staging rows as other
// applications and the block H screen leave them: two transport documents with their items and
// analytic records, an inventory on two dates, a fixed asset with its movements and block 1's
// indicators, fuels and export.
#include "block0_fixture.h"

namespace vel::sped::test {

inline void loadBlocksDTo1Sources() {
    auto& db = vel::test::testDb();
    db.truncate(kVel, {"fiscal_arqlf_sped_e110", "sped_estoque_VDA", "fiscal_lfrelestqserv",
                       "fiscal_lfrelestqembalagem", "fiscal_arqlf_arqentrada"});
    const char* statements[] = {
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, IDmDF, cPART, CNOP, SIT_REG) VALUES (109, 7, 57, 'T7', "
        "1102, "
        "'E')",
        "INSERT INTO sis_rs_participante (cPart, COD_PART, NOME, COD_PAIS, CNPJ, IE, COD_MUN, `END`, NUM, "
        "BAIRRO) "
        "VALUES ('T7', 'T7', 'TRANSPORTADORA RAPIDA LTDA', '1058', '44555666000120', '223344556677', "
        "'3550308', "
        "'RUA DO PORTO', '7', 'CENTRO')",
        "INSERT INTO fiscal_arqlf_sped_e110 (nAEF, VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, "
        "VL_ESTORNOS_CRED, VL_TOT_CREDITOS, VL_AJ_CREDITOS, VL_TOT_AJ_CREDITOS, SIT_REG) VALUES "
        "(7, 0, 0, 0, 0, 0, NULL, 0, 'E'), (7, 9, 9, 9, 9, 9, 9, 9, 'Z'), (8, 7, 7, 7, 7, 7, 7, "
        "7, 'E')",
        // Goods documents of the period for block C: the own sale 101 and the received purchase 103.
        "UPDATE FISCAL_ARQLF SET IDmDF = 55, IDsitdf = 0, IDF_EM = 0, TLDF = 1, tpNf = 1, Serie = '1', "
        "dSaiEnt = '2026-11-10', vTotNF = 1850.00, vTotProd = 1850.00 WHERE NR_FISCAL = 101",
        "UPDATE FISCAL_ARQLF SET IDmDF = 55, IDsitdf = 0, IDF_EM = 1, TLDF = 1, tpNf = 0, Serie = '3', "
        "dSaiEnt = '2026-11-12', vTotNF = 960.00, vTotProd = 960.00 WHERE NR_FISCAL = 103",
        "UPDATE SIS_PRODUTO SET cPosse = '0' WHERE CODPROD IN (1, 3)",
        "UPDATE SIS_PRODUTO SET cPosse = '1' WHERE CODPROD = 2",
        // Three units of coffee, one of sugar, one unit without item code.
        "INSERT INTO sped_estoque_VDA (CODIGO, cPosse) VALUES ('CAF-500', '0'), ('ACU-1K', '0'), "
        "('CAF-500', '1'), (NULL, '0'), ('CAF-500', '0')",
        // Goods receipts 501 (two entry documents: 103 of F2 and 101 of C1) and 502 (none).
        "INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (103, 501), (101, 501)",
        "INSERT INTO fiscal_lfrelestqserv (RMR, CODPROD, SIT_REG) VALUES (501, 2, 'E'), (502, 2, 'E'), "
        "(501, 2, 'Z')",
        "INSERT INTO fiscal_lfrelestqembalagem (RMR, CODPROD, SIT_REG) VALUES (501, 3, 'E'), (501, 3, 'E')",
    };
    for (const char* s : statements) db.exec(kVel, QString::fromUtf8(s));
}

// Rows that no staging step writes; inserted after the staging run, as the other applications and
// the block H screen do.
inline void insertDirectStagingRows() {
    auto& db = vel::test::testDb();
    const char* statements[] = {
        "INSERT INTO sped_fiscal_blocod_d100 (REG, ID_REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, "
        "SER, "
        "NUM_DOC, CHV_CTE, DT_DOC, DT_A_P, `TP_CT-e`, VL_DOC, VL_DESC) VALUES "
        "('D100', 1, '0', '1', 'T7', '57', '0', '1', '3301', "
        "'35261144555666000120570010000033011000033010', '2026-11-04', '2026-11-05', '0', 150.00, 0), "
        "('D100', 2, '0', '1', 'T7', '57', '0', '1', '3302', "
        "'35261144555666000120570010000033021000033020', '2026-11-18', '2026-11-18', '0', 80.50, 0)",
        "INSERT INTO sped_fiscal_blocod_d190 (REG, ID_PAI, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, "
        "VL_ICMS, "
        "VL_RED_BC) VALUES ('D190', 2, '000', '1353', 12, 80.50, 80.50, 9.66, 0), "
        "('D190', 1, '000', '1353', 12, 150.00, 150.00, 18.00, 0)",
        "INSERT INTO sped_fiscal_blocod_d195 (REG, ID_REG, ID_PAI, COD_OBS, TXT_COMPL) VALUES "
        "('D195', 1, 1, '101', 'FRETE DA COMPRA 103')",
        "INSERT INTO sped_fiscal_blocod_d197 (REG, ID_PAI, COD_AJ, DESCR_COMPL_AJ, VL_BC_ICMS, ALIQ_ICMS, "
        "VL_ICMS, "
        "VL_OUTROS) VALUES ('D197', 1, 'SP10090001', 'CREDITO DO FRETE', 150.00, 12, 18.00, 0)",
        "INSERT INTO sped_fiscal_blocoh_h005 (REG, ID_REG, DT_INV, VL_INV, MOT_INV) VALUES "
        "('H005', 1, '31122025', 1500.00, '01'), ('H005', 2, '30112026', 320.00, '02')",
        "INSERT INTO sped_fiscal_blocoh_h010 (REG, ID_REG, ID_PAI, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM, "
        "IND_PROP, COD_CTA, VL_ITEM_IR) VALUES "
        "('H010', 1, 1, 'CAF-500', 'UN', 100, 12.00, 1200.00, '0', '1.1.02.001', 1200.00), "
        "('H010', 2, 2, 'CAF-500', 'UN', 20, 16.00, 320.00, '0', '1.1.02.001', 320.00), "
        "('H010', 3, 1, 'ACU-1K', 'KG', 60, 5.00, 300.00, '0', '1.1.02.001', 300.00)",
        "INSERT INTO sped_fiscal_blocoh_h020 (REG, ID_PAI, CST_ICMS, BC_ICMS, VL_ICMS) VALUES "
        "('H020', 2, '060', 320.00, 57.60)",
        "INSERT INTO sped_fiscal_blocog_g110 (REG, ID_REG, DT_INI, DT_FIN, SALDO_IN_ICMS, SOM_PARC, "
        "VL_TRIB_EXP, "
        "VL_TOTAL, IND_PER_SAI, ICMS_APROP, SOM_ICMS_OC) VALUES "
        "('G110', 1, '01/11/2026', '30/11/2026', 4800.00, 100.00, 9000.00, 10000.00, 0.9, 90.00, 0)",
        "INSERT INTO sped_fiscal_blocog_g125 (REG, ID_REG, ID_PAI, COD_IND_BEM, DT_MOV, TIPO_MOV, "
        "VL_IMOB_ICMS_OP, "
        "VL_IMOB_ICMS_ST, VL_IMOB_ICMS_FRT, VL_IMOB_ICMS_DIF, NUM_PARC, VL_PARC_PASS) VALUES "
        "('G125', 1, 1, 'BEM-01', '2026-11-10', 'IM', 4800.00, 0, 0, 0, 1, 100.00), "
        "('G125', 2, 1, 'BEM-02', '2026-11-12', 'SI', 0, 0, 0, 0, 0, 0)",
        "INSERT INTO sped_fiscal_blocog_g130 (REG, ID_REG, ID_PAI, IND_EMIT, COD_PART, COD_MOD, SERIE, "
        "NUM_DOC, "
        "DT_DOC) VALUES ('G130', 1, 1, '1', 'F2', '55', '1', '4501', '2026-11-10')",
        "INSERT INTO sped_fiscal_blocog_g140 (REG, ID_PAI, NUM_ITEM, COD_ITEM) VALUES ('G140', 1, 1, "
        "'CAF-500')",
        "INSERT INTO sped_fiscal_bloco1 (REG, IND_EXP) VALUES ('1010', 'N'), ('1010', 'S')",
        "INSERT INTO sped_fiscal_bloco1_1300 (REG, ID_REG, COD_ITEM, DT_FECH, ESTQ_ABERT, VOL_ENTR, "
        "VOL_DISP, "
        "VOL_SAIDAS, ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO, FECH_FISICO) VALUES "
        "('1300', 1, 'CAF-500', '2026-11-01', 10, 0, 10, 2, 8, 0, 0, 8), "
        "('1300', 2, 'ACU-1K', '2026-11-01', 5, 1, 6, 1, 5, 0, 0, 5)",
        "INSERT INTO sped_fiscal_bloco1_1310 (REG, ID_PAI, NUM_TANQUE, ESTQ_ABERT, VOL_ENTR, VOL_DISP, "
        "VOL_SAIDAS, "
        "ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO, FECH_FISICO) VALUES "
        "('1310', 2, '002', 5, 1, 6, 1, 5, 0, 0, 5), ('1310', 1, '001', 10, 0, 10, 2, 8, 0, 0, 8)",
    };
    for (const char* s : statements) db.exec(kSped, QString::fromUtf8(s));
}

}  // namespace vel::sped::test
