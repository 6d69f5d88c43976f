/*
 * Shows one product line of an NF-e and its tax groups as nested tab sets of labelled frames. One
 * table of rows drives two steps: building the window creates a label for each value in it, and
 * reading the item fills them from the paired columns. The read also sets flags, and the display
 * methods choose tabs, frames and captions from those flags and from the CST texts already in the
 * labels. So the order is build, fill, then display. Widgets are looked up by object name, so the
 * name strings link table, builder and tax rules.
 */
#include "documents/fiscal_frmnfe_anexo_detalhe_produtos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/db/database.h"
#include "common/error_logger.h"
#include "common/ui/flex_grid.h"
#include "documents/detail_screen_kit.h"

namespace vel::documents {

namespace {

// Masks passed to Decimal::format, numbered by the zeros after the point. In the table M4 goes to
// the quantities qCom and qTrib, M10 to the unit prices vUnCom and vUnTrib, and M2 to the other
// masked values.
const char* const M2 = "##,##0.00";
const char* const M4 = "##,####0.0000";
const char* const M10 = "##,##0.0000000000";

// The ICMS CST name under which the ST margin shows beside the own ICMS.
const char* const SHARING_CST10 =
    "10-TRIBUTADA COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTARIA (COM PARTILHA DO ICMS ENTRE UFS)";

// Ties one label to the item column that fills it. The label string is also its key in labels_, so
// it has to be unique across the whole table, while one column may serve several labels: pMVAST
// fills both LBLPMVAST and LBLPMVASTST.
struct Value {
    const char* label;
    const char* column;  // nullptr: no column fills it
    // Used when the column's value is a Decimal; without a mask such a value is printed by
    // toBrazilianPlain().
    const char* mask = nullptr;
};

// One row of a frame: its caption (named where the tax rules show and hide it) and its values.
struct Row {
    // Must be a frame that buildTabs() creates, or TAB_TRIBUTOS, which stands for the tax page
    // itself and not for a frame.
    const char* frame;
    // A name here lets showCaption() and hideCaption() reach the row. A row without one gets no
    // entry in captionRows_ and simply comes and goes with its frame.
    const char* caption;  // object name, or nullptr
    const char* text;     // nullptr: the row has no caption
    std::vector<Value> values;
};

// Table order is screen order: rows of one frame are stacked as they are listed, and their values
// run from left to right. Because the builder and the item read both walk this table, one new
// entry is enough to create a label and have it filled. The number in a caption name is only a key
// and need not match the frame: LBLMICMS(26) heads the IPI group.
const std::vector<Row>& rows() {
    // Built on the first call and then shared by all windows.
    static const std::vector<Row> r{
        {"FRAPRODUTO_NOTA", nullptr, "H02 nItem", {{"LBLnItem", "ITEM"}}},
        {"FRAPRODUTO_NOTA", nullptr, "* I01 cProd", {{"LBLcProd", "cProd"}}},
        {"FRAPRODUTO_NOTA", nullptr, "* I04 xProd", {{"LBLxProd", "NOME_PRODUTO"}}},
        {"FRAPRODUTO_NOTA", nullptr, nullptr, {{"LBLCODPROD", "CODPROD"}}},
        {"FRAPRODUTO_NOTA", nullptr, "PN CLIENTE", {{"LBLPN_CLIENTE", "PN_CLIENTE"}}},
        {"FRADADOS_NCM", nullptr, "* I05 - NCM", {{"LBLNCM", "NCM"}}},
        {"FRADADOS_NCM", nullptr, "* I06- EXTIPI", {{"LBLEXTIPI", "EXTIPI"}}},
        {"FRADADOS_NCM", nullptr, "* I05c- CEST", {{"LBLCEST", "CEST"}}},
        {"FRADADOS_NCM", nullptr, "* I08 CFOP .:", {{"LBLCFOP", "CFOP"}}},
        {"FRADADOS_NCM", nullptr, nullptr, {{"LBLGENERO", "GENERO"}}},
        {"FRADADOS", nullptr, "*I03 cEAN .:", {{"LBLcEAN", "cEAN"}}},
        {"FRADADOS", nullptr, "* I09 uCom .:", {{"LBLuCom", "uCOM"}}},
        {"FRADADOS", nullptr, "* I10 qCom .:", {{"LBLqCom", "qCom", M4}}},
        {"FRADADOS", nullptr, "* I10a vUnCom .:", {{"LBLvUnCom", "vUnCom", M10}}},
        {"FRADADOS", nullptr, "* I11 vProd .:", {{"LBLvProd", "vProd", M2}}},
        {"FRADADOS", nullptr, "*I12 cEANTrib .:", {{"LBLcEANTrib", "cEANTrib"}}},
        {"FRADADOS", nullptr, "* I13 uTrib .:", {{"LBLuTrib", "uTRIB"}}},
        {"FRADADOS", nullptr, "* I14 qTrib .:", {{"LBLqTrib", "qTrib", M4}}},
        {"FRADADOS", nullptr, "* I14a vUnTrib .:", {{"LBLvUnTrib", "vUnTrib", M10}}},
        {"FRADADOS", nullptr, "I15 vFrete .:", {{"LBLvFrete", "vFRETE", M2}}},
        {"FRADADOS", nullptr, "I16 vSeg .:", {{"LBLvSeg", "vSeguro", M2}}},
        {"FRADADOS", nullptr, "I17 vDesc .:", {{"LBLvDesc", "vDESC", M2}}},
        {"FRADADOS", nullptr, "I17a vOutro .:", {{"LBLvOutro", "vOUTROS", M2}}},
        {"FRADADOS",
         nullptr,
         "I17b-Valor Total Bruto Compoe o Valor Total dos Produtos e Serviços",
         {{"LBLindTot", "INDTOT"}}},
        {"FRADADOS", nullptr, "I30 xPed .:", {{"LBLxPed", "XPED"}}},
        {"FRADADOS", nullptr, "I31 nItemPed .:", {{"LBLnItemPed", "NitemPed"}}},
        {"FRADADOS", nullptr, "I05d-Indicador de Escala Relevante .:", {{"LBLindEscala", "indEscala"}}},
        {"FRADADOS", nullptr, "I05e CNPJ Fabricnate", {{"LBLCNPJFab", "CNPJFab"}}},
        {"FRADADOS", nullptr, "I05f-Codigo de Beneficio Fiscal na UF", {{"LBLcBenef", "cBenef"}}},
        {"TAB_TRIBUTOS", nullptr, "VL dos Tributos", {{"LBLvTrib", "vTrib", M2}}},
        {"TAB_TRIBUTOS", nullptr, "VL Ab dos Tributos", {{"LBLvAbtTrib", "vAbtTrib", M2}}},
        {"TAB_TRIBUTOS", nullptr, "VL Ab NT dos Tributos", {{"LBLvAbtNTrib", "vAbtNTrib", M2}}},
        // ICMS: the header, then the own ICMS, its FCP, the ST and its FCP groups.
        {"FRACST_ICMS",
         "LBLMICMS(18)",
         "ORIGEM",
         {{"LBLORIGEM_MERCADORIA", "ORIGEM_MERCADORIA"}, {"LBLorig", "orig"}}},
        {"FRACST_ICMS",
         "LBLMICMS(19)",
         "CST ICMS",
         {{"LBLNOME_CSTICMS", "NOME_CSTICMS"}, {"LBLCST_ICMS", "CST_ICMS"}, {"LBLIDcstICMS", "IDcstICMS"}}},
        {"FRAICMS",
         "LBLMICMS(0)",
         "* modBC",
         {{"LBLMODALIDADE_BC", "MODALIDADE_BC"}, {"LBLmodBC", "modBC_ICMS"}}},
        {"FRAICMS", "LBLMICMS(2)", "* pRedBC", {{"LBLpRedBC_ICMS", "pRedBC_ICMS", M2}}},
        {"FRAICMS", "LBLMICMS(11)", "VL BC ICMS", {{"LBLvBC_ICMS", "vBC_ICMS", M2}}},
        {"FRAICMS", "LBLMICMS(1)", "* pICMS", {{"LBLpICMS", "pICMS", M2}}},
        {"FRAICMS", "LBLMICMS(12)", "VL  ICMS", {{"LBLvICMS", "vICMS", M2}}},
        {"FRAICMS", "LBLMICMS(4)", "PMVAST", {{"LBLPMVAST", "pMVAST"}}},
        // The deferral caption shows the item's deferral rate.
        {"FRAICMS", "LBLMICMS(3)", "* pICMS Diferm", {{"LBLpDiferimento", "pICMSDIF", M2}}},
        {"FRAICMS",
         "LBLMICMS(9)",
         "MOTIVO DE DESONERAÇÃO DO ICMS -motDesonICMS",
         {{"LBLMOTIVO_DesonICMS", "MOTIVO_DesonICMS"},
          {"LBLMOTDESICMS", "motDesonICMS"},
          {"LBLmotDesonICMS", nullptr}}},
        {"FRAICMS", "LBLMICMS(13)", "VL BC Red ICMS", {{"LBLvBCRedICMS", nullptr}}},
        {"FRAICMS",
         "LBLMICMS(17)",
         "VL",
         {{"LBLpICMSDif", "pICMSDIF", M2},
          {"LBLvBC_ISTRet", "vBC_ISTRet", M2},
          {"LBLpCredSN", "pCredSN", M2}}},
        {"FRAICMS",
         "LBLMICMS(16)",
         "VL B",
         {{"LBLvICMSDif", "vICMSDif", M2},
          {"LBLvISTRet", "vISTRet", M2},
          {"LBLvCredIcmsSN", "vCredIcmsSN", M2}}},
        {"FRAICMS_FCP",
         "LBLMICMS(20)",
         "FCP-VALOR BC      P%  FCP       VALOR FCP",
         {{"LBLvBC_FCP", "vBC_FCP", M2}, {"LBLpFCP", "pFCP", M2}, {"LBLvFCP", "vFCP", M2}}},
        {"FRAICMSST",
         "LBLMICMS(5)",
         "* modBCST",
         {{"LBLMODALIDADE_BCST", "MODALIDADE_BCST"}, {"LBLmodBC_IST", "modBC_IST"}}},
        {"FRAICMSST", "LBLMICMS(8)", "* pRedBCST", {{"LBLpRedBC_IST", "pRedBC_IST", M2}}},
        {"FRAICMSST",
         "LBLMICMS(14)",
         "VL BC ISMSST",
         {{"LBLvBC_IST", "vBC_IST", M2}, {"LBLpIcmsEfet", "pICMSEfet", M2}}},
        {"FRAICMSST", "LBLMICMS(6)", "* P% ICMSST", {{"LBLpIST", "pIST", M2}}},
        {"FRAICMSST",
         "LBLMICMS(15)",
         "VL  ICMSST",
         {{"LBLvIST", "vIST", M2}, {"LBLvBC_IcmsEfet", "vBC_ICMSEfet", M2}}},
        // The ST margin caption shows the item's margin.
        {"FRAICMSST", "LBLMICMS(7)", "* PMVASTST", {{"LBLPMVASTST", "pMVAST"}}},
        {"FRAICMSST", "LBLMICMS(10)", "UF do ICMSST devido na operação", {{"LBLUF_ST", "UF_ST", M2}}},
        {"FRAICMSST",
         "LBLMICMS(23)",
         "Aliquota Suportada -Consumidor Final",
         {{"LBLpST", "pST", M2}, {"LBLpRedBC_IcmsEfet", "pRedBC_IcmsEfet", M2}}},
        {"FRAICMSST", "LBLMICMS(24)", "* pBCOp", {{"LBLpBCOp", "pBCop"}}},
        {"FRAICMSST",
         "LBLMICMS(25)",
         " vIcmsOp",
         {{"LBLvIcmsOp", "vICMSOp", M2}, {"LBLvIcmsEfet", "vICMSEfet", M2}}},
        {"FRAICMSST_FCPST",
         "LBLMICMS(21)",
         "FCPST VL BASE    P% FCPST VALOR FCPST",
         {{"LBLvBC_FCPST", "vBC_FCPST", M2}, {"LBLpFCPST", "pFCPST", M2}, {"LBLvFCPST", "vFCPST", M2}}},
        {"FRAICMSST_FCPRet",
         "LBLMICMS(22)",
         "FCPST Retido BASE    P% FCPST VALOR ",
         {{"LBLvBC_FCPSTRet", "vBC_FCPSTRet", M2},
          {"LBLpFCPSTRet", "pFCPSTRet", M2},
          {"LBLvFCPSTRet", "vFCPSTRet", M2}}},
        // IPI.
        {"FRACST_IPI",
         "LBLMICMS(26)",
         "CST IPI",
         {{"LBLNOME_CSTIPI", "NOME_CSTIPI"}, {"LBLCST_IPI", "CST_IPI"}, {"LBLIDcstIPI", "IDcstIPI"}}},
        {"FRAIPI", "LBLMIPI(11)", "VALOR DO IPI", {{"LBLvIPI", "vIPI", M2}}},
        {"FRAIPI", "LBLMIPI(0)", "CLASSE DE ENQUADRAMENTO 1", {{"LBLclENQ", "clEnq"}}},
        {"FRAIPI", "LBLMIPI(2)", "CODIGO", {{"LBLcENQ", "cEnq"}}},
        {"FRAIPI", "LBLMIPI(1)", "CNPJPROD", {{"LBLCNPJPROD", "CNPJprod"}}},
        {"FRAIPI", "LBLMIPI(3)", "CODIGO SELO DE CONTROLE 2", {{"LBLcSELO", "cSelo"}}},
        {"FRAIPI", "LBLMIPI(4)", "QTD SELO DE CONTROLE ", {{"LBLqSELO", "qSelo"}}},
        {"FRAIPI", "LBLMIPI(5)", "TIPO DE CALCULO", {{"LBLCALC_IPI", nullptr}}},
        {"FRAIPI_PERCENTUAL", nullptr, "BASE DE CALCULO", {{"LBLvBC_IPI", "vBC_IPI", M2}}},
        {"FRAIPI_PERCENTUAL", nullptr, "P% IPI", {{"LBLpIPI", "pIPI", M2}}},
        {"FRAIPI_VALOR", nullptr, "QTDE TOTAL UNIDADE PADRÃO", {{"LBLqUnid", "qUnid"}}},
        {"FRAIPI_VALOR", nullptr, "VALOR POR UNIDADE", {{"LBLvUnid", "vUnid"}}},
        // PIS.
        {"FRACST_PIS",
         "LBLMPIS(11)",
         "CST PIS",
         {{"LBLNOME_CSTPIS", "NOME_CSTPIS"}, {"LBLCST_PIS", "CST_PIS"}, {"LBLIDcstPIS", "IDcstPIS"}}},
        {"FRAPIS", "LBLMPIS(0)", "TIPO DE CALCULO", {{"LBLCALC_PIS", "CALC_PIS"}}},
        {"FRAPIS", "LBLMPIS(7)", "VALOR BASE CALCULO", {{"LBLvBC_PIS", "vBC_PIS", M2}}},
        {"FRAPIS", "LBLMPIS(1)", "ALIQUOTA ( Percentual) ", {{"LBLpPIS", "pPIS", M2}}},
        {"FRAPIS", "LBLMPIS(8)", "VALOR PIS", {{"LBLvPIS", "vPIS", M2}}},
        {"FRAPIS", "LBLMPIS(2)", "QTDE VENDIDA(qBCprodPIS)", {{"LBLqBCprod_PIS", "qBCProd_PIS"}}},
        {"FRAPIS", "LBLMPIS(12)", "ALIQUOTA (Valor Em Reaisl) ", {{"LBLvAliqProd_Pis", "VAliqProd_PIS"}}},
        {"FRAPISST", nullptr, "TIPO DE CALCULO", {{"LBLCALC_PISST", "CALC_PisST"}}},
        {"FRAPISST", nullptr, "VALOR BASE CALCULO", {{"LBLvBC_PISST", "vBC_PISST", M2}}},
        {"FRAPISST", nullptr, "ALIQUOTA ( Percentual) ", {{"LBLpPISST", "pPISST", M2}}},
        {"FRAPISST", nullptr, "VALOR PIS  ST .:", {{"LBLvPISST", "vPISST", M2}}},
        {"FRAPISST", nullptr, "QTDE VENDIDA", {{"LBLqBCprod_PISST", "qBCProd_PISST"}}},
        {"FRAPISST", nullptr, "ALIQUOTA (Valor Em Reaisl) ", {{"LBLvAliqProd_PisST", "VAliqProd_PISST"}}},
        // COFINS.
        {"FRACST_COFINS",
         "LBLMCOFINS(12)",
         "CST Cofins",
         {{"LBLNOME_CSTCOFINS", "NOME_CSTCOFINS"},
          {"LBLCST_COFINS", "CST_COFINS"},
          {"LBLIDcstCOFINS", "IDcstCOFINS"}}},
        {"FRACOFINS", "LBLMCOFINS(0)", "TIPO DE CALCULO", {{"LBLCALC_Cofins", "CALC_COFINS"}}},
        {"FRACOFINS", "LBLMCOFINS(7)", "VALOR BASE CALCULO", {{"LBLvBC_COFINS", "vBC_COFINS", M2}}},
        {"FRACOFINS", "LBLMCOFINS(8)", "ALIQUOTA ( Percentual) ", {{"LBLpCOFINS", "pCOFINS", M2}}},
        {"FRACOFINS", "LBLMCOFINS(1)", "VALOR COFINS", {{"LBLvCOFINS", "vCOFINS", M2}}},
        {"FRACOFINS", "LBLMCOFINS(2)", "QTDE VENDIDA(qBCprod)", {{"LBLqBCprod_Cofins", "qBCProd_COFINS"}}},
        {"FRACOFINS",
         "LBLMCOFINS(9)",
         "ALIQUOTA (Valor Em Reaisl) ",
         {{"LBLvAliqProd_Cofins", "VAliqProd_COFINS", M2}}},
        {"FRACOFINSST", nullptr, "TIPO DE CALCULO", {{"LBLCALC_CofinsST", "CALC_COFINSST"}}},
        {"FRACOFINSST", nullptr, "VALOR BASE CALCULO", {{"LBLvBC_CofinsST", "vBC_COFINSST", M2}}},
        {"FRACOFINSST", nullptr, "ALIQUOTA ( Percentual) ", {{"LBLpCofinsST", "pCOFINSST", M2}}},
        {"FRACOFINSST", nullptr, "VALOR COFINS ST", {{"LBLvCofinsST", "vCOFINSST", M2}}},
        {"FRACOFINSST", nullptr, "QTDE VENDIDA(qBCprod)", {{"LBLqBCprod_CofinsST", "qBCProd_COFINSST", M2}}},
        {"FRACOFINSST",
         nullptr,
         "ALIQUOTA (Valor Em Reaisl) ",
         {{"LBLvAliqProd_CofinsST", "VAliqProd_COFINSST", M2}}},
        // The groups whose tabs stay hidden, filled all the same.
        {"FRAIMPOSTO_IMPORTACAO",
         nullptr,
         "P02-Valor da base de calculo",
         {{"LBLvBC_IImport", "vBC_IImport", M2}}},
        {"FRAIMPOSTO_IMPORTACAO",
         nullptr,
         "P03-Valor Despesas Aduaneiras",
         {{"LBLvDespAdu", "vDespAdu", M2}}},
        {"FRAIMPOSTO_IMPORTACAO", nullptr, "P04-Valor imposto importação", {{"LBLvIimport", "vIimport", M2}}},
        {"FRAIMPOSTO_IMPORTACAO", nullptr, "P05-Valor do IOF", {{"LBLvIOF", "vIOF", M2}}},
        {"FRATRIBUTOS_IPIDEV",
         nullptr,
         "Percentual IPI Mercadoria Devolvida",
         {{"LBLpIpiDev", "pIPIDev", M2}}},
        {"FRATRIBUTOS_IPIDEV", nullptr, "W12a-Valor IPI Devolvido", {{"LBLvIpiDev", "vIPIDev", M2}}},
        {"FRATRIBUTOS_ICMSINTERESTADUAL",
         nullptr,
         "NA03 vBCUFDest  -Valor Base de Calculo na UF do Destinatario",
         {{"LBLvBC_UFDest", "vBC_UFDest", M2}}},
        {"FRATRIBUTOS_ICMSINTERESTADUAL",
         nullptr,
         "NA04 vBCFCPUFDest -Valor Base de Calculo da FCP do Destinatario .:",
         {{"LBLvBC_FCPUFDest", "vBC_FCPUFDest", M2}}},
        {"FRATRIBUTOS_ICMSINTERESTADUAL",
         nullptr,
         "NA05 pFCPUFDest - Percentual ICMS Relativo FCP na UF Destino",
         {{"LBLpFCPUFDest", "pFCPUFDest", M2}}},
        {"FRATRIBUTOS_ICMSINTERESTADUAL",
         nullptr,
         "NA07 pICMSUFDest  -Aliquota Interna  UF Destinatario",
         {{"LBLpICMSUFDest", "pICMSUFDest", M2}}},
        {"FRATRIBUTOS_ICMSINTERESTADUAL",
         nullptr,
         "NA09 pICMSInter -Aliquota InterEstadual",
         {{"LBLpICMSinter", "pICMSinter", M2}}},
        {"FRATRIBUTOS_ICMSINTERESTADUAL",
         nullptr,
         "NA11 pICMSInterPart  -Percentual Provisorio da Partilha",
         {{"LBLpICMSinterPart", "pICMSinterPart", M2}}},
        {"FRATRIBUTOS_ICMSINTERESTADUAL",
         nullptr,
         "NA13 vFCPUFDest-Valor ICMS relativo ao FCP da UF de DESTINO",
         {{"LBLvFCPUFDEST", "vFCPUFDest"}}},
        {"FRATRIBUTOS_ICMSINTERESTADUAL",
         nullptr,
         "NA15 vICMSUFDest -Valor ICMS de PARTILHA PARA A -UF DO DESTINATARIO",
         {{"LBLvICMSUFDest", "vICMSUFDest", M2}}},
        {"FRATRIBUTOS_ICMSINTERESTADUAL",
         nullptr,
         "NA17 vICMSUFRemet-Valor ICMS de PARTILHA PARA A -UF DO REMETENTE",
         {{"LBLvICMSUFRem", "vICMSUFRem"}}},
        {"FRADADOSADICIONAIS", nullptr, nullptr, {{"LBLinfAdProd", "infAdProd"}}},
    };
    return r;
}

// Filled all the same, never seen.
const char* const HIDDEN_FROM_START[] = {
    "LBLCODPROD",     "LBLGENERO",          "LBLIDcstICMS",    "LBLIDcstIPI",  "LBLIDcstPIS",
    "LBLIDcstCOFINS", "LBLmodBC",           "LBLMOTDESICMS",   "LBLmodBC_IST", "LBLpCredSN",
    "LBLvCredIcmsSN", "LBLpRedBC_IcmsEfet", "LBLvBC_IcmsEfet", "LBLpIcmsEfet", "LBLvIcmsEfet",
};

// The caption numbers of all the rows in FRAICMS, hidden before the rules for a CST show some of
// them again. A new named row in that frame belongs here too, or it would appear with every CST
// that opens the frame. Numbers 18 and 19 are left out because they head the group in FRACST_ICMS.
const char* const ICMS_CAPTIONS[] = {"0", "1", "2", "3", "4", "9", "11", "12", "13", "16", "17"};
// The same for the rows placed directly in FRAICMSST. Captions 21 and 22 sit in its inner frames
// and are not part of this list.
const char* const ICMSST_CAPTIONS[] = {"5", "6", "7", "8", "10", "14", "15", "23", "24", "25"};

// Builds the key used in labels_ and captionRows_: "9" gives LBLMICMS(9).
QString micms(const char* index) {
    return QStringLiteral("LBLMICMS(%1)").arg(QLatin1String(index));
}

// Compares exactly, without trimming or reading numbers: "00" matches "00" but neither "0" nor "
// 00". The texts pass through QLatin1String, so keep them plain ASCII.
bool oneOf(const QString& v, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        if (v == QLatin1String(t)) return true;
    return false;
}

// The ICMS CST read as a number; a text that is none is no number at all.
std::optional<qint64> cstNumber(const QString& cst) {
    bool ok = false;
    // "10", " 10 " and "010" all give 10, while an empty text or one with letters gives nullopt.
    // The ok flag is needed because toLongLong() returns 0 for a failed parse as well as for a
    // real 0.
    const qint64 n = cst.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

const NfeAnnexTraits& traits() {
    // The fields are filled by position, so they must stay in the order NfeAnnexTraits declares
    // them. The keys of the last field are the strings the methods below look up in t_.traps, so a
    // name changed on one side only would no longer find its code.
    static const NfeAnnexTraits t{
        "FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS",
        704,
        "DETALHES DE PRODUTOS E SERVIÇOS -NFe",
        "DETALHE-NFe-PRODUTOS",
        // The CT-e and NFC-e screens hand their item under "NFe-DETALHE".
        {"DETALHE NFe PROPRIO-SAIDA", "DETALHE NFe PROPRIO-ENTRADA", "DETALHE NFe TERCEIRO", "NFe-DETALHE"},
        "LBLMIDpRNF",
        "IDpRNF.:",
        "LBLIDpRNF",
        true,
        false,
        false,
        {{"Form_Load", "T-0704-00000"},
         {"IDENTIFICAR_FORMULARIO", "T-0704-00001"},
         {"INICIAR_TELA", "T-0704-00002"},
         {"IDENTIFICAR_OUTROFORMULARIO", "T-0704-00004"},
         {"MOSTRAR_BOTOES", "T-0704-00005"},
         {"MOSTRAR_OBJETOS", "T-0704-00006"},
         {"BtSair_Click", "T-0704-00008"},
         {"MOSTRAR_OBJETOS_ICMS", "T-0704-00009"},
         {"MOSTRAR_OBJETOS_IPI", "T-0704-00014"},
         {"MOSTRAR_OBJETOS_PIS", "T-0704-00015"},
         {"MOSTRAR_OBJETOS_COFINS", "T-0704-00016"},
         // The item read carries the short form of the code.
         {"EXIBIR_PEDIDO_SELECIONADO", "T068017"}},
    };
    return t;
}

}  // namespace

FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS(QWidget* parent)
    : NfeAnnexWindow(traits(), parent) {
    // Created before Form_Load() because MOSTRAR_BOTOES() hides the button through this pointer.
    BTCONFIRMAR = new QPushButton(FRAOPCAO);
    BTCONFIRMAR->setObjectName(QStringLiteral("BTCONFIRMAR"));
    FRAOPCAO->layout()->addWidget(BTCONFIRMAR);
    buildTabs();
    // Comes last: the methods that fill and display the window use the tab sets and labels that
    // buildTabs() has just made, without testing the tab set pointers.
    Form_Load();
}

// Works from the outside in: tab sets and pages, then the frames nested in them, and finally the
// labels, which need the grid of their frame. Parents are fetched from frames_ by name, so a frame
// has to be created before anything is placed inside it.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::buildTabs() {
    // The order of the page() calls gives the indices MOSTRAR_OBJETOS() uses: DADOS is 0, TRIBUTOS
    // is 1 and +DETALHES is 2.
    TABPRODUTO = tabSet("TABPRODUTO", this);
    QWidget* dados = page(TABPRODUTO, "DADOS");
    QWidget* tributos = page(TABPRODUTO, "TRIBUTOS");
    QWidget* detalhes = page(TABPRODUTO, "+DETALHES");

