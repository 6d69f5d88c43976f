#pragma once

// The small company of the block screens' tests: two periods that share one label, a listed
// bookkept-stock table (3 live rows, 2 dead), an inventory of 2023, documents with items for the
// registers of block 0, stock movements of three kinds, and the registry rows of the screens.
#include <QString>

#include "support/test_db.h"

namespace vel::test::blocks {

inline const QString kVel = QStringLiteral("VELDRANO");
inline const QString kSped = QStringLiteral("VELDRANO_SPED");
inline const QString kDoc = QStringLiteral("VELDRANO_DOC");

inline void run(const QString& logical, const char* sql) {
    testDb().exec(logical, QString::fromUtf8(sql));
}

inline void seedBlocks() {
    TestDatabases& t = testDb();
    t.truncate(kVel, {"fiscal_arqsf_aef",
                      "fiscal_arqsf_arqestqescr",
                      "fiscal_arqsf_arqivtario",
                      "ZTR_ANO",
                      "spedf_blocok_k200",
                      "FISCAL_ARQLF",
                      "fiscal_arqlf_relnota",
                      "SIS_PRODUTO",
                      "sis_produto_altcodigo",
                      "sis_produto_servico",
                      "fiscalztr_unidade_tributaria",
                      "fiscalztr_sped_tipoitem",
                      "fiscalztr_natoperacao",
                      "fiscal_arqsf_mvestq",
                      "fiscal_arqsf_mvestq_arqpedido",
                      "fiscal_arqsf_mvestq_pse",
                      "fiscal_arqsf_mvestq_idtipo",
                      "fiscalztr_tldf",
                      "fiscalztr_tlf_idtipo",
                      "ztr_spedf_blocok"});
    run(kVel, "INSERT INTO fiscalztr_tldf (TLDF, LDF, Estq_E) VALUES (1, 'ENTRADA', 'S'), (2, 'SAIDA', 'N')");
    run(kVel,
        "INSERT INTO fiscalztr_tlf_idtipo (IDtTLF, Tipo_TLF, TLDF, IDF_EM, tpNF, Estq_E) VALUES "
        "(1, 'COMPRA ESTOQUE', 1, 0, 0, 'S'), (2, 'DEVOLUCAO', 1, 1, 1, 'S'), (3, 'SERVICO', 1, 0, 0, 'N')");
    run(kVel,
        "DROP TABLE IF EXISTS estq_2401, estq_2402, estq_boom, ivt_2023, estq_e2404, estq_t2404, estq_gone");
    run(kVel,
        "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SIT_REG) VALUES "
        "(1, '2401', '2024-01-01', '2024-01-31', 'E'), (2, '2401', '2024-02-01', '2024-02-29', 'E'), "
        "(3, '2403', '2024-03-01', NULL, 'E'), (4, '2404', '2024-04-01', '2024-04-30', 'E')");
    run(kVel,
        "CREATE TABLE estq_2401 (id INT AUTO_INCREMENT PRIMARY KEY, COD_ITEM VARCHAR(60), QTD DECIMAL(19,4), "
        "IND_EST VARCHAR(1), COD_PART VARCHAR(60), SIT_REG CHAR(1), DT_EST VARCHAR(8))");
    run(kVel,
        "INSERT INTO estq_2401 (COD_ITEM, QTD, IND_EST, COD_PART, SIT_REG) VALUES "
        "('A1', 10.5, '0', NULL, 'E'), ('B2', 3, '1', 'F9', 'E'), ('DEAD1', 1, '0', NULL, 'C'), "
        "('C3', 1234.25, '0', NULL, 'E'), ('DEAD2', 2, '0', NULL, 'X')");
    run(kVel, "CREATE TABLE estq_2402 LIKE estq_2401");
    run(kVel,
        "INSERT INTO estq_2402 (COD_ITEM, QTD, IND_EST, SIT_REG, DT_EST) VALUES ('Z9', 1, '0', 'E', "
        "'15022024')");
    run(kVel, "CREATE TABLE estq_boom LIKE estq_2401");
    run(kVel,
        "INSERT INTO estq_boom (COD_ITEM, QTD, IND_EST, SIT_REG) VALUES ('OK', 1, '0', 'E'), "
        "('BOOM', 1, '0', 'E')");
    run(kVel,
        "CREATE OR REPLACE TRIGGER k200_boom BEFORE INSERT ON spedf_blocok_k200 FOR EACH ROW "
        "BEGIN IF NEW.COD_ITEM = 'BOOM' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'boom'; END IF; END");
    run(kVel,
        "INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR, SIT_REG) VALUES "
        "(1, 'estq_2401', 'E'), (1, NULL, 'E'), (1, 'estq_dead', 'C'), (2, 'estq_2402', 'E'), "
        "(1, 'estq_boom', 'E')");

    // Period 2404: stock tables whose DT_EST is a date and a dd/mm/yyyy text, and a listed table
    // that the server does not hold; the methods of obtaining the stock.
    run(kVel,
        "CREATE TABLE estq_e2404 (id INT AUTO_INCREMENT PRIMARY KEY, DT_EST DATE, COD_ITEM VARCHAR(60), "
        "QTD DECIMAL(19,3), IND_EST VARCHAR(1), COD_PART VARCHAR(60), SIT_REG CHAR(1))");
    run(kVel,
        "INSERT INTO estq_e2404 (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART, SIT_REG) VALUES "
        "('2024-01-31', 'A1', 2.5, '0', NULL, 'E'), (NULL, 'B2', 7, '1', 'F9', 'E'), "
        "('2024-01-31', 'DEAD', 1, '0', NULL, 'C')");
    run(kVel,
        "CREATE TABLE estq_t2404 (id INT AUTO_INCREMENT PRIMARY KEY, DT_EST VARCHAR(10), COD_ITEM "
        "VARCHAR(60), "
        "QTD DECIMAL(19,3), IND_EST VARCHAR(1), COD_PART VARCHAR(60), SIT_REG CHAR(1))");
    run(kVel,
        "INSERT INTO estq_t2404 (DT_EST, COD_ITEM, QTD, IND_EST, SIT_REG) VALUES ('31/01/2024', 'T1', 1, "
        "'0', "
        "'E'), (NULL, 'T2', 2, '0', 'E')");
    run(kVel,
        "INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR, SIT_REG) VALUES "
        "(4, 'estq_e2404', 'E'), (4, 'estq_t2404', 'E'), (4, 'estq_gone', 'E')");
    run(kVel,
        "INSERT INTO ztr_spedf_blocok (PROCESSO_OBTER, pOEScrit, DETALHE_PSE, SIT_REG) VALUES "
        "('COPIAR TABELA', '1', 'COPIA A TABELA DO PERIODO', 'E'), ('INFORMADO', '2', 'INFORMADO A PARTE', "
        "'E'), "
        "('SEM CODIGO', NULL, NULL, 'E'), ('MORTO', '1', NULL, 'C')");

    run(kVel,
        "CREATE TABLE ivt_2023 (id INT AUTO_INCREMENT PRIMARY KEY, REG VARCHAR(4), COD_ITEM VARCHAR(60), "
        "UNID VARCHAR(6), QTD DECIMAL(19,3), VL_UNIT DECIMAL(19,6), VL_ITEM DECIMAL(19,2), IND_PROP CHAR(1), "
        "COD_PART VARCHAR(60), TXT_COMPL VARCHAR(200), COD_CTA VARCHAR(60), VL_ITEM_IR DECIMAL(19,2), "
        "SIT_REG CHAR(1))");
    run(kVel,
        "INSERT INTO ivt_2023 (REG, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM, IND_PROP, COD_PART, TXT_COMPL, "
        "COD_CTA, VL_ITEM_IR, SIT_REG) VALUES "
        "('H010', 'A1', 'UN', 12.5, 1.234567, 15.43, '0', NULL, 'X | Y', NULL, NULL, 'E'), "
        "('H010', 'B2', 'KG', 2, 3.5, 7, '1', 'P1', NULL, '1.01', 7, 'E'), "
        "('H010', 'DEAD', 'UN', 1, 1, 1, '0', NULL, NULL, NULL, NULL, 'C')");
    run(kVel,
        "INSERT INTO fiscal_arqsf_arqivtario (ANO, MES, NOMETAB_IVTARIO, SIT_REG) VALUES "
        "('23', '12', 'ivt_2023', 'E'), ('23', '12', NULL, 'E'), ('22', '06', 'ivt_2023', 'E')");
    run(kVel, "INSERT INTO ZTR_ANO (ANO_NR, SIT_REG) VALUES ('2022', 'E'), ('2023', 'E')");

    run(kVel, "INSERT INTO fiscalztr_unidade_tributaria (IduTrib, uTRIB) VALUES (1, 'UN')");
    run(kVel, "INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN) VALUES (1, '00')");
    run(kVel,
        "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, COD_ITEM, IduTrib, IdTITEN, GENERO, "
        "ALIQ_ICMS, "
        "TC, SIT_REG) VALUES (1, 'P1', 'PARAFUSO', 'P1', 1, 1, '73', 18.00, 'E', 'E'), "
        "(2, 'P2', 'PORCA', 'P2', 1, 1, NULL, 12.00, 'E', 'E'), (3, 'P1B', 'PARAFUSO B', 'P1', 1, 1, NULL, "
        "NULL, 'E', 'E')");
    run(kVel, "INSERT INTO sis_produto_altcodigo (CODPROD, COD_ANT_ITEM) VALUES (2, 'OLD2'), (2, 'OLD1')");
    run(kVel,
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, CNOP, CRS, SIT_REG) VALUES (10, 1, 5102, 30, 'E'), "
        "(11, 1, 5102, 20, 'E'), (12, 1, NULL, 10, 'E'), (13, 2, 6102, 40, 'E'), (14, 1, 1102, 50, 'C')");
    run(kVel,
        "INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, ITEM, CODPROD, cEANTrib, NCM, EXTIPI, CEST) VALUES "
        "(10, 1, 1, NULL, '73181500', NULL, '0100100'), (10, 2, 2, '7891234567895', '73181600', '01', NULL), "
        "(11, 1, 3, '', '73181500', NULL, NULL)");
    run(kVel,
        "INSERT INTO fiscalztr_natoperacao (CNOP, NATUREZA_OPERACAO) VALUES (5102, 'VENDA'), "
        "(1102, 'COMPRA')");

