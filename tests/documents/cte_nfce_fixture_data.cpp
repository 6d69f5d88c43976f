/*
 * Builds the database state that the document screen tests read, by emptying tables in two schemas
 * and inserting a few rows that refer to each other by number. A document starts in FISCAL_ARQLF;
 * its NR_FISCAL leads to its own or received number, to its item lines and, through
 * fiscal_arqlf_arqsaida, to a protocol RMX with a type and items. The second function swaps the
 * items of one protocol for a generated set and has to run after the first, which empties the
 * items table.
 */
#include "documents/cte_nfce_fixture_data.h"

#include "support/sql.h"
#include "support/test_db.h"

namespace vel::test {

void seedCteNfceDocuments() {
    // Some tables listed here, such as fiscal_arqlf_transp, get no rows below. Emptying them keeps
    // rows left by another test away from these documents.
    testDb().truncate(QStringLiteral("VELDRANO"), {"FISCAL_ARQLF",
                                                   "fiscal_arqlf_nfe_proprio",
                                                   "fiscal_arqlf_nfe_proprio_chave",
                                                   "fiscal_arqlf_nfe_terceiro",
                                                   "fiscal_arqlf_nfe_terceiro_chave",
                                                   "fiscal_arqlf_relnota",
                                                   "SIS_PRODUTO",
                                                   "SIS_PRODUTO_PNCLIENTE",
                                                   "sis_rs_cliente",
                                                   "SIS_RS_FORNECEDOR",
                                                   "SIS_RS_EMPRESA",
                                                   "SIS_RS_IDTIPO",
                                                   "SIS_RS_IDCADASTRO",
                                                   "fiscalztr_modelodocfiscal",
                                                   "ztr_status",
                                                   "fiscal_arqlf_arqsaida",
                                                   "derec_rmx",
                                                   "derec_rmx_idtipo",
                                                   "DEREC_RMX_RELDADOS",
                                                   "OS",
                                                   "fiscal_lfrelestqvda",
                                                   "fin_receita",
                                                   "fiscal_arqlf_transp",
                                                   "fiscal_arqlf_transp_ctrls",
                                                   "derec_ctrls_ttcm",
                                                   "sis_rs_transportadora",
                                                   "fiscalztr_nfe_finalidade",
                                                   "fiscal_arqlf_dadosad",
                                                   "fiscalztr_nfe_tpemis",
                                                   "fiscalztr_nfe_danfe",
                                                   "fiscalztr_nfe_iddest",
                                                   "FIN_RECEITA_RELCREDITO",
                                                   "ztr_prenota"});
    testDb().truncate(QStringLiteral("VELDRANO_DOC"),
                      {"veldrano_doc_ast_procedimento", "veldrano_doc_pse_processo"});
    sqlDoc(
        "INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) VALUES "
        "(6860, 686, 'CONSULTA CTE PROPRIO'), (6870, 687, 'CONSULTA CTE TERCEIRO'), "
        "(6880, 688, 'CONSULTA NFE CCE'), (6820, 682, 'CONSULTA NFCE PROPRIO')");
    sqlDoc(
        "INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
        "(879, 'NFe', 6880), (880, 'NFCe', 6880), (881, 'SERIE PECA', 6880), (882, 'PRENOTA FISCAL', 6880)");
    // Two separate code lists share the numbers 1 and 4. Customer 301 has IDtRS 1 and IDcRS 4, so
    // CLIENTE and FILIAL; supplier 401 has 4 and 1, so FORNECEDOR and MATRIZ.
    sql("INSERT INTO SIS_RS_IDTIPO (IDtRS, TIPO_RS) VALUES (1, 'CLIENTE'), (4, 'FORNECEDOR')");
    sql("INSERT INTO SIS_RS_IDCADASTRO (IDcRS, CADASTRO) VALUES (1, 'MATRIZ'), (4, 'FILIAL')");
    sql("INSERT INTO sis_rs_cliente (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, NOME_FILIAL) VALUES "
        "(301, 1, 4, 'REDE SUL LTDA', 'REDE SUL - FILIAL PORTO')");
    sql("INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, IDcRS, RAZAO_SOCIAL) VALUES (401, 4, 1, 'TRANSPORTES "
        "NORTE SA')");
    sql("INSERT INTO SIS_RS_EMPRESA (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, NOME_FILIAL, CNPJ, IE, CCM) VALUES "
        "(1, 10, 4, 'EMPRESA DEMO LTDA', 'DEMO FILIAL', '11222333000181', '123456789', '998877')");
    sql("INSERT INTO fiscalztr_modelodocfiscal (IDmDF, mDF, MODELO_FISCAL, SEL) VALUES "
        "(55, '55', 'Nota Fiscal Eletrônica-Nfe', 'S'), (57, '57', 'Conhecimento de Transporte', 'S')");
    sql("INSERT INTO ztr_status (SPS, STATUS) VALUES (572, 'NF LIBERADA'), (500, 'EXPEDICAO RECEBER RME')");
    sql("INSERT INTO fiscalztr_nfe_finalidade (finNFe, NOME_FINNFe) VALUES (1, 'NORMAL')");
    sql("INSERT INTO fiscalztr_nfe_tpemis (tpEmis, TIPODE_EMISSAONFe) VALUES (1, '1-Emissão normal')");
    sql("INSERT INTO fiscalztr_nfe_danfe (tpImp, TIPO_IMPRESSAO) VALUES (1, 'RETRATO')");
    // IDF_EM is 0 for own documents and 1 for the received ones, 9101 and 9301. Gaps are covered
    // too: 9001 has no vTotICMS, and 9002 to 9005 have neither dEmi nor FinNFe. The label tables
    // hold just code 1, so tpEmis 2 of 9002 and tpImp 6 of 9001 find no text.
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, Serie, IDF_EM, tpNF, IDmDF, IDtRS, CRS, SPS, tpAmb, tpImp, "
        "tpEmis, "
        "procEmi, indFinal, FinNFe, dEmi, vTotNF, vTotProd, vTotICMS, SIT_REG) VALUES "
        "(9001, '1', 0, 1, 57, 1, 301, 572, 2, 6, 1, 4, 1, 1, '2024-03-05', 1234.5, 0, NULL, 'E'), "
        "(9002, '1', 0, 1, 57, 1, 301, 572, 1, 1, 2, 0, 0, NULL, NULL, 10, 10, 10, 'E'), "
        "(9003, '1', 0, 1, 57, 1, 301, 572, 1, 1, 1, 0, 0, NULL, NULL, 10, 10, 10, 'E'), "
        "(9004, '1', 0, 1, 57, 1, 301, 572, 1, 1, 1, 0, 0, NULL, NULL, 10, 10, 10, 'E'), "
        "(9005, '1', 0, 1, 57, 1, 301, 572, 1, 1, 1, 0, 0, NULL, NULL, 10, 10, 10, 'E'), "
        "(9101, '2', 1, 0, 57, 4, 401, 500, 1, 1, 1, 0, 0, NULL, '2024-04-01', 77, 77, 7, 'E'), "
        "(9201, '3', 0, 1, 55, 1, 301, 572, 1, 4, 1, 0, 1, NULL, '2024-05-02', 50, 50, 0, 'E'), "
        "(9301, '4', 1, 1, 55, 4, 401, 572, 1, 4, 1, 0, 1, NULL, '2024-06-03', 60, 60, 0, 'E'), "
        "(9401, '5', 0, 1, 55, 1, 301, 572, 1, 1, 1, 0, 0, NULL, NULL, 1, 1, 1, 'C')");
    sql("INSERT INTO ztr_prenota (PRNF, NOME_PRENOTA) VALUES (3, 'PRENOTA COMPRA')");
    sql("UPDATE FISCAL_ARQLF SET PRNF = 3 WHERE NR_FISCAL IN (9201, 9301)");
    // Own documents repeat their NR_FISCAL as IDdDFe. Received ones do not: 9101 has 7101 and 9301
    // has 7301.
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_EM, IDdDFe) VALUES "
        "(9001, 42, '2024-03-05', 9001), (9002, 43, NULL, 9002), (9003, 44, NULL, 9003), (9004, 45, NULL, "
        "9004), (9005, 46, NULL, 9005), (9201, 4201, '2024-05-02', 9201), (9401, 47, NULL, 9401)");
    // The key ends with cNF and then cDV, here 00000042 and 0, and contains the CNPJ of company 1,
    // so these values have to change together.
    sql("INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE, cDV, cNF) VALUES "
        "(9001, 42, '35240311222333000181570010000000421000000420', 0, '00000042')");
    // Number 42 is also that of own document 9001, so a number identifies a document only together
    // with its own or received side.
    sql("INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES "
        "(9101, 42, '2024-04-01', 7101), (9301, 4301, '2024-06-03', 7301)");
    sql("INSERT INTO fiscal_arqlf_nfe_terceiro_chave (IDdDFe, CHAVE, cDV, cNF) VALUES "
        "(7101, '35240499888777000166570010000000421000000999', 9, '00000999')");
    sql("INSERT INTO fin_receita (NR_RECEITA, NR_FISCAL, vRECEITA) VALUES (1, 9001, 1234.5), (2, 9101, 77)");
    sql("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO) VALUES (11, 'P-011', 'PARAFUSO'), "
        "(12, 'P-012', 'PORCA SEXTAVADA DE ACO INOXIDAVEL COM ROSCA METRICA FINA')");
    // Item 903 is the incomplete line: product 99 has no row in SIS_PRODUTO, and quantity and
    // value are Null.
    sql("INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, qCom, vProd) VALUES "
        "(901, 9001, 1, 11, 2, 100), (902, 9001, 2, 12, 1.5, 50), (903, 9001, 3, 99, NULL, NULL), "
        "(911, 9201, 1, 11, 4, 40), (921, 9301, 1, 12, 1, 60)");
    sql("INSERT INTO derec_rmx_idtipo (IDtRMX, TIPO_RMX) VALUES (1, 'SERVICO'), (2, 'SERVICO GARANTIA'), "
        "(5, 'COMERCIO')");
    sql("INSERT INTO derec_rmx (RMX, IDtRMX) VALUES (61, 1), (62, 2), (63, 5), (64, 1), (70, 2)");
    // Protocols are shared: 61 serves 9001 and 9201, 62 serves 9002 and 9101. Changing the type or
    // items of one therefore affects both of its documents. 9301 and 9401 have none.
    sql("INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX) VALUES (9001, 61), (9002, 62), (9003, 63), "
        "(9004, 64), (9005, 70), (9201, 61), (9101, 62)");
    sql("INSERT INTO OS (NR_OS, SERIE_PECA, CTRL_INTERNO) VALUES (4001, 'SERIE-LONGA-12345', 'CI-9')");
    sql("INSERT INTO DEREC_RMX_RELDADOS (RMX, ITEM, SUBITEM, CODPROD, PN_CLIENTE, OS_ADECLI, OS_UTIL, "
        "NR_NFE, "
        "DT_NFE, vNFE, IDpRNF, SIT_ITEM, nVDA) VALUES "
        "(61, 1, 1, 11, 'PN-A', 123, 5, 42, '2024-03-05', 1234.5, 901, 'LIBERADO', NULL), "
        "(61, 2, 2, 12, 'PN-B', 4001, 6, 42, NULL, NULL, 902, 'PENDENTE', NULL), "
        "(62, 1, 1, 11, 'PN-C', 4001, 7, 43, NULL, NULL, NULL, 'OK', NULL), "
        "(63, 1, 1, 11, 'PN-D', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 100)");
    // Both rows match sale 100 and product 11 of protocol 63's single item, so a join on them
    // yields two lines.
    sql("INSERT INTO fiscal_lfrelestqvda (IDPROD, nVDA, CODPROD, SERIE_PECA, CTRL_INTERNO) VALUES "
        "(501, 100, 11, 'SN-1', 'CTL-1'), (502, 100, 11, 'SN-2', 'CTL-2')");
}

