#pragma once

// The period of the block 0 tests (November 2026, or of another year) completed for blocks C to 1: two goods
// documents (an own sale of two items at 18% and 7%, and a received purchase at 12% whose credit exceeds the
// sale's debit, so the period carries a credit and owes nothing), each with its items, its books' analytic
// rows and its NF-e number and key; a transport document (CT-e) with its carrier, the ICMS assessment totals
// of the period (one live row, one cancelled, one of another period), stock for sale, for repair
// and packaging, and staging rows as other applications and the block H screen leave them: two
// exempt transport documents with their analytic records and an informative adjustment, an
// inventory on two dates, a fixed asset with its movements and block 1's indicators, fuels and
// export.
#include <QRegularExpression>

#include "block0_fixture.h"

namespace vel::sped::test {

// A statement of the fixture, written for November 2026, moved to November of `year`: its dates,
// and the year of its access keys with their check digit (modulo 11, weights 2 to 9 from the
// right).
inline QString inYear(const char* statement, int year) {
    QString s = QString::fromUtf8(statement);
    s.replace(QStringLiteral("2026"), QString::number(year));
    static const QRegularExpression key(QStringLiteral("'([0-9]{44})'"));
    for (const QRegularExpressionMatch& m : key.globalMatch(s)) {
        QString k = m.captured(1);
        k.replace(2, 2, QString::number(year % 100));
        int sum = 0, weight = 2;
        for (qsizetype i = 42; i >= 0; --i) {
            sum += k.at(i).digitValue() * weight;
            weight = weight == 9 ? 2 : weight + 1;
        }
        const int rest = sum % 11;
        k[43] = QLatin1Char(static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest)));
        s.replace(m.capturedStart(1), 44, k);
    }
    return s;
}