    run(kVel,
        "INSERT INTO fiscal_arqsf_mvestq_pse (MvEstq, MOVIMENTACAO_ESTQ) VALUES (1, 'ENTRADA'), "
        "(2, 'SAIDA'), (3, 'TRANSFERENCIA')");
    run(kVel,
        "INSERT INTO fiscal_arqsf_mvestq_idtipo (IDtMvEstq, MvEstq, TIPO_MOVE) VALUES (11, 1, 'COMPRA'), "
        "(21, 2, 'VENDA'), (31, 3, 'TRANSF FILIAL')");
    run(kVel,
        "INSERT INTO fiscal_arqsf_mvestq (nMvEstq, MvEstq, IDtMvEstq, nAEF, NR_FISCAL, NR_DF, DT_DF, DT_LDF, "
        "PARTICIPANTE, SIT_REG) VALUES "
        "(1, 1, 11, 1, 10, 1234, '2024-01-15', '2024-01-20', 'ACME', 'E'), "
        "(2, 2, 21, 1, 11, 99, '2024-01-20', '2024-01-15', NULL, 'E'), "
        "(3, 3, 31, 1, 12, NULL, '2024-01-31', '2024-02-01', 'FILIAL', 'E'), "
        "(4, 1, 11, 2, 13, 5, '2024-02-10', '2024-02-10', 'BETA', 'E'), "
        "(5, 1, 11, 1, 10, 7, '2024-01-15', '2024-01-15', 'DEAD', 'C'), "
        "(6, 9, 99, 1, NULL, 8, '2024-01-05', '2024-01-05', 'SEM TIPO', 'E')");
    run(kVel,
        "INSERT INTO fiscal_arqsf_mvestq_arqpedido (nMvEstq, CODPROD, QTDE) VALUES (1, 1, 5), (1, 2, 2.5), "
        "(1, 77, 1), (2, 2, 3)");