    QGroupBox* fraDados = frame("FRADADOS", dados);
    frame("FRAPRODUTO_NOTA", fraDados, "INFORME OS DADOS DO PRODUTO - NOME E DESCRIÇÃO");
    frame("FRADADOS_NCM", fraDados, "CLASSIFICAÇÃO FISCAL");
    QGroupBox* mve = frame("FRADADOS_MVE", fraDados, "I05a-MVE");
    GRIDMVE = kit::addGrid("GRIDMVE", mve);

    TABTRIBUTOS = tabSet("TABTRIBUTOS", tributos);
    // The position in this table is the tab's index in TABTRIBUTOS. The ICMS, IPI, PIS and COFINS
    // display methods open tabs 0 to 3 by number, so a new tax goes at the end, or those numbers
    // have to change with it.
    const struct {
        const char* caption;
        const char* frame;
    } taxTabs[] = {{"ICMS", "FRACST_ICMS"},
                   {"IPI", "FRACST_IPI"},
                   {"PIS", "FRACST_PIS"},
                   {"COFINS", "FRACST_COFINS"},
                   {"I Importação", "FRAIMPOSTO_IMPORTACAO"},
                   {"ISSQN", "FRAISSQN"},
                   {"Ipi Devolvido", "FRATRIBUTOS_IPIDEV"},
                   {"I.IntEstadual", "FRATRIBUTOS_ICMSINTERESTADUAL"}};
    for (const auto& t : taxTabs) frame(t.frame, page(TABTRIBUTOS, t.caption));
    // The detail frames lie inside the header frame made by the loop above. Hiding FRACST_ICMS
    // therefore hides the whole group, and an inner frame is seen only when each of its parents is
    // shown as well.
    QGroupBox* icms = frame("FRAICMS", frames_.value(QStringLiteral("FRACST_ICMS")), "ICMS");
    frame("FRAICMS_FCP", icms, "FCP");
    QGroupBox* icmsSt = frame("FRAICMSST", frames_.value(QStringLiteral("FRACST_ICMS")), "ICMSST");
    frame("FRAICMSST_FCPST", icmsSt, "FCPST");
    frame("FRAICMSST_FCPRet", icmsSt, "FCPSTRetido");
    QGroupBox* ipi = frame("FRAIPI", frames_.value(QStringLiteral("FRACST_IPI")), "IPI");
    frame("FRAIPI_PERCENTUAL", ipi, "CALCULO POR PERCENTUAL");
    frame("FRAIPI_VALOR", ipi, "CALCULO POR VALOR");
    frame("FRAPIS", frames_.value(QStringLiteral("FRACST_PIS")), "PIS");
    frame("FRAPISST", frames_.value(QStringLiteral("FRACST_PIS")), "PISST");
    frame("FRACOFINS", frames_.value(QStringLiteral("FRACST_COFINS")), "COFINS");
    frame("FRACOFINSST", frames_.value(QStringLiteral("FRACST_COFINS")), "COFINSST");

