#pragma once

// The small company of the consultation screens' tests: documents with item lines whose products
// share and lack SPED item codes, one dead document, the NF-e dates of both issuers, and the
// registry rows of the consultation form's three procedures.
#include <QString>

#include "support/test_db.h"

namespace vel::test::consult {

inline const QString kVel = QStringLiteral("VELDRANO");
inline const QString kDoc = QStringLiteral("VELDRANO_DOC");

inline void run(const QString& logical, const char* sql) {
    testDb().exec(logical, QString::fromUtf8(sql));
}

// The sale pre-note (1) and the purchase one (2), each with a type of the same number.
inline void seedPreNotes() {
    testDb().truncate(kVel, {"ztr_prenota", "ztr_prenota_idtipo"});
    run(kVel,
        "INSERT INTO ztr_prenota (PRNF, NOME_PRENOTA) VALUES (1, 'PRENOTA DE VENDA'), (2, 'PRENOTA DE "
        "COMPRA')");
    run(kVel,
        "INSERT INTO ztr_prenota_idtipo (IDtPRNF, TIPO_PRENOTA) VALUES (1, 'TIPO VENDA'), (2, 'TIPO "
        "COMPRA')");
}

inline void seedConsult() {
    TestDatabases& t = testDb();
    t.truncate(kVel,
               {"FISCAL_ARQLF", "fiscal_arqlf_relnota", "SIS_PRODUTO", "sis_produto_altcodigo",
                "sis_produto_servico", "fiscalztr_unidade_tributaria", "fiscalztr_sped_tipoitem",
                "fiscal_arqlf_nfe_proprio", "fiscal_arqlf_nfe_terceiro", "ZTR_ANO", "fiscal_arqsf_arqivtario",
                "fiscal_arqsf_aef", "fiscal_arqsf_arqestqescr", "fiscalztr_unidade_conversao"});
    run(kVel, "INSERT INTO fiscalztr_unidade_tributaria (IduTrib, uTRIB) VALUES (1, 'UN'), (2, 'KG')");
    run(kVel,
        "INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN, TIPO_ITEM) VALUES (1, '00', '00-MERCADORIA "
        "PARA "
        "REVENDA'), (2, '07', '07-MATERIAL DE USO E CONSUMO')");
    // Products 1 and 2 share the code A1; 3 has its own; 4 has none.
    run(kVel,
        "INSERT INTO SIS_PRODUTO (CODPROD, IdTITEN, NOME_PRODUTO, IDuTRIB, COD_ITEM, GENERO, ALIQ_ICMS) "
        "VALUES "
        "(1, 1, 'PARAFUSO', 1, 'A1', '73', 18.00), (2, 1, 'PARAFUSO LONGO', 2, 'A1', '73', 12.00), "
        "(3, 2, 'OLEO', NULL, 'B2', NULL, NULL), (4, 1, 'SEM CODIGO', 1, NULL, NULL, NULL)");
    run(kVel, "INSERT INTO sis_produto_altcodigo (CODPROD, COD_ANT_ITEM) VALUES (1, 'OLD1'), (1, 'OLD0')");
    run(kVel, "INSERT INTO sis_produto_servico (CODPROD, COD_LST) VALUES (3, '1401')");
    // Documents: 1 own in March 2024 (period 7), 2 others' in April (period 8), 3 dead, 4 without
    // item lines.
    run(kVel,
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDtRS, CRS, nAEF, DT_EM, SIT_REG, TLDF) VALUES "
        "(1, 0, 1, 1, 10, 7, '2024-03-05', 'E', 1), (2, 1, 0, 2, 20, 8, '2024-04-10', 'E', 2), "
        "(3, 0, 1, 1, 10, 7, '2024-03-06', 'C', 1), (4, 0, 1, 1, 10, 7, '2024-03-07', 'E', 1)");
    run(kVel,
        "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, CODPROD, cEANTrib, NCM, EXTIPI, CEST, qCom, "
        "vUnCom, "
        "vProd) VALUES "
        "(1, 1, 2, '789000', '73181500', NULL, '0100100', 3, 10, 30), "
        "(2, 1, 1, '789001', '73181600', '01', NULL, 1, 14, 14), "
        "(3, 2, 3, NULL, '27101932', NULL, NULL, 2.5, 10, 25), "
        "(4, 3, 3, NULL, '27101932', NULL, NULL, 1, 1, 1), "
        "(5, 2, 4, NULL, NULL, NULL, NULL, 1, 1, 1)");
    // Product 5 is held in possession; its lines sit on a cancelled document, which the weighted
    // average still reads, and one line is deleted.
    run(kVel,
        "INSERT INTO SIS_PRODUTO (CODPROD, NOME_PRODUTO, COD_ITEM, cPosse) VALUES (5, 'ROLAMENTO', 'P5', "
        "'1')");
    run(kVel, "INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, SIT_REG) VALUES (5, 0, 'C')");
    run(kVel,
        "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, CODPROD, qCom, vUnCom, vProd, SIT_REG) VALUES "
        "(6, 5, 5, 3, 10, 30, 'E'), (7, 5, 5, 1, 14, 14, 'E'), (8, 5, 5, 100, 1, 100, 'X')");
    run(kVel, "INSERT INTO ZTR_ANO (ANO_NR) VALUES ('2023'), ('2022')");
    run(kVel, "DROP TABLE IF EXISTS ivt_2023, ivt_unlisted");
    run(kVel,
        "CREATE TABLE ivt_2023 (id INT AUTO_INCREMENT PRIMARY KEY, CODPROD INT, COD_ITEM VARCHAR(60), "
        "UNID VARCHAR(6), QTD DECIMAL(19,4), VL_UNIT DECIMAL(19,4), VL_ITEM DECIMAL(19,2), IND_PROP "
        "VARCHAR(1), "
        "COD_PART VARCHAR(60), TXT_COMPL VARCHAR(255), COD_CTA VARCHAR(60), VL_ITEM_IR DECIMAL(19,2), "
        "SIT_REG CHAR(1))");
    run(kVel,
        "INSERT INTO ivt_2023 (CODPROD, COD_ITEM, UNID, QTD, VL_UNIT, VL_ITEM_IR, IND_PROP, SIT_REG) VALUES "
        "(5, 'P5', 'UN', 5, 12.5, 62.5, '0', 'E'), (1, 'A1', 'UN', 2, 3, NULL, '0', 'E'), "
        "(3, 'B2', 'L', 1, 4, 4, '0', 'C')");
    run(kVel, "CREATE TABLE ivt_unlisted LIKE ivt_2023");
    run(kVel,
        "INSERT INTO fiscal_arqsf_arqivtario (ANO, MES, NOMETAB_IVTARIO, SIT_REG) VALUES ('23', '12', "
        "'ivt_2023', "
        "'E'), ('23', '12', NULL, 'E'), ('23', '06', 'ivt_unlisted', 'E'), ('22', '12', NULL, 'E')");
    // Two periods share the label 2401; only the first has a bookkept-stock table. Product 1 has two
    // service rows and its unit two conversions, none of which may repeat a stock row.
    run(kVel,
        "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, SIT_REG) VALUES (1, '2401', 'E'), (2, '2401', 'E'), "
        "(3, '2312', 'E')");
    run(kVel, "DROP TABLE IF EXISTS estq_2401");
    run(kVel,
        "CREATE TABLE estq_2401 (id INT AUTO_INCREMENT PRIMARY KEY, COD_ITEM VARCHAR(60), QTD DECIMAL(19,4), "
        "CODPROD INT, SIT_REG CHAR(1))");
    run(kVel,
        "INSERT INTO estq_2401 (COD_ITEM, QTD, CODPROD, SIT_REG) VALUES ('Z1', 4, 3, 'E'), ('A1', 2, 1, "
        "'E'), "
        "('DEAD', 1, 1, 'C'), ('X9', 1, 99, 'E')");
    run(kVel,
        "INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR, SIT_REG) VALUES (1, 'estq_2401', "
        "'E'), "
        "(3, 'ivt_2023', 'C')");
    run(kVel, "INSERT INTO sis_produto_servico (CODPROD, COD_LST) VALUES (1, '0101'), (1, '0102')");
    run(kVel,
        "INSERT INTO fiscalztr_unidade_conversao (IDuTRIB, UNID_CONV, FCUN) VALUES (1, 'CX', 12), (1, "
        "'DZ', "
        "12)");
    run(kVel, "INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, DT_DF) VALUES (1, '2024-03-01')");
    run(kVel, "INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, DT_DF) VALUES (2, '2024-04-02')");