    t.truncate(kDoc, {"veldrano_doc_ast_procedimento", "veldrano_doc_pse_processo"});
    run(kDoc,
        "INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) VALUES "
        "(5810, 581, 'BLOCO K SPED FISCAL'), (3970, 397, 'BLOCO 0 SPED FISCAL'), "
        "(5780, 578, 'BLOCO H SPED FISCAL'), (4020, 402, 'BLOCO E SPED FISCAL'), "
        "(4060, 406, 'BLOCO G SPED FISCAL'), (3980, 398, 'BLOCO 1 SPED FISCAL'), "
        "(5790, 579, 'BLOCO 9 SPED FISCAL'), (3990, 399, 'BLOCO B SPED FISCAL'), "
        "(4000, 400, 'BLOCO C SPED FISCAL'), (4010, 401, 'BLOCO D SPED FISCAL')");
    run(kDoc,
        "INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
        "(4416, 'PESQUISAR MOVIMENTACAO', 5810), (4415, 'ESTOQUE ESCRITURADO', 5810), "
        "(4401, 'INFORMAR ENTIDADE', 3970), (4403, 'OBTER 0200', 3970), (4406, 'OBTER 0400', 3970), "
        "(4425, 'INVENTARIO', 5780)");
    // The search and rebuild steps of the other members; 262 where their search loads grids.
    for (int prc : {4020, 4060, 3980, 5790, 3990, 4000, 4010})
        testDb().exec(
            kDoc, QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
                                 "(4416, 'PESQUISAR MOVIMENTACAO', %1), (4415, 'ESTOQUE ESCRITURADO', %1)")
                      .arg(prc));
    run(kDoc,
        "INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES (262, 'CONSULTAR MOVIMENTACAO', 4020), "
        "(262, 'CONSULTAR MOVIMENTACAO', 4060), (262, 'CONSULTAR MOVIMENTACAO', 5790)");
    t.truncate(kSped, {"sped_fiscal_blocoh_h001", "sped_fiscal_blocoh_h005", "sped_fiscal_blocoh_h010",
                       "sped_fiscal_blocoh_h020"});
}

}  // namespace vel::test::blocks