    // Here too the call order sets the indices: additional data 0, import 1, export 2, tracing 3
    // and specific products 4. MOSTRAR_OBJETOS() opens 0, 3 and 4 by number.
    TABDETPROD = tabSet("TABDETPROD", detalhes);
    frame("FRADADOSADICIONAIS", page(TABDETPROD, "DADOS ADICIONAIS"), "Dados Adicionais Do Produto");
    QGroupBox* importacao = frame("FRAIMPORTACAO", page(TABDETPROD, "IMPORTAÇÃO"), "IMPORTAÇÃO");
    QGroupBox* incluir = frame("FRAIMPORTACAO_INCLUIR", importacao);
    frame("FRAIMPORTACAO_ADUANEIRO", incluir, "Adiçoes (100 NO maximo)");
    frame("FRAIMPORTACAO_DESMB", incluir, "DESEMBARAÇO ADUANEIRO");
    GRIDIMPORTA = kit::addGrid("GRIDIMPORTA", importacao);
    frame("FRAEXPORTACAO", page(TABDETPROD, "EXPORTAÇÃO"), "EXPORTAÇOES");
    frame("FRARASTRO", page(TABDETPROD, "RASTREABILIDADE"), "RASTREABILIDADE");
    QWidget* especifico = page(TABDETPROD, "ESPECIFICO");
    QGroupBox* arma = frame("FRAESPECIFICO_ARMA", especifico, "ARMAMENTO");
    GRIDARMAMENTO = kit::addGrid("GRIDARMAMENTO", arma);
    frame("FRAESPECIFICO_ARMA_INCLUIR", arma);
    QGroupBox* combustivel = frame("FRAESPECIFICO_COMBUSTIVEL", especifico, "COMBUSTIVEL");
    frame("FRAESPECIFICO_COMBUSTIVEL_ANP", combustivel);
    frame("FRAESPECIFICO_COMBUSTIVEL_CIDE", combustivel, "CIDE");
    QGroupBox* medicamento = frame("FRAESPECIFICO_MEDICAMENTO", especifico, "MEDICAMENTO");
    GRIDMEDICAMENTO = kit::addGrid("GRIDMEDICAMENTO", medicamento);
    frame("FRAESPECIFICO_MEDICAMENTO_INCLUIR", medicamento);