    t.truncate(kDoc, {"veldrano_doc_ast_procedimento", "veldrano_doc_pse_processo", "veldrano_doc_relatorio",
                      "veldrano_doc_relatorio_pse"});
    run(kDoc,
        "INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) VALUES "
        "(91801, 598, 'CONSULTAR SPED ICMS IPI'), (91901, 598, 'RELATORIO SPED ICMS IPI'), "
        "(92001, 598, 'ESTATISTICA SPED ICMS IPI')");
    run(kDoc,
        "INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
        "(7300, 'REGISTRO 0200', 91801), (7306, 'INVENTARIO BLOCO H', 91801), (5700, 'LIVRO ENTRADAS', "
        "91901), "
        "(5701, 'LIVRO SAIDAS', 91901), (5703, 'ESTATISTICA NATUREZA', 92001)");
    run(kDoc,
        "INSERT INTO veldrano_doc_relatorio (cREL, RELATORIO) VALUES (180, 'RELATORIO 0200'), "
        "(183, 'INVENTARIO ANUAL'), (184, 'ESTOQUE ESCRITURADO K200'), (185, 'INVENTARIO DETALHADO'), "
        "(162, 'LIVRO ESCRITURADO'), (170, 'RELATORIO GERAL')");
    run(kDoc,
        "INSERT INTO veldrano_doc_relatorio_pse (PSE, cREL) VALUES (7300, 180), (7300, 184), (7306, 183), "
        "(7306, 185), (5700, 162), (5700, 170), (5701, 162)");
}

}  // namespace vel::test::consult
