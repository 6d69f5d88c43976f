#pragma once

// A small period for the block 0 tests: period 7 (November 2026) with six live documents of four
// participants (one written in two spellings, one whose record carries another code, one document
// without participant or items),
// three products with a former code, a specific consumption and a fuel code, two units, two
// natures, additional data, accounts and cost centres; a cancelled document and one of another
// period that must not count.
#include <QString>

#include "sped/generator/data/generation_input.h"
#include "support/test_db.h"

namespace vel::sped::test {

inline const QString kVel = QStringLiteral("VELDRANO");
inline const QString kSped = QStringLiteral("VELDRANO_SPED");
constexpr qint64 kPeriod = 7;

inline void loadBlock0Fixture() {
    auto& db = vel::test::testDb();
    db.truncate(kVel, {"FISCAL_ARQLF", "fiscal_arqlf_relnota", "SIS_PRODUTO", "sis_rs_participante",
                       "sis_rs_participante_alterado", "sis_rs_empresa_fiscal_st", "fiscal_arqlf_dadosad",
                       "fiscal_rf_dadosad_fisco", "contab_plano_contas", "contab_plano_contas_cc",
                       "sis_produto_altcodigo", "sis_produto_estoque_csmoespecifico", "sis_produto_servico",
                       "sis_produto_codcombustivel", "fiscalztr_unidade_tributaria", "fiscalztr_natoperacao",
                       "fiscalztr_sped_tipoitem", "fiscalztr_unidade_conversao"});
    const char* statements[] = {
        "INSERT INTO FISCAL_ARQLF (NR_FISCAL, nAEF, cPART, CNOP, SIT_REG) VALUES "
        "(101, 7, 'C1', 5102, 'E'), (102, 7, 'c1 ', 5102, 'E'), (103, 7, 'F2', 1102, 'E'), "
        "(104, 7, NULL, NULL, 'E'), (105, 7, 'X9', 9999, 'Z'), (106, 8, 'X8', 9998, 'E'), "
        "(107, 7, 'Z5', 5102, 'E'), (108, 7, 'Z5', 5102, 'E')",
        "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, xProd, cEANTrib, uTRIB, NCM, "
        "EXTIPI, "
        "GENERO, pICMS, CEST, IdTiten) VALUES "
        "(1, 101, 1, 1, 'CAFÉ TORRADO 500 G', '7891000100011', 'UN', '09012100', NULL, '09', 18.0000, "
        "'1709600', 1), "
        "(2, 101, 2, 2, 'AÇÚCAR REFINADO 1 KG', NULL, 'KG', '17019900', NULL, '17', 7.0000, NULL, 2), "
        "(3, 102, 1, 1, 'CAFE (OUTRA DESCRICAO)', NULL, 'un', '09012100', NULL, '09', 12.0000, NULL, 1), "
        "(4, 103, 1, 3, 'CAIXA DE PAPELAO', NULL, 'UN', '48191000', NULL, '48', 12.0000, NULL, 2), "
        "(5, 105, 1, 2, 'NAO CONTA', NULL, 'LT', NULL, NULL, NULL, NULL, NULL, 1), "
        "(6, 106, 1, 2, 'NAO CONTA', NULL, 'PC', NULL, NULL, NULL, NULL, NULL, 1)",
        "INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN) VALUES (1, '00'), (2, '01')",
        "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, IDuTRIB) VALUES (1, 'CAF-500', 1), (2, 'ACU-1K', 2), "
        "(3, 'EMB-CX', 1)",
        "INSERT INTO fiscalztr_unidade_tributaria (IduTrib, uTRIB, NOME_uTRIBUTARIA) VALUES "
        "(1, 'UN', 'UNIDADE'), (2, 'KG', 'QUILOGRAMA')",
        "INSERT INTO sis_rs_participante (cPart, COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE, COD_MUN, SUFRAMA, "
        "`END`, "
        "NUM, COMPL, BAIRRO) VALUES "
        "('C1', 'C1', 'MERCADO BOA ESPERANÇA | FILIAL', '1058', '22333444000181', NULL, '111222330446', "
        "'3550308', NULL, 'AV. PAULISTA', '1000', NULL, 'BELA VISTA'), "
        "('F2', 'F2', 'DISTRIBUIDORA ALVORADA LTDA', '1058', '33444555000181', NULL, '0012345670053', "
        "'3106200', NULL, 'RUA DA BAHIA', '50', 'SALA 2', 'CENTRO'), "
        "('Z5', 'Z-5', 'CONSUMIDOR DE CODIGO TROCADO', '1058', NULL, '12345678909', NULL, '3550308', NULL, "
        "'RUA UM', '1', NULL, 'CENTRO')",
        "INSERT INTO sis_rs_participante_alterado (cPart, DT_ALT, NR_CAMPO, CONT_ANT) VALUES "
        "('C1', '2026-10-05', '03', 'MERCADO BOA ESPERANCA'), ('C1', '2026-09-01', '10', 'RUA VELHA'), "
        "('F2', '2026-11-10', '03', 'ALVORADA DISTRIBUIDORA'), (NULL, '2026-11-11', '03', 'SEM "
        "PARTICIPANTE')",
        "INSERT INTO sis_rs_empresa_fiscal_st (cRS, UF_ST, IE_ST) VALUES (1, 'RJ', '12.345.674'), "
        "(1, 'MG', '001.234.567.0053'), (2, 'PR', '99999999')",
        "INSERT INTO sis_produto_altcodigo (CODPROD, COD_ANT_ITEM, DESCR_ANT_ITEM, DT_INI, DT_FIN) VALUES "
        "(1, 'CAF-OLD2', 'CAFE ANTIGO 2', '2025-01-01', '2025-12-31'), "
        "(1, 'CAF-OLD1', 'CAFE ANTIGO 1', '2024-01-01', '2024-12-31'), "
        "(2, 'ACU-OLD', 'ACUCAR ANTIGO', NULL, '2024-12-31')",
        "INSERT INTO sis_produto_estoque_csmoespecifico (CODPROD, QTD_COMP, pPERDA) VALUES (3, 1.5, 2), (1, "
        "9, 9)",
        "INSERT INTO sis_produto_codcombustivel (COD_ITEM, COD_COMB) VALUES ('CAF-500', '910101001')",
        "INSERT INTO fiscalztr_natoperacao (NATUREZA_OPERACAO, CNOP) VALUES ('VENDA DE MERCADORIA', 5102), "
        "('COMPRA PARA COMERCIALIZAÇÃO', 1102)",
        "INSERT INTO fiscal_arqlf_dadosad (NR_FISCAL, cDAF, infAdCpl) VALUES "
        "(101, 'INF01', 'PEDIDO 77'), (101, 'INF02', 'ENTREGA NA DOCA 3\r\nHORARIO COMERCIAL'), "
        "(102, 'inf01', 'PEDIDO 78')",
        "INSERT INTO fiscal_rf_dadosad_fisco (cDAF, DADOS_ADFISCO) VALUES ('INF01', 'INFORMACAO DE INTERESSE "
        "DO FISCO')",
        "INSERT INTO contab_plano_contas (DT_ALT, COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA, SIT_REG) "
        "VALUES "
        "('2026-01-01', '01', 'A', 4, '1.1.02.001', 'ESTOQUE DE MERCADORIAS', 'E'), "
        "('2026-01-01', '01', 'S', 1, '1', 'ATIVO', 'E'), ('2025-01-01', '04', 'A', 4, '9.9', 'ENCERRADA', "
        "'Z')",
        "INSERT INTO contab_plano_contas_cc (DT_ALT, COD_CCUS, CCUS) VALUES ('2026-01-01', 'CC01', "
        "'COMERCIAL')",
    };
    for (const char* s : statements) db.exec(kVel, QString::fromUtf8(s));
}

// The fixture with its documents as NF-e (model 55), the model whose items, and so whose natures
// (0400), the file lists.
inline void loadBlock0FixtureOfNfe() {
    loadBlock0Fixture();
    vel::test::testDb().exec(kVel, QStringLiteral("UPDATE FISCAL_ARQLF SET IDmDF = 55"));
}

inline GenerationInput block0Input() {
    GenerationInput in;
    in.nAEF = kPeriod;
    in.DT_INI = QDate(2026, 11, 1);
    in.DT_FIN = QDate(2026, 11, 30);
    in.LBLVERSAO = QStringLiteral("2.0.16");
    in.LBLFINALIDADE = QStringLiteral("0");
    in.LBLPERFIL = QStringLiteral("A");
    in.LBLATIVIDADE = QStringLiteral("1");
    in.companyCode = 1;
    in.accountantCode = 5;
    EntityLabels& e = in.entity;
    e.LBLRAZAOSOCIAL = QStringLiteral("COMERCIAL VELDRA DEMONSTRAÇÃO LTDA");
    e.LBLCNPJ = QStringLiteral("11.222.333/0001-81");
    e.LBLUF = QStringLiteral("SP");
    e.LBLIE = QStringLiteral("110.042.490.114");
    e.LBLCMUN = QStringLiteral("3550308");
    e.LBLINSCRMUNICIPAL = QStringLiteral("1234567");
    e.LBLFANTASIA = QStringLiteral("VELDRA DEMO");
    e.LBLCEP = QStringLiteral("01001-000");
    e.LBLENDERECO = QStringLiteral("RUA DAS PALMEIRAS");
    e.LBLNUMERO = QStringLiteral("100");
    e.LBLBAIRRO = QStringLiteral("CENTRO");
    e.LBLFONE = QStringLiteral("1130000000");
    e.LBLEMAIL = QStringLiteral("fiscal@veldra-demo.example");
    AccountantLabels& a = in.accountant;
    a.LBLCONTABILISTA = QStringLiteral("JOÃO CONTADOR");
    a.LBLCPF_CONTADOR = QStringLiteral("123.456.789-09");
    a.LBLCRC = QStringLiteral("1SP123456");
    a.LBLCNPJ_CONTABILIDADE = QStringLiteral("55.666.777/0001-81");
    a.LBLCEP_CONTADOR = QStringLiteral("01310-100");
    a.LBLENDERECO_CONTADOR = QStringLiteral("AV. PAULISTA");
    a.LBLNRCONTADOR = QStringLiteral("2000");
    a.LBLBAIRRO_CONTADOR = QStringLiteral("BELA VISTA");
    a.LBLcMun_Contador = QStringLiteral("3550308");
    a.LBLFONECONTADOR = QStringLiteral("1131111111");
    a.LBLEMAILCONTADOR = QStringLiteral("contador@example.com");
    return in;
}

}  // namespace vel::sped::test