// Touches the items alone: the protocol row and its link to a document must already exist.
// Deleting first means a smaller count leaves no surplus rows.
void seedReportProtocol(qint64 rmx, int rows) {
    testDb().exec(QStringLiteral("VELDRANO"), QStringLiteral("DELETE FROM DEREC_RMX_RELDADOS WHERE RMX = ?"),
                  {rmx});
    QString values;
    // arg() fills the lowest-numbered marker left, so the first call sets both %1 places and the
    // last sets %3, although it stands first in the text. For rmx 70, item 9 gives (70, 9, 9, 11,
    // 'PN', 9, 'OK') and item 10 gives (70, 10, NULL, 11, 'PN', 10, 'OK').
    for (int i = 1; i <= rows; ++i) {
        if (!values.isEmpty()) values += QLatin1Char(',');
        values += QStringLiteral("(%3, %1, %2, 11, 'PN', %1, 'OK')")
                      .arg(i)
                      .arg(i % 10 == 0 ? QStringLiteral("NULL") : QString::number(i))
                      .arg(rmx);
    }
    // Without value groups the statement would end after VALUES and be invalid, so a count of zero
    // just clears the protocol.
    if (rows > 0)
        sql(QStringLiteral(
                "INSERT INTO DEREC_RMX_RELDADOS (RMX, ITEM, SUBITEM, CODPROD, PN_CLIENTE, OS_ADECLI, "
                "SIT_ITEM) VALUES ") +
            values);
}

}  // namespace vel::test
