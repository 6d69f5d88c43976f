#include "documents/document_fixture_data.h"

#include "support/sql.h"
#include "support/test_db.h"

namespace vel::test {

void seedDocumentFiles() {
    TestDatabases& t = testDb();
    t.truncate(QStringLiteral("VELDRANO"), {"FISCAL_ARQLF",
                                            "fiscal_arqlf_nfe_proprio",
                                            "fiscal_arqlf_nfe_terceiro",
                                            "fiscal_arqlf_nfe_proprio_chave",
                                            "fiscal_arqlf_nfe_terceiro_chave",
                                            "fiscal_arqlf_nfse",
                                            "fiscal_arqlf_nfse_proprio",
                                            "fiscal_arqlf_nfse_terceiro",
                                            "fiscal_arqlf_nfseter_terceiro",
                                            "fin_receita",
                                            "fiscal_arqlf_arqentrada",
                                            "fiscal_arqlf_arqsaida",
                                            "DEREC_RMR",
                                            "DEREC_RMX",
                                            "DEREC_RMX_RELDADOS",
                                            "fiscalztr_modelodocfiscal",
                                            "fiscalztr_idf_em",
                                            "fiscalztr_tpnf",
                                            "fiscalztr_nfe_tpemis",
                                            "fiscalztr_nfe_iddest",
                                            "fiscalztr_nfe_finalidade",
                                            "fiscalztr_natoperacao",
                                            "ztr_prenota",
                                            "fiscalztr_ofe_idtipo",
                                            "fiscalztr_ofe",
                                            "fiscalztr_sitdf",
                                            "ztr_status_fiscal",
                                            "ztr_status",
                                            "SIS_RS_IDTIPO",
                                            "sis_rs_cliente",
                                            "SIS_RS_FORNECEDOR",
                                            "SIS_RS_FUNCIONARIO",
                                            "SIS_RS_PSSERVICO",
                                            "VELDRANO_ANOS"});
    t.truncate(QStringLiteral("CONFVEL"), {"confvel_derec"});
    confvel("INSERT INTO confvel_derec (cRSS, DIAS_PRNF, DIAS_RMR, DIAS_RMX) VALUES (1, 5, 5, 10)");
    sql("INSERT INTO VELDRANO_ANOS (ANO) VALUES ('2025'), ('2026')");
    sql("INSERT INTO fiscalztr_modelodocfiscal (IDmDF, mDF, MODELO_FISCAL, SEL) VALUES "
        "(55, '55', 'Nota Fiscal Eletrônica-Nfe', 'S'), (3, '03', 'Nota Fiscal Avulsa', 'S'), "
        "(99, '99', 'Nota Fiscal de Serviço Eletrônica', 'S'), (65, '65', 'Nota Fiscal de Consumidor', 'S'), "
        "(57, '57', 'Conhecimento de Transporte', 'S'), (2, '02', 'Nota Fiscal de Venda a Consumidor', 'S'), "
        "(1, '01', 'Nota Fiscal Modelo 1', 'N')");
    sql("INSERT INTO fiscalztr_idf_em (IDF_EM, IDENTIFICAO_EMISSOR) VALUES (0, '0-Emissão Propria'), "
        "(1, '1-Emissão de Terceiros')");
    sql("INSERT INTO fiscalztr_tpnf (tpNF, TIPO_NF) VALUES (0, '0-Entrada'), (1, '1-Saida')");
    sql("INSERT INTO fiscalztr_nfe_tpemis (tpEmis, TIPODE_EMISSAONFe) VALUES (1, '1-Emissão normal'), "
        "(2, '2-Contingência FS')");
    sql("INSERT INTO fiscalztr_nfe_iddest (idDest, DESTINO_OPERACAO) VALUES (1, '1-Operação interna'), "
        "(2, '2-Operação interestadual')");
    sql("INSERT INTO fiscalztr_nfe_finalidade (finNFe, NOME_FINNFe) VALUES (1, '1-NF-e normal'), (4, "
        "'4-Devolução')");
    sql("INSERT INTO fiscalztr_natoperacao (NATUREZA_OPERACAO, CNOP, tpNF, finNFe) VALUES "
        "('VENDA DE MERCADORIA', 5102, 1, 1), ('COMPRA PARA COMERCIALIZACAO', 1102, 0, 1), "
        "('DEVOLUCAO DE COMPRA', 5202, 1, 4), ('VENDA DE MERCADORIA', 5102, 0, 4)");
    sql("INSERT INTO ztr_prenota (PRNF, NOME_PRENOTA) VALUES (1, 'PRENOTA DE VENDA'), (2, 'PRENOTA DE "
        "COMPRA')");
    sql("INSERT INTO fiscalztr_ofe_idtipo (IDtOFE, TIPO_OFE) VALUES (1, '1-MERCADORIA'), (90, '90-SERVICO')");
    sql("INSERT INTO fiscalztr_ofe (OFE, IDtOFE, OPERACAO_ESPECIFICA) VALUES (10, 1, 'VENDA DE MERCADORIA'), "
        "(90, 90, 'PRESTACAO DE SERVICO')");
    sql("INSERT INTO fiscalztr_sitdf (IDsitDF, SITUACAO) VALUES (0, '00-DOCUMENTO REGULAR'), "
        "(2, '02-DOCUMENTO CANCELADO')");
    sql("INSERT INTO ztr_status_fiscal (SPS, STATUS) VALUES (300, 'NF EMITIDA'), (400, 'NF ESCRITURADA')");
    sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (300, 'NF EMITIDA'), (400, 'NF ESCRITURADA')");
    sql("INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE'), (3, 'FUNCIONARIO'), (4, "
        "'FORNECEDOR'), "
        "(26, 'PRESTADOR SERVICO')");
    sql("INSERT INTO sis_rs_cliente (CRS, IDtRS, IDcRS, CMZ, RAZAO_SOCIAL, NOME_FILIAL) VALUES "
        "(201, 1, 1, NULL, 'MERCADO BOA ESPERANCA LTDA', NULL), "
        "(210, 1, 3, NULL, 'REDE NORTE SUPERMERCADOS', NULL), "
        "(211, 1, 4, 210, 'REDE NORTE SUPERMERCADOS', 'REDE NORTE - FILIAL CENTRO'), "
        "(212, 1, 4, 210, 'REDE NORTE SUPERMERCADOS', 'REDE NORTE - FILIAL SUL'), "
        "(220, 1, 1, NULL, 'CLIENTE DUPLICADO LTDA', NULL), (221, 1, 1, NULL, 'CLIENTE DUPLICADO LTDA', "
        "NULL)");
    sql("INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, IDcRS, RAZAO_SOCIAL) VALUES "
        "(301, 4, 1, 'DISTRIBUIDORA ALVORADA LTDA'), (302, 4, 1, 'INDUSTRIA SERRA AZUL SA')");
    sql("INSERT INTO SIS_RS_FUNCIONARIO (CRS, IDtRS, IDcRS, RAZAO_SOCIAL) VALUES (501, 3, 1, 'JOAO DA "
        "SILVA')");
    sql("INSERT INTO SIS_RS_PSSERVICO (CRS, IDtRS, IDcRS, RAZAO_SOCIAL) VALUES (601, 26, 1, 'CONSULTORIA "
        "PRESTADORA ME')");

    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, IDtRS, CRS, CMZ, SPS, DT_EM, DT_NFE, OFE, "
        "IDsitdf, "
        "CNOP, FinNFe, tpEmis, idDest, PRNF, vTotProd, vTotNF) VALUES "
        "(1001, 0, 1, 55, 1, 201, NULL, 300, '2026-03-10', '2026-03-11', 10, 0, 5102, 1, 1, 1, 1, 1234.5, "
        "1500.75), "
        "(1002, 0, 0, 55, 1, 201, NULL, 300, '2026-04-15', '2026-04-15', 10, 0, 1102, 1, 1, 1, 2, 100, 100), "
        "(1003, 0, 1, 55, 1, 211, 210, 300, '2026-04-20', '2026-04-20', 10, 0, 5102, 1, 1, 1, 1, 200, 200), "
        "(1004, 0, 1, 55, 1, 210, 210, 300, '2026-05-02', '2026-05-02', 10, 0, 5102, 1, 1, 1, 1, 300, 300), "
        "(1005, 0, 1, 55, 1, 212, 210, 400, '2026-05-03', '2026-05-04', 10, 0, 5102, 1, 1, 1, 1, 400, 400), "
        "(1006, 0, 1, 55, 1, 221, NULL, 300, '2026-06-01', '2026-06-01', 10, 0, 5102, 1, 1, 1, 1, 500, 500), "
        "(1007, 0, 1, 55, 1, 220, NULL, 300, '2026-06-02', '2026-06-02', 10, 2, 5202, 4, 1, 2, 1, 600, 600), "
        "(1008, 0, 1, 55, 1, 201, NULL, 300, '2026-06-03', '2026-06-03', 10, 0, 5102, 1, 2, 1, 1, 700, 700), "
        "(2001, 1, 1, 55, 4, 301, NULL, 300, '2026-03-12', '2026-03-12', 10, 0, 1102, 1, 1, 1, 2, 800, 800), "
        "(2002, 1, 1, 55, 4, 302, NULL, 300, '2026-03-13', '2026-03-13', 10, 0, 1102, 1, 1, 1, 2, 900, 900), "
        "(2003, 1, 1, 55, 4, 301, NULL, 300, '2026-03-20', '2026-03-20', 10, 0, 1102, 1, 1, 1, 2, 950, 950), "
        "(3001, 0, 1, 99, 1, 201, NULL, 300, '2026-07-01', NULL, 90, 0, NULL, NULL, 1, 1, NULL, 1000, 1000), "
        "(3003, 0, 1, 99, 1, 201, NULL, 300, '2026-07-03', NULL, 90, 0, NULL, NULL, 1, 1, NULL, 1100, 1100), "
        "(3002, 1, 1, 99, 26, 601, NULL, 300, '2026-07-02', NULL, 90, 0, NULL, NULL, 1, 1, NULL, 1200, "
        "1200), "
        "(4001, 0, 1, 65, 1, 201, NULL, 300, '2026-07-05', NULL, 10, 0, 5102, 1, 1, 1, 1, 50, 50), "
        "(4002, 0, 1, 2, 1, 201, NULL, 300, '2026-07-06', NULL, 10, 0, 5102, 1, 1, 1, 1, 60, 60), "
        "(4101, 0, 1, 57, 1, 201, NULL, 300, '2026-07-07', NULL, 10, 0, 5102, 1, 1, 1, 1, 70, 70), "
        "(4102, 1, 1, 57, 4, 301, NULL, 300, '2026-07-08', NULL, 10, 0, 1102, 1, 1, 1, 2, 80, 80), "
        "(4103, 1, 1, 65, 4, 302, NULL, 300, '2026-07-09', NULL, 10, 0, 1102, 1, 1, 1, 2, 90, 90)");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, DT_DF, IDdDFe) VALUES "
        "(1001, 5001, '2026-03-10', '2026-03-10', 1), (1002, 5002, '2026-04-15', '2026-04-15', 2), "
        "(1003, 5003, '2026-04-20', '2026-04-20', 3), (1004, 5004, '2026-05-02', '2026-05-02', 4), "
        "(1005, 5005, '2026-05-03', '2026-05-03', 5), (1006, 4999, '2026-06-01', '2026-06-05', 6), "
        "(1007, 5007, '2026-06-02', '2026-06-02', 7), (1008, 5008, '2026-06-03', '2026-06-03', 8), "
        "(4001, 6001, '2026-07-05', '2026-07-05', 9), (4002, 6401, '2026-07-06', '2026-07-06', 20), "
        "(4101, 6101, '2026-07-07', '2026-07-07', 21)");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES (1, 5001, ?), (2, 5002, ?)",
        {K1001, K1002});
    sql("INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES "
        "(2001, 7001, '2026-03-12', 11), (2002, 7001, '2026-03-13', 12), (2003, 7002, '2026-03-20', 13), "
        "(4102, 6201, '2026-07-08', 22), (4103, 6301, '2026-07-09', 23)");
    sql("INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE) VALUES (11, ?)", {K2001});
    sql("INSERT INTO fiscal_arqlf_nfse (PR_NFSe, nFAT, IDF_EM, SPS, NR_FISCAL) VALUES (81, 55, 0, 300, "
        "3001)");
    sql("INSERT INTO fiscal_arqlf_nfse_proprio (PR_NFSe, NR_NFSe, DT_NFSe) VALUES (81, 9001, '2026-07-01')");
    sql("INSERT INTO fin_receita (NR_RECEITA, nFAT) VALUES (123, 55)");
    sql("INSERT INTO fiscal_arqlf_nfseter_terceiro (NR_LCDF, NR_NFSe, NR_DESPESA, IDF_EM, SPS, NR_FISCAL) "
        "VALUES "
        "(91, 9501, 44, 1, 300, 3002)");
    sql("INSERT INTO fiscal_arqlf_nfse_terceiro (PR_NFSe, NR_NFSe, DT_NFSe, NR_DF) VALUES (NULL, 9501, "
        "'2026-07-02', "
        "9501)");
    sql("INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR) VALUES (1002, 4400)");
    sql("INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (1001, 6600)");
    sql("INSERT INTO DEREC_RMR (RMR, IDtRMR, IDtRMERC, SPS, DT_EM) VALUES (4400, 1, 1, 300, '2026-04-15')");
    sql("INSERT INTO DEREC_RMX (RMX, IDtRMX, SPS, DT_EM) VALUES (6600, 1, 300, '2026-03-10')");
    // The protocol's item, which the NF-e detail screen lists.
    sql("INSERT INTO DEREC_RMX_RELDADOS (RMX, CODPROD, ITEM, QTDE) VALUES (6600, 1, 1, 10)");
}

}  // namespace vel::test
