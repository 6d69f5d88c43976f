/*
 * Rebuilds a known set of fiscal documents in the test database and supplies the generation input
 * that goes with it. loadBlockCFixture empties its tables and then runs a fixed list of SQL
 * statements against them, so it has to run before a generator reads the data. blockCInput touches
 * no database and only fills a GenerationInput. The two halves are tied by values repeated in
 * both: period number 7, the November 2026 dates and the declarant's CNPJ, which is also embedded
 * in the access keys of its own documents. A change to one of these values has to be made on both
 * sides.
 */
#pragma once

// A small period for the block C tests (period 7, November 2026):
//   201 an own NF-e exit with two items, each with its own C176, two analytic rows of the books,
//       an observation with an adjustment, an invoice with two instalments, volumes and a service
//       complement;
//   202 a received NF-e (entry from a supplier) with one item and no observation;
//   203 an own NF-e cancelled (situation 3) that still has additional data and an item;
//   204 an own NFC-e (model 65, exit) with one item;
//   205 an own NF-e referring to two NF-e and a fiscal cash register coupon, with additional data
//       whose code has a process and a collection document;
//   206 an own entry NF-e of imported goods (import declaration, item information code, IPI per
//       unit in the book line);
//   207 an own model 1 note with a place of collection;
//   208 a CT-e (model 57), 209 a document of another period and 210 one not live: none counts.
#include "sped/generator/data/generation_input.h"
#include "support/test_db.h"

