/*
 * Holds the column layouts and SQL statements of the document grids and turns query rows into the
 * texts shown in their cells. A GridTable joins the two: its columns name the statement fields
 * they read, a cell kind that sets the format and a text for Null. loadGrid is the common path: it
 * runs the statement with one key, joins the look-ups in memory, resolves field names to indexes
 * and renders row by row through fieldCell and renderCell. A table can also ask for a running
 * number in column 0 or give a rowRule that edits the finished cells. The small load functions
 * pair a table with its key, and some return no rows when that key is absent. The tables are
 * function-local statics, so the references handed out stay valid.
 */
#include "documents/grids/document_grids.h"

#include <QDate>
#include <cstring>
#include <string>

#include "common/checks.h"
#include "common/db/in_memory_join.h"
#include "common/display_cells.h"
#include "documents/grids/table_parts.h"

namespace vel::documents::grids {

using parts::C;
using parts::L;

// A block of item columns that parts::join places between a grid's own first and last columns, as
// in inputsGrid. A statement used with it has to return each of these source names, because
// loadGrid throws for one it cannot find. Unit values use M4, with four decimals, and line amounts
// M2, with two.
const std::vector<DataColumn>& parts::itemLineColumns() {
    static const std::vector<DataColumn> run{{"QTDE", 900, C, "qCom", Cell::N},
                                             {"uCOM", 900, C, "uCOM"},
                                             {"QTDE_TRIB", 1400, C, "qTrib", Cell::N},
                                             {"uTRIB", 900, C, "uTRIB"},
                                             {"NCM", 1800, C, "NCM"},
                                             {"VL.UNITARIO", 1800, C, "vUnCom", Cell::M4},
                                             {"VL.UNITRIB", 1800, C, "vUnTrib", Cell::M4},
                                             {"VL.TOTAL", 1800, C, "vProd", Cell::M2},
                                             {"INFO ADICIONAL", 6000, C, "infAdProd"},
                                             {"CODPROD", 1000, C, "CODPROD"},
                                             {"VL.FRETE", 1800, C, "vFRETE", Cell::M2},
                                             {"VL.SEGURO", 1800, C, "vSeguro", Cell::M2},
                                             {"VL.DESC", 1800, C, "vDESC", Cell::M2},
                                             {"VL.OUTROS", 1800, C, "vOUTROS", Cell::M2},
                                             {"EXTIPI", 800, C, "EXTIPI"},
                                             {"CEST", 1000, C, "CEST"},
                                             {"GENERO", 1000, C, "GENERO"},
                                             {"Titem", 700, C, "TITEN"},
                                             {"Origem", 700, C, "orig"}};
    return run;
}

// The middle block of the instalment grid. A Null in vFATURA shows as "0,00", while the other
// columns here have no null text and show an empty cell.
const std::vector<DataColumn>& parts::instalmentColumns() {
    static const std::vector<DataColumn> run{
        {"VENCIMENTO", 1200, C, "DT_VCTO", Cell::IsoDate},
        {"VL.FATURA", 1500, C, "vFATURA", Cell::M2, nullptr, "0,00"},
        {"COBRANÇA", 2000, C, "OPERACAO_FINANCEIRA"},
        {"NR FATURA", 1500, C, "NR_FATURA"},
        {"indPag", 1500, C, "indPag"},
        {"tPag", 2000, C, "tPag"},
        {"tpIntegra", 2000, C, "tpIntegra"},
        {"CNPJ", 2000, C, "CNPJ"},
        {"tBand", 2000, C, "tBand"},
        {"cAut", 2000, C, "cAut"},
    };
    return run;
}

// The order of this list is the order on screen; the order of the SELECT is free, since loadGrid
// finds fields by name. Sorting by IDpRnf after ITEM keeps lines with the same item number in a
// fixed order.
const GridTable& productGrid() {
    // Only the item line's own table and the product it names: a join that shows no column (the
    // customer part numbers, the ICMS situation) would repeat the line once per matching row. Every
    // line is listed and counted, whatever its state.
    static const GridTable g{
        "GRIDPEDIDO",
        {
            {"ITEM", 600, kKeep, "ITEM"},
            {"ID", 1000, C, "IDpRnf"},
            {"CODIGO", 900, L, "CODIGO"},
            {"NOME DO PRODUTO", 3500, L, "NOME_PRODUTO"},
            {"PN CLIENTE", 1400, L, "PN_CLIENTE"},
            {"QTDE", 900, C, "qCom", Cell::N},
            {"UN", 900, C, "uCOM"},
            {"QTDE_TRIB", 1400, C, "qTrib", Cell::N},
            {"uTRIB", 900, C, "uTRIB"},
            {"NCM", 1800, C, "NCM"},
            {"VL.UNITARIO", 1800, C, "vUnCom", Cell::M4},
            {"VL.TOTAL", 1800, C, "vProd", Cell::M2},
            {"VL.FRETE", 1800, C, "vFRETE", Cell::M2},
            {"VL.SEGURO", 1800, C, "vSeguro", Cell::M2},
            {"VL.DESC", 1800, C, "vDESC", Cell::M2},
            {"VL.OUTROS", 1800, C, "vOUTROS", Cell::M2},
            {"VL.IPI", 1800, C, "vIPI", Cell::M2},
            {"VL.IST", 1800, C, "vIST", Cell::M2},
            {"VL.NF", 1800, C, "vNF", Cell::M2},
            {"VL.UNITRIB", 1800, C, "vUnTrib", Cell::M4},
            {"INFO ADICIONAL", 6000, C, "infAdProd"},
            {"CODPROD", 1000, C, "CODPROD"},
            {"EXTIPI", 800, C, "EXTIPI"},
            {"CEST", 1000, C, "CEST"},
            {"GENERO", 1000, C, "GENERO"},
            {"Titem", 700, C, "TITEN"},
            {"Origem", 700, C, "orig"},
            {"indTot", 700, C, "INDTOT"},
            {"XPED", 1200, C, "XPED"},
            {"nItenPed", 900, C, "NitemPed"},
            {"cEan", 1200, C, "cEAN"},
            {"indEscala", 900, C, "indEscala"},
            {"CNPJFab", 1200, C, "CNPJFab"},
            {"cBenef", 1200, C, "cBenef"},
            {"Rastro", 800, C, "Rastro"},
            {"CFOP", 800, C, "CFOP"},
            {"NVE", 1200, C, "NVE"},
        },
        "SELECT A.ITEM, A.IDpRnf, P.CODIGO, P.NOME_PRODUTO, A.PN_CLIENTE, A.qCom, A.uCOM, A.qTrib, "
        "A.uTRIB, A.NCM, A.vUnCom, A.vProd, A.vFRETE, A.vSeguro, A.vDESC, A.vOUTROS, A.vIPI, A.vIST, "
        "A.vNF, A.vUnTrib, A.infAdProd, A.CODPROD, A.EXTIPI, A.CEST, A.GENERO, P2.TITEN, A.orig, "
        "A.INDTOT, A.XPED, A.NitemPed, A.cEAN, A.indEscala, A.CNPJFab, A.cBenef, A.Rastro, A.CFOP, "
        "A.NVE FROM FISCAL_ARQLF_RELNOTA A LEFT JOIN SIS_PRODUTO P ON P.CODPROD = A.CODPROD "
        "LEFT JOIN fiscalztr_sped_tipoitem P2 ON P2.IdTITEN = P.IdTITEN "
        "WHERE A.NR_FISCAL = ? ORDER BY A.ITEM, A.IDpRnf"};
    return g;
}

// The statement gives its fields the aliases c0 to c138, and the columns use these as sources, so
// that one field can be shown twice: A.vIPI is c16 with four decimals and c91 with two. A new
// column needs its alias in both places. A missing alias throws in loadGrid, but two swapped ones
// go unnoticed and show values under the wrong heading. The lines of an item with several import
// rows differ only in c134 to c137 and follow IDimport.
const GridTable& itemGrid() {
    // The item's import rows show columns, so an item with several keeps a row per import row; the
    // customer part numbers show none and are left out, so an item is never repeated by them.
    static const GridTable g{
        "GRIDRELNOTA",
        {
            {"ITEM", 600, kKeep, "c0", Cell::T},
            {"ID", 1000, C, "c1", Cell::T},
            {"cProd", 3500, L, "c2", Cell::T},
            {"NOME DO PRODUTO", 3500, L, "c3", Cell::T},
            {"PN CLIENTE", 1400, L, "c4", Cell::T},
            {"QTDE", 900, C, "c5", Cell::N},
            {"UN", 900, C, "c6", Cell::T},
            {"QTDE_TRIB", 1400, C, "c7", Cell::N},
            {"uTRIB", 900, C, "c8", Cell::T},
            {"NCM", 1800, C, "c9", Cell::T},
            {"VL.UNITARIO", 1800, C, "c10", Cell::A4},
            {"VL.TOTAL", 1800, C, "c11", Cell::A2},
            {"VL.FRETE", 1800, C, "c12", Cell::A2},
            {"VL.SEGURO", 1800, C, "c13", Cell::A2},
            {"VL.DESC", 1800, C, "c14", Cell::A2},
            {"VL.OUTROS", 1800, C, "c15", Cell::A2},
            {"VL.IPI", 1800, C, "c16", Cell::A4},
            {"VL.IST", 1800, C, "c17", Cell::A4},
            {"VL.NF", 1800, C, "c18", Cell::A4},
            {"VL.UNITRIB", 1800, C, "c19", Cell::A4},
            {"INFO ADICIONAL", 6000, C, "c20", Cell::T},
            {"CODPROD", 1000, C, "c21", Cell::T},
            {"EXTIPI", 800, C, "c22", Cell::T},
            {"CEST", 1000, C, "c23", Cell::T},
            {"GENERO", 1000, C, "c24", Cell::T},
            {"Titem", 700, C, "c25", Cell::T},
            {"Origem", 700, C, "c26", Cell::T},
            {"indTot", 700, C, "c27", Cell::T},
            {"XPED", 1200, C, "c28", Cell::T},
            {"nItenPed", 900, C, "c29", Cell::T},
            {"cEan", 1200, C, "c30", Cell::T, nullptr, "SEM GTIN"},
            {"indEscala", 900, C, "c31", Cell::T},
            {"CNPJFab", 1200, C, "c32", Cell::T},
            {"cBenef", 1200, C, "c33", Cell::T},
            {"Rastro", 800, C, "c34", Cell::T},
            {"CFOP", 800, C, "c35", Cell::T},
            {"NVE", 1200, C, "c36", Cell::T},
            {"OP_ICMS", 800, C, "c37", Cell::T},
            {"CST_ICMS", 1000, C, "c38", Cell::T},
            {"IDcstICMS", 1200, C, "c39", Cell::T},
            {"modBC_ICMS", 1200, C, "c40", Cell::T},
            {"pRedBC_ICMS", 1200, C, "c41", Cell::A2},
            {"vBC_ICMS", 1800, C, "c42", Cell::A2},
            {"pICMS", 800, C, "c43", Cell::A2},
            {"vICMS", 1800, C, "c44", Cell::A2},
            {"vBC_FCP", 1800, C, "c45", Cell::A2},
            {"pFCP", 800, C, "c46", Cell::A2},
            {"vFCP", 1800, C, "c47", Cell::A2},
            {"OP_IST", 800, C, "c48", Cell::T},
            {"pMVAST", 800, C, "c49", Cell::A2},
            {"modBC_IST", 1800, C, "c50", Cell::T},
            {"pRedBC_IST", 1800, C, "c51", Cell::A2},
            {"vBC_IST", 1800, C, "c52", Cell::A2},
            {"pIST", 800, C, "c53", Cell::A2},
            {"vIST", 1800, C, "c54", Cell::A2},
            {"UF_ST", 800, C, "c55", Cell::T},
            {"vBC_FCPST", 1800, C, "c56", Cell::A2},
            {"pFCPST", 800, C, "c57", Cell::A2},
            {"vFCPST", 1800, C, "c58", Cell::A2},
            {"vBC_ISTRet", 1800, C, "c59", Cell::A2},
            {"vISTRet", 1800, C, "c60", Cell::A2},
            {"vBC_FCPSTRet", 1800, C, "c61", Cell::A2},
            {"pFCPSTRet", 1800, C, "c62", Cell::A2},
            {"vFCPSTRet", 1800, C, "c63", Cell::A2},
            {"pRedBCICMSEfet", 1800, C, "c64", Cell::A2},
            {"vBCICMSEfet", 1800, C, "c65", Cell::A2},
            {"pICMSEfet", 1800, C, "c66", Cell::A2},
            {"vICMSEfet", 1800, C, "c67", Cell::A2},
            {"motDesonICMS", 1800, C, "c68", Cell::T},
            {"vDesonICMS", 1800, C, "c69", Cell::A2},
            {"vICMSDif", 1800, C, "c70", Cell::A2},
            {"pICMSDif", 800, C, "c71", Cell::A2},
            {"vICMSOp", 1800, C, "c72", Cell::A2},
            {"pBCOp", 800, C, "c73", Cell::A2},
            {"vBC_UFDest", 1800, C, "c74", Cell::A2},
            {"pICMSUFDest", 1800, C, "c75", Cell::A2},
            {"vICMSUFDest", 1800, C, "c76", Cell::A2},
            {"vBC_FCPUFDest", 1800, C, "c77", Cell::A2},
            {"pFCPUFDest", 1800, C, "c78", Cell::A2},
            {"vFCPUFDest", 1800, C, "c79", Cell::A2},
            {"pICMSinter", 1000, C, "c80", Cell::A2},
            {"pICMSinterPart", 1200, C, "c81", Cell::A2},
            {"vICMSUFRem ", 1800, C, "c82", Cell::A2},
            {"pCredSN ", 800, C, "c83", Cell::A2},
            {"vCredicmsSN", 1800, C, "c84", Cell::A2},
            {"pST", 800, C, "c85", Cell::A2},
            {"OP_IPI ", 800, C, "c86", Cell::T},
            {"CST_IPI ", 800, C, "c87", Cell::T},
            {"IDcstIPI", 800, C, "c88", Cell::T},
            {"vBC_IPI", 1800, C, "c89", Cell::A2},
            {"pBC_IPI", 800, C, "c90", Cell::A2},
            {"vIPI", 1800, C, "c91", Cell::A2},
            {"clEnq", 1800, C, "c92", Cell::T},
            {"CNPJprod ", 1800, C, "c93", Cell::T},
            {"cSELO", 800, C, "c94", Cell::T},
            {"qSELO", 800, C, "c95", Cell::T},
            {"cEnq", 1800, C, "c96", Cell::T},
            {"vUnid ", 1800, C, "c97", Cell::A2},
            {"qUnid ", 800, C, "c98", Cell::A2},
            {"vIPIdev", 1800, C, "c99", Cell::A2},
            {"pIPIdev", 1800, C, "c100", Cell::A2},
            {"CALC_IPI ", 1800, C, "c101", Cell::T},
            {"Tipo_IPI ", 1800, C, "c102", Cell::T},
            {"OP_PIS", 800, C, "c103", Cell::T},
            {"CST_PIS", 800, C, "c104", Cell::T},
            {"IDcstPIS", 800, C, "c105", Cell::T},
            {"vBC_PIS", 1800, C, "c106", Cell::A2},
            {"pPIS", 1800, C, "c107", Cell::A2},
            {"vPIS", 1800, C, "c108", Cell::A2},
            {"qBCProd_PIS", 1800, C, "c109", Cell::N},
            {"vAliqProd_Pis", 1800, C, "c110", Cell::A2},
            {"CALC_PIS", 1800, C, "c111", Cell::T},
            {"vBC_PisST", 1800, C, "c112", Cell::A2},
            {"pPisST", 1800, C, "c113", Cell::A2},
            {"vPisST", 1800, C, "c114", Cell::A2},
            {"qBCProd_PisST", 1800, C, "c115", Cell::N},
            {"vAliqProd_PisST", 1800, C, "c116", Cell::A2},
            {"OP_Cofins", 900, C, "c117", Cell::T},
            {"CST_Cofins", 900, C, "c118", Cell::T},
            {"IDcstCofins", 900, C, "c119", Cell::T},
            {"vBC_Cofins", 1800, C, "c120", Cell::A2},
            {"pCofins", 1800, C, "c121", Cell::A2},
            {"vCofins", 1800, C, "c122", Cell::A2},
            {"qBCProd_Cofins", 1900, C, "c123", Cell::N},
            {"vAliqProd_Cofins", 1900, C, "c124", Cell::A2},
            {"CALC_Cofins", 1800, C, "c125", Cell::T},
            {"vBC_CofinsST", 1900, C, "c126", Cell::A2},
            {"pCofinsST", 1800, C, "c127", Cell::A2},
            {"vCofinsST", 1800, C, "c128", Cell::A2},
            {"qBCProd_CofinsST", 1900, C, "c129", Cell::N},
            {"vAliqProd_CofinsST", 1900, C, "c130", Cell::A2},
            {"vAbtTrib", 1800, C, "c131", Cell::A2},
            {"vTrib", 1800, C, "c132", Cell::A2},
            {"OP_CTRL", 2500, C, "c133", Cell::T},
            {"vBC_IImport", 2000, C, "c134", Cell::A2},
            {"vDespAdu", 1800, C, "c135", Cell::A2},
            {"vIimport", 1800, C, "c136", Cell::A2},
            {"vIOF", 1800, C, "c137", Cell::A2},
            {"STATUS VELDRANO", 10000, C, "c138", Cell::T},
        },
        "SELECT A.ITEM AS c0, A.IDpRnf AS c1, A.cProd AS c2, A.xProd AS c3, A.PN_CLIENTE AS c4, A.qCom "
        "AS c5, A.uCOM AS c6, A.qTrib AS c7, A.uTRIB AS c8, A.NCM AS c9, A.vUnCom AS c10, A.vProd AS "
        "c11, A.vFRETE AS c12, A.vSeguro AS c13, A.vDESC AS c14, A.vOUTROS AS c15, A.vIPI AS c16, A.vIST "
        "AS c17, A.vNF AS c18, A.vUnTrib AS c19, A.infAdProd AS c20, A.CODPROD AS c21, A.EXTIPI AS c22, "
        "A.CEST AS c23, A.GENERO AS c24, P2.TITEN AS c25, A.orig AS c26, A.INDTOT AS c27, A.XPED AS c28, "
        "A.NitemPed AS c29, A.cEAN AS c30, A.indEscala AS c31, A.CNPJFab AS c32, A.cBenef AS c33, "
        "A.Rastro AS c34, A.CFOP AS c35, A.NVE AS c36, A.OP_ICMS AS c37, B.CST_ICMS AS c38, A.IDcstICMS "
        "AS c39, A.modBC_ICMS AS c40, A.pRedBC_ICMS AS c41, A.vBC_ICMS AS c42, A.pICMS AS c43, A.vICMS "
        "AS c44, A.vBC_FCP AS c45, A.pFCP AS c46, A.vFCP AS c47, A.OP_IST AS c48, A.pMVAST AS c49, "
        "A.modBC_IST AS c50, A.pRedBC_IST AS c51, A.vBC_IST AS c52, A.pIST AS c53, A.vIST AS c54, "
        "A.UF_ST AS c55, A.vBC_FCPST AS c56, A.pFCPST AS c57, A.vFCPST AS c58, A.vBC_ISTRet AS c59, "
        "A.vISTRet AS c60, A.vBC_FCPSTRet AS c61, A.pFCPSTRet AS c62, A.vFCPSTRet AS c63, "
        "A.pRedBC_IcmsEfet AS c64, A.vBC_ICMSEfet AS c65, A.pICMSEfet AS c66, A.vICMSEfet AS c67, "
        "A.motDesonICMS AS c68, A.vDesonICMS AS c69, A.vICMSDif AS c70, A.pICMSDIF AS c71, A.vICMSOp AS "
        "c72, A.pBCop AS c73, A.vBC_UFDest AS c74, A.pICMSUFDest AS c75, A.vICMSUFDest AS c76, "
        "A.vBC_FCPUFDest AS c77, A.pFCPUFDest AS c78, A.vFCPUFDest AS c79, A.pICMSinter AS c80, "
        "A.pICMSinterPart AS c81, A.vICMSUFRem AS c82, A.pCredSN AS c83, A.vCredIcmsSN AS c84, A.pST AS "
        "c85, A.OP_IPI AS c86, B1.CST_IPI AS c87, A.IDcstIPI AS c88, A.vBC_IPI AS c89, A.pIPI AS c90, "
        "A.vIPI AS c91, A.clEnq AS c92, A.CNPJprod AS c93, A.cSelo AS c94, A.qSelo AS c95, A.cEnq AS "
        "c96, A.vUnid AS c97, A.qUnid AS c98, A.vIPIDev AS c99, A.pIPIDev AS c100, A.CALC_IPI AS c101, "
        "A.Tipo_IPI AS c102, A.OP_PIS AS c103, B2.CST_PIS AS c104, A.IDcstPIS AS c105, A.vBC_PIS AS "
        "c106, A.pPIS AS c107, A.vPIS AS c108, A.qBCProd_PIS AS c109, A.VAliqProd_PIS AS c110, "
        "A.CALC_PIS AS c111, A.vBC_PISST AS c112, A.pPISST AS c113, A.vPISST AS c114, A.qBCProd_PISST AS "
        "c115, A.VAliqProd_PISST AS c116, A.OP_COFINS AS c117, B3.CST_COFINS AS c118, A.IDcstCOFINS AS "
        "c119, A.vBC_COFINS AS c120, A.pCOFINS AS c121, A.vCOFINS AS c122, A.qBCProd_COFINS AS c123, "
        "A.VAliqProd_COFINS AS c124, A.CALC_Cofins AS c125, A.vBC_COFINSST AS c126, A.pCOFINSST AS c127, "
        "A.vCOFINSST AS c128, A.qBCProd_COFINSST AS c129, A.VAliqProd_COFINSST AS c130, A.vAbtTrib AS "
        "c131, A.vTrib AS c132, A.OP_CTRL AS c133, A1.vBC_IImport AS c134, A1.vDespAdu AS c135, "
        "A1.vIimport AS c136, A1.vIOF AS c137, Z.status AS c138 "
        "FROM fiscal_arqlf_relnota A LEFT JOIN fiscal_arqlf_relnota_import A1 ON A1.IDpRNF = A.IDpRnf "
        "LEFT JOIN fiscalztr_cst_icms B ON B.IDcstICMS = A.IDcstICMS "
        "LEFT JOIN fiscalztr_cst_ipi B1 ON B1.IDcstIPI = A.IDcstIPI "
        "LEFT JOIN fiscalztr_cst_pis B2 ON B2.IDcstPIS = A.IDcstPIS "
        "LEFT JOIN fiscalztr_cst_cofins B3 ON B3.IDcstCOFINS = A.IDcstCOFINS "
        "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = A.CODPROD "
        "LEFT JOIN fiscalztr_sped_tipoitem P2 ON P2.IdTITEN = P.IdTITEN "
        "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS "
        "WHERE A.NR_FISCAL = ? ORDER BY A.ITEM, A.IDpRnf, A1.IDimport"};
    return g;
}

namespace {

// The volume tables share ten columns and differ in the first, whose heading and source are passed
// in. With a null source that column stays empty unless the table turns on the row counter, which
// then writes the line number there.
std::vector<DataColumn> volumeColumns(const char* first, const char* firstSource) {
    return {{first, 1000, C, firstSource},
            {"QTD VOL", 900, kKeep, "QTD_VOL"},
            {"MARCA VOL", 2000, kKeep, "MARCA"},
            {"DIMENSAO VOL", 2000, kKeep, "nVOL"},
            {"PESO LIQUIDO", 2000, L, "PESO_LIQUIDO", Cell::N},
            {"PESO BRUTO", 2000, C, "PESO_BRUTO", Cell::N},
            {"VOL TOTAL", 1000, C, "VOL_TOTAL", Cell::Pad3},
            {"VOL NF", 1000, C, "VOL_NF", Cell::Pad3},
            {"NR LACRE", 2000, C, "NR_LACRE"},
            {"COMPROVANTE", 2500, C, "COMPROVANTE"},
            {"ESPECIE VOL", 2500, C, "ESPECIE_VOL"}};
}

// As a macro the text is a string literal, which the compiler joins with the literals next to it
// into a single statement. The trailing space keeps NR_LACRE apart from the FROM that follows, and
// the fields need a table with the alias A.
#define VOLUME_COMMON                                                                                  \
    "A.QTD_VOL, A.MARCA, A.ESPECIE_VOL, A.nVOL, A.PESO_LIQUIDO, A.PESO_BRUTO, A.VOL_TOTAL, A.VOL_NF, " \
    "A.COMPROVANTE, A.NR_LACRE "

}  // namespace

// A packing of 2 selects the volumes of a transport, keyed by IDTransp; another value selects the
// lines of DEREC_RMX_RELDADOS, keyed by RMX. The caller must pass loadGrid the key that fits,
// since both are plain numbers. In the first statement, a volume with live seals 7 and 9 takes its
// quantity, brand and weights from row 7, while the NR_LACRE cell lists the numbers of both.
const GridTable& volumeGrid(qint64 packing) {
    // One row per volume of the transport. Its first live seal row carries the shown values and the
    // live seals' numbers share one cell; a volume without a live seal shows its own values, with
    // no seal, total or receipt.
    static const GridTable transport{
        "GRIDESPECIEVOL",
        volumeColumns("ITEM", nullptr),
        "SELECT B.IDTransp, B.IDvolume, IF(A.IDlacre IS NULL, B.QTD_VOL, A.QTD_VOL) AS QTD_VOL, "
        "IF(A.IDlacre IS NULL, B.Marca, A.MARCA) AS MARCA, "
        "IF(A.IDlacre IS NULL, B.ESPECIE_VOL, A.ESPECIE_VOL) AS ESPECIE_VOL, "
        "IF(A.IDlacre IS NULL, B.nVOL, A.nVOL) AS nVOL, "
        "IF(A.IDlacre IS NULL, B.PESO_LIQUIDO, A.PESO_LIQUIDO) AS PESO_LIQUIDO, "
        "IF(A.IDlacre IS NULL, B.PESO_BRUTO, A.PESO_BRUTO) AS PESO_BRUTO, A.VOL_TOTAL, A.VOL_NF, "
        "A.COMPROVANTE, (SELECT GROUP_CONCAT(L.NR_LACRE ORDER BY L.IDlacre SEPARATOR ', ') FROM "
        "fiscal_arqlf_transp_vol_lacres L WHERE L.IDvolume = B.IDvolume AND L.SIT_REG = 'E') AS NR_LACRE "
        "FROM fiscal_arqlf_transp_vol B "
        "LEFT JOIN fiscal_arqlf_transp_vol_lacres A ON A.IDlacre = (SELECT MIN(L.IDlacre) FROM "
        "fiscal_arqlf_transp_vol_lacres L WHERE L.IDvolume = B.IDvolume AND L.SIT_REG = 'E') "
        "WHERE B.IDTransp = ? ORDER BY B.IDvolume",
        nullptr,
        true,
        true};
    // Only rows with SIT_REG 'E' are read. Column 0 takes nVDA, which loadVolumeGrid may blank
    // after loading.
    static const GridTable protocol{
        "GRIDESPECIEVOL",
        volumeColumns("OS UTIL", "nVDA"),
        "SELECT A.OS_UTIL, A.nVDA, " VOLUME_COMMON
        "FROM DEREC_RMX_RELDADOS A WHERE A.SIT_REG = 'E' AND A.RMX = ? ORDER BY A.CODPROD",
        nullptr,
        false,
        true};
    return packing == 2 ? transport : protocol;
}

// Uses just one of the two keys: transport when packing is 2, RMX otherwise. saleNumbers has no
// effect for packing 2, where column 0 holds the running line number.
GridRows loadVolumeGrid(db::Connection& c, qint64 packing, qint64 transport, std::optional<qint64> RMX,
                        bool saleNumbers) {
    if (packing == 2) return loadGrid(c, volumeGrid(packing), transport);
    // A missing protocol number yields an empty grid, not an error, and no query is run.
    if (!RMX) return {};
    GridRows rows = loadGrid(c, volumeGrid(packing), *RMX);
    // The sale number is removed after the load, so one table serves callers with and without it.
    // Index 0 exists in each row, because a row has one cell per column of the table.
    if (!saleNumbers)
        for (std::vector<QString>& r : rows.cells) r[0].clear();
    return rows;
}

const GridTable& receiptVolumeGrid() {
    // The volume columns of the shipping-protocol reading, on the goods-receipt protocol's items;
    // column 0 stays empty under "OS UTIL".
    static const GridTable g{"GRIDESPECIEVOL",
                             volumeColumns("OS UTIL", nullptr),
                             "SELECT " VOLUME_COMMON
                             "FROM DEREC_RMR_RELDADOS A WHERE A.SIT_REG = 'E' AND A.RMR = ? "
                             "ORDER BY A.ITEM, A.SUBITEM",
                             nullptr,
                             false,
                             true};
    return g;
}

// Makes the same split as loadVolumeGrid, with the RMR protocol in the place of the RMX one. For
// packing 2 both functions run the same statement and give the same rows.
GridRows loadIncomingVolumeGrid(db::Connection& c, qint64 packing, qint64 transport,
                                std::optional<qint64> RMR) {
    if (packing == 2) return loadGrid(c, volumeGrid(packing), transport);
    // Without a goods-receipt protocol there is nothing to read, whatever the packing type.
    if (!RMR) return {};
    return loadGrid(c, receiptVolumeGrid(), *RMR);
}

// Turns one field's text into the text of its cell. The order of the first tests counts: a Fixed
// column gives its text even for Null, then Null is settled, so the switch sees only values that
// are present. Text that cannot be read as a number never fails: N returns it as stored, and the
// amount kinds use a default Decimal instead.
QString renderCell(const DataColumn& column, const QString& value, bool isNull) {
    if (column.cell == Cell::Fixed) return QString::fromUtf8(column.fixed);
    if (isNull) return QString::fromUtf8(column.nullText ? column.nullText : "");
    switch (column.cell) {
        case Cell::T:
            // A text such as the code "01.002" or the CFOP "5.102" comes out as stored.
            return value;
        case Cell::N: {
            // Unlike the amount kinds below, this one keeps unreadable text visible: a stored
            // "abc" is shown as "abc".
            const std::optional<Decimal> d = Decimal::parse(value);
            return d ? d->toBrazilianPlain() : value;
        }
        case Cell::A2:
            // A2 and A4 write a fixed number of decimals through toString, whereas M2 and M4 use a
            // mask with thousands groups. Changing a column from one to the other changes how its
            // large amounts look.
            return Decimal::parse(value).value_or(Decimal()).toString(2);
        case Cell::A4:
            return Decimal::parse(value).value_or(Decimal()).toString(4);
        case Cell::M2:
            return Decimal::parse(value).value_or(Decimal()).format(u"##,###,##0.00");
        case Cell::M4:
            return Decimal::parse(value).value_or(Decimal()).format(u"##,###,##0.0000");
        case Cell::Date:
            // Only the first ten characters are parsed, which drops a time part: "2024-03-05
            // 14:30:00" is read as 2024-03-05.
            return toDisplayDate(QDate::fromString(value.left(10), Qt::ISODate));
        case Cell::Pad3:
            // A 7 becomes "007". Longer text is not cut, so "1234" stays as it is.
            return value.rightJustified(3, QLatin1Char('0'));
        case Cell::IsoDate:
            // Reads the field in the same way as Date but writes it in the SQL form.
            return toSqlDate(QDate::fromString(value.left(10), Qt::ISODate));
        case Cell::Joined:
            // Pads to nine digits, so 12345 becomes "000012345". loadGrid sends Joined columns to
            // joinedCell instead, which does its own padding and adds the date.
            return value.rightJustified(9, QLatin1Char('0'));
        case Cell::Prefix:
            // Here the fixed text is a lead and not the whole cell: with "RMX -> " the value 812
            // shows as "RMX -> 812". A Null has already returned above, so the lead never stands
            // alone.
            return QString::fromUtf8(column.fixed) + value;
        case Cell::M3:
            return Decimal::parse(value).value_or(Decimal()).format(u"##0.000");
        case Cell::Fixed:
            // Answered by the first test of the function, so this case does nothing but leave the
            // switch.
            break;
    }
    return value;
}

namespace {

// A number of nine digits, the separator, then the date; empty when the guarding field is Null.
QString joinedCell(const DataColumn& col, const db::RecordSet& rs, int r, int number, int date) {
    // A negative index means the column has no such field. It counts as Null, and the test order
    // keeps isNull from being asked about column -1.
    const bool noNumber = number < 0 || rs.isNull(r, number);
    const bool noDate = date < 0 || rs.isNull(r, date);
    // guardSecond chooses the field whose absence empties the whole cell. In billingRelationGrid,
    // NOTA ENTRADA sets it, so a Null date blanks the cell even when there is a number; NF.SAIDA
    // does not, and a Null number blanks it.
    if (col.guardSecond ? noDate : noNumber) return QString();
    // Can still be Null here when the date is the guard; the cell then starts with the separator.
    QString out = noNumber ? QString() : rs.text(r, number).rightJustified(9, QLatin1Char('0'));
    // Added whether or not a date follows: under instalmentGrid's "-", the number 4521 with a Null
    // date shows as "000004521-".
    out += QString::fromUtf8(col.sep);
    if (!noDate) {
        // A copy in which only the kind is changed, so that renderCell formats the date by
        // secondCell. Under the kind Joined it would be padded like a number.
        DataColumn d = col;
        d.cell = col.secondCell;
        out += renderCell(d, rs.text(r, date), false);
    }
    return out;
}

}  // namespace

namespace {

// A field's cell; dates and amounts in the server's plain form are written straight from its text,
// the most frequent cells of the large grids.
QString fieldCell(const DataColumn& col, const db::RecordSet& rs, int r, int i) {
    // Null is settled before raw bytes are read, because the text shown for it is chosen in
    // renderCell.
    if (rs.isNull(r, i)) return renderCell(col, QString(), true);
    if (col.cell == Cell::Date || col.cell == Cell::M2) {
        std::string shown;
        const QByteArrayView v = rs.bytes(r, i);
        // Either helper returns false for bytes it does not handle. Whatever shown holds is then
        // dropped, and the value takes the general route through renderCell.
        if (col.cell == Cell::Date ? cells::appendDisplayDate(shown, v) : cells::appendAmount(shown, v))
            return QString::fromLatin1(shown.data(), qsizetype(shown.size()));
    }
    return renderCell(col, rs.text(r, i), false);
}

}  // namespace

namespace {

// The statement's rows with the grid's look-ups joined to them: the look-ups are read only when
// there are rows to join them to.
db::RecordSet withLookUps(db::Connection& c, const GridTable& grid, db::RecordSet rows) {
    // An empty result comes back without the look-up columns. loadGrid counts on this and returns
    // before it resolves names for such a grid.
    if (grid.lookUps.empty() || rows.empty()) return rows;
    std::vector<db::KeyedRows> read;
    read.reserve(grid.lookUps.size());
    std::vector<db::LookUpJoin> joins;
    // Starts with the statement's own columns and grows with each look-up, giving the column list
    // of the joined result.
    QStringList columns = rows.columns();
    for (const LookUp& l : grid.lookUps) {
        const QString sql = QString::fromUtf8(l.statement);
        const QString key = QString::fromUtf8(l.key);
        // With byKeys set, only the distinct key values present in the rows at hand are handed to
        // the read; otherwise the look-up statement is run as it stands.
        if (l.byKeys) {
            // The keys are the statement's own or those of the look-up rows read before.
            const db::RecordSet* from = rows.hasColumn(key) ? &rows : nullptr;
            // This lets look-ups chain, so their order in the table matters: one that takes its
            // key from another has to come after it. The statement's own column wins over these,
            // and among look-ups the first that has the name is used.
            for (const db::KeyedRows& k : read)
                if (!from && k.rows().hasColumn(key)) from = &k.rows();
            // A key name found nowhere is a mistake in the table's definition, so it raises an
            // error rather than joining nothing.
            if (!from) throw db::DbError("no look-up key named " + key.toStdString());
            read.push_back(db::readKeyedRowsByKeys(c, sql, db::distinctKeys(*from, from->columnIndex(key)),
                                                   l.firstOnly));
        } else {
            read.push_back(db::readKeyedRows(c, sql, l.firstOnly));
        }
        const QStringList own = read.back().rows().columns();
        // Starts at 1, so the first column of a look-up stays out of the result: one with the
        // columns K, X and Y adds X and Y.
        for (qsizetype i = 1; i < own.size(); ++i) columns << own[i];
    }
    // The joins hold pointers into read, so they are taken only once it has its final size. read
    // also has to live until joinInMemory has returned.
    for (std::size_t j = 0; j < read.size(); ++j)
        joins.push_back({QString::fromUtf8(grid.lookUps[j].key), &read[j]});
    return db::joinInMemory(rows, joins, columns);
}

}  // namespace

// The key is bound to the single placeholder of the statement. sumColumn names a field to add up
// in total; it is looked up in the result set, so it need not be a shown column. A column missing
// from the statement ends the load with an exception, and the caller gets no partial rows.
GridRows loadGrid(db::Connection& c, const GridTable& grid, qint64 key, const char* sumColumn) {
    const db::RecordSet rs = withLookUps(c, grid, c.query(QString::fromUtf8(grid.statement), {key}));
    GridRows out;
    // Without rows a grid's look-ups are not read, and their columns are not there to check.
    if (rs.empty() && !grid.lookUps.empty()) return out;
    // One entry per grid column, resolved before the row loop so that names are not searched again
    // on each row; -1 marks a column without a field.
    std::vector<int> index;
    index.reserve(grid.columns.size());
    for (const DataColumn& col : grid.columns) {
        // A column without a source (nullptr or "") stays empty on every row.
        const bool sourced = col.source && *col.source && col.cell != Cell::Fixed;
        index.push_back(sourced ? rs.columnIndex(QString::fromUtf8(col.source)) : -1);
        // A column the statement does not give is a fault, never a column of empty cells.
        if (sourced && index.back() < 0) throw db::DbError(std::string("no column named ") + col.source);
    }
    // A name the result does not have gives a negative index, and the total then keeps its
    // starting value.
    const int sum = sumColumn ? rs.columnIndex(QString::fromUtf8(sumColumn)) : -1;
    out.cells.reserve(static_cast<std::size_t>(rs.size()));
    // Holds the index of the second field of Joined columns. It stays -1 for the rest, and
    // joinedCell reads a negative index as a Null date.
    std::vector<int> second(grid.columns.size(), -1);
    for (std::size_t k = 0; k < grid.columns.size(); ++k)
        if (grid.columns[k].second) second[k] = rs.columnIndex(QString::fromUtf8(grid.columns[k].second));
    for (int r = 0; r < rs.size(); ++r) {
        std::vector<QString> row;
        row.reserve(grid.columns.size());
        for (std::size_t k = 0; k < grid.columns.size(); ++k) {
            const DataColumn& col = grid.columns[k];
            const int i = index[k];
            // This kind needs two fields of the row and so cannot take the single-field route
            // below.
            if (col.cell == Cell::Joined) {
                row.push_back(joinedCell(col, rs, r, i, second[k]));
                continue;
            }
            // A negative index stands for a Fixed column or one without a source. Passing Null
            // gives the fixed text for the first and the null text, or an empty cell, for the
            // second.
            row.push_back(i < 0 ? renderCell(col, QString(), true) : fieldCell(col, rs, r, i));
        }
        // Replaces column 0 with the line number, counted from 1 and formatted by that column's
        // own kind. In instalmentGrid the kind is Pad3, so the first line shows "001".
        if (grid.counter)
            row[0] = renderCell(grid.columns[0], QString::number(static_cast<qint64>(r) + 1), false);
        // Runs after the cells and the counter are in place, so a rule can replace what was
        // rendered. It gets the record set as well and can read fields that no column shows.
        if (grid.rowRule) grid.rowRule(rs, r, row);
        // Adds the field's own text and not the formatted cell, whose separators are meant for
        // reading. A Null adds nothing.
        if (sum >= 0 && !rs.isNull(r, sum)) out.total = out.total + Decimal::fromFieldOrZero(rs.text(r, sum));
        out.cells.push_back(std::move(row));
    }
    return out;
}

namespace {

// Builds the book table for one side: the DEB fields when exit is true, the CRED fields when
// false. The tax fields are composed for the statement but written out in the arrays below, so the
// two spellings have to match or loadGrid will throw.
GridTable makeBookLineGrid(bool exit) {
    const char* side = exit ? "DEB" : "CRED";
    // Gives the base and the amount of one tax: for the exit side and "ICMS" it returns
    // "C.vBC_DEB_ICMS, C.vDEB_ICMS", whose names are the first two entries of debit.
    auto both = [&](const char* tax) {
        return QStringLiteral("C.vBC_%1_%2, C.v%1_%2").arg(QLatin1String(side), QLatin1String(tax));
    };
    // The table stores bare pointers, so a composed statement needs an owner that outlasts this
    // function.
    static std::vector<QByteArray> keep;  // the statement texts live as long as the tables
    // Room for the two calls made by bookLineGrid, so the first text is not moved after its
    // pointer has been handed out.
    keep.reserve(2);
    // The four pairs go into a single arg() call, which fills %1 to %4 in one pass. The order by
    // IDpRnf and then nAEF keeps the entries of one item together.
    keep.push_back(
        QStringLiteral("SELECT C.IDpRnf, C.CFOP_E, P.COD_ITEM, P.NOME_PRODUTO, C.vCONTABIL, C.pICMS, C.pIPI, "
                       "C.COD_INF_ITEM, C.pPIS, C.pCOFINS, %1, %2, %3, %4 FROM fiscal_arqsf_relnota C "
                       "LEFT JOIN fiscal_arqlf_relnota B ON B.IDpRnf = C.IDpRnf "
                       "LEFT JOIN sis_produto P ON P.CODPROD = B.CODPROD "
                       "WHERE C.SIT_REG = 'E' AND C.NR_FISCAL = ? ORDER BY C.IDpRnf, C.nAEF")
            .arg(both("ICMS"), both("IPI"), both("PIS"), both("COFINS"))
            .toUtf8());
    // Written as literals because a column keeps only a pointer to its source name. Even positions
    // hold the base and odd ones the amount, in the order ICMS, IPI, PIS, COFINS, and the columns
    // below pick them by number.
    static const char* const debit[] = {"vBC_DEB_ICMS", "vDEB_ICMS", "vBC_DEB_IPI",    "vDEB_IPI",
                                        "vBC_DEB_PIS",  "vDEB_PIS",  "vBC_DEB_COFINS", "vDEB_COFINS"};
    static const char* const credit[] = {"vBC_CRED_ICMS", "vCRED_ICMS", "vBC_CRED_IPI",    "vCRED_IPI",
                                         "vBC_CRED_PIS",  "vCRED_PIS",  "vBC_CRED_COFINS", "vCRED_COFINS"};
    const char* const* v = exit ? debit : credit;
    // The first column has no source; the last initialiser turns on the counter that fills it.
    // "NÃO LOCALIZADO " appears where the left joins find no item line or no product, so a book
    // entry is never dropped for lack of one.
    return GridTable{"GRIDRELNOTA_ARQSF",
                     {{"Item", 1000, C, nullptr},
                      {"IDpRNF", 1000, L, "IDpRnf"},
                      {"CFOP", 1000, L, "CFOP_E"},
                      {"COD ITEM", 1800, L, "COD_ITEM"},
                      {"NOME DO PRODUTO", 5000, L, "NOME_PRODUTO", Cell::T, nullptr, "NÃO LOCALIZADO "},
                      {"VL CONTABIL", 1500, C, "vCONTABIL", Cell::M2},
                      {"VL BC ICMS", 1500, C, v[0], Cell::M2},
                      {"ALIQ ICMS", 1000, L, "pICMS", Cell::M2},
                      {"VL ICMS", 1500, L, v[1], Cell::M2},
                      {"BC IPI", 1500, L, v[2], Cell::M2},
                      {"ALIQ IPI", 1000, C, "pIPI", Cell::M2},
                      {"VL IPI", 1500, C, v[3], Cell::M2},
                      {"cINFitem", 2000, C, "COD_INF_ITEM"},
                      {"BC PIS", 1500, L, v[4], Cell::M2},
                      {"ALIQ PIS", 1000, L, "pPIS", Cell::M2},
                      {"VL PIS", 1500, L, v[5], Cell::M2},
                      {"BC COFINS", 1500, L, v[6], Cell::M2},
                      {"ALIQ COFINS", 1500, L, "pCOFINS", Cell::M2},
                      {"VL COFINS", 3000, L, v[7], Cell::M2}},
                     keep.back().constData(),
                     nullptr,
                     true};
}

}  // namespace

const GridTable& bookLineGrid(bool exit) {
    // Both tables are built on the first call, whichever side is asked for, and each takes the
    // statement its own build has just added to the kept texts.
    static const GridTable out = makeBookLineGrid(true);
    static const GridTable in = makeBookLineGrid(false);
    return exit ? out : in;
}

GridRows loadBookLineGrid(db::Connection& c, std::optional<qint64> NR_FISCAL, bool exit) {
    // Without a document number the result is empty and the database is not queried.
    if (!NR_FISCAL) return {};
    return loadGrid(c, bookLineGrid(exit), *NR_FISCAL);
}

const GridTable& rmxItemGrid() {
    // CTRL_INTERNO feeds both "CTRLI" and "CTRLI UTIL": each column looks up its source by itself,
    // so one selected field can serve several. The left joins keep a protocol line that has no
    // match in OS, in the products or in the status table, with the cells from there empty.
    static const GridTable g{
        "GRIDRELDADOS",
        {{"ITEM", 600, kKeep, "ITEM"},
         {"SubItem", 1000, C, "SUBITEM"},
         {"CODIGO", 900, L, "CODIGO"},
         {"NOME DO PRODUTO", 3500, L, "NOME_PRODUTO"},
         {"PN CLIENTE", 1400, L, "PN_CLIENTE"},
         {"CODPROD", 900, C, "CODPROD"},
         {"IDpRNF", 1000, L, "IDpRNF"},
         {"OSADECLI", 1200, L, "OS_ADECLI"},
         {"SERIE", 1500, L, "SERIE_PECA"},
         {"CTRLI", 800, C, "CTRL_INTERNO"},
         {"SERIAL CLIENTE", 2500, C, "SERIAL_CLIENTE"},
         {"OSUTIL", 1000, L, "OS_UTIL"},
         {"CTRLI UTIL", 1100, L, "CTRL_INTERNO"},
         {"SIT ITEM", 1500, L, "SIT_ITEM"},
         {"NFE", 1200, L, "NR_NFE"},
         {"DT.NFE", 1200, L, "DT_NFE", Cell::Date},
         {"VL.NFE", 1500, L, "vNFE", Cell::M2},
         {"CCSP", 900, L, "CCSP"},
         {"SPS", 10000, L, "STATUS"}},
        "SELECT C.ITEM, C.SUBITEM, P.CODIGO, P.NOME_PRODUTO, C.PN_CLIENTE, C.CODPROD, C.IDpRNF, C.OS_ADECLI, "
        "A.SERIE_PECA, A.CTRL_INTERNO, A.SERIAL_CLIENTE, C.OS_UTIL, C.SIT_ITEM, C.NR_NFE, C.DT_NFE, C.vNFE, "
        "A.CCSP, Z.STATUS FROM DEREC_RMX_RELDADOS C LEFT JOIN OS A ON A.NR_OS = C.OS_ADECLI "
        "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = C.CODPROD LEFT JOIN ztr_status Z ON Z.SPS = C.SPS "
        "WHERE C.RMX = ? ORDER BY C.ITEM, C.SUBITEM",
        parts::NO_ITEMS_TO_RELEASE};
    return g;
}

GridRows loadRmxItemGrid(db::Connection& c, qint64 RMX) {
    return loadGrid(c, rmxItemGrid(), RMX);
}

const GridTable& paymentGrid() {
    // Only the operation and the form show a column; the card payments, card register, payment
    // type, currency and status would repeat an instalment once per matching row and show nothing.
    static const GridTable g{
        "GRIDINFOPag",
        {{"MEIO DE PAGAMENTO", 2500, C, "tPag"},
         {"VALOR DO PAGAMENTO", 2000, C, "vPAG", Cell::M2},
         {"FORMA DO PAGAMENTO", 2500, C, "indPag"},
         {"VALOR DO TROCO", 2000, C, "vTroco", Cell::M2}},
        "SELECT RF.tPag, A.vPAG, RF1.indPag, A.vTroco FROM fin_receita_fatura A "
        "LEFT JOIN FINZTR_OPFI RF ON RF.OPFI = A.OPFI LEFT JOIN FINZTR_OPFI_FORMA RF1 ON RF1.fOPFI = A.fOPFI "
        "WHERE A.SIT_REG = 'E' AND A.NR_RECEITA = ? ORDER BY A.NR_FATURA"};
    return g;
}

// Takes the number of the receipt, not NR_FISCAL as the item grids do. Both are plain integers, so
// passing the wrong one compiles and simply finds other rows or none.
GridRows loadPaymentGrid(db::Connection& c, qint64 NR_RECEITA) {
    return loadGrid(c, paymentGrid(), NR_RECEITA);
}

// The join on nVDA is an inner one: a protocol line appears only if fiscal_lfrelestqvda has rows
// with its nVDA, and once for each of them. Three such rows give three lines with the same ITEM,
// told apart by IDPROD. Two protocol lines with the same nVDA each get the full set.
const GridTable& commerceReleaseGrid() {
    // The protocol's documents, their party types and customers, and the product's sector show no
    // column: joined, they would repeat every line once per document and customer row.
    static const GridTable g{
        "GRIDRELDADOS",
        {{"ITEM", 900, C, "ITEM"},
         {"IDpVDA", 900, L, "IDPROD"},
         {"CODPROD", 900, L, "CODPROD"},
         {"NOME DO PRODUTO", 3500, L, "NOME_PRODUTO"},
         {"PN CLIENTE", 1400, L, "PN_CLIENTE"},
         {"NR VDA", 1200, C, "nVDA"},
         {"SERIE PECA", 1200, C, "SERIE_PECA"},
         {"CTRLE INTERNO", 1400, C, "CTRL_INTERNO"}},
        "SELECT C.ITEM, A.IDPROD, C.CODPROD, P.NOME_PRODUTO, C.PN_CLIENTE, C.nVDA, A.SERIE_PECA, "
        "A.CTRL_INTERNO FROM fiscal_lfrelestqvda A JOIN DEREC_RMX_RELDADOS C ON C.nVDA = A.nVDA "
        "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = C.CODPROD WHERE C.RMX = ? ORDER BY C.ITEM, A.IDPROD, "
        "C.SUBITEM",
        parts::NO_ITEMS_TO_RELEASE};
    return g;
}

GridRows loadCommerceReleaseGrid(db::Connection& c, qint64 RMX) {
    return loadGrid(c, commerceReleaseGrid(), RMX);
}

// The grid's own columns surround the shared instalment block, in the order given to join. nPar
// has no source and is filled by the row counter, so it numbers lines and not instalments: an
// instalment with two card payments takes "001" and "002", while PARCELA shows the same NR_PAR on
// both.
const GridTable& instalmentGrid() {
    // The card payments show their columns, so an instalment keeps a line per card payment.
    static const GridTable g{
        "GRIDPAGAMENTO",
        parts::join({{{"nPar", 900, C, nullptr, Cell::Pad3},
                      {"PARCELA", 1200, C, "NR_PAR"},
                      {"DUPLICATA", 2000, C, "DUPLICATA"}},
                     parts::instalmentColumns(),
                     {{"NF.FATURA", 3000, C, "NR_NFFat", Cell::Joined, nullptr, nullptr, "DT_NFFat",
                       Cell::IsoDate, "-"},
                      {"STATUS VELDRANO", 10000, L, "STATUS"}}}),
        "SELECT A.NR_PAR, A.DUPLICATA, A.DT_VCTO, A.vFATURA, RF.OPERACAO_FINANCEIRA, A.NR_FATURA, "
        "RF1.indPag, "
        "RF.tPag, E.tpIntegra, E.CNPJ, E.tBand, D.cAut, B1.NR_NFFat, B1.DT_NFFat, Z.STATUS "
        "FROM fin_receita_fatura A LEFT JOIN fin_receita B ON B.NR_RECEITA = A.NR_RECEITA "
        "LEFT JOIN fatlog_faturamento B1 ON B1.nFAT = B.nFAT "
        "LEFT JOIN fin_opfi_receita_crpc D ON D.NR_FATURA = A.NR_FATURA "
        "LEFT JOIN fin_opfi_receita_crpc_cadastro_cartao E ON E.NR_RCCD = D.NR_RCCD "
        "LEFT JOIN finztr_opfi RF ON RF.OPFI = A.OPFI LEFT JOIN finztr_opfi_FORMA RF1 ON RF1.fOPFI = A.fOPFI "
        "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS WHERE A.SIT_REG = 'E' AND A.NR_RECEITA = ? "
        "ORDER BY A.NR_FATURA, D.IDcrpc",
        nullptr,
        true,
        false,
        2};
    return g;
}

GridRows loadInstalmentGrid(db::Connection& c, qint64 NR_RECEITA) {
    return loadGrid(c, instalmentGrid(), NR_RECEITA);
}

// The field list and the order come from macros and only the condition is written here; the
// literals merge into one statement. Besides the statement's fields, columns can draw on
// billedItemLookUps, which loadGrid joins in memory before it resolves names. A renamed look-up
// column therefore shows up as an error only when a billing has rows, since an empty result
// returns before that check.
const GridTable& billingRelationGrid() {
    // A billing item repeats for each of its labour lines, return lines and shipping controls, as
    // each shows columns of its own; its product's part numbers would repeat it with nothing new
    // but the number, and its value with them, so the first stands for them.
    static const GridTable g{
        "GRIDRELFAT",
        {{"IDFat", 1000, C, "IDFat"},
         {"OS", 1000, C, "NR_OS"},
         {"CODIGO", 1000, L, "CODIGO"},
         {"DESCRICAO PRODUTO", 5000, L, "NOME_PRODUTO"},
         {"PN CLIENTE", 1500, L, "PN_CLIENTE"},
         {"Valor Serviço", 1500, L, "vRECEITA", Cell::M2},
         {"SERIE", 2500, kLeftBottom, "SERIE_PECA"},
         {"CTRLI", 1000, C, "CTRL_INTERNO"},
         {"RMR", 1000, C, "RMR"},
         {"NOTA ENTRADA", 2000, C, "NR_NFE", Cell::Joined, nullptr, nullptr, "DT_NFE", Cell::Date, " - ",
          true},
         {"RAZÃO SOCIAL", 5000, L, "RAZAO_SOCIAL"},
         {"CCSP", 700, C, "CCSP"},
         {"DATA ENTRADA", 1500, C, "DT_ENTRADA", Cell::Date},
         {"SITUAÇÃO DO ITEM", 1800, C, "SIT_ITEM"},
         {"ORDEM COMPRA", 1800, C, "OCC"},
         {"SETOR", 900, C, "NOME_SETOR"},
         {"NR_FAT", 700, C, "NR_FAT"},
         {"DT EM", 1700, C, "DT_EM", Cell::Date},
         {"RMX/RME", 1200, C, "RMX", Cell::Prefix, "RMX -> "},
         {"NR FISCAL", 900, C, "NR_FISCAL"},
         {"NF.SAIDA", 2000, C, "NR_DF", Cell::Joined, nullptr, nullptr, "DT_DF", Cell::Date, "-"},
         {"TIPO CTRLS", 2000, C, "TIPO_CTRLS"},
         {"NR_CTRLS", 1200, C, "NR_CTRLS"},
         {"NR_ERM", 1000, C, "NR_ERM"},
         {"DT_ERM", 1200, C, "DT_FIN", Cell::Date},
         {"DM", 600, C, "DM"},
         {"STATUS DO PROCESSO", 10000, L, "STATUS"}},
        VEL_BILLED_ITEMS_SELECT "WHERE A.SIT_REG = 'E' AND C.NR_FAT = ? " VEL_BILLED_ITEMS_ORDER,
        nullptr,
        false,
        false,
        1,
        nullptr,
        parts::billedItemLookUps()};
    return g;
}

GridRows loadBillingRelationGrid(db::Connection& c, qint64 NR_FAT) {
    return loadGrid(c, billingRelationGrid(), NR_FAT);
}

namespace {

// Columns 8 (NUMERO) and 9 (nCOO) by the reference kind, compared whole and case-sensitively.
void referenceKind(const db::RecordSet& rs, int r, std::vector<QString>& cells) {
    // A rule is given the record set but not the indexes loadGrid worked out, so it finds its
    // fields by name on each row.
    const int kind = rs.columnIndex(QStringLiteral("Tipo_RefDF"));
    // Without a kind both cells stay empty, because neither column has a source of its own.
    if (rs.isNull(r, kind)) return;
    auto field = [&](const char* name) {
        const int i = rs.columnIndex(QString::fromLatin1(name));
        // A Null field empties its cell here, as renderCell would do for a column without a null
        // text.
        return rs.isNull(r, i) ? QString() : rs.text(r, i);
    };
    const QString k = rs.text(r, kind);
    // With nECF 3 and nCOO 1502, a "refECF" row shows "3" and "1502". A different spelling such as
    // "REFECF" falls through to the last branch and shows nNF, with column 9 left empty.
    if (k == QLatin1String("refECF")) {
        // The cells are addressed by position, so NUMERO and nCOO must stay the ninth and tenth
        // columns of referencedDocumentGrid; a column inserted before them would send these values
        // under other headings.
        cells[8] = field("nECF");
        cells[9] = field("nCOO");
    } else if (k == QLatin1String("NFe")) {
        cells[8] = field("NUM_DOC");
    } else {
        cells[8] = field("nNF");
    }
}

}  // namespace

const GridTable& referencedDocumentGrid() {
    // nNF, NUM_DOC and nCOO are selected for referenceKind alone and no column names them as its
    // source. loadGrid's check for missing columns would therefore not notice if one were dropped
    // from the statement.
    static const GridTable g{
        "GRIDRefDF",
        {{"ITEM", 900, C, "ITEM"},
         {"TIPO", 1000, L, "Tipo_RefDF"},
         {"CHAVE DE ACESSO", 4500, L, "CHAVE"},
         {"cUF", 500, L, "cUF"},
         {"EMISSÃO", 1500, C, "AAMM"},
         {"CNPJ", 1500, C, "CNPJ"},
         {"Modelo", 1000, C, "mDF"},
         {"Serie", 500, C, "SERIE"},
         {"NUMERO", 1800, C, nullptr},
         {"nCOO", 1500, C, nullptr},
         {"IE", 2500, C, "IE"},
         {"CPF", 2500, C, "CPF"},
         {"nECF", 1500, C, "nECF"}},
        "SELECT ITEM, Tipo_RefDF, CHAVE, cUF, AAMM, CNPJ, mDF, SERIE, nNF, NUM_DOC, nECF, nCOO, "
        "IE, CPF FROM fiscal_arqlf_referencia WHERE NR_FISCAL = ? ORDER BY ITEM, IDref",
        nullptr,
        false,
        false,
        1,
        &referenceKind};
    return g;
}

GridRows loadReferencedDocumentGrid(db::Connection& c, qint64 NR_FISCAL) {
    return loadGrid(c, referencedDocumentGrid(), NR_FISCAL);
}

const GridTable& inputsGrid() {
    // Lists one line per row of ind_insumos_arqpedido; an input without such a row still appears,
    // with just its NR_INS. These columns are also the template for labourGrid, so a column added
    // or a source renamed here needs a matching field or a fixed text there.
    static const GridTable g{
        "GRIDINSUMO",
        parts::join({{{"NR_INS", 900, C, "NR_INS"},
                      {"CODIGO", 900, L, "CODIGO"},
                      {"NOME DO PRODUTO", 3500, L, "xProd"},
                      {"PN CLIENTE", 2500, L, "PN_CLIENTE"}},
                     parts::itemLineColumns(),
                     {{"ICMS", 800, C, "IDcstICMS"},
                      {"VL.BC.ICMS", 1800, C, "vBC_ICMS", Cell::M2},
                      {"pICMS", 1800, C, "pICMS", Cell::M2},
                      {"VL.ICMS", 1800, C, "vICMS", Cell::M2},
                      {"IPI", 1800, C, "IDcstIPI"},
                      {"VL.BC.IPI", 1800, C, "VBC_IPI", Cell::M2},
                      {"pIPI", 1800, C, "pIPI", Cell::M2},
                      {"VL.IPI", 1800, C, "vIPI", Cell::M2},
                      {"PIS", 1800, C, "IDcstPIS"},
                      {"VL.BC.PIS", 1800, C, "vBC_PIS", Cell::M2},
                      {"pPIS", 1800, C, "pPIS", Cell::M2},
                      {"VL.PIS", 1800, C, "vPis", Cell::M2},
                      {"COFINS", 1800, C, "IDcstCofins"},
                      {"VL.BC.COFINS", 1800, C, "vBC_COFINS", Cell::M2},
                      {"pCOFINS", 1800, C, "pcofins", Cell::M2},
                      {"VL.COFINS", 1800, C, "vCOFINS", Cell::M2},
                      {"CFOP", 800, C, "CFOP"},
                      {"cEan", 1000, C, "cEan"},
                      {"cEanTrib", 1000, C, "cEanTrib"},
                      {"VL.Tot NF", 1800, C, "vNF", Cell::M2}}}),
        "SELECT A.NR_INS, P.CODIGO, B.xProd, B.PN_CLIENTE, B.qCom, B.uCOM, B.qTrib, B.uTRIB, B.NCM, "
        "B.vUnCom, "
        "B.vUnTrib, B.vProd, B.infAdProd, B.CODPROD, B.vFRETE, B.vSeguro, B.vDESC, B.vOUTROS, B.EXTIPI, "
        "B.CEST, "
        "B.GENERO, P2.TITEN, B.ORIG, B.IDcstICMS, B.vBC_ICMS, B.pICMS, B.vICMS, B.IDcstIPI, B.VBC_IPI, "
        "B.pIPI, "
        "B.vIPI, B.IDcstPIS, B.vBC_PIS, B.pPIS, B.vPis, B.IDcstCofins, B.vBC_COFINS, B.pcofins, B.vCOFINS, "
        "B.CFOP, B.cEan, B.cEanTrib, B.vNF FROM ind_insumos A LEFT JOIN ind_insumos_arqpedido B ON "
        "B.NR_INS = A.NR_INS LEFT JOIN sis_produto P ON P.CODPROD = B.CODPROD "
        "LEFT JOIN fiscalztr_sped_tipoitem P2 ON P2.IdTITEN = B.IdTITEN WHERE A.NR_FISCAL = ? "
        "ORDER BY B.ITEM, A.NR_INS, B.IDinsumo"};
    return g;
}

GridRows loadInputsGrid(db::Connection& c, qint64 NR_FISCAL) {
    return loadGrid(c, inputsGrid(), NR_FISCAL);
}

namespace {

// The inputs grid's columns under the labour line: column 0 headed "NR_IMO", and freight,
// insurance, other charges, origin, ICMS code and CFOP fixed texts.
std::vector<DataColumn> labourColumns() {
    // A copy, so the edits below leave the inputs table itself unchanged.
    std::vector<DataColumn> columns = inputsGrid().columns;
    // Relies on the input number being the first column of the inputs grid; the labour statement
    // returns NR_IMO and no NR_INS.
    columns[0] = {"NR_IMO", 900, C, "NR_IMO"};
    // The labour statement returns no field for these six columns. Left with their sources, they
    // would make loadGrid throw for a missing column.
    const struct {
        const char* heading;
        const char* text;
    } fixed[] = {{"VL.FRETE", "0,00"}, {"VL.SEGURO", "0,00"}, {"VL.OUTROS", "0,00"},
                 {"Origem", "0"},      {"ICMS", "1"},         {"CFOP", "5.124"}};
    // Headings are compared as whole texts, so "ICMS" does not touch "VL.ICMS" or "pICMS". An
    // entry that matches no heading is passed over silently, so a heading renamed in the inputs
    // grid has to be renamed here too.
    for (const auto& f : fixed)
        for (DataColumn& col : columns)
            if (std::strcmp(col.heading, f.heading) == 0) {
                col.source = nullptr;
                // This kind makes renderCell return the fixed text even though loadGrid passes it
                // a Null value.
                col.cell = Cell::Fixed;
                col.fixed = f.text;
            }
    return columns;
}

}  // namespace

// Reuses the inputs columns, so the aliases in the statement are what ties the two together:
// vTotProd has to come back as vProd and vTotICMS as vICMS. A line with qCom 2.5 shows that
// quantity under both QTDE and QTDE_TRIB. The product is reached through ind_op, so a labour line
// whose NR_OP finds no match there has no product fields.
const GridTable& labourGrid() {
    // Labour carries no taxable unit of its own: the commercial quantity, unit and unit value stand
    // for the taxable ones. The statement gives the labour line's fields the inputs grid's names.
    static const GridTable g{
        "GRIDMAODEOBRA", labourColumns(),
        "SELECT A.NR_IMO, P.CODIGO, P.NOME_PRODUTO AS xProd, B.PN_CLIENTE, A.qCom, A.uCOM, A.qCom AS qTrib, "
        "A.uCOM AS uTRIB, P.NCM, A.vUnCom, A.vUnCom AS vUnTrib, A.vTotProd AS vProd, A.infAdProd, B.CODPROD, "
        "A.vTotDesc AS vDESC, P.EXTIPI, P.CEST, P.GENERO, P2.TITEN, A.vTotBC_ICMS AS vBC_ICMS, A.pICMS, "
        "A.vTotICMS AS vICMS, A.IDcstIPI, A.vTotBC_IPI AS VBC_IPI, A.pIPI, A.vTotIPI AS vIPI, A.IDcstPIS, "
        "A.vTotBC_PIS AS vBC_PIS, A.pPis AS pPIS, A.vTotPIS AS vPis, A.IDcstCofins, "
        "A.vTotBC_Cofins AS vBC_COFINS, A.pCofins AS pcofins, A.vTotCofins AS vCOFINS, P.cEan, P.cEanTrib, "
        "A.vTotNF AS vNF "
        "FROM ind_maodeobra A LEFT JOIN ind_op B ON B.NR_OP = A.NR_OP "
        "LEFT JOIN sis_produto P ON P.CODPROD = B.CODPROD "
        "LEFT JOIN fiscalztr_sped_tipoitem P2 ON P2.IdTITEN = P.IdTITEN WHERE A.NR_FISCAL = ? "
        "ORDER BY A.NR_IMO"};
    return g;
}

GridRows loadLabourGrid(db::Connection& c, qint64 NR_FISCAL) {
    return loadGrid(c, labourGrid(), NR_FISCAL);
}

GridRows loadItemGrid(db::Connection& c, qint64 NR_FISCAL) {
    return loadGrid(c, itemGrid(), NR_FISCAL);
}

GridRows loadProductGrid(db::Connection& c, qint64 NR_FISCAL) {
    // Passes "qCom" as the column to add up, which the other load functions here do not do. Lines
    // with the quantities 2, Null and 1.5 give a total of 3.5.
    return loadGrid(c, productGrid(), NR_FISCAL, "qCom");
}

}  // namespace vel::documents::grids
