#include "documents/nfse_fixture_data.h"

#include "support/sql.h"
#include "support/test_db.h"

namespace vel::test {

void seedNfse() {
    testDb().truncate(QStringLiteral("VELDRANO"), {"fiscal_arqlf_nfse",
                                                   "fiscal_arqlf_nfse_proprio",
                                                   "fiscal_arqlf_nfse_proprio_rps",
                                                   "fiscal_arqlf_nfseter_terceiro",
                                                   "fiscal_arqlf_nfseter_terceiro_rps",
                                                   "fiscalztr_nfse_tiporps",
                                                   "fiscalztr_naturezaopserv",
                                                   "fatlog_faturamento",
                                                   "fatlog_fatfiscal_idtipo",
                                                   "fatlog_faturamento_relfat",
                                                   "fatlog_fatfiscal",
                                                   "fatlog_fatfiscal_relfat",
                                                   "fatlog_arqrelfat",
                                                   "fatlog_arqrelfat_serv",
                                                   "fiscal_lfrelretorno",
                                                   "OS",
                                                   "SIS_PRODUTO",
                                                   "SIS_PRODUTO_PNCLIENTE",
                                                   "sis_rs_empresa_diretoria_depto_setor",
                                                   "sis_rs_cliente",
                                                   "SIS_RS_FORNECEDOR",
                                                   "SIS_RS_IDTIPO",
                                                   "SIS_SRS_USUARIO",
                                                   "ztr_status",
                                                   "FISCAL_ARQLF",
                                                   "fiscal_arqlf_arqsaida",
                                                   "fiscal_arqlf_nfe_proprio",
                                                   "FIN_OCC",
                                                   "derec_ctrls",
                                                   "derec_ctrls_arqpedido",
                                                   "derec_ctrls_idtipo",
                                                   "derec_ctrls_protocolo",
                                                   "fin_receita",
                                                   "fin_receita_fatura",
                                                   "fin_opfi_receita_crpc",
                                                   "fin_opfi_receita_crpc_cadastro_cartao",
                                                   "FINZTR_OPFI",
                                                   "finztr_opfi_FORMA",
                                                   "finztr_opfi_TIPO",
                                                   "fin_moeda",
                                                   "finztr_opfi_prazo_fatura",
                                                   "fin_despesa_arqldesp",
                                                   "fin_despesa",
                                                   "fin_despesa_duplicata",
                                                   "fin_despesa_ocf",
                                                   "fin_ocf",
                                                   "adm_estatistica"});
    sql("INSERT INTO SIS_SRS_USUARIO (CUS, NOME) VALUES (5, 'FISCAL1')");
    sql("INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE'), (26, 'PRESTADOR SERVICO')");
    sql("INSERT INTO sis_rs_cliente (CRS, IDtRS, RAZAO_SOCIAL) VALUES (301, 1, 'CLIENTE SERVICOS LTDA')");
    sql("INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, RAZAO_SOCIAL) VALUES (401, 26, 'ASSESSORIA PRIMUS "
        "LTDA')");
    sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (300, 'NFSe EMITIDA'), (310, 'FATURADO')");
    sql("INSERT INTO fiscalztr_nfse_tiporps (IDtRPS, TIPO_RPS) VALUES (1, 'RPS NORMAL')");
    sql("INSERT INTO fiscalztr_naturezaopserv (cNopServ, NOME_NATUREZAOP) VALUES "
        "(1, 'TRIBUTACAO NO MUNICIPIO')");
    sql("INSERT INTO FINZTR_OPFI (OPFI, OPERACAO_FINANCEIRA, tPag) VALUES (1, 'BOLETO', '15'), "
        "(2, 'CARTAO DE CREDITO', '03')");
    sql("INSERT INTO finztr_opfi_FORMA (fOPFI, FORMA_OPFI, tOPFI, indPag) VALUES (1, 'A PRAZO', 2, '1')");
    sql("INSERT INTO finztr_opfi_TIPO (tOPFI, TIPO_OPFI) VALUES (2, 'PARCELADO')");
    sql("INSERT INTO fin_moeda (cMO, MOEDA_ORIGINAL, SIGLA) VALUES (1, 'REAL', NULL), (2, 'DOLAR', 'US$')");
    sql("INSERT INTO finztr_opfi_prazo_fatura (pOPFI, PRAZO_OPFI) VALUES (3, '30/60/90 DIAS')");

    // Own pre-notes.
    sql("INSERT INTO fiscal_arqlf_nfse (PR_NFSe, nFAT, IDF_EM, SPS, RPS, cNopServ, DT_EM, HR_EM, CF_EM, "
        "pISS, "
        "vTotBC_ISS, vTotIss, vTotIssRet, vTotDeducao, vTotPis, vTotPisRet, pPIS, vTotCofins, SIT_REG) "
        "VALUES "
        "(801, 901, 0, 300, 77, 1, '2026-11-23', '09:15:30', 5, 5, 2000, 100, NULL, 12.5, 13, 6.5, 0.65, "
        "60, 'E'), "
        "(802, NULL, 0, 300, NULL, NULL, '2026-11-24', NULL, 99, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, 'E'), "
        "(803, 903, 0, 300, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL, 'E')");
    sql("INSERT INTO fiscal_arqlf_nfse_proprio (PR_NFSe, NR_NFSe, DT_NFSe) VALUES (801, 4501, '2026-11-23')");
    sql("INSERT INTO fiscal_arqlf_nfse_proprio_rps (RPS, IDtRPS, SERIE, Descricao_Servico) VALUES "
        "(77, 1, 'A1', 'MANUTENCAO DE EQUIPAMENTOS')");
    sql("INSERT INTO fatlog_fatfiscal_idtipo (IDtFAT, TIPO_FATURAMENTO) VALUES (2, 'SERVICO')");
    sql("INSERT INTO fatlog_faturamento (nFat, NR_RECEITA, IDtFat, NR_NFFat, DT_NFFat, vTotServ, vTotFat, "
        "vTotFrete, vTotReceita) VALUES "
        "(901, 9801, 2, 123, '2026-11-23', 2000, 2000, NULL, 2000), (903, NULL, NULL, NULL, NULL, NULL, "
        "NULL, "
        "NULL, NULL)");
    sql("INSERT INTO fatlog_faturamento_relfat (IDrelfat, nFat, NR_FAT, SIT_REG) VALUES "
        "(1, 901, 11, 'E'), (2, 901, 12, 'E'), (3, 901, 19, 'C'), (4, 903, 13, 'C')");
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, DT_EM) VALUES "
        "(6001, '1', 0, 1, 55, 1, 301, 300, '2026-11-20')");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM) VALUES (6001, 321, '2026-11-21')");
    sql("INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (6001, 9001)");
    sql("INSERT INTO FIN_OCC (NR_OCC, OCC) VALUES (1, 'OC-2026-15')");
    sql("INSERT INTO derec_ctrls_idtipo (IDtCTRLS, TIPO_CTRLS) VALUES (3, 'COLETA')");
    sql("INSERT INTO derec_ctrls_protocolo (NR_ERM, DT_FIN) VALUES (55, '2026-11-22')");
    sql("INSERT INTO derec_ctrls (NR_CTRLS, IDtCTRLS, NR_ERM) VALUES (44, 3, 55)");
    sql("INSERT INTO derec_ctrls_arqpedido (NR_CTRLS, NR_FISCAL) VALUES (44, 6001)");
    sql("INSERT INTO fatlog_fatfiscal (NR_FAT, NR_FISCAL, DT_EM, QTD_ITEM, vTotServ, vTotFat, vTotDesc, "
        "vTotReceita, NR_NFE, DT_NFE, CCSP, NR_OCC, SPS) VALUES "
        "(11, 6001, '2026-11-20', 2, 1500, 1500, 0, 1500, 4501, '2026-11-23', '12', 1, 310), "
        "(12, NULL, '2026-11-21', 1, 500, 500, NULL, 500, NULL, NULL, NULL, NULL, NULL), "
        "(13, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    // The second fiscal billing of the billing 901 bills item 24; item 25 is billed under 19, which the
    // billing no longer names.
    sql("INSERT INTO fatlog_arqrelfat (IDFat, vRECEITA, DT_EM, SPS, SIT_REG) VALUES "
        "(21, 1234.5, '2026-11-19', 310, 'E'), (22, NULL, '2026-11-19', NULL, 'E'), (23, 10, NULL, NULL, "
        "'C'), (24, 500, '2026-11-21', 310, 'E'), (25, 70, '2026-11-21', NULL, 'E')");
    sql("INSERT INTO fatlog_fatfiscal_relfat (IDfatrel, NR_FAT, IDFat) VALUES "
        "(1, 11, 21), (2, 11, 22), (3, 11, 23), (4, 13, 23), (5, 12, 24), (6, 19, 25)");
    sql("INSERT INTO fatlog_arqrelfat_serv (IDFat, NR_OS) VALUES (21, 31), (21, 32)");
    sql("INSERT INTO OS (NR_OS, DT_EM) VALUES (31, '2026-11-02'), (32, '2026-11-03')");
    sql("INSERT INTO sis_rs_empresa_diretoria_depto_setor (SETOR, cSetor, NOME_SETOR) VALUES (1, 7, 'LAB')");
    sql("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, cSetor) VALUES (11, 'P-011', 'FONTE ATX', "
        "7)");
    // Two customer part numbers of the billed product: a billed item is still listed once per labour
    // line, with the first number.
    sql("INSERT INTO SIS_PRODUTO_PNCLIENTE (CODPROD, PN_CLIENTE) VALUES (11, 'PN-A'), (11, 'PN-B')");
    sql("INSERT INTO fiscal_lfrelretorno (IDretorno, NR_OS, CODPROD, SERIE_PECA, CTRL_INTERNO, RMR, NR_NFE, "
        "DT_NFE, cRS, CCSP, SIT_ITEM, NR_OCC, NR_FISCAL, DM) VALUES "
        "(1, 31, 11, 'SN-1', 'CI-1', 71, 88, '2026-11-01', 301, '12', 'REPARADO', 1, 6001, 'D1'), "
        "(2, 32, 11, 'SN-2', 'CI-2', 72, NULL, '2026-11-02', 301, '12', 'REPARADO', NULL, NULL, NULL)");
    sql("INSERT INTO fin_receita (NR_RECEITA, nFAT, IDtRS, cRS, cMZ, vOrig, vReceita, DT_VCTO, vDesc, vPag, "
        "vTroco, fOpfi, Opfi, Tpar, pOpfi, cMO, CFMO) VALUES "
        "(9801, 901, 1, 301, 300, 3234.5, 2000, '2026-12-23', 1234.5, 2000, 1234.5, 1, 1, 3, 3, 1, 1.5)");
    sql("INSERT INTO fin_receita_fatura (NR_FATURA, NR_RECEITA, NR_PAR, DUPLICATA, DT_VCTO, vFATURA, fOpfi, "
        "Opfi, vPAG, vTroco, SIT_REG) VALUES "
        "(1, 9801, 1, '901-1', '2026-12-23', 1234.5, 1, 1, 1234.5, 0, 'E'), "
        "(2, 9801, 2, '901-2', '2027-01-22', 500, 1, 2, 500, NULL, 'E'), "
        "(3, 9801, 3, '901-3', NULL, NULL, NULL, NULL, NULL, NULL, 'E'), "
        "(4, 9801, 4, '901-4', '2027-03-22', 1, 1, 1, 1, 1, 'C')");
    sql("INSERT INTO fin_opfi_receita_crpc (NR_FATURA, NR_RCCD, cAut) VALUES (2, 61, 'AUT123')");
    sql("INSERT INTO fin_opfi_receita_crpc_cadastro_cartao (NR_RCCD, tBand, CNPJ, tpIntegra) VALUES "
        "(61, '01', '11222333000181', '2')");

    // Received NFS-e.
    sql("INSERT INTO fiscal_arqlf_nfseter_terceiro (NR_LCDF, NR_NFSe, DT_NFSe, RPS_terc, cNopServ, nLDesp, "
        "NR_DESPESA, IDF_EM, SPS, vTotFat, pISS, vTotIss, vTotNFSe, vTotDeducao, CF_EM, DT_EM, HR_EM, "
        "SIT_REG) "
        "VALUES "
        "(501, 3150, '2026-11-24', 88, 9, 601, 701, 1, 300, 850, NULL, 42.5, 807.5, 0, 5, '2026-11-25', "
        "'10:20:30', 'E'), "
        "(502, 3151, NULL, NULL, NULL, NULL, 702, 1, NULL, NULL, NULL, NULL, NULL, NULL, 77, '2026-11-25', "
        "'10:20:30', 'E')");
    sql("INSERT INTO fiscal_arqlf_nfseter_terceiro_rps (RPS_terc, IDtRPS, SERIE, Descricao_Servico) VALUES "
        "(88, 1, 'B', 'ASSESSORIA CONTABIL')");
    sql("INSERT INTO fin_despesa_arqldesp (nLDesp) VALUES (601)");
    sql("INSERT INTO adm_estatistica (cCSP, NOME_CCSP) VALUES (40, 'SERVICOS CONTABEIS')");
    sql("INSERT INTO fin_despesa (NR_DESPESA, nLDesp, CCSP, IDtRS, cRS, vOrig, vDesc, vDESPESA, vPag, "
        "vTroco, "
        "DT_VCTO, Opfi, fOpfi, Tpar, pOpfi, cMO, CFMO) VALUES "
        "(701, 601, 40, 26, 401, 850, NULL, 807.5, 1234.5, 1234.5, '2026-12-10', 1, 1, 3, 3, 2, 5.25)");
    sql("INSERT INTO fin_ocf (NR_OCF, OCF) VALUES (81, 'OCF-81')");
    sql("INSERT INTO fin_despesa_ocf (NR_DESPESA, NR_OCF) VALUES (701, 81)");
    sql("INSERT INTO fin_despesa_duplicata (NR_DUPLICATA, NR_DESPESA, OPFI, fOPFI, vPAG, vTroco, SIT_REG) "
        "VALUES (1, 701, 1, 1, 1234.5, 0, 'E'), (2, 701, 2, NULL, 300, NULL, 'E'), "
        "(3, 701, NULL, 1, NULL, NULL, 'E'), (4, 701, 1, 1, 9, 9, 'C')");
}

}  // namespace vel::test