namespace vel::sped::test {

// Schema that loadBlockCFixture clears and fills. As an inline variable it is a single object
// shared by the test sources that include this header, not one copy for each.
inline const QString kVelC = QStringLiteral("VELDRANO");
// Second schema name, for tests that need it. loadBlockCFixture passes only kVelC to the database,
// so rows that a test puts in this schema are not cleared by the loader.
inline const QString kSpedC = QStringLiteral("VELDRANO_SPED");

// The amounts agree across tables, so change them together. Document 201 totals 1850: item 11 is
// 100 x 12.5 = 1250 and item 12 is 150.5 x 3.9867, rounded to 600. ICMS at 18 % gives 225 + 108 =
// 333, PIS 20.63 + 9.90 = 30.53, COFINS 95 + 45.60 = 140.60, and the two instalments are 925 each.
// Document 205 has 100 x 5.1 = 510 less a discount of 10, hence 500 and ICMS of 90. In 206 the IPI
// of 100 follows both from 1000 units at 0.1 and from 5 % of 2000.
inline void loadBlockCFixture() {
    auto& db = vel::test::testDb();
    // Clearing first lets a test call the loader again without piling up duplicate rows or keeping
    // what an earlier test left. A table that gains an INSERT below must be added here too. The
    // C165 and C179 tables are listed although no statement fills them: they have to be empty,
    // since a leftover row carrying one of the document numbers used here would look like part of
    // this fixture.
    db.truncate(kVelC, {"FISCAL_ARQLF",
                        "fiscal_arqlf_relnota",
                        "SIS_PRODUTO",
                        "fiscal_arqlf_nfe_proprio",
                        "fiscal_arqlf_nfe_proprio_chave",
                        "fiscal_arqlf_nfe_terceiro",
                        "fiscal_arqlf_nfe_terceiro_chave",
                        "fiscal_arqlf_dadosad",
                        "fiscal_rf_dadosad_fisco",
                        "fiscal_rf_dadosad_fisco_ref_prc",
                        "fiscal_arqlf_dadosad_doc_arrecadacao",
                        "fiscal_arqlf_referencia",
                        "fiscal_arqlf_transp",
                        "fiscal_arqlf_transp_outroslocais",
                        "fiscal_arqlf_import",
                        "fiscal_arqlf_relnota_sped_itens",
                        "fiscal_arqsf_relnota_spedf_c170",
                        "fiscal_arqsf_relnota",
                        "fiscal_arqsf_spedf_c100",
                        "fiscal_arqlf_relnota_sped_c101",
                        "fiscal_arqlf_relnota_sped_c105",
                        "fiscal_arqlf_relnota_sped_c130",
                        "fiscal_arqlf_relnota_sped_c140",
                        "fiscal_arqlf_relnota_sped_c141",
                        "fiscal_arqlf_sped_c160",
                        "fiscal_arqlf_sped_c165",
                        "fiscal_arqlf_relnota_sped_c176",
                        "fiscal_arqlf_sped_c179",
                        "fiscal_arqscritafiscal_relnota_sped_c170",
                        "fiscal_arqlf_sped_c195",
                        "fiscal_arqlf_sped_c197",
                        "fiscalztr_cst_pis",
                        "fiscalztr_cst_cofins"});
    // Rows are linked by plain numbers written by hand. NR_FISCAL joins a document to its details,
    // IDpRnf an item to its own: 11 and 12 belong to 201, 21 to 202, and so on to 61 for 206 and
    // 81 for 208. IDdDFe leads to the access key, with 207 having number 27 but no key row. For
    // 205 the additional data reaches its process through PRC01 and nPRC_FISCAL 5, and its
    // collection document through nDarRef 3. For 207, IDTransp 2 leads to the place of collection.
    const char* statements[] = {
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, IDmDF, IDsitdf, IDF_EM, TLDF, tpNf, cPART, Serie, "
        "dSaiEnt, "
        "indPag, refnfe, CNOP, vTotNF, vTotDesc, vTotProd, vTotFrete, vTotSeguro, vTotOutros, vTotBCICMS, "
        "vTotICMS, "
        "vTotBCIST, vTotIST, vTotIPI, vTotPIS, vTotCOFINS, vTotPisST, vTotCofinsST, SIT_REG) VALUES "
        "(201, 7, 55, 0, 0, 1, 1, 'C1', '1', '2026-11-10', 0, 'N', 5102, 1850, 0, 1850, 0, 0, 0, 1850, 333, "
        "0, 0, "
        "0, 30.53, 140.6, 0, 0, 'E'), "
        "(202, 7, 55, 0, 1, 0, 0, 'F2', '3', '2026-11-12', 1, NULL, 1102, 960, 0, 960, 0, 0, 0, 960, 115.2, "
        "0, 0, "
        "0, 0, 0, 0, 0, 'E'), "
        "(203, 7, 55, 3, 0, 1, 1, 'C1', '1', '2026-11-13', 0, NULL, 5102, 100, 0, 100, 0, 0, 0, 100, 18, 0, "
        "0, 0, "
        "0, 0, 0, 0, 'E'), "
        "(204, 7, 65, 0, 0, 1, 1, NULL, '1', '2026-11-14', 0, NULL, 5102, 25.5, 0, 25.5, 0, 0, 0, 25.5, "
        "4.59, 0, "
        "0, 0, 0, 0, 0, 0, 'E'), "
        "(205, 7, 55, 0, 0, 1, 1, 'C1', '1', '2026-11-15', 0, 'S', 5102, 500, 10, 510, 0, 0, 0, 500, 90, 0, "
        "0, 0, "
        "0, 0, 0, 0, 'E'), "
        "(206, 7, 55, 0, 0, 0, 0, 'X3', '2', '2026-11-16', 1, NULL, 3102, 2000, 0, 2000, 0, 0, 0, 2000, 360, "
        "0, 0, "
        "100, 33, 152, 0, 0, 'E'), "
        "(207, 7, 1, 0, 0, 1, 1, 'C1', '9', '2026-11-17', 0, NULL, 5102, 80, 0, 80, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0, 0, "
        "0, 0, 'E'), "
        "(208, 7, 57, 0, 0, 1, 1, 'C1', '1', '2026-11-18', 0, NULL, 5353, 70, 0, 70, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0, 0, "
        "0, 0, 'E'), "
        "(209, 8, 55, 0, 0, 1, 1, 'C1', '1', '2026-12-01', 0, NULL, 5102, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0, 0, "
        "0, 0, 'E'), "
        "(210, 7, 55, 0, 0, 1, 1, 'C1', '1', '2026-11-19', 0, NULL, 5102, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0, 0, "
        "0, 0, 'Z')",
        "INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES (201, 1001, "
        "'2026-11-10', 21), (203, 1002, '2026-11-13', 23), (204, 55, '2026-11-14', 24), (205, 1003, "
        "'2026-11-15', 25), (206, 1004, '2026-11-16', 26), (207, 77, '2026-11-17', 27)",
        "INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES "
        "(21, 1001, '35261111222333000181550010000010011000010014'), "
        "(23, 1002, '35261111222333000181550010000010021000010020'), "
        "(24, 55, '35261111222333000181650010000000551000000557'), "
        "(25, 1003, '35261111222333000181550010000010031000010035'), "
        "(26, 1004, '35261111222333000181550020000010041000010047')",
        "INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES (202, 877, "
        "'2026-11-11', 9)",
        "INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE) VALUES "
        "(9, '31261133444555000181550030000008771000008770')",
        "INSERT INTO fiscal_arqsf_spedf_c100 (NR_FISCAL, VL_ABAT_NT) VALUES (201, 0), (205, 12.5)",
        "INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL, ModFrete, IDLColEntr) VALUES (1, 201, 0, 0), "
        "(2, 207, 1, 1)",
        "INSERT INTO fiscal_arqlf_transp_outroslocais (IDTransp, cMTransp, CNPJ_COL, IE_COL, cMUN_COL, "
        "CNPJ_ENTG, "
        "cMUN_ENTG) VALUES (2, 0, '33444555000181', '0012345670053', 3106200, '22333444000181', 3550308)",
        "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO) VALUES (1, 'CAF-500'), (2, 'ACU-1K'), (3, 'EMB-CX')",
        "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, infAdProd, qTrib, uTRIB, "
        "vUnTrib, vDESC, "
        "cEnq, pIPI, vBC_PIS, pPIS, pCOFINS) VALUES "
        "(11, 201, 1, 1, NULL, 100, 'UN', 12.5, NULL, '999', NULL, 1250, 1.65, 7.6), "
        "(12, 201, 2, 2, 'LOTE 7', 150.5, 'KG', 3.9867, NULL, '999', NULL, 600, 1.65, 7.6), "
        "(21, 202, 1, 3, NULL, 400, 'UN', 2.4, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(31, 203, 1, 1, NULL, 8, 'UN', 12.5, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(41, 204, 1, 1, NULL, 2, 'UN', 12.75, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(51, 205, 1, 2, NULL, 100, 'KG', 5.1, 10, NULL, NULL, NULL, NULL, NULL), "
        "(61, 206, 1, 3, NULL, 1000, 'UN', 2, NULL, '001', 5, NULL, NULL, NULL), "
        "(81, 208, 1, 3, NULL, 1, 'UN', 70, NULL, NULL, NULL, NULL, NULL, NULL)",
        // The items' PIS and COFINS as their documents carry them: the sale's at 1,65 % and 7,60 %, the
        // purchase's without credit, the import's with credit at the same rates.
        "INSERT INTO fiscalztr_cst_pis (IDcstPIS, CST_PIS) VALUES (1, '01'), (2, '50'), (3, '70')",
        "INSERT INTO fiscalztr_cst_cofins (IDcstCOFINS, CST_COFINS) VALUES (1, '01'), (2, '50'), (3, '70')",
        "UPDATE fiscal_arqlf_relnota SET IDcstPIS = 1, vPis = 20.63, IDcstCOFINS = 1, vBC_COFINS = 1250, "
        "vCOFINS = 95 WHERE IDpRnf = 11",
        "UPDATE fiscal_arqlf_relnota SET IDcstPIS = 1, vPis = 9.90, IDcstCOFINS = 1, vBC_COFINS = 600, "
        "vCOFINS = 45.60 WHERE IDpRnf = 12",
        "UPDATE fiscal_arqlf_relnota SET IDcstPIS = 3, IDcstCOFINS = 3 WHERE IDpRnf = 21",
        "UPDATE fiscal_arqlf_relnota SET IDcstPIS = 2, vBC_PIS = 2000, pPIS = 1.65, vPis = 33, IDcstCOFINS = "
        "2, "
        "vBC_COFINS = 2000, pCOFINS = 7.6, vCOFINS = 152 WHERE IDpRnf = 61",
        "INSERT INTO fiscal_arqlf_relnota_sped_itens (IDpRnf, COD_INF_ITEM, IND_APUR, CFOP_E, pAlqICMS, "
        "IND_MOV) "
        "VALUES (11, NULL, '0', '5102', 18, 0), (12, NULL, '0', '5102', 18, 0), (21, NULL, NULL, '1102', 12, "
        "0), "
        "(41, NULL, NULL, '5102', 18, 0), (51, NULL, NULL, '5102', 18, 0), (61, 'INF00077', '0', '3102', 18, "
        "0)",
        "INSERT INTO fiscal_arqsf_relnota_spedf_c170 (NR_FISCAL, IDpRnf, nAEF, CST_ICMS, VL_BC_ICMS, "
        "VL_ICMS, "
        "VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST, CST_IPI, VL_BC_IPI, VL_IPI, CST_PIS, QUANT_BC_PIS, ALIQ_PIS, "
        "VL_PIS, "
        "CST_COFINS, VL_BC_COFINS, QUANT_BC_COFINS, ALIQ_COFINS, VL_COFINS, COD_CTA, VL_ABAT_NT) VALUES "
        "(201, 11, 7, '000', 1250, 225, 0, 0, 0, '53', 0, 0, '01', NULL, NULL, 20.63, '01', 1250, NULL, "
        "NULL, 95, "
        "1103001, NULL), "
        "(201, 12, 7, '000', 600, 108, 0, 0, 0, '53', 0, 0, '01', NULL, NULL, 9.9, '01', 600, NULL, NULL, "
        "45.6, "
        "1103001, NULL), "
        "(202, 21, 7, '000', 960, 115.2, NULL, NULL, NULL, '49', NULL, NULL, '70', NULL, NULL, NULL, '70', "
        "NULL, "
        "NULL, NULL, NULL, NULL, NULL), "
        "(206, 61, 7, '100', 2000, 360, NULL, NULL, NULL, '00', 2000, 100, '50', NULL, NULL, 33, '50', 2000, "
        "NULL, "
        "NULL, 152, NULL, NULL)",
        "INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, IDpRnf, CL_EMQ, VL_UNID, QUANT_PAD) VALUES "
        "(201, 11, NULL, NULL, NULL), (206, 61, '10', 0.1, 1000)",
        "INSERT INTO fiscal_rf_dadosad_fisco (cDAF, DADOS_ADFISCO, nPRC_FISCAL) VALUES ('INF01', 'PEDIDO', "
        "0), "
        "('PRC01', 'PROCESSO', 5)",
        "INSERT INTO fiscal_rf_dadosad_fisco_ref_prc (nPRC_FISCAL, NUM_PRC, IND_PRC) VALUES (5, "
        "'0012345-67.2026', "
        "'1')",
        "INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdCpl, infAdFisco, nDarRef) VALUES "
        "(203, 'INF01', NULL, 'NOTA CANCELADA', 0), (205, 'PRC01', NULL, 'DECISAO JUDICIAL', 3)",
        "INSERT INTO fiscal_arqlf_dadosad_doc_arrecadacao (nDarRef, COD_DA, UF, NUM_DA, COD_AUT, VL_DA, "
        "DT_VCTO, "
        "DT_PGTO) VALUES (3, '0', 'SP', 'GARE 991', 'AUT77', 90, '2026-12-09', '2026-12-08')",
        "INSERT INTO fiscal_arqlf_referencia (NR_FISCAL, Tipo_RefDF, IDoper, IDF_EM, cPART, mDF, serie, "
        "SubSerie, "
        "NUM_DOC, DT_DOC, CHAVE, ECF_FAB, nECF, nCOO) VALUES "
        "(205, 'refNFe', 1, 0, 'C1', '55', '1', NULL, 990, '2026-10-02', "
        "'35261011222333000181550010000009901000009904', NULL, NULL, NULL), "
        "(205, 'refNFe', 1, 0, 'C1', '55', '1', NULL, 991, '2026-10-03', "
        "'35261011222333000181550010000009911000009910', NULL, NULL, NULL), "
        "(205, 'refECF', NULL, NULL, NULL, '2D', NULL, NULL, NULL, '2026-11-01', NULL, "
        "'BE0912345678901234567', 1, "
        "4521), (202, 'refNFe', 0, 1, 'F2', '55', '3', NULL, 870, '2026-10-30', NULL, NULL, NULL, NULL)",
        "INSERT INTO fiscal_arqlf_import (NR_FISCAL, nDimport, cDImport, nDraw, vPis_Import, vCofins_Import) "
        "VALUES "
        "(206, '2612345678', 0, NULL, 33, 152)",
        "INSERT INTO fiscal_arqlf_relnota_sped_c105 (NR_FISCAL, IDpRnf, nAEF, OPER, UF) VALUES (201, NULL, "
        "7, 1, "
        "'RJ')",
        "INSERT INTO fiscal_arqlf_relnota_sped_c101 (NR_FISCAL, nAEF, vTotFCPUF_Dest) VALUES (201, 7, 1.5)",
        "INSERT INTO fiscal_arqlf_relnota_sped_c130 (NR_FISCAL, nAEF, VL_SERV_NT, VL_BC_ISSQN, VL_ISSQN, "
        "VL_BC_IRRF, `VL_ IRRF`, VL_BC_PREV, VL_PREV) VALUES (201, 7, 50, 50, 2.5, 50, 0.75, NULL, NULL)",
        "INSERT INTO fiscal_arqlf_relnota_sped_c140 (NR_FISCAL, nAEF, IND_EMIT, IND_TIT, DESC_TIT, NUM_TIT, "
        "QTD_PARC, "
        "VL_TIT) VALUES (201, 7, '0', '00', NULL, '1001', 2, 1850)",
        "INSERT INTO fiscal_arqlf_relnota_sped_c141 (NR_FISCAL, nAEF, NUM_PARC, DT_VCTO, VL_PARC) VALUES "
        "(201, 7, 1, '2026-12-10', 925), (201, 7, 2, '2027-01-10', 925)",
        "INSERT INTO fiscal_arqlf_sped_c160 (NR_FISCAL, nAEF, COD_PART, VEIC_ID, PESO_BRT, PESO_LIQ, UF_ID) "
        "VALUES "
        "(201, 7, 'C1', 'ABC1D23', 260.5, 250.5, 'SP')",
        "INSERT INTO fiscal_arqlf_relnota_sped_c176 (IDpRNF, nAEF, COD_MOD_ULT_E, NUM_DOC_ULT_E, SER_ULT_E, "
        "DT_ULT_E, COD_PART_ULT_E, QUANT_ULT_E, VL_UNIT_ULT_E, VL_UNIT_BC_ST) VALUES "
        "(12, 7, '55', 700, '1', '2026-10-20', 'F2', 150.5, 3.2, 4.1), "
        "(11, 7, '55', 650, '1', '2026-10-05', 'F2', 100, 10, 12.3)",
        "INSERT INTO fiscal_arqscritafiscal_relnota_sped_c170 (NR_FISCAL, IDpRnf, nAEF, IDmDF, CST_ICMS, "
        "CFOP, "
        "ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI, COD_OBS, FCP, "
        "VL_FCP_OP) VALUES "
        "(201, 11, 7, '55', '000', '5102', 18, 1250, 1250, 225, 0, 0, NULL, 0, NULL, 'S', 25), "
        "(201, 12, 7, '55', '000', '5102', 18, 600, 600, 108, 0, 0, NULL, 0, NULL, NULL, NULL), "
        "(202, 21, 7, '55', '000', '1102', 12, 960, 960, 115.2, 0, 0, 0, 0, NULL, NULL, NULL), "
        "(209, NULL, 8, '55', '000', '5102', 18, 10, 10, 1.8, 0, 0, 0, 0, NULL, NULL, NULL)",
        "INSERT INTO fiscal_arqlf_sped_c195 (NR_FISCAL, IDpRnf, COD_OBS, TXT_COMPL) VALUES "
        "(201, NULL, 'OBS01', 'ESTORNO DE CREDITO')",
        "INSERT INTO fiscal_arqlf_sped_c197 (NR_FISCAL, IDpRnf, COD_AJ, DESCR_COMPL_AJ, COD_ITEM, "
        "VL_BC_ICMS, "
        "ALIQ_ICMS, VL_ICMS, VL_OUTROS) VALUES (201, 12, 'SP50000001', 'AJUSTE | DO ITEM', 'ACU-1K', 600, "
        "18, 10.8, "
        "NULL)",
    };
    // Runs the statements one by one in array order, which matters for the UPDATEs: they fill PIS
    // and COFINS columns of item rows inserted earlier, and placed before that INSERT they would
    // match no row and change nothing without an error. Some data is irregular on purpose of use,
    // so keep it when editing: the C176 rows arrive with item 12 before item 11, the C197 text
    // contains a pipe, which is also the SPED field separator, and one C130 column has a space in
    // its name and needs its backquotes.
    for (const char* s : statements) db.exec(kVelC, QString::fromUtf8(s));
}

// Input matching the rows of loadBlockCFixture. It is returned by value, so a test can alter its
// copy, for instance the profile or the dates, without affecting other tests. Calling it does not
// load anything.
inline GenerationInput blockCInput() {
    // Members not assigned below keep whatever GenerationInput gives them by default.
    GenerationInput in;
    // Must equal the nAEF of the rows that should count. Documents 201 to 208 and 210 carry 7,
    // while 209 carries 8. So the period number does not rule out 208 or 210: 208 differs by its
    // model, 57, and 210 by SIT_REG 'Z' where the others have 'E'.
    in.nAEF = 7;
    // First and last day of the month, around documents dated from 10 to 19 November. Document 209
    // is dated 1 December, the day after DT_FIN, so it falls outside by date as well as by period
    // number. Document 202 has two dates, issued on the 11th and entered on the 12th, both inside
    // the range.
    in.DT_INI = QDate(2026, 11, 1);
    in.DT_FIN = QDate(2026, 11, 30);
    in.LBLFINALIDADE = QStringLiteral("0");
    in.LBLPERFIL = QStringLiteral("A");
    in.LBLATIVIDADE = QStringLiteral("1");
    in.entity.LBLRAZAOSOCIAL = QStringLiteral("COMERCIAL VELDRA DEMONSTRACAO LTDA");
    // The same CNPJ sits inside the keys of the declarant's own documents. The key of 201 reads 35
    // for the state, 2611 for year and month, then this CNPJ, model 55, series 001 and number
    // 000001001. The key of 202 holds the supplier's CNPJ instead, after state code 31. Changing
    // the value here means rebuilding the own keys, including their last digit, which is a check
    // digit.
    in.entity.LBLCNPJ = QStringLiteral("11222333000181");
    // State, and the municipality code below, agree with each other and with the own keys: 3550308
    // starts with 35, the IBGE code of SP, as those keys do.
    in.entity.LBLUF = QStringLiteral("SP");
    in.entity.LBLIE = QStringLiteral("110042490114");
    in.entity.LBLCMUN = QStringLiteral("3550308");
    return in;
}

}  // namespace vel::sped::test