    // The rows of each frame, in a grid above its inner frames.
    auto gridOf = [&](const QString& name) -> QGridLayout* {
        // The grid has to be the first layout item of each frame and of the tax page, since the
        // cast that follows is unchecked. The holder is not tested either, so every frame named in
        // the table must have been created above.
        QWidget* holder = name == QLatin1String("TAB_TRIBUTOS") ? tributos : frames_.value(name);
        return static_cast<QGridLayout*>(holder->layout()->itemAt(0)->layout());
    };
    for (const Row& r : rows()) {
        QGridLayout* grid = gridOf(QString::fromLatin1(r.frame));
        // Read before anything is added, so it is the next line below the rows already placed; the
        // caption and all values of this row then share it.
        const int line = grid->rowCount();
        if (r.text) {
            auto* caption = new QLabel(QString::fromUtf8(r.text), grid->parentWidget());
            // Only a named caption is entered in labels_, where showCaption() and hideCaption()
            // look for it.
            if (r.caption) {
                caption->setObjectName(QString::fromLatin1(r.caption));
                labels_.insert(caption->objectName(), caption);
            }
            grid->addWidget(caption, line, 0);
        }
        QList<QLabel*> values;
        // Column 0 stays reserved for the caption even when the row has none, so values line up
        // from row to row.
        int column = 1;
        for (const Value& v : r.values)
            values << addLabel(QString::fromLatin1(v.label), grid, line, column++);
        // Remembers which values belong to the caption, so that hiding it can take the whole row
        // along. For LBLMICMS(0) the list holds LBLMODALIDADE_BC and LBLmodBC.
        if (r.caption) captionRows_.insert(QString::fromLatin1(r.caption), values);
    }
    // Each name in that list has to occur in rows(), as the pointer found is used without a test.
    // The edit of the ST row that follows goes through operator[] because value() would return a
    // copy. With LBLMODALIDADE_BCST out of the list, hideCaption() on caption 5 leaves that label
    // alone.
    for (const char* l : HIDDEN_FROM_START) labels_.value(QString::fromLatin1(l))->hide();
    // The ST modality's text stands in its caption's row but shows whenever its frame does.
    captionRows_[QStringLiteral("LBLMICMS(5)")].removeAll(
        labels_.value(QStringLiteral("LBLMODALIDADE_BCST")));
}

// Copies the item into the labels and into flags, the two sources the display methods read.
// Without an item id, or when no record is found, it returns early and both keep what they held
// before.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::EXIBIR_PEDIDO_SELECIONADO() {
    trap(t_.traps["EXIBIR_PEDIDO_SELECIONADO"], LBLPSE, LBLPRC, [&] {
        if (!IDpRnf) return;
        // Held in a named local so that the handle outlives the read that uses its connection.
        const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
        const std::optional<NfeItemRecord> item = readNfeItem(veldrano.connection(), *IDpRnf);
        if (!item) return;
        for (const Row& r : rows())
            for (const Value& v : r.values) {
                // Labels without a column, such as LBLCALC_IPI, are skipped here and not cleared.
                if (!v.column) continue;
                const std::optional<ItemValue> value = item->value(QString::fromLatin1(v.column));
                // Starts empty and is written even when the item has no value for the column, so
                // nothing from an earlier item lingers in the label.
                QString shown;
                if (value) {
                    // The type of the value decides the formatting, not the mask. LBLUF_ST has a
                    // mask in the table, yet a state held as the text "SP" is shown unchanged. A
                    // value that is not a Decimal must be a QString, since std::get throws for any
                    // other alternative.
                    if (const Decimal* n = std::get_if<Decimal>(&*value))
                        shown = v.mask ? n->format(QString::fromLatin1(v.mask)) : n->toBrazilianPlain();
                    else
                        shown = std::get<QString>(*value);  // a mask leaves a text as it stands
                }
                setLabel(QString::fromLatin1(v.label), shown);
            }
        // Set last and from the same record, so a completed read leaves flags and labels
        // describing the same item.
        flags = itemFlags(*item);
    });
}

