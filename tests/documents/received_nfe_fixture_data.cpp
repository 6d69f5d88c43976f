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
        "(1201, 8103, 1, 22, 2, NULL, 5, 'UN', 5, 'UN', 1, 1, 5, NULL, NULL, 'E'), "
        "(1104, 8101, 4, 21, 1, NULL, 9, 'UN', 9, 'UN', 1, 1, 9, NULL, 'CANCELADO', 'X'), "
        "(1202, 8103, 2, 21, 1, NULL, 9, 'UN', 9, 'UN', 1, 1, 9, NULL, 'CANCELADO', 'X')");
}

void seedIncomingNfe() {
    seedOrderGridItems();
    testDb().truncate(QStringLiteral("VELDRANO"), {"FISCAL_ARQLF",
                                                   "fiscal_arqlf_nfe_terceiro",
                                                   "fiscal_arqlf_nfe_terceiro_chave",
                                                   "fiscal_arqlf_nfe_proprio",
                                                   "fiscal_arqlf_nfe_proprio_chave",
                                                   "fiscal_arqlf_arqentrada",
                                                   "derec_rmr",
                                                   "derec_rmr_idtipo",
                                                   "DEREC_RMR_RELDADOS",
                                                   "OS",
                                                   "fiscal_lfrelestqvda",
                                                   "compra",
                                                   "compra_rmerc",
                                                   "compra_rmerc_bxocf",
                                                   "fin_ocf",
                                                   "fin_despesa",
                                                   "fin_despesa_arqldesp",
                                                   "FIN_DESPESA_DUPLICATA",
                                                   "fin_moeda",
                                                   "finztr_opfi",
                                                   "finztr_opfi_forma",
                                                   "finztr_opfi_tipo",
                                                   "fiscal_arqxml_entrada",
                                                   "fiscal_arqlf_ref_prnf",
                                                   "fiscal_arqlf_transp",
                                                   "fiscal_arqlf_transp_vol",
                                                   "fiscal_arqlf_transp_ctrlr",
                                                   "fiscal_arqlf_dadosad",
                                                   "fiscal_arqsf_relnota",
                                                   "SIS_SRS_USUARIO",
                                                   "SIS_RS_IDTIPO",
                                                   "SIS_RS_IDCADASTRO",
                                                   "SIS_RS_FORNECEDOR",
                                                   "SIS_RS_EMPRESA",
                                                   "SIS_RS_FUNCIONARIO",
                                                   "SIS_RS_PSPUBLICO",
                                                   "sis_rs_empresa_diretoria_depto_setor",
                                                   "fiscalztr_modelodocfiscal",
                                                   "ztr_status",
                                                   "compra_rmerc_arqpedido",
                                                   "compra_pcfor",
                                                   "compra_pcfor_ocf",
                                                   "compra_pcfor_idpedido",
                                                   "estoqueztr_tipo",
                                                   "derec_rmerc_idtipo",
                                                   "derec_rmerc_sit",
                                                   "fin_despesa_idtipo",
                                                   "compraztr_idtipo",
                                                   "fiscalztr_nfe_tpemis",
                                                   "fiscal_arqlf_import",
                                                   "fiscalztr_nfe_indpres",
                                                   "fiscalztr_nfe_danfe",
                                                   "ztr_prenota_idtipo",
                                                   "ztr_protocolo_idtipo",
                                                   "finztr_opfi_prazo_fatura",
                                                   "sis_transporte_modfrete",
                                                   "sis_transporte_frete",
                                                   "derec_ctrls_ttcm",
                                                   "derec_embalagem_idtipo"});
    sql("INSERT INTO fiscalztr_nfe_tpemis (tpEmis, TIPODE_EMISSAONFe) VALUES (1, '1-Emissão normal')");
    sql("INSERT INTO SIS_SRS_USUARIO (CUS, NOME) VALUES (5, 'OPERADOR'), (6, 'ANA')");
    sql("INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (3, 'FUNCIONARIO'), (4, 'FORNECEDOR'), "
        "(17, 'PS PUBLICO'), (18, 'PS PUBLICO'), (12, 'OUTRO')");
    sql("INSERT INTO SIS_RS_IDCADASTRO (IDcRS, CADASTRO) VALUES (1, 'MATRIZ'), (4, 'FILIAL')");
    sql("INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, NOME_FILIAL) VALUES "
        "(15, 4, 1, 'FORNECEDOR ALFA LTDA', NULL), (16, 4, 4, 'FORNECEDOR ALFA LTDA', 'ALFA - FILIAL SUL')");
    sql("INSERT INTO SIS_RS_FUNCIONARIO (CRS, IDtRS, RAZAO_SOCIAL) VALUES (15, 3, 'JOSE FUNCIONARIO')");
    sql("INSERT INTO SIS_RS_PSPUBLICO (CRS, IDtRS, RAZAO_SOCIAL) VALUES (15, 17, 'PREFEITURA')");
    sql("INSERT INTO SIS_RS_EMPRESA (CRS, IDtRS, IDcRS, RAZAO_SOCIAL) VALUES (1, 10, 1, 'EMPRESA DEMO "
        "LTDA')");
    sql("INSERT INTO fiscalztr_modelodocfiscal (IDmDF, mDF, MODELO_FISCAL, SEL) VALUES "
        "(55, '55', 'Nota Fiscal Eletrônica-Nfe', 'S')");
    sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (554, 'PRE-NOTA'), (572, 'NF LIBERADA'), "
        "(699, 'NF CANCELADA'), (900, 'ABERTA')");
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, DT_EM, HR_EM, "
        "CUS, "
        "tpAmb, procEmi, vTotNF, tpEmis) VALUES "
        "(8101, '3', 1, 0, 55, 4, 15, 572, '2021-03-05', '14:07:09', 5, 1, 1, 1500, 1), "
        "(8103, '1', 0, 0, 55, 4, 16, 699, '2020-03-05', '14:02:09', NULL, 2, 0, NULL, NULL), "
        "(8104, '2', 0, 0, 55, 4, 15, 572, '2020-03-06', NULL, NULL, 1, 0, NULL, NULL)");
    sql("INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES "
        "(8101, 4711, '2021-03-04', 1)");
    sql("INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE, cDV, cNF) VALUES "
        "(1, '35210311222333000181550030000047111000047110', 0, '00004711')");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, HR_EM, CUS) VALUES "
        "(8103, 4711, '2020-03-05', NULL, 6), (8104, 4711, '2020-03-06', NULL, 5)");
    sql("INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (8101, 301)");
    sql("INSERT INTO derec_rmr_idtipo (IDtRMR, TIPO_RMR) VALUES (5, 'RMR COMPRA')");
    sql("INSERT INTO derec_rmr (RMR, IDtRMR, IDtRMERC, SitRmerc, OBSERVACAO, DT_EDF, HR_EDF) VALUES "
        "(301, 5, 2, 1, 'CONFERIDO', '2021-03-05', '10:00:00'), (302, 12, 8, NULL, NULL, NULL, NULL)");
    sql("INSERT INTO derec_rmerc_idtipo (IDtRMERC, TIPO_RMERC) VALUES (2, 'SERVICO')");
    sql("INSERT INTO derec_rmerc_sit (SitRmerc, SITUACAO_RMERC) VALUES (1, 'RECEBIDO')");
    sql("INSERT INTO fin_despesa_idtipo (IDtDESPESA, TIPO_DESPESA) VALUES (3, 'COMPRA DE MATERIAL')");
    sql("INSERT INTO compraztr_idtipo (IDtAQMerc, NOME_AQUISICAO) VALUES (1, 'COMPRA NACIONAL')");
    // The product names its sector by the sector code cSetor; the row keyed 3 is another sector.
    sql("INSERT INTO sis_rs_empresa_diretoria_depto_setor (SETOR, cSetor, NOME_SETOR) VALUES "
        "(1, 3, 'ALMOXARIFADO'), (3, 8, 'EXPEDICAO')");
    sql("UPDATE SIS_PRODUTO SET cSetor = 3 WHERE CODPROD = 21");
    sql("INSERT INTO OS (NR_OS, CODPROD, CTRL_INTERNO, SERIE_PECA, SERIAL_CLIENTE, SIT_ITEM, CCSP) VALUES "
        "(4001, 21, 'CI-1', 'S-1', 'SC-1', 'OK', 'CC1'), (4002, 22, 'CI-2', 'S-2', 'SC-2', 'OK', 'CC2')");
    sql("INSERT INTO fiscal_lfrelestqvda (IDProd, CODPROD, CTRL_INTERNO, SERIE_PECA) VALUES (7001, 22, "
        "'CV-1', "
        "'SV-1')");
    // Protocol 301: two live items (the first of a product with three part numbers) and a cancelled
    // one; protocol 302 (type 12) one item by product id.
    sql("INSERT INTO DEREC_RMR_RELDADOS (RMR, SPS, nENVIO, ITEM, SUBITEM, NR_OS, IDProd, QTD_VOL, MARCA, "
        "VOL_TOTAL, SIT_REG) VALUES (301, 900, 1, 7, 1, 4001, NULL, 2, 'ACME', 5, 'E'), "
        "(301, 900, 1, 1000, 2, 4002, NULL, 1, NULL, 1234, 'E'), (301, 900, 1, 9, 1, 4002, NULL, 1, NULL, 1, "
        "'C'), "
        "(302, NULL, 2, 1, 0, NULL, 7001, NULL, NULL, NULL, 'E')");
    sql("INSERT INTO compra (RMR, nCPRA, NR_DESPESA, IDtAQMerc) VALUES (301, 9001, 501, 1)");
    sql("INSERT INTO compra_rmerc (RMR, NR_OCF) VALUES (301, 77), (301, 78)");
    // The receipt's ordered items: order 77 has two supplier orders, order 78 no row of its own, item 3
    // no order, item 4 is cancelled.
    sql("INSERT INTO compra_rmerc_arqpedido (IDarqpedido, RMR, ITEM, CODPROD, QTDE, vUNITARIO, vTOTAL, "
        "NR_OCF, "
        "cMO, SIT_REG) VALUES (1, 301, 1, 21, 2, 1234.5, 2469, 77, 1, 'E'), (2, 301, 2, 22, NULL, 0, 0, 78, "
        "1, 'E'), "
        "(3, 301, 3, 99, 1, 1, 1, NULL, NULL, 'E'), (4, 301, 4, 21, 1, 1, 1, 77, NULL, 'C')");
    sql("INSERT INTO compra_pcfor_ocf (NR_OCF, NR_PCFOR) VALUES (77, 5001), (77, 5002)");
    sql("INSERT INTO compra_pcfor (NR_PCFOR, IDpcfor, TE) VALUES (5001, 1, 2), (5002, 2, 99)");
    sql("INSERT INTO compra_pcfor_idpedido (IDpcfor, DT_PRZ) VALUES (1, '2021-04-01')");
    sql("INSERT INTO estoqueztr_tipo (TE, NOME_ESTOQUE) VALUES (2, 'ESTOQUE PRINCIPAL')");
    sql("INSERT INTO compra_rmerc_bxocf (RMR, IDbxOCF) VALUES (301, 1)");
    sql("INSERT INTO fin_ocf (NR_OCF, OCF, DT_VALOC, vOCF, CFMO, DT_EM, OPFI, fOPFI, CRS, SPS) VALUES "
        "(77, 'OC-77', '2021-06-30', 1500, 1, '2021-02-01', 3, 2, 15, 900)");
    sql("INSERT INTO finztr_opfi (OPFI, OPERACAO_FINANCEIRA) VALUES (3, 'COBRANCA BANCARIA')");
    sql("INSERT INTO finztr_opfi_forma (fOPFI, tOPFI, FORMA_OPFI) VALUES (2, 2, 'BOLETO')");
    sql("INSERT INTO finztr_opfi_tipo (tOPFI, TIPO_OPFI) VALUES (2, 'PARCELADO')");
    sql("INSERT INTO fin_moeda (cMO, MOEDA_ORIGINAL, INDICE) VALUES (1, 'REAL', 1)");
    sql("INSERT INTO fin_despesa (NR_DESPESA, nLDesp, IDtRS, CRS, DOCUMENTO, vDESPESA, fOpfi, Opfi, cMO) "
        "VALUES "
        "(501, 601, 4, 15, 'NF 4711', 1500, 2, 3, 1)");
    sql("INSERT INTO fin_despesa_arqldesp (nLDesp, NR_DF, DT_DF, vTotLDesp, IDtDespesa) VALUES (601, 4711, "
        "'2021-03-04', 1500, 3)");
    sql("INSERT INTO FIN_DESPESA_DUPLICATA (NR_DUPLICATA, NR_DESPESA, NR_PAR, DT_VCTO, vDUPLICATA, cMO, "
        "OPFI, fOPFI, "
        "SPS, SIT_REG) VALUES (12, 501, 2, '2021-05-04', 500, 1, 3, 2, 900, 'C'), "
        "(11, 501, 1, '2021-04-04', 1000, 1, 3, 2, 900, 'E'), (13, 501, 3, NULL, NULL, NULL, NULL, NULL, "
        "NULL, 'E')");
    sql("INSERT INTO fiscal_arqxml_entrada (RMR, VNRXML, CUS, DT_EM, HR_EM) VALUES (301, 'XML-1', 6, "
        "'2020-03-05', "
        "NULL)");
    sql("INSERT INTO fiscal_arqlf_ref_prnf (NR_FISCAL, ORDEM_COMPRA, ITEM) VALUES (8103, 'OC123', 7)");
    sql("INSERT INTO fiscal_arqlf_transp (IDTransp, NR_FISCAL, ModFrete) VALUES (90, 8103, 0), (91, 8101, "
        "1)");
    sql("INSERT INTO fiscal_arqlf_transp_vol (IDTransp, IDvolume, IDtEMB, QTD_VOL) VALUES (90, 1, 0, 3)");
    sql("INSERT INTO fiscal_arqlf_transp_ctrlr (IDTransp, IDtCTRLR, TTCM) VALUES (90, 5, 4)");
    // The texts of the document's codes, and the received document's codes that name them; the
    // received document has two import declarations, the first one shown.
    sql("INSERT INTO fiscalztr_nfe_indpres (indPres, INDICADOR_PRESENCA) VALUES (1, '1-OPERACAO "
        "PRESENCIAL')");
    sql("INSERT INTO fiscalztr_nfe_danfe (tpImp, TIPO_IMPRESSAO) VALUES (1, '1-RETRATO')");
    sql("INSERT INTO ztr_prenota_idtipo (IDtPRNF, TIPO_PRENOTA) VALUES (2, 'PRENOTA COMPRA')");
    sql("INSERT INTO ztr_protocolo_idtipo (IDtPSS, TIPO_PROTOCOLO) VALUES (3, 'PROTOCOLO ENTRADA')");
    sql("INSERT INTO finztr_opfi_prazo_fatura (pOPFI, PRAZO_OPFI) VALUES (30, '30 DIAS')");
    sql("INSERT INTO sis_transporte_modfrete (ModFrete, MODALIDADE_FRETE) VALUES (0, '0-EMITENTE'), "
        "(1, '1-DESTINATARIO')");
    sql("INSERT INTO sis_transporte_frete (cFRETE, NOME_FRETE) VALUES (2, 'FRETE PAGO')");
    sql("INSERT INTO derec_ctrls_ttcm (TTCM, TIPO_COLETA) VALUES (4, 'COLETA PROPRIA')");
    sql("INSERT INTO derec_embalagem_idtipo (IDtEMB, TIPO_EMB) VALUES (0, 'CAIXA')");
    sql("UPDATE FISCAL_ARQLF SET indPres = 1, tpImp = 1, IDtPRNF = 2, vTotFCP = 12.34, vTotFCPST = 0.5, "
        "vTotFCPSTRet = 1, vTotFCPUF_Dest = 2, vTotIPIdev = 3, vTotICMSUF_Dest = 4, vTotICMSUF_Rem = 5, "
        "vTotABTTRIB = 6, vTotTRIB = 1234.5 WHERE NR_FISCAL = 8101");
    sql("INSERT INTO fiscal_arqlf_import (IDimport, NR_FISCAL, vTotIImport) VALUES (2, 8101, 99), "
        "(1, 8101, 250.5)");
    sql("UPDATE derec_rmr SET IDtPSS = 3 WHERE RMR = 301");
    sql("UPDATE fin_despesa SET pOpfi = 30 WHERE NR_DESPESA = 501");
    sql("UPDATE fiscal_arqlf_transp SET cFRETE = 2 WHERE IDTransp = 91");
}

}  // namespace vel::test
