/*
 * Fills the test database with the lookups and records that the NF-e item and transport windows
 * read, and with their registry entries. The three functions work on separate tables and empty
 * them before inserting, so they can be called in any order and more than once. Items and
 * transport records go to VELDRANO through sql, the registry to VELDRANO_DOC through sqlDoc. Rows
 * are tied together by fixed ids that the tests repeat, such as item 801 and document 7001, so
 * changing an id here means changing it there too. In SIT_REG, E marks a live row and C a
 * cancelled one.
 */
#include "documents/nfe_annex_fixture.h"

#include "support/sql.h"
#include "support/test_db.h"

namespace vel::test {

// The lookups go in before the items that refer to them by id, and the import rows follow the item
// they belong to.
void seedAnnexItems() {
    // This list names all the tables filled below. A table added to the inserts belongs here too,
    // or a second call would meet the rows of the first.
    testDb().truncate(
        QStringLiteral("VELDRANO"),
        {"fiscal_arqlf_relnota", "fiscal_arqlf_relnota_import", "fiscalztr_cst_icms", "fiscalztr_cst_ipi",
         "fiscalztr_cst_pis", "fiscalztr_cst_cofins", "fiscalztr_origem", "fiscalztr_cst_icms_modbc",
         "fiscalztr_cst_icms_modbcst", "fiscalztr_cst_icms_motdesicms", "fiscalztr_cst_pis_modbc",
         "fiscalztr_cst_pis_modbcst", "fiscalztr_cst_cofins_modbc", "fiscalztr_cst_cofins_modbcst",
         "SIS_PRODUTO"});
    // The id, not the code, identifies a situation: 110 and 111 both carry code 10 and differ only
    // in name. Codes are text, so 00 keeps its zeros and X1 can stand for one that is no number.
    // Item 801 holds id 100 and so reads code 00.
    sql("INSERT INTO fiscalztr_cst_icms (IDcstICMS, CST_ICMS, NOME_CSTICMS) VALUES "
        "(100, '00', '00-TRIBUTADA INTEGRALMENTE'), "
        "(110, '10', '10-TRIBUTADA COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTARIA (COM PARTILHA DO ICMS "
        "ENTRE UFS)'), "
        "(111, '10', '10-TRIBUTADA COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTARIA'), "
        "(120, '20', '20-COM REDUÇÃO DE BASE'), (130, '30', '30-ISENTA COM ST'), (140, '40', '40-ISENTA'), "
        "(141, '41', '41-NÃO TRIBUTADA'), (151, '51', '51-DIFERIMENTO'), (160, '60', '60-COBRADO "
        "ANTERIORMENTE'), "
        "(1101, '101', '101-SN COM CREDITO'), (199, 'X1', 'SEM NUMERO')");
    // The ids of the four tax lookups do not overlap: IPI uses the 200s, PIS the 300s, COFINS the
    // 400s, and ICMS the 100s and 1101. An id looked up in the wrong table therefore finds no row
    // instead of a plausible wrong name.
    sql("INSERT INTO fiscalztr_cst_ipi (IDcstIPI, CST_IPI, NOME_CSTIPI) VALUES "
        "(200, '00', '00-ENTRADA COM CREDITO'), (250, '50', '50-SAIDA TRIBUTADA')");
    sql("INSERT INTO fiscalztr_cst_pis (IDcstPIS, CST_PIS, NOME_CSTPIS) VALUES "
        "(301, '01', '01-ALIQUOTA BASICA'), (303, '03', '03-POR UNIDADE'), (349, '49', '49-OUTRAS SAIDAS')");
    sql("INSERT INTO fiscalztr_cst_cofins (IDcstCOFINS, CST_COFINS, NOME_CSTCOFINS) VALUES "
        "(401, '01', '01-ALIQUOTA BASICA'), (403, '03', '03-POR UNIDADE'), (449, '49', '49-OUTRAS SAIDAS')");
    // Origin 0 is a real code with a text, and item 801 uses it, so zero must not be taken for a
    // missing value.
    sql("INSERT INTO fiscalztr_origem (orig, ORIGEM_MERCADORIA) VALUES (0, '0-NACIONAL')");
    sql("INSERT INTO fiscalztr_cst_icms_modbc (modBC_ICMS, MODALIDADE_BC) VALUES (3, '3-VALOR DA OPERAÇÃO')");
    sql("INSERT INTO fiscalztr_cst_icms_modbcst (modBC_IST, MODALIDADE_BCST) VALUES (4, '4-MARGEM VALOR "
        "AGREGADO')");
    sql("INSERT INTO fiscalztr_cst_icms_motdesicms (motDesonICMS, MOTIVO_DesonICMS) VALUES (9, '9-OUTROS')");
    // PIS has only mode 1 and COFINS only mode 2, so a mode looked up in the other tax's table
    // finds no text. Item 801 has modes 1 and 2 and reads PERCENTUAL and EM VALOR.
    sql("INSERT INTO fiscalztr_cst_pis_modbc (modBC_Pis, CALC_PIS) VALUES (1, 'PERCENTUAL')");
    sql("INSERT INTO fiscalztr_cst_pis_modbcst (modBC_PisST, CALC_PisST) VALUES (1, 'PERCENTUAL ST')");
    sql("INSERT INTO fiscalztr_cst_cofins_modbc (modBC_Cofins, CALC_COFINS) VALUES (2, 'EM VALOR')");
    sql("INSERT INTO fiscalztr_cst_cofins_modbcst (modBC_CofinsST, CALC_COFINSST) VALUES (2, 'EM VALOR ST')");
    // This name differs from the item's own description, PARAFUSO DA NOTA, so a test can tell
    // which of the two was read.
    sql("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO) VALUES (11, 'P-011', 'PARAFUSO SEXTAVADO')");
    // Values match columns by position alone, so a new column needs its value at the same place.
    // Several amounts agree with their rates: 1234.5 at 18 percent is 222.21, and at 5 percent it
    // is 61.725, stored as 61.73. vAbtTrib is Null while vAbtNTrib beside it is 0, which keeps an
    // absent amount apart from a zero one.
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, cProd, xProd, PN_CLIENTE, NCM, "
        "EXTIPI, CEST, CFOP, GENERO, cEAN, uCOM, qCom, vUnCom, vProd, cEANTrib, uTRIB, qTrib, vUnTrib, "
        "vFRETE, vSeguro, vDESC, vOUTROS, INDTOT, XPED, NitemPed, indEscala, CNPJFab, cBenef, vTrib, "
        "vAbtTrib, "
        "vAbtNTrib, orig, IDcstICMS, modBC_ICMS, pRedBC_ICMS, vBC_ICMS, pICMS, vICMS, pMVAST, motDesonICMS, "
        "vBC_ISTRet, vISTRet, pICMSDIF, vICMSDif, pCredSN, vCredIcmsSN, vBC_FCP, pFCP, vFCP, modBC_IST, "
        "pRedBC_IST, vBC_IST, pIST, vIST, UF_ST, pST, pBCop, vICMSOp, vBC_FCPST, pFCPST, vFCPST, "
        "IDcstIPI, vIPI, clEnq, cEnq, CNPJprod, cSelo, qSelo, vBC_IPI, pIPI, qUnid, vUnid, "
        "IDcstPIS, modBC_Pis, vBC_PIS, pPIS, vPIS, qBCProd_PIS, VAliqProd_PIS, modBC_PisST, vBC_PISST, "
        "IDcstCOFINS, modBC_Cofins, vBC_COFINS, pCOFINS, vCOFINS, qBCProd_COFINS, VAliqProd_COFINS, "
        "modBC_CofinsST, qBCProd_COFINSST, pIPIDev, vICMSUFRem, infAdProd, OP_ICMS, OP_IPI, OP_PIS, "
        "OP_COFINS, "
        "FCP, Rastro, EnfAMCV, SIT_REG) VALUES "
        "(801, 7001, 1, 11, 'P-011', 'PARAFUSO DA NOTA', 'PN-77', '73181500', '01', '0100100', '5102', '73', "
        "'7891234567890', 'UN', 3, 2.5, 1234.5, 'SEM GTIN', 'CX', 0.25, 4938, 10, 0, 1.5, 0.456, 1, 'PED-9', "
        "'12', 'S', '11222333000181', 'SP123', 370.35, NULL, 0, 0, 100, 3, 10, 1234.5, 18, 222.21, 40, 9, "
        "5, 6, 4, 7.5, 1.25, 15.43, 1234.5, 2, 24.69, 4, 30, 1500, 18, 270, 'SP', 12.5, 100, 12.34, 100, 2, "
        "2, "
        "200, 61.73, '999', '999', '11222333000181', 'SELO-1', 3, 1234.5, 5, 1234.5, 0.0125, "
        "301, 1, 1234.5, 1.65, 20.37, 1234.5, 0.8, 1, 10, "
        "401, 2, 1234.5, 7.6, 93.82, 3, 0.5, 2, 3, 50, 1234.5, 'LOTE 44', 'S', 'S', 'S', 'S', 'S', 'S', "
        "NULL, "
        "'E')");
    // Item 802 shares the document and product of 801 and has a valid ICMS id, so its status C is
    // what has to keep it from being read.
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, IDcstICMS, OP_ICMS, SIT_REG) "
        "VALUES "
        "(802, 7001, 2, 11, 100, 'S', 'C')");
    // 803: its own description but no product row; nothing but the key, the document and the item.
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, xProd, OP_IPI) VALUES "
        "(803, 7001, 3, 99, 'DESCRICAO PROPRIA', 'S')");
    // Two import rows of 801: the first one shows.
    sql("INSERT INTO fiscal_arqlf_relnota_import (IDimport, IDpRNF, vBC_IImport, vDespAdu, vIimport, vIOF) "
        "VALUES (2, 801, 900, NULL, 10, 1), (5, 801, 1, 1, 1, 1)");
}