// Runs at the start of MOSTRAR_OBJETOS(), so the confirm button is hidden again on each refresh.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::MOSTRAR_BOTOES() {
    trap(t_.traps["MOSTRAR_BOTOES"], LBLPSE, LBLPRC, [&] { BTCONFIRMAR->hide(); });
}

// Takes frames and labels in one list; a name found in frames_ is treated as a frame and labels_
// is not tried. A name in neither map is passed over silently, so a misspelt one is noticed only
// because something is missing from the screen.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::showNamed(std::initializer_list<const char*> names) {
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        if (QGroupBox* f = frames_.value(name))
            f->show();
        else if (QLabel* l = labels_.value(name))
            l->show();
    }
}

// Uses the same lookup as showNamed(). In Qt, hiding a frame takes its children off the screen
// without changing their own hidden state, so a caption hidden earlier is still hidden when its
// frame returns.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::hideNamed(std::initializer_list<const char*> names) {
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        if (QGroupBox* f = frames_.value(name))
            f->hide();
        else if (QLabel* l = labels_.value(name))
            l->hide();
    }
}

// An empty list shows all the values recorded for the row, even those buildTabs() hid from the
// start, so a row holding such labels needs its values named. For LBLMICMS(0) the caller names
// only LBLMODALIDADE_BC, and LBLmodBC stays hidden. The caption itself must exist in labels_, as
// it is not tested.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::showCaption(const QString& caption,
                                                       std::initializer_list<const char*> values) {
    labels_.value(caption)->show();
    if (values.size() == 0)
        for (QLabel* l : captionRows_.value(caption)) l->show();
    showNamed(values);
}

