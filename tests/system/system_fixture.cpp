#include "system/system_fixture.h"

#include <QApplication>
#include <QWidget>

#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "support/screen_interaction.h"
#include "system/system_screens.h"

namespace vel::test {

namespace {

const QStringList kVeldrano = {
    QStringLiteral("SIS_PRODUTO"),
    QStringLiteral("SIS_PRODUTO_ESTOQUE"),
    QStringLiteral("SIS_PRODUTO_ESTOQUE_QTDE"),
    QStringLiteral("sis_produto_estoque_cad_categoria"),
    QStringLiteral("SIS_PRODUTO_ESTOQUE_CAD_TITULO"),
    QStringLiteral("SIS_PRODUTO_ESTOQUE_CAD_GRUPO"),
    QStringLiteral("SIS_PRODUTO_FABR"),
    QStringLiteral("SIS_PRODUTO_FABR_MARCA"),
    QStringLiteral("SIS_PRODUTO_FABR_MARCA_MODE"),
    QStringLiteral("sis_produto_servico_modelo"),
    QStringLiteral("SIS_PRODUTO_ESTOQUE_TABELA"),
    QStringLiteral("SIS_PRODUTO_ESTOQUE_OFERTA"),
    QStringLiteral("SIS_PRODUTO_ESTOQUEZTR_PRODUCAO"),
    QStringLiteral("SIS_PRODUTO_ESTOQUEZTR_SPE"),
    QStringLiteral("SIS_PRODUTO_PARTN"),
    QStringLiteral("SIS_PRODUTO_PNCLIENTE"),
    QStringLiteral("sis_produto_pnfornecedor"),
    QStringLiteral("estoqueztr_tipo"),
    QStringLiteral("ESTOQUEZTR_CONSULTA"),
    QStringLiteral("fiscalztr_unidade_comercial"),
    QStringLiteral("fiscalztr_unidade_tributaria"),
    QStringLiteral("sis_rs_cliente"),
    QStringLiteral("SIS_RS_FORNECEDOR"),
    QStringLiteral("SIS_RS_EMPRESA"),
};

}  // namespace

void SystemTest::SetUp() {
    TestDatabases& t = testDb();
    state() = SharedState{};
    interaction().reset();
    registerSystemScreens(screens());
    t.truncate(QStringLiteral("VELDRANO"), kVeldrano);
    const QString d = QStringLiteral("VELDRANO_DOC");
    t.truncate(
        d, {QStringLiteral("veldrano_doc_ast_procedimento"), QStringLiteral("veldrano_doc_pse_processo")});
    t.exec(d, QStringLiteral("INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) VALUES "
                             "(2280, 228, 'CONSULTA DE PRODUTOS'), (1840, 184, 'SELEÇÃO DE FILIAL')"));
    t.exec(d, QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
                             "(304, 'CONSULTAR PRODUTO', 2280)"));
}

void SystemTest::TearDown() {
    closeScreensLeft();
}

void SystemTest::exec(const QString& sql, const db::Params& params) {
    testDb().exec(QStringLiteral("VELDRANO"), sql, params);
}

void SystemTest::pick(QComboBox* box, const QString& text) {
    const int i = box->findText(text, Qt::MatchExactly);
    ASSERT_GE(i, 0) << qPrintable(text);
    box->setCurrentIndex(i);
    emit box->activated(i);
}