void seedAnnexTransport() {
    // The seals table is emptied along with the rest, since its rows refer to volumes by the same
    // small numbers on each call.
    testDb().truncate(QStringLiteral("VELDRANO"),
                      {"fiscal_arqlf_transp", "fiscal_arqlf_transp_vol", "fiscal_arqlf_transp_portador",
                       "sis_transporte_modfrete", "sis_transporte_frete", "sis_transporte_modal",
                       "fiscal_arqlf_transp_vol_lacres"});
    // Code 1 exists with a Null text, which is a different case from a code with no row at all,
    // such as the 5 in record 7002.
    sql("INSERT INTO sis_transporte_modfrete (modfrete, MODALIDADE_FRETE) VALUES (0, '0-POR CONTA DO "
        "EMITENTE'), "
        "(1, NULL)");
    // Only code 2 has a name. Record 7002 holds 8, so it is read as the number 8 without a text.
    sql("INSERT INTO sis_transporte_frete (cfrete, NOME_FRETE) VALUES (2, 'FOB')");
    sql("INSERT INTO sis_transporte_modal (cMTransp, MODAL_TRANSPORTE) VALUES (1, 'RODOVIARIO')");
    // Record 7003 has Null codes, which read as an empty CodedText, neither number nor text.
    // Record 7004 is filled in throughout, so only its status C can explain that nothing is read.
    sql("INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL, ModFrete, cfrete, cMTransp, vTotServ, "
        "vTotBC_RetIcms, pIcmsRet, vICMSRet, CFOP, UF_Ret, cMunFG, Placa, UF_Placa, RNTC, balsa, Vagao, "
        "SIT_REG) "
        "VALUES (77, 7001, 0, 2, 1, 1234.5, 1000, 12, 120.456, '5353', 'SP', '3550308', 'ABC1D23', 'SP', "
        "'RNTC-1', 'BALSA 7', 'VAGAO 3', 'E'), "
        "(78, 7002, 5, 8, 9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'E'), "
        "(79, 7003, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL, "
        "'E'), "
        "(80, 7004, 0, 2, 1, 1, 1, 1, 1, '1', 'MG', '1', 'X', 'MG', 'X', 'X', 'X', 'C')");
    // Volume 2 is inserted before volume 1 on purpose of order: a read that took rows as they were
    // stored could give PALETE, while the test expects CAIXA, the lowest IDvolume.
    sql("INSERT INTO fiscal_arqlf_transp_vol (IDTransp, IDvolume, QTD_VOL, ESPECIE_VOL, Marca, nVOL, "
        "PESO_LIQUIDO, PESO_BRUTO) VALUES (77, 2, 1, 'PALETE', 'OUTRA', '2', 1, 1), "
        "(77, 1, 4, 'CAIXA', 'ACME', '1-4', 1250.5, 1300), (77, 3, 2, 'SACO', 'SEM LACRE', '5-6', 20, 21)");
    // Volume 1 has two live seals and a cancelled one, volume 2 one live seal, volume 3 only a
    // cancelled one.
    sql("INSERT INTO fiscal_arqlf_transp_vol_lacres (IDvolume, QTD_VOL, MARCA, ESPECIE_VOL, NR_LACRE, "
        "SIT_REG) "
        "VALUES (1, 4, 'ACME', 'CAIXA', 'L-1', 'E'), (2, 1, 'OUTRA', 'PALETE', 'L-2', 'E'), "
        "(1, 4, 'ACME', 'CAIXA', 'L-X', 'C'), (1, 4, 'ACME', 'CAIXA', 'L-3', 'E'), "
        "(3, 9, 'MORTO', 'SACO', 'L-Y', 'C')");
    // Transport 78 gets no row here, so a query has to keep a record whose carrier is missing and
    // give Null for the carrier's columns.
    sql("INSERT INTO fiscal_arqlf_transp_portador (IDTransp, CNPJ, CPF, Transportador, IE, ENDERECO, UF) "
        "VALUES "
        "(77, '11.222.333/0001-81', '123.456.789-09', 'TRANSPORTES RAPIDOS LTDA', '111222333', 'RUA A, 10', "
        "'SP'), (79, '44.555.666/0001-99', NULL, 'CARGAS SUL', NULL, NULL, 'RS')");
}

// Empties the whole registry table, so procedures that another fixture put there are gone after
// this call.
void seedAnnexRegistry() {
    testDb().truncate(QStringLiteral("VELDRANO_DOC"), {QStringLiteral("veldrano_doc_ast_procedimento")});
    // A PRC is the CFS followed by 01: 704 gives 70401 and 694 gives 69401.
    sqlDoc(
        "INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) VALUES "
        "(70401, 704, 'DETALHE DO PRODUTO DA NFe'), (69401, 694, 'DETALHE DO TRANSPORTE DA NFe')");
}

}  // namespace vel::test