// Clears the whole row, not just the values a rule may have named, so the rules for the next CST
// start from a blank row. The caption must exist in labels_.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::hideCaption(const QString& caption) {
    labels_.value(caption)->hide();
    for (QLabel* l : captionRows_.value(caption)) l->hide();
}

// Hides first and then opens what the current item calls for, so the result does not depend on
// what the previous item showed. The item has to be loaded beforehand, because the choices rest on
// flags and on label texts.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::MOSTRAR_OBJETOS() {
    trap(t_.traps["MOSTRAR_OBJETOS"], LBLPSE, LBLPRC, [&] {
        MOSTRAR_BOTOES();
        // Each tab is hidden as well as the set around it; showing a set later brings back only
        // the tabs opened by index after this point.
        for (QTabWidget* set : {TABPRODUTO, TABTRIBUTOS, TABDETPROD}) {
            set->hide();
            for (int t = 0; t < set->count(); ++t) set->setTabVisible(t, false);
        }
        // Frames left out of this list lie inside one that is in it: FRAPRODUTO_NOTA disappears
        // with FRADADOS, and the FCP frames with FRAICMS and FRAICMSST.
        hideNamed({"FRADADOS",
                   "FRADADOS_MVE",
                   "FRADADOS_NCM",
                   "FRACST_ICMS",
                   "FRAICMS",
                   "FRAICMSST",
                   "FRACST_IPI",
                   "FRAIPI",
                   "FRAIPI_PERCENTUAL",
                   "FRAIPI_VALOR",
                   "FRACST_PIS",
                   "FRAPIS",
                   "FRAPISST",
                   "FRACST_COFINS",
                   "FRACOFINS",
                   "FRACOFINSST",
                   "FRAIMPOSTO_IMPORTACAO",
                   "FRAISSQN",
                   "FRATRIBUTOS_IPIDEV",
                   "FRATRIBUTOS_ICMSINTERESTADUAL",
                   "FRADADOSADICIONAIS",
                   "FRAIMPORTACAO",
                   "FRAIMPORTACAO_ADUANEIRO",
                   "FRAIMPORTACAO_DESMB",
                   "FRAIMPORTACAO_INCLUIR",
                   "FRAEXPORTACAO",
                   "FRARASTRO",
                   "FRAESPECIFICO_ARMA",
                   "FRAESPECIFICO_ARMA_INCLUIR",
                   "FRAESPECIFICO_COMBUSTIVEL",
                   "FRAESPECIFICO_COMBUSTIVEL_ANP",
                   "FRAESPECIFICO_COMBUSTIVEL_CIDE",
                   "FRAESPECIFICO_MEDICAMENTO",
                   "FRAESPECIFICO_MEDICAMENTO_INCLUIR"});
        // In any other process state the window stays with its three tab sets hidden.
        if (LBLPROCESSO != QLatin1String("INICIAR")) return;
        TABPRODUTO->show();
        TABPRODUTO->setTabVisible(0, true);
        showNamed({"FRADADOS", "FRADADOS_MVE", "FRADADOS_NCM"});
        TABPRODUTO->setTabVisible(1, true);
        // Shown before the flags are looked at, since each tax method opens only its own tab. With
        // no tax flag at S the page still appears, but without a tax tab.
        TABTRIBUTOS->show();
        const QString S = QStringLiteral("S");
        if (flags.FLAG_ICMS == S) {
            MOSTRAR_OBJETOS_ICMS();
            // Brings ICMS to the front, and has to follow the call that makes its tab visible.
            TABTRIBUTOS->setCurrentIndex(0);
        }
        if (flags.FLAG_IPI == S) MOSTRAR_OBJETOS_IPI();
        if (flags.FLAG_PIS == S) MOSTRAR_OBJETOS_PIS();
        if (flags.FLAG_COFINS == S) MOSTRAR_OBJETOS_COFINS();
        TABPRODUTO->setTabVisible(2, true);
        TABDETPROD->show();
        TABDETPROD->setTabVisible(0, true);
        showNamed({"FRADADOSADICIONAIS"});
        TABDETPROD->setCurrentIndex(0);
        if (flags.FLAG_RASTRO == S) {
            TABDETPROD->setTabVisible(3, true);
            showNamed({"FRARASTRO"});
        }
        // Any value other than NAO opens the tab, and the letter then picks the frames: A for
        // weapons, C for fuel, M for medicine. A value outside these opens the tab with none of
        // the three.
        if (flags.TIPO_ESPECIFICO != QLatin1String("NAO")) {
            TABDETPROD->setTabVisible(4, true);
            if (flags.TIPO_ESPECIFICO == QLatin1String("A"))
                showNamed({"FRAESPECIFICO_ARMA", "FRAESPECIFICO_ARMA_INCLUIR"});
            else if (flags.TIPO_ESPECIFICO == QLatin1String("C"))
                showNamed({"FRAESPECIFICO_COMBUSTIVEL", "FRAESPECIFICO_COMBUSTIVEL_ANP",
                           "FRAESPECIFICO_COMBUSTIVEL_CIDE"});
            else if (flags.TIPO_ESPECIFICO == QLatin1String("M"))
                showNamed({"FRAESPECIFICO_MEDICAMENTO", "FRAESPECIFICO_MEDICAMENTO_INCLUIR"});
        }
        // Each refresh ends on the product data, whichever page was open before.
        TABPRODUTO->setCurrentIndex(0);
    });
}