inline void loadBlocksDTo1Sources(int year = 2026) {
    auto& db = vel::test::testDb();
    db.truncate(kVel, {"fiscal_arqlf_sped_e110", "sped_estoque_VDA", "fiscal_lfrelestqserv",
                       "fiscal_lfrelestqembalagem", "fiscal_arqlf_arqentrada", "fiscal_arqlf_nfe_proprio",
                       "fiscal_arqlf_nfe_proprio_chave", "fiscal_arqlf_nfe_terceiro",
                       "fiscal_arqlf_nfe_terceiro_chave", "fiscal_arqlf_relnota_sped_itens",
                       "fiscal_arqsf_relnota_spedf_c170", "fiscal_arqscritafiscal_relnota_sped_c170"});
    const char* statements[] = {
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, IDmDF, cPART, CNOP, SIT_REG) VALUES (109, 7, 57, 'T7', "
        "1102, "
        "'E')",
        "INSERT INTO sis_rs_participante (cPart, COD_PART, NOME, COD_PAIS, CNPJ, IE, COD_MUN, `END`, NUM, "
        "BAIRRO) "
        "VALUES ('T7', 'T7', 'TRANSPORTADORA RAPIDA LTDA', '1058', '44555666000181', '223344551679', "
        "'3550308', "
        "'RUA DO PORTO', '7', 'CENTRO')",
        "INSERT INTO fiscal_arqlf_sped_e110 (nAEF, VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, "
        "VL_ESTORNOS_CRED, VL_TOT_CREDITOS, VL_AJ_CREDITOS, VL_TOT_AJ_CREDITOS, SIT_REG) VALUES "
        "(7, 267, 0, 0, 0, 360, NULL, 0, 'E'), (7, 9, 9, 9, 9, 9, 9, 9, 'Z'), (8, 7, 7, 7, 7, 7, 7, "
        "7, 'E')",
        // Goods documents of the period for block C: the own sale 101 (NF-e 1101: 100 coffee at 18%,
        // 150 kg of sugar at 7%) and the received purchase 103 (NF-e 877: 400 boxes at 12%).
        "UPDATE FISCAL_ARQLF SET IDmDF = 55, IDsitdf = 0, IDF_EM = 0, TLDF = 1, tpNf = 1, Serie = '1', "
        "dSaiEnt = '2026-11-10', indPag = 0, vTotNF = 1850.00, vTotProd = 1850.00, vTotDesc = 0, "
        "vTotFrete = 0, vTotSeguro = 0, vTotOutros = 0, vTotBCICMS = 1850.00, vTotICMS = 267.00, "
        "vTotBCIST = 0, vTotIST = 0, vTotIPI = 0, vTotPIS = 0, vTotCOFINS = 0, vTotPisST = 0, "
        "vTotCofinsST = 0 WHERE NR_FISCAL = 101",
        "UPDATE FISCAL_ARQLF SET IDmDF = 55, IDsitdf = 0, IDF_EM = 1, TLDF = 1, tpNf = 0, Serie = '3', "
        "dSaiEnt = '2026-11-12', indPag = 1, vTotNF = 3000.00, vTotProd = 3000.00, vTotDesc = 0, "
        "vTotFrete = 0, vTotSeguro = 0, vTotOutros = 0, vTotBCICMS = 3000.00, vTotICMS = 360.00, "
        "vTotBCIST = 0, vTotIST = 0, vTotIPI = 0, vTotPIS = 0, vTotCOFINS = 0, vTotPisST = 0, "
        "vTotCofinsST = 0 WHERE NR_FISCAL = 103",
        // The text of the sale's second additional-data code.
        "INSERT INTO fiscal_rf_dadosad_fisco (cDAF, DADOS_ADFISCO) VALUES ('INF02', 'ENTREGA AGENDADA')",
        "INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES "
        "(101, 1101, '2026-11-10', '2026-11-10', 11)",
        "INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES "
        "(11, 1101, '35261111222333000181550010000011011000011016')",
        "INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES "
        "(103, 877, '2026-11-11', 9)",
        "INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE) VALUES "
        "(9, '31261133444555000181550030000008771000008770')",
        // The items' quantities, amounts and CFOP; the supplier's item carries its own exit CFOP, the
        // entry's comes from the item's SPED data.
        "UPDATE fiscal_arqlf_relnota SET qTrib = 100, vUnTrib = 12.50, vProd = 1250.00, CFOP = '5102', "
        "orig = 0 WHERE IDpRnf = 1",
        "UPDATE fiscal_arqlf_relnota SET qTrib = 150, vUnTrib = 4.00, vProd = 600.00, CFOP = '5102', "
        "orig = 0 WHERE IDpRnf = 2",
        "UPDATE fiscal_arqlf_relnota SET qTrib = 400, vUnTrib = 7.50, vProd = 3000.00, CFOP = '5102', "
        "orig = 0 WHERE IDpRnf = 4",
        "INSERT INTO fiscal_arqlf_relnota_sped_itens (IDpRnf, CFOP_E, IND_MOV) VALUES "
        "(1, NULL, 0), (2, NULL, 0), (4, '1102', 0)",
        "INSERT INTO fiscal_arqsf_relnota_spedf_c170 (NR_FISCAL, IDpRnf, nAEF, CST_ICMS, VL_BC_ICMS, "
        "VL_ICMS) VALUES (101, 1, 7, '000', 1250.00, 225.00), (101, 2, 7, '000', 600.00, 42.00), "
        "(103, 4, 7, '000', 3000.00, 360.00)",
        "INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, IDpRnf, nAEF, IDmDF, CST_ICMS, "
        "CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI) VALUES "
        "(101, 1, 7, '55', '000', '5102', 18, 1250.00, 1250.00, 225.00, 0, 0, 0, 0), "
        "(101, 2, 7, '55', '000', '5102', 7, 600.00, 600.00, 42.00, 0, 0, 0, 0), "
        "(103, 4, 7, '55', '000', '1102', 12, 3000.00, 3000.00, 360.00, 0, 0, 0, 0)",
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
    for (const char* s : statements) db.exec(kVel, inYear(s, year));
}

// Rows that no staging step writes; inserted after the staging run, as the other applications and
// the block H screen do. The transport documents are exempt, the ICMS their exemption waives only
// informed (an adjustment code that enters no assessment total), so the assessment staged before
// them holds.
inline void insertDirectStagingRows(int year = 2026) {
    auto& db = vel::test::testDb();
    const char* statements[] = {
        "INSERT INTO sped_fiscal_blocod_d100 (REG, ID_REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, "
        "SER, "
        "NUM_DOC, CHV_CTE, DT_DOC, DT_A_P, `TP_CT-e`, VL_DOC, VL_DESC, IND_FRT, VL_SERV, VL_BC_ICMS, "
        "VL_ICMS, VL_NT, COD_MUN_ORIG, COD_MUN_DEST) VALUES "
        "('D100', 1, '0', '1', 'T7', '57', '0', '1', '3301', "
        "'35261144555666000181570010000033011000033017', '2026-11-04', '2026-11-05', '0', 150.00, 0, '1', "
        "150.00, 0, 0, 150.00, '3106200', '3550308'), "
        "('D100', 2, '0', '1', 'T7', '57', '0', '1', '3302', "
        "'35261144555666000181570010000033021000033022', '2026-11-18', '2026-11-18', '0', 80.50, 0, '1', "
        "80.50, 0, 0, 80.50, '3106200', '3550308')",
        "INSERT INTO sped_fiscal_blocod_d190 (REG, ID_PAI, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS, "
        "VL_ICMS, "
        "VL_RED_BC) VALUES ('D190', 2, '040', '1353', 0, 80.50, 0, 0, 0), "
        "('D190', 1, '040', '1353', 0, 150.00, 0, 0, 0)",
        "INSERT INTO sped_fiscal_blocod_d195 (REG, ID_REG, ID_PAI, COD_OBS, TXT_COMPL) VALUES "
        "('D195', 1, 1, '101', 'FRETE DA COMPRA 103')",
        "INSERT INTO sped_fiscal_blocod_d197 (REG, ID_PAI, COD_AJ, DESCR_COMPL_AJ, VL_BC_ICMS, ALIQ_ICMS, "
        "VL_ICMS, "
        "VL_OUTROS) VALUES ('D197', 1, 'SP90090001', 'ICMS DESONERADO DO FRETE', 150.00, 12, 18.00, 0)",
        "INSERT INTO sped_fiscal_blocoh_h005 (REG, ID_REG, DT_INV, VL_INV, MOT_INV) VALUES "
        "('H005', 1, '31102026', 1500.00, '01'), ('H005', 2, '30112026', 320.00, '02')",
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
        "CHV_NFE_CTE, DT_DOC) VALUES ('G130', 1, 1, '1', 'F2', '55', '1', '4501', "
        "'31261133444555000181550010000045011000045014', '2026-11-10')",
        "INSERT INTO sped_fiscal_blocog_g140 (REG, ID_PAI, NUM_ITEM, COD_ITEM, QTDE, UNID, "
        "VL_ICMS_OP_APLICADO, VL_ICMS_ST_APLICADO, VL_ICMS_FRT_APLICADO, VL_ICMS_DIF_APLICADO) VALUES "
        "('G140', 1, 1, 'CAF-500', 1, 'UN', 4800.00, 0, 0, 0)",
        "INSERT INTO sped_fiscal_bloco1 (REG, IND_EXP) VALUES ('1010', 'N'), ('1010', 'S')",
        "INSERT INTO sped_fiscal_bloco1_1300 (REG, ID_REG, COD_ITEM, DT_FECH, ESTQ_ABERT, VOL_ENTR, "
        "VOL_DISP, "
        "VOL_SAIDAS, ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO, FECH_FISICO) VALUES "
        "('1300', 1, 'CAF-500', '2026-11-01', 10, 0, 10, 2, 8, 0, 0, 8), "
        "('1300', 2, 'ACU-1K', '2026-11-01', 5, 1, 6, 1, 5, 0, 0, 5)",
        "INSERT INTO sped_fiscal_bloco1_1310 (REG, ID_PAI, NUM_TANQUE, ESTQ_ABERT, VOL_ENTR, VOL_DISP, "
        "VOL_SAIDAS, "
        "ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO, FECH_FISICO, CAP_TANQUE) VALUES "
        "('1310', 2, '002', 5, 1, 6, 1, 5, 0, 0, 5, '15000'), "
        "('1310', 1, '001', 10, 0, 10, 2, 8, 0, 0, 8, '30000')",
    };
    for (const char* s : statements) db.exec(kSped, inYear(s, year));
}

}  // namespace vel::sped::test
