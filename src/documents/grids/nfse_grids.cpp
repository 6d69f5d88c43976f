#include "documents/grids/nfse_grids.h"

#include "documents/grids/table_parts.h"

namespace vel::documents::grids {

using parts::C;
using parts::L;

const GridTable& billingGrid() {
    static const GridTable g{
        "GRIDFATURAMENTO",
        {
            {"ITEM", 1000, C, nullptr},
            {"NR FAT", 1000, C, "NR_FAT"},
            {"DT FAT", 1500, C, "DT_FAT", Cell::Date},
            {"RAZÃO SOCIAL", 5000, L, "RAZAO_SOCIAL"},
            {"NR NFE", 1200, C, "NR_NFE", Cell::Joined},
            {"DT NFE", 1250, C, "DT_NFE", Cell::Date},
            {"CCSP", 700, C, "CCSP"},
            {"ORDEM COMPRA", 1800, C, "OCC"},
            {"DT ENTRADA", 1250, C, "DT_ENTRADA", Cell::Date},
            {"Valor Serviço", 1500, L, "vTotServ", Cell::M2},
            {"Valor Venda", 1500, L, "vTotVda", Cell::M2},
            {"Valor Fat", 1500, L, "vTotFat", Cell::M2},
            {"Valor Frete", 1500, L, "vTotFrete", Cell::M2},
            {"Valor Seguro", 1500, L, "vTotSeguro", Cell::M2},
            {"Valor Outros", 1500, L, "vTotOUTROS", Cell::M2},
            {"Valor Desc", 1500, L, "vTotDesc", Cell::M2},
            {"Valor Receita", 1500, L, "vTotReceita", Cell::M2},
            {"RMX", 1200, C, "RMX"},
            {"NR FISCAL", 1200, C, "NR_FISCAL"},
            {"NR NFS", 1200, C, "NR_DF", Cell::Joined},
            {"DT NFS", 1250, C, "DT_DF", Cell::Date},
            {"TIPO CTRLS", 2000, C, "TIPO_CTRLS"},
            {"NR_CTRLS", 1200, C, "NR_CTRLS"},
            {"NR_ERM", 1000, C, "NR_ERM"},
            {"DT_ERM", 1250, C, "DT_FIN", Cell::Date},
            {"QTDE", 1200, C, "QTD_ITEM", Cell::N},
            {"STATUS DO PROCESSO", 10000, L, "STATUS"},
        },
        "SELECT B.NR_FAT, B.NR_FISCAL, B.DT_EM AS DT_FAT, B.QTD_ITEM, B.vTotServ, B.vTotVda, B.vTotFat, "
        "B.vTotReceita, B.vTotFrete, B.vTotDesc, B.vTotSeguro, B.vTotOUTROS, B.NR_NFE, B.DT_NFE, B.CCSP, "
        "F.DT_EM AS DT_ENTRADA, F1.RMX, F3.NR_DF, F3.DT_EM AS DT_DF, R.RAZAO_SOCIAL, M.OCC, D1.NR_CTRLS, "
        "D3.TIPO_CTRLS, D4.NR_ERM, D4.DT_FIN, Z.STATUS "
        "FROM fatlog_faturamento_relfat A "
        "LEFT JOIN fatlog_fatfiscal B ON B.NR_FAT = A.NR_FAT "
        "LEFT JOIN fiscal_arqlf F ON F.NR_FISCAL = B.NR_FISCAL "
        "LEFT JOIN fiscal_arqlf_arqsaida F1 ON F1.NR_FISCAL = B.NR_FISCAL "
        "LEFT JOIN fiscal_arqlf_nfe_proprio F3 ON F3.NR_FISCAL = B.NR_FISCAL "
        "LEFT JOIN sis_rs_cliente R ON R.CRS = F.CRS "
        "LEFT JOIN FIN_OCC M ON M.NR_OCC = B.NR_OCC "
        "LEFT JOIN derec_ctrls_arqpedido D1 ON D1.NR_FISCAL = B.NR_FISCAL "
        "LEFT JOIN derec_ctrls D2 ON D2.NR_CTRLS = D1.NR_CTRLS "
        "LEFT JOIN derec_ctrls_idtipo D3 ON D3.IDtCTRLS = D2.IDtCTRLS "
        "LEFT JOIN derec_ctrls_protocolo D4 ON D4.NR_ERM = D2.NR_ERM "
        "LEFT JOIN ztr_status Z ON Z.SPS = B.SPS "
        "WHERE A.SIT_REG = 'E' AND A.nFat = ? ORDER BY A.IDrelfat, D1.IDctrlsped, F1.RMX",
        parts::NO_RECORD_FOUND,
        true};
    return g;
}

GridRows loadBillingGrid(db::Connection& c, qint64 nFat) {
    return loadGrid(c, billingGrid(), nFat);
}

const GridTable& billedItemGrid() {
    // The billing relation of the outgoing NF-e, the same columns from the same joins, over every
    // fiscal billing that the NFS-e's billing groups: its detail holds all that it bills, each item
    // under its own "NR_FAT". Only the NFS-e says so when the billing has no row.
    static const GridTable g{
        "GRIDRELDADOS",
        billingRelationGrid().columns,
        VEL_BILLED_ITEMS_SELECT
        "WHERE A.SIT_REG = 'E' AND C.NR_FAT IN (SELECT N.NR_FAT FROM "
        "fatlog_faturamento_relfat N WHERE N.SIT_REG = 'E' AND N.nFat = ?) " VEL_BILLED_ITEMS_ORDER,
        parts::NO_RECORD_FOUND,
        false,
        false,
        1,
        nullptr,
        parts::billedItemLookUps()};
    return g;
}

GridRows loadBilledItemGrid(db::Connection& c, qint64 nFat) {
    return loadGrid(c, billedItemGrid(), nFat);
}

const GridTable& receivableInstalmentGrid() {
    // Only the joins that show a column: the type, currency and status rows the instalment names
    // add nothing to the grid.
    static const GridTable g{
        "GRIDFATURA",
        parts::join({{{"nPar", 900, C, nullptr, Cell::Pad3},
                      {"PARCELA", 1200, C, "NR_PAR"},
                      {"DUPLICATA", 1200, C, "DUPLICATA"}},
                     parts::instalmentColumns()}),
        "SELECT A.NR_FATURA, A.NR_PAR, A.DUPLICATA, A.DT_VCTO, A.vFATURA, RF.OPERACAO_FINANCEIRA, RF.tPag, "
        "RF1.indPag, E.tpIntegra, E.CNPJ, E.tBand, D.cAut "
        "FROM fin_receita_fatura A "
        "LEFT JOIN fin_opfi_receita_crpc D ON D.NR_FATURA = A.NR_FATURA "
        "LEFT JOIN fin_opfi_receita_crpc_cadastro_cartao E ON E.NR_RCCD = D.NR_RCCD "
        "LEFT JOIN finztr_opfi RF ON RF.OPFI = A.Opfi "
        "LEFT JOIN finztr_opfi_FORMA RF1 ON RF1.fOPFI = A.fOpfi "
        "WHERE A.SIT_REG = 'E' AND A.NR_RECEITA = ? ORDER BY A.NR_FATURA, D.IDcrpc",
        nullptr, true};
    return g;
}

GridRows loadReceivableInstalmentGrid(db::Connection& c, qint64 NR_RECEITA) {
    return loadGrid(c, receivableInstalmentGrid(), NR_RECEITA);
}

const GridTable& expensePaymentGrid() {
    // The payment grid's layout, read from the expense's instalments. As the receivable's, only
    // the joins that show a column: an instalment's card payments would repeat it and show nothing.
    static const GridTable g{"GRIDINFOPag", paymentGrid().columns,
                             "SELECT RF.tPag, A.vPAG, RF1.indPag, A.vTroco FROM fin_despesa_duplicata A "
                             "LEFT JOIN FINZTR_OPFI RF ON RF.OPFI = A.OPFI "
                             "LEFT JOIN FINZTR_OPFI_FORMA RF1 ON RF1.fOPFI = A.fOPFI "
                             "WHERE A.SIT_REG = 'E' AND A.NR_DESPESA = ? ORDER BY A.NR_DUPLICATA"};
    return g;
}

GridRows loadExpensePaymentGrid(db::Connection& c, qint64 NR_DESPESA) {
    return loadGrid(c, expensePaymentGrid(), NR_DESPESA);
}

}  // namespace vel::documents::grids