QStringList SystemTest::items(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

void SystemTest::loadProducts() {
    for (const char* sql : {
             "INSERT INTO estoqueztr_tipo (TE, NOME_ESTOQUE) VALUES (1, 'ESTOQUE DE VENDA'), (2, 'CONSERTO')",
             "INSERT INTO ESTOQUEZTR_CONSULTA (NOME_CONSULTA, P_SIS) VALUES ('DIRETO GRID', 'S'), ('CODIGO', "
             "'S'), "
             "('CODPROD', 'S'), ('PARTNUMBER', 'S'), ('PN CLIENTE', 'S'), ('PN FORNECEDOR', 'S'), ('GRUPO', "
             "'S'), "
             "('CATEGORIA', 'S'), ('FABRICANTE', 'S'), ('MARCA', 'S'), ('MODELO', 'S'), ('TITULO', 'S'), "
             "('TABELA', 'S'), ('PROMOÇÃO', 'S'), ('DG-MARCA', 'S'), ('DG-GRUPO', 'S'), ('DG-TITULO', 'S'), "
             "('DG-MODELO', 'S'), ('DG-FABRICANTE', 'S'), ('SERIE', 'S'), ('OUTRO PROGRAMA', 'N')",
             "INSERT INTO SIS_PRODUTO_ESTOQUEZTR_PRODUCAO (CPE, NOME_PRODUCAO) VALUES (1, 'LINHA A'), "
             "(2, 'LINHA B')",
             "INSERT INTO SIS_PRODUTO_ESTOQUE_CAD_GRUPO (cGRP, NOME_GRUPO) VALUES (1, 'FERRAGENS'), "
             "(2, 'ELETRICOS')",
             "INSERT INTO sis_produto_estoque_cad_categoria (cCATEG, CATEGORIA) VALUES (1, 'NACIONAL'), "
             "(2, 'IMPORTADO')",
             "INSERT INTO SIS_PRODUTO_FABR (cFABR, FABRICANTE) VALUES (1, 'FABRICA NORTE'), (2, 'FABRICA "
             "SUL')",
             "INSERT INTO SIS_PRODUTO_FABR_MARCA (cMAR, MARCA) VALUES (1, 'MARCA FORTE'), (2, 'MARCA LEVE'), "
             "(3, 'FORTALEZA')",
             "INSERT INTO SIS_PRODUTO_FABR_MARCA_MODE (cMODE, NOME_MODELO) VALUES (1, 'MODELO X')",
             "INSERT INTO sis_produto_servico_modelo (cMODE, NOME_MODELO) VALUES (1, 'MODELO X')",
             "INSERT INTO SIS_PRODUTO_ESTOQUE_CAD_TITULO (cTIT, NOME_TITULO) VALUES (1, 'LANCAMENTO')",
             "INSERT INTO SIS_PRODUTO_ESTOQUE_TABELA (cTABVDA, TABELA_VENDA) VALUES (1, 'TABELA VAREJO')",
             "INSERT INTO SIS_PRODUTO_ESTOQUEZTR_SPE (SPE, SITUACAO) VALUES (1, 'ATIVO')",
             "INSERT INTO fiscalztr_unidade_comercial (IduCOM, uCOM) VALUES (1, 'UN')",
             "INSERT INTO fiscalztr_unidade_tributaria (IduTRIB, uTRIB) VALUES (2, 'KG')",
             "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, TC, cFABR, cMAR, cMODE, NCM, IduCOM, "
             "IduTrib, "
             "SIT_REG) VALUES "
             "(1, 'PAR-10', 'Parafuso 10% aco_inox', 'E', 1, 1, NULL, '73181500', 1, 2, 'E'), "
             "(2, 'PRG-20', 'Prego 20 mm', 'E', 2, 2, 1, '73170090', 1, 1, 'E'), "
             "(3, 'FIO-01', 'Fio eletrico 25MM', 'E', NULL, 1, NULL, NULL, NULL, NULL, 'E'), "
             "(4, 'SRV-01', 'Parafusamento servico', 'S', NULL, 1, NULL, NULL, NULL, NULL, 'E'), "
             "(5, 'PAR-OLD', 'Parafuso antigo', 'E', NULL, 1, NULL, NULL, NULL, NULL, 'X'), "
             "(6, 'SEM-EST', 'Parafuso sem estoque', 'E', NULL, 1, NULL, NULL, NULL, NULL, 'E'), "
             "(7, 'PAR-EV', 'Parafuso fora', 'E', NULL, 1, NULL, NULL, NULL, NULL, 'E')",
             "INSERT INTO SIS_PRODUTO_ESTOQUE (CODPROD, EV, CPE, CTIT, cGRP, cCATEG, PARTNUMBER, SPE) VALUES "
             "(1, 'S', 1, 1, 1, 1, 'PN-PAR', 1), (2, 'S', 2, NULL, 1, 2, NULL, NULL), "
             "(3, 'S', 1, NULL, 2, NULL, NULL, NULL), (4, 'S', 1, 1, 1, 1, NULL, NULL), "
             "(5, 'S', 1, 1, 1, 1, NULL, NULL), (7, 'N', 1, 1, 1, 1, NULL, NULL)",
             "INSERT INTO SIS_PRODUTO_ESTOQUE_QTDE (CODPROD, QTD_EV, QTD_ATUAL) VALUES (1, 10, 12.5), (2, 0, "
             "0), "
             "(7, 5, 5)",
             "INSERT INTO SIS_PRODUTO_PARTN (cPARTN, PARTN, IDtRS) VALUES (1, 'CLIENTE UM', 1), "
             "(2, 'CLIENTE DOIS', 1), (3, 'FORNECEDOR UM', 4)",
             "INSERT INTO SIS_PRODUTO_PNCLIENTE (cPNCLIENTE, CODPROD, PN_CLIENTE, NOME_PNCLIENTE, cPARTN, "
             "SIT_REG) "
             "VALUES (11, 1, 'ABC-1', 'PARAFUSO DO CLIENTE UM', 1, 'E'), "
             "(12, 1, 'XYZ-9', 'PARAFUSO DO CLIENTE DOIS', 2, 'E'), (13, 1, 'OLD-1', 'ANTIGO', 1, 'F'), "
             "(14, 2, 'ABC-1', 'PREGO DO CLIENTE DOIS', 2, 'E')",
             "INSERT INTO sis_produto_pnfornecedor (CODPROD, PN_FORN) VALUES (3, 'F-777')",
         })
        exec(QString::fromUtf8(sql));
}

}  // namespace vel::test
