#pragma once

#include <initializer_list>
#include <vector>

#include "documents/grids/document_grids.h"

// What the grid tables are written with: short names for the two common alignments and the column
// runs that more than one grid shows. Only the files that define grid tables include it.
namespace vel::documents::grids::parts {

inline constexpr Qt::Alignment L = kLeft;
inline constexpr Qt::Alignment C = kCentre;

// The texts shown when a grid's statement finds no row.
inline constexpr const char* NO_ITEMS_TO_RELEASE = "NÃO HA ITENS DISPONIVEIS PARA LIBERAR MATERIAL";
inline constexpr const char* NO_RECORD_FOUND = "NÃO FOI LOCALIZADO NENHUM REGISTRO COM OS DADOS INFORMADOS !";

// A product's customer part number as one cell: its first by key. Joined, the part numbers would
// repeat the line that names the product once per number, and every count, total and printout
// built on the rows with it.
#define VEL_FIRST_PN_CLIENTE(product)                                                    \
    "(SELECT PN1.PN_CLIENTE FROM sis_produto_pncliente PN1 WHERE PN1.CODPROD = " product \
    " ORDER BY PN1.cPNCLIENTE LIMIT 1)"

// The billed items of the billing relation: each billing item of a fiscal billing (`C`) with its
// labour lines, the return lines of their service orders and the outgoing document of each, joined
// so that no billing item is lost for want of a partner; the caller adds its condition on `C` and
// `A` (the billing item) between the two parts. The product, its first customer part number and
// sector, the customer, the purchase order, the control's type and the status are the grid's
// look-ups (billedItemLookUps), by the keys the statement gives.
#define VEL_BILLED_ITEMS_SELECT                                                                             \
    "SELECT C.IDFat, AF.NR_OS, AF.CODPROD, A.vRECEITA, AF.SERIE_PECA, AF.CTRL_INTERNO, AF.RMR, AF.NR_NFE, " \
    "AF.DT_NFE, AF.cRS, AF.CCSP, AFO.DT_EM AS DT_ENTRADA, AF.SIT_ITEM, AF.NR_OCC, C.NR_FAT, A.DT_EM, "      \
    "F1.RMX, "                                                                                              \
    "AF.NR_FISCAL, F3.NR_DF, F3.DT_EM AS DT_DF, B5.IDtCTRLS, B4.NR_CTRLS, B7.NR_ERM, B7.DT_FIN, AF.DM, "    \
    "A.SPS "                                                                                                \
    "FROM fatlog_fatfiscal_relfat C LEFT JOIN fatlog_arqrelfat A ON A.IDFat = C.IDFat "                     \
    "LEFT JOIN fatlog_arqrelfat_serv A1 ON A1.IDFat = A.IDFat "                                             \
    "LEFT JOIN fiscal_lfrelretorno AF ON AF.NR_OS = A1.NR_OS LEFT JOIN OS AFO ON AFO.NR_OS = A1.NR_OS "     \
    "LEFT JOIN derec_ctrls_arqpedido B4 ON B4.NR_FISCAL = AF.NR_FISCAL "                                    \
    "LEFT JOIN derec_ctrls B5 ON B5.NR_CTRLS = B4.NR_CTRLS "                                                \
    "LEFT JOIN derec_ctrls_protocolo B7 ON B7.NR_ERM = B5.NR_ERM "                                          \
    "LEFT JOIN fiscal_arqlf_arqsaida F1 ON F1.NR_FISCAL = AF.NR_FISCAL "                                    \
    "LEFT JOIN fiscal_arqlf_nfe_proprio F3 ON F3.NR_FISCAL = AF.NR_FISCAL "
#define VEL_BILLED_ITEMS_ORDER "ORDER BY C.IDfatrel, A1.IDserv, AF.IDretorno, B4.IDctrlsped, F1.RMX"

// The look-ups of the billed items: a billing item repeats for each sector row of its product's
// sector, as the join did; the part number is the product's first by key.
inline std::vector<LookUp> billedItemLookUps() {
    return {{"CODPROD",
             "SELECT P.CODPROD, P.CODIGO, P.NOME_PRODUTO, P.cSetor FROM sis_produto P "
             "WHERE P.CODPROD IN (?)",
             true},
            {"CODPROD",
             "SELECT PN1.CODPROD, PN1.PN_CLIENTE FROM sis_produto_pncliente PN1 WHERE PN1.CODPROD IN (?) "
             "ORDER BY PN1.cPNCLIENTE",
             true, true},
            {"cSetor", "SELECT S.cSetor, S.NOME_SETOR FROM sis_rs_empresa_diretoria_depto_setor S"},
            {"cRS", "SELECT R.cRS, R.RAZAO_SOCIAL FROM sis_rs_cliente R WHERE R.cRS IN (?)", true},
            {"NR_OCC", "SELECT M.NR_OCC, M.OCC FROM FIN_OCC M WHERE M.NR_OCC IN (?)", true},
            {"IDtCTRLS", "SELECT B6.IDtCTRLS, B6.TIPO_CTRLS FROM derec_ctrls_idtipo B6"},
            {"SPS", "SELECT Z.SPS, Z.STATUS FROM ztr_status Z"}};
}

// The columns of several runs, one after the other.
inline std::vector<DataColumn> join(std::initializer_list<std::vector<DataColumn>> runs) {
    std::vector<DataColumn> out;
    for (const std::vector<DataColumn>& run : runs) out.insert(out.end(), run.begin(), run.end());
    return out;
}

// The nineteen item-line columns from "QTDE" to "Origem" (quantities and units, NCM, amounts, the
// additional text, product code, classification and origin), by the item line's own field names.
const std::vector<DataColumn>& itemLineColumns();

// The ten instalment columns from "VENCIMENTO" to "cAut" (due date, amount, collection, card
// payment), by the receivable instalment's and its card payment's field names. The amount shows
// grouped as the other amounts do, "0,00" when Null, never in the statement's point form.
const std::vector<DataColumn>& instalmentColumns();

}  // namespace vel::documents::grids::parts
