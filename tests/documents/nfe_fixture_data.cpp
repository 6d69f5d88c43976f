#include "documents/nfe_fixture_data.h"

#include "support/sql.h"
#include "support/test_db.h"

namespace vel::test {

void seedOutgoingNfe() {
    testDb().truncate(QStringLiteral("VELDRANO"), {"FISCAL_ARQLF",
                                                   "fiscal_arqlf_nfe_proprio",
                                                   "fiscal_arqlf_nfe_proprio_chave",
                                                   "fiscal_arqlf_relnota",
                                                   "fiscal_arqlf_relnota_import",
                                                   "fiscal_arqsf_relnota",
                                                   "SIS_PRODUTO",
                                                   "SIS_PRODUTO_PNCLIENTE",
                                                   "fiscalztr_sped_tipoitem",
                                                   "SIS_SRS_USUARIO",
                                                   "sis_rs_cliente",
                                                   "SIS_RS_IDTIPO",
                                                   "SIS_RS_IDCADASTRO",
                                                   "fiscalztr_modelodocfiscal",
                                                   "ztr_status",
                                                   "fiscal_arqlf_transp",
                                                   "fiscal_arqlf_transp_vol",
                                                   "fiscal_arqlf_transp_vol_lacres",
                                                   "DEREC_RMX_RELDADOS",
                                                   "OS",
                                                   "fiscal_arqlf_dadosad",
                                                   "fiscal_arqlf_arqsaida",
                                                   "derec_rmx",
                                                   "fiscalztr_nfe_tpemis",
                                                   "fin_receita_fatura",
                                                   "finztr_opfi",
                                                   "finztr_opfi_forma",
                                                   "fin_opfi_receita_crpc",
                                                   "fin_opfi_receita_crpc_cadastro_cartao",
                                                   "fiscal_lfrelestqvda"});
    sql("INSERT INTO SIS_SRS_USUARIO (CUS, NOME) VALUES (5, 'FISCAL1'), (6, 'GERENTE2')");
    sql("INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE'), (4, 'FORNECEDOR')");
    sql("INSERT INTO SIS_RS_IDCADASTRO (IDcRS, CADASTRO) VALUES (1, 'MATRIZ'), (4, 'FILIAL')");
    sql("INSERT INTO sis_rs_cliente (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, NOME_FILIAL) VALUES "
        "(301, 1, 1, 'CLIENTE NFE LTDA', NULL), (302, 1, 4, 'REDE SUL LTDA', 'REDE SUL - FILIAL PORTO')");
    sql("INSERT INTO fiscalztr_modelodocfiscal (IDmDF, mDF, MODELO_FISCAL, SEL) VALUES "
        "(55, '55', 'Nota Fiscal Eletrônica-Nfe', 'S')");
    sql("INSERT INTO fiscalztr_nfe_tpemis (tpEmis, TIPODE_EMISSAONFe) VALUES (1, '1-Emissão normal')");
    sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (572, 'NF LIBERADA'), (699, 'NF CANCELADA')");
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, DT_EM, HR_EM, "
        "CUS, "
        "tpAmb, procEmi, indFinal, tpEmis, refnfe, PRNF, nAEF, vTotNF, vTotDesc) VALUES "
        "(7001, '1', 0, 1, 55, 1, 301, 572, '2024-03-05', '14:07:09', 5, 1, 0, 1, 1, NULL, 1, NULL, 1234.5, "
        "NULL), "
        "(7002, '2', 0, 1, 56, NULL, NULL, 699, '2024-03-06', NULL, NULL, 2, NULL, 0, NULL, 'S', 7, 12, "
        "NULL, "
        "NULL)");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, HR_EM, CUS, CF_LNF, DT_LNF, HR_LNF, "
        "CF_RNF, DT_RNF, HR_RNF) VALUES "
        "(7001, 123, '2024-03-05', '14:07:09', 5, 6, NULL, NULL, 5, '2024-03-05', NULL), "
        "(7002, 1234567, '2024-03-06', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio_chave (NR_DF, CHAVE) VALUES "
        "(123, '35240311222333000181550010000001231000001230')");
    sql("INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN) VALUES (1, '00')");
    sql("INSERT INTO SIS_PRODUTO (CODPROD, IdTITEN, CODIGO, NOME_PRODUTO, COD_ITEM) VALUES "
        "(11, 1, 'P-011', 'PARAFUSO', 'IT-11'), (12, 1, 'P-012', 'PORCA', 'IT-12')");
    // Two customer part numbers of one product: its item must still be listed once.
    sql("INSERT INTO SIS_PRODUTO_PNCLIENTE (CODPROD, PN_CLIENTE) VALUES (11, 'PN-A'), (11, 'PN-B')");
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, qCom, vProd, vUnCom, cEAN, vNF) "
        "VALUES "
        "(901, 7001, 1, 11, 2.5, 12000.5, 4800.2, NULL, 12000.5), "
        "(902, 7001, 2, 12, 3.75, 0, 0, '7891234567890', NULL), "
        "(903, 7001, 3, 99, NULL, NULL, NULL, NULL, NULL)");
    // Two import rows of item 902: the item grid shows it once per import row.
    sql("INSERT INTO fiscal_arqlf_relnota_import (IDpRNF, vBC_IImport, vIOF) VALUES (902, 100, 1.5), (902, "
        "200, "
        "-3.456)");
    // Book lines of 7002: one of a known item, one whose item is missing, one cancelled.
    sql("INSERT INTO fiscal_arqsf_relnota (NR_FISCAL, nAEF, IDpRnf, CFOP_E, vCONTABIL, vBC_DEB_ICMS, "
        "vBC_CRED_ICMS, "
        "vDEB_ICMS, vCRED_ICMS, pICMS, vDEB_PIS, vCRED_PIS, vDEB_COFINS, vCRED_COFINS, SIT_REG) VALUES "
        "(7002, 12, 901, '5102', 1234.5, 1000, 10, 180, 1.8, 18, NULL, 5, 76, 7.6, 'E'), "
        "(7002, 12, 999, '5102', 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'E'), "
        "(7002, 12, 902, '5102', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'C')");
    sql("INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL, ModFrete) VALUES (77, 7001, NULL), (78, 7002, "
        "9)");
    sql("INSERT INTO fiscal_arqlf_transp_vol (IDTransp, IDvolume, IDtEMB, QTD_VOL) VALUES (77, 1, 2, 4), "
        "(77, 2, 2, 1)");
    // Volume 1 has two live seals and a cancelled one; volume 2 none.
    sql("INSERT INTO fiscal_arqlf_transp_vol_lacres (IDvolume, QTD_VOL, MARCA, VOL_TOTAL, VOL_NF, NR_LACRE, "
        "SIT_REG) "
        "VALUES (1, 4, 'ACME', 7, 12, 'L-1', 'E'), (1, 4, 'ACME', 7, 12, 'L-2', 'E'), (1, 4, 'ACME', 7, 12, "
        "'L-X', "
        "'C')");
    sql("INSERT INTO DEREC_RMX_RELDADOS (RMX, CODPROD, nVDA, QTD_VOL, VOL_TOTAL, ITEM, SUBITEM, OS_ADECLI, "
        "DT_NFE, "
        "vNFE, SIT_REG) VALUES (55, 11, 9001, 3, NULL, 2, 1, 4001, '2020-11-05', 1234.5, 'E'), "
        "(55, 12, 9002, 1, 1, NULL, NULL, NULL, NULL, NULL, 'C')");
    sql("INSERT INTO OS (NR_OS, SERIE_PECA, CTRL_INTERNO, CCSP) VALUES (4001, 'S-1', 'CI-9', 'CC1')");
    // 7001 leaves by the shipping protocol 55 (type 1); protocol 56 has no item.
    sql("INSERT INTO derec_rmx (RMX, IDtRMX) VALUES (55, 1), (56, 1), (57, 5)");
    // Protocol 57 (type 5) ships sale 8001 twice (items 1 and 2) and sale 8002 once (item 3); it is
    // linked to two documents. Sale 8001 took three pieces from stock, 8002 one.
    sql("INSERT INTO DEREC_RMX_RELDADOS (RMX, CODPROD, nVDA, ITEM, SUBITEM, PN_CLIENTE) VALUES "
        "(57, 12, 8001, 2, 1, NULL), (57, 11, 8001, 1, 1, 'PN-X'), (57, 99, 8002, 3, 1, 'PN-Z')");
    sql("INSERT INTO fiscal_lfrelestqvda (IDPROD, nVDA, CODPROD, SERIE_PECA, CTRL_INTERNO) VALUES "
        "(601, 8001, 11, 'S-A', 'C-1'), (602, 8001, 11, 'S-B', 'C-2'), (603, 8001, 11, 'S-C', 'C-3'), "
        "(604, 8002, 99, NULL, NULL), (605, 8003, 11, 'S-OTHER', 'C-9')");
    sql("INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (7001, 55), (7101, 57), (7102, 57)");
    sql("INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, infAdFisco, infAdCpl) VALUES (7001, 'FISCO', "
        "'CONTRIBUINTE')");
    // Receivable 501: instalment 11 without operation or form rows, 12 in cash, 13 cancelled, 14 paid
    // by two card payments.
    sql("INSERT INTO finztr_opfi (OPFI, OPERACAO_FINANCEIRA, tPag) VALUES (1, 'DINHEIRO', '01'), (3, "
        "'CARTAO CREDITO', '03')");
    sql("INSERT INTO finztr_opfi_forma (fOPFI, tOPFI, FORMA_OPFI, indPag) VALUES (1, 1, 'A VISTA', '0'), "
        "(2, 2, 'A PRAZO', '1')");
    sql("INSERT INTO fin_receita_fatura (NR_FATURA, NR_RECEITA, NR_PAR, DUPLICATA, DT_VCTO, vFATURA, vPAG, "
        "vTroco, OPFI, fOPFI, SPS, SIT_REG) VALUES "
        "(12, 501, 1, 'D-12', '2020-11-30', 1234.5, 12000.5, 0, 1, 1, 572, 'E'), "
        "(11, 501, 3, NULL, NULL, NULL, NULL, NULL, 99, 99, 999, 'E'), "
        "(13, 501, 4, 'D-13', NULL, 1, 1, 1, 1, 1, NULL, 'C'), "
        "(14, 501, 2, 'D-14', '2020-12-30', 50, 50, 2.5, 3, 2, NULL, 'E')");
    sql("INSERT INTO fin_opfi_receita_crpc (NR_FATURA, NR_RCCD, cAut) VALUES (14, 1, 'AUT-1'), (14, 2, "
        "'AUT-2')");
    sql("INSERT INTO fin_opfi_receita_crpc_cadastro_cartao (NR_RCCD, tpIntegra, CNPJ, tBand) VALUES "
        "(1, '1', '11222333000181', '01'), (2, '2', '44555666000199', '02')");
}

}  // namespace vel::test