// Starts from the bare header and adds frames and rows by CST. "10" opens FRAICMS with rows 0, 1,
// 2, 11 and 12, and FRAICMSST with rows 5 to 8 and 10. "40" with an exemption reason opens FRAICMS
// with row 9 alone. A CST in none of the lists, such as "60", leaves just origin and CST.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::MOSTRAR_OBJETOS_ICMS() {
    trap(t_.traps["MOSTRAR_OBJETOS_ICMS"], LBLPSE, LBLPRC, [&] {
        TABTRIBUTOS->setTabVisible(0, true);
        showNamed({"FRACST_ICMS"});
        // FRAICMS_FCP is hidden by name besides its parent, because FRAICMS returns for many CSTs
        // while the FCP frame may return only when FLAG_FCP is S.
        hideNamed({"FRAICMS", "FRAICMS_FCP", "FRAICMSST", "FRAICMSST_FCPRet"});
        for (const char* c : ICMS_CAPTIONS) hideCaption(micms(c));
        hideCaption(micms("20"));
        for (const char* c : ICMSST_CAPTIONS) hideCaption(micms(c));
        hideCaption(micms("22"));

        // Read back from the label and not from the record, so the rules follow the text
        // EXIBIR_PEDIDO_SELECIONADO() put there.
        const QString cst = text(QStringLiteral("LBLCST_ICMS"));
        if (oneOf(cst, {"00", "10", "20", "51", "70", "90"})) {
            showNamed({"FRAICMS"});
            showCaption(micms("0"), {"LBLMODALIDADE_BC"});
            showCaption(micms("1"), {"LBLpICMS"});
            showCaption(micms("11"), {"LBLvBC_ICMS"});
            showCaption(micms("12"), {"LBLvICMS"});
            // The flag counts only for the CSTs tested above: with "30" the item's own FCP stays
            // hidden even when the flag is S.
            if (flags.FLAG_FCP == QLatin1String("S")) {
                showNamed({"FRAICMS_FCP"});
                showCaption(micms("20"));
            }
        }
        // Shows the base reduction. CST 10 is tested as a number, so "010" passes as well, while a
        // text that is no number gives nullopt and compares unequal to 10.
        if (oneOf(cst, {"20", "51", "70", "90"}) || cstNumber(cst) == 10)
            showCaption(micms("2"), {"LBLpRedBC_ICMS"});
        // The whole name has to match, accents included, which is why the constant is decoded with
        // fromUtf8(). One differing character leaves the margin row hidden.
        if (cst == QLatin1String("10") &&
            text(QStringLiteral("LBLNOME_CSTICMS")) == QString::fromUtf8(SHARING_CST10))
            showCaption(micms("4"), {"LBLPMVAST"});
        if (oneOf(cst, {"20", "30", "40", "41", "50", "51", "70", "90"})) {
            // CST 41 closes the frame. For the others the exemption reason decides: "30", "40" and
            // "50", which did not open FRAICMS above, open it here with row 9 alone if
            // LBLMOTIVO_DesonICMS has text. Without a reason this step changes nothing for them.
            if (cst == QLatin1String("41")) {
                hideNamed({"FRAICMS", "LBLMOTDESICMS"});
                labels_.value(micms("9"))->hide();
            } else if (!text(QStringLiteral("LBLMOTIVO_DesonICMS")).isEmpty()) {
                showNamed({"FRAICMS"});
                showCaption(micms("9"), {"LBLMOTIVO_DesonICMS"});
            }
        }
        // The first test has already opened the frame for 51, so this adds the deferral rate to
        // the base, rate and amount rows.
        if (cst == QLatin1String("51")) {
            showNamed({"FRAICMS"});
            showCaption(micms("3"), {"LBLpDiferimento"});
        }
        // Independent of the tests above: 10, 70 and 90 show both the own ICMS and the ST frame,
        // while 30 shows the ST frame and gets FRAICMS only through an exemption reason.
        if (oneOf(cst, {"10", "30", "70", "90"})) {
            showNamed({"FRAICMSST"});
            showCaption(micms("5"), {"LBLmodBC_IST"});
            showCaption(micms("6"), {"LBLpIST"});
            showCaption(micms("8"), {"LBLpRedBC_IST"});
            showCaption(micms("7"), {"LBLPMVASTST"});
        }
        // This row lies in FRAICMSST, which both CSTs have just opened; 30 and 70 open that frame
        // without it.
        if (oneOf(cst, {"10", "90"})) showCaption(micms("10"), {"LBLUF_ST"});
    });
}

