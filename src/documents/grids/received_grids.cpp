#include "documents/grids/received_grids.h"

#include <QDate>

#include "common/checks.h"
#include "documents/grids/table_parts.h"

namespace vel::documents::grids {

using parts::C;
using parts::L;

namespace {

QString pad(const QString& v, int digits) {
    return v.rightJustified(digits, QLatin1Char('0'));
}

QString date(const QString& v) {
    return toDisplayDate(QDate::fromString(v.left(10), Qt::ISODate));
}

}  // namespace

const GridTable& payableGrid() {
    // Each party table is joined only for its own types, so a duplicate is never repeated by the
    // party tables; the expense's other companions show nothing and are left out.
    static const GridTable g{
        "GRIDPAGAMENTO",
        {{"DUPLICATA", 1000, C, nullptr},
         {"PARCELA", 900, L, nullptr},
         {"RAZAO SOCIAL", 5000, L, nullptr},
         {"VENCTO", 1200, L, nullptr},
         {"VL.DUPLICATAMO", 1500, L, nullptr},
         {"MOEDA ORIGINAL", 1800, L, nullptr},
         {"CFMO", 800, C, nullptr},
         {"VL.DUPLICATA", 1500, L, nullptr},
         {"NOTA FISCAL / DATA", 2000, L, nullptr},
         {"TIPO PAGAMENTO", 2000, L, nullptr},
         {"FORMA PAGAMENTO", 2000, L, nullptr},
         {"PAGAMENTO", 2000, L, nullptr},
         {"DOCUMENTO", 4000, L, nullptr},
         {"DATA PGTO", 1500, L, nullptr},
         {"VALOR PGTO", 1500, L, nullptr},
         {"STATUS", 10000, L, nullptr}},
        "SELECT A1.NR_DUPLICATA, A1.NR_PAR, A1.DT_VCTO, A1.vDUPLICATA, A.CRS, A.DOCUMENTO, A2.NR_DF, "
        "A2.DT_DF, "
        "M.MOEDA_ORIGINAL, M.INDICE, B.OPERACAO_FINANCEIRA, B1.FORMA_OPFI, B2.TIPO_OPFI, Z.STATUS, "
        "TR.TIPO_RS, "
        "CASE WHEN A.IDtRS IN (1, 2) THEN R1.RAZAO_SOCIAL WHEN A.IDtRS = 3 THEN R3.RAZAO_SOCIAL "
        "WHEN A.IDtRS = 4 THEN R4.RAZAO_SOCIAL WHEN A.IDtRS = 5 THEN R5.RAZAO_SOCIAL "
        "WHEN A.IDtRS = 6 THEN R6.RAZAO_SOCIAL WHEN A.IDtRS = 7 THEN R7.RAZAO_SOCIAL "
        "WHEN A.IDtRS = 8 THEN R8.RAZAO_SOCIAL WHEN A.IDtRS = 9 THEN R9.RAZAO_SOCIAL "
        "WHEN A.IDtRS = 10 THEN R10.RAZAO_SOCIAL WHEN A.IDtRS = 11 THEN R11.RAZAO_SOCIAL "
        "WHEN A.IDtRS = 16 THEN R16.RAZAO_SOCIAL WHEN A.IDtRS IN (17, 18) THEN R17.RAZAO_SOCIAL "
        "WHEN A.IDtRS = 23 THEN R23.RAZAO_SOCIAL WHEN A.IDtRS = 24 THEN R24.RAZAO_SOCIAL "
        "WHEN A.IDtRS = 25 THEN R25.RAZAO_SOCIAL WHEN A.IDtRS = 26 THEN R26.RAZAO_SOCIAL "
        "WHEN A.IDtRS = 100 THEN R100.RAZAO_SOCIAL END AS RAZAO_SOCIAL "
        "FROM FIN_DESPESA_DUPLICATA A1 JOIN fin_despesa A ON A.NR_DESPESA = A1.NR_DESPESA "
        "LEFT JOIN fin_despesa_arqldesp A2 ON A2.nLDesp = A.nLDesp "
        "LEFT JOIN fin_moeda M ON M.cMO = A1.cMO "
        "LEFT JOIN finztr_opfi B ON B.OPFI = A1.OPFI "
        "LEFT JOIN finztr_opfi_forma B1 ON B1.fOPFI = A1.fOPFI "
        "LEFT JOIN finztr_opfi_tipo B2 ON B2.tOPFI = B1.tOPFI "
        "LEFT JOIN ztr_status Z ON Z.SPS = A1.SPS "
        "LEFT JOIN SIS_RS_IDTIPO TR ON TR.IDtRS = A.IDtRS "
        "LEFT JOIN sis_rs_cliente R1 ON A.IDtRS IN (1, 2) AND R1.CRS = A.CRS "
        "LEFT JOIN SIS_RS_FUNCIONARIO R3 ON A.IDtRS = 3 AND R3.CRS = A.CRS "
        "LEFT JOIN SIS_RS_FORNECEDOR R4 ON A.IDtRS = 4 AND R4.CRS = A.CRS "
        "LEFT JOIN sis_rs_orgaopublico R5 ON A.IDtRS = 5 AND R5.CRS = A.CRS "
        "LEFT JOIN SIS_RS_TRANSPORTADORA R6 ON A.IDtRS = 6 AND R6.CRS = A.CRS "
        "LEFT JOIN SIS_RS_SOCIO R7 ON A.IDtRS = 7 AND R7.CRS = A.CRS "
        "LEFT JOIN SIS_RS_INSTITUICAO_FINANCEIRA R8 ON A.IDtRS = 8 AND R8.CRS = A.CRS "
        "LEFT JOIN SIS_RS_ADMINISTRADORA R9 ON A.IDtRS = 9 AND R9.CRS = A.CRS "
        "LEFT JOIN SIS_RS_EMPRESA R10 ON A.IDtRS = 10 AND R10.CRS = A.CRS "
        "LEFT JOIN SIS_RS_CONTABILIDADE R11 ON A.IDtRS = 11 AND R11.CRS = A.CRS "
        "LEFT JOIN SIS_RS_ARMAZEM R16 ON A.IDtRS = 16 AND R16.CRS = A.CRS "
        "LEFT JOIN SIS_RS_PSPUBLICO R17 ON A.IDtRS IN (17, 18) AND R17.CRS = A.CRS "
        "LEFT JOIN SIS_RS_SEGURADORA R23 ON A.IDtRS = 23 AND R23.CRS = A.CRS "
        "LEFT JOIN sis_rs_agimobiliario R24 ON A.IDtRS = 24 AND R24.CRS = A.CRS "
        "LEFT JOIN SIS_RS_SINDICATO R25 ON A.IDtRS = 25 AND R25.CRS = A.CRS "
        "LEFT JOIN SIS_RS_PSSERVICO R26 ON A.IDtRS = 26 AND R26.CRS = A.CRS "
        "LEFT JOIN sis_rs_fornecedorsemid R100 ON A.IDtRS = 100 AND R100.CRS = A.CRS "
        "WHERE A1.NR_DESPESA = ? AND A.SIT_REG = 'E' ORDER BY A1.NR_DUPLICATA LIMIT 2001"};
    return g;
}

PayableRows loadPayableGrid(db::Connection& c, qint64 NR_DESPESA) {
    const db::RecordSet rs = c.query(QString::fromUtf8(payableGrid().statement), {NR_DESPESA});
    auto at = [&](const char* n) { return rs.columnIndex(QString::fromLatin1(n)); };
    const int dup = at("NR_DUPLICATA"), par = at("NR_PAR"), crs = at("CRS"), name = at("RAZAO_SOCIAL"),
              type = at("TIPO_RS"), due = at("DT_VCTO"), value = at("vDUPLICATA"),
              coin = at("MOEDA_ORIGINAL"), index = at("INDICE"), df = at("NR_DF"), dfDate = at("DT_DF"),
              kind = at("TIPO_OPFI"), form = at("FORMA_OPFI"), op = at("OPERACAO_FINANCEIRA"),
              doc = at("DOCUMENTO"), status = at("STATUS");
    PayableRows out;
    const int n = std::min(rs.size(), PAYABLE_LIMIT);
    out.more = rs.size() > PAYABLE_LIMIT;
    out.rows.cells.reserve(static_cast<std::size_t>(n));
    auto text = [&](int r, int i) { return rs.isNull(r, i) ? QString() : rs.text(r, i); };
    for (int r = 0; r < n; ++r) {
        std::vector<QString> row(16);
        if (!rs.isNull(r, dup)) row[0] = pad(rs.text(r, dup), 9);
        row[1] = text(r, par);
        if (!rs.isNull(r, type) && !rs.isNull(r, crs)) row[2] = text(r, name);
        if (!rs.isNull(r, due)) row[3] = date(rs.text(r, due));
        if (!rs.isNull(r, value)) {
            row[4] = Decimal::fromFieldOrZero(rs.text(r, value)).format(u"##,###,##0.00");
            row[7] = row[4];
        }
        row[5] = text(r, coin);
        if (!rs.isNull(r, index)) row[6] = Decimal::fromFieldOrZero(rs.text(r, index)).format(u"##0.000");
        if (!rs.isNull(r, df))
            row[8] = pad(rs.text(r, df), 9) + QStringLiteral(" - ") +
                     (rs.isNull(r, dfDate) ? QString() : date(rs.text(r, dfDate)));
        row[9] = text(r, kind);
        row[10] = text(r, form);
        row[11] = text(r, op);
        row[12] = text(r, doc);
        row[15] = text(r, status);
        out.rows.cells.push_back(std::move(row));
    }
    return out;
}

const GridTable& receiptItemGrid(qint64 IDtRMR) {
    auto columns = [](const char* third) {
        return std::vector<DataColumn>{{"Envio", 1000, kKeep, "nENVIO"},
                                       {"ITEM", 1000, C, "ITEM", Cell::Pad3},
                                       {"SubItem", 1000, L, "SUBITEM", Cell::Pad3},
                                       {third, 1000, L, "OS_IDPROD"},
                                       {"CTRLI", 800, C, "CTRL_INTERNO"},
                                       {"SERIE", 1500, L, "SERIE_PECA"},
                                       {"SERIAL CLIENTE", 2500, C, "SERIAL_CLIENTE"},
                                       {"SIT ITEM", 1500, L, "SIT_ITEM"},
                                       {"PN CLIENTE", 1400, L, "PN_CLIENTE"},
                                       {"CODIGO", 1200, L, "CODIGO"},
                                       {"NOME DO PRODUTO", 4000, L, "NOME_PRODUTO"},
                                       {"CCSP", 900, L, "CCSP"},
                                       {"SETOR", 1000, L, "NOME_SETOR"},
                                       {"STATUS VELDRANO", 10000, C, "STATUS"}};
    };
    // The service-order position shows nothing and is left out, and the part number is the product's
    // first, so that neither repeats an item.
#define RECEIPT_TAIL \
    "P.CODIGO, P.NOME_PRODUTO, " VEL_FIRST_PN_CLIENTE("O.CODPROD") " AS PN_CLIENTE, S.NOME_SETOR, " \
    "Z.STATUS FROM DEREC_RMR_RELDADOS A %1 LEFT JOIN sis_produto P ON P.CODPROD = O.CODPROD "         \
    "LEFT JOIN sis_rs_empresa_diretoria_depto_setor S ON S.cSetor = P.cSetor "                       \
    "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS WHERE A.SIT_REG = 'E' AND A.RMR = ? "                   \
    "ORDER BY A.NR_OS, A.ITEM, A.SUBITEM"
    static const QByteArray byOrder =
        QStringLiteral(
            "SELECT A.nENVIO, A.ITEM, A.SUBITEM, COALESCE(A.NR_OS, A.IDProd) AS OS_IDPROD, "
            "O.CTRL_INTERNO, O.SERIE_PECA, O.SERIAL_CLIENTE, O.SIT_ITEM, O.CCSP, " RECEIPT_TAIL)
            .arg(QStringLiteral("LEFT JOIN OS O ON O.NR_OS = A.NR_OS"))
            .toUtf8();
    static const QByteArray bySale =
        QStringLiteral(
            "SELECT A.nENVIO, A.ITEM, A.SUBITEM, COALESCE(A.NR_OS, A.IDProd) AS OS_IDPROD, "
            "O.CTRL_INTERNO, O.SERIE_PECA, NULL AS SERIAL_CLIENTE, NULL AS SIT_ITEM, NULL AS CCSP, "
            " " RECEIPT_TAIL)
            .arg(QStringLiteral("LEFT JOIN fiscal_lfrelestqvda O ON O.IDProd = A.IDProd"))
            .toUtf8();
#undef RECEIPT_TAIL
    static const GridTable orders{"GRIDRELDADOS", columns("OS"), byOrder.constData()};
    static const GridTable sales{"GRIDRELDADOS", columns("OS"), bySale.constData()};
    static const GridTable products{"GRIDRELDADOS", columns("IDPROD"), bySale.constData()};
    if (IDtRMR == 12) return products;
    return IDtRMR == 8 ? sales : orders;
}

GridRows loadReceiptItemGrid(db::Connection& c, qint64 IDtRMR, qint64 RMR) {
    GridRows rows = loadGrid(c, receiptItemGrid(IDtRMR), RMR);
    // Protocols of types 5, 8 and 12 show no serial, item situation or cost centre.
    if (IDtRMR == 5)
        for (std::vector<QString>& r : rows.cells) r[6].clear(), r[7].clear(), r[11].clear();
    return rows;
}

const GridTable& orderFinanceGrid() {
    // The order's position, term, carrier and user show nothing and are left out; the supplier-order
    // links show a column and keep a row each.
    static const GridTable g{
        "GRIDOCF",
        {{"NR OCF", 900, C, "NR_OCF"},
         {"ORDEM COMPRA", 1500, C, "OCF"},
         {"RAZAO SOCIAL", 5000, L, "RAZAO_SOCIAL"},
         {"VALIDADE", 1200, C, "DT_VALOC", Cell::Date},
         {"VALOR", 1200, C, "vOCF", Cell::M2},
         {"MOEDA", 1200, C, "MOEDA_ORIGINAL"},
         {"CFMO", 1200, C, "CFMO", Cell::M3},
         {"TIPO OPERAÇÃO FINANCEIRA", 3000, C, "TIPO_OPFI"},
         {"FORMA OPERAÇÃO FINANCEIRA", 3000, C, "FORMA_OPFI"},
         {"OPERAÇÃO FINANCEIRA", 3000, C, "OPERACAO_FINANCEIRA"},
         {"EMISSÃO", 1200, C, "DT_EM", Cell::Date},
         {"ENTREGA", 1200, C, "DT_PRZ", Cell::Date},
         {"NR PCFOR", 1000, C, "NR_PCFOR"},
         {"STATUS VELDRANO", 7500, L, "STATUS"}},
        "SELECT O.NR_OCF, O.OCF, R.RAZAO_SOCIAL, O.DT_VALOC, O.vOCF, M.MOEDA_ORIGINAL, O.CFMO, B2.TIPO_OPFI, "
        "B1.FORMA_OPFI, B.OPERACAO_FINANCEIRA, O.DT_EM, PI.DT_PRZ, F.NR_PCFOR, Z.STATUS "
        "FROM compra_rmerc_arqpedido A LEFT JOIN fin_ocf O ON O.NR_OCF = A.NR_OCF "
        "LEFT JOIN fin_moeda M ON M.cMO = A.cMO LEFT JOIN finztr_opfi B ON B.OPFI = O.OPFI "
        "LEFT JOIN finztr_opfi_forma B1 ON B1.fOPFI = O.fOPFI "
        "LEFT JOIN finztr_opfi_tipo B2 ON B2.tOPFI = B1.tOPFI "
        "LEFT JOIN SIS_RS_FORNECEDOR R ON R.CRS = O.CRS "
        "LEFT JOIN compra_pcfor_ocf F ON F.NR_OCF = O.NR_OCF "
        "LEFT JOIN compra_pcfor PC ON PC.NR_PCFOR = F.NR_PCFOR "
        "LEFT JOIN compra_pcfor_idpedido PI ON PI.IDpcfor = PC.IDpcfor "
        "LEFT JOIN ztr_status Z ON Z.SPS = O.SPS "
        "WHERE A.RMR = ? ORDER BY O.NR_OCF, A.IDarqpedido, F.IDpcforocf"};
    return g;
}

GridRows loadOrderFinanceGrid(db::Connection& c, qint64 RMR) {
    return loadGrid(c, orderFinanceGrid(), RMR);
}

const GridTable& supplierOrderGrid() {
    // The status of the receipt row shows nothing and is left out.
    static const GridTable g{"GRIDRELPCFOR",
                             {{"NR PCFOR", 1000, C, "NR_PCFOR"},
                              {"NR OCF", 1000, C, "NR_OCF"},
                              {"ORDEM COMPRA", 1500, C, "OCF"},
                              {"ESTOQUE", 5000, L, "NOME_ESTOQUE"}},
                             "SELECT PC.NR_PCFOR, A.NR_OCF, O.OCF, E.NOME_ESTOQUE FROM compra_rmerc A "
                             "LEFT JOIN compra_pcfor_ocf F ON F.NR_OCF = A.NR_OCF "
                             "LEFT JOIN compra_pcfor PC ON PC.NR_PCFOR = F.NR_PCFOR "
                             "LEFT JOIN fin_ocf O ON O.NR_OCF = F.NR_OCF "
                             "LEFT JOIN estoqueztr_tipo E ON E.TE = PC.TE "
                             "WHERE A.RMR = ? ORDER BY PC.NR_PCFOR, A.IDcrmerc, F.IDpcforocf"};
    return g;
}

GridRows loadSupplierOrderGrid(db::Connection& c, qint64 RMR) {
    return loadGrid(c, supplierOrderGrid(), RMR);
}

const GridTable& receiptOrderGrid() {
    // The currency, the product's stock rows and its unit show nothing and are left out.
    static const GridTable g{
        "GRIDRMERC",
        {{"ITEM", 800, C, "ITEM"},
         {"CODIGO", 750, L, "CODIGO"},
         {"PRODUTO", 5000, L, "NOME_PRODUTO"},
         {"QTDE", 800, C, "QTDE", Cell::N},
         {"VL UNITARIO", 1300, kKeep, "vUNITARIO", Cell::M2},
         {"VL TOTAL", 1300, kKeep, "vTOTAL", Cell::M2},
         {"NR OCF", 1300, kKeep, "NR_OCF"},
         {"NR PCFOR", 1300, kKeep, "NR_PCFOR"},
         {"NCM", 1000, kKeep, "NCM"},
         {"CEST", 1000, kKeep, "CEST"}},
        "SELECT A.ITEM, P.CODIGO, P.NOME_PRODUTO, A.QTDE, A.vUNITARIO, A.vTOTAL, A.NR_OCF, "
        "F.NR_PCFOR, P.NCM, P.CEST FROM compra_rmerc_arqpedido A "
        "LEFT JOIN compra_pcfor_ocf F ON F.NR_OCF = A.NR_OCF "
        "LEFT JOIN SIS_PRODUTO P ON P.CODPROD = A.CODPROD "
        "WHERE A.SIT_REG = 'E' AND A.RMR = ? ORDER BY A.IDarqpedido, F.IDpcforocf"};
    return g;
}

GridRows loadReceiptOrderGrid(db::Connection& c, qint64 RMR) {
    return loadGrid(c, receiptOrderGrid(), RMR);
}

const GridTable& acquisitionGrid() {
    // The commerce release's stock-sale layout, its column 1 headed "idRELRMR"; it is only laid out.
    static const GridTable g{"GRIDRELDADOS",
                             [] {
                                 std::vector<DataColumn> columns = commerceReleaseGrid().columns;
                                 columns[1].heading = "idRELRMR";
                                 return columns;
                             }(),
                             nullptr};
    return g;
}

}  // namespace vel::documents::grids