void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::MOSTRAR_OBJETOS_IPI() {
    trap(t_.traps["MOSTRAR_OBJETOS_IPI"], LBLPSE, LBLPRC, [&] {
        TABTRIBUTOS->setTabVisible(1, true);
        showNamed({"FRACST_IPI"});
        // The two calculation frames lie inside FRAIPI and are hidden by name, otherwise they
        // would come back with it for CST 00. The group's heading, LBLMICMS(26), is not among the
        // captions cleared next, so it stays with FRACST_IPI.
        hideNamed({"FRAIPI", "FRAIPI_PERCENTUAL", "FRAIPI_VALOR"});
        for (const char* c : {"0", "1", "2", "3", "4", "5", "11"})
            hideCaption(QStringLiteral("LBLMIPI(%1)").arg(QLatin1String(c)));
        // Situation 00 shows the frame's caption alone.
        if (text(QStringLiteral("LBLCST_IPI")) == QLatin1String("00")) showNamed({"FRAIPI"});
    });
}

// CST 01 and 02 show base, rate and amount, and 03 adds the kind of calculation above them. Any
// other CST, "99" for one, returns early and leaves the header alone.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::MOSTRAR_OBJETOS_PIS() {
    trap(t_.traps["MOSTRAR_OBJETOS_PIS"], LBLPSE, LBLPRC, [&] {
        TABTRIBUTOS->setTabVisible(2, true);
        showNamed({"FRACST_PIS"});
        hideNamed({"FRAPIS", "FRAPISST"});
        // These are all the captions in FRAPIS. LBLMPIS(11) is left out because it heads the group
        // and has to stay visible.
        for (const char* c : {"0", "1", "2", "7", "8", "12"})
            hideCaption(QStringLiteral("LBLMPIS(%1)").arg(QLatin1String(c)));
        const QString cst = text(QStringLiteral("LBLCST_PIS"));
        if (!oneOf(cst, {"01", "02", "03"})) return;
        showNamed({"FRAPIS"});
        if (cst == QLatin1String("03")) showCaption(QStringLiteral("LBLMPIS(0)"));
        for (const char* c : {"7", "1", "8"})
            showCaption(QStringLiteral("LBLMPIS(%1)").arg(QLatin1String(c)));
    });
}

// The rules are not the same as for PIS: 01 and 02 show base, rate and amount, 03 to 09 leave the
// header alone, and any other CST shows only the kind of calculation. So "03" opens the detail
// frame for PIS but not here.
void FISCAL_FRMNFe_ANEXO_DETALHE_PRODUTOS::MOSTRAR_OBJETOS_COFINS() {
    trap(t_.traps["MOSTRAR_OBJETOS_COFINS"], LBLPSE, LBLPRC, [&] {
        TABTRIBUTOS->setTabVisible(3, true);
        showNamed({"FRACST_COFINS"});
        hideNamed({"FRACOFINS", "FRACOFINSST"});
        // LBLMCOFINS(12) heads the group in FRACST_COFINS and is therefore not cleared.
        for (const char* c : {"0", "1", "2", "7", "8", "9"})
            hideCaption(QStringLiteral("LBLMCOFINS(%1)").arg(QLatin1String(c)));
        const QString cst = text(QStringLiteral("LBLCST_COFINS"));
        if (oneOf(cst, {"01", "02"})) {
            showNamed({"FRACOFINS"});
            for (const char* c : {"7", "8", "1"})
                showCaption(QStringLiteral("LBLMCOFINS(%1)").arg(QLatin1String(c)));
        } else if (!oneOf(cst, {"03", "04", "05", "06", "07", "08", "09"})) {
            // Reached by a CST outside 01 to 09, such as "49" or "99", and also by an empty text.
            showNamed({"FRACOFINS"});
            showCaption(QStringLiteral("LBLMCOFINS(0)"));
        }
    });
}

}  // namespace vel::documents
